/*
 * Walks the rows of 階段拾い in キー order and reports what it finds through ctx.add, under each row's
 * 区分Ｘ９ and ＳＥＱ. Every row gets a short-lived StairTakeOffRow, which tests single fields first,
 * then fields that require one another, then the order of the two storeys. The three passes hand
 * no result to each other, so a field refused by one is still read by the next. The storey names,
 * marks and settings are only read here and must be in ctx.state beforehand.
 */
#include <string>
#include <vector>

#include "estimator/checks/check_text.h"
#include "estimator/checks/field_table.h"
#include "estimator/checks/stair_checks.h"
#include "estimator/checks/table_walk.h"

namespace estimator::checks {

namespace {

constexpr int kStairs = 11;

using P = FieldPattern;

FieldRule x9(const char* field, P pattern, const char* code, const char* accept = nullptr) {
  return {field, 0, pattern, code, "区分Ｘ９", FieldGate::Always, accept};
}

const FieldRule kStairTakeOffFields[] = {
    x9("階１", P::VerticalStorey, "X90010"), x9("階２", P::VerticalStorey, "X90020"),
    x9("接続指示", P::Chars, "X90030", "12"), x9("長さ", P::Number, "X90040"),
    x9("高さ", P::Number, "X90050"),          x9("巾", P::Number, "X90060"),
    x9("左", P::Number, "X90070"),            x9("右", P::Number, "X90080"),
    x9("個所", P::Number, "X90090"),          x9("短辺接続指示", P::Chars, "X90100", "12"),
    x9("短辺長さ", P::Number, "X90110"),      x9("長辺接続指示", P::Chars, "X90120", "12"),
    x9("長辺長さ", P::Number, "X90130"),      x9("止型枠", P::Number, "X90140"),
    x9("踊場個所", P::Number, "X90150"),      x9("集計階", P::VerticalStorey, "X90520"),
    x9("躯体区分", P::Number, "X90541"),
};

struct StairTakeOffNeed {
  const char* field;
  const char* code;
};
struct StairTakeOffNeedRule {
  const char* trigger;
  std::vector<StairTakeOffNeed> needs;
};
// Built once, on the first call. Each blank need gives its own code: a row with 長さ alone gets
// X90290 for 高さ and X90300 for 巾.
const std::vector<StairTakeOffNeedRule>& stairTakeOffNeedRules() {
  static const std::vector<StairTakeOffNeedRule> rules{
      {"記号", {{"階１", "X90160"}}},
      {"階１", {{"記号", "X90210"}}},
      {"階２", {{"階１", "X90220"}}},
      {"場所名", {{"記号", "X90230"}}},
      {"接続指示", {{"長さ", "X90260"}, {"高さ", "X90270"}, {"巾", "X90280"}}},
      {"長さ", {{"高さ", "X90290"}, {"巾", "X90300"}}},
      {"高さ", {{"長さ", "X90310"}, {"巾", "X90320"}}},
      {"巾", {{"長さ", "X90330"}, {"高さ", "X90340"}}},
      {"左", {{"巾", "X90350"}}},
      {"右", {{"巾", "X90360"}}},
      {"個所", {{"長さ", "X90370"}, {"高さ", "X90380"}, {"巾", "X90390"}}},
      {"短辺接続指示", {{"短辺長さ", "X90400"}, {"長辺長さ", "X90410"}}},
      {"短辺長さ", {{"長辺長さ", "X90420"}}},
      {"長辺接続指示", {{"長辺長さ", "X90430"}}},
      {"長辺長さ", {{"短辺長さ", "X90440"}}},
      {"止型枠", {{"短辺長さ", "X90450"}, {"長辺長さ", "X90460"}}},
      {"踊場個所", {{"短辺長さ", "X90470"}, {"長辺長さ", "X90480"}}},
  };
  return rules;
}

// Holds references only, so it must not outlive the row callback that creates it.
class StairTakeOffRow {
 public:
  StairTakeOffRow(CheckContext& ctx, const FieldRow& r) : ctx_(ctx), r_(r) {}

