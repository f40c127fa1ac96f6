#pragma once
// The embedded engine: one SQLite file, with the text collation registered and the layer's
// settings (extended codes, the busy wait, full synchronous writes for a connection that may
// write). Connection::openFile and openReader open through it.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/engine.h"
#include "platform/db/error.h"

struct sqlite3;

namespace platform::db::sqlite {

// mustExist: refuse (DbUnavailable, naming the file) when the file is missing or is not a
// SQLite database, instead of creating it.
std::unique_ptr<Engine> openFile(const std::filesystem::path& file, bool mustExist);
// The existing database file at the name opened only where it is the file of that identity
// (files::disk::fileIdentity: one the caller made and holds by no descriptor of its own): the
// engine's own handle is compared before anything is read or written, so a file another user
// put at the name meanwhile is never touched. Nothing when the name holds another file.
std::unique_ptr<Engine> openFileOf(const std::filesystem::path& file, std::string_view identity);
// The descriptor of the engine's own handle of its main file, or -1 where it cannot be told (an
// engine file layer other than the unix one). Never to be closed.
int engineDescriptor(sqlite3* db);
// A database file this user may not open for want of a right (its own, or a folder's on the way
// to it), said in the user's words and naming it as ErrorKind::NoRight: never as a file missing,
// damaged or to be repaired. Nothing where the user may read it, where it is not there, or where
// what stands there is no file (a folder: no database, whoever's it is).
std::optional<Error> noRightToOpen(const std::filesystem::path& file);
// Of a failure rc of the engine on the connection db: the right this user lacks, said in the
// user's words and naming the database file (ErrorKind::NoRight's description): a write to a file
// it may only read, a folder that refuses the journal, a database it may not read, or the journal
// another user's write left beside one that it may not open (said as that database: the journal
// is its); `file`, the connection's file, where the failure came at its opening. Nothing where the
// failure is of another kind (a file moved away meanwhile, a connection opened to read only).
std::optional<std::string> noRightText(sqlite3* db, int rc, const std::filesystem::path& file = {});
// Reads only; busyMilliseconds: how long a read waits for another connection's lock.
std::unique_ptr<Engine> openReader(const std::filesystem::path& file, int busyMilliseconds);

}  // namespace platform::db::sqlite
