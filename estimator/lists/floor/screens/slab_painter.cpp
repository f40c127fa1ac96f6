#include "estimator/lists/floor/screens/slab_painter.h"

#include <QPainterPath>

namespace estimator::lists::floor::screens {

namespace {

const QColor kConcrete(222, 222, 222);
const QColor kBar(200, 0, 0);

// The painter maps the picture's twips into the target.
struct Twips {
  Twips(QPainter& p, const QRectF& target, double width, double height) : p(p) {
    p.save();
    p.translate(target.topLeft());
    p.scale(target.width() / width, target.height() / height);
  }
  ~Twips() { p.restore(); }
  QPainter& p;
};

void outline(QPainter& p, const QRectF& r) {
  p.setPen(QPen(Qt::black, 15));
  p.setBrush(kConcrete);
  p.drawRect(r);
}

// How far above a footing slab's foot its kind is drawn: a deck's ribs hang this far below the
// line they start from.
constexpr double kFootingDeckRoom = 90;

// The overlay of a slab kind (2 F-deck, 3 truss deck, 4 composite deck, 5 precast plank, 6 full
// precast) under or in the slab between x0 and x1, its bottom at `bottom`, `depth` deep.
void paintOverlay(QPainter& p, int number, double x0, double x1, double bottom, double depth) {
  const int kind = number % 30 % 6 + 1;
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(QColor(0, 0, 160), 20));
  QPainterPath path;
  const double step = 240;
  switch (kind) {
    case 2:  // folded deck plate under the slab
    case 4:  // composite deck: the same plate, its ribs in the slab
      path.moveTo(x0, bottom);
      for (double x = x0; x + step <= x1; x += step) {
        const double up = kind == 2 ? bottom + 90 : bottom - 90;
        path.lineTo(x + step * 0.25, up);
        path.lineTo(x + step * 0.5, up);
        path.lineTo(x + step * 0.75, bottom);
        path.lineTo(x + step, bottom);
      }
      p.drawPath(path);
      break;
    case 3:  // truss deck: the lattice bars over a flat plate
      p.drawLine(QPointF(x0, bottom), QPointF(x1, bottom));
      path.moveTo(x0, bottom);
      for (double x = x0; x + step <= x1; x += step) {
        path.lineTo(x + step / 2, bottom - depth * 0.6);
        path.lineTo(x + step, bottom);
      }
      p.drawPath(path);
      break;
    case 5:  // precast plank: the lower third of the slab
      p.fillRect(QRectF(x0, bottom - depth / 3, x1 - x0, depth / 3), QColor(150, 150, 190));
      break;
    case 6:  // full precast: the whole section hatched
      p.setBrush(QBrush(QColor(0, 0, 160), Qt::BDiagPattern));
      p.setPen(Qt::NoPen);
      p.drawRect(QRectF(x0, bottom - depth, x1 - x0, depth));
      break;
    default: break;
  }
}

void paintBars(QPainter& p, const SlabBars& b, int width) {
  p.setPen(QPen(kBar, 20));
  if (b.mainLineY) p.drawLine(QPointF(0, *b.mainLineY), QPointF(width, *b.mainLineY));
  for (const auto& seg : {b.leftSegment, b.rightSegment})
    if (seg) p.drawLine(QPointF(seg->x1, seg->y1), QPointF(std::min(seg->x2, width), seg->y2));
  for (const TwipLine& l : b.bends) p.drawLine(QPointF(l.x1, l.y1), QPointF(l.x2, l.y2));
  p.setPen(Qt::NoPen);
  p.setBrush(kBar);
  for (const BarDot& d : b.dots) p.drawEllipse(QRectF(d.x, d.top, b.dotSize, b.dotSize));
}

}  // namespace

void paintSlabPicture(QPainter& p, const QRectF& target, PictureFace face, bool footing, const SlabBars& bars,
                      std::optional<int> overlay) {
  const bool card = face == PictureFace::Card;
  const int w = card ? kCardPictureWidth : kDialogPictureWidth, h = card ? kCardPictureHeight : kDialogPictureHeight;
  Twips t(p, target, w, h);
  if (!footing) {
    const double slab = card ? 255 : 465;
    outline(p, QRectF(0, 0, w, slab));
    outline(p, QRectF(0, slab, w * 0.1, h - slab));  // the beams the slab spans between
    outline(p, QRectF(w * 0.9, slab, w * 0.1, h - slab));
    if (overlay) paintOverlay(p, *overlay, w * 0.1, w * 0.9, slab, slab);
  } else {
    const double top = card ? 480 : 780;
    outline(p, QRectF(w * 0.45, 0, w * 0.1, top));  // the column standing on the footing slab
    outline(p, QRectF(0, top, w, h - top));
    // The slab fills the picture down to its foot: its kind is drawn a deck's rib above it.
    if (overlay) paintOverlay(p, *overlay, 0, w, h - kFootingDeckRoom, h - kFootingDeckRoom - top);
  }
  paintBars(p, bars, w);
}

void paintCantileverPicture(QPainter& p, const QRectF& target, bool footing, const CantileverBars& bars,
                            std::optional<int> overlay) {
  const int w = footing ? kFootingCantileverWidth : kCantileverWidth, h = kCardPictureHeight;
  Twips t(p, target, w, h);
  p.setPen(QPen(kBar, 20));
  if (!footing) {
    outline(p, QRectF(0, 0, 1440, 255));
    outline(p, QRectF(1440, 0, w - 1440, 600));  // the supporting beam
    if (overlay) paintOverlay(p, *overlay, 0, 1440, 255, 255);
    p.setPen(QPen(kBar, 20));
    if (bars.top) {
      p.drawLine(45, 45, 1425, 45);
      p.drawLine(45, 30, 45, 210);
      p.drawLine(1425, 30, 1425, 210);
    }
    if (bars.bottom) {
      p.drawLine(120, 210, 1355, 210);
      p.drawLine(1335, 195, 1350, 315);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(kBar);
    for (int i = 0; i < 4; ++i) {
      if (bars.top) p.drawEllipse(QRectF(300 + 300 * i, 45, 60, 60));
      if (bars.bottom) p.drawEllipse(QRectF(300 + 300 * i, 165, 60, 60));
    }
  } else {
    outline(p, QRectF(0, 480, 1455, h - 480));
    outline(p, QRectF(1455, 300, w - 1455, h - 300));  // the footing body
    if (overlay) paintOverlay(p, *overlay, 0, 1455, h - kFootingDeckRoom, h - kFootingDeckRoom - 480);
    p.setPen(QPen(kBar, 20));
    if (bars.top) {
      p.drawLine(135, 510, 1380, 510);
      p.drawLine(1365, 420, 1365, 510);
    }
    if (bars.bottom) {
      p.drawLine(60, 690, 1440, 690);
      p.drawLine(60, 495, 60, 675);
      p.drawLine(1425, 495, 1425, 675);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(kBar);
    for (int i = 0; i < 4; ++i) {
      if (bars.top) p.drawEllipse(QRectF(300 + 300 * i, 525, 60, 60));
      if (bars.bottom) p.drawEllipse(QRectF(300 + 300 * i, 645, 60, 60));
    }
  }
}

}  // namespace estimator::lists::floor::screens
