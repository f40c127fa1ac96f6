// The element/floor/mark check list on small projects: the cells of members and lengths, the
// total column and row, the beam widths in the headings, and the order of the pages across the
// marks of a band of floors before the next band.
#include <gtest/gtest.h>

#include "estimator/output/reports/part_floor_sign_check.h"
#include "tests/estimator/output/reports/report_fixture.h"

namespace tests::reports {
namespace {

using Texts = std::vector<std::string>;
using estimator::output::reports::thousandsWithTwoDecimals;

TEST(CheckListFormat, ThousandsAndTwoDecimalsWithoutALeadingZero) {
  // The cases cover a value below one, which loses its leading zero, zero itself as ".00",
  // grouping at every third digit, a third decimal that is dropped (1234567.891 gives
  // 1,234,567.89) and a negative value.
  const std::pair<double, const char*> cases[] = {{0.5, ".50"},         {12.6, "12.60"}, {1234.5, "1,234.50"},
                                                  {1234567.891, "1,234,567.89"}, {0, ".00"},     {-3.25, "-3.25"}};
  for (const auto& [v, text] : cases) EXPECT_EQ(thousandsWithTwoDecimals(v), text) << v;
}

// Each test stores floors and member rows in the project database, runs report 4, and reads the
// drawn page back through rows(), so an expected string covers a whole table line at once.
class CheckList : public ReportProject {
 protected:
  void SetUp() override {
    ReportProject::SetUp();
    // The footing is listed here as well, so the test that leaves it out does not pass merely
    // because its name is unknown.
    names.assign({{6, "C", "柱", 1, 0}, {7, "G", "大梁", 2, 0}, {1, "F", "基礎", 3, 0}});
  }
  // Adds one row of the check table, always in division 1. Amounts come as text and are parsed to
  // Currency, so no binary fraction enters the sums. Rows that differ only in width are separate
  // rows, which the girder headings rely on.
  void member(int element, int floorCode, const std::string& mark, int count, const char* amount, const char* width = "0") {
    using platform::db::val;
    db.exec("INSERT INTO 部位階記号別チェック (躯体区分コード, 部位コード, 階コード, 記号, 台数, \"長さ／面積\", 梁巾) VALUES (1, ?, ?, ?, ?, ?, ?)",
            {val(element), val(floorCode), val(mark), val(count), val(platform::numeric::Currency::parse(amount)),
             val(platform::numeric::Currency::parse(width))});
  }
  // Floor codes run from 1 to n, and the floorCode given to member() has to be one of them.
  void floors(int n) {
    for (int f = 1; f <= n; ++f) floor(f, std::to_string(f) + "F");
  }
  // "floor|total count|total amount|cell 1 count|cell 1 amount|…" of every row of a page
  static Texts rows(const core::Page& page, int marks) {
    // Keyed by the top of each table line, so the map's ordering returns the lines from top to
    // bottom whatever order they were drawn in.
    std::map<int, std::map<std::string, std::string>> byY;
    // A line's parts are drawn at different heights: Line16 at its top, the floor name 127 below,
    // the counts (names ending in 1) 20 below and the amounts 234 below. Taking the offset away
    // brings them to one key. Line16 alone creates an entry, so a line without any text still
    // counts.
    for (const auto& op : page.ops)
      if (op.name == "Line16") byY[op.y];
      else if (op.name == "PH_fldFloor") byY[op.y - 127][op.name] = op.text;
      else if (op.name.rfind("DT_fldDat", 0) == 0) byY[op.y - (op.name.back() == '1' ? 20 : 234)][op.name] = op.text;
    Texts out;
    for (auto& [y, f] : byY) {
      // A cell that was not drawn reads as an empty string, which is why blank cells show up as
      // adjacent bars in the expected texts.
      std::string s = f["PH_fldFloor"] + "|" + f["DT_fldDatTotal_1"] + "|" + f["DT_fldDatTotal_2"];
      for (int k = 1; k <= marks; ++k) s += "|" + f["DT_fldDat" + std::to_string(k) + "_1"] + "|" + f["DT_fldDat" + std::to_string(k) + "_2"];
      out.push_back(s);
    }
    return out;
  }
};

TEST_F(CheckList, ColumnsOnThreeFloorsWithTwoMarks) {
  floors(3);
  member(6, 1, "1", 2, "12.6");
  member(6, 2, "1", 1, "0.5");
  member(6, 2, "2", 3, "9");
  member(6, 3, "2", 1, "3");
  const auto out = run(4);
  ASSERT_TRUE(out.prepared);
  ASSERT_EQ(out.pages.size(), 1u);
  EXPECT_EQ(out.result.pagesEndedByEngine, 0);
  const core::Page& p = out.pages[0];
  EXPECT_EQ(p.text("ActHead"), "(ＲＣ 部位階記号別チェック表)");
  EXPECT_EQ(p.text("PH_fld変更名称"), "柱");
  EXPECT_EQ(p.text("PH_fldNameSUM"), "合計");
  EXPECT_EQ(p.text("PH_fldName1"), "C1");
  EXPECT_EQ(p.text("PH_fldName2"), "C2");
  EXPECT_EQ(p.text("PH_fldName3"), "");
  // The total column adds across and the last line adds down: 2F has 1 + 3 = 4 and 0.50 + 9.00 =
  // 9.50, and mark 1 has 12.60 + 0.50 = 13.10.
  EXPECT_EQ(rows(p, 2), (Texts{"1F|2 台|12.60 ｍ|2 台|12.60 ｍ||", "2F|4 台|9.50 ｍ|1 台|.50 ｍ|3 台|9.00 ｍ",
                               "3F|1 台|3.00 ｍ|||1 台|3.00 ｍ", "合計|7 台|25.10 ｍ|3 台|13.10 ｍ|4 台|12.00 ｍ"}));
  // the rules stop after the second mark column
  const core::DrawOp* top = p.find("PH_LH_Top");
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->x + top->w, 1134 + 2764 + 2 * 1559);
}

// The element's name over its table is the names master's, whatever the project's cache holds;
// an element the master lacks, or no master at all, keeps the project's name.
TEST_F(CheckList, TheElementIsNamedAsTheNamesMasterNamesIt) {
  floors(1);
  member(6, 1, "1", 2, "12.6");
  member(7, 1, "1", 1, "6");
  const auto masterFile = dir / "names.mdf";
  {
    // The inner braces close this connection before the run opens the same file again through
    // nameMaster.
    auto master = platform::db::Connection::openFile(masterFile, false);
    master.exec("CREATE TABLE 部位名称 (部位コード SMALLINT PRIMARY KEY, 変更名称 VARCHAR(20))");
    // Only code 6 gets a name, so the girders in the first case show the fallback to the project's
    // name.
    master.exec("INSERT INTO 部位名称 (部位コード, 変更名称) VALUES (6, '柱（改）')");
  }
  struct Case {
    bool master;
    Texts names;  // of the element pages, columns then girders
  };
  for (const Case& c : {Case{true, {"柱（改）", "大梁"}}, Case{false, {"柱", "大梁"}}}) {
    SCOPED_TRACE(c.master);
    nameMaster = c.master ? estimator::shell::element_names::OpenNameMaster([masterFile] { return platform::db::Connection::openFile(masterFile); })
                          : nullptr;
    const auto out = run(4);
    Texts names;
    for (const auto& p : out.pages) names.push_back(p.text("PH_fld変更名称"));
    EXPECT_EQ(names, c.names);
  }
}

TEST_F(CheckList, GirderWidthsInTheHeadingsAndAreasForSlabs) {
  names.assign({{7, "G", "大梁", 1, 0}, {9, "S", "スラブ", 2, 1}});
  floors(1);
  member(7, 1, "1", 1, "6", "400");
  // Same element, floor and mark as the row above but another width, so it gets a column of its
  // own.
  member(7, 1, "1", 1, "5", "500");
  member(9, 1, "1", 1, "20.25");
  const auto out = run(4);
  ASSERT_EQ(out.pages.size(), 2u);
  EXPECT_EQ(out.pages[0].text("PH_fldName1"), "G1 (400)");
  EXPECT_EQ(out.pages[0].text("PH_fldName2"), "G1 (500)");
  EXPECT_EQ(rows(out.pages[1], 1)[0], "1F|1 台|20.25 ㎡|1 台|20.25 ㎡");
}

TEST_F(CheckList, PagesAcrossTheMarksOfABandThenDown) {
  floors(25);
  // Padding the marks to two digits keeps 10 to 12 behind 09 even when they are ordered as text.
  for (int f = 1; f <= 25; ++f)
    for (int m = 1; m <= 12; ++m) member(6, f, (m < 10 ? "0" : "") + std::to_string(m), 1, "1");
  const auto out = run(4);
  ASSERT_EQ(out.pages.size(), 4u);
  EXPECT_EQ(out.result.pagesEndedByEngine, 0);
  // (rows 1-19, marks 1-8), (rows 1-19, marks 9-12), (rows 20-26, marks 1-8), (rows 20-26, marks 9-12)
  const std::vector<std::pair<std::size_t, std::string>> expected{{19, "C01"}, {19, "C09"}, {7, "C01"}, {7, "C09"}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(out.pages[i].texts("PH_fldFloor").size(), expected[i].first) << i;
    EXPECT_EQ(out.pages[i].text("PH_fldName1"), expected[i].second) << i;
    // the total column only on the first page across
    EXPECT_EQ(out.pages[i].text("PH_fldNameSUM"), i % 2 == 0 ? "合計" : "") << i;
  }
  EXPECT_EQ(out.pages[1].text("PH_fldName4"), "C12");
  EXPECT_EQ(out.pages[1].text("PH_fldName5"), "");
  EXPECT_EQ(out.pages[2].texts("PH_fldFloor").back(), "合計");
  // The two empty cells after the caption are the total column, which pages further across do not
  // draw.
  EXPECT_EQ(rows(out.pages[3], 4).back(), "合計|||25 台|25.00 ｍ|25 台|25.00 ｍ|25 台|25.00 ｍ|25 台|25.00 ｍ");
}

// The columns have a quantity on one floor only and take one page although 25 floors exist: floors
// without a quantity for an element take no line. The girders fill 26 lines by 12 marks, hence 2 x
// 2 pages.
TEST_F(CheckList, AOnePageMatrixThenAFourPageOneAndASecondRunPrintsThemAgain) {
  floors(25);
  member(6, 1, "1", 2, "3");
  for (int f = 1; f <= 25; ++f)
    for (int m = 1; m <= 12; ++m) member(7, f, (m < 10 ? "0" : "") + std::to_string(m), 1, "1");
  const auto out = run(4);
  ASSERT_EQ(out.pages.size(), 5u);
  EXPECT_EQ(out.result.pagesEndedByEngine, 0);
  const Texts elements{out.pages[0].text("PH_fld変更名称"), out.pages[1].text("PH_fld変更名称"), out.pages[4].text("PH_fld変更名称")};
  EXPECT_EQ(elements, (Texts{"柱", "大梁", "大梁"}));
  EXPECT_EQ(out.pages[1].text("PH_fldName1"), "G01 (0)");
  EXPECT_EQ(out.pages[2].text("PH_fldName1"), "G09 (0)");
  // Index 3 is the girders' third page, the first of the lower band, so the total line closes it.
  EXPECT_EQ(out.pages[3].texts("PH_fldFloor").back(), "合計");
  // Anything the builder kept from the first run, such as a position in the matrix, would make the
  // second list of pages differ.
  const auto [first, second] = runTwice(4);
  EXPECT_EQ(first.size(), 5u);
  EXPECT_EQ(first, second);
}

TEST_F(CheckList, ElementsOutsideTheTenAreNotChecked) {
  floors(1);
  member(1, 1, "1", 1, "1");  // footing: not one of the ten
  EXPECT_FALSE(run(4).prepared);
}

}  // namespace
}  // namespace tests::reports
