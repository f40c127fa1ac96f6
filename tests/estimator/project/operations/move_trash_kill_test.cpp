// A move of a project between folders and the removals of projects (the folder delete, the
// delete of one project and the bulk delete, into the trash or for good), each killed outright
// (SIGKILL) at every pass of every point it meets: once the project list has read the folders
// (and settled them, as it does before it offers a project), the project is listed in exactly
// one folder, attached there and whole (or, a removal, whole in the trash or wholly deleted and
// nowhere listed), and the same command run again ends as an unkilled one does. What a run
// another user still works at left is not touched.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>

#include "estimator/data/builder.h"
#include "estimator/project/operations/data_list_check.h"
#include "estimator/project/operations/project_copy.h"
#include "estimator/project/operations/project_delete.h"
#include "estimator/project/operations/project_move.h"
#include "estimator/project/operations/project_repair.h"
#include "estimator/project/operations/run_messages.h"
#include "estimator/project/operations/server_folders.h"
#include "estimator/project/operations/trash_restore.h"
#include "estimator/project/project_folders.h"
#include "estimator/project/project_list.h"
#include "estimator/project/shared_lock_table.h"
#include "platform/faults/kill_point.h"
#include "platform/files/disk/no_replace.h"
#include "tests/estimator/project/operations/operations_fixture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/kill_walk.h"
#include "tests/support/temp_dir.h"

namespace estimator::project::operations {
namespace {

namespace fs = std::filesystem;
using shell::PromptAnswer;

constexpr const char* kTitle = "移動前の版";

// One round's server: 甲 in folder a with its data (乙 too, when asked), an empty folder b.
struct Place {
  tests::ManagerCatalogue server;
  tests::ScriptedPrompt prompt;
  platform::db::Connection basic = server.basicInfo();

  explicit Place(bool withOtsu = false) {
    server.state().CurrentFolder = server.dataFolder("a");
    const std::vector<std::string> names = withOtsu ? std::vector<std::string>{"甲", "乙"} : std::vector<std::string>{"甲"};
    for (const std::string& name : names) add(name);
    server.folder(server.dataFolder("b"));
  }
  // A project of folder a, titled, with a log file from an older version beside its data file: a
  // set of two files, moved one by one.
  void add(const std::string& name) {
    server.addProject(name, server.dataFolder("a"), "2020/01/01", "No.1", "備考");
    server.catalogue().open("Q80_" + name).exec("UPDATE 物件概要１ SET 工事名称 = ?1", {platform::db::Value(std::string(kTitle))});
    if (!tests::ManagerCatalogue::onServer())
      std::ofstream(server.state().serverPath(server.dataFolder("a")) / ("Q80_" + name + ".ldf")) << "log";
  }
  OperationServices services() {
    OperationServices s{server.state(), server.catalogue(), basic, prompt};
    s.server = server.projects();
    return s;
  }
  // The folder's list as the project manager reads it: settled first.
  std::vector<std::string> listed(const std::string& folder) {
    server.state().CurrentFolder = folder;
    settleKilledPlacings(services());
    std::vector<std::string> names;
    for (const ProjectListRow& row : BukkenList_Query(basic, folder)) names.push_back(row.name);
    return names;
  }
  // The folders whose list offers 甲, once the list of each has been read (the target's first).
  std::vector<std::string> foldersListing() {
    for (const std::string& f : {server.dataFolder("b"), server.dataFolder("a")}) listed(f);
    std::vector<std::string> out;
    for (const std::string& f : {server.dataFolder("b"), server.dataFolder("a")}) {
      const std::vector<std::string> names = listed(f);
      if (std::find(names.begin(), names.end(), "甲") != names.end()) out.push_back(f);
    }
    return out;
  }
  std::string title() {
    return server.catalogue().open("Q80_甲").query("SELECT 工事名称 FROM 物件概要１")[0].text("工事名称");
  }
  // 甲 listed in folder, attached from there, its data there and as it was.
  void expectWholeIn(const std::string& folder) {
    EXPECT_EQ(foldersListing(), std::vector<std::string>{folder}) << tests::shownTexts(prompt);
    EXPECT_EQ(server.registeredFolder("甲"), folder);
    ASSERT_TRUE(server.attached("甲"));
    EXPECT_TRUE(sameFolder(server.catalogue().find("Q80_甲")->folder, folder));
    EXPECT_TRUE(server.storedIn("甲", folder));
    EXPECT_EQ(title(), kTitle);
    if (!tests::ManagerCatalogue::onServer()) {
      for (const char* below : {"a", "b"}) {
        const bool here = server.dataFolder(below) == folder;
        EXPECT_EQ(fs::exists(server.state().serverPath(server.dataFolder(below)) / "Q80_甲.ldf"), here) << below;
        EXPECT_EQ(fs::exists(server.state().serverPath(server.dataFolder(below)) / "Q80_甲.mdf"), here) << below;
      }
    }
    for (const char* below : {"a", "b"}) {
      EXPECT_EQ(server.halfMade(server.dataFolder(below)), std::vector<std::string>{}) << below;
      if (!tests::ManagerCatalogue::onServer()) {
        EXPECT_FALSE(fs::exists(server.state().serverPath(server.dataFolder(below)) / "Q80_甲.mdf.placing")) << below;
      }
    }
  }
  void forgetKilledRows() { basic.exec("DELETE FROM 排他共通 WHERE ユーザー名 = 'killed'"); }
  // Folder b made again on another file system (a folder of /dev/shm, linked under DATA); false,
  // nothing changed, where there is none.
  bool targetOnAnotherFileSystem() {
    const fs::path a = server.state().serverPath(server.dataFolder("a"));
    const fs::path b = server.state().serverPath(server.dataFolder("b"));
    struct stat here {}, shm {};
    if (::stat("/dev/shm", &shm) != 0 || ::stat(a.c_str(), &here) != 0 || here.st_dev == shm.st_dev) return false;
    otherDisk = std::make_unique<tests::TempDir>("/dev/shm");
    fs::remove(b);
    fs::create_directory_symlink(otherDisk->path(), b);
    return true;
  }
  std::unique_ptr<tests::TempDir> otherDisk;
  // A trash of 乙 killed after its register step, at its first file's move; no list read since.
  void killTrashOfOtsu();

