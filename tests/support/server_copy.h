#pragma once
// Every database of a server root imported onto a server database of the test server of its own
// (one a test process, named by its pid), the empty project template too as the server's set-up
// catalogues it, for the test programs built again for the server engine (VUDADI_TEST_ON_SERVER):
// catalogues of it as the program opens them, and the server's own catalogue for what the cases
// arrange there. Dropped at the end.
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "estimator/data/builder.h"
#include "estimator/data/old_layouts.h"
#include "estimator/data/schema.h"
#include "platform/db/catalogue.h"
#include "platform/db/postgres/engines.h"
#include "platform/db/postgres/server_catalogue.h"
#include "tests/support/server_database.h"
#include "tests/support/test_database.h"  // every case skips without a server
#include "tests/support/test_server.h"

namespace tests {

class ServerCopy {
 public:
  // withOldTemplates: the older versions' empty templates too, as the set-up catalogues them.
  ServerCopy(platform::db::Catalogue& root, const std::string& prefix, bool withOldTemplates = false) : server_(testServer()) {
    if (!server_) throw std::runtime_error("VUDADI_PG_SERVER names no server");
    database_ = std::make_unique<ServerDatabase>(*server_, prefix);
    for (const platform::db::CatalogueEntry& e : root.entries())
      if (own().attach(e.name, e.kind, e.folder, root.fileOf(e)) != platform::db::AttachResult::Attached)
        throw std::runtime_error("not imported onto the server: " + e.name);
    const std::string templateDb = estimator::data::databaseName(estimator::data::templateName());
    if (own().attach(templateDb, platform::db::FolderKind::Master, platform::db::ServerFolders::dbDir(),
                     estimator::data::templateFile(root.root().path())) != platform::db::AttachResult::Attached)
      throw std::runtime_error("not imported onto the server: " + templateDb);
    if (withOldTemplates)
      for (int version : estimator::data::old_layout::versions())
        if (own().attach(estimator::data::old_layout::templateDatabase(version), platform::db::FolderKind::Master,
                         platform::db::ServerFolders::dbDir(),
                         estimator::data::old_layout::templateFile(root.root().path(), version)) != platform::db::AttachResult::Attached)
          throw std::runtime_error("not imported onto the server: " + estimator::data::old_layout::templateDatabase(version));
  }
  ~ServerCopy() { own_.reset(); }
  ServerCopy(const ServerCopy&) = delete;
  ServerCopy& operator=(const ServerCopy&) = delete;

  const platform::db::ServerAddress& address() const { return database_->address(); }
  const platform::db::Credentials& login() const { return server_->login; }
  // A catalogue of the server as the program opens one, its sessions under user; files: the
  // folders of the files it attaches and detaches (none: both refused).
  std::unique_ptr<platform::db::Catalogue> catalogue(const std::string& user, const std::filesystem::path& files = {}) const {
    return platform::db::postgres::openServerCatalogue(address(), login(), user, files);
  }
  // The server's own catalogue (its folders, trash, imports), on a connection of its own.
  platform::db::postgres::ServerCatalogue& own() {
    if (!own_) own_ = std::make_unique<platform::db::postgres::ServerCatalogue>(address(), login());
    return *own_;
  }

 private:
  std::optional<TestServer> server_;
  std::unique_ptr<ServerDatabase> database_;
  std::unique_ptr<platform::db::postgres::ServerCatalogue> own_;
};

}  // namespace tests
