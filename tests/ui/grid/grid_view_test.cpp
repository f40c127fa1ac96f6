// What the grid shows: widths, hidden and frozen columns, scrolling, Japanese text.
#include <QFontInfo>
#include <QHeaderView>
#include <QImage>
#include <QPaintEvent>
#include <QScrollBar>
#include <QSignalSpy>

#include "tests/ui/grid/grid_fixture.h"
#include "tests/support/screenshot.h"
#include "tests/support/test_paths.h"
#include "ui/testing/typing.h"

namespace ui::test {
namespace {

// The sheet is made large, 60 rows by 80 columns, so that the tests can scroll to row 30 or column
// 20 and back.
class GridView : public GridFixture {
 protected:
  void SetUp() override { makeGrid(60, 80); }
};

TEST_F(GridView, WidthsInCharactersGrowWithTheCount) {
  grid->setColumnWidthChars(1, 1);
  grid->setColumnWidthChars(2, 4);
  grid->setColumnWidthChars(3, 8);
  const int one = grid->columnWidthPixels(1);
  const int four = grid->columnWidthPixels(2);
  const int eight = grid->columnWidthPixels(3);
  EXPECT_GT(one, 4);
  EXPECT_GT(four, one);
  // Differences are compared because a width may include fixed padding, which subtraction cancels.
  // With 8 pixels a character and 5 of padding the widths are 13, 37 and 69, and 56 / 7 equals 24
  // / 3. The tolerance of one pixel absorbs rounding.
  EXPECT_NEAR((eight - one) / 7.0, (four - one) / 3.0, 1.0);  // the same width per character
}

TEST_F(GridView, FrozenColumnsStayInViewWhileTheRestScrolls) {
  QSignalSpy moved(grid, &Grid::topLeftChanged);
  grid->setFrozenColumns(3);
  QTableView* frozen = grid->frozenView();
  ASSERT_TRUE(frozen->isVisible());
  // The frozen band is a table view of its own with columns counted from zero: 0 to 2 are shown
  // and 3 is the first hidden one.
  EXPECT_FALSE(frozen->isColumnHidden(0));
  EXPECT_FALSE(frozen->isColumnHidden(2));
  EXPECT_TRUE(frozen->isColumnHidden(3));
  EXPECT_EQ(frozen->width(), grid->columnWidthPixels(1) + grid->columnWidthPixels(2) + grid->columnWidthPixels(3));
  // The left column is the first one that scrolls, so three frozen columns put it at 4.
  EXPECT_EQ(grid->leftColumn(), 4);

  grid->setLeftColumn(20);
  EXPECT_EQ(grid->leftColumn(), 20);
  ASSERT_GE(moved.count(), 1);
  // The last signal is read since more than one may have arrived. Arguments 0 and 2 are the old
  // and new left column; 1 and 3 are the old and new top row.
  const QList<QVariant> last = moved.back();
  EXPECT_EQ(last[0].toInt(), 4);
  EXPECT_EQ(last[2].toInt(), 20);
  EXPECT_TRUE(frozen->isVisible());

  // A cell under the frozen band comes out when it becomes active.
  grid->setActiveCell({1, 10});
  // The band covers the left part of the view, so being inside the viewport is not enough: the
  // cell must start at or beyond the band's right edge.
  const QRect cell = grid->view()->visualRect(grid->view()->model()->index(0, 9));
  EXPECT_GE(cell.left(), frozen->width());
  EXPECT_EQ(grid->leftColumn(), 10);

  grid->setFrozenColumns(0);
  EXPECT_FALSE(frozen->isVisible());
}

TEST_F(GridView, TopRowFollowsScrollingAndTheActiveCell) {
  QSignalSpy moved(grid, &Grid::topLeftChanged);
  grid->setTopRow(30);
  EXPECT_EQ(grid->topRow(), 30);
  ASSERT_EQ(moved.count(), 1);
  EXPECT_EQ(moved[0][1].toInt(), 1);
  EXPECT_EQ(moved[0][3].toInt(), 30);
  // Row 5 is above the current top row 30, so activating it scrolls up until it is the top row.
  grid->setActiveCell({5, 1});
  EXPECT_EQ(grid->topRow(), 5);
}

// A cell may leave out the grid's line on its left, so that it reads as one box with the cell
// before it: that pixel column shows the cell's colour (the selection's where both cells are
// selected), and every other line stays.
TEST_F(GridView, ACellCanLeaveOutTheGridLineOnItsLeft) {
  CellBorder joined;
  joined.leftGridLine = false;
  grid->setBorder(Block{1, 3, 2, 3}, joined);
  grid->setBackColour(Block::rows(2, 2), QColor(255, 192, 192));
  QApplication::processEvents();
  QTableView* v = grid->view();
  // The pixel column between a cell and the one before it, and the cell's own middle.
  const auto colours = [v](int r, int c) {
    const QImage shot = v->viewport()->grab().toImage();
    const int y = v->rowViewportPosition(r - 1) + v->rowHeight(r - 1) / 2;
    // The line between two cells is the last pixel column of the left one. For c = 3 that is view
    // column 1, at its position plus its width minus 1; c must therefore be at least 2.
    const int gap = v->columnViewportPosition(c - 2) + v->columnWidth(c - 2) - 1;
    const int middle = v->columnViewportPosition(c - 1) + v->columnWidth(c - 1) / 2;
    return std::pair{shot.pixelColor(gap, y), shot.pixelColor(middle, y)};
  };
  struct Case {
    int row, col;
    bool line;
  };
  // The first two cells leave the line out. The others are their neighbours to the left, right and
  // below, which must keep theirs.
  for (const Case& c : {Case{1, 3, false}, {2, 3, false}, {1, 2, true}, {1, 4, true}, {2, 4, true}, {3, 3, true}}) {
    const auto [gap, middle] = colours(c.row, c.col);
    EXPECT_EQ(gap != middle, c.line) << c.row << "/" << c.col;
  }
  EXPECT_EQ(colours(2, 3).first, QColor(255, 192, 192));
  grid->select(Block{1, 2, 1, 3});
  QApplication::processEvents();
  const auto [gap, middle] = colours(1, 3);
  EXPECT_EQ(gap, middle);
  // Rules out a match of plain white with white: the selection colour must really have been drawn.
  EXPECT_NE(middle, QColor(Qt::white));
  EXPECT_NE(colours(1, 4).first, colours(1, 4).second);
  tests::saveScreenshot(*window, QStringLiteral("ui_grid_left_line_left_out"));
}

TEST_F(GridView, JapaneseTextIsDrawnInTheSheetFont) {
  // QFontInfo reports the font actually in use, not the one requested, so a silent fallback to
  // another family fails here.
  EXPECT_EQ(QFontInfo(grid->font()).family(), QStringLiteral("Noto Sans Mono CJK JP"));
  CellStyle text;
  text.kind = CellKind::Text;
  text.maxLength = 0;
  text.alignment = Qt::AlignLeft | Qt::AlignVCenter;
  grid->setColumnStyle(2, text);
  grid->setColumnWidthChars(2, 16);
  grid->setText(2, 2, QStringLiteral("柱リスト 主筋①"));
  grid->setBackColour(Block::rows(3, 3), QColor(255, 255, 192));
  grid->setText(3, 1, QStringLiteral("C"));
  QApplication::processEvents();

  const QImage shot = grid->grab().toImage();
  shot.save((QString::fromUtf8(VUDADI_BINARY_DIR) + QStringLiteral("/ui_grid_japanese.png")));
  // visualRect is relative to the viewport but the image shows the whole grid, so the rectangle is
  // shifted by the viewport's place in it.
  const QRect cell = grid->view()->visualRect(grid->view()->model()->index(1, 1))
                         .translated(grid->view()->viewport()->mapTo(grid, QPoint(0, 0)));
  int dark = 0;
  // The scan stays clear of the cell's edges so that grid lines are not counted as ink.
  for (int y = cell.top() + 2; y < cell.bottom() - 1; ++y)
    for (int x = cell.left() + 2; x < cell.right() - 1; ++x)
      if (qGray(shot.pixel(x, y)) < 128) ++dark;
  EXPECT_GT(dark, 30) << "the cell's text left no ink";
  EXPECT_EQ(grid->view()->model()->index(1, 1).data().toString(), QStringLiteral("柱リスト 主筋①"));
}

// The area of every paint of the grid's cells.
class PaintAreas : public QObject {
 public:
  // The widget is not owned and must outlive this object, whose destructor takes the filter off
  // again.
  explicit PaintAreas(QWidget* w) : w_(w) { w_->installEventFilter(this); }
  ~PaintAreas() override { w_->removeEventFilter(this); }
  // Area in pixels of the biggest single paint, not a sum; it stays 0 until a paint arrives.
  int largest = 0;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) {
      // This is the bounding rectangle of the painted region, so two distant cells repainted in
      // one event count as everything between them.
      const QRect r = static_cast<QPaintEvent*>(e)->rect();
      largest = std::max(largest, r.width() * r.height());
    }
    // The event is only observed; returning true would stop the widget from painting.
    return false;
  }

