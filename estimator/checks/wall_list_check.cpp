#include <optional>
#include <span>
#include <string>
#include <vector>

#include "estimator/checks/check_state.h"
#include "estimator/checks/check_text.h"
#include "estimator/checks/field_table.h"
#include "estimator/checks/summary_element.h"
#include "estimator/checks/table_walk.h"
#include "estimator/checks/wall_checks.h"

namespace estimator::checks {

namespace {

// The walls' own entry in the element names.
constexpr int kWallElement = 10;

using P = FieldPattern;
using G = FieldGate;

// What a rule of a list record tests. Value: a filled field against its FieldRule. Missing: the
// field is not filled (a Null field too). Needs: the field is not filled while `other` is.
// Differs: a filled field, valid by its rule, equal to `other` as stored.
enum class Test { Value, Missing, Needs, Differs };

struct ListRule {
  FieldRule rule;
  Test test = Test::Value;
  const char* other = nullptr;
};

// The sheet line of a code: its first two characters, but where a rule names its own line.
std::string_view lineOf(std::string_view code) { return code.substr(0, 2); }

bool textIs(const std::string& text, std::initializer_list<std::string_view> accepted) {
  for (std::string_view a : accepted)
    if (text == a) return true;
  return false;
}

// A count of one character where "0" is a count too.
bool numberOrZero(const CheckContext&, const FieldRow&, const std::string& t) {
  return t == "0" || Fld_NumChkNonZero(t, static_cast<int>(t.size()));
}
// A pitch or thickness of three characters where "  0" means none.
bool numberOrNone(const CheckContext&, const FieldRow&, const std::string& t) {
  return t == "  0" || Fld_NumChkNonZero(t, static_cast<int>(t.size()));
}
bool type123(const CheckContext&, const FieldRow&, const std::string& t) { return textIs(t, {"1", "2", "3"}); }
// A digit 3 to 9 dividing a wall into end zones.
bool zoneDivisor(const CheckContext&, const FieldRow&, const std::string& t) {
  const std::string_view v = trimmed(t);
  return Fld_NumChkNonZero(t, static_cast<int>(t.size())) && v != "1" && v != "2";
}
bool singleDigit123(const CheckContext&, const FieldRow&, const std::string& t) {
  return t.size() == 1 && t[0] >= '1' && t[0] <= '3';
}
bool trimmedOne(const CheckContext&, const FieldRow&, const std::string& t) { return trimmed(t) == "1"; }

bool digit14(char c) { return c >= '1' && c <= '4'; }

}  // namespace

// An anchorage entry of three characters: a length, an anchorage symbol S1 to S4 (left or right
// aligned) or a multiple of the diameter ("40D").
bool wallAnchorage(std::string_view t) {
  if (t.size() != 3) return false;
  if (Fld_NumChk(t, 3)) return true;
  if (t[0] == 'S' && digit14(t[1]) && t[2] == ' ') return true;
  if (t[0] == ' ' && t[1] == 'S' && digit14(t[2])) return true;
  return Fld_NumChk(t.substr(0, 2), 2) && t[2] == 'D';
}

namespace {

bool wallAnchorageField(const CheckContext&, const FieldRow&, const std::string& t) { return wallAnchorage(t); }
// The cap bars' anchorage of four characters: four filled cells are a length ("0000" is none);
// fewer an anchorage entry in the first three (when the first is not a blank) or the last three.
bool capAnchorage(const CheckContext&, const FieldRow&, const std::string& t) {
  if (trimmed(t).size() == 4) return Fld_NumChkNonZero(t, 4);
  if (t.size() < 3) return false;
  return wallAnchorage(t[0] != ' ' ? std::string_view(t).substr(0, 3) : std::string_view(t).substr(t.size() - 3));
}

ListRule v(const char* field, P pattern, const char* code, G gate) {
  return {{field, 0, pattern, code, nullptr, gate}};
}
ListRule c(const char* field, FieldPredicate valid, const char* code, G gate) {
  return {{field, 0, P::Custom, code, nullptr, gate, nullptr, valid}};
}
ListRule missing(const char* field, const char* code, G gate) { return {{field, 0, P::Custom, code, nullptr, gate}, Test::Missing}; }
ListRule needs(const char* field, const char* given, const char* code, G gate) {
  return {{field, 0, P::Custom, code, nullptr, gate}, Test::Needs, given};
}
ListRule differs(const char* field, const char* first, const char* code, G gate) {
  return {{field, 0, P::Diameter, code, nullptr, gate}, Test::Differs, first};
}

// The value rules of a wall-list record in the order their codes are written.
const std::vector<ListRule>& wallValueRules() {
  static const std::vector<ListRule> rules = [] {
    const G a = G::Always, b = G::Bars;
    std::vector<ListRule> r{
        v("階１", P::VerticalStorey, "W10020", a),
        v("階２", P::VerticalStorey, "W10030", a),
        v("コンクリート強度", P::Concrete, "W10040", G::Concrete),
        // Bars of line W1 and the two slit groups of line W2.
        {{"ＳＷＴ", 0, P::Chars, "W10050", nullptr, b, "SWT"}},
        v("縦筋外材種１", P::Material, "W10060", b),
        v("縦筋外径１", P::Diameter, "W10070", b),
        missing("縦筋外径１", "W10400", b),
        v("縦筋外材種２", P::Material, "W10080", b),
        v("縦筋外径２", P::Diameter, "W10090", b),
        differs("縦筋外径２", "縦筋外径１", "W10970", b),
        v("縦筋外ピッチ", P::Number, "W10100", b),
        needs("縦筋外ピッチ", "縦筋外径１", "W10410", b),
        v("横筋外材種１", P::Material, "W10110", b),
        v("横筋外径１", P::Diameter, "W10120", b),
        missing("横筋外径１", "W10420", b),
        v("横筋外材種２", P::Material, "W10130", b),
        v("横筋外径２", P::Diameter, "W10140", b),
        differs("横筋外径２", "横筋外径１", "W10980", b),
        v("横筋外ピッチ", P::Number, "W10150", b),
        needs("横筋外ピッチ", "横筋外径１", "W10430", b),
        v("巾止材種", P::Material, "W10160", b),
        v("巾止径", P::Diameter, "W10170", b),
        c("巾止ピッチ", &numberOrNone, "W10180", b),
        v("開口縦材種", P::Material, "W10190", b),
        v("開口縦径", P::Diameter, "W10200", b),
        c("開口縦本数", &numberOrZero, "W10210", b),
        v("開口横材種", P::Material, "W10220", b),
        v("開口横径", P::Diameter, "W10230", b),
        c("開口横本数", &numberOrZero, "W10240", b),
        v("開口斜材種", P::Material, "W10250", b),
        v("開口斜径", P::Diameter, "W10260", b),
        c("開口斜本数", &numberOrZero, "W10270", b),
        c("上下外タイプ", &type123, "W10280", b),
        v("上下外材種", P::Material, "W10290", b),
        v("上下外径", P::Diameter, "W10300", b),
        v("上下外ピッチ", P::Number, "W10310", b),
        v("上下外長さ", P::Number, "W10320", b),
        v("スリット縦材種", P::Material, "W10330", b),
        v("スリット縦径", P::Diameter, "W10340", b),
        v("スリット縦本数", P::Number, "W10350", b),
        v("スリット軸補強横材種", P::Material, "W20670", b),
        v("スリット軸補強横径", P::Diameter, "W20680", b),
        v("スリット軸補強横本数", P::Number, "W20690", b),
        v("スリット横材種", P::Material, "W10360", b),
        v("スリット横径", P::Diameter, "W10370", b),
        v("スリット横ピッチ", P::Number, "W10380", b),
        v("スリット水平材種", P::Material, "W20361", b),
        v("スリット水平径", P::Diameter, "W20371", b),
        v("スリット水平ピッチ", P::Number, "W20381", b),
        c("縦筋上定着長さ１", &wallAnchorageField, "W11041", b),
        v("縦筋上定着長さ２", P::Number, "W11042", b),
        v("キャップ垂直材種１", P::Material, "W11043", b),
        v("キャップ垂直径１", P::Diameter, "W11045", b),
        v("キャップ垂直材種２", P::Material, "W11050", b),
        v("キャップ垂直径２", P::Diameter, "W11052", b),
        v("キャップ垂直ピッチ", P::Number, "W11056", b),
        c("キャップ定着長さ", &capAnchorage, "W11059", b),
        // Line W2.
        v("厚", P::Number, "W20010", a),
        v("型枠種別", P::Formwork, "W20020", G::Formwork),
        {{"耐力壁指示", 0, P::Chars, "W20030", nullptr, b, "T"}},
        v("縦筋内材種１", P::Material, "W20040", b),
        v("縦筋内径１", P::Diameter, "W20050", b),
        v("縦筋内材種２", P::Material, "W20060", b),
        v("縦筋内径２", P::Diameter, "W20070", b),
        differs("縦筋内径２", "縦筋内径１", "W20590", b),
        v("縦筋内ピッチ", P::Number, "W20080", b),
        needs("縦筋内ピッチ", "縦筋内径１", "W20660", b),
        v("横筋内材種１", P::Material, "W20090", b),
        v("横筋内径１", P::Diameter, "W20100", b),
        v("横筋内材種２", P::Material, "W20110", b),
        v("横筋内径２", P::Diameter, "W20120", b),
        differs("横筋内径２", "横筋内径１", "W20600", b),
        v("横筋内ピッチ", P::Number, "W20130", b),
        needs("横筋内ピッチ", "横筋内径１", "W20670", b),
        v("コーナー上材種", P::Material, "W20140", b),
        v("コーナー上径", P::Diameter, "W20150", b),
        c("コーナー上本数", &numberOrZero, "W20160", b),
        v("コーナー下材種", P::Material, "W20170", b),
        v("コーナー下径", P::Diameter, "W20180", b),
        c("コーナー下本数", &numberOrZero, "W20190", b),
        v("コーナー縦材種", P::Material, "W20200", b),
        v("コーナー縦径", P::Diameter, "W20210", b),
        c("コーナー縦本数", &numberOrZero, "W20220", b),
        c("上下内タイプ", &type123, "W20230", b),
        v("上下内材種", P::Material, "W20240", b),
        v("上下内径", P::Diameter, "W20250", b),
        v("上下内ピッチ", P::Number, "W20260", b),
        v("上下内長さ", P::Number, "W20610", b),
        c("縦筋下定着長さ１", &wallAnchorageField, "W20945", b),
        v("縦筋下定着長さ２", P::Number, "W20946", b),
        c("縦筋梁成", &trimmedOne, "W20947", b),
        v("キャップ水平材種１", P::Material, "W20948", b),
        v("キャップ水平径１", P::Diameter, "W20950", b),
        v("キャップ水平材種２", P::Material, "W20955", b),
        v("キャップ水平径２", P::Diameter, "W20957", b),
        v("キャップ水平ピッチ", P::Number, "W20961", b),
    };
    return r;
  }();
  return rules;
}

// After the value rules of both lines: the summary element, then these of line W2.
const ListRule kWallLastRules[] = {
    c("記号印刷", &trimmedOne, "W20660", G::Always),
    c("壁種別", &singleDigit123, "W20941", G::Always),
    c("PC厚", &numberOrNone, "W20942", G::Always),
};

// A field a filled trigger needs: {field needed, trigger, code, gate}.
struct WallNeed {
  const char* field;
  const char* trigger;
  const char* code;
  G gate;
};

const WallNeed kWallNeeds[] = {
    {"階１", "記号", "W10390", G::Always},
    {"厚", "記号", "W10440", G::Always},
    {"階１", "階２", "W10460", G::Always},
    {"縦筋外径２", "縦筋外材種２", "W10540", G::Bars},
    {"縦筋外径１", "縦筋外径２", "W10560", G::Bars},
    {"縦筋外径１", "縦筋外ピッチ", "W10570", G::Bars},
    {"横筋外径２", "横筋外材種２", "W10610", G::Bars},
    {"横筋外径１", "横筋外径２", "W10630", G::Bars},
    {"横筋外径１", "横筋外ピッチ", "W10640", G::Bars},
    {"上下外径", "上下外タイプ", "W10810", G::Bars},
    {"上下外径", "上下外材種", "W10820", G::Bars},
    {"上下外タイプ", "上下外径", "W11020", G::Bars},
    {"上下外ピッチ", "上下外径", "W10830", G::Bars},
    {"上下外径", "上下外ピッチ", "W10840", G::Bars},
    {"上下外径", "上下外長さ", "W10850", G::Bars},
    {"上下外ピッチ", "上下外長さ", "W10860", G::Bars},
    {"スリット縦径", "スリット縦材種", "W10870", G::Bars},
    {"スリット縦本数", "スリット縦材種", "W10880", G::Bars},
    {"スリット縦本数", "スリット縦径", "W10890", G::Bars},
    {"スリット縦径", "スリット縦本数", "W10900", G::Bars},
    {"スリット横径", "スリット横材種", "W10910", G::Bars},
    {"スリット横ピッチ", "スリット横材種", "W10920", G::Bars},
    {"スリット横ピッチ", "スリット横径", "W10930", G::Bars},
    {"スリット横径", "スリット横ピッチ", "W10940", G::Bars},
    {"縦筋内径２", "縦筋内材種２", "W20300", G::Bars},
    {"縦筋内径１", "縦筋内径２", "W20320", G::Bars},
    {"縦筋内径１", "縦筋内ピッチ", "W20330", G::Bars},
    {"横筋内径２", "横筋内材種２", "W20370", G::Bars},
    {"横筋内径１", "横筋内径２", "W20390", G::Bars},
    {"横筋内径１", "横筋内ピッチ", "W20400", G::Bars},
    {"上下内径", "上下内タイプ", "W20530", G::Bars},
    {"上下内径", "上下内材種", "W20540", G::Bars},
    {"上下内タイプ", "上下内径", "W20650", G::Bars},
    {"上下内ピッチ", "上下内径", "W20550", G::Bars},
    {"上下内径", "上下内ピッチ", "W20560", G::Bars},
    {"上下内径", "上下内長さ", "W20570", G::Bars},
    {"上下内ピッチ", "上下内長さ", "W20580", G::Bars},
    {"スリット軸補強横径", "スリット軸補強横材種", "W20870", G::Bars},
    {"スリット軸補強横本数", "スリット軸補強横材種", "W20880", G::Bars},
    {"スリット軸補強横本数", "スリット軸補強横径", "W20890", G::Bars},
    {"スリット軸補強横径", "スリット軸補強横本数", "W20900", G::Bars},
    {"スリット水平径", "スリット水平材種", "W20910", G::Bars},
    {"スリット水平ピッチ", "スリット水平材種", "W20920", G::Bars},
    {"スリット水平ピッチ", "スリット水平径", "W20930", G::Bars},
    {"スリット水平径", "スリット水平ピッチ", "W20940", G::Bars},
};

// Cap bars of a double or unknown arrangement: what a filled field needs.
const WallNeed kCapNeeds[] = {
    {"キャップ垂直径１", "キャップ垂直材種１", "W11046", G::Bars},
    {"キャップ垂直径１", "キャップ垂直ピッチ", "W11047", G::Bars},
    {"キャップ垂直径１", "キャップ垂直径２", "W11055", G::Bars},
    {"キャップ垂直径２", "キャップ垂直材種２", "W11053", G::Bars},
    {"キャップ垂直ピッチ", "キャップ垂直径１", "W11057", G::Bars},
    {"キャップ水平径１", "キャップ水平材種１", "W20951", G::Bars},
    {"キャップ水平径１", "キャップ水平ピッチ", "W20952", G::Bars},
    {"キャップ水平径１", "キャップ水平径２", "W20960", G::Bars},
    {"キャップ水平径２", "キャップ水平材種２", "W20958", G::Bars},
    {"キャップ水平ピッチ", "キャップ水平径１", "W20962", G::Bars},
};

// Fields a single arrangement ("S") leaves blank: {field, code}.
struct Forbid {
  const char* field;
  const char* code;
};
const Forbid kSingleWidthStop[] = {{"巾止材種", "W10990"}, {"巾止径", "W11000"}, {"巾止ピッチ", "W11010"}};
const Forbid kSingleCaps[] = {
    {"キャップ垂直材種１", "W11044"}, {"キャップ垂直径１", "W11049"}, {"キャップ垂直材種２", "W11051"},
    {"キャップ垂直径２", "W11054"},   {"キャップ垂直ピッチ", "W11058"}, {"キャップ定着長さ", "W11061"},
    {"キャップ水平材種１", "W20949"}, {"キャップ水平径１", "W20954"}, {"キャップ水平材種２", "W20956"},
    {"キャップ水平径２", "W20959"},   {"キャップ水平ピッチ", "W20963"},
};
// Inner-face groups a single or staggered arrangement leaves blank, each reported once on W1.
struct InnerGroup {
  const char* fields[5];
  const char* code;
};
const InnerGroup kInnerGroups[] = {
    {{"縦筋内材種１", "縦筋内径１", "縦筋内材種２", "縦筋内径２", "縦筋内ピッチ"}, "W20620"},
    {{"横筋内材種１", "横筋内径１", "横筋内材種２", "横筋内径２", "横筋内ピッチ"}, "W20630"},
    {{"上下内タイプ", "上下内材種", "上下内径", "上下内ピッチ", "上下内長さ"}, "W20640"},
};

// The basement-wall list: value rules in the order their codes are written.
const std::vector<ListRule>& basementValueRules() {
  static const std::vector<ListRule> rules = [] {
    const G b = G::Bars;
    std::vector<ListRule> r{
        v("階１", P::VerticalStorey, "W30020", G::Always),
        v("階２", P::VerticalStorey, "W30030", G::Always),
        v("コンクリート強度", P::Concrete, "W30040", G::Concrete),
        c("Ｌ外", &zoneDivisor, "W30050", b),
        c("Ｈ外", &zoneDivisor, "W30060", b),
        c("アンカー外", &type123, "W30070", b),
    };
    struct Group {
      const char* prefix;
      const char* codes[6];
    };
    static const Group outer[] = {{"縦筋外端部", {"W30080", "W30090", "W30100", "W30110", "W31020", "W30120"}},
                                  {"縦筋外中央", {"W30130", "W30140", "W30150", "W30160", "W31030", "W30170"}},
                                  {"横筋外端部", {"W30180", "W30190", "W30200", "W30210", "W31040", "W30220"}},
                                  {"横筋外中央", {"W30230", "W30240", "W30250", "W30260", "W31050", "W30270"}}};
    static const Group inner[] = {{"縦筋内端部", {"W40060", "W40070", "W40080", "W40090", "W40820", "W40100"}},
                                  {"縦筋内中央", {"W40110", "W40120", "W40130", "W40140", "W40830", "W40150"}},
                                  {"横筋内端部", {"W40160", "W40170", "W40180", "W40190", "W40840", "W40200"}},
                                  {"横筋内中央", {"W40210", "W40220", "W40230", "W40240", "W40850", "W40250"}}};
    static std::vector<std::string> names;  // the rules keep pointers to the names
    names.reserve(64);
    auto groups = [&](const Group* g, std::size_t n) {
      for (std::size_t i = 0; i < n; ++i) {
        const std::string p = g[i].prefix;
        const std::size_t at = names.size();
        for (const char* s : {"材種１", "径１", "材種２", "径２", "ピッチ"}) names.push_back(p + s);
        const char* m1 = names[at].c_str();
        const char* d1 = names[at + 1].c_str();
        const char* m2 = names[at + 2].c_str();
        const char* d2 = names[at + 3].c_str();
        const char* pitch = names[at + 4].c_str();
        r.push_back(v(m1, P::Material, g[i].codes[0], b));
        r.push_back(v(d1, P::Diameter, g[i].codes[1], b));
        r.push_back(v(m2, P::Material, g[i].codes[2], b));
        r.push_back(v(d2, P::Diameter, g[i].codes[3], b));
        r.push_back(differs(d2, d1, g[i].codes[4], b));
        r.push_back(v(pitch, P::Number, g[i].codes[5], b));
      }
    };
    groups(outer, 4);
    r.insert(r.end(), {
                          c("上下外タイプ", &type123, "W30280", b),
                          v("上下外端部材種", P::Material, "W30290", b),
                          v("上下外端部径", P::Diameter, "W30300", b),
                          v("上下外端部ピッチ", P::Number, "W30310", b),
                          v("上下外端部長さ", P::Number, "W30320", b),
                          v("上下外中央材種", P::Material, "W30330", b),
                          v("上下外中央径", P::Diameter, "W30340", b),
                          v("上下外中央ピッチ", P::Number, "W30350", b),
                          v("上下外中央長さ", P::Number, "W30360", b),
                          v("巾止材種", P::Material, "W30370", b),
                          v("巾止径", P::Diameter, "W30380", b),
                          v("巾止ピッチ", P::Number, "W30390", b),
                          v("厚", P::Number, "W40010", G::Always),
                          v("型枠種別", P::Formwork, "W40020", G::Formwork),
                          c("Ｌ内", &zoneDivisor, "W40030", b),
                          c("Ｈ内", &zoneDivisor, "W40040", b),
                          c("アンカー内", &type123, "W40050", b),
                      });
    groups(inner, 4);
    r.insert(r.end(), {
                          c("上下内タイプ", &type123, "W40260", b),
                          v("上下内端部材種", P::Material, "W40270", b),
                          v("上下内端部径", P::Diameter, "W40280", b),
                          v("上下内端部ピッチ", P::Number, "W40290", b),
                          v("上下内端部長さ", P::Number, "W40300", b),
                          v("上下内中央材種", P::Material, "W40310", b),
                          v("上下内中央径", P::Diameter, "W40320", b),
                          v("上下内中央ピッチ", P::Number, "W40330", b),
                          v("上下内中央長さ", P::Number, "W40340", b),
                      });
    return r;
  }();
  return rules;
}

const WallNeed kBasementNeeds[] = {
    {"階１", "記号", "W30400", G::Always},
    {"厚", "記号", "W40810", G::Always},
    {"縦筋外中央径１", "記号", "W30410", G::Bars},
    {"縦筋外中央ピッチ", "記号", "W30420", G::Bars},
    {"横筋外中央径１", "記号", "W30430", G::Bars},
    {"横筋外中央ピッチ", "記号", "W30440", G::Bars},
    {"階１", "階２", "W30470", G::Always},
    {"縦筋外端部径１", "縦筋外端部材種１", "W30480", G::Bars},
    {"縦筋外端部ピッチ", "縦筋外端部径１", "W30500", G::Bars},
    {"縦筋外端部径２", "縦筋外端部材種２", "W30510", G::Bars},
    {"縦筋外端部径１", "縦筋外端部径２", "W30530", G::Bars},
    {"縦筋外端部径１", "縦筋外端部ピッチ", "W30550", G::Bars},
    {"縦筋外中央ピッチ", "縦筋外中央径１", "W30580", G::Bars},
    {"縦筋外中央径２", "縦筋外中央材種２", "W30590", G::Bars},
    {"縦筋外中央径１", "縦筋外中央径２", "W30610", G::Bars},
    {"縦筋外中央径１", "縦筋外中央ピッチ", "W30630", G::Bars},
    {"横筋外端部径１", "横筋外端部材種１", "W30640", G::Bars},
    {"横筋外端部ピッチ", "横筋外端部径１", "W30660", G::Bars},
    {"横筋外端部径２", "横筋外端部材種２", "W30670", G::Bars},
    {"横筋外端部径１", "横筋外端部径２", "W30690", G::Bars},
    {"横筋外端部径１", "横筋外端部ピッチ", "W30710", G::Bars},
    {"横筋外中央ピッチ", "横筋外中央径１", "W30740", G::Bars},
    {"横筋外中央径２", "横筋外中央材種２", "W30750", G::Bars},
    {"横筋外中央径１", "横筋外中央径２", "W30770", G::Bars},
    {"横筋外中央径１", "横筋外中央ピッチ", "W30790", G::Bars},
    {"上下外端部径", "上下外端部材種", "W30820", G::Bars},
    {"上下外端部ピッチ", "上下外端部径", "W30840", G::Bars},
    {"上下外端部径", "上下外端部ピッチ", "W30850", G::Bars},
    {"上下外端部径", "上下外端部長さ", "W30860", G::Bars},
    {"上下外端部ピッチ", "上下外端部長さ", "W30870", G::Bars},
    {"上下外中央径", "上下外中央材種", "W30890", G::Bars},
    {"上下外中央ピッチ", "上下外中央材種", "W30900", G::Bars},
    {"上下外中央ピッチ", "上下外中央径", "W30910", G::Bars},
    {"上下外中央径", "上下外中央ピッチ", "W30920", G::Bars},
    {"上下外中央径", "上下外中央長さ", "W30930", G::Bars},
    {"上下外中央ピッチ", "上下外中央長さ", "W30940", G::Bars},
    {"巾止径", "巾止材種", "W30950", G::Bars},
    {"巾止ピッチ", "巾止材種", "W30960", G::Bars},
    {"巾止ピッチ", "巾止径", "W30970", G::Bars},
    {"巾止径", "巾止ピッチ", "W30980", G::Bars},
    {"縦筋内端部径１", "縦筋内端部材種１", "W40350", G::Bars},
    {"縦筋内端部ピッチ", "縦筋内端部径１", "W40370", G::Bars},
    {"縦筋内端部径２", "縦筋内端部材種２", "W40380", G::Bars},
    {"縦筋内端部径１", "縦筋内端部径２", "W40400", G::Bars},
    {"縦筋内端部径１", "縦筋内端部ピッチ", "W40420", G::Bars},
    {"縦筋内中央径１", "縦筋内中央材種１", "W40430", G::Bars},
    {"縦筋内中央ピッチ", "縦筋内中央径１", "W40450", G::Bars},
    {"縦筋内中央径２", "縦筋内中央材種２", "W40460", G::Bars},
    {"縦筋内中央径１", "縦筋内中央径２", "W40480", G::Bars},
    {"縦筋内中央径１", "縦筋内中央ピッチ", "W40500", G::Bars},
    {"横筋内端部径１", "横筋内端部材種１", "W40510", G::Bars},
    {"横筋内端部ピッチ", "横筋内端部径１", "W40530", G::Bars},
    {"横筋内端部径２", "横筋内端部材種２", "W40540", G::Bars},
    {"横筋内端部径１", "横筋内端部径２", "W40560", G::Bars},
    {"横筋内端部径１", "横筋内端部ピッチ", "W40580", G::Bars},
    {"横筋内中央径１", "横筋内中央材種１", "W40590", G::Bars},
    {"横筋内中央ピッチ", "横筋内中央径１", "W40610", G::Bars},
    {"横筋内中央径２", "横筋内中央材種２", "W40620", G::Bars},
    {"横筋内中央径１", "横筋内中央径２", "W40640", G::Bars},
    {"横筋内中央径１", "横筋内中央ピッチ", "W40660", G::Bars},
    {"上下内タイプ", "上下内端部材種", "W40860", G::Bars},
    {"上下内端部径", "上下内端部材種", "W40690", G::Bars},
    {"上下内端部ピッチ", "上下内端部径", "W40710", G::Bars},
    {"上下内端部径", "上下内端部ピッチ", "W40720", G::Bars},
    {"上下内端部径", "上下内端部長さ", "W40730", G::Bars},
    {"上下内端部ピッチ", "上下内端部長さ", "W40740", G::Bars},
    {"上下内中央径", "上下内中央材種", "W40750", G::Bars},
    {"上下内中央ピッチ", "上下内中央材種", "W40760", G::Bars},
    {"上下内中央ピッチ", "上下内中央径", "W40770", G::Bars},
    {"上下内中央径", "上下内中央ピッチ", "W40780", G::Bars},
    {"上下内中央径", "上下内中央長さ", "W40790", G::Bars},
    {"上下内中央ピッチ", "上下内中央長さ", "W40800", G::Bars},
};

using Names = shell::element_names::ElementNames;

// One record of a list with its two sheet lines, the lines' letter fields and the SEQ.
class WallListRecord {
 public:
  WallListRecord(CheckContext& ctx, const FieldRow& r, const char* first, const char* second)
      : ctx_(ctx), r_(r), first_(first), second_(second) {}

