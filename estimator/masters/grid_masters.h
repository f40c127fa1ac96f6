#pragma once
// The grid masters: a value per bar material (35 codes, "1" to "9", "A" to "Z") and bar
// diameter (the 15 domestic or 26 international sizes), in one slice (the loss rates), one per
// calculation standard (unit weights and hooks: 計算基準 0 to 4) or one per country of the names
// master (their international twins: 国コード).
//
// Every value is placed by its key (slice, material code, diameter), never by its position among
// the rows read, so a missing row leaves the others in place: it reads as 0 and is written back
// on saving. Rows whose key is not one the screen shows are not read. Saving rewrites the slices
// shown in one transaction (their rows deleted, then one insert per cell, bound values): a
// failure leaves the table as it was, and the values stay with the caller to try again.
#include <array>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

namespace estimator::masters {

inline constexpr int kMaterials = 35;

// What the slices of a table are keyed by.
enum class SliceKey { None, Standard, Country };

struct GridMasterDef {
  const char* form;         // "Frm_LP_MS2"
  const char* caption;      // the window title
  std::string_view master;  // the catalogue name of the master database
  const char* table;        // ロス率
  const char* valueColumn;  // ロス率
  SliceKey key;
  bool international;  // the 26 diameters
  int decimals;        // of the value cells
  double maximum;      // of the value cells (minimum 0)
  const char* unit;    // "単位  ％"
  const char* note = "";  // a further label ("１８０°曲")
};

const GridMasterDef& lossRateMaster();               // Frm_LP_MS2, 209
const GridMasterDef& internationalLossRateMaster();  // Frm_LP_MS2_IN, 242
const GridMasterDef& unitWeightMaster();             // Frm_TJ_MS2, 207
const GridMasterDef& hookMaster();                   // Frm_FK_MS2, 208
const GridMasterDef& internationalUnitWeightMaster();  // Frm_TJ_MS2_IN, 240
const GridMasterDef& internationalHookMaster();      // Frm_FK_MS2_IN, 241

// The diameters of a master, in mm, in the grid's column order.
const std::vector<int>& diametersOf(const GridMasterDef& def);

// One slice: key (計算基準 or 国コード; 0 for a table without a key) and name (the entry of the
// screen's list), and its values by material (0-34) and diameter position.
struct GridSlice {
  int key = 0;
  std::string name;
  std::vector<platform::db::Currency> values;  // [material * diameters + diameter]
};

struct GridMasterValues {
  int diameters = 0;
  std::vector<GridSlice> slices;
  platform::db::Currency& at(std::size_t slice, int material, int diameter);
  platform::db::Currency value(std::size_t slice, int material, int diameter) const;
};

// The material names of the grid (標準名称, 変更名称 of 鉄筋名称 by code; "" for a code the
// names master lacks).
struct MaterialName {
  std::string standard;
  std::string changed;
};
std::array<MaterialName, kMaterials> readMaterialNames(platform::db::Connection& names);

// The slices a master shows: the loss rates one; the standards 0 to 4 named by 計算基準名称 in
// コード order (a standard the list does not name keeps its number with an empty name); the
// countries of 国名称 in code order.
std::vector<GridSlice> slicesOf(const GridMasterDef& def, platform::db::Connection& names);

// The values of the given slices, placed by key. Throws on a database error (a missing table).
GridMasterValues readGridMaster(const GridMasterDef& def, platform::db::Connection& master, std::vector<GridSlice> slices);

// The slices' rows rewritten in one transaction. Throws on a database error; the table is then
// as it was.
void saveGridMaster(const GridMasterDef& def, platform::db::Connection& master, const GridMasterValues& values);

// The text of a failed load: "ファイルが破損している可能性があります (" ... ")" with the error; a
// master this user may not open or write is said so in the error's own words, naming the file.
std::string loadFailureText(const std::exception& error);

}  // namespace estimator::masters
