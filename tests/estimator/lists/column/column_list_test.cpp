// The column list's record: the sheet's two lines ⇄ 柱リスト, through the codec and the table.
#include <gtest/gtest.h>

#include "estimator/lists/column/column_list.h"
#include "platform/text/utf8.h"
#include "tests/estimator/lists/common/mark_rows.h"
#include "tests/estimator/shell/run/run_fixture.h"

namespace {

using namespace estimator::lists::column;
namespace rec = estimator::shell::records;

using tests::u32;

// A sheet of blank marks, text written at (mark, line, cell).
class Sheet : public tests::MarkRows {
 public:
  explicit Sheet(int marks) : MarkRows(marks, U"C1", U"C2", kColumnCells) {}
};

// Colours are given one per sheet mark, counted before blank marks are dropped. They may be left
// out.
std::vector<ColumnMark> save(const tests::MarkRows& s, std::vector<std::optional<std::int32_t>> colours = {}) {
  return columnMarksFromRows(s.rows(), colours);
}

TEST(ColumnRecord, TheMapCoversBothLinesAndEveryColumnButTheFixedOnes) {
  const rec::RecordLayout& l = columnRecordLayout();
  EXPECT_EQ(l.cells, 109);
  ASSERT_EQ(l.lines.size(), 2u);
  EXPECT_EQ(l.seqCell(), 106);
  EXPECT_EQ(l.lines[0].lastInputCell, 105);
  EXPECT_EQ(l.lines[1].lastInputCell, 104);
  // 82 columns less キー, the code columns, the two fixed blanks and 行色属性.
  EXPECT_EQ(rec::storedFields(l).size(), 82u - 6u);
  // None of the locked cells may belong to a field on the second line, or a stored column would be
  // tied to a cell closed to input.
  for (int c : columnLockedCells()) EXPECT_EQ(l.lines[1].fieldAt(c), nullptr) << c;
  // The terms add up to 40. The loop above also passes for an empty list, so this count is what
  // catches a locked cell left out.
  EXPECT_EQ(columnLockedCells().size(), 2u + 10u + 5u + 1u + 3u + 2u + 3u + 1u + 12u + 1u);
}

// The typed text goes into mark 1 at the given line and cell, both counted from 1, and the saved
// column must then equal the stored text, padding included. The name only labels a failure.
struct SavedField {
  const char* name;
  int line;
  int cell;
  const char* typed;
  const char* column;
  const char* stored;
};

class SavedFields : public ::testing::TestWithParam<SavedField> {};

TEST_P(SavedFields, AreFormattedForTheTable) {
  const SavedField& c = GetParam();
  Sheet s(1);
  s.put(1, 1, 104, "C ");  // something else in the mark, so that it is kept
  s.put(1, c.line, c.cell, c.typed);
  const auto marks = save(s);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].value(c.column), c.stored) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Fields, SavedFields,
    ::testing::Values(SavedField{"mark left-aligned", 1, 3, "  AB", "記号", "AB      "},
                      SavedField{"apostrophe", 1, 3, "O'K", "記号", "O'K     "},
                      SavedField{"storey right", 1, 11, "1 ", "階１", " 1"},
                      SavedField{"storey upper", 1, 11, "ph", "階１", "PH"},
                      SavedField{"reference as typed", 2, 3, " X1", "参照記号", " X1     "},
                      SavedField{"reference storey as typed", 2, 11, "1 ", "参照階", "1 "},
                      SavedField{"full width", 1, 3, "A柱B", "記号", "A B     "},
                      SavedField{"zero stays", 1, 18, "0", "断面短辺", "0   "},
                      SavedField{"a size as it stands", 1, 18, " 6 0", "断面短辺", " 6 0"},
                      SavedField{"inner tie", 2, 61, "12345", "フープ一般長さ_中子", "12345"},
                      SavedField{"spiral sub-hoop", 2, 80, "A", "Ｓサブタイプ", "A"},
                      SavedField{"confinement", 1, 102, "04", "拘束筋本数", "04"}));

// The storeys are compared after they are normalised: "1 " becomes " 1" and "b1" becomes "B1", so
// marks 1 and 2 lose their second storey. Mark 3 runs from 1 to 2 and keeps it.
TEST(ColumnSave, TheLastStoreyRepeatingTheFirstIsBlank) {
  Sheet s(3);
  s.put(1, 1, 11, " 1").put(1, 1, 13, "1 ");
  s.put(2, 1, 11, "B1").put(2, 1, 13, "b1");
  s.put(3, 1, 11, " 1").put(3, 1, 13, " 2");
  const auto marks = save(s);
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(marks[0].value("階２"), "  ");
  EXPECT_EQ(marks[1].value("階２"), "  ");
  EXPECT_EQ(marks[2].value("階２"), " 2");
}

// A sequence number, code letters or full-width characters alone don't count as content, so marks
// 2, 4 and 5 drop out. Marks 1, 3 and 6 become keys 1, 2 and 3, without gaps.
TEST(ColumnSave, BlankMarksGoAndTheRestAreNumberedInSheetOrder) {
  Sheet s(6);
  s.put(1, 1, 3, "C1");
  s.put(2, 1, 106, "  12");     // a sequence number alone
  s.put(3, 2, 104, "1");        // 記号印刷 alone
  s.put(4, 1, 1, "XX");         // code letters alone
  s.put(5, 1, 3, "全角");        // full-width characters alone
  s.put(6, 2, 3, "C2");
  // The 255 in third place must follow sheet mark 3 to key 2. Pairing colours by the new key would
  // give it to C2.
  const auto marks = save(s, {std::nullopt, std::nullopt, 255, std::nullopt, std::nullopt, 16777215});
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(marks[0].key, 1);
  EXPECT_EQ(marks[0].value("記号"), "C1      ");
  EXPECT_EQ(marks[1].key, 2);
  EXPECT_EQ(marks[1].value("記号印刷"), "1");
  EXPECT_EQ(marks[1].colour, 255);
  EXPECT_EQ(marks[2].key, 3);
  EXPECT_EQ(marks[2].value("参照記号"), "C2      ");
  EXPECT_EQ(save(Sheet(50)).size(), 0u);
}

