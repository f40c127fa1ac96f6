#pragma once
// The wall conversion of the reference drawing (105, "拾い変換（壁）"): the pair conversion's
// command (pair_pick_commands.h) with the wall row. Pairs of parallel lines and of concentric arcs
// a ticked thickness apart become walls on the grid or auxiliary line running along them, between
// two of its grid points; walls are neither cut at columns nor joined, slits are left alone.
#include "planeditor/commands/command_context.h"

namespace planeditor::commands::reference {

void registerWallPickCommand(CommandContext& context);

}  // namespace planeditor::commands::reference
