#pragma once
// The users who may log in to a server: table ログイン of ＲＣ基本情報, with their stored
// passwords and their two rights. The login-user maintenance screen lists, adds, changes and
// deletes them here; the login check reads them.
//
// 権限２ holds the rights as text: position 1 "1" = right 1 (project operations of the project
// manager), position 2 "1" = right 2 (master management, which also guards this maintenance and
// the clearing of other users' lock rows); positions 3 to 20 are blanks.
//
// PASSWORD holds the salted hash of the password, never the password itself (the hashing
// routine is shared with the login check). A value in any other form is a plain password left
// from older data, accepted once by the login and then replaced by its hash. A password is
// hashed in the form passwordAsStored gives it (without blanks at either end), the form the
// login compares: a password given here as " abc " logs in as "abc" or " abc ".
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

namespace estimator::project {

// Up to 20 characters of name and 10 of password.
inline constexpr int kLoginNameMaxChars = 20;
inline constexpr int kPasswordMaxChars = 10;

struct LoginRights {
  bool right1 = false;  // 物件管理実行の権限
  bool right2 = false;  // ﾏｽﾀｰ管理実行の権限
};

// "1" or " " for each right, then 18 blanks.
std::string rightsText(const LoginRights& rights);
LoginRights parseRights(std::string_view text);

struct LoginUserRow {
  std::string name;  // trimmed
  LoginRights rights;
};

class LoginUsers {
 public:
  explicit LoginUsers(platform::db::Connection& basicInfo) : conn_(basicInfo) {}

  // Every user in name order (Set_UserName of the maintenance screen).
  std::vector<LoginUserRow> list();
  // Every user name in the order the table holds them (the login screen's list).
  std::vector<std::string> names();
  // Whether a row with that trimmed name exists (the duplicate test of the add dialog).
  bool exists(std::string_view name);
  // The rights of a user; no rights when the user has no row (KengenRead).
  LoginRights KengenRead(std::string_view name);

  // One INSERT: the trimmed name, the hashed password (the empty one included), the rights.
  // A duplicate name fails with platform::db::Error (Constraint).
  void add(std::string_view name, std::string_view password, const LoginRights& rights);
  // One UPDATE of the row with the trimmed name: the rights, and the password unless newPassword
  // is nothing (both password boxes left empty keep the stored one).
  void change(std::string_view name, const std::optional<std::string>& newPassword, const LoginRights& rights);
  // Deletes the row with the trimmed name.
  void remove(std::string_view name);

 private:
  platform::db::Connection& conn_;
};

}  // namespace estimator::project
