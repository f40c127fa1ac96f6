// The beam list sheet, opened through the main frame's "G1 梁" command: marks typed by the
// field table, the cursor's way over the weld and black cells, the edit commands on whole
// marks, the frozen columns, the save of every close and "上書" in one transaction, and the
// failures of loading and saving.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QTableView>

#include "estimator/lists/beam/beam_list.h"
#include "estimator/app/openers/frame_openers.h"
#include "estimator/lists/beam/screens/frm_l3.h"
#include "estimator/lists/beam/screens/frm_l3_h2.h"
#include "estimator/shell/codingsheet/coding_sheet.h"
#include "estimator/shell/codingsheet/row_colours.h"
#include "estimator/shell/menus/screen_choice.h"
#include "tests/estimator/lists/beam/screens/beam_fixture.h"
#include "tests/estimator/lists/common/list_screen_bars.h"
#include "tests/estimator/lists/common/menu_bar.h"
#include "tests/estimator/lists/common/sheet_fixture.h"
#include "tests/support/screenshot.h"
#include "ui/grid/heading_strip.h"
#include "ui/testing/scripted_dialogs.h"
#include "ui/testing/typing.h"

namespace {

using namespace tests;
namespace beam = estimator::lists::beam;
namespace cs = estimator::shell::codingsheet;
using beam::screens::Frm_L3;

class BeamSheet : public ListSheetFixture<BeamScreens, Frm_L3> {
 protected:
  Frm_L3* open() { return openSheet("Com_L3_Click", "Frm_L3"); }
  void storeMarks(int n) {
    BeamScreens::storeMarks(n, [](int k) { return Fields{{"記号", "M" + std::to_string(k)}}; });
  }
  static void expectBlankMark(Frm_L3* s, int g1Row) {
    EXPECT_EQ(cells(s, g1Row, 1, 2), QStringLiteral("G1")) << g1Row;
    EXPECT_EQ(cells(s, g1Row + 1, 1, 2), QStringLiteral("G2")) << g1Row;
    for (int c : {29, 31, 79, 83, 93, 111, 121, 122, 147}) EXPECT_TRUE(s->SS->isLocked(g1Row + 1, c)) << g1Row << " " << c;
    EXPECT_FALSE(s->SS->isLocked(g1Row + 1, 84)) << g1Row;
    EXPECT_FALSE(s->SS->isLocked(g1Row, 29)) << g1Row;
    // The ruling lines: solid black on line 1, blue dots on line 2, nowhere else.
    const ui::CellBorder solid{ui::LeftEdge, ui::BorderLine::Solid, QColor(Qt::black)};
    const ui::CellBorder dotted{ui::LeftEdge, ui::BorderLine::Dotted, QColor(Qt::blue)};
    for (int c : {17, 18}) EXPECT_EQ(s->SS->style(g1Row, c).border, solid) << g1Row << " " << c;
    for (int c : {16, 124}) EXPECT_EQ(s->SS->style(g1Row + 1, c).border, dotted) << g1Row << " " << c;
    for (int c : {16, 124}) EXPECT_EQ(s->SS->style(g1Row, c).border, ui::CellBorder{}) << g1Row << " " << c;
    for (int c : {17, 18}) EXPECT_EQ(s->SS->style(g1Row + 1, c).border, ui::CellBorder{}) << g1Row << " " << c;
  }
};

TEST_F(BeamSheet, AMarkTypedIsSavedOnClosingAndLoadsAgainWithItsColour) {
  Frm_L3* s = open();
  ASSERT_TRUE(s);
  EXPECT_EQ(lockHolder("梁リスト"), "admin");
  EXPECT_EQ(buttons, std::vector<std::string>{"L3:1"});
  EXPECT_EQ(s->windowTitle(), QStringLiteral("梁リスト"));
  EXPECT_EQ(s->SS->rowCount(), 100);  // an empty table: 50 blank marks
  EXPECT_EQ(s->SS->columnCount(), 151);
  expectBlankMark(s, 1);
  expectBlankMark(s, 99);
  EXPECT_EQ(s->SS->text(1, 151), QStringLiteral(" "));
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{1, 3}));

  type(s, QStringLiteral("fg"));
  EXPECT_EQ(cells(s, 1, 3, 4), QStringLiteral("FG"));
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{1, 5}));
  type(s, QStringLiteral("fg1"));
  key(s, Qt::Key_Return);
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{1, 13}));
  type(s, QStringLiteral("1"));
  key(s, Qt::Key_Return);
  EXPECT_EQ(cells(s, 1, 13, 14), QStringLiteral(" 1"));
  s->SS->setActiveCell({1, 19});
  type(s, QStringLiteral("12"));
  key(s, Qt::Key_Return);
  EXPECT_EQ(cells(s, 1, 19, 22), QStringLiteral("  12"));
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{1, 23}));
  s->SS->setActiveCell({2, 19});
  type(s, QStringLiteral("100"));
  s->SS->select(ui::Block::rows(1, 1));
  key(s, Qt::Key_F2);
  const QColor colour = s->SS->backColour(2, 1);
  EXPECT_NE(colour, QColor(Qt::white));
  EXPECT_EQ(s->SS->backColour(1, 100), colour);
  EXPECT_EQ(s->SS->backColour(2, 80), QColor(Qt::black));  // black cells stay black
  s->hostWindow()->resize(1500, 560);
  s->SS->clearSelection();
  s->SS->setActiveCell({3, 3});
  QApplication::processEvents();
  tests::saveScreenshot(*s, "Frm_L3");

  ASSERT_TRUE(s->requestClose());
  settle();
  EXPECT_EQ(lockHolder("梁リスト"), "");
  EXPECT_EQ(buttons, (std::vector<std::string>{"L3:1", "L3:0"}));
  const auto marks = stored();
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].value("部位"), "FG");
  EXPECT_EQ(marks[0].value("記号"), "fg1     ");  // the mark keeps its case
  EXPECT_EQ(marks[0].value("階１"), " 1");
  EXPECT_EQ(marks[0].value("梁巾"), "  12");
  EXPECT_EQ(marks[0].value("ハンチ巾"), "100 ");
  EXPECT_EQ(marks[0].colour, cs::colourNumber(colour));

  Frm_L3* again = open();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->SS->rowCount(), 2 + 98);
  EXPECT_EQ(cells(again, 1, 1, 26), QStringLiteral("G1FGfg1      1      12    "));
  EXPECT_EQ(again->SS->backColour(1, 3), colour);
  EXPECT_EQ(again->SS->text(2, 151), QString());
  ASSERT_TRUE(again->requestClose());
}

