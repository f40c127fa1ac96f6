/*
 * Turns anchorage rules into bar lengths in metres, using project settings read from the database.
 * Teichaku_Load has to run before a rule that names a setting can give a length; the length
 * functions then look the setting up by concrete strength and bar grade. Each rule reader decides
 * whether its text is a diameter multiple, a setting reference or a fixed length, and hands
 * setting references to settingLength with the arithmetic it needs. The variants behind
 * settingLength differ in where they round and in which number type they use, so the same setting
 * can give slightly different lengths.
 */
#include "estimator/shell/lookups/anchorage.h"

#include <algorithm>

#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/chars.h"
#include "estimator/shell/lookups/lookup_error.h"
#include "estimator/shell/rounding.h"

namespace estimator::shell::lookups {

using platform::db::Connection;

namespace {

// A part of an anchorage rule text ("40D", "S1", "450") as a number; a part that is not numeric text counts as 0.
double num(std::string_view s) { return parseNumericText(Num_Str(s)).value_or(0.0); }

// The factor in front of "S": 1 when it is not numeric text or is 0.
double factor(std::string_view s) {
  const double k = num(s);
  return k == 0 ? 1.0 : k;
}

float round2(double v) { return static_cast<float>(Marume(v, 2, kRoundHalfUp)); }

// The setting number after "S": 1 to 4, else 0.
int settingNumber(std::string_view j) {
  if (j.size() == 1 && j[0] >= '1' && j[0] <= '4') return j[0] - '0';
  return 0;
}

// The codes of an entry as one number (FNV-1a, a separator between the two).
std::size_t codesHash(std::string_view strength, std::string_view grade) {
  // The 0xFF between the codes, a byte that UTF-8 text cannot contain, keeps pairs such as "a" +
  // "bc" and "ab" + "c" from feeding the same bytes to the hash.
  std::size_t h = 14695981039346656037ull;
  const auto on = [&](unsigned char c) { h = (h ^ c) * 1099511628211ull; };
  for (const char c : strength) on(static_cast<unsigned char>(c));
  on(0xFF);
  for (const char c : grade) on(static_cast<unsigned char>(c));
  return h;
}

}  // namespace

void TeichakuCache::Teichaku_Load(Connection& project) {
  // The old settings go before anything is read, and new rows collect in a local vector. A throw
  // partway therefore leaves an empty cache, not a stale or half-filled one.
  entries_.clear();
  keys_.clear();
  std::vector<TeichakuEntry> loaded;
  const platform::db::Rows rows = project.query("SELECT * FROM 物件概要４ ORDER BY コンクリート強度, 材種コード");
  // Each of the 22 columns found once, not row after row; a column the table lacks fails as a
  // look-up by name does, when it is first read.
  struct Column {
    std::string name;
    int pos;
  };
  const auto column = [&](std::string name) {
    const int pos = rows.columnIndex(name);
    return Column{std::move(name), pos};
  };
  const auto field = [](const platform::db::Rows::Row& row, const Column& c) -> const platform::db::Value& {
    return c.pos < 0 ? row[c.name] : row[static_cast<std::size_t>(c.pos)];
  };
  struct SettingColumns {
    std::string label;
    Column type, multiple, length, andMultiple, andLength;
  };
  const Column strengthColumn = column("コンクリート強度"), gradeColumn = column("材種コード");
  const Column laColumn = column("La径倍"), lbColumn = column("Lb径倍");
  // Unlike field, this reads an absent column as 0 instead of failing, so tables without the La
  // and Lb columns still load.
  const auto multiple = [](const platform::db::Rows::Row& row, const Column& c) {
    return c.pos < 0 ? 0 : static_cast<int>(platform::db::asInt(row[static_cast<std::size_t>(c.pos)]));
  };
  std::array<SettingColumns, 4> settingColumns;
  // Builds the column names of the four settings; j = 0 gives "S1タイプ", "S1径倍", "S1長さ" and so on.
  // The bare "S1" is kept as the label for error messages.
  for (int j = 0; j < 4; ++j) {
    const std::string p = "S" + std::to_string(j + 1);
    settingColumns[static_cast<std::size_t>(j)] = {p, column(p + "タイプ"), column(p + "径倍"), column(p + "長さ"),
                                                   column(p + "かつ径倍"), column(p + "かつ長さ")};
  }
  for (const auto row : rows) {
    const auto& strength = field(row, strengthColumn);
    const auto& grade = field(row, gradeColumn);
    // A lambda, so the row description is put together only when an error is thrown, not for every
    // row.
    const auto where = [&] {
      return "物件概要４ (コンクリート強度 " + platform::db::asText(strength, "Null") + ", 材種コード " +
             platform::db::asText(grade, "Null") + ")";
    };
    if (platform::db::isNull(strength) || platform::db::isNull(grade))
      throw LookupError(where() + " のコードが Null です。");
    TeichakuEntry e;
    // find compares codes with plain equality, so callers must pass them in this same
    // one-character form.
    e.strength = fixedChars(platform::db::asText(strength), 1);
    e.grade = fixedChars(platform::db::asText(grade), 1);
    for (int j = 0; j < 4; ++j) {
      const SettingColumns& c = settingColumns[static_cast<std::size_t>(j)];
      const auto& type = field(row, c.type);
      if (platform::db::isNull(type)) throw LookupError(where() + " の " + c.label + "タイプ が Null です。");
      const auto t = platform::db::asInt(type);
      // The range check only bounds the number. Types other than 2, 3 and 4 load without error and
      // later give a length of 0.
      if (t < 0 || t > 255) throw LookupError(where() + " の " + c.label + "タイプ が範囲外です。");
      // All four values must be present whatever the type: a fixed-length setting with a Null
      // multiple still stops the load.
      const auto required = [&](const Column& col) {
        const auto& v = field(row, col);
        if (platform::db::isNull(v)) throw LookupError(where() + " の " + col.name + " が Null です。");
        return platform::db::asCurrency(v);
      };
      auto& s = e.settings[static_cast<std::size_t>(j)];
      s.type = static_cast<int>(t);
      s.multiple = required(c.multiple);
      s.length = required(c.length);
      s.andMultiple = required(c.andMultiple);
      s.andLength = required(c.andLength);
    }
    e.la = multiple(row, laColumn);
    e.lb = multiple(row, lbColumn);
    loaded.push_back(std::move(e));
  }
  // Reached only when every row was good. keys_ is rebuilt in the order of entries_, since find
  // relies on the same index in both.
  entries_ = std::move(loaded);
  keys_.clear();
  for (const auto& e : entries_) keys_.push_back(codesHash(e.strength, e.grade));
}

const TeichakuEntry* TeichakuCache::find(std::string_view strength, std::string_view grade) const {
  const std::size_t key = codesHash(strength, grade);
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const auto& e = entries_[i];
    // The hash only skips entries cheaply; the string comparisons decide, so two code pairs with
    // equal hashes cannot be confused.
    if (keys_[i] == key && e.strength == strength && e.grade == grade) return &e;
  }
  return nullptr;
}

