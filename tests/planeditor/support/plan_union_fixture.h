#pragma once
// Plan data sets of one building side by side (the sample storeys and sections), each with its
// plan drawing: a 3 × 2 grid, and on request auxiliary lines, free points and members of
// storey 1 ("1階/2G"), for the plan union tests.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "planeditor/model/editor_context.h"
#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/member/placement.h"
#include "planeditor/model/members.h"
#include "planeditor/model/plan_layers.h"
#include "planeditor/model/plan_files/plan_data.h"
#include "platform/cad/container.h"
#include "tests/planeditor/support/plan_data_fixture.h"

namespace tests {

struct UnionPlan {
  ::planeditor::model::EditorContext c;
  ::planeditor::model::member::SpProperty property;
  // The window's counters, as the placements and the union share them.
  ::planeditor::model::member::SpIdCounters& counters = c.spCounters;
  ::planeditor::model::member::SpGroupIndex index;

  UnionPlan(const std::filesystem::path& root, const std::string& name) {
    namespace fs = std::filesystem;
    fs::create_directories(root / "sys");
    if (!fs::exists(root / name / "断面リスト.csv")) writePlanDataFixture(root / name);
    c.start = {(root / "sys").string(), (root / name).string(), name};
    ::planeditor::model::makePlanLayers(c.plan);
    ::planeditor::model::makeSoilLayers(c.soil);
    auto read = ::planeditor::model::readStartData(root / name, c.layerLookup());
    auto* ok = std::get_if<::planeditor::model::StartRead>(&read);
    EXPECT_TRUE(ok);
    if (ok) c.setStartData(ok->data);
    EXPECT_EQ(c.data.floors.size(), 4u);
    EXPECT_FALSE(::planeditor::model::plan_files::openPlanData(c));
  }
  ~UnionPlan() {
    ::planeditor::model::grid::forgetPlanGrid(c);
    ::planeditor::model::plan_files::forgetPlanSettings(c);
  }
  UnionPlan(const UnionPlan&) = delete;
  UnionPlan& operator=(const UnionPlan&) = delete;

  ::planeditor::model::grid::GridOps& ops() { return ::planeditor::model::grid::planGridOps(c); }

  void grid(std::vector<double> xs = {0, 6000, 12000}, std::vector<double> ys = {0, 5000}) {
    ::planeditor::model::grid::BlineRecord r;
    r.xPos = xs;
    r.yPos = ys;
    for (std::size_t i = 0; i < xs.size(); ++i) r.xNames.push_back("X" + std::to_string(i + 1));
    for (std::size_t i = 0; i < ys.size(); ++i) r.yNames.push_back("Y" + std::to_string(i + 1));
    ASSERT_TRUE(ops().makeBline(::planeditor::model::grid::kXLine, r).ok);
  }

  // An auxiliary line (kind 2, 3 or 4) between two places, with its name when one is given.
  platform::cad::ElementNo auxLine(int kind, platform::cad::Point a, platform::cad::Point b,
                                   const std::string& name = {}) {
    ::planeditor::model::grid::BlineRecord r;
    r.endX = {a.x, b.x};
    r.endY = {a.y, b.y};
    const auto made = ops().makeBline(kind, r);
    EXPECT_TRUE(made.ok);
    if (!made.ok) return 0;
    const auto info = ops().getBlineInf(made.elements[0]);
    if (!name.empty() && info) {
      EXPECT_TRUE(ops().makeBlineName(info->id, info->kind, name));
    }
    return made.elements[0];
  }

  platform::cad::ElementNo freePoint(platform::cad::Point at) {
    ::planeditor::model::grid::BlineRecord r;
    r.endX[0] = at.x;
    r.endY[0] = at.y;
    r.pointLink = ::planeditor::model::grid::kLinkNone;
    r.pointClass = ::planeditor::model::grid::kClassLoose;
    const auto made = ops().makeBline(::planeditor::model::grid::kPoint, r);
    EXPECT_TRUE(made.ok);
    return made.elements[0];
  }

  ::planeditor::model::member::BuildContext build(int floor) {
    ::planeditor::model::member::BuildContext b{c.plan, c.data, property, counters,
                                              c.data.floors[static_cast<std::size_t>(floor)].markLayerNo, &index};
    b.floor = floor;
    return b;
  }
  int listIdx(int kind, int floor, const std::string& code, const std::string& mark) {
    int idx = -1;
    EXPECT_TRUE(::planeditor::model::member::SpListSearch(c.data, kind, floor, code, mark, idx));
    return idx;
  }
  platform::cad::ElementNo pointAt(platform::cad::Point p) {
    const auto at = ops().getCrospAtPoint(p);
    EXPECT_TRUE(at);
    return at ? at->first : 0;
  }

