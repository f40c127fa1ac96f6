#pragma once
// Hand take-off sheets of another project copied into the lowest free takenSlots of the open one,
// registered there as used sheets. The chosen sheets, their takenSlots and the register go in one
// IMMEDIATE transaction of the open project: the copy is whole or nothing, and no other writer
// takes a slot between the look and the copy. Sheet table names come only from slot numbers.
#include <filesystem>
#include <string>
#include <vector>

#include "estimator/project/project_register.h"
#include "platform/db/connection.h"

namespace estimator::earthwork::docking {

inline constexpr const char* kNoSheetListText = "「手拾い一覧」テーブルがありません";
inline constexpr const char* kTooManySheetsText = "拾いデータは20個までしか作成できません";

// A row of the sheet list: the other project's used sheets with an output order other than 0.
struct OtherSheet {
  std::string name;
  std::string updated;  // "yyyy/mm/dd", "" when Null
  std::string holder;   // who has it open there
  int key = 0;
  int order = 0;
};
struct OtherSheets {
  std::vector<OtherSheet> sheets;
  std::string message;  // kNoSheetListText when the other project has no sheet register
};
OtherSheets readOtherSheets(platform::db::Connection& other);

// The projects offered: the ".mdf" files of the data folder (not below it) without their
// "Q80_" and extension, the open project left out (case and width do not count), by name. A
// server without folders of files (dataFolder empty) offers the projects its register keeps in
// dataDir.
std::vector<std::string> sheetDockingProjects(const std::filesystem::path& dataFolder, const std::string& dataDir,
                                              const std::vector<project::RegisterRow>& registerRows, const std::string& openDb);

struct SheetCopy {
  int otherKey = 0;
  std::string name;
};
struct SheetDockOutcome {
  bool ok = false;
  std::vector<int> takenSlots;  // the open project's keys the sheets went to
  std::string message;     // why nothing was copied
};
// Copies the sheets in the order given. More sheets than free takenSlots: kTooManySheetsText and
// nothing copied. now: the update time written ("YYYY/MM/DD HH:MM:SS").
SheetDockOutcome dockSheets(platform::db::Connection& open, platform::db::Connection& other,
                            const std::vector<SheetCopy>& sheets, const std::string& now);

}  // namespace estimator::earthwork::docking