 protected:
  // Under the line its code names: the second line when the code's line is `secondLine`.
  void add(std::string_view code, std::string_view secondLine) {
    addOn(lineOf(code) == secondLine ? second_ : first_, code);
  }
  void addOn(const char* letters, std::string_view code) { ctx_.add(r_.text(letters), r_.text("ＳＥＱ"), code); }
  bool filled(std::string_view f) const { return r_.filled(f); }
  bool blank(std::string_view f) const { return r_.blank(f); }
  const std::string& t(std::string_view f) const { return r_.text(f); }
  bool open(G gate) const { return gateOpen(ctx_, gate); }

  void values(const std::vector<ListRule>& rules, std::string_view secondLine, std::size_t from = 0) {
    for (std::size_t i = from; i < rules.size(); ++i) value(rules[i], secondLine);
  }
  void value(const ListRule& x, std::string_view secondLine) {
    const FieldRule& rule = x.rule;
    if (!open(rule.gate)) return;
    switch (x.test) {
      case Test::Value:
        if (filled(rule.field) && !fieldValid(ctx_, r_, rule, t(rule.field))) add(rule.code, secondLine);
        break;
      case Test::Missing:
        if (!filled(rule.field)) add(rule.code, secondLine);
        break;
      case Test::Needs:
        if (!filled(rule.field) && filled(x.other)) add(rule.code, secondLine);
        break;
      case Test::Differs:
        if (filled(rule.field) && fieldValid(ctx_, r_, rule, t(rule.field)) && t(rule.field) == t(x.other))
          add(rule.code, secondLine);
        break;
    }
  }
  void needs(std::span<const WallNeed> rules, std::string_view secondLine) {
    for (const WallNeed& n : rules)
      if (open(n.gate) && filled(n.trigger) && blank(n.field)) add(n.code, secondLine);
  }
  // The second storey above the first in the storey-code order.
  bool storeysDown() const {
    const TextSet& order = ctx_.state.settings.verticalOrder;
    return filled("階２") && Ary_Index(order, t("階１")) >= Ary_Index(order, t("階２"));
  }
  bool bars() const { return ctx_.state.settings.rebarMeasured == 1; }
  // The trimmed fields joined are not empty (a Null field joins as empty).
  bool anyFilled(std::span<const char* const> fields) const {
    for (const char* f : fields)
      if (filled(f)) return true;
    return false;
  }

