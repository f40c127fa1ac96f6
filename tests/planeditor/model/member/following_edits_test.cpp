// Following edits: the line members ending at a rewritten member follow it, columns of other
// storeys at the same grid point stay flush with an edited column, and members of one stroke
// join at their corner.
#include "planeditor/model/member/following_edits.h"

#include <gtest/gtest.h>

#include "follow_plan.h"

namespace {

using namespace follow_test;

TEST(FollowingEdits, AColumnRebuildsOnlyTheBeamsEndingAtIt) {
  FollowPlan p;
  // Gets index 6 in points. The beam from 6 to 4 runs from y -800 to 6000 on the same grid line,
  // so it crosses the column's point without ending there.
  const ElementNo low = p.cross(6000, -800, 900);
  p.points.push_back(low);
  const std::string column = p.column(1);
  const std::string a = p.member(kBeam, p.xLines[0], 0, 1);
  const std::string b = p.member(kBeam, p.xLines[0], 1, 2);
  const std::string passing = p.member(kBeam, p.yLines[1], 6, 4);
  // Ends are measured from the grid point: half of the 600 column, towards the beam's start.
  EXPECT_DOUBLE_EQ(p.read<SpBeamInf>(a, kBeam).Line.EndX[1], -300);
  const auto passingBefore = p.figures(passing);

  SpEditInf e = p.edit(kPillar, column);
  e.ListIdx = 1;  // C2, 1200 square
  ASSERT_EQ(PutSpart(p.ctx, kPillar, e, 0, 0), 0);
  // The edit keeps kind 5 and id 1 and changes the mark, so the group has a new name from here on
  // and the old one no longer serves.
  EXPECT_EQ(e.NewGroupName, "5#1#C#C2");
  EXPECT_TRUE(RemakeConnectSpart(p.ctx, kPillar, e, false));
  // Half of 1200 is 600, so both beams draw back by another 300, each on its own side.
  EXPECT_DOUBLE_EQ(p.read<SpBeamInf>(a, kBeam).Line.EndX[1], -600);
  EXPECT_DOUBLE_EQ(p.read<SpBeamInf>(b, kBeam).Line.EndX[0], 600);
  // The same element numbers mean the passing beam was not even redrawn.
  EXPECT_EQ(p.figures(passing), passingBefore);
}

TEST(FollowingEdits, AnEditedBeamRebuildsTheNextOneButNotItself) {
  FollowPlan p;
  const std::string a = p.member(kBeam, p.xLines[0], 0, 1);
  const std::string b = p.member(kBeam, p.xLines[0], 1, 2);
  SpEditInf e = p.edit(kBeam, a);
  e.ListIdx = 1;
  ASSERT_EQ(PutSpart(p.ctx, kBeam, e, 0, 0), 0);
  // Taken after PutSpart, which redraws the beam itself, so that the comparison covers
  // RemakeConnectSpart alone.
  const auto editedFigures = p.figures(e.NewGroupName);
  const auto nextBefore = p.figures(b);
  EXPECT_TRUE(RemakeConnectSpart(p.ctx, kBeam, e, false));
  EXPECT_EQ(p.figures(e.NewGroupName), editedFigures);
  // New numbers but the same count: the neighbour was replaced, with nothing lost or doubled.
  EXPECT_NE(p.figures(b), nextBefore);
  EXPECT_EQ(p.figures(b).size(), nextBefore.size());
}

TEST(FollowingEdits, AHiddenKindStaysHiddenAndShownOnesAreRepainted) {
  FollowPlan p;
  const std::string a = p.member(kAreaFoundation, p.xLines[0], 0, 1);
  const std::string b = p.member(kAreaFoundation, p.xLines[0], 1, 2);
  std::vector<std::string> painted;
  int stacked = 0;
  FollowDisplay display;
  display.kindShown = [](int kind) { return kind != kAreaFoundation; };
  display.drawSpFill = [&](const std::string& g) { painted.push_back(g); };
  display.setSpZOrder = [&] { ++stacked; };
  SpEditInf e = p.edit(kAreaFoundation, a);
  ASSERT_EQ(PutSpart(p.ctx, kAreaFoundation, e, 0, 0), 0);
  EXPECT_TRUE(RemakeConnectSpart(p.ctx, kAreaFoundation, e, true, &display));
  for (const ElementNo no : p.figures(b)) EXPECT_FALSE(p.doc.element(no)->visible);
  EXPECT_TRUE(painted.empty());
  // Restacking runs once per call, even when the rebuilt kind is hidden and nothing is painted.
  EXPECT_EQ(stacked, 1);

  // Shown, the rebuilt member's fill is painted again.
  display.kindShown = nullptr;
  EXPECT_TRUE(RemakeConnectSpart(p.ctx, kAreaFoundation, e, true, &display));
  // Just the neighbour b is painted; the edited member a is not part of the following work.
  EXPECT_EQ(painted, std::vector<std::string>{b});
  EXPECT_EQ(stacked, 2);
}

TEST(FollowingEdits, SameSpotColumnsKeepTheChosenFacesInLine) {
  // Edited column 600 x 600 on storey 1, the other 500 x 400 on storey 2: dx 50, dy 100.
  struct Case {
    I2 scopy;
    double x, y;
  };
  // The edited column sits at (100, -30). Choice 0 shares the centre, 1 the low x face, 2 the high
  // x face, 3 the high y face, 4 the low y face, and 5 to 8 pair one of each. For 1 the low face
  // is 100 - 300 = -200, so the 500 wide column goes to -200 + 250 = 50. For 3 the high face is
  // -30 + 300 = 270, so the 400 deep one goes to 270 - 200 = 70.
  const Case cases[] = {{0, 100, -30}, {1, 50, -30},  {2, 150, -30}, {3, 100, 70}, {4, 100, -130},
                        {5, 50, 70},   {6, 50, -130}, {7, 150, 70},  {8, 150, -130}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.scopy);
    FollowPlan p;
    const std::string edited = p.column(1);
    p.storey(1);
    const std::string other = p.column(1, 2);
    const std::string beam = p.member(kBeam, p.xLines[0], 0, 1, 2);
    EXPECT_DOUBLE_EQ(p.read<SpBeamInf>(beam, kBeam).Line.EndX[1], -250);
    // Back to the edited column's floor before its record is read, since edit() takes the floor
    // from the context.
    p.storey(0);
    SpEditInf e = p.edit(kPillar, edited);
    e.PillarEdit.Point.PosX = 100;
    e.PillarEdit.Point.PosY = -30;
    e.PillarEdit.Point.SCopy = k.scopy;
    ASSERT_EQ(PutSpart(p.ctx, kPillar, e, 0, 0), 0);
    EXPECT_TRUE(ReplaceSamePointPillar(p.ctx, e));
    // The work happens on the other storey, so the context has to come back unchanged for whatever
    // is built next.
    EXPECT_EQ(p.ctx.floor, 0);
    EXPECT_EQ(p.ctx.markLayer, kMark1);
    // The other column keeps its section and so its group name; only its offsets change.
    const auto moved = p.read<SpPillarInf>(other, kPillar);
    EXPECT_DOUBLE_EQ(moved.Point.PosX, k.x);
    EXPECT_DOUBLE_EQ(moved.Point.PosY, k.y);
    // The beam ending at it on storey 2 follows its face: 6000 + x - 250.
    EXPECT_NEAR(p.read<SpBeamInf>(beam, kBeam).Line.EndX[1], k.x - 250, 1e-6);
    EXPECT_EQ(p.doc.element(p.figure(other, ElementType::Polygon)->no)->layer, kMark2 + 1);
  }
}

