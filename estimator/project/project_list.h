#pragma once
// The project list of the project manager: the projects registered for one folder, each marked
// when somebody has it in the shared lock table; its sort state, kept in "ZOVEZIZAZ.ini"; the
// search of a name; the row colours; and the remarks of the selected project.
//
// Sort state: four orders, one per column (1 管理番号, 2 工事名称, 3 更新日付, 4 編集状況), each 1
// ascending or 2 descending, and the last sorted column. A header click flips the clicked
// column's order and sorts by it. The stored state is read back by replaying a click on the
// stored column with every order set to the opposite of its stored digit, so the replayed column
// ends in its stored order and the other three wait, flipped, for their next click.
//
// Remarks editing and the colour command each reserve the project by its bare name in the
// user's row of the shared lock table (109, 110): the check that nobody else works on it and the
// reservation are one step.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/project/project_folders.h"
#include "estimator/project/shared_lock_table.h"
#include "estimator/shell/user_prompt.h"
#include "platform/config/ini_file.h"
#include "platform/db/catalogue.h"
#include "platform/db/connection.h"

namespace estimator::project {

inline constexpr std::string_view kMainMenuSection = "MAINMENU";
inline constexpr int kListMinimumRows = 50;
inline constexpr std::string_view kInUseMark = "編集中";
inline constexpr int kRemarksLock = 109;
inline constexpr int kColourLock = 110;

// One row of the list: the four columns as shown.
struct ProjectListRow {
  std::string number;  // 1 物件管理番号
  std::string name;    // 2 物件名
  std::string date;    // 3 更新日付
  std::string state;   // 4 "編集中" or ""

  const std::string& column(int col) const;
};

// The registered projects of a folder, in name order, each once, marked "編集中" when a row of
// 排他共通 (of any user) names "Q80_" + the name as 物件ファイル名 or 参照ファイル名. With a
// liveness (Sessions_Liveness of the server), the rows of users whose programs have ended mark
// nothing. A database error reaches the caller.
std::vector<ProjectListRow> BukkenList_Query(platform::db::Connection& basicInfo, std::string_view folder,
                                             const SessionLiveness& live = {});
// What the bulk save's list keeps (each "" for no condition): management numbers beginning with
// numberPrefix (its own % and _ act as wildcards), 更新日付 from and to ("YYYY/MM/DD", both ends
// included).
struct ProjectListFilter {
  std::string numberPrefix, from, to;
};
std::vector<ProjectListRow> BukkenList_Query(platform::db::Connection& basicInfo, std::string_view folder,
                                             const SessionLiveness& live, const ProjectListFilter& filter);

// The folder tree of a server of the server engine, which has no folders on a disk: the three
// fixed nodes and every folder below dataDir that a project of the register (DATATBL) or a
// database of the catalogue (projects only, not masters or work folders) lies in, siblings in
// name order as on a server root; and the folders the server keeps (kept, an empty one too).
// A database error reaches the caller.
FolderTree serverFolderTree(platform::db::Connection& basicInfo, const platform::db::Catalogue& catalogue,
                            std::string_view dataDir, const std::vector<std::string>& kept = {});

// The rows the grid shows: the filled ones, at least 50.
inline int listRowCount(std::size_t filled) { return filled > 49 ? static_cast<int>(filled) : kListMinimumRows; }

class SortState {
 public:
  std::array<int, 4> orders{2, 2, 1, 2};
  int lastColumn = 3;

  // A header click on col: columns 1-4 flip their order (1 becomes 2, anything else 1) and
  // become the last sorted column. Returns whether the rows are to be sorted by col.
  bool click(int col);
  // The order of a column (1 or 2); 1 for a column outside 1-4.
  int order(int col) const { return col >= 1 && col <= 4 ? orders[col - 1] : 1; }

  // The stored form: "SORT" the four orders as digits, "CLICK" the last sorted column.
  std::string sortText() const;
  std::string clickText() const { return std::to_string(lastColumn); }

  // The state before the replayed click: from "SORT" (default "1121") and "CLICK" (default
  // "3"). Four digits and a numeric click: every order the opposite of its digit, and the
  // click's column; otherwise orders 2, 2, 1, 2 and column 3. The caller replays click() on
  // lastColumn.
  static SortState beforeReplay(const std::optional<std::string>& sort, const std::optional<std::string>& click);
};

// Sorts the rows by one column in the column's order (stable: equal keys keep their order).
// Texts compare as the database compares them (case and width do not count), then exactly.
void sortProjectRows(std::vector<ProjectListRow>& rows, int col, int order);

// The stored sort in "ZOVEZIZAZ.ini" / "MAINMENU".
SortState readSortState(const platform::config::IniFile& ini);
// Writes "SORT" and "CLICK"; a file that cannot be written leaves the sort as it is on screen.
bool writeSortState(const platform::config::IniFile& ini, const SortState& s);

// BukkenListRowSelect on the names of the grid's rows (row 1 = names[0], rows past the names
// empty, rowCount rows in all): the first row from startRow whose name contains text (mode 1,
// case-sensitive) or equals it after trailing blanks are removed (any other mode). 0 when no
// row matches.
int BukkenListRowSelect(const std::vector<std::string>& names, int rowCount, int mode, std::string_view text,
                        int startRow);

// The row colour of each name (BukkenColorRead): the first register row of the folder whose
// name, trailing blanks removed, equals it and whose 背景色 is set. A database error reaches the
// caller.
std::vector<std::optional<std::int64_t>> BukkenColorRead(platform::db::Connection& basicInfo,
                                                         std::string_view folder,
                                                         const std::vector<std::string>& names);

// The remarks of a project (Null as ""); nothing when it is not registered. A database error
// reaches the caller.
std::optional<std::string> Biko_Read(platform::db::Connection& basicInfo, std::string_view name);
// Writes the remarks of a project. A database error reaches the caller.
void Biko_Write(platform::db::Connection& basicInfo, std::string_view name, std::string_view remarks);
// Writes the row colour of a project (an RGB number, red + 256 green + 65536 blue).
void BukkenColor_Write(platform::db::Connection& basicInfo, std::string_view name, std::int64_t colour);

// Biko_EditBegin and the colour command's check: the project (its bare name, untrimmed) is
// reserved under `number` unless a row of the shared lock table names it (the refusal is shown).
// False when refused or after a database error (shown).
bool reserveProject(SharedLockTable& locks, int number, std::string_view name);

}  // namespace estimator::project
