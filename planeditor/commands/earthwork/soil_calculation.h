#pragma once
// The full earthwork calculation as commands 120 and 126 offer it after a save: it refuses a
// drawing holding undefined members, runs the ten groups with progress and writes the ten
// earthwork files into the data folder as one set, all new or all as they were.
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "planeditor/calc/earthwork/soil_calc_model.h"
#include "planeditor/commands/command_context.h"

namespace planeditor::commands::earthwork {

// A member copy on the earthwork drawing whose group name holds "#未" (any width or case).
bool hasUndefinedSoilMember(const platform::cad::Document& soil);

using RenameFile = std::function<void(const std::filesystem::path& from, const std::filesystem::path& to)>;

// Writes every (name, bytes) into the folder as one set: each to "<name>.new" first, then a record
// of the set (kFileSetRecord), then the old files moved to "<name>.old" and the new ones put in
// their places; any failure removes the new files and puts the old set back. False (nothing
// changed) on failure. A run killed part-way is finished by the next one first (settleFileSet):
// the old set where the new one was not yet whole, else the new one. While the record stands the
// estimator's earthwork import refuses the folder (its kEarthworkSetRecord).
inline constexpr const char* kFileSetRecord = "FILESET.SWP";
bool writeFileSetWhole(const std::filesystem::path& folder, const std::vector<std::pair<std::string, std::string>>& files,
                       const RenameFile& rename = {});

// Finishes the swap a killed writeFileSetWhole left in the folder, as its record says; true when
// there was one. A record that is not a whole one (or not a plain file) is left alone. Throws
// std::filesystem::filesystem_error when a file cannot be moved.
bool settleFileSet(const std::filesystem::path& folder);

// The text as CP932, lines with a character CP932 cannot hold left out, each one named in dropped.
std::string soilBodyToCp932(const std::string& file, const std::string& utf8, std::vector<std::string>& dropped);

class SoilCalculationCommand {
 public:
  explicit SoilCalculationCommand(CommandContext& c) : c_(c) {}
  // Builds the model from the earthwork drawing; false when it could not.
  bool commandPrepare();
  // 1 refused (undefined members), 0 all groups ran (failures in the warning), −1 failed.
  int soilAspCalculation();
  void commandEnd();
  // For tests: how the set's files are renamed.
  RenameFile rename;

 private:
  CommandContext& c_;
  ::planeditor::calc::earthwork::SoilCalcModel model_;
  std::string prepareFault_;  // why the preparation could not read the grid
};

// "土工事全計算を行いますか？"; Yes runs the calculation, tells its result and then that the save
// and calculation ended ("土工事図面保存&計算処理終了": under the program's title after the save
// (120), under "ファイル保存 確認" on the way back to the plan (126)).
void offerSoilCalculation(CommandContext& c, bool onTheWayBack = false);

}  // namespace planeditor::commands::earthwork
