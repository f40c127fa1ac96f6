// The rubble formwork item: the side formwork of each footing's and continuous footing's rubble
// block, perimeter times height, and its subtotal RK.
#include <cmath>
#include <map>

#include "estimator/earthwork/plan_import/earthwork_import.h"
#include "estimator/earthwork/plan_import/term_text.h"
#include "estimator/earthwork/plan_import/work_tables.h"
#include "estimator/lists/index/readers/index_reader.h"
#include "estimator/plan_link/link_text.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/rounding.h"

namespace estimator::earthwork::plan_import {

using platform::db::Rows;

namespace {

// NULL counts as 0, so the tests for > 0 further down take it as a size not given.
double rupNum(const Rows::Row& r, const char* column) {
  const auto& v = r[column];
  return platform::db::isNull(v) ? 0.0 : platform::db::asDouble(v);
}
// Rounds to four decimals by the current rounding mode, by default half to even, where Marume with
// mode 0 rounds half up.
double rupHalf(double v) { return std::nearbyint(v * 10000) / 10000; }

// X of a rubble block from the footing list entry's shape, p the projection.
double rubbleListX(const Rows::Row& e, double p) {
  // The code is trimmed before it is compared, so a blank one counts as a plain rectangle with the
  // short side as X.
  const std::string shape = shell::trimSpaces(e.text("形状コード"));
  const double a = rupNum(e, "断面短辺１"), b = rupNum(e, "断面長辺１"), c = rupNum(e, "断面短辺２"), d = rupNum(e, "断面長辺２");
  // Turns an area into the width of an equal rectangle of length b, rounded to two decimals, then
  // widens it by the projection on both sides. A b of 0 gives plain 0 instead of a division by
  // zero.
  auto perB = [&](double s) { return b == 0 ? 0.0 : shell::Marume(s / b, 2, 0) + 2 * p; };
  if (shape.empty()) return a + 2 * p;
  if (shape == "A") return a / 2 + 2 * p;
  // The rectangle less a triangle: a 2, b 3, c 1 and d 1 give 6 - 0.5 = 5.5, over 3 that is 1.83,
  // and with p 0.1 the result is 2.03.
  if (shape == "B") return perB(a * b - rupHalf(c / 2 * d));
  if (shape == "C") return perB(a * b - rupHalf(c * (b - d) / 2));
  if (shape == "D") return perB(a * b + c * d - rupHalf((a * d + c * b) / 2));
  // Half the short side by the two long sides, as the footing's bedding takes its area.
  if (shape == "E") return perB(rupHalf(rupHalf(a / 2) * (b + d)));
  if (shape == "F") return perB(a * b + a * d + rupHalf((c * b - c * d) / 2));
  // A code not listed gives 0, with no projection added.
  return 0;
}

std::string perimeter(double x, double y, double h, bool bracketY) {
  const std::string yt = DK_TermText(y);
  // A negative Y brings its own sign unless brackets are asked for: 1.5 and -0.2 give
  // "(1.50-0.20)", or "(1.50+(-0.20))" with bracketY. Looking at yt[0] needs no length test, as a
  // formatted number has at least one character.
  const std::string ys = bracketY ? "+" + bracketedTerm(yt) : (yt[0] == '-' ? yt : "+" + yt);
  return "(" + DK_TermText(x) + ys + ")*2*" + bracketedTerm(DK_TermText(h));
}

}  // namespace

// Goes through table footings, deducted footings, table continuous footings and deducted
// continuous footings in that order. Each source only works out X, Y and height; perimeter makes
// the formula and member writes the row.
void EarthworkImport::rubbleFormwork() {
  int first = 0;
  bool heading = false;
  auto member = [&](std::string memo, std::string formula, bool withHeading) {
    // The heading waits for the first row that asks for it. Only the two table queries do; the
    // deduction loops pass false.
    if (withHeading && !heading) {
      blankRow();
      headingRow("ラップル型枠");
      heading = true;
    }
    SheetRow r;
    r.memo = std::move(memo);
    r.formula = std::move(formula);
    r.unit = "㎡";
    const int key = write(std::move(r));
    setWritten(Written::RP);
    if (first == 0) first = key;
  };

  for (const auto rec : db_.query("SELECT * FROM 土工事基礎ＣＳＶ WHERE ラップル計算 = 1 AND データ区分 = 0 ORDER BY キー")) {
    const double p = rupNum(rec, "ラップル出幅"), sx = rupNum(rec, "Ｘ方向基礎断面寸法");
    double x = 0;
    // X is taken from the first source that has it: the rubble's own size, the stored footing size
    // with projection, then the list entry's shape. With none of them it stays 0.
    if (rupNum(rec, "ラップルＸ") > 0)
      x = rupNum(rec, "ラップルＸ");
    else if (sx > 0)
      x = shell::Marume(sx + 2 * p, 2, 0);
    else if (const auto e = footingEntry(rec.text("階"), rec.text("記号")))
      x = rubbleListX(*e, p);
    // Y has no fallback to the list entry: a stored size of 0 leaves just the two projections.
    const double y = rupNum(rec, "ラップルＹ") > 0 ? rupNum(rec, "ラップルＹ")
                                                   : shell::Marume(rupNum(rec, "Ｙ方向基礎断面寸法") + 2 * p, 2, 0);
    member(DK_PlaceMemo(rec.text("Ｘ方向通り名"), rec.text("Ｙ方向通り名"), "F", rec.text("記号")),
           perimeter(x, y, rupNum(rec, "ラップル高さ"), false), true);
  }
  const double p = rubbleSetting(0);
  PlanLists lists(*this);
  const PlanRecordIndex footingRecords(plan_records_.footings), continuousRecords(plan_records_.continuous);
  for (const FileLine& l : dk007_) {
    const auto* rec = footingRecords.find(l.field(1));
    if (!rec) continue;
    const std::string& mark = recordField(*rec, 3);
    const auto e = footingEntry(recordField(*rec, 4), mark);
    // A footing without list entry or rubble gives no row and no message.
    if (!e || !lists.rubbleExists("F", mark)) continue;
    member(DK_PlaceMemo(recordField(*rec, 6), recordField(*rec, 7), "F", mark),
           perimeter(rubbleListX(*e, p), rupNum(*e, "断面長辺１") + 2 * p, lists.rubbleValue("F", mark), false), false);
  }
  for (const auto rec : db_.query("SELECT * FROM 土工事連続基礎ＣＳＶ WHERE ラップル計算 = 1 AND データ区分 = 0 ORDER BY キー")) {
    const double rp = rupNum(rec, "ラップル出幅");
    // Place names are cut at six Shift-JIS bytes here, which is three double-byte characters.
    member(DK_PlaceMemo(rec.text("場所Ｘ"), rec.text("場所Ｙ"), "F", rec.text("記号"), GridCut::Bytes),
           perimeter(shell::Marume(rupNum(rec, "連続基礎巾") + 2 * rp, 2, 0), shell::Marume(rupNum(rec, "連続基礎長さ") + 2 * rp, 2, 0),
                     rupNum(rec, "ラップル高さ"), false),
           true);
  }
  for (const FileLine& l : dk008_) {
    const auto* rec = continuousRecords.find(l.field(1));
    if (!rec) continue;
    const std::string& mark = recordField(*rec, 3);
    const auto e = footingEntry(recordField(*rec, 4), mark);
    if (!e || !lists.rubbleExists("N", mark)) continue;
    const double length = shell::Marume(plan_link::leadingValue(recordField(*rec, 9)) / 1000, 4, 0);
    member(DK_PlaceMemo(recordField(*rec, 7), recordField(*rec, 8), "F", mark),
           perimeter(rupNum(*e, "断面短辺１") + 2 * p, length + 2 * p, lists.rubbleValue("N", mark), true), false);
  }
  if (!written(Written::RP)) return;
  SheetRow total;
  total.memo = std::string(18, ' ') + "（計）";
  total.symbol = "=RK";
  total.unit = "㎡";
  total.from = std::to_string(first);
  // Taken before the total is written, so the range ends at the row ahead of it and the total does
  // not include itself.
  total.to = std::to_string(lastKey());
  total.element = 1;
  total.account = 30;
  write(std::move(total));
}

}  // namespace estimator::earthwork::plan_import
