/*
 * Asks for a sheet name and two loss percentages, then runs the creation of the pile sheet.
 * Display presets the rates from the guide settings; ok checks the boxes, closes the dialog and
 * starts the run, handing it a callback that stores the rates. ended then opens the new sheet or
 * tells what stopped the run. Without guide settings the rates are neither preset nor stored, and
 * the dialog works all the same.
 */
#include "estimator/earthwork/piles/screens/form_a06_new4.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "estimator/checks/error_list.h"
#include "estimator/earthwork/piles/pile_run.h"
#include "estimator/earthwork/screens/form_a06.h"
#include "estimator/earthwork/screens/sheet_editor_open.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "estimator/shell/window_helpers/qt_text.h"
#include "ui/frame/mdi_frame.h"
#include "ui/input/box_wrappers.h"
#include "ui/input/focus_ring.h"
#include "ui/input/text_box.h"
#include "ui/services/message_service.h"

namespace estimator::earthwork::piles::screens {

namespace {

using ::estimator::shell::window_helpers::qt;

void exclaim(const QString& text) { ui::messages().show({QString(), text, ui::Icon::Exclamation}); }

}  // namespace

QString storedRate(const std::string& value) {
  // A key the file lacks reads as the button-face colour of the settings outside the guide
  // sections: the box then stays empty for the user to fill.
  if (value.empty() || value == shell::guide::kButtonFaceColour) return {};
  // One character that is not a digit turns the whole value into "0": "15" stays "15", but "1.5"
  // and "-3" both give "0".
  for (char c : value)
    if (c < '0' || c > '9') return QStringLiteral("0");
  return qt(value);
}

Form_A06_New4::Form_A06_New4(project::screens::ScreenContext& ctx, std::optional<shell::guide::GuideSettings> guide,
                             QWidget* parent)
    : QDialog(parent), ctx_(ctx), guide_(std::move(guide)) {
  setObjectName(QStringLiteral("Form_A06_New4"));
  setWindowTitle(QStringLiteral("杭データ作成"));
  Label1 = new QLabel(QStringLiteral("杭拾いデータを新規作成します。"), this);
  Label2 = new QLabel(QStringLiteral("拾いデータ名"), this);
  Label3 = new QLabel(QStringLiteral("コンクリートロス率"), this);
  Label4 = new QLabel(QStringLiteral("鉄筋ロス率"), this);
  Label5 = new QLabel(QStringLiteral("％"), this);
  Label6 = new QLabel(QStringLiteral("％"), this);
  imText1 = new ui::TextBox(this);
  imText2 = new ui::TextBox(this);
  imText3 = new ui::TextBox(this);
  imText1->setObjectName(QStringLiteral("imText1"));
  imText2->setObjectName(QStringLiteral("imText2"));
  imText3->setObjectName(QStringLiteral("imText3"));
  // Digits only and at most three of them keep a rate between 0 and 999, so the conversion in ok
  // cannot overflow.
  for (ui::TextBox* rate : {imText2, imText3}) {
    rate->setFilter(ui::TextBoxEx::filterFor(static_cast<int>(ui::InputType::DigitsOnly)));
    rate->setMaxLength(3);
    rate->setFixedWidth(60);
  }
  imText1->setMinimumWidth(260);
  Command1 = new QPushButton(QStringLiteral("ＯＫ"), this);
  Command2 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  Command1->setObjectName(QStringLiteral("Command1"));
  Command2->setObjectName(QStringLiteral("Command2"));
  // Buttons in a Qt dialog are auto-default unless told otherwise, and Enter in a box would then
  // click one of them.
  Command1->setAutoDefault(false);
  Command2->setAutoDefault(false);

  auto* grid = new QGridLayout;
  grid->addWidget(Label2, 0, 0);
  grid->addWidget(imText1, 0, 1, 1, 2);
  grid->addWidget(Label3, 1, 0);
  grid->addWidget(imText2, 1, 1);
  grid->addWidget(Label5, 1, 2);
  grid->addWidget(Label4, 2, 0);
  grid->addWidget(imText3, 2, 1);
  grid->addWidget(Label6, 2, 2);
  grid->setColumnStretch(2, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  auto* all = new QVBoxLayout(this);
  all->addWidget(Label1);
  all->addLayout(grid);
  all->addLayout(buttons);
  ui::FocusRing::serveOrder({imText1, imText2, imText3});
  connect(Command1, &QPushButton::clicked, this, &Form_A06_New4::ok);
  connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
}

void Form_A06_New4::Display() {
  if (guide_) {
    imText2->setText(storedRate(guide_->Guide_Read(kPileSection, kConcreteLossKey)));
    imText3->setText(storedRate(guide_->Guide_Read(kPileSection, kRebarLossKey)));
  }
  // exec returns only after the ＯＫ handler has finished, run included, so createdKey() is settled
  // when Display returns.
  exec();
}

void Form_A06_New4::ok() {
  const QString name = imText1->text();
  // Trimming serves the test only: a name of nothing but blanks is refused, while blanks around a
  // real name are passed on as typed. The first box that fails ends the check and leaves the
  // dialog open.
  if (name.trimmed().isEmpty()) return exclaim(QStringLiteral("拾いデータ名を入力してください"));
  if (imText2->text().isEmpty()) return exclaim(QStringLiteral("コンクリートロス率を入力してください"));
  if (imText3->text().isEmpty()) return exclaim(QStringLiteral("鉄筋ロス率を入力してください"));
  const LossRates rates{imText2->text().toInt(), imText3->text().toInt()};
  // Closes the dialog before the run, so prompts and the editor do not appear behind it. From here
  // on a failure cannot bring the user back to the boxes.
  accept();
  // The rates become the next defaults only for a run that goes ahead: not when every slot is
  // used or another user holds the pile screens.
  const auto keepRates = [this, rates] {
    if (!guide_) return;
    guide_->Guide_Write(kPileSection, kConcreteLossKey, std::to_string(rates.concrete));
    guide_->Guide_Write(kPileSection, kRebarLossKey, std::to_string(rates.rebar));
  };
  PileRunResult r;
  try {
    const auto definitions = checks::ErrorDefinitions::loadFromMaster(ctx_.project);
    r = Kui_Create(ctx_.project, ctx_.locks, definitions, name.toStdString(), rates, shell::ui_bridge::messagePrompt(),
                   keepRates);
  } catch (const std::exception& e) {
    // ended is not reached after an exception, so the main screen's list has to be refreshed here.
    // Error definitions that fail to load end here too.
    shell::ui_bridge::dbError(e);
    if (refreshed) refreshed();
    return;
  }
  ended(r, name);
}

// A created sheet returns early without calling refreshed. Every other outcome refreshes the list,
// and one without a message does so silently.
void Form_A06_New4::ended(const PileRunResult& r, const QString& name) {
  if (r.outcome == PileRunOutcome::Created) {
    created_ = r.key;
    earthwork::screens::openSheetEditor(ctx_, r.key, name, true);
    return;
  }
  if (!r.message.empty()) exclaim(qt(r.message));
  if (refreshed) refreshed();
}

}  // namespace estimator::earthwork::piles::screens
