// Placing isolated footings and columns at grid intersections.
#include "planeditor/model/member/placement.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "member_model.h"
#include "planeditor/model/member/user_area.h"

namespace {

using namespace planeditor::model;
using namespace planeditor::model::member;
using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;

// Places footings and columns at tagged intersections of an in-memory drawing and compares the
// figures, group names and stored records with values worked out by hand. A PlacementPlan supplies
// the layers and a small section table, and its place() fills the input for MakeSpart, which draws
// a new member and hands out its id. Later tests call DrawFoundation and PutSpart directly to
// redraw existing members. Ids come from counters held in the plan, one per kind, so the order of
// placements within a test decides the names it expects.
constexpr int kPlacementCrossLayer = 3;
constexpr int kPlacementMark = 20;

start::SectionEntry placementEntry(std::string code, std::string mark, int type, std::vector<double> sizes) {
  return tests::members::section(std::move(code), std::move(mark), std::move(sizes), type);
}

// A storey "1" with its two member layers, the intersection layer and a few sections.
struct PlacementPlan : tests::members::MemberModel {
  // The tests choose sections by their position in these lists, so the order matters: footings 0
  // to 4 are F1, F8, F9, F4 and F3, columns 0 to 2 are C1, C2 and C3. New entries belong at the
  // end.
  PlacementPlan() : MemberModel(kPlacementMark) {
    doc.setLayerInfo(kPlacementCrossLayer, kCrossPointLayer, false, true, true);
    storeyLayers(kPlacementMark, "1");
    doc.setLayerInfo(0, "0", true, true, true);
    // Footings keep B, a, D, b (then height): see the section reader.
    data.sections[start::kFootingList] = {placementEntry("F", "F1", 1, {2000, 0, 1500, 0, 800, 0}),
                                   placementEntry("F", "F8", 8, {3000, 500, 3000, 0, 800, 0}),
                                   placementEntry("F", "F9", 8, {3000, 1600, 3000, 0, 800, 0}),
                                   placementEntry("F", "F4", 4, {2000, 0, 2000, 0, 800, 0}),
                                   placementEntry("F", "F3", 3, {1000, 0, 600, 0, 800, 0})};
    data.sections[start::kPlrList] = {placementEntry("C", "C1", 1, {600, 0, 600, 0}), placementEntry("C", "C2", 1, {500, 0, 700, 0}),
                               placementEntry("C", "C3", 2, {700, 0, 0, 0})};
  }

  ElementNo cross(double x, double y, I4 id) { return tagged(doc.addPoint({x, y}), kPlacementCrossLayer, 1, id); }

  // Returns MakeSpart's own code: 0 for a member placed, 1 when the intersection already has one
  // of that kind, -1 for input that cannot be built.
  int place(int kind, ElementNo at, int listIdx, double dx = 0, double dy = 0, double angle = 0, I2 reverse = 0,
            std::string* name = nullptr) {
    SpPutInf put;
    ClearMakeSpInf(put);
    put.CrossElm = at;
    put.ListIdx = static_cast<I2>(listIdx);
    put.Point.PosX = dx;
    put.Point.PosY = dy;
    put.Point.Angle = angle;
    put.Point.Reverse = reverse;
    const int r = MakeSpart(ctx, kind, put);
    if (name) *name = put.GroupName;
    return r;
  }

