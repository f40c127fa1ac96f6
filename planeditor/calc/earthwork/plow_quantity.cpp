/*
 * Measures one skimming straight from the drawing: the element leads to its group, the group's
 * figures chain to a closed outline, and the outline's net area is divided by the longest chord
 * the storey's roots leave. Nothing is kept between calls.
 */
#include "planeditor/calc/earthwork/plow_quantity.h"

#include <algorithm>
#include <vector>

#include "planeditor/calc/earthwork/plow_calc.h"
#include "planeditor/calc/earthwork/soil_calc_model.h"
#include "planeditor/model/earthwork/soil_linear.h"
#include "planeditor/model/earthwork/soil_parts.h"
#include "platform/cad/geom.h"

namespace planeditor::calc::earthwork {

namespace geom = platform::cad::geom;
using platform::cad::Element;
using platform::cad::ElementNo;
using platform::cad::Polygon;

std::optional<std::pair<double, double>> plowPlanLengths(const platform::cad::Document& soil, ElementNo element,
                                                         int floor) {
  if (element == 0) return std::nullopt;
  const auto part = ew::readSoilUserArea(soil, element);
  const Element* e = soil.element(element);
  if (!part || !e || part->kind != ew::kSoilPlow) return std::nullopt;
  // A group element names its group in heads, a figure in group, so either one leads to the same
  // part.
  const std::string& group = e->type == platform::cad::ElementType::Group ? e->heads : e->group;
  const auto layer = soil.layerInfo(soilCalcLayerName(floor));
  const Polygon outline = chainRootOutline(soil, group, ew::kSoilPlow);
  // The chained outline ends where it began, so a triangle already has four points.
  if (group.empty() || !layer || outline.size() < 4) return std::nullopt;
  const double area = ew::soilNetArea(soil, layer->number, group, outline);
  double longest = 0;
  for (std::size_t i = 0; i + 1 < outline.size(); ++i) longest = std::max(longest, geom::dist(outline[i], outline[i + 1]));
  // The roots of the storey cut the chords, as in the calculation.
  std::vector<Polygon> cutters;
  for (int kind = ew::kSoilFootRoot; kind <= ew::kSoilSmallBeamRoot; ++kind)
    for (const ElementNo head : soil.groupHeads(std::to_string(kind) + "#")) {
      const Element* h = soil.element(head);
      if (!h || h->heads == group) continue;
      const auto members = soil.groupElements(h->heads);
      // One figure on the storey's layer is enough for a root to cut.
      const bool onLayer = std::any_of(members.begin(), members.end(), [&](ElementNo no) {
        const Element* m = soil.element(no);
        return m && m->layer == layer->number;
      });
      if (onLayer) cutters.push_back(ew::soilPartOutline(soil, h->heads));
    }
  double chord = longestChord(outline, cutters);
  // When the roots leave no chord the result is -1, and the outline's longest side takes its
  // place.
  if (chord <= 0) chord = longest;
  if (chord <= 0) return std::nullopt;
  // The area is divided by the unrounded chord: chord 2000.5 and area 5001250 give 2000 and 2500,
  // where the rounded chord would give 2501.
  return std::pair{geom::roundHalfEven(chord), geom::roundHalfEven(area / chord)};
}

}  // namespace planeditor::calc::earthwork
