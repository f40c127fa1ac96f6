/*
 * Checks the sleeve list row by row while bars are measured. Sleeve_List_Check walks the table in
 * key order and hands each row to a short-lived SleeveRow, which first tests the fields one at a
 * time and then the fields that depend on each other. Findings go to the context under the row's
 * own division and sequence number, in the order the tests run. Without bar measurement the rows
 * are still walked, but only the progress moves.
 */
#include <cstdlib>
#include <string>

#include "estimator/checks/beam_checks.h"
#include "estimator/checks/check_text.h"
#include "estimator/checks/field_row.h"
#include "estimator/checks/field_table.h"

namespace estimator::checks {

namespace {

// An anchorage or lap length: a length, a multiple of the diameter ("nnD") or a standard
// anchorage ("nSm" / "Sm", m 1 to 4), right-aligned in four characters.
bool anchorageAccepted(const std::string& f) {
  // A plain length has to fill the whole field as a non-zero number; only what fails here is tried
  // as a form with a letter.
  if (Fld_NumChkNonZero(f, static_cast<int>(f.size()))) return true;
  const std::size_t lead = f.find_first_not_of(' ');
  // Counts the characters from the first non-blank to the end, so the switch knows which form to
  // expect. For "  S2" the lead is 2 and 2 are left; an all-blank field leaves 0 and is refused.
  const std::size_t left = lead == std::string::npos ? 0 : f.size() - lead;
  const char c2 = charAt(f, 1), c3 = charAt(f, 2), c4 = charAt(f, 3);
  switch (left) {
    // Four characters allow only a three-digit multiple, such as "100D".
    case 4: return Fld_NumChkNonZero(f.substr(0, 3), 3) && c4 == 'D';
    // Three characters allow " 40D" or " 5S2". The digit tests exclude a leading 0 and an
    // anchorage number outside 1 to 4, so " 0S2" and " 5S5" fail.
    case 3: return (Fld_NumChkNonZero(f.substr(1, 2), 2) && c4 == 'D') || (digitIn(c2, '1', '9') && c3 == 'S' && digitIn(c4, '1', '4'));
    // Two characters allow a one-digit multiple, "  8D", or a standard anchorage without a
    // multiple, "  S4".
    case 2: return (digitIn(c3, '1', '9') && c4 == 'D') || (c3 == 'S' && digitIn(c4, '1', '4'));
    default: return false;
  }
}

// Gives anchorageAccepted the signature a Custom rule calls; the context and the row play no part.
bool sleeveAnchorage(const CheckContext&, const FieldRow&, const std::string& text) { return anchorageAccepted(text); }
// Exterior-works codes start at 80.
bool exteriorWorks(const CheckContext&, const FieldRow&, const std::string& text) {
  // The number test comes first because strtoll alone would read "80A" as 80. Of well-formed
  // codes, 79 is refused and 80 accepted.
  return Fld_NumChkNonZero(text, static_cast<int>(text.size())) && std::strtoll(text.c_str(), nullptr, 10) >= 80;
}

constexpr const char* kG5 = "区分Ｇ５";

// The field rules of a sleeve row after its mark and diameter, in the order they run.
constexpr FieldRule kSleeveListFields[] = {
    {"直径", 0, FieldPattern::Number, "G50040", kG5},
    {"斜筋定着長さ", 0, FieldPattern::Custom, "G50050", kG5, FieldGate::Always, nullptr, sleeveAnchorage},
    {"横筋定着長さ", 0, FieldPattern::Custom, "G50060", kG5, FieldGate::Always, nullptr, sleeveAnchorage},
    {"斜筋材種", 0, FieldPattern::Material, "G50070", kG5},
    {"斜筋径", 0, FieldPattern::Diameter, "G50080", kG5},
    {"斜筋本数", 0, FieldPattern::Number, "G50090", kG5},
    {"縦筋材種", 0, FieldPattern::Material, "G50100", kG5},
    {"縦筋径", 0, FieldPattern::Diameter, "G50110", kG5},
    {"縦筋本数", 0, FieldPattern::Number, "G50120", kG5},
    {"横筋材種", 0, FieldPattern::Material, "G50130", kG5},
    {"横筋径", 0, FieldPattern::Diameter, "G50140", kG5},
    {"横筋本数", 0, FieldPattern::Number, "G50150", kG5},
    {"上縦筋材種", 0, FieldPattern::Material, "G50160", kG5},
    {"上縦筋径", 0, FieldPattern::Diameter, "G50170", kG5},
    {"上縦筋長さ", 0, FieldPattern::Number, "G50180", kG5},
    {"上縦筋本数", 0, FieldPattern::Number, "G50190", kG5},
    {"上縦筋ピッチ", 0, FieldPattern::Number, "G50200", kG5},
    {"下縦筋材種", 0, FieldPattern::Material, "G50210", kG5},
    {"下縦筋径", 0, FieldPattern::Diameter, "G50220", kG5},
    {"下縦筋長さ", 0, FieldPattern::Number, "G50230", kG5},
    {"下縦筋本数", 0, FieldPattern::Number, "G50240", kG5},
    {"下縦筋ピッチ", 0, FieldPattern::Number, "G50250", kG5},
    {"他筋１材種", 0, FieldPattern::Material, "G50260", kG5},
    {"他筋１径", 0, FieldPattern::Diameter, "G50270", kG5},
    {"他筋１長さ", 0, FieldPattern::Number, "G50280", kG5},
    {"他筋１本数", 0, FieldPattern::Number, "G50290", kG5},
    {"他筋２材種", 0, FieldPattern::Material, "G50300", kG5},
    {"他筋２径", 0, FieldPattern::Diameter, "G50310", kG5},
    {"他筋２長さ", 0, FieldPattern::Number, "G50320", kG5},
    {"他筋２本数", 0, FieldPattern::Number, "G50330", kG5},
    {"他筋３材種", 0, FieldPattern::Material, "G50340", kG5},
    {"他筋３径", 0, FieldPattern::Diameter, "G50350", kG5},
    {"他筋３長さ", 0, FieldPattern::Number, "G50360", kG5},
    {"他筋３本数", 0, FieldPattern::Number, "G50370", kG5},
    {"他筋４材種", 0, FieldPattern::Material, "G50380", kG5},
    {"他筋４径", 0, FieldPattern::Diameter, "G50390", kG5},
    {"他筋４長さ", 0, FieldPattern::Number, "G50400", kG5},
    {"他筋４本数", 0, FieldPattern::Number, "G50410", kG5},
    {"継手長さ", 0, FieldPattern::Custom, "G50700", kG5, FieldGate::Always, nullptr, sleeveAnchorage},
    {"集計外構", 0, FieldPattern::Custom, "G50710", kG5, FieldGate::Always, nullptr, exteriorWorks},
};

// Lives for one row inside the walk's callback. It keeps references to the context and the row, so
// it must not outlive either.
class SleeveRow {
 public:
  SleeveRow(CheckContext& ctx, const FieldRow& r) : ctx_(ctx), r_(r) {}

