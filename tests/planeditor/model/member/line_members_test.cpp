// Line members: their lines and intersections, their ends at the members they meet, their
// figures, their placement and their rewrite.
#include "planeditor/model/member/line_members.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "member_model.h"
#include "planeditor/model/member/other_members.h"
#include "planeditor/model/member/sb_pillar.h"
#include "planeditor/model/member/user_area.h"

namespace {

using namespace planeditor::model;
using namespace planeditor::model::member;
using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;

constexpr int kLineGridLayer = 2;
constexpr int kLineCrossLayer = 3;
constexpr int kLineAuxLayer = 4;
constexpr int kLineMark = 20;

start::SectionEntry lineEntry(std::string code, std::string mark, int type, std::vector<double> sizes) {
  return tests::members::section(std::move(code), std::move(mark), std::move(sizes), type);
}

// One X grid line (y 0) crossed by three Y grid lines at x 0, 6000 and 12000, and an auxiliary
// line of constant y at 3000 with points at x 0 and 6000.
struct LinePlan : tests::members::MemberModel {
  ElementNo xLine = 0, auxLine = 0;
  std::vector<ElementNo> points;  // (0,0), (6000,0), (12000,0), (0,3000), (6000,3000)

  LinePlan() : MemberModel(kLineMark) {
    doc.setLayerInfo(kLineGridLayer, kGridLineLayer, false, true, true);
    doc.setLayerInfo(kLineCrossLayer, kCrossPointLayer, false, true, true);
    doc.setLayerInfo(kLineAuxLayer, kAuxLineLayer, false, true, true);
    storeyLayers(kLineMark, "1");
    data.floors = {start::FloorInf{"1", "1", kLineMark, 3000}};
    data.sections[start::kPlrList] = {lineEntry("C", "C1", 1, {600, 0, 600, 0}), lineEntry("C", "C2", 1, {1200, 0, 1200, 0})};
    data.sections[start::kBmList] = {lineEntry("G", "G1", 0, {300, 600, 0, 0, 0}), lineEntry("G", "GH", 0, {300, 600, 300, 0.05, 1000})};
    data.sections[start::kWalList] = {lineEntry("W", "W15", 0, {150})};
    data.sections[start::kContFootingList] = {lineEntry("N", "N1", 0, {800, 500})};
    data.sections[start::kParaList] = {lineEntry("Z", "Z1", 0, {120})};
    data.sections[start::kStepList] = {lineEntry("K", "K1", 0, {})};
    data.sections[start::kSleeveList] = {lineEntry("Y", "Y100", 0, {100, 0})};
    data.sections[start::kFitList] = {lineEntry("X", "AW1", 1, {1800, 1200}), lineEntry("X", "SD1", 13, {300, 2000})};
    xLine = line(kLineGridLayer, {-1000, 0}, {13000, 0}, -2, 1);
    for (int i = 0; i < 3; ++i) line(kLineGridLayer, {i * 6000.0, -1000}, {i * 6000.0, 4000}, -1, i + 1);
    auxLine = line(kLineAuxLayer, {-1000, 3000}, {7000, 3000}, 3, 7);
    for (int i = 0; i < 3; ++i) points.push_back(cross(i * 6000.0, 0, 100 + i));
    points.push_back(cross(0, 3000, 200));
    points.push_back(cross(6000, 3000, 201));
  }

