/*
 * Checks the rows of 柱リスト one at a time and starts the whole column step. Hashira_List_Check reads
 * the standard hoop types and the element names once, then builds a short-lived ColumnListRow for
 * each row in key order. That object applies the field tables first, then the rules on which
 * fields belong together, then the comparisons with storeys, standard and other marks. Each stage
 * only files faults in the context, so a fault found early does not stop a later stage. Nothing
 * but the progress count passes from one row to the next.
 */
#include <array>
#include <string>
#include <vector>

#include "estimator/checks/check_state.h"
#include "estimator/checks/check_text.h"
#include "estimator/checks/column_checks.h"
#include "estimator/checks/field_table.h"

namespace estimator::checks {

namespace {

constexpr const char* C1 = "区分Ｃ１";
constexpr const char* C2 = "区分Ｃ２";

using P = FieldPattern;
using G = FieldGate;

// Shared by the general and the joint hoop. Z is the letter hoopLength singles out as needing a
// length.
constexpr const char* kHoopTypes = "ABCDEFGHIJKLMNOPQZ";

// The upper bar of a different-diameter pair must be one of the main bars: material and
// diameter as stored. A text that is no diameter is left to the diameter rule.
bool upperMatchesMain(const CheckContext& ctx, const FieldRow& r, const std::string& diameter, const char* material) {
  if (!Ary_Exists(ctx.state.settings.diameters, diameter)) return true;
  // Material and diameter are compared as one joined text, so the same diameter in another
  // material is no match: with main bar A + 22, an upper bar B + 22 fails. One matching main bar
  // out of the three is enough.
  const std::string pair = r.text(material) + diameter;
  for (const auto& [m, d] : {std::pair{"主筋１材種", "主筋１径"}, std::pair{"主筋２材種", "主筋２径"}, std::pair{"主筋３材種", "主筋３径"}})
    if (r.text(m) + r.text(d) == pair) return true;
  return false;
}
// A custom rule is handed only the text of its own field, so these two wrappers supply the
// material field that belongs to each upper diameter.
bool upper1(const CheckContext& ctx, const FieldRow& r, const std::string& t) { return upperMatchesMain(ctx, r, t, "径違い１上材種"); }
bool upper2(const CheckContext& ctx, const FieldRow& r, const std::string& t) { return upperMatchesMain(ctx, r, t, "径違い２上材種"); }

// Line C1's section before the summary element, then (after it) its bars.
constexpr FieldRule kSection[] = {
    {"階１", 2, P::VerticalStorey, "C10010", C1},
    {"階２", 2, P::VerticalStorey, "C10020", C1},
    {"コンクリート強度", 1, P::Concrete, "C10030", C1, G::Concrete},
    {"型枠種別", 1, P::Formwork, "C10040", C1, G::Formwork},
    {"形状コード", 1, P::Chars, "C10050", C1, G::Always, "R"},
    {"断面短辺", 4, P::Number, "C10060", C1},
    {"断面長辺", 4, P::Number, "C10070", C1},
};

// An upper diameter stands here twice on purpose: first for its form (C10140, C20050), then for
// its match with a main bar (C10650, C20460). Because upperMatchesMain accepts a text outside the
// diameter list, such a text is not also filed as a mismatch.
constexpr FieldRule kBars[] = {
    {"主筋１材種", 1, P::Material, "C10080", C1, G::Bars},
    {"主筋１径", 2, P::Diameter, "C10090", C1, G::Bars},
    {"主筋１本数", 2, P::Number, "C10100", C1, G::Bars},
    {"主筋２材種", 1, P::Material, "C10110", C1, G::Bars},
    {"主筋２径", 2, P::Diameter, "C10120", C1, G::Bars},
    {"主筋２本数", 2, P::Number, "C10130", C1, G::Bars},
    {"径違い１上材種", 1, P::Material, "C10660", C1, G::Bars},
    {"径違い１上径", 2, P::Diameter, "C10140", C1, G::Bars},
    {"径違い１上径", 2, P::Custom, "C10650", C1, G::Bars, nullptr, &upper1},
    {"径違い１下材種", 1, P::Material, "C10670", C1, G::Bars},
    {"径違い１下径", 2, P::Diameter, "C10150", C1, G::Bars},
    {"径違い１本数", 2, P::Number, "C10160", C1, G::Bars},
    {"補強１指示", 1, P::Chars, "C10170", C1, G::Bars, "HL"},
    {"補強１材種", 1, P::Material, "C10180", C1, G::Bars},
    {"補強１径", 2, P::Diameter, "C10190", C1, G::Bars},
    {"補強１長さ", 4, P::Number, "C10200", C1, G::Bars},
    {"補強１本数", 2, P::Number, "C10210", C1, G::Bars},
    {"フープ一般タイプ", 1, P::Chars, "C10220", C1, G::Bars, kHoopTypes},
    {"フープ一般材種", 1, P::Material, "C10230", C1, G::Bars},
    {"フープ一般径", 2, P::Diameter, "C10240", C1, G::Bars},
    {"フープ一般ピッチ", 3, P::Number, "C10250", C1, G::Bars},
    {"フープ一般長さ", 5, P::Number, "C10260", C1, G::Bars},
    {"フープ一般溶接", 1, P::Number, "C10270", C1, G::Bars},
    {"ダイヤタイプ", 1, P::Chars, "C10280", C1, G::Bars, "ABCDEFGHXZ"},
    {"ダイヤ材種", 1, P::Material, "C10290", C1, G::Bars},
    {"ダイヤ径", 2, P::Diameter, "C10300", C1, G::Bars},
    {"ダイヤピッチ", 3, P::Number, "C10310", C1, G::Bars},
    {"ダイヤ長さ", 5, P::Number, "C10320", C1, G::Bars},
    {"参照階", 2, P::VerticalStorey, "C20010", C2},
    {"主筋３材種", 1, P::Material, "C20020", C2, G::Bars},
    {"主筋３径", 2, P::Diameter, "C20030", C2, G::Bars},
    {"主筋３本数", 2, P::Number, "C20040", C2, G::Bars},
    {"径違い２上材種", 1, P::Material, "C20470", C2, G::Bars},
    {"径違い２上径", 2, P::Diameter, "C20050", C2, G::Bars},
    {"径違い２上径", 2, P::Custom, "C20460", C2, G::Bars, nullptr, &upper2},
    {"径違い２下材種", 1, P::Material, "C20480", C2, G::Bars},
    {"径違い２下径", 2, P::Diameter, "C20060", C2, G::Bars},
    {"径違い２本数", 2, P::Number, "C20070", C2, G::Bars},
    {"補強２指示", 1, P::Chars, "C20080", C2, G::Bars, "HL"},
    {"補強２材種", 1, P::Material, "C20090", C2, G::Bars},
    {"補強２径", 2, P::Diameter, "C20100", C2, G::Bars},
    {"補強２長さ", 4, P::Number, "C20110", C2, G::Bars},
    {"補強２本数", 2, P::Number, "C20120", C2, G::Bars},
    // The joint hoop lies on line C1 but its field faults are filed under C2.
    {"フープ仕口タイプ", 1, P::Chars, "C20130", C2, G::Bars, kHoopTypes},
    {"フープ仕口材種", 1, P::Material, "C20140", C2, G::Bars},
    {"フープ仕口径", 2, P::Diameter, "C20150", C2, G::Bars},
    {"フープ仕口ピッチ", 3, P::Number, "C20160", C2, G::Bars},
    {"フープ仕口長さ", 5, P::Number, "C20170", C2, G::Bars},
    {"フープ仕口溶接", 1, P::Number, "C20180", C2, G::Bars},
    {"フープ一般材種_中子", 1, P::Material, "C20600", C2, G::Bars},
    {"フープ一般径_中子", 2, P::Diameter, "C20610", C2, G::Bars},
    {"フープ一般長さ_中子", 5, P::Number, "C20620", C2, G::Bars},
    {"フープ仕口材種_中子", 1, P::Material, "C20630", C2, G::Bars},
    {"フープ仕口径_中子", 2, P::Diameter, "C20640", C2, G::Bars},
    {"フープ仕口長さ_中子", 5, P::Number, "C20650", C2, G::Bars},
    {"Ｓサブタイプ", 1, P::Chars, "C20190", C2, G::Bars, "ABCDEFGHZ"},
    {"Ｓサブ材種", 1, P::Material, "C20200", C2, G::Bars},
    {"Ｓサブ径", 2, P::Diameter, "C20210", C2, G::Bars},
    {"Ｓサブピッチ", 3, P::Number, "C20220", C2, G::Bars},
    {"Ｓサブ長さ", 5, P::Number, "C20230", C2, G::Bars},
    {"記号印刷", 1, P::Chars, "C20590", C2, G::Always, "1"},
    {"柱種別", 1, P::Chars, "C20711", C2, G::Always, "12345"},
    // Confinement bars are checked whether or not bars are measured.
    {"拘束筋材種", 1, P::Material, "C20712", C1},
    {"拘束筋径", 2, P::Diameter, "C20713", C1},
    {"拘束筋ピッチ", 3, P::Number, "C20714", C1},
    {"拘束筋長さ", 4, P::Number, "C20715", C1},
    {"拘束筋本数", 2, P::Number, "C20716", C1},
};

// The fields a reference mark leaves blank, in the order they are walked; true for line C2.
constexpr std::pair<const char*, bool> kReferenceWalk[] = {
    {"コンクリート強度", false}, {"型枠種別", false}, {"形状コード", false}, {"断面短辺", false}, {"断面長辺", false},
    {"主筋１材種", false}, {"主筋１径", false}, {"主筋１本数", false}, {"主筋２材種", false}, {"主筋２径", false},
    {"主筋２本数", false}, {"径違い１上材種", false}, {"径違い１上径", false}, {"径違い１下材種", false},
    {"径違い１下径", false}, {"径違い１本数", false}, {"補強１指示", false}, {"補強１材種", false}, {"補強１径", false},
    {"補強１長さ", false}, {"補強１本数", false}, {"フープ一般タイプ", false}, {"フープ一般材種", false},
    {"フープ一般径", false}, {"フープ一般ピッチ", false}, {"フープ一般長さ", false}, {"フープ一般溶接", false},
    {"ダイヤタイプ", false}, {"ダイヤ材種", false}, {"ダイヤ径", false}, {"ダイヤピッチ", false}, {"ダイヤ長さ", false},
    {"主筋３材種", true}, {"主筋３径", true}, {"主筋３本数", true}, {"径違い２上材種", true}, {"径違い２上径", true},
    {"径違い２下材種", true}, {"径違い２下径", true}, {"径違い２本数", true}, {"補強２指示", true}, {"補強２材種", true},
    {"補強２径", true}, {"補強２長さ", true}, {"補強２本数", true}, {"フープ仕口タイプ", true}, {"フープ仕口材種", true},
    {"フープ仕口径", true}, {"フープ仕口ピッチ", true}, {"フープ仕口長さ", true}, {"フープ仕口溶接", true},
    {"Ｓサブタイプ", true}, {"Ｓサブ材種", true}, {"Ｓサブ径", true}, {"Ｓサブピッチ", true}, {"Ｓサブ長さ", true},
    {"記号印刷", true}, {"フープ一般材種_中子", false}, {"フープ一般径_中子", false}, {"フープ一般長さ_中子", false},
    {"フープ仕口材種_中子", true}, {"フープ仕口径_中子", true}, {"フープ仕口長さ_中子", true}, {"集計部位", false},
    {"柱種別", true}, {"拘束筋材種", false}, {"拘束筋径", false}, {"拘束筋ピッチ", false}, {"拘束筋長さ", false},
    {"拘束筋本数", false},
};

// Required fields: a filled trigger needs each field of `always`, and of `withBars` while bars
// are measured. A code of line 1 ("C1...") is filed under C1, any other under C2.
struct Requirement {
  const char* trigger;
  // Pairs of the needed field and the code filed when it is blank. The code also decides the sheet
  // line, through lineOf, so a new code must carry the right digit.
  std::vector<std::pair<const char*, const char*>> always, withBars;
};
// Built on the first call and shared by all later rows. Some pairs are listed in both directions,
// so that either field alone is caught: 径違い１上径 without 径違い１下径 gives C10470, the reverse gives
// C10490.
const std::vector<Requirement>& requirements() {
  static const std::vector<Requirement> rules{
      {"記号", {{"階１", "C10340"}, {"断面短辺", "C10350"}}, {{"主筋１径", "C10360"}, {"主筋１本数", "C10370"}}},
      {"階２", {{"階１", "C10390"}}, {}},
      {"主筋１材種", {}, {{"主筋１径", "C10410"}, {"主筋１本数", "C10420"}}},
      {"主筋１径", {}, {{"主筋１本数", "C10430"}}},
      {"主筋２材種", {}, {{"主筋２径", "C10440"}, {"主筋２本数", "C10450"}}},
      {"主筋２径", {}, {{"主筋２本数", "C10460"}}},
      {"径違い１上材種", {}, {{"径違い１上径", "C10680"}}},
      {"径違い１上径", {}, {{"径違い１下径", "C10470"}, {"径違い１本数", "C10480"}}},
      {"径違い１下材種", {}, {{"径違い１下径", "C10690"}}},
      {"径違い１下径", {}, {{"径違い１上径", "C10490"}}},
      {"径違い１本数", {}, {{"径違い１上径", "C10510"}}},
      {"補強１指示", {}, {{"補強１径", "C10550"}, {"補強１本数", "C10530"}}},
      {"補強１材種", {}, {{"補強１指示", "C10540"}}},
      {"補強１径", {}, {{"補強１指示", "C10560"}}},
      {"補強１長さ", {}, {{"補強１指示", "C10580"}}},
      {"補強１本数", {}, {{"補強１指示", "C10600"}}},
      {"参照記号", {{"参照階", "C20240"}}, {}},
      {"参照階", {{"参照記号", "C20250"}}, {}},
      {"主筋３材種", {}, {{"主筋３径", "C20260"}, {"主筋３本数", "C20270"}}},
      {"主筋３径", {}, {{"主筋３本数", "C20280"}}},
      {"径違い２上材種", {}, {{"径違い２上径", "C20490"}}},
      {"径違い２上径", {}, {{"径違い２下径", "C20290"}, {"径違い２本数", "C20300"}}},
      {"径違い２下材種", {}, {{"径違い２下径", "C20500"}}},
      {"径違い２下径", {}, {{"径違い２上径", "C20310"}}},
      {"径違い２本数", {}, {{"径違い２上径", "C20330"}}},
      {"補強２指示", {}, {{"補強２径", "C20370"}, {"補強２本数", "C20350"}}},
      {"補強２材種", {}, {{"補強２指示", "C20360"}}},
      {"補強２径", {}, {{"補強２指示", "C20380"}}},
      {"補強２長さ", {}, {{"補強２指示", "C20400"}}},
      {"補強２本数", {}, {{"補強２指示", "C20420"}}},
      {"Ｓサブタイプ", {}, {{"Ｓサブ径", "C20540"}, {"Ｓサブピッチ", "C20550"}}},
      {"Ｓサブ径", {}, {{"Ｓサブタイプ", "C20560"}}},
      {"Ｓサブピッチ", {}, {{"Ｓサブタイプ", "C20570"}}},
  };
  return rules;
}

// The standard hoop types of 柱基準, used when a row leaves its type blank.
struct StandardHoops {
  // These stay empty when 柱基準 has no row; a blank type in the list then counts as neither Z nor H.
  std::string general, joint, diamond;
};

StandardHoops standardHoops(platform::db::Connection& db) {
  StandardHoops s;
  // The order of the selected columns must match the indexes read below. Only the row with the
  // lowest key counts.
  const auto rows = db.query("SELECT フープ一般タイプ, フープ仕口タイプ, ダイヤタイプ FROM 柱基準 ORDER BY キー LIMIT 1");
  if (!rows.empty()) {
    s.general = platform::db::asText(rows[0][0]);
    s.joint = platform::db::asText(rows[0][1]);
    s.diamond = platform::db::asText(rows[0][2]);
  }
  return s;
}

// Holds references to the row, the names and the hoops, so it must not outlive the callback that
// creates it.
class ColumnListRow {
 public:
  // Bars count as measured only when the setting is exactly 1. The flag is taken once here and
  // steers both cross and rules.
  ColumnListRow(CheckContext& ctx, const FieldRow& r, const shell::element_names::ElementNames& names, const StandardHoops& hoops)
      : ctx_(ctx), r_(r), names_(names), hoops_(hoops), bars_(ctx.state.settings.rebarMeasured == 1) {}

