#pragma once
// One floor's members found by grid point, id and line without a walk of the floor's lists: the
// earthwork files ask what stands at each member's points, and a walk per member made the
// calculation of a large storey grow with the square of its members. Each lookup gives what the
// walk in list order found first.
#include <unordered_map>
#include <vector>

#include "planeditor/calc/earthwork/soil_calc_model.h"

namespace planeditor::calc::earthwork {

class SoilFloorLookup {
 public:
  // The floor must outlive the lookup and keep its lists as they are.
  explicit SoilFloorLookup(const SoilCalcFloor& floor);

  const SoilCalcFloor& floor() const { return floor_; }
  // By the first grid point (footings, columns, set-back columns) or the second (set-back columns).
  const SoilMemberEntry* footingAt(int point) const { return find(footingAt_, point); }
  const SoilMemberEntry* columnAt(int point) const { return find(columnAt_, point); }
  const SoilMemberEntry* setBackColumnAt(int point) const { return find(setBackAt_, point); }
  const SoilMemberEntry* setBackColumnEndingAt(int point) const { return find(setBackEndingAt_, point); }
  const SoilMemberEntry* columnWithId(ew::I4 id) const { return find(columnWithId_, id); }
  const SoilMemberEntry* setBackColumnWithId(ew::I4 id) const { return find(setBackWithId_, id); }
  // The beams on a line of the line list, in list order.
  const std::vector<const SoilMemberEntry*>& beamsOn(int line) const;

 private:
  using ByKey = std::unordered_map<int, const SoilMemberEntry*>;
  static const SoilMemberEntry* find(const ByKey& map, int key);

  const SoilCalcFloor& floor_;
  ByKey footingAt_, columnAt_, setBackAt_, setBackEndingAt_, columnWithId_, setBackWithId_;
  std::unordered_map<int, std::vector<const SoilMemberEntry*>> beamsOn_;
};

}  // namespace planeditor::calc::earthwork
