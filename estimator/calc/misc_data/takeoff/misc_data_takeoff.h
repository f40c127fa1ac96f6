#pragma once
// The misc-data take-off step: per pickup group of 雑資料拾い (a row with a 階１ and the rows after
// it without one) and storey of its range, every row of 雑資料計算 of the group's element and mark
// that covers the storey, its per-unit quantity times the group's measure (the lengths, places
// and multiples of its lines by the item's unit), one 計算 row per kind.
#include <cstdint>
#include <string>
#include <vector>

#include "estimator/calc/common/element_run.h"
#include "estimator/shell/lookups/bar_names.h"
#include "estimator/shell/lookups/storey_cache.h"
#include "estimator/shell/run/run_state.h"
#include "estimator/shell/user_prompt.h"
#include "platform/db/connection.h"
#include "platform/progress/progress_sink.h"

namespace estimator::calc::misc_data::takeoff {

using common::Currency;

// A pickup group's storey without misc data: nothing there, the group's rows listed.
inline constexpr const char* kNoDataCode = "Z79950";

// One measure line of a pickup group.
struct Pickup {
  std::string seq, sign;
  Currency length1, length2;  // m
  std::int64_t places = 1, multiple = 1;
};

// The measure of the lines for a unit: Σ ± (L1 × places × multiple) for units 0 and 1, with L2
// for 2, places × multiple for 3, each term rounded to centimetres; 0 for any other unit.
Currency measureOf(const std::vector<Pickup>& lines, std::int64_t unit);

class TakeoffRun : public common::ElementRun {
 public:
  TakeoffRun(platform::db::Connection& project, const shell::lookups::StoreyCache& storeys,
             const common::ProjectConditions* conditions = nullptr);
  const shell::lookups::StoreyCache& storeys;
  const shell::lookups::TekkinMeisyoList* barNames = nullptr;
  std::string mark;
  int storey = 0;
  std::string where() const override { return common::markAndStorey(mark, storey); }
};

void ZatuSiryou_Keisan(TakeoffRun& run, platform::progress::ProgressSink& progress);

// One transaction (unless the caller holds one); the notes once afterwards.
void runMiscDataTakeoff(platform::db::Connection& project, platform::progress::ProgressSink& progress, shell::UserPrompt& prompt,
                        const shell::run::RunCaches& caches, const common::SkipWriter& writeSkipped = {});

}  // namespace estimator::calc::misc_data::takeoff
