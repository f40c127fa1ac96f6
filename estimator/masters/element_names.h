#pragma once
// 部位名称, the fifteen element kinds with their letter, printed name, print order (SEQ) and
// vertical/horizontal flag, in the names master or in a project. The rows are read in print
// order; a row the table does not fill keeps its built-in texts. The check on closing refuses a
// print order that is no number or outside 1-15 (stopping there) and names every duplicate;
// saving rewrites the fifteen rows in one transaction, an empty printed name becoming the
// standard one.
#include <array>
#include <string>
#include <vector>

#include "platform/db/connection.h"

namespace estimator::masters {

inline constexpr int kElementRows = 15;

struct ElementNameRow {
  int code = 0;        // 部位コード
  std::string letter;  // 部位文字
  std::string standard;
  std::string changed;  // 変更名称, the printed name
  std::string order;    // SEQ as typed
  int vertical = 0;     // 垂直水平指示: 0 vertical, 1 horizontal
};
using ElementNameRows = std::array<ElementNameRow, kElementRows>;

ElementNameRows builtInElementNames();
ElementNameRows readElementNames(platform::db::Connection& db);

struct ElementRefusal {
  std::string text;  // title "入力エラー"
  int row = 0;       // 0-based
};
// Every refusal in row order: a non-number or a value outside 1-15 ends the list.
std::vector<ElementRefusal> checkElementNames(const ElementNameRows& rows);

void saveElementNames(platform::db::Connection& db, const ElementNameRows& rows);

}  // namespace estimator::masters
