#pragma once
// Where the boxes of a face or a one-mark dialog stand, declared as data beside the boxes, and
// the placing of them: each box with its caption in a cell of one of the screen's grids (its
// blocks), and the texts of the blocks that belong to no one box.
#include <QGridLayout>
#include <QLabel>
#include <span>

namespace estimator::lists::common::screens {

// Where a box stands: in block `block` (an index into the grids the screen hands over; -1: the
// screen places it itself) at cell (row, column) and over `columnSpan` columns, its caption (if
// any) in the cell before it, `width` its length in characters (0: the screen decides).
struct BoxPlace {
  int block = -1;
  int row = 0;
  int column = 0;
  const char* caption = "";
  int width = 0;
  int columnSpan = 1;
};

// A text of a screen's blocks that belongs to no one box: a row's caption, a column head, a unit.
struct FaceText {
  int block;
  int row;
  int column;
  const char* text;
  int columnSpan = 1;
  Qt::Alignment alignment = {};
};

// The texts into the grids of their blocks (the grids already in their widgets).
void placeTexts(std::span<QGridLayout* const> blocks, std::span<const FaceText> texts);
// `w` (a box, or a layout-less row of it and what goes beside it) into the grid of its place,
// its caption in the cell before; the caption made, or none.
QLabel* placeBox(std::span<QGridLayout* const> blocks, const BoxPlace& place, QWidget* w);
QLabel* placeBox(std::span<QGridLayout* const> blocks, const BoxPlace& place, QLayout* row);

}  // namespace estimator::lists::common::screens
