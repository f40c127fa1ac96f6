#pragma once
// Openings in footing slabs (kind 13) and floor slabs (kind 14): a rectangle of OpSize centred on
// (PosX, PosY) that must lie inside its slab, drawn with its two diagonals and nested in the
// slab's group.
#include <optional>
#include <string>
#include <vector>

#include "planeditor/model/member/placement.h"

namespace planeditor::model::member {

// Builds the opening in the slab the host element belongs to (kind 13 in a footing slab, 14 in a
// floor slab). False, with nothing drawn and the old figures kept, when the kind, the sizes, the
// group name or the host do not fit, or a corner lies outside the slab's outline.
bool DrawOpenFlr(BuildContext& c, int kind, platform::cad::ElementNo host, SpOpenFlrInf& record,
                 const std::string& oldGroup, const std::string& newGroup);

// Whether a slab opening (OpenKind, HostElm, PosX, PosY, SizeX, SizeY) fits: 0 it lies inside its
// slab's boundary lines and no opening of its kind is in the way, 1 one is, -1 it does not lie
// inside or cannot be judged.
int SearchOpenHost(BuildContext& c, const SpPutInf& put);

// The area a slab's boundary lines close, each followed from the corner it turns at to the next:
// grid and auxiliary lines run on past the slab's corners, so the lines themselves close nothing.
// nullopt when fewer than two lines are given or two neighbours never meet.
std::optional<std::vector<platform::cad::Point>> SlabBoundaryOutline(const platform::cad::Document& d,
                                                                      const std::vector<platform::cad::ElementNo>& lines);

}  // namespace planeditor::model::member
