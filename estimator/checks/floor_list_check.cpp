/*
 * Validates the floor lists of an estimate project and reports an error code, with the letters and
 * ＳＥＱ of the row concerned, for the rules a row breaks. Yuka_Check chooses the checks by mode and
 * runs them over one shared FloorRun. The list checks here read their table through eachFloorRow
 * and hand the rows one at a time to a short-lived row object or function, which tests single
 * fields, then fields that depend on others, then storey order and marks. A broken rule does not
 * stop the remaining rules of the row, so one row can give several codes. Many codes are computed
 * from a base number plus a position in a name table, so the order of those tables is part of the
 * numbering.
 */
#include <array>
#include <span>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "estimator/checks/check_state.h"
#include "estimator/checks/check_text.h"
#include "estimator/checks/floor_checks.h"

namespace estimator::checks {

namespace {

using Names = shell::element_names::ElementNames;

// Whether the letters name an element of the kind (vertical or horizontal) of the entry at p.
bool sameKind(const Names& names, std::string_view letters, int p) {
  // The count is tested first, so Bui_SameVH is not asked about an entry beyond the project's
  // names. With fewer than p entries the answer is false, and summaryCode goes on to its next
  // choice.
  return names.count() >= p && names.Bui_SameVH(letters, p);
}

// The summary element of a slab: the slab's kind passes; the foundation's kind gives the second
// code; anything else, letters of no element included, the first.
const char* summaryCode(const Names& names, std::string_view letters, const char* other, const char* foundation) {
  // Entry 9 is tried before entry 1, so letters that match both pass. Null means there is nothing
  // to report, so callers must test the result before adding it.
  if (sameKind(names, letters, 9)) return nullptr;
  return sameKind(names, letters, 1) ? foundation : other;
}

// ---------------------------------------------------------------------------------------------
// 床一般リスト

// The twelve bar groups in sheet order, their field-check codes (材種１, 径１, 材種２, 径２ not a
// diameter, 径２ equal to 径１, ピッチ) and the base code of their five dependency rules.
struct BarGroup {
  // Prefix of the group's column names: 短辺上端部 joined with 径１ gives the column 短辺上端部径１.
  const char* name;
  std::array<const char*, 6> codes;
  // YukaIppan_RuleChk adds 10 per rule. 短辺上端部 starts at 10440, so its fourth rule (径２ without 径１)
  // gives S10470, and its fifth ends at 10480, just before the next group's 10490.
  int ruleBase;
};
// The six upper groups come first and carry S1 codes, the six lower ones follow with S2 codes.
// YukaList_FieldCheck splits the table at index 6 to pick the line it reports on, so a group must
// stay in its half.
constexpr std::array<BarGroup, 12> kBarGroups{{
    {"短辺上端部", {"S10080", "S10090", "S10100", "S10110", "S10850", "S10120"}, 10440},
    {"短辺上中央", {"S10130", "S10140", "S10150", "S10160", "S10860", "S10170"}, 10490},
    {"短辺上柱列", {"S10180", "S10190", "S10200", "S10210", "S10870", "S10220"}, 10540},
    {"長辺上端部", {"S10230", "S10240", "S10250", "S10260", "S10880", "S10270"}, 10590},
    {"長辺上中央", {"S10280", "S10290", "S10300", "S10310", "S10890", "S10320"}, 10640},
    {"長辺上柱列", {"S10330", "S10340", "S10350", "S10360", "S10900", "S10370"}, 10690},
    {"短辺下端部", {"S20040", "S20050", "S20060", "S20070", "S21060", "S20080"}, 20400},
    {"短辺下中央", {"S20090", "S20100", "S20110", "S20120", "S21070", "S20130"}, 20450},
    {"短辺下柱列", {"S20140", "S20150", "S20160", "S20170", "S21080", "S20180"}, 20500},
    {"長辺下端部", {"S20190", "S20200", "S20210", "S20220", "S21090", "S20230"}, 20550},
    {"長辺下中央", {"S20240", "S20250", "S20260", "S20270", "S21100", "S20280"}, 20600},
    {"長辺下柱列", {"S20290", "S20300", "S20310", "S20320", "S21110", "S20330"}, 20650},
}};
// YukaIppan_SweChk steps its code by 10 through these names in this order, so moving a name would
// change the code that a field gives.
constexpr std::array<const char*, 5> kBarFields{"材種１", "径１", "材種２", "径２", "ピッチ"};

const std::string& field(const char* group, const char* f) { return joined(group, f); }

// The fourteen haunch fields of a side, after the side's prefix (短辺ハンチ, 長辺ハンチ).
constexpr std::array<const char*, 14> kHaunchFields{"形状",         "成",           "長さ",         "斜め筋材種１",
                                                    "斜め筋径１",   "斜め筋材種２", "斜め筋径２",   "斜め筋ピッチ",
                                                    "つなぎ筋材種１", "つなぎ筋径１", "つなぎ筋本数１", "つなぎ筋材種２",
                                                    "つなぎ筋径２", "つなぎ筋本数２"};
// A long-side haunch code is its short-side code plus this.
constexpr int kLongHaunch = 10156;

// The haunch rules: a given field, the condition that fails it, the short-side code.
enum class HaunchIf { Footing, NotRC, NoMark, NoSize, Blank, NotMaterial };
// Both field names are stored without the side's prefix. haunches() adds 短辺ハンチ or 長辺ハンチ, so one
// table serves both sides.
struct HaunchRule {
  const char* given;
  HaunchIf when;
  const char* other;  // HaunchIf::Blank: the field that must not be blank
  int code;
};
// Table order is the order of the reports. Rows for the second bar reuse the first bar's codes:
// 斜め筋材種１ and 斜め筋材種２ without their diameters both give 11211, so one side can report the same code
// twice. The second diameter has one more rule, that the first be filled (11219, 11230).
constexpr HaunchRule kHaunchRules[] = {
    {"形状", HaunchIf::Footing, nullptr, 11198},        {"形状", HaunchIf::NotRC, nullptr, 11199},
    {"形状", HaunchIf::NoMark, nullptr, 11200},         {"形状", HaunchIf::NoSize, nullptr, 11235},
    {"成", HaunchIf::Blank, "長さ", 11201},             {"成", HaunchIf::Footing, nullptr, 11202},
    {"成", HaunchIf::NotRC, nullptr, 11203},            {"成", HaunchIf::NoMark, nullptr, 11204},
    {"長さ", HaunchIf::Blank, "成", 11206},             {"長さ", HaunchIf::Footing, nullptr, 11207},
    {"長さ", HaunchIf::NotRC, nullptr, 11208},          {"長さ", HaunchIf::NoMark, nullptr, 11209},
    {"斜め筋材種１", HaunchIf::Blank, "斜め筋径１", 11211}, {"斜め筋材種１", HaunchIf::NotMaterial, nullptr, 11212},
    {"斜め筋径１", HaunchIf::NoSize, nullptr, 11214},    {"斜め筋径１", HaunchIf::Blank, "斜め筋ピッチ", 11215},
    {"斜め筋径１", HaunchIf::Footing, nullptr, 11216},   {"斜め筋径１", HaunchIf::NotRC, nullptr, 11217},
    {"斜め筋径１", HaunchIf::NoMark, nullptr, 11218},    {"斜め筋材種２", HaunchIf::Blank, "斜め筋径２", 11211},
    {"斜め筋材種２", HaunchIf::NotMaterial, nullptr, 11212}, {"斜め筋径２", HaunchIf::NoSize, nullptr, 11214},
    {"斜め筋径２", HaunchIf::Blank, "斜め筋ピッチ", 11215}, {"斜め筋径２", HaunchIf::Footing, nullptr, 11216},
    {"斜め筋径２", HaunchIf::NotRC, nullptr, 11217},     {"斜め筋径２", HaunchIf::NoMark, nullptr, 11218},
    {"斜め筋径２", HaunchIf::Blank, "斜め筋径１", 11219}, {"斜め筋ピッチ", HaunchIf::Blank, "斜め筋径１", 11221},
    {"つなぎ筋材種１", HaunchIf::Blank, "つなぎ筋径１", 11222}, {"つなぎ筋材種１", HaunchIf::NotMaterial, nullptr, 11223},
    {"つなぎ筋径１", HaunchIf::NoSize, nullptr, 11225},  {"つなぎ筋径１", HaunchIf::Blank, "つなぎ筋本数１", 11226},
    {"つなぎ筋径１", HaunchIf::Footing, nullptr, 11227}, {"つなぎ筋径１", HaunchIf::NotRC, nullptr, 11228},
    {"つなぎ筋径１", HaunchIf::NoMark, nullptr, 11229},  {"つなぎ筋本数１", HaunchIf::Blank, "つなぎ筋径１", 11232},
    {"つなぎ筋材種２", HaunchIf::Blank, "つなぎ筋径２", 11222}, {"つなぎ筋材種２", HaunchIf::NotMaterial, nullptr, 11223},
    {"つなぎ筋径２", HaunchIf::NoSize, nullptr, 11225},  {"つなぎ筋径２", HaunchIf::Blank, "つなぎ筋本数２", 11226},
    {"つなぎ筋径２", HaunchIf::Footing, nullptr, 11227}, {"つなぎ筋径２", HaunchIf::NotRC, nullptr, 11228},
    {"つなぎ筋径２", HaunchIf::NoMark, nullptr, 11229},  {"つなぎ筋径２", HaunchIf::Blank, "つなぎ筋径１", 11230},
    {"つなぎ筋本数２", HaunchIf::Blank, "つなぎ筋径２", 11232},
};

// Checks one record of 床一般リスト. The record carries two sets of letters, 区分Ｓ１ and 区分Ｓ２: codes
// starting S1 are reported with the first and codes starting S2 with the second, and the flag
// named second in the helpers makes that choice. The object keeps references to the run and the
// names, so it must not outlive the callback that builds it.
class FloorListRow {
 public:
  FloorListRow(FloorRun& run, const FieldRow& row, const Names& names)
      : run_(run), r_(run, row, "区分Ｓ１"), names_(names) {}

