// frmTatIn: the versions with servers, 接続 to a server's data folder, the folders and projects,
// and OK copying the fittings into the opening list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <fstream>

#include "estimator/lists/opening/fittings/screens/frm_tat_in.h"
#include "estimator/project/screen_locks.h"
#include "estimator/shell/field_text.h"
#include "tests/support/scripted_prompt.h"
#include "tests/estimator/earthwork/sheet_fixture.h"
#include "tests/estimator/project/folders/manager_server.h"
#include "tests/support/screenshot.h"
#include "tests/estimator/project/screens/recorded_commands.h"
#include "ui/grid/grid.h"
#include "ui/testing/fake_progress.h"
#include "ui/testing/scripted_messages.h"

namespace estimator::lists::opening::fittings::screens {
namespace {

namespace fs = std::filesystem;
namespace db = platform::db;

// Before each test the constructor puts a small server on disk: a basic information database that
// names a drive, and below that drive DATA/2024 with one project of two fittings. The members
// declared at the end are initialised before the constructor body runs, so it can already use
// their folders and settings.
class FittingsDialog : public ::testing::Test, public tests::SheetDb {
 protected:
  FittingsDialog() {
    tests::createTemplateTable(db, "建具開口リスト");
    // Only one version gets a server name, so the version box holds a single entry.
    settings.set("ZAV6\\Vedo", "ServerGroup", "ServerName0", "THISPC");
    fs::create_directories(local);
    db::Connection basic = db::Connection::openFile(local / "V60_Vedo基本情報.mdf", false);
    basic.exec("CREATE TABLE 基本情報 (ServerDrive varchar(200))");
    // ServerDrive is the root below which the folder ZAV6SVVedo is looked for when the server is
    // this host.
    basic.exec("INSERT INTO 基本情報 (ServerDrive) VALUES (?1)", {db::val(drive.string())});
    const fs::path folder = drive / "ZAV6SVVedo" / "Vedo" / "DATA" / "2024";
    fs::create_directories(folder);
    db::Connection vedo = db::Connection::openFile(folder / "現場Ａ.mdf", false);
    vedo.exec("CREATE TABLE O_建具拾1 (キー１ int, キー２ int, 建具記号 varchar(10), 本体巾 float, 本体高さ float, 建具形状 varchar(4),"
              " 本体増減巾 float, 本体増減高さ float)");
    vedo.exec("INSERT INTO O_建具拾1 VALUES (1, 1, 'AW1', 1800, 1200, '2', 0, 0), (1, 2, 'SD1', 900, 2000, '1', 0, 0)");
  }
  fs::path local = dir / "local", drive = dir / "drive";
  platform::config::UserSettings settings{dir / "settings"};
  project::ScreenLocks locks{db, "tester", prompt};
  // Takes `locks`, so it has to stay declared after it: members are initialised in the order of
  // their declaration.
  project::screens::ScreenContext ctx{db, locks, nullptr};
  project::ServerDirectory servers{local, {}, "thispc"};
};

// Follows the dialog's own order: load, connect, choose a folder, OK. OK is pressed twice, first
// with the question cancelled, then with it accepted.
TEST_F(FittingsDialog, ConnectsListsAndCopies) {
  frmTatIn d(ctx, settings, servers);
  d.load();
  ASSERT_EQ(d.cmbVersion->count(), 1);  // only the version with a server
  EXPECT_EQ(d.cmbVersion->currentText(), QStringLiteral("Vedo Ver.6.0"));
  EXPECT_EQ(d.cmbSrv->currentText(), QStringLiteral("THISPC"));
  d.connectServer();
  // DATA itself and 2024 below it. The project lies in 2024, hence the choice of index 1.
  ASSERT_EQ(d.imcBukenDir->count(), 2);
  EXPECT_EQ(d.imcBukenDir->itemText(0), QStringLiteral("DATA"));
  d.chooseFolder(1);
  EXPECT_EQ(d.spdBuken->rowCount(), 1);
  EXPECT_EQ(d.txtBukenName->text(), QStringLiteral("現場Ａ"));
  EXPECT_TRUE(d.lblDataPath->text().endsWith(QStringLiteral("2024")));
  d.show();
  QApplication::processEvents();
  tests::saveScreenshot(d, QStringLiteral("frmTatIn"));

  bool recorded = false;
  // The hook has to run after the question is accepted and not before: a cancelled import must
  // leave `recorded` false.
  d.beforeImport = [&] { recorded = true; };
  {
    ui::ScriptedMessages messages;
    messages.expect({QString(), QStringLiteral("から建具データを取り込みます."), ui::Icon::Information}, ui::Answer::Cancel);
    d.ok();
    EXPECT_TRUE(messages.verify()) << messages.report();
    EXPECT_FALSE(recorded);
  }
  ui::ScriptedMessages messages;
  messages.expect({QString(), QStringLiteral("仕上物件「現場Ａ」")}, ui::Answer::Ok);
  messages.expect({QString(), QStringLiteral("建具取り込みが終了しました."), ui::Icon::Information});
  // Has to exist before ok(), whose progress window it stands in for.
  ui::FakeProgress progress;
  d.ok();
  EXPECT_TRUE(messages.verify()) << messages.report();
  EXPECT_TRUE(recorded);
  // The copy under the progress window, without 中止, the bar by the rows done; closed after.
  EXPECT_EQ(progress.titles(), std::vector<std::string>{" 建具データ取込"});
  EXPECT_FALSE(progress.cancellable());
  EXPECT_EQ(progress.items().front(), "建具開口リスト");
  // Two fittings are copied: one of two gives 50, two of two give 100.
  EXPECT_EQ(progress.percents(), (std::vector<int>{50, 100}));
  EXPECT_EQ(progress.ends(), 1);
  EXPECT_FALSE(progress.running());
  EXPECT_EQ(d.result(), QDialog::Accepted);
  const auto rows = db.query("SELECT キー, 記号, 寸法Ｗ FROM 建具開口リスト ORDER BY キー");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].text("記号"), "AW1   ");
  // The number 1800 is set to the right of six cells, so two blanks come before it; the mark above
  // is filled with blanks on its right instead.
  EXPECT_EQ(rows[0].text("寸法Ｗ"), "  1800");
}

