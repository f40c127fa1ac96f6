#pragma once
// The file commands of the plan editor: saving the plan drawing (1) and exporting it to an
// outside drawing file (6). Both do their whole work when started. The file dialog and the
// busy pointer are the window's; the commands reach them through the hooks below. The export
// shows the editor context's progress window while it writes.
#include <functional>
#include <optional>
#include <string>

#include "planeditor/commands/command_context.h"
#include "planeditor/commands/command_manager.h"
#include "planeditor/commands/drawing_control.h"
#include "planeditor/model/editor_context.h"

namespace planeditor::commands::file {

struct FileHooks {
  // The save dialog of the export ("外部出力"); the chosen path, nothing when cancelled.
  std::function<std::optional<std::string>()> exportPath;
  // The busy pointer on or off.
  std::function<void(bool)> busy;
};

// How an export ended.
enum class ExportResult { Written, Failed, UnknownFormat };

// Writes the plan drawing to the file; the format by the last three characters of its name, in
// any case: "DXF" and "SFC" (SXF) are written; "JWC" has no writer and fails, as does any other
// name. Neither the plan in memory nor its own drawing file is touched. reason, when given, says
// why an export failed (the writer's own refusal, or the file that could not be written).
ExportResult exportDrawing(const platform::cad::Document& plan, const std::string& path, std::string* reason = nullptr);

// The end of commands 6 and 125 once the file is chosen: the question, the progress window while
// the drawing is written, then "外部ファイル出力が終了しました。" or the failure with its reason on
// a line of its own.
void exportAsked(model::EditorContext& editor, MessageBox& messages, const platform::cad::Document& drawing,
                 const std::string& path);

// Registers 1 and 6 with the context's file hooks.
void registerFileCommands(CommandContext& context);

}  // namespace planeditor::commands::file
