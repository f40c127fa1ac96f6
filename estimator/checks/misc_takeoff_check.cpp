/*
 * Checks 雑拾い and then 雑拾いＡ with one set of rules, filing a code for each breach. ZatuHiroi_Check
 * walks the rows of a table, keeps the element of the latest row with 部位 in a shared string, and
 * builds a MiscTakeOffRow that reads it. The constructor settles the element, its direction and
 * whether the row is a slit or plate row, and the tests branch on these. run goes from single
 * values through fields that need one another to the concrete, formwork and bar rules, each behind
 * its setting, and ends with the row as a whole.
 */
#include <string>
#include <vector>

#include <span>

#include "estimator/checks/check_state.h"
#include "estimator/checks/check_text.h"
#include "estimator/checks/field_row.h"
#include "estimator/checks/length_codes.h"
#include "estimator/checks/misc_checks.h"
#include "estimator/checks/summary_element.h"
#include "estimator/checks/table_walk.h"
#include "estimator/shell/rounding.h"

namespace estimator::checks {

namespace {

using Names = shell::element_names::ElementNames;

// A bar count from a length and a pitch of this many bars or more does not fit its field.
constexpr long long kCountLimit = 1000;
// User elements are numbered from here.
constexpr long long kFirstUserElement = 80;

// The columns of 雑拾いＡ the checks read, filed under "ZA" whatever the row holds.
constexpr const char* kSecondTable =
    "SELECT キー, ＳＥＱ, 'ZA' AS 区分Ｚ９, 部位, 記号, 階１, 階２, 場所名, 倍数, コンクリート強度, コンクリート符号, "
    "コンクリートＨ, コンクリートＷ, コンクリートＬ, コンクリート倍数, 型枠種別, 型枠符号, 型枠Ｗ, 型枠Ｌ, 型枠倍数, 部材種別, "
    "名称, スパイラル指示, 材種, 径１, 径２, 鉄筋符号, 鉄筋長さ, 定着長さ, 継手長さ, 継手箇所, 真数, 個所, 鉄筋倍数, ＩＤ, "
    "PC区分, 躯体区分, 真数長さ, 真数ピッチ FROM 雑拾いＡ WHERE coalesce(部位, '') <> '**' ORDER BY キー";

// Read by needs(): the code is filed when given is filled and needs is blank. Pairs are tested one
// by one, so a single gap may file several codes.
struct MiscTakeOffNeed {
  const char* given;
  const char* needs;
  const char* code;
};
// 記号 alone gets Z91110, and 階２ alone gets Z90350.
constexpr MiscTakeOffNeed kRequired[] = {{"部位", "記号", "Z90300"}, {"部位", "階１", "Z90310"}, {"階１", "部位", "Z90330"},
                              {"階１", "記号", "Z90340"}, {"階２", "階１", "Z90350"}, {"記号", "部位", "Z91110"}};
// With 強度, Ｈ and Ｗ filled and Ｌ blank, a row gets Z90380, Z90430 and Z90450, since each filled
// field asks for the blank one.
constexpr MiscTakeOffNeed kConcrete[] = {
    {"コンクリート強度", "コンクリートＨ", "Z90360"}, {"コンクリート強度", "コンクリートＷ", "Z90370"},
    {"コンクリート強度", "コンクリートＬ", "Z90380"}, {"コンクリート符号", "コンクリートＨ", "Z90390"},
    {"コンクリート符号", "コンクリートＷ", "Z90400"}, {"コンクリート符号", "コンクリートＬ", "Z90410"},
    {"コンクリートＨ", "コンクリートＷ", "Z90420"},   {"コンクリートＨ", "コンクリートＬ", "Z90430"},
    {"コンクリートＷ", "コンクリートＨ", "Z90440"},   {"コンクリートＷ", "コンクリートＬ", "Z90450"},
    {"コンクリートＬ", "コンクリートＨ", "Z90460"},   {"コンクリートＬ", "コンクリートＷ", "Z90470"},
    {"コンクリート倍数", "コンクリートＨ", "Z90480"}, {"コンクリート倍数", "コンクリートＷ", "Z90490"},
    {"コンクリート倍数", "コンクリートＬ", "Z90500"},
};
// Ｗ and Ｌ ask for each other, so Ｗ alone gives Z90550. 型枠種別 alone gives Z90510 and Z90520.
constexpr MiscTakeOffNeed kFormwork[] = {{"型枠種別", "型枠Ｗ", "Z90510"}, {"型枠種別", "型枠Ｌ", "Z90520"}, {"型枠符号", "型枠Ｗ", "Z90530"},
                              {"型枠符号", "型枠Ｌ", "Z90540"}, {"型枠Ｗ", "型枠Ｌ", "Z90550"},   {"型枠Ｌ", "型枠Ｗ", "Z90560"},
                              {"型枠倍数", "型枠Ｗ", "Z90570"}, {"型枠倍数", "型枠Ｌ", "Z90580"}};

// The bar fields a member kind forbids (written when filled) or requires (written when blank);
// the bar count is tested apart.
enum class MiscTakeOffBar { Forbid, Require, NotN };
// NotN accepts a blank field or the value "N"; other text files the code.
struct MiscTakeOffKindRule {
  const char* field;
  MiscTakeOffBar rule;
  const char* code;
};
// The field rules run first, then the count, then places, and the codes are filed in that order.
struct MiscTakeOffKind {
  bool (*is)(const CheckSettings&, const std::string&);
  std::vector<MiscTakeOffKindRule> rules;
  const char* count;  // the bar-count code
  bool countGiven;    // true: the count is forbidden (真数, or a length with a pitch); false: required
  const char* places = nullptr;  // written after the count when 個所 is blank; none: 個所 is not read
};
// Kinds "K" and "Y" share codes with "G", but allow "N" in スパイラル指示 and leave 材種 to the field
// tests. "P", "S" and "H" have no entry of their own; barFields tests what those rows may and must
// hold.
const std::vector<MiscTakeOffKind>& miscTakeOffKinds() {
  static const std::vector<MiscTakeOffKind> table{
      {[](const CheckSettings&, const std::string& k) { return k == "G"; },
       {{"名称", MiscTakeOffBar::Forbid, "Z90590"}, {"スパイラル指示", MiscTakeOffBar::Forbid, "Z90600"}, {"材種", MiscTakeOffBar::Forbid, "Z90610"},
        {"径１", MiscTakeOffBar::Require, "Z90620"}, {"鉄筋長さ", MiscTakeOffBar::Forbid, "Z90630"}, {"定着長さ", MiscTakeOffBar::Forbid, "Z90640"},
        {"継手長さ", MiscTakeOffBar::Forbid, "Z90650"}, {"継手箇所", MiscTakeOffBar::Require, "Z90660"}},
       "Z90670", false},
      {[](const CheckSettings&, const std::string& k) { return k == "K" || k == "Y"; },
       {{"名称", MiscTakeOffBar::Forbid, "Z90590"}, {"スパイラル指示", MiscTakeOffBar::NotN, "Z91310"}, {"径１", MiscTakeOffBar::Require, "Z90620"},
        {"鉄筋長さ", MiscTakeOffBar::Forbid, "Z90630"}, {"定着長さ", MiscTakeOffBar::Forbid, "Z90640"}, {"継手長さ", MiscTakeOffBar::Forbid, "Z90650"},
        {"継手箇所", MiscTakeOffBar::Require, "Z90660"}},
       "Z90670", false},
      {[](const CheckSettings& s, const std::string& k) { return Ary_Exists(s.weldings, k); },
       {{"名称", MiscTakeOffBar::Forbid, "Z90680"}, {"スパイラル指示", MiscTakeOffBar::Forbid, "Z90690"}, {"材種", MiscTakeOffBar::Forbid, "Z90700"},
        {"径１", MiscTakeOffBar::Require, "Z90710"}, {"径２", MiscTakeOffBar::Forbid, "Z90720"}, {"鉄筋長さ", MiscTakeOffBar::Forbid, "Z90730"},
        {"定着長さ", MiscTakeOffBar::Forbid, "Z90740"}, {"継手長さ", MiscTakeOffBar::Forbid, "Z90750"}},
       "Z90770", false},
      {[](const CheckSettings&, const std::string& k) { return k == "1" || k == "2" || k == "3"; },
       {{"名称", MiscTakeOffBar::Forbid, "Z90780"}, {"スパイラル指示", MiscTakeOffBar::Forbid, "Z90790"}, {"材種", MiscTakeOffBar::Forbid, "Z90800"},
        {"径１", MiscTakeOffBar::Forbid, "Z90810"}, {"径２", MiscTakeOffBar::Forbid, "Z90820"}, {"鉄筋長さ", MiscTakeOffBar::Forbid, "Z90830"},
        {"定着長さ", MiscTakeOffBar::Forbid, "Z90840"}, {"継手長さ", MiscTakeOffBar::Forbid, "Z90850"}, {"継手箇所", MiscTakeOffBar::Forbid, "Z90860"}},
       "Z90870", true, "Z90880"},
      {[](const CheckSettings&, const std::string& k) { return k == "4" || k == "5" || k == "6"; },
       {{"名称", MiscTakeOffBar::Forbid, "Z90890"}, {"スパイラル指示", MiscTakeOffBar::Forbid, "Z90900"}, {"材種", MiscTakeOffBar::Forbid, "Z90910"},
        {"径１", MiscTakeOffBar::Forbid, "Z90920"}, {"径２", MiscTakeOffBar::Forbid, "Z90930"}, {"鉄筋長さ", MiscTakeOffBar::Require, "Z90940"},
        {"定着長さ", MiscTakeOffBar::Forbid, "Z90950"}, {"継手長さ", MiscTakeOffBar::Forbid, "Z90960"}, {"継手箇所", MiscTakeOffBar::Forbid, "Z90970"}},
       "Z90980", true, "Z90990"},
  };
  return table;
}
// A row without 部材種別 counts as an ordinary bar once one of these is filled. 真数長さ and 真数ピッチ are
// listed because together they stand in for 真数.
constexpr const char* kMiscTakeOffOrdinaryBar[] = {"名称", "スパイラル指示", "材種", "径１", "鉄筋長さ", "定着長さ",
                                        "継手長さ", "継手箇所", "真数", "真数長さ", "真数ピッチ", "個所"};
// A header row with its mark and storey must give at least one of these.
constexpr const char* kContent[] = {"コンクリートＨ", "コンクリートＷ", "コンクリートＬ", "コンクリート倍数", "型枠種別",
                                    "型枠符号", "型枠Ｗ", "型枠Ｌ", "型枠倍数", "部材種別", "名称", "スパイラル指示", "材種",
                                    "径１", "径２", "鉄筋符号", "鉄筋長さ", "定着長さ", "継手長さ", "継手箇所", "真数", "個所",
                                    "鉄筋倍数", "コンクリート強度", "コンクリート符号"};

// Drops ASCII blanks inside the text as well as at its ends, so that "C " can be compared with
// "C".
std::string noBlanks(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out += c;
  return out;
}

// Holds the context, row, names and current element by reference, so it must not outlive the
// callback it is built in.
class MiscTakeOffRow {
 public:
  MiscTakeOffRow(CheckContext& ctx, const FieldRow& r, const Names& names, const std::string& current)
      : ctx_(ctx), r_(r), names_(names), current_(current) {
    // "SS" is looked up as "S ", the padded form. element_ then serves the kind, storey and order
    // tests, while the tests for a filled or blank 部位 still read the row's own field.
    element_ = noBlanks(t("部位")) == "SS" ? "S " : t("部位");
    // This one flag picks both the storey list and the storey order, so the two agree for a row.
    horizontal_ = names_.Bui_VHByCode(names_.Bui_CodeByMoji(element_)) != 0;
    kind_ = t("部材種別");
    slit_ = kind_ == "S" || kind_ == "H";
    plate_ = kind_ == "P";
  }

