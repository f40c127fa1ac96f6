#pragma once
// A connection to a server's ＲＣ基本情報 (the users, the shared lock table, the project register
// and the server drive), opened through the catalogue of its server root and kept together
// with that catalogue, which records the connection as a session of the user.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/db/catalogue.h"
#include "platform/db/connection.h"

namespace estimator::project {

class BasicInfoConnection {
 public:
  // Throws platform::db::Error: Unreachable when the server root does not answer, DbUnavailable
  // when ＲＣ基本情報 is not attached there or its file is gone.
  explicit BasicInfoConnection(const std::filesystem::path& serverRoot, std::string user = "");
  // The same through a catalogue already open (a server of the server engine).
  explicit BasicInfoConnection(std::unique_ptr<platform::db::Catalogue> catalogue);

  platform::db::Connection& conn() { return *conn_; }
  platform::db::Catalogue& catalogue() { return *catalogue_; }

 private:
  std::unique_ptr<platform::db::Catalogue> catalogue_;
  std::unique_ptr<platform::db::Connection> conn_;
};

}  // namespace estimator::project
