/*
 * Draws the lines and single-line texts of a report page with QPainter, in twips from the sheet's
 * top-left corner. drawPage relies on the caller's transform to map twips to the device, and
 * renderPage is one such caller, scaling a white A4 landscape image. Layout font names become
 * installed families on the way to each text's font.
 */
#include "platform/report/qt/page_painter.h"

#include <QPen>
#include <cmath>

namespace platform::report::qt {

// An empty name falls back to IPAMincho; a name not listed here goes to Qt unchanged.
QString fontFamily(const std::string& layoutFont) {
  if (layoutFont == "ＭＳ 明朝" || layoutFont == "MS Mincho" || layoutFont.empty()) return QStringLiteral("IPAMincho");
  if (layoutFont == "ＭＳ ゴシック" || layoutFont == "MS Gothic") return QStringLiteral("IPAGothic");
  if (layoutFont == "ＭＳ Ｐ明朝") return QStringLiteral("IPAPMincho");
  if (layoutFont == "ＭＳ Ｐゴシック") return QStringLiteral("IPAPGothic");
  return QString::fromStdString(layoutFont);
}

QFont reportFont(const std::string& layoutFont, double points) {
  QFont f(fontFamily(layoutFont));
  // one point is 20 twips; the painter works in twips
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(points * 20))));
  // Hinting and kerning can change character advances, which would upset texts laid out on fixed
  // half-em widths.
  f.setHintingPreference(QFont::PreferNoHinting);
  f.setKerning(false);
  return f;
}

void drawPage(QPainter& painter, const core::Page& page) {
  using core::DrawOp;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  for (const DrawOp& op : page.ops) {
    if (op.kind == DrawOp::Kind::Line) {
      QPen pen(Qt::black);
      // The weight is in points, so 0.5 gives 10 twips. Zero or less gives a cosmetic pen, one
      // device pixel wide at every scale.
      pen.setWidthF(op.weight <= 0 ? 0.0 : op.weight * 20.0);
      pen.setCosmetic(op.weight <= 0);
      pen.setStyle(op.style == core::LineStyle::Dotted ? Qt::DotLine : Qt::SolidLine);
      painter.setPen(pen);
      painter.drawLine(QPointF(op.x, op.y), QPointF(op.x + op.w, op.y + op.h));
    } else {
      painter.setPen(Qt::black);
      painter.setFont(reportFont(op.font, op.size));
      int flags = Qt::AlignTop | Qt::TextSingleLine;
      flags |= op.align == core::Align::Right ? Qt::AlignRight
               : op.align == core::Align::Center ? Qt::AlignHCenter
                                                  : Qt::AlignLeft;
      painter.drawText(QRectF(op.x, op.y, op.w, op.h), flags, QString::fromStdString(op.text));
    }
  }
  painter.restore();
}

QImage renderPage(const core::Page& page, double dotsPerInch) {
  // At 96 dpi the scale is 1/15, so 1440 twips become 96 pixels; rounding the size up keeps the
  // last partial pixel.
  const double scale = dotsPerInch / 1440.0;
  QImage image(static_cast<int>(std::ceil(core::kA4LandscapeWidth * scale)),
               static_cast<int>(std::ceil(core::kA4LandscapeHeight * scale)), QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.scale(scale, scale);
  drawPage(painter, page);
  return image;
}

}  // namespace platform::report::qt
