// The storey composition and the error list on small projects: whole pages closed by an empty
// line under the rule, headings per input table, the counts after the rows, and a batch whose
// page numbers run on from its first page.
#include <gtest/gtest.h>

#include "estimator/output/reports/list_reports.h"
#include "estimator/output/reports/self_run_reports.h"
#include "estimator/output/reports/wall_slit_sheet.h"
#include "platform/progress/progress_sink.h"
#include "tests/estimator/output/reports/report_fixture.h"

namespace tests::reports {
namespace {

using platform::db::Value;
using platform::db::val;
using Texts = std::vector<std::string>;

// The result has one entry per printed position, "" where the control has no text there. Its size
// therefore counts positions, and blank lines must be filtered out to count rows.
Texts listColumn(const core::Page& page, const std::string& control) { return columnTexts(page, control, "Line_Left"); }

// Adds up the comparison results, so every drawing operation of that name on the page counts once.
// The tests use it to see that the closing rule is drawn exactly once.
int rules(const core::Page& page, const char* name) {
  int n = 0;
  for (const auto& op : page.ops) n += op.name == name;
  return n;
}

// Rows of 階構成表 for the composition report, code 3. The tests with parameters and the batch test
// build on the same rows.
class StoreyComposition : public ReportProject {
 protected:
  // Keys run from 1 to n and 階垂直 holds the same number as text. The quantities are texts with
  // leading blanks and the wall column is NULL, so that a test can tell a text printed as stored
  // from one that was trimmed or reformatted.
  void storeys(int n) {
    for (int i = 1; i <= n; ++i)
      db.exec("INSERT INTO 階構成表 (キー, 階垂直, 基礎台数ＩＮ, 柱台数拾い, 壁延長拾い) VALUES (?, ?, ' 12', '  3', NULL)",
              {val(i), val(std::to_string(i))});
  }
};

// lastPageRows counts only the storeys on the final page, not the closing line. For 36 rows it is
// 1, because the first 35 stay on page 1.
struct PageCase {
  int rows;
  std::size_t pages;
  int lastPageRows;
};

class StoreyPages : public StoreyComposition, public ::testing::WithParamInterface<PageCase> {};

// A page always has 36 positions, however few storeys it holds. Filled positions are counted on
// the last page only: 71 storeys leave 71 - 2 × 35 = 1 there.
TEST_P(StoreyPages, ThirtyFiveStoreysAndTheClosingLineAPage) {
  storeys(GetParam().rows);
  const auto out = run(3);
  ASSERT_TRUE(out.prepared);
  ASSERT_EQ(out.pages.size(), GetParam().pages);
  // The report is expected to break its pages itself. A count above 0 would mean that the engine
  // had to end a page for it.
  EXPECT_EQ(out.result.pagesEndedByEngine, 0);
  for (const auto& p : out.pages) {
    EXPECT_EQ(listColumn(p, "fld階").size(), 36u);  // every page: 35 positions and the closing line
    EXPECT_EQ(rules(p, "Line_Bottom"), 1);
  }
  const Texts last = listColumn(out.pages.back(), "fld階");
  int filled = 0;
  for (const auto& t : last) filled += !t.empty();
  EXPECT_EQ(filled, GetParam().lastPageRows);
  // The three blanks stand before a single digit, so this expectation holds for cases of up to
  // nine pages.
  EXPECT_EQ(out.pages.back().text("ActPage"), "PAGE-   " + std::to_string(GetParam().pages));
}

// The cases lie on both sides of the page limit. 35 and 70 storeys fill their pages exactly and
// must not open an empty one; 36 and 71 carry a single storey over.
INSTANTIATE_TEST_SUITE_P(Rows, StoreyPages,
                         ::testing::Values(PageCase{10, 1, 10}, PageCase{35, 1, 35}, PageCase{36, 2, 1}, PageCase{70, 2, 35},
                                           PageCase{71, 3, 1}));

// Made a page at a time from the rows: a page filled exactly, then one storey over, print alike on
// a second run (a preview, then the print).
TEST_P(StoreyPages, PrintAlikeTwice) {
  storeys(GetParam().rows);
  const auto [first, second] = runTwice(3);
  EXPECT_EQ(first.size(), GetParam().pages);
  EXPECT_EQ(first, second);
}

// The leading blanks of ' 12' and '  3' must survive into the printed text, and a NULL prints as
// an empty text, not as 0.
TEST_F(StoreyComposition, TextsAsStoredNullEmpty) {
  storeys(1);
  const auto out = run(3);
  ASSERT_EQ(out.pages.size(), 1u);
  const auto& p = out.pages[0];
  EXPECT_EQ(listColumn(p, "fld階")[0], "1");
  EXPECT_EQ(listColumn(p, "fld基礎IN")[0], " 12");
  EXPECT_EQ(listColumn(p, "fld柱拾い")[0], "  3");
  EXPECT_EQ(listColumn(p, "fld壁拾い")[0], "");
  EXPECT_EQ(p.text("ActHead"), "(ＲＣ 階構成表)");
}

// With no storeys prepare returns false, so no page with headings alone is made. A table that
// can't be read is a different case and throws, see FailingRead.
TEST_F(StoreyComposition, EmptyTablePrintsNothing) { EXPECT_FALSE(run(3).prepared); }

class ErrorList : public ReportProject {
 protected:
  // The level decides the counting: E adds to the errors, W to the warnings, F to neither. The
  // sort text puts the row in its group; rows of tables that share a heading need the same sort
  // here to stay together.
  void error(const char* code, const char* seq, const char* level, const char* sort = "01") {
    db.exec("INSERT INTO エラーリスト (区分, SEQ, エラーNO, レベル, カラム, メッセージ, 対処, 項目名, ソート) "
            "VALUES (?, ?, 'E001', ?, '12-15', '記号がありません', '記号を入力して下さい', '記号', ?)",
            {val(code), val(seq), val(level), val(sort)});
  }
  // "heading|区分|SEQ|項目名" of every line of a page
  static Texts lines(const core::Page& page) {
    // The four columns are read separately and joined by index, which relies on each having an
    // entry for every position. A heading line fills only the first part, a row the other three,
    // and the count lines print in the 項目名 column, so they appear after three bars.
    const Texts h = listColumn(page, "fld区分名"), k = listColumn(page, "fld区分"),
                s = listColumn(page, "fldSEQ"), i = listColumn(page, "fld項目名");
    Texts out;
    for (std::size_t n = 0; n < k.size(); ++n) out.push_back(h[n] + "|" + k[n] + "|" + s[n] + "|" + i[n]);
    return out;
  }
};

// A page has 38 positions: 37 for headings, rows and counts, and the closing line. One error uses
// five of them: heading, row, an empty line and the two counts. Both counts print even when one is
// 0.
TEST_F(ErrorList, OneErrorHeadingRowCountsOnePage) {
  error("C9", "1", "E");
  const auto out = run(2);
  ASSERT_TRUE(out.prepared);
  ASSERT_EQ(out.pages.size(), 1u);
  EXPECT_EQ(out.result.pagesEndedByEngine, 0);
  const Texts l = lines(out.pages[0]);
  ASSERT_EQ(l.size(), 38u);
  EXPECT_EQ(l[0], "柱拾い|||");
  EXPECT_EQ(l[1], "|C9|1|記号");
  EXPECT_EQ(l[2], "|||");
  EXPECT_EQ(l[3], "|||ｴﾗｰ件数         1");
  EXPECT_EQ(l[4], "|||ﾜｰﾆﾝｸﾞ件数         0");
  for (std::size_t n = 5; n < l.size(); ++n) EXPECT_EQ(l[n], "|||") << n;
  EXPECT_EQ(rules(out.pages[0], "Line_Bottom"), 1);
}

// B1 and B2 print under one heading, while G1 and G5 get one each. B1 is the only E; B2 and G5 are
// the two W.
TEST_F(ErrorList, TwoSheetsOfAListShareAHeadingAnotherTableGetsItsOwn) {
  error("B1", "1", "E");
  error("B2", "2", "W");
  error("G1", "1", "F", "02");
  error("G5", "1", "W", "03");
  const Texts l = lines(run(2).pages.at(0));
  EXPECT_EQ(Texts(l.begin(), l.begin() + 11),
            (Texts{"基礎ﾘｽﾄ|||", "|B1|1|記号", "|B2|2|記号", "梁ﾘｽﾄ|||", "|G1|1|記号", "ｽﾘｰﾌﾞﾘｽﾄ|||", "|G5|1|記号", "|||",
                   "|||ｴﾗｰ件数         1", "|||ﾜｰﾆﾝｸﾞ件数         2", "|||"}))
      << "level F counts in neither";
}

// SEQ is stored as text, where "10" sorts before "9". The rows are also inserted in that order, so
// neither text order nor insertion order would pass.
TEST_F(ErrorList, SeqInNumberOrder) {
  error("C9", "10", "E");
  error("C9", "9", "E");
  const Texts l = lines(run(2).pages.at(0));
  EXPECT_EQ(l[1], "|C9|9|記号");
  EXPECT_EQ(l[2], "|C9|10|記号");
}

// Text order would give "", "10", "2". The list must give 2, 10 and then the row with no group.
// Each group has a heading and one row, so the rows are at the odd indexes.
TEST_F(ErrorList, GroupsInNumberOrderAndRowsOfNoGroupLast) {
  error("ZZ", "1", "E", "");
  error("S3", "1", "E", "10");
  error("B1", "1", "E", "2");
  const Texts l = lines(run(2).pages.at(0));
  EXPECT_EQ(l[1], "|B1|1|記号");
  EXPECT_EQ(l[3], "|S3|1|記号");
  EXPECT_EQ(l[5], "|ZZ|1|記号");
}

struct HeadingCase {
  int firstRows;             // rows of C9 before the G9 rows
  std::size_t pages;
  const char* page2First;    // the first line of page 2
  const char* page1Last;     // the 37th line of page 1
};

class ErrorPages : public ErrorList, public ::testing::WithParamInterface<HeadingCase> {};

// Index 36 is the last position before the closing line. A heading there would be parted from its
// first row, so the position stays empty and the heading moves on. A table that runs over a page
// repeats its heading at the top of the next.
TEST_P(ErrorPages, HeadingsAtPageTopsAndNeverOnTheLastPosition) {
  for (int i = 1; i <= GetParam().firstRows; ++i) error("C9", std::to_string(i).c_str(), "E");
  error("G9", "1", "E", "02");
  const auto out = run(2);
  ASSERT_EQ(out.pages.size(), GetParam().pages);
  EXPECT_EQ(out.result.pagesEndedByEngine, 0);
  EXPECT_EQ(lines(out.pages[0])[36], GetParam().page1Last);
  EXPECT_EQ(lines(out.pages[1])[0], GetParam().page2First);
}

INSTANTIATE_TEST_SUITE_P(Positions, ErrorPages,
                         ::testing::Values(
                             // the heading of G9 would fall on position 37: empty there, it opens page 2
                             HeadingCase{35, 2, "梁拾い|||", "|||"},
                             // C9 runs over the page: its heading repeats on page 2
                             HeadingCase{37, 2, "柱拾い|||", "|C9|36|記号"},
                             // rows end on 36, the empty line on 37: the counts open page 2 after its empty line
                             HeadingCase{33, 2, "|||", "|||"}));

// The 36 lines leave only position 37, which is too little for both counts, so they move together.
// The new page starts with the empty line that separates them from the rows.
TEST_F(ErrorList, CountsOpenTheNextPageWhenTwoPositionsAreNotLeft) {
  for (int i = 1; i <= 35; ++i) error("C9", std::to_string(i).c_str(), "E");  // heading + 35 rows: 36 lines
  const auto out = run(2);
  ASSERT_EQ(out.pages.size(), 2u);
  const Texts l = lines(out.pages[1]);
  EXPECT_EQ(l[0], "|||");
  EXPECT_EQ(l[1], "|||ｴﾗｰ件数        35");
  EXPECT_EQ(l[2], "|||ﾜｰﾆﾝｸﾞ件数         0");
}

// Made a page at a time from the rows: a table over a page (its heading again on the next), a
// heading that would take a page's last position, a list's second sheet under the first's heading,
// and the counts opening the last page, print alike on a second run.
TEST_F(ErrorList, PagesMadeAsTheRunTakesThemPrintAlikeTwice) {
  // One transaction around the hundred or so inserts saves a commit for each row.
  db.exec("BEGIN");
  // Every third row is a warning: 13 of the 40, leaving 27 errors. With the 27 errors of G9 and
  // the one of B2 that makes 55 errors; B1 brings the warnings to 14. The 32 rows of level F
  // change neither count.
  for (int i = 1; i <= 40; ++i) error("C9", std::to_string(i).c_str(), i % 3 ? "E" : "W");
  for (int i = 1; i <= 27; ++i) error("G9", std::to_string(i).c_str(), "E", "02");
  error("B1", "1", "W", "03");
  error("B2", "1", "E", "03");
  for (int i = 1; i <= 32; ++i) error("S9", std::to_string(i).c_str(), "F", "04");
  db.exec("COMMIT");
  const auto out = run(2);
  ASSERT_EQ(out.pages.size(), 3u);
  EXPECT_EQ(out.result.pagesEndedByEngine, 0);
  // Page 1 takes the C9 heading and 36 rows. Page 2 repeats the heading for rows 37 to 40, then
  // holds the G9 heading with 27 rows and the shared heading with B1 and B2, 36 lines in all.
  // Position 37 stays empty because S9's heading would take it.
  const Texts page2 = lines(out.pages[1]), page3 = lines(out.pages[2]);
  EXPECT_EQ(page2[0], "柱拾い|||");
  EXPECT_EQ(page2[4], "|C9|40|記号");
  EXPECT_EQ(page2[5], "梁拾い|||");
  EXPECT_EQ(page2[33], "基礎ﾘｽﾄ|||");
  EXPECT_EQ(page2[35], "|B2|1|記号");
  EXPECT_EQ(page2[36], "|||") << "S9's heading opens the next page";
  EXPECT_EQ(page3[1], "|S9|1|記号");
  EXPECT_EQ(page3[34], "|||ｴﾗｰ件数        55");
  EXPECT_EQ(page3[35], "|||ﾜｰﾆﾝｸﾞ件数        14");
  const auto [first, second] = runTwice(2);
  EXPECT_EQ(first.size(), 3u);
  EXPECT_EQ(first, second);
}

// W3 with W4 and X1 with X2 count as the same table, so no new heading falls between them. The
// shared letter alone is not enough: W2 to W3 and C1 to C9 are changes. The count text sets its
// number to the right in ten characters, here five blanks before 12345.
TEST(ErrorTables, PairsCountAsOne) {
  using estimator::output::reports::errorTableChanges;
  EXPECT_FALSE(errorTableChanges("W4", "W3"));
  EXPECT_FALSE(errorTableChanges("X2", "X1"));
  EXPECT_TRUE(errorTableChanges("W3", "W2"));
  EXPECT_TRUE(errorTableChanges("C9", "C1"));
  EXPECT_EQ(estimator::output::reports::errorCountText("ｴﾗｰ件数", 12345), "ｴﾗｰ件数     12345");
}

// The error list takes page 5, the 36 storeys pages 6 and 7, and the calculation sheet page 8.
// Each report must go on from the last number of the one before it, and no message may be shown on
// the way.
TEST_F(StoreyComposition, ABatchFromPage5NumbersRunOnWithoutGaps) {
  storeys(36);  // two pages
  db.exec("INSERT INTO エラーリスト (区分, SEQ, レベル, ソート) VALUES ('C9', '1', 'E', '01')");
  db.exec("INSERT INTO 部位名称 (部位コード, 変更名称, SEQ, 垂直水平指示) VALUES (1, '基礎', 1, 0)");
  db.exec("INSERT INTO 計算 (連番, 部位コード, 階コード, 記号, 部材コード) VALUES (1, 1, 1, 'F1', 1)");
  floor(1, "1F");
  platform::progress::NullProgress progress;
  print::PrintEnv env{db, names, guide, prompt, progress, builders};
  // The flags are indexed by report code; these three select the error list, the storey
  // composition and the calculation sheet.
  for (int code : {2, 3, 19}) state.settings.flags[static_cast<std::size_t>(code)] = true;
  state.printOrder = print::defaultBatchOrder();
  state.firstPageNo = 5;
  state.batch = 1;
  BatchOutput output;
  ASSERT_TRUE(print::Prt_Batch(env, output, state));
  Texts numbers;
  for (const auto& p : output.pages.pages) numbers.push_back(p.text("ActPage"));
  EXPECT_EQ(numbers, (Texts{"PAGE-   5", "PAGE-   6", "PAGE-   7", "PAGE-   8"}));  // error list, storeys, sheet
  EXPECT_EQ(output.pages.pages[3].text("ActHead"), "(ＲＣ 計算書)");
  EXPECT_TRUE(prompt.shown.empty());
}

// Each parameter pairs a report code with the table that report has to read.
class FailingRead : public ReportProject, public ::testing::WithParamInterface<std::pair<int, const char*>> {};

// A read that fails is the report's failure (the run names it), not an empty report.
TEST_P(FailingRead, IsAnException) {
  // Dropping the table makes the read itself fail. Merely emptying it would test the other
  // outcome, where nothing is prepared and nothing is thrown.
  db.exec(std::string("DROP TABLE ") + GetParam().second);
  EXPECT_THROW(run(GetParam().first), std::exception);
}

INSTANTIATE_TEST_SUITE_P(Tables, FailingRead,
                         ::testing::Values(std::pair{2, "エラーリスト"}, std::pair{3, "階構成表"}, std::pair{19, "計算"},
                                           std::pair{37, "外構計算"}));

// Comparing with an empty list, instead of testing for emptiness, makes a failure print the
// problems found, and the code says which layout has them.
TEST(ListLayouts, HoldTheirLinesBetweenHeaderAndFooter) {
  print::BuilderRegistry builders;
  estimator::output::reports::registerBuilders(builders);
  for (int code : {2, 3, 19, 37}) EXPECT_EQ(core::fitProblems(builders.create(code)->layout()), std::vector<std::string>{}) << code;
}

}  // namespace
}  // namespace tests::reports

