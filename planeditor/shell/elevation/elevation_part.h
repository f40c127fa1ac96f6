#pragma once
// The command context's elevation part on the window: the section and frame elevation screen of
// a grid line, modal over the locked window, its storey labels switching the plan and its
// members' property screens. Registers the elevation commands over it.
#include "planeditor/shell/host/window_host.h"

namespace planeditor::shell::elevation {

void attachElevation(host::WindowHost& window);

}  // namespace planeditor::shell::elevation
