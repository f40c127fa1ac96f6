#include "estimator/calc/foundation/bar_math.h"
#include "estimator/calc/foundation/foundation_steps.h"
#include "estimator/calc/foundation/section.h"
#include "estimator/calc/result/quantity.h"

namespace estimator::calc::foundation {

using namespace math;

namespace {

// The end's own formwork kind, else that of the foundation the end meets, else "1".
std::string endKind(const FoundationRun& run, const std::string& own, const std::string& meets) {
  if (std::string kind = shell::trimSpaces(own); !kind.empty()) return kind;
  if (const auto adj = run.index.adjacent(run.group.storey, meets))
    if (std::string kind = shell::trimSpaces(platform::db::asText(run.index.value(*adj, field("型枠種別")))); !kind.empty()) return kind;
  return std::string(1, '1');
}

}  // namespace

Currency Kiso_KoguchiMenseki(const WorkRow& w) {
  const Section s = section(w);
  Currency area;
  if (s.shape == "G")
    area = s.s1 * (s.h1 - s.h2) + s.s2 * s.h2;
  else if (s.shape == "H")
    area = s.s1 * (s.h1 - s.h2 - s.l1) + (s.s1 + s.s2) / kTwo * s.l1 + s.s2 * s.h2;
  else if (s.shape == "I")
    area = (s.s1 - s.s2) / kTwo * s.beamFooting();
  else if (s.shape == "J")
    area = (s.s1 - s.s2) / kTwo * s.beamFootingJ() + ((s.s1 - s.s2) / kTwo * s.l1) / kTwo;
  return result::marume(area, 2);
}

void Kiso_KoguchiKeisan(FoundationRun& run) {
  const WorkRow& w = *run.row;
  const std::string shape = shell::trimSpaces(w.text(field("形状コード")));
  if (shape != "G" && shape != "H" && shape != "I" && shape != "J") return;
  struct End {
    std::size_t type, mark, kind, structure;
  };
  static constexpr End kEnds[] = {
      {field("左端部タイプ"), field("左端部記号寸法"), field("左端部小口型枠種別"), field("左端部小口型枠躯体区分コード")},
      {field("右端部タイプ"), field("右端部記号寸法"), field("右端部小口型枠種別"), field("右端部小口型枠躯体区分コード")}};
  for (const End& e : kEnds) {
    const std::string type = shell::trimSpaces(w.text(e.type));
    if (type != "C" && type != "D") continue;
    const Currency area = Kiso_KoguchiMenseki(w);
    // The area and the threshold are both single-precision numbers: compared as they are held, so
    // that an area equal to a threshold such as 0.7 (no exact binary form) is not above it.
    if (!(static_cast<float>(area.toDouble()) > static_cast<float>(run.settings.endAreaThreshold))) continue;
    const std::string kind = endKind(run, w.text(e.kind), w.text(e.mark));
    const int places = shape == "I" || shape == "J" ? 2 : 1;
    const int n = run.multiple();
    run.writeEndFormwork(static_cast<int>(w.integer(field("階"))), kind, area, places, n,
                         result::marume(area * places * n, 2), w.text(field("記号")), w.text(field("通り名")),
                         w.integer(e.structure));
  }
}

}  // namespace estimator::calc::foundation
