// Footing slabs and floor slabs built from the lines round them: the outline, centre mark and
// label, the record in every figure, the refusals, the retry of a two-figure boundary, the split
// at a joint of two lines along one line, and openings kept across a rebuild.
#include "planeditor/model/member/slab.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "follow_plan.h"
#include "planeditor/model/member/record_codec.h"
#include "platform/cad/geom.h"

namespace {

using namespace follow_test;

struct SlabBuildPlan : FollowPlan {
  SlabBuildPlan() {
    data.sections[planeditor::model::start::kFlrList] = {entry("S", "S1", {150, 0}), entry("S", "S2", {200, 0})};
    data.sections[planeditor::model::start::kBsFlrList] = {entry("FS", "FS1", {500, 0})};
  }
  // The first bay: y 0, x 6000, y 6000, x 0.
  std::vector<ElementNo> bay() const { return {xLines[0], yLines[1], xLines[1], yLines[0]}; }
  int place(int kind, std::vector<ElementNo> boundary, std::string* name = nullptr, I2 overlapOk = 0,
            int listIdx = 0) {
    SpPutInf put;
    ClearMakeSpInf(put);
    put.VtxCount = static_cast<I2>(boundary.size());
    put.VtxElm.assign(boundary.begin(), boundary.end());
    put.SlabType = 2;
    put.OverlapOk = overlapOk;
    put.ListIdx = static_cast<I2>(listIdx);
    put.Point.SL = "-50";
    const int r = MakeSpart(ctx, kind, put);
    if (name) *name = put.GroupName;
    return r;
  }
  ElementNo auxArc(Point c, double r, double a0, double a1, I4 id) {
    doc.setLayerInfo(kAuxLayer, kAuxLineLayer, true, true, true);
    const ElementNo no = doc.addArc(c, r, a0, a1);
    doc.setUserI2(no, 0, 5);
    doc.setUserI4(no, 2, id);
    return no;
  }
  std::vector<const Element*> ofType(const std::string& group, ElementType type) const {
    std::vector<const Element*> out;
    for (const ElementNo no : figures(group))
      if (const Element* e = doc.element(no); e->type == type) out.push_back(e);
    return out;
  }
};

bool near(Point a, Point b, double tol = 1e-6) { return platform::cad::geom::dist(a, b) <= tol; }

TEST(SlabBuild, AFloorSlabOverABay) {
  SlabBuildPlan p;
  std::string name;
  ASSERT_EQ(p.place(kFloor, p.bay(), &name), 0);
  EXPECT_EQ(name, "4#1#S#S1");
  EXPECT_EQ(p.counters.counter(kFloor), 1);

  const auto edges = p.ofType(name, ElementType::Line);
  ASSERT_EQ(edges.size(), 4u);
  for (std::size_t i = 0; i < edges.size(); ++i) {
    EXPECT_EQ(edges[i]->layer, kMark1 + 1);
    EXPECT_EQ(edges[i]->attr.lineColor, 3);
    EXPECT_EQ(edges[i]->tag, static_cast<std::int32_t>(i)) << "tags give the place in the outline";
    for (const Point q : edges[i]->points)
      EXPECT_TRUE(near(q, {0, 0}) || near(q, {6000, 0}) || near(q, {6000, 6000}) || near(q, {0, 6000}));
  }
  const auto mark = p.ofType(name, ElementType::Circle);
  ASSERT_EQ(mark.size(), 1u);
  EXPECT_EQ(mark[0]->layer, kMark1);
  EXPECT_DOUBLE_EQ(mark[0]->radius, 0.05);
  EXPECT_TRUE(near(mark[0]->points[0], {3000, 3000}));
  const Element* label = p.figure(name, ElementType::Text);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "SS1");
  EXPECT_EQ(label->layer, kMark1);
  EXPECT_EQ(label->attr.textPosition, 1);
  EXPECT_EQ(label->attr.textColor, 3);
  EXPECT_TRUE(near(label->points[0], {3000, 3000}));

