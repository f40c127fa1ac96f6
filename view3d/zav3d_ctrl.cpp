#include "view3d/zav3d_ctrl.h"

#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QPainter>
#include <QResizeEvent>
#include <QSurfaceFormat>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "platform/keys/virtual_keys.h"
#include "platform/keys/wheel_turn.h"
#include "view3d/scene/bitmap.h"
#include "view3d/scene/events.h"
#include "view3d/scene/text_places.h"

#ifndef ZAV3D_VERSION
#define ZAV3D_VERSION "0.0.0.0"
#endif

namespace view3d {

using view3d::scene::DrawItem;
using view3d::scene::FaceBatch;
using view3d::scene::ItemKind;
using view3d::scene::Rgb;

namespace {

// Texts lower than this on the screen are not drawn (the drawing view's rule).
constexpr double kMinTextPixels = 4;

std::string utf8(const QString& s) { return s.toStdString(); }

int16_t modifierState(Qt::KeyboardModifiers m) {
  return view3d::scene::keyState(m.testFlag(Qt::ShiftModifier), m.testFlag(Qt::ControlModifier));
}

// Shift 1, Ctrl 2, Alt 4, as the key events report them.
int16_t keyShift(Qt::KeyboardModifiers m) {
  return int16_t(modifierState(m) + (m.testFlag(Qt::AltModifier) ? 4 : 0));
}

int16_t buttonOf(Qt::MouseButton b) {
  return view3d::scene::buttonNumber(b == Qt::LeftButton, b == Qt::RightButton, b == Qt::MiddleButton);
}

// The key codes the host knows; 0 for a key it has none for.
int16_t virtualKeyCode(const QKeyEvent& e) {
  return int16_t(platform::keys::virtualKeyCode(e.key(), e.modifiers() & Qt::KeypadModifier));
}

}  // namespace

QString Zav3DCtrl::initFailedText() { return QStringLiteral("3D表示を初期化できませんでした"); }

QSurfaceFormat Zav3DCtrl::surfaceFormat() {
  QSurfaceFormat f;
  f.setRenderableType(QSurfaceFormat::OpenGL);
  f.setVersion(2, 1);
  f.setProfile(QSurfaceFormat::CompatibilityProfile);
  f.setDepthBufferSize(24);
  f.setStencilBufferSize(8);
  f.setRedBufferSize(8);
  f.setGreenBufferSize(8);
  f.setBlueBufferSize(8);
  f.setSamples(0);
  return f;
}

namespace {

// A frame asked for: drawn when the event loop comes to it, after the input waiting.
const QEvent::Type kFrameEvent = QEvent::Type(QEvent::registerEventType());

}  // namespace

// The native window the view draws into. It takes no input and no focus: they go to the
// widget beneath.
class Zav3DCtrl::Surface : public QWindow {
 public:
  explicit Surface(Zav3DCtrl& view) : view_(view) {
    setSurfaceType(QSurface::OpenGLSurface);
    setFormat(surfaceFormat());
    setFlags(flags() | Qt::WindowTransparentForInput | Qt::WindowDoesNotAcceptFocus);
  }

 protected:
  bool event(QEvent* e) override {
    if (e->type() == kFrameEvent) {
      view_.framePending_ = false;
      view_.drawFrame();
      return true;
    }
    return QWindow::event(e);
  }
  void exposeEvent(QExposeEvent*) override {
    if (isExposed()) view_.drawFrame();
  }

