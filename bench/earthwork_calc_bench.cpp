// The full earthwork calculation on excavation drawings with every kind of part, so that each of
// the ten files gets lines: footings with roots (DK001) and some whose roots were deleted (DK007),
// FG beams with roots (DK002) and G beams, which get none (DK009), continuous footings with roots
// (DK006) and some without (DK008), footing slabs (DK005) with their skimmings (DK003), floors
// (DK004) and an overall excavation (DK010) per storey. Two runs:
//   - 10 storeys of a 20 × 20 grid: the whole run above 3 s, or the model above 30 % of it,
//     fails the bench;
//   - one storey of a 20 × 20, 40 × 40 and 80 × 80 grid: the time must grow no faster than
//     members^1.2 from each size to the next and from the smallest to the largest, the run's
//     peak (the process's resident high-water mark from the drawings made on: the drawings, the
//     model and the texts; the process's own, the making of the drawings included, is printed
//     beside it) no faster than the members from each size to the next, and the heap the model
//     and the texts hold per member at the largest no more than 1.25 × that at the smallest.
// Every step is checked (each file's line count against the parts drawn); each group's time is
// reported. Run by hand: bench_earthwork_calc, or bench_earthwork_calc <folder> to keep the ten
// texts of the first run there (to compare runs before and after a change);
// bench_earthwork_calc --storey <n> [passes [folder]] runs one storey of n × n, with no limit (to
// profile it, or keep its texts; the grown storey's sizes run so, each in a process of its own);
// bench_earthwork_calc --cells <a> <b> <c> [folder] grows the storey over those cells instead
// (the exit tests of the limits run it small).
#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <string>
#include <vector>

#include "bench/process_memory.h"
#include "bench/support/limits.h"
#include "bench/support/run_self.h"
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
constexpr double kPeakGrowthLimit = 1.0;

// The heap's bytes in use (not the resident pages, which earlier steps' freed memory hides).
long heapInUseKb() { return static_cast<long>(mallinfo2().uordblks / 1024); }

// The most this process has held resident so far (VmHWM), in KB; 0 when it cannot be read.
long peakResidentKb() { return std::max(0L, bench::residentKb("VmHWM")); }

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
  // The best of the passes, by the processor (what the limits hold: the wall clock counts the
  // machine's other programs too) and by the clock.
  double model = 1e300, run = 1e300, wallModel = 1e300, wallRun = 1e300;
  std::array<double, ce::kSoilGroupCount> groups{};
  long ownKb = 0;  // what the model and the ten texts hold on the heap at the end of the run
  long peakKb = 0;  // the run's resident high-water mark: the drawings made, the model and the texts (one storey only)
  long processPeakKb = 0;  // the process's, the making of the drawings included
  long members = 0;
  int passes = 0;
  ce::SoilRunOutput out;
};

// The processor time of this thread, in ms.
double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return 1000.0 * static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e6;
}

// The drawings of a run of `floors` storeys of n × n, made once and calculated by every pass.
struct Storeys {
  int n = 0, floors = 0;
  Document plan, soil;
  mg::GridModel grid;
  planeditor::model::start::StartData data;
  ew::SoilStandSetting stand;
  int roots = 0, plows = 0, floorParts = 0;
  long skimmings = 0;
  RunResult res;
  void check(bool holds, const std::string& what) {
    if (!holds) std::printf("FAILED (%d × %d, %d storeys): %s\n", n, n, floors, what.c_str());
    res.ok = res.ok && holds;
  }
};

