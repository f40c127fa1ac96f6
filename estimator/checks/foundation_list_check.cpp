/*
 * Checks the rows of the foundation section list one at a time and adds an error code to the
 * context for whatever it finds wrong. KisoList_Check reads the rows in key order, moves the
 * progress bar and builds a short-lived FoundationListRow for each. That object fixes the shape
 * column and the bars setting once, then checks single fields, fields that need other fields, and
 * what the shape asks for or forbids. The three passes share only those two values and the row, so
 * one pass does not stop the next and a row can collect several codes.
 */
#include <array>
#include <string>
#include <vector>

#include "estimator/checks/check_text.h"
#include "estimator/checks/field_row.h"
#include "estimator/checks/foundation_checks.h"
#include "estimator/shell/element_names/element_names.h"

namespace estimator::checks {

namespace {

// The shape column of the shape table: blank, A to J, any other code.
int shapeColumn(const FieldRow& r) {
  // The result is an index from 0 to 11 into the 12-character patterns of the shape rules: blank
  // is 0, A is 1, G is 7, J is 10 and other text is 11. The letter test takes the text untrimmed,
  // so a letter with a blank beside it lands in column 11.
  const std::string& s = r.text("形状コード");
  if (r.isNull("形状コード") || isBlank(s)) return 0;
  if (s.size() == 1 && s[0] >= 'A' && s[0] <= 'J') return 1 + (s[0] - 'A');
  return 11;
}

// The length-or-code fields at the bar ends.
enum class EndField { Base, HakamaBend, HakamaAnchor, OuterExtra };

// Each test accepts one way of writing the three-character field, and text that matches none is
// refused. For example "2S3" passes only for Base, " S3" passes for every kind, "S3 " only for
// OuterExtra, and "10D" goes through the last test, which hands "10" to the number check. The
// position of the blank matters, so the text must not be trimmed before the call.
bool endFormAccepted(const std::string& f, EndField kind) {
  const char c1 = charAt(f, 0), c2 = charAt(f, 1), c3 = charAt(f, 2);
  if (Fld_NumChk(f, 3)) return true;
  // A right-aligned zero is let through here for every kind but OuterExtra.
  if (f == "  0" && kind != EndField::OuterExtra) return true;
  if (kind == EndField::Base && digitIn(c1, '1', '9') && c2 == 'S' && digitIn(c3, '1', '4')) return true;
  if (c1 == ' ' && c2 == 'S' && digitIn(c3, '1', '4')) return true;
  if (kind == EndField::OuterExtra && c1 == 'S' && digitIn(c2, '1', '4') && c3 == ' ') return true;
  if (c3 == 'D' && Fld_NumChk(f.substr(0, std::min<std::size_t>(2, f.size())), 2)) return true;
  return false;
}

// Reads digits only: a sign, a decimal point or an inner blank makes it return false, as does
// empty text. The limit of 12 characters keeps the value below 10^12, so the multiplication cannot
// overflow. On false, out keeps its old value.
bool readWhole(std::string_view s, long long& out) {
  const std::string_view t = trimmed(s);
  if (t.empty() || t.size() > 12) return false;
  long long v = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  out = v;
  return true;
}

// Holds references to the context, the row and the element names, so it must not outlive the
// callback that receives the row.
class FoundationListRow {
 public:
  // bars_ is true only when the rebar setting is 1; it switches the bar rules on in all three
  // passes. shape_ is worked out once from the row, so the passes agree on the shape column.
  FoundationListRow(CheckContext& ctx, const FieldRow& r, const shell::element_names::ElementNames& names)
      : ctx_(ctx), r_(r), names_(names), bars_(ctx.state.settings.rebarMeasured == 1), shape_(shapeColumn(r)) {}

  void run() {
    fields();
    dependencies();
    shapes();
  }

 private:
  // A code of line 1 is written under 区分B1, one of line 2 under 区分B2.
  void add(const char* code) {
    // The second character of the code decides the sheet line: B10640 is filed under 区分B1 and
    // B20490 under 区分B2. A code therefore needs at least two characters, and an empty one must
    // never get here.
    const bool line2 = code[1] == '2';
    ctx_.add(r_.text(line2 ? "区分B2" : "区分B1"), r_.text("SEQ"), code);
  }
  bool filled(const char* f) const { return r_.filled(f); }
  bool blank(const char* f) const { return r_.blank(f); }
  const std::string& t(const char* f) const { return r_.text(f); }
  const CheckSettings& s() const { return ctx_.state.settings; }

