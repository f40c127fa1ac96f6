#pragma once
// The misc take-off step as the calculation run calls it.
#include "estimator/calc/common/element_run.h"
#include "estimator/calc/misc/misc_run.h"
#include "estimator/shell/run/run_state.h"
#include "estimator/shell/user_prompt.h"
#include "platform/db/connection.h"
#include "platform/progress/progress_sink.h"

namespace estimator::calc::misc {

// 雑拾い, then 雑拾いＡ, record by record: for every storey of a record's range the ten row
// writers in turn (concrete, formwork, bars, gas-pressure joints, welding, wire, mechanical
// joints, wall slits, anchorage plates, welded joints), each over every line of the record. A
// record whose storeys the storey table lacks, or whose 階２ lies below its 階１, gives no rows; it
// is noted and its rows go to the error list. Cancelling stops before the next record.
void Zatu_Keisan(MiscRun& run, platform::progress::ProgressSink& progress);

// One transaction (unless the caller holds one); the notes once afterwards (the first 20 and
// their number). The rows left out go to writeSkipped in the step's transaction.
void runMiscStep(platform::db::Connection& project, platform::progress::ProgressSink& progress, shell::UserPrompt& prompt,
                 const shell::run::RunCaches& caches, const shell::KizamiBand& band = {},
                 const common::SkipWriter& writeSkipped = {});

}  // namespace estimator::calc::misc
