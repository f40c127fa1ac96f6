#pragma once
// The rows of the project's error list as the error list screen shows them, the counts of each
// category, and the tick a user puts on a row dealt with (the only column the screen writes).
#include <array>
#include <string>
#include <vector>

#include "estimator/output/error_list/error_categories.h"
#include "platform/db/connection.h"

namespace estimator::output::error_list {

struct ErrorRow {
  // The row's identity as stored: 区分, SEQ and エラーNO.
  std::string code;
  std::string seq;
  std::string errorNo;
  bool ticked = false;  // チェック: "0", blank or Null is not ticked
  std::string level;    // F, E or W
  std::string column;   // カラム
  std::string item;     // 項目名
  std::string remedy;   // 対処
  int category = kOtherCategory;
};

struct ErrorListView {
  std::vector<ErrorRow> rows;  // by sort group, SEQ, error number
  std::array<int, kCategoryCount> rowCount{};
  std::array<int, kCategoryCount> unticked{};
  // The grid row (1-based) where each category begins: in grid order, each after the rows of
  // the one before, so an empty category begins where the next does.
  std::array<int, kCategoryCount> firstRow{};
};

// The input checks' エラーリスト, or the pile check's 杭エラーリスト (the same columns).
enum class ErrorTable { Input, Piles };

// The table has a row at all.
bool hasErrorRows(platform::db::Connection& project, ErrorTable table = ErrorTable::Input);
// Every row, or only levels F and E when errorsOnly. Throws on a database error.
ErrorListView loadErrorList(platform::db::Connection& project, bool errorsOnly, ErrorTable table = ErrorTable::Input);
// Writes the tick of one row ("1" or "0"), by bound values. False when the row is gone (a check
// run replaced the table meanwhile): nothing is written, and the caller takes the tick back.
bool storeTick(platform::db::Connection& project, const ErrorRow& row, bool ticked, ErrorTable table = ErrorTable::Input);

// A count label: blank for 0, else right-aligned in four characters.
std::string countLabel(int count);
// The grid row a category's option scrolls to: its first row, the last row when it lies behind.
int scrollRowOf(const ErrorListView& view, int category, int gridRows);

}  // namespace estimator::output::error_list
