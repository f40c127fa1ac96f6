#include "estimator/project/exchange/exchange_format.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <stdexcept>

#include "platform/db/collation/collation.h"
#include "platform/text/sjis.h"
#include "platform/text/width.h"

namespace estimator::project::exchange {

namespace {

const std::array<ModeInfo, 8> kModes{{
    {2, true, ".Q60", "[To6.0Down]", "[From6.0Up]", "ZAV/RC Ver.6 物件データ出力", "ZAV/RC Ver.6.0 物件データ読込み", "Q60"},
    {3, false, ".Q6M", "[To6.0MDown]", "[From6.0MUp]", "ZAV/RC Ver.6 マスターデータ出力", "ZAV/RC Ver.6.0 マスターデータ読込み", "Q6M"},
    {4, true, ".Q65", "[To6.5Down]", "[From6.5Up]", "ZAV/RC Ver.65 物件データ出力", "ZAV/RC Ver.6.5 物件データ読込み", "Q65"},
    {5, false, ".Q6M", "[To6.5MDown]", "[From6.5MUp]", "ZAV/RC Ver.65 マスターデータ出力", "ZAV/RC Ver.6.5 マスターデータ読込み", "Q6M"},
    {6, true, ".Q70", "[To7.0Down]", "[From7.0Up]", "ZAV/RC Ver.7.0 物件データ出力", "ZAV/RC Ver.7.0 物件データ読込み", "Q70"},
    {7, false, ".Q7M", "[To7.0MDown]", "[From7.0MUp]", "ZAV/RC Ver.7.0 マスターデータ出力", "ZAV/RC Ver.7.0 マスターデータ読込み", "Q7M"},
    {8, true, ".Q80", "[From8.0Up]", "[To8.0Down]", "ZAV/RC Ver.9.0 物件データ出力", "ZAV/RC Ver.8.0 物件データ読込み", "Q80"},
    {9, false, ".Q8M", "[From8.0MUp]", "[To8.0MDown]", "ZAV/RC Ver.9.0 マスターデータ出力", "ZAV/RC Ver.8.0 マスターデータ読込み", "Q8M"},
}};

// Left out of every mode: results, totals, indexes, work, lock and check tables.
const std::vector<std::string> kAlways{
    "階構成表", "小口型枠", "単重アンマッチ", "定尺集計", "派生", "計算", "部位別集計", "階別集計", "部位階別集計",
    "部材別集計", "雑資料計算", "雑資料鉄筋明細", "床資料計算", "床資料鉄筋明細", "部位別集計定尺", "壁スリット",
    "階別集計定尺", "定着プレート計算", "定着プレート部位階別集計", "部位階別集計定尺", "部材別集計定尺", "柱リスト索引",
    "土工事基礎ＣＳＶ", "土工事すきとりＣＳＶ", "土工事基礎梁ＣＳＶ", "土工事連続基礎ＣＳＶ", "部位階記号別チェック",
    "部位別テンプ", "伏図排他", "壁リスト索引", "壁式拾いPrtWk", "壁拾い1", "壁拾い2", "梁リスト索引", "梁拾い1", "梁拾い2",
    "エラーリスト", "エラー排他", "パラペットリスト索引", "パラペット拾い1", "パラペット拾い2", "ボイドリスト索引",
    "階段リスト索引", "階段拾い1", "階段拾い2", "基礎リスト索引", "基礎計算ワーク", "記号リスト索引", "雑資料ワーク",
    "床１本拾い1", "床１本拾い2", "床一般リスト索引", "床汎用リストワーク", "礎版ハンチリスト索引", "地下壁リスト索引",
    "柱計算ワーク", "柱拾い1", "柱拾い2", "杭エラーリスト", "土工事総掘ＣＳＶ", "地業部位スラブ"};

struct ByMode {
  std::vector<std::string> names;
  std::vector<int> modes;
};
const std::vector<ByMode> kByMode{
    {{"スリーブリスト"}, {2, 3, 4, 5}},
    {{"杭リスト", "杭拾い"}, {2, 3, 4, 5, 6, 7}},
    {{"印刷用部材コード"}, {3, 4, 5, 6, 7, 8, 9}},
    {{"鉄筋架台計算", "鉄筋架台集計", "かんざし筋計算", "かんざし筋集計", "高所", "グラウト", "リレージョイント", "止め型枠",
      "ＰＣ柱内定着筋明細", "外構計算", "躯体材料別集計", "外構壁スリット", "外構定着プレート計算", "外構部位階別集計",
      "外構部位別集計", "外構階別集計", "外構部材別集計", "外構定着プレート部位階別集計", "総合構造比率集計"},
     {6, 7, 8, 9}},
    {{"物件概要３躯体区分", "部位径別継手設定", "物件概要３デッキ", "躯体区分名称", "デッキ名称", "物件概要３外構", "国名称",
      "国際単重", "国際１８０", "国際ロス率", "国際部位径別継手設定", "国際物件概要５", "外構名称", "床フカシ基準"},
     {6, 7}},
};

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string formatDouble(double v, int digits) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*G", digits, v);
  return buf;
}

}  // namespace

