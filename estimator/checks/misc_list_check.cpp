/*
 * Checks 雑資料リスト row by row, and also holds Zatu_Check, which runs the parts of the misc step in
 * order. ZatuList_Check walks the groups and gives each row to a MiscListRow, whose run tests
 * single values, then fields that need one another, then relations that depend on the unit, the
 * storey order, the member kind and the group size. Many rules sit in tables of field and code,
 * which the methods only walk through. The concrete, formwork and bar relations apply only when
 * the settings have that work measured.
 */
#include <string>
#include <vector>

#include "estimator/checks/check_state.h"
#include "estimator/checks/check_text.h"
#include "estimator/checks/field_table.h"
#include "estimator/checks/length_codes.h"
#include "estimator/checks/misc_checks.h"
#include "estimator/checks/summary_element.h"
#include "estimator/checks/table_walk.h"

namespace estimator::checks {

namespace {

// A group (a header row and its continuation rows) of more rows than this is reported.
constexpr std::size_t kMiscGroupRows = 99;

using P = FieldPattern;
using G = FieldGate;
using Names = shell::element_names::ElementNames;

// The context and the row go unused, but the signature has to fit FieldPredicate.
bool lengthCode(const CheckContext&, const FieldRow&, const std::string& text) { return lengthCode3Valid(text); }
// Kinds such as "1" or "4", for which miscListKinds has rules, are not named here and pass only
// when the weldings or wires in the settings list them.
bool memberKind(const CheckContext& ctx, const FieldRow&, const std::string& text) {
  const CheckSettings& s = ctx.state.settings;
  return text == "G" || Ary_Exists(s.weldings, text) || Ary_Exists(s.wires, text);
}

// Fills in the parts the rules share. The gate defaults to G::Bars, so a concrete, formwork or
// ungated field must name its own.
constexpr FieldRule z1(const char* field, P pattern, const char* code, G gate = G::Bars, const char* accept = nullptr,
                       FieldPredicate valid = nullptr) {
  return {field, 0, pattern, code, "区分Ｚ１", gate, accept, valid};
}

// The value checks after the element and storeys, up to the joint count.
constexpr FieldRule kMiscListFields[] = {
    z1("単位", P::Chars, "Z10040", G::Always, "123"),
    z1("長さ１", P::Number, "Z10050", G::Always),
    z1("長さ２", P::Number, "Z10060", G::Always),
    z1("コンクリート強度", P::Concrete, "Z10070", G::Concrete),
    z1("コンクリート数量", P::Number, "Z10080", G::Concrete),
    z1("型枠種別", P::Formwork, "Z10090", G::Formwork),
    z1("型枠数量", P::Number, "Z10100", G::Formwork),
    z1("部材種別", P::Custom, "Z10110", G::Bars, nullptr, &memberKind),
    z1("スパイラル指示", P::Chars, "Z10120", G::Bars, "SR"),
    z1("材種", P::Material, "Z10130"),
    z1("径１", P::Diameter, "Z10140"),
    z1("径２", P::Diameter, "Z10150"),
    z1("鉄筋長さ", P::Number, "Z10160"),
    z1("定着長さ", P::Custom, "Z10170", G::Bars, nullptr, &lengthCode),
    z1("継手長さ", P::Custom, "Z10180", G::Bars, nullptr, &lengthCode),
};
// After the joint count.
constexpr FieldRule kCounts[] = {
    z1("真数", P::Number, "Z10200"),
    z1("個所", P::Number, "Z10210"),
    z1("倍数", P::Number, "Z10220"),
};

struct MiscListNeed {
  const char* given;
  const char* needs;
  const char* code;
};
// A row with 階１ alone gets Z10250 and Z10260; one with 部位 alone gets Z10230 and Z10240.
constexpr MiscListNeed kNeeds[] = {{"部位", "記号", "Z10230"}, {"部位", "階１", "Z10240"}, {"階１", "部位", "Z10250"},
                           {"階１", "記号", "Z10260"}, {"階２", "階１", "Z10270"}, {"単位", "部位", "Z10280"}};

// The bar fields a member kind forbids (written when filled) or requires (written when blank).
enum class MiscListBar { Forbid, Require };
struct MiscListKindRule {
  const char* field;
  MiscListBar rule;
  const char* code;
};
// The function decides whether a row's 部材種別 belongs to the entry. A field without a rule in the
// entry is accepted here blank or filled.
struct MiscListKind {
  bool (*is)(const CheckSettings&, const std::string&);
  std::vector<MiscListKindRule> rules;
};
// Built on the first call and kept, so the reference stays valid. Under kind "G", a row with 名称
// filled and 径１ blank gets Z10380 and Z10410, and Z10450 or Z10460 as well if 継手箇所 or 真数 is blank.
const std::vector<MiscListKind>& miscListKinds() {
  static const std::vector<MiscListKind> table{
      {[](const CheckSettings&, const std::string& k) { return k == "G"; },
       {{"名称", MiscListBar::Forbid, "Z10380"}, {"スパイラル指示", MiscListBar::Forbid, "Z10390"}, {"材種", MiscListBar::Forbid, "Z10400"},
        {"径１", MiscListBar::Require, "Z10410"}, {"鉄筋長さ", MiscListBar::Forbid, "Z10420"}, {"定着長さ", MiscListBar::Forbid, "Z10430"},
        {"継手長さ", MiscListBar::Forbid, "Z10440"}, {"継手箇所", MiscListBar::Require, "Z10450"}, {"真数", MiscListBar::Require, "Z10460"}}},
      {[](const CheckSettings& s, const std::string& k) { return Ary_Exists(s.weldings, k); },
       {{"名称", MiscListBar::Forbid, "Z10470"}, {"スパイラル指示", MiscListBar::Forbid, "Z10480"}, {"材種", MiscListBar::Forbid, "Z10490"},
        {"径１", MiscListBar::Require, "Z10500"}, {"径２", MiscListBar::Forbid, "Z10510"}, {"鉄筋長さ", MiscListBar::Forbid, "Z10520"},
        {"定着長さ", MiscListBar::Forbid, "Z10530"}, {"継手長さ", MiscListBar::Forbid, "Z10540"}, {"真数", MiscListBar::Require, "Z10560"}}},
      {[](const CheckSettings&, const std::string& k) { return k == "1" || k == "2" || k == "3"; },
       {{"名称", MiscListBar::Forbid, "Z10570"}, {"スパイラル指示", MiscListBar::Forbid, "Z10580"}, {"材種", MiscListBar::Forbid, "Z10590"},
        {"径１", MiscListBar::Forbid, "Z10600"}, {"径２", MiscListBar::Forbid, "Z10610"}, {"鉄筋長さ", MiscListBar::Forbid, "Z10620"},
        {"定着長さ", MiscListBar::Forbid, "Z10630"}, {"継手長さ", MiscListBar::Forbid, "Z10640"}, {"継手箇所", MiscListBar::Forbid, "Z10650"},
        {"真数", MiscListBar::Forbid, "Z10660"}, {"個所", MiscListBar::Require, "Z10670"}}},
      {[](const CheckSettings&, const std::string& k) { return k == "4" || k == "5" || k == "6"; },
       {{"名称", MiscListBar::Forbid, "Z10680"}, {"スパイラル指示", MiscListBar::Forbid, "Z10690"}, {"材種", MiscListBar::Forbid, "Z10700"},
        {"径１", MiscListBar::Forbid, "Z10710"}, {"径２", MiscListBar::Forbid, "Z10720"}, {"鉄筋長さ", MiscListBar::Require, "Z10730"},
        {"定着長さ", MiscListBar::Forbid, "Z10740"}, {"継手長さ", MiscListBar::Forbid, "Z10750"}, {"継手箇所", MiscListBar::Forbid, "Z10760"},
        {"真数", MiscListBar::Forbid, "Z10770"}, {"個所", MiscListBar::Require, "Z10780"}}},
  };
  return table;
}
// One of these filled makes a row without 部材種別 an ordinary bar, which then needs its diameter, its
// count and a length. 径２ is not among them, so it does not bring those rules in by itself.
constexpr const char* kMiscListOrdinaryBar[] = {"名称", "スパイラル指示", "材種", "径１", "鉄筋長さ", "定着長さ", "継手長さ", "継手箇所", "真数", "個所"};

class MiscListRow {
 public:
  MiscListRow(CheckContext& ctx, const FieldRow& r, const Names& names) : ctx_(ctx), r_(r), names_(names) {}

