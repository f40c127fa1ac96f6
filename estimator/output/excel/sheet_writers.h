#pragma once
// The sheet writers of the report kinds, each filling copies of its template sheet, and the
// parts the totals' writers share.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "estimator/output/csv/total_tables.h"
#include "estimator/output/excel/excel_output.h"

namespace estimator::output::excel {

namespace xl = platform::office;

// 部位別集計表 (variant 0) and 部位別集計表（定尺） (1): a continuation sheet per block of the
// element totals, ten material columns a page.
SheetResult writeElementTotals(SheetJob& job, int variant);
// 階別集計表 (variant 0) and 階別集計表（定尺） (1): a continuation sheet per block of the storey
// totals, eleven material columns a page, the lines running down page rows.
SheetResult writeFloorTotals(SheetJob& job, int variant);

// 部位階別集計表 (variant 0) and 部位階別集計表（定尺） (1): one sheet, a table per material and
// per kind group, the storeys down and the elements across.
SheetResult writePartFloorTotals(SheetJob& job, int variant);

// 階別部位別集計表: one sheet, a group of pages per division and storey.
SheetResult writeFloorPartTotals(SheetJob& job);

// ＰＣ集計表: one sheet, the marks of every division and element with their subtotals.
SheetResult writePcTotals(SheetJob& job);

// 計算書 (exterior: 外構計算書) or its formula form: continuation sheets of 1,456 pages, one
// sheet only named as the template.
SheetResult writeCalcSheets(SheetJob& job, bool exterior);

// 総合構造比率表（総合） or, byFloor, 総合構造比率表（階別）: one sheet, a division from a new page.
SheetResult writeStructureRatios(SheetJob& job, bool byFloor);
// 総合構造比率表（PC歩掛）: one sheet, a division from a new page.
SheetResult writeStructurePcRatios(SheetJob& job);

// 躯体材料別集計表: one sheet, the printed report's pages.
SheetResult writeKutaiMaterials(SheetJob& job);

// 外構集計表: one sheet, a page group from a new page.
SheetResult writeExteriorTotals(SheetJob& job);

// A writer of one sheet and no continuation sheets: false drops the report; a failure shows
// "「<sheet>」を作成できませんでした。" and its cause and drops it too.
SheetResult oneSheet(SheetJob& job, const std::string& sheet, const std::function<bool()>& write);
// The template page (rows 1 to rowsPerPage of s) copied onto every further page, a page break at
// each page end, the page numbers.
void copyPages(SheetJob& job, xl::Sheet& s, int pages, int rowsPerPage);
// Whether a sheet of that many pages of rows passes the row limit; if so the message is shown.
bool pastRowLimit(SheetJob& job, const std::string& sheet, int pages, int rowsPerPage);

// A caption of a page's column headings: its column and text.
struct PageCaption {
  int column;
  const char* text;
};
// What the first page of a one-sheet report takes before it is copied: the captions on
// captionRow, and the number format on formatRange when one is given.
struct FirstPage {
  int captionRow = 0;
  std::vector<PageCaption> captions;
  const char* format = nullptr;
  xl::Range formatRange;
};
// The sheet of a one-sheet report of that many pages of rows, or nullptr past the row limit (its
// message shown): the template's heading cells and the sheet header, then the first page's
// captions and format, that page copied onto every further page.
xl::Sheet* startPages(SheetJob& job, const std::string& sheet, int pages, int rowsPerPage, const FirstPage& first = {});
// A one-sheet report in two passes: size, a pass without the sheet, gives its pages (none: there
// is nothing to write, false); the sheet is started as startPages does (past the row limit:
// false), fill writes it, and the job's page number moves on by its pages.
bool writePages(SheetJob& job, const std::string& sheet, int rowsPerPage, const FirstPage& first,
                const std::function<std::optional<int>()>& size, const std::function<void(xl::Sheet&)>& fill);
// The pages a pass filled whose cursor ended at row: the last page counts once its lines, from
// row firstLine of the page, were reached.
int pagesTo(int row, int rowsPerPage, int firstLine);

// The last column of the totals' pages (L).
inline constexpr int kLastColumn = 12;

// A block that would pass the row limit, after its message.
struct RowLimitReached {};

// The continuation sheets of one report: "<sheet>(n)", each behind the one before.
class ContinuationSheets {
 public:
  ContinuationSheets(xl::Book& book, std::string base) : book_(book), base_(std::move(base)) {}
  std::string nextName() const { return name(made_ + 1); }
  xl::Sheet& next();
  void dropAll();
  int made() const { return made_; }
  const std::string& base() const { return base_; }

 private:
  std::string name(int n) const { return base_ + "(" + std::to_string(n) + ")"; }
  xl::Book& book_;
  std::string base_;
  int made_ = 0;
};

// The blocks of a totals report, each given to block; the template sheet deleted after the last.
// No division to walk: true, the template untouched; no block: false; a failure (its message
// shown) or the row limit: false, every sheet made deleted.
SheetResult writeTotalsSheets(SheetJob& job, const std::string& base, csv::TotalsOf of, int variant,
                              const std::function<void(csv::TotalsRun&, ContinuationSheets&, const csv::TotalBlock&)>& block);

// The captions of column j at (top + 5 … 7, col): the kind where a page or the kind begins, the
// material name where it changes (sized by its length), the size; the rule where a kind begins,
// down to ruleEnd. shown: the column whose name was written last.
void columnHeading(xl::Sheet& s, const std::vector<reports::MaterialColumn>& cols, std::size_t j, int top, int col,
                   bool pageStart, const reports::MaterialColumn*& shown, int rebarUnit, int ruleEnd);
// The number format a column's cells take instead of the template's, or nullptr.
const char* columnFormat(const reports::MaterialColumn& c, bool threeDecimals);

}  // namespace estimator::output::excel
