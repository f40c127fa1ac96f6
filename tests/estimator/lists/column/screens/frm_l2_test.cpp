// The column list sheet, opened through the main frame's "C1 柱" command: marks typed by the
// field table, the edit commands, the save of every close and "上書" in one transaction, the
// reopened sheet with its colours, lock 15 and the failures of loading and saving.
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QMenu>
#include <QTableView>

#include "estimator/lists/column/column_list.h"
#include "estimator/lists/column/screens/frm_l2.h"
#include "estimator/shell/lookups/loaded_sheets.h"
#include "estimator/shell/lookups/storey_cache.h"
#include "estimator/shell/codingsheet/coding_sheet.h"
#include "estimator/shell/codingsheet/row_colours.h"
#include "estimator/shell/codingsheet/seq_search.h"
#include "estimator/shell/menus/screen_choice.h"
#include "tests/estimator/lists/common/menu_bar.h"
#include "tests/estimator/lists/column/screens/column_fixture.h"
#include "tests/estimator/lists/common/list_screen_bars.h"
#include "tests/estimator/lists/common/sheet_fixture.h"
#include "tests/support/office_users.h"
#include "tests/support/screenshot.h"
#include "ui/grid/heading_strip.h"
#include "ui/testing/scripted_dialogs.h"
#include "ui/testing/typing.h"

namespace {

using namespace tests;
namespace col = estimator::lists::column;
namespace cs = estimator::shell::codingsheet;
using col::screens::Frm_L2;

class ColumnSheet : public ListSheetFixture<ColumnScreens, Frm_L2> {
 protected:
  Frm_L2* open() { return openSheet("Com_L2_Click", "Frm_L2"); }
  // Marks with 記号 M1, M2 ... stored directly.
  void storeMarks(int n) {
    ColumnScreens::storeMarks(n, [](int k) { return Fields{{"記号", "M" + std::to_string(k)}}; });
  }
  static void expectBlankMark(Frm_L2* s, int c1Row) {
    EXPECT_EQ(cells(s, c1Row, 1, 2), QStringLiteral("C1")) << c1Row;
    EXPECT_EQ(cells(s, c1Row + 1, 1, 2), QStringLiteral("C2")) << c1Row;
    EXPECT_TRUE(s->SS->isLocked(c1Row + 1, 13)) << c1Row;
    EXPECT_TRUE(s->SS->isLocked(c1Row + 1, 105)) << c1Row;
    EXPECT_FALSE(s->SS->isLocked(c1Row, 13)) << c1Row;
  }
  std::vector<col::ColumnMark> stored() { return col::readColumnList(project); }
};

TEST_F(ColumnSheet, AMarkTypedIsSavedOnClosingAndLoadsAgainWithItsColour) {
  Frm_L2* s = open();
  ASSERT_TRUE(s);
  EXPECT_EQ(lockHolder("柱リスト"), "admin");
  EXPECT_EQ(buttons, std::vector<std::string>{"L2:1"});
  EXPECT_EQ(s->windowTitle(), QStringLiteral("柱リスト"));
  EXPECT_EQ(s->SS->rowCount(), 100);  // an empty table: 50 blank marks
  expectBlankMark(s, 1);
  expectBlankMark(s, 99);
  EXPECT_EQ(s->SS->text(1, 109), QStringLiteral(" "));
  EXPECT_EQ(s->SS->text(2, 109), QString());
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{1, 3}));

  type(s, QStringLiteral("c1"));
  key(s, Qt::Key_Return);
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{1, 11}));
  type(s, QStringLiteral("1"));
  key(s, Qt::Key_Return);
  EXPECT_EQ(cells(s, 1, 11, 12), QStringLiteral(" 1"));
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{1, 13}));
  s->SS->setActiveCell({1, 18});
  type(s, QStringLiteral("6 0 "));
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{1, 22}));
  s->SS->setActiveCell({1, 18});
  key(s, Qt::Key_Return);
  EXPECT_EQ(cells(s, 1, 18, 21), QStringLiteral("  60"));
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{1, 22}));
  s->SS->setActiveCell({2, 15});
  type(s, QStringLiteral("2"));
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{2, 26}));  // past the black cells
  // F2 colours the whole mark.
  s->SS->select(ui::Block::rows(1, 1));
  key(s, Qt::Key_F2);
  const QColor colour = s->SS->backColour(2, 1);
  EXPECT_NE(colour, QColor(Qt::white));
  EXPECT_EQ(s->SS->backColour(1, 50), colour);
  EXPECT_EQ(s->SS->backColour(2, 13), QColor(Qt::black));  // black cells stay black
  s->hostWindow()->resize(1500, 560);
  s->SS->clearSelection();
  s->SS->setActiveCell({3, 3});
  QApplication::processEvents();
  tests::saveGuidePicture(*s, "Frm_L2");

  ASSERT_TRUE(s->requestClose());
  settle();
  EXPECT_EQ(lockHolder("柱リスト"), "");
  EXPECT_EQ(buttons, (std::vector<std::string>{"L2:1", "L2:0"}));
  const auto marks = stored();
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].value("記号"), "c1      ");  // the mark keeps its case
  EXPECT_EQ(marks[0].value("階１"), " 1");
  EXPECT_EQ(marks[0].value("断面短辺"), "  60");
  EXPECT_EQ(marks[0].value("柱種別"), "2");
  EXPECT_EQ(marks[0].colour, cs::colourNumber(colour));

  Frm_L2* again = open();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->SS->rowCount(), 2 + 98);
  EXPECT_EQ(cells(again, 1, 1, 25), QStringLiteral("C1c1       1       60    "));
  EXPECT_EQ(again->SS->backColour(1, 3), colour);
  EXPECT_EQ(again->SS->backColour(2, 1), colour);
  EXPECT_EQ(again->SS->backColour(3, 3), QColor(Qt::white));
  // Set back to white, the mark is stored uncoloured.
  again->SS->select(ui::Block::rows(1, 2));
  key(again, Qt::Key_F3);
  ASSERT_TRUE(again->requestClose());
  EXPECT_EQ(stored()[0].colour, std::nullopt);
}

