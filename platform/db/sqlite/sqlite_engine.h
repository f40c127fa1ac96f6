#pragma once
// The embedded engine: one SQLite file, with the text collation registered and the layer's
// settings (extended codes, the busy wait, full synchronous writes for a connection that may
// write). Connection::openFile and openReader open through it.
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/db/engine.h"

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
// Reads only; busyMilliseconds: how long a read waits for another connection's lock.
std::unique_ptr<Engine> openReader(const std::filesystem::path& file, int busyMilliseconds);

}  // namespace platform::db::sqlite
