/*
 * Shows a drawing in a widget from a kept image and turns mouse, wheel and key events into
 * signals. renderScene compares what the image was painted from with the present state, then
 * leaves it, repaints changed parts, pans it or paints it whole. paintEvent copies the image to
 * the window and lays rubber bands, dragged elements and marks over it, so moving those repaints
 * no drawing. The image wraps round in both directions: origin_ is where the window's first pixel
 * lies in it, and forEachPiece splits an area accordingly. Without a document the view works on
 * its own empty one.
 */
#include "platform/cad/view/drawing_view.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintDevice>
#include <QPaintEvent>
#include <QPaintEngine>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>
#include <iterator>
#include <cmath>
#include <cstdint>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/cad/geom.h"
#include "platform/keys/virtual_keys.h"
#include "platform/keys/wheel_turn.h"

namespace platform::cad::view {

namespace {


// The code of the one button that caused a press or release; other buttons give 0. The middle
// button is 3 here but 4 in buttonBits, where left and middle held together give 1 + 4 = 5.
int buttonCode(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 3;
    default: return 0;
  }
}

// The pressed buttons as bits 1 left, 2 right, 4 middle (mouse moves).
int buttonBits(Qt::MouseButtons b) {
  return (b & Qt::LeftButton ? 1 : 0) | (b & Qt::RightButton ? 2 : 0) | (b & Qt::MiddleButton ? 4 : 0);
}

int shiftBits(Qt::KeyboardModifiers m) {
  return (m & Qt::ShiftModifier ? kShiftKey : 0) | (m & Qt::ControlModifier ? kCtrlKey : 0) |
         (m & Qt::AltModifier ? kAltKey : 0);
}

// n opaque pixels from `from` to `to`, written past the caches; opaque as the painter makes an
// RGB32 pixel on a premultiplied image.
void copyPixels(QRgb* to, const QRgb* from, int n) {
  // Or-ing this in sets the top byte, the alpha, which an RGB32 image leaves without meaning but a
  // premultiplied target reads.
  constexpr QRgb kOpaque = 0xFF000000u;
#if defined(__SSE2__)
  while (n > 0 && (reinterpret_cast<std::uintptr_t>(to) & 15) != 0) *to++ = *from++ | kOpaque, --n;
  // The streaming store needs a target on a 16-byte boundary, which the loop above reaches one
  // pixel at a time; the source may lie anywhere. With n = 10 and a target 8 bytes past a
  // boundary, two pixels go singly and the other eight in two blocks.
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(kOpaque));
  for (; n >= 4; n -= 4, to += 4, from += 4)
    _mm_stream_si128(reinterpret_cast<__m128i*>(to),
                     _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(from)), opaque));
#endif
  // The up to three pixels left over, or all of them where SSE2 is not there.
  for (; n > 0; --n) *to++ = *from++ | kOpaque;
}

// Two opposite corners in either order as a rectangle with x1 <= x2 and y1 <= y2: (5, 1) and (2,
// 7) give {2, 1, 5, 7}.
Rect normalized(Point a, Point b) {
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

}  // namespace

// An index outside the table gives an empty string.
QString lineTypeName(int index) {
  static const char* const names[] = {"実線", "破線", "点線", "一点鎖線", "二点鎖線"};
  if (index < 0 || index >= static_cast<int>(std::size(names))) return {};
  return QString::fromUtf8(names[index]);
}

int vkCode(int key, bool keypad) { return platform::keys::virtualKeyCode(key, keypad); }

// Prints at factor millimetres of paper per drawing unit, with origin as the frame's corner of
// smallest x and y: a sheet 210 mm wide at factor 0.01 covers 21000 units. False when the sizes
// make no sense, the painter cannot start or finish, or the paint was stopped.
bool printDocument(const Document& document, QPaintDevice& device, Point origin, double factor,
                   const RenderOptions& options) {
  // Written as a negation so that a NaN factor is refused as well.
  if (!(factor > 0) || device.widthMM() <= 0 || device.heightMM() <= 0) return false;
  QPainter p;
  if (!p.begin(&device)) return false;
  const QSize pixels(device.width(), device.height());
  const Rect frame{origin.x, origin.y, origin.x + device.widthMM() / factor, origin.y + device.heightMM() / factor};
  Viewport vp(pixels, frame);
  RenderOptions o = options;
  // Lines keep about the width they have at 96 dots per inch: a 600 dpi device gets 6.25 pixels,
  // and a coarser one than 96 still gets 1.
  o.lineWidthPixels = std::max(1.0, device.logicalDpiX() / 96.0);
  const RenderStats stats = Renderer(document).paint(p, vp, o);
  // end() stands first so that the painter is closed even when the paint was stopped.
  return p.end() && !stats.stopped;
}

// Mouse tracking brings move events with no button held, which the rubber bands and snapping live
// on. With WA_OpaquePaintEvent Qt clears nothing beforehand, so paintEvent has to cover the whole
// area it is asked for.
DrawingView::DrawingView(QWidget* parent) : QWidget(parent), renderer_(empty_) {
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursorType(kCursorNormal);
  viewport_.setViewArea(empty_.drawArea().area);
}

DrawingView::~DrawingView() = default;

const Viewport& DrawingView::viewport() const {
  // A hidden widget gets its resize event only when shown; its size is known before.
  if (viewport_.windowSize() != size()) viewport_.setWindowSize(size());
  return viewport_;
}

// The view keeps the pointer and does not own the document, so the document must outlive its use
// here or be replaced first; null brings back the empty one. The renderer is bound to one document
// and is made anew with it.
void DrawingView::setDocument(Document* document) {
  doc_ = document;
  renderer_ = Renderer(doc_ ? *doc_ : empty_);
  stale_ = true;
  update();
}

