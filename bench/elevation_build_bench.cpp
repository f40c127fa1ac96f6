// The frame elevation of one grid line of 20 intersections through 30 storeys, a column, a
// beam along and one passing across, a wall and a floor slab at every intersection of every storey,
// footings under the lowest: built against a limit of 3 s, beside a baseline that reads the
// record of every member the build draws. Every step is checked; a missed limit or a wrong
// result fails the run. Run by hand: bench_elevation_build.
#include <chrono>
#include <ctime>
#include <cstdio>
#include <string>

#include "bench/support/elevation_line.h"
#include "planeditor/views/elevation/elevation.h"

namespace mm = planeditor::model::member;
namespace ve = planeditor::views::elevation;
using Clock = std::chrono::steady_clock;
using platform::cad::ElementNo;
using platform::cad::ElementType;
using bench::elevation::kPoints;
using bench::elevation::kStoreys;

namespace {

constexpr double kLimitMs = 3000;

}  // namespace

int main() {
  bench::elevation::LinePlan plan;
  auto& e = plan.e;
  const ElementNo y1 = plan.y1;
  const int placed = plan.placed;
  bool ok = plan.ok;
  auto check = [&](bool holds, const char* what) {
    if (!holds) std::printf("FAILED: %s\n", what);
    ok = ok && holds;
  };
  if (!ok) return 1;

  platform::cad::Document drawing;
  ve::Elevation view(e, drawing);
  view.initialize();
  // The processor time of the run is what the limit holds: on a shared machine the wall clock
  // counts the other programs too.
  const auto start = Clock::now();
  const std::clock_t cpuStart = std::clock();
  const auto result = view.build(y1, 0, kStoreys - 1, nullptr);
  const double buildMs = 1000.0 * static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
  const double wallMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  check(result.storeysDrawn == kStoreys && !result.cancelled, "every storey is drawn");
  check(view.notDrawn().empty(), "nothing is left out");
  auto count = [&](int layer) {
    int n = 0;
    for (const ElementNo no : drawing.layerElements(layer)) n += drawing.element(no)->type == ElementType::Polygon;
    return n;
  };
  check(count(ve::kLayPillar) == kPoints * kStoreys, "every column is drawn");
  check(count(ve::kLayBeam) == (2 * kPoints - 1) * kStoreys, "every beam along and across is drawn");
  check(count(ve::kLayWall) == (kPoints - 1) * kStoreys, "every wall is drawn");
  check(count(ve::kLayFloor) == (kPoints - 1) * kStoreys, "every floor slab is drawn");
  check(count(ve::kLayFoundation) == kPoints, "every footing is drawn");

  // Baseline: the record of every member drawn, read once from the plan.
  const std::clock_t base = std::clock();
  int read = 0;
  for (int kind : {mm::kFoundation, mm::kPillar, mm::kBeam, mm::kWall, mm::kFloor})
    for (const ElementNo head : e.spIndex.kindHeads(e.plan, kind)) {
      mm::I4 id = 0;
      ElementNo figure = 0;
      int k = 0;
      if (mm::SplitSpGroupName(e.plan, e.plan.element(head)->heads, k, id) && mm::SearchSpElmNo(e.plan, id, kind, figure) &&
          mm::ReadSpUserArea(e.plan, e.spProperty, figure, kind, id) == 0)
        ++read;
    }
  const double baseMs = 1000.0 * static_cast<double>(std::clock() - base) / CLOCKS_PER_SEC;
  check(read == placed, "the baseline reads every member");
  std::printf("frame elevation of %d intersections through %d storeys (%d members): build %.1f ms of processor time "
              "(limit %.0f ms; %.1f ms by the clock), reading every member's record %.1f ms\n",
              kPoints, kStoreys, placed, buildMs, kLimitMs, wallMs, baseMs);
  check(buildMs <= kLimitMs, "the build within the limit");
  return ok ? 0 : 1;
}
