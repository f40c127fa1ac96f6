// Making a 99 x 99 grid (9,801 crossing points), one span change on a 50 x 50 grid with its
// 2,500 crossing points, the two most frequent grid queries on it and the rebuild of one
// storey's category areas after the change. Run by hand: bench_plan_grid. Limits: the grid within
// 2 s, the span change within 0.5 s, each query within 20 microseconds; exits 1 when one is
// missed, 2 when a step fails.
#include <chrono>
#include <cstdio>
#include <string>

#include "bench/support/limits.h"
#include "planeditor/model/grid/grid_ops.h"
#include "planeditor/model/grid/kubun_area.h"
#include "planeditor/model/plan_layers.h"

using Clock = std::chrono::steady_clock;
namespace mg = planeditor::model::grid;

namespace {

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// Lines stand 6000 apart in x and 5000 in y, starting at 0, while names start at 1: index 25 is
// "X26" at 150,000. The point query in main computes its coordinates from these same spacings.
mg::BlineRecord gridOf(int n) {
  mg::BlineRecord r;
  for (int i = 0; i < n; ++i) {
    r.xPos.push_back(i * 6000.0);
    r.yPos.push_back(i * 5000.0);
    r.xNames.push_back("X" + std::to_string(i + 1));
    r.yNames.push_back("Y" + std::to_string(i + 1));
  }
  return r;
}

}  // namespace

int main() {
  bench::Limits limits;
  bool failed = false;
  {
    platform::cad::Document plan;
    planeditor::model::makePlanLayers(plan);
    mg::GridModel model;
    mg::GridOps ops(plan, model);
    mg::BlineRecord r = gridOf(99);
    const auto t = Clock::now();
    // One call makes the lines of both directions, since the record carries the positions and
    // names of both.
    const bool ok = ops.makeBline(mg::kXLine, r).ok;
    const double ms = msSince(t);
    // Failed steps are kept apart from missed limits because the two end in different exit codes.
    failed = failed || !ok;
    std::printf("99 x 99 grid: %s, %zu elements, %.1f ms (limit 2000) %s\n", ok ? "made" : "FAILED", plan.elementCount(), ms,
                bench::Limits::verdict(limits.atMost("the 99 x 99 grid, ms", ms, 2000)));
  }
  platform::cad::Document plan;
  planeditor::model::makePlanLayers(plan);
  mg::GridModel model;
  mg::GridOps ops(plan, model);
  mg::BlineRecord r = gridOf(50);
  ops.makeBline(mg::kXLine, r);
  auto line = ops.findBline(mg::kXLine, 25);
  mg::SpanMoved moved;
  auto t = Clock::now();
  // The rebuild runs only if the span change succeeded, and its time counts towards the limit.
  const bool ok = ops.changeBlineSpan(mg::kXLine, line, 500, moved) && ops.rebuildBline();
  const double spanMs = msSince(t);
  failed = failed || !ok;
  std::printf("span change on 50 x 50: %s, %zu points moved, %.1f ms (limit 500) %s\n", ok ? "done" : "FAILED",
              moved.pointIds.size(), spanMs, bench::Limits::verdict(limits.atMost("the span change, ms", spanMs, 500)));
  constexpr int kRuns = 20000;
  int found = 0;
  t = Clock::now();
  // Goes through ids 1 to 2500 eight times. Each call must find its point, and summing the answers
  // gives the count that is checked below.
  for (int i = 0; i < kRuns; ++i) found += ops.getCrospInf(0, 1 + i % 2500).has_value();
  // Milliseconds for the whole loop turned into microseconds per call: 100 ms over 20,000 calls is
  // 5 us.
  const double byId = msSince(t) * 1000 / kRuns;
  failed = failed || found != kRuns;
  std::printf("GetCrospInf by id: %.2f us each (%d found; limit 20) %s\n", byId, found,
              bench::Limits::verdict(limits.atMost("GetCrospInf, us", byId, 20)));
  found = 0;
  t = Clock::now();
  for (int i = 0; i < kRuns; ++i) {
    // Lines from index 25 on were shifted by 500 in the span change, so the query has to follow
    // them. For i = 130, the column is 30 and the row 2, which gives x = 180,500 and y = 10,000.
    const double x = (i % 50) * 6000.0 + (i % 50 >= 25 ? 500 : 0), y = ((i / 50) % 50) * 5000.0;
    found += ops.getBlineAtPoint({x, y}).has_value();
  }
  const double atPoint = msSince(t) * 1000 / kRuns;
  failed = failed || found != kRuns;
  std::printf("GetBlineAtPoint: %.2f us each (%d answered; limit 20) %s\n", atPoint, found,
              bench::Limits::verdict(limits.atMost("GetBlineAtPoint, us", atPoint, 20)));
  // The areas must exist before they can be rebuilt, so they are made first, outside the time. The
  // rebuild's time is printed without a limit.
  mg::makeKubunArea(ops, 0, model.kubun);
  t = Clock::now();
  const bool rebuilt = mg::remakeKubunArea(ops);
  std::printf("category areas of one storey on 50 x 50: %s, %zu entries, %.1f ms\n", rebuilt ? "rebuilt" : "FAILED",
              model.kubun.size(), msSince(t));
  // A failed step outranks a missed limit, as times of work not done mean nothing.
  if (failed || !rebuilt) return 2;
  return limits.finish();
}
