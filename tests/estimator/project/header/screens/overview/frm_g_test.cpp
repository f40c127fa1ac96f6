// The combined overview of the simple input mode, opened through the frame's "物件概要１": the
// lock moving with the tab, a page that refuses to be stored keeping its tab, the new project's
// rules for tabs 4 and 5 and the closing, a tab whose lock another user holds left empty, and the
// processing numbers that leaving tabs 2 and 5 set back.
#include <gtest/gtest.h>

#include <QApplication>

#include "estimator/project/header/material_tables.h"
#include "estimator/project/header/overview_page2.h"
#include "estimator/project/header/overview_page6.h"
#include "estimator/project/header/screens/overview/frm_copy.h"
#include "estimator/project/header/screens/overview/frm_g.h"
#include "estimator/project/header/screens/overview/frm_g1.h"
#include "estimator/project/header/screens/overview/frm_g2.h"
#include "estimator/project/header/screens/overview/frm_g3.h"
#include "estimator/project/header/screens/overview/frm_g4.h"
#include "estimator/project/header/screens/overview/frm_g5.h"
#include "estimator/project/header/screens/overview/frm_g6.h"
#include "tests/estimator/project/header/screens/overview/overview_fixture.h"
#include "tests/support/screenshot.h"
#include "ui/grid/grid_hidden_rows.h"
#include "ui/testing/scripted_dialogs.h"
#include "ui/widgets/tab_pages.h"
#include "ui/widgets/twips.h"
#include "estimator/project/header/overview_page3.h"
#include <QTableView>

