// The coding-sheet screen base: its life (opened and closed many times, which must leave
// nothing behind and touch nothing freed), the close-save cycle, the edit menu and the line
// commands over two-row records, and the keys every sheet shares.
#include <QApplication>
#include <QMenu>
#include <QPointer>
#include <QTableView>
#include <gtest/gtest.h>

#include <stdexcept>

#include "estimator/shell/codingsheet/sheet_screen.h"
#include "tests/estimator/shell/codingsheet/sheet_fixture.h"
#include "ui/testing/scripted_dialogs.h"
#include "ui/testing/scripted_messages.h"
#include "ui/testing/typing.h"

namespace estimator::shell::codingsheet::test {
namespace {

using ui::Block;
using ui::Cell;

// Records in memory; a write can be made to fail.
class ListScreen : public SheetScreen {
 public:
  explicit ListScreen(std::vector<std::u32string> records, SheetLayout layout = twoRowLayout())
      : SheetScreen(QStringLiteral("Frm_T1"), std::move(layout)), stored(std::move(records)) {}

  // What a read returns and what a successful write replaces, so a test can see exactly what was
  // saved.
  std::vector<std::u32string> stored;
  bool failRead = false;
  bool failWrite = false;
  int writes = 0;
  int releases = 0;
  int enterRules = 0;
  

 protected:
  std::vector<std::u32string> readImages() override {
    if (failRead) throw std::runtime_error("no such table");
    return stored;
  }
  // The attempt is counted before the failure is thrown, and the stored records change only after
  // it, so a failed write leaves them as they were.
  void writeImages(const std::vector<std::u32string>& images) override {
    ++writes;
    if (failWrite) throw std::runtime_error("disk full");
    stored = images;
  }
  void releaseLock() override { ++releases; }
  // Swallows Down only without modifiers. Shift+Down passes on, which the block selection test
  // relies on.
  ui::KeyResult keyRule(const ui::KeyDown& k) override {
    return k.key == Qt::Key_Down && k.modifiers == Qt::NoModifier ? ui::KeyResult::Swallow : ui::KeyResult::Pass;  // Down stays
  }
  // Returning true means the key is dealt with; false hands it to the shared rules. Calls are
  // counted before that choice, so the counter includes the ones handed on.
  bool enterRule(Cell at, bool shift) override {
    ++enterRules;
    if (at.col != 1 || shift) return false;
    SS->moveTo({at.row, 5});  // this sheet's own rule: Enter in cell 1 goes to the mark
    return true;
  }
};

// Three records of two rows each. The sequence number is right-aligned in cells 10 to 13 of the
// first row, giving 1, 2 and 12.
const std::vector<std::u32string> kRecords{U"T1BMC01 3   1", U"T2 1", U"T1G G1  2   2", U"T2 2 SD", U"T1B B1  4  12",
                                           U"T2 3"};

// Qt keeps deferred deletions back from a plain processEvents call made outside a running event
// loop, so they are sent explicitly. Checks that a closed screen is gone need this first.
void settle() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
}

class Screen : public ::testing::Test {
 protected:
  void SetUp() override {
    screen = new ListScreen(kRecords);
    open(screen);
  }
  void TearDown() override {
    // The QPointer is null if the test closed the screen and its deletion has run; deleting null
    // does nothing, so both endings work.
    delete screen.data();
    settle();
  }
  // The window is activated before the grid takes the focus, and the pending events are run so
  // that typed keys reach a settled screen.
  static void open(ListScreen* s) {
    s->display();
    QApplication::setActiveWindow(s);
    s->SS->setFocus();
    QApplication::processEvents();
  }
  QString image(int row) const { return screen->sheet()->layout().rowImage(*screen->SS, row); }
  void type(const QString& text) { ui::typeText(text, screen->SS->view()); }
  void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { ui::pressKey(k, m, screen->SS->view()); }

