// A rebuilt beam or wall draws the sleeves and openings it hosts again across its new figures,
// a wall's sub-groups go with its old figures, and the cantilever rule of beam ends.
#include <gtest/gtest.h>

#include <cmath>

#include "follow_plan.h"
#include "planeditor/model/member/other_members.h"

namespace {

using namespace follow_test;

std::string hosted(FollowPlan& p, int kind, const std::string& host, double x, double y) {
  SpPutInf put;
  ClearMakeSpInf(put);
  put.HostElm = p.recordOf(host);
  put.PosX = x, put.PosY = y;
  put.SizeX = 1000, put.SizeY = 800;
  put.PosCode = 5;
  EXPECT_EQ(MakeSpart(p.ctx, kind, put), 0);
  return put.GroupName;
}

// How far the hosted member's outline reaches across its host (y of a member along X).
double across(const FollowPlan& p, const std::string& group) {
  const Element* poly = p.figure(group, ElementType::Polygon);
  if (!poly) return -1;
  double hi = -1e9;
  for (const Point& q : poly->points) hi = std::max(hi, q.y);
  return hi;
}

TEST(HostedRebuild, ARenamedBeamKeepsItsSleeveAcrossItsNewWidth) {
  FollowPlan p;
  const std::string beam = p.member(kBeam, p.xLines[0], 0, 1);
  const std::string sleeve = hosted(p, kSleeve, beam, 2000, 400);
  EXPECT_DOUBLE_EQ(across(p, sleeve), 150);
  const auto before = p.figures(sleeve);
  SpEditInf e = p.edit(kBeam, beam);
  e.ListIdx = 1;  // G2, 400 wide
  ASSERT_EQ(PutSpart(p.ctx, kBeam, e, 0, 0), 0);
  ASSERT_EQ(e.NewGroupName, "7#1#G#G2");
  EXPECT_EQ(p.doc.groupElement(beam), 0);
  EXPECT_EQ(p.doc.element(p.doc.groupElement(sleeve))->group, e.NewGroupName);
  EXPECT_NE(p.figures(sleeve), before);
  EXPECT_DOUBLE_EQ(across(p, sleeve), 200);
  EXPECT_EQ(p.read<SpSleeveInf>(sleeve, kSleeve).HostSpId, 1);
  EXPECT_EQ(hostedGroups(p.doc, e.NewGroupName), std::vector<std::string>{sleeve});
}

TEST(HostedRebuild, AThickerWallRedrawsItsOpeningAndDropsItsSubGroups) {
  FollowPlan p;
  const std::string wall = p.member(kWall, p.xLines[0], 0, 1);
  const std::string opening = hosted(p, kOpenWallSize, wall, 3000, 100);
  EXPECT_DOUBLE_EQ(across(p, opening), 75);
  // A sub-group of the wall's own (named after it) goes with its figures.
  const std::string sub = wall + "#1";
  p.doc.addGroupHead(sub);
  p.doc.setGroup(p.doc.groupElement(sub), wall);
  p.doc.setCurrentGroup(sub);
  const ElementNo part = p.doc.addLine({100, 0}, {200, 0});
  p.doc.setCurrentGroup("");
  SpEditInf e = p.edit(kWall, wall);
  e.ListIdx = 1;  // W20
  ASSERT_EQ(PutSpart(p.ctx, kWall, e, 0, 0), 0);
  EXPECT_DOUBLE_EQ(across(p, opening), 100);
  EXPECT_EQ(p.doc.element(p.doc.groupElement(opening))->group, e.NewGroupName);
  EXPECT_EQ(p.doc.groupElement(wall), 0);
  EXPECT_FALSE(p.doc.exists(part));
}

TEST(HostedRebuild, ACantileverEndPassesBeamsThatDoNotRunOn) {
  // A beam ending with end mode 0 where the edited beam's end is.
  for (const I2 type : {I2{3}, I2{0}}) {
    SCOPED_TRACE(type);
    FollowPlan p;
    p.member(kBeam, p.yLines[1], 1, 4);
    const std::string a = p.member(kBeam, p.xLines[0], 0, 1);
    EXPECT_NEAR(p.read<SpBeamInf>(a, kBeam).Line.EndX[1], -150, 1e-6);
    SpEditInf e = p.edit(kBeam, a);
    e.BeamEdit.EndSpType[1] = type;
    e.BeamEdit.Line.EndSpKind[1] = 0;
    e.BeamEdit.Line.EndX[1] = 0;
    ASSERT_EQ(PutSpart(p.ctx, kBeam, e, 1, 0), 0);
    EXPECT_NEAR(p.read<SpBeamInf>(a, kBeam).Line.EndX[1], type == 3 ? 0 : -150, 1e-6);
  }
}

}  // namespace
