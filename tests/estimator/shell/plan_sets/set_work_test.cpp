// The work beside the plan data sets: no chooser offers it, no new set takes its name, and the
// settling of the root takes back only what a killed run of this computer left.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <iterator>

#include "estimator/shell/plan_sets/data_set_chooser.h"
#include "estimator/shell/plan_sets/plan_data_sets.h"
#include "estimator/shell/plan_sets/set_work.h"
#include "platform/faults/kill_point.h"
#include "platform/files/file_identity.h"
#include "platform/files/file_set.h"
#include "platform/files/owner_record.h"
#include "tests/support/kill_run.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_dir.h"

namespace estimator::shell::plan_sets {
namespace {

namespace fs = std::filesystem;

std::string listed(const std::vector<std::string>& names) {
  std::string s;
  for (const std::string& n : names) s += "[" + n + "]";
  return s;
}

std::vector<std::string> rootEntries(const fs::path& root) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(root)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

void writeRecord(const fs::path& file, long pid, const std::string& computer) {
  std::ofstream(file, std::ios::binary) << platform::files::ownerText({pid, computer});
}

void makeSet(const fs::path& folder, const std::string& file) {
  fs::create_directories(folder);
  std::ofstream(folder / file) << file;
}

// Folders at work names are offered only while no record of a work stands beside them.
TEST(SetWork, NoChooserOffersTheWorkBesideTheSets) {
  tests::TempDir dir;
  for (const char* set : {"図", "a.b", "x.pidx", "copying", "新.copy"}) fs::create_directories(dir.path() / set);
  for (const char* set : {".図.takeover-", "図.takeover-12", ".takeover-12", "..takeover-1x"}) fs::create_directories(dir.path() / set);
  // Folders at work names without the record of a work: sets an earlier version let take them.
  for (const char* set : {"古.copying", "古.renaming", "古.writing", "古.taking-over"}) fs::create_directories(dir.path() / set);
  for (const char* work : {"新.copying", "図.restoring", "図.replaced", "出.writing", "旧.taking-over", ".旧.takeover-3467"})
    fs::create_directories(dir.path() / work);
  for (const char* file : {"新.copying.pid", "図.restoring.pid", "出.writing.pid", "旧.taking-over.pid", "新.copying.pid.123-0a1b2c3d-0.tmp~",
                           "Dozedod基準.INI.77-ffffffff-12.tmp~"})
    std::ofstream(dir.path() / file) << "x";
  const std::string sets =
      "[..takeover-1x][.takeover-12][.図.takeover-][a.b][copying][x.pidx][古.copying][古.renaming][古.taking-over][古.writing]"
      "[図][図.takeover-12][新.copy]";
  EXPECT_EQ(listed(chooserEntries(dir.path())), sets);
  tests::ScriptedPrompt prompt;
  EXPECT_EQ(listed(PlanDataSets(dir.path(), prompt).names()), sets);
}

// A new set never takes a name of the work beside the sets: it would be offered by no chooser.
TEST(SetWork, ACopyToAWorkNameIsRefused) {
  tests::TempDir dir;
  makeSet(dir.path() / "現場", "現場.dav");
  for (const char* name : {"新.copying", "新.restoring", "新.replaced", "新.writing", "新.writing.pid", "新.taking-over", ".新.takeover-7"}) {
    SCOPED_TRACE(name);
    tests::ScriptedPrompt prompt;
    const SetOutcome out = PlanDataSets(dir.path(), prompt).copyRename(SetMode::Copy, "現場", name);
    EXPECT_FALSE(out.done);
    EXPECT_TRUE(out.keepOpen);
    EXPECT_EQ(out.focus, SetField::Target);
    EXPECT_TRUE(prompt.showedText("は作業中のデータに使う名前です")) << (prompt.shown.empty() ? "" : prompt.shown.back().text);
    EXPECT_EQ(listed(rootEntries(dir.path())), "[現場]");
  }
}

// Work at work beside the sets (a copy being built, a set in the middle of its rename) is no
// source for a copy or a rename, even typed by its name; a folder at such a name without a
// record is a set like any other.
TEST(SetWork, WorkAtWorkIsNoSourceToCopyOrRename) {
  for (const SetMode mode : {SetMode::Copy, SetMode::Rename}) {
    for (const bool recorded : {true, false}) {
      SCOPED_TRACE(std::string(mode == SetMode::Copy ? "a copy" : "a rename") + (recorded ? ", its record there" : ", no record"));
      tests::TempDir dir;
      makeSet(dir.path() / "新.renaming", "新.renaming.dav");
      if (recorded) writeRecord(dir.path() / "新.renaming.pid", platform::files::thisOwner().pid, platform::files::thisOwner().computer);
      tests::ScriptedPrompt prompt;
      const SetOutcome out = PlanDataSets(dir.path(), prompt).copyRename(mode, "新.renaming", "別");
      EXPECT_EQ(out.done, !recorded) << (prompt.shown.empty() ? "" : prompt.shown.back().text);
      if (recorded) {
        EXPECT_TRUE(prompt.showedText("複写元ﾌｫﾙﾀﾞが存在しません."));
        EXPECT_EQ(listed(rootEntries(dir.path())), "[新.renaming][新.renaming.pid]");
      } else {
        EXPECT_TRUE(fs::exists(dir.path() / "別" / "別.dav"));
      }
    }
  }
}

// A copy to a name another copy is building is refused while that one runs; the other's work
// stays as it is.
TEST(SetWork, ASecondCopyToTheSameNameWaitsForTheFirst) {
  tests::TempDir dir;
  makeSet(dir.path() / "現場", "現場.dav");
  fs::create_directories(dir.path() / "新.copying");
  std::ofstream(dir.path() / "新.copying" / "新.dav") << "the first copy's";
  writeRecord(dir.path() / "新.copying.pid", platform::files::thisOwner().pid, platform::files::thisOwner().computer);
  tests::ScriptedPrompt prompt;
  EXPECT_FALSE(PlanDataSets(dir.path(), prompt).copyRename(SetMode::Copy, "現場", "新").done);
  EXPECT_TRUE(prompt.showedText("伏図データ「新」はほかの操作で作成中のため作れません。作成が終わってから、もう一度実行してください。"))
      << (prompt.shown.empty() ? "" : prompt.shown.back().text);
  EXPECT_EQ(listed(rootEntries(dir.path() / "新.copying")), "[新.dav]");
  EXPECT_TRUE(fs::exists(dir.path() / "新.copying.pid"));
  EXPECT_FALSE(fs::exists(dir.path() / "新"));
}

// What the settling of the root does with the work of each owner: only a process of this
// computer that has ended is taken for killed.
TEST(SetWork, TheSettlingTakesBackOnlyTheWorkOfEndedOwnersOfThisComputer) {
  const std::string here = platform::files::thisOwner().computer;
  const long ended = tests::endedProcessId(), running = platform::files::thisOwner().pid;
  struct Case {
    const char* what;
    SetWork kind;
    bool setThere;        // a set of the name stands (a restore: the new one placed)
    bool asideThere;      // a restore's old set set aside
    long pid;             // 0: no record
    std::string computer;
    std::string left;     // the root afterwards
  };
  const Case cases[] = {
      {"a copy killed", SetWork::Copy, false, false, ended, here, ""},
      {"a copy at work", SetWork::Copy, false, false, running, here, "[S.copying][S.copying.pid]"},
      {"a copy of another computer", SetWork::Copy, false, false, ended, "elsewhere", "[S.copying][S.copying.pid]"},
      {"a copy of an earlier version", SetWork::Copy, false, false, 0, here, "[S.copying]"},
      {"an output killed", SetWork::Output, false, false, ended, here, ""},
      {"an output at work", SetWork::Output, false, false, running, here, "[S.writing][S.writing.pid]"},
      {"a take-over killed", SetWork::TakeOver, false, false, ended, here, ""},
      {"a take-over at work", SetWork::TakeOver, false, false, running, here, "[S.taking-over][S.taking-over.pid]"},
      {"a restore killed before its set aside", SetWork::Restore, true, false, ended, here, "[S]"},
      {"a restore killed with its set aside", SetWork::Restore, false, true, ended, here, "[S]"},
      {"a restore killed once placed", SetWork::Restore, true, true, ended, here, "[S]"},
      {"a restore at work with its set aside", SetWork::Restore, false, true, running, here,
       "[S.replaced][S.restoring][S.restoring.pid]"},
      {"a restore of another computer", SetWork::Restore, false, true, ended, "elsewhere",
       "[S.replaced][S.restoring][S.restoring.pid]"},
      // Its old set back under its name; its work folder (no record) may as well be a set an
      // earlier version let take the name: kept, and offered.
      {"a restore of an earlier version", SetWork::Restore, false, true, 0, here, "[S][S.restoring]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tests::TempDir dir;
    const fs::path root = dir.path(), work = root / ("S" + std::string(workEnd(c.kind)));
    makeSet(work, "new");
    if (c.setThere) makeSet(root / "S", c.kind == SetWork::Restore && c.asideThere ? "new" : "old");
    if (c.asideThere) makeSet(root / "S.replaced", "old");
    if (c.pid != 0) writeRecord(root / ("S" + std::string(workEnd(c.kind)) + ".pid"), c.pid, c.computer);
    settlePlanDataRoot(root);
    EXPECT_EQ(listed(rootEntries(root)), c.left);
    // A restore's set is the new one once placed, else the old one back.
    if (c.left.starts_with("[S]")) {
      EXPECT_EQ(listed(rootEntries(root / "S")), c.setThere && c.asideThere ? "[new]" : "[old]");
    }
  }
}

// A folder at a restore's work name or at its set-aside name without the restore's record beside
// it holds no record of this program's work: a set an earlier version let take the name, or what
// an earlier version's restore left. The settling removes none of it (an old set set aside goes
// back under its set's name only where that is free), and it is offered as a set.
TEST(SetWork, ARestoresNamesWithoutItsRecordAreRemovedByNoSettling) {
  struct Case {
    const char* what;
    std::vector<std::string> folders;
    std::string left;  // the root afterwards, each folder holding its own file
  };
  const Case cases[] = {
      {"a folder at a restore's work name", {"S.restoring"}, "[S.restoring]"},
      {"a folder at a set-aside name beside the set", {"S", "S.replaced"}, "[S][S.replaced]"},
      {"all three", {"S", "S.replaced", "S.restoring"}, "[S][S.replaced][S.restoring]"},
      {"a folder at a set-aside name alone", {"S.replaced"}, "[S]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tests::TempDir dir;
    const fs::path root = dir.path();
    for (const std::string& f : c.folders) makeSet(root / f, f + ".dav");
    settlePlanDataRoot(root);
    EXPECT_EQ(listed(rootEntries(root)), c.left);
    EXPECT_EQ(listed(chooserEntries(root)), c.left);
    for (const std::string& f : c.folders)
      if (fs::exists(root / f)) {
        EXPECT_EQ(listed(rootEntries(root / f)), "[" + f + ".dav]");
      }
  }
}

std::string identityText(const fs::path& folder) {
  struct stat st {};
  EXPECT_EQ(::lstat(folder.c_str(), &st), 0);
  return std::to_string(st.st_dev) + " " + std::to_string(st.st_ino);
}

// A work of this version killed: its record names the folder the work acts on (its device and
// file number, or "-" until the folder is made), and the settling acts on that folder alone. A
// folder at the work name that is not the one named (somebody's set, which stood there first) is
// kept, and offered once the record goes.
TEST(SetWork, AKilledWorkIsSettledOnTheFolderItsRecordNamesAlone) {
  const std::string here = platform::files::thisOwner().computer;
  const long ended = tests::endedProcessId();
  struct Case {
    const char* what;
    SetWork kind;
    const char* names;    // what the record names: "work", "set" (the set's name), "other" (another folder), "-"
    bool workFull;        // the folder at the work name holds a file
    bool setThere;        // a set of the name stands
    bool asideThere;      // a restore's old set set aside
    std::string left;     // the root afterwards
    std::string setFiles; // what the set holds afterwards, where it stands
  };
  const Case cases[] = {
      {"a copy killed, its folder named", SetWork::Copy, "work", true, false, false, "", ""},
      {"a copy killed before its record named its folder", SetWork::Copy, "-", false, false, false, "", ""},
      {"a copy killed before it looked at the work name, a set there", SetWork::Copy, "-", true, false, false, "[S.copying]", ""},
      {"a copy's record naming another folder", SetWork::Copy, "other", true, false, false, "[S.copying]", ""},
      {"an output killed, its folder named", SetWork::Output, "work", true, false, false, "", ""},
      {"a take-over killed, its folder named", SetWork::TakeOver, "work", true, false, false, "", ""},
      {"a restore killed before its set aside", SetWork::Restore, "work", true, true, false, "[S]", "[old]"},
      {"a restore killed with its set aside", SetWork::Restore, "work", true, false, true, "[S]", "[old]"},
      {"a restore killed once placed", SetWork::Restore, "set", false, true, true, "[S]", "[new]"},
      {"a restore killed with its set aside, another set made at the name since", SetWork::Restore, "work", true, true, true,
       "[S][S.replaced][S.restoring.pid]", "[another]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tests::TempDir dir;
    const fs::path root = dir.path(), work = root / ("S" + std::string(workEnd(c.kind)));
    const bool placed = std::string_view(c.names) == "set";
    if (!placed) fs::create_directories(work);
    if (c.workFull) std::ofstream(work / "new") << "new";
    if (c.setThere) makeSet(root / "S", placed ? "new" : (c.asideThere ? "another" : "old"));
    if (c.asideThere) makeSet(root / "S.replaced", "old");
    fs::create_directories(root / "other");
    const std::string named = std::string_view(c.names) == "-" ? "-"
                              : placed                         ? identityText(root / "S")
                              : std::string_view(c.names) == "other" ? identityText(root / "other")
                                                                     : identityText(work);
    fs::remove(root / "other");
    std::ofstream(root / ("S" + std::string(workEnd(c.kind)) + ".pid"), std::ios::binary)
        << platform::files::ownerText({ended, here}) << named << "\n";
    settlePlanDataRoot(root);
    EXPECT_EQ(listed(rootEntries(root)), c.left);
    if (!c.setFiles.empty()) {
      EXPECT_EQ(listed(rootEntries(root / "S")), c.setFiles);
    }
    if (c.left == "[S.copying]") {
      EXPECT_EQ(listed(rootEntries(work)), "[new]");
      EXPECT_EQ(listed(chooserEntries(root)), "[S.copying]");
    }
  }
}

// How a record or a note names a folder: as this version writes it ("<device>:<inode>:<birth>"),
// or as the version before wrote it ("<device> <inode>"); the device as another mount of the
// shared folder numbers it (after a reboot, or on another computer), or the birth of another
// folder that was given the same inode, or a birth before 1970 (a server's creation time left at
// its earliest, as a shared folder's file system may tell it).
enum class Named { AsWritten, OtherDevice, OtherBirth, BornBefore1970 };
std::string namingLine(const fs::path& folder, Named how, bool older) {
  const std::string identity = platform::files::fileIdentity(folder);
  EXPECT_FALSE(identity.empty());
  const std::size_t first = identity.find(':'), second = identity.find(':', first + 1);
  std::string device = identity.substr(0, first), inode = identity.substr(first + 1, second - first - 1);
  std::string birth = second == std::string::npos ? "" : identity.substr(second + 1);
  EXPECT_FALSE(birth.empty()) << "the test's file system keeps no birth time";
  if (how == Named::OtherDevice) device = std::to_string(std::stoull(device) + 7);
  if (how == Named::OtherBirth) birth = std::to_string(std::stoll(birth.substr(0, birth.find('.'))) - 86400) + birth.substr(birth.find('.'));
  if (how == Named::BornBefore1970) birth = "-11644473600" + birth.substr(birth.find('.'));
  return older ? device + " " + inode : device + ":" + inode + ":" + birth;
}

// A killed work's record (and a killed rename's note) tells the folder it acts on by its inode
// and its birth: the same folder is settled whatever device number the mount of the shared folder
// gives it now, in a record of this version or of the version before; a folder given the inode of
// one the record named, after that one was removed, is not taken for it (somebody's, kept).
TEST(SetWork, AKilledWorksFolderIsToldByItsInodeAndBirthNotByItsDeviceNumber) {
  const std::string here = platform::files::thisOwner().computer;
  const long ended = tests::endedProcessId();
  struct Case {
    const char* what;
    SetWork kind;
    Named how;
    bool older;           // the record or note as the version before wrote it
    std::string left;     // the root afterwards
    std::string setFiles; // what S holds afterwards, where it stands
  };
  const Case cases[] = {
      {"a copy, another device number", SetWork::Copy, Named::OtherDevice, false, "", ""},
      {"a copy, another device number, the version before's record", SetWork::Copy, Named::OtherDevice, true, "", ""},
      {"a copy, its folder's inode given to another folder", SetWork::Copy, Named::OtherBirth, false, "[S.copying]", ""},
      {"a copy, its record naming a folder born before 1970", SetWork::Copy, Named::BornBefore1970, false, "[S.copying]", ""},
      {"a restore once placed, another device number", SetWork::Restore, Named::OtherDevice, false, "[S]", "[new]"},
      {"a restore once placed, another device number, the version before's record", SetWork::Restore, Named::OtherDevice, true,
       "[S]", "[new]"},
      {"a restore, the placed set's inode given to another folder", SetWork::Restore, Named::OtherBirth, false,
       "[S][S.replaced][S.restoring.pid]", "[new]"},
      {"a rename in its work name, another device number", SetWork::Rename, Named::OtherDevice, false, "[S]", "[S.dav]"},
      {"a rename in its work name, another device number, the version before's note", SetWork::Rename, Named::OtherDevice, true,
       "[S]", "[S.dav]"},
      // The folder in the work name is no folder the note names, and the note (made before the set
      // left its name) lists no names of the set to tell it by: only the user can tell, so the note
      // and the record stay and the list says where the set is.
      {"a rename, its set's inode given to another folder", SetWork::Rename, Named::OtherBirth, false,
       "[S.renaming][S.renaming.from][S.renaming.pid]", ""},
      {"a rename, its note naming a set born before 1970", SetWork::Rename, Named::BornBefore1970, false,
       "[S.renaming][S.renaming.from][S.renaming.pid]", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tests::TempDir dir;
    const fs::path root = dir.path(), work = root / ("S" + std::string(workEnd(c.kind)));
    std::string named;
    if (c.kind == SetWork::Restore) {
      makeSet(root / "S", "new");
      makeSet(root / "S.replaced", "old");
      named = namingLine(root / "S", c.how, c.older);
    } else if (c.kind == SetWork::Rename) {
      makeSet(work, "現.dav");
      std::string note = "rename\n" + namingLine(work, c.how, c.older) + "\n現";
      note.push_back('\0');
      std::ofstream(root / "S.renaming.from", std::ios::binary) << note;
      named = namingLine(work, c.how, c.older);
    } else {
      makeSet(work, "new");
      named = namingLine(work, c.how, c.older);
    }
    std::ofstream(root / ("S" + std::string(workEnd(c.kind)) + ".pid"), std::ios::binary)
        << platform::files::ownerText({ended, here}) << named << "\n";
    settlePlanDataRoot(root);
    EXPECT_EQ(listed(rootEntries(root)), c.left);
    if (!c.setFiles.empty() && fs::exists(root / "S")) {
      EXPECT_EQ(listed(rootEntries(root / "S")), c.setFiles);
    }
    if (fs::exists(root / "S.replaced")) {
      EXPECT_EQ(listed(rootEntries(root / "S.replaced")), "[old]");
    }
  }
}

// What a killed work of each kind leaves for the settling: its folder (or a restore's new set and
// the old one aside, or a rename's set in its work name with its note), and its record.
struct KilledWork {
  const char* what;
  SetWork kind;
  std::function<void(const fs::path& root)> leave;
  std::string left;      // the root once settled
  std::string setFiles;  // what S holds then, where it stands
};
std::vector<KilledWork> killedWorks() {
  const std::string here = platform::files::thisOwner().computer;
  const long ended = tests::endedProcessId();
  auto record = [=](const fs::path& root, SetWork kind, const fs::path& named) {
    std::ofstream(root / ("S" + std::string(workEnd(kind)) + ".pid"), std::ios::binary)
        << platform::files::ownerText({ended, here}) << platform::files::fileIdentity(named) << "\n";
  };
  return {
      {"a copy", SetWork::Copy,
       [=](const fs::path& root) {
         makeSet(root / "S.copying", "S.dav");
         std::ofstream(root / "S.copying" / "S.ini") << "ini";
         record(root, SetWork::Copy, root / "S.copying");
       },
       "[T]", ""},
      {"a restore before its new set was placed", SetWork::Restore,
       [=](const fs::path& root) {
         makeSet(root / "S.restoring", "new");
         makeSet(root / "S.replaced", "old");
         record(root, SetWork::Restore, root / "S.restoring");
       },
       "[S][T]", "[old]"},
      {"a restore once placed", SetWork::Restore,
       [=](const fs::path& root) {
         makeSet(root / "S", "new");
         makeSet(root / "S.replaced", "old");
         record(root, SetWork::Restore, root / "S");
       },
       "[S][T]", "[new]"},
      {"a rename in its work name", SetWork::Rename,
       [=](const fs::path& root) {
         makeSet(root / "S.renaming", "現.dav");
         std::ofstream(root / "S.renaming" / "現_柱.CSV") << "csv";
         std::ofstream(root / "S.renaming" / "現.ini") << "ini";
         std::string note = "rename\n" + platform::files::fileIdentity(root / "S.renaming") + "\n現";
         note.push_back('\0');
         std::ofstream(root / "S.renaming.from", std::ios::binary) << note;
         record(root, SetWork::Rename, root / "S.renaming");
       },
       "[S][T]", "[S.dav][S.ini][S_柱.CSV]"},
  };
}

// The points a settling of the work passes.
std::vector<std::string> pointsOfSettling(const KilledWork& w) {
  tests::TempDir dir;
  makeSet(dir.path() / "T", "T.dav");
  w.leave(dir.path());
  platform::faults::forgetPasses();
  settlePlanDataRoot(dir.path());
  std::vector<std::string> points;
  for (const std::string& p : platform::faults::pointsPassed())
    if (p.starts_with("plan_sets.") || p.starts_with("held_folder.") || p.starts_with("no_replace.")) points.push_back(p);
  return points;
}

void expectSettled(const fs::path& root, const KilledWork& w) {
  EXPECT_EQ(listed(rootEntries(root)), w.left);
  if (!w.setFiles.empty() && fs::exists(root / "S")) {
    EXPECT_EQ(listed(rootEntries(root / "S")), w.setFiles);
  }
  EXPECT_EQ(listed(rootEntries(root / "T")), "[T.dav]");
}

// Two list reads of one computer that settle the root at once (two users of a terminal server, two
// programs of one user): the second comes at each point of the first one's settling of a killed
// work, and finds the work claimed: it leaves it, and the first settles it whole, once.
TEST(SetWork, TwoSettlingsAtOnceSettleAKilledWorkOnce) {
  for (const KilledWork& w : killedWorks()) {
    for (const std::string& point : pointsOfSettling(w)) {
      SCOPED_TRACE(std::string(w.what) + ", the second at " + point);
      tests::TempDir dir;
      const fs::path root = dir.path();
      makeSet(root / "T", "T.dav");
      w.leave(root);
      int second = -1;
      bool came = false;
      platform::faults::setPointHook([&](std::string_view p) {
        if (p != point || came) return;
        came = true;
        second = settlePlanDataRoot(root);
      });
      const int first = settlePlanDataRoot(root);
      platform::faults::setPointHook({});
      EXPECT_EQ(second, 0);
      EXPECT_EQ(first, 1);
      expectSettled(root, w);
    }
  }
}

// The same, the second settling in another program (a forked child) while the first waits at each
// point; and a first settling killed at each point, whose claim goes with it: the next settles the
// rest.
TEST(SetWork, AKilledWorksClaimIsItsSettlersAloneAndGoesWithItsProcess) {
  for (const KilledWork& w : killedWorks()) {
    for (const std::string& point : pointsOfSettling(w)) {
      SCOPED_TRACE(std::string(w.what) + " at " + point);
      {
        tests::TempDir dir;
        const fs::path root = dir.path();
        makeSet(root / "T", "T.dav");
        w.leave(root);
        tests::ChildEnd other = tests::ChildEnd::Killed;
        bool ran = false;
        platform::faults::setPointHook([&](std::string_view p) {
          if (p != point || ran) return;
          ran = true;
          other = tests::runKilledAt("never", [&] {
            if (settlePlanDataRoot(root) != 0) throw std::runtime_error("settled by the second too");
          });
        });
        EXPECT_EQ(settlePlanDataRoot(root), 1);
        platform::faults::setPointHook({});
        EXPECT_EQ(other, tests::ChildEnd::Finished);
        expectSettled(root, w);
      }
      tests::TempDir dir;
      const fs::path root = dir.path();
      makeSet(root / "T", "T.dav");
      w.leave(root);
      EXPECT_EQ(tests::runKilledAt(point, [&] { settlePlanDataRoot(root); }), tests::ChildEnd::Killed);
      settlePlanDataRoot(root);
      expectSettled(root, w);
    }
  }
}

// An earlier version's killed rename (its record the owner's two lines alone, its note
// "<device>\n<file number>\n<source>" naming the copy it built the renamed set in) is settled as
// that version settled it: the copy taken back while not placed, the source's leftovers finished
// once placed.
TEST(SetWork, AnEarlierVersionsKilledRenameIsSettledAsThatVersionSettledIt) {
  const long ended = tests::endedProcessId();
  for (const bool placed : {false, true}) {
    SCOPED_TRACE(placed ? "its copy placed" : "its copy not placed");
    tests::TempDir dir;
    const fs::path root = dir.path();
    fs::create_directories(root / "現場");
    std::ofstream(root / "現場" / "現場.dav") << "drawing";
    const fs::path copy = placed ? root / "新" : root / "新.renaming";
    fs::create_directories(copy);
    std::ofstream(copy / "新.dav") << "drawing";
    struct stat st {};
    ASSERT_EQ(::lstat(copy.c_str(), &st), 0);
    std::ofstream(root / "新.renaming.from", std::ios::binary) << st.st_dev << "\n" << st.st_ino << "\n現場";
    writeRecord(root / "新.renaming.pid", ended, platform::files::thisOwner().computer);
    settlePlanDataRoot(root);
    EXPECT_EQ(listed(rootEntries(root)), placed ? "[新]" : "[現場]");
    EXPECT_EQ(listed(rootEntries(root / (placed ? "新" : "現場"))), placed ? "[新.dav]" : "[現場.dav]");
  }
}

// What a killed output left in a set, its record saying "forward" with the new files beside the
// old ones, and the notice beside the set when the writer left one.
void leaveKilledSwap(const fs::path& root, const std::string& set, long pid, bool notice) {
  const std::string here = platform::files::thisOwner().computer;
  std::ofstream(root / set / "a.csv.new") << "new";
  std::ofstream(root / set / platform::files::kFileSetRecord, std::ios::binary)
      << "forward\t" << pid << "\t" << here << "\na.csv\t1\n";
  if (notice) writeRecord(root / (set + ".swapping"), pid, here);
}

std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The settling reads the root's own names: it looks into a set only where the notice beside it
// says a writer was putting its files in place, and takes the notice away once that writer has
// ended. A swap without a notice (an earlier version's writer) is left to the set's next writer
// and to its readers, which finish it before they read.
TEST(SetWork, TheSettlingLooksIntoASetOnlyWhereANoticeStandsBesideIt) {
  tests::TempDir dir;
  const fs::path root = dir.path();
  const long ended = tests::endedProcessId();
  for (const char* set : {"S", "T", "U"}) makeSet(root / set, "a.csv");
  leaveKilledSwap(root, "S", ended, true);
  leaveKilledSwap(root, "T", ended, false);
  leaveKilledSwap(root, "U", platform::files::thisOwner().pid, true);  // a writer at work
  EXPECT_EQ(settlePlanDataRoot(root), 1);
  EXPECT_EQ(listed(rootEntries(root)), "[S][T][U][U.swapping]");
  EXPECT_EQ(listed(rootEntries(root / "S")), "[a.csv]");
  EXPECT_EQ(bytesOf(root / "S" / "a.csv"), "new");
  EXPECT_EQ(listed(rootEntries(root / "T")), "[FILESET.SWP][a.csv][a.csv.new]");
  EXPECT_EQ(listed(rootEntries(root / "U")), "[FILESET.SWP][a.csv][a.csv.new]");
  EXPECT_EQ(listed(chooserEntries(root)), "[S][T][U]");
  EXPECT_TRUE(platform::files::settleForReading(root / "T"));
  EXPECT_EQ(listed(rootEntries(root / "T")), "[a.csv]");
}

// A root the settling found with nothing to settle is not looked into again while it stays as it
// was; anything a killed run makes in it (here a killed output's notice) has it listed again.
TEST(SetWork, ARootFoundSettledIsListedAgainOnceAnythingIsMadeInIt) {
  tests::TempDir dir;
  const fs::path root = dir.path() / "CAD";
  makeSet(root / "S", "a.csv");
  // Last changed an hour ago, as a root between outputs.
  const timespec anHourAgo[2] = {{std::time(nullptr) - 3600, 0}, {std::time(nullptr) - 3600, 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, root.c_str(), anHourAgo, 0), 0);
  EXPECT_EQ(settlePlanDataRoot(root), 0);
  EXPECT_EQ(settlePlanDataRoot(root), 0);
  ASSERT_EQ(tests::runKilledAt("file_set.swap#1", [&] { platform::files::writeFileSetWhole(root / "S", {{"a.csv", "new"}}); }),
            tests::ChildEnd::Killed);
  EXPECT_EQ(settlePlanDataRoot(root), 1);
  EXPECT_EQ(listed(rootEntries(root)), "[S]");
  EXPECT_EQ(listed(rootEntries(root / "S")), "[a.csv]");
  EXPECT_EQ(bytesOf(root / "S" / "a.csv"), "new");
}

}  // namespace
}  // namespace estimator::shell::plan_sets
