// A move of a project between folders and a folder delete into the trash, each killed outright
// (SIGKILL) at every pass of every point it meets: once the project list has read the folders
// (and settled them, as it does before it offers a project), the project is listed in exactly
// one folder, attached there and whole (or, the delete, whole in the trash and nowhere listed),
// and the same command run again ends as an unkilled one does. What a run another user still
// works at left is not touched.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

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

// One round's server: 甲 in folder a with its data, an empty folder b.
struct Place {
  tests::ManagerCatalogue server;
  tests::ScriptedPrompt prompt;
  platform::db::Connection basic = server.basicInfo();

  Place() {
    server.state().CurrentFolder = server.dataFolder("a");
    server.addProject("甲", server.dataFolder("a"), "2020/01/01", "No.1", "備考");
    server.catalogue().open("Q80_甲").exec("UPDATE 物件概要１ SET 工事名称 = ?1", {platform::db::Value(std::string(kTitle))});
    server.folder(server.dataFolder("b"));
    // A log file from an older version beside the data file: a set of two files, moved one by one.
    if (!tests::ManagerCatalogue::onServer()) std::ofstream(server.state().serverPath(server.dataFolder("a")) / "Q80_甲.ldf") << "log";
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
  // The trash's 甲 whole: its data as it was.
  void expectWholeInTheTrash() {
    EXPECT_FALSE(server.registeredFolder("甲"));
    EXPECT_FALSE(server.attached("甲"));
    EXPECT_TRUE(server.inTrash("甲"));
    if (tests::ManagerCatalogue::onServer()) return;
    const fs::path a = server.state().serverPath(server.dataFolder("a")), trash = server.state().serverPath(server.state().TrashDir);
    for (const char* file : {"Q80_甲.mdf", "Q80_甲.ldf"}) {
      EXPECT_FALSE(fs::exists(a / file)) << file;
      ASSERT_TRUE(fs::exists(trash / file)) << file;
    }
    platform::db::Connection c =
        platform::db::Connection::openFile(trash / "Q80_甲.mdf", true);
    EXPECT_EQ(c.query("SELECT 工事名称 FROM 物件概要１")[0].text("工事名称"), kTitle);
  }
  bool folderAThere() {
    if (!tests::ManagerCatalogue::onServer()) return fs::is_directory(server.state().serverPath(server.dataFolder("a")));
    const FolderTree t = ServerFolders(services()).tree();
    return t.find(server.dataFolder("a")) > 0;
  }
};

// The points a whole run of the command passes, in order.
template <class Command>
std::vector<std::string> pointsOf(Command command) {
  Place p;
  platform::faults::forgetPasses();
  command(p);
  std::vector<std::string> points;
  for (const std::string& s : platform::faults::pointsPassed())
    if (s.starts_with("project_move.") || s.starts_with("project_files.") || s.starts_with("folder_delete.") ||
        s.starts_with("whole_file."))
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

TEST(KilledFolderDeleteIntoTheTrash, TheListSettlesTheProjectListedAndWholeOrInTheTrashAndTheDeleteRunsAgain) {
  const std::vector<std::string> points = pointsOf([](Place& p) { p.deleteFolderA(); });
  for (tests::KillWalk walk(points, tests::ManagerCatalogue::onServer() ? 1 : 4); walk.next();) {
    Place p;
    if (!walk.killed([&] { p.deleteFolderA(); })) continue;
    p.forgetKilledRows();
    if (p.folderAThere()) {
      const std::vector<std::string> names = p.listed(p.server.dataFolder("a"));
      if (std::find(names.begin(), names.end(), "甲") != names.end()) {
        p.expectWholeIn(p.server.dataFolder("a"));
      }
    }
    // Not listed: gone into the trash whole.
    if (!p.server.registeredFolder("甲")) p.expectWholeInTheTrash();
    // The same delete again ends as an unkilled one.
    if (p.folderAThere()) {
      p.prompt.answers = {PromptAnswer::Ok, PromptAnswer::Yes};
      OperationServices s = p.services();
      p.server.state().CurrentFolder = p.server.dataFolder("a");
      Place::deleteFolder(s, p.prompt, p.server.dataFolder("a"));
    }
    EXPECT_FALSE(p.folderAThere()) << tests::shownTexts(p.prompt);
    p.expectWholeInTheTrash();
  }
}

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