  QPointer<ListScreen> screen;
};

TEST(SheetScreenLife, OpenedAndClosedManyTimesItSavesEachTimeAndLeavesNothingBehind) {
  std::vector<std::u32string> records = kRecords;
  for (int i = 0; i < 40; ++i) {
    // Each round starts from the records the previous round saved, so damage done by one save
    // would carry into the next.
    QPointer<ListScreen> s = new ListScreen(records);
    s->display();
    QApplication::setActiveWindow(s);
    s->SS->setActiveCell({1, 5});
    ui::typeText(QString::number(i % 10), s->SS->view());
    ASSERT_TRUE(s->requestClose(ui::Screen::CloseReason::User)) << i;
    // Read before settle(), because the closed screen is deleted only when the deferred events
    // run.
    EXPECT_EQ(s->releases, 1);
    records = s->stored;
    settle();
    EXPECT_TRUE(s.isNull()) << i;  // deleted with its grid and sheet
    // Cell 5 of row 1 is index 4 of the first record; round 13, for example, must leave a '3'
    // there.
    EXPECT_EQ(records[0][4], char32_t(U'0' + i % 10)) << i;
  }
  // Deleted without closing (the program ending): the sheet goes before its grid.
  for (int i = 0; i < 10; ++i) {
    auto* s = new ListScreen(records);
    s->display();
    // Leaves a block selected, so that the screen is destroyed in the middle of a selection.
    ui::pressKey(Qt::Key_Right, Qt::ShiftModifier, s->SS->view());
    delete s;
  }
}

TEST_F(Screen, LoadsTheRecordsAsRowsAndSavesThemOnClosing) {
  EXPECT_EQ(image(5), QStringLiteral("T1B B1  4  12"));
  // Six rows of records plus the layout's four blank rows after a load.
  EXPECT_EQ(screen->SS->rowCount(), 6 + 4);
  screen->SS->setActiveCell({3, 5});
  type(QStringLiteral("X"));
  ASSERT_TRUE(screen->requestClose());
  // Only a lower limit: the test does not fix how many of the blank rows are saved as well.
  ASSERT_GE(screen->stored.size(), 6u);
  EXPECT_EQ(screen->stored[2], U"T1G X1  2   2");
  EXPECT_EQ(screen->releases, 1);
}

TEST_F(Screen, AFailedSaveShowsTheScreenAgainWithTheInputAndKeepsTheLock) {
  // The write fails after the input has been taken from the grid, so the typed Q exists only on
  // the screen. The closing must be called off, or that input would be lost.
  screen->failWrite = true;
  screen->SS->setActiveCell({1, 5});
  type(QStringLiteral("Q"));
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("エラーメッセージ"), QStringLiteral("disk full"), ui::Icon::Critical});
    EXPECT_FALSE(screen->requestClose());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  // Runs any deletion that was queued; the screen must still exist afterwards, which shows that
  // the failed closing queued none.
  settle();
  ASSERT_FALSE(screen.isNull());
  EXPECT_FALSE(screen->isHidden());
  EXPECT_EQ(screen->releases, 0);
  EXPECT_EQ(screen->SS->text(1, 5), QStringLiteral("Q"));
  EXPECT_EQ(screen->stored, kRecords);
  // The same screen can be closed once writing works again. The lock is then released exactly
  // once, not once for each attempt.
  screen->failWrite = false;
  ASSERT_TRUE(screen->requestClose());
  EXPECT_EQ(screen->releases, 1);
  EXPECT_EQ(screen->stored[0].substr(4, 1), U"Q");
}

TEST_F(Screen, ClosingForAnotherScreenSavesAndKeepsTheLock) {
  // The counters can still be read after closing because the deletion is deferred to settle() in
  // TearDown.
  ASSERT_TRUE(screen->closeKeepingLock());
  EXPECT_EQ(screen->writes, 1);
  EXPECT_EQ(screen->releases, 0);
}

TEST(SheetScreenLoad, AScreenWhoseLoadFailedNeverSaves) {
  // A plain pointer is enough here: requestClose() hands the screen over to deferred deletion, and
  // settle() at the end carries it out.
  auto* s = new ListScreen(kRecords);
  s->failRead = true;
  ui::ScriptedMessages boxes;
  boxes.expect({QStringLiteral("エラーメッセージ"), QStringLiteral("no such table"), ui::Icon::Critical});
  EXPECT_FALSE(s->load());
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  ASSERT_TRUE(s->requestClose());
  // Saving here would replace the stored records with a sheet that was never filled. The lock is
  // still given back, since the screen does close.
  EXPECT_EQ(s->writes, 0);
  EXPECT_EQ(s->releases, 1);
  settle();
}

TEST_F(Screen, OverwriteSavesAndStaysOpen) {
  screen->SS->setActiveCell({2, 3});
  type(QStringLiteral("R"));
  screen->overwrite();
  // The saved image is filled with spaces to the full 13 cells, although the record was read as
  // the four characters "T2 1".
  EXPECT_EQ(screen->stored[1], U"T2R1         ");
  EXPECT_TRUE(screen->isEnabled());
  EXPECT_FALSE(screen->isHidden());
  EXPECT_EQ(screen->releases, 0);
}

