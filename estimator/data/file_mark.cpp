/*
 * Decides which kind of database a file is and keeps that answer in two header marks,
 * application_id and user_version. identify goes by the marks first and compares tables with
 * requiredTables where there are none; requireKind turns a problem it reports into an exception.
 * checkDatabaseFile puts a test of the raw header bytes before that, so some files are refused
 * without being opened. writeMark packs kind code and level into one number, which identify and
 * recordedLevel take apart again with the same kLevelsPerKind. On the server engine both marks are
 * read from and written to a table row instead of the file header.
 */
#include "estimator/data/file_mark.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>

#include "estimator/data/ddl.h"
#include "estimator/data/migrations.h"
#include "estimator/data/schema.h"

namespace estimator::data {

namespace {

using platform::db::Connection;

struct KindCode {
  std::string_view kind;
  int code;
};
// Fixed for good: a code once written into files is never given to another kind.
constexpr std::array<KindCode, 14> kMasterCodes = {{
    {"ＲＣ基本情報", 10},
    {"ＲＣロス率マスター", 11},
    {"ＲＣ名称マスター", 12},
    {"ＲＣ構造マスター", 13},
    {"ＲＣ単重マスター", 14},
    {"ＲＣ定尺マスター", 15},
    {"ＲＣ定着マスター", 16},
    {"ＲＣ部位別基準マスター", 17},
    {"ＲＣ用途マスター", 18},
    {"ＲＣエラーファイル", 19},
    {"ＲＣフックマスター", 20},
    {"ＲＣ単位マスター", 21},
    {"ＲＣ土工事マスター", 22},
    {"ＲＣ基準値マスター", 23},
}};
// Must differ from every master's code and from 0, which kindCode returns for an unknown name.
constexpr int kTemplateCode = 1;

// Starts from the tables of the schema files and drops those an upgrade step creates, since a
// database not yet upgraded lacks them. For the template's kind only the tables that steps change,
// and three fixed ones, remain. Names are compared by nameKey, so width and case of ASCII letters
// don't matter.
std::vector<RequiredTable> computeRequired(std::string_view kind) {
  const std::vector<TableDef> defs = tableDefinitions(kind);
  std::vector<std::string> created, changed;
  for (const Step& s : upgradeSteps(kind)) {
    if (const auto* c = std::get_if<CreateTable>(&s)) created.push_back(nameKey(c->table));
    for (const AddColumn& a : addedColumns(s)) changed.push_back(nameKey(a.table));
    if (const auto* r = std::get_if<Retype>(&s)) changed.push_back(nameKey(r->table));
  }
  if (kind == templateName())
    for (const char* t : {"バージョン", "物件概要１", "物件排他"}) changed.push_back(nameKey(t));
  auto in = [](const std::vector<std::string>& list, const std::string& key) {
    return std::find(list.begin(), list.end(), key) != list.end();
  };
  std::vector<RequiredTable> out;
  for (const TableDef& t : defs) {
    const std::string key = nameKey(t.name);
    // Tested before the changed list, so a table that one step creates and a later one alters is
    // not required. The empty test guards the front() below.
    if (in(created, key) || t.columns.empty()) continue;
    if (kind == templateName() && !in(changed, key)) continue;
    out.push_back({t.name, t.columns.front().name});
  }
  return out;
}

// SQLite stores header numbers with the high byte first. Each byte is widened to 32 unsigned bits
// before the shift, so a high byte of 0x80 or more doesn't overflow an int. The bytes 56 55 44 41
// give 0x56554441.
std::int32_t bigEndian(const unsigned char* p) {
  return static_cast<std::int32_t>((std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) |
                                   (std::uint32_t{p[2]} << 8) | std::uint32_t{p[3]});
}

// On the server engine a database's two header marks are a row of the marks table, by schema
// (the import keeps them there and the export writes them back into the file).
std::int64_t pragma(Connection& db, const char* name) {
  if (db.onServer()) {
    const platform::db::Rows r =
        db.query(std::string("SELECT ") + name + " FROM public.vudadi_marks WHERE db = current_schema()");
    // A schema without a row reads as 0, the value an unmarked SQLite file has in its header.
    return r.empty() ? 0 : platform::db::asInt(r[0][0]);
  }
  return platform::db::asInt(db.query(std::string("PRAGMA ") + name)[0][0]);
}

// The first table the kind must hold that the database lacks or holds in another form.
std::optional<std::string> missingTable(Connection& db, std::string_view kind) {
  // Stops at the first mismatch and returns it as a finished sentence for the error message. Only
  // presence and the first column are compared; later columns may differ.
  for (const RequiredTable& t : requiredTables(kind)) {
    if (!db.tableExists(t.table)) return "表「" + t.table + "」がありません。";
    const std::vector<std::string> cols = db.columnNames(t.table);
    if (cols.empty() || nameKey(cols.front()) != nameKey(t.firstColumn))
      return "表「" + t.table + "」が「" + t.firstColumn + "」で始まっていません（「" + (cols.empty() ? "" : cols.front()) +
             "」）。";
  }
  return std::nullopt;
}

std::vector<std::string> allKinds() {
  std::vector<std::string> k = masterNames();
  k.emplace_back(templateName());
  return k;
}

// What an unmarked database that is not of the kind asked for holds, in words.
std::string describeUnmarked(Connection& db, std::string_view kind) {
  std::string best;
  std::size_t bestTables = 0;
  for (const std::string& other : allKinds()) {
    if (other == kind) continue;
    const std::size_t n = requiredTables(other).size();
    // The cheap count is compared first, so the database is queried only for kinds that could beat
    // the best so far. On a tie the earlier kind in allKinds stays.
    if (n > bestTables && !missingTable(db, other)) {
      best = other;
      bestTables = n;
    }
  }
  if (!best.empty()) return "印のない、" + kindLabel(best) + " の表を持つデータベースです。";
  const std::vector<std::string> tables = db.tableNames();
  if (tables.empty()) return "表のない SQLite データベースです。";
  std::string list;
  // Names at most five tables and counts the rest: with 8 tables the text lists five and adds "ほか
  // 3 個".
  for (std::size_t i = 0; i < tables.size() && i < 5; ++i) list += (i ? "、" : "") + tables[i];
  if (tables.size() > 5) list += " ほか " + std::to_string(tables.size() - 5) + " 個";
  return "表 " + list + " を持つ、この製品のものではない SQLite データベースです。";
}

// Whether an unmarked database that holds the tables of kind holds as many of another kind's
// (a project holds the build-out standards of ＲＣ基準値マスター, for one): its tables then tell
// it for the kind with the most of them only, and for none on a tie.
bool anotherKindFitsAsWell(Connection& db, std::string_view kind) {
  // With >= a tie counts against the kind: if it requires 3 tables and another kind whose tables
  // are all there requires 3 or more, the tables don't settle the matter.
  const std::size_t own = requiredTables(kind).size();
  for (const std::string& other : allKinds())
    if (other != kind && requiredTables(other).size() >= own && !missingTable(db, other)) return true;
  return false;
}

std::string foreignApplication(std::int32_t id) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(id));
  return std::string("別のプログラムの SQLite データベースです（application_id ") + buf + "）。";
}

}  // namespace