  // The order of the three stages is the order in which a row's faults are filed.
  void run() {
    fields();
    cross();
    rules();
  }

 private:
  // Files the row's own text in the line field, not the field's name, together with its ＳＥＱ.
  void add(const char* line, const char* code) { ctx_.add(r_.text(line), r_.text("ＳＥＱ"), code); }
  // Null counts as blank.
  bool filled(const char* f) const { return r_.filled(f); }
  bool blank(const char* f) const { return !r_.filled(f); }
  const std::string& t(const char* f) const { return r_.text(f); }
  const CheckSettings& s() const { return ctx_.state.settings; }

  void fields() {
    // The field rules are split into two tables so that the faults of 集計部位 come between those of
    // the section and those of the bars.
    checkFields(ctx_, r_, kSection);
    // The element the mark is totalled under: one of the column's vertical kind.
    if (filled("集計部位")) {
      // With fewer than six element names nothing can be matched, and a filled 集計部位 gets C10740.
      // Otherwise a name that fits kind 6 passes, one that fits only kind 2 gets C10750, and one
      // that fits neither gets C10740.
      const bool known = names_.count() >= 6;
      if (!(known && names_.Bui_SameVH(t("集計部位"), 6)))
        add(C1, known && names_.Bui_SameVH(t("集計部位"), 2) ? "C10750" : "C10740");
    }
    checkFields(ctx_, r_, kBars);
  }

