#pragma once
// The project manager's server for tests, on the engine the test program is built for: a server
// root (ManagerServer) on the embedded engine or, in a program built with VUDADI_TEST_ON_SERVER,
// a server database of the test server of its own holding that root's masters, the projects
// schemas catalogued in their folders. What a project is, is read the same way on both: its
// register row, its catalogue entry and where its data lies (a data file in a folder, or a schema
// catalogued there); only the cases that look at a server root's files themselves ask onServer().
#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "estimator/project/operations/server_projects.h"
#include "tests/estimator/project/folders/manager_server.h"

#ifdef VUDADI_TEST_ON_SERVER
#include <unistd.h>

#include <ctime>

#include "platform/db/dialect.h"
#include "platform/db/engine.h"
#include "platform/db/postgres/postgres_database.h"
#include "tests/support/server_copy.h"
#endif

namespace tests {

class ManagerCatalogue {
 public:
  explicit ManagerCatalogue(std::string user = "山田") : root_(std::move(user)) {
#ifdef VUDADI_TEST_ON_SERVER
    copy_ = std::make_unique<ServerCopy>(root_.catalogue(), "vudadi_manager_");
    catalogue_ = copy_->catalogue(root_.user(), root_.root());
#endif
  }

  static constexpr bool onServer() {
#ifdef VUDADI_TEST_ON_SERVER
    return true;
#else
    return false;
#endif
  }

  estimator::project::ConnectionState& state() { return root_.state(); }
  platform::db::Catalogue& catalogue() { return catalogue_ ? *catalogue_ : root_.catalogue(); }
  platform::db::Connection basicInfo() { return catalogue().open(estimator::project::kBasicInfo); }
  const std::string& user() const { return root_.user(); }
  // The server root's own files (on the server, where its databases came from).
  ManagerServer& root() { return root_; }
  const ManagerServer& root() const { return root_; }

  // A catalogue of the server opened anew at each call, its sessions under user, as the program's
  // screens get one.
  estimator::project::CatalogueOpener opener(const std::string& user = "") {
#ifdef VUDADI_TEST_ON_SERVER
    return [address = copy_->address(), login = copy_->login(), user, files = root_.root()] {
      return platform::db::postgres::openServerCatalogue(address, login, user, files);
    };
#else
    return estimator::project::serverRootOpener(root_.root(), user);
#endif
  }

  // The same on another catalogue of the server (a child process's own).
  estimator::project::operations::ServerProjectsOpener projectsOn([[maybe_unused]] platform::db::Catalogue& other) {
#ifdef VUDADI_TEST_ON_SERVER
    return estimator::project::operations::serverProjectsOpener(other, copy_->address(), copy_->login());
#else
    return {};
#endif
  }

  // On the server, the operations' way to its catalogue of schemas; empty on a server root.
  estimator::project::operations::ServerProjectsOpener projects() {
#ifdef VUDADI_TEST_ON_SERVER
    return estimator::project::operations::serverProjectsOpener(catalogue(), copy_->address(), copy_->login());
#else
    return {};
#endif
  }

  // A login row and its row of the shared lock table; another user than the fixture's own is at
  // work on another computer (a live session).
  void login(const std::string& user, const std::string& rights = "11") {
    if (!onServer()) return root_.login(user, rights);
    if (user != root_.user()) liveElsewhere(user);
    auto b = basicInfo();
    ManagerServer::addLoginRows(b, user, rights);
  }
  // Another user's row of the shared lock table.
  void holds(const std::string& user, int number, const std::string& project, const std::string& reference = "") {
    login(user);
    auto b = basicInfo();
    ManagerServer::setHolds(b, user, number, project, reference);
  }

  std::string dataFolder(const std::string& below = "") const { return root_.dataFolder(below); }
  // A folder (relative "\" form): made on disk, and kept by the server. Its path on disk.
  std::filesystem::path folder(const std::string& rel) {
    const std::filesystem::path made = root_.folder(rel);
#ifdef VUDADI_TEST_ON_SERVER
    const auto kept = copy_->own().folders();
    if (std::none_of(kept.begin(), kept.end(),
                     [&](const std::string& f) { return estimator::project::operations::sameFolder(f, rel); }))
      copy_->own().addFolder(rel);
#endif
    return made;
  }

  // A project in folder (default DATA\), registered and ready to open, as ManagerServer makes it;
  // on the server its database goes there from the root and is gone from the root.
  std::string addProject(const std::string& name, const std::string& folderRel = "", const std::string& date = "2024/01/02",
                         const std::string& number = "", const std::string& remarks = "",
                         std::optional<std::int64_t> colour = std::nullopt) {
    const std::string db = root_.addProject(name, folderRel, date, number, remarks, colour);
#ifdef VUDADI_TEST_ON_SERVER
    const std::string f = folderRel.empty() ? state().DataDir : folderRel;
    const std::filesystem::path file = root_.fileOf(name, f);
    if (root_.catalogue().detach(db) != platform::db::DetachResult::Detached)
      throw std::runtime_error("not detached from the root: " + db);
    if (copy_->own().attach(db, platform::db::FolderKind::Current, f, file) != platform::db::AttachResult::Attached)
      throw std::runtime_error("not imported onto the server: " + db);
    std::filesystem::remove(file);
    root_.basicInfo().exec("DELETE FROM DATATBL WHERE 物件名 = ?1", {platform::db::Value(name)});
    auto b = basicInfo();
    ManagerServer::registerProject(b, name, date, f, number, remarks, colour);
#endif
    return db;
  }

