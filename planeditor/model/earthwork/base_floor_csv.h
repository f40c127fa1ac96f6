#pragma once
// The sizes of a footing slab as the plan calculation wrote them into "<plan>_礎版.csv": from the
// slab's main line (field 1 "0", kind code "FS"), its X and Y sizes (fields 14, 15) and its two
// shared volumes (fields 59, 60). Opening lines ("9") and piece lines ("1") are passed over.
#include <array>
#include <filesystem>
#include <string>

#include "planeditor/model/earthwork/soil_records.h"

namespace planeditor::model::earthwork {

struct BaseFloorSizes {
  std::array<double, 4> values{};  // X, Y, shared volume 1, shared volume 2
  // The fields of the main line that did not read as numbers, named for the message ("X" ...).
  std::string badFields;
  bool found = false;  // the slab's main line was read
};

// True also when the file is missing or holds no main line for the slab (the sizes then stay 0);
// false when a line's first field is not a number (blank lines are passed over). Sizes that do
// not read as numbers stay 0 and are named in badFields.
bool readBaseFloorCsv(const std::filesystem::path& path, I4 slabId, const std::string& symbol, BaseFloorSizes& out);

}  // namespace planeditor::model::earthwork