namespace {

using namespace tests;
namespace h = estimator::project::header;

// Asked when page 1 has empty areas. Yes stores 1 in them, No keeps the user on page 1.
const QString kEmptyAreas = QStringLiteral("入力されていない項目には 1をｾｯﾄしますがよろしいですか？");
const QString kTabRefusal = QStringLiteral("新規作成時は[概要３]から入力してください。");
const QString kCloseRefusal = QStringLiteral("新規作成時は[概要３]を入力してください。");

// Tabs are counted from 0 but tables, locks and button names from 1, so choose(s, 2) shows 概要３ and
// reports "G3:1". The pages and their locks are read through project, the processing number
// through basic.
class CombinedOverview : public OverviewFixture {
 protected:
  // Builds an existing project that can be opened and walked through without questions. SimpleMode
  // is set here, before any test opens the screen. The material lists must be written before the
  // updates that tick some of their rows, since an UPDATE on an empty table changes nothing.
  CombinedOverview() : basic(f.basicInfo()) {
    flags.SimpleMode = true;
    auto names = f.catalogue().open(estimator::project::kNameMaster);
    h::writeNewMaterialLists(project, names);
    project.exec("UPDATE 物件概要３鉄筋 SET 選択区分 = 1 WHERE 材種コード IN ('3', '4')");
    project.exec("UPDATE 物件概要３型枠 SET 選択区分 = 1 WHERE 型枠種別 = '1'");
    project.exec("UPDATE 物件概要３コンクリート SET 選択区分 = 1 WHERE コンクリート強度 IN ('C', 'D')");
    h::writeNewOverview2(project, 0);
    for (int c = 0; c < 5; ++c)
      project.exec("INSERT INTO 計算基準名称 (コード, 名称) VALUES (?, ?)", {platform::db::val(c), platform::db::val("基準" + std::to_string(c))});
    h::writeNewOverview6(project);
    // With all three areas filled, page 1 can be left without the question about empty areas.
    // Tests that want the question set them back to NULL.
    project.exec("UPDATE 物件概要１ SET 建築面積 = 100, 延床面積 = 300, 延容積 = 900");
    // Gives admin the row that processing() and setProcessing() work on. Without it the first
    // would read from an empty result and the second would update nothing.
    basic.exec("INSERT INTO 排他共通 (ユーザー名, 物件ファイル名, 処理番号) VALUES ('admin', ?, 1)", {platform::db::val(f.projectDbName())});
  }
  // The button is the one that opens Frm_G1 outside the simple mode; here it has to lead to Frm_G.
  os::Frm_G* open() { return openThrough<os::Frm_G>("Com_G1_Click", "Frm_G"); }
  // The user's choice of a tab, as a click on it makes it.
  static void choose(os::Frm_G* s, int tab) { s->SSTab1->setCurrent(tab); }
  int processing() { return int(platform::db::asInt(basic.query("SELECT 処理番号 FROM 排他共通 WHERE ユーザー名 = 'admin'")[0][0])); }
  void setProcessing(int n) { basic.exec("UPDATE 排他共通 SET 処理番号 = ? WHERE ユーザー名 = 'admin'", {platform::db::val(n)}); }
  std::string text(const std::string& sql) {
    const auto r = project.query(sql);
    return r.empty() ? "<none>" : platform::db::asText(r[0][0]);
  }
  // Which of the six containers can take the focus.
  static std::string enabled(os::Frm_G* s) {
    // One character for each container in tab order, so "001000" means that only the third tab's
    // page is enabled. Comparing the whole string also catches a page that was left enabled by
    // mistake.
    std::string out;
    for (QWidget* c : s->Picture1) out += c->isEnabled() ? '1' : '0';
    return out;
  }
  platform::db::Connection basic;
};

TEST_F(CombinedOverview, OpensOnPageOneUnderLockOneAfterStoringItAsLoaded) {
  project.exec("UPDATE 物件概要１ SET 工事名称 = '本社ビル'");
  os::Frm_G* s = open();
  ASSERT_TRUE(s);
  EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_G1")));
  EXPECT_EQ(s->windowTitle(), QStringLiteral("物件概要（簡易モード）"));
  EXPECT_EQ(s->currentTab(), 0);
  EXPECT_EQ(s->heldTab(), 0);
  EXPECT_EQ(lockHolder("概要１"), "admin");
  EXPECT_EQ(s->page1->KMEI->text(), QStringLiteral("本社ビル"));
  EXPECT_EQ(enabled(s), "100000");
  // The copy buttons depend on the tab: both are enabled on tab index 3, only Command3 on index 4,
  // and neither on index 0 or 5.
  EXPECT_FALSE(s->Command2->isEnabled());
  EXPECT_FALSE(s->Command3->isEnabled());
  // The page's own close button gives way to the screen's.
  EXPECT_FALSE(s->page1->Com_EXIT->isVisibleTo(s));
  // An existing project reports G1 twice while opening, a new one only once.
  EXPECT_EQ(buttons, (std::vector<std::string>{"G1:1", "G1:1"}));
  s->hostWindow()->resize(1040, 660);
  tests::saveScreenshot(*s->hostWindow(), "Frm_G_tab1");
  ASSERT_TRUE(s->requestClose());
  settle();
  EXPECT_EQ(lockHolder("概要１"), "");
  EXPECT_EQ(buttons.back(), "G1:0");
}

TEST_F(CombinedOverview, TheOpenersDirectCallAsksAtOnceForEmptyAreas) {
  // One empty area is enough for the question, as the other two keep their values from the
  // fixture.
  project.exec("UPDATE 物件概要１ SET 建築面積 = NULL");
  ui::ScriptedMessages boxes;
  boxes.expect({QString(), kEmptyAreas, ui::Icon::None, ui::Buttons::YesNo}, ui::Answer::No);
  os::Frm_G* s = open();
  ASSERT_TRUE(s);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(s->currentTab(), 0);
  EXPECT_EQ(s->heldTab(), 0);
  EXPECT_EQ(lockHolder("概要１"), "admin");
  // Fills the one empty area, so the close can store the page without asking again.
  s->page1->K_MENSEKI->setText("50");
  ASSERT_TRUE(s->requestClose());
  EXPECT_EQ(column("物件概要１", "建築面積"), "50");
}

TEST_F(CombinedOverview, TheLockMovesWithTheTabAndEachPageIsStoredWhenLeft) {
  os::Frm_G* s = open();
  ASSERT_TRUE(s);
  s->page1->KMEI->setText("北棟");
  // The move stores page 1, gives back its lock and takes the lock of 概要３. The checks below cover
  // each of these, and heldTab() follows currentTab() because the new lock was free.
  choose(s, 2);
  EXPECT_EQ(column("物件概要１", "工事名称"), "北棟");
  EXPECT_EQ(lockHolder("概要１"), "");
  EXPECT_EQ(lockHolder("概要３"), "admin");
  EXPECT_EQ(s->heldTab(), 2);
  EXPECT_EQ(enabled(s), "001000");
  EXPECT_EQ(s->page3->vaSpread1->text(3, 1), QStringLiteral("1"));
  // Tab 3's buttons carry the tab's names.
  EXPECT_EQ(s->page3->Command2->objectName(), QStringLiteral("Command4"));
  EXPECT_EQ(s->page3->Command6->objectName(), QStringLiteral("Command8"));
  s->hostWindow()->resize(1040, 760);
  tests::saveScreenshot(*s->hostWindow(), "Frm_G_tab3");
  // The first argument is the row and the second the column: column 1 holds the tick and column 4
  // the changed name. Row 5 belongs to material code 5, as the query after the next move shows.
  s->page3->vaSpread1->setText(5, 1, "1");
  s->page3->vaSpread1->setText(5, 4, "SD390改");

  choose(s, 3);
  // Name and tick are joined into one text, so "SD390改" and 1 read as "SD390改1".
  EXPECT_EQ(text("SELECT 変更名称 || 選択区分 FROM 物件概要３鉄筋 WHERE 材種コード = '5'"), "SD390改1");
  EXPECT_EQ(lockHolder("概要３"), "");
  EXPECT_EQ(lockHolder("概要４"), "admin");
  EXPECT_EQ(text("SELECT count(*) FROM 物件概要４"), "1225");
  EXPECT_EQ(s->page4->vaSpread1->objectName(), QStringLiteral("vaSpread6"));
  EXPECT_TRUE(s->Command2->isEnabled());
  EXPECT_TRUE(s->Command3->isEnabled());
  tests::saveScreenshot(*s->hostWindow(), "Frm_G_tab4");

  choose(s, 4);
  EXPECT_EQ(lockHolder("概要５"), "admin");
  EXPECT_FALSE(s->Command2->isEnabled());
  EXPECT_TRUE(s->Command3->isEnabled());
  // Tab 5 shows just the strengths ticked on tab 3. The fixture ticked C and D, so row 12 is in
  // sight and row 1 is hidden.
  EXPECT_FALSE(ui::isRowHidden(*s->page5->vaSpread1, 12));
  EXPECT_TRUE(ui::isRowHidden(*s->page5->vaSpread1, 1));
  s->hostWindow()->resize(1040, 680);
  settle();
  tests::saveScreenshot(*s->hostWindow(), "Frm_G_tab5");

  choose(s, 5);
  EXPECT_FALSE(s->Command3->isEnabled());
  // 10 is refused and 9.9, entered further down, is accepted, so the two edits enclose the limit.
  s->page6->G6_3_1->setText("10");
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("入力エラー"), QStringLiteral("減分鉄筋が入力不正です"), ui::Icon::Critical});
    choose(s, 1);
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  // The tab had already been asked to change, so the screen must put it back to 5, keep lock 6 and
  // not take lock 2.
  EXPECT_EQ(s->currentTab(), 5);
  EXPECT_EQ(lockHolder("概要６"), "admin");
  EXPECT_EQ(lockHolder("概要２"), "");
  EXPECT_EQ(enabled(s), "000001");
  s->page6->G6_3_1->setText("9.9");
  tests::saveScreenshot(*s->hostWindow(), "Frm_G_tab6");
  choose(s, 1);
  EXPECT_EQ(platform::db::asDouble(project.query("SELECT 減分鉄筋 FROM 物件概要６")[0][0]), 9.9);
  EXPECT_EQ(lockHolder("概要６"), "");
  EXPECT_EQ(lockHolder("概要２"), "admin");
  tests::saveScreenshot(*s->hostWindow(), "Frm_G_tab2");
  ASSERT_TRUE(s->requestClose());
  settle();
  EXPECT_EQ(lockHolder("概要２"), "");
  // Entering a tab reports its button on, but moving away reports nothing; only the close reports
  // an off, for the last tab. The refused move left no entry either, since G2:1 appears once.
  EXPECT_EQ(buttons, (std::vector<std::string>{"G1:1", "G1:1", "G3:1", "G4:1", "G5:1", "G6:1", "G2:1", "G2:0"}));
}

