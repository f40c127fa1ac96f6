#pragma once
// The report CSVs the export dialog and the batch write: the 28 reports in the dialog's order,
// the options of a run, the output path rules, and the run of one report into its file.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "estimator/shell/element_names/element_names.h"
#include "platform/db/connection.h"

namespace estimator::output::csv {

inline constexpr int kCsvReportCount = 28;

// The report of option `index` (0-27), as the dialog lists it ("部位別集計表", …).
std::string_view csvReportName(int index);
// Whether the report has a writer in this program.
bool csvReportAvailable(int index);
// The options that read the stock-length totals: the project must have been through the
// stock-length calculation.
bool needsStockLengths(int index);

// The dialog's check boxes (0/1 each).
struct CsvOptions {
  int rebarFormula = 0;   // 計算書 鉄筋計算式印刷
  int workRate = 0;       // 計算書 歩掛印刷
  int workRate2 = 0;      // (t)
  int sameMarkTotal = 0;  // 階記号別 同一記号集計
  int calcId = 0;         // 計算書 ＩＤ印刷
  int rcPcMixed = 0;      // 階別部位別 RCPC混在
  int byDivision = 0;     // 計算書 躯体区分別印刷
  int divisionTotal = 0;  // 躯体区分合計印刷
};

// The output path of the dialog's text: ".csv" added when it has no extension, a bare name put
// in the data folder; nothing, with the refusal in `message`, for another extension.
struct CompletedPath {
  std::optional<std::filesystem::path> path;
  std::string message;
};
CompletedPath completeCsvPath(const std::string& text, const std::filesystem::path& dataFolder);
// The same rules for another extension (lower case, without the dot: "txt").
CompletedPath completeOutputPath(const std::string& text, const std::filesystem::path& dataFolder, const std::string& extension);

// The outcome of one report: written (the file replaced), nothing to write (no division: the
// old file stays), or failed with the message the user is shown.
struct CsvOutcome {
  enum class Kind { Written, Nothing, Failed } kind = Kind::Failed;
  std::string message;
  // not a fault but a step the user is asked to take first: shown without an icon
  bool request = false;
};

// Writes report `index` of the project into path, beside and renamed: a failure leaves the old
// file as it was. A failure's message is "「<report>」を作成できませんでした。" and its cause.
CsvOutcome writeCsvReport(platform::db::Connection& project, const shell::element_names::ElementNames& names, int index,
                          const CsvOptions& options, const std::filesystem::path& path);

// "「<report>」を作成できませんでした。" with the cause on its own line.
std::string csvFailedText(int index, const std::string& cause);

}  // namespace estimator::output::csv
