/*
 * Checks the dialog that places an auxiliary point, either by two free distances (type 1) or by
 * one distance along a line (type 2). The request fixes the type, the starting figures and a
 * callback told which measure is chosen. The tests change boxes and toggles, then read okEnabled()
 * and values(), whose meaning depends on the type.
 */
#include "planeditor/shell/dialogs/free_point_dialog.h"

#include <gtest/gtest.h>

#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QRadioButton>

#include "tests/support/screenshot.h"

namespace planeditor::shell::dialogs {
namespace {

TEST(FrmBlAddFPoint, AFreePointTakesBothDistancesUnlessBothAreBelowOne) {
  commands::grid::FreePointRequest r;
  r.type = 1;
  r.dx = 1500.5;  // a half goes to the even neighbour
  r.dy = -2499.6;
  frmBlAddFPoint d(r);
  EXPECT_EQ(d.freeBox(0)->text(), QStringLiteral("1500"));
  // Boxes start with whole numbers, so -2499.6 shows as -2500.
  EXPECT_EQ(d.freeBox(1)->text(), QStringLiteral("-2500"));
  EXPECT_TRUE(d.okEnabled());
  EXPECT_FALSE(d.distanceBox()->isEnabled());
  tests::saveScreenshot(d, "frmBlAddFPoint_free");
  struct Case {
    const char* x;
    const char* y;
    bool ok;
  };
  // Both boxes must hold a number, and at least one must reach 1 in size whatever its sign. Hence
  // "-300" with "0" passes while an empty box beside "300" does not.
  const Case cases[] = {{"0", "0", false}, {"0.5", "-0.9", false}, {"1", "0", true},
                        {"", "300", false}, {"abc", "300", false}, {"-300", "0", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.x) + " " + c.y);
    d.freeBox(0)->setText(QString::fromUtf8(c.x));
    d.freeBox(1)->setText(QString::fromUtf8(c.y));
    EXPECT_EQ(d.okEnabled(), c.ok);
  }
  // The boxes still hold the last case, -300 and 0.
  EXPECT_EQ(d.values().first, -300);
  EXPECT_EQ(d.values().second, 0);
}

TEST(FrmBlAddFPoint, APointOnALineOffersTheMeasuresItHasFiguresFor) {
  std::vector<int> shown;
  commands::grid::FreePointRequest r;
  r.type = 2;
  // A missing length disables its measure; the others stay on offer.
  r.lengths = {std::optional<double>(1414.2), std::nullopt, std::optional<double>(1000)};
  r.show = [&](int i) { shown.push_back(i); };
  frmBlAddFPoint d(r);
  EXPECT_TRUE(d.option(0)->isChecked());
  EXPECT_FALSE(d.option(1)->isEnabled());
  EXPECT_EQ(d.distanceBox()->text(), QStringLiteral("1414"));
  // The callback has already run once, for the preselected measure, before anything is clicked.
  // Whatever it uses must therefore be ready before the dialog is built.
  EXPECT_EQ(shown, std::vector<int>{0});
  EXPECT_TRUE(d.okEnabled());
  tests::saveScreenshot(d, "frmBlAddFPoint_line");
  d.option(2)->click();
  EXPECT_EQ(shown.back(), 2);
  EXPECT_EQ(d.distanceBox()->text(), QStringLiteral("1000"));
  // The measure counts from 1 while options and the callback count from 0, so option 2 is reported
  // as 3.
  EXPECT_EQ(d.values().measure, 3);
  d.distanceBox()->setText(QStringLiteral("0.5"));
  EXPECT_FALSE(d.okEnabled());
  d.distanceBox()->setText(QStringLiteral("250"));
  EXPECT_TRUE(d.okEnabled());
  // For a point on a line the distance comes back in first.
  EXPECT_EQ(d.values().first, 250);
}

// The dialog keeps its size on every platform, and its measures are push-style toggles of which
// one stays down.
TEST(FrmBlAddFPoint, KeepsItsSizeAndItsMeasuresAreToggleButtons) {
  commands::grid::FreePointRequest r;
  r.type = 2;
  r.lengths = {1000.0, 800.0, std::nullopt};
  frmBlAddFPoint d(r);
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  EXPECT_EQ(d.layout()->sizeConstraint(), QLayout::SetFixedSize);
  EXPECT_EQ(d.minimumSize(), d.maximumSize());
  for (int i = 0; i < 3; ++i) {
    // The cast gives null for any other kind of button, such as a radio button, which makes the
    // check fail.
    EXPECT_TRUE(qobject_cast<QPushButton*>(d.option(i))) << i;
    EXPECT_TRUE(d.option(i)->isCheckable()) << i;
  }
  d.option(1)->click();
  EXPECT_TRUE(d.option(1)->isChecked());
  EXPECT_FALSE(d.option(0)->isChecked());
  tests::saveScreenshot(d, "frmBlAddFPoint_toggles");
}

}  // namespace
}  // namespace planeditor::shell::dialogs
