// The report workbook read back by an independent reader: the template, the element totals'
// continuation sheets (RC, PC, 合計), pages of ten columns, the batch order and its page numbers,
// and a failing report that leaves any old file as it was.
#include <gtest/gtest.h>

#include "estimator/output/excel/report_template.h"
#include "platform/office/book.h"
#include "tests/estimator/output/excel/workbook_fixture.h"

namespace xl = platform::office;

namespace {

using namespace tests::workbook;
using tests::reports::TotalRow;

TEST_F(Workbook, TheTemplateIsWrittenOnceAndNeverOverAUsersCopy) {
  auto book = xl::Book::open(templ);
  std::vector<std::string> expected;
  for (const auto& t : excel::templateSheets()) expected.push_back(t.name);
  EXPECT_EQ(book->sheetNames(), expected);
  EXPECT_EQ(expected.size(), 18u);
  EXPECT_EQ(expected.back(), "Dummy");
  std::ofstream(templ, std::ios::binary | std::ios::trunc) << "user's own";
  EXPECT_EQ(excel::ensureTemplate(dir.path()), templ);
  EXPECT_EQ(slurp(templ), "user's own");
}

TEST_F(Workbook, ElementTotalsMakeASheetPerBlock) {
  rcAndPc();
  state.settings.flags[6] = true;
  const fs::path out = dir / "out.xlsx";
  const auto o = write(out);
  ASSERT_EQ(o.kind, excel::ExcelOutcome::Kind::Written) << o.message;
  READ_BACK(r, out);
  EXPECT_EQ(r.sheets, (std::vector<std::string>{"部位別集計表(1)", "部位別集計表(2)", "部位別集計表(3)"}));
  const std::string rc = "部位別集計表(1)";
  EXPECT_EQ(r.value(rc, "A2"), "*** 試験工事 ***");
  EXPECT_EQ(r.value(rc, "I1"), "2026/12/28");
  EXPECT_EQ(r.value(rc, "K1"), "PAGE-   1");
  EXPECT_EQ(r.value(rc, "A4"), "分類:RC");
  EXPECT_EQ(r.value("部位別集計表(2)", "A4"), "分類:PC");
  EXPECT_EQ(r.value("部位別集計表(3)", "A4"), "分類:合計");
  // a report's pages are numbered on across its sheets
  EXPECT_EQ(r.value("部位別集計表(2)", "K1"), "PAGE-   2");
  EXPECT_EQ(r.value("部位別集計表(3)", "K1"), "PAGE-   3");
  // columns: concrete, bars; rows: 基礎, 柱, スラブ
  EXPECT_EQ(r.value(rc, "B5"), "ｺﾝｸﾘｰﾄ (m3)");
  EXPECT_EQ(r.value(rc, "B6"), "(Fc24)");
  EXPECT_EQ(r.value(rc, "A8"), "基礎");
  EXPECT_EQ(r.value(rc, "A9"), "柱");
  const auto* concrete = r.cell(rc, "B8");
  ASSERT_NE(concrete, nullptr);
  EXPECT_TRUE(concrete->number);
  EXPECT_EQ(concrete->value, "10");
  EXPECT_EQ(concrete->format, "0.00_ ");
  EXPECT_EQ(r.value(rc, "B9"), " ");  // a zero is one blank
  EXPECT_FALSE(r.cell(rc, "B9")->number);
  EXPECT_EQ(r.value(rc, "C24"), "3.5");
  EXPECT_EQ(r.value(rc, "C25"), "10.35");  // 10 × 103.5 %
  EXPECT_EQ(r.value(rc, "C23"), "10");
  // the bars column opens its kind with a rule
  EXPECT_EQ(r.cell(rc, "C12")->edges.substr(0, 4), "thin");
}

TEST_F(Workbook, TwentyThreeColumnsGiveThreePagesTheLastOneClosedAfterThree) {
  // twelve concrete strengths and subtotal, nine formwork kinds and subtotal: 23 columns
  for (int i = 0; i < 12; ++i)
    addPart({.place = 1, .kind = 1, .concrete = std::string(1, static_cast<char>('A' + i)), .quantity = "1"});
  for (int i = 1; i <= 9; ++i) addPart({.place = 6, .kind = 2, .formwork = std::to_string(i), .quantity = "2"});
  state.settings.flags[6] = true;
  state.pageNumberPosition = 2;
  const fs::path out = dir / "wide.xlsx";
  ASSERT_EQ(write(out).kind, excel::ExcelOutcome::Kind::Written);
  READ_BACK(r, out);
  const std::string s = "部位別集計表(1)";
  EXPECT_EQ(r.breaks.at(s), "27,54");
  EXPECT_EQ(r.value(s, "K27"), "PAGE-   1");
  EXPECT_EQ(r.value(s, "K81"), "PAGE-   3");
  EXPECT_EQ(r.value(s, "A55"), r.value(s, "A1"));   // every page carries the heading
  EXPECT_EQ(r.value(s, "A62"), "基礎");
  EXPECT_EQ(r.value(s, "D61"), "計");               // the 23rd column, the formwork subtotal
  EXPECT_EQ(r.value(s, "D77"), "18");
  for (const char* cleared : {"F61", "F70", "K77", "L79"}) EXPECT_EQ(r.cell(s, cleared), nullptr) << cleared;
  // the first cleared column holds only the rule that closes the table
  ASSERT_NE(r.cell(s, "E70"), nullptr);
  EXPECT_EQ(r.value(s, "E70"), "");
  EXPECT_EQ(r.cell(s, "E70")->edges, "thin,,,");
  EXPECT_EQ(r.value(s, "M1"), "");
}

TEST_F(Workbook, TheBatchFollowsThePrintOrderAndNumbersPagesOn) {
  rcAndPc();
  rcAndPc("部位別集計定尺");
  state.settings.flags[6] = state.settings.flags[20] = true;
  state.batch = 1;
  state.printOrder = {20, 6};
  state.firstPageNo = 5;
  const fs::path out = dir / "batch.xlsx";
  ASSERT_EQ(write(out).kind, excel::ExcelOutcome::Kind::Written);
  READ_BACK(r, out);
  EXPECT_EQ(r.sheets, (std::vector<std::string>{"部位別集計表（定尺）(1)", "部位別集計表（定尺）(2)", "部位別集計表（定尺）(3)",
                                                "部位別集計表(1)", "部位別集計表(2)", "部位別集計表(3)"}));
  EXPECT_EQ(r.value("部位別集計表（定尺）(1)", "K1"), "PAGE-   5");
  EXPECT_EQ(r.value("部位別集計表（定尺）(3)", "K1"), "PAGE-   7");
  EXPECT_EQ(r.value("部位別集計表(1)", "K1"), "PAGE-   8");
}

TEST_F(Workbook, ElementsPastFifteenAddRowsStyledLikeTheFifteenth) {
  elements(17);
  addPart({.place = 17, .kind = 1, .concrete = "A", .quantity = "4"});
  state.settings.flags[6] = true;
  const fs::path out = dir / "long.xlsx";
  ASSERT_EQ(write(out).kind, excel::ExcelOutcome::Kind::Written);
  READ_BACK(r, out);
  const std::string s = "部位別集計表(1)";
  EXPECT_EQ(r.value(s, "A24"), "部位17");
  EXPECT_EQ(r.value(s, "B24"), "4");
  EXPECT_EQ(r.value(s, "A25"), "計");
  EXPECT_EQ(r.value(s, "A27"), "所要");
  EXPECT_EQ(r.cell(s, "B24")->format, r.cell(s, "B22")->format);
}

// Storeys F, B1, 1F and 2F, 2F without rows: the basement and below-ground subtotals after B1, the
// above-ground one after 1F, then 合計, ロス率％ and 所要; the taller rows keep their height once the spare
// rows below them are gone.
TEST_F(Workbook, StoreyTotalsWithTheirSubtotalLines) {
  floor(1, "F");
  floor(2, "B1");
  floor(3, "1F");
  floor(4, "2F");
  for (const TotalRow& r : {TotalRow{.place = 1, .kind = 1, .concrete = "A", .quantity = "10", .ground = 0},
                            TotalRow{.place = 2, .kind = 1, .concrete = "A", .quantity = "5", .ground = 0},
                            TotalRow{.place = 3, .kind = 1, .concrete = "A", .quantity = "2.5"},
                            TotalRow{.place = 3, .kind = 3, .steel = "1", .diameter = 13, .quantity = "10", .loss = "3.5"}})
    addFloorRow(r);
  state.settings.flags[8] = true;
  const fs::path out = dir / "floors.xlsx";
  const auto o = write(out);
  ASSERT_EQ(o.kind, excel::ExcelOutcome::Kind::Written) << o.message;
  READ_BACK(r, out);
  const std::string s = "階別集計表(1)";
  EXPECT_EQ(r.sheets, std::vector<std::string>{s});
  const std::vector<std::pair<std::string, std::string>> lines{{"F", "10"},     {"B1", "5"},   {"Ｂ階計", "5"},
                                                               {"地下計", "15"}, {"1F", "2.5"}, {"地上計", "2.5"},
                                                               {"合計", "17.5"}};
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string row = std::to_string(8 + i);
    EXPECT_EQ(r.value(s, "A" + row), lines[i].first) << row;
    EXPECT_EQ(r.value(s, "B" + row), lines[i].second) << row;
  }
  EXPECT_EQ(r.heights.at(s + "!10"), "27.0");  // Ｂ階計
  EXPECT_EQ(r.heights.at(s + "!12"), "13.5");  // 1F right below 地下計
  EXPECT_EQ(r.heights.at(s + "!14"), "27.0");  // 合計
  EXPECT_EQ(r.heights.at(s + "!15"), "20.25");
  EXPECT_EQ(r.value(s, "A16"), "所要");
  EXPECT_EQ(r.value(s, "C16"), "10.35");
  EXPECT_EQ(r.value(s, "L1"), "PAGE-   1");
  EXPECT_EQ(r.cell(s, "A10")->edges, "thin,thin,thin,");
}