// Closing saves what is typed as it stands and asks nothing, also straight after a value typed
// and not ended by Enter, or after a refused key.
TEST_F(ColumnSheet, ClosingSavesWhatIsTypedAsItStandsWithoutAsking) {
  Frm_L2* s = open();
  ASSERT_TRUE(s);
  type(s, QStringLiteral("C1"));
  s->SS->setActiveCell({1, 18});
  {
    ui::ScriptedMessages boxes;  // no box at all
    type(s, QStringLiteral("5a"));  // "a" refused in the size
    ASSERT_TRUE(s->requestClose());
    settle();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(lockHolder("柱リスト"), "");
  const auto marks = stored();
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].value("断面短辺"), "5   ");
}

// Opened by itself, the sheet fills the frame, and "絵入力" shows the cards in their normal
// window; behind the overview the sheet stays as it is.
TEST_F(ColumnSheet, OpenedByItselfTheSheetFillsTheFrame) {
  Frm_L2* s = open();
  ASSERT_TRUE(s);
  ASSERT_TRUE(s->hostWindow());
  EXPECT_TRUE(s->hostWindow()->isMaximized());
  tests::saveScreenshot(*s->hostWindow(), "Frm_L2_maximised");
  {
    // "絵入力" shows the cards in their normal window, the sheet hidden behind them.
    s->Command2->click();
    settle();
    auto* cards = qobject_cast<ui::Screen*>(frame.screens().find(QStringLiteral("Frm_L2_H2")));
    ASSERT_TRUE(cards && cards->hostWindow());
    EXPECT_FALSE(cards->hostWindow()->isMaximized());
    EXPECT_TRUE(s->hostWindow()->isHidden());
    ASSERT_TRUE(cards->requestClose());
    settle();
  }
  estimator::shell::menus::Gamen_FlagSet(project, 14, "0");
  s = open();
  ASSERT_TRUE(s);
  ASSERT_TRUE(s->requestClose());
  settle();
  estimator::shell::menus::Gamen_FlagSet(project, 14, "1");
  openers.open(*estimator::app::openers::findOpener("Com_L2_Click"), ctx);
  auto* hidden = qobject_cast<Frm_L2*>(frame.screens().find(QStringLiteral("Frm_L2")));
  ASSERT_TRUE(hidden && hidden->hostWindow());
  EXPECT_FALSE(hidden->hostWindow()->isMaximized());
  if (QWidget* overview = frame.screens().find(QStringLiteral("Frm_L2_H2"))) qobject_cast<ui::Screen*>(overview)->requestClose();
  settle();
}

