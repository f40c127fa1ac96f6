/*
 * Turns database values into the texts and numbers that the reports print. Formatting runs from
 * valueText() through leadingNumber() to formatSection() and works on decimal digits held as text,
 * so a half is rounded by its printed digits and not by its binary value. Other helpers build
 * captions, bar names and sort keys and calculate ratios. MaterialNames keeps state: Zaisyu_Load()
 * must fill a kind before Zaisyu_Name() can find its names.
 */
#include "estimator/output/queries/value_helpers.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "estimator/data/ddl.h"
#include "estimator/data/schema.h"

namespace estimator::output::queries {

namespace {

using platform::db::asText;
using platform::db::isNull;

// UTF-8 characters of a text.
std::vector<std::string> characters(std::string_view s) {
  // The lead byte gives the length, so "型a" is 3 + 1 bytes and two characters. A stray
  // continuation byte counts as one character, and substr shortens a sequence cut off at the end,
  // so the loop always advances and never reads past the text.
  std::vector<std::string> out;
  for (std::size_t i = 0; i < s.size();) {
    const auto lead = static_cast<unsigned char>(s[i]);
    const std::size_t len = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    out.emplace_back(s.substr(i, len));
    i += len;
  }
  return out;
}

// Takes the characters from `from` up to but not including `to`; positions beyond the end are
// ignored.
std::string join(const std::vector<std::string>& chars, std::size_t from, std::size_t to) {
  std::string out;
  for (std::size_t i = from; i < to && i < chars.size(); ++i) out += chars[i];
  return out;
}

// The value's text as the reports read it: money and doubles without exponent.
std::string valueText(const Value& v) {
  if (isNull(v)) return "";
  if (const auto* d = std::get_if<double>(&v)) {
    char buf[64];
    // 15 significant digits hide binary noise: 0.1 + 0.2 gives 0.3.
    std::snprintf(buf, sizeof buf, "%.15g", *d);
    std::string s = buf;
    // 0.00001 first prints as 1e-05, which leadingNumber() would read as 1 because it stops at the
    // e. The second print gives 0.0000100000.
    if (s.find('e') != std::string::npos) {
      std::snprintf(buf, sizeof buf, "%.10f", *d);
      s = buf;
    }
    return s;
  }
  return asText(v);
}

// A decimal number as sign, integer digits and fraction digits.
struct Decimal {
  // The sign is kept apart, so rounding and formatting always work on the magnitude. whole is
  // never empty, which NullToVal() relies on.
  bool negative = false;
  std::string whole = "0";
  std::string fraction;
  bool isZero() const { return whole.find_first_not_of('0') == std::string::npos && fraction.find_first_not_of('0') == std::string::npos; }
};

// The leading number of a text (blanks before it skipped); none gives 0.
Decimal leadingNumber(std::string_view s) {
  // Reads "-12.5kg" as negative, 12 and 5, and ".5" as 0 and 5. Reading stops at the first other
  // character, so "1,234" gives 1.
  Decimal d;
  std::size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) d.negative = s[i++] == '-';
  std::string whole, fraction;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) whole += s[i++];
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) fraction += s[i++];
  }
  if (whole.empty() && fraction.empty()) return Decimal{};
  d.whole = whole.empty() ? "0" : whole;
  d.fraction = fraction;
  // "-0.00" counts as plain zero, so that it takes the zero section and prints no minus sign.
  if (d.isZero()) d.negative = false;
  return d;
}

// Rounds half up (on the magnitude) to `digits` fraction digits.
Decimal roundHalfUp(Decimal d, std::size_t digits) {
  // A short fraction is padded with zeros, so the result has exactly `digits` fraction digits;
  // formatSection() trims the optional ones later.
  if (d.fraction.size() <= digits) {
    d.fraction.append(digits - d.fraction.size(), '0');
    return d;
  }
  const bool up = d.fraction[digits] >= '5';
  // The digits are rounded as one string without the point. For 9.996 to two digits, "999" turns
  // into "000" with a carry, a 1 is put in front, and "1000" splits into 10 and 00.
  std::string all = d.whole + d.fraction.substr(0, digits);
  if (up) {
    std::size_t i = all.size();
    while (i > 0) {
      --i;
      if (all[i] == '9') {
        all[i] = '0';
      } else {
        ++all[i];
        break;
      }
      if (i == 0) all.insert(all.begin(), '1');
    }
  }
  d.whole = all.substr(0, all.size() - digits);
  d.fraction = all.substr(all.size() - digits);
  // A whole part of zeros becomes a single "0", the form formatSection() compares with.
  const std::size_t first = d.whole.find_first_not_of('0');
  d.whole = first == std::string::npos ? "0" : d.whole.substr(first);
  return d;
}

