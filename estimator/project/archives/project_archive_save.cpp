#include "estimator/project/archives/project_archive_save.h"

#include <algorithm>
#include <vector>

#include "estimator/data/file_mark.h"
#include "estimator/data/schema.h"
#include "estimator/project/archives/work_files.h"
#include "estimator/project/file_error_text.h"
#include "estimator/project/project_open.h"
#include "estimator/project/shared_lock_table.h"
#include "estimator/shell/db_objects.h"
#include "platform/archive/lha.h"
#include "platform/db/lock_probe.h"
#include "platform/faults/kill_point.h"
#include "platform/files/set_reading.h"
#include "platform/files/whole_file.h"
#include "platform/text/cp932.h"
#include "platform/text/sjis.h"
#include "platform/text/utf8_path.h"

namespace estimator::project::archives {

namespace fs = std::filesystem;
using shell::PromptIcon;

namespace {

constexpr std::size_t kNameLimit = 80;  // bytes of the typed title's name

// The side files of a project: its register row's management number, colour and remarks, each
// as its text or "Null".
std::vector<fs::path> writeSideFiles(platform::db::Connection& basicInfo, std::string_view project, const fs::path& work,
                                     const std::string& base) {
  const auto rows = basicInfo.query("SELECT 物件管理番号, 背景色, 備考 FROM DATATBL WHERE 物件名 = ?1",
                                    {platform::db::Value(std::string(project))});
  std::vector<fs::path> files;
  const char* columns[] = {"物件管理番号", "背景色", "備考"};
  for (int i = 0; i < 3; ++i) {
    std::string text = "Null";
    if (!rows.empty() && !platform::db::isNull(rows[0][columns[i]]))
      text = i == 1 ? sideFileColourText(platform::db::asInt(rows[0][columns[i]])) : platform::db::asText(rows[0][columns[i]]);
    const fs::path f = work / platform::text::utf8Path(base + ".00" + std::to_string(i + 1));
    files.push_back(f);
    platform::text::writeCp932File(f, text);
  }
  return files;
}

// The bulk save's messages of one project name it first.
class NamingPrompt : public shell::UserPrompt {
 public:
  NamingPrompt(shell::UserPrompt& inner, std::string prefix) : inner_(inner), prefix_(std::move(prefix)) {}
  shell::PromptAnswer show(const shell::Prompt& p) override {
    shell::Prompt named = p;
    named.text = prefix_ + p.text;
    return inner_.show(named);
  }

 private:
  shell::UserPrompt& inner_;
  std::string prefix_;
};

}  // namespace

std::string sideFileColourText(std::int64_t colour) { return (colour < 0 ? "" : " ") + std::to_string(colour) + " "; }

void copyDatabase(operations::OperationServices& services, const std::string& db, const fs::path& source,
                  const fs::path& copy, std::chrono::milliseconds lockWait) {
  if (services.onServer()) {
    std::error_code ec;
    fs::remove(copy, ec);
    const operations::ServerResult exported = services.server()->exportDatabase(db, copy);
    // A project the server does not hold is one the engine cannot reach, as an open of it says.
    if (exported.end == operations::ServerEnd::Missing)
      throw platform::db::Error(platform::db::ErrorKind::DbUnavailable, db + ": " + exported.error);
    if (!exported.done()) throw std::runtime_error(db + ": " + exported.error);
    return;
  }
  const auto lock = platform::db::FileLock::take(source, platform::db::FileLockMode::Write, lockWait);
  // A work file only packed on: renamed into place whole, never written through a link there.
  lock.copyTo(copy, platform::files::Sync::None);
}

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
  const std::string db = std::string(kDbPrefix) + std::string(projectName);
  const std::string base = std::string(kDbPrefix) + name;
  const fs::path source = s_.onServer() ? fs::path()
                                        : s_.state.serverPath(s_.state.CurrentFolder) / platform::text::utf8Path(db + ".mdf");
  const fs::path work = workFolder();
  WorkFiles files;
  const fs::path copy = work / platform::text::utf8Path(base + ".mdf");
  const fs::path archive = work / platform::text::utf8Path(base + ".lzh");
  files.files = {copy, archive, fs::path(archive.string() + ".packing")};

