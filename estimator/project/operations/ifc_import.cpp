#include "estimator/project/operations/ifc_import.h"

#include <algorithm>
#include <memory>
#include <system_error>
#include <vector>

#include "platform/db/server_root.h"
#include "platform/faults/kill_point.h"
#include "platform/files/new_folder.h"
#include "platform/text/width.h"

namespace estimator::project::operations {

namespace fs = std::filesystem;

namespace {

std::string slashes(std::string_view s) {
  std::string out(s);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

std::string text(const fs::path& p) {
  const std::u8string u = p.u8string();
  return std::string(reinterpret_cast<const char*>(u.data()), u.size());
}

fs::path utf8(std::string_view s) { return fs::path(std::u8string(reinterpret_cast<const char8_t*>(s.data()), s.size())); }

// Whether the names below TEMP lead into one of TEMP's own folders (the server root's folders that
// lie in it), each name compared without regard to letter case, as a shared folder may take it.
bool inTempsOwnFolder(const ConnectionState& state, const fs::path& temp, const std::vector<fs::path>& names) {
  for (const std::string& folder : platform::db::ServerFolders::all()) {
    const fs::path own = state.serverPath(folder);
    const auto [below, inTemp] = std::mismatch(temp.begin(), temp.end(), own.begin(), own.end());
    if (below != temp.end() || inTemp == own.end()) continue;
    const std::vector<fs::path> ownNames(inTemp, own.end());
    if (ownNames.size() <= names.size() &&
        std::equal(ownNames.begin(), ownNames.end(), names.begin(), [](const fs::path& a, const fs::path& b) {
          return platform::text::asciiUpper(text(a)) == platform::text::asciiUpper(text(b));
        }))
      return true;
  }
  return false;
}

}  // namespace

fs::path converterFolder(std::string_view installPath, std::string_view below) {
  std::string folder = slashes(installPath);
  if (folder.empty() || folder.back() != '/') folder += '/';
  return utf8(folder + slashes(below));
}

fs::path converterExchangeFile(const ConnectionState& state) {
  return state.localPath(state.LocalRoot + "\\TEMP\\BIMCONVERTFILE.tsv");
}

fs::path converterLogFile(const ConnectionState& state) { return state.localPath(state.LocalRoot + "\\TEMP\\BIM.log"); }

ConverterCall ifcConvertCall(const ConnectionState& state, std::string_view installPath, std::string_view title) {
  return {converterFolder(installPath, "TZRBIM\\SYSTEM\\Lomat_ACT.exe"),
          {"0", std::string(title), text(converterExchangeFile(state)), text(state.serverPath(state.TempDir)),
           text(converterFolder(installPath, "TZRBIM\\INI\\"))}};
}

ConverterCall ifcImportCall(const ConnectionState& state, std::string_view installPath, std::string_view title,
                            std::string_view projectDbName, const platform::db::Credentials& login) {
  return {converterFolder(installPath, "TZRBIM\\SYSTEM\\Lomat_ACT.exe"),
          {"1", std::string(title), "0", text(converterExchangeFile(state)), state.ServerName, login.role, login.password,
           std::string(projectDbName), text(converterFolder(installPath, "TZRBIM\\INI\\"))}};
}

std::string placeConverterData(const ConnectionState& state, std::string_view converterFolderRel,
                               std::string_view projectName) {
  fs::path from, to, temp;
  try {
    from = state.serverPath(converterFolderRel);
    to = state.serverPath(state.CadDir + std::string(projectName));
    temp = state.serverPath(state.TempDir);
  } catch (const std::exception&) {
    return "変換データのフォルダ名が不正です。";
  }
  // A folder below the server's TEMP: a converter's name that names none (none read, ".") would
  // make the shared TEMP itself, with every other user's work in it, the set; and so would one of
  // TEMP's own folders (the archives' work folder) or a folder in one, however its letters are
  // cased, with the work of whoever uses it.
  const auto [below, inTemp] = std::mismatch(temp.begin(), temp.end(), from.begin(), from.end());
  if (below != temp.end() || inTemp == from.end()) return "変換データのフォルダ名が不正です。";
  const std::vector<fs::path> names(inTemp, from.end());
  if (inTempsOwnFolder(state, temp, names)) return "変換データのフォルダ名が不正です。";
  // The converter's folder held as it stands, each of its names opened from TEMP down without
  // following a link, never through a link another user of the shared TEMP put at one of them; it
  // is checked at its name in the folder it was found in before the rename that places it and at
  // the set's name after, and its drawing is renamed through it.
  std::unique_ptr<platform::files::HeldFolder> data;
  try {
    data = std::make_unique<platform::files::HeldFolder>(temp, platform::files::HeldFolder::Existing::Held);
    for (const fs::path& name : names)
      data = std::make_unique<platform::files::HeldFolder>(*data, name, platform::files::HeldFolder::Existing::Held);
  } catch (const fs::filesystem_error&) {
    return "変換データのフォルダが見つかりません。";
  }
  std::error_code ec;
  if (fs::exists(fs::symlink_status(to, ec))) return "同物件名の伏図データが存在します。";
  platform::files::makeFolders(to.parent_path(), ec);
  // The converter made its folder as its user's umask left it: as a set, the office's group's,
  // given before it is placed.
  data->shareAsIn(to.parent_path());
  try {
    data->placeAt(to);
  } catch (const platform::files::FolderMoved&) {
    return "変換データのフォルダがほかの操作で移されたため、伏図データへ移動できませんでした。";
  } catch (const fs::filesystem_error& e) {
    if (e.code() == std::errc::file_exists) return "同物件名の伏図データが存在します。";
    return "変換データを伏図データへ移動できませんでした。";
  }
  platform::faults::killPoint("ifc_import.placed");
  // The first drawing found takes the project's name, never over another drawing of that name.
  try {
    for (const auto& e : data->entries()) {
      if (!e.file || e.name.extension() != ".dav") continue;
      const fs::path named = utf8(std::string(projectName) + ".dav");
      if (e.name != named) data->renameFile(e.name, named, platform::files::HeldFolder::Over::Refuse);
      break;
    }
  } catch (const fs::filesystem_error&) {
    return "図面ファイルの名前を変更できませんでした。";
  }
  return {};
}

}  // namespace estimator::project::operations
