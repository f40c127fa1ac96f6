#pragma once
// The earthwork commands' part of the command context: the dialogs and window steps of earthwork
// mode that the main window answers, each a hook, unset meaning cancelled (or, for a window
// step, nothing done), as the other families' parts do.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "planeditor/commands/dialog_command.h"
#include "planeditor/commands/print_command.h"

namespace planeditor::model::earthwork {
class SoilIdSeries;
}
namespace planeditor::model::plan_files {
struct DrawSetting;
struct SoilStandSetting;
}

namespace planeditor::commands::earthwork {

enum class Answer { Yes, No, Cancel };

// The earthwork floor dialog (frmSoilChgCurFlr) as its command sees it: modeless, it switches
// the floor itself and tells the command with kDlgOkEnd, or ends it with a cancel.
class SoilFloorDialog : public CommandDialog {
 public:
  // A floor was switched to and shown.
  virtual bool floorChanged() const = 0;
};

struct EarthworkDialogs {
  // Questions: Yes/No/Cancel and Yes/No, with a title.
  std::function<Answer(const std::string& title, const std::string& text)> askYesNoCancel;
  std::function<bool(const std::string& title, const std::string& text)> askYesNo;
  // The window in plan (true) or earthwork mode: menus, side panel, the drawing shown.
  std::function<void(bool plan)> setSystemMenu;
  // The plan's level and thickening toggles remembered and switched off (false), or restored.
  std::function<void(bool restore)> saveDispMode;
  // The plan's current storey shown again after the way back.
  std::function<void()> showPlanFloor;
  // The save dialog of the earthwork export; the chosen path, nothing when cancelled.
  std::function<std::optional<std::string>()> exportPath;
  // The printer setting of earthwork printing (the window's printer dialog).
  std::function<void()> printerSetup;
  // The busy pointer on or off.
  std::function<void(bool)> busy;
  // The full earthwork calculation offered after a save (120, 126); unset: the calculation's own
  // offer (offerSoilCalculation, soil_calculation.h).
  std::function<void()> soilCalculation;
  // The option chosen in the earthwork target frame (property frame 27, delete frame 28); unset: -1.
  std::function<int(int frame)> soilTarget;
  // The option chosen in the frame "総掘配置" (0 自由, 1 オフセット, 2 フリーハンド); unset: 0.
  std::function<int()> allRootOption;
  // The offset dialog over the value's text: whether 確定 closed it, and the box's text either way.
  std::function<std::pair<bool, std::string>(const std::string& shown)> askOffset;
  // The relative-point dialog with the caption over the two distances; the boxes' texts on 確定.
  std::function<std::optional<std::array<std::string, 2>>(const std::string& caption, double dx, double dy)>
      askRelativePoint;
  // The last point of an outline, the Shift key's 45-degree base; none: Shift does nothing.
  std::function<void(std::optional<std::array<double, 2>>)> lastPoint;
  // "根切り線間隔" (frmSoilDispDist, modal) over the spacing; false when it could not be shown.
  std::function<bool(double spacing)> showSpacing;
  // "余幅調整" (frmSoilEStretch, modal): the side of the reference line the parts lie on (0 above
  // or to the left, 1 below or to the right); none on 取消.
  std::function<std::optional<int>()> askStretchSide;
  // "土工事階切替" (frmSoilChgCurFlr), opened over the window; none: the command ends at once.
  std::function<std::unique_ptr<SoilFloorDialog>()> openFloorDialog;
  // The floor box's text (empty when the floor could not be shown).
  std::function<void(const std::string&)> floorText;
  // "根切り図選択表示" (frmSoilDispPart, modal) over the display switches; the switches on 確定.
  std::function<std::optional<std::array<bool, 7>>(const std::array<bool, 7>&)> askDispSwitches;
  // "環境設定" (frmSoilSetCurEnv / frmSoilSetSysEnv, modal) over the colours of a settings copy;
  // 確定 hands the edited colours to store, whose message (a failed save) keeps the screen open.
  std::function<void(const model::plan_files::DrawSetting& shown,
                     const std::function<std::optional<std::string>(const model::plan_files::DrawSetting&)>& store)>
      editSoilColours;
  // "土工事基準" (frmSoilSetCurDef / frmSoilSetSysDef, modal) over the standards of a settings
  // copy; 確定 hands the edited standards to store, whose message (a failed save) keeps the
  // screen open.
  std::function<void(const model::plan_files::SoilStandSetting& shown,
                     const std::function<std::optional<std::string>(const model::plan_files::SoilStandSetting&)>& store)>
      editSoilStandards;
  // "印刷" (frmSoilPrint, modeless) for earthwork printing; depths: the floor's roots give a
  // legend ("色情報の印刷" enabled). None: the command waits for Esc.
  std::function<std::unique_ptr<PrintDialog>(bool depths)> openSoilPrint;
  // The ids of the earthwork parts for the run, so no id comes back.
  std::shared_ptr<model::earthwork::SoilIdSeries> ids;
};

}  // namespace planeditor::commands::earthwork