struct CursorCase {
  const char* name;
  int row;
  int col;
  const char* keys;  // typed text; "\r" Enter, "\b" Backspace
  bool shift;
  int toCol;
  int toRow;  // 0: the same row
};

class BeamCursor : public BeamSheet, public ::testing::WithParamInterface<CursorCase> {};

TEST_P(BeamCursor, MovesAsTheFieldTableSays) {
  const CursorCase& c = GetParam();
  Frm_L3* s = open();
  ASSERT_TRUE(s);
  s->SS->setActiveCell({c.row, c.col});
  if (c.shift) key(s, Qt::Key_Return, Qt::ShiftModifier);
  else type(s, QString::fromUtf8(c.keys));
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{c.toRow ? c.toRow : c.row, c.toCol})) << c.name;
  ASSERT_TRUE(s->requestClose());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, BeamCursor,
    ::testing::Values(CursorCase{"typing_over_the_weld_line_1", 1, 88, "1", false, 90, 0},
                      CursorCase{"typing_over_the_weld_line_2", 2, 102, "1", false, 104, 0},
                      CursorCase{"line_2_past_the_black_form_cells", 2, 78, "1", false, 84, 0},
                      CursorCase{"line_2_past_the_black_stop_cells", 2, 120, "1", false, 123, 0},
                      CursorCase{"line_2_past_the_gap_after_the_haunch", 2, 28, "1", false, 32, 0},
                      CursorCase{"line_1_end_to_line_2", 1, 147, "A", false, 3, 2},
                      CursorCase{"line_2_end_to_next_mark", 2, 146, "1", false, 3, 3},
                      CursorCase{"backspace_back_over_the_black_cells", 2, 84, "\b", false, 78, 0},
                      CursorCase{"backspace_back_over_the_stop_gap", 2, 123, "\b", false, 120, 0},
                      CursorCase{"backspace_back_over_the_weld", 1, 90, "\b", false, 88, 0},
                      CursorCase{"backspace_after_the_haunch_gap", 2, 32, "\b", false, 28, 0},
                      CursorCase{"enter_in_the_width_goes_to_the_depth", 1, 19, "\r", false, 23, 0},
                      CursorCase{"enter_from_the_length_passes_the_weld", 1, 84, "\r", false, 90, 0},
                      CursorCase{"enter_from_the_inner_diameter_passes_the_black", 2, 91, "\r", false, 98, 0},
                      CursorCase{"enter_from_the_second_layer_diameter", 2, 119, "\r", false, 123, 0},
                      CursorCase{"enter_from_the_total_kind", 1, 146, "\r", false, 3, 2},
                      CursorCase{"enter_from_the_print_mark", 2, 146, "\r", false, 3, 3},
                      CursorCase{"enter_in_the_weld_goes_home", 1, 103, "\r", false, 3, 0},
                      CursorCase{"enter_in_the_seq_goes_home", 1, 149, "\r", false, 3, 0},
                      CursorCase{"enter_in_a_black_cell_goes_home", 2, 95, "\r", false, 3, 0},
                      CursorCase{"shift_enter_from_the_print_mark", 2, 146, "", true, 138, 0},
                      CursorCase{"shift_enter_from_the_total_kind", 1, 146, "", true, 138, 0},
                      CursorCase{"shift_enter_from_the_inner_length", 2, 98, "", true, 91, 0},
                      CursorCase{"shift_enter_from_the_haunch_length", 2, 15, "", true, 13, 0},
                      CursorCase{"shift_enter_from_line_2_main_bars", 2, 32, "", true, 28, 0},
                      CursorCase{"shift_enter_from_the_kind_wraps_up", 3, 3, "", true, 146, 2},
                      CursorCase{"shift_enter_in_the_first_kind_goes_to_its_start", 1, 4, "", true, 3, 0},
                      CursorCase{"shift_enter_at_the_first_kind_stays", 1, 3, "", true, 3, 0},
                      CursorCase{"enter_from_the_last_rows_print_mark_stays_in_the_row", 100, 146, "\r", false, 150, 0},
                      // Shift+Enter back from the field after a weld cell passes the weld.
                      CursorCase{"shift_enter_from_the_centre_material_passes_the_weld", 1, 90, "", true, 84, 0},
                      CursorCase{"shift_enter_from_the_inner_material_passes_the_weld", 2, 104, "", true, 98, 0},
                      CursorCase{"shift_enter_from_the_stop_material_passes_the_weld", 1, 118, "", true, 112, 0},
                      CursorCase{"shift_enter_from_the_second_layer_material_passes_the_weld", 2, 118, "", true, 112, 0}),
    [](const ::testing::TestParamInfo<CursorCase>& i) { return std::string(i.param.name); });

