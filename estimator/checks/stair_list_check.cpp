/*
 * Checks each record of the stair list in three passes: single values, fields that a filled field
 * needs, and rules over the whole record. The first two passes are driven by tables built once and
 * shared by all records, so a new rule is normally a new table row. One record covers two sheet
 * lines, and the code of a finding decides which line it is reported on. KaidanList_Check reads
 * the element names once, walks the records in key order and stops when the user cancels.
 */
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "estimator/checks/check_state.h"
#include "estimator/checks/check_text.h"
#include "estimator/checks/field_table.h"
#include "estimator/checks/stair_checks.h"
#include "estimator/checks/summary_element.h"
#include "estimator/checks/table_walk.h"

namespace estimator::checks {

namespace {

using P = FieldPattern;
using G = FieldGate;

// Accepts 0 besides the project's selected formwork codes. Blanks around the 0 do not matter, but
// a code is looked up with the text as stored, blanks included.
bool formworkOrZero(const CheckContext& ctx, const FieldRow&, const std::string& text) {
  return trimmed(text) == "0" || Ary_Exists(ctx.state.settings.formworks, text);
}

// The value checks of a record in the order their codes are written. A diameter with `same`
// set gives `sameCode` instead when it is valid and equal to that field.
struct ListField {
  // Run through fieldValid; the comparison with `same` comes only after it passes.
  FieldRule rule;
  // Set together with sameCode or left null together; a null means there is no field to compare
  // with.
  const char* same = nullptr;
  const char* sameCode = nullptr;
};

// The gate defaults to bars, the case of most rows, so a value to be checked regardless of
// measurement must name G::Always. The accept text is given only by the rows of pattern Chars.
FieldRule x1(const char* field, P pattern, const char* code, G gate = G::Bars, const char* accept = nullptr) {
  return {field, 0, pattern, code, "区分Ｘ１", gate, accept};
}
// Takes no accept text, since no field of this line uses the pattern Chars.
FieldRule x2(const char* field, P pattern, const char* code, G gate = G::Bars) {
  return {field, 0, pattern, code, "区分Ｘ２", gate};
}

// Built on the first call and kept for the whole run, so the reference stays valid. The order of
// the rows is the order in which findings are written; moving a row changes the error list.
const std::vector<ListField>& listFields() {
  static const std::vector<ListField> fields = [] {
    // Wraps a rule without a comparison field. The second diameters of the landing bars are
    // written out in full below because they add one.
    auto a = [](const char* f, P p, const char* c, G g = G::Bars, const char* accept = nullptr) {
      return ListField{x1(f, p, c, g, accept)};
    };
    auto b = [](const char* f, P p, const char* c, G g = G::Bars) { return ListField{x2(f, p, c, g)}; };
    std::vector<ListField> v{
        a("階１", P::VerticalStorey, "X10020", G::Always),
        a("階２", P::VerticalStorey, "X10030", G::Always),
        a("コンクリート強度", P::Concrete, "X10040", G::Concrete),
        a("リスト指示", P::Chars, "X10050", G::Bars, "L"),
        a("踏面", P::Number, "X10060", G::Always),
        a("蹴上", P::Number, "X10070", G::Always),
        a("厚", P::Number, "X10080", G::Always),
        a("ＳＷ指示", P::Chars, "X10090", G::Bars, "SW"),
        a("通し筋上材種", P::Material, "X10100"),
        a("通し筋上径", P::Diameter, "X10110"),
        a("通し筋上ピッチ", P::Number, "X10120"),
        a("イナズマ１材種", P::Material, "X10130"),
        a("イナズマ１径", P::Diameter, "X10140"),
        a("イナズマ１ピッチ", P::Number, "X10150"),
        a("段筋上材種１", P::Material, "X10160"),
        a("段筋上径１", P::Diameter, "X10170"),
        a("段筋上本数", P::Number, "X10180"),
        a("段筋上材種２", P::Material, "X10190"),
        a("段筋上径２", P::Diameter, "X10200"),
        a("段筋上ピッチ", P::Number, "X10210"),
        a("縦補強１材種", P::Material, "X10220"),
        a("縦補強１径", P::Diameter, "X10230"),
        a("縦補強１長さ", P::Number, "X10240"),
        a("縦補強１本数", P::Number, "X10250"),
        a("斜補強１材種", P::Material, "X10260"),
        a("斜補強１径", P::Diameter, "X10270"),
        a("斜補強１本数", P::Number, "X10280"),
        a("踊り場厚", P::Number, "X10290", G::Always),
        a("踊り場ＳＷ指示", P::Chars, "X10300", G::Bars, "SW"),
        a("短辺上材種１", P::Material, "X10310"),
        a("短辺上径１", P::Diameter, "X10320"),
        a("短辺上材種２", P::Material, "X10330"),
        {x1("短辺上径２", P::Diameter, "X10340"), "短辺上径１", "X11100"},
        a("短辺上ピッチ", P::Number, "X10350"),
        a("長辺上材種１", P::Material, "X10360"),
        a("長辺上径１", P::Diameter, "X10370"),
        a("長辺上材種２", P::Material, "X10380"),
        {x1("長辺上径２", P::Diameter, "X10390"), "長辺上径１", "X11110"},
        a("長辺上ピッチ", P::Number, "X10400"),
        {FieldRule{"型枠種別", 0, P::Custom, "X20010", "区分Ｘ２", G::Formwork, nullptr, &formworkOrZero}},
        b("通し筋下材種", P::Material, "X20020"),
        b("通し筋下径", P::Diameter, "X20030"),
        b("通し筋下ピッチ", P::Number, "X20040"),
        b("イナズマ２材種", P::Material, "X20050"),
        b("イナズマ２径", P::Diameter, "X20060"),
        b("イナズマ２ピッチ", P::Number, "X20070"),
        b("段筋下材種１", P::Material, "X20080"),
        b("段筋下径１", P::Diameter, "X20090"),
        b("段筋下本数", P::Number, "X20100"),
        b("段筋下材種２", P::Material, "X20110"),
        b("段筋下径２", P::Diameter, "X20120"),
        b("段筋下ピッチ", P::Number, "X20130"),
        b("縦補強２材種", P::Material, "X20140"),
        b("縦補強２径", P::Diameter, "X20150"),
        b("縦補強２長さ", P::Number, "X20160"),
        b("縦補強２本数", P::Number, "X20170"),
        b("斜補強２材種", P::Material, "X20180"),
        b("斜補強２径", P::Diameter, "X20190"),
        b("斜補強２本数", P::Number, "X20200"),
        b("短辺下材種１", P::Material, "X20210"),
        b("短辺下径１", P::Diameter, "X20220"),
        b("短辺下材種２", P::Material, "X20230"),
        {x2("短辺下径２", P::Diameter, "X20240"), "短辺下径１", "X20690"},
        b("短辺下ピッチ", P::Number, "X20250"),
        b("長辺下材種１", P::Material, "X20260"),
        b("長辺下径１", P::Diameter, "X20270"),
        b("長辺下材種２", P::Material, "X20280"),
        {x2("長辺下径２", P::Diameter, "X20290"), "長辺下径１", "X20700"},
        b("長辺下ピッチ", P::Number, "X20300"),
    };
    return v;
  }();
  return fields;
}

// A field a filled trigger needs, with the code written when it is blank.
struct StairListNeed {
  // The blank field is the one tested; the code alone carries the finding, with no mention of the
  // trigger.
  const char* field;
  const char* code;
};
// Needs always, then needs while bars are measured. Codes of an always-need go on line X1; of a
// bar need on the line their code names (an upper bar missing for a lower one goes on X1).
struct StairListNeedRule {
  // Must be filled for the rule to apply; a blank trigger asks for nothing.
  const char* trigger;
  std::vector<StairListNeed> always;
  std::vector<StairListNeed> bars;
};

// Each rule works from trigger to need only, so a mutual dependency takes two rows. 通し筋上径 without
// its pitch gives X10530, and 通し筋上ピッチ without its diameter gives X10540. Needs are not followed
// further: a blank needed field is reported, but its own rule stays silent because it is not
// filled.
const std::vector<StairListNeedRule>& stairListNeedRules() {
  // One trigger can give several findings. If 短辺上径１ is filled and the landing thickness, its pitch
  // and both long-side fields are blank, X10830, X10840, X10850 and X10860 are all written.
  static const std::vector<StairListNeedRule> rules{
      {"記号", {{"階１", "X10410"}, {"踏面", "X10420"}, {"蹴上", "X10430"}, {"厚", "X10440"}}, {}},
      {"階２", {{"階１", "X10500"}}, {}},
      {"ＳＷ指示", {}, {{"通し筋上径", "X10510"}}},
      {"通し筋上材種", {}, {{"通し筋上径", "X10520"}}},
      {"通し筋上径", {}, {{"通し筋上ピッチ", "X10530"}}},
      {"通し筋上ピッチ", {}, {{"通し筋上径", "X10540"}}},
      {"イナズマ１材種", {}, {{"イナズマ１径", "X10600"}}},
      {"イナズマ１径", {}, {{"イナズマ１ピッチ", "X10610"}}},
      {"イナズマ１ピッチ", {}, {{"イナズマ１径", "X10620"}}},
      {"段筋上材種１", {}, {{"段筋上径１", "X10630"}}},
      {"段筋上径１", {}, {{"段筋上本数", "X10650"}}},
      {"段筋上本数", {}, {{"段筋上径１", "X10660"}}},
      {"段筋上材種２", {}, {{"段筋上径２", "X10670"}}},
      {"段筋上径２", {}, {{"段筋上ピッチ", "X10690"}}},
      {"段筋上ピッチ", {}, {{"段筋上径２", "X10700"}}},
      {"縦補強１材種", {}, {{"縦補強１径", "X10710"}}},
      {"縦補強１径", {}, {{"縦補強１長さ", "X10720"}, {"縦補強１本数", "X10730"}}},
      {"縦補強１長さ", {}, {{"縦補強１径", "X10740"}}},
      {"縦補強１本数", {}, {{"縦補強１径", "X10760"}}},
      {"斜補強１材種", {}, {{"斜補強１径", "X10770"}}},
      {"斜補強１径", {}, {{"斜補強１本数", "X10790"}}},
      {"斜補強１本数", {}, {{"斜補強１径", "X10800"}}},
      {"踊り場ＳＷ指示", {}, {{"短辺上径１", "X10810"}}},
      {"短辺上材種１", {}, {{"短辺上径１", "X10820"}}},
      {"短辺上径１", {}, {{"踊り場厚", "X10830"}, {"短辺上ピッチ", "X10840"}, {"長辺上径１", "X10850"}, {"長辺上ピッチ", "X10860"}}},
      {"短辺上材種２", {}, {{"短辺上径２", "X10920"}}},
      {"短辺上径２", {}, {{"短辺上径１", "X10930"}}},
      {"短辺上ピッチ", {}, {{"短辺上径１", "X10940"}}},
      {"長辺上材種１", {}, {{"長辺上径１", "X10870"}}},
      {"長辺上径１", {}, {{"短辺上径１", "X10880"}, {"短辺上ピッチ", "X10890"}, {"長辺上ピッチ", "X10900"}}},
      {"長辺上材種２", {}, {{"長辺上径２", "X10980"}}},
      {"長辺上径２", {}, {{"長辺上径１", "X10990"}}},
      {"長辺上ピッチ", {}, {{"長辺上径１", "X11000"}}},
      {"通し筋下材種", {}, {{"通し筋下径", "X20310"}}},
      {"通し筋下径", {}, {{"通し筋上径", "X11010"}, {"通し筋下ピッチ", "X20330"}}},
      {"通し筋下ピッチ", {}, {{"通し筋下径", "X20340"}}},
      {"イナズマ２材種", {}, {{"イナズマ２径", "X20350"}}},
      {"イナズマ２径", {}, {{"イナズマ１径", "X11020"}, {"イナズマ２ピッチ", "X20370"}}},
      {"イナズマ２ピッチ", {}, {{"イナズマ２径", "X20380"}}},
      {"段筋下材種１", {}, {{"段筋下径１", "X20390"}}},
      {"段筋下径１", {}, {{"段筋下本数", "X20410"}}},
      {"段筋下本数", {}, {{"段筋下径１", "X20420"}}},
      {"段筋下材種２", {}, {{"段筋下径２", "X20430"}}},
      {"段筋下径２", {}, {{"段筋下ピッチ", "X20450"}}},
      {"段筋下ピッチ", {}, {{"段筋下径２", "X20460"}}},
      {"縦補強２材種", {}, {{"縦補強２径", "X20470"}}},
      {"縦補強２径", {}, {{"縦補強１径", "X11050"}, {"縦補強２長さ", "X20480"}, {"縦補強２本数", "X20490"}}},
      {"縦補強２長さ", {}, {{"縦補強２径", "X20500"}}},
      {"縦補強２本数", {}, {{"縦補強２径", "X20520"}}},
      {"斜補強２材種", {}, {{"斜補強２径", "X20530"}}},
      {"斜補強２径", {}, {{"斜補強１径", "X11060"}, {"斜補強２本数", "X20550"}}},
      {"斜補強２本数", {}, {{"斜補強２径", "X20560"}}},
      {"短辺下材種１", {}, {{"短辺下径１", "X20570"}}},
      {"短辺下径１", {}, {{"短辺上径１", "X10910"}, {"短辺下ピッチ", "X20590"}}},
      {"短辺下材種２", {}, {{"短辺下径２", "X20600"}}},
      {"短辺下径２", {}, {{"短辺下径１", "X20610"}}},
      {"短辺下ピッチ", {}, {{"短辺下径１", "X20620"}}},
      {"長辺下材種１", {}, {{"長辺下径１", "X20630"}}},
      {"長辺下径１", {}, {{"長辺下ピッチ", "X20650"}}},
      {"長辺下材種２", {}, {{"長辺下径２", "X20660"}}},
      {"長辺下径２", {}, {{"長辺下径１", "X20670"}}},
      {"長辺下ピッチ", {}, {{"長辺下径１", "X20680"}}},
  };
  return rules;
}

// The ten lower landing-bar fields, which a landing of single bars ("S") leaves blank.
constexpr std::array<const char*, 10> kLowerLanding{"短辺下材種１", "短辺下径１", "短辺下材種２", "短辺下径２", "短辺下ピッチ",
                                                    "長辺下材種１", "長辺下径１", "長辺下材種２", "長辺下径２", "長辺下ピッチ"};

using Names = shell::element_names::ElementNames;
// The stairs' own entry in the element names.
constexpr int kStairElement = 11;

// Holds one record for the three passes. Context, row and names are references, so the object may
// be used only while the callback that made it is running; the names are shared by all records.
class StairListRecord {
 public:
  StairListRecord(CheckContext& ctx, const FieldRow& r, const Names& names) : ctx_(ctx), r_(r), names_(names) {}