  ElementNo yLine(I4 id) {
    for (const ElementNo no : doc.layerElements(kLineGridLayer))
      if (doc.userArea(no).i2(0) == -1 && doc.userArea(no).i4(2) == id) return no;
    return 0;
  }
  ElementNo line(int layer, Point a, Point b, I2 kind, I4 id) { return tagged(doc.addLine(a, b), layer, kind, id); }
  ElementNo cross(double x, double y, I4 id) { return tagged(doc.addPoint({x, y}), kLineCrossLayer, 1, id); }
  int column(ElementNo at, int listIdx = 0) {
    SpPutInf put;
    ClearMakeSpInf(put);
    put.CrossElm = at;
    put.ListIdx = static_cast<I2>(listIdx);
    return MakeSpart(ctx, kPillar, put);
  }
  int member(int kind, ElementNo line, ElementNo a, ElementNo b, int listIdx = 0, std::string* name = nullptr,
             std::array<I2, 2> endKind = {0, 0}, std::array<I2, 2> endMode = {0, 0}) {
    SpPutInf put;
    ClearMakeSpInf(put);
    put.LineElm = line;
    put.PointElm = {a, b};
    put.ListIdx = static_cast<I2>(listIdx);
    put.Line.EndSpKind = endKind;
    put.Line.EndMode = endMode;
    const int r = MakeSpart(ctx, kind, put);
    if (name) *name = put.GroupName;
    return r;
  }
  template <class R>
  R record(int kind, I4 id) {
    SpartInf s;
    EXPECT_TRUE(GetSpartInf(doc, property, 0, id, kind, s));
    I4 read = 0;
    EXPECT_EQ(ReadSpUserArea(doc, property, s.ElmNo, kind, read), 0);
    return property.current<R>();
  }
  std::vector<const Element*> figures(const std::string& group) {
    std::vector<const Element*> out;
    for (const ElementNo no : doc.groupElements(group))
      if (const Element* e = doc.element(no); e->type != ElementType::Group) out.push_back(e);
    return out;
  }
};

TEST(LineMembers, LinesAndTheirIntersections) {
  LinePlan p;
  const auto onX = GetCrospOnBline(p.doc, p.xLine);
  EXPECT_EQ(onX, (std::vector<ElementNo>{p.points[0], p.points[1], p.points[2]}));
  const auto bl = GetBlineInf(p.doc, p.xLine);
  ASSERT_TRUE(bl);
  EXPECT_EQ(bl->LineKind, -2);
  EXPECT_EQ(bl->LineNo, 1);
  EXPECT_EQ(FindBline(p.doc, 3, 7)->ElmNo, p.auxLine);
  EXPECT_FALSE(GetBlineInf(p.doc, p.points[0]));
  EXPECT_EQ(GetBlineOf2Point(p.doc, p.points[0], p.points[1]), std::vector<ElementNo>{p.xLine});
  EXPECT_TRUE(GetBlineOf2Point(p.doc, p.points[0], p.points[4]).empty());
}

TEST(LineMembers, BeamEndsStopAtTheColumnFaces) {
  struct Case {
    I2 mode;
    double start, end;
  };
  // Near faces for mode 0; mode 1 on a line along X runs to the far faces.
  for (const Case c : {Case{0, 300, -300}, Case{1, -300, 300}}) {
    SCOPED_TRACE(c.mode);
    LinePlan p;
    ASSERT_EQ(p.column(p.points[0]), 0);
    ASSERT_EQ(p.column(p.points[1]), 0);
    std::string name;
    ASSERT_EQ(p.member(kBeam, p.xLine, p.points[0], p.points[1], 0, &name, {0, 0}, {c.mode, c.mode}), 0);
    EXPECT_EQ(name, "7#1#G#G1");
    const auto b = p.record<SpBeamInf>(kBeam, 1);
    EXPECT_NEAR(b.Line.EndX[0], c.start, 1e-6);
    EXPECT_NEAR(b.Line.EndX[1], c.end, 1e-6);
    EXPECT_EQ(b.Line.EndSpKind, (std::array<I2, 2>{5, 5}));
    EXPECT_EQ(b.Line.EndSpId, (std::array<I4, 2>{1, 2}));
    EXPECT_EQ(b.Line.PointNo, (std::array<I4, 2>{100, 101}));
    EXPECT_EQ(b.Line.SL, (std::array<std::string, 2>{"0", "0"}));
    // Hidden centre line, outline, label.
    const auto f = p.figures(name);
    ASSERT_EQ(f.size(), 3u);
    EXPECT_EQ(f[0]->type, ElementType::Line);
    EXPECT_FALSE(f[0]->visible);
    EXPECT_EQ(f[0]->layer, kLineMark);
    EXPECT_EQ(f[1]->type, ElementType::Polygon);
    EXPECT_EQ(f[1]->layer, kLineMark + 1);
    EXPECT_EQ(f[2]->text, "GG1");
    EXPECT_EQ(f[2]->attr.textPosition, 5);
  }
}

TEST(LineMembers, ReversedPlacementIsStoredFromTheLeftWithItsLevelsInPlace) {
  LinePlan p;
  ASSERT_EQ(p.column(p.points[0]), 0);
  SpPutInf put;
  ClearMakeSpInf(put);
  put.LineElm = p.xLine;
  put.PointElm = {p.points[1], p.points[0]};
  put.Line.EndSpKind = {-1, 0};  // the free end is the right one as clicked
  put.Line.SL = {"100", "200"};
  ASSERT_EQ(MakeSpart(p.ctx, kBeam, put), 0);
  const auto b = p.record<SpBeamInf>(kBeam, 1);
  EXPECT_EQ(b.Line.PointNo, (std::array<I4, 2>{100, 101}));
  EXPECT_EQ(b.Line.SL, (std::array<std::string, 2>{"100", "200"}));
  // The cantilever end (no member) swapped with the point; the column end stops at its face.
  EXPECT_EQ(b.EndSpType, (std::array<I2, 2>{0, 3}));
  EXPECT_EQ(b.Line.EndSpKind, (std::array<I2, 2>{5, -1}));
  EXPECT_NEAR(b.Line.EndX[0], 300, 1e-6);
  EXPECT_NEAR(b.Line.EndX[1], 0, 1e-6);
}

TEST(LineMembers, HaunchesFromTheSection) {
  LinePlan p;
  ASSERT_EQ(p.column(p.points[0]), 0);
  // Haunch depth 0.05 counts as none; the width 300 makes a horizontal haunch where a member is
  // met; the end meeting none is a cantilever.
  ASSERT_EQ(p.member(kBeam, p.xLine, p.points[0], p.points[1], 1, nullptr, {0, -1}), 0);
  const auto b = p.record<SpBeamInf>(kBeam, 1);
  EXPECT_EQ(b.EndSpType, (std::array<I2, 2>{2, 3}));
  EXPECT_EQ(b.Haunch[0].HncH, "300");
  EXPECT_EQ(b.Haunch[0].HncHLen, "1000");
  EXPECT_EQ(b.Haunch[0].HncV, "");
}

TEST(LineMembers, OverlapsAlongTheLineAreRefused) {
  LinePlan p;
  ASSERT_EQ(p.member(kBeam, p.xLine, p.points[0], p.points[1]), 0);
  const int beams = static_cast<int>(p.doc.groupMatch("7#*").size());
  // The same span, and a span holding it, are refused; the next span is not.
  EXPECT_EQ(p.member(kBeam, p.xLine, p.points[0], p.points[1]), 1);
  EXPECT_EQ(p.member(kBeam, p.xLine, p.points[0], p.points[2]), 1);
  EXPECT_EQ(static_cast<int>(p.doc.groupMatch("7#*").size()), beams);
  EXPECT_EQ(p.member(kBeam, p.xLine, p.points[1], p.points[2]), 0);
  // A wall is another kind: it does not overlap a beam.
  EXPECT_EQ(p.member(kWall, p.xLine, p.points[0], p.points[1]), 0);
  // A second point off the line fails.
  EXPECT_EQ(p.member(kWall, p.xLine, p.points[0], p.points[4]), -1);
  // A section index outside the list fails.
  EXPECT_EQ(p.member(kParapet, p.xLine, p.points[0], p.points[1], 3), -1);
}

TEST(LineMembers, ABeamInsideAColumnKeepsItsRecordInItsCentreLine) {
  LinePlan p;
  // Two wide columns moved towards each other until their faces meet: nothing is left of the
  // beam between them after trimming.
  SpPutInf put;
  ClearMakeSpInf(put);
  put.CrossElm = p.points[0];
  put.ListIdx = 1;
  put.Point.PosX = 2700;
  ASSERT_EQ(MakeSpart(p.ctx, kPillar, put), 0);
  put.CrossElm = p.points[1];
  put.Point.PosX = -2100;
  ASSERT_EQ(MakeSpart(p.ctx, kPillar, put), 0);
  std::string name;
  ASSERT_EQ(p.member(kBeam, p.xLine, p.points[0], p.points[1], 0, &name), 0);
  const auto f = p.figures(name);
  ASSERT_EQ(f.size(), 1u);
  EXPECT_FALSE(f[0]->visible);
  SpartInf s;
  ASSERT_TRUE(GetSpartInf(p.doc, p.property, f[0]->no, 0, 0, s));
  EXPECT_EQ(s.SpKind, kBeam);
  EXPECT_EQ(s.SpId, 1);
}

TEST(LineMembers, ContinuousFootingsStopOnlyAtContinuousFootings) {
  LinePlan p;
  ASSERT_EQ(p.column(p.points[0]), 0);
  ASSERT_EQ(p.member(kAreaFoundation, p.xLine, p.points[0], p.points[1]), 0);
  auto f = p.record<SpAreaFoundationInf>(kAreaFoundation, 1);
  EXPECT_EQ(f.Line.EndX, (std::array<double, 2>{0, 0}));
  EXPECT_EQ(f.Sect.ListSize1, 800);
  EXPECT_EQ(f.Sect.ListSize2, 500);
  // A footing along the Y line x 0 from (0, 0) stops on the face of the first one, which ends
  // there on another line.
  ASSERT_EQ(p.member(kAreaFoundation, p.yLine(1), p.points[0], p.points[3]), 0);
  ASSERT_EQ(p.member(kAreaFoundation, p.xLine, p.points[1], p.points[2]), 0);
  ASSERT_EQ(p.member(kAreaFoundation, p.yLine(1), p.points[0], p.points[3]), 1);
  f = p.record<SpAreaFoundationInf>(kAreaFoundation, 2);
  EXPECT_NEAR(f.Line.EndY[0], 400, 1e-6);
  // The third footing (6000..12000) meets the first, which ends at (6000, 0) on the same line:
  // that is a continuation, not a stop.
  f = p.record<SpAreaFoundationInf>(kAreaFoundation, 3);
  EXPECT_EQ(f.Line.EndX, (std::array<double, 2>{0, 0}));
}

TEST(LineMembers, WallsRecordTheirColumnsAndARewriteCutsLooseEnds) {
  LinePlan p;
  ASSERT_EQ(p.column(p.points[0]), 0);
  std::string name;
  ASSERT_EQ(p.member(kWall, p.xLine, p.points[0], p.points[1], 0, &name, {0, -1}), 0);
  auto w = p.record<SpWallInf>(kWall, 1);
  EXPECT_EQ(w.Line.EndSpKind[0], 5);
  EXPECT_EQ(w.Line.EndSpId[0], 1);
  EXPECT_EQ(w.ConPoint, (std::array<I2, 2>{0, 1}));
  EXPECT_NEAR(w.Line.EndX[0], 300, 1e-6);
  EXPECT_EQ(w.Sect.ListSize2, 150);

  // Cut the first end loose: the rewrite keeps the id and names no member there.
  SpEditInf edit;
  edit.WallEdit = w;
  edit.WallEdit.ConPoint[0] = 1;
  edit.GroupName = name;
  edit.ListIdx = 0;
  ASSERT_EQ(PutSpart(p.ctx, kWall, edit, 0, 0), 0);
  EXPECT_EQ(edit.NewGroupName, name);
  w = p.record<SpWallInf>(kWall, 1);
  EXPECT_EQ(w.Line.EndSpKind[0], -1);
  EXPECT_EQ(w.Line.EndSpId[0], 0);
  EXPECT_EQ(p.figures(name).size(), 3u);
}

TEST(LineMembers, ReverseSwapsEndDataButNotLevels) {
  SpProperty prop;
  auto& b = prop.current<SpBeamInf>();
  b.Line.PointNo = {1, 2};
  b.Line.EndX = {10, 20};
  b.Line.SL = {"a", "b"};
  b.EndSpType = {1, 3};
  b.Haunch[0].HncV = "500";
  ReverseLineSpInf(kBeam, prop);
  EXPECT_EQ(b.Line.PointNo, (std::array<I4, 2>{2, 1}));
  EXPECT_EQ(b.Line.EndX, (std::array<double, 2>{20, 10}));
  EXPECT_EQ(b.Line.SL, (std::array<std::string, 2>{"a", "b"}));
  EXPECT_EQ(b.EndSpType, (std::array<I2, 2>{3, 1}));
  EXPECT_EQ(b.Haunch[1].HncV, "500");
}

TEST(LineMembers, CrossingBeamStopsABeamAtItsNearFace) {
  LinePlan p;
  // A beam along the Y grid line x 6000 from (6000, 0) to (6000, 3000).
  const ElementNo yLine = p.yLine(2);
  ASSERT_NE(yLine, 0);
  ASSERT_EQ(p.member(kBeam, yLine, p.points[1], p.points[4]), 0);
  // The new beam along y 0 from (0,0) to (6000,0) meets it where it ends (its own end, another
  // line): it stops on its near face, 150 short.
  ASSERT_EQ(p.member(kBeam, p.xLine, p.points[0], p.points[1]), 0);
  const auto b = p.record<SpBeamInf>(kBeam, 2);
  EXPECT_NEAR(b.Line.EndX[1], -150, 1e-6);
  EXPECT_EQ(b.Line.EndSpKind[1], 7);
  EXPECT_EQ(b.Line.EndSpId[1], 1);
}

// Stairs, sleeves and wall openings: marks at a point and members hosted by a beam or a wall.
struct HostedPlan : LinePlan {
  int place(int kind, double x, double y, int listIdx, ElementNo host = 0, std::string* name = nullptr,
            double sizeX = 0, double sizeY = 0) {
    SpPutInf put;
    ClearMakeSpInf(put);
    put.OpenKind = static_cast<I2>(kind);
    put.PosX = x;
    put.PosY = y;
    put.ListIdx = static_cast<I2>(listIdx);
    put.HostElm = host;
    put.SizeX = sizeX;
    put.SizeY = sizeY;
    const int r = MakeSpart(ctx, kind, put);
    if (name) *name = put.GroupName;
    return r;
  }
  // The outline of a member hosted by the line member of that group.
  ElementNo outlineOf(const std::string& group) {
    for (const Element* e : figures(group))
      if (e->type == ElementType::Polygon) return e->no;
    return 0;
  }
};

TEST(OtherMembers, StairsDrawTheirCrossOnTheFirstBuildOnly) {
  HostedPlan p;
  std::string name;
  ASSERT_EQ(p.place(kStairs, 1000, 2000, 0, 0, &name), 0);
  EXPECT_EQ(name, "10#1#K#K1");
  auto f = p.figures(name);
  ASSERT_EQ(f.size(), 4u);  // circle, two diameters, label
  EXPECT_EQ(f[0]->radius, 400);
  EXPECT_EQ(f[1]->attr.lineType, 9);
  // Stairs have no figure that stands for them by id (no polygon): read the first one.
  auto readStairs = [&] {
    I4 id = 0;
    EXPECT_EQ(ReadSpUserArea(p.doc, p.property, p.figures(name).front()->no, kStairs, id), 0);
    EXPECT_EQ(id, 1);
    return p.property.current<SpStairsInf>();
  };
  auto s = readStairs();
  EXPECT_EQ(s.StairState, 1);
  EXPECT_EQ(s.StepCon[0], -1);
  // Rebuilt twice: circle and label only, the state stops at 2.
  for (I2 expected : {2, 2}) {
    SpEditInf edit;
    edit.StairsEdit = s;
    edit.GroupName = name;
    edit.ListIdx = 0;
    ASSERT_EQ(PutSpart(p.ctx, kStairs, edit, 0, 0), 0);
    s = readStairs();
    EXPECT_EQ(s.StairState, expected);
    EXPECT_EQ(p.figures(name).size(), 2u);
  }
  // A mark under 1 across cannot draw its cross: nothing is drawn, no id is used.
  p.ctx.stairTextSize = 0.5;
  const auto before = p.doc.elementCount();
  EXPECT_EQ(p.place(kStairs, 0, 0, 0), -1);
  EXPECT_EQ(p.doc.elementCount(), before);
  p.ctx.stairTextSize = 800;
  EXPECT_EQ(p.place(kStairs, 0, 0, 0, 0, &name), 0);
  EXPECT_EQ(name, "10#2#K#K1");
}

TEST(OtherMembers, SleevesCrossTheirBeamAndJoinItsGroup) {
  HostedPlan p;
  std::string beam;
  ASSERT_EQ(p.member(kBeam, p.xLine, p.points[0], p.points[1], 0, &beam), 0);
  const ElementNo host = p.outlineOf(beam);
  std::string sleeve;
  ASSERT_EQ(p.place(kSleeve, 2000, 400, 0, host, &sleeve), 0);
  EXPECT_EQ(sleeve, "15#1#Y#Y100");
  // 100 along the beam, the beam's 300 across, at the foot of the click.
  const Element* outline = p.doc.element(p.outlineOf(sleeve));
  ASSERT_TRUE(outline);
  double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
  for (const Point& q : outline->points)
    minX = std::min(minX, q.x), maxX = std::max(maxX, q.x), minY = std::min(minY, q.y), maxY = std::max(maxY, q.y);
  EXPECT_NEAR(minX, 1950, 1e-6);
  EXPECT_NEAR(maxX, 2050, 1e-6);
  EXPECT_NEAR(minY, -150, 1e-6);
  EXPECT_NEAR(maxY, 150, 1e-6);
  EXPECT_EQ(hostedGroups(p.doc, beam), std::vector<std::string>{sleeve});
  const auto r = p.record<SpSleeveInf>(kSleeve, 1);
  EXPECT_EQ(r.HostSpId, 1);
  EXPECT_EQ(r.SlvSize[0], 100);
  // No host: nothing.
  EXPECT_EQ(p.place(kSleeve, 2000, 400, 0, 0), -1);
}

TEST(OtherMembers, WallOpeningsTakeTheFittingAndTurnTheirLabels) {
  struct Case {
    Point a, b;  // wall ends
    double angle;
  };
  // A wall along y 0 drawn left to right runs at 0; the Y grid line at x 6000 at 90.
  HostedPlan p;
  std::string wall;
  ASSERT_EQ(p.member(kWall, p.xLine, p.points[0], p.points[1], 0, &wall), 0);
  const ElementNo host = p.outlineOf(wall);
  std::string opening;
  ASSERT_EQ(p.place(kOpenWallFits, 3000, 500, 1, host, &opening), 0);
  const auto r = p.record<SpOpenWallInf>(kOpenWallFits, 1);
  // Fitting type 13: twice its first size wide.
  EXPECT_EQ(r.SpSize[0], 600);
  EXPECT_EQ(r.SpSize[1], 2000);
  EXPECT_EQ(r.Sect.Symbol, "SD1");
  const Element* outline = p.doc.element(p.outlineOf(opening));
  ASSERT_TRUE(outline);
  EXPECT_NEAR(outline->points[0].x, 3300, 1e-6);
  EXPECT_NEAR(outline->points[0].y, 75, 1e-6);
  // By size, and the label's angle on a wall running at 90.
  std::string vertical;
  ASSERT_EQ(p.member(kWall, p.yLine(2), p.points[1], p.points[4], 0, &vertical), 0);
  std::string bySize;
  ASSERT_EQ(p.place(kOpenWallSize, 6100, 1500, 0, p.outlineOf(vertical), &bySize, 900, 2000), 0);
  EXPECT_EQ(bySize, "11#1#開口");  // openings by size count apart from those by fitting
  for (const Element* e : p.figures(bySize))
    if (e->type == ElementType::Text) {
      EXPECT_EQ(e->text, "開口");
      EXPECT_EQ(e->attr.textAngle, 90);
    }
}

TEST(SBPillars, BeamsStopAtTheHeadOutlineAndWallsAtTheFootOutline) {
  // A 600 square set-back column with its foot at (6000, 0) and its head at (6300, 0), on the
  // grid line: the foot outline runs from 5700 to 6300, the head outline from 6000 to 6600.
  struct Case {
    int kind;
    int from;          // the other end's intersection
    bool footFirst;    // the member's start is the set-back column's end
    double expected;   // the offset of the end at the set-back column
  };
  const Case cases[] = {
      {kBeam, 0, false, -300},  // from the left to the head: the head's left face at 6000
      {kBeam, 2, true, 300},    // from the right to the head: the head's right face at 6600
      {kWall, 0, false, -300},  // from the left to the foot: the foot's left face at 5700
      {kWall, 2, true, 300},    // from the right to the foot: the foot's right face at 6300
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " from point " << c.from);
    LinePlan p;
    const ElementNo head = p.cross(6300, 0, 300);
    SpPutInf put;
    ClearMakeSpInf(put);
    put.PointElm = {p.points[1], head};
    put.ListIdx = 0;
    ASSERT_EQ(MakeSpart(p.ctx, kSBPillar, put), 0);
    const ElementNo at = c.kind == kBeam ? head : p.points[1];
    ASSERT_EQ(p.member(c.kind, p.xLine, p.points[static_cast<std::size_t>(c.from)], at), 0);
    SpLineInf l;
    if (c.kind == kBeam) l = p.record<SpBeamInf>(kBeam, 1).Line;
    else l = p.record<SpWallInf>(kWall, 1).Line;
    const std::size_t end = c.footFirst ? 0 : 1;
    EXPECT_NEAR(l.EndX[end], c.expected, 1e-6);
    EXPECT_EQ(l.EndSpKind[end], kSBPillar);
  }
}

