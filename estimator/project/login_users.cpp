#include "estimator/project/login_users.h"

#include "platform/crypto/password.h"
#include "estimator/shell/field_text.h"

namespace estimator::project {

using platform::db::Value;

std::string rightsText(const LoginRights& rights) {
  return std::string(rights.right1 ? "1" : " ") + (rights.right2 ? "1" : " ") + std::string(18, ' ');
}

LoginRights parseRights(std::string_view text) {
  return {text.size() >= 1 && text[0] == '1', text.size() >= 2 && text[1] == '1'};
}

std::vector<LoginUserRow> LoginUsers::list() {
  std::vector<LoginUserRow> out;
  for (auto r : conn_.query("SELECT ユーザー名, 権限２ FROM ログイン ORDER BY ユーザー名"))
    out.push_back({shell::trimSpaces(platform::db::asText(r[0])), parseRights(platform::db::asText(r[1]))});
  return out;
}

std::vector<std::string> LoginUsers::names() {
  std::vector<std::string> out;
  for (auto r : conn_.query("SELECT ユーザー名 FROM ログイン ORDER BY rowid")) out.push_back(platform::db::asText(r[0]));
  return out;
}

bool LoginUsers::exists(std::string_view name) {
  return !conn_.query("SELECT 1 FROM ログイン WHERE ユーザー名 = ?1", {Value(shell::trimSpaces(name))}).empty();
}

LoginRights LoginUsers::KengenRead(std::string_view name) {
  auto rows = conn_.query("SELECT 権限２ FROM ログイン WHERE ユーザー名 = ?1", {Value(shell::trimSpaces(name))});
  if (rows.empty()) return {};
  return parseRights(platform::db::asText(rows[0][0]));
}

void LoginUsers::add(std::string_view name, std::string_view password, const LoginRights& rights) {
  conn_.exec("INSERT INTO ログイン (ユーザー名, PASSWORD, 権限２) VALUES (?1, ?2, ?3)",
             {Value(shell::trimSpaces(name)), Value(platform::crypto::hashPassword(platform::crypto::passwordAsStored(password))), Value(rightsText(rights))});
}

void LoginUsers::change(std::string_view name, const std::optional<std::string>& newPassword, const LoginRights& rights) {
  if (newPassword) {
    conn_.exec("UPDATE ログイン SET PASSWORD = ?1, 権限２ = ?2 WHERE ユーザー名 = ?3",
               {Value(platform::crypto::hashPassword(platform::crypto::passwordAsStored(*newPassword))), Value(rightsText(rights)), Value(shell::trimSpaces(name))});
  } else {
    conn_.exec("UPDATE ログイン SET 権限２ = ?1 WHERE ユーザー名 = ?2",
               {Value(rightsText(rights)), Value(shell::trimSpaces(name))});
  }
}

void LoginUsers::remove(std::string_view name) {
  conn_.exec("DELETE FROM ログイン WHERE ユーザー名 = ?1", {Value(shell::trimSpaces(name))});
}

}  // namespace estimator::project
