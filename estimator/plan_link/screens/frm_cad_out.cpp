/*
 * Lets the user pick one plan data set name, from the list of existing ones or typed as a new one,
 * and hands it back only after OK. The constructor fills the list and preselects a row; the two
 * radio buttons then switch which input is enabled, and the same state decides which branch OK
 * takes. Typed text is filtered twice, by character before it reaches the field and as a whole
 * after each change. The accepted name sits in one member that stays empty on cancel, and callers
 * read it once the dialog has closed.
 */
#include "estimator/plan_link/screens/frm_cad_out.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "estimator/shell/plan_sets/data_set_chooser.h"
#include "estimator/plan_link/export/export_checks.h"
#include "estimator/plan_link/new_set_name.h"
#include "estimator/plan_link/screens/set_grid.h"
#include "ui/grid/grid.h"
#include "ui/input/typed_commit.h"
#include "ui/services/message_service.h"

namespace estimator::plan_link::screens {

namespace {
constexpr int kOutDesignedRows = 14;

// A prompt icon without a case of its own comes out as Exclamation.
ui::Icon iconOf(shell::PromptIcon i) {
  switch (i) {
    case shell::PromptIcon::Critical: return ui::Icon::Critical;
    case shell::PromptIcon::Information: return ui::Icon::Information;
    case shell::PromptIcon::Question: return ui::Icon::Question;
    case shell::PromptIcon::None: return ui::Icon::None;
    default: return ui::Icon::Exclamation;
  }
}
}  // namespace

Frm_CAD_Out::Frm_CAD_Out(std::filesystem::path root, std::filesystem::path editorProgram, const QString& lastDataSet,
                         const QString& projectDbName, QWidget* parent)
    : QDialog(parent), root_(std::move(root)), editor_(std::move(editorProgram)) {
  setObjectName(QStringLiteral("Frm_CAD_Out"));
  setWindowTitle(QStringLiteral("伏図データ作成"));
  Frame1 = new QGroupBox(QStringLiteral(" 伏図データ名 "), this);
  Option1_1 = new QRadioButton(QStringLiteral("既存の伏図データを編集する"), Frame1);
  Option1_0 = new QRadioButton(QStringLiteral("新しい伏図データを作成する"), Frame1);
  txtName = new QLineEdit(Frame1);
  txtName->setObjectName(QStringLiteral("txtName"));
  txtName->installEventFilter(this);
  vaSpread1 = new ui::Grid(Frame1);
  vaSpread1->setObjectName(QStringLiteral("vaSpread1"));
  cmdDispDate = new QPushButton(QStringLiteral("日付表示"), Frame1);
  Label1 = new QLabel(QStringLiteral("ﾃﾞｰﾀﾌｫﾙﾀﾞ:"), this);
  Label2 = new QLabel(QString::fromStdString(root_.string()), this);
  cmdOk = new QPushButton(QStringLiteral("OK"), this);
  cmdCancel = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);

  auto* frame = new QVBoxLayout(Frame1);
  frame->addWidget(Option1_1);
  auto* listRow = new QHBoxLayout;
  listRow->addWidget(vaSpread1, 1);
  listRow->addWidget(cmdDispDate, 0, Qt::AlignTop);
  frame->addLayout(listRow, 1);
  frame->addWidget(Option1_0);
  frame->addWidget(txtName);
  auto* folder = new QHBoxLayout;
  folder->addWidget(Label1);
  folder->addWidget(Label2, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdOk);
  buttons->addWidget(cmdCancel);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Frame1, 1);
  layout->addLayout(folder);
  layout->addLayout(buttons);
  resize(600, 520);

  const std::vector<std::string> entries = shell::plan_sets::chooserEntries(root_);
  setUpSetGrid(vaSpread1, kOutDesignedRows, entries);

  setMode(false);
  // The last set first, then the project's (mode 0 of the chooser takes them in that order).
  const auto at = shell::plan_sets::chooserPreselect(entries, 0, lastDataSet.toStdString(), projectDbName.toStdString());
  // The index counts from 0 while grid row 0 is the heading, so entry 2 becomes row 3. ok() reads
  // the active cell, not the selection, so both are set: OK then takes the preselected row without
  // a click.
  if (at) {
    vaSpread1->setActiveCell({static_cast<int>(*at) + 1, 1});
    vaSpread1->select(ui::Block::rows(static_cast<int>(*at) + 1, static_cast<int>(*at) + 1));
  } else if (!entries.empty()) {
    setMode(true);
    // Proposes the project's database name without its first four characters: "ABCDEFG" gives
    // "EFG", and a name of four characters or fewer gives an empty field.
    txtName->setText(projectDbName.mid(4));
  }

  connect(Option1_0, &QRadioButton::clicked, this, [this] { setMode(true); });
  connect(Option1_1, &QRadioButton::clicked, this, [this] { setMode(false); });
  // setText fires textChanged again; the comparison ends that recursion as soon as cleaning
  // changes nothing.
  connect(txtName, &QLineEdit::textChanged, this, [this](const QString& t) {
    const QString clean = QString::fromStdString(cleanedNameText(t.toStdString()));
    if (clean != t) txtName->setText(clean);
  });
  connect(vaSpread1, &ui::Grid::clicked, this, [this](int r, int c) {
    if (r == 0 && c > 0) headingClick(c);
  });
  connect(cmdDispDate, &QPushButton::clicked, this, &Frm_CAD_Out::showDates);
  connect(cmdOk, &QPushButton::clicked, this, &Frm_CAD_Out::ok);
  connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
}

