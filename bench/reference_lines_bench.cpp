// The line conversions of the reference drawing through the command manager, as the user runs
// them: command 100 picking 200 grid lines by one area out of a reference drawing of 700,000
// elements and making the grid, and command 101 converting 5,000 picked lines into auxiliary
// lines. Each is checked (the grid and the lines made) and held against 1 s; the area pick of the
// 700,000-element drawing is held against the same pick on a drawing of 70,000 (the pick follows
// the picked set, not the drawing: at most 3 times as long, plus 20 ms). A baseline does the same
// work straight on the models (the area selection, the recognition, the grid; the auxiliary lines
// one by one) for comparison. Exits non-zero on a wrong result or a missed limit.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "planeditor/commands/reference/line_pick_commands.h"
#include "planeditor/commands/reference/ref_pick_command.h"
#include "planeditor/commands/reference/reference_commands.h"
#include "planeditor/model/grid/grid_records.h"
#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/reference/reference_drawing.h"
#include "bench/support/reference_plan.h"

namespace fs = std::filesystem;
namespace cad = platform::cad;
namespace cmd = planeditor::commands;
namespace ref = planeditor::commands::reference;
namespace mg = planeditor::model::grid;
namespace mr = planeditor::model::reference;
namespace model = planeditor::model;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kDrawing = 700'000, kGridLines = 200, kFreeLines = 5'000;
constexpr double kLimitSeconds = 1.0;

using bench::reference::seconds;

// A plan of one storey "1" whose line screens are confirmed as they come.
struct Plan : bench::reference::ReferencePlan {
  explicit Plan(const fs::path& folder) : ReferencePlan(folder) {
    hooks.pickBaseLine = [](mr::LinePickForm&) { return static_cast<int>(ref::kScreenOk); };
    hooks.pickFreeLine = hooks.pickBaseLine;
  }
  // An area from (-10, -10) to the corner, then the closing right click; its time.
  double run(int number, double corner) { return ReferencePlan::run(number, {-10, -10}, {corner, corner}); }
};

// The grid lines inside (0, 0)-(60000, 60000): 100 vertical and 100 horizontal, 600 apart; the
// rest of the drawing short pieces to its right.
void fillDrawing(cad::Document& d, int total) {
  for (int i = 0; i < kGridLines / 2; ++i) {
    d.addLine({i * 600.0, 0}, {i * 600.0, 60000});
    d.addLine({0, i * 600.0}, {60000, i * 600.0});
  }
  for (int i = kGridLines; i < total; ++i) {
    const double x = 100000 + (i % 1000) * 500.0, y = (i / 1000) * 500.0;
    d.addLine({x, y}, {x + 300, y + 200});
  }
}

// The area pick of the grid box on a drawing of that size (the index warm, as the view left it).
double areaPick(int total, const fs::path& folder) {
  Plan p(folder);
  fillDrawing(p.editor.reference, total);
  p.editor.reference.elementsNear({0, 0, 1, 1});
  p.manager.commandStart(100);
  double best = 1e9;
  for (int run = 0; run < 5; ++run) {  // the best of five, Backspace dropping the pick between
    const auto t = Clock::now();
    p.click(1, -10, -10);
    p.click(1, 60010, 60010);
    best = std::min(best, seconds(t));
    if (p.editor.reference.selectElements().size() != static_cast<std::size_t>(kGridLines))
      throw std::runtime_error("the area pick of " + std::to_string(total) + " elements took the wrong lines");
    p.manager.commandKeyPress(8);
  }
  p.manager.cancelAll();
  return best;
}

}  // namespace

