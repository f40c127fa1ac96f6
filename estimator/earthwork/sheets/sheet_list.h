#pragma once
// The list of a project's twenty sheets (手拾い一覧) and the per-user copy buffer (手拾い編集,
// 手拾い編集科目): allocate, free, renumber, copy into the buffer, count it, insert from it, and
// the table re-creations of the hidden maintenance frame.
//
// Each operation is one BEGIN IMMEDIATE transaction (joining a caller's): two users who allocate
// or insert at the same moment get different keys, and an operation that fails part-way changes
// nothing. Every value is a bound parameter; table names come from SheetKey only.
#include <string>
#include <vector>

#include "estimator/earthwork/sheets/sheet_key.h"
#include "estimator/shell/user_prompt.h"
#include "platform/db/connection.h"

namespace estimator::earthwork::sheets {

inline constexpr const char* kNewSheetTitle = "(土工事　計算書)";
inline constexpr const char* kTwentySheetsText = "拾いデータは 20個までしか作成できません";
inline constexpr const char* kTwentySheetsPasteText = "拾いデータは20個までしか作成できません";
inline constexpr const char* kNoListTableText = "「手拾い一覧」テーブルがありません";

// One used sheet as the main screen lists it.
struct SheetEntry {
  int key = 0;
  int order = 0;            // 出力順
  std::string name;         // 名称
  std::string updated;      // 更新日 as stored ("" when Null)
  std::string holder;       // 手拾い排他.ユーザー名
  std::string printTitle;   // 拾い印刷タイトル
};

// The used sheets that have a lock row, in 出力順. Throws platform::db::Error.
std::vector<SheetEntry> usedSheets(platform::db::Connection& project);
// The number of free keys.
int freeSheetCount(platform::db::Connection& project);

// Takes the lowest free key for a new sheet named name: 使用 1, 出力順 orderBase less the number
// of free keys (after the used sheets with the base of 21), the new-sheet print title, 更新日
// now. No free key: the 20-sheet message and 0.
inline constexpr int kNewSheetOrderBase = kSheetCount + 1;
int allocateSheet(platform::db::Connection& project, const std::string& name, shell::UserPrompt& prompt,
                  int orderBase = kNewSheetOrderBase);

// A new name for a used sheet (and 更新日 now).
void renameSheet(platform::db::Connection& project, SheetKey key, const std::string& name);

// The print title of a sheet's list row; "" when the key has no row (0 for reports of no sheet).
std::string sheetPrintTitle(platform::db::Connection& project, int key);
// A new print title for a sheet (its row of 手拾い一覧).
void setSheetPrintTitle(platform::db::Connection& project, SheetKey key, const std::string& title);

// Frees a sheet: its list row cleared, its two tables emptied, the order renumbered and its lock
// row cleared.
void freeSheet(platform::db::Connection& project, SheetKey key);

// 出力順 1..n over the used sheets in (出力順, 出力順２) order; the working columns back to 0.
void renumberOutputOrder(platform::db::Connection& project);

// Replaces the user's buffer by the given sheets, in the order given (buffer places 1, 2, …).
void copyToBuffer(platform::db::Connection& project, const std::string& login, const std::vector<SheetKey>& keys);
// The number of sheets in the user's buffer.
int bufferCount(platform::db::Connection& project, const std::string& login);

// Creates one sheet per buffered sheet 1..count in the lowest free keys, standing after the
// sheet whose 出力順 is position (0: first), in buffer order; then renumbers. Fewer free keys
// than count: the paste message, false, nothing written. The buffer is kept.
bool insertBufferedSheets(platform::db::Connection& project, const std::string& login, int position, int count,
                          shell::UserPrompt& prompt);

// The maintenance re-creations. Each runs in one transaction and goes on past a failing
// statement. A table that already exists (to be created) or is already gone (to be dropped) is
// passed over; any other failure (statement and description) is returned for the closing
// message.
std::vector<std::string> createSheetTables(platform::db::Connection& project);
std::vector<std::string> dropSheetTables(platform::db::Connection& project);
std::vector<std::string> rebuildListTable(platform::db::Connection& project);
std::vector<std::string> rebuildBufferTable(platform::db::Connection& project);

}  // namespace estimator::earthwork::sheets
