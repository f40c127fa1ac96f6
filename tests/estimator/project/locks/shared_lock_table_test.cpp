/*
 * Exercises the shared lock table 排他共通, where a user's row carries a processing number and two
 * file name columns, and where the numbers held decide whether a requested one may start. The
 * fixture gives the current user "me" a row with number 0 and hands SharedLockTable a scripted
 * prompt that records messages. Tests put other rows in place by plain SQL, call a routine, then
 * check its result, the row it left and the messages recorded. Two parameter tables cover the
 * conflict sets and the choice of column; single tests cover projects in use, clearing, logout,
 * name comparison and database errors.
 */
#include "estimator/project/shared_lock_table.h"

#include <gtest/gtest.h>

#include "tests/estimator/project/locks/lock_fixtures.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_database.h"

using estimator::project::SharedLockTable;
using platform::db::Connection;
using platform::db::Value;

namespace {

// The order of the members matters: store needs dir, db needs store, and locks is given db and
// prompt. The tables are created in the constructor body, after locks has been built, so building
// a SharedLockTable must not depend on 排他共通 being there.
class SharedLockTableTest : public ::testing::Test {
 protected:
  SharedLockTableTest() {
    tests::createBasicInfoTables(db);
    addRow("me", 0);
  }
  void addRow(const std::string& user, int number, const std::string& project = "", const std::string& ref = "") {
    // The statement names no columns, so the values follow the table's own order: user, project
    // file, reference file, and the number last, although number is the second parameter here.
    db.exec("INSERT INTO 排他共通 VALUES (?1, ?2, ?3, ?4)",
            {Value(user), Value(project), Value(ref), Value(std::int64_t{number})});
  }
  // Gives an empty result for a user without a row; tests that index [0] rely on the row being
  // there.
  platform::db::Rows row(const std::string& user) {
    return db.query("SELECT 処理番号, 物件ファイル名, 参照ファイル名 FROM 排他共通 WHERE ユーザー名 = ?1", {Value(user)});
  }
  tests::TempDir dir;
  tests::TestDatabase store{dir.path(), "basic"};
  Connection db = store.open();
  tests::ScriptedPrompt prompt;
  SharedLockTable locks{db, "me", prompt};
};

// ---- the conflict sets -------------------------------------------------------------------

struct ConflictCase {
  int requested;
  int heldByOther;
  // Expected answer when the current user asks for requested while the other user's row holds
  // heldByOther.
  bool refused;
};

class ConflictSetTest : public SharedLockTableTest, public ::testing::WithParamInterface<ConflictCase> {};

TEST_P(ConflictSetTest, CheckAndTakeAgree) {
  const ConflictCase c = GetParam();
  addRow("ほか", c.heldByOther);
  std::string message;
  // The check runs first because a successful take writes the requested number into the user's own
  // row, and own rows take part in the check. Asked afterwards, {2, 200, true} would be
  // unaffected, but {200, 201, false} would then meet its own 200 and be refused.
  EXPECT_EQ(locks.HaitaCommon_Check(c.requested, message), !c.refused);
  EXPECT_EQ(locks.HaitaCommon_Take(c.requested, "Q80_現場"), !c.refused);
  // A refused take must leave the row alone: {2, 200, true} ends with 0, {2, 3, false} with 2.
  EXPECT_EQ(row("me")[0].integer("処理番号"), c.refused ? 0 : c.requested);
  if (c.refused) {
    EXPECT_EQ(message, "ユーザー名： ｢ほか｣ が ｢" + estimator::project::HaitaCommon_ShoriName(c.heldByOther) + "｣ です。");
    ASSERT_EQ(prompt.shown.size(), 1u);  // the take shows the refusal; the check leaves it to the caller
    EXPECT_EQ(prompt.shown[0].text, message);
    EXPECT_EQ(prompt.shown[0].icon, estimator::shell::PromptIcon::Exclamation);
    EXPECT_EQ(prompt.shown[0].title, "");  // the program's title
  } else {
    EXPECT_TRUE(prompt.shown.empty()) << tests::shownTexts(prompt);
  }
}

// Each entry is requested, held, refused, and the order of the first two counts because the
// relation is not symmetric: 2 may start while 314 is held, but 314 is refused while 2 is held.
// The same goes for 2 and 402. A change to one direction therefore says nothing about the other.
constexpr ConflictCase kConflictCases[] = {
    // new project: refused by another new project, master maintenance anywhere and option work
    {2, 2, true}, {2, 3, false}, {2, 200, true}, {2, 211, true}, {2, 212, false}, {2, 213, false}, {2, 214, true},
    {2, 221, true}, {2, 230, true}, {2, 240, false}, {2, 304, true}, {2, 313, true}, {2, 314, false}, {2, 400, true},
    {2, 401, true}, {2, 402, false}, {2, 1, false},
    // standard change in overview 2
    {4, 2, false}, {4, 4, false}, {4, 215, true}, {4, 400, false},
    {6, 101, true}, {6, 104, false}, {6, 105, true}, {6, 108, true},
    // restoring and deleting evacuated data exclude each other, and both wait for a delete
    {106, 107, true}, {107, 106, true}, {106, 102, true}, {107, 102, true}, {106, 106, false}, {107, 107, false},
    {200, 200, true}, {200, 201, false}, {200, 230, true}, {200, 231, true}, {200, 232, false}, {200, 315, true},
    {205, 205, true}, {205, 206, false}, {205, 2, true}, {205, 4, true}, {205, 216, true}, {221, 221, true},
    {221, 220, false},
    {212, 2, false}, {212, 4, false}, {212, 212, true}, {212, 213, false}, {213, 315, true},
    {214, 245, true}, {215, 221, true}, {215, 306, false}, {214, 1, false},
    {217, 312, false}, {217, 314, true}, {218, 218, true}, {218, 217, false},
    {230, 231, false}, {231, 200, true}, {232, 312, false}, {232, 232, true}, {232, 200, false},
    {240, 241, false}, {243, 243, true}, {245, 313, true},
    {314, 245, false}, {315, 221, true}, {314, 2, true},
    // options: 400 waits for a master load (215), not a master save (214)
    {400, 215, true}, {400, 214, false}, {401, 400, false}, {401, 401, true}, {402, 402, true}, {402, 2, true},
    {402, 401, false},
    // numbers without a conflict set are never refused here
    {1, 1, false}, {101, 101, false}, {216, 215, false}, {404, 2, false}, {999, 2, false},
};

INSTANTIATE_TEST_SUITE_P(Table, ConflictSetTest, ::testing::ValuesIn(kConflictCases),
                         [](const auto& info) {
                           // The name is built from the pair alone, as in request2_held200, so a
                           // pair may stand in the table only once: gtest rejects duplicate test
                           // names.
                           return "request" + std::to_string(info.param.requested) + "_held" +
                                  std::to_string(info.param.heldByOther);
                         });

// There is no other user here: the user's own 215 is what refuses 400, the same pair as {400, 215,
// true} above. Skipping the current user's row in the check would break this.
TEST_F(SharedLockTableTest, OwnRowTakesPartInTheCheck) {
  db.exec("UPDATE 排他共通 SET 処理番号 = 215 WHERE ユーザー名 = 'me'");
  std::string message;
  EXPECT_FALSE(locks.HaitaCommon_Check(400, message));
  EXPECT_EQ(message, "ユーザー名： ｢me｣ が ｢マスター管理～ＦＤＤ読込 作業中｣ です。");
}

// A number without a name yields an empty string and no error, so the refusal text keeps its
// brackets with nothing between them. 109 and 306 have no name, 3 has one.
TEST_F(SharedLockTableTest, NumberWithoutNameShowsEmptyBrackets) {
  addRow("ほか", 109);
  EXPECT_EQ(estimator::project::HaitaCommon_RefusalText("ほか", 109), "ユーザー名： ｢ほか｣ が ｢｣ です。");
  EXPECT_EQ(estimator::project::HaitaCommon_ShoriName(306), "");
  EXPECT_EQ(estimator::project::HaitaCommon_ShoriName(3), "物件データの新規作成中");
}

// ---- which column the setting routines fill ------------------------------------------------

struct ColumnCase {
  bool shori;  // HaitaCommon_SetShori instead of HaitaCommon_Set
  int number;
  // Expected columns afterwards: "X" where the routine wrote, "P0" or "R0" where it left the old
  // value.
  const char* project;
  const char* reference;
};

class SetColumnTest : public SharedLockTableTest, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(SetColumnTest, FillsTheNumbersColumn) {
  const ColumnCase c = GetParam();
  // Both columns start with a marker, so a write to the wrong column and an unwanted clearing both
  // show. For {false, 5, "P0", "X"} only the reference column may change.
  db.exec("UPDATE 排他共通 SET 物件ファイル名 = 'P0', 参照ファイル名 = 'R0'");
  EXPECT_TRUE(c.shori ? locks.HaitaCommon_SetShori(c.number, "X") : locks.HaitaCommon_Set(c.number, "X"));
  auto r = row("me");
  EXPECT_EQ(r[0].integer("処理番号"), c.number);
  EXPECT_EQ(r[0].text("物件ファイル名"), c.project);
  EXPECT_EQ(r[0].text("参照ファイル名"), c.reference);
}

// The two routines map the same number differently: Set puts the name for 5 in the reference
// column and SetShori in the project column, while for 1 it is the other way round. Numbers such
// as 107 and 200 under Set, or 2 under SetShori, store the number and drop the name.
constexpr ColumnCase kColumnCases[] = {
    {false, 1, "X", "R0"},   {false, 4, "X", "R0"},   {false, 5, "P0", "X"},    {false, 106, "X", "R0"},
    {false, 107, "P0", "R0"}, {false, 110, "X", "R0"}, {false, 200, "P0", "R0"}, {false, 307, "X", "R0"},
    {false, 312, "P0", "R0"}, {true, 5, "X", "R0"},    {true, 106, "X", "R0"},   {true, 1, "P0", "X"},
    {true, 101, "P0", "X"},  {true, 105, "P0", "X"},  {true, 2, "P0", "R0"},
};

INSTANTIATE_TEST_SUITE_P(Table, SetColumnTest, ::testing::ValuesIn(kColumnCases), [](const auto& info) {
  return std::string(info.param.shori ? "SetShori" : "Set") + std::to_string(info.param.number);
});

// ---- the rest of the routines --------------------------------------------------------------

TEST_F(SharedLockTableTest, InUseCheckReportsAnyUserIncludingTheCurrentOne) {
  EXPECT_TRUE(locks.Bukken_InUseCheck("Q80_現場"));
  db.exec("UPDATE 排他共通 SET 処理番号 = 1, 物件ファイル名 = 'Q80_現場' WHERE ユーザー名 = 'me'");
  EXPECT_FALSE(locks.Bukken_InUseCheck("Q80_現場"));
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].text, "物件「Q80_現場」はユーザー名： ｢me｣ が ｢物件データにログイン中｣ です。");
  addRow("ほか", 5, "Q80_別", "Q80_参照");
  EXPECT_FALSE(locks.Bukken_InUseCheck("Q80_参照"));  // the reference column counts too
}

