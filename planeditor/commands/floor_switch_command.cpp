#include "planeditor/commands/floor_switch_command.h"

#include "planeditor/commands/floor_commands.h"

namespace planeditor::commands {

FloorSwitchCommand::FloorSwitchCommand(CommandManager& manager, model::EditorContext& context, DrawingControl& plan,
                                       MessageBox& messages, FloorSwitchHooks hooks)
    : DialogCommand(manager, hooks.open, "階切替", "ダイアログで情報を設定してください。"),
      context_(context),
      plan_(plan),
      messages_(messages),
      hooks_(std::move(hooks)) {}

bool FloorSwitchCommand::onText(const std::string& text, short) {
  if (text == kDlgFileCopy && dialog()) {
    if (hooks_.busy) hooks_.busy(true);
    const auto outcome = copyFloors(context_, dialog()->copySourceFloor(), dialog()->copyTargetFloors(),
                                    dialog()->columnsOnly(), hooks_.copyHooks ? hooks_.copyHooks() : model::FloorCopyHooks{});
    if (hooks_.busy) hooks_.busy(false);
    for (const auto& [title, message] : outcome.messages)
      outcome.copied ? messages_.informTitled(title, message) : messages_.warnTitled(title, message);
    plan_.redraw();
    // The dialog stays; its list is built again (the targets now show "有り").
    if (dialog()) dialog()->buildList();
    return false;
  }
  if (text == kDlgOkEnd) {
    bool changed = false;
    if (FloorDialog* d = dialog()) {
      if (d->saveOnSwitch() && hooks_.savePlan && hooks_.savePlan())
        messages_.warnTitled("ファイル保存不正", "作業物件の図面の保存に失敗しました");
      changed = d->floorChanged();
    }
    end();
    if (changed)
      messages_.informTitled("階切替 確認", "作業階図面切替が正常終了しました");
    else
      messages_.warnTitled("階切替 不正",
                           "階切替に失敗しました。情報不正の可能性がありますのでシステムを再起動する事をお勧めします。");
    return true;
  }
  return false;
}

void FloorSwitchCommand::end() {
  plan_.resetDrag();
  plan_.resetRubber();
  context_.plan.clearSelect();
  closeDialog();
  plan_.redraw();
}

}  // namespace planeditor::commands
