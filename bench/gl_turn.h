#pragma once
// The baselines of the 3D view's turning benches: the same triangles drawn by a bare loop in a
// widget of the view's size, and frames counted as they are shown. The loop is hosted as the
// view is (a native window of its own inside the widget, drawn into straight) or in a
// QOpenGLWidget (a framebuffer of its own, composed into the top-level window at every frame),
// as the view was.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions_2_1>
#include <QOpenGLWidget>
#include <QResizeEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "view3d/scene/face_arrays.h"
#include "view3d/zav3d_ctrl.h"

namespace bench_gl {

inline constexpr int kFrames = 120;

// How the bare loop hands its triangles to GL.
enum class BarePath {
  // Three vertices a triangle from the program's memory at every frame (the view's former path).
  ClientArrays,
  // A plane's points once in a vertex buffer and the triangles as indices in an index buffer,
  // both made once (the view's path now).
  Buffers,
  // No triangles: the frame's clearing and showing alone.
  Nothing,
};

// The same triangles drawn by a plain loop: fixed state, two lights, one draw call a frame. The
// arrays must be of the path's layout (SharedVertices for Buffers).
class BareLoop : protected QOpenGLFunctions_2_1 {
 public:
  BareLoop(view3d::scene::FaceArrays a, const view3d::scene::ViewArea& area, BarePath path)
      : area(area), arrays_(std::move(a)), path_(path) {}
  virtual ~BareLoop() = default;
  double angle = 0;
  // The projection of the next frame (the view keeps its depth range fitted to the scene).
  view3d::scene::ViewArea area;
  // False when the buffers could not be made (a frame drawn then shows nothing).
  bool ready() const { return ready_; }
  // Buffers drawn as the view draws them: only the triangles that may face the eye, chosen at
  // every frame and written over the index buffer, in the view's parts, each flushed, rather than
  // all of them in one call.
  bool inParts = false;
  // The triangles the last frame handed to GL.
  size_t trianglesHandedOver() const { return handedOver_; }

