#pragma once
// What the docking picker decides before the merge: the servers offered, the folders and
// projects of a server's register, whether the other project can be docked into the open one,
// and the docking marks in the shared lock tables of both servers.
//
// The marks: the user's row of the login server goes to processing number 5 with the open
// project, and the row of the user's name on the other project's server (the same row when it
// is the login server) names the other project as reference file, the in-use test of the other
// project and that write being one step. Both rows are reset when the merge screen closes: the
// login server's to 1 ("物件データにログイン中") without a reference, the other server's to 0.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/project/connection_state.h"
#include "estimator/project/project_register.h"
#include "estimator/shell/user_prompt.h"
#include "platform/config/user_settings.h"
#include "platform/db/catalogue.h"
#include "platform/db/connection.h"

namespace estimator::project::imports::docking {

inline constexpr int kDockingLock = 39;
inline constexpr int kDockingProcessing = 5;

// The servers of the login's list ("ServerGroup" of the program's settings, in stored order,
// blanks left out, each once), the login server added when it is not among them; and the one
// to choose first (SelectServer, else the login server).
struct ServerChoice {
  std::vector<std::string> servers;
  std::string chosen;
};
ServerChoice dockingServers(const platform::config::UserSettings& settings, const std::string& loginServer);

// A folder of the picker: its register form ("DID8SVRC\VIZ0\DATA\…\"), shown text and depth.
struct DockFolder {
  std::string folder;
  std::string shown;
  int depth = 0;
};
// The DATA folder and every folder below it on disk (a server root's data folder), depth first
// in name order, without folders whose path reaches 256 bytes. dataFolder empty (a server of the
// server engine, which has no folders of files): the folders its register names.
std::vector<DockFolder> dockingFolders(const std::filesystem::path& dataFolder, const std::string& dataDir,
                                       const std::vector<RegisterRow>& registerRows);

// The projects registered in a folder (case does not count), newest first, then by name; the
// date as "yyyy/mm/dd".
struct DockProject {
  std::string name;
  std::string date;
};
std::vector<DockProject> dockingProjects(const std::vector<RegisterRow>& registerRows, std::string_view folder);
// Every row of the register.
std::vector<RegisterRow> readRegister(platform::db::Connection& basicInfo);

inline constexpr const char* kNotCurrentText =
    "対象の物件は最新でないため、ドッキングできません。\r\n対象物件を開き再計算を実施してください。";
inline constexpr const char* kOtherIntlText = "対象の物件は国際鉄筋を使用しているため、ドッキングできません。";
inline constexpr const char* kOtherNotIntlText = "対象の物件は国際鉄筋を使用していないため、ドッキングできません。";

// "" when the other project can be docked into an open project of that rebar standard: it has
// the current schema (計算情報.L2以外柱巾加算対象, 物件概要１.国際鉄筋フラグ) and the same
// international-rebar flag (Null reads 0; 2 reads as not current). Otherwise the refusal.
// Database errors reach the caller.
std::string checkOtherProject(platform::db::Connection& other, bool openUsesIntlRebar);

// The other project of a server, for reading: a connection that cannot write on the embedded
// engine (its file opened read only), the catalogue's own on the server engine.
platform::db::Connection openOtherProject(platform::db::Catalogue& catalogue, const std::string& dbName);

class DockingMarks {
 public:
  // loginBasic: ＲＣ基本情報 of the login server; otherBasic: that of the other project's server,
  // null when it is the login server.
  DockingMarks(platform::db::Connection& loginBasic, platform::db::Connection* otherBasic, std::string user,
               shell::UserPrompt& prompt)
      : login_(loginBasic), other_(otherBasic), user_(std::move(user)), prompt_(prompt) {}

  // The in-use test of the other project and its mark on its server in one step, then the
  // user's activity on the login server. False (the refusal or error shown, nothing left
  // marked) when either is refused.
  bool take(const std::string& openDb, const std::string& otherDb);
  // Both rows back, whether or not take succeeded.
  void release();

 private:
  platform::db::Connection& login_;
  platform::db::Connection* other_;
  std::string user_;
  shell::UserPrompt& prompt_;
};

}  // namespace estimator::project::imports::docking
