#pragma once
// The current record of every record type and the one kept copy of each. Every routine that
// builds, reads, edits or calculates a member works through these: a read of a member overwrites
// the current record of its kind, a caller copies it out, changes the copy and puts it back.
// Kinds 3/4, 11/12 and 13/14 share one record.
#include <tuple>
#include <type_traits>
#include <utility>

#include "planeditor/model/member/records.h"

namespace planeditor::model::member {

// Calls f with a std::type_identity of the record type of the kind; false for a kind outside
// 1 to 15 (f is not called).
template <class F>
bool withRecordType(int kind, F&& f) {
  switch (kind) {
    case kFoundation: f(std::type_identity<SpFoundationInf>{}); return true;
    case kAreaFoundation: f(std::type_identity<SpAreaFoundationInf>{}); return true;
    case kBaseFloor:
    case kFloor: f(std::type_identity<SpFloorInf>{}); return true;
    case kPillar: f(std::type_identity<SpPillarInf>{}); return true;
    case kSBPillar: f(std::type_identity<SpSBPillarInf>{}); return true;
    case kBeam: f(std::type_identity<SpBeamInf>{}); return true;
    case kWall: f(std::type_identity<SpWallInf>{}); return true;
    case kParapet: f(std::type_identity<SpParapetInf>{}); return true;
    case kStairs: f(std::type_identity<SpStairsInf>{}); return true;
    case kOpenWallSize:
    case kOpenWallFits: f(std::type_identity<SpOpenWallInf>{}); return true;
    case kOpenBaseFloor:
    case kOpenFloor: f(std::type_identity<SpOpenFlrInf>{}); return true;
    case kSleeve: f(std::type_identity<SpSleeveInf>{}); return true;
    default: return false;
  }
}

class SpProperty {
 public:
  // flag not 0: the current record is copied into the caller's; 0: the caller's replaces it.
  void GetSetFoundationInf(I2 flag, SpFoundationInf& r) { getSet(flag, r); }
  void GetSetAreaFoundationInf(I2 flag, SpAreaFoundationInf& r) { getSet(flag, r); }
  void GetSetFloorInf(I2 flag, SpFloorInf& r) { getSet(flag, r); }
  void GetSetPillarInf(I2 flag, SpPillarInf& r) { getSet(flag, r); }
  void GetSetSBPillarInf(I2 flag, SpSBPillarInf& r) { getSet(flag, r); }
  void GetSetBeamInf(I2 flag, SpBeamInf& r) { getSet(flag, r); }
  void GetSetWallInf(I2 flag, SpWallInf& r) { getSet(flag, r); }
  void GetSetParapetInf(I2 flag, SpParapetInf& r) { getSet(flag, r); }
  void GetSetStairsInf(I2 flag, SpStairsInf& r) { getSet(flag, r); }
  void GetSetOpenWallInf(I2 flag, SpOpenWallInf& r) { getSet(flag, r); }
  void GetSetOpenFlrInf(I2 flag, SpOpenFlrInf& r) { getSet(flag, r); }
  void GetSetSleeveInf(I2 flag, SpSleeveInf& r) { getSet(flag, r); }

  // flag 0: the current record of the kind's type goes into its kept copy; not 0: the kept
  // copy comes back. Sleeves (15) and kinds outside 1 to 14 have no kept copy: nothing happens.
  void KeepSpInf(I2 flag, int kind);

  template <class R>
  R& current() {
    return std::get<Slot<R>>(slots_).current;
  }
  template <class R>
  const R& current() const {
    return std::get<Slot<R>>(slots_).current;
  }
  template <class R>
  const R& kept() const {
    return std::get<Slot<R>>(slots_).kept;
  }

  template <class R>
  void getSet(I2 flag, R& r) {
    if (flag != 0) {
      r = current<R>();
    } else {
      current<R>() = r;
    }
  }

 private:
  template <class R>
  struct Slot {
    R current;
    R kept;
  };
  std::tuple<Slot<SpFoundationInf>, Slot<SpAreaFoundationInf>, Slot<SpFloorInf>, Slot<SpPillarInf>,
             Slot<SpSBPillarInf>, Slot<SpBeamInf>, Slot<SpWallInf>, Slot<SpParapetInf>, Slot<SpStairsInf>,
             Slot<SpOpenWallInf>, Slot<SpOpenFlrInf>, Slot<SpSleeveInf>>
      slots_;
};

}  // namespace planeditor::model::member
