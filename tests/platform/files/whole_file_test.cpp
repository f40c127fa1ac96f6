#include "platform/files/whole_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>

#include "tests/support/file_size_limit.h"
#include "tests/support/temp_dir.h"

namespace platform::files {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::ptrdiff_t filesIn(const fs::path& folder) {
  return std::distance(fs::directory_iterator(folder), fs::directory_iterator());
}

TEST(WriteFileWhole, ReplacesTheFileAndLeavesNothingElse) {
  const ::tests::TempDir temp;
  const fs::path file = temp / "a.sfc";
  for (int i = 0; i < 5; ++i) {
    const std::string bytes(1000 + i, static_cast<char>('a' + i));
    std::string error;
    ASSERT_TRUE(writeFileWhole(file, bytes, &error)) << error;
    EXPECT_EQ(contents(file), bytes);
    EXPECT_EQ(filesIn(temp.path()), 1);
  }
}

// A write that fails on the way (the file size limit here, a full disk alike) leaves the old
// file as it was and no temporary file; each failure says why in the user's words.
TEST(WriteFileWhole, AFailureLeavesTheOldFileAndSaysWhy) {
  const ::tests::TempDir temp;
  const fs::path file = temp / "a.sfc";
  ASSERT_TRUE(writeFileWhole(file, "old"));
  {
    const ::tests::FileSizeLimit limit(4096);
    std::string error;
    EXPECT_FALSE(writeFileWhole(file, std::string(100000, 'x'), &error));
    EXPECT_EQ(error, "「a.sfc」が大きすぎて書き込めません。");
  }
  EXPECT_EQ(contents(file), "old");
  EXPECT_EQ(filesIn(temp.path()), 1);
  struct Case {
    fs::path target;
    const char* error;
  };
  fs::create_directories(temp / "folder" / "inside");
  const Case cases[] = {{temp / "gone" / "a.sfc", "「gone」が見つかりません。"}, {temp / "folder", "「folder」はフォルダです。"}};
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(writeFileWhole(c.target, "x", &error));
    EXPECT_EQ(error, c.error);
  }
  EXPECT_EQ(filesIn(temp.path()), 2);
}

std::set<std::string> namesIn(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.insert(e.path().filename().string());
  return names;
}

// Two writers of one name at once each have a temporary file of their own: both are written
// whole, the last commit's bytes stand, and nothing else is left.
TEST(WholeFileWriter, TwoWritersOfOneNameShareNoTemporaryFile) {
  const ::tests::TempDir temp;
  const fs::path file = temp / "list.csv";
  WholeFileWriter first(file), second(file);
  ASSERT_TRUE(first.ok());
  ASSERT_TRUE(second.ok());
  first.stream() << std::string(100000, '1');
  second.stream() << std::string(70000, '2');
  EXPECT_EQ(filesIn(temp.path()), 2);
  ASSERT_TRUE(second.commit()) << second.errorText();
  EXPECT_EQ(contents(file), std::string(70000, '2'));
  ASSERT_TRUE(first.commit()) << first.errorText();
  EXPECT_EQ(contents(file), std::string(100000, '1'));
  EXPECT_EQ(namesIn(temp.path()), std::set<std::string>{"list.csv"});
}

// A link planted under the target's name, or under any name a writer might take, is never
// written through: the target's link is replaced by the file, and what links point at stays.
TEST(WholeFileWriter, APlantedLinkIsNeverWrittenThrough) {
  const ::tests::TempDir temp;
  const fs::path outside = temp / "outside";
  std::ofstream(outside) << "theirs";
  fs::create_directories(temp / "out");
  const fs::path file = temp / "out" / "plan.dxf";
  fs::create_symlink(outside, file);
  for (const char* tail : {".part", ".tmp", ".tmp~"}) fs::create_symlink(outside, file.string() + tail);
  std::string error;
  ASSERT_TRUE(writeFileWhole(file, "ours", &error)) << error;
  EXPECT_EQ(contents(outside), "theirs");
  EXPECT_EQ(fs::symlink_status(file).type(), fs::file_type::regular);
  EXPECT_EQ(contents(file), "ours");
  ASSERT_TRUE(copyFileWhole(file, file.string() + ".copy", &error)) << error;
  EXPECT_EQ(contents(file.string() + ".copy"), "ours");
  EXPECT_EQ(filesIn(temp / "out"), 5);  // the file, its copy and the three links

  // A new file of a fixed name refuses a name taken, a link above all.
  NewFile taken(file.string() + ".part");
  EXPECT_FALSE(taken.ok());
  EXPECT_EQ(taken.error(), std::errc::file_exists);
  EXPECT_FALSE(taken.write("x"));
  EXPECT_FALSE(taken.close());
  EXPECT_EQ(contents(outside), "theirs");
}

// The stream's position may go back over what is written (an archive's headers are written
// twice), and the file may be cut to what it keeps.
TEST(WholeFileWriter, TheStreamSeeksBackAndTheFileIsCut) {
  const ::tests::TempDir temp;
  const fs::path file = temp / "a.lzh";
  WholeFileWriter out(file);
  std::ostream& s = out.stream();
  s << "hello world";
  const std::streamoff end = s.tellp();
  s.seekp(0);
  s << 'J';
  s.seekp(end);
  s << std::string(200000, 'z');
  ASSERT_TRUE(out.resize(5));
  ASSERT_TRUE(out.commit()) << out.errorText();
  EXPECT_EQ(contents(file), "Jello");
}

// A stream that fails half-way (the file size limit) fails the commit, names the file and
// leaves the old one; a source that cannot be read is named.
TEST(WholeFileWriter, AFailureOnTheWayLeavesTheOldFile) {
  const ::tests::TempDir temp;
  const fs::path file = temp / "a.csv";
  ASSERT_TRUE(writeFileWhole(file, "old"));
  {
    const ::tests::FileSizeLimit limit(4096);
    WholeFileWriter out(file);
    for (int i = 0; i < 10000; ++i) out.stream() << "0123456789\r\n";
    EXPECT_FALSE(out.ok());  // past the buffer
    EXPECT_FALSE(out.commit());
    EXPECT_EQ(out.errorText(), "「a.csv」が大きすぎて書き込めません。");
  }
  EXPECT_EQ(contents(file), "old");
  EXPECT_EQ(filesIn(temp.path()), 1);
  std::string error;
  EXPECT_FALSE(copyFileWhole(temp / "none.csv", file, &error));
  EXPECT_EQ(error, "「none.csv」が見つかりません。");
  EXPECT_EQ(contents(file), "old");
  EXPECT_EQ(filesIn(temp.path()), 1);
}

}  // namespace
}  // namespace platform::files
