/*
 * Carries the calculation conditions between a project's 計算情報 row and the form that edits them.
 * Loading goes through readConditionsRow and formFromRow, saving through checkConditions,
 * assignmentsFromForm and saveConditions. The check has to come before the assignments are made,
 * because assignmentsFromForm refuses nothing: it skips or replaces what it cannot read. A new
 * project gets its row from writeNewProjectConditions, which joins default values with stock
 * lengths.
 */
#include "estimator/project/header/calculation_conditions.h"

#include <cstdio>
#include <stdexcept>

#include "estimator/shell/field_text.h"
#include "platform/db/transaction_scope.h"
#include "platform/numeric/currency.h"

namespace estimator::project::header {

using platform::db::Connection;
using platform::db::Value;
using platform::db::val;
using platform::numeric::Currency;
using Row = std::map<std::string, Value, std::less<>>;

namespace {

// Entry i here belongs to entry i of kStepColumns and to limits[i] and steps[i] of the form, so
// the order of both arrays must stay in step.
const std::array<const char*, 5> kLimitColumns{"鉄筋実長１", "鉄筋実長２", "鉄筋実長３", "鉄筋実長４", "鉄筋実長５"};
const std::array<const char*, 5> kStepColumns{"鉄筋きざみ１", "鉄筋きざみ２", "鉄筋きざみ３", "鉄筋きざみ４", "鉄筋きざみ５"};

// The row is keyed by the names as the database gives them back (full-width ASCII folded).
const Value& field(const Row& row, std::string_view column) {
  // One lasting Null lets a reference be returned for an absent column too, which callers then
  // read like an empty one.
  static const Value null;
  const auto it = row.find(platform::db::foldIdentifiers(column));
  return it == row.end() ? null : it->second;
}
std::optional<int> intOf(const Row& row, std::string_view column) {
  const Value& v = field(row, column);
  if (platform::db::isNull(v)) return std::nullopt;
  return static_cast<int>(platform::db::asInt(v));
}
// A value outside the range counts as missing: with 1 to 3, a stored 4 gives nullopt, and the
// caller decides on a default.
std::optional<int> codeIn(const Row& row, std::string_view column, int first, int last) {
  const auto v = intOf(row, column);
  return v && *v >= first && *v <= last ? v : std::nullopt;
}
std::string moneyText(const Row& row, std::string_view column) {
  const Value& v = field(row, column);
  // Null gives an empty box and not "0.00"; a stored 12 is shown as "12.00".
  if (platform::db::isNull(v)) return "";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", platform::db::asCurrency(v).toDouble());
  return buf;
}

// Text that is no number gives nullopt and not 0, so a caller can refuse it or skip it.
std::optional<Currency> decimal(std::string_view text) {
  const auto d = shell::parseNumericText(text);
  if (!d) return std::nullopt;
  return Currency::fromDouble(*d);
}

// A right-aligned whole number of at least one digit other than 0: blanks, then digits only.
bool rightAlignedNonZero(std::string_view t) {
  // "  50" passes, "5 0" fails at the inner blank, and "  00" fails for want of a digit other than
  // 0.
  std::size_t i = 0;
  while (i < t.size() && t[i] == ' ') ++i;
  if (i == t.size()) return false;
  bool nonZero = false;
  for (std::size_t k = i; k < t.size(); ++k) {
    if (t[k] < '0' || t[k] > '9') return false;
    nonZero = nonZero || t[k] != '0';
  }
  return nonZero;
}

ConditionsRefusal refusal(std::string text, ConditionsField field, int index = 0) {
  return ConditionsRefusal{std::move(text), "入力エラー", true, field, index};
}

// Keeps an empty box as Null, where most number boxes are saved as 0 instead.
Value optionalNumber(const std::optional<int>& v) { return v ? val(*v) : Value(platform::db::Null{}); }

}  // namespace

// The list is built at the first call and shared from then on; it holds columns and values only
// and touches no database.
const std::vector<std::pair<std::string, Value>>& conditionFillValues() {
  static const std::vector<std::pair<std::string, Value>> v = [] {
    std::vector<std::pair<std::string, Value>> out;
    const auto add = [&out](std::initializer_list<const char*> columns, Value value) {
      for (const char* c : columns) out.emplace_back(c, value);
    };
    add({"基礎梁ハンチ長フラグ"}, val(1));
    add({"L2以外柱巾加算対象", "ベース筋外周部余長フラグ", "柱かんざし筋フラグ", "開口キャップ筋フラグ", "梁定着計算加算フラグ"}, val(0));
    add({"Ｈ22梁定着フラグ", "Ｈ22礎版下定着フラグ", "Ｈ22片持スラブ上定着フラグ", "Ｈ22礎版下定着フラグ床資料",
         "Ｈ22片持スラブ上定着フラグ床資料", "Ｈ22梁余長"},
        val(0));
    add({"スリット厚自動計算フラグ", "柱プレート材種置換", "梁プレート材種置換"}, val(0));
    add({"スリット固定厚"}, val(30));
    add({"鉄筋架台端部寸法", "かんざし筋端部寸法"}, val(1000));
    add({"鉄筋架台間隔ピッチ", "かんざし筋間隔ピッチ"}, val(3000));
    add({"鉄筋架台自動計算", "かんざし筋自動計算"}, val(1));
    add({"高所型枠ボーダー"}, val(3800));
    add({"かかり代２", "かかり代４"}, val(50));
    add({"かかり代３", "かかり代５"}, val(30));
    add({"かかり代１", "かかり代６", "かかり代７", "かかり代８", "かかり代９"}, val(0));
    // Adds eighteen entries, nine for each of the two names, with the full-width digits the column
    // names use.
    for (const char* n : {"１", "２", "３", "４", "５", "６", "７", "８", "９"}) {
      out.emplace_back(std::string("減厚分") + n, val(0));
      out.emplace_back(std::string("オムニア厚") + n, val(0));
    }
    add({"トップコン厚"}, val(180));
    add({"柱径違いフラグ", "スリットつなぎフラグ", "減厚分コンクリフラグ"}, val(0));
    // Given as text because the column also takes forms such as S1 or 20D, see validSlitTie.
    add({"スリットつなぎ長さ"}, val("250"));
    add({"箱ハンチ材種"}, val("3"));
    add({"箱ハンチ径"}, val(13));
    add({"箱ハンチ本数"}, val(2));
    add({"鉄筋架台端部加算指示", "かんざし筋端部加算指示", "開口スリット鉄筋計算フラグ"}, val(1));
    add({"スリーブ縦筋増打加算指示", "壁ガス圧接指示", "地下壁ガス圧接指示", "床ガス圧接指示", "礎版ガス圧接指示",
         "壁ガス圧接開口減指示縦", "壁ガス圧接開口減指示横", "柱絞筋フラグ", "柱絞筋径タイプ"},
        val(0));
    return out;
  }();
  return v;
}

// The twelve columns that a new project takes from 定尺 and not from the defaults. They are looked
// up there by the same names, so both tables need them.
const std::vector<std::string>& stockLengthColumns() {
  static const std::vector<std::string> c = [] {
    std::vector<std::string> out(kLimitColumns.begin(), kLimitColumns.end());
    out.insert(out.end(), kStepColumns.begin(), kStepColumns.end());
    out.push_back("編集最小長さ");
    out.push_back("編集最大長さ");
    return out;
  }();
  return c;
}

void writeNewProjectConditions(Connection& project, Connection& basicInfo, Connection& stockLengths) {
  // Both source rows are the ones with the lowest キー. An empty source table ends in an exception
  // before anything is written to the project.
  const platform::db::Rows defaults = basicInfo.query("SELECT * FROM 計算情報 ORDER BY キー LIMIT 1");
  if (defaults.empty()) throw std::runtime_error("「Q80_ＲＣ基本情報」の「計算情報」に既定の行がありません。");
  const platform::db::Rows bands = stockLengths.query("SELECT * FROM 定尺 ORDER BY キー LIMIT 1");
  if (bands.empty()) throw std::runtime_error("「Q80_ＲＣ定尺マスター」の「定尺」に行がありません。");
  const std::vector<std::string> columns = project.columnNames("計算情報");
  // The copy goes by position, so one column more or less would shift values into the wrong
  // places. Equal counts are not enough by themselves: the column order of the two tables has to
  // agree as well.
  if (columns.size() != defaults.columns().size())
    throw std::runtime_error("「計算情報」の列数が「Q80_ＲＣ基本情報」の既定の行と異なります（" + std::to_string(columns.size()) +
                             " 列と " + std::to_string(defaults.columns().size()) + " 列）。");
  // By position: the project's column n takes the default's column n.
  std::vector<Value> values;
  for (std::size_t i = 0; i < columns.size(); ++i) values.push_back(defaults[0][i]);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const std::string& c = columns[i];
    // Both sides are folded, so a name written with full-width Ｈ matches the same name with a
    // plain H.
    const auto is = [&c](std::string_view n) { return platform::db::foldIdentifiers(c) == platform::db::foldIdentifiers(n); };
    // These replacements come after the copy and therefore win: キー and 壁計算 become 1 whatever the
    // default row holds.
    if (is("キー")) values[i] = val(1);
    if (is("壁計算")) values[i] = val(1);
    for (const std::string& s : stockLengthColumns())
      if (is(s)) values[i] = bands[0][s];
  }
  std::string names, marks;
  for (const std::string& c : columns) {
    // Names and marks grow in the same loop, so the nth question mark is bound to the nth column's
    // value.
    names += (names.empty() ? "\"" : ", \"") + c + "\"";
    marks += marks.empty() ? "?" : ", ?";
  }
  project.exec("INSERT INTO 計算情報 (" + names + ") VALUES (" + marks + ")", values);
}

