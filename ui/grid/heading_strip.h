#pragma once
// A heading strip over a grid: lines of caption bands, each band over a run of the grid's
// columns, drawn in the grid's own column positions. The strip follows the grid sideways
// (scrolling, frozen columns, column widths); bands over columns scrolled out of view are cut
// at the frozen columns' edge. Put it right above the grid, at the grid's left.
#include <QColor>
#include <QString>
#include <QWidget>
#include <vector>

class QPainter;

namespace ui {

class Grid;

struct HeadingBand {
  int first = 1;  // grid columns, 1-based
  int last = 1;
  QString caption;
  // A narrow label: its characters stand one a line, down through the lines below it.
  bool stacked = false;
};

class HeadingStrip : public QWidget {
  Q_OBJECT
 public:
  // The grid must outlive the strip.
  HeadingStrip(Grid& grid, QWidget* parent = nullptr);

  // The lines of bands, top to bottom.
  void setLines(std::vector<std::vector<HeadingBand>> lines);
  const std::vector<std::vector<HeadingBand>>& lines() const { return lines_; }

  // Where a band's column run lies in the strip (x and width), as drawn now; width 0 when
  // nothing of it is in view.
  QRect bandRect(int line, const HeadingBand& band) const;

  // While the grid has frozen columns, a line of `width` pixels in `colour` over the edge
  // after them (width 0: none).
  void setFrozenEdge(const QColor& colour, int width);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  int lineHeight() const;
  // A stacked caption's characters down the rect, made smaller where they would not fit.
  static void paintStacked(QPainter& p, const QRect& r, const QString& caption);
  // The strip's x of a column's left edge, and whether the column is drawn in the frozen part.
  int columnLeft(int col, bool& frozen) const;

  Grid& grid_;
  std::vector<std::vector<HeadingBand>> lines_;
  QColor edgeColour_;
  int edgeWidth_ = 0;
};

}  // namespace ui
