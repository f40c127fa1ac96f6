// The full earthwork calculation of 10 storeys, each the excavation drawing of a 20 × 20 grid
// (400 footings with their roots, 760 FG beams on their grid lines with theirs, a footing slab
// and its skimming in every bay): building the calculation model and running the ten groups.
// Every step is checked; the whole run above 3 s, or (once every group is built) the model above
// 30 % of it, fails the bench. Each group's time is reported. Run by hand: bench_earthwork_calc,
// or bench_earthwork_calc <folder> to keep the ten texts there (to compare runs before and after a
// change).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "planeditor/calc/earthwork/soil_groups.h"
#include "planeditor/model/earthwork/soil_linear.h"
#include "planeditor/model/grid/grid_ops.h"
#include "tests/planeditor/support/soil_plan.h"

namespace ce = planeditor::calc::earthwork;
namespace ew = planeditor::model::earthwork;
namespace mg = planeditor::model::grid;
using platform::cad::Document;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kCells = 20;
constexpr int kFloors = 10;
constexpr double kSpan = 6000;
constexpr double kRunLimitMs = 3000;
constexpr double kModelShare = 0.30;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

planeditor::model::start::SectionEntry entry(const char* code, const char* mark, int floor, std::vector<double> sizes) {
  planeditor::model::start::SectionEntry e;
  e.kindCode = code;
  e.mark = mark;
  e.floorIdx = floor;
  e.sizes = std::move(sizes);
  return e;
}

