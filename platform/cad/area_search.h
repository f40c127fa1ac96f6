#pragma once
// Closed areas (faces) of a plane graph of points and links: the free-region floor placement
// links the consecutive crossing points along each drawn line and places one floor per area.
// Angles here are radians, 0 to under 2 pi, from +x towards +y.
#include <cstdint>
#include <string>
#include <vector>

namespace platform::cad {

struct AreaNode {
  std::string sNodeKey;  // the caller's; not used by the search
  double dPosX = 0;
  double dPosY = 0;
  std::vector<std::int32_t> lLinkNo;  // linked nodes, in the order the caller added them
  std::vector<bool> bLinkUsed;        // per link: the directed link from here has been used
};

struct AreaLoop {
  std::vector<std::int32_t> lNodeNo;  // nodes around the area; the last links back to the first
  bool bTaken = false;                // for the caller
};

// Every clockwise closed area (with +y up); the walk around the outside is not one. The
// bLinkUsed flags are sized and cleared first and are left as the search ended.
std::vector<AreaLoop> searchAllArea(std::vector<AreaNode>& nodes);

}  // namespace platform::cad
