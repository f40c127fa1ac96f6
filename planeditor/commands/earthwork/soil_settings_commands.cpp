/*
 * Runs the earthwork colour and standards screens for either the project or the master copy of the
 * settings, and stores what they return. Four small factories choose the screen and the copy, and
 * a shared wrapper handles the question, the guide texts and the clean-up. The screens get the
 * live settings plus a callback into the store functions. These change the copy in memory, save
 * it, and restore it if the save fails; only project changes go on to recolour and redraw the
 * drawing.
 */
#include "planeditor/commands/earthwork/soil_settings_commands.h"

#include <functional>
#include <memory>

#include "planeditor/commands/earthwork/soil_command_support.h"
#include "planeditor/commands/view_commands.h"
#include "planeditor/model/earthwork/soil_fills.h"
#include "planeditor/model/plan_files/plan_data.h"
#include "planeditor/model/plan_files/rubble.h"

namespace planeditor::commands::earthwork {

namespace pf = model::plan_files;

namespace {

// The parts' line colours the screen shows: footing root to retaining line.
constexpr std::size_t kShownLineColours = 9;

// The settings screen of either copy: the master's after its question, then the usual clean-up.
std::shared_ptr<Command> makeSettings(CommandContext& c, bool master, std::function<void()> screen) {
  c.manager.setComName(master ? "システム基準値設定" : "物件基準値設定");
  // The context is captured by reference and must outlive the command; the screen callback is
  // moved in, so the command owns it.
  return std::make_shared<OneShotCommand>([&c, master, screen = std::move(screen)] {
    // Stays true for the project copy, which opens without a question.
    bool open = true;
    if (master) {
      c.manager.setGuide("");
      open = c.messages.askOkCancelTitled("システム基準値設定 確認", "システム共通の基準値の再設定を行ってよろしいですか？");
    }
    if (open) {
      c.manager.setGuide(master ? "ダイアログでシステム情報を設定してください。" : "ダイアログで物件情報を設定してください。");
      screen();
    }
    // Runs after a refused question too, so the command name and guide are reset either way.
    clearSoilInput(c);
    c.manager.setComName("");
    c.manager.setGuide("コマンドを選択してください");
    c.soil.redraw();
  });
}

// Returns a reference into the shared settings, so writing through it changes the live copy.
pf::PlanSettings& copyOf(CommandContext& c, bool master) {
  auto& pair = pf::planSettings(c.editor);
  return master ? pair.master : pair.plan;
}

std::shared_ptr<Command> makeEnv(CommandContext& c, bool master) {
  return makeSettings(c, master, [&c, master] {
    // Without a dialog hook nothing opens, but the wrapper's clean-up still follows.
    if (const auto& d = earthworkDialogs(c); d.editSoilColours)
      d.editSoilColours(copyOf(c, master).draw,
                        [&c, master](const pf::DrawSetting& edited) { return storeSoilColours(c, master, edited); });
  });
}

std::shared_ptr<Command> makeDef(CommandContext& c, bool master) {
  return makeSettings(c, master, [&c, master] {
    if (const auto& d = earthworkDialogs(c); d.editSoilStandards)
      d.editSoilStandards(copyOf(c, master).soil, [&c, master](const pf::SoilStandSetting& edited) {
        return storeSoilStandards(c, master, edited);
      });
  });
}

// A command row takes a function of the context alone, so these four fix the master flag for it.
std::shared_ptr<Command> makeCurEnv(CommandContext& c) { return makeEnv(c, false); }
std::shared_ptr<Command> makeSysEnv(CommandContext& c) { return makeEnv(c, true); }
std::shared_ptr<Command> makeCurDef(CommandContext& c) { return makeDef(c, false); }
std::shared_ptr<Command> makeSysDef(CommandContext& c) { return makeDef(c, true); }

constexpr CommandRow kSettingsRows[] = {{123, makeCurEnv}, {124, makeSysEnv}, {130, makeCurDef}, {131, makeSysDef}};

}  // namespace

std::optional<std::string> storeSoilColours(CommandContext& c, bool master, const pf::DrawSetting& edited) {
  auto& pair = pf::planSettings(c.editor);
  pf::DrawSetting& copy = (master ? pair.master : pair.plan).draw;
  // The whole setting is kept, though only some fields change, so one assignment undoes
  // everything.
  const pf::DrawSetting kept = copy;
  // Only entries 0 to 8 are taken over; further line colours and the other draw settings keep
  // their values.
  for (std::size_t i = 0; i < kShownLineColours; ++i) copy.soilCol[i] = edited.soilCol[i];
  copy.soilPCol = edited.soilPCol;
  copy.soilPDisp = edited.soilPDisp;
  copy.deepRgb = edited.deepRgb;
  copy.deepRgbUse = edited.deepRgbUse;
  // The second argument is true for the project copy and false for the master. A returned message
  // means the save failed.
  if (auto failed = pf::savePlanSettings(c.editor, !master)) {
    copy = kept;
    return failed;
  }
  if (!master) {
    // The colour table is set before the redraw, so the parts are painted with the new colours.
    model::earthwork::setSoilColorTable(c.editor.soil, copy);
    redrawSoilFloorParts(c, false);
  }
  return std::nullopt;
}

std::optional<std::string> storeSoilStandards(CommandContext& c, bool master, const pf::SoilStandSetting& edited) {
  pf::SoilStandSetting& copy = copyOf(c, master).soil;
  const pf::SoilStandSetting kept = copy;
  copy = edited;
  // Must come before the save, otherwise the screen's rubble rows would be saved with the master
  // copy.
  if (master) copy.rubbleRows = kept.rubbleRows;
  if (auto failed = pf::savePlanSettings(c.editor, !master)) {
    copy = kept;
    return failed;
  }
  // The master copy is finished once saved; the steps below concern the plan and its drawing.
  if (master) return std::nullopt;
  // The rubble table belongs to the plan, not to either copy: the master copy's screen shows the
  // heights just stored.
  pf::planSettings(c.editor).master.soil.rubbleRows = copy.rubbleRows;
  // The rubble table is written even when no height changed, as the import reads it from there.
  if (!pf::writeRubbleFile(c.editor.dataFolder(), copy.rubbleRows))
    return "ラップルファイルの書き込みに失敗しました。";
  model::earthwork::setSoilColorTable(c.editor.soil, copyOf(c, false).draw);
  redrawSoilFloorParts(c, false);
  return std::nullopt;
}

void registerSoilSettingsCommands(CommandContext& context) { registerRows(context, kSettingsRows); }

}  // namespace planeditor::commands::earthwork