namespace tests::reports {
namespace {

using platform::db::Value;
using platform::db::val;
using Texts = std::vector<std::string>;

class WallSlitSheet : public ReportProject {
 protected:
  // Adds a second division, 別棟, beside the 本体 that the tests expect as division 1, and two
  // storeys, so that page breaks by division and changes of storey can both be tested.
  void SetUp() override {
    ReportProject::SetUp();
    db.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES (2, '別棟', 1)");
    state.divisionCount = 2;
    floor(1, "1F");
    floor(2, "2F");
  }
  // places is a database value, not an int, so that a test can pass NULL. Element 6 prints the
  // prefix W and element 5 BW; with print set to "1" the mark appears without its prefix. The
  // length is always 1.5.
  void slit(int floorCode, const char* mark, Value places = val(2), int element = 6, int division = 1, const char* print = "0") {
    db.exec("INSERT INTO 壁スリット (ＮＯ, 部位コード, 階コード, 記号, 通り名, 垂直水平, 長さ, 個所, 壁厚, 記号印刷, スリット厚, ＩＤコード, 躯体区分コード) "
            "VALUES (?, ?, ?, ?, 'X1', 0, ?, ?, '180', ?, 25, 0, ?)",
            {val(++serial_), val(element), val(floorCode), val(mark), val(platform::numeric::Currency::parse("1.5")), places, val(print),
             val(division)});
  }
};

// W2 is inserted second but prints first, because element 5 comes before 6 within the storey. W1
// gives 1.50 × 2 = 3.00. The identification code 0 prints as an empty text.
TEST_F(WallSlitSheet, ASlitALineLengthTimesPlaces) {
  slit(1, "W1");
  slit(1, "W2", Value{}, 5);
  slit(2, "W3", val(1), 6, 1, "1");
  const auto out = run(14);
  ASSERT_TRUE(out.prepared);
  ASSERT_EQ(out.pages.size(), 1u);
  EXPECT_EQ(out.result.pagesEndedByEngine, 0);
  const auto& p = out.pages[0];
  EXPECT_EQ(p.text("PH_fld躯体区分"), "区分:本体");
  const auto col = [&](const char* c) { return columnTexts(p, c, "Line_Left"); };
  EXPECT_EQ(col("DT_fld階")[0], "1F");
  EXPECT_EQ(col("DT_fld階")[1], "") << "the same storey is not repeated";
  EXPECT_EQ(col("DT_fld階")[2], "2F");
  // by storey, then element: the basement wall's slit first
  EXPECT_EQ(col("DT_fld記号")[0], "BW W2");
  EXPECT_EQ(col("DT_fld記号")[1], "W W1");
  EXPECT_EQ(col("DT_fld記号")[2], "W3");
  EXPECT_EQ(col("DT_fld長さ")[1], "1.50");
  EXPECT_EQ(col("DT_fld個所")[1], "2");
  EXPECT_EQ(col("DT_fld計")[1], "3.00");
  EXPECT_EQ(col("DT_fld計")[0], "") << "no places, no total";
  EXPECT_EQ(col("DT_fld垂直水平")[0], "垂直");
  EXPECT_EQ(col("DT_fldスリット厚")[0], "25");
  EXPECT_EQ(col("DT_fldID")[0], "");
  // 36 lines for slits and the closing line, whatever the number of rows.
  EXPECT_EQ(col("DT_fld階").size(), 37u);
}

// A storey's name is left out when it repeats the line above, but a page's first line has to show
// it again. Page numbers run on over the change of division.
TEST_F(WallSlitSheet, EveryDivisionOnPagesOfItsOwnTheStoreyAgainAtAPagesTop) {
  for (int i = 0; i < 37; ++i) slit(1, "W1");  // 36 on page 1, one on page 2
  slit(1, "W9", val(1), 6, 2);
  const auto out = run(14);
  ASSERT_EQ(out.pages.size(), 3u);
  EXPECT_EQ(out.result.pagesEndedByEngine, 0);
  EXPECT_EQ(columnTexts(out.pages[1], "DT_fld階", "Line_Left")[0], "1F");
  EXPECT_EQ(out.pages[2].text("PH_fld躯体区分"), "区分:別棟");
  EXPECT_EQ(out.pages[2].text("ActPage"), "PAGE-   3");
}

// Made a page at a time from the rows: a storey filling a page exactly, one over two pages and two
// more divisions, with and without the division range (which leaves division 1 out), print as
// laid out whole, and alike on a second run (a preview, then the print).
TEST_F(WallSlitSheet, PagesMadeAsTheRunTakesThemPrintAlikeTwice) {
  floor(3, "3F");
  db.exec("BEGIN");
  // The 36 slits of 1F fill page 1. The 40 of 2F take page 2 and four lines of page 3, and the
  // divisions 2 and 3 have a page each, five in all.
  for (int i = 0; i < 36; ++i) slit(1, "W1");
  for (int i = 0; i < 40; ++i) slit(2, "W2", val(3), i % 2 ? 5 : 6);
  slit(3, "W3", val(1), 6, 2);
  slit(3, "W4", val(1), 6, 3);
  db.exec("COMMIT");
  const auto out = run(14);
  ASSERT_EQ(out.pages.size(), 5u);
  EXPECT_EQ(out.result.pagesEndedByEngine, 0);
  EXPECT_EQ(columnTexts(out.pages[1], "DT_fld階", "Line_Left")[0], "2F");
  EXPECT_EQ(columnTexts(out.pages[2], "DT_fld階", "Line_Left")[0], "2F") << "the storey again at a page's top";
  EXPECT_EQ(out.pages[3].text("PH_fld躯体区分"), "区分:別棟");
  // The first pass sets the same limits with the range switched off and must still print all five
  // pages. The second leaves only the two pages of divisions 2 and 3.
  for (const int range : {0, 1}) {
    SCOPED_TRACE(range);
    state.settings.divisionRange = range;
    state.settings.divisionFrom = 2;
    state.settings.divisionTo = 3;
    const auto [first, second] = runTwice(14);
    EXPECT_EQ(first.size(), range ? 2u : 5u);
    EXPECT_EQ(first, second);
  }
}

// headings lists the expected page headings in print order; each division has one slit and so one
// page.
struct RangeCase {
  int from, to;
  std::vector<const char*> headings;  // the divisions printed
};

class WallSlitRange : public WallSlitSheet, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(WallSlitRange, OnlyTheDivisionsOfTheRange) {
  slit(1, "W1");
  slit(1, "W2", val(1), 6, 2);
  state.settings.divisionRange = 1;
  state.settings.divisionFrom = GetParam().from;
  state.settings.divisionTo = GetParam().to;
  const auto out = run(14);
  std::vector<std::string> headings;
  for (const auto& p : out.pages) headings.push_back(p.text("PH_fld躯体区分"));
  // The expected texts are turned into strings first, because comparing the const char pointers
  // would compare addresses.
  EXPECT_EQ(headings, std::vector<std::string>(GetParam().headings.begin(), GetParam().headings.end()));
}

INSTANTIATE_TEST_SUITE_P(Ranges, WallSlitRange,
                         ::testing::Values(RangeCase{2, 2, {"区分:別棟"}}, RangeCase{1, 2, {"区分:本体", "区分:別棟"}},
                                           RangeCase{2, 1, {"区分:本体", "区分:別棟"}}));  // a reversed range: all

// The last argument selects how a reversed range is read: with true, 3 to 2 admits no division;
// with false, it limits nothing. In the proper range 3 to 4 division 5 is out, but 999 still
// passes although it lies above the limit.
TEST(SheetDivisions, AReversedRangePrintsNoneOnTheBeamItemSheets) {
  print::PrintSettings s;
  s.divisionRange = 1;
  s.divisionFrom = 3;
  s.divisionTo = 2;
  EXPECT_FALSE(estimator::output::reports::inDivisionRange(2, s, true));
  EXPECT_TRUE(estimator::output::reports::inDivisionRange(2, s, false));
  s.divisionTo = 4;
  EXPECT_TRUE(estimator::output::reports::inDivisionRange(999, s, true));
  EXPECT_FALSE(estimator::output::reports::inDivisionRange(5, s, true));
}

TEST_F(WallSlitSheet, NoSlitsPrintNothing) { EXPECT_FALSE(run(14).prepared); }

}  // namespace
}  // namespace tests::reports

