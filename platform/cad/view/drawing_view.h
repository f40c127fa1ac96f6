#pragma once
// The drawing on screen: a widget that paints a Document through the Renderer and turns the
// mouse and keyboard into signals in drawing coordinates, with the input aids the plan
// commands use: rubber bands from fixed points, a frame dragged with the cursor, angle snapping
// about a base point, automatic snapping marks, and texts fixed to the window.
//
// The scene (the document's elements) is painted into an image kept between paints: rubber
// bands, frames and marks are painted over it. The kept image wraps round: a pan by whole
// pixels moves only where the picture starts in it and paints the strip that came into view
// over the part that left, so no pixel of the rest is moved. The image is brought up to date at
// paints and on reDraw(): what changed is painted again (the parts of elements edited, selected
// or given another look; the whole picture for colours, layers, options and views), nothing
// when nothing did; while the draw lock is set the last image stays on screen.
//
// Events: buttons 1 left, 2 right, 3 middle; shift state bits 1 Shift, 2 Ctrl, 4 Alt; keys as
// Windows virtual-key codes (vkCode()). The wheel reports a 16-bit delta whose bit 15 set means
// towards the user (wheelZoomsOut()), for every turn, whatever keys are held; a sideways tilt
// reports nothing. A drag with the pan button (middle by default) pans the
// view itself when the pointer moved by more than one drawing unit in x or in y, then emits
// viewDragged(); the press and release are still reported.
#include <QImage>
#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "platform/cad/document.h"
#include "platform/cad/rubber_mode.h"
#include "platform/cad/view/renderer.h"
#include "platform/cad/view/viewport.h"

class QPaintDevice;
class QPainter;
class QRegion;

namespace platform::cad::view {

// Mouse pointer kinds.
enum CursorKind {
  kCursorArrow = 0,
  kCursorNormal = 1,  // the drawing cross
  kCursorPointer = 2,
  kCursorHand = 3,
  kCursorBusy = 4,
  kCursorMove = 5,
};

// Shift state bits of the events.
enum ShiftBits { kShiftKey = 1, kCtrlKey = 2, kAltKey = 4 };

// Marks anchored to the window rather than the drawing.
inline constexpr int kMarkWindowTopLeft = 6;

struct SnapOptions {
  bool ends = true;       // end points and vertices
  bool middles = true;    // middles of lines and sides
  bool centres = true;    // centres of circles and arcs
  bool crossings = true;  // crossings of lines and sides near the point
  bool marks = true;      // point elements and the places of texts
};

// The names of the line types by index from 0 (type index + 1); empty past the last.
QString lineTypeName(int index);

// The Windows virtual-key code of a Qt key (0 when none): letters, digits, F1-F24, arrows,
// page keys, Shift 16, Ctrl 17, Alt 18, Enter 13, Esc 27, the keypad (digits 96-105,
// * 106, + 107, - 109, . 110, / 111 with the keypad modifier).
int vkCode(int qtKey, bool keypad);

// Prints the document on a paint device (a printer or a PDF writer): the drawing point
// `origin` at the bottom left of the page, `factor` millimetres of paper per drawing unit.
// False when the device cannot be painted on.
bool printDocument(const Document& document, QPaintDevice& device, Point origin, double factor,
                   const RenderOptions& options);

class DrawingView : public QWidget {
  Q_OBJECT

 public:
  explicit DrawingView(QWidget* parent = nullptr);
  ~DrawingView() override;

  // The document shown; not owned. nullptr shows an empty drawing.
  void setDocument(Document* document);
  Document* document() const { return doc_; }

  // --- View ------------------------------------------------------------------------------------
  // The document's drawing area (x1, y1, x2, y2) and factor.
  bool setDrawArea(const Rect& area, double factor);
  DrawArea drawArea() const;
  bool setViewArea(const Rect& area);
  Rect viewArea() const { return viewport().viewArea(); }
  // The view's arithmetic at the widget's present size (shown or not).
  const Viewport& viewport() const;
  // Every visible element in view (the drawing area when there is none).
  void zoomFit();
  // The rectangle between two corners in view.
  void zoomRect(Point a, Point b);
  void zoomIn();
  void zoomOut();
  void panStep(PanDirection direction);
  // Page Up / keypad + zoom in, Page Down / keypad - zoom out, the arrows pan by a tenth; true
  // when the key moved the view (it is then redrawn).
  bool navigateKey(int vk);
  // The wheel as keypad + (away from the user) or keypad - (towards).
  void navigateWheel(int delta16);
  // When set, the view zooms and pans by itself on the wheel and the keys of navigateKey.
  void setAutoNavigate(bool on) { autoNavigate_ = on; }
  // The button whose drag pans (3 middle, 2 right; 0 none).
  void setPanButton(int button) { panButton_ = button; }

