#include "estimator/calc/foundation/bar_math.h"
#include "estimator/calc/foundation/foundation_steps.h"
#include "estimator/calc/foundation/section.h"
#include "estimator/calc/result/quantity.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::foundation {

using namespace math;
using result::col;

namespace {

// One concrete row with its three dimensions; always: a body piece is written even at volume 0.
void writePiece(FoundationRun& run, Currency first, Currency second, Currency third, bool always) {
  const int n = run.multiple();
  const Currency volume = R2(first * second * third * n);
  // The test is on the rounded volume, so an end piece of 0.004 is dropped as well as one of 0.
  if (!always && volume == kZero) return;
  result::ResultRow r = run.resultRow(1);
  r[col("コンクリート識別")] = std::int64_t{0};
  r[col("コンクリート強度")] = (*run.row)[field("コンクリート強度")];
  r[col("コンクリート高さ")] = first;
  r[col("コンクリート巾")] = second;
  r[col("コンクリート長さ")] = third;
  r[col("コンクリート個所")] = std::int64_t{1};
  r[col("コンクリート倍数")] = std::int64_t{n};
  r[col("コンクリート数量")] = volume;
  run.results.write(r);
}

void bodyPieces(FoundationRun& run, const Section& s) {
  const WorkRow& w = *run.row;
  const Currency cl = w.money(field("芯寸法"));
  const Currency la = w.money(field("左端部Ａ")), lb = w.money(field("左端部Ｂ")), lc = w.money(field("左端部Ｃ"));
  const Currency ra = w.money(field("右端部Ａ")), rb = w.money(field("右端部Ｂ")), rc = w.money(field("右端部Ｃ"));
  auto piece = [&](Currency a, Currency b, Currency c) { writePiece(run, a, b, c, true); };
  const std::string& shape = s.shape;
  if (shape.empty()) {
    // A negative h2 defines no piece.
    if (s.h2 == kZero) piece(s.s1, s.l1, R2(s.h1));
    if (s.h2 > kZero) {
      piece(s.s1, s.l1, R2(s.h1 - s.h2));
      // The frustum formula h2 / 6 × (l1 (2 s1 + s2) + l2 (2 s2 + s1)) spread over the three
      // factors: s1 = l1 = 2, s2 = l2 = 1 and h2 = 0.6 give 0.1 × 1 × 14 = 1.4.
      piece(R2(s.h2 / Currency::fromInt(6)), kOne, R2(s.l1 * (kTwo * s.s1 + s.s2) + s.l2 * (kTwo * s.s2 + s.s1)));
    }
  } else if (shape == "A") {
    piece(R2(s.s1 / kTwo), s.l1, R2(s.h1));
  } else if (shape == "B") {
    piece(s.s1, s.l1, R2(s.h1));
    // A negative row takes off the cut corner, a triangle of s2 by l2.
    piece(-R2(s.s2 / kTwo), s.l2, R2(s.h1));
  } else if (shape == "C") {
    piece(s.s1, s.l1, R2(s.h1));
    // Two corner triangles in one negative row, hence no further halving.
    piece(-s.s2, R2((s.l1 - s.l2) / kTwo), R2(s.h1));
  } else if (shape == "D") {
    piece(s.h1, kOne, R2(s.s1 * s.l1 + s.s2 * s.l2 - (s.s1 * s.l2 + s.s2 * s.l1) / kTwo));
  } else if (shape == "E") {
    piece(R2(s.s1 / kTwo), s.l1 + s.l2, R2(s.h1));
  } else if (shape == "F") {
    // The rectangle less four corner triangles, as an area with width 1: s1 = l1 = 3 and s2 = l2 =
    // 1 give (9 + 3 + 3 - 1) / 2 = 7, which is 9 - 2.
    piece(s.h1, kOne, R2((s.s1 * s.l1 + s.s1 * s.l2 + s.s2 * s.l1 - s.s2 * s.l2) / kTwo));
  } else if (shape == "G") {
    piece(s.h1 - s.h2, s.s1, R2(cl - la - ra));
    piece(s.h2, s.s2, R2(cl - lb - rb));
  } else if (shape == "H") {
    // For H and J l1 is the height of the haunch and not a plan length; its row uses the mean
    // width and the C deductions.
    piece(R2(s.h1 - s.h2 - s.l1), s.s1, R2(cl - la - ra));
    piece(s.l1, R2((s.s1 + s.s2) / kTwo), R2(cl - lc - rc));
    piece(s.h2, s.s2, R2(cl - lb - rb));
  } else if (shape == "I") {
    // Only the projections on both sides count here; the middle strip of width s2 is left out.
    piece(s.beamFooting(), s.s1 - s.s2, R2(cl - la - ra));
  } else if (shape == "J") {
    piece(R2(s.beamFootingJ()), s.s1 - s.s2, R2(cl - la - ra));
    piece(s.l1, R2((s.s1 - s.s2) / kTwo), R2(cl - lc - rc));
  }
}

// The pieces an E end adds back (xa, xb, xc: the end's deductions).
void eEndPieces(FoundationRun& run, const Section& s, Currency xa, Currency xb, Currency xc) {
  auto piece = [&](Currency a, Currency b, Currency c) { writePiece(run, a, b, c, false); };
  // The width of one side's projection; the doubled lengths below cover both sides. With s1 1.2,
  // s2 0.6 and xa 0.3, 0.3 × 0.6 equals the 0.6 × 0.3 the body left out.
  const Currency half = R3((s.s1 - s.s2) / kTwo);
  if (s.shape == "G") {
    piece(s.h1 - s.h2, s.s1, R2(xa));
    piece(s.h2, s.s2, R2(xb));
  } else if (s.shape == "H") {
    piece(s.h1 - s.h2 - s.l1, s.s1, R2(xa));
    piece(s.l1, s.s2, R2(xc));
    piece(s.l1 / kTwo, half, R2(kTwo * xc));
    piece(s.h2, s.s2, R2(xb));
  } else if (s.shape == "I") {
    piece(s.beamFooting(), half, R2(kTwo * xa));
  } else if (s.shape == "J") {
    piece(s.beamFootingJ(), half, R2(kTwo * xa));
    piece(s.l1 / kTwo, half, R2(kTwo * xc));
  }
}

// The run-on pieces of an F end of I and J (xa is the negative run-on length).
void fEndPieces(FoundationRun& run, const Section& s, Currency xa) {
  auto piece = [&](Currency a, Currency b, Currency c) { writePiece(run, a, b, c, false); };
  if (s.shape == "I") {
    // The body is already longer by the negative xa, but only at its side projections, so the
    // strip of width s2 is added here. G and H need nothing, as their body rows span the full
    // width.
    piece(s.beamFooting(), s.s2, R2(-xa));
  } else if (s.shape == "J") {
    piece(s.beamFootingJ(), s.s2, R2(-xa));
    piece(s.l1 / kTwo, s.s2, R2(-xa));
  }
}

}  // namespace

// Each end is tested by itself, so one member may have an E end and an F end. For a footing shape
// the end pieces match no branch and write nothing.
void Kiso_ConKeisan(FoundationRun& run) {
  const WorkRow& w = *run.row;
  const Section s = section(w);
  bodyPieces(run, s);
  const bool leftE = shell::trimSpaces(w.text(field("左端部タイプ"))) == "E";
  const bool rightE = shell::trimSpaces(w.text(field("右端部タイプ"))) == "E";
  if (leftE) eEndPieces(run, s, w.money(field("左端部Ａ")), w.money(field("左端部Ｂ")), w.money(field("左端部Ｃ")));
  if (rightE) eEndPieces(run, s, w.money(field("右端部Ａ")), w.money(field("右端部Ｂ")), w.money(field("右端部Ｃ")));
  if (shell::trimSpaces(w.text(field("左端部タイプ"))) == "F") fEndPieces(run, s, w.money(field("左端部Ａ")));
  if (shell::trimSpaces(w.text(field("右端部タイプ"))) == "F") fEndPieces(run, s, w.money(field("右端部Ａ")));
}

}  // namespace estimator::calc::foundation