// Reads the rule by fixed character positions counted from 1, so the factor has at most two
// characters before "D" and one before "S". With d = 16, "40D" gives 16 × 40 / 1000 = 0.64; "75"
// falls through to 0.75.
float Teichaku_Len(const TeichakuCache& cache, std::string_view rule, std::uint8_t d, std::string_view strength,
                   std::string_view grade) {
  if (charAt(rule, 3) == "D") return round2(d * num(leftChars(rule, 2)) / 1000.0);
  if (charAt(rule, 2) == "D") return round2(d * num(leftChars(rule, 1)) / 1000.0);
  if (charAt(rule, 2) == "S") {
    const TeichakuEntry* e = cache.find(strength, grade);
    if (!e) return 0.0f;
    const double k = factor(charAt(rule, 1));
    const int j = settingNumber(charAt(rule, 3));
    if (j == 0) return 0.0f;
    return static_cast<float>(settingLength(e->settings[j - 1], d, k, SettingArithmetic::RoundedFloat));
  }
  return round2(num(rule) / 100.0);
}

// A missing entry or a mark outside "1" to "4" gives 0 silently. For type 2, multiple 33 with d =
// 13 is 0.429 and comes back as 0.43.
Currency TeichakuGroup_Len(const TeichakuCache& cache, int type, std::string_view mark, std::int64_t multiple, Currency length,
                           std::uint8_t d, std::string_view strength, std::string_view grade) {
  switch (type) {
    case 1: {
      const TeichakuEntry* e = cache.find(strength, grade);
      const int j = settingNumber(trimSpaces(mark));
      if (!e || j == 0) return Currency();
      return Currency::fromDouble(static_cast<double>(
          static_cast<float>(settingLength(e->settings[j - 1], d, 1.0, SettingArithmetic::RoundedFloat))));
    }
    case 2: return Currency::fromDouble(Marume(static_cast<double>(multiple) * d / 1000.0, 2, kRoundHalfUp));
    case 3: return Currency::fromDouble(Marume(length.toDouble(), 2, kRoundHalfUp));
    default: return Currency();
  }
}