std::unique_ptr<Storeys> build(int n, int floors) {
  auto made = std::make_unique<Storeys>();
  Storeys& s = *made;
  s.n = n, s.floors = floors;
  Document& plan = s.plan;
  Document& soil = s.soil;
  planeditor::model::makeSoilLayers(soil);
  for (const char* name : {"通り芯層", "任意通り芯層", "通り芯交点層"})
    plan.setLayerInfo(soil.layerInfo(std::string(name))->number, name, false, true, true);
  mg::GridOps ops(plan, s.grid);
  mg::BlineRecord r;
  for (int i = 0; i < n; ++i) {
    r.xPos.push_back(i * kSpan);
    r.yPos.push_back(i * kSpan);
    r.xNames.push_back("X" + std::to_string(i + 1));
    r.yNames.push_back("Y" + std::to_string(i + 1));
  }
  s.check(ops.makeGridLines(r), "the grid is made");

  tests::planeditor::soilStandards(s.stand);
  int ids = 0;
  ew::SoilIdSeries series;
  for (int f = 0; f < floors; ++f) {
    const std::string name = std::to_string(f + 1) + "F";
    s.data.floors.push_back({name, name, 100 + 2 * f, 3000});
    auto& sections = s.data.sections;
    sections[planeditor::model::start::kFootingList].push_back(entry("F", "F1", f, {2000, 0, 1500, 0, 800, 0}));
    sections[planeditor::model::start::kBmList].push_back(entry("FG", "FG1", f, {400, 900}));
    sections[planeditor::model::start::kBmList].push_back(entry("G", "G1", f, {400, 900}));
    sections[planeditor::model::start::kContFootingList].push_back(entry("N", "N1", f, {600, 0, 800}));
    sections[planeditor::model::start::kBsFlrList].push_back(entry("FS", "FS1", f, {600}));
    sections[planeditor::model::start::kFlrList].push_back(entry("S", "S1", f, {150}));
    s.check(drawStorey(plan, name, 100 + 2 * f, n, ops, ids), "the storey's members are written");
    ew::SoilFloorContext floor;
    floor.stand = &s.stand;
    floor.floorHeight = 3000;
    floor.layerName = std::to_string(f + 1) + "_soil層";
    floor.ids = &series;
    const auto soilFloor = ew::makeNewSoilFloor(plan, soil, floor, name);
    s.check(soilFloor.result == 0, "the excavation drawing of the storey is made");
    s.roots += soilFloor.roots;
    s.plows += soilFloor.plows;
    s.floorParts += soilFloor.floors;
    s.check(deleteRoots(soil, floor.layerName), "the bare members' roots are deleted");
    s.check(drawSkimmings(soil, floor.layerName, n, series, s.skimmings), "the skimmings are drawn");
    // An overall excavation over the storey's first two bays.
    ew::SoilSpartInf part;
    part.kind = ew::kSoilAllRoot;
    part.id = f + 1;
    part.allRoot.depth = 1500;
    part.allRoot.name = "総掘り" + std::to_string(f + 1);
    const std::vector<Point> outline{{-1000, -1000}, {2 * kSpan + 1000, -1000}, {2 * kSpan + 1000, kSpan + 1000},
                                     {-1000, kSpan + 1000}, {-1000, -1000}};
    s.check(ew::buildAllRoot(soil, floor, outline, part, "", ew::soilGroupName(ew::kSoilAllRoot, part.id)) ==
                ew::kSoilBuilt,
            "the overall excavation is made");
  }
  const Counts c = countsOf(n);
  s.res.members = floors * c.members;
  s.check(s.roots == floors * (c.footings + c.beamRoots + c.contRoots + c.contBare),
          "a root per footing, FG beam and continuous footing");
  s.check(s.plows == floors * c.baseFloors, "a skimming per footing slab");
  s.check(s.floorParts == floors * c.floors, "a part per floor");
  s.res.groups.fill(1e300);
  return made;
}

// One pass of the calculation over the drawings: the model and the ten groups, each step's best
// kept; every pass must give the texts the first gave.
void pass(Storeys& s) {
  RunResult& res = s.res;
  const long before = heapInUseKb();
  mg::GridOps soilOps(s.plan, s.grid, {}, nullptr, &s.soil);
  ce::SoilCalcModel m;
  std::string why;
  const auto t0 = Clock::now();
  const double c0 = cpuMs();
  s.check(ce::prepareSoilCalculation({s.soil, soilOps, s.grid, s.data, s.stand, &s.plan, {}}, m, &why), "the model is built");
  res.model = std::min(res.model, cpuMs() - c0);
  res.wallModel = std::min(res.wallModel, msSince(t0));
  std::array<double, ce::kSoilGroupCount> each{};
  int current = -1;
  double mark = cpuMs();
  const auto t1 = Clock::now();
  const double c1 = cpuMs();
  ce::SoilRunOutput out = ce::runSoilGroups(m, [&](int percent, const std::string&) {
    if (current >= 0) each[static_cast<std::size_t>(current)] = cpuMs() - mark;
    current = percent / 10 - 1;
    mark = cpuMs();
  });
  each[static_cast<std::size_t>(current)] = cpuMs() - mark;
  res.run = std::min(res.run, cpuMs() - c1);
  res.wallRun = std::min(res.wallRun, msSince(t1));
  for (std::size_t i = 0; i < res.groups.size(); ++i) res.groups[i] = std::min(res.groups[i], each[i]);
  const long own = heapInUseKb() - before;
  res.ownKb = res.passes == 0 ? own : std::min(res.ownKb, own);
  if (res.passes > 0) s.check(out.bodies == res.out.bodies, "every pass gives the same texts");
  res.out = std::move(out);
  ++res.passes;
}

