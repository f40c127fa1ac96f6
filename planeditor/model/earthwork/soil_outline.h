#pragma once
// The outline of a footing root: the footing's box, taken square to the footing's own turn,
// widened by the four margins and turned back.
#include <array>
#include <vector>

#include "planeditor/model/earthwork/soil_records.h"
#include "platform/cad/element.h"

namespace planeditor::model::earthwork {

// The closed five-point outline (+x+y, +x−y, −x−y, −x+y, +x+y in the footing's own frame) around
// the footing's figure turned by angle degrees; empty for a figure of fewer than 2 points.
std::vector<platform::cad::Point> footRootOutline(const std::vector<platform::cad::Point>& footing, double angle,
                                                  const SoilMargins& margins);

// The width (second side) and length (first side) of a five-point root outline; false for any
// other point count.
bool footRootSize(const std::vector<platform::cad::Point>& outline, double& width, double& length);

}  // namespace planeditor::model::earthwork

namespace planeditor::model::earthwork {

using platform::cad::Point;

// The outline of a root along a straight linear member, worked in the member's own frame: s
// along its axis, t across it. The roles follow the member copy's figure, a closed four-sided
// loop: of its sides 0 and 1 the one running along the axis is long side A (margin ①) and the
// one opposite it B (②), unless B's middle lies higher on the drawing; end A (③) is the side
// after A in the loop and end B (④) the one opposite, unless end B's middle lies higher. Middles
// less than a thousandth of a millimetre apart count as level, so a member along y keeps its
// sides by the figure's order, a member along x its ends. The outline runs as the figure's loop
// does, so its sides 0 and 2 are those pushed out from the figure's sides 0 and 2 (a member
// copy's two ends). A figure that is no such loop gives A the side whose middle lies higher (the
// +t side on a tie), end A the −s end unless the +s end lies higher, and the loop order A, an
// end, B, the other end.
struct LinearOutline {
  Point origin;           // the frame's origin (the axis' first point)
  Point u, n;             // unit vectors along and across the axis
  double tA = 0, tB = 0;  // the long sides' t
  double lo = 0, hi = 0;  // the ends' s
  bool aOnPlus = true;    // A is the +t side
  bool endAAtLo = true;   // end A is the −s end
  // The loop's corners in turn: at the +s end (else the −s end), on the +t side (else the −t).
  struct Corner {
    bool hi, plus;
  };
  std::array<Corner, 4> loop{};
  bool figureLoop = false;  // the loop is the figure's (else A, an end, B, the other end)
  Point at(double s, double t) const { return {origin.x + u.x * s + n.x * t, origin.y + u.y * s + n.y * t}; }
  // The four sides in loop order; each side's second point is the next side's first.
  std::array<std::array<Point, 2>, 4> sides() const;
  // Closed, five points, counter-clockwise whichever way the loop runs.
  std::vector<Point> polygon() const;
};

// Pushes the member's figure outward by the margins (①② the long sides, ③④ the ends). False for a
// figure of fewer than 3 points or an axis of no length.
bool linearRootOutline(const std::vector<Point>& figure, Point axis1, Point axis2, const SoilMargins& margins,
                       LinearOutline& out);

// An arc drawn in a neighbouring root's outline: about its centre, counter-clockwise from its
// start to its end angle (degrees; an end below the start runs through 0°).
struct NeighbourArc {
  Point centre;
  double radius = 0, start = 0, end = 0;
};

// A neighbouring root's outline met at one of the member's ends: the grid point there, the end
// (0 or 1), the outline's drawn elements (each a chain of points: a line, a polyline; no
// elements: the outline is one) and its arcs. Where it has arcs, a side meets it on its elements
// and on the arcs themselves: the outline then stands for the arcs by chords.
struct LinearNeighbour {
  std::vector<Point> outline;  // closed
  Point gridPoint;
  int end = 0;
  std::vector<std::vector<Point>> elements{};
  std::vector<NeighbourArc> arcs{};
};

// Cuts both long sides back where they run into the neighbours' outlines, nearest to the end
// facing each neighbour, keeps only the stretch both long sides cover, and lowers margins ③ and ④
// by how far their ends moved. Two meeting points closer than 1 cancel (a corner on the side).
// Where no neighbour of an end meets a long side, a neighbour's element whose line, carried on,
// crosses the side strictly inside (100 or more from its ends) cuts the facing end there: the
// crossing nearest the side's middle, on the neighbour's element when one lies on it; two lines
// within 10° of each other never cut so.
void cutLinearRoot(LinearOutline& outline, const std::vector<LinearNeighbour>& neighbours, SoilMargins& margins);

// The outline of a root along a member laid on an arc: two arcs about one centre, A (①) and B
// (②), each running counter-clockwise from its start to its end angle (degrees, end above start),
// joined by the end lines. The start side is the member's end 0, the end side its end 1.
struct CurvedOutline {
  Point centre;
  double rA = 0, rB = 0;
  double sA = 0, eA = 0, sB = 0, eB = 0;
  bool startIsA = true;  // the start side is end A (③), the end side end B (④)
  Point at(double r, double degrees) const;
};

// Cuts both arcs back where they run into the neighbours' outlines: at a neighbour of end 0 the
// start angle, of end 1 the end angle, to the meeting point nearest the side's end (the nearest
// cut to the end winning, as for straight sides; two meeting points closer than 1 cancel). At an
// end either arc was cut at, both arcs then take the one that reaches further, and the end's
// margin is lowered by how far the arc running into it (A for the end side, B for the start
// side) moved there. Arcs are not cut by their lines carried on.
void cutCurvedRoot(CurvedOutline& outline, const std::vector<LinearNeighbour>& neighbours, SoilMargins& margins);

}  // namespace planeditor::model::earthwork
