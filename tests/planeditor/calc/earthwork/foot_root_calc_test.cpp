// Footings without a root in "DK007.CSV": the plan's members copied onto the earthwork drawing as
// the earthwork mode does it, over a grid X1–X3 (0, 6000, 12000) and Y1–Y2 (0, 5000).
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "planeditor/calc/earthwork/foot_root_calc.h"
#include "planeditor/calc/earthwork/soil_groups.h"
#include "planeditor/model/earthwork/soil_floor.h"
#include "planeditor/model/editor_context.h"
#include "planeditor/model/grid/grid_ops.h"
#include "planeditor/model/member/user_area.h"
#include "tests/planeditor/calc/earthwork/soil_text.h"
#include "tests/planeditor/support/soil_plan.h"

namespace {

namespace ce = planeditor::calc::earthwork;
namespace ew = planeditor::model::earthwork;
namespace mg = planeditor::model::grid;
namespace mm = planeditor::model::member;
using platform::cad::Document;
using platform::cad::Point;

using tests::soil_text::fields;
using tests::soil_text::lines;

planeditor::model::SectionEntry entry(const char* code, const char* mark, int type, std::vector<double> sizes) {
  planeditor::model::SectionEntry e;
  e.kindCode = code;
  e.mark = mark;
  e.floorIdx = 0;
  e.floorText = "1F";
  e.type = type;
  e.sizes = std::move(sizes);
  return e;
}

struct FootingPlan {
  Document plan, soil;
  mg::GridModel grid;
  planeditor::model::StartData data;
  ew::SoilStandSetting stand;
  ew::SoilIdSeries ids;
  std::optional<tests::planeditor::SoilPlanBuilder> build;

  FootingPlan() {
    // The plan's grid layers under the earthwork drawing's numbers, as the editor makes both.
    planeditor::model::makeSoilLayers(soil);
    for (const char* name : {"通り芯層", "任意通り芯層", "通り芯交点層"})
      plan.setLayerInfo(soil.layerInfo(std::string(name))->number, name, false, true, true);
    build.emplace(plan);
    tests::planeditor::soilStandards(stand);
    stand.rootStand[0] = {50, 60, 100, 0, 0, 0};
    mg::GridOps ops(plan, grid);
    mg::BlineRecord r;
    r.xPos = {0, 6000, 12000};
    r.yPos = {0, 5000};
    r.xNames = {"X1", "X2", "X3"};
    r.yNames = {"Y1", "Y2"};
    EXPECT_TRUE(ops.makeGridLines(r));
    data.floors = {{"1", "1F", 10, 3000}};
    data.sections[planeditor::model::kFootingList] = {entry("F", "F1", 2, {2000, 0, 1500, 0, 800, 0}),
                                                      entry("F", "F2", 1, {2000, 0, 1500, 0, 800, 0})};
    data.sections[planeditor::model::kPlrList] = {entry("C", "C1", 1, {600, 0, 700, 0}),
                                                  entry("C", "C2", 1, {650, 0, 0, 0})};
  }

  int pointAt(Point at) {
    mg::GridOps ops(plan, grid);
    const auto p = ops.getCrospAtPoint(at);
    return p ? p->second : 0;
  }

  void footing(int id, Point at, const char* symbol) {
    ASSERT_TRUE(build->footing(id, at, pointAt(at)));
    // The builder's footings are F1; others get their symbol in the record.
    if (std::string(symbol) != "F1") {
      const std::string name = "1#" + std::to_string(id) + "#F#F1";
      for (const auto no : plan.groupElements(name))
        if (plan.element(no)->type == platform::cad::ElementType::Polygon) {
          mm::SpProperty property;
          mm::I4 read = 0;
          ASSERT_EQ(mm::ReadSpUserArea(plan, property, no, mm::kFoundation, read), 0);
          property.current<mm::SpFoundationInf>().Sect.Symbol = symbol;
          ASSERT_TRUE(mm::WriteSpUserArea(plan, property, no, mm::kFoundation, id));
        }
    }
  }

