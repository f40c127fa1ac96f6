#pragma once
// The baseline of the 3D view's turning benches: the same triangles drawn by a bare loop in a
// widget of the view's size, and frames counted as they are shown.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QOpenGLFunctions_2_1>
#include <QOpenGLWidget>

#include "view3d/scene/face_arrays.h"

namespace bench_gl {

inline constexpr int kFrames = 120;

// The same triangles drawn by a plain loop: fixed state, two lights, one glDrawArrays a frame.
class BareView : public QOpenGLWidget, protected QOpenGLFunctions_2_1 {
 public:
  BareView(view3d::scene::FaceArrays a, const view3d::scene::ViewArea& area)
      : arrays_(std::move(a)), area_(area) {}
  double angle = 0;

 protected:
  void initializeGL() override {
    initializeOpenGLFunctions();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_NORMALIZE);
    glEnable(GL_COLOR_MATERIAL);
    glEnable(GL_CULL_FACE);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHT1);
    const GLfloat p0[4] = {1, 1, 0, 0}, p1[4] = {-1, 1, -1, 0};
    glLightfv(GL_LIGHT0, GL_POSITION, p0);
    glLightfv(GL_LIGHT1, GL_POSITION, p1);
  }
  void paintGL() override {
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(area_.xMin, area_.xMax, area_.yMin, area_.yMax, area_.zNear, area_.zFar);
    glTranslated(0, 0, -1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotated(30, 1, 0, 0);
    glRotated(angle, 0, 1, 0);
    const auto& b = arrays_.lit;
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, b.positions.data());
    glNormalPointer(GL_FLOAT, 0, b.normals.data());
    glColorPointer(3, GL_FLOAT, 0, b.colours.data());
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(b.vertexCount()));
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
  }

 private:
  view3d::scene::FaceArrays arrays_;
  view3d::scene::ViewArea area_;
};

// Frames drawn and shown, one after the other: each frame waits for the last one's swap.
template <class Widget, class Turn>
inline double framesPerSecond(Widget& w, Turn turn) {
  int swapped = 0;
  const auto c = QObject::connect(&w, &QOpenGLWidget::frameSwapped, [&] { ++swapped; });
  auto frame = [&](int i) {
    const int before = swapped;
    turn(i);
    w.update();
    while (swapped == before) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  };
  for (int i = 0; i < 5; ++i) frame(i);  // warm up
  QElapsedTimer t;
  t.start();
  for (int i = 0; i < kFrames; ++i) frame(i);
  const double fps = kFrames * 1e9 / double(t.nsecsElapsed());
  QObject::disconnect(c);
  return fps;
}

}  // namespace bench_gl
