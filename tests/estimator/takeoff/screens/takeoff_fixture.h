#pragma once
// The take-off sheets in a frame, opened as the program opens them, and lines stored straight
// into their tables.
#include <QApplication>
#include <QTableView>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "estimator/shell/menus/screen_choice.h"
#include "estimator/shell/records/record_layout.h"
#include "estimator/takeoff/screens/register_screens.h"
#include "estimator/takeoff/screens/takeoff_screen.h"
#include "estimator/takeoff/takeoff_records.h"
#include "tests/estimator/project/header/screens/screen_fixture.h"
#include "tests/support/refusals.h"
#include "ui/input/text_box.h"
#include "ui/services/message_service.h"
#include "ui/testing/scripted_messages.h"
#include "ui/testing/typing.h"

namespace tests {

// What a screen's text box takes of typed keys: the text it holds after `typed` was typed into
// it (cleared first), and how many of the keys it refused, each said by the box.
struct BoxTyping {
  const char* box;
  const char* typed;
  const char* taken;
  int refused = 0;
};
// Types each case into the screen's box by its object name and checks what it took; the caller
// checks the said refusals with `said.verify()`.
inline void expectBoxTyping(QWidget& screen, ui::ScriptedMessages& said, std::initializer_list<BoxTyping> cases) {
  for (const BoxTyping& c : cases) {
    for (int i = 0; i < c.refused; ++i) said.expect({ui::kConfirmTitle, QString(), ui::Icon::Exclamation});
    auto* b = screen.findChild<ui::TextBox*>(QString::fromUtf8(c.box));
    ASSERT_TRUE(b) << c.box;
    b->setFocus(Qt::TabFocusReason);
    b->clear();
    ui::typeText(QString::fromUtf8(c.typed), b);
    EXPECT_EQ(b->text(), QString::fromUtf8(c.taken)) << c.box << " " << c.typed;
  }
}

// One typing case: from a cell, what is typed and pressed, and where the sheet stands after.
struct TypingCase {
  const char* name;
  estimator::takeoff::SheetId sheet;
  ui::Cell from;
  std::vector<std::pair<int, QString>> before;  // cells of the row written first
  std::function<void(estimator::takeoff::screens::TakeoffScreen*)> keys;
  int first, last;  // the cells checked
  QString expected;
  ui::Cell at;
};

inline std::function<void(estimator::takeoff::screens::TakeoffScreen*)> typed(const QString& text,
                                                                                Qt::Key k = Qt::Key_unknown,
                                                                                Qt::KeyboardModifiers m = Qt::NoModifier) {
  return [text, k, m](estimator::takeoff::screens::TakeoffScreen* s) {
    // A refused character is said; no other box comes up.
    ui::ScriptedMessages said;
    if (!text.isEmpty()) ui::typeText(text, s->SS->view());
    if (k != Qt::Key_unknown) ui::pressKey(k, m, s->SS->view());
    tests::expectOnlyRefusalsOf(said, text);
  };
}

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
  // The take-off as it stands (a figure screen's), saved again by its table screen opened
  // through the menu: every record comes back as it was. The records before the save.
  std::vector<estimator::takeoff::TakeoffRecord> expectTableSaveKeeps(estimator::takeoff::SheetId id) {
    const auto& sheet = sheetOf(id);
    const auto before = stored(id);
    estimator::shell::menus::Gamen_FlagSet(project, sheet.choiceKey, "0");
    Screen* s = openThrough<Screen>(sheet.opener.c_str(), sheet.form.c_str());
    EXPECT_TRUE(s && s->Data_Output());
    const auto after = stored(id);
    EXPECT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < std::min(before.size(), after.size()); ++i) {
      EXPECT_EQ(after[i].values, before[i].values) << "record " << i + 1;
      EXPECT_EQ(after[i].colour, before[i].colour) << "record " << i + 1;
    }
    return before;
  }
  // The sheet's table screen opened through the menu with table input chosen: cells from `first`
  // show `shown`, `typed` is typed at cell `at` and saved, and the screen closes; figure input is
  // chosen again after it.
  void typeOnTableScreen(estimator::takeoff::SheetId id, int first, const QString& shown, int at, const QString& typed) {
    const auto& sheet = sheetOf(id);
    estimator::shell::menus::Gamen_FlagSet(project, sheet.choiceKey, "0");
    Screen* s = open(id);
    ASSERT_TRUE(s);
    EXPECT_EQ(cells(s, 1, first, first + int(shown.size()) - 1), shown);
    s->SS->setActiveCell({1, at});
    type(s, typed);
    EXPECT_TRUE(s->Data_Output());
    EXPECT_TRUE(s->requestClose());
    settle();
    estimator::shell::menus::Gamen_FlagSet(project, sheet.choiceKey, "1");
  }
  static void type(Screen* s, const QString& text) {
    ui::ScriptedMessages said;  // a refused character is said; no other box comes up
    ui::typeText(text, s->SS->view());
    tests::expectOnlyRefusalsOf(said, text);
  }
  static void key(Screen* s, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { ui::pressKey(k, m, s->SS->view()); }
  static QString cells(Screen* s, int row, int first, int last) {
    QString out;
    for (int c = first; c <= last; ++c) out += s->SS->text(row, c).isEmpty() ? QStringLiteral(" ") : s->SS->text(row, c);
    return out;
  }
  // Each case on its sheet (opened once for a run of cases, emptied first): the row and its
  // neighbours cleared, the row's cells written, the keys, then the cells and the active cell.
  void runTypingCases(const std::vector<TypingCase>& cases) {
    using estimator::takeoff::SheetId;
    SheetId openSheet = SheetId::B9;
    Screen* s = nullptr;
    for (const TypingCase& c : cases) {
      SCOPED_TRACE(c.name);
      if (!s || openSheet != c.sheet) {
        if (s) {
          ASSERT_TRUE(s->requestClose());
        }
        settle();
        project.exec("DELETE FROM " + sheetOf(openSheet).table);
        s = open(c.sheet);
        openSheet = c.sheet;
        ASSERT_TRUE(s);
      }
      for (int r = std::max(1, c.from.row - 1); r <= std::min(s->SS->rowCount(), c.from.row + 1); ++r)
        for (int col = 3; col <= s->takeoff().lastFieldCell; ++col) s->SS->setText(r, col, QString());
      for (const auto& [col, text] : c.before) s->SS->setText(c.from.row, col, text);
      s->SS->setActiveCell(c.from);
      c.keys(s);
      EXPECT_EQ(cells(s, c.from.row, c.first, c.last), c.expected);
      EXPECT_EQ(s->SS->activeCell(), c.at);
    }
    if (s) {
      ASSERT_TRUE(s->requestClose());
    }
  }
};

}  // namespace tests
