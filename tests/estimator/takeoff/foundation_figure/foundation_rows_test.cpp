// The foundation take-off as its figure screen stores it: the list lookup, the shape's ends,
// the mark-or-size rule, the rows that are no record, and keys renumbered in grid order.
#include <gtest/gtest.h>

#include "estimator/takeoff/foundation_figure/foundation_rows.h"
#include "tests/support/server_fixture.h"

namespace {

namespace ff = estimator::takeoff::foundation_figure;
using Fields = std::vector<std::pair<std::string, std::string>>;

// Gives each test a project database with four storeys, plus helpers that fill the foundation list
// and build rows in memory. Tests of storedRecord alone need only row and stored; the others also
// go through the tables.
class FoundationRows : public ::testing::Test {
 protected:
  FoundationRows() : project(f.project()) {
    // Keys 1 to 4 put the storeys in building order, which the range tests lean on: " 1" to " 3"
    // takes in " 2" but not "R ". Numbers are right-aligned and names left-aligned in two
    // characters.
    int k = 0;
    for (const char* s : {" 1", " 2", " 3", "R "})
      project.exec("INSERT INTO 階基準 (キー, 階垂直) VALUES (?, ?)", {platform::db::val(++k), std::string(s)});
  }
  // Keys count from 1 in argument order, so a row given later has the higher key. The count
  // restarts on every call, so a test should pass all its list rows at once.
  void list(const std::vector<Fields>& rows) {
    int k = 0;
    for (const Fields& row : rows) {
      // Column names cannot be bound as parameters, so they are joined into the SQL while the
      // values are bound. The three lists grow together: one field 記号 gives "キー, 記号", "?, ?" and
      // two values.
      std::string names = "キー", marks = "?";
      std::vector<platform::db::Value> values{platform::db::val(++k)};
      for (const auto& [c, v] : row) {
        names += ", " + c;
        marks += ", ?";
        values.push_back(v);
      }
      project.exec("INSERT INTO 基礎リスト (" + names + ") VALUES (" + marks + ")", values);
    }
  }
  // The shape is set directly instead of being looked up, and an empty code stands for a mark the
  // list does not hold. Field names must be columns of the layout, since the index is used
  // unchecked.
  static ff::FoundationRow row(const Fields& fields, const std::string& shape = "") {
    ff::FoundationRow r;
    const auto& layout = ff::foundationSheet().layout;
    // Sized before the fields are written, because each one is assigned by index and the columns
    // not named must still exist as empty strings.
    r.record.values.assign(estimator::shell::records::storedFields(layout).size(), "");
    for (const auto& [c, v] : fields)
      r.record.values[std::size_t(estimator::shell::records::columnIndex(layout, c))] = v;
    r.shape.code = shape;
    return r;
  }
  std::string stored(const ff::FoundationRow& r, const char* column) {
    const auto rec = ff::storedRecord(r);
    return rec ? rec->value(ff::foundationSheet(), column) : "<none>";
  }