TEST_F(Screen, TheEditMenuHasTheCommandsInOrderAndLineCommandsNeedLines) {
  QStringList captions;
  // The separator before the undo entry is an action too and shows up as the empty caption.
  for (QAction* a : screen->Mnu_Edit->actions()) captions << a->text();
  EXPECT_EQ(captions, (QStringList{"切り取り(&T)", "ｺﾋﾟｰ(&C)", "貼り付け(&P)", "行挿入(空白)(&H)", "行挿入(ｺﾋﾟｰ)(&I)",
                                    "ｸﾘｱ(&K)", "行削除(&D)", "", "元に戻す", "やり直し"}));
  EXPECT_EQ(screen->mnuDelete->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_D));
  // Columns 3 to 5 of two rows are a block of cells, not lines, so the line commands must be off.
  screen->SS->select(Block{1, 3, 2, 5});
  // The entries are enabled or disabled when the menu is about to open, so the signal is sent by
  // hand after each change of selection.
  emit screen->Mnu_Edit->aboutToShow();
  EXPECT_FALSE(screen->mnuInsertBlank->isEnabled());
  EXPECT_FALSE(screen->mnuDelete->isEnabled());
  screen->SS->select(Block::rows(3, 3));
  emit screen->Mnu_Edit->aboutToShow();
  EXPECT_TRUE(screen->mnuInsertCopy->isEnabled());
  EXPECT_TRUE(screen->mnuDelete->isEnabled());
}

TEST_F(Screen, CopiedLinesAreWholeRecordsAndGoOnlyToASheetOfTheSameCode) {
  screen->SS->setActiveCell({3, 3});
  screen->SS->select(Block::rows(3, 3));  // one row of the second record: the record is copied
  screen->copy();
  // The copy state is shared by all sheets and not held by the screen. It tells a later paste
  // whether whole lines were copied, how many records, and from which sheet code.
  EXPECT_TRUE(sheetCopyState().wholeLines);
  EXPECT_EQ(sheetCopyState().records, 1);
  EXPECT_EQ(sheetCopyState().sheetCode, QStringLiteral("T1"));
  const QString first = image(3), second = image(4);
  // Row 2 is the second row of the first record, so the copy goes in before row 1, and the old
  // first record moves down to row 3.
  screen->SS->setActiveCell({2, 3});
  screen->insertCopiedLines();  // before the active row's record
  EXPECT_EQ(image(1), first);
  EXPECT_EQ(image(2), second);
  EXPECT_EQ(image(3).left(9), QStringLiteral("T1BMC01 3"));

  // Pretends that the lines came from a sheet with another code. Inserting must then add no rows,
  // and pasting must leave the target as it is.
  sheetCopyState() = {true, 1, QStringLiteral("L3")};
  const int rows = screen->SS->rowCount();
  screen->insertCopiedLines();
  EXPECT_EQ(screen->SS->rowCount(), rows);
  // The third record began at row 5 and now begins at row 7, after the two inserted rows.
  screen->SS->setActiveCell({7, 3});
  screen->SS->select(Block::rows(7, 8));
  screen->paste();
  EXPECT_EQ(image(7).left(9), QStringLiteral("T1B B1  4"));
}

TEST_F(Screen, DeletingAsksWithTheRowsAsSelectedAndRemovesWholeRecords) {
  ui::ScriptedMessages boxes;
  screen->SS->select(Block::rows(3, 3));
  // The question names row 3 as the user selected it, although the whole record, rows 3 and 4,
  // would go. After No, nothing may have changed.
  boxes.expect({QString(), QStringLiteral("3行目を削除します。よろしいですか？"), ui::Icon::Question, ui::Buttons::YesNo},
               ui::Answer::No);
  screen->deleteLines();
  EXPECT_EQ(image(3).left(9), QStringLiteral("T1G G1  2"));
  boxes.expect({QString(), QStringLiteral("3行目を削除します。よろしいですか？")}, ui::Answer::Yes);
  screen->deleteLines();
  EXPECT_EQ(image(3).left(9), QStringLiteral("T1B B1  4"));
  EXPECT_EQ(image(4).left(4), QStringLiteral("T2 3"));

  // Down to the sheet's minimum: the rows come back prepared, the locked cells of line 2 too.
  screen->SS->select(Block{-1, -1, -1, -1});
  // The block of -1 stands for the whole sheet. Ten rows less the record just deleted leave eight,
  // hence the range 1 to 8 in the question.
  boxes.expect({QString(), QStringLiteral("1行目から8行目までを削除します。よろしいですか？")}, ui::Answer::Yes);
  screen->deleteLines();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  // The layout's minimum of four rows holds even when everything is deleted.
  ASSERT_EQ(screen->SS->rowCount(), 4);
  EXPECT_EQ(image(1), QStringLiteral("T1           "));
  EXPECT_EQ(image(4), QStringLiteral("T2           "));
  EXPECT_TRUE(screen->SS->isLocked(4, 5));
}

