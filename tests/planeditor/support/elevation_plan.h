#pragma once
// A plan for the elevation of a grid line: X1, X2, X3 at x 0, 6000, 12000 crossed by Y1 (y 0)
// and Y2 (y 5000); storeys 1F 3000, 2F 3000 and 3F 3500 high on mark layers 10, 20, 30, each
// with the entries C0 (0 × 450), C1 (600 × 600), G1 (400 × 800), W15, F1 (2000 × 1500 × 800) and
// Z1 (120 × 600), in that order per storey. Members are placed by the member model's builders.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "planeditor/model/editor_context.h"
#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/member/placement.h"
#include "planeditor/model/member/user_area.h"

namespace tests::planeditor {

namespace elevation_plan {
using ::platform::cad::Element;
using ::platform::cad::ElementNo;
using ::platform::cad::ElementType;
namespace mm = ::planeditor::model::member;
namespace mg = ::planeditor::model::grid;
namespace model = ::planeditor::model;
inline model::start::SectionEntry entry(const char* code, const char* mark, int floor, std::vector<double> sizes,
                                 int type = 1) {
  model::start::SectionEntry e;
  e.kindCode = code;
  e.mark = mark;
  e.floorIdx = floor;
  e.type = type;
  e.sizes = std::move(sizes);
  return e;
}

// X1, X2, X3 at x 0, 6000, 12000 (or the X lines given, named X1 on) crossed by Y1 (y 0) and Y2
// (y 5000); storeys 1F 3000, 2F 3000, 3F 3500 high on mark layers 10, 20, 30.
struct ElevationPlan {
  ::planeditor::model::EditorContext e;
  ElementNo y1 = 0;
  std::vector<ElementNo> points;  // on Y1, along it

  explicit ElevationPlan(const std::vector<double>& xs = {0, 6000, 12000}) {
    e.plan.setLayerInfo(1, "通り芯層", false, true, true);
    e.plan.setLayerInfo(2, "任意通り芯層", false, true, true);
    e.plan.setLayerInfo(3, "通り芯交点層", false, true, true);
    model::start::StartData data;
    data.floors = {{"1", "1F", 10, 3000}, {"2", "2F", 20, 3000}, {"3", "3F", 30, 3500}};
    for (int f = 0; f < 3; ++f) {
      const std::string n = std::to_string(f + 1) + "F";
      e.plan.setLayerInfo(10 * (f + 1), n + "_mark層", false, true, true);
      e.plan.setLayerInfo(10 * (f + 1) + 1, n + "_element層", false, true, true);
      data.sections[model::start::kPlrList].push_back(entry("C", "C0", f, {0, 0, 450, 0}));
      data.sections[model::start::kPlrList].push_back(entry("C", "C1", f, {600, 0, 600, 0}));
      data.sections[model::start::kBmList].push_back(entry("G", "G1", f, {400, 800, 0, 0, 0}));
      data.sections[model::start::kWalList].push_back(entry("W", "W15", f, {150}));
      data.sections[model::start::kFootingList].push_back(entry("F", "F1", f, {2000, 0, 1500, 0, 800, 0}));
      data.sections[model::start::kParaList].push_back(entry("Z", "Z1", f, {120, 0, 0, 600}));
      data.sections[model::start::kFlrList].push_back(entry("S", "S1", f, {150, 0}));
      data.sections[model::start::kBsFlrList].push_back(entry("FS", "FS1", f, {500, 0}));
      auto n1 = entry("N", "N1", f, {800, 500, 600, 200, 0});
      n1.text = "G";
      data.sections[model::start::kContFootingList].push_back(n1);
      data.sections[model::start::kSleeveList].push_back(entry("Y", "Y100", f, {100, 0}, 0));
    }
    e.setStartData(data);
    auto& ops = mg::planGridOps(e);
    mg::BlineRecord r;
    r.xPos = xs;
    for (std::size_t i = 0; i < xs.size(); ++i) r.xNames.push_back("X" + std::to_string(i + 1));
    r.yPos = {0, 5000};
    r.yNames = {"Y1", "Y2"};
    EXPECT_TRUE(ops.makeGridLines(r));
    for (const ElementNo no : e.plan.layerElements(1)) {
      const Element* l = e.plan.element(no);
      if (l->type == ElementType::Line && std::abs(l->points[0].y) < 1 && std::abs(l->points[1].y) < 1) y1 = no;
    }
    const auto on = ops.getCrospOnBline(y1, true);
    if (on)
      for (const auto& p : *on) points.push_back(p.point);
  }
  ~ElevationPlan() { mg::forgetPlanGrid(e); }

