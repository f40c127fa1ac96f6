/*
 * Builds a small plan drawing in memory and turns it into the model that the earthwork texts are
 * written from. The constructor lays down layers, standards, grid lines and section lists; a test
 * then adds members, and prepare copies the storey to the second drawing, makes the roots and runs
 * the preparation. Members are found again by their kind and id, which stand both in the group
 * name (kind#id#code#symbol) and in the record attached to a figure of the group. Section lists,
 * members and the onSoil hook must therefore be in place before prepare is called.
 */
#pragma once
// A plan of one storey "1F" over a grid X1–X3 (0, 6000, 12000) and Y1–Y2 (0, 5000) with its
// section lists, copied onto the earthwork drawing as the earthwork mode does it, and the
// earthwork calculation's model made of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "planeditor/calc/earthwork/soil_calc_model.h"
#include "planeditor/model/earthwork/soil_floor.h"
#include "planeditor/model/earthwork/soil_linear.h"
#include "planeditor/model/editor_context.h"
#include "planeditor/model/grid/grid_ops.h"
#include "planeditor/model/member/user_area.h"
#include "tests/planeditor/support/soil_plan.h"

namespace tests::soil_calc {

namespace ce = ::planeditor::calc::earthwork;
namespace ew = ::planeditor::model::earthwork;
namespace mg = ::planeditor::model::grid;
namespace mm = ::planeditor::model::member;
using platform::cad::Document;
using platform::cad::Point;

inline ::planeditor::model::start::SectionEntry sectionEntry(const char* code, const char* mark, int type, std::vector<double> sizes) {
  ::planeditor::model::start::SectionEntry e;
  e.kindCode = code;
  e.mark = mark;
  // Index 0 and "1F" refer to the single storey the constructor puts in data.floors.
  e.floorIdx = 0;
  e.floorText = "1F";
  e.type = type;
  e.sizes = std::move(sizes);
  return e;
}

struct FootingPlan {
  Document plan, soil;
  mg::GridModel grid;
  ::planeditor::model::start::StartData data;
  ew::SoilStandSetting stand;
  // Handed by pointer to the floor contexts, so roots made in prepare and skimmings a test makes
  // in onSoil share one series.
  ew::SoilIdSeries ids;
  // Empty until the constructor has given the plan its grid layers; footing and linear dereference
  // it without a check.
  std::optional<::tests::planeditor::SoilPlanBuilder> build;
  std::filesystem::path baseFloorCsv;
  // Run on the earthwork drawing after the roots are made, before the model is.
  std::function<void()> onSoil;
  // Told the preparation's progress.
  std::function<void(int)> progress;

  FootingPlan() {
    // The plan's grid layers under the earthwork drawing's numbers, as the editor makes both.
    ::planeditor::model::makeSoilLayers(soil);
    // The numbers are read from the earthwork drawing, so makeSoilLayers has to run first, and the
    // grid lines are drawn only after this loop.
    for (const char* name : {"通り芯層", "任意通り芯層", "通り芯交点層"})
      plan.setLayerInfo(soil.layerInfo(std::string(name))->number, name, false, true, true);
    build.emplace(plan);
    ::tests::planeditor::soilStandards(stand);
    // Concrete 50, gravel 60, projection 100, set after soilStandards has filled the rest.
    // Unrooted footings show these in their DK007 line.
    stand.rootStand[0] = {50, 60, 100, 0, 0, 0};
    mg::GridOps ops(plan, grid);
    mg::BlineRecord r;
    r.xPos = {0, 6000, 12000};
    r.yPos = {0, 5000};
    r.xNames = {"X1", "X2", "X3"};
    r.yNames = {"Y1", "Y2"};
    // EXPECT, not ASSERT: a fatal gtest assertion returns from its function without a value, so it
    // cannot be used in a constructor, nor in prepare, which returns the model.
    EXPECT_TRUE(ops.makeGridLines(r));
    data.floors = {{"1", "1F", 10, 3000}};
    // Sizes go in pairs of first and second size: 2000, 1500 and 800 are the first sizes and the
    // second ones are 0. F1 has shape 2 and F2 shape 1, so the shape 2 case without second sizes
    // is covered.
    data.sections[::planeditor::model::start::kFootingList] = {sectionEntry("F", "F1", 2, {2000, 0, 1500, 0, 800, 0}),
                                                      sectionEntry("F", "F2", 1, {2000, 0, 1500, 0, 800, 0})};
    // C1 measures 600 by 700. C2 has a Y size of 0, for the case where a size is missing.
    data.sections[::planeditor::model::start::kPlrList] = {sectionEntry("C", "C1", 1, {600, 0, 700, 0}),
                                                  sectionEntry("C", "C2", 1, {650, 0, 0, 0})};
  }

