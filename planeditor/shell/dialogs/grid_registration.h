#pragma once
// The grid commands with the window's dialogs: registered next to the window's own commands.
#include <functional>
#include <string>

#include "planeditor/commands/command_context.h"
#include "planeditor/commands/command_manager.h"
#include "planeditor/commands/drawing_control.h"
#include "planeditor/model/editor_context.h"

class QWidget;

namespace planeditor::shell::dialogs {

// The grid commands (and the file commands) with their dialogs owned by the window; gridChanged
// redraws the grid names at the window's edges.
void registerGridDialogs(commands::CommandContext& commandContext, QWidget* window, std::function<void()> gridChanged);

// The plan (false) or the master (true) settings dialog of commands 4 and 5, modal; applied runs
// on each 確定. The question asked before the master settings are set again.
void runSettingsDialog(model::EditorContext& context, bool master, const std::function<void()>& applied, QWidget* window);
bool confirmMasterSettings();

// The name of a grid line element (empty for any other element), for the names at the edges.
std::function<std::string(platform::cad::ElementNo)> gridLineNames(model::EditorContext& context);

}  // namespace planeditor::shell::dialogs