// Number 102 is compatible with the 1 held by the other user, as the second take shows, so the
// first refusal comes from the project name in the third argument alone.
TEST_F(SharedLockTableTest, TakeRefusesAProjectInUse) {
  addRow("ほか", 1, "Q80_現場");
  EXPECT_FALSE(locks.HaitaCommon_Take(102, "Q80_現場", {"Q80_現場"}));
  EXPECT_EQ(row("me")[0].integer("処理番号"), 0);
  EXPECT_TRUE(locks.HaitaCommon_Take(102, "Q80_他", {"Q80_他"}));
  EXPECT_EQ(row("me")[0].text("物件ファイル名"), "Q80_他");
}

TEST_F(SharedLockTableTest, TakeGivesBackARowClearedMeanwhile) {
  // With the row gone, an update alone would match nothing and the take would report a lock that
  // is recorded nowhere; the take has to put the row back.
  db.exec("DELETE FROM 排他共通");
  EXPECT_TRUE(locks.HaitaCommon_Take(2, "Q80_新"));
  auto r = row("me");
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].integer("処理番号"), 2);
  EXPECT_EQ(r[0].text("物件ファイル名"), "Q80_新");
  // The plain setting routine keeps to the user's row: without one it changes nothing.
  db.exec("DELETE FROM 排他共通");
  EXPECT_TRUE(locks.HaitaCommon_Set(1, "Q80_新"));
  EXPECT_TRUE(row("me").empty());
}