  // The copy under the project's write lock: readers go on, nobody writes meanwhile.
  const auto copied = [this] {
    if (onCopying) onCopying("");
  };
  if (onCopying) onCopying(std::string(projectName) + " 複写中");
  try {
    copyDatabase(s_, db, source, copy, lockWait);
    platform::faults::killPoint("archive_save.copied");
  } catch (const std::exception& e) {
    copied();
    const std::string text = bulk ? std::string(projectName) +
                                        "の圧縮保存に失敗しました。ｼｽﾃﾑ再起動後に再度実行してください。\r\n"
                                        "他のユーザが物件を編集中の可能性があります。"
                                  : std::string("圧縮保存に失敗しました。ｼｽﾃﾑ再起動後に再度実行してください");
    // A project whose file is gone, or is no database, is one to repair: said so under the message
    // as its opening says it.
    const std::string cause = shell::needsRepair(e) ? std::string(shell::kRepairHint) : fileErrorText(e);
    s_.prompt.show({"ｴﾗｰﾒｯｾｰｼﾞ", text + "\n" + cause, PromptIcon::Exclamation});
    return SaveEnd::Failed;
  }
  // The copy is read as an opening of the project first reads it (its marks and the tables a
  // project holds, the check before its upgrade): a database the engine cannot read is refused
  // as that opening refuses it, with the repair hint, and nothing is saved; its save would
  // restore as a project nobody can open.
  try {
    platform::db::Connection saved = platform::db::Connection::openReader(copy);
    data::requireKind(saved, data::templateName());
  } catch (const std::exception& e) {
    copied();
    NamingPrompt named(s_.prompt, bulk ? "物件「" + std::string(projectName) + "」: " : std::string());
    showOpenError(named, e);
    return SaveEnd::Failed;
  }
  const std::string trouble = bulk ? std::string(projectName) + "の処理に異常が発生しました。最初からやり直してください"
                                   : std::string("圧縮処理に異常が発生しました。最初からやり直してください");
  std::vector<platform::archive::LhaSource> members{{copy, base + ".mdf"}};
  if (sideFiles) {
    try {
      for (const fs::path& f : writeSideFiles(s_.basicInfo, projectName, work, base)) {
        files.files.push_back(f);
        members.push_back({f, base + platform::text::utf8Text(f.extension())});
      }
    } catch (const std::exception& e) {
      copied();
      const std::string text = bulk ? std::string(projectName) + " ファイルの修復が失敗しました。はじめからやり直してください"
                                    : trouble;
      s_.prompt.show({"確認", text + "\n" + e.what(), PromptIcon::None});
      return SaveEnd::Failed;
    }
  }
  copied();
  try {
    platform::archive::lhaCreate(archive, members);
    if (!platform::archive::lhaValid(archive)) throw platform::archive::LhaError("圧縮ファイルを読み返せません");
    platform::faults::killPoint("archive_save.packed");
  } catch (const std::exception& e) {
    s_.prompt.show({"確認", trouble + "\n" + e.what(), PromptIcon::None});
    return SaveEnd::Failed;
  }
  SplitStyle style;
  style.completionMessage = !bulk;
  if (onWriting) onWriting(true);
  const SplitResult split =
      splitArchive(archive, targetFolder, base, partSize, PartPicture::Project, s_.prompt, style, freeSpace);
  if (onWriting) onWriting(false);
  if (split.outcome == SplitOutcome::Failed) {
    s_.prompt.show({"確認", bulk ? trouble : std::string("保存処理中に異常が発生しました。最初からやり直してください"),
                    PromptIcon::None});
    return SaveEnd::Failed;
  }
  return split.outcome == SplitOutcome::Written ? SaveEnd::Saved : SaveEnd::Stopped;
}