  // A command as another user's program runs it: its own catalogue and connections.
  template <class Command>
  void runAsKilled(Command command) {
    runAs("killed", command);
  }
  template <class Command>
  void runAs(const std::string& user, Command command) {
    ConnectionState s = server.state();
    s.LoginUser = user;
    s.CurrentFolder = server.dataFolder("a");
    std::unique_ptr<platform::db::Catalogue> catalogue = server.opener(user)();
    platform::db::Connection childBasic = catalogue->open(kBasicInfo);
    tests::ScriptedPrompt childPrompt;
    OperationServices services{s, *catalogue, childBasic, childPrompt};
    services.server = server.projectsOn(*catalogue);
    command(services, childPrompt);
  }
  void move() {
    runAsKilled([&](OperationServices& s, tests::ScriptedPrompt&) {
      if (ProjectMove(s).run({server.dataFolder("a"), {"甲"}}, server.dataFolder("b")).moved.size() != 1) throw 1;
    });
  }
  // フォルダ削除 of folder a, its projects into the trash (退避: はい).
  void deleteFolderA() {
    runAsKilled([&](OperationServices& s, tests::ScriptedPrompt& p) {
      p.answers = {PromptAnswer::Ok, PromptAnswer::Yes};
      if (deleteFolder(s, p, server.dataFolder("a")).rebuildAt == 0) throw 1;
    });
  }
  // As the project manager runs it (s.prompt is p).
  static FolderOutcome deleteFolder(OperationServices& s, tests::ScriptedPrompt& p, const std::string& folder) {
    const FolderTree t = s.onServer() ? ServerFolders(s).tree() : FolderTree::read(s.state.serverPath(s.state.DataDir));
    return operations::deleteFolder(s, t, t.find(folder));
  }
  // The trash's project whole: its data as it was.
  void expectWholeInTheTrash(const std::string& name = "甲") {
    SCOPED_TRACE(name);
    EXPECT_FALSE(server.registeredFolder(name));
    EXPECT_FALSE(server.attached(name));
    EXPECT_TRUE(server.inTrash(name));
    if (tests::ManagerCatalogue::onServer()) return;
    const fs::path a = server.state().serverPath(server.dataFolder("a")), trash = server.state().serverPath(server.state().TrashDir);
    for (const char* suffix : {".mdf", ".ldf"}) {
      const std::string file = "Q80_" + name + suffix;
      EXPECT_FALSE(fs::exists(a / file)) << file;
      ASSERT_TRUE(fs::exists(trash / file)) << file;
    }
    platform::db::Connection c = platform::db::Connection::openFile(trash / ("Q80_" + name + ".mdf"), true);
    EXPECT_EQ(c.query("SELECT 工事名称 FROM 物件概要１")[0].text("工事名称"), kTitle);
  }
  // The project deleted for good: nothing of it left, in folder a or the trash.
  void expectWhollyDeleted(const std::string& name) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(server.registeredFolder(name));
    EXPECT_FALSE(server.attached(name));
    EXPECT_FALSE(server.inTrash(name));
    if (tests::ManagerCatalogue::onServer()) return;
    for (const char* suffix : {".mdf", ".ldf", ".mdf.placing"})
      EXPECT_FALSE(fs::exists(server.state().serverPath(server.dataFolder("a")) / ("Q80_" + name + suffix))) << suffix;
  }
  // The project listed in folder a, attached from there, its data there and as it was.
  void expectWholeInA(const std::string& name) {
    SCOPED_TRACE(name);
    const std::string a = server.dataFolder("a");
    EXPECT_EQ(server.registeredFolder(name), a);
    ASSERT_TRUE(server.attached(name)) << tests::shownTexts(prompt);
    EXPECT_TRUE(sameFolder(server.catalogue().find("Q80_" + name)->folder, a));
    EXPECT_TRUE(server.storedIn(name, a));
    EXPECT_EQ(server.catalogue().open("Q80_" + name).query("SELECT 工事名称 FROM 物件概要１")[0].text("工事名称"), kTitle);
    if (tests::ManagerCatalogue::onServer()) return;
    for (const char* suffix : {".mdf", ".ldf"})
      EXPECT_TRUE(fs::exists(server.state().serverPath(a) / ("Q80_" + name + suffix))) << suffix;
    EXPECT_FALSE(fs::exists(server.state().serverPath(a) / ("Q80_" + name + ".mdf.placing")));
  }
  bool folderAThere() {
    if (!tests::ManagerCatalogue::onServer()) return fs::is_directory(server.state().serverPath(server.dataFolder("a")));
    const FolderTree t = ServerFolders(services()).tree();
    return t.find(server.dataFolder("a")) > 0;
  }
};

void Place::killTrashOfOtsu() {
  ASSERT_EQ(tests::runKilledAt("project_files.before_move#1",
                               [&] {
                                 runAsKilled([&](OperationServices& s, tests::ScriptedPrompt&) {
                                   ProjectDelete(s).bulk({"乙"}, DeleteWay::Trash);
                                 });
                               }),
            tests::ChildEnd::Killed);
  forgetKilledRows();
}

// The points a whole run of the command passes, in order.
template <class Command>
std::vector<std::string> pointsOf(Command command, bool withOtsu = false) {
  Place p(withOtsu);
  platform::faults::forgetPasses();
  command(p);
  std::vector<std::string> points;
  for (const std::string& s : platform::faults::pointsPassed())
    if (s.starts_with("project_move.") || s.starts_with("project_files.") || s.starts_with("folder_delete.") ||
        s.starts_with("bulk_delete.") || s.starts_with("whole_file.") || s.starts_with("taken_file."))
      points.push_back(s);
  return points;
}

// After a killed move and the list read: the project whole in one folder; put back in a, the same
// move runs whole; whole in b at the end.
void settledInOneFolderThenMovedAgain(Place& p) {
  const std::vector<std::string> where = p.foldersListing();
  ASSERT_EQ(where.size(), 1u) << tests::shownTexts(p.prompt);
  p.expectWholeIn(where.front());
  if (where.front() == p.server.dataFolder("a")) {
    const MoveResult r = ProjectMove(p.services()).run({p.server.dataFolder("a"), {"甲"}}, p.server.dataFolder("b"));
    EXPECT_EQ(r.moved, std::vector<std::string>{"甲"}) << tests::shownTexts(p.prompt);
  }
  p.expectWholeIn(p.server.dataFolder("b"));
}

TEST(KilledMove, TheListSettlesTheProjectWholeInOneFolderAndTheMoveRunsAgainAsUnkilled) {
  const std::vector<std::string> points = pointsOf([](Place& p) { p.move(); });
  for (const char* step : {"project_move.register"}) EXPECT_NE(std::find(points.begin(), points.end(), step), points.end()) << step;
  for (tests::KillWalk walk(points, tests::ManagerCatalogue::onServer() ? 2 : 5); walk.next();) {
    Place p;
    if (!walk.killed([&] { p.move(); })) continue;
    p.forgetKilledRows();
    ASSERT_NO_FATAL_FAILURE(settledInOneFolderThenMovedAgain(p));
    EXPECT_EQ(p.basic.query("SELECT 物件管理番号 FROM DATATBL WHERE 物件名 = '甲'")[0].text("物件管理番号"), "No.1");
    EXPECT_EQ(p.server.processingNumber(p.server.user()), 0);
  }
}

// The same move on a file system that cannot refuse a replacing rename, where each file is taken
// off its name to a work name of the move's own and placed in the target from there: killed at
// every step, the project is whole in one folder once the list has read it, and the move runs
// again as unkilled.
TEST(KilledMoveWhereARenameCannotRefuseToReplace, TheListSettlesTheProjectWholeInOneFolder) {
  if (tests::ManagerCatalogue::onServer()) GTEST_SKIP() << "no files on the server engine";
  namespace disk = platform::files::disk;
  struct Kernel {
    ~Kernel() { disk::pretendNoReplaceSupport(disk::NoReplaceSupport::Kernel); }
  } kernel;
  disk::pretendNoReplaceSupport(disk::NoReplaceSupport::NoRefusal);
  std::vector<std::string> points = pointsOf([](Place& p) { p.move(); });
  for (const std::string& s : platform::faults::pointsPassed())
    if (s.starts_with("no_replace.")) points.push_back(s);
  EXPECT_NE(std::find(points.begin(), points.end(), "taken_file.taken"), points.end());
  for (tests::KillWalk walk(points, 8); walk.next();) {
    Place p;
    if (!walk.killed([&] { p.move(); })) continue;
    p.forgetKilledRows();
    ASSERT_NO_FATAL_FAILURE(settledInOneFolderThenMovedAgain(p));
    for (const char* below : {"a", "b"})
      EXPECT_EQ(tests::listedEntries(p.server.state().serverPath(p.server.dataFolder(below))),
                std::string(below) == "a" ? "" : "[Q80_甲.ldf][Q80_甲.mdf]")
          << below;
  }
}

using tests::makeRecordOlder;

// A move killed at every step, its record then in the form an earlier version wrote (naming no
// data file): the list settles it as it did, the project whole in one folder, wherever its data
// file stands in one of the two folders alone.
TEST(KilledMoveWithAnOlderRecord, TheListSettlesTheProjectWholeInOneFolder) {
  SKIP_ON_SERVER_ENGINE("the records beside the data files");
  const std::vector<std::string> points = pointsOf([](Place& p) { p.move(); });
  for (tests::KillWalk walk(points, 5); walk.next();) {
    Place p;
    if (!walk.killed([&] { p.move(); })) continue;
    p.forgetKilledRows();
    const fs::path record = p.server.state().serverPath(p.server.dataFolder("a")) / "Q80_甲.mdf.placing";
    if (fs::exists(record)) makeRecordOlder(record);
    const std::vector<std::string> where = p.foldersListing();
    ASSERT_EQ(where.size(), 1u) << tests::shownTexts(p.prompt);
    p.expectWholeIn(where.front());
  }
}

// A move to a folder on another file system (its files copied, each copy a file of its own)
// killed at every step: the list settles the project whole in one folder, as within one.
TEST(KilledMoveAcrossFileSystems, TheListSettlesTheProjectWholeInOneFolder) {
  SKIP_ON_SERVER_ENGINE("the files of a folder");
  const fs::path shm = "/dev/shm";
  auto otherDevice = [&](const fs::path& here) {
    struct stat a {
    }, b{};
    std::error_code ec;
    return fs::is_directory(shm, ec) && ::stat(shm.c_str(), &b) == 0 && ::stat(here.c_str(), &a) == 0 &&
           a.st_dev != b.st_dev;
  };
  // Folder b on the other file system: the folder made there, linked under DATA.
  struct AcrossPlace : Place {
    tests::TempDir elsewhere{"/dev/shm"};
    AcrossPlace() {
      const fs::path b = server.state().serverPath(server.dataFolder("b"));
      fs::remove(b);
      fs::create_directory_symlink(elsewhere.path(), b);
    }
  };
  {
    Place p;
    if (!otherDevice(p.server.state().serverPath(p.server.dataFolder("a"))))
      GTEST_SKIP() << "no second file system at /dev/shm";
  }
  std::vector<std::string> points;
  {
    AcrossPlace p;
    platform::faults::forgetPasses();
    p.move();
    for (const std::string& point : platform::faults::pointsPassed())
      if (point.starts_with("project_move.") || point.starts_with("project_files.") || point.starts_with("whole_file.") ||
          point.starts_with("taken_file."))
        points.push_back(point);
  }
  for (tests::KillWalk walk(points, 5); walk.next();) {
    AcrossPlace p;
    if (!walk.killed([&] { p.move(); })) continue;
    p.forgetKilledRows();
    const std::vector<std::string> where = p.foldersListing();
    ASSERT_EQ(where.size(), 1u) << tests::shownTexts(p.prompt);
    p.expectWholeIn(where.front());
  }
}

// The same move across file systems, another user swapping the data file for a link to a project
// of theirs just before it is copied into the target (after its log file): nothing is read through
// the link, the move
// stops saying so, and their project never becomes 甲 in the target.
TEST(MoveAcrossFileSystems, ALinkSwappedInForTheDataFileIsNeverCopied) {
  SKIP_ON_SERVER_ENGINE("the files of a folder");
  Place p;
  const fs::path a = p.server.state().serverPath(p.server.dataFolder("a"));
  const fs::path b = p.server.state().serverPath(p.server.dataFolder("b"));
  if (!p.targetOnAnotherFileSystem()) GTEST_SKIP() << "no second file system at /dev/shm";
  tests::TempDir place;
  const fs::path theirs = place.path() / "theirs.mdf", taken = place.path() / "taken";
  fs::copy_file(a / "Q80_甲.mdf", theirs);
  platform::db::Connection(platform::db::Connection::openFile(theirs, true)).exec("UPDATE 物件概要１ SET 工事名称 = '他人'");
  bool swapped = false;
  int copies = 0;  // the log file's, then the data file's
  platform::faults::setPointHook([&](std::string_view point) {
    if (point != "project_files.copying" || ++copies != 2) return;
    fs::rename(a / "Q80_甲.mdf", taken);
    fs::create_symlink(theirs, a / "Q80_甲.mdf");
    swapped = true;
  });
  const MoveResult r = ProjectMove(p.services()).run({p.server.dataFolder("a"), {"甲"}}, p.server.dataFolder("b"));
  platform::faults::setPointHook({});
  ASSERT_TRUE(swapped);
  EXPECT_EQ(r.moved, std::vector<std::string>{}) << tests::shownTexts(p.prompt);
  EXPECT_NE(tests::shownTexts(p.prompt).find("物件「甲」のファイルがほかの操作で移されたため、中止しました。"), std::string::npos)
      << tests::shownTexts(p.prompt);
  EXPECT_FALSE(fs::exists(fs::symlink_status(b / "Q80_甲.mdf"))) << "their project copied in as 甲";
  EXPECT_FALSE(p.server.attached("甲"));
  EXPECT_EQ(p.server.registeredFolder("甲"), p.server.dataFolder("a"));
  EXPECT_TRUE(fs::is_regular_file(taken));
}

// A move across file systems killed before its log file went, then a file at the log file's name
// in the target: another user's (their own bytes), or the move's own copy of it (the kill between
// the copy's placing and the removal of its source: the same bytes). The list read of the folder
// left puts 甲 back whole there, removing the move's copy and never another user's file.
TEST(KilledMoveAcrossFileSystemsThenAFileAtANameOfTheSetInTheTarget, IsRemovedOnlyWhereItIsTheMovesCopy) {
  SKIP_ON_SERVER_ENGINE("the files of a folder");
  for (const bool theirs : {true, false}) {
    SCOPED_TRACE(theirs ? "another user's file" : "the move's copy");
    [&] {
      Place p;
      const fs::path a = p.server.state().serverPath(p.server.dataFolder("a"));
      const fs::path b = p.server.state().serverPath(p.server.dataFolder("b"));
      if (!p.targetOnAnotherFileSystem()) GTEST_SKIP() << "no second file system at /dev/shm";
      ASSERT_EQ(tests::runKilledAt("project_files.before_move#1", [&] { p.move(); }), tests::ChildEnd::Killed);
      p.forgetKilledRows();
      ASSERT_FALSE(fs::exists(b / "Q80_甲.ldf"));
      if (theirs) std::ofstream(b / "Q80_甲.ldf") << "another user's";
      else fs::copy_file(a / "Q80_甲.ldf", b / "Q80_甲.ldf");
      p.listed(p.server.dataFolder("a"));
      EXPECT_EQ(fs::exists(b / "Q80_甲.ldf"), theirs) << tests::shownTexts(p.prompt);
      if (theirs) {
        std::ifstream in(b / "Q80_甲.ldf");
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "another user's");
        in.close();
        fs::remove(b / "Q80_甲.ldf");
      }
      p.expectWholeIn(p.server.dataFolder("a"));
    }();
  }
}

// The removals of projects: the folder delete of folder a (フォルダ削除), the delete of 甲
// (Frm_DELETE) and the bulk delete of 甲 and 乙 (Frm_DELETE2), into the trash or for good.
enum class Removal { Folder, One, Bulk };
struct RemovalCase {
  const char* label;
  Removal command;
  DeleteWay way;
  int leastKills, leastKillsOnServer;
  bool trashElsewhere = false;  // the trash on another file system than folder a
};

// The command run with services s (the killed program's or the test's own).
bool runRemoval(const RemovalCase& c, OperationServices& s, tests::ScriptedPrompt& prompt, const std::string& folder,
                const std::vector<std::string>& names) {
  s.state.CurrentFolder = folder;
  if (c.command == Removal::Folder) {
    if (c.way == DeleteWay::Trash) prompt.answers = {PromptAnswer::Ok, PromptAnswer::Yes};
    else prompt.answers = {PromptAnswer::Ok, PromptAnswer::No, PromptAnswer::Ok};
    return Place::deleteFolder(s, prompt, folder).rebuildAt != 0;
  }
  ProjectDelete op(s);
  if (c.command == Removal::Bulk) return op.bulk(names, c.way).deleted == names;
  if (!op.open(names.front())) return false;
  prompt.answers = {PromptAnswer::Yes};
  const bool deleted = op.run(names.front(), c.way) == DeleteEnd::Deleted;
  op.close();
  return deleted;
}

void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.label; }

class KilledRemoval : public ::testing::TestWithParam<RemovalCase> {};

