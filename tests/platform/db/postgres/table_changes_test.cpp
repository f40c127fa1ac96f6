// Which statements of a script are changes of tables a schema's records keep, and the text kept.
#include <gtest/gtest.h>

#include "platform/db/postgres/table_changes.h"

namespace {

using platform::db::postgres::tableChanges;

// A statement counts by what it does, not by words in it: a CREATE TABLE inside a literal or a
// comment gives no change, and neither do temporary tables, views and row writes. The qualifier is
// cut out of the kept text and reported apart, while main is reported as no database.
TEST(TableChanges, TablesAndIndexesAreKeptWithoutTheirDatabase) {
  struct Case {
    const char* sql;
    const char* kept;  // "kind name database | statement" of each change, or "" for none
  };
  const Case cases[] = {
      {"CREATE TABLE t (k INTEGER)", "table t  | CREATE TABLE t (k INTEGER)"},
      {"  create unique index if not exists \"i x\" ON t (k);  ", "index i x  | create unique index if not exists \"i x\" ON t (k)"},
      {"ALTER TABLE [t] ADD COLUMN c TEXT DEFAULT ';'", "change t  | ALTER TABLE [t] ADD COLUMN c TEXT DEFAULT ';'"},
      {"DROP TABLE IF EXISTS \"Q80_甲\" . t", "change t Q80_甲 | DROP TABLE IF EXISTS  t"},
      {"CREATE TABLE \"Q80_甲\".later (k INTEGER)", "table later Q80_甲 | CREATE TABLE later (k INTEGER)"},
      {"CREATE TABLE main.t (k INTEGER)", "table t  | CREATE TABLE t (k INTEGER)"},
      {"CREATE TABLE temp.t (k INTEGER)", ""},
      {"CREATE TEMP TABLE t (k INTEGER)", ""},
      {"CREATE VIEW v AS SELECT 1", ""},
      {"INSERT INTO t VALUES ('CREATE TABLE x (k)')", ""},
      {"-- CREATE TABLE x (k)\nUPDATE t SET k = 1", ""},
      {"CREATE TABLE a (k); INSERT INTO a VALUES (1); /* ; */ DROP INDEX a_k",
       "table a  | CREATE TABLE a (k)\nchange a_k  | DROP INDEX a_k"},
  };
  // An empty database leaves two blanks before the bar, as in "table t  | ". Changes are joined by
  // line breaks, so a missing, extra or reordered one fails too.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    std::string kept;
    // Cutting "Q80_甲" and the dot leaves the blanks on both sides, hence two before t in the DROP
    // case.
    for (const auto& change : tableChanges(c.sql))
      kept += (kept.empty() ? "" : "\n") + change.kind + " " + change.name + " " + change.database + " | " + change.statement;
    EXPECT_EQ(kept, c.kept);
  }
}

}  // namespace
