// Undo and redo of a grid: the step counter, its messages, and what a step brings back.
#include <QAction>

#include "estimator/shell/codingsheet/row_colours.h"
#include "estimator/shell/codingsheet/undo_history.h"
#include "tests/estimator/shell/codingsheet/sheet_fixture.h"
#include "ui/testing/scripted_messages.h"
#include "ui/testing/typing.h"

namespace estimator::shell::codingsheet::test {
namespace {

const QString kCannotUndo = QStringLiteral("元に戻りません。");
const QString kCannotRedo = QStringLiteral("やり直しできません。");

// The form shared by both end-of-history messages: no title, an information icon and a single OK
// button.
ui::ExpectedMessage information(const QString& text) {
  return {QString(), text, ui::Icon::Information, ui::Buttons::Ok};
}

struct CodeCase {
  int number;
  const char* code;
};

class UndoCodes : public ::testing::TestWithParam<CodeCase> {};

// Numbers with no screen, such as 0, 13, 20 and 34, give an empty code. UndoWithoutCode relies on
// that for 13.
TEST_P(UndoCodes, NameTheStepsOfEachScreen) {
  EXPECT_EQ(Undo_Code(GetParam().number), QString::fromLatin1(GetParam().code));
}

INSTANTIATE_TEST_SUITE_P(Cases, UndoCodes,
                         ::testing::Values(CodeCase{1, "B1L"}, CodeCase{2, "C1L"}, CodeCase{12, "Z1L"},
                                           CodeCase{21, "B9H"}, CodeCase{22, "C9H"}, CodeCase{27, "W9H"},
                                           CodeCase{33, "Z92H"}, CodeCase{0, ""}, CodeCase{13, ""},
                                           CodeCase{20, ""}, CodeCase{34, ""}));

// A bare grid whose cell (1, 1) names the step it shows.
class UndoCounter : public ::testing::Test {
 protected:
  void SetUp() override {
    grid.setColumnCount(3);
    grid.setRowCount(4);
  }
  // Writes the mark before saving, so the step contains its own name and shown() tells which step
  // an undo or redo brought back.
  void saveAs(const QString& mark, bool clearRedo = true) {
    grid.setText(1, 1, mark);
    history.save(grid, clearRedo);
  }
  QString shown() const { return grid.text(1, 1); }

