#pragma once
// The command context's reference part on the window: the file dialog ("参照図面読込み"), the
// length dialog, the six conversion screens with the window as their parent, and the busy
// pointer. What is the window's own (the reference drawing's control, the layout after a
// change, the page and the printing) it sets on the hooks itself.
#include "planeditor/commands/reference/reference_commands.h"
#include "planeditor/model/editor_context.h"

class QWidget;

namespace planeditor::shell::reference {

commands::reference::ReferenceHooks referenceDialogs(QWidget* window, const model::EditorContext& context);

}  // namespace planeditor::shell::reference
