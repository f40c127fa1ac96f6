#pragma once
// The take-off sheets in a frame, opened as the program opens them, and lines stored straight
// into their tables.
#include <QApplication>
#include <QTableView>
#include <string>
#include <utility>
#include <vector>

#include "estimator/shell/records/record_layout.h"
#include "estimator/takeoff/screens/register_screens.h"
#include "estimator/takeoff/screens/takeoff_screen.h"
#include "estimator/takeoff/takeoff_records.h"
#include "tests/estimator/project/header/screens/screen_fixture.h"
#include "ui/testing/typing.h"

namespace tests {

class TakeoffScreens : public ScreenFixture {
 protected:
  using Cells = std::vector<std::pair<int, std::string>>;
  using Screen = estimator::takeoff::screens::TakeoffScreen;

  TakeoffScreens() {
    estimator::takeoff::screens::registerScreens(openers);
    frame.show();
  }
  static const estimator::takeoff::TakeoffSheet& sheetOf(estimator::takeoff::SheetId id) {
    return estimator::takeoff::takeoffSheet(id);
  }
  Screen* open(estimator::takeoff::SheetId id) {
    const auto& sheet = sheetOf(id);
    Screen* s = openThrough<Screen>(sheet.opener.c_str(), sheet.form.c_str());
    if (s) {
      QApplication::setActiveWindow(&frame);
      s->SS->setFocus();
    }
    return s;
  }
  // A sheet line: the code letters and the texts at their cells.
  static std::u32string line(const estimator::takeoff::TakeoffSheet& s, const Cells& at) {
    std::u32string l(std::size_t(s.cells()), U' ');
    l[0] = char32_t(s.code[0]);
    l[1] = char32_t(s.code[1]);
    for (const auto& [cell, text] : at) {
      const std::u32string t = estimator::shell::records::codePoints(text);
      for (std::size_t k = 0; k < t.size(); ++k) l[std::size_t(cell - 1) + k] = t[k];
    }
    return l;
  }
  void store(estimator::takeoff::SheetId id, const std::vector<Cells>& lines) {
    const auto& sheet = sheetOf(id);
    std::vector<std::u32string> images;
    for (const Cells& c : lines) images.push_back(line(sheet, c));
    estimator::takeoff::writeTakeoff(project, sheet, estimator::takeoff::takeoffRecords(sheet, images));
  }
  std::vector<estimator::takeoff::TakeoffRecord> stored(estimator::takeoff::SheetId id) {
    return estimator::takeoff::readTakeoff(project, sheetOf(id));
  }
  static void type(Screen* s, const QString& text) { ui::typeText(text, s->SS->view()); }
  static void key(Screen* s, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { ui::pressKey(k, m, s->SS->view()); }
  static QString cells(Screen* s, int row, int first, int last) {
    QString out;
    for (int c = first; c <= last; ++c) out += s->SS->text(row, c).isEmpty() ? QStringLiteral(" ") : s->SS->text(row, c);
    return out;
  }
};

}  // namespace tests
