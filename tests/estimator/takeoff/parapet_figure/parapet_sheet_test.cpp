// The parapet take-off as a figure sheet: a mark row without span data opens a line, the span
// rows follow it, 躯体区分 lives in the line table only, and the rebuild puts the header on the
// line's first span and blanks the line fields of the later ones.
#include <gtest/gtest.h>

#include "estimator/takeoff/parapet_figure/parapet_sheet.h"
#include "tests/estimator/takeoff/figure/round_trip_case.h"
#include "tests/support/server_fixture.h"

namespace {

namespace fg = estimator::takeoff::figure;
const fg::FigureTables& T() { return estimator::takeoff::parapet_figure::parapetSheet().tables; }

class ParapetSheet : public ::testing::Test {
 protected:
  ParapetSheet() : project(f.project()) {}
  // The table and order texts go into the SQL as they stand, so an order may name two columns, as
  // "Key1, Key2" does below. Only the column name is quoted.
  std::vector<std::string> column(const std::string& table, const std::string& c, const std::string& order) {
    std::vector<std::string> out;
    for (const auto r : project.query("SELECT \"" + c + "\" AS v FROM " + table + " ORDER BY " + order))
      out.push_back(r.text("v"));
    return out;
  }
  // The connection is built from this fixture, and members are initialised in the order they are
  // declared, so it has to stand above project.
  tests::ServerFixture f;
  platform::db::Connection project;
};

TEST_F(ParapetSheet, AMarkRowWithoutSpansOpensTheLineAndTheRebuildFoldsItIn) {
  // Record 1 is a mark with a blank span, records 2 and 5 are spans of that line, and record 6
  // carries mark and span together. The gap between keys 2 and 5 is there to be closed by the
  // rebuild.
  project.exec("INSERT INTO パラペット拾い (キー, 区分Ｒ９, 記号, 階１, 集計階, 躯体区分, スパン長, ＳＥＱ) VALUES "
               "(1, 'R9', 'P1      ', 'R ', ' 5', ' 1', '     ', '  10'), "
               "(2, 'R9', '        ', '  ', ' 5', ' 1', ' 3000', '  11'), "
               "(5, 'R9', '        ', '  ', '  ', '  ', ' 2000', '  12'), "
               "(6, 'R9', 'P2      ', 'R ', '  ', ' 2', ' 1500', '  13')");
  fg::split(project, T(), false);
  EXPECT_EQ(column("パラペット拾い1", "記号", "Key1"), (std::vector<std::string>{"P1      ", "P2      "}));
  EXPECT_EQ(column("パラペット拾い1", "躯体区分", "Key1"), (std::vector<std::string>{" 1", " 2"}));
  // Four records give three spans, since the mark row adds none of its own. Key2 counts within a
  // line and restarts: 1, 2 for P1, then 1 for P2.
  EXPECT_EQ(column("パラペット拾い2", "Key2", "Key1, Key2"), (std::vector<std::string>{"1", "2", "1"}));
  EXPECT_EQ(column("パラペット拾い2", "スパン長", "Key1, Key2"), (std::vector<std::string>{" 3000", " 2000", " 1500"}));
  fg::rebuild(project, T());
  // The rebuild numbers the rows afresh, so keys 1, 2, 5, 6 become 1, 2, 3.
  EXPECT_EQ(column("パラペット拾い", "キー", "キー"), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(column("パラペット拾い", "記号", "キー"), (std::vector<std::string>{"P1      ", "        ", "P2      "}));
  EXPECT_EQ(column("パラペット拾い", "スパン長", "キー"), (std::vector<std::string>{" 3000", " 2000", " 1500"}));
  EXPECT_EQ(column("パラペット拾い", "集計階", "キー"), (std::vector<std::string>{" 5", "  ", "  "}));
  EXPECT_EQ(column("パラペット拾い", "躯体区分", "キー"), (std::vector<std::string>{" 1", "  ", " 2"}));
  // The sequence number belongs to the span: the 10 of the folded mark row disappears and the
  // first row shows 11, the number of the span that took over the header.
  EXPECT_EQ(column("パラペット拾い", "ＳＥＱ", "キー"), (std::vector<std::string>{"  11", "  12", "  13"}));
}

// The span grid's columns by their names, the bar entries kept but not shown.
TEST(ParapetSheetGrid, TheSpanGridsColumnsByName) {
  const fg::FigureSheet& s = estimator::takeoff::parapet_figure::parapetSheet();
  std::vector<std::string> names, hidden;
  // Columns are counted from 1, hence the loop up to and including the size.
  for (int c = 1; c <= int(s.grid.size()); ++c) {
    names.push_back(s.column(c).heading);
    if (s.column(c).hidden) hidden.push_back(s.column(c).field);
  }
  // The heading 個所 stands twice, so the position in this list tells the two columns apart.
  EXPECT_EQ(names, (std::vector<std::string>{"No", "ｽﾊﾟﾝ長", "左", "右", "個所", "コナ", "アゴ", "名称", "材種", "径", "符号", "長さ",
                                             "定着", "継手", "継手個所", "真数", "個所", "ID", "SEQ", "行色属性"}));
  // Hidden columns are gathered by field, not heading: the column headed 径 appears here as 径１. ID
  // and SEQ are absent because they stay visible.
  EXPECT_EQ(hidden, (std::vector<std::string>{"名称", "材種", "径１", "鉄筋符号", "鉄筋長さ", "定着長さ", "継手長さ", "継手箇所", "真数",
                                              "個所", "行色属性"}));
}

// What a pass through the work tables makes of a sheet, one normalisation a case.
using TripCase = tests::RoundTripCase;

// Inherits the project of ParapetSheet, and each case runs on a fixture of its own, so keys and
// work tables start anew.
class RoundTrip : public ParapetSheet, public ::testing::WithParamInterface<TripCase> {};

TEST_P(RoundTrip, SplitAndRebuild) {
  const TripCase& c = GetParam();
  int k = 0;
  for (const TripCase::Fields& at : c.records) {
    std::string names = "キー, 区分Ｒ９", marks = "?, 'R9'";
    std::vector<platform::db::Value> values{platform::db::val(++k)};
    // Names, placeholders and values have to grow together, since the values are bound by
    // position. A field the case does not name is left out of the INSERT altogether.
    for (const auto& [col, v] : at) {
      names += ", " + col;
      marks += ", ?";
      values.push_back(v);
    }
    project.exec("INSERT INTO パラペット拾い (" + names + ") VALUES (" + marks + ")", values);
  }
  fg::split(project, T(), false);
  fg::rebuild(project, T());
  // Comparing the whole column checks the number of rows as well: three records with two expected
  // values mean that one was folded in or dropped.
  EXPECT_EQ(column("パラペット拾い", c.column, "キー"), c.expected);
}

// Each case gives its records in key order, the column looked at and that column after the trip.
// In MarkRowFolded the mark row and the span of 3000 become one row, so three records leave two
// marks, "P1" and a blank one. A line without spans still comes back as one row, its span field
// five blanks wide. The case name becomes part of the test name, so it must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, RoundTrip,
    ::testing::Values(
        TripCase{"MarkRowFolded", {{{"記号", "P1      "}}, {{"スパン長", " 3000"}}, {{"スパン長", " 2000"}}}, "記号",
                 {"P1      ", "        "}},
        TripCase{"LaterTotalsBlank", {{{"記号", "P1      "}, {"集計階", " 5"}, {"スパン長", " 3000"}},
                                      {{"集計階", " 5"}, {"スパン長", " 2000"}}}, "集計階", {" 5", "  "}},
        TripCase{"LaterDivisionBlank", {{{"記号", "P1      "}, {"躯体区分", " 1"}, {"スパン長", " 3000"}},
                                        {{"躯体区分", " 1"}, {"スパン長", " 2000"}}}, "躯体区分", {" 1", "  "}},
        TripCase{"BlankRowDropped", {{{"記号", "P1      "}, {"スパン長", " 3000"}}, {{"スパン長", "     "}},
                                     {{"スパン長", " 2000"}}}, "スパン長", {" 3000", " 2000"}},
        TripCase{"MarkRowWithSpanStays", {{{"記号", "P1      "}, {"スパン長", " 3000"}}}, "記号", {"P1      "}},
        TripCase{"LineWithoutSpansOneRow", {{{"記号", "P1      "}, {"階１", "R "}}}, "スパン長", {"     "}},
        TripCase{"SpanBeforeFirstMarkFirst", {{{"スパン長", " 1000"}}, {{"記号", "P1      "}, {"スパン長", " 3000"}}},
                 "スパン長", {" 1000", " 3000"}},
        TripCase{"BarsStayOnTheirSpan", {{{"記号", "P1      "}, {"スパン長", " 3000"}, {"真数", "   "}},
                                         {{"スパン長", " 2000"}, {"真数", "  2"}}}, "真数", {"   ", "  2"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParapetHeader, TotalsStoreyNumberRightAligned) {
  const fg::FigureSheet& s = estimator::takeoff::parapet_figure::parapetSheet();
  // One text for each column of the line list. listColumnOf counts from 1, hence the subtraction
  // at each use.
  std::vector<std::string> cells(s.list.size());
  cells[std::size_t(s.listColumnOf("記号") - 1)] = "P1";
  cells[std::size_t(s.listColumnOf("集計階") - 1)] = "5";
  // The field is two characters wide: "5" is pushed right to " 5", while the letter storey "R"
  // below stays left as "R ".
  EXPECT_EQ(T().value(fg::headerRecord(s, cells), "集計階"), " 5");
  cells[std::size_t(s.listColumnOf("集計階") - 1)] = "R";
  EXPECT_EQ(T().value(fg::headerRecord(s, cells), "集計階"), "R ");
}

}  // namespace