  const auto r = p.read<SpFloorInf>(name, kFloor);
  EXPECT_EQ(r.SlabType, 2);
  EXPECT_EQ(r.FlrSub, 4);
  EXPECT_EQ(r.VtxCount, 4);
  EXPECT_EQ(r.Vertex, (std::vector<SpFlrVertex>{{-2, 1}, {-1, 2}, {-2, 2}, {-1, 1}}));
  EXPECT_EQ(r.SL, "-50");
  EXPECT_EQ(r.Sect.KindCode, "S");
  EXPECT_EQ(r.Sect.Symbol, "S1");
  EXPECT_EQ(r.PModel, (std::array<I2, 3>{-1, -1, -1}));
  EXPECT_EQ(r.Fix.FixTyp, (std::array<I2, 4>{-1, -1, -1, -1}));
  EXPECT_EQ(r.Fix.FixSp, (std::array<I2, 4>{-1, -1, -1, -1}));
  EXPECT_EQ(r.SlopeSL, (std::array<std::string, 3>{}));
  // Every figure carries the same record.
  const auto all = p.figures(name);
  ASSERT_EQ(all.size(), 6u);
  for (const ElementNo no : all) EXPECT_EQ(p.doc.userArea(no), p.doc.userArea(all.front()));
}

TEST(SlabBuild, AFootingSlabTakesTheDefaultLevelForItsSlope) {
  SlabBuildPlan p;
  p.ctx.footingSlabLevel = -300;
  std::string name;
  ASSERT_EQ(p.place(kBaseFloor, p.bay(), &name), 0);
  EXPECT_EQ(name, "3#1#FS#FS1");
  const Element* label = p.figure(name, ElementType::Text);
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->attr.textPosition, 7);
  EXPECT_EQ(label->attr.lineColor, 2);
  const auto r = p.read<SpFloorInf>(name, kBaseFloor);
  EXPECT_EQ(r.SlopeSL, (std::array<std::string, 3>{"-300", "-300", "-300"}));
}

TEST(SlabBuild, ASlabAlreadyThereRefusesOnlyItsOwnKind) {
  SlabBuildPlan p;
  ASSERT_EQ(p.place(kFloor, p.bay()), 0);
  const std::size_t before = p.doc.elementCount();
  struct Case {
    const char* what;
    int kind;
    I2 overlapOk;
    int expected;
  };
  const Case cases[] = {{"a second floor slab", kFloor, 0, 1},
                        {"a footing slab under the floor slab", kBaseFloor, 0, 0},
                        {"a second footing slab", kBaseFloor, 0, 1},
                        {"a floor slab with overlap allowed", kFloor, 1, 0}};
  for (const Case& k : cases) {
    const I4 counter = p.counters.counter(k.kind);
    const std::size_t elements = p.doc.elementCount();
    EXPECT_EQ(p.place(k.kind, p.bay(), nullptr, k.overlapOk), k.expected) << k.what;
    if (k.expected == 1) {
      EXPECT_EQ(p.counters.counter(k.kind), counter) << k.what;
      EXPECT_EQ(p.doc.elementCount(), elements) << k.what << ": nothing drawn";
    }
  }
  EXPECT_GT(p.doc.elementCount(), before);
  // The next bay is free.
  EXPECT_EQ(p.place(kFloor, {p.xLines[0], p.yLines[2], p.xLines[1], p.yLines[1]}), 0);
}

TEST(SlabBuild, BoundariesThatCannotBeBuilt) {
  SlabBuildPlan p;
  // A line of the storey's element layer is no grid line.
  p.doc.setLayerInfo(kMark1 + 1, "1_element層", true, true, true);
  const ElementNo stray = p.doc.addLine({0, -500}, {7000, -500});
  struct Case {
    const char* what;
    int kind;
    std::vector<ElementNo> boundary;
    int listIdx;
  };
  const Case cases[] = {{"one line", kFloor, {p.xLines[0]}, 0},
                        {"two parallel lines", kFloor, {p.xLines[0], p.xLines[1]}, 0},
                        {"a line that is no grid line", kFloor, {stray, p.yLines[1], p.xLines[1], p.yLines[0]}, 0},
                        {"no such floor slab entry", kFloor, p.bay(), 2},
                        {"no such footing slab entry", kBaseFloor, p.bay(), 1},
                        {"a kind that is no slab", kPillar + 20, p.bay(), 0}};
  for (const Case& k : cases) {
    const std::size_t before = p.doc.elementCount();
    EXPECT_EQ(p.place(k.kind, k.boundary, nullptr, 0, k.listIdx), -1) << k.what;
    EXPECT_EQ(p.doc.elementCount(), before) << k.what;
    EXPECT_EQ(p.counters.counter(kFloor), 0) << k.what;
  }
}

