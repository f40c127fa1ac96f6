// Overview page 3, opened through the frame's "物件概要３": the five lists in their grids, the
// refusals with the cursor on the cell, the one-transaction save and the Enter moves.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTableView>

#include <QApplication>
#include <QTest>

#include "estimator/project/header/material_tables.h"
#include "estimator/project/header/screens/overview/frm_g1.h"
#include "estimator/project/header/screens/overview/frm_g3.h"
#include "estimator/project/header/screens/overview/frm_g5.h"
#include "tests/estimator/project/header/screens/overview/overview_fixture.h"
#include "tests/support/screenshot.h"

namespace {

using namespace tests;
namespace h = estimator::project::header;
using G = h::MaterialGrid;

// Fixture for page 3 of the overview. Each test starts with the lists filled from the name master
// and with a few known ticks, so expected counts and cell texts can be traced back to the
// constructor. The grids count rows and columns from 1. In the rebar and concrete lists a row's
// position follows its code, so code 9 is row 9, A is row 10 and C is row 12.
class Overview3Screen : public OverviewFixture {
 protected:
  // The lists must be written before the updates, which only tick rows that already exist. The
  // ticks are rebar 3 and 4, formwork type 1 and concrete C; tests below count on exactly these.
  Overview3Screen() {
    auto names = f.catalogue().open(estimator::project::kNameMaster);
    h::writeNewMaterialLists(project, names);
    project.exec("UPDATE 物件概要３鉄筋 SET 選択区分 = 1 WHERE 材種コード IN ('3', '4')");
    project.exec("UPDATE 物件概要３型枠 SET 選択区分 = 1 WHERE 型枠種別 = '1'");
    project.exec("UPDATE 物件概要３コンクリート SET 選択区分 = 1 WHERE コンクリート強度 = 'C'");
  }
  os::Frm_G3* open() { return openThrough<os::Frm_G3>("Com_G3_Click", "Frm_G3"); }
  std::string text(const std::string& sql) {
    const auto r = project.query(sql);
    return r.empty() ? "<none>" : platform::db::asText(r[0][0]);
  }
};

TEST_F(Overview3Screen, ShowsTheListsAndSavesThemOnClosing) {
  os::Frm_G3* s = open();
  ASSERT_TRUE(s);
  EXPECT_EQ(lockHolder("概要３"), "admin");
  // The log grows by one entry per change, "G3:1" when the page opens and "G3:0" when it closes,
  // so comparing the whole list also checks the order.
  EXPECT_EQ(buttons, std::vector<std::string>{"G3:1"});
  EXPECT_EQ(s->vaSpread1->text(10, 2), QStringLiteral("A"));
  EXPECT_EQ(s->vaSpread1->text(3, 1), QStringLiteral("1"));
  EXPECT_EQ(s->vaSpread1->text(1, 1), QStringLiteral("0"));
  EXPECT_EQ(s->vaSpread5->text(4, 1), QStringLiteral("D"));
  EXPECT_TRUE(s->vaSpread1->isColumnHidden(3));
  EXPECT_TRUE(s->Command2->isVisible());
  s->vaSpread1->setText(5, 1, "1");
  s->vaSpread1->setText(5, 4, "SD345改");
  // Row 12 is concrete C, and column 5 is its 軽量 flag, read back from the table at the end.
  s->vaSpread2->setText(12, 5, "1");
  s->hostWindow()->resize(1040, 900);
  tests::saveScreenshot(*s->hostWindow(), "Frm_G3");
  ASSERT_TRUE(s->requestClose());
  settle();
  EXPECT_EQ(lockHolder("概要３"), "");
  EXPECT_EQ(buttons, (std::vector<std::string>{"G3:1", "G3:0"}));
  // Name and tick are joined into one string: "SD345改" and 1 give "SD345改1", so one comparison
  // covers both edits of row 5.
  EXPECT_EQ(text("SELECT 変更名称 || 選択区分 FROM 物件概要３鉄筋 WHERE 材種コード = '5'"), "SD345改1");
  EXPECT_EQ(text("SELECT 軽量 FROM 物件概要３コンクリート WHERE コンクリート強度 = 'C'"), "1");
}

TEST_F(Overview3Screen, ARefusalPutsTheCursorOnTheCellAndWritesNothing) {
  os::Frm_G3* s = open();
  ASSERT_TRUE(s);
  s->vaSpread1->setText(10, 1, "1");
  // A name made only of spaces counts as missing on a ticked row. The message names the row by its
  // code, A for row 10.
  s->vaSpread1->setText(10, 4, "   ");
  // A valid edit in another list. It must stay unwritten too, so the count below remains 1, the C
  // ticked by the fixture.
  s->vaSpread2->setText(1, 1, "1");
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("入力エラー"), QStringLiteral("鉄筋設定 変更名称 ｺｰﾄﾞ Aが入力不正です"), ui::Icon::Exclamation});
    EXPECT_FALSE(s->requestClose());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(s->vaSpread1->activeCell(), (ui::Cell{10, 4}));
  EXPECT_EQ(text("SELECT count(*) FROM 物件概要３コンクリート WHERE 選択区分 = 1"), "1");
  // Without its tick the row may keep its blank name, and the same page then closes.
  s->vaSpread1->setText(10, 1, "0");
  ASSERT_TRUE(s->requestClose());
}

