#pragma once
// The earthwork calculation's model: the parts of every floor's earthwork layer with their
// records, read once per run and only read by the groups. Nothing is added to the drawing.
#include <optional>
#include <string>
#include <vector>

#include "planeditor/model/earthwork/soil_records.h"
#include "planeditor/model/start/start_data.h"
#include "platform/cad/document.h"

namespace planeditor::calc::earthwork {

namespace ew = model::earthwork;

// The earthwork layers are "1_soil層" to "10_soil層": floors past the tenth are not calculated.
inline constexpr int kSoilCalcFloors = 10;

// A part of a floor: its group, kind and id and its record (none when it cannot be read).
struct SoilCalcEntry {
  int kind = 0;
  ew::I4 id = 0;
  std::string group;
  platform::cad::ElementNo head = 0;
  std::optional<ew::SoilSpartInf> record;
};

struct SoilCalcFloor {
  int index = 0;
  std::string name;  // the floor's level name
  std::vector<SoilCalcEntry> entries;  // in element order
};

// A part the calculation left out, with why.
struct SoilSkip {
  int kind = 0;
  ew::I4 id = 0;
  std::string floor;
  std::string reason;
  friend bool operator==(const SoilSkip&, const SoilSkip&) = default;
};

struct SoilCalcModel {
  const platform::cad::Document* soil = nullptr;
  std::vector<SoilCalcFloor> floors;
  // The parts of that kind on the floor, in element order.
  std::vector<const SoilCalcEntry*> entriesOf(int floor, int kind) const;
};

// "<n>_soil層" of the floor at index floor.
std::string soilCalcLayerName(int floor);

// Reads the parts of the first ten floors' earthwork layers. A floor without its layer has no
// entries.
SoilCalcModel prepareSoilCalculation(const platform::cad::Document& soil, const std::vector<model::start::FloorInf>& floors);

}  // namespace planeditor::calc::earthwork
