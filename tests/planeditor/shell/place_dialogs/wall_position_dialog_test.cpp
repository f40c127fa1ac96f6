// The wall connection position dialog: the position given shows chosen, a click chooses
// another, "確定" tells the running command.
#include "planeditor/shell/place_dialogs/wall_position_dialog.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "tests/support/screenshot.h"

namespace planeditor::shell::place_dialogs {
namespace {

TEST(WallPositionDialog, TheGivenPositionShowsAndAClickChoosesAnother) {
  int notices = 0;
  frmSpMakeOpenWall d(nullptr, [&] { ++notices; });
  d.setInitialPosition(4);
  d.show();
  EXPECT_EQ(d.windowTitle(), "壁開口部 位置指定");
  EXPECT_TRUE(d.position(4)->isChecked());
  EXPECT_EQ(d.gnSetValue, 4);
  QTest::mouseClick(d.position(12), Qt::LeftButton);
  EXPECT_EQ(d.gnSetValue, 12);
  EXPECT_FALSE(d.position(4)->isChecked());
  // The bars are drawn long: tall ones over three rows, wide ones over three columns.
  EXPECT_GT(d.position(9)->height(), 2 * d.position(0)->height());
  EXPECT_GT(d.position(12)->width(), 2 * d.position(0)->width());
  tests::saveScreenshot(d, "frmSpMakeOpenWall");
  d.cmdOk->click();
  EXPECT_TRUE(d.confirmed);
  EXPECT_EQ(notices, 1);
}

TEST(WallPositionDialog, CancelConfirmsNothing) {
  int notices = 0;
  frmSpMakeOpenWall d(nullptr, [&] { ++notices; });
  d.setInitialPosition(20);  // outside: nothing chosen
  d.show();
  EXPECT_EQ(d.gnSetValue, -1);
  d.cmdCancel->click();
  EXPECT_FALSE(d.confirmed);
  EXPECT_EQ(notices, 0);
  EXPECT_FALSE(d.isVisible());
}

}  // namespace
}  // namespace planeditor::shell::place_dialogs
