#pragma once
// The kinds of the earthwork's parts: the first field of the record every earthwork group's head
// element carries, which the earthwork names as its own (soil_records.h). They stand here, below
// the earthwork, because the member picks and the earthwork screens' registry tell the parts
// apart by them too.

namespace planeditor::model::member {

enum SoilKind : int {
  kSoilFootingCopy = 1,      // member copies keep their plan kind (1, 2, 5, 6, 7)
  kSoilAreaFootingCopy = 2,
  kSoilBaseFloor = 3,        // 礎版
  kSoilFloor = 4,            // 床
  kSoilBeamCopy = 7,
  kSoilFootRoot = 30,        // 独立基礎の根切り
  kSoilAreaFootRoot = 31,    // 連続基礎の根切り
  kSoilGirderRoot = 32,      // 基礎梁 (FG) の根切り
  kSoilSmallBeamRoot = 33,   // 基礎小梁 (FB) の根切り
  kSoilPlow = 34,            // すき取り
  kSoilAllRoot = 36,         // 総掘り
  kSoilSection = 37,         // 断面線
  kSoilRetainingLine = 38,   // a kind-36 part with its retaining-line flag set; never stored
};

}  // namespace planeditor::model::member
