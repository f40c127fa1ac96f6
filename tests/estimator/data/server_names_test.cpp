// Every name the built databases hold fits the server engine's 63 bytes. The server would cut a
// longer one without a word, and tables and columns are also looked up by name as values, where
// no mapping applies; only database names (after projects) are mapped, by the layer.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "estimator/data/schema.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "platform/db/server_root.h"
#include "tests/estimator/data/data_fixture.h"

namespace {

using platform::db::kServerNameBytes;

void expectNamesFit(platform::db::Connection& db, const std::string& what) {
  std::set<std::string> seen;
  for (const auto& t : db.tableNames()) {
    EXPECT_LE(t.size(), kServerNameBytes) << what << ": table " << t;
    for (const auto& c : db.columnNames(t)) {
      EXPECT_LE(c.size(), kServerNameBytes) << what << ": " << t << "." << c;
      EXPECT_NE(c, "rowid") << what << ": " << t << " has a column the server engine adds itself";
    }
  }
  for (const auto& r : db.query("SELECT name FROM sqlite_master WHERE type = 'index' AND name NOT LIKE 'sqlite%'"))
    EXPECT_LE(r.text("name").size(), kServerNameBytes) << what << ": index " << r.text("name");
}

TEST(ServerNames, EveryTableColumnAndIndexFits) {
  const auto& root = tests::data::sharedRoot();
  for (const auto& kind : tests::data::allKinds()) {
    auto db = tests::data::openKind(root, kind);
    expectNamesFit(db, kind);
    EXPECT_LE(platform::db::postgresIdentifier(estimator::data::databaseName(kind)).size(), kServerNameBytes);
  }
  auto catalogue = platform::db::Connection::openFile(platform::db::ServerRoot(root).catalogueFile(), true);
  expectNamesFit(catalogue, "catalogue");
}

}  // namespace