bool Frm_CAD_Out::newMode() const { return Option1_0->isChecked(); }

// Qt does not let the checked button of an exclusive pair be unchecked directly, so the call that
// passes true does the switching. setChecked does not emit clicked, so the handlers that call this
// method are not entered again.
void Frm_CAD_Out::setMode(bool newSet) {
  Option1_0->setChecked(newSet);
  Option1_1->setChecked(!newSet);
  txtName->setEnabled(newSet);
  vaSpread1->setEnabled(!newSet);
}

bool Frm_CAD_Out::eventFilter(QObject* watched, QEvent* event) {
  // A character an input method commits is dropped as its key would be; a paste or a drop
  // comes back as a commit.
  if (watched == txtName && ui::takePaste(*watched, *event)) return true;
  if (watched == txtName &&
      ui::takeCommit(*watched, *event, [](char32_t c) { return droppedNameKey(c) ? std::nullopt : std::optional(c); }))
    return true;
  // Only a key that yields exactly one character is tested; arrows and other keys without text go
  // on to the field. Returning true swallows the event.
  if (watched == txtName && event->type() == QEvent::KeyPress) {
    const QString t = static_cast<QKeyEvent*>(event)->text();
    if (t.size() == 1 && droppedNameKey(t.at(0).unicode())) return true;
  }
  return QDialog::eventFilter(watched, event);
}

// Hides QDialog::result(), so the accepted or rejected code is not what callers get: 1 means that
// ok() stored a name.
int Frm_CAD_Out::result(QString& name) const {
  name = chosen_;
  return chosen_.isEmpty() ? 0 : 1;
}

void Frm_CAD_Out::headingClick(int column) {
  descending_ = !descending_;
  sortSetGrid(vaSpread1, column, descending_);
}

void Frm_CAD_Out::showDates() { showSetDates(vaSpread1, root_); }

void Frm_CAD_Out::ok() {
  // The editor is checked before either mode's name, and a refusal here or below returns without
  // accept(), leaving the dialog open with its input intact.
  if (const std::string missing = plan_export::OcxVer_Check(editor_); !missing.empty()) {
    ui::messages().show({QString(), QString::fromStdString(missing), ui::Icon::Critical});
    return;
  }
  if (newMode()) {
    const NameRefusal r = newSetNameRefusal(root_, txtName->text().toStdString());
    if (!r.text.empty()) {
      ui::messages().show({QString(), QString::fromStdString(r.text), iconOf(r.icon)});
      txtName->setFocus();
      return;
    }
    chosen_ = txtName->text().trimmed();
    accept();
    return;
  }
  // The name comes from column 1 of the active row as the grid shows it now, so a heading click
  // before OK does not tie it to an old row number.
  const ui::Cell at = vaSpread1->activeCell();
  const QString name = at.valid() ? vaSpread1->text(at.row, 1).trimmed() : QString();
  if (name.isEmpty()) {
    ui::messages().show({QString(), QStringLiteral("データを選択して下さい."), ui::Icon::Exclamation});
    vaSpread1->setFocus();
    return;
  }
  chosen_ = name;
  accept();
}

}  // namespace estimator::plan_link::screens
