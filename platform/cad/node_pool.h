#pragma once
// Room for the nodes of a document's element map and layer lists: blocks of one size carved in
// turn from chunks the pool owns, a freed block kept on a list for the next node. Nodes made
// one after another lie side by side, and taking one out costs no call to the heap; the memory
// goes back when the last container on the pool is gone.
//
// A container's copy gets a pool of its own, so two containers share a pool only when one was
// made from the other's allocator (the element map and its nodes, the lists of one document).
// Like the containers, a pool is not for use from two threads at once.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

// Under the address checker a block on the free list (and room not handed out yet) is marked
// unusable, so a node read after its container let it go is still caught.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define VUDADI_POOL_HIDE(p, n) ASAN_POISON_MEMORY_REGION((p), (n))
#define VUDADI_POOL_SHOW(p, n) ASAN_UNPOISON_MEMORY_REGION((p), (n))
#else
#define VUDADI_POOL_HIDE(p, n) ((void)(p), (void)(n))
#define VUDADI_POOL_SHOW(p, n) ((void)(p), (void)(n))
#endif

namespace platform::cad {

class NodePool {
 public:
  NodePool() = default;
  NodePool(const NodePool&) = delete;
  NodePool& operator=(const NodePool&) = delete;
  ~NodePool() {
    for (const Chunk& c : chunks_) VUDADI_POOL_SHOW(c.bytes.get(), c.size);
  }

  void* take(std::size_t size) {
    size = rounded(size);
    if (block_ == 0) block_ = size;
    if (size != block_) return ::operator new(size);  // not a node of the pool's kind
    if (free_) {
      Free* f = free_;
      VUDADI_POOL_SHOW(f, block_);
      free_ = f->next;
      return f;
    }
    if (at_ == end_) grow();
    void* p = at_;
    at_ += block_;
    VUDADI_POOL_SHOW(p, block_);
    return p;
  }

  // The size of the blocks (0 before the first node): the step from one node to the next one
  // made after it, while nothing freed was given out again.
  std::size_t blockSize() const noexcept { return block_; }

  void give(void* p, std::size_t size) noexcept {
    size = rounded(size);
    if (size != block_) return ::operator delete(p);
    free_ = ::new (p) Free{free_};
    VUDADI_POOL_HIDE(p, block_);
  }

 private:
  struct Free {
    Free* next;
  };
  static constexpr std::size_t kAlign = alignof(std::max_align_t);
  // The largest chunk is large enough that a walk in the order the nodes were made (asking for
  // those a few blocks on) seldom meets a chunk's end: at 64 KB a large drawing's walk and
  // deletions took some 10% longer.
  static constexpr std::size_t kFirstChunk = 32, kLargestChunk = 512 * 1024;  // blocks; bytes
  static std::size_t rounded(std::size_t size) { return (std::max(size, sizeof(Free)) + kAlign - 1) / kAlign * kAlign; }
  // A chunk twice as large as the last, up to a bound, so a small drawing takes little room.
  void grow() {
    const std::size_t bytes = std::max(block_, std::min(kLargestChunk, blocks_ * block_));
    chunks_.push_back({std::unique_ptr<std::byte[]>(new std::byte[bytes]), bytes});  // not zeroed
    at_ = chunks_.back().bytes.get();
    end_ = at_ + bytes / block_ * block_;
    VUDADI_POOL_HIDE(at_, bytes);
    blocks_ = std::max<std::size_t>(2 * blocks_, kFirstChunk);
  }

  std::size_t block_ = 0;
  std::size_t blocks_ = kFirstChunk;  // the next chunk's blocks
  Free* free_ = nullptr;
  std::byte* at_ = nullptr;
  std::byte* end_ = nullptr;
  struct Chunk {
    std::unique_ptr<std::byte[]> bytes;
    std::size_t size;
  };
  std::vector<Chunk> chunks_;
};

// The allocator of the containers on a pool. One made fresh takes a new pool; its copies (and
// those for the containers' own node types) share it.
template <class T>
class PoolAllocator {
 public:
  using value_type = T;
  using propagate_on_container_copy_assignment = std::false_type;
  using propagate_on_container_move_assignment = std::true_type;
  using propagate_on_container_swap = std::true_type;
  using is_always_equal = std::false_type;

  PoolAllocator() : pool_(std::make_shared<NodePool>()) {}
  // Copied, never moved from: a container moved from keeps a pool to take new nodes from.
  PoolAllocator(const PoolAllocator&) noexcept = default;
  PoolAllocator& operator=(const PoolAllocator&) noexcept = default;
  template <class U>
  PoolAllocator(const PoolAllocator<U>& other) noexcept : pool_(other.pool_) {}

  T* allocate(std::size_t n) {
    if (n == 1) return static_cast<T*>(pool_->take(sizeof(T)));
    return static_cast<T*>(::operator new(n * sizeof(T)));
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (n == 1) return pool_->give(p, sizeof(T));
    ::operator delete(p);
  }
  std::size_t blockSize() const noexcept { return pool_->blockSize(); }
  // A container copied takes a pool of its own.
  PoolAllocator select_on_container_copy_construction() const { return PoolAllocator(); }

  template <class U>
  friend bool operator==(const PoolAllocator& a, const PoolAllocator<U>& b) noexcept {
    return a.pool_ == b.pool_;
  }

 private:
  template <class U>
  friend class PoolAllocator;
  std::shared_ptr<NodePool> pool_;
};

#if defined(__GNUC__)
#define VUDADI_POOL_INLINE [[gnu::always_inline]] inline
#else
#define VUDADI_POOL_INLINE inline
#endif

// Asks the cache for the Bytes from p on, a while before they are read (ForWrite: written): for
// a walk over nodes that lie far apart, where each would otherwise be waited for in turn once
// the drawing no longer fits the cache. Only a hint: nothing is read, so a place that holds no
// node (or no memory) does no harm. (The size is fixed: a loop of hints alone to a bound known
// only when it runs may be dropped by the compiler, and so may a call of a function that holds
// nothing but hints: these are always put in place.)
template <std::size_t Bytes, bool ForWrite = false>
VUDADI_POOL_INLINE void prefetchBytes(const void* p) noexcept {
#if defined(__GNUC__)
  constexpr std::size_t kLine = 64;
  const auto from = reinterpret_cast<std::uintptr_t>(p);
  const std::uintptr_t first = from - from % kLine;
  for (std::size_t k = 0; k <= Bytes / kLine; ++k)
    __builtin_prefetch(reinterpret_cast<const void*>(first + k * kLine), ForWrite ? 1 : 0);
#else
  (void)p;
#endif
}

// The same for the node some blocks on from the one value lies in, on a pool of that block
// size: nodes made one after another lie side by side, so a walk in the order they were made
// (the element map by number) meets them there. The node's tree links lie before its value.
template <bool ForWrite = false, class Value>
VUDADI_POOL_INLINE void prefetchNodeAhead(const Value* value, std::size_t blockSize, std::size_t ahead) noexcept {
  if (blockSize == 0) return;
  constexpr std::size_t kLinks = 64;  // a tree node's links and key, at most
  const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(value) + ahead * blockSize;
  if (at < kLinks) return;
  prefetchBytes<sizeof(Value) + kLinks, ForWrite>(reinterpret_cast<const void*>(at - kLinks));
}

}  // namespace platform::cad
