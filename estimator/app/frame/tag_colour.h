#pragma once
// The tag colour of the main frame: the colour its two "付箋色設定" buttons carry, which the
// user paints over the selected records of a list or take-off sheet.
#include <QString>

namespace ui {
class Grid;
}

namespace estimator::app::frame {

// The number of grid rows per record of a sheet: the distance from row 1 to the next row whose
// key repeats row 1's (the key is column 1, or columns 1 and 2 when column 1 holds less than two
// characters). A sheet where no later row repeats it counts every row as a record.
int rowsPerRecord(const ui::Grid& grid);

// Whether a screen caption belongs to a sheet the tag colour paints: it ends with "リスト",
// "拾い" or "拾い２".
bool takesTagColour(const QString& caption);

}  // namespace estimator::app::frame
