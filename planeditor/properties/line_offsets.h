#pragma once
// Where a line member (continuous footing, beam, wall, parapet) lies across its base line, as
// the property screens show it: per end, the distance from the base line to the chosen face,
// and the turning of two such distances back into the ends' offsets from their grid points.
#include <array>
#include <optional>
#include <string>

#include "planeditor/model/member/records.h"
#include "platform/cad/document.h"

namespace planeditor::properties {

struct FaceOffsets {
  std::array<double, 2> value{};
  double length = 0;  // along the base line, between the feet of the two ends
};

// The face distances of both ends for a member of thickness t: t/2 for an end on its line (less
// than 1 off it). An arc member shows end 0's value at both. Nullopt when the line, a grid
// point or a foot cannot be found, or the length is under 1.
std::optional<FaceOffsets> ToFaceOffsets(const platform::cad::Document& d, const model::member::SpLineInf& line,
                                         double t);

// What an empty box does: the wall's end goes onto its grid point; the other windows keep all
// four offsets.
enum class EmptyBox { KeepAll, OnPoint };

// The ends' offsets from the two box texts; all four written only when both ends were worked
// out, false (nothing written) otherwise. A value within 1 of t/2 puts the end on its point.
bool FromFaceOffsets(const platform::cad::Document& d, model::member::SpLineInf& line, double t,
                     const std::array<std::string, 2>& boxes, EmptyBox empty);

}  // namespace planeditor::properties
