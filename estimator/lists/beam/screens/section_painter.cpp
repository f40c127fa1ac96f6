/*
 * Paints one zone of a beam section in a fixed frame of 1305 × 1545 twips, which paintBeamSection
 * maps onto whatever rectangle it is given. The layers go from back to front: background, beam
 * type badge, slab and web, stirrup or plain outline, main bars, web bars. The brush and pen are
 * shared painter state, so each stage sets what it needs before drawing, and a stage moved
 * elsewhere can inherit the wrong fill. The two icon functions build a SectionLook and run the
 * same painting into a pixmap through sectionIcon.
 */
#include "estimator/lists/beam/screens/section_painter.h"

#include <QPixmap>
#include <algorithm>
#include <string>

namespace estimator::lists::beam::screens {

namespace {
// Doubles, so that dividing a box's whole pixels by them in paintBeamSection keeps the fraction of
// the scale.
constexpr double kWidth = 1305, kHeight = 1545;
// The stirrup outline, the dots' size and the layers' tops, in the picture's twips.
constexpr int kOutlineLeft = 195, kOutlineTop = 60, kOutlineWidth = 885, kOutlineHeight = 1395;
constexpr int kDotWidth = 75, kDotHeight = 90;
// Tops of the dots, not their centres: the lowest layer at 1365 plus the dot height of 90 ends at
// 1455, exactly the outline's bottom edge (60 + 1395).
constexpr int kLayerTop[4] = {75, 150, 1290, 1365};  // 上1, 上2, 下2, 下1
// Each third layer lies 75 further towards mid-depth than the second, less than a dot's height of
// 90, so the dots of neighbouring layers overlap by 15.
constexpr int kThirdTop[2] = {225, 1215};            // 上3, 下3
constexpr double kOutlineRight = kOutlineLeft + kOutlineWidth, kOutlineBottom = kOutlineTop + kOutlineHeight;
// The inner ties stand at the thirds of the outline: 195 + 295 = 490 and 195 + 590 = 785.
constexpr double kInnerLeft = kOutlineLeft + kOutlineWidth / 3.0, kInnerRight = kOutlineLeft + 2 * kOutlineWidth / 3.0;
constexpr double kCentre = kOutlineLeft + kOutlineWidth / 2.0, kMiddle = kOutlineTop + kOutlineHeight / 2.0;
constexpr double kHook = 240;  // how far the cap of a two-piece stirrup reaches down

// A stirrup by its picture, in the picture's twips: `pen` for the outline and its pieces.
void paintStirrup(QPainter& p, const StirrupPicture& s, QPen pen, bool innerHoop) {
  // Rectangles and ellipses are filled with the current brush, so it is cleared to keep the
  // stirrup hollow.
  p.setBrush(Qt::NoBrush);
  if (s.outline) {
    QPen outline = pen;
    // The colour goes into a copy of the pen; the two-piece lines below still use the caller's
    // colour.
    if (s.closedHoop) outline.setColor(QColor(128, 0, 0));
    p.setPen(outline);
    p.drawRect(QRectF(kOutlineLeft, kOutlineTop, kOutlineWidth, kOutlineHeight));
  }
  if (s.twoPiece) {
    // The U from below and the cap from above, a little apart so the two pieces show.
    p.setPen(pen);
    // The sides of the U start at 60 + 240 = 300, while the legs of the cap, set in by 30, run
    // down to 420, so the pieces overlap over 120 twips.
    p.drawLine(QLineF(kOutlineLeft, kOutlineTop + kHook, kOutlineLeft, kOutlineBottom));
    p.drawLine(QLineF(kOutlineLeft, kOutlineBottom, kOutlineRight, kOutlineBottom));
    p.drawLine(QLineF(kOutlineRight, kOutlineBottom, kOutlineRight, kOutlineTop + kHook));
    p.drawLine(QLineF(kOutlineLeft + 30, kOutlineTop, kOutlineRight - 30, kOutlineTop));
    p.drawLine(QLineF(kOutlineLeft + 30, kOutlineTop, kOutlineLeft + 30, kOutlineTop + kHook + 120));
    p.drawLine(QLineF(kOutlineRight - 30, kOutlineTop, kOutlineRight - 30, kOutlineTop + kHook + 120));
  }
  // Inner ties are solid black whatever style the caller's pen has, so they stay solid where a
  // steel beam's outline is dotted.
  QPen tie(Qt::black, 20);
  p.setPen(tie);
  if (s.inner == StirrupPicture::Inner::Rectangle)
    p.drawRect(QRectF(kInnerLeft, kOutlineTop, kInnerRight - kInnerLeft, kOutlineHeight));
  if (s.inner == StirrupPicture::Inner::Oval) p.drawEllipse(QRectF(kInnerLeft, kOutlineTop, kInnerRight - kInnerLeft, kOutlineHeight));
  if (s.centreTie) p.drawLine(QLineF(kCentre, kOutlineTop, kCentre, kOutlineBottom));
  // Two-piece inner ties: each in an upper and a lower half that overlap at mid-depth.
  const double xs[3] = {kInnerLeft, kCentre, kInnerRight};
  // i / 2 picks the tie's place and i % 2 its half, even for upper and odd for lower. For i = 3
  // the place is the centre, 637.5, moved right by 12 to 649.5, and the line runs from 667.5 down
  // to 1455. The upper halves end at 847.5, which gives an overlap of 180.
  for (int i = 0; i < 6; ++i) {
    if (!s.innerPieces[std::size_t(i)]) continue;
    const double x = xs[i / 2] + (i % 2 == 0 ? -12 : 12);
    if (i % 2 == 0) p.drawLine(QLineF(x, kOutlineTop, x, kMiddle + 90));
    else p.drawLine(QLineF(x, kMiddle - 90, x, kOutlineBottom));
  }
  if (s.welds) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(128, 0, 0));
    // Weld dots sit on the top edge at 30 % and 70 % of the width, x = 460.5 and 814.5.
    for (double x : {kOutlineLeft + kOutlineWidth * 0.3, kOutlineLeft + kOutlineWidth * 0.7})
      p.drawEllipse(QPointF(x, kOutlineTop), 45, 45);
    p.setBrush(Qt::NoBrush);
  }
  if (innerHoop) {
    p.setPen(QPen(QColor(0, 0, 192), 15, Qt::DashLine));
    // Inset by 60 on each side, hence 120 off the width and the height.
    p.drawRect(QRectF(kOutlineLeft + 60, kOutlineTop + 60, kOutlineWidth - 120, kOutlineHeight - 120));
  }
}
}  // namespace

