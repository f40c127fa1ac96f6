#pragma once
// The stock-length master 定尺 (one row): five bands of a bar's real length, each with its upper
// limit and the step it is rounded up to, and the range of bar edit lengths. The screen keeps
// the texts as typed; the checks run when it closes, and the row is written only when every
// check passed, in one statement of bound values.
#include <array>
#include <optional>
#include <string>

#include "platform/db/connection.h"

namespace estimator::masters {

inline constexpr int kStockBands = 5;

struct StockLengthForm {
  std::array<std::string, kStockBands> limits;  // 鉄筋実長1-5 ("###0.00")
  std::array<std::string, kStockBands> steps;   // 鉄筋きざみ1-5 ("0.00")
  std::string minimum;                          // 編集最小長さ
  std::string maximum;                          // 編集最大長さ
};

// The box a refusal names.
struct StockBox {
  enum Kind { Limit, Step, Minimum, Maximum } kind;
  int line = 0;  // of a limit or a step
  friend bool operator==(const StockBox&, const StockBox&) = default;
};
struct StockRefusal {
  std::string text;  // title "入力エラー"
  StockBox box;
};

// The limit that means "and above": a limit of it carries to the lines after it.
inline constexpr const char* kOpenLimit = "9999.99";

// The first row of 定尺, formatted as the boxes show it. Throws when the table cannot be read or
// holds no row.
StockLengthForm readStockLengths(platform::db::Connection& master);
// The texts the boxes show after leaving them: "###0.00" and "0.00" (a text that is no number
// stays as typed, for the check to name).
std::string lengthText(const std::string& typed);
// A limit box of `line` left: its text formatted; "9999.99" carries to every later line.
void leaveLimit(StockLengthForm& form, int line);
// The checks on closing, in the screen's order; the first failure, or none.
std::optional<StockRefusal> checkStockLengths(const StockLengthForm& form);
// The row written (the checks must have passed). Throws on a database error.
void saveStockLengths(platform::db::Connection& master, const StockLengthForm& form);

}  // namespace estimator::masters
