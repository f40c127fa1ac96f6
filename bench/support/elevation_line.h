/*
 * Builds, in one constructor, a complete plan for timing work on an elevation: layers and start
 * data go in first, then the grid, then the members set on its lines and intersections. Element
 * numbers read back from the finished grid are what the placements refer to, so the order of these
 * stages is fixed. Each stage reports through one flag that stays false once a check fails, and a
 * caller reads it before using the plan.
 */
#pragma once
// The plan of the elevation benches: a grid line Y1 of 20 intersections (6 m spans) between Y0
// and Y2, 30 storeys of 3 m, and on every storey at every intersection a column, a beam along
// the line and one across it, a wall and a floor slab in every span, footings under the lowest
// storey, all placed by the member model's builders.
#include <cstdio>
#include <string>
#include <vector>

#include "planeditor/model/editor_context.h"
#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/member/placement.h"
#include "planeditor/model/member/user_area.h"

namespace bench::elevation {

namespace mm = planeditor::model::member;
namespace mg = planeditor::model::grid;
namespace st = planeditor::model::start;
using platform::cad::ElementNo;
using platform::cad::ElementType;

inline constexpr int kPoints = 20;
inline constexpr int kStoreys = 30;

inline st::SectionEntry entry(const char* code, const char* mark, int floor, std::vector<double> sizes) {
  st::SectionEntry e;
  e.kindCode = code;
  e.mark = mark;
  e.floorIdx = floor;
  e.type = 1;
  e.sizes = std::move(sizes);
  return e;
}

struct LinePlan {
  planeditor::model::EditorContext e;
  ElementNo y1 = 0;  // the line of the elevation
  int placed = 0, wanted = 0;
  bool ok = true;

