#include "estimator/lists/sleeve/screens/sleeve_pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace estimator::lists::sleeve::screens {

namespace {

const QColor kLine(40, 40, 40);
const QColor kItem(220, 0, 0);

// What a picture shows: the sleeve of a shape and the item drawn in red.
enum class Item { Overview, Diameter, Oblique, ObliqueAnchor, Vertical, Horizontal, HorizontalAnchor, Upper, Lower };

QPen pen(bool item, qreal width = 1.5) { return QPen(item ? kItem : kLine, item ? width + 1 : width); }

void draw(QPainter& p, QSizeF size, int shape, Item item) {
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(QRectF(QPointF(0, 0), size), Qt::white);
  const qreal w = size.width(), h = size.height();
  // The beam in elevation: top and bottom faces, the main bars just inside.
  const QRectF beam(w * 0.06, h * 0.18, w * 0.88, h * 0.64);
  p.setPen(pen(false, 2));
  p.drawLine(beam.topLeft(), beam.topRight());
  p.drawLine(beam.bottomLeft(), beam.bottomRight());
  p.setPen(QPen(kLine, 1, Qt::DashLine));
  p.drawLine(QPointF(beam.left(), beam.top() + h * 0.06), QPointF(beam.right(), beam.top() + h * 0.06));
  p.drawLine(QPointF(beam.left(), beam.bottom() - h * 0.06), QPointF(beam.right(), beam.bottom() - h * 0.06));
  // The sleeve.
  const QPointF c = beam.center();
  const qreal r = beam.height() * 0.22;
  p.setPen(pen(item == Item::Diameter, 2));
  p.drawEllipse(c, r, r);
  if (item == Item::Diameter) {
    p.drawLine(QPointF(c.x() - r, c.y()), QPointF(c.x() + r, c.y()));
    p.drawText(QRectF(c.x() - r, c.y() - r - 16, 2 * r, 14), Qt::AlignCenter, QStringLiteral("φ"));
  }
  const qreal reach = r * 2.1;
  // Shape A: a welded ring round the hole; shape B: a ready-made reinforcing plate.
  if (shape == 1) {
    p.setPen(pen(false, 1.5));
    p.drawEllipse(c, r * 1.35, r * 1.35);
  } else if (shape == 2) {
    p.setPen(pen(false, 1.5));
    p.drawRect(QRectF(c.x() - r * 1.5, c.y() - r * 1.5, r * 3, r * 3));
  }
  // Oblique bars: two crossing diagonals either side (no shape only, or shape A).
  if (shape != 2) {
    const bool red = item == Item::Oblique || item == Item::ObliqueAnchor;
    p.setPen(pen(red));
    for (int s : {-1, 1}) {
      p.drawLine(QPointF(c.x() + s * r * 1.6 - reach * 0.5, c.y() - reach * 0.5),
                 QPointF(c.x() + s * r * 1.6 + reach * 0.5, c.y() + reach * 0.5));
      p.drawLine(QPointF(c.x() + s * r * 1.6 - reach * 0.5, c.y() + reach * 0.5),
                 QPointF(c.x() + s * r * 1.6 + reach * 0.5, c.y() - reach * 0.5));
    }
    if (item == Item::ObliqueAnchor) p.drawText(QRectF(beam.left(), beam.bottom() + 2, beam.width(), 16), Qt::AlignCenter, QStringLiteral("ℓ"));
  }
  // Vertical bars: stirrup-like lines either side of the hole.
  p.setPen(pen(item == Item::Vertical));
  for (int s : {-1, 1})
    for (qreal d : {1.25, 1.55}) p.drawLine(QPointF(c.x() + s * r * d, beam.top() + 4), QPointF(c.x() + s * r * d, beam.bottom() - 4));
  // Horizontal bars above and below the hole (no shape only).
  if (shape == 0) {
    p.setPen(pen(item == Item::Horizontal || item == Item::HorizontalAnchor));
    for (int s : {-1, 1}) p.drawLine(QPointF(c.x() - reach * 1.3, c.y() + s * r * 1.3), QPointF(c.x() + reach * 1.3, c.y() + s * r * 1.3));
    if (item == Item::HorizontalAnchor) p.drawText(QRectF(beam.left(), beam.bottom() + 2, beam.width(), 16), Qt::AlignCenter, QStringLiteral("ℓ"));
    // Upper and lower vertical bars: short bars over and under the hole.
    p.setPen(pen(item == Item::Upper));
    for (qreal d : {-0.4, 0.0, 0.4}) p.drawLine(QPointF(c.x() + d * r, beam.top() + 4), QPointF(c.x() + d * r, c.y() - r - 3));
    p.setPen(pen(item == Item::Lower));
    for (qreal d : {-0.4, 0.0, 0.4}) p.drawLine(QPointF(c.x() + d * r, c.y() + r + 3), QPointF(c.x() + d * r, beam.bottom() - 4));
  }
}

bool itemOf(const QString& part, Item& item) {
  static const std::pair<const char*, Item> items[] = {
      {"0", Item::Overview}, {"1", Item::Diameter}, {"2", Item::Oblique}, {"2t", Item::ObliqueAnchor},
      {"3", Item::Vertical}, {"4", Item::Horizontal}, {"4t", Item::HorizontalAnchor}, {"5", Item::Upper},
      {"6", Item::Lower}};
  for (const auto& [name, it] : items)
    if (part == QLatin1String(name)) {
      item = it;
      return true;
    }
  return false;
}

}  // namespace

QImage sleevePanelPicture(const QString& name, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  if (name.size() < 2) return image;
  const int shape = name[0].digitValue();
  Item item = Item::Overview;
  if (shape < 0 || shape > 2 || !itemOf(name.mid(1), item)) return image;
  QPainter p(&image);
  draw(p, QSizeF(size), shape, item);
  return image;
}

QImage sleeveShapeButton(int shape, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(Qt::white);
  if (shape < 0 || shape > 2) return image;
  QPainter p(&image);
  draw(p, QSizeF(size), shape, Item::Overview);
  return image;
}

}  // namespace estimator::lists::sleeve::screens