TEST_F(CombinedOverview, APageThatRefusesKeepsItsTabFieldAndLock) {
  os::Frm_G* s = open();
  ASSERT_TRUE(s);
  // One above the limit of 80. The table must keep its 3 while the field keeps the 81 for the user
  // to correct.
  s->page1->Text1[1]->setText("81");
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("入力エラー"), QStringLiteral("一般階は８０以下を入力してください"), ui::Icon::Critical});
    choose(s, 2);
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(s->currentTab(), 0);
  EXPECT_EQ(s->heldTab(), 0);
  EXPECT_EQ(lockHolder("概要１"), "admin");
  EXPECT_EQ(lockHolder("概要３"), "");
  EXPECT_EQ(column("物件概要１", "階構成一般"), "3");
  EXPECT_EQ(s->page1->Text1[1]->text(), QStringLiteral("81"));
  s->page1->Text1[1]->setText("4");
  ASSERT_TRUE(s->requestClose());
}

TEST_F(CombinedOverview, ATabWhoseLockAnotherUserHoldsStaysEmptyAndIsNeverStored) {
  os::Frm_G* s = open();
  ASSERT_TRUE(s);
  // Opening needs all six locks free; afterwards another user may take any other page.
  project.exec("UPDATE 物件排他 SET 概要３ = '佐藤'");
  s->page1->KMEI->setText("南棟");
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), QStringLiteral("ユーザー名： ｢佐藤｣ が ｢概要３｣ 画面を編集中です。"), ui::Icon::Exclamation});
    choose(s, 2);
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  // Page 1 is stored and its lock given back before the new lock is tried, so the edit is saved
  // even though the next tab can't be taken.
  EXPECT_EQ(column("物件概要１", "工事名称"), "南棟");
  EXPECT_EQ(s->currentTab(), 2);
  // The tab does change, but -1 marks that no page is held. Storing and releasing have to go by
  // heldTab(), because currentTab() would point at the other user's page.
  EXPECT_EQ(s->heldTab(), -1);
  EXPECT_EQ(lockHolder("概要１"), "");
  EXPECT_FALSE(s->page3->isVisibleTo(s));
  // Left again: nothing stored, the other user's lock untouched.
  project.exec("UPDATE 物件概要３鉄筋 SET 変更名称 = '他人の' WHERE 材種コード = '3'");
  choose(s, 5);
  EXPECT_EQ(lockHolder("概要３"), "佐藤");
  EXPECT_EQ(text("SELECT 変更名称 FROM 物件概要３鉄筋 WHERE 材種コード = '3'"), "他人の");
  EXPECT_EQ(lockHolder("概要６"), "admin");
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), QStringLiteral("｢概要３｣"), ui::Icon::Exclamation});
    choose(s, 2);
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  // Coming from a tab that was held, lock 6 is given back although lock 3 is refused again.
  EXPECT_EQ(lockHolder("概要６"), "");
  // Closing on the empty tab stores nothing and releases nothing.
  ASSERT_TRUE(s->requestClose());
  settle();
  EXPECT_EQ(lockHolder("概要３"), "佐藤");
  EXPECT_EQ(text("SELECT 変更名称 FROM 物件概要３鉄筋 WHERE 材種コード = '3'"), "他人の");
}

