#pragma once
// The template workbook "帳票テンプレート.xlsx" the report workbooks are copied from: one sheet
// per report sheet, each holding the finished first page of its report, and the placeholder
// "Dummy". It is ours: generated from the description below, written into the data folder when
// missing, never over a copy the user has there (a user may restyle it).
#include <filesystem>
#include <string>
#include <vector>

namespace xl {
class Book;
}

namespace estimator::output::excel {

inline constexpr const char* kTemplateFileName = "帳票テンプレート.xlsx";
inline constexpr const char* kDummySheet = "Dummy";

// Where one page of a sheet keeps its heading cells (row, column; 0: none).
struct HeadCells {
  int titleRow = 2, titleCol = 1;
  int dateRow = 1, dateCol = 0;
  int fileNameRow = 0, fileNameCol = 1;
  int topRightRow = 1, topRightCol = 0;
  int bottomRightRow = 0, bottomRightCol = 0;
  int bottomCentreRow = 0, bottomCentreCol = 0;
};

struct TemplateSheet {
  std::string name;
  int pageRows = 0;  // rows of one page
  int lastColumn = 0;
  HeadCells head;
};

// The eighteen sheets in the template's order, "Dummy" last.
const std::vector<TemplateSheet>& templateSheets();
const TemplateSheet* templateSheet(const std::string& name);

// The template described above as a book.
std::unique_ptr<xl::Book> buildTemplate();

// The template's path in the folder, written there first when it is missing. Throws
// std::runtime_error when it cannot be written.
std::filesystem::path ensureTemplate(const std::filesystem::path& folder);

}  // namespace estimator::output::excel
