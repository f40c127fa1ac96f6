#pragma once
// Members following a span change of the grid: the grid line on the far side of the span moved
// by d along its axis (x for a grid line of constant x, kind -1; y otherwise) and every line and
// intersection beyond it with it. Members lying wholly beyond the line move as they are;
// members attached to the moved line are rebuilt from their records and stretch; openings,
// sleeves and stairs, whose records hold coordinates, take their new positions.
#include <string>
#include <utility>
#include <vector>

#include "planeditor/model/member/placement.h"

namespace planeditor::model::member {

// Whether every opening of the slabs bounded by the moved line (its element, read after the grid
// moved) still lies inside its slab where the move puts it: 0 yes, -1 one would not (or the
// element is no grid or auxiliary line). Nothing is changed.
int MoveBlnSlab(BuildContext& c, platform::cad::ElementNo line, double d);

// Makes the members follow the move: pointIds are the ids of the intersections the move moved,
// lines the (kind, id) of the lines it moved (the moved line among them or not: what it bounds
// stretches, only the lines beyond it carry members along whole). False at the first step that fails (what was done
// stays; the caller takes the whole change back).
bool MoveBlnSpart(BuildContext& c, int lineKind, platform::cad::ElementNo line, double d,
                  const std::vector<I4>& pointIds, const std::vector<std::pair<int, int>>& lines);

// The member groups concerned: with beyond, those moved as a whole (attached at the given
// intersections beyond the line or bounded by the given lines); without, those attached to the
// moved line (its intersections and itself), which stretch.
bool GetMoveSpartName(BuildContext& c, bool beyond, int lineKind, platform::cad::ElementNo line, double d,
                      const std::vector<platform::cad::ElementNo>& isects,
                      const std::vector<platform::cad::ElementNo>& lines, std::vector<std::string>& names);

// Shifts the named groups by d along the move axis, with the openings and sleeves they host that
// lie beyond the line before the move; stairs, openings and sleeves moved take their new centre
// into their records.
bool MoveSpartElm(BuildContext& c, int lineKind, platform::cad::ElementNo line, double d,
                  const std::vector<std::string>& names);

// Rebuilds the named members on their own storeys, and the line members linked at an end a
// second time once every other one was rebuilt. The current storey is kept.
bool RemakeMoveSpart(BuildContext& c, const std::vector<std::string>& names);

// The first storey whose mark layer has that number.
bool GetFlrIdxByLayerNo(const start::StartData& data, int layerNo, int& floorIdx);

}  // namespace planeditor::model::member