// F2 paints the selected marks in the frame's tag colour as it stands when the key is pressed.
TEST_F(ColumnSheet, F2PaintsTheMarksInTheFramesTagColour) {
  std::int32_t tag = 65535;  // yellow
  ctx.tagColour = [&tag] { return tag; };
  storeMarks(3);
  Frm_L2* s = open();
  ASSERT_TRUE(s);
  s->SS->setActiveCell({1, 3});
  s->SS->select(ui::Block::rows(1, 1));
  key(s, Qt::Key_F2);
  EXPECT_EQ(s->SS->backColour(2, 50), QColor(255, 255, 0));
  tag = 32768;  // green, chosen meanwhile
  s->SS->setActiveCell({5, 3});
  s->SS->select(ui::Block::rows(6, 6));
  key(s, Qt::Key_F2);
  EXPECT_EQ(s->SS->backColour(5, 50), QColor(0, 128, 0));
  EXPECT_EQ(s->SS->backColour(3, 50), QColor(Qt::white));
  ASSERT_TRUE(s->requestClose());
  settle();
  const auto marks = stored();
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(marks[0].colour, 65535);
  EXPECT_EQ(marks[1].colour, std::nullopt);
  EXPECT_EQ(marks[2].colour, 32768);
}

TEST_F(ColumnSheet, ThreeMarksLoadAs104RowsInKeyOrder) {
  storeMarks(3);
  project.exec("UPDATE 柱リスト SET キー = 10 - キー");  // M3 first
  Frm_L2* s = open();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->SS->rowCount(), 104);
  EXPECT_EQ(cells(s, 1, 3, 10), QStringLiteral("M3      "));
  EXPECT_EQ(cells(s, 5, 3, 10), QStringLiteral("M1      "));
  expectBlankMark(s, 103);
  EXPECT_EQ(s->SS->text(6, 106), QString());  // the C2 line's last cells stay empty
  ASSERT_TRUE(s->requestClose());
}

TEST_F(ColumnSheet, TypingFollowsTheFieldTable) {
  Frm_L2* s = open();
  ASSERT_TRUE(s);
  const int steps = s->sheet()->undoHistory().counter();
  // A digit in the shape code is refused: nothing written, nothing moves, no undo step.
  s->SS->setActiveCell({1, 17});
  type(s, QStringLiteral("5"));
  EXPECT_EQ(s->SS->text(1, 17), QString());
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{1, 17}));
  EXPECT_EQ(s->sheet()->undoHistory().counter(), steps);
  type(s, QStringLiteral("r"));
  EXPECT_EQ(s->SS->text(1, 17), QStringLiteral("R"));
  EXPECT_EQ(s->sheet()->undoHistory().counter(), steps + 1);
  // The C2 line skips its black cells both ways.
  s->SS->setActiveCell({2, 12});
  type(s, QStringLiteral("1"));
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{2, 15}));
  s->SS->setActiveCell({2, 91});
  type(s, QStringLiteral("1"));
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{2, 104}));
  s->SS->setActiveCell({2, 26});
  type(s, QStringLiteral("\b"));
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{2, 15}));
  // 記号印刷 takes "1" and a space only; typing past the last input cell goes to the next line.
  s->SS->setActiveCell({2, 104});
  type(s, QStringLiteral("2"));
  EXPECT_EQ(s->SS->text(2, 104), QString());
  type(s, QStringLiteral("1"));
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{3, 3}));
  s->SS->setActiveCell({1, 105});
  type(s, QStringLiteral("A"));
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{2, 3}));
  // Enter from the last field of each line, Shift+Enter back over the record.
  s->SS->setActiveCell({1, 104});
  key(s, Qt::Key_Return);
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{2, 3}));
  key(s, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{1, 104}));
  s->SS->setActiveCell({3, 5});
  key(s, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{2, 104}));
  // ... and Shift+Up right after it only re-enters edit mode: no move, no block.
  key(s, Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_TRUE(s->SS->selections().size() <= 1);
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{2, 104}));
  EXPECT_TRUE(s->SS->editMode());
  s->SS->setActiveCell({1, 12});
  key(s, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{1, 3}));  // from 階１ the previous field is the mark
  s->SS->setActiveCell({1, 3});
  key(s, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{1, 3}));  // no row above: it stays
  // A storey name stays left-aligned; a reference storey number is right-justified.
  s->SS->setActiveCell({1, 11});
  type(s, QStringLiteral("b1"));
  s->SS->setActiveCell({1, 11});
  key(s, Qt::Key_Return);
  EXPECT_EQ(cells(s, 1, 11, 12), QStringLiteral("B1"));
  s->SS->setActiveCell({1, 48});
  type(s, QStringLiteral("12"));
  s->SS->setActiveCell({1, 48});
  key(s, Qt::Key_Return);
  EXPECT_EQ(cells(s, 1, 48, 51), QStringLiteral("  12"));
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{1, 52}));
  // Enter in a black cell or the SEQ goes to the line's first field.
  s->SS->setActiveCell({2, 20});
  key(s, Qt::Key_Return);
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{2, 3}));
  s->SS->setActiveCell({1, 107});
  key(s, Qt::Key_Return);
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{1, 3}));
  // Left and Right wrap at the lines' last input cells.
  s->SS->setActiveCell({2, 104});
  key(s, Qt::Key_Right);
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{3, 3}));
  key(s, Qt::Key_Left);
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{2, 104}));
  // Undo takes the last step back.
  s->sheet()->undo();
  ASSERT_TRUE(s->requestClose());
}