 private:
  Zav3DCtrl& view_;
};

Zav3DCtrl::Zav3DCtrl(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  surface_ = new Surface(*this);
  container_ = QWidget::createWindowContainer(surface_, this);
  // Mouse events at the window's place are this widget's.
  container_->setAttribute(Qt::WA_TransparentForMouseEvents);
  container_->setFocusPolicy(Qt::NoFocus);
}

Zav3DCtrl::~Zav3DCtrl() {
  // Items go with the scene; the glyphs are plain arrays and need no context. The buffers are
  // the context's and go while it is current.
  if (context_ && surface_->handle() && context_->makeCurrent(surface_)) {
    releaseBuffers();
    frame_.reset();
    context_->doneCurrent();
  }
  context_.reset();
  scene_.Clear();
}

void Zav3DCtrl::setVertexBuffers(bool on) {
  buffersWanted_ = on;
  scheduleFrame();
}

// --- items ---------------------------------------------------------------------------------

int16_t Zav3DCtrl::AddPlane(uint32_t nColor, int16_t nFloor, int16_t nSPType, int32_t nSPID, int32_t nCount,
                            std::span<const double> lpdX, std::span<const double> lpdY,
                            std::span<const double> lpdZ, std::span<const double> lpdVect, uint32_t nTextColor,
                            double dHeight, double dWidth, const QString& cStr) {
  itemsChanged_ = true;
  return scene_.AddPlane(nColor, nFloor, nSPType, nSPID, nCount, lpdX, lpdY, lpdZ, lpdVect, nTextColor, dHeight,
                         dWidth, utf8(cStr));
}

int16_t Zav3DCtrl::AddLine(uint32_t nColor, int16_t nFloor, int16_t nSPType, int32_t nSPID, double dX1,
                           double dY1, double dZ1, double dX2, double dY2, double dZ2) {
  itemsChanged_ = true;
  return scene_.AddLine(nColor, nFloor, nSPType, nSPID, dX1, dY1, dZ1, dX2, dY2, dZ2);
}

int16_t Zav3DCtrl::AddTextString(uint32_t nColor, int16_t nFloor, int16_t nSPType, int32_t nSPID, double dHeight,
                                 double dWidth, double dX, double dY, double dZ, std::span<const double> lpdVect,
                                 const QString& cString) {
  itemsChanged_ = true;
  return scene_.AddTextString(nColor, nFloor, nSPType, nSPID, dHeight, dWidth, dX, dY, dZ, lpdVect,
                              utf8(cString));
}

int16_t Zav3DCtrl::Clear() {
  itemsChanged_ = true;
  scene_.Clear();
  scheduleFrame();
  return 0;
}

int16_t Zav3DCtrl::ReDraw() {
  scheduleFrame();
  return 0;
}

// --- masks and modes -----------------------------------------------------------------------

int16_t Zav3DCtrl::SetTypeMask(int16_t nCount, std::span<const int16_t> nTypes) {
  return scene_.SetTypeMask(nCount, nTypes);
}

int16_t Zav3DCtrl::ClearTypeMask() {
  scene_.ClearTypeMask();
  return 0;
}

int16_t Zav3DCtrl::SetFloorMask(int16_t nCount, std::span<const int16_t> nFloorNo) {
  return scene_.SetFloorMask(nCount, nFloorNo);
}

int16_t Zav3DCtrl::ClearFloorMask() {
  scene_.ClearFloorMask();
  return 0;
}

int16_t Zav3DCtrl::Set3DMode(int16_t nMode) {
  scene_.Set3DMode(nMode);
  return 0;
}

int16_t Zav3DCtrl::SetMarkDispMode(int16_t nDisp) {
  scene_.SetMarkDispMode(nDisp);
  scheduleFrame();
  return 0;
}

int16_t Zav3DCtrl::SetBackColor(uint32_t BackColor) {
  scene_.SetBackColor(BackColor);
  return 0;
}

int16_t Zav3DCtrl::SetMarkColor(uint32_t MarkColor) {
  scene_.SetMarkColor(MarkColor);
  return 0;
}

// --- lights --------------------------------------------------------------------------------

int16_t Zav3DCtrl::SetLightPosition(double dX, double dY, double dZ) {
  scene_.SetLightPosition(dX, dY, dZ);
  scheduleFrame();
  return 0;
}

int16_t Zav3DCtrl::SetLightStatus(int32_t nNo, int32_t bStatus) {
  scene_.SetLightStatus(nNo, bStatus);
  scheduleFrame();
  return 0;
}

int16_t Zav3DCtrl::SetLightDiffuseColor(int32_t nNo, double dR, double dG, double dB, double dA) {
  if (nNo < 0 || nNo > 7) return 0;
  scene_.SetLightDiffuseColor(nNo, dR, dG, dB, dA);
  scheduleFrame();
  return 0;
}

int16_t Zav3DCtrl::SetLightAmbientColor(double dR, double dG, double dB, double dA) {
  scene_.SetLightAmbientColor(dR, dG, dB, dA);
  scheduleFrame();
  return 0;
}

int16_t Zav3DCtrl::SetLightPositionEx(int32_t nNo, double dX, double dY, double dZ) {
  scene_.SetLightPositionEx(nNo, dX, dY, dZ);
  scheduleFrame();
  return 0;
}

// --- view ----------------------------------------------------------------------------------

int16_t Zav3DCtrl::ZoomFit() {
  scene_.ZoomFit();
  scheduleFrame();
  return 0;
}

int16_t Zav3DCtrl::SetViewAngle(double dAngleX, double dAngleY, double dAngleZ) {
  scene_.SetViewAngle(dAngleX, dAngleY, dAngleZ);
  scheduleFrame();
  return 0;
}

int16_t Zav3DCtrl::GetViewAngle(double& dAngleX, double& dAngleY, double& dAngleZ) const {
  scene_.GetViewAngle(dAngleX, dAngleY, dAngleZ);
  return 0;
}

int16_t Zav3DCtrl::SetViewArea(double dX1, double dY1, double dZ1, double dX2, double dY2, double dZ2) {
  scene_.SetViewArea(dX1, dY1, dZ1, dX2, dY2, dZ2);
  scheduleFrame();
  return 0;
}

int16_t Zav3DCtrl::GetViewArea(double& dX1, double& dY1, double& dZ1, double& dX2, double& dY2,
                               double& dZ2) const {
  scene_.GetViewArea(dX1, dY1, dZ1, dX2, dY2, dZ2);
  return 0;
}

int16_t Zav3DCtrl::SelectObject(int32_t nX, int32_t nY, int16_t& nSPType, int32_t& nSPID, int16_t& nFloor) {
  bool repaint = false;
  const int16_t r = scene_.SelectObject(nX, nY, nSPType, nSPID, nFloor, &repaint);
  if (repaint) scheduleFrame();
  return r;
}

int16_t Zav3DCtrl::ClearSelect() {
  if (scene_.ClearSelect()) scheduleFrame();
  return 0;
}

// --- image file ----------------------------------------------------------------------------

int16_t Zav3DCtrl::SaveImageFile(const QString& cFileName, int32_t nX, int32_t nY, int32_t nWidth,
                                 int32_t nHeight, int32_t nLap) {
  lastError_.clear();
  if (nWidth <= 0 || nHeight <= 0 || nX < 0 || nY < 0 || int64_t(nX) + nWidth > width() ||
      int64_t(nY) + nHeight > height()) {
    lastError_ = QStringLiteral("the rectangle %1, %2, %3 x %4 does not lie in the view of %5 x %6")
                     .arg(nX).arg(nY).arg(nWidth).arg(nHeight).arg(width()).arg(height());
    return -1;
  }
  // The framebuffer just rendered, read back; the back buffer after a swap holds nothing defined.
  QImage shot = grabFramebuffer();
  if (shot.isNull()) {
    lastError_ = QStringLiteral("the view could not be read");
    return -1;
  }
  shot = shot.scaled(width(), height()).convertToFormat(QImage::Format_RGB888);
  const size_t row = size_t(view3d::scene::bmpRowBytes(nWidth));
  std::vector<uint8_t> pixels(row * size_t(nHeight), 0);
  for (int32_t k = 0; k < nHeight; ++k) {
    const uchar* src = shot.constScanLine(shot.height() - 1 - (nY + k)) + size_t(nX) * 3;
    uint8_t* dst = pixels.data() + row * size_t(k);
    for (int32_t i = 0; i < nWidth; ++i) {
      dst[3 * i + 0] = src[3 * i + 2];
      dst[3 * i + 1] = src[3 * i + 1];
      dst[3 * i + 2] = src[3 * i + 0];
    }
  }
  std::string error;
  if (!view3d::scene::writeBmpFile(cFileName.toStdString(), nWidth, nHeight, pixels, nLap != 0, error)) {
    lastError_ = QString::fromStdString(error);
    return -1;
  }
  return 0;
}

void Zav3DCtrl::AboutBox() {
  QMessageBox::about(this, QString::fromLatin1(kName),
                     QStringLiteral("%1\nversion %2").arg(QString::fromLatin1(kName), QStringLiteral(ZAV3D_VERSION)));
}

// --- rendering -----------------------------------------------------------------------------

bool Zav3DCtrl::setUpContext() {
  if (glTried_) return glReady_;
  glTried_ = true;
  surface_->create();
  auto ctx = std::make_unique<QOpenGLContext>();
  ctx->setFormat(surfaceFormat());
  if (!surface_->handle() || !ctx->create() || !ctx->makeCurrent(surface_)) {
    lastError_ = QStringLiteral("no OpenGL context could be made");
    return false;
  }
  context_ = std::move(ctx);
  initializeGL();
  context_->doneCurrent();
  return glReady_;
}

void Zav3DCtrl::initializeGL() {
  QOpenGLContext* ctx = context_.get();
  if (!ctx || !ctx->isValid() || ctx->isOpenGLES() || !initializeOpenGLFunctions()) {
    glReady_ = false;
    lastError_ = QStringLiteral("no OpenGL 2.1 compatibility context");
    return;
  }
  glReady_ = true;
  litBuffer_ = FaceBuffer{};
  selectedBuffer_ = FaceBuffer{};
  arraysRevision_ = ~uint64_t(0);
  lightsValid_ = false;
  // Buffer objects are part of every OpenGL from 1.5 on; without them faces come from the
  // client's arrays.
  const QSurfaceFormat got = ctx->format();
  buffersUsable_ = got.version() >= qMakePair(1, 5);
  glClearColor(1, 1, 1, 1);
  glClearDepth(1.0);
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_NORMALIZE);
  glEnable(GL_COLOR_MATERIAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  applyLights();
}

namespace {

bool sameLight(const view3d::scene::Light& a, const view3d::scene::Light& b) {
  return a.on == b.on && (!a.on || (a.diffuse == b.diffuse && a.position == b.position));
}

}  // namespace

void Zav3DCtrl::applyLights() {
  // The lights live in the context's state: they are handed over again only when they changed.
  const auto& lights = scene_.lights();
  bool same = lightsValid_ && ambientSet_ == scene_.ambient();
  for (size_t i = 0; same && i < lights.size(); ++i) same = sameLight(lights[i], lightsSet_[i]);
  if (same) return;
  lightsSet_ = lights;
  ambientSet_ = scene_.ambient();
  lightsValid_ = true;
  // Set while the model-view matrix is the identity: the lights stay fixed to the viewer.
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  for (int i = 0; i < 8; ++i) {
    const view3d::scene::Light& l = lights[size_t(i)];
    const GLenum id = GLenum(GL_LIGHT0 + i);
    if (l.on) {
      const GLfloat pos[4] = {float(l.position[0]), float(l.position[1]), float(l.position[2]), 0.0f};
      glLightfv(id, GL_POSITION, pos);
      glLightfv(id, GL_DIFFUSE, l.diffuse.data());
      glEnable(id);
    } else {
      glDisable(id);
    }
  }
  glLightModelfv(GL_LIGHT_MODEL_AMBIENT, scene_.ambient().data());
  glEnable(GL_LIGHTING);
  glPopMatrix();
}

void Zav3DCtrl::setUpProjection() {
  const view3d::scene::ViewArea& a = scene_.viewArea();
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(a.xMin, a.xMax, a.yMin, a.yMax, a.zNear, a.zFar);
  gluLookAt(0, 0, 1, 0, 0, 0, 0, 1, 0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void Zav3DCtrl::resizeEvent(QResizeEvent* e) {
  scene_.Resize(e->size().width(), e->size().height());
  container_->setGeometry(QRect(QPoint(0, 0), e->size()));
  if (failure_) failure_->setGeometry(QRect(QPoint(0, 0), e->size()));
  QWidget::resizeEvent(e);
  scheduleFrame();
}

void Zav3DCtrl::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  setUpContext();
  QTimer::singleShot(0, this, &Zav3DCtrl::checkContext);
}

void Zav3DCtrl::checkContext() {
  if (glReady_ || !isVisible()) return;
  if (!glTried_) lastError_ = QStringLiteral("no OpenGL context could be made");
  // The window would cover the text.
  container_->hide();
  if (!failure_) {
    failure_ = new QLabel(initFailedText(), this);
    failure_->setAlignment(Qt::AlignCenter);
    failure_->setAutoFillBackground(true);
  }
  const Rgb c = view3d::scene::toRgb(scene_.backColour());
  const QColor back = QColor::fromRgbF(c.r, c.g, c.b);
  QPalette p = failure_->palette();
  p.setColor(QPalette::Window, back);
  p.setColor(QPalette::WindowText, back.lightnessF() > 0.5 ? Qt::black : Qt::white);
  failure_->setPalette(p);
  failure_->setGeometry(rect());
  failure_->show();
}

void Zav3DCtrl::paintEvent(QPaintEvent*) {
  // On the screen the window shows the view. An image of this widget or of a window holding it
  // is drawn without the windows inside: there the view is drawn as the window shows it.
  if (!redirected(nullptr)) {
    scheduleFrame();
    return;
  }
  const QImage shot = grabFramebuffer();
  if (shot.isNull()) return;
  QPainter p(this);
  p.drawImage(rect(), shot);
}

void Zav3DCtrl::scheduleFrame() {
  if (framePending_ || !glReady_) return;
  framePending_ = true;
  QCoreApplication::postEvent(surface_, new QEvent(kFrameEvent), Qt::LowEventPriority);
}

bool Zav3DCtrl::drawIntoFrame() {
  const qreal ratio = surface_->devicePixelRatio();
  const QSize size = QSize(std::max(1, width()), std::max(1, height())) * ratio;
  if (!frame_ || frame_->size() != size) {
    frame_.reset();
    QOpenGLFramebufferObjectFormat f;
    f.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    f.setInternalTextureFormat(GL_RGBA8);
    frame_ = std::make_unique<QOpenGLFramebufferObject>(size, f);
  }
  if (!frame_->isValid() || !frame_->bind()) return false;
  paintGL();
  return true;
}

void Zav3DCtrl::drawFrame() { drawFrame(nullptr); }

bool Zav3DCtrl::drawFrame(QImage* shown) {
  if (!glReady_ || !surface_->isExposed() || !context_->makeCurrent(surface_)) return false;
  // Drawn into the framebuffer the images are read from, then copied to the window: the
  // window's own buffers rasterise ties between faces in one plane another way.
  if (!drawIntoFrame()) return false;
  QOpenGLFramebufferObject::blitFramebuffer(nullptr, frame_.get(), GL_COLOR_BUFFER_BIT, GL_NEAREST);
  frame_->release();
  if (shown) *shown = readFramebuffer(frame_->size());
  context_->swapBuffers(surface_);
  emit frameSwapped();
  return true;
}

QImage Zav3DCtrl::shownFrame() {
  QImage shown;
  return drawFrame(&shown) ? shown : QImage();
}

QImage Zav3DCtrl::readFramebuffer(QSize size) {
  // Read as the window shows it: opaque.
  QImage img(size, QImage::Format_RGBX8888);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  glReadPixels(0, 0, size.width(), size.height(), GL_RGBA, GL_UNSIGNED_BYTE, img.bits());
  img = img.mirrored().convertToFormat(QImage::Format_RGB32);
  img.setDevicePixelRatio(surface_->devicePixelRatio());
  return img;
}

QImage Zav3DCtrl::grabFramebuffer() {
  if (!setUpContext() || !context_->makeCurrent(surface_) || !drawIntoFrame()) return {};
  QImage img = readFramebuffer(frame_->size());
  frame_->release();
  return img;
}

void Zav3DCtrl::paintGL() {
  if (!glReady_) return;
  const qreal ratio = surface_->devicePixelRatio();
  glViewport(0, 0, GLsizei(width() * ratio), GLsizei(height() * ratio));
  const Rgb back = view3d::scene::toRgb(scene_.backColour());
  glClearColor(back.r, back.g, back.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  setUpProjection();
  applyLights();
  glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);

  // Outlines need the edge flags of the client arrays.
  prepareFaces(buffersWanted_ && buffersUsable_ && scene_.fillMode() != 0);

  glPushMatrix();
  // The view rotation about z, x and y, as fitting and picking use it.
  const view3d::scene::Matrix4 r = scene_.viewRotation();
  GLdouble m[16];
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) m[col * 4 + row] = r[size_t(row)][size_t(col)];
  glMultMatrixd(m);

  const GLenum mode = scene_.fillMode() == 0 ? GL_LINE : GL_FILL;
  glPolygonMode(GL_FRONT_AND_BACK, mode);
  drewFromBuffers_ = arraysBuffered_;
  trianglesHandedOver_ = 0;
  if (arraysBuffered_) {
    drawBuffer(litBuffer_, arrays_.lit, true);
    drawBuffer(selectedBuffer_, arrays_.selected, false);
  } else {
    drawFaces(arrays_.lit, true);
    drawFaces(arrays_.selected, false);
  }
  drawLines();
  // Texts lower than a few pixels on the screen cannot be read and are left out, as the drawing
  // view leaves them out: a large scene at its fitted size turns as fast as its faces. The view
  // is parallel, so a text shows its size times the zoom, squashed as the turn tips it away: one
  // edge-on is left out (its outline alone showed a side's mark seen from above as a streak), and
  // so is a face's label turned away with its culled face. A free text (a grid name) shows from
  // behind as well, as its solid glyphs do: turned over, the view still names its grid lines.
  const view3d::scene::ViewArea& area = scene_.viewArea();
  const double across = std::abs(area.xMax - area.xMin);
  const double pixelsPerUnit = across > 0 ? double(width()) / across : 0;
  for (const TextLayout& l : textLayouts_) {
    const DrawItem& t = scene_.items()[l.item];
    // It shows no larger than its height: most texts of a large scene go by this alone.
    if (t.height * pixelsPerUnit < kMinTextPixels) continue;
    if (view3d::scene::shownTextPixels(t, l.turn, r, pixelsPerUnit) >= kMinTextPixels) drawText(t, l);
  }

  glPopMatrix();
  glFlush();
}

void Zav3DCtrl::prepareFaces(bool buffered) {
  if (arraysRevision_ == scene_.revision() && arraysBuffered_ == buffered) return;
  using view3d::scene::FaceLayout;
  arrays_ = view3d::scene::buildFaceArrays(scene_, buffered ? FaceLayout::SharedVertices : FaceLayout::PerTriangle);
  arraysRevision_ = scene_.revision();
  arraysBuffered_ = false;
  if (buffered) {
    if (upload(arrays_.lit, litBuffer_) && upload(arrays_.selected, selectedBuffer_)) {
      arraysBuffered_ = true;
      // The points live in the buffers now; the triangles stay to choose those facing the eye.
      for (FaceBatch* b : {&arrays_.lit, &arrays_.selected}) {
        FaceBatch kept;
        kept.indices = std::move(b->indices);
        kept.facing = std::move(b->facing);
        kept.largest = b->largest;
        *b = std::move(kept);
      }
    } else {
      // This context cannot hold them: the client's arrays from now on.
      releaseBuffers();
      buffersUsable_ = false;
      arrays_ = view3d::scene::buildFaceArrays(scene_, FaceLayout::PerTriangle);
      arraysRevision_ = scene_.revision();
    }
  }
  layOutTexts();
}

bool Zav3DCtrl::upload(const FaceBatch& batch, FaceBuffer& into) {
  for (int i = 0; i < 32 && glGetError() != GL_NO_ERROR; ++i) {
  }
  into.indexCount = GLsizei(batch.indices.size());
  if (into.indexCount == 0) return true;
  if (into.vertices == 0) glGenBuffers(1, &into.vertices);
  if (into.indices == 0) glGenBuffers(1, &into.indices);
  if (into.vertices == 0 || into.indices == 0) return false;
  const auto bytes = [](const std::vector<float>& v) { return GLsizeiptr(v.size() * sizeof(float)); };
  into.normalsAt = bytes(batch.positions);
  into.coloursAt = into.normalsAt + bytes(batch.normals);
  glBindBuffer(GL_ARRAY_BUFFER, into.vertices);
  glBufferData(GL_ARRAY_BUFFER, into.coloursAt + bytes(batch.colours), nullptr, GL_STATIC_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes(batch.positions), batch.positions.data());
  glBufferSubData(GL_ARRAY_BUFFER, into.normalsAt, bytes(batch.normals), batch.normals.data());
  glBufferSubData(GL_ARRAY_BUFFER, into.coloursAt, bytes(batch.colours), batch.colours.data());
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, into.indices);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(batch.indices.size() * sizeof(uint32_t)), batch.indices.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  return glGetError() == GL_NO_ERROR;
}