 private:
  QWidget* w_;
};

TEST_F(GridView, TypingIntoACellsEditorAndLeavingItRepaintsThatCellNotTheSheet) {
  CellStyle text;
  text.kind = CellKind::Text;
  text.maxLength = 5;
  grid->setColumnStyle(3, text);
  grid->setActiveCell({4, 3});
  // Lets the paints caused by the new style and the active cell finish before measuring starts.
  QApplication::processEvents();
  PaintAreas paints(grid->view()->viewport());
  ui::typeText(QStringLiteral("7"), grid->view());
  ui::pressKey(Qt::Key_Tab, Qt::NoModifier, QApplication::focusWidget());
  QApplication::processEvents();
  EXPECT_EQ(grid->text(4, 3), QStringLiteral("7"));
  EXPECT_EQ(QApplication::focusWidget(), grid->view());
  const QRect cell = grid->view()->visualRect(grid->view()->model()->index(3, 2));
  const int viewport = grid->view()->viewport()->width() * grid->view()->viewport()->height();
  // Without this check the upper limit would also pass if no paint had been seen at all.
  EXPECT_GT(paints.largest, 0);
  EXPECT_LT(paints.largest, viewport / 4) << "a cell is " << cell.width() << "x" << cell.height();
}

// Cells are drawn from pixmaps kept by what they show: after texts, colours, borders, widths, a
// selection and the font changed on a grid already painted, it looks as a new grid given the same.
TEST_F(GridView, CellsDrawnAgainLookAsANewGridDrawsThem) {
  QWidget pair;
  pair.resize(1200, 300);
  // Both grids belong to the parent widget, which deletes them, and have the same size so that
  // their images can be compared pixel by pixel.
  auto* painted = new Grid(&pair);
  auto* fresh = new Grid(&pair);
  painted->setGeometry(0, 0, 600, 300);
  fresh->setGeometry(600, 0, 600, 300);
  CellStyle number;
  number.kind = CellKind::Number;
  number.maximum = 9999;
  number.decimals = 2;
  number.alignment = Qt::AlignRight | Qt::AlignVCenter;
  for (Grid* g : {painted, fresh}) {
    g->setColumnCount(20);
    g->setRowCount(12);
    g->setColumnStyle(6, number);
    g->setColumnWidthChars(6, 7);
  }
  // What only the painted grid showed first.
  for (int r = 1; r <= 12; ++r)
    for (int c = 1; c <= 20; ++c) painted->setText(r, c, QString::number((r + c) % 10));
  painted->setBackColour(Block::rows(2, 3), QColor(255, 192, 192));
  painted->setActiveCell({4, 4});
  // The new grid stays hidden until it has its final state, so it never shows the earlier one.
  fresh->hide();
  pair.show();
  QApplication::processEvents();
  // Forces a full drawing of the first state, so that there are old cell images that could wrongly
  // be used again.
  painted->grab();

  const auto finalState = [](Grid* g) {
    // Cells change in different ways: (1, 1) goes from 2 to 1, while (1, 3) goes from 4 to empty.
    for (int r = 1; r <= 12; ++r)
      for (int c = 1; c <= 20; ++c) g->setText(r, c, (r * c) % 3 == 0 ? QString() : QString::number((r * c) % 7));
    g->setText(5, 6, QStringLiteral("12.5"));
    g->setText(6, 6, QStringLiteral("x"));
    g->setBackColour(Block::rows(2, 2), QColor(255, 192, 192));
    g->setBackColour(Block::rows(3, 3), QColor(Qt::black));
    g->setText(3, 2, QStringLiteral("W"));
    g->setForeColour(Block::cell(3, 2), QColor(Qt::white));
    g->setBorder(Block{7, 2, 8, 5}, CellBorder{Outline, BorderLine::Dotted, QColor(Qt::blue)});
    g->setColumnWidthChars(9, 3);
    g->setActiveCell({9, 3});
    // The selection comes last because setting the active cell clears it.
    g->select(Block{9, 3, 10, 8});
  };
  const auto same = [&](const char* shot) {
    QApplication::processEvents();
    const QImage kept = painted->view()->viewport()->grab().toImage();
    const QImage made = fresh->view()->viewport()->grab().toImage();
    tests::saveScreenshot(pair, QString::fromLatin1(shot));
    return kept.size() == made.size() && kept == made;
  };
  finalState(painted);
  finalState(fresh);
  fresh->show();
  EXPECT_TRUE(same("ui_grid_drawn_again")) << "a cell kept from the first paint shows what it showed then";
  // The font changes on both grids while texts and styles stay, so a cell image kept without
  // regard to the font would show up as a difference.
  for (Grid* g : {painted, fresh}) {
    QFont f = g->font();
    f.setPointSize(11);
    g->setFont(f);
  }
  EXPECT_TRUE(same("ui_grid_drawn_again_font")) << "a cell kept from before the font changed";
}

}  // namespace
}  // namespace ui::test
