/*
 * Checks the foundation take-off rows against the settings and against the section list, and runs
 * the whole foundation step. Each row goes through single-field checks, required fields, and then
 * the rules that depend on the shape found for its mark at its storey. That lookup goes through
 * the mark tables in the context, which must be filled beforehand. Kiso_Check runs the list check
 * first and this one second, each taking half of the progress bar.
 */
#include <string>

#include "estimator/checks/check_text.h"
#include "estimator/checks/field_row.h"
#include "estimator/checks/foundation_checks.h"

namespace estimator::checks {

namespace {

constexpr std::string_view kNoLength = "       0";

// Builds the codes that run in steps of ten by face, so that the loops over the faces need no code
// table.
std::string code(int n) { return "B" + std::to_string(n); }
// The formwork kind of face n (1 to 8).
std::string face(int n) {
  // n must lie between 1 and 8, as it indexes the array without a check. The digits are full-width
  // because they are part of the column names.
  static const char* const digits[] = {"１", "２", "３", "４", "５", "６", "７", "８"};
  return std::string("型枠種別") + digits[n - 1];
}
bool endType(const std::string& t) { return t == "C" || t == "D" || t == "E" || t == "F"; }

class FoundationTakeOffRow {
 public:
  FoundationTakeOffRow(CheckContext& ctx, const FieldRow& r) : ctx_(ctx), r_(r) {}

  void run() {
    fields();
    required();
    list();
  }

 private:
  // The column names here use full-width letters, unlike those of the section list.
  void add(const std::string& c) { ctx_.add(r_.text("区分Ｂ９"), r_.text("ＳＥＱ"), c); }
  bool filled(const std::string& f) const { return r_.filled(f); }
  bool blank(const std::string& f) const { return r_.blank(f); }
  const std::string& t(const std::string& f) const { return r_.text(f); }
  // Returns false only after reporting. A field that is not filled returns true, so a caller that
  // goes on to convert the text must test filled() as well.
  bool number(const std::string& f, const char* c) {
    if (filled(f) && !Fld_NumChkNonZero(t(f), static_cast<int>(t(f).size()))) {
      add(c);
      return false;
    }
    return true;
  }

  void fields() {
    const auto& storeys = ctx_.state.storeys.vertical;
    if (filled("階") && !Ary_Exists(storeys, t("階"))) add("B90010");
    // The order of the tests matters: std::stol throws on text without a number, so it runs only
    // once the field is filled and has passed the number check. 255 is accepted, 256 gives B90280.
    if (filled("台数") && number("台数", "B90020") && std::stol(std::string(trimmed(t("台数")))) >= 256) add("B90280");
    if (filled("左端部タイプ") && !endType(t("左端部タイプ"))) add("B90030");
    number("左端部底差", "B90040");
    number("芯寸法", "B90050");
    if (filled("右端部タイプ") && !endType(t("右端部タイプ"))) add("B90060");
    number("右端部底差", "B90070");
    // Face 1 reports B90290 and face 8 B90360.
    for (int n = 1; n <= 8; ++n)
      if (filled(face(n)) && !Ary_Exists(ctx_.state.settings.formworks, t(face(n)))) add(code(90280 + 10 * n));
    if (filled("集計階") && !Ary_Exists(storeys, t("集計階"))) add("B90470");
    number("勾配基礎短辺", "B90500");
    number("勾配基礎長辺", "B90505");
    number("梁巾", "B90509");
    number("左端部梁巾", "B90515");
    number("右端部梁巾", "B90516");
    number("ＩＤ", "B90490");
    number("左端部小口型枠躯体区分", "B90494");
    number("右端部小口型枠躯体区分", "B90497");
    number("躯体区分", "B90491");
  }

  void required() {
    struct Rule {
      const char* trigger;
      std::vector<std::pair<const char*, const char*>> needs;
    };
    // A filled trigger needs the fields beside it. B90490 stands here for an ＩＤ without a mark and
    // in fields() for an ＩＤ that is not a valid number.
    static const std::vector<Rule> rules{
        {"記号", {{"階", "B90080"}, {"台数", "B90100"}}}, {"通り名", {{"記号", "B90270"}}},
        {"集計階", {{"階", "B90480"}}},                    {"ＩＤ", {{"記号", "B90490"}}},
        {"躯体区分", {{"記号", "B90492"}}},                {"左端部小口型枠躯体区分", {{"記号", "B90495"}}},
        {"右端部小口型枠躯体区分", {{"記号", "B90498"}}},
    };
    for (const auto& rule : rules) {
      if (!filled(rule.trigger)) continue;
      for (const auto& [field, c] : rule.needs)
        if (blank(field)) add(c);
    }
    const auto& divisions = ctx_.state.settings.structureDivisions;
    // This comes on top of the number check in fields(), so one bad division can add two codes.
    for (const auto& [field, c] : {std::pair{"躯体区分", "B90493"}, std::pair{"左端部小口型枠躯体区分", "B90496"},
                                   std::pair{"右端部小口型枠躯体区分", "B90499"}})
      if (filled(field) && !Ary_Exists(divisions, t(field))) add(c);
  }

