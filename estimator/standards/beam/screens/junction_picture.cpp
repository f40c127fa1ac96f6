#include "estimator/standards/beam/screens/junction_picture.h"

#include <QPainter>

namespace estimator::standards::beam::screens {

JunctionPicture::JunctionPicture(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("Image1"));
  setFixedSize(sizeHint());
}

void JunctionPicture::setView(View view) {
  view_ = view;
  update();
}

QString JunctionPicture::pictureName() const {
  switch (view_) {
    case FirstVertical: return QStringLiteral("Hari_k14Tate1");
    case SecondVertical: return QStringLiteral("Hari_k14Tate2");
    case Horizontal: return QStringLiteral("Hari_k14yoko");
    case All: break;
  }
  return QStringLiteral("Hari_k14All");
}

void JunctionPicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), Qt::white);
  p.setPen(QPen(Qt::gray, 1));
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  // The foundation below, the beam standing on it; D is the beam's depth over the foundation.
  const QRectF footing(20, 108, 160, 36), beam(70, 20, 60, 88);
  p.setPen(QPen(Qt::black, 1.5));
  p.drawRect(footing);
  p.drawRect(beam);
  p.setPen(QPen(Qt::darkGray, 1, Qt::DashLine));
  p.drawLine(QPointF(140, 20), QPointF(160, 20));
  p.drawLine(QPointF(140, 144), QPointF(160, 144));
  p.setPen(QPen(Qt::darkGray, 1));
  p.drawLine(QPointF(152, 20), QPointF(152, 144));
  p.drawText(QRectF(156, 70, 24, 16), Qt::AlignLeft, QStringLiteral("D"));
  const auto pen = [&](bool marked) { p.setPen(QPen(marked ? QColor(200, 0, 0) : QColor(160, 160, 160), marked ? 2.5 : 1)); };
  const bool all = view_ == All;
  // 縦補強①: the vertical bars from the foundation into the beam, with their hooks.
  pen(all || view_ == FirstVertical);
  for (double x : {78.0, 122.0}) {
    p.drawLine(QPointF(x, 60), QPointF(x, 138));
    p.drawLine(QPointF(x, 138), QPointF(x + (x < 100 ? -14 : 14), 138));
  }
  // 縦補強②: the shorter vertical bars between them.
  pen(all || view_ == SecondVertical);
  for (double x : {92.0, 108.0}) p.drawLine(QPointF(x, 80), QPointF(x, 132));
  // 横補強: the horizontal bars across the junction.
  pen(all || view_ == Horizontal);
  for (double y : {116.0, 126.0}) p.drawLine(QPointF(28, y), QPointF(172, y));
}

}  // namespace estimator::standards::beam::screens