  // The stages run whatever the earlier ones found, and their order is the order in which the
  // row's errors are added.
  void run() {
    YukaList_FieldCheck();
    YukaIppan_RuleChk();
    YukaIppan_MarkChk();
    YukaIppan_SweChk();
  }

 private:
  void s1(std::string_view code) { r_.addAs("区分Ｓ１", code); }
  void s2(std::string_view code) { r_.addAs("区分Ｓ２", code); }
  void line(bool second, std::string_view code) { second ? s2(code) : s1(code); }
  bool given(std::string_view f) const { return r_.given(f); }
  bool blank(std::string_view f) const { return r_.blank(f); }
  const CheckSettings& s() const { return r_.s(); }
  bool footing() const { return r_.trim("部位") == "T"; }
  bool notRC() const { return r_.trimmedOneOf("床種別", "23456"); }

  // A filled field that fails its test gives the code on the line.
  void test(bool second, std::string_view f, bool ok, std::string_view code) {
    // A field that is not filled passes here. Missing entries are the business of
    // YukaIppan_RuleChk, YukaIppan_MarkChk and YukaIppan_SweChk.
    if (given(f) && !ok) line(second, code);
  }
  // The same tests with one look-up of the field.
  void number(bool second, std::string_view f, std::string_view code) {
    // A null from filledText ends the test without a code, which gives the same result as the
    // given() test above.
    if (const std::string* v = r_.filledText(f); v && !FloorRecord::isNumber(*v)) line(second, code);
  }
  void inSet(bool second, std::string_view f, const TextSet& set, std::string_view code) {
    if (const std::string* v = r_.filledText(f); v && !Ary_Exists(set, *v)) line(second, code);
  }

  void barGroup(const BarGroup& g, bool second) {
    const std::string &m1 = field(g.name, "材種１"), &d1 = field(g.name, "径１"), &m2 = field(g.name, "材種２"),
                      &d2 = field(g.name, "径２"), &pitch = field(g.name, "ピッチ");
    inSet(second, m1, s().materials, g.codes[0]);
    inSet(second, d1, s().diameters, g.codes[1]);
    inSet(second, m2, s().materials, g.codes[2]);
    // 径２ gives at most one code. The comparison with 径１ is made only once 径２ is known to be in the
    // diameter list, and it compares the two texts as entered.
    if (given(d2)) {
      if (!r_.in(d2, s().diameters)) line(second, g.codes[3]);
      else if (r_.t(d2) == r_.t(d1)) line(second, g.codes[4]);
    }
    number(second, pitch, g.codes[5]);
  }

  // 片持上端定着長さ: a number, three places of number and "D", or "S" and 1 to 4 in the last two.
  bool anchorage(const std::string& v) const {
    // An S in the third place settles the answer, so the other forms are not tried after it: "
    // S3" passes and "  S7" fails. With "035D" the number test sees "035", and a text of neither
    // form is tested over its whole length.
    if (v.size() >= 4 && v[2] == 'S') return v[3] >= '1' && v[3] <= '4';
    if (v.size() >= 4 && v[3] == 'D') return Fld_NumChkNonZero(v.substr(0, 3), 3);
    return Fld_NumChkNonZero(v, static_cast<int>(v.size()));
  }

