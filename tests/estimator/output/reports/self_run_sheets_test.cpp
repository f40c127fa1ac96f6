// The pile proof list and the hand take-off calculation sheet: pages of 35 and 40 rows, the last
// filled with empty rows, and the texts of a row by control name.
#include <gtest/gtest.h>

#include "estimator/output/reports/self_run_sheets.h"
#include "tests/estimator/output/reports/report_fixture.h"

namespace tests::reports {
namespace {

using platform::db::val;
namespace self_run = estimator::output::reports::self_run;
using estimator::output::reports::HandTakeoffSheetReport;
using estimator::output::reports::PileProofListReport;

// Fixture for reports that a test constructs itself. Both source tables start empty, so a page
// count depends only on the rows the test adds; a test that uses another table clears it itself.
class SelfRunSheets : public ReportProject {
 protected:
  void SetUp() override {
    ReportProject::SetUp();
    db.exec("DELETE FROM 杭拾い");
    db.exec("DELETE FROM 手拾い０３");
  }
  // Takes a ready builder where the base class's run makes one from a code, because the table or
  // sheet number, date and caption are constructor arguments. When prepare refuses, the pages stay
  // empty, so check their number before indexing.
  Printed runReport(print::ReportBuilder& b) {
    Printed out;
    print::PrintJob job{db, state, names};
    out.prepared = b.prepare(job);
    if (!out.prepared) return out;
    core::PageCollector pages;
    out.result = core::runReport(b.layout(), b.handler(), pages);
    out.pages = std::move(pages.pages);
    return out;
  }
  // Collects in drawing order and gives an empty list for a control that was not drawn, which
  // tells "prints nothing" apart from "prints an empty text".
  static std::vector<std::string> texts(const core::Page& p, const char* control) {
    std::vector<std::string> out;
    for (const auto& op : p.ops)
      if (op.name == control) out.push_back(op.text);
    return out;
  }
  void piles(int n) {
    for (int i = 1; i <= n; ++i) db.exec("INSERT INTO 杭拾い (キー, 区分Ｐ９, 杭名, 本数) VALUES (?, 'P9', 'A', '2')", {val(i)});
  }
  void sheetRows(int n) {
    for (int i = 1; i <= n; ++i) db.exec("INSERT INTO 手拾い０３ (キー, 計算式) VALUES (?, '1+1')", {val(i)});
  }
};

// One row count and the pages it must make. The name becomes the test's suffix, so it must be
// unique within its suite and hold only letters and digits.
struct PageCase {
  const char* name;
  int rows;
  std::size_t pages;
};

// Adds only the parameter interface, since ReportProject already derives from ::testing::Test and
// a second Test base would be ambiguous.
class PilePages : public SelfRunSheets, public ::testing::WithParamInterface<PageCase> {};

TEST_P(PilePages, ThirtyFiveRowsAPageTheLastFilled) {
  piles(GetParam().rows);
  PileProofListReport list(3, {});
  const auto out = runReport(list);
  ASSERT_EQ(out.pages.size(), GetParam().pages);
  EXPECT_EQ(out.result.pagesEndedByEngine, 0);
  for (std::size_t p = 0; p < out.pages.size(); ++p) {
    const auto seq = texts(out.pages[p], "fldSEQ");
    // the code letters and the table's name on a page's first row only
    EXPECT_EQ(texts(out.pages[p], "fld区分"), GetParam().rows == 0 ? std::vector<std::string>{} : std::vector<std::string>{"P9"});
    // With no rows the single page has no numbers, and front() on an empty list is undefined.
    if (!seq.empty()) {
      // Numbering runs on across pages: with 36 rows the second page (p = 1) begins at 1 * 35 + 1
      // = 36.
      EXPECT_EQ(seq.front(), std::to_string(p * 35 + 1));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, PilePages,
                         ::testing::Values(PageCase{"Empty", 0, 1}, PageCase{"ThirtyFive", 35, 1}, PageCase{"ThirtySix", 36, 2}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(SelfRunSheets, PileLineAtFixedWidths) {
  db.exec("INSERT INTO 杭拾い (キー, 区分Ｐ９, 杭名, 基礎深さ, 本数) VALUES (1, 'P9', 'A', '12345', '10')");
  // The blank in " 5" comes from the caller and shows up unchanged in the printed date.
  PileProofListReport list(3, {3, "2024", " 5", "10"});
  const auto out = runReport(list);
  ASSERT_EQ(out.pages.size(), 1u);
  EXPECT_EQ(out.pages[0].text("fldData"), "P9A       123410 ");  // ＧＬ下 Null: four blanks; 基礎深さ cut to four
  EXPECT_EQ(out.pages[0].text("ActToday"), "2024年 5月10日");
  EXPECT_EQ(out.pages[0].text("ActPage"), "PAGE-   1");
  EXPECT_EQ(out.pages[0].text("fld区分名"), "杭拾い");
}

// The pile list's line: its code letters, the pile's mark, then its sheet columns after the code
// letters, each at its declared width.
TEST_F(SelfRunSheets, PileListLine) {
  // Each start is 15 characters: P1, the mark padded to eight, the shape code 1, and 600 padded to
  // four. An empty mark still takes its eight blanks.
  const struct {
    const char* mark;
    const char* starts;
  } cases[] = {{"KP1", "P1KP1     1600 "}, {"PILE0001", "P1PILE00011600 "}, {"", "P1        1600 "}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mark);
    // Each pass inserts key 1 again, so the previous row has to go first.
    db.exec("DELETE FROM 杭リスト");
    db.exec("INSERT INTO 杭リスト (キー, 記号, 区分Ｐ１, 形状コード, 直径１, 行色属性) VALUES (1, ?, 'P1', '1', '600', '255')",
            {val(std::string(c.mark))});
    PileProofListReport list(2, {});
    const auto out = runReport(list);
    ASSERT_EQ(out.pages.size(), 1u);
    EXPECT_EQ(out.pages[0].text("fldData").substr(0, 15), c.starts);
    EXPECT_EQ(out.pages[0].text("fld区分名"), "杭リスト");
  }
}

TEST_F(SelfRunSheets, LayoutsFit) {
  EXPECT_EQ(core::fitProblems(PileProofListReport(2, {}).layout(), 35), std::vector<std::string>{});
  EXPECT_EQ(core::fitProblems(HandTakeoffSheetReport(3, {}, "").layout(), 40), std::vector<std::string>{});
}

class SheetPages : public SelfRunSheets, public ::testing::WithParamInterface<PageCase> {};

TEST_P(SheetPages, FortyRowsAPage) {
  sheetRows(GetParam().rows);
  HandTakeoffSheetReport sheet(3, {}, "基礎");
  const auto out = runReport(sheet);
  ASSERT_EQ(out.pages.size(), GetParam().pages);
  EXPECT_EQ(out.result.pagesEndedByEngine, 0);
  EXPECT_EQ(out.pages[0].text("Label20"), "基礎");
  // the bottom rule under each page's fortieth row
  for (const auto& p : out.pages) {
    // Counts the rule on every page, so the page without rows and the one holding only row 41 must
    // also be filled down to the fortieth row.
    std::size_t rules = 0;
    for (const auto& op : p.ops) rules += op.name == "Line55";
    EXPECT_EQ(rules, 1u);
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, SheetPages,
                         ::testing::Values(PageCase{"Empty", 0, 1}, PageCase{"Forty", 40, 1}, PageCase{"FortyOne", 41, 2}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(SelfRunSheets, SheetRowAsStored) {
  // Emptied so that code 9 of the second row finds no subject name.
  db.exec("DELETE FROM 土工事科目");
  db.exec("INSERT INTO 土工事科目 (科目コード, 科目名称) VALUES ('7', '根切り工')");
  db.exec("INSERT INTO 手拾い０３ (キー, メモ, 計算式, 計算結果, 行計, 合計指示Ｓ, 合計指示Ｅ, 部位コード, 科目コード, 下罫線指示) "
          "VALUES (1, '床', '2.5*5', 12.5, NULL, 3, 15, 2, 7, 1), (2, NULL, NULL, NULL, NULL, NULL, NULL, 7, 9, 0)");
  HandTakeoffSheetReport sheet(3, {}, "");
  const auto out = runReport(sheet);
  ASSERT_EQ(out.pages.size(), 1u);
  const auto& p = out.pages[0];
  EXPECT_EQ(texts(p, "Keisankekka"), std::vector<std::string>{"12.50"});  // Null prints nothing, not 0.00
  // One entry for two rows: the second row has neither bound and draws nothing.
  EXPECT_EQ(texts(p, "FROMTO"), std::vector<std::string>{"   3-  15"});
  EXPECT_EQ(texts(p, "BUI"), std::vector<std::string>{"FG"});
  // 根切り工 is cut to its first two characters.
  EXPECT_EQ(texts(p, "KAMOKU"), std::vector<std::string>{"根切"});
  EXPECT_EQ(texts(p, "SEQ"), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(texts(p, "Gyokei"), std::vector<std::string>{});
}

TEST_F(SelfRunSheets, ASheetOutsideTheTwentyFails) {
  // Built outside EXPECT_THROW: the constructor must accept 21, and the exception must come from
  // the run.
  HandTakeoffSheetReport sheet(21, {}, "");
  EXPECT_THROW(runReport(sheet), std::out_of_range);
}

TEST(SelfRunText, FixedWidthsAndPairs) {
  EXPECT_EQ(self_run::fixed("A", 4), "A   ");
  EXPECT_EQ(self_run::fixed("ABCDE", 4), "ABCD");
  // The width counts characters, not bytes, so no kanji is split.
  EXPECT_EQ(self_run::fixed("杭杭杭", 2), "杭杭");
  EXPECT_EQ(self_run::fromTo(val(3), val(15)), "   3-  15");
  // A missing start keeps its four blanks, so the hyphen stays in its column; only when both ends
  // are missing is the text empty.
  EXPECT_EQ(self_run::fromTo(platform::db::Value{}, val(15)), "    -  15");
  EXPECT_EQ(self_run::fromTo(platform::db::Value{}, platform::db::Value{}), "");
  EXPECT_EQ(self_run::elementLetters(2), "FG");
  EXPECT_EQ(self_run::elementLetters(7), "");
}

}  // namespace
}  // namespace tests::reports
