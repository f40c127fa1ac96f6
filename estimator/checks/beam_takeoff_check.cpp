/*
 * Checks the beam take-off rows of 梁拾い in key order and adds a code, with the row's 区分Ｇ９ and ＳＥＱ,
 * for what it refuses. A row whose Ｔ is "T" heads the spans after it, so the rows come in groups
 * that also hold the next T line. Hari_Hiroi_Check hands the rows of a group one by one to a
 * single BeamTakeOffPass, which tests the fields alone, then the T line or span rules, then the
 * marks against the registered ones, and last the spans of a line together. Spans take their
 * storeys, and end values they leave blank, from their T line, so the caller has to track where
 * that line is.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include "estimator/checks/beam_checks.h"
#include "estimator/checks/check_text.h"
#include "estimator/checks/field_row.h"
#include "estimator/checks/field_table.h"
#include "estimator/shell/lookups/storey_cache.h"

namespace estimator::checks {

namespace {

// Passes the whole text with its own length, so the number test covers the full field, whatever
// its width.
bool nonZeroWhole(const std::string& s) { return Fld_NumChkNonZero(s, static_cast<int>(s.size())); }
// What is left of a text after its leading blanks.
std::size_t lengthAfterLead(const std::string& s) {
  // An all-blank text has no first character and counts as length 0. "    1200" has its lead at 4
  // and gives 8 - 4 = 4.
  const std::size_t lead = s.find_first_not_of(' ');
  return lead == std::string::npos ? 0 : s.size() - lead;
}

// Has to be compared as a whole text before any number test, because the tests used here refuse
// zero.
constexpr const char* kNone = "       0";  // no slab, no support: seven blanks and "0"

bool endInstruction(const std::string& s) { return s == "L" || s == "M" || s == "R" || s == "U" || s == "C" || s == "D"; }

// A cut-off's extra length: "H" alone at the right, a two-digit multiple of the diameter or a
// three-digit length; the first character is not looked at.
enum class CutOffExtraFault { None, Number, H };
// Names which kind of fault a text has, so that two rules on the same field can each report their
// own. The fourth character chooses the form: "   H" passes, "12 H" is an H fault, " 40D" is
// tested on "40" and " 450" on "450". The size tests come before substr, which throws when its
// start lies past the end of the text.
CutOffExtraFault cutOffExtraFault(const std::string& f) {
  if (charAt(f, 3) == 'H') return f.size() >= 3 && isBlank(f.substr(0, 3)) ? CutOffExtraFault::None : CutOffExtraFault::H;
  if (charAt(f, 3) == 'D') return f.size() >= 3 && Fld_NumChkNonZero(f.substr(1, 2), 2) ? CutOffExtraFault::None : CutOffExtraFault::Number;
  return f.size() >= 4 && Fld_NumChkNonZero(f.substr(1, 3), 3) ? CutOffExtraFault::None : CutOffExtraFault::Number;
}
// Lets an H fault through, since extraH reports it under a code of its own. A text has one fault
// at most, so the two rules of a field in kClosing never both fire.
bool extraNumber(const CheckContext&, const FieldRow&, const std::string& text) { return cutOffExtraFault(text) != CutOffExtraFault::Number; }
bool extraH(const CheckContext&, const FieldRow&, const std::string& text) { return cutOffExtraFault(text) != CutOffExtraFault::H; }
// A half-precast slab: a left-aligned mark (looked up by the mark rules), none, or a thickness
// of up to four digits at the right.
bool halfPcSlab(const CheckContext&, const FieldRow&, const std::string& f) {
  // A first character other than a blank means a mark, whose existence is tested later in marks().
  // kNone is let through here because its "   0" would fail the non-zero test below.
  if (charAt(f, 0) != ' ' || f == kNone) return true;
  // Characters 1 to 3 must be blank and the number sits in characters 4 to 7, so "     150" is
  // tested on " 150". The size test keeps both substr calls inside the text.
  return f.size() >= 8 && isBlank(f.substr(1, 3)) && Fld_NumChkNonZero(f.substr(4, 4), 4);
}
// Zero is accepted in this exact right-aligned form, which the plain number test would refuse.
bool endValueOrZero(const CheckContext&, const FieldRow&, const std::string& text) { return text == "  0" || nonZeroWhole(text); }
// One-letter members carry a trailing blank to fill the two-character field, so the comparison is
// made without trimming.
bool precastMember(const CheckContext&, const FieldRow&, const std::string& text) {
  return text == "C " || text == "G " || text == "B " || text == "FG" || text == "FB";
}

constexpr const char* kG9 = "区分Ｇ９";

// An end of a span: its end-type field and its end values H, I, J and K.
struct Side {
  // Both members hold field names, not values; they are looked up in whichever row is being
  // tested, a span or its T line.
  const char* type;
  // The order H, I, J, K is relied on: endValues and endValuesRequired match codes to these values
  // by index.
  std::array<const char*, 4> values;
};
constexpr Side kLeft{"端部タイプ左", {"左端Ｈ", "左端Ｉ", "左端Ｊ", "左端Ｋ"}};
constexpr Side kRight{"端部タイプ右", {"右端Ｈ", "右端Ｉ", "右端Ｊ", "右端Ｋ"}};

// The field rules of a take-off row in the order they run, in groups between the rules that
// pair fields.
constexpr FieldRule kEndValues[] = {
    {"リスト指示", 1, FieldPattern::Chars, "G90090", kG9, FieldGate::Bars, "1234"},
    {"アンカー指示", 1, FieldPattern::Chars, "G90100", kG9, FieldGate::Bars, "123"},
    {"左端Ｈ", 3, FieldPattern::Custom, "G90110", kG9, FieldGate::Always, nullptr, endValueOrZero},
    {"左端Ｉ", 4, FieldPattern::Number, "G90120", kG9},
    {"左端Ｊ", 3, FieldPattern::Custom, "G90130", kG9, FieldGate::Always, nullptr, endValueOrZero},
    {"左端Ｋ", 4, FieldPattern::Number, "G90140", kG9},
    {"右端Ｈ", 3, FieldPattern::Custom, "G90150", kG9, FieldGate::Always, nullptr, endValueOrZero},
    {"右端Ｉ", 4, FieldPattern::Number, "G90160", kG9},
    {"右端Ｊ", 3, FieldPattern::Custom, "G90170", kG9, FieldGate::Always, nullptr, endValueOrZero},
    {"右端Ｋ", 4, FieldPattern::Number, "G90180", kG9},
};
// Run as a group of its own after the dimension rules and before the プレ柱巾 rules, which keeps the
// codes of a row in a fixed order.
constexpr FieldRule kPrecast[] = {
    {"プレ最上階指示", 1, FieldPattern::Chars, "G91080", kG9, FieldGate::Always, "1"},
    {"プレ左上", 1, FieldPattern::Chars, "G91090", kG9, FieldGate::Always, "1"},
    {"プレ左下", 1, FieldPattern::Chars, "G91100", kG9, FieldGate::Always, "1"},
    {"プレ右上", 1, FieldPattern::Chars, "G91110", kG9, FieldGate::Always, "1"},
    {"プレ右下", 1, FieldPattern::Chars, "G91120", kG9, FieldGate::Always, "1"},
};
// The four カットオフ余長 fields appear twice each, once with extraNumber and once with extraH, so that a
// bad number and a badly placed H get different codes.
constexpr FieldRule kClosing[] = {
    {"カットオフ左上", 4, FieldPattern::Fraction, "G91150", kG9},
    {"カットオフ左下", 4, FieldPattern::Fraction, "G91160", kG9},
    {"カットオフ右上", 4, FieldPattern::Fraction, "G91170", kG9},
    {"カットオフ右下", 4, FieldPattern::Fraction, "G91180", kG9},
    {"躯体区分", 2, FieldPattern::Number, "G91401", kG9},
    {"ジョイント巾１", 4, FieldPattern::Number, "G91415", kG9},
    {"ジョイント巾２", 4, FieldPattern::Number, "G91415", kG9},
    {"ハーフPC用スラブ記号厚左", 8, FieldPattern::Custom, "G91424", kG9, FieldGate::Always, nullptr, halfPcSlab},
    {"ハーフPC用スラブ記号厚右", 8, FieldPattern::Custom, "G91427", kG9, FieldGate::Always, nullptr, halfPcSlab},
    {"トップコン厚", 4, FieldPattern::Number, "G91430", kG9},
    {"基礎接続区分左", 2, FieldPattern::Number, "G91446", kG9},
    {"柱梁接続区分左", 2, FieldPattern::Number, "G91449", kG9},
    {"柱梁接続ＰＣ左", 1, FieldPattern::Chars, "G91452", kG9, FieldGate::Always, "1"},
    {"基礎接続区分右", 2, FieldPattern::Number, "G91454", kG9},
    {"柱梁接続区分右", 2, FieldPattern::Number, "G91457", kG9},
    {"柱梁接続ＰＣ右", 1, FieldPattern::Chars, "G91460", kG9, FieldGate::Always, "1"},
    {"カットオフ余長左上", 4, FieldPattern::Custom, "G91462", kG9, FieldGate::Always, nullptr, extraNumber},
    {"カットオフ余長左上", 4, FieldPattern::Custom, "G91463", kG9, FieldGate::Always, nullptr, extraH},
    {"カットオフ余長左下", 4, FieldPattern::Custom, "G91465", kG9, FieldGate::Always, nullptr, extraNumber},
    {"カットオフ余長左下", 4, FieldPattern::Custom, "G91466", kG9, FieldGate::Always, nullptr, extraH},
    {"カットオフ余長右上", 4, FieldPattern::Custom, "G91468", kG9, FieldGate::Always, nullptr, extraNumber},
    {"カットオフ余長右上", 4, FieldPattern::Custom, "G91469", kG9, FieldGate::Always, nullptr, extraH},
    {"カットオフ余長右下", 4, FieldPattern::Custom, "G91471", kG9, FieldGate::Always, nullptr, extraNumber},
    {"カットオフ余長右下", 4, FieldPattern::Custom, "G91472", kG9, FieldGate::Always, nullptr, extraH},
    {"高所分側面長さ", 5, FieldPattern::Number, "G91434", kG9},
    {"高所分側面厚", 5, FieldPattern::Number, "G91437", kG9},
    {"高所分底長さ", 5, FieldPattern::Number, "G91440", kG9},
    {"高所分底厚", 5, FieldPattern::Number, "G91443", kG9},
    {"ＰＣ部位左", 2, FieldPattern::Custom, "G91474", kG9, FieldGate::Always, nullptr, precastMember},
    {"ＰＣ部位右", 2, FieldPattern::Custom, "G91478", kG9, FieldGate::Always, nullptr, precastMember},
};

// Applies all rules to one row at a time. The helpers read the current row through rows_ and n_,
// which check() sets, so none of them may run before it. The object keeps references to the
// context and the names, and both must outlive it.
class BeamTakeOffPass {
 public:
  // columnStorey holds one entry per storey row, in the order of the storey list, as
  // columnStoreys() builds it. The position of "F " is looked up once here because marks() needs
  // it for each row.
  BeamTakeOffPass(CheckContext& ctx, const shell::element_names::ElementNames& names, std::vector<int> columnStorey)
      : ctx_(ctx), names_(names), columnStorey_(std::move(columnStorey)), bars_(ctx.state.settings.rebarMeasured == 1),
        f_(Ary_Index(ctx.state.storeys.horizontal, "F ")) {}

  // The checkers of row n of rows (a line's rows and the next T line); line is the index of the
  // nearest T line at or above it (npos when none).
  void check(const std::vector<FieldRow>& rows, std::size_t n, std::size_t line) {
    // The row list is borrowed for this call; the pointer is replaced at the next one.
    rows_ = &rows;
    n_ = n;
    // The five steps run in this order for every row, and so decide the order in which its codes
    // are added.
    fields();
    lineHeader();
    values();
    // Only this step needs the position of the T line, from which a span takes its storeys and
    // default end values.
    marks(line);
    spans();
  }

 private:
  const FieldRow& row(std::size_t i) const { return (*rows_)[i]; }
  const FieldRow& cur() const { return (*rows_)[n_]; }
  const std::string& t(std::string_view f) const { return cur().text(f); }
  // A Null field counts as blank.
  bool blank(std::string_view f) const { return isBlank(t(f)); }
  bool filled(std::string_view f) const { return !blank(f); }
  // Takes a row index because a T line also reports faults on its spans, under the 区分Ｇ９ and ＳＥＱ of
  // the span concerned.
  void addOn(std::size_t i, const char* code) { ctx_.add(row(i).text("区分Ｇ９"), row(i).text("ＳＥＱ"), code); }
  void add(const char* code) { addOn(n_, code); }
  // An exact comparison: a Ｔ with anything besides the single letter does not make a T line.
  bool isLine(std::size_t i) const { return row(i).text("Ｔ") == "T"; }
  bool isLine() const { return isLine(n_); }
  // A blank field passes; whether a value is required is left to other rules.
  void numberField(const char* field, const char* code) {
    if (filled(field) && !nonZeroWhole(t(field))) add(code);
  }

  // Adds one code at most. An unknown instruction gives the first; C, D and U also need a
  // companion that starts with C, so "D" with "G1" gives the second while "L" with "G1" passes
  // here.
  void endInstructionPair(const char* instruction, const char* companion, const char* bad, const char* noColumn) {
    if (blank(instruction)) return;
    if (!endInstruction(t(instruction))) add(bad);
    else if ((t(instruction) == "C" || t(instruction) == "D" || t(instruction) == "U") && charAt(t(companion), 0) != 'C') add(noColumn);
  }
  // A dimension without instruction: up to four digits; zero only where it means no support.
  void dimension(const char* instruction, const char* field, bool zero, const char* code) {
    // With an instruction present the companion holds a support mark, not a dimension, and
    // endInstructionPair and marks() judge it instead.
    if (filled(instruction) || blank(field)) return;
    const std::string& v = t(field);
    // The length is counted without the leading blanks: "    1200" has four characters left and
    // may pass, "   12000" has five and is refused. The zero form passes for the two ends but not
    // for the width between beams.
    if (lengthAfterLead(v) > 4 || !(nonZeroWhole(v) || (zero && v == kNone))) add(code);
  }

  void fields() {
    if (filled("Ｔ") && t("Ｔ") != "T") add("G90010");
    if (trimmed(t("Ｔ")) == "T") numberField("通り倍数", "G90950");
    numberField("梁数", "G90020");
    // A Null companion is let through here; the rule looks for a stored text of length zero beside
    // a valid 梁数.
    if (filled("梁数") && nonZeroWhole(t("梁数")) && !cur().isNull("梁間柱巾記号寸法") && t("梁間柱巾記号寸法").empty()) add("G90760");
    endInstructionPair("左端部指示", "左端部記号寸法", "G90030", "G90770");
    numberField("スパン長", "G90040");
    endInstructionPair("梁間柱巾指示", "梁間柱巾記号寸法", "G90050", "G90780");
    endInstructionPair("右端部指示", "右端部記号寸法", "G90060", "G90790");
    checkFields(ctx_, cur(), kEndValues);
    dimension("左端部指示", "左端部記号寸法", true, "G90900");
    dimension("梁間柱巾指示", "梁間柱巾記号寸法", false, "G90910");
    dimension("右端部指示", "右端部記号寸法", true, "G90920");
    checkFields(ctx_, cur(), kPrecast);
    numberField("プレ柱巾左", "G91130");
    if (filled("プレ柱巾左") && filled("プレ左下") && blank("プレ左上")) add("G91200");
    numberField("プレ柱巾右", "G91140");
    if (filled("プレ柱巾右") && filled("プレ右下") && blank("プレ右上")) add("G91210");
    checkFields(ctx_, cur(), kClosing);
  }

  void lineHeader() {
    if (isLine()) {
      const TextSet& storeys = ctx_.state.storeys.horizontal;
      // 階１ must be one of the horizontal storeys; without that, marks() gets position 0 for it and
      // finds nothing registered.
      if (!Ary_Exists(storeys, t("階１"))) add("G90190");
      if (filled("端部タイプ左")) add("G90200");
      if (filled("端部タイプ右")) add("G90210");
      if (blank("スパン長")) add("G90220");
      if (bars_ && filled("リスト指示")) add("G90230");
      if (bars_ && filled("アンカー指示")) add("G90240");
      if (filled("階２")) {
        // The order is compared only once 階２ is known to exist. It comes from horizontalOrder, not
        // from the storey list: positions 2 and 5 pass, while 5 and 5 or 5 and 2 give G90260.
        if (!Ary_Exists(storeys, t("階２"))) add("G90250");
        else if (Ary_Index(ctx_.state.settings.horizontalOrder, t("階１")) >= Ary_Index(ctx_.state.settings.horizontalOrder, t("階２")))
          add("G90260");
      }
      if (blank("部位") && blank("記号")) add("G90270");
      // A T line admits 1 and 3 here, whereas a span also admits 2, as values() shows.
      if (filled("スラブ取合") && t("スラブ取合") != "1" && t("スラブ取合") != "3") add("G90280");
      if (filled("礎版取合") && t("礎版取合") != "1" && t("礎版取合") != "3") add("G90290");
      // What only a span holds stays blank on its line.
      static const std::pair<const char*, const char*> spanOnly[] = {
          {"型枠側面①", "G91330"}, {"型枠側面②", "G91340"}, {"型枠底", "G91350"}, {"左基礎小口種別", "G91020"},
          {"左柱梁小口種別", "G91030"}, {"左減分小口種別", "G91040"}, {"右基礎小口種別", "G91050"}, {"右柱梁小口種別", "G91060"},
          {"右減分小口種別", "G91070"}, {"プレ左上", "G91240"}, {"プレ左下", "G91250"}, {"プレ右上", "G91260"},
          {"プレ右下", "G91270"}, {"プレ柱巾左", "G91280"}, {"プレ柱巾右", "G91290"}, {"躯体区分", "G91402"},
          {"ジョイント巾１", "G91416"}, {"ジョイント巾２", "G91416"}, {"ハーフPC用スラブ記号厚左", "G91425"},
          {"ハーフPC用スラブ記号厚右", "G91428"}, {"トップコン厚", "G91431"}, {"高所分側面長さ", "G91435"},
          {"高所分側面厚", "G91438"}, {"高所分底長さ", "G91441"}, {"高所分底厚", "G91444"}};
      for (const auto& [field, code] : spanOnly)
        if (filled(field)) add(code);
    }
    // If field is filled, needed must be filled too.
    struct Together {
      const char *field, *needed, *code;
    };
    // The ＰＣ part and mark are listed in both directions, since each needs the other. The joint
    // widths need the beam's mark but not the reverse. This applies to T lines and spans alike.
    static const Together together[] = {{"ジョイント巾１", "記号", "G91417"}, {"ジョイント巾２", "記号", "G91417"},
                                        {"ＰＣ部位左", "ＰＣ記号左", "G91475"}, {"ＰＣ記号左", "ＰＣ部位左", "G91476"},
                                        {"ＰＣ部位右", "ＰＣ記号右", "G91479"}, {"ＰＣ記号右", "ＰＣ部位右", "G91480"}};
    for (const Together& rule : together)
      if (filled(rule.field) && blank(rule.needed)) add(rule.code);
  }

  bool formwork(const char* field) const { return Ary_Exists(ctx_.state.settings.formworks, t(field)); }
  bool division(const char* field) const { return Ary_Exists(ctx_.state.settings.structureDivisions, t(field)); }
  // Accepts a name that matches entry 3 or entry 1 of the element names. The count is tested first
  // so that an entry beyond the list is not asked for.
  bool endFace(const char* field) const {
    const std::string_view f = trimmed(t(field));
    return (names_.count() >= 3 && names_.Bui_SameVH(f, 3)) || (names_.count() >= 1 && names_.Bui_SameVH(f, 1));
  }

  void values() {
    // These rules need a blank Ｔ, so a row with some other Ｔ text gets neither them nor the T line
    // rules; fields() reports such a row with G90010.
    if (blank("Ｔ")) {
      if (!(t("部位") == "FG" || t("部位") == "FB" || t("部位") == "G " || t("部位") == "B ")) add("G90300");
      if (blank("記号")) add("G90310");
      if (filled("階１")) add("G90320");
      if (filled("階２")) add("G90330");
      if (filled("通り倍数")) add("G90340");
      // Both end types are judged first; the values of each end follow, left then right.
      const bool leftKnown = endType(kLeft, "G90350");
      const bool rightKnown = endType(kRight, "G90360");
      if (leftKnown) endValues(kLeft, {"G90370", "G90380", "G90390", "G90400", "G90410", "G90420"});
      if (rightKnown) endValues(kRight, {"G90430", "G90440", "G90450", "G90460", "G90470", "G90480"});
      for (const auto& [field, code] : {std::pair{"スラブ取合", "G90490"}, std::pair{"礎版取合", "G90500"}})
        if (filled(field) && t(field) != "1" && t(field) != "2" && t(field) != "3") add(code);
      if (filled("型枠側面①") && !formwork("型枠側面①")) add("G91300");
      if (filled("型枠側面②") && !formwork("型枠側面②")) add("G91310");
      // "0" is accepted for the bottom formwork without being in the list, unlike for the two
      // sides.
      if (filled("型枠底") && t("型枠底") != "0" && !formwork("型枠底")) add("G91320");
      if (filled("左基礎小口種別") && !formwork("左基礎小口種別")) add("G90960");
      if (filled("左柱梁小口種別") && !formwork("左柱梁小口種別")) add("G90980");
      if (filled("左減分小口種別") && !endFace("左減分小口種別")) add("G91000");
      if (filled("右基礎小口種別") && !formwork("右基礎小口種別")) add("G90970");
      if (filled("右柱梁小口種別") && !formwork("右柱梁小口種別")) add("G90990");
      if (filled("右減分小口種別") && !endFace("右減分小口種別")) add("G91010");
      if (filled("プレ最上階指示")) add("G91190");
    }
    // Sleeve marks are looked up directly under kind 99 and storey code 0. They can't go through
    // seek(), which refuses codes below 1.
    for (const char* sleeve : {"スリーブ記号１", "スリーブ記号２", "スリーブ記号３", "スリーブ記号４"})
      if (filled(sleeve) && !ctx_.state.marks.Mark_Seek(99, 0, t(sleeve), 0, nullptr)) add("G91360");
    if (filled("集計階") && !Ary_Exists(ctx_.state.storeys.horizontal, t("集計階"))) add("G91370");
    const bool noMark = blank("記号");
    struct WithMark {
      const char *field, *noMark, *unknown;
    };
    static const WithMark withMark[] = {
        {"躯体区分", "G91403", "G91404"},        {"基礎接続区分左", "G91447", "G91448"}, {"柱梁接続区分左", "G91450", "G91451"},
        {"柱梁接続ＰＣ左", "G91453", nullptr},   {"基礎接続区分右", "G91455", "G91456"}, {"柱梁接続区分右", "G91458", "G91459"},
        {"柱梁接続ＰＣ右", "G91461", nullptr},   {"カットオフ余長左上", "G91464", nullptr}, {"カットオフ余長左下", "G91467", nullptr},
        {"カットオフ余長右上", "G91470", nullptr}, {"カットオフ余長右下", "G91473", nullptr}, {"高所分側面長さ", "G91436", nullptr},
        {"高所分側面厚", "G91439", nullptr},     {"高所分底長さ", "G91442", nullptr},     {"高所分底厚", "G91445", nullptr}};
    // One field can give two codes: one because the row has no beam mark, and one because its
    // value is not a known structure division. A null unknown means that the value is not looked
    // up in that list.
    for (const WithMark& w : withMark) {
      if (blank(w.field)) continue;
      if (noMark) add(w.noMark);
      if (w.unknown && !division(w.field)) add(w.unknown);
    }
  }

  // An end type is blank or one of A to F; any other is refused and its values go untested.
  bool endType(const Side& side, const char* code) {
    // Blank is a valid type and returns true, so endValues still runs and refuses values entered
    // without a type.
    const std::string& type = t(side.type);
    if (isBlank(type) || (type.size() == 1 && type[0] >= 'A' && type[0] <= 'F')) return true;
    add(code);
    return false;
  }

  // The end values an end type admits: none for blank, A and F; H and I for B and C; all for D
  // and E. Codes: J, K for B/C, then H, I, J, K for blank/A/F.
  void endValues(const Side& side, std::array<const char*, 6> codes) {
    // With type B a filled J gives codes[0]; with type A a filled H gives codes[2]. D and E match
    // neither branch, so nothing is refused for them here.
    const std::string& type = t(side.type);
    if (type == "B" || type == "C") {
      if (filled(side.values[2])) add(codes[0]);
      if (filled(side.values[3])) add(codes[1]);
    } else if (isBlank(type) || type == "A" || type == "F") {
      for (std::size_t i = 0; i < 4; ++i)
        if (filled(side.values[i])) add(codes[2 + i]);
    }
  }

  // The storey code a mark of a kind is indexed under, for a storey row position: columns by
  // their vertical storey, every other kind by the row itself.
  int storeyCode(int kind, int position) const {
    if (kind != 6) return position;
    // Positions count from 1. One outside the list, or a row without a vertical storey, gives 0,
    // which seek() takes as not found.
    return position >= 1 && position <= static_cast<int>(columnStorey_.size()) ? columnStorey_[static_cast<std::size_t>(position) - 1] : 0;
  }
  bool seek(int kind, int position, std::string_view mark, int field = 0, platform::db::Value* value = nullptr) const {
    const int code = storeyCode(kind, position);
    // The code test comes first, so an unknown storey is never looked up and simply counts as not
    // registered. If field and value are given, the lookup also fetches that field of the mark.
    return code >= 1 && ctx_.state.marks.Mark_Seek(kind, code, mark, field, value);
  }
  // Registered at every storey of the range (an empty range holds everything).
  bool registered(int kind, int from, int to, std::string_view mark) const {
    // A range of 0 to 0 is not empty: it runs once, seek() refuses 0 and the mark counts as
    // unregistered. A range of 3 to 0 never runs and returns true.
    for (int i = from; i <= to; ++i)
      if (!seek(kind, i, mark)) return false;
    return true;
  }
  std::string_view storeyName(int position) const {
    const TextSet& h = ctx_.state.storeys.horizontal;
    return position >= 1 && position <= static_cast<int>(h.size()) ? std::string_view(h[static_cast<std::size_t>(position) - 1])
                                                                    : std::string_view();
  }

  // s1 and s2 are positions in the horizontal storey list counted from 1, with 0 for a storey not
  // found. A span above the first T line keeps 0 for both.
  struct LineContext {
    int s1 = 0, s2 = 0;
    const FieldRow* line = nullptr;  // the T line of a span, for its end values
  };
  LineContext lineContext(std::size_t line) const {
    LineContext c;
    const TextSet& storeys = ctx_.state.storeys.horizontal;
    if (isLine()) {
      c.s1 = Ary_Index(storeys, t("階１"));
      c.s2 = Ary_Index(storeys, t("階２"));
      // On a T line, a 階２ that is blank or not in the list falls back to the first storey, giving
      // a range of one.
      if (c.s2 == 0) c.s2 = c.s1;
    } else if (line != std::string::npos) {
      const FieldRow& l = row(line);
      c.line = &l;
      c.s1 = Ary_Index(storeys, l.text("階１"));
      // On a span just a blank 階２ falls back. An unknown one stays 0, so with a first storey of 3
      // the range is empty and registered() reports nothing more.
      c.s2 = isBlank(l.text("階２")) ? c.s1 : Ary_Index(storeys, l.text("階２"));
    }
    return c;
  }
  const std::string& lineDefault(const LineContext& c, std::string_view field) const {
    // Static so that the returned reference stays valid after the call.
    static const std::string none;
    return c.line ? c.line->text(field) : none;
  }

  void marks(std::size_t line) {
    const LineContext c = lineContext(line);
    const bool span = !isLine();
    // Slab marks are sought one position further on where the range touches "F ". With "F " at 2,
    // a line from 2 to 4 is tested at 3 to 4.
    const int slabFrom = c.s1 == f_ ? c.s1 + 1 : c.s1, slabTo = c.s2 == f_ ? c.s2 + 1 : c.s2;
    // Columns are sought one position before the beam's, except at "F " and for an unknown storey,
    // which stay as they are. With "F " at 2, a line from 2 to 4 gives columns 2 to 3.
    auto lowered = [&](int s) { return s == 0 || storeyName(s) == "F " ? s : s - 1; };
    const int columnFrom = lowered(c.s1), columnTo = lowered(c.s2);
    auto validThickness = [](const std::string& v) { return lengthAfterLead(v) <= 4 && nonZeroWhole(v); };
    // The first character tells a mark from a thickness, so the text must not be trimmed before
    // this test. The blank test comes first and keeps v[0] off an empty text.
    auto holdsMark = [](const std::string& v) { return !isBlank(v) && v[0] != ' '; };
    auto holdsThickness = [](const std::string& v) { return !isBlank(v) && v[0] == ' '; };

    const std::string& slab = t("スラブ記号厚");
    if (holdsMark(slab) && !registered(9, slabFrom, slabTo, slab)) add("G90520");
    if (holdsThickness(slab) && slab != kNone && !validThickness(slab)) add("G90510");
    const std::string& footing = t("礎版記号厚");
    if (holdsMark(footing) && !registered(2, c.s1, c.s2, footing)) add("G90540");
    if (holdsThickness(footing) && footing != kNone && !validThickness(footing)) add("G90530");
    // A footing thickness, valid or not, is refused under this setting, so it can come on top of
    // G90530.
    if (holdsThickness(footing) && footing != kNone && ctx_.state.settings.floorCalculation == 2) add("G90940");

    // Zero stands for a member that is no beam kind; the lookups that use it are then skipped.
    const int kind = beamKindCode(t("部位"));
    if (span && kind != 0 && !registered(kind, c.s1, c.s2, t("記号"))) add("G90590");
    for (const auto& [instruction, companion, code] :
         {std::tuple{"左端部指示", "左端部記号寸法", "G90600"}, std::tuple{"梁間柱巾指示", "梁間柱巾記号寸法", "G90610"},
          std::tuple{"右端部指示", "右端部記号寸法", "G90620"}}) {
      if (blank(instruction)) continue;
      const std::string& v = t(companion);
      // The leading letters of the companion choose the kind, and the rest is the mark: "FG12" is
      // sought as kind 3 with mark "12". The view points into the row's own text, which outlives
      // the loop.
      int supportKind = 0;
      std::string_view mark;
      if (charAt(v, 0) == 'C') supportKind = 6, mark = std::string_view(v).substr(1);
      else if (charAt(v, 0) == 'G') supportKind = 7, mark = std::string_view(v).substr(1);
      else if (charAt(v, 0) == 'B') supportKind = 8, mark = std::string_view(v).substr(1);
      else if (v.starts_with("FG")) supportKind = 3, mark = std::string_view(v).substr(2);
      else if (v.starts_with("FB")) supportKind = 4, mark = std::string_view(v).substr(2);
      if (supportKind == 0) {
        // A companion without a known prefix is reported only if the range holds a storey,
        // matching registered(), which reports nothing for an empty range.
        if (c.s1 <= c.s2) add(code);
      } else if (supportKind == 6 ? !registered(6, columnFrom, columnTo, mark) : !registered(supportKind, c.s1, c.s2, mark)) {
        add(code);
      }
    }

    if (span) {
      endValuesRequired(c, kLeft, "G90630", "G90880", {"G90640", "G90650", "G90660"});
      endValuesRequired(c, kRight, "G90670", "G90890", {"G90680", "G90690", "G90700"});
      // End types B and C need H and I. listValue is the field of the beam list that may supply
      // the value when neither the span nor its line does.
      struct Haunch {
        const char *field, *type, *code;
        int listValue;
        const Side& side;
      };
      static const Haunch haunches[] = {{"左端Ｈ", "B", "G90710", 9, kLeft},  {"左端Ｉ", "B", "G90720", 7, kLeft},
                                        {"右端Ｈ", "C", "G90730", 8, kRight}, {"右端Ｉ", "C", "G90740", 7, kRight},
                                        {"右端Ｈ", "B", "G90800", 9, kRight}, {"右端Ｉ", "B", "G90810", 7, kRight},
                                        {"左端Ｈ", "C", "G90820", 8, kLeft},  {"左端Ｉ", "C", "G90830", 7, kLeft}};
      for (const Haunch& h : haunches) {
        if (t(h.side.type) != h.type) continue;
        // The span is asked first, then its T line, and the beam list last, so a value given in
        // either row saves the lookup.
        if (filled(h.field) || !isBlank(lineDefault(c, h.field))) continue;
        if (!inList(kind, c, h.listValue)) add(h.code);
      }
    }

    for (const auto& [field, code] : {std::pair{"ハーフPC用スラブ記号厚左", "G91426"}, std::pair{"ハーフPC用スラブ記号厚右", "G91429"}}) {
      const std::string& v = t(field);
      if (v != kNone && holdsMark(v) && !registered(9, slabFrom, slabTo, v)) add(code);
    }
    // The mark must start in the first column to be looked up for the topping and joint rules
    // below.
    const bool markLeads = !t("記号").empty() && t("記号")[0] != ' ';
    if (filled("トップコン厚") && filled("記号") && markLeads && kind != 0) {
      for (int i = c.s1; i <= c.s2; ++i) {
        platform::db::Value depth;
        // Storeys where the beam is not registered are skipped, as G90590 already covers them.
        if (!seek(kind, i, t("記号"), 6, &depth)) continue;
        const std::string d = std::to_string(platform::db::asInt(depth));
        const std::string& topping = t("トップコン厚");
        // Both numbers are compared as values, not as texts. A depth of 600 with a topping of 700
        // is reported, while 600 with 600 passes. One code is enough, so the loop stops at the
        // first such storey.
        if (nonZeroWhole(d) && nonZeroWhole(topping) && std::strtoll(d.c_str(), nullptr, 10) < std::strtoll(topping.c_str(), nullptr, 10)) {
          add("G91433");
          break;
        }
      }
    }
    auto dOrE = [&](const char* field) {
      const std::string_view v = trimmed(t(field));
      return v == "D" || v == "E";
    };
    const bool joints = filled("ジョイント巾１") || filled("ジョイント巾２");
    if ((joints || dOrE("端部タイプ左") || dOrE("端部タイプ右")) && markLeads && kind != 0) {
      // Once per storey at which the beam is registered.
      for (int i = c.s1; i <= c.s2; ++i) {
        platform::db::Value type;
        if (!seek(kind, i, t("記号"), 13, &type)) continue;
        const std::string typeText = platform::db::asText(type);  // the view below points into it
        const std::string_view beamType = trimmed(typeText);
        // End types D and E are refused for these two beam types, while joint widths are refused
        // for the others. The loop has no break, so the codes repeat for further storeys.
        if (beamType == "2" || beamType == "3") {
          if (dOrE("端部タイプ左")) add("G90361");
          if (dOrE("端部タイプ右")) add("G90362");
        } else if (joints) {
          add("G91482");
        }
      }
    }
    for (const auto& [member, mark, code] : {std::tuple{"ＰＣ部位左", "ＰＣ記号左", "G91477"}, std::tuple{"ＰＣ部位右", "ＰＣ記号右", "G91481"}}) {
      if (blank(member) || blank(mark)) continue;
      if (t(member)[0] == 'C') {
        // A precast column is sought at the preceding storey position, but at position 1 itself,
        // as there is none before it. The first storey without it gives the code.
        for (int i = c.s1; i <= c.s2; ++i)
          if (!seek(6, i > 1 ? i - 1 : i, t(mark))) {
            add(code);
            break;
          }
      } else if (const int k = beamKindCode(t(member)); k != 0 && !registered(k, c.s1, c.s2, t(mark))) {
        add(code);
      }
    }
  }

  // End types D and E need H, I, J and K from the span or its line; D takes no zero H.
  void endValuesRequired(const LineContext& c, const Side& side, const char* noH, const char* zeroH,
                         std::array<const char*, 3> others) {
    // For type D, a blank H on the span with "  0" on its line gives zeroH, but an H of "300" on
    // the span overrides that zero. Type E accepts the zero. If H is missing in both rows, noH is
    // given instead.
    const std::string& type = t(side.type);
    if (type != "D" && type != "E") return;
    const std::string &h = t(side.values[0]), &lineH = lineDefault(c, side.values[0]);
    if (isBlank(h) && isBlank(lineH)) add(noH);
    else if (type == "D" && (trimmed(h) == "0" || (isBlank(h) && trimmed(lineH) == "0"))) add(zeroH);
    // The index is shifted by one because H, at 0, has been handled above and others starts at I.
    for (std::size_t i = 0; i < 3; ++i)
      if (blank(side.values[i + 1]) && isBlank(lineDefault(c, side.values[i + 1]))) add(others[i]);
  }

  // Whether the beam list gives the span's beam the value, at the line's first storey or else
  // its last.
  bool inList(int kind, const LineContext& c, int field) const {
    if (kind == 0) return false;
    auto given = [&](int storey) {
      platform::db::Value v;
      return seek(kind, storey, t("記号"), field, &v) && !isBlank(platform::db::asText(v));
    };
    // Storeys between the two ends are not consulted. An unknown storey is 0 and gives nothing,
    // because seek() refuses it.
    return given(c.s1) || (c.s2 > 0 && given(c.s2));
  }

  // Accepts Null or exactly one blank as the mark of a span row.
  static bool spanMarker(const FieldRow& r) { return r.isNull("Ｔ") || r.text("Ｔ") == " "; }
  static int count(const FieldRow& r) {
    const std::string_view v = trimmed(r.text("梁数"));
    // A blank or non-numeric count is taken as one beam. Nine digits at most keep the sum within
    // int, as 999999999 still fits.
    if (v.empty() || v.size() > 9) return 1;
    int n = 0;
    for (char ch : v) {
      if (ch < '0' || ch > '9') return 1;
      n = n * 10 + (ch - '0');
    }
    return n;
  }
  // Goes by the exact text: a filled field other than " 1" counts as more than one.
  static bool moreThanOne(const FieldRow& r) { return !isBlank(r.text("梁数")) && r.text("梁数") != " 1"; }

  void spans() {
    if (isLine()) {
      const std::size_t first = n_ + 1;
      // A T line must be followed by a span. At the end of the table, or with another T line next,
      // there is nothing to total and the later rules of spans() are left out.
      if (first >= rows_->size() || !spanMarker(row(first))) {
        add("G90560");
        return;
      }
      const FieldRow& s = row(first);
      // End type F admits no support at the outer ends of the line, so the left end is tested on
      // the first span and, further down, the right end on the last.
      if (s.text("端部タイプ左") == "F" && !isBlank(s.text("左端部記号寸法"))) addOn(first, "G90840");
      if (s.text("端部タイプ右") == "F" && !isBlank(s.text("右端部記号寸法"))) addOn(first, "G90850");
      if ((!isBlank(s.text("プレ左上")) || !isBlank(s.text("プレ左下"))) && isBlank(s.text("プレ柱巾左"))) addOn(first, "G91220");
      // The first and last spans must stand for a single beam, because their outer ends differ
      // from the inner ones; only spans between them may be repeated.
      if (moreThanOne(s)) addOn(first, "G90750");
      int total = 0;
      std::size_t last = first;
      // Stops before the next T line, which the group holds after this line's own rows. If the
      // line has one span, last stays equal to first.
      for (std::size_t i = first; i < rows_->size() && !isLine(i); ++i) {
        total += count(row(i));
        // Only the first span may name a left support.
        if (i > first && !isBlank(row(i).text("左端部記号寸法"))) addOn(i, "G90930");
        last = i;
      }
      // The spans must add up to the line's own count: spans of " 1", " 3" and " 1" give 5, so the
      // line has to say " 5". Blank counts add one each.
      if (total != count(cur())) add("G90580");
      const FieldRow& e = row(last);
      // The test on last keeps a line with one span from getting the same code twice for the same
      // row.
      if (last != first && moreThanOne(e)) addOn(last, "G90750");
      if (moreThanOne(cur()) && blank("梁間柱巾記号寸法")) add("G90870");
      if (last != first && e.text("端部タイプ右") == "F" && !isBlank(e.text("右端部記号寸法"))) addOn(last, "G90850");
      // Needs no such test for a single span, since the first span was asked about its left side
      // and this asks about the right.
      if ((!isBlank(e.text("プレ右上")) || !isBlank(e.text("プレ右下"))) && isBlank(e.text("プレ柱巾右"))) addOn(last, "G91230");
    }
    if (filled("集計階")) {
      if (blank("階１")) add("G91380");
      if (filled("階２")) add("G91380");
    }
    if (filled("Ｔ")) {
      if (filled("ＩＤ")) add("G91390");
      for (const char* sleeve : {"スリーブ記号１", "スリーブ記号２", "スリーブ記号３", "スリーブ記号４"})
        if (filled(sleeve)) add("G91400");
    }
    if (filled("ＩＤ") && !nonZeroWhole(t("ＩＤ"))) add("G91390");
  }

  CheckContext& ctx_;
  // Set by check() and not owned; null until the first call.
  const std::vector<FieldRow>* rows_ = nullptr;
  const shell::element_names::ElementNames& names_;
  // Indexed by storey position minus 1; holds the code under which columns are registered, or 0.
  std::vector<int> columnStorey_;
  // Limits G90230 and G90240 on T lines to the setting where reinforcement is measured.
  bool bars_;
  // Position of "F " in the horizontal storeys, where slabs and columns are shifted differently.
  int f_;
  std::size_t n_ = 0;
};

// Per storey row, the position of its vertical storey among the rows that have one (0 for a
// row without): columns are indexed by that position, beams and slabs by the row.
std::vector<int> columnStoreys(platform::db::Connection& db) {
  std::vector<int> out;
  int vertical = 0;
  // The counter moves only for rows that have a vertical storey. Rows with blank, A, B, blank, C
  // give 0, 1, 2, 0, 3.
  for (const auto& r : shell::lookups::readStoreys(db)) out.push_back(isBlank(r.vertical()) ? 0 : ++vertical);
  return out;
}

}  // namespace

void Hari_Hiroi_Check(CheckContext& ctx) {
  // Comment rows ("*" and a member starting with "*") are left out.
  constexpr const char* kRows = "FROM 梁拾い WHERE NOT (coalesce(Ｔ, '') = '*' AND substr(coalesce(部位, ''), 1, 1) = '*')";
  // The highest key serves as the total for the progress display. It uses the same filter as the
  // main query, so no result means that there are no rows to check.
  const auto lastKey = ctx.project.query(std::string("SELECT キー ") + kRows + " ORDER BY キー DESC LIMIT 1");
  if (lastKey.empty()) return;
  const auto last = platform::db::asInt(lastKey[0][0]);
  const auto names = projectElementNames(ctx.project);
  // One pass serves all groups, so the storey table is read once.
  BeamTakeOffPass pass(ctx, names, columnStoreys(ctx.project));
  std::size_t seen = 0;
  // A T line's spans run to the next T line: the rows go line by line, each line's rows with the
  // next T line after them.
  FieldRow::eachGroup(
      ctx.project, std::string("SELECT * ") + kRows + " ORDER BY キー", [](const FieldRow& r) { return r.text("Ｔ") == "T"; },
      [&](const FieldRow::Group& rows, std::size_t own) {
        // Only the very first row of the table can lack a T line above it; later groups start at
        // one.
        if (seen == 0 && rows.front().text("Ｔ") != "T") ctx.add(rows.front().text("区分Ｇ９"), rows.front().text("ＳＥＱ"), "G90550");
        std::size_t line = std::string::npos;
        // Stops at own: the row after it is the next T line, there for spans() to see, and is
        // checked with its own group.
        for (std::size_t n = 0; n < own; ++n) {
          ++seen;
          // Moves the display from 66 towards 99: at row 100 with a last key of 200, 10000 / 200
          // is 50, a third of that is 16, and the result is 82. The product is formed in long long
          // so that it can't overflow an int.
          ctx.Progress_Set(last > 0 ? 66 + static_cast<int>(static_cast<long long>(seen) * 100 / last / 3) : 101, "梁チェック");
          // Set before the check, so a T line counts as its own line; the spans after it keep this
          // index.
          if (rows[n].text("Ｔ") == "T") line = n;
          pass.check(rows, n, line);
          // Asked after a row is finished, so a cancelled run never leaves a row half checked.
          if (ctx.cancelled()) return false;
        }
        return true;
      });
}

}  // namespace estimator::checks
