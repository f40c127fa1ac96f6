// The display and check commands on a plan whose members and grid are the real models: records
// written by the member model, points and lines made by the grid operations.
#include "planeditor/commands/model_services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "planeditor/commands/display_commands.h"
#include "planeditor/commands/highlight_commands.h"
#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/member/current_records.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/model/members.h"
#include "planeditor/model/plan_layers.h"
#include "tests/planeditor/support/command_fakes.h"

namespace planeditor::commands {
namespace {

using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using platform::cad::Point;
namespace mg = model::grid;
namespace mm = model::member;

using Control = tests::planeditor::RecordingControl;

using Host = tests::planeditor::RecordingHost;

// Collects every kind of text in one list, questions included, so comparing the whole list also
// proves that nothing else was said or asked. Questions are answered with Cancel unless a test
// sets ok.
struct Answers : MessageBox {
  void inform(const std::string& text) override { said.push_back(text); }
  void informTitled(const std::string&, const std::string& text) override { said.push_back(text); }
  void warn(const std::string& text) override { said.push_back(text); }
  bool askOkCancel(const std::string& text) override {
    said.push_back(text);
    return ok;
  }
  void beep() override {}
  std::vector<std::string> said;
  bool ok = false;
};

// A 6000 × 6000 grid of two X and two Y lines on one storey, beams 400 wide, walls 200 thick.
class ModelServicesTest : public ::testing::Test {
 protected:
  ModelServicesTest() : manager(host, context.plan) {
    auto& plan = context.plan;
    // The layers must exist before the next line looks one up, because the lookup result is
    // dereferenced directly.
    model::makePlanLayers(plan);
    mark = plan.layerInfo("2_mark層")->number;
    model::start::StartData data;
    data.floors = {{"1", "2", mark, 3500}};
    data.sections[model::start::kBmList] = {{"G", "1", "2", 0, 0, 0, "", {400, 700}}};
    data.sections[model::start::kWalList] = {{"W", "15", "2", 0, 0, 0, "", {200}}};
    data.sections[model::start::kFlrList] = {{"S", "1", "2", 0, 0, 0, "", {150}}};
    data.sections[model::start::kPlrList] = {{"C", "1", "2", 0, 0, 0, "", {600, 0, 600}}};
    context.setStartData(data);
    // The cast gives the tests the concrete class. The same object goes into the context, so the
    // commands and the direct calls in the tests work on one instance.
    services = std::dynamic_pointer_cast<ModelServices>(modelServices(context));
    context.members = services;
    auto& grid = mg::planGrid(context);
    // Gives the grid model a single storey with empty lists. It has index 0, the storey the
    // auxiliary line test works on.
    grid.model.floors = {mg::HlineFloorState{static_cast<std::int16_t>(mark), {}}};
    mg::BlineRecord r;
    r.xPos = {0, 6000};
    r.yPos = {0, 6000};
    r.xNames = {"X1", "X2"};
    r.yNames = {"Y1", "Y2"};
    // This one call makes the X lines and the Y lines with their crossing points; the tests later
    // look up both kinds and the corners from (0, 0) to (6000, 6000).
    EXPECT_TRUE(mg::planGridOps(context).makeBline(mg::kXLine, r).ok);
  }
  // The body runs before the members are destroyed, so the context is still alive when its grid is
  // dropped.
  ~ModelServicesTest() override { mg::forgetPlanGrid(context); }

  // Returns the crossing point's id, the second half of the pair; the first half is its element
  // number. A position without a point fails the test and gives 0 instead of reading an empty
  // result.
  int pointAt(Point p) {
    const auto found = mg::planGridOps(context).getCrospAtPoint(p);
    EXPECT_TRUE(found);
    return found ? found->second : 0;
  }
  ElementNo lineOf(int kind, int id) { return mg::planGridOps(context).findBline(kind, id); }

