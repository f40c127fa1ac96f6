// Saves killed outright (SIGKILL) at each of their named points: the pile list, the pile
// take-off and a grid master keep their old rows whole, and the same save run again finishes
// with the new ones. Built again for the server engine (VUDADI_TEST_ON_SERVER): the project and
// the master are imported as schemas and the child saves on a server connection of its own.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "estimator/earthwork/piles/pile_takeoff.h"
#include "estimator/lists/pile/pile_list.h"
#include "estimator/masters/grid_masters.h"
#include "estimator/project/connection_state.h"
#include "tests/support/kill_run.h"
#include "tests/support/server_fixture.h"

#ifdef VUDADI_TEST_ON_SERVER
#include "tests/support/server_schema.h"
#endif

namespace tests::crash {
namespace {

namespace em = estimator::masters;
namespace pile = estimator::lists::pile;
namespace piles = estimator::earthwork::piles;
using platform::db::Connection;

// One save: what the table holds before (old) and what the save writes (new).
struct SaveCase {
  const char* name;
  bool master;  // the save writes the unit-weight master, not the project
  std::vector<const char*> points;
  std::function<void(Connection&, bool fresh)> save;  // fresh: the new rows, else the old ones
  std::function<std::string(Connection&)> dump;
};

std::string dumpOf(Connection& c, const std::string& sql) {
  std::string out;
  for (const auto& row : c.query(sql)) {
    for (std::size_t i = 0; i < row.size(); ++i) out += platform::db::asText(row[i]) + "\t";
    out += "\n";
  }
  return out;
}

std::vector<pile::PileRow> pileRows(bool fresh) {
  std::vector<pile::PileRow> rows(fresh ? 5 : 3);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    rows[i][1] = (fresh ? "Q" : "P") + std::to_string(i + 1);
    rows[i][6] = fresh ? "1200" : "800";
  }
  return rows;
}

std::vector<piles::TakeoffRow> takeoffRows(bool fresh) {
  std::vector<piles::TakeoffRow> rows(fresh ? 5 : 3);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    rows[i][piles::kMark] = (fresh ? "Q" : "P") + std::to_string(i + 1);
    rows[i][piles::kCount] = fresh ? "  4" : "  2";
  }
  return rows;
}

// The unit weights as read, or all 1.5 for the new ones; the slices named from the name master.
std::vector<em::GridSlice>& unitWeightSlices() {
  static std::vector<em::GridSlice> slices;
  return slices;
}
em::GridMasterValues unitWeights(Connection& master, bool fresh) {
  em::GridMasterValues v = em::readGridMaster(em::unitWeightMaster(), master, unitWeightSlices());
  for (auto& s : v.slices)
    for (auto& x : s.values) x = fresh ? platform::db::Currency::parse("1.5") : platform::db::Currency::parse("0.25");
  return v;
}

const std::vector<SaveCase>& saveCases() {
  static const std::vector<SaveCase> cases = {
      {"PileList",
       false,
       {"pile_list.row", "pile_list.row#3", "pile_list.before_commit"},
       [](Connection& c, bool fresh) { pile::writePileRows(c, pileRows(fresh)); },
       [](Connection& c) { return dumpOf(c, "SELECT * FROM 杭リスト ORDER BY キー"); }},
      {"PileTakeoff",
       false,
       {"pile_takeoff.row", "pile_takeoff.row#3", "pile_takeoff.before_commit"},
       [](Connection& c, bool fresh) { piles::writeTakeoffRows(c, takeoffRows(fresh)); },
       [](Connection& c) { return dumpOf(c, "SELECT * FROM 杭拾い ORDER BY キー"); }},
      {"UnitWeightMaster",
       true,
       {"grid_master.slice", "grid_master.slice#3", "grid_master.before_commit"},
       [](Connection& c, bool fresh) { em::saveGridMaster(em::unitWeightMaster(), c, unitWeights(c, fresh)); },
       [](Connection& c) { return dumpOf(c, "SELECT * FROM 単重 ORDER BY 計算基準, 材種コード, 径"); }},
  };
  return cases;
}

struct KillCase {
  const SaveCase* save;
  std::string point;  // "" for the unkilled run
};

std::vector<KillCase> killCases() {
  std::vector<KillCase> out;
  for (const SaveCase& s : saveCases()) {
    for (const char* p : s.points) out.push_back({&s, p});
    out.push_back({&s, ""});
  }
  return out;
}

class KilledSave : public ::testing::TestWithParam<KillCase> {
 protected:
  void SetUp() override {
    const SaveCase& s = *GetParam().save;
    const std::string db = s.master ? std::string(em::unitWeightMaster().master) : f.projectDbName();
    file = f.catalogue().fileOf(*f.catalogue().find(db));
    if (s.master) {
      Connection names = f.catalogue().open(estimator::project::kNameMaster);
      unitWeightSlices() = em::slicesOf(em::unitWeightMaster(), names);
    }
    {
      Connection c = Connection::openFile(file);
      s.save(c, false);
    }
#ifdef VUDADI_TEST_ON_SERVER
    const auto server = testServer();
    if (!server) GTEST_SKIP() << "VUDADI_PG_SERVER names no server";
    schema.emplace(*server, file, "Q80_savekill");
#endif
  }
  // A connection of its own, as the saving program has.
  Connection open() {
#ifdef VUDADI_TEST_ON_SERVER
    return schema->open();
#else
    return Connection::openFile(file);
#endif
  }

  ServerFixture f;
  std::filesystem::path file;
#ifdef VUDADI_TEST_ON_SERVER
  std::optional<ImportedSchema> schema;
#endif
};

TEST_P(KilledSave, LeavesTheOldRowsAndTheSaveRunAgainFinishes) {
  const KillCase& k = GetParam();
  const SaveCase& s = *k.save;
  std::string old;
  {
    Connection c = open();
    old = s.dump(c);
  }
  ASSERT_FALSE(old.empty());
  const auto saveInChild = [&] {
    Connection c = open();
    s.save(c, true);
  };
  if (k.point.empty()) {
    ASSERT_EQ(runKilledAt("save.nowhere", saveInChild), ChildEnd::Finished);
  } else {
    ASSERT_EQ(runKilledAt(k.point, saveInChild), ChildEnd::Killed) << k.point;
    Connection c = open();
    EXPECT_EQ(s.dump(c), old) << k.point;
    // The same save again, as the user's next try.
    s.save(c, true);
  }
  Connection c = open();
  const std::string now = s.dump(c);
  EXPECT_NE(now, old);
  // What an unkilled save leaves: saved once more, nothing changes.
  s.save(c, true);
  EXPECT_EQ(s.dump(c), now);
}

INSTANTIATE_TEST_SUITE_P(Points, KilledSave, ::testing::ValuesIn(killCases()),
                         [](const ::testing::TestParamInfo<KillCase>& i) {
                           std::string n = std::string(i.param.save->name) + "_";
                           if (i.param.point.empty()) return n + "unkilled";
                           for (char ch : i.param.point.substr(i.param.point.find('.') + 1)) n += ch == '#' ? '_' : ch;
                           return n;
                         });

}  // namespace
}  // namespace tests::crash
