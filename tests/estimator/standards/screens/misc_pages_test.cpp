// The misc standards menu of the project edition (lock 53, 基準(&S) disabled while a page is open,
// btnZ0 left enabled) and its pages, on a row copied from the first master standard as a new
// project gets it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QRadioButton>
#include <QtTest/QTest>

#include "estimator/standards/misc/screens/misc_pages.h"
#include "estimator/standards/screens/type_pickers.h"
#include "tests/estimator/standards/screens/standards_fixture.h"
#include "tests/support/refusals.h"
#include "tests/support/screenshot.h"
#include "ui/testing/scripted_messages.h"
#include "ui/testing/scripted_dialogs.h"

namespace misc_pages {

using estimator::standards::TypeGroup;
using estimator::standards::misc::screens::ParapetBarsPage;
using estimator::standards::misc::screens::ParapetCalculationPage;
using estimator::standards::screens::StandardsPage;

// Tests on this fixture find the menu already in menu. They open a page by menu button index and
// form name: 0 is the parapet bars page, 1 the parapet calculation page. Results are checked
// through the columns of the copied row.
class MiscPages : public tests::StandardsPages {
 protected:
  MiscPages()
      : StandardsPages("雑基準", "Com_K7_Click", "Frm_ZAT_Menu", [](auto& job) {
          namespace sc = estimator::project::standards_copy;
          sc::copyOneRowTable(job, sc::miscStandards(), 0);
        }) {}
};

TEST_F(MiscPages, TheMenuHoldsLockFiftyThreeAndLeavesItsToolButton) {
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->windowTitle(), QStringLiteral("雑基準メニュー"));
  EXPECT_EQ(menu->closeButton()->objectName(), QStringLiteral("Command13"));
  EXPECT_EQ(lockHolder("雑基準"), "admin");
  ASSERT_EQ(menu->buttonCount(), 2);
  tests::saveScreenshot(*menu, "Frm_ZAT_Menu");
  auto* page = open<ParapetBarsPage>(0, "Frm_ZAT_M1");
  ASSERT_TRUE(page);
  // The whole list is compared, so a disabling of btnZ0 would show up as a second entry and fail
  // here. In these entries 0 stands for disabled and 1 for enabled.
  EXPECT_EQ(items, (QStringList{"mnu_KIJYUN:0"}));
  EXPECT_TRUE(closeWith(page, ""));
  // The re-enabled menu item and the returned focus are looked at after settle(), not straight
  // after the close.
  settle();
  EXPECT_EQ(items, (QStringList{"mnu_KIJYUN:0", "mnu_KIJYUN:1"}));
  EXPECT_EQ(QApplication::focusWidget(), menu->button(0));
  menu->requestClose();
  settle();
  // The pointer is cleared once the menu has closed, so that nothing later goes through it to a
  // window that is gone.
  menu = nullptr;
  EXPECT_EQ(lockHolder("雑基準"), "");
  // K7 is reported as 1 and later as 0, one pair for the whole life of the menu; opening and
  // closing a page in between adds no entry.
  EXPECT_EQ(buttons, (std::vector<std::string>{"K7:1", "K7:0"}));
}

TEST_F(MiscPages, ParapetBarsCloseUnchanged) {
  // The row is read before the page opens, so a write made while loading would be noticed as well
  // as one made by the close.
  const auto before = row();
  auto* page = open<ParapetBarsPage>(0, "Frm_ZAT_M1");
  ASSERT_TRUE(page);
  EXPECT_LE(page->sizeHint().width(), 1366);
  tests::saveScreenshot(*page, "Frm_ZAT_M1");
  EXPECT_TRUE(closeWith(page, ""));
  settle();
  expectSameRow(before, row());
}

