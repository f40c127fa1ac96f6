#pragma once
// Overview page 5: the standard bar material of every concrete strength and bar diameter
// (物件概要５), shown as a coloured matrix of 35 strengths by the project's diameters. Values are
// placed by their key (strength, diameter), never by their position in the table: a diameter
// outside the project's set and a stored code outside "1"-"Z" are passed over.
#include <array>
#include <optional>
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
  std::array<bool, kMaterialSlots> materialUsed{};        // ticked on page 3: the dialogs' choices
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

// --- the material dialogs --------------------------------------------------------------------------

// Where a matrix lives: the project's 物件概要５, or the standard-values master's 物件概要５ (domestic)
// and 国際物件概要５ (international), the templates of new projects.
struct BarMaterialTable {
  platform::db::Connection* db = nullptr;
  std::string table = "物件概要５";
};

// The codes of a matrix (m.diameters set) from the table's rows, placed by (strength, diameter).
void placeBarMaterialCodes(BarMaterialMatrix& m, const BarMaterialTable& table);
// One choice of a material list: its code, ". " and its name, for every used slot in order.
struct MaterialChoice {
  std::string code;
  std::string text;  // "3. SD295"
};
std::vector<MaterialChoice> materialChoices(const BarMaterialMatrix& matrix);

// The first diameter of range ② when range ① ends at diameters[endIndex]: the next one, shown
// with a one-digit number in full width ("９"); "" when range ① ends at the largest diameter.
std::string secondRangeStart(const std::vector<int>& diameters, int endIndex);
// How the end of range ① is listed: a blank and the number, one digit in full width (" ６").
std::string rangeEndItem(int diameter);

// The bulk dialog's "ＯＫ" checks, in order: a chosen end of range ① ("径が入力不正です"), a material
// for range ① and, unless range ① takes every diameter, for range ② ("材種が入力不正です").
enum class BulkField { RangeEnd, FirstMaterial, SecondMaterial };
struct BulkRefusal {
  std::string text;  // title "確認"
  BulkField field;
};
std::optional<BulkRefusal> checkBulk(const std::vector<int>& diameters, int endIndex, const std::string& firstCode,
                                     const std::string& secondCode);
// The row's codes by diameter: up to and with diameters[endIndex] the first, after it the second.
std::vector<std::string> bulkCodes(const std::vector<int>& diameters, int endIndex, const std::string& firstCode,
                                   const std::string& secondCode);

// What a code "" does in writeBarMaterials: the bulk write passes it over (the range keeps its
// codes); a row copy writes it, so a diameter without a material is without one in the target too.
enum class EmptyCode { PassOver, Write };
// Ikkatsu_Update: the row of a strength written by diameter, one UPDATE per diameter in one
// transaction; a failure leaves the row as it was.
void writeBarMaterials(const BarMaterialTable& table, std::string_view strengthCode, const std::vector<int>& diameters,
                       const std::vector<std::string>& codes, EmptyCode empty = EmptyCode::PassOver);
// The single dialog's write of one cell.
void writeBarMaterial(const BarMaterialTable& table, std::string_view strengthCode, int diameter, std::string_view code);

// The end of a new project's first setup when page 5 closes: a user whose 処理番号 is 3 (setting
// up a new project) is back at 1 (working in the project); any other number stays.
void endNewProjectSetup(platform::db::Connection& basicInfo, const std::string& loginUser, shell::UserPrompt& prompt);

}  // namespace estimator::project::header