TEST(SlabBuild, TheBuilderRefusesANameOfAnotherKind) {
  SlabBuildPlan p;
  SpFloorInf r;
  r.SlabType = 2;
  r.VtxCount = 4;
  r.Vertex = {{-2, 1}, {-1, 2}, {-2, 2}, {-1, 1}};
  struct Case {
    int kind;
    std::string name;
    bool built;
  };
  const Case cases[] = {{kFloor, "3#1#S#S1", false},
                        {kBaseFloor, "4#1#FS#FS1", false},
                        {kFloor, "4#x#S#S1", false},
                        {kFloor, "41#1#S#S1", false},
                        {kFloor, "4#7#S#S1", true}};
  for (const Case& k : cases) {
    const std::size_t before = p.doc.elementCount();
    SpFloorInf rec = r;
    const bool built = DrawFloor(p.ctx, k.kind, 0, 4, p.bay(), rec, "", k.name);
    EXPECT_EQ(built, k.built) << k.name;
    if (!built) {
      EXPECT_EQ(p.doc.elementCount(), before) << k.name;
    }
    EXPECT_TRUE(rec.Vertex.empty()) << "the caller's outline list is emptied";
  }
  // A record the writer refuses (a boundary line id 0) draws nothing.
  SpFloorInf bad = r;
  bad.Vertex[2].VtxNo = 0;
  const std::size_t before = p.doc.elementCount();
  EXPECT_FALSE(DrawFloor(p.ctx, kFloor, 0, 4, p.bay(), bad, "", "4#8#S#S1"));
  EXPECT_EQ(p.doc.elementCount(), before);
}

TEST(SlabBuild, TwoFiguresAreTriedTheOtherWayRound) {
  // An auxiliary line left to right along y 0 and the lower half of a circle under it: taken in
  // that order the line leaves the area on its right, so the builder swaps the two.
  SlabBuildPlan p;
  const ElementNo chord = p.line({-1000, 0}, {7000, 0}, 3, 1, kAuxLayer);
  const ElementNo arc = p.auxArc({3000, 0}, 3000, 180, 360, 2);
  for (const std::vector<ElementNo>& order : {std::vector<ElementNo>{chord, arc}, std::vector<ElementNo>{arc, chord}}) {
    std::string name;
    ASSERT_EQ(p.place(kFloor, order, &name, 1), 0);
    EXPECT_EQ(p.ofType(name, ElementType::Arc).size(), 1u);
    EXPECT_EQ(p.ofType(name, ElementType::Line).size(), 1u);
    const Element* label = p.figure(name, ElementType::Text);
    ASSERT_NE(label, nullptr);
    EXPECT_NEAR(label->points[0].x, 3000, 1e-6);
    EXPECT_NEAR(label->points[0].y, -1273.2, 5);
    // The record keeps the boundary in the order given.
    const auto r = p.read<SpFloorInf>(name, kFloor);
    ASSERT_EQ(r.Vertex.size(), 2u);
    EXPECT_EQ(r.Vertex[0].VtxKind, order[0] == chord ? 3 : 5);
  }
}

TEST(SlabBuild, AJointOfTwoLinesAlongOneLineSplitsTheOutline) {
  // The bay's lower edge given as two auxiliary lines meeting at x 3000, once inside the list and
  // once as its last and first line. Either way the outline keeps an edge per boundary line, in
  // the boundary's order (the tags), so the record's list names the line under each edge.
  for (const bool wrapped : {false, true}) {
    SlabBuildPlan p;
    const ElementNo a = p.line({0, 0}, {3000, 0}, 3, 1, kAuxLayer);
    const ElementNo b = p.line({3000, 0}, {6000, 0}, 3, 2, kAuxLayer);
    const std::vector<ElementNo> boundary = wrapped
                                                ? std::vector<ElementNo>{b, p.yLines[1], p.xLines[1], p.yLines[0], a}
                                                : std::vector<ElementNo>{a, b, p.yLines[1], p.xLines[1], p.yLines[0]};
    std::string name;
    ASSERT_EQ(p.place(kFloor, boundary, &name), 0) << wrapped;
    auto edges = p.ofType(name, ElementType::Line);
    ASSERT_EQ(edges.size(), 5u) << wrapped;
    std::sort(edges.begin(), edges.end(), [](const Element* x, const Element* y) { return x->tag < y->tag; });
    for (std::size_t i = 0; i < edges.size(); ++i) {
      EXPECT_EQ(edges[i]->tag, static_cast<std::int32_t>(i));
      const Point mid{(edges[i]->points[0].x + edges[i]->points[1].x) / 2,
                      (edges[i]->points[0].y + edges[i]->points[1].y) / 2};
      const Element* under = p.doc.element(boundary[i]);
      EXPECT_LT(platform::cad::geom::segmentDistance(under->points[0], under->points[1], mid), 1e-6)
          << wrapped << " edge " << i;
    }
    EXPECT_EQ(p.read<SpFloorInf>(name, kFloor).VtxCount, 5);
  }
}