  // groupRows is the group's size on its first row and 0 on the others, so the size is reported at
  // most once per group.
  void run(std::size_t groupRows) {
    ZatuList_FieldChk();
    ZatuList_RequiredChk();
    ZatuList_RelationChk(groupRows);
  }
  void add(const char* code) { ctx_.add(t("区分Ｚ１"), t("ＳＥＱ"), code); }

 private:
  bool filled(std::string_view f) const { return r_.filled(f); }
  bool blank(std::string_view f) const { return r_.blank(f); }
  const std::string& t(std::string_view f) const { return r_.text(f); }
  const CheckSettings& s() const { return ctx_.state.settings; }
  bool bars() const { return s().rebarMeasured == 1; }
  bool sameKind(int p) const { return sameElementKind(names_, t("部位"), p); }
  // The element's vertical (0) or horizontal (1) indicator; letters of no element read as 0.
  int indicator() const { return names_.Bui_VHByCode(names_.Bui_CodeByMoji(t("部位"))); }
  bool header() const { return filled("部位") && filled("記号") && filled("階１"); }

  void ZatuList_FieldChk() {
    if (filled("部位") && !sameKind(12) && !sameKind(2)) add("Z10010");
    const int vh = indicator();
    for (const auto& [field, code] : {std::pair{"階１", "Z10020"}, std::pair{"階２", "Z10030"}}) {
      // An indicator other than 0 or 1 has no storey list to search, so the storeys go untested.
      if (!filled(field) || (vh != 0 && vh != 1)) continue;
      if (!Ary_Exists(vh == 0 ? ctx_.state.storeys.vertical : ctx_.state.storeys.horizontal, t(field))) add(code);
    }
    checkFields(ctx_, r_, kMiscListFields);
    if (bars() && filled("継手箇所")) {
      // The joint count is tested in tenths and must be a multiple of a half: 15 passes, 13 gives
      // Z10830. The case without a value is handled first, because the optional must not be read
      // then.
      const auto tenths = jointTenths(t("継手箇所"));
      if (!tenths) add("Z10190");
      else if (*tenths % 5 != 0) add("Z10830");
    }
    checkFields(ctx_, r_, kCounts);
  }