bool DrawingView::setDrawArea(const Rect& area, double factor) {
  Document& d = doc_ ? *doc_ : empty_;
  return d.setDrawArea(DrawArea{normalized({area.x1, area.y1}, {area.x2, area.y2}), factor});
}

DrawArea DrawingView::drawArea() const { return (doc_ ? *doc_ : empty_).drawArea(); }

// A refused area leaves the view as it was. stale_ is not set: renderScene sees from the viewport
// that the view moved, and can then treat it as a pan instead of painting everything.
bool DrawingView::setViewArea(const Rect& area) {
  if (!viewport_.setViewArea(area)) return false;
  update();
  return true;
}

void DrawingView::zoomFit() {
  // The drawing's elements alone: the sheet of the drawing area around them would leave a
  // drawing smaller than the sheet, or far from its origin, small in a corner. An empty drawing
  // shows its sheet.
  const Document& d = doc_ ? *doc_ : empty_;
  std::optional<Rect> r;
  for (const auto& [no, e] : d.elementMap()) {
    if (!e.visible || e.type == ElementType::Group || !d.header().layers[std::clamp(e.layer, 0, kLayerCount - 1)].visible)
      continue;
    const auto x = extentOf(e);
    // One extent that is not finite would spoil the union of all the others, so such an element is
    // left out of the fit.
    if (!x || !std::isfinite(x->x1) || !std::isfinite(x->y1) || !std::isfinite(x->x2) || !std::isfinite(x->y2)) continue;
    r = r ? Rect{std::min(r->x1, x->x1), std::min(r->y1, x->y1), std::max(r->x2, x->x2), std::max(r->y2, x->y2)} : *x;
  }
  viewport();  // the window's proportions as they are now
  viewport_.fit(r ? *r : d.drawArea().area);
  update();
}

void DrawingView::zoomRect(Point a, Point b) { setViewArea(normalized(a, b)); }

void DrawingView::zoomIn() { setViewArea(zoomAbout(viewArea(), kZoomInFactor)); }

void DrawingView::zoomOut() { setViewArea(zoomAbout(viewArea(), kZoomOutFactor)); }

void DrawingView::panStep(PanDirection direction) { setViewArea(panByTenth(viewArea(), direction)); }

// Takes virtual key codes, Page Up (33) and keypad plus (107) zooming in, Page Down (34) and
// keypad minus (109) zooming out, the arrows panning. True means the key is one of these, whether
// or not the view could change.
bool DrawingView::navigateKey(int vk) {
  switch (vk) {
    case 33:
    case 107: zoomIn(); return true;
    case 34:
    case 109: zoomOut(); return true;
    case 37: panStep(PanDirection::Left); return true;
    case 38: panStep(PanDirection::Up); return true;
    case 39: panStep(PanDirection::Right); return true;
    case 40: panStep(PanDirection::Down); return true;
    default: return false;
  }
}

// Goes through the key codes, so wheel and keypad zoom by the same factors.
void DrawingView::navigateWheel(int delta16) { navigateKey(wheelZoomsOut(delta16) ? 109 : 107); }

void DrawingView::reDraw() {
  // A picture put together from pans is painted whole again: where a strip met the rest, a
  // dashed line may restart a pixel apart from a whole paint's.
  if (!origin_.isNull()) stale_ = true;
  // While locked the picture on show stays; stale_ makes the first renderScene after the lock
  // paint it whole.
  if (drawLock_) {
    stale_ = true;
    return;
  }
  // Painted at once, so sceneImage is up to date on return; the paint event that follows finds
  // nothing changed and just copies.
  renderScene();
  update();
}

void DrawingView::setCursorType(int kind) {
  cursorType_ = kind;
  switch (kind) {
    case kCursorArrow:
    case kCursorPointer: setCursor(Qt::ArrowCursor); break;
    case kCursorHand: setCursor(Qt::PointingHandCursor); break;
    case kCursorBusy: setCursor(Qt::WaitCursor); break;
    case kCursorMove: setCursor(Qt::SizeAllCursor); break;
    default: setCursor(Qt::CrossCursor); break;
  }
}

// The options are not part of SceneInputs, so renderScene cannot notice a change of them: whatever
// alters options_ has to set stale_ itself, as the two colour setters below do too.
void DrawingView::setRenderOptions(const RenderOptions& options) {
  options_ = options;
  stale_ = true;
  update();
}

// --- Snapping -------------------------------------------------------------------------------------

void DrawingView::setAutoSnap(bool on) {
  autoSnap_ = on;
  if (!on) snapShown_.reset();
  update();
}

