// The project manager's folder commands on a server entry ("pg:…"): a folder added, renamed and
// deleted as the server keeps it, each seen in the manager's tree and in the server's catalogue
// and register. The cases run when VUDADI_PG_SERVER names a server (label server_engine), each in
// a server database of its own; without one they skip.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <algorithm>
#include <fstream>

#include "estimator/app/program_host/program_host.h"
#include "estimator/project/manager/screens/frm_main.h"
#include "estimator/project/screens/frm_login.h"
#include "platform/db/postgres/engines.h"
#include "platform/db/postgres/server_catalogue.h"
#include "platform/db/postgres/transfer.h"
#include "tests/estimator/project/folders/manager_server.h"
#include "tests/support/screenshot.h"
#include "tests/support/server_database.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_server.h"
#include "ui/grid/grid.h"
#include "ui/testing/scripted_dialogs.h"
#include "ui/testing/scripted_messages.h"

namespace estimator::project {
namespace {

using manager::screens::Frm_MAIN;
using platform::db::postgres::ServerCatalogue;

// A root of the embedded engine with 甲 in 工区 and 乙 in DATA, every database imported onto a
// server database of its own; logged in there and the project manager shown.
class FolderCommandsOnServer : public ::testing::Test {
 protected:
  void SetUp() override {
    server_ = tests::testServer();
    if (!server_) GTEST_SKIP() << "VUDADI_PG_SERVER names no server";
    database_ = std::make_unique<tests::ServerDatabase>(*server_, "vudadi_folders_");
    entry_ = platform::db::serverName(database_->address());
    root_.addProject("甲", root_.dataFolder("工区"), "2024/03/01", "No.1");
    root_.addProject("乙", root_.dataFolder(""), "2024/05/01");
    root_.basicInfo().exec("DELETE FROM 排他共通");
    ServerCatalogue onServer(database_->address(), server_->login);
    for (const platform::db::CatalogueEntry& e : root_.catalogue().entries())
      ASSERT_EQ(onServer.attach(e.name, e.kind, e.folder, root_.catalogue().fileOf(e)), platform::db::AttachResult::Attached)
          << e.name;

    std::filesystem::create_directories(dir_ / "ini");
    std::ofstream(dir_ / "ini" / "vudadi.ini") << "[Common]\nServerDrive=C:\\\nServerName=(local)\n";
    state_.createLocalFolders();
    login_ = new screens::frm_Login(state_, settings_, dir_ / "ini");
    ASSERT_TRUE(login_->load());
    login_->display();
    dialogs_.expectRun("frm_Login.server", std::optional<QString>(QString::fromStdString(entry_)));
    dialogs_.expectRun("frm_Login.login", std::optional<QString>(QString::fromStdString(server_->login.role)));
    dialogs_.expectRun("frm_Login.password", std::optional<QString>(QString::fromStdString(server_->login.password)));
    login_->serverLoginEntry();
    QObject::connect(login_.data(), &screens::frm_Login::loggedIn, [this] { session_ = login_->takeSession(); });
    login_->cmbSrv->setEditText(QString::fromStdString(entry_));
    login_->serverValidate();
    login_->Combo1->setCurrentIndex(login_->Combo1->findText(QString::fromStdString(root_.user())));
    login_->cmdOK->click();
    ASSERT_TRUE(session_) << "logged in";
    QApplication::processEvents();
    host_ = std::make_unique<app::program_host::ProgramHost>(state_, settings_, [] {});
    w_ = host_->showProjectManager();
    ASSERT_NE(w_, nullptr);
    ASSERT_TRUE(boxes_.verify()) << boxes_.report();
  }
  void TearDown() override {
    host_.reset();
    if (login_) login_->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  ServerCatalogue catalogue() { return {database_->address(), server_->login}; }
  platform::db::Connection basicInfo() {
    return platform::db::postgres::openServerConnection(database_->address(), server_->login, kBasicInfo);
  }
  std::string folder(const std::string& below) const { return root_.dataFolder(below); }
  // The folders the server keeps, sorted.
  std::vector<std::string> kept() {
    std::vector<std::string> out = catalogue().folders();
    std::sort(out.begin(), out.end());
    return out;
  }
  static std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
  }
  // The folders below DATA the manager's tree shows, read again as its load does.
  std::vector<std::string> treeFolders() {
    w_->FolderTreeRead(kDataNode);
    std::vector<std::string> out;
    for (int i = kDataNode + 1; i <= w_->tree().count(); ++i) out.push_back(w_->tree().path(i, 0));
    return out;
  }
  // The projects the manager lists in a folder (chosen in the tree); "(no such folder)" when the
  // tree has none of that path.
  std::vector<std::string> listed(const std::string& path) {
    w_->FolderTreeRead(kDataNode);
    const int node = w_->tree().find(path);
    if (node <= 0) return {"(no such folder)"};
    w_->FolderTreeRead(node);
    w_->BukkenListRead();
    std::vector<std::string> names;
    for (const ProjectListRow& r : w_->listRows()) names.push_back(r.name);
    return names;
  }
  void choose(const std::string& path) {
    w_->FolderTreeRead(kDataNode);
    const int node = w_->tree().find(path);
    ASSERT_GT(node, 0) << path;
    w_->FolderTreeRead(node);
  }
  std::string catalogued(const std::string& name) {
    const auto e = catalogue().find("Q80_" + name);
    return e ? e->folder : "-";
  }
  std::string registered(const std::string& name) {
    const auto rows = basicInfo().query("SELECT 物件フォルダ FROM DATATBL WHERE 物件名 = ?1", {platform::db::Value(name)});
    return rows.empty() ? "-" : platform::db::asText(rows[0][0]);
  }
  // The folder rename as the tree's pop-up starts it and the label edit ends it.
  bool rename(const std::string& path, const std::string& to) {
    choose(path);
    w_->runCommand(QStringLiteral("mnupopT(1)"));
    if (!w_->renamingFolder()) return false;  // refused before the name could be edited
    return w_->folderLabelEdited(QString::fromStdString(to));
  }
  void expect(const QString& text, ui::Answer answer = ui::Answer::Ok) { boxes_.expect({"", text}, answer); }
  void verify() { EXPECT_TRUE(boxes_.verify()) << boxes_.report(); }