TEST_F(CombinedOverview, AJobOfAnotherUserNamesTheJob) {
  os::Frm_G* s = open();
  ASSERT_TRUE(s);
  // This column stands for a running job, not a page. It blocks a tab as well, though the lock of
  // 概要６ itself is free, and the message speaks of processing instead of editing.
  project.exec("UPDATE 物件排他 SET 計算 = '佐藤'");
  ui::ScriptedMessages boxes;
  boxes.expect({QString(), QStringLiteral("ユーザー名： ｢佐藤｣ が ｢計算｣ 処理中です。"), ui::Icon::Exclamation});
  choose(s, 5);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(s->heldTab(), -1);
  ASSERT_TRUE(s->requestClose());
}

TEST_F(CombinedOverview, APageOpenInItsOwnWindowLeavesTheTabEmptyWithoutAMessage) {
  os::Frm_G* s = open();
  ASSERT_TRUE(s);
  // Page 6 now has its own window, and its lock is already in the name of admin. The holder's name
  // alone can't tell the two screens apart.
  auto* six = openThrough<os::Frm_G6>("Com_G6_Click", "Frm_G6");
  ASSERT_TRUE(six);
  {
    // No message is expected here, so verify() checks that the move stayed silent.
    ui::ScriptedMessages boxes;
    choose(s, 5);
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(s->heldTab(), -1);
  EXPECT_EQ(lockHolder("概要６"), "admin");
  // The combined screen never took lock 6, so its close must not release it under the other
  // window. Only heldTab() being -1 tells it so, as both would use the same user name.
  ASSERT_TRUE(s->requestClose());
  settle();
  // The page's own window still holds its lock.
  EXPECT_EQ(lockHolder("概要６"), "admin");
  ASSERT_TRUE(six->requestClose());
}

// A page whose header row is missing says so and leaves its tab empty, so the screen still
// closes; without page 1's row, which it opens on, the screen does not open.
TEST_F(CombinedOverview, ATabWithoutItsHeaderRowSaysSoAndStaysEmpty) {
  project.exec("DELETE FROM 物件概要１");
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("エラーメッセージ"), QStringLiteral("物件概要１に行がありません。"), ui::Icon::Critical});
    open();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  settle();
  EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_G")));
  EXPECT_EQ(lockHolder("概要１"), "");
  // Puts page 1 back for the second half. The areas are filled again in the next step, or the
  // opening would ask about them.
  h::writeNewOverview1(project, {"", "", "", "", ""}, {"", "", "", "", ""});
  project.exec("UPDATE 物件概要１ SET 建築面積 = 100, 延床面積 = 300, 延容積 = 900");

  // The screen still opens without this row, because page 6 is not needed until its tab is chosen.
  project.exec("DELETE FROM 物件概要６");
  os::Frm_G* s = open();
  ASSERT_TRUE(s);
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("エラーメッセージ"), QStringLiteral("物件概要６に行がありません。"), ui::Icon::Critical});
    choose(s, 5);
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(s->heldTab(), -1);
  EXPECT_EQ(lockHolder("概要６"), "");
  {
    // With no message scripted, this checks that closing on the empty tab neither asks nor reports
    // anything.
    ui::ScriptedMessages boxes;
    EXPECT_TRUE(s->requestClose());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  settle();
  EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_G")));
}

