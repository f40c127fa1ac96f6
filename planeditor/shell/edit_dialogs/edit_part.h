#pragma once
// The command context's edit part on the window: the rotation dialog (rotate_dialog.h) with the
// window as its parent. Registers the editing commands over it.
#include "planeditor/shell/host/window_host.h"

namespace planeditor::shell::edit_dialogs {

void attachEdit(host::WindowHost& window);

}  // namespace planeditor::shell::edit_dialogs
