/*
 * Sets up the floor list's sheet from two descriptions that the constructor hands to ListSheet: a
 * layout, taken from the record map and then adjusted, and a spec naming the table, heading and
 * lock.
 */
#include "estimator/lists/floor_general/screens/frm_l5.h"

#include "estimator/lists/floor_general/floor_general_list.h"

namespace estimator::lists::floor_general::screens {

using shell::codingsheet::SheetLayout;

SheetLayout Frm_L5::generalSheetLayout() {
  // The common layout must come first, because the assignments below overwrite parts of it.
  SheetLayout l = common::screens::listSheetLayout(generalRecordLayout());
  l.sheetCode = QString::fromUtf8(kGeneralSheetCode);
  l.seqCode = QStringLiteral("S3");
  l.markerCell = 83;
  l.undoNumber = 5;
  l.blankRowsAfterLoad = kGeneralBlankRowsAfterLoad;
  l.minimumRows = kGeneralMinimumRows;
  l.colourLine = 0;  // a line's colour is that of its first cell
  l.cellsPasteFromActiveLine = true;
  return l;
}

namespace {

common::screens::ListSheetSpec generalSpec() {
  common::screens::ListSheetSpec s;
  s.formName = QStringLiteral("Frm_L5");
  s.caption = QStringLiteral("床汎用リスト");
  s.table = &generalTable();
  s.heading = generalHeading();
  s.lock = kGeneralLock;
  s.code = kGeneralSheetCode;
  s.editMenu.insertCopied.caption = QStringLiteral("行挿入（ｺﾋﾟｰ）(&I)");
  s.voidListAlwaysShown = true;
  return s;
}

}  // namespace

Frm_L5::Frm_L5(project::screens::ScreenContext& context, QWidget* parent)
    : ListSheet(context, generalSpec(), generalSheetLayout(), parent) {
  // The list has no picture input.
  Command2->hide();
}

Frm_L5::~Frm_L5() = default;

// The base class finishes its own load step first; then as many rows again are appended, so 40
// loaded images add 40 rows.
void Frm_L5::afterLoad(std::size_t images) {
  ListSheet::afterLoad(images);
  sheet()->appendRows(int(images));
}

}  // namespace estimator::lists::floor_general::screens
