// The full earthwork calculation on excavation drawings with every kind of part, so that each of
// the ten files gets lines: footings with roots (DK001) and some whose roots were deleted (DK007),
// FG beams with roots (DK002) and G beams, which get none (DK009), continuous footings with roots
// (DK006) and some without (DK008), footing slabs (DK005) with their skimmings (DK003), floors
// (DK004) and an overall excavation (DK010) per storey. Two runs:
//   - 10 storeys of a 20 × 20 grid: the whole run above 3 s, or the model above 30 % of it,
//     fails the bench;
//   - one storey of a 20 × 20, 40 × 40 and 80 × 80 grid: the time must grow no faster than
//     members^1.2 from the smallest to the largest, and the heap the model and the texts hold
//     per member at the largest no more than 1.25 × that at the smallest.
// Every step is checked (each file's line count against the parts drawn); each group's time is
// reported. Run by hand: bench_earthwork_calc, or bench_earthwork_calc <folder> to keep the ten
// texts of the first run there (to compare runs before and after a change);
// bench_earthwork_calc --storey <n> runs one storey of n × n once, with no limit (to profile it).
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <fstream>
#include <string>
#include <vector>

#include "planeditor/calc/earthwork/soil_calc_model.h"
#include "planeditor/calc/earthwork/soil_groups.h"
#include "planeditor/model/earthwork/soil_linear.h"
#include "planeditor/model/earthwork/soil_parts.h"
#include "planeditor/model/grid/grid_ops.h"
#include "planeditor/model/member/user_area.h"
#include "tests/planeditor/support/soil_plan.h"

namespace ce = planeditor::calc::earthwork;
namespace ew = planeditor::model::earthwork;
namespace mg = planeditor::model::grid;
namespace mm = planeditor::model::member;
using platform::cad::Document;
using platform::cad::Point;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double kSpan = 6000;
constexpr double kRunLimitMs = 3000;
constexpr double kModelShare = 0.30;
constexpr double kGrowthLimit = 1.2;
constexpr double kMemoryGrowthLimit = 1.25;

// The heap's bytes in use (not the resident pages, which earlier steps' freed memory hides).
long heapInUseKb() { return static_cast<long>(mallinfo2().uordblks / 1024); }

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

planeditor::model::start::SectionEntry entry(const char* code, const char* mark, int floor, std::vector<double> sizes) {
  planeditor::model::start::SectionEntry e;
  e.kindCode = code;
  e.mark = mark;
  e.floorIdx = floor;
  e.sizes = std::move(sizes);
  return e;
}

// What a storey of n × n grid points holds, by the rules drawStorey draws it by.
struct Counts {
  long footings = 0, footingsBare = 0, beamRoots = 0, bareBeams = 0, contRoots = 0, contBare = 0;
  long baseFloors = 0, floors = 0, members = 0;
};
bool footingBare(int i, int j) { return i % 4 == 3 && j % 4 == 3; }
bool contBare(int i) { return i % 2 == 1; }
int bayKind(int i, int j) { return (i + j) % 3 == 0 ? 3 : (i + j) % 3 == 1 ? 4 : 0; }
Counts countsOf(int n) {
  Counts c;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      ++c.footings;
      if (footingBare(i, j)) ++c.footingsBare;
      if (i + 1 < n) {
        if (j == 0) ++(contBare(i) ? c.contBare : c.contRoots);
        else if (j == n - 1) ++c.bareBeams;
        else ++c.beamRoots;
      }
      if (j + 1 < n) ++c.beamRoots;
      if (i + 1 < n && j + 1 < n) {
        if (bayKind(i, j) == 3) ++c.baseFloors;
        if (bayKind(i, j) == 4) ++c.floors;
      }
    }
  c.members = c.footings + c.beamRoots + c.bareBeams + c.contRoots + c.contBare + c.baseFloors + c.floors;
  return c;
}

