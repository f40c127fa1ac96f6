#include "planeditor/shell/reference/reference_part.h"

#include <QApplication>
#include <QString>

#include "planeditor/shell/reference/frm_fmove_adjust.h"
#include "planeditor/shell/reference/frm_sp_pick_beam.h"
#include "planeditor/shell/reference/frm_sp_pick_lines.h"
#include "planeditor/shell/reference/frm_sp_pick_members.h"
#include "ui/services/dialog_service.h"

namespace planeditor::shell::reference {

commands::reference::ReferenceHooks referenceDialogs(QWidget* window, const model::EditorContext& context) {
  commands::reference::ReferenceHooks h;
  h.askFile = [window, &context]() -> std::optional<std::filesystem::path> {
    const QString file = ui::dialogs().openFile(
        {QStringLiteral("参照図面読込み"), QString::fromStdString(context.dataFolder().string()), QString(),
         QStringLiteral("DXFファイル(*.dxf)|*.dxf|JW_CADファイル(*.jwc)|*.jwc|SXFファイル(*.sfc)|*.sfc"), window});
    if (file.isEmpty()) return std::nullopt;
    return std::filesystem::path(file.toStdString());
  };
  h.askLength = [window](double measured) {
    return ui::dialogs().run<std::optional<double>>(QStringLiteral("frmFMoveAdjust"), [&]() -> std::optional<double> {
      frmFMoveAdjust d(measured, window);
      d.exec();
      if (d.gdLeng > 0) return d.gdLeng;
      return std::nullopt;
    });
  };
  h.busy = [](bool on) {
    if (on) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
  };
  h.pickBaseLine = [window](model::reference::LinePickForm& form) { return showSpPickBaseLine(form, window); };
  h.pickFreeLine = [window](model::reference::LinePickForm& form) { return showSpPickFreeLine(form, window); };
  h.pickFooting = [window](model::reference::MemberPickForm& form) { return showSpPickFPolygon(form, window); };
  h.pickPillar = [window](model::reference::MemberPickForm& form) { return showSpPickPillar(form, window); };
  h.pickBeam = [window](model::reference::PairPickForm& form) { return showSpPickBeam(form, window); };
  h.pickWall = [window](model::reference::PairPickForm& form) { return showSpPickWall(form, window); };
  return h;
}

}  // namespace planeditor::shell::reference