  void cross() {
    // With all four fields filled the row is a pure reference, and its other section and bar
    // fields must be blank. A half-filled reference, such as 参照記号 without 参照階, does not enter
    // here; the required-field rules below report it.
    if (filled("記号") && filled("階１") && filled("参照記号") && filled("参照階")) {
      bool c1 = false, c2 = false;
      for (const auto& [field, line2] : kReferenceWalk) {
        if (c1 && c2) break;
        if (!filled(field)) continue;
        // At most one fault is filed for each sheet line, however many fields are filled: 断面短辺 and
        // 主筋１径 together give a single C10700. The flags also let the walk end once both lines have
        // their fault.
        if (!line2 && !c1) add(C1, "C10700"), c1 = true;
        if (line2 && !c2) add(C2, "C20520"), c2 = true;
      }
      // The required-field rules are skipped for a reference, since they would demand the very
      // fields that must stay blank here.
      return;
    }
    // Each trigger is judged by itself, so one blank field can be filed several times. With 記号,
    // 主筋１材種 and 主筋１径 filled and 主筋１本数 blank, a row with measured bars gets C10370, C10420 and
    // C10430.
    for (const auto& rule : requirements()) {
      if (!filled(rule.trigger)) continue;
      for (const auto& [field, code] : rule.always)
        if (blank(field)) add(lineOf(code), code);
      if (bars_)
        for (const auto& [field, code] : rule.withBars)
          if (blank(field)) add(lineOf(code), code);
    }
    if (!bars_) return;
    // Confinement bars: diameter, pitch and length come together.
    for (const auto& [needed, others, code] :
         {std::tuple{"拘束筋径", std::array{"拘束筋材種", "拘束筋ピッチ", "拘束筋長さ", "拘束筋本数"}, "C20713"},
          std::tuple{"拘束筋ピッチ", std::array{"拘束筋材種", "拘束筋径", "拘束筋長さ", "拘束筋本数"}, "C20714"},
          std::tuple{"拘束筋長さ", std::array{"拘束筋材種", "拘束筋ピッチ", "拘束筋径", "拘束筋本数"}, "C20715"}}) {
      if (!blank(needed)) continue;
      for (const char* f : others)
        if (filled(f)) {
          // Filed under C1 directly, because lineOf would place these C2 codes on the other line.
          // The break keeps it to one fault for each needed field.
          add(C1, code);
          break;
        }
    }
  }
  // Reads the character after the leading C: "C10340" belongs to C1, "C20240" to C2.
  static const char* lineOf(const char* code) { return code[1] == '1' ? C1 : C2; }

