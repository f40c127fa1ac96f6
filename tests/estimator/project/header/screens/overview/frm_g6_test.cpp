// Overview page 6, opened through the frame's "物件概要６": the successor diameter beside the
// chosen one, the refusals with the focus on the field, the save, and a failed save that keeps
// the page.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "estimator/project/header/overview_records.h"
#include "estimator/project/header/screens/overview/frm_g6.h"
#include "tests/estimator/project/header/screens/overview/overview_fixture.h"
#include "tests/support/screenshot.h"

namespace {

using namespace tests;
namespace h = estimator::project::header;

// The constructor writes the page's row before a test opens the page. A test that needs the row
// missing deletes it again itself. open() may give back null, so the tests assert the pointer
// before they use it.
class Overview6Screen : public OverviewFixture {
 protected:
  Overview6Screen() { h::writeNewOverview6(project); }
  os::Frm_G6* open() { return openThrough<os::Frm_G6>("Com_G6_Click", "Frm_G6"); }
  // Takes the first row without checking that there is one, so it may only be called while 物件概要６
  // still has its row. The column name is pasted into the SQL, since a bound parameter can't stand
  // for a column.
  double value(const char* c) { return platform::db::asDouble(project.query(std::string("SELECT ") + c + " FROM 物件概要６")[0][0]); }
};

TEST_F(Overview6Screen, ShowsTheRuleAndSavesItOnClosing) {
  os::Frm_G6* s = open();
  ASSERT_TRUE(s);
  EXPECT_EQ(lockHolder("概要６"), "admin");
  EXPECT_EQ(buttons, std::vector<std::string>{"G6:1"});
  EXPECT_EQ(s->Combo1->count(), 14);
  EXPECT_EQ(s->Combo1->currentText(), QStringLiteral("13"));
  EXPECT_EQ(s->Label20->text(), QStringLiteral("16"));
  EXPECT_EQ(s->G6_1_2->text(), QStringLiteral("6.0"));
  EXPECT_EQ(s->G6_2_22->text(), QStringLiteral("1.0"));
  // Picks the entry by its diameter, not by its position in the list. The label follows at once,
  // before anything is stored: 13 gave 16, and 41 now gives 51.
  s->Combo1->selectData(41);
  EXPECT_EQ(s->Label20->text(), QStringLiteral("51"));
  // Both edits sit on an edge that is still accepted: 99.9 where 100 is refused in G6_1_2, and 0
  // in G6_3_1, although G6_1_2 refuses 0.
  s->G6_1_4->setText("99.9");
  s->G6_3_1->setText("0");
  s->hostWindow()->resize(900, 420);
  tests::saveScreenshot(*s->hostWindow(), "Frm_G6");
  ASSERT_TRUE(s->requestClose());
  settle();
  EXPECT_EQ(lockHolder("概要６"), "");
  EXPECT_EQ(buttons, (std::vector<std::string>{"G6:1", "G6:0"}));
  EXPECT_EQ(value("径小"), 41);
  EXPECT_EQ(value("径大"), 51);
  EXPECT_DOUBLE_EQ(value("鉄筋大"), 99.9);
  EXPECT_DOUBLE_EQ(value("減分鉄筋"), 0);
}

TEST_F(Overview6Screen, AnInternationalProjectListsItsDiameters) {
  // Has to be set before open(), so that the page is built with the longer list of 25 diameters
  // instead of 14.
  flags.IntlBarFlag = true;
  os::Frm_G6* s = open();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->Combo1->count(), 25);
  EXPECT_EQ(s->Label20->text(), QStringLiteral("14"));  // 13 is followed by 14
  s->Combo1->selectData(51);
  // The successor depends on the list in use: here 51 is itself a choice and leads to 57, while in
  // the other list it is the successor of 41.
  EXPECT_EQ(s->Label20->text(), QStringLiteral("57"));
  ASSERT_TRUE(s->requestClose());
  EXPECT_EQ(value("径大"), 57);
}

// One bad edit on an otherwise valid page, with the message and the focused widget it must lead
// to. The edit is a plain function pointer, so the lambdas given for it can't capture anything.
struct Overview6Refused {
  const char* name;
  void (*change)(os::Frm_G6*);
  const char* text;
  const char* focus;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const Overview6Refused& r, std::ostream* os) { *os << r.name; }
