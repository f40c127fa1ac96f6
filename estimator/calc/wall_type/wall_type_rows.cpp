// Concrete (部材コード 1), formwork (2) and end formwork (小口型枠) of wall-type walls and openings.
#include "estimator/calc/common/bar_rules.h"
#include "estimator/calc/result/quantity.h"
#include "estimator/calc/wall_type/wall_type_step.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::wall_type {

using result::col;
using result::exactProduct;

namespace {

bool isOpening(const Entry& e) { return e.kind == RowKind::Fitting || e.kind == RowKind::SizedOpening; }

Currency magnitude(Currency v) { return v < Currency() ? -v : v; }

// The slab cut off the top of both faces (or one, 直上接続取合 "1").
Currency topDeduction(const WallTypeRun& run) {
  // The wall loses height only where the part above is "S". A blank mark takes the slab of the
  // wall's own storey, a mark with a leading blank is a size in millimetres (" 150" gives 0.15),
  // and other text is a slab mark.
  const Entry& h = run.header();
  if (h.aboveKind != "S") return Currency();
  std::optional<Currency> t;
  if (shell::trimSpaces(h.aboveMark).empty()) {
    const StoreyEntry* s = run.storeyAt(run.storey);
    t = s ? s->slab : Currency();
  } else if (h.aboveMark.front() == ' ') {
    const auto mm = common::fieldNumber(h.aboveMark, "直上接続記号寸法", 0, common::widthLimit(8), [&] { return run.where(); });
    t = Currency::fromDouble(mm.value_or(0) / 1000);
  } else {
    // A slab over this storey is listed at the storey above, the same k + 1 step the storey table
    // is built with.
    t = run.slabThickness(h.aboveMark, run.storey + 1);
  }
  if (!t) return Currency();
  if (h.aboveJoin == " ") return *t + *t;
  if (h.aboveJoin == "1") return *t;
  return Currency();
}

}  // namespace

void Concrete_Add(WallTypeRun& run) {
  const Entry& e = run.row();
  result::ResultRow r = run.resultRow(1);
  Currency height = run.wall.thickness, width, length;
  int places = 1;
  if (isOpening(e)) {
    // The negative height makes the quantity negative, so the opening is taken off the wall's
    // concrete.
    height = -height;
    width = round2(e.openingH);
    length = round2(e.openingW);
    places = e.placesN;
    // The area of one opening, without places or multiple, has to exceed the threshold after
    // rounding: 0.71 x 0.71 = 0.5041 becomes 0.50 and writes nothing at a threshold of 0.50.
    if (run.concreteThreshold >= round2(magnitude(exactProduct({width, length}, 4)))) return;
  } else {
    width = round2(run.wallH);
    length = round2(run.wallL);
  }
  r[col("コンクリート強度")] = run.wall.concrete;
  r[col("コンクリート高さ")] = height;
  r[col("コンクリート巾")] = width;
  r[col("コンクリート長さ")] = length;
  r[col("コンクリート個所")] = std::int64_t{places};
  r[col("コンクリート倍数")] = std::int64_t{run.lineMultiple};
  r[col("コンクリート数量")] = exactProduct({run.lineMultiple, places, height, width, length});
  run.results.write(r);
}

namespace {

void writeFormwork(WallTypeRun& run, Currency width, Currency length, int places) {
  result::ResultRow r = run.resultRow(2);
  r[col("型枠種別")] = run.wall.formwork;
  r[col("型枠巾")] = width;
  r[col("型枠長さ")] = length;
  r[col("型枠個所")] = std::int64_t{places};
  r[col("型枠倍数")] = std::int64_t{run.lineMultiple};
  r[col("型枠数量")] = exactProduct({run.lineMultiple, places, length, width});
  run.results.write(r);
}

}  // namespace

void Katawaku_Add(WallTypeRun& run) {
  const Entry& e = run.row();
  if (!isOpening(e)) {
    const Currency twoFaces = run.wallH + run.wallH;
    // With wallH 3.00 and a 0.15 slab cut off both faces, the width is 6.00 - 0.30 = 5.70.
    writeFormwork(run, round2(twoFaces - topDeduction(run)), round2(run.wallL), 1);
    return;
  }
  const Currency width = -round2(e.openingH), length = round2(e.openingW);
  // Both faces are deducted, hence twice the places. An opening too small for this row still goes
  // on to its reveal below.
  if (run.formworkThreshold < round2(magnitude(exactProduct({length, width}, 4))))
    writeFormwork(run, width, length, 2 * e.placesN);
  if (run.revealMode != 1 && run.revealMode != 2) return;
  // With no wall under the opening (直下接続部位 "D ") mode 1 leaves the bottom side out.
  const int across = run.revealMode == 1 && e.belowKind == "D " ? 1 : 2;
  // Two heights plus one or two widths: H 2.00 and W 0.90 give 5.80, or 4.90 with the bottom left
  // out.
  const Currency reveal = round2(e.openingH + e.openingH + exactProduct({across, e.openingW}, 4));
  if (exactProduct({run.lineMultiple, e.placesN, reveal, run.wall.thickness}) > Currency())
    writeFormwork(run, run.wall.thickness, reveal, e.placesN);
}

void Koguchi_Rows(WallTypeRun& run) {
  const Entry& h = run.header();
  const Currency area = round2(exactProduct({run.wall.thickness, run.wallH}, 4));
  // Mode 0 needs the rounded end area strictly above the threshold. The other modes look at
  // thickness alone, and exactly 0.2 qualifies.
  const bool qualifies = run.endMode == 0 ? area > run.endThreshold : run.wall.thickness >= result::exact("0.2");
  if (!qualifies) return;
  if (h.leftType == "T") run.writeEndFormwork(1);
  if (h.rightType == "T") run.writeEndFormwork(2);
}

}  // namespace estimator::calc::wall_type
