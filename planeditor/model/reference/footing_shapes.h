#pragma once
// The footing shapes of an outline: its class (3 right triangle, 4 quadrilateral, 5 rectangle
// with one corner cut, 6 hexagon, 8 octagon), its two governing sizes and enclosing rectangle;
// the storey's footing section whose shape and sizes fit it; and the turn and mirroring that lay
// the section's shape onto it.
#include <array>
#include <optional>
#include <vector>

#include "planeditor/model/start/start_data.h"
#include "platform/cad/element.h"

namespace planeditor::model::reference {

// The size match of a section with an outline.
inline constexpr double kSizeMatch = 15;

struct ShapeAnalysis {
  int shapeClass = 0;
  double a = 0, b = 0;
  std::array<platform::cad::Point, 5> rect{};  // closed: rect[4] repeats rect[0]
};

// The outline class of a section's shape type (other types read as 1).
int classOfShapeType(int type);

// The shape of a closed outline (last point repeating the first); nullopt when it is none of the
// known classes or degenerate (a zero-length side, collinear corners, a value not finite).
std::optional<ShapeAnalysis> analyseShape(const std::vector<platform::cad::Point>& outline);

// The first footing section of the storey that fits the outline, resolved to the first entry of
// its kind code and symbol; -1 when none fits.
int matchSpList(const start::StartData& data, int floor, const std::vector<platform::cad::Point>& outline,
                const ShapeAnalysis& shape);

// How the section's shape lies on the outline: the turn in degrees, whether it is mirrored first
// (in the horizontal line through its centre) and where its centre lies.
struct ShapeFit {
  double angle = 0;
  bool mirror = false;
  platform::cad::Point centre;
};
// Rectangles (types 1, 2) by their first side: its direction when it has the length of size 1,
// else its direction turned by 90°; the centre is the enclosing rectangle's. Octagons and the
// hexagons with twin sides (types 10, 9) by the folded direction of the first side with a twin at
// the distance of size 2, never mirrored. Other shapes by the turn (of their sides onto the
// outline's, mirrored or not) that brings the section's corners nearest to the outline's.
// nullopt when the section's shape cannot be drawn.
std::optional<ShapeFit> fitShapeAngle(const start::SectionEntry& section, const std::vector<platform::cad::Point>& outline,
                                      const ShapeAnalysis& shape);

}  // namespace planeditor::model::reference