  // A field of the row's mark (or of an end mark) in the foundation list at the row's storey.
  bool seek(const std::string& mark, int field, std::string* out = nullptr) const {
    platform::db::Value v;
    // The search uses storey_, so list() must set that first. When nothing is found, out is left
    // as it was.
    if (!ctx_.state.marks.Mark_Seek(1, storey_, mark, field, &v)) return false;
    if (out) *out = platform::db::asText(v);
    return true;
  }

  // A length at an end of type F: "       0", or at most four characters after leading blanks
  // holding a right-aligned non-zero whole number.
  bool endLength(const std::string& f) const {
    if (f == kNoLength) return true;
    // Only leading blanks are removed for the length test, while the number check gets the full
    // text. "     300" leaves three characters and fits; "   12000" leaves five and is refused.
    std::string_view d = f;
    while (!d.empty() && d.front() == ' ') d.remove_prefix(1);
    return d.size() <= 4 && !d.empty() && Fld_NumChkNonZero(f, static_cast<int>(f.size()));
  }

  void end(const char* type, const char* markField, const char* widthField, const char* badLength, const char* widthOnF,
           const char* missing, const char* noWidth) {
    // The type decides what markField means: a length for F, otherwise the mark of a section in
    // the list. A blank type takes the second path as well.
    if (t(type) == "F") {
      if (r_.isNull(markField) || !endLength(t(markField))) add(badLength);
      if (filled(widthField)) add(widthOnF);
    } else {
      std::string side2;
      // The end mark must exist at the row's storey. Its width may come from the row or from field
      // 13 of that mark, and noWidth is added only if both are blank.
      if (!seek(t(markField), 13, &side2)) add(missing);
      else if (blank(widthField) && isBlank(side2)) add(noWidth);
    }
  }

