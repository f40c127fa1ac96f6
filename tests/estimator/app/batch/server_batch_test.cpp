// vudadi-batch pointed at a server entry: a project made on the embedded default, its files
// (every master and the project) imported onto the server as an attach does, then calculated
// there by the batch with the setup's role and password. The dump (or, for input the checks
// refuse, the error list's dump) is byte for byte the one the batch writes on the embedded root; the server is left as found (the user logged out, no
// session rows), and neither password shows in any output. Runs when VUDADI_PG_SERVER names a
// server (label server_engine); each case works in a server database of its own.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "estimator/app/batch/batch_command.h"
#include "estimator/data/builder.h"
#include "estimator/data/schema.h"
#include "estimator/project/connection_state.h"
#include "platform/db/postgres/credentials.h"
#include "platform/db/postgres/engines.h"
#include "platform/db/postgres/server_catalogue.h"
#include "platform/db/server_root.h"
#include "tests/estimator/app/batch/program_steps_once.h"
#include "tests/estimator/app/batch/small_project.h"
#include "tests/estimator/calc/dumps/calc_dump_cases.h"
#include "tests/support/exchange_retag.h"
#include "tests/support/server_database.h"
#include "tests/support/server_fixture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_server.h"

namespace {

using namespace estimator::app::batch;
using namespace platform::db;
using Args = std::vector<std::string>;

constexpr const char* kProject = tests::ServerFixture::kProjectName;

std::string slurp(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct BatchRun {
  int code = -1;
  std::string out, err;
};

BatchRun runWith(const Args& args, const std::string& password) {
  std::istringstream in;
  std::ostringstream out, err;
  BatchIo io{in, out, err, password};
  BatchRun r;
  r.code = runBatch(args, io, tests::programSteps());
  r.out = out.str();
  r.err = err.str();
  return r;
}

struct ServerCase {
  const char* name;
  std::function<void(Connection&)> fill;
  int exit;            // on both engines
  const char* suffix;  // the file compared: the dump, or the error list's dump
};

const ServerCase kServerCases[] = {
    {"calculated", tests::fillSmallProject, kExitCalculated, ".tsv"},
    {"input_errors", [](Connection& db) { tests::calc_dumps::kCases[0].fill(db); }, kExitInputErrors, kErrorListDumpSuffix},
};

class ServerBatch : public testing::TestWithParam<ServerCase> {
 protected:
  void SetUp() override {
    server_ = tests::testServer();
    if (!server_) GTEST_SKIP() << "VUDADI_PG_SERVER names no server";
    database_ = std::make_unique<tests::ServerDatabase>(*server_, "vudadi_batch_");
    address_ = database_->address();
  }
  // Every database of the embedded root onto the server, each from its file as it stands.
  void importRoot() {
    postgres::ServerCatalogue onServer(address_, server_->login);
    for (const CatalogueEntry& e : root_.catalogue().entries())
      ASSERT_EQ(onServer.attach(e.name, e.kind, e.folder, root_.catalogue().fileOf(e)), AttachResult::Attached) << e.name;
  }
  Args calculate(const std::string& root, const std::filesystem::path& dump) {
    return {"calculate", "--root", root, "--user", "admin", kProject, "--dump", dump.string()};
  }
  Connection basicInfo() {
    return postgres::openServerConnection(address_, server_->login, estimator::project::kBasicInfo);
  }

  std::optional<tests::TestServer> server_;
  std::unique_ptr<tests::ServerDatabase> database_;
  ServerAddress address_;
  tests::ServerFixture root_{true};
  tests::TempDir embeddedDumps_, serverDumps_;
};

TEST_P(ServerBatch, DumpsWhatTheEmbeddedBatchDumps) {
  {
    Connection project = root_.project();
    GetParam().fill(project);
  }
  importRoot();
  const BatchRun embedded = runWith(calculate(root_.root().string(), embeddedDumps_.path()), tests::ServerFixture::kAdminPassword);
  ASSERT_EQ(embedded.code, GetParam().exit) << embedded.err;

  const BatchRun onServer = runWith(calculate(serverName(address_), serverDumps_.path()), tests::ServerFixture::kAdminPassword);
  ASSERT_EQ(onServer.code, GetParam().exit) << onServer.err;
  const std::string file = std::string(kProject) + GetParam().suffix;
  const std::string want = slurp(embeddedDumps_.path() / file);
  ASSERT_FALSE(want.empty());
  const std::string got = slurp(serverDumps_.path() / file);
  EXPECT_TRUE(want == got) << tests::calc_dumps::firstDifference(want, got);

  for (const std::string& text : {onServer.out, onServer.err}) {
    EXPECT_EQ(text.find(server_->login.password), std::string::npos);
    EXPECT_EQ(text.find(tests::ServerFixture::kAdminPassword), std::string::npos);
  }
  Connection basic = basicInfo();
  EXPECT_TRUE(basic.query("SELECT * FROM 排他共通 WHERE ユーザー名 = 'admin'").empty()) << "logged out";
  EXPECT_EQ(asInt(basic.query("SELECT count(*) FROM public.vudadi_sessions")[0][0]), 0) << "every session row gone";
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ServerBatch, testing::ValuesIn(kServerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The list export goes through the same login and opening: every table's file alike on both
// engines. --all takes the project and leaves every master and the template out.
class ServerBatchOpening : public ServerBatch {};

TEST_F(ServerBatchOpening, ListExportAndAllAsOnTheEmbeddedRoot) {
  {
    Connection project = root_.project();
    tests::fillSmallProject(project);
  }
  importRoot();
  auto exportList = [&](const std::string& root, const std::filesystem::path& out) {
    return runWith({"export", "--root", root, "--user", "admin", kProject, "--list", "--out", out.string()},
                   tests::ServerFixture::kAdminPassword);
  };
  const BatchRun embedded = exportList(root_.root().string(), embeddedDumps_.path());
  ASSERT_EQ(embedded.code, kExitCalculated) << embedded.err;
  const BatchRun onServer = exportList(serverName(address_), serverDumps_.path());
  ASSERT_EQ(onServer.code, kExitCalculated) << onServer.err;
  std::size_t files = 0;
  for (const auto& e : std::filesystem::directory_iterator(embeddedDumps_.path())) {
    ++files;
    EXPECT_TRUE(slurp(e.path()) == slurp(serverDumps_.path() / e.path().filename())) << e.path().filename();
  }
  EXPECT_GT(files, 0u);

  tests::TempDir dumps;
  const BatchRun all = runWith({"calculate", "--root", serverName(address_), "--user", "admin", "--all", "--dump", dumps.path().string()},
                               tests::ServerFixture::kAdminPassword);
  EXPECT_EQ(all.code, kExitCalculated) << all.err;
  EXPECT_EQ(all.out.substr(0, all.out.find('\t')), kProject);
  EXPECT_EQ(std::count(all.out.begin(), all.out.end(), '\n'), 1) << all.out;
}

// --all on the server names each project as the register does: the server catalogues it by its
// folded schema name ("q80_ocr棟"), and neither the lines nor the dump files may show that.
TEST_F(ServerBatchOpening, AllNamesTheProjectsAsRegisteredNotFolded) {
  constexpr const char* kMixed = "OCR棟";
  estimator::data::createProjectFromTemplate(root_.root(), kMixed);
  {
    Connection first = root_.project();
    tests::fillSmallProject(first);
    Connection project = root_.catalogue().open(estimator::data::databaseName(kMixed));
    tests::fillSmallProject(project);
    Connection basic = root_.basicInfo();
    basic.exec("INSERT INTO DATATBL VALUES (?1, '2024/02/03', 'DID8SVRC\\VIZ0\\DATA\\', '', '', 0)",
               {platform::db::Value(std::string(kMixed))});
  }
  importRoot();
  tests::TempDir dumps;
  const BatchRun all = runWith({"calculate", "--root", serverName(address_), "--user", "admin", "--all", "--dump", dumps.path().string()},
                               tests::ServerFixture::kAdminPassword);
  EXPECT_EQ(all.code, kExitCalculated) << all.err;
  EXPECT_NE(all.out.find(std::string(kMixed) + "\tcalculated"), std::string::npos) << all.out;
  EXPECT_EQ(all.out.find("ocr"), std::string::npos) << all.out;
  EXPECT_TRUE(std::filesystem::exists(dumps.path() / (std::string(kMixed) + ".tsv")));
  EXPECT_FALSE(std::filesystem::exists(dumps.path() / "ocr棟.tsv"));
}

// A project that lacks a table it must hold is told to be repaired on either engine, whichever
// table the run finds gone, never in the engine's words.
TEST_F(ServerBatchOpening, AMissingTableAsksForTheRepairOnBothEngines) {
  {
    Connection project = root_.project();
    tests::fillSmallProject(project);
    project.exec("DROP TABLE 階基準");
  }
  importRoot();
  for (const std::string& root : {root_.root().string(), serverName(address_)}) {
    SCOPED_TRACE(root);
    const BatchRun r = runWith({"calculate", "--root", root, "--user", "admin", kProject}, tests::ServerFixture::kAdminPassword);
    EXPECT_EQ(r.code, kExitFailed) << r.out << r.err;
    EXPECT_NE(r.err.find("物件管理の修復を実行してください。"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("no such"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("does not exist"), std::string::npos) << r.err;
  }
}

// A compressed save of a project on the server (its schema exported) read back over it (imported
// again, the old schema set aside until the new one is registered); the master restore refuses.
class ServerBatchArchive : public ServerBatch {};

TEST_F(ServerBatchArchive, AProjectSavedFromItsSchemaComesBack) {
  {
    Connection project = root_.project();
    tests::fillSmallProject(project);
  }
  importRoot();
  tests::TempDir saves;
  const BatchRun saved = runWith({"archive", "save", "--root", serverName(address_), "--user", "admin", kProject, "--out",
                                  saves.path().string(), "--part-size", "3000"},
                                 tests::ServerFixture::kAdminPassword);
  ASSERT_EQ(saved.code, kExitCalculated) << saved.err;
  const std::filesystem::path first = saves.path() / (std::string("Q80_") + kProject + ".001");
  ASSERT_TRUE(std::filesystem::exists(first));
  const long long storeys = [&] {
    Connection project = postgres::openServerConnection(address_, server_->login, std::string("Q80_") + kProject);
    return asInt(project.query("SELECT count(*) FROM 階基準")[0][0]);
  }();
  {
    Connection project = postgres::openServerConnection(address_, server_->login, std::string("Q80_") + kProject);
    project.exec("DELETE FROM 階基準");
  }
  const BatchRun restored = runWith({"archive", "restore", "--root", serverName(address_), "--user", "admin", "--from",
                                     first.string(), "--yes"},
                                    tests::ServerFixture::kAdminPassword);
  ASSERT_EQ(restored.code, kExitCalculated) << restored.err;
  Connection project = postgres::openServerConnection(address_, server_->login, std::string("Q80_") + kProject);
  EXPECT_EQ(asInt(project.query("SELECT count(*) FROM 階基準")[0][0]), storeys);
  EXPECT_GT(storeys, 0);
  Connection basic = basicInfo();
  EXPECT_EQ(asInt(basic.query("SELECT count(*) FROM DATATBL WHERE 物件名 = ?1", {platform::db::Value(std::string(kProject))})[0][0]), 1);
}

// An exchange file of the other version imported on the server as on the embedded root: the
// project is made in the user's folder and registered there, and both calculate to the same
// dump (or, for input the checks refuse, the same error list).
class ServerBatchExchange : public ServerBatch {
 protected:
  // The project filled, the root onto the server with its empty project (as the server's set-up
  // catalogues it: a server root keeps it as a file of its own), and the project exported by the
  // batch and tagged as the other version writes it.
  std::filesystem::path exchangeFileOf(const std::function<void(Connection&)>& fill) {
    {
      Connection project = root_.project();
      fill(project);
    }
    importRoot();
    EXPECT_EQ(postgres::ServerCatalogue(address_, server_->login)
                  .attach(estimator::data::databaseName(estimator::data::templateName()), FolderKind::Master,
                          ServerFolders::dbDir(), estimator::data::templateFile(root_.root())),
              AttachResult::Attached);
    const std::filesystem::path projectFile = root_.catalogue().fileOf(*root_.catalogue().find(root_.projectDbName()));
    const BatchRun sent = runWith({"exchange", "export", "--mode", "8", "--db", projectFile.string(), "--out",
                                   files_.path().string(), "--name", "Q80_送付"},
                                  "");
    EXPECT_EQ(sent.code, 0) << sent.err;
    return tests::retaggedExchangeFile(files_.path() / "Q80_送付.Q80", "[To8.0Down]", files_.path() / "back" / "Q80_送付.Q80");
  }
  BatchRun importAs(const std::string& root, const std::filesystem::path& file, const std::string& name) {
    return runWith({"exchange", "import", "--root", root, "--user", "admin", "--mode", "8", "--from", file.string(), "--name", name},
                   tests::ServerFixture::kAdminPassword);
  }
  long long rowsOnServer(const std::string& name, const std::string& table) {
    Connection project = postgres::openServerConnection(address_, server_->login, "Q80_" + name);
    return asInt(project.query("SELECT count(*) FROM " + table)[0][0]);
  }

  tests::TempDir files_;
};

TEST_P(ServerBatchExchange, ImportsAsTheEmbeddedRootImports) {
  const std::filesystem::path file = exchangeFileOf(GetParam().fill);
  const BatchRun embedded = importAs(root_.root().string(), file, "複写");
  ASSERT_EQ(embedded.code, 0) << embedded.err;
  const BatchRun onServer = importAs(serverName(address_), file, "複写");
  ASSERT_EQ(onServer.code, 0) << onServer.err;
  EXPECT_EQ(onServer.out, "物件データ変換処理が終了しました。再計算してください\n");
  const auto entry = postgres::ServerCatalogue(address_, server_->login).find("Q80_複写");
  ASSERT_TRUE(entry.has_value());
  const auto registered = basicInfo().query("SELECT 物件フォルダ FROM DATATBL WHERE 物件名 = ?1", {Value(std::string("複写"))});
  ASSERT_EQ(registered.size(), 1u);
  EXPECT_EQ(asText(registered[0][0]), entry->folder);

  auto calculateCopy = [&](const std::string& root, const std::filesystem::path& dump) {
    return runWith({"calculate", "--root", root, "--user", "admin", "複写", "--dump", dump.string()},
                   tests::ServerFixture::kAdminPassword);
  };
  const BatchRun embeddedRun = calculateCopy(root_.root().string(), embeddedDumps_.path());
  ASSERT_EQ(embeddedRun.code, GetParam().exit) << embeddedRun.err;
  const BatchRun serverRun = calculateCopy(serverName(address_), serverDumps_.path());
  ASSERT_EQ(serverRun.code, GetParam().exit) << serverRun.err;
  const std::string dump = std::string("複写") + GetParam().suffix;
  const std::string want = slurp(embeddedDumps_.path() / dump);
  ASSERT_FALSE(want.empty());
  const std::string got = slurp(serverDumps_.path() / dump);
  EXPECT_TRUE(want == got) << tests::calc_dumps::firstDifference(want, got);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, ServerBatchExchange, testing::ValuesIn(kServerCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A name the server holds is refused before anything is loaded, with the message of a project of
// the name, and left as it was: a catalogued project, and a schema of the name left without its
// catalogue and register rows (no project, but what the repair takes back).
class ServerBatchExchangeNames : public ServerBatchExchange {};

TEST_F(ServerBatchExchangeNames, ANameTheServerHoldsIsRefused) {
  const std::filesystem::path file = exchangeFileOf(tests::fillSmallProject);
  ASSERT_EQ(importAs(serverName(address_), file, "複写").code, 0);
  Connection basic = basicInfo();
  basic.exec("DELETE FROM public.vudadi_databases WHERE name = lower(?1)", {Value(std::string("Q80_") + kProject)});
  basic.exec("DELETE FROM DATATBL WHERE 物件名 = ?1", {Value(std::string(kProject))});
  const long long storeys = rowsOnServer(kProject, "階基準"), copied = rowsOnServer("複写", "階基準");
  ASSERT_GT(storeys, 0);
  const std::size_t databases = postgres::ServerCatalogue(address_, server_->login).list().size();
  for (const std::string name : {"複写", kProject}) {
    SCOPED_TRACE(name);
    const BatchRun refused = importAs(serverName(address_), file, name);
    EXPECT_EQ(refused.code, kExitFailed) << refused.err;
    EXPECT_NE(refused.err.find("「" + name + "」は既に存在するため上書き変換できません。別の名前で変換してください"), std::string::npos)
        << refused.err;
    EXPECT_EQ(refused.out, "");
  }
  EXPECT_EQ(postgres::ServerCatalogue(address_, server_->login).list().size(), databases);
  EXPECT_FALSE(postgres::ServerCatalogue(address_, server_->login).find(std::string("Q80_") + kProject).has_value());
  EXPECT_EQ(asInt(basic.query("SELECT count(*) FROM DATATBL WHERE 物件名 IN ('複写', ?1)", {Value(std::string(kProject))})[0][0]), 1);
  EXPECT_EQ(rowsOnServer("複写", "階基準"), copied);
  EXPECT_EQ(rowsOnServer(kProject, "階基準"), storeys);
}

// A project of an older release (no 床フカシ基準; 計算情報's haunch-length flag Null, or not there
// at all) opened by the batch: on either engine the table comes with its starting row and the
// flag is 1.
class ServerBatchUpgrade : public ServerBatch {
 protected:
  void olderProjectIsBroughtUp(bool columnThere) {
    {
      Connection project = root_.project();
      tests::fillSmallProject(project);
      if (project.query("SELECT 1 FROM 計算情報").empty()) project.exec("INSERT INTO 計算情報 (キー, 鉄筋小数区分) VALUES (1, 0)");
      project.exec("UPDATE 計算情報 SET 基礎梁ハンチ長フラグ = NULL");
      project.exec("DROP TABLE 床フカシ基準");
      if (!columnThere) project.exec("ALTER TABLE 計算情報 DROP COLUMN 基礎梁ハンチ長フラグ");
    }
    importRoot();
    auto upgraded = [&](Connection project) {
      const auto rows = project.query("SELECT キー, 主筋鉄筋名称, 補強筋真数固定ピッチ FROM 床フカシ基準");
      ASSERT_EQ(rows.size(), 1u);
      EXPECT_EQ(asInt(rows[0][0]), 1);
      EXPECT_EQ(asText(rows[0][1]), "RB");
      EXPECT_EQ(asText(rows[0][2]), "200");
      const auto flags = project.query("SELECT 基礎梁ハンチ長フラグ FROM 計算情報");
      ASSERT_FALSE(flags.empty());
      for (const auto row : flags) EXPECT_EQ(asInt(row[0], -1), 1);
    };
    const BatchRun embedded = runWith(calculate(root_.root().string(), embeddedDumps_.path()), tests::ServerFixture::kAdminPassword);
    ASSERT_EQ(embedded.code, kExitCalculated) << embedded.err;
    upgraded(root_.project());
    const BatchRun onServer = runWith(calculate(serverName(address_), serverDumps_.path()), tests::ServerFixture::kAdminPassword);
    ASSERT_EQ(onServer.code, kExitCalculated) << onServer.err;
    upgraded(postgres::openServerConnection(address_, server_->login, std::string("Q80_") + kProject));
  }
};

TEST_F(ServerBatchUpgrade, TheFlagColumnThereButNull) { olderProjectIsBroughtUp(true); }
TEST_F(ServerBatchUpgrade, TheFlagColumnAdded) { olderProjectIsBroughtUp(false); }

// A wrong password of the program's user, or of the server's role, is a refused login (exit 5)
// that names neither password; a server entry that does not parse is wrong usage.
class ServerBatchLogin : public ServerBatch {};

TEST_F(ServerBatchLogin, WrongPasswordsAreRefusedWithoutNamingThem) {
  importRoot();
  const BatchRun wrongUser = runWith(calculate(serverName(address_), serverDumps_.path()), "not-the-password");
  EXPECT_EQ(wrongUser.code, kExitRefused) << wrongUser.err;
  EXPECT_EQ(wrongUser.err.find("not-the-password"), std::string::npos);

  tests::TempDir pass;
  const std::filesystem::path file = pass.path() / "password";
  std::ofstream(file) << "wrong-role-password\n";
  std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  const std::string before = std::getenv(postgres::kPassFileVariable);
  ::setenv(postgres::kPassFileVariable, file.c_str(), 1);
  const BatchRun wrongRole = runWith(calculate(serverName(address_), serverDumps_.path()), tests::ServerFixture::kAdminPassword);
  ::setenv(postgres::kPassFileVariable, before.c_str(), 1);
  EXPECT_EQ(wrongRole.code, kExitRefused) << wrongRole.err;
  EXPECT_EQ(wrongRole.err.find("wrong-role-password"), std::string::npos) << wrongRole.err;
  EXPECT_TRUE(slurp(serverDumps_.path() / (std::string(kProject) + ".tsv")).empty());

  const BatchRun malformed = runWith(calculate("pg:nowhere", serverDumps_.path()), tests::ServerFixture::kAdminPassword);
  EXPECT_EQ(malformed.code, kExitUsage);
}

}  // namespace
