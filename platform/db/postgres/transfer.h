#pragma once
// A database moves between the engines as its file: attaching a file on a server imports it into
// a schema of its own, detaching exports the schema to a file again. The file keeps its format on
// both sides, so archives and exchange files serve both engines.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/db/postgres/postgres_database.h"
#include "platform/db/sql_tokens.h"

namespace platform::db::postgres {

using platform::db::quotedIdentifier;  // sql_tokens.h
// A database's schema as text of a statement: its server name quoted. The system's database
// names only: one that holds a double quote or a NUL is refused (ErrorKind::Sql).
std::string quotedSchema(std::string_view databaseName);

// Copies every table, index and row of the file, and its two header marks, into a new schema
// named schema, in one transaction: on any failure the server holds nothing of it. A schema of
// that name already there is refused (AlreadyExists). server may be connected to any schema.
// alsoInTransaction runs last inside that transaction (the catalogue's row of the attach).
void importFile(PostgresDatabase& server, const std::filesystem::path& file, std::string_view schema,
                const std::function<void()>& alsoInTransaction = {});

// importFile's copy inside the caller's open transaction (the schema must not be there yet).
void importFileWithin(PostgresDatabase& server, const std::filesystem::path& file, std::string_view schema);

// A new schema to holding the tables of from, their rows in the order they were written (new
// rowids, in that order), and from's statements and marks, inside the caller's open
// transaction. The caller keeps from's writers out meanwhile.
void copySchemaWithin(PostgresDatabase& server, std::string_view from, std::string_view to);

// Writes an imported schema to a new file: the statements the file was made with, the rows in the
// order they were written, the marks. The file appears under its name only when complete; one
// already there is refused (AlreadyExists).
void exportSchema(PostgresDatabase& server, std::string_view schema, const std::filesystem::path& file);

}  // namespace platform::db::postgres