namespace tests::reports {
namespace {

// One case type serves both sheets, which are alike in page size and control names and differ in
// the report code and the table they read.
struct BeamItemCase {
  int code;
  const char* table;
  int rows;
  std::size_t pages;
};

class BeamItemSheets : public ReportProject, public ::testing::WithParamInterface<BeamItemCase> {
 protected:
  // Element 7 is given the prefix G, which is printed directly before the mark: the row G1 appears
  // as GG1.
  void SetUp() override {
    ReportProject::SetUp();
    names.assign({{7, "G", "大梁", 1, 0}});
    floor(1, "1F");
  }
  // The table name is joined into the statement because SQL parameters can stand only for values,
  // not for names. The values themselves are bound.
  void row(int division = 1) {
    db.exec(std::string("INSERT INTO ") + GetParam().table +
                " (連番, 階コード, 部位コード, 記号, 通り名, 梁巾, 梁成, 個数, 躯体区分コード) VALUES (?, 1, 7, 'G1', 'Y1', 300, 700, 2, ?)",
            {platform::db::val(++serial_), platform::db::val(division)});
  }
};

// 36 rows and the closing line a page; one more row takes a second page of its own.
TEST_P(BeamItemSheets, ThirtySixRowsAPage) {
  for (int i = 0; i < GetParam().rows; ++i) row();
  const auto out = run(GetParam().code);
  ASSERT_TRUE(out.prepared);
  ASSERT_EQ(out.pages.size(), GetParam().pages);
  EXPECT_EQ(out.result.pagesEndedByEngine, 0);
  const auto& p = out.pages[0];
  EXPECT_EQ(columnTexts(p, "DT_fld記号", "Line_Left").size(), 37u);
  EXPECT_EQ(columnTexts(p, "DT_fld記号", "Line_Left")[0], "GG1");
  EXPECT_EQ(columnTexts(p, "DT_fld梁巾", "Line_Left")[0], "300");
  EXPECT_EQ(columnTexts(p, "DT_fld個数", "Line_Left")[0], "2");
  EXPECT_EQ(columnTexts(p, "DT_fld階", "Line_Left")[0], "1F");
  EXPECT_EQ(p.text("PH_fld躯体区分"), "区分:本体");
}

// Each sheet is tried with a page filled exactly, which must not open a second one, and with one
// row more.
INSTANTIATE_TEST_SUITE_P(Sheets, BeamItemSheets,
                         ::testing::Values(BeamItemCase{26, "かんざし筋計算", 36, 1}, BeamItemCase{26, "かんざし筋計算", 37, 2},
                                           BeamItemCase{28, "鉄筋架台計算", 36, 1}, BeamItemCase{28, "鉄筋架台計算", 37, 2}));

}  // namespace
}  // namespace tests::reports

