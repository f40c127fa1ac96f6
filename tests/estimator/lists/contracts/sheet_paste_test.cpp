// "貼り付け" on every list sheet over a block picked downwards (a click, then a Shift+click below
// it, which leaves the cursor on the line clicked last), one row a sheet: whole marks copied go
// in from the first line of the mark the cursor stands in, over the marks copied; a block of
// cells goes in from the top of the block picked, or, on the sheets that paste from the active
// line, from the cursor's line. (Whole marks landed on the block's first mark and overwrote it.)
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <QTest>
#include <string>

#include "estimator/lists/beam/screens/register_screens.h"
#include "estimator/lists/column/screens/register_screens.h"
#include "estimator/lists/floor/screens/register_screens.h"
#include "estimator/lists/floor_general/screens/register_screens.h"
#include "estimator/lists/foundation/screens/register_screens.h"
#include "estimator/lists/misc_data/screens/register_screens.h"
#include "estimator/lists/opening/screens/register_screens.h"
#include "estimator/lists/parapet/screens/register_screens.h"
#include "estimator/lists/stairs/screens/register_screens.h"
#include "estimator/lists/wall/screens/register_screens.h"
#include "estimator/shell/codingsheet/sheet_screen.h"
#include "tests/estimator/project/header/screens/screen_fixture.h"
#include "tests/support/screenshot.h"
#include "tests/support/table_clicks.h"
#include "ui/grid/grid.h"

namespace sheet_paste {

using namespace ::tests;
using estimator::shell::codingsheet::SheetScreen;

struct SheetRow {
  const char* name;
  const char* opener;
  const char* form;
  const char* table;
  int markCell;               // the first cell of 記号 on a mark's first line
  bool cellsFromActiveLine;   // a block of cells pastes from the cursor's line, not the block's top
};

std::ostream& operator<<(std::ostream& os, const SheetRow& r) { return os << r.name; }

const SheetRow kSheets[] = {
    {"L1", "Com_L1_Click", "Frm_L1", "基礎リスト", 3, false},
    {"L2", "Com_L2_Click", "Frm_L2", "柱リスト", 3, false},
    {"L3", "Com_L3_Click", "Frm_L3", "梁リスト", 5, false},
    {"L4", "Com_L4_Click", "Frm_L4", "床一般リスト", 4, false},
    {"L5", "Com_L5_Click", "Frm_L5", "床汎用リスト", 4, true},
    {"L6", "Com_L6_Click", "Frm_L6", "礎版ハンチリスト", 3, true},
    {"L7", "Com_L7_Click", "Frm_L7", "壁リスト", 3, false},
    {"L8", "Com_L8_Click", "Frm_L8", "地下壁リスト", 3, false},
    {"L9", "Com_L9_Click", "Frm_L9", "建具開口リスト", 3, true},
    {"L10", "Com_L10_Click", "Frm_L10", "階段リスト", 3, false},
    {"L11", "Com_L11_Click", "Frm_L11", "雑資料リスト", 5, true},
    {"L14", "Com_L14_Click", "Frm_L14", "パラペットリスト", 3, false},
};

class SheetPaste : public ScreenFixture, public testing::WithParamInterface<SheetRow> {
 protected:
  SheetPaste() {
    estimator::lists::column::screens::registerScreens(openers);
    estimator::lists::beam::screens::registerScreens(openers);
    estimator::lists::foundation::screens::registerScreens(openers);
    estimator::lists::floor::screens::registerScreens(openers);
    estimator::lists::floor_general::screens::registerScreens(openers);
    estimator::lists::wall::screens::registerScreens(openers);
    estimator::lists::opening::screens::registerScreens(openers);
    estimator::lists::stairs::screens::registerScreens(openers);
    estimator::lists::parapet::screens::registerScreens(openers);
    estimator::lists::misc_data::screens::registerScreens(openers);
    frame.show();
  }
  // Records M1..M8 in the row's table; the sheet opened by its command, its grid focused.
  void open() {
    const SheetRow& row = GetParam();
    for (int k = 1; k <= 8; ++k)
      project.exec(std::string("INSERT INTO ") + row.table + " (キー, 記号, ＳＥＱ) VALUES (?1, ?2, ?3)",
                   {std::int64_t(k), "M" + std::to_string(k) + "      ", "   " + std::to_string(k)});
    s = openThrough<SheetScreen>(row.opener, row.form);
    ASSERT_TRUE(s);
    QApplication::setActiveWindow(&frame);
    s->SS->setFocus();
    lines = s->sheet()->layout().rowsPerRecord();
  }
  void clickHeader(int row, Qt::KeyboardModifiers m = Qt::NoModifier) { tests::clickRowHeader(*s->SS->view(), row, m); }
  void clickCell(int row, int col, Qt::KeyboardModifiers m = Qt::NoModifier) { tests::clickCell(*s->SS->view(), row, col, m); }
  // The mark's two cells on sheet row r.
  std::string markAt(int r) const {
    const int c = GetParam().markCell;
    return (s->SS->text(r, c) + s->SS->text(r, c + 1)).toStdString();
  }
  SheetScreen* s = nullptr;
  int lines = 1;
};

// The way: M1 copied by its row headers; row header 3 clicked, row header 8 Shift+clicked;
// 貼り付け. The cursor stands on row 8: M1 goes into the record of row 8, and row 3's stays.
TEST_P(SheetPaste, WholeMarksGoInAtTheMarkOfTheCursor) {
  ASSERT_NO_FATAL_FAILURE(open());
  clickHeader(1);
  s->mnuCopy->trigger();
  clickHeader(3);
  clickHeader(8, Qt::ShiftModifier);
  ASSERT_EQ(s->SS->activeCell().row, 8);
  ASSERT_TRUE(s->SS->rowFullySelected(3));
  const int at = (8 - 1) / lines * lines + 1;  // the first line of row 8's record
  const std::string kept = markAt(3);
  s->mnuPaste->trigger();
  EXPECT_EQ(markAt(at), "M1") << "the record of the cursor's line";
  EXPECT_EQ(markAt(3), kept) << "the block's first record keeps its mark";
  if (GetParam().name == std::string("L3")) tests::saveScreenshot(*s, "Frm_L3_pasted_at_the_cursor");
  ASSERT_TRUE(s->requestClose());
}

// A block of cells: M1's two cells copied; the cell of row 3 clicked, the one of row 7 (the first
// line of a mark on every sheet) Shift+clicked; 貼り付け.
TEST_P(SheetPaste, ABlockOfCellsGoesInWhereTheSheetsRuleSays) {
  ASSERT_NO_FATAL_FAILURE(open());
  const int c = GetParam().markCell;
  clickCell(1, c);
  clickCell(1, c + 1, Qt::ShiftModifier);
  s->mnuCopy->trigger();
  clickCell(3, c);
  clickCell(7, c + 1, Qt::ShiftModifier);
  ASSERT_EQ(s->SS->activeCell(), (ui::Cell{7, c + 1}));
  const std::string at3 = markAt(3), at7 = markAt(7);
  s->mnuPaste->trigger();
  if (GetParam().cellsFromActiveLine) {
    EXPECT_EQ(markAt(7), "M1");
    EXPECT_EQ(markAt(3), at3);
  } else {
    EXPECT_EQ(markAt(3), "M1");
    EXPECT_EQ(markAt(7), at7);
  }
  ASSERT_TRUE(s->requestClose());
}

INSTANTIATE_TEST_SUITE_P(Sheets, SheetPaste, testing::ValuesIn(kSheets),
                         [](const testing::TestParamInfo<SheetRow>& info) { return std::string(info.param.name); });

}  // namespace sheet_paste
