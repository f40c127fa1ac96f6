/*
 * Reads and writes the project register, the table DATATBL, keyed by project name. DataTbl_Update
 * picks one statement by mode, and DataTbl_TouchOpen refreshes date and folder when a project is
 * opened; each also has a form that opens its own connection, shows a failure to connect, and
 * hands over to the form taking a connection. Writes turn database errors into false, whereas the
 * reading functions let them reach the caller. Folders are matched with and without the closing
 * separator, because a row may hold either spelling.
 */
#include "estimator/project/project_register.h"

#include <cstdio>
#include <ctime>
#include <memory>

#include "estimator/project/basic_info_connection.h"
#include "estimator/project/connection_state.h"

#include "platform/db/error.h"
#include "platform/text/width.h"

namespace estimator::project {

using platform::db::Null;
using platform::db::Value;

// Zero padding gives a fixed width, 5 March 2024 becoming "2024/03/05", so for four-digit years
// text order is date order. No date, or an impossible one such as 30 February, gives "".
std::string DataTbl_DateText(const RegisterDate& date) {
  if (!date || !date->ok()) return "";
  char buf[16];
  std::snprintf(buf, sizeof buf, "%04d/%02u/%02u", static_cast<int>(date->year()), static_cast<unsigned>(date->month()),
                static_cast<unsigned>(date->day()));
  return buf;
}

// True means that the statement ran, not that a row changed: updating or deleting a name that is
// not registered also returns true. Each mode uses only some of the arguments and ignores the
// rest.
bool DataTbl_Update(platform::db::Connection& db, int mode, std::string_view name, const RegisterDate& date,
                    std::string_view number, std::string_view remarks, std::int32_t colour, std::string_view oldName,
                    std::string_view currentFolder) {
  const Value vName{std::string(name)};
  const Value vDate{DataTbl_DateText(date)};
  const Value vFolder{std::string(currentFolder)};
  try {
    switch (static_cast<RegisterMode>(mode)) {
      case RegisterMode::Insert:
        // Colour 0 is stored as Null, which registerRowAt reads back as no colour.
        db.exec("INSERT INTO DATATBL (物件名, 更新日付, 物件フォルダ, 物件管理番号, 備考, 背景色) VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
                {vName, vDate, vFolder, Value(std::string(number)), Value(std::string(remarks)),
                 colour == 0 ? Value(Null{}) : Value(std::int64_t{colour})});
        return true;
      case RegisterMode::Update:
        // Remarks and colour are left alone; they have modes of their own.
        db.exec("UPDATE DATATBL SET 更新日付 = ?2, 物件フォルダ = ?3, 物件管理番号 = ?4 WHERE 物件名 = ?1",
                {vName, vDate, vFolder, Value(std::string(number))});
        return true;
      case RegisterMode::Delete:
        db.exec("DELETE FROM DATATBL WHERE 物件名 = ?1", {vName});
        return true;
      case RegisterMode::Rename:
        // name is the new name here and oldName the one to look for, unlike the other modes, where
        // name selects the row.
        db.exec("UPDATE DATATBL SET 物件名 = ?1 WHERE 物件名 = ?2", {vName, Value(std::string(oldName))});
        return true;
      case RegisterMode::Touch:
        db.exec("UPDATE DATATBL SET 物件フォルダ = ?2, 更新日付 = ?3 WHERE 物件名 = ?1", {vName, vFolder, vDate});
        return true;
      case RegisterMode::Remarks:
        db.exec("UPDATE DATATBL SET 備考 = ?2 WHERE 物件名 = ?1", {vName, Value(std::string(remarks))});
        return true;
      case RegisterMode::Colour:
        // The number is written as given, so 0 is stored as 0 here and not as Null.
        db.exec("UPDATE DATATBL SET 背景色 = ?2 WHERE 物件名 = ?1", {vName, Value(std::int64_t{colour})});
        return true;
    }
    return true;  // any other mode: nothing to do
  } catch (const platform::db::Error&) {
    // The caller decides whether to tell the user (a duplicate name is expected by some).
    return false;
  }
}

// Only a failure to connect is shown. When the statement itself fails the result is false without
// a message, so a caller that wants the user to know must say so.
bool DataTbl_Update(const std::filesystem::path& serverRoot, shell::UserPrompt& prompt, int mode, std::string_view name,
                    const RegisterDate& date, std::string_view number, std::string_view remarks, std::int32_t colour,
                    std::string_view oldName, std::string_view currentFolder) {
  std::unique_ptr<BasicInfoConnection> basic;
  try {
    basic = std::make_unique<BasicInfoConnection>(serverRoot);
  } catch (const platform::db::Error& e) {
    prompt.show({"", e.what(), shell::PromptIcon::None, shell::PromptButtons::Ok});
    return false;
  }
  return DataTbl_Update(basic->conn(), mode, name, date, number, remarks, colour, oldName, currentFolder);
}

std::chrono::year_month_day localToday() {
  const std::time_t t = std::time(nullptr);
  std::tm tm{};
  ::localtime_r(&t, &tm);
  // tm_year counts from 1900 and tm_mon from 0: 124 and 2 mean March 2024.
  return std::chrono::year_month_day{std::chrono::year{tm.tm_year + 1900}, std::chrono::month{static_cast<unsigned>(tm.tm_mon + 1)},
                                     std::chrono::day{static_cast<unsigned>(tm.tm_mday)}};
}

bool DataTbl_TouchOpen(platform::db::Connection& db, std::string_view projectDbName, std::string_view currentFolder,
                       const RegisterDate& today) {
  // Cuts the four characters of "Q80_" without checking them: "Q80_ABC" gives "ABC", and a text of
  // four characters or fewer gives an empty name.
  const std::string_view name = projectDbName.size() > 4 ? projectDbName.substr(4) : std::string_view();
  const FolderSpellings f = folderSpellings(currentFolder);
  try {
    // The row is touched only if it already belongs to the current folder in either spelling, so a
    // project of the same name registered for another folder keeps its folder and date. The folder
    // is rewritten in the spelling passed in. Matching no row still returns true.
    db.exec("UPDATE DATATBL SET 物件フォルダ = ?2, 更新日付 = ?3 WHERE 物件名 = ?1 AND (物件フォルダ = ?4 OR 物件フォルダ = ?5)",
            {Value(std::string(name)), Value(std::string(currentFolder)), Value(DataTbl_DateText(today)), Value(f.withSep),
             Value(f.withoutSep)});
    return true;
  } catch (const platform::db::Error&) {
    return false;
  }
}

bool DataTbl_TouchOpen(const std::function<platform::db::Connection()>& openBasicInfo, shell::UserPrompt& prompt,
                       std::string_view projectDbName, std::string_view currentFolder, const RegisterDate& today) {
  // Declared outside the try block so the connection outlives it, and only errors from opening are
  // shown.
  std::optional<platform::db::Connection> basic;
  try {
    basic.emplace(openBasicInfo());
  } catch (const platform::db::Error& e) {
    prompt.show({"", e.what(), shell::PromptIcon::None, shell::PromptButtons::Ok});
    return false;
  }
  return DataTbl_TouchOpen(*basic, projectDbName, currentFolder, today);
}

RegisterRow registerRowAt(const platform::db::Rows::Row& row) {
  using platform::db::asText;
  // Fields are taken by position from SELECT *, so this depends on the column order of DATATBL,
  // with the colour sixth. A change to the table's columns has to be matched here.
  RegisterRow r{asText(row[0]), asText(row[1]), asText(row[2]), asText(row[3]), asText(row[4]), std::nullopt};
  // Null stays nullopt, which keeps "no colour" distinct from a stored 0.
  if (!platform::db::isNull(row[5])) r.colour = platform::db::asInt(row[5]);
  return r;
}

// Adding the separator to both sides first makes the two spellings of a folder equal; the
// collation key then compares them as the database does.
bool sameFolder(std::string_view a, std::string_view b) {
  return platform::text::collationKey(AddPathSep(a)) == platform::text::collationKey(AddPathSep(b));
}

FolderSpellings folderSpellings(std::string_view folder) {
  FolderSpellings s{AddPathSep(folder), AddPathSep(folder)};
  // Relies on AddPathSep ending its result with a one-byte separator, which is the byte dropped
  // here.
  s.withoutSep.pop_back();
  return s;
}

std::vector<RegisterRow> DataTbl_ReadFolder(platform::db::Connection& db, std::string_view folder) {
  const FolderSpellings f = folderSpellings(folder);
  std::vector<RegisterRow> out;
  // Both spellings go into one query, so rows stored either way come back in a single name order.
  for (auto row : db.query("SELECT * FROM DATATBL WHERE 物件フォルダ = ?1 OR 物件フォルダ = ?2 ORDER BY 物件名",
                           {Value(f.withSep), Value(f.withoutSep)}))
    out.push_back(registerRowAt(row));
  return out;
}

std::optional<RegisterRow> DataTbl_Find(platform::db::Connection& db, std::string_view name) {
  auto rows = db.query("SELECT * FROM DATATBL WHERE 物件名 = ?1", {Value(std::string(name))});
  // Tested before rows[0] is read; an unregistered name gives nullopt, not an error.
  if (rows.empty()) return std::nullopt;
  return registerRowAt(rows[0]);
}

}  // namespace estimator::project
