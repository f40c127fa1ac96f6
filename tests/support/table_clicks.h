#pragma once
// Mouse clicks on a table view as a user makes them: on a row's header (picking the whole row)
// or on a cell, rows and columns counted from 1 as the screens count them.
#include <QHeaderView>
#include <QPoint>
#include <QTableView>
#include <QTest>

namespace tests {

inline void clickRowHeader(QTableView& v, int row, Qt::KeyboardModifiers m = Qt::NoModifier) {
  QHeaderView* heads = v.verticalHeader();
  QTest::mouseClick(heads->viewport(), Qt::LeftButton, m,
                    QPoint(heads->width() / 2, heads->sectionViewportPosition(row - 1) + heads->sectionSize(row - 1) / 2));
}

inline void clickCell(QTableView& v, int row, int col, Qt::KeyboardModifiers m = Qt::NoModifier) {
  QTest::mouseClick(v.viewport(), Qt::LeftButton, m, v.visualRect(v.model()->index(row - 1, col - 1)).center());
}

}  // namespace tests
