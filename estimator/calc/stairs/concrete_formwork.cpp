// The concrete and formwork rows of the stairs: the flight (plain: a sloping slab carrying the
// steps; "L": a slab following the run and the rise), the landing and the stop formwork.
#include "estimator/calc/result/quantity.h"
#include "estimator/calc/stairs/stairs_run.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::stairs {

using result::col;
using result::exactProduct;
using result::marume;

namespace {

// None stands for any code other than blank or "L": such a flight gets neither concrete nor
// formwork, while its landing is still written.
enum class Shape { Plain, L, None };

Shape shapeOf(const Section& s) {
  const std::string t = shell::trimSpaces(s.shape);
  return t.empty() ? Shape::Plain : t == "L" ? Shape::L : Shape::None;
}

// 個所 is fixed at 1, so the product leaves it out.
void concrete(StairsRun& run, Currency height, Currency width, Currency length, int multiple) {
  result::ResultRow r = run.rowFor(1);
  r[col("コンクリート識別")] = std::int64_t{0};
  r[col("コンクリート強度")] = run.section->strength;
  r[col("コンクリート高さ")] = height;
  r[col("コンクリート巾")] = width;
  r[col("コンクリート長さ")] = length;
  r[col("コンクリート個所")] = std::int64_t{1};
  r[col("コンクリート倍数")] = std::int64_t{multiple};
  r[col("コンクリート数量")] = exactProduct({height, width, length, multiple});
  run.write(r);
}

// A row of quantity 0 is written only when `always`.
void formwork(StairsRun& run, Currency width, Currency length, std::int64_t places, int multiple, bool always) {
  // The quantity comes first so that a row to be dropped is never begun.
  const Currency q = exactProduct({width, length, places, multiple});
  if (!always && q == Currency()) return;
  const std::string& kind = run.section->formwork;
  result::ResultRow r = run.rowFor(2);
  r[col("型枠識別")] = std::int64_t{0};
  // Kind "0" only switches the soffit off; the faces that remain are stored under kind "1".
  r[col("型枠種別")] = kind == "0" ? std::string("1") : kind;
  r[col("型枠巾")] = width;
  r[col("型枠長さ")] = length;
  r[col("型枠個所")] = places;
  r[col("型枠倍数")] = std::int64_t{multiple};
  r[col("型枠数量")] = q;
  run.write(r);
}

}  // namespace

void Kaidan_Con(StairsRun& run) {
  const Section& s = *run.section;
  for (const TakeoffRow& t : run.group.rows) {
    run.row = &t;
    const Currency w = t.netWidth();
    const int m = t.flightMultiple();
    if (whole(t.length) > 0) {
      if (shapeOf(s) == Shape::Plain) {
        concrete(run, s.thickness, w, t.slopeLength(), m);
        // The steps are triangles on the slab, together half the tread times the full height. Ten
        // steps of 0.25 by 0.18 rise 1800, and 0.25 x 0.90 = 0.225 equals 10 x 0.25 x 0.18 / 2.
        concrete(run, s.tread, w, metresOf(t.height / 2), m);
      } else if (shapeOf(s) == Shape::L) {
        // One slab row for the run and one for the rise, both of the same thickness.
        concrete(run, s.thickness, w, metresOf(t.length), m);
        concrete(run, s.thickness, w, metresOf(t.height), m);
      }
    }
    // The landing depends on its short side alone, so a take-off row without a flight can still
    // have one.
    if (whole(t.shortSide) >= 1)
      concrete(run, s.landingThickness, metresOf(t.shortSide), metresOf(t.longSide), t.landingMultiple());
  }
  run.row = nullptr;
}

void Kaidan_Kata(StairsRun& run) {
  const Section& s = *run.section;
  const bool soffit = s.formwork != "0";  // 型枠種別 0: no soffit formwork
  const bool topCover = run.standard("上蓋型枠タイプ") == 1;
  for (const TakeoffRow& t : run.group.rows) {
    run.row = &t;
    const Currency w = t.netWidth();
    const int m = t.flightMultiple();
    const bool sides = t.connection == 1 || t.connection == 2;
    const Currency thickness = marume(s.thickness, 2);
    if (whole(t.length) > 0 && shapeOf(s) == Shape::Plain) {
      const Currency slope = t.slopeLength();
      // Without a soffit the length is 0, and formwork drops the row for its zero quantity.
      formwork(run, w, soffit ? slope : Currency(), 1, m, false);
      // The riser faces of all steps together are as high as the flight.
      formwork(run, w, metresOf(t.height), 1, m, false);
      Currency cover;
      if (topCover) {
        const std::int64_t n = run.steps(t);
        // One tread fewer than steps is covered: 12 steps of 0.25 give 11 x 0.25 = 2.75. Without
        // the cover setting or steps the length stays 0 and no row appears.
        if (n >= 1) cover = Currency::fromInt(n - 1) * s.tread;
      }
      formwork(run, w, cover, 1, m, false);
      if (sides) {
        // The stepped side faces are triangles too: riser 0.18 by half of a 2500 length is 0.18 x
        // 1.25 = 0.225 a side. The connection code, 1 or 2, is the number of sides.
        formwork(run, marume(s.riser, 2), metresOf(t.length / 2), t.connection, m, true);
        formwork(run, thickness, slope, t.connection, m, true);
      }
    } else if (whole(t.length) > 0 && shapeOf(s) == Shape::L) {
      // Soffit and top cover each add one horizontal face; with neither, the 0 places make the
      // quantity 0 and the row is dropped.
      const std::int64_t horizontal = topCover ? (soffit ? 2 : 1) : (soffit ? 1 : 0);
      formwork(run, w, metresOf(t.length), horizontal, m, false);
      // The rise always has one face formed, and the soffit setting adds the second.
      formwork(run, w, metresOf(t.height), soffit ? 2 : 1, m, true);
      if (sides) {
        formwork(run, thickness, metresOf(t.length), t.connection, m, true);
        formwork(run, thickness, metresOf(t.height), t.connection, m, true);
      }
    }
    if (whole(t.shortSide) > 0)
      formwork(run, metresOf(t.shortSide), soffit ? metresOf(t.longSide) : Currency(), 1, t.landingMultiple(), false);
    // Independent of the soffit setting, and written even if the quantity comes to 0.
    if (whole(t.stop) > 0)
      formwork(run, marume(s.landingThickness, 2), metresOf(t.stop), 1, t.landingMultiple(), true);
  }
  run.row = nullptr;
}

}  // namespace estimator::calc::stairs