  CheckContext& ctx_;
  const FieldRow& r_;
  const char* first_;
  const char* second_;
};

class WallRecord : WallListRecord {
 public:
  WallRecord(CheckContext& ctx, const FieldRow& r, const Names& names)
      : WallListRecord(ctx, r, "区分Ｗ１", "区分Ｗ２"), names_(names) {}

  void run() {
    KabeList_ValueChk();
    KabeList_ReqChk();
    KabeList_RelChk();
  }

 private:
  void KabeList_ValueChk() {
    values(wallValueRules(), "W2");
    if (filled("集計部位"))
      if (const char* code = summaryElementCode(names_, t("集計部位"), kWallElement, "W11030", "W11040"))
        addOn(first_, code);
    for (const ListRule& x : kWallLastRules) value(x, "W2");
  }

  void KabeList_ReqChk() {
    needs(kWallNeeds, "W2");
    if (!filled("PC厚")) return;
    if (t("壁種別") != "3") addOn(second_, "W20943");
    const std::string& pc = t("PC厚");
    const std::string& thick = t("厚");
    if (Fld_NumChkNonZero(pc, static_cast<int>(pc.size())) && Fld_NumChkNonZero(thick, static_cast<int>(thick.size())) &&
        std::stoll(std::string(trimmed(pc))) >= std::stoll(std::string(trimmed(thick))))
      addOn(second_, "W20944");
  }