TEST_F(FittingsDialog, AServerThatDoesNotAnswer) {
  frmTatIn d(ctx, settings, servers);
  d.load();
  // Typed, not chosen: this name is in no list, and the server directory knows no such host.
  d.cmbSrv->setEditText(QStringLiteral("NOWHERE"));
  ui::ScriptedMessages messages;
  messages.expect({QStringLiteral("確認"), QStringLiteral("指定したサーバーは、接続できません。"), ui::Icon::Critical});
  d.connectServer();
  EXPECT_TRUE(messages.verify()) << messages.report();
  EXPECT_EQ(d.imcBukenDir->count(), 0);
  EXPECT_TRUE(settings.entries(project::kSettingsApp, "Vedo60ServeGroup").empty());  // kept only once it answers
}

// A typed server that answers joins the version's list at once, so the drop-down offers it; the
// same server typed again in other letters is not listed or kept twice.
TEST_F(FittingsDialog, TypedServerListed) {
  frmTatIn d(ctx, settings, servers);
  d.load();
  // The cases run in this order on one dialog, each starting from the list the one before left.
  // The first adds a name; the other two differ from listed names only in the case of their
  // letters, so the list keeps its first spelling while the box shows what was typed.
  const struct {
    QString typed;
    QStringList listed;
  } cases[] = {
      {QStringLiteral("thispc\\SQL"), {QStringLiteral("THISPC"), QStringLiteral("thispc\\SQL")}},
      {QStringLiteral("THISPC\\sql"), {QStringLiteral("THISPC"), QStringLiteral("thispc\\SQL")}},
      {QStringLiteral("thispc"), {QStringLiteral("THISPC"), QStringLiteral("thispc\\SQL")}},
  };
  for (const auto& c : cases) {
    d.cmbSrv->setEditText(c.typed);
    d.connectServer();
    // Still two after every connection: the folder list is filled anew, not added to.
    ASSERT_EQ(d.imcBukenDir->count(), 2) << c.typed.toStdString();
    QStringList listed;
    for (int i = 0; i < d.cmbSrv->count(); ++i) listed << d.cmbSrv->itemText(i);
    EXPECT_EQ(listed, c.listed) << c.typed.toStdString();
    EXPECT_EQ(d.cmbSrv->currentText(), c.typed);
  }
  // One entry is the typed name. THISPC comes from the version's own settings and is not stored
  // again here.
  EXPECT_EQ(settings.entries(project::kSettingsApp, "Vedo60ServeGroup").size(), 1u);
  d.show();
  QApplication::processEvents();
  tests::saveScreenshot(d, QStringLiteral("frmTatIn_typedServer"));
}

