// A folder delete or rename killed outright (SIGKILL) at each of its named steps: every project
// of the folder is whole in exactly one place (the folder, or the trash), attached and registered
// only where its file is, and the same command run again finishes the job.
#include <gtest/gtest.h>

#include <fstream>

#include "estimator/project/operations/project_copy.h"
#include "estimator/project/project_folders.h"
#include "platform/faults/kill_point.h"
#include "platform/files/disk/taken_file.h"
#include "tests/estimator/project/crash/root_checks.h"
#include "tests/estimator/project/folders/manager_server.h"
#include "tests/support/kill_run.h"

namespace tests::crash {
namespace {

using estimator::project::DbAdmin;
using estimator::project::FolderOutcome;
using estimator::project::FolderTree;
using estimator::project::ProjectFolders;
using estimator::shell::PromptAnswer;
using platform::db::Connection;

constexpr int kFolderStoreys = 30;

// Every named step of deleting a folder with two projects and a creation's leftover to the
// trash, in order; "#n" is the n-th pass (the n-th project).
const std::vector<std::string>& deletePoints() {
  static const std::vector<std::string> points = {
      "folder_delete.before_detach#1",  "folder_delete.before_unregister#1", "project_files.before_move#1",
      "taken_file.taking#1",            "taken_file.taken#1",                "folder_delete.removed#1",
      "folder_delete.before_detach#2",  "folder_delete.before_unregister#2", "project_files.before_move#2",
      "taken_file.taking#2",            "taken_file.taken#2",                "folder_delete.removed#2",
      "folder_delete.before_removing_leftover", "taken_file.taken#3",        "folder_delete.before_removing_folder"};
  return points;
}

class KilledFolderCommand : public ::testing::Test {
 protected:
  KilledFolderCommand() {
    server.addProject("P", server.dataFolder("a"));
    server.addProject("Q", server.dataFolder("a"));
    Connection p = server.catalogue().open("Q80_P");
    addStoreys(p, kFolderStoreys);
    std::ofstream(native("a") / "Q80_X.mdf.copying") << "left over by a creation";
    server.folder(server.dataFolder("e"));
  }
  fs::path native(const std::string& below) { return server.state().serverPath(server.dataFolder(below)); }
  fs::path trash() { return server.state().serverPath(server.state().TrashDir); }

  // The command as another user's program runs it, in a child killed at `point`.
  template <class Command>
  ChildEnd runKilled(const std::string& point, Command command) {
    estimator::project::ConnectionState s = server.state();
    s.LoginUser = "killed";
    const fs::path root = server.root();
    return runKilledAt(point, [&] {
      platform::db::Catalogue catalogue(platform::db::ServerRoot(root), "killed");
      Connection basic = catalogue.open(estimator::project::kBasicInfo);
      ScriptedPrompt prompt;
      DbAdmin admin(s, catalogue, prompt);
      ProjectFolders folders(s, basic, admin, prompt);
      command(folders, prompt, s);
    });
  }
  static void deleteFolderA(ProjectFolders& folders, ScriptedPrompt& prompt, estimator::project::ConnectionState& s) {
    prompt.answers = {PromptAnswer::Ok, PromptAnswer::Yes};
    const FolderTree t = FolderTree::read(s.serverPath(s.DataDir));
    folders.mnuFolderDelete(t, t.find(s.DataDir + "a\\"));
  }
  static bool renameE(ProjectFolders& folders, estimator::project::ConnectionState& s) {
    FolderTree t = FolderTree::read(s.serverPath(s.DataDir));
    const int n = t.find(s.DataDir + "e\\");
    FolderOutcome out;
    return folders.beforeLabelEdit(t, n, out) && folders.afterLabelEdit(t, n, "f");
  }
  void clearKilledUser() { server.basicInfo().exec("DELETE FROM 排他共通 WHERE ユーザー名 = 'killed'"); }

