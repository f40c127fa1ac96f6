#pragma once
// A server root for the project manager's tests: a copy of one built by the server-root builder
// (built once per test program), a logged-in user, and projects made from the template the way a
// new project starts (register row, 物件概要１ row, element names, the lock row of 物件排他).
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "estimator/data/builder.h"
#include "estimator/project/connection_state.h"
#include "estimator/project/db_admin.h"
#include "platform/config/user_settings.h"
#include "platform/db/catalogue.h"
#include "platform/db/server_root.h"
#include "tests/estimator/project/locks/lock_fixtures.h"
#include "tests/support/live_session.h"
#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_dir.h"

namespace tests {

class ManagerServer {
 public:
  explicit ManagerServer(std::string user = "山田") : user_(std::move(user)) {
    std::filesystem::copy(builtRoot(), root(), std::filesystem::copy_options::recursive);
    state_ = std::make_unique<estimator::project::ConnectionState>(
        estimator::project::ServerDirectory{root(), {}, "thispc"}, dir_.path() / "local");
    state_->Set_ConnStrings("(local)");
    state_->ServerDrive = estimator::data::serverDriveOf(root());
    state_->LoginUser = user_;
    state_->CurrentFolder = state_->DataDir;
    std::filesystem::create_directories(state_->localPath(state_->SystemDir));
    catalogue_ = std::make_unique<platform::db::Catalogue>(platform::db::ServerRoot(root()), user_);
    login(user_);
  }

  std::filesystem::path root() const { return dir_.path() / "server"; }
  const std::filesystem::path& dir() const { return dir_.path(); }
  estimator::project::ConnectionState& state() { return *state_; }
  platform::db::Catalogue& catalogue() { return *catalogue_; }
  platform::config::UserSettings& settings() { return settings_; }
  const std::string& user() const { return user_; }
  platform::db::Connection basicInfo() { return catalogue_->open(estimator::project::kBasicInfo); }

  // A login row and the row of the shared lock table that the login writes; another user than
  // the fixture's own is at work on another computer (a live session), as a logged-in user is.
  void login(const std::string& user, const std::string& rights = "11") {
    if (user != user_) liveSessionElsewhere(root(), user);
    auto b = basicInfo();
    addLoginRows(b, user, rights);
  }
  // Another user's row of the shared lock table.
  void holds(const std::string& user, int number, const std::string& project, const std::string& reference = "") {
    login(user);
    auto b = basicInfo();
    setHolds(b, user, number, project, reference);
  }

  // A folder below the server root (relative "\" form), created on disk.
  std::filesystem::path folder(const std::string& rel) {
    const auto p = state_->serverPath(rel);
    std::filesystem::create_directories(p);
    return p;
  }
  std::string dataFolder(const std::string& below = "") const {
    return state_->DataDir + (below.empty() ? "" : below + "\\");
  }

  // A project in folder (relative "\" form; default DATA\), registered and ready to open.
  std::string addProject(const std::string& name, const std::string& folderRel = "", const std::string& date = "2024/01/02",
                         const std::string& number = "", const std::string& remarks = "",
                         std::optional<std::int64_t> colour = std::nullopt) {
    const std::string f = folderRel.empty() ? state_->DataDir : folderRel;
    folder(f);
    const std::string db = estimator::data::createProjectFromTemplate(root(), name, f);
    {
      auto p = catalogue_->open(db);
      p.exec("INSERT INTO 物件概要１ (キー, 工事名称) VALUES (1, ?1)", {platform::db::Value(name)});
      p.exec("INSERT INTO 物件排他 (キー) VALUES (1)");
      p.attachDatabase(estimator::project::kNameMaster, "names");
      p.exec("INSERT INTO 部位名称 SELECT * FROM names.部位名称");
      p.detachDatabase("names");
    }
    auto b = basicInfo();
    registerProject(b, name, date, f, number, remarks, colour);
    return db;
  }
  std::filesystem::path fileOf(const std::string& name, const std::string& folderRel = "") {
    return state_->serverPath(folderRel.empty() ? state_->DataDir : folderRel) / ("Q80_" + name + ".mdf");
  }
  bool attached(const std::string& name) { return catalogue_->find("Q80_" + name).has_value(); }
  // ＲＣ基本情報's file moved away while the returned guard lives: a new connection to it fails
  // as one to a register out of reach (connections already open keep working).
  class BasicInfoAway {
   public:
    explicit BasicInfoAway(std::filesystem::path file) : file_(std::move(file)) {
      std::filesystem::rename(file_, away());
    }
    ~BasicInfoAway() { std::filesystem::rename(away(), file_); }
    BasicInfoAway(const BasicInfoAway&) = delete;
    BasicInfoAway& operator=(const BasicInfoAway&) = delete;