  void run() {
    KaidanHiroi_FieldChk();
    KaidanHiroi_RuleChk();
    KaidanHiroi_KaiChk();
  }
  void add(const char* code) { ctx_.add(r_.text("区分Ｘ９"), r_.text("ＳＥＱ"), code); }

 private:
  bool filled(std::string_view f) const { return r_.filled(f); }
  bool blank(std::string_view f) const { return r_.blank(f); }
  const std::string& t(std::string_view f) const { return r_.text(f); }

  void KaidanHiroi_FieldChk() {
    if (filled("記号")) {
      // The mark at every storey of the range; a range running down looks up nothing, a lowest
      // storey of no name looks up storey 0, which holds no mark.
      const TextSet& storeys = ctx_.state.storeys.vertical;
      const int from = filled("階１") ? Ary_Index(storeys, t("階１")) : 0;
      const int to = filled("階２") ? Ary_Index(storeys, t("階２")) : 0;
      // With 階１ at 3 and 階２ at 5, storeys 3, 4 and 5 are looked up; with 階２ blank or unknown,
      // storey 3 alone.
      for (int s = from; s <= (to == 0 ? from : to); ++s)
        if (!ctx_.state.marks.Mark_Seek(kStairs, s, t("記号"), 0, nullptr)) {
          // The first storey without the mark settles it, so a long range gives X90490 once.
          add("X90490");
          break;
        }
    }
    checkFields(ctx_, r_, kStairTakeOffFields);
  }

  void KaidanHiroi_RuleChk() {
    for (const StairTakeOffNeedRule& rule : stairTakeOffNeedRules()) {
      if (!filled(rule.trigger)) continue;
      for (const StairTakeOffNeed& n : rule.needs)
        if (blank(n.field)) add(n.code);
    }
    if (filled("集計階")) add("X90530");
    if (filled("ＩＤ")) {
      if (blank("記号")) add("X90540");
      // The text's own length is the width, so "  12" passes while "12  " and "0" are refused.
      if (!Fld_NumChkNonZero(t("ＩＤ"), static_cast<int>(t("ＩＤ").size()))) add("X90540");
    }
    if (filled("躯体区分")) {
      if (blank("記号")) add("X90542");
      if (!Ary_Exists(ctx_.state.settings.structureDivisions, t("躯体区分"))) add("X90543");
    }
  }

  void KaidanHiroi_KaiChk() {
    const TextSet& order = ctx_.state.settings.verticalOrder;
    // A name absent from the list has index 0: an unknown 階１ passes against a known 階２, but an
    // unknown 階２ is reported, as is one equal to 階１.
    if (filled("階２") && Ary_Index(order, t("階１")) >= Ary_Index(order, t("階２"))) add("X90510");
  }

  CheckContext& ctx_;
  const FieldRow& r_;
};

}  // namespace

void KaidanHiroi_Check(CheckContext& ctx) {
  // Without coalesce a Null 記号 would make the comparison Null and SQL would drop the row. The last
  // key and the walk share this condition so that both cover the same rows.
  constexpr std::string_view kRows = "substr(coalesce(記号, ''), 1, 2) <> '**'";
  const int last = lastKeyOf(ctx, "階段拾い", kRows);
  std::size_t n = 0;
  FieldRow::each(ctx.project, "SELECT * FROM 階段拾い WHERE " + std::string(kRows) + " ORDER BY キー", [&](FieldRow& row) {
    ++n;
    StairTakeOffRow r(ctx, row);
    // Only the first row must open a stair; a later row of no mark goes on with the one before.
    if (n == 1 && row.blank("記号")) r.add("X90500");
    // This pass moves the bar from 50 upwards: row 10 with a last key of 40 gives 25, halved to
    // 12, so 62. The long long product keeps large tables from overflowing int.
    ctx.Progress_Set(last > 0 ? 50 + static_cast<int>(static_cast<long long>(n) * 100 / last / 2) : 101, kStairCheckCaption);
    r.run();
    return !ctx.cancelled();
  });
}

}  // namespace estimator::checks
