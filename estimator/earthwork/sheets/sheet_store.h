#pragma once
// Reading and saving the rows of one sheet (手拾いNN). A save replaces the sheet's rows in one
// transaction: a failing row leaves the stored sheet as it was and the error goes to the
// caller, who keeps what is on screen.
#include <stdexcept>
#include <string>
#include <vector>

#include "estimator/earthwork/sheets/sheet_key.h"
#include "estimator/earthwork/sheets/sheet_row.h"
#include "platform/db/connection.h"

namespace estimator::earthwork::sheets {

// The widths of the stored texts: the memo in Shift-JIS bytes, the others in characters.
inline constexpr int kMemoBytes = 34;
inline constexpr int kFormulaChars = 70;
inline constexpr int kSymbolChars = 3;
inline constexpr int kAttributeChars = 8;
inline constexpr int kUnitChars = 4;

// A memo cut to its stored width (whole characters), a formula to its width: what the
// generators' rows keep of a longer text.
std::string fitMemo(const std::string& memo);
std::string fitFormula(const std::string& formula);

// The sheet's rows in row order; a row number missing from the table is an empty row (rows are
// numbered 1.. without gaps). Throws platform::db::Error.
std::vector<SheetRow> readSheet(platform::db::Connection& project, SheetKey key);

// The texts of a row a save keeps, with the width each is stored in.
enum class SheetText { Memo, Formula, Symbol, Attribute, Unit };

// A text of the editor's rows longer than its stored width: the save refuses it, naming the row
// and the field, instead of keeping part of it.
class SheetTextTooLong : public std::runtime_error {
 public:
  SheetTextTooLong(int row, SheetText field);
  int row;  // 1..
  SheetText field;
};

// Replaces the sheet's rows by rows 1 .. the last row that is not empty, and stamps the sheet's
// 更新日. One transaction (joining the caller's): on a throw nothing is changed. A text longer
// than its width throws SheetTextTooLong before anything is written.
void writeSheet(platform::db::Connection& project, SheetKey key, const std::vector<SheetRow>& rows);

// Adds rows to the end of a sheet (the generators' row writer), from row number next on, texts
// cut to their widths. One transaction as writeSheet.
void writeRows(platform::db::Connection& project, SheetKey key, int next, const std::vector<SheetRow>& rows);

// The current local time as the datetime columns take it: "YYYY/MM/DD HH:MM:SS".
std::string nowStamp();

}  // namespace estimator::earthwork::sheets
