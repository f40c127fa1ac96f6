#include "estimator/lists/beam/screens/frm_l3.h"

#include "estimator/lists/beam/beam_list.h"
#include "ui/grid/grid.h"

#include <QAction>

namespace estimator::lists::beam::screens {

using shell::codingsheet::SheetLayout;

SheetLayout Frm_L3::beamSheetLayout() {
  SheetLayout l = common::screens::listSheetLayout(beamRecordLayout());
  l.sheetCode = QString::fromUtf8(kBeamSheetCode);
  l.seqCode = QStringLiteral("G1");
  l.markerCell = 151;
  l.markerFirstLineOnly = true;
  l.undoNumber = 3;
  l.blankRowsAfterLoad = kBeamBlankRowsAfterLoad;
  l.minimumRows = kBeamMinimumRows;
  l.colourLine = 1;  // the colour of a mark is that of its G2 row's first cell
  // Thin rules that set groups of cells apart: solid black on the first line of a mark, fine
  // blue dots on the second.
  const ui::CellBorder solid{ui::LeftEdge, ui::BorderLine::Solid, QColor(Qt::black)};
  const ui::CellBorder dotted{ui::LeftEdge, ui::BorderLine::Dotted, QColor(Qt::blue)};
  l.lineBorders = {{0, 17, solid}, {0, 18, solid}, {1, 16, dotted}, {1, 124, dotted}};
  return l;
}

namespace {

common::screens::ListSheetSpec beamSpec() {
  common::screens::ListSheetSpec s;
  s.formName = QStringLiteral("Frm_L3");
  s.caption = QStringLiteral("梁リスト");
  s.table = &beamTable();
  s.heading = beamHeading();
  s.lock = kBeamLock;
  s.code = kBeamSheetCode;
  s.choiceKey = kBeamChoiceKey;
  s.maximised = true;  // the sheet fills the frame whenever it is the screen worked on
  s.greyedFrameMenus = false;  // the beam sheet keeps ﾌｧｲﾙ, 計算, 印刷 and the overviews out of its bar
  return s;
}

bool isG2(int row) { return row % 2 == 0; }

}  // namespace

Frm_L3::Frm_L3(ScreenContext& context, QWidget* parent) : ListSheet(context, beamSpec(), beamSheetLayout(), parent) {
  // This sheet's list menu names the general floor list in full.
  for (QAction* a : findChildren<QAction*>(QStringLiteral("mnu_YUKA_I"))) a->setText(QStringLiteral("S1 床（床一般）"));
  Command3 = addButton(QStringLiteral("列固定"));
  connect(Command3, &QPushButton::clicked, this, [this] {
    toggleFrozen();
    SS->setFocus();
  });
}

Frm_L3::~Frm_L3() = default;

bool Frm_L3::onLoad() {
  frozen_ = false;
  return ListSheet::onLoad();
}

std::vector<std::u32string> Frm_L3::markLines(const common::ListMark& mark) const { return beamMarkLines(mark); }

void Frm_L3::toggleFrozen() {
  // The rows in view stay where they are; only the columns change.
  const int top = SS->topRow();
  ui::Grid::RedrawOff off(*SS);
  frozen_ = !frozen_;
  SS->setFrozenColumns(frozen_ ? kBeamFrozenColumns : 0);
  Command3->setText(frozen_ ? QStringLiteral("列固定解除") : QStringLiteral("列固定"));
  SS->setTopRow(top);
}

ui::KeyResult Frm_L3::keyRule(const ui::KeyDown& key) {
  const ui::Cell cur = SS->activeCell();
  if (!cur.valid() || key.modifiers != Qt::NoModifier) return ui::KeyResult::Pass;
  switch (key.key) {
    case Qt::Key_Left:
      // Over the weld cell in front of the next zone's stirrups.
      if (cur.col == 90 || cur.col == 104 || cur.col == 118) {
        SS->moveTo({cur.row, cur.col - 2});
        return ui::KeyResult::Swallow;
      }
      break;
    case Qt::Key_Right:
      if (cur.col == 88 || cur.col == 102 || cur.col == 116) {
        SS->moveTo({cur.row, cur.col + 2});
        return ui::KeyResult::Swallow;
      }
      break;
    case Qt::Key_Backspace:
      // In the first cell after the black cells of G2 Backspace only goes back over them.
      if (isG2(cur.row) && cur.col == 32) {
        SS->moveTo({cur.row, 28});
        return ui::KeyResult::Swallow;
      }
      break;
    default: break;
  }
  return ui::KeyResult::Pass;
}

bool Frm_L3::enterRule(ui::Cell at, bool shift) {
  // On the sheet's last row Enter in the last field has no next mark to go to: it stays in
  // the row, on 集計部位 of G1 or past 記号印刷 of G2.
  if (!shift && at.row == SS->rowCount() && at.col >= 146 && at.col <= (isG2(at.row) ? 146 : 147)) {
    SS->moveTo({at.row, isG2(at.row) ? 150 : 146});
    return true;
  }
  // The first mark's 部位 has no mark above: Shift+Enter goes to its first cell.
  if (shift && at.row == 1 && (at.col == 3 || at.col == 4)) {
    SS->moveTo({1, 3});
    return true;
  }
  return false;
}

void Frm_L3::afterTyped(ui::Cell at) {
  // Typing passes over the weld cells, which the detail screens set.
  const ui::Cell now = SS->activeCell();
  if (now.row == at.row && isWeldCell(now.col)) SS->moveTo({now.row, now.col + 1});
}

int Frm_L3::backspaceTarget(ui::Cell at, int computed) {
  if (computed != at.col && isWeldCell(computed)) {
    SS->setText(at.row, computed, QStringLiteral(" "));
    return computed - 1;
  }
  return computed;
}

}  // namespace estimator::lists::beam::screens
