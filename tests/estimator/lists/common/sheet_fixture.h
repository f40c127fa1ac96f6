#pragma once
// A list's coding sheet in a frame, opened as the program opens it with the grid focused, keys
// typed into the grid, and its cells read back.
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QString>
#include <QTableView>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "estimator/lists/common/list_table.h"
#include "ui/frame/mdi_frame.h"
#include "ui/grid/grid.h"
#include "tests/support/refusals.h"
#include "ui/testing/scripted_messages.h"
#include "ui/testing/typing.h"

namespace tests {

// A key case: from a cell, type a text (or press Enter, Shift+Enter, Backspace), then the cursor's
// cell and the text of some cells.
struct SheetKeyCase {
  const char* name;
  int row, col;
  const char* typed;  // "\r" Enter, "\x01" Shift+Enter, "\b" Backspace; otherwise typed
  int atRow, atCol;   // where the cursor stands after
  int textRow = 0, first = 0, last = 0;
  const char* text = "";
};

// A field typed full sends the cursor on into the next field by itself; the Enter typed straight
// after is the Enter of that next field and moves on from there.
struct TypedFullCase {
  const char* name;
  int row, col;
  const char* typed;
  int atRow, atCol;  // the cursor after the Enter
};

// An edit-menu entry: its caption and its keys.
struct EditMenuEntry {
  QAction* action;
  const char* caption;
  QKeySequence keys;
};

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
  // Typed into the grid; a refused character is said, and no other box comes up.
  static void type(Sheet* s, const QString& text) {
    ui::ScriptedMessages said;
    ui::typeText(text, s->SS->view());
    expectOnlyRefusalsOf(said, text);
  }
  static void key(Sheet* s, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { ui::pressKey(k, m, s->SS->view()); }
  // Cells first..last of the row, a blank cell a space.
  static QString cells(Sheet* s, int row, int first, int last) {
    QString out;
    for (int c = first; c <= last; ++c) out += s->SS->text(row, c).isEmpty() ? QStringLiteral(" ") : s->SS->text(row, c);
    return out;
  }
  // n marks in the table, 記号 the prefix and its number ("W1", "W2" ...), the rest blank.
  void storeListMarks(const estimator::lists::common::ListTable& table, int n, const std::string& prefix) {
    std::vector<estimator::lists::common::ListMark> marks;
    const auto fields = estimator::shell::records::storedFields(*table.layout);
    for (int k = 1; k <= n; ++k) {
      estimator::lists::common::ListMark m;
      m.key = k;
      m.values.assign(fields.size(), "");
      m.values[std::size_t(table.column("記号"))] = prefix + std::to_string(k);
      marks.push_back(std::move(m));
    }
    estimator::lists::common::writeListTable(this->project, table, marks);
  }
  // On the fixture's sheet or another sheet screen of the list (the foundation list's haunch sheet).
  template <class S = Sheet>
  static void runTypedFullCases(S* s, const std::vector<TypedFullCase>& cases) {
    for (const TypedFullCase& c : cases) {
      SCOPED_TRACE(c.name);
      s->SS->setActiveCell({c.row, c.col});
      ui::ScriptedMessages said;
      ui::typeText(QString::fromUtf8(c.typed), s->SS->view());
      expectOnlyRefusalsOf(said, QString::fromUtf8(c.typed));
      ui::pressKey(Qt::Key_Return, Qt::NoModifier, s->SS->view());
      EXPECT_EQ(s->SS->activeCell(), (ui::Cell{c.atRow, c.atCol}));
    }
  }
  // The sheet's edit menu (also the grid's pop-up) holds its entries in this order, with their
  // captions and keys; the cut's caption is the sheet's own.
  static void expectEditMenu(Sheet* s, const char* cutCaption) {
    const std::vector<EditMenuEntry> entries{{s->mnuCut, cutCaption, {}},
                                             {s->mnuCopy, "ｺﾋﾟｰ(&C)", QKeySequence(Qt::CTRL | Qt::Key_C)},
                                             {s->mnuPaste, "貼り付け(&P)", QKeySequence(Qt::CTRL | Qt::Key_V)},
                                             {s->mnuInsertBlank, "行挿入(空白）(&H)", QKeySequence(Qt::CTRL | Qt::Key_H)},
                                             {s->mnuInsertCopy, "行挿入（ｺﾋﾟｰ）(&I)", QKeySequence(Qt::CTRL | Qt::Key_I)},
                                             {s->mnuClear, "ｸﾘｱ(&K)", QKeySequence(Qt::CTRL | Qt::Key_K)},
                                             {s->mnuDelete, "行削除(&D)", QKeySequence(Qt::CTRL | Qt::Key_D)},
                                             {s->mnuUndo, "元に戻す", {}},
                                             {s->mnuRedo, "やり直し", {}}};
    for (const EditMenuEntry& e : entries) {
      ASSERT_TRUE(e.action) << e.caption;
      EXPECT_EQ(e.action->text(), QString::fromUtf8(e.caption));
      EXPECT_EQ(e.action->shortcut(), e.keys) << e.caption;
    }
  }
  // Each case from its cell, in turn on the one sheet.
  // A typed text that leaves the cursor and the cell where they were was refused: each of its
  // characters is said ("「1」は入力できません。"), and no other box comes up.
  static void runKeyCases(Sheet* s, const std::vector<SheetKeyCase>& cases) {
    for (const SheetKeyCase& c : cases) {
      SCOPED_TRACE(c.name);
      s->SS->setActiveCell({c.row, c.col});
      const std::string t = c.typed;
      const QString before = s->SS->text(c.row, c.col);
      ui::ScriptedMessages boxes;
      const bool typedText = t != "\r" && t != "\x01" && t != "\b";
      if (t == "\r") {
        key(s, Qt::Key_Return);
      } else if (t == "\x01") {
        key(s, Qt::Key_Return, Qt::ShiftModifier);
      } else if (t == "\b") {
        key(s, Qt::Key_Backspace);
      } else {
        ui::typeText(QString::fromUtf8(c.typed), s->SS->view());
      }
      const bool refused = typedText && s->SS->activeCell() == ui::Cell{c.row, c.col} && s->SS->text(c.row, c.col) == before;
      QStringList said;
      for (const ui::Message& m : boxes.shown()) said << m.text;
      if (refused) {
        QStringList expected;
        for (QChar ch : QString::fromUtf8(c.typed)) expected << refusalOf(ch);
        ASSERT_EQ(said.size(), expected.size()) << said.join(QLatin1Char('|')).toStdString();
        for (qsizetype i = 0; i < said.size(); ++i) EXPECT_TRUE(said[i].startsWith(expected[i])) << said[i].toStdString();
      } else {
        EXPECT_TRUE(said.isEmpty()) << said.join(QLatin1Char('|')).toStdString();
      }
      EXPECT_EQ(s->SS->activeCell(), (ui::Cell{c.atRow, c.atCol}));
      if (c.textRow) {
        EXPECT_EQ(cells(s, c.textRow, c.first, c.last), QString::fromUtf8(c.text));
      }
    }
  }
};

}  // namespace tests
