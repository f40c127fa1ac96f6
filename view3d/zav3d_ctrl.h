// Zav3DCtrl, the 3D view of the plan editor: the host hands it flat faces, lines and texts one by
// one, each tagged with a member type, a member id and a storey; the view draws them lit through
// an orthographic projection, hides them by type and storey, tells which face lies under a
// window point, writes the view to a bitmap file, and reports mouse, wheel and keys to the host
// as signals (it does not turn or move the view by itself).
//
// The methods keep the host's names and parameter order and give 0, or -1 on failure. The scene
// itself (items, masks, view arithmetic, picking) lives in view3d::scene without GL; this widget
// draws it on an OpenGL 2.1 compatibility context.
//
// Faces are put into vertex buffers once after every change of the scene (items, masks, labels,
// selection) and drawn from there at every frame, so turning the view only changes the matrices.
// Outline drawing, and a context that cannot hold the buffers, draw from the client's arrays.
//
// The view draws in a native window of its own that fills the widget (a window container), so
// the top-level window is not composed again at every frame, which in software GL cost about as
// much as the drawing itself. Every frame is drawn into one framebuffer and copied (blitted) to
// that window; images of the view (grabFramebuffer, SaveImageFile, a grab of the widget or of a
// screen holding it) read the same framebuffer, so they show exactly what is on the screen. The
// window takes no input: mouse, wheel and keys reach this widget as they reach any other.
#pragma once

#include <QImage>
#include <QOpenGLFunctions_2_1>
#include <QLabel>
#include <QString>
#include <QSurfaceFormat>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "view3d/outline_font.h"
#include "view3d/scene/face_arrays.h"
#include "view3d/scene/scene.h"

class QOpenGLContext;
class QOpenGLFramebufferObject;

namespace view3d {

class Zav3DCtrl : public QWidget, protected QOpenGLFunctions_2_1 {
  Q_OBJECT

 public:
  static constexpr const char* kName = "Zav3DCtrl";
  // The faces drawn from buffers go to GL in parts of this many triangles, each flushed.
  static constexpr int kTrianglesPerFlush = 16384;
  // Shown when no GL context could be set up.
  static QString initFailedText();
  // The formats of the view's window and context, and those of the framebuffer every frame is
  // drawn into: colour of 8 bits a channel, depth of 24 bits with its stencil, no multisampling.
  static QSurfaceFormat surfaceFormat();

  explicit Zav3DCtrl(QWidget* parent = nullptr);
  ~Zav3DCtrl() override;

  int16_t AddPlane(uint32_t nColor, int16_t nFloor, int16_t nSPType, int32_t nSPID, int32_t nCount,
                   std::span<const double> lpdX, std::span<const double> lpdY, std::span<const double> lpdZ,
                   std::span<const double> lpdVect, uint32_t nTextColor, double dHeight, double dWidth,
                   const QString& cStr);
  int16_t ReDraw();
  int16_t ZoomFit();
  int16_t SetViewAngle(double dAngleX, double dAngleY, double dAngleZ);
  int16_t Clear();
  int16_t SetTypeMask(int16_t nCount, std::span<const int16_t> nTypes);
  int16_t ClearTypeMask();
  int16_t SetFloorMask(int16_t nCount, std::span<const int16_t> nFloorNo);
  int16_t ClearFloorMask();
  int16_t Set3DMode(int16_t nMode);
  int16_t GetViewArea(double& dX1, double& dY1, double& dZ1, double& dX2, double& dY2, double& dZ2) const;
  int16_t SetViewArea(double dX1, double dY1, double dZ1, double dX2, double dY2, double dZ2);
  int16_t SetMarkDispMode(int16_t nDisp);
  int16_t SetBackColor(uint32_t BackColor);
  int16_t SetMarkColor(uint32_t MarkColor);
  int16_t SetLightPosition(double dX, double dY, double dZ);
  int16_t GetViewAngle(double& dAngleX, double& dAngleY, double& dAngleZ) const;
  int16_t SelectObject(int32_t nX, int32_t nY, int16_t& nSPType, int32_t& nSPID, int16_t& nFloor);
  int16_t ClearSelect();
  int16_t AddLine(uint32_t nColor, int16_t nFloor, int16_t nSPType, int32_t nSPID, double dX1, double dY1,
                  double dZ1, double dX2, double dY2, double dZ2);
  int16_t AddTextString(uint32_t nColor, int16_t nFloor, int16_t nSPType, int32_t nSPID, double dHeight,
                        double dWidth, double dX, double dY, double dZ, std::span<const double> lpdVect,
                        const QString& cString);
  int16_t SetLightStatus(int32_t nNo, int32_t bStatus);
  int16_t SetLightDiffuseColor(int32_t nNo, double dR, double dG, double dB, double dA);
  int16_t SetLightAmbientColor(double dR, double dG, double dB, double dA);
  int16_t SetLightPositionEx(int32_t nNo, double dX, double dY, double dZ);
  // (nX, nY) is the lower left corner in window pixels counted from the lower left of the view.
  // -1 when the rectangle is empty or leaves the view, the view cannot be read, or the file
  // cannot be written (nothing is left behind then).
  int16_t SaveImageFile(const QString& cFileName, int32_t nX, int32_t nY, int32_t nWidth, int32_t nHeight,
                        int32_t nLap);
  void AboutBox();

