/*
 * Turns an exception into one sentence for the user by testing its type from the specific to the
 * general. A database error is judged by its engine code first and by its kind second, file system
 * and other system errors by their errno value. filesystem_error derives from system_error, so it
 * must be tested before it or the path it carries would be lost. A file name found in the error
 * wins over the caller's fileName.
 */
#include "estimator/project/failure_cause.h"

#include <sqlite3.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/db/error.h"

namespace estimator::project {

namespace {

// The file a database error names at its end, "… (Q80_物件.mdf)" or "… (/root/…/Q80_物件.mdf)".
std::string fileNamedBy(const std::string& what) {
  if (what.empty() || what.back() != ')') return {};
  const std::size_t open = what.rfind(" (");
  if (open == std::string::npos) return {};
  // For "x (a.db)" the size is 8 and open is 1, so the text starts at 3 and is 8 - 1 - 3 = 4 long:
  // "a.db".
  const std::string inside = what.substr(open + 2, what.size() - open - 3);
  if (inside.find(".mdf") == std::string::npos && inside.find(".db") == std::string::npos) return {};
  return std::filesystem::path(inside).filename().string();
}

std::string quoted(std::string_view file) { return "「" + std::string(file) + "」"; }

std::string fromErrno(int err, std::string_view file) {
  switch (err) {
    case ENOENT: return quoted(file) + "が見つかりません。";
    case EACCES:
    case EPERM: return quoted(file) + "を使う権限がありません。";
    case EROFS: return quoted(file) + "に書き込めません（読み取り専用です）。";
    case ENOSPC:
    case EDQUOT: return "ディスクに空きがないため、" + quoted(file) + "に書き込めません。";
    case EIO: return quoted(file) + "の読み書きに失敗しました（装置のエラー）。";
    default: return quoted(file) + "を扱えません（システムエラー " + std::to_string(err) + "）。";
  }
}

}  // namespace

std::string Failure_Cause(const std::exception& e, std::string_view fileName) {
  if (const auto* db = dynamic_cast<const platform::db::Error*>(&e)) {
    // Already in the user's words, naming the file it lacks the right to.
    if (db->kind() == platform::db::ErrorKind::NoRight) return db->what();
    const std::string named = fileNamedBy(db->what());
    // file may be a view into named, so named has to live until the sentence is built.
    const std::string_view file = named.empty() ? fileName : std::string_view(named);
    // The low byte is SQLite's primary code: the extended SQLITE_IOERR_READ, 266, gives 266 & 0xff
    // = 10, which is SQLITE_IOERR.
    switch (db->engineCode() & 0xff) {
      case SQLITE_NOTADB: return quoted(file) + "はデータベースファイルではないか、壊れています。";
      case SQLITE_CORRUPT: return quoted(file) + "が壊れています。";
      case SQLITE_READONLY: return quoted(file) + "に書き込めません（読み取り専用です）。";
      case SQLITE_FULL: return "ディスクに空きがないため、" + quoted(file) + "に書き込めません。";
      case SQLITE_IOERR: return quoted(file) + "の読み書きに失敗しました。";
      case SQLITE_PERM:
      case SQLITE_AUTH: return quoted(file) + "を使う権限がありません。";
      case SQLITE_BUSY:
      case SQLITE_LOCKED: return quoted(file) + "は他のユーザーが長く使用中です。しばらくしてからやり直して下さい。";
      case SQLITE_CANTOPEN: return quoted(file) + "を開けません。";
      default: break;
    }
    // Reached only when the engine code matched none of the cases above.
    switch (db->kind()) {
      case platform::db::ErrorKind::Unreachable: return "サーバーのフォルダに接続できません。";
      case platform::db::ErrorKind::DbUnavailable: return quoted(file) + "を開けません。";
      case platform::db::ErrorKind::NoRow: return quoted(file) + "に必要なデータがありません。";
      default: return quoted(file) + "の内容が正しくありません。";
    }
  }
  if (const auto* fs = dynamic_cast<const std::filesystem::filesystem_error*>(&e)) {
    const std::string named = fs->path1().filename().string();
    return fromErrno(fs->code().value(), named.empty() ? fileName : std::string_view(named));
  }
  if (const auto* sys = dynamic_cast<const std::system_error*>(&e)) return fromErrno(sys->code().value(), fileName);
  return quoted(fileName) + "を扱えません。";
}

}  // namespace estimator::project
