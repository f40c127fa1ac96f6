#include "estimator/project/archives/project_archive_save.h"

#include <algorithm>
#include <vector>

#include "estimator/project/file_error_text.h"
#include "estimator/project/shared_lock_table.h"
#include "platform/archive/lha.h"
#include "platform/db/lock_probe.h"
#include "platform/faults/kill_point.h"
#include "platform/text/sjis.h"
#include "platform/text/utf8_path.h"

namespace estimator::project::archives {

namespace fs = std::filesystem;
using shell::PromptIcon;

namespace {

constexpr std::size_t kNameLimit = 80;  // bytes of the typed title's name

std::string upperAscii(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return s;
}

// The work files of one step, removed however it ends.
struct WorkFiles {
  std::vector<fs::path> files;
  ~WorkFiles() {
    std::error_code ec;
    for (const fs::path& f : files) fs::remove(f, ec);
  }
};

}  // namespace

std::string saveExtension(SaveMode mode) { return mode == SaveMode::PlanData ? "F01" : "001"; }

SaveTitle checkSaveTitle(SaveMode mode, std::string_view chosenPath) {
  SaveTitle t;
  std::string path(chosenPath);
  path.erase(std::remove(path.begin(), path.end(), '\''), path.end());
  const std::size_t slash = path.find_last_of("/\\");
  const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string title = slash == std::string::npos ? path : path.substr(slash + 1);
  // Only "." and the extension: nothing to save. (A title of two full-width characters is four
  // bytes as well, and is a name.)
  if (path.empty() || title.empty() || (title.front() == '.' && platform::text::byteLength(title) == 4)) return t;
  const std::size_t dot = title.find_last_of('.');
  const std::string name = dot == std::string::npos ? title : title.substr(0, dot);
  const std::string extension = dot == std::string::npos ? "" : title.substr(dot + 1);
  t.outcome = SaveTitle::Outcome::Refused;
  if (platform::text::byteLength(name) > kNameLimit) {
    t.message = "ﾌｧｲﾙ名は" + std::to_string(kNameLimit) + "バイト以内の文字数で入力して下さい。";
    return t;
  }
  const std::string wanted = saveExtension(mode);
  if (dot != std::string::npos && upperAscii(extension) != wanted) {
    t.message = "拡張子は不用です。";
    return t;
  }
  if (name.empty()) {
    t.outcome = SaveTitle::Outcome::Nothing;
    return t;
  }
  t.outcome = SaveTitle::Outcome::Ok;
  t.name = name;
  t.path = platform::text::utf8Path(folder + std::string(kDbPrefix) + name + "." + (dot == std::string::npos ? wanted : extension));
  return t;
}

ProjectArchiveSave::ProjectArchiveSave(operations::OperationServices services) : s_(std::move(services)) {}

bool ProjectArchiveSave::open(std::string_view projectName) {
  const std::string db = std::string(kDbPrefix) + std::string(projectName);
  SharedLockTable locks(s_.basicInfo, s_.state.LoginUser, s_.prompt, s_.live);
  held_ = locks.HaitaCommon_Take(kArchiveSaveNumber, db, {db});
  return held_;
}

void ProjectArchiveSave::close() {
  if (held_) SharedLockTable(s_.basicInfo, s_.state.LoginUser, s_.prompt, s_.live).HaitaCommon_Reset();
  held_ = false;
}

fs::path ProjectArchiveSave::workFolder() const {
  const fs::path w = s_.state.localPath(s_.state.Temp2Dir);
  std::error_code ec;
  fs::create_directories(w, ec);
  return w;
}

SaveEnd ProjectArchiveSave::saveProject(std::string_view projectName, const fs::path& targetFolder,
                                        const std::string& name) {
  if (s_.onServer()) {
    s_.prompt.show({"ｴﾗｰﾒｯｾｰｼﾞ", "サーバーの物件は圧縮保存できません。", PromptIcon::Exclamation});
    return SaveEnd::Failed;
  }
  const std::string db = std::string(kDbPrefix) + std::string(projectName);
  const std::string base = std::string(kDbPrefix) + name;
  const fs::path source = s_.state.serverPath(s_.state.CurrentFolder) / platform::text::utf8Path(db + ".mdf");
  const fs::path work = workFolder();
  WorkFiles files;
  const fs::path copy = work / platform::text::utf8Path(base + ".mdf");
  const fs::path archive = work / platform::text::utf8Path(base + ".lzh");
  files.files = {copy, archive, fs::path(archive.string() + ".packing")};

  // The copy under the project's write lock: readers go on, nobody writes meanwhile.
  try {
    const auto lock = platform::db::FileLock::take(source, platform::db::FileLockMode::Write, lockWait);
    lock.copyTo(copy);
    platform::faults::killPoint("archive_save.copied");
  } catch (const std::exception& e) {
    s_.prompt.show({"ｴﾗｰﾒｯｾｰｼﾞ", "圧縮保存に失敗しました。ｼｽﾃﾑ再起動後に再度実行してください\n" + fileErrorText(e),
                    PromptIcon::Exclamation});
    return SaveEnd::Failed;
  }
  try {
    platform::archive::lhaCreate(archive, {{copy, base + ".mdf"}});
    if (!platform::archive::lhaValid(archive)) throw platform::archive::LhaError("圧縮ファイルを読み返せません");
    platform::faults::killPoint("archive_save.packed");
  } catch (const std::exception& e) {
    s_.prompt.show({"確認", std::string("圧縮処理に異常が発生しました。最初からやり直してください\n") + e.what(),
                    PromptIcon::None});
    return SaveEnd::Failed;
  }
  const SplitResult split =
      splitArchive(archive, targetFolder, base, partSize, PartPicture::Project, s_.prompt, {}, freeSpace);
  if (split.outcome == SplitOutcome::Failed) {
    s_.prompt.show({"確認", "保存処理中に異常が発生しました。最初からやり直してください", PromptIcon::None});
    return SaveEnd::Failed;
  }
  return split.outcome == SplitOutcome::Written ? SaveEnd::Saved : SaveEnd::Stopped;
}

SaveEnd ProjectArchiveSave::savePlanData(std::string_view setName, const fs::path& setFolder,
                                         const fs::path& targetFolder, const std::string& name) {
  const fs::path archive = workFolder() / platform::text::utf8Path(name + ".lzh");
  WorkFiles files;
  files.files = {archive, fs::path(archive.string() + ".packing")};
  std::vector<platform::archive::LhaSource> sources;
  try {
    // The set's ordinary files, no folders and no hidden files, in name order.
    std::vector<fs::path> listed;
    for (const auto& e : fs::directory_iterator(setFolder)) {
      const std::string file = platform::text::utf8Text(e.path().filename());
      if (e.is_regular_file() && !file.starts_with(".")) listed.push_back(e.path());
    }
    std::sort(listed.begin(), listed.end());
    for (const fs::path& p : listed) {
      std::string stored = platform::text::utf8Text(p.filename());
      if (!setName.empty() && stored.starts_with(setName)) stored = name + stored.substr(setName.size());
      sources.push_back({p, stored});
    }
    platform::archive::lhaCreate(archive, sources);
    if (!platform::archive::lhaValid(archive)) throw platform::archive::LhaError("圧縮ファイルを読み返せません");
  } catch (const std::exception& e) {
    s_.prompt.show({"確認", std::string("圧縮処理に異常が発生しました。最初からやり直してください\n") + e.what(),
                    PromptIcon::None});
    return SaveEnd::Failed;
  }
  const SplitResult split =
      splitArchive(archive, targetFolder, name, partSize, PartPicture::PlanData, s_.prompt, {}, freeSpace);
  if (split.outcome == SplitOutcome::Failed) {
    s_.prompt.show({"確認", "保存処理中に異常が発生しました。最初からやり直してください", PromptIcon::None});
    return SaveEnd::Failed;
  }
  return split.outcome == SplitOutcome::Written ? SaveEnd::Saved : SaveEnd::Stopped;
}

}  // namespace estimator::project::archives
