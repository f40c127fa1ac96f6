/*
 * Turns the spans of the run's current record into concrete, formwork and mesh rows. voidSlab does
 * the concrete and formwork of a void slab in one go; an ordinary slab goes through slabConcrete,
 * slabFormwork and slabMesh, and the area slabConcrete returns is an input of slabFormwork, so the
 * concrete is worked out first. Openings are spans with a negative x and drop out up to a
 * threshold that is separate for concrete, formwork and mesh. For floor kind 5 the record's pass
 * decides which sizes and rows are taken.
 */
#include "estimator/calc/floor/one_by_one/one_by_one_steps.h"

#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/dimension_text.h"

namespace estimator::calc::floor::one_by_one {

using platform::db::asCurrency;
using platform::db::asInt;
using platform::db::asText;
using result::exactProduct;
using result::marume;

namespace {

// The record's floor row must be set before any quantity is asked for, as the pointer is
// dereferenced unchecked.
const Rows::Row& floorRow(const OneByOneRun& run) { return *run.record.floor; }
Currency money(const OneByOneRun& run, std::string_view column) { return asCurrency(floorRow(run)[column]); }
std::string text(const OneByOneRun& run, std::string_view column) { return asText(floorRow(run)[column]); }
std::int64_t element(const OneByOneRun& run) { return asInt(floorRow(run)["集計部位コード"]); }
// 止め型枠 takes 部位コード where 集計部位コード is Null.
std::int64_t stopElement(const OneByOneRun& run) {
  const auto& v = floorRow(run)["集計部位コード"];
  return platform::db::isNull(v) ? asInt(floorRow(run)["部位コード"]) : asInt(v);
}
int floorKind(const OneByOneRun& run) { return static_cast<int>(asInt(floorRow(run)["床種別コード"])); }

// An opening not larger than the threshold is not deducted; returns the span's area under it.
Currency underThreshold(Currency x, Currency y, std::int64_t count, Currency threshold) {
  // The sign is carried by x alone. The threshold is compared with one opening, before the count
  // multiplies it, and an opening equal to it still gives 0. With a threshold of 0.5, x -0.5 and y
  // 1 give 0, while x -1, y 1 and count 2 give -2.
  if (x >= Currency()) return exactProduct({x, y, count});
  const Currency a = exactProduct({-x, y});
  return a <= threshold ? Currency() : exactProduct({x, y, count});
}

// A form kind of "0" is an explicit none, so it yields no row, just like an empty one.
bool given(std::string_view t) { return !t.empty() && t != "0"; }

// Reached only when concrete is measured, since both callers get here inside that condition. Spans
// signed "-" are openings and get no row.
void stopFormwork(OneByOneRun& run, Currency thickness) {
  for (const Span& s : run.record.spans)
    if (shell::trimSpaces(s.sign) != "-")
      run.writeStopFormwork(stopElement(run), s.x, s.y, s.count, Get_TomeNagasa(s.x, s.y, s.instruction), thickness);
}

// The footings inside a mat slab, as a breakdown line taken off its area.
void foundationRow(OneByOneRun& run, const std::string& strength, std::int64_t el) {
  const Currency F = run.record.foundation;
  // The factors -1, F and 1 multiply to the given area: F 2.5 shows as -1 x 2.5 x 1 = -2.5. The
  // net row has F taken off already, so this line explains the deduction and does not make it
  // again.
  if (F <= Currency()) return;
  Concrete b;
  b.id = 1;
  b.strength = strength;
  b.thickness = Currency::fromInt(-1);
  b.width = F;
  b.length = Currency::fromInt(1);
  b.given = -F;
  b.useGiven = true;
  b.element = el;
  Ins_Con(run, b);
}

}  // namespace

void voidSlab(OneByOneRun& run) {
  Record& rec = run.record;
  const Currency F = rec.foundation;
  const std::int64_t el = element(run);
  const std::string strength = text(run, "コンクリート強度");
  if (run.measures.concrete == 1) {
    Currency T;
    // The area is kept in the span for the breakdown loop below, which must run before the
    // formwork part overwrites it with its own threshold.
    for (Span& s : rec.spans) T += (s.area = underThreshold(s.x, s.y, s.count, run.concreteOpening));
    Concrete net;
    net.strength = strength;
    net.thickness = money(run, "平均厚");
    net.width = Currency::fromInt(1);
    net.length = T - F;
    net.element = el;
    Ins_Con(run, net);
    for (const Span& s : rec.spans) {
      // An opening under the threshold has area 0 and so leaves no breakdown line.
      if (s.area == Currency()) continue;
      Concrete b;
      b.id = 1;
      b.strength = strength;
      b.thickness = s.x;
      b.width = s.y;
      b.length = Currency::fromInt(1);
      b.count = s.count;
      b.given = s.area;
      b.useGiven = true;
      b.element = el;
      Ins_Con(run, b);
    }
    foundationRow(run, strength, el);
    stopFormwork(run, money(run, "ボイド厚"));
  }
  if (run.measures.formwork == 1) {
    Currency FT;
    // Measured afresh because an opening may count for formwork and not for concrete, or the
    // reverse.
    for (Span& s : rec.spans) FT += (s.area = underThreshold(s.x, s.y, s.count, run.formworkOpening));
    const std::string kind = text(run, "型枠種別");
    // A kind of "0" stops the bottom and the top rows alike, even when the record names its own; a
    // record's bottom of "0" stops the bottom row alone.
    if (kind != "0") {
      const std::string bottom = rec.formBottom.empty() ? kind : rec.formBottom;
      if (bottom != "0") Ins_Katawaku(run, bottom, Currency::fromInt(1), FT - F, 1, el, 1, 0);
      if (given(rec.formTop)) Ins_Katawaku(run, rec.formTop, Currency::fromInt(1), FT - F, 1, el, 1, 0);
    }
    const std::string side = sideKind(kind, rec.formSide);
    const Currency thickness = money(run, "ボイド厚");
    for (const Span& s : rec.spans) {
      if (side.empty()) break;
      if (s.x > Currency() && s.y > Currency()) {
        std::string pattern;
        for (const auto& i : s.instruction) pattern += i == "X" ? 'X' : ' ';
        for (const SidePart& p : sideFormwork(pattern, s.x, s.y, thickness, thickness, Currency(), true))
          Ins_KatawakuPC(run, side, p.height, p.length, s.count, el, 1, Currency(), 0);
      } else if (shell::trimSpaces(s.sign) == "-") {
        // The edge of an opening is its full perimeter from absolute sizes: x -1.2 and y 0.8 give
        // (1.2 + 0.8) x 2 = 4.0. No threshold applies, so small openings get their edge formwork
        // too.
        const Currency around = ((s.x < Currency() ? -s.x : s.x) + (s.y < Currency() ? -s.y : s.y)) * std::int64_t{2};
        Ins_KatawakuKaiko(run, side, marume(run.voidEdgeWidth(floorRow(run)), 2), marume(around, 2), s.count, el);
      }
    }
  }
}

Currency slabConcrete(OneByOneRun& run) {
  Record& rec = run.record;
  const int kind = floorKind(run);
  // Kind 5 in pass 1 is measured on xb and yb; every other case uses xw and yw.
  const bool plank = kind == 5 && rec.pass == 1;
  const Currency F = rec.foundation;
  std::vector<Currency> as;
  Currency T;
  for (const Span& s : rec.spans) {
    const Currency xs = plank ? s.xb : s.xw, ys = plank ? s.yb : s.yw;
    as.push_back(underThreshold(xs, ys, s.count, run.concreteOpening));
    T += as.back();
  }
  // The area is returned even when concrete is not measured, and still includes the foundation;
  // slabFormwork takes that off itself.
  if (run.measures.concrete != 1) return T;
  const std::int64_t el = element(run);
  Concrete base;
  base.strength = text(run, "コンクリート強度");
  base.element = el;
  base.floorKind = kind;
  base.deduction = money(run, "減厚分");
  base.plank = money(run, "オムニア厚");
  base.pass = rec.pass;

  Concrete net = base;
  const Currency ratio = money(run, "コンクリート面積比");
  // A negative net area moves its sign to the thickness, so the length stays positive: T 3, F 5
  // and ratio 0.2 give thickness -0.2 and length 2.
  net.thickness = T - F >= Currency() ? ratio : -ratio;
  net.length = T - F >= Currency() ? T - F : F - T;
  net.width = Currency::fromInt(1);
  Ins_Con(run, net);
  for (std::size_t k = 0; k < rec.spans.size(); ++k) {
    if (as[k] == Currency()) continue;
    const Span& s = rec.spans[k];
    Concrete b = base;
    b.id = 1;
    b.thickness = plank ? s.xb : s.xw;
    b.width = plank ? s.yb : s.yw;
    b.length = Currency::fromInt(1);
    b.count = s.count;
    b.given = as[k];
    b.useGiven = true;
    Ins_Con(run, b);
  }
  if ((kind == 3 || kind == 4) && run.stripConcrete == 1) {
    std::array<Currency, 4> sums{};
    for (const Strip& st : rec.strips)
      for (std::size_t e = 0; e < 4; ++e) sums[e] += st.area[e];
    GenatsuCon_Keisan(run, T, sums);
  }
  // Haunches need a net area strictly above 0, and each side is counted twice.
  if (T - F > Currency() && (kind == 1 || kind == 7)) {
    if (money(run, "短辺ハンチ成") > Currency())
      Ins_ConHanchi(run, rec.shortHaunch, text(run, "短辺ハンチ形状"), money(run, "短辺ハンチ成"), money(run, "短辺ハンチ長さ"), 2,
                    0, el);
    if (money(run, "長辺ハンチ成") > Currency())
      Ins_ConHanchi(run, rec.longHaunch, text(run, "長辺ハンチ形状"), money(run, "長辺ハンチ成"), money(run, "長辺ハンチ長さ"), 2,
                    0, el);
  }
  foundationRow(run, base.strength, el);
  // Kind 5 gets its stop formwork in pass 1 alone, so the other pass does not repeat it.
  if (kind != 5 || rec.pass == 1) stopFormwork(run, money(run, "コンクリート厚"));
  return T;
}

void GenatsuCon_Keisan(OneByOneRun& run, Currency area, const std::array<Currency, 4>& stripSums) {
  const Record& rec = run.record;
  // The foundation area compared as it is, not as a whole number.
  if (area - rec.foundation < Currency() || rec.strips.empty()) return;
  Concrete base;
  base.strength = text(run, "コンクリート強度");
  base.element = element(run);
  base.floorKind = floorKind(run);
  base.pass = rec.pass;
  // Each edge with at least one flagged strip gets a sum row, followed directly by the breakdown
  // lines of its flagged strips.
  for (std::size_t e = 0; e < 4; ++e) {
    bool any = false;
    for (const Strip& st : rec.strips) any = any || st.flag[e];
    if (!any) continue;
    Concrete sum = base;
    sum.thickness = money(run, "減厚分");
    sum.width = Currency::fromInt(1);
    sum.length = stripSums[e];
    Ins_ConGenatsu(run, sum);
    for (const Strip& st : rec.strips) {
      if (!st.flag[e]) continue;
      Concrete b = base;
      b.id = 1;
      b.thickness = st.width[e];
      b.width = st.length[e];
      b.length = Currency::fromInt(1);
      b.count = st.count;
      b.given = st.area[e];
      b.useGiven = true;
      Ins_ConGenatsu(run, b);
    }
  }
}

void slabFormwork(OneByOneRun& run, Currency concreteArea) {
  Record& rec = run.record;
  const int kind = floorKind(run);
  const std::int64_t el = element(run);
  const Currency F = rec.foundation;
  const Currency one = Currency::fromInt(1);
  Currency FT;
  for (Span& s : rec.spans) FT += (s.area = underThreshold(s.x, s.y, s.count, run.formworkOpening));
  const auto takesPart = [&](const Span& s) {
    // Strictly greater, to agree with underThreshold: an opening exactly at the threshold is left
    // out in both.
    return s.xb >= Currency() || exactProduct({-s.xb, s.yb}) > run.formworkOpening;
  };
  const std::string floorKindText = text(run, "型枠種別");
  if (rec.source == 9) {
    if (kind != 5 || rec.pass == 1) {
      std::string type;
      // An empty bottom kind falls back on the floor row's kind, provided the row has floor
      // formwork; "0" leaves the type empty and no bottom row is written.
      if (rec.formBottom.empty()) {
        if (floorKindText != "0" && asInt(floorRow(run)["床型枠有無"]) != 0) type = floorKindText;
      } else if (rec.formBottom != "0") {
        type = rec.formBottom;
      }
      if (!type.empty()) {
        // With the flag set, each span gets its own row on xb and yb and the foundation is not
        // taken off; otherwise one row carries the whole net area.
        if (rec.bearingFlag) {
          for (const Span& s : rec.spans)
            if (takesPart(s)) Ins_Katawaku(run, type, s.xb, s.yb, s.count, el, kind, rec.pass);
        } else {
          Ins_Katawaku(run, type, one, FT - F, 1, el, kind, rec.pass);
        }
      }
    }
    if (given(rec.formTop) && (kind != 5 || rec.pass == 0)) {
      if (rec.supportFlag) {
        for (const Span& s : rec.spans)
          if (takesPart(s)) Ins_Katawaku(run, rec.formTop, s.xw, s.yw, s.count, el, kind, rec.pass);
      } else {
        // Uses the concrete area, so openings here follow the concrete threshold and not the
        // formwork one.
        Ins_Katawaku(run, rec.formTop, one, concreteArea - F, 1, el, kind, rec.pass);
      }
    }
  } else {
    if (given(rec.formBottom)) Ins_Katawaku(run, rec.formBottom, one, FT - F, 1, el, 1, 0);
    if (given(rec.formTop)) Ins_Katawaku(run, rec.formTop, one, FT - F, 1, el, 1, 0);
    const Currency ratio = money(run, "床型枠面積比");
    // The test is for empty, not for given: a top kind of "0" suppresses this row as well as the
    // top row.
    if (ratio > Currency() && rec.formTop.empty()) Ins_Katawaku(run, floorKindText, ratio, FT - F, 1, el, 1, 0);
  }

  const std::string side = sideKind(floorKindText, rec.formSide);
  if (!side.empty()) {
    const Currency q = money(run, "コンクリート厚");
    // Chosen so that q and v average to the ratio: q 0.15 and ratio 0.18 give v 0.21.
    const Currency v = money(run, "コンクリート面積比") * std::int64_t{2} - q;
    const Currency g = (kind == 3 || kind == 4) ? money(run, "減厚分") : Currency();
    for (const Span& s : rec.spans) {
      if (!(s.x > Currency() && s.y > Currency())) continue;
      std::string pattern;
      // Kind 7 takes an edge as free when it has no neighbour, and measures it on xw and yw; the
      // other kinds go by the "X" instruction.
      for (std::size_t e = 0; e < 4; ++e)
        pattern += (kind == 7 ? s.noNeighbour[e] : s.instruction[e] == "X") ? 'X' : ' ';
      for (const SidePart& p : sideFormwork(pattern, kind == 7 ? s.xw : s.x, kind == 7 ? s.yw : s.y, q, v, g, false))
        Ins_KatawakuPC(run, side, p.height, p.length, s.count, el, kind, money(run, "オムニア厚"), rec.pass);
    }
  }

  if (kind != 5 || rec.pass == 0)
    for (const Span& s : rec.spans) {
      const auto count = static_cast<std::int16_t>(s.count);
      if (s.ha != Currency()) run.writeHighPlace(el, s.ha, shell::lookups::Sunpo_Str(s.hx, s.hy, count, 1));
      if (s.hs != Currency()) run.writeHighPlace(el, s.hs, shell::lookups::Sunpo_Str(s.ht, s.hl, count, 1));
    }

  if (money(run, "短辺ハンチ成") > Currency())
    Ins_KatawakuHanchi(run, rec.shortHaunch, text(run, "短辺ハンチ形状"), money(run, "短辺ハンチ成"), rec.formBottom, el);
  if (money(run, "長辺ハンチ成") > Currency())
    Ins_KatawakuHanchi(run, rec.longHaunch, text(run, "長辺ハンチ形状"), money(run, "長辺ハンチ成"), rec.formBottom, el);
}

void slabMesh(OneByOneRun& run) {
  const Record& rec = run.record;
  const int kind = floorKind(run);
  if (kind == 5 && rec.pass != 0) return;
  // An opening of exactly the threshold is dropped: with 0.5, uw -0.5 gives no row and -0.6 is
  // passed on as a negative area.
  for (const Span& s : rec.spans)
    if (s.uw >= Currency() || s.uw < -run.rebarOpening) Ins_Mesh(run, s.uw, s.count, element(run), kind, rec.pass);
}

}  // namespace estimator::calc::floor::one_by_one
