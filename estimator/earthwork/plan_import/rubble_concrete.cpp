// The rubble concrete block: one volume row per footing or continuous footing on rubble, from
// the work tables and from the members the plan carries without excavation, then "=RP".
#include "estimator/earthwork/plan_import/member_rows.h"
#include "estimator/earthwork/plan_import/term_text.h"
#include "estimator/earthwork/plan_import/work_tables.h"
#include "estimator/lists/index/readers/index_reader.h"
#include "estimator/plan_link/link_text.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/rounding.h"

namespace estimator::earthwork::plan_import {

using platform::db::Rows;

namespace {

double concreteNum(const Rows::Row& r, const char* column) { return columnValue(r, column); }
double concreteHalf2(double v) { return shell::Marume(v, 2, 0); }

}  // namespace

// Works through four sources in a fixed order: footings of the work table, footings of the
// deduction lines, then the same pair for continuous footings. Each goes through member, which
// writes one row and keeps the first key for the subtotal.
void DK_RupConcrete(EarthworkImport& run) {
  int first = 0;
  auto member = [&](std::string memo, double x, double y, double h) {
    // A first of 0 means no row yet, so the blank row and the heading come out just before the
    // first member, and not at all when there is none.
    if (first == 0) {
      run.blankRow();
      run.headingRow("ラップルコンクリート");
    }
    SheetRow r;
    r.memo = std::move(memo);
    // X leads the formula and needs no brackets; Y and H follow a "*" and get them when negative.
    // 1.7, 2.2 and 0.5 give "1.70*2.20*0.50".
    r.formula = DK_TermText(x) + "*" + bracketedTerm(DK_TermText(y)) + "*" + bracketedTerm(DK_TermText(h));
    r.unit = "m3";
    const int key = run.write(std::move(r));
    run.setWritten(Written::RP);
    if (first == 0) first = key;
  };

  auto& db = run.project();
  for (const auto rec : db.query("SELECT * FROM 土工事基礎ＣＳＶ WHERE (ラップル計算 = 1) AND (データ区分 = 0) ORDER BY キー")) {
    double x = concreteNum(rec, "Ｘ方向基礎断面寸法"), y = concreteNum(rec, "Ｙ方向基礎断面寸法");
    // For shape "D" only X comes from the list entry; Y stays the table's size.
    if (const auto e = run.footingEntry(rec.text("階"), rec.text("記号")); e && e->text("形状コード") == "D")
      x = concreteNum(*e, "断面長辺１");
    const double p = concreteNum(rec, "ラップル出幅");
    // The projection counts on both sides: 1.5 with 0.1 gives 1.7.
    x = concreteHalf2(x + 2 * p);
    y = concreteHalf2(y + 2 * p);
    // A positive size given for the rubble itself replaces the derived one as it is, without
    // projection or rounding.
    if (concreteNum(rec, "ラップルＸ") > 0) x = concreteNum(rec, "ラップルＸ");
    if (concreteNum(rec, "ラップルＹ") > 0) y = concreteNum(rec, "ラップルＹ");
    member(DK_PlaceMemo(rec.text("Ｘ方向通り名"), rec.text("Ｙ方向通り名"), "F", rec.text("記号")), x, y,
           concreteNum(rec, "ラップル高さ"));
  }

  // Both deduction loops share this one projection, where the table loops read one from each
  // record.
  const double p = run.rubbleSetting(0);
  PlanLists lists(run);
  const PlanRecordIndex footings(run.planRecords().footings);
  for (const FileLine& l : run.footingDeductions()) {
    const auto* rec = footings.find(l.field(1));
    if (!rec) continue;
    const std::string& mark = recordField(*rec, 3);
    const auto e = run.footingEntry(recordField(*rec, 4), mark);
    // A line without record, list entry or rubble is passed over silently. The lookup takes the
    // mark right-trimmed, the memo shows it as recorded.
    if (!e || !lists.rubbleExists("F", shell::trimRight(mark))) continue;
    member(DK_PlaceMemo(recordField(*rec, 6), recordField(*rec, 7), "F", mark), concreteNum(*e, "断面短辺１") + 2 * p,
           concreteNum(*e, "断面長辺１") + 2 * p, lists.rubbleValue("F", shell::trimRight(mark)));
  }

  for (const auto rec : db.query("SELECT * FROM 土工事連続基礎ＣＳＶ WHERE (ラップル計算 = 1) AND (データ区分 = 0) ORDER BY キー")) {
    const double w = concreteNum(rec, "ラップル出幅");
    member(DK_PlaceMemo(rec.text("場所Ｘ"), rec.text("場所Ｙ"), "F", rec.text("記号"), GridCut::Bytes),
           concreteHalf2(concreteNum(rec, "連続基礎巾") + 2 * w), concreteHalf2(concreteNum(rec, "連続基礎長さ") + 2 * w), concreteNum(rec, "ラップル高さ"));
  }

  const PlanRecordIndex continuous(run.planRecords().continuous);
  for (const FileLine& l : run.continuousDeductions()) {
    const auto* rec = continuous.find(l.field(1));
    if (!rec) continue;
    const std::string& mark = recordField(*rec, 3);
    const auto e = run.footingEntry(recordField(*rec, 4), mark);
    if (!e || !lists.rubbleExists("N", shell::trimRight(mark))) continue;
    // Field 9 is divided by 1000 and rounded to four decimals before the projection is added:
    // "2500" gives 2.5, and 2.7 with a projection of 0.1.
    const double length = shell::Marume(plan_link::leadingValue(recordField(*rec, 9)) / 1000, 4, 0);
    member(DK_PlaceMemo(recordField(*rec, 7), recordField(*rec, 8), "F", mark), concreteNum(*e, "断面短辺１") + 2 * p,
           length + 2 * p, lists.rubbleValue("N", shell::trimRight(mark)));
  }

  // Without a member row there is no range to add up, so no subtotal is written.
  if (first != 0) subtotalRow(run, "=RP", first, 1, "m3", 30);
}

// Where a hook calls two functions, they run in the order given here. The heading flag of
// belowGlBeams starts as false on each call of the hook.
void addMemberRows(Hooks& hooks) {
  hooks.excavateBeams = DK_NekiriHari;
  hooks.skimmingCorner = DK_SukitoriCorner;
  hooks.rubbleConcrete = DK_RupConcrete;
  hooks.footingSlabBedding = DK_Chigyou_SyobanRows;
  hooks.belowGlBeams = [](EarthworkImport& run, std::string_view kind) {
    bool heading = false;
    DK_GLConHari(run, kind, heading);
    DK_GLConHariPlan(run, kind, heading);
  };
  hooks.belowGlFootingSlabs = DK_GLConSyoban;
  hooks.belowGlSlabs = DK_GLConDoma;
  hooks.belowGlWalls = [](EarthworkImport& run) { DK_GLConKabe(run, DK_ReadKabeIdx(run.project())); };
  hooks.formworkFootingDeductions = DK_SuteDomeKisoDel;
  hooks.formworkContinuousDeductions = DK_SuteDomeRenzokuDel;
  hooks.formworkBeams = [](EarthworkImport& run, std::string_view kind) {
    DK_SuteDomeHari(run, kind);
    DK_SuteDomeHariDel(run, kind);
  };
}

}  // namespace estimator::earthwork::plan_import
