// The guide's worked project through each older version and back: calculated by the batch,
// exported by `vudadi-batch export --old-version`, read back by that version's import as a new
// project and calculated again, the two dumps byte for byte alike. Built again for the server
// engine (VUDADI_TEST_ON_SERVER): the root's databases and the older templates on a server
// database of the test server, every batch pointed at its entry, the export a file of this
// workstation made from the server's template, the imported project made on the server.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <iostream>
#include <sstream>

#include "estimator/app/batch/batch_command.h"
#include "estimator/data/migrations.h"
#include "estimator/data/old_layouts.h"
#include "estimator/data/schema.h"
#include "estimator/project/convert/old_project_import.h"
#include "tests/estimator/app/batch/guide_project.h"
#include "tests/estimator/app/batch/program_steps_once.h"
#include "tests/estimator/calc/dumps/calc_dump_cases.h"
#include "tests/support/server_fixture.h"
#include "tests/support/temp_dir.h"

#ifdef VUDADI_TEST_ON_SERVER
#include "estimator/project/operations/server_projects.h"
#include "platform/db/postgres/engines.h"
#include "platform/db/postgres/server_catalogue.h"
#include "tests/support/server_database.h"
#include "tests/support/test_server.h"
#endif

namespace old_version_round_trip_test {

using namespace estimator::app::batch;
namespace fs = std::filesystem;
namespace ol = estimator::data::old_layout;

constexpr const char* kProject = "手引き";
constexpr const char* kBack = "戻り";

std::string slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The project made to hold only what the old layout holds: the names its columns cut (a mark's
// and a grid line's blanks past the old width) as the old version stores them, and every later
// field of its tables as an old project's import leaves it (empty, or the fill the upgrade gives
// an older project).
void useOnlyTheOldLayout(platform::db::Connection& db, int version) {
  for (const ol::OldTable& t : ol::tables(version)) {
    std::set<std::string> kept;
    for (const ol::OldColumn& c : t.columns) {
      if (c.from.empty()) continue;
      kept.insert(estimator::data::nameKey(c.from));
      if (c.cutCharacters)
        db.exec("UPDATE \"" + t.name + "\" SET \"" + c.from + "\" = substr(\"" + c.from + "\", 1, " + std::to_string(c.cutCharacters) +
                ")");
    }
    const auto today = estimator::data::tableDefinition(estimator::data::templateName(), t.name);
    for (const auto& c : today->columns)
      if (!kept.contains(estimator::data::nameKey(c.name)) && !c.notNull)
        db.exec("UPDATE \"" + t.name + "\" SET \"" + c.name + "\" = NULL");
    estimator::data::fillAddedColumns(db, estimator::data::templateName(), t.name);
  }
}

class OldVersionRoundTrip : public ::testing::TestWithParam<int> {
 protected:
  OldVersionRoundTrip() : state(root.state("admin")) { state.ProjectDbName.clear(); }

  void SetUp() override {
    ASSERT_EQ(tests::createGuideProject(state, root.catalogue(), kProject), "");
    {
      platform::db::Connection db = root.catalogue().open(std::string("Q80_") + kProject);
      tests::fillGuideProject(db);
      useOnlyTheOldLayout(db, GetParam());
    }
#ifdef VUDADI_TEST_ON_SERVER
    server = tests::testServer();
    if (!server) GTEST_SKIP() << "VUDADI_PG_SERVER names no server";
    database = std::make_unique<tests::ServerDatabase>(*server, "vudadi_oldtrip_");
    platform::db::postgres::ServerCatalogue onServer(database->address(), server->login);
    for (const platform::db::CatalogueEntry& e : root.catalogue().entries())
      ASSERT_EQ(onServer.attach(e.name, e.kind, e.folder, root.catalogue().fileOf(e)), platform::db::AttachResult::Attached) << e.name;
    // The templates as the set-up catalogues them: today's and the older versions'.
    ASSERT_EQ(onServer.attach(estimator::data::databaseName(estimator::data::templateName()), platform::db::FolderKind::Master,
                              platform::db::ServerFolders::dbDir(), estimator::data::templateFile(root.root())),
              platform::db::AttachResult::Attached);
    for (int version : ol::versions())
      ASSERT_EQ(onServer.attach(ol::templateDatabase(version), platform::db::FolderKind::Master, platform::db::ServerFolders::dbDir(),
                                ol::templateFile(root.root(), version)),
                platform::db::AttachResult::Attached);
    catalogue = platform::db::postgres::openServerCatalogue(database->address(), server->login, "admin");
    rootText = platform::db::serverName(database->address());
#else
    rootText = root.root().string();
#endif
  }

  int batch(std::vector<std::string> args, std::string& log) {
    args.insert(args.begin() + 1, {"--root", rootText, "--user", "admin"});
    std::istringstream in;
    std::ostringstream out, err;
    BatchIo io{in, out, err, std::string(tests::ServerFixture::kAdminPassword)};
    const int code = runBatch(args, io, tests::programSteps());
    log = out.str() + err.str();
    return code;
  }
  platform::db::Catalogue& projects() { return catalogue ? *catalogue : root.catalogue(); }

  tests::ServerFixture root{true};
  estimator::project::ConnectionState state;
  std::string rootText;
  tests::TempDir dumps, files;
#ifdef VUDADI_TEST_ON_SERVER
  std::optional<tests::TestServer> server;
  std::unique_ptr<tests::ServerDatabase> database;
#endif
  std::unique_ptr<platform::db::Catalogue> catalogue;
};

TEST_P(OldVersionRoundTrip, TheProjectReadBackCalculatesAsItDid) {
  const int version = GetParam();
  std::string log;
  ASSERT_EQ(batch({"calculate", kProject, "--dump", dumps.path().string()}, log), kExitCalculated) << log;
  ASSERT_EQ(batch({"export", kProject, "--old-version", std::to_string(version), "--out", files.path().string()}, log), kExitCalculated)
      << log;
  EXPECT_NE(log.find(std::string(kProject) + "\twritten\t"), std::string::npos) << log;
  // It holds nothing the old layout has no place for, so the export names nothing left out.
  EXPECT_EQ(log.find("旧バージョンの形式にない"), std::string::npos) << log;
  const std::string oldDb = ol::prefix(version) + kProject;
  const fs::path file = files.path() / (oldDb + ".mdf");
  ASSERT_TRUE(fs::is_regular_file(file)) << log;

  tests::ScriptedPrompt prompt;
  platform::progress::NullProgress progress;
  estimator::project::new_project::NewProjectEnvironment env{state, projects(), prompt, progress};
#ifdef VUDADI_TEST_ON_SERVER
  env.server = estimator::project::operations::serverProjectsOpener(projects(), database->address(), server->login);
#endif
  ASSERT_EQ(estimator::project::convert::Bukken_ConvIn({file, oldDb, kBack}, env), 0)
      << (prompt.shown.empty() ? "" : prompt.shown.back().text);
  ASSERT_EQ(batch({"calculate", kBack, "--dump", dumps.path().string()}, log), kExitCalculated) << log;
  const std::string want = slurp(dumps.path() / (std::string(kProject) + ".tsv"));
  const std::string got = slurp(dumps.path() / (std::string(kBack) + ".tsv"));
  ASSERT_FALSE(want.empty());
  EXPECT_TRUE(want == got) << tests::calc_dumps::firstDifference(want, got);
}

INSTANTIATE_TEST_SUITE_P(Versions, OldVersionRoundTrip, ::testing::Values(30, 35, 40),
                         [](const ::testing::TestParamInfo<int>& i) { return "v" + std::to_string(i.param); });

}  // namespace old_version_round_trip_test
