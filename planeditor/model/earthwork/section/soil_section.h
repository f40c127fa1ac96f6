#pragma once
// The cross-section of the members and their excavation along one grid or auxiliary line of the
// earthwork drawing: the stations (intersections) on the line, the members found at each, the
// section drawn on a sheet of its own (x along the line from the first station, y the level with
// SL at 0), and its copy onto a floor's earthwork layer as one part of kind 37.
#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "planeditor/model/earthwork/soil_parts.h"
#include "planeditor/model/grid/grid_ops.h"
#include "planeditor/model/start/start_data.h"
#include "platform/cad/document.h"

namespace planeditor::model::earthwork::section {

// What the section reads: the earthwork drawing with its grid, the section lists of the storey,
// its height, the GL level of the earthwork standards and the fill colours of the display.
struct SectionSource {
  const platform::cad::Document& soil;
  const grid::GridOps& grid;
  const start::StartData& data;
  int floor = 0;              // the storey's index, for its section entries
  int soilLayer = -1;         // the storey's earthwork layer, where the member copies lie
  double storeyHeight = 0;    // mm
  double glLevel = 0;         // the GL line's level above SL, mm
  const std::map<std::string, std::uint32_t>* fillColors = nullptr;  // by PColFoundation ... keys
};

inline constexpr int kSectionStationLimit = 100;
inline constexpr double kSectionTextHeight = 85;

// The member slots of a station. Walls and parapets are found (a line that has only them still
// has a section: its base lines) but not drawn.
enum SectionSlot : int {
  kSlotFooting = 0,
  kSlotAreaAlong = 1,  // continuous footing lying along the line
  kSlotAreaCross = 2,  // continuous footing crossing it
  kSlotColumn = 3,
  kSlotSBAlong = 4,  // set-back column with both its points on the line
  kSlotSBCross = 5,  // set-back column with one point here
  kSlotBeamAlong = 6,
  kSlotBeamCross = 7,
  kSlotWallAlong = 8,
  kSlotWallCross = 9,
  kSlotParapetAlong = 10,
  kSlotParapetCross = 11,
  kSlotCount = 12,
};

struct SectionStation {
  platform::cad::ElementNo cross = 0;  // the intersection
  platform::cad::Point at;
  double distance = 0;        // along the line from the first station
  std::string crossName;      // the other line's name; empty when none
  I4 pointNo = 0;             // the intersection's point id
  std::array<platform::cad::ElementNo, kSlotCount> member{};  // the member copy's record figure
  double baseHeight = 0;      // what a column here stands on, above the storey base
  // What the sheet drew for each slot: the outline, the hidden label and the fill.
  std::array<platform::cad::ElementNo, kSlotCount> outline{}, label{}, fill{};
};

struct SectionLine {
  platform::cad::ElementNo line = 0;
  int kind = 0;  // 5 arc, any other straight
  int id = 0;
  std::string name;
  platform::cad::Point centre;  // arcs
  double radius = 0;
  double length = 0;
  double angle = 0;  // degrees of first → last station, 0 to under 360 (within 1 of 0 or 360: 0)
  std::vector<SectionStation> stations;
};

enum SectionResult : int { kSectionBuilt = 0, kSectionNoMember = 1, kSectionFailed = -1 };

// The stations of the line (at most kSectionStationLimit, in order along it) and the members in
// their slots, a crossing member kept beside one lying along the line (the build empties the
// slots it cannot draw and then drops the crossing one where one along the line remains).
// False when the line is none or has fewer than two stations, or a station lies outside the
// stretch from the first to the last.
bool findSectionMembers(const SectionSource& source, platform::cad::ElementNo line, SectionLine& out);

// The signed offset along the line of the plan point p from the station's own distance; 0 within
// 1. Nullopt when p cannot be placed on the line.
std::optional<double> sectionOffset(const SectionLine& line, std::size_t station, platform::cad::Point p);

// The sheet's layers, by name.
inline constexpr const char* kSheetPaintLayer = "paint";

// The sheet's switches: per member kind (0 footing, 1 continuous footing, 2 footing slab, 3 floor,
// 4 column, 5 beam, 6 wall, 7 parapet, 8 stair, 9 the stair layer), and the fills. All on as the
// section is made.
struct SectionDisplay {
  std::array<bool, 10> shown{true, true, true, true, true, true, true, true, true, true};
  bool paint = true;
};

// Shows or hides the sheet's layers and fills by the switches (the base lines always shown) and
// puts the outlines and labels, then the fills behind them, at the back of the drawing order.
void setSectionLayerDisp(platform::cad::Document& sheet, const SectionLine& line, const SectionDisplay& display);

// Builds the section of the line on the emptied sheet, its layers and fills shown as the display
// says: kSectionBuilt, kSectionNoMember (no member on the line; the sheet stays empty) or
// kSectionFailed.
int buildSoilSection(const SectionSource& source, platform::cad::ElementNo line, platform::cad::Document& sheet,
                     SectionLine* out = nullptr, const SectionDisplay& display = {});

// A section copied onto the earthwork drawing.
struct SectionCopy {
  I4 id = 0;
  std::string group;  // "37#<id>"
  std::vector<platform::cad::ElementNo> elements;
};

// Copies the sheet's lines, polylines, visible one-line texts and dimensions (no fills) of its
// shown layers into a new
// group "37#<id>" on the layer, each moved by base, in palette colour 5; the group's head carries
// the part's record only once written by writeSectionRecord. One batch: false leaves the drawing
// as it was (the id is not given back).
bool copySoilSection(const platform::cad::Document& sheet, platform::cad::Document& soil, const std::string& layerName,
                     I4 id, platform::cad::Point base, SectionCopy& out);

// The kind-37 record of the section's group.
bool writeSectionRecord(platform::cad::Document& soil, const SectionCopy& copy);

}  // namespace planeditor::model::earthwork::section
