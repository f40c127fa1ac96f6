// A project's file set moves and goes as one, data file last.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

#include "estimator/project/project_files.h"
#include "platform/files/disk/no_replace.h"
#include "tests/support/memory_limit.h"
#include "tests/support/office_users.h"
#include "tests/support/temp_dir.h"

namespace estimator::project {
namespace {

namespace fs = std::filesystem;

struct FileNameCase {
  const char* name;
  bool project;
  const char* db;
};
class ProjectFileNameTest : public ::testing::TestWithParam<FileNameCase> {};
TEST_P(ProjectFileNameTest, KnowsTheMembersOfASet) {
  EXPECT_EQ(isProjectFileName(GetParam().name), GetParam().project);
  EXPECT_EQ(databaseOfDataFile(GetParam().name), GetParam().db);
}
INSTANTIATE_TEST_SUITE_P(Names, ProjectFileNameTest,
                         ::testing::Values(FileNameCase{"Q80_A.mdf", true, "Q80_A"}, FileNameCase{"Q80_A.MDF", true, "Q80_A"},
                                           FileNameCase{"Q80_A.ldf", true, ""}, FileNameCase{"Q80_A.LDF", true, ""},
                                           FileNameCase{"Q80_A.mdf-journal", true, ""}, FileNameCase{"Q80_A.mdf-wal", true, ""},
                                           FileNameCase{"Q80_A.txt", false, ""}, FileNameCase{"A.mdf", false, "A"},
                                           FileNameCase{"q80_A.mdf", false, "q80_A"}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

class ProjectFilesTest : public ::testing::Test {
 protected:
  tests::TempDir dir;
  fs::path a = dir / "a", b = dir / "b";
  void SetUp() override {
    fs::create_directories(a);
    fs::create_directories(b);
  }
  void put(const fs::path& f, const std::string& text) { std::ofstream(f) << text; }
  // Where a move to another file system is tried: a folder of kShm, where that is another file
  // system than the test's folder.
  static constexpr const char* kShm = "/dev/shm";
  bool secondFileSystem() const {
    std::error_code ec;
    struct stat here {}, there {};
    return fs::is_directory(kShm, ec) && ::stat(kShm, &there) == 0 && ::stat(dir.path().c_str(), &here) == 0 &&
           here.st_dev != there.st_dev;
  }
  std::string read(const fs::path& f) {
    std::ifstream in(f);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(ProjectFilesTest, MovesTheWholeSetAndDropsStaleCompanionsAtTheTarget) {
  put(a / "Q80_P.mdf", "data");
  put(a / "Q80_P.ldf", "log");
  put(b / "Q80_P.mdf-journal", "stale");
  put(a / "Q80_PX.mdf", "other");
  moveProjectFiles("Q80_P", a, b);
  EXPECT_EQ(read(b / "Q80_P.mdf"), "data");
  EXPECT_EQ(read(b / "Q80_P.ldf"), "log");
  EXPECT_FALSE(fs::exists(b / "Q80_P.mdf-journal"));
  EXPECT_FALSE(fs::exists(a / "Q80_P.mdf"));
  EXPECT_TRUE(fs::exists(a / "Q80_PX.mdf"));
}

TEST_F(ProjectFilesTest, AFailedMoveIsUndone) {
  put(a / "Q80_P.mdf", "data");
  put(a / "Q80_P.ldf", "log");
  fs::create_directory(b / "Q80_P.mdf");
  EXPECT_THROW(moveProjectFiles("Q80_P", a, b), fs::filesystem_error);
  EXPECT_EQ(read(a / "Q80_P.mdf"), "data");
  EXPECT_EQ(read(a / "Q80_P.ldf"), "log");
  EXPECT_FALSE(fs::exists(b / "Q80_P.ldf"));
}

// A move to another file system copies the file whole under a name of its own: a link planted
// where the copy was once made ("<name>.moving") is never written through.
TEST_F(ProjectFilesTest, AMoveToAnotherFileSystemFollowsNoPlantedLink) {
  if (!secondFileSystem()) GTEST_SKIP() << "no second file system at " << kShm;
  const tests::TempDir other(kShm);
  put(other / "Q80_P.mdf", "data");
  put(dir / "outside", "theirs");
  fs::create_symlink(dir / "outside", b / "Q80_P.mdf.moving");
  moveProjectFiles("Q80_P", other.path(), b);
  EXPECT_EQ(read(b / "Q80_P.mdf"), "data");
  EXPECT_EQ(read(dir / "outside"), "theirs");
  EXPECT_FALSE(fs::exists(other / "Q80_P.mdf"));
  EXPECT_EQ(std::distance(fs::directory_iterator(b), fs::directory_iterator()), 2) << "the file and the link";
}

// A set moved to another file system (into the trash on another disk, to a folder of the data tree
// there) is carried, not made anew: each file copied keeps the rights it had, as a rename keeps
// them, in a folder the office's group shares as much as in any other, and takes the group of a
// folder that shares (moved by a user of the office whose primary group is their own). A file for
// its owner alone is never given to the group by the move, not even while its bytes are copied.
TEST_F(ProjectFilesTest, AMoveToAnotherFileSystemKeepsEachFilesRights) {
  if (!secondFileSystem()) GTEST_SKIP() << "no second file system at " << kShm;
  const tests::TempDir other(kShm);
  for (const MoveOver over : {MoveOver::Replace, MoveOver::Refuse})
    for (const auto& [folderMode, folder] : {std::pair{mode_t{02770}, "the office's 02770"}, std::pair{mode_t{0755}, "0755"}}) {
      SCOPED_TRACE(std::string(over == MoveOver::Replace ? "into the trash, " : "to a folder, ") + folder);
      fs::remove_all(b);
      fs::create_directories(b);
      ASSERT_EQ(::chmod(b.c_str(), folderMode), 0);
      put(other / "Q80_P.mdf", "data");
      put(other / "Q80_P.ldf", "log");
      ASSERT_EQ(::chmod((other / "Q80_P.mdf").c_str(), 0600), 0);
      ASSERT_EQ(::chmod((other / "Q80_P.ldf").c_str(), 0640), 0);
      const bool asUserA = tests::officeUsersAvailable();
      if (asUserA) {
        tests::openTheWayDownTo(b);
        tests::openTheWayDownTo(other.path());
        for (const fs::path& p : {b, other.path(), other / "Q80_P.mdf", other / "Q80_P.ldf"})
          ASSERT_EQ(::chown(p.c_str(), tests::kUserA.uid, p == b ? tests::kOfficeGroup : tests::kUserA.group), 0) << p;
        ASSERT_EQ(::chmod(b.c_str(), folderMode), 0);
      }
      auto move = [&] { moveListedFiles("Q80_P", other.path(), b, listProjectFiles(other.path(), "Q80_P"), over); };
      if (asUserA) {
        ASSERT_EQ(tests::runAs(tests::kUserA, move, 077), tests::AsUserEnd::Done);
      } else {
        move();
      }
      for (const auto& [file, mode] : {std::pair{"Q80_P.mdf", 0600}, std::pair{"Q80_P.ldf", 0640}}) {
        struct stat st {};
        ASSERT_EQ(::stat((b / file).c_str(), &st), 0) << file;
        EXPECT_EQ(st.st_mode & 07777, static_cast<mode_t>(mode)) << file << " (rights in octal: " << std::oct << (st.st_mode & 07777) << ")";
        if (asUserA) {
          EXPECT_EQ(st.st_gid, folderMode == 02770 ? tests::kOfficeGroup : tests::kUserA.group) << file;
        }
      }
      EXPECT_FALSE(fs::exists(other / "Q80_P.mdf"));
    }
}

// A project's file copied into a new file (a move to another file system, a new project from
// its template) takes the file's rights to read, write and run, never a set-user or set-group
// bit another user gave it: the copy is the copier's.
TEST_F(ProjectFilesTest, ACopyTakesNoSetUserOrSetGroupBitOfTheFile) {
  for (const mode_t mode : {mode_t{04755}, mode_t{02755}, mode_t{06644}}) {
    SCOPED_TRACE(mode);
    put(a / "Q80_P.ldf", "log");
    ASSERT_EQ(::chmod((a / "Q80_P.ldf").c_str(), mode), 0);
    fs::remove(b / "Q80_P.ldf");
    copyToNewFile(a / "Q80_P.ldf", b / "Q80_P.ldf", "copy", std::nullopt, "");
    struct stat st {};
    ASSERT_EQ(::stat((b / "Q80_P.ldf").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode & 0777);
  }
}

TEST_F(ProjectFilesTest, DeleteTakesTheDataFileLast) {
  put(a / "Q80_P.mdf", "data");
  put(a / "Q80_P.ldf", "log");
  const auto set = projectFileSet(a, "Q80_P");
  ASSERT_EQ(set.size(), 2u);
  EXPECT_EQ(set.back().filename(), "Q80_P.mdf");
  deleteProjectFiles("Q80_P", a);
  EXPECT_TRUE(fs::is_empty(a));
}

// A record of each kind reads back as it was written, the identity of its data file with it; the
// lines up to its end are an earlier version's record of the same run (an earlier reader stops
// there), and such a record without the identity reads as complete, naming no file (a copy's its
// device and inode, which it carried before its end), a move's naming no set; a replace's without
// the line after its file line that names the project it sets aside (the version before wrote none)
// reads as naming none.
TEST_F(ProjectFilesTest, ARecordReadsBackWithItsFileAndAnEarlierVersionsReadsWithout) {
  put(a / "Q80_P.mdf", "data");
  put(a / "Q80_P.mdf.replaced", "set aside");
  const std::string identity = fileIdentity(a / "Q80_P.mdf");
  const std::string aside = fileIdentity(a / "Q80_P.mdf.replaced");
  const std::string deviceAndInode = identity.substr(0, identity.find(':', identity.find(':') + 1));
  struct Case {
    PlacingRecord record;
    const char* earlierPlaced;  // what an earlier version's record of the run names
  };
  const Case cases[] = {
      {{.kind = "new", .row = "none", .placed = identity}, "copy"},
      {{.kind = "replace", .row = "6162", .placed = identity, .aside = aside}, "copy"},
      {{.kind = "move", .placed = identity, .folder = "DATA\\b\\", .date = "2024/05/06", .members = {".ldf", ".mdf"}}, ""},
      {{.kind = "trash", .placed = identity, .attached = true, .members = {".ldf", ".mdf"}, .user = "山田"}, ""},
      {{.kind = "delete", .placed = identity, .members = {".mdf"}, .user = "鈴木"}, ""},
      {{.kind = "rename", .placed = identity, .members = {".ldf", ".mdf"}, .newName = "己ｶﾅ＼／"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record.kind);
    const fs::path file = a / "Q80_P.mdf.placing";
    fs::remove(file);
    writePlacingRecord(file, c.record);
    for (const int form : {0, 1, 2}) {  // as written, as the version before wrote it, as an earlier one did
      const bool earlier = form == 2;
      if (form == 1) {
        const std::string text = read(file);
        std::ofstream(file, std::ios::trunc) << text.substr(0, text.find("aside "));
      } else if (earlier) {
        const std::string text = read(file);
        std::ofstream(file, std::ios::trunc) << text.substr(0, text.find("end\n") + 4);
      }
      const std::optional<PlacingRecord> r = readPlacingRecord(file);
      ASSERT_TRUE(r);
      EXPECT_TRUE(r->complete) << earlier;
      EXPECT_TRUE(r->told) << earlier;
      EXPECT_EQ(r->kind, c.record.kind);
      EXPECT_EQ(r->newName, c.record.newName);
      EXPECT_EQ(r->row, c.record.row);
      EXPECT_EQ(r->folder, c.record.folder);
      EXPECT_EQ(r->date, c.record.date);
      EXPECT_EQ(r->attached, c.record.attached);
      // A move's (and a rename's) set follows its end: an earlier version's names none.
      const bool setAfterTheEnd = c.record.kind == "move" || c.record.kind == "rename";
      EXPECT_EQ(r->members, earlier && setAfterTheEnd ? std::vector<std::string>{} : c.record.members);
      EXPECT_EQ(r->user, c.record.user);
      EXPECT_EQ(r->placed, earlier ? (std::string(c.earlierPlaced) == "copy" ? deviceAndInode : "") : identity)
          << earlier;
      EXPECT_TRUE(r->placed.empty() || isFileOf(a / "Q80_P.mdf", r->placed));
      EXPECT_EQ(r->aside, form == 0 ? c.record.aside : "") << form;
      EXPECT_TRUE(r->aside.empty() || isFileOf(a / "Q80_P.mdf.replaced", r->aside));
    }
  }
}

// A record whose lines are no longer whole, or that holds more than any writer writes, tells nothing
// its settling could be taken by: one cut inside a line reads as cut before it, and one of any
// length is read within one bound (an 8 GB file under a cap of 512 MB), as a record that tells
// nothing.
TEST_F(ProjectFilesTest, ARecordIsReadWithinOneBoundAndALineCutShortTellsNothing) {
  put(a / "Q80_P.mdf", "data");
  const std::string identity = fileIdentity(a / "Q80_P.mdf");
  const fs::path file = a / "Q80_P.mdf.placing";
  writePlacingRecord(file, {.kind = "trash", .placed = identity, .attached = true, .members = {".ldf", ".mdf"}, .user = "山田"});
  const std::string whole = read(file);
  // Cut inside its identity line: the identity is not taken from what is left of it.
  PlacingRecord r = parsePlacingRecord(whole.substr(0, whole.size() - 3));
  EXPECT_TRUE(r.told);
  EXPECT_EQ(r.placed, "");
  // Cut inside the line that tells attached or detached.
  r = parsePlacingRecord(whole.substr(0, whole.find('\n') + 4));
  EXPECT_FALSE(r.told);
  fs::remove(file);
  ASSERT_TRUE(::tests::makeSparseFile(file, whole, ::tests::kEightGigabytes));
  std::optional<PlacingRecord> big;
  {
    const ::tests::MemoryLimit limit(std::uint64_t{512} << 20);
    ASSERT_TRUE(limit.lowered());
    EXPECT_NO_THROW(big = readPlacingRecord(file));
  }
  ASSERT_TRUE(big);
  EXPECT_FALSE(big->told);
  EXPECT_EQ(big->kind, "");
}

// A record is made only where none stands: another run's record at the name stays as it was, and
// a run removes only the record it wrote.
TEST_F(ProjectFilesTest, ARecordIsNeverWrittenOverNorAnotherRunsRemoved) {
  const fs::path file = a / "Q80_P.mdf.placing";
  const std::string mine = writePlacingRecord(file, {.kind = "move", .folder = "DATA\\b\\"});
  const std::string text = read(file);
  try {
    writePlacingRecord(file, {.kind = "trash", .members = {".mdf"}, .user = "鈴木"});
    ADD_FAILURE() << "written over";
  } catch (const fs::filesystem_error& e) {
    EXPECT_EQ(e.code(), std::errc::file_exists);
  }
  EXPECT_EQ(read(file), text);
  // Settled by another user meanwhile, and the name taken by that user's own run.
  fs::remove(file);
  writePlacingRecord(file, {.kind = "trash", .members = {".mdf"}, .user = "鈴木"});
  removeOwnRecord(file, mine);
  ASSERT_TRUE(fs::exists(file));
  EXPECT_EQ(readPlacingRecord(file)->kind, "trash");
}

// A file's identity holds while the file keeps its data (renamed, written in place); a file made
// at the name after it was deleted is another file (its birth time tells it where the file system
// gives the freed inode again); an earlier version's identity (device and inode) still tells the
// file it named, and so does the identity as another computer's program wrote it.
TEST_F(ProjectFilesTest, AFileIsToldByItsIdentityAndALaterOneOfTheNameIsNotIt) {
  put(a / "Q80_P.mdf", "data");
  const std::string identity = fileIdentity(a / "Q80_P.mdf");
  fs::rename(a / "Q80_P.mdf", b / "Q80_P.mdf");
  std::ofstream(b / "Q80_P.mdf", std::ios::in | std::ios::out) << "DATA";
  EXPECT_TRUE(isFileOf(b / "Q80_P.mdf", identity));
  EXPECT_TRUE(isFileOf(b / "Q80_P.mdf", identity.substr(0, identity.find(':', identity.find(':') + 1))));
  EXPECT_FALSE(isFileOf(a / "Q80_P.mdf", identity));
  EXPECT_FALSE(isFileOf(b / "Q80_P.mdf", ""));
  // Read on another computer, whose mount of the shared folder numbers the device otherwise.
  const std::size_t colon = identity.find(':');
  EXPECT_TRUE(isFileOf(b / "Q80_P.mdf", std::to_string(std::stoull(identity.substr(0, colon)) + 1) + identity.substr(colon)));
  fs::remove(b / "Q80_P.mdf");
  put(b / "Q80_P.mdf", "new");
  EXPECT_FALSE(isFileOf(b / "Q80_P.mdf", identity));
}

// A data file takes its name only where nothing stands at it, on every kind of file system the
// shared folder may be on: one that refuses a replacing rename itself, one that cannot but takes
// links (a network mount), and one that takes no links either. Where it takes none the file is
// still placed (a refusal would stop every copy there), and what stands at the name stays.
TEST_F(ProjectFilesTest, ADataFileIsPlacedWithoutReplacingOnEveryKindOfFileSystem) {
  namespace disk = platform::files::disk;
  struct Restore {
    ~Restore() { disk::pretendNoReplaceSupport(disk::NoReplaceSupport::Kernel); }
  } restore;
  for (const auto support : {disk::NoReplaceSupport::Kernel, disk::NoReplaceSupport::NoRefusal,
                             disk::NoReplaceSupport::NoRefusalNoLinks}) {
    SCOPED_TRACE(static_cast<int>(support));
    disk::pretendNoReplaceSupport(support);
    fs::remove_all(a);
    fs::create_directories(a);
    put(a / "Q80_P.new", "new");
    EXPECT_FALSE(placeWithoutReplacing(a / "Q80_P.new", a / "Q80_P.mdf", false));
    EXPECT_FALSE(fs::exists(a / "Q80_P.new"));
    EXPECT_EQ(read(a / "Q80_P.mdf"), "new");
    put(a / "Q80_Q.new", "other");
    try {
      placeWithoutReplacing(a / "Q80_Q.new", a / "Q80_P.mdf", false);
      ADD_FAILURE() << "placed over a file of the name";
    } catch (const fs::filesystem_error& e) {
      EXPECT_EQ(e.code(), std::errc::file_exists);
    }
    EXPECT_EQ(read(a / "Q80_P.mdf"), "new");
    EXPECT_EQ(read(a / "Q80_Q.new"), "other");
  }
}

}  // namespace
}  // namespace estimator::project