  void KabeList_RelChk() {
    if (blank("記号")) addOn(first_, "W10950");
    if (storeysDown()) addOn(first_, "W10960");
    if (!bars()) return;
    const std::string_view swt = trimmed(t("ＳＷＴ"));
    if (swt == "S")
      for (const Forbid& f : kSingleWidthStop)
        if (filled(f.field)) addOn(first_, f.code);
    if (swt == "T" || swt == "S")
      for (const InnerGroup& g : kInnerGroups)
        if (anyFilled(g.fields)) addOn(first_, g.code);
    if (swt == "S") {
      for (const Forbid& f : kSingleCaps)
        if (filled(f.field)) add(f.code, "W2");
    } else {
      needs(kCapNeeds, "W2");
    }
  }

  const Names& names_;
};

class BasementRecord : WallListRecord {
 public:
  BasementRecord(CheckContext& ctx, const FieldRow& r, const Names& names)
      : WallListRecord(ctx, r, "区分Ｗ３", "区分Ｗ４"), names_(names) {}

  void run() {
    TikakabeList_FldChk();
    TikakabeList_ReqChk();
    TikakabeList_RelChk();
  }

 private:
  void TikakabeList_FldChk() {
    values(basementValueRules(), "W4");
    if (filled("集計部位"))
      if (const char* code = summaryElementCode(names_, t("集計部位"), kWallElement, "W31090", "W31100"))
        addOn(first_, code);
    if (filled("記号印刷") && trimmed(t("記号印刷")) != "1") addOn(second_, "W40880");
  }

