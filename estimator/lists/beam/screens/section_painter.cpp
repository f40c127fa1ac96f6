#include "estimator/lists/beam/screens/section_painter.h"

namespace estimator::lists::beam::screens {

namespace {
constexpr double kWidth = 1305, kHeight = 1545;
// The stirrup outline, the dots' size and the layers' tops, in the picture's twips.
constexpr int kOutlineLeft = 195, kOutlineTop = 60, kOutlineWidth = 885, kOutlineHeight = 1395;
constexpr int kDotWidth = 75, kDotHeight = 90;
constexpr int kLayerTop[4] = {75, 150, 1290, 1365};  // 上1, 上2, 下2, 下1
constexpr int kThirdTop[2] = {225, 1215};            // 上3, 下3
}  // namespace

void paintBeamSection(QPainter& p, const QRect& box, const SectionBars& bars, int zone, int webBars, const SectionLook& look) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.translate(box.topLeft());
  p.scale(box.width() / kWidth, box.height() / kHeight);
  p.fillRect(QRectF(0, 0, kWidth, kHeight), QColor(255, 255, 192));
  const Qt::PenStyle webStyle = look.steel ? Qt::DotLine : Qt::SolidLine;
  const double webWidth = look.steel ? 15 : 30;
  // The beam type's badge lies behind everything else.
  if (look.beamType >= 2 && look.beamType <= 5) {
    p.setPen(QPen(QColor(160, 160, 160), 20));
    QFont f = p.font();
    f.setPixelSize(220);
    p.setFont(f);
    if (look.beamType == 2) p.drawText(QRectF(120, 15, 1020, 1455), Qt::AlignCenter, QStringLiteral("Full"));
    if (look.beamType == 3) p.drawText(QRectF(120, 195, 1005, 1290), Qt::AlignCenter, QStringLiteral("Half\nPC"));
    if (look.beamType == 4 || look.beamType == 5) {
      // An I-shaped steel section; S for a steel beam.
      p.setBrush(QColor(200, 200, 200));
      p.setPen(Qt::NoPen);
      p.drawRect(QRectF(400, 300, 505, 80));
      p.drawRect(QRectF(400, 1165, 505, 80));
      p.drawRect(QRectF(612, 380, 80, 785));
      if (look.beamType == 5) {
        p.setPen(QPen(QColor(120, 120, 120), 20));
        p.drawText(QRectF(700, 500, 300, 400), Qt::AlignCenter, QStringLiteral("S"));
      }
    }
  }
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(Qt::black, 30));
  p.drawLine(QLineF(0, 15, 1275, 15));
  p.drawLine(QLineF(-15, 195, 120, 195));
  p.drawLine(QLineF(1140, 195, 1275, 195));
  p.setPen(QPen(Qt::black, webWidth, webStyle));
  p.drawLine(QLineF(120, 195, 120, 1500));
  p.drawLine(QLineF(1140, 195, 1140, 1500));
  p.drawLine(QLineF(120, 1500, 1140, 1500));
  const QColor outline(int(look.outline & 0xFF), int((look.outline >> 8) & 0xFF), int((look.outline >> 16) & 0xFF));
  p.setPen(QPen(outline, webWidth, webStyle));
  p.drawRect(QRectF(kOutlineLeft, kOutlineTop, kOutlineWidth, kOutlineHeight));
  // Main bars.
  p.setPen(Qt::NoPen);
  p.setBrush(Qt::black);
  const auto layer = [&](int top, int count) {
    for (int left : layerDots(kOutlineLeft, kOutlineWidth, kDotWidth, count)) p.drawEllipse(QRectF(left, top, kDotWidth, kDotHeight));
  };
  for (int l = 0; l < 4; ++l) layer(kLayerTop[l], bars.layers[std::size_t(zone)][std::size_t(l)]);
  for (int t = 0; t < 2; ++t) layer(kThirdTop[t], bars.third[std::size_t(zone)][std::size_t(t)]);
  // Web bars: a mark at each face, a dotted tie between.
  for (int y : webBarRows(kOutlineTop, kOutlineHeight, webBars, 75)) {
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(Qt::black, 15));
    p.drawRect(QRectF(195, y, 75, 75));
    p.drawRect(QRectF(1005, y, 75, 75));
    p.setPen(QPen(Qt::black, 10, Qt::DotLine));
    p.drawLine(QLineF(210, y + 37, 1065, y + 37));
  }
  p.restore();
}

}  // namespace estimator::lists::beam::screens