  void run() {
    const CheckSettings& s = ctx_.state.settings;
    ZatuHiroi_FieldChk();
    ZatuHiroi_RequiredChk();
    // Concrete, formwork and bar rules are skipped when the settings do not have that work
    // measured, even if the row has such fields filled.
    if (s.concreteMeasured == 1) needs(kConcrete);
    if (s.formworkMeasured == 1) needs(kFormwork);
    if (s.rebarMeasured == 1) ZatuHiroi_RebarChk();
    ZatuHiroi_RowChk();
  }
  void add(const char* code) { ctx_.add(t("区分Ｚ９"), t("ＳＥＱ"), code); }

 private:
  bool filled(std::string_view f) const { return r_.filled(f); }
  bool blank(std::string_view f) const { return r_.blank(f); }
  const std::string& t(std::string_view f) const { return r_.text(f); }
  bool number(std::string_view f) const { return Fld_NumChkNonZero(t(f), static_cast<int>(t(f).size())); }
  bool in(std::string_view f, const TextSet& set) const { return Ary_Exists(set, t(f)); }
  const TextSet& storeys() const { return horizontal_ ? ctx_.state.storeys.horizontal : ctx_.state.storeys.vertical; }
  const TextSet& order() const {
    return horizontal_ ? ctx_.state.settings.horizontalOrder : ctx_.state.settings.verticalOrder;
  }
  bool sameKind(int p) const { return sameElementKind(names_, element_, p); }
  // Equal positions count as descending: 4 and 4 is true, 2 and 5 is false.
  bool descending() const { return Ary_Index(order(), t("階１")) >= Ary_Index(order(), t("階２")); }
  void needs(std::span<const MiscTakeOffNeed> rules) {
    for (const MiscTakeOffNeed& n : rules)
      if (filled(n.given) && blank(n.needs)) add(n.code);
  }

