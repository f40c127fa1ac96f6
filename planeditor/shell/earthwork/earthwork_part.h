#pragma once
// The command context's earthwork part on the window: the questions, the export's file dialog,
// the busy pointer, the family's own dialogs (offset, relative point, spacing, stretch side,
// colours, standards, display switches, floor, print) with the window as their parent, the
// run's id series, and what the commands ask of the window (its mode, storey, frames and
// printer). Registers the earthwork commands and the section command over it.
#include "planeditor/shell/host/window_host.h"

namespace planeditor::shell::earthwork {

void attachEarthwork(host::WindowHost& window);

}  // namespace planeditor::shell::earthwork
