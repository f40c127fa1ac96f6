#pragma once
// The last confirmed settings of the reference-drawing conversion dialogs, one group of keys per
// dialog in "tmppicksp.ini" (section "SpPickTempSetting") of the plan data set, so the next
// conversion starts from them.
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace planeditor::model::plan_files {

inline constexpr const char* kPickSettingsFile = "tmppicksp.ini";
inline constexpr const char* kPickSection = "SpPickTempSetting";

struct PickSizeRow {
  double size = 0;
  std::int16_t ck = 0;
  std::string mark;
  friend bool operator==(const PickSizeRow&, const PickSizeRow&) = default;
};

struct PickSetting {
  std::array<std::int16_t, 4> ck{};  // line colour, line type, line width, layer
  std::int16_t changeOption = 0;
  std::int16_t spList = 0;
  std::int16_t ckDef = 0;
  std::array<std::string, 4> mark{};
  std::array<double, 4> size{};
  std::int32_t color = 0;
  std::int16_t type = 0;
  std::int16_t width = 0;
  std::int16_t layer = 0;
  std::string layerName;
  std::array<double, 2> len{};
  std::vector<PickSizeRow> sizeRows;
  std::vector<std::int16_t> colorList;
  std::vector<std::int16_t> typeList;
  std::vector<std::int16_t> widthList;
  std::vector<std::string> layerList;
  friend bool operator==(const PickSetting&, const PickSetting&) = default;
};

// Group of a member kind (1, 5, 7, 8) or else a line kind (-1 grid, 2 auxiliary). Writes the
// group's keys, the other groups' keys kept, the file written whole. A kind of no group writes
// nothing and answers true.
bool savePickSetting(const std::filesystem::path& dataFolder, int memberKind, int lineKind, const PickSetting& s);
// Reads the group into the record; false when the file is missing or a required key is missing
// or unreadable (the values read before it stay in the record).
bool readPickSetting(const std::filesystem::path& dataFolder, int memberKind, int lineKind, PickSetting& s);

}  // namespace planeditor::model::plan_files