// The texts against the parts drawn.
void verify(Storeys& s) {
  const RunResult& res = s.res;
  const Counts c = countsOf(s.n);
  const int floors = s.floors;
  const auto lineCount = [](const std::string& body) { return static_cast<long>(std::count(body.begin(), body.end(), '\n')) - 1; };
  const auto& rows = ce::soilGroups();
  const auto lines = [&](const char* file) {
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (std::string(rows[i].file) == file) return lineCount(res.out.bodies[i]);
    return -1L;
  };
  // At least a line per part; overlap pieces add lines of their own.
  s.check(lines("DK001.CSV") >= floors * (c.footings - c.footingsBare), "a DK001 line per footing root");
  s.check(lines("DK002.CSV") >= floors * c.beamRoots, "a DK002 line per beam root");
  // The skimmings made from the footing slabs and those drawn over the other bays.
  s.check(lines("DK003.CSV") == s.plows + s.skimmings, "a DK003 line per skimming");
  s.check(lines("DK004.CSV") == floors * c.floors, "a DK004 line per floor");
  s.check(lines("DK005.CSV") == floors * c.baseFloors, "a DK005 line per footing slab");
  s.check(lines("DK006.CSV") >= floors * c.contRoots, "a DK006 line per continuous footing root");
  s.check(lines("DK007.CSV") == floors * c.footingsBare, "a DK007 line per footing without root");
  s.check(lines("DK008.CSV") == floors * c.contBare, "a DK008 line per continuous footing without root");
  s.check(lines("DK009.CSV") == floors * c.bareBeams, "a DK009 line per beam without root");
  s.check(lines("DK010.CSV") == floors, "a DK010 line per overall excavation");
  for (std::size_t i = 0; i < rows.size(); ++i) s.check(!res.out.failed[i], std::string(rows[i].file) + " runs");
}

// The drawings made, calculated `passes` times and checked; the resident high-water mark
// starts again once the drawings are made.
RunResult calculate(int n, int floors, int passes) {
  const auto s = build(n, floors);
  s->res.processPeakKb = peakResidentKb();
  // The high-water mark started again from what is resident now, so that the run's peak is not
  // the making of its drawings (a storey's new excavation drawing holds its change list until
  // its batch closes).
  if (!bench::resetPeak()) s->res.processPeakKb = 0;
  for (int i = 0; i < passes; ++i) pass(*s);
  verify(*s);
  return s->res;
}

void report(const RunResult& r) {
  const auto& rows = ce::soilGroups();
  for (std::size_t i = 0; i < rows.size(); ++i)
    std::printf("  %-10s %7.1f ms %7ld lines\n", rows[i].file, r.groups[i],
                static_cast<long>(std::count(r.out.bodies[i].begin(), r.out.bodies[i].end(), '\n')) - 1);
}

