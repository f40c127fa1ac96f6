#pragma once
// Overview page 5: the standard bar material of every concrete strength and bar diameter
// (物件概要５), shown as a coloured matrix of 35 strengths by the project's diameters. Values are
// placed by their key (strength, diameter), never by their position in the table: a diameter
// outside the project's set and a stored code outside "1"-"Z" are passed over.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/project/header/material_tables.h"
#include "estimator/shell/user_prompt.h"
#include "platform/db/connection.h"

namespace estimator::project::header {

// The diameters of the project's set: 15 standard or 26 international sizes.
std::vector<int> projectDiameters(bool international);

struct BarMaterialMatrix {
  std::vector<int> diameters;
  std::array<std::string, kMaterialSlots> strengthNames;  // 物件概要３コンクリート 変更名称
  std::array<bool, kMaterialSlots> strengthUsed{};        // ticked on page 3
  std::array<std::string, kMaterialSlots> materialNames;  // 物件概要３鉄筋 変更名称, by slot
  // codes[strength slot - 1][diameter index]: the material code, "" for none.
  std::vector<std::vector<std::string>> codes;

  // Zai_Name: the name of a material code; "" for a code no slot holds.
  std::string materialName(std::string_view code) const;
};

BarMaterialMatrix readOverview5(platform::db::Connection& project, bool international);

// The colour a material cell is painted with (its text is white); grey for codes after "K" or none.
struct Rgb {
  int r, g, b;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};
Rgb materialColour(std::string_view code);
// A cell under the cursor, and the cells of a row whose bulk dialog is open.
inline constexpr Rgb kCursorColour{0, 255, 0};

// The end of a new project's first setup when page 5 closes: a user whose 処理番号 is 3 (setting
// up a new project) is back at 1 (working in the project); any other number stays.
void endNewProjectSetup(platform::db::Connection& basicInfo, const std::string& loginUser, shell::UserPrompt& prompt);

}  // namespace estimator::project::header
