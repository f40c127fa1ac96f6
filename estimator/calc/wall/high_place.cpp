// The high part of a wall's two faces (高所), its intermediate products at four decimals.
#include "estimator/calc/result/quantity.h"
#include "estimator/calc/wall/wall_rows.h"
#include "estimator/calc/wall/wall_step.h"
#include "estimator/shell/lookups/dimension_text.h"

namespace estimator::calc::wall {

void Kosyo_Add(WallRun& run) {
  const TakeoffRow& t = run.row();
  if (!t.hasHighPlace) return;
  const Currency h = t.highPlace, length = run.element().length;
  const int faces = t.faces == "  " ? 2 : 2 * t.facesN;
  const int multiple = multiplier(t);
  const Currency quantity = result::marume(h * length * std::int64_t{faces} * std::int64_t{multiple}, 2);
  if (quantity == Currency()) return;
  run.writeHighPlace(quantity, shell::lookups::Sunpo_Str(h, length, static_cast<std::int16_t>(faces), static_cast<std::int16_t>(multiple)));
}

}  // namespace estimator::calc::wall
