#pragma once
// Layout texts: the page heading and footer every report layout carries, and columns that repeat
// across a table (the lines of one column written once and repeated for each column, a fixed step
// to the right).
#include <string>
#include <string_view>

namespace estimator::output::reports {

// The head of a layout text: its comment line, name, the A4 landscape paper, the printable width
// and the margins (the bottom and top given, left 1134, right 283), the detail lines a page holds.
std::string layoutHead(std::string_view comment, std::string_view name, int lines, int marginTop = 283, int marginBottom = 907);

// "section PageHeader <height>" and the four heading boxes print::Set_Header fills: ActHead (the
// report's name), ActTitle ("*** title ***"), ActToday (the date) and ActPage (the page number),
// on one line at the top. The number's box moves right (pageNoLeft) on the wider tables. The
// report's own header controls follow.
inline constexpr int kPageNoLeft = 13500;
std::string pageHeaderSection(int height, int pageNoLeft = kPageNoLeft);
// The same four boxes in the ratio tables' form: the name above, the title across the table and the
// date and number beside it.
std::string ratioHeaderSection(int height);
// "section PageFooter <height>" and the two boxes print::Set_Footer shows when the settings ask for
// them: ActFooterFileName and ActFooterPage. It closes the layout.
inline constexpr int kFooterHeight = 420;
std::string pageFooterSection(int height = kFooterHeight);

// The lines of the first column, then of each further one: "{n}" stands for the column's number
// (1, 2, …) and "{+X}" for the position X moved right by stride per column.
std::string repeatColumns(std::string_view lines, int count, int stride);

}  // namespace estimator::output::reports