// The nearest snap candidate within reach of p, or nullopt. Elements near a square box are
// gathered, their points go through offer, and crossings of the gathered segments come last. With
// take the result also becomes the mark on show, and finding nothing clears that mark; without
// take the view stays unchanged.
std::optional<Point> DrawingView::snapPoint(Point p, bool take) {
  const Document& d = doc_ ? *doc_ : empty_;
  const double reach = 20 * pickUnit();
  if (!(reach > 0)) return std::nullopt;
  const Rect box{p.x - reach, p.y - reach, p.x + reach, p.y + reach};
  std::optional<Point> best;
  double bestD = std::numeric_limits<double>::infinity();
  // The box is square but the reach is a circle, hence the test of the distance. The comparison is
  // strict, so of two candidates equally far the one offered first stays: an end wins over a
  // crossing at the same place.
  const auto offer = [&](Point q) {
    const double dd = geom::dist(p, q);
    if (dd <= reach && dd < bestD) bestD = dd, best = q;
  };
  std::vector<std::pair<Point, Point>> segments;
  for (ElementNo no : d.elementsNear(box)) {
    const Element* e = d.element(no);
    if (!e || !e->visible || e->layer < 0 || e->layer >= kLayerCount || !d.header().layers[e->layer].visible) continue;
    const auto& pts = e->points;
    switch (e->type) {
      case ElementType::Point:
        if (snapOptions_.marks && !pts.empty()) offer(pts[0]);
        break;
      case ElementType::Line:
      case ElementType::Polygon:
      case ElementType::Fill:
      case ElementType::Dimension: {
        // A dimension takes part with its first two points alone, and the later ones give neither
        // ends nor segments.
        const std::size_t n = e->type == ElementType::Dimension ? std::min<std::size_t>(2, pts.size()) : pts.size();
        const bool closed = e->closed || e->type == ElementType::Fill;
        for (std::size_t i = 0; i < n; ++i) {
          if (snapOptions_.ends) offer(pts[i]);
          // The index of the segment's other end, with n meaning there is none. In a closed
          // outline of 4 points, i = 3 wraps to 0; with 2 points it does not wrap, as that would
          // be the first segment over again.
          const std::size_t j = i + 1 < n ? i + 1 : (closed && n > 2 ? 0 : n);
          if (j >= n) continue;
          if (snapOptions_.middles) offer({(pts[i].x + pts[j].x) / 2, (pts[i].y + pts[j].y) / 2});
          // Collected whatever ends and middles are set to, since the crossings need them. Circles
          // and arcs add none, so crossings are found between straight pieces alone.
          segments.emplace_back(pts[i], pts[j]);
        }
        break;
      }
      case ElementType::Circle:
        if (snapOptions_.centres && !pts.empty()) offer(pts[0]);
        break;
      case ElementType::Arc:
        if (pts.empty()) break;
        if (snapOptions_.centres) offer(pts[0]);
        if (snapOptions_.ends) {
          offer(geom::angPos(pts[0], e->startAngle, e->radius));
          offer(geom::angPos(pts[0], e->endAngle, e->radius));
        }
        break;
      case ElementType::Text:
        if (snapOptions_.marks && !pts.empty()) offer(pts[0]);
        break;
      case ElementType::Group: break;
    }
  }
  // Each pair is tried, so the work grows with the square: 399 segments already make 79401 pairs
  // on a single mouse move. With 400 or more the crossings are left out, while the other
  // candidates still count.
  if (snapOptions_.crossings && segments.size() < 400)
    for (std::size_t i = 0; i < segments.size(); ++i)
      for (std::size_t j = i + 1; j < segments.size(); ++j)
        if (const auto x = geom::segmentIntersection(segments[i].first, segments[i].second, segments[j].first,
                                                     segments[j].second))
          offer(*x);
  if (take) {
    snapShown_ = best;
    snapTaken_ = best.has_value();
    update();
  }
  return best;
}

int DrawingView::maskedSelect(const Rect& box, bool add) {
  if (!doc_) return 0;
  // selectAreaSize_ is in pixels, so the tolerance in drawing units shrinks as the view zooms in.
  const double tolerance = viewport().toUnits(selectAreaSize_);
  return doc_->maskedSelect(normalized({box.x1, box.y1}, {box.x2, box.y2}), tolerance, add);
}

void DrawingView::setBackgroundColor(int entry) {
  // An entry outside the palette falls back to 0; for the selection colour below it becomes -1
  // instead.
  options_.backgroundEntry = entry >= 0 && entry < kPaletteSize ? entry : 0;
  stale_ = true;
  update();
}

void DrawingView::setSelectColor(int entry) {
  options_.selectionEntry = entry >= 0 && entry < kPaletteSize ? entry : -1;
  stale_ = true;
  update();
}

void DrawingView::setAngleInfo(Point base, double angle, double step) {
  angleBase_ = base;
  angle_ = angle;
  angleStep_ = step;
}

// Moves p onto a direction from the base point while angle mode is on. With angle 0 and step 45, a
// pointer 10 right and 8 up of the base lies at 38.7 degrees, which rounds to 45; its foot on that
// ray is 9 right and 9 up.
Point DrawingView::constrained(Point p) const {
  if (!angleMode_) return p;
  const double dx = p.x - angleBase_.x, dy = p.y - angleBase_.y;
  const double r = std::hypot(dx, dy);
  // At the base itself there is no direction to round.
  if (r == 0) return p;
  double a = std::atan2(dy, dx) / geom::kRadiansPerDegree;
  if (angleStep_ > 0) a = angle_ + std::round((a - angle_) / angleStep_) * angleStep_;
  else a = angle_;
  // The foot on the chosen ray: the reported point keeps its distance along that direction.
  const double ux = std::cos(a * geom::kRadiansPerDegree), uy = std::sin(a * geom::kRadiansPerDegree);
  // The signed distance along the direction. With no step the angle is fixed and this may be
  // negative, so the point slides along the whole line through the base, not just one half of it.
  const double t = dx * ux + dy * uy;
  return {angleBase_.x + ux * t, angleBase_.y + uy * t};
}

// --- Rubber bands -------------------------------------------------------------------------------------

void DrawingView::setFixedPoint(int index, Point p) {
  fixed_[index] = p;
  // The sweep was measured from the old points; followArc starts again from fixed point 2 on the
  // next move.
  arcFollowing_ = false;
  update();
}

std::optional<Point> DrawingView::fixedPoint(int index) const {
  const auto it = fixed_.find(index);
  return it == fixed_.end() ? std::nullopt : std::optional(it->second);
}

void DrawingView::setRubber(RubberMode mode) {
  rubber_ = mode;
  arcFollowing_ = false;
  update();
}

void DrawingView::resetRubber() {
  rubber_ = kRubberNone;
  fixed_.clear();
  arcFollowing_ = false;
  update();
}