// One list drives both the loading and the saving of the flags, so a column added here is handled
// in both directions. A stored 1 means set; any other value, Null included, loads as clear and is
// saved back as 0.
const std::vector<std::string>& conditionFlagColumns() {
  static const std::vector<std::string> c = {
      // beams
      "梁定着計算加算フラグ", "梁プレート材種置換", "L2以外柱巾加算対象", "カットオフ余長プラス",
      // columns
      "柱かんざし筋フラグ", "柱径違いフラグ", "柱プレート材種置換", "定着プレート補強筋フラグ",
      // floors and foundations
      "減厚分コンクリフラグ", "Ｈ22礎版下定着フラグ床資料", "Ｈ22片持スラブ上定着フラグ床資料", "片持コーナー定着フラグ",
      "ベース筋外周部余長フラグ",
      // walls
      "壁止め型枠算出", "壁開口横主筋継手", "壁スリット開口Ｘ", "スリット自動計算フラグ", "スリット定着減フラグ",
      "スリットつなぎフラグ", "開口キャップ筋フラグ",
      // other
      "鉄筋架台自動計算", "かんざし筋自動計算"};
  return c;
}

std::optional<Row> readConditionsRow(Connection& conn) {
  const platform::db::Rows rows = conn.query("SELECT * FROM 計算情報 ORDER BY キー LIMIT 1");
  if (rows.empty()) return std::nullopt;
  Row row;
  // The names stay as the database returned them; field() folds the name it looks for to meet
  // them.
  for (std::size_t i = 0; i < rows.columns().size(); ++i) row[rows.columns()[i]] = rows[0][i];
  return row;
}