  void ZatuList_RequiredChk() {
    for (const MiscListNeed& n : kNeeds)
      if (filled(n.given) && blank(n.needs)) add(n.code);
    // One code stands for the whole placement, whichever of the three fields are blank.
    if ((filled("長さ１") || filled("長さ２")) && (blank("部位") || blank("記号") || blank("階１"))) add("Z10840");
  }

  void ZatuList_RelationChk(std::size_t groupRows) {
    if (header()) {
      const std::string_view unit = trimmed(t("単位"));
      // Unit "1" and a blank unit want 長さ１ alone, so a filled 長さ２ is reported as well.
      const bool firstMissing = blank("長さ１") || filled("長さ２");
      if (unit == "1" && firstMissing) add("Z10290");
      else if (unit == "2" && (blank("長さ１") || blank("長さ２"))) add("Z10300");
      else if (unit == "3" && (filled("長さ１") || filled("長さ２"))) add("Z10310");
      else if (unit.empty() && firstMissing) add("Z10320");
    }
    if (filled("階２")) {
      const TextSet& order = indicator() == 0 ? s().verticalOrder : s().horizontalOrder;
      // Equal positions are reported too: 階１ and 階２ both at 3 give Z10340, while 3 and 4 pass.
      if (Ary_Index(order, t("階１")) >= Ary_Index(order, t("階２"))) add("Z10340");
    }
    // A group of 99 rows passes, one of 100 does not.
    if (filled("部位") && groupRows > kMiscGroupRows) add("Z10350");
    // One of the three fields is enough here; a quantity is reported only when all of them are
    // blank.
    const bool unplaced = blank("部位") && blank("記号") && blank("階１");
    if (s().concreteMeasured == 1) {
      if (filled("コンクリート強度") && blank("コンクリート数量")) add("Z10360");
      if (filled("コンクリート数量") && unplaced) add("Z10860");
    }
    if (s().formworkMeasured == 1) {
      if (filled("型枠種別") && blank("型枠数量")) add("Z10370");
      if (filled("型枠数量") && unplaced) add("Z10870");
    }
    // What follows concerns bars only, so a rule for other work must go above this line.
    if (!bars()) return;
    const std::string& kind = t("部材種別");
    // There is no break after a match: a kind that fits several entries collects the codes of them
    // all.
    for (const MiscListKind& k : miscListKinds()) {
      if (!k.is(s(), kind)) continue;
      for (const MiscListKindRule& rule : k.rules)
        if (rule.rule == MiscListBar::Forbid ? filled(rule.field) : blank(rule.field)) add(rule.code);
    }
    // An ordinary bar carries no 部材種別, so the rules from here on apply to such rows alone.
    if (!blank("部材種別")) return;
    bool any = false;
    for (const char* f : kMiscListOrdinaryBar) any = any || filled(f);
    if (!any) return;
    if (blank("径１")) add("Z10880");
    if (filled("径２")) add("Z10790");
    if (blank("真数")) add("Z10800");
    if (blank("鉄筋長さ") && blank("定着長さ") && blank("継手長さ")) add("Z10810");
    if (filled("継手箇所") && blank("継手長さ")) add("Z10850");
  }

