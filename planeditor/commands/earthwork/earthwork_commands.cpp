#include "planeditor/commands/earthwork/earthwork_commands.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "planeditor/commands/calc/calculation_command.h"
#include "planeditor/commands/earthwork/soil_calculation.h"
#include "planeditor/commands/earthwork/soil_command_support.h"
#include "planeditor/commands/earthwork/soil_adjust_commands.h"
#include "planeditor/commands/earthwork/soil_floor_command.h"
#include "planeditor/commands/earthwork/soil_make_commands.h"
#include "planeditor/commands/earthwork/soil_order_commands.h"
#include "planeditor/commands/earthwork/soil_plow_command.h"
#include "planeditor/commands/earthwork/soil_print_command.h"
#include "planeditor/commands/earthwork/soil_property_commands.h"
#include "planeditor/commands/earthwork/soil_settings_commands.h"
#include "planeditor/commands/earthwork/soil_view_commands.h"
#include "planeditor/commands/file/file_commands.h"
#include "planeditor/commands/place/placement_command.h"
#include "planeditor/commands/property/property_commands.h"
#include "planeditor/model/member/exchange.h"
#include "planeditor/model/member/pick.h"
#include "planeditor/commands/view_commands.h"
#include "planeditor/model/earthwork/soil_file.h"
#include "planeditor/model/earthwork/soil_fills.h"
#include "planeditor/model/earthwork/soil_linear.h"
#include "planeditor/model/plan_files/plan_data.h"
#include "planeditor/model/plan_files/rubble.h"
#include "platform/text/width.h"

namespace planeditor::commands::earthwork {

namespace ew = model::earthwork;
using platform::cad::Document;
using platform::cad::ElementType;

namespace {

constexpr const char* kSaveFailed = "作業物件の図面の保存に失敗しました";
constexpr const char* kSaved = "図面保存しました。";
constexpr const char* kMakeTitle = "根切り図新規作成 確認";

Answer askYesNoCancel(const EarthworkDialogs& d, const std::string& title, const std::string& text) {
  return d.askYesNoCancel ? d.askYesNoCancel(title, text) : Answer::Cancel;
}

bool askYesNo(const EarthworkDialogs& d, const std::string& title, const std::string& text) {
  return d.askYesNo && d.askYesNo(title, text);
}

// A command that does its work when started and stays current until the next event, which ends
// it and does nothing else.
class UntilNextEvent : public Command {
 public:
  explicit UntilNextEvent(std::function<void()> run) : run_(std::move(run)) {}
  bool execute() override {
    if (run_) run_();
    return false;
  }
  // Any event at all ends it, Backspace and a click on the reference drawing too, and does
  // nothing else.
  bool eventAction(const Event&) override { return true; }

