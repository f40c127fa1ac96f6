// The plan calculation on a generated plan of 5 and of 10 storeys, each storey with 150 columns
// and 150 footings on a 15 × 10 grid, 275 beams along both directions, 200 walls and a footing
// slab on each of the 126 bays, resting on the footings at its corners: the preparation of the
// tables and the run of every kind calculation built (footings, continuous footings, footing
// slabs with their footing pieces, columns, beams, walls, parapets, stairs), timed together. The
// 5-storey run is the baseline: the same work per storey on the same members, so the 10-storey
// run may take at most 2.3 × as long. Within a storey: one storey on grids of 15 × 10, 30 × 20
// and 45 × 30 (901 to 6,801 members, the same members a bay), whose time may grow with the
// members by an exponent of at most 1.2 (smallest to largest). Every run's tables and line counts
// are checked, and a digest of its result files printed (the same bytes give the same digest).
// A missed limit fails the run. Run by hand: bench_plan_calculation; bench_plan_calculation NX NY
// runs one storey on an NX × NY grid only (to profile it), with no limit.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "planeditor/calc/calc_output.h"
#include "planeditor/calc/prepare.h"
#include "planeditor/model/member/line_members.h"
#include "planeditor/model/member/placement.h"

using namespace planeditor;
using namespace planeditor::model;
using namespace planeditor::model::member;
using platform::cad::Document;
using platform::cad::ElementNo;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double kSpan = 6000;
constexpr double kWithinStoreyLimit = 1.2;

start::SectionEntry entry(const char* code, const char* mark, std::vector<double> sizes, int floor) {
  start::SectionEntry e;
  e.kindCode = code;
  e.mark = mark;
  e.type = 1;
  e.floorIdx = floor;
  e.sizes = std::move(sizes);
  return e;
}

struct NoQuestions : calc::CalcQuestions {
  bool stopAfterBadPlacement(int, int, const std::string&, const std::string&) override { return false; }
};

struct Plan {
  int nx = 15, ny = 10;  // the grid lines
  std::size_t bays() const { return static_cast<std::size_t>((nx - 1) * (ny - 1)); }
  std::size_t beams() const { return static_cast<std::size_t>((nx - 1) * ny + nx * (ny - 1)); }
  std::size_t walls() const { return std::min<std::size_t>(beams(), 200); }
  Document doc;
  start::StartData data;
  grid::GridModel grid;
  SpProperty property;
  SpIdCounters counters;
  SpGroupIndex index;
  std::vector<ElementNo> points, alongX, alongY;
  int members = 0;
  std::uint64_t digest = 0;  // of the last run's result files
};

ElementNo tag(Document& d, ElementNo no, int layer, I2 kind, I4 id) {
  d.setLayer(no, layer);
  d.setUserI2(no, 0, kind);
  d.setUserI4(no, 2, id);
  return no;
}

