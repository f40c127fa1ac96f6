/*
 * Maps command numbers to factories that each build a new command on the shared context, and
 * defines the commands that do little more than run one dialog. Dialogs are reached through
 * callbacks in the context's window part. The classes defined here look their callback up when
 * executed and skip it when unset, while the print, storey switch and thickened member commands
 * are handed theirs when built. The classes here keep the context by reference, so it must outlive
 * them.
 */
#include "planeditor/commands/window/window_commands.h"

#include <utility>

#include "planeditor/commands/display_commands.h"
#include "planeditor/commands/highlight_commands.h"
#include "planeditor/commands/place/placement_command.h"
#include "planeditor/commands/view_commands.h"
#include "planeditor/model/member_display.h"
#include "planeditor/model/plan_files/plan_data.h"
#include "planeditor/model/plan_files/plan_settings.h"

namespace planeditor::commands::window {

namespace {

const WindowDialogs& dialogsOf(const CommandContext& c) {
  // Static because a reference to it is returned. Without a window part, callers get empty
  // callbacks, so their checks for a set callback simply fail.
  static const WindowDialogs none;
  return c.window ? *c.window : none;
}

// The drawing as a modal dialog leaves it: no drag frame, rubber band or selection.
void settle(CommandContext& c) {
  c.plan.resetDrag();
  c.plan.resetRubber();
  c.editor.plan.clearSelect();
  // Last, so that the redrawn plan already lacks the frame, rubber band and selection.
  c.plan.redraw();
}

// 3: the printer the plan prints on.
class PrinterCommand : public Command {
 public:
  explicit PrinterCommand(CommandContext& c) : c_(c) {}
  bool execute() override {
    c_.manager.setComName("印刷設定");
    // A cancelled dialog gives nullopt, which leaves the current printer name unchanged.
    if (const auto& ask = dialogsOf(c_).printer)
      if (auto chosen = ask(c_.editor.printerName)) c_.editor.printerName = std::move(*chosen);
    return true;
  }

 private:
  CommandContext& c_;
};

// 4 and 5: the plan's settings, or the master settings after a question.
class SettingsCommand : public Command {
 public:
  SettingsCommand(CommandContext& c, bool master) : c_(c), master_(master) {}
  bool execute() override {
    const auto& d = dialogsOf(c_);
    c_.manager.setComName(master_ ? "システム基準値設定" : "物件基準値設定");
    c_.manager.setGuide(master_ ? "" : "ダイアログで物件情報を設定してください。");
    // Plan settings pass without a question, and so do master settings when no question is set.
    // Only a refusal skips the dialog; settle still runs after it.
    if (!master_ || !d.confirmMaster || d.confirmMaster()) {
      if (master_) c_.manager.setGuide("ダイアログでシステム情報を設定してください。");
      // The callback captures this, which holds because the dialog is modal and returns before
      // execute does. It may run several times in one opening.
      if (d.settings) d.settings(master_, [this] { applied(); });
    }
    settle(c_);
    return true;
  }

 private:
  // Plan settings take effect in the editor and reset the view before they are saved; master
  // settings are only saved.
  void applied() {
    if (!master_) {
      model::plan_files::applyPlanSettings(c_.editor);
      model::setInitialView(c_.editor);
    }
    // The second argument is true for the plan, false for the master. A returned value is the
    // failure text; the warning does not undo what was applied above.
    if (const auto failed = model::plan_files::savePlanSettings(c_.editor, !master_))
      c_.messages.warnTitled("設定ファイル保存不正", *failed);
  }
  CommandContext& c_;
  const bool master_;
};

// 14: which members the plan shows.
class MemberDisplayCommand : public Command {
 public:
  explicit MemberDisplayCommand(CommandContext& c) : c_(c) {}
  bool execute() override {
    c_.manager.setComName("部位選択表示");
    c_.manager.setGuide("ダイアログで表示情報を設定してください。");
    if (const auto& show = dialogsOf(c_).memberDisplay) show([this] {
        model::setInitialView(c_.editor);
        model::dispSpartState(c_.editor);
      });
    settle(c_);
    return true;
  }

