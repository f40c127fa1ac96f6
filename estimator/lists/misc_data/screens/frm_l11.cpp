#include "estimator/lists/misc_data/screens/frm_l11.h"

#include "estimator/lists/misc_data/misc_data_list.h"
#include "ui/grid/grid.h"

namespace estimator::lists::misc_data::screens {

using shell::codingsheet::SheetLayout;

SheetLayout Frm_L11::miscDataSheetLayout() {
  SheetLayout l = common::screens::listSheetLayout(miscDataRecordLayout());
  l.sheetCode = QString::fromUtf8(kMiscDataSheetCode);
  l.seqCode = QStringLiteral("Z1");
  l.markerCell = kMiscDataCells;
  l.undoNumber = kMiscDataUndoNumber;
  l.blankRowsAfterLoad = kMiscDataBlankRowsAfterLoad;
  l.minimumRows = kMiscDataMinimumRows;
  l.colourLine = 0;  // the colour of an item is that of its row's first cell
  // Delete on a code letter, a cell of no field or the SEQ changes nothing, the steps neither.
  l.deleteStepOutsideCleared = false;
  l.cellsPasteFromActiveLine = true;
  return l;
}

namespace {

common::screens::ListSheetSpec miscDataSpec() {
  common::screens::ListSheetSpec s;
  s.formName = QStringLiteral("Frm_L11");
  s.caption = QString::fromUtf8(kMiscDataTable);
  s.table = &miscDataTable();
  s.heading = miscDataHeading();
  s.lock = kMiscDataLock;
  s.code = kMiscDataSheetCode;
  s.editMenu.insertBlank.caption = QStringLiteral("行挿入(空白）(&H)");
  s.editMenu.insertCopied.caption = QStringLiteral("行挿入（ｺﾋﾟｰ）(&I)");
  return s;
}

}  // namespace

Frm_L11::Frm_L11(project::screens::ScreenContext& context, QWidget* parent)
    : ListSheet(context, miscDataSpec(), miscDataSheetLayout(), parent) {
  Command2->hide();  // the list has no overview
}

Frm_L11::~Frm_L11() = default;

void Frm_L11::afterLoad(std::size_t images) {
  ListSheet::afterLoad(images);
  sheet()->appendRows(int(images));
}

}  // namespace estimator::lists::misc_data::screens