// The zone indexes the bar arrays directly with no range check, so the caller must pass one that
// SectionBars holds. The painter's state is saved at the start and restored at the end, so the
// caller's transform, pen, brush and font survive.
void paintBeamSection(QPainter& p, const QRect& box, const SectionBars& bars, int zone, int webBars, const SectionLook& look) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(box.topLeft());
  // Width and height scale separately, so a box of other proportions stretches the picture. The
  // move to the corner comes first and therefore stays in the box's own units.
  p.scale(box.width() / kWidth, box.height() / kHeight);
  p.fillRect(QRectF(0, 0, kWidth, kHeight), QColor(255, 255, 192));
  const Qt::PenStyle webStyle = look.steel ? Qt::DotLine : Qt::SolidLine;
  const double webWidth = look.steel ? 15 : 30;
  // The beam type's badge lies behind everything else.
  if (look.beamType >= 2 && look.beamType <= 5) {
    p.setPen(QPen(QColor(160, 160, 160), 20));
    QFont f = p.font();
    // The size is in twips like the rest, because the painter's scale applies to text as well.
    f.setPixelSize(220);
    p.setFont(f);
    if (look.beamType == 2) p.drawText(QRectF(120, 15, 1020, 1455), Qt::AlignCenter, QStringLiteral("Full"));
    if (look.beamType == 3) p.drawText(QRectF(120, 195, 1005, 1290), Qt::AlignCenter, QStringLiteral("Half\nPC"));
    if (look.beamType == 4 || look.beamType == 5) {
      // An I-shaped steel section; S for a steel beam.
      p.setBrush(QColor(200, 200, 200));
      p.setPen(Qt::NoPen);
      // Two flanges at 300-380 and 1165-1245, with the web filling the gap from 380 to 1165.
      p.drawRect(QRectF(400, 300, 505, 80));
      p.drawRect(QRectF(400, 1165, 505, 80));
      p.drawRect(QRectF(612, 380, 80, 785));
      if (look.beamType == 5) {
        p.setPen(QPen(QColor(120, 120, 120), 20));
        p.drawText(QRectF(700, 500, 300, 400), Qt::AlignCenter, QStringLiteral("S"));
      }
    }
  }
  // The steel badge leaves a grey brush behind; without this reset the hollow rectangles that
  // follow would be filled.
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Qt::black, 30));
  p.drawLine(QLineF(0, 15, 1275, 15));
  p.drawLine(QLineF(-15, 195, 120, 195));
  p.drawLine(QLineF(1140, 195, 1275, 195));
  p.setPen(QPen(Qt::black, webWidth, webStyle));
  p.drawLine(QLineF(120, 195, 120, 1500));
  p.drawLine(QLineF(1140, 195, 1140, 1500));
  p.drawLine(QLineF(120, 1500, 1140, 1500));
  // Unpacks the colour number with red lowest: 0x0000FF gives pure red. It is used just for the
  // plain outline, not when a stirrup picture is present.
  const QColor outline(int(look.outline & 0xFF), int((look.outline >> 8) & 0xFF), int((look.outline >> 16) & 0xFF));
  if (look.stirrup) {
    paintStirrup(p, *look.stirrup, QPen(Qt::black, webWidth, webStyle), look.innerHoop);
  } else {
    p.setPen(QPen(outline, webWidth, webStyle));
    p.drawRect(QRectF(kOutlineLeft, kOutlineTop, kOutlineWidth, kOutlineHeight));
  }
  // Main bars.
  p.setPen(Qt::NoPen);
  // The dots are pure fill with no pen, so their size is exactly 75 by 90 twips before scaling.
  p.setBrush(Qt::black);
  const auto layer = [&](int top, int count) {
    for (int left : layerDots(kOutlineLeft, kOutlineWidth, kDotWidth, count)) p.drawEllipse(QRectF(left, top, kDotWidth, kDotHeight));
  };
  for (int l = 0; l < 4; ++l) layer(kLayerTop[l], bars.layers[std::size_t(zone)][std::size_t(l)]);
  for (int t = 0; t < 2; ++t) layer(kThirdTop[t], bars.third[std::size_t(zone)][std::size_t(t)]);
  // Web bars: a mark at each face, a dotted tie between.
  for (int y : webBarRows(kOutlineTop, kOutlineHeight, webBars, 75)) {
    // The brush is still black from the main bars and would fill the squares.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 15));
    p.drawRect(QRectF(195, y, 75, 75));
    // 1005 + 75 = 1080 is the outline's right edge, so both marks lie just inside the stirrup.
    p.drawRect(QRectF(1005, y, 75, 75));
    p.setPen(QPen(Qt::black, 10, Qt::DotLine));
    p.drawLine(QLineF(210, y + 37, 1065, y + 37));
  }
  p.restore();
}

