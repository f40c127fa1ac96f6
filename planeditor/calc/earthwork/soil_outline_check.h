#pragma once
// Skimmings, footing slabs and floors are outlines along the grid and auxiliary lines. Before
// one is calculated its outline must still lie on the lines its record names: every edge on its
// line with intersections at both ends, and the part's bounding lines picked (furthest left,
// right, down and up). A part that fails is left out of the files.
#include <string>
#include <vector>

#include "planeditor/calc/earthwork/soil_calc_model.h"

namespace planeditor::calc::earthwork {

struct SoilOutlineWork {
  std::vector<int> edgeLine;          // index in the line list of the line each edge lies on
  std::vector<int> edgeFrom, edgeTo;  // positions in that line's intersections of the edge's ends
  int left = -1, right = -1, upper = -1, lower = -1;  // line-list indices; -1 none
};

enum class OutlineVariant { Skimming, Slab };

// How far apart two directions (degrees) lie on the circle: 359.6 and 0.2 are 0.6 apart.
double anglesApart(double a, double b);

// The edges' lines from the record (kind and id of each), the outline type (0 or 1 four
// edges, 2 three edges, any other at least two) and the group's line and arc elements on the
// earthwork drawing. False when an edge's line is gone, the edges do not fit the type, the group
// holds another number of lines and arcs, or an element lies on no edge or ends at no
// intersection of it.
bool outlineOnGridLines(const SoilCalcModel& model, const std::string& group, int outlineType,
                        const std::vector<ew::SoilGridRef>& edges, OutlineVariant variant, SoilOutlineWork& out);
// The same for a part of the model by its group and the figures the model holds of it.
bool outlineOnGridLines(const SoilCalcModel& model, const SoilMemberEntry& part, int outlineType,
                        const std::vector<ew::SoilGridRef>& edges, OutlineVariant variant, SoilOutlineWork& out);
bool outlineOnGridLines(const SoilCalcModel& model, const std::string& group, const SoilShapeRef& shape, int outlineType,
                        const std::vector<ew::SoilGridRef>& edges, OutlineVariant variant, SoilOutlineWork& out);

}  // namespace planeditor::calc::earthwork
