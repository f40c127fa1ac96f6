#pragma once
// Joins the straight lines of one reference layer that an outside drawing broke into pieces:
// pieces meeting end to end or overlapping become one line, a piece lying within another goes.
// Only lines of the same colour class (equal RGB; a colour whose inverse is the background also
// takes the background's entries), line type and width class (0 and 1 alike) are joined, and only
// when their directions agree within 1 degree, taken modulo 180 so a line and its reverse agree.
//
// A line longer than 100 drawing units starts a join; a shorter one is joined only as the
// partner of such a line. Partners are found by point selections at the line's two ends, so the
// pass never compares all pairs; what it does grows with the number of lines, whatever their
// lengths and places.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/cad/document.h"

namespace planeditor::model::reference {

inline constexpr double kJoinMinLength = 100;
inline constexpr double kJoinAngleTolerance = 1;  // degrees
inline constexpr double kJoinPointTolerance = 1e-6;
// Lines with a point farther off than this (or not a number) are left as they are, as the
// reader of outside drawings leaves out what lies beyond it.
inline constexpr double kJoinFarthest = 1e9;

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

// --- The same pass over lines held outside a document (an import before its drawing is made) ---

// One line of the layer as the pass sees it. points: all of its points when it has more than
// two (a and b are its first two), else nullptr.
struct JoinLine {
  platform::cad::ElementNo no = 0;
  platform::cad::Point a, b;
  std::int16_t color = 7, lineType = 1, lineWidth = 1;
  bool visible = true;
  const std::vector<platform::cad::Point>* points = nullptr;
  bool closed = false;  // with points: the last side back to the first point
};

// What the pass does, told to the holder of the lines as it goes. Lines are named by their
// place in the pass's list; a joined line is added at its end.
class JoinTarget {
 public:
  virtual ~JoinTarget() = default;
  // Makes the line from `from` to `to` with the look of line own and the name of line other
  // (see joinRefLines), then deletes own and other; gives the new line's number, 0 when it
  // could not be made.
  virtual platform::cad::ElementNo join(std::size_t own, std::size_t other, platform::cad::Point from,
                                        platform::cad::Point to) = 0;
  // Deletes the line as lying within another.
  virtual void remove(std::size_t line) = 0;
};

// Joins the lines, given by rising number: every line of the layer with at least two points.
// palette: the drawing's colours (entry 0 its background). A new line's number must be higher
// than every number before it. Nothing is joined on a layer not shown (visible and usable).
JoinCounts joinLines(std::vector<JoinLine>& lines, const std::array<std::uint32_t, platform::cad::kPaletteSize>& palette,
                     bool layerShown, JoinTarget& target);

// The name a joined line takes: the partner's source layer name, unless it names an unnamed
// layer ("OUT_LAY..."), when the own line's whole user area is kept.
platform::cad::ByteArea joinedArea(const platform::cad::ByteArea& own, const platform::cad::ByteArea& other);

}  // namespace planeditor::model::reference
