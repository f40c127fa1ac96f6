// The wall-type take-off 壁式拾い by line kind: what each kind keeps of cells 4-25, the lines
// that are no record, and rows coming back as the lines they were saved from.
#include <gtest/gtest.h>

#include "estimator/shell/records/record_layout.h"
#include "estimator/takeoff/wall_type/wz_record.h"
#include "tests/support/server_fixture.h"

namespace {

namespace tk = estimator::takeoff;
namespace wt = estimator::takeoff::wall_type;
namespace rec = estimator::shell::records;
using wt::WzKind;

using Cells = std::vector<std::pair<int, std::string>>;

// Builds a line of 113 cells that is blank except for WZ in cells 1 and 2 and the given texts.
// Cell numbers count from 1, and a later entry overwrites an earlier one where they overlap.
std::u32string line(const Cells& at) {
  std::u32string l(113, U' ');
  l[0] = U'W', l[1] = U'Z';
  for (const auto& [cell, text] : at) {
    // Splitting into code points gives each character one cell, so Japanese text does not shift
    // what follows as its bytes would.
    const std::u32string t = rec::codePoints(text);
    for (std::size_t k = 0; k < t.size(); ++k) l[std::size_t(cell - 1) + k] = t[k];
  }
  return l;
}

TEST(WzKinds, ALineAndAStoredRowTellTheirKindAlike) {
  // The same kind told in two ways: from the cells of a line, and from the Ｔ and name fields of a
  // stored row.
  struct Case {
    Cells cells;
    const char* t;
    const char* lineName;
    WzKind kind;
  };
  // A comment needs "*" in cell 3 and again in cell 4, which in a stored row is the first
  // character of the name; "*" with the name "x*" is an element. A small "t" makes no header.
  const Case cases[] = {
      {{{3, "T"}}, "T", "X1", WzKind::LineHeader},
      {{{3, "**"}}, "*", "*note", WzKind::Comment},
      {{{3, "*"}, {5, "*"}}, "*", "x*", WzKind::Element},  // "*" alone is no comment
      {{{3, "t"}}, "t", "", WzKind::Element},
      {{{4, "W1"}}, "", "", WzKind::Element},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t + std::string("|") + c.lineName);
    EXPECT_EQ(wt::wzLineKind(line(c.cells)), c.kind);
    EXPECT_EQ(wt::wzKind(c.t, c.lineName), c.kind);
  }
}

class WzTable : public ::testing::Test {
 protected:
  WzTable() : project(f.project()) {}
  // Meant for a table of exactly one row. With any other count it returns a text such as "<2
  // rows>", so the failed comparison itself tells what went wrong.
  std::string storedValue(const char* column) {
    const auto rows = project.query(std::string("SELECT \"") + column + "\" AS v FROM 壁式拾い");
    return rows.size() == 1 ? rows[0].text("v") : "<" + std::to_string(rows.size()) + " rows>";
  }
  tests::ServerFixture f;
  platform::db::Connection project;
};

TEST_F(WzTable, EveryStoredFieldIsAColumnOfTheTable) {
  const tk::TakeoffSheet& s = wt::wzSheet();
  // Stops here if the table is missing, since every column check after it would fail as well.
  ASSERT_TRUE(project.tableExists(s.table));
  EXPECT_TRUE(project.columnExists(s.table, s.codeColumn));
  for (const rec::StoredField& sf : rec::storedFields(s.layout))
    EXPECT_TRUE(project.columnExists(s.table, sf.field->column)) << sf.field->column;
}

