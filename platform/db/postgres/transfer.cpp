#include "platform/db/postgres/transfer.h"

#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/error.h"
#include "platform/db/sql_tokens.h"

namespace platform::db::postgres {

namespace {

// A column name as the translated statements spell it: bare where it can stand bare (the server
// then folds its letters as it did in CREATE TABLE), else quoted.
std::string nameInSql(const std::string& name) {
  bool bare = !name.empty() && !(name[0] >= '0' && name[0] <= '9');
  for (unsigned char c : name) bare = bare && isSqlWordByte(c);
  if (bare) return name;
  std::string q = "\"";
  for (char c : name) {
    q += c;
    if (c == '"') q += '"';
  }
  return q + "\"";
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

void importFile(PostgresDatabase& server, const std::filesystem::path& file, std::string_view schema,
                const std::function<void()>& alsoInTransaction) {
  Connection src = Connection::openReader(file);
  prepareServer(server);
  const Rows objects = src.query(
      "SELECT type, name, sql FROM sqlite_schema WHERE type IN ('table', 'index') AND sql IS NOT NULL "
      "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid");
  const std::int64_t appId = asInt(src.query("PRAGMA application_id")[0][0]);
  const std::int64_t version = asInt(src.query("PRAGMA user_version")[0][0]);
  if (!server.query("SELECT 1 FROM pg_namespace WHERE nspname = ?1", {serverSchemaName(schema)}).empty())
    throw Error(ErrorKind::AlreadyExists, std::string(schema) + " はすでにアタッチされています");

  inTransaction(server, TxMode::Exclusive, [&] {
    createSchema(server, schema);
    // Unqualified names of the file's statements land in the new schema, for this transaction.
    server.query("SELECT set_config('search_path', ?1, true)", {"\"" + serverSchemaName(schema) + "\", public"});
    int seq = 0;
    for (const auto o : objects) {
      server.execScript(o.text("sql"));
      server.exec("INSERT INTO public.vudadi_statements (db, seq, kind, name, statement) VALUES (?1, ?2, ?3, ?4, ?5)",
                  {serverSchemaName(schema), val(++seq), o.text("type"), o.text("name"), o.text("sql")});
    }
    for (const auto o : objects) {
      if (o.text("type") != "table") continue;
      const std::string table = o.text("name");
      const std::vector<std::string> cols = src.columnNames(table);
      const std::string insert =
          "INSERT INTO " + nameInSql(table) + " (" + columnList(cols) + ") VALUES (" + placeholders(cols.size()) + ")";
      std::vector<Value> args(cols.size());
      Statement read = src.prepare("SELECT " + columnList(cols) + " FROM " + nameInSql(table) + " ORDER BY rowid");
      read.forEach([&](const RowView& row) {
        for (std::size_t i = 0; i < cols.size(); ++i) args[i] = row[i];
        server.exec(insert, args);
        return true;
      });
    }
    server.exec("INSERT INTO public.vudadi_marks (db, application_id, user_version) VALUES (?1, ?2, ?3)",
                {serverSchemaName(schema), val(appId), val(version)});
    if (alsoInTransaction) alsoInTransaction();
  });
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
    for (const auto& s : statements.rows) {
      if (asText(s[0]) != "table") continue;
      const std::string table = asText(s[1]);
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
