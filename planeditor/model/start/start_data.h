#pragma once
// What the hand-over files of the estimating program hold: the storeys, the section lists and
// the master lists. Plain values, so the member library can take them without the reader.
#include <array>
#include <string>
#include <vector>

namespace planeditor::model::start {

// One storey of the storey table, in file order; its position is the storey index.
struct FloorInf {
  std::string vertName;   // the storey of vertical members (columns, walls, footings...)
  std::string floorName;  // the level of horizontal members and the prefix of the storey's layers
  int markLayerNo = 0;    // plan layer floorName + "_mark層"; its element layer follows
  double height = 0;
  friend bool operator==(const FloorInf&, const FloorInf&) = default;
};

// The same storey on the earthwork drawing.
struct SoilFloorInf {
  std::string vertName;
  std::string floorName;
  double height = 0;
  int layerNo = 0;  // the earthwork layer named floorName
  int soilNo = 0;   // storey index + 1; names the storey's "<n>_soil層"
  friend bool operator==(const SoilFloorInf&, const SoilFloorInf&) = default;
};

// The section lists by list number.
enum SectionList : int {
  kFitList = 0,         // X: wall fittings (member kind 12)
  kFootingList = 1,     // F: isolated footings (1)
  kPlrList = 2,         // C: columns (5, 6)
  kBmList = 3,          // FG, FB, G, B: beams (7)
  kWalList = 4,         // W: walls (8)
  kFlrList = 5,         // S: floor slabs (4)
  kBsFlrList = 6,       // FS: footing slabs (3)
  kContFootingList = 7, // N: continuous footings (2)
  kStepList = 8,        // K: stairs (10)
  kParaList = 9,        // Z: parapets (9)
  kSleeveList = 10,     // Y: sleeves (15)
  kSectionListCount = 11
};

// One section entry. The sizes are kept in the order each list stores them:
//   footings   field 5, 8, 6, 9, 7, 10 (short side, -, long side, -, height, -)
//   columns    field 5, 7, 6, 8 (X size, -, Y size, -)
//   beams      field 4 to 8 (width, depth, ...)
//   walls      field 4 (thickness); floor and footing slabs field 4, 5
//   continuous footings field 5 to 10, the third from field 10 when that is above 0
//   parapets   field 5, 7, 9, 6, 8, 10; sleeves field 4; fittings field 4 to 7 (width, height...)
struct SectionEntry {
  std::string kindCode;   // field 1
  std::string mark;       // field 2; "無" is a storey's default entry
  std::string floorText;  // field 3 (empty for fittings and sleeves)
  int floorIdx = -1;      // the storey field 3 names; -1 none (and for fittings and sleeves)
  int type = 0;           // footing and column shape, beam class, or field 3 of fittings and sleeves
  int structureType = 0;  // field 10 of columns, beams, walls and floor slabs (fill colour)
  std::string text;       // field 4 of continuous footings, stairs and parapets
  std::vector<double> sizes;
  friend bool operator==(const SectionEntry&, const SectionEntry&) = default;
};

struct MasterEntry {
  std::string code;
  std::string text;
  friend bool operator==(const MasterEntry&, const MasterEntry&) = default;
};

// The master lists of the property screens; list kinds 0 to 3 in the look-ups.
enum MasterList : int { kFormList = 0, kBarList = 1, kMeshList = 2, kConcList = 3 };

struct MasterLists {
  std::array<std::vector<MasterEntry>, 4> lists;  // by MasterList
  std::vector<MasterEntry> kubun;                 // structural categories
  double borderValue = 0;                         // high-formwork border
  friend bool operator==(const MasterLists&, const MasterLists&) = default;
};

struct StartData {
  std::vector<FloorInf> floors;
  std::vector<SoilFloorInf> soilFloors;
  std::array<std::vector<SectionEntry>, kSectionListCount> sections;
  MasterLists masters;
  // Every kind that had its default ("無") entry; one flag each for F, C, G, B, FG, FB, W, S, FS.
  bool defaultsComplete = false;
  friend bool operator==(const StartData&, const StartData&) = default;
};

}  // namespace planeditor::model::start