// Shift+Enter from the kind of a mark's first line goes to column 146 of the mark above; the
// Shift+Up that follows only takes that cell back into edit mode, the next one starts a block.
TEST_F(BeamSheet, ShiftUpAfterAWrapBackOnlyReentersEditMode) {
  Frm_L3* s = open();
  ASSERT_TRUE(s);
  s->SS->setActiveCell({3, 3});
  key(s, Qt::Key_Return, Qt::ShiftModifier);
  ASSERT_EQ(s->SS->activeCell(), (ui::Cell{2, 146}));
  s->SS->setEditMode(false);
  key(s, Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{2, 146}));
  EXPECT_TRUE(s->SS->editMode());
  key(s, Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{2, 146}));
  ASSERT_FALSE(s->SS->selections().empty());
  EXPECT_EQ(s->SS->selections().back(), (ui::Block{1, 146, 2, 146}));
  ASSERT_TRUE(s->requestClose());
}

// A field typed full sends the cursor on by itself; the Enter pressed after it is the Enter of
// the field the cursor went on to, which it justifies and leaves.
TEST_F(BeamSheet, AnEnterAfterAFieldTypedFullIsTheNextFields) {
  Frm_L3* s = open();
  ASSERT_TRUE(s);
  struct Case {
    int row, col;
    const char* typed;
    int toCol;
  };
  for (const Case& c : {Case{1, 19, "1234", 27}, Case{1, 3, "FG", 13}, Case{1, 13, "12", 17}, Case{2, 23, "8000", 28}}) {
    s->SS->setActiveCell({c.row, c.col});
    type(s, QString::fromUtf8(c.typed));
    key(s, Qt::Key_Return);
    EXPECT_EQ(s->SS->activeCell(), (ui::Cell{c.row, c.toCol})) << c.typed;
  }
  ASSERT_TRUE(s->requestClose());
}