// Adds up how far the pointer has turned about fixed point 1, which the cursor's angle alone
// cannot tell: 90 degrees one way and 270 the other end at the same place. It needs cursor_
// already updated, and a cursor on the centre is passed over for want of an angle.
void DrawingView::followArc() {
  const auto f1 = fixedPoint(1), f2 = fixedPoint(2);
  if (rubber_ != kRubberArc || !f1 || !f2 || geom::dist(*f1, cursor_) <= 0) return;
  const double a = geom::vectAngleDeg(cursor_.x - f1->x, cursor_.y - f1->y);
  if (!arcFollowing_) {
    arcFollowing_ = true;
    arcSweep_ = 0;
    arcLast_ = geom::vectAngleDeg(f2->x - f1->x, f2->y - f1->y);
  }
  // Each move is taken the short way round; the sweep stays within one turn either way.
  double d = std::fmod(a - arcLast_, 360.0);
  // Brings the step into the range above -180 up to 180: from 350 to 10 degrees the difference is
  // -340, which becomes +20, a small turn counter-clockwise across zero.
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  arcSweep_ = std::clamp(arcSweep_ + d, -360.0, 360.0);
  arcLast_ = a;
}

// The point halfway along the dragged arc, which fixes the side it runs on. From 0 degrees a sweep
// of -90 gives the point at -45. nullopt until the pointer has moved with the arc band and both
// fixed points set.
std::optional<Point> DrawingView::rubberArcMiddle() const {
  const auto f1 = fixedPoint(1), f2 = fixedPoint(2);
  if (rubber_ != kRubberArc || !arcFollowing_ || !f1 || !f2) return std::nullopt;
  const double r = geom::dist(*f1, *f2);
  const double a = (geom::vectAngleDeg(f2->x - f1->x, f2->y - f1->y) + arcSweep_ / 2) * std::acos(-1.0) / 180;
  return Point{f1->x + r * std::cos(a), f1->y + r * std::sin(a)};
}

void DrawingView::setDragFrame(double width, double height) {
  dragFrame_ = QSizeF(width, height);
  update();
}

void DrawingView::setDrag(std::vector<ElementNo> elements, Point base, double angle) {
  dragElements_ = std::move(elements);
  dragBase_ = base;
  dragAngle_ = angle;
  update();
}

// Ends a drag with all its traces: frame, elements and the snap mark, taken or not.
void DrawingView::resetDrag() {
  dragFrame_.reset();
  dragElements_.clear();
  snapShown_.reset();
  snapTaken_ = false;
  update();
}

// --- Marks -----------------------------------------------------------------------------------------------

int DrawingView::addMarkString(int mode, int color, double x, double y, double height, double width, double angle,
                               int alignment, const QString& font, const QString& text) {
  // Handles count up and a removed one is not given out again, so an old handle cannot remove a
  // newer mark.
  const int h = nextMark_++;
  marks_[h] = Mark{mode, color, x, y, height, width, angle, alignment, font, text};
  update();
  return h;
}

bool DrawingView::markRemove(int handle) {
  const bool had = marks_.erase(handle) != 0;
  if (had) update();
  return had;
}

// --- Printing --------------------------------------------------------------------------------------------

bool DrawingView::printOut(QPaintDevice& device, Point origin, double factor, bool mono) {
  // Works on a copy, so the settings for paper do not reach the screen's options.
  RenderOptions o = options_;
  o.mono = mono;
  o.paper = true;
  o.showSelection = false;
  // The signal goes out before the flag is read, so a slot called directly by it can set the flag
  // and have this same call answer false. The flag is not cleared here.
  o.progress = [this](int percent) {
    emit progress(percent);
    return cancelFlag_ == 0;
  };
  return printDocument(doc_ ? *doc_ : empty_, device, origin, factor, o);
}

// --- Painting ----------------------------------------------------------------------------------------------

template <class F>
void DrawingView::forEachPiece(const QRect& area, F&& piece) const {
  // Splits a window area where the wrapped image has its seams and hands each part on with the
  // offset from window to image pixels. With w = 800 and origin x 30, columns 0 to 769 lie at 30
  // to 799 (offset 30) and columns 770 to 799 at 0 to 29 (offset -770). With origin 0 the second
  // span is empty and one piece is left.
  const int w = scene_.width(), h = scene_.height();
  const int ox = origin_.x(), oy = origin_.y();
  const int xs[3] = {0, w - ox, w};
  const int ys[3] = {0, h - oy, h};
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 2; ++j) {
      const QRect part = area & QRect(QPoint(xs[i], ys[j]), QPoint(xs[i + 1] - 1, ys[j + 1] - 1));
      if (!part.isEmpty()) piece(part, QPoint(i == 0 ? ox : ox - w, j == 0 ? oy : oy - h));
    }
}

RenderStats DrawingView::paintWrapped(QPainter& p, const QRect& area) {
  RenderStats total;
  forEachPiece(area, [&](const QRect& part, QPoint by) {
    // A piece further on in the image is painted through the view moved by as much.
    const Viewport vp = viewport_.shiftedByPixels(by);
    total += renderer_.paint(p, vp, options_, QRectF(part.translated(by)));
  });
  return total;
}

// What the kept image depends on apart from the view and the options, gathered for comparison with
// the last paint. The selection stays empty when it is not shown, so that selecting then causes no
// repaint.
DrawingView::SceneInputs DrawingView::sceneInputs() const {
  const Document& d = doc_ ? *doc_ : empty_;
  SceneInputs in;
  in.document = d.identity();
  in.edits = d.editSerial();
  in.palette = d.header().palette;
  in.looks = d.looks();
  if (options_.showSelection) {
    in.selection = d.selectElements();
    // Sorted for the set difference in repaintChanged, and so that the same selection in another
    // order compares equal.
    std::sort(in.selection.begin(), in.selection.end());
  }
  return in;
}