  // The single fields and a few pairs.
  void YukaList_FieldCheck() {
    // The value 3 switches two parts of this method: the centre and clear dimensions are then left
    // untested, and the haunch fields are tested one by one instead of being refused outright.
    const bool bars = run_.bars(), oneByOne = run_.runYukaKeisan() == 3;
    test(false, "部位", r_.t("部位") == "T", "S10030");
    inSet(false, "階１", r_.storeyNames(), "S10040");
    inSet(false, "階２", r_.storeyNames(), "S10050");
    // The strength is compared with the list only under this setting. Otherwise whatever is
    // entered passes without a code.
    if (s().concreteMeasured == 1) inSet(false, "コンクリート強度", s().concretes, "S10060");
    if (bars) {
      test(false, "ＳＷＥ", r_.oneOf("ＳＷＥ", "SWEX"), "S10070");
      for (std::size_t g = 0; g < 6; ++g) barGroup(kBarGroups[g], false);
      if (!oneByOne) {
        number(false, "芯寸法短辺", "S10380");
        number(false, "芯寸法長辺", "S10390");
      }
      number(false, "短辺数", "S10400");
    }
    number(true, "厚", "S20010");
    number(true, "厚２", "S21340");
    // "0" is accepted beside the entries of the formwork list, so it needs no entry there.
    if (s().formworkMeasured == 1) test(true, "型枠種別", r_.t("型枠種別") == "0" || r_.in("型枠種別", s().formworks), "S20020");
    test(true, "片持指示", r_.oneOf("片持指示", "12345"), "S20030");
    test(false, "受筋有無", r_.trimmedOneOf("受筋有無", "01"), "S11130");
    inSet(false, "受筋材種", s().materials, "S11140");
    inSet(false, "受筋径", s().diameters, "S11150");
    if (bars) {
      for (std::size_t g = 6; g < 12; ++g) barGroup(kBarGroups[g], true);
      if (!oneByOne) {
        number(true, "内法寸法短辺", "S20340");
        number(true, "内法寸法長辺", "S20350");
      }
      number(true, "長辺数", "S20360");
      inSet(true, "片持補強筋材種", s().materials, "S21320");
      inSet(true, "片持補強筋径", s().diameters, "S21330");
    }
    if (given("集計部位"))
      if (const char* c = summaryCode(names_, r_.t("集計部位"), "S11120", "S11160")) s1(c);
    test(true, "記号印刷", r_.trim("記号印刷") == "1", "S21310");
    test(false, "床種別", r_.oneOf("床種別", "1234567"), "S11181");
    // A plain 0 skips the number test here, and the next line does the same for 減厚分.
    if (r_.trim("かかり代") != "0") number(false, "かかり代", "S11183");
    if (r_.trim("減厚分") != "0") number(false, "減厚分", "S11185");
    number(true, "オムニア厚", "S21341");
    // For type 5 a blank thickness is an error only if the project-wide value, which Yuka_Check
    // loads into omnia5, is 0 as well. It shares its code with the number test above. The two
    // cannot both fire, since one needs the field filled and the other needs it blank.
    if (r_.trim("床種別") == "5" && blank("オムニア厚") && run_.omnia5 == 0) s2("S21341");
    test(false, "巾止筋タイプ", r_.oneOf("巾止筋タイプ", "WS"), "S11188");
    // Both tests must hold: the text has to be a number and also appear in the diameter list.
    test(false, "巾止筋径", r_.number("巾止筋径") && r_.in("巾止筋径", s().diameters), "S11192");
    number(false, "巾止筋ピッチ", "S11195");
    test(true, "片持上端定着長さ", anchorage(r_.t("片持上端定着長さ")), "S21346");
    test(true, "メッシュ材種", r_.oneOf("メッシュ材種", "456"), "S21352");
    if (oneByOne) {
      for (const bool longSide : {false, true}) {
        const char* h = longSide ? "長辺ハンチ" : "短辺ハンチ";
        const int shift = longSide ? kLongHaunch : 0;
        // The long side's code is the short side's plus kLongHaunch: 11197 for 形状 becomes 21353,
        // reported as S21353 on the second line.
        auto code = [&](int c) { return floorCode("S", c + shift); };
        auto diameter = [&](const char* f) { return r_.number(joined(h, f)) && r_.in(joined(h, f), s().diameters); };
        // The name from joined() may be used twice in one call because the returned references
        // stay valid; a later call does not overwrite an earlier name.
        test(longSide, joined(h, "形状"), r_.oneOf(joined(h, "形状"), "12"), code(11197));
        number(longSide, joined(h, "成"), code(11205));
        number(longSide, joined(h, "長さ"), code(11210));
        test(longSide, joined(h, "斜め筋径１"), diameter("斜め筋径１"), code(11213));
        test(longSide, joined(h, "斜め筋径２"), diameter("斜め筋径２"), code(11213));
        number(longSide, joined(h, "斜め筋ピッチ"), code(11220));
        test(longSide, joined(h, "つなぎ筋径１"), diameter("つなぎ筋径１"), code(11224));
        number(longSide, joined(h, "つなぎ筋本数１"), code(11231));
        test(longSide, joined(h, "つなぎ筋径２"), diameter("つなぎ筋径２"), code(11224));
        number(longSide, joined(h, "つなぎ筋本数２"), code(11231));
      }
    } else {
      // Outside one-by-one entry a haunch is not allowed at all. The first filled field reports
      // its side and the break keeps it to one code a side.
      for (const bool longSide : {false, true}) {
        const char* h = longSide ? "長辺ハンチ" : "短辺ハンチ";
        for (const char* f : kHaunchFields)
          if (given(joined(h, f))) {
            // The long-side code is written out because the usual shift does not apply: 11236 plus
            // 10156 would be 21392, which belongs to a rule of 構造土間.
            line(longSide, longSide ? "S21394" : "S11236");
            break;
          }
      }
    }
    test(false, "端部範囲", Fld_PitchChk(r_.t("端部範囲"), static_cast<int>(r_.t("端部範囲").size())), "S11233");
    test(true, "構造土間", r_.trim("構造土間") == "1", "S21389");
  }

  // Fields a filled field requires, then the special checks.
  void YukaIppan_RuleChk() {
    const bool bars = run_.bars(), dims = run_.runYukaKeisan() != 3;
    // The line follows from the code itself: the character after the S is 1 for the first line,
    // otherwise the second is used. S10410 goes with 区分Ｓ１ and S20370 with 区分Ｓ２. A false gate drops
    // the requirement altogether.
    auto need = [&](std::string_view f, std::string_view code, bool gate = true) {
      if (gate && blank(f)) line(code[1] != '1', code);
    };
    if (given("記号")) {
      need("階１", "S10410");
      need("芯寸法短辺", "S10420", bars && dims);
      need("芯寸法長辺", "S10430", bars && dims);
      need("厚", "S20370");
      need("内法寸法短辺", "S20380", bars && dims);
      need("内法寸法長辺", "S20390", bars && dims);
    }
    if (bars) {
      for (const BarGroup& g : kBarGroups) {
        const char* n = g.name;
        // A pair reads "if the first is filled, the second must be too". The pair's index gives
        // the code's offset, so the order is fixed. Diameter and pitch require each other, so
        // filling either one alone is reported.
        const std::pair<const char*, const char*> rules[] = {
            {"材種１", "径１"}, {"径１", "ピッチ"}, {"材種２", "径２"}, {"径２", "径１"}, {"ピッチ", "径１"}};
        for (int i = 0; i < 5; ++i)
          if (given(joined(n, rules[i].first))) need(joined(n, rules[i].second), floorCode("S", g.ruleBase + 10 * i));
      }
      if (given("受筋材種")) need("受筋径", "S21270");
      if (given("片持補強筋材種")) need("片持補強筋径", "S21280");
    }
    const std::string_view kind = r_.t("床種別");
    if (given("床種別") && r_.t("部位") == "T") s1("S11182");
    // 部位 "T" refuses this field whatever the type. Without it the types 1 and 6 and a blank type
    // refuse it.
    if (given("かかり代") && (kind == "6" || kind == "1" || blank("床種別") || r_.t("部位") == "T")) s1("S11184");
    // Types 3 and 4 are the ones that may have this field, and then only if 部位 is not "T". A blank
    // type therefore fails too.
    if (given("減厚分") && ((kind != "4" && kind != "3") || r_.t("部位") == "T")) s1("S11186");
    // The values are compared only after both texts pass as numbers, since digitsValue is meant
    // for digits. Equal values pass: 厚 150 with 減厚分 150 gives nothing, with 減厚分 160 it gives
    // S11187.
    if (given("減厚分") && given("厚") && r_.number("減厚分") && r_.number("厚") && digitsValue(r_.t("厚")) < digitsValue(r_.t("減厚分")))
      s1("S11187");
    if (given("オムニア厚") && (kind != "5" || r_.t("部位") == "T")) s2("S21342");
    // Here equality fails as well: オムニア厚 has to be strictly less than 厚, so 150 in both gives
    // S21343.
    if (given("オムニア厚") && given("厚") && r_.number("オムニア厚") && r_.number("厚") &&
        digitsValue(r_.t("オムニア厚")) >= digitsValue(r_.t("厚")))
      s2("S21343");
    if (given("巾止筋タイプ") && blank("巾止筋径")) s1("S11189");
    if (given("巾止筋材種") && !r_.in("巾止筋材種", s().materials)) s1("S11190");
    if (given("巾止筋材種") && blank("巾止筋径")) s1("S11191");
    if (given("巾止筋径") && blank("巾止筋ピッチ")) s1("S11193");
    if (given("巾止筋径") && blank("記号")) s1("S11194");
    if (given("巾止筋ピッチ") && blank("巾止筋径")) s1("S11196");
    if (given("片持上端定着長さ") && blank("記号")) s2("S21347");
    if (given("片持上端定着長さ") && blank("片持指示")) s2("S21348");
    if (given("メッシュ材種") && footing()) s2("S21349");
    if (given("メッシュ材種") && blank("記号")) s2("S21351");
    // With other values YukaList_FieldCheck has already reported filled haunch fields as a whole,
    // so their detailed rules are not applied.
    if (run_.runYukaKeisan() == 3) {
      haunches(false);
      haunches(true);
    }
    if (given("端部範囲") && blank("記号")) s1("S11234");
    if (given("構造土間") && blank("記号")) s2("S21390");
    if (given("構造土間") && notRC()) s2("S21392");
    if (given("構造土間") && footing()) s2("S21393");
  }

