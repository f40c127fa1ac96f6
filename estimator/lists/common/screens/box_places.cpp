#include "estimator/lists/common/screens/box_places.h"

namespace estimator::lists::common::screens {

namespace {

QLabel* captionOf(QGridLayout* grid, const BoxPlace& place) {
  if (!*place.caption) return nullptr;
  auto* label = new QLabel(QString::fromUtf8(place.caption), grid->parentWidget());
  grid->addWidget(label, place.row, place.column - 1);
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
  if (place.block < 0) return nullptr;
  QGridLayout* grid = blocks[std::size_t(place.block)];
  QLabel* label = captionOf(grid, place);
  grid->addWidget(w, place.row, place.column, 1, place.columnSpan);
  return label;
}

QLabel* placeBox(std::span<QGridLayout* const> blocks, const BoxPlace& place, QLayout* row) {
  if (place.block < 0) return nullptr;
  QGridLayout* grid = blocks[std::size_t(place.block)];
  QLabel* label = captionOf(grid, place);
  grid->addLayout(row, place.row, place.column, 1, place.columnSpan);
  return label;
}

}  // namespace estimator::lists::common::screens
