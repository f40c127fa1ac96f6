#pragma once
// The engine a server name chooses, opened on one database: "(local)" or a folder gives the
// embedded engine through that server root's catalogue, "pg:…" the server engine.
#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/db/catalogue.h"
#include "platform/db/database.h"
#include "platform/db/postgres/postgres_database.h"
#include "platform/db/server_address.h"

namespace platform::db::postgres {

// localRoot is the built-in server root "(local)" stands for; user names the embedded
// catalogue's session. A malformed "pg:" name is refused (Unreachable), never taken for a folder.
// A Connection on database dbName of a server of the server engine (its schema): the program's
// callers run on it as on a file's connection. options: how the connection writes (a bench's
// comparisons; the program keeps the default).
Connection openServerConnection(const ServerAddress& address, const Credentials& login, std::string_view dbName,
                                const Options& options = {});

// The catalogue of a server of the server engine behind the interface the program's login, locks
// and project openings use (catalogue.h), its sessions recorded under user. Attach, detach and
// shrink go to the server's own catalogue (server_catalogue.h), with the database files in the
// folders below files (attach and detach are refused without it); the databases it opens are
// opened with options. The server is prepared first; Unreachable or DbUnavailable as connect()
// says.
std::unique_ptr<Catalogue> openServerCatalogue(const ServerAddress& address, const Credentials& login, std::string user,
                                               const std::filesystem::path& files = {}, const Options& options = {});

// The server's own catalogue of a catalogue openServerCatalogue gave, on its connection; empty
// for any other catalogue.
class ServerCatalogue;
std::shared_ptr<ServerCatalogue> serverCatalogueOf(const Catalogue& catalogue);

std::unique_ptr<Database> openDatabase(std::string_view serverName, const Credentials& login, std::string_view dbName,
                                       const std::filesystem::path& localRoot);

}  // namespace platform::db::postgres