// Always returns at least one section, and empty ones are kept: "0;;" gives three, the last two
// empty. Fmt_Val() tells an empty section from a missing one.
std::vector<std::string> sections(std::string_view format) {
  std::vector<std::string> out(1);
  for (char c : format) {
    if (c == ';')
      out.emplace_back();
    else
      out.back() += c;
  }
  return out;
}

// One digit section applied to the magnitude of d.
std::string formatSection(const std::string& section, Decimal d) {
  // Everything before the first and after the last placeholder is copied as literal text.
  // "#,##0.0" with 1234.56 has one required whole digit, one fraction digit and grouping, so it
  // rounds to 1234.6 and prints 1,234.6.
  const std::size_t first = section.find_first_of("0#");
  if (first == std::string::npos) return section;  // a literal section
  const std::size_t last = section.find_last_of("0#");
  const std::string prefix = section.substr(0, first), suffix = section.substr(last + 1);
  const std::string body = section.substr(first, last - first + 1);
  const std::size_t point = body.find('.');
  const std::string wholePart = body.substr(0, point);
  const std::string fractionPart = point == std::string::npos ? "" : body.substr(point + 1);
  std::size_t minWhole = 0, fracDigits = 0, minFrac = 0;
  for (char c : wholePart)
    if (c == '0') ++minWhole;
  for (char c : fractionPart) {
    if (c == '0' || c == '#') ++fracDigits;
    // Ends as the position of the last 0, so "0.0##" allows three fraction digits and requires
    // one: 1.5 is padded to 1.500 and trimmed back to 1.5.
    if (c == '0') minFrac = fracDigits;
  }
  const bool grouping = wholePart.find(',') != std::string::npos;
  d = roundHalfUp(d, fracDigits);
  // A zero whole part prints only if the format demands digits: 0.5 gives ".5" with "#.0" and
  // "0.5" with "0.0".
  std::string whole = d.whole == "0" ? "" : d.whole;
  while (whole.size() < minWhole) whole.insert(whole.begin(), '0');
  // Runs after the zero padding, so the padded zeros are grouped too.
  if (grouping)
    for (std::size_t i = whole.size(); i > 3; i -= 3) whole.insert(i - 3, ",");
  std::string fraction = d.fraction;
  while (fraction.size() > minFrac && fraction.back() == '0') fraction.pop_back();
  return prefix + whole + (point != std::string::npos && (!fraction.empty() || fractionPart.find('0') != std::string::npos) ? "." : "") +
         fraction + suffix;
}

std::string textOrStars(const Value& v) { return isNull(v) ? "**" : asText(v); }

}  // namespace

std::string NullToStr(const Value& v) { return valueText(v); }

// Text without a number gives 0, as Null does; stod does not fail on it because leadingNumber()
// always supplies a digit.
double NullToVal(const Value& v) {
  const Decimal d = leadingNumber(valueText(v));
  const double x = std::stod(d.whole + (d.fraction.empty() ? "" : "." + d.fraction));
  return d.negative ? -x : x;
}

double NullToAbs(const Value& v) { return std::fabs(NullToVal(v)); }

