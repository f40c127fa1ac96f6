/*
 * Checks how stored section entries become display texts and how those texts lead back to a list
 * index. The fixture's column and sleeve entries serve the combo, search and tree tests alike, so
 * expected indexes are positions in those lists. The plain numbers passed to the lookups are
 * member kinds: 5 reads the column list and 15 the sleeve list.
 */
#include "planeditor/model/sections.h"

#include <gtest/gtest.h>

#include <set>

namespace planeditor::model {
namespace {

start::SectionEntry entry(std::string code, std::string mark, int floor, std::vector<double> sizes, int type = 0) {
  start::SectionEntry e;
  e.kindCode = std::move(code);
  e.mark = std::move(mark);
  e.floorIdx = floor;
  e.sizes = std::move(sizes);
  e.type = type;
  return e;
}

struct TextCase {
  int list;
  start::SectionEntry entry;
  const char* text;
};

class EntryTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(EntryTextTest, FollowsItsListsRule) {
  EXPECT_EQ(entryText(GetParam().list, GetParam().entry), GetParam().text);
}

// Sizes are picked by position, and the type can change the pick: a column {600, 0, 700, 0} shows
// places 0 and 2 as 600×700, but φ600 alone when its type is 2. The kParaList row picks places 0
// and 3. Without sizes the text keeps its trailing space, as in "K1 ".
INSTANTIATE_TEST_SUITE_P(
    Table, EntryTextTest,
    ::testing::Values(TextCase{start::kPlrList, entry("C", "1", 0, {600, 0, 700, 0}, 2), "C1 φ600"},
                      TextCase{start::kPlrList, entry("C", "1", 0, {600, 0, 700, 0}, 1), "C1 600×700"},
                      TextCase{start::kFootingList, entry("F", "1", 0, {2000, 0, 2500, 0, 800, 0}), "F1 2000×2500×800"},
                      TextCase{start::kContFootingList, entry("N", "1", 0, {600, 0, 300, 0, 0, 300}), "N1 600×300"},
                      TextCase{start::kBmList, entry("G", "1", 0, {400, 700, 0, 0, 0}), "G1 400×700"},
                      TextCase{start::kWalList, entry("W", "15", 0, {150}), "W15 150"},
                      TextCase{start::kFlrList, entry("S", "1", 0, {12.5, 0}), "S1 12.5"},
                      TextCase{start::kParaList, entry("Z", "1", 0, {150, 1, 3, 600, 2, 4}), "Z1 150×600"},
                      TextCase{start::kStepList, entry("K", "1", 0, {}), "K1 "},
                      TextCase{start::kFitList, entry("X", "AW1", -1, {600, 0, 0, 0}, 13), "AW1 φ600"},
                      TextCase{start::kFitList, entry("X", "AW1", -1, {900, 2100, 0, 0}, 0), "AW1 900×2100"},
                      TextCase{start::kFitList, entry("X", "AW1", -1, {1, 2, 3, 4}, 1), "AW1 1×2×3×4"},
                      TextCase{start::kSleeveList, entry("Y", "SL1", -1, {100}), "SL1 100"}));

class SectionsTest : public ::testing::Test {
 protected:
  SectionsTest() {
    auto& c = data_.sections[start::kPlrList];
    // Storey 0 holds indexes 0 and 1, storey 1 holds 2 to 4. The mark 無 makes index 1 the default
    // of storey 0; storey 1 has none.
    c = {entry("C", "1", 0, {600, 0, 600, 0}), entry("C", "無", 0, {}), entry("C", "2", 1, {500, 0, 500, 0}),
         entry("C", "1", 1, {600, 0, 600, 0}), entry("C", "1", 1, {700, 0, 700, 0})};
    data_.sections[start::kSleeveList] = {entry("Y", "SL1", -1, {100}), entry("Y", "SL1", -1, {150})};
  }
  start::StartData data_;
};

TEST_F(SectionsTest, TheComboShowsTheStoreysEntriesWithoutTheDefault) {
  const auto shown = shownEntries(data_, 5, 1);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].listIndex, 2);
  EXPECT_EQ(shown[0].text, "C2 500×500");
  EXPECT_EQ(shown[0].kindCode, "C");
  EXPECT_EQ(shownEntries(data_, 5, 0).size(), 1u);
  EXPECT_TRUE(shownEntries(data_, 5, 7).empty());
  EXPECT_TRUE(shownEntries(data_, 11, 0).empty());
  EXPECT_EQ(shownEntries(data_, 15, 5).size(), 2u);  // sleeves are not per storey
}

