#include "planeditor/commands/file/reload_command.h"

#include <memory>

#include "planeditor/commands/view_commands.h"
#include "planeditor/model/plan_files/section_reload.h"

namespace planeditor::commands::file {

namespace pf = model::plan_files;

bool runSectionReload(model::EditorContext& context, DrawingControl& plan, MessageBox& messages,
                        const ReloadHooks& hooks) {
  if (hooks.defaultPointer) hooks.defaultPointer();
  // The lists in memory stay as they were unless the file reads whole.
  std::string refusal;
  if (!pf::reloadSectionLists(context, pf::Defaults::Required, &refusal)) {
    messages.warnTitled(pf::kReloadFailedTitle, refusal.empty() ? pf::kReloadFailed : refusal);
    return false;
  }
  if (hooks.askUpdate && hooks.askUpdate()) {
    platform::progress::NullProgress none;
    platform::progress::ProgressSink& progress = hooks.progress ? hooks.progress() : none;
    const bool updated = pf::updateAllStoreys(context, progress);
    plan.redraw();
    if (!updated) {
      messages.warnTitled(pf::kReloadFailedTitle, pf::kUpdateFailed);
      return false;
    }
  }
  if (hooks.rebuildTree) hooks.rebuildTree();
  messages.informTitled(pf::kReloadAskTitle, pf::kReloadDone);
  return true;
}

namespace {

std::shared_ptr<Command> makeReload(CommandContext& c) {
  return std::make_shared<OneShotCommand>([&c, hooks = c.reload ? *c.reload : ReloadHooks{}] {
    runSectionReload(c.editor, c.plan, c.messages, hooks);
  });
}

constexpr CommandRow kReloadCommandRows[] = {{90, makeReload}};

}  // namespace

void registerReloadCommand(CommandContext& context) { registerRows(context, kReloadCommandRows); }

}  // namespace planeditor::commands::file
