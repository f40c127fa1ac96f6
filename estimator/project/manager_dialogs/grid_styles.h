#pragma once
// The cell style of the dialogs' read-only list columns, and the text a cell shows.
#include <QString>
#include <string>

#include "ui/grid/grid_types.h"

namespace estimator::project::manager_dialogs {

// A stored (UTF-8) text as a cell shows it.
inline QString cellText(const std::string& s) { return QString::fromStdString(s); }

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