  // The order fixes the order of a record's findings. No pass stops the next, so a record with a
  // bad value is still tested for missing partners.
  void run() {
    KaidanList_FieldChk();
    KaidanList_RuleChk();
    KaidanList_RowChk();
  }

 private:
  void add(std::string_view code) {
    // The first two characters of the code choose the division: X20330 goes on the second line,
    // X11010 on the first, even though 通し筋下径 triggers both. The sequence number is the record's in
    // either case.
    ctx_.add(r_.text(code.substr(0, 2) == "X2" ? "区分Ｘ２" : "区分Ｘ１"), r_.text("ＳＥＱ"), code);
  }
  bool filled(std::string_view f) const { return r_.filled(f); }
  bool blank(std::string_view f) const { return r_.blank(f); }
  const std::string& t(std::string_view f) const { return r_.text(f); }

  void KaidanList_FieldChk() {
    for (const ListField& f : listFields()) {
      const FieldRule& rule = f.rule;
      // A blank field is never a finding here; whether it may be blank is left to the need rules.
      // A closed gate skips the value altogether, even a malformed one.
      if (!gateOpen(ctx_, rule.gate) || !filled(rule.field)) continue;
      const bool valid = fieldValid(ctx_, r_, rule, t(rule.field));
      // A value gets one finding at most. An invalid 短辺上径２ gives X10340 and is not compared with
      // 短辺上径１; a valid one equal to it gives X11100. The comparison is of the stored texts, so a
      // difference in padding counts as a difference.
      if (!valid) add(rule.code);
      else if (f.same && t(rule.field) == t(f.same)) add(f.sameCode);
    }
    // The helper picks between the two codes it is given or returns null when there is nothing to
    // report.
    if (filled("集計部位"))
      if (const char* code = summaryElementCode(names_, t("集計部位"), kStairElement, "X11120", "X11130")) add(code);
    // Blank or 1 is allowed, blanks around the 1 included; anything else is a finding.
    if (filled("記号印刷") && trimmed(t("記号印刷")) != "1") add("X20750");
  }

