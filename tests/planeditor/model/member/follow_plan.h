/*
 * Sets up a small drawing, places members on it through the model's own build calls and reads back
 * what ended up there. The constructor fills the document and the section lists, storey() picks
 * the storey, and column() and member() return group names by which recordOf(), read(), figures()
 * and edit() reach the member again. The helpers share one document, context and property store,
 * so a build uses whichever storey was chosen last. moveGridAlongX() shifts the grid but not the
 * members, and returns the ids that the member move is then given.
 */
#pragma once
// A small framing plan for the following edits, the moves with a span change and the geometric
// searches: X grid lines (kind -2) at y 0 and 6000 crossed by Y grid lines (kind -1) at x 0,
// 6000 and 12000, an intersection at each crossing (ids 100 + 10 j + i), and two storeys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "member_model.h"
#include "planeditor/model/member/following_edits.h"
#include "planeditor/model/member/line_members.h"
#include "planeditor/model/member/placement.h"
#include "planeditor/model/member/user_area.h"

namespace follow_test {

using namespace planeditor::model;
using namespace planeditor::model::member;
using platform::cad::Document;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;

inline constexpr int kGridLayer = 2;
inline constexpr int kCrossLayer = 3;
inline constexpr int kAuxLayer = 4;
inline constexpr int kMark1 = 20;
// Two above the first mark, because a storey also draws on the layer after its mark: a column
// outline of the upper storey is expected on kMark2 + 1 = 23.
inline constexpr int kMark2 = 22;

inline start::SectionEntry entry(std::string code, std::string mark, std::vector<double> sizes, int floor = 0) {
  return tests::members::section(std::move(code), std::move(mark), std::move(sizes), 1, floor);
}

struct FollowPlan : tests::members::MemberModel {
  std::vector<ElementNo> xLines;  // constant y: 0, 6000
  std::vector<ElementNo> yLines;  // constant x: 0, 6000, 12000
  std::vector<ElementNo> points;  // j * 3 + i: (6000 i, 6000 j)

  FollowPlan() : MemberModel(kMark1) {
    doc.setLayerInfo(kGridLayer, kGridLineLayer, false, true, true);
    doc.setLayerInfo(kCrossLayer, kCrossPointLayer, false, true, true);
    doc.setLayerInfo(kAuxLayer, kAuxLineLayer, false, true, true);
    storeyLayers(kMark1, "1");
    storeyLayers(kMark2, "2");
    // storey() indexes this list, so the position of an entry is its floor number.
    data.floors = {start::FloorInf{"1", "1", kMark1, 3000}, start::FloorInf{"2", "2", kMark2, 3000}};
    // Tests pick sections by position, so inserting an entry shifts their choices. Position 2 is
    // the 500 x 400 column of floor 1, and position 2 of the beam list is that floor's G1.
    data.sections[start::kPlrList] = {entry("C", "C1", {600, 0, 600, 0}), entry("C", "C2", {1200, 0, 1200, 0}),
                               entry("C", "C5", {500, 0, 400, 0}, 1)};
    data.sections[start::kBmList] = {entry("G", "G1", {300, 600, 0, 0, 0}), entry("G", "G2", {400, 700, 0, 0, 0}),
                              entry("G", "G1", {300, 600, 0, 0, 0}, 1)};
    data.sections[start::kWalList] = {entry("W", "W15", {150}), entry("W", "W20", {200})};
    data.sections[start::kContFootingList] = {entry("N", "N1", {800, 500})};
    data.sections[start::kParaList] = {entry("Z", "Z1", {120})};
    data.sections[start::kStepList] = {entry("K", "K1", {})};
    data.sections[start::kSleeveList] = {entry("Y", "Y100", {100, 0})};
    data.sections[start::kFitList] = {entry("X", "AW1", {1800, 1200})};
    data.sections[start::kFlrList] = {entry("S", "S1", {150, 0})};
    // Both line families number from 1, so a line is identified by kind and id together. The
    // second end point is the one at the larger x, which moveGridAlongX relies on.
    for (int j = 0; j < 2; ++j) xLines.push_back(line({-1000, j * 6000.0}, {13000, j * 6000.0}, -2, j + 1));
    for (int i = 0; i < 3; ++i) yLines.push_back(line({i * 6000.0, -1000}, {i * 6000.0, 7000}, -1, i + 1));
    for (int j = 0; j < 2; ++j)
      for (int i = 0; i < 3; ++i) points.push_back(cross(i * 6000.0, j * 6000.0, 100 + j * 10 + i));
  }