// Opened by itself the sheet fills the frame; "絵入力" shows the cards in their normal window,
// and "表入力" brings the sheet back filling the frame. Behind the overview it stays as it is.
TEST_F(BeamSheet, OpenedByItselfOrBackFromTheCardsTheSheetFillsTheFrame) {
  Frm_L3* s = open();
  ASSERT_TRUE(s);
  ASSERT_TRUE(s->hostWindow());
  EXPECT_TRUE(s->hostWindow()->isMaximized());
  s->Command2->click();  // 絵入力
  settle();
  auto* cards = qobject_cast<beam::screens::Frm_L3_H2*>(frame.screens().find(QStringLiteral("Frm_L3_H2")));
  ASSERT_TRUE(cards && cards->hostWindow());
  EXPECT_FALSE(cards->hostWindow()->isMaximized());
  EXPECT_TRUE(s->hostWindow()->isHidden());
  cards->ComChg->click();  // 表入力
  settle();
  ASSERT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_L3_H2")));
  EXPECT_FALSE(s->hostWindow()->isHidden());
  EXPECT_TRUE(s->hostWindow()->isMaximized());
  tests::saveScreenshot(*s->hostWindow(), "Frm_L3_maximised");
  ASSERT_TRUE(s->requestClose());
  settle();
  // Opened behind the overview by the screen choice, the hidden sheet keeps its own window.
  estimator::shell::menus::Gamen_FlagSet(project, beam::screens::kBeamChoiceKey, "1");
  openers.open(*estimator::app::openers::findOpener("Com_L3_Click"), ctx);
  auto* hidden = qobject_cast<Frm_L3*>(frame.screens().find(QStringLiteral("Frm_L3")));
  ASSERT_TRUE(hidden && hidden->hostWindow());
  EXPECT_FALSE(hidden->hostWindow()->isMaximized());
  if (auto* overview = qobject_cast<ui::Screen*>(frame.screens().find(QStringLiteral("Frm_L3_H2")))) overview->requestClose();
  settle();
}

// F2 paints the selected marks in the tag colour the frame's colour button holds when the key
// is pressed.
TEST_F(BeamSheet, FTwoPaintsInTheFramesTagColour) {
  QColor tag(160, 200, 255);
  ctx.tagColour = [&tag] { return cs::colourNumber(tag); };
  Frm_L3* s = open();
  ASSERT_TRUE(s);
  for (const QColor chosen : {QColor(160, 200, 255), QColor(255, 255, 128)}) {
    tag = chosen;
    s->SS->select(ui::Block::rows(1, 1));
    key(s, Qt::Key_F2);
    EXPECT_EQ(s->SS->backColour(1, 3), chosen);
    EXPECT_EQ(s->SS->backColour(2, 19), chosen);
  }
  ASSERT_TRUE(s->requestClose());
}

// The sheet's list menu names the general floor list in full; the bar leaves out the frame's
// menus and items the sheet does not run.
TEST_F(BeamSheet, TheListMenuNamesTheGeneralFloorList) {
  Frm_L3* s = open();
  ASSERT_TRUE(s);
  tests::lists::expectNoGreyedFrameMenus(*s);
  QStringList floors;
  for (QAction* a : s->findChildren<QAction*>())
    if (a->text().startsWith(QStringLiteral("S1 "))) floors << a->text();
  EXPECT_EQ(floors, QStringList{QStringLiteral("S1 床（床一般）")});
  ASSERT_TRUE(s->requestClose());
}

