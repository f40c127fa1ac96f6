/*
 * Drives the display selection, key option and ID search dialogs directly through their own
 * methods and checks what reaches the shared editor context, the settings file or the message box.
 * Each test gets a new context over its own temporary folder. Edits stay in a dialog until
 * confirm, which stores them, while reject drops them.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <fstream>

#include "planeditor/shell/frm_disp_spart.h"
#include "planeditor/shell/frm_opt_dialogs.h"
#include "planeditor/shell/frm_main.h"
#include "planeditor/model/plan_files/plan_data.h"
#include "platform/config/ini_file.h"
#include "tests/support/screenshot.h"
#include "tests/support/temp_dir.h"
#include "ui/testing/scripted_messages.h"

namespace planeditor::shell {
namespace {

class DialogsTest : public ::testing::Test {
 protected:
  DialogsTest() {
    // The folder and the plan name "B01" together give the B01.ini path that the key test reads
    // back.
    context.start = {"/sys", dir.path().string(), "B01"};
    // Only layers are made, so the plan holds no members, which the ID search test relies on.
    model::makePlanLayers(context.plan);
  }
  // Declared before the context, so the folder is removed only after the context is destroyed.
  tests::TempDir dir;
  model::EditorContext context;
};

TEST_F(DialogsTest, DisplaySelectionFigureBoxesCarryMarksAndIds) {
  int applied = 0;
  frmDispSpart dialog(context, [&] { ++applied; });
  dialog.show();
  tests::saveScreenshot(dialog, "frmDispSpart");
  EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize()) << "the dialog keeps its size";
  EXPECT_EQ(dialog.size(), dialog.minimumSize());
  const int column = 4;  // 柱
  // A click toggles, so these steps rely on the figure box starting checked.
  dialog.box(0, column)->click();
  EXPECT_FALSE(dialog.box(1, column)->isChecked());
  EXPECT_FALSE(dialog.box(2, column)->isChecked());
  EXPECT_FALSE(dialog.box(1, column)->isEnabled());
  dialog.box(0, column)->click();
  EXPECT_TRUE(dialog.box(1, column)->isEnabled());
  EXPECT_FALSE(dialog.box(1, column)->isChecked());  // enabled again, still cleared
  // A cleared symbol leaves the ID as it was when the figure goes.
  dialog.box(2, column)->setChecked(true);
  dialog.box(0, column)->click();
  EXPECT_TRUE(dialog.box(2, column)->isChecked());
  dialog.confirm();
  EXPECT_EQ(applied, 1);
  // Flags are indexed by family, not by box column: column 4 is family 3.
  const auto& flags = context.spDispSw.flags[frmDispSpart::familyOfBox(column)];
  EXPECT_EQ(flags[0], 0);
  EXPECT_EQ(flags[1], 0);
  // A checked box is stored as -1, a cleared one as 0.
  EXPECT_EQ(flags[2], -1);
  EXPECT_EQ(frmDispSpart::familyOfBox(column), 3);
}

TEST_F(DialogsTest, DisplaySelectionCancelStoresNothing) {
  const auto before = context.spDispSw;
  frmDispSpart dialog(context, {});
  // Changes the boxes first, so that reject has something to discard.
  dialog.clearFigures();
  dialog.reject();
  EXPECT_EQ(context.spDispSw, before);
}

TEST_F(DialogsTest, TheF5KeyIsWrittenToThePlanSettingsFile) {
  frmOptEnterKey dialog(context);
  dialog.show();
  tests::saveScreenshot(dialog, "frmOptEnterKey");
  dialog.choose(1);
  dialog.confirm();
  EXPECT_EQ(context.dispSet.enterKey, 1);
  const platform::config::IniFile ini(dir.path() / "B01.ini");
  EXPECT_EQ(ini.readString("KeyValue", "EnterKey"), "1");
  // A later confirm of the plan's settings keeps the key chosen here.
  EXPECT_EQ(model::plan_files::planSettings(context).plan.draw.enterKey, 1);
  model::plan_files::forgetPlanSettings(context);
}

TEST_F(DialogsTest, IdSearchNamesAMissingMember) {
  commands::IdSearch search;
  platform::cad::view::DrawingView view;
  view.setDocument(&context.plan);
  WindowDrawing drawing(view);
  frmOptIDSearch dialog(context, search, drawing);
  dialog.show();
  tests::saveScreenshot(dialog, "frmOptIDSearch");
  ui::ScriptedMessages boxes;
  // The expected message must be queued before search() raises it.
  boxes.expect({"", "指定のIDの部材は存在しません", ui::Icon::Information});
  dialog.setKind(5);
  dialog.setIdText("12");
  dialog.search();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

}  // namespace
}  // namespace planeditor::shell