  ElementNo crossAt(double x, double y) {
    for (const ElementNo no : e.plan.layerElements(3))
      if (const auto c = mm::GetCrospInf(e.plan, no); c && std::abs(c->X - x) < 1 && std::abs(c->Y - y) < 1) return no;
    return 0;
  }
  ElementNo lineAtY(double y) {
    for (const ElementNo no : e.plan.layerElements(1)) {
      const Element* l = e.plan.element(no);
      if (l->type == ElementType::Line && std::abs(l->points[0].y - y) < 1 && std::abs(l->points[1].y - y) < 1) return no;
    }
    return 0;
  }
  ElementNo lineAtX(double x) {
    for (const ElementNo no : e.plan.layerElements(1)) {
      const Element* l = e.plan.element(no);
      if (l->type == ElementType::Line && std::abs(l->points[0].x - x) < 1 && std::abs(l->points[1].x - x) < 1) return no;
    }
    return 0;
  }
  mm::BuildContext ctx(int floor) {
    mm::BuildContext c{e.plan, e.data, e.spProperty, e.spCounters, 10 * (floor + 1), &e.spIndex};
    c.floor = floor;
    return c;
  }
  // The storey's section entries lie in storey order, so the entry of a mark is per storey.
  std::string point(int kind, int floor, ElementNo at, int listIdx) {
    auto c = ctx(floor);
    mm::SpPutInf put;
    mm::ClearMakeSpInf(put);
    put.CrossElm = at;
    put.ListIdx = static_cast<mm::I2>(listIdx);
    EXPECT_EQ(mm::MakeSpart(c, kind, put), 0);
    return put.GroupName;
  }
  std::string line(int kind, int floor, ElementNo on, ElementNo a, ElementNo b, int listIdx) {
    auto c = ctx(floor);
    mm::SpPutInf put;
    mm::ClearMakeSpInf(put);
    put.LineElm = on;
    put.PointElm = {a, b};
    put.ListIdx = static_cast<mm::I2>(listIdx);
    EXPECT_EQ(mm::MakeSpart(c, kind, put), 0);
    return put.GroupName;
  }
  // A slab of the kind inside the grid lines given in order round it.
  std::string slab(int kind, int floor, std::vector<ElementNo> boundary, int listIdx) {
    auto c = ctx(floor);
    mm::SpPutInf put;
    mm::ClearMakeSpInf(put);
    put.VtxCount = static_cast<mm::I2>(boundary.size());
    put.VtxElm.assign(boundary.begin(), boundary.end());
    put.SlabType = 2;
    put.OverlapOk = 1;
    put.ListIdx = static_cast<mm::I2>(listIdx);
    EXPECT_EQ(mm::MakeSpart(c, kind, put), 0);
    return put.GroupName;
  }
  // An opening member of the kind (sleeve, opening by size or by fitting) placed in the host
  // member's figure at (x, y) of the plan, with what else the placement needs.
  std::string hosted(int floor, const std::string& host, int kind, double x, double y,
                     const std::function<void(mm::SpPutInf&)>& more) {
    auto c = ctx(floor);
    mm::SpPutInf put;
    mm::ClearMakeSpInf(put);
    put.OpenKind = static_cast<mm::I2>(kind);
    put.PosX = x;
    put.PosY = y;
    more(put);
    for (const ElementNo no : e.plan.groupElements(host))
      if (e.plan.element(no)->type == ElementType::Polygon) put.HostElm = no;
    EXPECT_EQ(mm::MakeSpart(c, kind, put), 0);
    return put.GroupName;
  }
  // A sleeve in the beam at x along it.
  std::string sleeve(int floor, const std::string& beam, double x, double y, int listIdx) {
    return hosted(floor, beam, mm::kSleeve, x, y, [&](mm::SpPutInf& put) { put.ListIdx = static_cast<mm::I2>(listIdx); });
  }
  // An opening by size in the wall at (x, y) of the plan, at the wall position code.
  std::string opening(int floor, const std::string& wall, double x, double y, double w, double h, int position) {
    return hosted(floor, wall, mm::kOpenWallSize, x, y, [&](mm::SpPutInf& put) {
      put.SizeX = w;
      put.SizeY = h;
      put.PosCode = static_cast<mm::I2>(position);
    });
  }
  // An opening by fitting in the wall at (x, y) of the plan, at the wall position code: the
  // fitting list's entry X1 of every storey given the sizes and shape, the storey's taken.
  std::string fitting(int floor, const std::string& wall, double x, double y, const std::vector<double>& sizes,
                      int shape, int position) {
    for (int f = 0; f < 3; ++f) e.data.sections[model::start::kFitList].push_back(entry("X", "X1", f, sizes, shape));
    return hosted(floor, wall, mm::kOpenWallFits, x, y, [&](mm::SpPutInf& put) {
      put.PosCode = static_cast<mm::I2>(position);
      put.ListIdx = static_cast<mm::I2>(floor);
    });
  }
  // Changes the member's record in every figure that holds it.
  template <class R>
  void edit(const std::string& group, int kind, const std::function<void(R&)>& change) {
    std::vector<ElementNo> holders;
    mm::I4 id = 0;
    for (const ElementNo no : e.plan.groupElements(group))
      if (e.plan.element(no)->userArea.i2(0) == kind) holders.push_back(no);
    ASSERT_FALSE(holders.empty()) << group;
    ASSERT_EQ(mm::ReadSpUserArea(e.plan, e.spProperty, holders.front(), kind, id), 0);
    change(e.spProperty.current<R>());
    for (const ElementNo no : holders) ASSERT_TRUE(mm::WriteSpUserArea(e.plan, e.spProperty, no, kind, id));
  }
};

}  // namespace elevation_plan

using elevation_plan::ElevationPlan;

}  // namespace tests::planeditor
