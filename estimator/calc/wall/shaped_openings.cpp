// Concrete and formwork of the shaped openings: deductions cut into the outline's rectangles
// when its area is above the threshold (a Null threshold deducts nothing), and the reveal.
#include "estimator/calc/wall/shaped_openings.h"

#include "estimator/calc/result/quantity.h"
#include "estimator/calc/wall/wall_rows.h"
#include "estimator/calc/wall/wall_step.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::wall {

using result::col;
using result::exact;

// The trimmed text is compared with each number's own spelling and not parsed, so "7" and " 7 "
// give 7 while "07", "7a", "0" and "14" give nothing.
std::optional<int> shapeNumber(std::string_view text) {
  const std::string t = shell::trimSpaces(text);
  for (int n = 1; n <= 13; ++n)
    if (t == std::to_string(n)) return n;
  return std::nullopt;
}

// Each outline is W × H less a cut of A × B, or a T whose stem is A or B wide, and two rectangles
// cover it without overlap. With W 2, H 3, A 0.5, B 1, shape 1 is 3 × 1.5 plus 2 × 0.5 = 5.5,
// which equals the area 6 − 0.5.
Outline outline(int shape, Currency w, Currency h, Currency a, Currency b) {
  Outline o;
  o.shape = shape;
  const Currency two = Currency::fromInt(2);
  if (shape == 13) {
    const Currency pi = exact("3.14");
    // Six decimals, rounded once to the two of the threshold test (at four first, 1.494954
    // would become 1.4950 and then 1.50).
    o.area = result::exactProduct({pi, w, w});
    o.rectangles = 1;
    // π stands as the height and W² as the length, so the shared height × length product gives the
    // circle's area; the second rectangle stays zero and the count of 1 keeps the loops off it.
    o.concrete[0] = {pi, w * w};
    o.formwork[0] = {pi, w * w};
    o.perimeter = two * w * pi;
    return o;
  }
  const Currency wa = w - a, hb = h - b;
  const Rectangle fullHeight{h, wa}, beside{hb, a}, fullWidth{hb, w}, below{b, wa}, extension{b, a};
  o.perimeter = two * w + two * h;
  if (shape <= 8) o.area = w * h - a * b;
  switch (shape) {
    case 1: o.formwork = {fullHeight, beside}, o.sides = {w, wa, h, hb}; break;
    case 2: o.formwork = {fullHeight, beside}, o.sides = {wa, w, h, hb}; break;
    case 3: o.formwork = {beside, fullHeight}, o.sides = {wa, w, hb, h}; break;
    case 4: o.formwork = {beside, fullHeight}, o.sides = {w, wa, hb, h}; break;
    // A notch inside a side, unlike one at a corner, adds its two depths to the perimeter: 2B here
    // and in shape 7, 2A in shapes 6 and 8.
    case 5: o.formwork = {fullWidth, below}, o.sides = {w, wa, h, h}, o.perimeter = o.perimeter + two * b; break;
    case 6: o.formwork = {fullHeight, beside}, o.sides = {w, w, h, hb}, o.perimeter = o.perimeter + two * a; break;
    case 7: o.formwork = {fullWidth, below}, o.sides = {wa, w, h, h}, o.perimeter = o.perimeter + two * b; break;
    case 8: o.formwork = {fullHeight, beside}, o.sides = {w, w, hb, h}, o.perimeter = o.perimeter + two * a; break;
    case 9: o.formwork = {fullWidth, extension}, o.sides = {w, a, hb, hb}; break;
    case 10: o.formwork = {fullHeight, extension}, o.sides = {wa, wa, h, b}; break;
    case 11: o.formwork = {fullWidth, extension}, o.sides = {a, w, hb, hb}; break;
    case 12: o.formwork = {fullHeight, extension}, o.sides = {wa, wa, b, h}; break;
    default: break;
  }
  // The area must equal the sum of the rectangles above. Shape 9 with W 3, H 2, A 1, B 0.5 gives 6
  // + 0.5 − 1.5 = 5, as do 1.5 × 3 and 0.5 × 1 together.
  if (shape == 9 || shape == 11) o.area = w * h + a * b - w * b;
  if (shape == 10 || shape == 12) o.area = w * h + a * b - h * a;
  o.concrete = o.formwork;
  return o;
}

