// Containers on a node pool must hold what the same containers on the heap hold after every
// kind of change: inserts, erases and re-inserts (blocks handed out again), copies (a pool of
// their own), moves and swaps (the pool goes along, the one moved from still takes nodes), and
// a copy that outlives its original.
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <list>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/cad/document.h"
#include "platform/cad/node_pool.h"

namespace platform::cad::pooled {
namespace {

using PooledMap = std::map<int, std::string, std::less<int>, PoolAllocator<std::pair<const int, std::string>>>;
using HeapMap = std::map<int, std::string>;

// The same steps on a pooled map and on a heap one.
using Step = std::function<void(PooledMap&, HeapMap&)>;

void fill(PooledMap& p, HeapMap& h, int from, int to) {
  for (int i = from; i < to; ++i) p.emplace(i, "v" + std::to_string(i)), h.emplace(i, "v" + std::to_string(i));
}

// Another pair of maps, filled alike.
struct Other {
  PooledMap pooled;
  HeapMap heap;
  Other(int from, int to) { fill(pooled, heap, from, to); }
};

struct Case {
  const char* name;
  std::vector<Step> steps;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case kCases[] = {
    {"Inserts", {[](PooledMap& p, HeapMap& h) { fill(p, h, 0, 5000); }}},
    {"EraseAndInsertAgain",
     {[](PooledMap& p, HeapMap& h) { fill(p, h, 0, 3000); },
      [](PooledMap& p, HeapMap& h) {
        for (int i = 0; i < 3000; i += 3) p.erase(i), h.erase(i);
      },
      [](PooledMap& p, HeapMap& h) { fill(p, h, 2000, 6000); }}},
    {"Clear", {[](PooledMap& p, HeapMap& h) { fill(p, h, 0, 700); }, [](PooledMap& p, HeapMap& h) { p.clear(), h.clear(); },
               [](PooledMap& p, HeapMap& h) { fill(p, h, 5, 90); }}},
    // Moved from, the map is empty and still takes nodes.
    {"MovedFrom",
     {[](PooledMap& p, HeapMap& h) { fill(p, h, 0, 500); },
      [](PooledMap& p, HeapMap& h) {
        PooledMap taken = std::move(p);
        HeapMap heapTaken = std::move(h);
        EXPECT_EQ(taken.size(), 500u);
        p.clear(), h.clear();
      },
      [](PooledMap& p, HeapMap& h) { fill(p, h, 10, 40); }}},
    {"MoveAssigned",
     {[](PooledMap& p, HeapMap& h) { fill(p, h, 0, 300); },
      [](PooledMap& p, HeapMap& h) {
        Other other(1000, 1400);
        p = std::move(other.pooled), h = std::move(other.heap);
        other.pooled.emplace(1, "x");  // the one moved from goes on taking nodes
        EXPECT_EQ(other.pooled.size(), 1u);
      },
      [](PooledMap& p, HeapMap& h) { fill(p, h, 0, 50); }}},
    // A copy has a pool of its own: it outlives the original, and edits of either leave the other.
    {"CopyOutlivesOriginal",
     {[](PooledMap& p, HeapMap& h) { fill(p, h, 0, 400); },
      [](PooledMap& p, HeapMap& h) {
        auto original = std::make_unique<PooledMap>(p);
        PooledMap copy(*original);
        original.reset();
        copy.erase(copy.begin());
        copy.emplace(10000, "late");
        EXPECT_EQ(p.size(), 400u);
        p = copy;
        h.erase(h.begin()), h.emplace(10000, "late");
      }}},
    {"CopyAssigned",
     {[](PooledMap& p, HeapMap& h) { fill(p, h, 0, 200); },
      [](PooledMap& p, HeapMap& h) {
        PooledMap other;
        other.emplace(-1, "a");
        other = p;  // keeps its own pool
        p.clear(), h.clear();
        p = other, h = HeapMap(other.begin(), other.end());
        other.clear();
      },
      [](PooledMap& p, HeapMap& h) { fill(p, h, 300, 350); }}},
    {"Swapped",
     {[](PooledMap& p, HeapMap& h) { fill(p, h, 0, 100); },
      [](PooledMap& p, HeapMap& h) {
        Other other(500, 520);
        p.swap(other.pooled), h.swap(other.heap);
        other.pooled.clear();
      },
      [](PooledMap& p, HeapMap& h) { fill(p, h, 0, 10); }}},
};

class NodePoolContainers : public testing::TestWithParam<Case> {};

TEST_P(NodePoolContainers, HoldWhatHeapContainersHold) {
  PooledMap pooled;
  HeapMap heap;
  int step = 0;
  for (const Step& s : GetParam().steps) {
    s(pooled, heap);
    ++step;
    ASSERT_EQ(HeapMap(pooled.begin(), pooled.end()), heap) << "after step " << step;
  }
}

INSTANTIATE_TEST_SUITE_P(Pool, NodePoolContainers, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// Blocks of another size than the pool's first (a second container kind on the same pool, a
// vector's runs) come from the heap and go back to it.
TEST(NodePool, OtherSizesAndRunsPassToTheHeap) {
  PoolAllocator<int> shared;
  std::set<int, std::less<int>, PoolAllocator<int>> set(shared);
  std::list<std::string, PoolAllocator<std::string>> list(shared);
  std::vector<double, PoolAllocator<double>> runs(shared);
  for (int i = 0; i < 2000; ++i) {
    set.insert(i * 7 % 2000);
    list.push_back(std::to_string(i));
    runs.push_back(i);
    if (i % 5 == 0) set.erase(i / 2), list.pop_front();
  }
  std::set<int> heapSet;
  for (int i = 0; i < 2000; ++i) {
    heapSet.insert(i * 7 % 2000);
    if (i % 5 == 0) heapSet.erase(i / 2);
  }
  EXPECT_EQ(std::set<int>(set.begin(), set.end()), heapSet);
  EXPECT_EQ(list.size(), 1600u);
  EXPECT_EQ(list.front(), "400");
  ASSERT_EQ(runs.size(), 2000u);
  EXPECT_EQ(runs[1999], 1999.0);
}

// The block size is the step from a node to the next one made (what a walk asks the cache for
// ahead of it), and a hint for any place, a node or not, changes nothing.
TEST(NodePool, NodesMadeInTurnLieABlockApart) {
  PooledMap map;
  EXPECT_EQ(map.get_allocator().blockSize(), 0u);
  for (int i = 0; i < 20; ++i) map.emplace(i, "v");
  const std::size_t block = map.get_allocator().blockSize();
  ASSERT_GE(block, sizeof(PooledMap::value_type));
  const auto at = [&](int key) { return reinterpret_cast<std::uintptr_t>(&*map.find(key)); };
  for (int i = 1; i < 20; ++i) EXPECT_EQ(at(i) - at(i - 1), block) << i;
  for (int i = 0; i < 20; ++i) prefetchNodeAhead(&*map.find(i), block, 16), prefetchNodeAhead<true>(&*map.find(i), block, 1000);
  prefetchBytes<256>(nullptr);
  EXPECT_EQ(map.size(), 20u);
  EXPECT_EQ(map.rbegin()->first, 19);
}

// A document moved from, and one whose copy outlived it: both still add, list and remove.
TEST(NodePool, DocumentsMovedFromAndCopiedStayWhole) {
  auto original = std::make_unique<Document>();
  for (int i = 0; i < 300; ++i) original->addLine({0, 0}, {i + 1.0, 0});
  Document copy = *original;
  Document moved = std::move(*original);
  original->addPoint({1, 1});
  EXPECT_EQ(original->elementCount(), 1u);
  EXPECT_EQ(original->layerElements(0).size(), 1u);
  original.reset();
  for (Document* d : {&copy, &moved}) {
    EXPECT_EQ(d->remove({1, 2, 3}), 3);
    const ElementNo made = d->addLine({5, 5}, {6, 6});
    EXPECT_EQ(made, 301);
    EXPECT_EQ(d->layerElements(0).size(), 298u);
    EXPECT_EQ(d->element(made)->points[1].x, 6);
  }
}

}  // namespace
}  // namespace platform::cad::pooled
