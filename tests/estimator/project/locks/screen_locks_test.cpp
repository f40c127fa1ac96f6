#include "estimator/project/screen_locks.h"

#include <gtest/gtest.h>

#include "tests/estimator/project/locks/lock_fixtures.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_database.h"

using estimator::project::HaitaRefusal;
using estimator::project::ScreenLocks;
using platform::db::Connection;
using platform::db::Value;

namespace {

class ScreenLocksTest : public ::testing::Test {
 protected:
  ScreenLocksTest() { tests::createProjectLockTables(db); }
  void hold(const std::string& column, const std::string& user) {
    db.exec("UPDATE 物件排他 SET \"" + column + "\" = ?1", {Value(user)});
  }
  std::string value(const std::string& column) {
    return db.query("SELECT \"" + column + "\" AS v FROM 物件排他 WHERE キー = 1")[0].text("v");
  }
  tests::TempDir dir;
  tests::TestDatabase store{dir.path(), "project"};
  Connection db = store.open();
  tests::ScriptedPrompt prompt;
  ScreenLocks locks{db, "me", prompt};
};

// ---- Haita_Check: which letter refuses ------------------------------------------------------

struct Holding {
  const char* column;
  const char* user;
};

struct CheckCase {
  const char* name;
  std::vector<Holding> held;
  int number;
  char letter;  // 0: the screen may open
  const char* holder;
};

class CheckTest : public ScreenLocksTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(CheckTest, LetterAndHolder) {
  const CheckCase& c = GetParam();
  for (const Holding& h : c.held) hold(h.column, h.user);
  std::string holder;
  char letter = 0;
  EXPECT_EQ(locks.Haita_Check(c.number, holder, letter), c.letter == 0);
  EXPECT_EQ(letter, c.letter);
  EXPECT_EQ(holder, c.letter ? c.holder : "");
  // The check-and-take answers the same and takes the lock only when free.
  HaitaRefusal refusal;
  EXPECT_EQ(locks.Haita_Take(c.number, &refusal), c.letter == 0);
  if (c.letter) {
    EXPECT_EQ(refusal.letter, c.letter);
    EXPECT_EQ(refusal.holder, c.holder);
  }
  EXPECT_TRUE(prompt.shown.empty()) << tests::shownTexts(prompt);
}

const CheckCase kCheckCases[] = {
    {"FreeProject", {}, 15, 0, ""},
    {"ListAndTakeOffOfOneElementAgree", {{"柱リスト", "me"}}, 26, 0, ""},
    {"OwnListDoesNotRefuseOwnScreen", {{"柱リスト", "me"}}, 15, 0, ""},
    {"TakeOffOfAnotherUser", {{"柱拾い", "ほか"}}, 26, 'a', "ほか"},
    {"CalculationRefusesAList", {{"計算", "ほか"}}, 15, 'b', "ほか"},
    {"CalculationRefusesTheErrorList", {{"計算", "ほか"}}, 41, 'a', "ほか"},
    {"OwnCalculationDoesNotRefuse", {{"計算", "me"}}, 15, 0, ""},
    {"PlanImportRefusesATakeOff", {{"伏図入力", "ほか"}}, 26, 'g', "ほか"},
    {"PlanImportLeavesAListAlone", {{"伏図入力", "ほか"}}, 15, 0, ""},
    {"PlanOutputRefusesAList", {{"伏図出力", "ほか"}}, 15, 'g', "ほか"},
    {"PlanOutputLeavesATakeOffAlone", {{"伏図出力", "ほか"}}, 26, 0, ""},
    {"PlanImportRefusedByOwnTakeOff", {{"柱拾い", "me"}}, 42, 'h', "me"},
    {"FloorStandardsSkipOwnOverview", {{"概要１", "me"}, {"計算", "ほか"}}, 7, 'c', "ほか"},
    {"FloorStandardsOverviewOfAnother", {{"概要１", "ほか"}}, 7, 'b', "ほか"},
    {"SimpleModeFloorStandards", {{"概要６", "ほか"}}, 776, 'b', "ほか"},
    {"SimpleModeFloorStandardsOtherOverview", {{"概要６", "ほか"}}, 771, 0, ""},
    {"StandardChangeIsABatchColumn", {{"計算基準変更", "ほか"}}, 1, 'g', "ほか"},
    {"BlanksAreFree", {{"柱リスト", "   "}}, 15, 0, ""},
    {"NamesCompareAsTheTableDoes", {{"柱リスト", "ＭＥ "}}, 15, 0, ""},
    {"Z9SecondScreen", {{"雑拾いＡ", "ほか"}}, 36, 'a', "ほか"},
    {"PlanImportRefusedByStairTakeOff", {{"階段拾い", "ほか"}}, 42, 'p', "ほか"},
    {"PlanOutputRefusedByOwnVoidList", {{"ボイドリスト", "me"}}, 43, 's', "me"},
    {"PlanEditingRefusedByPrinting", {{"印刷", "ほか"}}, 44, 'd', "ほか"},
    {"PlanEditingRefusedByOwnImport", {{"伏図入力", "me"}}, 44, 'b', "me"},
    {"OverviewTwo", {{"概要２", "ほか"}}, 2, 'a', "ほか"},
    {"DoorImportOnlyBatch", {{"柱リスト", "ほか"}, {"仕上建具取込", "ほか"}}, 40, 'd', "ほか"},
};

INSTANTIATE_TEST_SUITE_P(Table, CheckTest, ::testing::ValuesIn(kCheckCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Haita_CheckAll ---------------------------------------------------------------------------

struct CheckAllCase {
  const char* name;
  std::vector<Holding> held;
  std::vector<const char*> errorList;
  const char* message;  // "" : the job may start
};

class CheckAllTest : public ScreenLocksTest, public ::testing::WithParamInterface<CheckAllCase> {};

TEST_P(CheckAllTest, Message) {
  const CheckAllCase& c = GetParam();
  for (const Holding& h : c.held) hold(h.column, h.user);
  for (const char* u : c.errorList) db.exec("INSERT INTO エラー排他 VALUES (?1)", {Value(std::string(u))});
  std::string message;
  EXPECT_EQ(locks.Haita_CheckAll(message), std::string(c.message).empty());
  EXPECT_EQ(message, c.message);
  std::string taken;
  EXPECT_EQ(locks.Haita_TakeAll(36, taken), std::string(c.message).empty());
  EXPECT_EQ(value("計算"), std::string(c.message).empty() ? "me" : "");
}

const CheckAllCase kCheckAllCases[] = {
    {"Free", {}, {}, ""},
    {"OwnScreensDoNotRefuse", {{"柱リスト", "me"}, {"印刷", "me"}}, {}, ""},
    {"OwnErrorListRefuses", {}, {"me"}, "ユーザー名： ｢me｣ がエラー画面表示中です。"},
    {"BlankErrorListRowIsFree", {}, {"  "}, ""},
    {"ScreenOfAnother", {{"柱リスト", "ほか"}}, {}, "ユーザー名： ｢ほか｣ が ｢柱リスト｣ 画面を編集中です。"},
    {"JobOfAnother", {{"印刷", "ほか"}}, {}, "ユーザー名： ｢ほか｣ が ｢印刷｣ 処理中です。"},
    {"PlanColumnIsAJob", {{"伏図入力", "ほか"}}, {}, "ユーザー名： ｢ほか｣ が ｢伏図入力｣ 処理中です。"},
    {"FirstInTableOrder", {{"伏図入力", "ほか"}, {"柱リスト", "だれ"}}, {}, "ユーザー名： ｢だれ｣ が ｢柱リスト｣ 画面を編集中です。"},
    {"VoidSleeveAndPilesNotTested",
     {{"ボイドリスト", "ほか"}, {"スリーブリスト", "ほか"}, {"杭リスト", "ほか"}, {"杭拾い", "ほか"}},
     {},
     ""},
    {"QuorbellImport", {{"Quorbell取込", "ほか"}}, {}, "ユーザー名： ｢ほか｣ が ｢Quorbell取込｣ 画面を編集中です。"},
    {"FullWidthDigitColumn", {{"概要１", "ほか"}}, {}, "ユーザー名： ｢ほか｣ が ｢概要１｣ 画面を編集中です。"},
};

INSTANTIATE_TEST_SUITE_P(Table, CheckAllTest, ::testing::ValuesIn(kCheckAllCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- taking and releasing -----------------------------------------------------------------

TEST_F(ScreenLocksTest, ClearReleasesOnlyWhatTheUserHolds) {
  ASSERT_TRUE(locks.Haita_Take(15));
  EXPECT_EQ(value("柱リスト"), "me");
  EXPECT_TRUE(locks.Haita_Clear(15));
  EXPECT_EQ(value("柱リスト"), "");
  hold("柱リスト", "ほか");
  EXPECT_TRUE(locks.Haita_Clear(15));
  EXPECT_EQ(value("柱リスト"), "ほか");  // another user's lock stays
  EXPECT_FALSE(locks.Haita_Set(15));     // and is not taken over
  EXPECT_EQ(value("柱リスト"), "ほか");
}

TEST_F(ScreenLocksTest, ErrorListRowIsOnePerUser) {
  EXPECT_TRUE(locks.Haita_Set(41));
  EXPECT_TRUE(locks.Haita_Set(41));
  db.exec("INSERT INTO エラー排他 VALUES ('ほか')");
  EXPECT_EQ(db.query("SELECT * FROM エラー排他 WHERE ユーザー名 = 'me'").size(), 1u);
  EXPECT_TRUE(locks.Haita_Clear(41));
  auto rows = db.query("SELECT ユーザー名 FROM エラー排他");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].text("ユーザー名"), "ほか");
}

TEST_F(ScreenLocksTest, TakeChecksOneNumberAndTakesAnother) {
  // The Z9 second screen checks 36 and holds 雑拾いＡ (55); the simple-mode floor standards check
  // 771-776 and hold 階基準 (7).
  EXPECT_TRUE(locks.Haita_Take({36}, 55));
  EXPECT_EQ(value("雑拾いＡ"), "me");
  EXPECT_EQ(value("計算"), "");
  hold("概要３", "ほか");
  HaitaRefusal r;
  EXPECT_FALSE(locks.Haita_Take({771, 772, 773, 774, 775, 776}, 7, &r));
  EXPECT_EQ(r.number, 773);
  EXPECT_EQ(r.letter, 'b');
  EXPECT_EQ(r.column, "概要３");
  EXPECT_EQ(value("階基準"), "");
}

TEST_F(ScreenLocksTest, TakeRefusesAColumnOutsideItsReportList) {
  hold("Quorbell取込", "ほか");  // lock 54's check tests the batch columns only
  HaitaRefusal r;
  EXPECT_FALSE(locks.Haita_Take(54, &r));
  EXPECT_EQ(r.holder, "ほか");
  EXPECT_EQ(value("Quorbell取込"), "ほか");
}

TEST_F(ScreenLocksTest, LostRowIsPutBack) {
  db.exec("DELETE FROM 物件排他");
  EXPECT_TRUE(locks.Haita_Take(15));
  EXPECT_EQ(value("柱リスト"), "me");
}

TEST_F(ScreenLocksTest, OlderProjectWithoutQuorbellColumn) {
  db.execScript("DROP TABLE 物件排他; CREATE TABLE 物件排他 (キー int, 柱リスト varchar(40) COLLATE jtext, 計算 varchar(40));"
                "INSERT INTO 物件排他 (キー) VALUES (1);");
  std::string message;
  EXPECT_TRUE(locks.Haita_CheckAll(message));
  EXPECT_TRUE(locks.Haita_Take(54));  // nothing to hold, nothing refuses
  EXPECT_TRUE(locks.Haita_Take(15));
}

TEST_F(ScreenLocksTest, DatabaseErrorsRefuse) {
  db.exec("DROP TABLE 物件排他");
  std::string holder = "untouched", message = "untouched";
  char letter = 'z';
  EXPECT_FALSE(locks.Haita_Check(15, holder, letter));
  EXPECT_EQ(holder, "untouched");
  EXPECT_EQ(letter, 'z');
  EXPECT_FALSE(locks.Haita_CheckAll(message));
  EXPECT_EQ(message, "untouched");
  EXPECT_FALSE(locks.Haita_Take(15));
  EXPECT_FALSE(locks.Haita_TakeAll(36, message));
  ASSERT_EQ(prompt.shown.size(), 4u);
  for (const auto& p : prompt.shown) {
    EXPECT_EQ(p.title, "エラーメッセージ");
    EXPECT_EQ(p.icon, estimator::shell::PromptIcon::Critical);
  }
}

}  // namespace
