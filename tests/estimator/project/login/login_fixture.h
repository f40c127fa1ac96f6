#pragma once
// A server root built by the server-root builder, a second root with folders only (no
// masters), settings and "vudadi.ini" in temporary folders, and the connection state over them.
#include <gtest/gtest.h>

#include <fstream>

#include "estimator/data/builder.h"
#include "estimator/project/basic_info_connection.h"
#include "estimator/project/connection_state.h"
#include "platform/config/user_settings.h"
#include "platform/db/server_root.h"
#include "tests/estimator/project/locks/lock_fixtures.h"
#include "tests/support/live_session.h"
#include "tests/support/temp_dir.h"

namespace tests {

class LoginFixture : public ::testing::Test {
 protected:
  LoginFixture() {
    estimator::data::buildServerRoot(root);
    platform::db::ServerRoot(bare).createFolders();
    std::filesystem::create_directories(iniFolder);
  }

  static estimator::project::ServerDirectory directory(const std::filesystem::path& local,
                                                       const std::filesystem::path& bare,
                                                       const std::filesystem::path& gone) {
    estimator::project::ServerDirectory d;
    d.localRoot = local;
    d.hostRoots = {{"BARE", bare}, {"GONE", gone}};
    d.computerName = "thispc";
    return d;
  }

  // A login row; password: nullopt = Null, else the stored text as given.
  void addLogin(const std::string& name, const std::optional<std::string>& stored, const std::string& rights = "11") {
    estimator::project::BasicInfoConnection b(root);
    b.conn().exec("INSERT INTO ログイン (ユーザー名, PASSWORD, 権限２) VALUES (?1, ?2, ?3)",
                  {platform::db::Value(name), platform::db::val(stored), platform::db::Value(rights)});
  }
  platform::db::Rows query(const std::string& sql, std::initializer_list<platform::db::Value> args = {}) {
    estimator::project::BasicInfoConnection b(root);
    return b.conn().query(sql, args);
  }
  // A session of the user on another computer, its heartbeat fresh: the user works there.
  void liveElsewhere(const std::string& user) { liveSessionElsewhere(root, user); }
  void writeIni(const std::string& text) { std::ofstream(iniFolder / "vudadi.ini") << text; }

  TempDir dir;
  std::filesystem::path root = dir / "server";
  std::filesystem::path bare = dir / "bare";
  std::filesystem::path iniFolder = dir / "ini";
  estimator::project::ConnectionState state{directory(root, bare, dir / "nothing"), dir / "local"};
  platform::config::UserSettings settings{dir / "settings"};
  ScriptedPrompt prompt;
};

}  // namespace tests
