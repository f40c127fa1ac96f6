#include "estimator/lists/pile/screens/pile_pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace estimator::lists::pile::screens {

namespace {

struct Outline {
  bool head = false, base = false;
};

bool outlineOf(std::string_view shape, Outline& o) {
  if (shape.empty() || shape == " ") return true;
  if (shape == "A") return o.head = true;
  if (shape == "B") return o.base = true;
  if (shape == "C") return o.head = o.base = true;
  return false;
}

void drawPile(QPainter& p, const QRectF& r, const Outline& o, std::string_view part) {
  const double cx = r.center().x(), top = r.top() + r.height() * 0.12, bottom = r.bottom() - r.height() * 0.04;
  const double shaft = r.width() * 0.18, head = r.width() * 0.26, base = r.width() * 0.34;
  const double headEnd = top + r.height() * 0.22, cone = bottom - r.height() * 0.22, foot = bottom - r.height() * 0.1;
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
  if (o.head) {
    path.lineTo(cx - shaft, headEnd);
    path.lineTo(cx - head, headEnd);
  }
  path.closeSubpath();
  p.setPen(QPen(Qt::black, 1.5));
  p.setBrush(QColor(225, 225, 225));
  p.drawPath(path);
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
  if (part == "直径１") mark({cx - topHalf, top + 3}, {cx + topHalf, top + 3});
  else if (part == "直径２") mark({cx - shaft, (top + bottom) / 2}, {cx + shaft, (top + bottom) / 2});
  else if (part == "直径３" && o.base) mark({cx - base, bottom - 3}, {cx + base, bottom - 3});
  else if (part == "杭頭高さ" && o.head) mark({cx + head + 6, top}, {cx + head + 6, headEnd});
  else if (part == "杭底高さ１" && o.base) mark({cx + base + 6, cone}, {cx + base + 6, foot});
  else if (part == "杭底高さ２" && o.base) mark({cx + base + 6, foot}, {cx + base + 6, bottom});
  else if (part == "余盛り高さ") mark({cx + topHalf + 6, extra}, {cx + topHalf + 6, top});
}

}  // namespace

QImage pilePicture(std::string_view shape, std::string_view part, QSize size) {
  QImage img(size, QImage::Format_ARGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  Outline o;
  if (outlineOf(shape, o)) drawPile(p, QRectF(QPointF(0, 0), QSizeF(size)).adjusted(8, 4, -8, -4), o, part);
  return img;
}

QImage pileShapeButton(int shape, QSize size) {
  static const char* const shapes[] = {"", "A", "B", "C"};
  return pilePicture(shape >= 0 && shape < 4 ? shapes[shape] : "?", "", size);
}

}  // namespace estimator::lists::pile::screens