// Holds off, on this thread, the rights that let an administrator read any folder, so that a
// folder without read rights is unreadable to the test whoever runs it.
class WithoutReadOverride {
 public:
  WithoutReadOverride() {
    ::syscall(SYS_capget, &header_, saved_);
    __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
    // The two capabilities are numbers 1 and 2, so both bits lie in the first word. Only the
    // effective set is reduced; the permitted set keeps them, without which the destructor could
    // not raise them again.
    reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    ::syscall(SYS_capset, &header_, reduced);
  }
  ~WithoutReadOverride() { ::syscall(SYS_capset, &header_, saved_); }

 private:
  // Process id 0 means the calling thread, so other threads keep their rights.
  __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
  // Version 3 of the header makes the kernel read and write two of these structures; with only one
  // the call would run past it.
  __user_cap_data_struct saved_[2]{};
};

// A folder below the data folder that cannot be listed fails the connection with the error, the
// folder list left empty, not shortened in silence.
TEST_F(FittingsDialog, AFolderThatCannotBeListedFailsTheConnection) {
  const fs::path closed = drive / "ZAV6SVVedo" / "Vedo" / "DATA" / "2023";
  // The inner folder has to be made before the rights are taken away from its parent.
  fs::create_directories(closed / "inside");
  fs::permissions(closed, fs::perms::none);
  frmTatIn d(ctx, settings, servers);
  d.load();
  {
    // Limited to this block, so the rights are back before the folder is reopened and the results
    // are read.
    WithoutReadOverride asAUser;
    ui::ScriptedMessages messages;
    messages.expect({QString(), QStringLiteral(" filesystem error"), ui::Icon::Critical});  // a blank, then the error
    d.connectServer();
    EXPECT_TRUE(messages.verify()) << messages.report();
  }
  // Gives the owner access again, without which an ordinary user could not clear the temporary
  // folder.
  fs::permissions(closed, fs::perms::owner_all);
  // DATA and 2024 could be read, yet neither is listed.
  EXPECT_EQ(d.imcBukenDir->count(), 0);
  EXPECT_EQ(d.spdBuken->rowCount(), 0);
  EXPECT_TRUE(d.lblDataPath->text().isEmpty());
}

using Registry = tests::RecordedCommands;

TEST(FittingsCommand, TheLockIsHeldWhileTheDialogIsOpen) {
  tests::ManagerServer server;
  const std::string name = server.addProject("甲");
  project::ProgramFlags flags;
  shell::element_names::ElementNames names;
  auto conn = std::make_unique<db::Connection>(server.catalogue().open(name));
  project::FrameContext fc{server.state(), server.settings(), server.catalogue(), flags, names, conn};
  tests::ScriptedPrompt prompt;
  project::ScreenLocks locks(*conn, "tester", prompt);
  project::screens::ScreenContext ctx{*conn, locks, nullptr};
  Registry r;
  registerScreens(r, [&fc] { return &fc; });
  ASSERT_TRUE(r.commands.count("mnu_TateguGot"));
  const std::string column(project::Haita_ColumnName(kFittingsLock));
  // Reads the user name in the lock's column of the project's single lock row, afresh on each
  // call, so it can be asked both during and after the dialog.
  auto holder = [&] { return conn->query("SELECT \"" + column + "\" FROM 物件排他 WHERE キー = 1")[0].text(column); };
  std::string whileOpen;
  // Queued before the command starts, because the command returns only when its dialog closes. The
  // dialog's own event loop then runs this: it notes the holder and closes the dialog, without
  // which the test would wait forever.
  QTimer::singleShot(0, [&] {
    whileOpen = holder();
    if (QWidget* d = QApplication::activeModalWidget()) d->close();
  });
  r.commands.at("mnu_TateguGot")(ctx);
  EXPECT_EQ(whileOpen, "tester");
  // Trimmed first, so a column of blanks counts as free as well as an empty one.
  EXPECT_EQ(shell::trimSpaces(holder()), "");
}

}  // namespace
}  // namespace estimator::lists::opening::fittings::screens
