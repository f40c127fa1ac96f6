#pragma once
// The full earthwork calculation as commands 120 and 126 offer it after a save: it refuses a
// drawing holding undefined members, runs the ten groups with progress and writes the ten
// earthwork files into the data folder as one set, all new or all as they were.
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "planeditor/calc/earthwork/soil_calc_model.h"
#include "planeditor/commands/command_context.h"
#include "platform/files/file_set.h"

namespace planeditor::commands::earthwork {

// A member copy on the earthwork drawing whose group name holds "#未" (any width or case).
bool hasUndefinedSoilMember(const platform::cad::Document& soil);

// The ten files go into the data folder as one set (platform/files/file_set.h): all new or all
// as they were, a run killed part-way finished by the next one first (settleFileSet). While the
// set's record stands the estimator's earthwork import refuses the folder (its
// kEarthworkSetRecord).
using platform::files::kFileSetRecord;
using platform::files::RenameFile;
using platform::files::settleFileSet;
bool writeFileSetWhole(const std::filesystem::path& folder, const std::vector<std::pair<std::string, std::string>>& files,
                       const RenameFile& rename = {});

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
