#include "planeditor/shell/dialogs/grid_registration.h"

#include <QApplication>
#include <QLineEdit>

#include "planeditor/commands/file/file_commands.h"
#include "planeditor/commands/grid/grid_commands.h"
#include "planeditor/commands/view_commands.h"
#include "planeditor/model/grid/grid_store.h"
#include "planeditor/model/plan_files/plan_data.h"
#include "planeditor/shell/dialogs/aux_line_dialogs.h"
#include "planeditor/shell/dialogs/free_point_dialog.h"
#include "planeditor/shell/dialogs/grid_dialogs.h"
#include "planeditor/shell/dialogs/plan_union_dialog.h"
#include "planeditor/shell/dialogs/settings_dialog.h"
#include "planeditor/shell/host/export_file.h"
#include "planeditor/views/drawing/view_control.h"
#include "ui/services/dialog_service.h"
#include "ui/services/message_service.h"

namespace planeditor::shell::dialogs {

namespace mg = model::grid;

void registerGridDialogs(commands::CommandContext& commandContext, QWidget* window, std::function<void()> gridChanged) {
  model::EditorContext& context = commandContext.editor;
  commands::grid::GridDialogs hooks;
  hooks.grid = [&context, window](bool edit) {
    return ui::dialogs().run<std::optional<mg::BlineRecord>>(
        QStringLiteral("frmBlSetSpan"), [&]() -> std::optional<mg::BlineRecord> {
          frmBlSetSpan dialog(window);
          if (edit) {
            std::vector<bool> xUse, yUse;
            mg::GridOps& ops = mg::planGridOps(context);
            ops.getBlineData(&xUse, &yUse);
            if (!dialog.setEditMode(ops.model(), xUse, yUse)) {
              ui::messages().show({QStringLiteral("芯情報不正"),
                                   QStringLiteral("既存芯情報に不正な点があります。再度作成しなおすことをお勧めします"),
                                   ui::Icon::Exclamation});
              return std::nullopt;
            }
          }
          if (dialog.exec() != QDialog::Accepted) return std::nullopt;
          return dialog.record();
        });
  };
  hooks.span = [window](const std::string& shown) {
    return ui::dialogs().run<std::optional<double>>(QStringLiteral("frmBlEditSpan"), [&]() -> std::optional<double> {
      frmBlEditSpan dialog(QString::fromStdString(shown), window);
      dialog.exec();
      return dialog.value();
    });
  };
  hooks.parallel = [window](int kind) {
    return ui::dialogs().run<std::optional<double>>(QStringLiteral("frmBlAddParaHl"), [&]() -> std::optional<double> {
      frmBlAddParaHl dialog(kind, window);
      if (dialog.exec() != QDialog::Accepted) return std::nullopt;
      return dialog.distance();
    });
  };
  hooks.moveParallel = [window](int kind, double measured) {
    return ui::dialogs().run<std::optional<double>>(QStringLiteral("frmBlAddParaHl"), [&]() -> std::optional<double> {
      frmBlAddParaHl dialog(kind, window);
      dialog.setMoveMode(measured);
      if (dialog.exec() != QDialog::Accepted) return std::nullopt;
      return dialog.distance();
    });
  };
  hooks.name = [window](const std::string& name) {
    return ui::dialogs().run<std::optional<std::string>>(
        QStringLiteral("frmBlAddHlName"), [&]() -> std::optional<std::string> {
          frmBlAddHlName dialog(QString::fromStdString(name), window);
          if (dialog.exec() != QDialog::Accepted) return std::nullopt;
          return dialog.box()->text().toStdString();
        });
  };
  hooks.freePoint = [window](const commands::grid::FreePointRequest& request) {
    return ui::dialogs().run<std::optional<commands::grid::FreePointValues>>(
        QStringLiteral("frmBlAddFPoint"), [&]() -> std::optional<commands::grid::FreePointValues> {
          frmBlAddFPoint dialog(request, window);
          if (dialog.exec() != QDialog::Accepted) return std::nullopt;
          return dialog.values();
        });
  };
  hooks.angle = [window](double angle) {
    return ui::dialogs().run<std::pair<bool, double>>(QStringLiteral("frmBlAdd2pAngle"), [&] {
      frmBlAdd2pAngle dialog(angle, window);
      dialog.exec();
      return std::make_pair(dialog.ret() == 1, dialog.angle());
    });
  };
  hooks.arc = [window](int mode, double chord) {
    return ui::dialogs().run<std::optional<double>>(QStringLiteral("frmBlAddArc"), [&]() -> std::optional<double> {
      frmBlAddArc dialog(window);
      int m = mode;
      dialog.setMkArcInfo(m, chord);
      if (m == 0 || dialog.exec() != QDialog::Accepted) return std::nullopt;
      return dialog.value();
    });
  };
  // The reference drawing is the window's "CADBuilderRef"; the command draws on it through a
  // control of its own over that view.
  hooks.referenceControl = [window]() -> std::shared_ptr<commands::DrawingControl> {
    auto* view = window ? window->findChild<platform::cad::view::DrawingView*>(QStringLiteral("CADBuilderRef")) : nullptr;
    if (!view) return nullptr;
    return std::make_shared<views::drawing::ViewControl>(*view);
  };
  hooks.gridChanged = std::move(gridChanged);
  commandContext.grid = std::make_shared<const commands::grid::GridDialogs>(std::move(hooks));
  commands::grid::registerGridCommands(commandContext);
  commands::file::FileHooks files;
  files.exportPath = [&context, window] { return shell::host::chooseExportFile(window, context); };
  files.busy = [](bool on) {
    if (on) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
  };
  commandContext.file = std::make_shared<const commands::file::FileHooks>(std::move(files));
  commands::file::registerFileCommands(commandContext);
  registerPlanUnionDialog(commandContext, window);
}

void runSettingsDialog(model::EditorContext& context, bool master, const std::function<void()>& applied, QWidget* window) {
  auto& pair = model::plan_files::planSettings(context);
  ui::dialogs().run<int>(master ? QStringLiteral("frmFileSetSysEnv") : QStringLiteral("frmFileSetCurEnv"), [&] {
    frmFileSetEnv dialog(master ? pair.master : pair.plan, master, applied, window);
    return dialog.exec();
  });
}

bool confirmMasterSettings() {
  return ui::messages().show({QStringLiteral("システム基準値設定 確認"),
                              QStringLiteral("システム共通の基準値の再設定を行ってよろしいですか？"), ui::Icon::Question,
                              ui::Buttons::OkCancel}) == ui::Answer::Ok;
}

std::function<std::string(platform::cad::ElementNo)> gridLineNames(model::EditorContext& context) {
  return [&context](platform::cad::ElementNo no) -> std::string {
    const auto info = mg::planGridOps(context).getBlineInf(no);
    if (!info || (info->kind != mg::kXLine && info->kind != mg::kYLine)) return {};
    return info->name;
  };
}

}  // namespace planeditor::shell::dialogs
