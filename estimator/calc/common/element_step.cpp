#include "estimator/calc/common/element_step.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/db/transaction_scope.h"

namespace estimator::calc::common {

namespace {

// Blocks of 256 KiB and more (a piece of rows read, a reader's arrays) are taken from the system
// and given back when freed, instead of from the heap, where glibc's rising threshold put them
// after the first large free: freed there, they left the heap spread, and resident, for the rest
// of the step (8–9 MB over the heap in use in the column and wall steps).
void keepLargeBlocksApart() {
#if defined(__GLIBC__)
  static const bool set = mallopt(M_MMAP_THRESHOLD, 256 * 1024) == 1;
  (void)set;
#endif
}

// Gives the heap a step freed back to the system: a step's reads spread the heap that the next
// step, holding less, would otherwise keep resident (glibc keeps freed room below its top).
void giveBackFreedHeap() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace

void runElementStep(platform::db::Connection& project, shell::UserPrompt& prompt, const std::function<std::string()>& step) {
  keepLargeBlocksApart();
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