std::string Fmt_Val(const Value& v, std::string_view format) {
  if (isNull(v)) return "";
  const std::string text = valueText(v);
  // A format made only of @ right-aligns the text to that many characters: "@@@@" with "ab" gives
  // two blanks and ab. Longer text is returned uncut.
  if (!format.empty() && format.find_first_not_of('@') == std::string_view::npos) {
    const auto chars = characters(text);
    if (chars.size() >= format.size()) return text;
    return std::string(format.size() - chars.size(), ' ') + text;
  }
  const Decimal d = leadingNumber(text);
  const auto secs = sections(format);
  // The section by the sign before rounding. A zero section that is there but empty prints an
  // exact zero as nothing (the totals' way of leaving a zero quantity out); an empty negative
  // section, or a missing section, formats with the first.
  if (d.isZero() && secs.size() >= 3) return secs[2].empty() ? std::string() : formatSection(secs[2], d);
  // The negative section must bring its own sign, since it receives the magnitude: -5 gives "(5)"
  // with "0;(0)", but "-5" with "0", where the minus is added below.
  if (d.negative && secs.size() >= 2 && !secs[1].empty()) return formatSection(secs[1], d);
  return (d.negative ? "-" : "") + formatSection(secs[0], d);
}

// Mode 0 pads on the right and mode 1 on the left; any other mode leaves the text alone. Width
// counts characters, so a full-width character counts as one, and text that is too long is not
// cut.
std::string Str_Pad(const Value& v, int width, int mode) {
  const std::string text = valueText(v);
  const auto n = static_cast<int>(characters(text).size());
  if ((mode != 0 && mode != 1) || n >= width) return text;
  const std::string blanks(static_cast<std::size_t>(width - n), ' ');
  return mode == 0 ? text + blanks : blanks + text;
}

std::string Zai_Caption(int category) {
  // The position is the category number, so the empty entry at 7 must stay to keep 溶接継手 at 8.
  static const char* const kCaptions[] = {"コンクリート", "型　枠", "鉄　筋", "ガス圧接", "溶　接", "ワイヤーメッシュ", "機械式継手", "", "溶接継手"};
  return category >= 0 && category <= 8 ? kCaptions[category] : "";
}

std::string Ratio_Caption(int row) {
  static const char* const kCaptions[] = {"ｺﾝｸﾘｰﾄ",       "型　枠",       "鉄　筋",       "延床面積比",  "延容積比",    "ｺﾝｸﾘｰﾄ当り",
                                          "圧接＋機械式", "ｺﾝｸﾘｰﾄ (m3)", "型枠 (㎡)",    "鉄筋 (ｔ)",   "圧接 (か所)", "溶接 (か所)",
                                          "ﾒｯｼｭ(か所,㎡)", "圧接＋機械式", "機械式(か所)", "溶接継手(か所)"};
  return row >= 0 && row <= 15 ? kCaptions[row] : "";
}

std::string Tbl_Name(int table) {
  static const char* const kNames[] = {"階基準",       "基礎リスト",   "基礎拾い",     "柱リスト",   "柱拾い",         "梁リスト",
                                       "梁拾い",       "床一般リスト", "床汎用リスト", "礎版ハンチリスト", "礎版拾い",   "スラブ拾い",
                                       "床１本拾い",   "壁リスト",     "地下壁リスト", "建具開口リスト", "壁拾い",       "壁式拾いPrtWk",
                                       "階段リスト",   "階段拾い",     "雑資料リスト", "雑資料拾い",     "雑拾い",       "パラペットリスト",
                                       "パラペット拾い", "スリーブリスト"};
  return table >= 0 && table <= 25 ? kNames[table] : "";
}

// Not the usual three-way result: -1 means a is smaller, 1 means equal and 0 means a is greater.
// Keys are compared by their first two characters, then the middle, then the last four. "01AB0102"
// against "01AB0103" gives -1, and the reverse gives 0.
int Key_Comp(std::string_view a, std::string_view b) {
  const auto ca = characters(a), cb = characters(b);
  auto head = [](const std::vector<std::string>& c) { return join(c, 0, 2); };
  auto tail = [](const std::vector<std::string>& c) { return join(c, c.size() >= 4 ? c.size() - 4 : 0, c.size()); };
  // Keys under seven characters have nothing between head and tail. Under six characters, head and
  // tail overlap.
  auto middle = [](const std::vector<std::string>& c) { return c.size() < 7 ? std::string() : join(c, 2, c.size() - 4); };
  if (head(ca) != head(cb)) return head(ca) < head(cb) ? -1 : 0;
  if (middle(ca) != middle(cb)) return middle(ca) < middle(cb) ? -1 : 0;
  if (tail(ca) == tail(cb)) return 1;
  return tail(ca) < tail(cb) ? -1 : 0;
}

