/*
 * Turns a typed path into an archive name and folder, then copies the chosen master databases into
 * the local work folder, packs them into one LZH archive and splits that into parts in the target
 * folder. The caller passes the name checked by checkMasterTitle on to save. Call open first and
 * go on only when it returns true, since save does not test the lock itself, and call close
 * afterwards. Copying, packing and splitting each end the save at their first failure, after a
 * message.
 */
#include "estimator/project/archives/master_archive_save.h"

#include <algorithm>

#include "estimator/project/connection_state.h"
#include "estimator/project/archives/work_files.h"
#include "estimator/project/file_error_text.h"
#include "estimator/project/shared_lock_table.h"
#include "platform/archive/lha.h"
#include "platform/faults/kill_point.h"
#include "platform/text/utf8_path.h"

namespace estimator::project::archives {

namespace fs = std::filesystem;
using shell::PromptIcon;

namespace {

constexpr std::size_t kMasterNameLimit = 36;  // characters of the typed title's name

std::size_t characters(std::string_view utf8) {
  // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), one per code point: "ｱb" is
  // four bytes and counts as 2.
  return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

const std::array<std::string_view, 12>& savedMasters() {
  static const std::array<std::string_view, 12> masters = {
      kPartStandardMaster, kAnchorageMaster, kUnitWeightMaster, kHookMaster,  kLossRateMaster,  kNameMaster,
      kStockLengthMaster,  kUsageMaster,     kStructureMaster,  kUnitMaster, kEarthworkMaster, kStandardValuesMaster};
  return masters;
}

SaveTitle checkMasterTitle(std::string_view chosenPath) {
  SaveTitle t;
  const std::string path(chosenPath);
  if (path.empty()) return t;
  const std::size_t slash = path.find_last_of("/\\");
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string title = path.substr(folder.size());
  // Only the last period splits off the extension, so "A.mdf.101" gives the name "A.mdf" and the
  // extension "101", while a plain "A.mdf" has the extension "mdf" and is refused below.
  const std::size_t dot = title.rfind('.');
  std::string name = dot == std::string::npos ? title : title.substr(0, dot);
  const std::string extension = dot == std::string::npos ? "" : title.substr(dot + 1);
  t.outcome = SaveTitle::Outcome::Refused;
  if (characters(name) > kMasterNameLimit) {
    t.message = "ﾌｧｲﾙ名は" + std::to_string(kMasterNameLimit) + "文字以下にして下さい。";
    return t;
  }
  if (dot != std::string::npos && upperAscii(extension) != "101") {
    t.message = "拡張子は不用です。";
    return t;
  }
  // The cut is at the first period, not at ".mdf": "A.B.mdf.101" becomes "A". It must come before
  // the period check, which would otherwise refuse every such name.
  if (upperAscii(name).find(".MDF") != std::string::npos) name = name.substr(0, name.find('.'));
  if (name.find('.') != std::string::npos) {
    t.message = "ファイル名にピリオド(.)は使えません。";
    t.ends = true;
    return t;
  }
  // Reached for a path that ends in a slash and for a bare ".101".
  if (name.empty()) name = std::string(kDefaultMasterSaveName);
  t.outcome = SaveTitle::Outcome::Ok;
  t.name = upperAscii(name);
  t.path = platform::text::utf8Path(folder + t.name + ".101");
  return t;
}

MasterArchiveSave::MasterArchiveSave(operations::OperationServices services) : s_(std::move(services)) {}

bool MasterArchiveSave::open() {
  held_ = SharedLockTable(s_.basicInfo, s_.state.LoginUser, s_.prompt, s_.live).HaitaCommon_Take(kMasterSaveNumber, "");
  return held_;
}

void MasterArchiveSave::close() {
  // Resets the lock row only when open took it, so close after a refused open, or a second close,
  // does nothing.
  if (held_) SharedLockTable(s_.basicInfo, s_.state.LoginUser, s_.prompt, s_.live).HaitaCommon_Reset();
  held_ = false;
}

SaveEnd MasterArchiveSave::save(const std::vector<std::string>& masters, const fs::path& targetFolder,
                                const std::string& name) {
  const fs::path work = s_.state.localPath(s_.state.Temp2Dir);
  std::error_code ec;
  fs::create_directories(work, ec);
  const fs::path archive = work / platform::text::utf8Path(name + ".LZH");
  WorkFiles files{{archive, fs::path(archive.string() + ".packing")}};
  std::vector<platform::archive::LhaSource> members;
  failedCopying_ = false;
  const auto copied = [this] {
    if (onCopying) onCopying("");
  };
  try {
    for (const std::string& db : masters) {
      if (onCopying) onCopying(db);
      // A name outside the list throws before a path is built from it, and ends the save through
      // the same handler as a failed copy.
      if (std::find(savedMasters().begin(), savedMasters().end(), db) == savedMasters().end())
        throw std::invalid_argument(db + " は保存できるマスターではありません");
      // On the server engine the source stays empty, because copyDatabase exports by database name
      // there.
      const fs::path source =
          s_.onServer() ? fs::path() : s_.state.serverPath(s_.state.MstDir) / platform::text::utf8Path(db + ".mdf");
      const fs::path copy = work / platform::text::utf8Path(db + ".mdf");
      // Listed before the copy starts, so that a copy that fails half-way is among the work files
      // too.
      files.files.push_back(copy);
      copyDatabase(s_, db, source, copy, lockWait);
      members.push_back({copy, db + ".mdf"});
    }
    platform::faults::killPoint("master_save.copied");
    copied();
  } catch (const std::exception& e) {
    copied();
    failedCopying_ = true;
    s_.prompt.show({"", "ファイルコピーが失敗しました。はじめからやり直してください\n" + fileErrorText(e), PromptIcon::Exclamation});
    return SaveEnd::Failed;
  }
  try {
    platform::archive::lhaCreate(archive, members);
    // The archive is read back before any part is written to the target folder; an unreadable one
    // is reported like a packing error.
    if (!platform::archive::lhaValid(archive)) throw platform::archive::LhaError("圧縮ファイルを読み返せません");
  } catch (const std::exception& e) {
    s_.prompt.show({"", std::string("ファイルの圧縮中にエラーが発生しました。最初からやり直してください\n") + e.what(),
                    PromptIcon::None});
    return SaveEnd::Failed;
  }
  SplitStyle style;
  style.title = "";
  style.mastersShortage = true;
  if (onWriting) onWriting(true);
  const SplitResult split = splitArchive(archive, targetFolder, name, partSize, PartPicture::Masters, s_.prompt, style, freeSpace);
  if (onWriting) onWriting(false);
  if (split.outcome == SplitOutcome::Failed) {
    s_.prompt.show({"", "処理に異常が発生しました。最初からやり直してください", PromptIcon::None});
    return SaveEnd::Failed;
  }
  // An end that is neither Failed nor Written becomes Stopped, with no message from here.
  return split.outcome == SplitOutcome::Written ? SaveEnd::Saved : SaveEnd::Stopped;
}

}  // namespace estimator::project::archives
