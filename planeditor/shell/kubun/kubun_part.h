#pragma once
// The command context's structure-division part on the window: frmKubunID and the category
// window (command 49) over the plan's visible area, with the window as their parent. Registers
// the structure-division commands over it.
#include "planeditor/shell/host/window_host.h"

namespace planeditor::shell::kubun {

void attachKubun(host::WindowHost& window);

}  // namespace planeditor::shell::kubun
