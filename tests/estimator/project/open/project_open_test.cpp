// The tests before a project opens: its attachment and the open rule of the shared lock table.
#include <gtest/gtest.h>

#include "estimator/project/project_open.h"
#include "estimator/project/shared_lock_table.h"
#include "platform/db/error.h"
#include "tests/estimator/project/folders/manager_server.h"

namespace estimator::project {
namespace {

namespace fs = std::filesystem;

// The connection and the admin object are made from the server, and the admin also takes the
// prompt, so both are declared after what they use. The prompt records what is shown for the tests
// to inspect.
class ProjectOpenTest : public ::testing::Test {
 protected:
  tests::ManagerServer server;
  tests::ScriptedPrompt prompt;
  platform::db::Connection basic = server.basicInfo();
  DbAdmin admin{server.state(), server.catalogue(), prompt};
  // Runs the open check as the fixture's own user, on the project the rows below mostly name.
  bool open(const std::string& db = "Q80_甲") { return HaitaCommon_OpenCheck(basic, server.user(), db, prompt); }
};

// One activity number held by another user, whether the row names the project as its reference
// instead of its own project, and the expected outcome.
struct RuleCase {
  int number;
  bool asReference;
  bool refused;
};

class OpenRuleTest : public ProjectOpenTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(OpenRuleTest, AnotherUsersActivityOnTheProjectRefusesTheOpen) {
  const RuleCase& c = GetParam();
  // A reference row leaves the project column empty and puts the database in the last argument.
  if (c.asReference) server.holds("佐藤", c.number, "", "Q80_甲");
  else server.holds("佐藤", c.number, "Q80_甲");
  EXPECT_EQ(open(), !c.refused);
  // A refusal shows one message and leaves the user's own number at 0. A granted open shows
  // nothing and writes number 1 with the project's name, which is what other users' checks will
  // then see.
  if (c.refused) {
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, HaitaCommon_RefusalText("佐藤", c.number));
    EXPECT_EQ(prompt.shown[0].title, "確認");
    EXPECT_EQ(server.processingNumber(server.user()), 0);
  } else {
    EXPECT_TRUE(prompt.shown.empty()) << tests::shownTexts(prompt);
    EXPECT_EQ(server.processingNumber(server.user()), 1);
    EXPECT_EQ(server.lockedProject(server.user()), "Q80_甲");
  }
}

// Refused numbers come from the rule's own lists, so a number added there is tested without an
// edit here. It must then leave the passing lists below, or two cases would share a name.
std::vector<RuleCase> ruleCases() {
  std::vector<RuleCase> out;
  for (int n : openRuleProjectNumbers()) out.push_back({n, false, true});
  for (int n : openRuleReferenceNumbers()) out.push_back({n, true, true});
  // Having it open, and activities outside the rule, do not block.
  for (int n : {0, 1, 4, 107, 109, 110, 200, 304, 400}) out.push_back({n, false, false});
  // The column matters as well as the number: 102 blocks when the row names the project itself,
  // but not when it names it as a reference.
  for (int n : {1, 2, 102, 106}) out.push_back({n, true, false});
  return out;
}
// The prefix keeps names apart where one number occurs in both columns, as with project1 and
// reference1.
INSTANTIATE_TEST_SUITE_P(Numbers, OpenRuleTest, ::testing::ValuesIn(ruleCases()), [](const auto& info) {
  return std::string(info.param.asReference ? "reference" : "project") + std::to_string(info.param.number);
});

// A crashed program's row (its user has no live session) refuses no open; a live user's does.
TEST_F(ProjectOpenTest, RowOfAUserWhoseSessionEndedDoesNotRefuseTheOpen) {
  // The same row stays in place for both calls; just the answer about live sessions changes, so
  // that alone decides the outcome.
  server.holds("佐藤", 102, "Q80_甲");
  const SessionLiveness nobodyElse = [](std::string_view) { return false; };
  const SessionLiveness everyone = [](std::string_view) { return true; };
  EXPECT_FALSE(HaitaCommon_OpenCheck(basic, server.user(), "Q80_甲", prompt, everyone));
  EXPECT_EQ(server.processingNumber(server.user()), 0);
  // Drops the first call's refusal so that a failure below reports the second call's messages
  // alone.
  prompt.shown.clear();
  EXPECT_TRUE(HaitaCommon_OpenCheck(basic, server.user(), "Q80_甲", prompt, nobodyElse)) << tests::shownTexts(prompt);
  EXPECT_EQ(server.lockedProject(server.user()), "Q80_甲");
}

TEST_F(ProjectOpenTest, TheCopyOfTheProjectByAnotherUserIsNamed) {
  server.holds("佐藤", 101, "Q80_甲");
  EXPECT_FALSE(open());
  EXPECT_EQ(tests::shownTexts(prompt), "[確認] ユーザー名： ｢佐藤｣ が ｢物件管理～複写 作業中｣ です。\n");
}

// Another user's 102 on a different project is ignored. The user's own row is not exempt: number
// 105 left on this project blocks the open.
TEST_F(ProjectOpenTest, TheUsersOwnStaleRowCountsAndOtherProjectsDoNot) {
  server.holds("佐藤", 102, "Q80_乙");
  EXPECT_TRUE(open());
  server.holds(server.user(), 105, "Q80_甲");
  EXPECT_FALSE(open());
}

// The user's own row is gone too, so the open has to insert one rather than just update it.
// Otherwise nothing would show others that the project is open.
TEST_F(ProjectOpenTest, AClearedRowIsWrittenAgainSoTheOpenProjectStaysGuarded) {
  basic.exec("DELETE FROM 排他共通");
  EXPECT_TRUE(open());
  EXPECT_EQ(server.processingNumber(server.user()), 1);
  EXPECT_EQ(server.lockedProject(server.user()), "Q80_甲");
}

// When the rows cannot be read the check refuses instead of assuming that nobody holds the
// project.
TEST_F(ProjectOpenTest, AnUnreadableLockTableRefuses) {
  basic.exec("DROP TABLE 排他共通");
  EXPECT_FALSE(open());
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].title, "排他制御");
}