void Zav3DCtrl::releaseBuffers() {
  for (FaceBuffer* b : {&litBuffer_, &selectedBuffer_}) {
    if (b->vertices != 0) glDeleteBuffers(1, &b->vertices);
    if (b->indices != 0) glDeleteBuffers(1, &b->indices);
    *b = FaceBuffer{};
  }
  arraysRevision_ = ~uint64_t(0);
}

void Zav3DCtrl::drawBuffer(const FaceBuffer& b, const FaceBatch& batch, bool lit) {
  if (b.indexCount == 0) return;
  // Only the triangles that may face the eye: the GL would cull the others, after turning and
  // lighting their points. They go over the buffer's own indices, which are never fewer.
  const view3d::scene::Matrix4 r = scene_.viewRotation();
  const view3d::scene::ViewArea& area = scene_.viewArea();
  const qreal ratio = surface_->devicePixelRatio();
  const double reach = std::max({std::abs(area.xMin), std::abs(area.xMax), std::abs(area.yMin), std::abs(area.yMax)});
  view3d::scene::frontTriangles(batch, {r[0][0], r[0][1], r[0][2]}, {r[1][0], r[1][1], r[1][2]},
                                double(width()) * ratio / (area.xMax - area.xMin),
                                double(height()) * ratio / (area.yMax - area.yMin), reach, frontScratch_);
  const GLsizei count = GLsizei(std::min(frontScratch_.size(), size_t(b.indexCount)));
  trianglesHandedOver_ += size_t(count) / 3;
  if (count == 0) return;
  if (!lit) glDisable(GL_LIGHTING);
  glBindBuffer(GL_ARRAY_BUFFER, b.vertices);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.indices);
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(count) * GLsizeiptr(sizeof(uint32_t)), frontScratch_.data());
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, nullptr);
  glNormalPointer(GL_FLOAT, 0, reinterpret_cast<const void*>(b.normalsAt));
  glColorPointer(3, GL_FLOAT, 0, reinterpret_cast<const void*>(b.coloursAt));
  // In parts, each flushed: a software GL rasterises the triangles handed over on its threads
  // while the next part is set up, instead of after all of them. The triangles and their order
  // are the same, and so is the picture.
  const GLsizei part = GLsizei(3 * kTrianglesPerFlush);
  for (GLsizei at = 0; at < count; at += part) {
    glDrawElements(GL_TRIANGLES, std::min(part, count - at), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(uintptr_t(at) * sizeof(uint32_t)));
    if (count - at > part) glFlush();
  }
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  if (!lit) glEnable(GL_LIGHTING);
}