class Overview6Refusal : public Overview6Screen, public ::testing::WithParamInterface<Overview6Refused> {};
TEST_P(Overview6Refusal, KeepsThePageOnTheFieldAndWritesNothing) {
  os::Frm_G6* s = open();
  ASSERT_TRUE(s);
  // QApplication::focusWidget() only reports a widget of the active window, so the focus checks
  // below would see null without this.
  QApplication::setActiveWindow(s->hostWindow());
  // A valid edit in another field than the bad one. The stored value must still be 7 at the end,
  // which shows that a refused close writes none of the page, not just that it leaves out the bad
  // field.
  s->G6_1_4->setText("8.5");
  GetParam().change(s);
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("入力エラー"), QString::fromUtf8(GetParam().text), ui::Icon::Critical});
    EXPECT_FALSE(s->requestClose());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  ASSERT_TRUE(QApplication::focusWidget());
  EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromUtf8(GetParam().focus));
  EXPECT_EQ(lockHolder("概要６"), "admin");
  EXPECT_DOUBLE_EQ(value("鉄筋大"), 7);
}
// An index of -1 clears the combo's selection, which is how a page without a diameter is made. The
// names become test name suffixes, so they must be unique and consist of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, Overview6Refusal,
    ::testing::Values(Overview6Refused{"SmallZero", [](os::Frm_G6* s) { s->G6_1_2->setText("0"); }, "０．１以上を入力", "G6_1_2"},
                      Overview6Refused{"Small100", [](os::Frm_G6* s) { s->G6_1_2->setText("100"); }, "９９．９以下を入力", "G6_1_2"},
                      Overview6Refused{"Threshold10", [](os::Frm_G6* s) { s->G6_2_21->setText("10"); }, "減分型枠開口が入力不正です",
                              "G6_2_21"},
                      Overview6Refused{"NoDiameter", [](os::Frm_G6* s) { s->Combo1->setCurrentIndex(-1); }, "径を選択してください", "Combo1"}),
    [](const auto& info) { return std::string(info.param.name); });

// A page whose header row is missing has nowhere to store what it would show: it says so and
// does not open (so nothing is left open that could never be stored and closed), and its lock
// goes back.
TEST_F(Overview6Screen, APageWithoutItsHeaderRowSaysSoAndDoesNotOpen) {
  struct Case {
    const char *opener, *form, *table, *lock;
  };
  const Case cases[] = {{"Com_G1_Click", "Frm_G1", "物件概要１", "概要１"}, {"Com_G6_Click", "Frm_G6", "物件概要６", "概要６"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.form);
    // Removes the row that the fixture wrote. The lock is kept elsewhere, so it can still be taken
    // and given back without it.
    project.exec(std::string("DELETE FROM ") + c.table);
    {
      ui::ScriptedMessages boxes;
      boxes.expect({QStringLiteral("エラーメッセージ"), QString::fromUtf8(c.table) + QStringLiteral("に行がありません。"), ui::Icon::Critical});
      // The two forms have different classes, so the common base is asked for here.
      openThrough<ui::Screen>(c.opener, c.form);
      EXPECT_TRUE(boxes.verify()) << boxes.report();
    }
    settle();
    EXPECT_FALSE(frame.screens().isLoaded(QString::fromUtf8(c.form)));
    EXPECT_EQ(lockHolder(c.lock), "");
    // The failed opening must not have put a new row in place of the missing one.
    EXPECT_EQ(column(c.table, "キー"), "<no row>");
  }
}

TEST_F(Overview6Screen, AThresholdOf0_04IsShownAs0_0AndStoredAs0) {
  os::Frm_G6* s = open();
  ASSERT_TRUE(s);
  QApplication::setActiveWindow(s->hostWindow());
  s->G6_2_1->setFocus();
  s->G6_2_1->setText("0.04");
  // Moving the focus away ends the edit of G6_2_1, and only then is the text compared. At one
  // decimal 0.04 becomes 0.0, and closing stores that 0, not the 0.04 that was typed.
  s->G6_2_21->setFocus();
  EXPECT_EQ(s->G6_2_1->text(), QStringLiteral("0.0"));
  ASSERT_TRUE(s->requestClose());
  EXPECT_DOUBLE_EQ(value("減分コンクリート２"), 0);
}

TEST_F(Overview6Screen, EnterMovesInACircle) {
  os::Frm_G6* s = open();
  ASSERT_TRUE(s);
  QApplication::setActiveWindow(s->hostWindow());
  s->G6_3_1->setFocus();
  QTest::keyClick(s->G6_3_1, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), s->Combo1);
  QTest::keyClick(s->Combo1, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), s->G6_3_1);
  ASSERT_TRUE(s->requestClose());
}

TEST_F(Overview6Screen, ASaveThatFailsKeepsThePageWithItsEdits) {
  os::Frm_G6* s = open();
  ASSERT_TRUE(s);
  // Created after the page is open, so only the save meets it. The trigger stops each UPDATE of
  // the table with the text "disk full", which must then turn up in the message box.
  project.exec("CREATE TRIGGER refuse BEFORE UPDATE ON 物件概要６ BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  s->G6_1_2->setText("9.0");
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("エラーメッセージ"), QStringLiteral("disk full"), ui::Icon::Critical});
    EXPECT_FALSE(s->requestClose());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  settle();
  EXPECT_TRUE(frame.screens().isLoaded(QStringLiteral("Frm_G6")));
  EXPECT_EQ(s->G6_1_2->text(), QStringLiteral("9.0"));
  EXPECT_EQ(lockHolder("概要６"), "admin");
  EXPECT_DOUBLE_EQ(value("鉄筋小"), 6);
  // With the trigger gone the same page closes without being filled in again: the 9.0 kept in the
  // field replaces the stored 6.
  project.exec("DROP TRIGGER refuse");
  ASSERT_TRUE(s->requestClose());
  EXPECT_DOUBLE_EQ(value("鉄筋小"), 9);
}

}  // namespace
