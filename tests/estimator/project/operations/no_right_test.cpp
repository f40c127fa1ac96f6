// A project file a user of the office may not open (another user's for that user alone, or of a
// group this user is not of) met by every command that opens, attaches, locks or detaches it: each
// says the right is missing, naming the file, in the words a refused write gets, never as a
// project to repair or a failure a restart mends, and leaves the project as it was.
#include <gtest/gtest.h>

#include <functional>

#include "estimator/project/new_project/new_project.h"
#include "estimator/project/operations/project_delete.h"
#include "estimator/project/operations/project_move.h"
#include "estimator/project/operations/project_repair.h"
#include "estimator/project/operations/server_folders.h"
#include "estimator/project/project_folders.h"
#include "platform/progress/progress_sink.h"
#include "tests/estimator/project/operations/operations_fixture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/office_users.h"

namespace estimator::project::operations {
namespace {

namespace fs = std::filesystem;
using shell::PromptAnswer;

class NoRightTest : public tests::OperationsFixture {
 protected:
  NoRightTest() {
    server.addProject("甲", server.dataFolder("a"));
    server.addProject("丙", server.dataFolder("a"));
    server.folder(server.dataFolder("b"));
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
    std::function<bool()> run;  // true when it stopped, as it must
  };
  const Command commands[] = {
      {"copy", "甲", false, [&] { return stopped(false, "新"); }},
      {"copy over it", "丙", false,
       [&] {
         answer({PromptAnswer::Yes});
         return stopped(false, "丙");
       }},
      {"rename", "甲", false, [&] { return stopped(true, "新"); }},
      {"move", "甲", false,
       [&] {
         ProjectMove op(services());
         const MoveResult r = op.run({server.dataFolder("a"), {"甲"}}, server.dataFolder("b"));
         return r.moved.empty();
       }},
      {"delete into the trash", "甲", false,
       [&] {
         answer({PromptAnswer::Yes});
         ProjectDelete del(services());
         const bool stopped = del.run("甲", DeleteWay::Trash) != DeleteEnd::Deleted;
         del.close();
         return stopped;
       }},
      {"delete for good", "甲", false,
       [&] {
         answer({PromptAnswer::Yes});
         ProjectDelete del(services());
         const bool stopped = del.run("甲", DeleteWay::Delete) != DeleteEnd::Deleted;
         del.close();
         return stopped;
       }},
      {"bulk delete", "甲", false,
       [&] {
         ProjectDelete del(services());
         return del.bulk({"甲"}, DeleteWay::Trash).deleted.empty();
       }},
      {"new project over it", "甲", false,
       [&] {
         answer({PromptAnswer::Yes, PromptAnswer::Yes});
         platform::progress::NullProgress progress;
         new_project::NewProjectEnvironment env{server.state(), server.catalogue(), prompt, progress};
         new_project::NewProjectRequest request{"甲", "", 0, new_project::Mode::New};
         request.openWhenMade = false;
         return new_project::createNewProject(request, env).status != new_project::NewProjectStatus::Created;
       }},
      {"repair", "甲", true,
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
      const fs::path file = native("a") / (db + ".mdf");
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
                               EXPECT_TRUE(shown("「" + db + ".mdf」を操作する権限がありません。")) << tests::shownTexts(prompt);
                               EXPECT_FALSE(shown("修復を実行")) << tests::shownTexts(prompt);
                               EXPECT_FALSE(shown("修復して下さい")) << tests::shownTexts(prompt);
                               EXPECT_FALSE(shown("物件修復後")) << tests::shownTexts(prompt);
                               EXPECT_FALSE(shown("ｼｽﾃﾑ再起動後")) << tests::shownTexts(prompt);
                               EXPECT_FALSE(shown("データベースファイルではない")) << tests::shownTexts(prompt);
                             }),
                tests::AsUserEnd::Done);
      // As it was: in its folder, attached as before, its bytes untouched; nothing made of the new name.
      EXPECT_EQ(tests::fileBytes(file), before);
      EXPECT_EQ(server.attached(c.project), !c.detached);
      EXPECT_FALSE(server.attached("新"));
      EXPECT_FALSE(fs::exists(native("a") / "Q80_新.mdf"));
      EXPECT_FALSE(fs::exists(native("b") / (db + ".mdf")));
      if (c.detached) {
        ASSERT_EQ(::chmod(file.c_str(), 0660), 0);
        server.catalogue().attach(db, platform::db::FolderKind::Current, server.dataFolder("a"));
      }
    }
  }
}

// The folder delete of a folder holding a project the user may not open, its projects into the
// trash or for good: said as the right missing, naming the file, as the delete of the project
// alone says it; the folder and the project stay as they were.
TEST_F(NoRightTest, TheFolderDeleteOfAProjectTheUserMayNotOpenSaysTheRightIsMissing) {
  SKIP_ON_SERVER_ENGINE("the files of a server root");
  SKIP_WITHOUT_OFFICE_USERS();
  server.addProject("戊", server.dataFolder("c"));
  tests::giveToTheOffice(server.root().dir(), false);
  const fs::path file = native("c") / "Q80_戊.mdf";
  for (const bool toTrash : {true, false})
    for (const gid_t group : {tests::kOfficeGroup, tests::kNoOfficeGroup}) {
      SCOPED_TRACE(std::string(toTrash ? "into the trash" : "for good") +
                   (group == tests::kNoOfficeGroup ? ", a file of a group the user is not of" : ", a file for its owner alone"));
      ASSERT_EQ(::chown(file.c_str(), tests::kUserB.uid, group), 0);
      ASSERT_EQ(::chmod(file.c_str(), group == tests::kNoOfficeGroup ? 0660 : 0600), 0);
      const std::string before = tests::fileBytes(file);
      prompt.shown.clear();
      EXPECT_EQ(tests::runAs(tests::kUserA,
                             [&] {
                               if (toTrash) answer({PromptAnswer::Ok, PromptAnswer::Yes});
                               else answer({PromptAnswer::Ok, PromptAnswer::No, PromptAnswer::Ok});
                               const FolderTree tree = FolderTree::read(server.state().serverPath(server.state().DataDir));
                               EXPECT_EQ(deleteFolder(services(), tree, tree.find(server.dataFolder("c"))).rebuildAt, 0);
                               EXPECT_TRUE(shown("「Q80_戊.mdf」を操作する権限がありません。")) << tests::shownTexts(prompt);
                               EXPECT_FALSE(shown("修復")) << tests::shownTexts(prompt);
                               EXPECT_FALSE(shown("ｼｽﾃﾑ再起動後")) << tests::shownTexts(prompt);
                               EXPECT_FALSE(shown("データベースファイルではない")) << tests::shownTexts(prompt);
                             }),
                tests::AsUserEnd::Done);
      EXPECT_EQ(tests::fileBytes(file), before);
      EXPECT_TRUE(server.attached("戊"));
      EXPECT_FALSE(server.inTrash("戊"));
    }
}

}  // namespace
}  // namespace estimator::project::operations