void Zav3DCtrl::drawFaces(const FaceBatch& batch, bool lit) {
  if (batch.vertexCount() == 0) return;
  if (!lit) glDisable(GL_LIGHTING);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  // Edge flags matter only to outlines; filled faces go without them (a faster path).
  const bool outlines = scene_.fillMode() == 0;
  if (outlines) {
    glEnableClientState(GL_EDGE_FLAG_ARRAY);
    glEdgeFlagPointer(0, batch.edges.data());
  }
  glVertexPointer(3, GL_FLOAT, 0, batch.positions.data());
  glNormalPointer(GL_FLOAT, 0, batch.normals.data());
  glColorPointer(3, GL_FLOAT, 0, batch.colours.data());
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(batch.vertexCount()));
  if (outlines) glDisableClientState(GL_EDGE_FLAG_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  if (!lit) glEnable(GL_LIGHTING);
}

void Zav3DCtrl::drawLines() {
  const view3d::scene::LineBatch& lines = arrays_.lines;
  if (lines.vertexCount() == 0) return;
  glDisable(GL_LIGHTING);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, lines.positions.data());
  glColorPointer(3, GL_FLOAT, 0, lines.colours.data());
  glDrawArrays(GL_LINES, 0, GLsizei(lines.vertexCount()));
  glDisableClientState(GL_COLOR_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  glEnable(GL_LIGHTING);
}

