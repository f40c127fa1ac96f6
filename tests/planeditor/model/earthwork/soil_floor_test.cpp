#include <gtest/gtest.h>

#include "planeditor/model/earthwork/soil_floor.h"
#include "planeditor/model/member/group_names.h"
#include "planeditor/model/member/user_area.h"

namespace ew = planeditor::model::earthwork;
namespace mm = planeditor::model::member;
using platform::cad::Document;
using platform::cad::ElementNo;
using platform::cad::ElementType;

namespace {

struct Plans {
  Document plan, soil;
  ew::SoilStandSetting stand;
  ew::SoilIdSeries ids;
  ew::SoilFloorContext ctx{&stand, 3000, "1_soil層", {}, &ids, {}, {}};

  Plans() {
    stand.rootSizeExt = {0.3, 0.5, 0.6};
    stand.rootSizeAlpha = {0.3, 0.5, 0.6};
    stand.rootSizeH = {1.5, 1.5, 5, 5};
    for (Document* d : {&plan, &soil}) {
      d->setLayerInfo(1, "通り芯層", false, true, true);
      d->setLayerInfo(2, "任意通り芯層", false, true, true);
      d->setLayerInfo(3, "通り芯交点層", false, true, true);
    }
    plan.setLayerInfo(10, "1F_mark層", false, true, true);
    plan.setLayerInfo(11, "1F_element層", true, true, true);
    soil.setLayerInfo(40, "1_soil層", true, true, true);
    plan.setLayerInfo(1, "通り芯層", true, true, true);
    plan.addLine({0, -1000}, {0, 9000});  // a grid line
    plan.setLayerInfo(11, "1F_element層", true, true, true);
    plan.addPoly({{0, 0}, {1, 1}}, false);  // a polygon without group: not copied
  }

  void footing(ew::I4 id, double x, bool record = true, const std::string& symbol = "F1") {
    const std::string name = "1#" + std::to_string(id) + "#F#" + symbol;
    plan.setLayerInfo(11, "1F_element層", true, true, true);
    plan.addGroupHead(name);
    plan.setCurrentGroup(name);
    const ElementNo fig = plan.addPoly({{x, 0}, {x + 2000, 0}, {x + 2000, 1500}, {x, 1500}, {x, 0}}, true);
    plan.setLayerInfo(10, "1F_mark層", true, true, true);
    plan.addLine({x, 0}, {x + 2000, 1500});
    plan.addText({x, 0}, symbol);
    plan.setCurrentGroup("");
    if (!record) return;
    mm::SpProperty property;
    auto& f = property.current<mm::SpFoundationInf>();
    f.Point.PointNo = 3;
    f.Point.SL = "-1500";
    f.Sect = {"F", symbol, 0, 0};
    ASSERT_TRUE(mm::WriteSpUserArea(plan, property, fig, mm::kFoundation, id));
  }
};

}  // namespace

TEST(RemakeSoilFloor, CopiesTheFloorAndMakesARootPerFooting) {
  Plans p;
  p.footing(1, 0);
  p.footing(2, 5000);
  const auto r = ew::remakeSoilFloor(p.plan, p.soil, p.ctx, "1F");
  ASSERT_EQ(r.result, 0);
  EXPECT_EQ(r.roots, 2);
  EXPECT_EQ(p.soil.layerElements(1).size(), 1u);
  for (const char* root : {"30#1", "30#2"}) EXPECT_NE(p.soil.groupElement(root), 0) << root;
  int marks = 0, polys = 0;
  for (const ElementNo no : p.soil.layerElements(40)) {
    const auto* e = p.soil.element(no);
    if (e->type == ElementType::Line) {
      ++marks;
      EXPECT_FALSE(e->visible);
      EXPECT_EQ(e->attr.lineType, 3);
    }
    if (e->type == ElementType::Polygon) {
      ++polys;
      EXPECT_FALSE(e->group.empty());
    }
    if (e->type != ElementType::Group && e->group.starts_with("1#")) {
      EXPECT_EQ(e->attr.lineColor, 6);
    }
  }
  EXPECT_EQ(marks, 2);
  EXPECT_EQ(polys, 4);  // two footings, two roots
  const auto copy = ew::getSoilSpartInf(p.soil, 0, 2, 1);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->linkedId, 2);
  EXPECT_EQ(copy->linkedKind, 30);

  // Again: the layer is emptied first and the ids count on.
  const auto again = ew::remakeSoilFloor(p.plan, p.soil, p.ctx, "1F");
  ASSERT_EQ(again.result, 0);
  EXPECT_EQ(p.soil.groupElement("30#1"), 0);
  EXPECT_NE(p.soil.groupElement("30#4"), 0);
  EXPECT_EQ(p.soil.layerElements(1).size(), 1u);
}

