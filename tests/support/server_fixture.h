#pragma once
// A temporary server root with every master, the empty project template and one project
// ("テスト物件" in DATA\), built by the same builder the program's setup uses. Each fixture is
// its own root: tests never share a mutable one. The administrator login ("admin" with
// kAdminPassword) is made only when asked for: its slow password hash costs most of the build.
//
// Building a root (every master with its seed data) is most of a screen test's time, so a test
// program builds each kind of root (with and without the login) once and gives every fixture a
// copy of it in a folder of its own, its 基本情報.ServerDrive set to the copy.
#include <filesystem>
#include <memory>
#include <string>

#include "estimator/data/builder.h"
#include "estimator/project/connection_state.h"
#include "platform/db/catalogue.h"
#include "tests/support/temp_dir.h"

namespace tests {

class ServerFixture {
 public:
  static constexpr const char* kProjectName = "テスト物件";
  static constexpr const char* kAdminPassword = "admin-test-pass";

  explicit ServerFixture(bool withAdminLogin = false) {
    const Prepared& prepared = preparedRoot(withAdminLogin);
    std::filesystem::copy(prepared.dir.path() / "server", root(), std::filesystem::copy_options::recursive);
    {
      platform::db::Connection basic =
          platform::db::Connection::openFile(estimator::data::masterFile(root(), "ＲＣ基本情報"), true);
      basic.exec("UPDATE 基本情報 SET ServerDrive = ?1 WHERE キー = 0", {estimator::data::serverDriveOf(root())});
    }
    projectDb_ = prepared.projectDb;
    catalogue_ = std::make_unique<platform::db::Catalogue>(platform::db::ServerRoot(root()), "tester");
  }

  std::filesystem::path root() const { return dir_.path() / "server"; }
  platform::db::Catalogue& catalogue() { return *catalogue_; }
  const std::string& projectDbName() const { return projectDb_; }

  platform::db::Connection basicInfo() { return catalogue_->open(estimator::project::kBasicInfo); }
  platform::db::Connection project() { return catalogue_->open(projectDb_); }

  // A connection state chosen on this root as "(local)", logged in as user.
  estimator::project::ConnectionState state(const std::string& user = "admin") const {
    estimator::project::ServerDirectory servers{root(), {}, "thispc"};
    estimator::project::ConnectionState s(servers, dir_.path() / "local");
    s.Set_ConnStrings("(local)");
    s.ServerDrive = estimator::data::serverDriveOf(root());
    s.LoginUser = user;
    s.CurrentFolder = s.DataDir;
    s.ProjectDbName = projectDb_;
    return s;
  }

 private:
  struct Prepared {
    TempDir dir;
    std::string projectDb;
  };
  // The root of each kind, built on first use and kept to the end of the test program.
  static const Prepared& preparedRoot(bool withAdminLogin) {
    static std::unique_ptr<Prepared> kinds[2];
    std::unique_ptr<Prepared>& p = kinds[withAdminLogin ? 1 : 0];
    if (!p) {
      auto made = std::make_unique<Prepared>();
      const std::filesystem::path root = made->dir.path() / "server";
      estimator::data::BuildOptions options;
      options.adminPassword = [withAdminLogin]() -> std::optional<std::string> {
        if (!withAdminLogin) return std::nullopt;
        return std::string(kAdminPassword);
      };
      estimator::data::buildServerRoot(root, options);
      made->projectDb = estimator::data::createProjectFromTemplate(root, kProjectName);
      p = std::move(made);
    }
    return *p;
  }

  TempDir dir_;
  std::string projectDb_;
  std::unique_ptr<platform::db::Catalogue> catalogue_;
};

}  // namespace tests
