// The record codec over a table of layouts: the storey table's one-line record and a list's
// two-line record.
#include <gtest/gtest.h>

#include "estimator/project/header/storey_table.h"
#include "estimator/shell/records/record_layout.h"
#include "platform/text/utf8.h"
#include "tests/estimator/shell/records/two_row_layout.h"

namespace estimator::shell::records::test {
namespace {

// The loop has no step of its own: nextCodePoint moves pos past the character it reads. One
// element then stands for one cell, which is how the records are counted.
std::u32string u32(std::string_view utf8) {
  std::u32string out;
  for (std::size_t pos = 0; pos < utf8.size();) out.push_back(platform::text::nextCodePoint(utf8, pos));
  return out;
}

const RecordLayout& storey() { return project::header::storeyRecordLayout(); }

// The layout is held as a function and called only when the test runs, so building the static
// table does not build the layouts.
struct CodecCase {
  const char* name;
  const RecordLayout& (*layout)();
  std::vector<std::string> values;   // encoded
  std::vector<std::string> lines;    // the record
  std::vector<std::string> decoded;  // the record's values, as wide as their fields
};

std::ostream& operator<<(std::ostream& os, const CodecCase& c) { return os << c.name; }

// The blanks between the last value, which ends in cell 64, and SEQ in cell 80. It must stay above
// kCases, which uses it while being initialised.
const std::string kSpare(15, ' ');

// Encoding pads on the right and does not justify: "35" in a five-cell field becomes "35   ", and
// "12345" in a four-cell field is cut to "1234". Values missing from the end of the list leave
// their fields blank, so decoded can be longer than values.
const CodecCase kCases[] = {
    {"StoreyRowInFull", storey,
     {"B1", "  ", " 3500", "  400", "2", "4", "  6", " 10", "G ", "G1      ", "  80", "B ", "B1      ", "  40",
      "S1      ", " 120", "  12"},
     {"A5B1   3500  40024  6 10G G1        80B B1        40S1       120" + kSpare + "  12"},
     {"B1", "  ", " 3500", "  400", "2", "4", "  6", " 10", "G ", "G1      ", "  80", "B ", "B1      ", "  40",
      "S1      ", " 120", "  12"}},
    {"StoreyShortValuesLeaveBlanksAndLongOnesAreCut", storey,
     {"F", "", "35", "", "", "", "", "", "", "ｹﾞｰﾄ1", "", "", "", "", "", "12345", "123456"},
     {"A5F   35                  ｹﾞｰﾄ1                             1234" + kSpare + "1234"},
     {"F ", "  ", "35   ", "     ", " ", " ", "   ", "   ", "  ", "ｹﾞｰﾄ1   ", "    ", "  ", "        ", "    ",
      "        ", "1234", "1234"}},
    {"StoreyNoValues", storey, {}, {"A5" + std::string(81, ' ')},
     {"  ", "  ", "     ", "     ", " ", " ", "   ", "   ", "  ", "        ", "    ", "  ", "        ", "    ",
      "        ", "    ", "    "}},
    {"ListRecordOverTwoLines", twoRowRecordLayout,
     {"BM", "C01", " 3", "  12", " 1", "SD"},
     {"T1BMC01 3  12", "T2 1 SD      "},
     {"BM", "C01", " 3", "  12", " 1", "SD"}},
    {"ListRecordWithTheSecondLineBlank", twoRowRecordLayout,
     {"G", "g1"},
     {"T1G g1       ", "T2           "},
     {"G ", "g1 ", "  ", "    ", "  ", "  "}},
};

class Codec : public ::testing::TestWithParam<CodecCase> {};

TEST_P(Codec, EncodesTheValuesAtTheirCellsAndDecodesThemBack) {
  const CodecCase& c = GetParam();
  std::vector<std::u32string> lines;
  for (const std::string& l : c.lines) lines.push_back(u32(l));
  EXPECT_EQ(encodeRecord(c.layout(), c.values), lines);
  EXPECT_EQ(decodeRecord(c.layout(), lines), c.decoded);
  // Values already as wide as their fields must survive the round trip, even where the first
  // encoding cut or padded them.
  EXPECT_EQ(decodeRecord(c.layout(), encodeRecord(c.layout(), c.decoded)), c.decoded);
}

INSTANTIATE_TEST_SUITE_P(Layouts, Codec, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The stored count includes SEQ and runs on over the lines of a record: the list has four fields
// on its first line and two on its second, so its last column is not SEQ.
struct LayoutCase {
  const char* name;
  const RecordLayout& (*layout)();
  int stored;
  int seqCell;
  const char* lastColumn;
};

std::ostream& operator<<(std::ostream& os, const LayoutCase& c) { return os << c.name; }

class Map : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(Map, StoresItsNamedFieldsInOrderAndFindsTheSequenceNumber) {
  const RecordLayout& l = GetParam().layout();
  const std::vector<StoredField> fields = storedFields(l);
  // Has to be an ASSERT, since back() below is undefined on an empty vector.
  ASSERT_EQ(int(fields.size()), GetParam().stored);
  EXPECT_EQ(fields.back().field->column, GetParam().lastColumn);
  EXPECT_EQ(l.seqCell(), GetParam().seqCell);
  for (std::size_t i = 0; i < fields.size(); ++i) EXPECT_EQ(columnIndex(l, fields[i].field->column), int(i));
  EXPECT_EQ(columnIndex(l, "no such column"), -1);
  // Fields lie inside the line, in cell order, without overlapping.
  for (const RecordLine& line : l.lines) {
    // Starts again for each line, as lines number their cells separately. After a field in cells
    // 3-4 the next may begin at 5 or later; gaps are allowed.
    int next = l.firstInputCell;
    for (const RecordField& f : line.fields) {
      EXPECT_GE(f.first, next) << f.column;
      EXPECT_LE(f.last(), l.cells) << f.column;
      next = f.last() + 1;
    }
  }
}

// The names become part of the test names, so they must be unique and without blanks or
// punctuation.
INSTANTIATE_TEST_SUITE_P(Layouts, Map,
                         ::testing::Values(LayoutCase{"Storey", storey, 17, 80, "SEQ"},
                                           LayoutCase{"List", twoRowRecordLayout, 6, 10, "材種"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Decode, ADoubleByteCharacterAMissingCellAndAMissingLineAreBlanks) {
  // The length 6 is needed because the text holds a zero character, where a plain literal would
  // end. Ｂ and the zero fill cells 3-4 and read as two blanks; the mark in cells 5-7 gets its
  // third blank from beyond the line's end.
  const std::vector<std::string> values = decodeRecord(twoRowRecordLayout(), {std::u32string(U"T1Ｂ\0M1", 6)});
  EXPECT_EQ(values, (std::vector<std::string>{"  ", "M1 ", "  ", "    ", "  ", "  "}));
  const std::vector<std::string> kept = decodeRecord(twoRowRecordLayout(), {u32("T1 Gｱ1"), u32("T2")});
  EXPECT_EQ(kept[0], " G");
  EXPECT_EQ(kept[1], "ｱ1 ");  // half-width katakana is single-byte
}

// Rows are grouped by count, not by their code letters: the same three rows make two records of
// two lines, or three of the one-line storey layout. The line filled in is blank over all 13
// cells, without its "T2".
TEST(SplitRecords, TakesWholeRecordsAndFillsACutLastOne) {
  const std::vector<std::u32string> rows{U"T1A", U"T2B", U"T1C"};
  const auto records = splitRecords(twoRowRecordLayout(), rows);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0], (std::vector<std::u32string>{U"T1A", U"T2B"}));
  EXPECT_EQ(records[1][0], U"T1C");
  EXPECT_EQ(records[1][1], std::u32string(13, U' '));
  EXPECT_EQ(splitRecords(storey(), rows).size(), 3u);
}

// The table's fields stop before SEQ, which the record layout does count, so the last one here is
// the sixteenth value of the full storey row, " 120". Index 14 is the "S1" before it.
TEST(StoreyMap, TheTableFieldsAreTheRecordsValueFields) {
  const auto& fields = project::header::storeyFields();
  EXPECT_EQ(fields.front().column, "階垂直");
  EXPECT_EQ(fields.back().column, "壁延長");
  EXPECT_EQ(fields.back().last(), project::header::kStoreyValueLast);
  EXPECT_EQ(project::header::storeyFieldIndex("スラブ記号"), 14);
}

}  // namespace
}  // namespace estimator::shell::records::test
