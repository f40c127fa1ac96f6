#pragma once
// The one adapter between the calculation run and an element step (column, beam, foundation …):
//
//   void runColumnStep(Connection& project, ProgressSink& progress, UserPrompt& prompt, const RunCaches& caches, …) {
//     common::runElementStep(project, prompt, [&] {
//       column::ColumnRun run(project, caches.storey, band, &caches.conditions);
//       column::Hashira_Keisan(run, progress);
//       return run.notes.text();   // what could not be calculated, "" for nothing
//     });
//   }
//
// The step runs in a transaction of its own, or under a savepoint of the caller's, so a step that
// throws leaves nothing of its rows (and the caller's earlier rows as they were); the throw then
// reaches the run, which names the step and records the run as failed. The notes are shown once,
// after the rows are committed, as "計算実行エラー".
#include <functional>
#include <string>

#include "estimator/shell/user_prompt.h"
#include "platform/db/connection.h"

namespace estimator::calc::common {

inline constexpr const char* kStepNoteTitle = "計算実行エラー";

void runElementStep(platform::db::Connection& project, shell::UserPrompt& prompt, const std::function<std::string()>& step);

}  // namespace estimator::calc::common
