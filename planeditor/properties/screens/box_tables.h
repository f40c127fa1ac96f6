#pragma once
// The boxes of a property screen's pages as data: the frames (blocks) and the boxes in them,
// made, laid out and known by their object names. The screens and the tabs they share lay their
// pages out so.
#include <QObject>
#include <QString>
#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ui/input/box_wrappers.h"
#include "ui/widgets/box_places.h"

class QBoxLayout;
class QButtonGroup;
class QGridLayout;
class QRadioButton;
class QWidget;

namespace ui {
class TextBox;
}

namespace planeditor::properties::screens {

// The name of the i-th of a row of boxes ("txtOffsetX" 1: "txtOffsetX1").
inline std::string indexed(std::string_view name, std::size_t i) { return std::string(name) + std::to_string(i); }

// A right-aligned box of the screens, filtered by the input type (ui::InputType).
ui::TextBox* numberBox(QWidget* parent, const QString& name, int inputType);

// What a box of a screen's table is: a number box (numberBox) filtered by its input type, a
// plain text box (the screen gives its width), a check box, a button or an option with its text,
// a list (a combo box the screen fills), or a control of the screen's own: found by its object
// name if the screen made it before the layout, else made in its turn by the screen's maker.
enum class BoxKind { Number, Text, Check, Button, Option, List, Own };

// One box of a property screen's table: its object name, place and the texts beside it (the
// controls of one cell side by side, as ui::layOutCells lays them), what it is, and what it
// takes or shows.
struct ScreenBox {
  ui::DialogBox cell;
  BoxKind kind = BoxKind::Number;
  ui::InputType input = ui::InputType::SignedDecimal;
  const char* text = "";  // a check box's, a button's or an option's
};

// A block of a screen's page: a group box (untitled for an empty title) with a grid, in cell
// (row, column) over the spans of block `in` (0: the page's grid; n: the table's n-th block). A
// stacked block has a column instead of its grid: its boxes one below the other in table order
// (their cells unused), and what the screen adds after them.
struct ScreenBlock {
  const char* title;
  int in;
  int row, column, rowSpan = 1, columnSpan = 1;
  bool stacked = false;
};

class BoxTables {
 public:
  // `owner`: where the controls a screen made itself are found, and the parent of what has no
  // other.
  explicit BoxTables(QWidget* owner) : owner_(owner) {}

  // The blocks of a page (made into its grid `page`, block 0), the table's boxes made into them
  // in table order (their Tab order), then each laid with its caption and the texts beside it
  // into the grid of its block, and the texts of the blocks; the grids, the page's first. A block
  // holding one row of controls is that row (a box layout in its frame), and a stacked block its
  // column: their grids are none (the frame's layout is that row or column).
  using MakeBox = std::function<QWidget*(std::string_view name, QWidget* parent)>;
  std::vector<QGridLayout*> layOutBoxes(QGridLayout* page, std::span<const ScreenBlock> blocks,
                                        std::span<const ScreenBox> boxes, std::span<const ui::FaceText> texts = {},
                                        const MakeBox& make = {});
  // The same on a page that stacks its blocks: the page's blocks (in 0) follow one another in
  // `page` in table order, then its own boxes (block 0) in table order (its grid is none).
  std::vector<QGridLayout*> layOutBoxes(QBoxLayout* page, std::span<const ScreenBlock> blocks,
                                        std::span<const ScreenBox> boxes, std::span<const ui::FaceText> texts = {},
                                        const MakeBox& make = {});
  // A box a table made or placed, by its object name; none for another.
  QWidget* box(std::string_view name) const;
  template <class T>
  T* boxAs(std::string_view name) const {
    return qobject_cast<T*>(box(name));
  }
  ui::TextBox* numberAt(std::string_view name) const;
  // The options name0, name1, … a table made, into `out`, as one choice (ids 0, 1, …).
  QButtonGroup* optionGroup(std::string_view name, std::span<QRadioButton*> out);

 private:
  std::vector<QGridLayout*> layOut(QGridLayout* grid, QBoxLayout* stack, std::span<const ScreenBlock> blocks,
                                   std::span<const ScreenBox> boxes, std::span<const ui::FaceText> texts,
                                   const MakeBox& make);

  QWidget* owner_;
  std::map<std::string, QWidget*, std::less<>> boxes_;
};

}  // namespace planeditor::properties::screens
