/*
 * Asks for storey, strength and height and starts the build-out on the grid it was given. The
 * boxes are filled from the stored values on opening; OK goes through confirm(), which stores the
 * values, asks, checks them and only then calls SoHukashi_Main. confirm() answers whether the
 * dialog may close, not whether rows were written.
 */
#include "estimator/takeoff/buildout/screens/form_a04_01.h"
#include "estimator/shell/ui_bridge/message_prompt.h"

#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/input/focus_ring.h"
#include "ui/services/dialog_service.h"
#include "ui/services/message_service.h"

namespace estimator::takeoff::buildout::screens {

namespace {

void exclaim(const QString& text) { ui::messages().show({QString(), text, ui::Icon::Exclamation, ui::Buttons::Ok}); }

}  // namespace

// target holds a reference to the grid, so the screen that owns the grid must outlive this dialog.
Form_A04_01::Form_A04_01(platform::db::Connection& project, BuildoutGrid target, QWidget* parent)
    : QDialog(parent), project_(project), target_(std::move(target)) {
  setObjectName(QStringLiteral("Form_A04_01"));
  setWindowTitle(QStringLiteral("基礎梁上部総フカシ"));
  auto* body = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  // Puts caption, box and unit in columns 0 to 2 of one row; a null unit leaves the third cell
  // empty. maxLength counts characters, so the storey takes two and the height five.
  const auto box = [&](int row, const char* caption, int maxLength, const char* unit) {
    auto* edit = new QLineEdit(this);
    edit->setMaxLength(maxLength);
    edit->setFixedWidth(80);
    grid->addWidget(new QLabel(QString::fromUtf8(caption), this), row, 0);
    grid->addWidget(edit, row, 1);
    if (unit) grid->addWidget(new QLabel(QString::fromUtf8(unit), this), row, 2);
    return edit;
  };
  imText1 = box(0, "階:", 2, nullptr);
  imText2 = box(1, "ｺﾝｸﾘｰﾄ強度:", 1, nullptr);
  imText3 = box(2, "ﾌｶｼ高さ:", 5, "mm");
  imText1->setObjectName(QStringLiteral("imText1"));
  imText2->setObjectName(QStringLiteral("imText2"));
  imText3->setObjectName(QStringLiteral("imText3"));
  body->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  Command1 = new QPushButton(QStringLiteral("OK"), this);
  Command2 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
  buttons->addStretch();
  buttons->addWidget(Command1);
  buttons->addWidget(Command2);
  body->addLayout(buttons);
  connect(Command1, &QPushButton::clicked, this, [this] {
    if (confirm()) accept();
  });
  connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
  // Enter runs down the boxes to OK; Shift+Enter up them, from the first to ｷｬﾝｾﾙ.
  ui::FocusRing::link(imText1, Command2, imText2);
  // Each link names the box, the widget before it and the widget after it. A box added between two
  // others means changing both neighbours' links as well.
  ui::FocusRing::link(imText2, imText1, imText3);
  ui::FocusRing::link(imText3, imText2, Command1);
  for (QLineEdit* e : {imText1, imText2, imText3}) ui::FocusRing::serve(e);
  // Rewrites the storey when the box is left. setText() does not emit editingFinished, so the
  // handler does not call itself.
  connect(imText1, &QLineEdit::editingFinished, this,
          [this] { imText1->setText(QString::fromStdString(storeyBoxText(imText1->text().toStdString()))); });
  Data_Read();
}

void Form_A04_01::Data_Read() {
  try {
    // All three values are read before the first box is touched, so a database error leaves the
    // boxes as they were.
    const OverallValues v = readOverallValues(project_);
    imText1->setText(QString::fromStdString(v.storey));
    imText2->setText(QString::fromStdString(v.strength));
    imText3->setText(QString::fromStdString(v.height));
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
  }
}

bool Form_A04_01::Data_Write() {
  try {
    writeOverallValues(project_, {imText1->text().toStdString(), imText2->text().toStdString(), imText3->text().toStdString()});
    return true;
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    return false;
  }
}

bool Form_A04_01::confirm() {
  // Stored before the question and the checks, so even a cancelled or refused run finds these
  // values again at the next opening.
  if (!Data_Write()) return false;
  // Cancel returns true: the dialog closes without building anything.
  if (ui::messages().show({QString(), QStringLiteral("基礎梁上部のフカシデータを最終行から自動作成します。"), ui::Icon::Information,
                           ui::Buttons::OkCancel}) != ui::Answer::Ok)
    return true;
  std::variant<OverallRequest, OverallRefusal> checked;
  try {
    checked = checkOverallValues(project_, {imText1->text().toStdString(), imText2->text().toStdString(),
                                            imText3->text().toStdString()});
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e);
    return false;
  }
  if (const auto* refusal = std::get_if<OverallRefusal>(&checked)) {
    // Box 1 is the storey; any other number sends the focus to the height. The strength box is
    // never focused by a refusal.
    exclaim(QString::fromStdString(refusal->message));
    (refusal->box == 1 ? imText1 : imText3)->setFocus();
    return false;
  }
  OverallOutcome outcome;
  {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Disabled for the run so that a second click on OK cannot start another one. The override
    // cursor is a stack in Qt, hence exactly one restore for the one set.
    setEnabled(false);
    outcome = SoHukashi_Main(project_, target_, std::get<OverallRequest>(checked));
    setEnabled(true);
    QGuiApplication::restoreOverrideCursor();
  }
  if (outcome.beamMissing)
    exclaim(QStringLiteral("梁リスト未登録データがあるため正しい計算ができませんでした。計算処理実行後に再度実行してください。"));
  ui::info(QStringLiteral("梁総フカシデータ作成終了。"));
  return true;
}

void showOverallBuildout(platform::db::Connection& project, BuildoutGrid target, QWidget* parent) {
  ui::dialogs().run<int>(QStringLiteral("Form_A04_01"), [&] {
    // Moves target out of the parameter, so this callback can serve for one run only.
    Form_A04_01 dialog(project, std::move(target), parent);
    return dialog.exec();
  });
}

}  // namespace estimator::takeoff::buildout::screens