  LinePlan() {
    e.plan.setLayerInfo(1, "通り芯層", false, true, true);
    e.plan.setLayerInfo(2, "任意通り芯層", false, true, true);
    e.plan.setLayerInfo(3, "通り芯交点層", false, true, true);
    st::StartData data;
    // Storey f gets the layers 10 + 2f and 11 + 2f: 10 and 11 for the first, 68 and 69 for the
    // thirtieth. Each section list receives one entry per storey in the same order, so f is also
    // the entry's index in its list.
    for (int f = 0; f < kStoreys; ++f) {
      const std::string n = std::to_string(f + 1) + "F";
      const int mark = 10 + 2 * f;
      data.floors.push_back({std::to_string(f + 1), n, mark, 3000});
      e.plan.setLayerInfo(mark, n + "_mark層", false, true, true);
      e.plan.setLayerInfo(mark + 1, n + "_element層", false, true, true);
      data.sections[st::kPlrList].push_back(entry("C", "C1", f, {600, 0, 600, 0}));
      data.sections[st::kBmList].push_back(entry("G", "G1", f, {400, 800, 0, 0, 0}));
      data.sections[st::kWalList].push_back(entry("W", "W15", f, {150}));
      data.sections[st::kFootingList].push_back(entry("F", "F1", f, {2000, 0, 1500, 0, 800, 0}));
      data.sections[st::kFlrList].push_back(entry("S", "S1", f, {150, 0}));
    }
    e.setStartData(data);
    auto& ops = mg::planGridOps(e);
    mg::BlineRecord r;
    for (int i = 0; i < kPoints; ++i) {
      r.xPos.push_back(6000.0 * i);
      r.xNames.push_back("X" + std::to_string(i + 1));
    }
    r.yPos = {-5000, 0, 5000};
    r.yNames = {"Y0", "Y1", "Y2"};
    check(ops.makeGridLines(r), "the grid is made");
    ElementNo y2 = 0, y3 = 0;
    std::vector<ElementNo> xs(kPoints);
    for (const ElementNo no : e.plan.layerElements(1)) {
      const auto* l = e.plan.element(no);
      if (l->type != ElementType::Line) continue;
      // Lines are told apart by coordinates: equal end ys mean a line along x, and the sign of y
      // decides which. Mind the names: y2 takes Y0 and y3 takes Y2. The remaining lines are filed
      // by x, so x = 12000 goes to xs[2].
      if (l->points[0].y == l->points[1].y && l->points[0].y == 0) y1 = no;
      else if (l->points[0].y == l->points[1].y && l->points[0].y < 0) y2 = no;
      else if (l->points[0].y == l->points[1].y) y3 = no;
      else xs[static_cast<std::size_t>(l->points[0].x / 6000)] = no;
    }
    const auto on1 = ops.getCrospOnBline(y1, false), on2 = ops.getCrospOnBline(y2, false);
    const auto on3 = ops.getCrospOnBline(y3, false);
    check(on1 && on2 && on3 && on1->size() == kPoints && on2->size() == kPoints && on3->size() == kPoints,
          "the intersections are there");
    // The loops below dereference the three results and index them up to kPoints - 1, so a failed
    // grid must stop here, with placed and wanted both still 0.
    if (!ok) return;
    auto put = [&](int kind, int floor, mm::SpPutInf p) {
      // The layer number repeats the formula that created the storey's mark layer; change both
      // together.
      mm::BuildContext c{e.plan, e.data, e.spProperty, e.spCounters, 10 + 2 * floor, &e.spIndex};
      c.floor = floor;
      ++wanted;
      placed += mm::MakeSpart(c, kind, p) == 0;
    };
    for (int f = 0; f < kStoreys; ++f) {
      for (int i = 0; i < kPoints; ++i) {
        const ElementNo a = (*on1)[static_cast<std::size_t>(i)].point;
        // The beam across the line runs from Y0 to Y2, passing the Y1 intersection.
        const ElementNo below = (*on2)[static_cast<std::size_t>(i)].point, above = (*on3)[static_cast<std::size_t>(i)].point;
        mm::SpPutInf p;
        mm::ClearMakeSpInf(p);
        p.CrossElm = a;
        p.ListIdx = static_cast<mm::I2>(f);
        if (f == 0) put(mm::kFoundation, f, p);
        put(mm::kPillar, f, p);
        mm::ClearMakeSpInf(p);
        p.LineElm = xs[static_cast<std::size_t>(i)];
        p.PointElm = {below, above};
        p.ListIdx = static_cast<mm::I2>(f);
        put(mm::kBeam, f, p);
        // The last intersection starts no span, so 20 intersections give 19 beams along the line,
        // 19 walls and 19 slabs.
        if (i + 1 == kPoints) continue;
        const ElementNo next = (*on1)[static_cast<std::size_t>(i + 1)].point;
        mm::ClearMakeSpInf(p);
        p.LineElm = y1;
        p.PointElm = {a, next};
        p.ListIdx = static_cast<mm::I2>(f);
        put(mm::kBeam, f, p);
        put(mm::kWall, f, p);
        mm::ClearMakeSpInf(p);
        p.VtxCount = 4;
        // The slab's corners are given by its bounding lines in order around the bay: for i = 0
        // they are Y0, X2, Y1, X1.
        p.VtxElm = {y2, xs[static_cast<std::size_t>(i + 1)], y1, xs[static_cast<std::size_t>(i)]};
        p.SlabType = 2;
        p.OverlapOk = 1;
        p.ListIdx = static_cast<mm::I2>(f);
        put(mm::kFloor, f, p);
      }
    }
    // A full run wants 30 × (20 + 20 + 3 × 19) + 20 footings = 2930 members.
    check(placed == wanted, "every member is placed");
  }
  // The body runs before e is destroyed, so the grid state is dropped while its context still
  // exists.
  ~LinePlan() { mg::forgetPlanGrid(e); }
  LinePlan(const LinePlan&) = delete;
  LinePlan& operator=(const LinePlan&) = delete;

  void check(bool holds, const char* what) {
    if (!holds) std::printf("FAILED: %s\n", what);
    ok = ok && holds;
  }
};

}  // namespace bench::elevation