  ElementNo line(Point a, Point b, I2 kind, I4 id, int layer = kGridLayer) {
    return tagged(doc.addLine(a, b), layer, kind, id);
  }
  ElementNo cross(double x, double y, I4 id) {
    const ElementNo no = tagged(doc.addPoint({x, y}), kCrossLayer, 1, id);
    doc.setUserI2(no, 8, 1);
    return no;
  }
  // Storey 0 or 1 becomes the one members are built on.
  void storey(int floor) {
    // Floor and mark layer must change together, or members would be built for one storey on the
    // layers of the other. The index is unchecked: floor must be 0 or 1.
    ctx.floor = floor;
    ctx.markLayer = data.floors[static_cast<std::size_t>(floor)].markLayerNo;
  }
  std::string column(int point, int listIdx = 0, double posX = 0, double posY = 0) {
    SpPutInf put;
    // Clears the fields that are not set below. EXPECT is used because ASSERT cannot leave a
    // function that returns a value, so a failed build is reported and the test runs on.
    ClearMakeSpInf(put);
    put.CrossElm = points[static_cast<std::size_t>(point)];
    put.ListIdx = static_cast<I2>(listIdx);
    put.Point.PosX = posX;
    put.Point.PosY = posY;
    EXPECT_EQ(MakeSpart(ctx, kPillar, put), 0);
    return put.GroupName;
  }
  // a and b index points, they are not grid ids, and they set the direction: end 0 of the record
  // belongs to a, end 1 to b.
  std::string member(int kind, ElementNo on, int a, int b, int listIdx = 0, std::array<I2, 2> endKind = {0, 0}) {
    SpPutInf put;
    ClearMakeSpInf(put);
    put.LineElm = on;
    put.PointElm = {points[static_cast<std::size_t>(a)], points[static_cast<std::size_t>(b)]};
    put.ListIdx = static_cast<I2>(listIdx);
    put.Line.EndSpKind = endKind;
    EXPECT_EQ(MakeSpart(ctx, kind, put), 0);
    return put.GroupName;
  }
  // The figure holding the record of the group (its text, else its first figure).
  ElementNo recordOf(const std::string& group) const {
    // Only a fallback: a text wins wherever it stands in the group. A group without figures gives
    // 0.
    ElementNo first = 0;
    for (const ElementNo no : doc.groupElements(group)) {
      const Element* e = doc.element(no);
      if (!e || e->type == ElementType::Group) continue;
      if (e->type == ElementType::Text) return no;
      if (first == 0) first = no;
    }
    return first;
  }
  template <class R>
  R read(const std::string& group, int kind) {
    // The record passes through the shared property store, so each read replaces the current R
    // there; the caller gets a copy. R must be the record type of kind.
    I4 id = 0;
    EXPECT_EQ(ReadSpUserArea(doc, property, recordOf(group), kind, id), 0) << group;
    return property.current<R>();
  }
  // A rebuild gives a member new element numbers, so comparing this list before and after shows
  // whether the member was touched.
  std::vector<ElementNo> figures(const std::string& group) const {
    std::vector<ElementNo> out;
    for (const ElementNo no : doc.groupElements(group))
      if (const Element* e = doc.element(no); e && e->type != ElementType::Group) out.push_back(no);
    return out;
  }
  const Element* figure(const std::string& group, ElementType type, bool visible = true) const {
    for (const ElementNo no : doc.groupElements(group))
      if (const Element* e = doc.element(no); e && e->type == type && e->visible == visible) return e;
    return nullptr;
  }
  // An edit record of the member as it stands.
  SpEditInf edit(int kind, const std::string& group) {
    // Reads with the current floor, so select the member's storey first.
    SpEditInf e;
    EXPECT_TRUE(ReadSpEdit(ctx, kind, recordOf(group), ctx.floor, e));
    return e;
  }
};

// What the grid's span change does to the drawing: every grid element at or beyond the Y grid
// line moves by d along x, the X grid lines across it are lengthened.
struct SpanMove {
  std::vector<I4> pointIds;
  std::vector<std::pair<int, int>> lines;
};

inline SpanMove moveGridAlongX(FollowPlan& p, ElementNo line, double d) {
  SpanMove out;
  const double at = p.doc.element(line)->points[0].x;
  std::vector<ElementNo> move;
  for (const ElementNo no : p.points)
    if (p.doc.element(no)->points[0].x >= at - 0.5) {
      move.push_back(no);
      out.pointIds.push_back(p.doc.userArea(no).i4(2));
    }
  // The line itself is left out here and added once after the loop, so it is not listed twice.
  for (const ElementNo no : p.yLines)
    if (no != line && p.doc.element(no)->points[0].x >= at - 0.5) {
      move.push_back(no);
      out.lines.emplace_back(-1, p.doc.userArea(no).i4(2));
    }
  move.push_back(line);
  out.lines.emplace_back(-1, p.doc.userArea(line).i4(2));
  p.doc.editMove(move, {0, 0}, 0, 1, false, false, {d, 0});
  for (const ElementNo no : p.xLines) {
    auto pts = p.doc.element(no)->points;
    pts[1].x += d;
    p.doc.setPoints(no, pts);
  }
  return out;
}

}  // namespace follow_test
