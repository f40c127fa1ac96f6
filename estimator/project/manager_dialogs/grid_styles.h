#pragma once
// The cell style of the dialogs' read-only list columns.
#include "ui/grid/grid_types.h"

namespace estimator::project::manager_dialogs {

inline ui::CellStyle listTextStyle(Qt::Alignment alignment) {
  ui::CellStyle c;
  c.kind = ui::CellKind::Text;
  c.maxLength = 0;
  c.alignment = alignment;
  c.locked = true;
  return c;
}

inline ui::CellStyle tickStyle() {
  ui::CellStyle c;
  c.kind = ui::CellKind::Check;
  c.alignment = Qt::AlignCenter;
  return c;
}

}  // namespace estimator::project::manager_dialogs