// A field typed full sends the cursor on into the next field by itself; the Enter typed straight
// after is the Enter of that field and moves on from it, as on every coding sheet: "A", "1" and
// Enter on the grade, the formwork and the blank 形状コード come to 断面短辺.
TEST_F(ColumnSheet, AnEnterAfterAFieldTypedFullIsTheNextFields) {
  Frm_L2* s = open();
  ASSERT_TRUE(s);
  runTypedFullCases(s, {
                           {"記号 typed full: Enter from 階１", 1, 3, "C1234567", 1, 13},
                           {"階１ typed full: Enter from 階２", 1, 11, "12", 1, 15},
                           {"コンクリート強度: Enter from 型枠種別", 1, 15, "A", 1, 17},
                           {"型枠種別: Enter from 形状コード", 1, 16, "1", 1, 18},
                           {"断面短辺 typed full: Enter from 断面長辺", 1, 18, "1234", 1, 26},
                           {"参照階 past the black cells: Enter from 柱種別", 2, 11, "12", 2, 26},
                           {"集計部位 typed full: Enter from the C2 line's first field", 1, 104, "CC", 2, 11},
                       });
  ASSERT_TRUE(s->requestClose());
}

struct DeleteCase {
  const char* name;
  int marks;      // stored
  int first;      // rows selected
  int last;
  int rowsAfter;
  int keptMarks;  // marks with a 記号 left at the top
};

class DeletingMarks : public ColumnSheet, public ::testing::WithParamInterface<DeleteCase> {};

TEST_P(DeletingMarks, NeverLeavesFewerThan44Rows) {
  const DeleteCase& c = GetParam();
  storeMarks(c.marks);
  Frm_L2* s = open();
  ASSERT_TRUE(s);
  const int before = s->SS->rowCount();
  if (c.first < 0) s->SS->select(ui::Block{-1, -1, -1, -1});
  else s->SS->select(ui::Block::rows(c.first, c.last));
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), QStringLiteral("よろしいですか？"), ui::Icon::Question}, ui::Answer::Yes);
    s->deleteLines();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(s->SS->rowCount(), c.rowsAfter) << before;
  for (int k = 1; k <= c.keptMarks; ++k) EXPECT_NE(cells(s, 2 * k - 1, 3, 10).trimmed(), QString()) << k;
  for (int r = 2 * c.keptMarks + 1; r < s->SS->rowCount(); r += 2) {
    expectBlankMark(s, r);
    EXPECT_EQ(cells(s, r, 3, 10).trimmed(), QString()) << r;
  }
  ASSERT_TRUE(s->requestClose());
}

