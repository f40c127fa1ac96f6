#include "estimator/lists/stairs/screens/stair_sketch.h"

#include <QPolygon>
#include <algorithm>

#include "estimator/lists/stairs/stair_overview.h"

namespace estimator::lists::stairs::screens {

namespace {

// The sketch's own box, in twips.
constexpr int kWidth = 4400, kHeight = 1900;
constexpr int kDot = 60;

// Steps from (x, y) up to the right: `n` treads of `tread`, risers of `riser`.
QPolygon steps(int x, int y, int n, int tread, int riser) {
  QPolygon pts;
  pts << QPoint(x, y);
  for (int k = 0; k < n; ++k) {
    y -= riser;
    pts << QPoint(x, y);
    x += tread;
    pts << QPoint(x, y);
  }
  return pts;
}

}  // namespace

void paintStairSketch(QPainter& p, const QRect& area, const StairSketch& s) {
  p.save();
  const double scale = std::min(double(area.width()) / kWidth, double(area.height()) / kHeight);
  p.translate(area.left() + (area.width() - kWidth * scale) / 2, area.top() + (area.height() - kHeight * scale) / 2);
  p.scale(scale, scale);
  QPen concrete(Qt::black, 0);
  QPen bar(QColor(255, 0, 0), 0);
  p.setPen(concrete);
  // The flight: n steps of 480 x 240 twips from (300, 1500); its soffit 300 below the nosings.
  const int n = s.lShape ? 3 : 5;
  const int x0 = 300, y0 = 1500, tread = 480, riser = 240;
  const int x1 = x0 + n * tread, y1 = y0 - n * riser;
  p.drawPolyline(steps(x0, y0, n, tread, riser));
  p.drawLine(x0, y0, x0, y0 + 300);
  p.drawLine(x0, y0 + 300, x1, y1 + 300);
  p.setPen(bar);
  p.drawLine(x0, y0 + 100, x1, y1 + 100);
  if (!s.flightSingle) p.drawLine(x0, y0 + 220, x1, y1 + 220);
  // The landing slab beyond the flight, its lines at y1 and y1 + 300.
  const int landingEnd = s.lShape ? x1 + 1000 : 4100;
  const int top = y1, bottom = y1 + 300;
  p.setPen(concrete);
  p.drawLine(x1, top, landingEnd, top);
  p.drawLine(x1, bottom, landingEnd, bottom);
  p.drawLine(landingEnd, top, landingEnd, bottom);
  if (s.lShape) {
    // The turned flight in elevation: its steps as lines over the landing.
    const int right = std::min(kWidth - 100, landingEnd + 1200);
    p.drawRect(landingEnd, top - 3 * riser, right - landingEnd, 3 * riser);
    for (int k = 1; k < 3; ++k) p.drawLine(landingEnd, top - k * riser, right, top - k * riser);
  }
  p.setPen(bar);
  p.setBrush(QColor(255, 0, 0));
  for (const LandingDot& d : landingDots(x1, landingEnd, top, bottom, s.landingSingle))
    p.drawEllipse(QRect(d.x, d.y, kDot, kDot));
  p.restore();
}

void StairSketchView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  paintStairSketch(p, rect().adjusted(4, 4, -4, -4), sketch_);
}

}  // namespace estimator::lists::stairs::screens
