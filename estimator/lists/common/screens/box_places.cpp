/*
 * Puts captions, boxes and loose texts into the caller's grids from places given as data. Both
 * placeBox overloads go through placeWith, which finds the grid and makes the caption, and they
 * differ only in adding a widget or a layout.
 */
#include "estimator/lists/common/screens/box_places.h"

namespace estimator::lists::common::screens {

namespace {

// The caption of `place` into the cell before it, then `add` putting the box into its cell.
template <class Add>
QLabel* placeWith(std::span<QGridLayout* const> blocks, const BoxPlace& place, Add add) {
  // With a negative block `add` never runs, so the box goes into no grid and no caption is made.
  if (place.block < 0) return nullptr;
  QGridLayout* grid = blocks[std::size_t(place.block)];
  QLabel* label = nullptr;
  if (*place.caption) {
    label = new QLabel(QString::fromUtf8(place.caption), grid->parentWidget());
    // A captioned box needs column 1 or more: one at column 3 has its caption in column 2.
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

}  // namespace estimator::lists::common::screens