TEST_F(SharedLockTableTest, ResetAndLogout) {
  locks.HaitaCommon_Set(101, "Q80_現場");
  // A reset keeps the row and returns it to number 0 with no project, so the user still counts as
  // logged in. Only the logout below removes it.
  EXPECT_TRUE(locks.HaitaCommon_Reset());
  auto r = row("me");
  EXPECT_EQ(r[0].integer("処理番号"), 0);
  EXPECT_EQ(r[0].text("物件ファイル名"), "");
  // The logout stores the folder in the user's row of ログイン, so that row has to exist first.
  db.exec("INSERT INTO ログイン (ユーザー名) VALUES ('me')");
  EXPECT_TRUE(locks.Logout_User("DID8SVRC\\VIZ0\\DATA\\現場\\"));
  EXPECT_TRUE(row("me").empty());
  EXPECT_EQ(db.query("SELECT 物件フォルダ FROM ログイン")[0].text("物件フォルダ"), "DID8SVRC\\VIZ0\\DATA\\現場\\");
}

TEST_F(SharedLockTableTest, UserNamesCompareAsTheTableDoes) {
  // Case, width and surrounding blanks do not distinguish users.
  EXPECT_TRUE(locks.User_IsLoggedIn(" ME "));
  EXPECT_TRUE(locks.User_IsLoggedIn("ｍｅ"));
  EXPECT_FALSE(locks.User_IsLoggedIn("you"));
  addRow("O'Neil", 0);
  EXPECT_TRUE(locks.User_IsLoggedIn("O'Neil"));
}

