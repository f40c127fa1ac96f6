#pragma once
// The line conversions of the reference drawing: the grid from picked lines (100) and
// auxiliary lines from picked lines and arcs (101), on the shared pick (ref_pick_command.h).
#include <optional>
#include <string>
#include <vector>

#include "planeditor/commands/command_context.h"
#include "planeditor/model/grid/grid_model.h"
#include "platform/cad/document.h"

namespace planeditor::commands::reference {

inline constexpr const char* kGridReplaceQuestion =
    "既存の通り芯と全階の部材を削除し,新規に通り芯を作成します。宜しいですか？";
inline constexpr const char* kGridNotConverted = "変換できない芯があります";
inline constexpr const char* kNoGrid = "通り芯が存在しません";
inline constexpr const char* kFreeLinesFailed = "補助線変換ができません";
// Room for positions on one axis.
inline constexpr std::size_t kMaxGridPositions = 101;

// The new grid the picked lines make: a line whose ends lie within 1 of each other in x is an X
// line at its first end's x, any other a Y line at its first end's y; equal positions once;
// sorted and named prefix + (start + place). The reason when no grid can be made.
struct GridFromLines {
  std::optional<model::grid::BlineRecord> record;
  std::string reason;
};
GridFromLines gridFromLines(const platform::cad::Document& ref, const std::vector<platform::cad::ElementNo>& lines,
                            const std::array<std::string, 4>& names);

// The ends of a line converted to a horizontal (kAuxAlongX) or vertical (kAuxAlongY) auxiliary
// line: over the picked line's span, at the level of its middle, left to right or bottom to top.
void squareToAxis(int kind, model::grid::BlineRecord& record);

void registerLinePickCommands(CommandContext& context);

}  // namespace planeditor::commands::reference
