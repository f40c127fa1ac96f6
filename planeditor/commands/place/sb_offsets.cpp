/*
 * Keeps the paired distance boxes of foot and head in step with the column's centre offset,
 * whichever box was edited.
 */
#include "planeditor/commands/place/sb_offsets.h"

#include <cmath>

#include "platform/cad/geom.h"

namespace planeditor::commands::place {

bool headDistanceConfirmable(double x, double y) { return std::abs(x) > 1 || std::abs(y) > 1; }

bool SBOffsetBoxes::setInitial(const model::start::SectionEntry* entry) {
  if (!entry) return false;
  const double b = entry->sizes.empty() ? 0 : entry->sizes[0];
  const bool round = entry->type == 2;
  w_ = b;
  // A round column uses its first size both ways; otherwise the third size is the depth, or 0 when
  // there are fewer than three.
  d_ = round ? b : (entry->sizes.size() > 2 ? entry->sizes[2] : 0);
  o_ = SBOffsets{};
  for (const int i : {0, 2}) {
    leaveBox(true, i, platform::cad::geom::roundHalfEven(w_ / 2));
    leaveBox(false, i, platform::cad::geom::roundHalfEven(d_ / 2));
  }
  return true;
}

void SBOffsetBoxes::leaveBox(bool xBox, int index, double value) {
  if (index < 0 || index > 3) return;
  const double h = (xBox ? w_ : d_) / 2;
  const int pair = index / 2;
  // The left (lower) box gives the offset h - v, the right (upper) one v - h.
  const double c = index % 2 == 0 ? h - value : value - h;
  auto& boxes = xBox ? x_ : y_;
  // Both boxes are rewritten from c, so their sum stays 2h: at width 300 with 100 typed left, h is
  // 150, c is 50 and the pair shows 100 and 200.
  boxes[static_cast<std::size_t>(pair * 2)] = h - c;
  boxes[static_cast<std::size_t>(pair * 2 + 1)] = h + c;
  (xBox ? o_.offX : o_.offY)[static_cast<std::size_t>(pair)] = c;
}

bool SBOffsetBoxes::setRise(double value) {
  if (value < 0) return false;
  o_.rise = value;
  return true;
}

}  // namespace planeditor::commands::place
