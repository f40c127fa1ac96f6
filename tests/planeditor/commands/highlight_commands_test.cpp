#include "planeditor/commands/highlight_commands.h"

#include <gtest/gtest.h>

#include <map>

#include "planeditor/model/members.h"
#include "tests/planeditor/support/command_fakes.h"
#include "platform/cad/geom.h"

namespace planeditor::commands {
namespace {

using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;

using Control = tests::planeditor::RecordingControl;

using Host = tests::planeditor::RecordingHost;

// Records and grid points as the member and grid models give them.
struct Models : model::MemberServices {
  int readSpUserArea(const platform::cad::Document& plan, ElementNo element, int kind,
                     model::MemberRecord& out) const override {
    const Element* e = plan.element(element);
    const auto it = e ? records.find(e->group) : records.end();
    if (it == records.end()) return -1;
    if (it->second.kind != kind) return 1;
    out = it->second;
    return 0;
  }
  std::optional<Point> crospPoint(const platform::cad::Document&, int id) const override {
    if (id == 1) return Point{0, 0};
    if (id == 2) return Point{6000, 0};
    return std::nullopt;
  }
  std::map<std::string, model::MemberRecord> records;
};

class HighlightTest : public ::testing::Test {
 protected:
  HighlightTest() : manager(host, context.plan) {
    model::makePlanLayers(context.plan);
    model::start::StartData data;
    mark = context.plan.layerInfo("2_mark層")->number;
    data.floors = {{"1", "2", mark, 3500}};
    data.sections[model::start::kBmList] = {{"G", "1", "2", 0, 0, 0, "", {400, 700}}};
    context.setStartData(data);
    models = std::make_shared<Models>();
    context.members = models;
  }
  std::string add(model::MemberRecord r, std::vector<Point> outline, Point markAt) {
    auto& plan = context.plan;
    const std::string group = model::spGroupName(r.kind, r.id, r.kindCode, r.symbol);
    plan.addGroupHead(group);
    plan.setCurrentGroup(group);
    plan.setLayerInfo(mark + 1, "2_element層", true, true, true);
    plan.addPoly(std::move(outline), true);
    plan.setLayerInfo(mark, "2_mark層", true, true, true);
    plan.addText(markAt, r.kindCode + r.symbol);
    plan.setCurrentGroup("");
    models->records[group] = r;
    return group;
  }
  std::string beam(int id, int haunchStart, int haunchEnd, int listDirection) {
    model::MemberRecord g;
    g.kind = 7, g.id = id, g.kindCode = "G", g.symbol = "1", g.startPoint = 1, g.endPoint = 2;
    g.haunchStart = haunchStart, g.haunchEnd = haunchEnd, g.listDirection = listDirection;
    return add(g, {{300, -200}, {5700, -200}, {5700, 200}, {300, 200}, {300, -200}}, {3000, 0});
  }
  std::shared_ptr<MemberHighlightCommand> start(MemberHighlightCommand::Kind kind,
                                                MemberHighlightCommand::KindChooser chooser = {}) {
    auto command = std::make_shared<MemberHighlightCommand>(manager, context, control, kind, chooser);
    EXPECT_FALSE(command->execute());
    return command;
  }
  std::vector<std::string> texts(const std::vector<ElementNo>& made) const {
    std::vector<std::string> out;
    for (const ElementNo no : made)
      if (const Element* e = context.plan.element(no); e && e->type == ElementType::Text) out.push_back(e->text);
    return out;
  }