  CheckContext& ctx_;
  const FieldRow& r_;
  const Names& names_;
};

bool opensGroup(const FieldRow& r) { return r.filled("部位"); }

}  // namespace

void ZatuList_Check(CheckContext& ctx) {
  const int last = lastKeyOf(ctx, "雑資料リスト");
  const auto names = projectElementNames(ctx.project);
  // Counts rows across the groups, so it lives outside the walk. It drives the first third of the
  // bar: with last 200, row 100 gives 50 / 3 = 16.
  std::size_t n = 0;
  FieldRow::eachGroup(ctx.project, "SELECT * FROM 雑資料リスト ORDER BY キー", &opensGroup,
                      [&](const FieldRow::Group& group, std::size_t own) {
                        for (std::size_t i = 0; i < own; ++i) {
                          ++n;
                          ctx.Progress_Set(last > 0 ? static_cast<int>(static_cast<long long>(n) * 100 / last / 3) : 101,
                                           kMiscCheckCaption);
                          MiscListRow row(ctx, group[i], names);
                          // Only the first row must open a group.
                          if (n == 1 && group[i].blank("部位")) row.add("Z10330");
                          row.run(i == 0 ? own : 0);
                          // Asked after the row's tests, so a row once begun is finished.
                          if (ctx.cancelled()) return false;
                        }
                        return true;
                      });
}

// A cancelled part simply returns, so the flag is asked again before each later part. A mode
// outside 0 to 4 does nothing. Whether the misc-data take-off runs is decided by the context's
// takeOffs, not by the two flags here.
void Zatu_Check(CheckContext& ctx) {
  const bool list = ctx.mode != 3, takeOff = ctx.mode != 2;
  if (ctx.mode < 0 || ctx.mode > 4) return;
  if (list) ZatuList_Check(ctx);
  if (ctx.takeOffs() && !ctx.cancelled()) ZatuSiryouHiroi_Check(ctx);
  if (takeOff && !ctx.cancelled()) ZatuHiroi_Check(ctx);
}

}  // namespace estimator::checks