  void TikakabeList_ReqChk() { needs(kBasementNeeds, "W4"); }

  // Every code on the first line, W40860 and W40870 included.
  void TikakabeList_RelChk() {
    if (blank("記号")) addOn(first_, "W31000");
    if (storeysDown()) addOn(first_, "W31010");
    if (!bars()) return;
    static const char* const outer[] = {"上下外端部径", "上下外中央径"};
    static const char* const inner[] = {"上下内端部径", "上下内中央径"};
    if (anyFilled(outer) && blank("上下外タイプ")) addOn(first_, "W31070");
    if (anyFilled(inner) && blank("上下内タイプ")) addOn(first_, "W40860");
    if (filled("上下外タイプ") && blank("上下外中央径")) addOn(first_, "W31080");
    if (filled("上下内タイプ") && blank("上下内中央径")) addOn(first_, "W40870");
  }

  const Names& names_;
};

// The shape of an opening: blank, one of "1" to "12", "13", or anything else (Null included).
enum class Shape { Plain, TwoDims, WidthOnly, Other };

// A Null shape would read as the blanks of a plain opening (every Null text field reads as its
// blanks), so the list's query says apart a shape the file lost.
constexpr const char* kOpeningColumns = "*, 建具形状 IS NULL AS 建具形状無";

Shape shapeOf(const FieldRow& r) {
  if (r.isNull("建具形状") || r.text("建具形状無") == "1") return Shape::Other;
  const std::string_view s = trimmed(r.text("建具形状"));
  if (s.empty()) return Shape::Plain;
  if (s == "13") return Shape::WidthOnly;
  for (int i = 1; i <= 12; ++i)
    if (s == std::to_string(i)) return Shape::TwoDims;
  return Shape::Other;
}

bool nonZeroWholeText(const std::string& t) { return Fld_NumChkNonZero(t, static_cast<int>(t.size())); }

// A dimension's value, its blanks removed; none when that leaves no digits alone.
std::optional<long long> dimension(const std::string& t) {
  std::string digits;
  for (char ch : t)
    if (ch != ' ') digits += ch;
  if (digits.empty() || digits.size() > 18) return std::nullopt;
  for (char ch : digits)
    if (ch < '0' || ch > '9') return std::nullopt;
  return std::stoll(digits);
}

class OpeningRecord {
 public:
  OpeningRecord(CheckContext& ctx, const FieldRow& r) : ctx_(ctx), r_(r) {}

