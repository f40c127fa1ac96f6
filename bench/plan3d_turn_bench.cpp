// Turning the plan 3D view of a tall building: the scene of bench_plan3d_build (30 storeys on an
// 8 x 8 grid) built and handed to the 3D view control as the plan 3D screen hands it (labels,
// grid lines and names), in a 1024 x 768 view with two lights, turned 3 degrees a frame through
// SetViewAngle; against the bare draw loop of the same triangles in a widget of the same size.
// Every frame is checked to have been shown at the angle set; the bare loop draws exactly the
// control's triangles. Limits: at least 30 frames a second and at least 0.9 of the bare loop.
// Run it under a display: xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/bench_plan3d_turn
#include <QApplication>
#include <QTest>

#include <cmath>
#include <cstdio>

#include "bench/gl_turn.h"
#include "bench/plan3d_scene.h"
#include "planeditor/shell/view3d/control_view.h"
#include "planeditor/views/view3d/handover.h"
#include "planeditor/views/view3d/scene_build.h"
#include "view3d/scene/face_arrays.h"
#include "view3d/zav3d_ctrl.h"

namespace v3 = planeditor::views::view3d;

namespace {

constexpr double kMinFps = 30, kMinRatio = 0.9;

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  bench_plan3d::TallPlan tall;
  bench_plan3d::makeTallPlan(tall);
  v3::PlaneStore store;
  const auto built = v3::InitializeFrameData(tall.plan.source(), store, nullptr);
  if (!built.ok || !built.frames.skipped.empty()) {
    std::printf("FAILED: the scene was not built (skipped %zu)\n", built.frames.skipped.size());
    return 1;
  }

  view3d::Zav3DCtrl view;
  view.setFixedSize(1024, 768);
  view.SetBackColor(0x000000);
  view.show();
  if (!QTest::qWaitForWindowExposed(&view)) {
    std::fprintf(stderr, "bench_plan3d_turn: no window; run it under xvfb-run -a\n");
    return 1;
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

  // Each frame: the angle set is the angle the control holds when the frame is shown.
  int wrongAngle = 0;
  const double controlFps = bench_gl::framesPerSecond(view, [&](int i) {
    const double want = std::fmod(3.0 * i, 360.0);
    view.SetViewAngle(30, want, 0);
    double ax = 0, ay = 0, az = 0;
    view.GetViewAngle(ax, ay, az);
    if (ax != 30 || ay != want || az != 0) ++wrongAngle;
  });
  const auto arrays = view3d::scene::buildFaceArrays(view.scene());
  const std::size_t triangles = arrays.lit.vertexCount() / 3;
  view.hide();

  bench_gl::BareView bare(arrays, view.scene().viewArea());
  bare.setFixedSize(1024, 768);
  bare.show();
  if (!QTest::qWaitForWindowExposed(&bare)) return 1;
  int bareFrames = 0;
  const double bareFps = bench_gl::framesPerSecond(bare, [&](int i) {
    bare.angle = 3.0 * i;
    ++bareFrames;
  });
  ok = ok && wrongAngle == 0 && bareFrames == bench_gl::kFrames + 5 && triangles > 0;

  const bool fpsOk = controlFps >= kMinFps, ratioOk = controlFps >= kMinRatio * bareFps;
  std::printf("members %d, planes %d, triangles %zu (1024 x 768, two lights, 3 degrees a frame, %d frames)\n",
              tall.members, planes, triangles, bench_gl::kFrames);
  std::printf("plan 3D view frames/s  %.1f  (>= %.0f: %s)\n", controlFps, kMinFps, fpsOk ? "ok" : "SLOW");
  std::printf("bare loop frames/s     %.1f\n", bareFps);
  std::printf("ratio                  %.2f  (>= %.2f: %s)\n", controlFps / bareFps, kMinRatio, ratioOk ? "ok" : "SLOW");
  if (!ok) {
    std::printf("FAILED: a step did not check (handed %d of %d, refused %d, frames at a wrong angle %d)\n",
                handed.handed, planes, handed.refused, wrongAngle);
    return 1;
  }
  return fpsOk && ratioOk ? 0 : 3;
}