  // Walks the rule table for one side. Example for the long side: 斜め筋径１ filled and 斜め筋ピッチ blank
  // meets the rule with 11215, which is reported as S21371 on the second line.
  void haunches(bool longSide) {
    const char* h = longSide ? "長辺ハンチ" : "短辺ハンチ";
    for (const HaunchRule& rule : kHaunchRules) {
      // A rule speaks only for a filled field, so a side with no haunch entries goes through the
      // whole table without a code.
      if (!given(joined(h, rule.given))) continue;
      bool fails = false;
      switch (rule.when) {
        case HaunchIf::Footing: fails = footing(); break;
        case HaunchIf::NotRC: fails = notRC(); break;
        case HaunchIf::NoMark: fails = blank("記号"); break;
        // One missing size is enough to fail; both 成 and 長さ must be filled.
        case HaunchIf::NoSize: fails = blank(joined(h, "成")) || blank(joined(h, "長さ")); break;
        case HaunchIf::Blank: fails = blank(joined(h, rule.other)); break;
        case HaunchIf::NotMaterial: fails = !r_.in(joined(h, rule.given), s().materials); break;
      }
      if (fails) line(longSide, floorCode("S", rule.code + (longSide ? kLongHaunch : 0)));
    }
  }

  void YukaIppan_MarkChk() {
    if (blank("記号")) s1("S10750");
    // 階１ must come strictly before 階２ in storey order, so naming the same storey twice fails too.
    // A single storey is entered by leaving 階２ blank.
    if (given("階２") && r_.order("階１") >= r_.order("階２")) s1("S10760");
  }

  // Which bar groups a slab type (ＳＷＥ) needs or forbids.
  void YukaIppan_SweChk() {
    if (!run_.bars()) return;
    // The text is compared as it stands, without trimming. A single blank counts as E, and a text
    // other than these or "X" meets no rule in this method.
    const std::string& swe = r_.t("ＳＷＥ");
    const bool S = swe == "S", W = swe == "W", E = swe == " " || swe == "E";
    // Reports the filled bar fields of the groups, which the slab type forbids. The code is first
    // plus 50 per group and 10 per field. From 20700, 径１ of 短辺下中央 is the second field of the
    // second group and gives S20760.
    auto each = [&](std::initializer_list<const char*> groups, int first, bool second) {
      int c = first;
      for (const char* g : groups)
        for (const char* f : kBarFields) {
          if (given(field(g, f))) line(second, floorCode("S", c));
          // The step is taken for blank fields too. If it moved inside the test, a field's code
          // would depend on which fields before it were filled.
          c += 10;
        }
    };
    auto needs = [&](const char* f, const char* code, bool second) {
      if (blank(f)) line(second, code);
    };
    if (S) needs("短辺上中央径１", "S10770", false);
    // Three groups of five fields use the codes 20700 to 20840, right up to S20850 below. Adding a
    // group or a field would run into codes that are already taken.
    if (S) each({"短辺下端部", "短辺下中央", "短辺下柱列"}, 20700, true);
    if (W) needs("短辺上中央径１", "S10780", false);
    if (E) {
      needs("短辺上端部径１", "S10790", false);
      needs("短辺上柱列径１", "S10800", false);
      needs("短辺下端部径１", "S20850", true);
      needs("短辺下柱列径１", "S20860", true);
      needs("短辺下中央径１", "S20870", true);
    }
    if (S) needs("長辺上中央径１", "S10810", false);
    if (S) each({"長辺下端部", "長辺下中央", "長辺下柱列"}, 20880, true);
    if (W) needs("長辺上中央径１", "S10820", false);
    if (E) {
      needs("長辺上端部径１", "S10830", false);
      needs("長辺上柱列径１", "S10840", false);
      needs("長辺下端部径１", "S21030", true);
      needs("長辺下柱列径１", "S21040", true);
      needs("長辺下中央径１", "S21050", true);
    }
    if (S) each({"短辺上端部"}, 10910, false);
    if (W) each({"短辺上端部"}, 10960, false);
    if (W) each({"短辺下端部"}, 21120, true);
    if (S) each({"長辺上端部"}, 11010, false);
    if (W) each({"長辺上端部"}, 11060, false);
    if (W) each({"長辺下端部"}, 21170, true);
    // This type allows no bars whatever. The first filled field reports the row once and ends the
    // method, so the count of filled fields does not matter.
    if (swe == "X") {
      for (const BarGroup& g : kBarGroups)
        for (const char* f : kBarFields)
          if (given(field(g.name, f))) {
            s1("S11110");
            return;
          }
    }
  }

  FloorRun& run_;
  FloorRecord r_;
  const Names& names_;
};

// ---------------------------------------------------------------------------------------------
// 床汎用リスト

// 定着長さ and 継手長さ: a number; "  0"; a digit, "S" and 1 to 4; a blank, "S" and 1 to 4; two places
// of number and "D".
bool lengthForm(const std::string& f) {
  // The places tested below exist only in a three-character text, so other lengths get the plain
  // number test and nothing else.
  if (f.size() != 3) return Fld_NumChk(f, 3);
  if (Fld_NumChk(f, 3) || f == "  0") return true;
  // "1S3" and " S3" pass here, while "1S5" fails on its last place. For "35D" the next line tests
  // the "35".
  if (f[1] == 'S' && digitIn(f[2], '1', '4') && (digitIn(f[0], '1', '9') || f[0] == ' ')) return true;
  return f[2] == 'D' && Fld_NumChk(f.substr(0, 2), 2);
}

// Checks one record of 床汎用リスト. Its base FloorRecord is given 区分Ｓ３ as the letters for its codes.
// groupSize is the number of unmarked records that follow this one, which the row cannot know
// itself; YukaHanyou_Check counts it beforehand.
class GeneralFloorRow : FloorRecord {
 public:
  GeneralFloorRow(FloorRun& run, const FieldRow& row, const Names& names, int groupSize)
      : FloorRecord(run, row, "区分Ｓ３"), names_(names), groupSize_(groupSize) {}

  void run() {
    value();
    rules();
    group();
  }

 private:

  void value() {
    test("部位", t("部位") == "T", "S30010");
    in("階１", storeyNames(), "S30020");
    in("階２", storeyNames(), "S30030");
    if (s().concreteMeasured == 1) in("コンクリート強度", s().concretes, "S30040");
    if (s().formworkMeasured == 1) test("型枠種別", t("型枠種別") == "0" || in("型枠種別", s().formworks), "S30050");
    test("片持指示", oneOf("片持指示", "12345"), "S30060");
    number("厚", "S30070");
    number("資料面積", "S30080");
    if (s().formworkMeasured == 1) number("小口型枠", "S30090");
    if (given("集計部位"))
      if (const char* c = summaryCode(names_, t("集計部位"), "S30430", "S30470")) add(c);
    test("記号印刷", trim("記号印刷") == "1", "S30440");
    // From here on the fields describe bars. Leaving early affects this method alone: rules() and
    // group() still run, and rules() drops its own bar entries by their flag.
    if (!floorRun().bars()) return;
    in("材種", s().materials, "S30100");
    in("径", s().diameters, "S30110");
    number("鉄筋長さ", "S30120");
    test("定着長さ", lengthForm(t("定着長さ")), "S30130");
    test("継手長さ", lengthForm(t("継手長さ")), "S30140");
    if (given("継手箇所")) {
      const std::string& v = t("継手箇所");
      const std::string_view d = trim("継手箇所");
      // An empty text must not count as numeric, or the loop below would leave it so without
      // having seen a digit.
      bool numeric = !d.empty();
      for (char c : d) numeric = numeric && digitIn(c, '0', '9');
      if (!numeric) {
        add("S30150");
      } else {
        // A blank second place reads as a 0 there ("5 " is 50).
        const long long n = v.size() >= 2 && v[1] == ' ' ? (v[0] - '0') * 10 : digitsValue(d);
        // The value has to be a multiple of 5. "7 " reads as 70 and passes, "07" reads as 7 and
        // gives S30160.
        if (n % 5 != 0) add("S30160");
      }
    }
    number("真数", "S30170");
    number("倍数", "S30180");
  }