// A footing slab (3) or floor (4) over the bay whose lower left grid point is (i, j), its outline
// on the bay's grid lines.
bool bay(Document& plan, int layer, int kind, int id, int i, int j) {
  const std::string code = kind == 3 ? "FS" : "S";
  const std::string name = std::to_string(kind) + "#" + std::to_string(id) + "#" + code + "#" + code + "1";
  const double x1 = i * kSpan, y1 = j * kSpan, x2 = x1 + kSpan, y2 = y1 + kSpan;
  const Point corners[] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
  plan.setLayerInfo(layer, plan.layerInfo(layer)->name, true, true, true);
  plan.addGroupHead(name);
  plan.setCurrentGroup(name);
  // The filled figure carries the record; the edges are lines, which the outline check follows.
  const auto first = plan.addPoly({corners[0], corners[1], corners[2], corners[3], corners[0]}, true);
  for (int k = 0; k < 4; ++k) plan.addLine(corners[k], corners[(k + 1) % 4]);
  plan.setCurrentGroup("");
  mm::SpProperty property;
  auto& r = property.current<mm::SpFloorInf>();
  r.Sect = {code, code + "1", 0, 0};
  r.SL = "-1000";
  // Bottom on Y line j + 1, right on X line i + 2, top on Y line j + 2, left on X line i + 1.
  r.VtxCount = 4;
  r.Vertex = {{-2, j + 1}, {-1, i + 2}, {-2, j + 2}, {-1, i + 1}};
  r.GL = r.BGL = 100;
  r.Soil.ConThick = 50;
  r.Soil.GrvThick = 60;
  r.Soil.Over = 100;
  return first && mm::WriteSpUserArea(plan, property, first, kind, id);
}

// The members of one storey on its layers; false when a record could not be written.
bool drawStorey(Document& plan, const std::string& floor, int layer, int n, mg::GridOps& ops, int& ids) {
  plan.setLayerInfo(layer, floor + "_mark層", false, true, true);
  plan.setLayerInfo(layer + 1, floor + "_element層", true, true, true);
  tests::planeditor::SoilPlanBuilder b(plan, floor);
  const auto point = [&ops](Point at) {
    const auto p = ops.getCrospAtPoint(at);
    return p ? p->second : 0;
  };
  bool ok = true;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const Point at{i * kSpan, j * kSpan};
      ok = ok && b.footing(++ids, at, point(at));
      if (i + 1 < n) {
        const Point to{at.x + kSpan, at.y};
        // Continuous footings along the first Y line, G beams (no root) along the last.
        if (j == 0) ok = ok && b.linear(2, ++ids, "N", at, to, point(at), point(to), -2, j + 1);
        else ok = ok && b.linear(7, ++ids, j == n - 1 ? "G" : "FG", at, to, point(at), point(to), -2, j + 1);
      }
      if (j + 1 < n) {
        const Point to{at.x, at.y + kSpan};
        ok = ok && b.linear(7, ++ids, "FG", at, to, point(at), point(to), -1, i + 1);
      }
      if (i + 1 < n && j + 1 < n && bayKind(i, j)) ok = ok && bay(plan, layer + 1, bayKind(i, j), ++ids, i, j);
    }
  return ok;
}

// Deletes the roots of the footings and continuous footings the rules leave bare, as the delete
// command does: the member copy forgets its root, the root's figures go.
bool deleteRoots(Document& soil, const std::string& layerName) {
  const auto layer = soil.layerInfo(layerName);
  if (!layer) return false;
  std::vector<platform::cad::ElementNo> gone;
  for (const int kind : {ew::kSoilFootRoot, ew::kSoilAreaFootRoot})
    for (const auto head : soil.groupHeads(std::to_string(kind) + "#")) {
      const platform::cad::Element* h = soil.element(head);
      if (!h || h->layer != layer->number) continue;
      const auto elements = soil.groupElements(h->heads);
      if (elements.empty()) continue;
      const auto part = ew::readSoilUserArea(soil, elements.front());
      if (!part || part->memberId <= 0) continue;
      const auto copy = ew::searchSoilElmNo(soil, part->memberId, part->memberKind);
      if (!copy) continue;
      // Where the member stands: its figure's box's lower left corner on the grid.
      double x = 1e300, y = 1e300;
      for (const auto no : soil.groupElements(soil.element(copy)->group))
        for (const Point& p : soil.element(no)->points) x = std::min(x, p.x), y = std::min(y, p.y);
      const int i = static_cast<int>(std::floor((x + kSpan / 2) / kSpan)), j = static_cast<int>(std::floor((y + kSpan / 2) / kSpan));
      if (kind == ew::kSoilFootRoot ? !footingBare(i, j) : !contBare(i)) continue;
      auto record = ew::readSoilUserArea(soil, copy);
      if (!record) return false;
      record->linkFlag = 0, record->linkedId = 0, record->linkedKind = 0;
      if (!ew::writeSoilUserArea(soil, copy, *record)) return false;
      gone.insert(gone.end(), elements.begin(), elements.end());
      if (const auto g = soil.groupElement(h->heads)) gone.push_back(g);
    }
  std::sort(gone.begin(), gone.end());
  gone.erase(std::unique(gone.begin(), gone.end()), gone.end());
  return soil.remove(gone) == static_cast<int>(gone.size());
}

