#include "ui/grid/heading_strip.h"

#include <QHeaderView>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>

#include "ui/grid/grid.h"

namespace ui {

HeadingStrip::HeadingStrip(Grid& grid, QWidget* parent) : QWidget(parent), grid_(grid) {
  setObjectName(QStringLiteral("Picture1"));
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  QTableView* view = grid_.view();
  connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
  connect(view->horizontalHeader(), &QHeaderView::sectionResized, this, qOverload<>(&QWidget::update));
  connect(view->horizontalHeader(), &QHeaderView::geometriesChanged, this, qOverload<>(&QWidget::update));
}

void HeadingStrip::setLines(std::vector<std::vector<HeadingBand>> lines) {
  lines_ = std::move(lines);
  setFixedHeight(sizeHint().height());
  updateGeometry();
  update();
}

void HeadingStrip::setFrozenEdge(const QColor& colour, int width) {
  edgeColour_ = colour;
  edgeWidth_ = std::max(0, width);
  update();
}

int HeadingStrip::lineHeight() const { return fontMetrics().height() + 4; }

QSize HeadingStrip::sizeHint() const { return {200, lineHeight() * std::max<int>(1, int(lines_.size())) + 1}; }

int HeadingStrip::columnLeft(int col, bool& frozen) const {
  QTableView* view = grid_.view();
  // The viewport's left edge in the strip's coordinates.
  const int origin = view->viewport()->mapTo(window(), QPoint(0, 0)).x() - mapTo(window(), QPoint(0, 0)).x();
  frozen = col <= grid_.frozenColumns();
  if (frozen) return origin + view->horizontalHeader()->sectionPosition(col - 1);
  return origin + view->columnViewportPosition(col - 1);
}

QRect HeadingStrip::bandRect(int line, const HeadingBand& band) const {
  bool frozenFirst = false, frozenLast = false;
  int left = columnLeft(band.first, frozenFirst);
  const int right = columnLeft(band.last, frozenLast) + grid_.columnWidthPixels(band.last);
  if (!frozenLast && grid_.frozenColumns() > 0) {
    // Scrolling columns pass under the frozen ones.
    bool f = false;
    const int frozenEdge = columnLeft(grid_.frozenColumns(), f) + grid_.columnWidthPixels(grid_.frozenColumns());
    if (!frozenFirst) left = std::max(left, frozenEdge);
  }
  const int top = line * lineHeight();
  return right > left ? QRect(left, top, right - left, lineHeight()) : QRect(left, top, 0, lineHeight());
}

void HeadingStrip::paintStacked(QPainter& p, const QRect& r, const QString& caption) {
  // The blanks that spaced the label out on one line would only stretch the column.
  QString chars;
  for (const QChar c : caption)
    if (!c.isSpace()) chars += c;
  if (chars.isEmpty() || r.height() <= 0) return;
  const int step = r.height() / int(chars.size());
  QFont f = p.font();
  const int tall = p.fontMetrics().height();
  int broad = 1;
  for (const QChar c : chars) broad = std::max(broad, p.fontMetrics().horizontalAdvance(c));
  if ((tall > step || broad > r.width()) && step > 0) {
    const double ratio = std::min(double(step) / tall, double(r.width()) / broad);
    if (f.pointSizeF() > 0) f.setPointSizeF(std::max(4.0, f.pointSizeF() * ratio));
    else f.setPixelSize(std::max(5, int(f.pixelSize() * ratio)));
    p.setFont(f);
  }
  for (int i = 0; i < int(chars.size()); ++i)
    p.drawText(QRect(r.left(), r.top() + i * r.height() / int(chars.size()), r.width(), std::max(1, step)),
               Qt::AlignCenter | Qt::TextSingleLine, chars.mid(i, 1));
}

void HeadingStrip::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  p.setPen(palette().windowText().color());
  for (std::size_t l = 0; l < lines_.size(); ++l)
    for (const HeadingBand& band : lines_[l]) {
      QRect r = bandRect(int(l), band);
      if (r.width() <= 0) continue;
      if (band.stacked) r.setBottom(int(lines_.size()) * lineHeight() - 1);
      p.drawRect(r.adjusted(0, 0, -1, -1));
      p.save();
      p.setClipRect(r.adjusted(1, 1, -1, -1));
      if (band.stacked) {
        paintStacked(p, r.adjusted(1, 1, -1, -1), band.caption);
        p.restore();
        continue;
      }
      // A caption wider than its band is drawn smaller, whole, rather than cut.
      const QRect text = r.adjusted(2, 0, -2, 0);
      // Blanks that space a caption out give way first where it is too wide for its band.
      QString caption = band.caption;
      if (p.fontMetrics().horizontalAdvance(caption) > text.width()) caption = caption.simplified();
      const int wide = p.fontMetrics().horizontalAdvance(caption);
      if (wide > text.width() && text.width() > 0) {
        QFont f = p.font();
        const double ratio = double(text.width()) / wide;
        if (f.pointSizeF() > 0) f.setPointSizeF(std::max(5.0, f.pointSizeF() * ratio));
        else f.setPixelSize(std::max(6, int(f.pixelSize() * ratio)));
        p.setFont(f);
      }
      p.drawText(text, Qt::AlignCenter | Qt::TextSingleLine, caption);
      p.restore();
    }
  if (edgeWidth_ > 0 && grid_.frozenColumns() > 0) {
    bool frozen = false;
    const int last = grid_.frozenColumns();
    const int edge = columnLeft(last, frozen) + grid_.columnWidthPixels(last);
    p.fillRect(QRect(edge - (edgeWidth_ + 1) / 2, 0, edgeWidth_, height()), edgeColour_);
  }
}

}  // namespace ui
