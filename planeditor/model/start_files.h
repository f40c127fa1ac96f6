#pragma once
// The hand-over files the estimating program writes into a plan's data folder before the
// editor starts: the storey file "階情報.csv", the section-list file "断面リスト.csv" and the
// master lists. CP932 text, one record a line, fields separated by one TAB, no header.
//
// Reading is all or nothing: a file that is malformed (a storey height that is no number, a
// 16-bit field that is no integer or does not fit, bytes that are not CP932) is refused with a
// message naming the file and the line, and nothing of any file is kept. Lines that are only
// passed over (a storey without layers, an unknown kind code, a section line failing its checks)
// are listed, so the editor can tell the user about all of them at once.
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace planeditor::model {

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

// What the reader needs of the drawings: the number of a layer by name (nullopt: no such
// layer) on the plan and on the earthwork drawing, and the plan's bounds of the storey layers.
struct LayerLookup {
  std::function<std::optional<int>(const std::string&)> plan;
  std::function<std::optional<int>(const std::string&)> soil;
};

// A refused read: the message names the file and the line.
struct StartFileError {
  std::string message;
};

struct StartRead {
  StartData data;
  // The lines passed over, one text each ("断面リスト.csv 12行目: ..."), and the lists that
  // could not be read because an earlier file was missing.
  std::vector<std::string> dropped;
};

// Field n (from 0) of a TAB-separated line; empty when the line has fewer fields.
std::string tabField(std::string_view line, int n);

// A text that reads as a decimal number (blanks around it allowed); nullopt otherwise.
std::optional<double> numericValue(std::string_view text);

// The list number and storey index of a kind code and floor text; nullopt for a code that
// names no list or a floor text of three characters or more. The storey index is -1 when no
// storey matches, and for fittings and sleeves.
struct KindFloor {
  int list = 0;
  int floorIdx = -1;
};
std::optional<KindFloor> sectKindFloor(std::string_view kindCode, std::string_view floorText,
                                       const std::vector<FloorInf>& floors);

// Reads the three kinds of start files from the folder, in the order storey file, section
// lists, master lists.
std::variant<StartRead, StartFileError> readStartData(const std::filesystem::path& dataFolder,
                                                      const LayerLookup& layers);

// The one message that lists the passed-over lines; empty when there is none.
std::string droppedLinesMessage(const std::vector<std::string>& dropped);

// Position of the last master entry whose code equals the code exactly; -1 when none or the
// list kind is not 0 to 3.
int listIdx(const MasterLists& masters, int listKind, std::string_view code);
// The code at that position; empty when there is none.
std::string listName(const MasterLists& masters, int listKind, int position);

// The storey whose floor name followed by "_" begins the layer name, and the summed height of
// the storeys before it; index 0 (and the sum of every height) when none matches.
struct FloorOfLayer {
  int index = 0;
  double level = 0;
};
FloorOfLayer flrIdxByLayer(const std::vector<FloorInf>& floors, std::string_view layerName);

}  // namespace planeditor::model
