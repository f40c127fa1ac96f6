// A move of a project between folders and the removals of projects (the folder delete, the
// delete of one project and the bulk delete, into the trash or for good), each killed outright
// (SIGKILL) at every pass of every point it meets: once the project list has read the folders
// (and settled them, as it does before it offers a project), the project is listed in exactly
// one folder, attached there and whole (or, a removal, whole in the trash or wholly deleted and
// nowhere listed), and the same command run again ends as an unkilled one does. What a run
// another user still works at left is not touched.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "estimator/project/operations/project_delete.h"
#include "estimator/project/operations/project_move.h"
#include "estimator/project/operations/server_folders.h"
#include "estimator/project/project_folders.h"
#include "estimator/project/project_list.h"
#include "platform/faults/kill_point.h"
#include "tests/estimator/project/operations/operations_fixture.h"
#include "tests/support/kill_walk.h"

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
    for (const std::string& name : names) {
      server.addProject(name, server.dataFolder("a"), "2020/01/01", "No.1", "備考");
      server.catalogue().open("Q80_" + name).exec("UPDATE 物件概要１ SET 工事名称 = ?1", {platform::db::Value(std::string(kTitle))});
      // A log file from an older version beside the data file: a set of two files, moved one by one.
      if (!tests::ManagerCatalogue::onServer())
        std::ofstream(server.state().serverPath(server.dataFolder("a")) / ("Q80_" + name + ".ldf")) << "log";
    }
    server.folder(server.dataFolder("b"));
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

  // A command as another user's program runs it: its own catalogue and connections.
  template <class Command>
  void runAsKilled(Command command) {
    ConnectionState s = server.state();
    s.LoginUser = "killed";
    s.CurrentFolder = server.dataFolder("a");
    std::unique_ptr<platform::db::Catalogue> catalogue = server.opener("killed")();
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
  static FolderOutcome deleteFolder(OperationServices& s, tests::ScriptedPrompt& p, const std::string& folder) {
    if (s.onServer()) {
      ServerFolders folders(s);
      const FolderTree t = folders.tree();
      return folders.mnuFolderDelete(t, t.find(folder));
    }
    DbAdmin admin(s.state, s.catalogue, p);
    ProjectFolders folders(s.state, s.basicInfo, admin, p);
    const FolderTree t = FolderTree::read(s.state.serverPath(s.state.DataDir));
    return folders.mnuFolderDelete(t, t.find(folder));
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

// The points a whole run of the command passes, in order.
template <class Command>
std::vector<std::string> pointsOf(Command command, bool withOtsu = false) {
  Place p(withOtsu);
  platform::faults::forgetPasses();
  command(p);
  std::vector<std::string> points;
  for (const std::string& s : platform::faults::pointsPassed())
    if (s.starts_with("project_move.") || s.starts_with("project_files.") || s.starts_with("folder_delete.") ||
        s.starts_with("bulk_delete.") || s.starts_with("whole_file."))
      points.push_back(s);
  return points;
}

TEST(KilledMove, TheListSettlesTheProjectWholeInOneFolderAndTheMoveRunsAgainAsUnkilled) {
  const std::vector<std::string> points = pointsOf([](Place& p) { p.move(); });
  for (const char* step : {"project_move.register"}) EXPECT_NE(std::find(points.begin(), points.end(), step), points.end()) << step;
  for (tests::KillWalk walk(points, tests::ManagerCatalogue::onServer() ? 2 : 5); walk.next();) {
    Place p;
    if (!walk.killed([&] { p.move(); })) continue;
    p.forgetKilledRows();
    const std::vector<std::string> where = p.foldersListing();
    ASSERT_EQ(where.size(), 1u) << tests::shownTexts(p.prompt);
    p.expectWholeIn(where.front());
    if (where.front() == p.server.dataFolder("a")) {
      // Put back: the same move runs whole.
      const MoveResult r = ProjectMove(p.services()).run({p.server.dataFolder("a"), {"甲"}}, p.server.dataFolder("b"));
      EXPECT_EQ(r.moved, std::vector<std::string>{"甲"}) << tests::shownTexts(p.prompt);
    }
    p.expectWholeIn(p.server.dataFolder("b"));
    EXPECT_EQ(p.basic.query("SELECT 物件管理番号 FROM DATATBL WHERE 物件名 = '甲'")[0].text("物件管理番号"), "No.1");
    EXPECT_EQ(p.server.processingNumber(p.server.user()), 0);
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
  const std::vector<std::string> points = pointsOf(killedRun, withOtsu);
  for (tests::KillWalk walk(points, tests::ManagerCatalogue::onServer() ? c.leastKillsOnServer : c.leastKills); walk.next();) {
    Place p(withOtsu);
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
                                           RemovalCase{"BulkForGood", Removal::Bulk, DeleteWay::Delete, 6, 2}),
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

}  // namespace
}  // namespace estimator::project::operations
