#pragma once
// The kinds of the grid's elements: the first field of every grid element's user area, which the
// grid names as its own (grid_records.h). They stand here, below the grid, because the member
// records carry them too: a line member's record names the kind of the line it lies on, a slab's
// outline the kinds of its edges' lines.

namespace planeditor::model::member {

enum GridKind : int {
  kXLine = -1,       // an X grid line: constant x
  kYLine = -2,       // a Y grid line: constant y
  kPoint = 1,        // an intersection or free point
  kAuxAlongY = 2,    // an auxiliary line along Y: constant x
  kAuxAlongX = 3,    // an auxiliary line along X: constant y
  kAuxTwoPoint = 4,  // an auxiliary line through two points
  kAuxArc = 5,       // an auxiliary arc
  kAuxName = 6,      // the name text of an auxiliary line
  kGridName = 7,     // the name text of a grid line
};

// The grid lines (-1, -2).
inline bool isGridLine(int kind) { return kind == kXLine || kind == kYLine; }
// The lines of constant x, the X grid lines and the auxiliary lines along Y (-1, 2), and those of
// constant y (-2, 3).
inline bool isConstantX(int kind) { return kind == kXLine || kind == kAuxAlongY; }
inline bool isConstantY(int kind) { return kind == kYLine || kind == kAuxAlongX; }

}  // namespace planeditor::model::member
