#pragma once
// The arithmetic between a drawing and the pixels of a window: which part of the drawing is in
// view (the view area), how many pixels a drawing unit takes, and the steps of zooming and
// panning. Pixel y runs down, drawing y runs up.
//
// The view area asked for is kept whole in view: the window's longer side (relative to the
// area's) shows more of the drawing, centred on the area's centre. viewArea() gives what is
// really in view, so a caller that reads it back and sets it again moves nothing.
#include <QPoint>
#include <QPointF>
#include <QRectF>
#include <QSize>

#include "platform/cad/element.h"

namespace platform::cad::view {

class Viewport {
 public:
  Viewport() = default;
  Viewport(QSize window, const Rect& area) : window_(window) { setViewArea(area); }

  void setWindowSize(QSize size);
  QSize windowSize() const { return window_; }

  // Any two opposite corners; false (and nothing changed) for an area without width or height.
  bool setViewArea(const Rect& area);
  // The part of the drawing in view, min and max corners.
  Rect viewArea() const;
  // The centre of the view, in drawing units.
  Point centre() const { return centre_; }
  // Pixels per drawing unit (0 before a window size and a view area are known).
  double scale() const;

  // Puts the extent in view with a margin of `margin` (a fraction of its size) on each side;
  // an extent without size is shown about its centre at the present scale.
  void fit(const Rect& extent, double margin = 0.05);

  QPointF toPixel(Point p) const;
  Point toWorld(QPointF pixel) const;
  // The drawing box that a pixel rectangle covers.
  Rect toWorldRect(const QRectF& pixels) const;
  // The pixel rectangle a drawing box covers.
  QRectF toPixelRect(const Rect& box) const;
  double toPixels(double length) const { return length * scale(); }
  // The same view with every pixel `by` pixels further right and down (the same scale).
  Viewport shiftedByPixels(QPoint by) const;
  double toUnits(double pixels) const;

  // Drawing length of one unit of a pick size (pixels): |x2 - x1| of the view over the window
  // width.
  double pickUnit(int pickSize) const;

  friend bool operator==(const Viewport&, const Viewport&) = default;

 private:
  QSize window_;
  Point centre_{0, 0};
  double halfW_ = 0;  // half the asked area
  double halfH_ = 0;
};

// Zoom about the centre of a view area: the new half-width is factor x the old width (0.4 zooms
// in, 0.6 zooms out), likewise the height.
Rect zoomAbout(const Rect& area, double factor);
inline constexpr double kZoomInFactor = 0.4;
inline constexpr double kZoomOutFactor = 0.6;

// Directions of the arrow keys: up, right, down, left.
enum class PanDirection { Up = 0, Right = 1, Down = 2, Left = 3 };
// The area moved by a tenth of its width (left, right) or height (up, down).
Rect panByTenth(const Rect& area, PanDirection direction);

// A drag pans when the pointer moved by more than one drawing unit in x or in y.
bool dragPans(Point press, Point release);
// The area shifted by press - release, so that the pressed point lands under the release point.
Rect pannedArea(const Rect& area, Point press, Point release);

// The wheel's delta as a 16-bit value: bit 15 set means the wheel turned towards the user,
// which zooms out.
bool wheelZoomsOut(int delta16);

}  // namespace platform::cad::view
