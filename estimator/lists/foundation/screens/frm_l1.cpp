#include "estimator/lists/foundation/screens/frm_l1.h"

#include "estimator/lists/foundation/foundation_list.h"
#include "ui/grid/grid.h"

namespace estimator::lists::foundation::screens {

using shell::codingsheet::SheetLayout;

SheetLayout Frm_L1::foundationSheetLayout() {
  SheetLayout l = common::screens::listSheetLayout(foundationRecordLayout());
  l.sheetCode = QString::fromUtf8(kFoundationSheetCode);
  l.seqCode = QStringLiteral("B1");
  l.markerCell = 107;
  l.markerFirstLineOnly = true;
  l.undoNumber = 1;
  l.blankRowsAfterLoad = kFoundationBlankRowsAfterLoad;
  l.minimumRows = kFoundationMinimumRows;
  l.colourLine = 1;  // the colour of a mark is that of its B2 row's first cell
  // Rules that set apart 記号, the storeys, 型枠 and 形状 on a mark's first line and 縦筋指示 on
  // its second.
  const ui::CellBorder rule{ui::LeftEdge, ui::BorderLine::Solid, QColor(Qt::black)};
  l.lineBorders = {{0, 3, rule}, {0, 11, rule}, {0, 13, rule}, {0, 16, rule}, {0, 17, rule}, {1, 3, rule}};
  return l;
}

namespace {

common::screens::ListSheetSpec foundationSpec() {
  common::screens::ListSheetSpec s;
  s.formName = QStringLiteral("Frm_L1");
  s.caption = QStringLiteral("基礎リスト");
  s.table = &foundationTable();
  s.heading = foundationHeading();
  s.lock = kFoundationLock;
  s.code = kFoundationSheetCode;
  s.choiceKey = kFoundationChoiceKey;
  s.maximised = true;
  s.greyedFrameMenus = false;  // its bar carries only the menus it runs
  s.editMenu.cut.caption = QStringLiteral("切り取り (&T)");
  s.editMenu.insertBlank.caption = QStringLiteral("行挿入(空白）(&H)");
  s.editMenu.insertCopied.caption = QStringLiteral("行挿入（ｺﾋﾟｰ）(&I)");
  return s;
}

}  // namespace

Frm_L1::Frm_L1(project::screens::ScreenContext& context, QWidget* parent)
    : ListSheet(context, foundationSpec(), foundationSheetLayout(), parent) {}

Frm_L1::~Frm_L1() = default;

bool Frm_L1::enterRule(ui::Cell at, bool shift) {
  if (at.row % 2 != 0) return false;
  // The black cells between 断面高さ２ and the second base bars stand for the third section
  // height of the first line: Enter goes on to the base bars, Shift+Enter back to 断面高さ２.
  if (at.col >= 46 && at.col <= 49) {
    SS->moveTo({at.row, shift ? 42 : 50});
    return true;
  }
  // The black cells after 縦筋指示 move as 縦筋指示 does (Shift+Enter back to the first line,
  // so that a Shift+Up straight after starts no block).
  if (at.col >= 4 && at.col <= 13) {
    SS->moveTo({at.row, 3});
    return false;
  }
  // Back from the cells past 記号印刷, which hold no field: to the corner bars.
  if (shift && at.col >= 103) {
    SS->moveTo({at.row, 14});
    return true;
  }
  return false;
}

void Frm_L1::afterTyped(ui::Cell at) {
  // On a mark's second line typing in either code letter goes on to 縦筋指示, as Enter does (the
  // first line's go on cell by cell); the shared rule takes the second letter there already.
  if (at.row % 2 == 0 && at.col == 1 && SS->activeCell() == ui::Cell{at.row, 2}) SS->moveTo({at.row, 3});
}

}  // namespace estimator::lists::foundation::screens
