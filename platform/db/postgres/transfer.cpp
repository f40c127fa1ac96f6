#include "platform/db/postgres/transfer.h"

#include <map>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/error.h"
#include "platform/db/sql_tokens.h"
#include "platform/text/width.h"

namespace platform::db::postgres {

namespace {

// A column name as the translated statements spell it: bare where it can stand bare (the server
// then folds its letters as it did in CREATE TABLE), else quoted.
std::string nameInSql(const std::string& name) {
  bool bare = !name.empty() && !(name[0] >= '0' && name[0] <= '9');
  for (unsigned char c : name) bare = bare && isSqlWordByte(c);
  return bare ? name : quotedIdentifier(name);
}

std::string columnList(const std::vector<std::string>& cols) {
  std::string out;
  for (const auto& c : cols) out += (out.empty() ? "" : ", ") + nameInSql(c);
  return out;
}

std::string placeholders(std::size_t n) {
  std::string out;
  for (std::size_t i = 1; i <= n; ++i) out += (i > 1 ? ", ?" : "?") + std::to_string(i);
  return out;
}

}  // namespace

namespace {

// What a file holds, read before the server is written.
struct SourceFile {
  Connection src;
  Rows objects;
  std::int64_t appId = 0, version = 0;
};

SourceFile readSource(const std::filesystem::path& file) {
  SourceFile f{Connection::openReader(file), {}, 0, 0};
  f.objects = f.src.query(
      "SELECT type, name, sql FROM sqlite_schema WHERE type IN ('table', 'index') AND sql IS NOT NULL "
      "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid");
  f.appId = asInt(f.src.query("PRAGMA application_id")[0][0]);
  f.version = asInt(f.src.query("PRAGMA user_version")[0][0]);
  return f;
}

void refuseIfThere(PostgresDatabase& server, std::string_view schema) {
  if (!server.query("SELECT 1 FROM pg_namespace WHERE nspname = ?1", {serverSchemaName(schema)}).empty())
    throw Error(ErrorKind::AlreadyExists, std::string(schema) + " はすでにアタッチされています");
}

// The copy itself, inside the caller's transaction.
void fill(PostgresDatabase& server, SourceFile& f, std::string_view schema) {
  createSchema(server, schema);
  // Unqualified names of the file's statements land in the new schema, for this transaction.
  server.query("SELECT set_config('search_path', ?1, true)", {"\"" + serverSchemaName(schema) + "\", public"});
  int seq = 0;
  for (const auto o : f.objects) {
    server.execRecorded(o.text("sql"));
    server.exec("INSERT INTO public.vudadi_statements (db, seq, kind, name, statement) VALUES (?1, ?2, ?3, ?4, ?5)",
                {serverSchemaName(schema), val(++seq), o.text("type"), o.text("name"), o.text("sql")});
  }
  for (const auto o : f.objects) {
    if (o.text("type") != "table") continue;
    const std::string table = o.text("name");
    const std::vector<std::string> cols = f.src.columnNames(table);
    const std::string insert =
        "INSERT INTO " + nameInSql(table) + " (" + columnList(cols) + ") VALUES (" + placeholders(cols.size()) + ")";
    std::vector<Value> args(cols.size());
    Statement read = f.src.prepare("SELECT " + columnList(cols) + " FROM " + nameInSql(table) + " ORDER BY rowid");
    read.forEach([&](const RowView& row) {
      for (std::size_t i = 0; i < cols.size(); ++i) args[i] = row[i];
      server.exec(insert, args);
      return true;
    });
  }
  server.exec("INSERT INTO public.vudadi_marks (db, application_id, user_version) VALUES (?1, ?2, ?3)",
              {serverSchemaName(schema), val(f.appId), val(f.version)});
  // The rest of the caller's transaction works in the schema it was in.
  server.query("SELECT set_config('search_path', ?1, true)", {"\"" + serverSchemaName(server.schema()) + "\", public"});
}

// A table name as the server holds it (bare names fold to half-width lower case there).
std::string serverForm(std::string_view name) {
  std::string out = text::fullAsciiToHalf(name);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

// The tables of a schema on the server with their column counts (the layer's rowid left out).
std::map<std::string, std::int64_t> serverColumns(PostgresDatabase& server, const std::string& schema) {
  std::map<std::string, std::int64_t> out;
  for (const auto& r : server.query("SELECT c.relname, count(a.attname) FROM pg_class c JOIN pg_namespace n ON n.oid = "
                                    "c.relnamespace LEFT JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND "
                                    "NOT a.attisdropped AND a.attname <> 'rowid' WHERE n.nspname = ?1 AND c.relkind = 'r' "
                                    "GROUP BY c.relname",
                                    {schema})
                           .rows)
    out[asText(r[0])] = asInt(r[1]);
  return out;
}

// A schema's tables and columns must be those its records make: a table or column made on the
// server since (and not recorded) would be left out of a copy or a file, so the move is refused
// instead, naming them.
void requireRecorded(const std::map<std::string, std::int64_t>& onServer, const std::map<std::string, std::int64_t>& recorded,
                     std::string_view schema) {
  if (onServer == recorded) return;
  std::string which;
  for (const auto& [table, n] : onServer)
    if (const auto it = recorded.find(table); it == recorded.end() || it->second != n) which += " " + table;
  for (const auto& [table, n] : recorded)
    if (!onServer.count(table)) which += " " + table;
  throw Error(ErrorKind::Sql, std::string(schema) + " のテーブルが記録と一致しません (" + which.substr(which.empty() ? 0 : 1) +
                                  "): 丸ごと書き出せないため、何も変更していません");
}

}  // namespace

std::string quotedSchema(std::string_view databaseName) {
  if (!validSchemaName(databaseName)) throw Error(ErrorKind::Sql, "invalid database name for the server engine");
  return quotedIdentifier(serverSchemaName(databaseName));
}

void importFile(PostgresDatabase& server, const std::filesystem::path& file, std::string_view schema,
                const std::function<void()>& alsoInTransaction) {
  SourceFile f = readSource(file);
  prepareServer(server);
  refuseIfThere(server, schema);
  inTransaction(server, TxMode::Exclusive, [&] {
    fill(server, f, schema);
    if (alsoInTransaction) alsoInTransaction();
  });
}

void importFileWithin(PostgresDatabase& server, const std::filesystem::path& file, std::string_view schema) {
  if (!server.inTransaction()) throw Error(ErrorKind::Sql, "importFileWithin needs an open transaction");
  SourceFile f = readSource(file);
  refuseIfThere(server, schema);
  fill(server, f, schema);
}

void copySchemaWithin(PostgresDatabase& server, std::string_view from, std::string_view to) {
  if (!server.inTransaction()) throw Error(ErrorKind::Sql, "copySchemaWithin needs an open transaction");
  const std::string source = serverSchemaName(from), target = serverSchemaName(to);
  const Result statements =
      server.query("SELECT kind, name, statement FROM public.vudadi_statements WHERE db = ?1 ORDER BY seq", {source});
  if (statements.empty()) throw Error(ErrorKind::DbUnavailable, std::string(from) + " はアタッチされていません");
  refuseIfThere(server, to);
  const std::string sourceQ = quotedSchema(from) + ".", targetQ = quotedSchema(to) + ".";
  createSchema(server, to);
  server.query("SELECT set_config('search_path', ?1, true)", {"\"" + target + "\", public"});
  for (const auto& s : statements.rows) server.execRecorded(asText(s[2]));
  server.query("SELECT set_config('search_path', ?1, true)", {"\"" + serverSchemaName(server.schema()) + "\", public"});
  const std::map<std::string, std::int64_t> tables = serverColumns(server, target);
  requireRecorded(serverColumns(server, source), tables, from);
  // The tables the records make, changes since the import included; both schemas ran the same
  // statements, so their columns stand in the same order.
  for (const auto& [name, columns] : tables) {
    const std::string table = quotedIdentifier(name);
    // New rowids, given in the order the source's rows were written.
    server.exec("INSERT INTO " + targetQ + table + " SELECT * FROM " + sourceQ + table + " ORDER BY rowid");
  }
  server.exec("INSERT INTO public.vudadi_statements (db, seq, kind, name, statement) "
              "SELECT ?2, seq, kind, name, statement FROM public.vudadi_statements WHERE db = ?1",
              {source, target});
  server.exec("INSERT INTO public.vudadi_marks (db, application_id, user_version) "
              "SELECT ?2, application_id, user_version FROM public.vudadi_marks WHERE db = ?1",
              {source, target});
}

void exportSchema(PostgresDatabase& server, std::string_view schema, const std::filesystem::path& file) {
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) throw Error(ErrorKind::AlreadyExists, "ファイルがすでにあります: " + file.string());
  const Result statements = server.query(
      "SELECT kind, name, statement FROM public.vudadi_statements WHERE db = ?1 ORDER BY seq", {serverSchemaName(schema)});
  const Result marks = server.query("SELECT application_id, user_version FROM public.vudadi_marks WHERE db = ?1", {serverSchemaName(schema)});
  if (statements.empty() || marks.empty()) throw Error(ErrorKind::DbUnavailable, std::string(schema) + " はアタッチされていません");
  const std::string qualifier = "\"" + serverSchemaName(schema) + "\".";