  void ZatuHiroi_FieldChk() {
    const CheckSettings& s = ctx_.state.settings;
    if (filled("部位")) {
      const std::string letters(trimmed(t("部位")));
      // 部位 may hold a number or letters. A number must be 80 or more, so 79 gets Z90010 and 80
      // passes; letters must belong to one of two element kinds. digitsValue is called only on
      // text that passed the number test.
      const bool numbered = Fld_NumChkNonZero(letters, static_cast<int>(letters.size()));
      if (numbered ? digitsValue(letters) < kFirstUserElement : !sameKind(12) && !sameKind(2)) add("Z90010");
    }
    // The caller has stripped the blanks, so an element stored as "C " is "C" here. A row with 部位
    // is judged by its own element and a row without it by the latest header; before the first
    // header the string is empty and the code is filed.
    if (plate_ && current_ != "FG" && current_ != "FB" && current_ != "G" && current_ != "B" && current_ != "C") add("Z91200");
    if (slit_ && current_ != "W") add("Z91290");
    if (filled("階１") && !in("階１", storeys())) add("Z90020");
    // The order is asked here only once 階２ is known to be a storey in the element's direction.
    if (filled("階２")) {
      if (!in("階２", storeys())) add("Z90030");
      else if (descending()) add("Z90040");
    }
    if (filled("倍数") && !number("倍数")) add("Z90050");
    if (filled("倍数") && blank("階１")) add("Z91120");
    if (s.concreteMeasured == 1) {
      if (filled("コンクリート強度") && !in("コンクリート強度", s.concretes)) add("Z90060");
      if (filled("コンクリート符号") && t("コンクリート符号") != "-") add("Z90070");
      for (const auto& [f, c] : {std::pair{"コンクリートＨ", "Z90080"}, std::pair{"コンクリートＷ", "Z90090"},
                                 std::pair{"コンクリートＬ", "Z90100"}, std::pair{"コンクリート倍数", "Z90110"}})
        if (filled(f) && !number(f)) add(c);
    }
    if (s.formworkMeasured == 1) {
      if (filled("型枠種別") && !in("型枠種別", s.formworks)) add("Z90120");
      if (filled("型枠符号") && t("型枠符号") != "-") add("Z90130");
      for (const auto& [f, c] : {std::pair{"型枠Ｗ", "Z90140"}, std::pair{"型枠Ｌ", "Z90150"}, std::pair{"型枠倍数", "Z90160"}})
        if (filled(f) && !number(f)) add(c);
    }
    if (s.rebarMeasured == 1) barFields();
    if (filled("躯体区分") && !number("躯体区分")) add("Z91321");
    if (filled("PC区分") && t("PC区分") != "1" && t("PC区分") != "2") add("Z91324");
    if (filled("部材種別")) {
      const std::string_view k = t("部材種別");
      // The size is tested before k[0] is read. "3", "B" and "K" pass, while "7" and "A1" give
      // Z91326. Unlike the Z90170 test, this one runs whether or not bars are measured.
      const bool known = k.size() == 1 && ((k[0] >= '1' && k[0] <= '6') || (k[0] >= 'A' && k[0] <= 'D') ||
                                           std::string_view("GHKPSY").find(k[0]) != std::string_view::npos);
      if (!known) add("Z91326");
    }
    // A slit row may not hold these fields at all, so whether the value is a number matters on
    // other rows only.
    for (const auto& [f, onSlit, bad] : {std::tuple{"真数長さ", "Z91331", "Z91327"}, std::tuple{"真数ピッチ", "Z91337", "Z91333"}}) {
      if (!filled(f)) continue;
      if (slit_) add(onSlit);
      else if (!number(f)) add(bad);
    }
  }