  // A project's data file in folder a: at its name, or where a step killed while it held it took
  // it (its work name, which the list read gives back).
  fs::path inFolderA(const std::string& name) {
    const fs::path file = server.fileOf(name, server.dataFolder("a"));
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(native("a"), ec))
      if (platform::files::disk::takenFrom(e.path().filename().string()) == file.filename().string()) return e.path();
    return file;
  }
  // One project after the kill: whole in one place, attached and registered only in the folder.
  void expectWholeInOnePlace(const std::string& name, long long storeys) {
    const fs::path inFolder = inFolderA(name);
    const fs::path inTrash = trash() / ("Q80_" + name + ".mdf");
    const bool here = fs::exists(inFolder), trashed = fs::exists(inTrash);
    EXPECT_NE(here, trashed) << name;
    EXPECT_EQ(rowsIn(here ? inFolder : inTrash, "階基準"), storeys) << name;
    if (server.attached(name)) {
      EXPECT_TRUE(here) << name;
      EXPECT_TRUE(fs::equivalent(server.catalogue().fileOf(*server.catalogue().find("Q80_" + name)), inFolder) ||
                  inFolder != server.fileOf(name, server.dataFolder("a")));
    }
    if (server.registeredFolder(name)) {
      EXPECT_TRUE(here) << name;
    }
  }