  void rules() {
    // An entry holds the filled field, then the fields it requires with their codes. A final true
    // limits the entry to runs with bars. The table is built on first use and then shared by the
    // rows.
    static const std::vector<FloorNeeds> kRules{
        {"記号", {{"階１", "S30190"}, {"厚", "S30200"}, {"資料面積", "S30210"}}},
        {"階１", {{"記号", "S30220"}}},
        {"階２", {{"階１", "S30230"}}},
        {"片持指示", {{"記号", "S30240"}}},
        {"厚", {{"記号", "S30250"}}},
        {"資料面積", {{"記号", "S30260"}}},
        {"名称", {{"径", "S30270"}}, true},
        {"材種", {{"径", "S30280"}}, true},
        {"径", {{"鉄筋長さ", "S30290"}, {"真数", "S30300"}}, true},
        {"鉄筋長さ", {{"径", "S30310"}}, true},
        {"定着長さ", {{"径", "S30320"}}, true},
        {"継手長さ", {{"径", "S30330"}}, true},
        {"継手箇所", {{"径", "S30340"}, {"継手長さ", "S30400"}}, true},
        {"真数", {{"径", "S30350"}}, true},
        {"小口型枠", {{"記号", "S30410"}}},
    };
    applyNeeds(*this, kRules);
  }

  void group() {
    if (given("階２") && order("階１") >= order("階２")) add("S30370");
    if (blank("記号")) {
      if (given("集計部位")) add("S30450");
      if (given("記号印刷")) add("S30460");
    }
    // This entry needs a filled 片持指示 and a blank 部位; missing either condition gives the same
    // single code.
    if (given("小口型枠") && (blank("片持指示") || given("部位"))) add("S30420");
    // A marked record may be followed by up to 98 unmarked ones: 98 passes and 99 gives S30380. An
    // unmarked record is not tested, so a group is reported once, at its head.
    if (given("記号") && groupSize_ > 98) add("S30380");
  }

  const Names& names_;
  int groupSize_;
};

// ---------------------------------------------------------------------------------------------
// 礎版ハンチリスト

void haunchListRow(FloorRun& run, const FieldRow& row) {
  FloorRecord r(run, row, "区分Ｓ４");
  const CheckSettings& s = r.s();
  const bool bars = run.bars();
  auto test = [&](std::string_view f, bool ok, std::string_view code) { r.test(f, ok, code); };
  test("階１", r.in("階１", r.storeyNames()), "S40310");
  test("階２", r.in("階２", r.storeyNames()), "S40320");
  if (s.concreteMeasured == 1) test("コンクリート強度", r.in("コンクリート強度", s.concretes), "S40330");
  if (s.formworkMeasured == 1) test("型枠種別", r.in("型枠種別", s.formworks), "S40340");
  test("底辺", r.number("底辺"), "S40350");
  test("高さ", r.number("高さ"), "S40360");
  if (bars) {
    // A side uses six codes in steps of 10, so the long side begins 60 later: 短辺ハンチ径 gives S40380
    // and 長辺ハンチ径 gives S40440.
    int c = 40370;
    for (const char* side : {"短辺", "長辺"}) {
      const char* h = side;
      test(joined(h, "ハンチ材種"), r.in(joined(h, "ハンチ材種"), s.materials), floorCode("S", c));
      test(joined(h, "ハンチ径"), r.in(joined(h, "ハンチ径"), s.diameters), floorCode("S", c + 10));
      test(joined(h, "ハンチピッチ"), r.number(joined(h, "ハンチピッチ")), floorCode("S", c + 20));
      test(joined(h, "副筋材種"), r.in(joined(h, "副筋材種"), s.materials), floorCode("S", c + 30));
      test(joined(h, "副筋径"), r.in(joined(h, "副筋径"), s.diameters), floorCode("S", c + 40));
      test(joined(h, "副筋本数"), r.number(joined(h, "副筋本数")), floorCode("S", c + 50));
      c += 60;
    }
  }
  static const std::vector<FloorNeeds> kRules{
      {"記号", {{"階１", "S40010"}, {"底辺", "S40020"}, {"高さ", "S40030"}}},
      {"階２", {{"階１", "S40050"}}},
      {"短辺ハンチ材種", {{"短辺ハンチ径", "S40120"}, {"短辺ハンチピッチ", "S40130"}}, true},
      {"短辺ハンチ径", {{"短辺ハンチピッチ", "S40140"}}, true},
      {"短辺ハンチピッチ", {{"短辺ハンチ径", "S40150"}}, true},
      {"短辺副筋材種", {{"短辺副筋径", "S40160"}, {"短辺副筋本数", "S40170"}}, true},
      {"短辺副筋径", {{"短辺副筋本数", "S40180"}}, true},
      {"短辺副筋本数", {{"短辺副筋径", "S40190"}}, true},
      {"長辺ハンチ材種", {{"長辺ハンチ径", "S40200"}, {"長辺ハンチピッチ", "S40210"}}, true},
      {"長辺ハンチ径", {{"長辺ハンチピッチ", "S40220"}}, true},
      {"長辺ハンチピッチ", {{"長辺ハンチ径", "S40230"}}, true},
      {"長辺副筋材種", {{"長辺副筋径", "S40240"}, {"長辺副筋本数", "S40250"}}, true},
      {"長辺副筋径", {{"長辺副筋本数", "S40260"}}, true},
      {"長辺副筋本数", {{"長辺副筋径", "S40270"}}, true},
  };
  applyNeeds(r, kRules);
  if (r.given("階２") && r.order("階１") >= r.order("階２")) r.add("S40290");
  if (r.blank("記号")) r.add("S40500");
  // The search needs both a mark and a storey. A blank one is already reported by S40500 or
  // S40010, so it is not reported again as a mark that was not found.
  if (r.given("記号") && r.given("階１")) {
    const auto& marks = run.ctx.state.marks;
    const bool atFirst = marks.Mark_Seek(2, r.storeyNo("階１"), r.t("記号"), 0, nullptr);
    // A blank 階２ counts as found, leaving the first storey to decide. With both given, the mark
    // has to exist at both, and a miss at either or both gives one code.
    const bool atLast = !r.given("階２") || marks.Mark_Seek(2, r.storeyNo("階２"), r.t("記号"), 0, nullptr);
    if (!atFirst || !atLast) r.add("S40300");
  }
}

// ---------------------------------------------------------------------------------------------
// ボイドリスト

constexpr std::array<const char*, 4> kVoidFaces{"短辺上端", "短辺下端", "長辺上端", "長辺下端"};
// Positions work in threes (Ａ to Ｃ, Ｄ to Ｆ, Ｇ to Ｉ), whose pitches VoidList_BarCheck compares with
// one another.
constexpr std::array<const char*, 9> kVoidPositions{"Ａ", "Ｂ", "Ｃ", "Ｄ", "Ｅ", "Ｆ", "Ｇ", "Ｈ", "Ｉ"};
// value() addresses these by index and VoidList_BarCheck by its enum Field, so all three must keep
// the same order.
constexpr std::array<const char*, 7> kVoidBarFields{"材種１", "径１", "本数１", "材種２", "径２", "本数２", "ピッチ"};
constexpr std::array<const char*, 8> kVoidLengths{"Ｌ１上端", "Ｌ２上端", "Ｌ３上端", "Ｌ４上端",
                                                  "Ｌ１下端", "Ｌ２下端", "Ｌ３下端", "Ｌ４下端"};
constexpr std::array<const char*, 4> kVoidHolds{"おさえ短辺上端", "おさえ短辺下端", "おさえ長辺上端", "おさえ長辺下端"};

// Checks one record of ボイドリスト. Its codes are the prefix V1 and four digits: value() uses the
// numbers from 30 up, VoidList_BarCheck those above 5000, and mark() 110 and 120.
class VoidRow : FloorRecord {
 public:
  VoidRow(FloorRun& run, const FieldRow& row, const Names& names) : FloorRecord(FloorRecord::fixed(run, row, "V1")), names_(names) {}

