// The owner record of work under a shared name, the file made only where nothing stood, and the
// set of files put into a folder as one: the old files that go with it, and whose killed set a
// settling between commands finishes.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <thread>

#include "platform/faults/kill_point.h"
#include "platform/files/file_error.h"
#include "platform/files/file_set.h"
#include "platform/files/owner_record.h"
#include "platform/files/whole_file.h"
#include "tests/support/kill_run.h"
#include "tests/support/memory_limit.h"
#include "tests/support/temp_dir.h"

namespace platform::files {
namespace {

namespace fs = std::filesystem;

std::string bytesOfFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string listedNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  std::string s;
  for (const std::string& n : names) s += "[" + n + "]";
  return s;
}

// A new file only where nothing stands: a file or a link at the name is left as it is and the
// write fails with EEXIST, leaving no temporary file.
TEST(CreateFileWhole, MakesTheFileOnlyWhereNothingStood) {
  const ::tests::TempDir temp;
  std::ofstream(temp / "other") << "someone's";
  fs::create_symlink(temp / "other", temp / "link");
  std::ofstream(temp / "taken") << "taken";
  std::error_code code;
  EXPECT_TRUE(createFileWhole(temp / "new", "mine", &code)) << code.message();
  EXPECT_EQ(bytesOfFile(temp / "new"), "mine");
  for (const char* name : {"taken", "link", "new"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(createFileWhole(temp / name, "again", &code));
    EXPECT_EQ(code, std::errc::file_exists);
  }
  EXPECT_EQ(bytesOfFile(temp / "taken"), "taken");
  EXPECT_EQ(bytesOfFile(temp / "other"), "someone's");
  EXPECT_EQ(bytesOfFile(temp / "new"), "mine");
  EXPECT_EQ(listedNames(temp.path()), "[link][new][other][taken]");
}

TEST(OwnerRecord, NamesThisProcessAndTellsAnEndedOneOfThisComputer) {
  const ::tests::TempDir temp;
  std::error_code code;
  ASSERT_TRUE(makeOwnerRecord(temp / "w.pid", code));
  const auto me = readOwnerRecord(temp / "w.pid");
  ASSERT_TRUE(me);
  EXPECT_EQ(me->pid, thisOwner().pid);
  EXPECT_EQ(me->computer, thisOwner().computer);
  EXPECT_FALSE(ownerEnded(*me));
  EXPECT_FALSE(makeOwnerRecord(temp / "w.pid", code)) << "a second owner of one name";
  const long ended = ::tests::endedProcessId();
  EXPECT_TRUE(ownerEnded({ended, thisOwner().computer}));
  EXPECT_FALSE(ownerEnded({ended, thisOwner().computer + "-other"})) << "another computer's is never ended here";
  struct Case {
    const char* text;
    bool whole;
  };
  for (const Case& c : {Case{"12\nhost\n", true}, Case{"12\n\n", true}, Case{"12", false}, Case{"x\nhost\n", false},
                        Case{"0\nhost\n", false}, Case{"\nhost\n", false}, Case{"1234567890\nhost\n", false},
                        Case{"12\nho\nst\n", false}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(parseOwner(c.text).has_value(), c.whole);
  }
  fs::create_symlink(temp / "w.pid", temp / "link.pid");
  EXPECT_FALSE(readOwnerRecord(temp / "link.pid")) << "a link in a record's place is no record";
}

class FileSetTest : public ::testing::Test {
 protected:
  FileSetTest() {
    fs::create_directories(folder);
    for (const char* f : {"a.csv", "b.csv", "gone.csv", "kept.dav"}) std::ofstream(folder / f) << "old " << f;
  }
  const std::vector<std::pair<std::string, std::string>> files = {{"a.csv", "new a"}, {"b.csv", "new b"}, {"c.csv", "new c"}};
  ::tests::TempDir temp;
  // A folder of its own inside temp, whose notice stands beside it in temp.
  fs::path folder = temp.path() / "set";
  fs::path notice = temp.path() / "set.swapping";
};

// The old files listed as removed go with the new set, and stay when it fails.
TEST_F(FileSetTest, TheRemovedFilesGoWithTheSetOrStayWithTheOldOne) {
  int renames = 0;
  FileSetWrite failing;
  failing.removed = {"gone.csv", "a.csv", "never.csv"};
  failing.rename = [&](const fs::path& a, const fs::path& b) {
    if (++renames == 4) throw fs::filesystem_error("refused", a, b, std::make_error_code(std::errc::io_error));
    fs::rename(a, b);
  };
  std::string why;
  failing.error = &why;
  EXPECT_FALSE(writeFileSetWhole(folder, files, failing));
  EXPECT_NE(why.find("の読み書き中に装置のエラーが起きました。"), std::string::npos) << why;
  EXPECT_EQ(listedNames(folder), "[a.csv][b.csv][gone.csv][kept.dav]");
  EXPECT_EQ(bytesOfFile(folder / "gone.csv"), "old gone.csv");
  EXPECT_EQ(bytesOfFile(folder / "a.csv"), "old a.csv");

  FileSetWrite how;
  how.removed = {"gone.csv", "a.csv", "never.csv"};
  EXPECT_TRUE(writeFileSetWhole(folder, files, how));
  EXPECT_EQ(listedNames(folder), "[a.csv][b.csv][c.csv][kept.dav]");
  EXPECT_EQ(bytesOfFile(folder / "a.csv"), "new a");
  EXPECT_EQ(bytesOfFile(folder / "kept.dav"), "old kept.dav");
}

// A folder at the name of a file of the set refuses the set, naming the file: nothing moves.
TEST_F(FileSetTest, AFolderAtAFilesNameRefusesTheSet) {
  fs::remove(folder / "b.csv");
  fs::create_directories(folder / "b.csv" / "inside");
  std::string why;
  FileSetWrite how;
  how.error = &why;
  EXPECT_FALSE(writeFileSetWhole(folder, files, how));
  EXPECT_EQ(why, "「b.csv」はフォルダです。");
  EXPECT_EQ(listedNames(folder), "[a.csv][b.csv][gone.csv][kept.dav]");
  EXPECT_EQ(bytesOfFile(folder / "a.csv"), "old a.csv");
}

// A record that is no whole one of a writer's is damaged: no writer, reader or settling takes the
// set or removes the record, and the write's words name the record to take away; a sound record
// (of a writer at work, or of another computer) is no damaged one.
TEST_F(FileSetTest, ADamagedRecordRefusesTheSetForGoodAndIsNamed) {
  const std::string here = thisOwner().computer;
  const std::string ended = std::to_string(::tests::endedProcessId());
  struct Case {
    const char* what;
    std::string record;  // "" for a link to a sound record
    bool damaged;
  };
  const Case cases[] = {
      {"cut short", "forward\na.csv\t1", true},
      {"no known way", "garbled\na.csv\t1\n", true},
      {"a writer not named whole", "forward\tnobody\na.csv\t1\n", true},
      {"a file leading out of the folder", "forward\n../a.csv\t1\n", true},
      {"a part that is no part", "forward\na.csv\t7\n", true},
      {"empty", "", true},
      {"a link to a sound record", "link", true},
      {"an escape that is none", "forward\t" + ended + "\t" + here + "\tescaped\na\\x.csv\t1\n", true},
      {"an escape cut short", "forward\t" + ended + "\t" + here + "\tescaped\na.csv\\\t1\n", true},
      {"an escaped name going on in the next line", "forward\t" + ended + "\t" + here + "\tescaped\na\n.csv\t1\n", true},
      {"a name that goes on past the end", "forward\na.csv\t1\nb\n", true},
      {"a writer at work", "forward\t" + std::to_string(thisOwner().pid) + "\t" + here + "\na.csv\t1\n", false},
      {"a writer of another computer", "forward\t" + ended + "\t" + here + "-other\na.csv\t1\n", false},
  };
  const fs::path record = folder / kFileSetRecord;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(folder / "a.csv.new") << "new a";
    if (c.record == "link") {
      std::ofstream(temp.path() / "sound", std::ios::binary) << "forward\na.csv\t1\n";
      fs::create_symlink(temp.path() / "sound", record);
    } else {
      std::ofstream(record, std::ios::binary) << c.record;
    }
    EXPECT_EQ(fileSetRecordDamaged(folder), c.damaged);
    EXPECT_FALSE(settleForReading(folder));
    if (!c.damaged) {
      fs::remove(record);
      continue;
    }
    EXPECT_FALSE(settleFileSet(folder));
    std::string why;
    FileSetWrite how;
    how.error = &why;
    EXPECT_FALSE(writeFileSetWhole(folder, files, how));
    EXPECT_EQ(why, "書き込みの記録「" + record.string() + "」が壊れています。このファイルを取り除くと使えるようになります。");
    EXPECT_EQ(bytesOfFile(folder / "a.csv"), "old a.csv");
    EXPECT_TRUE(fs::exists(fs::symlink_status(record)));
    // Taken away, the set is free.
    fs::remove(record);
    EXPECT_FALSE(fileSetRecordDamaged(folder));
    EXPECT_TRUE(settleForReading(folder));
  }
  EXPECT_FALSE(fileSetRecordDamaged(folder)) << "no record is no damaged one";
}

// A record longer than any writer writes (8 GB, of which only its start is on the disk, as another
// user makes one cheaply) is damaged, however it begins, and read no further than that bound:
// every reader, writer and settling of the set, and a writer whose own record is grown so while it
// writes, take the same memory for it as for a whole one and say so in the damaged record's words.
TEST_F(FileSetTest, ARecordLongerThanAnyWritersIsDamagedAndReadWithinOneBound) {
  const std::string here = thisOwner().computer;
  const std::string sound = "forward\t" + std::to_string(::tests::endedProcessId()) + "\t" + here + "\na.csv\t1\n";
  const fs::path record = folder / kFileSetRecord;
  const std::string damagedWords =
      "書き込みの記録「" + record.string() + "」が壊れています。このファイルを取り除くと使えるようになります。";
  struct Case {
    const char* what;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"whether it is damaged", [&] { EXPECT_TRUE(fileSetRecordDamaged(folder)); }},
      {"a reader's settling", [&] { EXPECT_FALSE(settleForReading(folder)); }},
      {"a settling between commands", [&] { EXPECT_FALSE(settleFileSet(folder, SetWriters::Ended)); }},
      {"a writer's settling", [&] { EXPECT_FALSE(settleFileSet(folder)); }},
      {"a writer",
       [&] {
         std::string why;
         FileSetWrite how;
         how.error = &why;
         EXPECT_FALSE(writeFileSetWhole(folder, files, how));
         EXPECT_EQ(why, damagedWords);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(folder / "a.csv.new") << "new a";
    ASSERT_TRUE(::tests::makeSparseFile(record, sound, ::tests::kEightGigabytes));
    {
      const ::tests::MemoryLimit limit(std::uint64_t{512} << 20);
      ASSERT_TRUE(limit.lowered());
      EXPECT_NO_THROW(c.run());
    }
    EXPECT_EQ(bytesOfFile(folder / "a.csv"), "old a.csv");
    EXPECT_EQ(fs::file_size(record), ::tests::kEightGigabytes) << "a damaged record is nobody's to remove";
    fs::remove(record);
    fs::remove(folder / "a.csv.new");
  }

  SCOPED_TRACE("a writer whose own record is grown while it writes");
  platform::faults::setPointHook([&](std::string_view point) {
    if (point != "file_set.new") return;
    const int fd = ::open(record.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::ftruncate(fd, static_cast<off_t>(::tests::kEightGigabytes)), 0);
    ::close(fd);
  });
  std::string why;
  bool takenOver = false;
  FileSetWrite how;
  how.error = &why;
  how.takenOver = &takenOver;
  {
    const ::tests::MemoryLimit limit(std::uint64_t{512} << 20);
    EXPECT_NO_THROW(EXPECT_FALSE(writeFileSetWhole(folder, files, how)));
  }
  platform::faults::setPointHook({});
  EXPECT_EQ(why, damagedWords);
  EXPECT_FALSE(takenOver) << "no other writer's record";
  EXPECT_EQ(bytesOfFile(folder / "a.csv"), "old a.csv");
  EXPECT_EQ(fs::file_size(record), ::tests::kEightGigabytes);
}

// The folder is held as it stands at its name, never through a link, and every step of the write
// is made through it: a link another user put at the folder's name (to a folder of theirs holding
// files of the set's names) fails the write, said of the folder, and another user who renames the
// folder away and puts such a link in its place at any step of the write takes nothing through
// the link. Before the record stands the write stops, said of the folder, and the set is left as
// it was (a rename of the set looks for the record once the set has left its name); once it
// stands, the set is written whole in the folder it held, wherever it went.
TEST_F(FileSetTest, NoStepOfAWriteGoesThroughALinkAtTheFoldersName) {
  const fs::path theirs = temp.path() / "theirs", moved = temp.path() / "moved";
  auto theirFolder = [&] {
    std::error_code ec;
    fs::remove_all(theirs, ec);
    fs::create_directories(theirs);
    for (const char* f : {"a.csv", "b.csv", "kept.dav"}) std::ofstream(theirs / f) << "their " << f;
  };
  const std::string theirNames = "[a.csv][b.csv][kept.dav]";
  {
    SCOPED_TRACE("a link at the folder's name before the write");
    theirFolder();
    fs::rename(folder, moved);
    fs::create_directory_symlink(theirs, folder);
    std::string why;
    FileSetWrite how;
    how.error = &why;
    EXPECT_FALSE(writeFileSetWhole(folder, files, how));
    EXPECT_EQ(why, "「set」のあるべき場所がフォルダではありません。");
    EXPECT_EQ(listedNames(theirs), theirNames);
    EXPECT_EQ(bytesOfFile(theirs / "a.csv"), "their a.csv");
    fs::remove(folder);
    fs::rename(moved, folder);
  }
  for (const char* point : {"file_set.noticed", "file_set.begun", "file_set.new#2", "file_set.recorded", "file_set.swap#1"}) {
    SCOPED_TRACE(std::string("swapped at ") + point);
    theirFolder();
    std::error_code ec;
    fs::remove_all(folder, ec);
    fs::remove_all(moved, ec);
    fs::remove(notice, ec);
    fs::create_directories(folder);
    for (const char* f : {"a.csv", "b.csv", "gone.csv", "kept.dav"}) std::ofstream(folder / f) << "old " << f;
    bool swapped = false;
    platform::faults::forgetPasses();
    const std::string at(point);
    const std::string name = at.substr(0, at.find('#'));
    const int pass = at.find('#') == std::string::npos ? 1 : std::stoi(at.substr(at.find('#') + 1));
    int passes = 0;
    platform::faults::setPointHook([&](std::string_view p) {
      if (p != name || ++passes != pass || swapped) return;
      fs::rename(folder, moved);
      fs::create_directory_symlink(theirs, folder);
      swapped = true;
    });
    std::string why;
    FileSetWrite how;
    how.error = &why;
    const bool written = writeFileSetWhole(folder, files, how);
    platform::faults::setPointHook({});
    ASSERT_TRUE(swapped);
    const bool recorded = name != "file_set.noticed";
    EXPECT_EQ(written, recorded) << why;
    EXPECT_EQ(why, recorded ? "" : "「set」のあるべき場所がフォルダではありません。");
    EXPECT_EQ(listedNames(theirs), theirNames) << "nothing made, moved or removed through the link";
    EXPECT_EQ(bytesOfFile(theirs / "a.csv"), "their a.csv");
    EXPECT_EQ(listedNames(moved), recorded ? "[a.csv][b.csv][c.csv][gone.csv][kept.dav]" : "[a.csv][b.csv][gone.csv][kept.dav]");
    EXPECT_EQ(bytesOfFile(moved / "a.csv"), recorded ? "new a" : "old a.csv");
    EXPECT_TRUE(fs::is_symlink(folder));
    fs::remove(folder);
    fs::rename(moved, folder);
  }
}

// A write or a settling that fails on a file of the set says so of the file by its own name (or of
// the folder, for the record), never by the name it was written or kept under while the set was
// swapped ("….new", "….old", the record's, a temporary file's), and gives the system's code.
TEST_F(FileSetTest, AFailureIsSaidOfTheSetsFileNeverOfTheWorkFilesOfTheSwap) {
  {
    SCOPED_TRACE("a new file gone before it takes its name");
    std::string why;
    std::error_code code;
    FileSetWrite how;
    how.error = &why;
    how.code = &code;
    how.rename = [](const fs::path& a, const fs::path& b) {
      if (a.filename() == "b.csv.new") throw fs::filesystem_error("rename", a, b, std::make_error_code(std::errc::no_such_file_or_directory));
      fs::rename(a, b);
    };
    EXPECT_FALSE(writeFileSetWhole(folder, files, how));
    EXPECT_EQ(why, "「b.csv」が見つかりません。");
    EXPECT_EQ(code, std::errc::no_such_file_or_directory);
    EXPECT_EQ(bytesOfFile(folder / "b.csv"), "old b.csv");
  }
  {
    SCOPED_TRACE("a killed swap's file, a folder at its name since");
    ASSERT_EQ(::tests::runKilledAt("file_set.swap#1", [&] { writeFileSetWhole(folder, files); }), ::tests::ChildEnd::Killed);
    ASSERT_TRUE(fs::exists(folder / "b.csv.new"));
    fs::remove(folder / "b.csv");
    fs::create_directories(folder / "b.csv" / "inside");
    std::string why;
    std::error_code code;
    FileSetWrite how;
    how.error = &why;
    how.code = &code;
    EXPECT_FALSE(writeFileSetWhole(folder, files, how));
    EXPECT_EQ(why, "「b.csv」はフォルダです。");
    EXPECT_EQ(code, std::errc::is_a_directory);
    try {
      settleForReading(folder);
      ADD_FAILURE() << "settled";
    } catch (const fs::filesystem_error& e) {
      EXPECT_EQ(e.path1(), folder / "b.csv");
    }
  }
  // A temporary file of a whole-file write is said as the file it was written for.
  EXPECT_EQ(fileErrorText(std::make_error_code(std::errc::no_space_on_device), folder / "a.csv.123-0a1b2c3d-4.tmp~"),
            "「a.csv」を書き込む空き容量がありません。");
}

// A settling between commands takes over only a set whose writer ran on this computer and has
// ended (or is not named, as in records of earlier versions); a record of a writer still at
// work, or of another computer, is left as it is.
TEST_F(FileSetTest, ASettlingBetweenCommandsFinishesOnlyTheSetOfAnEndedWriter) {
  const std::string here = thisOwner().computer;
  struct Case {
    const char* what;
    std::string firstLine;
    bool settled;
  };
  const Case cases[] = {
      {"an ended writer", "forward\t" + std::to_string(::tests::endedProcessId()) + "\t" + here, true},
      {"a writer at work", "forward\t" + std::to_string(thisOwner().pid) + "\t" + here, false},
      {"another computer's", "forward\t" + std::to_string(::tests::endedProcessId()) + "\t" + here + "-other", false},
      {"an earlier version's", "forward", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(folder / "a.csv.new") << "new a";
    std::ofstream(folder / "c.csv.new") << "new c";
    fs::rename(folder / "b.csv", folder / "b.csv.old");
    std::ofstream(folder / "b.csv") << "new b";
    std::ofstream(folder / kFileSetRecord) << c.firstLine << "\na.csv\t1\nb.csv\t1\nc.csv\t0\ngone.csv\t2\n";
    EXPECT_EQ(settleFileSet(folder, SetWriters::Ended), c.settled);
    if (c.settled) {
      EXPECT_EQ(listedNames(folder), "[a.csv][b.csv][c.csv][kept.dav]");
      EXPECT_EQ(bytesOfFile(folder / "a.csv"), "new a");
    } else {
      EXPECT_TRUE(fs::exists(folder / kFileSetRecord));
      EXPECT_TRUE(settleFileSet(folder)) << "the next writer of the folder finishes it";
    }
    EXPECT_EQ(listedNames(folder), "[a.csv][b.csv][c.csv][kept.dav]");
    for (const char* f : {"a.csv", "b.csv", "gone.csv"}) std::ofstream(folder / f) << "old " << f;
    fs::remove(folder / "c.csv");
  }
}

// A second writer of the folder that comes while the first still writes takes the set over (it
// settles the first one's record as a killed run's): the second's set stands whole, and the first
// stops touching the folder and says another write took it over, at whichever step it came.
TEST_F(FileSetTest, AWriteTakenOverByASecondStopsAndSaysSo) {
  const std::vector<std::pair<std::string, std::string>> seconds = {{"a.csv", "second a"}, {"b.csv", "second b"}, {"d.csv", "second d"}};
  for (const char* at : {"file_set.begun", "file_set.new#2", "file_set.recorded", "file_set.swap#1", "file_set.swap#3", "file_set.placed"}) {
    SCOPED_TRACE(at);
    const std::string point = std::string(at).substr(0, std::string(at).find('#'));
    const int pass = std::string(at).find('#') == std::string::npos ? 1 : at[std::strlen(at) - 1] - '0';
    int passes = 0;
    bool secondWrote = false;
    platform::faults::setPointHook([&](std::string_view now) {
      if (now == point && ++passes == pass) secondWrote = writeFileSetWhole(folder, seconds);
    });
    std::string why;
    bool takenOver = false;
    FileSetWrite how;
    how.error = &why;
    how.takenOver = &takenOver;
    EXPECT_FALSE(writeFileSetWhole(folder, files, how));
    platform::faults::setPointHook({});
    EXPECT_TRUE(secondWrote);
    EXPECT_TRUE(takenOver);
    EXPECT_EQ(why, "「set」への書き込みを、あとから始まった別の書き込みが引き継ぎました。");
    // Once the first one's record said "forward", the second finished its set before writing its own.
    const bool firstPlaced = !std::string_view(at).starts_with("file_set.begun") && !std::string_view(at).starts_with("file_set.new");
    EXPECT_EQ(listedNames(folder), firstPlaced ? "[a.csv][b.csv][c.csv][d.csv][gone.csv][kept.dav]" : "[a.csv][b.csv][d.csv][gone.csv][kept.dav]");
    EXPECT_EQ(bytesOfFile(folder / "a.csv"), "second a");
    EXPECT_EQ(bytesOfFile(folder / "d.csv"), "second d");
    EXPECT_FALSE(fs::exists(notice));
    fs::remove(folder / "c.csv");
    fs::remove(folder / "d.csv");
    for (const char* f : {"a.csv", "b.csv"}) std::ofstream(folder / f) << "old " << f;
  }
}

// A second writer that takes the set over while the first is between a new file's bytes and its
// name (the first on another computer, or slow): the first never gives that file the name the
// second has written its own under, so the second's set holds none of the first one's bytes. Run
// again and again: now and then the second's record stands at the inode the first one's had.
TEST_F(FileSetTest, AFileTheFirstWasNamingWhenTakenOverStaysOutOfTheSecondsSet) {
  const std::vector<std::pair<std::string, std::string>> seconds = {{"a.csv", "second a"}, {"b.csv", "second b"}};
  const std::thread::id first = std::this_thread::get_id();
  for (int run = 0; run < 30; ++run) {
    SCOPED_TRACE(run);
    std::mutex m;
    std::condition_variable moved;
    bool begun = false, started = false, secondsFileStands = false, firstEnded = false, secondDone = false;
    std::thread second;
    platform::faults::setPointHook([&](std::string_view now) {
      std::unique_lock lock(m);
      if (std::this_thread::get_id() == first) {
        if (now == "file_set.begun") begun = true;
        if (!begun || started || now != "whole_file.written") return;
        // The first one's "a.csv.new" is whole under its temporary name: the second comes now.
        started = true;
        second = std::thread([&] {
          const bool done = writeFileSetWhole(folder, seconds);
          std::lock_guard end(m);
          secondDone = done;
          secondsFileStands = true;  // also when it failed early: the first waits no longer
          moved.notify_all();
        });
        moved.wait_for(lock, std::chrono::seconds(20), [&] { return secondsFileStands; });
        return;
      }
      // The second, its own "a.csv.new" written: the first goes on to its end, then the second.
      if (now != "file_set.new" || secondsFileStands) return;
      secondsFileStands = true;
      moved.notify_all();
      moved.wait_for(lock, std::chrono::seconds(20), [&] { return firstEnded; });
    });
    bool takenOver = false;
    FileSetWrite how;
    how.takenOver = &takenOver;
    const bool firstDone = writeFileSetWhole(folder, files, how);
    {
      std::lock_guard lock(m);
      firstEnded = true;
      moved.notify_all();
    }
    if (second.joinable()) second.join();
    platform::faults::setPointHook({});
    EXPECT_FALSE(firstDone);
    EXPECT_TRUE(takenOver);
    EXPECT_TRUE(secondDone);
    EXPECT_EQ(bytesOfFile(folder / "a.csv"), "second a");
    EXPECT_EQ(bytesOfFile(folder / "b.csv"), "second b");
    EXPECT_EQ(listedNames(folder), "[a.csv][b.csv][gone.csv][kept.dav]");
    for (const auto& e : fs::directory_iterator(folder)) fs::remove(e.path());
    for (const char* f : {"a.csv", "b.csv", "gone.csv", "kept.dav"}) std::ofstream(folder / f) << "old " << f;
  }
}

// A file system gives the number of a removed file to the next one made, so the second writer's
// record may stand at the first one's device and inode (one in some tens of runs of the test
// above): it is still another writer's record, and the first stops at its next step.
TEST_F(FileSetTest, ARecordOfAnotherWriterAtTheSameInodeIsATakeOver) {
  const std::string others = "writing\t" + std::to_string(thisOwner().pid + 1) + "\t" + thisOwner().computer + "\na.csv\t1\n";
  for (const char* at : {"file_set.begun", "file_set.new#2", "file_set.recorded", "file_set.swap#2", "file_set.placed"}) {
    SCOPED_TRACE(at);
    const std::string point = std::string(at).substr(0, std::string(at).find('#'));
    const int pass = std::string(at).find('#') == std::string::npos ? 1 : at[std::strlen(at) - 1] - '0';
    int passes = 0;
    std::string placed;  // the set as the other writer had it when it took the set over
    platform::faults::setPointHook([&](std::string_view now) {
      if (now != point || ++passes != pass) return;
      std::ofstream(folder / kFileSetRecord, std::ios::binary | std::ios::trunc) << others;  // the same inode
      placed = listedNames(folder);
    });
    std::string why;
    bool takenOver = false;
    FileSetWrite how;
    how.error = &why;
    how.takenOver = &takenOver;
    EXPECT_FALSE(writeFileSetWhole(folder, files, how));
    platform::faults::setPointHook({});
    EXPECT_TRUE(takenOver);
    EXPECT_EQ(why, "「set」への書き込みを、あとから始まった別の書き込みが引き継ぎました。");
    EXPECT_EQ(bytesOfFile(folder / kFileSetRecord), others);
    EXPECT_EQ(listedNames(folder), placed);
    for (const auto& e : fs::directory_iterator(folder)) fs::remove(e.path());
    for (const char* f : {"a.csv", "b.csv", "gone.csv", "kept.dav"}) std::ofstream(folder / f) << "old " << f;
  }
}

// A file named ".new" after the write cleared the names (by a writer it took over, as above, or
// left by anyone before) never goes into the set: the write's own file takes the name.
TEST_F(FileSetTest, AFileStandingAtANewNameStaysOutOfTheSet) {
  std::ofstream(folder / "b.csv.new") << "left before";
  platform::faults::setPointHook([&](std::string_view now) {
    if (now == "file_set.new" && !fs::exists(folder / "b.csv.new")) std::ofstream(folder / "b.csv.new") << "named meanwhile";
  });
  std::string why;
  FileSetWrite how;
  how.error = &why;
  EXPECT_TRUE(writeFileSetWhole(folder, files, how)) << why;
  platform::faults::setPointHook({});
  EXPECT_EQ(bytesOfFile(folder / "a.csv"), "new a");
  EXPECT_EQ(bytesOfFile(folder / "b.csv"), "new b");
  EXPECT_EQ(listedNames(folder), "[a.csv][b.csv][c.csv][gone.csv][kept.dav]");
}

// A set killed while its new files were written ("writing") keeps the old set, and the new
// files and what their killed writes left go.
TEST_F(FileSetTest, ASetKilledWhileWritingKeepsTheOldOne) {
  FileSetWrite how;
  how.removed = {"gone.csv"};
  for (const char* point : {"file_set.begun", "file_set.new#2", "whole_file.written#3", "file_set.recorded", "file_set.swap#4"}) {
    SCOPED_TRACE(point);
    ASSERT_EQ(::tests::runKilledAt(point, [&] { writeFileSetWhole(folder, files, how); }), ::tests::ChildEnd::Killed);
    EXPECT_TRUE(settleFileSet(folder, SetWriters::Ended));
    const bool fresh = std::string_view(point) == "file_set.recorded" || std::string_view(point) == "file_set.swap#4";
    EXPECT_EQ(listedNames(folder), fresh ? "[a.csv][b.csv][c.csv][kept.dav]" : "[a.csv][b.csv][gone.csv][kept.dav]");
    EXPECT_EQ(bytesOfFile(folder / "a.csv"), fresh ? "new a" : "old a.csv");
    for (const char* f : {"a.csv", "b.csv", "gone.csv"}) std::ofstream(folder / f) << "old " << f;
    fs::remove(folder / "c.csv");
  }
}

// A killed writer's set settled by two settlings of one computer at once (two users' list reads,
// a reader and a list read, a next writer and a list read): the second comes at each point of the
// first one's settling and finds the record claimed; it leaves it (a writer waits for it), and the
// set is finished once, whole: the old files or the new ones. The same with the first settling
// killed at each point: the next one finishes the rest.
TEST_F(FileSetTest, TwoSettlingsAtOnceFinishAKilledSetOnce) {
  struct Killed {
    const char* what;
    const char* at;  // where the writer was killed
    bool failing;    // its swap failed, and it was putting the old set back
    bool fresh;      // the set is the new one once finished
  };
  const Killed killed[] = {
      {"killed writing", "file_set.new#2", false, false},
      {"killed swapping", "file_set.swap#2", false, true},
      {"killed putting the old set back", "file_set.back#2", true, false},
  };
  auto leave = [&](const Killed& k) {
    for (const char* f : {"a.csv", "b.csv", "gone.csv", "kept.dav"}) std::ofstream(folder / f) << "old " << f;
    fs::remove(folder / "c.csv");
    FileSetWrite how;
    how.removed = {"gone.csv"};
    int renames = 0;
    if (k.failing)
      how.rename = [&](const fs::path& a, const fs::path& b) {
        if (++renames == 5) throw fs::filesystem_error("refused", a, b, std::make_error_code(std::errc::io_error));
        fs::rename(a, b);
      };
    ASSERT_EQ(::tests::runKilledAt(k.at, [&] { writeFileSetWhole(folder, files, how); }), ::tests::ChildEnd::Killed);
  };
  auto expectWhole = [&](const Killed& k) {
    EXPECT_EQ(listedNames(folder), k.fresh ? "[a.csv][b.csv][c.csv][kept.dav]" : "[a.csv][b.csv][gone.csv][kept.dav]");
    EXPECT_EQ(bytesOfFile(folder / "a.csv"), k.fresh ? "new a" : "old a.csv");
    EXPECT_EQ(bytesOfFile(folder / "b.csv"), k.fresh ? "new b" : "old b.csv");
  };
  using Settle = std::function<bool()>;
  const std::pair<const char*, Settle> seconds[] = {
      {"a list read", [&] { return settleNoticedSet(folder); }},
      {"a reader", [&] { return settleFileSet(folder, SetWriters::Ended); }},
  };
  for (const Killed& k : killed) {
    leave(k);
    platform::faults::forgetPasses();
    EXPECT_TRUE(settleFileSet(folder, SetWriters::Ended));
    expectWhole(k);
    std::vector<std::string> points;
    for (const std::string& p : platform::faults::pointsPassed())
      if (p.starts_with("file_set.")) points.push_back(p);
    for (const std::string& point : points) {
      for (const auto& [who, second] : seconds) {
        SCOPED_TRACE(std::string(k.what) + ", " + who + " at " + point);
        leave(k);
        bool came = false, settledToo = false;
        platform::faults::setPointHook([&](std::string_view p) {
          if (p != point || came) return;
          came = true;
          settledToo = second();
        });
        EXPECT_TRUE(settleFileSet(folder, SetWriters::Ended));
        platform::faults::setPointHook({});
        EXPECT_TRUE(came);
        EXPECT_FALSE(settledToo);
        expectWhole(k);
      }
      SCOPED_TRACE(std::string(k.what) + ", the first settling killed at " + point);
      leave(k);
      EXPECT_EQ(::tests::runKilledAt(point, [&] { settleFileSet(folder, SetWriters::Ended); }), ::tests::ChildEnd::Killed);
      settleFileSet(folder, SetWriters::Ended);
      expectWhole(k);
    }
  }
}

// The next writer of the set that comes while a list read settles a killed writer's set waits for
// the settling, then writes its own set whole.
TEST_F(FileSetTest, AWriterThatComesWhileASettlingIsAtWorkWaitsForIt) {
  ASSERT_EQ(::tests::runKilledAt("file_set.swap#2", [&] { writeFileSetWhole(folder, files); }), ::tests::ChildEnd::Killed);
  std::atomic<bool> written{false};
  bool wrote = false, waited = false;
  std::thread writer;
  platform::faults::setPointHook([&](std::string_view p) {
    if (p != "file_set.settling" || writer.joinable()) return;
    writer = std::thread([&] {
      wrote = writeFileSetWhole(folder, {{"a.csv", "next a"}});
      written = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    waited = !written;
  });
  EXPECT_TRUE(settleNoticedSet(folder));
  platform::faults::setPointHook({});
  ASSERT_TRUE(writer.joinable());
  writer.join();
  EXPECT_TRUE(waited);
  EXPECT_TRUE(wrote);
  EXPECT_EQ(listedNames(folder), "[a.csv][b.csv][c.csv][gone.csv][kept.dav]");
  EXPECT_EQ(bytesOfFile(folder / "a.csv"), "next a");
  EXPECT_EQ(bytesOfFile(folder / "b.csv"), "new b");
}

// The notice beside the folder stands from before the set's record until after it: none once a
// set is in place or refused, one with the writer's owner record while it works (seen from a kill
// at each point), so that a settling of the parent finds a killed writer's set by the notice
// alone, and its own killed write leaves only a temporary file beside it.
TEST_F(FileSetTest, ANoticeStandsBesideTheFolderWhileItsSetIsPutInPlace) {
  EXPECT_EQ(swapNoticeOf(folder), notice);
  EXPECT_EQ(swapNoticeOf(temp.path() / "set" / ""), notice);
  EXPECT_TRUE(swapNoticeOf(fs::path(".")).empty());
  EXPECT_TRUE(writeFileSetWhole(folder, files));
  EXPECT_EQ(listedNames(temp.path()), "[set]");
  FileSetWrite failing;
  failing.rename = [](const fs::path& a, const fs::path&) {
    throw fs::filesystem_error("refused", a, std::make_error_code(std::errc::io_error));
  };
  EXPECT_FALSE(writeFileSetWhole(folder, files, failing));
  EXPECT_EQ(listedNames(temp.path()), "[set]");

  for (const char* point : {"whole_file.written#1", "file_set.noticed", "file_set.begun", "file_set.swap#2", "file_set.done"}) {
    SCOPED_TRACE(point);
    ASSERT_EQ(::tests::runKilledAt(point, [&] { writeFileSetWhole(folder, files); }), ::tests::ChildEnd::Killed);
    const bool written = std::string_view(point) == "whole_file.written#1";
    if (written) {
      // The notice's own write cut short: its temporary file beside the folder, no notice.
      EXPECT_FALSE(fs::exists(notice));
      EXPECT_EQ(disk::sweepTemporariesIn(temp.path()), 1);
    } else {
      const auto owner = readOwnerRecord(notice);
      ASSERT_TRUE(owner);
      EXPECT_TRUE(ownerEnded(*owner));
      EXPECT_EQ(settleNoticedSet(folder), true);
    }
    EXPECT_EQ(listedNames(temp.path()), "[set]");
    EXPECT_EQ(listedNames(folder), "[a.csv][b.csv][c.csv][gone.csv][kept.dav]");
  }
}

// A notice is taken away only where its writer ran on this computer and has ended (or it is no
// owner record) and no record stands in the folder; the set it names is finished as a settling
// between commands finishes it.
TEST_F(FileSetTest, ASettlingOnANoticeLeavesAWriterAtWorkAlone) {
  const std::string here = thisOwner().computer;
  const long ended = ::tests::endedProcessId();
  struct Case {
    const char* what;
    std::string notice;
    std::string record;  // the record in the folder, "" for none
    bool noticeGoes;
  };
  const Case cases[] = {
      {"an ended writer's", ownerText({ended, here}), "forward\t" + std::to_string(ended) + "\t" + here + "\na.csv\t1\n", true},
      {"an ended writer's without a record", ownerText({ended, here}), "", true},
      {"a writer's at work", ownerText(thisOwner()), "", false},
      {"another computer's", ownerText({ended, here + "-other"}), "", false},
      {"one that is no owner record", "x", "", true},
      {"an ended one over another computer's record", ownerText({ended, here}),
       "forward\t" + std::to_string(ended) + "\t" + here + "-other\na.csv\t1\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::ofstream(notice, std::ios::binary) << c.notice;
    if (!c.record.empty()) {
      std::ofstream(folder / "a.csv.new") << "new a";
      std::ofstream(folder / kFileSetRecord, std::ios::binary) << c.record;
    }
    settleNoticedSet(folder);
    EXPECT_EQ(fs::exists(notice), !c.noticeGoes);
    if (c.noticeGoes && !c.record.empty()) {
      EXPECT_EQ(bytesOfFile(folder / "a.csv"), "new a");
    }
    fs::remove(notice);
    fs::remove(folder / kFileSetRecord);
    fs::remove(folder / "a.csv.new");
  }
}

}  // namespace
}  // namespace platform::files

namespace platform::files {
namespace {

// Names a file of a set may hold on the disk (a set named so by an earlier version, or a file
// put into it by hand): each goes through the record the writer writes, for a writer at work
// (the readers wait), a killed one (the settling finishes its set) and, where the name reads as
// one, a record written as earlier versions wrote it, the names as they are.
struct OddName {
  const char* what;
  std::string name;
  bool readAsWrittenBefore;  // whether a record of an earlier version naming it reads as one
};

std::vector<OddName> oddNames() {
  return {
      {"a tab", "A\tB_基礎.csv", true},
      {"a line feed", "A\nB_基礎.csv", true},
      {"a line feed first", "\nAB.csv", true},
      {"a line feed last", "AB.csv\n", true},
      {"two line feeds", "A\n\nB.csv", true},
      {"a carriage return", "A\rB.csv", true},
      {"a backslash", "A\\B.csv", true},
      {"a backslash and n", "A\\nB.csv", true},
      {"a backslash last", "AB\\", true},
      {"a backslash before a line feed", "A\\\nB.csv", true},
      {"U+0001 and DEL", "A\x01\x7f" "B.csv", true},
      {"U+0085", "A\u0085B.csv", true},
      {"a byte that is no UTF-8", "A\xff" "B.csv", true},
      {"a tab and a part", "A\t1B.csv", true},
      {"what reads as two lines of a record", "A\t1\nB.csv", false},
  };
}

class FileSetNameTest : public ::testing::Test {
 protected:
  FileSetNameTest() { fs::create_directories(folder); }
  void oldFiles(const std::string& odd) {
    std::ofstream(folder / odd, std::ios::binary) << "old odd";
    std::ofstream(folder / "b.csv", std::ios::binary) << "old b";
  }
  std::vector<std::pair<std::string, std::string>> files(const std::string& odd) const {
    return {{odd, "new odd"}, {"b.csv", "new b"}};
  }
  ::tests::TempDir temp;
  fs::path folder = temp.path() / "set";
};

TEST_F(FileSetNameTest, EveryNameGoesThroughTheRecordTheWriterWrites) {
  for (const OddName& n : oddNames()) {
    SCOPED_TRACE(n.what);
    fs::remove_all(folder);
    fs::create_directories(folder);
    oldFiles(n.name);
    // A writer at work, seen at each step of its swap: its record is sound and the readers wait.
    int seen = 0;
    platform::faults::setPointHook([&](std::string_view point) {
      if (point != "file_set.begun" && point != "file_set.recorded" && point != "file_set.swap") return;
      ++seen;
      EXPECT_FALSE(fileSetRecordDamaged(folder)) << point;
      EXPECT_FALSE(settleForReading(folder)) << point;
      EXPECT_FALSE(settleFileSet(folder, SetWriters::Ended)) << point;
    });
    EXPECT_TRUE(writeFileSetWhole(folder, files(n.name)));
    platform::faults::setPointHook({});
    EXPECT_EQ(seen, 4);
    EXPECT_EQ(bytesOfFile(folder / n.name), "new odd");
    EXPECT_FALSE(fs::exists(folder / kFileSetRecord));

    // A killed writer: the settling finishes its set as its record says, the old set while it
    // said "writing", the new one once it said "forward".
    for (const char* point : {"file_set.begun", "file_set.recorded", "file_set.swap#1"}) {
      SCOPED_TRACE(point);
      fs::remove_all(folder);
      fs::create_directories(folder);
      oldFiles(n.name);
      EXPECT_EQ(::tests::runKilledAt(point, [&] { writeFileSetWhole(folder, files(n.name)); }), ::tests::ChildEnd::Killed);
      EXPECT_FALSE(fileSetRecordDamaged(folder));
      EXPECT_TRUE(settleFileSet(folder, SetWriters::Ended));
      const bool fresh = std::string_view(point) != "file_set.begun";
      EXPECT_EQ(bytesOfFile(folder / n.name), fresh ? "new odd" : "old odd");
      EXPECT_EQ(bytesOfFile(folder / "b.csv"), fresh ? "new b" : "old b");
      EXPECT_FALSE(fs::exists(folder / kFileSetRecord));
      EXPECT_FALSE(fs::exists(folder / (n.name + ".new")));
      EXPECT_FALSE(fs::exists(folder / (n.name + ".old")));
    }
  }
}

// A record an earlier writer wrote, the names as they are: read as it was written wherever its
// lines read one way, its writer's wait words and its settling as for any record.
TEST_F(FileSetNameTest, ARecordOfAnEarlierWriterIsReadWhereItsLinesReadOneWay) {
  const std::string here = thisOwner().computer;
  for (const OddName& n : oddNames()) {
    if (!n.readAsWrittenBefore) continue;
    SCOPED_TRACE(n.what);
    fs::remove_all(folder);
    fs::create_directories(folder);
    oldFiles(n.name);
    fs::rename(folder / n.name, folder / (n.name + ".old"));
    std::ofstream(folder / n.name, std::ios::binary) << "new odd";
    std::ofstream(folder / "b.csv.new", std::ios::binary) << "new b";
    const std::string entries = n.name + "\t1\nb.csv\t1\n";
    for (const std::string& firstLine : {"forward\t" + std::to_string(thisOwner().pid) + "\t" + here, std::string("forward")}) {
      SCOPED_TRACE(firstLine);
      std::ofstream(folder / kFileSetRecord, std::ios::binary) << firstLine << "\n" << entries;
      EXPECT_FALSE(fileSetRecordDamaged(folder));
      if (firstLine != "forward") {
        // Its writer at work: the readers wait.
        EXPECT_FALSE(settleForReading(folder));
        continue;
      }
      EXPECT_TRUE(settleForReading(folder));
      EXPECT_EQ(bytesOfFile(folder / n.name), "new odd");
      EXPECT_EQ(bytesOfFile(folder / "b.csv"), "new b");
      EXPECT_EQ(listedNames(folder), "[" + std::min(n.name, std::string("b.csv")) + "][" + std::max(n.name, std::string("b.csv")) + "]");
    }
  }
}

// Names without a line feed are written as they are, as earlier versions wrote them, so that
// their readers on other computers read the record as before; a name with one escapes the
// record's names, which the first line says.
TEST_F(FileSetNameTest, OnlyALineFeedEscapesTheRecordsNames) {
  const std::string writer = "forward\t" + std::to_string(thisOwner().pid) + "\t" + thisOwner().computer;
  struct Case {
    std::string name, record;
  };
  for (const Case& c : {Case{"a\tb\\c.csv", writer + "\na\tb\\c.csv\t0\nb.csv\t0\n"},
                        Case{"a\nb\\c.csv", writer + "\tescaped\na\\nb\\\\c.csv\t0\nb.csv\t0\n"}}) {
    SCOPED_TRACE(c.name);
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::string record;
    platform::faults::setPointHook([&](std::string_view point) {
      if (point == "file_set.recorded") record = bytesOfFile(folder / kFileSetRecord);
    });
    EXPECT_TRUE(writeFileSetWhole(folder, files(c.name)));
    platform::faults::setPointHook({});
    EXPECT_EQ(record, c.record);
  }
}

}  // namespace
}  // namespace platform::files
