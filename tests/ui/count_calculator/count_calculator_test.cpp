// The count calculator's window: the keys its box takes, Enter writing the count into column 33
// of the calling row after the caller's undo step, a refusal keeping the window and the cell.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "tests/support/screenshot.h"
#include "tests/support/typed_and_committed.h"
#include "tests/support/typed_and_pasted.h"
#include "ui/count_calculator/count_calculator.h"
#include "ui/grid/grid.h"
#include "ui/testing/scripted_dialogs.h"
#include "ui/testing/scripted_messages.h"

namespace ui::count_calculator {
namespace {

TEST(CountCalculatorWindow, TakesDigitsAndTheSlashAndEnterGivesTheCount) {
  Frm_HCShinsuKeisan w(QStringLiteral("12"));
  w.show();
  EXPECT_EQ(w.imText1->selectedText(), QStringLiteral("12"));  // typing replaces it
  QTest::keyClicks(w.imText1, QStringLiteral("60a00. /2-00"));
  EXPECT_EQ(w.imText1->text(), QStringLiteral("6000/200"));
  tests::saveScreenshot(w, "Frm_HCShinsuKeisan");
  QTest::keyClick(w.imText1, Qt::Key_Return);
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(w.count(), QStringLiteral("31"));
}

// What an input method commits goes in as its keys would: digits and "/" only, a full-width
// "６０００／２００" not at all.
TEST(CountCalculatorWindow, ACommitTakesWhatItsKeysWould) {
  Frm_HCShinsuKeisan w{QString()};
  w.show();
  ui::commitText(QStringLiteral("60a00. /2-00"), w.imText1);
  EXPECT_EQ(w.imText1->text(), QStringLiteral("6000/200"));
  w.imText1->clear();
  ui::commitText(QStringLiteral("６０００／２００"), w.imText1);
  EXPECT_EQ(w.imText1->text(), QString());
  tests::expectCommitsAsTyped(*w.imText1, QStringList(tests::committedTexts()) << QStringLiteral("１/2"), "imText1");
}

// So does what is pasted or dropped: "60a00. /2-00" pasted gives "6000/200".
TEST(CountCalculatorWindow, APasteTakesWhatItsKeysWould) {
  Frm_HCShinsuKeisan w{QString()};
  w.show();
  tests::expectPastesAsTyped(*w.imText1, QStringList(tests::committedTexts()) << QStringLiteral("１/2") << QStringLiteral("60a00. /2-00"),
                             "imText1");
}

TEST(CountCalculatorWindow, ADecimalDivisionInTheCellGivesItsCount) {
  Frm_HCShinsuKeisan w(QStringLiteral("600/2.5"));  // the cell's text, as a paste left it
  w.show();
  ScriptedMessages boxes;  // no refusal
  QTest::keyClick(w.imText1, Qt::Key_Return);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(w.result(), QDialog::Accepted);
  EXPECT_EQ(w.count(), QStringLiteral("241"));
}

TEST(CountCalculatorWindow, ARefusalIsShownAndTheWindowStays) {
  Frm_HCShinsuKeisan w(QStringLiteral("100/0"));
  w.show();
  ScriptedMessages boxes;
  boxes.expect({QStringLiteral("入力ｴﾗｰ"), QStringLiteral("式に「0」または空入力があるため、計算が行えません。"), Icon::Critical,
                Buttons::Ok});
  QTest::keyClick(w.imText1, Qt::Key_Return);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_TRUE(w.isVisible());
  EXPECT_NE(w.result(), QDialog::Accepted);
}

TEST(CountCalculatorWindow, DisplayWritesColumn33OfTheRowAfterTheUndoStep) {
  Grid grid;
  grid.setColumnCount(38);
  grid.setRowCount(5);
  grid.setText(3, kCountColumn, QStringLiteral("6000/200"));
  int steps = 0;
  {
    ScriptedDialogs dialogs;
    dialogs.expectRun(QStringLiteral("Frm_HCShinsuKeisan"), std::optional<QString>(QStringLiteral("31")));
    EXPECT_TRUE(Display(grid, 3, [&] {
      EXPECT_EQ(grid.text(3, kCountColumn), QStringLiteral("6000/200"));  // the step keeps the cell before
      ++steps;
    }));
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  }
  EXPECT_EQ(grid.text(3, kCountColumn), QStringLiteral("31"));
  EXPECT_EQ(steps, 1);
  // Escape: nothing written, no step.
  ScriptedDialogs dialogs;
  dialogs.expectRun(QStringLiteral("Frm_HCShinsuKeisan"), std::optional<QString>());
  EXPECT_FALSE(Display(grid, 3, [&] { ++steps; }));
  EXPECT_EQ(grid.text(3, kCountColumn), QStringLiteral("31"));
  EXPECT_EQ(steps, 1);
}

}  // namespace
}  // namespace ui::count_calculator
