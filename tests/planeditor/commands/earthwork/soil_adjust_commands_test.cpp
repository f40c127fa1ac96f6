// The earthwork adjusting and measuring commands: the margin adjustment against a reference
// line (173) and the line spacing (142), over a made excavation drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "planeditor/commands/earthwork/earthwork_commands.h"
#include "planeditor/commands/earthwork/soil_command_support.h"
#include "planeditor/commands/earthwork/soil_adjust_commands.h"
#include "planeditor/commands/earthwork/soil_floor_command.h"
#include "planeditor/model/earthwork/soil_fills.h"
#include "planeditor/model/earthwork/soil_linear.h"
#include "planeditor/model/earthwork/soil_parts.h"
#include "planeditor/model/member/group_names.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/model/plan_files/plan_data.h"
#include "planeditor/model/plan_files/rubble.h"
#include "tests/planeditor/support/command_driver.h"
#include "tests/planeditor/support/soil_plan.h"
#include "tests/support/temp_dir.h"
#include "planeditor/commands/earthwork/soil_settings_commands.h"
#include "planeditor/model/plan_files/plan_settings.h"

namespace cw = planeditor::commands::earthwork;
namespace sw = planeditor::model::earthwork;
using platform::cad::Point;

namespace soil_adjust_test {

// Common stage for the tests here: an editor with one floor "1F", dialogs that answer from the
// fields below, and the earthwork commands registered. The dialog callbacks capture this, so a
// Fixture must stay where it was built and must not be copied or moved.
struct Fixture {
  tests::planeditor::EarthworkDriver e;
  std::vector<double> spacings;
  // The answer of the side dialog: 0 for the parts above or left of the reference line, 1 for
  // those below or right of it, nullopt for a cancelled dialog. It is read at the moment the
  // dialog opens, so a test can change it between clicks.
  std::optional<int> side = 0;
  int asked = 0;
  // The calls of the busy pointer hook in order, true for on and false for off. One well-formed
  // event adds {true, false}.
  std::vector<bool> busy;
  // Whether the busy pointer was up when the side dialog opened.
  std::vector<bool> busyAtAsk;

