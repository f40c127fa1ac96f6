#pragma once
// What the pointer is while a command works: probes that look at the application's pointer each
// time a statement runs on a connection of the embedded engine, or each time a grid's cells are
// told to the views (with whether the grid's redraw is held off meanwhile).
#include <sqlite3.h>

#include <QApplication>
#include <QTableView>

#include "ui/grid/grid.h"

namespace tests {

inline bool busyPointer() {
  const QCursor* c = QApplication::overrideCursor();
  return c && c->shape() == Qt::WaitCursor;
}

// Every statement run on handle while it lives, and how many ran under the busy pointer.
class StatementPointers {
 public:
  explicit StatementPointers(sqlite3* handle) : handle_(handle) {
    sqlite3_trace_v2(handle_, SQLITE_TRACE_STMT, &StatementPointers::seen, this);
  }
  ~StatementPointers() { sqlite3_trace_v2(handle_, 0, nullptr, nullptr); }
  StatementPointers(const StatementPointers&) = delete;
  StatementPointers& operator=(const StatementPointers&) = delete;

  int statements = 0, busy = 0;
  bool allBusy() const { return statements > 0 && busy == statements; }
  void reset() { statements = busy = 0; }

 private:
  static int seen(unsigned, void* self, void*, void*) {
    auto* p = static_cast<StatementPointers*>(self);
    ++p->statements;
    if (busyPointer()) ++p->busy;
    return 0;
  }
  sqlite3* handle_;
};

// Every change of grid's cells told to its views while it lives: how many came under the busy
// pointer, and how many while the grid's redraw was off.
class GridPointers {
 public:
  explicit GridPointers(ui::Grid& grid) : grid_(grid) {
    connection_ = QObject::connect(grid.view()->model(), &QAbstractItemModel::dataChanged, [this] {
      ++changes;
      if (busyPointer()) ++busy;
      if (!grid_.view()->updatesEnabled()) ++held;
    });
  }
  ~GridPointers() { QObject::disconnect(connection_); }
  GridPointers(const GridPointers&) = delete;
  GridPointers& operator=(const GridPointers&) = delete;

  int changes = 0, busy = 0, held = 0;
  bool allBusy() const { return changes > 0 && busy == changes; }
  bool allHeld() const { return changes > 0 && held == changes; }

 private:
  ui::Grid& grid_;
  QMetaObject::Connection connection_;
};

}  // namespace tests
