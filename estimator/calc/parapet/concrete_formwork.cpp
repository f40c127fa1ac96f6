// The concrete and formwork rows of a parapet take-off row by the section's shape: the body
// ("A" to "C", "E") and the chin ("A", "C", "D", "E"), the chin shortened by the parapets met at
// its ends.
#include "estimator/calc/parapet/parapet_run.h"
#include "estimator/calc/result/quantity.h"

namespace estimator::calc::parapet {

using result::col;
using result::exactProduct;
using result::marume;

namespace {

// Writes one 部材コード 1 row. The constant 1 in the product matches the 個所 column, and パラ個所 is the
// multiplier: 0.60 × 0.15 × 5.00 for 2 places gives 0.9.
void concrete(ParapetRun& run, Currency height, Currency width, Currency length) {
  result::ResultRow r = run.rowFor(1);
  r[col("コンクリート識別")] = std::int64_t{0};
  r[col("コンクリート強度")] = run.section->strength;
  r[col("コンクリート高さ")] = height;
  r[col("コンクリート巾")] = width;
  r[col("コンクリート長さ")] = length;
  r[col("コンクリート個所")] = std::int64_t{1};
  r[col("コンクリート倍数")] = std::int64_t{run.row->places};
  r[col("コンクリート数量")] = exactProduct({height, width, length, 1, run.row->places});
  run.write(r);
}

// places counts equal pieces within one parapet and is multiplied by パラ個所 as well.
void formwork(ParapetRun& run, Currency width, Currency length, int places) {
  result::ResultRow r = run.rowFor(2);
  r[col("型枠識別")] = std::int64_t{0};
  r[col("型枠種別")] = run.section->formwork;
  r[col("型枠巾")] = width;
  r[col("型枠長さ")] = length;
  r[col("型枠個所")] = std::int64_t{places};
  r[col("型枠倍数")] = std::int64_t{run.row->places};
  r[col("型枠数量")] = exactProduct({run.row->places, places, width, length});
  run.write(r);
}

// The chin between the parapets met at its ends.
Currency chinLength(const ParapetRun& run) {
  // Reads the ends, so findEnds() must have run for this row and storey. With half widths of 0.25
  // at both ends a span of 5.00 leaves 4.50.
  return marume(run.row->span - run.left.halfWidth - run.right.halfWidth, 2);
}

}  // namespace

// A shape outside "A" to "E" writes nothing.
void Con_Keisan(ParapetRun& run) {
  const Section& s = *run.section;
  const Currency span = run.row->span;
  // A chin of uneven height counts with its mean, so 0.10 and 0.14 give 0.12; equal heights are
  // taken unrounded.
  const Currency chinHeight = s.chinHeight1 == s.chinHeight2 ? s.chinHeight1 : marume((s.chinHeight1 + s.chinHeight2) / Currency::fromInt(2), 2);
  if (s.shape == "A" || s.shape == "C") {
    concrete(run, s.height, s.thickness, span);
    concrete(run, chinHeight, s.chinWidth1, chinLength(run));
  } else if (s.shape == "B") {
    concrete(run, s.height, s.thickness, span);
  } else if (s.shape == "D") {
    concrete(run, chinHeight, s.chinWidth1, span);
  } else if (s.shape == "E") {
    // The body narrows: with 厚 0.20, アゴ巾１ 0.30 and アゴ巾２ 0.40 the width is 0.20 less half of 0.10,
    // which is 0.15.
    concrete(run, s.height, marume(s.thickness - (s.thickness + s.chinWidth1 - s.chinWidth2) / Currency::fromInt(2), 2), span);
    concrete(run, chinHeight, s.chinWidth1, chinLength(run));
  }
}

void Para_Katawaku(ParapetRun& run) {
  const Section& s = *run.section;
  const Currency span = run.row->span;
  // Both faces go into one row as a doubled width.
  const Currency faces = s.height + s.height;
  if (s.shape == "A" || s.shape == "C" || s.shape == "E") {
    formwork(run, faces, span, 1);
    formwork(run, s.chinWidth1, chinLength(run), 1);
  } else if (s.shape == "B") {
    formwork(run, faces, span, 1);
  } else if (s.shape == "D") {
    formwork(run, s.chinHeight1 + s.chinWidth1, span, 1);
    // Each stop closes one chin end, a piece of chin height by chin width.
    if (run.row->stops >= 1) formwork(run, s.chinHeight1, s.chinWidth1, run.row->stops);
  }
}

}  // namespace estimator::calc::parapet
