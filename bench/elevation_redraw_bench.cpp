// Zooming and panning the frame elevation of one grid line of 20 intersections through 30
// storeys (every kind at every intersection) in its screen at 1366 x 768, the screen's own
// steps: keypad + and - (0.8 and 1.2 about the centre), the arrows (a tenth), a middle-button
// drag. The baseline is a bare drawing view of the same size on the same drawing set to the same
// visible areas. Each step is timed with the paint it brings and checked (the visible area it
// gives, a paint done), from the whole elevation and from a tenth of its width (where the
// members' labels show). Limits, those of the plan view (docs/plan-editor-view.md): a zoom step
// (a whole repaint) <= 25 ms, a pan step <= a third of that; a miss exits non-zero.
// Run it under a display: xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/bench_elevation_redraw
#include <QApplication>
#include <QEvent>
#include <QTest>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench/support/elevation_line.h"
#include "bench/support/typed_repaint.h"
#include "planeditor/shell/elevation/frm_disp_cross_section_all.h"
#include "platform/cad/view/drawing_view.h"

namespace {

using platform::cad::Rect;
using platform::cad::view::DrawingView;
using Clock = std::chrono::steady_clock;

constexpr double kZoomLimitMs = 25;
constexpr double kPanLimitMs = kZoomLimitMs / 3;
constexpr int kRounds = 5;

struct Timed {
  double ms = 0;
  bool painted = false;
};

// The step, then its paint: the view painted at once, as the window system would.
Timed timed(DrawingView& view, const std::function<void()>& step) {
  bench::PaintCounter counter(&view);
  const auto start = Clock::now();
  step();
  view.repaint();
  Timed t;
  t.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  t.painted = counter.paints > 0;
  return t;
}

bool near(const Rect& a, const Rect& b) {
  const double tol = 1e-6 * std::max(1.0, std::abs(a.x2 - a.x1));
  return std::abs(a.x1 - b.x1) <= tol && std::abs(a.y1 - b.y1) <= tol && std::abs(a.x2 - b.x2) <= tol &&
         std::abs(a.y2 - b.y2) <= tol;
}

Rect scaled(const Rect& a, double f) {
  const double cx = (a.x1 + a.x2) / 2, cy = (a.y1 + a.y2) / 2;
  const double hw = (a.x2 - a.x1) * f / 2, hh = (a.y2 - a.y1) * f / 2;
  return {cx - hw, cy - hh, cx + hw, cy + hh};
}

Rect moved(const Rect& a, double dx, double dy) { return {a.x1 + dx, a.y1 + dy, a.x2 + dx, a.y2 + dy}; }

struct Step {
  const char* name;
  bool zoom;
  std::function<void()> run;     // on the screen
  std::function<Rect(Rect)> expect;  // the visible area it gives
};

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  bench::elevation::LinePlan plan;
  if (!plan.ok) return 1;
  bool ok = true;
  auto check = [&](bool holds, const char* what) {
    if (!holds) std::printf("FAILED: %s\n", what);
    ok = ok && holds;
  };

  planeditor::shell::elevation::frmDispCrossSectionAll screen(plan.e, {});
  check(screen.SetInitialInf(plan.y1, true) == 0, "the screen is set up");
  screen.resize(1366, 768);
  screen.show();
  if (!QTest::qWaitForWindowExposed(&screen)) {
    std::fprintf(stderr, "no window (run under xvfb-run)\n");
    return 2;
  }
  screen.UpdateView();
  check(!screen.cancelled() && screen.floorRange() == std::make_pair(0, bench::elevation::kStoreys - 1),
        "every storey is built");
  DrawingView& view = *screen.view();
  view.zoomFit();
  view.reDraw();
  QApplication::processEvents();
  std::printf("elevation: %zu elements, view %d x %d\n", screen.drawing().elementCount(), view.width(), view.height());

