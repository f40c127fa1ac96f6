// Overview page 4, opened through the frame's "物件概要４": the anchorage grid filled and shown
// with the unticked columns and blocks out of sight, the cell dialogs opened from data cells only
// and their texts taken into the cells, and the dialogs themselves: checks, focus, writes, a
// failed write that keeps the dialog and the cell's text.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QScrollBar>
#include <memory>
#include <QTableView>
#include <QTest>

#include "estimator/project/header/anchorage_tables.h"
#include "estimator/project/header/material_tables.h"
#include "estimator/project/header/overview_page3.h"
#include "estimator/project/header/screens/overview/frm_g4.h"
#include "estimator/project/header/screens/overview/frm_copy.h"
#include "estimator/project/header/screens/overview/frm_g4_cell.h"
#include "tests/estimator/project/header/screens/overview/overview_fixture.h"
#include "tests/support/screenshot.h"
#include "ui/grid/grid_hidden_rows.h"
#include "ui/testing/scripted_dialogs.h"
#include "ui/testing/typing.h"

namespace {

using namespace tests;
namespace h = estimator::project::header;

// Runs the anchorage page and its cell dialogs against a real project database. The constructor
// empties 物件概要４ and ticks strengths 1 and C (12) and materials 3 and 4. Tests that go through
// `open()` find the table filled by the page, while those that build a dialog directly must call
// `fillMissingAnchoragePairs` first. Expected dialogs and messages are scripted before the action
// that raises them, and `verify()` then tells whether they came as listed. Results are read both
// from the grid or dialog and from the table, so a difference between the two shows up.
class Overview4Screen : public OverviewFixture {
 protected:
  Overview4Screen() {
    auto names = f.catalogue().open(estimator::project::kNameMaster);
    h::writeNewMaterialLists(project, names);
    project.exec("DELETE FROM 物件概要４");
    project.exec("UPDATE 物件概要３コンクリート SET 選択区分 = 1 WHERE コンクリート強度 IN ('1', 'C')");
    project.exec("UPDATE 物件概要３鉄筋 SET 選択区分 = 1 WHERE 材種コード IN ('3', '4')");
  }
  os::Frm_G4* open() { return openThrough<os::Frm_G4>("Com_G4_Click", "Frm_G4"); }
  // Reads one column of the pair C/4, the pair nearly all tests work on. A database NULL comes
  // back as the text "NULL" and an absent pair as "<no row>", so neither can pass for a stored 0.
  std::string value(const char* column) {
    const auto r = project.query(std::string("SELECT ifnull(") + column +
                                 ", 'NULL') AS v FROM 物件概要４ WHERE コンクリート強度 = 'C' AND 材種コード = '4'");
    return r.empty() ? "<no row>" : platform::db::asText(r[0]["v"]);
  }
  static int row(int strength, int blockRow) { return h::anchorageGridRow(strength, blockRow); }
};

TEST_F(Overview4Screen, OpensFilledWithTheTickedStrengthsAndMaterialsInSight) {
  os::Frm_G4* s = open();
  ASSERT_TRUE(s);
  EXPECT_EQ(lockHolder("概要４"), "admin");
  EXPECT_EQ(buttons, std::vector<std::string>{"G4:1"});
  // The constructor left the table empty, so all these rows come from opening the page: 35
  // strengths × 35 materials = 1225.
  EXPECT_EQ(platform::db::asInt(project.query("SELECT count(*) FROM 物件概要４")[0][0]), 1225);
  ui::Grid* g = s->vaSpread1;
  // Two heading rows and nine rows for each of the 35 strengths: 2 + 35 × 9 = 317. The 37 columns
  // are two label columns and the 35 materials, so material m stands in column m + 2, material 4
  // in column 6.
  EXPECT_EQ(g->rowCount(), 317);
  EXPECT_EQ(g->columnCount(), 37);
  EXPECT_EQ(g->text(1, 6), QStringLiteral("4"));
  EXPECT_EQ(g->text(2, 6), QStringLiteral("SD345"));
  EXPECT_TRUE(g->isColumnHidden(3));   // material 1, not ticked
  EXPECT_FALSE(g->isColumnHidden(5));  // material 3
  // The two heading rows stay in sight, and each of the two ticked strengths adds its block of
  // nine rows.
  EXPECT_EQ(ui::visibleRowCount(*g), 2 + 2 * 9);
  EXPECT_EQ(g->text(row(12, 1), 1).left(5), QStringLiteral(" C : "));
  EXPECT_EQ(g->text(row(12, 4), 2), QStringLiteral("ｽﾗﾌﾞ下端 S4"));
  EXPECT_EQ(g->text(row(12, 9), 2), QStringLiteral("Lb"));
  EXPECT_EQ(g->text(row(12, 1), 6), QStringLiteral("0d"));
  // A multiple that is NULL shows as a bare "d", where a stored 0 shows as "0d" in the line above.
  EXPECT_EQ(g->text(row(12, 8), 6), QStringLiteral("d"));
  EXPECT_EQ(g->backColour(1, 1), QColor(208, 208, 208));
  // The cursor starts on the first data cell, green even though column 3 is hidden here. Moving on
  // must give the cell it leaves its cyan back, or two cells would look current.
  EXPECT_EQ(g->backColour(3, 3), QColor(0, 255, 0));
  g->moveTo({row(12, 2), 6});
  EXPECT_EQ(g->backColour(3, 3), QColor(0, 255, 255));
  EXPECT_EQ(g->backColour(row(12, 2), 6), QColor(0, 255, 0));
  EXPECT_FALSE(s->Command1->isHidden());
  s->hostWindow()->resize(1100, 640);
  tests::saveScreenshot(*s->hostWindow(), "Frm_G4");
  ASSERT_TRUE(s->requestClose());
  // The lock and the frame's button are looked at only after the pending events have run; the
  // button must report a 0 for the 1 it reported on opening.
  settle();
  EXPECT_EQ(lockHolder("概要４"), "");
  EXPECT_EQ(buttons, (std::vector<std::string>{"G4:1", "G4:0"}));
}

// Narrower than the page, the window scrolls the grid's frame sideways; wide enough, it does not.
TEST_F(Overview4Screen, ANarrowWindowScrollsThePageSideways) {
  os::Frm_G4* s = open();
  ASSERT_TRUE(s);
  s->hostWindow()->resize(700, 500);
  settle();
  EXPECT_TRUE(s->HScroll1->horizontalScrollBar()->isVisible());
  // The frame is widened before the page's window, so that the 1100 wide window has room inside
  // it.
  frame.resize(1300, 760);
  s->hostWindow()->resize(1100, 500);
  settle();
  EXPECT_FALSE(s->HScroll1->horizontalScrollBar()->isVisible());
  ASSERT_TRUE(s->requestClose());
}

TEST_F(Overview4Screen, DataCellsOpenTheirDialogAndTakeTheText) {
  os::Frm_G4* s = open();
  ASSERT_TRUE(s);
  ui::Grid* g = s->vaSpread1;
  {
    // Label cells open nothing.
    ui::ScriptedDialogs dialogs;
    s->openCell(2, 6);
    s->openCell(row(12, 1), 2);
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  }
  {
    ui::ScriptedDialogs dialogs;
    // The answers are used in this order. Block row 4 (Ｓ４) has a dialog of its own, Frm_G4_S2;
    // rows 8 and 1 share Frm_G4_S1.
    dialogs.expectRun(QStringLiteral("Frm_G4_S2"), QStringLiteral("10d | 0.15m"));
    dialogs.expectRun(QStringLiteral("Frm_G4_S1"), QStringLiteral("40d"));
    dialogs.expectRun(QStringLiteral("Frm_G4_S1"), QString());  // cancelled
    s->openCell(row(12, 4), 6);
    // F1 acts on the current cell, so the cell is set and the grid given the focus before the key
    // is sent to its view.
    g->setActiveCell({row(12, 8), 6});
    g->setFocus();
    QTest::keyClick(g->view(), Qt::Key_F1);
    s->openCell(row(12, 1), 6);
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  }
  EXPECT_EQ(g->text(row(12, 4), 6), QStringLiteral("10d | 0.15m"));
  EXPECT_EQ(g->text(row(12, 8), 6), QStringLiteral("40d"));
  // The cancelled dialog returned a null string, which must leave the cell's text alone instead of
  // blanking it.
  EXPECT_EQ(g->text(row(12, 1), 6), QStringLiteral("0d"));
  ASSERT_TRUE(s->requestClose());
}

TEST_F(Overview4Screen, TheS4DialogWritesBothValuesAndHandsBackTheText) {
  // No page is opened here to fill the emptied table, and the dialog needs an existing row to load
  // from and write to.
  h::fillMissingAnchoragePairs(project);
  const h::AnchoragePlace place{12, 4, 4};  // strength C, material 4, row Ｓ４
  os::Frm_G4_S2 d(h::AnchorageTable::project(project), place, QStringLiteral("0d"));
  d.show();
  EXPECT_EQ(d.windowTitle(), QStringLiteral("S4"));
  EXPECT_TRUE(d.Opt_d->isChecked());
  EXPECT_FALSE(d.Txt_m->isEnabled());
  // Choosing the combined option swaps the enabled boxes: Txt_d2 comes on and the single
  // multiple's Txt_d goes off.
  d.Opt_dm->setChecked(true);
  EXPECT_TRUE(d.Txt_d2->isEnabled());
  EXPECT_FALSE(d.Txt_d->isEnabled());
  d.Txt_d2->setText(QStringLiteral("10"));
  d.Txt_m2->setText(QStringLiteral("0.15"));
  tests::saveScreenshot(d, "Frm_G4_S2");
  d.update();
  EXPECT_EQ(d.result(), QStringLiteral("10d | 0.15m"));
  // Type 4 marks the combined rule. Its 10 goes to the column Ｓ４かつ径倍, and the single multiple in
  // Ｓ４径倍 keeps its 0.
  EXPECT_EQ(value("Ｓ４タイプ"), "4");
  EXPECT_EQ(value("Ｓ４かつ径倍"), "10");
  EXPECT_EQ(value("Ｓ４径倍"), "0");
}

TEST_F(Overview4Screen, ABadDisabledBoxFailsWithTheFocusOnItsOption) {
  h::fillMissingAnchoragePairs(project);
  // A length of 12 is too large, yet the row's type is the multiple, so the bad value sits in the
  // disabled Txt_m.
  project.exec("UPDATE 物件概要４ SET Ｓ４長さ = 12 WHERE コンクリート強度 = 'C' AND 材種コード = '4'");
  os::Frm_G4_S2 d(h::AnchorageTable::project(project), {12, 4, 4}, QStringLiteral("0d"));
  d.show();
  d.activateWindow();
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("入力エラー"), QStringLiteral("長さが入力不正です"), ui::Icon::Exclamation});
    d.update();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(d.result(), QStringLiteral("0d"));
  // A disabled box cannot take the focus, so it goes to the option that would enable the box. From
  // there the user can reach the value that blocks the write.
  EXPECT_EQ(d.focusWidget(), d.Opt_m);
  EXPECT_EQ(value("Ｓ４長さ"), "12");
}