  tests::ManagerServer server;
  ScriptedPrompt prompt;
};

class KilledFolderDelete : public KilledFolderCommand, public ::testing::WithParamInterface<std::string> {};

TEST_P(KilledFolderDelete, LeavesEveryProjectWholeAndTheDeleteCanBeRunAgain) {
  ASSERT_EQ(runKilled(GetParam(), [](ProjectFolders& f, ScriptedPrompt& p, auto& s) { deleteFolderA(f, p, s); }),
            ChildEnd::Killed);
  expectWholeInOnePlace("P", kFolderStoreys);
  expectWholeInOnePlace("Q", 0);
  if (fs::exists(native("a"))) expectNoJournals(native("a"));
  expectNoJournals(trash());

  clearKilledUser();
  Connection basic = server.basicInfo();
  // The folder's list is read (and settled) before the folder is chosen for the delete again:
  // a project the kill left half-removed is back in it, or in the trash.
  if (fs::exists(native("a"))) {
    server.state().CurrentFolder = server.dataFolder("a");
    estimator::project::operations::settleKilledPlacings({server.state(), server.catalogue(), basic, prompt});
    for (const char* name : {"P", "Q"}) {
      EXPECT_EQ(server.attached(name), server.registeredFolder(name).has_value()) << name;
    }
  }
  DbAdmin admin(server.state(), server.catalogue(), prompt);
  ProjectFolders folders(server.state(), basic, admin, prompt);
  deleteFolderA(folders, prompt, server.state());
  EXPECT_FALSE(fs::exists(native("a"))) << shownTexts(prompt);
  for (const char* name : {"P", "Q"}) {
    EXPECT_FALSE(server.attached(name)) << name;
    EXPECT_FALSE(server.registeredFolder(name)) << name;
  }
  EXPECT_EQ(rowsIn(trash() / "Q80_P.mdf", "階基準"), kFolderStoreys);
  EXPECT_EQ(rowsIn(trash() / "Q80_Q.mdf", "階基準"), 0);
}

INSTANTIATE_TEST_SUITE_P(Steps, KilledFolderDelete, ::testing::ValuesIn(deletePoints()),
                         [](const ::testing::TestParamInfo<std::string>& i) {
                           std::string n = i.param;
                           for (char& c : n)
                             if (c == '.' || c == '#') c = '_';
                           return n;
                         });

// Deleting for good (the trash question answered No, then OK).
static void deleteFolderAForGood(ProjectFolders& folders, ScriptedPrompt& prompt, estimator::project::ConnectionState& s) {
  prompt.answers = {PromptAnswer::Ok, PromptAnswer::No, PromptAnswer::Ok};
  const FolderTree t = FolderTree::read(s.serverPath(s.DataDir));
  folders.mnuFolderDelete(t, t.find(s.DataDir + "a\\"));
}

class KilledFolderDeleteForGood : public KilledFolderCommand, public ::testing::WithParamInterface<std::string> {};

TEST_P(KilledFolderDeleteForGood, LeavesEveryProjectWholeOrGoneAndTheDeleteCanBeRunAgain) {
  ASSERT_EQ(runKilled(GetParam(), [](ProjectFolders& f, ScriptedPrompt& p, auto& s) { deleteFolderAForGood(f, p, s); }),
            ChildEnd::Killed);
  for (const auto& [name, storeys] : {std::pair{"P", kFolderStoreys}, std::pair{"Q", 0}}) {
    const fs::path file = inFolderA(name);
    if (fs::exists(file)) {
      EXPECT_EQ(rowsIn(file, "階基準"), storeys) << name;
    } else {
      EXPECT_FALSE(server.attached(name)) << name;
      EXPECT_FALSE(server.registeredFolder(name)) << name;
    }
  }
  if (fs::exists(native("a"))) expectNoJournals(native("a"));

  clearKilledUser();
  Connection basic = server.basicInfo();
  // The folder's list is read (and settled) before the folder is chosen for the delete again:
  // a project the kill left half-deleted is back in it, or wholly deleted.
  if (fs::exists(native("a"))) {
    server.state().CurrentFolder = server.dataFolder("a");
    estimator::project::operations::settleKilledPlacings({server.state(), server.catalogue(), basic, prompt});
    for (const char* name : {"P", "Q"}) {
      EXPECT_EQ(server.attached(name), server.registeredFolder(name).has_value()) << name;
      EXPECT_EQ(fs::exists(server.fileOf(name, server.dataFolder("a"))), server.registeredFolder(name).has_value()) << name;
    }
  }
  DbAdmin admin(server.state(), server.catalogue(), prompt);
  ProjectFolders folders(server.state(), basic, admin, prompt);
  deleteFolderAForGood(folders, prompt, server.state());
  EXPECT_FALSE(fs::exists(native("a"))) << shownTexts(prompt);
  for (const char* name : {"P", "Q"}) {
    EXPECT_FALSE(server.attached(name)) << name;
    EXPECT_FALSE(server.registeredFolder(name)) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, KilledFolderDeleteForGood,
                         ::testing::Values("folder_delete.before_detach#1", "folder_delete.before_unregister#1",
                                           "project_files.before_delete#1", "taken_file.taken#1",
                                           "project_files.before_delete#2", "taken_file.taken#2",
                                           "folder_delete.before_removing_leftover", "taken_file.taken#3"),
                         [](const ::testing::TestParamInfo<std::string>& i) {
                           std::string n = i.param;
                           for (char& c : n)
                             if (c == '.' || c == '#') c = '_';
                           return n;
                         });

TEST_F(KilledFolderCommand, ARenameKilledBeforeItsStepLeavesTheFolderAndCanBeRunAgain) {
  ASSERT_EQ(runKilled("folder_rename.before_rename", [](ProjectFolders& f, ScriptedPrompt&, auto& s) { renameE(f, s); }),
            ChildEnd::Killed);
  EXPECT_TRUE(fs::is_directory(native("e")));
  EXPECT_FALSE(fs::exists(native("f")));
  EXPECT_EQ(server.processingNumber("killed"), 2);

  clearKilledUser();
  Connection basic = server.basicInfo();
  DbAdmin admin(server.state(), server.catalogue(), prompt);
  ProjectFolders folders(server.state(), basic, admin, prompt);
  EXPECT_TRUE(renameE(folders, server.state())) << shownTexts(prompt);
  EXPECT_TRUE(fs::is_directory(native("f")));
  EXPECT_EQ(server.processingNumber(server.user()), 0);
}

TEST_F(KilledFolderCommand, TheTablesWalkEveryStepTheFolderCommandsPass) {
  // only this test's passes: the tests before it in the same process passed points of their own
  platform::faults::forgetPasses();
  Connection basic = server.basicInfo();
  DbAdmin admin(server.state(), server.catalogue(), prompt);
  ProjectFolders folders(server.state(), basic, admin, prompt);
  deleteFolderA(folders, prompt, server.state());
  ASSERT_FALSE(fs::exists(native("a"))) << shownTexts(prompt);
  ASSERT_TRUE(renameE(folders, server.state())) << shownTexts(prompt);
  std::vector<std::string> walked = {"folder_rename.before_rename"};
  for (const std::string& p : deletePoints()) walked.push_back(p.substr(0, p.find('#')));
  const auto passed = platform::faults::pointsPassed();
  for (const std::string& p : passed)
    if (p.rfind("folder_", 0) == 0 || p.rfind("project_files.", 0) == 0 || p.rfind("taken_file.", 0) == 0) {
      EXPECT_NE(std::find(walked.begin(), walked.end(), p), walked.end()) << p;
    }
  for (const std::string& p : walked) EXPECT_NE(std::find(passed.begin(), passed.end(), p), passed.end()) << p;
}

}  // namespace
}  // namespace tests::crash
