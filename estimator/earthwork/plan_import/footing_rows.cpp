/*
 * Turns footing and footing-column records into sheet rows whose quantities are formula texts, for
 * the excavation and for the concrete below ground level. DK_CadIn_Main resolves the plan folder,
 * builds the run with the table from importHooks and hands control to it; the steps here are
 * reached through that table. Each step reads the project's work tables or the plan's own records,
 * looks up the section in the footing or column list, and writes through the run. The run also
 * carries what the steps share: the written flags, the first excavation key, the depth list and
 * the IDs of columns already handled. The order of records matters in places, as a piece to
 * subtract can take its depth from the footing before it.
 */
#include "estimator/earthwork/plan_import/footing_rows.h"

#include <algorithm>
#include <array>
#include <optional>
#include <cmath>
#include <map>

#include "estimator/earthwork/plan_import/exact_lengths.h"
#include "estimator/earthwork/plan_import/member_rows.h"
#include "estimator/earthwork/plan_import/term_text.h"
#include "estimator/earthwork/plan_import/work_tables.h"
#include "estimator/lists/index/readers/index_reader.h"
#include "estimator/plan_link/link_text.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/rounding.h"

namespace estimator::earthwork::plan_import {

using platform::db::Rows;
using platform::db::Value;

namespace {

// A null column reads as 0, so the zero tests further down also mean "not given".
double numOf(const Value& v) { return platform::db::isNull(v) ? 0.0 : platform::db::asDouble(v); }
double numOf(const Rows::Row& r, const char* column) { return numOf(r[column]); }
// Lengths are currency values: four decimals.
double cur4(double v) { return std::nearbyint(v * 10000) / 10000; }
double half2(double v) { return shell::Marume(v, 2, 0); }

std::string term(double v) { return DK_TermText(v); }
std::string term(double v, int n) { return DK_TermText(v, n); }
// A negative term is bracketed so that the sheet's evaluator reads it ("a*-b" it refuses).
std::string volumeText(double w, double l, double d) {
  return term(w, 3) + "*" + bracketedTerm(term(l, 3)) + "*" + bracketedTerm(term(d, 2));
}

// Tells and returns; the callers still write a row of zero volume, so the place stays on the
// sheet.
void noList(EarthworkImport& run, const std::string& storey, const std::string& mark, const std::string& text) {
  run.prompt().show({"", text + " 階ｺｰﾄﾞ：" + storey + " 記号：" + mark, shell::PromptIcon::Exclamation});
}

// The dimensions of one list entry: a the short sides, b the long sides, h the heights. The shape
// is trimmed, so a blank code compares as empty, which stands for the rectangular footing, sloped
// when h2 is not zero.
struct Section {
  std::string shape;
  double a1, b1, h1, a2, b2, h2, h3;
  explicit Section(const Rows::Row& e)
      : shape(shell::trimSpaces(e.text("形状コード"))), a1(numOf(e, "断面短辺１")), b1(numOf(e, "断面長辺１")),
        h1(numOf(e, "断面高さ１")), a2(numOf(e, "断面短辺２")), b2(numOf(e, "断面長辺２")), h2(numOf(e, "断面高さ２")),
        h3(numOf(e, "断面高さ３")) {}
};

// The GA formula of an isolated footing: depth gl below ground, full when the footing is wholly
// below it; cx, cy the column on it (the top of a sloped footing).
std::string footingFormula(const Section& s, double gl, bool full, double cx, double cy) {
  const double a1 = s.a1, b1 = s.b1, a2 = s.a2, b2 = s.b2, h1 = s.h1, h2 = s.h2;
  const double d = full ? h1 : gl;
  if (s.shape.empty() && h2 != 0) {
    // The larger column side is laid along b1. A column with one side missing is taken as square,
    // and with both missing the list's own top section a2 by b2 is used.
    double bw = std::max(cx, cy), bs = std::min(cx, cy);
    if (bw == 0 || bs == 0) bw = bs = std::max(bw, bs);
    if (bw == 0) bw = b2, bs = a2;
    // Ground level at or below the foot of the slope leaves a plain box. The comparison is made in
    // currency: with h1 0.6 and h2 0.2 a level of 0.4 counts as on the edge, though the doubles'
    // difference lies just below 0.4.
    if (!full && exactLength(gl) <= exactLength(h1) - exactLength(h2)) return volumeText(a1, b1, gl);
    const std::string straight = term(a1, 2) + "*" + term(b1, 2) + "*" + term(half2(h1 - h2), 2) + "+";
    // The prismoid between base and column, with a factor 1 to keep three factors. A base of 2 by
    // 2, a column of 0.5 by 0.5 and h2 = 0.3 give 0.05 * 1 * 10.5 = 0.525.
    if (full) return straight + term(half2(h2 / 6), 2) + "*" + term(1, 2) + "*" + term(half2((2 * a1 + bs) * b1 + (2 * bs + a1) * bw), 2);
    // Ground level cuts the slope: the prismoid from the section at ground level down.
    const double e = h1 - gl, g = h2 - e;
    // e is the part of the footing above ground, g the part of the slope below it. The sides at
    // ground level run linearly from the column (e = 0) to the base (e = h2): with a1 2, bs 0.5,
    // h2 0.3 and e 0.1 the short side is 1.0.
    const double as = half2(bs + (a1 - bs) * e / h2), al = half2(bw + (b1 - bw) * e / h2);
    return straight + term(half2(g / 6), 2) + "*" + term(1, 2) + "*" + term(half2(b1 * (2 * a1 + as) + al * (2 * as + a1)), 2);
  }
  if (s.shape.empty()) return volumeText(a1, b1, d);
  if (s.shape == "A") return volumeText(a1 / 2, b1, d);
  // From here on the whole plan area is the first factor and 1 the second. Shape B is a rectangle
  // less one corner triangle: 2 by 3 with a 1 by 1 corner gives 5.5.
  if (s.shape == "B") return volumeText(a1 * b1 - a2 * b2 / 2, 1, d);
  if (s.shape == "C") return volumeText(a1 * b1 - a2 * (b1 - b2) / 2, 1, d);
  if (s.shape == "D") return volumeText(a1 * b1 + a2 * b2 - (a1 * b2 + a2 * b1) / 2, 1, d);
  if (s.shape == "E") return volumeText(a1 * (b1 + b2) / 2, 1, d);
  if (s.shape == "F") return volumeText((a1 * b1 + a1 * b2 + a2 * b1 - a2 * b2) / 2, 1, d);
  // A code outside A to F, the continuous shapes included, yields a formula of zeros instead of an
  // empty one.
  return volumeText(0, 0, 0);
}

bool continuousShape(const std::string& shape) { return shape == "G" || shape == "H" || shape == "I" || shape == "J"; }

}  // namespace

// -- excavation ----------------------------------------------------------------------------

void DK_NekiriKiso(EarthworkImport& run) {
  const ImportOptions& o = run.options();
  bool heading = false;
  int first = 0;
  // Called per record, so that two empty tables leave no heading behind.
  auto heads = [&] {
    if (!heading) run.headingRow("  基礎");
    heading = true;
  };
  // The bookkeeping common to footings and pieces. first opens this block's subtotal;
  // excavationFirst() is shared with other blocks and is set just when it is still 0.
  auto excavation = [&](SheetRow r, double depth) {
    if (o.byDepth == 1) {
      r.attribute = "H" + term(depth);
      run.addDepth(depth);
    }
    r.unit = "m3";
    const int key = run.write(std::move(r));
    run.setWritten(Written::NA);
    if (first == 0) first = key;
    if (run.excavationFirst() == 0) run.excavationFirst() = key;
  };
  auto adjustments = [&](const Rows::Row& rec) { adjustmentRows(run, rec, o.byDepth == 1); };
  // Sets neither the written flag nor the first key: a rubble row follows an excavation row of the
  // same record, which has set both.
  auto rubble = [&](double w, double l, double h) {
    SheetRow r;
    r.memo = std::string(20, ' ') + "(ﾗｯﾌﾟﾙ)";
    r.formula = term(w) + "*" + bracketedTerm(term(l)) + "*" + bracketedTerm(term(h));
    r.unit = "m3";
    if (o.byDepth == 1) {
      r.attribute = "R" + term(std::fabs(h));
      run.addDepth(std::fabs(h) * 10000);  // the per-depth totals read entries above 100 as rubble heights
    }
    run.write(std::move(r));
  };
  auto compact = [&](double w, double l, double h) {
    if (o.rounding != 0) w = half2(w), l = half2(l), h = half2(h);
    return std::array<double, 3>{w, l, h};
  };

  // Carried from a footing to the piece records after it, which is why the query must stay ordered
  // by key.
  double lastOverall = 0, lastLayer = 0;
  const auto footings = run.project().query("SELECT * FROM 土工事基礎ＣＳＶ ORDER BY キー");
  for (const auto rec : footings) {
    heads();
    SheetRow r;
    double depth = 0;
    const auto [w, l, h] = compact(numOf(rec, "根切り幅"), numOf(rec, "根切り長さ"), numOf(rec, "根切り深さ"));
    // Zero marks the footing itself; other values mark a piece to be subtracted from it.
    if (platform::db::asInt(rec["データ区分"]) == 0) {
      r.memo = DK_PlaceMemo(rec.text("Ｘ方向通り名"), rec.text("Ｙ方向通り名"), "F", rec.text("記号"));
      // An overall excavation depth above zero takes the place of the footing's own depth below
      // ground; the blinding and gravel layers are added to either.
      const double s = numOf(rec, "総掘基礎下"), t = cur4(numOf(rec, "捨コンクリート厚") + numOf(rec, "砂利地業厚"));
      if (o.detailed != 0) {
        const double d = s > 0 ? s : numOf(rec, "ＧＬ基礎下");
        r.formula = "(" + term(numOf(rec, "Ｘ方向基礎断面寸法")) + "+" + term(numOf(rec, "根切り余幅左")) + "+" + term(numOf(rec, "根切り余幅右")) +
                    ")*(" + term(numOf(rec, "Ｙ方向基礎断面寸法")) + "+" + term(numOf(rec, "根切り余幅上")) + "+" +
                    term(numOf(rec, "根切り余幅下")) + ")*(" + term(d) + "+" + term(t) + ")";
        depth = cur4(d + t);
      } else {
        r.formula = term(w) + "*" + bracketedTerm(term(l)) + "*" + bracketedTerm(term(h));
        depth = h;
      }
      // Kept for the pieces whichever way the formula is written; 0 sends them back to their own
      // depth.
      lastOverall = s > 0 ? s : 0;
      lastLayer = t;
    } else {
      // Under an overall excavation a piece must go as deep as its footing: 1.2 with layers of
      // 0.15 gives 1.35, whatever depth the piece's record holds.
      depth = lastOverall > 0 ? cur4(lastOverall + lastLayer) : (o.detailed != 0 ? numOf(rec, "根切り深さ") : h);
      const double pw = o.detailed != 0 ? numOf(rec, "根切り幅") : w, pl = o.detailed != 0 ? numOf(rec, "根切り長さ") : l;
      r.formula = "-" + term(pw) + "*" + bracketedTerm(term(pl)) + "*" + bracketedTerm(term(depth));
    }
    excavation(std::move(r), depth);
    adjustments(rec);
    if (o.rubbleExcavation == 0 && platform::db::asInt(rec["ラップル計算"]) == 1) {
      const double m = numOf(rec, "ラップル出幅") + numOf(rec, "ラップル余幅");
      double sx = numOf(rec, "Ｘ方向基礎断面寸法");
      // For shape D the list's long side replaces the recorded width; without a list entry the
      // record's value stays.
      if (const auto e = run.footingEntry(rec.text("階"), rec.text("記号")); e && e->text("形状コード") == "D")
        sx = numOf(*e, "断面長辺１");
      double rw = half2(sx + 2 * m), rl = half2(numOf(rec, "Ｙ方向基礎断面寸法") + 2 * m);
      // A given rubble size needs the spare width alone, on both sides; the projection in m is not
      // added to it.
      if (numOf(rec, "ラップルＸ") > 0) rw = numOf(rec, "ラップルＸ") + 2 * numOf(rec, "ラップル余幅");
      if (numOf(rec, "ラップルＹ") > 0) rl = numOf(rec, "ラップルＹ") + 2 * numOf(rec, "ラップル余幅");
      rubble(rw, rl, numOf(rec, "ラップル高さ"));
    }
  }

  const auto continuous = run.project().query("SELECT * FROM 土工事連続基礎ＣＳＶ ORDER BY キー");
  for (const auto rec : continuous) {
    heads();
    SheetRow r;
    double depth = 0;
    const auto [w, l, h] = compact(numOf(rec, "根切り幅"), numOf(rec, "根切り長さ"), numOf(rec, "根切り深さ"));
    if (platform::db::asInt(rec["データ区分"]) == 0) {
      r.memo = DK_PlaceMemo(rec.text("場所Ｘ"), rec.text("場所Ｙ"), "F", rec.text("記号"), GridCut::Bytes);
      if (o.detailed != 0) {
        const double s = numOf(rec, "総掘基礎下"), t = cur4(numOf(rec, "捨コンクリート厚") + numOf(rec, "砂利地業厚"));
        const double d = s > 0 ? s : numOf(rec, "ＧＬ基礎下");
        double l1 = numOf(rec, "連続基礎長さ"), l2 = numOf(rec, "先端部余幅左"), l3 = numOf(rec, "先端部余幅右");
        const double given = numOf(rec, "根切り長さ");
        // A recorded length that differs from the sum of its parts wins and clears the end
        // margins. With 5.0 + 0.3 + 0.3, a recorded 5.6 keeps the three terms, while 6.0 is
        // written as 6 + 0 + 0. Comparing at four decimals keeps noise in the doubles' sum from
        // counting as a difference.
        if (given != 0 && cur4(given) != cur4(l1 + l2 + l3)) l1 = given, l2 = l3 = 0;
        r.formula = "(" + term(numOf(rec, "連続基礎巾")) + "+" + term(numOf(rec, "根切り余幅１")) + "+" + term(numOf(rec, "根切り余幅２")) + ")*(" +
                    term(l1) + "+" + term(l2) + "+" + term(l3) + ")*(" + term(d) + "+" + term(t) + ")";
        depth = cur4(d + t);
      } else {
        r.formula = term(w) + "*" + bracketedTerm(term(l)) + "*" + bracketedTerm(term(h));
        depth = h;
      }
    } else {
      // Unlike the pieces of isolated footings, these keep their own depth even under an overall
      // excavation.
      depth = o.detailed != 0 ? numOf(rec, "根切り深さ") : h;
      const double pw = o.detailed != 0 ? numOf(rec, "根切り幅") : w, pl = o.detailed != 0 ? numOf(rec, "根切り長さ") : l;
      r.formula = "-" + term(pw) + "*" + bracketedTerm(term(pl)) + "*" + bracketedTerm(term(depth));
    }
    excavation(std::move(r), depth);
    adjustments(rec);
    if (o.rubbleExcavation == 0 && platform::db::asInt(rec["ラップル計算"]) == 1) {
      const double m = numOf(rec, "ラップル出幅") + numOf(rec, "ラップル余幅");
      rubble(half2(numOf(rec, "連続基礎巾") + 2 * m), half2(numOf(rec, "連続基礎長さ") + 2 * m), numOf(rec, "ラップル高さ"));
    }
  }

  // Comes after both loops, so one subtotal covers isolated and continuous footings together;
  // without a row there is none.
  if (run.written(Written::NA) && o.byPart == 1) subtotalRow(run, "=NA", first, 1);
}

// -- concrete below ground level: footings ------------------------------------------------------

void DK_GLConKiso(EarthworkImport& run, bool& heading) {
  auto heads = [&] {
    if (!heading) run.headingRow("  基礎");
    heading = true;
  };
  // Block 0 takes the footings' concrete; the column rows further down go to block 1.
  auto row = [&](std::string memo, std::string formula) {
    SheetRow r;
    r.memo = std::move(memo);
    r.formula = std::move(formula);
    run.belowGlRow(0, std::move(r));
  };
  // Pieces are left out: they reduce the digging, not the concrete.
  for (const auto rec : run.project().query("SELECT * FROM 土工事基礎ＣＳＶ WHERE データ区分 = 0 ORDER BY キー")) {
    const auto e = run.footingEntry(rec.text("階"), rec.text("記号"));
    if (!e) {
      run.tellNoFootingList(rec.text("階"), rec.text("記号"));
      continue;
    }
    heads();
    const Section s(*e);
    const double gl = numOf(rec, "ＧＬ基礎下"), over = numOf(rec, "総掘基礎下");
    // An overall excavation, or ground level at or above the footing's top, makes the whole
    // footing count.
    row(DK_PlaceMemo(rec.text("Ｘ方向通り名"), rec.text("Ｙ方向通り名"), "F", rec.text("記号")),
        footingFormula(s, gl, over > 0 || gl >= s.h1, numOf(rec, "柱Ｘ寸法"), numOf(rec, "柱Ｙ寸法")));
  }
  for (const auto rec : run.project().query("SELECT * FROM 土工事連続基礎ＣＳＶ WHERE データ区分 = 0 ORDER BY キー")) {
    heads();
    const std::string memo = DK_PlaceMemo(rec.text("場所Ｘ"), rec.text("場所Ｙ"), "F", rec.text("記号"));
    const double width = numOf(rec, "連続基礎巾"), length = numOf(rec, "連続基礎長さ");
    const double gl = numOf(rec, "ＧＬ基礎下"), over = numOf(rec, "総掘基礎下");
    const auto e = run.footingEntry(rec.text("階"), rec.text("記号"));
    if (!e) run.tellNoFootingList(rec.text("階"), rec.text("記号"));
    // Left empty when the list has no entry, so that a missing entry and a wrong shape end in the
    // same zero-depth row below. An isolated footing without an entry gets no row.
    const std::optional<Section> s = e ? std::optional<Section>(Section(*e)) : std::nullopt;
    if (s && !continuousShape(s->shape))
      noList(run, rec.text("階"), rec.text("記号"), "基礎リストの形状が連続基礎ではありません。");
    if (!s || !continuousShape(s->shape)) {
      row(memo, volumeText(width, length, 0));
      continue;
    }
    const bool upright = s->shape == "G" || s->shape == "I";
    const double beam = numOf(rec, "梁巾");
    const double w = (s->shape == "G" || s->shape == "H") ? width : (beam > 0 ? width - beam : width - s->a2);
    const double halfB1 = cur4(s->b1 / 2);
    // The section's levels are sums of lengths: compared and taken off as the four-decimal
    // values they are, so a ground level exactly on a level counts as on it.
    const Currency g = exactLength(gl), straight = exactLength(s->h1) - exactLength(s->h2);
    double d = 0;
    if (upright) {
      // The depth stops at the top of the base, which is h3 or else h1 - h2. With h1 0.8 and h2
      // 0.3 that is 0.5: ground level at 0.4 counts 0.4, at 0.6 it counts 0.5.
      const Currency base = s->h3 > 0 ? exactLength(s->h3) : straight;
      d = over > 0 || g >= base ? base.toDouble() : gl;
    } else if (s->h3 > 0) {
      d = over > 0 ? exactSum(s->h3, s->b1).toDouble() : (gl >= s->h3 ? (exactSum(s->h3, s->b1) - exactLength(halfB1)).toDouble() : gl);
    } else {
      d = over > 0 ? straight.toDouble() : (g >= straight - exactLength(s->b1) ? (straight - exactLength(halfB1)).toDouble() : gl);
    }
    // A negative level means the footing's underside lies above ground; without this the branches
    // above would pass the negative depth on.
    if (over <= 0 && gl < 0) d = 0;
    row(memo, volumeText(w, length, d));
    // The beam part stands on the base and counts as far as ground level covers it: with h1 0.8,
    // h2 0.3 and ground level 0.6 it is 0.1 high, above 0.8 the full 0.3. At or below 0.5 there is
    // no second row.
    if (s->shape == "G" || s->shape == "H") {
      if (over > 0)
        row("", volumeText(s->a2, length, s->h2));
      else if (g > straight)
        row("", volumeText(s->a2, length, gl > s->h1 ? s->h2 : (g - straight).toDouble()));
    }
  }
}

void DK_GLConKisoPlan(EarthworkImport& run, bool& heading) {
  auto heads = [&] {
    if (!heading) run.headingRow("  基礎");
    heading = true;
  };
  auto row = [&](std::string memo, std::string formula) {
    SheetRow r;
    r.memo = std::move(memo);
    r.formula = std::move(formula);
    run.belowGlRow(0, std::move(r));
  };
  auto number = [](const FileLine& l, std::size_t n) { return plan_link::leadingValue(l.field(n)); };

  const PlanRecordIndex footings(run.planRecords().footings);
  for (const FileLine& l : run.footingDeductions()) {
    const auto* found = footings.findOrTell(run, l.field(1), "ＲＣ基礎データが見つかりません");
    if (!found) continue;
    const auto& rec = *found;
    const auto e = run.footingEntry(recordField(rec, 4), recordField(rec, 3));
    if (!e) {
      run.tellNoFootingList(recordField(rec, 4), recordField(rec, 3));
      continue;
    }
    heads();
    // With full set the depth argument is not used, hence the 0: these footings count whole. The
    // column sides come from the deduction line, not from the footing's record.
    row(DK_PlaceMemo(recordField(rec, 6), recordField(rec, 7), "F", recordField(rec, 3)),
        footingFormula(Section(*e), 0, true, number(l, 26), number(l, 27)));
  }

  const PlanRecordIndex continuous(run.planRecords().continuous);
  for (const FileLine& l : run.continuousDeductions()) {
    const auto* found = continuous.findOrTell(run, l.field(1), "ＲＣ連続基礎データが見つかりません");
    if (!found) continue;
    const auto& rec = *found;
    heads();
    const std::string memo = DK_PlaceMemo(recordField(rec, 7), recordField(rec, 8), "F", recordField(rec, 3));
    // The record's length is divided by 1000, so 5400 becomes 5.4.
    const double length = shell::Marume(plan_link::leadingValue(recordField(rec, 9)) / 1000, 4, 0);
    const auto e = run.footingEntry(recordField(rec, 4), recordField(rec, 3));
    if (!e) run.tellNoFootingList(recordField(rec, 4), recordField(rec, 3));
    const std::optional<Section> s = e ? std::optional<Section>(Section(*e)) : std::nullopt;
    if (s && !continuousShape(s->shape))
      noList(run, recordField(rec, 4), recordField(rec, 3), "基礎リストの形状が連続基礎ではありません。");
    if (!s || !continuousShape(s->shape)) {
      // The width is 0 as well, because here it would come from the list's section and not from
      // the record.
      row(memo, volumeText(0, length, 0));
      continue;
    }
    const double beam = number(l, 25);
    const double w = (s->shape == "G" || s->shape == "H") ? s->a1 : (beam > 0 ? s->a1 - beam : s->a1 - s->a2);
    double d = 0;
    // No ground level enters here; the full depth is taken. For H and J half of b1 comes off: h3
    // 0.3 and b1 0.2 give 0.4.
    if (s->shape == "G" || s->shape == "I")
      d = s->h3 > 0 ? s->h3 : s->h1 - s->h2;
    else
      d = (s->h3 > 0 ? s->h3 + s->b1 : s->h1 - s->h2) - cur4(s->b1 / 2);
    row(memo, volumeText(w, length, d));
    if (s->shape == "G" || s->shape == "H") row("", volumeText(s->a2, length, s->h2));
  }
}

// -- concrete below ground level: footing columns -------------------------------------------------

namespace {

// Field 82 is the highest index read below, so a line needs 83 fields. Shorter lines are removed
// before either pass, and the later accesses rely on that.
constexpr std::size_t kColumnFields = 83;

// The thickening rows of a column (a, b its sides, round when shape "R"), thicknesses in metres,
// each present or not.
void thickenings(EarthworkImport& run, const std::string& shape, double a, double b, double h,
                 const std::array<std::optional<double>, 4>& t) {
  auto row = [&](double thick, double side) {
    SheetRow r;
    r.formula = term(thick, 3) + "*" + term(side, 3) + "*" + term(h, 3);
    run.belowGlRow(1, std::move(r));
  };
  const double t1 = t[0].value_or(0), t2 = t[1].value_or(0), t3 = t[2].value_or(0);
  // A ring is its thickness times the circumference at mid-thickness: a 0.6 and 0.05 give 0.05 *
  // 3.1416 * 0.65. The other three thicknesses are not used for a round column.
  if (shape == "R") {
    if (t[0]) row(t1, 3.1416 * (a + t1));
    return;
  }
  // The strips go round the column and each corner is counted once. For 0.6 by 0.8 with 0.1 on all
  // sides the lengths are 0.6, 0.9, 0.7 and 1.0; their 3.2 times 0.1 equals the outer 0.8 * 1.0
  // less 0.48. An absent side adds nothing to its neighbours.
  if (t[0]) row(t1, a);
  if (t[1]) row(t2, b + t1);
  if (t[2]) row(t3, a + t2);
  if (t[3]) row(*t[3], b + t3 + t1);
}

}  // namespace

// Works in two passes: the footings' columns first, noting each ID handled, then the columns
// marked in the plan file whose ID was not noted.
void DK_GLConHashira(EarthworkImport& run) {
  bool heading = false;
  auto heads = [&] {
    if (!heading) run.headingRow("  基礎柱");
    heading = true;
  };
  // The column file, read once for both passes; a line too short for its fields is named.
  const std::string fileName = run.plan() + "_柱.csv";
  std::vector<PlanLine> lines;
  std::vector<std::string> notices;
  const auto path = run.planFile(fileName);
  // Without a file the list stays empty: the table pass still writes its columns, but without
  // thickenings. A read error is gathered with the other notices and shown in one message, and the
  // step goes on.
  if (path) {
    try {
      lines = readPlanLines(*path, fileName, notices);
    } catch (const std::runtime_error& e) {
      notices.push_back(e.what());
    }
    std::erase_if(lines, [&](const PlanLine& l) {
      if (l.fields.size() >= kColumnFields) return false;
      notices.push_back(fileName + " " + std::to_string(l.number) + "行目: TAB数不正");
      return true;
    });
    if (!notices.empty()) run.prompt().show({"ｴﾗｰﾒｯｾｰｼﾞ", gatheredNotice(notices), shell::PromptIcon::Exclamation});
  }
  auto mm = [](const std::string& f) { return cur4(plan_link::leadingValue(f) / 1000); };
  // The second factor of the section: the long side for a blank shape, otherwise 0.785 times the
  // short side, which makes the product close to a circle's area. A side of 0.6 gives 0.471.
  auto side = [](const Rows::Row& c) {
    const double a = numOf(c, "断面短辺");
    return shell::trimSpaces(c.text("形状コード")).empty() ? numOf(c, "断面長辺") : shell::Marume(a * 0.785, 3, 0);
  };
  auto columnRow = [&](std::string memo, const Rows::Row& c, double h) {
    heads();
    SheetRow r;
    r.memo = std::move(memo);
    r.formula = term(numOf(c, "断面短辺"), 3) + "*" + term(side(c), 3) + "*" + term(h, 3);
    run.belowGlRow(1, std::move(r));
  };

  for (const auto rec : run.project().query("SELECT * FROM 土工事基礎ＣＳＶ WHERE データ区分 = 0 ORDER BY キー")) {
    const std::string columnMark = rec.text("柱記号");
    const auto c = run.columnEntry(rec.text("階"), columnMark);
    if (!c) {
      // A blank mark is a footing without a column and passes silently; a mark missing from the
      // list is told.
      if (!shell::trimSpaces(columnMark).empty())
        run.prompt().show({"", "柱リストがありません。 階ｺｰﾄﾞ：" + rec.text("階") + " 記号：F" + rec.text("記号") + " C" + columnMark,
                           shell::PromptIcon::Exclamation});
      continue;
    }
    const double gl = numOf(rec, "ＧＬ基礎下"), top = numOf(rec, "基礎高さ"), columnId = numOf(rec, "柱ＩＤ");
    // Both values are measured from the footing's underside, so their difference is the column
    // length in the ground: 1.5 less 0.6 gives 0.9.
    if (gl > top) {
      const double h = cur4(gl - top);
      columnRow(DK_PlaceMemo(rec.text("Ｘ方向通り名"), rec.text("Ｙ方向通り名"), "C", columnMark), *c, h);
      const std::string shape = shell::trimSpaces(c->text("形状コード"));
      for (const PlanLine& l : lines) {
        if (plan_link::leadingValue(l.fields[0]) != columnId) continue;
        std::array<std::optional<double>, 4> t;
        bool any = false;
        for (int i = 0; i < 4; ++i) {
          const double v = mm(l.fields[55 + 2 * static_cast<std::size_t>(i)]);
          if (v != 0) t[static_cast<std::size_t>(i)] = v;
          any = any || v > 0;
        }
        // Zero thicknesses stay absent, and at least one must be positive for any row to be
        // written.
        if (any) thickenings(run, shape, numOf(*c, "断面短辺"), numOf(*c, "断面長辺"), h, t);
      }
    }
    // Noted even when the column had no part below ground, so that the second pass does not add it
    // after all.
    run.addDoneId(static_cast<int>(std::nearbyint(columnId)));
  }

  for (const PlanLine& l : lines) {
    const auto& f = l.fields;
    if (f[82] != "1" || run.doneId(f[0])) continue;
    const std::string mark = shell::trimRight(f[3]);
    const auto c = run.columnEntry(f[5], mark);
    if (!c) continue;
    auto level = [&](const std::string& s) { return shell::trimSpaces(s).empty() ? 0.0 : mm(s); };
    const double upper = level(f[11]);
    // Field 22 takes precedence for the lower end; field 19 serves when it is blank, and 0 when
    // both are.
    const double lower = !shell::trimSpaces(f[22]).empty() ? mm(f[22]) : level(f[19]);
    // The ground-level difference is added when the upper end lies above the lower, and the result
    // is held at 0 or more: -0.3 and -1.5 with a difference of 0.1 give 1.3. A height of 0 still
    // writes its row.
    const double h = upper - lower > 0 ? std::max(0.0, cur4(upper - lower + run.glSlDifference())) : 0.0;
    columnRow(DK_PlaceMemo(f[7], f[8], "C", mark), *c, h);
    std::array<std::optional<double>, 4> t;
    for (int i = 0; i < 4; ++i) {
      const std::string& v = f[55 + 2 * static_cast<std::size_t>(i)];
      // Here a blank field, not a zero value, means "absent", unlike in the first pass.
      if (!shell::trimSpaces(v).empty()) t[static_cast<std::size_t>(i)] = mm(v);
    }
    thickenings(run, shell::trimSpaces(c->text("形状コード")), numOf(*c, "断面短辺"), numOf(*c, "断面長辺"), h, t);
  }
  // The IDs live in the run, so they are cleared to leave none behind for later steps.
  run.clearDoneIds();
}

void addFootingRows(Hooks& hooks) {
  hooks.excavateFootings = DK_NekiriKiso;
  // The heading flag lives for one call of the hook and joins the two parts, work tables first,
  // then the plan's records.
  hooks.belowGlFootings = [](EarthworkImport& run) {
    bool heading = false;
    DK_GLConKiso(run, heading);
    DK_GLConKisoPlan(run, heading);
  };
  hooks.belowGlColumns = DK_GLConHashira;
}

bool DK_CadIn_Main(platform::db::Connection& project, shell::UserPrompt& prompt, const std::filesystem::path& serverRoot,
                   int n, std::string_view plan, platform::db::Connection* master) {
  std::filesystem::path folder;
  try {
    // An invalid set name surfaces as an exception from planFolder and ends here with a message,
    // before a run exists.
    folder = planFolder(serverRoot, plan);
  } catch (const std::invalid_argument&) {
    prompt.show({"ｴﾗｰﾒｯｾｰｼﾞ", "伏図データ名が正しくありません：" + std::string(plan), shell::PromptIcon::Critical});
    return false;
  }
  EarthworkImport run(project, prompt, std::move(folder), std::string(plan), importHooks());
  // Set before run(), which carries out the whole import; the pointer may be null.
  run.setMaster(master);
  return run.run(SheetKey(n));
}

// Each call fills its own slots of the same table. A slot may stay empty, and a user of it tests
// first, as skimmingRows does with skimmingCorner.
Hooks importHooks() {
  Hooks h;
  addWorkTableReaders(h);
  addFootingRows(h);
  addMemberRows(h);
  return h;
}

}  // namespace estimator::earthwork::plan_import
