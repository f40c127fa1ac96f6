#include "planeditor/shell/place_dialogs/placement_part.h"

#include <QLineEdit>
#include <QString>

#include "planeditor/commands/place/placement_command.h"
#include "planeditor/commands/place/slab_command.h"
#include "planeditor/model/plan_files/plan_data.h"
#include "planeditor/shell/dialogs/grid_dialogs.h"
#include "planeditor/shell/place_dialogs/point_dialogs.h"
#include "planeditor/shell/place_dialogs/sb_dialogs.h"
#include "planeditor/shell/place_dialogs/wall_position_dialog.h"
#include "ui/services/dialog_service.h"

namespace planeditor::shell::place_dialogs {

namespace {

std::shared_ptr<const commands::place::SlabCommandHooks> slabHooks(QWidget* window) {
  commands::place::SlabCommandHooks slab;
  slab.askFreeCorner = [window](double dx, double dy) {
    return ui::dialogs().run<std::optional<std::array<std::string, 2>>>(
        QStringLiteral("frmSpMakeFreeFlr"), [&]() -> std::optional<std::array<std::string, 2>> {
          frmSpMakeFreeFlr d(window);
          d.setDistances(dx, dy);
          d.exec();
          if (d.gnRet != 1) return std::nullopt;
          return std::array<std::string, 2>{d.txtX->text().toStdString(), d.txtY->text().toStdString()};
        });
  };
  return std::make_shared<const commands::place::SlabCommandHooks>(std::move(slab));
}

}  // namespace

void attachPlacement(host::WindowHost& window) {
  commands::CommandContext& commands = window.commandContext();
  model::EditorContext& context = window.context();
  QWidget* parent = window.hostWidget();
  auto& place = commands::place::placementPart(commands);
  place.stairTextSize = [&context] { return model::plan_files::planSettings(context).plan.draw.stairTextSize; };
  place.askSBHead = [parent](std::array<double, 2> last) {
    return ui::dialogs().run<std::optional<std::array<double, 2>>>(
        QStringLiteral("frmSpSetSBpoint"), [&]() -> std::optional<std::array<double, 2>> {
          frmSpSetSBpoint d(parent);
          d.setDistances(last);
          d.exec();
          if (!d.confirmed) return std::nullopt;
          return d.distances();
        });
  };
  place.askSBOffsets = [parent, &context](int listIdx) {
    return ui::dialogs().run<std::optional<commands::place::SBOffsets>>(
        QStringLiteral("frmSpSetSBoffset"), [&]() -> std::optional<commands::place::SBOffsets> {
          const auto& list = context.data.sections[model::start::kPlrList];
          if (listIdx < 0 || static_cast<std::size_t>(listIdx) >= list.size()) return std::nullopt;
          frmSpSetSBoffset d(parent);
          if (!d.setInitialInf(&list[static_cast<std::size_t>(listIdx)])) return std::nullopt;
          d.exec();
          if (!d.confirmed) return std::nullopt;
          return d.offsets();
        });
  };
  commands::CommandManager& manager = window.manager();
  place.askWallPosition = [parent, &manager](int initial) {
    return ui::dialogs().run<std::optional<int>>(QStringLiteral("frmSpMakeOpenWall"), [&]() -> std::optional<int> {
      frmSpMakeOpenWall d(parent, [&manager] { manager.commandEvent(commands::Event::notice(commands::kDlgOkEnd)); });
      d.setInitialPosition(initial);
      d.exec();
      if (!d.confirmed || d.gnSetValue < 0) return std::nullopt;
      return d.gnSetValue;
    });
  };
  place.askParallelDistance = [parent] {
    return ui::dialogs().run<std::optional<double>>(QStringLiteral("frmBlAddParaHl"), [&]() -> std::optional<double> {
      dialogs::frmBlAddParaHl d(2, parent);
      if (d.exec() != QDialog::Accepted) return std::nullopt;
      return d.distance();
    });
  };
  commands.slab = slabHooks(parent);
  commands::place::registerPlaceCommands(commands);
}

}  // namespace planeditor::shell::place_dialogs
