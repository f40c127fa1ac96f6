/*
 * Paints pile pictures into images: the section with one dimension marked in red, and the bars
 * with one bar marked in red. The public functions each start from a white image, let outlineOf
 * turn the shape text into two flags, and pass these to drawPile or drawBars. Both take their
 * corners from Frame and their contour from outlinePath, so a change of proportion there moves the
 * two pictures together. No state is kept between calls.
 */
#include "estimator/lists/pile/screens/pile_pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace estimator::lists::pile::screens {

namespace {

// Head and base are independent: both false is the straight pile, both true is shape C.
struct Outline {
  bool head = false, base = false;
};

// The assignments double as the return value: true says the shape is known and the flags are set.
// For an unknown shape the result is false, and the callers then leave the image white.
bool outlineOf(std::string_view shape, Outline& o) {
  if (shape.empty() || shape == " ") return true;
  if (shape == "A") return o.head = true;
  if (shape == "B") return o.base = true;
  if (shape == "C") return o.head = o.base = true;
  return false;
}

// Where the outline's corners lie in a picture's rectangle.
struct Frame {
  // shaft, head and base are half widths measured from cx. For a rectangle 200 wide and 100 high
  // starting at 0 they are 36, 52 and 68, with top 12, headEnd 34, cone 74, foot 86 and bottom 96.
  explicit Frame(const QRectF& r)
      : cx(r.center().x()), top(r.top() + r.height() * 0.12), bottom(r.bottom() - r.height() * 0.04),
        shaft(r.width() * 0.18), head(r.width() * 0.26), base(r.width() * 0.34), headEnd(top + r.height() * 0.22),
        cone(bottom - r.height() * 0.22), foot(bottom - r.height() * 0.1) {}
  // Members are initialised in this order, and headEnd, cone and foot are computed from top and
  // bottom, so those two must stay ahead of them.
  double cx, top, bottom, shaft, head, base, headEnd, cone, foot;
};

// Runs clockwise from the top left corner: down the right side, across the bottom and up the left
// side. The head ends in a square step, while the base widens along a slope from cone to foot.
QPainterPath outlinePath(const Frame& f, const Outline& o) {
  const double cx = f.cx, top = f.top, bottom = f.bottom, shaft = f.shaft, head = f.head, base = f.base;
  const double headEnd = f.headEnd, cone = f.cone, foot = f.foot;
  QPainterPath path;
  const double topHalf = o.head ? head : shaft;
  path.moveTo(cx - topHalf, top);
  path.lineTo(cx + topHalf, top);
  if (o.head) {
    path.lineTo(cx + head, headEnd);
    path.lineTo(cx + shaft, headEnd);
  }
  if (o.base) {
    path.lineTo(cx + shaft, cone);
    path.lineTo(cx + base, foot);
    path.lineTo(cx + base, bottom);
    path.lineTo(cx - base, bottom);
    path.lineTo(cx - base, foot);
    path.lineTo(cx - shaft, cone);
  } else {
    path.lineTo(cx + shaft, bottom);
    path.lineTo(cx - shaft, bottom);
  }
  // The left side of the head mirrors the right; closeSubpath then draws the last edge up to the
  // starting corner.
  if (o.head) {
    path.lineTo(cx - shaft, headEnd);
    path.lineTo(cx - head, headEnd);
  }
  path.closeSubpath();
  return path;
}

// Paints from back to front: the filled outline, the dashed extra casting, then the red mark,
// which must come last to stay visible.
void drawPile(QPainter& p, const QRectF& r, const Outline& o, std::string_view part) {
  const Frame f(r);
  const double cx = f.cx, top = f.top, bottom = f.bottom, shaft = f.shaft, head = f.head, base = f.base;
  const double headEnd = f.headEnd, cone = f.cone, foot = f.foot;
  const double topHalf = o.head ? head : shaft;
  p.setPen(QPen(Qt::black, 1.5));
  p.setBrush(QColor(225, 225, 225));
  p.drawPath(outlinePath(f, o));
  // The extra casting above the top.
  const double extra = r.top() + r.height() * 0.04;
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
  p.drawRect(QRectF(cx - topHalf, extra, 2 * topHalf, top - extra));
  // The dimension being entered, in red.
  const auto mark = [&](QPointF a, QPointF b) {
    p.setPen(QPen(Qt::red, 2.5));
    p.drawLine(a, b);
  };
  // Diameters are marked across the pile, heights 6 pixels outside it. A part that belongs to a
  // head or base the shape lacks matches no branch and leaves the picture unmarked.
  if (part == "直径１") mark({cx - topHalf, top + 3}, {cx + topHalf, top + 3});
  else if (part == "直径２") mark({cx - shaft, (top + bottom) / 2}, {cx + shaft, (top + bottom) / 2});
  else if (part == "直径３" && o.base) mark({cx - base, bottom - 3}, {cx + base, bottom - 3});
  else if (part == "杭頭高さ" && o.head) mark({cx + head + 6, top}, {cx + head + 6, headEnd});
  else if (part == "杭底高さ１" && o.base) mark({cx + base + 6, cone}, {cx + base + 6, foot});
  else if (part == "杭底高さ２" && o.base) mark({cx + base + 6, foot}, {cx + base + 6, bottom});
  else if (part == "余盛り高さ") mark({cx + topHalf + 6, extra}, {cx + topHalf + 6, top});
}

void drawBars(QPainter& p, const QRectF& r, const Outline& o, std::string_view bar) {
  const Frame f(r);
  p.setPen(QPen(Qt::gray, 1));
  p.setBrush(QColor(240, 240, 240));
  p.drawPath(outlinePath(f, o));
  // The bar being entered is red and 1.5 wider, so 1.5 becomes 3 and the 2.5 of 補強フープ becomes 4.
  // An empty bar name matches none.
  const auto pen = [&](std::string_view what, double width = 1.5) {
    p.setPen(QPen(what == bar ? QColor(Qt::red) : QColor(40, 40, 40), what == bar ? width + 1.5 : width));
  };
  const double inShaft = f.shaft - 4, inHead = f.head - 4;
  const double anchorTop = r.top() + 2, footEnd = (o.base ? f.foot : f.bottom) - 4;
  // The head bars reach a quarter of the way from the head's end to the bottom: with headEnd 34
  // and bottom 96 they stop at 49.5.
  const double headBarsEnd = f.headEnd + (f.bottom - f.headEnd) * 0.25;
  const auto pair = [&](double half, double y0, double y1) {
    p.drawLine(QPointF(f.cx - half, y0), QPointF(f.cx - half, y1));
    p.drawLine(QPointF(f.cx + half, y0), QPointF(f.cx + half, y1));
  };
  // n counts the gaps, so n + 1 lines are drawn: 8 gives nine hoops. n is a divisor and must not
  // be 0.
  const auto hoops = [&](double half, double y0, double y1, int n) {
    for (int i = 0; i <= n; ++i) {
      const double y = y0 + (y1 - y0) * i / n;
      p.drawLine(QPointF(f.cx - half, y), QPointF(f.cx + half, y));
    }
  };
  // The shaft's main bars and their anchorage above the head.
  pen("主筋脚");
  pair(inShaft, f.top, footEnd);
  pen("上部定着");
  pair(inShaft, anchorTop, f.top);
  pen("フープ脚");
  hoops(inShaft, (o.head ? f.headEnd : f.top) + 6, footEnd - 4, 8);
  pen("補強フープ", 2.5);
  hoops(inShaft - 1, f.top + (f.bottom - f.top) * 0.3, f.top + (f.bottom - f.top) * 0.7, 2);
  pen("スペーサ");
  // Each spacer is 4 wide and fills the gap between the main bar, 4 inside the shaft's face, and
  // the face itself.
  for (double y : {0.35, 0.6, 0.85}) {
    const double at = f.top + (f.bottom - f.top) * y;
    for (double side : {-1.0, 1.0}) p.drawRect(QRectF(f.cx + side * (f.shaft - 2) - 2, at - 3, 4, 6));
  }
  if (!o.head) return;
  // The enlarged head's own bars, anchored above it and down the shaft.
  pen("主筋頭");
  pair(inHead, f.top, f.headEnd);
  // 上部定着 is drawn for the shaft and again here for the head, so both sets turn red together.
  pen("上部定着");
  pair(inHead, anchorTop, f.top);
  pen("下部定着");
  // Set 3 further in than the shaft's bars, so that the two pairs of lines don't cover each other.
  pair(inShaft - 3, f.headEnd, headBarsEnd);
  pen("フープ頭");
  hoops(inHead, f.top + 5, f.headEnd - 3, 3);
}

}  // namespace

QImage pileBarPicture(std::string_view shape, std::string_view bar, QSize size) {
  QImage img(size, QImage::Format_ARGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Outline o;
  if (outlineOf(shape, o)) drawBars(p, QRectF(QPointF(0, 0), QSizeF(size)).adjusted(8, 4, -8, -4), o, bar);
  return img;
}

QImage pilePicture(std::string_view shape, std::string_view part, QSize size) {
  QImage img(size, QImage::Format_ARGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Outline o;
  if (outlineOf(shape, o)) drawPile(p, QRectF(QPointF(0, 0), QSizeF(size)).adjusted(8, 4, -8, -4), o, part);
  return img;
}

// A number outside 0 to 3 becomes "?", which outlineOf refuses, so the button's face stays white
// instead of the array being read out of bounds.
QImage pileShapeButton(int shape, QSize size) {
  static const char* const shapes[] = {"", "A", "B", "C"};
  return pilePicture(shape >= 0 && shape < 4 ? shapes[shape] : "?", "", size);
}

}  // namespace estimator::lists::pile::screens
