#include "planeditor/shell/earthwork/earthwork_part.h"

#include <QApplication>
#include <QLineEdit>
#include <QString>

#include "planeditor/commands/earthwork/soil_adjust_commands.h"
#include "planeditor/model/earthwork/soil_build.h"
#include "planeditor/shell/earthwork/soil_adjust_dialogs.h"
#include "planeditor/shell/earthwork/soil_disp_dialog.h"
#include "planeditor/shell/earthwork/soil_env_dialog.h"
#include "planeditor/shell/earthwork/soil_offset_dialog.h"
#include "planeditor/shell/earthwork/soil_stand_dialog.h"
#include "planeditor/shell/place_dialogs/point_dialogs.h"
#include "ui/services/dialog_service.h"
#include "ui/services/message_service.h"

namespace planeditor::shell::earthwork {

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
  d.exportPath = [window, &context]() -> std::optional<std::string> {
    // JW_CAD is offered once it has a writer, as for the plan's export.
    const QString path = ui::dialogs().saveFile({QStringLiteral("外部出力"), QString::fromStdString(context.dataFolder().string()),
                                                 QString(), QStringLiteral("DXFファイル(*.dxf)|*.dxf|SXFファイル(*.sfc)|*.sfc"), window});
    if (path.isEmpty()) return std::nullopt;
    return path.toStdString();
  };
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
          dialog.txtX->setText(QString::number(dx));
          dialog.txtY->setText(QString::number(dy));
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

}  // namespace planeditor::shell::earthwork
