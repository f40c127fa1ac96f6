/*
 * Turns the stored building standards into a printed list of up to eight pages, all drawn from one
 * layout. prepare reads the tables, and a builder per page converts the first row of its table
 * into texts and visibility flags keyed by control name. detail then runs once per page: it
 * restores the layout's controls, shows those that belong to the page and applies the stored
 * texts. page_ links the print callbacks: pageHeader reads the title at page_ and detail moves it
 * on, so the header has to come first.
 */
#include "estimator/output/reports/part_standard.h"

#include <cstdio>
#include <functional>
#include <optional>
#include <stdexcept>

#include "estimator/output/print/page_frame.h"
#include "estimator/output/queries/list_queries.h"
#include "estimator/output/reports/layouts.h"
#include "estimator/output/reports/report_steps.h"

namespace estimator::output::reports {

using platform::db::Rows;
using platform::db::Value;
using queries::Fmt_Val;
using queries::NullToStr;
using queries::NullToVal;

namespace standard {
namespace {

// Strips ASCII spaces only; full-width spaces stay. A string of nothing but spaces becomes empty,
// which the callers treat the same as no value.
std::string trimmed(std::string s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// the shortest decimal form: 40, 1.5
std::string shortest(double v) {
  // Rounds to four decimals, then cuts trailing zeros. The decimal point stops the cut, so 40 goes
  // "40.0000", "40.", "40" and keeps its own zero. A tiny negative such as -0.00001 would end as
  // "-0", hence the last test.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.4f", v);
  std::string s = buf;
  s.erase(s.find_last_not_of('0') + 1);
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

// The standards row and the value conventions of its wording.
struct Std {
  Rows::Row r;
  const Value& v(const std::string& c) const { return r[c]; }
  bool null(const std::string& c) const { return platform::db::isNull(v(c)); }
  std::string text(const std::string& c) const { return trimmed(NullToStr(v(c))); }
  int code(const std::string& c) const { return static_cast<int>(NullToVal(v(c))); }
  std::string num(const std::string& c) const { return shortest(NullToVal(v(c))); }
  std::string fmt(const std::string& c, const char* f) const { return Fmt_Val(v(c), f); }
  // The null test keeps a bare "m" from printing when no length is stored.
  std::string metres(const std::string& c) const { return null(c) ? "" : Fmt_Val(v(c), "0.00") + "m"; }
  // Works on the stored text without converting it to a number, and puts "0" in place of a blank.
  // In pair, a blank and "50" therefore give "0 + 50 mm".
  std::string zeroBlank(const std::string& c) const {
    const std::string t = text(c);
    return t.empty() ? "0" : t;
  }
  std::string pair(const std::string& a, const std::string& b) const { return zeroBlank(a) + " + " + zeroBlank(b) + " mm"; }
  // The unit is added only to a value that has text, so a blank field stays wholly blank.
  std::string unit(const std::string& c, const char* u) const {
    const std::string t = text(c);
    return t.empty() ? "" : t + u;
  }
  // a whole number, 0 when empty or 0
  std::string whole(const std::string& c) const { return std::to_string(static_cast<long>(NullToVal(v(c)))); }
  // Looks a code up in a short list of wordings. A code not in the list gives an empty string, and
  // storing that under a control name blanks the control, whereas storing nothing would keep the
  // layout's own text.
  std::string by(const std::string& c, std::initializer_list<std::pair<int, const char*>> words) const {
    const int k = code(c);
    for (const auto& [n, w] : words)
      if (n == k) return w;
    return "";
  }
  std::string anchor(const std::string& type, bool columnWidth = false) const { return standard::anchorText(r, type, columnWidth); }
};

struct Source {
  platform::db::Connection& db;
  Rows open(const char* name) { return queries::open(db, queries::SQL_PartStandard(name)); }
};

using Texts = std::map<std::string, std::string>;

const char* const kElements[] = {"基礎大梁", "基礎小梁", "大梁", "小梁"};
// Runs parallel to kElements but gives column name prefixes. The first is empty because the
// columns for 基礎大梁 carry no prefix there: element 0 reads "継手箇所1", element 2 reads "大梁継手箇所1".
const char* const kElementPrefix[] = {"", "基礎小梁", "大梁", "小梁"};

// a diameter table: the diameters across, one row of joint kinds per kind column
void diameterTable(StandardPage& p, const Rows& rows, bool intl, const std::string& diameterRow,
                   const std::vector<std::pair<std::string, std::string>>& kindRows) {
  // Rows fill the columns in the order they were read, and rows beyond the limit of 26 or 15 are
  // left out. Each control name is the row's prefix plus the column number, starting at 1.
  const std::size_t columns = intl ? 26 : 15;
  for (std::size_t i = 0; i < rows.size() && i < columns; ++i) {
    const std::string n = std::to_string(i + 1);
    p.texts[diameterRow + n] = (intl ? "T" : "D") + shortest(NullToVal(rows[i]["径"]));
    for (const auto& [field, column] : kindRows) p.texts[field + n] = standard::jointKind(static_cast<int>(NullToVal(rows[i][column])));
  }
  // Columns 16 to 26 exist only in the international form. Their flags are written for both forms,
  // so the result does not depend on what the layout says, and they cover columns that got no row
  // as well.
  for (int n = 16; n <= 26; ++n) {
    p.shown[diameterRow + std::to_string(n)] = intl;
    for (const auto& kind : kindRows) p.shown[kind.first + std::to_string(n)] = intl;
  }
}

// Used for both columns and beams, each with its own row, so both tables need these column names.
// Types 1 and 2 take their multiple from different columns, スパイラル継手 and スパイラル継手2.
std::string spiral(const Std& s) {
  switch (s.code("スパイラル継手タイプ")) {
    case 1:
      return s.num("スパイラル重量") + "㎏ごとに継手" + s.num("スパイラル継手") + "dを1か所加える｡";
    case 2:
      return "継手一般規則により、" + s.num("スパイラル継手2") + "dを1か所加える｡";
    case 3:
      return "継手なし";
    default:
      return "";
  }
}

void basePage(const Std& s, StandardPage& p) {
  Texts& t = p.texts;
  const char* const groups[] = {"ベース継手タイプ", "ベース梁下定着タイプ", "ハカマ継手タイプ", "地中梁上定着タイプ",
                                "地中梁上継手タイプ", "梁腹筋定着タイプ", "梁腹筋継手タイプ", "巾止継手タイプ"};
  // The position in groups decides the control: entry 0 goes to BaseField11 and entry 7 to
  // BaseField18. Reordering the list would move values under the wrong captions.
  for (int i = 0; i < 8; ++i) t["BaseField1" + std::to_string(i + 1)] = s.anchor(groups[i]);
  t["BaseField19"] = s.pair("コーナー定着１", "コーナー定着２");
}

void basePageRest(const Std& s, StandardPage& p, const std::string& bar) {
  Texts& t = p.texts;
  if (s.code("ベースフックタイプ") == 1) t["BaseField21"] = "端部の立上りがない場合　　" + bar + "16以上にフックをつける";
  if (s.code("ベースフックタイプ") == 2) t["BaseField21"] = "端部の立上りがない場合　　フックなし";
  // Stored empty first so that a code other than 1 or 2 blanks the control; with no entry at all,
  // detail would leave the layout's own text in place.
  t["BaseField22"] = "";
  if (s.code("ベースフック立上り") == 1) t["BaseField22"] = "端部の立上りがある場合　　" + bar + "16以上にフックをつける";
  if (s.code("ベースフック立上り") == 2) t["BaseField22"] = "端部の立上りがある場合　　フックなし";
  t["BaseField31"] = s.by("ハカマ補強タイプ", {{1, "補強筋（ＲＳＨ・ＲＬＨ）を自動計算する"}, {2, "補強筋（ＲＳＨ・ＲＬＨ）を自動計算しない"}});
  t["BaseField41"] = "斜面の勾配が" + s.fmt("勾配1", "#0") + "/" + s.fmt("勾配2", "#0") + "を超える場合に計測する";
}

// Gives the wording for BridgeField38 and is used again for rule 1 of BridgeField91, where an
// empty result means there is no rule to print.
std::string headFoot(const Std& s) {
  return s.by("柱頭柱脚タイプ", {{1, "Ｈ０÷２＋余長"}, {2, "Ｈ０×２÷３"}, {3, "Ｈ０×２÷３＋１５ｄ"}});
}

void bridgePage(const Std& s, const Rows& diameters, bool intl, StandardPage& p) {
  Texts& t = p.texts;
  t["BridgeField11"] = "各階ごとに" + s.fmt("継手個所1", "0.0") + "か所の継手があり､これに階高" + s.fmt("継手階高", "0.0") + "ｍごとに" +
                       s.fmt("継手個所2", "0.0") + "か所加える｡";
  t["BridgeField12"] = "基礎柱については、主筋の長さが" + s.fmt("基礎柱継手", "0.0") + "ｍ以上で１か所とする。";
  diameterTable(p, diameters, intl, "BridgeField24_", {{"BridgeField25_", "継手タイプ"}});
  t["BridgeField31"] = s.anchor("定着タイプ");
  t["BridgeField32"] = s.anchor("最下異タイプ");
  t["BridgeField33"] = s.anchor("最下丸タイプ");
  t["BridgeField34"] = s.anchor("継手タイプ");
  t["BridgeField35"] = s.metres("継手位置長さ");
  t["BridgeField36"] = s.anchor("余長異タイプ");
  t["BridgeField37"] = s.anchor("余長丸タイプ");
  t["BridgeField38"] = headFoot(s);
  t["BridgeField39"] = s.zeroBlank("最下階一般定着");
  t["BridgeField41"] = s.text("フープ一般タイプ");
  t["BridgeField42"] = s.text("フープ一般径");
  t["BridgeField43"] = s.unit("フープ一般ピッチ", "㎜");
  t["BridgeField44"] = s.text("フープ仕口タイプ");
  t["BridgeField45"] = s.text("フープ仕口径");
  t["BridgeField46"] = s.unit("フープ仕口ピッチ", "㎜");
  t["BridgeField47"] = s.by("フープ補強タイプ", {{0, "自動算出しない"},
                                                 {1, "上下階断面が異なる場合に自動算出する"},
                                                 {2, "フープ径１３以外の場合に自動算出する"},
                                                 {3, "フープ径１０以下の場合に自動算出する"}});
  t["BridgeField51"] = s.text("ダイヤタイプ");
  t["BridgeField52"] = s.text("ダイヤ径");
  t["BridgeField53"] = s.unit("ダイヤピッチ", "㎜");
  t["BridgeField61"] = spiral(s);
  t["BridgeField71"] = s.by("最上階フックタイプ", {{1, "すべての主筋にフックをつける"}, {2, "4本のみフックをつける"}, {3, "フックなし"}});
  t["BridgeField81"] = s.by("最下階継手計測", {{1, "計測する"}, {2, "地下なしは計測しない"}});
  // A rule of no words leaves the line empty; a length rule whose length is unset still names the rule.
  std::optional<std::string> stop;
  // stop is an optional because an empty string and no rule differ here. Type 2 with 2, 3 and 15
  // gives "Ｈ0×2÷3＋15ｄ"; type 3 with a null length sets stop to an empty string, so the lead-in
  // still prints. Other types leave BridgeField91 without an entry.
  switch (s.code("最下階柱脚タイプ")) {
    case 1:
      if (std::string words = headFoot(s); !words.empty()) stop = words;
      break;
    case 2:
      stop = "Ｈ0×" + s.fmt("最下階柱脚1", "#0") + "÷" + s.fmt("最下階柱脚2", "#0") + "＋" + s.fmt("最下階柱脚3", "#0") + "ｄ";
      break;
    case 3:
      stop = s.metres("最下階柱脚4");
      break;
  }
  if (stop) t["BridgeField91"] = "最下階柱脚部の主筋本数が柱頭部より多い場合の止め筋長さ･･･" + *stop;
  std::string middle;
  if (s.code("中間階定着タイプ") == 1) middle = "梁成+余長かつ一般定着";
  if (s.code("中間階定着タイプ") == 2) middle = "梁成+" + s.metres("中間階定着長さ") + "かつ一般定着";
  // Codes other than 1 and 2 leave middle empty, and then the whole sentence is dropped, not just
  // its ending.
  if (!middle.empty()) t["BridgeField92"] = "中間階で上階または下階に連続しない主筋の定着長さ･･･" + middle;
  t["BridgeField210_1"] = s.num("プレ柱最上係数1") + "ｄ以上かつ" + s.num("プレ柱最上係数2") + "/" + s.num("プレ柱最上係数3") + "Ｄ以上";
  t["BridgeField210_2"] = "梁成＋" + s.num("プレ柱中間係数1") + "ｄかつ一般定着";
  // Null has to be tested apart from the code, since an empty value reads as 0 and 0 has a wording
  // of its own.
  if (!s.null("かんざし計算タイプ"))
    t["BridgeField210_3"] = s.by("かんざし計算タイプ", {{1, "最上階にかんざし筋を算出する"}, {0, "最上階にかんざし筋を算出しない"}});
  t["BridgeField210_41"] = s.num("かんざし材種");
  t["BridgeField210_42"] = s.num("かんざし径");
  t["BridgeField210_43"] = s.num("かんざしピッチ");
  t["BridgeField210_44"] = "柱巾＋" + Fmt_Val(Value{NullToStr(s.v("かんざし定着"))}, "@@@") + "×2";
}

// Needs the first row of two tables: s from 梁基準 and s2 from 梁基準２. A column has to be asked of the
// row that holds it, and some sentences mix both.
void beamPage(const Std& s, const Std& s2, const Rows& diameters, bool intl, StandardPage& p) {
  Texts& t = p.texts;
  for (int e = 0; e < 4; ++e) {
    const std::string pre = kElementPrefix[e];
    // The visible element name comes from kElements and the column names from kElementPrefix. The
    // part up to "加える。" is read from s, while the closing limit after "ただし" is read from s2.
    t["BeamField11_" + std::to_string(e + 1)] =
        std::string(kElements[e]) + "ごとに" + s.fmt(pre + "継手箇所1", "0.0") + "か所の継手があるものとみなし､" +
        (s.code(pre + "継手梁長タイプ") == 0 ? "梁長" : "鉄筋") + s.fmt(pre + "継手梁長", "0.0") + "ｍごとに" + s.fmt(pre + "継手箇所2", "0.0") +
        "か所の継手を加える。" + "ただし" + s2.fmt(pre + "継手梁長2", "0.0") + "ｍ以上は" + s2.fmt(pre + "継手箇所3", "0.0") + "か所とする｡";
  }
  diameterTable(p, diameters, intl, "BeamField210_",
                {{"BeamField211_", "基礎大梁継手タイプ"}, {"BeamField212_", "基礎小梁継手タイプ"}, {"BeamField213_", "大梁継手タイプ"}, {"BeamField214_", "小梁継手タイプ"}});
  const char* const grid[] = {"定着終", "継手", "余長1異", "余長1丸", "余長2異", "余長2丸", "余長セ"};
  const char* const small[] = {"定着般終", "定着地終", "継手", "余長1異", "余長1丸", "余長2異", "余長2丸", "余長セ"};
  // Fills one row of 15 cells from two lists: the first 7 for 大, the remaining 8 for 小. For k = 9
  // the part is small[2], so BeamField31_10 reads "小上継手タイプ" and BeamField32_10 reads "小下継手タイプ".
  for (int k = 0; k < 15; ++k) {
    const std::string middle = k < 7 ? std::string("大") : std::string("小");
    const std::string part = k < 7 ? grid[k] : small[k - 7];
    t["BeamField31_" + std::to_string(k + 1)] = s.anchor(middle + "上" + part + "タイプ");
    t["BeamField32_" + std::to_string(k + 1)] = s.anchor(middle + "下" + part + "タイプ");
  }
  t["BeamField41"] = s.by("最上定着水タイプ", {{1, "一般定着"}, {2, "一般定着＋５ｄ"}, {3, "一般定着（終端のみ継手長さ）"}});
  const char* const ends[] = {"連続端部外", "連続端部中", "連続端部内", "単独端部", "単独中央"};
  for (int i = 0; i < 5; ++i)
    t["BeamField5" + std::to_string(i + 1)] = s.num(std::string(ends[i]) + "1") + " ／ " + s.num(std::string(ends[i]) + "2");
  // Only code 1 gives the first wording; every other code takes the second.
  t["BeamField511"] = s.code("エンド筋適用タイプ") == 1 ? "(小梁のみ適用)" : "(小梁･基礎小梁に適用)";
  t["BeamField61"] = s.anchor("片上定着タイプ");
  t["BeamField62"] = s.anchor("片下定着タイプ");
  for (int e = 0; e < 4; ++e)
    for (int side = 0; side < 2; ++side) {
      const std::string base = std::string("片持") + kElements[e] + (side == 0 ? "上端" : "下端") + "鉄筋長";
      // Two cells per element, upper then lower: e = 2 with side = 1 gives BeamField636, read from
      // the "片持大梁下端鉄筋長" columns. The names use kElements, not the prefixes, and end in full-width
      // digits.
      t["BeamField63" + std::to_string(e * 2 + side + 1)] = "梁長 * " + s2.whole(base + "１") + "/" + s2.whole(base + "２");
    }
  t["BeamField71"] = s.by("ハンチタイプ", {{1, "下端すべて①"}, {2, "下端すべて②"}, {3, "下一段のみ①"}, {4, "下一段のみ②"}});
  t["BeamField72"] = s.by("吊上げタイプ", {{1, "1ｻｲｽﾞアップを1本"}, {2, "同径を2本"}, {3, "なし"}});
  for (int e = 0; e < 4; ++e) {
    const std::string base = std::string(kElements[e]) + "ハンチ定着";
    // The first figure is printed as the text stored, with "0" for a blank; the second is
    // converted to a number and shortened, with "0" for null.
    t["BeamField73" + std::to_string(e + 1)] = s2.zeroBlank(base + "１") + " + " + (s2.null(base + "２") ? "0" : s2.num(base + "２")) + " mm";
  }
  const std::pair<const char*, const char*> webs[] = {{"81", "腹般"}, {"82", "腹地"}};
  for (const auto& [f, w] : webs) {
    const std::string pre = w;
    // The true flag changes type 4 only: it prints "柱巾/2" instead of a multiple and a length. Both
    // web bar rows use it, for anchorage and for joint.
    t[std::string("BeamField") + f + "1"] = s.anchor(pre + "定着タイプ", true);
    t[std::string("BeamField") + f + "2"] = s.anchor(pre + "継手タイプ", true);
    t[std::string("BeamField") + f + "3"] = s.text(pre + "成長さ") + "㎜以上";
    t[std::string("BeamField") + f + "4"] = s.text(pre + "径");
    t[std::string("BeamField") + f + "5"] = s.text(pre + "本数") + "本";
  }
  t["BeamField83"] = s2.by("腹筋継手連続タイプ", {{0, "（連続梁の継手か所計測･･･主筋と同じ）"}, {1, "（連続梁の継手か所計測･･･継手一般規則による）"}});
  t["BeamField911"] = s.text("巾止般径");
  t["BeamField912"] = s.unit("巾止般ピッチ", "㎜");
  t["BeamField921"] = s.text("巾止地径");
  t["BeamField922"] = s.unit("巾止地ピッチ", "㎜");
  t["BeamField1011"] = s.text("二受般径");
  // Passes the raw value, not its trimmed text, because pitchText treats null and an empty string
  // differently.
  t["BeamField1012"] = standard::pitchText(s.v("二受般ピッチ"));
  t["BeamField1021"] = s.text("二受地径");
  t["BeamField1022"] = standard::pitchText(s.v("二受地ピッチ"));
  t["BeamField103"] = "主筋の二段筋が" + s.fmt("二段受本数", "#0") + "本以上の場合に算出";
}

std::string plateText(const Std& s, const std::string& p) {
  // Column names spell their numbers in full-width digits, so the number is mapped through a
  // table. Index 0 is a filler that lets n match its digit: c(11) reads the column ending in
  // "係数１１".
  const auto c = [&](int n) {
    static const char* const digits[] = {"", "１", "２", "３", "４", "５", "６", "７", "８", "９", "１０", "１１"};
    return s.num(p + "係数" + digits[n]);
  };
  switch (s.code(p + "タイプ")) {
    case 1:
      return "定着記号Ｓ" + s.text(p + "記号");
    case 2:
      return "径倍" + s.num(p + "径倍") + "ｄ";
    case 3:
      return "長さ" + Fmt_Val(Value{s.num(p + "長さ")}, "0.00") + "ｍ";
    case 4:
      return c(1) + "ｄ以上かつ" + c(2) + "/" + c(3) + "Ｄ以上";
    case 5:
      return c(4) + "ｄ以上かつ" + c(5) + "/" + c(6) + "Ｄ以上＋" + c(7) + "ｄ";
    // Every code outside 1 to 5, 0 included, takes this form with coefficients 8 to 11.
    default:
      return c(8) + "ｄ以上かつ" + c(9) + "/" + c(10) + "Ｄ以上＋Ｓ" + c(11);
  }
}

void beam2Page(const Std& s, const Std& s2, StandardPage& p) {
  Texts& t = p.texts;
  const char* const places[] = {"般外", "般中", "般内", "地外", "地中", "地内"};
  for (int b = 0; b < 6; ++b) {
    const std::string pre = std::string("ST") + places[b];
    const std::string n = std::to_string(b + 1);
    t["BeamField1101" + n] = s.text(pre + "形式");
    t["BeamField1102" + n] = s.text(pre + "径");
    t["BeamField1103" + n] = s.unit(pre + "ピッチ", "㎜");
  }
  // A range of 0 stores no entry, so BeamField114 keeps what the layout gives it. The test uses
  // the value cut to a whole number, the text the unrounded one.
  if (s.code("スターラップ割付範囲") != 0) t["BeamField114"] = "割付範囲 " + s.num("スターラップ割付範囲") + "㎜";
  t["BeamField121"] = spiral(s);
  const std::initializer_list<std::pair<int, const char*>> top = {
      {1, "上端筋に加算する"}, {2, "上端１段筋にのみ加算する"}, {3, "上端筋に加算する(通し筋のみ)"}, {4, "上端１段筋にのみ加算する(通し筋のみ)"}};
  t["BeamField1301"] = s.by("柱巾G", top);
  t["BeamField1302"] = s.by("最上階水平定着タイプ", {{0, "内面から一般定着"}, {1, "柱巾を加算して一般定着"}});
  t["BeamField1303"] = s.by("大梁階倍タイプ", {{1, "階倍時は最上階に加算する"}, {2, "階倍時は各階に加算する"}});
  t["BeamField1304"] = s.by("柱巾FG", {{1, "下端筋に加算する"}, {2, "下端１段筋にのみ加算する"}, {3, "下端筋に加算する(通し筋のみ)"}, {4, "下端１段筋にのみ加算する(通し筋のみ)"}});
  t["BeamField1305"] = s.by("柱巾底差", {{1, "底差100㎜を考慮して加算する"}, {2, "底差100㎜を考慮せず加算する"}});
  // Fills cells 1 to 4 of a reinforcement row: start, end, material and diameter. The cells after
  // that differ from row to row, so the code following each call writes them.
  const auto range = [&](const std::string& row, const std::string& pre) {
    t["BeamField14_" + row + "1"] = s2.fmt(pre + "判断基準S", "0.00") + "m";
    t["BeamField14_" + row + "2"] = s2.fmt(pre + "判断基準E", "0.00") + "m";
    t["BeamField14_" + row + "3"] = s2.text(pre + "鉄筋材種");
    t["BeamField14_" + row + "4"] = s2.text(pre + "鉄筋径");
  };
  range("1", "縦補強1");
  const std::string count = s2.text("縦補強1本数");
  // A bar count takes precedence over a pitch, and the cell not in use shows "--". A count of "3"
  // gives "3本" and "--"; a blank or "0" gives "--" and the pitch in mm.
  const bool byCount = !count.empty() && count != "0";
  t["BeamField14_15"] = byCount ? count + "本" : "--";
  // Digits in these column names are full-width in some and half-width in others (縦補強1本数,
  // 縦補強１ピッチ). They are part of the lookup key, so making them uniform here would ask for a
  // different column.
  t["BeamField14_16"] = byCount ? "--" : s2.text("縦補強１ピッチ") + "mm";
  range("2", "縦補強2");
  t["BeamField14_25"] = s2.text("縦補強2ピッチ") + "mm";
  range("3", "横補強");
  t["BeamField14_35"] = s2.text("横補強ピッチ") + "mm";
  t["BeamField1401"] = s2.code("縦補強２ＳＴＰフラグ") == 1 ? "STPと同材種同径同ピッチ" : "";
  t["BeamField1402"] = s2.code("横補強ＳＴＰフラグ") == 1 ? "STPと同材種同径同ピッチ" : "";
  const char* const pairs[] = {"縦補強１定着", "縦補強２定着", "横補強定着", "縦補強１継手", "縦補強２継手", "横補強継手"};
  for (int i = 0; i < 6; ++i) t["BeamField140" + std::to_string(i + 3)] = s2.pair(std::string(pairs[i]) + "１", std::string(pairs[i]) + "２");
  const char* const plates[] = {"プレ一般終上", "プレ一般終下", "プレ一般水上", "プレ一般水下", "プレ最上終上", "プレ最上終下", "プレ最上水上", "プレ最上水下"};
  for (int i = 0; i < 8; ++i) t["BeamField150" + std::to_string(i + 1)] = plateText(s2, plates[i]);
}

void floorPage(const Std& s, const Std& v, StandardPage& p) {
  Texts& t = p.texts;
  t["FloorField11"] = "<スラブ> 床版ごとに" + s.fmt("継手箇所1", "0.0") + "か所の継手があるものとみなし､" + s.fmt("継手床長", "0.0") + "ｍごとに" +
                      s.fmt("継手箇所2", "0.0") + "か所の継手を加える｡";
  t["FloorField12"] = "<礎　版> 床版ごとに" + s.fmt("礎版継手箇所1", "0.0") + "か所の継手があるものとみなし､" + s.fmt("礎版継手床長", "0.0") + "ｍごとに" +
                      s.fmt("礎版継手箇所2", "0.0") + "か所の継手を加える｡";
  const char* const bars[] = {"上定着", "上継手", "上余長異", "上余長丸", "下定着", "下継手", "下余長異", "下余長丸"};
  for (int i = 0; i < 8; ++i) {
    // One pass fills three table rows, for slab, footing slab and void slab, the last from v. For
    // i = 5 (下継手) the cells are 22, 26 and 42, that is FloorField222, FloorField226 and
    // FloorField242.
    const std::string cell = std::to_string(i < 4 ? 11 + i : 17 + i);  // 11…14, 21…24
    t["FloorField2" + cell] = s.anchor(std::string("ス") + bars[i] + "タイプ");
    t["FloorField2" + std::to_string(std::stoi(cell) + 4)] = s.anchor(std::string("礎") + bars[i] + "タイプ");
    t["FloorField2" + std::to_string(i < 4 ? 31 + i : 37 + i)] = v.anchor(std::string("ボ") + bars[i] + "タイプ");
  }
  t["FloorField250"] = s.zeroBlank("スハンチクロス筋定着");
  t["FloorField31"] = s.anchor("片上定着タイプ");
  t["FloorField32"] = s.anchor("片下定着タイプ");
  t["FloorField33"] = s.anchor("片補強定着タイプ");
  t["FloorField34"] = s.anchor("片補強継手タイプ");
  t["FloorField41"] = s.anchor("開補強定着タイプ");
  t["FloorField42"] = s.anchor("開補強継手タイプ");
  // ⑤ shows its table only for a width-stop bar; ⑥ then moves a line down
  int step = 0;
  if (s.code("巾止タイプ") == 0) t["FloorField_H50"] = "なし";
  if (s.code("巾止タイプ") == 1) {
    step = 1;
    for (const char* c : {"H_Label51", "H_Label52", "H_Label53", "H_Label54"}) p.shown[c] = true;
    for (int i = 1; i <= 8; ++i) p.shown["H_Line" + std::to_string(i)] = true;
    t["FloorField_H51"] = s.text("巾止材種");
    t["FloorField_H52"] = s.text("巾止径");
    t["FloorField_H53"] = standard::pitchText(s.v("巾止ピッチ"));
    t["FloorField_H54"] = s.unit("巾止厚", "㎜");
  }
  const std::string at = step == 0 ? "1" : "2";      // placement A or B
  const std::string table = step == 0 ? "5" : "6";  // its material and diameter captions
  p.shown["H_Label6" + at] = true;
  bool anyTable = false;
  // Handles one support bar block, for slab (first = 1) or footing slab (first = 3). Code 0 prints
  // "計算しない", code 1 shows the material and diameter table, and other codes do nothing. It captures
  // by reference, so at and table must be settled before the first call.
  const auto support = [&](const char* calc, const char* material, const char* diameter, const std::string& field, int first) {
    if (s.code(calc) == 0) t["FloorField_H6" + at + field] = "計算しない";
    if (s.code(calc) != 1) return;
    anyTable = true;
    p.shown["H_Label6" + table + std::to_string(first)] = true;
    p.shown["H_Label6" + table + std::to_string(first + 1)] = true;
    // its rules: the column sides (slab 1…3, footing slab 4…6 of the placement) and the three
    // across (slab 61…63, footing slab 65…67; one further in placement B)
    const int across = (first == 1 ? 61 : 65) + (at == "2" ? 1 : 0);
    // For the footing slab in placement B this shows H_Line624 to H_Line626 and H_Line66 to
    // H_Line68. detail hides every rule without a flag, so each one needed has to be named.
    for (int i = 0; i < 3; ++i) {
      p.shown["H_Line6" + at + std::to_string((first == 1 ? 1 : 4) + i)] = true;
      p.shown["H_Line" + std::to_string(across + i)] = true;
    }
    t["FloorField_H6" + table + std::to_string(first)] = s.text(material);
    t["FloorField_H6" + table + std::to_string(first + 1)] = s.text(diameter);
  };
  if (s.code("受筋計算") == 0 || s.code("受筋計算") == 1) p.shown["H_Label6" + at + "1"] = true;
  support("受筋計算", "受筋材種コード", "受筋径", "1", 1);
  p.shown["H_Label6" + at + "2"] = true;
  support("礎版受筋計算", "礎版受筋材種コード", "礎版受筋径", "2", 3);
  // Both support calls share one step, however many of them print a table. With the ⑤ table and a
  // support table step reaches 2 and the line goes to FloorField_H633; with neither it stays at
  // FloorField_H631.
  if (anyTable) ++step;
  t["FloorField_H63" + std::to_string(step + 1)] = s.by("受筋定着タイプ", {{0, "<定着>主筋と同じ"}, {1, "<定着>床版が連続する場合でも両側定着"}});
}

void wallPage(const Std& s, StandardPage& p) {
  Texts& t = p.texts;
  t["WallField1"] = "縦筋は各階ごとに" + s.fmt("継手箇所1", "0.0") + "か所の継手があるものとみなす｡";
  const char* const groups[] = {"主定着", "主継手", "開定着縦", "開定着横", "開定着斜", "コナ定着", "コナ継手", "スリ定着", "スリ継手"};
  for (int i = 0; i < 9; ++i) {
    t["WallField21" + std::to_string(i + 1)] = s.anchor(std::string("普通") + groups[i] + "タイプ");
    t["WallField22" + std::to_string(i + 1)] = s.anchor(std::string("耐力") + groups[i] + "タイプ");
  }
  t["WallField31"] = s.by("縦主筋計算タイプ", {{0, "壁高＋定着＋継手"}, {1, "階高＋定着＋継手"}});
  for (const char* c : {"WallFieldL1", "WallFieldL2", "WallFieldL5", "WallFieldL6"}) p.shown[c] = true;
  t["WallField41"] = s.by("普通開口縦タイプ", {{0, "開口高より定着"}, {1, "壁高より定着"}});
  t["WallField42"] = s.by("普通開口横タイプ", {{0, "開口巾より定着"}, {1, "壁巾より定着"}});
  t["WallField43"] = s.by("耐力開口縦タイプ", {{0, "開口高より定着"}, {1, "壁高より定着"}});
  t["WallField44"] = s.by("耐力開口横タイプ", {{0, "開口巾より定着"}, {1, "壁巾より定着"}});
  const char* const opening[] = {"縦", "横", "斜"};
  for (int i = 0; i < 3; ++i) {
    // Each direction takes two neighbouring controls, diameter then count: i = 1 (横) fills
    // WallField53 and WallField54.
    t["WallField5" + std::to_string(i * 2 + 1)] = s.text(std::string("開口補強") + opening[i] + "径");
    t["WallField5" + std::to_string(i * 2 + 2)] = s.unit(std::string("開口補強") + opening[i] + "本数", "本");
  }
  t["WallField61"] = s.text("コ補強上下径");
  t["WallField62"] = s.unit("コ補強上下本数", "本");
  t["WallField63"] = s.text("コ補強縦径");
  t["WallField64"] = s.unit("コ補強縦本数", "本");
  t["WallField71"] = s.text("巾止径");
  t["WallField72"] = standard::pitchText(s.v("巾止ピッチ"));
  t["WallField81"] = s.by("本数割付タイプ", {{0, "スパン長"}, {1, "スパン長－0.05m"}});
  t["WallField82"] = s.by("本数算出タイプ", {{0, "切り上げ＋１本"}, {1, "切り上げ"}});
  t["WallField91"] = s.anchor("かんざし定着タイプ");
  t["WallField92"] = s.anchor("縦補強最下定着タイプ");
  t["WallField101"] = s.by("開口部型枠計測", {{0, "計測しない"}, {1, "壁と接する部分にのみ計測する"}, {2, "無条件で四辺計測する"}});
  // The two corner bar settings share this code. Setting 1 fills WallField1101 and WallField1102,
  // setting 2 fills WallField1103 and WallField1104, and their columns are told apart by a
  // full-width digit. Codes not handled store no entry, so the layout's text stays.
  for (int k = 1; k <= 2; ++k) {
    const std::string crb = "ＣＲＢ" + std::string(k == 1 ? "１" : "２");
    const std::string at = std::to_string(k == 1 ? 1 : 3);
    switch (s.code(crb + "タイプ")) {
      case 0:
        t["WallField110" + at] = "ﾘｽﾄのｺｰﾅｰ補強筋上径または下径";
        break;
      case 1:
        t["WallField110" + at] = "横主筋と同径(ただしD10以下は1ｻｲｽﾞｱｯﾌﾟ)";
        break;
      case 2:
        t["WallField110" + at] = "鉄筋径  D" + s.text(crb + "径");
        break;
      case 3:
        t["WallField110" + at] = "自動算出しない";
        break;
    }
    const std::string count = std::to_string(k == 1 ? 2 : 4);
    if (s.code(crb + "本数") == 0) t["WallField110" + count] = "ﾘｽﾄのｺｰﾅｰ補強筋上本数または下本数";
    if (s.code(crb + "本数") == 1)
      t["WallField110" + count] = "ﾀﾞﾌﾞﾙ " + s.text(crb + "Ｗ") + "本　ｼﾝｸﾞﾙ " + s.text(crb + "Ｓ") + "本  ﾁﾄﾞﾘ " + s.text(crb + "Ｔ") + "本";
  }
  // The first length is trimmed as text before it becomes a number, and both lengths drop their
  // fraction.
  t["WallField1105"] = std::to_string(static_cast<long>(NullToVal(Value{s.text("床補強長さ１")}))) + "d + " + s.whole("床補強長さ２") + " mm";
  const std::string material = s.text("床補強材種コード");
  t["WallField1106"] = material.empty() ? "0" : material;
  t["WallField1107"] = s.num("床補強径");
  t["WallField1108"] = s.num("床補強ピッチ") + " mm";
  t["WallField121"] = s.by("小口型枠計測", {{0, "概要６の接続部面積で減する"}, {1, "壁厚200㎜以上で減する"}});
}

void stairPage(const Std& s, StandardPage& p) {
  Texts& t = p.texts;
  const char* const ten[] = {"通上定着", "通上継手", "通下定着", "通下継手", "イナ定着", "イナ継手", "段上定着", "段上継手", "段下定着", "段下継手"};
  for (int i = 0; i < 10; ++i) {
    // The same ten parts are read twice with a different first character. For i = 3, StairField1_4
    // reads "二通下継手タイプ" and StairField1_14 reads "片通下継手タイプ".
    t["StairField1_" + std::to_string(i + 1)] = s.anchor(std::string("二") + ten[i] + "タイプ");
    t["StairField1_" + std::to_string(i + 11)] = s.anchor(std::string("片") + ten[i] + "タイプ");
  }
  const char* const landing[] = {"踊通上定着", "踊通上継手", "踊通下定着", "踊通下継手"};
  for (int i = 0; i < 4; ++i) t["StairField2_" + std::to_string(i + 1)] = s.anchor(std::string(landing[i]) + "タイプ");
  const char* const reinf[] = {"段斜補強定着", "段斜補強継手", "段端補強定着", "段端補強継手", "踊端補強定着", "踊端補強継手"};
  for (int i = 0; i < 6; ++i) t["StairField3_" + std::to_string(i + 1)] = s.anchor(std::string(reinf[i]) + "タイプ");
  t["StairField4_1"] = s.by("上蓋型枠タイプ", {{0, "計算しない"}, {1, "計算する"}});
  t["StairField5_1"] = s.by("二イナ定着数", {{1, "１か所"}, {2, "２か所"}});
  t["StairField5_2"] = s.by("片イナ定着数", {{1, "１か所"}, {2, "２か所"}});
}

void zatuPage(const Std& s, StandardPage& p) {
  Texts& t = p.texts;
  const char* const groups[] = {"縦筋", "横筋", "上部", "下部", "アゴ縦", "アゴ横", "コナ"};
  for (int i = 0; i < 7; ++i) {
    t["ZATU1_T" + std::to_string(i + 1)] = s.anchor(std::string(groups[i]) + "定着タイプ");
    t["ZATU1_G" + std::to_string(i + 1)] = s.anchor(std::string(groups[i]) + "継手タイプ");
  }
  // The first wording needs a stored 0. Null would also read as 0, so it is ruled out first and
  // falls to the second wording.
  t["Field1"] = !s.null("交差部計算") && s.code("交差部計算") == 0 ? "端部記号を考慮して数量計算する" : "入力スパン長で数量計算する";
  t["Fld_2"] = "";
  t["Fld_2A"] = "切り上げ " + s.text("コーナー補正本数０");
  t["Fld_2B"] = "切り上げ " + s.text("コーナー補正本数１");
  t["Fld_2C"] = "切り上げ " + s.text("コーナー補正本数２");
}

}  // namespace

std::string anchorText(const Rows::Row& row, const std::string& typeColumn, bool columnWidth) {
  // Cuts the ending "タイプ" by its byte length to get the stem the other columns share, so the name
  // passed in must end with it. From "継手タイプ" the stem is "継手"; with type 2 and "継手径倍" holding 40,
  // the result is "40d".
  const std::string base = typeColumn.substr(0, typeColumn.size() - std::string("タイプ").size());
  const Std s{row};
  switch (s.code(typeColumn)) {
    case 1: {
      const std::string mark = s.text(base + "記号");
      return mark.empty() ? "" : "S" + mark;
    }
    case 2: {
      const std::string multiple = s.text(base + "径倍");
      return multiple.empty() ? "" : multiple + "d";
    }
    case 3:
      return s.metres(base + "長さ");
    case 4:
      // With columnWidth set, the multiple and length columns are not read at all.
      if (columnWidth) return "柱巾/2";
      return s.text(base + "かつ径倍") + "dかつ" + s.metres(base + "かつ長さ");
    // Any code outside 1 to 4 prints this word in the cell, unlike the other lookups here, which
    // leave it blank.
    default:
      return "Error.";
  }
}

std::string jointKind(int code) {
  switch (code) {
    case 0:
      return "重ね";
    case 1:
      return "圧接";
    case 2:
      return "機械";
    case 3:
      return "溶接";
    default:
      return "";
  }
}

// Works on characters, not on the number: the first character, a point, then the last two
// characters, so "0.20" gives "0.20m". Null returns before this and prints no unit.
std::string pitchText(const Value& v) {
  if (platform::db::isNull(v)) return "";
  const std::string s = NullToStr(v);
  if (s.empty()) return ".m";
  std::string joined = s.substr(0, 1) + "." + (s.size() >= 2 ? s.substr(s.size() - 2) : s);
  // For "0.0" the last two characters are ".0", which doubles the point; this restores two
  // decimals.
  if (joined == "0..0") joined = "0.00";
  return joined + "m";
}

}  // namespace standard

namespace {
// Indexed by page number, which starts at 1, so entry 0 is a blank filler.
const char* const kStandardTitles[] = {"", "基礎基準", "柱基準", "梁基準", "梁基準2", "床基準", "壁基準", "階段基準", "雑基準"};
using standard::Std;
}  // namespace

PartStandardReport::PartStandardReport() : layout_(core::parseLayout(layouts::partStandard(), "部位別基準リスト")) {
  int page = 0;
  for (const auto& t : layout_.section(core::SectionKind::Detail).texts) {
    // A control named "StdPage" plus one digit marks the start of that page, and the controls
    // after it belong to the page until the next marker. The order of the layout therefore
    // matters. Controls before the first marker get 0, which matches no page.
    if (t.name.size() == 8 && t.name.compare(0, 7, "StdPage") == 0) page = t.name[7] - '0';
    // One entry per text control, in layout order; detail uses the same index for both lists.
    pageOf_.push_back(page);
  }
}

bool PartStandardReport::prepare(print::PrintJob& job) {
  job_ = &job;
  pages_.clear();
  standard::Source src{job.project};
  const bool intl = internationalRebar(job.project);
  const auto add = [&](int index, const Rows& main, const std::function<void(StandardPage&)>& fill) {
    // An empty main table skips its page without calling fill. That is why the builders below can
    // read row 0 unchecked.
    if (main.empty()) return;
    StandardPage p{index, kStandardTitles[index], {}, {}};
    fill(p);
    pages_.push_back(std::move(p));
  };
  const auto first = [](const Rows& rows, const char* table) {
    // A companion table must have a row once its main table has one. The check runs inside the
    // fill functions, so an empty companion raises no error when the page is skipped anyway.
    if (rows.empty()) throw std::runtime_error(std::string("「") + table + "」に行がありません。");
    return Std{rows[0]};
  };
  const Rows base = src.open("基礎基準");
  add(1, base, [&](StandardPage& p) {
    basePage(Std{base[0]}, p);
    basePageRest(Std{base[0]}, p, intl ? "T" : "D");
  });
  const Rows column = src.open("柱基準");
  // Checked here as well as in add, so the diameter table is not queried when there is no page to
  // use it.
  if (!column.empty()) {
    const Rows diameters = src.open("柱基準部位径別継手設定");
    add(2, column, [&](StandardPage& p) { bridgePage(Std{column[0]}, diameters, intl, p); });
  }
  const Rows beam = src.open("梁基準");
  const Rows beam2 = src.open("梁基準２");
  if (!beam.empty()) {
    const Rows diameters = src.open("梁基準部位径別継手設定");
    add(3, beam, [&](StandardPage& p) { beamPage(Std{beam[0]}, first(beam2, "梁基準２"), diameters, intl, p); });
  }
  // Page 4 draws on the same two rows as page 3, so the two pages appear or drop out together.
  add(4, beam, [&](StandardPage& p) { beam2Page(Std{beam[0]}, first(beam2, "梁基準２"), p); });
  const Rows floor = src.open("床基準");
  const Rows voids = src.open("ボイド基準");
  add(5, floor, [&](StandardPage& p) { floorPage(Std{floor[0]}, first(voids, "ボイド基準"), p); });
  const Rows wall = src.open("壁基準");
  add(6, wall, [&](StandardPage& p) { wallPage(Std{wall[0]}, p); });
  const Rows stair = src.open("階段基準");
  add(7, stair, [&](StandardPage& p) { stairPage(Std{stair[0]}, p); });
  const Rows zatu = src.open("雑基準");
  add(8, zatu, [&](StandardPage& p) { zatuPage(Std{zatu[0]}, p); });
  return !pages_.empty();
}

void PartStandardReport::reportStart(core::ReportRun&) {
  counters_.start();
  // Rewinds to the first page while pages_ stays as prepared, so a new run prints the same content
  // without reading the tables again.
  page_ = 0;
}

void PartStandardReport::pageHeader(core::ReportRun& run) {
  if (cancelRun(run, job_->state)) return;
  print::Set_Header(run, job_->state, page_ < pages_.size() ? pages_[page_].title : "", counters_.shown(job_->state));
}

void PartStandardReport::detail(core::ReportRun& run) {
  core::SectionState& section = run.detail();
  // Cleared on every call, because the previous page set it to break afterwards; the last page and
  // the early return below must not ask for another break.
  section.newPage = core::kNewPageNone;
  if (cancelRun(run, job_->state) || page_ >= pages_.size()) return;
  const StandardPage& p = pages_[page_];
  const auto& original = layout_.section(core::SectionKind::Detail).texts;
  for (std::size_t i = 0; i < original.size(); ++i) {
    core::TextControl& t = run.text(original[i].name);
    // Copies the whole control back from the layout, since one detail section serves all pages and
    // would otherwise carry over the text of the page before.
    t = original[i];
    const auto shown = p.shown.find(original[i].name);
    // Belonging to the page comes first: a flag set by the builder can replace the layout's
    // visibility, but cannot bring up a control of another page.
    t.visible = pageOf_[i] == p.index && (shown == p.shown.end() ? original[i].visible : shown->second);
  }
  // The rules show only where the page's builder shows them (the tables it prints).
  for (const auto& l : layout_.section(core::SectionKind::Detail).lines) {
    const auto shown = p.shown.find(l.name);
    run.line(l.name).visible = shown != p.shown.end() && shown->second;
  }
  // Has to follow the restore loop, which would overwrite these texts. Controls without an entry
  // keep the layout's text.
  for (const auto& [name, text] : p.texts) run.text(name).text = text;
  run.placeLine();
  // Moves on only after the page is filled. With 3 pages, the first two calls ask for a break
  // after the section and the third ends the count.
  if (++page_ >= pages_.size())
    counters_.end();
  else
    section.newPage = core::kNewPageAfter;
}

void PartStandardReport::pageFooter(core::ReportRun& run) { closePage(run, job_->state, counters_); }

}  // namespace estimator::output::reports