namespace tests::reports {
namespace {

// Plates for report 16, which prints entries in two columns side by side and groups them by
// division and by RC or PC.
class PlateSheet : public ReportProject {
 protected:
  void SetUp() override {
    ReportProject::SetUp();
    names.assign({{6, "C", "柱", 1, 0}});
    db.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 変更名称) VALUES ('1', 'SD345')");
    floor(1, "1F");
  }
  // The stored total is places × 2, matching the stored multiplier of 2, so the default of 4
  // places prints 8. A 垂直水平指示 of 2 makes the storey column show ** in place of the floor name.
  void plate(int pc = 0, int vh = 0, int division = 1, int places = 4) {
    db.exec("INSERT INTO 定着プレート計算 (連番, 部位コード, 階コード, 垂直水平指示, 記号, 通り名称, 部材コード, 鉄筋タイプ, 材種コード, 鉄筋径, 個所, 倍数, "
            "合計個数, 躯体区分コード, PC区分コード) VALUES (?, 6, 1, ?, 'C1', 'X1-Y1', 3, 0, '1', 22, ?, 2, ?, ?, ?)",
            {platform::db::val(++serial_), platform::db::val(vh), platform::db::val(places), platform::db::val(2 * places),
             platform::db::val(division), platform::db::val(pc)});
  }
  std::vector<std::string> col(const core::Page& p, const char* c) { return columnTexts(p, c, "Line_Left"); }
};

// rightOnPage1 shows the fill order: it stays 0 until the left column is full.
struct PlateCase {
  int rows;
  std::size_t pages;
  int rightOnPage1;  // entries in the right column of page 1
};

class PlatePages : public PlateSheet, public ::testing::WithParamInterface<PlateCase> {};

// The right column is read with its blanks, so its size is 35 even when it has no entry: 34 entry
// positions and the closing line.
TEST_P(PlatePages, TheLeftColumnThenTheRight) {
  for (int i = 0; i < GetParam().rows; ++i) plate();
  const auto out = run(16);
  ASSERT_TRUE(out.prepared);
  ASSERT_EQ(out.pages.size(), GetParam().pages);
  EXPECT_EQ(out.result.pagesEndedByEngine, 0);
  const auto right = col(out.pages[0], "DT_fld階2");
  ASSERT_EQ(right.size(), 35u);
  int n = 0;
  for (const auto& t : right) n += !t.empty();
  EXPECT_EQ(n, GetParam().rightOnPage1);
}

// A column holds 34 entries and a page 68. Entry 35 is therefore the first on the right, and entry
// 69 opens page 2 after 34 entries on the right of page 1.
INSTANTIATE_TEST_SUITE_P(Rows, PlatePages,
                         ::testing::Values(PlateCase{1, 1, 0}, PlateCase{35, 1, 1}, PlateCase{69, 2, 34}));

// The sum page appears because the division has both RC and PC plates; the next test shows that a
// division with RC alone gets no such page. The mark is filled up with blanks to eight characters
// and the quantity is set to the right in seven.
TEST_F(PlateSheet, AnEntrysTextsAndAGroupPerPcDivision) {
  plate(0);
  plate(1, 2);
  const auto out = run(16);
  ASSERT_EQ(out.pages.size(), 3u);  // RC, PC and their sum, each on its own page
  const auto& p = out.pages[0];
  EXPECT_EQ(p.text("PH_fld区分_分類"), "区分:本体（RC）");
  EXPECT_EQ(out.pages[1].text("PH_fld区分_分類"), "区分:本体（PC）");
  EXPECT_EQ(out.pages[2].text("PH_fld区分_分類"), "区分:本体（合計）");
  EXPECT_EQ(col(p, "DT_fld階1")[0], "1F");
  EXPECT_EQ(col(p, "DT_fld部位記号1")[0], "CC1     ");
  EXPECT_EQ(col(p, "DT_fld材種1")[0], "(SD345)");
  EXPECT_EQ(col(p, "DT_fld径1")[0], "D22");
  EXPECT_EQ(col(p, "DT_fld個数1")[0], "4");
  EXPECT_EQ(col(p, "DT_fld倍数1")[0], "×  2");
  EXPECT_EQ(col(p, "DT_fld数量1")[0], " =      8");
  EXPECT_EQ(col(out.pages[1], "DT_fld階1")[0], "**");
}

// Made a page at a time from the rows: a page of both columns filled exactly, a group over two
// pages, a division's RC, PC and their sum, and a third division, with and without the division
// range (which leaves division 1 out), print alike on a second run.
TEST_F(PlateSheet, PagesMadeAsTheRunTakesThemPrintAlikeTwice) {
  db.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES (2, '別棟', 1), (3, '付属棟', 1)");
  state.divisionCount = 3;
  db.exec("BEGIN");
  // 68 plates fill both columns of one page. The 70 RC plates of division 2 leave two for a
  // further page, which is why its index 1 is filled and index 2 empty.
  for (int i = 0; i < 68; ++i) plate(0, 0, 1, i % 5 + 1);
  for (int i = 0; i < 70; ++i) plate(0, 1, 2, i % 3 + 1);
  for (int i = 0; i < 30; ++i) plate(1, 0, 2, i % 4 + 1);
  plate(0, 2, 3);
  db.exec("COMMIT");
  const auto out = run(16);
  ASSERT_EQ(out.pages.size(), 6u);  // 本体; 別棟's RC (two pages), PC and their sum; 付属棟
  EXPECT_EQ(out.result.pagesEndedByEngine, 0);
  EXPECT_EQ(col(out.pages[0], "DT_fld階2")[33], "1F") << "both columns of the page filled";
  EXPECT_EQ(out.pages[1].text("PH_fld区分_分類"), "区分:別棟（RC）");
  EXPECT_EQ(out.pages[2].text("PH_fld区分_分類"), "区分:別棟（RC）");
  EXPECT_EQ(col(out.pages[2], "DT_fld階1")[1], "1F");
  EXPECT_EQ(col(out.pages[2], "DT_fld階1")[2], "");
  EXPECT_EQ(out.pages[3].text("PH_fld区分_分類"), "区分:別棟（PC）");
  EXPECT_EQ(out.pages[4].text("PH_fld区分_分類"), "区分:別棟（合計）");
  // The places of the 30 PC plates run 1, 2, 3, 4 over and over: seven rounds of 10 and then 1 + 2
  // make 73, times 2 gives 146. The RC plates have another 垂直水平指示, so they don't enter this line.
  EXPECT_EQ(col(out.pages[4], "DT_fld数量1")[0], " =    146");  // the PC plates of a storey summed
  EXPECT_EQ(out.pages[5].text("PH_fld区分_分類"), "区分:付属棟（RC）");
  EXPECT_EQ(col(out.pages[5], "DT_fld階1")[0], "**");
  for (const int range : {0, 1}) {
    SCOPED_TRACE(range);
    state.settings.divisionRange = range;
    state.settings.divisionFrom = 2;
    state.settings.divisionTo = 3;
    const auto [first, second] = runTwice(16);
    // The range 2 to 3 drops only the single page of division 1, so five of the six remain.
    EXPECT_EQ(first.size(), range ? 5u : 6u);
    EXPECT_EQ(first, second);
  }
}

}  // namespace
}  // namespace tests::reports