ConditionsForm formFromRow(const Row& row) {
  ConditionsForm f;
  // Codes without value_or stay unset when the column is Null or out of range. A 床計算 of 4 thus
  // loads as no choice, and assignmentsFromForm then leaves the column alone. Codes with
  // value_or(0) fall back to 0 and are written as such.
  f.floorCalc = codeIn(row, "床計算", 1, 3);
  f.reference = codeIn(row, "参照機能", 0, 1);
  f.stockLength = codeIn(row, "定尺計算有無", 0, 1);
  f.decimals = codeIn(row, "鉄筋小数区分", 0, 1);
  f.totalUnit = codeIn(row, "鉄筋集計単位", 0, 2).value_or(0);
  f.wallVertical = codeIn(row, "壁指示縦補強判断", 0, 2).value_or(0);
  f.baseBeamHaunch = codeIn(row, "基礎梁ハンチ長フラグ", 0, 2).value_or(0);
  f.h22Anchorage = codeIn(row, "Ｈ22梁定着フラグ", 0, 3).value_or(0);
  // Only a stored 1 counts as set; Null and every other number give 0.
  f.continuousJoint = intOf(row, "連続梁両側継手判断") == 1 ? 1 : 0;
  f.columnMaterial = intOf(row, "柱主筋材種判断") == 1 ? 1 : 0;
  f.slitAuto = codeIn(row, "スリット厚自動計算フラグ", 0, 1);
  for (std::size_t i = 0; i < 5; ++i) {
    f.limits[i] = moneyText(row, kLimitColumns[i]);
    f.steps[i] = moneyText(row, kStepColumns[i]);
  }
  f.editMin = moneyText(row, "編集最小長さ");
  f.editMax = moneyText(row, "編集最大長さ");
  for (const std::string& c : conditionFlagColumns()) f.flags[c] = intOf(row, c) == 1;
  f.h22Extra = intOf(row, "Ｈ22梁余長").value_or(0);
  f.slitFixed = intOf(row, "スリット固定厚").value_or(0);
  f.rackEdge = intOf(row, "鉄筋架台端部寸法").value_or(0);
  f.rackPitch = intOf(row, "鉄筋架台間隔ピッチ").value_or(0);
  f.hairpinEdge = intOf(row, "かんざし筋端部寸法").value_or(0);
  f.hairpinPitch = intOf(row, "かんざし筋間隔ピッチ").value_or(0);
  f.highFormwork = intOf(row, "高所型枠ボーダー").value_or(0);
  f.topping = intOf(row, "トップコン厚").value_or(0);
  f.boxCount = intOf(row, "箱ハンチ本数").value_or(0);
  const Value& tie = field(row, "スリットつなぎ長さ");
  // Null turns into four blanks, the width validSlitTie asks for, and it accepts them as no
  // length.
  f.slitTie = platform::db::isNull(tie) ? "    " : platform::db::asText(tie);
  f.boxMaterial = shell::trimSpaces(platform::db::asText(field(row, "箱ハンチ材種")));
  const Value& d = field(row, "箱ハンチ径");
  f.boxDiameter = platform::db::isNull(d) ? "" : platform::db::asText(d);
  // These seven stay unset for Null, so the form can show an empty box, yet saving turns an unset
  // one into 0.
  f.bearing2 = intOf(row, "かかり代２");
  f.bearing3 = intOf(row, "かかり代３");
  f.bearing4 = intOf(row, "かかり代４");
  f.bearing5 = intOf(row, "かかり代５");
  f.reduction3 = intOf(row, "減厚分３");
  f.reduction4 = intOf(row, "減厚分４");
  f.omnia5 = intOf(row, "オムニア厚５");
  return f;
}

