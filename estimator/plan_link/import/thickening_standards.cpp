/*
 * Reads the four build-out standards and the project's bar tables into memory for the converters.
 * Member lists name the columns wanted from each standard and how a Null loads, and fill() copies
 * one row by such a list into a group's texts or codes. Read_Fukashi_Kijun loads all four groups
 * at the start; Fukashi_HariKijun later replaces the beam group alone for a particular beam.
 * Lookups by column name do not fail on an unknown name but give an empty text or 0, so a misspelt
 * column shows up as a missing value, not as an error.
 */
#include "estimator/plan_link/import/thickening_standards.h"

#include <cmath>
#include <optional>

#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/beam_buildout_pointer.h"
#include "estimator/shell/lookups/storey_cache.h"

namespace estimator::plan_link::import {

namespace db = platform::db;

namespace {

// Chooses both the Null value and the map: the two text kinds go to texts and Code goes to codes.
// A column must therefore be read back with the matching accessor, since text() on a Code column
// finds nothing.
enum class Load {
  Text,      // Null: ""
  TextZero,  // Null: "0"
  Code,      // Null: 0
};

struct Member {
  const char* column;
  Load load;
};

// The names serve as database column and as lookup key, so they must match the table and the
// strings the converters pass, full-width letters included.
const std::vector<Member>& columnMembers() {
  static const std::vector<Member> k = {
      {"主筋鉄筋名称", Load::Text}, {"主筋径タイプ", Load::Code}, {"主筋固定径", Load::Text}, {"主筋定着", Load::Text},
      {"主筋継手フラグ", Load::Code}, {"主筋真数タイプ", Load::Code}, {"主筋真数固定本数", Load::Text},
      {"主筋真数柱巾", Load::Text}, {"主筋真数小本数", Load::Text}, {"主筋真数大本数", Load::Text},
      {"主筋真数ピッチ", Load::Text}, {"ＨＰ名称", Load::Text}, {"ＨＰ径タイプ", Load::Code}, {"ＨＰ固定径", Load::Text},
      {"ＨＰ長さタイプ", Load::Code}, {"ＨＰ定着", Load::Text}, {"ＨＰ継手フラグ", Load::Code}, {"ＨＰ真数タイプ", Load::Code},
      {"ＨＰ真数ピッチ", Load::Text}, {"最小フカシ厚", Load::Text}, {"主筋径増打厚", Load::Text}, {"主筋径増打小", Load::Text},
      {"主筋径増打大", Load::Text}, {"最小フカシ厚２", Load::Text}, {"主筋継手長さ", Load::Text}, {"ＨＰ継手長さ", Load::Text},
  };
  return k;
}

// ＳＴ長さ１ and ＳＴ長さ２ are the two texts that load "0" for Null, so a reader gets a number there and
// not an empty text.
const std::vector<Member>& beamMembers() {
  static const std::vector<Member> k = {
      {"主筋名称", Load::Text}, {"主筋径タイプ", Load::Code}, {"主筋固定径", Load::Text}, {"主筋定着", Load::Text},
      {"主筋継手フラグ", Load::Code}, {"主筋継手径", Load::Text}, {"主筋真数タイプ", Load::Code}, {"主筋真数固定本数", Load::Text},
      {"主筋真数梁巾", Load::Text}, {"主筋真数小本数", Load::Text}, {"主筋真数大本数", Load::Text}, {"主筋真数ピッチ", Load::Text},
      {"ＳＴ名称", Load::Text}, {"ＳＴ径タイプ", Load::Code}, {"ＳＴ固定径", Load::Text}, {"ＳＴ長さタイプ", Load::Code},
      {"ＳＴ長さ１", Load::TextZero}, {"ＳＴ長さ２", Load::TextZero}, {"ＳＴ定着", Load::Text}, {"ＳＴ継手フラグ", Load::Code},
      {"ＳＴ継手径", Load::Text}, {"ＳＴ真数タイプ", Load::Code}, {"ＳＴ真数ピッチ", Load::Text}, {"腹筋名称", Load::Text},
      {"腹筋径タイプ", Load::Code}, {"腹筋固定径", Load::Text}, {"腹筋定着", Load::Text}, {"腹筋継手", Load::Text},
      {"腹筋継手フラグ", Load::Code}, {"腹筋継手径", Load::Text}, {"腹筋真数タイプ", Load::Code}, {"腹筋真数固定本数", Load::Text},
      {"腹筋真数ピッチ", Load::Text}, {"最小フカシ厚", Load::Text}, {"主筋継手長さ", Load::Text}, {"ＳＴ継手長さ", Load::Text},
      {"腹筋継手長さ", Load::Text},
  };
  return k;
}

const std::vector<Member>& wallMembers() {
  static const std::vector<Member> k = {
      {"縦筋鉄筋名称", Load::Text}, {"縦筋固定径", Load::Text}, {"縦筋定着", Load::Text}, {"縦筋継手フラグ", Load::Code},
      {"縦筋真数ピッチ", Load::Text}, {"横筋鉄筋名称", Load::Text}, {"横筋固定径", Load::Text}, {"横筋定着", Load::Text},
      {"横筋継手フラグ", Load::Code}, {"横筋真数ピッチ", Load::Text}, {"最小フカシ厚", Load::Text}, {"縦筋継手長さ", Load::Text},
      {"横筋継手長さ", Load::Text},
  };
  return k;
}

// The five codes without a Null rule of their own load 0 for Null, as every other code.
const std::vector<Member>& floorMembers() {
  static const std::vector<Member> k = {
      {"コンクリート強度タイプ", Load::Code}, {"コンクリート強度", Load::Text}, {"主筋鉄筋名称", Load::Text},
      {"主筋固定径", Load::Text}, {"主筋定着長さ", Load::Text}, {"主筋定着長さ２", Load::Text}, {"主筋継手長さ", Load::Text},
      {"主筋真数中間部本数", Load::Text}, {"主筋真数端部本数", Load::Text}, {"補強筋鉄筋名称", Load::Text},
      {"補強筋径タイプ", Load::Code}, {"補強筋固定径", Load::Text}, {"補強筋タイプ", Load::Code}, {"補強筋長さ", Load::Text},
      {"補強筋長さ２", Load::Text}, {"補強筋外周タイプ", Load::Code}, {"補強筋床厚タイプ", Load::Code},
      {"補強筋定着長さ", Load::Text}, {"補強筋定着長さ２", Load::Text}, {"補強筋真数タイプ", Load::Text},
      {"補強筋真数固定ピッチ", Load::Text},
  };
  return k;
}

// A column the table lacks (a project from before it was added) loads as Null.
void fill(FukashiGroup& group, const db::Rows& rows, const std::vector<Member>& members) {
  // Without a row the group is left untouched. With one, every listed member is overwritten, so no
  // value of an earlier setting survives in the listed columns.
  if (rows.empty()) return;
  const auto row = rows[0];
  for (const Member& m : members) {
    const int at = rows.columnIndex(m.column);
    const db::Value none = db::Null{};
    const db::Value& v = at < 0 ? none : row[static_cast<std::size_t>(at)];
    switch (m.load) {
      case Load::Text: group.texts[m.column] = db::asText(v, ""); break;
      case Load::TextZero: group.texts[m.column] = db::asText(v, "0"); break;
      case Load::Code: group.codes[m.column] = static_cast<int>(db::asInt(v, 0)); break;
    }
  }
}

}  // namespace

const std::string& FukashiGroup::text(std::string_view column) const {
  // A static empty string, because the function returns a reference and a local one would be gone
  // by then.
  static const std::string kNone;
  const auto it = texts.find(column);
  return it == texts.end() ? kNone : it->second;
}

int FukashiGroup::code(std::string_view column) const {
  const auto it = codes.find(column);
  return it == codes.end() ? 0 : it->second;
}

void Read_Fukashi_Kijun(db::Connection& conn, FukashiKijun& kijun) {
  // The column, wall and floor tables are not picked by key: the row with the lowest キー counts.
  fill(kijun.column, conn.query("SELECT * FROM 柱フカシ基準 ORDER BY キー"), columnMembers());
  const std::int64_t inForce = shell::lookups::beamBuildoutSettingInForce(conn);
  db::Rows beam = conn.query("SELECT * FROM 梁フカシ基準 WHERE キー = ?", {db::val(inForce)});
  // The setting in force may name a row that does not exist; row 1 stands in for it.
  if (beam.empty()) beam = conn.query("SELECT * FROM 梁フカシ基準 WHERE キー = 1");
  fill(kijun.beam, beam, beamMembers());
  fill(kijun.wall, conn.query("SELECT * FROM 壁フカシ基準 ORDER BY キー"), wallMembers());
  fill(kijun.floor, conn.query("SELECT * FROM 床フカシ基準 ORDER BY キー"), floorMembers());
}

void Fukashi_HariKijun(db::Connection& conn, std::string_view key, FukashiKijun& kijun) {
  // The key is a number as the plan editor writes it ("03" is 3); above 4, 0, blank or not a
  // number take the default rule, and a key with no row (a negative one) falls back to row 1.
  const std::string k = shell::trimSpaces(key);
  std::int64_t setting = 0;
  const std::optional<double> v = shell::parseNumericText(k);
  // The limit is tested before rounding and zero after it: "2.6" takes setting 3, "4.2" is over 4
  // and takes the default, and "0.4" rounds to 0 and takes the default too. The finite test keeps
  // infinities and NaN away from the conversion to an integer.
  if (v && std::isfinite(*v) && *v <= 4 && std::nearbyint(*v) != 0) setting = static_cast<std::int64_t>(std::nearbyint(*v));
  else setting = shell::lookups::beamBuildoutSettingInForce(conn);
  db::Rows beam = conn.query("SELECT * FROM 梁フカシ基準 WHERE キー = ?", {db::val(setting)});
  if (beam.empty()) beam = conn.query("SELECT * FROM 梁フカシ基準 WHERE キー = 1");
  // The change lasts beyond this beam: the group holds this setting until the next refill.
  fill(kijun.beam, beam, beamMembers());
}

const shell::lookups::TeichakuEntry* ThickeningTables::Gaiyou4_Seek(std::string_view strength, std::string_view grade) const {
  return anchorage.find(strength, grade);
}

namespace {

// Shared by both directions; the member pointer picks which concrete strength is copied. Key and
// strength are written together after the storey is found, so on false the caller's values are
// intact.
bool seekStorey(const ThickeningTables& tables, std::string_view floor, int& key, std::string& strength,
                std::string ThickeningTables::Storey::*concrete) {
  const ThickeningTables::Storey* s = tables.storey(floor);
  if (!s) return false;
  key = s->key;
  strength = s->*concrete;
  return true;
}

}  // namespace

// The strength for vertical concrete; the key is the same one Kai_SeekH gives for that floor name.
bool ThickeningTables::Kai_SeekV(std::string_view floor, int& key, std::string& strength) const {
  return seekStorey(*this, floor, key, strength, &Storey::concreteV);
}

bool ThickeningTables::Kai_SeekH(std::string_view floor, int& key, std::string& strength) const {
  return seekStorey(*this, floor, key, strength, &Storey::concreteH);
}

ThickeningTables loadThickeningTables(db::Connection& conn) {
  ThickeningTables t;
  // Assigns the base part alone. That fills the whole object, because ThickeningTables adds
  // functions but no data of its own.
  static_cast<shell::lookups::BarTables&>(t) = shell::lookups::loadBarTables(conn);
  return t;
}

}  // namespace estimator::plan_link::import
