#pragma once
// The earthwork parts: the records that the head element of every earthwork group carries, one
// per part kind, and the part as the earthwork reads it.
//
// An earthwork part is a group on a floor's earthwork layer ("<floor>_soil層"). Roots, skimmings,
// overall excavations and section lines are named "<kind>#<id>" (30#12); the copies of the plan
// members, footing slabs and floors keep the plan member's own group name ("3#5#…").
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "planeditor/model/member/records.h"
#include "planeditor/model/member/soil_kinds.h"

namespace planeditor::model::earthwork {

using I2 = std::int16_t;
using I4 = std::int32_t;

// The part kinds (soil_kinds.h).
using member::SoilKind;
using enum member::SoilKind;

// Kinds whose record carries the short head (member copies, footing slabs, floors: 1 to 7).
inline bool isSoilCopyKind(int kind) { return kind >= kSoilFootingCopy && kind <= kSoilBeamCopy; }
// The roots: of footings, continuous footings, beams and small beams (30 to 33).
inline bool isSoilRoot(int kind) { return kind >= kSoilFootRoot && kind <= kSoilSmallBeamRoot; }
// The roots' kinds, as the picks of roots look for them.
inline const std::vector<I2>& soilRootKinds() {
  static const std::vector<I2> kinds{kSoilFootRoot, kSoilAreaFootRoot, kSoilGirderRoot, kSoilSmallBeamRoot};
  return kinds;
}
// The footings' roots (30, 31) and the beams' (32, 33).
inline bool isSoilFootingRoot(int kind) { return kind == kSoilFootRoot || kind == kSoilAreaFootRoot; }
inline bool isSoilBeamRoot(int kind) { return kind == kSoilGirderRoot || kind == kSoilSmallBeamRoot; }
// The roots and the skimming (30 to 34): the parts with margins, a line colour and a depth grid.
inline bool isSoilRootOrPlow(int kind) { return isSoilRoot(kind) || kind == kSoilPlow; }
// The footing slab and the floor (3, 4), whose screens edit the slab's own levels.
inline bool isSoilSlab(int kind) { return kind == kSoilBaseFloor || kind == kSoilFloor; }
// The overall excavation, stored or shown as a retaining line (36, 38): one screen.
inline bool isSoilAllRootKind(int kind) { return kind == kSoilAllRoot || kind == kSoilRetainingLine; }
// Kinds the earthwork itself makes.
inline bool isSoilPartKind(int kind) { return isSoilRootOrPlow(kind) || kind == kSoilAllRoot || kind == kSoilSection; }

// One adjustment row of a part: X, Y and Z as texts in metres.
struct SoilAdjustRow {
  std::string x, y, z;
  friend bool operator==(const SoilAdjustRow&, const SoilAdjustRow&) = default;
};
inline constexpr int kSoilAdjustRows = 5;
// Held out of line: four blocks of them in every part record, and most parts have none filled.
using SoilAdjustRows = member::HeldRows<std::array<SoilAdjustRow, kSoilAdjustRows>>;

// The groundwork of a part (mm): levelling concrete, gravel, projection and finish.
struct SoilThickInf {
  double concThk = 0;    // 捨ｺﾝｸﾘｰﾄ厚
  double grvThk = 0;     // 砂利地業厚
  double oSizeThk = 0;   // 出幅
  double eSizeThk = 0;   // 仕上厚
  double palDiaThk = 0;  // 杭径
  I2 palNumThk = 0;      // 杭本数
  I2 notNeeded = 0;      // 地業不要: 1 = no levelling concrete and gravel
  std::string wallSymbol;  // 壁記号
  friend bool operator==(const SoilThickInf&, const SoilThickInf&) = default;
};

// The margins ① to ④: ① widens the −x side, ② the +x side, ③ the +y side, ④ the −y side of a
// footing root; along a beam ① and ② are its two sides, ③ and ④ its two ends.
using SoilMargins = std::array<double, 4>;

// Kind 30.
struct SoilFootRootInf {
  double depth = 0;  // ＧＬ－基礎下, positive downward
  SoilMargins margins{};
  I2 colorIndex = 0;
  I4 fillColor = 0;
  SoilThickInf thick;
  std::string allRootDiff = "0";  // 総掘－基礎下
  I2 rupFlag = 0;                 // 1 = rubble concrete
  I2 henkeiFlag = 0;              // 1 = the outer perimeter area is the excavation quantity
  double rupHeight = 0, rupDehaba = 0, rupYohaba = 0;
  std::string rupX, rupY;
  SoilAdjustRows adjust{};
  friend bool operator==(const SoilFootRootInf&, const SoilFootRootInf&) = default;
};

// Kind 31.
struct SoilAreaFootRootInf {
  double depth = 0;
  SoilMargins margins{};
  I2 colorIndex = 1;
  I4 fillColor = 0;
  SoilThickInf thick;
  std::string allRootDiff = "0";
  I2 rupFlag = 0;
  double rupHeight = 0, rupDehaba = 0, rupYohaba = 0;
  SoilAdjustRows adjust{};
  friend bool operator==(const SoilAreaFootRootInf&, const SoilAreaFootRootInf&) = default;
};

// Kinds 32 and 33; depth is the beam top minus GL (negative below GL).
struct SoilBeamRootInf {
  double depth = 0;
  SoilMargins margins{};
  I2 colorIndex = 2;
  I4 fillColor = 0;
  SoilThickInf thick;
  std::string allRootDiff = "0";  // 総掘－梁下
  SoilAdjustRows adjust{};
  friend bool operator==(const SoilBeamRootInf&, const SoilBeamRootInf&) = default;
};

// A grid or auxiliary line bounding a skimming: its line kind and index.
struct SoilGridRef {
  I2 lineKind = 0;
  I4 lineIndex = 0;
  friend bool operator==(const SoilGridRef&, const SoilGridRef&) = default;
};

// Kind 34.
struct SoilPlowInf {
  std::string floorKind, floorSymbol;  // 床記号
  double depth = 0;                    // ＧＬ－床天端
  I2 colorIndex = 4;
  I4 fillColor = 0;
  SoilThickInf thick;
  I2 outlineType = 0;
  std::vector<SoilGridRef> lines;
  std::string slabKind, slabSymbol;  // 礎版記号
  SoilAdjustRows adjust{};
  I4 floorId = 0;  // -1 searched and not found, 0 not searched
  I4 slabId = 0;
  friend bool operator==(const SoilPlowInf&, const SoilPlowInf&) = default;
};

// Kind 36.
struct SoilAllRootInf {
  double depth = 0;  // 根切り深さ
  I2 colorIndex = 7;
  I2 retainQty = 1;    // 山留め数量を計上する
  std::string name;    // 名称, at most kSoilAllRootNameMax characters
  I2 emptyVolume = 0;  // 根切り数量ではなく、空m3で計上する
  I2 retainLine = 0;   // the part is a retaining line
  friend bool operator==(const SoilAllRootInf&, const SoilAllRootInf&) = default;
};
inline constexpr int kSoilAllRootNameMax = 40;

// The plan slab record of a footing-slab or floor copy, held out of line: it is kilobytes of
// texts, while part records are read and copied by the thousand and most of them are no slab.
// Reads like a pointer to the record; with none held it reads as an empty record. Copies share
// the record until one is changed through a non-const access, which takes a copy of its own.
class SoilSlabRecord {
 public:
  SoilSlabRecord() = default;
  SoilSlabRecord(member::SpFloorInf record) : p_(std::make_shared<member::SpFloorInf>(std::move(record))) {}
  bool held() const { return p_ != nullptr; }
  const member::SpFloorInf& operator*() const { return p_ ? *p_ : empty(); }
  const member::SpFloorInf* operator->() const { return &**this; }
  member::SpFloorInf& operator*() { return own(); }
  member::SpFloorInf* operator->() { return &own(); }
  friend bool operator==(const SoilSlabRecord& a, const SoilSlabRecord& b) { return a.p_ == b.p_ || *a == *b; }

