/*
 * Draws a foundation shape, given in a 100-unit square, scaled and centred into a box of the
 * painter. Outlines go down first, then the dimension lines with their names, then the notes, so
 * later parts lie over earlier ones. The widget keeps the current drawing, the highlighted name
 * and an optional picture; its setters only store a value and ask for a repaint.
 */
#include "estimator/lists/foundation/screens/shape_painter.h"

#include <QPainterPath>

#include "estimator/lists/common/screens/simple_list_face.h"

namespace estimator::lists::foundation::screens {

void paintFoundationShape(QPainter& p, const QRectF& box, const ShapeDrawing& d, const std::string& highlight, bool labels) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing, true);
  // A margin round the 100-unit box for the names that stand beyond the outermost lines.
  const double s = std::min(box.width() / 124.0, box.height() / 108.0);
  // Unit point (50, 50) falls on the centre of the box. A box of 248 by 216 gives s = 2, so unit
  // (0, 0) lies 100 pixels left of and above the centre.
  const QPointF origin(box.center().x() - 50 * s, box.center().y() - 50 * s);
  const auto at = [&](const ShapePoint& pt) { return origin + QPointF(pt.x * s, pt.y * s); };
  p.setPen(QPen(Qt::black, 1.2));
  p.setBrush(QColor(235, 235, 235));
  for (const auto& outline : d.outlines) {
    QPolygonF poly;
    for (const ShapePoint& pt : outline) poly << at(pt);
    p.drawPolygon(poly);
  }
  p.setBrush(Qt::NoBrush);
  QFont f = p.font();
  // The font scales with the shape but stays readable: s = 0.5 would give 4 pixels and is raised
  // to 7.
  f.setPixelSize(std::max(7, int(9 * s)));
  for (const ShapeDimension& dim : d.dimensions) {
    // An empty highlight lights nothing, not even a dimension without a name.
    const bool lit = !highlight.empty() && dim.name == highlight;
    const QColor colour = lit ? QColor(255, 0, 0) : QColor(0, 0, 192);
    p.setPen(QPen(colour, lit ? 2.0 : 1.0));
    const QPointF a = at(dim.from), b = at(dim.to);
    p.drawLine(a, b);
    // Ticks across the ends.
    const bool horizontal = std::abs(dim.from.y - dim.to.y) < 1e-9;
    const QPointF tick = horizontal ? QPointF(0, 2 * s) : QPointF(2 * s, 0);
    p.drawLine(a - tick, a + tick);
    p.drawLine(b - tick, b + tick);
    // Without labels the lines and ticks stay and only the dimension names go; the notes below are
    // still drawn.
    if (!labels) continue;
    QFont lf = f;
    lf.setBold(lit);
    p.setFont(lf);
    const QString name = QString::fromStdString(dim.name);
    const QRectF r = QFontMetricsF(lf).boundingRect(name);
    QPointF c = at(dim.label);
    // A vertical dimension's name stands beside its line, on the side the label point is.
    if (!horizontal) c.rx() += dim.label.x < dim.from.x ? -r.width() / 2 : r.width() / 2;
    p.drawText(QRectF(c.x() - r.width() / 2 - 1, c.y() - r.height() / 2, r.width() + 2, r.height()), Qt::AlignCenter, name);
  }
  // The notes need the plain scaled font: the loop may have left a bold one, or set none at all
  // when labels are off.
  p.setFont(f);
  p.setPen(Qt::black);
  for (const auto& [text, pt] : d.notes) {
    const QString t = QString::fromStdString(text);
    const QRectF r = QFontMetricsF(f).boundingRect(t);
    const QPointF c = at(pt);
    p.drawText(QRectF(c.x() - r.width() / 2 - 1, c.y() - r.height() / 2, r.width() + 2, r.height()), Qt::AlignCenter, t);
  }
  p.restore();
}

FoundationShapeView::FoundationShapeView(QWidget* parent) : QWidget(parent), drawing_(foundationShape(0)) {}

void FoundationShapeView::setEntry(int entry) {
  drawing_ = foundationShape(entry);
  update();
}

void FoundationShapeView::setHighlight(const std::string& dimension) {
  highlight_ = dimension;
  update();
}

void FoundationShapeView::showPicture(const QPixmap& picture) {
  picture_ = picture;
  update();
}

void FoundationShapeView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // A picture hides the drawing but does not replace it: entry and highlight can still change
  // underneath and show once a null picture is set.
  if (!picture_.isNull()) {
    common::screens::paintFittedPicture(p, rect(), picture_);
    return;
  }
  p.fillRect(rect(), Qt::white);
  paintFoundationShape(p, QRectF(rect()).adjusted(4, 4, -4, -4), drawing_, highlight_);
}

}  // namespace estimator::lists::foundation::screens