   private:
    std::filesystem::path away() const { return file_.string() + ".away"; }
    std::filesystem::path file_;
  };
  std::unique_ptr<BasicInfoAway> basicInfoOutOfReach() {
    return std::make_unique<BasicInfoAway>(catalogue_->fileOf(*catalogue_->find(estimator::project::kBasicInfo)));
  }
  std::optional<std::string> registeredFolder(const std::string& name) {
    auto b = basicInfo();
    return registeredFolderIn(b, name);
  }
  int processingNumber(const std::string& user) {
    auto b = basicInfo();
    return processingNumberIn(b, user);
  }
  std::string lockedProject(const std::string& user) {
    auto b = basicInfo();
    return lockedProjectIn(b, user);
  }

  // The same rows and reads on the ＲＣ基本情報 of either engine.
  static void addLoginRows(platform::db::Connection& b, const std::string& user, const std::string& rights) {
    b.exec("INSERT OR IGNORE INTO ログイン (ユーザー名, PASSWORD, 権限２) VALUES (?1, '', ?2)",
           {platform::db::Value(user), platform::db::Value(rights)});
    b.exec("INSERT OR IGNORE INTO 排他共通 (ユーザー名, 物件ファイル名, 参照ファイル名, 処理番号) VALUES (?1, '', '', 0)",
           {platform::db::Value(user)});
  }
  static void setHolds(platform::db::Connection& b, const std::string& user, int number, const std::string& project,
                       const std::string& reference) {
    b.exec("UPDATE 排他共通 SET 処理番号 = ?1, 物件ファイル名 = ?2, 参照ファイル名 = ?3 WHERE ユーザー名 = ?4",
           {platform::db::Value(std::int64_t{number}), platform::db::Value(project), platform::db::Value(reference),
            platform::db::Value(user)});
  }
  static void registerProject(platform::db::Connection& b, const std::string& name, const std::string& date,
                              const std::string& folderRel, const std::string& number, const std::string& remarks,
                              std::optional<std::int64_t> colour) {
    b.exec("INSERT INTO DATATBL VALUES (?1, ?2, ?3, ?4, ?5, ?6)",
           {platform::db::Value(name), platform::db::Value(date), platform::db::Value(folderRel), platform::db::Value(number),
            platform::db::Value(remarks), colour ? platform::db::Value(*colour) : platform::db::Value(platform::db::Null{})});
  }
  static std::optional<std::string> registeredFolderIn(platform::db::Connection& b, const std::string& name) {
    auto rows = b.query("SELECT 物件フォルダ FROM DATATBL WHERE 物件名 = ?1", {platform::db::Value(name)});
    if (rows.empty()) return std::nullopt;
    return platform::db::asText(rows[0][0]);
  }
  static int processingNumberIn(platform::db::Connection& b, const std::string& user) {
    auto rows = b.query("SELECT 処理番号 FROM 排他共通 WHERE ユーザー名 = ?1", {platform::db::Value(user)});
    return rows.empty() ? -1 : static_cast<int>(platform::db::asInt(rows[0][0]));
  }
  static std::string lockedProjectIn(platform::db::Connection& b, const std::string& user) {
    auto rows = b.query("SELECT 物件ファイル名 FROM 排他共通 WHERE ユーザー名 = ?1", {platform::db::Value(user)});
    return rows.empty() ? "?" : platform::db::asText(rows[0][0]);
  }

 private:
  static const std::filesystem::path& builtRoot() {
    static TempDir once;
    static const std::filesystem::path built = [] {
      const auto p = once.path() / "server";
      estimator::data::BuildOptions options;
      options.adminPassword = [] { return std::optional<std::string>(); };
      estimator::data::buildServerRoot(p, options);
      return p;
    }();
    return built;
  }

  TempDir dir_;
  std::string user_;
  std::unique_ptr<estimator::project::ConnectionState> state_;
  std::unique_ptr<platform::db::Catalogue> catalogue_;
  platform::config::UserSettings settings_{dir_.path() / "settings"};
};

}  // namespace tests
