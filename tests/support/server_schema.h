#pragma once
// A project file imported onto the test server as an attach does (its own schema), dropped again
// with the statements and marks the import recorded.
#include <filesystem>
#include <memory>
#include <string>

#include "platform/db/dialect.h"
#include "platform/db/postgres/engines.h"
#include "platform/db/postgres/postgres_database.h"
#include "platform/db/postgres/transfer.h"
#include "tests/support/test_server.h"

namespace tests {

class ImportedSchema {
 public:
  ImportedSchema(const TestServer& server, const std::filesystem::path& file, const std::string& prefix)
      : server_(server),
        admin_(platform::db::postgres::PostgresDatabase::connect(server.address, server.login, "public")),
        name_(freshSchema(prefix)) {
    platform::db::postgres::prepareServer(*admin_);
    platform::db::postgres::importFile(*admin_, file, name_);
  }
  ~ImportedSchema() {
    platform::db::postgres::dropSchema(*admin_, name_);
    const std::string db = platform::db::serverSchemaName(name_);
    admin_->exec("DELETE FROM public.vudadi_statements WHERE db = ?1", {db});
    admin_->exec("DELETE FROM public.vudadi_marks WHERE db = ?1", {db});
  }
  ImportedSchema(const ImportedSchema&) = delete;
  ImportedSchema& operator=(const ImportedSchema&) = delete;

  const std::string& name() const { return name_; }
  // Text in the server's own dialect, untranslated (what a test needs of the server alone: a
  // trigger, say); names in it as the server holds them.
  void execNative(const std::string& sql) { admin_->execNative(sql); }
  platform::db::Connection open() const {
    return platform::db::postgres::openServerConnection(server_.address, server_.login, name_);
  }

 private:
  TestServer server_;
  std::unique_ptr<platform::db::postgres::PostgresDatabase> admin_;
  std::string name_;
};

}  // namespace tests
