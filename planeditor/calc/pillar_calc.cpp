/*
 * Turns completed column and set-back column entries into result lines of 101 values. Each run()
 * hands walkKind two steps: one that resolves the entry's footing, beams and slabs, and one that
 * writes the line from the indices found. Both line writers share columnHead for values 1 to 11
 * and addFramingAndSettings for 24 to 101, and fill 12 to 23 themselves. A value that does not
 * apply is still added as an empty one, because position alone tells the values apart.
 */
#include "planeditor/calc/pillar_calc.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "planeditor/calc/pillar_heights.h"
#include "planeditor/calc/pillar_reader.h"
#include "planeditor/model/plan_files/file_io.h"
#include "platform/cad/geom.h"

namespace planeditor::calc {

namespace {

using model::plan_files::leadingNumber;

// Compared with the section's structureType; a match leaves values 19 to 55 of a plain column's
// line empty. Set-back columns are not tested for it.
constexpr int kSteelColumn = 5;

// The record's own height text replaces the storey's height as soon as it is not empty, so a text
// of "0" gives 0, not the storey height.
double storeyHeight(const model::start::FloorInf& fl, const std::string& override) {
  return override.empty() ? fl.height : leadingNumber(override);
}

// A base height counts only when its whole text is a number.
double wholeNumber(const std::string& text) {
  const std::size_t from = text.find_first_not_of(' ');
  if (from == std::string::npos) return 0;
  const std::size_t to = text.find_last_not_of(' ');
  const std::string t = text.substr(from, to - from + 1);
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  // strtod stops at the first character it cannot use, so it must have reached the end of the
  // trimmed text: " 300 " gives 300, "300mm" gives 0.
  return end == t.c_str() + t.size() ? v : 0;
}

// Values 19 to 22: the isolated footing at the foot, else the continuous footing there.
template <class Entry>
bool addFooting(LineFields& f, const CalcRun& run, int floor, const Entry& e) {
  const model::start::FloorInf& fl = run.data.floors.at(static_cast<std::size_t>(floor));
  const tbl::FloorSpartTable* t = run.tables.floor(floor);
  // A footing without a level text is put one storey height below zero: a storey of 3000 gives
  // -3000.
  auto level = [&](const std::string& text) { return text.empty() ? numberText(-fl.height) : text; };
  if (e.footing >= 0) {
    const auto& ft = t->foundations.at(static_cast<std::size_t>(e.footing));
    const model::start::SectionEntry* s = sectionAt(run.data, model::start::kFootingList, ft.h.sectionIndex);
    // Without the section there is no depth to write; false makes pillarLine drop the whole line
    // instead of shifting the values after it.
    if (!s) return false;
    f.add(ft.rec.Sect.KindCode + ft.rec.Sect.Symbol);
    // Both tiers' heights: the footing's whole depth.
    f.add(numberText(sizeAt(*s, 4) + sizeAt(*s, 5)));
    f.add(level(ft.rec.Point.SL));
    f.add(std::to_string(ft.h.id));
  } else if (e.areaFooting >= 0) {
    const auto& ft = t->areaFoundations.at(static_cast<std::size_t>(e.areaFooting));
    const model::start::SectionEntry* s = sectionAt(run.data, model::start::kContFootingList, ft.h.sectionIndex);
    if (!s) return false;
    f.add(ft.rec.Sect.KindCode + ft.rec.Sect.Symbol);
    f.add(numberText(sizeAt(*s, 2) - sizeAt(*s, 3)));
    f.add(level(ft.rec.Line.SL[0]));
    f.add(std::to_string(ft.h.id));
  } else {
    f.empty(4);
  }
  return true;
}

// Values 1 to 11; the stack number stands between the symbol and the storey, so not
// memberHead's order.
template <class Entry>
void columnHead(LineFields& f, const model::start::FloorInf& fl, const Entry& e, const std::string& symbol,
                const model::start::SectionEntry& section, const std::string& sl) {
  f.add(std::to_string(e.h.id));
  f.add("0");
  f.add("C");
  f.add(symbol);
  f.add(std::to_string(e.number));
  f.add(fl.vertName);
  f.add(fl.floorName);
  f.add(e.h.xLabel);
  f.add(e.h.yLabel);
  f.add(std::to_string(section.type));
  f.add(sl);
}

// Everything from value 24 to value 101 but the high-formwork value, which the caller gives.
template <class Entry, class Rec>
bool addFramingAndSettings(LineFields& f, const CalcRun& run, int floor, const Entry& e, const Rec& r, int at,
                           const model::start::SectionEntry& section, bool steelEmpty, double highFormwork) {
  const tbl::FloorSpartTable* t = run.tables.floor(floor);
  std::vector<FramingBeam> framing;
  std::array<std::int32_t, 4> beamIds{};
  std::array<std::array<const tbl::SlabCalcEntry*, 2>, 4> slabs{};
  // The line holds all four beams' values (24 to 35) before the slabs beside them (36 to 51),
  // while the loop goes slot by slot, so the two blocks are gathered apart and joined afterwards.
  LineFields beams, beside;
  for (std::size_t s = 0; s < 4; ++s) {
    const int b = e.beams[s];
    const int sides[2] = {e.leftSlab[s], e.rightSlab[s]};
    for (std::size_t k = 0; k < 2; ++k)
      slabs[s][k] = b >= 0 && sides[k] >= 0 ? &t->floors.at(static_cast<std::size_t>(sides[k])) : nullptr;
    if (b < 0) {
      beams.empty(3);
    } else {
      const auto& beam = t->beams.at(static_cast<std::size_t>(b));
      // The level is read at the beam's end that meets the column, which is its start or its
      // finish; at is the intersection where the beams frame in.
      const std::string& levelText = beam.h.crosp1 == at ? beam.rec.Line.SL[0]
                                     : beam.h.crosp2 == at ? beam.rec.Line.SL[1]
                                                           : std::string();
      const double level = leadingNumber(levelText);
      const model::start::SectionEntry* bs = sectionAt(run.data, model::start::kBmList, beam.h.sectionIndex);
      // A beam whose section is not found still counts with its level, at depth 0. Slot order is
      // kept here because panelDepthOverlap measures against the first beam.
      framing.push_back({level, bs ? sizeAt(*bs, 1) : 0});
      beamIds[s] = beam.h.id;
      beams.add(beam.rec.Sect.KindCode);
      beams.add(beam.rec.Sect.Symbol);
      beams.add(numberText(level));
    }
    for (const tbl::SlabCalcEntry* slab : slabs[s]) {
      beside.add(slab ? slab->rec.Sect.KindCode + slab->rec.Sect.Symbol : std::string());
      beside.add(slab ? slab->rec.SL : std::string());
    }
  }
  // Only the texts are left out for a steel column: the beam and slab ids (85 to 96) and the panel
  // depths (100 and 101) are still written from what the loop collected.
  if (steelEmpty) {
    f.empty(32);  // 24 to 55; the caller left 19 to 23 empty
  } else {
    f.text += beams.text;
    f.text += beside.text;
    for (const auto& name : r.PModelTxt) f.add(name);
  }
  // With type 1 the faces alternate between the two sizes: 600 and 800 give 600, 800, 600, 800.
  // Other types write the first size at face 0 and leave the other three empty.
  const double first = sizeAt(section, 0), second = sizeAt(section, 2);
  const bool rect = section.type == 1;
  for (std::size_t face = 0; face < 4; ++face) {
    f.add(r.Reinf.MStrike[face] != 0 ? r.Reinf.MStrikeThk[face] : std::string());
    if (face == 0) f.add(numberText(first));
    else if (rect) f.add(numberText(face == 2 ? first : second));
    else f.add({});
  }
  f.add(std::to_string(r.Reinf.NoRebarFlag[0]));
  // Five values for each of the first two rows and four for the last, which has no RfNum: 14 in
  // all, values 65 to 78.
  for (std::size_t row = 0; row < 3; ++row) {
    f.add(r.Reinf.RfText[row]);
    f.add(r.Reinf.RfRadi[row]);
    if (row < 2) f.add(r.Reinf.RfNum[row]);
    f.add(r.Reinf.RfPitch[row]);
    f.add(r.Reinf.RfFix[row]);
  }
  f.add(std::to_string(r.TPlate[0]));
  f.add(std::to_string(r.TPlate[1]));
  f.add(r.SumKai);
  f.add(r.Conc);
  f.add(std::to_string(r.GLCheck));
  f.add(r.Kubun);
  for (const std::int32_t id : beamIds) f.add(idText(id));
  for (const auto& pair : slabs)
    for (const tbl::SlabCalcEntry* slab : pair) f.add(slab ? idText(slab->h.id) : std::string());
  f.add(r.Panel);
  f.add(r.Kousyo);
  f.add(numberText(highFormwork));
  f.add(numberText(panelDepthAll(framing)));
  f.add(numberText(panelDepthOverlap(framing)));
  return true;
}

}  // namespace

// The blank takes the place of a minus sign, and a zero before the decimal point is dropped: a
// text "0.5" becomes " .5" and "-0.5" becomes "-.5".
std::string blankLedNumber(double v) {
  std::string s = numberText(v);
  const bool negative = v < 0;
  const std::size_t digits = negative ? 1 : 0;
  if (s.compare(digits, 2, "0.") == 0) s.erase(digits, 1);
  return negative ? s : " " + s;
}

std::optional<std::string> pillarLine(const CalcRun& run, int floor, const tbl::PillarCalcEntry& e) {
  const model::start::SectionEntry* section = sectionAt(run.data, model::start::kPlrList, e.h.sectionIndex);
  if (!section) return std::nullopt;
  const model::start::FloorInf& fl = run.data.floors.at(static_cast<std::size_t>(floor));
  const auto& r = e.rec;
  const double height = storeyHeight(fl, r.Point.FlrHigh);
  LineFields f;
  columnHead(f, fl, e, r.Sect.Symbol, *section, r.Point.SL);
  // Value 12 shows only a height set on the column itself and stays empty otherwise; value 13
  // carries the height in force in both cases.
  f.add(r.Point.FlrHigh.empty() ? std::string() : numberText(height));
  f.add(numberText(height));
  f.add("0");
  f.add(std::to_string(r.PType));
  f.add(r.BmSize);
  f.add("0");
  f.add({});
  const bool steel = section->structureType == kSteelColumn;
  if (!steel) {
    if (!addFooting(f, run, floor, e)) return std::nullopt;
    f.add(r.FndHigh);
  } else {
    f.empty(5);
  }
  // A plain column stands on one intersection, so the beams are matched at crosp1, the same point
  // completePillar used.
  if (!addFramingAndSettings(f, run, floor, e, r, e.h.crosp1, *section, steel, columnHighFormwork(height, run.border())))
    return std::nullopt;
  return f.text;
}

std::optional<std::string> sbPillarLine(const CalcRun& run, int floor, const tbl::SBPillarCalcEntry& e) {
  const model::start::SectionEntry* section = sectionAt(run.data, model::start::kPlrList, e.h.sectionIndex);
  const auto n = static_cast<int>(run.tables.crosps.size());
  // Both ends are used as indices just below, so they are checked against the intersection table
  // first.
  if (!section || e.h.crosp1 < 0 || e.h.crosp1 >= n || e.h.crosp2 < 0 || e.h.crosp2 >= n) return std::nullopt;
  const model::start::FloorInf& fl = run.data.floors.at(static_cast<std::size_t>(floor));
  const auto& r = e.rec;
  const auto& foot = run.tables.crosps[static_cast<std::size_t>(e.h.crosp1)];
  const auto& head = run.tables.crosps[static_cast<std::size_t>(e.h.crosp2)];
  const double height = storeyHeight(fl, r.Point[0].FlrHigh);
  const double base = wholeNumber(r.PlegHigh);
  const double d = std::hypot(head.x - foot.x, head.y - foot.y);
  // The sloped length is the hypotenuse of the plan distance and the height above the base: a
  // distance of 800, a height of 2000 and a base of 500 give 1700.
  const double slope = std::sqrt(d * d + (height - base) * (height - base));
  const double sloped = platform::cad::geom::roundHalfEven(slope);
  LineFields f;
  columnHead(f, fl, e, r.Sect.Symbol, *section, r.Point[0].SL);
  f.add(numberText(height));
  // Slope and base are added before rounding, so this can differ from the rounded slope of value
  // 18 plus the base. In the example above it is " 2200", and value 18 is " 1700".
  f.add(blankLedNumber(platform::cad::geom::roundHalfEven(slope + base)));
  f.add("1");
  f.add(std::to_string(r.PType));
  f.add(r.BmSize);
  f.add(r.PlegHigh);
  f.add(blankLedNumber(sloped));
  // The footing under the foot is not carried by this line.
  f.empty(4);
  f.add(r.FndHigh);
  // The beams meet the column at its head, so crosp2 is the matching point, as in
  // completeSBPillar. The high-formwork height is worked out from the rounded sloped length.
  if (!addFramingAndSettings(f, run, floor, e, r, e.h.crosp2, *section, false,
                             sbColumnHighFormwork(height, run.border(), sloped, base)))
    return std::nullopt;
  return f.text;
}

bool PillarCalculation::run(CalcRun& run, std::string& result, std::string& misc) {
  result.clear();
  return walkKind(
      run, model::member::kPillar, &tbl::FloorSpartTable::pillars,
      [&](int f, int i) { return completePillar(run, f, i); },
      [&](int f, const auto& e) { return pillarLine(run, f, e); }, result, misc);
}

bool SBPillarCalculation::run(CalcRun& run, std::string& result, std::string& misc) {
  // Lines are gathered apart and appended only when the walk succeeds, so a failure leaves the
  // column lines in result as they were.
  std::string lines;
  if (!walkKind(
          run, model::member::kSBPillar, &tbl::FloorSpartTable::sbPillars,
          [&](int f, int i) { return completeSBPillar(run, f, i); },
          [&](int f, const auto& e) { return sbPillarLine(run, f, e); }, lines, misc))
    return false;
  result += lines;
  return true;
}

}  // namespace planeditor::calc
