#pragma once
// The wall conversion run: the picked face lines and arcs narrowed to wall candidates, paired
// a ticked thickness apart into outlines, each outline on the grid or auxiliary line running
// along it, bounded by two grid points of that line, thinned out where outlines overlap, and
// made a wall of the section of its thickness (or the chosen one, or "未") with the offsets of
// its centre line from the line at both ends. Walls are neither cut at columns nor joined. The
// plan is changed only by the member model's placement.
#include <vector>

#include "planeditor/model/editor_context.h"
#include "planeditor/model/reference/conversion_tables.h"
#include "planeditor/model/reference/line_member_pick.h"
#include "planeditor/model/reference/member_convert.h"
#include "platform/cad/element.h"

namespace planeditor::model::reference {

inline constexpr const char* kWrongSelection = "変換対象図形が正しく指定されませんでした";

// A single pick: a line of a length in the range; a polyline whose first side is (two
// vertices), or exactly one of whose first two sides is, in the range while exactly one is a
// ticked thickness; an arc of an arc length in the range.
bool wallPickAccepts(const platform::cad::Element& e, const LineMemberSettings& s);

// The area pick's candidates: the first pass by length (and arcs with a concentric partner a
// ticked thickness away), then the pairing of lines by probes across their ends.
std::vector<platform::cad::ElementNo> filterWallCandidates(EditorContext& context,
                                                           const std::vector<platform::cad::ElementNo>& picked,
                                                           const LineMemberSettings& s);

struct WallRunResult {
  bool tooFew = false;  // fewer than two lines and arcs
  ConvertTally tally;
};
WallRunResult convertWalls(EditorContext& context, const std::vector<platform::cad::ElementNo>& picked,
                           ConvertTables& tables, const LineMemberSettings& s);

}  // namespace planeditor::model::reference