TEST(SlabBuild, ABuiltSlabReadsBackByteForByte) {
  SlabBuildPlan p;
  std::string name;
  ASSERT_EQ(p.place(kFloor, p.bay(), &name), 0);
  const ElementNo text = p.recordOf(name);
  const auto stored = p.doc.userArea(text);
  I4 id = 0;
  ASSERT_EQ(ReadSpUserArea(p.doc, p.property, text, kFloor, id), 0);
  EXPECT_EQ(id, 1);
  p.doc.setLayerInfo(kMark1, "1_mark層", true, true, true);
  const ElementNo copy = p.doc.addPoint({0, 0});
  ASSERT_TRUE(WriteSpUserArea(p.doc, p.property, copy, kFloor, id));
  EXPECT_EQ(p.doc.userArea(copy), stored);
  // Read as a footing slab: another kind, the current record untouched.
  const SpFloorInf before = p.property.current<SpFloorInf>();
  EXPECT_EQ(ReadSpUserArea(p.doc, p.property, text, kBaseFloor, id), 1);
  EXPECT_EQ(p.property.current<SpFloorInf>(), before);
}

TEST(SlabBuild, ARebuildKeepsItsOpeningsUndrawn) {
  SlabBuildPlan p;
  std::string slab;
  ASSERT_EQ(p.place(kFloor, p.bay(), &slab), 0);
  SpPutInf put;
  ClearMakeSpInf(put);
  put.HostElm = p.recordOf(slab);
  put.PosX = 2000, put.PosY = 2000, put.SizeX = 1000, put.SizeY = 800;
  ASSERT_EQ(MakeSpart(p.ctx, kOpenFloor, put), 0);
  const std::string opening = put.GroupName;
  const auto openingFigures = p.figures(opening);
  ASSERT_EQ(p.doc.element(p.doc.groupElement(opening))->group, slab);

  // The same section: rebuilt under its own name.
  SpEditInf same = p.edit(kFloor, slab);
  ASSERT_EQ(PutSpart(p.ctx, kFloor, same, 0, 0), 0);
  EXPECT_EQ(same.NewGroupName, slab);
  EXPECT_EQ(p.ofType(slab, ElementType::Line).size(), 4u);
  EXPECT_EQ(p.doc.element(p.doc.groupElement(opening))->group, slab);

  // Another section renames the slab; the opening moves into the new group as it is.
  SpEditInf renamed = p.edit(kFloor, slab);
  renamed.ListIdx = 1;
  ASSERT_EQ(PutSpart(p.ctx, kFloor, renamed, 0, 0), 0);
  EXPECT_EQ(renamed.NewGroupName, "4#1#S#S2");
  EXPECT_EQ(p.doc.groupElement(slab), 0) << "the old head went with its figures";
  EXPECT_EQ(p.doc.element(p.doc.groupElement(opening))->group, "4#1#S#S2");
  EXPECT_EQ(p.figures(opening), openingFigures) << "the opening is not redrawn";
  EXPECT_EQ(p.ofType("4#1#S#S2", ElementType::Line).size(), 4u);
  EXPECT_EQ(p.read<SpFloorInf>("4#1#S#S2", kFloor).Sect.Symbol, "S2");
  EXPECT_TRUE(renamed.FloorEdit.Vertex.empty());

  // A slab whose boundary line is gone cannot be rebuilt and stays as it was.
  SpEditInf lost = p.edit(kFloor, "4#1#S#S2");
  lost.FloorEdit.Vertex[1].VtxNo = 99;
  const auto figures = p.figures("4#1#S#S2");
  EXPECT_EQ(PutSpart(p.ctx, kFloor, lost, 0, 0), -1);
  EXPECT_EQ(p.figures("4#1#S#S2"), figures);

  // A new slab through PutSpart takes the next id.
  SpEditInf fresh = p.edit(kFloor, "4#1#S#S2");
  ASSERT_EQ(PutSpart(p.ctx, kFloor, fresh, 0, 1), 0);
  EXPECT_EQ(fresh.NewGroupName, "4#2#S#S2");
}

}  // namespace