void Zav3DCtrl::layOutTexts() {
  // A pick moves the revision but changes no text: the layout stands, as long as the same items
  // show the same texts.
  if (!itemsChanged_ && laidOut_ == arrays_.texts) return;
  itemsChanged_ = false;
  laidOut_ = arrays_.texts;
  textLayouts_.clear();
  textLayouts_.reserve(arrays_.texts.size());
  std::vector<view3d::scene::Matrix4> turns;
  turns.reserve(arrays_.texts.size());
  for (size_t i : arrays_.texts) turns.push_back(view3d::scene::textTurn(scene_.items()[i]));
  const std::vector<view3d::scene::Point3> anchors = view3d::scene::textAnchors(scene_.items(), arrays_.texts, turns);
  for (size_t k = 0; k < arrays_.texts.size(); ++k) {
    const size_t i = arrays_.texts[k];
    const DrawItem& t = scene_.items()[i];
    TextLayout& l = textLayouts_.emplace_back();
    l.item = i;
    l.codes = QString::fromStdString(t.text).toUcs4();
    l.at = anchors[k];
    l.turn = turns[k];
    for (int row = 0; row < 4; ++row)
      for (int col = 0; col < 4; ++col)
        l.facing[row * 4 + col] = l.turn[size_t(row)][size_t(col)];  // read by OpenGL as the transpose
  }
}

