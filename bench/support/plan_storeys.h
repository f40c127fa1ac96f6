#pragma once
// A plan of storeys for the member benches: a grid of 2n × n lines (6 m spans) with an
// intersection point on every crossing, and on each storey a block of n × n intersections with a
// column on each, beams on every span in both directions and a floor in every bay, placed by the
// member model through the editor's placement services. The block beside it is left empty for
// copies. copyByWrites copies one storey's block there member by member through the copy's write
// path.
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "planeditor/commands/command_context.h"
#include "planeditor/commands/command_manager.h"
#include "planeditor/commands/drawing_control.h"
#include "planeditor/commands/edit/edit_commands.h"
#include "planeditor/commands/edit/edit_support.h"
#include "planeditor/commands/place/placement_command.h"
#include "planeditor/model/editor_context.h"
#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/member/following_edits.h"
#include "planeditor/model/member/line_members.h"
#include "planeditor/model/member/placement.h"
#include "planeditor/model/member_fills.h"
#include "tests/planeditor/support/command_fakes.h"

namespace bench::plan {

namespace cmd = planeditor::commands;
namespace m = planeditor::model::member;
namespace model = planeditor::model;
using platform::cad::Document;
using platform::cad::ElementNo;
using platform::cad::Point;
using Clock = std::chrono::steady_clock;

inline constexpr double kSpan = 6000;

inline double msSince(Clock::time_point t) {
  return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

using Host = ::tests::planeditor::QuietHost;

struct Control : ::tests::planeditor::QuietControl {
  Control() : QuietControl(50) {}
};

struct Messages : cmd::MessageBox {
  void inform(const std::string& text) override { shown.push_back(text); }
  void warnTitled(const std::string& title, const std::string& text) override { shown.push_back(title + "|" + text); }
  std::vector<std::string> shown;
};

inline model::start::SectionEntry entry(const char* code, const char* mark, std::vector<double> sizes, int storey = 0) {
  model::start::SectionEntry e;
  e.kindCode = code;
  e.mark = mark;
  e.type = 1;
  e.floorIdx = storey;
  e.sizes = std::move(sizes);
  return e;
}

struct Storeys {
  // The storeys' layers: the first storey's mark layer is 20, the fill layer 22, the others from 23.
  static int markLayer(int storey) { return storey == 0 ? 20 : 21 + 2 * storey; }

  Storeys(int block, int storeys) : block(block), columns(2 * block), manager(host, context.plan) {
    Document& d = context.plan;
    d.setLayerInfo(2, m::kGridLineLayer, true, true, true);
    d.setLayerInfo(3, m::kCrossPointLayer, false, true, true);
    d.setLayerInfo(4, m::kAuxLineLayer, false, true, true);
    d.setLayerInfo(22, m::kMemberFillLayer, false, true, true);
    for (int k = 0; k < storeys; ++k) {
      const std::string name = std::to_string(k + 1);
      d.setLayerInfo(markLayer(k), name + "_mark層", false, true, true);
      d.setLayerInfo(markLayer(k) + 1, name + "_element層", false, true, true);
      context.data.floors.push_back(model::start::FloorInf{name, name, markLayer(k), 3000});
    }
    const double right = (columns - 1) * kSpan + 1000, top = (block - 1) * kSpan + 1000;
    for (int j = 0; j < block; ++j) alongX.push_back(gridLine({-1000, j * kSpan}, {right, j * kSpan}, -2, j + 1));
    for (int i = 0; i < columns; ++i) alongY.push_back(gridLine({i * kSpan, -1000}, {i * kSpan, top}, -1, i + 1));
    d.setLayerInfo(3, m::kCrossPointLayer, true, true, true);
    for (int j = 0; j < block; ++j)
      for (int i = 0; i < columns; ++i) {
        const ElementNo p = d.addPoint({i * kSpan, j * kSpan});
        d.setUserI2(p, 0, 1);
        d.setUserI4(p, 2, id(i, j));
        d.setUserI2(p, 8, 1);
        points.push_back(p);
      }
    // Each storey has its own entries (a copy reads its members' entries on their storey); the
    // placements take the first.
    for (int k = 0; k < storeys; ++k) {
      context.data.sections[model::start::kPlrList].push_back(entry("C", "C1", {600, 0, 600, 0}, k));
      context.data.sections[model::start::kBmList].push_back(entry("G", "G1", {300, 600, 0, 0, 0}, k));
      context.data.sections[model::start::kFlrList].push_back(entry("S", "S1", {150, 0}, k));
    }
    commandContext.frame = &frame;
    cmd::place::registerPlaceCommands(commandContext);
    cmd::edit::registerEditCommands(commandContext);
  }
  ~Storeys() { model::grid::forgetPlanGrid(context); }

  int id(int i, int j) const { return j * columns + i + 1; }
  ElementNo point(int i, int j) const { return points[static_cast<std::size_t>(j * columns + i)]; }
  ElementNo gridLine(Point a, Point b, short kind, int lineId) {
    const ElementNo no = context.plan.addLine(a, b);
    context.plan.setUserI2(no, 0, kind);
    context.plan.setUserI4(no, 2, lineId);
    return no;
  }
  // Places the block on the storey (it becomes the current one); 0 when every member was placed.
  int placeBlock(int storey = 0) {
    context.curFlr = storey;
    auto& s = cmd::place::placementPart(commandContext);
    int failed = 0;
    auto make = [&](int kind, m::SpPutInf& put) {
      auto c = s.build();
      failed += m::MakeSpart(c, kind, put) != 0;
    };
    const auto at = [](const std::vector<ElementNo>& lines, int k) { return lines[static_cast<std::size_t>(k)]; };
    for (int j = 0; j < block; ++j)
      for (int i = 0; i < block; ++i) {
        m::SpPutInf put;
        m::ClearMakeSpInf(put);
        put.CrossElm = point(i, j);
        make(m::kPillar, put);
      }
    for (int j = 0; j < block; ++j)
      for (int i = 0; i + 1 < block; ++i)
        for (const bool x : {true, false}) {
          m::SpPutInf put;
          m::ClearMakeSpInf(put);
          put.LineElm = x ? at(alongX, j) : at(alongY, j);
          put.PointElm = x ? std::array<m::I4, 2>{static_cast<m::I4>(point(i, j)), static_cast<m::I4>(point(i + 1, j))}
                           : std::array<m::I4, 2>{static_cast<m::I4>(point(j, i)), static_cast<m::I4>(point(j, i + 1))};
          make(m::kBeam, put);
        }
    for (int j = 0; j + 1 < block; ++j)
      for (int i = 0; i + 1 < block; ++i) {
        m::SpPutInf put;
        m::ClearMakeSpInf(put);
        put.VtxCount = 4;
        put.VtxElm = {static_cast<m::I4>(at(alongX, j)), static_cast<m::I4>(at(alongY, i + 1)),
                      static_cast<m::I4>(at(alongX, j + 1)), static_cast<m::I4>(at(alongY, i))};
        make(m::kFloor, put);
      }
    return failed;
  }
  std::size_t members(int kind) const { return context.plan.groupMatch(std::to_string(kind) + "#*").size(); }
  std::size_t members() const { return members(m::kPillar) + members(m::kBeam) + members(m::kFloor); }
  // The groups of the kind whose record figure lies on the storey's layers.
  std::vector<std::string> storeyGroups(int kind, int storey) const {
    std::vector<std::string> out;
    const Document& d = context.plan;
    for (const std::string& group : d.groupMatch(std::to_string(kind) + "#*")) {
      const auto* e = d.element(cmd::edit::recordFigure(d, group));
      if (e && (e->layer == markLayer(storey) || e->layer == markLayer(storey) + 1)) out.push_back(group);
    }
    return out;
  }
  void click(double x, double y) { manager.commandEvent(cmd::Event::click(1, x, y, "0")); }

  // The baseline of the area copy: each member of the storey's block copied to the block beside
  // it by the copy's write path, the targets known from the regular grid. The number of writes
  // that failed.
  int copyByWrites(int storey = 0) {
    context.curFlr = storey;
    auto& services = cmd::place::placementPart(commandContext);
    Document& d = context.plan;
    std::vector<std::string> copies;
    int failed = 0;
    const auto moved = [this](m::I4 pointId) { return pointId + block; };
    for (const int kind : {m::kFloor, m::kPillar, m::kBeam})
      for (const std::string& group : storeyGroups(kind, storey)) {
        auto c = services.build();
        m::SpEditInf e;
        const ElementNo figure = cmd::edit::recordFigure(d, group);
        if (figure == 0 || !m::ReadSpEdit(c, kind, figure, context.curFlr, e)) {
          ++failed;
          continue;
        }
        if (kind == m::kPillar) e.PillarEdit.Point.PointNo = moved(e.PillarEdit.Point.PointNo);
        if (kind == m::kFloor)
          for (auto& v : e.FloorEdit.Vertex)
            if (v.VtxKind == -1) v.VtxNo += block;
        if (kind == m::kBeam) {
          m::SpLineInf& line = e.BeamEdit.Line;
          line.PointNo = {moved(line.PointNo[0]), moved(line.PointNo[1])};
          if (line.LineKind == -1) line.LineNo += block;
          line.EndSpId = {-1, -1};
        }
        if (m::PutSpart(c, kind, e, 0, -1) < 0) {
          ++failed;
          continue;
        }
        if (kind == m::kBeam) m::RemakeConnectSpart(c, kind, e, false);
        copies.push_back(e.NewGroupName);
      }
    for (const std::string& g : copies) model::drawSpFill(context, g);
    model::setSpZOrder(d);
    return failed;
  }

  const int block;    // intersections along each side of a storey's block
  const int columns;  // grid lines of constant x
  Host host;
  model::EditorContext context;
  Control control;
  Messages messages;
  cmd::place::FunctionPlaceFrame frame;
  cmd::CommandManager manager;
  cmd::CommandContext commandContext{manager, context, control, control, messages};
  std::vector<ElementNo> alongX, alongY, points;
};

}  // namespace bench::plan
