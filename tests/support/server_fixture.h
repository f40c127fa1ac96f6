#pragma once
// A temporary server root with every master, the empty project template and one project
// ("テスト物件" in DATA\), built by the same builder the program's setup uses. Each fixture is
// its own root: tests never share a mutable one. The administrator login ("admin" with
// kAdminPassword) is made only when asked for: its slow password hash costs most of the build.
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
    estimator::data::BuildOptions options;
    options.adminPassword = [withAdminLogin]() -> std::optional<std::string> {
      if (!withAdminLogin) return std::nullopt;
      return std::string(kAdminPassword);
    };
    estimator::data::buildServerRoot(root(), options);
    projectDb_ = estimator::data::createProjectFromTemplate(root(), kProjectName);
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
  TempDir dir_;
  std::string projectDb_;
  std::unique_ptr<platform::db::Catalogue> catalogue_;
};

}  // namespace tests