namespace tests::reports {
namespace {

using estimator::output::reports::RebarNameListReport;
using estimator::output::reports::ReportDate;

// Runs the name list directly, not by a report code, so that a test can hand it a date.
class RebarNameList : public ReportProject {
 protected:
  // The last name gets element 14, the others element 6, so a list of two shows both texts. This
  // method hides the inherited member of the same name, which is why runList has to write
  // ReportProject::names.
  void names(int n, int misc = 0) {
    for (int i = 1; i <= n; ++i)
      db.exec("INSERT INTO 計算書鉄筋名称 (部位コード, 番号, 標準名称, 変更名称, 旧名称) VALUES (?, ?, ?, '上端筋上端筋上端筋', '上端')",
              {platform::db::val(i == n ? 14 : 6), platform::db::val(i), platform::db::val("名称" + std::to_string(i))});
    for (int i = 1; i <= misc; ++i)
      db.exec("INSERT INTO 計算書鉄筋名称２ (コード, 半角名称, 名称) VALUES (?, 'ABCD', ?)",
              {platform::db::val(i), platform::db::val("雑" + std::to_string(i))});
  }
  // prepare has to run before the layout and handler are used, and when it returns false the
  // result goes back without pages.
  Printed runList(ReportDate date = {}) {
    Printed out;
    RebarNameListReport list(std::move(date));
    print::PrintJob job{db, state, ReportProject::names};
    out.prepared = list.prepare(job);
    if (!out.prepared) return out;
    core::PageCollector pages;
    out.result = core::runReport(list.layout(), list.handler(), pages);
    out.pages = std::move(pages.pages);
    return out;
  }
  static std::vector<std::string> col(const core::Page& p, const char* c) { return columnTexts(p, c, "DT_LV0"); }
};

struct NameCase {
  int names;
  std::size_t pages;
  const char* lastOnPage2;  // the first line of page 2's first column, "" without a page 2
};

class RebarNamePages : public RebarNameList, public ::testing::WithParamInterface<NameCase> {};

// Names run down a column of 50 before the next column starts, so name 51 heads the second column
// and name 151 the first column of page 2.
TEST_P(RebarNamePages, OneHundredFiftyAPageDownTheColumns) {
  names(GetParam().names);
  const auto out = runList();
  ASSERT_EQ(out.pages.size(), GetParam().pages);
  EXPECT_EQ(out.result.pagesEndedByEngine, 0);
  const auto& p = out.pages[0];
  EXPECT_EQ(col(p, "HYO1").size(), 50u);
  EXPECT_EQ(col(p, "HYO1")[0], "名称1");
  EXPECT_EQ(col(p, "HYO2")[0], GetParam().names > 50 ? "名称51" : "");
  if (GetParam().pages > 1) {
    EXPECT_EQ(col(out.pages[1], "HYO1")[0], GetParam().lastOnPage2);
  }
}

// 300 names fill two pages exactly and must not open a third; 151 put a single name on the second.
INSTANTIATE_TEST_SUITE_P(Names, RebarNamePages,
                         ::testing::Values(NameCase{100, 1, ""}, NameCase{151, 2, "名称151"}, NameCase{300, 2, "名称151"}));

// The changed name has nine full-width characters, 18 bytes in CP932; the cut at 14 bytes leaves
// seven whole characters. The half-width name ABCD is cut to three. Of the 120 miscellaneous names
// the last printed is number 100, at the foot of the second column of 50.
TEST_F(RebarNameList, TextsMiscellaneousNamesAndTheDate) {
  names(2, 120);
  const auto out = runList({3, "2020", " 9", " 1"});
  ASSERT_EQ(out.pages.size(), 1u);
  const auto& p = out.pages[0];
  EXPECT_EQ(col(p, "BUI1")[0], "柱");
  EXPECT_EQ(col(p, "BUI1")[1], "その他");  // element 14
  EXPECT_EQ(col(p, "HEN1")[0], "上端筋上端筋上") << "cut at 14 bytes";
  EXPECT_EQ(col(p, "HAN1")[0], "ABC");
  EXPECT_EQ(col(p, "IN2")[49], "雑100") << "the first hundred only";
  EXPECT_EQ(p.text("Label2"), "2020年 9月 1日");
  EXPECT_EQ(p.text("Label1"), "（ＲＣ 計算書鉄筋名称）");
  EXPECT_EQ(p.text("Title"), "*** 試験工事 ***");
  EXPECT_EQ(p.text("ActPage"), "PAGE-   1");
  EXPECT_EQ(core::fitProblems(RebarNameListReport({}).layout()), std::vector<std::string>{});
}

}  // namespace
}  // namespace tests::reports