TEST_F(Screen, CutOfLinesRemovesThemWithoutAQuestionAndOfCellsClearsThem) {
  ui::ScriptedMessages boxes;  // no box may come up
  // The block stops at column 12 of the 13 cells, so it counts as cells and is cleared in place.
  // The code letters in columns 1 and 2 survive although they are inside the block.
  screen->SS->select(Block{1, 1, 1, 12});
  screen->cut();
  EXPECT_EQ(image(1), QStringLiteral("T1") + QString(10, QLatin1Char(' ')) + QStringLiteral("1"));  // the code letters and SEQ stay
  screen->SS->setActiveCell({1, 3});
  // Whole rows make the same command remove the lines, so the second record moves up to row 1.
  screen->SS->select(Block::rows(1, 2));
  screen->cut();
  EXPECT_EQ(image(1).left(9), QStringLiteral("T1G G1  2"));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(Screen, InsertingBlankLinesPreparesWholeRecords) {
  // Row 4 is the second row of its record. The blank record must go in before row 3, or it would
  // split the record in two; the old rows 3 and 4 become 5 and 6.
  screen->SS->select(Block::rows(4, 4));
  screen->insertBlankLines();
  EXPECT_EQ(image(3), QStringLiteral("T1           "));
  EXPECT_EQ(image(4), QStringLiteral("T2           "));
  EXPECT_TRUE(screen->SS->isLocked(4, 5));
  EXPECT_EQ(image(5).left(9), QStringLiteral("T1G G1  2"));
}

TEST_F(Screen, TheSheetsOwnRulesComeFirst) {
  screen->SS->setActiveCell({3, 1});
  key(Qt::Key_Return);
  EXPECT_EQ(screen->SS->activeCell(), (Cell{3, 5}));
  key(Qt::Key_Return);  // the rule leaves this one to the shared rules: the mark to the count
  EXPECT_EQ(screen->SS->activeCell(), (Cell{3, 8}));
  // The screen's own rule was asked both times, and the shared rule acted only after it had
  // returned false.
  EXPECT_EQ(screen->enterRules, 2);
  // The screen's key rule swallows a plain Down, so the cursor must not move.
  key(Qt::Key_Down);
  EXPECT_EQ(screen->SS->activeCell(), (Cell{3, 8}));
}

TEST_F(Screen, ShiftArrowsGrowAndShrinkABlockFromTheActiveCell) {
  // This cell stays the fixed corner. Two steps right and one down give rows 2 to 3, columns 4 to
  // 6.
  screen->SS->setActiveCell({2, 4});
  key(Qt::Key_Right, Qt::ShiftModifier);
  key(Qt::Key_Right, Qt::ShiftModifier);
  key(Qt::Key_Down, Qt::ShiftModifier);
  ASSERT_EQ(screen->SS->selections().size(), 1u);
  EXPECT_EQ(screen->SS->selections().back(), (Block{2, 4, 3, 6}));
  key(Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(screen->SS->selections().back(), (Block{2, 4, 3, 5}));
  // The first Up brings the block back to row 2 alone; the second moves its free edge to row 1, so
  // row 2 becomes the bottom.
  key(Qt::Key_Up, Qt::ShiftModifier);
  key(Qt::Key_Up, Qt::ShiftModifier);  // past the anchor: the block turns round it
  EXPECT_EQ(screen->SS->selections().back(), (Block{1, 4, 2, 5}));
}

TEST_F(Screen, F7GoesToTheLineOfASequenceNumber) {
  ui::ScriptedDialogs dialogs;
  // Number 12 is on the first row of the third record, row 5.
  dialogs.expectRun(QStringLiteral("Inp_SeqNo"), QStringLiteral("12"));
  key(Qt::Key_F7);
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  EXPECT_EQ(screen->SS->activeCell(), (Cell{5, 3}));
}

TEST(SheetScreenMarking, F5SwapsTheMarkingColourUpToTheSequenceNumber) {
  SheetLayout layout = twoRowLayout();
  // Set before the screen is built, since the layout is handed over to its constructor.
  layout.marking = true;
  QPointer<ListScreen> s = new ListScreen(kRecords, layout);
  s->display();
  QApplication::setActiveWindow(s);
  s->SS->setActiveCell({1, 3});
  s->SS->select(Block::rows(1, 1));
  // Only row 1 is selected, but both rows of the record are marked. The colour ends at column 9,
  // just before the sequence number in cells 10 to 13.
  ui::pressKey(Qt::Key_F5, Qt::NoModifier, s->SS->view());
  EXPECT_EQ(s->SS->backColour(1, 9), QColor(200, 255, 255));
  EXPECT_EQ(s->SS->backColour(2, 9), QColor(Qt::black));  // a locked cell keeps its colour
  EXPECT_EQ(s->SS->backColour(2, 3), QColor(200, 255, 255));
  EXPECT_EQ(s->SS->backColour(1, 10), QColor(Qt::white));
  // The same key takes the marking off again, back to white.
  ui::pressKey(Qt::Key_F5, Qt::NoModifier, s->SS->view());
  EXPECT_EQ(s->SS->backColour(1, 9), QColor(Qt::white));
  delete s.data();
}

}  // namespace
}  // namespace estimator::shell::codingsheet::test
