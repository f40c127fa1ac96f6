#pragma once
// The member conversions of the reference drawing on the shared pick (ref_pick_command.h):
// isolated footings from closed figures (102, "拾い変換（多角形）") and columns from rectangles
// of lines, circles and arcs (103, "拾い変換（柱）"). The closing message counts what was made
// and what was left out, by reason.
#include "planeditor/commands/command_context.h"

namespace planeditor::commands::reference {

inline constexpr const char* kNoGridLines = "通り芯が存在しません。";
inline constexpr const char* kCannotConvert = "変換できない部材があります";

void registerMemberPickCommands(CommandContext& context);

}  // namespace planeditor::commands::reference
