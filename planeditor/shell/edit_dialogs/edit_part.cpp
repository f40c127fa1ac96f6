/*
 * Fills the context's edit slot with the window's dialogs first, then registers the editing
 * commands on that same context.
 */
#include "planeditor/shell/edit_dialogs/edit_part.h"

#include "planeditor/commands/edit/edit_commands.h"
#include "planeditor/shell/edit_dialogs/rotate_dialog.h"

namespace planeditor::shell::edit_dialogs {

void attachEdit(host::WindowHost& window) {
  commands::CommandContext& commands = window.commandContext();
  commands.edit = editDialogs(window.hostWidget(), window.manager());
  commands::edit::registerEditCommands(commands);
}

}  // namespace planeditor::shell::edit_dialogs
