#pragma once
// Registers the commands of the editor shell that need no window of their own: undo (77), the
// view commands (11, 12), the grid display (16), the level labels (15), the thickening legend
// refresh (27) and the measuring commands (21, 95, 999, 1001). The window registers the
// commands that open its dialogs (2, 3, 20, 93, 94, 14) next to them.
#include "planeditor/commands/command_manager.h"
#include "planeditor/commands/drawing_control.h"
#include "planeditor/model/editor_context.h"

namespace planeditor::commands {

struct EditorCommandHooks {
  std::function<void()> viewChanged;   // grid names at the window's edges
  std::function<void()> drawLevels;    // the level labels while "レベル表示" is checked
  std::function<void()> plusLegend;    // the thickening legend while "増打寸法表示" is checked
};

void registerEditorCommands(CommandManager& manager, model::EditorContext& context, DrawingControl& plan,
                            DrawingControl& soil, MessageBox& messages, EditorCommandHooks hooks = {});

}  // namespace planeditor::commands
