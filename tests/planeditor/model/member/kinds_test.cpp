// The member kinds and the grid kinds by name: the stored numbers each name stands for, and the
// families the placing, the take-off and the checks tell apart (point members, line members,
// slabs, openings; the lines of constant x and of constant y). The numbers are written out here
// because they are the stored ones: a renumbered name would change every plan file read.
#include <gtest/gtest.h>

#include "planeditor/model/member/grid_kinds.h"
#include "planeditor/model/member/records.h"

namespace {

using namespace planeditor::model::member;

TEST(MemberKinds, NamesStandForTheStoredNumbers) {
  const std::pair<int, int> members[] = {
      {kFoundation, 1}, {kAreaFoundation, 2}, {kBaseFloor, 3},     {kFloor, 4},     {kPillar, 5},
      {kSBPillar, 6},   {kBeam, 7},           {kWall, 8},          {kParapet, 9},   {kStairs, 10},
      {kOpenWallSize, 11}, {kOpenWallFits, 12}, {kOpenBaseFloor, 13}, {kOpenFloor, 14}, {kSleeve, 15},
  };
  for (const auto& [name, stored] : members) EXPECT_EQ(name, stored);
  EXPECT_EQ(kSpKindCount, 15);
  const std::pair<int, int> grid[] = {
      {kXLine, -1},      {kYLine, -2},  {kPoint, 1},   {kAuxAlongY, 2}, {kAuxAlongX, 3},
      {kAuxTwoPoint, 4}, {kAuxArc, 5},  {kAuxName, 6}, {kGridName, 7},
  };
  for (const auto& [name, stored] : grid) EXPECT_EQ(name, stored);
}

TEST(MemberKinds, EveryKindFallsInItsOneFamily) {
  struct Row {
    int kind;
    bool member, point, line, slab, opening;
  };
  const Row rows[] = {
      {0, false, false, false, false, false},   // no member
      {1, true, true, false, false, false},     // 独立基礎
      {2, true, false, true, false, false},     // 連続基礎
      {3, true, false, false, true, false},     // 礎版
      {4, true, false, false, true, false},     // 床
      {5, true, true, false, false, false},     // 柱
      {6, true, true, false, false, false},     // SB柱
      {7, true, false, true, false, false},     // 梁
      {8, true, false, true, false, false},     // 壁
      {9, true, false, true, false, false},     // パラペット
      {10, true, false, false, false, false},   // 階段
      {11, true, false, false, false, true},    // wall opening by size
      {12, true, false, false, false, true},    // wall opening by a fitting
      {13, true, false, false, false, true},    // 礎版開口
      {14, true, false, false, false, true},    // 床開口
      {15, true, false, false, false, false},   // スリーブ
      {16, false, false, false, false, false},  // past the last kind
      {-1, false, false, false, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.kind);
    EXPECT_EQ(isSpKind(r.kind), r.member);
    EXPECT_EQ(isPointMember(r.kind), r.point);
    EXPECT_EQ(isLineMember(r.kind), r.line);
    EXPECT_EQ(isSlabKind(r.kind), r.slab);
    EXPECT_EQ(isOpening(r.kind), r.opening);
    EXPECT_EQ(isWallOpening(r.kind), r.kind == 11 || r.kind == 12);
    EXPECT_EQ(isSlabOpening(r.kind), r.kind == 13 || r.kind == 14);
  }
}

TEST(GridKinds, LinesOfConstantXAndOfConstantY) {
  struct Row {
    int kind;
    bool grid, constantX, constantY;
  };
  const Row rows[] = {
      {-3, false, false, false}, {-2, true, false, true},   {-1, true, true, false},  {0, false, false, false},
      {1, false, false, false},  {2, false, true, false},   {3, false, false, true},  {4, false, false, false},
      {5, false, false, false},  {6, false, false, false},  {7, false, false, false},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.kind);
    EXPECT_EQ(isGridLine(r.kind), r.grid);
    EXPECT_EQ(isConstantX(r.kind), r.constantX);
    EXPECT_EQ(isConstantY(r.kind), r.constantY);
  }
}

}  // namespace