  void KaidanList_RuleChk() {
    // Read once per record, since the flag does not change between the rules.
    const bool bars = ctx_.state.settings.rebarMeasured == 1;
    for (const StairListNeedRule& rule : stairListNeedRules()) {
      if (!filled(rule.trigger)) continue;
      // Runs whether or not bars are measured. A record with a mark but without 踏面 and 厚 gets
      // X10420 and X10440.
      for (const StairListNeed& n : rule.always)
        if (blank(n.field)) add(n.code);
      // Skips only the bar needs of this rule; the loop goes on, because later rules may have
      // needs of the first kind.
      if (!bars) continue;
      for (const StairListNeed& n : rule.bars)
        if (blank(n.field)) add(n.code);
    }
  }

  // Has no measurement gate, so the rules on lower bars apply here even when bars are not
  // measured.
  void KaidanList_RowChk() {
    if (blank("記号")) add("X11070");
    const TextSet& order = ctx_.state.settings.verticalOrder;
    // The second storey must come after the first in the vertical order. Positions 3 and 5 pass; 5
    // and 3, or 4 and 4, give X11080. Without a second storey there is no range to test.
    if (filled("階２") && Ary_Index(order, t("階１")) >= Ary_Index(order, t("階２"))) add("X11080");
    // Answers at the first filled field, so a group of fields leads to one finding, not one per
    // field.
    const auto anyFilled = [&](std::initializer_list<const char*> fields) {
      for (const char* f : fields)
        if (filled(f)) return true;
      return false;
    };
    // Compares the stored text exactly, without trimming, so only a lone "S" triggers the rule.
    if (t("ＳＷ指示") == "S" && anyFilled({"通し筋下材種", "通し筋下径", "通し筋下ピッチ"})) add("X20730");
    if (t("踊り場ＳＷ指示") == "S") {
      for (const char* f : kLowerLanding)
        if (filled(f)) {
          add("X20740");
          // One finding stands for all ten fields; without the break a full lower layer would
          // write X20740 ten times.
          break;
        }
    }
  }

  CheckContext& ctx_;
  const FieldRow& r_;
  const Names& names_;
};

}  // namespace

void KaidanList_Check(CheckContext& ctx) {
  const int last = lastKeyOf(ctx, "階段リスト");
  // Read before the walk, as the names are the same for every record and a query per record would
  // be wasted.
  const auto names = projectElementNames(ctx.project);
  std::size_t n = 0;
  FieldRow::each(ctx.project, "SELECT * FROM 階段リスト ORDER BY キー", [&](FieldRow& row) {
    ++n;
    // The list takes the first half of the bar: with last key 40, record 10 gives 25 / 2 = 12 and
    // record 40 gives 50. Records are counted, not keys, so gaps in the keys leave it short of 50.
    // A last key of 0 or less shows 101 instead of dividing by it.
    ctx.Progress_Set(last > 0 ? static_cast<int>(static_cast<long long>(n) * 100 / last / 2) : 101, kStairCheckCaption);
    StairListRecord(ctx, row, names).run();
    // The cancel is read after the record's three passes, so no record is left half checked.
    return !ctx.cancelled();
  });
}

}  // namespace estimator::checks
