#pragma once
// A write of a database left half-way, as a kill leaves it: a transaction grown past the engine's
// cache, so that its pages have gone to the file and its journal stands beside it. The caller kills
// its process while the transaction it is given lives; the next open plays the journal back, and
// the table the write made ("途中") is not there.
#include "platform/db/connection.h"

namespace tests {

[[nodiscard]] inline platform::db::Transaction writeHalfWay(platform::db::Connection& c) {
  c.exec("PRAGMA cache_size=1");
  platform::db::Transaction tx = c.begin(platform::db::TxMode::Immediate);
  c.exec("CREATE TABLE 途中 (v int)");
  c.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) INSERT INTO 途中 SELECT i FROM n");
  return tx;
}

}  // namespace tests
