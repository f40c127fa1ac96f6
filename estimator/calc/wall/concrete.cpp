// Concrete of walls, basement walls and rectangular openings (部材コード 1).
#include "estimator/calc/result/quantity.h"
#include "estimator/calc/wall/wall_rows.h"
#include "estimator/calc/wall/wall_step.h"

namespace estimator::calc::wall {

namespace {

void writeConcrete(WallRun& run, const std::string& strength, Currency thickness, Currency width, Currency length, int places) {
  result::ResultRow r = concreteRow(run, strength, thickness, width, length, places);
  run.results.write(r);
}

}  // namespace

// Writes the concrete rows of the current element. A wall gives its gross area and, with a haunch,
// a minus row; a rectangular opening gives one minus row. Shaped openings write nothing here.
void Kabe_Con(WallRun& run) {
  const TakeoffRow& t = run.row();
  const Element& e = run.element();
  const Currency thickness = run.passValues.thickness;
  const int faces = faceMultiple(t);
  switch (e.kind) {
    case Kind::Wall:
    case Kind::Basement: {
      const bool base = e.kind == Kind::Basement;
      const std::string& strength = base ? run.basement.concrete : run.wall.concrete;
      writeConcrete(run, strength, thickness, e.clearHeight, e.length, faces);
      // The basement wall's haunch keeps its thickness unrounded.
      if (t.haunchDepth > Currency())
        writeConcrete(run, strength, base ? -run.basement.thickness : round2(-thickness), round2(t.haunchDepth),
                      round2(t.haunchLength), faces);
      break;
    }
    case Kind::Opening: {
      // The threshold is compared with the exact product, since rounding first could move an
      // opening across the limit. An opening of exactly the threshold is not deducted; with no
      // threshold set every one is.
      const Currency area = result::exactProduct({e.height, e.width});
      const Currency magnitude = area < Currency() ? -area : area;
      if (run.concreteThreshold && magnitude <= *run.concreteThreshold) return;
      // The negative thickness turns the row into a deduction.
      writeConcrete(run, run.wall.concrete, round2(-thickness), e.height, e.width, 1);
      break;
    }
    case Kind::Shaped:
      break;
  }
}

}  // namespace estimator::calc::wall