std::string PcKbn_Name(int pc, int type) {
  // Type -1 asks for the general label of the PC kind. A type belonging to the other kind, such as
  // 2 with pc 0, gives an empty text.
  if (pc == 0) return type == -1 || type == 0 ? "RC" : type == 1 ? "HR" : "";
  if (pc == 1) return type == -1 || type == 2 ? "PC" : type == 3 ? "HP" : "";
  if (pc == 9) return "合計";
  return "";
}

std::string Kbn_Title(std::string_view divisionName, int pc, int divisionCount) {
  std::string name(divisionName);
  while (!name.empty() && name.front() == ' ') name.erase(name.begin());
  while (!name.empty() && name.back() == ' ') name.pop_back();
  const std::string label = PcKbn_Name(pc, -1);
  // Name "A" with pc 0 gives 区分:A（RC）. An empty name with a single division gives 分類:RC, or
  // nothing if the PC value has no label.
  if (divisionCount > 1 || !name.empty()) return "区分:" + name + (label.empty() ? "" : "（" + label + "）");
  return label.empty() ? "" : "分類:" + label;
}

// Type 1 with diameter 13 gives S-D13, or S-T13 when international. A Null or unknown type gives
// *13, and a Null diameter prints as two stars.
std::string Tekkin_Name(const Value& barType, const Value& diameter, bool international) {
  const std::string letter = international ? "T" : "D";
  std::string out;
  if (isNull(barType)) {
    out = "*";
  } else {
    switch (platform::db::asInt(barType)) {
      case 0: out = letter; break;
      case 1: out = "S-" + letter; break;
      case 2: out = "R-" + letter; break;
      case 3: out = "N-" + letter; break;
      default: out = "*";
    }
  }
  return out + textOrStars(diameter);
}

std::string Tugite_Name(const SizeFields& row, bool international) {
  const std::string l = international ? "T" : "D";
  // kind decides which fields of the row are read; the others are ignored. Joints name both
  // diameters, smaller field first, as in D16-D19, and types other than 3 get no prefix.
  switch (platform::db::asInt(row.kind)) {
    case 3:
    case 8: return Tekkin_Name(row.barType, row.diameter, international);
    case 4: return l + textOrStars(row.gasSmall) + "-" + l + textOrStars(row.gasLarge);
    case 5: return l + textOrStars(row.weldDiameter);
    case 7:
      return std::string(platform::db::asInt(row.mechType) == 3 ? "N-" : "") + l + textOrStars(row.mechSmall) + "-" + l +
             textOrStars(row.mechLarge);
    case 9:
      return std::string(platform::db::asInt(row.weldJointType) == 3 ? "N-" : "") + l + textOrStars(row.weldJointSmall) + "-" + l +
             textOrStars(row.weldJointLarge);
    default: return "";
  }
}

bool MaterialNames::Zaisyu_Load(platform::db::Connection& project, const std::string& kind) {
  static const std::map<std::string, std::pair<const char*, const char*>> kSources{
      {"コンクリート", {"物件概要３コンクリート", "コンクリート強度"}},
      {"型枠", {"物件概要３型枠", "型枠種別"}},
      {"鉄筋", {"物件概要３鉄筋", "材種コード"}},
      {"溶接", {"物件概要３溶接", "溶接コード"}},
      {"ワイヤー", {"物件概要３ワイヤー", "ワイヤーコード"}}};
  const auto it = kSources.find(kind);
  // Table and column names in the SQL below come only from this fixed list; an unknown kind ends
  // here without a query.
  if (it == kSources.end()) return false;
  std::vector<std::pair<std::string, std::string>> entries;
  const std::string code = it->second.second;
  // The order by code matters: Zaisyu_Name() stops at the first greater code.
  for (const auto row : project.query("SELECT " + code + ", 変更名称 FROM " + it->second.first + " ORDER BY " + code)) {
    const std::string c = asText(row[0]);
    if (c.empty()) continue;
    entries.emplace_back(c, asText(row[1]));
  }
  // Replaces the kind's earlier list as a whole. A source without rows still returns true and
  // leaves an empty list, for which Zaisyu_Name() gives an empty text.
  tables_[kind] = std::move(entries);
  return true;
}

