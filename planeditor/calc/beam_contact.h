#pragma once
// The length over which each side of a beam meets the footing slabs listed beside it: the
// stretch of its centre line along or through each slab, cut short at the columns and footings
// at its ends, less what the footings there and the beams framing in from that side take up.
// A curved beam's stretches follow its centre arc (a slab's arc edge along it, or the arc
// between the outline's crossings) and are measured along it.
#include <optional>

#include "planeditor/calc/kind_calculation.h"

namespace planeditor::calc {

struct BaseSlabContact {
  double left = 0;   // side 2
  double right = 0;  // side 1
  friend bool operator==(const BaseSlabContact&, const BaseSlabContact&) = default;
};

// nullopt for a beam without its centre line, or with a centre arc of radius 1 or less.
std::optional<BaseSlabContact> baseSlabContact(const CalcRun& run, int floor, const tbl::BeamCalcEntry& e);

}  // namespace planeditor::calc