// Repaints just the parts of the kept image where elements changed; boxes brings the places of
// edited elements. It answers false before the painter is opened, so the image is still untouched
// when the caller turns to a whole paint. It paints with the plain viewport and therefore needs
// origin_ at zero.
bool DrawingView::repaintChanged(std::vector<Rect> boxes, const SceneInputs& was, const SceneInputs& is) {
  std::vector<ElementNo> changed;
  std::set_symmetric_difference(was.selection.begin(), was.selection.end(), is.selection.begin(), is.selection.end(),
                                std::back_inserter(changed));
  // Walks both lists of looks in step, by element number: one found on a single side gained or
  // lost its look, one on both sides counts if the looks differ. From {3: A, 5: B} to {5: C, 7: D}
  // the numbers 3, 5 and 7 are noted.
  for (auto a = was.looks.begin(), b = is.looks.begin(); a != was.looks.end() || b != is.looks.end();) {
    if (b == is.looks.end() || (a != was.looks.end() && a->first < b->first)) {
      changed.push_back((a++)->first);
    } else if (a == was.looks.end() || b->first < a->first) {
      changed.push_back((b++)->first);
    } else {
      if (!(a->second == b->second)) changed.push_back(a->first);
      ++a, ++b;
    }
  }
  // Past a few hundred elements, or half the window, one whole paint costs less than the parts.
  constexpr std::size_t kMostElements = 256, kMostParts = 16;
  if (changed.size() + boxes.size() > kMostElements) return false;
  const Document& d = doc_ ? *doc_ : empty_;
  for (const ElementNo no : changed) {
    const Element* e = d.element(no);
    // An element no longer in the drawing has no box here; its old place can come from boxes
    // alone.
    if (const std::optional<Rect> box = e ? Renderer::paintedBox(*e) : std::nullopt) boxes.push_back(*box);
  }
  const QRect window = rect();
  std::vector<QRect> parts;
  for (const Rect& box : boxes) {
    // The renderer draws an element within a few pixels of its box (pens, ticks, glyphs): twice
    // the margin it culls by.
    const QRectF pixels = viewport_.toPixelRect(box);
    // Also false for NaN. Larger values could overflow the whole-number rectangles below.
    if (!(std::abs(pixels.left()) < 1e7 && std::abs(pixels.right()) < 1e7 && std::abs(pixels.top()) < 1e7 &&
          std::abs(pixels.bottom()) < 1e7))
      return false;
    // A point size of 5 gives 12 pixels; below 3 the floor of 8 holds.
    const int m = std::max(8, 2 * d.pointSize() + 2);
    const QRect r = pixels.toAlignedRect().adjusted(-m, -m, m, m) & window;
    if (!r.isEmpty()) parts.push_back(r);
  }
  // Joins overlapping parts until none overlap. The search starts over after each join, because
  // the grown rectangle may now reach one that was passed before. The area summed below then
  // counts no pixel twice.
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t i = 0; i < parts.size() && !merged; ++i)
      for (std::size_t j = i + 1; j < parts.size(); ++j)
        if (parts[i].intersects(parts[j])) {
          parts[i] |= parts[j];
          parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
          break;
        }
  }
  qint64 area = 0;
  for (const QRect& r : parts) area += qint64(r.width()) * r.height();
  if (parts.size() > kMostParts || 2 * area > qint64(window.width()) * window.height()) return false;
  QPainter p(&scene_);
  for (const QRect& r : parts) renderer_.repaint(p, viewport_, options_, r);
  return true;
}