  // The pointers belong to the document, so the tests read them before they place further members.
  std::vector<const Element*> figures(const std::string& group, ElementType type) const {
    std::vector<const Element*> out;
    for (const ElementNo no : doc.groupElements(group))
      if (const Element* e = doc.element(no); e && e->type == type) out.push_back(e);
    return out;
  }
};

TEST(MemberPlacement, FootingOutlineMarkerAndText) {
  PlacementPlan p;
  const ElementNo g = p.cross(0, 0, 101);
  std::string name;
  ASSERT_EQ(p.place(1, g, 0, 100, -50, 0, 0, &name), 0);
  // The name is made of kind, id, section code and mark, joined by #.
  EXPECT_EQ(name, "1#1#F#F1");
  const auto outline = p.figures(name, ElementType::Polygon);
  ASSERT_EQ(outline.size(), 1u);
  EXPECT_EQ(outline[0]->layer, kPlacementMark + 1);
  // The centre is the intersection moved by (100, -50): x runs from 100 - 1000 to 100 + 1000 and y
  // from -50 - 750 to -50 + 750. The outline starts top left, goes clockwise and repeats its first
  // point to close. The marker stays on the intersection itself, while the label moves with the
  // offset.
  const std::vector<Point> corners{{-900, 700}, {1100, 700}, {1100, -800}, {-900, -800}, {-900, 700}};
  EXPECT_EQ(outline[0]->points, corners);
  const auto marker = p.figures(name, ElementType::Circle);
  ASSERT_EQ(marker.size(), 1u);
  EXPECT_EQ(marker[0]->points[0], (Point{0, 0}));
  EXPECT_EQ(marker[0]->layer, kPlacementMark);
  const auto text = p.figures(name, ElementType::Text);
  ASSERT_EQ(text.size(), 1u);
  EXPECT_EQ(text[0]->text, "FF1");
  EXPECT_EQ(text[0]->points[0], (Point{100, -50}));
  EXPECT_EQ(text[0]->attr.lineColor, 0);

  // Every figure carries the record.
  for (const Element* e : {marker[0], outline[0], text[0]}) {
    I4 id = 0;
    ASSERT_EQ(ReadSpUserArea(p.doc, p.property, e->no, 1, id), 0);
    EXPECT_EQ(id, 1);
    // Reading a figure's record puts it into the shared property, so this has to come after the
    // read, and the next read may change what it refers to.
    const auto& r = p.property.current<SpFoundationInf>();
    EXPECT_EQ(r.Point.PointNo, 101);
    EXPECT_EQ(r.Sect.ListSize1, 2000);
    EXPECT_EQ(r.Sect.ListSize2, 1500);
    EXPECT_EQ(r.PModel[8], -1);
  }
  ElementNo main = 0;
  EXPECT_TRUE(SearchSpElmNo(p.doc, 1, 1, main, &p.index));
  EXPECT_EQ(main, outline[0]->no);
  EXPECT_TRUE(p.doc.groupElement(name));

  // A second footing at the point is refused; the counter stays.
  const auto count = p.doc.elementCount();
  // The return value 1 marks an occupied intersection. Nothing is drawn and no id is used up, so
  // the next footing would still get 2.
  EXPECT_EQ(p.place(1, g, 0), 1);
  EXPECT_EQ(p.doc.elementCount(), count);
  EXPECT_EQ(p.counters.counter(1), 1);
  // A column may stand there; a second one may not.
  EXPECT_EQ(p.place(5, g, 0), 0);
  EXPECT_EQ(p.place(5, g, 1), 1);
}

TEST(MemberPlacement, FootingShapesTurnsAndMirrors) {
  PlacementPlan p;
  std::string name;
  ASSERT_EQ(p.place(1, p.cross(0, 0, 1), 1, 0, 0, 0, 0, &name), 0);
  const auto hex = p.figures(name, ElementType::Polygon);
  ASSERT_EQ(hex.size(), 1u);
  // Six corners and the repeated first one: a triangle with its tips cut off. The cut of 500 is
  // the length of the top edge and is also taken from both ends of the base, 3000 - 2 * 500 =
  // 2000.
  ASSERT_EQ(hex[0]->points.size(), 7u);
  const auto& q = hex[0]->points;
  EXPECT_NEAR(q[1].x - q[0].x, 500, 1e-9);
  EXPECT_NEAR(q[1].y, q[0].y, 1e-9);
  EXPECT_NEAR(q[3].x - q[4].x, 2000, 1e-9);
  EXPECT_NEAR(q[3].y, q[4].y, 1e-9);

  const auto before = p.doc.elementCount();
  // Two cuts of 1600 take 3200 from a base of 3000, so no bottom edge is left.
  EXPECT_EQ(p.place(1, p.cross(5000, 0, 2), 2), -1) << "a cut too wide for the triangle";
  EXPECT_EQ(p.place(1, p.cross(10000, 0, 3), 3), -1) << "shape 4 cannot be drawn";
  EXPECT_EQ(p.doc.elementCount(), before + 2) << "only the two intersections were added";
  EXPECT_EQ(p.counters.counter(1), 1);

  // The right angle of shape 3 is bottom left; mirrored it is top left.
  ASSERT_EQ(p.place(1, p.cross(0, 5000, 4), 4, 0, 0, 0, 1, &name), 0);
  const auto tri = p.figures(name, ElementType::Polygon);
  ASSERT_EQ(tri.size(), 1u);
  // The section is 1000 by 600 around (0, 5000), so x runs from -500 to 500 and y from 4700 to
  // 5300. Mirroring swaps top and bottom, which moves the right angle to (-500, 5300).
  const std::vector<Point> mirrored{{-500, 4700}, {500, 5300}, {-500, 5300}, {-500, 4700}};
  ASSERT_EQ(tri[0]->points.size(), mirrored.size());
  for (std::size_t i = 0; i < mirrored.size(); ++i) {
    EXPECT_NEAR(tri[0]->points[i].x, mirrored[i].x, 1e-9) << i;
    EXPECT_NEAR(tri[0]->points[i].y, mirrored[i].y, 1e-9) << i;
  }
  // Turned by 90 degrees about its centre.
  ASSERT_EQ(p.place(1, p.cross(0, 9000, 5), 0, 0, 0, 90, 0, &name), 0);
  const auto turned = p.figures(name, ElementType::Polygon);
  ASSERT_EQ(turned.size(), 1u);
  // The first corner, top left at (-1000, 750) from the centre, goes to (-750, -1000) under a
  // counterclockwise quarter turn.
  EXPECT_NEAR(turned[0]->points[0].x, -750, 1e-9);
  EXPECT_NEAR(turned[0]->points[0].y, 9000 - 1000, 1e-9);
}

TEST(MemberPlacement, ColumnsTurnOnlyPastOneDegreeAndNeverWhenRound) {
  PlacementPlan p;
  struct Case {
    int listIdx;
    double angle;
    double halfX, halfY;  // of the outline's extent
    ElementType type;
  };
  // The 500 by 700 column keeps its half extents 250 and 350 at 0.5 degrees and swaps them at 90.
  // The round one keeps its radius of 700 / 2 at any angle.
  const Case cases[] = {{1, 0.5, 250, 350, ElementType::Polygon},
                        {1, 90, 350, 250, ElementType::Polygon},
                        {2, 45, 350, 350, ElementType::Circle}};
  double x = 0;
  for (const auto& c : cases) {
    std::string name;
    ASSERT_EQ(p.place(5, p.cross(x, 0, static_cast<I4>(x / 1000 + 1)), c.listIdx, 0, 0, c.angle, 1, &name), 0);
    const auto outline = p.figures(name, c.type);
    ASSERT_FALSE(outline.empty()) << c.angle;
    // A column's group also holds the small reference circle drawn before the outline, so for a
    // round column the outline is the last circle.
    const Element* e = c.type == ElementType::Circle ? outline.back() : outline.front();
    if (c.type == ElementType::Circle) {
      EXPECT_EQ(e->radius, 350);
    } else {
      double maxX = -1e18, maxY = -1e18;
      for (const Point& pt : e->points) maxX = std::max(maxX, pt.x - x), maxY = std::max(maxY, pt.y);
      EXPECT_NEAR(maxX, c.halfX, 1e-9) << c.angle;
      EXPECT_NEAR(maxY, c.halfY, 1e-9) << c.angle;
    }
    const auto text = p.figures(name, ElementType::Text);
    ASSERT_EQ(text.size(), 1u);
    EXPECT_EQ(text[0]->attr.textPosition, 7);
    EXPECT_EQ(text[0]->attr.lineColor, 4);
    x += 1000;
  }
}

TEST(MemberPlacement, IdsContinueFromTheDrawing) {
  PlacementPlan p;
  // Heads left by earlier work, with a gap between 7 and 12. Numbering goes on from the highest id
  // of the kind and does not fill gaps. They must exist before the first placement to be counted.
  for (const char* existing : {"5#7#C#C1", "5#12#C#C1"}) p.doc.addGroupHead(existing);
  std::string a, b;
  ASSERT_EQ(p.place(5, p.cross(0, 0, 1), 0, 0, 0, 0, 0, &a), 0);
  ASSERT_EQ(p.place(5, p.cross(6000, 0, 2), 0, 0, 0, 0, 0, &b), 0);
  EXPECT_EQ(a, "5#13#C#C1");
  EXPECT_EQ(b, "5#14#C#C1");
}

TEST(MemberPlacement, RefusedInputsDrawNothing) {
  PlacementPlan p;
  const ElementNo g = p.cross(0, 0, 1);
  const auto count = p.doc.elementCount();
  EXPECT_EQ(p.place(5, g, 9), -1) << "no such column entry";
  EXPECT_EQ(p.place(1, 0, 0), -1) << "no intersection";
  const ElementNo notCross = p.doc.addPoint({5, 5});
  EXPECT_EQ(p.place(1, notCross, 0), -1);
  EXPECT_EQ(p.place(7, g, 0), -1);
  // The one extra element is the untagged point added above; the refused calls left nothing
  // behind.
  EXPECT_EQ(p.doc.elementCount(), count + 1);
  SpFoundationInf r;
  EXPECT_FALSE(DrawFoundation(p.ctx, g, 0, r, "", "5#1#F#F1")) << "a footing's name begins with 1";
  EXPECT_FALSE(DrawFoundation(p.ctx, g, 0, r, "", "1#1"));
}

TEST(MemberPlacement, RewriteReplacesTheOldFiguresOnlyOnSuccess) {
  PlacementPlan p;
  const ElementNo g = p.cross(0, 0, 1);
  std::string name;
  ASSERT_EQ(p.place(1, g, 0, 0, 0, 0, 0, &name), 0);
  const auto old = p.doc.groupElements(name);
  std::vector<ElementNo> oldFigures;
  for (const ElementNo no : old)
    if (p.doc.element(no)->type != ElementType::Group) oldFigures.push_back(no);
  SpFoundationInf r = p.property.current<SpFoundationInf>();
  // The arguments after the record are the old group to replace and the new name, here the same. A
  // failed build must leave the old figures in place, otherwise the member would be lost.
  EXPECT_FALSE(DrawFoundation(p.ctx, g, 3, r, name, name)) << "shape 4";
  EXPECT_EQ(p.doc.groupElements(name), old);
  ASSERT_TRUE(DrawFoundation(p.ctx, g, 4, r, name, name));
  const auto now = p.doc.groupElements(name);
  // The same number of elements with none of the old figures among them means the member was
  // replaced and not drawn twice.
  EXPECT_EQ(now.size(), old.size());
  for (const ElementNo no : oldFigures) EXPECT_FALSE(p.doc.exists(no));
}

}  // namespace

