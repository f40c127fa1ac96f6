// The new excavation drawing of an n × n storey (20 unless given: 400 footings, 760 FG beams on
// the spans, a footing slab in every bay) against a bare write of the same drawing, and the
// earthwork drawing file saved and opened against the plan drawing file of the same element count.
//
// The bare write puts the elements the making left, in its drawing order (so also its stacking),
// each as made with its records, into a drawing with the earthwork layers, in one batch as the
// making does: what is left of the making's cost is its own work (the floor's copies read, the
// outlines, the net areas, the trims, the fills and labels worked out). Each round (7 unless
// given) makes the drawing, writes it bare, and saves and opens both files, by turns, so that the
// machine's other work weighs on both sides alike; the medians of the processor time each took
// are compared (the wall clock, also shown, counts the machine's other programs too). Every step is
// checked: the parts made, every part filled and every root labelled, the bare drawing holding
// the made one's elements, the file read back whole.
// Exits 1 over a limit (VUDADI_BENCH_LIMIT_SCALE scales them), 2 when a step fails.
// Run by hand: bench_earthwork_make [cells [rounds [folder]]] (the files are written in a work
// folder of the bench's own made inside the folder, the temporary folder unless given, and only
// that is removed).
#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "bench/support/limits.h"
#include "bench/support/median.h"
#include "bench/support/work_folder.h"
#include "planeditor/model/earthwork/soil_file.h"
#include "planeditor/model/earthwork/soil_fills.h"
#include "planeditor/model/earthwork/soil_linear.h"
#include "planeditor/model/plan_files/plan_settings.h"
#include "platform/cad/container.h"
#include "tests/planeditor/support/soil_plan.h"

namespace ew = planeditor::model::earthwork;
using platform::cad::Document;
using platform::cad::Element;
using Clock = std::chrono::steady_clock;

namespace {

constexpr double kSpan = 6000;
constexpr double kMakeLimit = 20.0;  // × the bare write of the same drawing
constexpr double kFileLimit = 1.5;   // × the plan drawing's file

// A step's wall clock and this thread's processor time, in ms.
struct Took {
  double wall = 0, cpu = 0;
};
double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return 1000.0 * static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e6;
}
class Timer {
 public:
  Timer() : wall_(Clock::now()), cpu_(cpuMs()) {}
  Took took() const { return {std::chrono::duration<double, std::milli>(Clock::now() - wall_).count(), cpuMs() - cpu_}; }

 private:
  Clock::time_point wall_;
  double cpu_;
};

struct Medians {
  std::vector<double> wall, cpu;
  void add(Took t) { wall.push_back(t.wall), cpu.push_back(t.cpu); }
  Took median() const { return {bench::median(wall), bench::median(cpu)}; }
};

// The members of the storey; false when a record could not be written.
bool drawStorey(Document& plan, int n) {
  tests::planeditor::SoilPlanBuilder b(plan);
  const auto pointNo = [n](int i, int j) { return 1 + i * n + j; };
  int beam = 0, slab = 0;
  bool ok = true;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) {
      const platform::cad::Point at{i * kSpan, j * kSpan};
      ok = ok && b.crossing(pointNo(i, j), at);
      ok = ok && b.footing(pointNo(i, j), at, pointNo(i, j));
      if (i + 1 < n) ok = ok && b.linear(7, ++beam, "FG", at, {at.x + kSpan, at.y}, pointNo(i, j), pointNo(i + 1, j));
      if (j + 1 < n) ok = ok && b.linear(7, ++beam, "FG", at, {at.x, at.y + kSpan}, pointNo(i, j), pointNo(i, j + 1));
      if (i + 1 < n && j + 1 < n)
        ok = ok && b.slab(3, ++slab, at.x + 1500, at.y + 1500, at.x + kSpan - 1500, at.y + kSpan - 1500, "-1000");
    }
  return ok && beam == 2 * n * (n - 1);
}

// The drawing's elements in its drawing order (back to front, then by number).
std::vector<Element> inDrawingOrder(const Document& d) {
  std::vector<Element> out;
  out.reserve(d.elementCount());
  for (const auto& [no, e] : d.elementMap()) out.push_back(e);
  std::stable_sort(out.begin(), out.end(), [](const Element& a, const Element& b) { return a.z < b.z; });
  return out;
}

