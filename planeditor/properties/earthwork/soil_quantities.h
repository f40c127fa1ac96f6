#pragma once
// The quantities the earthwork property screens show for one part. Lengths come in mm and go out
// in metres, each rounded half up to 2 decimals before the product is taken.
#include <array>
#include <string>

#include "planeditor/model/earthwork/soil_records.h"
#include "planeditor/model/member/records.h"

namespace planeditor::properties::earthwork {

namespace ew = model::earthwork;

struct RootQuantity {
  double x = 0, y = 0, depth = 0;  // m
  double volume = 0;               // m³
};

// The margins' change since opening moves each side: x by ①, ② and y by ③, ④.
struct MarginChange {
  ew::SoilMargins start{}, edited{};
  double along(int a, int b) const { return (edited[a] - start[a]) + (edited[b] - start[b]); }
};

// The depth an overall excavation text gives (its number when non-zero), else the fallback.
double soilAllRootDepth(const std::string& allRoot, double fallback);

// A footing turned a quarter (within 1° of 90 or 270): its X and Y show the other way round.
bool soilFootingTurned(double angle);

// The roots' depth goes by the overall-excavation box (allRootBox, its text as shown): a box
// emptied and answered No to the margin question leaves the part's text as it was, but rules
// the depth no more.
//
// Isolated footing root: the outline's two sides lx, ly; turned footings (within 1° of 90 or
// 270) swap X and Y; depth = the box's overall excavation or GL, plus concrete and gravel; the
// volume is the product rounded again.
RootQuantity footRootQuantity(double lx, double ly, const MarginChange& m, double angle,
                              const ew::SoilFootRootInf& edited, const std::string& allRootBox);
// Continuous footing root: width and length of the outline; the volume is not rounded again.
RootQuantity areaFootRootQuantity(double lw, double ll, const MarginChange& m, const ew::SoilAreaFootRootInf& edited,
                                  const std::string& allRootBox);
// Beam root: while the box holds an overall excavation, depth = the part's overall excavation
// + concrete + gravel, else the beam's depth + concrete + gravel − GL; a bottom thickening in
// force adds its thickness. The volume is not rounded again.
RootQuantity beamRootQuantity(double lw, double ll, const MarginChange& m, double beamDepth, double bottomThickening,
                              const ew::SoilBeamRootInf& edited, const std::string& allRootBox);
// A beam's bottom thickening ("底", the third position): its thickness text as a number (an
// empty or non-numeric text 0) and whether the entry is in force (its flag 1).
struct BeamBottom {
  double text = 0;
  bool inForce = false;
};
BeamBottom beamBottomThickening(const model::member::SpBeamInf& beam);
// The depth the beam's margin question computes margins for: beam depth − GL + the bottom
// thickening's text (whether or not in force).
double beamMarginDepth(double beamDepth, double gl, double bottomThickeningText);

struct PlowQuantity {
  double x = 0, y = 0, area = 0, sharedArea = 0, areaTotal = 0;  // m, m²
  double depth = 0;                                                // m, unrounded
  double thickness = 0, volume = 0;                                // m, m³
};
// Skimming: depth = concrete + gravel + finish + slab thickness − GL.
PlowQuantity plowQuantity(double planX, double planY, double slabThickness, const ew::SoilPlowInf& edited);

struct AllRootQuantity {
  double area = 0;    // m², rounded
  double volume = 0;  // m³, from the rounded area
};
// Overall excavation: the outline's area (mm²) and depth (mm).
AllRootQuantity allRootQuantity(double areaMm2, double depth);

struct SlabVoidQuantity {
  double area = 0;    // 礎版面積, m²
  double shared = 0;  // 取合い体積, m³
  double voidVolume = 0;  // 空m3
};
// Footing slab: X and Y in mm, the two shared volumes of its main line in m³ (as the plan
// calculation wrote them), the height typed in mm.
SlabVoidQuantity slabVoidQuantity(double x, double y, double shared1, double shared2, double height);

}  // namespace planeditor::properties::earthwork