int kindCode(std::string_view kind) {
  if (kind == templateName()) return kTemplateCode;
  for (const KindCode& k : kMasterCodes)
    if (k.kind == kind) return k.code;
  return 0;
}

// The reverse of kindCode. Codes such as 0 or -1 match nothing, and identify then reports the bare
// number.
std::optional<std::string> kindOfCode(int code) {
  if (code == kTemplateCode) return std::string(templateName());
  for (const KindCode& k : kMasterCodes)
    if (k.code == code) return std::string(k.kind);
  return std::nullopt;
}

std::string kindLabel(std::string_view kind) {
  return kind == templateName() ? std::string("物件データベース") : databaseName(kind);
}

// Each kind is computed once and then served from the cache, as a copy. The lock is held during
// the computation, so nothing computeRequired calls may come back here: std::mutex is not
// recursive.
std::vector<RequiredTable> requiredTables(std::string_view kind) {
  static std::mutex m;
  static std::map<std::string, std::vector<RequiredTable>, std::less<>> cache;
  const std::lock_guard lock(m);
  auto it = cache.find(kind);
  if (it == cache.end()) it = cache.emplace(std::string(kind), computeRequired(kind)).first;
  return it->second;
}

std::optional<HeaderMark> readHeaderMark(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char head[100] = {};
  // A file that can't be opened or is shorter than the 100-byte header gives nothing.
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
  // The length 16 is spelled out because the signature includes its closing zero byte; a view made
  // from the literal alone would end before it.
  if (std::string_view(reinterpret_cast<const char*>(head), 16) != std::string_view("SQLite format 3\0", 16))
    return std::nullopt;
  HeaderMark m;
  // Bytes 18 and 19 are the write and read versions of the file format; 2 in either means WAL.
  m.wal = head[18] == 2 || head[19] == 2;
  m.userVersion = bigEndian(head + 60);
  m.applicationId = bigEndian(head + 68);
  return m;
}

WrongDatabase::WrongDatabase(const std::filesystem::path& file, std::string_view kind, const std::string& found)
    : platform::db::Error(platform::db::ErrorKind::DbUnavailable,
                          file.string() + " は " + kindLabel(kind) + " ではありません。" + found) {}