  const view3d::scene::Scene& scene() const { return scene_; }
  // False until the GL context is set up, and for good when that failed.
  bool glReady() const { return glReady_; }
  QString lastError() const { return lastError_; }
  // On (the default): faces drawn from vertex buffers where the context can hold them. Off: from
  // the client's arrays, as outline drawing does; the two draw the same picture.
  void setVertexBuffers(bool on);
  // True when the last frame drew its faces from vertex buffers.
  bool drewFromBuffers() const { return drewFromBuffers_; }
  // The triangles the last frame drawn from buffers handed to GL: those that may face the eye.
  size_t trianglesHandedOver() const { return trianglesHandedOver_; }
  // The scene drawn now into an image of the view's size, through the drawing of every frame
  // and into a framebuffer of the formats of the screen's; null before the GL context is set
  // up. (What the window shows after a swap cannot be read back.)
  QImage grabFramebuffer();
  // Draws a frame into the window and gives it as the window's buffer holds it before it is
  // shown; null when the window is not on the screen or has no context.
  QImage shownFrame();
  // The view's GL context; null until it is set up.
  QOpenGLContext* context() const { return context_.get(); }

 signals:
  void KeyPress(int16_t& nKeyAscii);
  void KeyDown(int16_t& nKeyCode, int16_t nShift);
  void KeyUp(int16_t& nKeyCode, int16_t nShift);
  void DblClick();
  void OnButtonDown(int16_t nButton, int32_t nX, int32_t nY, int16_t nKeyState);
  void OnMouseMove(int32_t nX, int32_t nY, int16_t nKeyState);
  void OnButtonUp(int16_t nButton, int32_t nX, int32_t nY, int16_t nKeyState);
  void OnMouseWheel(int16_t nDelta, int16_t nButton, int16_t nKeyState);
  // A frame was drawn and shown on the screen.
  void frameSwapped();

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void showEvent(QShowEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;

 private:
  class Surface;
  // Sets up the context on the view's window once; false when that failed.
  bool setUpContext();
  void initializeGL();
  // One frame into whatever framebuffer is bound, of the view's size.
  void paintGL();
  // Asks for a frame; frames asked for before the last one was drawn make one frame.
  void scheduleFrame();
  // Draws a frame into the window and shows it.
  void drawFrame();
  // The same, handing back the window's buffer as it is shown when asked for; false when no
  // frame was drawn.
  bool drawFrame(QImage* shown);
  // Draws a frame into frame_, left bound; false when it cannot be made.
  bool drawIntoFrame();
  // The bound framebuffer, top row first.
  QImage readFramebuffer(QSize size);
  void applyLights();
  void setUpProjection();
  // The faces drawn from client arrays, with edge flags for outline drawing.
  void drawFaces(const view3d::scene::FaceBatch& batch, bool lit);
  void drawLines();

  // One batch of faces in a vertex buffer (positions, then normals, then colours) and its index
  // buffer, which every frame fills with the triangles that may face the eye.
  struct FaceBuffer {
    GLuint vertices = 0, indices = 0;
    GLsizei indexCount = 0;
    GLintptr normalsAt = 0, coloursAt = 0;
  };
  // Brings the arrays and the buffers up to the scene; false when the buffers could not be made
  // (the faces are then in the client arrays).
  void prepareFaces(bool buffered);
  bool upload(const view3d::scene::FaceBatch& batch, FaceBuffer& into);
  void drawBuffer(const FaceBuffer& b, const view3d::scene::FaceBatch& batch, bool lit);
  void releaseBuffers();
  // A text's characters, where it is drawn (its anchor, or its place in a stack of labels that
  // would cover one another) and its turn to face along its facing vector, worked out once per
  // scene change rather than at every frame.
  struct TextLayout {
    size_t item = 0;
    QList<uint> codes;
    view3d::scene::Point3 at;
    view3d::scene::Matrix4 turn{};
    GLdouble facing[16] = {};
  };
  void layOutTexts();
  void drawText(const view3d::scene::DrawItem& text, const TextLayout& layout);
  // Shows the back colour and the failure text when no GL context could be set up.
  void checkContext();

  view3d::scene::Scene scene_;
  view3d::scene::FaceArrays arrays_;
  uint64_t arraysRevision_ = ~uint64_t(0);
  bool arraysBuffered_ = false;
  FaceBuffer litBuffer_, selectedBuffer_;
  bool buffersWanted_ = true;
  bool buffersUsable_ = false;
  bool drewFromBuffers_ = false;
  size_t trianglesHandedOver_ = 0;
  std::vector<uint32_t> frontScratch_;
  std::vector<TextLayout> textLayouts_;
  // The texts laid out, and whether items came or went since.
  std::vector<size_t> laidOut_;
  bool itemsChanged_ = true;
  // The lights as last handed to GL: set again only when they change.
  std::array<view3d::scene::Light, 8> lightsSet_{};
  std::array<float, 4> ambientSet_{};
  bool lightsValid_ = false;
  OutlineFont font_;
  std::vector<float> glyphScratch_;
  std::unique_ptr<QOpenGLContext> context_;
  Surface* surface_ = nullptr;       // owned by the container
  QWidget* container_ = nullptr;
  // Every frame is drawn here, and copied to the window or read back.
  std::unique_ptr<QOpenGLFramebufferObject> frame_;
  bool framePending_ = false;
  bool glReady_ = false;
  bool glTried_ = false;
  QString lastError_;
  QLabel* failure_ = nullptr;
};

}  // namespace view3d