namespace {

// PutSpart is the path for edited members: with an old group name it redraws that member under its
// id, and without one it builds a new member. Unlike MakeSpart, it uses up an id even when the new
// member cannot be built.
TEST(MemberPlacement, PutSpartRewritesUnderTheNewSectionAndUsesUpIdsOfNewMembers) {
  PlacementPlan p;
  const ElementNo g = p.cross(0, 0, 7);
  std::string name;
  ASSERT_EQ(p.place(5, g, 0, 0, 0, 0, 0, &name), 0);
  EXPECT_EQ(name, "5#1#C#C1");
  p.data.masters.lists[start::kFormList] = {{"普通型枠", "普通"}, {"打放し", "打放"}};

  SpEditInf e;
  ElementNo figure = 0;
  ASSERT_TRUE(SearchSpElmNo(p.doc, 1, 5, figure));
  I4 readId = 0;
  ASSERT_EQ(ReadSpUserArea(p.doc, p.property, figure, 5, readId), 0);
  e.PillarEdit = p.property.current<SpPillarInf>();
  // The values are positions counted from 0 in the form list set above. 1 gives the second entry's
  // full name, while 999, -1 and 5 lie outside the two entries and give empty texts.
  e.PillarEdit.PModel = {1, 999, -1, 5};
  e.ListIdx = 1;
  e.GroupName = name;
  ASSERT_EQ(PutSpart(p.ctx, 5, e, 0, 0), 0);
  EXPECT_EQ(e.NewGroupName, "5#1#C#C2") << "the id stays, the symbol follows the section";
  EXPECT_TRUE(p.doc.groupElements(name).empty());
  EXPECT_EQ(p.doc.groupElement(name), 0) << "the old head went with its figures";
  ElementNo main = 0;
  ASSERT_TRUE(SearchSpElmNo(p.doc, 1, 5, main));
  I4 id = 0;
  ASSERT_EQ(ReadSpUserArea(p.doc, p.property, main, 5, id), 0);
  const auto& r = p.property.current<SpPillarInf>();
  EXPECT_EQ(r.Sect.Symbol, "C2");
  EXPECT_EQ(r.PModelTxt, (std::array<std::string, 4>{"打放し", "", "", ""}));
  EXPECT_EQ(r.Point.PointNo, 7);

  // A new member whose build fails still takes its id.
  SpEditInf n;
  n.PillarEdit.Point.PointNo = 999;  // no such intersection
  EXPECT_EQ(PutSpart(p.ctx, 5, n, 0, -1), -1);
  // The edited column had id 1 and the failed build took 2, so the next success is named with 3.
  EXPECT_EQ(p.counters.counter(5), 2);
  n.PillarEdit.Point.PointNo = 7;
  n.ListIdx = 2;
  ASSERT_EQ(PutSpart(p.ctx, 5, n, 0, -1), 0);
  EXPECT_EQ(n.NewGroupName, "5#3#C#C3");
}

}  // namespace
