/*
 * Draws a schematic wall section with plain QPainter calls, every size taken from the box so that
 * any widget or card can use it. The grey precast band goes down first, then the two faces, the
 * bar layers and, for staggered bars, the ties. WallSectionView keeps the layers, the precast kind
 * and an optional picture; its setters store a value and ask for a repaint, and the paint event
 * reads them.
 */
#include "estimator/lists/wall/screens/wall_section_painter.h"

#include "estimator/lists/common/screens/simple_list_face.h"

namespace estimator::lists::wall::screens {

void paintWallKind(QPainter& p, const QRect& box, int precast) {
  if (precast != 2 && precast != 3) return;
  const int left = box.left() + box.width() / 3, right = box.right() - box.width() / 3;
  // Full PC: the precast part spans the wall; half PC: a thinner band on the outer face.
  const int w = precast == 2 ? right - left : std::max(4, (right - left) / 3);
  p.fillRect(QRect(left, box.top(), w, box.height()), QColor(200, 200, 200));
}

void paintWallSection(QPainter& p, const QRect& box, BarLayers layers, bool ties, int precast) {
  const int left = box.left() + box.width() / 3, right = box.right() - box.width() / 3;
  // Painted before the face lines because the fill starts on the left face's own x and would cover
  // that line.
  paintWallKind(p, box, precast);
  p.setPen(QPen(Qt::black, 1));
  p.drawLine(left, box.top(), left, box.bottom());
  p.drawLine(right, box.top(), right, box.bottom());
  if (layers == BarLayers::None) return;
  const int h = box.height();
  const int gap = std::max(3, (right - left) / 6);
  const int dot = std::max(2, h / 40);
  const auto layer = [&](int x, int raise, bool dotsLeft) {
    p.setPen(QPen(Qt::blue, 1));
    p.drawLine(x, box.top(), x, box.bottom());
    p.setBrush(Qt::red);
    p.setPen(Qt::NoPen);
    for (int j = 1; j <= 5; ++j) p.drawEllipse(QPoint(dotsLeft ? x - dot : x + dot, box.top() + h * j / 6 - raise), dot, dot);
    p.setBrush(Qt::NoBrush);
  };
  if (layers == BarLayers::Single) {
    layer((left + right) / 2, 0, false);
    return;
  }
  const bool staggered = layers == BarLayers::Staggered;
  // Half the spacing of the dots: with h = 120 they sit 20, 40 … 100 below the top and the raised
  // layer's at 10, 30 … 90, so each tie slopes.
  const int raise = staggered ? h / 12 : 0;
  layer(left + gap, raise, false);
  layer(right - gap, 0, true);
  if (staggered && ties) {
    p.setPen(QPen(Qt::darkGreen, 1));
    for (int j = 1; j <= 5; ++j) {
      const int y = box.top() + h * j / 6;
      p.drawLine(left + gap, y - raise, right - gap, y);
    }
  }
}

WallSectionView::WallSectionView(QWidget* parent) : QWidget(parent) { setMinimumSize(120, 150); }

// While a picture is held the new values are stored but not seen; they are drawn once showPicture
// gets a null picture.
void WallSectionView::setSection(BarLayers layers, int precast) {
  layers_ = layers;
  precast_ = precast;
  update();
}

void WallSectionView::showPicture(const QPixmap& picture) {
  picture_ = picture;
  update();
}

void WallSectionView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (!picture_.isNull()) {
    common::screens::paintFittedPicture(p, rect(), picture_);
    return;
  }
  p.fillRect(rect(), Qt::white);
  paintWallSection(p, rect().adjusted(8, 8, -8, -8), layers_, true, precast_);
}

}  // namespace estimator::lists::wall::screens
