#pragma once
// The formwork-kind grids of the property screens: one row per face, the row name (locked),
// "ｺｰﾄﾞ" (light green, locked, left empty) and a combo cell of the formwork items; and the size
// cells of their other grids.
#include <QString>
#include <QStringList>
#include <functional>

#include "planeditor/properties/formwork_items.h"
#include "ui/grid/grid_types.h"

class QWidget;

namespace ui {
class Grid;
}

namespace planeditor::properties::screens {

// The texts of a fixed item list.
template <class Items>
QStringList itemTexts(const Items& items) {
  QStringList out;
  for (const char* t : items) out << QString::fromUtf8(t);
  return out;
}

// The cells of a typed size in the screens' grids: up to 10 characters, right-aligned.
ui::CellStyle sizeCells();

ui::Grid* formworkGrid(QWidget* parent, const QString& name, const QString& header, const QStringList& rows,
                       const FormworkItems& items);
// The kinds into the combo cells, one row each.
void showFormwork(ui::Grid& grid, const FormworkItems& items, const model::member::I2* kinds, int rows);
// A combo chosen in row r (1-based) stores its item's kind into slot(r).
void bindFormwork(ui::Grid& grid, const FormworkItems& items, int rows, std::function<model::member::I2&(int)> slot);

}  // namespace planeditor::properties::screens
