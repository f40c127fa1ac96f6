#pragma once
// Prt_Read: loads the print settings of 印刷情報 into the print state, with the date text of the
// page headers, the viewer zoom (VODIRIDA.ini, [画面] ズーム) and the number of chosen structure
// divisions; and the store of the dialog's row, in one transaction.
#include <string>
#include <utility>
#include <vector>

#include "estimator/output/print/print_state.h"
#include "estimator/shell/element_names/element_names.h"
#include "estimator/shell/guide/guide_settings.h"
#include "estimator/shell/user_prompt.h"
#include "platform/db/connection.h"

namespace estimator::output::print {

inline constexpr int kDefaultZoom = shell::guide::kDefaultZoom;
inline constexpr const char* kZoomKey = "ズーム";
inline constexpr const char* kZoomWarning =
    "警告：VODIRIDA.INIﾌｧｲﾙを読込む事が出来ませんでした．\nﾌｧｲﾙを確認して下さい．";
inline constexpr const char* kIniWriteFailed = "ＩＮＩファイルへの書込みに失敗しました．";

enum class ReadOutcome {
  Loaded,
  NoRow,        // 印刷情報 has no row: the run ends silently
  BadDateType,  // 日付タイプ not 1, 2 or 3 with dates on: the date text is "Error."
};

// The date text of the page headers from the five date columns ("" when dates are off).
// false for a date type other than 1, 2 or 3 (the text is then "Error.").
bool dateText(int withDate, int type, int year, int month, int day, std::string& out);

// The zoom from the settings file's text: a number above -32768 and below 32767, rounded; else
// nothing.
bool zoomFromText(const std::string& text, int& zoom);

// Reads 印刷情報 (the first row) into state.settings and state's date, zoom and division count.
// A database error reaches the caller (the run reports it and ends). The zoom warning goes to
// prompt, once, when the key is missing, empty or not a number, or the file cannot be read; 85 is
// then used and the file left as it is. A guide without a file (the batch)
// gives 85 without a word.
ReadOutcome Prt_Read(platform::db::Connection& project, const shell::element_names::ElementNames& names,
                     const shell::guide::GuideSettings& guide, shell::UserPrompt& prompt, PrintState& state);

// The project title of every page header, 工事名称 of 物件概要１ ("" without a row).
std::string Get_Title(platform::db::Connection& project);

// Writes the zoom to VODIRIDA.ini; false (after the message) when it could not be written.
bool keepZoom(const shell::guide::GuideSettings& guide, shell::UserPrompt& prompt, PrintState& state, int zoom);

using ColumnValues = std::vector<std::pair<std::string, platform::db::Value>>;

// Replaces the one row of 印刷情報 with these columns in one transaction: a failure rolls back
// and the old row stays; the error reaches the caller.
void storePrintSettings(platform::db::Connection& project, const ColumnValues& row);

}  // namespace estimator::output::print
