#pragma once
// A list's coding sheet in a frame, opened as the program opens it with the grid focused, keys
// typed into the grid, and its cells read back.
#include <QApplication>
#include <QString>
#include <QTableView>

#include "ui/frame/mdi_frame.h"
#include "ui/grid/grid.h"
#include "ui/testing/typing.h"

namespace tests {

// Base: the list's screen fixture (a ScreenFixture); Sheet: the sheet's screen class.
template <class Base, class Sheet>
class ListSheetFixture : public Base {
 protected:
  // The sheet the opener opened (nullptr when it opened none), active, its grid focused.
  Sheet* openSheet(const char* opener, const char* form) {
    Sheet* s = this->template openThrough<Sheet>(opener, form);
    if (s) {
      QApplication::setActiveWindow(&this->frame);
      s->SS->setFocus();
    }
    return s;
  }
  static void type(Sheet* s, const QString& text) { ui::typeText(text, s->SS->view()); }
  static void key(Sheet* s, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { ui::pressKey(k, m, s->SS->view()); }
  // Cells first..last of the row, a blank cell a space.
  static QString cells(Sheet* s, int row, int first, int last) {
    QString out;
    for (int c = first; c <= last; ++c) out += s->SS->text(row, c).isEmpty() ? QStringLiteral(" ") : s->SS->text(row, c);
    return out;
  }
};

}  // namespace tests
