#pragma once
// The embedded engine: one SQLite file, with the text collation registered and the layer's
// settings (extended codes, the busy wait, full synchronous writes for a connection that may
// write). Connection::openFile and openReader open through it.
#include <filesystem>
#include <memory>

#include "platform/db/engine.h"

namespace platform::db::sqlite {

// mustExist: refuse (DbUnavailable, naming the file) when the file is missing or is not a
// SQLite database, instead of creating it.
std::unique_ptr<Engine> openFile(const std::filesystem::path& file, bool mustExist);
// Reads only; busyMilliseconds: how long a read waits for another connection's lock.
std::unique_ptr<Engine> openReader(const std::filesystem::path& file, int busyMilliseconds);

}  // namespace platform::db::sqlite