TEST_F(Overview3Screen, ASaveThatFailsKeepsThePageWithItsEdits) {
  os::Frm_G3* s = open();
  ASSERT_TRUE(s);
  // The trigger fires only when a welding row is updated. No welding cell is edited here, so the
  // test relies on the save writing that list anyway. The rebar edits belong to the same
  // transaction and must be rolled back with it.
  project.exec("CREATE TRIGGER refuse BEFORE UPDATE ON 物件概要３溶接 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  s->vaSpread1->setText(7, 1, "1");
  s->vaSpread1->setText(7, 4, "SD390");
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("エラーメッセージ"), QStringLiteral("disk full"), ui::Icon::Critical});
    EXPECT_FALSE(s->requestClose());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  settle();
  EXPECT_TRUE(frame.screens().isLoaded(QStringLiteral("Frm_G3")));
  EXPECT_EQ(s->vaSpread1->text(7, 1), QStringLiteral("1"));
  EXPECT_EQ(lockHolder("概要３"), "admin");
  // The tick of an unticked row may be NULL, so ifnull turns it into 0 before the comparison.
  EXPECT_EQ(text("SELECT ifnull(選択区分, 0) FROM 物件概要３鉄筋 WHERE 材種コード = '7'"), "0");
  // With the cause gone, a second close saves the edits still in the grid; nothing is typed again.
  project.exec("DROP TRIGGER refuse");
  ASSERT_TRUE(s->requestClose());
  EXPECT_EQ(text("SELECT 選択区分 FROM 物件概要３鉄筋 WHERE 材種コード = '7'"), "1");
}

TEST_F(Overview3Screen, EnterCyclesThroughTheGrids) {
  os::Frm_G3* s = open();
  ASSERT_TRUE(s);
  // The key goes to QApplication::focusWidget(), which is null unless a window of the application
  // is active.
  QApplication::setActiveWindow(s->hostWindow());
  s->vaSpread1->setFocus();
  // The last cell of the rebar list: 35 materials, with the last name in column 5. Enter there
  // leaves the grid instead of moving within it.
  s->vaSpread1->setActiveCell({35, 5});
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(s->vaSpread2->activeCell(), (ui::Cell{1, 4}));
  // The rebar list starts again on its first row: a later return lands there.
  EXPECT_EQ(s->vaSpread1->activeCell(), (ui::Cell{1, 4}));
  s->vaSpread5->setFocus();
  s->vaSpread5->setActiveCell({4, 3});
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(s->vaSpread1->activeCell(), (ui::Cell{1, 4}));
  ASSERT_TRUE(s->requestClose());
}

