#pragma once
// The command context's earthwork part on the window: the questions, the export's file dialog,
// the busy pointer, the family's own dialogs (offset, relative point, spacing, stretch side,
// colours, standards, display switches) with the window as their parent, and the run's id
// series. What is the window's own (its menus, frames, storey, printing and floor dialog) it
// sets on the part itself.
#include "planeditor/commands/command_manager.h"
#include "planeditor/commands/earthwork/earthwork_dialogs.h"
#include "planeditor/model/editor_context.h"

class QWidget;

namespace planeditor::shell::earthwork {

commands::earthwork::EarthworkDialogs earthworkDialogs(QWidget* window, const model::EditorContext& context,
                                                       commands::CommandManager& manager);

}  // namespace planeditor::shell::earthwork