// A floor that cannot be copied leaves the drawing as it was; a footing whose root cannot be made
// is counted as failed, and the floor stands copied again with the other footings' roots.
TEST(RemakeSoilFloor, AFloorThatCannotBeCopiedLeavesItAsItWasAFootingThatFailsTheOthersMade) {
  Plans p;
  p.footing(1, 0);
  ASSERT_EQ(ew::remakeSoilFloor(p.plan, p.soil, p.ctx, "1F").result, 0);
  const auto before = p.soil.elementMap();
  // A floor the plan does not have.
  const auto none = ew::remakeSoilFloor(p.plan, p.soil, p.ctx, "9F");
  EXPECT_EQ(none.result, -1);
  EXPECT_EQ(none.roots, 0);
  EXPECT_EQ(p.soil.elementMap(), before);

  p.footing(2, 5000, false);  // a footing whose record cannot be read
  p.footing(3, 10000);
  const auto r = ew::remakeSoilFloor(p.plan, p.soil, p.ctx, "1F");
  EXPECT_EQ(r.result, 0);
  EXPECT_EQ(r.failed, 1);
  EXPECT_EQ(r.roots, 2);
  EXPECT_EQ(p.soil.groupElement("30#1"), 0) << "the layer was emptied";
  EXPECT_EQ(p.soil.groupHeads("30#").size(), 2u);
  EXPECT_FALSE(p.soil.groupHeads("1#2#").empty()) << "its copy is there";
}

// An edit of the plan's members reaches their copies: each copy is drawn again from its member
// under the member's name as it now is, its head keeping the link to its root; the roots stay,
// and a member gone from the plan keeps its copy.
TEST(RefreshMemberCopies, TheCopiesFollowTheirPlanMembersAndKeepTheirLinks) {
  Plans p;
  p.footing(1, 0);
  p.footing(2, 5000);
  p.footing(3, 10000);
  ASSERT_EQ(ew::remakeSoilFloor(p.plan, p.soil, p.ctx, "1F").result, 0);
  const auto root = p.soil.groupElements("30#1");
  ASSERT_FALSE(root.empty());
  // Footing 1 becomes F2 and moves 500 to the right; footing 3 is deleted.
  for (const char* gone : {"1#1#F#F1", "1#3#F#F1"}) {
    auto figures = p.plan.groupElements(gone);
    figures.push_back(p.plan.groupElement(gone));
    p.plan.remove(figures);
  }
  p.footing(1, 500, true, "F2");
  const auto copy3 = p.soil.groupElements("1#3#F#F1");

  EXPECT_EQ(ew::refreshMemberCopies(p.plan, p.soil, 40), 2);
  EXPECT_EQ(p.soil.groupElement("1#1#F#F1"), 0);
  ASSERT_NE(p.soil.groupElement("1#1#F#F2"), 0);
  int polys = 0, marks = 0;
  for (const ElementNo no : p.soil.groupElements("1#1#F#F2")) {
    const auto* e = p.soil.element(no);
    EXPECT_EQ(e->layer, 40);
    EXPECT_EQ(e->attr.lineColor, 6);
    if (e->type == ElementType::Polygon) {
      ++polys;
      EXPECT_EQ(e->points.front().x, 500);
    }
    if (e->type == ElementType::Line) {
      ++marks;
      EXPECT_FALSE(e->visible);
      EXPECT_EQ(e->attr.lineType, 3);
    }
    if (e->type == ElementType::Text) {
      EXPECT_EQ(e->text, "F2");
    }
  }
  EXPECT_EQ(polys, 1);
  EXPECT_EQ(marks, 1);
  // The copy is read as the member it now is, still tied to its root.
  const auto copy = ew::getSoilSpartInf(p.soil, 0, 1, 1);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->linkedId, 1);
  EXPECT_EQ(copy->linkedKind, 30);
  EXPECT_EQ(copy->linkFlag, 1);
  mm::SpProperty property;
  mm::SpartInf member;
  ASSERT_TRUE(mm::GetSpartInf(p.soil, property, 0, 1, mm::kFoundation, member));
  EXPECT_EQ(member.Symbol, "F2");
  EXPECT_EQ(p.soil.groupElements("30#1"), root);
  EXPECT_EQ(p.soil.groupElements("1#3#F#F1"), copy3);
  EXPECT_EQ(p.soil.groupElements("1#2#F#F1").size(), 3u);
}