TEST(FollowingEdits, AColumnOffTheGridMovesNothing) {
  FollowPlan p;
  const std::string edited = p.column(1);
  p.storey(1);
  const std::string other = p.column(1, 2);
  p.storey(0);
  SpEditInf e = p.edit(kPillar, edited);
  // Removed after the edit record was read, so the record still names a grid point that the
  // drawing no longer has.
  p.doc.remove({p.points[1]});
  const auto before = p.doc.userArea(p.recordOf(other));
  EXPECT_FALSE(ReplaceSamePointPillar(p.ctx, e));
  EXPECT_EQ(p.doc.userArea(p.recordOf(other)), before);
}

TEST(FollowingEdits, StoreyOfAGroup) {
  FollowPlan p;
  const std::string first = p.column(0);
  p.storey(1);
  const std::string second = p.column(0, 2);
  EXPECT_EQ(GetSpGroupFlrIdx(p.doc, p.data, first), 0);
  EXPECT_EQ(GetSpGroupFlrIdx(p.doc, p.data, second), 1);
  // A well-formed name that is not in the drawing gives -1, not floor 0.
  EXPECT_EQ(GetSpGroupFlrIdx(p.doc, p.data, "5#99#C#C1"), -1);
}

TEST(FollowingEdits, BeamsOfAStrokeJoinAtTheirCorner) {
  FollowPlan p;
  const std::string a = p.member(kBeam, p.xLines[0], 0, 1);
  const std::string b = p.member(kBeam, p.yLines[1], 1, 4);
  // Even before linking, b stops at the side of a: half of the 300 wide G1.
  EXPECT_NEAR(p.read<SpBeamInf>(b, kBeam).Line.EndY[0], 150, 1e-6);
  // Passed by reference: linking redraws the beams and stores the new record figures here, which
  // is why both are checked again below.
  ElementNo first = p.recordOf(a), second = p.recordOf(b);
  ASSERT_TRUE(LinkLineSpart(p.ctx, kBeam, first, second, {6000, 0}));
  const auto ra = p.read<SpBeamInf>(a, kBeam), rb = p.read<SpBeamInf>(b, kBeam);
  EXPECT_EQ(ra.Line.EndSpKind[1], kBeam);
  // Ids count per kind, so a is beam 1 and b is beam 2, and each names the other at the shared
  // corner.
  EXPECT_EQ(ra.Line.EndSpId[1], 2);
  EXPECT_EQ(ra.Line.EndMode[1], 1);
  // The first beam runs on to the second one's far face; the second stops at its side.
  EXPECT_NEAR(ra.Line.EndX[1], 150, 1e-6);
  EXPECT_EQ(rb.Line.EndSpKind[0], kBeam);
  EXPECT_EQ(rb.Line.EndSpId[0], 1);
  EXPECT_EQ(rb.EndSpType[0], 0);
  EXPECT_NEAR(rb.Line.EndY[0], 150, 1e-6);
  EXPECT_EQ(p.doc.element(first)->type, ElementType::Text);
  EXPECT_EQ(p.doc.element(first)->group, a);
  EXPECT_EQ(p.doc.element(second)->group, b);

  // Already linked at that end: nothing changes.
  const auto before = p.doc.userArea(p.recordOf(a));
  EXPECT_FALSE(LinkLineSpart(p.ctx, kBeam, first, second, {6000, 0}));
  EXPECT_EQ(p.doc.userArea(p.recordOf(a)), before);
}

