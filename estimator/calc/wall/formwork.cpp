// Formwork of walls, basement walls and rectangular openings (部材コード 2): gross or face rows,
// haunch deductions, stop formwork at free ends, opening deductions and reveals.
#include "estimator/calc/result/quantity.h"
#include "estimator/calc/wall/wall_rows.h"
#include "estimator/calc/wall/wall_step.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::wall {

using result::col;

namespace {

void write(WallRun& run, const std::string& kind, Currency width, Currency length, int places) {
  result::ResultRow r = formworkRow(run, kind, width, length, places);
  run.results.write(r);
}


// Writes the gross formwork and the haunch deduction of a wall. Without face kinds one row covers
// all faces of the pass; with them each face that applies in this pass has its own row and kind.
void wallFaces(WallRun& run, const TakeoffRow& t, const Element& e) {
  const std::string& kind = run.wall.formwork;
  const int multiple = faceMultiple(t);
  const int both = run.passValues.faces * multiple;
  // The minus sign on the depth makes the haunch rows deductions from the gross rows.
  const Currency haunchWidth = round2(-t.haunchDepth), haunchLength = round2(t.haunchLength);
  const bool haunch = t.haunchDepth > Currency();
  if (!usesFaces(t)) {
    write(run, kind, e.clearHeight, e.length, both);
    if (haunch) write(run, kind, haunchWidth, haunchLength, both);
    return;
  }
  const bool one = faceApplies(run, 1), two = faceApplies(run, 2);
  // When face 1 does not apply, face 2 carries the pass's whole face count. With a multiple of 3
  // it gets 3 places beside face 1, but passValues.faces * 3 when alone.
  const int secondPlaces = one ? multiple : both;
  if (one) write(run, faceKind(t.face1, kind), e.clearHeight, e.length, multiple);
  if (two) write(run, faceKind(t.face2, kind), e.clearHeight, e.length, secondPlaces);
  if (!haunch) return;
  if (one) write(run, faceKind(t.face1, kind), haunchWidth, haunchLength, multiple);
  if (two) write(run, faceKind(t.face2, kind), haunchWidth, haunchLength, secondPlaces);
}

// Unlike a wall, a basement wall has two faces in every case and does not ask faceApplies. Two
// rows of one multiple each equal the single row of 2 * multiple.
void basementFaces(WallRun& run, const TakeoffRow& t, const Element& e) {
  const std::string& kind = run.basement.formwork;
  const int multiple = faceMultiple(t);
  const Currency haunchWidth = round2(-t.haunchDepth), haunchLength = round2(t.haunchLength);
  const bool haunch = t.haunchDepth > Currency();
  if (!usesFaces(t)) {
    write(run, kind, e.clearHeight, e.length, 2 * multiple);
    if (haunch) write(run, kind, haunchWidth, haunchLength, 2 * multiple);
    return;
  }
  write(run, faceKind(t.face1, kind), e.clearHeight, e.length, multiple);
  write(run, faceKind(t.face2, kind), e.clearHeight, e.length, multiple);
  if (!haunch) return;
  write(run, faceKind(t.face1, kind), haunchWidth, haunchLength, multiple);
  write(run, faceKind(t.face2, kind), haunchWidth, haunchLength, multiple);
}

// Closes the free ends with strips as wide as the wall is thick, and only when the stop-formwork
// setting is 1. A free left or right end runs the clear height and a free bottom the wall length;
// the top gets no strip.
void stopFormwork(WallRun& run, const TakeoffRow& t, const Element& e) {
  const Currency thickness = run.passValues.thickness;
  if (!(thickness > Currency()) || run.stopFormwork != 1) return;
  const int multiple = faceMultiple(t);
  if (t.left == " ") write(run, run.wall.formwork, thickness, e.clearHeight, multiple);
  if (t.right == " ") write(run, run.wall.formwork, thickness, e.clearHeight, multiple);
  if (t.bottom == " ") write(run, run.wall.formwork, thickness, e.length, multiple);
}

// Deducts a rectangular opening from the wall's faces, then adds the formwork of its reveals. The
// two parts are independent, so an opening too small to deduct can still have reveals.
void openingFormwork(WallRun& run, const TakeoffRow& t, const Element& e) {
  const std::string& kind = run.wall.formwork;
  const Currency width = round2(-e.height), length = round2(e.width);
  const Currency area = result::exactProduct({width, length});
  // An area equal to the threshold is not deducted; without a threshold every opening is.
  const bool deducted = !(run.formworkThreshold && (area < Currency() ? -area : area) <= *run.formworkThreshold);
  // The face kinds belong to the wall row the opening sits in, so the deduction must follow the
  // host and not the opening's own row.
  const TakeoffRow& host = hostRow(run);
  const int faces = run.passValues.faces;
  if (!usesFaces(host)) {
    if (deducted) write(run, kind, width, length, faces);
  } else {
    const bool one = faceApplies(run, 1), two = faceApplies(run, 2);
    if (one && deducted) write(run, faceKind(host.face1, kind), width, length, 1);
    if (two && deducted) write(run, faceKind(host.face2, kind), width, length, one ? 1 : faces);
  }
  if (run.revealMode != 1 && run.revealMode != 2) return;
  // Pass 0 of a half-precast wall takes the precast thickness off once more.
  Currency reveal = run.passValues.thickness;
  if (run.pass == 0 && run.wall.wallType == 3) reveal = reveal - run.wall.pcThickness;
  const bool all = run.revealMode == 2;
  // Mode 2 counts all four sides, mode 1 only those with a blank edge. An opening 1.80 wide and
  // 1.20 high in mode 2 gives 1.80 * 2 + 1.20 * 2 = 6.00 m.
  const int topBottom = (all || t.top == " ") + (all || t.bottom == " ");
  const int leftRight = (all || t.left == " ") + (all || t.right == " ");
  const Currency sides = round2(e.width * std::int64_t{topBottom} + e.height * std::int64_t{leftRight});
  result::ResultRow r = formworkRow(run, kind, reveal, sides, 1);
  // No row is kept when no side counts or no thickness is left in this pass.
  if (platform::db::asCurrency(r[col("型枠数量")]) > Currency()) run.results.write(r);
}

}  // namespace

void Kabe_Katawaku(WallRun& run) {
  const TakeoffRow& t = run.row();
  const Element& e = run.element();
  switch (e.kind) {
    case Kind::Wall:
      wallFaces(run, t, e);
      stopFormwork(run, t, e);
      // Done on pass 0 only, so that a wall with further passes does not add it again.
      if (run.pass == 0) Kosyo_Add(run);
      break;
    case Kind::Basement:
      basementFaces(run, t, e);
      if (run.pass == 0) Kosyo_Add(run);
      break;
    case Kind::Opening:
      openingFormwork(run, t, e);
      break;
    case Kind::Shaped:
      break;
  }
}

}  // namespace estimator::calc::wall