  // A hoop of type Z needs its length; any other type leaves it blank.
  void hoopLength(const char* type, const std::string& standard, const char* length, const char* line,
                  const char* missing, const char* notZ) {
    // The row's own type wins, and the standard is consulted only when that type is blank. With a
    // blank type and a standard of Z, a blank length is a fault; with a type of A the same length
    // must be blank, whatever the standard says.
    const bool z = filled(type) ? trimmed(t(type)) == "Z" : trimmed(standard) == "Z";
    if (z && blank(length)) add(line, missing);
    if (!z && filled(length)) add(line, notZ);
  }
  void innerTie(const char* material, const char* diameter, const char* length, const char* noDiameter,
                const char* noLength) {
    // Material alone calls for a diameter, and a diameter calls for a length. Both faults go to
    // line C2, also for the general hoop's tie.
    if (blank(diameter) && filled(material) && blank(length)) add(C2, noDiameter);
    if (filled(diameter) && blank(length)) add(C2, noLength);
  }

  // The bar material of main bar n for the duplicate test: its own, else the one 物件概要５
  // gives for the storey's vertical concrete and the diameter.
  std::string mainBarKey(const char* material, const char* diameter) const {
    // Resolving a blank material lets a written and an implied material be compared. If bar 1 has
    // A and 22, and bar 2 has a blank material that resolves to A with the same 22, both keys are
    // "A22" and count as duplicates.
    const std::string m = filled(material)
                              ? t(material)
                              : ctx_.state.Get_ZaisyuCode(ctx_.state.Get_KaiConcrete(t("階１"), "V"), t(diameter));
    return m + t(diameter);
  }