std::string rightAlignSlitTie(std::string_view text) {
  const std::string t = shell::trimSpaces(text);
  // Longer text is returned uncut so that validSlitTie can refuse it. Shorter text is padded: "S1"
  // becomes "  S1" and "250" becomes " 250".
  if (t.size() >= 4) return t;
  return std::string(4 - t.size(), ' ') + t;
}

bool validSlitTie(std::string_view t) {
  // Comes first because the tests below read fixed positions 0 to 3.
  if (t.size() != 4) return false;
  const std::string trimmed = shell::trimSpaces(t);
  // A blank, two places for the multiple, then D. " 20D" and "  0D" pass; " 05D" fails because a
  // multiple of two digits may not begin with 0, and " 5 D" because the digit is not
  // right-aligned.
  if (t[3] == 'D') {
    if (t[0] != ' ') return false;
    const std::string_view multiple = t.substr(1, 2);
    const bool zero = shell::trimSpaces(multiple) == "0";
    if (!zero && !rightAlignedNonZero(multiple)) return false;
    const bool twoDigits = multiple[0] != ' ';
    return !(twoDigits && trimmed.front() == '0');
  }
  // With S in the third place, only "  S1" to "  S4" pass.
  if (t[2] == 'S') return t[0] == ' ' && t[1] == ' ' && t[3] >= '1' && t[3] <= '4';
  // Blanks or a single 0 are accepted. Any other number needs a first digit other than 0: " 250"
  // passes, "0250" does not.
  if (trimmed.empty() || trimmed == "0") return true;
  return rightAlignedNonZero(t) && trimmed.front() != '0';
}

