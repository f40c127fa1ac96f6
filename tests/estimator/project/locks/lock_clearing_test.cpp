#include "estimator/project/lock_clearing.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/estimator/project/locks/lock_fixtures.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_database.h"

using namespace estimator::project;
using platform::db::Connection;
using platform::db::Value;

namespace {

class LockClearingTest : public ::testing::Test {
 protected:
  LockClearingTest() {
    tests::createBasicInfoTables(db);
    for (const char* u : {"管理", "一郎", "二郎"}) db.exec("INSERT INTO 排他共通 VALUES (?1, '', '', 0)", {Value(std::string(u))});
    db.exec("INSERT INTO ログイン (ユーザー名, 権限２) VALUES ('管理', '11'), ('一郎', '1 '), ('二郎', ' 1')");
  }
  LockClearing clearing(const std::string& requester) {
    return LockClearing(db, requester, [this](std::string_view u) { return live.count(std::string(u)) > 0; }, prompt);
  }
  std::set<std::string> rows() {
    std::set<std::string> out;
    for (auto r : db.query("SELECT ユーザー名 FROM 排他共通")) out.insert(r.text("ユーザー名"));
    return out;
  }
  tests::TempDir dir;
  tests::TestDatabase store{dir.path(), "basic"};
  Connection db = store.open();
  tests::ScriptedPrompt prompt;
  std::set<std::string> live{"管理", "一郎", "二郎"};
};

struct ClearCase {
  const char* name;
  const char* requester;
  bool all;
  const char* login;
  std::vector<const char*> stale;  // users whose sessions have ended
  bool allowed;
  std::set<std::string> left;      // rows left afterwards
};

class ClearRightsTest : public LockClearingTest, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(ClearRightsTest, WhoMayClearWhat) {
  const ClearCase& c = GetParam();
  for (const char* s : c.stale) live.erase(s);
  EXPECT_EQ(clearing(c.requester).clear({c.all, c.login}), c.allowed);
  EXPECT_EQ(rows(), c.left);
  ASSERT_EQ(prompt.shown.size(), 1u) << tests::shownTexts(prompt);
  if (c.allowed) {
    EXPECT_EQ(prompt.shown[0].text, c.all ? "全てのユーザーの排他情報をクリアしました。"
                                          : "ユーザー名： ｢" + std::string(c.login) + "」の排他情報をクリアしました。");
  } else {
    EXPECT_EQ(prompt.shown[0].title, "確認");
    EXPECT_NE(prompt.shown[0].text.find("権限がありません"), std::string::npos);
  }
}

const ClearCase kClearCases[] = {
    {"OwnRowAlways", "一郎", false, "一郎", {}, true, {"管理", "二郎"}},
    {"OwnRowWithoutAnyRight", "二郎", false, "二郎", {}, true, {"管理", "一郎"}},
    {"AnotherLiveUserNeedsRight2", "一郎", false, "二郎", {}, false, {"管理", "一郎", "二郎"}},
    {"AnotherStaleUserIsALeftOver", "一郎", false, "二郎", {"二郎"}, true, {"管理", "一郎"}},
    {"Right2ClearsAnother", "二郎", false, "一郎", {}, true, {"管理", "二郎"}},
    {"AllNeedsRight2", "一郎", true, "", {}, false, {"管理", "一郎", "二郎"}},
    {"AllByRight2", "管理", true, "", {}, true, {}},
    {"AllWhenEveryOtherSessionEnded", "一郎", true, "", {"管理", "二郎"}, true, {}},
    {"LoginWithoutRowHasNoRight", "三郎", false, "一郎", {}, false, {"管理", "一郎", "二郎"}},
    {"ClearingALoginWithoutRowSucceeds", "管理", false, "三郎", {}, true, {"管理", "一郎", "二郎"}},
};

INSTANTIATE_TEST_SUITE_P(Table, ClearRightsTest, ::testing::ValuesIn(kClearCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LockClearingTest, AllWithoutRightKeepsAUserWhoLoggedInMeanwhile) {
  live = {"一郎"};
  LockClearing c = clearing("一郎");
  ASSERT_TRUE(c.mayClear({true, ""}));
  db.exec("INSERT INTO 排他共通 VALUES ('四郎', '', '', 0)");
  live.insert("四郎");
  // clear() asks again and refuses now that a live user is there.
  EXPECT_FALSE(c.clear({true, ""}));
  EXPECT_TRUE(rows().count("四郎"));
}

TEST_F(LockClearingTest, QuestionsAndLogins) {
  EXPECT_EQ(ExclusiveClear_Question({true, ""}), "システム全体の排他情報をｸﾘｱします。よろしいですか？");
  EXPECT_EQ(ExclusiveClear_Question({false, "一郎"}), "ﾛｸﾞｲﾝ [一郎] の排他情報をｸﾘｱします。よろしいですか？");
  EXPECT_EQ(clearing("管理").logins().size(), 3u);
}

TEST_F(LockClearingTest, DatabaseErrorRefuses) {
  db.exec("DROP TABLE 排他共通");
  EXPECT_FALSE(clearing("管理").clear({true, ""}));
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].title, "エラーメッセージ");
}

TEST(UsrViewHolders, EveryHeldColumnAndEveryOpenErrorList) {
  tests::TempDir dir;
  tests::TestDatabase store{dir.path(), "p"};
  Connection p = store.open();
  tests::createProjectLockTables(p);
  p.exec("UPDATE 物件排他 SET 概要１ = '一郎', 柱リスト = '一郎', 計算 = '二郎', 梁リスト = ''");
  p.exec("INSERT INTO エラー排他 VALUES ('一郎'), ('二郎')");
  tests::ScriptedPrompt prompt;
  auto holders = UsrView_Holders(p, prompt);
  ASSERT_EQ(holders.size(), 5u);
  EXPECT_EQ(holders[0].login, "一郎");
  EXPECT_EQ(holders[0].screen, "概要１");
  EXPECT_EQ(holders[1].screen, "柱リスト");
  EXPECT_EQ(holders[2].login, "二郎");
  EXPECT_EQ(holders[2].screen, "計算");
  EXPECT_EQ(holders[3].screen, "エラー表示");
  EXPECT_EQ(holders[4].login, "二郎");
  // A failing step shows its error; the list keeps what it gathered.
  p.exec("DROP TABLE エラー排他");
  holders = UsrView_Holders(p, prompt);
  EXPECT_EQ(holders.size(), 3u);
  EXPECT_EQ(prompt.shown.size(), 1u);
}

}  // namespace