  void rules() {
    if (blank("記号")) add(C1, "C10610");
    // 階２ must lie strictly higher in the configured order, so the same storey in both fields is a
    // fault: places 3 and 4 pass, 3 and 3 do not.
    if (filled("階２") && Ary_Index(s().verticalOrder, t("階１")) >= Ary_Index(s().verticalOrder, t("階２")))
      add(C1, "C10620");
    if (bars_) {
      // A missing length reuses the code of the length's own field rule, while a length that
      // should be blank has a code of its own.
      hoopLength("フープ一般タイプ", hoops_.general, "フープ一般長さ", C1, "C10260", "C10630");
      innerTie("フープ一般材種_中子", "フープ一般径_中子", "フープ一般長さ_中子", "C20610", "C20620");
      // The two joint hoop faults here go to line C1, where the field lies, unlike the faults from
      // the field table.
      hoopLength("フープ仕口タイプ", hoops_.joint, "フープ仕口長さ", C1, "C20170", "C20440");
      innerTie("フープ仕口材種_中子", "フープ仕口径_中子", "フープ仕口長さ_中子", "C20640", "C20650");
      hoopLength("ダイヤタイプ", hoops_.diamond, "ダイヤ長さ", C1, "C10320", "C10640");
      hoopLength("Ｓサブタイプ", "", "Ｓサブ長さ", C2, "C20230", "C20450");
    }
    // This must stay above the return for unmeasured bars, as a reference has to exist either way.
    // The storey is looked up in the project's storeys, not in the configured order used for 階１
    // and 階２, and the seek asks only whether the mark is there.
    if (filled("参照記号")) {
      const int storey = Ary_Index(ctx_.state.storeys.vertical, t("参照階"));
      if (!ctx_.state.marks.Mark_Seek(6, storey, t("参照記号"), 0, nullptr)) add(C2, "C20430");
    }
    if (!bars_) return;
    // Under this setting the different-diameter pairs may not be used at all. Each pair gives one
    // fault, however many of its five fields are filled.
    if (s().columnMainBarType == 2) {
      auto any = [&](std::initializer_list<const char*> fs) {
        for (const char* f : fs)
          if (filled(f)) return true;
        return false;
      };
      if (any({"径違い１上材種", "径違い１上径", "径違い１下材種", "径違い１下径", "径違い１本数"})) add(C1, "C10710");
      if (any({"径違い２上材種", "径違い２上径", "径違い２下材種", "径違い２下径", "径違い２本数"})) add(C2, "C20530");
    }
    // It is enough that either the standard general hoop or the row's own is of type H.
    if (filled("Ｓサブタイプ") && trimmed(hoops_.general) != "H" && trimmed(t("フープ一般タイプ")) != "H") add(C2, "C20580");
    const std::string k1 = mainBarKey("主筋１材種", "主筋１径"), k2 = mainBarKey("主筋２材種", "主筋２径"),
                      k3 = mainBarKey("主筋３材種", "主筋３径");
    // The diameters must be filled before keys are compared; without this, two unused bars with
    // equal blank keys would count as duplicates. One C10720 covers the row even when all three
    // bars agree.
    const bool d1 = filled("主筋１径"), d2 = filled("主筋２径"), d3 = filled("主筋３径");
    if ((d1 && d2 && k1 == k2) || (d1 && d3 && k1 == k3) || (d2 && d3 && k2 == k3)) add(C1, "C10720");
  }

