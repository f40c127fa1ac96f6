#pragma once
// The high formwork of a beam: the part of its sides and bottom above the high-formwork border.
namespace planeditor::calc {

struct BeamHighFormwork {
  double sideLength = 0;
  double sideHeight = 0;  // both faces together
  double bottomLength = 0;
  double bottomWidth = 0;
  friend bool operator==(const BeamHighFormwork&, const BeamHighFormwork&) = default;
};

struct BeamHeightInput {
  double storeyHeight = 0;
  double level1 = 0, level2 = 0;  // the top at each end relative to the storey's level
  double width = 0, depth = 0;
  int beamClass = 0;  // 0 FG, 1 G, 2 FB, 3 B
  double length = 0;  // along the centre line (its arc for a curved beam)
};

// A foundation beam (class 0 or 2) measures its tops from its depth and has no bottom formwork.
// A sloped beam crossing the border counts its side area above it, in metres of 1000 high.
BeamHighFormwork beamHighFormwork(const BeamHeightInput& in, double border);

}  // namespace planeditor::calc
