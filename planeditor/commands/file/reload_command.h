#pragma once
// Command 90, "断面ﾘｽﾄﾛｰﾄﾞ(&L)": the section lists read again from "断面リスト.csv" and, when the user
// agrees, every storey updated so members take the sizes of their entries. Its whole work runs
// when it is started.
#include <functional>

#include "planeditor/commands/command_context.h"
#include "planeditor/commands/command_manager.h"
#include "planeditor/commands/drawing_control.h"
#include "planeditor/model/editor_context.h"
#include "platform/progress/progress_sink.h"

namespace planeditor::commands::file {

struct ReloadHooks {
  // "リロードした断面リストに従い全図面更新を行いますか？" with Yes and No (No the default); true for
  // Yes. Unset: No.
  std::function<bool()> askUpdate;
  // The member tree rebuilt for the lists read.
  std::function<void()> rebuildTree;
  // The progress window of the update; unset: none shown.
  std::function<platform::progress::ProgressSink&()> progress;
  // The default mouse pointer (the command may have been started from a busy one).
  std::function<void()> defaultPointer;
};

// Runs the reload: false when the lists could not be read or the update failed (the message
// was shown).
bool runSectionReload(model::EditorContext& context, DrawingControl& plan, MessageBox& messages,
                        const ReloadHooks& hooks);

// Registers 90 with the context's reload hooks.
void registerReloadCommand(CommandContext& context);

}  // namespace planeditor::commands::file