  // Brings the scene up to date (nothing while the draw lock is set; then at the first paint
  // after): what changed is painted again, the parts of elements whose look or selection changed
  // alone, and nothing when nothing did; a picture moved by pans is painted whole.
  void reDraw();
  void setDrawLock(bool locked) { drawLock_ = locked; }
  bool drawLock() const { return drawLock_; }
  void setCursorType(int kind);
  int cursorType() const { return cursorType_; }
  void setRenderOptions(const RenderOptions& options);
  const RenderOptions& renderOptions() const { return options_; }
  // What the last full paint of the scene did.
  const RenderStats& lastStats() const { return stats_; }

  // --- Picking and snapping ----------------------------------------------------------------------
  void setPickSize(int pixels) { pickSize_ = pixels; }
  int pickSize() const { return pickSize_; }
  // Drawing length of one pick-size unit at the present zoom.
  double pickUnit() const { return viewport().pickUnit(pickSize_); }
  void setAutoSnap(bool on);
  bool autoSnap() const { return autoSnap_; }
  void setSnapOptions(const SnapOptions& options) { snapOptions_ = options; }
  // The pick tolerance of a selection at a point, in pixels.
  void setSelectAreaSize(int pixels) { selectAreaSize_ = pixels; }
  int selectAreaSize() const { return selectAreaSize_; }
  // The document's masked selection with the view's tolerance: a box with equal corners picks
  // at a point within selectAreaSize pixels. Gives the count hit.
  int maskedSelect(const Rect& box, bool add);
  // The palette entry the view is painted with behind the elements (0 unless set).
  void setBackgroundColor(int entry);
  int backgroundColor() const { return options_.backgroundEntry; }
  // Selected elements show in this palette entry (-1: the selection colour of the options).
  void setSelectColor(int entry);
  int selectColor() const { return options_.selectionEntry; }
  // The snap point of the shown elements nearest to p, within 20 pick units; take shows it as
  // the taken point.
  std::optional<Point> snapPoint(Point p, bool take);
  // Angle snapping: reported points are kept on the nearest ray from base at angle + k x step
  // (degrees; a step of 180 keeps them on the line through base).
  void setAngleInfo(Point base, double angle, double step);
  void setAngleMode(bool on) { angleMode_ = on; }
  bool angleMode() const { return angleMode_; }
  // p as angle snapping reports it.
  Point constrained(Point p) const;

  // --- Rubber bands and drags ---------------------------------------------------------------------
  void setFixedPoint(int index, Point p);
  std::optional<Point> fixedPoint(int index) const;
  void setRubber(RubberMode mode);
  int rubber() const { return rubber_; }
  // The middle of the rubber arc as the pointer dragged it round from its start (either way);
  // none before the pointer moved or without a rubber arc.
  std::optional<Point> rubberArcMiddle() const;
  // Clears the rubber band and its fixed points.
  void resetRubber();
  // A frame width x height (drawing units) follows the cursor by its bottom-left corner.
  void setDragFrame(double width, double height);
  bool dragFrameShown() const { return dragFrame_.has_value(); }
  // The elements follow the cursor, displaced by cursor - base and turned by angle degrees
  // (counter-clockwise) about it, until resetDrag().
  void setDrag(std::vector<ElementNo> elements, Point base, double angle = 0);
  bool dragShown() const { return !dragElements_.empty(); }
  // Ends the frame and the element drag.
  void resetDrag();
  // The last cursor position in drawing units (after angle snapping).
  Point cursorPoint() const { return cursor_; }

  // --- Marks fixed to the window -------------------------------------------------------------------
  // A text over the drawing: mode 6 places it at (x, y) pixels from the window's top-left corner;
  // any other mode at drawing point (x, y). Height and width in pixels (mode 6) or drawing
  // units; alignment as texts. Gives the mark's handle (above 0).
  int addMarkString(int mode, int color, double x, double y, double height, double width, double angle,
                    int alignment, const QString& font, const QString& text);
  bool markRemove(int handle);
  int markCount() const { return static_cast<int>(marks_.size()); }

