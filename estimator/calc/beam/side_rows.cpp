/*
 * Three steps work on the current span of a shared BeamRun, each leaving early when the span has
 * nothing for it and otherwise writing through the run. Two of them turn the clear span into a
 * piece count by the same helper and scale it by the beams and the line multiple; the third writes
 * work at height as area quantities. The run must already hold the span's geometry.
 */
#include "estimator/calc/beam/beam_steps.h"
#include "estimator/calc/result/quantity.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/dimension_text.h"

namespace estimator::calc::beam {

std::int64_t barCountAlong(Currency clearSpan, int endMm, int pitchMm) {
  const Currency thousand = Currency::fromInt(1000);
  // The span is in metres while the end distance and pitch are in millimetres, hence the divisions
  // by 1000. The order of the next two checks matters: a span used up by its end distances gives 2
  // even with no pitch, and a longer one without a pitch gives 0 instead of dividing by zero.
  const Currency rest = clearSpan - Currency::fromInt(2) * Currency::fromInt(endMm) / thousand;
  if (rest <= Currency()) return 2;
  if (pitchMm <= 0) return 0;
  return 2 + result::marume(rest / (Currency::fromInt(pitchMm) / thousand), 0, shell::kRoundUp).floorWhole();
}

namespace {

// Widening the first factor makes the whole product 64-bit.
std::int64_t multiple(const BeamRun& run) { return std::int64_t{run.currentGeometry().beams} * run.tori.lineMultiple; }

}  // namespace

void TekkinKadai_Keisan(BeamRun& run) {
  const std::string kind = shell::trimSpaces(run.currentSpan().text(HariSpan::field("部位")));
  if (kind == "G" || kind == "B") return;
  const auto& s = run.settings;
  run.writeBarCount(true, barCountAlong(run.currentGeometry().clearSpan, s.standEnd, s.standPitch) * multiple(run));
}

void Kanzashi_Keisan(BeamRun& run) {
  if (run.currentSection().integer(HariDanmen::field("梁種別コード")) != 4) return;
  const auto& s = run.settings;
  run.writeBarCount(false, barCountAlong(run.currentGeometry().clearSpan, s.hairpinEnd, s.hairpinPitch) * multiple(run));
}

void Kousyo_Keisan(BeamRun& run) {
  const HariSpan& s = run.currentSpan();
  const Currency sideL = s.value(HariSpan::field("高所分側面長さ")), sideT = s.value(HariSpan::field("高所分側面厚"));
  const Currency bottomL = s.value(HariSpan::field("高所分底長さ")), bottomT = s.value(HariSpan::field("高所分底厚"));
  if (sideL == Currency() && sideT == Currency() && bottomL == Currency() && bottomT == Currency()) return;
  const int beams = run.currentGeometry().beams, line = run.tori.lineMultiple;
  for (const auto& [l, t] : {std::pair{sideL, sideT}, std::pair{bottomL, bottomT}}) {
    // A side or bottom with either dimension blank multiplies to zero and is skipped below. A
    // length of 2.50, thickness of 0.30, 2 beams and a line multiple of 3 give 4.50.
    const Currency quantity = result::marume(l * t * beams * line, 2);
    if (quantity == Currency()) continue;  // nothing at height: no row, no number used
    run.writeHighPlace(quantity, shell::lookups::Sunpo_Str(l, t, static_cast<std::int16_t>(beams), static_cast<std::int16_t>(line)));
  }
}

}  // namespace estimator::calc::beam