  // A field that is not filled passes; whether it may stay empty is decided by the dependency and
  // shape passes.
  void inSet(const char* field, const TextSet& set, const char* code) {
    if (filled(field) && !Ary_Exists(set, t(field))) add(code);
  }
  // The text's own length is given as the width, so the check sets no limit of its own on how long
  // the number is.
  void number(const char* field, const char* code) {
    if (filled(field) && !Fld_NumChkNonZero(t(field), static_cast<int>(t(field).size()))) add(code);
  }
  void material(const char* field, const char* code) { inSet(field, s().materials, code); }
  void diameter(const char* field, const char* code) { inSet(field, s().diameters, code); }
  // Reports at most one code: a diameter outside the settings is invalid, and only a known one is
  // compared with the first diameter. The comparison is by text.
  void secondDiameter(const char* field, const char* first, const char* invalid, const char* equal) {
    if (!filled(field)) return;
    if (!Ary_Exists(s().diameters, t(field))) add(invalid);
    else if (t(field) == t(first)) add(equal);
  }
  void endForm(const char* field, EndField kind, const char* code) {
    if (filled(field) && !endFormAccepted(t(field), kind)) add(code);
  }

  // A base-bar direction: material 1, diameter 1, material 2, diameter 2, pitch, count.
  struct BaseBars {
    // The members are filled by position, six field names and then seven codes, so the order here
    // must match the lists in fields(). In the first list B10710 is the fifth code and so reports
    // two equal diameters.
    const char *m1, *d1, *m2, *d2, *pitch, *count;
    const char *cm1, *cd1, *cm2, *cd2bad, *cd2same, *cpitch, *ccount;
  };
  void baseBars(const BaseBars& b) {
    material(b.m1, b.cm1);
    diameter(b.d1, b.cd1);
    material(b.m2, b.cm2);
    secondDiameter(b.d2, b.d1, b.cd2bad, b.cd2same);
    number(b.pitch, b.cpitch);
    number(b.count, b.ccount);
  }