bool build(Plan& p, int storeys) {
  Document& d = p.doc;
  d.setLayerInfo(2, kGridLineLayer, false, true, true);
  d.setLayerInfo(3, kCrossPointLayer, false, true, true);
  d.setLayerInfo(4, kAuxLineLayer, false, true, true);
  for (int i = 0; i < p.nx; ++i) {
    p.grid.x.push_back({i * kSpan, "X" + std::to_string(i + 1)});
    p.alongY.push_back(tag(d, d.addLine({i * kSpan, -1000}, {i * kSpan, (p.ny - 1) * kSpan + 1000}), 2, -1, i + 1));
  }
  for (int j = 0; j < p.ny; ++j) {
    p.grid.y.push_back({j * kSpan, "Y" + std::to_string(j + 1)});
    p.alongX.push_back(tag(d, d.addLine({-1000, j * kSpan}, {(p.nx - 1) * kSpan + 1000, j * kSpan}), 2, -2, j + 1));
  }
  for (int j = 0; j < p.ny; ++j)
    for (int i = 0; i < p.nx; ++i) {
      const ElementNo pt = tag(d, d.addPoint({i * kSpan, j * kSpan}), 3, 1, j * p.nx + i + 1);
      d.setUserI2(pt, 8, 1);
      p.points.push_back(pt);
    }
  for (int f = 0; f < storeys; ++f) {
    const int mark = 20 + 2 * f;
    const std::string name = std::to_string(f + 1);
    d.setLayerInfo(mark, name + "_mark層", false, true, true);
    d.setLayerInfo(mark + 1, name + "_element層", false, true, true);
    p.data.floors.push_back({name, name, mark, 3000});
    p.data.sections[start::kFootingList].push_back(entry("F", "F1", {2000, 0, 2000, 0, 800, 0}, f));
    p.data.sections[start::kPlrList].push_back(entry("C", "C1", {600, 0, 600, 0}, f));
    p.data.sections[start::kBmList].push_back(entry("G", "G1", {300, 600, 0, 0, 0}, f));
    p.data.sections[start::kWalList].push_back(entry("W", "W15", {150}, f));
    p.data.sections[start::kBsFlrList].push_back(entry("FS", "FS1", {300, 0}, f));
  }
  for (int f = 0; f < storeys; ++f) {
    BuildContext c{d, p.data, p.property, p.counters, 20 + 2 * f, &p.index};
    c.floor = f;
    auto put = [&](int kind, SpPutInf& s) {
      s.ListIdx = static_cast<I2>(f);
      if (MakeSpart(c, kind, s) != 0) return false;
      ++p.members;
      return true;
    };
    for (const ElementNo pt : p.points)
      for (const int kind : {kFoundation, kPillar}) {
        SpPutInf s;
        ClearMakeSpInf(s);
        s.CrossElm = pt;
        // The footing slabs' tops (SL −1200) lie within the footings' 800 above their bottoms.
        if (kind == kFoundation) s.Point.SL = "-1500";
        if (!put(kind, s)) return false;
      }
    int walls = 0;
    auto line = [&](ElementNo ln, int a, int b) {
      for (const int kind : walls < 200 ? std::vector<int>{kBeam, kWall} : std::vector<int>{kBeam}) {
        SpPutInf s;
        ClearMakeSpInf(s);
        s.LineElm = ln;
        s.PointElm = {p.points[static_cast<std::size_t>(a)], p.points[static_cast<std::size_t>(b)]};
        if (!put(kind, s)) return false;
      }
      ++walls;
      return true;
    };
    for (int j = 0; j < p.ny; ++j)
      for (int i = 0; i + 1 < p.nx; ++i)
        if (!line(p.alongX[static_cast<std::size_t>(j)], j * p.nx + i, j * p.nx + i + 1)) return false;
    for (int i = 0; i < p.nx; ++i)
      for (int j = 0; j + 1 < p.ny; ++j)
        if (!line(p.alongY[static_cast<std::size_t>(i)], j * p.nx + i, (j + 1) * p.nx + i)) return false;
    for (int j = 0; j + 1 < p.ny; ++j)
      for (int i = 0; i + 1 < p.nx; ++i) {
        SpPutInf s;
        ClearMakeSpInf(s);
        s.VtxCount = 4;
        s.VtxElm = {p.alongX[static_cast<std::size_t>(j)], p.alongY[static_cast<std::size_t>(i + 1)],
                    p.alongX[static_cast<std::size_t>(j + 1)], p.alongY[static_cast<std::size_t>(i)]};
        s.Point.SL = "-1200";
        if (!put(kBaseFloor, s)) return false;
      }
  }
  return true;
}

