#pragma once
// The report query frame: the catalogue of report names, each bound to the builder of its
// queries, and the opening of a query on the project connection. A caller names the report, the
// query and what the rows are narrowed to (typed: a division filter, a unit-weight key, element
// codes), never SQL of its own; every value is bound.
//
// A report or query name the catalogue does not know is not an error: the text is empty and the
// opening gives nothing, silently. A query that fails to open shows the critical box "印刷" with
// the error's number and description, and gives nothing.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "estimator/output/queries/list_queries.h"
#include "estimator/output/queries/mark_queries.h"
#include "estimator/output/queries/material_queries.h"
#include "estimator/output/queries/print_settings.h"
#include "estimator/shell/user_prompt.h"

namespace estimator::output::queries {

inline constexpr const char* kQueryErrorTitle = "印刷";

// The 40 report names in lookup order (compared exactly, full-width and half-width as listed).
const std::vector<std::string>& reportCatalogue();

// What a query is narrowed to, beside the print settings; each builder reads its own part.
struct QueryInput {
  std::optional<ReportFilter> filter;  // reports printed a division at a time
  ActInput act;                        // "mdlACT" 物件単重 and 躯体区分
  CheckTableInput check;               // 部位階記号別チェック表
  std::optional<ElementStorey> pair;   // 階記号別集計表's detail queries
  bool pcRange = true;                 // ＰＣ集計表: the division range applies (not in the CSV)
};

// Get_SQL: the builder of the report gives the text of the query; empty for an unknown report or
// query name.
Query Get_SQL(const std::string& report, const std::string& name, const PrintSettings& s, const QueryInput& input = {});

// Rs_Open: the rows of the query; nothing when the text is empty (no message) or the query
// failed (after the "印刷" box on `prompt`, when given).
std::optional<platform::db::Rows> Rs_Open(platform::db::Connection& project, const std::string& report, const std::string& name,
                                          const PrintSettings& s, const QueryInput& input = {}, shell::UserPrompt* prompt = nullptr);

// Rs_Each: the rows of the query handed to fn one at a time, none kept (a report drawing a large
// sheet from the top); fn returns false to stop. false when the text is empty (no message) or the
// query failed (after the "印刷" box on `prompt`, when given); an error of fn itself reaches the
// caller.
bool Rs_Each(platform::db::Connection& project, const std::string& report, const std::string& name, const PrintSettings& s,
             const QueryInput& input, const std::function<bool(const platform::db::RowView&)>& fn, shell::UserPrompt* prompt = nullptr);

// PcCount_Open: one row, one column: the PC rows (PC区分コード 1) of a total table, of one
// division or (999) of all. Only the total tables that have PC rows are counted; another name
// opens nothing.
std::optional<platform::db::Rows> PcCount_Open(platform::db::Connection& project, const std::string& table, int division,
                                               shell::UserPrompt* prompt = nullptr);

// Get_Title: the project name 工事名称 of 物件概要１ ("" when the table has no row or the name is
// Null); false when the query failed.
bool Get_Title(platform::db::Connection& project, std::string& title, shell::UserPrompt* prompt = nullptr);

// Proof_Open: the rows of one input table for the proof list: the one query named after the table,
// or for the section lists of two sheet rows per mark the queries "<table>-1" into first and
// "<table>-2" into second. false (and both empty) for another table or when either failed.
bool Proof_Open(platform::db::Connection& project, platform::db::Rows& first, platform::db::Rows& second, const std::string& report,
                const std::string& table, const PrintSettings& s, shell::UserPrompt* prompt = nullptr);

// The report-state lookups of the report helpers, all through the frame.
// Get_Tanjyu: 重量 of the first unit weight of the material code and diameter; 0 when none.
double Get_Tanjyu(platform::db::Connection& project, const std::string& material, const std::string& diameter, const PrintSettings& s,
                  shell::UserPrompt* prompt = nullptr);
// Get_KutaiBetu: 印刷情報.躯体区分別; 0 when no row or the query failed.
int Get_KutaiBetu(platform::db::Connection& project, const PrintSettings& s, shell::UserPrompt* prompt = nullptr);
// Get_BunruiCnt / Get_GaikouBunruiCnt: 1 when the calculation (exterior) rows hold more than one
// PC class, else 0.
int Get_BunruiCnt(platform::db::Connection& project, const PrintSettings& s, shell::UserPrompt* prompt = nullptr);
int Get_GaikouBunruiCnt(platform::db::Connection& project, const PrintSettings& s, shell::UserPrompt* prompt = nullptr);

}  // namespace estimator::output::queries
