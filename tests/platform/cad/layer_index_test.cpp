// The per-layer lists and the heads by name prefix kept inside the document must equal a walk of
// the element map after every kind of change: adds, removals, layer moves, edits, undo,
// rolled-back batches and marks, and a reload from a file.
#include <unistd.h>

#include <filesystem>
#include <algorithm>
#include <functional>
#include <map>
#include <ostream>
#include <stdexcept>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cad/container.h"
#include "platform/cad/document.h"

namespace platform::cad {
namespace {

namespace fs = std::filesystem;

std::vector<ElementNo> scanned(const Document& d, int layer) {
  std::vector<ElementNo> out;
  for (const auto& [no, e] : d.elementMap())
    if (e.layer == layer) out.push_back(no);
  return out;
}

// A line on each of layers 1, 2 and 3 and a text on layer 1, in that order.
Document sample() {
  Document d;
  for (int layer : {1, 2, 3}) {
    d.setLayerInfo(layer, "L" + std::to_string(layer), true, true, true);
    d.addLine({0, 0}, {100.0 * layer, 0});
  }
  d.setLayerInfo(1, "L1", true, true, true);
  d.addText({5, 5}, "C1");
  d.setLayerInfo(0, "", true, true, true);
  for (const char* head : {"5#12#C#C1", "5#1#C#C1", "7#1#G#G1"}) d.addGroupHead(head);  // 5, 6, 7
  d.setLayerInfo(1, "L1", true, true, true);
  return d;
}

// The heads whose names begin with the prefix, by a walk of the map.
std::vector<ElementNo> scannedHeads(const Document& d, std::string_view prefix) {
  std::vector<ElementNo> out;
  for (const auto& [no, e] : d.elementMap())
    if (e.type == ElementType::Group && !e.heads.empty() && e.heads.starts_with(prefix)) out.push_back(no);
  return out;
}

// The filing of a map as a walk of it finds it.
Document::Filing filingOf(const ElementMap& elements) {
  Document::Filing f;
  for (const auto& [no, e] : elements) {
    f.layers.emplace_back(no, e.layer);
    f.frontZ = std::max(f.frontZ, e.z), f.backZ = std::min(f.backZ, e.z);
  }
  return f;
}

using Step = std::function<void(Document&)>;

struct Case {
  const char* name;
  std::vector<Step> steps;
  std::vector<ElementNo> layer1;  // what layer 1 lists at the end
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

void reload(Document& d) {
  const fs::path file = fs::temp_directory_path() / ("vudadi_layer_index_" + std::to_string(::getpid()) + ".dav");
  saveDrawing(d, file);
  Document back;
  back.setLayerInfo(1, "L1", true, true, true);
  back.addPoint({0, 0});  // replaced by the open
  openDrawing(back, file);
  d = std::move(back);
  fs::remove(file);
  fs::remove(backupPathOf(file));
}

const Step undoPoint = [](Document& d) { d.setUndoPoint(); };
const Step undo = [](Document& d) { ASSERT_TRUE(d.undo()); };

const Case kCases[] = {
    {"Add", {[](Document& d) { d.addPoint({1, 1}); }}, {1, 4, 8}},
    {"Remove", {[](Document& d) { d.remove({1, 3, 99}); }}, {4}},
    // Numbers in a run, with gaps, out of order and twice: each found whether near the last or not.
    {"RemoveRun", {[](Document& d) { d.remove({1, 2, 3}); }}, {4}},
    {"RemoveGaps", {[](Document& d) { d.remove({2, 4, 7}); }}, {1}},
    {"RemoveUnsorted", {[](Document& d) { d.remove({4, 1, 99, 1, 3, 0, 5}); }}, {}},
    {"MoveLayer", {[](Document& d) { d.setLayer(2, 1), d.setLayer(4, 3); }}, {1, 2}},
    {"SameLayer", {[](Document& d) { d.setLayer(1, 1), d.setTag(1, 7); }}, {1, 4}},
    {"BadLayer", {[](Document& d) { d.setLayer(1, kLayerCount), d.setLayer(1, -1); }}, {1, 4}},
    {"Element", {[](Document& d) {
                   Element e = *d.element(3);
                   e.layer = 1;
                   d.addElement(e);
                 }},
     {1, 4, 8}},
    {"MoveCopy", {[](Document& d) { d.editMove({1, 2}, {0, 0}, 0, 1, false, true, {10, 10}); }}, {1, 4, 8}},
    {"Offset", {[](Document& d) { d.editOffset({1, 3}, 50); }}, {1, 4, 8}},
    {"UndoAdd", {undoPoint, [](Document& d) { d.addPoint({1, 1}); }, undo}, {1, 4}},
    {"UndoRemove", {undoPoint, [](Document& d) { d.remove({1, 2}); }, undo}, {1, 4}},
    {"UndoMove", {undoPoint, [](Document& d) { d.setLayer(1, 2), d.setLayer(1, 3); }, undo}, {1, 4}},
    {"UndoMixed",
     {undoPoint, [](Document& d) { d.setLayer(2, 1), d.remove({1}), d.addPoint({1, 1}); }, undoPoint,
      [](Document& d) { d.remove({2}), d.setLayer(4, 2); }, undo},
     {2, 4, 8}},
    {"UndoTwice", {undoPoint, [](Document& d) { d.setLayer(2, 1); }, undoPoint, [](Document& d) { d.remove({2}); },
                   undo, undo},
     {1, 4}},
    {"ToMark", {undoPoint, [](Document& d) { d.setLayer(2, 1); }, [](Document& d) { d.beginCmd(); },
                [](Document& d) { d.remove({1}), d.setLayer(3, 1); },
                [](Document& d) { ASSERT_TRUE(d.undoToMark()); }},
     {1, 2, 4}},
    {"Batch", {[](Document& d) { d.beginBatch(); }, [](Document& d) { d.setLayer(2, 1), d.remove({4}); },
               [](Document& d) { d.endBatch(false); }},
     {1, 4}},
    {"Heads", {undoPoint, [](Document& d) { d.remove({6}), d.addGroupHead("5#1#C#C2"), d.addGroupHead("5#10#"); },
               undoPoint, [](Document& d) { d.remove({5}); }, undo},
     {1, 4, 8, 9}},
    {"Reload", {[](Document& d) { d.setLayer(3, 1), d.remove({2}); }, reload, [](Document& d) { d.addPoint({1, 1}); }},
     {1, 3, 4, 8}},
    {"Replace", {[](Document& d) {
                   auto elements = d.elementMap();
                   elements.erase(1);
                   elements[4].layer = 2;
                   d.replace(d.header(), elements, d.nextNumber());
                 }},
     {}},
    {"ReplaceFiled", {[](Document& d) {
                        auto elements = d.elementMap();
                        elements.erase(1);
                        elements[4].layer = 2;
                        d.replace(d.header(), elements, d.nextNumber(), 0, filingOf(elements));
                      },
                      [](Document& d) { d.addPoint({1, 1}); }},
     {8}},
};

class LayerIndex : public testing::TestWithParam<Case> {};

TEST_P(LayerIndex, ListsWhatAWalkFindsAfterEveryStep) {
  Document d = sample();
  int step = 0;
  for (const Step& s : GetParam().steps) {
    s(d);
    ++step;
    for (int layer = 0; layer < kLayerCount; ++layer)
      ASSERT_EQ(d.layerElements(layer), scanned(d, layer)) << "layer " << layer << " after step " << step;
    for (const char* prefix : {"", "5#", "5#1#", "5#12#", "7#1#G#G1", "8#"})
      ASSERT_EQ(d.groupHeads(prefix), scannedHeads(d, prefix)) << "heads " << prefix << " after step " << step;
  }
  EXPECT_EQ(d.layerElements(1), GetParam().layer1);
  // A copy keeps its own lists.
  Document copy = d;
  copy.remove(copy.layerElements(1));
  EXPECT_EQ(d.layerElements(1), GetParam().layer1);
  EXPECT_TRUE(copy.layerElements(1).empty());
}

INSTANTIATE_TEST_SUITE_P(Document, LayerIndex, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(LayerIndex, LayerOutOfRangeListsWhatTheMapHolds) {
  Document d = sample();
  auto elements = d.elementMap();
  elements[2].layer = kLayerCount + 4;
  d.replace(d.header(), elements, d.nextNumber());
  EXPECT_EQ(d.layerElements(kLayerCount + 4), std::vector<ElementNo>{2});
  EXPECT_TRUE(d.layerElements(-1).empty());
  ASSERT_TRUE(d.setLayer(2, 5));
  EXPECT_EQ(d.layerElements(5), std::vector<ElementNo>{2});
  EXPECT_TRUE(d.layerElements(kLayerCount + 4).empty());
}

// A replace given the filing leaves the drawing as the one that walks the map: lists, drawing
// order, and the numbers and order of what is added next. A filing that does not fit the map is
// refused and changes nothing.
TEST(LayerIndex, AFiledReplaceIsTheWalkedOne) {
  Document source = sample();
  auto elements = source.elementMap();
  elements.erase(3);
  elements[2].z = -40;
  elements[6].z = 900;
  elements[7].layer = 1;
  Document walked = sample(), filed = sample();
  walked.replace(walked.header(), elements, 20, 5);
  filed.replace(filed.header(), elements, 20, 5, filingOf(elements));
  for (Document* d : {&walked, &filed}) {
    d->addLine({0, 0}, {1, 1});
    d->setLayerInfo(2, "L2", true, true, true);
    d->addPoint({2, 2});
  }
  EXPECT_EQ(filed.elementMap(), walked.elementMap());
  EXPECT_EQ(filed.drawOrder(), walked.drawOrder());
  EXPECT_EQ(filed.nextNumber(), walked.nextNumber());
  for (int layer = 0; layer < kLayerCount; ++layer) ASSERT_EQ(filed.layerElements(layer), walked.layerElements(layer));
  EXPECT_EQ(filed.groupHeads(""), walked.groupHeads(""));

  Document refused = sample();
  const auto before = refused.elementMap();
  Document::Filing shortOne = filingOf(elements), otherEnd = filingOf(elements);
  shortOne.layers.pop_back();
  otherEnd.layers.back().first = 99;
  for (const Document::Filing& bad : {shortOne, otherEnd, Document::Filing{}}) {
    EXPECT_THROW(refused.replace(refused.header(), elements, 20, 0, bad), std::invalid_argument);
    EXPECT_EQ(refused.elementMap(), before);
    EXPECT_EQ(refused.layerElements(1), scanned(refused, 1));
  }
}

}  // namespace
}  // namespace platform::cad