TEST_F(BeamSheet, KeysFollowTheFieldTable) {
  Frm_L3* s = open();
  ASSERT_TRUE(s);
  // A digit in 部位 is refused; "/" goes into a cut-off, a letter into an anchorage only.
  s->SS->setActiveCell({1, 3});
  type(s, QStringLiteral("1"));
  EXPECT_EQ(s->SS->text(1, 3), QString());
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{1, 3}));
  s->SS->setActiveCell({1, 126});
  type(s, QStringLiteral("l/4"));
  EXPECT_EQ(cells(s, 1, 126, 128), QStringLiteral("/4 "));
  s->SS->setActiveCell({1, 134});
  type(s, QStringLiteral("l/4"));
  EXPECT_EQ(cells(s, 1, 134, 136), QStringLiteral("L/4"));
  s->SS->setActiveCell({2, 146});
  type(s, QStringLiteral("2"));
  EXPECT_EQ(s->SS->text(2, 146), QString());
  // Backspace over the weld blanks it too.
  s->SS->setText(1, 89, QStringLiteral("1"));
  s->SS->setActiveCell({1, 90});
  type(s, QStringLiteral("\b"));
  EXPECT_EQ(s->SS->text(1, 89), QStringLiteral(" "));
  // Backspace in column 32 of G2 only goes back.
  s->SS->setText(2, 32, QStringLiteral("A"));
  s->SS->setActiveCell({2, 32});
  key(s, Qt::Key_Backspace);
  EXPECT_EQ(s->SS->text(2, 32), QStringLiteral("A"));
  // Left and Right step over the weld cells and wrap at the lines' last input cells.
  s->SS->setActiveCell({1, 90});
  key(s, Qt::Key_Left);
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{1, 88}));
  key(s, Qt::Key_Right);
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{1, 90}));
  s->SS->setActiveCell({2, 3});
  key(s, Qt::Key_Left);
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{1, 147}));
  key(s, Qt::Key_Right);
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{2, 3}));
  // Delete leaves the SEQ alone.
  s->SS->setText(1, 148, QStringLiteral("1"));
  s->SS->setActiveCell({1, 148});
  key(s, Qt::Key_Delete);
  EXPECT_EQ(s->SS->text(1, 148), QStringLiteral("1"));
  s->SS->setActiveCell({1, 147});
  s->SS->setText(1, 147, QStringLiteral("G"));
  key(s, Qt::Key_Delete);
  EXPECT_EQ(s->SS->text(1, 147), QString());
  // A storey name stays left; a storey number is right-justified.
  s->SS->setActiveCell({1, 13});
  type(s, QStringLiteral("b1"));
  s->SS->setActiveCell({1, 13});
  key(s, Qt::Key_Return);
  EXPECT_EQ(cells(s, 1, 13, 14), QStringLiteral("B1"));
  // Row headers 2 to 3 take both marks.
  s->SS->select(ui::Block::rows(2, 3));
  emit s->SS->mouseReleased(3, 0);
  ASSERT_EQ(s->SS->selections().size(), 1u);
  EXPECT_EQ(s->SS->selections().back().top, 1);
  EXPECT_EQ(s->SS->selections().back().bottom, 4);
  // A G1 line as the sheet's last row: Enter in 集計部位 stays on its first cell.
  s->SS->setRowCount(99);
  s->SS->setActiveCell({99, 147});
  key(s, Qt::Key_Return);
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{99, 146}));
  ASSERT_TRUE(s->requestClose());
}

TEST_F(BeamSheet, EditCommandsKeepMarksWhole) {
  storeMarks(3);
  Frm_L3* s = open();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->SS->rowCount(), 6 + 98);
  // Copy the second mark by its headers, paste it at the header of row 6: rows 5-6.
  s->SS->setActiveCell({3, 3});
  s->SS->select(ui::Block::rows(3, 4));
  s->copy();
  EXPECT_EQ(cs::sheetCopyState().sheetCode, QStringLiteral("L3"));
  EXPECT_EQ(cs::sheetCopyState().records, 1);
  s->SS->setActiveCell({6, 3});
  s->SS->select(ui::Block::rows(6, 6));
  s->paste();
  EXPECT_EQ(cells(s, 5, 5, 6), QStringLiteral("M2"));
  EXPECT_EQ(cells(s, 1, 5, 6), QStringLiteral("M1"));
  // Clearing columns 1-151 clears 3-147 only.
  s->SS->setText(5, 148, QStringLiteral("9"));
  s->SS->setText(5, 147, QStringLiteral("G"));
  s->SS->select(ui::Block{5, 1, 6, 151});
  s->clear();
  EXPECT_EQ(cells(s, 5, 1, 2), QStringLiteral("G1"));
  EXPECT_EQ(cells(s, 5, 3, 147).trimmed(), QString());
  EXPECT_EQ(s->SS->text(5, 148), QStringLiteral("9"));
  // "行追加" adds 100 rows.
  const int rows = s->SS->rowCount();
  s->Insert->click();
  EXPECT_EQ(s->SS->rowCount(), rows + 100);
  expectBlankMark(s, rows + 99);
  EXPECT_EQ(s->SS->text(rows + 100, 151), QStringLiteral(" "));
  // Deleting all but 10 rows leaves 44: the 10 and 17 blank marks.
  s->SS->select(ui::Block::rows(11, s->SS->rowCount()));
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), QStringLiteral("11行目から%1行目までを削除します。よろしいですか？").arg(rows + 100), ui::Icon::Question},
                 ui::Answer::Yes);
    s->deleteLines();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(s->SS->rowCount(), 44);
  expectBlankMark(s, 43);
  ASSERT_TRUE(s->requestClose());
  const auto marks = stored();  // the third mark was pasted over and cleared
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[1].value("記号"), "M2      ");
}