// Skimmings over the bays that hold no slab, drawn 0.9 inside their grid lines as the skimming
// command draws them, each with its record.
bool drawSkimmings(Document& soil, const std::string& layerName, int n, ew::SoilIdSeries& series, long& made) {
  const auto layer = soil.layerInfo(layerName);
  if (!layer) return false;
  soil.setLayerInfo(layer->number, layerName, true, true, true);
  for (int i = 0; i + 1 < n; ++i)
    for (int j = 0; j + 1 < n; ++j) {
      if (bayKind(i, j) != 0) continue;
      ew::SoilSpartInf part;
      part.kind = ew::kSoilPlow;
      part.id = series.next(soil, ew::kSoilPlow);
      const std::string group = ew::soilGroupName(ew::kSoilPlow, part.id);
      const auto head = soil.addGroupHead(group);
      soil.setCurrentGroup(group);
      const double x1 = i * kSpan + 0.9, y1 = j * kSpan + 0.9, x2 = (i + 1) * kSpan - 0.9, y2 = (j + 1) * kSpan - 0.9;
      const Point o[] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
      for (int k = 0; k < 4; ++k) soil.addLine(o[k], o[(k + 1) % 4]);
      soil.setCurrentGroup("");
      auto& p = part.plow;
      p.floorKind = "S";
      p.floorSymbol = "S1";
      p.depth = 100;
      p.thick.concThk = 50;
      p.thick.grvThk = 60;
      p.outlineType = 0;
      p.lines = {{-2, j + 1}, {-1, i + 2}, {-2, j + 2}, {-1, i + 1}};
      if (!head || !ew::writeSoilUserArea(soil, head, part)) return false;
      ++made;
    }
  return true;
}

struct RunResult {
  bool ok = true;
  double model = 1e300, run = 1e300;
  std::array<double, ce::kSoilGroupCount> groups{};
  long ownKb = 0;  // what the model and the ten texts hold on the heap at the end of the run
  long members = 0;
  ce::SoilRunOutput out;
};

