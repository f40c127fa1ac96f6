/*
 * Loads and saves tables of values by bar material and diameter, six masters sharing one code path
 * and differing only in their GridMasterDef. A caller takes the slices from slicesOf, which may
 * query the names database, hands them to readGridMaster to be filled from the master database,
 * changes cells through at() and gives the result to saveGridMaster. The definition picks the key
 * column and the diameter list in both directions, so a read and the save after it must use the
 * same one.
 */
#include "estimator/masters/grid_masters.h"

#include <map>
#include <stdexcept>

#include "estimator/project/connection_state.h"
#include "estimator/project/header/material_tables.h"
#include "estimator/project/header/overview_international.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/codes.h"
#include "platform/db/error.h"
#include "platform/faults/kill_point.h"

namespace estimator::masters {

using platform::db::Currency;
using platform::db::Value;

namespace {

constexpr int kStandards = 5;

// The material slot (0-34) of a code, -1 for anything else.
int materialOf(const std::string& code) {
  // Takes one character, upper case only, so callers trim first: "1" gives 0, "9" gives 8, "A"
  // gives 9, "Z" gives 34; "0", "a" and "10" give -1.
  if (code.size() != 1) return -1;
  const char c = code[0];
  if (c >= '1' && c <= '9') return c - '1';
  if (c >= 'A' && c <= 'Z') return c - 'A' + 9;
  return -1;
}

// Has to stay the inverse of materialOf, or a saved row would come back in another slot. Num_Chr
// counts from 1, hence the added one.
std::string codeOf(int material) { return shell::lookups::Num_Chr(material + 1); }

// A null result means the table has no key column. readGridMaster then selects a constant 0 in its
// place, and saveGridMaster clears the whole table instead of one slice.
const char* keyColumn(const GridMasterDef& def) {
  switch (def.key) {
    case SliceKey::Standard: return "計算基準";
    case SliceKey::Country: return "国コード";
    case SliceKey::None: break;
  }
  return nullptr;
}

// The table's name as it stands in SQL: "１８０" begins with a digit.
std::string quoted(const char* table) { return std::string("\"") + table + "\""; }

}  // namespace

const GridMasterDef& lossRateMaster() {
  // Built on the first call and kept for the life of the program, so callers may hold the
  // reference. The same goes for the five definitions below.
  static const GridMasterDef d{"Frm_LP_MS2", "ＲＣロス率マスターメンテナンス", project::kLossRateMaster, "ロス率", "ロス率",
                               SliceKey::None, false, 1, 99.9, "単位  ％"};
  return d;
}
const GridMasterDef& internationalLossRateMaster() {
  static const GridMasterDef d{"Frm_LP_MS2_IN", "ＲＣ国際ロス率マスターメンテナンス", project::kLossRateMaster, "国際ロス率", "ロス率",
                               SliceKey::None, true, 1, 99.9, "単位  ％"};
  return d;
}
const GridMasterDef& unitWeightMaster() {
  static const GridMasterDef d{"Frm_TJ_MS2", "ＲＣ単位重量マスターメンテナンス", project::kUnitWeightMaster, "単重", "重量",
                               SliceKey::Standard, false, 3, 99.999, "単位  ㎏/ｍ"};
  return d;
}
const GridMasterDef& hookMaster() {
  static const GridMasterDef d{"Frm_FK_MS2", "ＲＣフックマスターメンテナンス", project::kHookMaster, "１８０", "フック長さ",
                               SliceKey::Standard, false, 2, 9.99, "単位  ｍ", "１８０°曲"};
  return d;
}
const GridMasterDef& internationalUnitWeightMaster() {
  static const GridMasterDef d{"Frm_TJ_MS2_IN", "ＲＣ国際単位重量マスターメンテナンス", project::kUnitWeightMaster, "国際単重", "重量",
                               SliceKey::Country, true, 3, 99.999, "単位  ㎏/ｍ"};
  return d;
}
const GridMasterDef& internationalHookMaster() {
  static const GridMasterDef d{"Frm_FK_MS2_IN", "ＲＣ国際フックマスターメンテナンス", project::kHookMaster, "国際１８０", "フック長さ",
                               SliceKey::Country, true, 2, 9.99, "単位  ｍ", "１８０°曲"};
  return d;
}

// The position in this list is the diameter index used in GridSlice::values, so reading and saving
// must both take their order from here.
const std::vector<int>& diametersOf(const GridMasterDef& def) {
  static const std::vector<int> domestic(project::header::kStandardDiameters.begin(), project::header::kStandardDiameters.end());
  static const std::vector<int> international(project::header::kInternationalDiameters.begin(),
                                              project::header::kInternationalDiameters.end());
  return def.international ? international : domestic;
}

Currency& GridMasterValues::at(std::size_t slice, int material, int diameter) {
  // With 15 diameters, material 2 and diameter 4 land on 2 * 15 + 4 = 34. The bounds check covers
  // the slice's total size only, so the caller keeps diameter below diameters: 15 here would reach
  // the first cell of material 3.
  return slices.at(slice).values.at(static_cast<std::size_t>(material * diameters + diameter));
}

Currency GridMasterValues::value(std::size_t slice, int material, int diameter) const {
  return slices.at(slice).values.at(static_cast<std::size_t>(material * diameters + diameter));
}

std::array<MaterialName, kMaterials> readMaterialNames(platform::db::Connection& names) {
  std::array<MaterialName, kMaterials> out{};
  for (const auto r : names.query("SELECT 材種コード, 標準名称, 変更名称 FROM 鉄筋名称 ORDER BY 材種コード")) {
    // Rows are placed by code, so gaps do not shift the names after them. If two rows trim to the
    // same code, the later one stands.
    const int m = materialOf(shell::trimSpaces(r.text("材種コード")));
    if (m < 0) continue;
    out[static_cast<std::size_t>(m)] = {r.text("標準名称"), r.text("変更名称")};
  }
  return out;
}

std::vector<GridSlice> slicesOf(const GridMasterDef& def, platform::db::Connection& names) {
  std::vector<GridSlice> out;
  switch (def.key) {
    // The slice's default key 0 matches the constant 0 that readGridMaster selects for a table
    // without a key. The values of a slice stay empty here for every kind of key; readGridMaster
    // sizes them.
    case SliceKey::None: out.push_back(GridSlice{}); break;
    case SliceKey::Standard: {
      std::vector<std::string> listed;
      // Only the order of コード counts, not its value: with codes 0, 1 and 3 stored, the third name
      // goes to standard 2. Names after the fifth are dropped.
      for (const auto r : names.query("SELECT 名称 FROM 計算基準名称 ORDER BY コード")) listed.push_back(shell::trimSpaces(r.text("名称")));
      // A standard is its position in the list; the value table has room for five.
      for (int s = 0; s < kStandards; ++s)
        out.push_back({s, s < static_cast<int>(listed.size()) ? listed[static_cast<std::size_t>(s)] : std::string(), {}});
      break;
    }
    case SliceKey::Country:
      for (const auto& c : project::header::readCountries(names)) out.push_back({c.code, shell::trimSpaces(c.name), {}});
      break;
  }
  return out;
}

GridMasterValues readGridMaster(const GridMasterDef& def, platform::db::Connection& master, std::vector<GridSlice> slices) {
  GridMasterValues v;
  const std::vector<int>& diameters = diametersOf(def);
  v.diameters = static_cast<int>(diameters.size());
  v.slices = std::move(slices);
  std::map<int, std::size_t> sliceOf;
  for (std::size_t i = 0; i < v.slices.size(); ++i) {
    // Every cell exists before a row is read, so a row the table lacks leaves its cell at the
    // default and at() has a place for each key found.
    v.slices[i].values.assign(static_cast<std::size_t>(kMaterials * v.diameters), Currency());
    sliceOf[v.slices[i].key] = i;
  }
  // From a diameter in mm, as the table stores it, to its column position.
  std::map<int, int> diameterOf;
  for (int i = 0; i < v.diameters; ++i) diameterOf[diameters[static_cast<std::size_t>(i)]] = i;
  const char* key = keyColumn(def);
  std::string sql = "SELECT ";
  // The alias lets the loop below read keyed and unkeyed tables alike.
  sql += key ? std::string(key) + " AS 区分" : std::string("0 AS 区分");
  sql += ", 材種コード, 径, " + std::string(def.valueColumn) + " AS 値 FROM " + quoted(def.table);
  for (const auto r : master.query(sql)) {
    const auto s = sliceOf.find(static_cast<int>(r.integer("区分")));
    const int m = materialOf(shell::trimSpaces(r.text("材種コード")));
    const auto d = diameterOf.find(static_cast<int>(r.integer("径")));
    if (s == sliceOf.end() || m < 0 || d == diameterOf.end()) continue;
    // If the table holds two rows for one cell, the one read last stands.
    v.at(s->second, m, d->second) = platform::db::asCurrency(r["値"]);
  }
  return v;
}

void saveGridMaster(const GridMasterDef& def, platform::db::Connection& master, const GridMasterValues& values) {
  const std::vector<int>& diameters = diametersOf(def);
  const char* key = keyColumn(def);
  // Covers every slice: an exception before the commit at the end leaves the deletes and inserts
  // without effect.
  auto tx = master.begin(platform::db::TxMode::Immediate);
  const std::string table = quoted(def.table);
  // Prepared once and run per cell, 35 * 15 = 525 times for a domestic slice and 35 * 26 = 910 for
  // an international one. The order of the placeholders must match the value lists built in the
  // loop.
  auto insert = master.prepare(
      key ? "INSERT INTO " + table + " (" + key + ", 材種コード, 径, " + def.valueColumn + ") VALUES (?1, ?2, ?3, ?4)"
          : "INSERT INTO " + table + " (材種コード, 径, " + def.valueColumn + ") VALUES (?1, ?2, ?3)");
  for (std::size_t s = 0; s < values.slices.size(); ++s) {
    const GridSlice& slice = values.slices[s];
    // With a key, rows of slices not given here survive, while rows of this slice with an unknown
    // material or diameter go. Without a key the whole table is cleared on each pass, so such a
    // master must carry exactly one slice, or a later pass would delete what an earlier one wrote.
    if (key)
      master.exec("DELETE FROM " + table + " WHERE " + key + " = ?1", {Value{std::int64_t{slice.key}}});
    else
      master.exec("DELETE FROM " + table);
    // Cells holding 0 are written too, so after a save the slice has a row for each material and
    // diameter.
    for (int m = 0; m < kMaterials; ++m)
      for (int d = 0; d < values.diameters && d < static_cast<int>(diameters.size()); ++d) {
        const Value code{codeOf(m)}, diameter{std::int64_t{diameters[static_cast<std::size_t>(d)]}}, value{values.value(s, m, d)};
        if (key)
          insert.executeWith(std::vector<Value>{Value{std::int64_t{slice.key}}, code, diameter, value});
        else
          insert.executeWith(std::vector<Value>{code, diameter, value});
      }
    platform::faults::killPoint("grid_master.slice");
  }
  platform::faults::killPoint("grid_master.before_commit");
  tx.commit();
}

std::string loadFailureText(const std::exception& error) {
  // The cast gives null for an exception that is no database error, which then takes the general
  // text below.
  const auto* db = dynamic_cast<const platform::db::Error*>(&error);
  if (db && db->kind() == platform::db::ErrorKind::NoRight) return error.what();
  return "ファイルが破損している可能性があります (" + std::string(error.what()) + ")";
}

}  // namespace estimator::masters