  // Looks at each field by itself. Concrete strength, formwork kind and the bar fields are tested
  // only when their setting is 1, while storeys, shape code, sizes, totalling element and print
  // flag are tested in every case.
  void fields() {
    inSet("階１", ctx_.state.storeys.vertical, "B10020");
    inSet("階２", ctx_.state.storeys.vertical, "B10030");
    if (s().concreteMeasured == 1) inSet("コンクリート強度", s().concretes, "B10040");
    if (s().formworkMeasured == 1) inSet("型枠種別", s().formworks, "B10050");
    // Column 11 is a code outside A to J. Column 0 with a filled field covers text that counts as
    // filled although shapeColumn takes it as blank.
    if (filled("形状コード") && (shape_ == 0 || shape_ == 11)) add("B10060");
    number("断面短辺１", "B10070");
    number("断面長辺１", "B10080");
    number("断面高さ１", "B10090");
    number("断面高さ３", "B10825");
    if (bars_) {
      baseBars({"ベース１短辺材種1", "ベース１短辺径1", "ベース１短辺材種2", "ベース１短辺径2", "ベース１短辺ピッチ", "ベース１短辺本数",
                "B10100", "B10110", "B10120", "B10130", "B10710", "B10140", "B10150"});
      baseBars({"ベース１長辺材種1", "ベース１長辺径1", "ベース１長辺材種2", "ベース１長辺径2", "ベース１長辺ピッチ", "ベース１長辺本数",
                "B10160", "B10170", "B10180", "B10190", "B10720", "B10200", "B10210"});
      material("ベース１斜筋材種", "B10220");
      diameter("ベース１斜筋径", "B10230");
      number("ベース１斜筋本数", "B10240");
      material("ハカマ短辺材種", "B10250");
      diameter("ハカマ短辺径", "B10260");
      number("ハカマ短辺ピッチ", "B10270");
      number("ハカマ短辺本数", "B10280");
      material("他１材種", "B10290");
      diameter("他１径", "B10300");
      number("他１長さ", "B10310");
      number("他１本数", "B10320");
      material("巾止１材種", "B10330");
      diameter("巾止１径", "B10340");
      number("巾止１ピッチ", "B10350");
      number("巾止１本数", "B10821");
      // The vertical-bar instruction: "1" for shapes G and H, blank for every other shape.
      if (shape_ == 7 || shape_ == 8) {
        if (filled("縦筋指示") && t("縦筋指示") != "1") add("B10365");
      } else if (filled("縦筋指示")) {
        add("B10365");
      }
      endForm("端部ベース", EndField::Base, "B20010");
      endForm("端部ハカマ曲げ", EndField::HakamaBend, "B20020");
      const std::string_view shape = trimmed(t("形状コード"));
      if (shape == "I" || shape == "J") endForm("端部ハカマ定着", EndField::HakamaAnchor, "B20030");
      else if (filled("端部ハカマ定着")) add("B20740");
      number("端部ベース２", "B10829");
      number("端部ハカマ曲げ２", "B10830");
    }
    number("断面短辺２", "B20040");
    number("断面長辺２", "B20050");
    number("断面高さ２", "B20060");
    if (bars_) {
      baseBars({"ベース２短辺材種1", "ベース２短辺径1", "ベース２短辺材種2", "ベース２短辺径2", "ベース２短辺ピッチ", "ベース２短辺本数",
                "B20070", "B20080", "B20090", "B20100", "B20600", "B20110", "B20120"});
      baseBars({"ベース２長辺材種1", "ベース２長辺径1", "ベース２長辺材種2", "ベース２長辺径2", "ベース２長辺ピッチ", "ベース２長辺本数",
                "B20130", "B20140", "B20150", "B20160", "B20610", "B20170", "B20180"});
      material("ベース２斜筋材種", "B20190");
      diameter("ベース２斜筋径", "B20200");
      number("ベース２斜筋本数", "B20210");
      material("ハカマ長辺材種", "B20220");
      diameter("ハカマ長辺径", "B20230");
      number("ハカマ長辺ピッチ", "B20240");
      number("ハカマ長辺本数", "B20250");
      material("他２材種", "B20260");
      diameter("他２径", "B20270");
      number("他２長さ", "B20280");
      number("他２本数", "B20290");
      material("巾止２材種", "B20300");
      diameter("巾止２径", "B20310");
      number("巾止２ピッチ", "B20320");
      number("巾止２本数", "B20771");
      number("端部ハカマ定着２", "B20775");
      endForm("外周余長１", EndField::OuterExtra, "B20776");
      number("外周余長２", "B20778");
      material("コーナー材種", "B20780");
      diameter("コーナー径", "B20782");
    }
    // The element under which the mark is totalled: one of the vertical kind of the foundation.
    if (filled("集計部位")) {
      // With fewer than two element names no comparison is made and a filled field gets B10800.
      // Otherwise a match with kind 1 passes, a match with kind 2 gives B10810, and no match gives
      // B10800.
      const bool known = names_.count() >= 2;
      if (!(known && names_.Bui_SameVH(t("集計部位"), 1))) add(known && names_.Bui_SameVH(t("集計部位"), 2) ? "B10810" : "B10800");
    }
    if (filled("記号印刷") && t("記号印刷") != "1") add("B20770");
  }