  // With members false the drawing stays empty and no command has run, for tests that draw their
  // own lines or plan. With members true the plan is filled and command 150 makes the excavation
  // from it. The floor, the standards, the section and the registration therefore all come before
  // that start.
  explicit Fixture(bool members = true) {
    e.editor.data.floors = {{"1F", "1F", 10, 3000}};
    tests::planeditor::soilStandards(planeditor::model::plan_files::planSettings(e.editor).plan.soil);
    cw::setSoilFloorLayer(e.editor.soil, 0);
    cw::EarthworkDialogs d;
    d.askYesNo = [](const std::string&, const std::string&) { return true; };
    d.showSpacing = [this](double s) {
      spacings.push_back(s);
      return true;
    };
    d.askStretchSide = [this] {
      ++asked;
      // busy.back() is the latest state of the pointer; the empty check covers a dialog that opens
      // before the hook was called at all.
      busyAtAsk.push_back(!busy.empty() && busy.back());
      return side;
    };
    d.busy = [this](bool on) { busy.push_back(on); };
    d.ids = std::make_shared<sw::SoilIdSeries>();
    // The dialogs are held as a shared const object. A test that needs another answer copies the
    // object, changes the copy and puts a new pointer into the context; commands started
    // afterwards take the new one without being registered again.
    e.context.earthwork = std::make_shared<const cw::EarthworkDialogs>(std::move(d));
    // The beam's section width, which its root's size label is measured from (no depth: the
    // roots keep the margins the cases below are drawn for).
    planeditor::model::start::SectionEntry fg1;
    fg1.kindCode = "FG", fg1.mark = "FG1", fg1.floorIdx = 0, fg1.sizes = {400};
    // The section list is found from the member kind, 7 for a beam. The optional is dereferenced
    // unchecked, which holds for the kinds used in these tests.
    e.editor.data.sections[static_cast<std::size_t>(*planeditor::model::member::spSectionList(7))].push_back(fg1);
    if (members) {
      // Two footings 6000 apart with a beam between them along x. The excavation made from them
      // has the footing roots in groups 30#1 and 30#2 and the beam root in 32#1, the names the
      // tests look parts up by.
      tests::planeditor::SoilPlanBuilder plan(e.editor.plan);
      plan.crossing(1, {0, 0});
      plan.crossing(2, {6000, 0});
      plan.footing(1, {0, 0}, 1);
      plan.footing(2, {6000, 0}, 2);
      plan.linear(7, 1, "FG", {0, 0}, {6000, 0}, 1, 2);
    }
    cw::registerEarthworkCommands(e.context);
    if (members) e.driver.start(150);
    // The drawing made, as its message says; the commands under test say nothing more.
    if (e.messages.shown.size() == 1 && e.messages.shown[0].starts_with("根切り図新規作成 確認|根切り図を作成しました")) e.messages.shown.clear();
  }
  platform::cad::Document& soil() { return e.editor.soil; }
  // Draws a line on the first floor's layer, selecting that layer anew because a command run
  // before may have left another one current.
  platform::cad::ElementNo line(Point a, Point b) {
    cw::setSoilFloorLayer(soil(), 0);
    return soil().addLine(a, b);
  }
  std::vector<Point> outline(const std::string& group) { return sw::soilPartOutline(soil(), group); }
  // The +x reach of a part's outline. A group without outline points gives -1e300, so a missing
  // part shows up as an absurd number in the comparison and not as a plausible zero.
  double maxX(const std::string& group) {
    double m = -1e300;
    for (const auto& p : outline(group)) m = std::max(m, p.x);
    return m;
  }
  double maxY(const std::string& group) {
    double m = -1e300;
    for (const auto& p : outline(group)) m = std::max(m, p.y);
    return m;
  }
  // The stored data of a part, read from the head element of its group; nullopt when the group has
  // no head. It is read from the drawing at each call, so a copy taken before a command keeps the
  // old margins for comparison.
  std::optional<sw::SoilSpartInf> part(const std::string& group) {
    const auto head = soil().groupElement(group);
    return head ? sw::readSoilUserArea(soil(), head) : std::nullopt;
  }
};

// --- 142 ---------------------------------------------------------------------------------------------

TEST(SoilSpacing, ShownInWholeMillimetresHalvesToEven) {
  struct Case {
    double spacing;
    const char* shown;
  };
  // 1250.5 and 1251.5 are exact in binary, so they are true halves. Rounding halves up would give
  // 1251 for the first; going to the even neighbour gives 1250 and 1252.
  for (const Case c : {Case{1250.4, "1250"}, Case{1250.5, "1250"}, Case{1251.5, "1252"}, Case{0, "0"}})
    EXPECT_EQ(cw::soilSpacingText(c.spacing), c.shown) << c.spacing;
}

TEST(SoilCheckDist, ParallelLinesMeasuredFromTheFirstFoot) {
  Fixture f(false);
  f.line({0, 0}, {10000, 0});
  f.line({0, 1250.4}, {10000, 1250.4});
  f.line({3000, -5000}, {3000, 5000});
  f.e.driver.start(142);
  ASSERT_TRUE(f.e.driver.running());
  EXPECT_EQ(f.e.driver.guide(), "間隔表示する線分1を指定してください");
  // The foot on the first line is fixed here, at x 5000. The second line is later clicked at x
  // 9000, and the result is still the perpendicular distance 1250.4, not the roughly 4191 between
  // the two clicks.
  f.e.driver.click(5000, 0);
  EXPECT_EQ(f.e.driver.guide(), "間隔表示する線分2を指定してください");
  f.e.driver.click(5000, 0);  // the same line: nothing else there
  f.e.driver.click(3000, -3000);  // crossing at right angles
  // Both refused picks beep and leave the command waiting for the second line; neither the first
  // line nor the guide is lost, so the next click can complete the measurement.
  EXPECT_EQ(f.e.messages.beeps, 2);
  EXPECT_TRUE(f.spacings.empty());
  f.e.driver.click(9000, 1250.4);  // anywhere along it
  ASSERT_EQ(f.spacings.size(), 1u);
  EXPECT_NEAR(f.spacings[0], 1250.4, 1e-6);
  EXPECT_EQ(f.e.driver.guide(), "間隔表示する線分1を指定してください");
  // Just the three lines drawn above remain, so whatever the command drew to show the measurement
  // has been removed again by the time it asks for the next first line.
  EXPECT_EQ(f.soil().elementMap().size(), 3u) << "the measuring line is gone";
  f.e.driver.escape();
  EXPECT_FALSE(f.e.driver.running());
}

TEST(SoilCheckDist, PolylineSidesAndTheirLimits) {
  Fixture f(false);
  cw::setSoilFloorLayer(f.soil(), 0);
  f.soil().addPoly({{0, 3000}, {4000, 3000}, {4000, 5000}, {0, 5000}, {0, 3000}}, false);
  std::vector<Point> many;
  // A zigzag between y 0 and y 1000. The click at (21500, 500) lies exactly on its side from
  // (21000, 1000) to (22000, 0), so the beep comes from the number of points and not from missing
  // the line.
  for (int i = 0; i < 10; ++i) many.push_back({20000.0 + i * 1000, (i % 2) * 1000.0});
  f.soil().addPoly(many, false);
  f.e.driver.start(142);
  f.e.driver.click(21500, 500);  // ten points: not taken
  EXPECT_EQ(f.e.messages.beeps, 1);
  // The refused polyline left the command at its first step, so this click gives the first side,
  // at y 3000. The opposite side lies at y 5000, hence the 2000 expected below.
  f.e.driver.click(2000, 3000);
  f.e.driver.click(1000, 3000);  // the same side again
  EXPECT_EQ(f.e.messages.beeps, 2);
  f.e.driver.click(1000, 5000);  // the opposite side
  ASSERT_EQ(f.spacings.size(), 1u);
  EXPECT_NEAR(f.spacings[0], 2000, 1e-6);
}

TEST(SoilCheckDist, HiddenLayerRefusesTheStart) {
  Fixture f(false);
  f.soil().setLayerFlags("1_soil層", false, false, true);
  f.e.driver.start(142);
  EXPECT_FALSE(f.e.driver.running());
  // Recorded notices have the form title|text. The refusal comes from the start itself, so no
  // click is needed and the command is not left running.
  EXPECT_EQ(f.e.messages.shown.back(), "根切り線間隔 確認|不正な表示状態で間隔表示を行うことは出来ません");
}

// --- 173 ---------------------------------------------------------------------------------------------

TEST(SoilStretch, FootingRootSideMovesOntoTheLine) {
  struct Case {
    double gap;  // from the root's +x side to the reference line
    int side;
    bool reversed;
    double moved;  // how far the +x side moves
  };
  // The line lies 300 outside or 100 inside the root's +x side. Drawing it in the other direction
  // must give the same result, so the chosen side does not depend on the order of its end points.
  // With side 1 the footing is on the side not chosen and stays.
  const Case cases[] = {{300, 0, false, 300}, {300, 0, true, 300}, {-100, 0, false, -100}, {300, 1, false, 0}};
  for (const Case c : cases) {
    // A new fixture for each case, because the adjustment changes the stored margins and the next
    // case would start from a root that has already moved.
    Fixture f;
    ASSERT_TRUE(f.part("30#1"));
    const double x0 = f.maxX("30#1");
    const auto before = f.part("30#1")->foot.margins;
    const double x = x0 + c.gap;
    Point a{x, -5000}, b{x, 5000};
    if (c.reversed) std::swap(a, b);
    f.line(a, b);
    f.side = c.side;
    f.e.driver.start(173);
    ASSERT_TRUE(f.e.driver.running());
    EXPECT_EQ(f.e.driver.guide(), "基準となる線分を指定してください");
    // The pick is 1000 from the line's start point in either direction and well away from the
    // footing, so it meets the reference line and no part.
    f.e.driver.click(x, c.reversed ? 4000 : -4000);
    EXPECT_EQ(f.asked, 1);
    EXPECT_EQ(f.e.driver.guide(), "部位の調整領域1点目を指定してください");
    f.e.driver.click(-3000, -3000);
    EXPECT_EQ(f.e.driver.guide(), "部位の調整領域2点目(対角点)を指定してください");
    // The box from (-3000, -3000) to (1500, 3000) takes in the footing at the origin. It stops
    // short of the second footing at x 6000 and of the beam root's size label near x 3000, so
    // neither of those parts is adjusted along with it.
    f.e.driver.click(1500, 3000);
    // The streamed text is evaluated when the check fails, and then the list has an entry, so
    // front() is not called on an empty list.
    EXPECT_TRUE(f.e.messages.shown.empty()) << f.e.messages.shown.front();
    EXPECT_NEAR(f.maxX("30#1"), x0 + c.moved, 1e-6) << c.gap << " " << c.side;
    // The side and its margin move together: a gap of 300 adds 300 to margin ②, a gap of -100
    // takes 100 off. Checking both catches an outline redrawn without its data, or data stored
    // without a redraw.
    EXPECT_NEAR(f.part("30#1")->foot.margins[1], before[1] + c.moved, 1e-6) << "margin ②";
    EXPECT_DOUBLE_EQ(f.part("30#1")->foot.margins[0], before[0]);
    EXPECT_EQ(f.e.driver.guide(), "基準となる線分を指定してください");
  }
}

// The reference marker is drawn in the rubber band's colour, apart from the selection colour the
// parts take next.
TEST(SoilStretch, TheReferenceMarkerTakesTheRubberBandsColour) {
  Fixture f;
  const double x = f.maxX("30#1") + 300;
  const auto reference = f.line({x, -5000}, {x, 5000});
  f.e.driver.start(173);
  f.e.driver.click(x, -4000);
  ASSERT_EQ(f.asked, 1);
  std::vector<const platform::cad::Element*> markers;
  // The marker repeats the reference line's end points, so it is found by geometry. The reference
  // itself is left out by its number. Exact comparison of the coordinates works because all of
  // them come from the same double.
  for (const auto no : f.soil().elements())
    if (const auto* e = f.soil().element(no);
        no != reference && e->type == platform::cad::ElementType::Line && e->points.size() == 2 &&
        e->points[0].x == x && e->points[1].x == x && e->points[0].y == -5000 && e->points[1].y == 5000)
      markers.push_back(e);
  ASSERT_EQ(markers.size(), 1u);
  EXPECT_EQ(markers[0]->attr.lineColor, sw::kSoilColRubber);
  EXPECT_NE(sw::kSoilColRubber, sw::kSoilColSelelm);
  EXPECT_EQ(markers[0]->attr.lineType, 1);
  EXPECT_EQ(markers[0]->attr.lineWidth, 2);
  f.e.driver.escape();
}

// Each event of the margin adjustment runs under the busy pointer: the reference pick (its side
// dialog included), both corners with the adjustment, a key and the end.
TEST(SoilStretch, ThePointerShowsBusyOverEachEvent) {
  Fixture f;
  const double x = f.maxX("30#1") + 300;
  f.line({x, -5000}, {x, 5000});
  f.e.driver.start(173);
  ASSERT_TRUE(f.e.driver.running());
  // Exactly one switch on and one off per event. Nested handling, such as the corner click running
  // the adjustment with its own busy pair, would add further entries and fail the comparison.
  const std::vector<bool> once{true, false};
  // The steps run in this order and depend on each other: the key takes back the first corner, so
  // that corner has to be given again before the second one.
  struct Step {
    const char* what;
    std::function<void()> run;
  } steps[] = {
      {"the reference", [&] { f.e.driver.click(x, -4000); }},
      {"the first corner", [&] { f.e.driver.click(-3000, -3000); }},
      {"a key", [&] { f.e.driver.backspace(); }},
      {"the first corner again", [&] { f.e.driver.click(-3000, -3000); }},
      {"the second corner", [&] { f.e.driver.click(1500, 3000); }},
      {"Esc", [&] { f.e.driver.escape(); }},
  };
  for (const Step& s : steps) {
    // Starting from an empty record leaves out the calls made by the command's start and by
    // earlier steps. It also means that an entry in busyAtAsk reflects the pointer of the click
    // that opened the dialog.
    f.busy.clear();
    s.run();
    EXPECT_EQ(f.busy, once) << s.what;
  }
  EXPECT_EQ(f.busyAtAsk, std::vector<bool>{true}) << "the side dialog opens in the middle of the click";
  EXPECT_NE(f.part("30#1")->foot.margins[1], 0) << "the side moved";
}

TEST(SoilStretch, AReductionBelowNothingLeavesThePart) {
  Fixture f;
  const auto before = f.part("30#1")->foot.margins;
  // To reach this line the side would have to go back by its whole margin and 50 more, leaving
  // margin ② at -50. The part is then left as it was, all margins unchanged, and no message is
  // shown.
  const double x = f.maxX("30#1") - before[1] - 50;
  f.line({x, -5000}, {x, 5000});
  f.e.driver.start(173);
  f.e.driver.click(x, -4000);
  f.e.driver.click(-3000, -3000);
  f.e.driver.click(1500, 3000);
  EXPECT_EQ(f.part("30#1")->foot.margins, before);
  EXPECT_TRUE(f.e.messages.shown.empty());
}

TEST(SoilStretch, BeamRootLongSideAndTheCancelledSide) {
  Fixture f;
  ASSERT_TRUE(f.part("32#1"));
  const double y0 = f.maxY("32#1");
  const auto before = f.part("32#1")->beam.margins;
  const double y = y0 + 250;
  f.line({-5000, y}, {15000, y});
  // 取消 in the side dialog starts over.
  f.side = std::nullopt;
  // With the dialog cancelled the command goes on running and asks for the reference again, so the
  // second click on the same line needs no new start.
  f.e.driver.start(173);
  f.e.driver.click(2000, y);
  EXPECT_EQ(f.e.driver.guide(), "基準となる線分を指定してください");
  f.side = 1;  // the parts lie below the line
  f.e.driver.click(2000, y);
  // The box holds the root's size label, under the middle of its lower long side (y −502).
  f.e.driver.click(2500, -600);
  f.e.driver.click(3500, -300);
  EXPECT_TRUE(f.e.messages.shown.empty()) << f.e.messages.shown.front();
  // The upper side ends on the line itself, 250 above where it was, and margin ① has grown by the
  // same 250. The lower side's margin ② keeps its exact value.
  EXPECT_NEAR(f.maxY("32#1"), y, 1e-6);
  EXPECT_NEAR(f.part("32#1")->beam.margins[0], before[0] + 250, 1e-6) << "margin ①, the upper long side";
  EXPECT_DOUBLE_EQ(f.part("32#1")->beam.margins[1], before[1]);
}

// The long side facing the line moves onto it and takes the margin of its role: ① the upper side
// of a beam along x, the side right of the way a beam along y runs (from its first grid point to
// its second), ② the other.
TEST(SoilStretch, ABeamRootsLongSidesTakeTheirOwnMargins) {
  struct Case {
    const char* what;
    Point to;           // the beam from the origin
    Point line1, line2;  // the reference line
    int side;           // 0: the parts above or left of it
    int margin;         // the margin that grows by 250
  };
  // The section is 400 wide, so its faces lie 200 from the axis; the default margin of 302 puts
  // the root's long sides at 502. The reference lines at 752 are therefore 250 outside, on either
  // side and in either direction.
  const Case cases[] = {
      {"along x, the line above", {6000, 0}, {-5000, 752}, {15000, 752}, 1, 0},
      {"along x, the line below", {6000, 0}, {-5000, -752}, {15000, -752}, 0, 1},
      {"along y, the line right", {0, 6000}, {752, -5000}, {752, 15000}, 0, 0},
      {"along y, the line left", {0, 6000}, {-752, -5000}, {-752, 15000}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Built without members because the beam's direction differs by case. The plan is filled here
    // and command 150 started by hand, after which its creation notice is cleared so that the
    // later check sees messages of the adjustment alone.
    Fixture f(false);
    tests::planeditor::SoilPlanBuilder plan(f.e.editor.plan);
    plan.crossing(1, {0, 0});
    plan.crossing(2, c.to);
    plan.footing(1, {0, 0}, 1);
    plan.footing(2, c.to, 2);
    plan.linear(7, 1, "FG", {0, 0}, c.to, 1, 2);
    f.e.driver.start(150);
    f.e.messages.shown.clear();
    ASSERT_TRUE(f.part("32#1"));
    const auto before = f.part("32#1")->beam.margins;
    // With equal margins at the start, a mix-up of ① and ② cannot be hidden by different defaults:
    // just the margin that grew tells which side was taken.
    ASSERT_EQ(before[0], before[1]) << "the default margins";
    f.line(c.line1, c.line2);
    f.side = c.side;
    // The box holds the root's size label and nothing of another part.
    std::optional<Point> label;
    for (const auto no : f.soil().groupElements("32#1"))
      if (const auto* e = f.soil().element(no); e->type == platform::cad::ElementType::Text) label = e->points.front();
    ASSERT_TRUE(label);
    f.e.driver.start(173);
    // A point 35 percent along the line. For the line from x -5000 to 15000 this is x 2000, the
    // place clicked in the test above.
    f.e.driver.click(c.line1.x + (c.line2.x - c.line1.x) * 0.35, c.line1.y + (c.line2.y - c.line1.y) * 0.35);
    // The box is placed relative to the label so that it fits both directions. For the beam along
    // x, with the label at (3000, -502), it runs from (2500, -600) to (3500, -300).
    f.e.driver.click(label->x - 500, label->y - 98);
    f.e.driver.click(label->x + 500, label->y + 202);
    EXPECT_TRUE(f.e.messages.shown.empty()) << f.e.messages.shown.front();
    const auto after = f.part("32#1")->beam.margins;
    EXPECT_NEAR(after[c.margin], before[c.margin] + 250, 1e-6);
    // c.margin is 0 or 1, so 1 - c.margin is the opposite long side, which must keep its margin
    // exactly.
    EXPECT_DOUBLE_EQ(after[1 - c.margin], before[1 - c.margin]);
    // The facing side lies on the line.
    const bool alongX = c.to.y == 0;
    // The outline's farthest coordinate towards the line: the largest for a line on the positive
    // side, the smallest for one on the negative side. The start value lies at the far opposite
    // end, so the first outline point replaces it, and an empty outline fails the check.
    double reach = alongX ? (c.line1.y > 0 ? -1e300 : 1e300) : (c.line1.x > 0 ? -1e300 : 1e300);
    for (const auto& p : f.outline("32#1")) {
      const double v = alongX ? p.y : p.x;
      reach = (alongX ? c.line1.y : c.line1.x) > 0 ? std::max(reach, v) : std::min(reach, v);
    }
    EXPECT_NEAR(reach, alongX ? c.line1.y : c.line1.x, 1e-6);
    f.e.driver.escape();
  }
}

}  // namespace soil_adjust_test

namespace soil_view_test {

TEST(SoilView, FitAndZoomOnTheEarthworkControl) {
  // The view commands work without any member, so an empty drawing is enough. What they did is
  // read from the recorded earthwork control: the number of fits, the rubber band mode and the
  // view rectangle.
  soil_adjust_test::Fixture f(false);
  int changed = 0;
  f.e.context.editorHooks.viewChanged = [&] { ++changed; };
  f.e.driver.start(146);
  EXPECT_FALSE(f.e.driver.running());
  EXPECT_EQ(f.e.soil.fits, 1);
  EXPECT_EQ(changed, 1) << "the grid names follow the view";
  // A known view, so that the cancelled zoom can be shown to leave it exactly as it was.
  f.e.soil.view = {0, 0, 100, 100};
  f.e.driver.start(147);
  EXPECT_EQ(f.e.driver.guide(), "拡大したい場所を囲んでください。");
  f.e.driver.click(10, 20);
  EXPECT_EQ(f.e.soil.rubber, 7);
  f.e.driver.escape();  // the box goes, the view stays
  EXPECT_EQ(f.e.soil.rubber, 0);
  EXPECT_EQ(f.e.soil.view, (platform::cad::Rect{0, 0, 100, 100}));
  f.e.driver.start(147);
  // The corners are given from the upper right to the lower left. The view still comes out as {10,
  // 20, 40, 50}, so the command puts the corners in order itself.
  f.e.driver.click(40, 50);
  f.e.driver.click(10, 20);
  EXPECT_FALSE(f.e.driver.running());
  EXPECT_EQ(f.e.soil.view, (platform::cad::Rect{10, 20, 40, 50}));
}

}  // namespace soil_view_test

namespace soil_floor_test {

// Stands in for the floor dialog. The command owns it through a unique_ptr and may destroy it, so
// the open state is kept in a bool of the test, which can still be read afterwards. That bool must
// outlive the dialog.
struct FakeFloorDialog : cw::SoilFloorDialog {
  explicit FakeFloorDialog(bool& opened) : opened_(opened) {}
  void show() override { opened_ = true; }
  void close() override { opened_ = false; }
  bool open() const override { return opened_; }
  bool floorChanged() const override { return changed; }
  bool& opened_;
  // Set by the test in the dialog's place; the command asks for it through floorChanged() when it
  // is answered.
  bool changed = false;
};

TEST(SoilFloor, RowsHighestFirstInTwelve) {
  soil_adjust_test::Fixture f(false);
  f.e.editor.data.floors.clear();
  // Floor i has the names i and i + 1, so the text shows which name goes where: the entry at index
  // 4 reads "5階/6G". The five floors fill rows 0 to 4 from the top one down, and the remaining
  // seven rows carry -1 for no floor.
  for (int i = 1; i <= 5; ++i) f.e.editor.data.floors.push_back({std::to_string(i), std::to_string(i + 1), 10 + i, 3000});
  const auto rows = cw::soilFloorRows(f.e.editor);
  ASSERT_EQ(rows.size(), 12u);
  EXPECT_EQ(rows[0].floor, 4);
  EXPECT_EQ(rows[0].text, "5階/6G");
  EXPECT_EQ(rows[4].floor, 0);
  EXPECT_EQ(rows[4].text, "1階/2G");
  for (std::size_t i = 5; i < 12; ++i) EXPECT_EQ(rows[i].floor, -1) << i;
}

TEST(SoilFloor, SwitchShowsTheFloorAndTheCommandTells) {
  soil_adjust_test::Fixture f(false);
  f.e.editor.data.floors.push_back({"2F", "2F", 12, 3000});
  bool opened = false;
  FakeFloorDialog* dialog = nullptr;
  std::string text;
  auto d = *f.e.context.earthwork;
  d.openFloorDialog = [&]() -> std::unique_ptr<cw::SoilFloorDialog> {
    auto made = std::make_unique<FakeFloorDialog>(opened);
    // A plain pointer beside the unique_ptr handed to the command. It is used just while the
    // command is running and still holds the dialog, before the answer below.
    dialog = made.get();
    return made;
  };
  d.floorText = [&](const std::string& t) { text = t; };
  f.e.context.earthwork = std::make_shared<const cw::EarthworkDialogs>(d);
  // False means that nothing was switched. It is the same answer for the floor already shown and
  // for an index outside the table, so a caller cannot tell the two apart by it.
  EXPECT_FALSE(cw::switchSoilFloor(f.e.context, 0)) << "the current floor: nothing to do";
  EXPECT_FALSE(cw::switchSoilFloor(f.e.context, 5)) << "no such floor";
  f.e.driver.start(144);
  ASSERT_TRUE(f.e.driver.running());
  EXPECT_TRUE(opened);
  EXPECT_EQ(f.e.driver.guide(), "ダイアログで情報を設定してください。");
  // The test plays the dialog: it switches the floor while the command is running and records
  // whether that did anything. The answer that follows closes the dialog, and with changed true
  // the command reports success.
  dialog->changed = cw::switchSoilFloor(f.e.context, 1);
  f.e.driver.answer(planeditor::commands::kDlgOkEnd);
  EXPECT_FALSE(f.e.driver.running());
  EXPECT_FALSE(opened);
  EXPECT_EQ(f.e.messages.shown.back(), "階切替 確認|作業階図面切替が正常終了しました");
  EXPECT_EQ(f.e.editor.curFlr, 1);
  // Both names of the second floor are "2F", the first followed by 階 and the second by G.
  EXPECT_EQ(text, "2F階/2FG");
  EXPECT_TRUE(f.e.editor.soil.layerInfo("2_soil層")->visible);
  EXPECT_FALSE(f.e.editor.soil.layerInfo("1_soil層")->visible);
  // 取消 (or the current floor chosen): the command ends without a message.
  const auto shown = f.e.messages.shown.size();
  f.e.driver.start(144);
  f.e.driver.escape();
  EXPECT_FALSE(f.e.driver.running());
  EXPECT_EQ(f.e.messages.shown.size(), shown);
}

// Without a floor to list, or with the current floor outside the floor table, the floor change
// says it failed and ends; no dialog stays open.
TEST(SoilFloor, NoFloorToListTellsTheFailureAndEnds) {
  struct Case {
    const char* what;
    int floors;
    int current;
  };
  for (const Case& c : {Case{"no floors", 0, 0}, Case{"the current floor beyond the table", 1, 3}}) {
    SCOPED_TRACE(c.what);
    soil_adjust_test::Fixture f(false);
    // Shrinks the fixture's single floor away for the first case. In the second case the floor
    // stays, and the current index 3 points beyond a table of one.
    f.e.editor.data.floors.resize(static_cast<std::size_t>(c.floors));
    f.e.editor.curFlr = c.current;
    bool opened = false;
    auto d = *f.e.context.earthwork;
    d.openFloorDialog = [&]() -> std::unique_ptr<cw::SoilFloorDialog> { return std::make_unique<FakeFloorDialog>(opened); };
    f.e.context.earthwork = std::make_shared<const cw::EarthworkDialogs>(d);
    f.e.driver.start(144);
    EXPECT_FALSE(f.e.driver.running());
    EXPECT_FALSE(opened);
    ASSERT_FALSE(f.e.messages.shown.empty());
    EXPECT_EQ(f.e.messages.shown.back(),
              "階切替 不正|階切替に失敗しました。情報不正の可能性がありますのでシステムを再起動する事をお勧めします。");
  }
}

// The display switches hold on every floor: what was switched off on one floor stays off on the
// floor switched to, its parts painted again under them.
TEST(SoilFloor, TheDisplaySwitchesHoldOnTheFloorSwitchedTo) {
  soil_adjust_test::Fixture f;
  auto& soil = f.soil();
  f.e.editor.data.floors.push_back({"2F", "2F", 12, 3000});
  // The floor's entry above gives layer number 12, which is its mark layer; its element layer is
  // the next number, 13. Both must exist before the builder places members for "2F".
  f.e.editor.plan.setLayerInfo(12, "2F_mark層", false, true, true);
  f.e.editor.plan.setLayerInfo(13, "2F_element層", false, true, true);
  tests::planeditor::SoilPlanBuilder upper(f.e.editor.plan, "2F");
  upper.footing(11, {0, 12000}, 11);
  upper.footing(12, {6000, 12000}, 12);
  upper.linear(7, 11, "FG", {0, 12000}, {6000, 12000}, 11, 12);
  // Command 150 draws the excavation of the current floor, so the upper floor has to be switched
  // to first. Afterwards the first floor is current again, as the loop below expects at the start
  // of each case.
  ASSERT_TRUE(cw::switchSoilFloor(f.e.context, 1));
  f.e.driver.start(150);
  f.e.messages.shown.clear();
  ASSERT_TRUE(cw::switchSoilFloor(f.e.context, 0));
  std::optional<std::array<bool, 7>> answer;
  auto d = *f.e.context.earthwork;
  d.askDispSwitches = [&](const std::array<bool, 7>&) { return answer; };
  f.e.context.earthwork = std::make_shared<const cw::EarthworkDialogs>(d);
  using T = platform::cad::ElementType;
  // The roots' or member copies' outlines (lines and polylines) or fills on the floor's layer:
  // how many are shown and how many there are.
  const auto shown = [&](int floor, bool roots, bool fill) {
    std::pair<int, int> n{0, 0};
    for (const auto no : soil.layerElements(soil.layerInfo(cw::soilLayerName(floor))->number)) {
      const auto* e = soil.element(no);
      // Line type 3 is left out because the member copies carry their centre line in it. That line
      // is hidden whatever the switches say and would spoil the count of visible outlines.
      const bool outline = e && (e->type == T::Line || e->type == T::Polygon) && e->attr.lineType != 3;
      if (e == nullptr || e->group.empty() || (fill ? e->type != T::Fill : !outline)) continue;
      const int kind = sw::soilKindOfName(e->group);
      if (roots != (kind >= sw::kSoilFootRoot && kind <= sw::kSoilSmallBeamRoot)) continue;
      // Kinds from the footing root upwards belong to the earthwork. The line before drops the
      // roots when member copies are wanted; this one also drops earthwork kinds beyond the last
      // root kind.
      if (!roots && kind >= sw::kSoilFootRoot) continue;
      ++n.second;
      n.first += e->visible;
    }
    return n;
  };
  struct Case {
    const char* what;
    // By position, as the cases show: index 0 switches the root lines, index 1 the root fills and
    // index 4 the structure drawing, which is the member copies.
    std::array<bool, 7> switches;
    bool rootLines, rootFills, members;
  };
  const Case cases[] = {
      {"root lines off", {false, true, true, true, true, true, true}, false, true, true},
      {"root fills off", {true, false, true, true, true, true, true}, true, false, true},
      {"structure drawing off", {true, true, true, true, false, true, true}, true, true, false},
      {"all on again", {true, true, true, true, true, true, true}, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_EQ(f.e.editor.curFlr, 0);
    answer = c.switches;
    // Command 140 is run while the first floor is current, and the check is made on the second.
    // The switches must therefore be kept in the editor and applied on the floor change, not just
    // to the elements drawn on the current layer.
    f.e.driver.start(140);
    ASSERT_TRUE(cw::switchSoilFloor(f.e.context, 1));
    const auto lines = shown(1, true, false), fills = shown(1, true, true), members = shown(1, false, false);
    // Without elements the comparisons below would read 0 equals 0 and prove nothing, so the
    // outlines and member copies must exist first.
    ASSERT_GT(lines.second, 0) << "the upper floor's roots are drawn";
    ASSERT_GT(members.second, 0);
    EXPECT_EQ(lines.first, c.rootLines ? lines.second : 0);
    EXPECT_EQ(fills.first, c.rootFills ? fills.second : 0);
    EXPECT_EQ(members.first, c.members ? members.second : 0);
    ASSERT_TRUE(cw::switchSoilFloor(f.e.context, 0));
  }
}

}  // namespace soil_floor_test

namespace soil_dim_test {

TEST(SoilDimDisp, TwiceGivesTheFirstState) {
  soil_adjust_test::Fixture f;
  const int layer = f.soil().layerInfo("1_soil層")->number;
  ASSERT_TRUE(sw::soilSizeLabelsShown(f.soil(), layer)) << "the new drawing labels its roots";
  const auto before = f.soil().elementMap().size();
  f.e.driver.start(141);
  EXPECT_FALSE(f.e.driver.running());
  EXPECT_FALSE(sw::soilSizeLabelsShown(f.soil(), layer));
  EXPECT_EQ(f.e.editor.soilDimDisp, 0);
  // A later repaint (here the end of another command) keeps them off.
  f.e.driver.start(151);
  f.e.driver.escape();
  EXPECT_FALSE(sw::soilSizeLabelsShown(f.soil(), layer));
  f.e.driver.start(141);
  EXPECT_TRUE(sw::soilSizeLabelsShown(f.soil(), layer));
  // Labels off and on again ends with as many elements as before, so the repaint replaces the
  // labels and leaves no extra ones behind.
  EXPECT_EQ(f.soil().elementMap().size(), before);
}

// A root along a member is labelled with its excavation as the member gives it: width the
// section's width and margins ① ②, length the centre line's (along the arc for a member on one)
// and ③ ④, whole millimetres for a beam, two decimals for a continuous footing; not the drawn
// outline's shorter and longer side (a short beam is wider than long), and also on an arc.
TEST(SoilDimDisp, ARootAlongAMemberIsLabelledWithItsExcavationFromTheMember) {
  namespace mm = planeditor::model::member;
  struct Case {
    const char* what;
    int kind;  // 7 a beam, 2 a continuous footing
    const char* code;
    double width;
    bool curved;   // the quarter arc of radius 10000 about the origin, else along x from the origin
    double length;  // along x
    sw::SoilMargins margins;
    const char* label;
  };
  // The label is width × length in metres. First case: 400 + 302 + 302 = 1004 gives 1.00, and 300
  // + 302 + 302 = 904 gives 0.90. On the arc the centre line is 10000 × π/2 = 15707.96 long; with
  // 100 and 150 added it is 15957.96, shown as 15.96, and with 100 twice 15907.96, shown as 15.91.
  const Case cases[] = {
      {"a beam 300 long", 7, "FG", 400, false, 300, {302, 302, 302, 302}, "1.00×0.90"},
      {"a continuous footing 6000 long", 2, "FW", 600, false, 6000, {300, 300, 100, 100}, "1.20×6.20"},
      {"a beam on the arc", 7, "FG", 400, true, 0, {300, 200, 100, 150}, "0.90×15.96"},
      {"a continuous footing on the arc", 2, "FW", 600, true, 0, {300, 300, 100, 100}, "1.20×15.91"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tests::planeditor::EarthworkDriver e;
    e.editor.data.floors = {{"1F", "1F", 10, 3000}};
    auto& stand = planeditor::model::plan_files::planSettings(e.editor).plan.soil;
    tests::planeditor::soilStandards(stand);
    cw::EarthworkDialogs d;
    d.ids = std::make_shared<sw::SoilIdSeries>();
    e.context.earthwork = std::make_shared<const cw::EarthworkDialogs>(std::move(d));
    cw::registerEarthworkCommands(e.context);
    auto& soil = e.editor.soil;
    const Point a = c.curved ? Point{10000, 0} : Point{0, 0}, b = c.curved ? Point{0, 10000} : Point{c.length, 0};
    soil.setLayerFlags("通り芯交点層", true, true, true);
    // The two grid points carry their numbers 1 and 2 in their user areas, as a 4-byte value at
    // offset 2. The member's PointNo {1, 2} below refers to these numbers.
    for (const auto& [id, at] : {std::pair{1, a}, std::pair{2, b}}) {
      platform::cad::ByteArea area(std::vector<std::uint8_t>(10, 0));
      area.setI2(0, 1);
      area.setI4(2, id);
      soil.setUserArea(soil.addPoint(at), std::move(area));
    }
    // The member's copy as the plan draws it: its hidden centre line between the grid points,
    // then its outline.
    cw::setSoilFloorLayer(soil, 0);
    // The group name is kind, number, code and code with mark, joined by #: the beam here becomes
    // 7#1#FG#FG1.
    const std::string group = std::to_string(c.kind) + "#1#" + c.code + "#" + c.code + "1";
    soil.addGroupHead(group);
    soil.setCurrentGroup(group);
    const double h = c.width / 2;
    platform::cad::ElementNo figure = 0;
    // On the arc the two long sides are arcs at half the width to either side of radius 10000: for
    // the 600 wide footing, radii 10300 and 9700, closed by a straight line at each end. The outer
    // arc is the figure the root is built from.
    if (c.curved) {
      soil.setVisible(soil.addArc({0, 0}, 10000, 0, 90), false);
      figure = soil.addArc({0, 0}, 10000 + h, 0, 90);
      soil.addLine({10000 + h, 0}, {10000 - h, 0});
      soil.addArc({0, 0}, 10000 - h, 0, 90);
      soil.addLine({0, 10000 + h}, {0, 10000 - h});
    } else {
      soil.setVisible(soil.addLine(a, b), false);
      figure = soil.addPoly({{0, h}, {0, -h}, {c.length, -h}, {c.length, h}, {0, h}}, true);
    }
    // The current group is cleared so that elements added from here on do not become part of the
    // member.
    soil.setCurrentGroup("");
    mm::SpProperty property;
    // Beam and continuous footing keep their line data in different structs of the same property.
    // The reference picks the right one once, so the fields below are filled the same way for both
    // and land in the property itself.
    mm::SpLineInf& line = c.kind == mm::kBeam ? property.current<mm::SpBeamInf>().Line
                                              : property.current<mm::SpAreaFoundationInf>().Line;
    (c.kind == mm::kBeam ? property.current<mm::SpBeamInf>().Sect : property.current<mm::SpAreaFoundationInf>().Sect) =
        {c.code, "1", 0, 0};
    line.LineKind = c.curved ? 5 : 4;
    line.LineNo = 1;
    line.PointNo = {1, 2};
    line.SL = {"-200", "-200"};
    // Each element of the copy gets the member's data, the hidden centre line included. It is
    // written after all fields are set, since values changed in property later would not reach the
    // elements.
    for (const auto no : soil.groupElements(group)) ASSERT_TRUE(mm::WriteSpUserArea(soil, property, no, c.kind, 1));
    planeditor::model::start::SectionEntry entry;
    // Code, mark "1" and floor 0 repeat what the member's Sect holds, so the section can be found
    // from the member. The first size is the width the label starts from.
    entry.kindCode = c.code, entry.mark = "1", entry.floorIdx = 0, entry.sizes = {c.width, 800, 800};
    e.editor.data.sections[static_cast<std::size_t>(*mm::spSectionList(c.kind))].push_back(entry);
    const int rootKind = c.kind == mm::kBeam ? sw::kSoilGirderRoot : sw::kSoilAreaFootRoot;
    sw::SoilSpartInf part;
    part.kind = static_cast<sw::I2>(rootKind);
    (rootKind == sw::kSoilAreaFootRoot ? part.areaFoot.margins : part.beam.margins) = c.margins;
    sw::SoilIdSeries ids;
    // The context holds pointers to the standards and to the id series, so both must live for as
    // long as it is used.
    const sw::SoilFloorContext ctx{&stand, 3000, "1_soil層", {}, &ids, {}, {}};
    ASSERT_EQ(sw::buildLinearRoot(soil, ctx, figure, part, nullptr, "", sw::soilGroupName(rootKind, 1)), sw::kSoilBuilt);

    // The size label setting is off in this fresh editor, so a single run turns it on and paints
    // the labels. Exactly one text is then expected in the root's group.
    e.driver.start(141);
    EXPECT_EQ(e.editor.soilDimDisp, 1);
    std::vector<std::string> labels;
    for (const auto no : soil.groupElements(sw::soilGroupName(rootKind, 1)))
      if (const auto* t = soil.element(no); t->type == platform::cad::ElementType::Text) labels.push_back(t->text);
    EXPECT_EQ(labels, std::vector<std::string>{c.label});
  }
}

}  // namespace soil_dim_test

namespace soil_disp_test {

TEST(SoilDispPart, SwitchesHideAndShowByKind) {
  soil_adjust_test::Fixture f;
  auto& soil = f.soil();
  std::optional<std::array<bool, 7>> answer = std::array<bool, 7>{false, true, true, true, false, false, true};
  auto d = *f.e.context.earthwork;
  d.askDispSwitches = [&](const std::array<bool, 7>&) { return answer; };
  f.e.context.earthwork = std::make_shared<const cw::EarthworkDialogs>(d);
  f.e.driver.start(140);
  EXPECT_FALSE(f.e.driver.running());
  // The state of the first element of the given type in the group, and false when there is none.
  // The checks for true at the end of the test confirm that the outlines looked up here do exist.
  auto visible = [&](const std::string& group, platform::cad::ElementType type) {
    for (const auto no : soil.groupElements(group))
      if (const auto* e = soil.element(no); e && e->type == type) return e->visible;
    return false;
  };
  using T = platform::cad::ElementType;
  EXPECT_FALSE(visible("30#1", T::Polygon)) << "root lines off";
  EXPECT_TRUE(visible("30#1", T::Fill)) << "root fills on";
  EXPECT_FALSE(visible("1#1#F#F1", T::Polygon)) << "member copies off";
  // 取消 applies the switches as they are; all on again shows everything.
  answer = std::nullopt;
  f.e.driver.start(140);
  EXPECT_FALSE(visible("30#1", T::Polygon));
  answer = std::array<bool, 7>{true, true, true, true, true, true, true};
  f.e.driver.start(140);
  EXPECT_TRUE(visible("30#1", T::Polygon));
  EXPECT_TRUE(visible("1#1#F#F1", T::Polygon));
}

// "躯体図" switches the member copies' elements drawn in a solid line type only: a copy's
// outline of another line type (a set-back column's foot) stays, its hidden centre line too.
// The size labels are no outlines: "根切り線" leaves them as they are.
TEST(SoilDispPart, TheStructureSwitchTakesSolidLinesAndTheRootLinesLeaveTheLabels) {
  soil_adjust_test::Fixture f;
  auto& soil = f.soil();
  using T = platform::cad::ElementType;
  // A second outline of the footing copy in line type 4.
  soil.setCurrentGroup("1#1#F#F1");
  // The drawing's attributes apply to whatever is added next. They are saved here and put back
  // after the one outline, otherwise line type 4 would carry over to later elements.
  const auto kept = soil.attributes();
  soil.attributes().lineType = 4;
  const auto dashed = soil.addPoly({{-900, -600}, {900, -600}, {900, 600}, {-900, 600}, {-900, -600}}, true);
  soil.attributes() = kept;
  soil.setCurrentGroup("");
  const auto visible = [&](const std::string& group, T type, int lineType) {
    std::vector<bool> v;
    for (const auto no : soil.groupElements(group))
      if (const auto* e = soil.element(no); e && e->type == type && e->attr.lineType == lineType) v.push_back(e->visible);
    return v;
  };
  const auto labels = [&] {
    std::vector<bool> v;
    for (const char* g : {"30#1", "30#2", "32#1"})
      for (const auto no : soil.groupElements(g))
        if (const auto* e = soil.element(no); e && e->type == T::Text) v.push_back(e->visible);
    return v;
  };
  ASSERT_EQ(visible("1#1#F#F1", T::Line, 3), std::vector<bool>{false}) << "the copy's hidden centre line";
  f.e.editor.soilDimDisp = 1;
  std::optional<std::array<bool, 7>> answer = std::array<bool, 7>{false, true, true, true, false, true, true};
  auto d = *f.e.context.earthwork;
  d.askDispSwitches = [&](const std::array<bool, 7>&) { return answer; };
  f.e.context.earthwork = std::make_shared<const cw::EarthworkDialogs>(d);
  f.e.driver.start(140);
  EXPECT_EQ(visible("1#1#F#F1", T::Polygon, 1), std::vector<bool>{false}) << "the solid outline follows the switch";
  EXPECT_TRUE(soil.element(dashed)->visible) << "another line type stays";
  EXPECT_EQ(visible("1#1#F#F1", T::Line, 3), std::vector<bool>{false});
  for (const auto no : soil.groupElements("30#1")) {
    const auto* e = soil.element(no);
    if (e->type != T::Polygon) continue;
    EXPECT_FALSE(e->visible) << "root lines off";
  }
  const auto shown = labels();
  ASSERT_FALSE(shown.empty()) << "the size labels are drawn";
  // Compared with a list of the same length holding true throughout, so a single hidden label
  // among the three roots fails the check.
  EXPECT_EQ(shown, std::vector<bool>(shown.size(), true)) << "the size labels keep showing";
}

// The fills switched off stay off through later repaints (here 141, which paints the parts again),
// with no size labels while neither kind is filled; a new excavation drawing shows everything.
TEST(SoilDispPart, FillsSwitchedOffStayOffUntilTheFloorIsMadeAgain) {
  soil_adjust_test::Fixture f;
  auto& soil = f.soil();
  std::optional<std::array<bool, 7>> answer = std::array<bool, 7>{true, false, true, false, true, true, true};
  auto d = *f.e.context.earthwork;
  d.askDispSwitches = [&](const std::array<bool, 7>&) { return answer; };
  f.e.context.earthwork = std::make_shared<const cw::EarthworkDialogs>(d);
  // Counts visible elements of one type in the footing and beam roots. It goes from each group's
  // head to the group's name and from there to its elements, so member copies are not counted.
  const auto count = [&](platform::cad::ElementType type) {
    int n = 0;
    for (const char* prefix : {"30#", "32#"})
      for (const auto head : soil.groupHeads(prefix))
        for (const auto no : soil.groupElements(soil.element(head)->heads))
          n += soil.element(no)->type == type && soil.element(no)->visible;
    return n;
  };
  using T = platform::cad::ElementType;
  // Labels are set on beforehand, and the two runs of 141 below turn them off and on again. The
  // setting thus ends at on, and the missing labels can be put down to the missing fills alone.
  f.e.editor.soilDimDisp = 1;
  f.e.driver.start(140);
  EXPECT_EQ(count(T::Fill), 0);
  f.e.driver.start(141);  // labels off, then on again: the parts painted twice
  f.e.driver.start(141);
  EXPECT_EQ(count(T::Fill), 0) << "a repaint makes no fill the display switched off";
  EXPECT_EQ(count(T::Text), 0) << "nor a size label while nothing is filled";
  f.e.messages.shown.clear();
  f.e.driver.start(150);
  EXPECT_EQ(f.e.editor.soilDisp, (std::array<bool, 7>{true, true, true, true, true, true, true}));
  // One fill for each of the two footing roots and one for the beam root.
  EXPECT_EQ(count(T::Fill), 3);
}

}  // namespace soil_disp_test

namespace soil_env_test {

namespace pf = planeditor::model::plan_files;

// Adds a temporary system and project folder, a message box that can be asked, and settings
// dialogs that edit and store without a screen. The commands are registered a second time, on a
// context of its own, so that they use these dialogs and messages.
struct EnvFixture : soil_adjust_test::Fixture {
  tests::TempDir dir;
  std::function<pf::DrawSetting(pf::DrawSetting)> edit;
  std::function<pf::SoilStandSetting(pf::SoilStandSetting)> editStand;
  // What each store call returned: nullopt when the settings were saved, otherwise the message for
  // the screen. An entry therefore also proves that the screen was opened.
  std::vector<std::optional<std::string>> stored;
  int screens = 0;
  struct Asking : tests::planeditor::RecordingMessages {
    bool answer = true;
    bool askOkCancelTitled(const std::string& title, const std::string& text) override {
      // Questions are recorded with ? between title and text, unlike the | of plain notices, so a
      // test can tell which of the two was shown.
      shown.push_back(title + "?" + text);
      return answer;
    }
  } asking;
  // Shares the driver's command manager, editor and controls with the base fixture and differs in
  // the messages. It keeps a reference to asking, which therefore has to be declared before it.
  planeditor::commands::CommandContext ctx{e.driver.manager, e.editor, e.plan, e.soil, asking};