std::string MaterialNames::Zaisyu_Name(const std::string& kind, const Value& code) const {
  const auto it = tables_.find(kind);
  if (it == tables_.end() || it->second.empty() || it->second.front().first.empty()) return "";
  std::string key;
  const std::string text = asText(code);
  if (kind == "鉄筋" || kind == "型枠") {
    std::string bare;
    for (char c : text)
      if (c != ' ') bare += c;
    key = bare;
    // Two-digit codes are turned into one letter: 10 gives character 65, which is A, and 35 gives
    // Z. The stored list is searched by that letter.
    if (bare.size() == 2 && std::isdigit(static_cast<unsigned char>(bare[0])) && std::isdigit(static_cast<unsigned char>(bare[1]))) {
      const int n = std::stoi(bare);
      key = std::string(1, static_cast<char>(55 + n));
    }
  } else {
    // For the other kinds only the first character of the code counts.
    const auto chars = characters(text);
    key = chars.empty() ? "" : chars[0];
  }
  for (const auto& [c, name] : it->second) {
    if (c > key) break;
    if (c == key) return name;
  }
  return "";
}

// Reads r[0], r[1], r[2] and r[11] and fills r[3] to r[10] and r[12], so the inputs must be set
// first. A divisor near zero gives 0. With rebarUnit 0 the rebar ratios are multiplied by 1000:
// r[2] = 12 over a floor area of 400 gives 30.
bool Ratio_Calc(std::array<double, 13>& r, double floorArea, double volume, int rebarUnit) {
  const double k = rebarUnit != 0 ? 1.0 : 1000.0;
  auto ratio = [](double a, double b) { return std::fabs(b) < 1e-9 ? 0.0 : a / b; };
  r[3] = ratio(r[0], floorArea);
  r[4] = ratio(r[1], floorArea);
  r[5] = ratio(r[2], floorArea) * k;
  r[6] = ratio(r[0], volume);
  r[7] = ratio(r[1], volume);
  r[8] = ratio(r[2], volume) * k;
  r[9] = ratio(r[1], r[0]);
  r[10] = ratio(r[2], r[0]) * k;
  r[12] = ratio(r[11], r[2]);
  return true;
}

std::string Sort_Key(const Value& element, const Value& mark, const Value& storey1, const Value& storey2) {
  // Two digits with a leading zero make the numbers 0 to 99 sort correctly as text.
  auto two = [](const Value& v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02lld", static_cast<long long>(platform::db::asInt(v)));
    return std::string(buf);
  };
  // The four blanks guarantee that the four-character part is full. Element 3, mark "C1" and
  // storeys 2 and 5 give "03", "C1" with four blanks, "C1" with two blanks, "02" and "05", joined
  // in that order.
  const auto chars = characters(asText(mark) + "    ");
  return two(element) + join(chars, 0, 8) + join(chars, 0, 4) + two(storey1) + two(storey2);
}

std::vector<std::string> declaredTypesOf(platform::db::Connection& project, const platform::db::Rows& rows, std::string_view table) {
  if (!project.onServer()) return rows.declaredTypes();
  // On a server the types come from the template's table definition, matched by column name. The
  // result always has one entry per result column; a column without a match, or any column of an
  // unknown table, keeps an empty type.
  std::vector<std::string> types(rows.columns().size());
  const auto definition = data::tableDefinition(data::templateName(), table);
  if (!definition) return types;
  for (std::size_t c = 0; c < types.size(); ++c)
    for (const auto& column : definition->columns)
      if (data::nameKey(column.name) == data::nameKey(rows.columns()[c])) types[c] = column.declType;
  return types;
}

}  // namespace estimator::output::queries
