// A folder held open to fill and place, as records name it for another process to find it by, and
// the rename that never replaces what stands at the new name.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <fstream>

#include "platform/files/file_identity.h"
#include "platform/files/new_folder.h"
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
  // Texts of identities, and what is none.
  for (const char* text : {"12:34", "12:34:1700000000.5", "0:1:2.3"}) EXPECT_TRUE(isIdentityText(text)) << text;
  for (const char* text : {"", "12", "12 34", "12:", ":34", "12:34:", "12:34:5", "12:34:5.", "12:34:a.b", "-"})
    EXPECT_FALSE(isIdentityText(text)) << text;
  EXPECT_FALSE(sameFile("", identity));
  EXPECT_FALSE(sameFile("12 34", "12 34"));
}

}  // namespace
}  // namespace platform::files