INSTANTIATE_TEST_SUITE_P(Marks, DeletingMarks,
                         ::testing::Values(DeleteCase{"every_row", 0, -1, -1, 44, 0},
                                           DeleteCase{"one_mark_of_100_rows", 0, 3, 3, 98, 0},
                                           DeleteCase{"thirty_marks_of_100_rows", 1, 41, 100, 44, 1},
                                           DeleteCase{"thirty_of_fifty_stored", 50, 2, 59, 138, 20},
                                           DeleteCase{"a_c2_row_takes_its_mark", 1, 2, 2, 98, 0}),
                         [](const ::testing::TestParamInfo<DeleteCase>& i) { return std::string(i.param.name); });

TEST_F(ColumnSheet, DeletingAsksFirstAndNoKeepsTheSheet) {
  storeMarks(2);
  Frm_L2* s = open();
  ASSERT_TRUE(s);
  s->SS->select(ui::Block::rows(3, 4));
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), QStringLiteral("3行目から4行目までを削除します。よろしいですか？"), ui::Icon::Question},
                 ui::Answer::No);
    s->deleteLines();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(s->SS->rowCount(), 102);
  EXPECT_EQ(cells(s, 3, 3, 4), QStringLiteral("M2"));
  ASSERT_TRUE(s->requestClose());
}

TEST_F(ColumnSheet, MarksCopiedHereGoHereOnlyAndARowHeaderTakesTheWholeMark) {
  storeMarks(2);
  Frm_L2* s = open();
  ASSERT_TRUE(s);
  // A click on a C2 row's header selects both rows of its mark.
  s->SS->select(ui::Block::rows(4, 4));
  emit s->SS->clicked(4, 0);
  ASSERT_EQ(s->SS->selections().size(), 1u);
  EXPECT_EQ(s->SS->selections().back().top, 3);
  EXPECT_EQ(s->SS->selections().back().bottom, 4);
  s->SS->setActiveCell({4, 3});
  s->SS->select(ui::Block::rows(3, 4));
  s->copy();
  EXPECT_TRUE(cs::sheetCopyState().wholeLines);
  EXPECT_EQ(cs::sheetCopyState().records, 1);
  EXPECT_EQ(cs::sheetCopyState().sheetCode, QStringLiteral("L2"));
  s->SS->setActiveCell({1, 3});
  s->insertCopiedLines();
  EXPECT_EQ(s->SS->rowCount(), 104);
  EXPECT_EQ(cells(s, 1, 3, 4), QStringLiteral("M2"));
  expectBlankMark(s, 1);
  // Rows copied on another sheet are neither pasted nor inserted.
  cs::sheetCopyState() = {true, 1, QStringLiteral("G7")};
  s->insertCopiedLines();
  EXPECT_EQ(s->SS->rowCount(), 104);
  s->SS->setActiveCell({3, 3});
  s->SS->select(ui::Block::rows(3, 4));
  s->paste();
  EXPECT_EQ(cells(s, 3, 3, 4), QStringLiteral("M1"));
  // Clearing whole rows keeps the code letters and the SEQ.
  s->SS->setText(1, 106, QStringLiteral("1"));
  s->SS->select(ui::Block::rows(1, 2));
  s->clear();
  EXPECT_EQ(cells(s, 1, 1, 2), QStringLiteral("C1"));
  EXPECT_EQ(cells(s, 1, 3, 105).trimmed(), QString());
  EXPECT_EQ(s->SS->text(1, 106), QStringLiteral("1"));
  // "行追加" adds 50 marks, a blank in cell 109 of both their rows.
  s->Insert->click();
  EXPECT_EQ(s->SS->rowCount(), 204);
  EXPECT_EQ(s->SS->text(204, 109), QStringLiteral(" "));
  expectBlankMark(s, 203);
  ASSERT_TRUE(s->requestClose());
  const auto marks = stored();  // the inserted copy was cleared again
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0].value("記号"), "M1      ");
  EXPECT_EQ(marks[1].value("記号"), "M2      ");
}

struct SeqCase {
  const char* name;
  std::vector<int> rows;  // rows carrying SEQ 12
  int active;
};