SaveEnd ProjectArchiveSave::saveProjects(const std::vector<std::string>& projectNames, const fs::path& targetFolder) {
  if (projectNames.empty()) return SaveEnd::Stopped;
  SharedLockTable locks(s_.basicInfo, s_.state.LoginUser, s_.prompt, s_.live);
  for (const std::string& name : projectNames)
    if (!locks.Bukken_InUseCheck(std::string(kDbPrefix) + name)) return SaveEnd::Stopped;
  if (s_.prompt.show({"最終確認", std::to_string(projectNames.size()) + " 件の一括圧縮を実行します。よろしいですか",
                      PromptIcon::Question, shell::PromptButtons::YesNo}) != shell::PromptAnswer::Yes)
    return SaveEnd::Stopped;
  for (const std::string& name : projectNames) {
    // Held for its own save only: one another user opened since the check is refused here.
    if (!open(name)) return SaveEnd::Failed;
    const SaveEnd end = saveProject(name, targetFolder, name);
    close();
    if (end == SaveEnd::Failed) return SaveEnd::Failed;
  }
  s_.prompt.show({"確認", "圧縮ファイルの保存が終了しました。", PromptIcon::None});
  return SaveEnd::Saved;
}

SaveEnd ProjectArchiveSave::savePlanData(std::string_view setName, const fs::path& setFolder,
                                         const fs::path& targetFolder, const std::string& name) {
  const fs::path archive = workFolder() / platform::text::utf8Path(name + ".lzh");
  WorkFiles files;
  files.files = {archive, fs::path(archive.string() + ".packing")};
  try {
    // The set's files read as one save whole, its own files alone (platform/files/set_reading.h):
    // what a killed output or earthwork calculation left in it finished first; a set its writer
    // is still putting in place, or one with a link in it, is not saved; each file is packed from
    // the file the reading opened, never through a link; and a save another save of the set came
    // into as it was packed is packed again, so no save holds files of two saves or the swap's
    // own files.
    const platform::files::SetReadEnd read = platform::files::readSetWhole(setFolder, [&](platform::files::SetFiles& set) {
      // The set's ordinary files, no folders, no hidden files and no temporary file of a
      // whole-file write at work, in name order.
      std::vector<platform::archive::LhaSource> sources;
      for (const fs::path& file : set.files()) {
        const std::string shown = platform::text::utf8Text(file);
        if (shown.starts_with(".")) continue;
        std::string stored = shown;
        if (!setName.empty() && stored.starts_with(setName)) stored = name + stored.substr(setName.size());
        sources.push_back({setFolder / file, stored, [&set, file] {
                             platform::faults::killPoint("archive_save.plan_file");
                             return set.open(file).release();
                           }});
      }
      platform::archive::lhaCreate(archive, sources);
    });
    if (!read.whole()) {
      s_.prompt.show({"確認", platform::files::setRefusalText(read, setFolder, "伏図データ「" + std::string(setName) + "」は", "圧縮保存できません"),
                      read.read == platform::files::SetRead::AtWork ? PromptIcon::Exclamation : PromptIcon::Critical});
      return SaveEnd::Failed;
    }
    if (!platform::archive::lhaValid(archive)) throw platform::archive::LhaError("圧縮ファイルを読み返せません");
  } catch (const std::exception& e) {
    s_.prompt.show({"確認", std::string("圧縮処理に異常が発生しました。最初からやり直してください\n") + fileErrorText(e),
                    PromptIcon::None});
    return SaveEnd::Failed;
  }
  if (onWriting) onWriting(true);
  const SplitResult split =
      splitArchive(archive, targetFolder, name, partSize, PartPicture::PlanData, s_.prompt, {}, freeSpace);
  if (onWriting) onWriting(false);
  if (split.outcome == SplitOutcome::Failed) {
    s_.prompt.show({"確認", "保存処理中に異常が発生しました。最初からやり直してください", PromptIcon::None});
    return SaveEnd::Failed;
  }
  return split.outcome == SplitOutcome::Written ? SaveEnd::Saved : SaveEnd::Stopped;
}

}  // namespace estimator::project::archives
