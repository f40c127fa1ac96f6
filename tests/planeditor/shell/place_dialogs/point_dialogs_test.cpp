// The point input dialogs as the user fills them, and the points they give.
#include "planeditor/shell/place_dialogs/point_dialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "tests/support/screenshot.h"

namespace planeditor::shell::place_dialogs {
namespace {

using platform::cad::Point;

// Arrow 3 is set by code here, not clicked, yet it has to check its button, set gnArwType and fill
// the angle box just as a click does. The angle box stays hidden, but its text still feeds the
// result.
TEST(PointDialogs, LeftArrowSetsTheHiddenAngleAndADistanceMovesLeft) {
  frmSpMakeNum d;
  d.show();
  d.setArrow(3);
  EXPECT_TRUE(d.arrow(3)->isChecked());
  EXPECT_EQ(d.gnArwType, 3);
  EXPECT_FALSE(d.txtAngle->isVisible());
  EXPECT_EQ(d.txtAngle->text(), "180");
  // Without "XY相対距離入力" the X and Y boxes cannot be edited.
  EXPECT_FALSE(d.txtX->isEnabled());
  d.txtLen->setText("500");
  tests::saveScreenshot(d, "frmSpMakeNum");
  QTest::mouseClick(d.cmdOk, Qt::LeftButton);
  EXPECT_EQ(d.gnRet, 1);
  // 500 along 180 degrees from (1000, 2000) gives x = 1000 - 500 = 500 and leaves y at 2000. The
  // comparison has a tolerance because a sine of 180 degrees need not come out as exactly 0.
  const auto p = commands::place::numberInputPoint({1000, 2000}, d.result());
  ASSERT_TRUE(p);
  EXPECT_NEAR(p->x, 500, 1e-9);
  EXPECT_NEAR(p->y, 2000, 1e-9);
}

TEST(PointDialogs, ClickedDirectionsAndXYDistances) {
  // The index runs against the angle: each step up takes 90 degrees off, so 0 gives 90, 1 gives 0,
  // 2 wraps to 270 and 3 gives 180.
  struct Case {
    int arrow;
    const char* angle;
  } cases[] = {{0, "90"}, {1, "0"}, {2, "270"}, {3, "180"}};
  frmSpMakeNum d;
  d.show();
  for (const Case& c : cases) {
    QTest::mouseClick(d.arrow(c.arrow), Qt::LeftButton);
    EXPECT_EQ(d.gnArwType, c.arrow);
    EXPECT_EQ(d.txtAngle->text(), c.angle);
  }
  d.chkXY->click();
  EXPECT_TRUE(d.txtX->isEnabled());
  EXPECT_TRUE(d.txtY->isEnabled());
  d.txtX->setText("300");  // Y left empty: 0
  tests::saveScreenshot(d, "frmSpMakeNum_xy");
  d.cmdOk->click();
  const auto p = commands::place::numberInputPoint({10, 20}, d.result());
  ASSERT_TRUE(p);
  // With the XY distances on, the 180 left by the last arrow no longer counts: 10 + 300 = 310, and
  // the empty Y adds 0 to 20.
  EXPECT_EQ(*p, (Point{310, 20}));
}

TEST(PointDialogs, CancelLeavesNoPoint) {
  frmSpMakeNum d;
  d.show();
  d.txtLen->setText("500");
  d.cmdCancel->click();
  EXPECT_EQ(d.gnRet, -1);
  // The typed 500 is still in its box, so the empty result comes from the cancel alone.
  EXPECT_FALSE(commands::place::numberInputPoint({0, 0}, d.result()));
  EXPECT_FALSE(d.isVisible());
}

TEST(PointDialogs, FreeFloorCornerFromTheOffsetsAsShown) {
  std::vector<int> keys;
  frmSpMakeFreeFlr d(nullptr, [&](int key, int) { keys.push_back(key); });
  d.txtX->setText(QString::number(1200));
  d.txtY->setText(QString::number(-300));
  d.show();
  QTest::keyClick(d.txtX, Qt::Key_F2);
  EXPECT_EQ(keys, std::vector<int>{Qt::Key_F2});  // the main window hears each key once
  tests::saveScreenshot(d, "frmSpMakeFreeFlr");
  d.cmdOk->click();
  EXPECT_EQ(d.gnRet, 1);
  // The offsets go over as text and are added to the base point: 100 + 1200 = 1300 and 100 - 300 =
  // -200.
  const auto p = commands::place::freeFloorCorner({100, 100}, d.gnRet, d.txtX->text().toStdString(),
                                                  d.txtY->text().toStdString());
  ASSERT_TRUE(p);
  EXPECT_EQ(*p, (Point{1300, -200}));
  // Cancelled: nothing.
  frmSpMakeFreeFlr again;
  again.show();
  again.cmdCancel->click();
  // Cancel is 0 in this dialog but -1 in frmSpMakeNum, so the two return values cannot be tested
  // alike. The usable texts "1" below show that gnRet alone holds the point back.
  EXPECT_EQ(again.gnRet, 0);
  EXPECT_FALSE(commands::place::freeFloorCorner({0, 0}, again.gnRet, "1", "1"));
}

}  // namespace
}  // namespace planeditor::shell::place_dialogs