  CheckContext& ctx_;
  const FieldRow& r_;
  const shell::element_names::ElementNames& names_;
  const StandardHoops& hoops_;
  // True while bars are measured.
  bool bars_;
};

}  // namespace

void Hashira_List_Check(CheckContext& ctx) {
  // The highest key serves as the scale of the progress bar, so no separate row count is needed.
  const auto lastKey = ctx.project.query("SELECT キー FROM 柱リスト ORDER BY キー DESC LIMIT 1");
  const StandardHoops hoops = standardHoops(ctx.project);
  if (lastKey.empty()) return;
  const auto names = projectElementNames(ctx.project);
  const auto last = platform::db::asInt(lastKey[0][0]);
  std::size_t seen = 0;
  FieldRow::each(ctx.project, "SELECT * FROM 柱リスト ORDER BY キー", [&](const FieldRow& row) {
    ++seen;
    // The list takes the first half of the bar: at row 30 with a last key of 40, 30 * 100 / 40 is
    // 75, and half of that gives 37. Gaps in the keys make the bar end below 50. The product is
    // formed in long long so that a large table cannot overflow int.
    ctx.Progress_Set(last > 0 ? static_cast<int>(static_cast<long long>(seen) * 100 / last / 2) : 101, kColumnCheckCaption);
    ColumnListRow(ctx, row, names, hoops).run();
    // Cancelling takes effect after the current row has been checked in full.
    return !ctx.cancelled();
  });
}

void Hashira_Check(CheckContext& ctx) {
  // Any other mode leaves the column step without touching either table.
  if (ctx.mode != 0 && ctx.mode != 1 && ctx.mode != 2 && ctx.mode != 4) return;
  Hashira_List_Check(ctx);
  // The list check may have ended early through a cancel, so this is asked again before the second
  // table is opened.
  if (ctx.cancelled() || !ctx.takeOffs()) return;
  Hashira_Hiroi_Check(ctx);
}

}  // namespace estimator::checks
