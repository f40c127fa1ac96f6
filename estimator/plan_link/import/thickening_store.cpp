/*
 * Loads and saves the build-out standards as edited texts, driven by one descriptor per table that
 * lists the columns and the form in which each is stored. loadStandard returns the texts by column
 * name; saveStandard passes them through stored() and replaces the row. The beam table holds
 * several settings by キー and uses row 0 as a pointer to the default one, while the other three
 * tables are treated as holding a single row. The order of fields in a descriptor does not matter
 * to the database, since names and values are built side by side.
 */
#include "estimator/plan_link/import/thickening_store.h"

#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/beam_buildout_pointer.h"
#include "platform/db/transaction_scope.h"

namespace estimator::plan_link::import {

namespace db = platform::db;
using F = StoredForm;

// Three 主筋真数 columns name a second column as their source, so a save writes one entered value
// twice: a 主筋径増打厚 of "100" is stored as " 100" there and in 主筋真数柱巾. Fields marked Zero are written
// as 0 whatever the values hold.
const StandardTable& columnStandard() {
  static const StandardTable t{"柱フカシ基準",
                               {{"主筋鉄筋名称", F::Left, 3}, {"主筋径タイプ", F::Code}, {"主筋固定径", F::Right, 2},
                                {"主筋定着", F::Right, 4}, {"主筋継手フラグ", F::Code}, {"主筋真数タイプ", F::Code},
                                {"主筋真数固定本数", F::Right, 2}, {"主筋真数柱巾", F::Right, 4, "主筋径増打厚"},
                                {"主筋真数小本数", F::Right, 2, "主筋径増打小"}, {"主筋真数大本数", F::Right, 2, "主筋径増打大"},
                                {"主筋真数ピッチ", F::Right, 3}, {"ＨＰ名称", F::Left, 3}, {"ＨＰ径タイプ", F::Code},
                                {"ＨＰ固定径", F::Right, 2}, {"ＨＰ長さタイプ", F::Zero}, {"ＨＰ定着", F::Right, 4},
                                {"ＨＰ継手フラグ", F::Zero}, {"ＨＰ真数タイプ", F::Code}, {"ＨＰ真数ピッチ", F::Right, 3},
                                {"最小フカシ厚", F::Right, 4}, {"主筋径増打厚", F::Right, 4}, {"主筋径増打小", F::Right, 2},
                                {"主筋径増打大", F::Right, 2}, {"最小フカシ厚２", F::Right, 4}, {"主筋継手長さ", F::Right, 4}}};
  return t;
}

// The Fixed joint diameters ignore the passed values and get the text given here.
const StandardTable& beamStandard() {
  static const StandardTable t{
      "梁フカシ基準",
      {{"主筋名称", F::Typed}, {"主筋径タイプ", F::Code}, {"主筋固定径", F::Right, 2}, {"主筋定着", F::Right, 4},
       {"主筋継手フラグ", F::Code}, {"主筋継手径", F::Fixed, 0, nullptr, "19"}, {"主筋真数タイプ", F::Code},
       {"主筋真数固定本数", F::Right, 2}, {"主筋真数梁巾", F::Right, 5}, {"主筋真数小本数", F::Right, 2},
       {"主筋真数大本数", F::Right, 2}, {"主筋真数ピッチ", F::Right, 3}, {"ＳＴ名称", F::Typed}, {"ＳＴ径タイプ", F::Code},
       {"ＳＴ固定径", F::Right, 2}, {"ＳＴ長さタイプ", F::Code}, {"ＳＴ長さ１", F::Typed}, {"ＳＴ長さ２", F::Typed},
       {"ＳＴ定着", F::Right, 4}, {"ＳＴ継手フラグ", F::Code}, {"ＳＴ継手径", F::Fixed, 0, nullptr, "19"},
       {"ＳＴ真数タイプ", F::Code}, {"ＳＴ真数ピッチ", F::Right, 3}, {"腹筋名称", F::Typed}, {"腹筋径タイプ", F::Code},
       {"腹筋固定径", F::Right, 2}, {"腹筋定着", F::Right, 4}, {"腹筋継手", F::Right, 4}, {"腹筋継手フラグ", F::Code},
       {"腹筋継手径", F::Fixed, 0, nullptr, ""}, {"腹筋真数タイプ", F::Code}, {"腹筋真数固定本数", F::Right, 2},
       {"腹筋真数ピッチ", F::Right, 3}, {"最小フカシ厚", F::Right, 4}, {"主筋継手長さ", F::Right, 4},
       {"ＳＴ継手長さ", F::Right, 4}, {"腹筋継手長さ", F::Right, 4}}};
  return t;
}

const StandardTable& wallStandard() {
  static const StandardTable t{"壁フカシ基準",
                               {{"縦筋鉄筋名称", F::Left, 3}, {"縦筋固定径", F::Right, 2}, {"縦筋定着", F::Right, 4},
                                {"縦筋継手フラグ", F::Zero}, {"縦筋真数ピッチ", F::Right, 3}, {"横筋鉄筋名称", F::Left, 3},
                                {"横筋固定径", F::Right, 2}, {"横筋定着", F::Right, 4}, {"横筋継手フラグ", F::Zero},
                                {"横筋真数ピッチ", F::Right, 3}, {"最小フカシ厚", F::Right, 4}, {"縦筋継手長さ", F::Right, 4},
                                {"横筋継手長さ", F::Right, 4}}};
  return t;
}

// Plain texts are trimmed and not padded, unlike the right-aligned numbers of the other tables.
const StandardTable& floorStandard() {
  static const StandardTable t{
      "床フカシ基準",
      {{"コンクリート強度タイプ", F::Code}, {"コンクリート強度", F::Plain}, {"主筋鉄筋名称", F::Plain},
       {"主筋固定径", F::Plain}, {"主筋定着長さ", F::Plain}, {"主筋定着長さ２", F::Plain}, {"主筋継手長さ", F::Plain},
       {"主筋真数中間部本数", F::Plain}, {"主筋真数端部本数", F::Plain}, {"補強筋鉄筋名称", F::Plain},
       {"補強筋径タイプ", F::Code}, {"補強筋固定径", F::Plain}, {"補強筋タイプ", F::Code}, {"補強筋長さ", F::Plain},
       {"補強筋長さ２", F::Plain}, {"補強筋外周タイプ", F::Code}, {"補強筋床厚タイプ", F::Code},
       {"補強筋定着長さ", F::Plain}, {"補強筋定着長さ２", F::Plain}, {"補強筋真数タイプ", F::Code},
       {"補強筋真数固定ピッチ", F::Plain}}};
  return t;
}

namespace {

// Compares addresses, so pass the object beamStandard() returns. A copy would count as a non-beam
// table, and saving it would delete every beam setting along with the default pointer.
bool beamTable(const StandardTable& t) { return &t == &beamStandard(); }

db::Value stored(const StandardField& f, const std::string& shown) {
  const std::string t = shell::trimSpaces(shown);
  // the width is in characters, as typed in the box (a kana or full-width letter is one)
  const auto padded = [&](bool left) {
    const std::size_t n = static_cast<std::size_t>(f.width);
    std::size_t chars = 0;
    // Counts the bytes that start a UTF-8 character, skipping continuation bytes. Three kana are 9
    // bytes but count as 3, so a width of 3 adds no blanks.
    for (const char c : shown) chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    // Text at or over the width is kept whole, not cut. An empty text becomes all blanks: width 4
    // gives four spaces.
    if (chars >= n) return shown;
    return left ? shown + std::string(n - chars, ' ') : std::string(n - chars, ' ') + shown;
  };
  switch (f.form) {
    case F::Left: return padded(true);
    case F::Right: return padded(false);
    case F::Plain: return t;
    case F::Typed: return shown;
    case F::Code: {
      const auto v = shell::parseNumericText(t);
      // The cast drops a fraction, so "1.9" is stored as 1; text that is not a number is stored as
      // 0.
      return static_cast<std::int64_t>(v ? *v : 0);
    }
    case F::Zero: return std::int64_t{0};
    case F::Fixed: return std::string(f.fixed);
  }
  return db::Null{};
}

}  // namespace

std::optional<StandardValues> loadStandard(db::Connection& conn, const StandardTable& table, int key) {
  const std::string from = std::string("SELECT * FROM ") + table.name;
  // The key matters for the beam table alone; for the others the row with the lowest キー is loaded.
  const db::Rows rows = beamTable(table) ? conn.query(from + " WHERE キー = ?", {db::val(key)}) : conn.query(from + " ORDER BY キー");
  if (rows.empty()) return std::nullopt;
  StandardValues v;
  for (const StandardField& f : table.fields) {
    const int at = rows.columnIndex(f.column);
    // A column the table lacks still gets an entry, an empty text, so the result has all the
    // descriptor's fields.
    v[f.column] = at < 0 ? std::string() : db::asText(rows[0][static_cast<std::size_t>(at)], "");
  }
  return v;
}

void saveStandard(db::Connection& conn, const StandardTable& table, const StandardValues& values, int key) {
  // Names, marks and arguments grow in step, with キー first; a field added to one must be added to
  // all three, or values land in the wrong columns.
  std::string columns = "キー", marks = "?";
  std::vector<db::Value> args{db::val(key)};
  for (const StandardField& f : table.fields) {
    columns += std::string(", ") + f.column;
    marks += ", ?";
    // A value absent from the map is stored as if it were empty, not left as it was, so callers
    // should pass the full set from loadStandard.
    const auto it = values.find(f.from ? f.from : f.column);
    args.push_back(stored(f, it == values.end() ? std::string() : it->second));
  }
  db::TransactionScope tx(conn);
  if (beamTable(table)) conn.exec(std::string("DELETE FROM ") + table.name + " WHERE キー = ?", {db::val(key)});
  else conn.exec(std::string("DELETE FROM ") + table.name);
  conn.exec(std::string("INSERT INTO ") + table.name + " (" + columns + ") VALUES (" + marks + ")", args);
  tx.commit();
}

// Can write although it reads like a query: with no row 0 it creates one that points to setting 1.
int Hari_DefaultSetting(db::Connection& conn) {
  const db::Rows r = conn.query("SELECT 主筋名称 FROM 梁フカシ基準 WHERE キー = 0");
  if (r.empty()) {
    Hari_SetDefault(conn, 1);
    return 1;
  }
  return shell::lookups::beamBuildoutSettingInForce(conn);
}

// Row 0 is not a setting itself: its 主筋名称 holds the default's number as text, "3" for setting 3.
// Whether that setting has a row is not checked here.
void Hari_SetDefault(db::Connection& conn, int setting) {
  db::TransactionScope tx(conn);
  conn.exec("DELETE FROM 梁フカシ基準 WHERE キー = 0");
  conn.exec("INSERT INTO 梁フカシ基準 (キー, 主筋名称) VALUES (0, ?)", {db::val(std::to_string(setting))});
  tx.commit();
}

}  // namespace estimator::plan_link::import
