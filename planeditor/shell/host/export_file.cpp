#include "planeditor/shell/host/export_file.h"

#include "ui/services/dialog_service.h"

namespace planeditor::shell::host {

std::optional<std::string> chooseExportFile(QWidget* window, const model::EditorContext& context) {
  ui::FileRequest request{QStringLiteral("外部出力"), QString::fromStdString(context.dataFolder().string()), QString(),
                          QStringLiteral("DXFファイル(*.dxf)|*.dxf|SXFファイル(*.sfc)|*.sfc"), window};
  request.addChosenExtension = true;
  const QString path = ui::dialogs().saveFile(request);
  if (path.isEmpty()) return std::nullopt;
  return path.toStdString();
}

}  // namespace planeditor::shell::host