class ColumnTable : public ::testing::Test {
 protected:
  // The marks returned come from the table, not from the list that was saved.
  std::vector<ColumnMark> roundTrip(const tests::MarkRows& s, std::vector<std::optional<std::int32_t>> colours = {}) {
    writeColumnList(db.conn(), save(s, std::move(colours)));
    return readColumnList(db.conn());
  }
  tests::ProjectCopy db;
};

TEST_F(ColumnTable, SavedMarksLoadAsTheyWereTyped) {
  Sheet s(2);
  s.put(1, 1, 3, "C1").put(1, 1, 11, " 1").put(1, 1, 13, " 3").put(1, 1, 17, "R").put(1, 1, 18, " 600");
  s.put(1, 1, 26, "A10 8").put(1, 1, 54, "AB13100").put(1, 2, 3, "X").put(1, 2, 15, "2").put(1, 2, 104, "1");
  s.put(2, 1, 3, "C2");
  const auto marks = roundTrip(s, {12345, std::nullopt});
  ASSERT_EQ(marks.size(), 2u);
  const auto lines = columnMarkLines(marks[0]);
  ASSERT_EQ(lines.size(), 2u);
  // Positions in substr count from 0 and cells from 1, so this covers cells 1 to 30: the mark in
  // 3-10, the storeys in 11-14, the shape code in 17 and the first section size in 18-21.
  EXPECT_EQ(lines[0].substr(0, 30), u32("C1C1       1 3  R 600    A10 8"));
  EXPECT_EQ(lines[0].substr(53, 7), u32("AB13100"));
  EXPECT_EQ(lines[1].substr(0, 16), u32("C2X           2 "));
  EXPECT_EQ(lines[1][103], U'1');
  EXPECT_EQ(lines[1].size(), 105u);  // 106-109 of the C2 line stay empty
  EXPECT_EQ(marks[0].colour, 12345);
  EXPECT_EQ(marks[1].colour, std::nullopt);
  // Ordering by key makes the second row the mark saved without a colour. The fixed blanks are
  // stored as two and five spaces, not as NULL.
  const auto fixed = db.conn().query("SELECT 区分Ｃ１, 区分Ｃ２, 空白１, 空白２, 行色属性 FROM 柱リスト ORDER BY キー");
  EXPECT_EQ(fixed[0].text("区分Ｃ１"), "C1");
  EXPECT_EQ(fixed[0].text("区分Ｃ２"), "C2");
  EXPECT_EQ(fixed[0].text("空白１"), "  ");
  EXPECT_EQ(fixed[0].text("空白２"), "     ");
  EXPECT_TRUE(platform::db::isNull(fixed[1]["行色属性"]));
  // Every text field is stored as wide as its field.
  EXPECT_EQ(db.conn().query("SELECT 断面長辺 FROM 柱リスト WHERE キー = 2")[0].text("断面長辺"), "    ");
}

TEST_F(ColumnTable, NullAndLongValuesFromOtherWritersShowAsBlanksAndCut) {
  db.conn().exec("INSERT INTO 柱リスト (キー, 記号, 断面短辺, 行色属性) VALUES (5, 'ABCDEFGHIJ', NULL, NULL)");
  db.conn().exec("INSERT INTO 柱リスト (キー, 記号, 主筋１径) VALUES (2, 'Z', '１')");
  const auto marks = readColumnList(db.conn());
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(marks[0].key, 2);  // in キー order
  const auto lines = columnMarkLines(marks[1]);
  EXPECT_EQ(lines[0].substr(2, 8), u32("ABCDEFGH"));
  EXPECT_EQ(lines[0].substr(17, 4), u32("    "));
  // A full-width character shows, and is saved as a space.
  const auto z = columnMarkLines(marks[0]);
  EXPECT_EQ(z[0][26], U'１');
  std::vector<std::u32string> rows;
  for (const auto& m : marks)
    for (std::u32string& l : columnMarkLines(m)) rows.push_back(std::move(l));
  // The four lines just loaded go back through the save, so values from another writer take on the
  // sheet's widths.
  const auto saved = columnMarksFromRows(rows, {});
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0].value("主筋１径"), "  ");
  EXPECT_EQ(saved[1].value("記号"), "ABCDEFGH");
  EXPECT_EQ(saved[1].value("断面短辺"), "    ");
}

TEST_F(ColumnTable, AFailedSaveLeavesTheTableAsItWas) {
  Sheet s(1);
  s.put(1, 1, 3, "OLD");
  writeColumnList(db.conn(), save(s));
  // The trigger has to compare the padded text, since 記号 is stored eight wide. A plain 'BAD' would
  // never match.
  db.conn().exec("CREATE TRIGGER refuse BEFORE INSERT ON 柱リスト WHEN NEW.記号 = 'BAD     ' BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  Sheet t(2);
  // NEW alone would pass the trigger. The single OLD row at the end shows that the save is undone
  // as a whole: NEW isn't kept and OLD isn't lost.
  t.put(1, 1, 3, "NEW").put(2, 1, 3, "BAD");
  EXPECT_THROW(writeColumnList(db.conn(), save(t)), std::exception);
  const auto marks = readColumnList(db.conn());
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0].value("記号"), "OLD     ");
}

}  // namespace
