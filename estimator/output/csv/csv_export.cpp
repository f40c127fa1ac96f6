/*
 * Runs one report, chosen by its index, into a CSV file and turns whatever happens into an outcome
 * with a message. writeCsvReport first checks the index, the state of the project's results and,
 * for some reports, the stock-length calculation; only then does it open the file and let
 * writeReport pick the writer. The file is committed only after a writer has reported success, and
 * an exception on the way becomes a failed outcome. Completing the typed path is separate and has
 * to be done by the caller beforehand.
 */
#include "estimator/output/csv/csv_export.h"

#include <algorithm>
#include <exception>

#include "estimator/output/csv/anchor_plates_csv.h"
#include "estimator/output/csv/beam_items_csv.h"
#include "estimator/output/csv/calc_sheet_csv.h"
#include "estimator/output/csv/comparison_csv.h"
#include "estimator/output/csv/pc_totals_csv.h"
#include "estimator/output/csv/report_state.h"
#include "estimator/output/csv/extra_items_csv.h"
#include "estimator/output/csv/floor_symbol_csv.h"
#include "estimator/output/csv/stock_lengths_csv.h"
#include "estimator/output/csv/totals_csv.h"
#include "estimator/output/csv/wall_slits_csv.h"
#include "estimator/shell/run/result_reset.h"
#include "estimator/shell/db_objects.h"

