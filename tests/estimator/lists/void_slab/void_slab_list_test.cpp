// The void-slab list's record map, its codec and the row commands of its mark list.
#include <gtest/gtest.h>

#include "estimator/lists/void_slab/void_slab_list.h"
#include "tests/estimator/shell/run/run_fixture.h"

namespace {

using namespace estimator::lists::void_slab;
namespace common = estimator::lists::common;
namespace rec = estimator::shell::records;

// Follows a mark through the list: a row of numbered cells becomes a ListMark in voidMarksOf, is
// written to the project's table, read back and turned into a row again by voidRowsOf. The record
// layout joins the two sides, since each of its fields names both a span of cells and a table
// column. The row commands work on the vector of rows alone, without the database, and count rows
// from 1. Their case is one sequence, each step relying on the rows the step before has left.
VoidRow listRow(std::initializer_list<std::pair<int, const char*>> at) {
  VoidRow r = blankVoidRow();
  for (auto [cell, text] : at) putRowCells(r, cell, rec::codePoints(text));
  return r;
}

TEST(VoidRecord, EveryColumnOfTheTableIn615Cells) {
  const auto fields = rec::storedFields(voidRecordLayout());
  EXPECT_EQ(fields.size(), 345u);
  EXPECT_EQ(voidRecordLayout().cells, 615);
  EXPECT_EQ(fields.back().field->column, "ＳＥＱ");
  EXPECT_EQ(fields.back().field->last(), 609);
  // The fields tile cells 3-609 without a gap.
  int next = 3;
  // Each field must start right after the one before, so an overlap or a wrong order fails here as
  // well as a gap.
  for (const rec::StoredField& s : fields) {
    EXPECT_EQ(s.field->first, next) << s.field->column;
    next = s.field->last() + 1;
  }
  tests::ProjectCopy db;
  const auto rows = db.conn().query("SELECT * FROM ボイドリスト");
  // A layout column that the project's table lacks gives a negative index, and its name is
  // printed.
  for (const rec::StoredField& s : fields) EXPECT_GE(rows.columnIndex(s.field->column), 0) << s.field->column;
  EXPECT_EQ(voidTable().column("長辺下端Ｉピッチ"), voidTable().column("巾止短辺Ａ材種") - 1);
  // The pitch fills cells 420-422, the last three of the group starting at 412, and the width-stop
  // grades follow at 423.
  EXPECT_EQ(voidRecordLayout().lines[0].fieldAt(412 + 8)->column, "長辺下端Ｉピッチ");
  EXPECT_EQ(voidRecordLayout().lines[0].fieldAt(525)->column, "巾止長辺Ｉ材種");
}

struct SaveCase {
  const char* name;
  VoidRow line;
  const char* column;
  const char* stored;
};

class VoidSave : public ::testing::TestWithParam<SaveCase> {};

TEST_P(VoidSave, StoresTheRow) {
  const auto marks = voidMarksOf({GetParam().line});
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(voidValue(marks[0], GetParam().column), GetParam().stored);
}

// Each case types a few cells and looks at one column. A row holding nothing but a sequence number
// is still a mark and gets its 部位 V; a second storey equal to the first is stored blank. The
// full-width digit takes one cell and becomes one blank, so "２00" in four cells is stored as " 00
// ".
INSTANTIATE_TEST_SUITE_P(
    Fields, VoidSave,
    ::testing::Values(SaveCase{"SeqOnlyKept", listRow({{606, "  12"}}), "部位", "V"},
                      SaveCase{"SeqAsTyped", listRow({{606, "  12"}}), "ＳＥＱ", "  12"},
                      SaveCase{"StoreyRight", listRow({{12, "1 "}, {14, "1 "}}), "階１", " 1"},
                      SaveCase{"SameStoreyBlank", listRow({{12, "1 "}, {14, "1 "}}), "階２", "  "},
                      SaveCase{"Apostrophe", listRow({{4, "V'1"}}), "記号", "V'1     "},
                      SaveCase{"FullWidthBlank", listRow({{16, "２00"}}), "ボイド厚", " 00 "},
                      SaveCase{"PitchAsStored", listRow({{412 + 8, "150"}}), "長辺下端Ｉピッチ", "150"},
                      SaveCase{"SupportBarsKept", listRow({{597, "13"}}), "受筋径", "13"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VoidSave, BlankRowsGoAndKeysRunWithoutGaps) {
  const auto marks = voidMarksOf({listRow({{4, "V1"}}), blankVoidRow(), listRow({{610, "x"}}) /* nothing a face types: dropped */, listRow({{4, "V2"}})});
  ASSERT_EQ(marks.size(), 2u);
  // V2 was the fourth row but gets key 2, as keys count the marks kept, not the rows.
  EXPECT_EQ(marks[1].key, 2);
  EXPECT_EQ(voidValue(marks[1], "記号"), "V2      ");
}

TEST(VoidTable, SavesWithoutAColourAndLoadsWithTheBlankRows) {
  tests::ProjectCopy db;
  const auto marks = voidMarksOf({listRow({{4, "V1"}, {16, " 250"}, {26, "2"}})});
  common::writeListTable(db.conn(), voidTable(), marks);
  const auto r = db.conn().query("SELECT キー, 部位, ボイド厚, 片持指示 FROM ボイドリスト");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].integer("キー"), 1);
  EXPECT_EQ(r[0].text("部位"), "V");
  EXPECT_EQ(r[0].text("ボイド厚"), " 250");
  EXPECT_EQ(r[0].text("片持指示"), "2");
  const auto rows = voidRowsOf(common::readListTable(db.conn(), voidTable()));
  // Loading adds 98 blank rows after the marks, so one mark gives 99 rows and index 98 is the
  // last.
  ASSERT_EQ(rows.size(), 1u + 98u);
  // The V in cell 3 was not typed: the save set it and the load brought it back, followed by the
  // mark padded to eight cells.
  EXPECT_EQ(rowCells(rows[0], 3, 9), U"VV1      ");
  EXPECT_EQ(rowCells(rows[0], 16, 4), U" 250");
  EXPECT_EQ(rowCells(rows[0], 26, 1), U"2");
  EXPECT_EQ(rows[98], blankVoidRow());
}

TEST(VoidRows, CommandsOfTheMarkList) {
  std::vector<VoidRow> rows(50, blankVoidRow());
  rows[0] = listRow({{4, "A"}, {606, "   1"}});
  rows[1] = listRow({{4, "B"}, {606, "   2"}});
  // Rows 11 to 20 are ten, which would leave 40, so blank rows make it up to 44. The longer list
  // below loses exactly its three.
  deleteVoidRows(rows, 11, 20);
  EXPECT_EQ(rows.size(), 44u);  // never fewer
  std::vector<VoidRow> big(142, blankVoidRow());
  deleteVoidRows(big, 3, 5);
  EXPECT_EQ(big.size(), 139u);
  addVoidRows(rows);
  EXPECT_EQ(rows.size(), 94u);
  const auto copied = copyVoidRows(rows, 1, 2);
  insertCopiedVoidRows(rows, 3, copied);
  EXPECT_EQ(rowCells(rows[2], 4, 1), U"A");
  EXPECT_EQ(rowCells(rows[3], 606, 4), U"    ");  // copies are numbered at the next renumbering
  insertBlankVoidRows(rows, 1, 3);
  EXPECT_EQ(rows[0], blankVoidRow());
  EXPECT_EQ(rowCells(rows[3], 4, 1), U"A");
  // B's original was row 2 and moved to 5 with the three blank rows put before it. Its copy has
  // lost its number, so the search cannot stop there. "0002" finds the same row because the values
  // are compared, not the text, and 0 means not found.
  EXPECT_EQ(findVoidSeq(rows, "2"), 5);
  EXPECT_EQ(findVoidSeq(rows, "0002"), 5);
  EXPECT_EQ(findVoidSeq(rows, "9"), 0);
  // The first column is the row number passed in, and a stored V is shown as S.
  EXPECT_EQ(voidListLine(listRow({{3, "V"}, {4, "A1"}, {12, " 1"}}), 7),
            (std::vector<std::string>{"7", "S", "A1", " 1", "", ""}));
}

}  // namespace
