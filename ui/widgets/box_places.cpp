#include "ui/widgets/box_places.h"

#include <QHBoxLayout>
#include <vector>

namespace ui {

namespace {

// The caption of `place` into the cell before it, then `add` putting the box into its cell.
template <class Add>
QLabel* placeWith(std::span<QGridLayout* const> blocks, const BoxPlace& place, Add add) {
  if (place.block < 0) return nullptr;
  QGridLayout* grid = blocks[std::size_t(place.block)];
  QLabel* label = nullptr;
  if (*place.caption) {
    label = new QLabel(QString::fromUtf8(place.caption), grid->parentWidget());
    grid->addWidget(label, place.row, place.column - 1);
  }
  add(*grid);
  return label;
}

}  // namespace

void placeTexts(std::span<QGridLayout* const> blocks, std::span<const FaceText> texts) {
  for (const FaceText& t : texts) {
    QGridLayout* grid = blocks[std::size_t(t.block)];
    grid->addWidget(new QLabel(QString::fromUtf8(t.text), grid->parentWidget()), t.row, t.column, 1, t.columnSpan, t.alignment);
  }
}

QLabel* placeBox(std::span<QGridLayout* const> blocks, const BoxPlace& place, QWidget* w) {
  return placeWith(blocks, place, [&](QGridLayout& g) { g.addWidget(w, place.row, place.column, 1, place.columnSpan); });
}

QLabel* placeBox(std::span<QGridLayout* const> blocks, const BoxPlace& place, QLayout* row) {
  return placeWith(blocks, place, [&](QGridLayout& g) { g.addLayout(row, place.row, place.column, 1, place.columnSpan); });
}

void layOutCells(std::span<const DialogBox> boxes, std::span<QGridLayout* const> blocks, std::span<const FaceText> texts,
                 const CellControls& controls, QWidget* owner, int panelSpacing) {
  placeTexts(blocks, texts);
  const auto sameCell = [](const BoxPlace& a, const BoxPlace& b) {
    return a.block == b.block && a.row == b.row && a.column == b.column;
  };
  std::vector<bool> placed(boxes.size(), false);
  for (std::size_t first = 0; first < boxes.size(); ++first) {
    if (placed[first]) continue;
    std::vector<const DialogBox*> cell;
    for (std::size_t k = first; k < boxes.size(); ++k)
      if (!placed[k] && sameCell(boxes[k].place, boxes[first].place)) {
        placed[k] = true;
        cell.push_back(&boxes[k]);
      }
    const DialogBox& lead = *cell.front();
    if (cell.size() == 1 && lead.inCell == InCell::Filling && !*lead.before && !*lead.after && !controls.panel(lead.control)) {
      placeBox(blocks, lead.place, controls.control(lead.control));
      continue;
    }
    QWidget* parent = lead.place.block < 0 ? owner : blocks[std::size_t(lead.place.block)]->parentWidget();
    auto* row = new QHBoxLayout;
    for (const DialogBox* b : cell) {
      // A packed control keeps the room after it: the last of its cell at the row's end, any
      // other in a row of its own.
      QHBoxLayout* line = row;
      if (b->inCell == InCell::Packed && b != cell.back()) {
        line = new QHBoxLayout;
        row->addLayout(line);
      }
      if (*b->before) line->addWidget(new QLabel(QString::fromUtf8(b->before), parent));
      QWidget* w = controls.control(b->control);
      if (QLabel* panel = controls.panel(b->control); panel && panelSpacing >= 0) {
        auto* pair = new QHBoxLayout;
        pair->setSpacing(panelSpacing);
        pair->addWidget(w);
        pair->addWidget(panel);
        line->addLayout(pair);
      } else {
        line->addWidget(w);
        if (panel) line->addWidget(panel);
      }
      if (*b->after) line->addWidget(new QLabel(QString::fromUtf8(b->after), parent));
      if (b->inCell == InCell::Packed) line->addStretch();
    }
    placeBox(blocks, lead.place, row);
  }
}

}  // namespace ui