  void run() {
    value();
    VoidList_BarCheck();
    mark();
  }

 private:
  void code(int n) { add(floorCode("V1", n)); }
  void test(std::string_view f, bool ok, int n) {
    if (given(f) && !ok) code(n);
  }
  // The same tests with one look-up of the field.
  void testIn(std::string_view f, const TextSet& set, int n) {
    if (const std::string* v = filledText(f); v && !Ary_Exists(set, *v)) code(n);
  }
  void testNumber(std::string_view f, int n) {
    if (const std::string* v = filledText(f); v && !isNumber(*v)) code(n);
  }
  // The inner name's c_str() serves as half of the next key in joined(), which compares addresses.
  // That works because a stored name is neither moved nor changed, so the same group and position
  // give the same address again.
  static const std::string& at(const char* group, int p, const char* f) {
    return joined(joined(group, kVoidPositions[static_cast<std::size_t>(p)]).c_str(), f);
  }
  // The bar field k (kVoidBarFields) of a face (kVoidFaces) at a position, its name made once
  // for every record.
  static const std::string& bar(int face, int p, std::size_t k) {
    using Names = std::array<std::array<std::array<std::string, kVoidBarFields.size()>, kVoidPositions.size()>, kVoidFaces.size()>;
    static const Names names = [] {
      Names n;
      for (std::size_t f = 0; f < kVoidFaces.size(); ++f)
        for (std::size_t q = 0; q < kVoidPositions.size(); ++q)
          for (std::size_t i = 0; i < kVoidBarFields.size(); ++i)
            n[f][q][i] = std::string(kVoidFaces[f]) + kVoidPositions[q] + kVoidBarFields[i];
      return n;
    }();
    return names[static_cast<std::size_t>(face)][static_cast<std::size_t>(p)][k];
  }

  void value() {
    test("部位", t("部位") == "V", 30);
    // A blank 階１ and an unknown one share a code, unlike 階２, which may be left blank.
    if (blank("階１") || !in("階１", storeyNames())) code(40);
    testIn("階２", storeyNames(), 50);
    if (blank("ボイド厚")) code(60);
    testNumber("ボイド厚", 70);
    testNumber("平均厚", 80);
    if (s().concreteMeasured == 1) testIn("コンクリート強度", s().concretes, 90);
    if (s().formworkMeasured == 1) test("型枠種別", t("型枠種別") == "0" || in("型枠種別", s().formworks), 100);
    if (floorRun().bars()) {
      for (int f = 0; f < 4; ++f)
        for (int p = 0; p < 9; ++p) {
          // A position takes eight codes and a face nine positions, hence 80 and 720. 径２ at face
          // 1, position 2 is 130 + 720 + 160 + 40 = 1050, reported as V11050. The last number used
          // is 3000, just before the 3010 of the next block.
          const int base = 130 + 720 * f + 80 * p;
          const std::string &material1 = bar(f, p, 0), &diameter1 = bar(f, p, 1), &count1 = bar(f, p, 2);
          const std::string &material2 = bar(f, p, 3), &diameter2 = bar(f, p, 4), &count2 = bar(f, p, 5), &pitch = bar(f, p, 6);
          testIn(material1, s().materials, base);
          testIn(diameter1, s().diameters, base + 10);
          testNumber(count1, base + 20);
          testIn(material2, s().materials, base + 30);
          if (given(diameter2)) {
            if (!in(diameter2, s().diameters)) code(base + 40);
            else if (t(diameter2) == t(diameter1)) code(base + 50);
          }
          testNumber(count2, base + 60);
          testNumber(pitch, base + 70);
        }
      for (int side = 0; side < 2; ++side)
        for (int p = 0; p < 9; ++p) {
          // Three codes a position and nine positions a side: the pitch at side 1, position 2 is
          // 3010 + 270 + 60 + 20 = 3360, or V13360.
          const int base = 3010 + 270 * side + 30 * p;
          const char* group = side == 0 ? "巾止短辺" : "巾止長辺";
          const std::string &material = at(group, p, "材種"), &diameter = at(group, p, "径"), &pitch = at(group, p, "ピッチ");
          testIn(material, s().materials, base);
          testIn(diameter, s().diameters, base + 10);
          testNumber(pitch, base + 20);
        }
      for (std::size_t i = 0; i < kVoidLengths.size(); ++i) {
        const std::string& v = t(kVoidLengths[i]);
        test(kVoidLengths[i], Fld_PitchChk(v, static_cast<int>(v.size())), 3550 + 10 * static_cast<int>(i));
      }
      for (std::size_t u = 0; u < kVoidHolds.size(); ++u) {
        const char* g = kVoidHolds[u];
        // Three codes per face again: the diameter for the third name is 3630 + 60 + 10 = 3700, or
        // V13700.
        const int base = 3630 + 30 * static_cast<int>(u);
        testIn(joined(g, "材種"), s().materials, base);
        testIn(joined(g, "径"), s().diameters, base + 10);
        testNumber(joined(g, "ピッチ"), base + 20);
      }
      testNumber("巾止筋長さ", 3750);
    }
    if (given("集計部位"))
      if (const char* c = summaryCode(names_, t("集計部位"), "V17390", "V17410")) add(c);
    test("記号印刷", trim("記号印刷") == "1", 7400);
  }