// The members of one storey on its layers; false when a record could not be written.
bool drawStorey(Document& plan, const std::string& floor, int layer, mg::GridOps& ops, int& ids) {
  plan.setLayerInfo(layer, floor + "_mark層", false, true, true);
  plan.setLayerInfo(layer + 1, floor + "_element層", true, true, true);
  tests::planeditor::SoilPlanBuilder b(plan, floor);
  const auto point = [&ops](platform::cad::Point at) {
    const auto p = ops.getCrospAtPoint(at);
    return p ? p->second : 0;
  };
  bool ok = true;
  for (int i = 0; i < kCells; ++i)
    for (int j = 0; j < kCells; ++j) {
      const platform::cad::Point at{i * kSpan, j * kSpan};
      ok = ok && b.footing(++ids, at, point(at));
      if (i + 1 < kCells) {
        const platform::cad::Point to{at.x + kSpan, at.y};
        ok = ok && b.linear(7, ++ids, "FG", at, to, point(at), point(to), -2, j + 1);
      }
      if (j + 1 < kCells) {
        const platform::cad::Point to{at.x, at.y + kSpan};
        ok = ok && b.linear(7, ++ids, "FG", at, to, point(at), point(to), -1, i + 1);
      }
      if (i + 1 < kCells && j + 1 < kCells)
        ok = ok && b.slab(3, ++ids, at.x + 1500, at.y + 1500, at.x + kSpan - 1500, at.y + kSpan - 1500, "-1000");
    }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  bool ok = true;
  auto check = [&](bool holds, const char* what) {
    if (!holds) std::printf("FAILED: %s\n", what);
    ok = ok && holds;
  };

  Document plan, soil;
  planeditor::model::makeSoilLayers(soil);
  for (const char* name : {"通り芯層", "任意通り芯層", "通り芯交点層"})
    plan.setLayerInfo(soil.layerInfo(std::string(name))->number, name, false, true, true);
  mg::GridModel grid;
  mg::GridOps ops(plan, grid);
  mg::BlineRecord r;
  for (int i = 0; i < kCells; ++i) {
    r.xPos.push_back(i * kSpan);
    r.yPos.push_back(i * kSpan);
    r.xNames.push_back("X" + std::to_string(i + 1));
    r.yNames.push_back("Y" + std::to_string(i + 1));
  }
  check(ops.makeGridLines(r), "the grid is made");

  planeditor::model::start::StartData data;
  ew::SoilStandSetting stand;
  tests::planeditor::soilStandards(stand);
  int ids = 0;
  int roots = 0, plows = 0;
  for (int f = 0; f < kFloors; ++f) {
    const std::string name = std::to_string(f + 1) + "F";
    data.floors.push_back({name, name, 100 + 2 * f, 3000});
    auto& s = data.sections;
    s[planeditor::model::start::kFootingList].push_back(entry("F", "F1", f, {2000, 0, 1500, 0, 800, 0}));
    s[planeditor::model::start::kBmList].push_back(entry("FG", "FG1", f, {400, 900}));
    s[planeditor::model::start::kBsFlrList].push_back(entry("FS", "FS1", f, {600}));
    check(drawStorey(plan, name, 100 + 2 * f, ops, ids), "the storey's members are written");
    ew::SoilIdSeries series;
    ew::SoilFloorContext floor;
    floor.stand = &stand;
    floor.floorHeight = 3000;
    floor.layerName = std::to_string(f + 1) + "_soil層";
    floor.ids = &series;
    const auto made = ew::makeNewSoilFloor(plan, soil, floor, name);
    check(made.result == 0, "the excavation drawing of the storey is made");
    roots += made.roots;
    plows += made.plows;
  }
  check(roots == kFloors * (kCells * kCells + 2 * kCells * (kCells - 1)), "a root per footing and beam");
  check(plows == kFloors * (kCells - 1) * (kCells - 1), "a skimming per footing slab");

  // Each step timed three times, its best taken: the machine's other work comes and goes.
  double model = 1e300, run = 1e300;
  std::array<double, ce::kSoilGroupCount> groups{};
  groups.fill(1e300);
  ce::SoilRunOutput out;
  for (int pass = 0; pass < 3; ++pass) {
    mg::GridOps soilOps(plan, grid, {}, nullptr, &soil);
    ce::SoilCalcModel m;
    std::string why;
    const auto t0 = Clock::now();
    check(ce::prepareSoilCalculation({soil, soilOps, grid, data, stand, &plan, {}}, m, &why), "the model is built");
    model = std::min(model, msSince(t0));
    std::array<double, ce::kSoilGroupCount> each{};
    int current = -1;
    auto mark = Clock::now();
    const auto t1 = Clock::now();
    out = ce::runSoilGroups(m, [&](int percent, const std::string&) {
      if (current >= 0) each[static_cast<std::size_t>(current)] = msSince(mark);
      current = percent / 10 - 1;
      mark = Clock::now();
    });
    each[static_cast<std::size_t>(current)] = msSince(mark);
    run = std::min(run, msSince(t1));
    for (std::size_t i = 0; i < groups.size(); ++i) groups[i] = std::min(groups[i], each[i]);
  }
  const auto lineCount = [](const std::string& body) { return std::count(body.begin(), body.end(), '\n') - 1; };
  check(lineCount(out.bodies[0]) >= kFloors * kCells * kCells, "a DK001 line per footing root");
  check(lineCount(out.bodies[1]) >= kFloors * 2 * kCells * (kCells - 1), "a DK002 line per beam root");
  // The bench's footing slabs are drawn as polylines on no grid lines: each is named, none written.
  const auto named = std::count_if(out.skipped.begin(), out.skipped.end(), [](const ce::SoilSkip& s) { return s.kind == 3; });
  check(named == kFloors * (kCells - 1) * (kCells - 1), "every footing slab off its lines named");
  const auto& rows = ce::soilGroups();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    check(!out.failed[i] || !rows[i].proc, "every built group runs");
    std::printf("%-10s %6.0f ms %7ld lines\n", rows[i].file, groups[i], static_cast<long>(lineCount(out.bodies[i])));
  }
  if (argc > 1) {
    const std::filesystem::path folder(argv[1]);
    std::filesystem::create_directories(folder);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      std::ofstream file(folder / rows[i].file, std::ios::binary);
      file << out.bodies[i];
      check(bool(file), "the texts are kept");
    }
  }
  const double total = model + run;
  std::printf("model %.0f ms, groups %.0f ms, whole run %.0f ms (limit %.0f ms), model %.0f %% (limit %.0f %%)\n", model,
              run, total, kRunLimitMs, 100 * model / total, 100 * kModelShare);
  check(total <= kRunLimitMs, "the whole run within its limit");
  // The share is the model's against the groups' drawing work; while groups are still unbuilt
  // they cost nothing and the share says nothing, so it is only held once all ten run.
  const bool allBuilt = std::all_of(rows.begin(), rows.end(), [](const ce::SoilGroupRow& g) { return bool(g.proc); });
  if (allBuilt)
    check(model <= kModelShare * total, "the model within its share");
  else
    std::printf("model share not held: not every group is built yet\n");
  return ok ? 0 : 1;
}