TEST_F(Overview4Screen, AnLRowDialogShowsOnlyTheMultiple) {
  // La径倍 is left NULL by the fill, which the empty box further down depends on.
  h::fillMissingAnchoragePairs(project);
  os::Frm_G4_S1 d(h::AnchorageTable::project(project), {12, 4, 8}, QStringLiteral("d"));
  d.show();
  EXPECT_EQ(d.windowTitle(), QStringLiteral("La 入力"));
  EXPECT_TRUE(d.Opt_m->isHidden());
  EXPECT_TRUE(d.Txt_m->isHidden());
  EXPECT_TRUE(d.Opt_d->isHidden());
  EXPECT_FALSE(d.Txt_d->isHidden());
  // The box keeps its caption though the option carrying it is hidden.
  int captions = 0;
  for (const QLabel* l : d.findChildren<QLabel*>())
    if (l->text() == QStringLiteral("径倍") && l->isVisible()) ++captions;
  EXPECT_EQ(captions, 1);
  tests::saveScreenshot(d, "Frm_G4_S1_La");
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("入力エラー"), QStringLiteral("径倍が入力不正です"), ui::Icon::Exclamation});
    d.update();  // a Null multiple shows an empty box
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  d.Txt_d->setText(QStringLiteral("25"));
  d.update();
  EXPECT_EQ(d.result(), QStringLiteral("25d"));
  EXPECT_EQ(value("La径倍"), "25");
}