  // Whether the bar entries are complete and agree.
  void VoidList_BarCheck() {
    if (!floorRun().bars()) return;
    // Which bar fields are blank, per face and position, looked up once.
    std::array<std::array<std::array<bool, kVoidBarFields.size()>, kVoidPositions.size()>, kVoidFaces.size()> blanks{};
    for (std::size_t f = 0; f < kVoidFaces.size(); ++f)
      for (std::size_t p = 0; p < kVoidPositions.size(); ++p)
        for (std::size_t k = 0; k < kVoidBarFields.size(); ++k)
          blanks[f][p][k] = blank(bar(static_cast<int>(f), static_cast<int>(p), k));
    enum Field { kMaterial1, kDiameter1, kCount1, kMaterial2, kDiameter2, kCount2, kPitch };
    // True when a position has none of its seven entries, a lone material or pitch included. The
    // 巾止 loop below uses it too, to see whether there are bars at the same position.
    auto allBlank = [&](int f, int p) {
      for (const bool b : blanks[static_cast<std::size_t>(f)][static_cast<std::size_t>(p)])
        if (!b) return false;
      return true;
    };
    for (int f = 0; f < 4; ++f) {
      for (int p = 0; p < 9; ++p) {
        // Five codes a position, at +10 to +50, and nine positions a face. The last one, 5000 +
        // 1350 + 400 + 50 = 6800, still lies below the first code of the next block, 6810.
        const int base = 5000 + 450 * f + 50 * p;
        auto b = [&](Field k) { return blanks[static_cast<std::size_t>(f)][static_cast<std::size_t>(p)][k]; };
        // Once material, diameter or count of the first bar is filled, diameter, count and pitch
        // are all required. A missing material alone is not an error. The next line applies the
        // same rule to the second bar with the same pitch.
        if ((!b(kMaterial1) || !b(kDiameter1) || !b(kCount1)) && (b(kDiameter1) || b(kCount1) || b(kPitch))) code(base + 10);
        if ((!b(kMaterial2) || !b(kDiameter2) || !b(kCount2)) && (b(kDiameter2) || b(kCount2) || b(kPitch))) code(base + 20);
        // Starts from the pitch instead, which belongs with the first bar. Material and pitch
        // without a diameter therefore give both +10 and +30.
        if (!b(kPitch) && (b(kDiameter1) || b(kCount1))) code(base + 30);
        // Runs at positions 0, 3 and 6 only, so p + 2 stays within the nine. The pitches filled in
        // a group of three must agree, and a mismatch is reported once, under the first position's
        // code.
        if (p % 3 == 0) {
          auto pitch = [&](int q) { return std::string(trimmed(t(bar(f, q, 6)))); };
          const std::string p1 = pitch(p), p2 = pitch(p + 1), p3 = pitch(p + 2);
          if (!p1.empty() && !p2.empty() && p1 != p2) {
            code(base + 40);
          } else if (!p1.empty() || !p2.empty()) {
            // A blank pitch takes no part, so the third is compared with whichever of the first
            // two is filled. "200", blank, "150" is a mismatch; blank, blank, "150" is not.
            const std::string& ref = !p1.empty() ? p1 : p2;
            if (!p3.empty() && p3 != ref) code(base + 40);
          }
        }
        // An entirely blank position is an error in its own right. The tests above stay silent for
        // it, as they start from a filled field.
        if (allBlank(f, p)) code(base + 50);
      }
    }
    for (int side = 0; side < 2; ++side) {
      const char* group = side == 0 ? "巾止短辺" : "巾止長辺";
      // The short side's upper and lower faces, or the long side's (kVoidFaces' order).
      const int face1 = side == 0 ? 0 : 2, face2 = side == 0 ? 1 : 3;
      for (int p = 0; p < 9; ++p) {
        const int base = 6800 + 270 * side + 30 * p;
        const bool m = blank(at(group, p, "材種")), d = blank(at(group, p, "径")), pt = blank(at(group, p, "ピッチ"));
        // A filled material requires both diameter and pitch. Without a material, a filled
        // diameter still requires the pitch; the reverse case, a pitch without a diameter, is the
        // next line's.
        if ((!m && (d || pt)) || (m && !d && pt)) code(base + 10);
        if (!pt && d) code(base + 20);
        // Complete 巾止 entries need bars to go with them: this reports a position where both the
        // upper and the lower face of the side are blank. At side 1, position 4 the code is 6800 +
        // 270 + 120 + 30 = 7220, or V17220.
        if (!d && !pt && allBlank(face1, p) && allBlank(face2, p)) code(base + 30);
      }
    }
    for (std::size_t u = 0; u < kVoidHolds.size(); ++u) {
      const char* g = kVoidHolds[u];
      // Diameter and pitch must be both filled or both blank; the comparison catches either one
      // standing alone.
      if (blank(joined(g, "径")) != blank(joined(g, "ピッチ"))) code(7350 + 10 * static_cast<int>(u));
    }
  }

  void mark() {
    if (blank("記号")) code(110);
    if (given("階２") && order("階１") >= order("階２")) code(120);
  }

