#include "estimator/calc/common/element_step.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/db/transaction_scope.h"

namespace estimator::calc::common {

namespace {

// Gives the heap a step freed back to the system: a step's reads spread the heap that the next
// step, holding less, would otherwise keep resident (glibc keeps freed room below its top).
void giveBackFreedHeap() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace

void runElementStep(platform::db::Connection& project, shell::UserPrompt& prompt, const std::function<std::string()>& step) {
  std::string note;
  {
    platform::db::TransactionScope tx(project, platform::db::TxMode::Immediate, platform::db::Nesting::Savepoint);
    note = step();
    tx.commit();
  }
  giveBackFreedHeap();
  if (!note.empty()) prompt.show({kStepNoteTitle, note, shell::PromptIcon::Critical});
}

}  // namespace estimator::calc::common