// Typing a value and Enter, Enter writes it: Enter in the last box goes to "ＯＫ" and Enter there
// presses it; Enter on "キャンセル" presses that one.
TEST_F(Overview4Screen, TheCellDialogsCompleteByTheKeyboard) {
  h::fillMissingAnchoragePairs(project);
  struct Case {
    int blockRow;
    const char* box;
    const char* typed;
    bool cancel;
    const char* column;
    const char* stored;
  };
  // The cases share one database and their order matters: the last one cancels after typing 31 and
  // expects the 30 that the first one stored.
  const Case cases[] = {
      {1, "Txt_d", "30", false, "Ｓ１径倍", "30"},
      {8, "Txt_d", "35", false, "La径倍", "35"},
      {4, "Txt_m2", "0.25", false, "Ｓ４かつ長さ", "0.25"},
      {1, "Txt_d", "31", true, "Ｓ１径倍", "30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box + std::string(" ") + c.typed);
    // Held through the common base, so that the same key steps run on both dialogs.
    std::unique_ptr<os::AnchorageCellDialog> d;
    const h::AnchoragePlace place{12, 4, c.blockRow};
    if (c.blockRow == 4) d = std::make_unique<os::Frm_G4_S2>(h::AnchorageTable::project(project), place, QStringLiteral("0d"));
    else d = std::make_unique<os::Frm_G4_S1>(h::AnchorageTable::project(project), place, QStringLiteral("0d"));
    d->show();
    // `QApplication::focusWidget()` reports only on the active window, so without this the focus
    // checks below would not see the dialog.
    QApplication::setActiveWindow(d.get());
    // Txt_m2 is disabled until the combined option is chosen, and a disabled box would take
    // neither the focus nor the Enter.
    if (c.blockRow == 4) d->Opt_dm->setChecked(true);
    auto* box = d->findChild<ui::TextBox*>(QString::fromUtf8(c.box));
    ASSERT_TRUE(box);
    box->setFocus();
    box->setText(QString::fromUtf8(c.typed));
    ui::pressKey(Qt::Key_Return, Qt::NoModifier, box);
    // Asserted, not just expected, because the second Enter is sent to whatever has the focus.
    ASSERT_EQ(QApplication::focusWidget(), d->Cmd_Update);
    if (c.cancel) d->Cmd_Cancel->setFocus();
    ui::pressKey(Qt::Key_Return, Qt::NoModifier, QApplication::focusWidget());
    EXPECT_FALSE(d->isVisible());
    // Qualified because the dialog's own `result()` hides QDialog's and returns the cell text
    // instead of the accept code.
    EXPECT_EQ(d->QDialog::result(), c.cancel ? QDialog::Rejected : QDialog::Accepted);
    EXPECT_EQ(value(c.column), c.stored);
  }
}

TEST_F(Overview4Screen, ARuleDialogRefusesOutOfRangeBoxesAndWritesNothing) {
  h::fillMissingAnchoragePairs(project);
  os::Frm_G4_S1 d(h::AnchorageTable::project(project), {12, 4, 1}, QStringLiteral("0d"));
  d.show();
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Ｓ１、Ｓ２、Ｓ３入力"));
  // Both values lie just past their limits: 100 is refused where 99 passes, and 10 where 9.99
  // passes further down.
  d.Txt_d->setText(QStringLiteral("100"));
  d.Opt_m->setChecked(true);
  d.Txt_m->setText(QStringLiteral("10"));
  {
    ui::ScriptedMessages boxes;
    // Both boxes are checked, the multiple first, and each bad one gets its own message. The
    // multiple is refused even though the length option is chosen.
    boxes.expect({QStringLiteral("入力エラー"), QStringLiteral("径倍が入力不正です"), ui::Icon::Exclamation});
    boxes.expect({QStringLiteral("入力エラー"), QStringLiteral("長さが入力不正です"), ui::Icon::Exclamation});
    d.update();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(value("Ｓ１径倍"), "0");
  d.Txt_d->setText(QStringLiteral("99"));
  d.Txt_m->setText(QStringLiteral("9.99"));
  d.update();
  EXPECT_EQ(d.result(), QStringLiteral("9.99m"));
  // Type 3 is the length alone, so the text is "9.99m". The multiple 99 is still stored beside it,
  // although its option is not chosen.
  EXPECT_EQ(value("Ｓ１タイプ"), "3");
  EXPECT_EQ(value("Ｓ１径倍"), "99");
}

TEST_F(Overview4Screen, AFailedWriteKeepsTheDialogAndTheOldText) {
  h::fillMissingAnchoragePairs(project);
  os::Frm_G4_S1 d(h::AnchorageTable::project(project), {12, 4, 2}, QStringLiteral("0d"));
  d.show();
  // The trigger aborts every update of the table, so input that passes the checks fails only at
  // the write.
  project.exec("CREATE TRIGGER broken BEFORE UPDATE ON 物件概要４ BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  d.Txt_d->setText(QStringLiteral("40"));
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), QStringLiteral("disk full"), ui::Icon::Critical});
    d.update();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  // The dialog stays open with the typed 40 for another try, while `result()` still gives the old
  // text, so the cell cannot show something that was never stored.
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(d.result(), QStringLiteral("0d"));
  EXPECT_EQ(d.Txt_d->text(), QStringLiteral("40"));
  // With the trigger gone, the second failure can come only from the deleted row. An update that
  // finds no row must be reported, not taken for a success.
  project.exec("DROP TRIGGER broken");
  // A row the table lacks: the same.
  project.exec("DELETE FROM 物件概要４ WHERE コンクリート強度 = 'C' AND 材種コード = '4'");
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), QStringLiteral("の行がありません"), ui::Icon::Critical});
    d.update();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(d.result(), QStringLiteral("0d"));
}

