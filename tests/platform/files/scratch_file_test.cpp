// A run's work file: its bytes read back as written, at any place, while no name of it is left in
// the folder (either way it is made), a link planted at a name it could take is passed by, and a
// failure says why in the user's words and keeps the file failed.
#include "platform/files/disk/scratch_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "platform/files/disk/whole_file.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temp_dir.h"
#include "tests/support/temporary_folder.h"

namespace platform::files::disk {
namespace {

namespace fs = std::filesystem;

std::ptrdiff_t namesIn(const fs::path& folder) {
  return std::distance(fs::directory_iterator(folder), fs::directory_iterator());
}

// Bytes that tell every place from every other.
std::string bytes(std::size_t n, unsigned seed) {
  std::string s(n, '\0');
  for (std::size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 131 + seed * 7 + i / 251) & 0xff);
  return s;
}

class ScratchFiles : public ::testing::TestWithParam<ScratchFile::Naming> {};

INSTANTIATE_TEST_SUITE_P(BothWays, ScratchFiles, ::testing::Values(ScratchFile::Naming::Unnamed, ScratchFile::Naming::Removed),
                         [](const auto& info) { return info.param == ScratchFile::Naming::Unnamed ? "Unnamed" : "Removed"; });

// Pieces small and large (past the piece gathered before a write) read back from their places,
// also the last before it is written, and the file emptied serves again; the folder never
// holds a name of it.
TEST_P(ScratchFiles, ReadsBackWhatWasWrittenAndLeavesNoName) {
  const ::tests::TempDir temp;
  ScratchFile file(temp.path(), GetParam());
  ASSERT_TRUE(file.ok()) << file.errorText();
  const std::size_t sizes[] = {0, 1, 100, 70000, 5, 200000, 3};
  std::vector<std::pair<std::uint64_t, std::string>> written;
  for (unsigned i = 0; i < std::size(sizes); ++i) {
    written.emplace_back(file.size(), bytes(sizes[i], i));
    ASSERT_TRUE(file.append(written.back().second));
    EXPECT_EQ(namesIn(temp.path()), 0) << "after piece " << i;
  }
  std::string back;
  for (auto it = written.rbegin(); it != written.rend(); ++it) {
    ASSERT_TRUE(file.read(it->first, it->second.size(), back)) << it->first;
    EXPECT_EQ(back, it->second) << "the piece at " << it->first;
  }
  EXPECT_FALSE(file.read(file.size() - 2, 3, back)) << "past the end";
  EXPECT_TRUE(file.ok()) << "a read past the end fails that read alone";
  ASSERT_TRUE(file.clear());
  EXPECT_EQ(file.size(), 0u);
  ASSERT_TRUE(file.append("again"));
  ASSERT_TRUE(file.read(0, 5, back));
  EXPECT_EQ(back, "again");
  EXPECT_EQ(namesIn(temp.path()), 0);
}

// Made the removed way, names of this process that stand already (links planted to a file of
// the user's) are passed by: the file behind them stays as it was, and the work file is made at
// a name of its own and removed.
TEST(ScratchFile, PassesByLinksPlantedAtItsNames) {
  const ::tests::TempDir temp;
  const fs::path victim = temp / "victim.txt";
  std::ofstream(victim) << "mine";
  // The next names this process gives out: the one taken now tells their form.
  const std::string taken = temporaryName(temp / "vudadi-work").string();
  const std::size_t serialAt = taken.rfind('-') + 1;
  const unsigned serial = static_cast<unsigned>(std::stoul(taken.substr(serialAt)));
  for (unsigned n = serial + 1; n <= serial + 3; ++n)
    fs::create_symlink(victim, taken.substr(0, serialAt) + std::to_string(n) + ".tmp~");
  {
    ScratchFile file(temp.path(), ScratchFile::Naming::Removed);
    ASSERT_TRUE(file.ok()) << file.errorText();
    ASSERT_TRUE(file.append("work"));
    std::string back;
    ASSERT_TRUE(file.read(0, 4, back));
    EXPECT_EQ(back, "work");
    EXPECT_EQ(namesIn(temp.path()), 4) << "the victim and the three links, nothing more";
  }
  std::ifstream in(victim);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "mine");
  EXPECT_EQ(namesIn(temp.path()), 4);
}

// A folder that is not there, and a write past the room there is (the file size limit standing
// for a full disk): said in the user's words, naming the folder; the file stays failed.
TEST(ScratchFile, AFailureIsSaidAndKept) {
  const ::tests::TempDir temp;
  for (const auto naming : {ScratchFile::Naming::Unnamed, ScratchFile::Naming::Removed}) {
    ScratchFile gone(temp / "gone", naming);
    EXPECT_FALSE(gone.ok());
    EXPECT_FALSE(gone.append("x"));
    EXPECT_EQ(gone.errorText(), "「gone」が見つかりません。");
  }
  ScratchFile file(temp.path());
  ASSERT_TRUE(file.ok());
  {
    const ::tests::FileSizeLimit limit(100000);
    EXPECT_FALSE(file.append(bytes(300000, 1)));
  }
  EXPECT_FALSE(file.ok());
  EXPECT_EQ(file.errorText(), "「" + temp.path().filename().string() + "」が大きすぎて書き込めません。");
  EXPECT_FALSE(file.append("x")) << "nothing more is written after a failure";
  std::string back;
  EXPECT_FALSE(file.read(0, 1, back));
  EXPECT_EQ(namesIn(temp.path()), 0);
}

// The system's temporary folder serves when none is named (TMPDIR names it).
TEST(ScratchFile, TheSystemsTemporaryFolderByDefault) {
  const ::tests::TempDir temp;
  {
    const ::tests::TemporaryFolderAt at(temp.path());
    ScratchFile file;
    EXPECT_TRUE(file.ok()) << file.errorText();
    EXPECT_EQ(file.folder(), temp.path());
  }
  const ::tests::TemporaryFolderAt at(temp / "gone");
  ScratchFile file;
  EXPECT_FALSE(file.ok());
  EXPECT_EQ(file.errorText(), "「gone」が見つかりません。");
}

}  // namespace
}  // namespace platform::files::disk
