#pragma once
// A project with the totals fixture's tables, the template written into its folder and the run
// of the workbook over the print state, read back by an independent reader.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>

#include "estimator/output/excel/excel_output.h"
#include "platform/office/book.h"
#include "tests/estimator/output/reports/report_fixture.h"
#include "tests/support/xlsx_readback.h"

namespace tests::workbook {

namespace xl = platform::office;

namespace excel = estimator::output::excel;
namespace fs = std::filesystem;
using tests::reports::TotalRow;

#define READ_BACK(var, file)                                                               \
  const auto var = ::tests::readXlsx(file);                                                \
  if (!var.available) GTEST_SKIP() << "python3-openpyxl is not installed (scripts/setup.sh)"; \
  ASSERT_TRUE(var.failure.empty()) << var.failure

inline std::string slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The workbook run over a project fixture (by default the totals' one).
template <class Project = tests::reports::ReportProject>
class WorkbookOn : public Project {
 protected:
  void SetUp() override {
    Project::SetUp();
    this->db.exec("DELETE FROM 物件概要３コンクリート");
    this->db.exec("INSERT INTO 物件概要３コンクリート (コンクリート強度, 変更名称) VALUES ('A', 'Fc24')");
    this->state.settings.dateText = "2026/12/28";
    this->state.pageNumberPosition = 1;
    this->state.ruledLines = 255;
    templ = excel::ensureTemplate(this->dir.path());
  }
  // division 1 with RC rows (concrete on 基礎, bars with a loss rate on 柱) and a PC row
  void rcAndPc(const char* table = "部位別集計") {
    for (const TotalRow& r : {TotalRow{.place = 1, .kind = 1, .concrete = "A", .quantity = "10"},
                              TotalRow{.place = 6, .kind = 3, .steel = "1", .diameter = 13, .quantity = "10", .loss = "3.5"},
                              TotalRow{.place = 9, .kind = 1, .concrete = "A", .quantity = "3", .pc = 1}})
      this->addPart(r, table);
  }
  excel::ExcelOutcome write(const fs::path& out) {
    return excel::writeWorkbook(this->db, this->names, this->state, "試験工事", this->prompt, templ, out);
  }
  // One page past the limit: the sizing pass refuses the sheet and nothing is written; trim takes
  // the rows back to the limit, which is written. The written book, or null.
  std::unique_ptr<xl::Book> refusedThenWritten(const std::string& sheet, const std::function<void()>& trim) {
    const fs::path out = this->dir / "limit.xlsx";
    EXPECT_EQ(write(out).kind, excel::ExcelOutcome::Kind::Nothing);
    EXPECT_EQ(this->prompt.shown.size(), 1u);
    if (!this->prompt.shown.empty()) {
      EXPECT_EQ(this->prompt.shown[0].text, sheet + "は行数が65535行を超えたため出力されません。");
    }
    EXPECT_FALSE(fs::exists(out));
    this->prompt.shown.clear();
    trim();
    const auto o = write(out);
    EXPECT_EQ(o.kind, excel::ExcelOutcome::Kind::Written) << o.message;
    EXPECT_TRUE(this->prompt.shown.empty());
    return o.kind == excel::ExcelOutcome::Kind::Written ? xl::Book::open(out) : nullptr;
  }
  fs::path templ;
};
using Workbook = WorkbookOn<>;

}  // namespace tests::workbook
