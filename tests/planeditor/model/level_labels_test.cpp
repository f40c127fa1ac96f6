/*
 * Checks the level labels that drawLevelText writes into a storey's plan for footings, beams and
 * slabs, and what saving does with them. The fixture's add() draws a member under a group name and
 * stores its record in FakeModels under the same name, so the group is what leads from a drawn
 * element to its record. Labels are read back by their tag. context.levelDisp decides whether they
 * are drawn, and a failed save leaves it off.
 */
#include "planeditor/model/level_labels.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "planeditor/model/members.h"
#include "platform/cad/container.h"

namespace planeditor::model {
namespace {

using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;

// Member records and grid points as the member and grid models would give them.
struct FakeModels : MemberServices {
  // Goes from the element's group to the record. Returns -1 if the element or its record is
  // missing, 1 if the record is of another kind, and 0 once out is filled; out is left alone in
  // the first two cases.
  int readSpUserArea(const platform::cad::Document& plan, ElementNo element, int kind, MemberRecord& out) const override {
    const Element* e = plan.element(element);
    const auto it = e ? records.find(e->group) : records.end();
    if (it == records.end()) return -1;
    if (it->second.kind != kind) return 1;
    out = it->second;
    return 0;
  }
  std::optional<Point> crospPoint(const platform::cad::Document&, int id) const override {
    const auto it = points.find(id);
    return it == points.end() ? std::nullopt : std::optional<Point>(it->second);
  }
  std::map<std::string, MemberRecord> records;
  std::map<int, Point> points{{1, {0, 0}}, {2, {6000, 0}}, {3, {0, 4000}}};
};

class LevelLabelsTest : public ::testing::Test {
 protected:
  LevelLabelsTest() {
    makePlanLayers(context.plan);
    start::StartData data;
    mark = context.plan.layerInfo("2_mark層")->number;
    // The 1500 here is what a footing without a level shows as -1500. In the sizes below, the
    // third one sets the label's distance: 1600 puts a footing's label 800 away, 1200 a continuous
    // footing's 600.
    data.floors = {{"1", "2", mark, 1500}};
    data.sections[start::kFootingList] = {{"F", "1", "2", 0, 0, 0, "", {2000, 0, 1600, 0, 800, 0}}};
    data.sections[start::kBmList] = {{"G", "1", "2", 0, 0, 0, "", {400, 700}}};
    data.sections[start::kContFootingList] = {{"N", "1", "2", 0, 0, 0, "", {900, 0, 1200, 0, 0, 0}}};
    context.setStartData(data);
    models = std::make_shared<FakeModels>();
    context.members = models;
    context.levelDisp = true;
  }
  // A member with its mark text at the point (and, for beams, its drawn outline).
  std::string add(MemberRecord r, Point markAt, std::vector<Point> outline = {}) {
    auto& plan = context.plan;
    const std::string group = spGroupName(r.kind, r.id, r.kindCode, r.symbol);
    plan.addGroupHead(group);
    plan.setCurrentGroup(group);
    plan.setLayerInfo(mark + 1, "2_element層", true, true, true);
    if (!outline.empty()) plan.addPoly(outline, true);
    // The mark layer is set last and so stays the current one. The first test relies on this when
    // it checks that drawLevelText leaves the current layer as it was.
    plan.setLayerInfo(mark, "2_mark層", true, true, true);
    // The fraction is there to be dropped: slab labels are placed as if the height were 250, at 3
    // × 250 + 100 = 850 from the mark.
    plan.attributes().textHeight = 250.4;
    plan.addText(markAt, r.kindCode + r.symbol);
    plan.setCurrentGroup("");
    models->records[group] = r;
    return group;
  }
  std::vector<const Element*> labels() const {
    std::vector<const Element*> out;
    for (const ElementNo no : context.plan.tagElements(kLevelLabelTag)) out.push_back(context.plan.element(no));
    return out;
  }
  EditorContext context;
  std::shared_ptr<FakeModels> models;
  int mark = 0;
};

TEST_F(LevelLabelsTest, FootingsWithoutALevelShowTheStoreyHeightBelowTheFloor) {
  MemberRecord f;
  f.kind = 1, f.id = 1, f.kindCode = "F", f.symbol = "1", f.pointNo = 3, f.offsetX = 100, f.offsetY = -50, f.angle = 30;
  add(f, {0, 0});
  ASSERT_TRUE(drawLevelText(context));
  ASSERT_EQ(labels().size(), 1u);
  const Element* label = labels()[0];
  EXPECT_EQ(label->text, "-1500");
  // Point 3 at {0, 4000}, the offsets {100, -50} and half of 1600 give {100, 4750}. The angle of
  // 30 turns the text but not the direction in which it is shifted.
  EXPECT_EQ(label->points[0], (Point{100, 4000 - 50 + 800})) << "half the long side (field 6) above";
  EXPECT_EQ(label->attr.textPosition, 1);
  EXPECT_EQ(label->attr.textAngle, 30);
  EXPECT_EQ(label->attr.textHeight, 100);
  EXPECT_EQ(label->attr.textWidth, 60);
  EXPECT_EQ(label->attr.textColor, 31);
  EXPECT_EQ(context.plan.paletteColor(31), 0x646400u);
  EXPECT_EQ(label->layer, context.plan.layerInfo(kFillLayer)->number);
  EXPECT_TRUE(label->group.empty());
  EXPECT_EQ(context.plan.currentLayer(), mark);
}

TEST_F(LevelLabelsTest, AContinuousFootingIsLabelledBesideItsMiddle) {
  MemberRecord n;
  n.kind = 2, n.id = 1, n.kindCode = "N", n.symbol = "1", n.startPoint = 1, n.endPoint = 2, n.level = "-800";
  add(n, {3000, 0});
  drawLevelText(context);
  ASSERT_EQ(labels().size(), 1u);
  EXPECT_EQ(labels()[0]->text, "-800");
  EXPECT_NEAR(labels()[0]->points[0].x, 3000, 1e-9);
  EXPECT_NEAR(labels()[0]->points[0].y, 600, 1e-9) << "half the width (the third size) aside";
}

TEST_F(LevelLabelsTest, BeamLabelsSitAtTheDrawnEndsAndZeroLevelsShowEmpty) {
  MemberRecord g;
  g.kind = 7, g.id = 4, g.kindCode = "G", g.symbol = "1", g.startPoint = 1, g.endPoint = 2;
  // A zero level still gets its label, just with an empty text, so a beam has two labels in any
  // case.
  g.startLevel = "0", g.endLevel = "-50";
  // The beam is drawn between the column faces at 300 and 5700.
  add(g, {3000, 0}, {{300, -200}, {5700, -200}, {5700, 200}, {300, 200}, {300, -200}});
  drawLevelText(context);
  const auto l = labels();
  ASSERT_EQ(l.size(), 2u);
  EXPECT_EQ(l[0]->text, "");
  EXPECT_EQ(l[0]->attr.textPosition, 0);
  // The ends come from the outline, at 300 and 5700, and not from the grid points at 0 and 6000.
  EXPECT_NEAR(l[0]->points[0].x, 300, 1e-9);
  EXPECT_NEAR(l[0]->points[0].y, 200, 1e-9);
  EXPECT_EQ(l[1]->text, "-50");
  EXPECT_EQ(l[1]->attr.textPosition, 2);
  EXPECT_NEAR(l[1]->points[0].x, 5700, 1e-9);
  EXPECT_NEAR(l[1]->points[0].y, 200, 1e-9);
}

// A beam's level texts stand as they were typed; only a plain "0" shows empty (the slabs' levels
// are the ones written as numbers again).
TEST_F(LevelLabelsTest, BeamLevelTextsShowAsTypedAndOnlyAZeroEmpty) {
  const std::pair<const char*, const char*> cases[] = {
      {"-50.0", "-50.0"}, {"0", ""}, {"0.0", "0.0"}, {"+50", "+50"}, {"050", "050"}, {"", ""}};
  int id = 0;
  for (const auto& [typed, shown] : cases) {
    // Each case starts with an empty drawing and a new id, so nothing drawn for the case before is
    // counted.
    context.plan.remove(context.plan.elements());
    MemberRecord g;
    g.kind = 7, g.id = ++id, g.kindCode = "G", g.symbol = "1", g.startPoint = 1, g.endPoint = 2;
    g.startLevel = typed, g.endLevel = typed;
    add(g, {3000, 0}, {{300, -200}, {5700, -200}, {5700, 200}, {300, 200}, {300, -200}});
    drawLevelText(context);
    const auto l = labels();
    ASSERT_EQ(l.size(), 2u) << typed;
    EXPECT_EQ(l[0]->text, shown) << typed;
    EXPECT_EQ(l[1]->text, shown) << typed;
  }
}

TEST_F(LevelLabelsTest, SlabsShowTheirLevelsOverOrUnderTheirMarks) {
  // Kind 4 has its label 850 above the mark, showing both levels joined by a colon or a line
  // break, or the single level alone. Kind 3 shows level1 alone, 850 below, even with both flags
  // set. The typed -50.0 comes out as -50, unlike a beam's level.
  const struct {
    int kind;
    bool two, oneLine;
    const char* text;
    int position;
    double dy;
  } cases[] = {
      {4, true, true, "SL①-50:SL②-100", 1, 3 * 250 + 100},
      {4, true, false, "SL①-50\r\nSL②-100", 1, 3 * 250 + 100},
      {4, false, false, "-75", 1, 3 * 250 + 100},
      {3, true, true, "-50", 7, -(3 * 250 + 100)},
  };
  int id = 0;
  for (const auto& k : cases) {
    context.plan.remove(context.plan.elements());
    MemberRecord s;
    s.kind = k.kind, s.id = ++id, s.kindCode = "S", s.symbol = "1";
    s.twoLevels = k.two, s.oneLine = k.oneLine, s.level1 = "-50.0", s.level2 = "-100", s.singleLevel = "-75";
    add(s, {1000, 1000});
    drawLevelText(context);
    ASSERT_EQ(labels().size(), 1u) << k.text;
    EXPECT_EQ(labels()[0]->text, k.text);
    EXPECT_EQ(labels()[0]->attr.textPosition, k.position) << k.text;
    EXPECT_EQ(labels()[0]->points[0], (Point{1000, 1000 + k.dy})) << k.text;
  }
}

TEST_F(LevelLabelsTest, WithTheDisplayOffEveryLabelGoesAndNoneIsWritten) {
  MemberRecord f;
  f.kind = 1, f.id = 1, f.kindCode = "F", f.symbol = "1", f.pointNo = 1, f.level = "-900";
  add(f, {0, 0});
  drawLevelText(context);
  drawLevelText(context);
  EXPECT_EQ(labels().size(), 1u) << "written from scratch each time";
  context.levelDisp = false;
  EXPECT_TRUE(drawLevelText(context));
  EXPECT_TRUE(labels().empty());
}

TEST_F(LevelLabelsTest, ASavedPlanHoldsNoLabelsAndAFailedSaveLeavesThemOff) {
  // The labels are taken down for the file; they come back only when the plan was saved.
  MemberRecord f;
  f.kind = 1, f.id = 1, f.kindCode = "F", f.symbol = "1", f.pointNo = 1, f.level = "-900";
  add(f, {0, 0});
  const auto folder = std::filesystem::temp_directory_path() / ("level_labels_" + std::to_string(::getpid()));
  struct Case {
    const char* what;
    bool blocked;  // a folder stands at the plan file's name
    bool saved;
  } cases[] = {{"saved", false, true}, {"not saved", true, false}};
  for (const Case& c : cases) {
    // The first case leaves a plan file behind. It has to go before the second case can create a
    // folder under the same name.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    context.start.dataPath = folder.string();
    context.start.planName = "B01";
    if (c.blocked) std::filesystem::create_directories(context.planFile());
    // Set again in each case, as the test must not depend on what the save before left.
    context.levelDisp = true;
    drawLevelText(context);
    ASSERT_EQ(labels().size(), 1u) << c.what;
    // The result of savePlanFile counts as true when the save failed, hence the negation.
    EXPECT_EQ(!savePlanFile(context), c.saved) << c.what;
    EXPECT_EQ(context.levelDisp, c.saved) << c.what;
    EXPECT_EQ(labels().size(), c.saved ? 1u : 0u) << c.what;
    if (c.saved) {
      // The open plan has its label back by now, so the saved file is read into a new document to
      // see that it holds none.
      platform::cad::Document reopened;
      platform::cad::openDrawing(reopened, context.planFile());
      EXPECT_TRUE(reopened.tagElements(kLevelLabelTag).empty()) << c.what;
    }
  }
  std::filesystem::remove_all(folder);
}

TEST(LevelShown, ZeroIsEmptyNumbersShortest) {
  EXPECT_EQ(levelShown("0"), "");
  EXPECT_EQ(levelShown(""), "");
  EXPECT_EQ(levelShown("-50.0"), "-50");
  EXPECT_EQ(levelShown("12.5"), "12.5");
  // Text that is not a number passes through unchanged.
  EXPECT_EQ(levelShown("SL"), "SL");
}

}  // namespace
}  // namespace planeditor::model