class SeqSearch : public ColumnSheet, public ::testing::WithParamInterface<SeqCase> {};

TEST_P(SeqSearch, GoesToTheLastRowCarryingIt) {
  Frm_L2* s = open();
  ASSERT_TRUE(s);
  for (int r : GetParam().rows)
    for (int c = 0; c < 4; ++c) s->SS->setText(r, 106 + c, QString(QStringLiteral("  12")[c]));
  ui::ScriptedDialogs dialogs;
  dialogs.expectRun(QStringLiteral("Inp_SeqNo"), QStringLiteral("12"));
  key(s, Qt::Key_F7);
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{GetParam().active, 3}));
  ASSERT_TRUE(s->requestClose());
}

INSTANTIATE_TEST_SUITE_P(Rows, SeqSearch,
                         ::testing::Values(SeqCase{"near_the_end", {95}, 95}, SeqCase{"row_30", {30}, 30},
                                           SeqCase{"last_match_wins", {29, 95}, 95}, SeqCase{"none", {}, 1}),
                         [](const ::testing::TestParamInfo<SeqCase>& i) { return std::string(i.param.name); });

// The found row goes to the top, but never past the last 20 rows of the sheet.
TEST(SeqFind, ScrollsTheFoundRowToTheTopButNotPastTheLast20Rows) {
  ui::Grid grid;
  grid.setColumnCount(109);
  grid.setRowCount(100);
  grid.setRowHeightPixels(16);
  grid.resize(400, 200);
  grid.show();
  const auto seq = [&](int row, const QString& text) {
    for (int c = 0; c < 4; ++c) grid.setText(row, 106 + c, QString(text[c]));
  };
  seq(95, QStringLiteral("  12"));
  EXPECT_TRUE(cs::Seq_Find(grid, QStringLiteral("12"), 106));
  EXPECT_EQ(grid.topRow(), 81);
  EXPECT_EQ(grid.activeCell(), (ui::Cell{95, 3}));
  seq(95, QStringLiteral("    "));
  seq(30, QStringLiteral("0012"));
  EXPECT_TRUE(cs::Seq_Find(grid, QStringLiteral("12"), 106));
  EXPECT_EQ(grid.topRow(), 30);
  EXPECT_FALSE(cs::Seq_Find(grid, QStringLiteral("13"), 106));
  EXPECT_FALSE(cs::Seq_Find(grid, QString(), 106));
  EXPECT_EQ(grid.activeCell(), (ui::Cell{30, 3}));
}

TEST_F(ColumnSheet, ASaveThatFailsKeepsTheTableTheSheetAndTheLock) {
  storeMarks(1);
  Frm_L2* s = open();
  ASSERT_TRUE(s);
  project.exec("CREATE TRIGGER refuse BEFORE INSERT ON 柱リスト BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  s->SS->setActiveCell({3, 3});
  type(s, QStringLiteral("NEW"));
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("エラーメッセージ"), QStringLiteral("disk full"), ui::Icon::Critical});
    s->Command1->click();  // 上書
    boxes.expect({QStringLiteral("エラーメッセージ"), QStringLiteral("disk full"), ui::Icon::Critical});
    EXPECT_FALSE(s->requestClose());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  settle();
  EXPECT_TRUE(frame.screens().isLoaded(QStringLiteral("Frm_L2")));
  EXPECT_FALSE(s->isHidden());
  EXPECT_EQ(lockHolder("柱リスト"), "admin");
  ASSERT_EQ(stored().size(), 1u);
  EXPECT_EQ(stored()[0].value("記号"), "M1      ");
  EXPECT_EQ(cells(s, 3, 3, 5), QStringLiteral("NEW"));
  project.exec("DROP TRIGGER refuse");
  s->Command1->click();
  EXPECT_EQ(stored().size(), 2u);
  EXPECT_EQ(lockHolder("柱リスト"), "admin");  // "上書" keeps the screen and its lock
  ASSERT_TRUE(s->requestClose());
  EXPECT_EQ(lockHolder("柱リスト"), "");
}