  // Declared before project because members are built in declaration order and project is opened
  // from it; the connection is also closed before the fixture goes away.
  tests::ServerFixture f;
  platform::db::Connection project;
};

TEST_F(FoundationRows, RangeRowsMatchAndALaterSingleStoreyRowWins) {
  // A blank 階２ makes a single-storey row. Storey " 2" of F1 is covered by the range row with "A"
  // and by the last row with "G", and the last one wins. F2 and F3 have a blank shape code, so it
  // is derived: "2" if an upper side has a value, otherwise "1".
  list({{{"記号", "F1      "}, {"階１", " 1"}, {"階２", " 3"}, {"形状コード", "A"}, {"断面短辺１", " 1000"}},
        {{"記号", "F2      "}, {"階１", " 1"}, {"階２", "  "}, {"形状コード", " "}, {"断面短辺２", "  "}},
        {{"記号", "F3      "}, {"階１", " 1"}, {"階２", "  "}, {"形状コード", " "}, {"断面長辺２", "  800"}},
        {{"記号", "F1      "}, {"階１", " 2"}, {"階２", "  "}, {"形状コード", "G"}}});
  const ff::FoundationList l = ff::FoundationList::read(project);
  // The storey is compared trimmed, so "1" finds " 1", but the mark must carry its stored padding,
  // as the last check shows.
  EXPECT_EQ(l.search("1", "F1      ").code, "A");
  EXPECT_EQ(l.search(" 1", "F1      ").short1, " 1000");
  EXPECT_EQ(l.search(" 2", "F1      ").code, "G");
  EXPECT_EQ(l.search(" 3", "F1      ").code, "A");
  EXPECT_EQ(l.search("R ", "F1      ").code, "");
  EXPECT_EQ(l.search(" 1", "F2      ").code, "1");
  EXPECT_EQ(l.search(" 1", "F3      ").code, "2");
  EXPECT_EQ(l.search(" 1", "F1").code, "");  // marks as stored
}

// The storey walk of a range row compares storeys trimmed, as the single-storey rows do: a
// storey table and a list that pad their storeys differently still meet.
TEST_F(FoundationRows, ARangeRowsStoreyWalkComparesStoreysTrimmed) {
  // Replaces the padded storeys of the fixture with unpadded ones, so that no storey in the table
  // equals its spelling in the list character by character.
  project.exec("DELETE FROM 階基準");
  int k = 0;
  for (const char* s : {"1", "2", "3", "R"})
    project.exec("INSERT INTO 階基準 (キー, 階垂直) VALUES (?, ?)", {platform::db::val(++k), std::string(s)});
  // The second range ends at a name, not a number, so only the order of the storey table can tell
  // that "2 " to "R " covers 2, 3 and R and leaves out 1.
  list({{{"記号", "F1      "}, {"階１", " 1"}, {"階２", " 3"}, {"形状コード", "A"}},
        {{"記号", "F2      "}, {"階１", "2 "}, {"階２", "R "}, {"形状コード", "B"}}});
  const ff::FoundationList l = ff::FoundationList::read(project);
  const struct {
    const char* storey;
    const char* mark;
    const char* code;
  } cases[] = {{" 1", "F1      ", "A"}, {" 2", "F1      ", "A"}, {"3", "F1      ", "A"}, {"R ", "F1      ", ""},
               {" 1", "F2      ", ""},  {" 2", "F2      ", "B"}, {"R", "F2      ", "B"}};
  for (const auto& c : cases) EXPECT_EQ(l.search(c.storey, c.mark).code, c.code) << c.storey << " " << c.mark;
}

// One row and the single column to look at after it has gone through storedRecord; shape is the
// code the list would have given.
struct StoreCase {
  const char* name;
  Fields fields;
  const char* shape;
  const char* column;
  const char* expected;
  // GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
  // bytes of the struct.
  friend void PrintTo(const StoreCase& c, std::ostream* os) { *os << c.name; }
};

class Stored : public FoundationRows, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(Stored, AsTheShapeAndTheFieldSay) {
  const StoreCase& c = GetParam();
  EXPECT_EQ(stored(row(c.fields, c.shape), c.column), c.expected);
}

// What an end holds depends on its type: with C it is a mark, left-aligned to eight, and with F a
// length, right-aligned, so "1500" becomes "    1500". Shape A drops the ends, G only their bottom
// differences, and an unlisted mark keeps them. ＳＥＱ, 集計階 and ＩＤ alone do not make a record. The
// 800 of the last case is blanked because ownShort is not set. Names become test name suffixes, so
// they must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Cases, Stored,
    ::testing::Values(
        StoreCase{"IsolatedHasNoEnds", {{"記号", "F1"}, {"左端部タイプ", "C"}, {"芯寸法", "3000"}}, "A", "芯寸法", ""},
        StoreCase{"UnlistedKeepsEnds", {{"記号", "F1"}, {"左端部タイプ", "C"}, {"芯寸法", "3000"}}, "", "芯寸法", " 3000"},
        StoreCase{"ContinuousNoBottom", {{"記号", "F1"}, {"左端部底差", "50"}}, "G", "左端部底差", ""},
        StoreCase{"NoFoundationEndLength", {{"記号", "F1"}, {"左端部タイプ", "F"}, {"左端部記号寸法", "1500"}}, "G",
                  "左端部記号寸法", "    1500"},
        StoreCase{"EndMarkLeft", {{"記号", "F1"}, {"左端部タイプ", "C"}, {"左端部記号寸法", "F1"}}, "G", "左端部記号寸法",
                  "F1      "},
        StoreCase{"Apostrophe", {{"記号", "F'1"}}, "", "記号", "F'1"},
        StoreCase{"StoreyNumberRight", {{"階", "1"}}, "", "階", " 1"},
        StoreCase{"StoreyNameLeft", {{"階", "R"}}, "", "階", "R "},
        StoreCase{"CountRight", {{"台数", "2"}}, "", "台数", "  2"},
        StoreCase{"SeqAloneIsNoRow", {{"ＳＥＱ", "12"}, {"集計階", "1"}, {"ＩＤ", "5"}}, "", "ＳＥＱ", "<none>"},
        StoreCase{"SlopeNotOwnBlank", {{"記号", "F1"}, {"勾配基礎短辺", "800"}}, "2", "勾配基礎短辺", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FoundationRows, StoringRenumbersKeysInGridOrderAndLoadingShowsTheList) {
  list({{{"記号", "F1      "}, {"階１", " 1"}, {"階２", "  "}, {"形状コード", "2"}, {"断面短辺２", "  600"}}});
  // The keys have gaps so that renumbering shows. A NULL slope lets the list's value through; a
  // filled one is the row's own. The doubled quote is SQL escaping for the mark F'3.
  project.exec("INSERT INTO 基礎拾い (キー, 区分Ｂ９, 記号, 階, 勾配基礎短辺) VALUES (3, 'B9', 'F1      ', ' 1', NULL), "
               "(7, 'B9', 'F2      ', ' 1', '  700'), (12, 'B9', 'F''3     ', ' 1', NULL)");
  const ff::FoundationList l = ff::FoundationList::read(project);
  std::vector<ff::FoundationRow> rows = ff::loadRows(project, l);
  ASSERT_EQ(rows.size(), 3u);
  const auto& s = ff::foundationSheet();
  EXPECT_EQ(rows[0].shape.code, "2");
  // Filled in from the list for display only, which is why ownShort stays false.
  EXPECT_EQ(rows[0].record.value(s, "勾配基礎短辺"), "  600");
  EXPECT_FALSE(rows[0].ownShort);
  EXPECT_TRUE(rows[1].ownShort);
  ff::storeRows(project, rows);
  std::vector<std::string> keys, marks, slopes;
  for (const auto r : project.query("SELECT キー, 記号, 勾配基礎短辺 FROM 基礎拾い ORDER BY キー")) {
    keys.push_back(r.text("キー"));
    marks.push_back(r.text("記号"));
    slopes.push_back(r.text("勾配基礎短辺"));
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(marks, (std::vector<std::string>{"F1      ", "F2      ", "F'3     "}));
  // The "  600" shown in the first row must not be written: on the next load a stored value would
  // count as the row's own and hide later changes to the list. Empty values are padded to the
  // column width on writing.
  EXPECT_EQ(slopes, (std::vector<std::string>{"     ", "  700", "     "}));
}

TEST_F(FoundationRows, AFailedStoreLeavesTheTableAsItWas) {
  project.exec("INSERT INTO 基礎拾い (キー, 区分Ｂ９, 記号) VALUES (1, 'B9', 'OLD     ')");
  std::vector<ff::FoundationRow> rows = {row({{"記号", "NEW"}})};
  // Only inserts are refused, so a delete made before them would succeed. ABORT undoes just the
  // failing statement, so the old row survives only if the whole store is rolled back.
  project.exec("CREATE TRIGGER ro BEFORE INSERT ON 基礎拾い BEGIN SELECT RAISE(ABORT, 'read-only'); END");
  EXPECT_THROW(ff::storeRows(project, rows), std::exception);
  EXPECT_EQ(project.query("SELECT 記号 FROM 基礎拾い")[0].text("記号"), "OLD     ");
}

TEST_F(FoundationRows, SeqRenumberedInKeyOrderAllOrNothing) {
  // Insertion order, key order and the old numbers all disagree, so only numbering by key passes.
  // Numbering by insertion, for instance, would read back as 2, 3, 1.
  project.exec("INSERT INTO 基礎拾い (キー, 区分Ｂ９, 記号, ＳＥＱ) VALUES (9, 'B9', 'C', '  10'), (2, 'B9', 'A', '  30'), "
               "(5, 'B9', 'B', NULL)");
  const auto seqs = [&] {
    std::vector<std::string> out;
    for (const auto r : project.query("SELECT ＳＥＱ FROM 基礎拾い ORDER BY キー")) out.push_back(r.text("ＳＥＱ"));
    return out;
  };
  ff::renumberSeq(project);
  EXPECT_EQ(seqs(), (std::vector<std::string>{"   1", "   2", "   3"}));
  project.exec("UPDATE 基礎拾い SET ＳＥＱ = '  40' WHERE キー = 9");
  // Refuses the last key alone, whose "  40" would have to become "   3". The call must throw and
  // leave all three numbers as they were.
  project.exec("CREATE TRIGGER ro BEFORE UPDATE ON 基礎拾い WHEN NEW.キー = 9 BEGIN SELECT RAISE(ABORT, 'read-only'); END");
  EXPECT_THROW(ff::renumberSeq(project), std::exception);
  EXPECT_EQ(seqs(), (std::vector<std::string>{"   1", "   2", "  40"}));
}

TEST_F(FoundationRows, TheUpperFaceIsTheListsUnlessTheRowsOwnHoldsAValue) {
  list({{{"記号", "F1      "}, {"階１", " 1"}, {"階２", "  "}, {"形状コード", "2"}, {"断面短辺２", "  600"},
         {"断面長辺２", "  700"}}});
  const ff::FoundationList l = ff::FoundationList::read(project);
  const auto& s = ff::foundationSheet();
  ff::FoundationRow r = row({{"記号", "F1      "}, {"階", " 1"}, {"勾配基礎短辺", "  500"}, {"勾配基礎長辺", ""}});
  // Both flags are set although the long side is blank. refreshRow has to clear that one and fetch
  // "  700" from the list, while the short side keeps its "  500".
  r.ownShort = r.ownLong = true;
  ff::refreshRow(r, l);
  EXPECT_TRUE(r.ownShort);
  EXPECT_EQ(r.record.value(s, "勾配基礎短辺"), "  500");
  EXPECT_FALSE(r.ownLong);  // its own left blank
  EXPECT_EQ(r.record.value(s, "勾配基礎長辺"), "  700");
  // Passing true picks the short side: its own "  500" is given up for the list's "  600", and
  // from then on the column is stored blank.
  ff::useListValue(r, l, true);
  EXPECT_FALSE(r.ownShort);
  EXPECT_EQ(r.record.value(s, "勾配基礎短辺"), "  600");
  EXPECT_EQ(stored(r, "勾配基礎短辺"), "");
}

// Through the figure screen and back: canonical records come back as they were; what the shape
// leaves out is blanked.
TEST_F(FoundationRows, ALoadAndStoreKeepsCanonicalRecordsAndBlanksTheEndsTheShapeLacks) {
  list({{{"記号", "F1      "}, {"階１", " 1"}, {"階２", "  "}, {"形状コード", "2"}, {"断面短辺２", "  600"}},
        {{"記号", "FG1     "}, {"階１", " 1"}, {"階２", "  "}, {"形状コード", "G"}}});
  // Rows 1 and 2 are already in canonical form, one continuous and one isolated with its own
  // slope. Row 3 is isolated but has ends filled in; row 4 is continuous with bottom differences
  // and an unpadded "800".
  project.exec(
      "INSERT INTO 基礎拾い (キー, ＳＥＱ, 区分Ｂ９, 記号, 階, 通り名, 台数, 左端部タイプ, 左端部記号寸法, 左端部底差, 芯寸法, "
      "右端部タイプ, 右端部記号寸法, 右端部底差, 型枠種別１, 集計階, ＩＤ, 躯体区分, 勾配基礎短辺, 梁巾, 行色属性) VALUES "
      "(1, '  10', 'B9', 'FG1     ', ' 1', 'X1          ', '  1', 'C', 'F1      ', '   ', ' 6000', 'F', '    1500', "
      "'   ', '1', ' 2', '    7', ' 1', '     ', '  400', 255), "
      "(2, '  20', 'B9', 'F1      ', ' 1', 'Y1          ', '  2', ' ', '        ', '   ', '     ', ' ', '        ', "
      "'   ', ' ', '  ', '     ', '  ', '  500', '     ', NULL), "
      "(3, '  30', 'B9', 'F1      ', ' 1', 'Y2          ', '  1', 'C', 'F1      ', ' 50', ' 3000', 'D', 'F2      ', "
      "' 60', ' ', '  ', '     ', '  ', '     ', '     ', NULL), "
      "(4, '  40', 'B9', 'FG1     ', ' 1', 'X2          ', '  1', 'E', '        ', ' 50', ' 4000', 'F', '800', "
      "' 60', ' ', '  ', '     ', '  ', '     ', '     ', NULL)");
  const auto& s = ff::foundationSheet();
  // As the table screen saves them.
  estimator::takeoff::writeTakeoff(project, s, estimator::takeoff::readTakeoff(project, s));
  // Read after the rewrite above, so the comparison shows what the figure screen changes and not
  // how the literals were padded.
  const auto before = estimator::takeoff::readTakeoff(project, s);
  ff::storeRows(project, ff::loadRows(project, ff::FoundationList::read(project)));
  const auto after = estimator::takeoff::readTakeoff(project, s);
  // Blanking fields must not drop a row, and the indexing below needs all four.
  ASSERT_EQ(after.size(), 4u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(after[i].values, before[i].values) << i;
    // The colour is held outside the values, so it is compared separately, once with 255 and once
    // with NULL.
    EXPECT_EQ(after[i].colour, before[i].colour) << i;
  }
  // An isolated footing has no ends; a continuous one no end bottom differences, and an end
  // without a foundation gives its length right-aligned.
  for (const char* c : {"左端部タイプ", "左端部記号寸法", "左端部底差", "芯寸法", "右端部タイプ", "右端部記号寸法", "右端部底差"})
    EXPECT_EQ(after[2].value(s, c).find_first_not_of(' '), std::string::npos) << c;
  EXPECT_EQ(after[3].value(s, "左端部底差"), "   ");
  EXPECT_EQ(after[3].value(s, "右端部底差"), "   ");
  EXPECT_EQ(after[3].value(s, "右端部記号寸法"), "     800");
  // The core length stays, since a continuous shape loses only the bottom differences.
  EXPECT_EQ(after[3].value(s, "芯寸法"), " 4000");
}

}  // namespace
