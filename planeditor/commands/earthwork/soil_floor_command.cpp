/*
 * Runs the floor switch of earthwork mode as a command that waits on a dialog. execute() first
 * makes sure the floor table and the current floor can fill the list, then opens the dialog and
 * stays active; the dialog's closing text comes back through onText(), which tells the result and
 * ends the command. Both sides meet in the editor's current floor, which soilFloorRows() lists
 * around and switchSoilFloor() changes.
 */
#include "planeditor/commands/earthwork/soil_floor_command.h"

#include <memory>

#include "planeditor/commands/earthwork/soil_command_support.h"
#include "planeditor/commands/earthwork/soil_view_commands.h"
#include "planeditor/commands/floor_commands.h"

namespace planeditor::commands::earthwork {

namespace {

constexpr std::size_t kListedRows = 12;
constexpr const char* kFailed = "階切替に失敗しました。情報不正の可能性がありますのでシステムを再起動する事をお勧めします。";

class SoilFloorCommand : public DialogCommand<SoilFloorDialog> {
 public:
  explicit SoilFloorCommand(CommandContext& c)
      : DialogCommand(c.manager, earthworkDialogs(c).openFloorDialog, "階切替", "ダイアログで情報を設定してください。"),
        c_(c) {}
  bool execute() override {
    // No floor to list, or the current one outside the table: the list cannot be filled.
    const auto floors = c_.editor.data.floors.size();
    // The test for a negative floor stands before the cast, since −1 as std::size_t would be a
    // huge number.
    if (floors == 0 || c_.editor.curFlr < 0 || static_cast<std::size_t>(c_.editor.curFlr) >= floors) {
      end();
      c_.messages.informTitled("階切替 不正", kFailed);
      return true;
    }
    DialogCommand::execute();
    // Without the dialog there is nothing to wait for.
    if (dialog() == nullptr) {
      end();
      return true;
    }
    return false;
  }

 protected:
  bool onText(const std::string& text, short) override {
    if (text != kDlgOkEnd) return false;
    // Read before end(), which closes the dialog that holds the answer.
    const bool changed = dialog() != nullptr && dialog()->floorChanged();
    end();
    if (changed)
      c_.messages.informTitled("階切替 確認", "作業階図面切替が正常終了しました");
    else
      c_.messages.informTitled("階切替 不正", kFailed);
    return true;
  }
  void finish() override { end(); }

 private:
  void end() {
    clearSoilInput(c_);
    closeDialog();
    c_.manager.setComName("");
    c_.manager.setGuide("コマンドを選択してください");
    c_.soil.redraw();
  }
  CommandContext& c_;
};

std::shared_ptr<Command> makeSoilFloor(CommandContext& c) { return std::make_shared<SoilFloorCommand>(c); }

constexpr CommandRow kFloorRows[] = {{144, makeSoilFloor}};

}  // namespace

std::vector<SoilFloorRow> soilFloorRows(const model::EditorContext& editor) {
  std::vector<SoilFloorRow> rows;
  // Five rows from floorRows() get seven empty ones after them; fifteen stay fifteen.
  for (const auto& r : floorRows(editor)) rows.push_back({r.floor, r.name});
  while (rows.size() < kListedRows) rows.push_back({});
  return rows;
}

bool switchSoilFloor(CommandContext& c, int floor) {
  const auto count = static_cast<int>(c.editor.data.floors.size());
  if (floor == c.editor.curFlr || floor < 0 || floor >= count) return false;
  // Set before showSoilFloor(), which is handed the context alone and so has to find the new floor
  // there.
  c.editor.curFlr = floor;
  showSoilFloor(c);
  return true;
}

void registerSoilFloorCommand(CommandContext& context) { registerRows(context, kFloorRows); }

}  // namespace planeditor::commands::earthwork