void Zav3DCtrl::drawText(const DrawItem& t, const TextLayout& layout) {
  const Rgb c = view3d::scene::toRgb(t.colour);
  glDisable(GL_LIGHTING);
  glColor3f(c.r, c.g, c.b);
  glPushAttrib(GL_POLYGON_BIT);
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  glPushMatrix();
  glTranslated(layout.at.x, layout.at.y, layout.at.z);
  glMultMatrixd(layout.facing);

  const QList<uint>& codes = layout.codes;
  const double n = double(codes.size());
  glTranslated(-n * t.width * OutlineFont::kAdvance * 0.5, -t.height * 0.5, 0);
  glEnableClientState(GL_VERTEX_ARRAY);
  for (uint code : codes) {
    const GlyphMesh& g = font_.glyph(char32_t(code));
    if (g.vertexCount() > 0) {
      glPushMatrix();
      glScaled(t.width, t.height, 0.0);
      glVertexPointer(3, GL_FLOAT, 0, g.triangles.data());
      glDrawArrays(GL_TRIANGLES, 0, GLsizei(g.vertexCount()));
      // Filled alone, a stroke thinner than a pixel on the screen covers no pixel's centre and
      // is lost ("FF1" read "FF-"); a line lights a pixel at every step along the outline.
      glVertexPointer(3, GL_FLOAT, 0, g.edges.data());
      glDrawArrays(GL_LINES, 0, GLsizei(g.edgeVertexCount()));
      glPopMatrix();
    }
    glTranslated(t.width * OutlineFont::kAdvance, 0, 0);
  }
  glDisableClientState(GL_VERTEX_ARRAY);
  glPopMatrix();
  glPopAttrib();
  glEnable(GL_LIGHTING);
}

