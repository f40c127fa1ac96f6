/*
 * Draws one column section from a picture measured in twips, with small helpers that shift by the
 * origin and scale to pixels. The layers go from back to front: outline, hoop, ties, diamond ties
 * and finally the bar dots, which therefore cover the line ends beneath them. A separate pair of
 * functions turns the column type into a short badge and draws it. The painting functions put back
 * the painter state they change.
 */
#include "estimator/standards/drawing/section_painter.h"

#include <QPalette>
#include <algorithm>

namespace estimator::standards::drawing {

namespace {

// The origin is subtracted in twips before scaling: with the origin at 300, x = 1800 becomes (1800
// − 300) / 15 = 100 pixels.
QPointF at(const TwipPoint& t, QPointF origin) {
  return {(t.x - origin.x()) / kTwipsPerPixel, (t.y - origin.y()) / kTwipsPerPixel};
}

QRectF box(const TwipRect& r, QPointF origin) {
  return {(r.left - origin.x()) / kTwipsPerPixel, (r.top - origin.y()) / kTwipsPerPixel, r.width / kTwipsPerPixel,
          r.height / kTwipsPerPixel};
}

}  // namespace

void paintSection(QPainter& p, const SectionPicture& s, QPointF origin, int columnType) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  const QColor text = QPalette().color(QPalette::WindowText);
  // The outline: the box's smaller side, centred.
  const QRectF b = box(s.outline, origin);
  // A box of 60 by 40 pixels gives a square of side 40 that starts 10 pixels in from the left.
  const double side = std::min(b.width(), b.height());
  const QRectF square(b.center().x() - side / 2, b.center().y() - side / 2, side, side);
  QPen outline(text, columnType == 5 ? 1 : s.outlineWidth, columnType == 5 ? Qt::DotLine : Qt::SolidLine);
  p.setPen(outline);
  // No brush until the dots, so the outline and the hoop stay hollow and do not paint over each
  // other.
  p.setBrush(Qt::NoBrush);
  if (s.circular) p.drawEllipse(square);
  else p.drawRect(square);
  if (s.hoopShown) {
    const QRectF h = box(s.hoop, origin);
    const double hs = std::min(h.width(), h.height());
    p.setPen(QPen(s.spiral ? QColor(128, 0, 0) : text, 2));
    p.drawRect(s.hoopSquare ? QRectF(h.center().x() - hs / 2, h.center().y() - hs / 2, hs, hs) : h);
  }
  p.setPen(QPen(text, 1));
  for (const auto& t : s.ties)
    if (t) p.drawLine(at(t->from, origin), at(t->to, origin));
  p.setPen(QPen(QColor(0, 0, 255), 1));
  for (const auto& t : s.diamond)
    if (t) p.drawLine(at(t->from, origin), at(t->to, origin));
  // The dots: circles as wide as the dot, centred in its box.
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  const double d = std::min(s.dotWidth, s.dotHeight) / kTwipsPerPixel;
  for (int i = 0; i < 32; ++i) {
    // shown and places run in parallel over the 32 possible bars; a hidden place is skipped
    // without reading its position.
    if (!s.shown[std::size_t(i)]) continue;
    const QPointF tl = at(s.places[std::size_t(i)], origin);
    const QPointF c(tl.x() + s.dotWidth / kTwipsPerPixel / 2, tl.y() + s.dotHeight / kTwipsPerPixel / 2);
    p.drawEllipse(c, d / 2, d / 2);
  }
  p.restore();
}

QString columnTypeBadge(int columnType) {
  static const char* const badges[] = {"Full", "Panel在来", "SRC", "S"};
  // The range test comes before the array access; type 2 maps to entry 0 and type 5 to entry 3.
  return columnType >= 2 && columnType <= 5 ? QString::fromUtf8(badges[columnType - 2]) : QString();
}

void paintColumnTypeBadge(QPainter& p, const QRect& area, int columnType, Qt::Alignment where) {
  const QString badge = columnTypeBadge(columnType);
  if (badge.isEmpty()) return;
  p.save();
  p.setPen(kBadgeColour);
  p.drawText(area, int(where), badge);
  p.restore();
}

}  // namespace estimator::standards::drawing