// Brings the kept image up to date by the cheapest way that gives the right picture: nothing, the
// changed parts, a pan, or a whole paint. The cases are tried in that order, and what does not fit
// falls through to the whole paint at the end.
void DrawingView::renderScene() {
  // Takes over the widget's present size before viewport_ is compared or painted with.
  viewport();
  const Document& d = doc_ ? *doc_ : empty_;
  const QSize size = this->size();
  if (size.isEmpty()) return;
  SceneInputs inputs = sceneInputs();
  const bool sameWindow = !stale_ && scene_.size() == size && sceneViewport_.windowSize() == size &&
                          inputs.document == sceneInputs_.document;
  // Unedited: the elements and colours are those painted (the revision also moves for looks
  // and display colours; inside a batch it stays while the elements change).
  const bool unedited = inputs.edits == sceneInputs_.edits && inputs.palette == sceneInputs_.palette;
  const bool sameDrawing = sameWindow && (sceneRevision_ == d.revision() || unedited);
  const bool sameLooks = inputs.looks == sceneInputs_.looks && inputs.selection == sceneInputs_.selection;
  if (sameWindow && sceneViewport_ == viewport_) {
    if (sceneRevision_ == d.revision() && !unedited) return;  // inside a batch: shown when it ends
    if (unedited && sameLooks) {
      // The revision moved without a change to what is shown; noting it keeps the next comparison
      // from seeing a difference.
      sceneRevision_ = d.revision();
      return;
    }
    // Elements edited, or their looks or selection changed: their parts are painted again, as
    // they were and as they are.
    std::optional<std::vector<Rect>> boxes;
    // A changed palette can touch the whole picture, and a wrapped image does not suit
    // repaintChanged, so both lead to a whole paint.
    if (inputs.palette == sceneInputs_.palette && origin_.isNull()) boxes = renderer_.takeChanges();
    if (!boxes || !repaintChanged(std::move(*boxes), sceneInputs_, inputs)) {
      // With stale_ set the second pass cannot count as the same window, so it goes straight to
      // the whole paint and does not come back here.
      stale_ = true;
      return renderScene();
    }
    sceneInputs_ = std::move(inputs);
    sceneRevision_ = d.revision();
    return;
  }
  // Scales worked out from a moved area may differ in the last digits, so they are compared with a
  // relative tolerance and not for equality.
  const bool pan = sameDrawing && sameLooks && std::abs(sceneViewport_.scale() - viewport().scale()) <= 1e-12 * viewport().scale();
  if (pan) {
    // A pan: the picture starts elsewhere in the kept image, and only what came into view is
    // painted, over what went out of it.
    const QPointF shift = viewport().toPixel(sceneViewport_.toWorld(QPointF(0, 0)));
    const double sx = std::round(shift.x()), sy = std::round(shift.y());
    // The kept pixels can be used again only if they land on whole pixels and some of them stay in
    // view; else everything is painted.
    if (std::abs(shift.x() - sx) < 0.01 && std::abs(shift.y() - sy) < 0.01 && std::abs(sx) < size.width() &&
        std::abs(sy) < size.height()) {
      // With w = 800, origin 0 and a picture moved 30 to the right, the origin becomes 770: window
      // column 30 reads image column 0, as column 0 did before, and columns 0 to 29 take the place
      // of the 30 that left on the right. C++ keeps the sign in %, hence the added w and second %.
      const int w = size.width(), h = size.height();
      const int ix = static_cast<int>(sx), iy = static_cast<int>(sy);
      // What shows at window pixel q was at q - (ix, iy).
      origin_ = QPoint(((origin_.x() - ix) % w + w) % w, ((origin_.y() - iy) % h + h) % h);
      unwrappedValid_ = false;
      QPainter p(&scene_);
      RenderStats total;
      const auto strip = [&](QRect r) {
        if (r.isEmpty()) return;
        total += paintWrapped(p, r);
      };
      // The upright strips take the full height, the level ones leave out those columns, so no
      // pixel is painted twice. In a window of 800 by 600, a shift of (30, -10) paints 30 by 600
      // at the left and 770 by 10 at the bottom.
      if (ix > 0) strip(QRect(0, 0, ix, h));
      if (ix < 0) strip(QRect(w + ix, 0, -ix, h));
      if (iy > 0) strip(QRect(std::max(ix, 0), 0, w - std::abs(ix), iy));
      if (iy < 0) strip(QRect(std::max(ix, 0), h + iy, w - std::abs(ix), -iy));
      p.end();
      sceneViewport_ = viewport_;
      // sceneInputs_ is left alone: after a pan inside a batch its edit serial must stay behind,
      // so that the edits are still found when the batch ends.
      if (unedited) sceneRevision_ = d.revision();
      stats_ = total;
      return;
    }
  }
  // A whole repaint reuses the kept image, from its first pixel again.
  if (scene_.size() != size || scene_.format() != QImage::Format_RGB32) scene_ = QImage(size, QImage::Format_RGB32);
  origin_ = QPoint();
  unwrappedValid_ = false;
  renderer_.takeChanges();  // all painted now
  QPainter p(&scene_);
  stats_ = renderer_.paint(p, viewport_, options_);
  p.end();
  sceneViewport_ = viewport_;
  sceneRevision_ = d.revision();
  // Recorded together with viewport and revision, as the next call judges from these three what
  // the image shows.
  sceneInputs_ = std::move(inputs);
  stale_ = false;
}

// The picture last painted, in window order. After a pan the pieces are put together once and kept
// until the image changes. It does not render by itself, and the reference is to the view's own
// image, whose content changes with later paints.
const QImage& DrawingView::sceneImage() const {
  if (origin_.isNull()) return scene_;
  if (!unwrappedValid_) {
    unwrapped_ = QImage(scene_.size(), scene_.format());
    QPainter p(&unwrapped_);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    forEachPiece(scene_.rect(), [&](const QRect& part, QPoint by) { p.drawImage(part.topLeft(), scene_, part.translated(by)); });
    p.end();
    unwrappedValid_ = true;
  }
  return unwrapped_;
}

// Copies the region's pixels straight into the window's backing store. It returns false before
// writing anything if the target is not such an image, is scaled, or is drawn on with opacity, and
// the caller then uses the painter.
bool DrawingView::showDirectly(QPainter& p, const QRegion& region) const {
  // The window's backing store when it is a plain 32-bit image the widget lies on whole pixels of.
  QPaintEngine* engine = p.paintEngine();
  if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice() ||
      engine->paintDevice()->devType() != QInternal::Image)
    return false;
  auto* target = static_cast<QImage*>(engine->paintDevice());
  if ((target->format() != QImage::Format_RGB32 && target->format() != QImage::Format_ARGB32_Premultiplied) ||
      target->devicePixelRatio() != 1 || devicePixelRatioF() != 1 ||
      p.opacity() != 1.0)
    return false;
  const QTransform t = p.deviceTransform();
  // A turn, a scale or a shift by part of a pixel would need resampling, which a plain copy cannot
  // do.
  if (t.type() > QTransform::TxTranslate || t.dx() != std::round(t.dx()) || t.dy() != std::round(t.dy())) return false;
  const QPoint offset(static_cast<int>(t.dx()), static_cast<int>(t.dy()));
  // The painter's clipping does not apply to direct writes, so the region is cut here to the image
  // and to the system clip, both in device pixels.
  QRegion allowed = region.translated(offset) & target->rect();
  if (!engine->systemClip().isEmpty()) allowed &= engine->systemClip();
  // constBits: the backing store's own pixels (bits() could detach them away from the window).
  uchar* const bits = const_cast<uchar*>(target->constBits());
  const qsizetype stride = target->bytesPerLine();
  for (const QRect& r : allowed)
    forEachPiece(r.translated(-offset), [&](const QRect& part, QPoint by) {
      for (int y = part.top(); y <= part.bottom(); ++y) {
        // Three coordinates meet here: part is in widget pixels, by leads to the wrapped image,
        // and offset to the backing store.
        const QRgb* from = reinterpret_cast<const QRgb*>(scene_.constScanLine(y + by.y())) + part.left() + by.x();
        copyPixels(reinterpret_cast<QRgb*>(bits + (y + offset.y()) * stride) + part.left() + offset.x(), from,
                   part.width());
      }
    });
