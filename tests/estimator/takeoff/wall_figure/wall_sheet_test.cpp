// The wall take-off's work tables: every record is a row of its line, so split and rebuild
// give the sheet back as it was; the storey defaults of a take-off row.
#include <gtest/gtest.h>

#include "estimator/takeoff/wall_figure/wall_sheet.h"
#include "tests/support/server_fixture.h"

namespace {

namespace fg = estimator::takeoff::figure;
namespace wall = estimator::takeoff::wall_figure;

// Field widths, indexes and blank records are taken from here, so the padding helpers follow the
// sheet's declared columns; the expected values further down still spell their widths out as
// literals.
const fg::FigureTables& T() { return wall::wallSheet().tables; }

using Fields = std::vector<std::pair<std::string, std::string>>;

// Each test gets its own fixture and connection. store() fills the sheet table directly with SQL,
// the code under test moves the records to the work tables and back, and the readers below fetch
// the result in key order, so comparisons do not depend on the order the database returns rows in.
class WallTables : public ::testing::Test {
 protected:
  WallTables() : project(f.project()) {}

  // Records of 壁拾い, numbered in order; the fields not given blank at their widths.
  void store(const std::vector<Fields>& records) {
    // Keys start at 1 on each call, so a second store() in one test would repeat keys unless the
    // sheet was emptied in between.
    int k = 0;
    for (const Fields& at : records) {
      fg::FigureRecord r = T().blankRecord();
      for (const auto& [column, text] : at) {
        const int i = T().indexOf(column);
        // A misspelt field name gives a negative index and ends store() at once, before it can be
        // used as a subscript. The assertion returns without a value, which is why store() is void
        // and the record readers are not built this way.
        ASSERT_GE(i, 0) << column;
        std::string v = text;
        // Pads with blanks up to the column width and cuts anything longer. Numbers are therefore
        // given already right-aligned, as in "  3000" for a width of 6.
        v.resize(std::size_t(T().columns[std::size_t(i)].width), ' ');
        r.values[std::size_t(i)] = v;
      }
      // The key and the code W9 come first, outside the sheet's column list. Names, placeholders
      // and values must then grow in step: the key is the first bound value, W9 is a literal
      // without a placeholder, and the loop adds one of each per column.
      std::string names = "キー, 区分Ｗ９", marks = "?, 'W9'";
      std::vector<platform::db::Value> values{platform::db::val(++k)};
      for (std::size_t i = 0; i < T().columns.size(); ++i) {
        names += ", \"" + T().columns[i].name + "\"";
        marks += ", ?";
        values.push_back(r.values[i]);
      }
      project.exec("INSERT INTO 壁拾い (" + names + ") VALUES (" + marks + ")", values);
    }
  }
  // Key1, Key2 and 記号 of a work table, or キー and 記号 of the sheet.
  std::vector<std::string> keys(const std::string& table) {
    // A work table shows as "1,2 A" and the sheet as "1 A". trim() removes the padding of the mark
    // but the separating blank stays, so a row without a mark reads "1,2 " with a trailing blank.
    std::vector<std::string> out;
    const bool work = table != "壁拾い";
    for (const auto r : project.query(work ? "SELECT Key1 || ',' || Key2 || ' ' || trim(記号) AS v FROM " + table +
                                                 " ORDER BY Key1, Key2"
                                           : "SELECT キー || ' ' || trim(記号) AS v FROM 壁拾い ORDER BY キー"))
      out.push_back(r.text("v"));
    return out;
  }
  // Values are not trimmed, so expected texts must include their padding, and an all-blank field
  // differs from an empty one.
  std::vector<std::string> column(const std::string& c) {
    std::vector<std::string> out;
    for (const auto r : project.query("SELECT \"" + c + "\" AS v FROM 壁拾い ORDER BY キー")) out.push_back(r.text("v"));
    return out;
  }
  // The whole sheet as text: key, code and row colour besides the sheet's own columns. Comparing
  // two of these shows changes that a check of single fields would miss.
  std::vector<std::vector<std::string>> table() {
    std::vector<std::vector<std::string>> out;
    for (const auto r : project.query("SELECT * FROM 壁拾い ORDER BY キー")) {
      std::vector<std::string> row{r.text("キー"), r.text("区分Ｗ９"), r.text("行色属性")};
      for (const fg::FigureColumn& c : T().columns) row.push_back(r.text(c.name));
      out.push_back(row);
    }
    return out;
  }
  int count(const std::string& t) { return int(project.query("SELECT count(*) AS n FROM " + t)[0].integer("n")); }

