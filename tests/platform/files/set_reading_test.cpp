// A reading of a set of files takes one save of it whole: whatever another user does to the set
// after it read the files (each way a writer puts a file in place, and the ways a file can change
// without a new identity), it reads the set again; a link put in it then is refused, named; a
// set that keeps changing, or whose writer is at work by then, is refused as being written.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "platform/files/file_set.h"
#include "platform/files/owner_record.h"
#include "platform/files/set_reading.h"
#include "platform/files/whole_file.h"
#include "tests/support/temp_dir.h"

namespace platform::files {
namespace {

namespace fs = std::filesystem;

std::string bytesOf(int fd) {
  std::string out;
  char buf[256];
  for (off_t at = 0;;) {
    const ssize_t n = ::pread(fd, buf, sizeof buf, at);
    if (n <= 0) return out;
    out.append(buf, static_cast<std::size_t>(n));
    at += n;
  }
}

TEST(SetReading, ASetChangedAfterItWasReadIsReadAgain) {
  const struct {
    const char* what;
    std::function<void(const fs::path& set)> change;
    SetRead end;
    int readings;
  } cases[] = {
      {"a file replaced by a rename", [](const fs::path& s) { ASSERT_TRUE(writeFileWhole(s / "a.csv", "new a")); }, SetRead::Whole, 2},
      {"a file written in place, its size and time of last write set back",
       [](const fs::path& s) {
         struct stat was {};
         ASSERT_EQ(::stat((s / "a.csv").c_str(), &was), 0);
         const int fd = ::open((s / "a.csv").c_str(), O_WRONLY);
         ASSERT_EQ(::pwrite(fd, "OLD a", 5, 0), 5);
         const timespec times[2] = {was.st_atim, was.st_mtim};
         ASSERT_EQ(::futimens(fd, times), 0);
         ::close(fd);
       },
       SetRead::Whole, 2},
      {"a file renamed away and back",
       [](const fs::path& s) {
         fs::rename(s / "b.csv", s / "b.csv.old");
         fs::rename(s / "b.csv.old", s / "b.csv");
       },
       SetRead::Whole, 2},
      {"a file given a second name elsewhere", [](const fs::path& s) { fs::create_hard_link(s / "b.csv", s.parent_path() / "b2"); },
       SetRead::Whole, 2},
      {"a new file", [](const fs::path& s) { std::ofstream(s / "c.csv") << "c"; }, SetRead::Whole, 2},
      {"a file removed", [](const fs::path& s) { fs::remove(s / "b.csv"); }, SetRead::Whole, 2},
      {"a link put at a file's name",
       [](const fs::path& s) {
         fs::remove(s / "b.csv");
         fs::create_symlink(s / "a.csv", s / "b.csv");
       },
       SetRead::Link, 1},
      {"a writer's swap record, the writer at work",
       [](const fs::path& s) {
         const Owner me = thisOwner();
         std::ofstream(s / kFileSetRecord) << "forward\t" << me.pid << "\t" << me.computer << "\na.csv\t1\n";
       },
       SetRead::AtWork, 1},
      {"nothing", [](const fs::path&) {}, SetRead::Whole, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    tests::TempDir dir;
    const fs::path set = dir.path() / "set";
    fs::create_directories(set);
    std::ofstream(set / "a.csv") << "old a";
    std::ofstream(set / "b.csv") << "old b";
    int readings = 0;
    std::string read;
    const SetReadEnd end = readSetWhole(set, [&](SetFiles& files) {
      read.clear();
      for (const fs::path& name : files.files()) read += name.string() + "=" + bytesOf(files.open(name).fd()) + ";";
      if (++readings == 1) c.change(set);
    });
    EXPECT_EQ(end.read, c.end);
    EXPECT_EQ(readings, c.readings);
    if (end.read == SetRead::Link) {
      EXPECT_EQ(end.link, "b.csv");
    }
    // What was read last is the set as it stands.
    if (end.whole()) {
      std::string now;
      for (const auto& e : fs::directory_iterator(set)) {
        std::ifstream in(e.path());
        now += e.path().filename().string() + "=" + std::string((std::istreambuf_iterator<char>(in)), {}) + ";";
      }
      EXPECT_EQ(read.size(), now.size());
      for (const auto& e : fs::directory_iterator(set)) EXPECT_NE(read.find(e.path().filename().string() + "="), std::string::npos);
    }
  }
}

// A set another save changes at every reading is read no more than the reading's tries, then
// refused as being written; a file replaced between the listing and its opening is never the one
// read.
TEST(SetReading, ASetThatKeepsChangingIsRefusedAsBeingWritten) {
  tests::TempDir dir;
  const fs::path set = dir.path() / "set";
  fs::create_directories(set);
  std::ofstream(set / "a.csv") << "0";
  int readings = 0;
  const SetReadEnd end = readSetWhole(set, [&](SetFiles& files) {
    ++readings;
    ASSERT_TRUE(writeFileWhole(set / "a.csv", std::to_string(readings)));
    (void)files.open("a.csv");
    ADD_FAILURE() << "a file replaced since the listing was opened";
  });
  EXPECT_EQ(end.read, SetRead::AtWork);
  EXPECT_EQ(readings, SetReading{}.tries);
  EXPECT_EQ(setRefusalText(end, set, "伏図データ「S」は", "複写できません"),
            "伏図データ「S」は書き込み中のため複写できません。書き込みが終わってから、もう一度実行してください。");
}

}  // namespace
}  // namespace platform::files
