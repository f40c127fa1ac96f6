#pragma once
// The grid of a plan in memory: the X and Y grid lines (position and name, in ascending order),
// which auxiliary lines and names are hidden on which storey, the point id counter and the
// structural-category table. Everything else of the grid (auxiliary lines, arcs, points, names)
// lives in the drawing as elements with a small record in their user area (grid_records.h).
//
// The model is stored in the plan drawing's document area as one run from offset 0: the X lines,
// the Y lines, one block of hidden entries per storey, the category table and "Ver.8".
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/cad/document.h"

namespace planeditor::model::grid {

inline constexpr const char* kGridHeaderVersion = "Ver.8";
inline constexpr const char* kInvalidGridHeader = "伏図の通り芯情報が不正です";

struct BlineEntry {
  double position = 0;  // X of an X line, Y of a Y line
  std::string name;
  friend bool operator==(const BlineEntry&, const BlineEntry&) = default;
};

struct HlineHideEntry {
  std::int32_t id = 0;
  bool hidden = false;
  friend bool operator==(const HlineHideEntry&, const HlineHideEntry&) = default;
};

// The lists of a storey's hidden entries: kind 2, 3, 4 lines, kind 5 arcs (by line id), names
// (by name id).
inline constexpr int kHideLists = 5;
// The list of a line kind (2 to 5) or of names (6); -1 for any other kind.
int hideListOf(int kind);

struct HlineFloorState {
  std::int16_t floorKey = 0;  // the number of the storey's mark layer
  std::array<std::vector<HlineHideEntry>, kHideLists> lists{};
  friend bool operator==(const HlineFloorState&, const HlineFloorState&) = default;
};

// A structural-category line of a storey: given by its X (axis 0) or by its Y.
struct KubunLine {
  std::int16_t floorIdx = 0;
  std::int16_t axis = 0;
  double posX = 0;
  double posY = 0;
  std::string text;
  friend bool operator==(const KubunLine&, const KubunLine&) = default;
};

struct GridModel {
  std::vector<BlineEntry> x;
  std::vector<BlineEntry> y;
  std::vector<HlineFloorState> floors;
  std::int32_t pointCounter = 0;  // the last point id given out; 0 not yet known
  std::vector<KubunLine> kubun;
  std::string version;  // the closing text of the header read

  // The storey entry of a storey index whose key is that storey's mark layer; nullptr when none.
  HlineFloorState* floorState(int floorIndex, int floorKey);
  // Empties the lines, the counter, every storey's lists and the category table; the storey
  // entries stay.
  void reset();
  friend bool operator==(const GridModel&, const GridModel&) = default;
};

// The record the grid commands fill and hand to creation (grid_ops.h).
struct BlineRecord {
  std::vector<double> xPos, yPos;
  std::vector<std::string> xNames, yNames;
  std::array<double, 2> endX{};  // start, end
  std::array<double, 2> endY{};
  std::array<std::int32_t, 2> endPoints{};  // point ids; 0 none yet
  double radius = 0;
  double centreX = 0, centreY = 0;
  std::int16_t namedKind = 0;
  std::int32_t namedId = 0;
  std::string name;
  std::int16_t pointLink = 0;
  std::int16_t pointClass = -1;  // below 0: worked out from the place
};

// The bytes a text takes in a user area: 2 × its characters + 1.
int textSlotSize(const std::string& utf8);

// Writes the category table at offset (count, then per row: storey, text, axis, X, Y) and moves
// offset past it. False when a write fails.
bool writeKubunTable(platform::cad::ByteArea& area, int& offset, const std::vector<KubunLine>& table);
// Reads it back; false when the area ends inside the table.
bool readKubunTable(const platform::cad::ByteArea& area, int& offset, std::vector<KubunLine>& table);

// The header as bytes. The hidden lists keep only flagged entries of a non-zero id.
std::optional<platform::cad::ByteArea> gridHeaderBytes(const GridModel& model);
// Writes the header into the plan's document area (one step of the plan's undo). A failed
// write leaves the area cleared and gives false.
bool saveBlineData(platform::cad::Document& plan, const GridModel& model);

// Reading the header: floorKeys are the mark-layer numbers of the storeys in storey order.
enum class HeaderRead {
  Empty,    // fewer than 2 bytes: a new plan; the model keeps no lines
  Read,     // the model holds the header's lines, hidden entries and category table
  Invalid,  // the area does not parse to "Ver.8" at its end: the model is left as it was
};
// The storey blocks read are those the header holds (it may have been written with another
// number of storeys); a block whose key is no storey's is passed over.
HeaderRead readBlineData(const platform::cad::Document& plan, const std::vector<int>& floorKeys, GridModel& model);

// The X and Y extents (last position minus first); nullopt when a direction has no line.
std::optional<std::pair<double, double>> blineSpan(const GridModel& model);

}  // namespace planeditor::model::grid
