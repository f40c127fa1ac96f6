/*
 * Checks the coloured fills behind member figures: when drawSpFill makes or removes one, which
 * colour it takes, how setSpZOrder stacks them and what redrawSpFill leaves on the plan. The
 * fixture builds two storeys with short section lists, and add draws a member's outline and mark
 * the way the fill code expects to find them. A fill joins its member's group, so fillsOf finds it
 * through the group name. Stacking is a separate step, run after the fills are drawn.
 */
#include "planeditor/model/member_fills.h"

#include <gtest/gtest.h>

#include "planeditor/model/member_display.h"
#include "planeditor/model/members.h"

namespace planeditor::model {
namespace {

using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;

// One storey ("1階/2G") with a column list holding C1 (structure type 4, SRC) and C2 (plain).
class MemberFillsTest : public ::testing::Test {
 protected:
  // The section lists must be in place before a column is filled, because its colour depends on
  // the structure type found there. C1 and C2 differ in that type, 4 against 0, which gives the
  // two colours the first test tells apart.
  MemberFillsTest() {
    makePlanLayers(context.plan);
    start::StartData data;
    mark = context.plan.layerInfo("2_mark層")->number;
    data.floors = {{"1", "2", mark, 3500}, {"2", "3", context.plan.layerInfo("3_mark層")->number, 3500}};
    start::SectionEntry c1{"C", "1", "2", 0, 1, 4, "", {600, 0, 600, 0}};
    start::SectionEntry c2{"C", "2", "2", 0, 1, 0, "", {500, 0, 500, 0}};
    start::SectionEntry g1{"G", "1", "2", 0, 0, 0, "", {300, 600}};
    data.sections[start::kPlrList] = {c1, c2};
    data.sections[start::kBmList] = {g1};
    context.setStartData(data);
  }
  // A member of the kind with a closed square figure (or four tagged lines for slabs) on the
  // storey's element layer and a mark text on its mark layer.
  std::string add(int kind, int id, const std::string& code, const std::string& symbol, Point at = {0, 0},
                  int floorMark = -1) {
    // A negative floorMark means the first storey. Outlines go on layer m + 1 and the mark on m,
    // and m is left as the current layer, which the first test relies on when it checks that
    // drawSpFill restores it.
    auto& plan = context.plan;
    const int m = floorMark < 0 ? mark : floorMark;
    const std::string group = spGroupName(kind, id, code, symbol);
    plan.addGroupHead(group);
    plan.setCurrentGroup(group);
    plan.setLayerInfo(m + 1, plan.layerInfo(m + 1)->name, true, true, true);
    const Point a = at, b{at.x + 600, at.y}, c{at.x + 600, at.y + 600}, d{at.x, at.y + 600};
    if (kind == 3 || kind == 4) {
      // Made out of order; their tags give the walk round the outline.
      const ElementNo l3 = plan.addLine(c, d), l1 = plan.addLine(a, b), l4 = plan.addLine(d, a), l2 = plan.addLine(b, c);
      for (const auto& [no, tag] : {std::pair{l1, 1}, std::pair{l2, 2}, std::pair{l3, 3}, std::pair{l4, 4}})
        plan.setTag(no, tag);
      // For slabs only the line tagged 1 carries the kind, whereas a closed figure carries both
      // kind and ID.
      plan.setUserI2(l1, kMemberKindOffset, static_cast<std::int16_t>(kind));
    } else {
      const ElementNo figure = plan.addPoly({a, b, c, d}, true);
      plan.setUserI2(figure, kMemberKindOffset, static_cast<std::int16_t>(kind));
      plan.setUserI4(figure, kMemberIdOffset, id);
    }
    plan.setLayerInfo(m, plan.layerInfo(m)->name, true, true, true);
    plan.addText({at.x + 300, at.y + 300}, code + symbol);
    plan.setCurrentGroup("");
    return group;
  }
  // Filters by element type because the group also holds the outline and the mark text. Asking for
  // the count as well as the element lets the tests notice a second fill painted over the first.
  std::vector<const Element*> fillsOf(const std::string& group) const {
    std::vector<const Element*> out;
    for (const ElementNo no : context.plan.groupElements(group))
      if (const Element* e = context.plan.element(no); e->type == ElementType::Fill) out.push_back(e);
    return out;
  }
  // Uses at, so a misspelt colour key throws instead of comparing with a default colour.
  std::uint32_t colour(const char* key) const { return context.dispSet.fillColors.at(key); }