// set() takes its value as an SQL literal, hence the inner quotes round a text such as ' ' and the
// bare NULL elsewhere.
TEST_F(MiscPages, ParapetBarsShowAndWriteThePickedGroup) {
  set("アゴ横継手タイプ", "0");
  set("縦筋定着タイプ", "1");
  set("縦筋定着記号", "' '");
  auto* page = open<ParapetBarsPage>(0, "Frm_ZAT_M1");
  ASSERT_TRUE(page);
  // Two ways to an empty box: type 0 in the group of box 11, and type 1 with a blank symbol in the
  // group of box 0.
  EXPECT_EQ(page->Text1[11]->text(), "");
  EXPECT_EQ(page->Text1[0]->text(), "");
  ui::ScriptedDialogs dialogs;
  // The scripted answers are used in order: F1 on box 11 gets this group, the double click on box
  // 3 gets the cancel below it. Swapping the two gestures would leave box 11 without its group.
  dialogs.expectRun("Frm_K3_S1", std::optional<TypeGroup>(TypeGroup{"3", "2", "40", "2"}));
  dialogs.expectRun("Frm_K3_S1", std::optional<TypeGroup>());  // cancelled
  page->Text1[11]->setFocus();
  QTest::keyClick(page->Text1[11], Qt::Key_F1);
  QTest::mouseDClick(page->Text1[3], Qt::LeftButton);
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  // Type 3 shows the length with two decimals, so 2 becomes 2.00m. The symbol 2 and the multiple
  // 40 are not shown but still have to reach the row.
  EXPECT_EQ(page->Text1[11]->text(), "2.00m");
  // Box 13 is the last one: Enter goes round to box 0, and Shift+Enter from there comes back to
  // it.
  page->Text1[13]->setFocus();
  QTest::keyClick(page->Text1[13], Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), page->Text1[0]);
  QTest::keyClick(page->Text1[0], Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), page->Text1[13]);
  EXPECT_TRUE(closeWith(page, ""));
  EXPECT_EQ(stored("アゴ横継手タイプ"), "3");
  EXPECT_EQ(stored("アゴ横継手記号"), "2");
  EXPECT_EQ(stored("アゴ横継手径倍"), "40");
  // The box of this group was empty, yet the blank symbol stays a blank in the row.
  EXPECT_EQ(stored("縦筋定着記号"), " ");
}

// Half the column width (type 4) is a beam rule the parapet picker does not offer: a group
// stored with it shows nothing and is written back as stored.
TEST_F(MiscPages, ParapetBarsShowNothingForATypeOfNoParapetRule) {
  set("縦筋定着タイプ", "4");
  auto* page = open<ParapetBarsPage>(0, "Frm_ZAT_M1");
  ASSERT_TRUE(page);
  EXPECT_EQ(page->Text1[0]->text(), "");
  EXPECT_TRUE(closeWith(page, ""));
  // An empty box must not be taken for type 0 on the close: the 4 has to survive.
  EXPECT_EQ(stored("縦筋定着タイプ"), "4");
}

// ---- parapet calculation ---------------------------------------------------------------------------

TEST_F(MiscPages, ParapetCalculationClosesUnchangedAndFits) {
  const auto before = row();
  // The fixture's frame is shorter than this page; it gets the work area of the program's frame
  // as placed on a 1366x768 screen, where the page opens whole.
  frame.resize(1100, frame.height() - frame.area()->viewport()->height() + 653);
  // The new frame size has to be handled before the page opens, since the heights and positions
  // measured below depend on it.
  QApplication::processEvents();
  auto* page = open<ParapetCalculationPage>(1, "Frm_ZAT_M2");
  ASSERT_TRUE(page);
  EXPECT_LE(page->sizeHint().width(), 1366);
  EXPECT_LE(page->sizeHint().height(), 700);
  // Every choice whole, each under the one before.
  for (std::size_t c = 0; c < page->options.size(); ++c)
    for (int i = 0; page->options[c]->option(i); ++i) {
      // option(i) gives null after the last choice of a group, which ends the loop, so groups of
      // different sizes need no count here.
      const QRadioButton* choice = page->options[c]->option(i);
      EXPECT_GE(choice->height(), choice->minimumSizeHint().height()) << c << " " << i;
      if (i == 0) continue;
      const QRadioButton* upper = page->options[c]->option(i - 1);
      // Both edges are mapped to the page so that they share one origin. Touching is allowed: a
      // bottom edge at 40 passes with the next top at 40 and fails with it at 39.
      EXPECT_LE(upper->mapTo(page, QPoint(0, upper->height())).y(), choice->mapTo(page, QPoint(0, 0)).y()) << c << " " << i;
    }
  tests::saveScreenshot(*page, "Frm_ZAT_M2");
  EXPECT_TRUE(closeWith(page, ""));
  settle();
  expectSameRow(before, row());
}