TEST_F(CombinedOverview, ADeclinedChangeOfStandardKeepsTabTwo) {
  os::Frm_G* s = open();
  ASSERT_TRUE(s);
  choose(s, 1);
  // The stored code is 0, so choosing 2 is a change of standard and brings up the question when
  // the tab is left.
  s->page2->Option1->setIndex(2);
  s->page2->imText1[0]->setText("標準");
  {
    ui::ScriptedMessages boxes;
    boxes.expect({ui::kConfirmTitle, QStringLiteral("計算基準が変更されました。物件概要と各基準の内容をすべて再設定してもいいですか？"),
                  ui::Icon::Exclamation, ui::Buttons::YesNo},
                 ui::Answer::No);
    choose(s, 0);
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  // Answering No counts as a refusal to store: the tab, its lock and the stored code 0 all stay.
  EXPECT_EQ(s->currentTab(), 1);
  EXPECT_EQ(lockHolder("概要２"), "admin");
  EXPECT_EQ(text("SELECT 計算基準コード FROM 物件概要２"), "0");
  // The names were written before the question, as the page writes them.
  EXPECT_EQ(text("SELECT 名称 FROM 計算基準名称 WHERE コード = 0"), "標準");
  // Back to the stored code, so the next move has no change to confirm.
  s->page2->Option1->setIndex(0);
  // Leaving tab 2 must bring this 4 back to 1.
  setProcessing(4);
  choose(s, 0);
  EXPECT_EQ(s->currentTab(), 0);
  EXPECT_EQ(processing(), 1);
  ASSERT_TRUE(s->requestClose());
}

TEST_F(CombinedOverview, LeavingTabFiveEndsANewProjectsSetupOnly) {
  os::Frm_G* s = open();
  ASSERT_TRUE(s);
  choose(s, 4);
  // A 2 must survive leaving tab 5; the 3 set further down must become 1. Together they show that
  // the reset depends on the number found, not just on the tab being left.
  setProcessing(2);
  choose(s, 5);
  EXPECT_EQ(processing(), 2);
  choose(s, 4);
  setProcessing(3);
  // Closing on tab 5 counts as leaving it, so the reset also happens without a move to another
  // tab.
  ASSERT_TRUE(s->requestClose());
  settle();
  EXPECT_EQ(processing(), 1);
  EXPECT_EQ(lockHolder("概要５"), "");
  EXPECT_EQ(buttons.back(), "G5:0");
}

TEST_F(CombinedOverview, TheCopyButtonsActOnTheirTabs) {
  os::Frm_G* s = open();
  ASSERT_TRUE(s);
  choose(s, 4);
  // Builds a known table in which C uses material 3 and D material 4 for each diameter, so a copy
  // from one to the other can be seen.
  project.exec("DELETE FROM 物件概要５");
  for (int d : h::projectDiameters(false)) {
    project.exec("INSERT INTO 物件概要５ (コンクリート強度, 径, 材種コード) VALUES ('C', ?, '3')", {platform::db::val(d)});
    project.exec("INSERT INTO 物件概要５ (コンクリート強度, 径, 材種コード) VALUES ('D', ?, '4')", {platform::db::val(d)});
  }
  choose(s, 3);
  choose(s, 4);
  ui::ScriptedDialogs dialogs;
  // The scripted dialog answers with a copy from 12 to 13, the rows of the strengths C and D.
  dialogs.expectRun(QStringLiteral("Frm_Gyo_Copy5"), std::optional<os::CopyChoice>(os::CopyChoice{12, 13}));
  s->Command3->click();
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  // DISTINCT folds equal codes together, so a plain "3" means that no row of D still has its 4.
  // The table is read before the close, so the copy must already have been stored.
  EXPECT_EQ(text("SELECT group_concat(DISTINCT 材種コード) FROM 物件概要５ WHERE コンクリート強度 = 'D'"), "3");
  ASSERT_TRUE(s->requestClose());
}

// A new project in the simple mode: page 1 only, tabs 4 and 5 and the closing refused until
// tab 3 has been filled with the default materials; leaving tab 5 ends the setup.
TEST_F(CombinedOverview, ANewProjectGoesFromPageOneToPageThreeToPageFive) {
  flags.NewProjectFlag = 1;
  // The number that leaving tab 5 sets back to 1. It has to stay 3 through all the moves before
  // that.
  setProcessing(3);
  // Clears the fixture's ticks, so the ticks found on page 3 later can only be the defaults.
  project.exec("UPDATE 物件概要３鉄筋 SET 選択区分 = 0");
  project.exec("UPDATE 物件概要１ SET 建築面積 = NULL, 延床面積 = NULL, 延容積 = NULL");
  os::Frm_G* s = open();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->page1->KMEI->text(), QString::fromUtf8(ServerFixture::kProjectName));
  EXPECT_EQ(enabled(s), "100000");
  // The areas are NULL, yet opening a new project brings up no question; it comes later, when page
  // 1 is left.
  EXPECT_EQ(buttons, std::vector<std::string>{"G1:1"});
  s->page1->K_NO_Y->setText("2027");
  // Indexes 3 and 4 are tabs 4 and 5. The refusal comes before page 1 is stored, so the question
  // about the empty areas doesn't appear here.
  for (int tab : {3, 4}) {
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), kTabRefusal, ui::Icon::Exclamation});
    choose(s, tab);
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    EXPECT_EQ(s->currentTab(), 0);
  }
  // The typed year is still in the field after both refusals, so page 1 was not loaded again.
  EXPECT_EQ(s->page1->K_NO_Y->text(), QStringLiteral("2027"));
  EXPECT_EQ(lockHolder("概要１"), "admin");
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), kCloseRefusal, ui::Icon::Exclamation});
    EXPECT_FALSE(s->requestClose());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), kEmptyAreas, ui::Icon::None, ui::Buttons::YesNo}, ui::Answer::Yes);
    choose(s, 2);
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(column("物件概要１", "工事名称"), ServerFixture::kProjectName);
  EXPECT_EQ(column("物件概要１", "建築面積"), "1");
  // Entering page 3 clears the flag. The move to tab 5 and the close, both refused before, go
  // through from here on.
  EXPECT_EQ(flags.NewProjectFlag, 0);
  EXPECT_EQ(s->page3->vaSpread1->text(3, 1), QStringLiteral("1"));
  // The defaults tick rows 3 to 5 and leave row 6 alone. Row 5 was not ticked by the fixture, so
  // it comes from the defaults.
  EXPECT_EQ(s->page3->vaSpread1->text(5, 1), QStringLiteral("1"));
  EXPECT_EQ(s->page3->vaSpread1->text(6, 1), QStringLiteral("0"));
  EXPECT_EQ(s->page3->vaSpread2->text(12, 1), QStringLiteral("1"));
  EXPECT_EQ(s->page3->vaSpread3->text(1, 1), QStringLiteral("1"));
  EXPECT_EQ(s->page3->vaSpread1->activeCell(), (ui::Cell{1, 4}));
  choose(s, 4);
  // The codes are joined without a separator, so "345" stands for the three ticked materials 3, 4
  // and 5, now saved by leaving page 3.
  EXPECT_EQ(text("SELECT group_concat(材種コード, '') FROM 物件概要３鉄筋 WHERE 選択区分 = 1"), "345");
  EXPECT_EQ(lockHolder("概要５"), "admin");
  // Entering tab 5 leaves the 3 as it is; the move away in the next step turns it into 1.
  EXPECT_EQ(processing(), 3);
  choose(s, 2);
  EXPECT_EQ(processing(), 1);
  // The defaults were ticked once: the page shows what was saved.
  EXPECT_EQ(s->page3->vaSpread1->text(5, 1), QStringLiteral("1"));
  ASSERT_TRUE(s->requestClose());
  settle();
  EXPECT_EQ(buttons, (std::vector<std::string>{"G1:1", "G3:1", "G5:1", "G3:1", "G3:0"}));
  for (const char* c : {"概要１", "概要３", "概要５"}) EXPECT_EQ(lockHolder(c), "") << c;
}