TEST_F(SharedLockTableTest, OtherUserCheck) {
  EXPECT_TRUE(locks.OtherUser_Check());
  // Number 0 is enough: the other user only has to be logged in, not at work on anything.
  addRow("ほか", 0);
  EXPECT_FALSE(locks.OtherUser_Check());
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].text, "「ほか」がログインしているため、修復できません。");
}

// A check that cannot read the table refuses and shows the error; it never answers "free".
TEST_F(SharedLockTableTest, DatabaseErrorsRefuse) {
  db.exec("DROP TABLE 排他共通");
  std::string message = "untouched";
  EXPECT_FALSE(locks.HaitaCommon_Check(2, message));
  // The reason goes to the prompt and message stays as it was, so a caller has to go by the return
  // value and not by the text.
  EXPECT_EQ(message, "untouched");
  EXPECT_FALSE(locks.Bukken_InUseCheck("Q80_現場"));
  EXPECT_FALSE(locks.HaitaCommon_Take(2, "Q80_現場"));
  EXPECT_FALSE(locks.OtherUser_Check());
  EXPECT_FALSE(locks.HaitaCommon_Set(1, "x"));
  EXPECT_FALSE(locks.HaitaCommon_Reset());
  // This routine has no way to answer "unknown" in its result, so it throws and shows nothing.
  EXPECT_THROW(locks.User_IsLoggedIn("me"), platform::db::Error);
  // One message for each of the six calls that returned false; the one that threw adds none. Index
  // 5 is the reset, which uses the table's name as its title.
  ASSERT_EQ(prompt.shown.size(), 6u);
  for (std::size_t i = 0; i < prompt.shown.size(); ++i) {
    EXPECT_EQ(prompt.shown[i].icon, estimator::shell::PromptIcon::Critical);
    EXPECT_EQ(prompt.shown[i].title, i == 5 ? "排他共通" : "エラーメッセージ");
  }
}

}  // namespace