namespace tests::reports {
namespace {

using estimator::output::reports::EarthworkItemTotalReport;

// Three items of earthwork, with lines put into the table of one sheet. Each sheet has a table of
// its own, named by its number.
class EarthworkItems : public ReportProject {
 protected:
  void SetUp() override {
    ReportProject::SetUp();
    db.exec("INSERT INTO 土工事科目 (科目コード, 科目名称) VALUES (1, '根切り'), (2, '埋戻し'), (3, '残土処分')");
  }
  // Serial numbers start at 1 for each call, so two calls for the same item and table would repeat
  // them. A NULL quantity can be passed to test the blank text; the default 12.5 prints as 12.50.
  void item(int code, int n, const char* table = "手拾い０１科目", platform::db::Value quantity = platform::db::val(platform::numeric::Currency::parse("12.5"))) {
    for (int i = 1; i <= n; ++i)
      db.exec(std::string("INSERT INTO ") + table + " (科目コード, 連番, 材料名称, 規格名称, 数量, 単位名称, 備考) VALUES (?, ?, '土', 'バックホウ', ?, 'm3', '')",
              {platform::db::val(code), platform::db::val(i), quantity});
  }
  // Unlike runList, this goes on to print whatever prepare returns, since a sheet without lines is
  // still expected to give one blank page. The sheet number is checked on the way: 21 throws
  // out_of_range.
  Printed runSheet(int sheet) {
    Printed out;
    EarthworkItemTotalReport report(sheet, {});
    print::PrintJob job{db, state, names};
    out.prepared = report.prepare(job);
    core::PageCollector pages;
    out.result = core::runReport(report.layout(), report.handler(), pages);
    out.pages = std::move(pages.pages);
    return out;
  }
  static std::vector<std::string> col(const core::Page& p, const char* c) { return columnTexts(p, c, "DT_LV0"); }
};

struct ItemCase {
  std::vector<int> rows;  // lines of items 1, 2, 3
  std::vector<const char*> headings;
};

class EarthworkPages : public EarthworkItems, public ::testing::WithParamInterface<ItemCase> {};

// The position in rows plus one is the item code. A page shows 19 lines even when the item has
// fewer, so the form keeps its full height.
TEST_P(EarthworkPages, AnItemOnPagesOfNineteenLinesOfItsOwn) {
  for (std::size_t i = 0; i < GetParam().rows.size(); ++i) item(static_cast<int>(i) + 1, GetParam().rows[i]);
  const auto out = runSheet(1);
  ASSERT_EQ(out.pages.size(), GetParam().headings.size());
  EXPECT_EQ(out.result.pagesEndedByEngine, 0);
  for (std::size_t p = 0; p < out.pages.size(); ++p) {
    EXPECT_EQ(out.pages[p].text("KOUJI"), GetParam().headings[p]) << p;
    EXPECT_EQ(col(out.pages[p], "Meisyou").size(), 19u);
  }
}

// No lines at all give one page with an empty heading. An item of 19 lines fills its page without
// opening another, the twentieth line repeats the heading on a second page, and short items never
// share a page.
INSTANTIATE_TEST_SUITE_P(Items, EarthworkPages,
                         ::testing::Values(ItemCase{{}, {""}}, ItemCase{{19, 1}, {"根切り", "埋戻し"}},
                                           ItemCase{{20}, {"根切り", "根切り"}}, ItemCase{{2, 2, 2}, {"根切り", "埋戻し", "残土処分"}}));

// The lines are put only into the table of sheet 3, so finding them there shows that the sheet
// number selects the table. A NULL quantity stays blank and does not become 0.00.
TEST_F(EarthworkItems, TextsOfALineAndTheSheetsOwnTable) {
  item(1, 1, "手拾い０３科目");
  item(2, 1, "手拾い０３科目", platform::db::Value{});
  const auto out = runSheet(3);
  ASSERT_EQ(out.pages.size(), 2u);
  EXPECT_EQ(col(out.pages[0], "Suuryou")[0], "12.50");
  EXPECT_EQ(col(out.pages[0], "Kikaku")[0], "バックホウ");
  EXPECT_EQ(col(out.pages[1], "Suuryou")[0], "");
  EXPECT_EQ(out.pages[0].text("Label1"), "（科目別集計表）");
  EXPECT_THROW(runSheet(21), std::out_of_range) << "only the twenty sheets";
  EXPECT_EQ(core::fitProblems(EarthworkItemTotalReport(1, {}).layout()), std::vector<std::string>{});
}

}  // namespace
}  // namespace tests::reports
