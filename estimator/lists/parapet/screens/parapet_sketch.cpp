#include "estimator/lists/parapet/screens/parapet_sketch.h"

#include <QPolygon>
#include <algorithm>

#include "estimator/lists/common/screens/simple_list_face.h"
#include "estimator/lists/parapet/parapet_overview.h"

namespace estimator::lists::parapet::screens {

void paintParapetSection(QPainter& p, const QRect& area, int type, bool single, int instruction) {
  if (type < 1 || type > 9) return;
  p.save();
  // Drawn in a box of 100 x 100 units, fitted and centred.
  const double scale = std::min(area.width(), area.height()) / 100.0;
  p.translate(area.left() + (area.width() - 100 * scale) / 2, area.top() + (area.height() - 100 * scale) / 2);
  p.scale(scale, scale);
  const QPen concrete(Qt::black, 0), bar(QColor(255, 0, 0), 0);
  p.setPen(concrete);
  p.setBrush(QColor(230, 230, 230));
  const bool horizontal = type == 4 || type == 8;
  const bool secondChin = type >= 6;
  if (horizontal) {
    p.drawRect(QRect(12, 40, 76, 18));
    if (secondChin) p.drawRect(QRect(12, 58, 14, 16));  // the second chin hangs down outside
    p.setPen(bar);
    p.drawLine(16, 49, 84, 49);
    if (instruction >= 2) p.drawLine(84, 49, 84, 55);  // down the member's end
    if (instruction == 3) p.drawLine(84, 55, 76, 55);  // and back along it
    p.restore();
    return;
  }
  // The wall, outside on the left; a chin at the top outside (B), at the top inside (C), at
  // half height outside (E); the second chin low on the other face.
  p.drawRect(QRect(42, 8, 16, 86));
  const int shape = type == 6 ? 1 : type == 7 ? 3 : type == 9 ? 5 : type;  // the shape without its second chin
  if (shape == 2) p.drawRect(QRect(20, 8, 22, 14));
  if (shape == 3) p.drawRect(QRect(58, 8, 22, 14));
  if (shape == 5) p.drawRect(QRect(20, 44, 22, 14));
  if (secondChin) p.drawRect(shape == 3 ? QRect(20, 76, 22, 12) : QRect(58, 76, 22, 12));
  p.setPen(bar);
  p.drawLine(46, 12, 46, 90);
  if (!single) p.drawLine(54, 12, 54, 90);
  if (instruction == 0) {
    if (type != 2) p.drawLine(46, 12, 54, 12);
  } else {
    // Each bar turns at the top towards the other face (2), and back down (3).
    if (instruction >= 2) p.drawLine(46, 11, 56, 11);
    if (instruction == 3) p.drawLine(56, 11, 56, 24);
    if (!single && instruction >= 2) p.drawLine(54, 14, 48, 14);
    if (!single && instruction == 3) p.drawLine(48, 14, 48, 26);
  }
  p.restore();
}

void paintParapetPicture(QPainter& p, const QRect& area, int type, bool single, int instruction) {
  p.fillRect(area, Qt::white);
  static const char* const names[] = {"1 高", "2 高+巾", "3 高+巾+厚"};
  if (instruction < 1 || instruction > 3) {
    paintParapetSection(p, area.adjusted(4, 4, -4, -4), type, single || !hasInnerLine(type));
    return;
  }
  paintParapetSection(p, area.adjusted(4, 4, -4, -20), type, single || !hasInnerLine(type), instruction);
  p.save();
  p.setPen(Qt::black);
  p.drawText(area.adjusted(4, 0, -4, -4), Qt::AlignBottom | Qt::AlignHCenter, QString::fromUtf8(names[instruction - 1]));
  p.restore();
}

void ParapetSectionView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (picture_.isNull()) {
    paintParapetPicture(p, rect(), type_, single_, instruction_);
    return;
  }
  common::screens::paintFittedPicture(p, rect(), picture_);
}

}  // namespace estimator::lists::parapet::screens