// --- events --------------------------------------------------------------------------------

bool Zav3DCtrl::event(QEvent* e) {
  // The arrow keys always reach KeyDown; a container never takes them for moving the focus.
  if (e->type() == QEvent::ShortcutOverride) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (view3d::scene::isArrowKey(virtualKeyCode(*k))) {
      e->accept();
      return true;
    }
  }
  return QWidget::event(e);
}

void Zav3DCtrl::keyPressEvent(QKeyEvent* e) {
  int16_t code = virtualKeyCode(*e);
  if (code != 0) emit KeyDown(code, keyShift(e->modifiers()));
  // every typed character, the control characters of Enter, Esc, Tab and Backspace included
  const QString text = e->text();
  if (!text.isEmpty()) {
    int16_t ascii = int16_t(text.at(0).unicode());
    emit KeyPress(ascii);
  }
  e->accept();
}

// A key held down is down until it is let go: the X window system repeats it as a release and a
// press each time, and only the last release is the key's.
void Zav3DCtrl::keyReleaseEvent(QKeyEvent* e) {
  if (e->isAutoRepeat()) {
    e->accept();
    return;
  }
  int16_t code = virtualKeyCode(*e);
  if (code != 0) emit KeyUp(code, keyShift(e->modifiers()));
  e->accept();
}

