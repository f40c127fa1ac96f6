#include "planeditor/shell/interim_drawing.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

#include "planeditor/shell/page_painter.h"

namespace planeditor::shell {

using platform::cad::Point;

namespace {

int buttonCode(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return 1;
    case Qt::RightButton: return 2;
    case Qt::MiddleButton: return 3;
    default: return 0;
  }
}

}  // namespace

InterimDrawing::InterimDrawing(platform::cad::Document& document, QWidget* parent)
    : QWidget(parent), document_(document) {
  setMinimumSize(200, 150);
  setFocusPolicy(Qt::ClickFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void InterimDrawing::setFixedPoint(int index, Point p) {
  if (index < 1) return;
  if (static_cast<int>(fixed_.size()) < index) fixed_.resize(index);
  fixed_[index - 1] = p;
}

void InterimDrawing::resetRubber() {
  fixed_.clear();
  rubber_ = 0;
}

double InterimDrawing::pickUnit() const { return width() > 0 ? (view_.x2 - view_.x1) / width() : 1; }

void InterimDrawing::zoomFit() {
  const auto area = document_.drawArea().area;
  setViewArea(area);
}

void InterimDrawing::setViewArea(const platform::cad::Rect& area) {
  // Keeps the window's proportions: the area is widened in one direction to fill it.
  platform::cad::Rect v = area;
  const double w = std::max(1e-9, v.x2 - v.x1), h = std::max(1e-9, v.y2 - v.y1);
  const double aspect = height() > 0 ? static_cast<double>(width()) / height() : 1.0;
  if (w / h < aspect) {
    const double grow = (h * aspect - w) / 2;
    v.x1 -= grow, v.x2 += grow;
  } else {
    const double grow = (w / aspect - h) / 2;
    v.y1 -= grow, v.y2 += grow;
  }
  view_ = v;
  update();
}

Point InterimDrawing::toDrawing(QPointF p) const {
  const double sx = (view_.x2 - view_.x1) / std::max(1, width());
  const double sy = (view_.y2 - view_.y1) / std::max(1, height());
  return {view_.x1 + p.x() * sx, view_.y2 - p.y() * sy};
}

QPointF InterimDrawing::toWindow(Point p) const {
  const double sx = width() / std::max(1e-9, view_.x2 - view_.x1);
  const double sy = height() / std::max(1e-9, view_.y2 - view_.y1);
  return {(p.x - view_.x1) * sx, (view_.y2 - p.y) * sy};
}

void InterimDrawing::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintDocument(painter, document_, view_, QRectF(rect()), {});
  if (rubber_ == 7 && !fixed_.empty()) {
    const auto c = document_.paletteColor(13);
    painter.setPen(QPen(QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF), 1, Qt::DashLine));
    const QPointF a = toWindow(fixed_.front());
    painter.drawRect(QRectF(a, mapFromGlobal(QCursor::pos()).toPointF()));
  }
}

void InterimDrawing::mousePressEvent(QMouseEvent* event) {
  const Point p = toDrawing(event->position());
  if (onPress) onPress(buttonCode(event->button()), p.x, p.y);
}

void InterimDrawing::mouseReleaseEvent(QMouseEvent* event) {
  const Point p = toDrawing(event->position());
  if (onRelease) onRelease(buttonCode(event->button()), p.x, p.y, event->modifiers());
}

void InterimDrawing::wheelEvent(QWheelEvent* event) {
  if (onWheel) onWheel(event->angleDelta().y());
}

void InterimDrawing::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  setViewArea(view_);
}

}  // namespace planeditor::shell