TEST_F(BeamSheet, FreezingKeepsSeventyColumnsInView) {
  Frm_L3* s = open();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->Command3->text(), QStringLiteral("列固定"));
  s->Command3->click();
  EXPECT_TRUE(s->frozen());
  EXPECT_EQ(s->SS->frozenColumns(), 70);
  EXPECT_EQ(s->Command3->text(), QStringLiteral("列固定解除"));
  s->hostWindow()->resize(1500, 560);
  s->SS->setLeftColumn(120);
  QApplication::processEvents();
  tests::saveScreenshot(*s, "Frm_L3_frozen");
  s->Command3->click();
  EXPECT_EQ(s->SS->frozenColumns(), 0);
  EXPECT_EQ(s->Command3->text(), QStringLiteral("列固定"));
  ASSERT_TRUE(s->requestClose());
}

TEST_F(BeamSheet, SeqSearchFindsTheMark) {
  Frm_L3* s = open();
  ASSERT_TRUE(s);
  for (int c = 0; c < 4; ++c) s->SS->setText(31, 148 + c, QString(QStringLiteral("  12")[c]));
  ui::ScriptedDialogs dialogs;
  dialogs.expectRun(QStringLiteral("Inp_SeqNo"), QStringLiteral("12"));
  key(s, Qt::Key_F7);
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{31, 3}));
  ASSERT_TRUE(s->requestClose());
}

TEST_F(BeamSheet, ASaveThatFailsKeepsTheTableTheSheetAndTheLock) {
  storeMarks(1);
  Frm_L3* s = open();
  ASSERT_TRUE(s);
  project.exec("CREATE TRIGGER refuse BEFORE INSERT ON 梁リスト BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  s->SS->setActiveCell({3, 5});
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
  EXPECT_TRUE(frame.screens().isLoaded(QStringLiteral("Frm_L3")));
  EXPECT_FALSE(s->isHidden());
  EXPECT_EQ(lockHolder("梁リスト"), "admin");
  ASSERT_EQ(stored().size(), 1u);
  EXPECT_EQ(stored()[0].value("記号"), "M1      ");
  EXPECT_EQ(cells(s, 3, 5, 7), QStringLiteral("NEW"));
  project.exec("DROP TRIGGER refuse");
  s->Command1->click();
  EXPECT_EQ(stored().size(), 2u);
  EXPECT_EQ(lockHolder("梁リスト"), "admin");
  ASSERT_TRUE(s->requestClose());
  EXPECT_EQ(lockHolder("梁リスト"), "");
}

TEST_F(BeamSheet, TheHeadingNamesTheGroupsOverTheirCells) {
  Frm_L3* s = open();
  ASSERT_TRUE(s);
  const auto& lines = s->Picture1->lines();
  ASSERT_EQ(lines.size(), 4u);
  const auto band = [&](std::size_t line, const QString& caption) -> const ui::HeadingBand* {
    for (const ui::HeadingBand& b : lines[line])
      if (b.caption == caption) return &b;
    return nullptr;
  };
  ASSERT_TRUE(band(0, QStringLiteral("ＳＥＱ")));
  EXPECT_EQ(band(0, QStringLiteral("ＳＥＱ"))->first, 148);
  ASSERT_TRUE(band(2, QStringLiteral("記号印刷")));
  EXPECT_EQ(band(2, QStringLiteral("記号印刷"))->first, 146);
  ASSERT_TRUE(band(0, QStringLiteral("G1 上端 中央")));
  EXPECT_EQ(band(0, QStringLiteral("G1 上端 中央"))->first, 47);
  ASSERT_TRUE(s->requestClose());
}

// The beam sheet leaves out the frame's menus and items it does not run; its overview and its
// simple-mode face repeat them greyed.
using BeamScreenBars = tests::lists::ListScreenBarsFixture<BeamScreens>;
TEST_F(BeamScreenBars, TheSheetLeavesOutTheFramesOtherMenusItsFacesGreyThem) {
  using tests::lists::Bar;
  expectBars({{"Com_L3_Click", false, 0, "Frm_L3", Bar::OwnMenusOnly},
              {"Com_L3_Click", false, beam::screens::kBeamChoiceKey, "Frm_L3_H2", Bar::GreyedEmptyEdit},
              {"Com_L3_Click", true, 0, "Frm_L3_H222", Bar::GreyedSimple}});
}

}  // namespace
