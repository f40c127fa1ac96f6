/*
 * Checks that a tab change is signalled with the index that was left, while current() already
 * gives the new one. A handler can therefore compare the two and go back. The fixture adds its
 * three pages before a test connects anything, so the spies see only what the test itself does.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

#include "ui/widgets/tab_pages.h"

namespace {

class TabPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* c : {"柱", "梁", "壁"}) tabs.addPage(QString::fromUtf8(c));
  }
  std::vector<int> previousValues(const QSignalSpy& spy) {
    std::vector<int> out;
    for (const auto& args : spy) out.push_back(args.at(0).toInt());
    return out;
  }
  ui::TabPages tabs;
};

TEST_F(TabPagesTest, StartsOnTheFirstTabWithoutAChange) {
  EXPECT_EQ(tabs.current(), 0);
  EXPECT_EQ(tabs.count(), 3);
}

TEST_F(TabPagesTest, ChangesFireAlsoWhenCodeSetsTheTab) {
  QSignalSpy spy(&tabs, &ui::TabPages::tabChanged);
  tabs.setCurrent(2);
  EXPECT_EQ(tabs.current(), 2);
  tabs.setCurrent(2);  // no change
  tabs.setCurrent(1, false);
  EXPECT_EQ(tabs.current(), 1);
  tabs.bar()->setCurrentIndex(0);  // as a click does
  // 0 to 2 signals 0, 2 to 2 nothing, 2 to 1 with false is silent, and 1 to 0 through the bar
  // signals 1.
  EXPECT_EQ(previousValues(spy), (std::vector<int>{0, 1}));
}

TEST_F(TabPagesTest, AHandlerCanTurnTheChangeDown) {
  int calls = 0;
  QObject::connect(&tabs, &ui::TabPages::tabChanged, [&](int previous) {
    ++calls;
    // Runs inside setCurrent(2), so the tab is 0 again when that call returns. If revert signalled
    // as well, calls would be 2 below.
    if (tabs.current() == 2) tabs.revert(previous);
  });
  tabs.setCurrent(2);
  EXPECT_EQ(tabs.current(), 0);
  EXPECT_EQ(calls, 1) << "going back does not fire again";
  tabs.setCurrent(1);
  EXPECT_EQ(tabs.current(), 1);
  EXPECT_EQ(calls, 2);
}

TEST_F(TabPagesTest, PerTabStateAndBarOnlyMode) {
  tabs.setCaption(1, QStringLiteral("梁(&G)"));
  tabs.setTabEnabled(2, false);
  tabs.setTabVisible(0, true);
  EXPECT_EQ(tabs.caption(1), QStringLiteral("梁(&G)"));
  EXPECT_FALSE(tabs.isTabEnabled(2));
  tabs.setBarOnly(true);
  EXPECT_TRUE(tabs.barOnly());
  QSignalSpy spy(&tabs, &ui::TabPages::tabChanged);
  tabs.setCurrent(1);
  EXPECT_EQ(spy.count(), 1);
}

}  // namespace
