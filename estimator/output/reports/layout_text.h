#pragma once
// Layout texts: the page heading and footer every report layout carries, and columns that repeat
// across a table (the lines of one column written once and repeated for each column, a fixed step
// to the right).
#include <initializer_list>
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

// Solid vertical rules of weight 1 at the positions xs from top to bottom, named prefix and their
// number from first on ("PH_LV0", "PH_LV1", …): a table's column rules, in its header and detail.
std::string verticalRules(std::string_view prefix, int first, std::initializer_list<int> xs, int top, int bottom);

// A table head of one row of columns: left of each column its rule (PH_LV0, PH_LV1, …) from top to
// bottom and its caption centred at captionTop (Label1, Label2, …, 30 twips clear of the rules, as
// wide as given or up to the next rule), and the closing rule at right (PH_LV<n>, or lastRule).
struct HeadColumn {
  int x;
  const char* caption;
  int width = 0;  // 0: up to the next column's rule
};
std::string headColumns(int top, int bottom, int captionTop, std::initializer_list<HeadColumn> columns, int right,
                        std::string_view lastRule = {});

}  // namespace estimator::output::reports