  std::filesystem::path tmp = file;
  tmp += ".tmp";
  std::filesystem::remove(tmp, ec);
  try {
    Connection out = Connection::openFile(tmp, false);
    auto tx = out.begin(TxMode::Exclusive);
    for (const auto& s : statements.rows) out.execScript(asText(s[2]));
    // The tables the records make, as the file now holds them: a table made, renamed or dropped
    // on the server since the import is there as it is on the server.
    std::vector<std::string> tables;
    for (const auto t : out.query("SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
                                  "ESCAPE '\\' ORDER BY rowid"))
      tables.push_back(t.text("name"));
    std::map<std::string, std::int64_t> recorded;
    for (const std::string& table : tables)
      recorded[serverForm(table)] = static_cast<std::int64_t>(out.columnNames(table).size());
    requireRecorded(serverColumns(server, serverSchemaName(schema)), recorded, schema);
    for (const std::string& table : tables) {
      const std::vector<std::string> cols = out.columnNames(table);
      const Result rows = server.query("SELECT " + columnList(cols) + " FROM " + qualifier + nameInSql(table) + " ORDER BY rowid");
      Statement insert = out.prepare("INSERT INTO " + nameInSql(table) + " (" + columnList(cols) + ") VALUES (" +
                                     placeholders(cols.size()) + ")");
      for (const auto& r : rows.rows) insert.executeWith(r);
    }
    out.execScript("PRAGMA application_id = " + std::to_string(asInt(marks.rows[0][0])) +
                   "; PRAGMA user_version = " + std::to_string(asInt(marks.rows[0][1])) + ";");
    tx.commit();
    out.close();
    std::filesystem::rename(tmp, file);
  } catch (...) {
    std::filesystem::remove(tmp, ec);
    throw;
  }
}

}  // namespace platform::db::postgres
