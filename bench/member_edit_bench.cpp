// The area copy (86) of a storey block: 20 × 20 grid intersections with a column on each, beams on
// every span in both directions and a floor in every bay (1,521 members), copied through the
// command manager from the block's corner to the empty block beside it on a grid of 40 × 20
// lines, so the storey ends with 3,042 members. The baseline makes the same 1,521 copies member
// by member through the copy's own write path (the source record read, its intersections, lines
// and ends set to the known targets, PutSpart as a new member, the connections of line members
// remade, the fills drawn), checking every write. A missed limit fails the run.
// Run by hand: bench_member_edit.
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "planeditor/commands/command_context.h"
#include "planeditor/commands/command_manager.h"
#include "planeditor/commands/drawing_control.h"
#include "planeditor/commands/edit/copy_command.h"
#include "planeditor/commands/edit/edit_commands.h"
#include "planeditor/commands/edit/edit_support.h"
#include "planeditor/commands/place/placement_command.h"
#include "planeditor/model/editor_context.h"
#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/member/following_edits.h"
#include "planeditor/model/member/line_members.h"
#include "planeditor/model/member/placement.h"
#include "planeditor/model/member_fills.h"

namespace cmd = planeditor::commands;
namespace m = planeditor::model::member;
namespace model = planeditor::model;
using platform::cad::Document;
using platform::cad::ElementNo;
using platform::cad::Point;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kBlock = 20;           // intersections along each side of the copied block
constexpr int kColumns = 2 * kBlock;  // grid lines of constant x
constexpr double kSpan = 6000;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

struct Host : cmd::CommandHost {
  void showTexts(bool, const std::string&, const std::string&) override {}
  void setUndoItemEnabled(bool) override {}
};

struct Control : cmd::DrawingControl {
  void setFixedPoint(int, Point) override {}
  void setRubber(int) override {}
  void resetRubber() override {}
  void resetDrag() override {}
  bool autoSnap() const override { return false; }
  void setAutoSnap(bool) override {}
  std::optional<Point> snapPoint(Point, bool) override { return std::nullopt; }
  double pickUnit() const override { return 50; }
  void redraw() override {}
};

struct Messages : cmd::MessageBox {
  void inform(const std::string& text) override { shown.push_back(text); }
  void warnTitled(const std::string& title, const std::string& text) override { shown.push_back(title + "|" + text); }
  std::vector<std::string> shown;
};

model::SectionEntry entry(const char* code, const char* mark, std::vector<double> sizes) {
  model::SectionEntry e;
  e.kindCode = code;
  e.mark = mark;
  e.type = 1;
  e.floorIdx = 0;
  e.sizes = std::move(sizes);
  return e;
}

// A storey with the grid and the block's members, placed by the member model.
struct Storey {
  Storey() : manager(host, context.plan) {
    Document& d = context.plan;
    d.setLayerInfo(2, m::kGridLineLayer, true, true, true);
    d.setLayerInfo(3, m::kCrossPointLayer, false, true, true);
    d.setLayerInfo(4, m::kAuxLineLayer, false, true, true);
    d.setLayerInfo(20, "1_mark層", false, true, true);
    d.setLayerInfo(21, "1_element層", false, true, true);
    d.setLayerInfo(22, m::kMemberFillLayer, false, true, true);
    const double right = (kColumns - 1) * kSpan + 1000, top = (kBlock - 1) * kSpan + 1000;
    for (int j = 0; j < kBlock; ++j) alongX.push_back(gridLine({-1000, j * kSpan}, {right, j * kSpan}, -2, j + 1));
    for (int i = 0; i < kColumns; ++i) alongY.push_back(gridLine({i * kSpan, -1000}, {i * kSpan, top}, -1, i + 1));
    d.setLayerInfo(3, m::kCrossPointLayer, true, true, true);
    for (int j = 0; j < kBlock; ++j)
      for (int i = 0; i < kColumns; ++i) {
        const ElementNo p = d.addPoint({i * kSpan, j * kSpan});
        d.setUserI2(p, 0, 1);
        d.setUserI4(p, 2, id(i, j));
        d.setUserI2(p, 8, 1);
        points.push_back(p);
      }
    context.data.floors = {model::FloorInf{"1", "1", 20, 3000}};
    context.data.sections[model::kPlrList] = {entry("C", "C1", {600, 0, 600, 0})};
    context.data.sections[model::kBmList] = {entry("G", "G1", {300, 600, 0, 0, 0})};
    context.data.sections[model::kFlrList] = {entry("S", "S1", {150, 0})};
    commandContext.frame = &frame;
    cmd::place::registerPlaceCommands(commandContext);
    cmd::edit::registerEditCommands(commandContext);
  }
  ~Storey() { model::grid::forgetPlanGrid(context); }