  // Works from a table: when the trigger field is filled, each field listed with it must not be
  // blank. A trigger can add several codes, because the loop does not stop at the first gap.
  void dependencies() {
    struct Rule {
      const char* trigger;
      std::vector<std::pair<const char*, const char*>> always, withBars;
    };
    // The table is built on the first call and shared by later rows, so it must hold nothing that
    // depends on a row. Needs under "always" apply in every run, those under "withBars" only with
    // bars_ set. A filled 記号 with blank 階１ gives B10360; with bars on, a blank ベース１短辺径1 adds
    // B10370. Some pairs need each other, such as ベース１斜筋径 and ベース１斜筋本数, and so stand in the table
    // twice.
    static const std::vector<Rule> rules{
        {"記号", {{"階１", "B10360"}}, {{"ベース１短辺径1", "B10370"}, {"ベース１長辺径1", "B10380"}}},
        {"階２", {{"階１", "B10400"}}, {}},
        {"ベース１短辺材種1", {}, {{"ベース１短辺径1", "B10410"}}},
        {"ベース１短辺材種2", {}, {{"ベース１短辺径2", "B10420"}}},
        {"ベース１短辺径2", {}, {{"ベース１短辺径1", "B10430"}}},
        {"ベース１長辺材種1", {}, {{"ベース１長辺径1", "B10440"}}},
        {"ベース１長辺材種2", {}, {{"ベース１長辺径2", "B10450"}}},
        {"ベース１長辺径2", {}, {{"ベース１長辺径1", "B10460"}}},
        {"ベース１斜筋材種", {}, {{"ベース１斜筋径", "B10470"}, {"ベース１斜筋本数", "B10480"}}},
        {"ベース１斜筋径", {}, {{"ベース１斜筋本数", "B10490"}}},
        {"ベース１斜筋本数", {}, {{"ベース１斜筋径", "B10500"}}},
        {"ハカマ短辺材種", {}, {{"ハカマ短辺径", "B10510"}}},
        {"他１材種", {}, {{"他１径", "B10520"}}},
        {"巾止１材種", {}, {{"巾止１径", "B10530"}}},
        {"巾止１ピッチ", {}, {{"巾止１径", "B10560"}}},
        {"ベース２短辺材種1", {}, {{"ベース２短辺径1", "B20330"}}},
        {"ベース２短辺材種2", {}, {{"ベース２短辺径2", "B20340"}}},
        {"ベース２短辺径2", {}, {{"ベース２短辺径1", "B20350"}}},
        {"ベース２長辺材種1", {}, {{"ベース２長辺径1", "B20360"}}},
        {"ベース２長辺材種2", {}, {{"ベース２長辺径2", "B20370"}}},
        {"ベース２長辺径2", {}, {{"ベース２長辺径1", "B20380"}}},
        {"ベース２斜筋材種", {}, {{"ベース２斜筋径", "B20390"}, {"ベース２斜筋本数", "B20400"}}},
        {"ベース２斜筋径", {}, {{"ベース１斜筋径", "B10570"}, {"ベース２斜筋本数", "B20410"}}},
        {"ベース２斜筋本数", {}, {{"ベース２斜筋径", "B20420"}}},
        {"ハカマ長辺材種", {}, {{"ハカマ長辺径", "B20430"}}},
        {"他２材種", {}, {{"他２径", "B20440"}}},
        {"巾止２材種", {}, {{"巾止２径", "B20450"}}},
        {"巾止２ピッチ", {}, {{"巾止２径", "B20480"}}},
        {"ベース２短辺径1", {}, {{"ベース１短辺径1", "B10580"}}},
        {"ベース２長辺径1", {}, {{"ベース１長辺径1", "B10590"}}},
        {"他２径", {}, {{"他１径", "B10600"}, {"他２本数", "B20630"}}},
        {"他１径", {}, {{"他１本数", "B10740"}}},
    };
    for (const auto& rule : rules) {
      if (!filled(rule.trigger)) continue;
      for (const auto& [field, code] : rule.always)
        if (blank(field)) add(code);
      if (bars_)
        for (const auto& [field, code] : rule.withBars)
          if (blank(field)) add(code);
    }
    // Width-stop bars by pitch or by count, never both.
    struct WidthStop {
      const char *count, *diameter, *pitch, *material;
      const char *noDiameter, *withPitch, *continuous, *materialNoPitch, *diameterNoPitch;
    };
    const std::string_view shape = trimmed(t("形状コード"));
    // Shapes G to J may not give the width-stop bars by count, so a filled count is reported for
    // them even when its diameter is there and its pitch is blank.
    const bool continuous = shape == "G" || shape == "H" || shape == "I" || shape == "J";
    for (const WidthStop& w : {WidthStop{"巾止１本数", "巾止１径", "巾止１ピッチ", "巾止１材種", "B10822", "B10823", "B10824", "B10540", "B10550"},
                               WidthStop{"巾止２本数", "巾止２径", "巾止２ピッチ", "巾止２材種", "B20772", "B20773", "B20774", "B20460", "B20470"}}) {
      // A filled count needs a diameter and excludes a pitch. Without a count, a material or a
      // diameter needs a pitch: 巾止１径 alone gives B10550, and 巾止１材種 beside it adds B10540.
      if (filled(w.count)) {
        if (blank(w.diameter)) add(w.noDiameter);
        if (filled(w.pitch)) add(w.withPitch);
        if (continuous) add(w.continuous);
      } else if (blank(w.count)) {
        if (filled(w.material) && blank(w.pitch)) add(w.materialNoPitch);
        if (filled(w.diameter) && blank(w.pitch)) add(w.diameterNoPitch);
      }
    }
  }

