#pragma once
// The three routines around the calculation steps: the display numbers (ＳＥＱ) of the input
// tables, the emptying of every result and totals table when a run ends without results, and
// the record of how the last run ended (バージョン).
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "estimator/shell/user_prompt.h"
#include "platform/db/connection.h"
#include "platform/progress/progress_sink.h"

namespace estimator::shell::run {

// The input tables by their number 1 to 28.
inline constexpr std::array<std::string_view, 28> kSeqTables{
    "階基準",         "基礎リスト",     "柱リスト",   "梁リスト",   "床一般リスト",   "床汎用リスト",   "礎版ハンチリスト",
    "壁リスト",       "地下壁リスト",   "建具開口リスト", "階段リスト", "雑資料リスト",   "基礎拾い",       "柱拾い",
    "梁拾い",         "床１本拾い",     "礎版拾い",   "スラブ拾い", "壁拾い",         "壁式拾い",       "階段拾い",
    "雑資料拾い",     "雑拾い",         "パラペットリスト", "パラペット拾い", "雑拾いＡ", "ボイドリスト",   "スリーブリスト"};
inline constexpr int kSeqZatuHiroiA = 26;
// The last key (and row number) an input table's rows may reach: ＳＥＱ has four characters.
inline constexpr int kLastSeqKey = 9999;

// Gives every row of input table `number` its key as ＳＥＱ, right-aligned in four characters.
// 雑拾いＡ (26) continues the numbers of 雑拾い so the two read as one sequence, in キー order.
// A number that does not fit four characters stops the renumbering with a message and the
// cancel flag 1: for 雑拾いＡ after the rows numbered up to 9999 (one transaction), for any
// other table before its rows are touched. Database errors pass to the caller.
void Seq_Renumber(platform::db::Connection& project, int number, UserPrompt& prompt, platform::progress::ProgressSink& progress);

// The result and totals tables that hold the results of a run, in the order they are emptied.
// The exterior totals tables are not here: the totals pass empties and refills them itself.
inline constexpr std::array<std::string_view, 32> kResultTables{
    "階構成表",       "小口型枠",         "単重アンマッチ",   "定尺集計",       "派生",
    "計算",           "部位別集計",       "階別集計",         "部位階別集計",   "部材別集計",
    "雑資料計算",     "雑資料鉄筋明細",   "床資料計算",       "床資料鉄筋明細", "部位別集計定尺",
    "壁スリット",     "定着プレート計算", "定着プレート部位階別集計", "階別集計定尺", "部位階別集計定尺",
    "鉄筋架台計算",   "鉄筋架台集計",     "かんざし筋計算",   "かんざし筋集計", "高所",
    "グラウト",       "リレージョイント", "止め型枠",         "ＰＣ柱内定着筋明細", "外構計算",
    "外構壁スリット", "外構定着プレート計算"};

// Empties the tables, in one transaction.
void emptyTables(platform::db::Connection& project, const std::string_view* tables, std::size_t count);

// Empties every table of kResultTables, in one transaction.
void Keisan_Clear(platform::db::Connection& project);

struct ProgramVersion {
  int major = 0, minor = 0, revision = 0;
};

// The local clock at the moment an outcome is written.
struct LocalStamp {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0;
  static LocalStamp now();
};

// Outcome codes of バージョン.チェック計算フラグ.
enum class RunCode : int {
  CheckOnly = 0,         // checks only, no input error of level F or E
  Calculated = 1,
  UnitWeightMismatch = 2,  // calculated; 単重アンマッチ holds rows
  InputErrors = 3,       // エラーリスト holds rows of level F or E
  Cancelled = 4,         // cancelled, or stopped by an error, before the calculation finished
};

// Why the results cannot be read: a run recorded as cancelled (code 4) may have been stopped
// part-way, killed even, with some result tables written and others not, so no report, export
// or dump reads them; the text names the state and says what to do. "" when the results may be
// read: a finished calculation (1, 2) holds them whole, and the other outcomes (0, 3, no run
// yet) hold none.
std::string unfinishedResultsRefusal(platform::db::Connection& project);

// Writes the outcome into the one row of バージョン, adding the row (キー 1, creation version)
// when there is none; the running version and the end time are written every time.
void Version_Set(platform::db::Connection& project, RunCode code, const ProgramVersion& version,
                 const LocalStamp& at);

}  // namespace estimator::shell::run
