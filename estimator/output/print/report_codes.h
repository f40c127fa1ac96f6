#pragma once
// The printable reports as data: per report code (0 to 37, the index of its tick box in the print
// settings dialog) its caption, the column of 印刷情報 that holds its flag, how the flag reads,
// its place in the one-by-one order, its batch progress caption, its tab and whether it is one of
// the Excel reports. The builders are registered separately (BuilderRegistry; the program registers one for
// every code, registerBuilders); a box without one stays disabled in the dialog.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace estimator::output::print {

inline constexpr int kReportCount = 38;

struct ReportCode {
  int code;
  std::string_view caption;       // the tick box's caption
  std::string_view flagColumn;    // column of 印刷情報
  bool flagIsOne;                 // the flag is set when the column equals 1 (else: when not 0)
  int place;                      // one-by-one order, 1 to 38
  std::string_view batchCaption;  // progress caption of the batch run
  std::string_view frame;         // "定尺" for the stock-length boxes, else ""
  bool exterior;                  // on the tab "外構"
  bool excel;                     // stays usable with the output "Excel"
};

const std::array<ReportCode, kReportCount>& reportCodes();
// nullptr outside 0 to 37.
const ReportCode* reportCode(int code);
// The codes in the one-by-one order (place 1 to 38).
std::vector<int> eachOrder();
// The order the print order dialog starts from.
const std::vector<int>& defaultBatchOrder();
// The print order dialog's row caption: the box caption, "（定尺）" after it for codes 20 to 23.
std::string printOrderCaption(int code);
// The report name a builder's heading and messages use: the caption, "定尺" after it for the
// stock-length forms 20 to 22.
std::string reportName(int code);

}  // namespace estimator::output::print