// Finds the letter from the end of the trimmed text, so the factor may have any number of
// characters: "100D" with d = 10 gives 1.00, and "12S3" means 12 times setting 3. Plain numbers
// are millimetres here, so "450" gives 0.45.
float Teichaku_Len2(const TeichakuCache& cache, std::string_view rule, std::uint8_t d, std::string_view strength,
                    std::string_view grade) {
  const std::string t = trimSpaces(rule);
  const std::size_t n = charCount(t);
  if (n >= 1 && charAt(t, n) == "D") return round2(d * num(leftChars(t, n - 1)) / 1000.0);
  // The "S" stands second to last, or alone in a one-character text.
  if (n >= 1 && charAt(t, n == 1 ? 1 : n - 1) == "S") {
    const TeichakuEntry* e = cache.find(strength, grade);
    if (!e) return 0.0f;
    // A lone "S" has neither factor nor setting number: factor 1, and no setting.
    const double k = n >= 2 ? factor(leftChars(t, n - 2)) : 1.0;
    const int j = n >= 2 ? settingNumber(charAt(t, n)) : 0;
    if (j == 0) return 0.0f;
    return static_cast<float>(settingLength(e->settings[j - 1], d, k, SettingArithmetic::RoundedFloat));
  }
  return round2(num(rule) / 1000.0);
}

// Uses the same character positions as Teichaku_Len but keeps the fraction: "35D" with d = 13
// stays 0.455. Only a missing entry raises the message; a bad setting number returns 0 without
// one.
float Teichaku_LenG(const TeichakuCache& cache, UserPrompt& prompt, std::string_view rule, std::uint8_t d,
                    std::string_view strength, std::string_view grade) {
  if (charAt(rule, 3) == "D") return static_cast<float>(d * num(leftChars(rule, 2)) / 1000.0);
  if (charAt(rule, 2) == "D") return static_cast<float>(d * num(leftChars(rule, 1)) / 1000.0);
  if (charAt(rule, 2) == "S") {
    const TeichakuEntry* e = cache.find(strength, grade);
    if (!e) {
      prompt.show({"", "コン強度＆材種検索エラー" + std::string(strength) + " " + std::string(grade), PromptIcon::None,
                   PromptButtons::Ok});
      return 0.0f;
    }
    const double k = factor(charAt(rule, 1));
    const int j = settingNumber(charAt(rule, 3));
    if (j == 0) return 0.0f;
    return static_cast<float>(settingLength(e->settings[j - 1], d, k, SettingArithmetic::UnroundedFloat));
  }
  return static_cast<float>(num(rule) / 1000.0);
}

