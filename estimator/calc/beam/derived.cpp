/*
 * Works out the plan area that the span covers in its slab and in its footing slab, and hands each
 * to run.writeDerived. Both blocks follow one pattern: clear span less what D and E ends take off,
 * times the beam width and the counts, then a separate row for the haunches of C ends. It reads
 * the finished geometry and changes none of it.
 */
#include "estimator/calc/beam/beam_steps.h"
#include "estimator/calc/result/quantity.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::beam {

namespace {

struct EndDims {
  // Refers to the span's own text, so an EndDims must not outlive the span it was built from.
  const std::string& type;
  Currency H, I, J, K;
};

}  // namespace

void Hari_Hasei(BeamRun& run) {
  const HariSpan& s = run.currentSpan();
  const HariDanmen& d = run.currentSection();
  const SpanGeometry& g = run.currentGeometry();
  const Currency D = d.money(HariDanmen::field("梁成")), W = d.money(HariDanmen::field("梁巾"));
  const bool shaped = !shell::trimSpaces(d.text(HariDanmen::field("ハンチ形状"))).empty();
  const bool oneSided = !shell::trimSpaces(d.text(HariDanmen::field("水平ハンチ片側"))).empty();
  const std::int64_t n = g.beams, m = run.tori.lineMultiple;
  const EndDims ends[2] = {{s.text(HariSpan::field("端部タイプ左")), g.leftH, g.leftI, g.leftJ, g.leftK},
                           {s.text(HariSpan::field("端部タイプ右")), g.rightH, g.rightI, g.rightJ, g.rightK}};
  const bool cEnd = ends[0].type == "C" || ends[1].type == "C";
  // The plan area of the haunch of a C end.
  const auto haunchArea = [&](const EndDims& e) {
    if (e.type != "C") return Currency();
    // One triangle is a single product held to four decimals once, not half a width rounded
    // and then multiplied up.
    if (!shaped && oneSided)
      return Currency::fromDouble(e.H.toDouble() / 2 * e.I.toDouble() * static_cast<double>(n) * static_cast<double>(m));
    const Currency w = !shaped ? e.H : (oneSided ? e.H : kTwo * e.H);
    return w * e.I * n * m;
  };
  const auto write = [&](int code, int storey, const std::string& mark, Currency area) {
    const Currency rounded = result::marume(area, 2);
    // The test comes after rounding, so an area of 0.004 is dropped, as are negative ones.
    if (rounded > Currency()) run.writeDerived(code, storey, mark, rounded);
  };
  // The length an end takes off the slab: where the end piece reaches into the slab's depth.
  const auto slabReduction = [&](const EndDims& e, Currency top) {
    // With depth 0.8, J 0.1 and a 0.15 slab, top is 0.75. K 0.3 with H 0.3 stays below it and
    // takes nothing, K 0.5 with H 0.4 crosses it and takes half of I, K 0.8 takes all of I.
    if (e.type == "D") {
      if (e.K < top) return top < e.K + e.H ? e.I / kTwo : Currency();
      return e.I;
    }
    if (e.type == "E") return top < e.K ? e.I : Currency();
    return Currency();
  };

  if (g.slab.joins != 0 && g.slab.thickness > Currency()) {
    // The slab of storey 1 is booked under storey 2, while the footing slab below keeps the storey
    // as it is.
    const int storey = run.kaiCode == 1 ? 2 : run.kaiCode;
    const Currency rL = slabReduction(ends[0], D + ends[0].J - g.slab.thickness);
    const Currency rR = slabReduction(ends[1], D + ends[1].J - g.slab.thickness);
    write(1, storey, g.slab.mark, W * (g.clearSpan - rL - rR) * n * m);
    if (cEnd) write(1, storey, g.slab.mark, haunchArea(ends[0]) + haunchArea(ends[1]));
  }
  if (g.footing.joins != 0 && g.footing.thickness > Currency()) {
    const auto footReduction = [&](const EndDims& e) {
      if (e.type == "D") {
        // Same idea against the footing slab: with J 0.1 and thickness 0.3, K 0.2 and H 0.2 take
        // half of I, K 0.5 takes all of it.
        if (e.K < e.J + g.footing.thickness) return e.J < e.K + e.H ? e.I / kTwo : Currency();
        return e.I;
      }
      if (e.type == "E") return e.J < e.K ? e.I : Currency();
      return Currency();
    };
    write(2, run.kaiCode, g.footing.mark, W * (g.clearSpan - footReduction(ends[0]) - footReduction(ends[1])) * n * m);
    if (cEnd) write(2, run.kaiCode, g.footing.mark, haunchArea(ends[0]) + haunchArea(ends[1]));
  }
}

}  // namespace estimator::calc::beam
