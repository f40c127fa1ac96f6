/*
 * Runs the grid line and free line conversion screens, which share a frame of selection
 * conditions: colour, line type, width and layer. The tests fill the form, act on the screen as a
 * user would, and read the form back. gnModeSet tells the caller how the screen was left: 1 for
 * confirmed, 2 for cancelled or closed, 0 for the cmdRefSet button. Messages and the colour dialog
 * are scripted, and each answer must be queued before the click that opens it.
 */
#include "planeditor/shell/reference/frm_sp_pick_lines.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "tests/support/screenshot.h"
#include "ui/testing/scripted_dialogs.h"
#include "ui/testing/scripted_messages.h"

namespace planeditor::shell::reference {
namespace {

namespace mr = model::reference;

mr::LinePickForm form() {
  mr::LinePickForm f;
  f.frame.lineTypes = mr::refLineTypeNames();
  for (int w = 1; w <= mr::kPickWidthCount; ++w) f.frame.widths.push_back(std::to_string(w));
  // Two layers differ only in case; the count of 3 checked below shows that the combo keeps them
  // apart.
  f.frame.layers = {"X1-GRID", "KABE", "kabe"};
  f.frame.lineTypeText = f.frame.lineTypes[0];
  f.frame.widthText = "1";
  f.frame.layerText = "KABE";
  return f;
}

TEST(PickScreens, TheGridScreenShowsTheFrameAndTheNamesAndGivesThemBack) {
  ui::ScriptedMessages boxes;
  auto f = form();
  frmSpPickBaseLine d(f, nullptr);
  d.show();
  QApplication::processEvents();
  tests::saveScreenshot(d, "frmSpPickBaseLine");
  EXPECT_EQ(d.windowTitle(), QStringLiteral("CAD変換（通り芯）"));
  EXPECT_EQ(d.frame->title(), QStringLiteral("変更対象部材"));
  EXPECT_EQ(d.frame->fraCondition->title(), QStringLiteral("選択条件"));
  EXPECT_EQ(d.frame->chkUse[0]->text(), QStringLiteral("　線色"));
  EXPECT_EQ(d.frame->cmbSelLay->currentText(), QStringLiteral("KABE"));
  EXPECT_EQ(d.frame->cmbSelLay->count(), 3);
  EXPECT_EQ(d.frame->cmbSelThk->count(), 20);
  EXPECT_EQ(d.txtDispX[0]->text(), QStringLiteral("X"));
  EXPECT_EQ(d.txtDispY[1]->text(), QStringLiteral("1"));
  EXPECT_TRUE(d.cmdOk->isDefault());
  // An empty name box: the message, the screen stays.
  boxes.expect({QString(), QString::fromUtf8(mr::kEmptyGridName), ui::Icon::Exclamation});
  d.txtDispY[0]->clear();
  d.cmdOk->click();
  EXPECT_TRUE(d.isVisible());
  // A refused confirm leaves the value at 2, the same as a cancel, so 1 is seen only after the
  // checks have passed.
  EXPECT_EQ(d.gnModeSet, 2);
  // A width that is no whole number: refused, the screen stays.
  d.txtDispY[0]->setText(QStringLiteral("Y"));
  boxes.expect({QString(), QString::fromUtf8(mr::kBadWidth), ui::Icon::Exclamation});
  // The width combo can be edited, so its text may be something outside its 20 entries and has to
  // be checked on confirm.
  d.frame->cmbSelThk->setEditText(QStringLiteral("1.5"));
  d.cmdOk->click();
  EXPECT_TRUE(d.isVisible());
  // Lower-case letters are no prefix; typed in capitals they are.
  d.txtDispX[0]->clear();
  // Typed key by key because setText would bypass a validator. The "a" is dropped and "B7" goes
  // in.
  QTest::keyClicks(d.txtDispX[0], QStringLiteral("aB7"));
  EXPECT_EQ(d.txtDispX[0]->text(), QStringLiteral("B7"));
  // This box still holds its "1": the "x" is dropped and the "2" is added after it, giving "12".
  QTest::keyClicks(d.txtDispX[1], QStringLiteral("x2"));
  EXPECT_EQ(d.txtDispX[1]->text(), QStringLiteral("12"));
  d.frame->cmbSelThk->setEditText(QStringLiteral("3"));
  d.frame->chkUse[1]->setChecked(false);
  d.cmdOk->click();
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.gnModeSet, 1);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  d.read(f);
  // The order is the X pair, then the Y pair; the Y names are back at the values the screen opened
  // with.
  EXPECT_EQ(f.names, (std::array<std::string, 4>{"B7", "12", "Y", "1"}));
  EXPECT_EQ(f.frame.widthText, "3");
  EXPECT_EQ(f.frame.use, (std::array<bool, 4>{true, false, true, true}));
  EXPECT_EQ(f.frame.layerText, "KABE");
}

TEST(PickScreens, TheButtonsAndTheCloseBoxSayHowTheScreenWasLeft) {
  auto f = form();
  frmSpPickFreeLine d(f, nullptr);
  d.show();
  QApplication::processEvents();
  tests::saveScreenshot(d, "frmSpPickFreeLine");
  EXPECT_EQ(d.windowTitle(), QStringLiteral("ＣＡＤ変換（任意芯）"));
  d.cmdRefSet->click();
  EXPECT_EQ(d.gnModeSet, 0);
  EXPECT_FALSE(d.isVisible());
  d.show();
  d.cmdCancel->click();
  EXPECT_EQ(d.gnModeSet, 2);
  // Set to 1 by hand so that the 2 checked after close() cannot be left over from the cancel
  // above.
  d.gnModeSet = 1;
  d.show();
  d.close();
  EXPECT_EQ(d.gnModeSet, 2);
}

TEST(PickScreens, TheColourButtonTakesTheChosenColour) {
  ui::ScriptedDialogs dialogs;
  auto f = form();
  frmSpPickFreeLine d(f, nullptr);
  EXPECT_EQ(d.frame->color(), mr::kButtonFaceColor);
  dialogs.expectColour(QColor(255, 0, 0));
  d.frame->cmdSelColor->click();
  // Pure red shows the byte order: red is in the highest byte, so a value with red in the lowest
  // byte would read 0x0000FF.
  EXPECT_EQ(d.frame->color(), 0xFF0000);
  ASSERT_EQ(dialogs.colourTitles().size(), 1u);
  EXPECT_EQ(dialogs.colourTitles()[0], QStringLiteral("描画色の設定"));
  // Cancelled: the colour stays.
  dialogs.expectColour(std::nullopt);
  d.frame->cmdSelColor->click();
  EXPECT_EQ(d.frame->color(), 0xFF0000);
  // The form gets the colour last chosen, not the button face colour the screen started with.
  d.read(f);
  EXPECT_EQ(f.frame.color, 0xFF0000);
}

}  // namespace
}  // namespace planeditor::shell::reference
