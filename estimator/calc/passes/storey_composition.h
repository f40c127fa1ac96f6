#pragma once
// The storey composition 階構成表: per storey the figures declared in 階基準 (foundations and
// columns, girder and beam lengths, slab area, wall length) beside the same figures counted
// from the take-off tables. The first step of every calculation run; it writes 階構成表 only.
#include "estimator/shell/lookups/storey_cache.h"
#include "estimator/shell/user_prompt.h"
#include "platform/db/connection.h"
#include "platform/progress/progress_sink.h"

namespace estimator::calc::passes {

// Rebuilds 階構成表 in one transaction (unless the caller holds one); a project with no storeys
// and no take-off rows leaves the table as it is. Foundation groups on a storey beyond the
// storey table are skipped and listed in one message "ループ範囲エラー" after the pass.
void KaiKousei_Sakusei(platform::db::Connection& project, platform::progress::ProgressSink& progress, shell::UserPrompt& prompt,
                       const shell::lookups::StoreyCache& storeys);

}  // namespace estimator::calc::passes
