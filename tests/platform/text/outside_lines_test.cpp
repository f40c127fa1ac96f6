/*
 * Checks the reader that splits CP932 files into decoded UTF-8 lines. The fixture writes raw bytes
 * to a temporary file, hands its path to the reader, and removes it after the test.
 */
#include "platform/text/outside_lines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace platform::text {
namespace {

class OutsideLinesTest : public ::testing::Test {
 protected:
  std::filesystem::path write(const std::string& bytes) {
    // Named after the running test, so a table of cases rewrites one file. Its path is then listed
    // repeatedly, which is harmless: removing a file already gone only returns false.
    const auto file = std::filesystem::temp_directory_path() /
                      ("outside_lines_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".txt");
    // The unnamed stream closes at the end of the statement, so the bytes are written before the
    // path is returned.
    std::ofstream(file, std::ios::binary) << bytes;
    files_.push_back(file);
    return file;
  }
  void TearDown() override {
    for (const auto& f : files_) std::filesystem::remove(f);
  }
  std::vector<std::filesystem::path> files_;
};

TEST_F(OutsideLinesTest, EveryLineEndEndsALineAndTheTextAfterTheLastCounts) {
  struct Case {
    const char* bytes;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"a", {"a"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\rb\r", {"a", "b"}},
      {"a\r\r\nb", {"a", "", "b"}},
      {"\n\r\n\r", {"", "", ""}},
      {"a\n\nb\r\n\r\nc", {"a", "", "b", "", "c"}},
      {"\x82\xa0\r\n", {"\xe3\x81\x82"}},  // あ in CP932, decoded
  };
  for (const Case& c : cases) EXPECT_EQ(readOutsideLines(write(c.bytes), {}), c.lines) << '"' << c.bytes << '"';
}

TEST_F(OutsideLinesTest, ALineOverItsBoundIsNamedByItsNumber) {
  try {
    // The second number bounds the line: abc fits in 5, abcdef with 6 does not.
    readOutsideLines(write("abc\r\nabcdef\r\n"), {0, 5});
    FAIL() << "the long line was read";
  } catch (const OutsideLinesError& e) {
    EXPECT_EQ(e.kind, OutsideLinesError::Kind::LineTooLong);
    EXPECT_EQ(e.line, 2u);
  }
}

}  // namespace
}  // namespace platform::text
