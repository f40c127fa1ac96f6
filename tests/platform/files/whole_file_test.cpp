#include "platform/files/whole_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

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

}  // namespace
}  // namespace platform::files
