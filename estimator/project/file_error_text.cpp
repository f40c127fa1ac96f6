/*
 * Picks the user's text by the type of the exception: a moved data file, a file system error, a
 * busy or unreachable database, and otherwise the exception's own what(). recordFailureText only
 * swaps the path that a file system error is reported against and leaves the rest to
 * fileErrorText.
 */
#include "estimator/project/file_error_text.h"

#include <filesystem>

#include "estimator/project/project_files.h"
#include "platform/db/error.h"

namespace estimator::project {

std::string fileErrorText(const std::exception& e) {
  if (const auto* moved = dynamic_cast<const DataFileMoved*>(&e)) {
    std::string text = "物件「" + moved->project() + "」のファイルがほかの操作で移されたため、中止しました。";
    // The extra line appears only when the exception names a file that was kept aside.
    if (!moved->keptAside().empty()) text += "\n" + keptAsideText(moved->keptAside());
    return text;
  }
  if (const auto* fe = dynamic_cast<const std::filesystem::filesystem_error*>(&e))
    return platform::files::fileErrorText(fe->code(), fe->path1());
  if (const auto* de = dynamic_cast<const platform::db::Error*>(&e)) {
    switch (de->kind()) {
      case platform::db::ErrorKind::Busy:
        return "サーバーのデータベースが他の処理で使用中です。しばらくしてからやり直してください。";
      case platform::db::ErrorKind::Unreachable: return "サーバーに接続できません。";
      // Other kinds leave the switch and end at e.what() below.
      default: break;
    }
  }
  return e.what();
}

std::string keptAsideText(std::string_view name) {
  return "「" + std::string(name) + "」に置かれていたファイルは、その名前がふさがっていたため、名前が空くまで別に残してあります。";
}

std::string recordFailureText(const std::exception& e, const std::filesystem::path& folder) {
  if (const auto* fe = dynamic_cast<const std::filesystem::filesystem_error*>(&e)) return platform::files::fileErrorText(fe->code(), folder);
  return fileErrorText(e);
}

}  // namespace estimator::project
