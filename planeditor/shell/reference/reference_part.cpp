#include "planeditor/shell/reference/reference_part.h"

#include <QApplication>
#include <QColor>
#include <QPushButton>
#include <QString>

#include "planeditor/commands/reference/reference_commands.h"
#include "planeditor/model/reference/reference_drawing.h"

#include "planeditor/shell/reference/frm_fmove_adjust.h"
#include "planeditor/shell/reference/frm_sp_pick_beam.h"
#include "planeditor/shell/reference/frm_sp_pick_lines.h"
#include "planeditor/shell/reference/frm_sp_pick_members.h"
#include "ui/services/dialog_service.h"

namespace planeditor::shell::reference {

namespace {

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

}  // namespace

void attachReference(host::WindowHost& window) {
  auto h = referenceDialogs(window.hostWidget(), window.context());
  h.control = window.referenceDrawing().control;
  // The reference view keeps what the user zoomed to across the layouts; a plan load shows it whole.
  h.layout = [&window] { window.resizeForm(); };
  h.pageSize = [&window]() -> std::optional<std::pair<double, double>> { return window.printablePaper(); };
  h.print = [&window](platform::cad::Rect view, double scale) {
    const auto paint = window.pagePainter(window.context().reference, QString(), window.hostWidget());
    if (!paint) return commands::PrintEnd::GivenUp;
    return (*paint)(view, scale, false) ? commands::PrintEnd::Printed : commands::PrintEnd::Failed;
  };
  commands::CommandContext& commands = window.commandContext();
  commands.reference = std::make_shared<const commands::reference::ReferenceHooks>(std::move(h));
  commands::reference::registerReferenceCommands(commands);
}

void showBackground(host::WindowHost& window, QPushButton* button) {
  const QColor c = QColor::fromRgb(model::reference::refBackground(window.context()));
  button->setStyleSheet(QStringLiteral("background-color: %1; color: %2;")
                            .arg(c.name(), c.lightness() < 128 ? QStringLiteral("white") : QStringLiteral("black")));
  window.referenceDrawing().widget->setBackgroundColor(0);
}

void attachBackgroundButton(host::WindowHost& window, QPushButton* button) {
  QObject::connect(button, &QPushButton::clicked, button, [&window, button] {
    const QColor now = QColor::fromRgb(model::reference::refBackground(window.context()));
    const auto chosen = ui::dialogs().chooseColourTitled(QStringLiteral("背景色の設定"), now,
                                                         button->mapToGlobal(QPoint(0, 0)), window.hostWidget());
    if (!chosen) return;
    model::reference::setRefBackground(window.context(), chosen->rgb() & 0xFFFFFF);
    showBackground(window, button);
    window.referenceDrawing().control->redraw();
  });
}

}  // namespace planeditor::shell::reference
