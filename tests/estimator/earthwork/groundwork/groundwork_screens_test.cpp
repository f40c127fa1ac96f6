// The two generator dialogs: Form_A06_New2 (the ground-work sheet) and Form_A06_New3 (the
// earthwork import of a plan data set): what they show, what they store, what they refuse and
// the sheet they make.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <fstream>

#include "estimator/earthwork/groundwork/sheet_create.h"
#include "estimator/earthwork/groundwork/screens/form_a06_new2.h"
#include "estimator/earthwork/groundwork/screens/form_a06_new3.h"
#include "estimator/earthwork/screens/form_a08.h"
#include "estimator/earthwork/sheets/sheet_list.h"
#include "estimator/earthwork/sheets/sheet_store.h"
#include "estimator/project/screen_locks.h"
#include "tests/estimator/earthwork/groundwork/groundwork_fixture.h"
#include "tests/support/screenshot.h"
#include "ui/grid/grid.h"
#include "ui/testing/scripted_messages.h"
#include "ui/testing/typing.h"

namespace estimator::earthwork::groundwork::screens {
namespace {

namespace fs = std::filesystem;

class GeneratorDialogs : public ::testing::Test, public tests::groundwork::GroundworkDb {
 protected:
  // Adds the tables the plan import and the slab list read, on top of those of the base fixture.
  GeneratorDialogs() {
    for (const char* t : {"土工事基礎ＣＳＶ", "土工事連続基礎ＣＳＶ", "土工事基礎梁ＣＳＶ", "土工事すきとりＣＳＶ", "土工事総掘ＣＳＶ",
                          "壁リスト索引", "地下壁リスト索引"})
      tests::createTemplateTable(db, t);
    // The slab list should show S1 once although it is stored twice, and leave out G1, whose 部位コード
    // is 3 and not 9. A blank 記号印刷 gives S1 the shown prefix, while S2 is shown as it is.
    db.exec("INSERT INTO 床資料計算 (部位コード, 記号, 記号印刷) VALUES (9, 'S1', ''), (9, 'S1', ''), (9, 'S2', '1'), (3, 'G1', '')");
    slabMark("S1", 1);
    // A footing to take: without one no ground-work sheet is made.
    row("基礎拾い", {{"階", " 1"}, {"記号", "F1"}, {"通り名", "X1"}});
    fs::create_directories(cad);
  }
  ~GeneratorDialogs() override {
    // The editors the dialogs opened.
    std::vector<QPointer<QWidget>> editors;
    // The windows are collected first and deleted afterwards, because deleting changes the list of
    // top-level widgets. A QPointer turns null if its window has already gone with another one,
    // and deleting null does nothing. This runs before the members and the database the editors
    // may use are destroyed.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == QStringLiteral("Form_A08")) editors.emplace_back(w);
    for (auto& w : editors) delete w.data();
  }
  // The files are empty: the tests that use them depend on which names exist, not on content.
  void dataSet(const std::string& name, const std::vector<std::string>& files) {
    fs::create_directories(cad / name);
    for (const auto& f : files) std::ofstream(cad / name / f) << "";
  }
  // `last` is the data set chosen before. When it is blank, the project name "Q80_Proj" leads the
  // dialog to the set "Proj".
  PlanSets sets(const std::string& last = "") const { return {dir.path() / "server", cad, last, "Q80_Proj"}; }
  project::ScreenLocks locks{db, "tester", prompt};
  // Holds references to `locks`, so it must be declared after it.
  project::screens::ScreenContext ctx{db, locks, nullptr};
  fs::path cad = dir.path() / "server" / "DID8SVRC" / "VIZ0" / "CAD";
};

TEST_F(GeneratorDialogs, GroundworkShowsTheSettings) {
  Form_A06_New2 d(ctx);
  d.load();
  EXPECT_EQ(d.windowTitle(), QStringLiteral("ＲＣ地業データ作成"));
  EXPECT_EQ(d.imText1->text(), QStringLiteral("土工事"));
  // Rows are the five parts and columns 2 to 4 hold the levelling concrete, gravel and margin, so
  // (1, 2) is the first thickness and (5, 4) the last margin.
  EXPECT_EQ(d.SS->text(1, 2), QStringLiteral("50"));
  EXPECT_EQ(d.SS->text(5, 4), QStringLiteral("100"));
  ASSERT_EQ(d.SS2->rowCount(), 2);  // each slab mark once
  EXPECT_EQ(d.SS2->text(1, 2), QStringLiteral("S S1"));
  // Column 1 is the ground-slab flag, set for S1 by the fixture.
  EXPECT_EQ(d.SS2->text(1, 1), QStringLiteral("1"));
  EXPECT_EQ(d.SS2->text(2, 2), QStringLiteral("S2"));  // printed as it is
  EXPECT_FALSE(d.Check1->isChecked());
  // Focus can only move in a shown window, so it is shown and its events are handled before Enter
  // is tried.
  d.show();
  QApplication::processEvents();
  EXPECT_EQ(ui::enterFrom(d.imText1), QStringLiteral("Command1"));
  // Shift+Enter in the first field has nowhere to go back to and stays.
  EXPECT_EQ(ui::enterFrom(d.imText1, true), QStringLiteral("imText1"));
  // Enter in the standards runs along a row's values, then to the next row, round from the last.
  struct Step {
    // Cells are row and column. The value columns are 2 to 4, so Enter goes from (1, 4) to (2, 2)
    // and from (5, 4) round to (1, 2); Shift runs the same path backwards.
    ui::Cell from;
    bool shift;
    ui::Cell to;
  } steps[] = {{{1, 2}, false, {1, 3}}, {{1, 4}, false, {2, 2}}, {{5, 4}, false, {1, 2}},
               {{2, 3}, true, {2, 2}}, {{2, 2}, true, {1, 4}}, {{1, 2}, true, {5, 4}}};
  for (const auto& s : steps) {
    d.SS->setActiveCell(s.from);
    d.SS->onKeyDown({Qt::Key_Return, s.shift ? Qt::ShiftModifier : Qt::NoModifier});
    EXPECT_EQ(d.SS->activeCell(), s.to) << s.from.row << "," << s.from.col;
  }
  tests::saveScreenshot(d, QStringLiteral("Form_A06_New2"));
}

// A name of blanks counts as no name. The check comes before anything is stored: the 75 typed into
// the grid must not reach the table, which keeps its 50, and all twenty sheets stay free.
TEST_F(GeneratorDialogs, GroundworkRefusesABlankNameAndStoresNothing) {
  Form_A06_New2 d(ctx);
  d.load();
  d.imText1->setText(QStringLiteral("   "));
  d.SS->setText(1, 2, QStringLiteral("75"));
  ui::ScriptedMessages messages;
  messages.expect({QString(), QStringLiteral("拾いデータ名を入力してください"), ui::Icon::Exclamation});
  d.ok();
  EXPECT_TRUE(messages.verify()) << messages.report();
  EXPECT_EQ(db.query("SELECT 捨てコンクリート厚 FROM 地業基準 WHERE キー = 1")[0].integer("捨てコンクリート厚"), 50);
  EXPECT_EQ(sheets::freeSheetCount(db), 20);
}

TEST_F(GeneratorDialogs, GroundworkStoresTheSettingsAndMakesTheSheet) {
  Form_A06_New2 d(ctx);
  d.load();
  d.SS->setText(1, 2, QStringLiteral("abc"));  // not a number: 0
  d.SS->setText(2, 3, QStringLiteral("70"));
  // Both flags are turned round from what load() showed, so the stored values can only come from
  // the grid.
  d.SS2->setText(1, 1, QStringLiteral("0"));
  d.SS2->setText(2, 1, QStringLiteral("1"));
  d.Check1->setChecked(true);
  ui::ScriptedMessages messages;
  d.ok();
  EXPECT_EQ(d.createdKey(), 1);
  const auto std = db.query("SELECT キー, 項目名称, 捨てコンクリート厚, 砂利地業厚 FROM 地業基準 ORDER BY キー");
  ASSERT_EQ(std.size(), 5u);
  EXPECT_EQ(std[0].integer("捨てコンクリート厚"), 0);
  EXPECT_EQ(std[1].integer("砂利地業厚"), 70);
  EXPECT_EQ(std[4].text("項目名称"), "土間");
  const auto slabs = db.query("SELECT 記号, 地業部位 FROM 地業部位スラブ ORDER BY 記号");
  ASSERT_EQ(slabs.size(), 2u);
  EXPECT_EQ(slabs[0].text("記号"), "S1");  // without the shown prefix
  EXPECT_EQ(slabs[0].integer("地業部位"), 0);
  EXPECT_EQ(slabs[1].integer("地業部位"), 1);
  EXPECT_EQ(db.query("SELECT 止め型枠有無 FROM 土工事オプション")[0].integer("止め型枠有無"), 1);
  // The output order of a first ground-work sheet is 31, whereas the plan import's sheet gets 1.
  EXPECT_EQ(db.query("SELECT 出力順 FROM 手拾い一覧 WHERE キー = 1")[0].integer("出力順"), 31);
  // The new sheet is already locked for the user when ok() returns.
  EXPECT_EQ(db.query("SELECT ユーザー名 FROM 手拾い排他 WHERE キー = 1")[0].text("ユーザー名"), "tester");
  EXPECT_FALSE(sheets::readSheet(db, sheets::SheetKey(1)).empty());
}

// With nothing to take the sheet of headings, totals and additional items is made all the same.
TEST_F(GeneratorDialogs, GroundworkWithNothingToTakeMakesItsSheet) {
  // Removes the footing the fixture put in, which leaves no footing, beam or slab rows to take.
  db.exec("DELETE FROM 基礎拾い");
  Form_A06_New2 d(ctx);
  d.load();
  ui::ScriptedMessages messages;
  d.ok();
  EXPECT_TRUE(messages.verify()) << messages.report();
  EXPECT_EQ(d.createdKey(), 1);
  EXPECT_EQ(sheets::freeSheetCount(db), 19);
  EXPECT_FALSE(sheets::readSheet(db, sheets::SheetKey(1)).empty());
}

TEST_F(GeneratorDialogs, GroundworkKeepsTheDialogWhenTheSheetCannotBeWritten) {
  // The insert of row 20 fails after nineteen rows have been written. The headings and totals
  // alone run past row 20, so the trigger is sure to fire. The whole sheet must then be undone,
  // which the count of twenty free sheets at the end confirms.
  db.exec("CREATE TRIGGER fail BEFORE INSERT ON 手拾い０１ WHEN NEW.キー = 20 BEGIN SELECT RAISE(ABORT, 'disk'); END");
  Form_A06_New2 d(ctx);
  d.load();
  ui::ScriptedMessages messages;
  messages.expect({QString(), QStringLiteral("disk"), ui::Icon::Critical});
  d.ok();
  EXPECT_TRUE(messages.verify()) << messages.report();
  EXPECT_EQ(d.createdKey(), 0);
  EXPECT_EQ(d.result(), 0);  // still open
  EXPECT_EQ(sheets::freeSheetCount(db), 20);
}

// Two messages come in this order: the notice that no footing-slab and ground-floor data can be
// made, brought up by 床計算 = 2, and then the error for the multiplier "2A". The error is raised
// before a sheet is taken, so the dialog stays open and twenty sheets remain free.
TEST_F(GeneratorDialogs, ABeamLineMultiplierThatIsNotWholeIsShownAndTakesNoSheet) {
  beam(3, 1, "1", 0.5);
  beamRow({{"Ｔ", "T"}, {"部位", "X1"}, {"階１", " 1"}, {"通り倍数", "2A"}});
  beamRow({{"部位", "FG"}, {"記号", "1"}, {"スパン長", " 6000"}});
  db.exec("INSERT INTO 計算情報 (キー, 床計算) VALUES (1, 2)");
  Form_A06_New2 d(ctx);
  d.load();
  ui::ScriptedMessages messages;
  messages.expect({QString(), QStringLiteral("床資料外拾いの場合は、礎版および土間の地業データは作成できません。")});
  messages.expect({QString(), QStringLiteral("通り倍数"), ui::Icon::Critical});
  d.ok();
  EXPECT_TRUE(messages.verify()) << messages.report();
  EXPECT_EQ(d.result(), 0);
  EXPECT_EQ(sheets::freeSheetCount(db), 20);
}

TEST_F(GeneratorDialogs, GroundworkWithTwentySheetsClosesWithTheMessage) {
  // With every sheet marked as used there is none left to take, and ok() can only tell the limit.
  db.exec("UPDATE 手拾い一覧 SET 使用 = 1");
  Form_A06_New2 d(ctx);
  d.load();
  ui::ScriptedMessages messages;
  messages.expect({QString(), QStringLiteral("拾いデータは 20個までしか作成できません")});
  d.ok();
  EXPECT_TRUE(messages.verify()) << messages.report();
  EXPECT_EQ(d.result(), QDialog::Rejected);
}

TEST_F(GeneratorDialogs, PlanImportListsTheDataSets) {
  dataSet("b", {});
  dataSet("Proj", {});
  dataSet("a", {});
  // A loose file in the folder is listed like a set, but the settings file Dozedod基準.INI is left
  // out. That makes four names, while the grid still has nine rows.
  std::ofstream(cad / "loose.txt") << "";
  std::ofstream(cad / "Dozedod基準.INI") << "";
  Form_A06_New3 d(ctx, sets());
  d.load();
  EXPECT_EQ(d.windowTitle(), QStringLiteral("土工事伏図取込"));
  EXPECT_EQ(d.vaSpread1->rowCount(), 9);
  // Capitals sort before small letters, so Proj stands ahead of a, b and loose.txt. Later tests
  // count on this order when they pick rows by number.
  EXPECT_EQ(d.vaSpread1->text(1, 1), QStringLiteral("Proj"));  // sorted as the chooser sorts
  QStringList names;
  for (int r = 1; r <= 4; ++r) names << d.vaSpread1->text(r, 1);
  EXPECT_TRUE(names.contains(QStringLiteral("loose.txt"))) << names.join(",").toStdString();
  EXPECT_FALSE(names.contains(QStringLiteral("Dozedod基準.INI")));
  // No set chosen in this project: the project's own set, whatever its case.
  EXPECT_EQ(d.vaSpread1->text(d.vaSpread1->activeCell().row, 1), QStringLiteral("Proj"));
  d.show();
  QApplication::processEvents();
  tests::saveScreenshot(d, QStringLiteral("Form_A06_New3"));

  // A set chosen earlier wins over the one named after the project.
  Form_A06_New3 last(ctx, sets("b"));
  last.load();
  EXPECT_EQ(last.vaSpread1->text(last.vaSpread1->activeCell().row, 1), QStringLiteral("b"));
  for (int i = 0; i < 12; ++i) dataSet("set" + std::to_string(10 + i), {});
  Form_A06_New3 many(ctx, sets());
  many.load();
  // Three sets from the start and twelve new ones make 15; more than nine names make the grid
  // grow.
  EXPECT_EQ(many.vaSpread1->rowCount(), 16);  // 15 sets and the loose file
}

// Set a has only the section list, b only a drawing named after the set, and c neither, so c shows
// no date.
TEST_F(GeneratorDialogs, PlanImportDatesComeFromTheDrawingOrTheSectionList) {
  dataSet("a", {"断面リスト.csv"});
  dataSet("b", {"b.dav"});
  dataSet("c", {});
  Form_A06_New3 d(ctx, sets());
  d.load();
  // load() is followed by a separate call that fills the dates.
  d.showDates();
  // Only the length is checked, since the files are created during the test and their date changes
  // from run to run.
  EXPECT_EQ(d.vaSpread1->text(1, 2).size(), 10);  // yyyy/mm/dd
  EXPECT_EQ(d.vaSpread1->text(2, 2).size(), 10);
  EXPECT_EQ(d.vaSpread1->text(3, 2), QString());
  d.headingClick(1);  // the first click sorts descending
  EXPECT_EQ(d.vaSpread1->text(1, 1), QStringLiteral("c"));
}

TEST_F(GeneratorDialogs, PlanImportRefusesAndImports) {
  // The folder is not really empty: it holds a file, but none the earthwork import knows.
  dataSet("empty", {"notes.txt"});
  dataSet("P1", {"DK003.CSV"});
  Form_A06_New3 d(ctx, sets());
  d.load();
  {
    // The name is checked before the chosen row and the files, so this refusal comes first
    // whatever is selected.
    d.imText1->setText(QString());
    ui::ScriptedMessages messages;
    messages.expect({QString(), QStringLiteral("拾いデータ名を入力してください"), ui::Icon::Exclamation});
    d.ok();
    EXPECT_TRUE(messages.verify()) << messages.report();
  }
  d.imText1->setText(QStringLiteral("土工事"));
  {
    // Two sets fill rows 1 and 2; row 5 exists because the grid has more rows than names, but it
    // holds no set.
    d.vaSpread1->setActiveCell({5, 1});  // an empty row
    ui::ScriptedMessages messages;
    messages.expect({QString(), QStringLiteral("データを選択してください."), ui::Icon::Exclamation});
    d.ok();
    EXPECT_TRUE(messages.verify()) << messages.report();
  }
  {
    d.vaSpread1->setActiveCell({2, 1});  // "empty"
    // Check6 is stored as 根切り詳細式. The options are written before the files are looked for, so the
    // setting stays although the import is refused and no sheet is taken.
    d.Check6->setChecked(true);
    ui::ScriptedMessages messages;
    messages.expect({QStringLiteral("ｴﾗｰﾒｯｾｰｼﾞ"), QStringLiteral("土工事ﾃﾞｰﾀﾌｧｲﾙが見つかりません"), ui::Icon::Critical});
    d.ok();
    EXPECT_TRUE(messages.verify()) << messages.report();
    EXPECT_EQ(d.result(), 0);
    EXPECT_EQ(db.query("SELECT 根切り詳細式 FROM 土工事オプション")[0].integer("根切り詳細式"), 1);  // stored already
    EXPECT_EQ(sheets::freeSheetCount(db), 20);
  }
  d.vaSpread1->setActiveCell({1, 1});  // "P1": one earthwork file is enough
  ASSERT_EQ(d.vaSpread1->text(1, 1), QStringLiteral("P1"));
  ui::ScriptedMessages messages;  // the import's own notices of the missing files
  d.ok();
  // ASSERT stops the test here, since the queries below need the sheet with key 1. On failure the
  // message report tells what the import said.
  ASSERT_EQ(d.createdKey(), 1) << messages.report();
  EXPECT_EQ(db.query("SELECT 出力順 FROM 手拾い一覧 WHERE キー = 1")[0].integer("出力順"), 1);
  EXPECT_EQ(db.query("SELECT ユーザー名 FROM 手拾い排他 WHERE キー = 1")[0].text("ユーザー名"), "tester");
  EXPECT_FALSE(sheets::readSheet(db, sheets::SheetKey(1)).empty());
}

// The company's additional rows come from the earthwork master: where it cannot be opened, both
// generators say why and make no sheet, never one that lacks those rows without a word.
TEST_F(GeneratorDialogs, AnEarthworkMasterThatCannotBeOpenedIsToldAndMakesNoSheet) {
  // Both dialogs are built on this context and open the master through it, so one replaced
  // function covers both. The exception's text is what the user must see.
  ctx.openMaster = [](std::string_view) -> platform::db::Connection { throw std::runtime_error("マスターに接続できません"); };
  // The set holds a file the import accepts, so the failing master is the only reason left for
  // making no sheet.
  dataSet("P1", {"DK003.CSV"});
  for (const bool planImport : {false, true}) {
    ui::ScriptedMessages messages;
    messages.expect({QString(), QStringLiteral("マスターに接続できません"), ui::Icon::Critical});
    // Starts at -1, a value the test does not accept, so the 0 checked below must come from
    // createdKey().
    int created = -1;
    if (planImport) {
      Form_A06_New3 d(ctx, sets());
      d.load();
      d.vaSpread1->setActiveCell({1, 1});
      ASSERT_EQ(d.vaSpread1->text(1, 1), QStringLiteral("P1"));
      d.ok();
      created = d.createdKey();
    } else {
      Form_A06_New2 d(ctx);
      d.load();
      d.ok();
      created = d.createdKey();
    }
    EXPECT_TRUE(messages.verify()) << planImport << ": " << messages.report();
    EXPECT_EQ(created, 0) << planImport;
    EXPECT_EQ(sheets::freeSheetCount(db), 20) << planImport;
  }
}

}  // namespace
}  // namespace estimator::earthwork::groundwork::screens