// The ten texts of the run written to the folder, to compare runs before and after a change.
bool keepTexts(const RunResult& r, const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  const auto& rows = ce::soilGroups();
  bool kept = true;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    std::ofstream file(folder / rows[i].file, std::ios::binary);
    file << r.out.bodies[i];
    if (!file) kept = false;
  }
  if (!kept) std::printf("FAILED: the texts are kept\n");
  return kept;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 3 && std::string(argv[1]) == "--storey") {
    // One storey of n × n in this process, its best of the passes given (1 unless given); the
    // figures line is what the bench reads from its children. No limit.
    const int n = std::max(2, std::atoi(argv[2]));
    const int passes = argc > 3 ? std::max(1, std::atoi(argv[3])) : 1;
    const RunResult r = calculate(n, 1, passes);
    const long peak = peakResidentKb();
    // The run's peak, and the process's when the mark could be started again.
    const long processPeak = r.processPeakKb > 0 ? std::max(r.processPeakKb, peak) : peak;
    std::printf("one storey of %d × %d (%ld members), the best of %d passes: model %.0f ms, groups %.0f ms (by the clock %.0f "
                "and %.0f ms), held %ld KB (%.2f KB a member), peak %ld KB (the process's %ld KB)\n",
                n, n, r.members, r.passes, r.model, r.run, r.wallModel, r.wallRun, r.ownKb, double(r.ownKb) / double(r.members),
                peak, processPeak);
    report(r);
    std::printf("figures %ld %.3f %.3f %.3f %.3f %ld %ld %ld\n", r.members, r.model, r.run, r.wallModel, r.wallRun, r.ownKb,
                peak, processPeak);
    if (argc > 4 && !keepTexts(r, argv[4])) return 2;
    return r.ok ? 0 : 2;
  }
  int cells[] = {20, 40, 80};
  int arg = 1;
  if (argc >= 5 && std::string(argv[1]) == "--cells") {
    for (int i = 0; i < 3; ++i) cells[i] = std::max(4, std::atoi(argv[2 + i]));
    arg = 5;
  }
  bool ok = true;
  bench::Limits limits;

  // Ten storeys of a 20 × 20 grid.
  const RunResult whole = calculate(20, 10, 3);
  ok = ok && whole.ok;
  std::printf("10 storeys of 20 × 20 (%ld members), processor time, the best of %d passes:\n", whole.members, whole.passes);
  report(whole);
  const double total = whole.model + whole.run;
  bool held = limits.atMost("the ten storeys' whole run, ms", total, kRunLimitMs);
  held = limits.atMost("the ten storeys' model, share of the run", whole.model / total, kModelShare) && held;
  std::printf("  model %.0f ms, groups %.0f ms, whole run %.0f ms (limit %.0f ms; by the clock %.0f ms), model %.0f %% (limit "
              "%.0f %%) %s\n",
              whole.model, whole.run, total, kRunLimitMs, whole.wallModel + whole.wallRun, 100 * whole.model / total,
              100 * kModelShare, bench::Limits::verdict(held));
  if (argc > arg) ok = keepTexts(whole, argv[arg]) && ok;

  // One storey, the grid grown, each size in a process of its own (bench/support/run_self.h), so
  // that none calculates in a heap the others grew or among their drawings; the sizes take turns,
  // three rounds, so that each meets the machine as the others do, and each figure's best is
  // taken. The small one, quick, runs more passes: its best then comes lower, which can only
  // make the growth look larger; the larger ones run four, so that one slow pass of a loaded
  // machine does not make a step's growth.
  const int passes[] = {6, 4, 4};
  constexpr int kRounds = 3;
  std::vector<RunResult> sizes(std::size(cells));
  std::vector<std::string> tables(std::size(cells));
  for (int round = 0; round < kRounds; ++round)
    for (std::size_t i = 0; i < sizes.size(); ++i) {
      const bench::ChildRun child =
          bench::runSelf({"--storey", std::to_string(cells[i]), std::to_string(passes[i])});
      const auto at = child.out.find("figures ");
      RunResult got;
      if (child.exitCode != 0 || at == std::string::npos ||
          std::sscanf(child.out.c_str() + at, "figures %ld %lf %lf %lf %lf %ld %ld %ld", &got.members, &got.model, &got.run,
                      &got.wallModel, &got.wallRun, &got.ownKb, &got.peakKb, &got.processPeakKb) != 8) {
        std::printf("FAILED: one storey of %d × %d ended with %d:\n%s", cells[i], cells[i], child.exitCode, child.out.c_str());
        return 2;
      }
      RunResult& best = sizes[i];
      if (round == 0 || got.model + got.run < best.model + best.run) tables[i] = child.out.substr(0, at);
      best.members = got.members;
      best.model = round == 0 ? got.model : std::min(best.model, got.model);
      best.run = round == 0 ? got.run : std::min(best.run, got.run);
      best.wallModel = round == 0 ? got.wallModel : std::min(best.wallModel, got.wallModel);
      best.wallRun = round == 0 ? got.wallRun : std::min(best.wallRun, got.wallRun);
      best.ownKb = round == 0 ? got.ownKb : std::min(best.ownKb, got.ownKb);
      best.peakKb = round == 0 ? got.peakKb : std::min(best.peakKb, got.peakKb);
      best.processPeakKb = round == 0 ? got.processPeakKb : std::min(best.processPeakKb, got.processPeakKb);
      best.passes += passes[i];
    }
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    const RunResult& r = sizes[i];
    std::printf("one storey of %d × %d (%ld members), the best of %d processes' %d passes: model %.0f ms, groups %.0f ms (by the "
                "clock %.0f and %.0f ms), held %ld KB (%.2f KB a member), peak %.0f MB (the process's %.0f MB); the best "
                "process's groups:\n",
                cells[i], cells[i], r.members, kRounds, r.passes, r.model, r.run, r.wallModel, r.wallRun, r.ownKb,
                double(r.ownKb) / double(r.members), double(r.peakKb) / 1024, double(r.processPeakKb) / 1024);
    // The group lines of the process with the best run.
    const std::string& t = tables[i];
    const auto from = t.find('\n');
    std::fputs(from == std::string::npos ? "" : t.c_str() + from + 1, stdout);
  }
  // The growth from size a to size b: of the time (by the processor and by the clock) and of the
  // peak, as exponents of the members.
  const auto exponent = [](double from, double to, const RunResult& a, const RunResult& b) {
    return std::log(to / from) / std::log(double(b.members) / double(a.members));
  };
  const auto timeGrowth = [&](const RunResult& a, const RunResult& b) {
    return exponent(a.model + a.run, b.model + b.run, a, b);
  };
  const auto wallGrowth = [&](const RunResult& a, const RunResult& b) {
    return exponent(a.wallModel + a.wallRun, b.wallModel + b.wallRun, a, b);
  };
  // Each size against the one before it, then the smallest against the largest.
  for (std::size_t i = 1; i < sizes.size(); ++i) {
    const RunResult& a = sizes[i - 1];
    const RunResult& b = sizes[i];
    const std::string step = std::to_string(cells[i - 1]) + " to " + std::to_string(cells[i]) + " cells";
    const double growth = timeGrowth(a, b);
    held = limits.atMost("time growth exponent, " + step, growth, kGrowthLimit);
    std::printf("%s: time grows as members^%.2f (limit %.2f; by the clock ^%.2f) %s\n", step.c_str(), growth, kGrowthLimit,
                wallGrowth(a, b), bench::Limits::verdict(held));
    const double peakGrowth = exponent(double(std::max(a.peakKb, 1L)), double(std::max(b.peakKb, 1L)), a, b);
    held = limits.atMost("peak growth exponent, " + step, peakGrowth, kPeakGrowthLimit);
    std::printf("%s: the peak grows as members^%.2f (%.0f → %.0f MB, limit %.2f) %s\n", step.c_str(), peakGrowth,
                double(a.peakKb) / 1024, double(b.peakKb) / 1024, kPeakGrowthLimit, bench::Limits::verdict(held));
  }
  const RunResult& small = sizes.front();
  const RunResult& large = sizes.back();
  const std::string allSizes = std::to_string(cells[0]) + " to " + std::to_string(cells[std::size(cells) - 1]) + " cells";
  const double growth = timeGrowth(small, large);
  const double perMemberSmall = double(std::max(small.ownKb, 1L)) / double(small.members);
  const double perMemberLarge = double(std::max(large.ownKb, 1L)) / double(large.members);
  held = limits.atMost("time growth exponent, " + allSizes, growth, kGrowthLimit);
  std::printf("%s: time grows as members^%.2f (limit %.2f; by the clock ^%.2f) %s\n", allSizes.c_str(), growth, kGrowthLimit,
              wallGrowth(small, large), bench::Limits::verdict(held));
  held = limits.atMost("held a member, " + allSizes, perMemberLarge / perMemberSmall, kMemoryGrowthLimit);
  std::printf("held a member %.2f → %.2f KB (%.2f ×, limit %.2f ×) %s\n", perMemberSmall, perMemberLarge,
              perMemberLarge / perMemberSmall, kMemoryGrowthLimit, bench::Limits::verdict(held));
  if (!ok) return 2;
  return limits.finish();
}
