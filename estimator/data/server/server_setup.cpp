#include "estimator/data/server/server_setup.h"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "estimator/data/schema.h"
#include "platform/db/postgres/server_catalogue.h"
#include "platform/db/value.h"

namespace estimator::data {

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
  const bool basicThere = server.find(basic).has_value();
  ScratchRoot scratch;
  BuildOptions scratchOptions = options;
  // A basic master already on the server keeps its logins: none is asked for.
  if (basicThere) scratchOptions.adminPassword = [] { return std::optional<std::string>(); };
  const BuildReport built = buildServerRoot(scratch.path(), scratchOptions);

  auto put = [&](const std::string& dbName, const std::string& folder, const fs::path& file) {
    if (server.find(dbName)) {
      report.present.push_back(dbName);
      return;
    }
    server.attach(dbName, FolderKind::Master, folder, file);
    report.created.push_back(dbName);
  };
  for (const std::string& name : masterNames()) put(databaseName(name), ServerFolders::mstDir(), masterFile(scratch.path(), name));
  put(databaseName(templateName()), ServerFolders::dbDir(), templateFile(scratch.path()));

  report.loginCreated = !basicThere && built.loginCreated;
  const auto db = server.open(basic);
  report.logins = static_cast<int>(platform::db::asInt(db->query("SELECT count(*) FROM ログイン").rows.at(0).at(0)));
  report.loginExists =
      platform::db::asInt(db->query("SELECT count(*) FROM ログイン WHERE ユーザー名 = ?1", {options.adminUser}).rows.at(0).at(0)) > 0;
  return report;
}

}  // namespace estimator::data
