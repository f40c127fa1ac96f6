// The server-root builder: what it creates, that a second run changes nothing, that existing
// databases are upgraded and never replaced, the first login and the project fixture.
#include <fstream>

#include <gtest/gtest.h>

#include "estimator/data/builder.h"
#include "estimator/data/schema.h"
#include "platform/crypto/password.h"
#include "platform/db/catalogue.h"
#include "platform/db/error.h"
#include "tests/estimator/data/data_fixture.h"

namespace {

namespace fs = std::filesystem;
using estimator::data::BuildOptions;
using estimator::data::buildServerRoot;
using platform::db::asText;
using tests::data::count;
using tests::data::openKind;

// Builds options whose password callback answers with pw and counts its calls through asked. A
// nullopt answer stands for no password given, which differs from an empty string. The callback
// keeps the raw pointer, so the counter must outlive the build.
BuildOptions withPassword(std::string user, std::optional<std::string> pw, int* asked = nullptr) {
  BuildOptions o;
  o.adminUser = std::move(user);
  o.adminPassword = [pw, asked] {
    if (asked) ++*asked;
    return pw;
  };
  return o;
}

// Checks the catalogue from both sides: each master is found and can be opened, and the total
// equals the number of masters, so neither the template nor a stray entry can be listed.
TEST(Builder, CataloguesEveryMasterAndLeavesTheTemplateUncatalogued) {
  const fs::path& root = tests::data::sharedRoot();
  platform::db::Catalogue cat{platform::db::ServerRoot(root)};
  for (const std::string& name : estimator::data::masterNames()) {
    SCOPED_TRACE(name);
    const auto e = cat.find(estimator::data::databaseName(name));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->kind, platform::db::FolderKind::Master);
    EXPECT_EQ(e->folder, platform::db::ServerFolders::mstDir());
    // Finding an entry shows only that it is listed; opening it shows that a usable database
    // stands behind it.
    EXPECT_NO_THROW(cat.open(e->name));
  }
  EXPECT_FALSE(cat.find("Q80_ＲＣ空ＤＢ"));
  EXPECT_TRUE(fs::is_regular_file(estimator::data::templateFile(root)));
  EXPECT_EQ(cat.entries().size(), estimator::data::masterNames().size());
  // Any other extension here would be something left behind by the build, such as a file with a
  // .building- suffix.
  for (const auto& dir : {platform::db::ServerFolders::mstDir(), platform::db::ServerFolders::dbDir()})
    for (const auto& f : fs::directory_iterator(platform::db::ServerRoot(root).native(dir)))
      EXPECT_TRUE(f.path().extension() == ".mdf") << f.path();
}

TEST(Builder, RegistersTheServerDrive) {
  auto db = openKind(tests::data::sharedRoot(), "ＲＣ基本情報");
  auto r = db.query("SELECT ServerDrive FROM 基本情報 WHERE キー = 0");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(asText(r[0][0]), estimator::data::serverDriveOf(tests::data::sharedRoot()));
  // The comparison above would also hold if both sides were empty, so a drive must really be
  // there.
  EXPECT_FALSE(asText(r[0][0]).empty());
}

TEST(Builder, SecondRunChangesNothingAndKeepsCompanyEdits) {
  tests::TempDir dir;
  const fs::path root = dir / "root";
  buildServerRoot(root);
  {
    // The block closes these connections before the databases are dumped and the second build
    // runs. The edits touch three different masters, so a rebuild of any one of them would show.
    auto names = openKind(root, "ＲＣ名称マスター");
    names.exec("UPDATE 鉄筋名称 SET 変更名称 = ?1 WHERE 材種コード = '4'", {std::string("SD345 社内")});
    auto anchor = openKind(root, "ＲＣ定着マスター");
    anchor.exec("UPDATE 定着 SET Ｓ１径倍 = 48 WHERE 計算基準 = 0 AND コンクリート強度 = '3' AND 材種コード = '4'");
    auto errors = openKind(root, "ＲＣエラーファイル");
    errors.exec("UPDATE エラーＦ SET メッセージ = ?1 WHERE エラーNO = 'W10400'", {std::string("社内の文言")});
  }
  // The dumps are taken after the edits, so the baseline holds the company's values and not the
  // delivered ones.
  std::map<std::string, std::string> before;
  for (const std::string& k : tests::data::allKinds()) {
    auto db = openKind(root, k);
    before[k] = tests::data::dump(db);
  }
  const auto report = buildServerRoot(root);
  EXPECT_TRUE(report.created.empty());
  EXPECT_TRUE(report.upgraded.empty());
  EXPECT_TRUE(report.stepsRun.empty());
  for (const std::string& k : tests::data::allKinds()) {
    SCOPED_TRACE(k);
    auto db = openKind(root, k);
    EXPECT_TRUE(tests::data::dump(db) == before[k]);  // (the dumps are too long to print)
  }
  auto names = openKind(root, "ＲＣ名称マスター");
  // Equal dumps would not reveal an UPDATE that matched no row; reading the value back shows that
  // the edit was really made and then kept.
  EXPECT_EQ(asText(names.query("SELECT 変更名称 FROM 鉄筋名称 WHERE 材種コード = '4'")[0][0]), "SD345 社内");
}