// A block of strength "2" onto strength "5" with materials 1, 3 and A in sight.
TEST_F(Overview4Screen, TheRowCopyWritesTheMaterialsInSightAndCopiesTheWholeBlock) {
  project.exec("UPDATE 物件概要３コンクリート SET 選択区分 = 1 WHERE コンクリート強度 IN ('2', '5')");
  // This also unticks material 4, which the constructor had ticked; it serves below as the hidden
  // material.
  project.exec("UPDATE 物件概要３鉄筋 SET 選択区分 = CASE WHEN 材種コード IN ('1', '3', 'A') THEN 1 ELSE 0 END");
  project.exec("UPDATE 物件概要３鉄筋 SET 変更名称 = 'SD685' WHERE 材種コード = 'A'");
  // The pairs must exist before the next UPDATE, which would otherwise change nothing in the
  // emptied table.
  h::fillMissingAnchoragePairs(project);
  project.exec("UPDATE 物件概要４ SET Ｓ１径倍 = 40, Ｓ３タイプ = 3, Ｓ３長さ = 1.5, La径倍 = 30 WHERE コンクリート強度 = '2'");
  os::Frm_G4* s = open();
  ASSERT_TRUE(s);
  ui::Grid* g = s->vaSpread1;
  {
    ui::ScriptedDialogs dialogs;
    // The choice holds strength numbers, source then target: block 2 is copied onto block 5.
    dialogs.expectRun(QStringLiteral("Frm_Gyo_Copy4"), std::optional<os::CopyChoice>(os::CopyChoice{2, 5}));
    s->copyRow();
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  }
  const auto at = [&](const char* strength, const char* material, const char* column) {
    return platform::db::asText(project.query(std::string("SELECT ifnull(") + column + ", 'NULL') FROM 物件概要４ WHERE コンクリート強度 = ?1 AND 材種コード = ?2",
                                              {platform::db::val(strength), platform::db::val(material)})[0][0]);
  };
  for (const char* m : {"1", "3", "A"}) {
    SCOPED_TRACE(m);
    EXPECT_EQ(at("5", m, "Ｓ１径倍"), "40");
    EXPECT_EQ(at("5", m, "Ｓ３タイプ"), "3");
    EXPECT_EQ(at("5", m, "La径倍"), "30");
    EXPECT_EQ(at("5", m, "Lb径倍"), "NULL");
  }
  EXPECT_EQ(at("5", "4", "Ｓ１径倍"), "0");  // hidden: its table row stays
  // Columns are material number + 2: material 3 is column 5, and A, the tenth, is column 12 in the
  // next line, where the stored 1.5 shows with two decimals.
  EXPECT_EQ(g->text(row(5, 1), 5), QStringLiteral("40d"));
  EXPECT_EQ(g->text(row(5, 3), 12), QStringLiteral("1.50m"));
  EXPECT_EQ(g->text(row(5, 1), 6), QStringLiteral("40d"));  // the hidden column's cell is copied
  EXPECT_EQ(g->text(row(5, 8), 5), QStringLiteral("30d"));
  ASSERT_TRUE(s->requestClose());
}