  bool attached(const std::string& name) { return catalogue().find("Q80_" + name).has_value(); }
  // Whether the project's data lies in the folder: its data file there, or its schema catalogued
  // there.
  bool storedIn(const std::string& name, const std::string& folderRel) {
#ifdef VUDADI_TEST_ON_SERVER
    const auto e = catalogue().find("Q80_" + name);
    return e && estimator::project::operations::sameFolder(e->folder, folderRel);
#else
    return std::filesystem::exists(root_.fileOf(name, folderRel));
#endif
  }
  // Whether the trash holds a project of the name: its data file, or its schema.
  bool inTrash(const std::string& name) {
    if (!onServer()) return std::filesystem::exists(state().serverPath(state().TrashDir) / ("Q80_" + name + ".mdf"));
#ifdef VUDADI_TEST_ON_SERVER
    for (const auto& e : copy_->own().trashEntries())
      if (e.name == "Q80_" + name) return true;
#endif
    return false;
  }
  // The project's catalogue entry gone, its data left where it lies (what the repair mends).
  void forget(const std::string& name) {
#ifdef VUDADI_TEST_ON_SERVER
    basicInfo().exec("DELETE FROM public.vudadi_databases WHERE name = ?1",
                     {platform::db::Value(platform::db::serverSchemaName("Q80_" + name))});
#else
    catalogue().detach("Q80_" + name);
#endif
  }
  // Names the catalogue holds that an operation leaves only while it runs (a replaced project set
  // aside, a copy not yet in place), or the files of a folder of that kind.
  std::vector<std::string> halfMade(const std::string& folderRel) {
    std::vector<std::string> out;
    auto halfMadeName = [](const std::string& f) {
      // ".tmp~": a whole-file write's temporary file (platform/files/disk) that a kill left;
      // ".taken~": a file a run took off its name to act on it (platform/files/disk/taken_file.h).
      return f.ends_with(".new") || f.ends_with(".replaced") || f.ends_with(".copying") || f.ends_with("_replaced") ||
             f.ends_with(".tmp~") || f.ends_with(".taken~");
    };
    if (!onServer()) {
      std::error_code ec;
      for (const auto& e : std::filesystem::directory_iterator(state().serverPath(folderRel), ec))
        if (halfMadeName(e.path().filename().string())) out.push_back(e.path().filename().string());
      return out;
    }
    for (const platform::db::CatalogueEntry& e : catalogue().entries())
      if (halfMadeName(e.name)) out.push_back(e.name);
    return out;
  }

  std::optional<std::string> registeredFolder(const std::string& name) {
    auto b = basicInfo();
    return ManagerServer::registeredFolderIn(b, name);
  }
  int processingNumber(const std::string& user) {
    auto b = basicInfo();
    return ManagerServer::processingNumberIn(b, user);
  }
  std::string lockedProject(const std::string& user) {
    auto b = basicInfo();
    return ManagerServer::lockedProjectIn(b, user);
  }

  // Every `event` (DELETE, UPDATE) of a row of table of ＲＣ基本情報 fails, or only those whose
  // old row holds value in column, in the form of the engine the program is built for.
  void refuseRows(const std::string& event, const std::string& table, const std::string& column = "",
                  const std::string& value = "") {
    static int n = 0;
    const std::string name = "refuse_" + std::to_string(++n);
#ifdef VUDADI_TEST_ON_SERVER
    const std::string schema = "\"" + platform::db::serverSchemaName(estimator::project::kBasicInfo) + "\".";
    auto admin = platform::db::postgres::PostgresDatabase::connect(copy_->address(), copy_->login(), "public");
    admin->execNative("CREATE FUNCTION " + schema + name + "() RETURNS trigger LANGUAGE plpgsql AS $f$ BEGIN " +
                      "RAISE EXCEPTION 'refused'; END $f$");
    admin->execNative("CREATE TRIGGER " + name + " BEFORE " + event + " ON " + schema + "\"" +
                      platform::db::columnKey(table) + "\" FOR EACH ROW " +
                      (column.empty() ? "" : "WHEN (OLD.\"" + platform::db::columnKey(column) + "\" = '" + value + "') ") +
                      "EXECUTE FUNCTION " + schema + name + "()");
#else
    basicInfo().exec("CREATE TRIGGER " + name + " BEFORE " + event + " ON " + table +
                     (column.empty() ? "" : " WHEN old." + column + " = '" + value + "'") +
                     " BEGIN SELECT RAISE(ABORT, 'refused'); END");
#endif
  }

 private:
#ifdef VUDADI_TEST_ON_SERVER
  // A session of the user on ＲＣ基本情報 from another computer, its heartbeat fresh.
  void liveElsewhere(const std::string& user) {
    static std::int64_t n = 0;
    basicInfo().exec(
        "INSERT INTO public.vudadi_sessions (id, db, \"user\", host, pid, heartbeat, started) "
        "VALUES (?1, ?2, ?3, 'another-pc', 4242, ?4, 'b/1')",
        {platform::db::Value(std::int64_t{::getpid()} * 1000 + ++n),
         platform::db::Value(platform::db::serverSchemaName(estimator::project::kBasicInfo)), platform::db::Value(user),
         platform::db::Value(static_cast<std::int64_t>(std::time(nullptr)))});
  }

  std::unique_ptr<ServerCopy> copy_;
#else
  void liveElsewhere(const std::string&) {}
#endif
  ManagerServer root_;
  std::unique_ptr<platform::db::Catalogue> catalogue_;
};

}  // namespace tests
