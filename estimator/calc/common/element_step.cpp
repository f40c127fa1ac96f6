#include "estimator/calc/common/element_step.h"

#include "platform/db/transaction_scope.h"

namespace estimator::calc::common {

void runElementStep(platform::db::Connection& project, shell::UserPrompt& prompt, const std::function<std::string()>& step) {
  std::string note;
  {
    platform::db::TransactionScope tx(project, platform::db::TxMode::Immediate, platform::db::Nesting::Savepoint);
    note = step();
    tx.commit();
  }
  if (!note.empty()) prompt.show({kStepNoteTitle, note, shell::PromptIcon::Critical});
}

}  // namespace estimator::calc::common