// Imitates an older master by dropping a column, and puts a company value beside it. The upgrade
// has to restore the first without losing the second.
TEST(Builder, UpgradesAnExistingMasterInsteadOfReplacingIt) {
  tests::TempDir dir;
  const fs::path root = dir / "root";
  buildServerRoot(root);
  {
    auto db = openKind(root, "ＲＣ部位別基準マスター");
    db.exec("ALTER TABLE 梁基準２ DROP COLUMN 縦補強１ピッチ");
    db.exec("UPDATE 柱基準 SET 定着径倍 = 45 WHERE 計算基準 = 2");
  }
  const auto report = buildServerRoot(root);
  ASSERT_EQ(report.upgraded, std::vector<std::string>{"Q80_ＲＣ部位別基準マスター"});
  // One missing column gives one step, and the step's text names that column.
  ASSERT_EQ(report.stepsRun.size(), 1u);
  EXPECT_NE(report.stepsRun[0].find("縦補強１ピッチ"), std::string::npos);
  auto db = openKind(root, "ＲＣ部位別基準マスター");
  // The restored column is expected at the end of the table, where SQLite's ADD COLUMN puts it.
  EXPECT_EQ(db.columnNames("梁基準２").back(), "縦補強1ピッチ");
  // All five rows must hold 0. A NULL would not satisfy "= 0" in SQL, so a column added without a
  // value would give a count of 0 here.
  EXPECT_EQ(count(db, "SELECT count(*) FROM 梁基準２ WHERE 縦補強１ピッチ = 0"), 5);
  // Here count() reads a plain value, as it returns the first cell of any query. 45 is the value
  // set before the upgrade.
  EXPECT_EQ(count(db, "SELECT 定着径倍 FROM 柱基準 WHERE 計算基準 = 2"), 45);
}

TEST(Builder, MakesTheTemplateAgainWhenItLacksATableOfTheSchema) {
  tests::TempDir dir;
  const fs::path root = dir / "root";
  buildServerRoot(root);
  {
    auto db = openKind(root, estimator::data::templateName());
    db.exec("DROP TABLE 雑基準");
  }
  const auto report = buildServerRoot(root);
  // The template made again is reported as upgraded under its database name.
  EXPECT_EQ(report.upgraded, std::vector<std::string>{"Q80_ＲＣ空ＤＢ"});
  auto db = openKind(root, estimator::data::templateName());
  EXPECT_TRUE(db.tableExists("雑基準"));
  // A further run finds nothing to do, so the new template meets the check that caused the old one
  // to be made again.
  EXPECT_TRUE(buildServerRoot(root).upgraded.empty());
}

// The build must throw and leave the bytes alone: whatever lies in a master's place may be
// somebody's data, so it is not overwritten.
TEST(Builder, RefusesToReplaceAFileThatIsNoDatabase) {
  tests::TempDir dir;
  const fs::path root = dir / "root";
  buildServerRoot(root);
  const fs::path file = estimator::data::masterFile(root, "ＲＣ単位マスター");
  fs::remove(file);
  { std::ofstream(file) << "not a database"; }
  EXPECT_THROW(buildServerRoot(root), platform::db::Error);
  std::ifstream in(file);
  // Stream iterators keep blanks, which reading with >> would skip, so the whole content is
  // compared.
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "not a database");
}

TEST(Builder, RemovesAHalfBuiltFileOfAnEarlierRun) {
  tests::TempDir dir;
  const fs::path root = dir / "root";
  // The folders must exist first, since an ofstream does not create them.
  platform::db::ServerRoot(root).createFolders();
  // The suffix is joined to the string because the path operator / would make it a child of the
  // file.
  const fs::path stale = fs::path(estimator::data::masterFile(root, "ＲＣ構造マスター").string() + ".building-1");
  { std::ofstream(stale) << "half"; }
  buildServerRoot(root);
  EXPECT_FALSE(fs::exists(stale));
}

