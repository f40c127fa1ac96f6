#pragma once
// The project register DATATBL of ＲＣ基本情報: one row per project, telling in which folder the
// project lives, when it was last touched, its management number, its remarks and the colour of
// its row in the project list. Every operation that creates, copies, moves, renames or deletes a
// project keeps its row current through DataTbl_Update.
//
// Readers take whole rows and address the columns by position: 物件名 first, 更新日付,
// 物件フォルダ, 物件管理番号, 備考, and 背景色 sixth.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/shell/user_prompt.h"
#include "platform/db/connection.h"

namespace estimator::project {

// The writer's modes.
enum class RegisterMode : int {
  Insert = 0,   // a new row; colour 0 stores Null
  Update = 1,   // date, folder and management number
  Delete = 2,
  Rename = 3,   // 物件名 only
  Touch = 4,    // folder and date
  Remarks = 5,  // 備考
  Colour = 6,   // 背景色, 0 included
};

// A zero date (nothing) stores empty text.
using RegisterDate = std::optional<std::chrono::year_month_day>;
// "YYYY/MM/DD", or "" for a zero date.
std::string DataTbl_DateText(const RegisterDate& date);

// One statement on the register, by mode; the folder of modes 0, 1 and 4 is always the caller's
// CurrentFolder. True when the statement ran (a statement that matches no row has run; a mode
// outside 0-6 runs nothing and succeeds); false when it failed, silently (an insert of a name
// that is registered already fails this way, which the data-list check relies on).
bool DataTbl_Update(platform::db::Connection& basicInfo, int mode, std::string_view name, const RegisterDate& date,
                    std::string_view number, std::string_view remarks, std::int32_t colour, std::string_view oldName,
                    std::string_view currentFolder);

// The same on a connection opened here to ＲＣ基本情報 of the server root: a connection that
// cannot be opened shows its error (a plain box, no title of its own) and gives false.
bool DataTbl_Update(const std::filesystem::path& serverRoot, shell::UserPrompt& prompt, int mode, std::string_view name,
                    const RegisterDate& date, std::string_view number, std::string_view remarks, std::int32_t colour,
                    std::string_view oldName, std::string_view currentFolder);

// Stamps the open project's row (mode 4, today): the name is ProjectDbName without "Q80_". Only a
// row naming currentFolder (sameFolder) is stamped: a row naming another folder is that folder's
// (the project moved there since the list it was opened from was read), never taken over.
bool DataTbl_TouchOpen(platform::db::Connection& basicInfo, std::string_view projectDbName,
                       std::string_view currentFolder, const RegisterDate& today);
// The same on a connection to ＲＣ基本情報 opened here: one that cannot be opened shows its error
// (a plain box, no title of its own) and gives false. The stamp is no part of the project's
// data, so what asked for it (the main frame's load, the calculation run, the earthwork
// generators) goes on either way.
bool DataTbl_TouchOpen(const std::function<platform::db::Connection()>& openBasicInfo, shell::UserPrompt& prompt,
                       std::string_view projectDbName, std::string_view currentFolder, const RegisterDate& today);

// Today in the local time zone.
std::chrono::year_month_day localToday();

// A register row as the readers see it, taken by position.
struct RegisterRow {
  std::string name;     // 物件名
  std::string date;     // 更新日付
  std::string folder;   // 物件フォルダ
  std::string number;   // 物件管理番号
  std::string remarks;  // 備考
  std::optional<std::int64_t> colour;  // 背景色; nothing = the list's colour
};
RegisterRow registerRowAt(const platform::db::Rows::Row& row);

// Whether two folder texts name one folder, a register row's and the one a command works in: as
// the register's text comparison takes them (letter case, width and trailing blanks folded), the
// last "\" optional (an earlier version wrote some rows' folder without it).
bool sameFolder(std::string_view a, std::string_view b);
// The two texts a row may hold for a folder, with its last "\" and without ("…\b\", "…\b"): a
// statement on the folder column binds both and takes a row equal to either, as sameFolder does.
struct FolderSpellings {
  std::string withSep, withoutSep;
};
FolderSpellings folderSpellings(std::string_view folder);

// The rows registered in a folder (sameFolder), in name order (a database error reaches the
// caller).
std::vector<RegisterRow> DataTbl_ReadFolder(platform::db::Connection& basicInfo, std::string_view folder);
// The row of a project, if registered.
std::optional<RegisterRow> DataTbl_Find(platform::db::Connection& basicInfo, std::string_view name);

}  // namespace estimator::project
