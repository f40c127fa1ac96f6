#pragma once
// The earthwork 3D scene: one floor of the earthwork drawing. Every group on the floor is read
// with its part record and filed by kind; the plan members among them (footings, columns,
// set-back columns, continuous footings, beams, floors) are built by the plan's builders with
// the earthwork rules (EarthworkForm), the footing roots and the FG/FB beam roots as open pits
// (a wall for every edge of the outline, each both ways, and a bottom both ways), and a ground
// block from GL down to the lowest bottom met. The drawing is only read.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "planeditor/model/earthwork/soil_parts.h"
#include "planeditor/model/earthwork/soil_records.h"
#include "planeditor/views/view3d/scene_build.h"

namespace planeditor::views::view3d {

namespace ew = ::planeditor::model::earthwork;

// The ground block (kGroundKind, plane_store.h) on storey 999, in earth brown.
inline constexpr int kGroundStorey = 999;
inline constexpr std::uint32_t kGroundColour = 0x00647896;  // RGB(150, 120, 100) as 0x00BBGGRR

// One collected earthwork part.
struct SoilSceneInf {
  std::string group;
  int floor = 0;
  ew::SoilSpartInf part;
};

// The part tables, by kind: 30 footing roots, 31 continuous-footing roots, 32 FG roots, 33 FB
// roots, 34 skimmings, 35, 36 overall excavations.
inline constexpr int kSoilTableFirst = 30;
inline constexpr int kSoilTableCount = 7;

struct SoilFrameData {
  FrameData members;  // the plan member kinds, filed as the plan scene files them
  std::array<std::vector<SoilSceneInf>, kSoilTableCount> parts;
  // The link of each collected footing copy to the root made from it, by group.
  std::map<std::string, ew::SoilCopyLink> memberLinks;
  const std::vector<SoilSceneInf>& table(int kind) const { return parts[static_cast<std::size_t>(kind - kSoilTableFirst)]; }
};

struct SoilSceneSource {
  const platform::cad::Document& soil;  // the earthwork drawing
  const ms::StartData& data;
  double gl = 0;   // GL of the earthwork standards
  int floor = 0;   // the earthwork drawing's current floor
};

struct SoilSceneBuild {
  SoilFrameData frames;
  double lowest = 0;  // the lowest bottom met (GL when none)
  bool groundBlock = false;
  // The members and parts left out, one text each: "<member>: <why>" (memberText), a root as
  // "<storey> <kind>根切り: <why>".
  std::vector<std::string> skipped;
};

// The floor index of a layer of the earthwork drawing: "<n>_soil層" is floor n - 1, a layer
// named by a storey's level name (or beginning with it and "_") that storey; nullopt none.
std::optional<int> GetFlrIdxByLayer(const ms::StartData& data, const std::string& layerName);

// Reads the groups of the current floor into their tables (nothing built).
SoilFrameData CollectSoilFrameData(const SoilSceneSource& source, std::vector<std::string>& skipped);

// Collection and build of the whole floor into the store (emptied first), ground block last.
SoilSceneBuild InitializeSoilFrameData(const SoilSceneSource& source, PlaneStore& store);

// The pit of an excavation outline (closed, the last point the first) between levels top and
// bottom: each wall both ways, the bottom both ways; planes filled from the template's kind, id,
// storey and colour. Faces of no area are counted in skippedFaces and left out.
void MakeExcavationPrism(PlaneStore& store, const SpPlaneInf& like, Outline outline, const Levels& levels, int& skippedFaces);

// The ground block over the grid lines of the drawing's "通り芯層" and the origin, from top down
// to bottom; nothing (false) when it would have no height or no grid stands on the drawing.
bool MakeGroundBlock(PlaneStore& store, const platform::cad::Document& soil, const Levels& levels);

}  // namespace planeditor::views::view3d
