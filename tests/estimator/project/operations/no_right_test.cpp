// A project file a user of the office may not open (another user's for that user alone, or of a
// group this user is not of) met by every command that opens, attaches, locks or detaches it: each
// says the right is missing, naming the file, in the words a refused write gets, never as a
// project to repair or a failure a restart mends, and leaves the project as it was.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <functional>

#include "estimator/project/new_project/new_project.h"
#include "estimator/project/operations/project_copy.h"
#include "estimator/project/operations/project_delete.h"
#include "estimator/project/operations/project_move.h"
#include "estimator/project/operations/project_repair.h"
#include "estimator/project/operations/server_folders.h"
#include "estimator/project/project_folders.h"
#include "platform/progress/progress_sink.h"
#include "tests/estimator/project/operations/operations_fixture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/office_users.h"
#include "tests/support/write_half_way.h"

namespace estimator::project::operations {
namespace {

namespace fs = std::filesystem;
using shell::PromptAnswer;

class NoRightTest : public tests::OperationsFixture {
 protected:
  NoRightTest() {
    server.addProject("甲", server.dataFolder("a"));
    server.addProject("丙", server.dataFolder("a"));
    // Alone in its folder, for the folder delete.
    server.addProject("戊", server.dataFolder("c"));
    server.folder(server.dataFolder("b"));
  }
  // Said as the right missing, naming the file, never as a project to repair or a failure a
  // restart mends.
  void expectTheRightMissingSaid(const std::string& file) {
    EXPECT_TRUE(shown("「" + file + "」を操作する権限がありません。")) << tests::shownTexts(prompt);
    for (const char* wrong : {"修復を実行", "修復して下さい", "物件修復後", "ｼｽﾃﾑ再起動後", "データベースファイルではない"})
      EXPECT_FALSE(shown(wrong)) << wrong << "\n" << tests::shownTexts(prompt);
  }
  // Whether a copy or rename of 甲 to `to` stopped.
  bool stopped(bool rename, const std::string& to) {
    ProjectCopy op(services(), rename);
    EXPECT_TRUE(op.open("甲"));
    const bool end = op.run("甲", to) == CopyEnd::Stopped;
    op.close();
    return end;
  }
};

TEST_F(NoRightTest, EveryCommandOnAProjectTheUserMayNotOpenSaysTheRightIsMissing) {
  SKIP_ON_SERVER_ENGINE("the files of a server root");
  SKIP_WITHOUT_OFFICE_USERS();
  struct Command {
    const char* name;
    const char* project;  // the project the user may not open
    bool detached;        // a project the list shows for the repair
    const char* folder;   // the folder it is in
    std::function<bool()> run;  // true when it stopped, as it must
  };
  const Command commands[] = {
      {"copy", "甲", false, "a", [&] { return stopped(false, "新"); }},
      {"copy over it", "丙", false, "a",
       [&] {
         answer({PromptAnswer::Yes});
         return stopped(false, "丙");
       }},
      {"rename", "甲", false, "a", [&] { return stopped(true, "新"); }},
      {"move", "甲", false, "a",
       [&] {
         ProjectMove op(services());
         const MoveResult r = op.run({server.dataFolder("a"), {"甲"}}, server.dataFolder("b"));
         return r.moved.empty();
       }},
      {"delete into the trash", "甲", false, "a",
       [&] {
         answer({PromptAnswer::Yes});
         ProjectDelete del(services());
         const bool stopped = del.run("甲", DeleteWay::Trash) != DeleteEnd::Deleted;
         del.close();
         return stopped;
       }},
      {"delete for good", "甲", false, "a",
       [&] {
         answer({PromptAnswer::Yes});
         ProjectDelete del(services());
         const bool stopped = del.run("甲", DeleteWay::Delete) != DeleteEnd::Deleted;
         del.close();
         return stopped;
       }},
      {"bulk delete", "甲", false, "a",
       [&] {
         ProjectDelete del(services());
         return del.bulk({"甲"}, DeleteWay::Trash).deleted.empty();
       }},
      {"new project over it", "甲", false, "a",
       [&] {
         answer({PromptAnswer::Yes, PromptAnswer::Yes});
         platform::progress::NullProgress progress;
         new_project::NewProjectEnvironment env{server.state(), server.catalogue(), prompt, progress};
         new_project::NewProjectRequest request{"甲", "", 0, new_project::Mode::New};
         request.openWhenMade = false;
         return new_project::createNewProject(request, env).status != new_project::NewProjectStatus::Created;
       }},
      {"folder delete into the trash", "戊", false, "c",
       [&] {
         answer({PromptAnswer::Ok, PromptAnswer::Yes});
         const FolderTree tree = FolderTree::read(server.state().serverPath(server.state().DataDir));
         return deleteFolder(services(), tree, tree.find(server.dataFolder("c"))).rebuildAt == 0;
       }},
      {"folder delete for good", "戊", false, "c",
       [&] {
         answer({PromptAnswer::Ok, PromptAnswer::No, PromptAnswer::Ok});
         const FolderTree tree = FolderTree::read(server.state().serverPath(server.state().DataDir));
         return deleteFolder(services(), tree, tree.find(server.dataFolder("c"))).rebuildAt == 0;
       }},
      {"repair", "甲", true, "a",
       [&] {
         answer({PromptAnswer::Ok});
         return repairProject(services(), "甲") == RepairEnd::Failed;
       }},
  };
  tests::giveToTheOffice(server.root().dir(), false);
  for (const gid_t group : {tests::kOfficeGroup, tests::kNoOfficeGroup}) {
    for (const Command& c : commands) {
      SCOPED_TRACE(std::string(c.name) + (group == tests::kNoOfficeGroup ? ", a file of a group the user is not of" : ", a file for its owner alone"));
      const std::string db = std::string("Q80_") + c.project;
      const fs::path file = native(c.folder) / (db + ".mdf");
      // Every project the office's, but the one the user may not open.
      for (const char* other : {"甲", "丙"}) {
        const fs::path theirs = native("a") / (std::string("Q80_") + other + ".mdf");
        ASSERT_EQ(::chown(theirs.c_str(), tests::kUserB.uid, tests::kOfficeGroup), 0);
        ASSERT_EQ(::chmod(theirs.c_str(), 0660), 0);
      }
      if (c.detached) server.forget(c.project);
      ASSERT_EQ(::chown(file.c_str(), tests::kUserB.uid, group), 0);
      ASSERT_EQ(::chmod(file.c_str(), group == tests::kNoOfficeGroup ? 0660 : 0600), 0);
      const std::string before = tests::fileBytes(file);
      prompt.shown.clear();
      EXPECT_EQ(tests::runAs(tests::kUserA,
                             [&] {
                               EXPECT_TRUE(c.run()) << tests::shownTexts(prompt);
                               expectTheRightMissingSaid(db + ".mdf");
                             }),
                tests::AsUserEnd::Done);
      // As it was: in its folder, attached as before, its bytes untouched; nothing made of the new name.
      EXPECT_EQ(tests::fileBytes(file), before);
      EXPECT_EQ(server.attached(c.project), !c.detached);
      EXPECT_FALSE(server.attached("新"));
      EXPECT_FALSE(fs::exists(native("a") / "Q80_新.mdf"));
      EXPECT_FALSE(fs::exists(native("b") / (db + ".mdf")));
      EXPECT_FALSE(server.inTrash(c.project));
      if (c.detached) {
        ASSERT_EQ(::chmod(file.c_str(), 0660), 0);
        server.catalogue().attach(db, platform::db::FolderKind::Current, server.dataFolder("a"));
      }
    }
  }
}

// A removal or a copy over a project of one user of the office killed while it held a project's
// files at work names of its own: the next user, of another primary group, settles it at the
// list's reading (the files back, or the run finished), and what the settling leaves is the
// office's to open and write, the journal of that user's write killed half-way the database's,
// so the first user opens the project after it.
TEST_F(NoRightTest, WhatAKilledRunOfOneUserLeftIsTheNextUsersToSettleAndOpen) {
  SKIP_ON_SERVER_ENGINE("the files of a server root");
  SKIP_WITHOUT_OFFICE_USERS();
  struct Run {
    const char* name;
    std::vector<const char*> killAt;
    std::function<void()> run;
  };
  const Run runs[] = {
      {"delete into the trash", {"taken_file.taken", "project_files.before_move#2"},
       [&] {
         answer({PromptAnswer::Yes});
         ProjectDelete(services()).run("甲", DeleteWay::Trash);
       }},
      {"delete for good", {"taken_file.taken", "project_files.before_delete#2"},
       [&] {
         answer({PromptAnswer::Yes});
         ProjectDelete(services()).run("甲", DeleteWay::Delete);
       }},
      {"copy over a project", {"taken_file.taken"},
       [&] {
         answer({PromptAnswer::Yes});
         ProjectCopy op(services(), false);
         if (op.open("甲")) op.run("甲", "丙");
       }},
  };
  const fs::path trash = server.state().serverPath(server.state().TrashDir);
  for (const Run& r : runs)
    for (const char* killAt : r.killAt) {
      SCOPED_TRACE(std::string(r.name) + ", killed at " + killAt);
      fs::remove_all(trash);
      fs::create_directories(trash);
      if (!server.attached("甲")) server.addProject("甲", server.dataFolder("a"));
      std::ofstream(native("a") / "Q80_甲.ldf") << "log";
      tests::giveToTheOffice(server.root().dir(), false);
      EXPECT_EQ(tests::runAs(tests::kUserA, r.run, 077, killAt), tests::AsUserEnd::Killed);
      EXPECT_EQ(tests::runAs(tests::kUserB, [&] { settleKilledPlacings(services()); }, 077), tests::AsUserEnd::Done);
      for (const fs::path& folder : {native("a"), trash})
        for (const auto& e : fs::directory_iterator(folder)) {
          EXPECT_EQ(e.path().string().find(".taken~"), std::string::npos) << e.path();
          struct stat st {};
          ASSERT_EQ(::lstat(e.path().c_str(), &st), 0);
          EXPECT_EQ(st.st_gid, tests::kOfficeGroup) << e.path();
        }
      for (const std::string name : {"甲", "丙"}) {
        if (!server.attached(name)) continue;
        const std::string db = "Q80_" + name;
        EXPECT_EQ(tests::runAs(tests::kUserB,
                               [&] {
                                 platform::db::Connection c = server.catalogue().open(db);
                                 const platform::db::Transaction tx = tests::writeHalfWay(c);
                                 ::raise(SIGKILL);
                               },
                               077),
                  tests::AsUserEnd::Killed)
            << name;
        struct stat journal {};
        ASSERT_EQ(::stat((native("a") / (db + ".mdf-journal")).c_str(), &journal), 0) << name;
        EXPECT_EQ(journal.st_gid, tests::kOfficeGroup) << name;
        EXPECT_EQ(tests::runAs(tests::kUserA, [&] { EXPECT_FALSE(server.catalogue().open(db).tableExists("途中")); }, 077),
                  tests::AsUserEnd::Done)
            << name;
      }
    }
}

}  // namespace
}  // namespace estimator::project::operations
