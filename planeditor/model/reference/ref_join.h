#pragma once
// Joins the straight lines of one reference layer that an outside drawing broke into pieces:
// pieces meeting end to end or overlapping become one line, a piece lying within another goes.
// Only lines of the same colour class (equal RGB; a colour whose inverse is the background also
// takes the background's entries), line type and width class (0 and 1 alike) are joined, and only
// when their directions agree within 1 degree, taken modulo 180 so a line and its reverse agree.
//
// A line longer than 100 drawing units starts a join; a shorter one is joined only as the
// partner of such a line. Partners are found by point selections at the line's two ends, so the
// pass never compares all pairs.
#include <cstddef>

#include "platform/cad/document.h"

namespace planeditor::model::reference {

inline constexpr double kJoinMinLength = 100;
inline constexpr double kJoinAngleTolerance = 1;  // degrees
inline constexpr double kJoinPointTolerance = 1e-6;

struct JoinCounts {
  std::size_t joined = 0;   // pairs made into one line
  std::size_t removed = 0;  // pieces deleted as lying within another
};

// Direction of the line from b to a folded to 0 <= d < 180.
double foldedDirection(platform::cad::Point a, platform::cad::Point b);
// Two folded directions differ by at most the tolerance, modulo 180.
bool sameDirection(double a, double b);

// Joins the lines of the layer (which must be visible and usable); the element mask and
// selection of the document are left empty. A caller whose drawing is on show brackets it in a
// batch, so the view redraws once.
JoinCounts joinRefLines(platform::cad::Document& ref, int layer);

}  // namespace planeditor::model::reference