FileIdentity identify(Connection& db, std::string_view kind) {
  FileIdentity id;
  const std::int64_t app = pragma(db, "application_id");
  const std::int64_t version = pragma(db, "user_version");
  if (app == kApplicationId) {
    id.marked = true;
    // Takes user_version apart: 120003 is code 12, level 3. A negative value is sorted out first,
    // since division would round -5 to code 0 and the remainder would be a negative level; -1
    // matches no kind.
    const int code = version < 0 ? -1 : static_cast<int>(version / kLevelsPerKind);
    id.level = version < 0 ? 0 : static_cast<int>(version % kLevelsPerKind);
    // A mark for another kind settles the matter, whatever tables the database holds.
    if (code != kindCode(kind)) {
      const std::optional<std::string> other = kindOfCode(code);
      id.problem = other ? kindLabel(*other) + " の印があるファイルです。"
                         : "種類コード " + std::to_string(code) + " の印があるファイルです。";
      return id;
    }
    // Kept apart from the other problems so that requireKind can let this one pass when
    // allowMissingTables is set.
    if (auto missing = missingTable(db, kind)) {
      id.problem = *missing;
      id.onlyTablesMissing = true;
    }
    return id;
  }
  if (app != 0) {
    id.problem = foreignApplication(static_cast<std::int32_t>(app));
    return id;
  }
  // Without a mark the tables must fit, and fit this kind best. onlyTablesMissing stays false
  // here, so allowMissingTables does not excuse an unmarked file.
  if (missingTable(db, kind) || anotherKindFitsAsWell(db, kind)) {
    id.problem = describeUnmarked(db, kind);
    return id;
  }
  // An earlier build's file: user_version holds the level alone.
  id.level = version >= 0 && version < kLevelsPerKind ? static_cast<int>(version) : 0;
  return id;
}

FileIdentity requireKind(Connection& db, std::string_view kind, bool allowMissingTables) {
  FileIdentity id = identify(db, kind);
  if (!id.problem.empty() && !(allowMissingTables && id.onlyTablesMissing))
    throw WrongDatabase(db.file(), kind, id.problem);
  return id;
}

void checkDatabaseFile(const std::filesystem::path& file, std::string_view kind, bool allowMissingTables) {
  const std::optional<HeaderMark> h = readHeaderMark(file);
  if (!h) throw WrongDatabase(file, kind, "SQLite のデータベースファイルではありません。");
  // An application_id of 0 goes on: such a file may be an unmarked one, which only its tables can
  // identify. This and the WAL test must precede openFile, because opening a WAL database can
  // create files beside it.
  if (h->applicationId != 0 && h->applicationId != kApplicationId)
    throw WrongDatabase(file, kind, foreignApplication(h->applicationId));
  if (h->wal) throw WrongDatabase(file, kind, "WAL モードの SQLite データベースです（この製品のファイルは WAL を使いません）。");
  Connection db = Connection::openFile(file, true);
  requireKind(db, kind, allowMissingTables);
}

void writeMark(Connection& db, std::string_view kind, int level) {
  const int code = kindCode(kind);
  if (code == 0) throw std::invalid_argument("no kind code for " + std::string(kind));
  // A level of 10000 would spill into the kind code: code 12 with that level would read back as
  // code 13, level 0.
  if (level < 0 || level >= kLevelsPerKind)
    throw std::out_of_range("schema level " + std::to_string(level) + " of " + std::string(kind));
  const std::int64_t version = code * kLevelsPerKind + level;
  // The upsert keeps one row per schema, so marking again at a higher level replaces the old
  // marks.
  if (db.onServer()) {
    db.exec("INSERT INTO public.vudadi_marks (db, application_id, user_version) VALUES (current_schema(), ?1, ?2) "
            "ON CONFLICT (db) DO UPDATE SET application_id = excluded.application_id, user_version = excluded.user_version",
            {std::int64_t{kApplicationId}, version});
    return;
  }
  db.execScript("PRAGMA application_id = " + std::to_string(kApplicationId) +
                "; PRAGMA user_version = " + std::to_string(version) + ";");
}

bool isMarked(Connection& db) { return pragma(db, "application_id") == kApplicationId; }

// Gives the level without checking the kind. An unmarked version of 10000 or more yields 0 and not
// a remainder, as without the mark it can't be taken for a packed number.
int recordedLevel(Connection& db) {
  const std::int64_t version = pragma(db, "user_version");
  if (version < 0) return 0;
  if (isMarked(db)) return static_cast<int>(version % kLevelsPerKind);
  return version < kLevelsPerKind ? static_cast<int>(version) : 0;
}

}  // namespace estimator::data