// 40 storeys and 13 columns: two column groups a page row; the first page row ends after 34
// storeys with a rule on both groups' pages, the next page row goes on at row 8 of page 3.
TEST_F(Workbook, StoreyLinesRunOnIntoTheNextPageRow) {
  for (int k = 1; k <= 40; ++k) {
    floor(k, std::to_string(k) + "F");
    for (int i = 0; i < 12; ++i)
      addFloorRow({.place = k, .kind = 1, .concrete = std::string(1, static_cast<char>('A' + i)), .quantity = "1"});
  }
  state.settings.flags[8] = true;
  const fs::path out = dir / "tall.xlsx";
  ASSERT_EQ(write(out).kind, excel::ExcelOutcome::Kind::Written);
  READ_BACK(r, out);
  const std::string s = "階別集計表(1)";
  EXPECT_EQ(r.value(s, "A8"), "1F");
  EXPECT_EQ(r.value(s, "A41"), "34F");
  EXPECT_EQ(r.value(s, "A51"), "1F");   // the second group's page of the same lines
  EXPECT_EQ(r.value(s, "B51"), "1");    // the 12th column
  EXPECT_EQ(r.value(s, "C51"), "12");   // the subtotal column
  EXPECT_EQ(r.value(s, "D51"), "");     // past the last column: cleared, a rule on its left
  EXPECT_EQ(r.cell(s, "D51")->edges, "thin,,,");
  EXPECT_EQ(r.cell(s, "E51"), nullptr);
  EXPECT_EQ(r.value(s, "A94"), "35F");
  EXPECT_EQ(r.cell(s, "A42")->edges, ",thin,,");  // the rule that closes the page row
  EXPECT_EQ(r.cell(s, "C85")->edges.substr(0, 5), ",thin");
  EXPECT_EQ(r.value(s, "L44"), "PAGE-   2");
  EXPECT_EQ(r.value(s, "L87"), "PAGE-   3");
  // the spare rows of page 3 are gone: its end moves up by three
  EXPECT_EQ(r.breaks.at(s), "43,86,126");
}

