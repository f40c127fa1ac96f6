// The new excavation drawing of a 20 × 20 storey (400 footings, 760 FG beams on the spans, a
// footing slab in every bay) against writing those members with their records onto the plan, and
// the earthwork drawing file saved and opened against the plan drawing file of the same element
// count. Every step is checked; a missed limit or a wrong result fails the run.
// Run by hand: bench_earthwork_make [folder] (the files are written in a work folder of the
// bench's own made inside the folder, the temporary folder unless given, and only that is removed).
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "bench/support/work_folder.h"
#include "planeditor/model/earthwork/soil_file.h"
#include "planeditor/model/earthwork/soil_fills.h"
#include "planeditor/model/earthwork/soil_linear.h"
#include "planeditor/model/plan_files/plan_settings.h"
#include "platform/cad/container.h"
#include "tests/planeditor/support/soil_plan.h"

namespace ew = planeditor::model::earthwork;
using platform::cad::Document;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kCells = 20;
constexpr double kSpan = 6000;
constexpr double kMakeLimit = 5.0;  // × writing the members
constexpr double kFileLimit = 1.5;  // × the plan drawing's file

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

int pointNo(int i, int j) { return 1 + i * kCells + j; }

// The members of the storey; false when a record could not be written.
bool drawStorey(Document& plan) {
  tests::planeditor::SoilPlanBuilder b(plan);
  int beam = 0, slab = 0;
  bool ok = true;
  for (int i = 0; i < kCells; ++i)
    for (int j = 0; j < kCells; ++j) {
      const platform::cad::Point at{i * kSpan, j * kSpan};
      ok = ok && b.crossing(pointNo(i, j), at);
      ok = ok && b.footing(pointNo(i, j), at, pointNo(i, j));
      if (i + 1 < kCells)
        ok = ok && b.linear(7, ++beam, "FG", at, {at.x + kSpan, at.y}, pointNo(i, j), pointNo(i + 1, j));
      if (j + 1 < kCells)
        ok = ok && b.linear(7, ++beam, "FG", at, {at.x, at.y + kSpan}, pointNo(i, j), pointNo(i, j + 1));
      if (i + 1 < kCells && j + 1 < kCells)
        ok = ok && b.slab(3, ++slab, at.x + 1500, at.y + 1500, at.x + kSpan - 1500, at.y + kSpan - 1500, "-1000");
    }
  return ok && beam == 2 * kCells * (kCells - 1);
}

}  // namespace

int main(int argc, char** argv) {
  const bench::WorkFolder folder(argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::temp_directory_path(),
                                 "vudadi_earthwork_bench");
  bool ok = true;
  auto check = [&](bool holds, const char* what) {
    if (!holds) std::printf("FAILED: %s\n", what);
    ok = ok && holds;
  };

  // Each step timed three times, its best taken: the machine's other work comes and goes.
  Document plan;
  double placing = 1e300;
  for (int run = 0; run < 3; ++run) {
    Document fresh;
    const auto t0 = Clock::now();
    check(drawStorey(fresh), "the members are written");
    placing = std::min(placing, msSince(t0));
    if (run == 0) plan = fresh;
  }

  ew::SoilStandSetting stand;
  tests::planeditor::soilStandards(stand);
  // The beams' section, which their roots' size labels are measured from.
  planeditor::model::start::StartData data;
  planeditor::model::start::SectionEntry fg1;
  fg1.kindCode = "FG", fg1.mark = "FG1", fg1.floorIdx = 0, fg1.sizes = {400};
  data.sections[planeditor::model::start::kBmList].push_back(fg1);
  Document soil;
  ew::NewSoilResult made;
  int filled = 0;
  double making = 1e300;
  for (int run = 0; run < 3; ++run) {
    soil = Document{};
    planeditor::model::makeSoilLayers(soil);
    ew::SoilIdSeries ids;
    ew::SoilFloorContext floor;
    floor.stand = &stand;
    floor.floorHeight = 3000;
    floor.layerName = "1_soil層";
    floor.ids = &ids;
    const auto t1 = Clock::now();
    made = ew::makeNewSoilFloor(plan, soil, floor, "1F");
    // The size labels as the new drawing puts them up: the beam roots' from their beams.
    std::optional<std::map<ew::I4, platform::cad::Point>> crossings;
    filled = ew::redrawSoilParts(
        soil, soil.layerInfo(floor.layerName)->number, planeditor::model::plan_files::DrawSetting{}, true, true, {}, {},
        [&](const ew::SoilSpartInf& root) -> std::optional<std::array<double, 2>> {
          if (!crossings) crossings = ew::soilCrossings(soil);
          std::array<double, 2> sizes{};
          if (!ew::linearRootArea(soil, data, 0, root, sizes, &*crossings)) return std::nullopt;
          return sizes;
        });
    making = std::min(making, msSince(t1));
  }
  check(made.result == 0, "the excavation drawing is made");
  check(made.roots == kCells * kCells + 2 * kCells * (kCells - 1), "a root per footing and beam");
  check(made.plows == (kCells - 1) * (kCells - 1), "a skimming per footing slab");
  check(filled == made.roots + made.plows, "every part filled");
  int labels = 0;
  for (const auto& [no, e] : soil.elementMap()) labels += e.type == platform::cad::ElementType::Text && e.tag == ew::kSoilFillTag;
  check(labels == made.roots, "every root labelled");
  std::printf("members written %.0f ms, excavation drawing %.0f ms (%.2f×, limit %.1f×)\n", placing, making,
              making / placing, kMakeLimit);
  check(making <= kMakeLimit * placing, "the excavation drawing within its limit");

  // The plan drawing padded to the earthwork drawing's element count.
  Document same = plan;
  while (same.elementCount() < soil.elementCount()) same.addLine({0, 0}, {1, 1});
  const auto soilFile = ew::soilFilePath(folder.path(), "B");
  const auto planFile = folder / "B.dav";
  double planIo = 1e300, soilIo = 1e300;
  Document soilBack;
  std::string version;
  for (int run = 0; run < 3; ++run) {
    const auto t2 = Clock::now();
    platform::cad::saveDrawing(same, planFile);
    Document planBack;
    platform::cad::openDrawing(planBack, planFile);
    planIo = std::min(planIo, msSince(t2));
    const auto t3 = Clock::now();
    check(ew::saveSoilFile(soil, soilFile), "the earthwork drawing is saved");
    soilBack = Document{};
    check(ew::openSoilFile(soilBack, soilFile, version), "the earthwork drawing is opened");
    soilIo = std::min(soilIo, msSince(t3));
  }
  check(version == ew::kSoilFileVersion, "its version");
  check(soilBack.elementMap() == soil.elementMap(), "the same elements");
  std::printf("%zu elements: plan file %.0f ms, earthwork file %.0f ms (%.2f×, limit %.1f×)\n", soil.elementCount(),
              planIo, soilIo, soilIo / planIo, kFileLimit);
  check(soilIo <= kFileLimit * planIo, "the earthwork file within its limit");
  folder.remove();
  return ok ? 0 : 1;
}