TEST_F(CombinedOverview, OpeningIsRefusedWhileAnotherUserHoldsAnyOverviewLock) {
  // Page 5 isn't the one shown first, but its lock is enough to stop the opening. The message
  // names ｢概要｣ as a whole instead of the single page, and lock 1 must not be left behind.
  project.exec("UPDATE 物件排他 SET 概要５ = '佐藤'");
  ui::ScriptedMessages boxes;
  boxes.expect({QString(), QStringLiteral("ユーザー名： ｢佐藤｣ が ｢概要｣ 画面を編集中です。"), ui::Icon::Exclamation});
  EXPECT_FALSE(open());
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(lockHolder("概要１"), "");
}

TEST_F(CombinedOverview, ASecondOpeningBringsTheScreenForwardAndKeepsTheLocksStraight) {
  os::Frm_G* s = open();
  ASSERT_TRUE(s);
  choose(s, 5);
  // Uses the same button again while the screen stands on tab 6. The existing screen must be
  // reused, and lock 1 must not be taken or left over, because the screen still holds lock 6.
  openers.open(*estimator::app::openers::findOpener("Com_G1_Click"), ctx);
  EXPECT_EQ(frame.screens().findAll(QStringLiteral("Frm_G")).size(), 1u);
  EXPECT_EQ(lockHolder("概要１"), "");
  EXPECT_EQ(lockHolder("概要６"), "admin");
  ASSERT_TRUE(s->requestClose());
}

}  // namespace