  // The member's figure on the element layer and its mark on the mark layer, both carrying the
  // record the member model writes.
  template <class R>
  std::string add(int kind, int id, const R& record, std::vector<Point> outline, Point markAt,
                  const std::string& code, const std::string& symbol, bool lines = false) {
    auto& plan = context.plan;
    const std::string group = model::spGroupName(kind, id, code, symbol);
    // The group has to be added and made current before anything is drawn, as new elements join
    // the current group. It is reset after drawing so that later elements stay outside.
    plan.addGroupHead(group);
    plan.setCurrentGroup(group);
    plan.setLayerInfo(mark + 1, "2_element層", true, true, true);
    std::vector<ElementNo> drawn;
    if (lines) {
      // Joins each point to the next, so a closed outline of five points gives four lines. Writing
      // the bound as i + 1 keeps an empty outline from wrapping below zero.
      for (std::size_t i = 0; i + 1 < outline.size(); ++i) drawn.push_back(plan.addLine(outline[i], outline[i + 1]));
    } else {
      drawn.push_back(plan.addPoly(std::move(outline), true));
    }
    plan.setLayerInfo(mark, "2_mark層", true, true, true);
    // The mark text is drawn last, and the tests rely on that: they take the last element of the
    // group as the mark.
    drawn.push_back(plan.addText(markAt, code + symbol));
    plan.setCurrentGroup("");
    // The record must be in the property before the loop, because WriteSpUserArea writes from
    // there. Every element of the group gets it, so the record can be read from whichever one is
    // picked.
    property.current<R>() = record;
    for (const ElementNo no : drawn) EXPECT_TRUE(mm::WriteSpUserArea(plan, property, no, kind, id));
    return group;
  }
  // A beam on line Y1 from crossing point (0, 0) to (6000, 0). Tests change the returned copy
  // before they draw it.
  mm::SpBeamInf beamRecord() {
    mm::SpBeamInf b;
    b.Line.LineKind = mg::kYLine;
    b.Line.LineNo = 1;
    b.Line.PointNo = {pointAt({0, 0}), pointAt({6000, 0})};
    b.Sect.KindCode = "G";
    b.Sect.Symbol = "1";
    return b;
  }
  // Along Y1 from X1 to X2; edges 0 and 2 the ends, 1 the right side (below), 3 the left.
  std::string beam(int id, const mm::SpBeamInf& b) {
    // The outline runs from x 300 to 5700, while the grid points are at 0 and 6000, so a result
    // shows whether it was taken from the outline or from the axis.
    return add(7, id, b, {{300, 200}, {300, -200}, {5700, -200}, {5700, 200}, {300, 200}}, {3000, 0}, "G", "1");
  }
  // Runs the command directly, not through the manager, so later events must be passed to its
  // eventAction. A false from execute means it is still active with its marks on the drawing.
  std::shared_ptr<MemberHighlightCommand> start(MemberHighlightCommand::Kind kind,
                                                MemberHighlightCommand::KindChooser chooser = {}) {
    auto command = std::make_shared<MemberHighlightCommand>(manager, context, control, kind, chooser);
    EXPECT_FALSE(command->execute());
    return command;
  }
  // Picks the polygons out of the elements a command made, in the order they were made. Numbers
  // whose element no longer exists are skipped.
  std::vector<std::vector<Point>> bands(const std::vector<ElementNo>& made) const {
    std::vector<std::vector<Point>> out;
    for (const ElementNo no : made)
      if (const Element* e = context.plan.element(no); e && e->type == ElementType::Polygon) out.push_back(e->points);
    return out;
  }
  // The counterpart of bands for the text elements, also in the order made.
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
  std::shared_ptr<ModelServices> services;
  mm::SpProperty property;
  // Number of the mark layer, looked up in the constructor. It also identifies the storey in the
  // start data and the grid, and add draws outlines on the layer numbered one higher.
  int mark = 0;
};

// Looks up which side of a member an edge given by two points is. Sides follow the member's
// direction: the beam runs towards +x, so its right side is y = -200, and the wall runs towards
// +y, so its right side is x = 100; both give 1. Ends and lines off the outline give no side.
TEST_F(ModelServicesTest, OutlineEdgesAreTheSidesTheThickeningBlockNames) {
  const std::string g = beam(1, beamRecord());
  mm::SpWallInf w;
  w.Line.LineKind = mg::kXLine;
  w.Line.LineNo = 1;
  w.Line.PointNo = {pointAt({0, 0}), pointAt({0, 6000})};
  w.Sect.KindCode = "W";
  w.Sect.Symbol = "15";
  const std::string wall =
      add(8, 1, w, {{-100, 300}, {100, 300}, {100, 5700}, {-100, 5700}, {-100, 300}}, {0, 3000}, "W", "15");
  mm::SpPillarInf c;
  c.Point.PointNo = pointAt({6000, 6000});
  c.Sect.KindCode = "C";
  c.Sect.Symbol = "1";
  const std::string column =
      add(5, 1, c, {{5700, 5700}, {6300, 5700}, {6300, 6300}, {5700, 6300}, {5700, 5700}}, {6000, 6000}, "C", "1");
  const struct {
    const std::string* group;
    Point a, b;
    std::optional<int> side;
  } cases[] = {
      {&g, {300, -200}, {5700, -200}, 1},         // edge 1: the right side
      {&g, {300, 200}, {5700, 200}, 0},           // edge 3, given the other way round: the left side
      {&g, {300.4, 199.6}, {5700, 200}, 0},       // within 1
      {&g, {300, 200}, {300, -200}, std::nullopt},  // an end: as long as the beam is wide
      {&g, {0, 0}, {6000, 0}, std::nullopt},      // not on the outline
      {&wall, {100, 300}, {100, 5700}, 1},
      {&wall, {100, 300}, {-100, 300}, std::nullopt},
      {&column, {6300, 5700}, {6300, 6300}, 1},   // a column's edge k is its face k
      {&column, {5700, 6300}, {5700, 5700}, 3},
  };
  for (const auto& k : cases)
    EXPECT_EQ(services->plusSideOfEdge(context.plan, *k.group, k.a, k.b), k.side)
        << *k.group << " " << k.a.x << "," << k.a.y << " " << k.b.x << "," << k.b.y;
}

// The result codes are kept apart: 0 for a record that was read, 1 for a member of another kind,
// and -1 for a member whose data the model cannot read.
TEST_F(ModelServicesTest, RecordsComeFromTheMemberModelAndGridPointsFromTheGrid) {
  mm::SpBeamInf b = beamRecord();
  b.EndSpType = {2, 3};
  b.ListPtn = 4;
  const std::string g = beam(1, b);
  const ElementNo markText = context.plan.groupElements(g).back();
  model::MemberRecord r;
  // Read from the mark text rather than the outline, since a member can be picked by either.
  ASSERT_EQ(services->readSpUserArea(context.plan, markText, 7, r), 0);
  EXPECT_EQ(r.haunchStart, 2);
  EXPECT_EQ(r.haunchEnd, 3);
  EXPECT_EQ(r.listDirection, 4);
  EXPECT_EQ(r.startPoint, b.Line.PointNo[0]);
  EXPECT_EQ(services->readSpUserArea(context.plan, markText, 8, r), 1) << "another kind";
  EXPECT_EQ(services->crospPoint(context.plan, b.Line.PointNo[1]), (Point{6000, 0}));
  // An id the grid does not know gives an empty result, not a point at the origin.
  EXPECT_FALSE(services->crospPoint(context.plan, 999));

  // A member that carries no more than its kind and id has no record the model can read.
  auto& plan = context.plan;
  // The name is written by hand in the order kind, id, code and symbol, agreeing with the kind 7
  // and id 2 stored below.
  plan.addGroupHead("7#2#G#1");
  plan.setCurrentGroup("7#2#G#1");
  const ElementNo bare = plan.addText({0, 0}, "G1");
  plan.setCurrentGroup("");
  platform::cad::ByteArea area;
  // Two bytes of kind at offset 0, then four bytes of id at offset 2, and nothing after them.
  area.setI2(0, 7);
  area.setI4(2, 2);
  plan.setUserArea(bare, area);
  EXPECT_EQ(services->readSpUserArea(plan, bare, 7, r), -1);
  EXPECT_EQ(model::standInMemberServices()->readSpUserArea(plan, bare, 7, r), 0) << "the stand-in took it";
}

// Being on the right layer is not enough. The stray line and the loose point are drawn on the
// grid's own layers but carry no grid record, so both must be refused.
TEST_F(ModelServicesTest, GridPointsAndLinesAreKnownByTheirRecords) {
  auto& plan = context.plan;
  const auto point = mg::planGridOps(context).getCrospAtPoint({6000, 6000});
  ASSERT_TRUE(point);
  EXPECT_TRUE(services->crospValid(plan, point->first));
  EXPECT_TRUE(services->blineValid(plan, lineOf(mg::kXLine, 2)));
  plan.setLayerInfo(plan.layerInfo(model::kGridLayer)->number, model::kGridLayer, true, true, true);
  const ElementNo stray = plan.addLine({0, 0}, {100, 100});
  EXPECT_FALSE(services->blineValid(plan, stray));
  plan.setLayerInfo(plan.layerInfo(model::kCrossLayer)->number, model::kCrossLayer, true, true, true);
  const ElementNo loose = plan.addPoint({10, 10});
  EXPECT_FALSE(services->crospValid(plan, loose));
}

TEST_F(ModelServicesTest, HiddenAuxiliaryLinesAreKeptInTheGridModelSoTheyAreSaved) {
  auto& plan = context.plan;
  mg::BlineRecord r;
  // An auxiliary line through two points, from (0, 3000) to (6000, 3000).
  r.endX = {0, 6000};
  r.endY = {3000, 3000};
  const auto made = mg::planGridOps(context).makeBline(mg::kAuxTwoPoint, r);
  ASSERT_TRUE(made.ok);
  const ElementNo aux = made.elements[0];
  // The result is an optional, and comparing it with false requires a value that is false; an
  // empty one would fail. The check for a storey that does not exist accepts the empty result.
  EXPECT_EQ(services->hlineHidden(plan, 0, aux, false), false);
  ASSERT_TRUE(services->setHlineState(plan, 0, true, {aux}));
  EXPECT_EQ(services->hlineHidden(plan, 0, aux, false), true);
  // Hiding has to reach both places: the element, so that it leaves the picture, and the storey's
  // lists in the grid model, which the next check reads.
  EXPECT_FALSE(plan.element(aux)->visible);
  const auto& lists = mg::planGrid(context).model.floors[0].lists;
  EXPECT_TRUE(std::any_of(lists.begin(), lists.end(), [](const auto& l) {
    return std::any_of(l.begin(), l.end(), [](const mg::HlineHideEntry& e) { return e.hidden; });
  })) << "the storey's hidden entry is in the grid header";
  bool someHidden = false;
  // The hidden line is still listed, and the four ordinary grid lines are not.
  EXPECT_EQ(services->listHlineElm(plan, 0, someHidden), std::vector<ElementNo>{aux});
  EXPECT_FALSE(services->hlineHidden(plan, 5, aux, false)) << "no such storey";
  EXPECT_EQ(services->connectedMembers(plan, aux), 0);
}

// Bands lie along the right side, which spans 300 to 5700. An offset of 1000 and a length of 2000
// counted from the left end give 1300 to 3300; counted from the right end, 5700 - 1000 = 4700 back
// to 2700. The thickness of 50 puts the outer edge at -200 - 50 = -250.
TEST_F(ModelServicesTest, ThickenedBeamSidesGetBandsWherePlacedAlongTheEdge) {
  const struct {
    const char* what;
    int reverse;
    const char *offset, *length;
    double x1, x2;  // the band's extent along the beam
  } cases[] = {
      {"whole side", 0, "", "", 300, 5700},
      {"from the left end", 0, "1000", "2000", 1300, 3300},
      {"from the right end", -1, "1000", "2000", 2700, 4700},
  };
  for (const auto& k : cases) {
    mm::SpBeamInf b = beamRecord();
    // Index 1 is the right side in each of these arrays, matching edge 1 of the beam's outline.
    b.MStrike[1] = 1;
    b.MStrikeThk[1] = "50";
    b.MStrikeSide[1] = static_cast<mm::I2>(k.reverse);
    b.MStrikeVal1[1] = k.offset;
    b.MStrikeVal2[1] = k.length;
    const std::string g = beam(1, b);
    const auto command = start(MemberHighlightCommand::Kind::Thickening,
                               [] { return std::optional<std::array<bool, 3>>({false, true, false}); });
    const auto drawn = bands(command->made());
    // Asserted rather than expected, because the first band is read right after.
    ASSERT_EQ(drawn.size(), 1u) << k.what << ": the right side only, no band on the ends";
    // Start values far outside the plan, so the first point of the band replaces all three.
    double lo = 1e9, hi = -1e9, bottom = 1e9;
    for (const Point& p : drawn[0]) lo = std::min(lo, p.x), hi = std::max(hi, p.x), bottom = std::min(bottom, p.y);
    EXPECT_NEAR(lo, k.x1, 1e-6) << k.what;
    EXPECT_NEAR(hi, k.x2, 1e-6) << k.what;
    EXPECT_NEAR(bottom, -250, 1e-6) << k.what << ": outside the beam";
    EXPECT_EQ(texts(command->made()), (std::vector<std::string>{"0,50,0,0"})) << k.what;
    // Copied before the cancel, so the check does not depend on what the command does with its own
    // list.
    const std::vector<ElementNo> made = command->made();
    EXPECT_TRUE(command->eventAction(Event::cancel()));
    for (const ElementNo no : made) EXPECT_FALSE(context.plan.exists(no)) << k.what << ": Esc removes the marks";
    // The next case draws a beam with the same id and therefore the same group name, so this one
    // has to go first.
    context.plan.remove(context.plan.groupElements(g));
  }
}

// End types 1 and 3 show as B and F, start before end. The letters stand at x 300 and 5700, on the
// outline's ends and not on the grid points, and half of the 400 width off the axis, at y 200.
TEST_F(ModelServicesTest, HaunchLettersStandAtTheEndsFoundFromTheGridPoints) {
  mm::SpBeamInf b = beamRecord();
  b.EndSpType = {1, 3};
  beam(1, b);
  const auto command = start(MemberHighlightCommand::Kind::Haunch);
  std::vector<Point> at;
  for (const ElementNo no : command->made())
    if (const Element* e = context.plan.element(no); e && e->type == ElementType::Text) at.push_back(e->points[0]);
  EXPECT_EQ(texts(command->made()), (std::vector<std::string>{"B", "F"}));
  ASSERT_EQ(at.size(), 2u);
  // Where the axis meets the outline's ends, moved half the width to the left of the beam.
  EXPECT_NEAR(at[0].x, 300, 1e-6);
  EXPECT_NEAR(at[0].y, 200, 1e-6);
  EXPECT_NEAR(at[1].x, 5700, 1e-6);
  EXPECT_NEAR(at[1].y, 200, 1e-6);
}

// A sloped slab's two levels are its first two level texts, as the slope window keeps them.
TEST_F(ModelServicesTest, ASlopedSlabsLevelsAreTheSlopeWindows) {
  mm::SpFloorInf f;
  f.SlabType = 1;
  f.VtxCount = 4;
  // The boundary goes round as Y1, X2, Y2, X1. Neighbours meet at (6000, 0), (6000, 6000) and (0,
  // 6000), and the last meets the first at (0, 0).
  f.Vertex = {{mg::kYLine, 1}, {mg::kXLine, 2}, {mg::kYLine, 2}, {mg::kXLine, 1}};
  f.Sect.KindCode = "S";
  f.Sect.Symbol = "1";
  f.FlrTyp = 1;
  // Only the first two texts become levels of the record; the third has no counterpart there.
  f.SlopeSL = {"-50", "-100", ""};
  const std::string g =
      add(4, 1, f, {{0, 0}, {6000, 0}, {6000, 6000}, {0, 6000}, {0, 0}}, {3000, 3000}, "S", "1", true);
  model::MemberRecord r;
  ASSERT_EQ(services->readSpUserArea(context.plan, context.plan.groupElements(g).back(), 4, r), 0);
  EXPECT_TRUE(r.twoLevels);
  EXPECT_EQ(r.level1, "-50");
  EXPECT_EQ(r.level2, "-100");
}

// Floor slabs on their boundary grid lines: found while the lines exist and close the outline.
TEST_F(ModelServicesTest, SlabsWhoseBoundaryLinesWentOrNoLongerCloseAreInvalid) {
  const std::vector<Point> square{{0, 0}, {6000, 0}, {6000, 6000}, {0, 6000}, {0, 0}};
  // Every slab is drawn with the same correct square and differs only in its recorded boundary, so
  // a fault can be found only by following the grid lines, not from the drawing.
  auto slab = [&](int id, std::vector<std::pair<int, int>> boundary) {
    mm::SpFloorInf f;
    f.SlabType = 1;
    f.VtxCount = static_cast<mm::I2>(boundary.size());
    for (const auto& [kind, index] : boundary) f.Vertex.push_back({static_cast<mm::I2>(kind), index});
    f.Sect.KindCode = "S";
    f.Sect.Symbol = "1";
    return add(4, id, f, square, {3000, 3000}, "S", "1", true);
  };
  const std::vector<std::pair<int, int>> closing{{mg::kYLine, 1}, {mg::kXLine, 2}, {mg::kYLine, 2}, {mg::kXLine, 1}};
  const std::string good = slab(1, closing);
  const std::string open = slab(2, {{mg::kYLine, 1}, {mg::kYLine, 2}, {mg::kYLine, 1}, {mg::kYLine, 2}});
  // The grid has just two Y lines, so index 7 leads nowhere.
  const std::string missing = slab(3, {{mg::kYLine, 1}, {mg::kXLine, 2}, {mg::kYLine, 7}, {mg::kXLine, 1}});
  Answers answers;
  InvalidSearchCommand command(context, control, answers);
  EXPECT_TRUE(command.execute());
  // A slab counts as found as soon as one element of its group is in the command's list.
  auto found = [&](const std::string& g) {
    const auto& f = command.found();
    const auto parts = context.plan.groupElements(g);
    return std::any_of(parts.begin(), parts.end(),
                       [&](ElementNo no) { return std::find(f.begin(), f.end(), no) != f.end(); });
  };
  EXPECT_FALSE(found(good));
  EXPECT_TRUE(found(open)) << "two parallel lines never meet";
  EXPECT_TRUE(found(missing)) << "a boundary line that is not there";
  // The grid's own names and dimensions are no broken lines.
  for (const ElementNo no : command.found())
    EXPECT_NE(context.plan.element(no)->layer, context.plan.layerInfo(model::kGridLayer)->number) << no;
  EXPECT_TRUE(context.plan.exists(command.found().front())) << "Cancel keeps everything";
}

// The other outcome of the search: with a valid beam as the only member, the command says a single
// sentence, asks nothing and removes nothing.
TEST_F(ModelServicesTest, APlanWithoutFaultsShowsSoAndKeepsTheDrawing) {
  beam(1, beamRecord());
  const std::size_t before = context.plan.elementCount();
  Answers answers;
  InvalidSearchCommand command(context, control, answers);
  EXPECT_TRUE(command.execute());
  EXPECT_EQ(answers.said, (std::vector<std::string>{"不正な部材はありませんでした"}));
  EXPECT_EQ(context.plan.elementCount(), before);
}

}  // namespace
}  // namespace planeditor::commands