TEST_P(KilledRemoval, TheListSettlesEachProjectWholeInItsFolderOrWhollyRemovedAndTheCommandRunsAgain) {
  const RemovalCase& c = GetParam();
  const bool withOtsu = c.command != Removal::One;
  const std::vector<std::string> names = withOtsu ? std::vector<std::string>{"甲", "乙"} : std::vector<std::string>{"甲"};
  auto killedRun = [&](Place& p) {
    p.runAsKilled([&](OperationServices& s, tests::ScriptedPrompt& prompt) {
      if (!runRemoval(c, s, prompt, p.server.dataFolder("a"), names)) throw 1;
    });
  };
  auto expectRemoved = [&](Place& p, const std::string& name) {
    if (c.way == DeleteWay::Trash) p.expectWholeInTheTrash(name);
    else p.expectWhollyDeleted(name);
  };
  // The trash made again on another file system (a folder of /dev/shm, linked at its name).
  std::vector<std::unique_ptr<tests::TempDir>> otherDisks;
  auto trashElsewhere = [&](Place& p) {
    if (!c.trashElsewhere) return true;
    const fs::path trash = p.server.state().serverPath(p.server.state().TrashDir);
    struct stat here {}, shm {};
    if (::stat("/dev/shm", &shm) != 0 || ::stat(trash.c_str(), &here) != 0 || here.st_dev == shm.st_dev) return false;
    otherDisks.push_back(std::make_unique<tests::TempDir>("/dev/shm"));
    fs::remove_all(trash);
    fs::create_directory_symlink(otherDisks.back()->path(), trash);
    return true;
  };
  if (c.trashElsewhere) {
    SKIP_ON_SERVER_ENGINE("the trash folder of a server root");
    if (Place p; !trashElsewhere(p)) GTEST_SKIP() << "no second file system at /dev/shm";
  }
  const std::vector<std::string> points = pointsOf(
      [&](Place& p) {
        trashElsewhere(p);
        killedRun(p);
      },
      withOtsu);
  for (tests::KillWalk walk(points, tests::ManagerCatalogue::onServer() ? c.leastKillsOnServer : c.leastKills); walk.next();) {
    Place p(withOtsu);
    trashElsewhere(p);
    if (!walk.killed([&] { killedRun(p); })) continue;
    p.forgetKilledRows();
    // Each project listed in its folder is whole there; one not listed is wholly removed.
    std::vector<std::string> listed;
    if (p.folderAThere()) {
      for (const std::string& name : p.listed(p.server.dataFolder("a"))) {
        if (std::find(names.begin(), names.end(), name) != names.end()) listed.push_back(name);
      }
    }
    for (const std::string& name : names) {
      if (std::find(listed.begin(), listed.end(), name) != listed.end()) p.expectWholeInA(name);
      else expectRemoved(p, name);
    }
    // The same command again, on what is listed, ends as an unkilled one.
    if (c.command == Removal::Folder ? p.folderAThere() : !listed.empty()) {
      OperationServices s = p.services();
      EXPECT_TRUE(runRemoval(c, s, p.prompt, p.server.dataFolder("a"), c.command == Removal::Folder ? names : listed))
          << tests::shownTexts(p.prompt);
    }
    if (c.command == Removal::Folder) {
      EXPECT_FALSE(p.folderAThere()) << tests::shownTexts(p.prompt);
    }
    for (const std::string& name : names) expectRemoved(p, name);
    EXPECT_EQ(p.server.processingNumber(p.server.user()), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Commands, KilledRemoval,
                         ::testing::Values(RemovalCase{"FolderIntoTheTrash", Removal::Folder, DeleteWay::Trash, 10, 2},
                                           RemovalCase{"FolderForGood", Removal::Folder, DeleteWay::Delete, 10, 2},
                                           RemovalCase{"OneIntoTheTrash", Removal::One, DeleteWay::Trash, 5, 1},
                                           RemovalCase{"OneForGood", Removal::One, DeleteWay::Delete, 5, 1},
                                           RemovalCase{"BulkIntoTheTrash", Removal::Bulk, DeleteWay::Trash, 6, 2},
                                           RemovalCase{"BulkForGood", Removal::Bulk, DeleteWay::Delete, 6, 2},
                                           RemovalCase{"OneIntoTheTrashOnAnotherFileSystem", Removal::One, DeleteWay::Trash, 5, 1, true}),
                         [](const auto& info) { return std::string(info.param.label); });

// The transfer dialog's move, killed with its files in the target, is finished there by the list
// with the date the dialog gave the register row.
TEST(KilledMove, TheTransferDialogsMoveIsFinishedWithItsDate) {
  SKIP_ON_SERVER_ENGINE("on the server a move is one commit");
  Place p;
  ASSERT_EQ(tests::runKilledAt("project_move.attach",
                               [&] {
                                 p.runAsKilled([&](OperationServices& s, tests::ScriptedPrompt&) {
                                   ProjectMove(s).moveProject("甲", p.server.dataFolder("a"), p.server.dataFolder("b"),
                                                              std::chrono::year{2023} / 4 / 5);
                                 });
                               }),
            tests::ChildEnd::Killed);
  p.forgetKilledRows();
  p.expectWholeIn(p.server.dataFolder("b"));
  EXPECT_EQ(p.basic.query("SELECT 更新日付 FROM DATATBL WHERE 物件名 = '甲'")[0].text("更新日付"), "2023/04/05");
}

// A removal's record whose file set cannot be read (a member that is no file of a set, or no data
// file while the data file is still in the folder: the record was garbled after it was written)
// makes the list's reading remove none of the project's files, wherever the kill left them.
TEST(KilledRemovalWithAGarbledRecord, NoFileOfTheProjectIsRemoved) {
  SKIP_ON_SERVER_ENGINE("the records beside the data files");
  struct Case {
    const char* label;
    DeleteWay way;
    const char* point;  // the kill: after the register row went
    const char* set;    // the record's file set as garbled
  };
  const Case cases[] = {
      {"TrashWithAMemberThatIsNoFile", DeleteWay::Trash, "project_files.before_move#2", "set .l\xff .mdf"},
      {"TrashWithoutTheDataFile", DeleteWay::Trash, "project_files.before_move#2", "set"},
      {"DeleteWithAMemberThatIsNoFile", DeleteWay::Delete, "project_files.before_delete#1", "set .ldf .m?f"},
      {"DeleteWithoutTheDataFile", DeleteWay::Delete, "project_files.before_delete#1", "set .ldf"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Place p;
    ASSERT_EQ(tests::runKilledAt(c.point,
                                 [&] {
                                   p.runAsKilled([&](OperationServices& s, tests::ScriptedPrompt& prompt) {
                                     ProjectDelete op(s);
                                     if (!op.open("甲")) return;
                                     prompt.answers = {PromptAnswer::Yes};
                                     op.run("甲", c.way);
                                   });
                                 }),
              tests::ChildEnd::Killed);
    p.forgetKilledRows();
    const fs::path a = p.server.state().serverPath(p.server.dataFolder("a"));
    const fs::path trash = p.server.state().serverPath(p.server.state().TrashDir);
    ASSERT_TRUE(fs::exists(a / "Q80_甲.mdf.placing"));
    std::ofstream(a / "Q80_甲.mdf.placing", std::ios::binary | std::ios::trunc)
        << (c.way == DeleteWay::Trash ? "trash" : "delete") << "\nattached\n" << c.set << "\nuser 6b696c6c6564\nend\n";
    p.listed(p.server.dataFolder("a"));
    for (const char* suffix : {".mdf", ".ldf"}) {
      const std::string file = std::string("Q80_甲") + suffix;
      EXPECT_TRUE(fs::exists(a / file) || fs::exists(trash / file)) << file << "\n" << tests::shownTexts(p.prompt);
    }
  }
}

// What a run still at work left (its user's lock row stands: another user at work, as far as the
// list can tell) is not touched by the list's reading; once that program has ended, the list
// settles it as above.
TEST(KilledMoveOrTrash, ARunAnotherUserStillWorksAtIsLeftAlone) {
  SKIP_ON_SERVER_ENGINE("on the server a move and a removal into the trash are one commit each");
  struct Case {
    const char* label;
    const char* point;
    bool move;
    const char* dataIn;  // the folder the kill leaves the data file in
  };
  const Case cases[] = {{"move", "project_move.attach", true, "b"}, {"trash", "project_files.before_move#2", false, "a"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Place p;
    ASSERT_EQ(tests::runKilledAt(c.point, [&] { c.move ? p.move() : p.deleteFolderA(); }), tests::ChildEnd::Killed);
    const fs::path a = p.server.state().serverPath(p.server.dataFolder("a"));
    const fs::path data = p.server.state().serverPath(p.server.dataFolder(c.dataIn)) / "Q80_甲.mdf";
    for (const char* below : {"a", "b"}) p.listed(p.server.dataFolder(below));
    EXPECT_TRUE(fs::exists(data));
    EXPECT_TRUE(fs::exists(a / "Q80_甲.mdf.placing"));
    EXPECT_FALSE(p.server.attached("甲"));
    EXPECT_EQ(p.server.registeredFolder("甲"), c.move ? std::optional(p.server.dataFolder("a")) : std::nullopt);

    p.forgetKilledRows();
    if (c.move) {
      p.expectWholeIn(p.server.dataFolder("b"));
    } else {
      p.listed(p.server.dataFolder("a"));
      p.expectWholeInTheTrash();
    }
  }
}

constexpr const char* kNewTitle = "後から置かれた甲";

// A data file of 甲 in folder a that is not the one a run began with: a creation's, placed and not
// attached (a second link of its building file, as a creation killed between the two leaves it),
// or one put there by hand.
void placeANewKo(Place& p, bool creation) {
  const fs::path a = p.server.state().serverPath(p.server.dataFolder("a"));
  const fs::path file = a / (creation ? "Q80_甲.new" : "Q80_甲.mdf");
  fs::copy_file(estimator::data::templateFile(p.server.root().root()), file);
  {
    platform::db::Connection c = platform::db::Connection::openFile(file, true);
    c.exec("INSERT INTO 物件概要１ (キー, 工事名称) VALUES (1, ?1)", {platform::db::Value(std::string(kNewTitle))});
  }
  if (creation) fs::create_hard_link(file, a / "Q80_甲.mdf");
}

std::string titleOfFile(const fs::path& file) {
  platform::db::Connection c = platform::db::Connection::openFile(file, true);
  return c.query("SELECT 工事名称 FROM 物件概要１")[0].text("工事名称");
}

// A run on 甲 killed once its data file had gone from folder a, its record still beside where the
// file was; then a new data file of 甲 in folder a. The list's reading finishes nothing with that
// file: the trash keeps the project it was given, and a move is finished in its target; a
// creation's file is taken back as a creation's, and one put there by hand stays as it is. A
// record of an earlier version, which cannot tell the file, touches neither file.
TEST(KilledRunThenANewFileAtTheName, TheNewFileIsNotTheRunsAndTheProjectStaysWhole) {
  SKIP_ON_SERVER_ENGINE("the records beside the data files");
  enum class Run { Bulk, One, Folder, Move };
  struct Case {
    const char* label;
    Run run;
    DeleteWay way;
    const char* point;
    bool older;
  };
  const Case cases[] = {
      {"BulkIntoTheTrash", Run::Bulk, DeleteWay::Trash, "project_files.before_move#3", false},
      {"BulkForGood", Run::Bulk, DeleteWay::Delete, "project_files.before_delete#3", false},
      {"OneIntoTheTrash", Run::One, DeleteWay::Trash, "folder_delete.removed", false},
      {"OneForGood", Run::One, DeleteWay::Delete, "folder_delete.removed", false},
      // The folder delete takes 乙 first (the folder's files in name order).
      {"FolderIntoTheTrash", Run::Folder, DeleteWay::Trash, "folder_delete.removed#2", false},
      {"Move", Run::Move, DeleteWay::Trash, "project_move.attach", false},
      {"OneIntoTheTrashOlderRecord", Run::One, DeleteWay::Trash, "folder_delete.removed", true},
      {"OneForGoodOlderRecord", Run::One, DeleteWay::Delete, "folder_delete.removed", true},
      {"MoveOlderRecord", Run::Move, DeleteWay::Trash, "project_move.attach", true},
  };
  for (const Case& c : cases) {
    for (const bool creation : {true, false}) {
      // A creation is refused a name the register still holds, as it holds a name a move left.
      if (creation && c.run == Run::Move) continue;
      SCOPED_TRACE(std::string(c.label) + (creation ? " a creation's file" : " a file put by hand"));
      // Each row on its own: an ASSERT ends the row only.
      [&] {
        Place p(c.run != Run::One);
        const fs::path a = p.server.state().serverPath(p.server.dataFolder("a"));
        const fs::path b = p.server.state().serverPath(p.server.dataFolder("b"));
        const fs::path trash = p.server.state().serverPath(p.server.state().TrashDir);
        ASSERT_EQ(tests::runKilledAt(c.point,
                                     [&] {
                                       if (c.run == Run::Move) return p.move();
                                       const RemovalCase removal{c.label,
                                                                 c.run == Run::Bulk  ? Removal::Bulk
                                                                 : c.run == Run::One ? Removal::One
                                                                                     : Removal::Folder,
                                                                 c.way, 0, 0};
                                       p.runAsKilled([&](OperationServices& s, tests::ScriptedPrompt& prompt) {
                                         runRemoval(removal, s, prompt, p.server.dataFolder("a"),
                                                    c.run == Run::One ? std::vector<std::string>{"甲"}
                                                                      : std::vector<std::string>{"甲", "乙"});
                                       });
                                     }),
                  tests::ChildEnd::Killed);
        p.forgetKilledRows();
        ASSERT_FALSE(fs::exists(a / "Q80_甲.mdf"));
        if (c.older && fs::exists(a / "Q80_甲.mdf.placing")) makeRecordOlder(a / "Q80_甲.mdf.placing");
        placeANewKo(p, creation);

        p.listed(p.server.dataFolder("a"));
        EXPECT_FALSE(fs::exists(a / "Q80_甲.mdf.placing"));
        // The new file: a creation's taken back, one put by hand as it was.
        if (creation) {
          EXPECT_FALSE(fs::exists(a / "Q80_甲.mdf")) << tests::shownTexts(p.prompt);
        } else {
          ASSERT_TRUE(fs::exists(a / "Q80_甲.mdf")) << tests::shownTexts(p.prompt);
          EXPECT_EQ(titleOfFile(a / "Q80_甲.mdf"), kNewTitle);
        }
        if (c.run == Run::Move) {
          // The project moved as it was, whole in the target: listed there once the move is finished,
          // its files left there as they are when the record cannot tell them.
          ASSERT_TRUE(fs::exists(b / "Q80_甲.mdf"));
          EXPECT_TRUE(fs::exists(b / "Q80_甲.ldf"));
          EXPECT_EQ(titleOfFile(b / "Q80_甲.mdf"), kTitle);
          if (!c.older) {
            p.listed(p.server.dataFolder("b"));
            EXPECT_EQ(p.server.registeredFolder("甲"), p.server.dataFolder("b"));
            EXPECT_TRUE(p.server.attached("甲"));
          }
        } else if (c.way == DeleteWay::Trash) {
          // The trash keeps the project it was given, which a restore brings back whole.
          ASSERT_TRUE(fs::exists(trash / "Q80_甲.mdf"));
          EXPECT_EQ(titleOfFile(trash / "Q80_甲.mdf"), kTitle);
          EXPECT_TRUE(fs::exists(trash / "Q80_甲.ldf"));
          if (creation) {
            TrashRestore restore(p.services());
            ASSERT_TRUE(restore.open());
            EXPECT_TRUE(restore.restore("甲")) << tests::shownTexts(p.prompt);
            restore.close();
            EXPECT_EQ(p.server.registeredFolder("甲"), p.server.dataFolder("a"));
            ASSERT_TRUE(p.server.attached("甲"));
            EXPECT_EQ(p.title(), kTitle);
          }
        } else {
          EXPECT_FALSE(fs::exists(trash / "Q80_甲.mdf"));
        }
        // A record that cannot tell its file says what it left as it was.
        if (c.older && !creation) {
          EXPECT_NE(tests::shownTexts(p.prompt).find("次の物件の移動・退避・削除は途中で終わっていました。"),
                    std::string::npos)
              << tests::shownTexts(p.prompt);
        }
      }();
    }
  }
}

// An earlier version's removal record (naming no data file). Killed with the project's own data
// file still in its folder and its register row gone, the file cannot be known to be the one the
// record was written for: nothing of the project is moved or deleted, the record goes, the list
// says so, and the data list check and the repair take the project back. Killed before its
// register step, the row still names the folder's file: the project is put back as before.
TEST(KilledRemovalWithAnOlderRecord, LeavesAFileItCannotTellAsItIsAndPutsBackARegisteredOne) {
  SKIP_ON_SERVER_ENGINE("the records beside the data files");
  struct Case {
    const char* label;
    DeleteWay way;
    const char* point;
    bool registered;  // the kill came before the register step
  };
  const Case cases[] = {
      {"TrashAfterItsRegisterStep", DeleteWay::Trash, "project_files.before_move#3", false},
      {"DeleteAfterItsRegisterStep", DeleteWay::Delete, "project_files.before_delete#3", false},
      {"TrashBeforeItsRegisterStep", DeleteWay::Trash, "bulk_delete.before_unregister", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    [&] {
      Place p(true);
      const fs::path a = p.server.state().serverPath(p.server.dataFolder("a"));
      const RemovalCase bulk{c.label, Removal::Bulk, c.way, 0, 0};
      ASSERT_EQ(tests::runKilledAt(c.point,
                                   [&] {
                                     p.runAsKilled([&](OperationServices& s, tests::ScriptedPrompt& prompt) {
                                       runRemoval(bulk, s, prompt, p.server.dataFolder("a"), {"甲", "乙"});
                                     });
                                   }),
                tests::ChildEnd::Killed);
      p.forgetKilledRows();
      ASSERT_TRUE(fs::exists(a / "Q80_乙.mdf.placing"));
      for (const char* n : {"甲", "乙"})
        if (fs::exists(a / (std::string("Q80_") + n + ".mdf.placing")))
          makeRecordOlder(a / (std::string("Q80_") + n + ".mdf.placing"));
      const std::vector<std::string> listed = p.listed(p.server.dataFolder("a"));
      const std::string said = tests::shownTexts(p.prompt);
      EXPECT_FALSE(fs::exists(a / "Q80_乙.mdf.placing"));
      if (c.registered) {
        EXPECT_EQ(listed, (std::vector<std::string>{"乙", "甲"}));
        EXPECT_EQ(said.find("途中で終わっていました"), std::string::npos) << said;
        p.expectWholeInA("甲");
        p.expectWholeInA("乙");
        return;
      }
      EXPECT_EQ(listed, std::vector<std::string>{});
      EXPECT_NE(
          said.find("次の物件の移動・退避・削除は途中で終わっていました。ファイルはそのままにしてあります。\n乙\n"),
          std::string::npos)
          << said;
      for (const char* suffix : {".mdf", ".ldf"})
        EXPECT_TRUE(fs::exists(a / (std::string("Q80_乙") + suffix))) << suffix;
      EXPECT_FALSE(p.server.inTrash("乙"));

      p.prompt.shown.clear();
      DataListCheck(p.services(), p.server.dataFolder("a"));
      p.prompt.answers = {PromptAnswer::Ok};
      EXPECT_EQ(repairProject(p.services(), "乙"), RepairEnd::Repaired) << tests::shownTexts(p.prompt);
      p.expectWholeInA("乙");
    }();
  }
}

// What another user does to a name the bulk delete is still removing, at each step while its
// files go (its record beside them, the name no longer held by the delete): a copy or a rename
// onto it, and a move, a repair or a delete of it from a list read before. Each is refused naming
// who is at work there, and leaves the delete's record; the delete then takes every project whole
// into the trash.
TEST(AnotherUserAtANameTheBulkDeleteStillRemoves, IsRefusedAndTheDeleteEndsWhole) {
  SKIP_ON_SERVER_ENGINE("the records beside the data files");
  struct Case {
    const char* label;
    std::function<void(Place&, OperationServices&, tests::ScriptedPrompt&, const std::string&)> act;
  };
  const Case cases[] = {
      {"Copy",
       [](Place&, OperationServices& s, tests::ScriptedPrompt&, const std::string& name) {
         ProjectCopy op(s, false);
         if (op.open("戊")) op.run("戊", name);
         op.close();
       }},
      {"Rename",
       [](Place&, OperationServices& s, tests::ScriptedPrompt&, const std::string& name) {
         ProjectCopy op(s, true);
         if (op.open("戊")) op.run("戊", name);
         op.close();
       }},
      {"Move",
       [](Place& p, OperationServices& s, tests::ScriptedPrompt&, const std::string& name) {
         ProjectMove(s).run({p.server.dataFolder("a"), {name}}, p.server.dataFolder("b"));
       }},
      {"Repair",
       [](Place&, OperationServices& s, tests::ScriptedPrompt& prompt, const std::string& name) {
         prompt.answers = {PromptAnswer::Ok};
         repairProject(s, name);
       }},
      {"Delete",
       [](Place&, OperationServices& s, tests::ScriptedPrompt& prompt, const std::string& name) {
         ProjectDelete op(s);
         if (!op.open(name)) return;
         prompt.answers = {PromptAnswer::Yes};
         op.run(name, DeleteWay::Trash);
         op.close();
       }},
  };
  const std::vector<std::string> names = {"甲", "乙", "丙", "丁"};
  struct Moment {
    const char* point;
    int pass;
    const char* name;
  };
  // At each file of 甲 and 乙 that goes, 乙 (not held any more: the delete holds its last two) is
  // still being removed; so is 甲 once its files are gone, until its record goes.
  const Moment moments[] = {{"project_files.before_move", 1, "乙"},
                            {"project_files.before_move", 2, "乙"},
                            {"project_files.before_move", 3, "乙"},
                            {"project_files.before_move", 4, "乙"},
                            {"bulk_delete.removed", 1, "甲"}};
  for (const Case& c : cases) {
    for (const Moment& m : moments) {
      SCOPED_TRACE(std::string(c.label) + " at " + m.point + "#" + std::to_string(m.pass));
      [&] {
        Place p(true);
        const fs::path a = p.server.state().serverPath(p.server.dataFolder("a"));
        for (const std::string n : {"丙", "丁", "戊"}) p.add(n);
        p.server.login("鈴木");
        const std::string record = std::string("Q80_") + m.name + ".mdf.placing";
        int passes = 0;
        bool acted = false, recordKept = false;
        std::string said;
        platform::faults::setPointHook([&](std::string_view point) {
          if (point != m.point || ++passes != m.pass) return;
          acted = true;
          p.runAs("鈴木", [&](OperationServices& s, tests::ScriptedPrompt& prompt) {
            c.act(p, s, prompt, m.name);
            said = tests::shownTexts(prompt);
          });
          recordKept = fs::exists(a / record);
        });
        const BulkDeleteResult r = ProjectDelete(p.services()).bulk(names, DeleteWay::Trash);
        platform::faults::setPointHook({});
        ASSERT_TRUE(acted);
        EXPECT_TRUE(recordKept);
        EXPECT_NE(said.find(Bukken_InUseText(std::string("Q80_") + m.name, p.server.user(), kDeleteNumber)),
                  std::string::npos)
            << said;
        EXPECT_EQ(r.deleted, names) << tests::shownTexts(p.prompt);
        for (const std::string& n : names) {
          p.expectWholeInTheTrash(n);
          EXPECT_FALSE(fs::exists(a / ("Q80_" + n + ".mdf.placing"))) << n;
        }
        EXPECT_EQ(p.server.registeredFolder("戊"), p.server.dataFolder("a"));
        EXPECT_TRUE(p.server.attached("戊"));
        EXPECT_FALSE(fs::exists(p.server.state().serverPath(p.server.dataFolder("b")) /
                                (std::string("Q80_") + m.name + ".mdf")));
        EXPECT_EQ(p.server.halfMade(p.server.dataFolder("a")), std::vector<std::string>{});
      }();
    }
  }
}

// The repair of 甲 chosen from folder a's list as it was read before a run on 甲 was killed: the
// repair settles what the run left, then acts on the project where it now is and says what it
// did. It never calls failed what the settling made whole.
TEST(RepairFromAListReadBeforeAKilledRun, ActsWhereTheProjectNowIsAndSaysWhatItDid) {
  SKIP_ON_SERVER_ENGINE("on the server a move and a removal are one commit each");
  enum class Where { A, B, Trash, Gone };
  struct Case {
    const char* label;
    const char* point;
    std::optional<DeleteWay> removal;  // none: the move
    Where where;
  };
  const Case cases[] = {
      {"MovePutBack", "project_files.before_move#2", std::nullopt, Where::A},
      {"MoveKilledBeforeItsAttach", "project_move.attach", std::nullopt, Where::B},
      {"MoveKilledBeforeItsRegister", "project_move.register", std::nullopt, Where::B},
      {"TrashKilledHalfWay", "project_files.before_move#2", DeleteWay::Trash, Where::Trash},
      {"DeleteKilledHalfWay", "project_files.before_delete#2", DeleteWay::Delete, Where::Gone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    [&] {
      Place p;
      ASSERT_EQ(tests::runKilledAt(c.point,
                                   [&] {
                                     if (!c.removal) return p.move();
                                     const RemovalCase one{c.label, Removal::One, *c.removal, 0, 0};
                                     p.runAsKilled([&](OperationServices& s, tests::ScriptedPrompt& prompt) {
                                       runRemoval(one, s, prompt, p.server.dataFolder("a"), {"甲"});
                                     });
                                   }),
                tests::ChildEnd::Killed);
      p.forgetKilledRows();
      p.server.state().CurrentFolder = p.server.dataFolder("a");
      p.prompt.answers = {PromptAnswer::Ok};
      EXPECT_EQ(repairProject(p.services(), "甲"), RepairEnd::Repaired) << tests::shownTexts(p.prompt);
      const std::string said = tests::shownTexts(p.prompt);
      EXPECT_EQ(said.find("失敗"), std::string::npos) << said;
      switch (c.where) {
        case Where::A:
          EXPECT_NE(said.find("物件修復終了"), std::string::npos) << said;
          p.expectWholeIn(p.server.dataFolder("a"));
          break;
        case Where::B:
          EXPECT_NE(said.find("物件修復終了\n物件「甲」の「" + withoutPathSep(p.server.dataFolder("b")) +
                              "」への移動を終えました。"),
                    std::string::npos)
              << said;
          p.expectWholeIn(p.server.dataFolder("b"));
          break;
        case Where::Trash:
          EXPECT_NE(said.find("物件「甲」の退避を終えました。"), std::string::npos) << said;
          p.expectWholeInTheTrash();
          break;
        case Where::Gone:
          EXPECT_NE(said.find("物件「甲」の削除を終えました。"), std::string::npos) << said;
          p.expectWhollyDeleted("甲");
          break;
      }
    }();
  }
}

// The record as a program on another computer reads it: the share mounted there numbers its
// device otherwise (a file keeps its inode and its birth time on the server).
void asReadOnAnotherComputer(const fs::path& record) {
  std::ifstream in(record, std::ios::binary);
  std::string text, line;
  while (std::getline(in, line)) {
    if (line.starts_with("file ")) {
      const std::size_t colon = line.find(':');
      line = "file " + std::to_string(std::stoull(line.substr(5, colon - 5)) + 1) + line.substr(colon);
    }
    text += line + "\n";
  }
  in.close();
  std::ofstream(record, std::ios::binary | std::ios::trunc) << text;
}

// A run on 甲 (and 乙) killed half-way, its record then read by another user on another computer:
// that user's list settles it as the list of the computer that wrote it does, the project whole in
// its folder, in the trash, or wholly deleted.
TEST(KilledRunReadOnAnotherComputer, IsSettledAsWhereItWasWritten) {
  SKIP_ON_SERVER_ENGINE("the records beside the data files");
  enum class Run { Bulk, One, Move };
  enum class Where { A, B, Trash, Gone };
  struct Case {
    const char* label;
    Run run;
    DeleteWay way;
    const char* point;
    const char* name;  // the project whose record is read
    Where where;
  };
  const Case cases[] = {
      // 甲's two files gone, 乙's not yet, its register row gone.
      {"BulkIntoTheTrash", Run::Bulk, DeleteWay::Trash, "project_files.before_move#3", "乙", Where::Trash},
      {"BulkForGood", Run::Bulk, DeleteWay::Delete, "project_files.before_delete#3", "乙", Where::Gone},
      {"OneIntoTheTrashAfterItsRegisterStep", Run::One, DeleteWay::Trash, "project_files.before_move#2", "甲",
       Where::Trash},
      {"OneIntoTheTrashBeforeItsRegisterStep", Run::One, DeleteWay::Trash, "folder_delete.before_unregister", "甲",
       Where::A},
      // The log file in b, the data file still in a.
      {"MoveHalfWay", Run::Move, DeleteWay::Trash, "project_files.before_move#2", "甲", Where::A},
      {"MoveBeforeItsAttach", Run::Move, DeleteWay::Trash, "project_move.attach", "甲", Where::B},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    [&] {
      Place p(c.run == Run::Bulk);
      const fs::path a = p.server.state().serverPath(p.server.dataFolder("a"));
      ASSERT_EQ(tests::runKilledAt(c.point,
                                   [&] {
                                     if (c.run == Run::Move) return p.move();
                                     const RemovalCase removal{c.label, c.run == Run::Bulk ? Removal::Bulk : Removal::One,
                                                               c.way, 0, 0};
                                     p.runAsKilled([&](OperationServices& s, tests::ScriptedPrompt& prompt) {
                                       runRemoval(removal, s, prompt, p.server.dataFolder("a"),
                                                  c.run == Run::Bulk ? std::vector<std::string>{"甲", "乙"}
                                                                     : std::vector<std::string>{"甲"});
                                     });
                                   }),
                tests::ChildEnd::Killed);
      p.forgetKilledRows();
      const fs::path record = a / (std::string("Q80_") + c.name + ".mdf.placing");
      ASSERT_TRUE(fs::exists(record));
      asReadOnAnotherComputer(record);
      switch (c.where) {
        case Where::A:
          p.listed(p.server.dataFolder("a"));
          p.expectWholeInA(c.name);
          break;
        case Where::B: p.expectWholeIn(p.server.dataFolder("b")); break;
        case Where::Trash:
          p.listed(p.server.dataFolder("a"));
          p.expectWholeInTheTrash(c.name);
          break;
        case Where::Gone:
          p.listed(p.server.dataFolder("a"));
          p.expectWhollyDeleted(c.name);
          break;
      }
      EXPECT_FALSE(fs::exists(record)) << tests::shownTexts(p.prompt);
    }();
  }
}

// A move killed once it was whole (its register row names the target) leaves its record in the
// folder it left. The project then goes on from the target before that folder's list is read:
// deleted into the trash, or moved on to folder c. The record's work is over: the list of the
// folder it left ends it, and the name is free there again for a copy.
TEST(KilledMoveThenTheProjectGoneOn, TheRecordEndsAndTheNameIsFreeInTheFolderItLeft) {
  SKIP_ON_SERVER_ENGINE("the records beside the data files");
  for (const bool movedOn : {false, true}) {
    SCOPED_TRACE(movedOn ? "moved on to c" : "deleted from b");
    [&] {
      Place p(true);
      const fs::path a = p.server.state().serverPath(p.server.dataFolder("a"));
      p.server.folder(p.server.dataFolder("c"));
      ASSERT_EQ(tests::runKilledAt("project_move.registered", [&] { p.move(); }), tests::ChildEnd::Killed);
      p.forgetKilledRows();
      ASSERT_TRUE(fs::exists(a / "Q80_甲.mdf.placing"));
      // In folder b, as its list offers 甲.
      p.listed(p.server.dataFolder("b"));
      if (movedOn) {
        const MoveResult r = ProjectMove(p.services()).run({p.server.dataFolder("b"), {"甲"}}, p.server.dataFolder("c"));
        ASSERT_EQ(r.moved, std::vector<std::string>{"甲"}) << tests::shownTexts(p.prompt);
      } else {
        ProjectDelete op(p.services());
        ASSERT_TRUE(op.open("甲"));
        p.prompt.answers = {PromptAnswer::Yes};
        ASSERT_EQ(op.run("甲", DeleteWay::Trash), DeleteEnd::Deleted) << tests::shownTexts(p.prompt);
        op.close();
      }
      p.prompt.shown.clear();
      p.listed(p.server.dataFolder("a"));
      EXPECT_FALSE(fs::exists(a / "Q80_甲.mdf.placing")) << tests::shownTexts(p.prompt);
      ProjectCopy copy(p.services(), false);
      ASSERT_TRUE(copy.open("乙"));
      const CopyEnd end = copy.run("乙", "甲");
      copy.close();
      const std::string said = tests::shownTexts(p.prompt);
      EXPECT_EQ(said.find("他の処理の途中です"), std::string::npos) << said;
      if (movedOn) {
        EXPECT_EQ(end, CopyEnd::Refused);
        EXPECT_NE(said.find("指定されたﾌｧｲﾙ名は「" + withoutPathSep(p.server.dataFolder("c")) + "」に存在します。"),
                  std::string::npos)
            << said;
      } else {
        EXPECT_EQ(end, CopyEnd::Done) << said;
        EXPECT_EQ(p.server.registeredFolder("甲"), p.server.dataFolder("a"));
        EXPECT_TRUE(p.server.attached("甲"));
        // The trash keeps the project it was given.
        EXPECT_EQ(titleOfFile(p.server.state().serverPath(p.server.state().TrashDir) / "Q80_甲.mdf"), kTitle);
      }
    }();
  }
}

// The trash of 甲 killed at point, then its record's identity line garbled as given.
void killTrashAndGarbleItsIdentity(Place& p, const char* point, const std::string& garbled) {
  const RemovalCase one{"One", Removal::One, DeleteWay::Trash, 0, 0};
  ASSERT_EQ(tests::runKilledAt(point,
                               [&] {
                                 p.runAsKilled([&](OperationServices& s, tests::ScriptedPrompt& prompt) {
                                   runRemoval(one, s, prompt, p.server.dataFolder("a"), {"甲"});
                                 });
                               }),
            tests::ChildEnd::Killed);
  p.forgetKilledRows();
  const fs::path record = p.server.state().serverPath(p.server.dataFolder("a")) / "Q80_甲.mdf.placing";
  std::ifstream in(record, std::ios::binary);
  std::string text, line;
  while (std::getline(in, line)) text += (line.starts_with("file ") ? garbled : line) + "\n";
  in.close();
  std::ofstream(record, std::ios::binary | std::ios::trunc) << text;
}

// A run on 甲 killed half-way, then another user renames 甲's data file away and puts a link to a
// project of theirs at its name: a move killed with its set in b (its record an earlier version's,
// which takes the data file it finds), a trash killed before its register step (its row still
// naming a). The link is no data file of 甲's: the list read attaches and registers nothing through
// it, never leaves the record to refuse every later run on the name, and says it left the files as
// they are; the link and their project stay as they were.
TEST(KilledRunThenALinkAtTheDataFilesName, IsNeverTakenForTheProjectsDataFile) {
  SKIP_ON_SERVER_ENGINE("the records beside the data files");
  struct Case {
    const char* label;
    const char* point;
    const char* swappedIn;  // the folder whose data file they swap
    bool older;
  };
  const Case cases[] = {
      {"a move with its set in b", "project_move.attach", "b", true},
      {"a trash before its register step", "folder_delete.before_unregister", "a", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    [&] {
      Place p;
      const fs::path a = p.server.state().serverPath(p.server.dataFolder("a"));
      const fs::path there = p.server.state().serverPath(p.server.dataFolder(c.swappedIn));
      tests::TempDir outside;
      const fs::path theirs = outside.path() / "theirs.mdf";
      fs::copy_file(a / "Q80_甲.mdf", theirs);
      ASSERT_EQ(tests::runKilledAt(c.point,
                                   [&] {
                                     if (std::string(c.swappedIn) == "b") return p.move();
                                     const RemovalCase one{"One", Removal::One, DeleteWay::Trash, 0, 0};
                                     p.runAsKilled([&](OperationServices& s, tests::ScriptedPrompt& prompt) {
                                       runRemoval(one, s, prompt, p.server.dataFolder("a"), {"甲"});
                                     });
                                   }),
                tests::ChildEnd::Killed);
      p.forgetKilledRows();
      ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(there / "Q80_甲.mdf")));
      if (c.older) makeRecordOlder(a / "Q80_甲.mdf.placing");
      fs::rename(there / "Q80_甲.mdf", outside.path() / "taken.mdf");
      fs::create_symlink(theirs, there / "Q80_甲.mdf");
      const std::string before = titleOfFile(theirs);

      p.listed(p.server.dataFolder("a"));
      p.listed(p.server.dataFolder("b"));
      EXPECT_FALSE(fs::exists(a / "Q80_甲.mdf.placing")) << "the record left to refuse every run on 甲\n"
                                                        << tests::shownTexts(p.prompt);
      EXPECT_NE(tests::shownTexts(p.prompt).find("次の物件の移動・退避・削除は途中で終わっていました。ファイルはそのままにしてあります。\n甲"),
                std::string::npos)
          << tests::shownTexts(p.prompt);
      EXPECT_FALSE(p.server.attached("甲"));
      EXPECT_NE(p.server.registeredFolder("甲"), p.server.dataFolder("b"));
      EXPECT_TRUE(fs::is_symlink(fs::symlink_status(there / "Q80_甲.mdf")));
      EXPECT_EQ(titleOfFile(theirs), before);
    }();
  }
}

// A removal killed before its register step, its record's identity line garbled since: the
// project never lost a file (they go after the register step), and the list puts it back whole
// as it puts back one whose record it can read.
TEST(KilledRemovalWithAGarbledIdentity, IsPutBackWhileItsRegisterRowNamesTheFolder) {
  SKIP_ON_SERVER_ENGINE("the records beside the data files");
  for (const char* garbled : {"file x", "file 12", "file 1:2:3.4", "file "}) {
    SCOPED_TRACE(garbled);
    [&] {
      Place p;
      killTrashAndGarbleItsIdentity(p, "folder_delete.before_unregister", garbled);
      p.listed(p.server.dataFolder("a"));
      p.expectWholeInA("甲");
    }();
  }
}

// A removal killed after its register step with one file of the set moved, its record's identity
// line garbled since (no identity at all, or none in the form a record writes): the record cannot
// tell the data file left in the folder from a later one of the name. Nothing of the project is
// moved or deleted, the record goes, and the list says which files it left as they are, as it
// says of a record that names no file.
TEST(KilledRemovalWithAGarbledIdentity, LeavesTheFilesAsTheyAreAndSaysSoOnceItsRegisterStepHasRun) {
  SKIP_ON_SERVER_ENGINE("the records beside the data files");
  for (const char* garbled : {"file x", "file 12", "file "}) {
    SCOPED_TRACE(garbled);
    [&] {
      Place p;
      const fs::path a = p.server.state().serverPath(p.server.dataFolder("a"));
      const fs::path trash = p.server.state().serverPath(p.server.state().TrashDir);
      const fs::path record = a / "Q80_甲.mdf.placing";
      killTrashAndGarbleItsIdentity(p, "project_files.before_move#2", garbled);
      ASSERT_TRUE(fs::exists(trash / "Q80_甲.ldf"));
      EXPECT_EQ(p.listed(p.server.dataFolder("a")), std::vector<std::string>{});
      const std::string said = tests::shownTexts(p.prompt);
      EXPECT_NE(said.find("次の物件の移動・退避・削除は途中で終わっていました。ファイルはそのままにしてあります。\n甲\n"),
                std::string::npos)
          << said;
      EXPECT_NE(said.find(std::string(kLeftOverFileHint)), std::string::npos) << said;
      EXPECT_FALSE(fs::exists(record));
      EXPECT_TRUE(fs::exists(a / "Q80_甲.mdf"));
      EXPECT_TRUE(fs::exists(trash / "Q80_甲.ldf"));
      EXPECT_FALSE(fs::exists(trash / "Q80_甲.mdf"));
    }();
  }
}

// A run's record damaged after the run was killed: its file set garbled ("set .l\xff .mdf", "set",
// "set .ldf .m?f"), cut at its identity line, inside the line before it or after its first line,
// holding one line of 10 MB or nothing but one, empty, binary, or a folder standing at its name; for
// a record of every kind (a copy, a copy over a project, a move, a removal into the trash and one
// for good), each killed before and after its deciding step. The list read of both folders puts the
// project back whole where what is left of the record still says how (its kind and the lines the
// settling decides by), and otherwise touches none of its files and says they are left as they
// are, with how to take the project back: no file of any project is lost, no project is left
// detached or out of the lists without a word, nothing said is untrue, and the record is gone.
TEST(KilledRunWithADamagedRecord, IsPutBackWholeOrSaidToBeLeftAsItIs) {
  SKIP_ON_SERVER_ENGINE("the records beside the data files");
  enum class Kind { New, Replace, Move, Trash, Delete };
  const struct {
    const char* label;
    Kind kind;
    const char* point;
  } runs[] = {
      {"a copy with its file placed", Kind::New, "project_copy.attach_new"},
      {"a copy over 乙 with its file placed", Kind::Replace, "project_copy.attach_new"},
      {"a move before its data file left", Kind::Move, "project_files.before_move#2"},
      {"a move with its set in b", Kind::Move, "project_move.attach"},
      {"a trash before its register step", Kind::Trash, "folder_delete.before_unregister"},
      {"a trash after its register step", Kind::Trash, "project_files.before_move#2"},
      {"a delete before its register step", Kind::Delete, "folder_delete.before_unregister"},
      {"a delete after its register step", Kind::Delete, "project_files.before_delete#2"},
  };
  auto withSetLine = [](const char* set) {
    return [set](const std::string& text) {
      std::string out;
      for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        const std::string line = text.substr(at, end - at);
        out += (line.starts_with("set") ? std::string(set) : line) + "\n";
        at = end + 1;
      }
      return out;
    };
  };
  // Where the identity line after the end begins.
  auto identityLine = [](const std::string& text) { return text.find("end\nfile ") + 4; };
  const std::string tenMegabytes(std::size_t{10} << 20, 'x');
  std::string binary;
  for (int i = 0; i < 1024; ++i) binary += static_cast<char>(i % 256);
  const struct {
    const char* label;
    bool setLine;  // a damage of the file set, for the records that hold one
    std::function<std::string(const std::string&)> damaged;  // none: a folder at its name
  } damages[] = {
      {"a member garbled", true, withSetLine("set .l\xff .mdf")},
      {"no member", true, withSetLine("set")},
      {"the data file's member garbled", true, withSetLine("set .ldf .m?f")},
      {"cut at its identity line", false, [&](const std::string& t) { return t.substr(0, identityLine(t)); }},
      {"cut inside the line before its identity line", false, [&](const std::string& t) { return t.substr(0, identityLine(t) - 1); }},
      {"cut after its first line", false, [](const std::string& t) { return t.substr(0, t.find('\n') + 1); }},
      {"holding a line of 10 MB", false, [&](const std::string& t) { return t + tenMegabytes + "\n"; }},
      {"nothing but a line of 10 MB", false, [&](const std::string&) { return tenMegabytes; }},
      {"empty", false, [](const std::string&) { return std::string(); }},
      {"binary", false, [&](const std::string&) { return binary; }},
      {"a folder at its name", false, {}},
  };
  int said = 0;
  for (const auto& run : runs)
    for (const auto& damage : damages) {
      if (damage.setLine && (run.kind == Kind::New || run.kind == Kind::Replace)) continue;
      SCOPED_TRACE(std::string(run.label) + ", its record " + damage.label);
      [&] {
        Place p(run.kind == Kind::Replace);
        const fs::path a = p.server.state().serverPath(p.server.dataFolder("a"));
        const fs::path b = p.server.state().serverPath(p.server.dataFolder("b"));
        const fs::path trash = p.server.state().serverPath(p.server.state().TrashDir);
        if (run.kind == Kind::Replace) p.server.catalogue().open("Q80_乙").exec("UPDATE 物件概要１ SET 工事名称 = '上書き前'");
        const std::string name = run.kind == Kind::New ? "己" : run.kind == Kind::Replace ? "乙" : "甲";
        ASSERT_EQ(tests::runKilledAt(run.point,
                                     [&] {
                                       if (run.kind == Kind::Move) return p.move();
                                       p.runAsKilled([&](OperationServices& s, tests::ScriptedPrompt& prompt) {
                                         if (run.kind == Kind::Trash || run.kind == Kind::Delete) {
                                           const RemovalCase one{"One", Removal::One,
                                                                 run.kind == Kind::Trash ? DeleteWay::Trash : DeleteWay::Delete, 0, 0};
                                           runRemoval(one, s, prompt, p.server.dataFolder("a"), {"甲"});
                                           return;
                                         }
                                         prompt.answers = {PromptAnswer::Yes};  // over 乙
                                         ProjectCopy op(s, false);
                                         if (op.open("甲")) op.run("甲", name);
                                       });
                                     }),
                      tests::ChildEnd::Killed);
        p.forgetKilledRows();
        const fs::path record = a / ("Q80_" + name + ".mdf.placing");
        ASSERT_TRUE(fs::is_regular_file(record));
        std::ifstream in(record, std::ios::binary);
        const std::string text(std::istreambuf_iterator<char>(in), {});
        in.close();
        fs::remove(record);
        if (damage.damaged) std::ofstream(record, std::ios::binary) << damage.damaged(text);
        else fs::create_directory(record);

        p.listed(p.server.dataFolder("b"));
        p.listed(p.server.dataFolder("a"));
        const std::string shown = tests::shownTexts(p.prompt);
        std::error_code ec;
        EXPECT_FALSE(fs::exists(fs::symlink_status(record, ec))) << shown;
        // No file of a project lost: the source of a copy whole, the project replaced and the one
        // moved or removed each in a file of its own somewhere.
        auto titleAt = [](const fs::path& file) { return fs::is_regular_file(file) ? titleOfFile(file) : std::string(); };
        if (run.kind == Kind::New || run.kind == Kind::Replace) p.expectWholeInA("甲");
        if (run.kind == Kind::Replace) {
          EXPECT_TRUE(titleAt(a / "Q80_乙.mdf") == "上書き前" || titleAt(a / "Q80_乙.mdf.replaced") == "上書き前") << shown;
        }
        if (run.kind != Kind::New && run.kind != Kind::Replace) {
          EXPECT_TRUE(titleAt(a / "Q80_甲.mdf") == kTitle || titleAt(b / "Q80_甲.mdf") == kTitle ||
                      titleAt(trash / "Q80_甲.mdf") == kTitle)
              << shown;
        }
        // Nothing untrue said, and nothing left out of the lists unsaid.
        const bool leftAsItIs =
            shown.find("次の物件の移動・退避・削除は途中で終わっていました。ファイルはそのままにしてあります。\n" + name) !=
            std::string::npos;
        if (leftAsItIs) {
          ++said;
          EXPECT_NE(shown.find(std::string(kLeftOverFileHint)), std::string::npos) << shown;
          return;
        }
        if (shown.find("元に戻しました。もう一度実行してください。\n" + name) != std::string::npos) {
          if (run.kind == Kind::New) {
            EXPECT_FALSE(fs::exists(a / "Q80_己.mdf")) << shown;
          } else {
            ASSERT_TRUE(p.server.attached(name)) << shown;
            EXPECT_EQ(p.server.catalogue().open("Q80_" + name).query("SELECT 工事名称 FROM 物件概要１")[0].text("工事名称"),
                      run.kind == Kind::Replace ? "上書き前" : kTitle);
          }
        }
        for (const char* below : {"a", "b"}) {
          const fs::path data = p.server.state().serverPath(p.server.dataFolder(below)) / ("Q80_" + name + ".mdf");
          if (!isFileItself(data)) continue;
          SCOPED_TRACE(below);
          EXPECT_EQ(p.server.registeredFolder(name), p.server.dataFolder(below)) << shown;
          ASSERT_TRUE(p.server.attached(name)) << shown;
          EXPECT_TRUE(sameFolder(p.server.catalogue().find("Q80_" + name)->folder, p.server.dataFolder(below)));
        }
        if (run.kind == Kind::Replace) {
          EXPECT_FALSE(fs::exists(a / "Q80_乙.mdf.replaced")) << shown;
        }
      }();
    }
  EXPECT_GT(said, 0);
}

// The data-list check of folder a, another user's, while a name of it is in a run's work: the bulk
// delete of 甲, 乙, 丙 and 丁 into the trash at 乙's first file move (乙 no longer held: the delete
// holds its last two), the same delete killed at 乙's next file, a trash of 乙 killed after its
// register step; and the check of folder c, holding a copy of 甲's data file, after a move of 甲 to b
// killed with its files in b. A name with a run's record is not the check's to register: a killed
// run's record is settled first, as the list read settles it, and a name another user's run still
// works at is passed over as in use. Each project ends whole where its run takes it, and no row
// names a folder its project is not in.
TEST(TheDataListCheckAtANameInARunsWork, SettlesAKilledRunFirstAndPassesOverALiveOne) {
  SKIP_ON_SERVER_ENGINE("the records beside the data files");
  const std::vector<std::string> names = {"甲", "乙", "丙", "丁"};
  auto fourInA = [](Place& p) {
    for (const std::string n : {"丙", "丁"}) p.add(n);
  };
  auto expectAllInTheTrash = [&](Place& p) {
    for (const std::string& n : names) p.expectWholeInTheTrash(n);
  };
  auto checkA = [](Place& p, const std::string& user) {
    ListCheckResult r;
    p.runAs(user, [&](OperationServices& s, tests::ScriptedPrompt&) { r = DataListCheck(s, p.server.dataFolder("a")); });
    return r;
  };
  {
    SCOPED_TRACE("while the bulk delete works at 乙");
    Place p(true);
    fourInA(p);
    p.server.login("鈴木");
    int passes = 0;
    ListCheckResult r;
    // As it takes 乙's first file, its data file still at its name.
    platform::faults::setPointHook([&](std::string_view point) {
      if (point == "taken_file.taking" && ++passes == 3) r = checkA(p, "鈴木");
    });
    const BulkDeleteResult bulk = ProjectDelete(p.services()).bulk(names, DeleteWay::Trash);
    platform::faults::setPointHook({});
    EXPECT_EQ(r.added, std::vector<std::string>{});
    // 丙 and 丁 the delete still holds, 乙 its record keeps.
    std::vector<std::string> inUse = r.inUse;
    std::sort(inUse.begin(), inUse.end());
    std::vector<std::string> kept = {"乙", "丙", "丁"};
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(inUse, kept);
    EXPECT_EQ(bulk.deleted, names) << tests::shownTexts(p.prompt);
    expectAllInTheTrash(p);
  }
  {
    SCOPED_TRACE("the bulk delete killed after the check");
    Place p(true);
    fourInA(p);
    p.server.login("鈴木");
    ASSERT_EQ(tests::runKilledAt("project_files.before_move#4",
                                 [&] {
                                   int passes = 0;
                                   platform::faults::setPointHook([&](std::string_view point) {
                                     if (point == "taken_file.taking" && ++passes == 3) checkA(p, "鈴木");
                                   });
                                   p.runAsKilled([&](OperationServices& s, tests::ScriptedPrompt&) {
                                     ProjectDelete(s).bulk(names, DeleteWay::Trash);
                                   });
                                 }),
              tests::ChildEnd::Killed);
    p.forgetKilledRows();
    // The batch's register step had run for all four.
    EXPECT_EQ(p.listed(p.server.dataFolder("a")), std::vector<std::string>{});
    expectAllInTheTrash(p);
  }
  {
    SCOPED_TRACE("a trash of 乙 killed after its register step");
    Place p(true);
    p.killTrashOfOtsu();
    const ListCheckResult r = checkA(p, "鈴木");
    EXPECT_EQ(r.added, std::vector<std::string>{});
    p.expectWholeInTheTrash("乙");
    EXPECT_EQ(p.listed(p.server.dataFolder("a")), std::vector<std::string>{"甲"});
  }
  {
    SCOPED_TRACE("a move of 甲 to b killed, a copy of its data file in c");
    Place p;
    const fs::path c = p.server.folder(p.server.dataFolder("c"));
    ASSERT_EQ(tests::runKilledAt("project_move.attach", [&] { p.move(); }), tests::ChildEnd::Killed);
    p.forgetKilledRows();
    fs::copy_file(p.server.state().serverPath(p.server.dataFolder("b")) / "Q80_甲.mdf", c / "Q80_甲.mdf");
    ListCheckResult r;
    p.runAs("鈴木", [&](OperationServices& s, tests::ScriptedPrompt&) { r = DataListCheck(s, p.server.dataFolder("c")); });
    EXPECT_EQ(r.moved, std::vector<std::string>{});
    EXPECT_EQ(r.inBoth, std::vector<std::string>{"甲"});
    p.expectWholeIn(p.server.dataFolder("b"));
  }
}

// The data-list check of folder a, another user's, while a third user moves a project of a to b
// whole: between the check's reading of a's rows and its turn at that project (here while it
// settles a killed move of the project before it). The project's row names b by then: it is b's
// project's, and the check removes only a row that names the folder it checks. Both projects end
// whole in b.
TEST(TheDataListCheckOfARowAnotherUsersMoveTookMeanwhile, LeavesTheRowToTheFolderItNamesNow) {
  SKIP_ON_SERVER_ENGINE("the records beside the data files");
  Place p(true);
  const std::string a = p.server.dataFolder("a"), b = p.server.dataFolder("b");
  // The first the check comes to is the killed move's; the other is moved meanwhile.
  const std::vector<RegisterRow> rows = DataTbl_ReadFolder(p.basic, a);
  ASSERT_EQ(rows.size(), 2u);
  const std::string killed = rows[0].name, moved = rows[1].name;
  ASSERT_EQ(tests::runKilledAt("project_move.attach",
                               [&] {
                                 p.runAsKilled([&](OperationServices& s, tests::ScriptedPrompt&) {
                                   ProjectMove(s).run({a, {killed}}, b);
                                 });
                               }),
            tests::ChildEnd::Killed);
  p.forgetKilledRows();
  bool came = false;
  platform::faults::setPointHook([&](std::string_view at) {
    if (at != "project_copy.settling" || came) return;
    came = true;
    p.runAs("佐藤", [&](OperationServices& s, tests::ScriptedPrompt& prompt) {
      EXPECT_EQ(ProjectMove(s).run({a, {moved}}, b).moved, std::vector<std::string>{moved}) << tests::shownTexts(prompt);
    });
  });
  ListCheckResult r;
  p.runAs("鈴木", [&](OperationServices& s, tests::ScriptedPrompt&) { r = DataListCheck(s, a); });
  platform::faults::setPointHook({});
  ASSERT_TRUE(came);
  EXPECT_EQ(r.removed, std::vector<std::string>{});
  for (const std::string& name : {killed, moved}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(p.server.registeredFolder(name), b);
    ASSERT_TRUE(p.server.attached(name));
    EXPECT_TRUE(sameFolder(p.server.catalogue().find("Q80_" + name)->folder, b));
    EXPECT_TRUE(p.server.storedIn(name, b));
  }
  EXPECT_EQ(p.listed(b), (std::vector<std::string>{rows[0].name, rows[1].name}));
}

// The folder delete (フォルダ削除) of a folder a name of which is in a run's work, each project of it
// into the trash: a trash of 乙 killed after its register step, no list read since; another user's
// bulk delete of 甲, 乙, 丙 and 丁 still at 乙's first file (乙 no longer held: the delete holds its
// last two); and the delete of folder b, the target of a move of 甲 killed with its set there (its
// record, and its row, in a). Each name of the folder is checked before the first step, as every
// command checks the names it touches: a killed run is settled first, the folder then deleted and
// every project whole in the trash with no row left naming it; another user's run still at work
// refuses the delete in the in-use words the bulk delete's other rows give, and it ends whole.
TEST(TheFolderDeleteOfANameInARunsWork, SettlesAKilledRunFirstAndIsRefusedByALiveOne) {
  SKIP_ON_SERVER_ENGINE("the records beside the data files");
  auto deleteFolder = [](Place& p, const std::string& folder) {
    OperationServices s = p.services();
    p.prompt.answers = {PromptAnswer::Ok, PromptAnswer::Yes};
    return Place::deleteFolder(s, p.prompt, folder).rebuildAt != 0;
  };
  {
    SCOPED_TRACE("a trash of 乙 killed after its register step");
    Place p(true);
    p.killTrashOfOtsu();
    EXPECT_TRUE(deleteFolder(p, p.server.dataFolder("a"))) << tests::shownTexts(p.prompt);
    EXPECT_FALSE(p.folderAThere());
    for (const char* n : {"甲", "乙"}) p.expectWholeInTheTrash(n);
  }
  {
    SCOPED_TRACE("another user's bulk delete at 乙's files");
    Place p(true);
    for (const std::string n : {"丙", "丁"}) p.add(n);
    p.server.login("鈴木");
    const std::vector<std::string> names = {"甲", "乙", "丙", "丁"};
    int passes = 0;
    bool deleted = true;
    std::string said;
    platform::faults::setPointHook([&](std::string_view point) {
      if (point != "project_files.before_move" || ++passes != 3) return;
      deleted = deleteFolder(p, p.server.dataFolder("a"));
      said = tests::shownTexts(p.prompt);
    });
    BulkDeleteResult r;
    p.runAs("鈴木", [&](OperationServices& s, tests::ScriptedPrompt&) { r = ProjectDelete(s).bulk(names, DeleteWay::Trash); });
    platform::faults::setPointHook({});
    EXPECT_FALSE(deleted);
    // The folder's first name, 丁, still held by the delete.
    EXPECT_NE(said.find("[確認] " + Bukken_InUseText("Q80_丁", "鈴木", kDeleteNumber) + "\n"), std::string::npos) << said;
    EXPECT_EQ(r.deleted, names);
    for (const std::string& n : names) p.expectWholeInTheTrash(n);
    EXPECT_TRUE(p.folderAThere());
  }
  {
    SCOPED_TRACE("the target of a move of 甲 killed with its set there");
    Place p;
    ASSERT_EQ(tests::runKilledAt("project_move.attach", [&] { p.move(); }), tests::ChildEnd::Killed);
    p.forgetKilledRows();
    EXPECT_TRUE(deleteFolder(p, p.server.dataFolder("b"))) << tests::shownTexts(p.prompt);
    EXPECT_EQ(p.listed(p.server.dataFolder("a")), std::vector<std::string>{});
    EXPECT_FALSE(fs::exists(p.server.state().serverPath(p.server.dataFolder("a")) / "Q80_甲.mdf.placing"));
    p.expectWholeInTheTrash("甲");
  }
}

// Another user, logged in with a blank after the name as typed ("鈴木 "; the lock table keeps it
// without), bulk deletes 甲, 乙, 丙 and 丁 into the trash; at 乙's first file (乙 no longer held)
// the test's user copies 乙, deletes 丙 (still held), and moves 乙 to b. Each is refused in one and
// the same in-use words, those the bulk delete's other rows give, the user named as the lock table
// names him, to the character; the move lists 乙 among the projects in use, as it lists a mark
// another user took meanwhile, and shows no failure of its own.
TEST(AnotherUsersRunAtANameItNoLongerHolds, IsNamedInTheWordsOfTheLockTable) {
  SKIP_ON_SERVER_ENGINE("the records beside the data files");
  Place p(true);
  for (const std::string n : {"丙", "丁"}) p.add(n);
  p.server.login("鈴木");
  int passes = 0;
  std::string copySaid, deleteSaid, moveSaid;
  platform::faults::setPointHook([&](std::string_view point) {
    if (point != "project_files.before_move" || ++passes != 3) return;
    OperationServices s = p.services();
    {
      ProjectCopy op(s, false);
      if (op.open("乙")) op.run("乙", "己");
      op.close();
    }
    copySaid = tests::shownTexts(p.prompt);
    p.prompt.shown.clear();
    ProjectDelete(s).open("丙");
    deleteSaid = tests::shownTexts(p.prompt);
    p.prompt.shown.clear();
    ProjectMove(s).run({p.server.dataFolder("a"), {"乙"}}, p.server.dataFolder("b"));
    moveSaid = tests::shownTexts(p.prompt);
  });
  p.runAs("鈴木 ", [&](OperationServices& s, tests::ScriptedPrompt&) {
    ProjectDelete(s).bulk({"甲", "乙", "丙", "丁"}, DeleteWay::Trash);
  });
  platform::faults::setPointHook({});
  EXPECT_EQ(copySaid, "[確認] " + Bukken_InUseText("Q80_乙", "鈴木", kDeleteNumber) + "\n");
  EXPECT_NE(deleteSaid.find(Bukken_InUseText("Q80_丙", "鈴木", kDeleteNumber) + "\n"), std::string::npos) << deleteSaid;
  EXPECT_EQ(moveSaid,
            "[確認] 使用中のため次の物件は移動しませんでした。\n乙  " + Bukken_InUseText("Q80_乙", "鈴木", kDeleteNumber) + "\n");
  for (const std::string n : {"甲", "乙", "丙", "丁"}) p.expectWholeInTheTrash(n);
}

// A move killed with its log file in the target and its data file still in the folder it leaves
// (its register row naming that folder). Another user then copies a project of the target onto
// the name there, before the list of the folder the move left is read. The name is the moved
// project's: the copy is refused naming the folder it is registered in, and that folder's list
// then puts the project back whole.
TEST(KilledMoveThenACopyOntoTheNameInTheTarget, IsRefusedAndTheProjectIsPutBack) {
  SKIP_ON_SERVER_ENGINE("on the server a move is one commit");
  Place p;
  const fs::path b = p.server.state().serverPath(p.server.dataFolder("b"));
  p.server.addProject("丙", p.server.dataFolder("b"));
  ASSERT_EQ(tests::runKilledAt("project_files.before_move#2", [&] { p.move(); }), tests::ChildEnd::Killed);
  p.forgetKilledRows();
  ASSERT_TRUE(fs::exists(b / "Q80_甲.ldf"));
  p.listed(p.server.dataFolder("b"));
  ProjectCopy copy(p.services(), false);
  ASSERT_TRUE(copy.open("丙"));
  EXPECT_EQ(copy.run("丙", "甲"), CopyEnd::Refused) << tests::shownTexts(p.prompt);
  copy.close();
  EXPECT_FALSE(fs::exists(b / "Q80_甲.mdf"));
  p.expectWholeIn(p.server.dataFolder("a"));
}

// A move killed with its log file in the target and its data file still in the folder it leaves;
// another user then puts a file of their own at the data file's name in the target. The list read
// of the folder left puts the project back whole there and leaves their file in the target as it
// is: it is no file the move made.
TEST(KilledMoveThenAFileAtTheNameInTheTarget, IsLeftAsItIsAndTheProjectIsPutBack) {
  SKIP_ON_SERVER_ENGINE("on the server a move is one commit");
  Place p;
  const fs::path b = p.server.state().serverPath(p.server.dataFolder("b"));
  ASSERT_EQ(tests::runKilledAt("project_files.before_move#2", [&] { p.move(); }), tests::ChildEnd::Killed);
  p.forgetKilledRows();
  ASSERT_TRUE(fs::exists(b / "Q80_甲.ldf"));
  std::ofstream(b / "Q80_甲.mdf") << "another user's";
  p.listed(p.server.dataFolder("a"));
  std::ifstream in(b / "Q80_甲.mdf");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "another user's") << tests::shownTexts(p.prompt);
  fs::remove(b / "Q80_甲.mdf");
  p.expectWholeIn(p.server.dataFolder("a"));
}

// The same, another user's file (or link) put in the target at a name of the set that the moved
// set lacks, a journal: the put-back moves back only what the move moved, so their journal is
// never brought beside the project's data file (where it would be played into it) and stays
// where they put it; the project is put back whole.
TEST(KilledMoveThenAFileAtANameTheSetLacksInTheTarget, IsLeftThereAndTheProjectIsPutBack) {
  SKIP_ON_SERVER_ENGINE("on the server a move is one commit");
  tests::TempDir outside;
  for (const bool link : {false, true}) {
    SCOPED_TRACE(link ? "a link" : "a file");
    [&] {
      Place p;
      const fs::path a = p.server.state().serverPath(p.server.dataFolder("a"));
      const fs::path b = p.server.state().serverPath(p.server.dataFolder("b"));
      ASSERT_EQ(tests::runKilledAt("project_files.before_move#2", [&] { p.move(); }), tests::ChildEnd::Killed);
      p.forgetKilledRows();
      ASSERT_TRUE(fs::exists(b / "Q80_甲.ldf"));
      const fs::path journal = b / "Q80_甲.mdf-journal";
      if (link) {
        std::ofstream(outside.path() / "theirs") << "another user's";
        fs::create_symlink(outside.path() / "theirs", journal);
      } else {
        std::ofstream(journal) << "another user's";
      }
      p.listed(p.server.dataFolder("a"));
      EXPECT_FALSE(fs::exists(fs::symlink_status(a / "Q80_甲.mdf-journal"))) << "their journal brought beside 甲";
      EXPECT_FALSE(fs::exists(a / "Q80_甲.mdf.placing")) << "the move's record left unsettled";
      EXPECT_TRUE(p.server.attached("甲"));
      EXPECT_EQ(fs::is_symlink(fs::symlink_status(journal)), link);
      std::ifstream in(journal);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "another user's") << tests::shownTexts(p.prompt);
      in.close();
      fs::remove(journal);
      p.expectWholeIn(p.server.dataFolder("a"));
    }();
  }
}

// A killed run's record settled by two list reads of one computer at once: the second (another
// user's, whose check of the sessions counts the first one's program as ended, as it counts a
// program whose session was cut while it works) comes at each point of the first one's settling.
// It finds the record claimed and leaves it to the first, which settles it once, as alone: the
// second finishes or puts back nothing the first is finishing. The same with the first killed at
// each point: the next list read settles the rest.
TEST(KilledRunSettledByTwoListReadsAtOnce, TheSecondLeavesItToTheFirstAndTheProjectEndsAsAfterOne) {
  SKIP_ON_SERVER_ENGINE("the records beside the data files");
  auto removal = [](Removal command, DeleteWay way) {
    return [command, way](Place& p) {
      const RemovalCase c{"", command, way, 0, 0};
      p.runAsKilled([&](OperationServices& s, tests::ScriptedPrompt& prompt) {
        runRemoval(c, s, prompt, p.server.dataFolder("a"), {"甲"});
      });
    };
  };
  auto copy = [](Place& p) {
    p.runAsKilled([&](OperationServices& s, tests::ScriptedPrompt&) {
      ProjectCopy c(s, false);
      if (!c.open("甲")) return;
      c.run("甲", "丙");
    });
  };
  auto noCopy = [](Place& p) {
    p.expectWholeInA("甲");
    EXPECT_FALSE(p.server.registeredFolder("丙"));
    EXPECT_FALSE(p.server.attached("丙"));
    const fs::path a = p.server.state().serverPath(p.server.dataFolder("a"));
    for (const char* suffix : {".mdf", ".mdf.placing"}) EXPECT_FALSE(fs::exists(a / (std::string("Q80_丙") + suffix))) << suffix;
  };
  struct Case {
    const char* label;
    const char* point;  // the run's kill
    std::string record;  // the record it leaves in folder a
    std::function<void(Place&)> run, expect;
  };
  const Case cases[] = {
      {"a move with its files in the target", "project_move.attach", "Q80_甲.mdf.placing", [](Place& p) { p.move(); },
       [](Place& p) { p.expectWholeIn(p.server.dataFolder("b")); }},
      {"a move with its data file still here", "project_files.before_move#2", "Q80_甲.mdf.placing", [](Place& p) { p.move(); },
       [](Place& p) { p.expectWholeIn(p.server.dataFolder("a")); }},
      {"a removal into the trash", "project_files.before_move#2", "Q80_甲.mdf.placing", removal(Removal::One, DeleteWay::Trash),
       [](Place& p) { p.expectWholeInTheTrash(); }},
      {"a removal for good", "project_files.before_delete#1", "Q80_甲.mdf.placing", removal(Removal::One, DeleteWay::Delete),
       [](Place& p) { p.expectWhollyDeleted("甲"); }},
      {"a copy placed, not attached", "project_copy.attach_new", "Q80_丙.mdf.placing", copy, noCopy},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    auto leave = [&](Place& p) {
      ASSERT_EQ(tests::runKilledAt(c.point, [&] { c.run(p); }), tests::ChildEnd::Killed);
      p.forgetKilledRows();
      ASSERT_TRUE(fs::exists(p.server.state().serverPath(p.server.dataFolder("a")) / c.record));
    };
    // The points of the first one's settling, from its claim to its record's removal.
    std::vector<std::string> points;
    {
      Place p;
      leave(p);
      platform::faults::forgetPasses();
      p.listed(p.server.dataFolder("a"));
      bool settling = false;
      for (const std::string& point : platform::faults::pointsPassed()) {
        settling = settling || point == "project_copy.settling";
        if (settling) points.push_back(point);
        if (point == "project_copy.settled") break;
      }
      c.expect(p);
    }
    ASSERT_FALSE(points.empty());
    EXPECT_EQ(points.back(), "project_copy.settled");
    for (const std::string& point : points) {
      SCOPED_TRACE("the second comes at " + point);
      Place p;
      leave(p);
      const fs::path record = p.server.state().serverPath(p.server.dataFolder("a")) / c.record;
      bool came = false, leftToTheFirst = false;
      std::string secondSaid;
      platform::faults::setPointHook([&](std::string_view at) {
        if (at != point || came) return;
        came = true;
        p.runAs("二人目", [&](OperationServices& s, tests::ScriptedPrompt& prompt) {
          const std::string first = p.server.user();
          s.live = [first](std::string_view user) { return user != first; };
          settleKilledPlacings(s);
          secondSaid = tests::shownTexts(prompt);
        });
        leftToTheFirst = fs::exists(record);
      });
      p.listed(p.server.dataFolder("a"));
      platform::faults::setPointHook({});
      EXPECT_TRUE(came);
      EXPECT_TRUE(leftToTheFirst) << secondSaid;
      EXPECT_EQ(secondSaid, "");
      EXPECT_FALSE(fs::exists(record)) << tests::shownTexts(p.prompt);
      c.expect(p);
    }
    for (const std::string& point : points) {
      SCOPED_TRACE("the first killed at " + point);
      Place p;
      leave(p);
      ASSERT_EQ(tests::runKilledAt(point,
                                   [&] {
                                     p.runAsKilled([&](OperationServices& s, tests::ScriptedPrompt&) { settleKilledPlacings(s); });
                                   }),
                tests::ChildEnd::Killed);
      p.forgetKilledRows();
      p.listed(p.server.dataFolder("a"));
      c.expect(p);
    }
  }
}

// A removal into the trash killed half-way, its record settled by a list read; as that settling
// ends, a second list read of the computer (as above) and then a restore of the project from the
// trash come, the restore killed with its copy placed. The record the first settling removes is
// only the one it settled: the restore's is never taken for it, so the project is never left
// half restored without a record. It ends whole in the trash.
TEST(KilledRunSettledByTwoListReadsAtOnce, TheFirstRemovesNoRecordOfALaterRun) {
  SKIP_ON_SERVER_ENGINE("the records beside the data files");
  Place p;
  ASSERT_EQ(tests::runKilledAt("project_files.before_move#2",
                               [&] {
                                 p.runAsKilled([&](OperationServices& s, tests::ScriptedPrompt& prompt) {
                                   runRemoval({"", Removal::One, DeleteWay::Trash, 0, 0}, s, prompt, p.server.dataFolder("a"),
                                              {"甲"});
                                 });
                               }),
            tests::ChildEnd::Killed);
  p.forgetKilledRows();
  bool came = false;
  tests::ChildEnd restore = tests::ChildEnd::Failed;
  platform::faults::setPointHook([&](std::string_view at) {
    if (at != "project_copy.settled" || came) return;
    came = true;
    restore = tests::runKilledAt("project_copy.attach_new", [&] {
      p.runAs("二人目", [&](OperationServices& s, tests::ScriptedPrompt&) {
        const std::string first = p.server.user();
        s.live = [first](std::string_view user) { return user != first; };
        settleKilledPlacings(s);
        TrashRestore op(s);
        if (!op.open()) return;
        op.restore("甲");
        op.close();
      });
    });
  });
  p.listed(p.server.dataFolder("a"));
  platform::faults::setPointHook({});
  ASSERT_TRUE(came);
  EXPECT_NE(restore, tests::ChildEnd::Failed);
  p.basic.exec("DELETE FROM 排他共通 WHERE ユーザー名 = '二人目'");
  p.listed(p.server.dataFolder("a"));
  p.expectWholeInTheTrash();
  EXPECT_EQ(p.server.halfMade(p.server.dataFolder("a")), std::vector<std::string>{});
  EXPECT_EQ(p.listed(p.server.dataFolder("a")), std::vector<std::string>{});
}

// A run on the name that comes while a list read settles the name's killed record (another user's
// delete, the lock table not keeping it out, as above) is refused as one that finds another
// work at the name, naming nobody, and changes nothing: the list read finishes the move.
TEST(KilledRunSettledByTwoListReadsAtOnce, ARunThatComesMeanwhileIsRefusedAsByWorkAtTheName) {
  SKIP_ON_SERVER_ENGINE("the records beside the data files");
  Place p;
  ASSERT_EQ(tests::runKilledAt("project_move.attach", [&] { p.move(); }), tests::ChildEnd::Killed);
  p.forgetKilledRows();
  bool came = false, deleted = true;
  std::string said;
  platform::faults::setPointHook([&](std::string_view at) {
    if (at != "project_copy.settling" || came) return;
    came = true;
    p.runAs("二人目", [&](OperationServices& s, tests::ScriptedPrompt& prompt) {
      const std::string first = p.server.user();
      s.live = [first](std::string_view user) { return user != first; };
      ProjectDelete op(s);
      if (!op.open("甲")) return;
      prompt.answers = {PromptAnswer::Yes};
      deleted = op.run("甲", DeleteWay::Trash) == DeleteEnd::Deleted;
      op.close();
      said = tests::shownTexts(prompt);
    });
  });
  p.listed(p.server.dataFolder("a"));
  platform::faults::setPointHook({});
  ASSERT_TRUE(came);
  EXPECT_FALSE(deleted);
  EXPECT_NE(said.find("物件「甲」は他の処理の途中です。しばらくしてから物件一覧を読み直して、再度実行してください。"), std::string::npos)
      << said;
  p.expectWholeIn(p.server.dataFolder("b"));
}

// A move of 甲 from a to b killed half-way whose name's register row names a third folder since:
// an earlier version's data-list check of c gave the name to a copy of 甲's data file there (that
// version knew no record). The row is that folder's project's: the move's settling never writes it
// over (nor, the data file still in a, changes it). With the whole set in b, nothing of it is
// attached or registered, and the list says it left the files as they are; with the data file in
// a, the move is put back there as any is.
TEST(KilledMoveThenARowOfAThirdFolder, IsNeverTakenOverByTheSettling) {
  SKIP_ON_SERVER_ENGINE("on the server a move is one commit");
  struct Case {
    const char* label;
    const char* point;
    bool rowSpeltOlder;  // the row's folder without its last backslash
    bool finishesInB;    // the whole set in b when killed
  };
  const Case cases[] = {
      {"whole in b", "project_move.attach", false, true},
      {"whole in b, the row spelt by an earlier version", "project_move.attach", true, true},
      {"its data file still in a", "project_files.before_move#2", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    [&] {
      Place p;
      const fs::path cNative = p.server.folder(p.server.dataFolder("c"));
      const fs::path a = p.server.state().serverPath(p.server.dataFolder("a"));
      const fs::path b = p.server.state().serverPath(p.server.dataFolder("b"));
      ASSERT_EQ(tests::runKilledAt(c.point, [&] { p.move(); }), tests::ChildEnd::Killed);
      p.forgetKilledRows();
      fs::copy_file((c.finishesInB ? b : a) / "Q80_甲.mdf", cNative / "Q80_甲.mdf");
      std::string rowFolder = p.server.dataFolder("c");
      if (c.rowSpeltOlder) rowFolder.pop_back();
      p.basic.exec("UPDATE DATATBL SET 物件フォルダ = ?1 WHERE 物件名 = '甲'", {platform::db::Value(rowFolder)});
      for (const char* f : {"b", "a"}) p.listed(p.server.dataFolder(f));
      const std::string said = tests::shownTexts(p.prompt);
      EXPECT_EQ(p.server.registeredFolder("甲"), rowFolder) << said;
      EXPECT_FALSE(fs::exists(a / "Q80_甲.mdf.placing"));
      if (!c.finishesInB) {
        ASSERT_TRUE(p.server.attached("甲")) << said;
        EXPECT_TRUE(sameFolder(p.server.catalogue().find("Q80_甲")->folder, p.server.dataFolder("a")));
        for (const char* suffix : {".mdf", ".ldf"}) EXPECT_TRUE(fs::exists(a / (std::string("Q80_甲") + suffix))) << suffix;
        return;
      }
      EXPECT_FALSE(p.server.attached("甲")) << said;
      for (const char* suffix : {".mdf", ".ldf"}) EXPECT_TRUE(fs::exists(b / (std::string("Q80_甲") + suffix))) << suffix;
      EXPECT_NE(said.find("次の物件の移動・退避・削除は途中で終わっていました。ファイルはそのままにしてあります。\n甲\n" +
                          std::string(kLeftOverFileHint)),
                std::string::npos)
          << said;
    }();
  }
}

// A run's record whose identity line is garbled since (no identity at all, or none in the form a
// record writes) cannot tell the data file it acts on from a later one of the name, as an earlier
// version's record, which names none, cannot: the list settles it as it settles that one. A copy
// killed with its file placed under the new name is taken back, the project it replaced back whole
// and the list saying so; a move killed before its data file left is put back whole. The copy's
// record names its file twice (its device and inode before the end, for earlier readers): the
// line before the end still tells it where only the one after it is garbled.
TEST(KilledRunWithAGarbledIdentity, IsSettledAsARecordOfAnEarlierVersionIs) {
  SKIP_ON_SERVER_ENGINE("the records beside the data files");
  enum class Run { Copy, CopyOver, Move };
  struct Case {
    const char* label;
    Run run;
    const char* garbled;
    bool afterTheEndOnly;
  };
  const Case cases[] = {
      {"a copy, no identity", Run::Copy, "file x", false},
      {"a copy, a number alone", Run::Copy, "file 12", false},
      {"a copy, the line after the end", Run::Copy, "file x", true},
      {"a copy over a project", Run::CopyOver, "file x", false},
      {"a move, no identity", Run::Move, "file x", false},
      {"a move, a number alone", Run::Move, "file 12", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    [&] {
      Place p(c.run == Run::CopyOver);
      const fs::path a = p.server.state().serverPath(p.server.dataFolder("a"));
      const std::string name = c.run == Run::Move ? "甲" : c.run == Run::Copy ? "己" : "乙";
      if (c.run == Run::Move) {
        ASSERT_EQ(tests::runKilledAt("project_files.before_move#2", [&] { p.move(); }), tests::ChildEnd::Killed);
      } else {
        if (c.run == Run::CopyOver) p.server.catalogue().open("Q80_乙").exec("UPDATE 物件概要１ SET 工事名称 = '上書き前'");
        ASSERT_EQ(tests::runKilledAt("project_copy.attach_new",
                                     [&] {
                                       p.runAsKilled([&](OperationServices& s, tests::ScriptedPrompt& prompt) {
                                         prompt.answers = {PromptAnswer::Yes};  // over 乙
                                         ProjectCopy op(s, false);
                                         if (!op.open("甲")) throw 1;
                                         op.run("甲", name);
                                       });
                                     }),
                  tests::ChildEnd::Killed);
      }
      p.forgetKilledRows();
      const fs::path record = a / ("Q80_" + name + ".mdf.placing");
      std::ifstream in(record, std::ios::binary);
      std::string text, line;
      bool ended = false;
      while (std::getline(in, line)) {
        text += (line.starts_with("file ") && (ended || !c.afterTheEndOnly) ? std::string(c.garbled) : line) + "\n";
        ended = ended || line == "end";
      }
      in.close();
      std::ofstream(record, std::ios::binary | std::ios::trunc) << text;
      if (c.run == Run::Move) {
        p.expectWholeIn(p.server.dataFolder("a"));
        return;
      }
      p.listed(p.server.dataFolder("a"));
      const std::string said = tests::shownTexts(p.prompt);
      EXPECT_NE(said.find("次の物件の複写・読込・復元が途中で終わっていたため、元に戻しました。もう一度実行してください。\n" + name),
                std::string::npos)
          << said;
      EXPECT_FALSE(fs::exists(record));
      EXPECT_FALSE(fs::exists(a / ("Q80_" + name + ".mdf.replaced")));
      if (c.run == Run::CopyOver) {
        // 乙 back whole under its row, as it was.
        EXPECT_EQ(p.server.registeredFolder("乙"), p.server.dataFolder("a"));
        ASSERT_TRUE(p.server.attached("乙")) << said;
        EXPECT_TRUE(p.server.storedIn("乙", p.server.dataFolder("a")));
        EXPECT_EQ(p.server.catalogue().open("Q80_乙").query("SELECT 工事名称 FROM 物件概要１")[0].text("工事名称"), "上書き前");
      } else {
        EXPECT_FALSE(p.server.attached(name));
        EXPECT_FALSE(p.server.registeredFolder(name));
        EXPECT_FALSE(fs::exists(a / ("Q80_" + name + ".mdf")));
      }
      p.expectWholeInA("甲");
    }();
  }
}

// On a server of the server engine a restore from the trash over 乙 killed once it set 乙 aside
// (renamed "q80_乙_replaced" until the restored one is in place) leaves 乙's row without its
// schema, no list read since. The data-list check of the folder and its delete take the names
// they touch from what the folder holds: each is checked first, as every command checks the names
// it touches, and the placing is taken back before either acts. The check then keeps 乙's row
// with its number (the list puts 乙 back under it), and the folder delete takes 乙 into the trash
// under its own name, never as a project of the set-aside name.
TEST(AKilledRestoreOverAProjectOnTheServer, IsTakenBackBeforeTheDataListCheckOrTheFolderDeleteActs) {
  if (!tests::ManagerCatalogue::onServer()) GTEST_SKIP() << "a project set aside on the server";
  for (const bool check : {true, false}) {
    SCOPED_TRACE(check ? "the data-list check" : "the folder delete");
    [&] {
      Place p(true);
      {
        ProjectDelete del(p.services());
        p.prompt.answers = {PromptAnswer::Yes};
        ASSERT_TRUE(del.open("乙"));
        ASSERT_EQ(del.run("乙", DeleteWay::Trash), DeleteEnd::Deleted);
        del.close();
      }
      p.add("乙");
      p.basic.exec("UPDATE DATATBL SET 物件管理番号 = 'No.9' WHERE 物件名 = '乙'");
      ASSERT_EQ(tests::runKilledAt("trash_restore.copy",
                                   [&] {
                                     p.runAsKilled([&](OperationServices& s, tests::ScriptedPrompt& prompt) {
                                       prompt.answers = {PromptAnswer::Yes};
                                       TrashRestore op(s);
                                       if (!op.open()) throw 1;
                                       op.restore("乙");
                                     });
                                   }),
                tests::ChildEnd::Killed);
      p.forgetKilledRows();
      ASSERT_FALSE(p.server.attached("乙"));
      if (check) {
        ListCheckResult r;
        p.runAs("鈴木", [&](OperationServices& s, tests::ScriptedPrompt&) { r = DataListCheck(s, p.server.dataFolder("a")); });
        EXPECT_EQ(r.removed, std::vector<std::string>{});
        p.expectWholeInA("乙");
        const auto row = p.basic.query("SELECT 物件管理番号 FROM DATATBL WHERE 物件名 = '乙'");
        ASSERT_EQ(row.size(), 1u);
        EXPECT_EQ(row[0].text("物件管理番号"), "No.9");
        return;
      }
      OperationServices s = p.services();
      p.prompt.answers = {PromptAnswer::Ok, PromptAnswer::Yes};
      EXPECT_NE(Place::deleteFolder(s, p.prompt, p.server.dataFolder("a")).rebuildAt, 0) << tests::shownTexts(p.prompt);
      std::vector<std::string> trashed;
      for (const TrashEntry& e : readTrash(p.services())) trashed.push_back(e.name);
      std::sort(trashed.begin(), trashed.end());
      std::vector<std::string> expected = {"乙", "甲"};
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(trashed, expected);
      EXPECT_FALSE(p.server.registeredFolder("乙"));
      EXPECT_FALSE(p.server.attached("乙"));
    }();
  }
}

}  // namespace
}  // namespace estimator::project::operations