  // A column (kind 5) or set-back column (kind 6) of 600 square on the point.
  void column(int kind, int id, Point at, const char* symbol) {
    const std::string name = std::to_string(kind) + "#" + std::to_string(id) + "#C#" + symbol;
    plan.setLayerInfo(11, "1F_element層", true, true, true);
    plan.addGroupHead(name);
    plan.setCurrentGroup(name);
    const auto fig = plan.addPoly(
        {{at.x - 300, at.y - 300}, {at.x + 300, at.y - 300}, {at.x + 300, at.y + 300}, {at.x - 300, at.y + 300},
         {at.x - 300, at.y - 300}},
        true);
    plan.setCurrentGroup("");
    mm::SpProperty property;
    if (kind == mm::kPillar) {
      auto& c = property.current<mm::SpPillarInf>();
      c.Point.PointNo = pointAt(at);
      c.Sect = {"C", symbol, 0, 0};
    } else {
      auto& c = property.current<mm::SpSBPillarInf>();
      c.Point[0].PointNo = pointAt(at);
      c.Point[1].PointNo = pointAt(at);
      c.Sect = {"C", symbol, 0, 0};
    }
    ASSERT_TRUE(mm::WriteSpUserArea(plan, property, fig, kind, id));
  }

  struct Root {
    int footing;
    double depth;
    ew::SoilMargins margins;
  };
  // Copies the floor to the earthwork drawing and gives the footings listed a root: depth,
  // levelling concrete 50, gravel 60, projection 100 and the margins given.
  ce::SoilCalcModel prepare(const std::vector<int>& rooted, const std::vector<Root>& roots = {}) {
    EXPECT_TRUE(ew::copyFloorToSoil(plan, soil, "1F", "1_soil層"));
    ew::SoilFloorContext ctx{&stand, 3000, "1_soil層", 0, &ids, {}, {}};
    for (const int id : rooted) {
      const auto head = ew::searchSoilElmNo(soil, id, mm::kFoundation);
      std::string name;
      EXPECT_EQ(ew::putFootRoot(soil, ctx, head, name), ew::kSoilBuilt);
    }
    for (const Root& r : roots) {
      const auto head = ew::searchSoilElmNo(soil, r.footing, mm::kFoundation);
      ew::SoilFootRootInf root;
      root.depth = r.depth;
      root.margins = r.margins;
      root.thick.concThk = 50;
      root.thick.grvThk = 60;
      root.thick.oSizeThk = 100;
      root.allRootDiff = "0";
      root.adjust[0] = {"1.5", "2", "0.1"};
      EXPECT_EQ(ew::buildFootRoot(soil, ctx, head, root, "", ew::soilGroupName(ew::kSoilFootRoot, 100 + r.footing)),
                ew::kSoilBuilt);
    }
    mg::GridOps soilOps(plan, grid, {}, nullptr, &soil);
    ce::SoilCalcModel model;
    std::string why;
    EXPECT_TRUE(ce::prepareSoilCalculation({soil, soilOps, grid, data, stand}, model, &why)) << why;
    return model;
  }
};

TEST(DelFootingText, OneLinePerFootingWithoutRootWithItsColumn) {
  FootingPlan p;
  p.footing(3, {12000, 0}, "F1");
  p.footing(1, {0, 0}, "F1");
  p.footing(2, {6000, 0}, "F2");
  p.footing(4, {0, 5000}, "F1");
  p.footing(5, {6000, 5000}, "F1");
  p.column(mm::kPillar, 7, {0, 0}, "C1");
  p.column(mm::kSBPillar, 9, {6000, 0}, "C1");
  p.column(mm::kPillar, 8, {6000, 5000}, "C2");
  const auto model = p.prepare({3});
  ASSERT_EQ(model.floors.size(), 1u);
  ASSERT_EQ(model.floors[0].footings.size(), 5u);
  EXPECT_EQ(model.floors[0].footings[0].xLabel, "X1") << "footings by grid point, labelled";
  EXPECT_EQ(model.floors[0].footings[0].yLabel, "Y1");

  std::string text;
  std::vector<ce::SoilSkip> skipped;
  ASSERT_TRUE(ce::delFootingText(model, text, skipped));
  const auto ls = lines(text);
  ASSERT_EQ(ls.size(), 4u) << "footing 3 has its root";
  struct Want {
    const char* id;
    const char* column;
    const char* x;
    const char* y;
    const char* why;
  } want[] = {
      {"1", "7", "600", "700", "column on a footing of shape 2 without second sizes"},
      {"2", "9", "", "", "set-back column only, footing of shape 1"},
      {"4", "", "", "", "no column"},
      {"5", "8", "650", "", "column of Y size 0"},
  };
  for (std::size_t i = 0; i < ls.size(); ++i) {
    const auto f = fields(ls[i]);
    ASSERT_EQ(f.size(), 28u) << want[i].why;
    EXPECT_EQ(f[0], want[i].id) << want[i].why;
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(f[static_cast<std::size_t>(k)], "0");
    EXPECT_EQ(f[11], "50");
    EXPECT_EQ(f[12], "60");
    EXPECT_EQ(f[13], "100");
    for (int k = 14; k <= 23; ++k) EXPECT_EQ(f[static_cast<std::size_t>(k)], "0");
    EXPECT_EQ(f[24], want[i].column) << want[i].why;
    EXPECT_EQ(f[25], want[i].x) << want[i].why;
    EXPECT_EQ(f[26], want[i].y) << want[i].why;
    EXPECT_EQ(f[27], "");
  }
}

TEST(DelFootingText, AMemberOfAnUnknownSectionIsLeftOutAndNamed) {
  FootingPlan p;
  p.footing(1, {0, 0}, "F1");
  p.footing(2, {6000, 0}, "F9");
  const auto model = p.prepare({});
  ASSERT_EQ(model.floors[0].footings.size(), 1u);
  ASSERT_EQ(model.skipped.size(), 1u);
  EXPECT_EQ(model.skipped[0], (ce::SoilSkip{1, 2, "1F", "断面未登録"}));
  const auto out = ce::runSoilGroups(model, {});
  EXPECT_FALSE(out.failed[6]) << "DK007 is built";
  EXPECT_EQ(std::count(out.bodies[6].begin(), out.bodies[6].end(), '\n'), 2) << "one line and the closing CR LF";
}

TEST(FootRootText, AMainLinePerRootedFootingAndItsOverlapPieces) {
  FootingPlan p;
  p.footing(1, {0, 0}, "F1");
  p.footing(2, {6000, 0}, "F1");
  p.footing(3, {12000, 0}, "F1");
  p.column(mm::kPillar, 7, {0, 0}, "C1");
  p.column(mm::kSBPillar, 9, {6000, 0}, "C1");
  // Footing 1's root reaches x 3800, footing 2's (deeper) starts at x 2500: 1300 by 1500 shared.
  const auto model = p.prepare({}, {{1, 1500, {300, 2800, 300, 300}}, {2, 2000, {2500, 300, 0, 0}}});
  std::string text;
  std::vector<ce::SoilSkip> skipped;
  ASSERT_TRUE(ce::footRootText(model, text, skipped));
  EXPECT_TRUE(skipped.empty());
  const auto ls = lines(text);
  ASSERT_EQ(ls.size(), 3u) << "two main lines and footing 1's one overlap line";
  const auto f = fields(ls[0]);
  ASSERT_EQ(f.size(), 52u);
  const std::pair<int, const char*> want[] = {
      {0, "0"},     {1, "F"},     {2, "1"},     {3, "F1"},    {4, "X1"},    {5, "Y1"},    {6, "2000"},
      {7, "1500"},  {8, "800"},   {9, "1500"},  {10, "C1"},   {11, "50"},   {12, "60"},   {13, "100"},
      {14, "0"},    {15, "0"},    {16, "1610"}, {17, "300"},  {18, "2800"}, {19, "300"},  {20, "300"},
      {21, "0"},    {22, "5100"}, {23, "2100"}, {24, "1"},    {25, "0"},    {26, "0"},    {32, "0"},
      {33, "1.5"},  {34, "2"},    {35, "0.1"},  {36, ""},     {48, "7"},    {49, "600"},  {50, "700"},
      {51, ""},
  };
  for (const auto& [i, v] : want) EXPECT_EQ(f[static_cast<std::size_t>(i)], v) << "field " << i;
  const auto o = fields(ls[1]);
  ASSERT_EQ(o.size(), 12u);
  EXPECT_EQ(o, (std::vector<std::string>{"1", "F", "1", "F1", "X1", "Y1", "1300", "1500", "1610", "0", "1", ""}));
  const auto g = fields(ls[2]);
  ASSERT_EQ(g.size(), 52u);
  EXPECT_EQ(g[24], "2");
  EXPECT_EQ(g[10], "") << "a set-back column only";
  EXPECT_EQ(g[48], "9");
  EXPECT_EQ(g[16], "2110");

  std::string del;
  ASSERT_TRUE(ce::delFootingText(model, del, skipped));
  EXPECT_EQ(lines(del).size(), 1u) << "footing 3 has no root";
}

}  // namespace