 private:
  CommandContext& c_;
};

// 93: what Enter does in the plan.
class EnterKeyCommand : public Command {
 public:
  explicit EnterKeyCommand(CommandContext& c) : c_(c) {}
  bool execute() override {
    c_.manager.setComName("Enterキー設定");
    if (const auto& show = dialogsOf(c_).enterKey) show();
    return true;
  }

 private:
  CommandContext& c_;
};

// 94: a member found by its ID, highlighted while the dialog is open.
class IdSearchCommand : public Command {
 public:
  explicit IdSearchCommand(CommandContext& c) : c_(c) {}
  bool execute() override {
    c_.manager.setComName("ID検索");
    c_.manager.setGuide("検索する部材とIDを入力してください");
    // The dialog works on this command's own search object, so the highlight it leaves can be
    // removed once the dialog closes, before the redraw.
    if (const auto& show = dialogsOf(c_).idSearch) show(search_);
    search_.removeHighlight(c_.editor.plan);
    c_.plan.redraw();
    return true;
  }

 private:
  CommandContext& c_;
  IdSearch search_;
};

std::shared_ptr<Command> makePrint(CommandContext& c) {
  return std::make_shared<PrintCommand>(c.manager, c.plan, dialogsOf(c).print);
}
std::shared_ptr<Command> makePrinter(CommandContext& c) { return std::make_shared<PrinterCommand>(c); }
std::shared_ptr<Command> makePlanSettings(CommandContext& c) { return std::make_shared<SettingsCommand>(c, false); }
std::shared_ptr<Command> makeMasterSettings(CommandContext& c) { return std::make_shared<SettingsCommand>(c, true); }
std::shared_ptr<Command> makeMemberDisplay(CommandContext& c) { return std::make_shared<MemberDisplayCommand>(c); }

std::shared_ptr<Command> makeFloorSwitch(CommandContext& c) {
  FloorSwitchHooks hooks;
  hooks.open = dialogsOf(c).floor;
  // The placement part is looked up when the hook is called, not when the command is built;
  // without one, empty copy hooks are returned.
  hooks.copyHooks = [&c] { return c.place ? place::floorCopyHooks(*c.place) : model::FloorCopyHooks{}; };
  hooks.savePlan = [&c] { return static_cast<bool>(model::plan_files::savePlan(c.editor)); };
  hooks.busy = dialogsOf(c).busy;
  return std::make_shared<FloorSwitchCommand>(c.manager, c.editor, c.plan, c.messages, std::move(hooks));
}

std::shared_ptr<Command> makeThickened(CommandContext& c) {
  const auto& d = dialogsOf(c);
  return std::make_shared<MemberHighlightCommand>(c.manager, c.editor, c.plan, MemberHighlightCommand::Kind::Thickening,
                                                  d.thickenedKinds, d.legend);
}

std::shared_ptr<Command> makeEnterKey(CommandContext& c) { return std::make_shared<EnterKeyCommand>(c); }
std::shared_ptr<Command> makeIdSearch(CommandContext& c) { return std::make_shared<IdSearchCommand>(c); }

// Each row pairs a command number with its factory: 4 and 5 both build a SettingsCommand, with
// master false and true.
constexpr CommandRow kWindowCommandRows[] = {
    {2, makePrint},         {3, makePrinter},       {4, makePlanSettings}, {5, makeMasterSettings},
    {14, makeMemberDisplay}, {20, makeFloorSwitch}, {25, makeThickened},   {93, makeEnterKey},
    {94, makeIdSearch},
};

}  // namespace

void registerWindowCommands(CommandContext& context) { registerRows(context, kWindowCommandRows); }

}  // namespace planeditor::commands::window
