// Depth colours, target-kind tables and the member display switches.
#include "planeditor/model/member/exchange.h"

#include <gtest/gtest.h>

namespace {

using namespace planeditor::model::member;

// Colours are packed as low byte + middle byte * 256 + high byte * 65536, so entry 0 has 128 in
// its high byte alone. The table has 17 entries, 0 to 16.
TEST(MemberExchange, DepthColours) {
  DepthColors t;
  t.InitDepthColor();
  EXPECT_EQ(t.table()[0].Color, 128 * 65536);
  EXPECT_EQ(t.table()[9].Color, 255 + 128 * 256 + 64 * 65536);
  EXPECT_EQ(t.table()[16].Color, 0xFFFFFF);

  // Five entries in use; the other twelve are marked not in use and keep their colours.
  std::vector<DepthColInf> five(5, DepthColInf{1, 500, "0.500 m ： ", 42});
  ASSERT_TRUE(t.SetDepthColor(five));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(t.table()[i], five[0]);
  for (int i = 5; i < 17; ++i) EXPECT_EQ(t.table()[i].State, 2);
  EXPECT_EQ(t.table()[16].Color, 0xFFFFFF);

  // Twenty entries are more than the table's 17. Both calls refuse such a list as a whole: the
  // caller's list and the table stay untouched, with no partial copy.
  std::vector<DepthColInf> twenty(20, DepthColInf{7, 1, "x", 1});
  const auto before = twenty;
  EXPECT_FALSE(t.GetDepthColor(twenty));
  EXPECT_EQ(twenty, before);
  EXPECT_FALSE(t.SetDepthColor(twenty));
  EXPECT_EQ(t.table()[0], five[0]);

  std::vector<DepthColInf> two(2);
  ASSERT_TRUE(t.GetDepthColor(two));
  EXPECT_EQ(two[1], five[0]);
}

// Each row gives a list index with its member kind and its earthwork kind; -1 marks an index
// without an earthwork kind, for which the lookup fails.
TEST(MemberExchange, TargetKinds) {
  struct Case {
    int index;
    bool ok;
    I2 member, soil;
  };
  const Case cases[] = {{0, true, 0, 0},    {1, true, 1, 30},   {2, true, 3, 31},  {3, true, 5, 32},
                        {4, true, 7, 33},   {5, true, 4, 34},   {6, true, 8, 4},   {7, true, 12, 3},
                        {8, true, 13, 37},  {9, true, 14, 36},  {10, true, 2, 38}, {11, true, 9, -1},
                        {12, true, 10, -1}, {13, true, 15, -1}, {14, false, 0, -1}, {-1, false, 0, -1}};
  for (const auto& c : cases) {
    // Set to 99 so that the 0 on failure is seen to be written. Index 0 succeeds with kind 0 as
    // well, so only the return value tells the two apart.
    I2 kind = 99;
    EXPECT_EQ(GetSpPropKind(c.index, kind), c.ok) << c.index;
    EXPECT_EQ(kind, c.member) << c.index;
    kind = 99;
    EXPECT_EQ(GetSpDelKind(c.index, kind), c.ok) << c.index;
    EXPECT_EQ(kind, c.member);
    if (c.soil >= 0) {
      EXPECT_TRUE(GetSoilPropKind(c.index, kind));
      EXPECT_EQ(kind, c.soil) << c.index;
      EXPECT_TRUE(GetSoilDelKind(c.index, kind));
    } else {
      EXPECT_FALSE(GetSoilPropKind(c.index, kind)) << c.index;
      EXPECT_EQ(kind, 0);
    }
  }
  // A refused index sets the kind to 0 but leaves the direction alone, unlike a success, which
  // writes both.
  I2 kind = 9, dir = 7;
  EXPECT_FALSE(GetAdjustSpKind(5, 1, kind, dir));
  EXPECT_EQ(kind, 0);
  EXPECT_EQ(dir, 7);
  for (auto [index, expected] : {std::pair{4, 7}, {6, 8}, {10, 2}, {11, 9}}) {
    EXPECT_TRUE(GetAdjustSpKind(index, 1, kind, dir));
    EXPECT_EQ(kind, expected);
    EXPECT_EQ(dir, 1);
  }
}

// The three lists follow the dialog, whose order differs from the stored one: dialog entry 1 is
// stored entry 6. Code that indexes the stored entries by dialog position would switch the wrong
// member.
TEST(MemberExchange, DisplaySwitchesInDialogOrder) {
  DispSpartInf sw;
  std::vector<I2> fig(9, 0), sym(9, 0), id(9, 0);
  fig[1] = -1;  // 連続基礎
  sym[4] = -1;  // 柱
  id[8] = -1;   // 階段
  PutDispSpartInf(sw, fig, sym, id);
  EXPECT_EQ(sw.entries[DispSpartInf::kContinuousFootings].Figure, -1);
  EXPECT_EQ(DispSpartInf::kContinuousFootings, 6) << "the seventh stored entry";
  EXPECT_EQ(sw.entries[DispSpartInf::kColumns].Symbol, -1);
  EXPECT_EQ(sw.entries[DispSpartInf::kStairs].Id, -1);
  EXPECT_EQ(sw.entries[DispSpartInf::kFootings], DispSpartInf::Flags{});

  // Short lists exchange what they hold.
  std::vector<I2> f2(2, 5), s0, i0;
  GetDispSpartInf(sw, f2, s0, i0);
  EXPECT_EQ(f2, (std::vector<I2>{0, -1}));
  // Only dialog entry 0 is given, so the continuous footings keep the -1 from the first put.
  PutDispSpartInf(sw, std::vector<I2>{-1}, {}, {});
  EXPECT_EQ(sw.entries[DispSpartInf::kFootings].Figure, -1);
  EXPECT_EQ(sw.entries[DispSpartInf::kContinuousFootings].Figure, -1);
  EXPECT_EQ(storedDispEntry(2), DispSpartInf::kFootingSlabs);
  EXPECT_EQ(storedDispEntry(9), -1);
}

}  // namespace
