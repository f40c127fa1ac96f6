#pragma once
// The depth colours of the root fills: the distinct depths of the drawing's roots, deepest first,
// and the colour of a depth by its place in that list.
#include <array>
#include <vector>

#include "planeditor/model/earthwork/soil_records.h"
#include "platform/cad/document.h"

namespace planeditor::model::earthwork {

// The depth of a part for its fill colour: footing and continuous-footing roots their depth
// (GL minus the bottom); false for the other kinds.
bool soilPartDepth(const SoilSpartInf& part, double& depth);

// The depths of every root on the drawing (all floors), two closer than 0.5 taken as one, from
// the largest to the smallest.
std::vector<double> collectSoilDepths(const platform::cad::Document& drawing);

// DeepRGB<i> for the first listed depth within 0.5 of the depth (0 when none is), i at most 7:
// the deepest gets the first colour, the eighth and all shallower the last.
I4 soilDepthColor(double depth, const std::vector<double>& depths, const std::array<I4, 8>& deepRgb);

}  // namespace planeditor::model::earthwork
