// Saving and opening a plan drawing of the size of a large plan (10,112 members in 28,352
// elements), and picking in it. Run by hand: bench_cad_file [folder].
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/cad/container.h"
#include "platform/cad/document.h"

using platform::cad::Document;
using Clock = std::chrono::steady_clock;

namespace {

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

Document largePlan() {
  Document d;
  int members = 0;
  // The element count is tested only between members, so the last member is added whole and may
  // carry the total past 28352.
  for (int i = 0; d.elementCount() < 28352; ++i) {
    // Members fill rows of 100, and the integer division picks the row: i = 250 gives x = 50 *
    // 6000 = 300000 and y = 2 * 6000 = 12000.
    const double x = (i % 100) * 6000.0, y = (i / 100) * 6000.0;
    const std::string group = "7#" + std::to_string(++members);
    d.setCurrentGroup(group);
    const auto line = d.addLine({x, y}, {x + 6000, y});
    d.addPoly({{x, y - 200}, {x + 6000, y - 200}, {x + 6000, y + 200}, {x, y + 200}}, true);
    const auto mark = d.addText({x + 3000, y + 300}, "G" + std::to_string(i % 40));
    d.setUserI2(mark, 0, 7);
    // The remainder keeps the number within a 16-bit short, whose largest value is 32767.
    d.setUserI2(mark, 2, static_cast<short>(members % 30000));
    d.setUserText(mark, 4, "G" + std::to_string(i % 40));
    d.setUserR8(line, 0, 600.0);
    d.setCurrentGroup("");
  }
  return d;
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path dir = argc > 1 ? argv[1] : std::filesystem::temp_directory_path();
  const auto file = dir / "bench_plan.dav";
  auto t = Clock::now();
  const Document plan = largePlan();
  std::printf("build  %zu elements: %.1f ms\n", plan.elementCount(), msSince(t));
  t = Clock::now();
  platform::cad::saveDrawing(plan, file);
  std::printf("save   %.1f ms (%ju bytes)\n", msSince(t), static_cast<std::uintmax_t>(std::filesystem::file_size(file)));
  Document back;
  t = Clock::now();
  platform::cad::openDrawing(back, file);
  std::printf("open   %.1f ms\n", msSince(t));
  t = Clock::now();
  // Timed apart because it also pays for building the index; without it that cost would fall into
  // the average below.
  back.maskedSelect({3000, 0, 3000, 0}, 50, false);
  std::printf("first pick (index built) %.1f ms\n", msSince(t));
  t = Clock::now();
  int hits = 0;
  // The picks run from x = 3000 to 3999 at y = 0, all on the first member's line from (0, 0) to
  // (6000, 0).
  for (int i = 0; i < 1000; ++i) hits += back.maskedSelect({3000.0 + i, 0, 3000.0 + i, 0}, 50, false);
  std::printf("pick   %.3f ms each (%d hits)\n", msSince(t) / 1000, hits);
  std::filesystem::remove(file);
  // Removing a path that does not exist returns false without an error, so a backup need not be
  // there.
  std::filesystem::remove(platform::cad::backupPathOf(file));
  return 0;
}