  ui::Grid grid;
  // Number 22 has a code (C9H), without which no step would be saved.
  UndoHistory history{22};
  // Tests that expect no message also verify this, so an unexpected box is noticed.
  ui::ScriptedMessages boxes;
};

TEST_F(UndoCounter, TwelveSavesKeepTheLatestElevenAndUndoWalksBackTenTimes) {
  // Eleven steps are kept. The twelfth save drops the oldest and moves the others down by one, so
  // step 1 now holds mark 2 and step 11 holds mark 12.
  for (int i = 1; i <= 12; ++i) saveAs(QString::number(i));
  EXPECT_EQ(history.counter(), 11);
  for (int s = 1; s <= 11; ++s) EXPECT_TRUE(history.hasStep(s)) << s;
  for (int i = 0; i < 10; ++i) {
    ASSERT_TRUE(history.undoEnabled()) << i;
    history.undoRedo(grid, 0);
  }
  EXPECT_EQ(history.counter(), 1);
  EXPECT_EQ(shown(), QStringLiteral("2"));  // step 1 was dropped when the twelfth came
  EXPECT_FALSE(history.undoEnabled());
  EXPECT_TRUE(history.redoEnabled());
  EXPECT_TRUE(boxes.verify()) << boxes.report();

  // At step 1 there is nothing earlier: the user is told, and neither the counter nor the grid
  // moves.
  boxes.expect(information(kCannotUndo));
  history.undoRedo(grid, 0);
  EXPECT_EQ(history.counter(), 1);
  EXPECT_EQ(shown(), QStringLiteral("2"));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(UndoCounter, RedoWalksForwardAndReportsTheEnd) {
  for (int i = 1; i <= 3; ++i) saveAs(QString::number(i));
  // Two undos take the counter from 3 to 1, which leaves exactly two redos before the end is
  // reported.
  history.undoRedo(grid, 0);
  history.undoRedo(grid, 0);
  EXPECT_EQ(shown(), QStringLiteral("1"));
  history.undoRedo(grid, 1);
  EXPECT_EQ(shown(), QStringLiteral("2"));
  history.undoRedo(grid, 1);
  EXPECT_EQ(shown(), QStringLiteral("3"));
  EXPECT_FALSE(history.redoEnabled());

  boxes.expect(information(kCannotRedo));
  history.undoRedo(grid, 1);
  EXPECT_EQ(history.counter(), 3);
  EXPECT_EQ(shown(), QStringLiteral("3"));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(UndoCounter, AnEditAfterAnUndoDropsTheRedoSteps) {
  for (int i = 1; i <= 4; ++i) saveAs(QString::number(i));
  history.undoRedo(grid, 0);
  history.undoRedo(grid, 0);
  EXPECT_TRUE(history.redoEnabled());
  // The counter stands at 2 after two undos, so this becomes step 3 in place of the old one, and
  // step 4 is removed. The next undo therefore shows mark 2.
  saveAs(QStringLiteral("new"));
  EXPECT_EQ(history.counter(), 3);
  EXPECT_FALSE(history.redoEnabled());
  EXPECT_FALSE(history.hasStep(4));
  history.undoRedo(grid, 0);
  EXPECT_EQ(shown(), QStringLiteral("2"));
}

TEST_F(UndoCounter, SavingWithoutClearingRedoKeepsLaterSteps) {
  for (int i = 1; i <= 3; ++i) saveAs(QString::number(i));
  history.undoRedo(grid, 0);
  history.undoRedo(grid, 0);
  // The counter goes from 1 to 2 and step 2 is overwritten, but step 3 stays because the redo
  // steps are not to be cleared.
  saveAs(QStringLiteral("again"), false);
  EXPECT_EQ(history.counter(), 2);
  EXPECT_TRUE(history.hasStep(3));
}

TEST_F(UndoCounter, UndoWithNoStepsReportsAndCountsOne) {
  boxes.expect(information(kCannotUndo));
  history.undoRedo(grid, 0);
  // The counter goes from 0 to 1 even though no step exists. Undo stays disabled, since it needs a
  // counter above 1.
  EXPECT_EQ(history.counter(), 1);
  EXPECT_FALSE(history.undoEnabled());
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(UndoCounter, ClearFromAStepKeepsTheCounterAndFromZeroEmptiesAll) {
  for (int i = 1; i <= 5; ++i) saveAs(QString::number(i));
  history.undoRedo(grid, 0);
  history.undoRedo(grid, 0);
  // Removes step 4 and those after it. The counter is at 3 after two undos, so the current step is
  // kept and only the redo steps go.
  history.clear(4);
  EXPECT_EQ(history.counter(), 3);
  EXPECT_TRUE(history.hasStep(3));
  EXPECT_FALSE(history.hasStep(4));
  EXPECT_FALSE(history.redoEnabled());
  // From 0 the counter is reset together with the steps.
  history.clear(0);
  EXPECT_EQ(history.counter(), 0);
  EXPECT_FALSE(history.hasStep(1));
}

TEST_F(UndoCounter, MenusFollowTheCounter) {
  QAction undo(QStringLiteral("元に戻す"));
  QAction redo(QStringLiteral("やり直し"));
  saveAs(QStringLiteral("1"));
  // The entries take the state of the history at the moment of the call, so setMenus is called
  // again after each save or undo below.
  history.setMenus(&undo, &redo);
  EXPECT_FALSE(undo.isEnabled());
  EXPECT_FALSE(redo.isEnabled());
  saveAs(QStringLiteral("2"));
  history.setMenus(&undo, &redo);
  EXPECT_TRUE(undo.isEnabled());
  history.undoRedo(grid, 0);
  history.setMenus(&undo, &redo);
  EXPECT_FALSE(undo.isEnabled());
  EXPECT_TRUE(redo.isEnabled());
  history.setMenus(nullptr, nullptr);  // a screen without the entries: nothing happens
}

TEST_F(UndoCounter, ColoursComeBackWithTheirStepAlsoAfterTheOldestWasDropped) {
  grid.setBackColour(ui::Block::rows(2, 2), QColor(255, 0, 0));
  saveAs(QStringLiteral("1"));  // step 1: row 2 red
  // Row 2 is whitened before the second save, so red belongs to the first step alone and must not
  // come back once that step is dropped.
  grid.setBackColour(ui::Block::rows(2, 2), QColor(Qt::white));
  grid.setBackColour(ui::Block::rows(3, 3), QColor(0, 0, 255));
  saveAs(QStringLiteral("2"));  // step 2: row 3 blue
  grid.setBackColour(ui::Block::rows(3, 3), QColor(Qt::white));
  for (int i = 3; i <= 12; ++i) saveAs(QString::number(i));  // the red step is dropped
  // Ten undos lead from step 11 to step 1, which by now holds the blue row first saved as step 2.
  // The colours must have moved down together with the cell texts.
  for (int i = 0; i < 10; ++i) history.undoRedo(grid, 0);
  EXPECT_EQ(shown(), QStringLiteral("2"));
  EXPECT_EQ(grid.backColour(3, 1), QColor(0, 0, 255));
  EXPECT_EQ(grid.backColour(2, 1), QColor(Qt::white));
  // One step forward is mark 3, saved after row 3 had been made white again.
  history.undoRedo(grid, 1);
  EXPECT_EQ(grid.backColour(3, 2), QColor(Qt::white));
}

TEST(UndoWithoutCode, SavesNothingAndCountsNothing) {
  ui::ScriptedMessages boxes;
  ui::Grid grid;
  grid.setColumnCount(2);
  grid.setRowCount(2);
  // Number 13 has an empty code, so saving is skipped.
  UndoHistory history(13);
  history.save(grid, true);
  EXPECT_EQ(history.counter(), 0);
  EXPECT_FALSE(history.hasStep(1));
  history.clear(0);
  boxes.expect(information(kCannotUndo));
  history.undoRedo(grid, 0);
  // Unlike a history with a code, this one stays at 0 after the failed undo.
  EXPECT_EQ(history.counter(), 0);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// --- On a sheet: the layout's locked and coloured cells come back -----------------------------

using UndoOnSheet = SheetFixture;

TEST_F(UndoOnSheet, RestoringPutsBackLockedBlackCellsAndRowColours) {
  const QColor green(0, 255, 0);
  sheet->setHighlightColour(green);
  grid->select(ui::Block::rows(1, 1));
  ui::pressKey(Qt::Key_F2, Qt::NoModifier, view());  // colours the whole record, rows 1 and 2
  EXPECT_EQ(grid->backColour(2, 6), green);
  EXPECT_EQ(grid->backColour(2, 5), QColor(Qt::black));
  grid->setActiveCell({3, 3});
  ui::typeText(QStringLiteral("S"), view());
  ASSERT_EQ(grid->text(3, 3), QStringLiteral("S"));
  // Three steps: the sheet as first shown, the coloured record, and the typed letter.
  EXPECT_EQ(sheet->undoHistory().counter(), 3);

  sheet->undo();
  EXPECT_EQ(grid->text(3, 3), QStringLiteral("G"));
  // The cursor is expected one cell to the right of the letter that was typed, not back on the
  // restored cell.
  EXPECT_EQ(grid->activeCell(), (ui::Cell{3, 4}));
  EXPECT_EQ(grid->backColour(1, 1), green);
  EXPECT_EQ(grid->backColour(2, 6), green);
  // The second row of each record, blank ones included, has its cells 5, 8 and 9 locked and black.
  // Restoring a step must put both properties back.
  for (int r : {2, 4, 6, 8})
    for (int c : {5, 8, 9}) {
      EXPECT_TRUE(grid->isLocked(r, c)) << r << "," << c;
      EXPECT_EQ(grid->backColour(r, c), QColor(Qt::black)) << r << "," << c;
    }

  // Back to the first step, before the record was coloured. The white rows must not take the locks
  // away with the colour.
  sheet->undo();
  EXPECT_EQ(grid->backColour(1, 1), QColor(Qt::white));
  EXPECT_TRUE(grid->isLocked(2, 5));

  // The row colour returns around the locked cells: column 4 is green again while column 8 stays
  // black.
  sheet->redo();
  EXPECT_EQ(grid->backColour(2, 4), green);
  EXPECT_EQ(grid->backColour(2, 8), QColor(Qt::black));
  EXPECT_TRUE(grid->isLocked(2, 8));
}

TEST_F(UndoOnSheet, AddedRowsGoAgainOnUndo) {
  EXPECT_EQ(grid->rowCount(), 8);
  // Adds the layout's four rows. Rows 11 and 12 form a complete record, with its code letters and
  // its locked cells in place.
  sheet->addRows();
  EXPECT_EQ(grid->rowCount(), 12);
  EXPECT_EQ(grid->text(11, 1) + grid->text(11, 2), QStringLiteral("T1"));
  EXPECT_TRUE(grid->isLocked(12, 9));
  // A step restores the number of rows as well as their contents. The old last row must come back
  // with its code letters and locks intact.
  sheet->undo();
  EXPECT_EQ(grid->rowCount(), 8);
  EXPECT_TRUE(grid->isLocked(8, 9));
  EXPECT_EQ(image(8), QStringLiteral("T2") + QString(11, QLatin1Char(' ')));
}

}  // namespace
}  // namespace estimator::shell::codingsheet::test
