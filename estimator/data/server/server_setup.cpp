#include "estimator/data/server/server_setup.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "estimator/data/old_layouts.h"
#include "estimator/data/schema.h"
#include "platform/db/postgres/server_catalogue.h"
#include "platform/db/value.h"

namespace estimator::data::server {

namespace fs = std::filesystem;

namespace {

// A folder only this user can enter, removed with everything in it on every way out.
class ScratchRoot {
 public:
  ScratchRoot() {
    std::string pattern = (fs::temp_directory_path() / "vudadi-setup.XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder in " + fs::temp_directory_path().string());
    path_ = pattern;
  }
  ~ScratchRoot() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  ScratchRoot(const ScratchRoot&) = delete;
  ScratchRoot& operator=(const ScratchRoot&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

}  // namespace

ServerSetupReport setupServer(const platform::db::ServerAddress& address, const platform::db::Credentials& login,
                              const BuildOptions& options) {
  using platform::db::FolderKind;
  using platform::db::ServerFolders;
  platform::db::postgres::ServerCatalogue server(address, login);
  ServerSetupReport report;
  const std::string basic = databaseName("ＲＣ基本情報");
  ScratchRoot scratch;

  struct Database {
    std::string name, folder;
    fs::path file;
    bool there = false;
  };
  std::vector<Database> all;
  for (const std::string& name : masterNames())
    all.push_back({databaseName(name), ServerFolders::mstDir(), masterFile(scratch.path(), name)});
  all.push_back({databaseName(templateName()), ServerFolders::dbDir(), templateFile(scratch.path())});
  for (int version : old_layout::versions())
    all.push_back({old_layout::templateDatabase(version), ServerFolders::dbDir(), old_layout::templateFile(scratch.path(), version)});
  std::vector<std::string> held;
  for (Database& d : all)
    if ((d.there = server.find(d.name).has_value())) held.push_back(d.name);
  const bool basicThere = server.find(basic).has_value();

  // From here to the end of the run the writers of what is exported wait.
  const auto hold = server.holdWriters(held);
  for (const Database& d : all) {
    if (!d.there) continue;
    fs::create_directories(d.file.parent_path());
    server.exportTo(d.name, d.file);
  }
  BuildOptions scratchOptions = options;
  // A basic master already on the server keeps its logins: none is asked for.
  if (basicThere) scratchOptions.adminPassword = [] { return std::optional<std::string>(); };
  const BuildReport built = buildServerRoot(scratch.path(), scratchOptions);
  auto listed = [](const std::vector<std::string>& list, const std::string& name) {
    return std::find(list.begin(), list.end(), name) != list.end();
  };

  for (const Database& d : all) {
    if (!d.there) {
      server.attach(d.name, FolderKind::Master, d.folder, d.file);
      report.created.push_back(d.name);
    } else if (listed(built.upgraded, d.name)) {
      server.replace(d.name, d.file);
      report.upgraded.push_back(d.name);
    } else {
      report.present.push_back(d.name);
    }
  }
  for (const std::string& step : built.stepsRun)
    if (listed(report.upgraded, step.substr(0, step.find(':')))) report.stepsRun.push_back(step);

  report.loginCreated = !basicThere && built.loginCreated;
  const auto db = server.open(basic);
  report.logins = static_cast<int>(platform::db::asInt(db->query("SELECT count(*) FROM ログイン").rows.at(0).at(0)));
  report.loginExists =
      platform::db::asInt(db->query("SELECT count(*) FROM ログイン WHERE ユーザー名 = ?1", {options.adminUser}).rows.at(0).at(0)) > 0;
  return report;
}

}  // namespace estimator::data::server
