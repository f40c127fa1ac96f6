/*
 * Makes the controls of a page from tables, places them in frames and keeps them in a map by
 * object name. Frames come first, then the controls in table order, then the cell layout, which
 * finds the controls through that map; last, frames holding a single row are simplified. The
 * lookups by name therefore give results once a layout call has run.
 */
#include "planeditor/properties/screens/box_tables.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/input/text_box.h"

namespace planeditor::properties::screens {

// An input type for which filterFor has no filter leaves the box accepting any text.
ui::TextBox* numberBox(QWidget* parent, const QString& name, int inputType) {
  auto* b = new ui::TextBox(parent);
  b->setObjectName(name);
  b->setFixedWidth(70);
  b->setAlignment(Qt::AlignRight);
  if (auto f = ui::TextBoxEx::filterFor(inputType)) b->setFilter(std::move(f));
  return b;
}

std::vector<QGridLayout*> BoxTables::layOutBoxes(QGridLayout* page, std::span<const ScreenBlock> blocks,
                                                      std::span<const ScreenBox> boxes,
                                                      std::span<const ui::FaceText> texts, const MakeBox& make) {
  return layOut(page, nullptr, blocks, boxes, texts, make);
}

std::vector<QGridLayout*> BoxTables::layOutBoxes(QBoxLayout* page, std::span<const ScreenBlock> blocks,
                                                      std::span<const ScreenBox> boxes,
                                                      std::span<const ui::FaceText> texts, const MakeBox& make) {
  return layOut(nullptr, page, blocks, boxes, texts, make);
}

std::vector<QGridLayout*> BoxTables::layOut(QGridLayout* grid, QBoxLayout* stack, std::span<const ScreenBlock> blocks,
                                                 std::span<const ScreenBox> boxes, std::span<const ui::FaceText> texts,
                                            const MakeBox& make) {
  // Index 0 is the page and index n the table's n-th block, with null standing for whatever has no
  // grid. A block must come after the one it names in `in`, whose entry is read here.
  std::vector<QGridLayout*> grids{grid};
  std::vector<QWidget*> frames;
  for (const ScreenBlock& b : blocks) {
    QGridLayout* in = grids[std::size_t(b.in)];
    // A stack not yet in its page gives the frame to the screen until it is.
    QWidget* owner = in ? in->parentWidget() : stack->parentWidget();
    if (!owner) owner = owner_;
    auto* frame = new QGroupBox(QString::fromUtf8(b.title), owner);
    frames.push_back(frame);
    if (in) in->addWidget(frame, b.row, b.column, b.rowSpan, b.columnSpan);
    else stack->addWidget(frame);
    if (b.stacked) new QVBoxLayout(frame);
    // The null keeps the numbering: without it the blocks after a stacked one would move down an
    // index.
    grids.push_back(b.stacked ? nullptr : new QGridLayout(frame));
  }
  std::vector<ui::DialogBox> cells;
  for (const ScreenBox& b : boxes) {
    const int block = b.cell.place.block;
    // True for boxes that go into a column: those of a stacked page or a stacked block. A negative
    // block is neither, and its parent is the owner.
    const bool inStack = (block == 0 && !grid) || (block > 0 && blocks[std::size_t(block - 1)].stacked);
    QWidget* parent = block < 0  ? owner_
                      : !inStack ? grids[std::size_t(block)]->parentWidget()
                      : block > 0 ? frames[std::size_t(block - 1)]
                      : stack->parentWidget() ? stack->parentWidget()
                                              : owner_;
    const QString name = QString::fromUtf8(b.cell.control);
    QWidget* w = nullptr;
    switch (b.kind) {
      case BoxKind::Number:
        w = numberBox(parent, name, int(b.input));
        break;
      case BoxKind::Text:
        w = new ui::TextBox(parent);
        break;
      case BoxKind::Check:
        w = new QCheckBox(QString::fromUtf8(b.text), parent);
        break;
      case BoxKind::Button:
        w = new QPushButton(QString::fromUtf8(b.text), parent);
        break;
      case BoxKind::Option:
        w = new QRadioButton(QString::fromUtf8(b.text), parent);
        break;
      case BoxKind::List:
        w = new QComboBox(parent);
        break;
      case BoxKind::Own:
        // A control the screen made beforehand wins over the maker. One of the two has to supply
        // it, since it is used right after the switch.
        w = owner_->findChild<QWidget*>(name);
        if (!w && make) w = make(b.cell.control, parent);
        break;
    }
    w->setObjectName(name);
    boxes_[b.cell.control] = w;
    // Column boxes are added at once, so table order is their order on screen; the others wait
    // until all controls exist.
    if (inStack) (block == 0 ? static_cast<QLayout*>(stack) : parent->layout())->addWidget(w);
    else cells.push_back(b.cell);
  }
  ui::layOutCells(cells, grids, texts, {[this](std::string_view name) { return box(name); }}, owner_);
  // A block of one row of controls is that row: they stand side by side in its frame.
  for (std::size_t i = 1; i < grids.size(); ++i) {
    // A frame has one layout and takes none that belongs to another, so the row is detached and
    // the grid deleted before setLayout. The frame is fetched first, as it is reached through the
    // grid. The entry is nulled so that callers get no pointer to the deleted grid.
    QGridLayout* g = grids[i];
    if (!g || g->count() != 1 || !g->itemAt(0)->layout()) continue;
    QLayout* row = g->takeAt(0)->layout();
    QWidget* frame = g->parentWidget();
    row->setParent(nullptr);
    delete g;
    frame->setLayout(row);
    grids[i] = nullptr;
  }
  return grids;
}

QWidget* BoxTables::box(std::string_view name) const {
  const auto it = boxes_.find(name);
  return it == boxes_.end() ? nullptr : it->second;
}

ui::TextBox* BoxTables::numberAt(std::string_view name) const { return boxAs<ui::TextBox>(name); }

// The size of `out` sets how many options are looked up: two with "optConFinfF" takes optConFinfF0
// and optConFinfF1 as ids 0 and 1. All must be in the map already.
QButtonGroup* BoxTables::optionGroup(std::string_view name, std::span<QRadioButton*> out) {
  auto* group = new QButtonGroup(owner_);
  for (std::size_t i = 0; i < out.size(); ++i) {
    out[i] = boxAs<QRadioButton>(indexed(name, i));
    group->addButton(out[i], int(i));
  }
  return group;
}

}  // namespace planeditor::properties::screens