TEST_F(SectionsTest, TheComboTextLeadsBackToTheFirstEntryOfItsCodeAndSymbol) {
  // The size is not compared here: 700×700 belongs to index 4, yet 3 comes back.
  EXPECT_EQ(spListIdx(data_, 5, 1, "C1 700×700"), 3);  // two entries C1: the first wins
  EXPECT_EQ(spListIdx(data_, 5, 1, "c2 500×500"), 2);
  EXPECT_EQ(spListIdx(data_, 5, 1, "C9 1"), std::nullopt);
  EXPECT_EQ(spListIdx(data_, 15, 0, "SL1 150"), 1);  // sleeves by their size as well
  EXPECT_EQ(spListIdx(data_, 13, 0, "x"), std::nullopt);
}

TEST_F(SectionsTest, AMembersSectionFallsBackToTheStoreysDefault) {
  // Index 0 is also C1 but lies on storey 0, so the storey takes part in the match.
  EXPECT_EQ(spListSearch(data_, 5, 1, "C", "1"), 3);
  // There is no C7: storey 0 falls back to its 無 entry at index 1, while storey 1 has no default
  // and gives nullopt. The mark 未 gives -999, which a caller must tell from an index.
  EXPECT_EQ(spListSearch(data_, 5, 0, "C", "7"), 1);
  EXPECT_EQ(spListSearch(data_, 5, 1, "C", "7"), std::nullopt);
  EXPECT_EQ(spListSearch(data_, 5, 1, "C", "未"), -999);
}

TEST(ChoiceInRange, AChoiceBeyondTheEntriesBecomesTheFirst) {
  // A count of 3 allows 0 to 2. With no entries the answer is still 0, so the result does not
  // prove that an entry exists.
  EXPECT_EQ(choiceInRange(2, 3), 2);
  EXPECT_EQ(choiceInRange(3, 3), 0);
  EXPECT_EQ(choiceInRange(-1, 3), 0);
  EXPECT_EQ(choiceInRange(0, 0), 0);
}

TEST_F(SectionsTest, TheTreeHasEveryFamilyAndUniqueKeys) {
  data_.sections[start::kPlrList].push_back(entry("C", "2", 1, {500, 0, 500, 0}));  // the same text twice
  const auto tree = spartTree(data_, 1);
  ASSERT_EQ(tree.size(), 14u);
  EXPECT_EQ(tree[4].text, "柱");
  ASSERT_EQ(tree[4].children.size(), 4u);
  EXPECT_EQ(tree[4].children[0].key, "plrC2 500×500");
  EXPECT_EQ(tree[5].children[0].key, "sbplrC2 500×500");
  // One set covers both levels, so a child key may not repeat a top key or a key of another
  // family. Both column families list the same entries; their prefixes keep the keys apart.
  std::set<std::string> keys;
  for (const auto& top : tree) {
    EXPECT_TRUE(keys.insert(top.key).second) << top.key;
    for (const auto& child : top.children) EXPECT_TRUE(keys.insert(child.key).second) << child.key;
  }
  // The suffix goes on the key alone; the visible text stays equal to the first one's.
  EXPECT_EQ(tree[4].children[3].key, "plrC2 500×500#2");
  EXPECT_EQ(tree[4].children[3].text, "C2 500×500");
  EXPECT_EQ(memberKindOfTreeText("SB柱"), 6);
  EXPECT_EQ(memberKindOfTreeText("x"), 0);
}

}  // namespace
}  // namespace planeditor::model
