// The marks of the root's files: a file in a master's or the template's place that is not
// that database is refused with the root left as it was; files of an earlier build are
// recognised and marked; an up-to-date root is not written at all; new files and folders are
// for owner and group only.
#include <sys/stat.h>

#include <functional>
#include <set>

#include <gtest/gtest.h>

#include "estimator/data/builder.h"
#include "estimator/data/file_mark.h"
#include "estimator/data/migrations.h"
#include "estimator/data/schema.h"
#include "tests/estimator/data/data_fixture.h"

namespace {

namespace fs = std::filesystem;
using estimator::data::buildServerRoot;
using estimator::data::masterFile;
using estimator::data::templateFile;
using platform::db::Connection;

void removeMarks(const fs::path& file, int userVersion) {
  Connection db = Connection::openFile(file, true);
  db.execScript("PRAGMA application_id = 0; PRAGMA user_version = " + std::to_string(userVersion) + ";");
}

// A new SQLite file made by some other program.
void foreignFile(const fs::path& file, const std::string& script) {
  fs::remove(file);
  Connection db = Connection::openFile(file, false);
  db.execScript(script);
}

struct SwapCase {
  const char* name;
  const char* kind;  // the database whose file is replaced
  std::function<void(const fs::path& root, const fs::path& file)> swap;
  const char* found;  // a piece of the message: what the file was found to be
};

const SwapCase kSwaps[] = {
    {"another master", "ＲＣ単重マスター",
     [](const fs::path& root, const fs::path& file) {
       fs::copy_file(masterFile(root, "ＲＣ定尺マスター"), file, fs::copy_options::overwrite_existing);
     },
     "Q80_ＲＣ定尺マスター の印があるファイルです。"},
    {"another master of an earlier build", "ＲＣ単重マスター",
     [](const fs::path& root, const fs::path& file) {
       fs::copy_file(masterFile(root, "ＲＣ定尺マスター"), file, fs::copy_options::overwrite_existing);
       removeMarks(file, 0);
     },
     "印のない、Q80_ＲＣ定尺マスター の表を持つデータベースです。"},
    {"a project's file", "ＲＣ部位別基準マスター",
     [](const fs::path& root, const fs::path& file) {
       fs::copy_file(templateFile(root), file, fs::copy_options::overwrite_existing);
     },
     "物件データベース の印があるファイルです。"},
    {"an unmarked project's file", "ＲＣ部位別基準マスター",
     [](const fs::path& root, const fs::path& file) {
       fs::copy_file(templateFile(root), file, fs::copy_options::overwrite_existing);
       removeMarks(file, 3);
     },
     "印のない、物件データベース の表を持つデータベースです。"},
    {"a master in the template's place", "ＲＣ空ＤＢ",
     [](const fs::path& root, const fs::path& file) {
       fs::copy_file(masterFile(root, "ＲＣ基本情報"), file, fs::copy_options::overwrite_existing);
     },
     "Q80_ＲＣ基本情報 の印があるファイルです。"},
    {"a foreign SQLite file", "ＲＣ単重マスター",
     [](const fs::path&, const fs::path& file) {
       foreignFile(file, "CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT); INSERT INTO notes VALUES (1, 'x');");
     },
     "表 notes を持つ、この製品のものではない SQLite データベースです。"},
    {"a foreign SQLite file with the master's table name", "ＲＣ単重マスター",
     [](const fs::path&, const fs::path& file) { foreignFile(file, "CREATE TABLE 単重 (id INTEGER, w REAL);"); },
     "表 単重 を持つ、この製品のものではない SQLite データベースです。"},
    {"an SQLite file without tables", "ＲＣ名称マスター",
     [](const fs::path&, const fs::path& file) { foreignFile(file, "PRAGMA user_version = 7;"); },
     "表のない SQLite データベースです。"},
    {"another program's marked file", "ＲＣ名称マスター",
     [](const fs::path&, const fs::path& file) {
       foreignFile(file, "PRAGMA application_id = 305419896; CREATE TABLE t (a);");
     },
     "application_id 0x12345678"},
    {"a file in WAL mode", "ＲＣ名称マスター",
     [](const fs::path&, const fs::path& file) { foreignFile(file, "PRAGMA journal_mode = WAL; CREATE TABLE t (a);"); },
     "WAL モード"},
    {"an unknown kind of ours", "ＲＣ名称マスター",
     [](const fs::path&, const fs::path& file) {
       Connection db = Connection::openFile(file, true);
       db.execScript("PRAGMA user_version = 990001;");
     },
     "種類コード 99 の印があるファイルです。"},
    {"the master without a table it must hold", "ＲＣ単重マスター",
     [](const fs::path&, const fs::path& file) { Connection::openFile(file, true).exec("DROP TABLE 単重"); },
     "表「単重」がありません。"},
    {"the master with a table of another form", "ＲＣ単重マスター",
     [](const fs::path&, const fs::path& file) {
       Connection::openFile(file, true).execScript("DROP TABLE 単重; CREATE TABLE 単重 (キー tinyint, 単重 money);");
     },
     "表「単重」が「計算基準」で始まっていません（「キー」）。"},
};

void PrintTo(const SwapCase& c, std::ostream* os) { *os << c.name; }

class SwappedDatabase : public ::testing::TestWithParam<SwapCase> {};

TEST_P(SwappedDatabase, IsRefusedNamingTheFileAndTheRootStaysAsItWas) {
  const SwapCase& c = GetParam();
  tests::TempDir dir;
  const fs::path root = dir / "root";
  tests::data::copySharedRoot(root);
  const fs::path file = tests::data::fileOf(root, c.kind);
  c.swap(root, file);
  // A master that is missing would be built: it is not, since nothing is written.
  fs::remove(masterFile(root, "ＲＣ構造マスター"));
  const auto before = tests::data::snapshot(root);
  try {
    buildServerRoot(root);
    FAIL() << "not refused";
  } catch (const estimator::data::WrongDatabase& e) {
    const std::string what = e.what();
    EXPECT_NE(what.find(file.string()), std::string::npos) << what;
    EXPECT_NE(what.find(c.found), std::string::npos) << what;
  }
  EXPECT_TRUE(tests::data::snapshot(root) == before);
  EXPECT_FALSE(fs::exists(masterFile(root, "ＲＣ構造マスター")));
}

INSTANTIATE_TEST_SUITE_P(Cases, SwappedDatabase, ::testing::ValuesIn(kSwaps),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(FileMarks, AnUpToDateRootIsLeftByteIdentical) {
  tests::TempDir dir;
  const fs::path root = dir / "root";
  estimator::data::BuildOptions options;
  options.adminPassword = [] { return std::optional<std::string>("pw"); };
  buildServerRoot(root, options);
  const auto first = tests::data::snapshot(root);
  for (int run = 0; run < 2; ++run) {
    const auto report = buildServerRoot(root, options);
    EXPECT_TRUE(report.created.empty());
    EXPECT_TRUE(report.upgraded.empty());
    EXPECT_TRUE(report.stepsRun.empty());
    EXPECT_TRUE(report.loginExists);
    EXPECT_TRUE(tests::data::snapshot(root) == first) << "run " << run;
  }
}

TEST(FileMarks, FilesOfAnEarlierBuildAreRecognisedAndMarkedOnce) {
  tests::TempDir dir;
  const fs::path root = dir / "root";
  tests::data::copySharedRoot(root);
  for (const std::string& kind : tests::data::allKinds())
    removeMarks(tests::data::fileOf(root, kind), estimator::data::schemaLevel(kind));
  const auto report = buildServerRoot(root);
  EXPECT_EQ(report.upgraded.size(), tests::data::allKinds().size());
  EXPECT_EQ(report.stepsRun.size(), tests::data::allKinds().size());
  for (const std::string& step : report.stepsRun) EXPECT_NE(step.find(": mark the file as "), std::string::npos) << step;
  for (const std::string& kind : tests::data::allKinds()) {
    SCOPED_TRACE(kind);
    auto db = tests::data::openKind(root, kind);
    EXPECT_TRUE(estimator::data::isMarked(db));
    EXPECT_EQ(estimator::data::recordedLevel(db), estimator::data::schemaLevel(kind));
    EXPECT_TRUE(estimator::data::identify(db, kind).problem.empty());
  }
  const auto marked = tests::data::snapshot(root);
  EXPECT_TRUE(buildServerRoot(root).upgraded.empty());
  EXPECT_TRUE(tests::data::snapshot(root) == marked);
}

// Files of an earlier build carry no marks: their tables alone must tell every kind apart.
TEST(FileMarks, NoUnmarkedFileIsTakenForAnotherKind) {
  tests::TempDir dir;
  for (const std::string& kind : tests::data::allKinds()) {
    const fs::path copy = dir / (std::to_string(estimator::data::kindCode(kind)) + ".mdf");
    fs::copy_file(tests::data::fileOf(tests::data::sharedRoot(), kind), copy);
    removeMarks(copy, estimator::data::schemaLevel(kind));
    Connection db = Connection::openFile(copy, true);
    EXPECT_TRUE(estimator::data::identify(db, kind).problem.empty()) << kind;
    for (const std::string& other : tests::data::allKinds()) {
      if (other != kind) {
        EXPECT_FALSE(estimator::data::identify(db, other).problem.empty()) << kind << " as " << other;
      }
    }
  }
}

TEST(FileMarks, KindCodesAreDistinctAndFixed) {
  std::set<int> codes;
  for (const std::string& kind : tests::data::allKinds()) {
    const int code = estimator::data::kindCode(kind);
    EXPECT_GT(code, 0) << kind;
    EXPECT_EQ(estimator::data::kindOfCode(code), kind);
    codes.insert(code);
  }
  EXPECT_EQ(codes.size(), tests::data::allKinds().size());
  EXPECT_EQ(estimator::data::kindCode("ＲＣ空ＤＢ"), 1);
  EXPECT_EQ(estimator::data::kindCode("ＲＣ基本情報"), 10);
  EXPECT_EQ(estimator::data::kindCode("ＲＣ基準値マスター"), 23);
  EXPECT_EQ(estimator::data::kApplicationId, 0x56554441);
}

TEST(FileModes, NewFilesAreForOwnerAndGroupOnly) {
  const mode_t saved = ::umask(022);
  tests::TempDir dir;
  const fs::path root = dir / "new" / "root";
  buildServerRoot(root);
  estimator::data::createProjectFromTemplate(root, "試験");
  ::umask(saved);
  const auto fileMode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::group_write;
  // Every folder it makes keeps its group on down, so that what any user of the office makes
  // below takes the group the root is given (chgrp -R), whatever that user's own group.
  const auto folderMode = fs::perms::owner_all | fs::perms::group_all | fs::perms::set_gid;
  EXPECT_EQ(fs::status(dir / "new").permissions(), folderMode);
  int files = 0;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    SCOPED_TRACE(e.path().string());
    EXPECT_EQ(e.status().permissions(), e.is_directory() ? folderMode : fileMode);
    files += e.is_regular_file();
  }
  EXPECT_EQ(files, 20);  // fourteen masters, the template, the older versions' three, the catalogue, the project
}

// A root made in a folder that keeps its group on down (set-group, as an office's shared folder
// is) keeps it too: every folder of the root carries the bit, so what is made below is the group's.
TEST(FileModes, AFolderThatKeepsItsGroupOnDownGivesTheBitToEveryFolderOfTheRoot) {
  tests::TempDir dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 02770), 0);
  const mode_t saved = ::umask(022);
  const fs::path root = dir / "root";
  buildServerRoot(root);
  ::umask(saved);
  const auto folderMode = fs::perms::owner_all | fs::perms::group_all | fs::perms::set_gid;
  EXPECT_EQ(fs::status(root).permissions(), folderMode);
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_directory()) continue;
    EXPECT_EQ(e.status().permissions(), folderMode) << e.path();
  }
}

}  // namespace