  void run() {
    fields();
    pairs();
  }

 private:
  const std::string& t(const std::string& f) const { return r_.text(f); }
  // A Null field counts as blank.
  bool filled(const std::string& f) const { return !isBlank(t(f)); }
  bool blank(const std::string& f) const { return isBlank(t(f)); }
  void add(const char* code) { ctx_.add(t("区分Ｇ５"), t("ＳＥＱ"), code); }
  const CheckSettings& s() const { return ctx_.state.settings; }

  void fields() {
    // The mark and the diameter are required in every row, whatever else is filled, so they are
    // tested outside the rule table.
    if (blank("記号")) add("G50020");
    if (blank("直径")) add("G50030");
    checkFields(ctx_, r_, kSleeveListFields);
  }

  void pairs() {
    // Works in one direction: a filled field asks for its partner, never the reverse. With only
    // 斜筋材種 filled the row gets G50420 alone, since the blank 斜筋径 does not go on to ask for 斜筋本数.
    auto needs = [&](const std::string& given, const std::string& needed, const char* code) {
      if (filled(given) && blank(needed)) add(code);
    };
    needs("斜筋材種", "斜筋径", "G50420");
    needs("斜筋径", "斜筋本数", "G50440");
    needs("縦筋材種", "縦筋径", "G50450");
    needs("縦筋径", "縦筋本数", "G50460");
    needs("横筋材種", "横筋径", "G50470");
    needs("横筋径", "横筋本数", "G50490");
    // The upper and lower vertical bars go by count or by pitch, exactly one of the two.
    struct Vertical {
      const char *name, *noDiameter, *neither, *both;
    };
    for (const Vertical& v : {Vertical{"上縦筋", "G50500", "G50520", "G50530"}, Vertical{"下縦筋", "G50540", "G50560", "G50570"}}) {
      // Field names are put together from the prefix, as 上縦筋 and 径 give 上縦筋径, so the prefixes must
      // match the table's column names exactly.
      const std::string p = v.name;
      needs(p + "材種", p + "径", v.noDiameter);
      if (filled(p + "径") && blank(p + "本数") && blank(p + "ピッチ")) add(v.neither);
      // Does not depend on the diameter: a count and a pitch together are reported even when the
      // diameter is blank.
      if (filled(p + "本数") && filled(p + "ピッチ")) add(v.both);
    }
    // One row per group of other bars; the codes stand for a missing diameter, length and count,
    // in that order.
    static const char* const others[4][3] = {
        {"G50580", "G50590", "G50600"}, {"G50610", "G50620", "G50630"}, {"G50640", "G50650", "G50660"}, {"G50670", "G50680", "G50690"}};
    for (int g = 0; g < 4; ++g) {
      const std::string p = "他筋" + std::string(kDigits[g]);
      needs(p + "材種", p + "径", others[g][0]);
      needs(p + "径", p + "長さ", others[g][1]);
      // Length and count are asked for separately, so a diameter with neither gives two findings;
      // for the first group these are G50590 and G50600.
      needs(p + "径", p + "本数", others[g][2]);
    }
  }