 protected:
  void initializeLoop() {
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
    if (path_ == BarePath::Buffers) {
      const auto& b = arrays_.lit;
      const auto bytes = [](const std::vector<float>& v) { return GLsizeiptr(v.size() * sizeof(float)); };
      normalsAt_ = bytes(b.positions);
      coloursAt_ = normalsAt_ + bytes(b.normals);
      glGenBuffers(1, &vertices_);
      glBindBuffer(GL_ARRAY_BUFFER, vertices_);
      glBufferData(GL_ARRAY_BUFFER, coloursAt_ + bytes(b.colours), nullptr, GL_STATIC_DRAW);
      glBufferSubData(GL_ARRAY_BUFFER, 0, bytes(b.positions), b.positions.data());
      glBufferSubData(GL_ARRAY_BUFFER, normalsAt_, bytes(b.normals), b.normals.data());
      glBufferSubData(GL_ARRAY_BUFFER, coloursAt_, bytes(b.colours), b.colours.data());
      glBindBuffer(GL_ARRAY_BUFFER, 0);
      glGenBuffers(1, &indices_);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(b.indices.size() * sizeof(uint32_t)), b.indices.data(),
                   GL_STATIC_DRAW);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
      ready_ = glGetError() == GL_NO_ERROR && vertices_ != 0 && indices_ != 0;
    } else {
      ready_ = true;
    }
  }
  void paintLoop() {
    glClearColor(1, 1, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (path_ == BarePath::Nothing) return;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(area.xMin, area.xMax, area.yMin, area.yMax, area.zNear, area.zFar);
    glTranslated(0, 0, -1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotated(30, 1, 0, 0);
    glRotated(angle, 0, 1, 0);
    const auto& b = arrays_.lit;
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    if (path_ == BarePath::Buffers) {
      glBindBuffer(GL_ARRAY_BUFFER, vertices_);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
      glVertexPointer(3, GL_FLOAT, 0, nullptr);
      glNormalPointer(GL_FLOAT, 0, reinterpret_cast<const void*>(normalsAt_));
      glColorPointer(3, GL_FLOAT, 0, reinterpret_cast<const void*>(coloursAt_));
      GLsizei n = GLsizei(b.indices.size());
      if (inParts) {
        // The model-view matrix as GL holds it (column by column) and the projection's scale.
        GLdouble m[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, m);
        GLint viewport[4];
        glGetIntegerv(GL_VIEWPORT, viewport);
        const double reach = std::max({std::abs(area.xMin), std::abs(area.xMax), std::abs(area.yMin), std::abs(area.yMax)});
        view3d::scene::frontTriangles(b, {m[0], m[4], m[8]}, {m[1], m[5], m[9]}, viewport[2] / (area.xMax - area.xMin),
                                      viewport[3] / (area.yMax - area.yMin), reach, front_);
        n = GLsizei(front_.size());
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(n) * GLsizeiptr(sizeof(uint32_t)), front_.data());
      }
      handedOver_ = size_t(n) / 3;
      // In the view's parts, each flushed (one part when the loop draws in one call).
      const GLsizei part = inParts ? GLsizei(3 * view3d::Zav3DCtrl::kTrianglesPerFlush) : std::max(n, GLsizei(1));
      for (GLsizei at = 0; at < n; at += part) {
        glDrawElements(GL_TRIANGLES, std::min(part, n - at), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(uintptr_t(at) * sizeof(uint32_t)));
        if (n - at > part) glFlush();
      }
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
      glBindBuffer(GL_ARRAY_BUFFER, 0);
    } else {
      glVertexPointer(3, GL_FLOAT, 0, b.positions.data());
      glNormalPointer(GL_FLOAT, 0, b.normals.data());
      glColorPointer(3, GL_FLOAT, 0, b.colours.data());
      glDrawArrays(GL_TRIANGLES, 0, GLsizei(b.vertexCount()));
    }
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
  }

 private:
  view3d::scene::FaceArrays arrays_;
  BarePath path_;
  GLuint vertices_ = 0, indices_ = 0;
  GLintptr normalsAt_ = 0, coloursAt_ = 0;
  bool ready_ = false;
  std::vector<uint32_t> front_;
  size_t handedOver_ = 0;
};

// The loop in a QOpenGLWidget.
class BareView : public QOpenGLWidget, public BareLoop {
 public:
  BareView(view3d::scene::FaceArrays a, const view3d::scene::ViewArea& area,
           BarePath path = BarePath::ClientArrays)
      : BareLoop(std::move(a), area, path) {}
  void requestFrame() { update(); }

