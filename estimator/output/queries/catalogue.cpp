/*
 * Finds the query builder for a report by its name and runs the resulting query on the project
 * database. Get_SQL does the lookup, Rs_Open returns all rows at once and Rs_Each passes them to a
 * callback one by one; the functions after them answer small questions such as a title, a count or
 * a unit weight. An unknown report name gives an empty query, which counts as a failure without a
 * message. Engine errors are shown through the prompt if one was given and then reported as
 * nullopt, false or 0.
 */
#include "estimator/output/queries/catalogue.h"

#include <cstdlib>
#include <functional>

#include "estimator/output/queries/mark_queries.h"
#include "estimator/output/queries/pc_queries.h"
#include "estimator/output/queries/proof_queries.h"
#include "estimator/output/queries/ratio_queries.h"
#include "estimator/output/queries/sheet_queries.h"
#include "estimator/output/queries/side_item_queries.h"
#include "estimator/output/queries/stock_length_queries.h"
#include "estimator/output/queries/total_queries.h"
#include "estimator/output/queries/value_helpers.h"
#include "estimator/shell/db_objects.h"

namespace estimator::output::queries {

namespace {

// A query's failure: the engine's number and words, or the repair hint where the project lacks a
// table it must hold.
std::string queryErrorText(const platform::db::Error& e) {
  // The repair hint stands alone; only the other errors carry the engine number on a line above
  // the message.
  return shell::needsRepair(e) ? std::string(shell::kRepairHint) : std::to_string(e.engineCode()) + "\n" + e.what();
}

using Builder = std::function<Query(const std::string&, const PrintSettings&, const QueryInput&)>;

// One report and its builder. The common signature lets query functions with different parameters
// sit in one table.
struct Entry {
  const char* report;
  Builder builder;
};

// Each lambda passes on just the parts of name, settings and input that its query function takes;
// an unnamed parameter has no influence on that report. For "グラウト" all three are ignored, while
// "階記号別集計表" uses name, settings, filter and pair. A new report needs an entry here to be found by
// Get_SQL and listed by reportCatalogue.
const std::vector<Entry>& entries() {
  using S = const PrintSettings&;
  using I = const QueryInput&;
  using N = const std::string&;
  // Built on the first call and kept for the life of the program, so the returned reference stays
  // valid.
  static const std::vector<Entry> kEntries{
      {"mdlACT", [](N n, S s, I in) { return SQL_ACT(n, s, in.act); }},
      {"プルーフリスト", [](N n, S s, I) { return SQL_ProofList(n, s); }},
      {"エラーリスト", [](N n, S, I) { return SQL_ErrorList(n); }},
      {"階構成表", [](N n, S, I) { return SQL_KaiKousei(n); }},
      {"物件概要", [](N n, S s, I) { return SQL_ArticleOutline(n, s); }},
      {"部位別基準リスト", [](N n, S, I) { return SQL_PartStandard(n); }},
      {"部位別集計表", [](N n, S s, I in) { return SQL_PartTotal(n, s, in.filter); }},
      {"部位別比較表", [](N n, S s, I in) { return SQL_PartComparison(n, s, in.filter); }},
      {"階別集計表", [](N n, S s, I in) { return SQL_FloorTotal(n, s, in.filter); }},
      {"階別比較表", [](N n, S s, I in) { return SQL_FloorComparison(n, s, in.filter); }},
      {"部位階別集計表", [](N n, S s, I) { return SQL_PartFloorTotal(n, s); }},
      {"階記号別集計表", [](N n, S s, I in) { return SQL_FloorSymbol(n, s, in.filter, in.pair); }},
      {"計算書", [](N n, S s, I) { return SQL_Calculate(n, s); }},
      {"外構集計表", [](N, S s, I) { return SQL_ExteriorTotal(s); }},
      {"外構計算書", [](N n, S s, I) { return SQL_ExteriorCalculate(n, s); }},
      {"床資料リスト", [](N n, S, I) { return SQL_FloorData(n); }},
      {"雑資料リスト", [](N n, S, I) { return SQL_RoughData(n); }},
      {"小口型枠集計表", [](N n, S s, I) { return SQL_SmallFrame(n, s); }},
      {"定尺集計表", [](N n, S s, I) { return SQL_FixMeasure(n, s); }},
      {"壁スリット計算書", [](N n, S s, I in) { return SQL_WallSlit(n, s, in.filter); }},
      {"壁スリット集計表", [](N n, S s, I in) { return SQL_WallSlitTotal(n, s, in.filter); }},
      {"部位階記号別チェック表", [](N n, S s, I in) { return SQL_PartFloorSignCheck(n, s, in.check, in.filter); }},
      {"定着プレート計算書", [](N n, S s, I in) { return SQL_TeichakuPlate(n, s, in.filter); }},
      {"定着プレート集計表", [](N n, S s, I in) { return SQL_TeichakuPlateTotal(n, s, in.filter); }},
      {"ＰＣ集計表", [](N n, S s, I in) { return SQL_PcCalculate(n, s, in.pcRange); }},
      {"階別部位別集計表", [](N, S s, I) { return SQL_FloorPartTotal(s); }},
      {"ＳＲＣかんざし筋計算書", [](N, S s, I in) { return SQL_HairpinCalc(s, in.filter); }},
      {"ＳＲＣかんざし筋集計表", [](N, S s, I in) { return SQL_HairpinTotal(s, in.filter); }},
      {"鉄筋架台計算書", [](N, S s, I in) { return SQL_TrestleCalc(s, in.filter); }},
      {"鉄筋架台集計表", [](N, S s, I in) { return SQL_TrestleTotal(s, in.filter); }},
      {"高所型枠集計表", [](N, S s, I) { return SQL_KosyoTotal(s); }},
      {"グラウト", [](N, S, I) { return SQL_Grout(); }},
      {"リレージョイント", [](N, S, I) { return SQL_Wjoint(); }},
      {"止め型枠", [](N, S, I) { return SQL_Tomekata(); }},
      {"ＰＣ柱内定着筋", [](N, S, I) { return SQL_PcHashiraTeichaku(); }},
      {"記号別階別集計表", [](N, S s, I) { return SQL_SignFloorTotal(s); }},
      {"躯体材料別集計表", [](N, S s, I) { return SQL_KutaiMaterialTotal(s); }},
      {"総合構造比率表(総合)", [](N, S s, I) { return SQL_StructureRatio(s); }},
      {"総合構造比率表(階別)", [](N, S s, I) { return SQL_StructureFloorRatio(s); }},
      {"総合構造比率表(PC歩掛)", [](N, S s, I) { return SQL_StructurePcRatio(s); }}};
  return kEntries;
}

// nullopt means the query was empty or failed; a query that ran but found nothing returns an empty
// set of rows. Callers need to keep these two apart. Errors other than the engine's pass through.
std::optional<platform::db::Rows> openText(platform::db::Connection& project, const Query& q, shell::UserPrompt* prompt) {
  if (q.empty()) return std::nullopt;
  try {
    return open(project, q);
  } catch (const platform::db::Error& e) {
    if (prompt)
      prompt->show({kQueryErrorTitle, queryErrorText(e), shell::PromptIcon::Critical});
    return std::nullopt;
  }
}

// The first column of the first row, or 0 when the query failed, found no row or gave NULL.
// Callers cannot tell a failure from a count of 0.
int firstInt(const std::optional<platform::db::Rows>& rows) {
  if (!rows || rows->empty() || (*rows)[0].size() == 0 || platform::db::isNull((*rows)[0][0])) return 0;
  return static_cast<int>(platform::db::asInt((*rows)[0][0]));
}

}  // namespace

// The names in table order, collected once on the first call.
const std::vector<std::string>& reportCatalogue() {
  static const std::vector<std::string> kNames = [] {
    std::vector<std::string> out;
    for (const auto& e : entries()) out.push_back(e.report);
    return out;
  }();
  return kNames;
}

// Compares whole names, so "計算書" does not find "外構計算書". The report picks the builder, while name
// is only handed to it to choose among that report's queries.
Query Get_SQL(const std::string& report, const std::string& name, const PrintSettings& s, const QueryInput& input) {
  for (const auto& e : entries())
    if (report == e.report) return e.builder(name, s, input);
  return {};
}

std::optional<platform::db::Rows> Rs_Open(platform::db::Connection& project, const std::string& report, const std::string& name,
                                          const PrintSettings& s, const QueryInput& input, shell::UserPrompt* prompt) {
  return openText(project, Get_SQL(report, name, s, input), prompt);
}

// The callback's result goes back to the row loop as its sign to continue. True means the query
// ended without an engine error, not that any row was seen; false means an unknown report or a
// failed query.
bool Rs_Each(platform::db::Connection& project, const std::string& report, const std::string& name, const PrintSettings& s,
             const QueryInput& input, const std::function<bool(const platform::db::RowView&)>& fn, shell::UserPrompt* prompt) {
  const Query q = Get_SQL(report, name, s, input);
  if (q.empty()) return false;
  // Only the engine's errors are the query's: an error thrown by fn is the caller's own.
  bool inCallback = false;
  try {
    each(project, q, [&](const platform::db::RowView& row) {
      // Set around the callback only. If fn throws, the line that clears it is skipped, so the
      // flag is still true in the catch below and the error goes on to the caller instead of being
      // shown as a failure of this query.
      inCallback = true;
      const bool more = fn(row);
      inCallback = false;
      return more;
    });
    return true;
  } catch (const platform::db::Error& e) {
    if (inCallback) throw;
    if (prompt)
      prompt->show({kQueryErrorTitle, queryErrorText(e), shell::PromptIcon::Critical});
    return false;
  }
}

// Counts the rows with PC区分コード 1. Division 999 takes every division, while 2, say, takes only rows
// whose 躯体区分コード is 2; the value is bound once and used twice as ?1. A table outside the list
// returns nullopt without a message.
std::optional<platform::db::Rows> PcCount_Open(platform::db::Connection& project, const std::string& table, int division,
                                               shell::UserPrompt* prompt) {
  // The table name enters the text: only the tables with PC rows that the reports count.
  static const char* const kTables[] = {"部位別集計", "階別集計", "部位階別集計", "部位階別集計定尺", "外構部位階別集計", "定尺集計", "計算"};
  // The text is built from the list's own entry and not from the caller's string, because a table
  // name cannot be bound as a parameter.
  for (const char* t : kTables)
    if (table == t)
      return openText(project,
                      {std::string("SELECT COUNT(PC区分コード) FROM ") + t + " WHERE PC区分コード = 1 AND (?1 = 999 OR 躯体区分コード = ?1)",
                       {std::int64_t{division}}},
                      prompt);
  return std::nullopt;
}

// On failure title keeps its old value. A project without an outline row gives an empty title and
// still counts as success.
bool Get_Title(platform::db::Connection& project, std::string& title, shell::UserPrompt* prompt) {
  const auto rows = Rs_Open(project, "mdlACT", "物件概要１", {}, {}, prompt);
  if (!rows) return false;
  title = rows->empty() ? "" : NullToStr((*rows)[0]["工事名称"]);
  return true;
}

// Loads the rows of one proof list. Tables of the first group fill only first; those of the second
// are read by two queries named with "-1" and "-2", so "柱リスト" asks for "柱リスト-1" into first and
// "柱リスト-2" into second. A table in neither group returns false without a message.
bool Proof_Open(platform::db::Connection& project, platform::db::Rows& first, platform::db::Rows& second, const std::string& report,
                const std::string& table, const PrintSettings& s, shell::UserPrompt* prompt) {
  static const char* const kOne[] = {"階基準",   "基礎拾い", "柱拾い",   "梁拾い",         "床汎用リスト", "礎版ハンチリスト",
                                     "礎版拾い", "スラブ拾い", "床１本拾い", "建具開口リスト", "壁拾い",       "壁式拾いPrtWk",
                                     "階段拾い", "雑資料リスト", "雑資料拾い", "雑拾い",         "パラペット拾い", "スリーブリスト"};
  static const char* const kTwo[] = {"基礎リスト", "柱リスト", "梁リスト", "床一般リスト", "壁リスト", "地下壁リスト", "階段リスト", "パラペットリスト"};
  // Both are cleared before anything is read, so after a false result neither holds rows of an
  // earlier call.
  first = {};
  second = {};
  for (const char* t : kOne)
    if (table == t) {
      auto rows = Rs_Open(project, report, table, s, {}, prompt);
      if (!rows) return false;
      first = std::move(*rows);
      return true;
    }
  for (const char* t : kTwo)
    if (table == t) {
      // Both halves are read into locals and moved out only when the second has succeeded too, so
      // the caller never gets one without the other.
      auto one = Rs_Open(project, report, table + "-1", s, {}, prompt);
      if (!one) return false;
      auto two = Rs_Open(project, report, table + "-2", s, {}, prompt);
      if (!two) return false;  // the first is not kept either
      first = std::move(*one);
      second = std::move(*two);
      return true;
    }
  return false;
}

// Returns the unit weight of a material and diameter, or 0 when the query fails, finds no row or
// finds NULL; 0 therefore cannot be read as a stored weight.
double Get_Tanjyu(platform::db::Connection& project, const std::string& material, const std::string& diameter, const PrintSettings& s,
                  shell::UserPrompt* prompt) {
  QueryInput in;
  in.act.material = material;
  // "13" becomes 13.0; a text that does not begin with a number becomes 0, and the query is still
  // run with it.
  in.act.diameter = std::strtod(diameter.c_str(), nullptr);
  const auto rows = Rs_Open(project, "mdlACT", "物件単重", s, in, prompt);
  if (!rows || rows->empty() || platform::db::isNull((*rows)[0][0])) return 0;
  return platform::db::asDouble((*rows)[0][0]);
}

// Hands back the query's first value as it stands, unlike the two functions below, which reduce
// theirs to 0 or 1.
int Get_KutaiBetu(platform::db::Connection& project, const PrintSettings& s, shell::UserPrompt* prompt) {
  return firstInt(Rs_Open(project, "計算書", "計算書躯体区分別", s, {}, prompt));
}

// A flag despite its name: 1 when the query counts more than one, else 0. A count of 3 gives 1;
// counts of 1 and 0 and a failed query all give 0.
int Get_BunruiCnt(platform::db::Connection& project, const PrintSettings& s, shell::UserPrompt* prompt) {
  return firstInt(Rs_Open(project, "計算書", "分類件数取得", s, {}, prompt)) > 1 ? 1 : 0;
}

// The same 0 or 1 answer for the exterior works, taken from the exterior calculation report's own
// count query.
int Get_GaikouBunruiCnt(platform::db::Connection& project, const PrintSettings& s, shell::UserPrompt* prompt) {
  return firstInt(Rs_Open(project, "外構計算書", "外構分類件数取得", s, {}, prompt)) > 1 ? 1 : 0;
}

}  // namespace estimator::output::queries