RunResult calculate(int n, int floors, int passes) {
  RunResult res;
  auto check = [&](bool holds, const std::string& what) {
    if (!holds) std::printf("FAILED (%d × %d, %d storeys): %s\n", n, n, floors, what.c_str());
    res.ok = res.ok && holds;
  };
  Document plan, soil;
  planeditor::model::makeSoilLayers(soil);
  for (const char* name : {"通り芯層", "任意通り芯層", "通り芯交点層"})
    plan.setLayerInfo(soil.layerInfo(std::string(name))->number, name, false, true, true);
  mg::GridModel grid;
  mg::GridOps ops(plan, grid);
  mg::BlineRecord r;
  for (int i = 0; i < n; ++i) {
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
  int roots = 0, plows = 0, floorParts = 0;
  long skimmings = 0;
  ew::SoilIdSeries series;
  for (int f = 0; f < floors; ++f) {
    const std::string name = std::to_string(f + 1) + "F";
    data.floors.push_back({name, name, 100 + 2 * f, 3000});
    auto& s = data.sections;
    s[planeditor::model::start::kFootingList].push_back(entry("F", "F1", f, {2000, 0, 1500, 0, 800, 0}));
    s[planeditor::model::start::kBmList].push_back(entry("FG", "FG1", f, {400, 900}));
    s[planeditor::model::start::kBmList].push_back(entry("G", "G1", f, {400, 900}));
    s[planeditor::model::start::kContFootingList].push_back(entry("N", "N1", f, {600, 0, 800}));
    s[planeditor::model::start::kBsFlrList].push_back(entry("FS", "FS1", f, {600}));
    s[planeditor::model::start::kFlrList].push_back(entry("S", "S1", f, {150}));
    check(drawStorey(plan, name, 100 + 2 * f, n, ops, ids), "the storey's members are written");
    ew::SoilFloorContext floor;
    floor.stand = &stand;
    floor.floorHeight = 3000;
    floor.layerName = std::to_string(f + 1) + "_soil層";
    floor.ids = &series;
    const auto made = ew::makeNewSoilFloor(plan, soil, floor, name);
    check(made.result == 0, "the excavation drawing of the storey is made");
    roots += made.roots;
    plows += made.plows;
    floorParts += made.floors;
    check(deleteRoots(soil, floor.layerName), "the bare members' roots are deleted");
    check(drawSkimmings(soil, floor.layerName, n, series, skimmings), "the skimmings are drawn");
    // An overall excavation over the storey's first two bays.
    ew::SoilSpartInf part;
    part.kind = ew::kSoilAllRoot;
    part.id = f + 1;
    part.allRoot.depth = 1500;
    part.allRoot.name = "総掘り" + std::to_string(f + 1);
    const std::vector<Point> outline{{-1000, -1000}, {2 * kSpan + 1000, -1000}, {2 * kSpan + 1000, kSpan + 1000},
                                     {-1000, kSpan + 1000}, {-1000, -1000}};
    check(ew::buildAllRoot(soil, floor, outline, part, "", ew::soilGroupName(ew::kSoilAllRoot, part.id)) ==
              ew::kSoilBuilt,
          "the overall excavation is made");
  }
  const Counts c = countsOf(n);
  res.members = floors * c.members;
  check(roots == floors * (c.footings + c.beamRoots + c.contRoots + c.contBare), "a root per footing, FG beam and continuous footing");
  check(plows == floors * c.baseFloors, "a skimming per footing slab");
  check(floorParts == floors * c.floors, "a part per floor");

  // Each step timed over the passes, its best taken: the machine's other work comes and goes.
  res.groups.fill(1e300);
  for (int pass = 0; pass < passes; ++pass) {
    const long before = heapInUseKb();
    mg::GridOps soilOps(plan, grid, {}, nullptr, &soil);
    ce::SoilCalcModel m;
    std::string why;
    const auto t0 = Clock::now();
    check(ce::prepareSoilCalculation({soil, soilOps, grid, data, stand, &plan, {}}, m, &why), "the model is built");
    res.model = std::min(res.model, msSince(t0));
    std::array<double, ce::kSoilGroupCount> each{};
    int current = -1;
    auto mark = Clock::now();
    const auto t1 = Clock::now();
    res.out = ce::runSoilGroups(m, [&](int percent, const std::string&) {
      if (current >= 0) each[static_cast<std::size_t>(current)] = msSince(mark);
      current = percent / 10 - 1;
      mark = Clock::now();
    });
    each[static_cast<std::size_t>(current)] = msSince(mark);
    res.run = std::min(res.run, msSince(t1));
    for (std::size_t i = 0; i < res.groups.size(); ++i) res.groups[i] = std::min(res.groups[i], each[i]);
    const long own = heapInUseKb() - before;
    res.ownKb = pass == 0 ? own : std::min(res.ownKb, own);
  }
  const auto lineCount = [](const std::string& body) { return static_cast<long>(std::count(body.begin(), body.end(), '\n')) - 1; };
  const auto& rows = ce::soilGroups();
  const auto lines = [&](const char* file) {
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (std::string(rows[i].file) == file) return lineCount(res.out.bodies[i]);
    return -1L;
  };
  // At least a line per part; overlap pieces add lines of their own.
  check(lines("DK001.CSV") >= floors * (c.footings - c.footingsBare), "a DK001 line per footing root");
  check(lines("DK002.CSV") >= floors * c.beamRoots, "a DK002 line per beam root");
  // The skimmings made from the footing slabs and those drawn over the other bays.
  check(lines("DK003.CSV") == plows + skimmings, "a DK003 line per skimming");
  check(lines("DK004.CSV") == floors * c.floors, "a DK004 line per floor");
  check(lines("DK005.CSV") == floors * c.baseFloors, "a DK005 line per footing slab");
  check(lines("DK006.CSV") >= floors * c.contRoots, "a DK006 line per continuous footing root");
  check(lines("DK007.CSV") == floors * c.footingsBare, "a DK007 line per footing without root");
  check(lines("DK008.CSV") == floors * c.contBare, "a DK008 line per continuous footing without root");
  check(lines("DK009.CSV") == floors * c.bareBeams, "a DK009 line per beam without root");
  check(lines("DK010.CSV") == floors, "a DK010 line per overall excavation");
  for (std::size_t i = 0; i < rows.size(); ++i) check(!res.out.failed[i], std::string(rows[i].file) + " runs");
  return res;
}

void report(const RunResult& r) {
  const auto& rows = ce::soilGroups();
  for (std::size_t i = 0; i < rows.size(); ++i)
    std::printf("  %-10s %7.1f ms %7ld lines\n", rows[i].file, r.groups[i],
                static_cast<long>(std::count(r.out.bodies[i].begin(), r.out.bodies[i].end(), '\n')) - 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--storey") {
    // One storey of n × n, one pass, no limit: to profile it.
    const int n = std::max(2, std::atoi(argv[2]));
    const RunResult r = calculate(n, 1, 1);
    std::printf("one storey of %d × %d (%ld members): model %.0f ms, groups %.0f ms\n", n, n, r.members, r.model, r.run);
    report(r);
    return r.ok ? 0 : 2;
  }
  bool ok = true;
  auto check = [&](bool holds, const char* what) {
    if (!holds) std::printf("FAILED: %s\n", what);
    ok = ok && holds;
  };

  // Ten storeys of a 20 × 20 grid.
  const RunResult whole = calculate(20, 10, 3);
  ok = ok && whole.ok;
  std::printf("10 storeys of 20 × 20 (%ld members):\n", whole.members);
  report(whole);
  const double total = whole.model + whole.run;
  std::printf("  model %.0f ms, groups %.0f ms, whole run %.0f ms (limit %.0f ms), model %.0f %% (limit %.0f %%)\n",
              whole.model, whole.run, total, kRunLimitMs, 100 * whole.model / total, 100 * kModelShare);
  check(total <= kRunLimitMs, "the whole run within its limit");
  check(whole.model <= kModelShare * total, "the model within its share");
  if (argc > 1) {
    const std::filesystem::path folder(argv[1]);
    std::filesystem::create_directories(folder);
    const auto& rows = ce::soilGroups();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      std::ofstream file(folder / rows[i].file, std::ios::binary);
      file << whole.out.bodies[i];
      check(bool(file), "the texts are kept");
    }
  }

  // One storey, the grid grown.
  std::vector<RunResult> sizes;
  for (const int n : {20, 40, 80}) {
    sizes.push_back(calculate(n, 1, 3));
    const RunResult& r = sizes.back();
    ok = ok && r.ok;
    std::printf("one storey of %d × %d (%ld members): model %.0f ms, groups %.0f ms, held %ld KB (%.2f KB a member)\n",
                n, n, r.members, r.model, r.run, r.ownKb, double(r.ownKb) / double(r.members));
    report(r);
  }
  const RunResult& small = sizes.front();
  const RunResult& large = sizes.back();
  const double growth = std::log((large.model + large.run) / (small.model + small.run)) /
                        std::log(double(large.members) / double(small.members));
  const double perMemberSmall = double(std::max(small.ownKb, 1L)) / double(small.members);
  const double perMemberLarge = double(std::max(large.ownKb, 1L)) / double(large.members);
  std::printf("time grows as members^%.2f (limit %.2f); held a member %.2f → %.2f KB (%.2f ×, limit %.2f ×)\n",
              growth, kGrowthLimit, perMemberSmall, perMemberLarge, perMemberLarge / perMemberSmall, kMemoryGrowthLimit);
  check(growth <= kGrowthLimit, "the time within a storey grows within its limit");
  check(perMemberLarge <= kMemoryGrowthLimit * perMemberSmall, "the memory a member stays flat");
  return ok ? 0 : 1;
}
