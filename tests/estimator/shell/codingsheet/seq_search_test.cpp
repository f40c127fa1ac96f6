// The SEQ search dialog and the finder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>

#include "estimator/shell/codingsheet/seq_search.h"
#include "ui/grid/grid.h"
#include "ui/testing/scripted_dialogs.h"
#include "ui/testing/typing.h"
#include "tests/support/screenshot.h"
#include "tests/support/typed_and_pasted.h"

namespace {

namespace cs = estimator::shell::codingsheet;

// Keys sent to the field, and the text expected to stand in it afterwards.
struct Typing {
  const char* typed;
  const char* shown;
};
class SeqDialog : public ::testing::TestWithParam<Typing> {};
// Refused characters do not use up the four places: "1a2-3." still gives "123", while the fifth
// digit of "12345" is dropped. The full-width digit in the last case is refused too, so only ASCII
// digits count.
TEST_P(SeqDialog, TakesAtMostFourDigitsAndNothingElse) {
  cs::Inp_SeqNo dialog;
  dialog.show();
  dialog.Text1->setFocus();
  ui::typeText(QString::fromUtf8(GetParam().typed), dialog.Text1);
  EXPECT_EQ(dialog.Text1->text(), QString::fromUtf8(GetParam().shown));
}
INSTANTIATE_TEST_SUITE_P(Keys, SeqDialog,
                         ::testing::Values(Typing{"12", "12"}, Typing{"12345", "1234"}, Typing{"1a2-3.", "123"},
                                           Typing{" 7", "7"}, Typing{"ｱ１2", "2"}));

// Pasted or dropped, every way, the same text goes in as its keys typed: digits, four at most.
TEST(SeqDialog, APasteTakesWhatItsKeysWould) {
  for (const Typing& t : {Typing{"12", "12"}, Typing{"12345", "1234"}, Typing{"1a2-3.", "123"}, Typing{"ｱ１2", "2"},
                          Typing{"abc", ""}})
    for (const tests::Pasted way : tests::kPastedWays) {
      // Text and way are both named in a failure, since the two loops share one set of
      // expectations.
      SCOPED_TRACE(std::string(t.typed) + " by " + tests::pastedName(way));
      // A new dialog for each way, so no digits from the previous paste use up the limit of four.
      cs::Inp_SeqNo dialog;
      dialog.show();
      QApplication::setActiveWindow(&dialog);
      const auto pasted = tests::pastedInto(*dialog.Text1, QString(), QString::fromUtf8(t.typed), way);
      if (!pasted) continue;  // no selection to paste on this display
      EXPECT_EQ(pasted->shown.toStdString(), t.shown);
    }
}

TEST(SeqDialog, EnterAnswersTheTrimmedNumberEscapeNothing) {
  // The search text outlives the dialog and is shared by the tests, so it is emptied first; a 42
  // found later must come from this dialog.
  cs::SeqSearchText().clear();
  {
    cs::Inp_SeqNo dialog;
    dialog.show();
    ui::typeText(QStringLiteral("42"), dialog.Text1);
    tests::saveScreenshot(dialog, "Inp_SeqNo");
    ui::pressKey(Qt::Key_Return, Qt::NoModifier, dialog.Text1);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
  EXPECT_EQ(cs::SeqSearchText(), QStringLiteral("42"));
  // Without this the 42 accepted above would still be there and the Escape half would prove
  // nothing.
  cs::SeqSearchText().clear();
  {
    cs::Inp_SeqNo dialog;
    dialog.show();
    ui::typeText(QStringLiteral("42"), dialog.Text1);
    ui::pressKey(Qt::Key_Escape, Qt::NoModifier, dialog.Text1);
  }
  EXPECT_TRUE(cs::SeqSearchText().isEmpty());
}

TEST(SeqDialog, TheErrorListStepsBackWhileItIsUp) {
  std::vector<int> calls;
  // The callback gets 1 and then 0 over the life of one dialog, which here is built and destroyed
  // without being shown.
  cs::setErrListZOrder([&calls](int n) { calls.push_back(n); });
  { cs::Inp_SeqNo dialog; }
  // The callback holds a reference to the local vector, so it is taken out before the vector goes
  // out of scope.
  cs::setErrListZOrder({});
  EXPECT_EQ(calls, (std::vector<int>{1, 0}));
}

TEST(SeqDialog, AskingGoesThroughTheDialogService) {
  ui::ScriptedDialogs dialogs;
  // The scripted answer stands in for a user, so no real dialog waits for input. The answer must
  // arrive both as the return value and in the shared search text.
  dialogs.expectRun(QStringLiteral("Inp_SeqNo"), QStringLiteral("7"));
  EXPECT_EQ(cs::askSeqNumber(nullptr), QStringLiteral("7"));
  EXPECT_EQ(cs::SeqSearchText(), QStringLiteral("7"));
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
}

struct Find {
  const char* text;
  int row;  // 0: not found, the cursor stays
};
class SeqFinder : public ::testing::TestWithParam<Find> {};
TEST_P(SeqFinder, GoesToTheLastLineCarryingTheNumber) {
  ui::Grid grid;
  // The number takes four cells from column 80, so 83 is the smallest width that holds it.
  grid.setColumnCount(83);
  grid.setRowCount(40);
  // Writes one character to a cell, right-aligned with spaces, as in "  12".
  const auto seq = [&grid](int row, const char* four) {
    for (int i = 0; i < 4; ++i) grid.setText(row, 80 + i, QString(QChar::fromLatin1(four[i])));
  };
  seq(1, "   1");
  seq(2, "  12");
  seq(3, "   3");
  // Repeats the number of row 2, so that 12 tells the last match (row 9) from the first.
  seq(9, "  12");
  // Starts on a row and column that no successful search ends on, so a cursor that stayed can be
  // told from one that moved.
  grid.setActiveCell({5, 7});
  const bool found = cs::Seq_Find(grid, QString::fromUtf8(GetParam().text), 80);
  EXPECT_EQ(found, GetParam().row != 0);
  EXPECT_EQ(grid.activeCell().row, GetParam().row ? GetParam().row : 5);
  if (GetParam().row) {
    EXPECT_EQ(grid.activeCell().col, 3);
  }
}
// "0001" finds the line holding "   1", so the comparison is by value and not by characters. Empty
// text and "1a" are no numbers and leave the cursor on row 5.
INSTANTIATE_TEST_SUITE_P(Texts, SeqFinder,
                         ::testing::Values(Find{"12", 9}, Find{"3", 3}, Find{"0001", 1}, Find{"99", 0}, Find{"", 0},
                                           Find{"1a", 0}));

}  // namespace
