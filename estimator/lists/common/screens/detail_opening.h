#pragma once
// How a list's overview opens its one-mark dialog: the sheet's cursor on the mark's first row,
// the dialog as a window of its own over the overview, which waits disabled meanwhile and
// follows the dialog's marks (its list, its cursor, its page of cards), then takes the focus
// back when the dialog closes.
#include <QObject>
#include <algorithm>

#include "estimator/lists/common/screens/list_overview.h"
#include "estimator/lists/common/screens/list_sheet.h"
#include "ui/grid/grid.h"

namespace estimator::lists::common::screens {

// `make` builds the dialog (parented to the overview's window) once the sheet's cursor is on
// sheet row `firstRow`; false when the row is past the sheet's end.
template <class Make>
bool openDetailOver(ListOverview* overview, ListSheet* sheet, int firstRow, int rowsPerMark, Make make) {
  if (firstRow < 1 || firstRow + rowsPerMark - 1 > sheet->SS->rowCount()) return false;
  sheet->SS->setActiveCell({firstRow, 3});
  overview->Srow = firstRow;
  auto* dialog = make(overview->window());
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setWindowFlag(Qt::Window);
  overview->setEnabled(false);
  const auto follow = [overview, sheet] {
    overview->Srow = sheet->markRow(std::max(1, sheet->SS->activeCell().row));
    overview->ListDisplay();
    overview->Itiran();
    overview->RowPositionSet();
  };
  QObject::connect(dialog, &std::remove_pointer_t<decltype(dialog)>::markChanged, overview, follow);
  QObject::connect(dialog, &QObject::destroyed, overview, [overview, follow] {
    overview->setEnabled(true);
    follow();
    if (overview->TSS) overview->TSS->setFocus();
  });
  dialog->show();
  return true;
}

// Hooks the overview's cards and list rows to the one-mark dialog `Dialog` of mark n (two sheet
// rows a mark); a Prepare of showOverviewOf (list_openers.h).
template <class Dialog, class Overview, class Sheet>
void hookTwoRowDetail(Overview* overview, Sheet* sheet) {
  overview->openDetail = [overview, sheet](int n) {
    openDetailOver(overview, sheet, 2 * n - 1, 2, [sheet](QWidget* owner) { return new Dialog(sheet->context(), *sheet, owner); });
  };
}

}  // namespace estimator::lists::common::screens