  static int id(int i, int j) { return j * kColumns + i + 1; }
  ElementNo point(int i, int j) const { return points[static_cast<std::size_t>(j * kColumns + i)]; }
  ElementNo gridLine(Point a, Point b, short kind, int lineId) {
    const ElementNo no = context.plan.addLine(a, b);
    context.plan.setUserI2(no, 0, kind);
    context.plan.setUserI4(no, 2, lineId);
    return no;
  }
  // 0 when every member of the block was placed.
  int placeBlock() {
    auto& s = cmd::place::placementPart(commandContext);
    int failed = 0;
    auto make = [&](int kind, m::SpPutInf& put) {
      auto c = s.build();
      failed += m::MakeSpart(c, kind, put) != 0;
    };
    for (int j = 0; j < kBlock; ++j)
      for (int i = 0; i < kBlock; ++i) {
        m::SpPutInf put;
        m::ClearMakeSpInf(put);
        put.CrossElm = point(i, j);
        make(m::kPillar, put);
      }
    for (int j = 0; j < kBlock; ++j)
      for (int i = 0; i + 1 < kBlock; ++i)
        for (const bool x : {true, false}) {
          m::SpPutInf put;
          m::ClearMakeSpInf(put);
          put.LineElm = x ? alongX[static_cast<std::size_t>(j)] : alongY[static_cast<std::size_t>(j)];
          put.PointElm = x ? std::array<m::I4, 2>{static_cast<m::I4>(point(i, j)), static_cast<m::I4>(point(i + 1, j))}
                           : std::array<m::I4, 2>{static_cast<m::I4>(point(j, i)), static_cast<m::I4>(point(j, i + 1))};
          make(m::kBeam, put);
        }
    for (int j = 0; j + 1 < kBlock; ++j)
      for (int i = 0; i + 1 < kBlock; ++i) {
        m::SpPutInf put;
        m::ClearMakeSpInf(put);
        put.VtxCount = 4;
        put.VtxElm = {static_cast<m::I4>(alongX[static_cast<std::size_t>(j)]), static_cast<m::I4>(alongY[static_cast<std::size_t>(i + 1)]),
                      static_cast<m::I4>(alongX[static_cast<std::size_t>(j + 1)]), static_cast<m::I4>(alongY[static_cast<std::size_t>(i)])};
        make(m::kFloor, put);
      }
    return failed;
  }
  std::size_t members(int kind) const { return context.plan.groupMatch(std::to_string(kind) + "#*").size(); }
  std::size_t members() const { return members(m::kPillar) + members(m::kBeam) + members(m::kFloor); }
  void click(double x, double y) { manager.commandEvent(cmd::Event::click(1, x, y, "0")); }

  Host host;
  model::EditorContext context;
  Control control;
  Messages messages;
  cmd::place::FunctionPlaceFrame frame;
  cmd::CommandManager manager;
  cmd::CommandContext commandContext{manager, context, control, control, messages};
  std::vector<ElementNo> alongX, alongY, points;
};