// Opened alone, the page starts on the rebar list's first name with the welding list on its
// first name too, as on the combined screen's tab.
TEST_F(Overview3Screen, OpensOnTheFirstRebarName) {
  os::Frm_G3* s = open();
  ASSERT_TRUE(s);
  QApplication::setActiveWindow(s->hostWindow());
  QApplication::processEvents();
  EXPECT_EQ(s->vaSpread1->activeCell(), (ui::Cell{1, 4}));
  EXPECT_EQ(s->vaSpread5->activeCell(), (ui::Cell{1, 3}));
  QWidget* focus = QApplication::focusWidget();
  // The focus may sit on the grid itself or on a widget inside it, so both are accepted.
  EXPECT_TRUE(focus && (focus == s->vaSpread1 || s->vaSpread1->isAncestorOf(focus)));
  ASSERT_TRUE(s->requestClose());
}

// The captions over the lists: the tick columns have none, the rebar's material columns share
// one, and the wire meshes' rows are numbered and marked as walls or floors beside the list.
TEST_F(Overview3Screen, TheListsCarryTheirCaptions) {
  os::Frm_G3* s = open();
  ASSERT_TRUE(s);
  for (ui::Grid* g : {s->vaSpread1, s->vaSpread2, s->vaSpread3}) {
    SCOPED_TRACE(g->objectName().toStdString());
    // The header model counts from 0 while the cells count from 1: section 0 is the tick column,
    // cell column 1.
    EXPECT_EQ(g->view()->model()->headerData(0, Qt::Horizontal).toString(), QString());
    EXPECT_EQ(g->view()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("ｺｰﾄﾞ"));
  }
  QStringList labels;
  for (const QLabel* l : s->findChildren<QLabel*>()) labels << l->text();
  EXPECT_TRUE(labels.contains(QStringLiteral("ワイヤーメッシュ設定"))) << labels.join('|').toStdString();
  EXPECT_TRUE(labels.contains(QStringLiteral("材        種"))) << labels.join('|').toStdString();
  // The row numbers and parts are in a grid of their own, found by its object name.
  auto* rows = s->findChild<ui::Grid*>(QStringLiteral("vaSpread4Rows"));
  ASSERT_TRUE(rows);
  EXPECT_EQ(rows->view()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("ｺｰﾄﾞ"));
  EXPECT_EQ(rows->view()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("部位"));
  // The first and last row of each part: 1 to 3 are walls, 4 to 6 floors. The leading spaces
  // belong to the cell text.
  const struct {
    int row;
    const char *code, *part;
  } cases[] = {{1, "1", "    壁"}, {3, "3", "    壁"}, {4, "4", "    床"}, {6, "6", "    床"}};
  for (const auto& c : cases) {
    EXPECT_EQ(rows->text(c.row, 1), QString::fromUtf8(c.code)) << c.row;
    EXPECT_EQ(rows->text(c.row, 2), QString::fromUtf8(c.part)) << c.row;
  }
  ASSERT_TRUE(s->requestClose());
}

