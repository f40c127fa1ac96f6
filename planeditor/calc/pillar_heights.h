#pragma once
// The derived heights of a column line: the part above the high-formwork border and the two
// depths of the panel zone where the beams frame in.
#include <vector>

namespace planeditor::calc {

// H − B rounded half away from zero, 0 when the storey height H is below the border B.
double columnHighFormwork(double height, double border);
// Of a set-back column with sloped length L and base height h: 0 below the border, (h − B) + L
// when the base is above it, else L × (H − B) / (H − h); rounded half away from zero.
double sbColumnHighFormwork(double height, double border, double slopedLength, double baseHeight);

struct FramingBeam {
  double level = 0;  // E, the beam's top at the column
  double depth = 0;  // D
};
// Over all beams: from the highest top to the lowest bottom, both capped at 0.
double panelDepthAll(const std::vector<FramingBeam>& beams);
// Over the band the beams share with the first, in slot order; 0 for a single beam.
double panelDepthOverlap(const std::vector<FramingBeam>& beams);

}  // namespace planeditor::calc
