#include "planeditor/shell/place_dialogs/slab_part.h"

#include <QLineEdit>
#include <QString>

#include "planeditor/shell/place_dialogs/point_dialogs.h"
#include "ui/services/dialog_service.h"

namespace planeditor::shell::place_dialogs {

std::shared_ptr<const commands::place::SlabCommandHooks> slabHooks(QWidget* window) {
  commands::place::SlabCommandHooks slab;
  slab.askFreeCorner = [window](double dx, double dy) {
    return ui::dialogs().run<std::optional<std::array<std::string, 2>>>(
        QStringLiteral("frmSpMakeFreeFlr"), [&]() -> std::optional<std::array<std::string, 2>> {
          frmSpMakeFreeFlr d(window);
          d.txtX->setText(QString::number(dx));
          d.txtY->setText(QString::number(dy));
          d.exec();
          if (d.gnRet != 1) return std::nullopt;
          return std::array<std::string, 2>{d.txtX->text().toStdString(), d.txtY->text().toStdString()};
        });
  };
  return std::make_shared<const commands::place::SlabCommandHooks>(std::move(slab));
}

}  // namespace planeditor::shell::place_dialogs