TEST_F(Overview4Screen, TheColumnCopyWritesTheStrengthsInSight) {
  h::fillMissingAnchoragePairs(project);
  // Sets 35 for material 3 at every strength, the unticked ones too, so a copy that ignored the
  // ticks would also change strength 2.
  project.exec("UPDATE 物件概要４ SET Ｓ２径倍 = 35 WHERE 材種コード = '3'");
  os::Frm_G4* s = open();
  ASSERT_TRUE(s);
  {
    ui::ScriptedDialogs dialogs;
    dialogs.expectRun(QStringLiteral("Frm_Retsu_Copy4"), std::optional<os::CopyChoice>(os::CopyChoice{3, 4}));
    s->copyColumn();
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  }
  EXPECT_EQ(value("Ｓ２径倍"), "35");
  EXPECT_EQ(platform::db::asText(project.query("SELECT Ｓ２径倍 FROM 物件概要４ WHERE コンクリート強度 = '1' AND 材種コード = '4'")[0][0]), "35");
  // Strength 2 is not ticked, so its row for material 4 keeps the 0.
  EXPECT_EQ(platform::db::asText(project.query("SELECT Ｓ２径倍 FROM 物件概要４ WHERE コンクリート強度 = '2' AND 材種コード = '4'")[0][0]), "0");
  EXPECT_EQ(s->vaSpread1->text(row(12, 2), 6), QStringLiteral("35d"));
  ASSERT_TRUE(s->requestClose());
}