TEST(SBPillars, HeadAndFootJoinedByFourLinesAndAColumnRefusesTheFoot) {
  LinePlan p;
  p.data.sections[start::kPlrList].push_back(lineEntry("C", "C5", 1, {500, 0, 500, 0}));
  SpPutInf put;
  ClearMakeSpInf(put);
  put.PointElm = {p.points[0], p.points[3]};  // head 3000 up; offsets move it back to 600 right
  put.ListIdx = 2;
  put.SBPoint[1].PosX = 600;
  put.SBPoint[1].PosY = -3000;
  put.PlegHigh = 1200;
  ASSERT_EQ(MakeSpart(p.ctx, kSBPillar, put), 0);
  EXPECT_EQ(put.GroupName, "6#1#C#C5");
  int joins = 0;
  for (const Element* e : p.figures(put.GroupName))
    if (e->type == ElementType::Line && e->layer == kLineMark + 1) {
      ++joins;
      EXPECT_EQ(e->attr.lineType, 4);
      EXPECT_NEAR(std::abs(e->points[1].x - e->points[0].x), 600, 1e-6);
      EXPECT_NEAR(e->points[1].y, e->points[0].y, 1e-6);
    }
  EXPECT_EQ(joins, 4);
  I4 id = 0;
  ASSERT_EQ(ReadSpUserArea(p.doc, p.property, p.figures(put.GroupName).front()->no, kSBPillar, id), 0);
  const auto& r = p.property.current<SpSBPillarInf>();
  EXPECT_EQ(r.PlegHigh, "1200");
  EXPECT_EQ(r.Point[0].PointNo, 100);
  EXPECT_EQ(r.Point[1].PointNo, 200);
  // Its foot blocks a column and another set-back column there.
  EXPECT_EQ(p.column(p.points[0]), 1);
  EXPECT_EQ(MakeSpart(p.ctx, kSBPillar, put), 1);
  // A column at the foot of a new one refuses it too.
  ASSERT_EQ(p.column(p.points[1]), 0);
  put.PointElm = {p.points[1], p.points[4]};
  EXPECT_EQ(MakeSpart(p.ctx, kSBPillar, put), 1);
}

