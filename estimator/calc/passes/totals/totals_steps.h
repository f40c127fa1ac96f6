#pragma once
// The steps of the totals pass, each on the context of one call (totals_context.h). The entry
// (totals_pass.h) calls them in its fixed order; tests call them one by one.
#include <string>
#include <string_view>

#include "estimator/calc/passes/totals/totals_context.h"

namespace estimator::calc::passes::totals {

// The eight per-material totals into the prefixed 部位階別集計 (unit weights checked; groups
// without one go to 単重アンマッチ), numbered on from ctx.rowCounter.
void Con_Syukei(TotalsContext& ctx);
void Kata_Syukei(TotalsContext& ctx);
void Tekkin_Syukei(TotalsContext& ctx);
void Gas_Syukei(TotalsContext& ctx);
void Yousetu_Syukei(TotalsContext& ctx);
void Wire_Syukei(TotalsContext& ctx);
void Kikai_Syukei(TotalsContext& ctx);
void YousetuTugite_Syukei(TotalsContext& ctx);

// Merges the rows that the storey adjustment put on one key and numbers the final
// 部位階別集計; one warning when a total is negative.
void BuikaiBetu_Saisyukei(TotalsContext& ctx);
// Writes the material totals' rows unmerged (a run stopped before the regrouping).
void BuikaiBetu_Write(TotalsContext& ctx);
// The position of a column of 部位階別集計 in ctx.elementStorey's rows.
std::size_t elementStoreyColumn(std::string_view name);

// Element, storey and member totals.
void BuiBetu_Syukei(TotalsContext& ctx);
void KaiBetu_Syukei(TotalsContext& ctx);
void BuzaiBetu_Syukei(TotalsContext& ctx);

// Anchor plates (both calls), rebar stands and hairpins (building call).
void TeichakuPlate_Syukei(TotalsContext& ctx);
void TekkinKadai_Syukei(TotalsContext& ctx);
void Kanzashi_Syukei(TotalsContext& ctx);

// Structural-material and structure-ratio totals (exterior call: building and exterior
// tables together).
void KutaiZairyou_Syukei(TotalsContext& ctx);
void KouzouHiritu_Syukei(TotalsContext& ctx);

// Labels of bars and joints in 規格名称 (letter "D" or "T").
std::string barLabel(const std::string& name, std::int64_t barType, std::int64_t diameter, const std::string& letter);
std::string gasJointLabel(std::int64_t smaller, std::int64_t larger, const std::string& letter);
std::string jointLabel(const std::string& name, std::int64_t barType, std::int64_t smaller, std::int64_t larger,
                       const std::string& letter);
// The text with one blank put in front of the double-byte character (Shift-JIS) whose first
// byte is byte n, so that no such character straddles bytes n and n + 1 after a cut.
std::string Str_DbcsAlign(std::string_view text, int n);

}  // namespace estimator::calc::passes::totals
