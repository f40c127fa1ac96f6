#pragma once
// Where the boxes of a screen stand, declared as data beside the boxes, and the placing of them:
// each box with its caption in a cell of one of the screen's grids (its blocks), the controls
// that share a cell side by side with the texts before and after them, and the texts of the
// blocks that belong to no one box.
#include <QGridLayout>
#include <QLabel>
#include <functional>
#include <span>
#include <string_view>

namespace ui {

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

// How a control of a table stands in its cell: taking the cell's room, or keeping to the left
// with the room after it (and its panel and text): the last control of a cell at the end of the
// cell, any other in a row of its own within it.
enum class InCell { Filling, Packed };

// Where a control of a table stands. The controls of one cell (block, row and column alike)
// stand side by side in it in table order, each with its panel (if it has one) right after it
// and the texts given before and after it; the caption of the cell's first control goes into
// the cell before. A lone control without panel or texts takes the cell itself.
struct DialogBox {
  const char* control;
  BoxPlace place;
  InCell inCell = InCell::Filling;
  const char* before = "";
  const char* after = "";
};

// The texts into the grids of their blocks (the grids already in their widgets).
void placeTexts(std::span<QGridLayout* const> blocks, std::span<const FaceText> texts);
// `w` (a box, or a layout-less row of it and what goes beside it) into the grid of its place,
// its caption in the cell before; the caption made, or none.
QLabel* placeBox(std::span<QGridLayout* const> blocks, const BoxPlace& place, QWidget* w);
QLabel* placeBox(std::span<QGridLayout* const> blocks, const BoxPlace& place, QLayout* row);

// The controls of the table (found by name through `control`, each with the panel `panel` gives,
// none for most) and the texts into the grids of their blocks; `panelSpacing` between a control
// and its panel (-1: the style's); `owner` the parent of the texts of a box placed by its screen.
struct CellControls {
  std::function<QWidget*(std::string_view control)> control;
  std::function<QLabel*(std::string_view control)> panel = [](std::string_view) -> QLabel* { return nullptr; };
};
void layOutCells(std::span<const DialogBox> boxes, std::span<QGridLayout* const> blocks, std::span<const FaceText> texts,
                 const CellControls& controls, QWidget* owner, int panelSpacing = -1);

}  // namespace ui
