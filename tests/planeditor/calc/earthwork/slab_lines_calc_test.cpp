// The outline check of skimmings and slabs and the "DK004.CSV" / "DK005.CSV" texts it lets
// through, on the footing fixture's plan (X1–X3 at 0, 6000, 12000; Y1–Y2 at 0, 5000).
#include <gtest/gtest.h>

#include "planeditor/calc/earthwork/slab_soil_calc.h"
#include "planeditor/calc/earthwork/soil_outline_check.h"
#include "tests/planeditor/calc/earthwork/footing_plan.h"
#include "tests/planeditor/calc/earthwork/soil_text.h"
#include "tests/support/test_paths.h"

namespace {

namespace ce = planeditor::calc::earthwork;
namespace mm = planeditor::model::member;
using platform::cad::Point;
using tests::soil_calc::FootingPlan;
using tests::soil_calc::sectionEntry;
using tests::soil_text::fields;
using tests::soil_text::lines;

// X1, X2, Y1, Y2 as (kind, number): the bay X1–X2 × Y1–Y2.
const std::vector<std::pair<int, int>> kBay{{-2, 1}, {-1, 2}, {-2, 2}, {-1, 1}};

// Registers the floor section S1 and the footing-slab section FS1, each assignment replacing the
// whole list under its key. The tests call it before they place a slab, because slabs refer to
// these sections by symbol.
void sections(FootingPlan& p) {
  p.data.sections[planeditor::model::start::kFlrList] = {sectionEntry("S", "S1", 0, {150})};
  p.data.sections[planeditor::model::start::kBsFlrList] = {sectionEntry("FS", "FS1", 0, {600})};
}

// Each case draws one slab in the plan, prepares the model and checks the outline of the earthwork
// group made from it. The slides close in on the tolerance without fixing its exact value: type 0
// passes at 2 and fails at 5, a slab of type 3 passes at 5 and fails at 9, and a skimming of type
// 3 still passes at 9.
TEST(OutlineOnGridLines, EdgesOnTheirLinesWithinTheToleranceOfTheirIntersections) {
  struct Case {
    const char* name;
    double slide;  // how far the bottom edge's start lies from its intersection, along Y1
    int type;
    ce::OutlineVariant variant;
    std::vector<std::pair<int, int>> edges;
    // Puts a fifth line into the slab's group, so that the number of lines no longer matches the
    // number of edges.
    bool extraLine;
    bool want;
  } cases[] = {
      {"on the corners", 0, 0, ce::OutlineVariant::Slab, kBay, false, true},
      {"2 off, type 0", 2, 0, ce::OutlineVariant::Slab, kBay, false, true},
      {"5 off, type 0", 5, 0, ce::OutlineVariant::Slab, kBay, false, false},
      {"5 off, tolerant type", 5, 3, ce::OutlineVariant::Slab, kBay, false, true},
      {"9 off, tolerant slab", 9, 3, ce::OutlineVariant::Slab, kBay, false, false},
      {"9 off, tolerant skimming", 9, 3, ce::OutlineVariant::Skimming, kBay, false, true},
      {"five lines for four edges", 0, 0, ce::OutlineVariant::Slab, kBay, true, false},
      {"an edge's line is gone", 0, 0, ce::OutlineVariant::Slab, {{-2, 1}, {-1, 2}, {-2, 2}, {-1, 9}}, false, false},
      {"type 1 with three edges", 0, 1, ce::OutlineVariant::Slab, {{-2, 1}, {-1, 2}, {-2, 2}}, false, false},
  };
  for (const Case& c : cases) {
    // A fresh fixture for each case, since the cases edit the plan drawing.
    FootingPlan p;
    sections(p);
    std::vector<Point> corners{{c.slide, 0}, {6000, 0}, {6000, 5000}, {0, 5000}};
    // With a slide the left edge still ends at (0,0) and the bottom one starts at (slide,0): the
    // short closing line between them is taken out again.
    if (c.slide != 0) corners.push_back({0, 0});
    p.slab(mm::kFloor, 1, corners, c.edges, c.type, 100, "S1");
    if (c.slide != 0) {
      // Looks for the closing line by its exact end points. Were it left in, the group would hold
      // five lines for four edges and the slid cases would be refused for their count and not for
      // their distance.
      for (const auto no : p.plan.groupElements("4#1#S#S1")) {
        const auto* e = p.plan.element(no);
        if (e->type == platform::cad::ElementType::Line && e->points[0].x == 0 && e->points[0].y == 0 &&
            e->points[1].x == c.slide && e->points[1].y == 0) {
          // The loop ends right after the removal, so neither the removed element nor the rest of
          // the list is read again.
          p.plan.remove({no});
          break;
        }
      }
    }
    if (c.extraLine) {
      // The current group is set for this one line and cleared again, so that nothing drawn later
      // falls into the slab's group.
      p.plan.setCurrentGroup("4#1#S#S1");
      p.plan.addLine({3000, 0}, {3000, 5000});
      p.plan.setCurrentGroup("");
    }
    // The plan has to be final here: the model's groups are made from the plan as it stands at
    // this call.
    const auto model = p.prepare({});
    ASSERT_EQ(model.floors[0].slabFloors.size(), 1u) << c.name;
    const auto& m = model.floors[0].slabFloors[0];
    std::vector<planeditor::model::earthwork::SoilGridRef> edges;
    for (const auto& [k, n] : c.edges) edges.push_back({static_cast<mm::I2>(k), n});
    ce::SoilOutlineWork work;
    EXPECT_EQ(ce::outlineOnGridLines(model, m.group, c.type, edges, c.variant, work), c.want) << c.name;
    // The sides and places are compared for the exact outlines that pass. For refused and slid
    // ones the verdict is all that is tested.
    if (!c.want || c.slide != 0) continue;
    const auto& lines = model.grid->blines;
    // The sides in the work area are indices into the model's grid lines. kBay names its edges in
    // the order Y1, X2, Y2, X1, so these four checks show that the sides follow from the lines and
    // not from the order of the edges.
    EXPECT_EQ(lines[static_cast<std::size_t>(work.left)].name, "X1");
    EXPECT_EQ(lines[static_cast<std::size_t>(work.right)].name, "X2");
    EXPECT_EQ(lines[static_cast<std::size_t>(work.upper)].name, "Y2");
    EXPECT_EQ(lines[static_cast<std::size_t>(work.lower)].name, "Y1");
    // The two lists hold the places of each edge's ends among its line's intersections. Y1 crosses
    // X1, X2 and X3 at places 0, 1 and 2, and the bay stops at X2, which gives 0 to 1. The top
    // edge is drawn from X2 back to X1 and still runs 0 to 1, so the lower place comes first
    // whatever the drawing direction.
    EXPECT_EQ(work.edgeFrom, (std::vector<int>{0, 0, 0, 0})) << "each edge from its first intersection";
    EXPECT_EQ(work.edgeTo, (std::vector<int>{1, 1, 1, 1}));
  }
}

// The run reads a part's figures from the model's walk of the drawing; once the drawing has
// changed they are read from it again, so a figure added since counts.
TEST(OutlineOnGridLines, TheModelsFiguresOnlyWhileTheDrawingIsAsWalked) {
  FootingPlan p;
  sections(p);
  p.slab(mm::kFloor, 1, {{0, 0}, {6000, 0}, {6000, 5000}, {0, 5000}}, kBay, 0, 100, "S1");
  const auto model = p.prepare({});
  ASSERT_EQ(model.floors[0].slabFloors.size(), 1u);
  const auto& m = model.floors[0].slabFloors[0];
  // Without known figures from the walk the comparison below would not test the remembered ones.
  ASSERT_TRUE(m.shape.known);
  // Asks the model anew at each call, so the same lambda shows the figures before and after the
  // drawing is changed.
  const auto figures = [&] {
    std::vector<const platform::cad::Element*> held;
    for (const auto* e : model.shapesOf(m.shape, m.group)) held.push_back(e);
    return held;
  };
  // The expected figures are gathered straight from the group: its lines, arcs and polygons,
  // leaving out other elements such as heads or texts.
  std::vector<const platform::cad::Element*> drawn;
  for (const auto no : p.soil.groupElements(m.group))
    if (const auto* e = p.soil.element(no); e->type == platform::cad::ElementType::Line ||
                                            e->type == platform::cad::ElementType::Arc ||
                                            e->type == platform::cad::ElementType::Polygon)
      drawn.push_back(e);
  // Pointers are compared, so these must be the very same elements in the same order and not just
  // equal shapes.
  EXPECT_EQ(figures(), drawn) << "the walk's figures are the group's, in number order";
  std::vector<planeditor::model::earthwork::SoilGridRef> edges;
  for (const auto& [k, n] : kBay) edges.push_back({static_cast<mm::I2>(k), n});
  ce::SoilOutlineWork work;
  // This overload takes the member itself and can use the figures of the walk. The one below takes
  // the group's name alone, and both must reach the same verdict once the drawing has changed.
  EXPECT_TRUE(ce::outlineOnGridLines(model, m, 0, edges, ce::OutlineVariant::Slab, work));
  p.soil.setCurrentGroup(m.group);
  // Changes the earthwork drawing behind the prepared model, which is not prepared again.
  p.soil.addLine({3000, 0}, {3000, 5000});
  p.soil.setCurrentGroup("");
  EXPECT_EQ(figures().size(), drawn.size() + 1) << "a line added after the walk is read";
  EXPECT_FALSE(ce::outlineOnGridLines(model, m, 0, edges, ce::OutlineVariant::Slab, work)) << "five lines, four edges";
  EXPECT_FALSE(ce::outlineOnGridLines(model, m.group, 0, edges, ce::OutlineVariant::Slab, work));
}

TEST(AnglesApart, OnTheCircleNotByPlainDifference) {
  struct Case {
    // Angles are in degrees and the result is the shorter way round, so 180 is the most it can be.
    // 359.6 and 0.2 differ by 359.4 plainly, which leaves 360 - 359.4 = 0.6 on the circle. -0.5
    // counts as 359.5, so it lies 0.3 from 359.8, and 450 is the same direction as 90.
    double a, b, want;
  } cases[] = {{359.6, 0.2, 0.6}, {0.2, 359.6, 0.6}, {10, 12, 2}, {0, 180, 180}, {-0.5, 359.8, 0.3}, {90, 450, 0}};
  for (const Case& c : cases) EXPECT_NEAR(ce::anglesApart(c.a, c.b), c.want, 1e-9) << c.a << " " << c.b;
}

TEST(FloorSoilText, FloorsOnTheirGridLinesOthersNamed) {
  FootingPlan p;
  sections(p);
  p.slab(mm::kFloor, 12, {{0, 0}, {6000, 0}, {6000, 5000}, {0, 5000}}, kBay, 0, 100, "S1");
  // The upper left corner lies 20 to the right of X2, far over the tolerance of type 0, so the
  // left edge no longer follows its line.
  p.slab(mm::kFloor, 13, {{6000, 0}, {12000, 0}, {12000, 5000}, {6020, 5000}}, {{-2, 1}, {-1, 3}, {-2, 2}, {-1, 2}}, 0,
         100, "S1");
  const auto model = p.prepare({});
  std::string text;
  std::vector<ce::SoilSkip> skipped;
  // A floor that is left out does not make the whole text fail: the call still returns true and
  // the floor is named in the skipped list.
  ASSERT_TRUE(ce::floorSoilText(model, text, skipped));
  const auto ls = lines(text);
  ASSERT_EQ(ls.size(), 1u);
  // Positive numbers carry a blank in the place of the sign, while the symbol has none. The last
  // field is empty because the line ends with a tab.
  EXPECT_EQ(fields(ls[0]), (std::vector<std::string>{" 12", "S1", " 100", " 50", " 60", ""}));
  ASSERT_EQ(skipped.size(), 1u);
  EXPECT_EQ(skipped[0].id, 13) << "its left edge left X2";
  EXPECT_FALSE(skipped[0].written);
}

// A footing slab without sizes is treated differently from a floor off its grid lines: its line is
// still written, with zero sizes, and the slab is named as well.
TEST(BaseFloorSoilText, SizesFromThePlanCalculationOrZeroAndNamed) {
  struct Case {
    const char* name;
    bool file;
    int id;
    const char* x;
    const char* named;
  } cases[] = {
      {"sized by the plan calculation", true, 31, " 5650", nullptr},
      {"no line of its own", true, 40, " 0", "平面計算未実行"},
      {"no file", false, 31, " 0", "平面計算未実行"},
  };
  for (const Case& c : cases) {
    FootingPlan p;
    sections(p);
    // Without this path the sizes have no source, which is the third case. In the second case the
    // file is there but holds no line for slab 40.
    if (c.file) p.baseFloorCsv = std::filesystem::path(VUDADI_SOURCE_DIR) / "tests/fixtures/plan_calc/礎版.csv";
    p.slab(mm::kBaseFloor, c.id, {{0, 0}, {6000, 0}, {6000, 5000}, {0, 5000}}, kBay, 0, 150.5, "FS1");
    const auto model = p.prepare({});
    std::string text;
    std::vector<ce::SoilSkip> skipped;
    ASSERT_TRUE(ce::baseFloorSoilText(model, text, skipped)) << c.name;
    const auto ls = lines(text);
    ASSERT_EQ(ls.size(), 1u) << c.name;
    const auto f = fields(ls[0]);
    ASSERT_EQ(f.size(), 15u) << c.name;
    EXPECT_EQ(f[1], "FSFS1");
    // The level is rounded half to even, so 150.5 becomes 150 and not 151. Field 8 then repeats
    // the rounded level with its sign turned.
    EXPECT_EQ(f[2], " 150") << "150.5 to the even neighbour";
    EXPECT_EQ(f[6], c.x) << c.name;
    EXPECT_EQ(f[8], "-150");
    if (!c.named) {
      EXPECT_TRUE(skipped.empty()) << c.name;
      EXPECT_EQ(f[7], " 3850");
      EXPECT_EQ(f[9], " 0.86125");
      EXPECT_EQ(f[13], "0.616");
      // The remaining checks are for slabs that had to be named.
      continue;
    }
    ASSERT_EQ(skipped.size(), 1u) << c.name;
    EXPECT_EQ(skipped[0].reason, c.named) << c.name;
    EXPECT_TRUE(skipped[0].written) << "the line is written with sizes 0";
  }
}

}  // namespace

