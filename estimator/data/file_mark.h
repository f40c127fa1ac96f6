#pragma once
// What a database file of the suite is, told by marks in its SQLite header, and the check that
// guards every upgrade: a file is upgraded only when it is the database its name says.
//
// Marks (written by the builder and by every upgrade run):
//   PRAGMA application_id = 0x56554441 ("VUDA"), one value for every file of the suite;
//   PRAGMA user_version   = kind code * 10000 + schema level, the kind codes being fixed here
//                           (the template and every project made from it 1, ＲＣ基本情報 10,
//                           the other masters 11–23; see kindCode). No table of our own: the
//                           exchange export writes every user table.
//
// A file made by an earlier build carries no mark (application_id 0, user_version the level):
// it is recognised by its tables, as the kind whose tables it holds with the most of them (a
// project also holds every table ＲＣ基準値マスター must hold; a tie tells nothing), and marked
// by its next upgrade.
//
// The tables a kind must hold, each with its first (key) column:
//   a master: every table of its schema files except those its upgrade steps create;
//   the template and the projects: the tables their upgrade steps change, and バージョン,
//   物件概要１ and 物件排他 (a project made by an earlier template may lack newer tables,
//   which the project code creates when it needs them).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/error.h"

namespace estimator::data {

inline constexpr std::int32_t kApplicationId = 0x56554441;  // "VUDA"
inline constexpr int kLevelsPerKind = 10000;

// The fixed code of a kind (a master's name or templateName()); 0 for a name that is neither.
int kindCode(std::string_view kind);
// The kind of a code; nothing for an unknown code.
std::optional<std::string> kindOfCode(int code);
// How messages name a kind: "Q80_" + master, or "物件データベース" for the template's kind.
std::string kindLabel(std::string_view kind);

// A table a kind must hold and the first column it starts with.
struct RequiredTable {
  std::string table, firstColumn;
};
std::vector<RequiredTable> requiredTables(std::string_view kind);

// The marks in a file's SQLite header (read as bytes, without opening the database).
struct HeaderMark {
  std::int32_t applicationId = 0;
  std::int32_t userVersion = 0;
  bool wal = false;  // the file is in WAL mode (the suite's files never are)
};
std::optional<HeaderMark> readHeaderMark(const std::filesystem::path& file);

// What a database is, as far as the marks and the tables tell.
struct FileIdentity {
  bool marked = false;  // application_id is the suite's
  int level = 0;        // the schema level recorded (0 when unknown)
  std::string problem;  // empty: it is a database of the kind asked for; else what was found
  bool onlyTablesMissing = false;  // marked as the kind, but lacking a table it must hold
};
FileIdentity identify(platform::db::Connection& db, std::string_view kind);

// A file that is not the database its name says; what() names the file and what was found.
class WrongDatabase : public platform::db::Error {
 public:
  WrongDatabase(const std::filesystem::path& file, std::string_view kind, const std::string& found);
};

// The check before any upgrade step: returns the identity of a database of the kind, throws
// WrongDatabase for any other file. allowMissingTables: the builder's template, which is made
// again when it lacks tables, needs only its marks to be right.
FileIdentity requireKind(platform::db::Connection& db, std::string_view kind, bool allowMissingTables = false);

// The same check on a file that is not open yet; a file in WAL mode or marked by another
// program is refused from its header alone, so that opening it changes nothing.
void checkDatabaseFile(const std::filesystem::path& file, std::string_view kind, bool allowMissingTables = false);

// Writes the marks of kind at level (inside the caller's write transaction).
void writeMark(platform::db::Connection& db, std::string_view kind, int level);
// The schema level a file records now: its own mark's, or an unmarked file's user_version.
int recordedLevel(platform::db::Connection& db);
bool isMarked(platform::db::Connection& db);

}  // namespace estimator::data
