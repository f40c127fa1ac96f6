#pragma once
// Plain types of the grid: cells, blocks, keys, cell styles. Rows and columns are 1-based;
// 0 is the header.
#include <QColor>
#include <QString>
#include <QStringList>
#include <Qt>

namespace ui {

struct Cell {
  int row = 0;
  int col = 0;
  bool valid() const { return row > 0 && col > 0; }
  friend bool operator==(const Cell&, const Cell&) = default;
};

// A rectangular block. Both columns -1: whole rows top..bottom. Both rows -1: whole columns
// left..right. Both pairs -1: the whole sheet.
struct Block {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  bool wholeRows() const { return left == -1 && right == -1; }
  bool wholeCols() const { return top == -1 && bottom == -1; }
  static Block cell(int r, int c) { return {r, c, r, c}; }
  static Block rows(int first, int last) { return {first, -1, last, -1}; }
  static Block columns(int first, int last) { return {-1, first, -1, last}; }
  friend bool operator==(const Block&, const Block&) = default;
};

// What a key hook did with a key. Pass: the grid handles it as usual (a key-press hook may
// have changed the character). Swallow: the key is dropped. Handled: the hook did all that the
// key means (wrote the cell, moved the cursor); the grid does nothing more.
enum class KeyResult { Pass, Swallow, Handled };

// A key going down, before it types anything: function keys, arrows, Home/End, Delete.
struct KeyDown {
  int key = 0;  // Qt::Key
  Qt::KeyboardModifiers modifiers;
};

// A typed character, Backspace "\b", Enter "\r" and Escape "\x1b" included. A hook may replace
// `ch`; a null `ch` drops the key. A hook that refuses the character (and has said why) sets
// `refused`: the grid then keeps the cell as one whose entry may be unfinished (refusedCell).
struct KeyPress {
  QChar ch;
  Qt::KeyboardModifiers modifiers;
  bool refused = false;
};

enum class CellKind {
  Char,    // one character, typed straight into the cell (the coding sheets)
  Text,    // a text of up to maxLength characters, edited in place
  Number,  // a number within minimum..maximum with `decimals` decimals
  Check,   // a tick box; the text is "1" when ticked, else "0" or empty
  Combo,   // one of `items`
  Button,  // a push button showing `caption`; clicking it emits Grid::buttonClicked
};

enum BorderEdge { NoEdge = 0, LeftEdge = 1, TopEdge = 2, RightEdge = 4, BottomEdge = 8, Outline = 15 };
enum class BorderLine { Solid, Dotted };

struct CellBorder {
  int edges = NoEdge;  // BorderEdge bits
  BorderLine line = BorderLine::Solid;
  QColor colour = QColor(Qt::black);
  // False: the grid's own line on the cell's left is left out, so the cell reads as one box with
  // the cell before it.
  bool leftGridLine = true;
  friend bool operator==(const CellBorder&, const CellBorder&) = default;
};

struct CellStyle {
  CellKind kind = CellKind::Char;
  int maxLength = 1;  // characters a Text cell takes (0 = no limit); Char cells take one
  // maxLength counts Shift-JIS bytes (ASCII and half-width katakana one, any other character
  // two), for a column stored in bytes: what the cell takes is what the save keeps.
  bool lengthInBytes = false;
  Qt::Alignment alignment = Qt::AlignCenter;
  bool locked = false;  // the user cannot change the cell; paste leaves it alone
  QColor back = QColor(Qt::white);
  QColor fore = QColor(Qt::black);
  CellBorder border;
  double minimum = 0;  // Number
  double maximum = 0;
  int decimals = 0;
  QStringList items;  // Combo
  QString caption;    // Button
  friend bool operator==(const CellStyle& a, const CellStyle& b) {
    return a.kind == b.kind && a.maxLength == b.maxLength && a.lengthInBytes == b.lengthInBytes && a.alignment == b.alignment && a.locked == b.locked &&
           a.back == b.back && a.fore == b.fore && a.border == b.border && a.minimum == b.minimum &&
           a.maximum == b.maximum && a.decimals == b.decimals && a.items == b.items && a.caption == b.caption;
  }
};

}  // namespace ui