  Host host;
  model::EditorContext context;
  Control control;
  CommandManager manager;
  std::shared_ptr<Models> models;
  int mark = 0;
};

TEST(EndTexts, HaunchLettersAndListDirections) {
  const struct {
    int start, end;
    const char *a, *b;
    bool marked;
  } haunches[] = {{3, 0, "F", "", false}, {3, 2, "F", "C", true}, {1, 0, "B", "", true}, {0, 0, "", "", false}};
  for (const auto& k : haunches) {
    const auto t = haunchTexts(k.start, k.end);
    EXPECT_EQ(t.start, k.a);
    EXPECT_EQ(t.end, k.b);
    EXPECT_EQ(t.marked, k.marked) << k.start << k.end;
  }
  EXPECT_EQ(listDirectionTexts(2).start, "内");
  EXPECT_EQ(listDirectionTexts(2).end, "内");
  EXPECT_EQ(listDirectionTexts(4).start, "外");
  EXPECT_FALSE(listDirectionTexts(0).marked);
}

TEST_F(HighlightTest, HaunchedBeamsAreFilledRedWithTheirLettersAtTheDrawnEnds) {
  beam(1, 3, 2, 0);
  beam(2, 3, 0, 0);  // "F" alone marks nothing
  const auto command = start(MemberHighlightCommand::Kind::Haunch);
  EXPECT_FALSE(context.plan.layerInfo(model::kFillLayer)->visible) << "member fills hidden meanwhile";
  EXPECT_EQ(host.guide, "(表示を終了する場合はESCキーを押してください)");
  EXPECT_EQ(texts(command->made()), (std::vector<std::string>{"F", "C"}));
  const Element* first = context.plan.element(command->made()[0]);
  EXPECT_NEAR(first->points[0].x, 300, 1e-9);
  EXPECT_NEAR(first->points[0].y, 200, 1e-9);
  const Element* fill = context.plan.element(command->made().back());
  EXPECT_EQ(fill->type, ElementType::Fill);
  EXPECT_EQ(fill->fillRgb, 0xFF0000);
  const auto madeCount = command->made().size();
  EXPECT_EQ(madeCount, 3u);
  // The elements go with the command: keep their numbers, not pointers into the drawing.
  const std::vector<ElementNo> made = command->made();
  EXPECT_TRUE(command->eventAction(Event::cancel()));
  for (const ElementNo no : made) EXPECT_FALSE(context.plan.exists(no));
  EXPECT_TRUE(context.plan.layerInfo(model::kFillLayer)->visible);
  EXPECT_TRUE(context.plan.layerInfo(0)->visible);
}

TEST_F(HighlightTest, ListDirectionTwoShowsInsideAtBothEnds) {
  beam(1, 0, 0, 2);
  beam(2, 0, 0, 0);
  const auto command = start(MemberHighlightCommand::Kind::ListDirection);
  EXPECT_EQ(texts(command->made()), (std::vector<std::string>{"内", "内"}));
  EXPECT_FALSE(command->eventAction(Event::notice("_x")));
  EXPECT_TRUE(command->eventAction(Event::cancel()));
  EXPECT_EQ(context.plan.elementCount(), 6u) << "only the two beams stay";
}

TEST_F(HighlightTest, AWallWithASlitTextOnlyIsMarked) {
  model::MemberRecord w;
  w.kind = 8, w.id = 1, w.kindCode = "W", w.symbol = "1", w.slitTexts[1] = "SL1";
  const std::string wall = add(w, {{0, 0}, {3000, 0}, {3000, 150}, {0, 150}}, {1500, 75});
  w.id = 2, w.slitTexts[1] = "";
  add(w, {{0, 1000}, {3000, 1000}, {3000, 1150}, {0, 1150}}, {1500, 1075});
  const auto command = start(MemberHighlightCommand::Kind::Slit);
  EXPECT_EQ(command->marked(), (std::vector<std::string>{wall}));
  EXPECT_TRUE(context.plan.layerInfo(model::kFillLayer)->visible) << "slits leave the fills";
  EXPECT_EQ(context.plan.look(context.plan.groupElements(wall)[0])->color, 15);
  command->eventAction(Event::cancel());
  EXPECT_FALSE(context.plan.hasLooks());
}

TEST_F(HighlightTest, AColumnBandCoversItsThickenedSideOnlyWithTheLegendOncePerRun) {
  model::MemberRecord c;
  c.kind = 5, c.id = 1, c.kindCode = "C", c.symbol = "1";
  c.plus[0] = {1, "50", 0, "", ""};   // top
  c.plus[1] = {0, "80", 0, "", ""};   // right, not flagged
  // A column outline starting top left and running clockwise: top, right, bottom, left.
  add(c, {{0, 600}, {600, 600}, {600, 0}, {0, 0}}, {300, 300});
  int asked = 0;
  const auto command = start(MemberHighlightCommand::Kind::Thickening, [&] {
    ++asked;
    return std::optional<std::array<bool, 3>>({true, true, true});
  });
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(control.marks.size(), 3u);
  const Element* band = nullptr;
  for (const ElementNo no : command->made())
    if (context.plan.element(no)->type == ElementType::Fill) band = context.plan.element(no);
  ASSERT_NE(band, nullptr);
  EXPECT_NEAR(platform::cad::geom::polyArea(band->points), 600 * 50, 1e-3) << "the top band only";
  EXPECT_EQ(texts(command->made()), (std::vector<std::string>{"50,0,0,0"}));
  command->eventAction(Event::cancel());
  EXPECT_TRUE(control.marks.empty());
}

TEST_F(HighlightTest, ARoundColumnGetsARingOutsideIt) {
  auto& plan = context.plan;
  const std::string group = model::spGroupName(5, 1, "C", "1");
  plan.addGroupHead(group);
  plan.setCurrentGroup(group);
  plan.setLayerInfo(mark + 1, "2_element層", true, true, true);
  plan.addCircle({0, 0}, 300);
  plan.setLayerInfo(mark, "2_mark層", true, true, true);
  plan.addText({0, 0}, "C1");
  plan.setCurrentGroup("");
  model::MemberRecord c;
  c.kind = 5, c.id = 1, c.kindCode = "C", c.symbol = "1", c.plus[0] = {1, "100", 0, "", ""};
  models->records[group] = c;
  const auto command = start(MemberHighlightCommand::Kind::Thickening,
                             [] { return std::optional<std::array<bool, 3>>({true, false, false}); });
  int circles = 0;
  for (const ElementNo no : command->made()) {
    const Element* e = plan.element(no);
    if (e->type == ElementType::Circle) {
      ++circles;
      EXPECT_EQ(e->radius, 400);
    }
    if (e->type == ElementType::Fill) {
      EXPECT_TRUE(platform::cad::geom::pointInPoly({350, 0}, e->points)) << "the ring";
    }
  }
  EXPECT_EQ(circles, 1);
  command->eventAction(Event::cancel());
}

TEST_F(HighlightTest, ACurvedWallIsBandedOutsideItsOuterArc) {
  auto& plan = context.plan;
  const std::string group = model::spGroupName(8, 1, "W", "1");
  plan.addGroupHead(group);
  plan.setCurrentGroup(group);
  plan.setLayerInfo(mark + 1, "2_element層", true, true, true);
  plan.addArc({0, 0}, 5000, 0, 90);
  plan.addArc({0, 0}, 5200, 0, 90);
  plan.setLayerInfo(mark, "2_mark層", true, true, true);
  plan.addText({3600, 3600}, "W1");
  plan.setCurrentGroup("");
  model::MemberRecord w;
  w.kind = 8, w.id = 1, w.kindCode = "W", w.symbol = "1";
  w.plus[1] = {1, "100", 0, "", ""};  // the second side: the outer arc
  models->records[group] = w;
  const auto command = start(MemberHighlightCommand::Kind::Thickening,
                             [] { return std::optional<std::array<bool, 3>>({false, false, true}); });
  const Element* band = nullptr;
  const Element* arc = nullptr;
  for (const ElementNo no : command->made()) {
    const Element* e = plan.element(no);
    if (e->type == ElementType::Fill) band = e;
    if (e->type == ElementType::Arc) arc = e;
  }
  ASSERT_NE(band, nullptr);
  ASSERT_NE(arc, nullptr);
  EXPECT_DOUBLE_EQ(arc->radius, 5300);
  EXPECT_NEAR(platform::cad::geom::polyArea(band->points), 3.14159265 / 4 * (5300.0 * 5300 - 5200.0 * 5200), 2e3);
  command->eventAction(Event::cancel());
}

TEST_F(HighlightTest, CancellingTheThickeningDialogShowsNothing) {
  model::MemberRecord c;
  c.kind = 5, c.id = 1, c.kindCode = "C", c.symbol = "1", c.plus[0] = {1, "50", 0, "", ""};
  add(c, {{0, 600}, {600, 600}, {600, 0}, {0, 0}}, {300, 300});
  const auto command = start(MemberHighlightCommand::Kind::Thickening, [] { return std::nullopt; });
  EXPECT_TRUE(command->made().empty());
  EXPECT_FALSE(context.plan.layerInfo(model::kFillLayer)->visible);
  command->eventAction(Event::cancel());
}

}  // namespace
}  // namespace planeditor::commands
