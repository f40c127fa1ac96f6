#include "platform/files/whole_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <set>

#include "tests/support/file_size_limit.h"
#include "tests/support/kill_run.h"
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

// What the sweep of a target removes of the names beside it: only a file of this user left by a
// writer of this computer that has ended, for that target; never a running writer's, another
// computer's, a link or folder, another target's, or a name of another form.
TEST(SweepTemporaries, RemovesOnlyWhatAnEndedWriterOfThisComputerLeft) {
  const std::string here = disk::computerTag(), ended = std::to_string(::tests::endedProcessId()), self = std::to_string(getpid());
  enum class Kind { File, Link, Folder };
  const struct {
    const char* label;
    std::string name;
    Kind kind;
    bool removed;  // by the sweep of a.sfc
    bool removedInFolder;  // by the sweep of the folder
  } cases[] = {
      {"an ended writer's", "a.sfc." + ended + "-" + here + "-3.tmp~", Kind::File, true, true},
      {"a running writer's", "a.sfc." + self + "-" + here + "-3.tmp~", Kind::File, false, false},
      {"another computer's", "a.sfc." + ended + "-0badc0de-3.tmp~", Kind::File, false, false},
      {"a link", "a.sfc." + ended + "-" + here + "-4.tmp~", Kind::Link, false, false},
      {"a folder", "a.sfc." + ended + "-" + here + "-5.tmp~", Kind::Folder, false, false},
      {"another target's", "b.sfc." + ended + "-" + here + "-3.tmp~", Kind::File, false, true},
      {"a longer target's", "xa.sfc." + ended + "-" + here + "-3.tmp~", Kind::File, false, true},
      {"no computer", "a.sfc." + ended + "-3.tmp~", Kind::File, false, false},
      {"another ending", "a.sfc." + ended + "-" + here + "-3.tmp", Kind::File, false, false},
      {"the target's own", "a.sfc", Kind::File, false, false},
  };
  for (const bool wholeFolder : {false, true}) {
    const ::tests::TempDir temp, outside;
    { std::ofstream(outside / "kept") << "kept"; }
    for (const auto& c : cases) {
      const fs::path p = temp / c.name;
      if (c.kind == Kind::File) std::ofstream(p) << "x";
      if (c.kind == Kind::Link) fs::create_symlink(outside / "kept", p);
      if (c.kind == Kind::Folder) fs::create_directory(p);
    }
    const int removed = wholeFolder ? disk::sweepTemporariesIn(temp.path()) : disk::sweepTemporaries(temp / "a.sfc");
    int expected = 0;
    for (const auto& c : cases) {
      const bool gone = wholeFolder ? c.removedInFolder : c.removed;
      expected += gone ? 1 : 0;
      EXPECT_EQ(fs::exists(fs::symlink_status(temp / c.name)), !gone) << c.label << (wholeFolder ? " (folder)" : "");
    }
    EXPECT_EQ(removed, expected);
    EXPECT_EQ(contents(outside / "kept"), "kept");
  }
}

// A large folder is not listed at every write, but each write still removes what an ended writer
// of its target left, found by the folder's last listing (made by the write of another name),
// also where the writer was still running at that listing; never a running writer's, another
// computer's, a link, or another target's.
TEST(SweepTemporaries, InALargeFolderEachWriteStillRemovesItsOwnLeftovers) {
  const ::tests::TempDir temp, outside;
  for (int i = 0; i < 400; ++i) std::ofstream(temp / ("held" + std::to_string(i))) << "held";
  { std::ofstream(outside / "kept") << "kept"; }
  int ready[2], release[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(release), 0);
  const pid_t later = ::fork();  // a writer that ends after the listing
  if (later == 0) {
    char byte = 0;
    (void)!::write(ready[1], &byte, 1);
    (void)!::read(release[0], &byte, 1);
    _exit(0);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  const std::string here = disk::computerTag(), ended = std::to_string(::tests::endedProcessId()), self = std::to_string(getpid());
  enum class Kind { File, Link };
  const struct {
    const char* label;
    const char* target;
    std::string name;
    Kind kind;
    bool removed;  // by the write of target
  } cases[] = {
      {"an ended writer's", "a.sfc", "a.sfc." + ended + "-" + here + "-3.tmp~", Kind::File, true},
      {"a writer ended since the listing", "b.sfc", "b.sfc." + std::to_string(later) + "-" + here + "-1.tmp~", Kind::File, true},
      {"a running writer's", "c.sfc", "c.sfc." + self + "-" + here + "-3.tmp~", Kind::File, false},
      {"another computer's", "d.sfc", "d.sfc." + ended + "-0badc0de-3.tmp~", Kind::File, false},
      {"a link", "e.sfc", "e.sfc." + ended + "-" + here + "-4.tmp~", Kind::Link, false},
      {"another target's", "f.sfc", "g.sfc." + ended + "-" + here + "-3.tmp~", Kind::File, false},
  };
  for (const auto& c : cases) {
    if (c.kind == Kind::File) std::ofstream(temp / c.name) << "x";
    else fs::create_symlink(outside / "kept", temp / c.name);
  }
  ASSERT_TRUE(writeFileWhole(temp / "first.sfc", "first"));  // the listing
  (void)!::write(release[1], &byte, 1);
  ASSERT_EQ(::waitpid(later, nullptr, 0), later);
  for (const auto& c : cases) {
    ASSERT_TRUE(writeFileWhole(temp / c.target, "new")) << c.label;
    EXPECT_EQ(fs::exists(fs::symlink_status(temp / c.name)), !c.removed) << c.label;
    EXPECT_EQ(contents(temp / c.target), "new") << c.label;
  }
  EXPECT_EQ(contents(outside / "kept"), "kept");
  for (const int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);
}

// A write killed outright with its bytes on the disk leaves its temporary file, the target as it
// was; the next write of the target removes it, and nothing but the whole file is left.
TEST(WholeFileWriter, TheNextWriteRemovesWhatAKilledOneLeft) {
  const ::tests::TempDir temp;
  const fs::path file = temp / "a.sfc";
  ASSERT_TRUE(writeFileWhole(file, "old"));
  ASSERT_EQ(::tests::runKilledAt("whole_file.written", [&] { writeFileWhole(file, "new"); }), ::tests::ChildEnd::Killed);
  EXPECT_EQ(contents(file), "old");
  EXPECT_EQ(filesIn(temp.path()), 2);  // the file and the killed write's temporary file
  ASSERT_TRUE(writeFileWhole(file, "new"));
  EXPECT_EQ(contents(file), "new");
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(temp.path())) names.insert(e.path().filename().string());
  EXPECT_EQ(names, (std::set<std::string>{"a.sfc"})) << "the kill left its temporary file";
}

}  // namespace
}  // namespace platform::files
