#include "planeditor/calc/earthwork/slab_soil_calc.h"

#include <cfenv>
#include <cmath>

#include "planeditor/calc/earthwork/all_root_calc.h"

namespace planeditor::calc::earthwork {

std::string blankLed(double v) {
  const std::string text = plainNumber(v);
  return text.front() == '-' ? text : " " + text;
}

double roundHalfEven(double v) {
  const int mode = std::fegetround();
  std::fesetround(FE_TONEAREST);
  const double r = std::nearbyint(v);
  std::fesetround(mode);
  return r;
}

namespace {

std::string tabbed(std::initializer_list<std::string> fields) {
  std::string line;
  for (const std::string& f : fields) line += f + '\t';
  return line;
}

}  // namespace

std::string floorSoilLine(model::earthwork::I4 id, const model::member::SpFloorInf& slab) {
  return tabbed({blankLed(id), slab.Sect.Symbol, blankLed(slab.GL), blankLed(slab.Soil.ConThick),
                 blankLed(slab.Soil.GrvThick), ""});
}

std::string baseFloorSoilLine(model::earthwork::I4 id, const model::member::SpFloorInf& slab,
                              const model::earthwork::BaseFloorSizes& sizes) {
  const double gl = roundHalfEven(slab.BGL);
  return tabbed({blankLed(id), slab.Sect.KindCode + slab.Sect.Symbol, blankLed(gl), blankLed(slab.Soil.ConThick),
                 blankLed(slab.Soil.GrvThick), blankLed(slab.Soil.Over), blankLed(sizes.values[0]),
                 blankLed(sizes.values[1]), blankLed(gl == 0 ? 0 : -gl), blankLed(sizes.values[2]), "", "1", "",
                 plainNumber(sizes.values[3]), ""});
}

}  // namespace planeditor::calc::earthwork