  // Full-width digits, as the column names have them; an ASCII "1" would not give 他筋１.
  static constexpr const char* kDigits[4] = {"１", "２", "３", "４"};

  CheckContext& ctx_;
  const FieldRow& r_;
};

}  // namespace

void Sleeve_List_Check(CheckContext& ctx) {
  // The highest key stands in for the number of rows in the progress. An empty table ends the
  // check before any progress is shown.
  const auto lastKey = ctx.project.query("SELECT キー FROM スリーブリスト ORDER BY キー DESC LIMIT 1");
  if (lastKey.empty()) return;
  const bool bars = ctx.state.settings.rebarMeasured == 1;
  const auto last = platform::db::asInt(lastKey[0][0]);
  std::size_t seen = 0;
  FieldRow::each(ctx.project, "SELECT * FROM スリーブリスト ORDER BY キー", [&](const FieldRow& row) {
    ++seen;
    // Covers the bar from 66 to 99: with last key 10, row 5 gives 66 + 50 / 3 = 82 and row 10
    // gives 66 + 33 = 99. Gaps in the keys make it end lower. A last key of 0 or less takes 101
    // and avoids the division.
    ctx.Progress_Set(last > 0 ? 66 + static_cast<int>(static_cast<long long>(seen) * 100 / last / 3) : 101, "梁チェック");
    if (bars) SleeveRow(ctx, row).run();
    // Tested after the row, so a cancelled run still has all findings of the row it was on.
    return !ctx.cancelled();
  });
}

}  // namespace estimator::checks
