#pragma once
// The import of a project of version 3.0, 3.5 or 4.0 into a new project of the current schema.
//
// The old project is a database file named "Q30_", "Q35_" or "Q40_" + name, read only. The new
// project is made by the new-project path (new_project.h): the template's copy is built under a
// temporary name, filled in ONE transaction by the copy below, and only then placed, catalogued
// and registered; a failure anywhere undoes it all and the message names the table. The old
// file is never written.
//
// The copy, table by table (the 52 tables of the main list in their order): a whole copy takes
// the old table's fields into the new table's columns of their names (the old versions order
// the fields of their lists otherwise; the coding sheets' blank places 空白… that today's tables
// lack are passed over, any other field today's table lacks refuses the file); the lists and
// sheets whose columns the versions moved are copied by name, their new fields blank; バージョン and 物件排他 get one new row each;
// 雑基準 is rebuilt from the company master of the project's standard (a 4.0 file's own row
// stays); the letter-coded material
// rows are added from the masters; then what the old version lacked, by version. The fields the
// later releases added get the blank fills the project upgrade gives older projects.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/project/convert/old_database.h"
#include "estimator/project/header/overview_records.h"
#include "estimator/project/new_project/new_project.h"
#include "estimator/project/standards_copy/standards_copy.h"
#include "platform/db/connection.h"

namespace estimator::project::convert {

// The version of an old database by its name's first three characters ("Q30", "Q35", "Q40"):
// 30, 35 or 40; nothing for any other name.
std::optional<int> versionOfName(std::string_view oldDb);

// The main list: 52 tables in copying order; index 48 (雑基準) is empty except for version 40.
std::vector<std::string> Table_NameSet(int version);
// The further tables of versions 3.5 and 4.0: 52 in copying order.
std::vector<std::string> Table_NameSet2();

// A step of the copy that failed: it names the table, and the old file where that is at fault.
class ConvertError : public platform::files::BadFileError {
 public:
  using platform::files::BadFileError::BadFileError;
  // The failure of a table's work: a bad old file keeps its file and place, any other error
  // (the target refusing a row) is worded as it stands.
  static ConvertError ofTable(const std::string& table, const std::exception& e);
};

using Gauge = std::function<void(const std::string& caption, int percent)>;

// The copy into target (a project just made from the template, inside the caller's
// transaction). Throws ConvertError naming the table that failed.
void Bukken_ConvInCopy(platform::db::Connection& target, OldDatabase& source, int version,
                       standards_copy::MasterSource& masters, const header::ProgramVersion& programVersion,
                       const Gauge& gauge = {});

// The letter-coded materials (A to K) of the masters added to the project's six material
// tables for its standard; rows the project holds for a code (and diameter) stay, none is
// doubled.
void Bukken_MstRowsAdd(platform::db::Connection& project, standards_copy::MasterSource& masters, int standard);

// 雑基準 replaced by the one row of the company master's standard (marks Null → one blank,
// other values that are no number → 0). Throws ConvertError when the master has no row.
void rebuildMiscellaneousStandard(platform::db::Connection& project, standards_copy::MasterSource& masters,
                                  std::int64_t standard);

// What no old version's file carries and a new project holds: the element names (their
// vertical or horizontal kind gives the storeys of the results), the structure divisions and
// the exterior-works names from the names master, the void-slab standard and the joint settings
// of the project's standard. A table the project holds rows in already stays.
void fillTablesTheOldVersionsLack(platform::db::Connection& target, standards_copy::MasterSource& masters, int standard);

struct ImportRequest {
  std::filesystem::path oldFile;  // the old project's database file
  std::string oldDb;              // its name ("Q30_…"), which gives the version
  std::string newName;            // the new project's name (without "Q80_")
};

// What an import run ends with besides 0 (made) and 1 (refused or failed): the new project's
// name was refused, or the user chose not to replace the project of that name. Nothing was made;
// the caller may ask for another name.
inline constexpr int kNameRefused = 2;

// The whole import run: 0 when the new project is made, catalogued and registered; kNameRefused
// when the new name was not taken; 1 when the file was refused or the run failed. The user has
// been told why, and nothing of the new project is left.
int Bukken_ConvIn(const ImportRequest& request, new_project::NewProjectEnvironment& env);

// The ending of a run through the new-project path as above.
int importEnding(const new_project::NewProjectResult& made);

}  // namespace estimator::project::convert
