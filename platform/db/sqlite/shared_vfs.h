#pragma once
// The files the engine makes itself beside a database: its journal made as the database is (its
// group and rights, given before the journal is put at its name), a super-journal of a transaction
// over several as the file layer makes its own (files/disk/shared_rights.h). In a server root
// shared through its group, a journal that one user's write left after a kill must be the
// database's users', or the office's other users can open the database no more until that user
// opens it again. Every connection of the layer opens through this file layer, the system's own
// with that one difference in its opening of a file it makes.
struct sqlite3_vfs;
struct sqlite3_file;

namespace platform::db::sqlite {

// The name to open a connection through (registered on its first use; nullptr, the engine's
// default, where it could not be).
const char* sharedVfsName();
// The descriptor of a file the unix file layer (or this one over it) opened, or -1 where it
// cannot be told. Never to be closed.
int unixDescriptor(sqlite3_vfs* vfs, sqlite3_file* file);

}  // namespace platform::db::sqlite