// The new project's start in the detailed input mode: page 1 with the project's name, then
// page 3 under lock 3 with the default materials ticked, then page 5 under lock 5; closing page 5
// ends the setup. (The simple mode starts on the combined overview: frm_g_test.)
using NewProjectStart = Overview3Screen;
TEST_F(NewProjectStart, GoesFromPageOneToPageThreeToPageFive) {
  // Clears the fixture's rebar ticks, so the 3, 4 and 5 found ticked later can only come from the
  // new project's start.
  project.exec("UPDATE 物件概要３鉄筋 SET 選択区分 = 0");
  auto basic = f.basicInfo();
  // The user's entry starts with 処理番号 3. It must still be 3 while page 5 is open and become 1 once
  // that page has closed.
  basic.exec("INSERT INTO 排他共通 (ユーザー名, 物件ファイル名, 処理番号) VALUES ('admin', ?, 3)", {platform::db::val(f.projectDbName())});
  flags.NewProjectFlag = 1;
  auto* one = openThrough<os::Frm_G1>("Com_G1_Click", "Frm_G1");
  ASSERT_TRUE(one);
  EXPECT_EQ(one->KMEI->text(), QString::fromUtf8(ServerFixture::kProjectName));
  one->Menseki_Default();
  ASSERT_TRUE(one->requestClose());
  settle();
  auto* three = qobject_cast<os::Frm_G3*>(frame.screens().find(QStringLiteral("Frm_G3")));
  ASSERT_TRUE(three);
  EXPECT_EQ(buttons, (std::vector<std::string>{"G1:1", "G1:0", "G3:1"}));
  EXPECT_EQ(lockHolder("概要１"), "");
  EXPECT_EQ(lockHolder("概要３"), "admin");
  EXPECT_EQ(three->vaSpread1->text(3, 1), QStringLiteral("1"));
  EXPECT_EQ(three->vaSpread1->text(6, 1), QStringLiteral("0"));
  EXPECT_EQ(three->vaSpread2->text(12, 1), QStringLiteral("1"));
  EXPECT_EQ(three->vaSpread3->text(1, 1), QStringLiteral("1"));
  // The flag outlives page 1 and is still needed here: closing page 3 reads the start as
  // unfinished, goes on to page 5 and leaves the flag at 0.
  EXPECT_EQ(flags.NewProjectFlag, 1);
  ASSERT_TRUE(three->requestClose());
  settle();
  EXPECT_EQ(flags.NewProjectFlag, 0);
  EXPECT_EQ(text("SELECT group_concat(材種コード, '') FROM 物件概要３鉄筋 WHERE 選択区分 = 1"), "345");
  EXPECT_EQ(column("物件概要１", "工事名称"), ServerFixture::kProjectName);
  auto* five = qobject_cast<os::Frm_G5*>(frame.screens().find(QStringLiteral("Frm_G5")));
  ASSERT_TRUE(five);
  // "G3:0" stands before "G5:1": page 3 is given up before page 5 is taken, and the lock checks
  // below agree.
  EXPECT_EQ(buttons, (std::vector<std::string>{"G1:1", "G1:0", "G3:1", "G3:0", "G5:1"}));
  EXPECT_EQ(lockHolder("概要３"), "");
  EXPECT_EQ(lockHolder("概要５"), "admin");
  EXPECT_EQ(basic.query("SELECT 処理番号 FROM 排他共通")[0].integer("処理番号"), 3);
  ASSERT_TRUE(five->requestClose());
  settle();
  EXPECT_EQ(lockHolder("概要５"), "");
  EXPECT_EQ(buttons.back(), "G5:0");
  EXPECT_EQ(basic.query("SELECT 処理番号 FROM 排他共通")[0].integer("処理番号"), 1);
  // Later openings of page 3 no longer go on to page 5.
  auto* again = open();
  ASSERT_TRUE(again);
  ASSERT_TRUE(again->requestClose());
  settle();
  EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_G5")));
}

TEST_F(Overview3Screen, ANewProjectStartWhoseLockIsTakenEndsWithTheHolder) {
  flags.NewProjectFlag = 1;
  // Another user already holds the lock of page 3 when page 1 is about to hand over.
  project.exec("UPDATE 物件排他 SET 概要３ = '佐藤'");
  auto* one = openThrough<os::Frm_G1>("Com_G1_Click", "Frm_G1");
  ASSERT_TRUE(one);
  one->Menseki_Default();
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), QStringLiteral("佐藤"), ui::Icon::Exclamation});
    // Page 1 itself still closes. The box naming the holder appears during this call, since it is
    // verified before settle().
    ASSERT_TRUE(one->requestClose());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  settle();
  EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_G3")));
  // The start is abandoned, so the flag is cleared, and the other user's lock stays as it was.
  EXPECT_EQ(flags.NewProjectFlag, 0);
  EXPECT_EQ(lockHolder("概要３"), "佐藤");
}

}  // namespace
