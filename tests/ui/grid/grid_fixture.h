#pragma once
// A small grid in a shown window, for the grid's tests.
#include <QApplication>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "ui/grid/grid.h"

namespace ui::test {

class GridFixture : public ::testing::Test {
 protected:
  void makeGrid(int rows, int cols) {
    window = std::make_unique<QWidget>();
    window->resize(600, 300);
    grid = new Grid(window.get());
    grid->setGeometry(0, 0, 600, 300);
    grid->setColumnCount(cols);
    grid->setRowCount(rows);
    window->show();
    QApplication::setActiveWindow(window.get());
    grid->setFocus();
    QApplication::processEvents();
  }

  // The centre of a cell in the view's viewport.
  QPoint centreOf(int r, int c) const {
    return grid->view()->visualRect(grid->view()->model()->index(r - 1, c - 1)).center();
  }
  void click(int r, int c, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::mouseClick(grid->view()->viewport(), Qt::LeftButton, mods, centreOf(r, c));
  }

  std::unique_ptr<QWidget> window;
  Grid* grid = nullptr;
};

}  // namespace ui::test
