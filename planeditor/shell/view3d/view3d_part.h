#pragma once
// The command context's 3D part on the window: the plan 3D screen and the earthwork 3D screen,
// one of each at a time with the window as their parent, their member picks editing the plan
// member (and the earthwork drawing's copies of it). Registers the 3D commands over it.
#include "planeditor/shell/host/window_host.h"

namespace planeditor::shell::view3d {

void attachView3D(host::WindowHost& window);

}  // namespace planeditor::shell::view3d
