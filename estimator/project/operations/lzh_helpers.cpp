/*
 * Wraps the archive layer so that its exceptions end as messages to the user and plain return
 * values. Extraction passes the checks first, unpacks into a work folder inside the destination
 * and then moves the members out; compression adds to the archive and then looks whether it stands
 * on the disk. The results differ in meaning: the checks return -1 for success, extraction returns
 * 0, and compression returns false.
 */
#include "estimator/project/operations/lzh_helpers.h"

#include <system_error>

#include <unistd.h>

#include "estimator/shell/field_text.h"
#include "platform/archive/lha.h"

namespace estimator::project::operations {

namespace fs = std::filesystem;

using shell::PromptIcon;

namespace {

std::string utf8(const fs::path& p) {
  const std::u8string u = p.u8string();
  return std::string(reinterpret_cast<const char*>(u.data()), u.size());
}

// Goes one level deep and takes regular files only. Each file has an error code of its own, so one
// that cannot be removed does not stop the rest.
void emptyFolder(const fs::path& folder) {
  std::error_code ec;
  if (!fs::exists(folder, ec)) return;
  for (const auto& e : fs::directory_iterator(folder, ec)) {
    std::error_code fileEc;
    if (e.is_regular_file(fileEc)) fs::remove(e.path(), fileEc);
  }
  fs::remove(folder, ec);  // refused while a sub-folder or a locked file is left: it stays
}

}  // namespace

int Lzh_CheckVersion() { return -1; }
int Lzh_CheckRunning() { return 0; }

int Lzh_CheckArchive(const fs::path& archive, shell::UserPrompt& prompt) {
  if (platform::archive::lhaValid(archive)) return -1;
  prompt.show({"Check Archive Error",
               "ファイル " + utf8(archive) + " は LHx形式で圧縮されたファイルでないか、壊れている可能性があります。\n"
               "　ファイルの解凍は行われませんでした。",
               PromptIcon::Critical});
  return 0;
}

int Lzh_Extract(std::string_view command, const fs::path& archive, const fs::path& destination,
                shell::UserPrompt& prompt) {
  // A check passes with -1 but the extraction fails with -1. The archive check has shown its own
  // message by then, so nothing more is said here.
  if (Lzh_CheckVersion() != -1 || Lzh_CheckRunning() != 0 || Lzh_CheckArchive(archive, prompt) != -1) return -1;
  try {
    if (shell::trimSpaces(command) != "e") throw platform::archive::LhaError("unknown command");
    // "e": every member under its bare name, its stored folders dropped; a file of that name in
    // the destination is replaced.
    fs::create_directories(destination);
    // Inside the destination, so the moves below are renames within one folder tree, and named by
    // process: process 4321 unpacks into ".extracting-4321".
    const fs::path unpacked = destination / (".extracting-" + std::to_string(::getpid()));
    // Files left here by an earlier run with the same process number would otherwise be moved out
    // among this archive's members.
    fs::remove_all(unpacked);
    fs::create_directory(unpacked);
    // Removes the work folder on success and on an exception alike; the error code keeps the
    // destructor from throwing while another exception is under way.
    struct Gone {
      fs::path p;
      ~Gone() {
        std::error_code ec;
        fs::remove_all(p, ec);
      }
    } gone{unpacked};
    platform::archive::lhaExtractFlat(archive, unpacked);
    // Reached only when the whole archive was unpacked, so an extraction that throws has replaced
    // nothing in the destination.
    for (const auto& e : fs::directory_iterator(unpacked)) fs::rename(e.path(), destination / e.path().filename());
    return 0;
  } catch (const std::exception&) {
    prompt.show({"確認", "ファイルの解凍中にエラーが発生しました。ファイルは正常に解凍されていない可能性があります。",
                 PromptIcon::None});
    return -1;
  }
}

bool Lzh_Compress(std::string_view command, const fs::path& source, const fs::path& archive, shell::UserPrompt& prompt) {
  const std::string c = shell::trimSpaces(command);
  try {
    if (c != "a" && c != "a -r") throw platform::archive::LhaError("unknown command");
    // Without "-r" a folder is no source.
    if (c == "a" && fs::is_directory(source)) throw platform::archive::LhaError("folder");
    platform::archive::lhaAdd(source, archive);
  } catch (const std::exception&) {
    prompt.show({"", "ファイルの圧縮中にエラーが発生しました。", PromptIcon::None});
    return true;
  }
  std::error_code ec;
  // An add that threw nothing still counts as failed when no archive stands at the path.
  if (!fs::exists(archive, ec)) {
    prompt.show({"確認",
                 "ファイル圧縮中にｴﾗｰが発生しました。\n"
                 "物件ファイル名にスペース､または半角特殊記号（￥／：．；＊？\"＜＞｜）を使用している場合、\n"
                 "FDD保存が異常終了する場合があります。\n"
                 "物件ファイル名を変更後､再度FDD保存を実行して下さい。",
                 PromptIcon::Critical});
    return true;
  }
  return false;
}

fs::path lzhArchiveInFolder(const fs::path& source, const fs::path& folder) {
  std::string name = utf8(source.filename());
  // Drops three bytes and keeps the dot: "A.mdf" becomes "A." and then "A.lzh". A name shorter
  // than three bytes becomes just "lzh".
  name = name.size() >= 3 ? name.substr(0, name.size() - 3) : std::string();
  name += "lzh";
  return folder / fs::path(std::u8string(reinterpret_cast<const char8_t*>(name.data()), name.size()));
}

bool Lzh_CompressToFolder(std::string_view command, const fs::path& source, const fs::path& folder,
                          shell::UserPrompt& prompt) {
  return Lzh_Compress(command, source, lzhArchiveInFolder(source, folder), prompt);
}

std::string Lzh_FindMdf(const fs::path& archive) { return platform::archive::lhaFindMdf(archive); }

// An exception from working out the path or reading the folder ends here, so this clean-up never
// fails its caller.
void Del_ServerLzhTemp(const ConnectionState& state) {
  try {
    emptyFolder(state.serverPath(state.TempLzhDir));
  } catch (const std::exception&) {
  }
}

void Del_LocalLzhTemp(const ConnectionState& state) {
  try {
    emptyFolder(state.localPath(state.Temp2LzhDir));
  } catch (const std::exception&) {
  }
}

}  // namespace estimator::project::operations
