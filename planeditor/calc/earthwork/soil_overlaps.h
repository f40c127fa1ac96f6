#pragma once
// Where two root outlines of a floor overlap, the ground would be counted twice: the overlap is
// charged to the shallower root (between equal depths, to the one that comes first), which
// gives it up as an overlap piece under its own line. Pieces are worked on outline copies in
// memory; the drawing is never touched.
#include <optional>
#include <utility>
#include <vector>

#include "platform/cad/box_grid.h"
#include "platform/cad/polygon_ops.h"

namespace planeditor::calc::earthwork {

struct SoilRootOverlap {
  int otherKind = 0;   // 1, 2 or 7: the member whose root it overlaps
  int otherEntry = 0;  // that member's position in its floor's list
  // 0 rectangle (width and length its sides, the width along X when it lies square), -1 any
  // other outline (width area / 1000, length 1000), 1 reduced by later pieces.
  int shape = 0;
  double width = 0, length = 0;
  double depth = 0;  // of the root the piece belongs to
  platform::cad::Polygon outline;
  friend bool operator==(const SoilRootOverlap&, const SoilRootOverlap&) = default;
};

// The regions both closed outlines cover, each measured; regions that only touch (no corner
// more than 1 inside the other outline) give none. nullopt when the pair gives more than 10.
std::optional<std::vector<SoilRootOverlap>> rootOutlineOverlaps(const platform::cad::Polygon& a,
                                                                const platform::cad::Polygon& b);

// A root of the floor as the collection sees it: its member kind and position, the outline of
// its root and the excavation depth.
struct SoilRootOutline {
  int kind = 0;
  int entry = 0;
  platform::cad::Polygon outline;  // empty: the root has no outline
  double depth = 0;
  // Where given, the outline as its member holds it (which must outlive the collection), read
  // in place of a copy in outline: every group that writes pieces collects the floor's roots.
  const platform::cad::Polygon* held = nullptr;
  const platform::cad::Polygon& shape() const { return held ? *held : outline; }
};

// The pieces of roots[self]: its overlaps with every deeper root and with every root of equal
// depth (within 1) after it in the list, which runs footings, continuous footings, beams. A
// piece covered by later pieces is reduced to the rest of its area or dropped.
std::vector<SoilRootOverlap> rootOverlaps(const std::vector<SoilRootOutline>& roots, std::size_t self);

// The roots of one floor with their boxes on a grid, made once for the floor, so that each
// root's pieces are looked for among the roots whose boxes meet its own, not among them all:
// the collection then grows with the floor's roots, not with their square. overlaps(self) is
// rootOverlaps(roots, self).
class SoilRootIndex {
 public:
  explicit SoilRootIndex(std::vector<SoilRootOutline> roots);
  const std::vector<SoilRootOutline>& roots() const { return roots_; }
  // The position of (kind, entry) in roots(); roots().size() when it is not there.
  std::size_t position(int kind, int entry) const;
  std::vector<SoilRootOverlap> overlaps(std::size_t self) const;

 private:
  std::vector<SoilRootOutline> roots_;
  std::vector<platform::cad::Rect> boxes_;
  platform::cad::BoxGrid grid_;
  std::vector<std::size_t> unboxed_;
  // (kind, entry) and the position, by (kind, entry): the first of a pair kept first.
  std::vector<std::pair<std::pair<int, int>, std::size_t>> positions_;
};

}  // namespace planeditor::calc::earthwork