TEST_F(Overview4Screen, AFailedCopyLeavesTableAndGrid) {
  h::fillMissingAnchoragePairs(project);
  project.exec("UPDATE 物件概要４ SET Ｓ２径倍 = 35 WHERE 材種コード = '3'");
  os::Frm_G4* s = open();
  ASSERT_TRUE(s);
  // Fails only at C, so strength 1 is written first and there is something to roll back. The
  // trigger is made after the page has opened and filled its table.
  project.exec("CREATE TRIGGER broken BEFORE UPDATE ON 物件概要４ WHEN new.コンクリート強度 = 'C' BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  {
    ui::ScriptedDialogs dialogs;
    ui::ScriptedMessages boxes;
    dialogs.expectRun(QStringLiteral("Frm_Retsu_Copy4"), std::optional<os::CopyChoice>(os::CopyChoice{3, 4}));
    boxes.expect({QString(), QStringLiteral("disk full"), ui::Icon::Critical});
    s->copyColumn();
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  // Strength 1 came before the failing C: rolled back with it.
  EXPECT_EQ(platform::db::asText(project.query("SELECT Ｓ２径倍 FROM 物件概要４ WHERE コンクリート強度 = '1' AND 材種コード = '4'")[0][0]), "0");
  // The grid must keep the old text too; otherwise it would show a copy that the table does not
  // hold.
  EXPECT_EQ(s->vaSpread1->text(row(1, 2), 6), QStringLiteral("0d"));
  ASSERT_TRUE(s->requestClose());
}

TEST(CopyDialog, RefusesAMissingOrTheSameCode) {
  // Each entry pairs the code shown with its number, so C stands at list index 1 but means 12.
  os::CopyDialog d(QStringLiteral("Frm_Gyo_Copy4"), QStringLiteral("行コピー"), {{QStringLiteral("1"), 1}, {QStringLiteral("C"), 12}});
  d.show();
  ui::ScriptedMessages boxes;
  // Each message is scripted just before its `execute()`. The source is checked first, so with
  // both lists unset only the source is reported.
  boxes.expect({QStringLiteral("入力エラー"), QStringLiteral("コピー元のコードを入力してください"), ui::Icon::Critical});
  d.execute();
  d.Cmb_C_No[0]->setCurrentIndex(1);
  boxes.expect({QStringLiteral("入力エラー"), QStringLiteral("コピー先のコードを入力してください"), ui::Icon::Critical});
  d.execute();
  d.Cmb_C_No[1]->setCurrentIndex(1);
  boxes.expect({QStringLiteral("入力エラー"), QStringLiteral("コピー元とコピー先のコードが同じです"), ui::Icon::Critical});
  d.execute();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  // None of the three refusals may leave a choice behind, since a caller would take it as an order
  // to copy.
  EXPECT_FALSE(d.choice());
  tests::saveScreenshot(d, "Frm_Gyo_Copy4");
  d.Cmb_C_No[1]->setCurrentIndex(0);
  d.execute();
  ASSERT_TRUE(d.choice());
  // The choice carries the numbers 12 and 1, not the list indexes 1 and 0. A source that comes
  // after its target is accepted.
  EXPECT_EQ(d.choice()->from, 12);
  EXPECT_EQ(d.choice()->to, 1);
}

}  // namespace
