/*
 * Checks how the grid model is stored as bytes in a drawing's document area and read back. A
 * sample model is saved, and its area is then read with various storey keys, cut short, lengthened
 * or given another closing text. Reading tells three results apart: read, empty and invalid. The
 * sample holds entries that are dropped on saving, so a model read back equals what was stored and
 * not everything that was put in.
 */
#include "planeditor/model/grid/grid_model.h"

#include <gtest/gtest.h>

namespace planeditor::model::grid {
namespace {

using platform::cad::ByteArea;
using platform::cad::Document;

GridModel sampleModel() {
  GridModel m;
  m.x = {{0, "X1"}, {6000, "X2"}};
  m.y = {{0, "Y1"}, {5000, "Ｙ２"}};
  m.floors = {{4, {}}, {24, {}}};
  // Id 8 is not flagged and the last entry has id 0, so neither is stored; 7 and 9 remain.
  m.floors[1].lists[1] = {{7, true}, {8, false}, {9, true}, {0, true}};
  m.floors[1].lists[4] = {{3, true}};
  m.kubun = {{1, 0, 100, 200, "A1"}};
  return m;
}

TEST(GridHeader, CategoryTablesTakeTheirStoredWidths) {
  struct Case {
    std::vector<KubunLine> table;
    // The empty table takes 2 bytes for its count. A row with either of these names takes 25 and a
    // row without a name 21, so the last table takes 2 + 25 + 21 = 48.
    int bytes;
  } cases[] = {{{}, 2}, {{{0, 0, 0, 0, "A1"}}, 27}, {{{2, 1, 1.5, -2, "区分"}, {0, 0, 0, 0, ""}}, 2 + 25 + 21}};
  for (const Case& c : cases) {
    ByteArea area;
    int offset = 0;
    ASSERT_TRUE(writeKubunTable(area, offset, c.table));
    EXPECT_EQ(offset, c.bytes);
    std::vector<KubunLine> back;
    int read = 0;
    ASSERT_TRUE(readKubunTable(area, read, back));
    // The reader has to stop exactly where the writer did, or whatever follows the table would be
    // read from the wrong place.
    EXPECT_EQ(read, c.bytes);
    EXPECT_EQ(back, c.table);
  }
}

TEST(GridHeader, OnlyFlaggedEntriesOfAnIdAreStored) {
  const auto bytes = gridHeaderBytes(sampleModel());
  ASSERT_TRUE(bytes);
  // X: 2 + 2 × (8 + 5); Y: 2 + (8 + 5) + (8 + 5); storey 4: 2 + 5 × 2; storey 24: key, count 2
  // with ids 7 and 9, then the names list with id 3.
  int at = 2 + 26 + 2 + 26 + 12;
  // The offset is 68. The key takes 2 bytes, the empty first list 2 for its count, and the second
  // list's count stands at 72. Each entry is a 4-byte id and a 2-byte flag, so id 7 is at 74 and
  // id 9 at 80.
  EXPECT_EQ(bytes->i2(at), 24);
  EXPECT_EQ(bytes->i2(at + 2), 0);
  EXPECT_EQ(bytes->i2(at + 4), 2);
  EXPECT_EQ(bytes->i4(at + 6), 7);
  EXPECT_EQ(bytes->i2(at + 10), 1);
  EXPECT_EQ(bytes->i4(at + 12), 9);
  EXPECT_EQ(bytes->text(static_cast<int>(bytes->size()) - 11), "Ver.8");
}

TEST(GridHeader, SavedAndReadBackGivesTheSameModelAndBytes) {
  Document plan;
  const GridModel m = sampleModel();
  ASSERT_TRUE(saveBlineData(plan, m));
  const ByteArea saved = plan.documentArea();
  GridModel back;
  back.pointCounter = 17;
  ASSERT_EQ(readBlineData(plan, {4, 24}, back), HeaderRead::Read);
  EXPECT_EQ(back.x, m.x);
  EXPECT_EQ(back.y, m.y);
  EXPECT_EQ(back.kubun, m.kubun);
  EXPECT_EQ(back.version, "Ver.8");
  ASSERT_EQ(back.floors.size(), 2u);
  EXPECT_EQ(back.floors[1].lists[1], (std::vector<HlineHideEntry>{{7, true}, {9, true}}));
  EXPECT_EQ(back.floors[1].lists[4], (std::vector<HlineHideEntry>{{3, true}}));
  ASSERT_TRUE(saveBlineData(plan, back));
  // The unstored entries are already gone from the model read back, so saving it again gives the
  // same bytes.
  EXPECT_EQ(plan.documentArea(), saved);
}

TEST(GridHeader, StoreyBlocksAreReadAsWrittenAndKeptByKey) {
  Document plan;
  ASSERT_TRUE(saveBlineData(plan, sampleModel()));
  // The header holds blocks for the storeys keyed 4 and 24, whatever the storeys are now.
  struct Case {
    std::vector<int> keys;
    // A storey's place in the list does not matter, only its key: with {24, 4} the entries land at
    // index 0. Key 26 has no block and gets empty lists.
    int keyWithEntries;  // the storey that gets storey 24's two hidden lines; -1 none
  } cases[] = {{{4}, -1}, {{4, 24, 26}, 1}, {{24, 4}, 0}, {{26}, -1}, {{}, -1}};
  for (const Case& c : cases) {
    GridModel back;
    ASSERT_EQ(readBlineData(plan, c.keys, back), HeaderRead::Read);
    ASSERT_EQ(back.floors.size(), c.keys.size());
    EXPECT_EQ(back.x.size(), 2u);
    for (std::size_t i = 0; i < c.keys.size(); ++i) {
      EXPECT_EQ(back.floors[i].floorKey, c.keys[i]);
      // No index equals -1, so in those cases every storey must come back without entries.
      EXPECT_EQ(back.floors[i].lists[1].size(), static_cast<int>(i) == c.keyWithEntries ? 2u : 0u);
    }
  }
}

TEST(GridHeader, EmptyAndDamagedAreasAreToldApart) {
  Document plan;
  GridModel model = sampleModel();
  EXPECT_EQ(readBlineData(plan, {4, 24}, model), HeaderRead::Empty);
  // An empty area leaves the grid lines in the model but clears the hidden lines of its storeys.
  EXPECT_EQ(model.x.size(), 2u);
  EXPECT_EQ(model.floors[1].lists[1].size(), 0u);
  ASSERT_TRUE(saveBlineData(plan, sampleModel()));
  ByteArea cut = plan.documentArea();
  cut.resize(cut.size() - 3);
  plan.setDocumentArea(cut);
  GridModel untouched = sampleModel();
  EXPECT_EQ(readBlineData(plan, {4, 24}, untouched), HeaderRead::Invalid);
  // A failed read must leave the caller's model unchanged, so nothing may be handed over before
  // the whole area has proved valid.
  EXPECT_EQ(untouched, sampleModel());
  // Saves a whole area again, so that the 3 extra bytes below are its one defect.
  ASSERT_TRUE(saveBlineData(plan, sampleModel()));
  ByteArea over = plan.documentArea();
  over.resize(over.size() + 3);
  plan.setDocumentArea(over);
  EXPECT_EQ(readBlineData(plan, {4, 24}, untouched), HeaderRead::Invalid);
  EXPECT_EQ(untouched, sampleModel());
}

TEST(GridHeader, TheClosingTextIsKeptNotJudged) {
  // A whole header with a block per storey of today is read whatever version text closes it.
  for (const char* version : {"Ver.8", "Ver.7", "Ver.9", "abcde"}) {
    Document plan;
    ASSERT_TRUE(saveBlineData(plan, sampleModel()));
    ByteArea area = plan.documentArea();
    area.setText(static_cast<int>(area.size()) - 11, version);
    plan.setDocumentArea(area);
    GridModel back;
    ASSERT_EQ(readBlineData(plan, {4, 24}, back), HeaderRead::Read) << version;
    EXPECT_EQ(back.version, version);
    EXPECT_EQ(back.x, sampleModel().x);
    EXPECT_EQ(back.floors[1].lists[1].size(), 2u);
  }
}

TEST(GridHeader, SpanNeedsALineEachWay) {
  GridModel m;
  EXPECT_FALSE(blineSpan(m));
  m.x = {{100, ""}};
  m.y = {{0, ""}, {5000, ""}};
  // The span is last minus first position: a single line at 100 gives 0, and lines at 0 and 5000
  // give 5000.
  EXPECT_EQ(*blineSpan(m), std::make_pair(0.0, 5000.0));
}

}  // namespace
}  // namespace planeditor::model::grid
