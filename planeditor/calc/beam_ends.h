#pragma once
// The geometry of a beam's ends that needs no drawing: the offset of its faces from its line and
// the size of an isolated footing along it and the dimensions of a beam end at a footing.
#include <array>
#include <optional>
#include <string>

#include "planeditor/calc/calc_tables.h"
#include "platform/cad/document.h"
#include "platform/cad/element.h"

namespace planeditor::calc {

// The offset dimension at each end: half the width, more or less the distance of the end point
// (intersection plus end offsets) from the line when it is 1 or more, by the side it lies on
// and the record's offset direction (0 from the upper or right face, 1 from the lower or left).
// On an arc the first end's value serves the second. nullopt when a foot cannot be found.
std::optional<std::array<double, 2>> beamOffsets(const tbl::BlineEntry& line, const std::array<platform::cad::Point, 2>& ends,
                                                 int offDirect, double width);

// The size along the beam of a footing of sizes s1 (along x) by s2 about its centre, turned by
// its angle when that is above 0: the first edge of its outline the beam segment crosses gives
// s2 when it is s1 long, else s1. nullopt when the segment crosses no edge.
std::optional<double> footingSizeAlong(platform::cad::Point centre, double angle, double s1, double s2,
                                       platform::cad::Point from, platform::cad::Point to);

// The dimensions H, I, J, K of a beam end at an isolated footing, each "0" unless above 0, and
// the footing end type: J the depth from the beam's bottom to the footing's, K the footing's
// first tier, H its second tier for a two-tier footing (end type 2), else K − J (end type 0).
struct FootingEnd {
  std::array<std::string, 4> hijk{"0", "0", "0", "0"};
  int endType = 0;
  friend bool operator==(const FootingEnd&, const FootingEnd&) = default;
};
struct FootingEndInput {
  double beamLevel = 0;     // the beam's top at that end
  double beamDepth = 0;
  double footingLevel = 0;  // the footing's bottom
  int footingShape = 0;
  double firstTier = 0, secondTier = 0;
  double span = 0;  // I: from the footing's face to the column's (or the beam body's end)
};
FootingEnd footingEnd(const FootingEndInput& in);

// The size along the beam of the column (group) at its end, sides s1 short and s2 long, and the
// place in the column's face list of the face it meets: a round column (a circle before any
// polygon) gives s1 and the first face; else the first edge of its outline the beam segment
// crosses gives s2 when it is s1 long, else s1, and its own place (none crossed: s1, the first).
// nullopt when the group has neither outline.
struct ColumnEnd {
  double size = 0;
  int face = 0;
  friend bool operator==(const ColumnEnd&, const ColumnEnd&) = default;
};
std::optional<ColumnEnd> columnSizeAlong(const platform::cad::Document& drawing, const std::string& group, double s1,
                                         double s2, platform::cad::Point from, platform::cad::Point to);

// The drawn length of a beam: its group's first hidden line or arc on the mark layer, rounded
// half away from zero; 0 when it has none.
double beamDrawnLength(const platform::cad::Document& drawing, const std::string& group, int markLayer);

}  // namespace planeditor::calc
