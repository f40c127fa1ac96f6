#pragma once
// Row colours of the coding sheets. A record's colour is user data (its `行色属性`), kept as a
// colour number, red + 256 × green + 65536 × blue; colouring is always of whole rows, and a
// row colour leaves black cells (the locked cells of a sheet) and pale-yellow cells as they are.
#include <QColor>
#include <cstdint>

namespace ui {
class Grid;
}

namespace estimator::shell::codingsheet {

inline constexpr std::int32_t kColourBlack = 0;
inline constexpr std::int32_t kColourRed = 255;               // a row protected by a figure screen
inline constexpr std::int32_t kColourPaleYellow = 12648447;   // 255, 255, 192: released rows
inline constexpr std::int32_t kColourWhite = 16777215;        // the plain row

std::int32_t colourNumber(const QColor& colour);
QColor colourOfNumber(std::int32_t number);

// Sets the back colour of every cell of the row except black and pale-yellow ones; the colour
// 0 changes nothing.
void Row_BackColor(ui::Grid& grid, int row, std::int32_t colour);

// Colours the rows of the selection rounded out to whole records of `rowsPerRecord` rows; every
// row of the grid when nothing is selected. Rows past the last row are not coloured.
void Block_BackColor(ui::Grid& grid, int rowsPerRecord, std::int32_t colour);

}  // namespace estimator::shell::codingsheet
