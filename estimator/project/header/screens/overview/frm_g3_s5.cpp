/*
 * Lets the user choose a country and rewrites the project's tables for its bar sizes. The
 * constructor loads the countries and the stored setting, then clears changed_, so that only later
 * clicks count as a change. changed_ decides whether closeButton() does any work; from there
 * control runs through the question, the check for another user and the switch itself, and each of
 * these ends by closing the dialog. failed_ carries a failed switch out to
 * openInternationalSwitch(). Master databases are opened through the host when they are needed.
 */
#include "estimator/project/header/screens/overview/frm_g3_s5.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "estimator/project/connection_state.h"
#include "estimator/shell/db_objects.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "ui/input/focus_ring.h"
#include "ui/services/dialog_service.h"
#include "ui/services/message_service.h"

namespace estimator::project::header::screens::overview {

namespace {

using ::estimator::shell::window_helpers::qt;

}  // namespace

Frm_G3_S5::Frm_G3_S5(platform::db::Connection& project, OverviewHost host, QWidget* parent)
    : QDialog(parent), project_(project), host_(std::move(host)) {
  setObjectName(QStringLiteral("Frm_G3_S5"));
  setWindowTitle(QStringLiteral("国際鉄筋径設定"));
  setModal(true);
  auto* outer = new QVBoxLayout(this);
  chk_InternationalTekKeiFlg = new QCheckBox(QStringLiteral("国際鉄筋径を使用する"), this);
  chk_InternationalTekKeiFlg->setObjectName(QStringLiteral("chk_InternationalTekKeiFlg"));
  outer->addWidget(chk_InternationalTekKeiFlg);
  auto* row = new QHBoxLayout;
  lbl_CountryName = new QLabel(QStringLiteral("国名"), this);
  cbo_Country = new QComboBox(this);
  cbo_Country->setObjectName(QStringLiteral("cbo_Country"));
  row->addWidget(lbl_CountryName);
  row->addWidget(cbo_Country, 1);
  outer->addLayout(row);
  auto* buttons = new QHBoxLayout;
  cmd_Close = new QPushButton(QStringLiteral("閉じる"), this);
  cmd_Close->setObjectName(QStringLiteral("cmd_Close"));
  cmd_Cancel = new QPushButton(QStringLiteral("キャンセル"), this);
  cmd_Cancel->setObjectName(QStringLiteral("cmd_Cancel"));
  for (QPushButton* b : {cmd_Close, cmd_Cancel}) {
    b->setAutoDefault(false);
    ui::pressOnEnter(b);
  }
  buttons->addStretch();
  buttons->addWidget(cmd_Close);
  buttons->addWidget(cmd_Cancel);
  outer->addLayout(buttons);

  try {
    // Without an opener the country list stays empty, and closeButton() then finds no country to
    // switch to. The connection lasts for this block only; the countries are kept in countries_.
    if (host_.openMaster) {
      platform::db::Connection names = host_.openMaster(project::kNameMaster);
      countries_ = header::readCountries(names);
    }
    // Items are added in the order of countries_, so a list index is also an index into the
    // vector; closeButton() depends on this. Sorting the box would break it.
    for (const header::Country& c : countries_) cbo_Country->addItem(qt(c.name), c.code);
    const header::InternationalSetting s = header::readInternationalSetting(project_, countries_);
    const bool flag = host_.flags && host_.flags->IntlBarFlag;
    // No country is stored yet: the first one is offered, or none (-1) if the list is empty, and
    // the program's flag decides whether the list can be used.
    if (!s.country) {
      cbo_Country->setCurrentIndex(cbo_Country->count() > 0 ? 0 : -1);
      cbo_Country->setEnabled(flag);
      lbl_CountryName->setEnabled(flag);
    } else {
      chk_InternationalTekKeiFlg->setChecked(s.international);
      // Called by hand because setChecked() does not send clicked(), and the connection is made
      // only further down.
      boxRule();
      // The disabled box is also a state that closeButton() reads: it tells a repeated setting
      // from a first switch and selects the question.
      if (s.international) chk_InternationalTekKeiFlg->setEnabled(false);
      for (int i = 0; i < cbo_Country->count(); ++i)
        if (cbo_Country->itemData(i).toInt() == *s.country) cbo_Country->setCurrentIndex(i);
    }
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
  }
  // boxRule() may have set changed_ while loading. Without this reset, closing an international
  // project untouched would ask for a new setting.
  changed_ = false;
  failed_ = false;

  connect(chk_InternationalTekKeiFlg, &QCheckBox::clicked, this, [this] { boxRule(); });
  // activated() is sent even when the user picks the entry already shown, so choosing the same
  // country again counts as a change and can write its tables anew.
  connect(cbo_Country, &QComboBox::activated, this, [this](int) { changed_ = chk_InternationalTekKeiFlg->isChecked(); });
  connect(cmd_Close, &QPushButton::clicked, this, &Frm_G3_S5::closeButton);
  connect(cmd_Cancel, &QPushButton::clicked, this, &QDialog::reject);
  // Enter: the box, the country and back; Shift+Enter from the box or "閉じる" goes the other way.
  // A disabled one is passed over, and where none is left the focus stays.
  ui::FocusRing::link(chk_InternationalTekKeiFlg, cmd_Close, cbo_Country);
  ui::FocusRing::link(cbo_Country, chk_InternationalTekKeiFlg, chk_InternationalTekKeiFlg);
  ui::FocusRing::link(cmd_Close, cbo_Country, nullptr);
  for (QWidget* w : {static_cast<QWidget*>(chk_InternationalTekKeiFlg), static_cast<QWidget*>(cbo_Country),
                     static_cast<QWidget*>(cmd_Close)})
    w->installEventFilter(this);
  resize(360, 150);
}

// Ties the list and changed_ to the tick. Ticking and then unticking brings changed_ back to
// false, so the dialog closes without a question.
void Frm_G3_S5::boxRule() {
  const bool on = chk_InternationalTekKeiFlg->isChecked();
  cbo_Country->setEnabled(on);
  lbl_CountryName->setEnabled(on);
  changed_ = on;
}

bool Frm_G3_S5::eventFilter(QObject* watched, QEvent* event) {
  // The order is the ring's; the ring leaves Enter in a check box and a button to them, so the
  // dialog asks it here. Plain Enter on "閉じる" is left to the button, which presses it.
  bool back = false;
  // Events other than Enter go to the base class. For the rest the filter returns true even when
  // the ring has no target, so Enter is used up and the focus stays.
  if (!ui::isEnterKey(event, &back) || (watched == cmd_Close && !back)) return QDialog::eventFilter(watched, event);
  if (QWidget* to = ui::FocusRing::target(static_cast<QWidget*>(watched), back)) to->setFocus();
  return true;
}

// Each path closes the dialog, including the answer No, the refusal and the failure; what differs
// is whether the switch ran and whether failed_ is set.
void Frm_G3_S5::closeButton() {
  if (!changed_) return accept();
  const QString question = chk_InternationalTekKeiFlg->isEnabled()
                               ? QStringLiteral("国際用の設定に変更すると、国内用の設定に戻すことが出来ませんがよろしいですか？")
                               : QStringLiteral("設定が変更されました。再設定してもいいですか？");
  if (ui::messages().show({QStringLiteral("確認"), question, ui::Icon::Exclamation, ui::Buttons::YesNo}) != ui::Answer::Yes)
    return accept();
  const int at = cbo_Country->currentIndex();
  // An index of -1 means that no country is chosen; there is nothing to switch to, so the dialog
  // closes without writing.
  if (at < 0 || std::size_t(at) >= countries_.size()) return accept();
  try {
    if (host_.openMaster) {
      platform::db::Connection basic = host_.openMaster(project::kBasicInfo);
      const std::string other = header::otherUserOnProject(basic, host_.projectDbName, host_.loginUser);
      if (!other.empty()) {
        ui::messages().show({QString(), qt(header::otherUserOnProjectText(other, host_.projectFileName())), ui::Icon::Exclamation,
                             ui::Buttons::Ok});
        // A refusal is not a failure: failed_ stays false.
        return accept();
      }
    }
    const auto open = [this](std::string_view db) { return host_.openMaster(db); };
    // All five masters are opened before the switch starts, so one that cannot be opened stops it
    // before the project is touched. They must stay alive through the call below, which receives
    // their addresses.
    platform::db::Connection weight = open(project::kUnitWeightMaster), hook = open(project::kHookMaster),
                             loss = open(project::kLossRateMaster), parts = open(project::kPartStandardMaster),
                             values = open(project::kStandardValuesMaster);
    header::switchToInternational(project_, {&weight, &hook, &loss, &parts, &values}, countries_[std::size_t(at)]);
  } catch (const std::exception& e) {
    failed_ = true;
    ui::messages().show({ui::kErrorTitle, QStringLiteral("正常に更新することができませんでした｡\n") + qt(shell::errorText(e)), ui::Icon::Critical,
                         ui::Buttons::Ok});
    return accept();
  }
  // Reached only when the switch has returned without throwing, so the program's flag does not run
  // ahead of the stored project.
  if (host_.flags) host_.flags->IntlBarFlag = true;
  accept();
}

void openInternationalSwitch(platform::db::Connection& project, const OverviewHost& host, QWidget* parent) {
  ui::dialogs().run<bool>(QStringLiteral("Frm_G3_S5"), [&] {
    Frm_G3_S5 d(project, host, parent);
    d.exec();
    // Cancelling, closing without a change and a refusal all count as success; false means that
    // the switch was tried and threw.
    return !d.failed();
  });
}

}  // namespace estimator::project::header::screens::overview