namespace {

// A or B larger than W or H can turn an area negative, so the thresholds are compared by size
// alone.
Currency magnitude(Currency v) { return v < Currency() ? -v : v; }

Outline current(const WallRun& run, int shape) {
  const Element& e = run.element();
  return outline(shape, e.width, e.height, e.a, e.b);
}

}  // namespace

void Kaikou_Con_Keijou(WallRun& run, int shape) {
  const Outline o = current(run, shape);
  // The test is strict and follows the rounding: with a threshold of 0.50, an area of 0.504
  // becomes 0.50 and deducts nothing, while 0.506 becomes 0.51 and is deducted.
  if (!run.concreteThreshold || !(round2(magnitude(o.area)) > *run.concreteThreshold)) return;
  // The minus sign sits on the thickness alone, which makes each row's product a deduction.
  const Currency thickness = round2(-run.passValues.thickness);
  for (int k = 0; k < o.rectangles; ++k) {
    const Rectangle& rect = o.concrete[static_cast<std::size_t>(k)];
    result::ResultRow r = concreteRow(run, run.wall.concrete, thickness, rect.height, rect.length, 1);
    run.results.write(r);
  }
}

// The deduction and the reveal are independent: an opening too small to be deducted can still get
// its reveal row.
void Kaikou_Katawaku_Keijou(WallRun& run, int shape) {
  const Outline o = current(run, shape);
  const std::string& kind = run.wall.formwork;
  // Face kinds come from the wall that holds the opening, since its formwork is what the deduction
  // reduces.
  const TakeoffRow& host = hostRow(run);
  const int faces = run.passValues.faces;
  if (run.formworkThreshold && round2(magnitude(o.area)) > *run.formworkThreshold) {
    auto set = [&](const std::string& k, int places) {
      for (int i = 0; i < o.rectangles; ++i) {
        const Rectangle& rect = o.formwork[static_cast<std::size_t>(i)];
        // The circle's row keeps −3.14 as its height.
        const Currency width = o.rectangles == 1 ? -rect.height : round2(-rect.height);
        result::ResultRow r = formworkRow(run, k, width, round2(rect.length), places);
        run.results.write(r);
      }
    };
    if (!usesFaces(host)) {
      set(kind, faces);
    } else {
      // In a half-precast wall one face applies per pass and takes its kind; the other types
      // deduct both faces in separate rows of one place each, as their kinds may differ. Face 2
      // takes the pass's face count when it stands alone.
      const bool one = faceApplies(run, 1), two = faceApplies(run, 2);
      if (one) set(faceKind(host.face1, kind), 1);
      if (two) set(faceKind(host.face2, kind), one ? 1 : faces);
    }
  }
  if (run.revealMode != 1 && run.revealMode != 2) return;
  Currency length = o.perimeter;
  // Mode 1 leaves out the sides that name a connection, so the pointers must keep the order of the
  // outline's sides. The circle has no sides and keeps its whole perimeter.
  if (shape != 13 && run.revealMode == 1) {
    const TakeoffRow& t = run.row();
    const std::string* connections[] = {&t.top, &t.bottom, &t.left, &t.right};
    for (std::size_t k = 0; k < 4; ++k)
      if (!blank(*connections[k])) length = length - o.sides[k];
  }
  result::ResultRow r = formworkRow(run, kind, run.passValues.thickness, round2(length), 1);
  // A zero thickness, or a length used up by the connected sides, leaves no row.
  if (platform::db::asCurrency(r[col("型枠数量")]) > Currency()) run.results.write(r);
}

}  // namespace estimator::calc::wall