bool validMode(int mode) { return mode >= 2 && mode <= 9; }

const ModeInfo& modeInfo(int mode) {
  if (!validMode(mode)) throw std::out_of_range("exchange mode " + std::to_string(mode));
  return kModes[static_cast<std::size_t>(mode - 2)];
}

std::optional<int> typeCodeOf(std::string_view declaredType) {
  std::string t = lower(declaredType);
  if (const auto p = t.find('('); p != std::string::npos) t.resize(p);
  while (!t.empty() && t.back() == ' ') t.pop_back();
  static const std::vector<std::pair<std::string_view, int>> kCodes{
      {"smallint", kSmallInt}, {"int", kInt},           {"integer", kInt},          {"real", kReal},
      {"float", kFloat},       {"double", kFloat},      {"money", kMoney},          {"smallmoney", kMoney},
      {"bit", kBit},           {"tinyint", kTinyInt},   {"bigint", kBigInt},        {"binary", kBinary},
      {"char", kChar},         {"nchar", kNChar},       {"numeric", kNumeric},      {"decimal", kNumeric},
      {"datetime", kDateTime}, {"smalldatetime", kDateTime}, {"varchar", kVarChar}, {"text", kText},
      {"nvarchar", kNVarChar}, {"ntext", kNText}};
  for (const auto& [name, code] : kCodes)
    if (t == name) return code;
  return std::nullopt;
}

int declaredWidth(std::string_view declaredType) {
  const auto open = declaredType.find('(');
  if (open == std::string_view::npos) return 0;
  int w = 0;
  const char* b = declaredType.data() + open + 1;
  const auto [p, ec] = std::from_chars(b, declaredType.data() + declaredType.size(), w);
  return ec == std::errc() ? w : 0;
}

bool quotedType(int code) { return code == kDateTime || code == kVarChar || code == kNVarChar; }
bool textType(int code) {
  return code == kChar || code == kNChar || code == kVarChar || code == kNVarChar || code == kText || code == kNText;
}

const std::vector<std::string>& excludedTables(int mode) {
  static const auto lists = [] {
    std::array<std::vector<std::string>, 8> out;
    for (int m = 2; m <= 9; ++m) {
      std::vector<std::string>& l = out[static_cast<std::size_t>(m - 2)];
      l = kAlways;
      for (const ByMode& b : kByMode)
        if (std::find(b.modes.begin(), b.modes.end(), m) != b.modes.end()) l.insert(l.end(), b.names.begin(), b.names.end());
    }
    return out;
  }();
  return lists[static_cast<std::size_t>(modeInfo(mode).mode - 2)];
}

bool excludedTable(int mode, std::string_view table) {
  // Compared in the folded form: this schema spells the digits and letters of some names in
  // half width ("床1本拾い1", "土工事基礎CSV").
  const auto& l = excludedTables(mode);
  const std::string f = platform::text::fullAsciiToHalf(table);
  return std::any_of(l.begin(), l.end(), [&](const std::string& n) { return platform::text::fullAsciiToHalf(n) == f; });
}

std::vector<std::string> sortedTables(std::vector<std::string> names) {
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const int c = platform::db::collation::jtextCompare(nullptr, static_cast<int>(a.size()), a.data(),
                                                        static_cast<int>(b.size()), b.data());
    return c != 0 ? c < 0 : a < b;
  });
  return names;
}

std::string dateTimeText(std::string_view s) {
  auto digits = [&](std::size_t at, std::size_t n) -> int {
    if (at + n > s.size()) return -1;
    int v = 0;
    for (std::size_t i = at; i < at + n; ++i) {
      if (s[i] < '0' || s[i] > '9') return -1;
      v = v * 10 + (s[i] - '0');
    }
    return v;
  };
  const int y = digits(0, 4), mo = digits(5, 2), d = digits(8, 2);
  if (y < 0 || mo < 0 || d < 0 || (s[4] != '/' && s[4] != '-') || s[7] != s[4]) return std::string(s);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", y, mo, d);
  std::string out = buf;
  if (s.size() == 10) return out;
  if (s.size() < 19 || (s[10] != ' ' && s[10] != 'T') || s[13] != ':' || s[16] != ':') return std::string(s);
  const int h = digits(11, 2), mi = digits(14, 2), se = digits(17, 2);
  if (h < 0 || mi < 0 || se < 0) return std::string(s);
  if (h == 0 && mi == 0 && se == 0) return out;
  std::snprintf(buf, sizeof buf, " %d:%02d:%02d", h, mi, se);
  return out + buf;
}

