/*
 * Shows the printer dialog over the calling print screen and takes the confirmed device over into
 * the caller's CurrentPrinter.
 */
#include "estimator/app/frame/printer_setup.h"

#include "ui/frame/screen_registry.h"
#include "ui/services/dialog_service.h"

namespace estimator::app::frame {

int Printer_Setup(const QString& ownerName, CurrentPrinter& printer, const ui::ScreenRegistry* screens) {
  const QString owner = ownerName == QLatin1String("Frm_PageSelect") || ownerName == QLatin1String("Frm_Print")
                            ? ownerName
                            : QStringLiteral("Frm_Viewer");
  ui::PrinterRequest request;
  request.printers = printer.installed;
  request.current = printer.name;
  // Without a registry the dialog has no owner.
  request.owner = screens ? screens->find(owner) : nullptr;
  const std::optional<QString> chosen = ui::dialogs().choosePrinter(request);
  if (!chosen) return 0;
  // Only the text before the first null character counts as the device name.
  const QString wanted = chosen->section(QChar(u'\0'), 0, 0).toUpper();
  if (wanted != printer.name.toUpper()) {
    for (const QString& p : printer.installed)
      if (p.toUpper() == wanted) {
        // Takes the installed spelling; if nothing matches, the name stays and -1 is still
        // returned.
        printer.name = p;
        break;
      }
  }
  return -1;
}

}  // namespace estimator::app::frame
