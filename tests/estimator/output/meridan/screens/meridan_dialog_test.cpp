// The cost-estimating file's dialog: the version and the folder last written offered again, the
// code boxes only for version 7, the path rules, a written file and the settings kept; the
// manager items it registers.
#include <gtest/gtest.h>

#include <QPushButton>

#include "estimator/output/meridan/screens/dlg_out_mrd.h"
#include "estimator/output/meridan/screens/register_screens.h"
#include "estimator/project/manager/manager_menus.h"
#include "platform/config/ini_file.h"
#include "tests/estimator/output/reports/report_fixture.h"
#include "tests/support/screenshot.h"
#include "ui/testing/scripted_dialogs.h"
#include "ui/testing/scripted_messages.h"

namespace estimator::output::meridan::screens {
namespace {

class MeridanDialog : public tests::reports::ReportProject {
 protected:
  void SetUp() override {
    ReportProject::SetUp();
    db.exec("INSERT INTO 部材別集計 (キー, 部材コード, 材料名称, 数量, 単位, 所要数量, 躯体区分コード, PC区分コード) "
            "VALUES (1, 1, 'コンクリート', 2.5, 'm3', 2.5, 1, 0)");
  }
  MeridanDialogContext context() {
    const std::filesystem::path file = db.query("SELECT file FROM pragma_database_list WHERE name = 'main'")[0].text("file");
    return {"試験", [file] { return platform::db::Connection::openFile(file); },
            []() -> platform::db::Connection { throw std::runtime_error("no names master in this test"); }, dir / "ZOVEZIZAZ.ini",
            dir.path()};
  }
  ui::ScriptedMessages boxes;
};

TEST_F(MeridanDialog, TheVersionLastWrittenAndItsFile) {
  platform::config::IniFile(dir / "ZOVEZIZAZ.ini").write("MERIDAN7", "出力バージョン初期値", "7");
  dlg_OutMrd dialog(context());
  EXPECT_TRUE(dialog.optOutVer[1]->isChecked());
  EXPECT_TRUE(dialog.imNumber1[0]->isEnabled());
  EXPECT_EQ(dialog.imText2->text().toStdString(), (dir / "MRSTDW7.TXT").string());
  EXPECT_EQ(dialog.imNumber1[1]->text(), QStringLiteral("0040"));
  dialog.show();
  tests::saveScreenshot(dialog, "dlg_OutMrd");
  dialog.optOutVer[0]->setChecked(true);
  EXPECT_FALSE(dialog.imNumber1[0]->isEnabled());
  // A stored code that is no number shows as 0, and is written as zeros of its width.
  platform::config::IniFile(dir / "ZOVEZIZAZ.ini").write("MERIDAN7", "型枠工事", "5x");
  dlg_OutMrd again(context());
  EXPECT_EQ(again.imNumber1[2]->text(), QStringLiteral("0"));
  EXPECT_EQ(again.imNumber1[3]->text(), QStringLiteral("0060"));
}

TEST_F(MeridanDialog, RefusalsThenAFileWritten) {
  dlg_OutMrd dialog(context());
  dialog.imText2->setText(QString::fromStdString((dir / "out.csv").string()));
  boxes.expect({{}, QStringLiteral("は正しくありません。"), ui::Icon::Information});
  dialog.write();
  dialog.imText2->setText(QString::fromStdString((dir / "stock.txt").string()));
  dialog.Check1->setChecked(true);  // no stock-length totals yet
  boxes.expect({{}, QStringLiteral("定尺計算してください。"), ui::Icon::Exclamation});
  dialog.write();
  EXPECT_FALSE(std::filesystem::exists(dir / "stock.txt"));
  dialog.Check1->setChecked(false);
  dialog.imText2->setText(QString::fromStdString((dir / "sub.d" / "out").string()));
  std::filesystem::create_directories(dir / "sub.d");
  boxes.expect({{}, QStringLiteral("TXT出力終了")});
  dialog.write();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  ASSERT_TRUE(std::filesystem::exists(dir / "sub.d" / "out.txt"));
  EXPECT_EQ(std::filesystem::file_size(dir / "sub.d" / "out.txt"), 4u * 502u);
  const platform::config::IniFile ini(dir / "ZOVEZIZAZ.ini");
  EXPECT_EQ(ini.find("MERIDAN7", "出力バージョン初期値").value_or(""), "2");
  EXPECT_EQ(ini.find("MERIDAN7", "鉄筋工事").value_or(""), "0060");
  EXPECT_EQ(ini.find("MRTXTOUT", "PATH").value_or(""), (dir / "sub.d").string() + "/");
}

// The sheet list: a blank entry, then the named sheets in print order; the chosen sheet's
// accounts go into the file.
TEST_F(MeridanDialog, TheHandTakeoffSheetChosen) {
  db.exec("DELETE FROM 手拾い一覧");
  db.exec("INSERT INTO 手拾い一覧 (キー, 使用, 出力順, 名称) VALUES (1, 1, 2, '土工事  '), (2, 1, 1, '外構土工'), (3, 0, 3, '  ')");
  db.exec("INSERT INTO 手拾い０１科目 (科目コード, 連番, 材料名称, 数量, 単位名称) VALUES (5, 1, '掘削', 17.5, 'm3')");
  dlg_OutMrd dialog(context());
  ASSERT_EQ(dialog.Combo3->count(), 3);
  EXPECT_EQ(dialog.Combo3->itemText(0), QString());
  EXPECT_EQ(dialog.Combo3->itemText(1), QStringLiteral("外構土工"));
  EXPECT_EQ(dialog.Combo3->itemText(2), QStringLiteral("土工事"));
  EXPECT_TRUE(dialog.Combo3->isEnabled());
  dialog.Combo3->setCurrentIndex(2);
  dialog.imText2->setText(QString::fromStdString((dir / "hand.txt").string()));
  boxes.expect({{}, QStringLiteral("TXT出力終了")});
  dialog.write();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  // header, 建築工事, two works, two items
  EXPECT_EQ(std::filesystem::file_size(dir / "hand.txt"), 6u * 502u);
}

// The totals asked for missing: the export is refused with the totals named, nothing is written
// and the dialog stays open with its choices; the exterior works alone are then written.
TEST_F(MeridanDialog, MissingTotalsKeepTheDialogOpen) {
  db.exec("DELETE FROM 部材別集計");
  dlg_OutMrd dialog(context());
  dialog.imText2->setText(QString::fromStdString((dir / "none.txt").string()));
  boxes.expect({{}, QStringLiteral("ＲＣ部材別集計データがありません。ＲＣの再計算をしてください。"), ui::Icon::Exclamation});
  dialog.write();
  dialog.Check2->setChecked(true);
  boxes.expect({{}, QStringLiteral("ＲＣ部材別集計・外構部材別集計データがありません。ＲＣの再計算をしてください。"), ui::Icon::Exclamation});
  dialog.write();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(dialog.result(), QDialog::Rejected) << "still open";
  EXPECT_FALSE(std::filesystem::exists(dir / "none.txt"));
  EXPECT_FALSE(platform::config::IniFile(dir / "ZOVEZIZAZ.ini").find("MERIDAN7", "出力バージョン初期値"));
  db.exec("INSERT INTO 外構部材別集計 (キー, 部位コード, 部材コード, 材料名称, 数量, 単位, 所要数量, 躯体区分コード, PC区分コード) "
          "VALUES (1, 80, 1, 'コンクリート', 1.5, 'm3', 1.5, 1, 0)");
  boxes.expect({{}, QStringLiteral("TXT出力終了")});
  dialog.write();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(std::filesystem::file_size(dir / "none.txt"), 4u * 502u);
}

// The account codes are kept only for an export that runs: a refused one leaves the codes of the
// settings file as they were.
TEST_F(MeridanDialog, ARefusedExportKeepsTheCodes) {
  db.exec("DELETE FROM 部材別集計");
  dlg_OutMrd dialog(context());
  dialog.optOutVer[1]->setChecked(true);
  dialog.imNumber1[3]->setText(QStringLiteral("1234"));
  dialog.imText2->setText(QString::fromStdString((dir / "codes.txt").string()));
  boxes.expect({{}, QStringLiteral("ＲＣ部材別集計データがありません。ＲＣの再計算をしてください。"), ui::Icon::Exclamation});
  dialog.write();
  dialog.Check1->setChecked(true);  // no stock-length totals either: the building's are said first
  boxes.expect({{}, QStringLiteral("ＲＣ部材別集計データがありません。ＲＣの再計算をしてください。"), ui::Icon::Exclamation});
  dialog.write();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_FALSE(platform::config::IniFile(dir / "ZOVEZIZAZ.ini").find("MERIDAN7", "鉄筋工事"));
  dialog.Check1->setChecked(false);
  db.exec("INSERT INTO 部材別集計 (キー, 部材コード, 材料名称, 数量, 単位, 所要数量, 躯体区分コード, PC区分コード) "
          "VALUES (1, 1, 'コンクリート', 2.5, 'm3', 2.5, 1, 0)");
  boxes.expect({{}, QStringLiteral("TXT出力終了")});
  dialog.write();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(platform::config::IniFile(dir / "ZOVEZIZAZ.ini").find("MERIDAN7", "鉄筋工事").value_or(""), "1234");
}

// The building's totals are asked for before the stock lengths are rebuilt from them: without
// them nothing is rebuilt. A project without a stock-length table says so and is written
// without stock lengths; one without an exterior table says so and writes nothing.
TEST_F(MeridanDialog, TheTotalsAreAskedForInTheirOrder) {
  db.exec("INSERT INTO 部位別集計定尺 (部位コード, 部材コード, 連番, 数量) VALUES (1, 1, 1, 3)");
  db.exec("DELETE FROM 部材別集計");
  db.exec("DELETE FROM 部材別集計定尺");
  dlg_OutMrd dialog(context());
  dialog.imText2->setText(QString::fromStdString((dir / "order.txt").string()));
  dialog.Check1->setChecked(true);
  boxes.expect({{}, QStringLiteral("ＲＣ部材別集計データがありません。ＲＣの再計算をしてください。"), ui::Icon::Exclamation});
  dialog.write();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_TRUE(db.query("SELECT 1 FROM 部材別集計定尺").empty()) << "nothing rebuilt";
  EXPECT_FALSE(std::filesystem::exists(dir / "order.txt"));

  db.exec("INSERT INTO 部材別集計 (キー, 部材コード, 材料名称, 数量, 単位, 所要数量, 躯体区分コード, PC区分コード) "
          "VALUES (1, 1, 'コンクリート', 2.5, 'm3', 2.5, 1, 0)");
  db.exec("DROP TABLE 部位別集計定尺");
  boxes.expect({{}, QStringLiteral("部位別集計定尺データがありません。定尺計算してください。"), ui::Icon::Exclamation});
  boxes.expect({{}, QStringLiteral("TXT出力終了")});
  dialog.write();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(std::filesystem::file_size(dir / "order.txt"), 4u * 502u);

  dlg_OutMrd exterior(context());
  exterior.imText2->setText(QString::fromStdString((dir / "exterior.txt").string()));
  exterior.Check2->setChecked(true);
  db.exec("DROP TABLE 外構部材別集計");
  boxes.expect({{}, QStringLiteral("対象のテーブルが存在しません。ＲＣの再計算をしてください。"), ui::Icon::Exclamation});
  exterior.write();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(exterior.result(), QDialog::Rejected) << "still open";
  EXPECT_FALSE(std::filesystem::exists(dir / "exterior.txt"));
}

// An export that fails on the way (of two divisions, a total of a third not chosen) says its cause
// under the error title, then the failure in a plain box, and the dialog closes.
TEST_F(MeridanDialog, AFailedExportSaysItsCauseThenTheFailure) {
  db.exec("INSERT INTO 部材別集計 (キー, 部材コード, 材料名称, 数量, 単位, 所要数量, 躯体区分コード, PC区分コード) "
          "VALUES (2, 1, 'コンクリート', 1.5, 'm3', 1.5, 9, 0)");
  db.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 選択区分) VALUES (2, '別棟', 1)");
  dlg_OutMrd dialog(context());
  dialog.imText2->setText(QString::fromStdString((dir / "failed.txt").string()));
  boxes.expect({QStringLiteral("エラーメッセージ"), QStringLiteral("躯体区分コード 9 は選択された躯体区分にありません。"), ui::Icon::Critical});
  boxes.expect({{}, QStringLiteral("TXT出力失敗"), ui::Icon::None});
  dialog.write();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(dialog.result(), QDialog::Accepted) << "closed";
}

// Results of a calculation cancelled on the way are refused as missing totals are: said, and the
// dialog stays open with its choices.
TEST_F(MeridanDialog, ResultsOfACancelledRunKeepTheDialogOpen) {
  db.exec("DELETE FROM バージョン");
  db.exec("INSERT INTO バージョン (キー, チェック計算フラグ) VALUES (1, 4)");
  dlg_OutMrd dialog(context());
  dialog.imText2->setText(QString::fromStdString((dir / "cancelled.txt").string()));
  boxes.expect({{}, QStringLiteral("計算時キャンセル。"), ui::Icon::Exclamation});
  dialog.write();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(dialog.result(), QDialog::Rejected) << "still open";
  EXPECT_FALSE(std::filesystem::exists(dir / "cancelled.txt"));
}

// A place that cannot be looked at (here a folder name longer than the file system takes) is
// said before anything runs, and the dialog stays open with its choices.
TEST_F(MeridanDialog, APlaceThatCannotBeReadIsSaid) {
  dlg_OutMrd dialog(context());
  dialog.imText2->setText(QString::fromStdString((dir / std::string(300, 'x') / "out.txt").string()));
  boxes.expect({{}, QStringLiteral("ﾄﾞﾗｲﾌﾞを読み取れません。ﾃﾞﾊﾞｲｽが正しく動作しているか、ｲﾝｽﾄｰﾙされているかなどを確認してください。"),
                ui::Icon::Information});
  dialog.write();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(dialog.result(), QDialog::Rejected) << "still open";
}

// 参照 takes a file that is not there yet: the output's name is typed in the folder browsed to.
TEST_F(MeridanDialog, BrowsingTakesANewFileName) {
  dlg_OutMrd dialog(context());
  ui::ScriptedDialogs dialogs;
  const QString chosen = QString::fromStdString((dir / "new" / "NEW.TXT").string());
  dialogs.expectSaveFile(chosen, QStringLiteral("*.txt"));
  QPushButton* browse = nullptr;
  for (QPushButton* b : dialog.findChildren<QPushButton*>())
    if (b->text() == QStringLiteral("参照")) browse = b;
  ASSERT_TRUE(browse);
  browse->click();
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  EXPECT_EQ(dialog.imText2->text().toStdString(), chosen.toStdString());
}

// Every item registered stands behind a control of the manager's menus or tool bar.
TEST(MeridanManagerItems, AreItemsOfTheManager) {
  project::manager::screens::ManagerCommands commands;
  registerManagerCommands(commands);
  std::set<std::string> controls;
  for (const auto& m : project::manager::managerMenus())
    for (const auto& i : m.items) controls.insert(std::string(i.command));
  for (const auto& b : project::manager::managerToolButtons()) controls.insert(std::string(b.command));
  ASSERT_FALSE(commands.all().empty());
  for (const auto& [control, command] : commands.all()) EXPECT_TRUE(controls.count(control)) << control;
}

}  // namespace
}  // namespace estimator::output::meridan::screens