  // Compares the row with its mark in the section list. A blank mark is reported, but the search
  // still follows and can add B90120.
  void list() {
    if (blank("記号")) add("B90110");
    // Must come before the first seek(), which reads storey_.
    storey_ = Ary_Index(ctx_.state.storeys.vertical, t("階"));
    std::string shape;
    if (!seek(t("記号"), 5, &shape)) {
      add("B90120");
      // The rules below all depend on the shape, so without a list entry the row ends here.
      return;
    }
    const std::string_view sh = trimmed(shape);
    // A shape code outside A to J is neither isolated nor continuous; such a row meets only the
    // slope and beam width rules at the end.
    const bool isolated = sh.empty() || (sh.size() == 1 && sh[0] >= 'A' && sh[0] <= 'F');
    const bool continuous = sh.size() == 1 && sh[0] >= 'G' && sh[0] <= 'J';
    if (isolated) {
      for (const auto& [field, c] : {std::pair{"左端部タイプ", "B90130"}, std::pair{"左端部記号寸法", "B90140"},
                                     std::pair{"左端部底差", "B90150"}, std::pair{"芯寸法", "B90160"},
                                     std::pair{"右端部タイプ", "B90170"}, std::pair{"右端部記号寸法", "B90180"},
                                     std::pair{"右端部底差", "B90190"}, std::pair{"左端部梁巾", "B90517"},
                                     std::pair{"右端部梁巾", "B90518"}})
        if (filled(field)) add(c);
      // The faces a shape has: blank 4, A 3, B 5, C to E 6, F all 8.
      int firstBlank = 5;
      if (sh == "A") firstBlank = 4;
      else if (sh == "B") firstBlank = 6;
      else if (sh == "C" || sh == "D" || sh == "E") firstBlank = 7;
      else if (sh == "F") firstBlank = 9;
      // For shape A the loop runs from face 4 and can add B90380 to B90420. For F it starts at 9
      // and does not run.
      for (int n = firstBlank; n <= 8; ++n)
        if (filled(face(n))) add(code(90340 + 10 * n));
      if (filled("左端部小口型枠種別")) add("B90440");
      if (filled("右端部小口型枠種別")) add("B90460");
    } else if (continuous) {
      // A blank end type is reported here and still goes through end(), where its mark is looked
      // up.
      if (blank("左端部タイプ")) add("B90200");
      end("左端部タイプ", "左端部記号寸法", "左端部梁巾", "B90210", "B90517", "B90220", "B90519");
      if (blank("芯寸法")) add("B90230");
      if (blank("右端部タイプ")) add("B90240");
      end("右端部タイプ", "右端部記号寸法", "右端部梁巾", "B90250", "B90518", "B90260", "B90520");
      for (int n = 3; n <= 8; ++n)
        if (filled(face(n))) add(code(90340 + 10 * n));
      const auto& formworks = ctx_.state.settings.formworks;
      for (const auto& [type, kind, bad, notAllowed] :
           {std::tuple{"左端部タイプ", "左端部小口型枠種別", "B90430", "B90440"},
            std::tuple{"右端部タイプ", "右端部小口型枠種別", "B90450", "B90460"}}) {
        if (!filled(kind)) continue;
        // Only end types C and D take a formwork kind for the end face, and it must be one of the
        // settings. For another type a filled kind is reported without looking at its value.
        if (t(type) == "C" || t(type) == "D") {
          if (!Ary_Exists(formworks, t(kind))) add(bad);
        } else {
          add(notAllowed);
        }
      }
    }
    // The top face of a sloped footing: a blank-shape mark with a second height.
    std::string height2, side2, long2;
    // The results are not tested because the same mark was already found at this storey above.
    seek(t("記号"), 15, &height2);
    seek(t("記号"), 13, &side2);
    seek(t("記号"), 14, &long2);
    for (const auto& [field, notBlankShape, noHeight, missing, listSide] :
         {std::tuple{"勾配基礎短辺", "B90503", "B90513", "B90504", &side2},
          std::tuple{"勾配基礎長辺", "B90521", "B90514", "B90508", &long2}}) {
      // A filled slope size needs a blank shape and a second height in the list. A blank one is
      // reported only when the list has that height but no matching second side: with height 300
      // and side 500 in the list nothing is added.
      if (filled(field)) {
        if (!sh.empty()) add(notBlankShape);
        if (isBlank(height2)) add(noHeight);
      } else if (blank(field) && sh.empty() && !isBlank(height2)) {
        if (isBlank(*listSide)) add(missing);
      }
    }
    const bool ij = sh == "I" || sh == "J";
    if (filled("梁巾") && !ij) add("B90511");
    if (blank("梁巾") && ij && isBlank(side2)) add("B90512");
  }

  CheckContext& ctx_;
  const FieldRow& r_;
  int storey_ = 0;
};

}  // namespace

void KisoHiroi_Check(CheckContext& ctx) {
  // coalesce keeps rows whose mark is null: without it the comparison would yield null and SQL
  // would drop them unchecked. Both queries share this condition, so the last key belongs to the
  // rows that are read.
  constexpr const char* kRows = "substr(coalesce(記号, ''), 1, 2) <> '**'";
  const auto lastKey = ctx.project.query(std::string("SELECT キー FROM 基礎拾い WHERE ") + kRows + " ORDER BY キー DESC LIMIT 1");
  if (lastKey.empty()) return;
  const auto last = platform::db::asInt(lastKey[0][0]);
  long long n = 0;
  FieldRow::each(ctx.project, std::string("SELECT * FROM 基礎拾い WHERE ") + kRows + " ORDER BY キー", [&](const FieldRow& row) {
    ++n;
    // Continues from 50: with a last key of 40, row 10 gives 50 + 10 * 100 / 40 / 2 = 62. Gaps in
    // the keys leave the bar short of 100.
    ctx.Progress_Set(last > 0 ? 50 + static_cast<int>(n * 100 / last / 2) : 101, kFoundationCheckCaption);
    FoundationTakeOffRow(ctx, row).run();
    return !ctx.cancelled();
  });
}

void Kiso_Check(CheckContext& ctx) {
  KisoList_Check(ctx);
  // KisoList_Check returns in the same way whether it finished or was cancelled, so the cancel
  // must be asked for again here.
  if (ctx.cancelled() || !ctx.takeOffs()) return;
  KisoHiroi_Check(ctx);
}

}  // namespace estimator::checks