namespace estimator::output::csv {

namespace {

// The position is the report index that the tests in this file compare with, so reordering the
// names means changing those numbers too. With too few names the array would still compile and its
// last entries would be empty.
constexpr std::array<std::string_view, kCsvReportCount> kNames = {
    "部位別集計表",       "部位別比較表",       "階別集計表",         "階別比較表",           "部位階別集計表",
    "小口型枠集計表",     "壁スリット計算書",   "壁スリット集計表",   "定着プレート計算書",   "定着プレート集計表",
    "階記号別集計表",     "計算書",             "部位別集計表(定尺)", "階別集計表(定尺)",     "部位階別集計表(定尺)",
    "定尺集計表",         "計算書(ｺｰﾄﾞ付き)",   "階別部位別集計表",   "ＰＣ集計表",           "SRCかんざし筋計算書",
    "SRCかんざし筋集計表", "鉄筋架台計算書",     "鉄筋架台集計表",     "高所型枠集計表",       "グラウト",
    "リレージョイント",   "止め型枠",           "ＰＣ柱内定着筋"};

// The run's settings as the dialog sets them: every selected division, its own check boxes.
queries::PrintSettings runSettings(const CsvOptions& o) {
  // Only three options enter the settings. Others reach their writer directly, such as
  // sameMarkTotal for report 10, or the whole set for the calculation sheets.
  queries::PrintSettings s;
  s.divisionRange = 0;
  s.divisionStart = 1;
  s.divisionEnd = 99;
  s.pcOption = o.rcPcMixed;
  s.byDivision = o.byDivision;
  s.grandTotal = o.divisionTotal;
  return s;
}

// The side-item lists of options 24 to 27.
std::optional<ExtraItems> extraItems(int index) {
  // An index outside this list gives nullopt, which lets writeReport go on to its next test.
  switch (index) {
    case 24: return ExtraItems::Grout;
    case 25: return ExtraItems::RelayJoints;
    case 26: return ExtraItems::StopFormwork;
    case 27: return ExtraItems::PcColumnAnchors;
    default: return std::nullopt;
  }
}

// The beam items and the high-place formwork of options 19 to 23.
std::optional<BeamItems> beamItems(int index) {
  switch (index) {
    case 19: return BeamItems::HairpinSheet;
    case 20: return BeamItems::HairpinTotal;
    case 21: return BeamItems::TrestleSheet;
    case 22: return BeamItems::TrestleTotal;
    case 23: return BeamItems::HighPlaceTotal;
    default: return std::nullopt;
  }
}

// 計算情報.定尺計算有無: the last run made the stock-length totals (every project has the tables).
bool stockLengthsMade(platform::db::Connection& project) {
  // Only the row with the lowest キー is looked at; without a row the totals count as not made.
  const auto rows = project.query("SELECT 定尺計算有無 FROM 計算情報 ORDER BY キー LIMIT 1");
  return !rows.empty() && platform::db::asInt(rows[0][0], 0) == 1;
}

// The report into out; false when it has nothing to write.
bool writeReport(platform::db::Connection& project, const shell::element_names::ElementNames& names, int index, const CsvOptions& options,
                 CsvFile& out) {
  const queries::PrintSettings settings = runSettings(options);
  // Each test returns on a match, so an index must be caught by its own writer before the totals
  // code at the end, which takes whatever is left.
  if (const auto items = extraItems(index)) return writeExtraItemsCsv(project, names, *items, out);
  if (const auto items = beamItems(index)) return writeBeamItemsCsv(project, names, settings, *items, out);
  if (index == 5) return writeEndFormworkCsv(project, names, settings, out);
  if (index == 6) return writeWallSlitSheetCsv(project, settings, out);
  if (index == 7) return writeWallSlitTotalCsv(project, names, settings, out);
  if (index == 15) return writeStockLengthsCsv(project, settings, reportState(project, settings).divisionCount, out);
  if (index == 18) return writePcTotalsCsv(project, names, settings, reportState(project, settings).divisionCount, out);
  if (index == 8) return writeAnchorPlateSheetCsv(project, names, settings, out);
  if (index == 9) return writeAnchorPlateTotalCsv(project, names, settings, out);
  if (index == 10) return writeFloorSymbolCsv(project, names, settings, options.sameMarkTotal != 0, out);
  // Two indexes share this writer. 16 is Coded whatever rebarFormula holds, while 11 is Basis with
  // rebarFormula set and Plain without it.
  if (index == 11 || index == 16)
    return writeCalcSheetCsv(project, names, settings, options,
                             index == 16 ? CalcSheetForm::Coded : options.rebarFormula != 0 ? CalcSheetForm::Basis : CalcSheetForm::Plain, out);
  if (index == 1 || index == 3)
    return writeComparisonCsv(project, names, settings, index == 1 ? reports::ComparisonReport::By::Element : reports::ComparisonReport::By::Floor, out);
  // Indexes 0, 2, 4, 12, 13, 14 and 17 arrive here. For example, 14 makes a run over Elements with
  // a last argument of 1 and goes to writePartFloorCsv, while 2 runs over Storeys with 0 and goes
  // to writeTotalsCsv.
  const bool elements = index == 0 || index == 4 || index == 12 || index == 14;
  TotalsRun run(project, names, settings, elements ? TotalsOf::Elements : TotalsOf::Storeys, index >= 12 ? 1 : 0);
  return index == 17                 ? writeFloorPartCsv(run, out)
         : index == 4 || index == 14 ? writePartFloorCsv(run, out)
                                     : writeTotalsCsv(run, out);
}

}  // namespace

std::string_view csvReportName(int index) {
  // An index out of range gives an empty name, so csvFailedText can be called with an index that
  // has just been refused.
  return index >= 0 && index < kCsvReportCount ? kNames[static_cast<std::size_t>(index)] : std::string_view{};
}

bool csvReportAvailable(int index) { return index >= 0 && index < kCsvReportCount; }

bool needsStockLengths(int index) { return index >= 12 && index <= 15; }

std::string csvFailedText(int index, const std::string& cause) {
  std::string text = "「" + std::string(csvReportName(index)) + "」を作成できませんでした。";
  if (!cause.empty()) text += "\n" + cause;
  return text;
}

CompletedPath completeCsvPath(const std::string& text, const std::filesystem::path& dataFolder) {
  return completeOutputPath(text, dataFolder, "csv");
}

CompletedPath completeOutputPath(const std::string& text, const std::filesystem::path& dataFolder, const std::string& extension) {
  const auto a = text.find_first_not_of(' ');
  // Only half-width blanks are trimmed, and a text of nothing else becomes empty and is refused
  // next.
  std::string t = a == std::string::npos ? std::string() : text.substr(a, text.find_last_not_of(' ') - a + 1);
  if (t.empty()) return {std::nullopt, "ファイル名を入力してください。"};
  // the extension is the file name's: a dot in a folder name is none
  const std::size_t slash = t.find_last_of("/\\");
  // Both separators count. For "data.v2/out" only "out" is searched for a dot, so the extension is
  // added and the result is "data.v2/out.csv".
  const std::string file = slash == std::string::npos ? t : t.substr(slash + 1);
  const std::size_t dot = file.rfind('.');
  // a name ending in a dot has an empty extension, which is completed as a missing one
  if (dot != std::string::npos && dot + 1 < file.size()) {
    std::string ext = file.substr(dot + 1);
    // Only the copy used for the comparison is lowered: "OUT.CSV" passes and keeps its capitals.
    // The unsigned char parameter matters because tolower is undefined for negative values other
    // than EOF, which bytes of Japanese text can be where char is signed.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext != extension) return {std::nullopt, "ﾌｧｲﾙ " + t + " は正しくありません。"};
  } else {
    t += "." + extension;
  }
  std::filesystem::path p(t);
  // Only a name without any separator goes into the data folder; a relative path such as
  // "sub/out.csv" is returned as typed.
  if (slash == std::string::npos) p = dataFolder / p;
  return {p, {}};
}

CsvOutcome writeCsvReport(platform::db::Connection& project, const shell::element_names::ElementNames& names, int index,
                          const CsvOptions& options, const std::filesystem::path& path) {
  if (!csvReportAvailable(index)) return {CsvOutcome::Kind::Failed, csvFailedText(index, "この帳票のＣＳＶ出力はありません。")};
  try {
    // The results are checked before the file is opened, so a refusal does not touch the output.
    if (std::string refusal = shell::run::unfinishedResultsRefusal(project); !refusal.empty())
      return {CsvOutcome::Kind::Failed, csvFailedText(index, refusal)};
    // This message stands without the usual "could not create" text, and the third member marks it
    // as a request to the user.
    if (needsStockLengths(index) && !stockLengthsMade(project))
      return {CsvOutcome::Kind::Failed, "定尺計算を実行してください。", true};
    CsvFile out(path);
    const bool wrote = writeReport(project, names, index, options, out);
    // Returning here skips commit(), so the target keeps its old content.
    if (!wrote) return {CsvOutcome::Kind::Nothing, {}};
    out.commit();
    return {CsvOutcome::Kind::Written, {}};
  } catch (const std::exception& e) {
    // Errors from the checks, the queries, the writer and the commit all end here, so callers get
    // a message instead of one of these exceptions.
    return {CsvOutcome::Kind::Failed, csvFailedText(index, shell::errorText(e))};
  }
}

}  // namespace estimator::output::csv
