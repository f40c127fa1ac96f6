#pragma once
// The take-over of an older version's plan data set: a folder holding only that version's plan
// files (its two drawings, ".ini", ".sys", ".csv") copied as a new set into the plan data root,
// built in the set's work folder ("<set>.taking-over" with its owner record, set_work.h) and
// renamed into place when whole, its drawings given this version's extensions. A take-over
// killed half-way leaves no set of the name, and what it left is settled with the root
// (settlePlanDataRoot) and offered by no chooser.
#include <filesystem>
#include <string>

#include "estimator/shell/user_prompt.h"

namespace estimator::project::exchange {

enum class PlanTakeOver { Done, Refused, Failed };

// Whether every entry of the folder is a file of the version's plan data ("7": .qox, .qou,
// .ini, .sys, .csv, compared in lower case).
bool onlyPlanFiles(const std::filesystem::path& folder, const std::string& version);

// The folder (as typed: trimmed, its last part the set's name) taken over into planRoot.
PlanTakeOver takeOverPlanData(const std::string& folderText, const std::string& version, const std::filesystem::path& planRoot,
                              shell::UserPrompt& prompt);

}  // namespace estimator::project::exchange
