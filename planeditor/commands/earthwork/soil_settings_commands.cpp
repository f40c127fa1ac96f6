#include "planeditor/commands/earthwork/soil_settings_commands.h"

#include <memory>

#include "planeditor/commands/earthwork/soil_command_support.h"
#include "planeditor/commands/view_commands.h"
#include "planeditor/model/earthwork/soil_fills.h"
#include "planeditor/model/plan_files/plan_data.h"

namespace planeditor::commands::earthwork {

namespace pf = model::plan_files;

namespace {

// The parts' line colours the screen shows: footing root to retaining line.
constexpr std::size_t kShownLineColours = 9;

std::shared_ptr<Command> makeEnv(CommandContext& c, bool master) {
  c.manager.setComName(master ? "システム基準値設定" : "物件基準値設定");
  return std::make_shared<OneShotCommand>([&c, master] {
    const auto& d = earthworkDialogs(c);
    bool open = true;
    if (master) {
      c.manager.setGuide("");
      open = c.messages.askOkCancelTitled("システム基準値設定 確認", "システム共通の基準値の再設定を行ってよろしいですか？");
    }
    if (open && d.editSoilColours) {
      c.manager.setGuide(master ? "ダイアログでシステム情報を設定してください。" : "ダイアログで物件情報を設定してください。");
      const auto& pair = pf::planSettings(c.editor);
      d.editSoilColours((master ? pair.master : pair.plan).draw,
                        [&c, master](const pf::DrawSetting& edited) { return storeSoilColours(c, master, edited); });
    }
    c.soil.resetDrag();
    c.soil.resetRubber();
    c.editor.soil.clearSelect();
    c.manager.setComName("");
    c.manager.setGuide("コマンドを選択してください");
    c.soil.redraw();
  });
}

std::shared_ptr<Command> makeCurEnv(CommandContext& c) { return makeEnv(c, false); }
std::shared_ptr<Command> makeSysEnv(CommandContext& c) { return makeEnv(c, true); }

constexpr CommandRow kSettingsRows[] = {{123, makeCurEnv}, {124, makeSysEnv}};

}  // namespace

std::optional<std::string> storeSoilColours(CommandContext& c, bool master, const pf::DrawSetting& edited) {
  auto& pair = pf::planSettings(c.editor);
  pf::DrawSetting& copy = (master ? pair.master : pair.plan).draw;
  const pf::DrawSetting kept = copy;
  for (std::size_t i = 0; i < kShownLineColours; ++i) copy.soilCol[i] = edited.soilCol[i];
  copy.soilPCol = edited.soilPCol;
  copy.soilPDisp = edited.soilPDisp;
  copy.deepRgb = edited.deepRgb;
  copy.deepRgbUse = edited.deepRgbUse;
  if (auto failed = pf::savePlanSettings(c.editor, !master)) {
    copy = kept;
    return failed;
  }
  if (!master) {
    model::earthwork::setSoilColorTable(c.editor.soil, copy);
    redrawSoilFloorParts(c, false);
  }
  return std::nullopt;
}

void registerSoilSettingsCommands(CommandContext& context) { registerRows(context, kSettingsRows); }

}  // namespace planeditor::commands::earthwork
