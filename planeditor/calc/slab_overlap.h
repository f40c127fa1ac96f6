#pragma once
// What a footing slab shares with the footings it rests on: the pieces of the isolated footings
// inside its outline (less the beams over them) with their plan dimensions, and the volumes it
// shares with those and with the continuous footings along its edges.
#include <array>
#include <optional>
#include <vector>

#include "planeditor/calc/kind_calculation.h"
#include "platform/cad/polygon_ops.h"

namespace planeditor::calc {

// The depths the overlaps take: an isolated footing's third size (its first tier's height), a
// continuous footing's third size.
double footingDepth(const model::start::SectionEntry& s);
double areaFootingDepth(const model::start::SectionEntry& s);

// The plan outline of a straight beam, wall or continuous footing of the storey: the rectangle
// of its section width about its axis (intersections plus end offsets), lengthened at both ends
// by `extension`; closed, five points. A curved member (drawn by more than one figure) gives
// its two arcs' outline, neither lengthened nor cut at the ends given (`arcFootprint`).
// nullopt for another kind or one whose section or intersections are missing. An end
// intersection given (0 or more) stands in for the member's own at that end.
std::optional<platform::cad::Polygon> memberFootprint(const CalcRun& run, int floor, int kind, int index,
                                                      double extension, std::array<int, 2> ends = {-1, -1});
// The outline through successive segments of a slab's edges: one vertex between each segment
// and the next (the last and the first too) where they cross, else where their lines do, else
// (parallel) the end of the first nearer to the second.
platform::cad::Polygon joinSegments(const std::vector<std::array<platform::cad::Point, 2>>& segments);
// The largest outer ring of a cut; nullopt when nothing is left.
std::optional<platform::cad::Polygon> largestRing(const platform::cad::PolygonSet& set);
// Shoelace area: positive for an outer ring of a cut (counter-clockwise), negative for a hole.
double signedArea(const platform::cad::Polygon& p);

// The footing slab's outline: each edge's beams along it (their axes), else the edge between its
// corners, joined where successive segments (or their lines) cross. Also the beams and the
// continuous footings along its edges. An edge on an arc runs through the arc's points between
// its corners (about its centre at a beam's radius when one lies along it).
struct SlabOutline {
  platform::cad::Polygon points;  // not closed
  std::vector<int> beams, areaFootings;
};
std::optional<SlabOutline> slabOutline(const CalcRun& run, int floor, const tbl::SlabCalcEntry& s);

// A piece's plan dimensions: an axis-parallel rectangle's sides along x and along y; another
// outline's area / 1000 and 1000.
std::pair<double, double> pieceDimensions(const platform::cad::Polygon& piece);

// Fills the slab's pieces and both volumes from its footings under it and the continuous
// footings along it; false when the outline cannot be measured (what was found stays).
bool slabOverlaps(const CalcRun& run, int floor, tbl::SlabCalcEntry& s);

}  // namespace planeditor::calc
