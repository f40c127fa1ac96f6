#pragma once
// The material lists of a project and their per-diameter tables: 35 slots each of rebar
// materials (物件概要３鉄筋), concrete strengths (物件概要３コンクリート) and formwork kinds
// (物件概要３型枠), coded "1" to "9", "A" to "Z"; four welding kinds "A" to "D" (物件概要３溶接);
// six wire meshes 1 to 6 (物件概要３ワイヤー); the exterior-works names (物件概要３外構) and the 99
// structure divisions (物件概要３躯体区分); the element names 部位名称. 選択区分 1 marks what the
// project uses.
#include <array>
#include <stdexcept>
#include <string>

#include "estimator/shell/lookups/bar_diameters.h"
#include "platform/db/connection.h"

namespace estimator::project::header {

inline constexpr int kMaterialSlots = 35;
inline constexpr std::array<int, 15> kStandardDiameters{6, 9, 10, 13, 16, 19, 22, 25, 28, 29, 32, 35, 38, 41, 51};
// The 26 international sizes (国際鉄筋フラグ 1).
inline constexpr const auto& kInternationalDiameters = shell::lookups::kBarDiameters;

// A master list shorter than the rows a new project needs of it.
class MasterListShort : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The name lists of a new project from the names master, each in the master's code order:
// rebar, concrete and formwork (at most 35 each, coded by position, none selected), welding
// (exactly 4, "A" to "D") and wire (exactly 6, 1 to 6), both selected, and every exterior-works
// name. Throws MasterListShort for fewer welding or wire names.
void writeNewMaterialLists(platform::db::Connection& project, platform::db::Connection& names);

// Every exterior-works name of the master, in place of what the table held (the last of
// writeNewMaterialLists).
void writeNewExteriorNames(platform::db::Connection& project, platform::db::Connection& names);

// The structure divisions of a new project: codes 1 to 99 named by the master's rows in code
// order, only division 1 selected; one unnamed division when the master list is empty. Area and
// volume 1. Throws MasterListShort when the master holds some, but fewer than 99, names.
void writeNewStructureDivisions(platform::db::Connection& project, platform::db::Connection& names);

// The 15 element names (部位名称) of a new project, copied from the master in code order.
void writeNewElementNames(platform::db::Connection& project, platform::db::Connection& names);

}  // namespace estimator::project::header