  // Each bar field: the first of its conditions that holds decides.
  void barFields() {
    const CheckSettings& s = ctx_.state.settings;
    // Beside the fixed letters, a kind passes only through the weldings or wires in the settings,
    // and that includes the digits.
    if (filled("部材種別")) {
      const std::string& k = kind_;
      const bool known = k == "G" || k == "K" || k == "P" || k == "S" || k == "H" || k == "Y";
      if (!known && !in("部材種別", s.weldings) && !in("部材種別", s.wires)) add("Z90170");
    }
    if (filled("スパイラル指示")) {
      const std::string& v = t("スパイラル指示");
      // The slit case is asked before the plate case, and each has its own code. A plate row takes
      // "N" alone, an ordinary row "S", "R" or "N".
      if (slit_) add("Z91210");
      else if (plate_) {
        if (v != "N") add("Z91130");
      } else if (v != "S" && v != "R" && v != "N") add("Z90180");
    }
    if (filled("材種")) {
      if (slit_) add("Z91220");
      else if (!in("材種", s.materials)) add("Z90190");
    }
    // A blank diameter is reported here for plate rows only; for other rows ZatuHiroi_RebarChk
    // asks for it where the kind needs one.
    if (filled("径１")) {
      if (slit_) add("Z91230");
      else if (!in("径１", s.diameters)) add("Z90200");
    } else if (plate_ && blank("径１")) {
      add("Z91140");
    }
    if (filled("径２")) {
      if (slit_) add("Z91240");
      else if (plate_) add("Z91150");
      else if (!in("径２", s.diameters)) add("Z90210");
    }
    if (filled("鉄筋符号") && t("鉄筋符号") != "-") add("Z90220");
    // Slit rows must give 鉄筋長さ and 定着長さ, while plate rows must leave both blank.
    if (filled("鉄筋長さ")) {
      if (plate_) add("Z91160");
      else if (!number("鉄筋長さ")) add("Z90230");
    } else if (slit_ && blank("鉄筋長さ")) {
      add("Z91250");
    }
    if (filled("定着長さ")) {
      if (plate_) add("Z91170");
      else if (!lengthCode4Valid(t("定着長さ"), true)) add("Z90240");
    } else if (slit_ && blank("定着長さ")) {
      add("Z91260");
    }
    if (filled("継手長さ")) {
      const std::string& f = t("継手長さ");
      if (slit_) {
        // On a slit row this field holds a plain number below 100 instead of a length code: 99
        // passes, 100 gets Z91300. The number test stands first so that digitsValue is not called
        // on other text.
        if (!Fld_NumChk(f, 4) || digitsValue(f) >= 100) add("Z91300");
      } else if (plate_) {
        add("Z91180");
      } else if (!lengthCode4Valid(f, false)) {
        add("Z90250");
      }
    }
    // tenths is declared in a condition and stays in scope for the branch after it, which reads it
    // only when it has a value. 25 passes, 23 gives Z91080.
    if (filled("継手箇所")) {
      if (slit_) add("Z91270");
      else if (plate_) add("Z91190");
      else if (const auto tenths = jointTenths(t("継手箇所")); !tenths) add("Z90260");
      else if (*tenths % 5 != 0) add("Z91080");
    }
    if (filled("真数")) {
      if (slit_) add("Z91280");
      else if (!number("真数")) add("Z90270");
    }
    if (filled("個所") && !number("個所")) add("Z90280");
    if (filled("鉄筋倍数") && !number("鉄筋倍数")) add("Z90290");
  }