// Stops at the first refusal and returns its text with the field and index it concerns; nullopt
// means the form passed. The form is not const because slitTie is stored back aligned, and reading
// flags with [] adds a missing flag as false.
std::optional<ConditionsRefusal> checkConditions(ConditionsForm& f) {
  const Currency minLength = Currency::fromDouble(0.01), maxLength = Currency::fromDouble(9999.99);
  const Currency maxStep = Currency::fromDouble(9.99);
  // With the stock length calculation off, these boxes are not tested at all, and text that is no
  // number can get past this point. assignmentsFromForm then skips such a box.
  if (f.stockLength == 1) {
    for (int i = 0; i < 5; ++i) {
      const auto limit = decimal(f.limits[std::size_t(i)]);
      if (!limit) return refusal("数値を入力してください", ConditionsField::Limit, i);
      if (*limit < minLength || *limit > maxLength)
        return refusal("0.01～9999.99までの数値を入力してください", ConditionsField::Limit, i);
      const auto step = decimal(f.steps[std::size_t(i)]);
      if (!step) return refusal("数値を入力してください", ConditionsField::Step, i);
      if (*step < minLength || *step > maxStep) return refusal("0.01～9.99までの数値を入力してください", ConditionsField::Step, i);
    }
    for (const auto& [text, field] : {std::pair{&f.editMin, ConditionsField::EditMin}, std::pair{&f.editMax, ConditionsField::EditMax}}) {
      const auto v = decimal(*text);
      if (!v) return refusal("数値を入力してください", field);
      if (*v < minLength || *v > maxLength) return refusal("0.01～9999.99までの数値を入力してください", field);
    }
    // Every limit was parsed above, so the dereferences below have a value. Each limit must exceed
    // the one before it, but a box reading exactly 9999.99 is exempt and may repeat: 6.00, 8.00,
    // 9999.99, 9999.99, 9999.99 passes, while 6.00, 6.00 is refused at index 1.
    for (int i = 1; i < 5; ++i) {
      if (shell::trimSpaces(f.limits[std::size_t(i)]) == "9999.99") continue;
      if (!(*decimal(f.limits[std::size_t(i - 1)]) < *decimal(f.limits[std::size_t(i)])))
        return refusal("入力値が小さすぎます", ConditionsField::Limit, i);
    }
    const Currency lower = *decimal(f.editMin);
    // Strictly more than double: for a minimum of 3.50, a maximum of 7.00 is refused and 7.01
    // passes.
    if (!(*decimal(f.editMax) > lower + lower))
      return refusal("左値の２倍より大きい数値を入力してください", ConditionsField::EditMax);
  }
  // The pitch matters only while the automatic calculation is on; an empty box counts as 0 and is
  // refused.
  if (f.flags["鉄筋架台自動計算"] && f.rackPitch.value_or(0) == 0)
    return refusal("鉄筋架台間隔ピッチは１以上の値を入力してください", ConditionsField::RackPitch);
  if (f.flags["かんざし筋自動計算"] && f.hairpinPitch.value_or(0) == 0)
    return refusal("かんざし筋間隔ピッチは１以上の値を入力してください", ConditionsField::HairpinPitch);
  // Alignment has to precede the test, or a typed "S1" would fail on its length. The form keeps
  // the aligned text even when it is refused.
  f.slitTie = rightAlignSlitTie(f.slitTie);
  if (!validSlitTie(f.slitTie))
    return refusal("スリットつなぎ長さはS1～S4、0D～99D、または数値で入力してください。", ConditionsField::SlitTie);
  if (shell::trimSpaces(f.boxMaterial).empty())
    return ConditionsRefusal{"箱ハンチ筋材種入力エラー", "", false, ConditionsField::BoxMaterial, 0};
  return std::nullopt;
}

