/*
 * Checks the records of the beam section list one by one and reports each finding as a code
 * against the sheet row it belongs to. A record first goes through tables of single-field rules,
 * with the tests that can't be written as a rule placed between them. Tests across fields follow,
 * then the storey order and the referenced mark, and last the main bars if rebar is measured. A
 * record that takes its section from another mark leaves the cross-field tests early, since its
 * own section is meant to be blank. The order of these steps is the order in which findings are
 * added. Nothing is corrected or written back to the list.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include "estimator/checks/beam_checks.h"
#include "estimator/checks/check_text.h"
#include "estimator/checks/field_row.h"
#include "estimator/checks/field_table.h"
#include "estimator/shell/element_names/element_names.h"

namespace estimator::checks {

namespace {

bool nonZeroNumber(std::string_view s, int width) { return Fld_NumChkNonZero(s, width); }
// The view points into s, so it may be used only while that string lives. A text shorter than n is
// given whole.
std::string_view head(const std::string& s, std::size_t n) { return std::string_view(s).substr(0, std::min(n, s.size())); }

// One-letter members carry a trailing blank because 部位 is stored two characters wide; "G" alone
// would not match a stored "G ".
const std::vector<std::string> kMembers{"FG", "FB", "G ", "B "};

// The eighteen main-bar counts of a row ("１" or "２"): per zone 上１, 上２, 上３, 下３, 下２, 下１.
std::vector<std::string> makeMainBarCounts(const std::string& row) {
  std::vector<std::string> out;
  for (const char* zone : {"外端", "中央", "内端"})
    for (const char* layer : {"上１", "上２", "上３", "下３", "下２", "下１"}) out.push_back("主筋" + row + zone + layer);
  return out;
}
// Both lists are built on the first call and then shared by all records. Anything other than the
// full-width "１" gives the second row's list.
const std::vector<std::string>& mainBarCounts(const std::string& row) {
  static const std::vector<std::string> first = makeMainBarCounts("１"), second = makeMainBarCounts("２");
  return row == "１" ? first : second;
}
// Tells the third-layer counts from the others by the end of the field name. referenceMark leaves
// them out of its lists, and mainBars does not count them when it looks for a missing diameter.
bool thirdLayer(const std::string& field) { return field.ends_with("上３") || field.ends_with("下３"); }

// The anchorage of the main bars: a standard anchorage S1-S4, a multiple of the diameter, the
// C form or a length; one finding per failed test.
int anchorageFaults(const std::string& f) {
  // The text is judged by position, so it must be right-aligned in its four characters. "  S2"
  // passes, while "12S5" gives 2 findings, one for the digit and one for the text ahead of the S.
  // " 40D" is read as the number 40. "C2/3" passes and "C0-0" gives 3. The S and D tests come
  // before the C test, so a text that ends in D is never taken for the C form.
  const char c1 = charAt(f, 0), c2 = charAt(f, 1), c3 = charAt(f, 2), c4 = charAt(f, 3);
  if (c3 == 'S') return (digitIn(c4, '1', '4') ? 0 : 1) + (isBlank(head(f, 2)) ? 0 : 1);
  if (c4 == 'D') return nonZeroNumber(head(f, 3), 3) ? 0 : 1;
  if (c1 == 'C') return (digitIn(c2, '1', '9') ? 0 : 1) + (c3 == '/' ? 0 : 1) + (digitIn(c4, '1', '9') ? 0 : 1);
  return nonZeroNumber(f, 4) ? 0 : 1;
}
// Gives a single yes or no instead of a number of findings, and knows no C form: a text that
// starts with C and has neither S nor D in place goes to the number test. 腹筋定着 and 腹筋継手 share it.
bool webAnchorageAccepted(const std::string& f) {
  if (charAt(f, 2) == 'S') return digitIn(charAt(f, 3), '1', '4');
  if (charAt(f, 3) == 'D') return nonZeroNumber(head(f, 3), 3);
  return nonZeroNumber(f, 4);
}
// The extra length: "H" alone at the right, a multiple of the diameter or a length.
enum class ExtraLengthFault { None, Number, H };
// The kind of fault is kept because each has its own code. "   H" and " 10D" pass, " 10H" is an H
// fault, and a zero or unreadable number is a Number fault. A text has at most one of them, so the
// two rules listed for a field never both report it.
ExtraLengthFault extraLengthFault(const std::string& f) {
  if (charAt(f, 3) == 'H') return f.size() >= 3 && isBlank(head(f, 3)) ? ExtraLengthFault::None : ExtraLengthFault::H;
  if (charAt(f, 3) == 'D') return nonZeroNumber(head(f, 3), 3) ? ExtraLengthFault::None : ExtraLengthFault::Number;
  return nonZeroNumber(f, 4) ? ExtraLengthFault::None : ExtraLengthFault::Number;
}

// A name table with fewer entries than position answers no without a lookup, so a filled 集計部位 is
// then reported.
bool sameKindAs(const shell::element_names::ElementNames& names, std::string_view letters, int position) {
  return names.count() >= position && names.Bui_SameVH(letters, position);
}

// This and the tests below share the signature FieldRule calls for, which is why the context and
// row are taken but not used. True means the text is accepted.
bool beamMember(const CheckContext&, const FieldRow&, const std::string& text) { return Ary_Exists(kMembers, text); }
// A zero is accepted only right-aligned in the field's width, " 0" here and "  0" for a pitch. The
// plain non-zero test would refuse it.
bool countOrZero(const CheckContext&, const FieldRow&, const std::string& text) { return text == " 0" || nonZeroNumber(text, 2); }
bool pitchOrZero(const CheckContext&, const FieldRow&, const std::string& text) { return text == "  0" || nonZeroNumber(text, 3); }
bool extraLengthNumber(const CheckContext&, const FieldRow&, const std::string& text) {
  return extraLengthFault(text) != ExtraLengthFault::Number;
}
bool extraLengthH(const CheckContext&, const FieldRow&, const std::string& text) { return extraLengthFault(text) != ExtraLengthFault::H; }
bool webAnchorage(const CheckContext&, const FieldRow&, const std::string& text) { return webAnchorageAccepted(text); }

// Names of the columns that hold the sheet row's own kind. A rule carries one of them so that its
// finding can be placed on the first or the second row of the record.
constexpr const char* kG1 = "区分Ｇ１";
constexpr const char* kG2 = "区分Ｇ２";

// The field rules of a record in the order they run; the summary element and the anchorages
// (a finding per failed test) come between the groups.
constexpr FieldRule kHead[] = {
    {"部位", 2, FieldPattern::Custom, "G10050", kG1, FieldGate::Always, nullptr, beamMember},
    {"階１", 2, FieldPattern::HorizontalStorey, "G10060", kG1},
    {"階２", 2, FieldPattern::HorizontalStorey, "G10070", kG1},
    {"コンクリート強度", 1, FieldPattern::Concrete, "G10080", kG1, FieldGate::Concrete},
    {"型枠種別", 1, FieldPattern::Formwork, "G10090", kG1, FieldGate::Formwork},
    {"梁巾", 4, FieldPattern::Number, "G10100", kG1},
    {"梁成", 4, FieldPattern::Number, "G10110", kG1},
};
// Rules run in table order, so findings follow the order of the fields and not of the codes:
// G10610 for 主筋１外端上３ comes before G10160 for 主筋１外端下２. A new rule belongs beside its field,
// whatever its code. The text after the gate is the set of characters allowed, and the last entry
// is the test of a Custom rule. FieldGate::Bars marks the rules that concern reinforcement.
constexpr FieldRule kFirstBars[] = {
    {"主筋１材種", 1, FieldPattern::Material, "G10120", kG1, FieldGate::Bars},
    {"主筋１径", 2, FieldPattern::Diameter, "G10130", kG1, FieldGate::Bars},
    {"主筋１外端上１", 2, FieldPattern::Number, "G10140", kG1, FieldGate::Bars},
    {"主筋１外端上２", 2, FieldPattern::Number, "G10150", kG1, FieldGate::Bars},
    {"主筋１外端上３", 2, FieldPattern::Number, "G10610", kG1, FieldGate::Bars},
    {"主筋１外端下３", 2, FieldPattern::Number, "G10620", kG1, FieldGate::Bars},
    {"主筋１外端下２", 2, FieldPattern::Number, "G10160", kG1, FieldGate::Bars},
    {"主筋１外端下１", 2, FieldPattern::Number, "G10170", kG1, FieldGate::Bars},
    {"主筋１中央上１", 2, FieldPattern::Number, "G10180", kG1, FieldGate::Bars},
    {"主筋１中央上２", 2, FieldPattern::Number, "G10190", kG1, FieldGate::Bars},
    {"主筋１中央上３", 2, FieldPattern::Number, "G10630", kG1, FieldGate::Bars},
    {"主筋１中央下３", 2, FieldPattern::Number, "G10640", kG1, FieldGate::Bars},
    {"主筋１中央下２", 2, FieldPattern::Number, "G10200", kG1, FieldGate::Bars},
    {"主筋１中央下１", 2, FieldPattern::Number, "G10210", kG1, FieldGate::Bars},
    {"主筋１内端上１", 2, FieldPattern::Number, "G10220", kG1, FieldGate::Bars},
    {"主筋１内端上２", 2, FieldPattern::Number, "G10230", kG1, FieldGate::Bars},
    {"主筋１内端上３", 2, FieldPattern::Number, "G10650", kG1, FieldGate::Bars},
    {"主筋１内端下３", 2, FieldPattern::Number, "G10660", kG1, FieldGate::Bars},
    {"主筋１内端下２", 2, FieldPattern::Number, "G10240", kG1, FieldGate::Bars},
    {"主筋１内端下１", 2, FieldPattern::Number, "G10250", kG1, FieldGate::Bars},
    {"腹筋１材種", 1, FieldPattern::Material, "G10260", kG1, FieldGate::Bars},
    {"腹筋１径", 2, FieldPattern::Diameter, "G10270", kG1, FieldGate::Bars},
    {"腹筋１本数", 2, FieldPattern::Custom, "G10280", kG1, FieldGate::Bars, nullptr, countOrZero},
    {"スター外端材種", 1, FieldPattern::Material, "G10290", kG1, FieldGate::Bars},
    {"スター外端径", 2, FieldPattern::Diameter, "G10300", kG1, FieldGate::Bars},
    {"スター外端形式", 1, FieldPattern::Chars, "G10310", kG1, FieldGate::Bars, "12345679"},
    {"スター外端本数", 1, FieldPattern::Number, "G10320", kG1, FieldGate::Bars},
    {"スター外端ピッチ", 3, FieldPattern::Number, "G10330", kG1, FieldGate::Bars},
    {"スター外端長さ_外周", 5, FieldPattern::Number, "G10580", kG1, FieldGate::Bars},
    {"スター中央材種", 1, FieldPattern::Material, "G10340", kG1, FieldGate::Bars},
    {"スター中央径", 2, FieldPattern::Diameter, "G10350", kG1, FieldGate::Bars},
    {"スター中央形式", 1, FieldPattern::Chars, "G10360", kG1, FieldGate::Bars, "12345679"},
    {"スター中央本数", 1, FieldPattern::Number, "G10370", kG1, FieldGate::Bars},
    {"スター中央ピッチ", 3, FieldPattern::Number, "G10380", kG1, FieldGate::Bars},
    {"スター中央長さ_外周", 5, FieldPattern::Number, "G10590", kG1, FieldGate::Bars},
    {"スター内端材種", 1, FieldPattern::Material, "G10390", kG1, FieldGate::Bars},
    {"スター内端径", 2, FieldPattern::Diameter, "G10400", kG1, FieldGate::Bars},
    {"スター内端形式", 1, FieldPattern::Chars, "G10410", kG1, FieldGate::Bars, "12345679"},
    {"スター内端本数", 1, FieldPattern::Number, "G10420", kG1, FieldGate::Bars},
    {"スター内端ピッチ", 3, FieldPattern::Number, "G10430", kG1, FieldGate::Bars},
    {"スター内端長さ_外周", 5, FieldPattern::Number, "G10600", kG1, FieldGate::Bars},
    {"カットオフ上端", 4, FieldPattern::Fraction, "G10710", kG1, FieldGate::Bars},
    {"カットオフ上端余長", 4, FieldPattern::Custom, "G10716", kG1, FieldGate::Bars, nullptr, extraLengthNumber},
    {"カットオフ上端余長", 4, FieldPattern::Custom, "G10717", kG1, FieldGate::Bars, nullptr, extraLengthH},
};
// An extra length stands here twice in a row, once for each fault of extraLengthFault, so that
// each gets its own code. The counts of web and width-stop bars and the pitch of 二段受 go through
// Custom tests because a typed zero is a valid entry there.
constexpr FieldRule kAfterTopAnchorage[] = {
    {"主筋定着上端余長", 4, FieldPattern::Custom, "G10724", kG1, FieldGate::Bars, nullptr, extraLengthNumber},
    {"主筋定着上端余長", 4, FieldPattern::Custom, "G10725", kG1, FieldGate::Bars, nullptr, extraLengthH},
    {"腹筋定着", 4, FieldPattern::Custom, "G10721", kG1, FieldGate::Bars, nullptr, webAnchorage},
    {"梁種別", 1, FieldPattern::Chars, "G10711", kG1, FieldGate::Always, "12345"},
    {"トップコン厚", 4, FieldPattern::Number, "G10713", kG1},
    {"参照部位", 2, FieldPattern::Custom, "G20010", kG2, FieldGate::Always, nullptr, beamMember},
    {"参照階", 2, FieldPattern::HorizontalStorey, "G20020", kG2},
    {"ハンチ長", 4, FieldPattern::Number, "G20030", kG2},
    {"ハンチ巾", 4, FieldPattern::Number, "G20040", kG2},
    {"ハンチ成", 4, FieldPattern::Number, "G20050", kG2},
    {"主筋２材種", 1, FieldPattern::Material, "G20060", kG2, FieldGate::Bars},
    {"主筋２径", 2, FieldPattern::Diameter, "G20070", kG2, FieldGate::Bars},
    {"主筋２外端上１", 2, FieldPattern::Number, "G20080", kG2, FieldGate::Bars},
    {"主筋２外端上２", 2, FieldPattern::Number, "G20090", kG2, FieldGate::Bars},
    {"主筋２外端上３", 2, FieldPattern::Number, "G20560", kG2, FieldGate::Bars},
    {"主筋２外端下３", 2, FieldPattern::Number, "G20570", kG2, FieldGate::Bars},
    {"主筋２外端下２", 2, FieldPattern::Number, "G20100", kG2, FieldGate::Bars},
    {"主筋２外端下１", 2, FieldPattern::Number, "G20110", kG2, FieldGate::Bars},
    {"主筋２中央上１", 2, FieldPattern::Number, "G20120", kG2, FieldGate::Bars},
    {"主筋２中央上２", 2, FieldPattern::Number, "G20130", kG2, FieldGate::Bars},
    {"主筋２中央上３", 2, FieldPattern::Number, "G20580", kG2, FieldGate::Bars},
    {"主筋２中央下３", 2, FieldPattern::Number, "G20590", kG2, FieldGate::Bars},
    {"主筋２中央下２", 2, FieldPattern::Number, "G20140", kG2, FieldGate::Bars},
    {"主筋２中央下１", 2, FieldPattern::Number, "G20150", kG2, FieldGate::Bars},
    {"主筋２内端上１", 2, FieldPattern::Number, "G20160", kG2, FieldGate::Bars},
    {"主筋２内端上２", 2, FieldPattern::Number, "G20170", kG2, FieldGate::Bars},
    {"主筋２内端上３", 2, FieldPattern::Number, "G20600", kG2, FieldGate::Bars},
    {"主筋２内端下３", 2, FieldPattern::Number, "G20610", kG2, FieldGate::Bars},
    {"主筋２内端下２", 2, FieldPattern::Number, "G20180", kG2, FieldGate::Bars},
    {"主筋２内端下１", 2, FieldPattern::Number, "G20190", kG2, FieldGate::Bars},
    {"腹筋２材種", 1, FieldPattern::Material, "G20200", kG2, FieldGate::Bars},
    {"腹筋２径", 2, FieldPattern::Diameter, "G20210", kG2, FieldGate::Bars},
    {"腹筋２本数", 2, FieldPattern::Custom, "G20220", kG2, FieldGate::Bars, nullptr, countOrZero},
    {"スター外端材種_内周", 1, FieldPattern::Material, "G20470", kG2, FieldGate::Bars},
    {"スター外端径_内周", 2, FieldPattern::Diameter, "G20480", kG2, FieldGate::Bars},
    {"スター外端長さ_内周", 5, FieldPattern::Number, "G20490", kG2, FieldGate::Bars},
    {"スター中央材種_内周", 1, FieldPattern::Material, "G20500", kG2, FieldGate::Bars},
    {"スター中央径_内周", 2, FieldPattern::Diameter, "G20510", kG2, FieldGate::Bars},
    {"スター中央長さ_内周", 5, FieldPattern::Number, "G20520", kG2, FieldGate::Bars},
    {"スター内端材種_内周", 1, FieldPattern::Material, "G20530", kG2, FieldGate::Bars},
    {"スター内端径_内周", 2, FieldPattern::Diameter, "G20540", kG2, FieldGate::Bars},
    {"スター内端長さ_内周", 5, FieldPattern::Number, "G20550", kG2, FieldGate::Bars},
    {"巾止材種", 1, FieldPattern::Material, "G20230", kG1, FieldGate::Bars},
    {"巾止径", 2, FieldPattern::Diameter, "G20240", kG1, FieldGate::Bars},
    {"巾止本数", 2, FieldPattern::Custom, "G20250", kG1, FieldGate::Bars, nullptr, countOrZero},
    {"巾止ピッチ", 3, FieldPattern::Number, "G20260", kG1, FieldGate::Bars},
    {"二段受材種", 1, FieldPattern::Material, "G20270", kG2, FieldGate::Bars},
    {"二段受径", 2, FieldPattern::Diameter, "G20280", kG2, FieldGate::Bars},
    {"二段受ピッチ", 3, FieldPattern::Custom, "G20300", kG2, FieldGate::Bars, nullptr, pitchOrZero},
    {"カットオフ下端", 4, FieldPattern::Fraction, "G20620", kG2, FieldGate::Bars},
    {"カットオフ下端余長", 4, FieldPattern::Custom, "G20626", kG2, FieldGate::Bars, nullptr, extraLengthNumber},
    {"カットオフ下端余長", 4, FieldPattern::Custom, "G20627", kG2, FieldGate::Bars, nullptr, extraLengthH},
};
constexpr FieldRule kAfterBottomAnchorage[] = {
    {"主筋定着下端余長", 4, FieldPattern::Custom, "G20633", kG2, FieldGate::Bars, nullptr, extraLengthNumber},
    {"主筋定着下端余長", 4, FieldPattern::Custom, "G20634", kG2, FieldGate::Bars, nullptr, extraLengthH},
    {"腹筋継手", 4, FieldPattern::Custom, "G20631", kG2, FieldGate::Bars, nullptr, webAnchorage},
    {"記号印刷", 1, FieldPattern::Chars, "G20460", kG2, FieldGate::Always, "1"},
    {"ハンチ形状", 1, FieldPattern::Chars, "G20621", kG2, FieldGate::Always, "1"},
    {"水平ハンチ片側", 1, FieldPattern::Chars, "G20623", kG2, FieldGate::Always, "1"},
};

// One record of 梁リスト holds two sheet rows, and this says which of them a finding is shown on.
enum class Sheet { First, Second };

// Checks a single record. It keeps references to the context, the row and the name table, so it
// must be used up while they live: Hari_List_Check builds one for a row, runs it and drops it.
// Whether rebar is measured is read once, at construction.
class BeamListRecord {
 public:
  BeamListRecord(CheckContext& ctx, const FieldRow& r, const shell::element_names::ElementNames& names)
      : ctx_(ctx), r_(r), names_(names), bars_(ctx.state.settings.rebarMeasured == 1) {}

  // The order sets the order of the findings. The early end for a reference mark applies to cross
  // alone; marks and mainBars still see such a record.
  void run() {
    fields();
    cross();
    marks();
    if (bars_) mainBars();
  }

 private:
  const std::string& t(std::string_view f) const { return r_.text(f); }
  // A Null field counts as blank.
  bool blank(std::string_view f) const { return isBlank(r_.text(f)); }
  bool filled(std::string_view f) const { return !blank(f); }
  // Places a finding by the kind of sheet row and its ＳＥＱ. Callers that pass only a code have the
  // row chosen by its second character: G10440 goes to 区分Ｇ１ and G20310 to 区分Ｇ２. A new code must
  // keep to that numbering.
  void add(Sheet sheet, const char* code) {
    ctx_.add(t(sheet == Sheet::First ? "区分Ｇ１" : "区分Ｇ２"), t("ＳＥＱ"), code);
  }
  // The sheet row of a code by its group.
  void add(const char* code) { add(code[1] == '1' ? Sheet::First : Sheet::Second, code); }
  const CheckSettings& s() const { return ctx_.state.settings; }

  // 集計部位 is tested by hand between the rule tables because it picks one of two codes. A blank
  // passes, as does a text of the same kind as position 3. Otherwise a text of the kind at
  // position 1 gives G10700 and the rest give G10570.
  void fields() {
    checkFields(ctx_, r_, kHead);
    // The element the mark is totalled under: of the foundation girder's kind, not the foundation's.
    if (filled("集計部位") && !sameKindAs(names_, t("集計部位"), 3))
      add(Sheet::First, sameKindAs(names_, t("集計部位"), 1) ? "G10700" : "G10570");
    checkFields(ctx_, r_, kFirstBars);
    anchorage("主筋定着上端", Sheet::First, "G10719");
    checkFields(ctx_, r_, kAfterTopAnchorage);
    anchorage("主筋定着下端", Sheet::Second, "G20629");
    checkFields(ctx_, r_, kAfterBottomAnchorage);
  }
  // The rebar gate is applied here because these tests don't pass through checkFields. The same
  // code is added once per failed test, so "C0-0" puts three findings on the list.
  void anchorage(const char* field, Sheet sheet, const char* code) {
    if (bars_ && filled(field))
      for (int n = anchorageFaults(t(field)); n > 0; --n) add(sheet, code);
  }

  void cross() {
    // A reference mark stops here. The tests below expect a full section, and would report the
    // fields it rightly leaves blank.
    if (referenceMark()) return;
    required();
    stirrups();
    // Beam types 2 and 3 are refused for the foundation members FG and FB.
    if (filled("梁種別") && (t("梁種別") == "2" || t("梁種別") == "3") && (t("部位") == "FG" || t("部位") == "FB")) add("G10712");
    if (filled("トップコン厚")) {
      // A topping thickness goes with beam type 3 only, so a blank type is reported as well.
      if (t("梁種別") != "3") add("G10714");
      // Both texts must be good numbers before they are compared, since strtoll turns an
      // unreadable text into 0 and would add a misleading second finding. A depth of 150 with a
      // topping of 200 gives G10715; equal values pass.
      if (filled("梁成") && nonZeroNumber(t("梁成"), 4) && nonZeroNumber(t("トップコン厚"), 4) &&
          std::strtoll(t("梁成").c_str(), nullptr, 10) < std::strtoll(t("トップコン厚").c_str(), nullptr, 10))
        add("G10715");
    }
    struct Needs {
      const char *field, *needed, *code;
    };
    // Reports a field that is filled while the one it depends on is blank. The reverse is no
    // finding: a cut-off without an extra length passes.
    auto needs = [&](std::initializer_list<Needs> list) {
      for (const Needs& n : list)
        if (filled(n.field) && blank(n.needed)) add(n.code);
    };
    if (bars_)
      needs({{"カットオフ上端余長", "カットオフ上端", "G10718"}, {"主筋定着上端", "部位", "G10720"},
             {"主筋定着上端余長", "主筋定着上端", "G10726"}, {"腹筋定着", "部位", "G10722"}});
    // The haunch pairs describe the shape of the concrete and so are tested even when rebar is not
    // measured.
    needs({{"ハンチ形状", "ハンチ長", "G20622"}, {"水平ハンチ片側", "ハンチ巾", "G20624"}});
    if (bars_)
      needs({{"カットオフ下端余長", "カットオフ下端", "G20628"}, {"主筋定着下端", "部位", "G20630"},
             {"主筋定着下端余長", "主筋定着下端", "G20635"}, {"腹筋継手", "部位", "G20632"}});
  }

  // A mark that names another mark takes its section from it: its own section data stays
  // blank, at most one finding per sheet row.
  bool referenceMark() {
    // All six fields must be filled. If one is blank the record is treated as an ordinary section
    // and goes through the full tests.
    for (const char* f : {"部位", "記号", "階１", "参照部位", "参照記号", "参照階"})
      if (blank(f)) return false;
    // The section data of the first sheet row, put together once for all records. The third-layer
    // counts are left out, so one of them alone does not raise G10560.
    static const std::vector<std::string> groupA = [] {
      std::vector<std::string> g{"コンクリート強度", "型枠種別", "梁巾", "梁成", "主筋１材種", "主筋１径"};
      for (const auto& c : mainBarCounts("１"))
        if (!thirdLayer(c)) g.push_back(c);
      for (const char* f : {"腹筋１材種", "腹筋１径", "腹筋１本数"}) g.push_back(f);
      for (const char* zone : {"外端", "中央", "内端"})
        for (const char* part : {"材種", "径", "形式", "本数", "ピッチ"}) g.push_back(std::string("スター") + zone + part);
      return g;
    }();
    // The same for the second sheet row, whose code is G20440.
    static const std::vector<std::string> groupB = [] {
      std::vector<std::string> g{"ハンチ長", "ハンチ巾", "ハンチ成", "主筋２材種", "主筋２径"};
      for (const auto& c : mainBarCounts("２"))
        if (!thirdLayer(c)) g.push_back(c);
      for (const char* f : {"腹筋２材種", "腹筋２径", "腹筋２本数", "巾止材種", "巾止径", "巾止本数", "巾止ピッチ", "二段受材種",
                            "二段受径", "二段受ピッチ"})
        g.push_back(f);
      return g;
    }();
    // These further fields share the codes of the two groups above. They are looked at only when
    // the matching group was blank, so a record with both 梁巾 and 梁種別 filled gets G10560 once, not
    // twice.
    static const std::vector<std::string> groupC{"梁種別", "トップコン厚", "カットオフ上端余長", "主筋定着上端", "腹筋定着"};
    static const std::vector<std::string> groupD{"ハンチ形状", "水平ハンチ片側", "カットオフ下端余長", "主筋定着下端", "腹筋継手"};
    auto anyFilled = [&](const std::vector<std::string>& g) {
      for (const auto& f : g)
        if (filled(f)) return true;
      return false;
    };
    const bool first = anyFilled(groupA), second = anyFilled(groupB);
    if (first) add(Sheet::First, "G10560");
    if (second) add(Sheet::Second, "G20440");
    if (!first && anyFilled(groupC)) add(Sheet::First, "G10560");
    if (!second && anyFilled(groupD)) add(Sheet::Second, "G20440");
    return true;
  }

  // Works from a table: when the trigger field is filled, the fields listed with it must be too.
  // One blank field can be reported under several codes. With 部位 and 主筋１材種 filled and 主筋１径 blank,
  // a run that measures rebar gives both G10480 and G10530.
  void required() {
    struct Need {
      const char *field, *code;
      bool withBars;
    };
    struct Rule {
      const char* trigger;
      std::vector<Need> needs;
    };
    static const std::vector<Rule> rules{
        {"部位", {{"記号", "G10440", false}, {"階１", "G10450", false}, {"梁巾", "G10460", false}, {"梁成", "G10470", false},
                  {"主筋１径", "G10480", true}}},
        {"階２", {{"階１", "G10510", false}}},
        {"参照部位", {{"参照記号", "G20310", false}, {"参照階", "G20320", false}}},
        {"参照記号", {{"参照部位", "G20330", false}, {"参照階", "G20340", false}}},
        {"参照階", {{"参照部位", "G20350", false}, {"参照記号", "G20360", false}}},
        {"ハンチ巾", {{"ハンチ長", "G20370", false}}},
        {"ハンチ成", {{"ハンチ長", "G20380", false}}},
        {"主筋２径", {{"主筋１径", "G10520", true}}},
        {"主筋１材種", {{"主筋１径", "G10530", true}}},
        {"主筋２材種", {{"主筋２径", "G20390", true}}},
    };
    for (const Rule& rule : rules) {
      // A blank trigger asks for nothing, so an empty record passes all these rules.
      if (blank(rule.trigger)) continue;
      for (const Need& n : rule.needs)
        if (!n.withBars && blank(n.field)) add(n.code);
      // Needs that concern bars come in a second pass, after the rule's other needs and only when
      // rebar is measured.
      if (bars_)
        for (const Need& n : rule.needs)
          if (n.withBars && blank(n.field)) add(n.code);
    }
  }

  // A stirrup form carries its own length; without a form the inner perimeter needs its
  // diameter and length together.
  void stirrups() {
    // The zones run centre, outer end, inner end, which matches the rising codes G10670, G10680
    // and G10690.
    struct Zone {
      const char *form, *outerLength, *innerDiameter, *innerLength, *innerMaterial;
      const char *formWithLength, *innerNoDiameter, *innerNoLength;
    };
    static const Zone zones[] = {
        {"スター中央形式", "スター中央長さ_外周", "スター中央径_内周", "スター中央長さ_内周", "スター中央材種_内周", "G10670", "G20510", "G20520"},
        {"スター外端形式", "スター外端長さ_外周", "スター外端径_内周", "スター外端長さ_内周", "スター外端材種_内周", "G10680", "G20480", "G20490"},
        {"スター内端形式", "スター内端長さ_外周", "スター内端径_内周", "スター内端長さ_内周", "スター内端材種_内周", "G10690", "G20540", "G20550"}};
    for (const Zone& z : zones) {
      // With a form filled only the outer length is tested, and it must be blank. Without one
      // there are three cases: a length or material with no inner diameter reports the diameter, a
      // diameter with no length reports the length, and a perimeter left wholly blank passes.
      if (filled(z.form)) {
        if (filled(z.outerLength)) add(z.formWithLength);
      } else if (blank(z.innerDiameter)) {
        if (filled(z.innerLength) || filled(z.innerMaterial)) add(z.innerNoDiameter);
      } else if (blank(z.innerLength)) {
        add(z.innerNoLength);
      }
    }
  }

  void marks() {
    if (blank("部位")) add("G10540");
    // 階２ must stand after 階１ in the horizontal storey order. The same storey in both is reported
    // too; a single storey is given by leaving 階２ blank.
    if (filled("階２") && Ary_Index(s().horizontalOrder, t("階１")) >= Ary_Index(s().horizontalOrder, t("階２")))
      add(Sheet::Second, "G20400");
    if (filled("参照記号")) {
      const std::string& member = t("参照部位");
      // Turns the referenced member into the element code the mark search takes. Any other text
      // gives 0 and skips the search, as the rule for 参照部位 has already reported it with G20010.
      const int code = member == "FG" ? 3 : member == "FB" ? 4 : member == "G " ? 7 : member == "B " ? 8 : 0;
      if (code != 0 &&
          !ctx_.state.marks.Mark_Seek(code, Ary_Index(ctx_.state.storeys.horizontal, t("参照階")), t("参照記号"), 0, nullptr))
        add("G20410");
    }
  }

  // Diameters and counts of the main bars come together; a haunch is horizontal or vertical.
  void mainBars() {
    struct Bars {
      const char *row, *diameter, *noBars, *noDiameter;
    };
    // The missing-diameter codes G10130 and G20070 are the same ones the field rules use for a bad
    // diameter.
    for (const Bars& b : {Bars{"１", "主筋１径", "G10550", "G10130"}, Bars{"２", "主筋２径", "G20420", "G20070"}}) {
      // Two flags, because the tests differ. A count in any layer is enough to go with a diameter,
      // but only a count outside the third layer calls for one. With just 主筋１外端上３ filled, neither
      // a filled nor a blank 主筋１径 is reported.
      bool any = false, anyLower = false;
      for (const auto& c : mainBarCounts(b.row))
        if (filled(c)) any = true, anyLower = anyLower || !thirdLayer(c);
      if (filled(b.diameter) && !any) add(b.noBars);
      if (blank(b.diameter) && anyLower) add(b.noDiameter);
    }
    // Exactly one of width and depth may go with a haunch length. The two fill states are equal
    // when both or neither are given, and either case gives G20430.
    if (filled("ハンチ長") && filled("ハンチ巾") == filled("ハンチ成")) add("G20430");
  }

  CheckContext& ctx_;
  const FieldRow& r_;
  const shell::element_names::ElementNames& names_;
  bool bars_;
};

}  // namespace


// Modes other than 0, 1, 2 and 4 do nothing. A cancel is looked for between the tables, so no
// further table is begun after one.
void Hari_Check(CheckContext& ctx) {
  if (ctx.mode != 0 && ctx.mode != 1 && ctx.mode != 2 && ctx.mode != 4) return;
  Hari_List_Check(ctx);
  if (ctx.cancelled()) return;
  Sleeve_List_Check(ctx);
  if (ctx.cancelled() || !ctx.takeOffs()) return;
  Hari_Hiroi_Check(ctx);
}

void Hari_List_Check(CheckContext& ctx) {
  // The highest キー serves as the scale of the progress bar, and an empty list ends the check
  // before the element names are loaded.
  const auto lastKey = ctx.project.query("SELECT キー FROM 梁リスト ORDER BY キー DESC LIMIT 1");
  if (lastKey.empty()) return;
  // Loaded once and shared by all records of the loop.
  const auto names = projectElementNames(ctx.project);
  const auto last = platform::db::asInt(lastKey[0][0]);
  std::size_t seen = 0;
  FieldRow::each(ctx.project, "SELECT * FROM 梁リスト ORDER BY キー", [&](const FieldRow& row) {
    ++seen;
    // The bar fills a third of its range, by rows seen against the highest キー. The 50th row with a
    // last key of 200 gives 25 percent, shown as 8; gaps in the keys leave the bar short of 33 at
    // the end. A last key of 0 or below passes 101 and avoids the division.
    ctx.Progress_Set(last > 0 ? static_cast<int>(static_cast<long long>(seen) * 100 / last / 3) : 101, kBeamCheckCaption);
    BeamListRecord(ctx, row, names).run();
    // Returning false ends the walk through the table. The test comes after the record's checks,
    // so a record once begun is checked in full.
    return !ctx.cancelled();
  });
}

}  // namespace estimator::checks
