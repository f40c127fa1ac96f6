// The width-stop bars (巾止筋) of sets 1 and 2, at most one row each. A beam of shape I or J
// has none.
#include "estimator/calc/foundation/bar_math.h"
#include "estimator/calc/foundation/foundation_steps.h"

namespace estimator::calc::foundation {

using namespace math;

namespace {

struct Dimensions {
  std::string shape;
  Currency s1, s2, l1, l2, h1, beamRun;  // beamRun: 芯寸法 less the end values B (G, H)
};

Dimensions dimensions(const WorkRow& w) {
  // The values fill the struct by position. All but the first are Currency, so swapping two would
  // still compile and silently exchange dimensions.
  return {shell::trimSpaces(w.text(field("形状コード"))),
          w.money(field("断面短辺１")),
          w.money(field("断面短辺２")),
          w.money(field("断面長辺１")),
          w.money(field("断面長辺２")),
          w.money(field("断面高さ１")),
          w.money(field("芯寸法")) - w.money(field("左端部Ｂ")) - w.money(field("右端部Ｂ"))};
}

// Writes the set's row: joints by the joint rule on the length alone.
void write(FoundationRun& run, Bar bar) {
  // These bars carry no anchorage, so unlike the skirt bars their joints follow from the length
  // alone.
  bar.joints = jointCount(run, bar.diameter, bar.length);
  bar.jointLength = bar.joints > kZero ? standardGroupLength(run, "巾止継手", bar.material, bar.diameter) : kZero;
  Kiso_TekkinIns(run, bar);
}

bool beamGH(const std::string& s) { return s == "G" || s == "H"; }

}  // namespace

void Kiso_Habadome1(FoundationRun& run) {
  const WorkRow& w = *run.row;
  const Dimensions d = dimensions(w);
  Bar bar;
  bar.diameter = static_cast<int>(w.integer(field("巾止１径")));
  // With diameter 0 the code runs on instead, and Kiso_TekkinIns drops the bar.
  if (bar.diameter > 0 && (d.shape == "I" || d.shape == "J")) return;
  bar.material = w.text(field("巾止１材種"));
  // The item numbers run opposite ways in the two sets: beams take 12 here and 15 in set 2, other
  // shapes 13 and 14.
  bar.item = beamGH(d.shape) ? 12 : 13;
  // Beams G and H get a closed tie round width and height unless 縦筋指示 is "1", which leaves a
  // single bar of height h1. With s2 0.4 and h1 0.8 the tie is 2.4 long.
  const bool ties = beamGH(d.shape) && shell::trimSpaces(w.text(field("縦筋指示"))) != "1";
  bar.length = ties ? (d.s2 + d.h1) * 2 : d.h1;

  const Currency pitchMm = w.money(field("巾止１ピッチ"));
  const bool footing = d.shape.empty() || d.shape == "A" || d.shape == "B" || d.shape == "C" || d.shape == "D" ||
                       d.shape == "E" || d.shape == "F";
  // The pitch wins here and a given count serves only when there is none, the reverse of the skirt
  // bars. Beams take no given count.
  if (pitchMm == kZero) {
    if (footing) bar.count = w.money(field("巾止１本数"));
  } else {
    const Currency p = pitchMm / kThousand;
    auto grid = [&](Currency v) { return W(v / p); };
    // Bars stand on a grid over the full rectangle, and the shapes below take off the grid of
    // their cut corners. For C, a grid of 48 less a cut of 2 by 3 leaves 42.
    const Currency gr = grid(d.s1) * grid(d.l1);
    const Currency halfL = (d.l1 - d.l2) / kTwo;
    // If one direction yields 0 the product would lose all bars, so the sum is used: 0 and 5 give
    // 5.
    if (d.shape.empty())
      bar.count = gr == kZero ? grid(d.s1) + grid(d.l1) : gr;
    else if (d.shape == "A")
      bar.count = gr / kTwo;
    else if (d.shape == "B")
      bar.count = gr - grid(d.s2) * grid(d.l2) / kTwo;
    else if (d.shape == "C")
      bar.count = gr - grid(d.s2) * grid(halfL);
    else if (d.shape == "D")
      bar.count = gr - grid(d.s2) * grid(halfL) - W(grid(d.s1 - d.s2) * grid(d.l2 / kTwo) / kTwo) * 2;
    else if (d.shape == "E")
      bar.count = gr - grid(d.s1 / kTwo) * grid(halfL) * 2;
    else if (d.shape == "F")
      bar.count = gr - grid((d.s1 - d.s2) / kTwo) * grid(halfL) * 2;
    else if (beamGH(d.shape))
      bar.count = Up(d.beamRun / p) + kOne;
  }
  write(run, bar);
}

void Kiso_Habadome2(FoundationRun& run) {
  const WorkRow& w = *run.row;
  const Dimensions d = dimensions(w);
  Bar bar;
  bar.diameter = static_cast<int>(w.integer(field("巾止２径")));
  if (bar.diameter > 0 && (d.shape == "I" || d.shape == "J")) return;
  bar.material = w.text(field("巾止２材種"));
  bar.item = beamGH(d.shape) ? 15 : 14;
  const Currency s1 = d.s1, s2 = d.s2, l1 = d.l1, l2 = d.l2;
  // Stays true for the shapes listed below and is cleared by the final else, so beams and unknown
  // codes do not take the given count.
  bool footing = true;
  // One bar runs round the whole outline: s1 2.0 and l1 3.0 give 10.0.
  if (d.shape.empty())
    bar.length = (s1 + l1) * 2;
  else if (d.shape == "A")
    bar.length = held(dbl(s1 + l1) + root(dbl(s1), dbl(l1)));
  else if (d.shape == "B")
    bar.length = held(root(dbl(s2), dbl(l2)) + dbl((s1 + l1) * 2 - (s2 + l2)));
  else if (d.shape == "C")
    bar.length = held((root(dbl(s2), dbl(l1 - l2) / 2) + dbl(s1 - s2)) * 2 + dbl(l1 + l2));
  else if (d.shape == "D")
    bar.length = l1 * 3;
  else if (d.shape == "E")
    bar.length = held((root(dbl(l1 - l2) / 2, dbl(s1) / 2) * 2 + dbl(l2)) * 2);
  else if (d.shape == "F")
    bar.length = held((root(dbl(s1 - s2) / 2, dbl(l1 - l2) / 2) * 2 + dbl(s2 + l2)) * 2);
  else
    footing = false;
  // Must follow the chain above, which sets no length for beams; here the bar spans the beam
  // width.
  if (beamGH(d.shape)) bar.length = s2;

  const Currency pitchMm = w.money(field("巾止２ピッチ"));
  if (pitchMm == kZero) {
    if (footing) bar.count = w.money(field("巾止２本数"));
  } else {
    const Currency p = pitchMm / kThousand;
    // Footing bars are stacked up the height without top and bottom: h1 0.6 at pitch 200 has a
    // quotient of 3, less 1. For beams, half of 他２本数 is multiplied by the positions along the
    // beam, both end positions included.
    if (footing)
      bar.count = Up(d.h1 / p) - kOne;
    else if (beamGH(d.shape))
      bar.count = W(w.money(field("他２本数")) / kTwo) * (Up(d.beamRun / p) + kOne);
  }
  write(run, bar);
}

}  // namespace estimator::calc::foundation
