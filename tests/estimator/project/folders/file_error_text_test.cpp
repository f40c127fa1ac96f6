// What the user reads of a failed file operation: the file's own name and the cause in plain
// words, never the full path nor the library's English text.
#include <gtest/gtest.h>

#include <cerrno>

#include "estimator/project/file_error_text.h"
#include "platform/db/error.h"

namespace estimator::project {
namespace {

namespace fs = std::filesystem;

// Each row drives one run of the parameterized test: err becomes the error code and path the first
// path of a filesystem_error, and the message built from them must equal text in full. The label
// ends up in the test's name, so it must be unique and hold only letters and digits.
struct ErrorCase {
  const char* label;
  int err;
  const char* path;
  std::string text;
};
class FileErrorText : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(FileErrorText, NamesTheFileAndTheCause) {
  const ErrorCase& c = GetParam();
  // The English message and the second path are there as bait: neither may show up in the result,
  // which names only the first path's file.
  const fs::filesystem_error e("cannot copy file", fs::path(c.path), fs::path("/srv/other"),
                               std::error_code(c.err, std::generic_category()));
  EXPECT_EQ(fileErrorText(e), c.text);
  EXPECT_EQ(fileErrorText(e).find("/srv"), std::string::npos);
}

// "/srv/root/DATA/a/" ends in a slash, so its filename() is empty and the name "a" has to come
// from the part before it. EMLINK stands for a cause without wording of its own, which falls back
// to the error number.
INSTANTIATE_TEST_SUITE_P(
    Causes, FileErrorText,
    ::testing::Values(
        ErrorCase{"Missing", ENOENT, "/srv/root/DATA/Q80_a.mdf", "「Q80_a.mdf」が見つかりません。"},
        ErrorCase{"NoRight", EACCES, "/srv/root/DATA/Q80_a.mdf", "「Q80_a.mdf」を操作する権限がありません。"},
        ErrorCase{"DiskFull", ENOSPC, "/srv/root/DATA/Q80_a.mdf", "「Q80_a.mdf」を書き込む空き容量がありません。"},
        ErrorCase{"ReadOnly", EROFS, "/srv/root/DATA/Q80_a.mdf", "「Q80_a.mdf」は読み取り専用の場所にあるため書き込めません。"},
        ErrorCase{"Exists", EEXIST, "/srv/root/DATA/Q80_a.mdf", "「Q80_a.mdf」は既にあります。"},
        ErrorCase{"FolderNotEmpty", ENOTEMPTY, "/srv/root/DATA/a/", "「a」は空ではありません。"},
        ErrorCase{"Other", EMLINK, "/srv/root/DATA/Q80_a.mdf",
                  "「Q80_a.mdf」を操作できませんでした（エラー番号 " + std::to_string(EMLINK) + "）。"}),
    [](const ::testing::TestParamInfo<ErrorCase>& i) { return std::string(i.param.label); });

TEST(FileErrorTextOther, ABusyDatabaseIsSaidSoAnyOtherExceptionKeepsItsText) {
  // The exception's text carries a path, so the whole text must be replaced, not merely added to.
  EXPECT_EQ(fileErrorText(platform::db::Error(platform::db::ErrorKind::Busy, "database is locked: /srv/x.db")),
            "サーバーのデータベースが他の処理で使用中です。しばらくしてからやり直してください。");
  EXPECT_EQ(fileErrorText(std::runtime_error("計算情報がありません")), "計算情報がありません");
}

}  // namespace
}  // namespace estimator::project