// The same elements in the same order, their numbers and stacking values aside.
bool sameElements(const std::vector<Element>& a, const std::vector<Element>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    Element x = a[i], y = b[i];
    x.no = y.no = 0;
    x.z = y.z = 0;
    if (!(x == y)) return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int n = argc > 1 ? std::max(2, std::atoi(argv[1])) : 20;
  const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
  const bench::WorkFolder folder(argc > 3 ? std::filesystem::path(argv[3]) : std::filesystem::temp_directory_path(),
                                 "vudadi_earthwork_bench");
  bool ok = true;
  auto check = [&](bool holds, const char* what) {
    if (!holds) std::printf("FAILED: %s\n", what);
    ok = ok && holds;
  };

  Document plan;
  check(drawStorey(plan, n), "the members are written");
  ew::SoilStandSetting stand;
  tests::planeditor::soilStandards(stand);
  // The beams' section, which their roots' size labels are measured from.
  planeditor::model::start::StartData data;
  planeditor::model::start::SectionEntry fg1;
  fg1.kindCode = "FG", fg1.mark = "FG1", fg1.floorIdx = 0, fg1.sizes = {400};
  data.sections[planeditor::model::start::kBmList].push_back(fg1);
  const int roots = n * n + 2 * n * (n - 1), plows = (n - 1) * (n - 1);

  Medians makes, bares, planFiles, soilFiles;
  std::size_t elements = 0;
  const auto soilFile = ew::soilFilePath(folder.path(), "B");
  const auto planFile = folder / "B.dav";
  for (int round = 0; round < rounds && ok; ++round) {
    // The excavation drawing as the new drawing command makes it, with its size labels.
    Document soil;
    planeditor::model::makeSoilLayers(soil);
    ew::SoilIdSeries ids;
    ew::SoilFloorContext floor;
    floor.stand = &stand;
    floor.floorHeight = 3000;
    floor.layerName = "1_soil層";
    floor.ids = &ids;
    const Timer t0;
    const ew::NewSoilResult made = ew::makeNewSoilFloor(plan, soil, floor, "1F");
    // The size labels as the new drawing puts them up: the beam roots' from their beams.
    std::optional<std::map<ew::I4, platform::cad::Point>> crossings;
    const int filled = ew::redrawSoilParts(
        soil, soil.layerInfo(floor.layerName)->number, planeditor::model::plan_files::DrawSetting{}, true, true, {}, {},
        [&](const ew::SoilSpartInf& root) -> std::optional<std::array<double, 2>> {
          if (!crossings) crossings = ew::soilCrossings(soil);
          std::array<double, 2> sizes{};
          if (!ew::linearRootArea(soil, data, 0, root, sizes, &*crossings)) return std::nullopt;
          return sizes;
        });
    makes.add(t0.took());
    check(made.result == 0, "the excavation drawing is made");
    check(made.roots == roots, "a root per footing and beam");
    check(made.plows == plows, "a skimming per footing slab");
    check(filled == made.roots + made.plows, "every part filled");
    int labels = 0;
    for (const auto& [no, e] : soil.elementMap()) labels += e.type == platform::cad::ElementType::Text && e.tag == ew::kSoilFillTag;
    check(labels == made.roots, "every root labelled");

    // The same drawing written bare.
    const std::vector<Element> drawn = inDrawingOrder(soil);
    Document bare;
    planeditor::model::makeSoilLayers(bare);
    const Timer t1;
    bare.beginBatch();
    std::size_t written = 0;
    for (const Element& e : drawn) written += bare.addElement(e) != 0;
    bare.endBatch(true);
    bares.add(t1.took());
    check(written == drawn.size(), "every element written bare");
    check(sameElements(inDrawingOrder(bare), drawn), "the bare drawing holds the made one's elements in its order");
    elements = soil.elementCount();

    // The plan drawing padded to the earthwork drawing's element count, and the earthwork drawing.
    Document same = plan;
    while (same.elementCount() < soil.elementCount()) same.addLine({0, 0}, {1, 1});
    const Timer t2;
    platform::cad::saveDrawing(same, planFile);
    Document planBack;
    platform::cad::openDrawing(planBack, planFile);
    planFiles.add(t2.took());
    check(planBack.elementCount() == same.elementCount(), "the plan drawing read back");
    const Timer t3;
    const bool saved = ew::saveSoilFile(soil, soilFile);
    Document soilBack;
    std::string version;
    const bool opened = ew::openSoilFile(soilBack, soilFile, version);
    soilFiles.add(t3.took());
    check(saved, "the earthwork drawing is saved");
    check(opened, "the earthwork drawing is opened");
    check(version == ew::kSoilFileVersion, "its version");
    check(soilBack.elementMap() == soil.elementMap(), "the same elements");
  }
  folder.remove();
  if (!ok) return 2;

  const Took make = makes.median(), bareWrite = bares.median(), planIo = planFiles.median(), soilIo = soilFiles.median();
  bench::Limits limits;
  std::printf("medians of %d rounds, a %d × %d storey: %d roots, %d skimmings, %zu elements\n", rounds, n, n, roots,
              plows, elements);
  const bool makeHeld = limits.atMost("excavation drawing / bare write", make.cpu / bareWrite.cpu, kMakeLimit);
  std::printf("excavation drawing %.1f ms, the same drawing written bare %.1f ms: %.2f× (limit %.1f×) %s"
              " (wall clock %.1f / %.1f ms)\n",
              make.cpu, bareWrite.cpu, make.cpu / bareWrite.cpu, kMakeLimit, bench::Limits::verdict(makeHeld), make.wall,
              bareWrite.wall);
  const bool fileHeld = limits.atMost("earthwork file / plan file", soilIo.cpu / planIo.cpu, kFileLimit);
  std::printf("plan file %.1f ms, earthwork file %.1f ms: %.2f× (limit %.1f×) %s (wall clock %.1f / %.1f ms)\n",
              planIo.cpu, soilIo.cpu, soilIo.cpu / planIo.cpu, kFileLimit, bench::Limits::verdict(fileHeld), planIo.wall,
              soilIo.wall);
  return limits.finish();
}
