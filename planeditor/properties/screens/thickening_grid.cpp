/*
 * Builds the beam thickening table and fills it from a beam record. thickeningGrid fixes the
 * layout, cell kinds and locks; showThickening then writes the four faces into rows 1 to 4.
 * Nothing here reads the cells back, so storing edits is left to the caller.
 */
#include "planeditor/properties/screens/thickening_grid.h"

#include "planeditor/properties/beam_settings.h"
#include "planeditor/properties/screens/formwork_grid.h"
#include "planeditor/properties/screens/qt_text.h"
#include "ui/grid/grid.h"

namespace planeditor::properties::screens {

ui::Grid* thickeningGrid(QWidget* parent, bool withAuto, bool readOnly) {
  // The column constants double as counts: the last column is 6 with the button and 5 without.
  const int columns = withAuto ? kThickeningAuto : kThickeningLength;
  auto* g = new ui::Grid(parent);
  g->setObjectName("vasMStrike");
  g->setRowCount(4);
  g->setColumnCount(columns);
  g->setHeadersVisible(false, true);
  const char* heads[] = {" ", "厚", " ", "はなれ", "長さ", " "};
  for (int c = 1; c <= columns; ++c) g->setHeaderText(c, QString::fromUtf8(heads[c - 1]));
  const char* rows[] = {"側面(左)", "側面(右)", "底", "上面"};
  for (int r = 1; r <= 4; ++r) g->setText(r, 1, QString::fromUtf8(rows[r - 1]));
  const ui::CellStyle text = sizeCells();
  for (const int c : {kThickeningThick, kThickeningDistance, kThickeningLength}) g->setStyle({1, c, 4, c}, text);
  ui::CellStyle side;
  side.kind = ui::CellKind::Combo;
  // The list includes the entry shown for an absent face, so showThickening can pick its text from
  // the same kThickeningSides.
  side.items = itemTexts(kThickeningSides);
  g->setStyle({1, kThickeningSide, 4, kThickeningSide}, side);
  if (withAuto) {
    ui::CellStyle button;
    button.kind = ui::CellKind::Button;
    button.caption = QStringLiteral("自動");
    g->setStyle({1, kThickeningAuto, 4, kThickeningAuto}, button);
    g->setColumnWidthChars(kThickeningAuto, 6);
  }
  // The face names are locked in any case; readOnly widens the lock from column 1 to the last
  // column.
  g->setLocked({1, 1, 4, readOnly ? columns : 1}, true);
  g->setColumnWidthChars(1, 9);
  for (const int c : {kThickeningThick, kThickeningDistance, kThickeningLength}) g->setColumnWidthChars(c, 8);
  g->setColumnWidthChars(kThickeningSide, 8);
  g->setRowHeightPixels(20);
  // The header and four rows at 20 pixels take 100, leaving 8 over.
  g->setFixedHeight(108);
  return g;
}

void showThickening(ui::Grid& grid, const model::member::SpBeamInf& b) {
  for (std::size_t i = 0; i < 4; ++i) {
    const int r = static_cast<int>(i) + 1;
    const bool present = b.MStrike[i] != 0;
    grid.setText(r, kThickeningThick, present ? qt(b.MStrikeThk[i]) : QString());
    // Entry 0 stands for an absent face, 1 for a side value of zero and 2 for any other side
    // value.
    grid.setText(r, kThickeningSide, QString::fromUtf8(kThickeningSides[!present ? 0 : b.MStrikeSide[i] != 0 ? 2 : 1]));
    grid.setText(r, kThickeningDistance, present ? qt(b.MStrikeVal1[i]) : QString());
    grid.setText(r, kThickeningLength, present ? qt(b.MStrikeVal2[i]) : QString());
  }
}

}  // namespace planeditor::properties::screens
