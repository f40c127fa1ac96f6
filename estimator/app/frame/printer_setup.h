#pragma once
// The print dialog of the print screens: the user confirms or changes the program's current
// printer. Only the device name is taken over from the dialog.
#include <QString>
#include <QStringList>

namespace ui {
class ScreenRegistry;
}

namespace estimator::app::frame {

struct CurrentPrinter {
  QString name;           // the program's current printer
  QStringList installed;  // the installed printers' names
};

// Printer_Setup: the dialog owned by "Frm_PageSelect", "Frm_Print" or else the report viewer
// ("Frm_Viewer"), as loaded. -1 when the user confirmed (the installed printer whose name equals
// the chosen one, upper-cased on both sides, becomes the current printer), 0 when cancelled.
int Printer_Setup(const QString& ownerName, CurrentPrinter& printer, const ui::ScreenRegistry* screens = nullptr);

}  // namespace estimator::app::frame
