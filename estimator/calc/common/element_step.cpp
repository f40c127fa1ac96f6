#include "estimator/calc/common/element_step.h"

#include "platform/db/transaction_scope.h"
#include "platform/memory/heap.h"

namespace estimator::calc::common {

void runElementStep(platform::db::Connection& project, shell::UserPrompt& prompt, const std::function<std::string()>& step) {
  // A step's reads spread the heap that the next step, holding less, would otherwise keep
  // resident: large blocks apart from the heap, and the freed room given back after the step.
  platform::memory::keepLargeBlocksApart();
  std::string note;
  {
    platform::db::TransactionScope tx(project, platform::db::TxMode::Immediate, platform::db::Nesting::Savepoint);
    note = step();
    tx.commit();
  }
  platform::memory::giveBackFreedHeap();
  if (!note.empty()) prompt.show({kStepNoteTitle, note, shell::PromptIcon::Critical});
}

}  // namespace estimator::calc::common
