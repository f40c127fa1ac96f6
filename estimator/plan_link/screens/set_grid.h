#pragma once
// The data-set list both plan data dialogs show: the names in column 1, sorted by a heading
// click, the dates of column 2 on "日付表示".
#include <filesystem>
#include <string>
#include <vector>

namespace ui {
class Grid;
}

namespace estimator::plan_link::screens {

// Two columns "データ名" and "日付", designedRows rows or one per entry, locked.
void setUpSetGrid(ui::Grid* grid, int designedRows, const std::vector<std::string>& entries);
// Sorts the rows with data by the column, descending or ascending.
void sortSetGrid(ui::Grid* grid, int column, bool descending);
// Column 2 of every named row: its set's date.
void showSetDates(ui::Grid* grid, const std::filesystem::path& root);

}  // namespace estimator::plan_link::screens