  void ZatuHiroi_RequiredChk() {
    needs(kRequired);
    if (filled("躯体区分")) {
      if (blank("部位") || blank("記号")) add("Z91322");
      if (!in("躯体区分", ctx_.state.settings.structureDivisions)) add("Z91323");
    }
    if (filled("PC区分") && (blank("部位") || blank("記号"))) add("Z91325");
    // Length and pitch are given together and take the place of 真数. All three filled gets Z91329
    // and Z91335; a length alone gets Z91330.
    if (filled("真数長さ")) {
      if (filled("真数")) add("Z91329");
      if (blank("真数ピッチ")) add("Z91330");
    }
    if (filled("真数ピッチ")) {
      if (filled("真数")) add("Z91335");
      if (blank("真数長さ")) add("Z91336");
    }
    // The count a length and a pitch give, as the calculation makes it: the quotient rounded up
    // to a whole bar by the shared rounding (only its first decimal decides), plus one.
    if (filled("真数長さ") && filled("真数ピッチ") && number("真数長さ") && number("真数ピッチ")) {
      // Both texts have passed the number test before they are converted and divided. Length 99800
      // at pitch 100 makes 998 + 1 = 999 and passes; 99900 makes 1000 and gets Z91332.
      const double length = static_cast<double>(digitsValue(t("真数長さ")));
      const double pitch = static_cast<double>(digitsValue(t("真数ピッチ")));
      if (shell::Marume(length / pitch, 0, shell::kRoundUp) + 1 >= kCountLimit) add("Z91332");
    }
  }

