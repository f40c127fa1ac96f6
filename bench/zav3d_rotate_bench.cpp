// Turning a large scene in the 3D view: 100,000 three-point faces in a 1024 x 768 view with two
// lights, turned 3 degrees a frame through SetViewAngle, against bare loops of the same triangles
// in a widget of the same size, each frame through the projection the view holds at its angle:
// from vertex buffers made once, in the view's flushed parts, through a framebuffer into a native
// window of its own, as the view draws and hosts them (the limit's baseline), the same buffers in
// one call in a QOpenGLWidget (the view's former drawing and hosting, shown) and from
// the client's arrays (its first path, shown); and the time of 100,000 AddPlane calls and of one
// SelectObject over them. Run it under a display: xvfb-run -a build/bench/bench_zav3d_rotate
#include <QApplication>
#include <QElapsedTimer>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QOpenGLFunctions_2_1>
#include <QOpenGLWidget>
#include <QSurfaceFormat>
#include <QTest>

#include <cmath>
#include <cstdio>
#include <random>
#include <type_traits>
#include <vector>

#include "bench/gl_turn.h"
#include "view3d/scene/face_arrays.h"
#include "view3d/zav3d_ctrl.h"

namespace {

using bench_gl::BareView;
using bench_gl::framesPerSecond;

constexpr int kFaces = 100000;
constexpr int kRounds = 5, kRoundFrames = 40;

struct Faces {
  std::vector<double> x, y, z;  // 3 per face, host units
};

Faces makeFaces() {
  Faces f;
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> pos(-20000, 20000), d(-400, 400);
  for (int i = 0; i < kFaces; ++i) {
    const double cx = pos(rng), cy = pos(rng), cz = pos(rng);
    // Anticlockwise seen from +z, so about half of them face the eye at any angle.
    f.x.insert(f.x.end(), {cx, cx + 400 + d(rng) * 0.2, cx});
    f.y.insert(f.y.end(), {cy, cy, cy + 400 + d(rng) * 0.2});
    f.z.insert(f.z.end(), {cz, cz + d(rng), cz + d(rng)});
  }
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const Faces f = makeFaces();
  const std::vector<double> normal{0, 0, 1};

  view3d::Zav3DCtrl view;
  view.setFixedSize(1024, 768);
  view.show();
  if (!QTest::qWaitForWindowExposed(&view)) {
    std::fprintf(stderr, "bench_zav3d_rotate: no window; run it under xvfb-run -a\n");
    return 1;
  }
  QElapsedTimer t;
  t.start();
  for (int i = 0; i < kFaces; ++i)
    view.AddPlane(0x00C08040, 0, 5, i + 1, 3, std::span(f.x).subspan(size_t(3 * i), 3),
                  std::span(f.y).subspan(size_t(3 * i), 3), std::span(f.z).subspan(size_t(3 * i), 3), normal, 0,
                  6, 6, QStringLiteral(" "));
  const double addSeconds = double(t.nsecsElapsed()) / 1e9;
  view.SetLightStatus(1, -1);
  view.SetLightPositionEx(1, -1, 1, -1);
  view.SetViewAngle(30, 0, 0);
  view.ZoomFit();
  view.grabFramebuffer();

  t.restart();
  int16_t type = 0, floor = 0;
  int32_t id = 0;
  view.SelectObject(512, 384, type, id, floor);
  const double selectMs = double(t.nsecsElapsed()) / 1e6;
  view.ClearSelect();

  t.restart();
  for (int i = 0; i < 20; ++i) view.SetViewAngle(30, 3.0 * i, 0);
  const double angleMs = double(t.nsecsElapsed()) / 1e6 / 20;

  std::vector<view3d::scene::ViewArea> areas;
  for (int a = 0; a < 360; a += 3) {
    view.SetViewAngle(30, a, 0);
    areas.push_back(view.scene().viewArea());
  }
  using view3d::scene::FaceLayout;
  bench_gl::BareWindow buffered(view3d::scene::buildFaceArrays(view.scene(), FaceLayout::SharedVertices),
                                view.scene().viewArea(), bench_gl::BarePath::Buffers);
  buffered.inParts = true;  // the view's hosting draws as the view does, in its flushed parts
  BareView widget(view3d::scene::buildFaceArrays(view.scene(), FaceLayout::SharedVertices), view.scene().viewArea(),
                  bench_gl::BarePath::Buffers);
  BareView client(view3d::scene::buildFaceArrays(view.scene(), FaceLayout::PerTriangle), view.scene().viewArea(),
                  bench_gl::BarePath::ClientArrays);
  view.hide();

  // The view and the loops take turns in rounds, so that a busy spell slows all of them.
  bool shown = true, buffersUsed = true;
  auto round = [&](auto& w, auto turn, int first) {
    w.setFixedSize(1024, 768);
    w.show();
    shown = QTest::qWaitForWindowExposed(&w) && shown;
    const double fps = framesPerSecond(w, turn, kRoundFrames, first);
    w.hide();
    return fps;
  };
  auto bare = [&](bench_gl::BareLoop& loop) {
    return [&](int i) {
      loop.angle = 3.0 * i;
      loop.area = areas[size_t(i) % areas.size()];
    };
  };
  bench_gl::Spread controlRounds, bufferedRounds, widgetRounds, clientRounds;
  for (int r = 0; r < kRounds; ++r) {
    const int first = r * (kRoundFrames + 5);
    controlRounds.rounds.push_back(round(view, [&](int i) { view.SetViewAngle(30, 3.0 * i, 0); }, first));
    buffersUsed = buffersUsed && view.drewFromBuffers();
    bufferedRounds.rounds.push_back(round(buffered, bare(buffered), first));
    widgetRounds.rounds.push_back(round(widget, bare(widget), first));
    clientRounds.rounds.push_back(round(client, bare(client), first));
  }
  const double controlFps = controlRounds.median(), bufferedFps = bufferedRounds.median();
  if (!shown || !buffersUsed || !buffered.ready() || !widget.ready() || !client.ready()) {
    std::printf("FAILED: a draw path did not run (shown %d, view from buffers %d, loops ready %d/%d/%d)\n", int(shown),
                int(buffersUsed), int(buffered.ready()), int(widget.ready()), int(client.ready()));
    return 1;
  }

  const bool fpsOk = controlFps >= 0.9 * bufferedFps, addOk = addSeconds <= 0.5, selectOk = selectMs <= 20;
  std::printf("faces                 %d (1024 x 768, two lights, 3 degrees a frame)\n", kFaces);
  auto line = [](const char* what, const bench_gl::Spread& s) {
    std::printf("%-21s %.1f  (rounds %.1f .. %.1f)\n", what, s.median(), s.low(), s.high());
  };
  line("Zav3DCtrl frames/s", controlRounds);
  line("bare loop, buffers", bufferedRounds);
  line("  one call, QOpenGLWidget", widgetRounds);
  line("bare loop, client", clientRounds);
  std::printf("ratio to buffers      %.2f  (>= 0.90: %s)\n", controlFps / bufferedFps, fpsOk ? "ok" : "SLOW");
  std::printf("AddPlane x %d     %.3f s  (<= 0.5 s: %s)\n", kFaces, addSeconds, addOk ? "ok" : "SLOW");
  std::printf("SetViewAngle          %.2f ms (the depth range over every item)\n", angleMs);
  std::printf("SelectObject          %.2f ms  (<= 20 ms: %s)\n", selectMs, selectOk ? "ok" : "SLOW");
  return fpsOk && addOk && selectOk ? 0 : 3;
}
