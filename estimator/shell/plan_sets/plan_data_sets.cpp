#include "estimator/shell/plan_sets/plan_data_sets.h"

#include <algorithm>
#include <map>
#include <optional>
#include <system_error>

#include "estimator/shell/field_text.h"
#include "estimator/shell/plan_sets/set_name_room.h"
#include "estimator/shell/plan_sets/set_work.h"
#include "platform/faults/kill_point.h"
#include "platform/files/file_error.h"
#include "platform/files/file_set.h"
#include "platform/files/new_folder.h"
#include "platform/files/set_reading.h"
#include "platform/files/whole_file.h"
#include "platform/text/utf8.h"
#include "platform/text/width.h"

namespace estimator::shell::plan_sets {

namespace fs = std::filesystem;
using shell::PromptAnswer;
using shell::PromptButtons;
using shell::PromptIcon;

namespace {

SetOutcome refused(SetField focus) { return {false, focus, true}; }

std::string upper(std::string_view s) { return platform::text::asciiUpper(s); }

}  // namespace

bool PlanDataSets::validSetName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return name.find_first_of("/\\") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

std::vector<std::string> PlanDataSets::names() const {
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(root_, ec))
    if (e.is_directory(ec) && !e.is_symlink(ec) && !isWorkEntry(root_, e.path().filename().string()))
      out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

std::string renamedSetFile(std::string_view fileName, std::string_view source, std::string_view target) {
  const std::string name(fileName);
  for (const char* ext : {".ini", ".dav", ".qpu"})
    if (name == std::string(source) + ext) return std::string(target) + ext;
  const std::string prefix = std::string(source) + "_";
  if (name.size() < 4 || name.compare(0, prefix.size(), prefix) != 0) return "";
  const std::string ext = upper(name.substr(name.size() - 4));
  if (ext != ".CSV" && ext != ".DRW" && ext != ".CSD" && ext != ".DRD" && ext != ".SYS") return "";
  const std::size_t last = name.rfind('_');
  if (last == 0 || last == std::string::npos) return "";
  return std::string(target) + name.substr(last);
}

namespace {

// A named step of a copy or a rename: its kill point, then the failure a test asks for there.
void passStep(const std::function<bool(std::string_view)>& failAt, std::string_view name, const fs::path& work) {
  platform::faults::killPoint("plan_sets." + std::string(name));
  if (failAt && failAt(name)) throw fs::filesystem_error(std::string(name), work, std::make_error_code(std::errc::io_error));
}

// The files of a copied set named after it renamed in the copy's work folder.
void renameSetFilesIn(platform::files::HeldFolder& folder, const std::string& source, const std::string& target) {
  std::vector<std::pair<fs::path, fs::path>> renames;
  for (const fs::path& name : folder.fileNames()) {
    const std::string to = renamedSetFile(name.string(), source, target);
    if (!to.empty()) renames.emplace_back(name, to);
  }
  for (const auto& [from, to] : renames) folder.renameFile(from, to);
}

// The entries of a set as a listing of the folder found them: a link as a file (a rename renames
// it itself, never followed; a reading refuses the set before its body sees one).
std::vector<SetEntry> entriesOf(const std::vector<platform::files::HeldFolder::Entry>& listed) {
  std::vector<SetEntry> out;
  for (const platform::files::HeldFolder::Entry& e : listed) out.push_back({e.name.string(), e.file || e.link, e.folder});
  return out;
}

// The entries of the set at its name, as a rename takes them.
std::vector<SetEntry> entriesAt(const fs::path& set) {
  return entriesOf(platform::files::HeldFolder(set, platform::files::HeldFolder::Existing::Held).entries());
}

}  // namespace

std::vector<std::pair<std::string, std::string>> setRenames(std::vector<SetEntry> entries, std::string_view source,
                                                            std::string_view target, SetMode mode, const fs::path& to) {
  // A whole-file write at work in the set (its temporary file) is no file of the set.
  std::erase_if(entries, [&](const SetEntry& e) { return platform::files::isTemporaryName(e.name) || (mode == SetMode::Copy && !e.file); });
  std::sort(entries.begin(), entries.end(), [](const SetEntry& a, const SetEntry& b) { return a.name < b.name; });
  std::vector<std::pair<std::string, std::string>> renames;
  std::map<std::string, std::vector<const SetEntry*>> byName;
  for (const SetEntry& e : entries) {
    const std::string renamed = e.file ? renamedSetFile(e.name, source, target) : "";
    if (!renamed.empty()) renames.emplace_back(e.name, renamed);
    byName[renamed.empty() ? e.name : renamed].push_back(&e);
  }
  for (const auto& [name, taking] : byName) {
    if (taking.size() < 2) continue;
    const auto keeps = std::find_if(taking.begin(), taking.end(), [&](const SetEntry* e) { return e->name == name; });
    if (keeps != taking.end())
      throw fs::filesystem_error("rename", to / name, std::make_error_code((*keeps)->folder ? std::errc::is_a_directory : std::errc::file_exists));
    std::string files;
    for (const SetEntry* e : taking) files += (files.empty() ? "「" : "と「") + e->name + "」";
    throw SetWorkError(mode == SetMode::Copy
                           ? "複写元の" + files + "は、複写先の名前がどちらも「" + name + "」になるため、複写できません。"
                           : "変更元の" + files + "は、新しい名前がどちらも「" + name + "」になるため、名前を変更できません。");
  }
  return renames;
}

SetOutcome PlanDataSets::copyRename(SetMode mode, std::string_view sourceText, std::string_view targetText) {
  const bool copy = mode == SetMode::Copy;
  const std::string source = shell::trimSpaces(sourceText);
  const std::string target = shell::trimSpaces(targetText);
  auto say = [&](const std::string& text, PromptIcon icon) { prompt_.show({"", text, icon}); };
  if (source.empty()) {
    say(copy ? "複写元ﾃﾞｰﾀ名を入力してください." : "変更元ﾃﾞｰﾀ名を入力してください.", PromptIcon::Exclamation);
    return refused(SetField::Source);
  }
  if (target.empty()) {
    say("新ﾃﾞｰﾀ名を入力してください.", PromptIcon::Exclamation);
    return refused(SetField::Target);
  }
  if (target.find_first_of("\\/:;,*?\"<>|_") != std::string::npos) {
    say("名前に次の文字は使用できません.\r\\/:,;*?\"<>|_", PromptIcon::Critical);
    return refused(SetField::Target);
  }
  if (target.find(' ') != std::string::npos || target.find("　") != std::string::npos) {
    say("名前にｽﾍﾟｰｽは使用できません.", PromptIcon::Critical);
    return refused(SetField::Target);
  }
  if (platform::text::holdsControl(target)) {
    say("新データ名に制御文字（タブ、改行など）は使えません。", PromptIcon::Critical);
    return refused(SetField::Target);
  }
  if (!validSetName(target)) {
    say("名前に次の文字は使用できません.\r\\/:,;*?\"<>|_", PromptIcon::Critical);
    return refused(SetField::Target);
  }
  if (isWorkEntryName(target)) {
    say("「" + target + "」は作業中のデータに使う名前です．新ﾃﾞｰﾀ名を変更して下さい．", PromptIcon::Exclamation);
    return refused(SetField::Target);
  }
  const fs::path from = root_ / source;
  std::error_code ec;
  // Work at work beside the sets (another user's copy or rename in flight) is no set to take.
  if (!validSetName(source) || !fs::is_directory(from, ec) || fs::is_symlink(from, ec) || isWorkEntry(root_, source)) {
    say("複写元ﾌｫﾙﾀﾞが存在しません.", PromptIcon::Critical);
    return refused(SetField::Source);
  }
  if (platform::text::toHalfWidth(source) == platform::text::toHalfWidth(target)) {
    say(copy ? "複写元ﾃﾞｰﾀ名と新ﾃﾞｰﾀ名が同じです." : "変更元ﾃﾞｰﾀ名と新ﾃﾞｰﾀ名が同じです.", PromptIcon::Critical);
    return refused(SetField::Target);
  }
  const fs::path to = root_ / target;
  if (fs::exists(fs::symlink_status(to, ec))) {
    say("同一名ﾃﾞｰﾀが既に存在します．新ﾃﾞｰﾀ名を変更して下さい．", PromptIcon::Exclamation);
    return refused(SetField::Target);
  }
  if (const std::string most = setNameTooLong(root_, target); !most.empty()) {
    say("新データ名が長すぎます。" + most + "以内で入力してください。", PromptIcon::Critical);
    return refused(SetField::Target);
  }
  if (!copy && source == target + std::string(workEnd(SetWork::Rename))) {
    say(renameAtWorkNameText(source, target), PromptIcon::Exclamation);
    return refused(SetField::Target);
  }

  // The source refused as a reading of it ends (platform/files/set_reading.h): a writer at work,
  // a damaged record, a link in it.
  auto refusedSource = [&](const platform::files::SetReadEnd& end) {
    say(platform::files::setRefusalText(end, from, (copy ? "複写元の伏図データ「" : "変更元の伏図データ「") + source + "」は",
                                        copy ? "複写できません" : "名前を変更できません"),
        end.read == platform::files::SetRead::AtWork ? PromptIcon::Exclamation : PromptIcon::Critical);
    return refused(SetField::Source);
  };
  try {
    if (copy) {
      // The source's files read as one save whole, its own files alone (platform/files/
      // set_reading.h): what a killed output or calculation left in it finished first; a set its
      // writer is still putting in place, or one with a link in it, is not copied; each file is
      // copied from the file the reading opened, never through a link; and a copy another save
      // came into as it was made is made again, so no new set holds files of two saves.
      const fs::path workName = root_ / (target + std::string(workEnd(SetWork::Copy)));
      auto step = [&](std::string_view name) { passStep(failAt, name, workName); };
      std::optional<SetWorkFolder> work;
      const platform::files::SetReadEnd read = platform::files::readSetWhole(from, [&](platform::files::SetFiles& set) {
        work.reset();
        // Two of the files it copies that would take one name in the copy refuse it before
        // anything is made, as they refuse a rename (a folder is not copied: in nobody's way).
        setRenames(entriesOf(set.entries()), source, target, mode, to);
        work.emplace(root_, target, SetWork::Copy, [&](std::string_view s) {
          if (s == "folder") step("copy_folder");
        });
        for (const fs::path& name : set.files()) {
          work->folder().copyOpenFile(set.open(name).fd(), from / name, name);
          platform::faults::killPoint("plan_sets.copy_file");
        }
      });
      if (!read.whole()) return refusedSource(read);
      renameSetFilesIn(work->folder(), source, target);
      step("copy_place");
      work->place(to);
      platform::faults::killPoint("plan_sets.copy_placed");
    } else {
      // The source's files as one whole set: what a killed output or calculation left in it
      // finished first; a set its writer is still putting in place is not renamed. A rename
      // reads no file: a link in the set goes with it as a link.
      if (!platform::files::settleForReading(from))
        return refusedSource({platform::files::fileSetRecordDamaged(from) ? platform::files::SetRead::Damaged
                                                                          : platform::files::SetRead::AtWork,
                              {}});
      // The set's folder itself given the new name (set_work.h renameSet). Two entries that would
      // take one name refuse the rename before anything is done.
      setRenames(entriesAt(from), source, target, mode, to);
      const fs::path workName = root_ / (target + std::string(workEnd(SetWork::Rename)));
      renameSet(root_, source, target, [&](std::string_view s) { passStep(failAt, s == "folder" ? "rename_folder" : "rename_place", workName); });
    }
  } catch (const SetBeingWritten&) {
    say("変更元の伏図データ「" + source + "」は書き込み中のため名前を変更できません。書き込みが終わってから、もう一度実行してください。",
        PromptIcon::Exclamation);
    return refused(SetField::Source);
  } catch (const fs::filesystem_error& e) {
    prompt_.show({"エラーメッセージ", platform::files::fileErrorText(e.code(), e.path1()), PromptIcon::Critical});
    return {false, SetField::None, false};
  } catch (const std::exception& e) {
    prompt_.show({"エラーメッセージ", e.what(), PromptIcon::Critical});
    return {false, SetField::None, false};
  }
  return {true, SetField::None, false};
}

bool PlanDataSets::remove(std::string_view nameText) {
  const std::string name(nameText);
  if (!validSetName(name)) return false;
  if (prompt_.show({"", "伏図ﾃﾞｰﾀ 「 " + name + " 」 を削除してもよろしいですか", PromptIcon::Question,
                    PromptButtons::YesNo, PromptAnswer::No}) != PromptAnswer::Yes)
    return false;
  const fs::path folder = root_ / name;
  auto failed = [&](int err) {
    prompt_.show({"", "伏図ﾃﾞｰﾀの削除に失敗しました（" + platform::files::fileErrorText({err, std::generic_category()}, folder) + "）",
                  PromptIcon::Critical});
    return false;
  };
  // The set held as it stands, never through a link: one another user moved away after the
  // question (a link or a file put in its place) is no set to delete, and one moved away while its
  // files go takes nothing of what is put at its name.
  std::optional<platform::files::HeldFolder> set;
  try {
    set.emplace(folder, platform::files::HeldFolder::Existing::Held);
  } catch (const fs::filesystem_error& e) {
    return failed(e.code().value());
  }
  platform::faults::killPoint("plan_sets.delete_held");
  // Its files through it (one that cannot go is passed over), then the folder at its name.
  try {
    if (const int err = set->removeWhole()) return failed(err);
  } catch (const fs::filesystem_error& e) {
    return failed(e.code().value());
  }
  return true;
}

}  // namespace estimator::shell::plan_sets
