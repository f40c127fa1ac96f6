/*
 * Sets up the haunch list sheet by filling in the layout and the spec that the shared ListSheet
 * runs on. Its one behaviour of its own is the extra rows added after a load.
 */
#include "estimator/lists/foundation/screens/frm_l6.h"

#include "estimator/lists/foundation/slab_haunch_list.h"

namespace estimator::lists::foundation::screens {

using shell::codingsheet::SheetLayout;

// Static because the constructor calls it for the base class, before the object itself exists. The
// shared list layout comes first, and the lines below override it.
SheetLayout Frm_L6::haunchSheetLayout() {
  SheetLayout l = common::screens::listSheetLayout(haunchRecordLayout());
  l.sheetCode = QString::fromUtf8(kHaunchSheetCode);
  l.seqCode = QStringLiteral("S4");
  l.markerCell = 83;
  l.undoNumber = 6;
  l.blankRowsAfterLoad = kHaunchBlankRowsAfterLoad;
  l.minimumRows = kHaunchMinimumRows;
  l.colourLine = 0;  // the colour of a mark is that of its row's first cell
  l.cellsPasteFromActiveLine = true;
  return l;
}

namespace {

common::screens::ListSheetSpec haunchSpec() {
  common::screens::ListSheetSpec s;
  s.formName = QStringLiteral("Frm_L6");
  s.caption = QStringLiteral("礎版ハンチリスト");
  s.table = &haunchTable();
  s.heading = haunchHeading();
  s.lock = kHaunchLock;
  s.code = kHaunchSheetCode;
  s.choiceKey = kHaunchChoiceKey;
  s.maximised = true;
  return s;
}

}  // namespace

Frm_L6::Frm_L6(project::screens::ScreenContext& context, QWidget* parent)
    : ListSheet(context, haunchSpec(), haunchSheetLayout(), parent) {}

Frm_L6::~Frm_L6() = default;

// The base class finishes its own work first. With 30 images loaded, 30 more rows are then
// appended; an empty table adds none.
void Frm_L6::afterLoad(std::size_t images) {
  ListSheet::afterLoad(images);
  sheet()->appendRows(int(images));
}

}  // namespace estimator::lists::foundation::screens