// A four-sided skimming of outline type 0 or 1 fills a bounding slot with an oblique edge met
// before the straight ones; the first X line (and the first Y line) still sets both of its
// sides, whatever an oblique edge filled before it.
TEST(OutlineOnGridLines, TheFirstStraightLineSetsBothSidesAfterAnObliqueEdge) {
  // X1 at x 0, X2 at x 6000, Y1 at y 0, Y2 at y 5000, O1 from (6000, 0) to (4000, 5000) and O2
  // from (0, 0) to (2000, 5000): 34#1 is X1, Y1, O1, Y2 and 34#2 is O2, Y1, X2, Y2.
  platform::cad::Document soil;
  // The model is put together by hand with just a drawing and a grid. It keeps a pointer to the
  // drawing, so the drawing is declared first and outlives it.
  ce::SoilCalcModel model;
  model.soil = &soil;
  model.grid.emplace();
  auto& g = *model.grid;
  // The position in this list is the number by which the lines below refer to a point: 0 is X1/Y1,
  // 1 is X2/Y1, 2 is the upper end of O1, 3 is X1/Y2, 4 is the upper end of O2 and 5 is X2/Y2.
  for (const Point at : {Point{0, 0}, Point{6000, 0}, Point{4000, 5000}, Point{0, 5000}, Point{2000, 5000}, Point{6000, 5000}}) {
    ce::SoilCrospInf c;
    c.x = at.x, c.y = at.y;
    g.crosps.push_back(c);
  }
  // Draws a line and enters it in the grid under the number of its element. The points must be
  // given in order along the line.
  const auto line = [&](int kind, int id, const char* name, Point a, Point b, std::vector<int> points) {
    ce::SoilBlineInf l;
    l.kind = kind;
    l.id = id;
    l.name = name;
    l.x1 = a.x, l.y1 = a.y, l.x2 = b.x, l.y2 = b.y;
    l.element = soil.addLine(a, b);
    l.points = std::move(points);
    g.blines.push_back(l);
  };
  line(-1, 1, "X1", {0, -1000}, {0, 6000}, {0, 3});
  line(-1, 2, "X2", {6000, -1000}, {6000, 6000}, {1, 5});
  line(-2, 1, "Y1", {-1000, 0}, {8000, 0}, {0, 1});
  // The points run by rising x, not by number: 0, 2000, 4000 and 6000 are the points 3, 4, 2 and
  // 5.
  line(-2, 2, "Y2", {-1000, 5000}, {8000, 5000}, {3, 4, 2, 5});
  line(4, 1, "O1", {6000, 0}, {4000, 5000}, {1, 2});
  line(4, 2, "O2", {0, 0}, {2000, 5000}, {0, 4});
  const auto outline = [&](const char* group, std::vector<Point> corners) {
    soil.setCurrentGroup(group);
    // The remainder joins the last corner to the first, so four corners give four lines and need
    // no repeated closing point.
    for (std::size_t i = 0; i < corners.size(); ++i) soil.addLine(corners[i], corners[(i + 1) % corners.size()]);
    soil.setCurrentGroup("");
  };
  outline("34#1", {{0, 0}, {6000, 0}, {4000, 5000}, {0, 5000}});
  outline("34#2", {{0, 0}, {6000, 0}, {6000, 5000}, {2000, 5000}});
  // A negative index means that the side was not set, shown as "-".
  const auto name = [&](int i) { return i < 0 ? std::string("-") : g.blines[static_cast<std::size_t>(i)].name; };
  // Each outline has a single X line, which takes the left side and leaves the right one unset.
  // That holds even for 34#2, where X2 bounds the outline on its right: the expected left is X2
  // and the oblique O2 appears on neither side.
  struct Case {
    const char* what;
    const char* group;
    std::vector<planeditor::model::earthwork::SoilGridRef> edges;
    const char *left, *right, *upper, *lower;
  } cases[] = {
      {"straight lines first", "34#1", {{-1, 1}, {-2, 1}, {-2, 2}, {4, 1}}, "X1", "-", "Y2", "Y1"},
      {"the oblique edge first", "34#1", {{4, 1}, {-1, 1}, {-2, 1}, {-2, 2}}, "X1", "-", "Y2", "Y1"},
      {"the oblique edge between the Y lines", "34#1", {{-2, 1}, {4, 1}, {-2, 2}, {-1, 1}}, "X1", "-", "Y2", "Y1"},
      {"the oblique edge left of the X line, first", "34#2", {{4, 2}, {-1, 2}, {-2, 1}, {-2, 2}}, "X2", "-", "Y2", "Y1"},
      {"the oblique edge left of the X line, second", "34#2", {{-2, 1}, {4, 2}, {-1, 2}, {-2, 2}}, "X2", "-", "Y2", "Y1"},
  };
  for (const Case& c : cases) {
    for (const int type : {0, 1}) {
      // A new work area for each run, so that no side can be left over from the run before.
      ce::SoilOutlineWork work;
      ASSERT_TRUE(ce::outlineOnGridLines(model, c.group, type, c.edges, ce::OutlineVariant::Skimming, work)) << c.what;
      EXPECT_EQ(name(work.left), c.left) << c.what << " type " << type;
      EXPECT_EQ(name(work.right), c.right) << c.what << " type " << type;
      EXPECT_EQ(name(work.upper), c.upper) << c.what << " type " << type;
      EXPECT_EQ(name(work.lower), c.lower) << c.what << " type " << type;
    }
  }
}