  // A tenth of the width or height in whole pixels, as the screen's arrows move.
  auto tenthOf = [&](const Rect& a, bool across) {
    const double scale = view.viewport().scale();
    return std::round((across ? a.x2 - a.x1 : a.y2 - a.y1) / 10 * scale) / scale;
  };
  // The steps in a loop that comes back where it began: in twice, the four arrows, a drag,
  // out twice.
  const std::vector<Step> steps = {
      {"zoom in (keypad +)", true, [&] { screen.keyDown(107, 0); }, [](Rect a) { return scaled(a, 0.8); }},
      {"zoom in (wheel)", true, [&] { screen.wheel(120); }, [](Rect a) { return scaled(a, 0.8); }},
      {"pan right (arrow)", false, [&] { screen.keyDown(39, 0); }, [&](Rect a) { return moved(a, tenthOf(a, true), 0); }},
      {"pan up (arrow)", false, [&] { screen.keyDown(38, 0); }, [&](Rect a) { return moved(a, 0, tenthOf(a, false)); }},
      {"pan left (arrow)", false, [&] { screen.keyDown(37, 0); }, [&](Rect a) { return moved(a, -tenthOf(a, true), 0); }},
      {"pan down (arrow)", false, [&] { screen.keyDown(40, 0); }, [&](Rect a) { return moved(a, 0, -tenthOf(a, false)); }},
      {"pan by a middle-button drag", false,
       [&] {
         // The pointer moves by whole pixels: 97 across, 53 up.
         const Rect a = view.viewArea();
         const double unit = 1 / view.viewport().scale();
         screen.mouseDown(3, 0, a.x1 + 97 * unit, a.y1 + 53 * unit);
         screen.mouseUp(3, 0, a.x1, a.y1);
       },
       [&](Rect a) {
         const double unit = 1 / view.viewport().scale();
         return moved(a, 97 * unit, 53 * unit);
       }},
      {"zoom out (keypad -)", true, [&] { screen.keyDown(109, 0); }, [](Rect a) { return scaled(a, 1.2); }},
      {"zoom out (wheel)", true, [&] { screen.wheel(-120); }, [](Rect a) { return scaled(a, 1.2); }},
  };

  // Baseline: a bare view of the same size on the same drawing, set to the same areas; a zoom
  // paints the whole scene again, a pan moves the picture it has.
  DrawingView bare;
  bare.setDocument(&screen.drawing());
  bare.resize(view.size());
  bare.setDrawArea(screen.drawing().drawArea().area, screen.drawing().drawArea().factor);

  const Rect whole = view.viewArea();
  const Rect tenth = scaled(whole, 0.1);
  struct Phase {
    const char* name;
    Rect start;
  };
  for (const Phase& phase : {Phase{"the whole elevation", whole}, Phase{"a tenth of its width", tenth}}) {
    std::vector<std::vector<double>> screenMs(steps.size()), bareMs(steps.size());
    std::vector<std::vector<Rect>> areas(steps.size());
    bare.hide();
    screen.show();
    if (!QTest::qWaitForWindowExposed(&screen)) return 2;
    view.setViewArea(phase.start);
    view.reDraw();
    view.repaint();
    const Timed shown = timed(view, [] {});
    for (int round = 0; round < kRounds; ++round)
      for (std::size_t i = 0; i < steps.size(); ++i) {
        const Rect before = view.viewArea();
        const Timed t = timed(view, steps[i].run);
        const Rect after = view.viewArea();
        check(t.painted, "the screen's step is painted");
        check(near(after, steps[i].expect(before)), steps[i].name);
        screenMs[i].push_back(t.ms);
        areas[i].push_back(after);
      }
    screen.hide();
    bare.show();
    if (!QTest::qWaitForWindowExposed(&bare)) return 2;
    bare.setViewArea(phase.start);
    bare.reDraw();
    bare.repaint();
    for (int round = 0; round < kRounds; ++round)
      for (std::size_t i = 0; i < steps.size(); ++i) {
        const Rect target = areas[i][static_cast<std::size_t>(round)];
        const Timed t = timed(bare, [&] {
          bare.setViewArea(target);
          if (steps[i].zoom) bare.reDraw();
        });
        check(t.painted && near(bare.viewArea(), target), "the baseline's step is painted where the screen's was");
        bareMs[i].push_back(t.ms);
      }
    std::printf("from %s (showing the picture alone %.2f ms):\n", phase.name, shown.ms);
    for (std::size_t i = 0; i < steps.size(); ++i) {
      const double ms = median(screenMs[i]), base = median(bareMs[i]);
      const double limit = steps[i].zoom ? kZoomLimitMs : kPanLimitMs;
      const bool met = ms <= limit;
      std::printf("  %-30s %7.2f ms (bare view %7.2f ms, limit %.2f ms) %s\n", steps[i].name, ms, base, limit,
                  met ? "ok" : "MISSED");
      ok = ok && met;
    }
  }
  return ok ? 0 : 1;
}
