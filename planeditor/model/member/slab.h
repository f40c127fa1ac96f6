#pragma once
// Footing slabs (kind 3) and floor slabs (kind 4): the area the grid and auxiliary lines picked
// round a slab close becomes its outline, with a centre mark and the label at its centre of
// gravity, the slab record in every figure.
#include <string>
#include <vector>

#include "planeditor/model/member/placement.h"

namespace planeditor::model::member {

// Draws the slab bounded by the first count figures (lines or arcs, in order round it) into
// newGroup on the storey's element layer (outline) and mark layer (centre circle, label). A
// rebuild names the old group: its figures and sub-groups go once the new ones are written, the
// openings nested in it move into the new group undrawn. The record's Vertex list is emptied
// in the caller's copy (the stored record keeps it). False leaves the old slab as it was.
bool DrawFloor(BuildContext& c, int kind, int listIdx, int count, const std::vector<platform::cad::ElementNo>& figures,
               SpFloorInf& record, const std::string& oldGroup, const std::string& newGroup);

// MakeSpart of kinds 3 and 4: 1 when a slab of the kind already holds the centre of the boundary
// (unless OverlapOk is 1), -1 when the boundary is no grid or auxiliary lines or cannot be drawn.
int MakeAreaSpart(BuildContext& c, int kind, SpPutInf& put);

// PutSpart of kinds 3 and 4 from FloorEdit: the boundary lines found again from the record's
// outline list, the formwork names refreshed from the master list. 0 written, -1 failed.
int PutAreaSpart(BuildContext& c, int kind, SpEditInf& edit, const std::string& oldGroup,
                 const std::string& newGroup);

}  // namespace planeditor::model::member
