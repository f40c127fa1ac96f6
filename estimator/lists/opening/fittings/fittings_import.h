#pragma once
// The door and window fittings of a project of the finishing-estimate product, copied into the
// opening list 建具開口リスト (W5): one row per fitting mark, appended after the list's highest
// key.
//
// The product's databases are files of the database layer here, read only: its basic-
// information database (the version's prefix + "Vedo基本情報") in the server root of the chosen
// server gives the drive of its data, and each project is a ".mdf" file of a data folder. Of
// them only 基本情報.ServerDrive and the columns of O_建具拾1 named below are read. A server
// folder needs no login: a password typed in the dialog is held only while the dialog is open
// and never written.
#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/project/connection_state.h"
#include "platform/config/user_settings.h"
#include "platform/db/connection.h"

namespace estimator::lists::opening::fittings {

// One version of the product.
struct VedoVersion {
  const char* productKey;     // the settings application of its servers ("ZAV6")
  const char* subKey;         // and its sub key ("Vedo")
  const char* dataFolder;     // below the server's drive, "\" form ("ZAV6SVVedo\Vedo\DATA")
  const char* share;          // the share it is reached through
  const char* caption;        // "Vedo Ver.6.0"
  const char* prefix;         // of its database names ("V60_")
  const char* serverSection;  // of this program's settings ("Vedo60ServeGroup")
};
const std::array<VedoVersion, 3>& vedoVersions();

// The servers of a version from the per-user settings: the product's own "ServerGroup", then
// this program's section of the version, else this program's own servers; blank entries and
// "(local)" left out, each name once.
std::vector<std::string> vedoServers(const platform::config::UserSettings& settings, const VedoVersion& version);
// A typed server that this program's section of the version does not list yet is added to it
// ("ServerName" + the number of entries already there).
void rememberServer(platform::config::UserSettings& settings, const VedoVersion& version, const std::string& server);

inline constexpr const char* kNoServerText = "サーバーが指定されていません。";
// The server stands in the server box beside the message: the text does not repeat it.
inline constexpr const char* kCannotConnectText = "指定したサーバーは、接続できません。";
inline constexpr const char* kKeyLimitText = "建具開口リストのＳＥＱが９９９９を超えたため、処理をスキップします。";
inline constexpr const char* kFinishedText = "建具取り込みが終了しました.";

struct VedoConnection {
  bool ok = false;
  std::string message;              // why not ("" when ok)
  std::filesystem::path dataFolder;  // the version's data folder of the server
};
// The data folder of a version on a server: the server root of its host (this computer: the
// local root), its basic-information database's ServerDrive (a local server's data lie on that
// drive, another's on its share, the server root), the version's data folder below it.
VedoConnection connectVedo(const project::ServerDirectory& servers, const VedoVersion& version, std::string_view server);

// The folder list of a data folder: the folder itself ("DATA", depth 0), then every folder
// below it at any depth, sorted by path, shown by its last name and indented by its depth.
// A folder that cannot be listed fails the whole list (std::filesystem::filesystem_error): a
// list without it would hide its projects without a word.
struct VedoFolder {
  std::filesystem::path path;
  std::string shown;
  int depth = 0;
};
std::vector<VedoFolder> vedoFolders(const std::filesystem::path& dataFolder);

// The projects of a folder: its ".mdf" files by name without the extension and their date
// ("YYYY/MM/DD"), newest first, then by name.
struct VedoProject {
  std::string name;
  std::string date;
};
std::vector<VedoProject> vedoProjects(const std::filesystem::path& folder);

inline constexpr int kLastOpeningKey = 9999;

struct FittingsOutcome {
  bool ok = false;
  int written = 0;
  int skipped = 0;      // marks left out at the key limit
  std::string message;  // the failure, or the key-limit note ("" otherwise)
};
// Copies the fittings of the product's project file into the opening list: the first row of
// each 建具記号 in (キー２, キー１) order, in キー２ order, keys after the list's highest. Every row
// goes in one transaction: a failure leaves the list as it was. A key beyond 9999 ends the
// copy with the rows before it kept and the marks left out counted. progress gets the percent
// done.
FittingsOutcome importFittings(platform::db::Connection& project, const std::filesystem::path& source,
                               const std::function<void(int percent)>& progress = {});

// A source value as the list stores it: a number as a whole number (halves to even) right-
// aligned in width; a text with its blanks removed the same when it is then a number, else as
// it is; Null as blanks. Nothing when it is wider than width.
std::optional<std::string> listNumber(const platform::db::Value& v, std::size_t width);

}  // namespace estimator::lists::opening::fittings
