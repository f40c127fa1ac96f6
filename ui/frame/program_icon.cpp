/*
 * Paints one rounded square with the mark centred on it at five pixel sizes and gathers the
 * pixmaps in one QIcon.
 */
#include "ui/frame/program_icon.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

namespace ui {

QIcon programIcon(const QString& mark, const QColor& colour) {
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64}) {
    QPixmap p(size, size);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), size / 6.0, size / 6.0);
    QFont font;
    font.setBold(true);
    // Two thirds of the side in whole pixels: 10 at size 16, 42 at size 64.
    font.setPixelSize(std::max(8, size * 2 / 3));
    painter.setFont(font);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 0, size, size), Qt::AlignCenter, mark);
    icon.addPixmap(p);
  }
  return icon;
}

}  // namespace ui