namespace {

// The name grid of tab 概要５ by the strengths in sight: 55 - v rows up to 20, else 35 rows, a
// vertical bar and 255 twips more width; the international grid 255 twips higher.
TEST(Overview5Tab, TheNameGridsRowsAndSizeFollowTheStrengthsInSight) {
  struct Case {
    int visible;
    bool international;
    int rows, width, height;
    bool vertical, horizontal;
  };
  // With 12 in sight there are 55 - 12 = 43 rows. 20 is the last count without a vertical bar; 21
  // stays at 35 rows and widens 13205 to 13460. The international grid goes from 13070 to 13325 in
  // the same way and has its horizontal bar in both cases.
  const Case cases[] = {{12, false, 43, 13205, 5715, false, false}, {20, false, 35, 13205, 5715, false, false},
                        {21, false, 35, 13460, 5715, true, false},  {0, false, 55, 13205, 5715, false, false},
                        {12, true, 43, 13070, 5970, false, true},   {35, true, 35, 13325, 5970, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.visible) + (c.international ? " intl" : ""));
    const os::Overview5GridGeometry g = os::overview5GridGeometry(os::Overview5Place::Tab, c.visible, c.international);
    EXPECT_EQ(g.rows, c.rows);
    EXPECT_EQ(g.width, c.width);
    EXPECT_EQ(g.height, c.height);
    EXPECT_EQ(g.verticalBar, c.vertical);
    EXPECT_EQ(g.horizontalBar, c.horizontal);
  }
}

