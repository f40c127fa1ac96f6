/*
 * Keeps the beam build-out settings as rows of 梁フカシ基準 and holds the checks on them. Loading,
 * saving and lookup by name walk the one table in settingColumns(), and a HukashiSetting is just a
 * list of texts in that same order. Saving passes each text through storedSettingValue; loading
 * returns the stored text with its padding, so option() and checkSetting trim before they judge
 * it. The row with キー 0 only points at a setting, and settingInForce follows it to the one a run
 * uses.
 */
#include "estimator/takeoff/buildout/hukashi_settings.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/beam_buildout_pointer.h"

namespace estimator::takeoff::buildout {

namespace db = platform::db;

namespace {

using K = SettingKind;

// Strips ASCII spaces only; tabs and full-width spaces stay and count as content.
std::string trimmed(std::string_view s) {
  const std::size_t b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  return std::string(s.substr(b, s.find_last_not_of(' ') - b + 1));
}

// The whole trimmed text must be digits with at most a leading minus: " 3" gives 3, while "3a",
// "1.5", "+3" and a value too large for an int give 0.
int number(std::string_view s) {
  const std::string t = trimmed(s);
  int n = 0;
  const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
  return ec == std::errc() && end == t.data() + t.size() ? n : 0;
}


// value() returns a reference, so its empty answer has to be an object that outlives the call.
const std::string kEmpty;

}  // namespace

// The position of an entry here is the index of its text in HukashiSetting::values, so an entry
// added or moved shifts the meaning of settings held in memory. The database side goes by name and
// does not depend on this order.
const std::vector<SettingColumn>& settingColumns() {
  static const std::vector<SettingColumn> v = {
      {"主筋名称", K::Text, 0, ""},        {"主筋径タイプ", K::Option, 0, ""},   {"主筋固定径", K::Aligned, 2, ""},
      {"主筋定着", K::Aligned, 4, ""},     {"主筋継手フラグ", K::Option, 0, ""}, {"主筋継手径", K::Fixed, 0, "19"},
      {"主筋真数タイプ", K::Option, 0, ""}, {"主筋真数固定本数", K::Aligned, 2, ""}, {"主筋真数梁巾", K::Aligned, 5, ""},
      {"主筋真数小本数", K::Aligned, 2, ""}, {"主筋真数大本数", K::Aligned, 2, ""}, {"主筋真数ピッチ", K::Aligned, 3, ""},
      {"ＳＴ名称", K::Text, 0, ""},        {"ＳＴ径タイプ", K::Option, 0, ""},   {"ＳＴ固定径", K::Aligned, 2, ""},
      {"ＳＴ長さタイプ", K::Option, 0, ""}, {"ＳＴ長さ１", K::Text, 0, ""},       {"ＳＴ長さ２", K::Text, 0, ""},
      {"ＳＴ定着", K::Aligned, 4, ""},     {"ＳＴ継手フラグ", K::Option, 0, ""}, {"ＳＴ継手径", K::Fixed, 0, "19"},
      {"ＳＴ真数タイプ", K::Option, 0, ""}, {"ＳＴ真数ピッチ", K::Aligned, 3, ""}, {"腹筋名称", K::Text, 0, ""},
      {"腹筋径タイプ", K::Option, 0, ""},   {"腹筋固定径", K::Aligned, 2, ""},   {"腹筋定着", K::Aligned, 4, ""},
      {"腹筋継手", K::Aligned, 4, ""},     {"腹筋継手フラグ", K::Option, 0, ""}, {"腹筋継手径", K::Fixed, 0, ""},
      {"腹筋真数タイプ", K::Option, 0, ""}, {"腹筋真数固定本数", K::Aligned, 2, ""}, {"腹筋真数ピッチ", K::Aligned, 3, ""},
      {"最小フカシ厚", K::Aligned, 4, ""},  {"主筋継手長さ", K::Aligned, 4, ""}, {"ＳＴ継手長さ", K::Aligned, 4, ""},
  };
  return v;
}

// A name outside the table, or a setting holding fewer values than there are columns, reads as
// empty instead of failing. A default-constructed setting is therefore blank throughout, and
// option() gives 0 for each column.
const std::string& HukashiSetting::value(std::string_view column) const {
  const auto& cols = settingColumns();
  for (std::size_t i = 0; i < cols.size() && i < values.size(); ++i)
    if (column == cols[i].name) return values[i];
  return kEmpty;
}

void HukashiSetting::set(std::string_view column, std::string value) {
  const auto& cols = settingColumns();
  // Sizing first lets a setting with no values yet take a value at any column.
  values.resize(cols.size());
  // The loop runs on after a match, so moving `value` relies on each column name occurring once in
  // the table.
  for (std::size_t i = 0; i < cols.size(); ++i)
    if (column == cols[i].name) values[i] = std::move(value);
}

int HukashiSetting::option(std::string_view column) const { return number(value(column)); }

db::Value storedSettingValue(const SettingColumn& c, const std::string& typed) {
  switch (c.kind) {
    case K::Text: return typed;
    case K::Option: return std::int64_t(number(typed));
    case K::Fixed: return std::string(c.fixed);
    case K::Aligned: break;
  }
  std::string t = typed;
  // The width counts bytes. With width 4, "40D" becomes " 40D" and a blank becomes four spaces,
  // which checkSetting still sees as blank.
  if (int(t.size()) < c.width) t.insert(0, std::size_t(c.width) - t.size(), ' ');
  return t;
}

std::optional<HukashiSetting> Load_Settei(db::Connection& project, int n) {
  const db::Rows rows = project.query("SELECT * FROM 梁フカシ基準 WHERE キー = ?", {std::int64_t(n)});
  if (rows.size() == 0) return std::nullopt;
  HukashiSetting s;
  for (const SettingColumn& c : settingColumns()) {
    const db::Value& v = rows[0][c.name];
    // NULL becomes an empty text and still takes its place in the list; skipping it would shift
    // the later columns.
    s.values.push_back(db::isNull(v) ? std::string() : db::asText(v));
  }
  return s;
}

void Save_Settei(db::Connection& project, int n, const HukashiSetting& setting) {
  const auto& cols = settingColumns();
  std::string sql = "INSERT INTO 梁フカシ基準 (キー";
  std::string marks = "?";
  std::vector<db::Value> args{std::int64_t(n)};
  for (std::size_t i = 0; i < cols.size(); ++i) {
    const SettingColumn& c = cols[i];
    // A setting shorter than the table saves its missing tail as blanks: spaces for aligned
    // columns, 0 for options.
    const std::string& typed = i < setting.values.size() ? setting.values[i] : kEmpty;
    sql += std::string(", \"") + c.name + "\"";
    marks += ", ?";
    args.push_back(storedSettingValue(c, typed));
  }
  sql += ") VALUES (" + marks + ")";
  db::Transaction tx = project.begin();
  project.exec("DELETE FROM 梁フカシ基準 WHERE キー = ?", {std::int64_t(n)});
  project.exec(sql, args);
  tx.commit();
}

int defaultSettingNumber(db::Connection& project) { return shell::lookups::beamBuildoutSettingInForce(project); }

// The number goes as text into 主筋名称 and the pointer row's other columns are not given. Nothing
// here checks that setting `n` exists.
void setDefaultSetting(db::Connection& project, int n) {
  db::Transaction tx = project.begin();
  project.exec("DELETE FROM 梁フカシ基準 WHERE キー = 0");
  project.exec("INSERT INTO 梁フカシ基準 (キー, 主筋名称) VALUES (0, ?)", {std::to_string(n)});
  tx.commit();
}

std::optional<HukashiSetting> settingInForce(db::Connection& project) {
  if (auto s = Load_Settei(project, defaultSettingNumber(project))) return s;
  return Load_Settei(project, 1);
}

int settingWhole(std::string_view text) {
  const std::optional<double> v = shell::parseNumericText(text);
  if (!v) return 0;
  const double whole = std::nearbyint(*v);  // the default rounding: halves to even
  // The range test comes before the cast because converting a double outside int's range is
  // undefined; infinity and NaN fail it too and give 0.
  return std::fabs(whole) <= std::numeric_limits<int>::max() ? static_cast<int>(whole) : 0;
}

// The first failing test decides the message, so the order matters. Most inputs are tested only
// under the option that uses them, and 最小フカシ厚 under every option. A blank option counts as 0, so
// an entirely blank setting is refused for 主筋真数固定本数.
std::optional<SettingRefusal> checkSetting(const HukashiSetting& s) {
  const auto blank = [&](const char* c) { return trimmed(s.value(c)).empty(); };
  // A pitch such as "0.4" is not blank but rounds to 0, so it is refused like an empty one.
  const auto zero = [&](const char* c) { return blank(c) || settingWhole(s.value(c)) == 0; };
  if (s.option("主筋径タイプ") == 3 && blank("主筋固定径")) return SettingRefusal{"径入力エラー", "主筋固定径"};
  if (s.option("主筋真数タイプ") == 0 && blank("主筋真数固定本数")) return SettingRefusal{"本数入力エラー", "主筋真数固定本数"};
  if (s.option("主筋真数タイプ") == 1 && (blank("主筋真数梁巾") || blank("主筋真数小本数") || blank("主筋真数大本数")))
    return SettingRefusal{"梁巾本数入力エラー", "主筋真数梁巾"};
  if (s.option("主筋真数タイプ") == 2 && zero("主筋真数ピッチ")) return SettingRefusal{"ピッチ入力エラー", "主筋真数ピッチ"};
  if (s.option("ＳＴ径タイプ") == 1 && blank("ＳＴ固定径")) return SettingRefusal{"径入力エラー", "ＳＴ固定径"};
  if (s.option("ＳＴ真数タイプ") == 1 && zero("ＳＴ真数ピッチ")) return SettingRefusal{"ピッチ入力エラー", "ＳＴ真数ピッチ"};
  if (s.option("腹筋径タイプ") == 1 && blank("腹筋固定径")) return SettingRefusal{"径入力エラー", "腹筋固定径"};
  if (s.option("腹筋真数タイプ") == 1 && zero("腹筋真数ピッチ")) return SettingRefusal{"ピッチ入力エラー", "腹筋真数ピッチ"};
  if (zero("最小フカシ厚")) return SettingRefusal{"最小フカシ厚入力エラー", "最小フカシ厚"};
  return std::nullopt;
}

}  // namespace estimator::takeoff::buildout
