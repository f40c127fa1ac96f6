#pragma once
// What the project operations do to a project's database on a server of the server engine,
// where a project is a schema and its folder the catalogue row's folder name: each call is one
// transaction of the server's catalogue (platform/db/postgres/server_catalogue.h), so a refusal
// or a failure leaves the server as it was. The catalogue's refusals come back as outcomes for
// the operations to put in their own messages; nothing is shown here.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "estimator/project/project_register.h"
#include "platform/db/catalogue.h"
#include "platform/db/server_address.h"

namespace estimator::project::operations {

struct TrashEntry {
  std::string name;  // the project's name
  std::string date;  // the day it went to the trash, "YYYY/MM/DD"
  // Which copy of the name the row lists, so that the delete takes that one alone, never a later
  // trash of the name or a file another user put at its names since: in a trash folder each file
  // of its set as it was read, its name and identity (fileIdentity: a link itself, never followed);
  // on the server engine the number of its trash.
  std::vector<std::pair<std::string, std::string>> files;
  std::int64_t copy = 0;
};

enum class ServerEnd {
  Done,
  Taken,    // a database of the new name is catalogued already
  Missing,  // the database (or the trashed one) is not there
  InUse,    // another session works in it
  Failed,   // the server refused otherwise (error says how)
  Changed,  // the trashed one is another than the one asked for (a later trash of the name)
};

struct ServerResult {
  ServerEnd end = ServerEnd::Done;
  std::string error;
  bool done() const { return end == ServerEnd::Done; }
};

class ServerProjects {
 public:
  virtual ~ServerProjects() = default;
  // Database names ("Q80_…"); folders in the "\" form of the catalogue.
  virtual ServerResult copy(const std::string& source, const std::string& target, bool overwrite) = 0;
  virtual ServerResult rename(const std::string& from, const std::string& to) = 0;
  // registerRow, when given, writes the project's register rows on a connection to ＲＣ基本情報
  // in the same commit as the move, the removal or the trash (throwing takes the whole step
  // back), as addProject's does, so that no kill leaves the register naming another folder than
  // the catalogue, or a row without its project.
  virtual ServerResult move(const std::string& db, const std::string& folder,
                            const std::function<void(platform::db::Connection& basicInfo)>& registerRow = {}) = 0;
  virtual ServerResult remove(const std::string& db,
                              const std::function<void(platform::db::Connection& basicInfo)>& registerRow = {}) = 0;
  virtual ServerResult trash(const std::string& db,
                             const std::function<void(platform::db::Connection& basicInfo)>& registerRow = {}) = 0;
  virtual ServerResult restore(const std::string& db, const std::string& folder) = 0;
  // The trashed copy of db that the trash list read (TrashEntry::copy), where it is still the one.
  virtual ServerResult removeFromTrash(const std::string& db, std::int64_t copy) = 0;
  // A schema without its catalogue row catalogued in folder again, then compacted.
  virtual ServerResult repair(const std::string& db, const std::string& folder) = 0;
  // Whether a schema of db stands on the server without its catalogue row: no project of the
  // catalogue, but a name a new project cannot take (the repair catalogues it again).
  virtual bool leftWithoutRow(const std::string& db) = 0;
  // The databases of every schema left so, as the server keeps their names (folded: "q80_…").
  virtual std::vector<std::string> allLeftWithoutRow() = 0;
  // A new project: its database file (made on this workstation) imported as db and catalogued in
  // folder. Taken when a database of that name is catalogued. registerRow, when given, writes the
  // project's register rows on a connection to ＲＣ基本情報 in the same commit (throwing takes
  // the whole step back), so that no kill leaves the project catalogued without its row.
  virtual ServerResult addProject(const std::string& db, const std::string& folder, const std::filesystem::path& file,
                                  const std::function<void(platform::db::Connection& basicInfo)>& registerRow = {}) = 0;
  // A catalogued database (the empty project, say) written to a new file on this workstation.
  virtual ServerResult exportDatabase(const std::string& db, const std::filesystem::path& file) = 0;
  // A master replaced by the database of file (a saved master brought back): swapped in whole
  // once no other session works in it (waiting up to waitMs), the rows of the tables kept coming
  // from the live one; one not catalogued is imported and catalogued in folder as a master.
  // InUse, and the master as it was, while another session stays.
  virtual ServerResult replaceMaster(const std::string& db, const std::string& folder, const std::filesystem::path& file,
                                     const std::vector<std::string>& kept, int waitMs) = 0;
  // Project names (without "Q80_"), newest first, then by name.
  virtual std::vector<TrashEntry> trashEntries() = 0;

  // The project folders the server keeps (an empty one included), in the "\" form.
  virtual std::vector<std::string> folders() = 0;
  // A new folder kept; Taken when a folder of that name is kept or named by a project of the
  // catalogue or the register.
  virtual ServerResult addFolder(const std::string& folder) = 0;
  // The folder, the catalogue rows of its projects and their register (DATATBL) rows take the
  // new name in one transaction. Taken, Missing (nothing names the folder), Failed (a folder
  // below it).
  virtual ServerResult renameFolder(const std::string& from, const std::string& to) = 0;
  // The folder forgotten; Failed while a project of the catalogue or the register lies in it.
  virtual ServerResult removeFolder(const std::string& folder) = 0;
};

// Whether two folder texts name one folder (project_register.h: the register's comparison, the
// last "\" optional).
using estimator::project::sameFolder;

// Opens the server's catalogue anew at each call (the operations hold it only while they run).
using ServerProjectsOpener = std::function<std::unique_ptr<ServerProjects>()>;

// Whether db's name is kept on a server of the server engine by a schema left without its
// catalogue row (ServerProjects::leftWithoutRow); false where the opener is empty (a server root).
// Every path that makes a project under a new name asks it before it builds anything, and
// refuses the name with its own message for a name it cannot take. Throws when the server cannot
// be asked.
bool nameLeftWithoutRow(const ServerProjectsOpener& server, const std::string& db);

// The server's catalogue with the given login. How long an operation waits for the other
// sessions of a database to leave before it answers InUse: waitMs.
ServerProjectsOpener serverProjectsOpener(const platform::db::ServerAddress& address,
                                          const platform::db::Credentials& login, int waitMs = 3000);
// The same on the server's own catalogue of the program's catalogue (one connection to the
// server's catalogue for the program); a catalogue without one opens its own as above.
ServerProjectsOpener serverProjectsOpener(const platform::db::Catalogue& catalogue, const platform::db::ServerAddress& address,
                                          const platform::db::Credentials& login, int waitMs = 3000);

}  // namespace estimator::project::operations
