/*
 * Draws a document's visible elements, in drawing order, into a rectangle of any painter. One
 * mapping takes drawing coordinates to the target, and two colour rules, one for strokes and text
 * and one for fills, adapt the palette to paper or monochrome output. The painter's state is saved
 * at the start and restored at the end, so the caller's pen, font and clipping survive.
 */
#include "planeditor/shell/page_painter.h"

#include <QFont>
#include <QPolygonF>
#include <algorithm>

namespace planeditor::shell {

using platform::cad::ElementType;
using platform::cad::Point;

namespace {

QColor rgb(std::uint32_t c) { return QColor((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

}  // namespace

void paintDocument(QPainter& painter, const platform::cad::Document& doc, const platform::cad::Rect& area,
                   const QRectF& target, PaintMode mode) {
  // The lower limit keeps an empty area from dividing by zero.
  const double w = std::max(1e-9, area.x2 - area.x1), h = std::max(1e-9, area.y2 - area.y1);
  const double sx = target.width() / w, sy = target.height() / h;
  // Drawing y grows upwards, painter y downwards. For an area from y 0 to 100 on a target 200 high
  // with its top at 0, y 100 lands at 0 and y 25 at 150.
  auto at = [&](Point p) { return QPointF(target.left() + (p.x - area.x1) * sx, target.top() + (area.y2 - p.y) * sy); };
  const std::uint32_t back = doc.paletteColor(12);
  painter.save();
  painter.setClipRect(target);
  painter.fillRect(target, mode.paper ? QColor(Qt::white) : rgb(back));
  painter.setRenderHint(QPainter::Antialiasing);
  // On paper, white or background-coloured strokes would vanish, so they turn black.
  auto ink = [&](int index) {
    const std::uint32_t c = doc.paletteColor(index);
    if (mode.mono) return QColor(Qt::black);
    if (mode.paper && (c == 0xFFFFFF || c == back)) return QColor(Qt::black);
    return rgb(c);
  };
  // Fills go the other way: background-coloured ones become white on paper, as do all fills in
  // monochrome, so black lines over them stay readable.
  auto paint = [&](int index) {
    const std::uint32_t c = doc.paletteColor(index);
    if (mode.paper && (mode.mono || c == back)) return QColor(Qt::white);
    return rgb(c);
  };
  for (const auto no : doc.drawOrder()) {
    const auto* e = doc.element(no);
    if (!e || !e->visible || e->points.empty()) continue;
    const auto layer = doc.layerInfo(e->layer);
    // An element whose layer has no entry is still drawn.
    if (layer && !layer->visible) continue;
    platform::cad::Look look;
    // Temporary looks, which replace colour and width, are left out on paper.
    if (!mode.paper)
      if (const auto temporary = doc.look(no)) look = *temporary;
    const int colour = look.color >= 0 ? look.color : e->attr.lineColor;
    painter.setPen(QPen(ink(colour), look.lineWidth > 1 ? look.lineWidth : 1));
    switch (e->type) {
      case ElementType::Line:
      case ElementType::Polygon:
        for (std::size_t i = 1; i < e->points.size(); ++i) painter.drawLine(at(e->points[i - 1]), at(e->points[i]));
        // Two points are not closed, as that would draw the same line twice.
        if (e->closed && e->points.size() > 2) painter.drawLine(at(e->points.back()), at(e->points.front()));
        break;
      case ElementType::Fill: {
        QPolygonF poly;
        for (const Point& p : e->points) poly << at(p);
        painter.setPen(Qt::NoPen);
        painter.setBrush(paint(colour));
        painter.drawPolygon(poly);
        // Without this reset the next circle would be filled.
        painter.setBrush(Qt::NoBrush);
        break;
      }
      case ElementType::Circle: {
        const double r = e->radius * sx;
        painter.drawEllipse(at(e->points.front()), r, r);
        break;
      }
      case ElementType::Text: {
        const int textColour = look.color >= 0 ? look.color : e->attr.textColor;
        painter.setPen(ink(textColour));
        QFont font = painter.font();
        // Qt rejects a pixel size of 0, so tiny text is held at 1.
        font.setPixelSize(std::max(1, static_cast<int>(e->attr.textHeight * sy)));
        painter.setFont(font);
        const QPointF p = at(e->points.front());
        // Position 6 hangs the text below its point; the others stand on it.
        const double rise = e->attr.textPosition >= 6 ? font.pixelSize() : 0;
        painter.drawText(QPointF(p.x(), p.y() + rise), QString::fromStdString(e->text));
        break;
      }
      default: break;
    }
  }
  painter.restore();
}

}  // namespace planeditor::shell