std::vector<std::pair<std::string, Value>> assignmentsFromForm(const ConditionsForm& f) {
  std::vector<std::pair<std::string, Value>> a;
  const auto set = [&a](std::string column, Value v) { a.emplace_back(std::move(column), std::move(v)); };
  // An unset choice yields no assignment, so the stored value survives the save.
  if (f.floorCalc) set("床計算", val(*f.floorCalc));
  if (f.reference) set("参照機能", val(*f.reference));
  set("定尺計算有無", val(f.stockLength == 1 ? 1 : 0));
  // The band boxes are written as they stand, enabled or not; a box that holds no number
  // leaves its column alone rather than storing text in a length.
  const auto band = [&](const char* column, const std::string& text) {
    if (const auto v = decimal(text)) set(column, val(*v));
  };
  for (std::size_t i = 0; i < 5; ++i) {
    band(kLimitColumns[i], f.limits[i]);
    band(kStepColumns[i], f.steps[i]);
  }
  band("編集最小長さ", f.editMin);
  band("編集最大長さ", f.editMax);
  set("鉄筋小数区分", val(f.decimals == 0 ? 0 : 1));
  set("鉄筋集計単位", val(f.totalUnit));
  set("壁指示縦補強判断", val(f.wallVertical));
  set("Ｈ22梁定着フラグ", val(f.h22Anchorage));
  set("基礎梁ハンチ長フラグ", val(f.baseBeamHaunch));
  if (f.slitAuto) set("スリット厚自動計算フラグ", val(*f.slitAuto));
  set("連続梁両側継手判断", val(f.continuousJoint == 0 ? 0 : 1));
  set("柱主筋材種判断", val(f.columnMaterial == 0 ? 0 : 1));
  for (const std::string& c : conditionFlagColumns()) {
    // find is used because the form is const; a flag missing from the map is written as 0.
    const auto it = f.flags.find(c);
    set(c, val(it != f.flags.end() && it->second ? 1 : 0));
  }
  set("Ｈ22梁余長", optionalNumber(f.h22Extra));
  set("スリット固定厚", optionalNumber(f.slitFixed));
  set("スリットつなぎ長さ", val(rightAlignSlitTie(f.slitTie)));
  set("鉄筋架台端部寸法", val(f.rackEdge.value_or(0)));
  set("鉄筋架台間隔ピッチ", val(f.rackPitch.value_or(0)));
  set("かんざし筋端部寸法", val(f.hairpinEdge.value_or(0)));
  set("かんざし筋間隔ピッチ", val(f.hairpinPitch.value_or(0)));
  set("高所型枠ボーダー", val(f.highFormwork.value_or(0)));
  set("トップコン厚", val(f.topping.value_or(0)));
  set("箱ハンチ本数", val(f.boxCount.value_or(0)));
  // One character goes into the column: a blank when no material is given, otherwise the first
  // byte of the text.
  const std::string material = shell::trimSpaces(f.boxMaterial).empty() ? " " : f.boxMaterial.substr(0, 1);
  set("箱ハンチ材種", val(material));
  // Empty or unreadable text is stored as 0, and a fraction is cut, so "13.5" becomes 13.
  const std::string diameter = shell::trimSpaces(f.boxDiameter);
  set("箱ハンチ径", val(diameter.empty() ? 0 : static_cast<int>(shell::parseNumericText(diameter).value_or(0))));
  set("かかり代２", val(f.bearing2.value_or(0)));
  set("かかり代３", val(f.bearing3.value_or(0)));
  set("かかり代４", val(f.bearing4.value_or(0)));
  set("かかり代５", val(f.bearing5.value_or(0)));
  set("減厚分３", val(f.reduction3.value_or(0)));
  set("減厚分４", val(f.reduction4.value_or(0)));
  set("オムニア厚５", val(f.omnia5.value_or(0)));
  // Set to 0 at each save whatever the row held before; formFromRow does not read these columns.
  for (const char* c : {"オムニア厚１", "オムニア厚２", "オムニア厚３", "オムニア厚４", "減厚分１", "減厚分５", "オムニア厚６", "減厚分６"})
    set(c, val(0));
  return a;
}

void saveConditions(Connection& project, const std::vector<std::pair<std::string, Value>>& assignments) {
  if (assignments.empty()) return;
  std::string set;
  std::vector<Value> values;
  // Column names go into the statement text and values are bound, both in the order of the
  // assignments, so the two stay matched.
  for (const auto& [column, value] : assignments) {
    set += (set.empty() ? "\"" : ", \"") + column + "\" = ?";
    values.push_back(value);
  }
  platform::db::TransactionScope tx(project, platform::db::TxMode::Immediate);
  // An UPDATE that matches no row is not an error in SQL, so a missing row is looked for
  // beforehand and reported by an exception.
  if (project.query("SELECT キー FROM 計算情報 LIMIT 1").empty())
    throw std::runtime_error("「計算情報」に行がありません。");
  // Changes only the row with the lowest キー, the same one readConditionsRow loads, and leaves
  // further rows as they are.
  project.exec("UPDATE 計算情報 SET " + set + " WHERE rowid = (SELECT rowid FROM 計算情報 ORDER BY キー LIMIT 1)", values);
  tx.commit();
}

}  // namespace estimator::project::header