// The preparation and the kinds' run; -1 when a step went wrong.
double run(Plan& p, int storeys) {
  calc::tbl::CalcTables tables;
  NoQuestions questions;
  const auto t0 = Clock::now();
  if (!calc::prepareCalculation({p.doc, p.data, p.grid, p.property}, tables)) return -1;
  calc::CalcRun r{tables, p.data, p.grid, p.doc, questions, {}};
  const calc::RunOutput out = calc::outputAllKinds(r);
  const double s = std::chrono::duration<double>(Clock::now() - t0).count();
  const std::size_t perStorey = static_cast<std::size_t>(p.nx * p.ny);
  auto wrong = [](const char* what) {
    std::fprintf(stderr, "wrong: %s\n", what);
    return -1.0;
  };
  if (tables.crosps.size() != perStorey || tables.blines.size() != static_cast<std::size_t>(p.nx + p.ny)) return wrong("intersections or lines");
  for (int f = 0; f < storeys; ++f) {
    const auto& t = tables.floors[static_cast<std::size_t>(f)];
    if (t.pillars.size() != perStorey || t.foundations.size() != perStorey || t.beams.size() != p.beams() ||
        t.walls.size() != p.walls() || t.baseFloors.size() != p.bays())
      return wrong("member counts");
    // One run per grid line, the columns stacked: storey f's first column carries number 1.
    if (t.beams.back().run != p.nx + p.ny || t.pillars.front().number != 1) return wrong("beam runs or column numbers");
  }
  if (out.files.empty() || out.files[0].suffix != "_基礎.csv" || !r.lineFailures.empty()) return wrong("files");
  std::size_t lines = 0;
  for (const char c : out.files[0].body) lines += c == '\n';
  if (lines != perStorey * static_cast<std::size_t>(storeys) + 1) return wrong("footing lines");
  const auto columns = std::find_if(out.files.begin(), out.files.end(), [](const auto& f) { return f.suffix == "_柱.csv"; });
  if (columns == out.files.end()) return wrong("column file");
  lines = 0;
  for (const char c : columns->body) lines += c == '\n';
  if (lines != perStorey * static_cast<std::size_t>(storeys) + 1 || columns->body.find("\r\n\r\n") + 4 != columns->body.size())
    return wrong("column lines");
  // One line a beam and a wall (the walls have no openings), then the file's closing CR LF.
  // A footing slab's line, then one a footing piece: the four footings at its corners, each less
  // the beams along its edges.
  for (const auto& [suffix, perStoreyLines] :
       {std::pair{"_梁.csv", p.beams()}, {"_壁.csv", p.walls()}, {"_礎版.csv", 5 * p.bays()}}) {
    const auto file = std::find_if(out.files.begin(), out.files.end(), [&](const auto& f) { return f.suffix == suffix; });
    if (file == out.files.end()) return wrong(suffix);
    lines = 0;
    for (const char c : file->body) lines += c == '\n';
    if (lines != perStoreyLines * static_cast<std::size_t>(storeys) + 1 || file->body.find("\r\n\r\n") + 4 != file->body.size())
      return wrong(suffix);
  }
  // A digest of every result file, to compare the bytes a change gives with those before it.
  std::uint64_t digest = 1469598103934665603ull;
  for (const auto& f : out.files)
    for (const char c : f.suffix + f.body) digest = (digest ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  p.digest = digest;
  return s;
}


// The best of `runs` runs of a plan, each on fresh tables; -1 when placing or a run went wrong.
double best(Plan& p, int storeys, int runs = 3) {
  if (!build(p, storeys)) {
    std::fprintf(stderr, "placing the %d-storey %d x %d plan failed\n", storeys, p.nx, p.ny);
    return -1;
  }
  double best = -1;
  for (int i = 0; i < runs; ++i) {
    const double s = run(p, storeys);
    if (s < 0) {
      std::fprintf(stderr, "the %d-storey %d x %d run went wrong\n", storeys, p.nx, p.ny);
      return -1;
    }
    if (best < 0 || s < best) best = s;
  }
  std::printf("%2d storeys on %d x %d, %d members: preparation and the footing, column, beam, wall and footing-slab lines %.3f s"
              " (result files %016llx)\n",
              storeys, p.nx, p.ny, p.members, best, static_cast<unsigned long long>(p.digest));
  return best;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3) {
    Plan p;
    p.nx = std::max(2, std::atoi(argv[1])), p.ny = std::max(2, std::atoi(argv[2]));
    return best(p, 1) < 0 ? 1 : 0;
  }
  int failures = 0;
  double seconds[2] = {0, 0};
  const int storeys[2] = {5, 10};
  for (int k = 0; k < 2; ++k) {
    Plan p;
    seconds[k] = best(p, storeys[k]);
    if (seconds[k] < 0) return 1;
  }
  const double ratio = seconds[1] / seconds[0];
  std::printf("10 storeys / 5 storeys: %.2f (limit 2.3)\n", ratio);
  if (ratio > 2.3) ++failures;
  // Within a storey: the grid grown.
  std::vector<std::pair<int, double>> sizes;  // (members, seconds)
  for (const auto& [nx, ny] : {std::pair{15, 10}, {30, 20}, {45, 30}}) {
    Plan p;
    p.nx = nx, p.ny = ny;
    // Five runs a size: the smallest takes a tenth of a second, where a busy machine shows most.
    const double s = best(p, 1, 5);
    if (s < 0) return 1;
    sizes.emplace_back(p.members, s);
  }
  const double exponent = std::log(sizes.back().second / sizes.front().second) /
                          std::log(static_cast<double>(sizes.back().first) / static_cast<double>(sizes.front().first));
  std::printf("one storey, %d to %d members: exponent %.2f (limit %.1f)\n", sizes.front().first, sizes.back().first, exponent,
              kWithinStoreyLimit);
  if (!(exponent <= kWithinStoreyLimit)) ++failures;
  return failures == 0 ? 0 : 1;
}
