// The skimming placement on a storey of a 30 × 30 grid with FG beams on every span, copied onto
// the earthwork drawing: the network of the beams' hidden axes and its 841 cells against a limit
// of 0.5 s, then all 841 skimmings placed by one box against 10 s. The baselines do the same
// work on the same rows: the footing-slab bays of the plan drawing's beams, and the cells placed
// one click each. Every step is checked; a missed limit or a wrong result fails the run. Run by
// hand: bench_earthwork_skim.
#include <chrono>
#include <cstdio>
#include <functional>

#include "planeditor/commands/place/slab_command.h"
#include "planeditor/model/earthwork/soil_linear.h"
#include "planeditor/model/earthwork/soil_parts.h"
#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/member/slab_areas.h"
#include "platform/cad/geom.h"
#include "tests/planeditor/support/section_plan.h"

namespace m = planeditor::model::member;
namespace ew = planeditor::model::earthwork;
namespace mg = planeditor::model::grid;
namespace place = planeditor::commands::place;
using Clock = std::chrono::steady_clock;
using platform::cad::Point;

namespace {

constexpr int kLines = 30;
constexpr int kCells = (kLines - 1) * (kLines - 1);
constexpr double kNetworkLimitMs = 500;
constexpr double kPlaceLimitMs = 10000;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// The skimmings of the storey.
int skimmings(const platform::cad::Document& soil) { return static_cast<int>(soil.groupHeads("34#").size()); }

}  // namespace

int main() {
  bool ok = true;
  auto check = [&](bool holds, const char* what) {
    if (!holds) std::printf("FAILED: %s\n", what);
    ok = ok && holds;
  };
  planeditor::model::EditorContext editor;
  tests::planeditor::SectionPlan plan(editor, kLines, kLines);
  int id = 0;
  for (int j = 0; j < kLines; ++j)
    for (int i = 0; i + 1 < kLines; ++i) {
      plan.beam(++id, {6000.0 * i, 5000.0 * j}, {6000.0 * (i + 1), 5000.0 * j});
      plan.beam(++id, {6000.0 * j, 5000.0 * i}, {6000.0 * j, 5000.0 * (i + 1)});
    }
  plan.copy();
  check(plan.ok, "the storey is drawn and copied");
  platform::progress::NullProgress none;

  // The network and its cells, as the command builds them over the copies' hidden axes.
  auto t = Clock::now();
  m::SlabNetwork net;
  m::SlabAreaContext soilCtx{editor.soil, editor.spProperty, "1_soil層", none, nullptr,
                             [](const platform::cad::Element& e) { return !e.visible; }};
  const bool built = m::PrepareAreas(soilCtx, m::kBaseFloor, net);
  const double networkMs = msSince(t);
  check(built, "the network is built");
  check(static_cast<int>(net.loops.size()) == kCells, "every cell is found");
  check(static_cast<int>(net.segs.size()) == id, "every beam is an edge");

  // Baseline: the footing-slab bays of the same beams on the plan drawing.
  t = Clock::now();
  m::SlabNetwork slabNet;
  const auto mark = editor.plan.layerInfo(std::string("1F_mark層"));
  check(mark.has_value(), "the plan's mark layer is there");
  m::SlabAreaContext planCtx{editor.plan, editor.spProperty, mark ? mark->name : std::string(), none, nullptr, {}};
  const bool slabBuilt = m::PrepareAreas(planCtx, m::kBaseFloor, slabNet);
  const double slabMs = msSince(t);
  check(slabBuilt && static_cast<int>(slabNet.loops.size()) == kCells, "the baseline finds the same bays");
  m::ReleaseSlabNetwork(editor.plan, slabNet);

  // One box over the whole storey: every cell, one skimming each.
  auto context = plan.context();
  const auto place = [&](int cell) {
    std::vector<platform::cad::ElementNo> lines;
    const auto bound = place::loopBoundLines(net, cell);
    for (const auto& l : bound) lines.push_back(l.ElmNo);
    std::string group;
    return ew::putLinePlow(editor.soil, context, lines, place::slabTypeOf(bound), group) == ew::kSoilBuilt;
  };
  t = Clock::now();
  const std::vector<Point> box{{-500, -500}, {-500, 5000.0 * kLines}, {6000.0 * kLines, 5000.0 * kLines},
                               {6000.0 * kLines, -500}, {-500, -500}};
  const auto cells = place::loopsInPolygon(net, box);
  int placed = 0;
  for (const int c : cells) {
    net.loops[static_cast<std::size_t>(c)].Used = -1;
    placed += place(c) ? 1 : 0;
  }
  const double boxMs = msSince(t);
  check(static_cast<int>(cells.size()) == kCells, "the box holds every cell");
  check(placed == kCells && skimmings(editor.soil) == kCells, "every cell got its skimming");

  // Baseline: the same skimmings again, each by a click in its cell (after taking them away).
  for (const auto head : editor.soil.groupHeads("34#")) {
    const std::string group = editor.soil.element(head)->heads;
    editor.soil.remove(editor.soil.groupElements(group));
    editor.soil.remove({head});
  }
  check(skimmings(editor.soil) == 0, "the skimmings are taken away for the baseline");
  t = Clock::now();
  int clicked = 0;
  for (std::size_t i = 0; i < net.loops.size(); ++i) {
    const auto& loop = net.loops[i];
    const Point at{loop.CX, loop.CY};
    int chosen = -1;
    for (std::size_t k = 0; k < net.loops.size() && chosen < 0; ++k)
      if (platform::cad::geom::pointInPoly(at, net.loops[k].Outline)) chosen = static_cast<int>(k);
    clicked += chosen >= 0 && place(chosen) ? 1 : 0;
  }
  const double clickMs = msSince(t);
  check(clicked == kCells && skimmings(editor.soil) == kCells, "every cell got its skimming by a click");

  std::printf("network of %d cells: %.1f ms (limit %.0f ms; footing-slab bays on the plan: %.1f ms)\n", kCells,
              networkMs, kNetworkLimitMs, slabMs);
  std::printf("%d skimmings by one box: %.1f ms (limit %.0f ms; one click each: %.1f ms)\n", kCells, boxMs,
              kPlaceLimitMs, clickMs);
  check(networkMs <= kNetworkLimitMs, "the network within its limit");
  check(boxMs <= kPlaceLimitMs, "the box placement within its limit");
  m::ReleaseSlabNetwork(editor.soil, net);
  mg::forgetPlanGrid(editor);
  return ok ? 0 : 1;
}