  // One row of the shape table: the fields (a group reports once), the codes, and per shape
  // column (blank, A ... J, other) 'R' required, 'X' to stay blank, ' ' free.
  struct ShapeRule {
    // The first field has a special part: it alone is tested when the shape requires the group,
    // while the ban looks at each field until one is filled.
    std::vector<const char*> fields;
    const char* required;
    const char* forbidden;
    const char* shapes;
  };
  void shapeRule(const ShapeRule& rule) {
    // The pattern must have 12 characters, one for each value of shape_. A rule with an empty code
    // must not contain the matching letter, since add() reads the code's second character: an
    // empty required code goes with a pattern without R, an empty forbidden code with one without
    // X.
    const char want = rule.shapes[shape_];
    if (want == 'R') {
      if (blank(rule.fields.front())) add(rule.required);
    } else if (want == 'X') {
      for (const char* f : rule.fields)
        if (filled(f)) {
          add(rule.forbidden);
          break;
        }
    }
  }

  // Checks what must be present or absent for the row's shape. Sizes are checked in every run, the
  // bar groups only with bars_ set, and the third height again in every run.
  void shapes() {
    //                                              shape:  " ABCDEFGHIJ?"
    if (blank("記号")) add("B10620");
    if (filled("階２")) {
      // Both storeys are turned into positions in the vertical order, and the first must come
      // strictly before the second. The same storey in both fields gives B10630 too.
      const int from = Ary_Index(s().verticalOrder, t("階１")), to = Ary_Index(s().verticalOrder, t("階２"));
      if (from >= to) add("B10630");
    }
    if (blank("断面短辺１")) add("B10640");
    const bool ij = shape_ == 9 || shape_ == 10;
    if (!ij) {
      if (blank("断面高さ１")) add("B10650");
    } else {
      if (filled("断面高さ２") && blank("断面高さ１")) add("B10650");
      if (filled("断面高さ１") && blank("断面高さ２")) add("B20060");
    }
    // Read by column, this pattern bans the long side for G and I, requires it for H and J, and
    // leaves it free for the rest.
    shapeRule({{"断面長辺１"}, "B10670", "B10660", "       XRXR "});
    shapeRule({{"断面短辺２"}, "B20490", "B20500", " XRRRXRRR   "});
    shapeRule({{"断面長辺２"}, "B20510", "B20520", " X   R XXXX "});
    shapeRule({{"断面高さ２"}, "B20540", "B20530", " XXXXXXRR   "});
    // The pattern above leaves the second height free for a blank shape, so this line asks for it
    // once a second side is filled.
    if (shape_ == 0 && blank("断面高さ２") && (filled("断面短辺２") || filled("断面長辺２"))) add("B20690");
    if (bars_) {
      struct PitchOrCount {
        const char *code, *diameter, *pitch, *count;
      };
      // Comparing the two filled() results catches both mistakes at once: a diameter with neither
      // pitch nor count, and one with both. Exactly one of the two must be given.
      for (const auto& g : {PitchOrCount{"B10680", "ベース１短辺径1", "ベース１短辺ピッチ", "ベース１短辺本数"},
                            PitchOrCount{"B20570", "ベース２短辺径1", "ベース２短辺ピッチ", "ベース２短辺本数"},
                            PitchOrCount{"B10690", "ベース１長辺径1", "ベース１長辺ピッチ", "ベース１長辺本数"},
                            PitchOrCount{"B20580", "ベース２長辺径1", "ベース２長辺ピッチ", "ベース２長辺本数"},
                            PitchOrCount{"B10700", "ハカマ短辺径", "ハカマ短辺ピッチ", "ハカマ短辺本数"},
                            PitchOrCount{"B20590", "ハカマ長辺径", "ハカマ長辺ピッチ", "ハカマ長辺本数"}})
        if (filled(g.diameter) && filled(g.pitch) == filled(g.count)) add(g.code);
      shapeRule({{"ベース２短辺材種1", "ベース２短辺径1", "ベース２短辺材種2", "ベース２短辺径2", "ベース２短辺ピッチ", "ベース２短辺本数"},
                 "", "B20640", "X      XXXX "});
      shapeRule({{"ベース２長辺材種1", "ベース２長辺径1", "ベース２長辺材種2", "ベース２長辺径2", "ベース２長辺ピッチ", "ベース２長辺本数"},
                 "", "B20650", "X    X   XX "});
      shapeRule({{"ベース１斜筋材種", "ベース１斜筋径", "ベース１斜筋本数"}, "", "B10750", "  XX   XXXX "});
      shapeRule({{"ベース２斜筋材種", "ベース２斜筋径", "ベース２斜筋本数"}, "", "B20660", "  XX   XXXX "});
      shapeRule({{"巾止１材種", "巾止１径", "巾止１ピッチ"}, "", "B10760", "         XX "});
      shapeRule({{"巾止２材種", "巾止２径", "巾止２ピッチ"}, "", "B20670", "         XX "});
      shapeRule({{"他１長さ"}, "", "B10770", "       XX   "});
      shapeRule({{"他２長さ"}, "", "B20680", "       XX   "});
      shapeRule({{"ベース２短辺径1"}, "B20710", "", "  RRRRR     "});
      shapeRule({{"ベース２長辺径1"}, "B20720", "", "  RRR RRR   "});
      // G and H are kept out of the length rules because 他１長さ and 他２長さ are banned for them above;
      // asking for a length beside a diameter would contradict that. For the other shapes diameter
      // and length need each other, and a count needs a diameter.
      if (shape_ == 7 || shape_ == 8) {
        if (filled("巾止２径") && filled("巾止２ピッチ") && blank("他２本数")) add("B20730");
      } else {
        if (filled("他１径") && blank("他１長さ")) add("B10730");
        if (filled("他１長さ") && blank("他１径")) add("B10780");
        if (filled("他１本数") && blank("他１径")) add("B10790");
        if (filled("他２径") && blank("他２長さ")) add("B20620");
        if (filled("他２長さ") && blank("他２径")) add("B20750");
        if (filled("他２本数") && blank("他２径")) add("B20760");
      }
      shapeRule({{"外周余長１"}, "", "B20777", " X     XXXX "});
      shapeRule({{"外周余長２"}, "", "B20779", " X     XXXX "});
      shapeRule({{"コーナー材種"}, "", "B20781", "XX     XXXX "});
      if (filled("コーナー材種") && blank("コーナー径")) add("B20783");
      shapeRule({{"コーナー径"}, "", "B20784", "XX     XXXX "});
    }
    shapeRule({{"断面高さ３"}, "", "B10826", "XXXXXXXXX  X"});
    if (ij) thirdHeight(shape_ == 10);
  }