void Zav3DCtrl::mousePressEvent(QMouseEvent* e) {
  QWidget::mousePressEvent(e);
  setFocus(Qt::MouseFocusReason);
  const int16_t b = buttonOf(e->button());
  if (b == 0) return;
  const QPoint p = e->position().toPoint();
  emit OnButtonDown(b, p.x(), p.y(), modifierState(e->modifiers()));
}

void Zav3DCtrl::mouseReleaseEvent(QMouseEvent* e) {
  QWidget::mouseReleaseEvent(e);
  const int16_t b = buttonOf(e->button());
  if (b == 0) return;
  const QPoint p = e->position().toPoint();
  emit OnButtonUp(b, p.x(), p.y(), modifierState(e->modifiers()));
}

void Zav3DCtrl::mouseMoveEvent(QMouseEvent* e) {
  QWidget::mouseMoveEvent(e);
  const QPoint p = e->position().toPoint();
  emit OnMouseMove(p.x(), p.y(), modifierState(e->modifiers()));
}

// The second press of a double click is the double click alone (the base class would also hand
// it on as a press, a second OnButtonDown).
void Zav3DCtrl::mouseDoubleClickEvent(QMouseEvent* e) {
  e->accept();
  setFocus(Qt::MouseFocusReason);
  emit DblClick();
}

// Only the wheel's turn is reported, Alt held or not (platform::keys::wheelTurn): a sideways
// tilt or swipe, or a touchpad's scroll ending with no distance, is passed on untouched, so a
// host never reads a distance of 0 as a step.
void Zav3DCtrl::wheelEvent(QWheelEvent* e) {
  // A touchpad's long swipe can come as one distance past 16 bits: it keeps its way.
  const int turn = std::clamp(platform::keys::wheelTurn(*e), -32768, 32767);
  if (turn == 0) {
    e->ignore();
    return;
  }
  view3d::scene::HeldButtons held;
  held.left = e->buttons().testFlag(Qt::LeftButton);
  held.right = e->buttons().testFlag(Qt::RightButton);
  held.middle = e->buttons().testFlag(Qt::MiddleButton);
  emit OnMouseWheel(int16_t(turn), view3d::scene::wheelButton(held), modifierState(e->modifiers()));
  e->accept();
}

}  // namespace view3d