#if defined(__SSE2__)
  // Streamed stores are weakly ordered; the fence completes them before the stores that come
  // after.
  _mm_sfence();
#endif
  return true;
}

void DrawingView::paintEvent(QPaintEvent* event) {
  // Under the lock the old picture is shown again, but one that was never painted is painted all
  // the same.
  if (!drawLock_ || scene_.isNull()) renderScene();
  QPainter p(this);
  if (scene_.size() == size()) {
    // The picture goes into the backing store by this view's own copy where it can, past the
    // caches (the display reads it next, not this program); else through the painter.
    if (!showDirectly(p, event->region() & rect()))
      forEachPiece(event->rect() & rect(),
                   [&](const QRect& part, QPoint by) { p.drawImage(part.topLeft(), scene_, part.translated(by)); });
  } else
    p.fillRect(rect(), Renderer::backgroundColor(doc_ ? *doc_ : empty_, options_));
  // Drawn over the copy on the widget and not into scene_, so the next paint event starts from a
  // clean picture.
  paintOverlay(p);
}

QColor DrawingView::overlayColor() const {
  const QColor bg = Renderer::backgroundColor(doc_ ? *doc_ : empty_, options_);
  // Black or white, whichever stands out from the background.
  return bg.lightness() < 128 ? QColor(Qt::white) : QColor(Qt::black);
}

void DrawingView::paintOverlay(QPainter& p) {
  const QColor ink = overlayColor();
  QPen pen(ink, 0, Qt::DashLine);
  pen.setCosmetic(true);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  const auto px = [&](Point q) { return viewport().toPixel(q); };
  const auto f1 = fixedPoint(1);
  if (cursorInside_ || rubber_ != kRubberNone) {
    switch (rubber_) {
      case kRubberLine:
      case kRubberMeasure:
        if (f1) {
          p.drawLine(px(*f1), px(cursor_));
          if (rubber_ == kRubberMeasure) {
            const double len = geom::dist(*f1, cursor_);
            p.drawText(px(cursor_) + QPointF(8, -8), QString::number(std::llround(len)));
          }
        }
        break;
      case kRubberRect:
        if (f1) p.drawRect(QRectF(px(*f1), px(cursor_)).normalized());
        break;
      case kRubberPolyline: {
        QPolygonF poly;
        for (const auto& [i, q] : fixed_) poly.append(px(q));
        poly.append(px(cursor_));
        p.drawPolyline(poly);
        break;
      }
      case kRubberArc: {
        const auto f2 = fixedPoint(2);
        if (f1 && f2) {
          const double r = geom::dist(*f1, *f2);
          const double a1 = geom::vectAngleDeg(f2->x - f1->x, f2->y - f1->y);
          const double a2 = geom::vectAngleDeg(cursor_.x - f1->x, cursor_.y - f1->y);
          // Counter-clockwise from a1 to a2: from 350 to 10 degrees is -340, made 20. If the
          // pointer went the other way round, the correction below turns this 20 into -340.
          double span = a2 - a1;
          if (span < 0) span += 360;
          // As dragged: clockwise when the pointer went round clockwise.
          if (arcFollowing_ && arcSweep_ < 0 && span > 0) span -= 360;
          const double rp = viewport().toPixels(r);
          const QPointF c = px(*f1);
          // Qt counts arc angles in sixteenths of a degree, counter-clockwise from the right.
          p.drawArc(QRectF(c.x() - rp, c.y() - rp, 2 * rp, 2 * rp), static_cast<int>(std::lround(a1 * 16)),
                    static_cast<int>(std::lround(span * 16)));
          p.drawLine(c, px(cursor_));
        }
        break;
      }
      default: break;
    }
  }
  if (!dragElements_.empty()) {
    // The elements drawn through a view moved the other way.
    Viewport moved = viewport();
    const Rect v = moved.viewArea();
    const double dx = cursor_.x - dragBase_.x, dy = cursor_.y - dragBase_.y;
    // Moving the view back by the drag moves the elements forward: with the cursor 100 right of
    // the base point, the area starts 100 further left, and what lies at the base point appears
    // under the cursor.
    moved.setViewArea({v.x1 - dx, v.y1 - dy, v.x2 - dx, v.y2 - dy});
    RenderOptions o = options_;
    o.showSelection = false;
    p.save();
    if (dragAngle_ != 0) {
      // Turned about the cursor; the screen's y runs down, so counter-clockwise is negative.
      const QPointF pivot = px(cursor_);
      p.translate(pivot);
      p.rotate(-dragAngle_);
      p.translate(-pivot);
    }
    renderer_.paintElements(p, moved, o, dragElements_);
    p.restore();
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
  }
  if (dragFrame_) {
    const QPointF a = px(cursor_);
    // The frame is in drawing units and so grows with the zoom; the cursor is its lower left
    // corner for a positive width and height.
    const QPointF b = px(Point{cursor_.x + dragFrame_->width(), cursor_.y + dragFrame_->height()});
    p.drawRect(QRectF(a, b).normalized());
  }
  if (snapShown_) {
    QPen sp(ink, 0);
    sp.setCosmetic(true);
    p.setPen(sp);
    const QPointF c = px(*snapShown_);
    p.drawRect(QRectF(c.x() - 5, c.y() - 5, 10, 10));
    // The stroke across the box tells a point taken from one merely offered.
    if (snapTaken_) p.drawLine(c + QPointF(-5, -5), c + QPointF(5, 5));
  }
  for (const auto& [h, m] : marks_) paintMark(p, m);
}

