/*
 * Turns the ticked reports into sheets of one workbook opened from the template. writeWorkbook
 * passes a single SheetJob to each kind's writer in turn; the job carries the running page number,
 * the heading cells and the cancel flag between them. Sheets of reports that are unticked or yield
 * nothing are deleted, and the book is saved only after the last writer is done. The heading and
 * page-number methods work on the job's head cells, so a writer must set those first.
 */
#include "estimator/output/excel/excel_output.h"

#include <algorithm>

#include "estimator/output/excel/sheet_writers.h"
#include "estimator/shell/run/result_reset.h"
#include "estimator/shell/db_objects.h"

namespace estimator::output::excel {

namespace xl = platform::office;

namespace fs = std::filesystem;

namespace {

void clearCell(xl::Sheet& s, int row, int col) {
  if (row > 0 && col > 0) s.setText(row, col, "");
}

// A code outside the flags counts as not ticked.
bool ticked(const print::PrintState& s, int box) {
  return box >= 0 && box < static_cast<int>(s.settings.flags.size()) && s.settings.flags[static_cast<std::size_t>(box)];
}

void deleteIfThere(xl::Book& b, const std::string& name) {
  if (b.hasSheet(name)) b.deleteSheet(name);
}

// Removes only the sheets under the template names; continuation sheets such as "階別集計表(2)" stay.
void deleteTemplates(xl::Book& b, const ExcelKind& k) {
  for (const std::string& n : k.sheets) deleteIfThere(b, n);
}

std::string continuationName(const std::string& sheet, int n) { return sheet + "(" + std::to_string(n) + ")"; }

}  // namespace

void SheetJob::setSheetHeader(xl::Sheet& s) const {
  if (head.titleRow > 0) s.setText(head.titleRow, head.titleCol, "*** " + title + " ***");
  if (head.dateRow > 0 && head.dateCol > 0) s.setText(head.dateRow, head.dateCol, state.settings.dateText);
  if (head.fileNameRow > 0)
    s.setText(head.fileNameRow, head.fileNameCol, state.fileNamePrint ? "ファイル名:" + state.projectFileName : "");
  // All three possible page-number cells are emptied here, so setPageNo must run afterwards to
  // fill the chosen one.
  clearCell(s, head.topRightRow, head.topRightCol);
  clearCell(s, head.bottomRightRow, head.bottomRightCol);
  clearCell(s, head.bottomCentreRow, head.bottomCentreCol);
}

std::string pageNoText(int pageNo) {
  std::string n = std::to_string(pageNo);
  // 7 becomes "PAGE-   7", and 12345 keeps its last four digits, "PAGE-2345".
  if (n.size() < 4) n.insert(0, 4 - n.size(), ' ');
  return "PAGE-" + n.substr(n.size() - 4);
}

std::string rowLimitText(const std::string& sheet) { return sheet + "は行数が65535行を超えたため出力されません。"; }

std::pair<int, int> SheetJob::pageNoCell() const {
  int row = head.topRightRow, col = head.topRightCol;
  // Any position other than 2 or 3 means top right.
  if (state.pageNumberPosition == 2) row = head.bottomRightRow, col = head.bottomRightCol;
  if (state.pageNumberPosition == 3) row = head.bottomCentreRow, col = head.bottomCentreCol;
  if (row <= 0 || col <= 0) return {0, 0};
  return {row, col};
}

void SheetJob::setPageNo(xl::Sheet& s, int pages, int rowsPerPage) const {
  const auto [row, col] = pageNoCell();
  if (row == 0) return;
  // Finds each page's cell by a fixed step, so all pages of the sheet must have the same number of
  // rows.
  for (int i = 0; i < pages; ++i) s.setText(row + i * rowsPerPage, col, pageNoText(pageNo + i));
}

// The sheet names must match the template's exactly: they serve to check, move and delete sheets.
// Where there are two, the second is the form with rebar formulas.
const std::vector<ExcelKind>& excelKinds() {
  static const std::vector<ExcelKind> kinds{
      {6, {"部位別集計表"}, "　部位別集計表 出力", [](SheetJob& j) { return writeElementTotals(j, 0); }},
      {8, {"階別集計表"}, "　階別集計表 出力", [](SheetJob& j) { return writeFloorTotals(j, 0); }},
      {10, {"部位階別集計表"}, "　部位階別集計表 出力", [](SheetJob& j) { return writePartFloorTotals(j, 0); }},
      {20, {"部位別集計表（定尺）"}, "　部位別集計表（定尺） 出力", [](SheetJob& j) { return writeElementTotals(j, 1); }},
      {21, {"階別集計表（定尺）"}, "　階別集計表（定尺） 出力", [](SheetJob& j) { return writeFloorTotals(j, 1); }},
      {22, {"部位階別集計表（定尺）"}, "　部位階別集計表（定尺） 出力", [](SheetJob& j) { return writePartFloorTotals(j, 1); }},
      {24, {"階別部位別集計表"}, "　階別部位別集計表 出力", writeFloorPartTotals},
      {25, {"ＰＣ集計表"}, "　ＰＣ集計表 出力", writePcTotals},
      {19, {"計算書", "計算書（鉄筋計算式印刷）"}, "　計算書 出力", [](SheetJob& j) { return writeCalcSheets(j, false); }},
      {32, {"総合構造比率表（総合）"}, "　総合構造比率表（総合） 出力", [](SheetJob& j) { return writeStructureRatios(j, false); }},
      {33, {"総合構造比率表（階別）"}, "　総合構造比率表（階別） 出力", [](SheetJob& j) { return writeStructureRatios(j, true); }},
      {34, {"総合構造比率表（PC歩掛）"}, "　総合構造比率表（PC歩掛） 出力", writeStructurePcRatios},
      {35, {"躯体材料別集計表"}, "　躯体材料別集計表 出力", writeKutaiMaterials},
      {36, {"外構集計表"}, "　外構集計表 出力", writeExteriorTotals},
      {37, {"外構計算書", "外構計算書（鉄筋計算式印刷）"}, "　外構計算書 出力", [](SheetJob& j) { return writeCalcSheets(j, true); }},
  };
  return kinds;
}

fs::path completeWorkbookPath(const std::string& text) {
  if (text.empty()) return {};
  // Reads the text as UTF-8; a plain char string would be taken in the platform's own narrow
  // encoding.
  fs::path p(reinterpret_cast<const char8_t*>(text.c_str()));
  std::string ext = p.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // "a.XLS" and "a" both become "a.xlsx"; any other extension is kept.
  if (ext == ".xls" || ext.empty()) p.replace_extension(".xlsx");
  return p;
}

namespace {

// A report whose writer saw the user cancel: the run ends with no file.
struct Cancelled {};

// The sheets a kind leaves behind, in order: its continuation sheets, or its one sheet.
std::vector<std::string> sheetsOf(const ExcelKind& k, const print::PrintState& s, const SheetResult& r) {
  const std::string& base = k.sheets.size() == 2 && s.settings.rebarFormula == 1 ? k.sheets[1] : k.sheets[0];
  std::vector<std::string> v;
  // A count of 0 means the report stands on its template sheet. A calculation sheet with a single
  // continuation sheet was renamed back to the base name, while other kinds keep "(1)".
  if (r.sheetCount == 0) v.push_back(base);
  else if (r.sheetCount == 1 && k.sheets.size() == 2) v.push_back(base);
  else
    for (int n = 1; n <= r.sheetCount; ++n) v.push_back(continuationName(base, n));
  return v;
}

}  // namespace

ExcelOutcome writeWorkbook(platform::db::Connection& project, const shell::element_names::ElementNames& names,
                           const print::PrintState& state, const std::string& title, shell::UserPrompt& prompt,
                           const fs::path& templateFile, const fs::path& out,
                           const std::function<bool(const std::string&)>& step, const std::function<bool()>& goingOn) {
  const auto& flags = state.settings.flags;
  // Ends with an empty message, unlike the run below that ticked reports but found no data.
  if (std::none_of(flags.begin(), flags.end(), [](bool b) { return b; })) return {ExcelOutcome::Kind::Nothing, {}};
  try {
    // Asked before the template is opened, so a refusal costs no work on the workbook.
    if (std::string refusal = shell::run::unfinishedResultsRefusal(project); !refusal.empty())
      return {ExcelOutcome::Kind::Failed, refusal};
  } catch (const std::exception& e) {
    return {ExcelOutcome::Kind::Failed, shell::errorText(e)};
  }
  std::unique_ptr<xl::Book> book;
  try {
    book = xl::Book::open(templateFile);
    book->setDefinedName(kTemplateMark, "");  // a report is no template
  } catch (const std::exception& e) {
    return {ExcelOutcome::Kind::Failed, std::string("テンプレートファイルのコピーに失敗しました\n") + e.what()};
  }
  SheetJob job{project, names, state, title, prompt, *book, 1, HeadCells{}, goingOn};
  try {
    auto run = [&](const ExcelKind& k) -> SheetResult {
      // A missing template sheet fails the whole run before the writer starts.
      for (const std::string& n : k.sheets)
        if (!book->hasSheet(n)) throw xl::Error("テンプレートにシート「" + n + "」がありません。");
      const SheetResult r = k.write(job);
      // A cancelled writer also returns ok as false; without this test it would pass for a report
      // without data and the run would go on.
      if (job.cancelled) throw Cancelled{};
      return r;
    };
    if (state.batch == 1) {
      // Set once for the batch: each writer adds its pages, so a report of 3 pages starting at 5
      // leaves 8 for the next.
      job.pageNo = state.firstPageNo;
      for (int code : state.printOrder) {
        auto it = std::find_if(excelKinds().begin(), excelKinds().end(), [&](const ExcelKind& k) { return k.box == code; });
        // Codes in the print order that have no workbook form are passed over.
        if (it == excelKinds().end()) continue;
        if (step && !step(it->caption)) return {ExcelOutcome::Kind::Cancelled, {}};
        const SheetResult r = run(*it);
        if (!r.ok) {
          deleteTemplates(*book, *it);
          continue;
        }
        // Moving each report's sheets to the end in turn leaves them in print order instead of
        // template order.
        for (const std::string& n : sheetsOf(*it, state, r))
          if (book->hasSheet(n)) book->moveSheetToEnd(n);
      }
      for (const ExcelKind& k : excelKinds())
        if (!ticked(state, k.box)) deleteTemplates(*book, k);
    } else {
      for (const ExcelKind& k : excelKinds()) {
        if (!ticked(state, k.box)) {
          deleteTemplates(*book, k);
          continue;
        }
        if (step && !step(k.caption)) return {ExcelOutcome::Kind::Cancelled, {}};
        job.pageNo = 1;
        if (!run(k).ok) deleteTemplates(*book, k);
      }
    }
    // A cancel pressed while the last report was written ends the run as well.
    if (step && !step({})) return {ExcelOutcome::Kind::Cancelled, {}};
    // Counted while kDummySheet is still in the book, so a single remaining sheet means that no
    // report was written.
    if (book->sheetNames().size() <= 1) return {ExcelOutcome::Kind::Nothing, "出力データがありませんでした。"};
    deleteIfThere(*book, kDummySheet);
    // Every cancel and failure above leaves before this point, so the output path is touched only
    // by a complete run.
    book->save(out);
  } catch (const Cancelled&) {
    // Cancelled does not derive from std::exception, so it needs its own handler to be told from a
    // failure.
    return {ExcelOutcome::Kind::Cancelled, {}};
  } catch (const std::exception& e) {
    return {ExcelOutcome::Kind::Failed, shell::errorText(e)};
  }
  return {ExcelOutcome::Kind::Written, {}};
}

}  // namespace estimator::output::excel