  // Gives the number of the grid crossing at the point, such as X2/Y2 for {6000, 5000}, or 0 where
  // there is no crossing.
  int pointAt(Point at) {
    mg::GridOps ops(plan, grid);
    const auto p = ops.getCrospAtPoint(at);
    return p ? p->second : 0;
  }

  void footing(int id, Point at, const char* symbol) {
    // A failed ASSERT leaves this helper but not the calling test, which carries on with the plan
    // as it then is.
    ASSERT_TRUE(build->footing(id, at, pointAt(at)));
    // The builder's footings are F1; others get their symbol in the record.
    if (std::string(symbol) != "F1") {
      const std::string name = "1#" + std::to_string(id) + "#F#F1";
      for (const auto no : plan.groupElements(name))
        if (plan.element(no)->type == platform::cad::ElementType::Polygon) {
          mm::SpProperty property;
          mm::I4 read = 0;
          // The whole record is read before one field is changed, so that writing it back keeps
          // the rest. Reading reports success as 0, writing as true.
          ASSERT_EQ(mm::ReadSpUserArea(plan, property, no, mm::kFoundation, read), 0);
          property.current<mm::SpFoundationInf>().Sect.Symbol = symbol;
          ASSERT_TRUE(mm::WriteSpUserArea(plan, property, no, mm::kFoundation, id));
        }
    }
  }

  // A beam (7) or continuous footing (2) from a to b on the line of that kind and number.
  void linear(int kind, int id, const std::string& code, int lineKind, int lineNo, Point a, Point b,
              const std::string& symbol = "") {
    ASSERT_TRUE(build->linear(kind, id, code, a, b, pointAt(a), pointAt(b)));
    // The builder names the section code plus "1", so beam 11 with code FG is "7#11#FG#FG1". A
    // symbol passed in changes the record, not this name.
    const std::string name = std::to_string(kind) + "#" + std::to_string(id) + "#" + code + "#" + code + "1";
    for (const auto no : plan.groupElements(name))
      if (plan.element(no)->type == platform::cad::ElementType::Polygon) {
        mm::SpProperty property;
        mm::I4 read = 0;
        ASSERT_EQ(mm::ReadSpUserArea(plan, property, no, kind, read), 0);
        // Beams and continuous footings have different record types with the same line and section
        // parts. The pointers reach into property, so they must be used before it goes out of
        // scope.
        mm::SpLineInf* line = nullptr;
        mm::SpSectionRef* sect = nullptr;
        if (kind == mm::kBeam) {
          line = &property.current<mm::SpBeamInf>().Line;
          sect = &property.current<mm::SpBeamInf>().Sect;
        } else {
          line = &property.current<mm::SpAreaFoundationInf>().Line;
          sect = &property.current<mm::SpAreaFoundationInf>().Sect;
        }
        // Kind -1 is an X line and -2 a Y line: -2 with number 1 is Y1.
        line->LineKind = static_cast<mm::I2>(lineKind);
        line->LineNo = lineNo;
        if (!symbol.empty()) sect->Symbol = symbol;
        ASSERT_TRUE(mm::WriteSpUserArea(plan, property, no, kind, id));
      }
  }

  // A footing slab (3) or floor (4) drawn as lines through the points (closed), its edges on the
  // lines of those (kind, number) pairs.
  void slab(int kind, int id, const std::vector<Point>& corners, const std::vector<std::pair<int, int>>& edges,
            int slabType, double gl, const char* symbol) {
    const std::string code = kind == mm::kBaseFloor ? "FS" : "S";
    const std::string name = std::to_string(kind) + "#" + std::to_string(id) + "#" + code + "#" + symbol;
    plan.setLayerInfo(11, "1F_element層", true, true, true);
    plan.addGroupHead(name);
    plan.setCurrentGroup(name);
    platform::cad::ElementNo first = 0;
    for (std::size_t i = 0; i < corners.size(); ++i) {
      // The modulo joins the last corner to the first. Edge i runs from corner i to the next, so
      // edges must be listed in that order: for a slab from {0, 0} to {6000, 0} the first pair is
      // {-2, 1}, Y1.
      const auto no = plan.addLine(corners[i], corners[(i + 1) % corners.size()]);
      // The record is attached to the first line alone; 0 means no line has been drawn yet.
      if (!first) first = no;
    }
    // Without this, figures drawn later would join the slab's group.
    plan.setCurrentGroup("");
    mm::SpProperty property;
    auto& r = property.current<mm::SpFloorInf>();
    r.SlabType = static_cast<mm::I2>(slabType);
    r.Sect = {code, symbol, 0, 0};
    r.VtxCount = static_cast<mm::I2>(edges.size());
    for (const auto& [k, n] : edges) r.Vertex.push_back({static_cast<mm::I2>(k), n});
    r.GL = gl;
    r.BGL = gl;
    r.Soil.ConThick = 50;
    r.Soil.GrvThick = 60;
    r.Soil.Over = 100;
    ASSERT_TRUE(mm::WriteSpUserArea(plan, property, first, kind, id));
  }