  EditorContext context;
  int mark = 0;
};

TEST_F(MemberFillsTest, AFillTakesTheColourOfItsKindOrOfItsSectionsStructureType) {
  const struct {
    int kind;
    const char* code;
    const char* symbol;
    const char* key;
  } cases[] = {
      {5, "C", "1", "PColP_SRC"},   // type 4 of the column list
      {6, "C", "1", "PColP_SRC"},   // set-back columns read the same list
      {5, "C", "2", "PColPillar"},  // a plain type
      {5, "C", "9", "PColPillar"},  // not in the list: the storey has no "無" either
      {7, "G", "1", "PColBeam"},
      {1, "F", "1", "PColFoundation"},
      {15, "", "S1", "PColSleeve"},
  };
  int id = 0;
  for (const auto& k : cases) {
    const std::string group = add(k.kind, ++id, k.code, k.symbol, {id * 1000.0, 0});
    ASSERT_TRUE(drawSpFill(context, group)) << group;
    const auto fills = fillsOf(group);
    ASSERT_EQ(fills.size(), 1u) << group;
    EXPECT_EQ(static_cast<std::uint32_t>(fills[0]->fillRgb), colour(k.key)) << group;
    EXPECT_EQ(fills[0]->layer, context.plan.layerInfo(kFillLayer)->number);
    // The fill carries its member's kind itself; the stacking test reads the kind from there to
    // check the order.
    EXPECT_EQ(context.plan.userArea(fills[0]->no).i2(kMemberKindOffset), k.kind);
    EXPECT_EQ(fills[0]->points.size(), 4u);
  }
  EXPECT_EQ(context.plan.currentGroup(), "");
  EXPECT_EQ(context.plan.currentLayer(), mark) << "the layer of new elements is put back";
}

TEST_F(MemberFillsTest, ASwitchedOffFillOrFigureTakesTheOldFillAndMakesNone) {
  const std::string column = add(5, 1, "C", "1");
  const std::string sleeve = add(15, 2, "", "S1", {2000, 0});
  ASSERT_TRUE(drawSpFill(context, column));
  ASSERT_TRUE(drawSpFill(context, sleeve));
  // The pillar fill switch and the figure flag further down are independent, and either one is
  // enough to stop a fill. A refused call returns false but still removes the fill drawn earlier,
  // so stale colour cannot stay behind.
  context.dispSet.fillSwitches["PdispPillar"] = false;
  EXPECT_FALSE(drawSpFill(context, column));
  EXPECT_TRUE(fillsOf(column).empty());
  context.dispSet.fillSwitches["PdispPillar"] = true;
  EXPECT_TRUE(drawSpFill(context, column));
  // Sleeves follow the beams' figure switch.
  context.spDispSw.flags[displayFamily(7)][0] = 0;
  EXPECT_FALSE(drawSpFill(context, sleeve));
  EXPECT_TRUE(fillsOf(sleeve).empty());
  // Switching off the beams' family leaves the column's fill alone, since columns have a family of
  // their own.
  EXPECT_EQ(fillsOf(column).size(), 1u);
}

TEST_F(MemberFillsTest, AMemberWithoutOutlineLosesItsFill) {
  const std::string column = add(5, 1, "C", "1");
  ASSERT_TRUE(drawSpFill(context, column));
  // Moving the polygon to layer 0 takes it off the element layer, so the member still has its
  // group and mark but no outline to fill. The type test keeps the existing fill where it is, so
  // its disappearance is the work of drawSpFill.
  for (const ElementNo no : context.plan.groupElements(column))
    if (context.plan.element(no)->type == ElementType::Polygon) context.plan.setLayer(no, 0);
  EXPECT_FALSE(drawSpFill(context, column));
  EXPECT_TRUE(fillsOf(column).empty());
}

TEST_F(MemberFillsTest, SlabsAreFilledAlongTheirOutlineInTagOrder) {
  const std::string floor = add(4, 1, "S", "1");
  ASSERT_TRUE(drawSpFill(context, floor));
  const auto fills = fillsOf(floor);
  ASSERT_EQ(fills.size(), 1u);
  // Four points means the lines were joined at shared corners; taking both ends of each line would
  // give eight.
  EXPECT_EQ(fills[0]->points.size(), 4u);
  EXPECT_EQ(static_cast<std::uint32_t>(fills[0]->fillRgb), colour("PColFloor"));
}

TEST_F(MemberFillsTest, FillsStackKindByKindBehindEverything) {
  const std::string column = add(5, 1, "C", "1");
  const std::string slab = add(3, 2, "FS", "1", {0, 2000});
  const std::string beam = add(7, 3, "G", "1", {2000, 0});
  // Drawn in the order column, slab, beam (5, 3, 7), which differs from the expected 3, 7, 5, so
  // the result cannot come from creation order.
  for (const auto& g : {column, slab, beam}) ASSERT_TRUE(drawSpFill(context, g));
  EXPECT_TRUE(setSpZOrder(context.plan));
  std::vector<int> kinds;
  std::size_t firstNonFill = 0, lastFill = 0, at = 0;
  for (const ElementNo no : context.plan.drawOrder()) {
    // The walk runs from back to front. Group heads advance the position but count neither as fill
    // nor as other content, so one lying among the fills does not upset the comparison.
    const Element* e = context.plan.element(no);
    if (e->type == ElementType::Fill) {
      kinds.push_back(context.plan.userArea(no).i2(kMemberKindOffset));
      lastFill = at;
    } else if (e->type != ElementType::Group && firstNonFill == 0) {
      firstNonFill = at;
    }
    ++at;
  }
  EXPECT_EQ(kinds, (std::vector<int>{3, 7, 5})) << "footing slabs at the back, columns in front of beams";
  EXPECT_LT(lastFill, firstNonFill);
}

// The slabs overlap: the first covers 0 to 600 both ways and the second starts at (500, 500), so
// their order shows on the plan. Kind alone cannot rank them, and a call that sent equal kinds to
// the back one by one would reverse them every time. Comparing after each call catches such a
// flip.
TEST_F(MemberFillsTest, FillsOfOneKindKeepTheirStackingAtEveryCall) {
  const std::string first = add(4, 1, "S", "1");
  const std::string second = add(4, 2, "S", "2", {500, 500});
  for (const auto& g : {first, second}) ASSERT_TRUE(drawSpFill(context, g));
  const auto fillOrder = [this] {
    std::vector<std::string> groups;
    for (const ElementNo no : context.plan.drawOrder())
      if (const Element* e = context.plan.element(no); e->type == ElementType::Fill) groups.push_back(e->group);
    return groups;
  };
  ASSERT_TRUE(setSpZOrder(context.plan));
  const auto once = fillOrder();
  ASSERT_EQ(once.size(), 2u);
  for (int call = 0; call < 3; ++call) {
    ASSERT_TRUE(setSpZOrder(context.plan));
    EXPECT_EQ(fillOrder(), once) << "call " << call;
  }
}

TEST_F(MemberFillsTest, RedrawPaintsTheShownStoreyOnlyAndRemovesEveryOtherFill) {
  const std::string here = add(5, 1, "C", "1");
  const std::string there = add(5, 2, "C", "1", {0, 0}, context.data.floors[1].markLayerNo);
  // The second storey has to be current while its column is painted; going back to the first then
  // leaves a fill that redrawSpFill must clear. The first storey's column has no fill until that
  // redraw.
  context.curFlr = 1;
  ASSERT_TRUE(drawSpFill(context, there));
  context.curFlr = 0;
  EXPECT_EQ(redrawSpFill(context), 0);
  EXPECT_EQ(fillsOf(here).size(), 1u);
  EXPECT_TRUE(fillsOf(there).empty());
  redrawSpFill(context);
  EXPECT_EQ(fillsOf(here).size(), 1u) << "painted once";
  deleteSpGroup(context.plan, here);
  EXPECT_TRUE(fillsOf(here).empty());
}

TEST(CodeAndSymbol, AreTheLastTwoFieldsOfTheGroupName) {
  const struct {
    const char* group;
    const char* code;
    const char* symbol;
  } cases[] = {{"7#3#G#1", "G", "1"}, {"15#2##S1", "", "S1"}, {"13#4#", "4", ""}, {"x", "", ""}};
  // Fields are counted from the end. "13#4#" splits into 13, 4 and an empty last field, so the
  // code is 4 and the symbol empty, while "15#2##S1" has an empty code before S1. A name without
  // two fields gives two empty strings.
  for (const auto& k : cases) {
    const auto cs = codeAndSymbolOf(k.group);
    EXPECT_EQ(cs.kindCode, k.code) << k.group;
    EXPECT_EQ(cs.symbol, k.symbol) << k.group;
  }
}

}  // namespace
}  // namespace planeditor::model
