#pragma once
// The row list of the take-off screens ("一覧移動"): the lines of a caller's sheet that carry a
// mark, an element code or a grid-line title, each with its row number and the texts of a few
// of its cells. Which lines and cells depends on the calling form: twelve layouts, as data.
#include <string>
#include <string_view>
#include <vector>

namespace estimator::takeoff {

struct RowListLayout {
  int number = 0;                  // 1-12; 0: the caller has no layout
  std::vector<std::string> forms;  // the calling forms
  // A row is listed when any of these cell runs, run together and trimmed, is not blank.
  std::vector<std::pair<int, int>> tests;
  struct Column {
    std::string heading;
    int first = 0;
    int last = 0;
  };
  std::vector<Column> columns;  // after "行No"
  int widthTwips = 4960;
};

// The layout of a calling form; number 0 (no columns) for another form.
const RowListLayout& rowListLayout(std::string_view form);
const std::vector<RowListLayout>& rowListLayouts();

struct RowListLine {
  int row = 0;                       // the caller's row number
  std::vector<std::u32string> texts;  // one per column, the cells run together as they stand
};

// The listed lines of the caller's rows: rows[i] is row i + 1, its cells' texts from cell 1 (a
// coding sheet's a character each, the misc screens' a field each); a missing cell adds nothing.
using RowCells = std::vector<std::u32string>;
std::vector<RowListLine> rowListLines(const RowListLayout& layout, const std::vector<RowCells>& rows);
// The same for rows of a character a cell.
std::vector<RowListLine> rowListLines(const RowListLayout& layout, const std::vector<std::u32string>& rows);

// The layout of the misc take-off screens, whose cells are fields.
inline constexpr int kMiscRowListLayout = 11;

// The list never shows fewer lines than this: the rest stay blank.
inline constexpr int kRowListMinimumLines = 15;

}  // namespace estimator::takeoff