  // A column C1 at a grid point of storey 1.
  void column(platform::cad::Point at, int floor = 1) {
    namespace mm = ::planeditor::model::member;
    mm::SpPutInf put;
    mm::ClearMakeSpInf(put);
    put.CrossElm = pointAt(at);
    put.ListIdx = static_cast<mm::I2>(listIdx(mm::kPillar, floor, "C", "C1"));
    auto b = build(floor);
    EXPECT_EQ(mm::MakeSpart(b, mm::kPillar, put), 0);
  }
  // A beam G1 of storey 1 along the line between two grid points.
  void beam(platform::cad::ElementNo line, platform::cad::Point a, platform::cad::Point z, int floor = 1) {
    namespace mm = ::planeditor::model::member;
    mm::SpPutInf put;
    mm::ClearMakeSpInf(put);
    put.LineElm = static_cast<mm::I4>(line);
    put.PointElm = {static_cast<mm::I4>(pointAt(a)), static_cast<mm::I4>(pointAt(z))};
    put.ListIdx = static_cast<mm::I2>(listIdx(mm::kBeam, floor, "G", "G1"));
    auto b = build(floor);
    EXPECT_EQ(mm::MakeSpart(b, mm::kBeam, put), 0);
  }
  // An isolated footing F1 at a grid point of storey 0.
  void footing(platform::cad::Point at) {
    namespace mm = ::planeditor::model::member;
    mm::SpPutInf put;
    mm::ClearMakeSpInf(put);
    put.CrossElm = pointAt(at);
    put.ListIdx = static_cast<mm::I2>(listIdx(mm::kFoundation, 0, "F", "F1"));
    auto b = build(0);
    EXPECT_EQ(mm::MakeSpart(b, mm::kFoundation, put), 0);
  }
  // A line member (beam G1, wall W15) of storey 1 between two grid points; its group.
  std::string lineMember(int kind, platform::cad::ElementNo line, platform::cad::Point a, platform::cad::Point z) {
    namespace mm = ::planeditor::model::member;
    mm::SpPutInf put;
    mm::ClearMakeSpInf(put);
    put.LineElm = static_cast<mm::I4>(line);
    put.PointElm = {static_cast<mm::I4>(pointAt(a)), static_cast<mm::I4>(pointAt(z))};
    put.ListIdx = static_cast<mm::I2>(kind == mm::kBeam ? listIdx(kind, 1, "G", "G1") : listIdx(kind, 1, "W", "W15"));
    auto b = build(1);
    EXPECT_EQ(mm::MakeSpart(b, kind, put), 0);
    return put.GroupName;
  }
  // A sleeve (15) or an opening by size (11) of storey 1 at a place of its host's group.
  void hosted(int kind, const std::string& host, platform::cad::Point at, double w = 0, double h = 0) {
    namespace mm = ::planeditor::model::member;
    mm::SpPutInf put;
    mm::ClearMakeSpInf(put);
    put.OpenKind = static_cast<mm::I2>(kind);
    put.PosX = at.x;
    put.PosY = at.y;
    put.ListIdx = 0;
    put.SizeX = w;
    put.SizeY = h;
    for (const auto no : c.plan.groupElements(host))
      if (c.plan.element(no)->type == platform::cad::ElementType::Polygon) put.HostElm = static_cast<mm::I4>(no);
    auto b = build(1);
    EXPECT_EQ(mm::MakeSpart(b, kind, put), 0);
  }
  // The grid line of that kind (-1 X, -2 Y) and number.
  platform::cad::ElementNo gridLine(int kind, int number) { return ops().findBline(kind, number); }

  // The grid header into the drawing, and the drawing to its file (or another path).
  void save(const std::filesystem::path& path = {}) {
    ASSERT_TRUE(::planeditor::model::plan_files::savePlanGrid(c));
    platform::cad::saveDrawing(c.plan, path.empty() ? c.planFile() : path);
  }

  // How many members of the kind the plan holds.
  int count(int kind) {
    std::set<int> ids;
    for (const auto& g : c.plan.groupMatch(std::to_string(kind) + "#*"))
      if (const auto name = ::planeditor::model::splitSpGroupName(g); name && name->kind == kind) ids.insert(name->id);
    return static_cast<int>(ids.size());
  }
};

}  // namespace tests
