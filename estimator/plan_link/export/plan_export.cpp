#include "estimator/plan_link/export/plan_export.h"

#include "estimator/plan_link/export/export_checks.h"
#include "estimator/plan_link/export/floor_tables.h"
#include "estimator/plan_link/export/section_records.h"
#include "estimator/plan_link/export/set_files.h"
#include "estimator/plan_link/new_set_name.h"
#include "estimator/shell/plan_sets/plan_data_sets.h"
#include "estimator/shell/plan_sets/set_name_room.h"
#include "estimator/shell/plan_sets/set_work.h"
#include "platform/faults/kill_point.h"
#include "platform/files/file_error.h"
#include "platform/files/file_set.h"
#include "platform/files/new_folder.h"
#include "platform/files/set_reading.h"
#include "platform/text/utf8.h"
#include "platform/text/width.h"

namespace estimator::plan_link::plan_export {

using shell::Prompt;
using shell::PromptAnswer;
using shell::PromptButtons;
using shell::PromptIcon;

namespace {

namespace fs = std::filesystem;

const char* const kNotWritten = "伏図データを出力できませんでした。\r";

// The set's CSV files (in any letter case), which go with an output after a storey change.
std::vector<std::string> csvFiles(const fs::path& folder) {
  std::error_code ec;
  std::vector<std::string> csv;
  for (const auto& e : fs::directory_iterator(folder, ec))
    if (e.is_regular_file() && platform::text::asciiUpper(e.path().extension().string()) == ".CSV")
      csv.push_back(e.path().filename().string());
  return csv;
}

// A new set: its files written into its work folder (under its owner record, through the folder
// as made, each on the disk), which then takes the set's name whole. "" when it did, else why not
// in the user's words.
std::string writeNewSet(const fs::path& root, const std::string& set, const std::vector<std::pair<std::string, std::string>>& files) {
  try {
    shell::plan_sets::SetWorkFolder work(root, set, shell::plan_sets::SetWork::Output);
    for (const auto& [name, bytes] : files) {
      work.folder().writeFile(name, bytes);
      platform::faults::killPoint("plan_export.file");
    }
    work.place(root / set);
    platform::faults::killPoint("plan_export.placed");
  } catch (const fs::filesystem_error& e) {
    return platform::files::fileErrorText(e.code(), e.path1());
  } catch (const shell::plan_sets::SetWorkError& e) {
    return e.what();
  }
  return "";
}

}  // namespace

int CadData_Out(platform::db::Connection& conn, const ExportTarget& target, shell::UserPrompt& prompt) {
  // A new set never takes a name of the work beside the sets; a set at such a name that an earlier
  // version let it take is written into as any set is, unless it is work at work.
  if (!shell::plan_sets::PlanDataSets::validSetName(target.setName)) return 1;
  if (platform::files::isRealFolder(target.root / target.setName) ? shell::plan_sets::isWorkEntry(target.root, target.setName)
                                                                   : shell::plan_sets::isWorkEntryName(target.setName))
    return 1;
  // A new set takes no name holding a control character, whoever gave it (the dialog refuses it too).
  if (platform::text::holdsControl(target.setName) && !platform::files::isRealFolder(target.root / target.setName)) {
    prompt.show({"", kControlInSetName, PromptIcon::Critical});
    return 1;
  }
  if (const std::string most = shell::plan_sets::setNameTooLong(target.root, target.setName);
      !most.empty() && !platform::files::isRealFolder(target.root / target.setName)) {
    prompt.show({"", tooLongSetNameText(most), PromptIcon::Exclamation});
    return 1;
  }
  const auto rows = shell::lookups::readStoreys(conn, {shell::lookups::StoreyOrder::Key, true});

  if (const auto msgs = KaiKijun_Check(rows); !msgs.empty()) {
    std::string text = "階基準ﾃﾞｰﾀが不正です.\r";
    for (const auto& m : msgs) text += m + "\r";
    prompt.show({"", text, PromptIcon::Information});
    return 1;
  }
  if (const auto clashes = Kabe_Check(conn, rows); !clashes.empty()) {
    std::string text = "壁ﾘｽﾄ と 地下壁ﾘｽﾄ の記号、階、壁厚が重複しています.\r\r";
    for (const auto& c : clashes) text += c + "\r";
    text += "\r該当する 壁ﾘｽﾄ または 地下壁ﾘｽﾄ の記号を変更して下さい. ";
    prompt.show({"", text, PromptIcon::Exclamation});
    return 1;
  }
  auto notWritten = [&](const std::string& why) {
    prompt.show({"", std::string(kNotWritten) + why, PromptIcon::Critical});
    return 1;
  };

  // The set's folder: the one there, or none, when the output makes the set. Any other thing at
  // the name (a link above all, which another user of the shared root may have planted) is
  // refused, so the files never go where it points.
  const auto folder = target.root / target.setName;
  std::error_code ec;
  platform::files::makeFolders(target.root, ec);
  if (ec) return notWritten(platform::files::fileErrorText(ec, target.root));
  const bool setThere = platform::files::isRealFolder(folder);
  if (!setThere && fs::exists(fs::symlink_status(folder, ec)))
    return notWritten(platform::files::fileErrorText(std::make_error_code(std::errc::not_a_directory), folder));
  std::vector<std::string> removed;
  if (setThere) {
    // What a killed output or calculation left in the set finished first: the storeys compared
    // are those of one whole set.
    try {
      platform::files::settleFileSet(folder);
    } catch (const fs::filesystem_error& e) {
      return notWritten(platform::files::fileErrorText(e.code(), e.path1()));
    }
    // The storey file it compares is read as a file of the set: a link at its name is none, and
    // refuses the output, named (the output's own files replace a link elsewhere in the set as
    // an entry, never following it).
    if (fs::is_symlink(folder / kStoreyFile)) return notWritten(platform::files::linkInSetText(kStoreyFile));
    if (const auto c = Kai_Compare(folder, rows); c.result != 0) {
      const Prompt ask{"", "前回編集時と階構成が違っています.\r\r" + c.text + "\r\rこのまま出力して編集しますか？", PromptIcon::Exclamation,
                       PromptButtons::OkCancel, PromptAnswer::Ok};
      if (prompt.show(ask) != PromptAnswer::Ok) return 1;
      removed = csvFiles(folder);
    }
  }

  // Every file at hand before the set is touched; the section-list file last.
  std::vector<std::pair<std::string, std::string>> files;
  try {
    files.emplace_back(kStoreyFile, setFileBytes(kStoreyFile, storeyFile(rows)));
    for (const auto& f : masterFiles(conn)) files.emplace_back(f.name, setFileBytes(f.name, f.lines));
    files.emplace_back("入力ﾃﾞｰﾀ.csv", setFileBytes("入力ﾃﾞｰﾀ.csv", projectFile(conn, target.setName, target.projectDbName)));
    const FloorLists floors = Kai_Read(rows);
    const SectionRecords records = List_Read_All(conn, floors, prompt);
    files.emplace_back(kSectionFile, setFileBytes(kSectionFile, Write_CSV_Danmen(records, floors)));
  } catch (const std::exception& e) {
    return notWritten(e.what());
  }
  if (!setThere) {
    const std::string why = writeNewSet(target.root, target.setName, files);
    return why.empty() ? 0 : notWritten(why);
  }
  // The editor's added marks are in the lists the section-list file now holds: they go with it.
  if (const auto added = findNoCase(folder, kAddedMarksFile); !added.empty()) removed.push_back(added.filename().string());
  std::string why;
  bool takenOver = false;
  platform::files::FileSetWrite how;
  how.removed = removed;
  how.error = &why;
  how.takenOver = &takenOver;
  if (!platform::files::writeFileSetWhole(folder, files, how))
    return notWritten(takenOver ? "伏図データ「" + target.setName + "」への書き込みを、あとから始まった別の出力（または全計算）が引き継ぎました。" : why);
  return 0;
}

}  // namespace estimator::plan_link::plan_export
