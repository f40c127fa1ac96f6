#pragma once
// The ten groups of the full earthwork calculation in their run order, each making the text of
// one earthwork file. They only make texts; the command writes the files.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "planeditor/calc/earthwork/soil_calc_model.h"

namespace planeditor::calc::earthwork {

inline constexpr int kSoilGroupCount = 10;

// A group's text (its lines, each ended by CR LF) into text; false when it did not complete.
using SoilGroupProc = std::function<bool(const SoilCalcModel&, std::string& text, std::vector<SoilSkip>& skipped)>;

struct SoilGroupRow {
  const char* file;     // "DK001.CSV"…
  const char* caption;  // the progress window's caption
  const char* name;     // the group as the warning names it
  SoilGroupProc proc;   // empty (as a test gives it): the group fails with an empty text
};

// In run order ("DK010.CSV" comes before "DK009.CSV").
const std::array<SoilGroupRow, kSoilGroupCount>& soilGroups();

struct SoilRunOutput {
  std::array<std::string, kSoilGroupCount> bodies;  // each file's whole content (text + CR LF)
  std::array<bool, kSoilGroupCount> failed{};
  std::vector<SoilSkip> skipped;
};

// Runs the groups in order; progress(percent, caption) before each (10 … 100). A group that
// throws or fails keeps an empty text and is marked.
SoilRunOutput runSoilGroups(const SoilCalcModel& model, const std::function<void(int, const std::string&)>& progress,
                            const std::array<SoilGroupRow, kSoilGroupCount>& groups = soilGroups());

// One line per failed group ("<name>　失敗しました。") and per part left out, joined by CR LF.
std::string soilWarningText(const SoilRunOutput& out, const std::array<SoilGroupRow, kSoilGroupCount>& groups = soilGroups());

}  // namespace planeditor::calc::earthwork