TEST_F(MiscPages, ParapetCalculationDefaultsAndTheSpanLength) {
  for (const char* c : {"コーナー補正本数0", "コーナー補正本数1", "コーナー補正本数2", "接続記号フラグ", "交差部計算"}) set(c, "NULL");
  set("縦フラグ", "5");
  auto* page = open<ParapetCalculationPage>(1, "Frm_ZAT_M2");
  ASSERT_TRUE(page);
  // The three NULL counts show their defaults 1, 0 and -1, which the close then writes in place of
  // the NULLs.
  EXPECT_EQ(page->imText1[0]->text(), "1");
  EXPECT_EQ(page->imText1[1]->text(), "0");
  EXPECT_EQ(page->imText1[2]->text(), "-1");
  EXPECT_EQ(page->options[0]->index(), 1);
  EXPECT_EQ(page->options[1]->index(), 1);
  // The stored 5 matches no choice of the vertical flag, so the first one is shown and the close
  // writes 0.
  EXPECT_EQ(page->options[2]->index(), 0);
  // Choice 1 of options[1] is the input span length; while it is chosen the span frames are
  // disabled, and choice 0 enables them.
  for (QWidget* f : page->spanFrames) EXPECT_FALSE(f->isEnabled());
  page->options[1]->setIndex(0);
  for (QWidget* f : page->spanFrames) EXPECT_TRUE(f->isEnabled());
  // The choice is made while the frame is enabled. Disabling the frame again must neither reset it
  // nor keep it from being written: 横フラグ ends as 2.
  page->options[3]->setIndex(2);
  page->options[1]->setIndex(1);
  EXPECT_FALSE(page->spanFrames[2]->isEnabled());
  EXPECT_EQ(page->options[3]->index(), 2);
  EXPECT_TRUE(closeWith(page, ""));
  EXPECT_EQ(stored("コーナー補正本数0"), "1");
  EXPECT_EQ(stored("コーナー補正本数2"), "-1");
  EXPECT_EQ(stored("接続記号フラグ"), "1");
  EXPECT_EQ(stored("交差部計算"), "1");
  EXPECT_EQ(stored("縦フラグ"), "0");
  EXPECT_EQ(stored("横フラグ"), "2");
}

struct CountCase {
  // name labels the case, typed goes in key by key, passes tells whether the close accepts the
  // result. stored is compared for passing cases alone, so the others leave it empty.
  const char* name;
  const char* typed;
  bool passes;
  const char* stored;
};
// GoogleTest prints the parameter of a failing case through this operator, by name instead of as
// raw bytes.
std::ostream& operator<<(std::ostream& os, const CountCase& c) { return os << c.name; }
class ParapetCounts : public MiscPages, public testing::WithParamInterface<CountCase> {};

