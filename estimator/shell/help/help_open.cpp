/*
 * Maps the active form to a PDF name and opens that file from the system folder, telling the user
 * when it is missing or will not open. Copying the shipped manuals into that folder is a separate
 * step that has to come earlier, because opening looks nowhere else. File names are kept as UTF-8
 * bytes and become paths only when the file is looked up.
 */
#include "estimator/shell/help/help_open.h"

#include <system_error>

#include "platform/files/disk/whole_file.h"

namespace estimator::shell::help {

namespace {

struct Manual {
  std::string_view form, file;
};

constexpr Manual kManuals[] = {
    {"Frm_G", "物件概要.pdf"},          {"Frm_G7_Sub222", "階基準.pdf"},     {"Frm_L1_H222", "基礎リスト.pdf"},
    {"Frm_L2_H222", "柱リスト.pdf"},     {"Frm_L3_H222", "梁リスト.pdf"},     {"Frm_L4_H222", "床一般リスト.pdf"},
    {"Frm_L7_H222", "壁リスト.pdf"},     {"Frm_L9_H222", "建具リスト.pdf"},   {"Frm_L10_H222", "階段リスト.pdf"},
    {"Frm_L14_H222", "パラリスト.pdf"},  {"Frm_H10_222", "雑資料拾い.pdf"},   {"Frm_H10A_222", "雑資料拾い.pdf"},
};

// Going through char8_t makes the path constructor read the bytes as UTF-8. Plain char would be
// taken in the platform's native narrow encoding, which can garble the Japanese names on Windows.
std::filesystem::path utf8Path(std::string_view s) {
  return std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(s.data()), s.size()));
}

}  // namespace

std::string manualFileOf(std::string_view activeForm) {
  for (const Manual& m : kManuals)
    if (m.form == activeForm) return std::string(m.file);
  return std::string(kGeneralManual);
}

int installManuals(const std::filesystem::path& shipped, const std::filesystem::path& systemFolder, std::string* error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(shipped, ec)) return 0;
  int put = 0;
  for (const fs::directory_entry& e : fs::directory_iterator(shipped, ec)) {
    std::error_code sec;
    // is_regular_file follows links, so links need their own test. The extension match is
    // case-sensitive: "A.PDF" is passed over.
    if (!e.is_regular_file(sec) || e.is_symlink(sec) || e.path().extension() != ".pdf") continue;
    const fs::path target = systemFolder / e.path().filename();
    // symlink_status does not follow a link, so a link at the target does not count as a regular
    // file and goes on to the copy.
    const fs::file_status there = fs::symlink_status(target, sec);
    if (fs::is_regular_file(there) && fs::last_write_time(target, sec) >= fs::last_write_time(e.path(), sec) && !sec)
      continue;  // as new as ours, or the office's own
    std::string why;
    // Only the first failure is kept in error, and text the caller left there is not overwritten.
    if (platform::files::disk::copyFileWhole(e.path(), target, &why)) ++put;
    else if (error && error->empty()) *error = why;
  }
  return put;
}

bool openOrSayWhere(const std::filesystem::path& file, const DocumentOpener& open, UserPrompt& prompt,
                    const std::string& title, const std::string& couldNot) {
  // Calling an empty std::function would throw, so it is tested first and treated as a failed
  // open.
  if (open && open(file)) return true;
  const std::u8string where = file.u8string();
  prompt.show({title, couldNot + "\n" + std::string(where.begin(), where.end()), PromptIcon::Exclamation});
  return false;
}

bool Help_Open(const std::filesystem::path& systemFolder, std::string_view activeForm, const DocumentOpener& open,
               UserPrompt& prompt) {
  const std::string file = manualFileOf(activeForm);
  const std::filesystem::path path = systemFolder / utf8Path(file);
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    prompt.show({"確認", "マニュアル「" + file + "」が見つかりません。", PromptIcon::Exclamation});
    return false;
  }
  return openOrSayWhere(path, open, prompt, "確認",
                        "マニュアル「" + file + "」を開けませんでした。PDF を表示するプログラムで次のファイルを開いてください。");
}

}  // namespace estimator::shell::help
