// A folder held open to fill and place, as records name it for another process to find it by, and
// the rename that never replaces what stands at the new name.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "platform/faults/kill_point.h"
#include "platform/files/disk/no_replace.h"
#include "platform/files/file_error.h"
#include "platform/files/file_identity.h"
#include "platform/files/new_folder.h"
#include "platform/files/whole_file.h"
#include "tests/support/kill_run.h"
#include "tests/support/temp_dir.h"

namespace platform::files {
namespace {

namespace fs = std::filesystem;

// A held folder's identity is the one its name shows, and goes with it when it is renamed; another
// folder made at the name after it went is not it, though it may be given its inode; the device
// number another mount would give it does not matter, and the device and inode alone (as earlier
// versions' records name a folder) still tell it.
TEST(HeldFolderIdentity, IsTheFolderWhereverItIsRenamedAndNoOtherFolderAtItsName) {
  tests::TempDir dir;
  std::string identity;
  {
    HeldFolder held(dir.path() / "作業");
    identity = held.identity();
    EXPECT_EQ(identity, fileIdentity(dir.path() / "作業"));
    held.placeAt(dir.path() / "図");
    EXPECT_EQ(held.identity(), identity);
  }
  EXPECT_TRUE(isFileOf(dir.path() / "図", identity));
  EXPECT_TRUE(isFileOf(dir.path() / "図", deviceAndInodeOf(identity)));
  const std::size_t colon = identity.find(':');
  EXPECT_TRUE(isFileOf(dir.path() / "図", std::to_string(std::stoull(identity.substr(0, colon)) + 1) + identity.substr(colon)));
  const int fd = ::open((dir.path() / "図").c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(fileIdentityOf(fd), identity);
  ::close(fd);
  EXPECT_FALSE(isFileOf(dir.path() / "作業", identity));
  fs::remove(dir.path() / "図");
  fs::create_directory(dir.path() / "図");
  EXPECT_FALSE(isFileOf(dir.path() / "図", identity));
  // Texts of identities (a birth before 1970 too, as a shared folder's server may tell a creation
  // time left at its earliest), and what is none.
  for (const char* text : {"12:34", "12:34:1700000000.5", "0:1:2.3", "12:34:-11644473600.0", "12:34:-1.999999999"})
    EXPECT_TRUE(isIdentityText(text)) << text;
  for (const char* text : {"", "12", "12 34", "12:", ":34", "12:34:", "12:34:5", "12:34:5.", "12:34:a.b", "-", "-12:34", "12:-34",
                           "12:34:-.5", "12:34:--1.5", "12:34:1.-5", "12:34:+1.5"})
    EXPECT_FALSE(isIdentityText(text)) << text;
  EXPECT_FALSE(sameFile("", identity));
  EXPECT_FALSE(sameFile("12 34", "12 34"));
}

// A failure of a held work folder itself (its listing) is said of the name its user knows it by,
// not of the work name it is held at.
TEST(HeldFolderFailure, IsSaidOfTheNameItsUserKnowsItBy) {
  tests::TempDir dir;
  const auto end = tests::runKilledAt("never", [&] {
    HeldFolder held(dir.path() / "新.copying");
    held.sayAs(dir.path() / "新");
    // No descriptor left for the listing.
    const int lowest = ::dup(0);
    ::close(lowest);
    const rlimit few{static_cast<rlim_t>(lowest), static_cast<rlim_t>(lowest)};
    if (::setrlimit(RLIMIT_NOFILE, &few) != 0) _exit(4);
    try {
      held.entries();
    } catch (const fs::filesystem_error& e) {
      _exit(e.path1() == dir.path() / "新" ? 0 : 5);
    }
    _exit(6);
  });
  EXPECT_EQ(end, tests::ChildEnd::Finished);
}

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file system as one that cannot refuse a replacing rename (NFS, some shared mounts) while
// the test runs.
struct Pretending {
  explicit Pretending(disk::NoReplaceSupport support) { disk::pretendNoReplaceSupport(support); }
  ~Pretending() {
    disk::pretendNoReplaceSupport(disk::NoReplaceSupport::Kernel);
    platform::faults::setPointHook({});
  }
};

// Where the file system cannot refuse a replacing rename, another user's file made at the new
// name just before the rename (after any look at the name) is never renamed over, whichever
// writer renames: the rename fails naming the name taken, both files as they were. A folder
// replaces nothing that holds anything.
TEST(RenameNoReplace, WhereTheFileSystemCannotRefuseItNothingMadeMeanwhileIsReplaced) {
  const Pretending pretending(disk::NoReplaceSupport::NoRefusal);
  struct Case {
    const char* what;
    bool folder;                                         // the entry renamed is a folder
    std::function<int(const fs::path& dir)> rename;      // its rename of dir/"a" to dir/"b"
    std::function<void(const fs::path& dir)> plant;      // what another user makes at dir/"b"
  };
  auto byPath = [](const fs::path& dir) { return renameNoReplace(dir / "a", dir / "b"); };
  auto inHeld = [](const fs::path& dir) {
    HeldFolder held(dir, HeldFolder::Existing::Held);
    try {
      held.renameFile("a", "b", HeldFolder::Over::Refuse);
    } catch (const fs::filesystem_error& e) {
      return e.code().value();
    }
    return 0;
  };
  auto file = [](const fs::path& dir) { std::ofstream(dir / "b") << "theirs"; };
  auto fullFolder = [](const fs::path& dir) {
    fs::create_directory(dir / "b");
    std::ofstream(dir / "b" / "x") << "theirs";
  };
  const Case cases[] = {
      {"a file renamed by its path (a set's entry settled, an earlier rename finished)", false, byPath, file},
      {"a file renamed in a held folder (a set's files in its rename)", false, inHeld, file},
      {"a link renamed in a held folder", false, inHeld, file},
      {"a folder renamed by its path, a file made at the name", true, byPath, file},
      {"a folder renamed by its path, a folder with a file made at the name", true, byPath, fullFolder},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tests::TempDir dir;
    if (c.folder) {
      fs::create_directory(dir.path() / "a");
      std::ofstream(dir.path() / "a" / "mine") << "mine";
    } else if (std::string_view(c.what).starts_with("a link")) {
      std::ofstream(dir.path() / "target") << "mine";
      fs::create_symlink("target", dir.path() / "a");
    } else {
      std::ofstream(dir.path() / "a") << "mine";
    }
    bool planted = false;
    platform::faults::setPointHook([&](std::string_view point) {
      if (point != "no_replace.fallback" || planted) return;
      planted = true;
      c.plant(dir.path());
    });
    const int err = c.rename(dir.path());
    platform::faults::setPointHook({});
    // A record made whole only where nothing stands is refused the same way.
    std::error_code code;
    EXPECT_FALSE(createFileWhole(dir.path() / "b", "record", &code));
    EXPECT_EQ(code, std::errc::file_exists);
    EXPECT_TRUE(planted);
    EXPECT_NE(err, 0);
    EXPECT_TRUE(fs::exists(fs::symlink_status(dir.path() / "a")));
    EXPECT_EQ(bytesOf(c.folder ? dir.path() / "a" / "mine" : dir.path() / "a"), "mine");
    EXPECT_EQ(bytesOf(fs::is_directory(dir.path() / "b") ? dir.path() / "b" / "x" : dir.path() / "b"), "theirs");
  }
}

// Where the file system takes no links either (a shared mount without them, or a colleague's
// file under protected_hardlinks), a file is renamed as a folder is, once nothing stood at the
// name: a refusal there would stop every set rename and every record on such a mount. What stands
// at the name is never replaced.
TEST(RenameNoReplace, WhereLinksAreRefusedTooAFileIsRenamedOnlyWhereNothingStands) {
  const Pretending pretending(disk::NoReplaceSupport::NoRefusalNoLinks);
  tests::TempDir dir;
  std::ofstream(dir.path() / "現場_A.csv") << "mine";
  EXPECT_EQ(renameNoReplace(dir.path() / "現場_A.csv", dir.path() / "新_A.csv"), 0);
  EXPECT_FALSE(fs::exists(dir.path() / "現場_A.csv"));
  EXPECT_EQ(bytesOf(dir.path() / "新_A.csv"), "mine");
  std::ofstream(dir.path() / "現場_B.csv") << "mine too";
  EXPECT_EQ(renameNoReplace(dir.path() / "現場_B.csv", dir.path() / "新_A.csv"), EEXIST);
  EXPECT_EQ(bytesOf(dir.path() / "新_A.csv"), "mine");
  EXPECT_EQ(bytesOf(dir.path() / "現場_B.csv"), "mine too");
  // A folder is renamed as well.
  fs::create_directory(dir.path() / "図");
  EXPECT_EQ(renameNoReplace(dir.path() / "図", dir.path() / "新"), 0);
  // A record made whole only where nothing stands is placed, and refused where one stands.
  std::error_code code;
  EXPECT_TRUE(createFileWhole(dir.path() / "新.pid", "record", &code));
  EXPECT_EQ(bytesOf(dir.path() / "新.pid"), "record");
  EXPECT_FALSE(createFileWhole(dir.path() / "新.pid", "other", &code));
  EXPECT_EQ(code, std::errc::file_exists);
  EXPECT_EQ(bytesOf(dir.path() / "新.pid"), "record");
}

// A rename killed between the file's second link and the removal of its old name leaves two
// names of the one file; the same rename run again finishes it.
TEST(RenameNoReplace, AKillBetweenTheLinkAndTheRemovalIsFinishedByTheSameRename) {
  const Pretending pretending(disk::NoReplaceSupport::NoRefusal);
  tests::TempDir dir;
  std::ofstream(dir.path() / "a") << "mine";
  ASSERT_EQ(tests::runKilledAt("no_replace.linked", [&] { renameNoReplace(dir.path() / "a", dir.path() / "b"); }),
            tests::ChildEnd::Killed);
  EXPECT_TRUE(fs::exists(dir.path() / "a"));
  EXPECT_TRUE(fs::equivalent(dir.path() / "a", dir.path() / "b"));
  EXPECT_EQ(renameNoReplace(dir.path() / "a", dir.path() / "b"), 0);
  EXPECT_FALSE(fs::exists(dir.path() / "a"));
  EXPECT_EQ(bytesOf(dir.path() / "b"), "mine");
  // A file of its own at the new name is no such leftover.
  std::ofstream(dir.path() / "c") << "other";
  EXPECT_EQ(renameNoReplace(dir.path() / "c", dir.path() / "b"), EEXIST);
  EXPECT_EQ(bytesOf(dir.path() / "b"), "mine");
}

}  // namespace
}  // namespace platform::files