TEST_F(ProjectOpenTest, WhereTheDatabaseStands) {
  server.addProject("甲", server.dataFolder("a"));
  std::string folder;
  // An attached project is found although the folder passed in is not its own; its real folder
  // comes back in the last argument.
  EXPECT_EQ(projectAttachment(admin, server.state(), "甲", server.dataFolder(), folder), Attachment::Attached);
  // The folder is returned without the closing separator that dataFolder puts at the end.
  EXPECT_EQ(folder, server.dataFolder("a").substr(0, server.dataFolder("a").size() - 1));

  EXPECT_EQ(projectAttachment(admin, server.state(), "乙", server.dataFolder(), folder), Attachment::NotFound);

  // Detached by an operation that stopped half-way: the file is still in the project's folder.
  server.catalogue().detach("Q80_甲");
  // Once detached, the project is looked for in the folder passed in: its own folder yields the
  // file, the default one does not.
  EXPECT_EQ(projectAttachment(admin, server.state(), "甲", server.dataFolder("a"), folder), Attachment::DetachedOnDisk);
  EXPECT_EQ(projectAttachment(admin, server.state(), "甲", server.dataFolder(), folder), Attachment::NotFound);
}

// A detached file, an unavailable database and a missing table lead to the same advice to run the
// repair. Any other SQL error, here a missing column, shows the database's own text.
TEST_F(ProjectOpenTest, MessagesOfAProjectThatIsNotThere) {
  showNotAttached(prompt, Attachment::NotFound, "甲");
  showNotAttached(prompt, Attachment::DetachedOnDisk, "甲");
  showOpenError(prompt, platform::db::Error(platform::db::ErrorKind::DbUnavailable, "gone"));
  showOpenError(prompt, platform::db::Error(platform::db::ErrorKind::NoTable, "no such table: 物件概要1"));
  showOpenError(prompt, platform::db::Error(platform::db::ErrorKind::Sql, "no such column: 既定色"));
  EXPECT_EQ(tests::shownTexts(prompt),
            "[確認] ﾌｧｲﾙ名「甲」は見つかりませんでした。\n"
            "[] 物件管理の修復を実行してください。\n"
            "[] 物件管理の修復を実行してください。\n"
            "[] 物件管理の修復を実行してください。\n"
            "[エラーメッセージ] no such column: 既定色\n");
  // Indexes follow the order of the calls above: 1 is the detached file, 3 the missing table, 4
  // the SQL error, which alone of these three is marked critical.
  EXPECT_EQ(prompt.shown[1].icon, shell::PromptIcon::Exclamation);
  EXPECT_EQ(prompt.shown[3].icon, shell::PromptIcon::Exclamation);
  EXPECT_EQ(prompt.shown[4].icon, shell::PromptIcon::Critical);
}

}  // namespace
}  // namespace estimator::project