// Draws one text mark. A window mark has its place and height in pixels and stays put when the
// view moves; the others are in drawing units and follow it. Text less than a pixel high is left
// out.
void DrawingView::paintMark(QPainter& p, const Mark& m) {
  const bool window = m.mode == kMarkWindowTopLeft;
  const QPointF at = window ? QPointF(m.x, m.y) : viewport().toPixel(Point{m.x, m.y});
  const double h = window ? m.height : viewport().toPixels(m.height);
  if (h < 1 || m.text.isEmpty()) return;
  QFont font(m.font.isEmpty() ? options_.fontFamily : m.font);
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(h))));
  const QFontMetricsF fm(font);
  const double w = fm.horizontalAdvance(m.text);
  // Alignments run from 0 to 8 in rows of three, with left, centre and right as the column and
  // bottom, middle and top as the row: 5 is column 2, row 1, right-aligned at middle height.
  const int pos = std::clamp(m.alignment, 0, 8);
  const int col = pos % 3, row = pos / 3;
  p.save();
  p.translate(at);
  p.rotate(-m.angle);
  p.setFont(font);
  p.setPen(Renderer::inkColor(doc_ ? *doc_ : empty_, m.color, options_));
  // Window marks hang from their point (pixel y runs down): row 2 (top) puts the text below it.
  const double baseline = row == 0 ? -fm.descent() : row == 1 ? (fm.ascent() - fm.descent()) / 2 : fm.ascent();
  // The column moves the text back by none, half or all of its width. For the middle row, an
  // ascent of 8 and a descent of 2 put the baseline 3 below the point, so the text reaches 5 to
  // either side.
  p.drawText(QPointF(-col * w / 2, baseline), m.text);
  p.restore();
}

// --- Events ------------------------------------------------------------------------------------------------

void DrawingView::resizeEvent(QResizeEvent*) {
  viewport_.setWindowSize(size());
  stale_ = true;
}

void DrawingView::mousePressEvent(QMouseEvent* e) {
  const int b = buttonCode(e->button());
  const Point raw = viewport().toWorld(e->position());
  // The pan button works with the raw position: held to an angle, the picture would not follow the
  // pointer.
  if (b != 0 && b == panButton_) panPress_ = raw;
  const Point q = b == panButton_ ? raw : constrained(raw);
  emit mousePress(b, shiftBits(e->modifiers()), q.x, q.y);
}

// Ends a press. For the pan button the release is reported first, while the view is still the one
// the coordinates belong to; then the view moves, provided no Shift, Ctrl or Alt is held and
// dragPans accepts the distance.
void DrawingView::mouseReleaseEvent(QMouseEvent* e) {
  const int b = buttonCode(e->button());
  const Point raw = viewport().toWorld(e->position());
  const int shift = shiftBits(e->modifiers());
  if (b != 0 && b == panButton_ && panPress_) {
    const Point press = *panPress_;
    panPress_.reset();
    emit mouseRelease(b, shift, raw.x, raw.y);
    if (shift == 0 && dragPans(press, raw)) {
      setViewArea(pannedArea(viewArea(), press, raw));
      emit viewDragged();
      repaint();  // the pan shows at once: the moved image and the strip that came into view
    }
    return;
  }
  const Point q = constrained(raw);
  emit mouseRelease(b, shift, q.x, q.y);
}

// The order matters: cursor_ is constrained first, since the arc's sweep, the snap search and the
// signal are all taken from it. The snap point is just marked; the reported position stays the
// cursor's.
void DrawingView::mouseMoveEvent(QMouseEvent* e) {
  cursorInside_ = true;
  cursor_ = constrained(viewport().toWorld(e->position()));
  followArc();
  if (autoSnap_) {
    snapShown_ = snapPoint(cursor_, false);
    snapTaken_ = false;
  }
  emit mouseMove(buttonBits(e->buttons()), shiftBits(e->modifiers()), cursor_.x, cursor_.y);
  update();
}

// Only the wheel's turn is reported, Alt held or not (platform::keys::wheelTurn): a sideways
// tilt or a scroll ending with no distance is passed on.
void DrawingView::wheelEvent(QWheelEvent* e) {
  const int dy = std::clamp(platform::keys::wheelTurn(*e), -32768, 32767);
  if (dy == 0) {
    e->ignore();
    return;
  }
  // Reported as an unsigned 16-bit value: a turn of -120 goes out as 65416. The clamp above keeps
  // a large turn from changing its sign here.
  const int delta16 = dy & 0xFFFF;
  emit wheelTurned(delta16);
  if (autoNavigate_) navigateWheel(delta16);
  e->accept();
}

// A key without a code goes to the base class and is not reported. Repeats of a held key are
// reported here but their releases are dropped below, so a held key gives many keyDown signals and
// one keyUp.
void DrawingView::keyPressEvent(QKeyEvent* e) {
  const int vk = vkCode(e->key(), e->modifiers() & Qt::KeypadModifier);
  if (vk == 0) return QWidget::keyPressEvent(e);
  emit keyDown(vk, shiftBits(e->modifiers()));
  if (autoNavigate_) navigateKey(vk);
}

void DrawingView::keyReleaseEvent(QKeyEvent* e) {
  if (e->isAutoRepeat()) return;
  const int vk = vkCode(e->key(), e->modifiers() & Qt::KeypadModifier);
  if (vk == 0) return QWidget::keyReleaseEvent(e);
  emit keyUp(vk, shiftBits(e->modifiers()));
}

bool DrawingView::event(QEvent* e) {
  // Tab reaches the commands as a key like any other, not as focus movement.
  if (e->type() == QEvent::KeyPress) {
    auto* k = static_cast<QKeyEvent*>(e);
    if (k->key() == Qt::Key_Tab || k->key() == Qt::Key_Backtab) {
      // Returns before QWidget::event, which would move the focus.
      keyPressEvent(k);
      return true;
    }
  }
  if (e->type() == QEvent::Leave) {
    // The cursor's last position is kept, so a rubber band stays where the pointer left the view.
    cursorInside_ = false;
    update();
  }
  return QWidget::event(e);
}

}  // namespace platform::cad::view
