#pragma once
// One element step timed as the run calls it: the run's caches loaded first (not timed), then
// the step with a silent prompt and no progress: step(db, progress, prompt, caches).
#include "bench/support/bench_common.h"
#include "estimator/shell/run/run_state.h"
#include "platform/progress/progress_sink.h"

namespace bench {

template <class Step>
double timeElementStep(platform::db::Connection& db, Step step) {
  estimator::shell::run::RunCaches caches;
  caches.storey.KaiKijun_Load(db);
  caches.teichaku.Teichaku_Load(db);
  caches.tekkinMeisyo.TekkinMeisyo_Load(db);
  platform::progress::NullProgress progress;
  SilentPrompt prompt;
  const auto start = SteadyClock::now();
  step(db, progress, prompt, caches);
  return elapsed(start);
}

}  // namespace bench
