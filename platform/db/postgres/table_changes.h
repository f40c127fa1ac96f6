#pragma once
// The changes of tables a statement of the embedded dialect makes, as a schema's records keep
// them: what export, detach and copy run again to make the schema's file or copy. Only what a
// database file holds counts: tables and indexes, not temporary ones.
#include <string>
#include <string_view>
#include <vector>

namespace platform::db::postgres {

struct TableChange {
  std::string kind;       // "table" or "index" for a CREATE, "change" for an ALTER or DROP
  std::string name;       // the table's or index's name, its quotes taken off
  std::string database;   // the database it was qualified with, as written; empty for none or main
  std::string statement;  // the statement without that qualifier, as the database's own file runs it
};

// The table and index changes of a script, in its order; its other statements are left out.
// Throws as tokenizeSql does on text left open.
std::vector<TableChange> tableChanges(std::string_view sql);

}  // namespace platform::db::postgres
