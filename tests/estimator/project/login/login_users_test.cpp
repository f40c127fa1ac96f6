/*
 * Checks how login users are written to and read back from the ログイン table: the rights text of
 * fixed length, names trimmed of blanks, hashed passwords, and changes to a row that is already
 * there. The database tests work on a file in a temporary folder of their own; they write through
 * the object under test and mostly read the raw columns with separate SQL, so that an error made
 * alike in writing and reading does not cancel out. The rights text is checked without a database,
 * over all four combinations.
 */
#include "estimator/project/login_users.h"

#include <gtest/gtest.h>

#include "platform/crypto/password.h"
#include "platform/db/error.h"
#include "tests/estimator/project/locks/lock_fixtures.h"
#include "tests/support/temp_dir.h"

using namespace estimator::project;
using platform::db::Connection;

namespace {

class LoginUsersTest : public ::testing::Test {
 protected:
  LoginUsersTest() : db(Connection::openFile(dir / "basic.mdf", false)) { tests::createBasicInfoTables(db); }
  // Takes the first row without asking whether there is one, so the name must have been added
  // before and be given in its trimmed form.
  std::string stored(const std::string& name) {
    return db.query("SELECT PASSWORD FROM ログイン WHERE ユーザー名 = ?1", {platform::db::Value(name)})[0].text("PASSWORD");
  }
  // The order of the members counts: the folder must exist before the connection opens a file in
  // it, and users is built on the open connection. Destruction runs the other way round.
  tests::TempDir dir;
  Connection db;
  LoginUsers users{db};
};

struct RightsCase {
  LoginRights rights;
  const char* text;
};

class RightsTextTest : public ::testing::TestWithParam<RightsCase> {};

// right1 has the first place and right2 the second, with a blank for a right not held: {false,
// true} gives a blank, "1" and 18 more blanks.
TEST_P(RightsTextTest, RoundTrip) {
  const RightsCase c = GetParam();
  EXPECT_EQ(rightsText(c.rights), c.text);
  EXPECT_EQ(rightsText(c.rights).size(), 20u);
  const LoginRights back = parseRights(c.text);
  EXPECT_EQ(back.right1, c.rights.right1);
  EXPECT_EQ(back.right2, c.rights.right2);
}

INSTANTIATE_TEST_SUITE_P(Table, RightsTextTest,
                         ::testing::Values(RightsCase{{true, true}, "11                  "},
                                           RightsCase{{false, true}, " 1                  "},
                                           RightsCase{{true, false}, "1                   "},
                                           RightsCase{{false, false}, "                    "}));

TEST_F(LoginUsersTest, AddStoresTheTrimmedNameAndAHash) {
  users.add("  一郎 ", "", {true, true});
  EXPECT_TRUE(users.exists("一郎"));
  EXPECT_TRUE(users.exists(" 一郎"));
  const std::string form = stored("一郎");
  EXPECT_TRUE(platform::crypto::isHashedPassword(form));  // the empty password is stored hashed too
  EXPECT_TRUE(platform::crypto::verifyPassword("", form));
  EXPECT_THROW(users.add("一郎", "x", {}), platform::db::Error);
}

TEST_F(LoginUsersTest, ListInNameOrderWithRights) {
  // Added in reverse, so that the order found below cannot be the order of insertion.
  users.add("b", "1", {false, true});
  users.add("a", "1", {true, false});
  auto list = users.list();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].name, "a");
  EXPECT_TRUE(list[0].rights.right1);
  EXPECT_FALSE(list[0].rights.right2);
  EXPECT_EQ(list[1].name, "b");
  EXPECT_TRUE(users.KengenRead("b").right2);
  EXPECT_FALSE(users.KengenRead("nobody").right1);  // no row, no rights
  EXPECT_FALSE(users.KengenRead("nobody").right2);
}

TEST_F(LoginUsersTest, ChangeKeepsThePasswordWhenNoneIsGiven) {
  users.add("一郎", "old", {true, true});
  const std::string before = stored("一郎");
  // nullopt leaves the PASSWORD column as it is, unlike the "" of the first test, which is a
  // password and gets hashed.
  users.change("一郎 ", std::nullopt, {false, true});
  EXPECT_EQ(stored("一郎"), before);
  EXPECT_EQ(db.query("SELECT 権限２ FROM ログイン")[0].text("権限２"), " 1                  ");
  users.change("一郎", std::string("new"), {true, true});
  EXPECT_TRUE(platform::crypto::verifyPassword("new", stored("一郎")));
  EXPECT_FALSE(platform::crypto::verifyPassword("old", stored("一郎")));
  // The login ignores blanks around the typed password; the stored hash is made the same way.
  users.change("一郎", std::string(" spaced "), {true, true});
  EXPECT_TRUE(platform::crypto::verifyPassword("spaced", stored("一郎")));
  users.remove(" 一郎 ");
  EXPECT_FALSE(users.exists("一郎"));
}

}  // namespace