TEST(SBPillars, RecordTheEntrySizesAsAColumnOfTheSameEntryDoes) {
  // The record keeps the entry's X and Y widths whatever the shape, so a section reload compares
  // a set-back column with its entry as it compares a column.
  struct Case {
    int type;
    double x, y;
  };
  const Case cases[] = {
      {1, 500, 700},  // rectangular
      {2, 700, 0},    // round, its Y width left 0
      {2, 700, 500},  // round, another Y width typed
      {2, 700, 700},  // round, the diameter twice
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "shape " << k.type << " " << k.x << " x " << k.y);
    LinePlan p;
    p.data.sections[start::kPlrList] = {lineEntry("C", "C9", k.type, {k.x, 0, k.y, 0})};
    SpPutInf put;
    ClearMakeSpInf(put);
    put.PointElm = {p.points[0], p.points[3]};
    put.ListIdx = 0;
    ASSERT_EQ(MakeSpart(p.ctx, kSBPillar, put), 0);
    ASSERT_EQ(p.column(p.points[2]), 0);
    const auto sb = p.record<SpSBPillarInf>(kSBPillar, 1);
    const auto column = p.record<SpPillarInf>(kPillar, 1);
    EXPECT_EQ(sb.Sect.ListSize1, k.x);
    EXPECT_EQ(sb.Sect.ListSize2, k.y);
    EXPECT_EQ(sb.Sect.ListSize1, column.Sect.ListSize1);
    EXPECT_EQ(sb.Sect.ListSize2, column.Sect.ListSize2);
  }
}

}  // namespace
