// The earthwork calculation's model, the overall-excavation lines and the run of the ten groups.
#include <gtest/gtest.h>

#include <stdexcept>

#include "planeditor/calc/earthwork/all_root_calc.h"
#include "planeditor/calc/earthwork/soil_groups.h"
#include "planeditor/model/earthwork/soil_build.h"
#include "planeditor/model/earthwork/soil_linear.h"
#include "planeditor/model/earthwork/soil_parts.h"
#include "planeditor/model/editor_context.h"
#include "tests/planeditor/calc/earthwork/footing_plan.h"

namespace ce = planeditor::calc::earthwork;
namespace ew = planeditor::model::earthwork;
using platform::cad::Document;
using platform::cad::Point;

namespace {

// Corners counter-clockwise from the lower left. With closing set the first point is repeated at
// the end, giving five points and four edges, otherwise four points and three edges.
std::vector<Point> box(double x1, double y1, double x2, double y2, bool closing = true) {
  std::vector<Point> p{{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
  if (closing) p.push_back({x1, y1});
  return p;
}

// Counts the tabs plus one, so the empty field after a line's final tab is included.
int fieldCount(const std::string& line) { return static_cast<int>(std::count(line.begin(), line.end(), '\t')) + 1; }

// An earthwork drawing with its layers and overall excavations built on it.
struct SoilDrawing {
  Document soil;
  ew::SoilIdSeries ids;
  std::vector<planeditor::model::start::FloorInf> floors{{"1", "1F", 10, 3000}, {"2", "2F", 12, 3000}};
  // The layers have to exist before a part is built on one of them.
  SoilDrawing() { planeditor::model::makeSoilLayers(soil); }
  // Builds an overall excavation on the layer of a floor, the floor being an index from 0. A
  // failed build ends this helper but not the test that called it.
  void allRoot(int floor, ew::I4 id, const std::vector<Point>& points, double depth, const std::string& name,
               ew::I2 retainLine = 0) {
    ew::SoilFloorContext ctx;
    ctx.layerName = ce::soilCalcLayerName(floor);
    // The parts of one drawing share a single id series.
    ctx.ids = &ids;
    ew::SoilSpartInf part;
    part.kind = ew::kSoilAllRoot;
    part.id = id;
    part.allRoot.depth = depth;
    part.allRoot.name = name;
    part.allRoot.retainLine = retainLine;
    ASSERT_EQ(ew::buildAllRoot(soil, ctx, points, part, "", ew::soilGroupName(ew::kSoilAllRoot, id)), ew::kSoilBuilt);
  }
};

// The edges between the points one after the other, as the part's polyline holds them: an
// overall excavation closes on its first point, a retaining line is open and has no closing edge.
TEST(AllRootMeasures, TheEdgesBetweenThePointsAsTheOutlineHoldsThem) {
  struct Case {
    const char* what;
    std::vector<Point> points;
    double area, longest, perimeter;
  };
  // The area is that of the closed shape even when the closing edge is not drawn, and it has no
  // sign. Four points of the box still give 50,000,000 while the perimeter drops from 30000 to
  // 25000. The open line of two edges spans a triangle, 10000 × 5000 / 2 = 25,000,000, and its
  // missing hypotenuse counts neither as longest edge nor in the perimeter.
  const Case cases[] = {
      {"five points, closing", box(0, 0, 10000, 5000), 50'000'000, 10000, 30000},
      {"four points, no closing edge", box(0, 0, 10000, 5000, false), 50'000'000, 10000, 25000},
      {"clockwise, closing", {{0, 0}, {0, 5000}, {10000, 5000}, {10000, 0}, {0, 0}}, 50'000'000, 10000, 30000},
      {"triangle 3-4-5, closing", {{0, 0}, {3000, 0}, {0, 4000}, {0, 0}}, 6'000'000, 5000, 12000},
      {"a retaining line of two edges", {{0, 0}, {10000, 0}, {10000, 5000}}, 25'000'000, 10000, 15000},
      {"a retaining line of one edge", {{0, 0}, {0, 7000}}, 0, 7000, 7000},
      {"one point drawn twice", {{1, 1}, {1, 1}}, 0, 0, 0},
      {"one point", {{1, 1}}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const auto m = ce::allRootMeasures(c.points);
    EXPECT_DOUBLE_EQ(m.area, c.area) << c.what;
    EXPECT_DOUBLE_EQ(m.longestEdge, c.longest) << c.what;
    EXPECT_DOUBLE_EQ(m.perimeter, c.perimeter) << c.what;
  }
}

TEST(AllRootLine, FieldsFromTheMeasuresInSquareMetresAndMetres) {
  ew::SoilAllRootInf r;
  r.depth = 1500;
  r.retainQty = 1;
  r.name = "総掘A";
  struct Case {
    const char* what;
    ce::AllRootMeasures m;
    const char* expected;
  };
  // In the first case 50,000,000 becomes 50 m² and the longest edge 10 m, so the other side is 50
  // / 10 = 5 and the volume at a depth of 1500 is 50 × 1.5 = 75. In the last case the volume is
  // 12.344999 × 1.5 = 18.5175, written 18.52; the rounded area of 12.34 would have given 18.51.
  const Case cases[] = {
      {"10 000 × 5 000", {50'000'000, 10000, 30000}, "7\t1F\t50\t10\t5\t1500\t75\t30\t1\t総掘A\t0\t0\t"},
      // 12.345678 → 12.35; Y from the unrounded values: 12.345678 / 4 = 3.0864… → 3.09.
      {"area up", {12'345'678, 4000, 14000}, "7\t1F\t12.35\t4\t3.09\t1500\t18.52\t14\t1\t総掘A\t0\t0\t"},
      {"area down", {12'344'999, 4000, 14000}, "7\t1F\t12.34\t4\t3.09\t1500\t18.52\t14\t1\t総掘A\t0\t0\t"},
  };
  for (const Case& c : cases) {
    const auto line = ce::allRootLine(7, "1F", r, c.m);
    ASSERT_TRUE(line) << c.what;
    EXPECT_EQ(*line, c.expected) << c.what;
    EXPECT_EQ(fieldCount(*line), 13) << c.what;
  }
  std::string reason;
  // The second side is the area divided by the longest edge, so a length of 0 has to be turned
  // away with a reason and no line.
  EXPECT_FALSE(ce::allRootLine(7, "1F", r, {0, 0, 0}, &reason)) << "a longest edge of 0 gives no rectangle";
  EXPECT_FALSE(reason.empty());
}

TEST(AllRootLine, RoundsHalvesAwayFromZeroAndWritesPlainNumbers) {
  // 2.675 has no exact binary form and is stored slightly below its written value, yet 2.68 is
  // expected. Halves go away from zero on both sides, as -0.125 to -0.13 shows.
  const std::pair<double, double> rounds[] = {{12.345678, 12.35}, {12.344999, 12.34}, {0.125, 0.13},
                                              {-0.125, -0.13},    {2.675, 2.68},       {7, 7}};
  for (const auto& [v, r] : rounds) EXPECT_DOUBLE_EQ(ce::roundEx2(v), r) << v;
  // No trailing zeros, no exponent, and no minus on a negative zero.
  const std::pair<double, const char*> texts[] = {{12.3, "12.3"}, {50, "50"}, {0.05, "0.05"}, {-0.0, "0"}, {1500, "1500"}};
  for (const auto& [v, t] : texts) EXPECT_EQ(ce::plainNumber(v), t) << v;
}

TEST(SoilCalcModel, ReadsTheFirstTenFloorsPartsAndTheirRecords) {
  SoilDrawing d;
  d.allRoot(0, 1, box(0, 0, 10000, 5000), 1500, "A");
  // An open outline with the retaining-line mark set. Its perimeter below is 6 + 4 + 6 = 16
  // without a closing edge, and the mark shows as the 1 in the last filled field.
  d.allRoot(1, 2, box(0, 0, 6000, 4000, false), 1000, "B", 1);
  // Keeps the two floors and adds ten more, two past what the calculation takes.
  d.floors.resize(12, {"x", "xF", 0, 3000});
  const auto model = ce::prepareSoilCalculation(d.soil, d.floors);
  ASSERT_EQ(model.floors.size(), 10u) << "floors past the tenth have no earthwork layer";
  ASSERT_EQ(model.entriesOf(0, ew::kSoilAllRoot).size(), 1u);
  EXPECT_EQ(model.entriesOf(0, ew::kSoilAllRoot)[0]->id, 1);
  ASSERT_TRUE(model.entriesOf(1, ew::kSoilAllRoot)[0]->record);
  EXPECT_EQ(model.entriesOf(1, ew::kSoilAllRoot)[0]->record->allRoot().name, "B");
  EXPECT_TRUE(model.entriesOf(2, ew::kSoilAllRoot).empty());
  // A floor index beyond the prepared ones gives an empty list.
  EXPECT_TRUE(model.entriesOf(11, ew::kSoilAllRoot).empty());

  std::string text;
  std::vector<ce::SoilSkip> skipped;
  ASSERT_TRUE(ce::allRootText(model, text, skipped));
  EXPECT_EQ(text,
            "1\t1F\t50\t10\t5\t1500\t75\t30\t1\tA\t0\t0\t\r\n"
            "2\t2F\t24\t6\t4\t1000\t24\t16\t1\tB\t0\t1\t\r\n");
  EXPECT_TRUE(skipped.empty());
}

// The preparation's progress: 5 at its start, 10 and 15 with the grid's intersections and
// lines, then 80 shared out over the floors prepared (at most ten), rounded, and 100 at its end.
TEST(SoilCalcModel, ThePreparationShowsItsProgressFloorByFloor) {
  struct Case {
    int floors;
    std::vector<int> shown;
  };
  // Each floor adds 80 / n to the 15 already shown, rounded from the exact sum and not step by
  // step. With three floors, 15 + 26.67 gives 42, 15 + 53.33 gives 68, then 95. Twelve floors are
  // cut to ten, in steps of 8.
  const Case cases[] = {
      {1, {5, 10, 15, 95, 100}},
      {3, {5, 10, 15, 42, 68, 95, 100}},
      {7, {5, 10, 15, 26, 38, 49, 61, 72, 84, 95, 100}},
      {12, {5, 10, 15, 23, 31, 39, 47, 55, 63, 71, 79, 87, 95, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.floors);
    tests::soil_calc::FootingPlan p;
    p.footing(1, {0, 0}, "F1");
    // Cuts the fixture's floors down or fills them up to the case's count.
    p.data.floors.resize(static_cast<std::size_t>(c.floors), {"x", "xF", 0, 3000});
    std::vector<int> shown;
    // Has to be set before the preparation, which reports while it runs.
    p.progress = [&shown](int percent) { shown.push_back(percent); };
    const auto model = p.prepare({1});
    EXPECT_EQ(model.floors.size(), static_cast<std::size_t>(std::min(c.floors, 10)));
    EXPECT_EQ(shown, c.shown);
  }
}

// Three sound parts are built and two of them damaged in different ways afterwards, so that the
// drawing still lists them but the calculation cannot use them.
TEST(SoilCalcModel, APartWithoutOutlineOrRecordIsLeftOutAndNamedTheRestWritten) {
  SoilDrawing d;
  d.allRoot(0, 1, box(0, 0, 10000, 5000), 1500, "A");
  d.allRoot(0, 2, box(0, 0, 1000, 1000), 1500, "B");
  d.allRoot(0, 3, box(0, 0, 2000, 1000), 1500, "C");
  // Part 2 loses its polyline, part 3 its record.
  for (const auto no : d.soil.groupElements("36#2"))
    if (d.soil.element(no)->type == platform::cad::ElementType::Polygon) d.soil.remove({no});
  const auto head3 = ew::searchSoilElmNo(d.soil, 3, ew::kSoilAllRoot);
  ASSERT_GT(head3, 0);
  // An empty user area on the group's head takes the record away while the outline stays.
  d.soil.setUserArea(ew::soilHeadOf(d.soil, head3), platform::cad::ByteArea{});
  const auto model = ce::prepareSoilCalculation(d.soil, d.floors);
  std::string text;
  std::vector<ce::SoilSkip> skipped;
  // Leaving parts out is not a failure of the group, so the call returns true and the first part's
  // line is complete.
  ASSERT_TRUE(ce::allRootText(model, text, skipped));
  EXPECT_EQ(text, "1\t1F\t50\t10\t5\t1500\t75\t30\t1\tA\t0\t0\t\r\n");
  ASSERT_EQ(skipped.size(), 2u);
  EXPECT_EQ(skipped[0].id, 2);
  EXPECT_EQ(skipped[0].reason, "外形無し");
  EXPECT_EQ(skipped[1].id, 3);
  EXPECT_EQ(skipped[1].floor, "1F");
}

TEST(SoilGroups, RunInTheirOrderWithProgressAndAFailedGroupKeepsAnEmptyFile) {
  // The rows stand in the order of the run, which is not that of the file numbers: DK010.CSV comes
  // before DK009.CSV.
  const auto& rows = ce::soilGroups();
  std::vector<std::string> files;
  for (const auto& r : rows) files.push_back(r.file);
  EXPECT_EQ(files, (std::vector<std::string>{"DK001.CSV", "DK002.CSV", "DK003.CSV", "DK004.CSV", "DK005.CSV",
                                             "DK006.CSV", "DK007.CSV", "DK008.CSV", "DK010.CSV", "DK009.CSV"}));

  // A copy of the table, so that the procedures can be replaced while names, captions and order
  // stay real.
  auto groups = rows;
  for (auto& g : groups) g.proc = [](const ce::SoilCalcModel&, std::string& t, std::vector<ce::SoilSkip>&) {
    t = "a\t\r\n";
    return true;
  };
  // Reports failure after it has written part of its text.
  groups[1].proc = [](const ce::SoilCalcModel&, std::string& t, std::vector<ce::SoilSkip>&) {
    t = "half";
    return false;
  };
  // Throws instead of returning. The run must take this as a failure of the one group and go on
  // with the next.
  groups[6].proc = [](const ce::SoilCalcModel&, std::string&, std::vector<ce::SoilSkip>&) -> bool {
    throw std::runtime_error("bad");
  };
  // Succeeds without a line but names a part. This is not a failure, so the group appears in the
  // warning only through its skipped part.
  groups[9].proc = [](const ce::SoilCalcModel&, std::string& t, std::vector<ce::SoilSkip>& s) {
    s.push_back({7, 4, "1F", "記録読込不可"});
    t.clear();
    return true;
  };
  std::vector<std::string> progress;
  // An empty model is enough, since the replaced procedures do not read it.
  const ce::SoilCalcModel none;
  const auto out = ce::runSoilGroups(none, [&](int p, const std::string& c) { progress.push_back(std::to_string(p) + c); },
                                     groups);
  // The percentage follows the place in the run, ten for each group, and is also reported for the
  // groups that fail.
  EXPECT_EQ(progress, (std::vector<std::string>{"10独立基礎", "20梁", "30すきとり", "40床", "50礎版", "60その他",
                                                "70その他", "80その他", "90その他", "100その他"}));
  // The run adds a line break of its own after each text, so a text that already ends in one is
  // followed by an empty line.
  EXPECT_EQ(out.bodies[0], "a\t\r\n\r\n");
  EXPECT_EQ(out.bodies[1], "\r\n") << "a failed group's text is dropped, its file still written";
  EXPECT_EQ(out.bodies[6], "\r\n");
  EXPECT_EQ(out.bodies[9], "\r\n");
  EXPECT_TRUE(out.failed[1] && out.failed[6]);
  EXPECT_FALSE(out.failed[0] || out.failed[9]);
  // The failed groups come first in the order of the table, then the parts that were left out.
  EXPECT_EQ(ce::soilWarningText(out, groups),
            "梁根切り(DK002.CSV)　失敗しました。\r\n根切り無し独立基礎(DK007.CSV)　失敗しました。\r\n"
            "種別 7 ID 4 1F : 記録読込不可 出力しません。");
}

TEST(SoilGroups, AnEmptyDrawingGivesTenFilesOfOneLineBreak) {
  Document soil;
  planeditor::model::makeSoilLayers(soil);
  const auto model = ce::prepareSoilCalculation(soil, {{"1", "1F", 10, 3000}});
  // Also runs without a progress callback.
  const auto out = ce::runSoilGroups(model, {});
  for (const auto& b : out.bodies) EXPECT_EQ(b, "\r\n");
  // Index 8 is DK010.CSV, the last but one in the order of the run.
  EXPECT_FALSE(out.failed[8]) << "the overall excavations ran";
}

}  // namespace