TEST_F(CombinedOverview, TabFivePlacesItsGridsByTheStrengthsInSight) {
  // Ticks exactly the first n strengths, clearing the rest first so that the fixture's own ticks
  // don't add to the count. It writes to the table directly, so an open tab 5 has to be entered
  // again to follow it.
  const auto tick = [this](int n) {
    project.exec("UPDATE 物件概要３コンクリート SET 選択区分 = 0");
    for (int k = 1; k <= n; ++k)
      project.exec("UPDATE 物件概要３コンクリート SET 選択区分 = 1 WHERE コンクリート強度 = ?", {platform::db::val(h::Num_Chr(k))});
  };
  project.exec("UPDATE 物件概要３コンクリート SET 変更名称 = 'Fc' || コンクリート強度");
  tick(12);
  os::Frm_G* s = open();
  ASSERT_TRUE(s);
  choose(s, 4);
  ASSERT_EQ(s->currentTab(), 4);
  ui::Grid* names = s->page5->dataGrid();
  EXPECT_EQ(names->objectName(), QStringLiteral("vaSpread11(0)"));
  EXPECT_EQ(names->rowCount(), 43);
  // 43 rows with 20 in sight leaves 23 hidden, which is the 35 strengths less the 12 ticked. This
  // is what 55 - v is for: up to 20 strengths the grid keeps showing 20 rows.
  EXPECT_EQ(ui::visibleRowCount(*names), 20);
  // The expected sizes go through the same conversion as the layout, so rounding to pixels can't
  // make them differ.
  EXPECT_EQ(names->geometry(), QRect(ui::twipsToPixels(165), ui::twipsToPixels(810), ui::twipsToPixels(13205), ui::twipsToPixels(5715)));
  EXPECT_EQ(names->view()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  EXPECT_EQ(s->page5->headerGrid()->geometry().top(), ui::twipsToPixels(555));
  EXPECT_EQ(s->page5->Picture1->width(), ui::twipsToPixels(14600));
  s->hostWindow()->resize(1040, 680);
  settle();
  tests::saveScreenshot(*s->hostWindow(), "Frm_G_tab5_rows");
  tick(21);
  // Leaving and entering tab 5 makes it read the new ticks. The grid object stays the same, so the
  // pointer taken earlier is still good.
  choose(s, 3);
  choose(s, 4);
  // At 21 strengths 55 - 21 would be 34, but the count stays at 35. 14 rows are hidden and 21 in
  // sight, one more than before, so the bar appears and the width grows by 255 twips.
  EXPECT_EQ(names->rowCount(), 35);
  EXPECT_EQ(names->width(), ui::twipsToPixels(13460));
  EXPECT_EQ(names->view()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  ASSERT_TRUE(s->requestClose());
}

}  // namespace
