/*
 * Asks for title, date and page-number position before a hand take-off, pile or bar-name report,
 * then prints it. The kind given at construction decides which fields show, which builder is made
 * and which caption the preview gets. OK runs in a fixed order: store the sheet title, keep the
 * choices in the shared print state, build the report from the fields, prepare it and hand it to
 * the preview. Cancelling writes nothing to the project or the print state.
 */
#include "estimator/output/print/screens/frm_gyo_select.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "estimator/earthwork/sheets/sheet_list.h"
#include "estimator/output/print/screens/print_outputs.h"
#include "estimator/output/reports/self_run_sheets.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "ui/services/message_service.h"
#include "estimator/shell/db_objects.h"

namespace estimator::output::print::screens {

using shell::window_helpers::qt;
using shell::window_helpers::s8;

namespace {

// The position in this list plus one is the date type given to the report, so a new form belongs
// at the end.
const char* const kDateForms[] = {"9999.99.99", "9999/99/99", "9999年99月99日"};
constexpr int kTitleChars = 20;  // 拾い印刷タイトル

// The validator lets in digits only but also an empty box, which rightAligned later turns into
// blanks.
QLineEdit* dateBox(const char* name, int places, QWidget* parent) {
  auto* box = new QLineEdit(parent);
  box->setObjectName(QString::fromUtf8(name));
  box->setMaxLength(places);
  box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
  box->setAlignment(Qt::AlignRight);
  box->setFixedWidth(box->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (places + 2) + 12);
  return box;
}

// Pads on the left to a fixed width: "7" in 2 places gives " 7", "12" stays as it is, and an empty
// text gives two blanks. A longer text is returned uncut.
std::string rightAligned(const QString& text, int places) {
  const QString t = text.trimmed();
  return s8(t.size() >= places ? t : QString(places - t.size(), u' ') + t);
}

void showError(const std::exception& e) { ui::messages().show({QString(), qt(shell::errorText(e)), ui::Icon::Critical}); }

}  // namespace

Frm_GyoSelect::Frm_GyoSelect(GyoSelectEnv env, int key, Kind kind, QDate today, QWidget* parent)
    : QDialog(parent), env_(env), key_(key), kind_(kind) {
  setObjectName(QStringLiteral("Frm_GyoSelect"));
  setWindowTitle(QStringLiteral("印刷設定"));

  Frame1 = new QGroupBox(QStringLiteral("計算書印刷ﾀｲﾄﾙ"), this);
  imText1 = new QLineEdit(Frame1);
  imText1->setObjectName(QStringLiteral("imText1"));
  imText1->setMaxLength(kTitleChars);
  // Sized by a full-width character, so a title of the full 20 Japanese characters is visible
  // without scrolling.
  imText1->setMinimumWidth(imText1->fontMetrics().horizontalAdvance(QStringLiteral("計")) * kTitleChars + 12);
  (new QHBoxLayout(Frame1))->addWidget(imText1);

  Frame5 = new QGroupBox(QStringLiteral("日付"), this);
  Check1 = new QCheckBox(QStringLiteral("日付印刷"), Frame5);
  Check1->setObjectName(QStringLiteral("Check1"));
  Combo1 = new QComboBox(Frame5);
  Combo1->setObjectName(QStringLiteral("Combo1"));
  for (const char* form : kDateForms) Combo1->addItem(QString::fromUtf8(form));
  Text3 = dateBox("Text3", 4, Frame5);
  Text1 = dateBox("Text1", 2, Frame5);
  Text2 = dateBox("Text2", 2, Frame5);
  auto* dg = new QGridLayout(Frame5);
  dg->addWidget(Check1, 0, 0, 1, 2);
  dg->addWidget(new QLabel(QStringLiteral("日付タイプ"), Frame5), 1, 0);
  dg->addWidget(Combo1, 1, 1);
  auto* ymd = new QHBoxLayout;
  ymd->addWidget(Text3);
  ymd->addWidget(new QLabel(QStringLiteral("年"), Frame5));
  ymd->addWidget(Text1);
  ymd->addWidget(new QLabel(QStringLiteral("月"), Frame5));
  ymd->addWidget(Text2);
  ymd->addWidget(new QLabel(QStringLiteral("日"), Frame5));
  ymd->addStretch();
  dg->addLayout(ymd, 2, 0, 1, 2);

  Frame11 = new QGroupBox(QStringLiteral("頁番号"), this);
  OpPageNo1 = new QRadioButton(QStringLiteral("右上"), Frame11);
  OpPageNo2 = new QRadioButton(QStringLiteral("右下"), Frame11);
  OpPageNo3 = new QRadioButton(QStringLiteral("中下"), Frame11);
  auto* pl = new QHBoxLayout(Frame11);
  for (QRadioButton* o : {OpPageNo1, OpPageNo2, OpPageNo3}) pl->addWidget(o);
  // Each opening starts at 右上; of the choices kept in the print state, only the date switch is
  // read back.
  OpPageNo1->setChecked(true);

  Combo2 = new QComboBox(this);
  Combo2->addItems({QStringLiteral("土工事"), QStringLiteral("地業工事")});
  Combo2->hide();

  OKButton = new QPushButton(QStringLiteral("OK"), this);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  OKButton->setDefault(true);
  CancelButton = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  CancelButton->setObjectName(QStringLiteral("CancelButton"));
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(OKButton);
  buttons->addWidget(CancelButton);
  auto* body = new QVBoxLayout(this);
  body->addWidget(Frame1);
  body->addWidget(Frame5);
  body->addWidget(Frame11);
  body->addLayout(buttons);

  // Today without leading zeros; the date box as the last OK left it.
  Text3->setText(QString::number(today.year()));
  Text1->setText(QString::number(today.month()));
  Text2->setText(QString::number(today.day()));
  Check1->setChecked(env_.state.datePrintSwitch == 1);
  // Called directly because the toggled signal is connected further down: the setChecked above
  // reaches no slot, and the date boxes would stay enabled beside an unticked box.
  dateBoxesEnabled();
  // The item totals and the bar-name list have no title, so for them the box is hidden and no
  // title is read.
  const bool titled = kind_ != Kind::ItemTotals && kind_ != Kind::RebarNames;
  Frame1->setVisible(titled);
  if (titled) {
    // A title that cannot be read is reported and the dialog still opens, with the title box
    // empty.
    try {
      imText1->setText(qt(earthwork::sheets::sheetPrintTitle(env_.project, key_)));
    } catch (const std::exception& e) {
      showError(e);
    }
  }

  connect(Check1, &QCheckBox::toggled, this, [this] { dateBoxesEnabled(); });
  connect(OKButton, &QPushButton::clicked, this, [this] { ok(); });
  connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

void Frm_GyoSelect::dateBoxesEnabled() {
  for (QWidget* w : std::initializer_list<QWidget*>{Combo1, Text3, Text1, Text2}) w->setEnabled(Check1->isChecked());
}

// With the date box unticked the type keeps the default of ReportDate, while year, month and day
// are filled in all the same. Ticked, with the second form and 7 March 2024, the result is type 2,
// "2024", " 3" and " 7".
reports::ReportDate Frm_GyoSelect::date() const {
  reports::ReportDate d;
  if (Check1->isChecked())
    for (int i = 0; i < 3; ++i)
      if (Combo1->currentText() == QString::fromUtf8(kDateForms[i])) d.type = i + 1;
  d.year = rightAligned(Text3->text(), 4);
  d.month = rightAligned(Text1->text(), 2);
  d.day = rightAligned(Text2->text(), 2);
  return d;
}

// The fields are read at the moment of the call, so the builder gets the title and date as they
// stand when OK is pressed.
std::unique_ptr<ReportBuilder> Frm_GyoSelect::report() const {
  switch (kind_) {
    case Kind::HandTakeoffSheet: return std::make_unique<reports::HandTakeoffSheetReport>(key_, date(), s8(imText1->text()));
    case Kind::ItemTotals: return std::make_unique<reports::EarthworkItemTotalReport>(key_, date());
    case Kind::PileList:
    // Both pile kinds share one builder, which tells them apart by the number of the enumerator;
    // renumbering Kind would change what it receives.
    case Kind::PileTakeoff: return std::make_unique<reports::PileProofListReport>(static_cast<int>(kind_), date());
    case Kind::RebarNames: return std::make_unique<reports::RebarNameListReport>(date());
  }
  return nullptr;
}

QString Frm_GyoSelect::reportCaption() const {
  switch (kind_) {
    case Kind::HandTakeoffSheet: return QStringLiteral("計算書");
    case Kind::ItemTotals: return QStringLiteral("科目別集計表");
    case Kind::PileList:
    case Kind::PileTakeoff: return QStringLiteral("プルーフリスト");
    case Kind::RebarNames: return QStringLiteral("計算書鉄筋名称");
  }
  return {};
}

// Returns false, with the dialog left open, only when the title cannot be stored. That step comes
// first, so the print state is then still unchanged and the user can try again or cancel.
bool Frm_GyoSelect::ok() {
  if (kind_ == Kind::HandTakeoffSheet) {
    try {
      earthwork::sheets::setSheetPrintTitle(env_.project, earthwork::sheets::SheetKey(key_), s8(imText1->text()));
    } catch (const std::exception& e) {
      showError(e);
      return false;
    }
  }
  // Set before the report is built, so the choices hold for this run and stay kept even if the run
  // fails or has no data.
  env_.state.datePrintSwitch = Check1->isChecked() ? 1 : 0;
  env_.state.pageNumberPosition = OpPageNo2->isChecked() ? 2 : OpPageNo3->isChecked() ? 3 : 1;
  try {
    // The builder is owned by this block and ends with it. The preview is reached only after
    // prepare has returned true; false leads to the no-data message.
    std::unique_ptr<ReportBuilder> builder = report();
    PrintJob job{env_.project, env_.state, env_.names};
    // The bar-names list prints all its pages after the printer setup; the others ask a range.
    if (builder->prepare(job)) env_.output.preview(reportCaption(), *builder, env_.state, false, kind_ == Kind::RebarNames, true);
    else ui::messages().show({QString(), QStringLiteral("出力するデータがありません。"), ui::Icon::Information});
  } catch (const std::exception& e) {
    showError(e);
  }
  // Reached after a preview, after the no-data message and after a reported printing error alike,
  // so the dialog closes in all three cases.
  accept();
  return true;
}

// Supplies the current date; the constructor takes it as a parameter, so a caller building the
// dialog itself can set another day. The call blocks until the dialog closes and does not pass on
// whether OK or cancel ended it.
void Frm_GyoSelect::Display(GyoSelectEnv env, int key, Kind kind, QWidget* parent) {
  Frm_GyoSelect dialog(env, key, kind, QDate::currentDate(), parent);
  dialog.exec();
}

}  // namespace estimator::output::print::screens
