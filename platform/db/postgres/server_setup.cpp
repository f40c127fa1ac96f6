// What a server needs of this version of the program, made once, and the schemas of databases.
#include "platform/db/postgres/postgres_database.h"

#include <libpq-fe.h>

#include <charconv>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>
#include <memory>
#include <system_error>
#include <vector>

#include "platform/db/dialect.h"
#include "platform/db/error.h"
#include "platform/db/postgres/table_changes.h"
#include "platform/db/sql_tokens.h"
#include "platform/text/width.h"
#include "platform/db/postgres/postgres_database_internal.h"

namespace platform::db::postgres {

using namespace detail;

namespace {

// What a server needs of this version of the program, in its order.
std::vector<std::string> setupStatements() {
  return {
      textKeyFunctionSql("public"),
      textTypeSql(),
      compatibilityFunctionsSql(),
      "CREATE OR REPLACE VIEW public.vudadi_objects AS SELECT CASE c.relkind WHEN 'i' THEN 'index' WHEN 'v' THEN 'view' "
      "ELSE 'table' END AS type, c.relname AS name FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
      "WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'v', 'p', 'i')",
      // The catalogue, and what each attached database was made with (transfer.h).
      "CREATE TABLE IF NOT EXISTS public.vudadi_databases (name text PRIMARY KEY, folder text NOT NULL, "
      "kind int NOT NULL, host text NOT NULL DEFAULT '')",
      // The project folders the server keeps, a folder kept while no project lies in it.
      "CREATE TABLE IF NOT EXISTS public.vudadi_folders (folder text PRIMARY KEY)",
      // The sessions opened through the catalogue, as a server root's catalogue keeps them, so that
      // the locks tell a crashed program's rows from a live user's the same way on both engines.
      "CREATE TABLE IF NOT EXISTS public.vudadi_sessions (id bigint PRIMARY KEY, db text NOT NULL, "
      "\"user\" text NOT NULL DEFAULT '', host text NOT NULL, pid bigint NOT NULL, heartbeat bigint NOT NULL, "
      "started text NOT NULL DEFAULT '')",
      "CREATE INDEX IF NOT EXISTS vudadi_sessions_db ON public.vudadi_sessions (db)",
      "CREATE TABLE IF NOT EXISTS public.vudadi_statements (db text NOT NULL, seq int NOT NULL, kind text NOT NULL, "
      "name text NOT NULL, statement text NOT NULL, PRIMARY KEY (db, seq))",
      "CREATE TABLE IF NOT EXISTS public.vudadi_marks (db text PRIMARY KEY, application_id bigint NOT NULL, "
      "user_version bigint NOT NULL)",
      // The server's trash (ServerCatalogue::trash).
      "CREATE TABLE IF NOT EXISTS public.vudadi_trash (id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY, "
      "name text NOT NULL UNIQUE, display text NOT NULL, trashed timestamptz NOT NULL DEFAULT now())",
      // Which set-up the server had last (setupHash).
      "CREATE TABLE IF NOT EXISTS public.vudadi_setup (id int PRIMARY KEY CHECK (id = 1), hash text NOT NULL)",
  };
}

// The set-up's text as 64 bits of FNV-1a and its length: another version of the program, whose
// set-up differs in any statement, has another.
std::string setupHash(const std::vector<std::string>& statements) {
  std::uint64_t h = 14695981039346656037ull;
  std::size_t length = 0;
  for (const auto& statement : statements) {
    for (unsigned char c : statement) h = (h ^ c) * 1099511628211ull;
    h = (h ^ 0xffu) * 1099511628211ull;  // where one statement ends
    length += statement.size() + 1;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return std::string(hex) + "-" + std::to_string(length);
}

constexpr std::string_view kSetupHashQuery = "SELECT hash FROM public.vudadi_setup WHERE id = 1";

bool setUpBy(PostgresDatabase& db, const std::string& hash) {
  const Result r = db.query(kSetupHashQuery);
  return !r.empty() && asText(r.rows[0][0]) == hash;
}

}  // namespace

void prepareServer(PostgresDatabase& db) {
  const std::vector<std::string> statements = setupStatements();
  const std::string hash = setupHash(statements);
  // A server this version has set up already needs nothing: one read, no lock. A server that
  // has never been set up has no table to read, as one set up by an older version.
  if (!db.inTransaction()) {
    try {
      if (setUpBy(db, hash)) return;
    } catch (const Error& e) {
      if (e.kind() != ErrorKind::NoTable && e.kind() != ErrorKind::Sql) throw;
    }
  }
  // Several programs may prepare one server at once: the server refuses concurrent replacements
  // of one function, so they take turns, and the one whose turn comes after another's set-up
  // finds it done. Each statement after the turn is taken must see what the previous program
  // made (read committed, not one snapshot from before the wait), or the second would make the
  // text type again.
  inTransaction(db, TxMode::Immediate, [&] {
    db.execNative("SELECT pg_advisory_xact_lock(hashtext('vudadi server set-up'))");
    if (!db.query("SELECT 1 WHERE to_regclass('public.vudadi_setup') IS NOT NULL").empty() && setUpBy(db, hash)) return;
    for (const auto& statement : statements) db.execNative(statement);
    db.exec("INSERT INTO public.vudadi_setup (id, hash) VALUES (1, ?1) ON CONFLICT (id) DO UPDATE SET hash = excluded.hash",
            {hash});
  });
}

std::string serverSetupHash() { return setupHash(setupStatements()); }

void createSchema(PostgresDatabase& db, std::string_view schema) {
  if (!validSchemaName(schema)) throw Error(ErrorKind::Sql, "invalid database name for the server engine");
  db.execNative("CREATE SCHEMA " + quoted(schema));
}

void dropSchema(PostgresDatabase& db, std::string_view schema) {
  if (!validSchemaName(schema)) throw Error(ErrorKind::Sql, "invalid database name for the server engine");
  db.execNative("DROP SCHEMA IF EXISTS " + quoted(schema) + " CASCADE");
}

}  // namespace platform::db::postgres
