// The earthwork cross-section of a grid line with 100 stations, a rooted footing, a column and a
// rooted FG beam at every one: the section built on its sheet and copied onto the earthwork
// drawing, against a limit of 0.5 s. Every step is checked; a missed limit or a wrong result fails
// the run. Run by hand: bench_earthwork_section.
#include <chrono>
#include <cstdio>

#include "planeditor/model/earthwork/section/soil_section.h"
#include "planeditor/model/grid/grid_store.h"
#include "tests/planeditor/support/section_plan.h"

namespace es = planeditor::model::earthwork::section;
namespace mg = planeditor::model::grid;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kStations = 100;
constexpr double kLimitMs = 500;

}  // namespace

int main() {
  bool ok = true;
  // A failed check prints its line and the run goes on, so one run can report several failures;
  // once ok is false, no later check sets it back.
  auto check = [&](bool holds, const char* what) {
    if (!holds) std::printf("FAILED: %s\n", what);
    ok = ok && holds;
  };
  planeditor::model::EditorContext editor;
  tests::planeditor::SectionPlan plan(editor, kStations);
  // Stations stand 6000 apart along y = 0. A beam spans from its station to the next, so the last
  // station starts none: 100 stations give 99 beams.
  for (int i = 0; i < kStations; ++i) {
    const platform::cad::Point at{6000.0 * i, 0};
    plan.footing(i + 1, at);
    plan.column(i + 1, at);
    if (i + 1 < kStations) plan.beam(i + 1, at, {at.x + 6000, 0});
  }
  plan.copy();
  for (int i = 0; i < kStations; ++i) {
    plan.footRoot(i + 1, 1500, {300, 500, 300, 300});
    if (i + 1 < kStations) plan.beamRoot(i + 1, -200, {300, 300, 0, 0});
  }
  check(plan.ok, "the storey is drawn and rooted");
  // The line is drawn over the first span only, yet the check on built.stations expects all 100
  // stations, out to x = 594000.
  const auto line = plan.soilLine({0, 0}, {6000, 0});
  check(line != 0, "the section line is there");

  // The clock starts before the grid is fetched, so that work counts towards the build time.
  // Results are checked only after the last clock reading, which keeps checking and printing out
  // of both times.
  const auto start = Clock::now();
  auto& g = mg::planGrid(editor);
  const mg::GridOps ops(editor.plan, g.model, g.settings, g.members, &editor.soil);
  const es::SectionSource source{editor.soil, ops, editor.data, 0, editor.soil.layerInfo(std::string("1_soil層"))->number,
                                 3000, -300, nullptr};
  platform::cad::Document sheet;
  es::SectionLine built;
  const int result = es::buildSoilSection(source, line, sheet, &built);
  const auto builtAt = Clock::now();
  es::SectionCopy copy;
  // The record is written only if the copy succeeded, and its time counts as copy time.
  const bool copied = es::copySoilSection(sheet, editor.soil, "1_soil層", 1, {-50000, -50000}, copy) &&
                      es::writeSectionRecord(editor.soil, copy);
  const auto end = Clock::now();
  const double buildMs = std::chrono::duration<double, std::milli>(builtAt - start).count();
  const double copyMs = std::chrono::duration<double, std::milli>(end - builtAt).count();

  check(result == es::kSectionBuilt, "the section is built");
  check(built.stations.size() == static_cast<std::size_t>(kStations), "every station is used");
  int footings = 0, columns = 0, beams = 0, pits = 0;
  // Members are counted by their polygons, sorted by layer name; other element types on the same
  // layers are skipped. Each comparison adds 0 or 1.
  for (const auto no : sheet.elements()) {
    const auto* e = sheet.element(no);
    if (e->type != platform::cad::ElementType::Polygon) continue;
    const auto name = sheet.layerInfo(e->layer)->name;
    footings += name == "foundation";
    columns += name == "pillar";
    beams += name == "beam";
    pits += name == "soilfnd" || name == "soilbm";
  }
  check(footings == kStations && columns == kStations && beams == kStations - 1, "every member is drawn");
  // Footing and beam pits are counted together: 100 + 99 = 199.
  check(pits == 2 * kStations - 1, "every root has its pit");
  // A lower bound, not an exact count: the polygons expected above already come to 100 + 100 + 99
  // + 199 = 498, against 400 here.
  check(copied && copy.elements.size() > static_cast<std::size_t>(4 * kStations), "the section is copied and recorded");
  std::printf("section of %d stations: build %.1f ms, copy %.1f ms, together %.1f ms (limit %.0f ms)\n", kStations,
              buildMs, copyMs, buildMs + copyMs, kLimitMs);
  // The limit holds for the sum, so a slow build can be offset by a quick copy.
  check(buildMs + copyMs <= kLimitMs, "build and copy within the limit");
  mg::forgetPlanGrid(editor);
  return ok ? 0 : 1;
}
