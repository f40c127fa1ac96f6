/*
 * Offers four radio options for フープ補強タイプ and stores the chosen one when the dialog finishes.
 * openJointHoop builds the dialog, calls load and shows it only if the read succeeded. The flag
 * loaded_ links the two ends: load sets it, and done writes only while it is set.
 */
#include "estimator/standards/column/screens/joint_hoop_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "estimator/shell/codingsheet/seq_search.h"
#include "ui/services/dialog_service.h"
#include "estimator/standards/screens/standards_menu.h"
#include "ui/services/message_service.h"

namespace estimator::standards::column::screens {

namespace {
constexpr const char* kColumn = "フープ補強タイプ";
// The same name serves as the dialog's object name and as its key in the dialog service.
QString formOf(const StandardsTarget& t) { return t.isMaster() ? QStringLiteral("Frm_K2M_S3H") : QStringLiteral("Frm_K2_S3H"); }
}  // namespace

JointHoopDialog::JointHoopDialog(platform::db::Connection& db, StandardsTarget target, QWidget* parent)
    : QDialog(parent), db_(db), target_(target) {
  setObjectName(formOf(target_));
  setWindowTitle(QStringLiteral("柱基準 仕口フープ補強"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  Command1 = standards::screens::addCloseRow(this, layout, QStringLiteral("Command1"));
  auto* frame = new QGroupBox(this);
  frame->setObjectName(QStringLiteral("Frame1"));
  auto* f = new QVBoxLayout(frame);
  const char* captions[4] = {"自動算出しない", "上下階断面が異なる場合に自動算出する", "フープ径１３以外の場合に自動算出する",
                             "フープ径１０以下の場合に自動算出する"};
  for (int i = 0; i < 4; ++i) {
    auto* o = new QRadioButton(QString::fromUtf8(captions[i]), frame);
    o->setObjectName(QStringLiteral("Option1(%1)").arg(i));
    f->addWidget(o);
    // The position in options_ is the stored value, so reordering the captions would change the
    // meaning of saved rows.
    options_[static_cast<std::size_t>(i)] = o;
  }
  layout->addWidget(frame);
  connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
  // Paired with the call in the destructor under the same condition, so both must change together.
  if (!target_.isMaster()) shell::codingsheet::ErrList_ZOrder(1);
}

JointHoopDialog::~JointHoopDialog() {
  if (!target_.isMaster()) shell::codingsheet::ErrList_ZOrder(0);
}

bool JointHoopDialog::load() {
  try {
    const StandardsValues v = readStandards(db_, target_, "柱基準", {kColumn});
    const std::string& t = v.text(kColumn);
    // Only a single character from 0 to 3 is taken: "2" selects option 2, while an empty text or
    // "12" falls back to option 0.
    const int chosen = t.size() == 1 && t[0] >= '0' && t[0] <= '3' ? t[0] - '0' : 0;
    options_[static_cast<std::size_t>(chosen)]->setChecked(true);
    // Set last, so an exception during the read leaves it false and done writes nothing.
    loaded_ = true;
  } catch (const std::exception& e) {
    ui::messages().show({ui::kErrorTitle, QString::fromStdString(e.what()), ui::Icon::Critical});
  }
  return loaded_;
}

// QDialog's accept and reject both end here, so the close button and Escape save alike.
void JointHoopDialog::done(int result) {
  if (loaded_) {
    loaded_ = false;  // one write, whatever closes it
    std::int64_t chosen = 0;
    for (std::size_t i = 0; i < options_.size(); ++i)
      if (options_[i]->isChecked()) chosen = static_cast<std::int64_t>(i);
    try {
      StandardsSave save(db_, target_);
      save.value("柱基準", kColumn, platform::db::Value{chosen});
      save.commit();
    } catch (const std::exception& e) {
      // The dialog closes anyway; the value stays as stored.
      ui::messages().show({ui::kErrorTitle, QString::fromStdString(e.what()), ui::Icon::Critical});
    }
  }
  QDialog::done(result);
}

// After a failed read, load has already shown the error, so the dialog is dropped without
// appearing.
void openJointHoop(platform::db::Connection& db, const StandardsTarget& target, QWidget* parent) {
  ui::dialogs().run<bool>(formOf(target), [&] {
    JointHoopDialog dialog(db, target, parent);
    if (!dialog.load()) return false;
    dialog.exec();
    return true;
  });
}

}  // namespace estimator::standards::column::screens