int main() {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  const fs::path root = fs::temp_directory_path() / ("reference_lines_bench_" + std::to_string(::getpid()));
  fs::remove_all(root);
  bool ok = true;
  const auto fail = [&](const std::string& what) {
    std::printf("FAIL: %s\n", what.c_str());
    ok = false;
  };
  try {
    // --- 100 ---------------------------------------------------------------------------------
    double command100 = 0, baseline100 = 0;
    {
      Plan p(root / "a");
      fillDrawing(p.editor.reference, kDrawing);
      command100 = p.run(100, 60010);
      const auto& g = mg::planGrid(p.editor).model;
      if (g.x.size() != 100 || g.y.size() != 100 || g.x.back().name != "X100" || g.y[1].position != 600)
        fail("command 100 made no grid of 100 x 100 lines");
      if (!p.messages.shown.empty()) fail("command 100 said: " + p.messages.shown[0]);
    }
    {
      Plan p(root / "b");
      fillDrawing(p.editor.reference, kDrawing);
      p.editor.reference.elementsNear({0, 0, 1, 1});
      const auto t = Clock::now();
      auto& r = p.editor.reference;
      mr::PickConditions c;
      mr::applyPickMask(p.editor, c, mr::kGridLinePick);
      r.maskedSelect({-10, -10, 60010, 60010}, 1, false);
      const auto picked = mr::pickCandidates(r, r.selectElements(), c, mr::kGridLinePick);
      auto grid = ref::gridFromLines(r, picked, {"X", "1", "Y", "1"});
      const bool made = grid.record && mg::planGridOps(p.editor).makeBline(mg::kXLine, *grid.record).ok;
      baseline100 = seconds(t);
      if (!made || mg::planGrid(p.editor).model.x.size() != 100) fail("the baseline made no grid");
    }
    const double big = areaPick(kDrawing, root / "c"), small = areaPick(kDrawing / 10, root / "d");
    std::printf("100: %d lines out of %d elements: %.3f s (baseline %.3f s, limit %.1f s)\n", kGridLines, kDrawing,
                command100, baseline100, kLimitSeconds);
    std::printf("    area pick: %.4f s on %d elements, %.4f s on %d (limit 3 x + 0.02 s)\n", big, kDrawing, small,
                kDrawing / 10);
    if (command100 > kLimitSeconds) fail("command 100 over its limit");
    if (big > 3 * small + 0.02) fail("the area pick grows with the drawing");

    // --- 101 ---------------------------------------------------------------------------------
    double command101 = 0, baseline101 = 0;
    std::size_t made101 = 0;
    const auto freeLines = [](cad::Document& d) {
      // Short slanting lines, none along another, within (0, 0)-(50000, 50000).
      for (int i = 0; i < kFreeLines; ++i) {
        const double x = (i % 100) * 500.0 + 50, y = (i / 100) * 1000.0 + 50;
        d.addLine({x, y}, {x + 300, y + 173.2});
      }
    };
    const auto withGrid = [](Plan& p) {
      mg::BlineRecord g;
      g.xPos = {-1000, 60000};
      g.yPos = {-1000, 60000};
      g.xNames = {"X1", "X2"};
      g.yNames = {"Y1", "Y2"};
      return mg::planGridOps(p.editor).makeBline(mg::kXLine, g).ok;
    };
    const auto auxCount = [](Plan& p) {
      return p.editor.plan.layerElements(p.editor.plan.layerInfo(std::string(model::kAuxLayer))->number).size();
    };
    {
      Plan p(root / "e");
      if (!withGrid(p)) fail("no grid for 101");
      freeLines(p.editor.reference);
      command101 = p.run(101, 50500);
      made101 = auxCount(p);
      if (made101 != static_cast<std::size_t>(kFreeLines)) fail("command 101 made " + std::to_string(made101) + " lines");
      if (!p.messages.shown.empty()) fail("command 101 said: " + p.messages.shown[0]);
    }
    {
      Plan p(root / "f");
      withGrid(p);
      freeLines(p.editor.reference);
      p.editor.reference.elementsNear({0, 0, 1, 1});
      const auto t = Clock::now();
      auto& ops = mg::planGridOps(p.editor);
      for (const auto no : p.editor.reference.layerElements(mr::currentRefLayer(p.editor)->number)) {
        const auto* e = p.editor.reference.element(no);
        mg::BlineRecord r;
        r.endX = {e->points[0].x, e->points[1].x};
        r.endY = {e->points[0].y, e->points[1].y};
        ops.makeBline(mg::kAuxTwoPoint, r);
      }
      baseline101 = seconds(t);
      if (auxCount(p) != static_cast<std::size_t>(kFreeLines)) fail("the baseline of 101 made too few lines");
    }
    std::printf("101: %d lines: %.3f s (baseline %.3f s, limit %.1f s)\n", kFreeLines, command101, baseline101,
                kLimitSeconds);
    if (command101 > kLimitSeconds) fail("command 101 over its limit");
  } catch (const std::exception& e) {
    fail(e.what());
  }
  fs::remove_all(root);
  return ok ? 0 : 1;
}
