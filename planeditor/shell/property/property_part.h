#pragma once
// The command context's property part on the window: the quick edit of a right click and the
// frame's target option, the property commands over them, and the property screens of the plan
// members and of the earthwork parts with the window as their parent, their confirmation ending
// the running command.
#include "planeditor/shell/host/window_host.h"

namespace planeditor::shell::property {

void attachProperty(host::WindowHost& window);

}  // namespace planeditor::shell::property
