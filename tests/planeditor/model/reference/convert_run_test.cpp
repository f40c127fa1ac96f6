/*
 * Runs the footing and column conversions on figures drawn into a ConvertPlan and checks what they
 * leave behind. A test fills the section list, draws lines or circles, and passes the picked
 * elements to footings() or columns(), which prepare the tables for the member kind and then
 * convert. The returned tally is one half of the check; the other is members(), which reads the
 * placed members back from the plan's groups, with pointIdAt() turning coordinates into the
 * expected point number. Tests that go through several cases build a new plan for each, because a
 * member already on a grid point makes the next one there count as occupied.
 */
#include <gtest/gtest.h>

#include "planeditor/model/member/placement.h"
#include "planeditor/model/member/user_area.h"
#include "planeditor/model/reference/member_convert.h"
#include "platform/cad/geom.h"
#include "tests/planeditor/model/reference/convert_plan.h"

namespace planeditor::model::reference {
namespace {

namespace cad = platform::cad;
namespace mm = planeditor::model::member;
using cad::ElementNo;
using cad::Point;
using testing::ConvertPlan;

// The part that footing and column records have in common, so that both kinds can be checked the
// same way.
struct Made {
  std::string group;
  mm::SpPointInf point;
  mm::SpSectionRef sect;
};
// Group names start with the kind number and "#", so footings are found under "1#" and columns
// under "5#".
std::vector<Made> members(EditorContext& c, int kind) {
  std::vector<Made> out;
  for (const ElementNo head : c.plan.groupHeads(std::to_string(kind) + "#")) {
    mm::SpProperty property;
    mm::I4 id = 0;
    // A head whose user area cannot be read is left out, so it shows up as a wrong count in the
    // size checks.
    if (mm::ReadSpUserArea(c.plan, property, head, kind, id) != 0) continue;
    const std::string name = c.plan.element(head)->heads;
    // Any kind other than a footing is read as a pillar record, so call this with kFoundation or
    // kPillar only.
    if (kind == mm::kFoundation) {
      const auto& r = property.current<mm::SpFoundationInf>();
      out.push_back({name, r.Point, r.Sect});
    } else {
      const auto& r = property.current<mm::SpPillarInf>();
      out.push_back({name, r.Point, r.Sect});
    }
  }
  return out;
}

// Returns 0 both when there is no grid and when no point lies within 0.5 of p. Tests use 0 as "no
// such point".
int pointIdAt(EditorContext& c, Point p) {
  const auto grid = collectCrosp(c.plan);
  if (!grid) return 0;
  for (const GridPoint& g : *grid)
    if (cad::geom::dist(g.at, p) < 0.5) return g.id;
  return 0;
}

ConvertTally footings(ConvertPlan& plan, const std::vector<ElementNo>& picked, ConvertSettings s = {}) {
  auto tables = prepareConvert(plan.context, mm::kFoundation);
  EXPECT_TRUE(tables);
  return convertFootings(plan.context, picked, *tables, s);
}

// The figure's centre lies at (100, 50), so the footing belongs to grid point (0, 0) and carries
// 100 and 50 as its offsets. The storey height of 1500 set here comes back negated, as text, in
// SL.
TEST(FootingConvert, RectangleOnTheGridPoint) {
  ConvertPlan plan;
  plan.context.data.floors[1].height = 1500;
  plan.context.data.sections[start::kFootingList] = {ConvertPlan::entry("F", "F1", 2000, 1500)};
  const auto lines = plan.rect({100, 50}, 2000, 1500);
  // One picked side is enough: the conversion finds the other three in the reference drawing.
  const ConvertTally t = footings(plan, {lines[0]});
  EXPECT_EQ(t.made, 1);
  EXPECT_EQ(t.skipped(), 0);
  const auto made = members(plan.context, mm::kFoundation);
  ASSERT_EQ(made.size(), 1u);
  EXPECT_EQ(made[0].group, "1#1#F#F1");
  EXPECT_EQ(made[0].point.PointNo, pointIdAt(plan.context, {0, 0}));
  EXPECT_NEAR(made[0].point.PosX, 100, 1e-9);
  EXPECT_NEAR(made[0].point.PosY, 50, 1e-9);
  EXPECT_EQ(made[0].point.SL, "-1500");
  // The walk starts the outline at the corner after the picked side: its first side is the
  // 1500 one, so the turn is that side's direction (270) plus 90.
  EXPECT_NEAR(made[0].point.Angle, 360, 1e-9);
}

TEST(FootingConvert, PatternsUndefinedAndRefusals) {
  struct Case {
    const char* what;
    ConvertSettings settings;
    std::vector<start::SectionEntry> entries;
    Point centre;
    double w, h;
    std::string group;  // empty: nothing made
    double size1 = 0, size2 = 0;
    int noSection = 0;
  };
  // Settings are the pattern (0 自動, 1 断面リスト選択, 2 変換無し), the index of the chosen entry, and
  // 「未定義」作成不可. An undefined footing stores the longer side first, so 1500 × 2000 becomes 2000,
  // 1500. With {1, 1, false} the entry at index 1, F2, gives 1200 × 1200 although the figure is
  // larger.
  const Case cases[] = {
      {"変換無し: 未, the longer side first", {2, 0, false}, {ConvertPlan::entry("F", "F1", 1500, 2000)}, {0, 0}, 1500, 2000,
       "1#1#F#未", 2000, 1500},
      {"自動 without a fitting entry: 未", {0, -1, false}, {ConvertPlan::entry("F", "F1", 900, 900)}, {0, 0}, 1500, 2000,
       "1#1#F#未", 2000, 1500},
      {"自動 without a fitting entry, 「未定義」作成不可", {0, -1, true}, {ConvertPlan::entry("F", "F1", 900, 900)}, {0, 0}, 1500,
       2000, "", 0, 0, 1},
      {"断面リスト選択 takes the chosen entry whatever the size", {1, 1, false},
       {ConvertPlan::entry("F", "F1", 900, 900), ConvertPlan::entry("F", "F2", 1200, 1200)}, {0, 0}, 1500, 2000,
       "1#1#F#F2", 1200, 1200},
      {"a floor without footing entries still makes 未", {0, -1, false}, {}, {0, 0}, 1000, 800, "1#1#F#未", 1000, 800},
  };
  for (const Case& c : cases) {
    ConvertPlan plan;
    plan.context.data.sections[start::kFootingList] = c.entries;
    // Copied before the run to show that making a 未 footing does not add an entry to the lists.
    const auto before = plan.context.data.sections;
    const auto lines = plan.rect(c.centre, c.w, c.h);
    const ConvertTally t = footings(plan, {lines[1]}, c.settings);
    EXPECT_EQ(plan.context.data.sections, before) << c.what << ": the section lists are never written";
    EXPECT_EQ(t.noSection, c.noSection) << c.what;
    const auto made = members(plan.context, mm::kFoundation);
    // A refused figure leaves no member, so the checks on made[0] must not be reached.
    if (c.group.empty()) {
      EXPECT_TRUE(made.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(made.size(), 1u) << c.what;
    EXPECT_EQ(made[0].group, c.group) << c.what;
    EXPECT_EQ(made[0].sect.ListSize1, c.size1) << c.what;
    EXPECT_EQ(made[0].sect.ListSize2, c.size2) << c.what;
    EXPECT_EQ(t.undefinedMade, c.group.ends_with("未") ? 1 : 0) << c.what;
  }
}

TEST(FootingConvert, FreePointAndSecondFootingOnOnePoint) {
  ConvertPlan plan;
  plan.context.data.sections[start::kFootingList] = {ConvertPlan::entry("F", "F1", 1000, 1000)};
  const auto away = plan.rect({3000, 2500}, 1000, 1000);
  const auto a = plan.rect({6000, 5000}, 1000, 1000);
  const auto b = plan.rect({6000, 5000}, 1000, 1000);  // drawn twice on one point
  const auto c = plan.rect({6300, 100}, 1000, 1000);
  const auto d = plan.rect({5700, -100}, 1000, 1200);  // overlapping figures round one point
  const ConvertTally t = footings(plan, {away[0], a[0], b[0], c[0], d[0]});
  // Five picks end as three made and one occupied, so one pick adds to neither count. The free
  // point takes one footing, and the four figures round (6000, 5000) and (6000, 0) leave two.
  EXPECT_EQ(t.made, 3);
  EXPECT_EQ(t.occupied, 1) << "two figures round one grid point: the second is refused";
  const auto made = members(plan.context, mm::kFoundation);
  ASSERT_EQ(made.size(), 3u);
  // The grid lines cross only at X 0 and 6000 and Y 0 and 5000, so an id found here belongs to a
  // point the run itself added.
  const int free = pointIdAt(plan.context, {3000, 2500});
  EXPECT_NE(free, 0) << "a free point at the figure's centre";
  bool onFree = false;
  for (const Made& m : made)
    if (m.point.PointNo == free) {
      // Without this flag the offset checks would pass unnoticed if no footing sat on the free
      // point. The offsets are 0 because the point is at the figure's centre.
      onFree = true;
      EXPECT_EQ(m.point.PosX, 0);
      EXPECT_EQ(m.point.PosY, 0);
    }
  EXPECT_TRUE(onFree);
}

TEST(FootingConvert, UnrecognisedFiguresAreCountedAndTheNextGoesOn) {
  ConvertPlan plan;
  plan.context.data.sections[start::kFootingList] = {ConvertPlan::entry("F", "F1", 1000, 1000)};
  const auto pentagon = plan.figure({{-500, -500}, {500, -500}, {800, 300}, {0, 900}, {-800, 300}});
  const auto square = plan.rect({6000, 0}, 1000, 1000);
  // The pentagon is picked first, so a run that stopped at it would make nothing.
  const ConvertTally t = footings(plan, {pentagon[0], square[0]});
  EXPECT_EQ(t.unrecognised, 1);
  EXPECT_EQ(t.made, 1);
}

// --- Columns ---------------------------------------------------------------------------------------------

ConvertTally columns(ConvertPlan& plan, const std::vector<ElementNo>& picked, ConvertSettings s = {},
                     SizeWindow w = {500, 700, 700, 900}) {
  // The default window is X 500 to 700 and Y 700 to 900, which admits an upright 600 × 800
  // rectangle. A circle of radius 300 is also converted under it, although its 600 is outside the
  // Y range.
  auto tables = prepareConvert(plan.context, mm::kPillar);
  EXPECT_TRUE(tables);
  return convertColumns(plan.context, picked, *tables, s, w);
}

TEST(ColumnConvert, SizeWindowDefaultsAndPicks) {
  ConvertPlan plan;
  auto& list = plan.context.data.sections[start::kPlrList];
  // A pair of -1 means that the storey has no column entry to take sizes from.
  EXPECT_EQ(columnSizeDefaults(plan.context.data, 1), (std::pair<double, double>{-1, -1}));
  list = {ConvertPlan::entry("C", "C1", 600, 600), ConvertPlan::entry("C", "C2", 800, 700)};
  EXPECT_EQ(columnSizeDefaults(plan.context.data, 1), (std::pair<double, double>{800, 700}));
  const SizeWindow typed{900, 500, 800, 600};
  // Each pair of ends is put in ascending order in a copy: 900 to 500 becomes 500 to 900.
  const SizeWindow run = orderedWindow(typed);
  EXPECT_EQ(run.xFrom, 500);
  EXPECT_EQ(run.xTo, 900);
  EXPECT_EQ(run.yFrom, 600);
  EXPECT_EQ(typed.xFrom, 900) << "what was typed stays as it was";

  auto& ref = plan.context.reference;
  SizeWindow w;
  // The 550 comes last to show that a size inside the window does not narrow it. Horizontal lines
  // change only X, so Y stays at 0.
  for (double len : {500.0, 600.0, 550.0}) widenWindow(w, *pickedSizes(*ref.element(plan.line({0, 0}, {len, 0}))));
  EXPECT_EQ(w.xFrom, 500);
  EXPECT_EQ(w.xTo, 600);
  EXPECT_EQ(w.yFrom, 0);
  SizeWindow c;
  // A circle counts with its diameter in both directions, here 2 × 300 = 600.
  widenWindow(c, *pickedSizes(*ref.element(plan.circle({0, 0}, 300))));
  EXPECT_EQ(c.xFrom, 600);
  EXPECT_EQ(c.xTo, 600);
  EXPECT_EQ(c.yFrom, 600);
  EXPECT_EQ(c.yTo, 600);
  // The result is empty for an oblique line, so test it before dereferencing.
  EXPECT_FALSE(pickedSizes(*ref.element(plan.line({0, 0}, {400, 400})))) << "an oblique line changes nothing";
}

TEST(ColumnConvert, RectanglesOfFourLinesAndCircles) {
  struct Case {
    const char* what;
    std::vector<start::SectionEntry> entries;
    ConvertSettings settings;
    bool circle;
    std::string group;  // empty: nothing made
    double x = 0, y = 0;
  };
  // Columns keep X and Y apart: a 600 × 800 figure does not take an 800 × 600 entry. Type 2 is a
  // round entry whose first size is the diameter. A circle without a fitting entry becomes 未 with
  // 600 in both sizes.
  const Case cases[] = {
      {"600 × 800 of four lines: one C1", {ConvertPlan::entry("C", "C1", 600, 800)}, {}, false, "5#1#C#C1", 600, 800},
      {"only 800 × 600: 未 600 × 800", {ConvertPlan::entry("C", "C1", 800, 600)}, {}, false, "5#1#C#未", 600, 800},
      {"only 800 × 600 with 「未定義」作成不可: nothing", {ConvertPlan::entry("C", "C1", 800, 600)}, {0, -1, true}, false, ""},
      {"a round entry of 600 takes a circle of radius 300", {ConvertPlan::entry("C", "P1", 600, 0, 2)}, {}, true, "5#1#C#P1",
       600, 0},
      {"a square entry of 600 does not", {ConvertPlan::entry("C", "C1", 600, 600)}, {}, true, "5#1#C#未", 600, 600},
      {"断面リスト選択", {ConvertPlan::entry("C", "C1", 900, 900), ConvertPlan::entry("C", "C2", 1000, 1000)}, {1, 1, false},
       false, "5#1#C#C2", 1000, 1000},
  };
  for (const Case& c : cases) {
    ConvertPlan plan;
    plan.context.data.sections[start::kPlrList] = c.entries;
    const auto before = plan.context.data.sections;
    std::vector<ElementNo> picked;
    if (c.circle) picked = {plan.circle({100, 0}, 300)};
    else picked = plan.rect({100, 0}, 600, 800);
    const ConvertTally t = columns(plan, picked, c.settings);
    EXPECT_EQ(plan.context.data.sections, before) << c.what;
    const auto made = members(plan.context, mm::kPillar);
    if (c.group.empty()) {
      EXPECT_TRUE(made.empty()) << c.what;
      // All four sides were picked, yet the rectangle is refused once, not once per side.
      EXPECT_EQ(t.noSection, 1) << c.what;
      continue;
    }
    ASSERT_EQ(made.size(), 1u) << c.what;
    EXPECT_EQ(t.made, 1) << c.what << ": the repeats of a rectangle are dropped";
    EXPECT_EQ(made[0].group, c.group) << c.what;
    EXPECT_EQ(made[0].sect.ListSize1, c.x) << c.what;
    EXPECT_EQ(made[0].sect.ListSize2, c.y) << c.what;
    EXPECT_EQ(made[0].point.PointNo, pointIdAt(plan.context, {0, 0})) << c.what;
    EXPECT_NEAR(made[0].point.PosX, 100, 1e-9) << c.what;
    EXPECT_NEAR(made[0].point.PosY, 0, 1e-9) << c.what;
  }
}

TEST(ColumnConvert, WindowsTurnedSquaresAndNestedFigures) {
  {
    ConvertPlan plan;
    plan.context.data.sections[start::kPlrList] = {ConvertPlan::entry("C", "C1", 600, 800)};
    // Corners 300·√2, about 424, from the centre give sides 600 long, each running at 45°.
    const double s = 300 * std::sqrt(2.0);
    const auto turned = plan.figure({{0, -s}, {s, 0}, {0, s}, {-s, 0}});
    EXPECT_EQ(columns(plan, turned).made, 0) << "a square turned by 45°";
  }
  {
    ConvertPlan plan;
    plan.context.data.sections[start::kPlrList] = {ConvertPlan::entry("C", "C1", 600, 800)};
    EXPECT_EQ(columns(plan, plan.rect({0, 0}, 750, 800)).made, 0) << "750 across with X to 700";
  }
  {
    // Two lines parallel to the left side at 550 and 650: the farther is taken.
    ConvertPlan plan;
    plan.context.data.sections[start::kPlrList] = {ConvertPlan::entry("C", "C1", 650, 800)};
    std::vector<ElementNo> picked;
    picked.push_back(plan.line({-300, -400}, {-300, 400}));
    picked.push_back(plan.line({-300, -400}, {400, -400}));
    picked.push_back(plan.line({-300, 400}, {400, 400}));
    // This line and the next are drawn but not picked, so the run must find them in the drawing.
    // They lie 550 and 650 from the left side, both within X 500 to 700, and only 650 fits C1.
    plan.line({250, -400}, {250, 400});
    plan.line({350, -400}, {350, 400});
    columns(plan, picked);
    const auto made = members(plan.context, mm::kPillar);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0].group, "5#1#C#C1");
  }
  {
    // A circle inscribed in a square of lines: the circle comes first and stays.
    ConvertPlan plan;
    plan.context.data.sections[start::kPlrList] = {ConvertPlan::entry("C", "P1", 600, 0, 2)};
    auto picked = plan.rect({0, 0}, 600, 600);
    picked.push_back(plan.circle({0, 0}, 300));
    // The Y range is lowered to 500 to 700 so that the 600 square fits too and really competes
    // with the circle, which was picked last.
    const ConvertTally t = columns(plan, picked, {}, {500, 700, 500, 700});
    EXPECT_EQ(t.made, 1);
    EXPECT_EQ(members(plan.context, mm::kPillar).at(0).group, "5#1#C#P1");
  }
  {
    // Two columns round one grid point: the second is refused and counted.
    ConvertPlan plan;
    plan.context.data.sections[start::kPlrList] = {ConvertPlan::entry("C", "C1", 600, 800),
                                                   ConvertPlan::entry("C", "P1", 600, 0, 2)};
    // The centres lie 350 above and 250 below grid point (6000, 5000), so both figures claim it.
    // The rectangle is picked first but loses.
    auto picked = plan.rect({6000, 5350}, 600, 800);
    picked.push_back(plan.circle({6000, 4750}, 300));
    const ConvertTally t = columns(plan, picked);
    EXPECT_EQ(t.made, 1);
    EXPECT_EQ(t.occupied, 1);
    EXPECT_EQ(members(plan.context, mm::kPillar).at(0).group, "5#1#C#P1") << "circles come first";
  }
}

TEST(ColumnPick, AreaFilterAndSinglePicks) {
  ConvertPlan plan;
  auto& ref = plan.context.reference;
  const auto square = plan.rect({0, 0}, 600, 600);
  const ElementNo stray = plan.line({2000, 0}, {2600, 0});
  const ElementNo oblique = plan.line({3000, 0}, {3400, 400});
  const ElementNo round = plan.circle({5000, 0}, 300);
  const ElementNo small = plan.circle({7000, 0}, 150);
  std::vector<ElementNo> picked = square;
  for (ElementNo no : {stray, oblique, round, small}) picked.push_back(no);
  const SizeWindow w{500, 700, 500, 700};
  std::vector<ElementNo> kept = square;
  kept.push_back(round);
  // The stray line is 600 long and would fit the window, but it is dropped because it belongs to
  // no figure. The small circle fails with its diameter of 300. The kept elements stay in picking
  // order.
  EXPECT_EQ(columnAreaFilter(ref, picked, w), kept);
  EXPECT_TRUE(columnPickAccepts(*ref.element(square[1]), w));
  EXPECT_TRUE(columnPickAccepts(*ref.element(oblique), w)) << "judged against the Y window: 566 is in 500-700";
  // The oblique line is about 566 long, so raising the lower Y end to 600 shuts it out although X
  // still admits it.
  EXPECT_FALSE(columnPickAccepts(*ref.element(oblique), {500, 700, 600, 700}));
  EXPECT_FALSE(columnPickAccepts(*ref.element(small), w));
  ref.clearElementMask();
  // The companions of the right side are the bottom and top lines that meet its ends; the opposite
  // side is not among them.
  EXPECT_EQ(columnCompanions(ref, square[1], w), (std::vector<ElementNo>{square[0], square[2]}));
}

}  // namespace
}  // namespace planeditor::model::reference
