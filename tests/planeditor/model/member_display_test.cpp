/*
 * Checks how dispSpartState carries the display switches and the ID labels into the drawing of a
 * storey. The fixture sets up a single storey, add draws a member as a named group of one mark
 * text and one figure line, and labels reads back what stands on the ID layer. The tests change
 * the switches or layers, call dispSpartState and look at the same elements again.
 */
#include "planeditor/model/member_display.h"

#include <gtest/gtest.h>

#include "planeditor/model/members.h"

namespace planeditor::model {
namespace {

using platform::cad::ElementNo;

class MemberDisplayTest : public ::testing::Test {
 protected:
  MemberDisplayTest() {
    makePlanLayers(context.plan);
    start::StartData data;
    data.floors = {{"1", "2", context.plan.layerInfo("2_mark層")->number, 3500}};
    context.setStartData(data);
  }
  struct Member {
    ElementNo mark, figure;
  };
  Member add(int kind, int id) {
    auto& plan = context.plan;
    const std::string group = spGroupName(kind, id, "C", "1");
    plan.addGroupHead(group);
    plan.setCurrentGroup(group);
    // The figure goes on the layer numbered one above the storey's mark layer, so both numbers
    // derive from the storey record.
    const int m = context.data.floors[0].markLayerNo;
    plan.setLayerInfo(m, "2_mark層", true, true, true);
    const ElementNo mark = plan.addText({1000, 1000}, "C1");
    plan.setLayerInfo(m + 1, "2_element層", true, true, true);
    const ElementNo figure = plan.addLine({0, 0}, {2000, 0});
    plan.setCurrentGroup("");
    return {mark, figure};
  }
  std::vector<ElementNo> labels() const { return context.plan.layerElements(context.plan.layerInfo(kIdLayer)->number); }
  EditorContext context;
};

TEST_F(MemberDisplayTest, IdLabelsAreRebuiltBesideTheMarks) {
  const auto column = add(5, 7);
  add(7, 8);
  EXPECT_TRUE(dispSpartState(context).updated);
  ASSERT_EQ(labels().size(), 2u);
  const auto* label = context.plan.element(labels()[0]);
  EXPECT_EQ(label->text, "(7)");
  EXPECT_EQ(label->group, "5#7#C#1");
  EXPECT_EQ(label->attr.textPosition, 3);
  EXPECT_EQ(context.plan.element(labels()[1])->attr.textPosition, 7);
  EXPECT_GT(label->points[0].x, context.plan.element(column.mark)->points[0].x);
  dispSpartState(context);
  EXPECT_EQ(labels().size(), 2u);  // from scratch each time
}

TEST_F(MemberDisplayTest, AFigureSwitchedOffTakesItsMarkAndIdForGood) {
  const auto column = add(5, 7);
  // The first flag is the figure switch: 0 is off, -1 is on. The other two stay on here, so a
  // hidden mark or missing label can only follow from the figure.
  context.spDispSw.flags[displayFamily(5)] = {0, -1, -1};
  const auto applied = dispSpartState(context);
  EXPECT_FALSE(context.plan.element(column.figure)->visible);
  EXPECT_FALSE(context.plan.element(column.mark)->visible);
  EXPECT_TRUE(labels().empty());
  ASSERT_EQ(applied.changedGroups.size(), 1u);
  context.spDispSw.flags[displayFamily(5)][0] = -1;
  dispSpartState(context);
  EXPECT_TRUE(context.plan.element(column.figure)->visible);
  EXPECT_FALSE(context.plan.element(column.mark)->visible);  // marks and IDs stay off
  EXPECT_TRUE(labels().empty());
}

TEST_F(MemberDisplayTest, ADrawingWithoutTheIdLayerGetsItAfterTheReferenceLayer) {
  const int id = context.plan.layerInfo(kIdLayer)->number;
  // Overwriting the name makes the lookup by kIdLayer fail, which forces dispSpartState to set the
  // layer up anew.
  context.plan.setLayerInfo(id, "", false, true, true);
  add(1, 3);
  dispSpartState(context);
  ASSERT_TRUE(context.plan.layerInfo(kIdLayer).has_value());
  EXPECT_EQ(context.plan.layerInfo(kIdLayer)->number, context.plan.layerInfo(kReferenceLayer)->number + 1);
  // The only storey has index 0, so index 3 has nothing to update.
  context.curFlr = 3;
  EXPECT_FALSE(dispSpartState(context).updated);
  // Kind 13 belongs to no family; its -1 must not index the flags.
  EXPECT_EQ(displayFamily(13), -1);
  EXPECT_EQ(displayFamily(15), 4);
}

}  // namespace
}  // namespace planeditor::model