struct LoginCase {
  const char* name;
  std::optional<std::string> password;
  bool created;
};
// The last case separates an empty password from none: "" still creates a login, while nullopt
// creates no row.
const LoginCase kLogins[] = {
    {"no password given", std::nullopt, false},
    {"a password", std::string("s3cret"), true},
    {"an empty password", std::string(""), true},
};

class FirstLogin : public ::testing::TestWithParam<LoginCase> {};

// Runs each case on a fresh root. Where a login was created, it builds again with another password
// to show that the first one stays.
TEST_P(FirstLogin, IsCreatedOnlyWhenAPasswordIsGivenAndNeverReplaced) {
  tests::TempDir dir;
  const fs::path root = dir / "root";
  const auto& c = GetParam();
  int asked = 0;
  const auto report = buildServerRoot(root, withPassword(" Admin ", c.password, &asked));
  // The callback is asked once even when it has no password to give.
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(report.loginCreated, c.created);
  auto db = openKind(root, "ＲＣ基本情報");
  auto rows = db.query("SELECT ユーザー名, PASSWORD, 権限２, 物件フォルダ FROM ログイン");
  ASSERT_EQ(rows.size(), c.created ? 1u : 0u);
  // Without a login there is no row to look at below.
  if (!c.created) return;
  // The blanks around " Admin " are gone from the stored name.
  EXPECT_EQ(asText(rows[0][0]), "Admin");
  EXPECT_TRUE(platform::crypto::isHashedPassword(asText(rows[0][1])));
  EXPECT_TRUE(platform::crypto::verifyPassword(*c.password, asText(rows[0][1])));
  // Two characters and 18 blanks make a text of 20.
  EXPECT_EQ(asText(rows[0][2]), "11" + std::string(18, ' '));
  EXPECT_TRUE(platform::db::isNull(rows[0][3]));
  // Kept as the stored text, so the comparison at the end notices even a new hash of the same
  // password.
  const std::string stored = asText(rows[0][1]);
  // A second run with another password neither asks nor changes the login; the name is
  // found in any width.
  int askedAgain = 0;
  // The name differs from "Admin" in case as well as in width, and still counts as the same login.
  const auto again = buildServerRoot(root, withPassword("ａｄｍｉｎ", std::string("other"), &askedAgain));
  EXPECT_EQ(askedAgain, 0);
  EXPECT_TRUE(again.loginExists);
  EXPECT_FALSE(again.loginCreated);
  EXPECT_EQ(asText(db.query("SELECT PASSWORD FROM ログイン")[0][0]), stored);
}

// Test names may hold only letters, digits and underscores, so the index is used instead of the
// case's name with its blanks.
INSTANTIATE_TEST_SUITE_P(Cases, FirstLogin, ::testing::ValuesIn(kLogins),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(Builder, RefusesAnEmptyOrLongLoginName) {
  tests::TempDir dir;
  EXPECT_THROW(buildServerRoot(dir / "a", withPassword("  ", std::string("x"))), std::invalid_argument);
  // 21 letters are too long. Each call has its own root, so the first refusal cannot affect the
  // second.
  EXPECT_THROW(buildServerRoot(dir / "b", withPassword(std::string(21, 'a'), std::string("x"))), std::invalid_argument);
}

TEST(ProjectFixture, CopiesTheTemplateAndCataloguesTheProject) {
  tests::TempDir dir;
  const fs::path root = dir / "root";
  buildServerRoot(root);
  const std::string folder = platform::db::ServerFolders::dataDir() + "社内\\";
  const std::string db = estimator::data::createProjectFromTemplate(root, "試験物件", folder);
  EXPECT_EQ(db, "Q80_試験物件");
  platform::db::Catalogue cat{platform::db::ServerRoot(root)};
  const auto e = cat.find(db);
  ASSERT_TRUE(e);
  EXPECT_EQ(e->kind, platform::db::FolderKind::Current);
  EXPECT_EQ(e->folder, folder);
  auto conn = cat.open(db);
  EXPECT_TRUE(conn.tableExists("柱基準"));
  EXPECT_TRUE(conn.tableExists("計算情報"));
  // The project takes over the tables of the template, and this one starts without rows.
  EXPECT_EQ(count(conn, "SELECT count(*) FROM 柱基準"), 0);
  // A name already in use is refused instead of replacing the project.
  EXPECT_THROW(estimator::data::createProjectFromTemplate(root, "試験物件", folder), platform::db::Error);
  // The name becomes part of a file name, so an empty one, a parent folder, either slash and a
  // drive colon are refused.
  for (const char* bad : {"", "..", "a/b", "a\\b", "c:d"})
    EXPECT_THROW(estimator::data::createProjectFromTemplate(root, bad), std::invalid_argument) << bad;
}

}  // namespace