  void ZatuHiroi_RebarChk() {
    const CheckSettings& s = ctx_.state.settings;
    // One of the three fields is enough to count as given here; a length without its pitch, or the
    // reverse, is reported by ZatuHiroi_RequiredChk.
    const bool noCount = blank("真数") && blank("真数長さ") && blank("真数ピッチ");
    // The loop goes on after a match, so a kind that fits two entries gets the codes of both.
    for (const MiscTakeOffKind& k : miscTakeOffKinds()) {
      if (!k.is(s, kind_)) continue;
      for (const MiscTakeOffKindRule& rule : k.rules) {
        const bool fault = rule.rule == MiscTakeOffBar::Forbid   ? filled(rule.field)
                           : rule.rule == MiscTakeOffBar::Require ? blank(rule.field)
                                                       : filled(rule.field) && t(rule.field) != "N";
        if (fault) add(rule.code);
      }
      // Where a kind needs a count, its absence is reported; for the other kinds a count given is.
      // There a length and a pitch make a count only together.
      if (!k.countGiven) {
        if (noCount) add(k.count);
      } else {
        if (filled("真数")) add(k.count);
        if (filled("真数長さ") && filled("真数ピッチ")) add(k.count);
      }
      if (k.places && blank("個所")) add(k.places);
    }
    // A row with no bar fields is allowed. Once a listed field is filled, the diameter, the count
    // and one of the three lengths are due, so 真数 alone gets Z91100 and Z91020.
    if (blank("部材種別")) {
      bool any = false;
      for (const char* f : kMiscTakeOffOrdinaryBar) any = any || filled(f);
      if (any) {
        if (blank("径１")) add("Z91100");
        if (filled("径２")) add("Z91000");
        if (noCount) add("Z91010");
        if (blank("鉄筋長さ") && blank("定着長さ") && blank("継手長さ")) add("Z91020");
        if (filled("継手箇所") && blank("継手長さ")) add("Z91090");
      }
    }
    if (filled("ＩＤ")) {
      if (blank("記号")) add("Z91320");
      if (!number("ＩＤ")) add("Z91320");
    }
  }

