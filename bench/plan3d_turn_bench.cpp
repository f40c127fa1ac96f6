// Turning the plan 3D view of a tall building: the building of bench_plan3d_build made 36 storeys
// high (8 x 8 grid, 100,224 triangles) built and handed to the 3D view control as the plan 3D screen hands it (labels,
// grid lines and names), in a 1024 x 768 view with two lights, turned 3 degrees a frame through
// SetViewAngle; against bare draw loops of exactly the control's triangles in a widget of the
// same size, state and lights:
// - from vertex and index buffers made once, only the triangles that may face the eye at each
//   frame, drawn in the control's parts (each flushed, so that the software GL's threads
//   rasterise one part while the next is set up), into a framebuffer
//   copied to a native window of its own inside the widget, as the control draws and hosts
//   them: the same GL work and the same showing, so the ratio shows what the control adds
//   (projection, lines, the texts' size test);
// - the same buffers in one call in a QOpenGLWidget (a framebuffer of its own, composed into the
//   window at every frame), as the control drew and was hosted before: shown for comparison;
// - no triangles at all, in the control's hosting, in its window drawn into straight and in a
//   QOpenGLWidget: what a frame costs before anything is drawn.
// They take turns in rounds, so that a busy spell on a shared machine slows all of them;
// the figures are the medians of the rounds, with their spread. Every frame of the control is
// checked to have been shown at the angle set and drawn from its buffers, every frame of the
// loops is counted, the loops' triangles are checked to be the control's, and the control and
// the loop drawing as it does to hand GL as many triangles a frame.
// Limit: at least 0.9 of the buffered loop's frames a second, measured by turns in the same run
// (the frames a second themselves are shown: they follow what else the machine runs, the bare
// loop's as much as the view's). Exits 1 below it, 2 when a step does not check.
// Run it under a display: xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_plan3d_turn
#include <QApplication>
#include <QTest>

#include <cmath>
#include <cstdio>

#include "bench/gl_turn.h"
#include "bench/plan3d_scene.h"
#include "bench/support/limits.h"
#include "planeditor/shell/view3d/control_view.h"
#include "planeditor/views/view3d/handover.h"
#include "planeditor/views/view3d/scene_build.h"
#include "view3d/scene/face_arrays.h"
#include "view3d/zav3d_ctrl.h"

namespace v3 = planeditor::views::view3d;

namespace {

constexpr double kMinRatio = 0.9;
constexpr int kRounds = 5, kRoundFrames = 40, kStoreys = 36;

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  bench_plan3d::TallPlan tall{kStoreys};
  bench_plan3d::makeTallPlan(tall);
  v3::PlaneStore store;
  const auto built = v3::InitializeFrameData(tall.plan.source(), store, nullptr);
  if (!built.ok || !built.frames.skipped.empty()) {
    std::printf("FAILED: the scene was not built (skipped %zu)\n", built.frames.skipped.size());
    return 2;
  }

  view3d::Zav3DCtrl view;
  view.setFixedSize(1024, 768);
  view.SetBackColor(0x000000);
  view.show();
  if (!QTest::qWaitForWindowExposed(&view)) {
    std::fprintf(stderr, "bench_plan3d_turn: no window; run it under xvfb-run -a\n");
    return 2;
  }
  planeditor::shell::view3d::ControlView adapter{view};
  const auto handed = v3::Show3DViewOGL(adapter, store, [](int kind, int) { return 0x00404040u + 0x101010u * (kind % 8); });
  v3::AddGridLines(adapter, tall.plan.doc);
  view.SetLightStatus(1, -1);
  view.SetLightPositionEx(1, -1, 1, -1);
  view.SetViewAngle(30, 0, 0);
  view.ZoomFit();
  view.grabFramebuffer();
  const int planes = store.TotalPlaneCount();
  bool ok = handed.handed == planes && handed.refused == 0 && planes == 6 * tall.members;

  using view3d::scene::FaceLayout;
  const auto perTriangle = view3d::scene::buildFaceArrays(view.scene(), FaceLayout::PerTriangle);
  const auto shared = view3d::scene::buildFaceArrays(view.scene(), FaceLayout::SharedVertices);
  const std::size_t triangles = perTriangle.lit.triangleCount();
  ok = ok && triangles > 0 && shared.lit.triangleCount() == triangles && perTriangle.selected.vertexCount() == 0;
  view.hide();
  bench_gl::BareWindow buffered(shared, view.scene().viewArea(), bench_gl::BarePath::Buffers);
  buffered.inParts = true;
  bench_gl::BareView bufferedWidget(shared, view.scene().viewArea(), bench_gl::BarePath::Buffers);
  bench_gl::BareWindow emptyFrame({}, view.scene().viewArea(), bench_gl::BarePath::Nothing);
  bench_gl::BareWindow emptyWindow({}, view.scene().viewArea(), bench_gl::BarePath::Nothing, false);
  bench_gl::BareView emptyWidget({}, view.scene().viewArea(), bench_gl::BarePath::Nothing);

  // The loops draw each frame through the projection the control holds at its angle.
  std::vector<view3d::scene::ViewArea> areas;
  for (int a = 0; a < 360; a += 3) {
    view.SetViewAngle(30, a, 0);
    areas.push_back(view.scene().viewArea());
  }
  auto areaAt = [&](int i) { return areas[size_t(i % int(areas.size()))]; };

