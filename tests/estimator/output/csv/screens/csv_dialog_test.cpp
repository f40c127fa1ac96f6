// The CSV export dialog: the default path, the checks of OK in order, the overwrite question
// (No leaves the file), a written report, a failing one that keeps the old file, and the folder
// kept when it closes; the manager items it registers.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "estimator/output/csv/screens/frm_csv_out.h"
#include "estimator/output/csv/screens/form_dk_bui_csv.h"
#include "estimator/output/csv/screens/frm_csv_out2.h"
#include "estimator/output/csv/screens/register_screens.h"
#include "estimator/project/manager/manager_menus.h"
#include "tests/estimator/output/reports/report_fixture.h"
#include "tests/estimator/project/folders/manager_test_host.h"
#include "tests/support/screenshot.h"
#include "ui/testing/scripted_messages.h"

namespace estimator::output::csv::screens {
namespace {

std::string bytesOf(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class CsvDialog : public tests::reports::ReportProject {
 protected:
  void SetUp() override {
    ReportProject::SetUp();
    floor(1, "1F");
    addFloorRow({.place = 1, .kind = 1, .concrete = "A", .quantity = "2.5"});
    addPart({.place = 6, .kind = 1, .concrete = "A", .quantity = "2.5"});
    std::filesystem::create_directories(dir / "data");
  }
  CsvDialogContext context() { return {db, names, "試験", dir / "ZOVEZIZAZ.ini", dir / "data"}; }
  ui::ScriptedMessages boxes;
};

TEST_F(CsvDialog, WritesTheChosenReportAndStaysOpen) {
  Frm_CSV_OUT dialog(context());
  EXPECT_EQ(dialog.imText2->text().toStdString(), (dir / "data" / "RCDATA.CSV").string());
  dialog.Option1[2]->setChecked(true);
  dialog.imText2->setText(QString::fromStdString((dir / "floor").string()));
  dialog.show();
  tests::saveScreenshot(dialog, "Frm_CSV_OUT");
  // every report has its writer
  for (const auto* report : dialog.Option1) EXPECT_TRUE(report->isEnabled()) << report->text().toStdString();
  boxes.expect({{}, QStringLiteral("ＣＳＶファイル出力終了"), ui::Icon::None});
  dialog.write();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_NE(bytesOf(dir / "floor.csv").find("\"1F\",\"2.50\"\r\n"), std::string::npos);
  // the same file again: No leaves it, Yes writes it
  std::ofstream(dir / "floor.csv", std::ios::binary) << "old";
  boxes.expect({{}, QStringLiteral("上書きしますか"), ui::Icon::Question, ui::Buttons::YesNo}, ui::Answer::No);
  dialog.write();
  EXPECT_EQ(bytesOf(dir / "floor.csv"), "old");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  dialog.reject();
  EXPECT_EQ(platform::config::IniFile(dir / "ZOVEZIZAZ.ini").find("RCCSVOUT", "PATH").value_or(""), dir.path().string() + "/");
  Frm_CSV_OUT again(context());
  EXPECT_EQ(again.imText2->text().toStdString(), dir.path().string() + "/RCDATA.CSV");
}

TEST_F(CsvDialog, RefusalsAndFailures) {
  Frm_CSV_OUT dialog(context());
  struct Case {
    const char* typed;
    const char* box;
    ui::Icon icon;
  };
  const std::vector<Case> cases{
      {"", "ファイル名を入力してください。", ui::Icon::Exclamation},
      {"/x/report.txt", "ﾌｧｲﾙ /x/report.txt は正しくありません。", ui::Icon::Information},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    dialog.imText2->setText(QString::fromUtf8(c.typed));
    boxes.expect({{}, QString::fromUtf8(c.box), c.icon});
    dialog.write();
  }
  // the stock-length reports before a stock-length calculation: the request alone, no icon
  db.exec("UPDATE 計算情報 SET 定尺計算有無 = 0");
  dialog.Option1[12]->setChecked(true);
  dialog.imText2->setText(QString::fromStdString((dir / "stock.csv").string()));
  boxes.expect({{}, QStringLiteral("定尺計算を実行してください。"), ui::Icon::None});
  dialog.write();
  EXPECT_FALSE(std::filesystem::exists(dir / "stock.csv"));
  // a failing query: the report's failure, the old file as it was
  const auto old = dir / "old.csv";
  std::ofstream(old, std::ios::binary) << "old";
  db.exec("DROP TABLE 階基準");
  dialog.Option1[2]->setChecked(true);
  dialog.imText2->setText(QString::fromStdString(old.string()));
  boxes.expect({{}, QStringLiteral("上書きしますか")}, ui::Answer::Yes);
  boxes.expect({{}, QStringLiteral("「階別集計表」を作成できませんでした。"), ui::Icon::Critical});
  dialog.write();
  EXPECT_EQ(bytesOf(old), "old");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// The hand take-off sheet's totals: DKDATA.CSV in the data folder at first; a code out of range
// keeps the dialog open with the old file, a written file closes it.
TEST_F(CsvDialog, HandTakeoffTotals) {
  db.exec("INSERT INTO 手拾い０３ (キー, メモ, 単位, 部位コード, 行計) VALUES (1, '掘削', 'm3', 1, 10), (2, '', 'm3', 9, 5)");
  Form_DkBuiCSV dialog({db, dir / "data"}, 3);
  EXPECT_EQ(dialog.imText2->text().toStdString(), (dir / "data" / "DKDATA.CSV").string());
  dialog.show();
  tests::saveScreenshot(dialog, "Form_DkBuiCSV");
  dialog.imText2->setText(QString());
  boxes.expect({{}, QStringLiteral("ファイル名を入力してください。"), ui::Icon::Exclamation});
  dialog.write();
  std::ofstream(dir / "data" / "DKDATA.CSV", std::ios::binary) << "old";
  dialog.imText2->setText(QString::fromStdString((dir / "data" / "DKDATA.CSV").string()));
  boxes.expect({{}, QStringLiteral("上書きしますか")}, ui::Answer::Yes);
  boxes.expect({QStringLiteral("エラーメッセージ"), QStringLiteral("行 2 の部位コード 9"), ui::Icon::Critical});
  dialog.write();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(bytesOf(dir / "data" / "DKDATA.CSV"), "old");
  db.exec("UPDATE 手拾い０３ SET 部位コード = 2 WHERE キー = 2");
  boxes.expect({{}, QStringLiteral("上書きしますか")}, ui::Answer::Yes);
  boxes.expect({{}, QStringLiteral("ＣＳＶファイル出力終了"), ui::Icon::None});
  dialog.write();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_NE(bytesOf(dir / "data" / "DKDATA.CSV").find("\"15\"\r\n"), std::string::npos);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// The list dump: the folder is asked for; each ticked table into its file, a failing one said and
// the next written all the same.
TEST_F(CsvDialog, ListDumpWritesEachTickedTable) {
  const std::filesystem::path copy = db.query("SELECT file FROM pragma_database_list WHERE name = 'main'")[0].text("file");
  Frm_CSV_OUT2 dialog({"ABC", [copy] { return platform::db::Connection::openFile(copy); }, dir / "data"});
  dialog.Check2[17]->setChecked(true);  // 階基準
  dialog.Check2[11]->setChecked(true);  // 雑資料ワーク, dropped below
  db.exec("DROP TABLE 雑資料ワーク");
  dialog.show();
  tests::saveScreenshot(dialog, "Frm_CSV_OUT2");
  dialog.imText2->setText(QString());
  boxes.expect({{}, QStringLiteral("出力先フォルダを選択してください。"), ui::Icon::Exclamation});
  dialog.write();
  dialog.imText2->setText(QString::fromStdString((dir / "data").string()));
  boxes.expect({{}, QStringLiteral("「雑資料ワーク」を読めません。物件管理の修復を実行してください。"), ui::Icon::Exclamation});
  boxes.expect({{}, QStringLiteral("CSV出力終了"), ui::Icon::None});
  dialog.write();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_TRUE(std::filesystem::exists(dir / "data" / "ABC(階基準).csv"));
  EXPECT_FALSE(std::filesystem::exists(dir / "data" / "ABC(雑資料ワーク).csv"));
}

// Every item registered stands behind a control of the manager's menus.
TEST(CsvManagerItems, AreItemsOfTheManagersMenus) {
  project::manager::screens::ManagerCommands commands;
  registerManagerCommands(commands);
  std::set<std::string> controls;
  for (const auto& m : project::manager::managerMenus())
    for (const auto& i : m.items) controls.insert(std::string(i.command));
  ASSERT_FALSE(commands.all().empty());
  for (const auto& [control, command] : commands.all()) EXPECT_TRUE(controls.count(control)) << control;
}

// With no project selected, each export says so and opens nothing.
TEST(CsvManagerItems, AskForASelectedProject) {
  tests::ManagerServer server;
  tests::ManagerTestHost host(server);
  platform::db::Connection basic = server.basicInfo();
  project::manager::screens::ManagerCommands commands;
  registerManagerCommands(commands);
  ui::ScriptedMessages boxes;
  for (const char* control : {"mnu_Csv", "mnu_ListCsv"}) {
    SCOPED_TRACE(control);
    boxes.expect({"確認", "物件を選択して下さい", ui::Icon::Exclamation});
    project::manager::screens::ManagerCommandContext ctx{host, basic, nullptr, ""};
    commands.all().at(control)(ctx);
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
}

}  // namespace
}  // namespace estimator::output::csv::screens
