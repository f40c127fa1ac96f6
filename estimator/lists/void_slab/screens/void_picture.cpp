#include "estimator/lists/void_slab/screens/void_picture.h"

#include <QPainter>

namespace estimator::lists::void_slab::screens {

VoidPicture::VoidPicture(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("PicDsp"));
  setMinimumSize(180, 150);
}

void VoidPicture::clearLit() {
  lit_.clear();
  update();
}

void VoidPicture::light(int direction, int zone, const QColor& colour, bool marks) {
  lit_.push_back({direction, zone, colour, marks});
  update();
}

void VoidPicture::lightDirection(int direction, const QColor& colour) {
  for (int z = 0; z < 9; ++z) lit_.push_back({direction, z, colour, false});
  update();
}

void VoidPicture::setCounts(std::array<bool, 5> top, std::array<bool, 5> bottom) {
  for (int i = 0; i < 5; ++i) {
    dots_[std::size_t(i)] = top[std::size_t(i)];
    dots_[std::size_t(i + 5)] = bottom[std::size_t(i)];
  }
  update();
}

void VoidPicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  // The slab on the left, the count dots in a strip on the right.
  const int strip = 70;
  const QRectF slab(8, 8, width() - strip - 16, height() - 16);
  const double pw = slab.width() / 3, ph = slab.height() / 3;
  const auto panel = [&](int r, int c) { return QRectF(slab.left() + c * pw, slab.top() + r * ph, pw, ph); };
  p.setPen(QPen(Qt::gray, 1));
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) p.drawRect(panel(r, c).adjusted(2, 2, -2, -2));
  p.setPen(Qt::black);
  const char* const bands[3] = {"端A", "中央", "端B"};
  for (int i = 0; i < 3; ++i) {
    p.drawText(QRectF(slab.left() + i * pw, 0, pw, 10), Qt::AlignCenter, QString::fromUtf8(bands[i]));
  }
  for (const LitSet& s : lit_) {
    const Panel at = zonePanel(s.direction, s.zone);
    const QRectF box = panel(at.row, at.col).adjusted(6, 6, -6, -6);
    const int n = zoneLines(s.direction, s.zone);
    p.setPen(QPen(s.colour, 2));
    std::vector<QLineF> lines;
    for (int i = 0; i < n; ++i) {
      const double f = (i + 0.5) / n;
      lines.push_back(s.direction == 0 ? QLineF(box.left(), box.top() + f * box.height(), box.right(), box.top() + f * box.height())
                                       : QLineF(box.left() + f * box.width(), box.top(), box.left() + f * box.width(), box.bottom()));
    }
    for (const QLineF& l : lines) p.drawLine(l);
    if (!s.marks) continue;
    // The width-stop marks, spread evenly over the lines of the set.
    const int marks = zoneMarks(s.direction, s.zone);
    const int perLine = std::max(1, (marks + n - 1) / n);
    p.setPen(QPen(Qt::darkGreen, 1));
    p.setBrush(Qt::darkGreen);
    int drawn = 0;
    for (const QLineF& l : lines)
      for (int k = 0; k < perLine && drawn < marks; ++k, ++drawn) p.drawEllipse(l.pointAt((k + 0.5) / perLine), 2.5, 2.5);
    p.setBrush(Qt::NoBrush);
  }
  // The dots: a row of five for the top bars, one for the bottom bars, over a section line.
  const double x0 = width() - strip + 6, dx = (strip - 12) / 5.0;
  const double yTop = height() / 2.0 - 14, yBottom = height() / 2.0 + 14;
  p.setPen(QPen(Qt::gray, 1));
  p.drawRect(QRectF(x0 - 4, yTop - 10, strip - 4, yBottom - yTop + 20));
  for (int i = 0; i < 10; ++i) {
    if (!dots_[std::size_t(i)]) continue;
    const QColor c = i < 5 ? kTopColour : kBottomColour;
    p.setPen(c);
    p.setBrush(c);
    p.drawEllipse(QPointF(x0 + (i % 5 + 0.5) * dx, i < 5 ? yTop : yBottom), 4, 4);
  }
}

}  // namespace estimator::lists::void_slab::screens
