#include "platform/files/disk/file_error.h"

#include <cerrno>

#include "platform/files/disk/taken_file.h"
#include "platform/files/disk/whole_file.h"

namespace platform::files::disk {

namespace fs = std::filesystem;

namespace {

// The file's own name; a temporary file of a whole-file write is said as the file it is written
// for, and a file a run took under a work name as the file it was taken from, never by the name of
// the run's own.
std::string shownName(const fs::path& file) {
  fs::path p = file;
  if (p.filename().empty()) p = p.parent_path();
  const std::string name = p.filename().string();
  if (const std::string target = temporaryTarget(name); !target.empty()) return target;
  if (const std::string taken = takenFrom(name); !taken.empty()) return taken;
  return name;
}

std::string causeOf(const std::error_code& ec) {
  if (ec.category() != std::generic_category() && ec.category() != std::system_category())
    return "を操作できませんでした。";
  switch (ec.value()) {
    case ENOENT: return "が見つかりません。";
    case EACCES:
    case EPERM: return "を操作する権限がありません。";
    case ENOSPC:
    case EDQUOT: return "を書き込む空き容量がありません。";
    case EEXIST: return "は既にあります。";
    case EROFS: return "は読み取り専用の場所にあるため書き込めません。";
    case ENAMETOOLONG: return "の名前が長すぎます。";
    case ENOTEMPTY: return "は空ではありません。";
    case EBUSY:
    case ETXTBSY: return "は使用中です。";
    case EISDIR: return "はフォルダです。";
    case ENOTDIR: return "のあるべき場所がフォルダではありません。";
    // A link where a file is opened without following one.
    case ELOOP: return "はファイルではなくリンクです。";
    case EFBIG: return "が大きすぎて書き込めません。";
    case EIO: return "の読み書き中に装置のエラーが起きました。";
    case EXDEV: return "を別のドライブへ移せませんでした。";
    default: return "を操作できませんでした（エラー番号 " + std::to_string(ec.value()) + "）。";
  }
}

}  // namespace

std::string fileErrorText(const std::error_code& ec, const fs::path& file) {
  return "「" + shownName(file) + "」" + causeOf(ec);
}

}  // namespace platform::files::disk
