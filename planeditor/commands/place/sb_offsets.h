#pragma once
// The numbers of the set-back column dialogs: the head's distances from the foot (confirmable
// once either exceeds 1), and the offset boxes, which show the distances from the grid line to
// both faces of foot and head and keep the column's offset from them.
#include <array>
#include <optional>

#include "planeditor/model/start_files.h"

namespace planeditor::commands::place {

// "確定" of the head dialog: a head at least a little away from the foot.
bool headDistanceConfirmable(double x, double y);

struct SBOffsets {
  std::array<double, 2> offX{};  // foot, head: the centre's offset along X (to the right)
  std::array<double, 2> offY{};  // along Y (upwards)
  double rise = 0;               // 立上がりH
};

class SBOffsetBoxes {
 public:
  // The entry's sizes (a round column: both its diameter) and the boxes at the centred values;
  // false for no entry.
  bool setInitial(const model::start::SectionEntry* entry);
  // A box left with the value typed: index 0, 1 foot left/right (lower/upper for Y), 2, 3 head.
  void leaveBox(bool xBox, int index, double value);
  // A rise H below 0 is refused (false: the previous one stays).
  bool setRise(double value);
  double box(bool xBox, int index) const { return (xBox ? x_ : y_)[static_cast<std::size_t>(index)]; }
  const SBOffsets& offsets() const { return o_; }
  double width() const { return w_; }
  double depth() const { return d_; }

 private:
  double w_ = 0, d_ = 0;
  std::array<double, 4> x_{}, y_{};
  SBOffsets o_;
};

}  // namespace planeditor::commands::place