  // --- Printing --------------------------------------------------------------------------------------
  // Reports progress() while it prints; a receiver that sets the cancel flag (not 0) stops the
  // print, which then gives false.
  bool printOut(QPaintDevice& device, Point origin, double factor, bool mono = false);
  void setCancelFlag(int flag) { cancelFlag_ = flag; }
  int cancelFlag() const { return cancelFlag_; }

  // The scene as last painted (for tests and pictures), from the window's top-left pixel.
  const QImage& sceneImage() const;

 signals:
  void mousePress(int button, int shift, double x, double y);
  void mouseRelease(int button, int shift, double x, double y);
  void mouseMove(int button, int shift, double x, double y);
  void keyDown(int keyCode, int shift);
  void keyUp(int keyCode, int shift);
  void wheelTurned(int delta16);
  void progress(int percent);
  // The view panned itself after a drag with the pan button.
  void viewDragged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;

 private:
  struct Mark {
    int mode;
    int color;
    double x, y, height, width, angle;
    int alignment;
    QString font;
    QString text;
  };
  void renderScene();
  // What the kept picture was painted from besides the document's revision and the view: what
  // changes the picture without an edit of the drawing (display colours, looks, the selection).
  struct SceneInputs {
    std::uint64_t document = 0;  // the document's identity
    std::uint64_t edits = 0;     // its editSerial
    std::array<std::uint32_t, kPaletteSize> palette{};
    std::map<ElementNo, Look> looks;
    std::vector<ElementNo> selection;  // sorted
  };
  SceneInputs sceneInputs() const;
  // Paints again the parts of the kept picture in `boxes` (drawing units) and those of the
  // elements whose look or selection changed between `was` and `is`; false (nothing done) when
  // the whole picture is to be painted.
  bool repaintChanged(std::vector<Rect> boxes, const SceneInputs& was, const SceneInputs& is);
  // Paints the part `area` (window pixels) of the scene into the kept image, where it wraps.
  RenderStats paintWrapped(QPainter& p, const QRect& area);
  // The pieces of a window rectangle as the kept image holds them: each piece and how far it
  // lies on in the image.
  template <class F>
  void forEachPiece(const QRect& area, F&& piece) const;
  // Copies the kept picture of `region` (window pixels) straight into the window's backing
  // store under `p`; false (nothing done) when the backing store is not a plain image like it.
  bool showDirectly(QPainter& p, const QRegion& region) const;
  void paintOverlay(QPainter& p);
  void paintMark(QPainter& p, const Mark& m);
  QColor overlayColor() const;

  Document* doc_ = nullptr;
  Document empty_;
  Renderer renderer_;
  mutable Viewport viewport_;
  RenderOptions options_;
  RenderStats stats_;

  QImage scene_;
  // The image's pixel that shows at the window's top-left pixel; the picture wraps round the
  // image's edges from there.
  QPoint origin_;
  // The scene from the window's top-left pixel, made for sceneImage() when origin_ is not 0.
  mutable QImage unwrapped_;
  mutable bool unwrappedValid_ = false;
  Viewport sceneViewport_;
  std::uint64_t sceneRevision_ = 0;
  SceneInputs sceneInputs_;
  bool stale_ = true;
  bool drawLock_ = false;

  int cursorType_ = kCursorNormal;
  int pickSize_ = 1;
  bool autoSnap_ = false;
  SnapOptions snapOptions_;
  std::optional<Point> snapShown_;
  bool snapTaken_ = false;
  bool angleMode_ = false;
  Point angleBase_;
  double angle_ = 0;
  double angleStep_ = 45;

  std::map<int, Point> fixed_;
  int rubber_ = kRubberNone;
  // The rubber arc's signed sweep (degrees, counter-clockwise positive) as the pointer went
  // round, and the pointer's last direction; only while following.
  void followArc();
  bool arcFollowing_ = false;
  double arcSweep_ = 0, arcLast_ = 0;
  std::optional<QSizeF> dragFrame_;
  std::vector<ElementNo> dragElements_;
  Point dragBase_;
  double dragAngle_ = 0;
  int selectAreaSize_ = 5;
  Point cursor_;
  bool cursorInside_ = false;

  std::map<int, Mark> marks_;
  int nextMark_ = 1;

  bool autoNavigate_ = false;
  int panButton_ = 3;
  std::optional<Point> panPress_;
  int cancelFlag_ = 0;
};

}  // namespace platform::cad::view
