#include "planeditor/shell/earthwork/earthwork_part.h"

#include <QApplication>
#include <QLineEdit>
#include <QString>

#include "planeditor/commands/earthwork/earthwork_commands.h"
#include "planeditor/commands/earthwork/section_command.h"
#include "planeditor/commands/earthwork/soil_adjust_commands.h"
#include "planeditor/commands/earthwork/soil_floor_command.h"
#include "planeditor/commands/earthwork/soil_print_command.h"
#include "planeditor/model/earthwork/soil_build.h"
#include "planeditor/shell/earthwork/soil_adjust_dialogs.h"
#include "planeditor/shell/earthwork/soil_disp_dialog.h"
#include "planeditor/shell/earthwork/soil_env_dialog.h"
#include "planeditor/shell/earthwork/soil_floor_dialog.h"
#include "planeditor/shell/earthwork/soil_offset_dialog.h"
#include "planeditor/shell/earthwork/soil_print_dialog.h"
#include "planeditor/shell/earthwork/soil_stand_dialog.h"
#include "planeditor/shell/host/dialog_adapter.h"
#include "planeditor/shell/host/export_file.h"
#include "ui/frame/action_registry.h"
#include "planeditor/shell/place_dialogs/point_dialogs.h"
#include "ui/services/dialog_service.h"
#include "ui/services/message_service.h"

namespace planeditor::shell::earthwork {

namespace {

commands::earthwork::EarthworkDialogs earthworkDialogs(QWidget* window, const model::EditorContext& context,
                                                       commands::CommandManager& manager) {
  commands::earthwork::EarthworkDialogs d;
  d.askYesNoCancel = [](const std::string& title, const std::string& text) {
    const auto a = ui::messages().show({QString::fromStdString(title), QString::fromStdString(text), ui::Icon::Question, ui::Buttons::YesNoCancel});
    return a == ui::Answer::Yes ? commands::earthwork::Answer::Yes : a == ui::Answer::No ? commands::earthwork::Answer::No : commands::earthwork::Answer::Cancel;
  };
  d.askYesNo = [](const std::string& title, const std::string& text) {
    return ui::messages().show({QString::fromStdString(title), QString::fromStdString(text), ui::Icon::Question, ui::Buttons::YesNo}) == ui::Answer::Yes;
  };
  d.exportPath = [window, &context] { return host::chooseExportFile(window, context); };
  d.busy = [](bool on) {
    if (on) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
  };
  d.askOffset = [window](const std::string& shown) {
    return ui::dialogs().run<std::pair<bool, std::string>>(QStringLiteral("frmSoilAllRootOffset"), [&] {
      frmSoilAllRootOffset dialog(window);
      dialog.txtOffDist->setText(QString::fromStdString(shown));
      dialog.txtOffDist->selectAll();
      dialog.exec();
      return std::pair<bool, std::string>{dialog.gnRet == 1, dialog.txtOffDist->text().toStdString()};
    });
  };
  d.askRelativePoint = [window](const std::string& caption, double dx, double dy) {
    return ui::dialogs().run<std::optional<std::array<std::string, 2>>>(
        QStringLiteral("frmSpMakeFreeFlr"), [&]() -> std::optional<std::array<std::string, 2>> {
          place_dialogs::frmSpMakeFreeFlr dialog(window);
          dialog.setWindowTitle(QString::fromStdString(caption));
          dialog.setDistances(dx, dy);
          dialog.exec();
          if (dialog.gnRet != 1) return std::nullopt;
          return std::array<std::string, 2>{dialog.txtX->text().toStdString(), dialog.txtY->text().toStdString()};
        });
  };
  d.showSpacing = [window](double spacing) {
    return ui::dialogs().run<bool>(QStringLiteral("frmSoilDispDist"), [&] {
      frmSoilDispDist dialog(window);
      dialog.SetInitialInf(QString::fromStdString(commands::earthwork::soilSpacingText(spacing)));
      dialog.exec();
      return true;
    });
  };
  d.askStretchSide = [window] {
    return ui::dialogs().run<std::optional<int>>(QStringLiteral("frmSoilEStretch"), [&]() -> std::optional<int> {
      frmSoilEStretch dialog(window);
      if (dialog.exec() != QDialog::Accepted) return std::nullopt;
      return dialog.GetEditPosition();
    });
  };
  d.editSoilColours = [window, &manager](const model::plan_files::DrawSetting& shown, const auto& store) {
    const bool master = manager.currentCommand() == 124;
    ui::dialogs().run<int>(master ? QStringLiteral("frmSoilSetSysEnv") : QStringLiteral("frmSoilSetCurEnv"), [&] {
      frmSoilSetEnv dialog(master, shown, store, window);
      return dialog.exec();
    });
  };
  d.editSoilStandards = [window, &manager](const model::plan_files::SoilStandSetting& shown, const auto& store) {
    const bool master = manager.currentCommand() == 131;
    ui::dialogs().run<int>(master ? QStringLiteral("frmSoilSetSysDef") : QStringLiteral("frmSoilSetCurDef"), [&] {
      frmSoilSetDef dialog(master, shown, store, window);
      return dialog.exec();
    });
  };
  d.askDispSwitches = [window](const std::array<bool, 7>& shown) {
    return ui::dialogs().run<std::optional<std::array<bool, 7>>>(
        QStringLiteral("frmSoilDispPart"), [&]() -> std::optional<std::array<bool, 7>> {
          frmSoilDispPart dialog(shown, window);
          if (dialog.exec() != QDialog::Accepted) return std::nullopt;
          return dialog.switches();
        });
  };
  d.ids = std::make_shared<model::earthwork::SoilIdSeries>();
  return d;
}

// The earthwork floor dialog as its command sees it.
class SoilFloorDialogAdapter : public host::DialogAdapter<commands::earthwork::SoilFloorDialog, frmSoilChgCurFlr> {
 public:
  explicit SoilFloorDialogAdapter(frmSoilChgCurFlr* dialog) : DialogAdapter(dialog, true) {}
  bool floorChanged() const override { return dialog_ && dialog_->GetChgFlrInf(); }
};

// Prints the earthwork drawing's storey as the print dialog says, at the base point (scale) or
// over the visible area.
commands::PrintEnd printSoilPage(host::WindowHost& window, const frmSoilPrint& dialog,
                                 const std::optional<platform::cad::Point>& origin) {
  namespace ew = commands::earthwork;
  ew::SoilPrintOptions o;
  o.kinds = dialog.kinds();
  o.name = dialog.name();
  o.nameSize = dialog.nameSize();
  o.legend = dialog.legend();
  o.byScale = origin.has_value();
  o.scale = dialog.scale().value_or(50);
  auto& context = window.context();
  const auto [w, h] = window.printablePaper();
  const auto visible = window.soilDrawing().control->viewArea();
  const auto paint = window.pagePainter(context.soil, dialog.pdfFile(), window.soilDrawing().widget);
  if (!paint) return commands::PrintEnd::GivenUp;
  const bool printed = ew::printSoilFloor(context, o, w, h, origin, visible, *paint);
  window.soilDrawing().control->redraw();
  return printed ? commands::PrintEnd::Printed : commands::PrintEnd::Failed;
}

// The earthwork print dialog as the print command sees it.
class SoilPrintDialogAdapter : public host::DialogAdapter<commands::PrintDialog, frmSoilPrint> {
 public:
  SoilPrintDialogAdapter(host::WindowHost& window, frmSoilPrint* dialog) : DialogAdapter(dialog), window_(window) {}
  std::pair<double, double> paperSize() const override { return window_.printablePaper(); }
  double scale() const override { return dialog_ ? dialog_->scale().value_or(50) : 50; }
  void printOut(const std::optional<platform::cad::Point>& origin) override {
    if (dialog_) printSoilPage(window_, *dialog_, origin);
  }