  void run() {
    Tategu_FldChk();
    Tategu_RelChk();
    if (r_.blank("記号")) add("W50060");
  }

 private:
  void add(std::string_view code) { ctx_.add(r_.text("区分Ｗ５"), r_.text("ＳＥＱ"), code); }
  bool filled(std::string_view f) const { return r_.filled(f); }
  const std::string& t(std::string_view f) const { return r_.text(f); }
  // A Null shape dimension fails the value test as a blank one does.
  bool dimensionBad(std::string_view f) const { return !filled(f) || !nonZeroWholeText(t(f)); }

  void Tategu_FldChk() {
    if (filled("寸法Ｗ") && !nonZeroWholeText(t("寸法Ｗ"))) add("W50020");
    if (filled("寸法Ｈ") && !nonZeroWholeText(t("寸法Ｈ"))) add("W50030");
    if (!filled("記号")) return;
    switch (shapeOf(r_)) {
      case Shape::Plain:
        if (filled("寸法Ａ") || filled("寸法Ｂ")) add("W50070");
        break;
      case Shape::TwoDims:
        if (dimensionBad("寸法Ａ") || dimensionBad("寸法Ｂ")) add("W50080");
        break;
      case Shape::WidthOnly:
        if (filled("寸法Ｈ") || filled("寸法Ａ") || filled("寸法Ｂ")) add("W50090");
        break;
      case Shape::Other: add("W50120"); break;
    }
  }

