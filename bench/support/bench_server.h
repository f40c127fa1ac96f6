#pragma once
// A server root of a bench's own below base ("server", its local folder "local"), as the manager
// finds it after the login of the user "bench": the connection state, the catalogue, ＲＣ基本情報
// with the user's row of 排他共通, and CurrentFolder the folder "a\" below the data folder (made).
//
//   bench::BenchServer server(work.path());
//   project::operations::OperationServices services{server.state, server.catalogue, server.basic, prompt};
#include <filesystem>
#include <string>

#include "estimator/data/builder.h"
#include "estimator/project/connection_state.h"
#include "estimator/project/project_register.h"
#include "platform/db/catalogue.h"
#include "platform/db/server_root.h"

namespace bench {

struct BenchServer {
  explicit BenchServer(const std::filesystem::path& base)
      : root(built(base / "server")),
        state(estimator::project::ServerDirectory{root, {}, "thispc"}, base / "local"),
        catalogue(platform::db::ServerRoot(root), "bench"),
        basic(catalogue.open(estimator::project::kBasicInfo)) {
    state.Set_ConnStrings("(local)");
    state.ServerDrive = estimator::data::serverDriveOf(root);
    state.LoginUser = "bench";
    basic.exec("INSERT INTO 排他共通 (ユーザー名, 物件ファイル名, 参照ファイル名, 処理番号) VALUES ('bench', '', '', 0)");
    folder = state.DataDir + "a\\";
    std::filesystem::create_directories(state.serverPath(folder));
    state.CurrentFolder = folder;
  }

  std::filesystem::path root;
  estimator::project::ConnectionState state;
  platform::db::Catalogue catalogue;
  platform::db::Connection basic;
  std::string folder;  // CurrentFolder: "a\" below the data folder

 private:
  static std::filesystem::path built(const std::filesystem::path& root) {
    estimator::data::buildServerRoot(root);
    return root;
  }
};

}  // namespace bench
