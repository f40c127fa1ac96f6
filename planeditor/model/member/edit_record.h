#pragma once
// The member edit record that property screens and editing commands hand each other, the result
// slots screens post it through, and the placement record the placement commands fill.
#include <any>
#include <string>
#include <vector>

#include "planeditor/model/member/records.h"
#include "platform/cad/element.h"

namespace planeditor::model::member {

struct SpEditInf {
  SpFoundationInf FndEdit;
  SpAreaFoundationInf AreaFndEdit;
  SpPillarInf PillarEdit;
  SpSBPillarInf SBPillarEdit;
  SpBeamInf BeamEdit;
  SpWallInf WallEdit;
  SpFloorInf BaseFlrEdit;  // kept; the slab screens of both kinds use FloorEdit
  SpFloorInf FloorEdit;
  SpParapetInf ParapetEdit;
  SpStairsInf StairsEdit;
  SpOpenFlrInf OpenFlrEdit;
  SpOpenWallInf OpenWallEdit;
  SpSleeveInf SleeveEdit;
  I2 ListIdx = 0;  // -999 for a member whose symbol is 未
  std::string GroupName;
  std::string NewGroupName;
  friend bool operator==(const SpEditInf&, const SpEditInf&) = default;
};

// Prepares an edit record for a screen: placement, section key and settings to 0 or empty, the
// choices that mean "nothing chosen" to -1; the take-off texts (miscellaneous block, 集計階,
// 躯体区分 and the like) and BaseFlrEdit stay, as the screens fill them from the member.
void ClearSpEditInf(SpEditInf& e);

// The earthwork model's edit record, carried whole; its fields are the earthwork model's.
struct SoilEditInf {
  std::any fields;
};

// The slots a screen posts its result through and the command fetches it from after the modal
// screen closed. A get before any put gives flag 0 and an empty record.
class SpEditResults {
 public:
  void PutSpEditResult(I2 flag, const SpEditInf& e) { spFlag_ = flag, sp_ = e; }
  void GetSpEditResult(I2& flag, SpEditInf& e) const { flag = spFlag_, e = sp_; }
  void PutSoilEditResult(I2 flag, const SoilEditInf& e) { soilFlag_ = flag, soil_ = e; }
  void GetSoilEditResult(I2& flag, SoilEditInf& e) const { flag = soilFlag_, e = soil_; }

 private:
  I2 spFlag_ = 0;
  SpEditInf sp_;
  I2 soilFlag_ = 0;
  SoilEditInf soil_;
};

// The placement record a placement command fills and hands to the builder.
struct SpPutInf {
  SpPointInf Point;                 // kinds 1, 5
  I4 CrossElm = 0;                  // kinds 1, 5: the grid intersection
  SpLineInf Line;                   // kinds 2, 7, 8, 9
  I4 LineElm = 0;                   // the grid or auxiliary line
  std::array<I4, 2> PointElm{};     // start and end intersections; kind 6 foot and head
  std::array<SpPointInf, 2> SBPoint;
  double PlegHigh = 0;              // kind 6: rise H
  I2 VtxCount = 0;                  // kinds 3, 4
  std::vector<I4> VtxElm;
  I2 SlabType = 0;
  I2 OverlapOk = 0;                 // 1: no test for a slab already there
  I2 OpenKind = 0;                  // kinds 10 to 15
  I4 HostElm = 0;
  double PosX = 0, PosY = 0;
  double SizeX = 0, SizeY = 0;
  I2 PosCode = 0;
  I2 ListIdx = 0;
  std::string OldGroup;             // kind 6: the member it replaces
  std::string GroupName;            // out: the member built
  friend bool operator==(const SpPutInf&, const SpPutInf&) = default;
};

// Clears what a placement fills; FlrHigh of the points, EndMode and FlrHigh of the line,
// OverlapOk and PosCode keep their values.
void ClearMakeSpInf(SpPutInf& p);

}  // namespace planeditor::model::member