  // A pair whose texts are not numbers is not compared (the value rules report them).
  bool atLeast(std::string_view a, std::string_view b) const {
    if (!filled(a) || !filled(b)) return false;
    const auto x = dimension(t(a)), y = dimension(t(b));
    return x && y && *x >= *y;
  }

  void Tategu_RelChk() {
    if (!filled("記号")) return;
    switch (shapeOf(r_)) {
      case Shape::Plain:
        if (r_.blank("寸法Ｗ")) add("W50040");
        if (r_.blank("寸法Ｈ")) add("W50050");
        break;
      case Shape::TwoDims:
        if (atLeast("寸法Ａ", "寸法Ｗ")) add("W50100");
        if (atLeast("寸法Ｂ", "寸法Ｈ")) add("W50110");
        break;
      case Shape::WidthOnly:
        if (r_.blank("寸法Ｗ")) add("W50040");
        break;
      case Shape::Other: break;
    }
  }

  CheckContext& ctx_;
  const FieldRow& r_;
};

// Walks a list in キー order over its fifth of the bar; false when cancelled.
template <class Record, class... Args>
bool walkList(CheckContext& ctx, const char* table, const char* columns, int base, Args&... args) {
  const long long rows = wallRowCount(ctx, table, {});
  long long n = 0;
  bool go = true;
  FieldRow::each(ctx.project, "SELECT " + std::string(columns) + " FROM " + std::string(table) + " ORDER BY キー", [&](FieldRow& row) {
    ctx.Progress_Set(wallProgress(base, ++n, rows), kWallCheckCaption);
    Record(ctx, row, args...).run();
    go = !ctx.cancelled();
    return go;
  });
  return go;
}

}  // namespace

void KabeList_Check(CheckContext& ctx) {
  const auto names = projectElementNames(ctx.project);
  walkList<WallRecord>(ctx, "壁リスト", "*", 0, names);
}

void TikakabeList_Check(CheckContext& ctx) {
  const auto names = projectElementNames(ctx.project);
  walkList<BasementRecord>(ctx, "地下壁リスト", "*", 20, names);
}

void TateguList_Check(CheckContext& ctx) { walkList<OpeningRecord>(ctx, "建具開口リスト", kOpeningColumns, 40); }

}  // namespace estimator::checks
