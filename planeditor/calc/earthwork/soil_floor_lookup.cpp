/*
 * Files a floor's members into hash maps once, by grid point, id and line, and answers each query
 * from those maps with pointers into the floor's own lists.
 */
#include "planeditor/calc/earthwork/soil_floor_lookup.h"

namespace planeditor::calc::earthwork {

SoilFloorLookup::SoilFloorLookup(const SoilCalcFloor& floor) : floor_(floor) {
  // emplace keeps the first of a key, as the walk in list order did.
  for (const SoilMemberEntry& f : floor.footings) footingAt_.emplace(f.crosp1, &f);
  for (const SoilMemberEntry& c : floor.pillars) {
    columnAt_.emplace(c.crosp1, &c);
    columnWithId_.emplace(c.id, &c);
  }
  // Both ends are keyed, so a point finds the column starting there and the one ending there
  // separately.
  for (const SoilMemberEntry& c : floor.sbPillars) {
    setBackAt_.emplace(c.crosp1, &c);
    setBackEndingAt_.emplace(c.crosp2, &c);
    setBackWithId_.emplace(c.id, &c);
  }
  for (const SoilMemberEntry& b : floor.beams) beamsOn_[b.line].push_back(&b);
}

const SoilMemberEntry* SoilFloorLookup::find(const ByKey& map, int key) {
  const auto it = map.find(key);
  return it == map.end() ? nullptr : it->second;
}

const std::vector<const SoilMemberEntry*>& SoilFloorLookup::beamsOn(int line) const {
  // One shared empty list lets a line without beams still return a reference.
  static const std::vector<const SoilMemberEntry*> none;
  const auto it = beamsOn_.find(line);
  return it == beamsOn_.end() ? none : it->second;
}

}  // namespace planeditor::calc::earthwork
