#include "estimator/plan_link/export/plan_export.h"

#include "estimator/plan_link/export/export_checks.h"
#include "estimator/plan_link/export/floor_tables.h"
#include "estimator/plan_link/export/section_records.h"
#include "estimator/plan_link/export/set_files.h"
#include "estimator/shell/plan_sets/plan_data_sets.h"
#include "platform/files/file_error.h"
#include "platform/files/new_folder.h"
#include "platform/text/width.h"

namespace estimator::plan_link::plan_export {

using shell::Prompt;
using shell::PromptAnswer;
using shell::PromptButtons;
using shell::PromptIcon;

namespace {

const char* const kNotWritten = "伏図データを出力できませんでした。\r";

// The set's folder to write into: the one there, or a new one made where nothing stood. Any
// other thing at the name (a link above all, which another user of the shared root may have
// planted) is refused, so the files never go where it points. "" when the folder is ready, else
// why not in the user's words.
std::string setFolder(const std::filesystem::path& folder) {
  std::error_code ec;
  std::filesystem::create_directories(folder.parent_path(), ec);
  if (ec) return platform::files::fileErrorText(ec, folder.parent_path());
  if (platform::files::isRealFolder(folder)) return "";
  if (std::filesystem::exists(std::filesystem::symlink_status(folder, ec)))
    return platform::files::fileErrorText(std::make_error_code(std::errc::not_a_directory), folder);
  try {
    platform::files::makeNewFolder(folder);
  } catch (const std::filesystem::filesystem_error& e) {
    return platform::files::fileErrorText(e.code(), folder);
  }
  return "";
}

void deleteCsvFiles(const std::filesystem::path& folder) {
  std::error_code ec;
  std::vector<std::filesystem::path> csv;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec))
    if (e.is_regular_file() && platform::text::asciiUpper(e.path().extension().string()) == ".CSV") csv.push_back(e.path());
  for (const auto& p : csv) std::filesystem::remove(p);
}

}  // namespace

int CadData_Out(platform::db::Connection& conn, const ExportTarget& target, shell::UserPrompt& prompt) {
  if (!shell::plan_sets::PlanDataSets::validSetName(target.setName)) return 1;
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

  const auto folder = target.root / target.setName;
  if (const std::string why = setFolder(folder); !why.empty()) {
    prompt.show({"", std::string(kNotWritten) + why, PromptIcon::Critical});
    return 1;
  }
  if (const auto c = Kai_Compare(folder, rows); c.result != 0) {
    const Prompt ask{"", "前回編集時と階構成が違っています.\r\r" + c.text + "\r\rこのまま出力して編集しますか？", PromptIcon::Exclamation,
                     PromptButtons::OkCancel, PromptAnswer::Ok};
    if (prompt.show(ask) != PromptAnswer::Ok) return 1;
    deleteCsvFiles(folder);
  }

  try {
    writeSetFile(folder, kStoreyFile, storeyFile(rows));
    for (const auto& f : masterFiles(conn)) writeSetFile(folder, f.name, f.lines);
    writeSetFile(folder, "入力ﾃﾞｰﾀ.csv", projectFile(conn, target.setName, target.projectDbName));
    const FloorLists floors = Kai_Read(rows);
    const SectionRecords records = List_Read_All(conn, floors, prompt);
    writeSetFile(folder, kSectionFile, Write_CSV_Danmen(records, floors));
  } catch (const std::exception& e) {
    prompt.show({"", std::string(kNotWritten) + e.what(), PromptIcon::Critical});
    return 1;
  }
  // Only now that the section-list file is whole: the editor's added marks are in the lists.
  if (const auto added = findNoCase(folder, kAddedMarksFile); !added.empty()) std::filesystem::remove(added);
  return 0;
}

}  // namespace estimator::plan_link::plan_export
