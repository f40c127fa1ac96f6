/*
 * Types into the settings dialog, confirms it and checks what reaches the PlanSettings object it
 * was given. A counter in the store callback shows whether the values were handed on: a refused
 * entry leaves object and counter untouched, an accepted one changes the object and calls back
 * once. Message boxes and colour dialogs are answered by script.
 */
#include "planeditor/shell/dialogs/settings_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "platform/cad/line_styles.h"
#include "tests/planeditor/shell/dialogs/typing.h"
#include "tests/support/screenshot.h"
#include "ui/testing/scripted_dialogs.h"
#include "ui/testing/scripted_messages.h"

namespace planeditor::shell::dialogs {
namespace {

namespace pf = model::plan_files;

TEST(SettingsDialog, BadEntriesKeepTheDialogOpenAndStoreNothing) {
  pf::PlanSettings plan = pf::builtInPlanSettings(platform::cad::initialPlanPalette());
  const pf::PlanSettings before = plan;
  int stored = 0;
  frmFileSetEnv d(plan, false, [&] { ++stored; });
  d.show();
  EXPECT_EQ(d.dimension(0)->text(), "70.00");
  tests::saveScreenshot(d, "frmFileSetCurEnv");
  ui::ScriptedMessages boxes;
  // Both faults come in one box, parted by an empty line, so the check goes on after the first bad
  // entry. An empty level counts as bad too.
  boxes.expect({"設定値 入力不正", "[通り芯寸法]設定値が不正です\n\n[礎版初期値]設定値が不正です", ui::Icon::Exclamation});
  testing::typeInto(d.dimension(0), "abc");
  testing::typeInto(d.level(), "");
  EXPECT_FALSE(d.confirm());
  EXPECT_EQ(plan, before);
  EXPECT_EQ(stored, 0);
  EXPECT_TRUE(boxes.verify());
}

TEST(SettingsDialog, ConfirmedValuesReachTheInstance) {
  pf::PlanSettings master = pf::builtInPlanSettings(platform::cad::initialPlanPalette());
  int stored = 0;
  frmFileSetEnv d(master, true, [&] { ++stored; });
  d.show();
  tests::saveScreenshot(d, "frmFileSetSysEnv");
  ui::ScriptedDialogs colours;
  // Answers are used in the order of the clicks: red goes to colour 4, the cancelled dialog to
  // colour 5.
  colours.expectColour(QColor(255, 0, 0));
  colours.expectColour(std::nullopt);
  d.lineColour(4)->click();
  d.lineColour(5)->click();  // cancelled: unchanged
  testing::typeInto(d.dimension(1), "20");
  testing::typeInto(d.level(), "150");
  ui::ScriptedMessages boxes;
  // A positive level is only pointed out; confirm() still succeeds and 150 is stored.
  boxes.expect({"礎版初期値 確認", "[礎版初期値]がプラス値です", ui::Icon::Information});
  EXPECT_TRUE(d.confirm());
  EXPECT_EQ(stored, 1);
  // Red takes the lowest byte of the stored number: 255 + 0 * 256 + 0 * 65536 = 255.
  EXPECT_EQ(master.draw.col[4], 255);
  EXPECT_EQ(master.draw.col[5], pf::builtInPlanSettings(platform::cad::initialPlanPalette()).draw.col[5]);
  EXPECT_EQ(master.bline.dimDist, 20);
  EXPECT_EQ(master.draw.fsLevel, 150);
  EXPECT_TRUE(boxes.verify());
  EXPECT_TRUE(colours.verify()) << colours.report();
  // Each colour button opens the colour dialog titled "画面色の設定".
  EXPECT_EQ(colours.colourTitles(), (std::deque<QString>{QStringLiteral("画面色の設定"), QStringLiteral("画面色の設定")}));
}

// The commands open the dialogs while the command manager shows the busy pointer: the dialog
// is worked with the arrow, in both dialogs.
TEST(SettingsDialog, OpensWithTheArrowPointer) {
  for (const bool master : {false, true}) {
    pf::PlanSettings settings = pf::builtInPlanSettings(platform::cad::initialPlanPalette());
    // Set before the dialog is made, as the dialog itself has to clear it; the loop below empties
    // the stack before the next pass.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    {
      frmFileSetEnv d(settings, master, [] {});
      d.show();
      const QCursor* c = QApplication::overrideCursor();
      EXPECT_TRUE(c == nullptr || c->shape() == Qt::ArrowCursor) << master;
    }
    while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
  }
}

}  // namespace
}  // namespace planeditor::shell::dialogs