  void ZatuHiroi_RowChk() {
    // Unlike the Z90040 test, this does not ask whether 階２ is a known storey; a known one out of
    // order gets both codes.
    if (filled("階２") && descending()) add("Z91050");
    // A filled field in kContent leaves the whole method, so a test placed after this loop would
    // be skipped for rows that have content.
    if (!isBlank(element_) && filled("階１") && filled("記号")) {
      for (const char* f : kContent)
        if (filled(f)) return;
      add("Z91070");
    }
  }

  CheckContext& ctx_;
  const FieldRow& r_;
  const Names& names_;
  // Refers to the caller's string, which changes from row to row, so it is valid for this row only
  // while the row is being checked.
  const std::string& current_;
  std::string element_, kind_;
  bool horizontal_ = false, slit_ = false, plate_ = false;
};

}  // namespace

void ZatuHiroi_Check(CheckContext& ctx) {
  const auto names = projectElementNames(ctx.project);
  // The element of the latest header row, for the plate and slit rows under it; every run
  // starts without one.
  std::string current;
  struct Table {
    const char* name;
    const char* caption;
    std::string sql;
  };
  // Both queries keep rows whose 部位 is null: without coalesce the comparison would be null and SQL
  // would drop the rows under a header. The second query supplies its own 区分Ｚ９, so add() reads the
  // same field for both tables.
  const Table tables[] = {{"雑拾い", "雑チェック", "SELECT * FROM 雑拾い WHERE coalesce(部位, '') <> '**' ORDER BY キー"},
                          {"雑拾いＡ", "雑Aチェック", kSecondTable}};
  // The row count starts again for the second table, but the current element carries over until a
  // row there gives 部位.
  for (const Table& table : tables) {
    const int last = lastKeyOf(ctx, table.name, "coalesce(部位, '') <> '**'");
    std::size_t n = 0;
    FieldRow::each(ctx.project, table.sql, [&](FieldRow& row) {
      ++n;
      // Must be set before the row is tested, so that a header row is judged by its own element.
      // After a row with "FG", a plate row with 部位 blank still sees "FG" and gets no Z91200.
      if (row.filled("部位")) current = noBlanks(row.text("部位"));
      MiscTakeOffRow r(ctx, row, names, current);
      // The first row of a table has no header above it in that table, so it must give 部位 and 記号
      // itself.
      if (n == 1) {
        if (row.blank("部位")) r.add("Z91030");
        if (row.blank("記号")) r.add("Z91040");
      }
      // The last third of the bar, run through once per table: with last 100, row 50 gives 66 + 16
      // = 82 and row 100 gives 99.
      ctx.Progress_Set(last > 0 ? 66 + static_cast<int>(static_cast<long long>(n) * 100 / last / 3) : 101, table.caption);
      r.run();
      return !ctx.cancelled();
    });
    // The callback's result concerns its own table's walk; this test keeps the second table from
    // starting after a cancel.
    if (ctx.cancelled()) return;
  }
}

}  // namespace estimator::checks
