// The batch's scratch folders: what a new batch removes of those killed batches left, and what
// it must leave alone; the password taken from the environment once.
#include "estimator/app/batch/scratch_folder.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "estimator/app/batch/batch_command.h"
#include "platform/files/disk/whole_file.h"
#include "tests/support/kill_run.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace estimator::app::batch;
namespace fs = std::filesystem;

void record(const fs::path& folder, long pid, const std::string& computer) {
  std::ofstream(folder / kScratchOwnerFile) << pid << '\n' << computer << '\n';
}

struct StaleCase {
  const char* name;
  const char* folder;  // its name in the temporary folder
  enum Owner { Ended, Running, ElsewhereEnded, NoRecord } owner;
  bool link = false;  // the entry is a link to a folder elsewhere
  bool removed;
};

class StaleScratch : public ::testing::TestWithParam<StaleCase> {
 protected:
  tests::TempDir temp, outside;
};

TEST_P(StaleScratch, RemovesOnlyWhatAnEndedBatchLeft) {
  const StaleCase& c = GetParam();
  const fs::path entry = temp / c.folder;
  const fs::path real = c.link ? outside / "target" : entry;
  fs::create_directories(real / "local");
  std::ofstream(real / "local" / "file") << "x";
  // A link inside points at a file that must outlive the removal.
  std::ofstream(outside / "kept") << "kept";
  fs::create_symlink(outside / "kept", real / "link");
  if (c.link) fs::create_directory_symlink(real, entry);
  if (c.owner == StaleCase::Ended) record(real, tests::endedProcessId(), "pc1");
  if (c.owner == StaleCase::Running) record(real, getpid(), "pc1");
  if (c.owner == StaleCase::ElsewhereEnded) record(real, tests::endedProcessId(), "pc2");

  EXPECT_EQ(removeStaleScratchFolders(temp.path(), "pc1"), c.removed ? 1 : 0);
  EXPECT_EQ(fs::exists(fs::symlink_status(entry)), !c.removed);
  if (c.link) {
    EXPECT_TRUE(fs::exists(real / "local" / "file"));
  }
  EXPECT_TRUE(fs::exists(outside / "kept"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StaleScratch,
    ::testing::Values(StaleCase{"Ended", "vudadi-batch-a1B2c3", StaleCase::Ended, false, true},
                      StaleCase{"Running", "vudadi-batch-a1B2c3", StaleCase::Running, false, false},
                      StaleCase{"OtherComputer", "vudadi-batch-a1B2c3", StaleCase::ElsewhereEnded, false, false},
                      StaleCase{"NoRecord", "vudadi-batch-a1B2c3", StaleCase::NoRecord, false, false},
                      StaleCase{"Link", "vudadi-batch-a1B2c3", StaleCase::Ended, true, false},
                      StaleCase{"OtherName", "vudadi-batch-a1B2c3d", StaleCase::Ended, false, false},
                      StaleCase{"OtherPrefix", "vudadi-print-a1B2c3", StaleCase::Ended, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// A batch killed between making its folder and writing its record left a folder whose name
// alone says who made it ("vudadi-batch-<process>-<computer>-XXXXXX"): removed when that says an
// ended process of this computer, as a record would; a record there still has the last word.
TEST(StaleScratch, AFolderWithoutItsRecordIsTakenForWhatItsNameSays) {
  const std::string here = platform::files::disk::computerTag("pc1"), there = platform::files::disk::computerTag("pc2");
  const long ended = tests::endedProcessId();
  const struct {
    const char* label;
    long pid;
    std::string tag;
    const char* recordOf;  // a record naming this computer, or none
    bool removed;
  } cases[] = {
      {"an ended batch", ended, here, nullptr, true},
      {"a running batch", getpid(), here, nullptr, false},
      {"another computer's", ended, there, nullptr, false},
      {"a record of another computer", ended, here, "pc2", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    tests::TempDir temp;
    const fs::path folder = temp / (std::string(kScratchPrefix) + std::to_string(c.pid) + "-" + c.tag + "-a1B2c3");
    fs::create_directory(folder);
    if (c.recordOf) record(folder, ended, c.recordOf);
    EXPECT_EQ(removeStaleScratchFolders(temp.path(), "pc1"), c.removed ? 1 : 0);
    EXPECT_EQ(fs::exists(folder), !c.removed);
  }
}

TEST(ScratchFolder, RecordsItsOwnerAndGoesAtTheEnd) {
  tests::TempDir temp;
  fs::path made;
  {
    const ScratchFolder scratch(temp.path());
    made = scratch.path();
    EXPECT_TRUE(made.filename().string().starts_with(kScratchPrefix));
    // A second batch meanwhile leaves the running one's folder alone.
    const ScratchFolder other(temp.path());
    EXPECT_TRUE(fs::is_directory(made));
    std::ifstream in(made / kScratchOwnerFile);
    long pid = 0;
    in >> pid;
    EXPECT_EQ(pid, getpid());
  }
  EXPECT_FALSE(fs::exists(made));
}

TEST(BatchPassword, ReadOnceAndGoneFromTheEnvironment) {
  setenv("VUDADI_TEST_PASSWORD", "secret-1", 1);
  EXPECT_EQ(takePasswordFromEnvironment("VUDADI_TEST_PASSWORD"), std::optional<std::string>("secret-1"));
  EXPECT_EQ(getenv("VUDADI_TEST_PASSWORD"), nullptr);
  EXPECT_EQ(takePasswordFromEnvironment("VUDADI_TEST_PASSWORD"), std::nullopt);
}

}  // namespace