TEST_F(ColumnSheet, ALoadThatFailsShowsWhyOpensNothingAndLetsTheLockGo) {
  storeMarks(1);
  project.exec("ALTER TABLE 柱リスト RENAME TO 柱リスト_old");
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("エラーメッセージ"), QString(), ui::Icon::Critical});
    openers.open(*estimator::app::openers::findOpener("Com_L2_Click"), ctx);
    settle();
    EXPECT_TRUE(boxes.verify()) << boxes.report();  // and no box of a save
  }
  EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_L2")));
  EXPECT_EQ(lockHolder("柱リスト"), "");
  EXPECT_TRUE(std::find(buttons.begin(), buttons.end(), "L2:1") == buttons.end());
  project.exec("ALTER TABLE 柱リスト_old RENAME TO 柱リスト");
  EXPECT_EQ(stored().size(), 1u);  // nothing was written over the table
}

#ifndef VUDADI_TEST_ON_SERVER
// A project whose data file another user of the group may read but not write (made so by an
// older version's restore): the list that writes it opens nothing and says so in the user's words,
// naming the project's file, never in the database's English.
TEST_F(ColumnSheet, AProjectFileTheUserMayNotWriteIsSaidInTheUsersWords) {
  if (::geteuid() != 0) GTEST_SKIP() << "a second user needs the test to run as root";
  storeMarks(1);
  namespace fs = std::filesystem;
  const fs::path file = f.catalogue().fileOf(*f.catalogue().find(f.projectDbName()));
  ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
  // The root's folders the group's as its setup makes them (0770), the way down to it open.
  for (fs::path p = file.parent_path(); p != p.parent_path(); p = p.parent_path()) {
    struct stat st {};
    ASSERT_EQ(::stat(p.c_str(), &st), 0);
    const bool inRoot = p.string().starts_with(f.root().string());
    if (inRoot || (st.st_mode & (S_IXOTH | S_IXGRP)) == 0) {
      ASSERT_EQ(::chmod(p.c_str(), (st.st_mode & 07777) | (inRoot ? 0070 : 0050)), 0) << p;
    }
  }
  QString shown;
  {
    // Another user of the project file's group (root's own here).
    const tests::ActingAs other(65534, 65534, {::getegid()});
    ASSERT_TRUE(other.ok());
    platform::db::Connection theirs = f.catalogue().open(f.projectDbName());
    ScriptedPrompt theirPrompt;
    estimator::project::ScreenLocks theirLocks(theirs, "other", theirPrompt);
    estimator::project::screens::ScreenContext theirCtx{theirs, theirLocks, &frame};
    theirCtx.BtnEnabledCTL = [](const std::string&, int) {};
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("エラーメッセージ"), QString(), ui::Icon::Critical});
    openers.open(*estimator::app::openers::findOpener("Com_L2_Click"), theirCtx);
    settle();
    for (const ui::Message& m : boxes.shown()) shown += m.text + QStringLiteral("\n");
    for (const auto& p : theirPrompt.shown) shown += QString::fromStdString(p.text) + QStringLiteral("\n");
    EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_L2")));
  }
  EXPECT_TRUE(shown.contains(QStringLiteral("「Q80_テスト物件.mdf」を操作する権限がありません。"))) << shown.toStdString();
  EXPECT_FALSE(shown.contains(QStringLiteral("readonly"))) << shown.toStdString();
  EXPECT_EQ(stored().size(), 1u);
}
#endif

TEST_F(ColumnSheet, TheHeadingNamesTheGroupsOverTheirCells) {
  Frm_L2* s = open();
  ASSERT_TRUE(s);
  const auto& lines = s->Picture1->lines();
  ASSERT_EQ(lines.size(), 4u);
  const auto band = [&](std::size_t line, const QString& caption) -> const ui::HeadingBand* {
    for (const ui::HeadingBand& b : lines[line])
      if (b.caption == caption) return &b;
    return nullptr;
  };
  ASSERT_TRUE(band(0, QStringLiteral("Ｃ１ ﾌｰﾌﾟ筋(一般)外周")));
  EXPECT_EQ(band(0, QStringLiteral("Ｃ１ ﾌｰﾌﾟ筋(一般)外周"))->first, 54);
  EXPECT_EQ(band(0, QStringLiteral("ＳＥＱ"))->first, 106);
  EXPECT_EQ(band(1, QStringLiteral("X方向"))->last, 21);
  EXPECT_EQ(band(2, QStringLiteral("Ｃ２ ｽﾊﾟｲﾗﾙｻﾌﾞﾌｰﾌﾟ筋"))->first, 80);
  EXPECT_EQ(band(2, QStringLiteral("記号印刷"))->first, 104);
  // The strip follows the grid sideways.
  const QRect before = s->Picture1->bandRect(0, *band(0, QStringLiteral("拘束筋")));
  s->SS->setLeftColumn(40);
  QApplication::processEvents();
  const QRect after = s->Picture1->bandRect(0, *band(0, QStringLiteral("拘束筋")));
  EXPECT_LT(after.left(), before.left());
  EXPECT_EQ(after.width(), before.width());
  ASSERT_TRUE(s->requestClose());
}