  const Names& names_;
};

}  // namespace

// ---------------------------------------------------------------------------------------------

namespace {
// Hashes the two addresses, not the texts. Only the first is multiplied, so that swapping the
// parts generally gives another hash. A collision costs time but no correctness, because the memo
// and the map both compare the addresses themselves.
struct AddressPairHash {
  std::size_t operator()(const std::pair<const char*, const char*>& p) const {
    const auto a = reinterpret_cast<std::uintptr_t>(p.first), b = reinterpret_cast<std::uintptr_t>(p.second);
    return static_cast<std::size_t>((a * 0x9E3779B97F4A7C15ull) ^ (b >> 3));
  }
};
}  // namespace

// Returns a followed by b, built once per pair of addresses and thread. The arguments must be
// non-null and point to text that lives on unchanged, such as literals: a buffer reused for other
// text would bring back the old name. Equal texts at different addresses simply get separate
// entries. The reference stays valid until the thread ends, since nothing is erased.
const std::string& joined(const char* a, const char* b) {
  // Asked for hundreds of times a record: a direct-mapped memo of the last names in front of the
  // hashed store of every name built (whose nodes never move).
  struct Slot {
    const char* a = nullptr;
    const char* b = nullptr;
    const std::string* name = nullptr;
  };
  thread_local std::array<Slot, 1024> recent;
  thread_local std::unordered_map<std::pair<const char*, const char*>, std::string, AddressPairHash> names;
  // A pair has exactly one slot it can occupy, and a newcomer replaces the pair in it. The
  // replaced name is still in the map and is found there next time.
  Slot& slot = recent[AddressPairHash{}({a, b}) % recent.size()];
  if (slot.a == a && slot.b == b) return *slot.name;
  // try_emplace leaves an existing entry alone, so the text is built only for a pair that is new
  // to this thread.
  auto [it, added] = names.try_emplace({a, b});
  if (added) it->second = std::string(a) + b;
  slot = {a, b, &it->second};
  return it->second;
}

// Appends n to the prefix, padded with zeros to at least four digits: "V1" and 130 give V10130,
// "S" and 10440 give S10440.
std::string floorCode(std::string_view prefix, int n) {
  // Made for every rule a row is tested by, most of them passing: digits by hand, not printf.
  char digits[16];
  if (n < 0) {
    std::snprintf(digits, sizeof digits, "%04d", n);
    return std::string(prefix) + digits;
  }
  int len = 0;
  // Digits come out lowest first and are reversed below. The length test keeps the loop going for
  // the padding after v has reached 0, so 130 is stored as 0, 3, 1, 0.
  for (int v = n; len < 4 || v > 0; v /= 10) digits[len++] = static_cast<char>('0' + v % 10);
  std::string out(prefix);
  out.reserve(prefix.size() + static_cast<std::size_t>(len));
  while (len > 0) out += digits[--len];
  return out;
}

// Reports the first row of a query, if there is one, and tells whether it did. The query must name
// its letters column "letters" and also select ＳＥＱ, as both are read by name.
bool firstRowOnly(FloorRun& run, std::string_view sql, std::string_view code) {
  const auto rows = run.ctx.project.query(sql);
  if (rows.empty()) return false;
  run.ctx.add(rows[0].text("letters"), rows[0].text("ＳＥＱ"), code);
  return true;
}

// Applies a table of required fields to one record. An entry whose trigger is not filled is passed
// over, and so is a bar entry in a run without bars. Otherwise every required field that is blank
// adds its own code, so one trigger can give several.
void applyNeeds(FloorRecord& r, const std::vector<FloorNeeds>& table) {
  for (const FloorNeeds& entry : table) {
    if (!r.given(entry.trigger) || (entry.bars && !r.floorRun().bars())) continue;
    for (const auto& [f, code] : entry.needs)
      if (r.blank(f)) r.add(code);
  }
}

// Letters and ＳＥＱ come from the record itself. The letters' field is a parameter because a record
// of 床一般リスト has two of them.
void FloorRecord::addAs(std::string_view lettersField, std::string_view code) {
  run_.ctx.add(t(lettersField), t("ＳＥＱ"), code);
}

namespace {
// An error of a row, already naming table and ＳＥＱ.
struct RowError : std::runtime_error {
  using std::runtime_error::runtime_error;
};
}  // namespace

// Runs fn over the query's rows in order, with a zero-based index, until fn returns false or the
// run is cancelled. The cancel test comes after fn, so a row that was started is finished. A
// negative offset turns the progress display off.
void eachFloorRow(FloorRun& run, std::string_view table, std::string_view sql, int offset, const FloorRowFn& fn) {
  try {
    // The count is for the progress only; the order does not change it, and without the order
    // the count needs no sort of every row.
    std::string_view unordered = sql;
    // The clause is removed only if the query ends in exactly this text. Another ending leaves the
    // query whole, which costs the sort but still counts correctly.
    if (constexpr std::string_view kOrder = " ORDER BY キー"; unordered.ends_with(kOrder)) unordered.remove_suffix(kOrder.size());
    const auto count = static_cast<std::size_t>(
        platform::db::asInt(run.ctx.project.query("SELECT count(*) FROM (" + std::string(unordered) + ")")[0][0]));
    std::size_t n = 0;
    FieldRow::each(run.ctx.project, sql, [&](FieldRow& row) {
      // A list fills about a sixth of the bar, beginning at its offset. Row 100 of 200 gives 50 /
      // 6 = 8, and the last row gives 16, where the second list starts. The count cannot be 0 in
      // this division, as an empty result never reaches the callback.
      if (offset >= 0) run.ctx.Progress_Set(static_cast<int>((n + 1) * 100 / count / 6) + offset, kFloorCheckCaption);
      bool more = true;
      try {
        more = fn(n, row);
      } catch (const std::exception& e) {
        // The row is still at hand here, so its ＳＥＱ can be named. The separate type lets the outer
        // handler tell that the message is complete.
        throw RowError(std::string(table) + " ＳＥＱ " + row.text("ＳＥＱ") + ": " + e.what());
      }
      ++n;
      return more && !run.ctx.cancelled();
    });
  } catch (const RowError&) {
    // Passed on unchanged, since the handler below would put the table's name in front a second
    // time.
    throw;
  } catch (const std::exception& e) {
    throw std::runtime_error(std::string(table) + ": " + e.what());
  }
}

void YukaList_Check(FloorRun& run) {
  // In these two modes a filled メッシュ材種 is refused for the list as a whole. LIMIT 1 keeps it to one
  // report, on the first such record, before the rows are checked one by one.
  if (run.runYukaKeisan() == 1 || run.runYukaKeisan() == 2) {
    const auto mesh = run.ctx.project.query(
        "SELECT 区分Ｓ２, ＳＥＱ FROM 床一般リスト WHERE trim(メッシュ材種) <> '' ORDER BY キー LIMIT 1");
    if (!mesh.empty()) run.ctx.add(mesh[0].text("区分Ｓ２"), mesh[0].text("ＳＥＱ"), "S21395");
  }
  const auto names = projectElementNames(run.ctx.project);
  eachFloorRow(run, "床一般リスト", "SELECT * FROM 床一般リスト ORDER BY キー", 0,
               [&](std::size_t, const FieldRow& row) {
                 FloorListRow(run, row, names).run();
                 return true;
               });
}

void YukaHanyou_Check(FloorRun& run) {
  // Floors entered one by one: the list must be empty; its first record alone is reported.
  if (run.yukaKeisan() == 3) {
    firstRowOnly(run, "SELECT 区分Ｓ３ AS letters, ＳＥＱ FROM 床汎用リスト ORDER BY キー LIMIT 1", "S30390");
    return;
  }
  const auto names = projectElementNames(run.ctx.project);
  // Per record, how many unmarked records follow it before the next marked one.
  std::vector<int> followers;
  {
    // This must use the same order as the main query below, because the counts are matched to the
    // rows by index alone.
    const auto marks = run.ctx.project.query("SELECT 記号 FROM 床汎用リスト ORDER BY キー");
    followers.assign(marks.size(), 0);
    // Works from the end, so that a record's count builds on its follower's. Marks A, blank,
    // blank, B give 2, 1, 0, 0. An empty list and a list of one record skip the loop.
    for (std::size_t i = marks.size(); i-- > 1;) {
      const auto& next = marks[i][0];
      const bool marked = !platform::db::isNull(next) && !isBlank(platform::db::asText(next));
      const bool unmarked = !platform::db::isNull(next) && isBlank(platform::db::asText(next));
      // A marked follower resets the count. A null one adds nothing, yet does not end the run of
      // unmarked records either.
      followers[i - 1] = marked ? 0 : followers[i] + (unmarked ? 1 : 0);
    }
  }
  eachFloorRow(run, "床汎用リスト", "SELECT * FROM 床汎用リスト ORDER BY キー", 16, [&](std::size_t n, const FieldRow& row) {
    // Unmarked records belong to the marked one before them, and the first record has none before
    // it.
    if (n == 0 && row.blank("記号")) FloorRecord(run, row, "区分Ｓ３").add("S30360");
    // The counts come from a separate query, so a row beyond them is given 0 instead of reading
    // past the end.
    GeneralFloorRow(run, row, names, n < followers.size() ? followers[n] : 0).run();
    return true;
  });
}

void SobanHanchi_Check(FloorRun& run) {
  eachFloorRow(run, "礎版ハンチリスト", "SELECT * FROM 礎版ハンチリスト ORDER BY キー", 33,
               [&](std::size_t, const FieldRow& row) {
                 haunchListRow(run, row);
                 return true;
               });
}

void VoidList_Check(FloorRun& run) {
  const auto names = projectElementNames(run.ctx.project);
  // The offset -1 leaves the progress display as it is during this list.
  eachFloorRow(run, "ボイドリスト", "SELECT * FROM ボイドリスト ORDER BY キー", -1,
               [&](std::size_t, const FieldRow& row) {
                 if (run.yukaKeisan() == 1 || run.yukaKeisan() == 2) {
                   FloorRecord::fixed(run, row, "V1").add("V10020");
                   // Returning false stops the reading, so in these modes the list is reported
                   // once, by its first record, and no rows are checked. An empty list gives no
                   // code.
                   return false;
                 }
                 VoidRow(run, row, names).run();
                 return true;
               });
}

// Entry point for the floor checks. They share one FloorRun and run in table order, which is also
// the order in which their errors are added. A cancelled run stops between two checks and keeps
// what was reported so far.
void Yuka_Check(CheckContext& ctx) {
  FloorRun run{ctx};
  {
    const auto rows = ctx.project.query("SELECT * FROM 計算情報 ORDER BY キー");
    // The column is looked up before it is read, so a project whose table lacks it, or has no
    // rows, keeps FloorRun's initial value. A null in it reads as 0.
    if (!rows.empty() && rows.columnIndex("オムニア厚５") >= 0)
      run.omnia5 = static_cast<int>(platform::db::asInt(rows[0]["オムニア厚５"], 0));
  }
  using Check = void (*)(FloorRun&);
  // Static storage matters here, because the span chosen below points into one of these two
  // arrays.
  static constexpr Check kAll[] = {&YukaList_Check, &YukaHanyou_Check, &SobanHanchi_Check, &YukaIppon_Check,
                                   &Soban_Check,    &SlabHiroi_Check,  &VoidList_Check};
  static constexpr Check kLists[] = {&YukaList_Check, &YukaHanyou_Check, &SobanHanchi_Check, &VoidList_Check};
  std::span<const Check> checks;
  // Modes 0 and 1 run all the checks, 2 and 4 just the four lists. For another mode the span stays
  // empty and nothing is checked.
  if (ctx.mode == 0 || ctx.mode == 1) checks = kAll;
  else if (ctx.mode == 2 || ctx.mode == 4) checks = kLists;
  for (std::size_t i = 0; i < checks.size(); ++i) {
    if (i > 0 && ctx.cancelled()) return;
    checks[i](run);
  }
}

}  // namespace estimator::checks
