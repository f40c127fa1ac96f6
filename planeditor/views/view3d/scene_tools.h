#pragma once
// Smaller tools of the 3D scenes beside the member builders: the member groups standing at the
// outer ends of the grid lines, a name list that takes each group once, the layer sets of the
// storeys and a point put into an outline. No screen calls them.
#include <string>
#include <vector>

#include "planeditor/model/member/current_records.h"
#include "planeditor/model/start/start_data.h"
#include "platform/cad/document.h"

namespace planeditor::views::view3d {

// Appends the group name of each element unless the list holds it already (letters compared
// without regard to case); elements of no group are passed over. The names added.
int AddElmGroupNames(const platform::cad::Document& drawing, const std::vector<platform::cad::ElementNo>& elements,
                     std::vector<std::string>& names);

// The layer set of every storey, on a drawing of its own: 36 layers a storey, three for each of
// LAY_FND, LAY_AFND, LAY_PLR, LAY_SBPLR, LAY_WAL, LAY_BM, LAY_FLR, LAY_BFLR, LAY_WOPEN,
// LAY_BFOPEN, LAY_FOPEN and LAY_PARA (the plain one, "_TEXT", "_PAINT", each followed by the
// storey index), storey i, kind k, variant v numbered 36 i + 3 k + v, each current, shown and
// usable. False (the layers before it defined) when a number lies past the drawing's last layer.
bool MakeSpLayers(platform::cad::Document& drawing, const std::vector<model::start::FloorInf>& floors);

// Puts q into the outline right after point p when it lies more than 1 from point p in x or in y;
// true when it was put in. A p outside the outline leaves it as it was.
bool InsertOutlinePoint(std::vector<platform::cad::Point>& outline, int p, platform::cad::Point q);

// The groups of the members at the outer ends of the grid and auxiliary lines, storey by storey:
// on each shown line the members at its intersections from its first one up to the first that a
// beam, wall, parapet or continuous footing meets, and from its last one back to the first such
// from that end; then every member of the storey above the last one walked. A storey is walked
// only when it and the storey above it hold members; the walk ends at the first storey whose
// upper one holds none (whose members are then the ones added last).
std::vector<std::string> CollectEdgeSpGroups(const platform::cad::Document& plan, const model::start::StartData& data,
                                             model::member::SpProperty& scratch);

}  // namespace planeditor::views::view3d