TEST_F(ColumnSheet, TheMenusAreTheEditMenuAndTheFramesElementMenus) {
  Frm_L2* s = open();
  ASSERT_TRUE(s);
  // ﾌｧｲﾙ, 計算, 印刷 and the frame's items the list does not run stand greyed; 概要 follows 編集.
  tests::lists::expectGreyedFrameMenus(*s, /*simple=*/false, /*ownEdit=*/true);
  QStringList edit;
  for (QAction* a : s->Mnu_Edit->actions())
    if (!a->isSeparator()) edit << a->text();
  EXPECT_EQ(edit, (QStringList{"切り取り(&T)", "ｺﾋﾟｰ(&C)", "貼り付け(&P)", "行挿入(空白)(&H)", "行挿入(ｺﾋﾟｰ)(&I)", "ｸﾘｱ(&K)",
                                "行削除(&D)", "元に戻す", "やり直し"}));
  ASSERT_TRUE(s->mnuVoidList);
  EXPECT_FALSE(s->mnuVoidList->isVisible());  // without the void-slab option
  // A frame command from the screen's menu runs the frame's command of that name.
  for (QMenu* m : s->menus())
    if (m->title() == QStringLiteral("概要(&G)")) m->actions().back()->trigger();
  EXPECT_EQ(commands, QStringList{QStringLiteral("Com_G7_Click")});
  ASSERT_TRUE(s->requestClose());
}

}  // namespace

namespace {

// The figure take-off screens' refresh writes the open sheet before reading the lists.
TEST_F(ColumnSheet, TheStoreyReloadOfColumnFiguresWritesTheOpenSheetFirst) {
  namespace lookups = estimator::shell::lookups;
  auto& loaded = estimator::shell::lookups::loadedListSheets();
  EXPECT_FALSE(loaded.isLoaded("Frm_L2"));
  Frm_L2* s = open();
  ASSERT_TRUE(s);
  EXPECT_TRUE(loaded.isLoaded("Frm_L2"));
  type(s, QStringLiteral("K1"));
  key(s, Qt::Key_Return);
  lookups::Kai_ReLoad(project, 1, loaded);  // the beam figures: no column list written
  EXPECT_TRUE(stored().empty());
  lookups::Kai_ReLoad(project, 0, loaded);
  ASSERT_EQ(stored().size(), 1u);
  EXPECT_EQ(stored()[0].value("記号"), "K1      ");
  EXPECT_EQ(lockHolder("柱リスト"), "admin");  // the sheet stays open with its lock
  ASSERT_TRUE(s->requestClose());
  settle();
  EXPECT_FALSE(loaded.isLoaded("Frm_L2"));
}

// Each of the column list's screens repeats the frame's menus and items it does not run, greyed.
using ColumnScreenBars = tests::lists::ListScreenBarsFixture<ColumnScreens>;
TEST_F(ColumnScreenBars, EachScreenShowsTheFramesOtherMenusGreyed) {
  using tests::lists::Bar;
  expectBars({{"Com_L2_Click", false, 0, "Frm_L2", Bar::GreyedBesideEdit},
              {"Com_L2_Click", false, col::screens::kColumnChoiceKey, "Frm_L2_H2", Bar::GreyedEmptyEdit},
              {"Com_L2_Click", true, 0, "Frm_L2_H222", Bar::GreyedSimple}});
}

}  // namespace