namespace {

// Type 2 is rounded both before and after k, so the order matters: d = 13, multiple 34 and k = 3
// give 0.442, then 0.44, then 1.32, where rounding once at the end would give 1.33. Type 4
// compares its two parts after rounding and does not round again after k.
float roundedFloat(const TeichakuSetting& s, int d, double k) {
  switch (s.type) {
    case 2: {
      const float v = round2(Currency::fromDouble(d * s.multiple.toDouble()).toDouble() / 1000.0);
      return round2(static_cast<double>(v) * k);
    }
    case 3:
      return round2(k * s.length.toDouble());
    case 4: {
      const float a = round2(d * s.andMultiple.toDouble() / 1000.0);
      const float b = round2(s.andLength.toDouble());
      return static_cast<float>(static_cast<double>(a >= b ? a : b) * k);
    }
    default:
      return 0.0f;
  }
}

// Nothing is rounded to centimetres, but types 2 and 4 narrow to float before k is applied and
// again afterwards. Merging those casts could change the last digits of the result.
float unroundedFloat(const TeichakuSetting& s, int d, double k) {
  switch (s.type) {
    case 2:
      return static_cast<float>(static_cast<double>(static_cast<float>(d * s.multiple.toDouble() / 1000.0)) * k);
    case 3:
      return static_cast<float>(k * s.length.toDouble());
    case 4: {
      const float a = static_cast<float>(d * s.andMultiple.toDouble() / 1000.0);
      const float b = static_cast<float>(s.andLength.toDouble());
      return static_cast<float>(static_cast<double>(a >= b ? a : b) * k);
    }
    default:
      return 0.0f;
  }
}

// The rounded flag affects types 2 and 4 only, and only before k; type 3 is never rounded here.
// With d = 13, multiple 34 and k = 3, type 2 gives 1.32 when rounded and 1.326 when not.
double inDouble(const TeichakuSetting& s, int d, double k, bool rounded) {
  const auto r = [rounded](double v) { return rounded ? Marume(v, 2, kRoundHalfUp) : v; };
  switch (s.type) {
    case 2:
      return r(d * s.multiple.toDouble() / 1000.0) * k;
    case 3:
      return k * s.length.toDouble();
    case 4:
      return std::max(r(d * s.andMultiple.toDouble() / 1000.0), r(s.andLength.toDouble())) * k;
    default:
      return 0.0;
  }
}

// With d = 13, multiple 34.2 and k = 3, type 2 goes from 0.4446 to 0.445 and then to 1.335;
// rounding only at the end would give 1.334.
double inMillimetres(const TeichakuSetting& s, int d, double k) {
  const auto mm = [](double v) { return Marume(v, 3, kRoundHalfUp); };
  switch (s.type) {
    case 2: return mm(mm(d * s.multiple.toDouble() / 1000.0) * k);
    case 3: return mm(k * s.length.toDouble());
    case 4: {
      const double byDiameter = mm(d * s.andMultiple.toDouble() / 1000.0), length = mm(s.andLength.toDouble());
      return (length < byDiameter ? byDiameter : length) * k;
    }
    default: return 0.0;
  }
}

}  // namespace

// The switch has no default; the return after it covers a value outside the enumerators.
double settingLength(const TeichakuSetting& s, int diameter, double k, SettingArithmetic arithmetic) {
  switch (arithmetic) {
    case SettingArithmetic::RoundedFloat: return roundedFloat(s, diameter, k);
    case SettingArithmetic::UnroundedFloat: return unroundedFloat(s, diameter, k);
    case SettingArithmetic::RoundedDouble: return inDouble(s, diameter, k, true);
    case SettingArithmetic::PlainDouble: return inDouble(s, diameter, k, false);
    case SettingArithmetic::MillimetreDouble: return inMillimetres(s, diameter, k);
  }
  return 0.0;
}

// Takes no factor k and stays in Currency throughout, avoiding binary fractions. With diameter 13,
// multiple 34 gives 0.442, which type 4 then compares with the fixed length, keeping the larger.
Currency settingLength(const TeichakuSetting& s, int diameter) {
  const auto byDiameter = [diameter](Currency multiple) { return Currency::fromInt(diameter) * multiple / Currency::fromInt(1000); };
  switch (s.type) {
    case 2: return byDiameter(s.multiple);
    case 3: return s.length;
    case 4: {
      const Currency m = byDiameter(s.andMultiple);
      return m >= s.andLength ? m : s.andLength;
    }
    default: return Currency();
  }
}

}  // namespace estimator::shell::lookups
