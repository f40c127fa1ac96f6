// The master repair and the clearing of a project's locks.
#include <gtest/gtest.h>

#include "estimator/project/operations/master_repair.h"
#include "tests/estimator/project/operations/operations_fixture.h"

namespace estimator::project::operations {
namespace {

using shell::PromptAnswer;

// Drives repairMasters and clearProjectLocks through scripted prompt answers and compares the
// returned MaintenanceEnd with the state left in the catalogue and lock tables. Both take an
// optional callback that is given a step's name and returns true to make that step fail. Whatever
// the outcome, the user's processing number must be back at 0, or the user would still count as
// busy.
class MasterRepairTest : public tests::OperationsFixture {};

TEST_F(MasterRepairTest, EveryMasterIsAttachedAgain) {
  server.catalogue().detach("Q80_ＲＣ単重マスター");
  server.catalogue().detach("Q80_ＲＣ基準値マスター");
  answer({PromptAnswer::Ok});
  EXPECT_EQ(repairMasters(services()), MaintenanceEnd::Done) << tests::shownTexts(prompt);
  EXPECT_TRUE(shown("マスター修復終了"));
  for (const std::string& m : repairedMasters()) EXPECT_TRUE(server.catalogue().find("Q80_" + m)) << m;
  EXPECT_EQ(server.processingNumber(server.user()), 0);
}

TEST_F(MasterRepairTest, RefusedWhileAnotherUserIsLoggedInBeforeAnythingIsAsked) {
  server.login("鈴木");
  server.catalogue().detach("Q80_ＲＣ単重マスター");
  // No answer is queued: the refusal has to come before the confirmation, which is why exactly one
  // message is expected.
  EXPECT_EQ(repairMasters(services()), MaintenanceEnd::Refused);
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].text, "「鈴木」がログインしているため、修復できません。");
  EXPECT_FALSE(server.catalogue().find("Q80_ＲＣ単重マスター"));
  EXPECT_EQ(server.processingNumber(server.user()), 0);
}

TEST_F(MasterRepairTest, CancelChangesNothingAndFailuresAreNamed) {
  server.catalogue().detach("Q80_ＲＣ単重マスター");
  answer({PromptAnswer::Cancel});
  EXPECT_EQ(repairMasters(services()), MaintenanceEnd::Cancelled);
  EXPECT_FALSE(server.catalogue().find("Q80_ＲＣ単重マスター"));
  EXPECT_EQ(server.processingNumber(server.user()), 0);

  answer({PromptAnswer::Ok});
  // Two masters fail at different stages, one while attaching and one while sweeping. The run
  // carries on past both and names them in a single message.
  const auto end = repairMasters(services(), [](std::string_view step) {
    return step == "attach:ＲＣ定着マスター" || step == "sweep:ＲＣ用途マスター";
  });
  EXPECT_EQ(end, MaintenanceEnd::Failed);
  EXPECT_TRUE(shown("次のマスターを修復できませんでした。\n・ＲＣ定着マスター\n・ＲＣ用途マスター")) << tests::shownTexts(prompt);
  EXPECT_FALSE(shown("マスター修復終了"));
  // The others were repaired all the same.
  EXPECT_TRUE(server.catalogue().find("Q80_ＲＣ単重マスター"));
  EXPECT_EQ(server.processingNumber(server.user()), 0);
}

// Seeds both forms of lock a project keeps: a holder's name in a column of 物件排他, and a row of its
// own in エラー排他.
class LockClearTest : public tests::OperationsFixture {
 protected:
  LockClearTest() {
    server.addProject("甲", server.dataFolder("a"));
    auto p = project();
    p.exec("UPDATE 物件排他 SET 柱リスト = '鈴木'");
    p.exec("INSERT INTO エラー排他 (ユーザー名) VALUES ('鈴木')");
  }
  // Opens a new connection for each call, so the helpers below read what is stored, not what an
  // earlier connection held.
  platform::db::Connection project() { return server.catalogue().open("Q80_甲"); }
  std::string columnHolder() { return project().query("SELECT 柱リスト FROM 物件排他")[0].text("柱リスト"); }
  std::size_t errorHolders() { return project().query("SELECT * FROM エラー排他").size(); }
};

TEST_F(LockClearTest, EmptiesTheLocksOfAProjectNobodyHas) {
  answer({PromptAnswer::Yes});
  // The trailing blank is deliberate: the messages below show the name trimmed to 甲.
  EXPECT_EQ(clearProjectLocks(services(), "甲 "), MaintenanceEnd::Done) << tests::shownTexts(prompt);
  EXPECT_EQ(prompt.shown[0].text, "物件「甲」の排他情報をクリアします。\nよろしいですか？");
  EXPECT_TRUE(shown("物件「甲」の排他情報をクリアしました"));
  const auto rows = project().query("SELECT キー, 柱リスト FROM 物件排他");
  // The 物件排他 row must survive with its key 1 and only its holder set to NULL, whereas エラー排他 loses
  // its rows.
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(platform::db::asInt(rows[0][0]), 1);
  EXPECT_TRUE(platform::db::isNull(rows[0][1]));
  EXPECT_EQ(errorHolders(), 0u);
  EXPECT_EQ(server.processingNumber(server.user()), 0);
  EXPECT_EQ(server.lockedProject(server.user()), "");
}

TEST_F(LockClearTest, NoInUseOrAFailureLeavesTheLocksAsTheyWere) {
  // A name of blanks alone ends as Nothing, without a prompt.
  EXPECT_EQ(clearProjectLocks(services(), "  "), MaintenanceEnd::Nothing);
  EXPECT_TRUE(prompt.shown.empty());
  answer({PromptAnswer::No});
  EXPECT_EQ(clearProjectLocks(services(), "甲"), MaintenanceEnd::Cancelled);
  EXPECT_EQ(columnHolder(), "鈴木");

  // Someone has the project open (the user himself counts too).
  for (const std::string& user : {std::string("鈴木"), server.user()}) {
    server.holds(user, 1, "Q80_甲");
    answer({PromptAnswer::Yes});
    EXPECT_EQ(clearProjectLocks(services(), "甲"), MaintenanceEnd::Refused) << user;
    EXPECT_EQ(columnHolder(), "鈴木");
    // Releases the project again, so the next user's round and the failure cases below are not
    // refused for this hold.
    server.holds(user, 0, "");
  }

  // Failing at "commit" comes after the locks were emptied, so finding both still held shows that
  // the changes are undone together.
  for (const char* step : {"empty", "commit"}) {
    answer({PromptAnswer::Yes});
    EXPECT_EQ(clearProjectLocks(services(), "甲", [&](std::string_view s) { return s == step; }), MaintenanceEnd::Failed)
        << step;
    EXPECT_EQ(columnHolder(), "鈴木") << step;
    EXPECT_EQ(errorHolders(), 1u) << step;
    EXPECT_EQ(server.processingNumber(server.user()), 0);
  }
}

}  // namespace
}  // namespace estimator::project::operations