  tests::TempDir dir_;
  ConnectionState state_{ServerDirectory{{}, {}, "thispc"}, dir_ / "local"};
  platform::config::UserSettings settings_{dir_ / "settings"};
  ui::ScriptedMessages boxes_;
  ui::ScriptedDialogs dialogs_;
  std::optional<tests::TestServer> server_;
  std::unique_ptr<tests::ServerDatabase> database_;
  std::string entry_;
  tests::ManagerServer root_;
  QPointer<screens::frm_Login> login_;
  std::unique_ptr<BasicInfoConnection> session_;
  std::unique_ptr<app::program_host::ProgramHost> host_;
  Frm_MAIN* w_ = nullptr;
};

// An empty folder is added (the next free name the second time), kept while empty, renamed and
// deleted again.
TEST_F(FolderCommandsOnServer, AnEmptyFolderIsAddedRenamedAndDeleted) {
  const std::string added = folder("新しいフォルダ"), second = folder("新しいフォルダ(1)");
  for (int i = 0; i < 2; ++i) {
    choose(folder(""));
    expect(QStringLiteral("フォルダを作成します。よろしいですか？"));
    w_->runCommand(QStringLiteral("mnuFolderAdd"));
    verify();
  }
  EXPECT_EQ(kept(), sorted({added, second}));
  EXPECT_EQ(treeFolders(), (std::vector<std::string>{folder("工区"), added, second}));
  EXPECT_TRUE(listed(added).empty());
  tests::saveScreenshot(*w_, "Frm_MAIN_server_folder_added");

  EXPECT_TRUE(rename(added, "鉄骨"));
  verify();
  EXPECT_EQ(state_.CurrentFolder, folder("鉄骨"));
  EXPECT_EQ(kept(), sorted({second, folder("鉄骨")}));
  EXPECT_EQ(treeFolders(), (std::vector<std::string>{folder("工区"), second, folder("鉄骨")}));

  choose(folder("鉄骨"));
  expect(QStringLiteral("フォルダを削除します。よろしいですか？"));
  w_->runCommand(QStringLiteral("mnuFolderDelete"));
  verify();
  EXPECT_EQ(kept(), (std::vector<std::string>{second}));
  EXPECT_EQ(treeFolders(), (std::vector<std::string>{folder("工区"), second}));
  EXPECT_EQ(catalogued("甲"), folder("工区"));
  EXPECT_EQ(catalogued("乙"), folder(""));
  tests::saveScreenshot(*w_, "Frm_MAIN_server_folder_deleted");
}

// As on a server root, only an empty folder takes a new name: a folder with a project is refused
// before its name can be edited, and nothing changes.
TEST_F(FolderCommandsOnServer, AFolderWithAProjectKeepsItsName) {
  expect(QStringLiteral("フォルダ内に物件が存在するため名前の変更はできません"));
  EXPECT_FALSE(rename(folder("工区"), "二工区"));
  verify();
  EXPECT_EQ(catalogued("甲"), folder("工区"));
  EXPECT_EQ(registered("甲"), folder("工区"));
  EXPECT_TRUE(kept().empty());
  EXPECT_EQ(treeFolders(), (std::vector<std::string>{folder("工区")}));
  EXPECT_EQ(listed(folder("工区")), (std::vector<std::string>{"甲"}));
  tests::saveScreenshot(*w_, "Frm_MAIN_server_folder_rename_refused");
}

// Refusals change nothing: a name taken (by a kept folder, by a folder a project names, in
// another case or width), a name with a refused character.
TEST_F(FolderCommandsOnServer, RefusedRenamesChangeNothing) {
  catalogue().addFolder(folder("鉄骨"));
  catalogue().addFolder(folder("二"));
  struct Case {
    const char* from;
    const char* to;
    QString message;
  };
  const std::vector<Case> cases = {
      {"鉄骨", "工区", QStringLiteral("フォルダ '工区' は既に存在します")},
      {"二", "鉄骨", QStringLiteral("フォルダ '鉄骨' は既に存在します")},
      {"鉄骨", "ＴＥＫＫＯ", {}},  // free: done, then taken in another width and case
      {"二", "tekko", QStringLiteral("フォルダ 'tekko' は既に存在します")},
      {"二", "A_B", QStringLiteral("名前に次の文字は使用できません.")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to);
    if (!c.message.isEmpty()) expect(c.message);
    EXPECT_EQ(rename(folder(c.from), c.to), c.message.isEmpty());
    verify();
  }
  EXPECT_EQ(catalogued("甲"), folder("工区"));
  EXPECT_EQ(registered("甲"), folder("工区"));
  EXPECT_EQ(kept(), sorted({folder("ＴＥＫＫＯ"), folder("二")}));
  EXPECT_EQ(listed(folder("工区")), (std::vector<std::string>{"甲"}));
  tests::saveScreenshot(*w_, "Frm_MAIN_server_folder_refused");
}

// Another user at work on a master (柱基準マスター, 201) keeps a creation out, not the rename of an
// empty folder; another user creating a project (2) refuses it.
TEST_F(FolderCommandsOnServer, OnlyACreationKeepsTheRenameOut) {
  catalogue().addFolder(folder("鉄骨"));
  auto other = platform::db::postgres::openServerCatalogue(database_->address(), server_->login, "佐藤");
  platform::db::Connection otherBasicInfo = other->open(kBasicInfo);
  basicInfo().exec("INSERT INTO 排他共通 (ユーザー名, 物件ファイル名, 参照ファイル名, 処理番号) VALUES ('佐藤', '', '', 201)");
  EXPECT_TRUE(rename(folder("鉄骨"), "二"));
  verify();
  EXPECT_EQ(kept(), (std::vector<std::string>{folder("二")}));

  basicInfo().exec("UPDATE 排他共通 SET 処理番号 = 2, 物件ファイル名 = 'Q80_丙' WHERE ユーザー名 = '佐藤'");
  expect(QStringLiteral("ユーザー名： ｢佐藤｣ が ｢物件データの新規作成中｣ です。"));
  EXPECT_FALSE(rename(folder("二"), "三"));
  verify();
  EXPECT_EQ(kept(), (std::vector<std::string>{folder("二")}));
}

// A folder with a project: the trash question's Cancel and the second question's Cancel leave it;
// another user's project refuses the delete; Yes moves the project to the trash and the folder
// goes. A folder with a sub-folder is refused.
TEST_F(FolderCommandsOnServer, AFolderWithProjectsIsAskedAboutOrRefused) {
  catalogue().addFolder(folder("工区\\北"));
  choose(folder("工区"));
  expect(QStringLiteral("サブフォルダが存在するため削除できません"));
  w_->runCommand(QStringLiteral("mnuFolderDelete"));
  verify();
  catalogue().removeFolder(folder("工区\\北"));

  const QString sure = QStringLiteral("フォルダを削除します。よろしいですか？");
  const QString keep = QStringLiteral("フォルダ内の物件を退避しますか");
  const QString all = QStringLiteral("フォルダ内の物件を全て削除してもよろしいですか");
  const std::vector<std::vector<std::pair<QString, ui::Answer>>> declined = {
      {{sure, ui::Answer::Cancel}},
      {{sure, ui::Answer::Ok}, {keep, ui::Answer::Cancel}},
      {{sure, ui::Answer::Ok}, {keep, ui::Answer::No}, {all, ui::Answer::Cancel}},
  };
  for (const auto& answers : declined) {
    choose(folder("工区"));
    for (const auto& [text, answer] : answers) expect(text, answer);
    w_->runCommand(QStringLiteral("mnuFolderDelete"));
    verify();
    EXPECT_EQ(catalogued("甲"), folder("工区"));
    EXPECT_EQ(registered("甲"), folder("工区"));
    EXPECT_EQ(listed(folder("工区")), (std::vector<std::string>{"甲"}));
  }

  {
    basicInfo().exec("INSERT INTO 排他共通 (ユーザー名, 物件ファイル名, 参照ファイル名, 処理番号) VALUES ('佐藤', 'Q80_甲', '', 1)");
    auto other = platform::db::postgres::openServerCatalogue(database_->address(), server_->login, "佐藤");
    platform::db::Connection otherBasicInfo = other->open(kBasicInfo);
    choose(folder("工区"));
    expect(QStringLiteral("フォルダ内の物件「甲」は、ユーザー「佐藤」が使用中です"));
    w_->runCommand(QStringLiteral("mnuFolderDelete"));
    verify();
    EXPECT_EQ(catalogued("甲"), folder("工区"));
    EXPECT_EQ(listed(folder("工区")), (std::vector<std::string>{"甲"}));
    tests::saveScreenshot(*w_, "Frm_MAIN_server_folder_in_use");
    basicInfo().exec("DELETE FROM 排他共通 WHERE ユーザー名 = '佐藤'");
  }

  choose(folder("工区"));
  expect(sure);
  expect(keep, ui::Answer::Yes);
  w_->runCommand(QStringLiteral("mnuFolderDelete"));
  verify();
  EXPECT_EQ(catalogued("甲"), "-");
  EXPECT_EQ(registered("甲"), "-");
  ASSERT_EQ(catalogue().trashEntries().size(), 1u);
  EXPECT_EQ(catalogue().trashEntries()[0].name, "Q80_甲");
  EXPECT_TRUE(treeFolders().empty());
  EXPECT_EQ(catalogued("乙"), folder(""));
  EXPECT_EQ(listed(folder("")), (std::vector<std::string>{"乙"}));
  tests::saveScreenshot(*w_, "Frm_MAIN_server_folder_trashed");
}

}  // namespace
}  // namespace estimator::project
