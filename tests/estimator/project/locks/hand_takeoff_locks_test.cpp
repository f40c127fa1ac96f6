// The hand take-off sheet locks: who counts as a holder, the take in one step, and a clear
// that releases only the caller's own lock.
#include <gtest/gtest.h>

#include "estimator/project/hand_takeoff_locks.h"
#include "tests/estimator/project/locks/lock_fixtures.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_database.h"

using platform::db::Connection;
using platform::db::Value;

namespace estimator::project {
namespace {

class HandTakeoffLocksTest : public ::testing::Test {
 protected:
  HandTakeoffLocksTest() {
    tests::createHandTakeoffLockTables(db);
    db.exec("INSERT INTO 手拾い一覧 (キー, 名称) VALUES (3, '土工事')");
    db.exec("INSERT INTO 手拾い排他 (キー, ユーザー名) VALUES (3, NULL)");
  }
  void holder(const std::optional<std::string>& user) {
    db.exec("UPDATE 手拾い排他 SET ユーザー名 = ?1 WHERE キー = 3", {platform::db::val(user)});
  }
  tests::TempDir dir;
  tests::TestDatabase store{dir.path(), "p"};
  Connection db = store.open();
  tests::ScriptedPrompt prompt;
  SheetHolder h;
};

TEST_F(HandTakeoffLocksTest, FreeHeldAndOwnSheets) {
  struct {
    std::optional<std::string> stored;
    bool free;
  } cases[] = {{std::nullopt, true}, {std::string(""), true}, {std::string("  "), true},
               {std::string("一郎"), true}, {std::string("二郎"), false}, {std::string(" 二郎"), false}};
  for (const auto& c : cases) {
    holder(c.stored);
    EXPECT_EQ(TeHiroi_HaitaCheck(db, 3, "一郎", h, prompt), c.free) << c.stored.value_or("Null");
  }
  EXPECT_EQ(h.user, "二郎");
  EXPECT_EQ(h.sheetName, "土工事");
  EXPECT_EQ(TeHiroi_InUseText(h), "ユーザー名： ｢二郎｣ が ｢土工事｣ データを編集中です。");
  // A holder whose program has ended holds nothing.
  EXPECT_TRUE(TeHiroi_HaitaCheck(db, 3, "一郎", h, prompt, [](std::string_view) { return false; }));
  // A key without a row is free, and taking it writes nothing.
  EXPECT_TRUE(TeHiroi_HaitaTake(db, 9, "一郎", h, prompt));
  EXPECT_TRUE(db.query("SELECT * FROM 手拾い排他 WHERE キー = 9").empty());
}

TEST_F(HandTakeoffLocksTest, TakeAndClear) {
  EXPECT_TRUE(TeHiroi_HaitaTake(db, 3, "一郎", h, prompt));
  EXPECT_FALSE(TeHiroi_HaitaTake(db, 3, "二郎", h, prompt));
  EXPECT_EQ(h.user, "一郎");
  EXPECT_TRUE(TeHiroi_HaitaClear(db, 3, "二郎", prompt));  // not his: stays
  EXPECT_EQ(db.query("SELECT ユーザー名 FROM 手拾い排他 WHERE キー = 3")[0].text("ユーザー名"), "一郎");
  EXPECT_TRUE(TeHiroi_HaitaClear(db, 3, "一郎", prompt));
  EXPECT_TRUE(TeHiroi_HaitaTake(db, 3, "二郎", h, prompt));
  EXPECT_TRUE(prompt.shown.empty());
}

TEST_F(HandTakeoffLocksTest, ADatabaseErrorRefuses) {
  db.exec("DROP TABLE 手拾い排他");
  EXPECT_FALSE(TeHiroi_HaitaCheck(db, 3, "一郎", h, prompt));
  EXPECT_FALSE(TeHiroi_HaitaTake(db, 3, "一郎", h, prompt));
  EXPECT_EQ(prompt.shown.size(), 2u);
}

}  // namespace
}  // namespace estimator::project