TEST(FollowingEdits, MembersInOneLineAreNotJoined) {
  FollowPlan p;
  const std::string a = p.member(kBeam, p.xLines[0], 0, 1);
  const std::string c = p.member(kBeam, p.xLines[0], 1, 2);
  const auto before = p.doc.userArea(p.recordOf(a));
  ElementNo first = p.recordOf(a), second = p.recordOf(c);
  // Both beams end at (6000, 0), but they lie on one grid line, so there is no corner to form and
  // the records stay as they were.
  EXPECT_FALSE(LinkLineSpart(p.ctx, kBeam, first, second, {6000, 0}));
  EXPECT_EQ(p.doc.userArea(p.recordOf(a)), before);
}

TEST(FollowingEdits, AWallStrokeLinksOnlyTheFirstWall) {
  FollowPlan p;
  const std::string a = p.member(kWall, p.xLines[0], 0, 1);
  const std::string b = p.member(kWall, p.yLines[1], 1, 4);
  const auto secondBefore = p.figures(b);
  const auto recordBefore = p.read<SpWallInf>(b, kWall);
  ElementNo first = p.recordOf(a), second = p.recordOf(b);
  // Kept because second is a reference argument that the call could overwrite.
  const ElementNo given = second;
  ASSERT_TRUE(LinkLineSpart(p.ctx, kWall, first, second, {6000, 0}));
  const auto ra = p.read<SpWallInf>(a, kWall);
  EXPECT_EQ(ra.Line.EndSpKind[1], kWall);
  EXPECT_EQ(ra.Line.EndSpId[1], 2);
  EXPECT_EQ(ra.ConPoint[1], 0);
  // The first wall runs on by half of the 150 thick second wall; the second keeps its number,
  // figures and record.
  EXPECT_NEAR(ra.Line.EndX[1], 75, 1e-6);
  EXPECT_EQ(second, given);
  EXPECT_EQ(p.figures(b), secondBefore);
  EXPECT_EQ(p.read<SpWallInf>(b, kWall), recordBefore);
}

TEST(FollowingEdits, GridPointsOfAMember) {
  FollowPlan p;
  const std::string column = p.column(4);
  const std::string beam = p.member(kBeam, p.xLines[0], 0, 2);
  EXPECT_EQ(GetSpOnBline(p.ctx, kPillar, p.recordOf(column)), std::vector<ElementNo>{p.points[4]});
  // The crossing passed midway counts as well, and the points come in order along the beam.
  EXPECT_EQ(GetSpOnBline(p.ctx, kBeam, p.recordOf(beam)),
            (std::vector<ElementNo>{p.points[0], p.points[1], p.points[2]}));
  // The kind argument decides: the same beam figure asked for as stairs yields no points.
  EXPECT_TRUE(GetSpOnBline(p.ctx, kStairs, p.recordOf(beam)).empty());
}

}  // namespace