TEST_F(WzTable, EachKindSavesItsOwnFieldsOfCellsFourToTwentyFive) {
  struct Case {
    const char* name;
    Cells cells;
    const char* column;
    std::string stored;
  };
  // Cells 20 to 25 mean different things by kind: 20 is 階１ in a header and 個所 in an element, 22 is
  // 階２ or 補正指示, and 24 is 通り倍数 in a header but is not kept for an element.
  const Cells header = {{3, "T"}, {4, "x1"}, {20, "1"}, {22, "1"}, {24, " 2"}};
  const Cells element = {{4, "  W1"}, {12, " D1"}, {20, " 2"}, {22, "-"}, {24, "9"}};
  // Takes the cells by value, so header and element stay unchanged for the other cases.
  auto with = [](Cells c, std::pair<int, std::string> more) {
    c.push_back(std::move(more));
    return c;
  };
  // Storeys are stored right-aligned, "1" as " 1", and marks left-aligned, "  W1" as "W1      ". A
  // header whose second storey repeats the first stores it blank, while a comment with the same
  // two storeys keeps both.
  const Case cases[] = {
      {"header Ｔ", header, "Ｔ", "T"},
      {"header name as typed", header, "通り名", "x1          "},
      {"header storey", header, "階１", " 1"},
      {"header repeated storey", header, "階２", "  "},
      {"header multiplier", header, "通り倍数", " 2"},
      {"header no mark", header, "記号", "        "},
      {"header no places", header, "個所", "  "},
      {"header no instruction", header, "補正指示", " "},
      {"header 16-19 carry nothing", with(header, {16, "Z"}), "建具記号", "        "},
      {"comment name", {{3, "**"}, {5, "note"}}, "通り名", "*note       "},
      {"comment keeps 階２", {{3, "**"}, {20, "1"}, {22, "1"}}, "階２", " 1"},
      {"element mark left", element, "記号", "W1      "},
      {"element opening left", element, "建具記号", "D1      "},
      {"element places", element, "個所", " 2"},
      {"element instruction", element, "補正指示", "-"},
      {"element no name", element, "通り名", "            "},
      {"element no storey", element, "階１", "  "},
      {"element 23-25 carry nothing", element, "通り倍数", "  "},
      {"end columns off the sheet", element, "左端部記号寸法", "    "},
      {"shared cells as typed", with(element, {70, "13"}), "径", "13"},
      {"code", element, "区分ＷＺ", "WZ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto records = wt::wzRecords({line(c.cells)});
    ASSERT_EQ(records.size(), 1u);
    // The cases write to one table in turn, and storedValue accepts a single row, so each write
    // has to replace what the previous case saved.
    wt::writeWz(project, records);
    EXPECT_EQ(storedValue(c.column), c.stored);
  }
}

TEST_F(WzTable, LinesWithNothingInCellsThreeToNinetySixAreNoRecords) {
  const auto records =
      wt::wzRecords({line({{97, "1"}, {99, "12345"}, {110, "   7"}}), line({{96, "A"}}), line({}), line({{3, "T"}})},
                    {std::nullopt, std::optional<std::int32_t>(255), std::nullopt, std::nullopt});
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].key, 1);
  EXPECT_EQ(records[0].colour, 255);
  EXPECT_EQ(records[1].key, 2);
  EXPECT_EQ(wt::wzKind(records[1]), WzKind::LineHeader);
}

TEST_F(WzTable, StoredRowsComeBackAsTheirLinesAndKeepOnlyTheirKindsFields) {
  const std::vector<std::u32string> lines = {
      line({{3, "T"}, {4, "X1"}, {20, " 1"}, {22, " 3"}, {24, " 2"}, {26, "L"}, {27, " 300"}, {47, "S"}, {110, "   1"}}),
      line({{4, "W18"}, {89, "1"}, {93, "2"}}),
      line({{12, "D1"}, {20, " 2"}}),
      line({{22, "-"}, {31, " 1200"}, {41, " 2000"}, {57, "D "}}),
      line({{3, "**"}, {5, "free text"}, {20, "1"}, {22, "1"}}),
  };
  wt::writeWz(project, wt::wzRecords(lines));
  const auto rows = wt::readWz(project);
  // The loop below indexes lines and kinds by row, so the sizes must agree first.
  ASSERT_EQ(rows.size(), lines.size());
  const WzKind kinds[] = {WzKind::LineHeader, WzKind::Element, WzKind::Element, WzKind::Element, WzKind::Comment};
  for (std::size_t k = 0; k < rows.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(rows[k].kind, kinds[k]);
    EXPECT_EQ(rows[k].record.key, int(k) + 1);
    std::u32string expected = lines[k];
    // Cells 20 to 23 held "1 " and "1 " as typed. Stored as numbers of width 2 they come back as "
    // 1" twice, the only difference from the lines saved.
    if (k == 4) expected[19] = U' ', expected[20] = U'1', expected[21] = U' ', expected[22] = U'1';  // storeys formatted
    EXPECT_EQ(wt::wzLine(rows[k].record), expected);
  }

  // Another writer's row with both kinds' fields: a load shows only the row's own.
  project.exec("DELETE FROM 壁式拾い");
  // Both rows fill the name and storey of a header as well as the marks, places and instruction of
  // an element; only Ｔ differs.
  project.exec(
      "INSERT INTO 壁式拾い (キー, Ｔ, 通り名, 階１, 記号, 建具記号, 個所, 補正指示) VALUES "
      "(1, 'T', 'X1', ' 1', 'W1', 'D1', ' 2', 'C'), (2, ' ', 'Y1', ' 2', 'W2', 'D2', ' 3', 'C')");
  const auto mixed = wt::readWz(project);
  ASSERT_EQ(mixed.size(), 2u);
  // With T the row shows its name and storey, and the element fields stay off the line; the second
  // row shows the reverse.
  EXPECT_EQ(wt::wzLine(mixed[0].record), line({{3, "T"}, {4, "X1"}, {20, " 1"}}));
  EXPECT_EQ(wt::wzLine(mixed[1].record), line({{4, "W2"}, {12, "D2"}, {20, " 3"}, {22, "C"}}));
  EXPECT_EQ(mixed[1].value("通り名"), "Y1");  // as stored; the next save blanks it
  // Saving goes through the lines, which no longer carry the other kind's fields, so these are
  // blanked in the table at their full widths.
  wt::writeWz(project, wt::wzRecords({wt::wzLine(mixed[0].record), wt::wzLine(mixed[1].record)}));
  EXPECT_EQ(project.query("SELECT 記号 AS v FROM 壁式拾い WHERE キー = 1")[0].text("v"), "        ");
  EXPECT_EQ(project.query("SELECT 通り名 AS v FROM 壁式拾い WHERE キー = 2")[0].text("v"), "            ");
}

}  // namespace
