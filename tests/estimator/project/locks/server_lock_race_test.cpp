// The lock races on the server engine: each round's database is a schema of its own, and the
// two processes take on connections of their own. Runs when VUDADI_PG_SERVER names a server
// (label server_engine).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/db/postgres/engines.h"
#include "platform/db/postgres/postgres_database.h"
#include "tests/estimator/project/locks/lock_race.h"
#include "tests/support/test_server.h"

namespace {

using namespace tests::lock_race;
namespace pg = platform::db::postgres;

// Supplies the race bodies with one schema per round: make creates and fills them all, then
// open(round) connects to the one at that index. make has to come first, since open looks the
// schema up with at(), which throws for a round that was not made.
class SchemaRounds : public Rounds {
 public:
  explicit SchemaRounds(const tests::TestServer& server)
      : server_(server), admin_(pg::PostgresDatabase::connect(server.address, server.login, "public")) {
    pg::prepareServer(*admin_);
  }
  // admin_ is still connected here, because members are destroyed after the destructor body has
  // run.
  ~SchemaRounds() override {
    for (const auto& s : schemas_) pg::dropSchema(*admin_, s);
  }
  void make(const std::function<void(Connection&)>& fill) override {
    for (int r = 0; r < kRounds; ++r) {
      // Recorded before it is created, so the destructor also drops a schema whose creation or
      // filling throws.
      schemas_.push_back(tests::freshSchema("Q80_race"));
      pg::createSchema(*admin_, schemas_.back());
      // Leaves scope with each pass, so no filling connection stays open into the race.
      Connection c = open(r);
      fill(c);
    }
  }
  Connection open(int round) override { return pg::openServerConnection(server_.address, server_.login, schemas_.at(round)); }

 private:
  tests::TestServer server_;
  std::unique_ptr<pg::PostgresDatabase> admin_;
  std::vector<std::string> schemas_;
};

struct Race {
  const char* name;
  void (*run)(Rounds&);
};

class ServerLockRace : public ::testing::TestWithParam<Race> {};

TEST_P(ServerLockRace, OneWinnerPerRound) {
  const auto server = tests::testServer();
  // The skip returns from the test, so server is dereferenced below only when it holds a value.
  if (!server) GTEST_SKIP() << "VUDADI_PG_SERVER names no server";
  SchemaRounds rounds(*server);
  GetParam().run(rounds);
}

INSTANTIATE_TEST_SUITE_P(Locks, ServerLockRace,
                         ::testing::Values(Race{"ScreenLock", screenLockRace}, Race{"SharedLock", sharedLockRace},
                                           Race{"LoginOfOneUser", loginRace}, Race{"HandTakeoffSheet", handTakeoffRace}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