 private:
  static const member::SpFloorInf& empty();
  member::SpFloorInf& own();
  std::shared_ptr<member::SpFloorInf> p_;
};

// A part as read from its head element.
struct SoilSpartInf {
  I2 memberKind = 0;  // the plan member it was made from: 1, 2 or 7; 0 none
  I4 memberId = 0;
  I2 kind = 0;
  I4 id = 0;
  I4 elementNo = 0;  // the element it was found by; never stored
  I2 linkFlag = 0;   // member copies, footing slabs, floors: a part was made from it
  I4 linkedId = 0;
  I2 linkedKind = 0;
  I2 zOrder = 0;  // 0, 1 or 2
  SoilFootRootInf foot;
  SoilAreaFootRootInf areaFoot;
  SoilBeamRootInf beam;
  SoilPlowInf plow;
  SoilAllRootInf allRoot;
  // Kinds 3 and 4: the plan slab record the copy's figures hold, with the slab's earthwork values
  // (GL to top, height, levelling concrete, gravel, projection). Not in the head's record: read
  // with the record, written by writeSoilSlab.
  SoilSlabRecord slab;
  friend bool operator==(const SoilSpartInf&, const SoilSpartInf&) = default;
};

// "<kind>#<id>".
std::string soilGroupName(int kind, I4 id);
// The number after the first "#" of a group name; 0 when there is none.
I4 soilIdOfName(const std::string& name);
// The number before the first "#"; 0 when there is none.
int soilKindOfName(const std::string& name);

}  // namespace planeditor::model::earthwork