// A block past row 65,535 (here 17 page rows of 101 column groups: 1,717 pages) is refused by the
// sizing pass with the message, and the report goes whole: the sheet of the division before it too.
TEST_F(Workbook, ABlockPastTheRowLimitDropsTheWholeReport) {
  db.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES (2, '別棟', 1)");
  db.exec("BEGIN");
  constexpr int storeys = 544, materials = 1100;
  for (int k = 1; k <= storeys; ++k) floor(k, std::to_string(k) + "F");
  addFloorRow({.place = 1, .kind = 1, .concrete = "A", .quantity = "1"});
  for (int i = 0; i < materials; ++i)
    addFloorRow({.place = i % storeys + 1, .kind = 1, .concrete = "M" + std::to_string(i), .quantity = "1", .division = 2});
  db.exec("COMMIT");
  state.settings.flags[8] = true;
  const fs::path out = dir / "huge.xlsx";
  const auto o = write(out);
  EXPECT_EQ(o.kind, excel::ExcelOutcome::Kind::Nothing);
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].text, "階別集計表(2)は行数が65535行を超えたため出力されません。");
  EXPECT_FALSE(fs::exists(out));
}

// A report whose query fails is dropped with its message; with nothing else to write the run
// writes nothing, and the old file stays.
TEST_F(Workbook, AFailingReportLeavesTheOldFile) {
  state.settings.flags[6] = true;
  db.exec("DROP TABLE 部位別集計");
  const fs::path out = dir / "old.xlsx";
  std::ofstream(out, std::ios::binary) << "old";
  const auto o = write(out);
  EXPECT_EQ(o.kind, excel::ExcelOutcome::Kind::Nothing);
  EXPECT_EQ(o.message, "出力データがありませんでした。");
  ASSERT_FALSE(prompt.shown.empty());
  EXPECT_NE(prompt.shown.front().text.find("「部位別集計表」を作成できませんでした。"), std::string::npos);
  EXPECT_EQ(slurp(out), "old");
}

TEST(WorkbookTexts, PageNumbersAndPaths) {
  EXPECT_EQ(excel::pageNoText(1), "PAGE-   1");
  EXPECT_EQ(excel::pageNoText(12345), "PAGE-2345");
  EXPECT_EQ(excel::completeWorkbookPath("a/b.xls"), fs::path("a/b.xlsx"));
  EXPECT_EQ(excel::completeWorkbookPath("a.b/c"), fs::path("a.b/c.xlsx"));
  EXPECT_EQ(excel::completeWorkbookPath("c.XLSX"), fs::path("c.XLSX"));
  EXPECT_EQ(excel::completeWorkbookPath(""), fs::path());
}

}  // namespace
