// frmTatIn: the versions with servers, 接続 to a server's data folder, the folders and projects,
// and OK copying the fittings into the opening list.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <fstream>

#include "estimator/lists/opening/fittings/screens/frm_tat_in.h"
#include "estimator/project/screen_locks.h"
#include "tests/estimator/earthwork/sheet_fixture.h"
#include "tests/support/screenshot.h"
#include "ui/grid/grid.h"
#include "ui/testing/scripted_messages.h"

namespace estimator::lists::opening::fittings::screens {
namespace {

namespace fs = std::filesystem;
namespace db = platform::db;

class FittingsDialog : public ::testing::Test, public tests::SheetDb {
 protected:
  FittingsDialog() {
    tests::createTemplateTable(db, "建具開口リスト");
    settings.set("ZAV6\\Vedo", "ServerGroup", "ServerName0", "THISPC");
    fs::create_directories(local);
    db::Connection basic = db::Connection::openFile(local / "V60_Vedo基本情報.mdf", false);
    basic.exec("CREATE TABLE 基本情報 (ServerDrive varchar(200))");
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
  project::screens::ScreenContext ctx{db, locks, nullptr};
  project::ServerDirectory servers{local, {}, "thispc"};
};

TEST_F(FittingsDialog, ConnectsListsAndCopies) {
  frmTatIn d(ctx, settings, servers);
  d.load();
  ASSERT_EQ(d.cmbVersion->count(), 1);  // only the version with a server
  EXPECT_EQ(d.cmbVersion->currentText(), QStringLiteral("Vedo Ver.6.0"));
  EXPECT_EQ(d.cmbSrv->currentText(), QStringLiteral("THISPC"));
  d.connectServer();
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
  d.ok();
  EXPECT_TRUE(messages.verify()) << messages.report();
  EXPECT_TRUE(recorded);
  EXPECT_EQ(d.result(), QDialog::Accepted);
  const auto rows = db.query("SELECT キー, 記号, 寸法Ｗ FROM 建具開口リスト ORDER BY キー");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].text("記号"), "AW1   ");
  EXPECT_EQ(rows[0].text("寸法Ｗ"), "  1800");
}

TEST_F(FittingsDialog, AServerThatDoesNotAnswer) {
  frmTatIn d(ctx, settings, servers);
  d.load();
  d.cmbSrv->setEditText(QStringLiteral("NOWHERE"));
  ui::ScriptedMessages messages;
  messages.expect({QStringLiteral("確認"), QStringLiteral("指定したサーバーは、接続できません。"), ui::Icon::Critical});
  d.connectServer();
  EXPECT_TRUE(messages.verify()) << messages.report();
  EXPECT_EQ(d.imcBukenDir->count(), 0);
  EXPECT_TRUE(settings.entries(project::kSettingsApp, "Vedo60ServeGroup").empty());  // kept only once it answers
}

}  // namespace
}  // namespace estimator::lists::opening::fittings::screens