// The baseline: each source member copied to the block beside it by the copy's write path, the
// targets known from the regular grid. The number of writes that failed.
int copyByWrites(Storey& s) {
  auto& services = cmd::place::placementPart(s.commandContext);
  Document& d = s.context.plan;
  std::vector<std::string> copies;
  int failed = 0;
  const auto moved = [](m::I4 pointId) { return pointId + kBlock; };
  for (const int kind : {m::kFloor, m::kPillar, m::kBeam})
    for (const std::string& group : d.groupMatch(std::to_string(kind) + "#*")) {
      auto c = services.build();
      m::SpEditInf e;
      const ElementNo figure = cmd::edit::recordFigure(d, group);
      if (figure == 0 || !m::ReadSpEdit(c, kind, figure, s.context.curFlr, e)) {
        ++failed;
        continue;
      }
      if (kind == m::kPillar) e.PillarEdit.Point.PointNo = moved(e.PillarEdit.Point.PointNo);
      if (kind == m::kFloor)
        for (auto& v : e.FloorEdit.Vertex)
          if (v.VtxKind == -1) v.VtxNo += kBlock;
      if (kind == m::kBeam) {
        m::SpLineInf& line = e.BeamEdit.Line;
        line.PointNo = {moved(line.PointNo[0]), moved(line.PointNo[1])};
        if (line.LineKind == -1) line.LineNo += kBlock;
        line.EndSpId = {-1, -1};
      }
      if (m::PutSpart(c, kind, e, 0, -1) < 0) {
        ++failed;
        continue;
      }
      if (kind == m::kBeam) m::RemakeConnectSpart(c, kind, e, false);
      copies.push_back(e.NewGroupName);
    }
  for (const std::string& g : copies) model::drawSpFill(s.context, g);
  model::setSpZOrder(d);
  return failed;
}

}  // namespace

int main() {
  bool ok = true;
  const auto check = [&ok](bool met, const char* what) {
    if (!met) std::printf("FAILED: %s\n", what);
    ok = ok && met;
  };
  const double left = -500, right = (kBlock - 1) * kSpan + 500;

  Storey copied;
  check(copied.placeBlock() == 0, "the block placed");
  const std::size_t block = copied.members();
  copied.manager.commandStart(86);
  const auto gatherStart = Clock::now();
  copied.click(left, left);
  copied.click(right, right);
  copied.manager.commandEvent(cmd::Event::notice(cmd::kEnter));
  const double gatherMs = msSince(gatherStart);
  copied.click(0, 0);
  const auto copyStart = Clock::now();
  copied.click(kBlock * kSpan, 0);
  const double copyMs = msSince(copyStart);
  copied.manager.cancelAll();
  check(copied.members() == 2 * block, "every member copied by the area copy");
  check(copied.messages.shown.empty(), "no message from the area copy");

  Storey baseline;
  check(baseline.placeBlock() == 0, "the baseline's block placed");
  const auto writeStart = Clock::now();
  const int failed = copyByWrites(baseline);
  const double writeMs = msSince(writeStart);
  check(failed == 0, "every baseline write");
  check(baseline.members() == 2 * block, "every member copied by the baseline");
  check(baseline.members(m::kBeam) == copied.members(m::kBeam), "as many beams either way");

  const double ratio = copyMs / writeMs;
  std::printf("block                %zu members (%zu columns, %zu beams, %zu floors)\n", block,
              copied.members(m::kPillar) / 2, copied.members(m::kBeam) / 2, copied.members(m::kFloor) / 2);
  std::printf("area copy, gathering %.1f ms (rectangle, wholly inside, and Enter)\n", gatherMs);
  std::printf("area copy, the copy  %.1f ms (%.0f members/s): from the target click: point table, targets, "
              "per-member place checks, writes, connections, fills\n",
              copyMs, static_cast<double>(block) / copyMs * 1000);
  std::printf("baseline             %.1f ms (%.0f members/s): the same writes member by member with known "
              "targets, connections, fills\n",
              writeMs, static_cast<double>(block) / writeMs * 1000);
  const bool met = ratio <= 3;
  std::printf("copy / baseline      %.2f x (limit 3 x) %s\n", ratio, met ? "ok" : "MISSED");
  ok = ok && met;
  return ok ? 0 : 1;
}