  // The third height of shapes I and J: the first height less the second (and for J less the
  // long side too). Values that are not whole numbers are reported by the field rules and not
  // compared here.
  void thirdHeight(bool j) {
    if (filled("断面高さ３")) {
      if (filled("断面高さ１") && filled("断面高さ２") && (!j || filled("断面長辺１"))) {
        long long h1 = 0, h2 = 0, h3 = 0, side = 0;
        // With heights 900 and 300 the third must be 600 for I; for J with a long side of 200 it
        // must be 400. If the subtraction goes below zero no entry can match, since readWhole
        // gives no negative values, and B10828 is added.
        if (readWhole(t("断面高さ１"), h1) && readWhole(t("断面高さ２"), h2) && readWhole(t("断面高さ３"), h3) &&
            (!j || readWhole(t("断面長辺１"), side)))
          if (h3 != h1 - h2 - (j ? side : 0)) add("B10828");
      }
    } else if (blank("断面高さ３") && (blank("断面高さ１") || blank("断面高さ２"))) {
      // A blank third height is accepted only when both other heights are there, since it can then
      // be worked out from them.
      add("B10827");
    }
  }

  CheckContext& ctx_;
  const FieldRow& r_;
  const shell::element_names::ElementNames& names_;
  bool bars_;
  int shape_;
};

}  // namespace

void KisoList_Check(CheckContext& ctx) {
  // The rows one at a time off the statement: the list read whole was the largest heap of the
  // whole calculation run.
  const auto lastKey = ctx.project.query("SELECT キー FROM 基礎リスト ORDER BY キー DESC LIMIT 1");
  // An empty list ends the check without an error and without moving the bar.
  if (lastKey.empty()) return;
  // The names are read once before the loop and shared by every row.
  const auto names = projectElementNames(ctx.project);
  const auto last = platform::db::asInt(lastKey[0][0]);
  std::size_t seen = 0;
  FieldRow::each(ctx.project, "SELECT * FROM 基礎リスト ORDER BY キー", [&](const FieldRow& row) {
    ++seen;
    // The row count is measured against the highest key, so the bar reaches 50 when keys run from
    // 1 without gaps and stops lower when keys are missing. With a last key of 200, row 100 gives
    // 100 * 100 / 200 / 2 = 25. The test on last prevents a division by zero.
    ctx.Progress_Set(last > 0 ? static_cast<int>(static_cast<long long>(seen) * 100 / last / 2) : 101, kFoundationCheckCaption);
    FoundationListRow(ctx, row, names).run();
    // The cancel is tested after the row, so a row once begun is checked in full.
    return !ctx.cancelled();
  });
}

}  // namespace estimator::checks
