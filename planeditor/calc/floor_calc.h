#pragma once
// Floor slabs: one line of the floor result file each, 86 tab-ended values, followed by one line
// of 60 values for each opening in it. A slab whose outline has an arc edge (its plan size not
// measured) gets a blank line and is named.
#include <optional>
#include <string>
#include <vector>

#include "planeditor/calc/kind_calculation.h"

namespace planeditor::calc {

// The values 1 to 59 that floor and footing-slab lines share: the slab's place, plan size, side
// beams and the slabs across its sides (of `neighbours`, the slabs of its kind), level, slope and
// connections.
void slabLineHead(LineFields& f, const CalcRun& run, int floor, const tbl::SlabCalcEntry& e, const std::string& code,
                  const std::vector<tbl::SlabCalcEntry>& neighbours);
// The totalling floor and category texts, the side beams' and neighbours' ids and the
// reversal flag, which both lines write after their formwork.
void slabLineTail(LineFields& f, const tbl::FloorSpartTable& t, const tbl::SlabCalcEntry& e,
                  const std::vector<tbl::SlabCalcEntry>& neighbours);
const tbl::BeamCalcEntry* sideBeam(const tbl::FloorSpartTable& t, const tbl::SlabCalcEntry& e, std::size_t side);
const tbl::SlabCalcEntry* sideNeighbour(const std::vector<tbl::SlabCalcEntry>& slabs, const tbl::SlabCalcEntry& e,
                                        std::size_t side);
// The values 1 to 57 of an opening's line: the slab's id, "9", size, bar material, diameter and
// counts.
void slabOpeningHead(LineFields& f, const CalcRun& run, const model::member::SpOpenFlrInf& o);

// A free-shaped slab whose plan size could not be worked out keeps its line (dimensions 0) and
// is named among the run's failures, so it is not taken off as 0 × 0 in silence.
void nameOpenSize(CalcRun& run, int kind, int floor, const tbl::SlabCalcEntry& e);

std::optional<std::string> floorLine(const CalcRun& run, int floor, const tbl::SlabCalcEntry& e);
std::string floorOpeningLine(const CalcRun& run, const model::member::SpOpenFlrInf& o);

// The high formwork of a slab: its bottom lengths above the border and its free edges' length
// and height.
struct SlabHighFormwork {
  double bottom1 = 0, bottom2 = 0, edgeLength = 0, edgeHeight = 0;
  friend bool operator==(const SlabHighFormwork&, const SlabHighFormwork&) = default;
};
SlabHighFormwork slabHighFormwork(const CalcRun& run, int floor, const tbl::SlabCalcEntry& e);

// Whether the slab's edge lies on a beam's centre line of the storey (parallel within 1° and an
// end of one within 1 of the other).
bool edgeOnBeam(const CalcRun& run, int floor, platform::cad::Point a, platform::cad::Point b);

class FloorCalculation : public KindCalculation {
 public:
  bool run(CalcRun& run, std::string& result, std::string& misc) override;
};

}  // namespace planeditor::calc