std::string encodeValue(const platform::db::Value& value, int typeCode) {
  using platform::db::Currency;
  if (platform::db::isNull(value)) return "Null";
  if (typeCode == kBit || typeCode == kBinary) {
    if (const auto* i = std::get_if<std::int64_t>(&value)) return *i != 0 ? "1" : "0";
    if (const auto* d = std::get_if<double>(&value)) return *d != 0 ? "1" : "0";
    if (const auto* c = std::get_if<Currency>(&value)) return c->raw() != 0 ? "1" : "0";
    const std::string& t = std::get<std::string>(value);
    return (t.empty() || t == "0") ? "0" : "1";
  }
  std::string text;
  if (const auto* i = std::get_if<std::int64_t>(&value)) text = std::to_string(*i);
  else if (const auto* d = std::get_if<double>(&value)) text = formatDouble(*d, typeCode == kReal ? 7 : 15);
  else if (const auto* c = std::get_if<Currency>(&value)) text = c->toString();
  else text = std::get<std::string>(value);
  if (typeCode == kDateTime) text = dateTimeText(text);
  if (!quotedType(typeCode)) return text;
  std::replace(text.begin(), text.end(), '"', '`');
  return "\"" + text + "\"";
}

std::string shortenName(std::string_view name, int bytes) { return platform::text::leftBytes(name, bytes); }

std::string removeExtension(std::string_view fileName) {
  std::string_view s = fileName;
  if (const auto p = s.find_last_of("\\/"); p != std::string_view::npos) s = s.substr(p + 1);
  if (const auto p = s.rfind('.'); p != std::string_view::npos) s = s.substr(0, p);
  return std::string(s);
}

std::string typedNameWithoutExtension(std::string_view typed) {
  const std::size_t from = typed.find_last_of("\\/");
  const std::size_t dot = typed.rfind('.');
  if (dot == std::string_view::npos || (from != std::string_view::npos && dot < from)) return std::string(typed);
  return std::string(typed.substr(0, dot));
}

bool nameHasForbidden(std::string_view name) { return name.find_first_of(kForbiddenNameChars) != std::string_view::npos; }

std::string forbiddenNameMessage() {
  std::string m = "保存物件名には次の文字は使えません。\r            ";
  for (std::size_t i = 0; i < kForbiddenNameChars.size(); ++i) {
    if (i) m += ' ';
    m += kForbiddenNameChars[i];
  }
  return m;
}

LineKind lineKind(std::string_view line, std::string* name) {
  if (line.empty()) return LineKind::Other;
  const LineKind k = line[0] == '[' ? LineKind::Table : line[0] == '<' ? LineKind::Database : LineKind::Other;
  if (k != LineKind::Other && name) {
    std::string_view inner = line.substr(1);
    // The last character goes: the closing bracket (a line without one loses its last character,
    // as the other versions read it).
    if (!inner.empty()) {
      std::size_t end = inner.size() - 1;
      while (end > 0 && (static_cast<unsigned char>(inner[end]) & 0xC0) == 0x80) --end;
      inner = inner.substr(0, end);
    }
    *name = std::string(inner);
  }
  return k;
}

std::vector<std::string> splitRow(std::string_view line) {
  std::vector<std::string> out;
  if (line.empty()) return out;
  out.emplace_back();
  bool quoted = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      out.back() += c;
    } else if (c == ',' && !quoted) {
      out.emplace_back();
    } else {
      out.back() += c == '`' ? '"' : c;
    }
  }
  return out;
}

std::optional<std::vector<int>> splitTypes(std::string_view line) {
  std::vector<int> out;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = line.find(',', start);
    std::string_view f = line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
    while (!f.empty() && f.front() == ' ') f.remove_prefix(1);
    while (!f.empty() && f.back() == ' ') f.remove_suffix(1);
    int v = 0;
    const auto [p, ec] = std::from_chars(f.data(), f.data() + f.size(), v);
    if (f.empty() || ec != std::errc() || p != f.data() + f.size()) return std::nullopt;
    out.push_back(v);
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return out;
}

std::string valueText(std::string_view field, int typeCode) {
  if (field == "Null") return "Null";
  if (!quotedType(typeCode)) return std::string(field);
  if (field.size() < 3) return "";
  return std::string(field.substr(1, field.size() - 2));
}

std::string cutToBytes(std::string_view text, int bytes) { return platform::text::leftBytes(text, bytes); }

}  // namespace estimator::project::exchange