  // Must stay declared before the connection: members are initialised in this order, and the
  // constructor gets project from f. Destruction runs the other way, so the connection goes first.
  tests::ServerFixture f;
  platform::db::Connection project;
};

TEST_F(WallTables, EveryRecordIsARowOfItsLineAndTheLinesTakeTheirOrdinals) {
  // B holds nothing but still continues A's line.
  store({{{"記号", "A"}, {"スパン", "  3000"}}, {}, {{"記号", "C"}, {"スパン", "  2000"}}});
  fg::split(project, T(), false);
  // Only a record with a mark opens a line here, so three records give two lines. The second key
  // in 壁拾い1 repeats the line's number, hence "2,2 C" for the second line.
  EXPECT_EQ(keys("壁拾い1"), (std::vector<std::string>{"1,1 A", "2,2 C"}));
  // In 壁拾い2 the second key counts within the line: A has rows 1 and 2, the second being the blank
  // record, and C starts again at 1.
  EXPECT_EQ(keys("壁拾い2"), (std::vector<std::string>{"1,1 A", "1,2 ", "2,1 C"}));
}

TEST_F(WallTables, ASplitWithoutForceKeepsFilledWorkTables) {
  store({{{"記号", "A"}}});
  fg::split(project, T(), false);
  // Z exists in the work table only, so finding it later proves that the table was left alone and
  // not filled again from the sheet.
  project.exec("UPDATE 壁拾い1 SET 記号 = 'Z'");
  // With the sheet empty, a split that did run would leave nothing in the work tables, which tells
  // the unforced and the forced call apart.
  project.exec("DELETE FROM 壁拾い");
  fg::split(project, T(), false);
  EXPECT_EQ(keys("壁拾い1"), (std::vector<std::string>{"1,1 Z"}));
  fg::split(project, T(), true);
  // Force replaces the contents even when the sheet has no records. Counts cannot be negative, so
  // a sum of 0 means both tables are empty.
  EXPECT_EQ(count("壁拾い1") + count("壁拾い2"), 0);
}

TEST_F(WallTables, ARoundTripKeepsEveryRecordAndBlanksTheLineFieldsOfContinuations) {
  // Five records covering the grouping cases: one ahead of any mark, W1 as a header with its line
  // fields filled, two continuations of W1 (one holding nothing but its number), and W2 as a line
  // of a single record.
  store({{{"ＳＥＱ", "   1"}, {"スパン", "   900"}},  // before the first mark
         {{"ＳＥＱ", "   2"}, {"記号", "W1"}, {"階１", " 1"}, {"通り名", "X1"}, {"スパン", "  3000"}, {"集計階", " 1"},
          {"躯体区分", " 2"}, {"地下壁指示", "1"}},
         {{"ＳＥＱ", "   3"}},  // a blank continuation
         {{"ＳＥＱ", "   4"}, {"建具記号", "AW1"}, {"ＩＤ", "   12"}},
         {{"ＳＥＱ", "   5"}, {"記号", "W2"}, {"階１", " 2"}}});
  const auto before = table();
  fg::split(project, T(), false);
  fg::rebuild(project, T());
  EXPECT_EQ(table(), before);
  // The rebuild empties the work tables. The unforced split that follows relies on this, since it
  // would keep tables that were still filled.
  EXPECT_EQ(count("壁拾い1") + count("壁拾い2"), 0);

  // Line fields a continuation held are not written back: a line's come from its header.
  fg::split(project, T(), false);
  // Key2 > 1 picks the continuations, here records 3 and 4 with row numbers 2 and 3 in W1's line.
  // Header rows have Key2 = 1 and stay as they were.
  project.exec("UPDATE 壁拾い2 SET 通り名 = 'Y9', 集計階 = ' 9' WHERE Key2 > 1");
  fg::rebuild(project, T());
  // Only record 2, the header of W1, has X1. The Y9 set in records 3 and 4 is dropped and both
  // come back as 12 blanks.
  EXPECT_EQ(column("通り名"), (std::vector<std::string>{"            ", "X1          ", "            ",
                                                       "            ", "            "}));
  EXPECT_EQ(column("集計階"), (std::vector<std::string>{"  ", " 1", "  ", "  ", "  "}));
}

// Line fields and row fields part here: with its rows deleted the line still yields a record,
// built from 壁拾い1 alone, and the second stored record, a mere continuation, does not return.
TEST_F(WallTables, ALineWithoutRowsIsOneRecordWithBlankTakeoffFields) {
  store({{{"記号", "W1"}, {"スパン", "  3000"}, {"ＩＤ", "    7"}}, {{"スパン", "  1000"}}});
  fg::split(project, T(), false);
  project.exec("DELETE FROM 壁拾い2");
  fg::rebuild(project, T());
  EXPECT_EQ(column("記号"), (std::vector<std::string>{"W1      "}));
  EXPECT_EQ(column("スパン"), (std::vector<std::string>{"      "}));
  // ＩＤ is available from the line as well as from the row: 7 survives the loss of the rows here,
  // while in the round trip above a continuation gets its own 12 back.
  EXPECT_EQ(column("ＩＤ"), (std::vector<std::string>{"    7"}));
  EXPECT_EQ(column("区分Ｗ９"), (std::vector<std::string>{"W9"}));
}

// The storey defaults: the first storey row but the last that matches; lower values from the row
// before it.
struct DefaultCase {
  const char* name;
  // As typed on the row, where the number may stand right-aligned; the storey table holds it
  // left-aligned.
  const char* storey;
  wall::Default what;
  // The code of what the wall meets: G and B pick the girder or beam pair of the storey row, S its
  // slab mark. The height cases pass a blank because the height does not depend on it.
  const char* connection;
  const char* expected;
  // GoogleTest finds this friend through its argument and prints the case's name in messages
  // instead of a dump of the struct's bytes. The other case structs below do the same.
  friend void PrintTo(const DefaultCase& c, std::ostream* os) { *os << c.name; }
};

class StoreyDefaults : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(StoreyDefaults, FollowTheStoreyTable) {
  // Each row holds the storey, its height, girder part and mark, beam part and mark, and slab
  // mark. Storey 2 has a blank slab mark on purpose of the noSlabNoPart case, and R stands last,
  // so it is the row that is not matched.
  const std::vector<wall::StoreyRow> storeys = {
      {"1 ", "3500 ", "G ", "G1      ", "B ", "B1      ", "S1      "},
      {"2 ", "3200 ", "G ", "G2      ", "B ", "B2      ", "        "},
      {"R ", "0    ", "G ", "RG      ", "B ", "RB      ", "RS      "},
  };
  const DefaultCase& c = GetParam();
  EXPECT_EQ(wall::storeyDefault(storeys, c.storey, c.what, c.connection), c.expected);
}

using D = wall::Default;
// " 2" finds "2 ", so blanks around the number do not matter. Storey 2 with G below takes G1 from
// the row before it; storey 1 has no such row and falls back on its own B1. A slab part is the
// bare code "S", given only where the slab mark is filled, so storey 2 gets an empty text. R gives
// an empty text and not its height of 0, being the last row.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoreyDefaults,
    ::testing::Values(DefaultCase{"height", " 2", D::Height, " ", "3200 "},
                      DefaultCase{"upperGirder", "2", D::UpperMark, "G", "G2      "},
                      DefaultCase{"upperBeamPart", "2", D::UpperPart, "B", "B "},
                      DefaultCase{"slabPart", "1", D::UpperPart, "S", "S"},
                      DefaultCase{"noSlabNoPart", "2", D::UpperPart, "S", ""},
                      DefaultCase{"slabMark", "1", D::UpperMark, "S", "S1      "},
                      DefaultCase{"wallNone", "1", D::UpperMark, "W", ""},
                      DefaultCase{"lowerFromBelow", "2", D::LowerMark, "G", "G1      "},
                      DefaultCase{"lowerOfFirst", "1", D::LowerMark, "B", "B1      "},
                      DefaultCase{"lastNotMatched", "R", D::Height, " ", ""},
                      DefaultCase{"unknown", "9", D::Height, " ", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A take-off row's storey defaults as the figure screen keeps them in its grid: shown where the
// stored value is blank, saved blank while unchanged, kept once given.
struct RowDefaultCase {
  const char* name;
  std::vector<std::pair<const char*, const char*>> stored;  // fields of the loaded row
  std::vector<std::pair<const char*, const char*>> typed;   // grid cells changed afterwards
  // The one field that both checks look at, first as a grid cell and then as a stored field; it
  // need not be the field that was typed.
  const char* field;
  const char* shown;  // the cell after loading
  const char* saved;  // the field as stored
  friend void PrintTo(const RowDefaultCase& c, std::ostream* os) { *os << c.name; }
};

class RowDefaults : public ::testing::TestWithParam<RowDefaultCase> {};

TEST_P(RowDefaults, AreShownAndSavedBlankUntilGiven) {
  const std::vector<wall::StoreyRow> storeys = {
      {"1 ", "3500 ", "G ", "G1      ", "B ", "B1      ", "S1      "},
      {"2 ", "3200 ", "G ", "G2      ", "B ", "B2      ", "S2      "},
      {"R ", "0    ", "G ", "RG      ", "B ", "RB      ", "RS      "},
  };
  const fg::FigureSheet& s = wall::wallSheet();
  const RowDefaultCase& c = GetParam();
  fg::FigureRecord r = T().blankRecord();
  for (const auto& [field, text] : c.stored) {
    std::string v = text;
    v.resize(std::size_t(T().columns[std::size_t(T().indexOf(field))].width), ' ');
    r.values[std::size_t(T().indexOf(field))] = v;
  }
  // From here the row takes the screen's path: record to cells, markers, defaults, edits, and back
  // to a record.
  std::vector<std::string> cells = fg::rowCells(s, r);
  // Has to come before fillDefaults: it sees nothing but the cells, so once the blanks are filled
  // a default could no longer be told from a stored value.
  wall::markGiven(cells);
  // Storey 2 throughout, so upper values and the height come from the second row and lower values
  // from the first.
  wall::fillDefaults(cells, storeys, "2");
  const int col = s.columnOf(c.field);
  // Columns count from 1 and cells from 0, hence the - 1. This check stands before the edits, so
  // shown is the loaded state even in cases that type something.
  EXPECT_EQ(cells[std::size_t(col - 1)], c.shown);
  for (const auto& [field, text] : c.typed) {
    const int at = s.columnOf(field);
    cells[std::size_t(at - 1)] = text;
    // Writing the cell alone does not change its marker; noteEdit has to follow for the column's
    // group. groupOf is dereferenced directly, so a typed field must belong to a group of
    // defaults.
    wall::noteEdit(cells, *wall::groupOf(at));
  }
  // The markers decide what is stored: an unmarked default goes back as blanks at the field's full
  // width.
  EXPECT_EQ(T().value(fg::rowRecord(s, cells), c.field), c.saved);
}

// Typing 3200 over the default 3200 still saves blanks, while 2800 is saved as " 2800",
// right-aligned to 5. A stored " 2900" wins over the default. A row with nothing but an ＩＤ gets no
// defaults at all. Parts show as code and name, such as "G:大梁", and only the code is stored, so
// choosing "B:小梁" saves "B".
INSTANTIATE_TEST_SUITE_P(
    Cases, RowDefaults,
    ::testing::Values(
        RowDefaultCase{"height", {{"スパン", "  3000"}}, {}, "階高", "3200 ", "     "},
        RowDefaultCase{"heightRetyped", {{"スパン", "  3000"}}, {{"階高", "3200"}}, "階高", "3200 ", "     "},
        RowDefaultCase{"heightTyped", {{"スパン", "  3000"}}, {{"階高", "2800"}}, "階高", "3200 ", " 2800"},
        RowDefaultCase{"heightStored", {{"スパン", "  3000"}, {"階高", " 2900"}}, {}, "階高", " 2900", " 2900"},
        RowDefaultCase{"noData", {{"ＩＤ", "    3"}}, {}, "階高", "     ", "     "},
        RowDefaultCase{"upperGirder", {{"接続上", "G"}}, {}, "直上階記号寸法", "G2      ", "        "},
        RowDefaultCase{"upperSlabPart", {{"接続上", "S"}}, {}, "直上階部位", "S:ｽﾗﾌﾞ", " "},
        RowDefaultCase{"upperChosen", {{"接続上", "G"}}, {{"直上階部位", "B:小梁"}}, "直上階部位", "G:大梁", "B"},
        RowDefaultCase{"lowerFromBelow", {{"接続下", "G"}}, {}, "直下階記号寸法", "G1      ", "        "},
        RowDefaultCase{"lowerTyped", {{"接続下", "G"}}, {{"直下階記号寸法", "G9"}}, "直下階記号寸法", "G1      ", "G9      "}),
    [](const auto& info) { return std::string(info.param.name); });

// 階基準情報を使用 turns a given value back into the storey default, saved blank.
TEST(RowDefaults, UsingTheStoreyTableAgainSavesBlank) {
  // Two rows are the least that work here: the last one is not matched, so storey 1 needs another
  // row after it.
  const std::vector<wall::StoreyRow> storeys = {{"1 ", "3500 ", "G ", "G1      ", "B ", "B1      ", "S1      "},
                                                {"R ", "0    ", "G ", "RG      ", "B ", "RB      ", "RS      "}};
  const fg::FigureSheet& s = wall::wallSheet();
  fg::FigureRecord r = T().blankRecord();
  r.values[std::size_t(T().indexOf("階高"))] = " 2800";
  std::vector<std::string> cells = fg::rowCells(s, r);
  wall::markGiven(cells);
  // Without this the later check that the marker is gone would also pass if it had never been set.
  ASSERT_TRUE(wall::isGiven(cells, wall::Given::Height));
  wall::useStoreyDefault(cells, wall::Given::Height, storeys, "1");
  // The default appears as the storey table holds it, left-aligned, unlike the stored " 2800" it
  // replaces.
  EXPECT_EQ(cells[std::size_t(wall::kHeightColumn - 1)], "3500 ");
  EXPECT_FALSE(wall::isGiven(cells, wall::Given::Height));
  // 2800 is gone for good: the record now holds blanks, so the height follows the storey table at
  // the next load.
  EXPECT_EQ(T().value(fg::rowRecord(s, cells), "階高"), "     ");
}

// Cells without markers (rows the engine made, not a loaded line) keep every value.
TEST(RowDefaults, CellsWithoutMarkersKeepTheirValues) {
  const fg::FigureSheet& s = wall::wallSheet();
  fg::FigureRecord r = T().blankRecord();
  r.values[std::size_t(T().indexOf("階高"))] = " 3200";
  // markGiven is deliberately absent from this path. A cell without a marker state must not be
  // taken for an unchanged default, or such rows would lose their heights when saved.
  EXPECT_EQ(T().value(fg::rowRecord(s, fg::rowCells(s, r)), "階高"), " 3200");
}

// --- openings ---------------------------------------------------------------------------------------

// A stored row by its fields (the rest blank at their widths).
fg::FigureRecord openingRecord(const Fields& at) {
  // Pads like store() but needs no database, since the opening tests work on records and cells
  // only.
  fg::FigureRecord r = T().blankRecord();
  for (const auto& [column, text] : at) {
    std::string v = text;
    v.resize(std::size_t(T().columns[std::size_t(T().indexOf(column))].width), ' ');
    r.values[std::size_t(T().indexOf(column))] = v;
  }
  return r;
}

// The wire kinds of the opening panel: the blank item first and the chosen wires below code 4,
// nothing at all while the project's wire table is empty.
TEST_F(WallTables, TheWireKindsListTheChosenWiresBelowFourAndNothingForAnEmptyTable) {
  const struct {
    const char* name;
    std::vector<std::pair<std::string, int>> rows;  // code, chosen
    std::vector<std::string> texts;
  } cases[] = {
      {"empty", {}, {}},
      {"noneChosen", {{"1", 0}, {"2", 0}}, {"            "}},
      {"belowFour", {{"1", 1}, {"2", 0}, {"3", 1}, {"4", 1}, {"5", 1}}, {"            ", "1:W1", "3:W3"}},
  };
  // The cases share one project, so each first clears the wire table; otherwise the rows of the
  // case before would be listed too.
  for (const auto& c : cases) {
    project.exec("DELETE FROM 物件概要３ワイヤー");
    for (const auto& [code, chosen] : c.rows)
      project.exec("INSERT INTO 物件概要３ワイヤー (ワイヤーコード, 変更名称, 選択区分) VALUES (?, ?, ?)",
                   {code, "W" + code, platform::db::val(chosen)});
    std::vector<std::string> texts;
    // A wire shows as code, colon and name, such as "1:W1". In belowFour, 2 drops out as not
    // chosen and 4 and 5 by their code although chosen; with rows present but none chosen the
    // blank item alone remains.
    for (const fg::Choice& w : wall::readWires(project)) texts.push_back(w.text);
    EXPECT_EQ(texts, c.texts) << c.name;
  }
}

// The list the opening grid looks codes up in: code 1 has a text, and 7, used by unknownWire, is
// missing on purpose.
const std::vector<fg::Choice> kWires = {{" ", "            "}, {"1", "1:D6-150"}};

struct OpeningCase {
  const char* name;
  Fields fields;
  // Compared with the number of the wall::Opening value: 0 in the fitting cases, 1 in the size
  // case.
  int grid;  // -1: a take-off row
  std::vector<std::pair<int, std::string>> shown;  // opening column, text
  // Defaults to none, so a case without this entry demands that the stored record come back
  // unchanged.
  std::vector<std::string> blanked = {};  // fields of the record an opening does not keep
  friend void PrintTo(const OpeningCase& c, std::ostream* os) { *os << c.name; }
};

class Openings : public ::testing::TestWithParam<OpeningCase> {};

// The grid a row goes to and what it shows there; stored again it is the record it was, but for
// the fields an opening does not keep.
TEST_P(Openings, GoToTheirGridAndStoreWhatTheyKeep) {
  const OpeningCase& c = GetParam();
  const fg::FigureRecord r = openingRecord(c.fields);
  const std::vector<std::string> cells = fg::rowCells(wall::wallSheet(), r);
  const std::optional<wall::Opening> kind = wall::openingOf(cells);
  EXPECT_EQ(kind ? int(*kind) : -1, c.grid);
  // A take-off row has no opening form, and the conversions below need a kind to work with.
  if (!kind) return;
  const std::vector<std::string> opening = wall::toOpening(cells, kWires);
  for (const auto& [col, text] : c.shown) EXPECT_EQ(opening[std::size_t(col - 1)], text) << col;
  EXPECT_TRUE(wall::openingStored(opening, *kind));
  // The expected record is the original with only the listed fields blanked, so any other field
  // lost or altered on the way through the grid fails the comparison.
  fg::FigureRecord kept = r;
  for (const std::string& f : c.blanked)
    kept.values[std::size_t(T().indexOf(f))] = std::string(std::size_t(T().columns[std::size_t(T().indexOf(f))].width), ' ');
  EXPECT_EQ(fg::rowRecord(wall::wallSheet(), wall::fromOpening(opening, *kind)).values, kept.values);
}

// 符号 "-" sends a row to the size grid even when it has a 建具記号, and that mark is then not kept. A
// fitting in turn drops スパン, 階高 and 面数. Codes show with their names, as "X:接続なし", but a wire code
// that is not in the list shows as the bare "7" and still survives being stored again.
INSTANTIATE_TEST_SUITE_P(
    Cases, Openings,
    ::testing::Values(
        OpeningCase{"fitting", {{"建具記号", "AW1"}, {"接続上", "X"}, {"接続左", "C"}, {"ワイヤ１種別", "1"}, {"個所", " 2"}},
                    0, {{2, "AW1     "}, {3, "X:接続なし"}, {4, ""}, {5, "C:柱・梁"}, {10, "1:D6-150"}, {7, " 2"}}},
        OpeningCase{"sizeWithoutMark", {{"符号", "-"}, {"建具記号", "AW2"}, {"スパン", "   600"}, {"型枠上", "Z"}}, 1,
                    {{8, "   600"}, {2, ""}}, {"建具記号", "型枠上"}},
        OpeningCase{"fittingWithoutSize", {{"建具記号", "AW3"}, {"スパン", "   900"}, {"階高", " 2000"}, {"面数", " 2"}}, 0,
                    {{2, "AW3     "}, {8, ""}, {9, ""}}, {"スパン", "階高", "面数"}},
        OpeningCase{"unknownWire", {{"建具記号", "D1"}, {"ワイヤ２種別", "7"}, {"接続下", "G"}}, 0,
                    {{12, "7"}, {4, "G:大梁"}}},
        OpeningCase{"takeoff", {{"スパン", "  3000"}}, -1, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Openings, ANewRowOfASizeGridIsMarkedAndBlankRowsAreNotStored) {
  // A new grid row: every cell is an empty string, not blanks at a width.
  std::vector<std::string> opening(std::size_t(wall::kOpeningColumns));
  EXPECT_FALSE(wall::openingStored(opening, wall::Opening::Size));
  opening[4] = " :親壁";  // the parent wall's side is no data
  EXPECT_FALSE(wall::openingHoldsData(opening));
  // Index 7 is column 8, the width. It is typed without padding, and the record below holds it as
  // "   600", right-aligned to 6.
  opening[7] = "600";
  const fg::FigureRecord r = fg::rowRecord(wall::wallSheet(), wall::fromOpening(opening, wall::Opening::Size));
  // Nobody typed this mark: fromOpening sets it for the size kind, and it is what brings the row
  // back to the same grid on the next load.
  EXPECT_EQ(r.values[std::size_t(T().indexOf("符号"))], "-");
  EXPECT_EQ(r.values[std::size_t(T().indexOf("スパン"))], "   600");
  // The text " :親壁" goes back to its code, a blank, in the same way as the other sides.
  EXPECT_EQ(r.values[std::size_t(T().indexOf("接続左"))], " ");
}

struct MarkCase {
  const char* name;
  // One character per side, so the text must be four long, with a blank for a side where the wall
  // goes on.
  const char* codes;  // top, bottom, left, right
  const char* marks;  // the nine marks shown, 0 .. 8
  friend void PrintTo(const MarkCase& c, std::ostream* os) { *os << c.name; }
};

class OpeningMarks : public ::testing::TestWithParam<MarkCase> {};

TEST_P(OpeningMarks, ShowTheSidesThatDoNotGoOnIntoTheWall) {
  const MarkCase& c = GetParam();
  const auto m = wall::openingMarks({c.codes[0], c.codes[1], c.codes[2], c.codes[3]});
  std::string shown;
  // Collects the numbers of the marks that are set in rising order, so one string comparison
  // covers both missing and surplus marks.
  for (int i = 0; i < 9; ++i)
    if (m[std::size_t(i)]) shown += char('0' + i);
  EXPECT_EQ(shown, c.marks);
}

// Top and left together give the single mark 0, not the marks of the two sides; top alone gives 1.
// Four blank sides give 4, and four filled ones every mark except 4. Left and right without top
// and bottom give 3, 4 and 5.
INSTANTIATE_TEST_SUITE_P(Cases, OpeningMarks,
                         ::testing::Values(MarkCase{"topLeft", "G C ", "0"}, MarkCase{"blank", "    ", "4"},
                                           MarkCase{"around", "GSCW", "01235678"}, MarkCase{"topOnly", "B   ", "1"},
                                           MarkCase{"sides", "  CW", "345"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct EnterCase {
  const char* name;
  wall::Opening kind;
  int row, col;
  bool shift;
  // Rows and columns count from 1, so 0 cannot be a real target and stands for an empty result.
  int toRow, toCol;  // 0: stays
  friend void PrintTo(const EnterCase& c, std::ostream* os) { *os << c.name; }
};

class OpeningEnter : public ::testing::TestWithParam<EnterCase> {};

TEST_P(OpeningEnter, RunsThroughTheColumnsTheGridShows) {
  const EnterCase& c = GetParam();
  // The last argument is the number of rows, which makes row 10 the last one in lastRowStays.
  const auto to = wall::openingEnter(c.kind, {c.row, c.col}, c.shift, 10);
  EXPECT_EQ(to ? to->row : 0, c.toRow);
  EXPECT_EQ(to ? to->col : 0, c.toCol);
}

using wall::Opening;
// After column 7 a fitting jumps to 10, passing the size columns 8 and 9, while the size grid goes
// to 8. Column 16, the ID, is the last stop of a row. The first stop is 2 for a fitting and 3 for
// a size, as a size row shows no mark: 16 in row 3 leads to 3 in row 4, and shift from 2 in row 3
// leads back to 16 in row 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpeningEnter,
    ::testing::Values(EnterCase{"fittingSkipsSize", Opening::Fitting, 2, 7, false, 2, 10},
                      EnterCase{"sizeTakesWidth", Opening::Size, 2, 7, false, 2, 8},
                      EnterCase{"lastRowStays", Opening::Fitting, 10, 16, false, 0, 0},
                      EnterCase{"idToNextRow", Opening::Size, 3, 16, false, 4, 3},
                      EnterCase{"shiftFirstStays", Opening::Size, 1, 3, true, 0, 0},
                      EnterCase{"shiftWrapsUp", Opening::Fitting, 3, 2, true, 2, 16},
                      // Row 1 has no row above: the number column and SEQ go to its own ID.
                      EnterCase{"shiftNumberOfRowOne", Opening::Fitting, 1, 1, true, 1, 16},
                      EnterCase{"shiftSeqOfRowOne", Opening::Size, 1, 17, true, 1, 16},
                      EnterCase{"shiftSeqWrapsUp", Opening::Size, 4, 17, true, 3, 16},
                      EnterCase{"shiftBack", Opening::Fitting, 3, 10, true, 3, 7}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
