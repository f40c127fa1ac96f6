// The compressed save of a plan data set whose files an output (or the plan editor's earthwork
// calculation) was putting in place: a writer killed part-way leaves the set finished first, so
// the save holds the set's old files or its new ones whole and none of the swap's own; a set whose
// writer is still at work is refused with a word and nothing saved.
#include <gtest/gtest.h>

#include <fstream>

#include "estimator/project/archives/project_archive_save.h"
#include "platform/archive/lha.h"
#include "platform/faults/kill_point.h"
#include "platform/files/file_set.h"
#include "tests/estimator/project/operations/operations_fixture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/kill_walk.h"
#include "tests/support/memory_limit.h"
#include "tests/support/set_writer_states.h"
#include "tests/support/temp_dir.h"

namespace estimator::project::archives {
namespace {

namespace fs = std::filesystem;
using Files = tests::FolderBytes;

class PlanDataSaveOfASwap : public tests::OperationsFixture {
 protected:
  // The set as the last output left it, and the next output's files over it (the memo going with
  // them, as an output after a storey change takes the set's old files along).
  static void oldSet(const fs::path& set) {
    fs::create_directories(set);
    for (const char* f : {"旧図_伏図.DRW", "旧図_A.csv", "旧図.ini", "旧図.dav", "メモ.csv"}) std::ofstream(set / f) << "old " << f;
  }
  static bool nextOutput(const fs::path& set) {
    platform::files::FileSetWrite how;
    how.removed = {"メモ.csv"};
    return platform::files::writeFileSetWhole(set, {{"旧図_A.csv", "new A"}, {"旧図.ini", "new ini"}, {"断面リスト.csv", "new list"}}, how);
  }
  // What a save of the set as it stands holds: each file under the save's name.
  static Files saved(const Files& set) {
    Files out;
    for (const auto& [name, bytes] : set) out[name.starts_with("旧図") ? "新図" + name.substr(std::string("旧図").size()) : name] = bytes;
    return out;
  }
  ProjectArchiveSave save() {
    ProjectArchiveSave s(services());
    s.partSize = 4096;
    return s;
  }
  // The members of the save in `target`, extracted.
  Files membersOf(const fs::path& target, const fs::path& scratch) {
    fs::create_directories(scratch / "out");
    tests::ScriptedPrompt quiet;
    const JoinResult j = joinParts(partPath(target, "新図", PartPicture::PlanData, 1), scratch, PartPicture::PlanData, quiet);
    EXPECT_EQ(j.outcome, JoinOutcome::Joined) << j.cause;
    if (j.outcome != JoinOutcome::Joined) return {};
    platform::archive::lhaExtractFlat(j.archive, scratch / "out");
    return tests::folderBytes(scratch / "out");
  }
  tests::TempDir place;
  fs::path set = place.path() / "CAD" / "旧図";
};

// At every pass of every point of the output's write, before any project list settled the root.
TEST_F(PlanDataSaveOfASwap, HoldsTheOldFilesOrTheNewOnesWhole) {
  Files before, after;
  std::vector<std::string> points;
  {
    tests::TempDir dir;
    oldSet(dir.path() / "旧図");
    before = tests::folderBytes(dir.path() / "旧図");
    platform::faults::forgetPasses();
    ASSERT_TRUE(nextOutput(dir.path() / "旧図"));
    points = platform::faults::pointsPassed();
    after = tests::folderBytes(dir.path() / "旧図");
  }
  ASSERT_NE(tests::namesIn(before), tests::namesIn(after));
  for (tests::KillWalk walk(points, 10); walk.next();) {
    fs::remove_all(set);
    oldSet(set);
    if (!walk.killed([&] { nextOutput(set); })) continue;
    const int run = walk.kills();
    const fs::path target = place.path() / ("target" + std::to_string(run));
    fs::create_directories(target);
    ProjectArchiveSave s = save();
    ASSERT_EQ(s.savePlanData("旧図", set, target, "新図"), SaveEnd::Saved) << tests::shownTexts(prompt);
    const Files members = membersOf(target, place.path() / ("work" + std::to_string(run)));
    EXPECT_TRUE(members == saved(before) || members == saved(after)) << tests::namesIn(members);
    // The set itself is whole, and the one the save was made of.
    const Files source = tests::folderBytes(set);
    EXPECT_TRUE(source == before || source == after) << tests::namesIn(source);
    EXPECT_EQ(members, saved(source));
  }
}

// A set under a record: finished and saved whole where its writer has ended (or an earlier version
// named none); refused while its writer is at work, of another computer or under a record that is
// no whole one (a damaged record, which is named), nothing saved and the set left to its writer.
TEST_F(PlanDataSaveOfASwap, ASetAtWorkIsRefusedAndOneWhoseWriterEndedIsSavedWhole) {
  for (const tests::SetWriterState& writer : tests::setWriterStates()) {
    SCOPED_TRACE(writer.what);
    fs::remove_all(set);
    oldSet(set);
    std::ofstream(set / "旧図_A.csv.new") << "new A";
    std::ofstream(set / platform::files::kFileSetRecord, std::ios::binary) << writer.firstLine << "\n旧図_A.csv\t1\n";
    const Files source = tests::folderBytes(set);
    const fs::path target = place.path() / "target" / writer.what;
    fs::create_directories(target);
    prompt.shown.clear();
    ProjectArchiveSave s = save();
    const SaveEnd end = s.savePlanData("旧図", set, target, "新図");
    if (writer.read) {
      ASSERT_EQ(end, SaveEnd::Saved) << tests::shownTexts(prompt);
      Files finished = source;
      finished.erase(platform::files::kFileSetRecord);
      finished.erase("旧図_A.csv.new");
      finished["旧図_A.csv"] = "new A";
      EXPECT_EQ(tests::folderBytes(set), finished);
      EXPECT_EQ(membersOf(target, place.path() / "work" / writer.what), saved(finished));
    } else {
      EXPECT_EQ(end, SaveEnd::Failed);
      ASSERT_EQ(prompt.shown.size(), 1u) << tests::shownTexts(prompt);
      EXPECT_EQ(prompt.shown[0].text,
                writer.damaged ? "伏図データ「旧図」は圧縮保存できません。" + tests::damagedRecordWords(set)
                               : "伏図データ「旧図」は書き込み中のため圧縮保存できません。書き込みが終わってから、もう一度実行してください。");
      EXPECT_TRUE(fs::is_empty(target));
      EXPECT_EQ(tests::folderBytes(set), source);
      for (const auto& e : fs::directory_iterator(server.state().localPath(server.state().Temp2Dir)))
        EXPECT_TRUE(e.is_directory()) << e.path();
    }
  }
}

// A set under a record longer than any writer writes (8 GB, only its start on the disk): the save
// says the record is damaged, reading it no further than any record, and saves nothing.
TEST_F(PlanDataSaveOfASwap, ARecordLongerThanAnyIsDamagedAndReadWithinOneBound) {
  oldSet(set);
  ASSERT_TRUE(tests::makeSparseFile(set / platform::files::kFileSetRecord, "forward\n旧図_A.csv\t1\n", tests::kEightGigabytes));
  const fs::path target = place.path() / "target";
  fs::create_directories(target);
  SaveEnd end = SaveEnd::Saved;
  {
    const tests::MemoryLimit limit(std::uint64_t{512} << 20);
    ASSERT_TRUE(limit.lowered());
    ProjectArchiveSave s = save();
    EXPECT_NO_THROW(end = s.savePlanData("旧図", set, target, "新図"));
  }
  EXPECT_EQ(end, SaveEnd::Failed);
  ASSERT_EQ(prompt.shown.size(), 1u) << tests::shownTexts(prompt);
  EXPECT_EQ(prompt.shown[0].text, "伏図データ「旧図」は圧縮保存できません。" + tests::damagedRecordWords(set));
  EXPECT_TRUE(fs::is_empty(target));
  EXPECT_EQ(fs::file_size(set / platform::files::kFileSetRecord), tests::kEightGigabytes);
}

}  // namespace
}  // namespace estimator::project::archives
