#pragma once
// The catalogue of a server on the server engine: which databases are attached, from which
// folder and of which kind, as a table of the server database (public.vudadi_databases). Attach
// imports the database's file into its schema and records it in one transaction; detach exports
// the schema to its file and removes both, refusing while another session works in it. Live
// sessions are never cut: the server's own session list stands in for the embedded catalogue's
// session rows.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/catalogue.h"
#include "platform/db/postgres/postgres_database.h"

namespace platform::db::postgres {

class ServerCatalogue {
 public:
  ServerCatalogue(const ServerAddress& address, const Credentials& login);

  std::optional<CatalogueEntry> find(std::string_view name);
  std::vector<CatalogueEntry> list();

  // Imports file as database name. The same name already attached from the same folder:
  // AlreadyAttached, nothing changes; from another folder: refused (AlreadyExists).
  // The order of the embedded catalogue's attach, with the file to import last.
  AttachResult attach(std::string_view name, FolderKind kind, std::string_view folder, const std::filesystem::path& file,
                      std::string_view host = "");
  // Exports database name to file and removes its schema and row. Waits up to waitMs for other
  // sessions to leave it (a session just closed leaves the server's list a moment later), then
  // InUse and nothing changes; NotAttached when it is not catalogued.
  DetachResult detach(std::string_view name, const std::filesystem::path& file, int waitMs = 20000);

  // A session in a catalogued database; DbUnavailable when it is not attached.
  std::unique_ptr<PostgresDatabase> open(std::string_view name);

 private:
  ServerAddress address_;
  Credentials login_;
  std::unique_ptr<PostgresDatabase> server_;
};

}  // namespace platform::db::postgres
