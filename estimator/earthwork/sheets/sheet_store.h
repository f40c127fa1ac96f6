#pragma once
// Reading and saving the rows of one sheet (手拾いNN). A save replaces the sheet's rows in one
// transaction: a failing row leaves the stored sheet as it was and the error goes to the
// caller, who keeps what is on screen.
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

// A memo cut to its stored width (whole characters), a formula to its width: what the editor
// cells accept, typed or pasted.
std::string fitMemo(const std::string& memo);
std::string fitFormula(const std::string& formula);

// The sheet's rows in row order; a row number missing from the table is an empty row (rows are
// numbered 1.. without gaps). Throws platform::db::Error.
std::vector<SheetRow> readSheet(platform::db::Connection& project, SheetKey key);

// Replaces the sheet's rows by rows 1 .. the last row that is not empty, texts fitted to their
// widths, and stamps the sheet's 更新日. One transaction (joining the caller's): on a throw
// nothing is changed.
void writeSheet(platform::db::Connection& project, SheetKey key, const std::vector<SheetRow>& rows);

// Adds rows to the end of a sheet (the generators' row writer), from row number next on. One
// transaction as writeSheet.
void writeRows(platform::db::Connection& project, SheetKey key, int next, const std::vector<SheetRow>& rows);

// The current local time as the datetime columns take it: "YYYY/MM/DD HH:MM:SS".
std::string nowStamp();

}  // namespace estimator::earthwork::sheets
