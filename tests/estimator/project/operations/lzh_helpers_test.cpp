// The archive helpers of the compressed save: their messages, the archive's name beside a
// folder, and the emptying of the work folders.
#include <gtest/gtest.h>

#include <fstream>

#include "estimator/project/operations/lzh_helpers.h"
#include "tests/estimator/project/operations/operations_fixture.h"

namespace estimator::project::operations {
namespace {

namespace fs = std::filesystem;

// Packs real files under the test server's root, unpacks them and compares the bytes, then checks
// how failures are reported and how the work folders are cleared. The helpers signal success
// differently: Lzh_Compress and Lzh_CompressToFolder return true on an error, Lzh_Extract returns
// 0 when it worked and -1 for a damaged archive, and Lzh_CheckArchive returns -1 for a good one.
// Read each expectation with that in mind.
class LzhHelpersTest : public tests::OperationsFixture {
 protected:
  fs::path work() const { return server.root().dir() / "lzh"; }
  fs::path file(const std::string& name, const std::string& text) {
    fs::create_directories(work());
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is handed to an archiver call.
    std::ofstream(work() / name) << text;
    return work() / name;
  }
};

TEST_F(LzhHelpersTest, PackAndUnpackWithTheArchiversCommands) {
  EXPECT_EQ(Lzh_CheckVersion(), -1);
  EXPECT_EQ(Lzh_CheckRunning(), 0);
  const fs::path mdf = file("abc.mdf", std::string(10000, 'x') + "data");
  // The "out" folder does not exist yet: the archive's path is worked out from the names alone,
  // abc.mdf giving abc.lzh.
  EXPECT_EQ(lzhArchiveInFolder(mdf, work() / "out"), work() / "out" / "abc.lzh");
  fs::create_directories(work() / "out");
  EXPECT_FALSE(Lzh_CompressToFolder("a", mdf, work() / "out", prompt));
  const fs::path arc = work() / "out" / "abc.lzh";
  EXPECT_EQ(Lzh_CheckArchive(arc, prompt), -1);
  EXPECT_EQ(Lzh_FindMdf(arc), "abc.mdf");
  // A destination folder holding blanks is taken as it is.
  EXPECT_EQ(Lzh_Extract("e", arc, work() / "with blank", prompt), 0);
  std::ifstream back(work() / "with blank" / "abc.mdf");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(back), {}), std::string(10000, 'x') + "data");
  EXPECT_TRUE(prompt.shown.empty()) << tests::shownTexts(prompt);

  // A folder needs "-r".
  fs::create_directories(work() / "set" / "sub");
  std::ofstream(work() / "set" / "sub" / "a.dav") << "dav";
  // True means failure here: without "-r" the folder is refused with a message, and the next call
  // succeeds on the same paths.
  EXPECT_TRUE(Lzh_Compress("a", work() / "set", work() / "set.lzh", prompt));
  EXPECT_TRUE(shown("ファイルの圧縮中にエラーが発生しました。"));
  EXPECT_FALSE(Lzh_Compress("a -r", work() / "set", work() / "set.lzh", prompt));
  // This archive holds a .dav file and no .mdf, so the search returns an empty name.
  EXPECT_EQ(Lzh_FindMdf(work() / "set.lzh"), "");
}

// "a -r" adds to the archive named after the file, so a database's .mdf and .ldf go into one;
// "e" extracts them without their stored folders, replacing a file of the name.
TEST_F(LzhHelpersTest, AddsFillOneArchiveAndExtractionDropsFolders) {
  const fs::path mdf = file("Q80_x.mdf", "mdf"), ldf = file("Q80_x.ldf", "ldf");
  fs::create_directories(work() / "out");
  EXPECT_FALSE(Lzh_CompressToFolder("a -r", mdf, work() / "out", prompt));
  // Q80_x.ldf has the same stem as Q80_x.mdf, so this call adds to the Q80_x.lzh made just before
  // and does not replace it.
  EXPECT_FALSE(Lzh_CompressToFolder("a -r", ldf, work() / "out", prompt));
  const fs::path arc = work() / "out" / "Q80_x.lzh";
  EXPECT_EQ(Lzh_FindMdf(arc), "Q80_x.mdf");
  fs::create_directories(work() / "set" / "sub");
  std::ofstream(work() / "set" / "sub" / "a.dav") << "dav";
  EXPECT_FALSE(Lzh_Compress("a -r", work() / "set", arc, prompt));
  const fs::path to = work() / "to";
  fs::create_directories(to);
  // An older file of the same name, there to show that extraction overwrites it.
  std::ofstream(to / "a.dav") << "old";
  EXPECT_EQ(Lzh_Extract("e", arc, to, prompt), 0);
  const auto text = [](const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(text(to / "Q80_x.mdf"), "mdf");
  EXPECT_EQ(text(to / "Q80_x.ldf"), "ldf");
  EXPECT_EQ(text(to / "a.dav"), "dav");
  // Two database files and a.dav make three; a restored "sub" folder would be a fourth entry.
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(to)) ++entries;
  EXPECT_EQ(entries, 3u);  // no folders
  EXPECT_TRUE(prompt.shown.empty()) << tests::shownTexts(prompt);
}

TEST_F(LzhHelpersTest, DamagedArchivesAndMissingSourcesAreSaid) {
  const fs::path bad = file("bad.lzh", "not an archive");
  EXPECT_EQ(Lzh_Extract("e", bad, work() / "x", prompt), -1);
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].title, "Check Archive Error");
  EXPECT_NE(prompt.shown[0].text.find("は LHx形式で圧縮されたファイルでないか、壊れている可能性があります。"), std::string::npos);
  // The archive is checked before anything is written, so the destination folder is not even
  // created.
  EXPECT_FALSE(fs::exists(work() / "x"));
  EXPECT_TRUE(Lzh_Compress("a", work() / "missing.mdf", work() / "m.lzh", prompt));
  EXPECT_FALSE(fs::exists(work() / "m.lzh"));
}

TEST_F(LzhHelpersTest, WorkFoldersAreEmptiedUnlessTheyHoldFolders) {
  Del_ServerLzhTemp(server.state());  // not there: nothing happens
  const fs::path serverWork = server.folder(server.state().TempLzhDir);
  std::ofstream(serverWork / "a.lzh") << "a";
  Del_ServerLzhTemp(server.state());
  // With files alone inside, the work folder itself goes too.
  EXPECT_FALSE(fs::exists(serverWork));
  const fs::path local = server.state().localPath(server.state().Temp2LzhDir);
  fs::create_directories(local / "sub");
  std::ofstream(local / "b.lzh") << "b";
  Del_LocalLzhTemp(server.state());
  // A subfolder keeps the work folder in place, while the loose file beside it is still deleted.
  EXPECT_TRUE(fs::exists(local / "sub"));
  EXPECT_FALSE(fs::exists(local / "b.lzh"));
}

}  // namespace
}  // namespace estimator::project::operations