namespace {

QIcon sectionIcon(QSize size, const SectionLook& look) {
  QPixmap pixmap(size);
  pixmap.fill(Qt::white);
  {
    // The inner block ends the painter before the pixmap is turned into an icon.
    QPainter p(&pixmap);
    // Keeps a margin of 2 pixels above and below, and the picture's proportions unless the width
    // is the limit. A 48 × 48 icon gives h = 44 and w = 44 * 1305 / 1545 = 37, placed 5 pixels
    // from the left.
    const int h = size.height() - 4, w = std::min(size.width() - 4, h * int(kWidth) / int(kHeight));
    paintBeamSection(p, QRect((size.width() - w) / 2, 2, w, h), SectionBars{}, 1, 0, look);
  }
  return QIcon(pixmap);
}

}  // namespace

QIcon stirrupFormIcon(int form, QSize size) {
  SectionLook look;
  // Form 7 shows its inner ties in two pieces, which tells it from form 6.
  look.stirrup = stirrupPicture(std::to_string(form), form == 7 ? "3" : "");
  return sectionIcon(size, look);
}

QIcon beamTypeIcon(int type, QSize size) {
  SectionLook look;
  // Type 1 has no badge, since paintBeamSection draws badges for 2 to 5; type 5 alone also gets
  // the dotted web here.
  look.beamType = type;
  look.steel = type == 5;
  return sectionIcon(size, look);
}

}  // namespace estimator::lists::beam::screens
