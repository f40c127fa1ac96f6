#pragma once
// The totals pass (BuikaiBetu_Syukei), called twice per calculation run: kind 0 for the
// building (計算 → 部位階別集計, 部位別集計, 階別集計, 部材別集計, anchor plates, rebar stands,
// hairpins), any other kind for the exterior works (the "外構" twins, then the structural-material
// and structure-ratio totals over both). One transaction (unless the caller holds one): a failing
// step fails the pass, and the run with it, leaving none of the pass's rows.
#include <functional>

#include "estimator/calc/passes/totals/totals_context.h"

namespace estimator::calc::passes::totals {

struct TotalsPassInput {
  int kind = 0;                            // 0 building, else exterior works
  int firstStorey = 0;                     // storey code of the storey named "1", 0 when none
  ConcreteNameSource concreteNames;        // may be empty: no cost-system names
  std::function<void(int label)> greyLabel;  // marks a step of the run's list done
  // The run's hand-over of the building's structure-ratio groups from the building call to the
  // exterior call; none: each call reads what it needs.
  RatioHandOver* handOver = nullptr;
  // The run's project conditions; none (or not loaded): the pass reads what it needs.
  const shell::lookups::ProjectConditions* conditions = nullptr;
};

// The run-list labels of the four totals steps.
inline constexpr int kLabelElementStorey = 22;  // 部位階別集計
inline constexpr int kLabelElement = 23;        // 部位別集計
inline constexpr int kLabelStorey = 24;         // 階別集計
inline constexpr int kLabelMember = 25;         // 部材別集計

void BuikaiBetu_Syukei(platform::db::Connection& project, platform::progress::ProgressSink& progress,
                       shell::UserPrompt& prompt, const TotalsPassInput& input);

// The concrete names of the name master "Q80_ＲＣ名称マスター", attached to the project connection
// for the read. A connection opened outside a server catalogue has no name master: no names.
std::vector<ConcreteName> nameMasterConcreteNames(platform::db::Connection& project);

}  // namespace estimator::calc::passes::totals