 private:
  std::function<void()> run_;
};

std::filesystem::path soilFileOf(const model::EditorContext& editor) {
  return ew::soilFilePath(editor.dataFolder(), editor.start.planName);
}

// Saves the earthwork drawing and tells how it went; true when saved.
bool saveSoil(CommandContext& c) {
  std::string message;
  if (ew::saveSoilFile(c.editor.soil, soilFileOf(c.editor), &message)) {
    c.messages.inform(kSaved);
    return true;
  }
  c.messages.warnTitled("ファイル保存 不正", kSaveFailed);
  return false;
}

// The window's own offer when it gives one, else the earthwork calculation's.
void offerCalculation(CommandContext& c, bool onTheWayBack) {
  const auto& d = earthworkDialogs(c);
  if (d.soilCalculation)
    d.soilCalculation();
  else
    offerSoilCalculation(c, onTheWayBack);
}

std::shared_ptr<Command> makeToSoil(CommandContext& c) {
  return std::make_shared<OneShotCommand>([&c] {
    const auto& d = earthworkDialogs(c);
    const Answer answer = askYesNoCancel(d, "ファイル保存　確認", "土工事切替前にRCファイルの保存を行いますか？");
    if (answer == Answer::Cancel) {
      c.soil.redraw();
      return;
    }
    if (answer == Answer::Yes) {
      if (model::plan_files::savePlan(c.editor)) c.messages.warnTitled("ファイル保存不正", kSaveFailed);
      calc::CalculationCommand(c).execute();
    }
    SoilBusy busy(d);
    if (d.saveDispMode) d.saveDispMode(false);
    if (d.setSystemMenu) d.setSystemMenu(false);
    c.editor.sysMode = 1;
    std::string version, message;
    if (!ew::openSoilFile(c.editor.soil, soilFileOf(c.editor), version, &message)) c.messages.warn(message);
    else if (!version.empty()) c.editor.soilVersion = version;
    c.editor.curFlr = 0;
    // The display colours, also over a drawing just opened, and the size labels as it has them.
    ew::setSoilColorTable(c.editor.soil, model::plan_files::planSettings(c.editor).plan.draw);
    readSoilDimDisp(c);
    // The first floor shown as a change of floor shows it, whole (the plan's view area would be
    // the pane it had beside the reference drawing) and under the display switches.
    showSoilFloor(c);
    // The rubble table follows today's footing lists; the earthwork import reads its file. What
    // failed, its read or its write, is named.
    std::string rubbleFailure;
    if (!model::plan_files::makeRupTable(c.editor.dataFolder(), c.editor.data, model::plan_files::planSettings(c.editor),
                                         &rubbleFailure))
      c.messages.warn(rubbleFailure);
    c.soil.redraw();
  });
}

std::shared_ptr<Command> makeSaveSoil(CommandContext& c) {
  c.manager.setComName("保存(土工事)");
  return std::make_shared<UntilNextEvent>([&c] {
    const auto& d = earthworkDialogs(c);
    bool saved = false;
    {
      SoilBusy busy(d);
      saved = saveSoil(c);
    }
    // The calculation is offered only for a drawing that was saved.
    if (saved) offerCalculation(c, false);
  });
}

std::shared_ptr<Command> makeToPlan(CommandContext& c) {
  c.manager.setComName("RC切替");
  return std::make_shared<UntilNextEvent>([&c] {
    const auto& d = earthworkDialogs(c);
    const Answer answer = askYesNoCancel(d, "ファイル保存 確認", "RC切替前に土工事ファイルの保存を行いますか？");
    if (answer == Answer::Cancel) return;
    if (answer == Answer::Yes) {
      bool saved = false;
      {
        SoilBusy busy(d);
        saved = saveSoil(c);
      }
      // After a failed save the work stays in earthwork mode: a later switch would reopen the
      // old file over it.
      if (!saved) return;
      offerCalculation(c, true);
    }
    if (d.setSystemMenu) d.setSystemMenu(true);
    c.editor.sysMode = 0;
    c.editor.curFlr = 0;
    if (d.showPlanFloor) d.showPlanFloor();
    if (d.saveDispMode) d.saveDispMode(true);
    c.plan.redraw();
  });
}

std::shared_ptr<Command> makeExport(CommandContext& c) {
  c.manager.setComName("外部出力");
  return std::make_shared<OneShotCommand>([&c] {
    const auto& d = earthworkDialogs(c);
    SoilBusy busy(d);
    const std::optional<std::string> chosen = d.exportPath ? d.exportPath() : std::nullopt;
    if (!chosen || chosen->empty()) return;
    file::exportAsked(c.editor, c.messages, c.editor.soil, exportPathWithExtension(*chosen));
  });
}

std::shared_ptr<Command> makePrinter(CommandContext& c) {
  c.manager.setComName("印刷設定");
  return std::make_shared<OneShotCommand>([&c] {
    const auto& d = earthworkDialogs(c);
    if (d.printerSetup) d.printerSetup();
  });
}

// The elements that show a floor's earthwork drawing is already made: texts, arcs, polylines.
int drawnElements(const Document& soil, int layer) {
  int count = 0;
  for (const auto no : soil.layerElements(layer)) {
    const auto* e = soil.element(no);
    if (e != nullptr && (e->type == ElementType::Text || e->type == ElementType::Arc || e->type == ElementType::Polygon))
      ++count;
  }
  return count;
}

std::shared_ptr<Command> makeNewDrawing(CommandContext& c) {
  c.manager.setComName("根切り図新規作成");
  return std::make_shared<OneShotCommand>([&c] {
    const auto& d = earthworkDialogs(c);
    auto& soil = c.editor.soil;
    const std::string layerName = soilLayerName(c.editor.curFlr);
    const auto kept = soil.layerInfo(layerName);
    const model::start::FloorInf* floor = c.editor.currentFloor();
    auto end = [&] {
      c.soil.resetDrag();
      c.soil.resetRubber();
      soil.clearSelect();
      if (kept) soil.setLayerFlags(layerName, kept->current, kept->visible, kept->usable);
      redrawSoilFloorParts(c, true);
      c.manager.setComName("");
      c.manager.setGuide("コマンドを選択してください");
      c.soil.redraw();
    };
    if (!kept || !kept->visible || floor == nullptr) {
      c.messages.informTitled(kMakeTitle, "根切り図状態が非表示です。根切り図を表示しなおしてください");
      return end();
    }
    c.manager.setGuide("･･･根切り図作成中です。しばらくお待ちください･･･");
    const bool made = drawnElements(soil, kept->number) >= 2;
    if (!askYesNo(d, kMakeTitle,
                  made ? "既に根切り図が存在します。新規作成しても宜しいですか？"
                       : "根切り図新規作成を行います。作成しても宜しいですか？"))
      return end();
    ew::SoilIdSeries localIds;
    const ew::SoilFloorContext context = soilFloorContext(c, localIds);
    ew::NewSoilResult result;
    {
      SoilBusy busy(d);
      const model::StatusShown status(c.editor.status.get());
      result = ew::makeNewSoilFloor(c.editor.plan, soil, context, floor->floorName,
                                    [&status](int percent) { status.update(percent, std::string(), std::string()); });
      status.update(100, std::string(), std::string());
    }
    // The floor made again is shown whole: every display switch on. A floor that could not be
    // copied again leaves the drawing as it was.
    if (result.remade) c.editor.soilDisp.fill(true);
    // A part that could not be made (the others are on the drawing), or no floor made: told.
    if (result.result != 0) {
      c.messages.warnTitled("根切り図新規作成 不正", "根切り図作成に失敗しました");
    } else {
      c.soil.zoomFit();
      // What was made, or that the floor holds nothing to dig for.
      if (result.roots + result.plows + result.floors == 0)
        c.messages.informTitled(kMakeTitle, "この階には根切り図を作る部材（基礎・基礎梁・礎版・床）がありません。何も作成しませんでした。");
      else
        c.messages.informTitled(kMakeTitle, "根切り図を作成しました（根切り " + std::to_string(result.roots) + "、すき取り " +
                                                std::to_string(result.plows) + "、床 " + std::to_string(result.floors) + "）。");
    }
    end();
  });
}

constexpr CommandRow kEarthworkRows[] = {{7, makeToSoil},     {120, makeSaveSoil}, {122, makePrinter},
                                         {125, makeExport},   {126, makeToPlan},   {150, makeNewDrawing}};

}  // namespace

std::string exportPathWithExtension(const std::string& path) {
  const std::string tail = path.size() >= 4 ? platform::text::asciiUpper(path.substr(path.size() - 4)) : std::string();
  if (tail == ".DXF" || tail == ".JWC" || tail == ".SFC") return path;
  return path + ".dxf";
}

void registerEarthworkCommands(CommandContext& context) {
  registerRows(context, kEarthworkRows);
  registerSoilMakeCommands(context);
  registerSoilAdjustCommands(context);
  registerSoilViewCommands(context);
  registerSoilFloorCommand(context);
  registerSoilSettingsCommands(context);
  registerSoilPrintCommand(context);
  registerSoilPlowCommand(context);
  registerSoilPropertyCommands(context);
  registerSoilOrderCommands(context);
}

}  // namespace planeditor::commands::earthwork
