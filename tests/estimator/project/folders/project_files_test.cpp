// A project's file set moves and goes as one, data file last.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "estimator/project/project_files.h"
#include "tests/support/temp_dir.h"

namespace estimator::project {
namespace {

namespace fs = std::filesystem;

struct FileNameCase {
  const char* name;
  bool project;
  const char* db;
};
class ProjectFileNameTest : public ::testing::TestWithParam<FileNameCase> {};
TEST_P(ProjectFileNameTest, KnowsTheMembersOfASet) {
  EXPECT_EQ(isProjectFileName(GetParam().name), GetParam().project);
  EXPECT_EQ(databaseOfDataFile(GetParam().name), GetParam().db);
}
INSTANTIATE_TEST_SUITE_P(Names, ProjectFileNameTest,
                         ::testing::Values(FileNameCase{"Q80_A.mdf", true, "Q80_A"}, FileNameCase{"Q80_A.MDF", true, "Q80_A"},
                                           FileNameCase{"Q80_A.ldf", true, ""}, FileNameCase{"Q80_A.LDF", true, ""},
                                           FileNameCase{"Q80_A.mdf-journal", true, ""}, FileNameCase{"Q80_A.mdf-wal", true, ""},
                                           FileNameCase{"Q80_A.txt", false, ""}, FileNameCase{"A.mdf", false, "A"},
                                           FileNameCase{"q80_A.mdf", false, "q80_A"}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

class ProjectFilesTest : public ::testing::Test {
 protected:
  tests::TempDir dir;
  fs::path a = dir / "a", b = dir / "b";
  void SetUp() override {
    fs::create_directories(a);
    fs::create_directories(b);
  }
  void put(const fs::path& f, const std::string& text) { std::ofstream(f) << text; }
  std::string read(const fs::path& f) {
    std::ifstream in(f);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(ProjectFilesTest, MovesTheWholeSetAndDropsStaleCompanionsAtTheTarget) {
  put(a / "Q80_P.mdf", "data");
  put(a / "Q80_P.ldf", "log");
  put(b / "Q80_P.mdf-journal", "stale");
  put(a / "Q80_PX.mdf", "other");
  moveProjectFiles("Q80_P", a, b);
  EXPECT_EQ(read(b / "Q80_P.mdf"), "data");
  EXPECT_EQ(read(b / "Q80_P.ldf"), "log");
  EXPECT_FALSE(fs::exists(b / "Q80_P.mdf-journal"));
  EXPECT_FALSE(fs::exists(a / "Q80_P.mdf"));
  EXPECT_TRUE(fs::exists(a / "Q80_PX.mdf"));
}

TEST_F(ProjectFilesTest, AFailedMoveIsUndone) {
  put(a / "Q80_P.mdf", "data");
  put(a / "Q80_P.ldf", "log");
  fs::create_directory(b / "Q80_P.mdf");
  EXPECT_THROW(moveProjectFiles("Q80_P", a, b), fs::filesystem_error);
  EXPECT_EQ(read(a / "Q80_P.mdf"), "data");
  EXPECT_EQ(read(a / "Q80_P.ldf"), "log");
  EXPECT_FALSE(fs::exists(b / "Q80_P.ldf"));
}

// A move to another file system copies the file whole under a name of its own: a link planted
// where the copy was once made ("<name>.moving") is never written through.
TEST_F(ProjectFilesTest, AMoveToAnotherFileSystemFollowsNoPlantedLink) {
  const fs::path shm = "/dev/shm";
  std::error_code ec;
  struct stat here {}, there {};
  if (!fs::is_directory(shm, ec) || ::stat(shm.c_str(), &there) != 0 || ::stat(dir.path().c_str(), &here) != 0 ||
      here.st_dev == there.st_dev)
    GTEST_SKIP() << "no second file system at /dev/shm";
  const tests::TempDir other(shm);
  put(other / "Q80_P.mdf", "data");
  put(dir / "outside", "theirs");
  fs::create_symlink(dir / "outside", b / "Q80_P.mdf.moving");
  moveProjectFiles("Q80_P", other.path(), b);
  EXPECT_EQ(read(b / "Q80_P.mdf"), "data");
  EXPECT_EQ(read(dir / "outside"), "theirs");
  EXPECT_FALSE(fs::exists(other / "Q80_P.mdf"));
  EXPECT_EQ(std::distance(fs::directory_iterator(b), fs::directory_iterator()), 2) << "the file and the link";
}

TEST_F(ProjectFilesTest, DeleteTakesTheDataFileLast) {
  put(a / "Q80_P.mdf", "data");
  put(a / "Q80_P.ldf", "log");
  const auto set = projectFileSet(a, "Q80_P");
  ASSERT_EQ(set.size(), 2u);
  EXPECT_EQ(set.back().filename(), "Q80_P.mdf");
  deleteProjectFiles("Q80_P", a);
  EXPECT_TRUE(fs::is_empty(a));
}

}  // namespace
}  // namespace estimator::project
