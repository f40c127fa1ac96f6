#pragma once
// The report workbook: the ticked reports of the print settings written into a copy of the
// template workbook instead of being printed. The fifteen report kinds that have a workbook form,
// the plain run (the kinds in their fixed order, each numbered from page 1) and the batch run
// (the print order, page numbers running on from the first page number), the page headings and
// page numbers every sheet writer shares, and saving through a temporary file, so a failed or
// cancelled run leaves any old file as it was.
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "estimator/output/excel/report_template.h"
#include "estimator/output/print/print_state.h"
#include "estimator/shell/element_names/element_names.h"
#include "estimator/shell/user_prompt.h"
#include "platform/db/connection.h"
#include "platform/office/book.h"

namespace estimator::output::excel {

namespace xl = platform::office;

inline constexpr int kExcelKindCount = 15;
inline constexpr int kRowLimit = 65535;

// What a sheet writer is given.
struct SheetJob {
  platform::db::Connection& project;
  const shell::element_names::ElementNames& names;
  const print::PrintState& state;  // settings, flags, page-number position, options
  std::string title;               // the project title of the headings
  shell::UserPrompt& prompt;
  xl::Book& book;
  int pageNo = 1;                  // the number of the writer's first page; the writer adds its pages
  HeadCells head;                  // the heading cells of the sheet being written
  // Asked before every line of a long sheet: lets the window's events through and answers false
  // once the user cancelled. Empty: the run goes on. A writer stopped by it sets cancelled.
  std::function<bool()> goingOn = {};
  bool cancelled = false;

  // The first page's heading: "*** <title> ***", the date, "ファイル名:<file>" when asked for,
  // the page-number cells emptied.
  void setSheetHeader(xl::Sheet& s) const;
  // "PAGE-" and the page number in four places on every page, at the chosen position.
  void setPageNo(xl::Sheet& s, int pages, int rowsPerPage) const;
  // The page-number cell of a page at the chosen position (row, column; 0 and 0: none).
  std::pair<int, int> pageNoCell() const;
};

// What a writer returns: whether the report stays, and the continuation sheets it made.
struct SheetResult {
  bool ok = false;
  int sheetCount = 0;
};

using SheetWriter = std::function<SheetResult(SheetJob&)>;

struct ExcelKind {
  int box;                           // the print settings' report code, the index of its flag
  std::vector<std::string> sheets;   // its template sheets (two for the calculation sheets)
  std::string caption;               // the progress caption
  SheetWriter write;                 // its sheets written into the book
};

// The fifteen kinds in the plain run's order, one for each report the output "Excel" offers.
const std::vector<ExcelKind>& excelKinds();

// "PAGE-" + the number padded to four and cut to its last four characters.
std::string pageNoText(int pageNo);
// "<sheet>は行数が65535行を超えたため出力されません。"
std::string rowLimitText(const std::string& sheet);

struct ExcelOutcome {
  enum class Kind { Written, Nothing, Cancelled, Failed } kind = Kind::Failed;
  std::string message;  // Nothing and Failed: what the user is shown
};

// The run over the ticked reports (state.batch: the print order). templateFile is the template
// workbook; step is told each report's caption, and an empty one after the last report, and
// answers false to cancel the run; goingOn is asked within a long report (SheetJob::goingOn).
ExcelOutcome writeWorkbook(platform::db::Connection& project, const shell::element_names::ElementNames& names,
                           const print::PrintState& state, const std::string& title, shell::UserPrompt& prompt,
                           const std::filesystem::path& templateFile, const std::filesystem::path& out,
                           const std::function<bool(const std::string&)>& step = {},
                           const std::function<bool()>& goingOn = {});

// The output path of the save dialog's text: empty → the refusal; ".xls" becomes ".xlsx"; no
// extension → ".xlsx" added.
std::filesystem::path completeWorkbookPath(const std::string& text);

}  // namespace estimator::output::excel