  EnvFixture() : soil_adjust_test::Fixture(false) {
    std::filesystem::create_directories(dir.path() / "sys");
    std::filesystem::create_directories(dir.path() / "B01");
    e.editor.start = {(dir.path() / "sys").string(), (dir.path() / "B01").string(), "B01"};
    auto d = *e.context.earthwork;
    // The dialog receives the current settings and a store function. Without an edit function it
    // stores them back unchanged, as a user pressing OK straight away would.
    d.editSoilColours = [this](const pf::DrawSetting& shown, const auto& store) {
      ++screens;
      stored.push_back(store(edit ? edit(shown) : shown));
    };
    d.editSoilStandards = [this](const pf::SoilStandSetting& shown, const auto& store) {
      ++screens;
      stored.push_back(store(editStand ? editStand(shown) : shown));
    };
    ctx.earthwork = std::make_shared<const cw::EarthworkDialogs>(d);
    cw::registerEarthworkCommands(ctx);
  }
};

TEST(SoilEnv, ProjectStoresAndSavesTheMasterOnlyItsOwn) {
  EnvFixture f;
  auto& pair = pf::planSettings(f.e.editor);
  const auto masterBefore = pair.master;
  f.edit = [](pf::DrawSetting s) {
    s.soilCol[0] = 0x0000FF;
    s.deepRgbUse = 1;
    s.col[12] = 4242;  // the plan's background, not on the screen: not taken
    return s;
  };
  f.e.driver.start(123);
  EXPECT_FALSE(f.e.driver.running());
  ASSERT_EQ(f.stored.size(), 1u);
  EXPECT_FALSE(f.stored[0]) << *f.stored[0];
  EXPECT_EQ(pair.plan.draw.soilCol[0], 0x0000FF);
  EXPECT_EQ(pair.plan.draw.deepRgbUse, 1);
  EXPECT_NE(pair.plan.draw.col[12], 4242);
  EXPECT_EQ(pair.master, masterBefore);
  EXPECT_TRUE(std::filesystem::exists(pf::planSettingsPath(f.e.editor.dataFolder(), "B01")));
  // Storing for the project writes the project's file alone; the absent master file shows that the
  // two are saved separately.
  EXPECT_FALSE(std::filesystem::exists(pf::masterSettingsPath(f.dir.path() / "sys")));

  // The master: after the question, its own copy and file only.
  const auto planBefore = pair.plan;
  const auto drawingBefore = f.soil().header();
  f.edit = [](pf::DrawSetting s) {
    s.soilCol[1] = 0x00FF00;
    return s;
  };
  f.e.driver.start(124);
  EXPECT_EQ(f.asking.shown.back(), "システム基準値設定 確認?システム共通の基準値の再設定を行ってよろしいですか？");
  EXPECT_EQ(pair.master.draw.soilCol[1], 0x00FF00);
  EXPECT_EQ(pair.plan, planBefore);
  EXPECT_TRUE(f.soil().header() == drawingBefore) << "the drawing keeps its colours";
  EXPECT_TRUE(std::filesystem::exists(pf::masterSettingsPath(f.dir.path() / "sys")));

  // Cancelling the question opens no screen.
  f.asking.answer = false;
  f.e.driver.start(124);
  // One screen for the project and one for the master; the refused question adds none.
  EXPECT_EQ(f.screens, 2);
  EXPECT_FALSE(f.e.driver.running());
}

TEST(SoilSettings, AFailedSaveIsToldAndKeepsTheCopy) {
  struct Case {
    int command;
    void (*edit)(EnvFixture&);
  };
  const Case cases[] = {
      {123, [](EnvFixture& f) { f.edit = [](pf::DrawSetting s) { return s.soilCol[0] = 0x123456, s; }; }},
      {130, [](EnvFixture& f) {
         f.editStand = [](pf::SoilStandSetting s) {
           s.soilGlLine = 99;
           if (!s.rubbleRows.empty()) s.rubbleRows[0].value = 800;
           return s;
         };
       }},
  };
  for (const auto& c : cases) {
    EnvFixture f;
    auto& pair = pf::planSettings(f.e.editor);
    // Plan and master start with the same rubble rows. A failed save that still passed the edited
    // height of 800 on to either copy would show in the comparisons below.
    pair.plan.soil.rubbleRows = pair.master.soil.rubbleRows = {{"F", "F1", 300}};
    const auto before = pair.plan;
    const auto masterBefore = pair.master;
    // The folder "missing" was not created, so the settings file cannot be written there. The path
    // is changed after the fixture has set up its valid folders.
    f.e.editor.start.dataPath = (f.dir.path() / "missing" / "B01").string();
    c.edit(f);
    f.e.driver.start(c.command);
    ASSERT_EQ(f.stored.size(), 1u) << c.command;
    EXPECT_TRUE(f.stored[0].has_value()) << c.command << ": the save's message goes back to the screen";
    EXPECT_EQ(pair.plan, before) << c.command;
    EXPECT_EQ(pair.master, masterBefore) << c.command;
  }
}

TEST(SoilStandards, TheProjectCopySavesAndRewritesTheRubbleFileTheMasterOnlyItsOwn) {
  EnvFixture f;
  auto& pair = pf::planSettings(f.e.editor);
  pair.plan.soil.rubbleRows = {{"F", "F1", 300}, {"FW", "FW1", 0}};
  pair.master.soil.rubbleRows = {{"F", "F9", 900}};
  const auto masterBefore = pair.master;
  const auto rubble = f.e.editor.dataFolder() / pf::kRubbleFile;
  f.editStand = [](pf::SoilStandSetting s) {
    s.soilGlLine = -450;
    s.rootStand[5].palNumThk = 3;
    s.rubbleRows[0].value = 800;
    return s;
  };
  f.e.driver.start(130);
  EXPECT_FALSE(f.e.driver.running());
  ASSERT_EQ(f.stored.size(), 1u);
  EXPECT_FALSE(f.stored[0]) << *f.stored[0];
  EXPECT_EQ(pair.plan.soil.soilGlLine, -450);
  EXPECT_EQ(pair.plan.soil.rootStand[5].palNumThk, 3);
  // The edited row has its new height and the untouched second row is kept, a height of 0
  // included.
  EXPECT_EQ(pair.plan.soil.rubbleRows, (std::vector<pf::RubbleRow>{{"F", "F1", 800}, {"FW", "FW1", 0}}));
  // The rubble table is the plan's: the master copy's screen shows the heights just stored; the
  // master's own values stay.
  EXPECT_EQ(pair.master.soil.rubbleRows, pair.plan.soil.rubbleRows);
  auto masterStandards = pair.master;
  // With the old rubble rows put back, the whole master can be compared at once: any other value
  // changed by the project's save would show.
  masterStandards.soil.rubbleRows = masterBefore.soil.rubbleRows;
  EXPECT_EQ(masterStandards, masterBefore);
  EXPECT_TRUE(std::filesystem::exists(pf::planSettingsPath(f.e.editor.dataFolder(), "B01")));
  ASSERT_TRUE(std::filesystem::exists(rubble)) << "written though no height changed";
  std::vector<pf::RubbleRow> rows;
  ASSERT_TRUE(pf::readRubbleFile(f.e.editor.dataFolder(), rows));
  EXPECT_EQ(rows, pair.plan.soil.rubbleRows);
  EXPECT_FALSE(std::filesystem::exists(pf::masterSettingsPath(f.dir.path() / "sys")));

  // The master: its own copy and file; the table it shows is not taken, the plan's file stays.
  std::filesystem::remove(rubble);
  const auto planBefore = pair.plan;
  const auto masterRubble = pair.master.soil.rubbleRows;
  const auto drawingBefore = f.soil().header();
  // Changes one value the master takes and one it does not: the root size becomes 2.5, while the
  // rubble height of 1 is dropped and the table stays as it was.
  f.editStand = [](pf::SoilStandSetting s) {
    s.rootSizeH[0] = 2.5;
    s.rubbleRows[0].value = 1;
    return s;
  };
  f.e.driver.start(131);
  EXPECT_EQ(f.asking.shown.back(), "システム基準値設定 確認?システム共通の基準値の再設定を行ってよろしいですか？");
  EXPECT_EQ(pair.master.soil.rootSizeH[0], 2.5);
  EXPECT_EQ(pair.master.soil.rubbleRows, masterRubble);
  EXPECT_EQ(pair.plan, planBefore);
  EXPECT_TRUE(f.soil().header() == drawingBefore);
  EXPECT_FALSE(std::filesystem::exists(rubble));
  EXPECT_TRUE(std::filesystem::exists(pf::masterSettingsPath(f.dir.path() / "sys")));

  f.asking.answer = false;
  f.e.driver.start(131);
  EXPECT_EQ(f.screens, 2) << "cancelling the question opens no screen";
  EXPECT_FALSE(f.e.driver.running());
}

}  // namespace soil_env_test
