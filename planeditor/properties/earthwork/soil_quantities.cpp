/*
 * Turns plan lengths in mm and the edited record into the metre, m² and m³ figures shown for one
 * part. The three root functions work alike: sides grow by the margin change, the depth gains
 * concrete and gravel, and m2 rounds the lengths before they are multiplied. Skimming and overall
 * excavation start from an area instead, and the slab void works on unrounded metres. Nothing is
 * kept between calls, so their order is free.
 */
#include "planeditor/properties/earthwork/soil_quantities.h"

#include <cmath>
#include <cstdlib>

#include "planeditor/model/plan_files/file_io.h"
#include "planeditor/properties/earthwork/soil_property_form.h"

namespace planeditor::properties::earthwork {
namespace {

double m2(double mm) { return roundHalfUp(mm / 1000.0, 2); }

}  // namespace

bool soilFootingTurned(double angle) {
  // The second fmod brings negative angles into 0 to 360: −90 becomes 270 and counts as turned.
  const double a = std::fmod(std::fmod(angle, 360.0) + 360.0, 360.0);
  return std::fabs(a - 90) <= 1 || std::fabs(a - 270) <= 1;
}

double soilAllRootDepth(const std::string& allRoot, double fallback) {
  char* end = nullptr;
  const double v = std::strtod(allRoot.c_str(), &end);
  // The number must reach the end of the text, so "1200a", an empty text and "0" all give the
  // fallback.
  const bool whole = end != allRoot.c_str() && *end == '\0';
  return whole && v != 0 ? v : fallback;
}

RootQuantity footRootQuantity(double lx, double ly, const MarginChange& m, double angle,
                              const ew::SoilFootRootInf& e, const std::string& allRootBox) {
  double x = lx + m.along(0, 1), y = ly + m.along(2, 3);
  // Swapped after the margins are added, so ① and ② stay with lx whichever way the footing shows.
  if (soilFootingTurned(angle)) std::swap(x, y);
  const double d = soilAllRootDepth(allRootBox, e.depth) + e.thick.concThk + e.thick.grvThk;
  RootQuantity q{m2(x), m2(y), m2(d), 0};
  q.volume = roundHalfUp(q.x * q.y * q.depth, 2);
  return q;
}

RootQuantity areaFootRootQuantity(double lw, double ll, const MarginChange& m, const ew::SoilAreaFootRootInf& e,
                                  const std::string& allRootBox) {
  const double d = soilAllRootDepth(allRootBox, e.depth) + e.thick.concThk + e.thick.grvThk;
  RootQuantity q{m2(lw + m.along(0, 1)), m2(ll + m.along(2, 3)), m2(d), 0};
  q.volume = q.x * q.y * q.depth;
  return q;
}

RootQuantity beamRootQuantity(double lw, double ll, const MarginChange& m, double beamDepth, double bottomThickening,
                              const ew::SoilBeamRootInf& e, const std::string& allRootBox) {
  // The box only picks the branch; the depth then comes from the part's own text, which counts 0
  // if it is not a number. Otherwise a GL of −200 deepens: 600 + 50 + 60 + 200 = 910 mm.
  double d = soilAllRootDepth(allRootBox, 0) != 0 ? e.thick.concThk + e.thick.grvThk + soilAllRootDepth(e.allRootDiff, 0)
                                                  : beamDepth + e.thick.concThk + e.thick.grvThk - e.depth;
  // Added in both branches without a check, so the caller passes 0 for a thickening not in force.
  d += bottomThickening;
  RootQuantity q{m2(lw + m.along(0, 1)), m2(ll + m.along(2, 3)), m2(d), 0};
  q.volume = q.x * q.y * q.depth;
  return q;
}

BeamBottom beamBottomThickening(const model::member::SpBeamInf& beam) {
  constexpr std::size_t kBottom = 2;
  return {model::plan_files::leadingNumber(beam.MStrikeThk[kBottom]), beam.MStrike[kBottom] == 1};
}

double beamMarginDepth(double beamDepth, double gl, double bottomThickeningText) {
  return beamDepth - gl + bottomThickeningText;
}

PlowQuantity plowQuantity(double planX, double planY, double slabThickness, const ew::SoilPlowInf& e) {
  PlowQuantity q;
  q.depth = (e.thick.concThk + e.thick.grvThk + e.thick.eSizeThk + slabThickness - e.depth) / 1000.0;
  q.x = m2(planX);
  q.y = m2(planY);
  q.area = roundHalfUp(q.x * q.y, 2);
  q.areaTotal = q.area - q.sharedArea;
  q.thickness = roundHalfUp(q.depth, 2);
  // Uses the rounded thickness, not depth: 10 m² at 0.237 m gives 2.40, not 2.37.
  q.volume = roundHalfUp(q.areaTotal * q.thickness, 2);
  return q;
}

AllRootQuantity allRootQuantity(double areaMm2, double depth) {
  AllRootQuantity q;
  q.area = roundHalfUp(areaMm2 / 1e6, 2);
  q.volume = roundHalfUp(q.area * depth / 1000.0, 2);
  return q;
}

SlabVoidQuantity slabVoidQuantity(double x, double y, double shared1, double shared2, double height) {
  SlabVoidQuantity q;
  q.area = (x / 1000.0) * (y / 1000.0);
  q.shared = shared1 + shared2;
  // The shared parts are already m³, so they come off after the height is applied: 20 × 0.3 − 1 =
  // 5.
  q.voidVolume = q.area * height / 1000.0 - q.shared;
  return q;
}

}  // namespace planeditor::properties::earthwork