  // Each frame: the angle set is the angle the control holds when the frame is shown, and the
  // faces came from the buffers.
  int wrongAngle = 0, notBuffered = 0, bareFrames = 0, rounds = 0;
  std::size_t controlHanded = 0, loopHanded = 0;
  bool shown = true;
  auto turnControl = [&](int i) {
    const double want = std::fmod(3.0 * i, 360.0);
    view.SetViewAngle(30, want, 0);
    double ax = 0, ay = 0, az = 0;
    view.GetViewAngle(ax, ay, az);
    if (ax != 30 || ay != want || az != 0) ++wrongAngle;
  };
  auto round = [&](auto& w, auto turn, int first) {
    w.setFixedSize(1024, 768);
    w.show();
    shown = QTest::qWaitForWindowExposed(&w) && shown;
    const double fps = bench_gl::framesPerSecond(w, turn, kRoundFrames, first);
    w.hide();
    return fps;
  };
  bench_gl::Spread controlFps, bufferedFps, widgetFps, emptyFrameFps, emptyWindowFps, emptyWidgetFps;
  int emptyFrames = 0;
  auto bare = [&](bench_gl::BareLoop& loop) {
    return [&](int i) {
      loop.angle = 3.0 * i;
      loop.area = areaAt(i);
      ++bareFrames;
    };
  };
  for (int r = 0; r < kRounds; ++r, ++rounds) {
    const int first = r * (kRoundFrames + 5);  // the rounds go on round the building
    controlFps.rounds.push_back(round(view, [&](int i) {
      turnControl(i);
      if (i > first && !view.drewFromBuffers()) ++notBuffered;  // the frame before this one
      if (i > first) controlHanded += view.trianglesHandedOver();
    }, first));
    if (!view.drewFromBuffers()) ++notBuffered;
    controlHanded += view.trianglesHandedOver();
    bufferedFps.rounds.push_back(round(buffered, [&](int i) {
      bare(buffered)(i);
      if (i > first) loopHanded += buffered.trianglesHandedOver();
    }, first));
    loopHanded += buffered.trianglesHandedOver();
    widgetFps.rounds.push_back(round(bufferedWidget, bare(bufferedWidget), first));
    emptyFrameFps.rounds.push_back(round(emptyFrame, [&](int) { ++emptyFrames; }, first));
    emptyWindowFps.rounds.push_back(round(emptyWindow, [&](int) { ++emptyFrames; }, first));
    emptyWidgetFps.rounds.push_back(round(emptyWidget, [&](int) { ++emptyFrames; }, first));
  }
  ok = ok && shown && wrongAngle == 0 && notBuffered == 0 && buffered.ready() && bufferedWidget.ready() &&
       bareFrames == 2 * kRounds * (kRoundFrames + 5) && emptyFrames == 3 * kRounds * (kRoundFrames + 5);
  // The control and the loop drawn as it draws hand GL the triangles that may face the eye at the
  // same angles (frames first to first + 44 of each round, each read after it was drawn): the
  // same number, but for a few on the edge of facing away (their matrices are worked out apart),
  // and fewer than all of them.
  const int turnFrames = kRounds * (kRoundFrames + 5);
  const double controlPerFrame = double(controlHanded) / turnFrames,
               loopPerFrame = double(loopHanded) / turnFrames;
  const bool sameHanded = std::abs(controlPerFrame - loopPerFrame) <= 0.001 * double(triangles) &&
                          controlPerFrame > 0 && controlPerFrame < double(triangles);
  ok = ok && sameHanded;

  const double fps = controlFps.median(), same = bufferedFps.median(), former = widgetFps.median();
  bench::Limits limits;
  const bool ratioOk = limits.atLeast("plan 3D view / buffered loop frames a second", fps / same, kMinRatio);
  std::printf("members %d, planes %d, triangles %zu (1024 x 768, two lights, 3 degrees a frame, %d rounds of %d frames)\n",
              tall.members, planes, triangles, kRounds, kRoundFrames);
  auto line = [](const char* what, const bench_gl::Spread& s) {
    std::printf("%-32s %5.1f  (rounds %.1f .. %.1f)", what, s.median(), s.low(), s.high());
  };
  line("plan 3D view frames/s", controlFps);
  std::printf("\n");
  line("bare loop, buffers frames/s", bufferedFps);
  std::printf("\n");
  line("  one call, QOpenGLWidget", widgetFps);
  std::printf("\n");
  auto ms = [](const char* what, const bench_gl::Spread& s) {
    std::printf("%-32s %5.1f ms  (rounds %.1f .. %.1f)\n", what, 1000 / s.median(), 1000 / s.high(), 1000 / s.low());
  };
  ms("empty frame, as the view", emptyFrameFps);
  ms("empty frame, window straight", emptyWindowFps);
  ms("empty frame, QOpenGLWidget", emptyWidgetFps);
  std::printf("triangles a frame handed to GL   %.0f (the loop %.0f) of %zu\n", controlPerFrame, loopPerFrame, triangles);
  std::printf("ratio to the buffered loop       %5.2f  (>= %.2f: %s)\n", fps / same, kMinRatio, bench::Limits::verdict(ratioOk));
  std::printf("ratio to the former loop         %5.2f\n", fps / former);
  if (!ok) {
    std::printf("FAILED: a step did not check (handed %d of %d, refused %d, frames at a wrong angle %d, "
                "not from buffers %d, loop frames %d + %d, loops ready %d/%d, triangles a frame alike %d)\n",
                handed.handed, planes, handed.refused, wrongAngle, notBuffered, bareFrames, emptyFrames,
                int(buffered.ready()), int(bufferedWidget.ready()), int(sameHanded));
    return 2;
  }
  return limits.finish();
}
