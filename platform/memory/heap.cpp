#include "platform/memory/heap.h"

#include <cstdlib>  // names the C library (__GLIBC__) before it is asked

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform::memory {

void keepLargeBlocksApart() {
#if defined(__GLIBC__)
  // Both set: a threshold glibc raised before this call has raised the room a heap keeps with
  // it, which setting the threshold alone leaves as it is. That room is twice the threshold, as
  // glibc pairs them.
  constexpr int kLargeBlock = 256 * 1024;
  static const bool set = mallopt(M_MMAP_THRESHOLD, kLargeBlock) == 1 && mallopt(M_TRIM_THRESHOLD, 2 * kLargeBlock) == 1;
  (void)set;
#endif
}

void giveBackFreedHeap() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

}  // namespace platform::memory
