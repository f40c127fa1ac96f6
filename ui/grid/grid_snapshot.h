#pragma once
// A grid's texts, row count and row colours at one moment: what an undo step keeps.
#include <QColor>
#include <QString>
#include <QStringList>
#include <vector>

namespace ui {

struct RowColour {
  int row = 0;
  QColor colour;
  friend bool operator==(const RowColour&, const RowColour&) = default;
};

struct GridSnapshot {
  int rows = 0;
  int cols = 0;
  // One packed string per row (see packRow); a sheet of one-character cells costs little more
  // than its characters.
  std::vector<QString> rowTexts;
  // Every row whose first cell was not white, with that cell's colour.
  std::vector<RowColour> rowColours;

  QString text(int r, int c) const;
  QStringList rowCells(int r) const;  // cols entries

  // Cells joined by U+001F, trailing empty cells left out; U+001B escapes a U+001F or U+001B
  // inside a cell, so any text survives.
  static QString packRow(const QStringList& cells);
  static QStringList unpackRow(const QString& packed, int cols);
};

}  // namespace ui
