#pragma once
// The slabs beside or under a span of a grid line (the intersections from one to another along
// it): which slabs the span runs through (side 0), lies along on their right (1) or left (2),
// seen from its first point to its second, or enters only partly (3).
#include <optional>
#include <vector>

#include "planeditor/calc/calc_tables.h"
#include "platform/cad/document.h"

namespace planeditor::calc {

struct SpanSlab {
  int slab = -1;  // entry index in the storey's list of the kind; -1 withdrawn
  int side = -1;
  double sortX = 0, sortY = 0;
  friend bool operator==(const SpanSlab&, const SpanSlab&) = default;
};

// Which side of the span from p1 to p2 the point lies on: 1 right, 2 left (also on its line).
inline int sideOfSpan(platform::cad::Point p1, platform::cad::Point p2, platform::cad::Point p) {
  return (p.x - p2.x) * (p1.y - p2.y) - (p1.x - p2.x) * (p.y - p2.y) < 0 ? 1 : 2;
}

// The slabs of kind 4 (floors) or 3 (footing slabs) of the storey beside the span, ordered by
// their sort points. Without `all`, the first slab the span runs through is the only answer.
// nullopt for another kind or a storey outside the tables.
std::optional<std::vector<SpanSlab>> spanSlabs(const platform::cad::Document& drawing, const tbl::CalcTables& tables,
                                               int kind, int floor, int line, int first, int second, bool all);

// The slab on the left and on the right of the span from those answers: side 0 sets both and
// ends the walk, side 1 the right and side 2 the left, each the first met.
struct SlabSides {
  int left = -1, right = -1;
};
SlabSides slabSides(const std::vector<SpanSlab>& slabs);

// The members of a line kind (2, 7, 8, 9) on the storey sharing at least two intersections with
// the span of the line from `first` to `second`, ordered by the first one they share from
// `first` on; empty for other kinds.
std::vector<int> membersAlongSpan(const tbl::CalcTables& tables, int kind, int floor, int line, int first, int second);

// The entries of a line kind (2, 7, 8, 9) on the storey placed on the line, ascending; empty for
// other kinds.
const std::vector<int>& membersOnLine(const tbl::CalcTables& tables, int kind, int floor, int line);

// The intersection lies on the element: within 1 of it where its foot falls on it, else within 5
// of one of its ends.
bool isCrospOnElement(const platform::cad::Document& drawing, const tbl::CalcTables& tables,
                      platform::cad::ElementNo element, int crosp);

}  // namespace planeditor::calc
