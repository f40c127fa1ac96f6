#pragma once
// The foundation shapes as drawings: one model for the blank shape and A-J that the dialog, the
// overview's cards and the shape buttons all draw from. A drawing is two views in a box of
// 100 × 100 units: the plan on the left (0-45) and the section on the right (55-100), each a set
// of outlines, and the dimension lines of the sizes the shape uses, labelled by their names on
// the dialog ("長辺①", "高さ③" …). A dimension can be highlighted (the focused size).
#include <string>
#include <vector>

namespace estimator::lists::foundation {

struct ShapePoint {
  double x = 0, y = 0;
};

struct ShapeDimension {
  std::string name;       // "長辺①"
  ShapePoint from, to;    // the dimension line
  ShapePoint label;       // where its name stands (centre)
};

struct ShapeDrawing {
  int entry = 0;                                  // 0 blank, 1-10 A-J
  std::vector<std::vector<ShapePoint>> outlines;  // closed polygons
  std::vector<ShapeDimension> dimensions;
  std::vector<std::pair<std::string, ShapePoint>> notes;  // fixed captions ("基礎梁")
};

// The sizes a shape's drawing labels, in the order the drawing names them.
std::vector<std::string> shapeDimensionNames(int entry);
ShapeDrawing foundationShape(int entry);

}  // namespace estimator::lists::foundation
