#pragma once
// A temporary server root with every master, the empty project template and one project
// ("テスト物件" in DATA\), built by the same builder the program's setup uses. Each fixture is
// its own root: tests never share a mutable one. The administrator login ("admin" with
// kAdminPassword) is made only when asked for: its slow password hash costs most of the build.
//
// Building a root (every master with its seed data) is most of a short test's time, so a test
// program builds each kind of root (with and without the login) once and gives every fixture a
// copy of it in a folder of its own, its 基本情報.ServerDrive set to the copy.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

#include "estimator/data/builder.h"
#include "estimator/data/schema.h"
#include "estimator/project/connection_state.h"
#include "platform/db/catalogue.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_paths.h"

namespace tests {

class ServerFixture {
 public:
  static constexpr const char* kProjectName = "テスト物件";
  static constexpr const char* kAdminPassword = "admin-test-pass";

  explicit ServerFixture(bool withAdminLogin = false) {
    std::filesystem::copy(preparedRoot(withAdminLogin), root(), std::filesystem::copy_options::recursive);
    {
      platform::db::Connection basic =
          platform::db::Connection::openFile(estimator::data::masterFile(root(), "ＲＣ基本情報"), true);
      basic.exec("UPDATE 基本情報 SET ServerDrive = ?1 WHERE キー = 0", {estimator::data::serverDriveOf(root())});
    }
    projectDb_ = estimator::data::databaseName(kProjectName);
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
  // The root of each kind for this test program, in <build>/test-roots/: built by the first of
  // the program's processes (CTest runs each test case as a process of its own, several at
  // once) under a file lock, and made again when the program is rebuilt.
  static std::filesystem::path preparedRoot(bool withAdminLogin) {
    namespace fs = std::filesystem;
    const fs::path exe = fs::read_symlink("/proc/self/exe");
    const std::string program = exe.filename().string() + (withAdminLogin ? "-login" : "");
    const std::string stamp = std::to_string(fs::last_write_time(exe).time_since_epoch().count());
    const fs::path roots = fs::path(binaryDir()) / "test-roots";
    const fs::path dir = roots / (program + "." + stamp);
    if (fs::exists(dir / "ready")) return dir / "server";
    fs::create_directories(roots);
    const int lock = ::open((roots / (program + ".lock")).c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0644);
    if (lock < 0 || ::flock(lock, LOCK_EX) != 0) throw std::runtime_error("cannot lock the prepared server roots");
    struct Unlock {
      int fd;
      ~Unlock() { ::close(fd); }
    } unlock{lock};
    if (fs::exists(dir / "ready")) return dir / "server";
    // Roots of earlier builds of this program (and one a killed build left) are of no more use;
    // "<program>." names this kind's alone, never the other kind's "<program>-login.".
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(roots, ec))
      if (e.is_directory() && e.path().filename().string().rfind(program + ".", 0) == 0) fs::remove_all(e.path(), ec);
    const fs::path root = dir / "server";
    estimator::data::BuildOptions options;
    options.adminPassword = [withAdminLogin]() -> std::optional<std::string> {
      if (!withAdminLogin) return std::nullopt;
      return std::string(kAdminPassword);
    };
    estimator::data::buildServerRoot(root, options);
    estimator::data::createProjectFromTemplate(root, kProjectName);
    std::ofstream(dir / "ready") << "built\n";
    return root;
  }

  TempDir dir_;
  std::string projectDb_;
  std::unique_ptr<platform::db::Catalogue> catalogue_;
};

}  // namespace tests