// The close box and 閉じる check alike.
TEST_P(ParapetCounts, OnEveryClose) {
  const CountCase& c = GetParam();
  auto* page = open<ParapetCalculationPage>(1, "Frm_ZAT_M2");
  ASSERT_TRUE(page);
  ui::TextBox* box = page->imText1[1];
  box->setFocus();
  // The box opens with a value in it; without the clear the typed keys would be added to that
  // text.
  box->clear();
  // A character the box refuses ("2", ".") is said at once; the box is left as it was, so the
  // close has nothing half-typed to ask about.
  {
    ui::ScriptedMessages said;
    QTest::keyClicks(box, QString::fromUtf8(c.typed));
    tests::expectOnlyRefusalsOf(said, QString::fromUtf8(c.typed));
    // "2" and "." bring one message each. "01", "-1", "11" and "-" consist of accepted characters
    // and bring none, even where the close later refuses them.
    EXPECT_EQ(said.shown().size(), std::string(c.typed).find_first_of("2.") == std::string::npos ? 0u : 1u);
  }
  EXPECT_FALSE(box->refusalPending());
  const std::string was = stored("コーナー補正本数1");
  if (c.passes) {
    EXPECT_TRUE(closeWith(page, ""));
    // The number is stored, not the typed text: "01" arrives as 1.
    EXPECT_EQ(stored("コーナー補正本数1"), c.stored);
    return;
  }
  // The close is tried through closeWith and then through the close button. Both must give the
  // same message and leave the column as it was.
  EXPECT_FALSE(closeWith(page, "１、０、－１ を入力する", box));
  ui::ScriptedMessages shown;
  shown.expect({ui::programTitle(), QStringLiteral("１、０、－１ を入力する"), ui::Icon::Exclamation});
  page->closeButton()->click();
  EXPECT_TRUE(shown.verify()) << shown.report();
  EXPECT_EQ(stored("コーナー補正本数1"), was);
  // A valid count lets the same page close, so an earlier refusal does not linger.
  box->setText("0");
  EXPECT_TRUE(closeWith(page, ""));
}

INSTANTIATE_TEST_SUITE_P(Cases, ParapetCounts,
                         testing::Values(CountCase{"leading_zero", "01", true, "1"}, CountCase{"minus_one", "-1", true, "-1"},
                                         CountCase{"two_dropped", "2", false, ""}, CountCase{"eleven", "11", false, ""},
                                         CountCase{"minus", "-", false, ""}, CountCase{"point_dropped", ".", false, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// Each choice reads as its option's own caption, black whether chosen or not (grey only while
// the input span length disables its frame).
TEST_F(MiscPages, ParapetCalculationChoicesReadBlackChosenOrNot) {
  set("交差部計算", "0");
  // With 交差部計算 at 0 the input span length is not chosen and the span frames are enabled; otherwise
  // their choices would be grey.
  auto* page = open<ParapetCalculationPage>(1, "Frm_ZAT_M2");
  ASSERT_TRUE(page);
  const std::vector<const char*> first = {"同一記号接続とする", "端部記号を考慮して数量計算する", "ｽﾊﾟﾝ長＋厚/2", "(ｽﾊﾟﾝ長＋厚/2)＋定着",
                                          "ｽﾊﾟﾝ長＋厚/2", "(ｽﾊﾟﾝ長＋厚/2)＋定着", "高さ"};
  for (std::size_t c = 0; c < 7; ++c) {
    auto* rows = page->options[c];
    ASSERT_TRUE(rows->option(0)) << c;
    EXPECT_EQ(rows->option(0)->text(), QString::fromUtf8(first[c])) << c;
    for (int i = 0; rows->option(i); ++i) {
      EXPECT_FALSE(rows->option(i)->text().isEmpty()) << c << " " << i;
      // The Active colour group is named outright, so the result does not depend on whether the
      // test window is the active one.
      EXPECT_EQ(rows->option(i)->palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::black)) << c << " " << i;
    }
  }
  EXPECT_EQ(page->options[1]->option(1)->text(), QStringLiteral("入力スパン長で数量計算する"));
  EXPECT_TRUE(closeWith(page, ""));
}

}  // namespace misc_pages