 protected:
  void initializeGL() override { initializeLoop(); }
  void paintGL() override { paintLoop(); }
};

// The loop hosted as the 3D view hosts its drawing: a native window filling the widget, with a
// context of the view's formats, a frame drawn when the event loop comes to the frame asked for,
// into a framebuffer of the view's formats copied to the window (as the view draws it), or into
// the window straight.
class BareWindow : public QWidget, public BareLoop {
 public:
  BareWindow(view3d::scene::FaceArrays a, const view3d::scene::ViewArea& area, BarePath path, bool viaFrame = true)
      : BareLoop(std::move(a), area, path), viaFrame_(viaFrame) {
    surface_ = new Surface(*this);
    container_ = QWidget::createWindowContainer(surface_, this);
    container_->setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  ~BareWindow() override {
    if (context_ && surface_->handle() && context_->makeCurrent(surface_)) {
      frame_.reset();
      context_->doneCurrent();
    }
  }
  int swapCount() const { return swaps_; }
  void requestFrame() {
    if (pending_ || !context_) return;
    pending_ = true;
    QCoreApplication::postEvent(surface_, new QEvent(frameEvent()), Qt::LowEventPriority);
  }

 protected:
  void resizeEvent(QResizeEvent* e) override {
    container_->setGeometry(QRect(QPoint(0, 0), e->size()));
    QWidget::resizeEvent(e);
  }
  void showEvent(QShowEvent* e) override {
    QWidget::showEvent(e);
    if (context_) return;
    surface_->create();
    auto ctx = std::make_unique<QOpenGLContext>();
    ctx->setFormat(surface_->format());
    if (!ctx->create() || !ctx->makeCurrent(surface_)) return;
    context_ = std::move(ctx);
    initializeLoop();
  }

 private:
  static QEvent::Type frameEvent() {
    static const auto type = QEvent::Type(QEvent::registerEventType());
    return type;
  }
  struct Surface : QWindow {
    explicit Surface(BareWindow& owner) : owner(owner) {
      setSurfaceType(QSurface::OpenGLSurface);
      setFormat(view3d::Zav3DCtrl::surfaceFormat());
      setFlags(flags() | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
    }
    bool event(QEvent* e) override {
      if (e->type() != frameEvent()) return QWindow::event(e);
      owner.pending_ = false;
      owner.draw();
      return true;
    }
    void exposeEvent(QExposeEvent*) override {
      if (isExposed()) owner.draw();
    }
    BareWindow& owner;
  };
  void draw() {
    if (!context_ || !surface_->isExposed() || !context_->makeCurrent(surface_)) return;
    const qreal r = surface_->devicePixelRatio();
    if (viaFrame_) {
      if (!frame_) {
        QOpenGLFramebufferObjectFormat f;
        f.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
        f.setInternalTextureFormat(GL_RGBA8);
        frame_ = std::make_unique<QOpenGLFramebufferObject>(size() * r, f);
      }
      if (!frame_->bind()) return;
    }
    glViewport(0, 0, GLsizei(width() * r), GLsizei(height() * r));
    paintLoop();
    if (viaFrame_) {
      QOpenGLFramebufferObject::blitFramebuffer(nullptr, frame_.get(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
      frame_->release();
    }
    context_->swapBuffers(surface_);
    ++swaps_;
  }
  Surface* surface_ = nullptr;
  QWidget* container_ = nullptr;
  std::unique_ptr<QOpenGLContext> context_;
  std::unique_ptr<QOpenGLFramebufferObject> frame_;
  bool viaFrame_;
  bool pending_ = false;
  int swaps_ = 0;
};

// Frames drawn and shown, one after the other: each frame waits for the last one's swap. The
// turn is called with the frame numbers first, first + 1, ... A widget that draws by itself when
// turned (the 3D view) is asked for no more frames than that.
template <class Widget, class Turn>
inline double framesPerSecond(Widget& w, Turn turn, int frames = kFrames, int first = 0) {
  int swapped = 0;
  QMetaObject::Connection c;
  auto swaps = [&] {
    if constexpr (requires { w.swapCount(); })
      return w.swapCount();
    else
      return swapped;
  };
  if constexpr (!requires { w.swapCount(); }) c = QObject::connect(&w, &Widget::frameSwapped, [&] { ++swapped; });
  auto frame = [&](int i) {
    const int before = swaps();
    turn(i);
    if constexpr (requires { w.requestFrame(); }) w.requestFrame();
    while (swaps() == before) QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  };
  for (int i = 0; i < 5; ++i) frame(first + i);  // warm up
  QElapsedTimer t;
  t.start();
  for (int i = 0; i < frames; ++i) frame(first + 5 + i);
  const double fps = frames * 1e9 / double(t.nsecsElapsed());
  QObject::disconnect(c);
  return fps;
}

// The figures of several rounds: on a shared machine the rounds of the view and of its
// baselines take turns, so that a busy spell slows all of them alike.
struct Spread {
  std::vector<double> rounds;
  double median() const {
    std::vector<double> s = rounds;
    std::sort(s.begin(), s.end());
    const size_t n = s.size();
    return n == 0 ? 0 : (n % 2 ? s[n / 2] : (s[n / 2 - 1] + s[n / 2]) / 2);
  }
  double low() const { return rounds.empty() ? 0 : *std::min_element(rounds.begin(), rounds.end()); }
  double high() const { return rounds.empty() ? 0 : *std::max_element(rounds.begin(), rounds.end()); }
};

}  // namespace bench_gl