  // A column (kind 5) or set-back column (kind 6) of 600 square on the point.
  void column(int kind, int id, Point at, const char* symbol) {
    const std::string name = std::to_string(kind) + "#" + std::to_string(id) + "#C#" + symbol;
    plan.setLayerInfo(11, "1F_element層", true, true, true);
    plan.addGroupHead(name);
    plan.setCurrentGroup(name);
    // The first point is repeated to close the outline. The figure is 600 square whatever the
    // symbol; the sizes in the texts come from the section list, 600 by 700 for C1.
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
      // A set-back column has two points; both are put on the same crossing.
      c.Point[0].PointNo = pointAt(at);
      c.Point[1].PointNo = pointAt(at);
      c.Sect = {"C", symbol, 0, 0};
    }
    ASSERT_TRUE(mm::WriteSpUserArea(plan, property, fig, kind, id));
  }

  // The first two margins are the left and right ones in X: 300 and 2800 around a 2000 wide
  // footing at x 0 reach from -1300 to 3800. The depth leaves out the concrete and gravel, which
  // add 110.
  struct Root {
    int footing;
    double depth;
    ew::SoilMargins margins;
  };
  // Copies the floor to the earthwork drawing and gives the footings listed a root: depth,
  // levelling concrete 50, gravel 60, projection 100 and the margins given.
  // A root along a continuous footing (31) or beam (32, 33), made before the footing roots so
  // that nothing cuts it back.
  struct LinearRoot {
    int kind, id, rootKind;
    double depth;
    ew::SoilMargins margins;
  };
  ce::SoilCalcModel prepare(const std::vector<int>& rooted, const std::vector<Root>& roots = {},
                            const std::vector<LinearRoot>& linearRoots = {}) {
    // The copy comes first because the roots below look up their members in the earthwork drawing.
    EXPECT_TRUE(ew::copyFloorToSoil(plan, soil, "1F", "1_soil層"));
    ew::SoilFloorContext ctx{&stand, 3000, "1_soil層", {}, &ids, {}, {}};
    for (const LinearRoot& r : linearRoots) {
      ew::SoilSpartInf part;
      part.kind = static_cast<ew::I2>(r.rootKind);
      // The root kind decides which half of the part is filled, areaFoot for a continuous footing
      // and beam otherwise; the depth and margins below follow the same choice.
      auto& thick = r.rootKind == ew::kSoilAreaFootRoot ? part.areaFoot.thick : part.beam.thick;
      thick.concThk = 50;
      thick.grvThk = 60;
      thick.oSizeThk = 100;
      if (r.rootKind == ew::kSoilAreaFootRoot) {
        part.areaFoot.depth = r.depth;
        part.areaFoot.margins = r.margins;
      } else {
        part.beam.depth = r.depth;
        part.beam.margins = r.margins;
      }
      const auto head = ew::searchSoilElmNo(soil, r.id, r.kind);
      // The group number is 200 plus the member's id, 211 for beam 11, and 100 plus the id for the
      // footing roots below. Tests find the groups by these numbers.
      EXPECT_EQ(ew::buildLinearRoot(soil, ctx, head, part, nullptr, "", ew::soilGroupName(r.rootKind, 200 + r.id)),
                ew::kSoilBuilt);
    }
    for (const int id : rooted) {
      const auto head = ew::searchSoilElmNo(soil, id, mm::kFoundation);
      std::string name;
      // No sizes are passed here: these roots take theirs from the standards in the context, and
      // the group name is chosen by the call.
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
      // These three texts come out unchanged as fields 33 to 35 of the footing's DK001 line.
      root.adjust[0] = {"1.5", "2", "0.1"};
      EXPECT_EQ(ew::buildFootRoot(soil, ctx, head, root, "", ew::soilGroupName(ew::kSoilFootRoot, 100 + r.footing)),
                ew::kSoilBuilt);
    }
    // Calling an empty std::function throws, hence the test. The hook runs before the preparation
    // so that what it draws is in the model.
    if (onSoil) onSoil();
    // The grid lines are in the plan, so the plan and its grid are given along with the earthwork
    // drawing.
    mg::GridOps soilOps(plan, grid, {}, nullptr, &soil);
    ce::SoilCalcModel model;
    std::string why;
    EXPECT_TRUE(ce::prepareSoilCalculation({soil, soilOps, grid, data, stand, &plan, baseFloorCsv}, model, &why, progress))
        << why;
    return model;
  }
};

}  // namespace tests::soil_calc
