#pragma once
// The command context's placement and slab parts on the window: the SB column's head and offset
// dialogs, the wall opening's position dialog, the parallel line's distance, the stair's text size
// from the plan settings, and the free slab's second corner asked in "自由領域配置：XY相対距離入力"
// (frmSpMakeFreeFlr), all with the window as their parent. Registers the placement commands.
#include "planeditor/shell/host/window_host.h"

namespace planeditor::shell::place_dialogs {

void attachPlacement(host::WindowHost& window);

}  // namespace planeditor::shell::place_dialogs