 private:
  host::WindowHost& window_;
};

}  // namespace

void attachEarthwork(host::WindowHost& window) {
  namespace ew = commands::earthwork;
  using commands::Event;
  QWidget* parent = window.hostWidget();
  model::EditorContext& context = window.context();
  commands::CommandManager& manager = window.manager();
  commands::CommandContext& commands = window.commandContext();
  ew::EarthworkDialogs d = earthworkDialogs(parent, context, manager);
  d.setSystemMenu = [&window](bool plan) { window.setSystemMenu(plan); };
  d.saveDispMode = [&window](bool restore) { window.saveDispMode(restore); };
  d.showPlanFloor = [&window] { window.chgCurFloor(true); };
  d.printerSetup = [&window, &context] {
    if (const auto chosen = window.choosePrinter(context.printerName)) context.printerName = *chosen;
  };
  d.allRootOption = [&window] {
    for (int i = 0; i < 3; ++i)
      if (window.frameOptionChecked(ui::indexedName(QStringLiteral("optSoilAlRt"), i))) return i;
    return 0;
  };
  d.lastPoint = [&window](std::optional<std::array<double, 2>> p) {
    window.setSoilLastPoint(p ? std::optional(platform::cad::Point{(*p)[0], (*p)[1]}) : std::nullopt);
  };
  d.openFloorDialog = [parent, &context, &manager, &commands]() -> std::unique_ptr<ew::SoilFloorDialog> {
    frmSoilChgCurFlr::Hooks hooks;
    hooks.rows = [&context] {
      std::vector<std::pair<int, QString>> rows;
      for (const auto& r : ew::soilFloorRows(context)) rows.emplace_back(r.floor, QString::fromStdString(r.text));
      return rows;
    };
    hooks.switchFloor = [&commands](int floor) { return ew::switchSoilFloor(commands, floor); };
    hooks.done = [&manager] { manager.commandEvent(Event::notice(commands::kDlgOkEnd)); };
    hooks.cancelled = [&manager] { manager.commandEvent(Event::cancel()); };
    return std::make_unique<SoilFloorDialogAdapter>(new frmSoilChgCurFlr(context.curFlr, hooks, parent));
  };
  d.floorText = [&window](const std::string& text) { window.updateFloorText(text); };
  d.openSoilPrint = [&window, parent, &manager](bool depths) -> std::unique_ptr<commands::PrintDialog> {
    frmSoilPrint::Hooks hooks;
    auto* dialog = new frmSoilPrint(depths, {}, parent);
    hooks.printView = [&window, dialog] { return printSoilPage(window, *dialog, std::nullopt); };
    hooks.notice = [&manager](const char* notice) { manager.commandEvent(Event::notice(notice)); };
    hooks.cancelled = [&manager] { manager.commandEvent(Event::notice(commands::kDlgCancelEnd)); };
    dialog->setHooks(std::move(hooks));
    return std::make_unique<SoilPrintDialogAdapter>(window, dialog);
  };
  d.soilTarget = [&window](int frame) {
    return frame == 28 ? window.placementFrame().soilDeleteTarget() : window.placementFrame().soilPropertyTarget();
  };
  commands.earthwork = std::make_shared<const ew::EarthworkDialogs>(std::move(d));
  ew::registerEarthworkCommands(commands);
  ew::registerSectionCommand(commands);
}

}  // namespace planeditor::shell::earthwork
