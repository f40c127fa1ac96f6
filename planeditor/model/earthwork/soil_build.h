#pragma once
// Making a footing root from a footing copy on the earthwork drawing: its defaults from the
// standards and the footing, its outline on the floor's earthwork layer, its record and the link
// on the footing copy. Every build runs in one document batch: a failure leaves the drawing as it
// was, never a part without outline or record, nor a copy linked to nothing.
#include <array>
#include <functional>
#include <string>

#include "planeditor/model/earthwork/soil_parts.h"
#include "planeditor/model/earthwork/soil_standards.h"
#include "planeditor/model/member/records.h"

namespace planeditor::model::earthwork {

// What a build needs of the current floor and the run.
struct SoilFloorContext {
  const SoilStandSetting* stand = nullptr;
  double floorHeight = 0;  // the storey height, mm
  std::string layerName;   // "<floor>_soil層"
  // The new parts' fill colours (0xRRGGBB, their kinds' palette entries), kinds 30 to 34 in turn.
  std::array<I4, 5> fillColors{};
  I4 fillColor(int kind) const {
    return kind >= kSoilFootRoot && kind <= kSoilPlow ? fillColors[static_cast<std::size_t>(kind - kSoilFootRoot)] : 0;
  }
  SoilIdSeries* ids = nullptr;
  // The rubble-concrete height of a footing or continuous footing (its section key) from the
  // rubble table; none: 0.
  std::function<double(const member::SpSectionRef&)> rubbleHeight;
  // The depth of the beam from its section-list entry (the beam roots' excavation height); none: 0.
  std::function<double(const member::SpBeamInf&)> beamDepth;
  // How far (mm) a root that wholly holds a new part is looked for: the floor's size; 0 is 10 km.
  double reach = 0;
};

// The defaults of a footing root for a footing whose bottom level is the text (empty: minus the
// floor height).
SoilFootRootInf footRootDefault(const SoilStandSetting& stand, const std::string& bottomLevel, double floorHeight,
                                double rubbleHeight, I4 fillColor);

// Results of registration and building.
enum SoilBuildResult : int { kSoilBuilt = 0, kSoilExists = 1, kSoilNoArea = 2, kSoilBuildFailed = -1 };

// Registers a footing root for the footing copy that holds the element: kSoilExists (no id used)
// when the copy's linked root is still there, a stale link cleared first; else an id from the
// series and the build. groupName gets the new group on kSoilBuilt.
int putFootRoot(platform::cad::Document& drawing, const SoilFloorContext& floor, platform::cad::ElementNo footingElement,
                std::string& groupName);

// Draws the root's outline into newGroup (removing oldGroup first, when given), writes the
// record and links the footing copy, all in one batch that is reverted on any failure.
int buildFootRoot(platform::cad::Document& drawing, const SoilFloorContext& floor,
                  platform::cad::ElementNo footingElement, const SoilFootRootInf& root, const std::string& oldGroup,
                  const std::string& newGroup);

// The plan sizes of a part: kind 30 the width and length of its outline; kind 3 the footing
// slab's X, Y and shared volumes from the plan calculation's footing-slab file. False (sizes 0)
// for other kinds, a part that cannot be read or a root without one five-point outline.
bool makeRootArea(const platform::cad::Document& drawing, int kind, platform::cad::ElementNo element, I4 id,
                  const std::filesystem::path& baseFloorCsv, std::array<double, 4>& sizes);

}  // namespace planeditor::model::earthwork
