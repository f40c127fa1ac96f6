// The per-diameter dialogs of page 3: opened from the "設定" buttons after the rebar check, the
// grid of the ticked materials, the key moves, the row copy in the grid only, and the closing that
// refuses a bad cell or keeps the edits after a failed save.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <functional>

#include "estimator/project/header/material_tables.h"
#include "estimator/project/header/screens/overview/frm_copy.h"
#include "estimator/project/header/screens/overview/frm_g3.h"
#include "estimator/project/header/screens/overview/frm_g3_values.h"
#include "tests/estimator/project/header/screens/overview/overview_fixture.h"
#include "tests/support/screenshot.h"
#include "ui/testing/scripted_dialogs.h"
#include "ui/testing/typing.h"

namespace {

using namespace tests;
namespace h = estimator::project::header;

class RebarValueScreens : public OverviewFixture {
 protected:
  RebarValueScreens() {
    auto names = f.catalogue().open(estimator::project::kNameMaster);
    h::writeNewMaterialLists(project, names);
    project.exec("UPDATE 物件概要３鉄筋 SET 選択区分 = 1 WHERE 材種コード IN ('3', '4')");
    project.exec("DELETE FROM 物件単重");
    project.exec("INSERT INTO 物件単重 (材種コード, 径, 重量) VALUES ('3', 6, 0.249), ('3', 10, 0.56), ('4', 10, 0.56)");
  }
  std::string weight(const char* code, int d) {
    const auto r = project.query("SELECT 重量 FROM 物件単重 WHERE 材種コード = ?1 AND 径 = ?2", {platform::db::val(code), platform::db::val(d)});
    return r.empty() ? "<no row>" : h::rebarValueText(h::RebarValueKind::UnitWeight, r[0][0]);
  }
  void fillAll(ui::Grid* g, const QString& v) {
    for (int r = 2; r <= g->rowCount(); ++r)
      for (int c = 3; c <= g->columnCount(); ++c) g->setText(r, c, v);
  }
};

TEST_F(RebarValueScreens, TheWeightsOfTheTickedMaterialsAreSavedOnClosing) {
  os::RebarValueDialog d(project, h::RebarValueKind::UnitWeight, false);
  d.show();
  ui::Grid* g = d.grid;
  EXPECT_EQ(d.windowTitle(), QStringLiteral("単位重量設定"));
  EXPECT_EQ(g->objectName(), QStringLiteral("SS"));
  EXPECT_EQ(g->rowCount(), 3);
  EXPECT_EQ(g->columnCount(), 17);
  EXPECT_EQ(g->text(1, 3), QStringLiteral("D6"));
  EXPECT_EQ(g->text(2, 2), QStringLiteral("SD295"));
  EXPECT_EQ(g->text(2, 3), QStringLiteral("0.249"));
  EXPECT_EQ(g->text(2, 4), QStringLiteral("0.000"));  // D9 has no row: 0 until entered
  EXPECT_EQ(d.Label1->text(), QStringLiteral("単位  ㎏/ｍ"));
  tests::saveScreenshot(d, "Frm_G3_S1");
  g->setText(2, 4, QString());  // cleared: refused
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("入力エラー"), QStringLiteral("0～99.999の数値を入力してください ( 材種 SD295  径 D9 )"), ui::Icon::Critical});
    d.Com_EXIT->click();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(g->activeCell().row, 2);
  EXPECT_EQ(g->activeCell().col, 4);
  EXPECT_EQ(weight("3", 9), "<no row>");
  fillAll(g, QStringLiteral("1.5"));
  g->setText(2, 3, QStringLiteral("99.999"));
  d.Com_EXIT->click();
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(weight("3", 6), "99.999");
  EXPECT_EQ(weight("4", 51), "1.500");
  EXPECT_EQ(platform::db::asInt(project.query("SELECT count(*) FROM 物件単重")[0][0]), 30);
}

// A ticked material without rows shows 0 in every diameter, in the dialog's decimals, and the
// closing inserts its rows with those zeros.
TEST_F(RebarValueScreens, AMaterialWithoutRowsShowsZerosAndClosingInsertsThem) {
  struct Case {
    h::RebarValueKind kind;
    const char *table, *zero;
  };
  const Case cases[] = {{h::RebarValueKind::LossRate, "物件ロス率", "0.0"},
                        {h::RebarValueKind::UnitWeight, "物件単重", "0.000"},
                        {h::RebarValueKind::Hook, "物件フック１８０", "0.00"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    project.exec(std::string("DELETE FROM ") + c.table);
    os::RebarValueDialog d(project, c.kind, false);
    d.show();
    for (int r = 2; r <= d.grid->rowCount(); ++r)
      for (int col = 3; col <= d.grid->columnCount(); ++col) EXPECT_EQ(d.grid->text(r, col), QString::fromUtf8(c.zero)) << r << "," << col;
    {
      ui::ScriptedMessages boxes;  // nothing to refuse
      d.Com_EXIT->click();
      EXPECT_TRUE(boxes.verify()) << boxes.report();
    }
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(platform::db::asInt(project.query(std::string("SELECT count(*) FROM ") + c.table)[0][0]), 30);
    EXPECT_EQ(platform::db::asInt(project.query(std::string("SELECT count(*) FROM ") + c.table + " WHERE 材種コード = '4' AND 径 = 13")[0][0]), 1);
  }
}

// Below 20 materials the grid shrinks to its rows and the dialog with it; every row stays in view.
TEST_F(RebarValueScreens, FewMaterialsShrinkTheDialog) {
  const auto heightWith = [&](const char* ticked) {
    project.exec("UPDATE 物件概要３鉄筋 SET 選択区分 = 0");
    project.exec(std::string("UPDATE 物件概要３鉄筋 SET 選択区分 = 1 WHERE 材種コード IN (") + ticked + ")");
    os::RebarValueDialog d(project, h::RebarValueKind::LossRate, false);
    d.show();
    QApplication::processEvents();
    const int rows = d.grid->rowCount() - 1;  // the materials under the heading row
    EXPECT_GE(d.grid->view()->viewport()->height(), rows * d.grid->view()->rowHeight(1)) << ticked;
    EXPECT_LE(d.geometry().bottom(), 768) << ticked;
    return d.height();
  };
  const int one = heightWith("'3'");
  const int three = heightWith("'3', '4', '5'");
  const int twenty = heightWith("'1','2','3','4','5','6','7','8','9','A','B','C','D','E','F','G','H','I','J','K'");
  EXPECT_LT(one, three);
  EXPECT_LT(three, twenty);
}

TEST_F(RebarValueScreens, AFailedSaveKeepsTheDialogWithItsEdits) {
  os::RebarValueDialog d(project, h::RebarValueKind::UnitWeight, false);
  d.show();
  fillAll(d.grid, QStringLiteral("2"));
  project.exec("CREATE TRIGGER broken BEFORE INSERT ON 物件単重 BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), QStringLiteral("disk full"), ui::Icon::Critical});
    d.Com_EXIT->click();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(d.grid->text(2, 4), QStringLiteral("2"));
  EXPECT_EQ(weight("3", 10), "0.560");
}

// A save that keeps failing does not hold the user in the modal dialog: after the failure has
// been said, Escape or the close box leave it without saving, the values as they were; "閉じる"
// tries the save again.
TEST_F(RebarValueScreens, AfterAFailedSaveTheDialogCanBeLeft) {
  const struct Case {
    const char* name;
    std::function<void(os::RebarValueDialog&)> leave;
  } cases[] = {
      {"Escape", [](os::RebarValueDialog& d) { ui::pressKey(Qt::Key_Escape, Qt::NoModifier, &d); }},
      {"close box", [](os::RebarValueDialog& d) { d.close(); }},
  };
  project.exec("CREATE TRIGGER broken BEFORE UPDATE ON 物件単重 BEGIN SELECT RAISE(ABORT, 'read only'); END");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    os::RebarValueDialog d(project, h::RebarValueKind::UnitWeight, false);
    d.show();
    fillAll(d.grid, QStringLiteral("2"));
    for (int attempt = 0; attempt < 2; ++attempt) {
      ui::ScriptedMessages boxes;
      boxes.expect({QString(), QStringLiteral("read only"), ui::Icon::Critical});
      d.Com_EXIT->click();
      EXPECT_TRUE(boxes.verify()) << boxes.report();
      ASSERT_TRUE(d.isVisible());
    }
    {
      ui::ScriptedMessages boxes;  // said already: no further box
      c.leave(d);
      EXPECT_TRUE(boxes.verify()) << boxes.report();
    }
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(weight("3", 10), "0.560");
  }
}

TEST_F(RebarValueScreens, KeyMoves) {
  os::RebarValueDialog d(project, h::RebarValueKind::Hook, true);
  const int lastRow = 3, lastCol = 28;
  EXPECT_EQ(d.grid->columnCount(), lastCol);
  struct Case {
    ui::Cell from;
    int key;
    bool shift;
    ui::Cell to;
  };
  for (const Case& c : {Case{{lastRow, lastCol}, Qt::Key_Return, false, {2, 3}}, Case{{2, lastCol}, Qt::Key_Return, false, {3, 3}},
                        Case{{2, 5}, Qt::Key_Return, false, {2, 6}}, Case{{2, 3}, Qt::Key_Return, true, {lastRow, lastCol}},
                        Case{{3, 3}, Qt::Key_Return, true, {2, lastCol}}, Case{{2, 3}, Qt::Key_Up, false, {lastRow, 3}},
                        Case{{lastRow, 7}, Qt::Key_Down, false, {2, 7}}, Case{{2, lastCol}, Qt::Key_Right, false, {3, 3}},
                        Case{{2, 3}, Qt::Key_Left, false, {lastRow, lastCol}}}) {
    const ui::Cell to = d.keyMove(c.from, c.key, c.shift);
    EXPECT_EQ(to.row, c.to.row) << c.from.row << "," << c.from.col << " key " << c.key;
    EXPECT_EQ(to.col, c.to.col) << c.from.row << "," << c.from.col << " key " << c.key;
  }
}

// The keys as the keyboard delivers them to the grid: Shift with the keypad's Enter goes back as
// Shift with the main Enter does, any other modifier with Enter goes on; the keys the table gives
// no move (Tab, Page Up, Page Down) leave the cell where it is.
TEST_F(RebarValueScreens, TheGridMovesOnlyByItsOwnKeys) {
  os::RebarValueDialog d(project, h::RebarValueKind::LossRate, false);
  d.show();
  QApplication::processEvents();
  struct Case {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    ui::Cell to;  // from row 2, column 5
  } cases[] = {
      {"Enter", Qt::Key_Return, Qt::NoModifier, {2, 6}},
      {"Shift+Enter", Qt::Key_Return, Qt::ShiftModifier, {2, 4}},
      {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, {2, 6}},
      {"Shift+keypad Enter", Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier, {2, 4}},
      {"Ctrl+Shift+Enter", Qt::Key_Return, Qt::ControlModifier | Qt::ShiftModifier, {2, 6}},
      {"Tab", Qt::Key_Tab, Qt::NoModifier, {2, 5}},
      {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, {2, 5}},
      {"Page Down", Qt::Key_PageDown, Qt::NoModifier, {2, 5}},
      {"Page Up", Qt::Key_PageUp, Qt::NoModifier, {2, 5}},
  };
  for (const Case& c : cases) {
    d.grid->setActiveCell({2, 5});
    d.grid->view()->setFocus();
    ui::pressKey(c.key, c.modifiers, d.grid->view());
    EXPECT_EQ(d.grid->activeCell().row, c.to.row) << c.name;
    EXPECT_EQ(d.grid->activeCell().col, c.to.col) << c.name;
  }
  // Typed characters still reach the cell.
  d.grid->setActiveCell({2, 5});
  d.grid->view()->setFocus();
  ui::typeText(QStringLiteral("7"));
  ui::pressKey(Qt::Key_Return);
  EXPECT_EQ(d.grid->text(2, 5), QStringLiteral("7"));
}

// With more materials than the dialog shows, the heading row of the diameters stays in view
// while the rows scroll.
TEST_F(RebarValueScreens, TheDiameterHeadingsStayInViewWhenTheRowsScroll) {
  project.exec("UPDATE 物件概要３鉄筋 SET 選択区分 = 1");
  os::RebarValueDialog d(project, h::RebarValueKind::UnitWeight, false);
  d.show();
  QApplication::processEvents();
  ASSERT_EQ(d.grid->rowCount(), 36);
  d.grid->setActiveCell({36, 3});
  d.grid->view()->scrollToBottom();
  QApplication::processEvents();
  QTableView* view = d.grid->view();
  const QRect lastRow = view->visualRect(view->model()->index(35, 2));
  ASSERT_TRUE(view->viewport()->rect().intersects(lastRow));
  // The headings are in sight above the rows, "材種" over the names and "D6" over the first
  // diameter, and they are still the grid's row 1.
  QHeaderView* header = view->horizontalHeader();
  EXPECT_TRUE(header->isVisible());
  EXPECT_EQ(header->model()->headerData(0, Qt::Horizontal).toString(), QString());
  EXPECT_EQ(header->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("材種"));
  EXPECT_EQ(header->model()->headerData(2, Qt::Horizontal).toString(), QStringLiteral("D6"));
  EXPECT_EQ(d.grid->text(1, 3), QStringLiteral("D6"));
  tests::saveScreenshot(d, "Frm_G3_S1_scrolled");
}

TEST_F(RebarValueScreens, TheRowCopyChangesTheGridOnly) {
  os::RebarValueDialog d(project, h::RebarValueKind::UnitWeight, false);
  {
    ui::ScriptedDialogs dialogs;
    dialogs.expectRun(QStringLiteral("Frm_Gyo_Copy3"), std::optional<os::CopyChoice>(os::CopyChoice{2, 3}));
    d.copyRow();
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  }
  EXPECT_EQ(d.grid->text(3, 3), QStringLiteral("0.249"));
  EXPECT_EQ(d.grid->text(3, 2), QStringLiteral("SD345"));
  EXPECT_EQ(weight("4", 6), "<no row>");
}

// The row-copy dialog closing gives this dialog back its first value cell, whether a row was
// copied or not, as every time the dialog becomes the active one again.
TEST_F(RebarValueScreens, TheFirstValueCellIsActiveAgainAfterTheRowCopy) {
  const struct Case {
    const char* name;
    std::optional<os::CopyChoice> choice;
  } cases[] = {{"copied", os::CopyChoice{2, 3}}, {"closed without a copy", std::nullopt}};
  for (const Case& c : cases) {
    os::RebarValueDialog d(project, h::RebarValueKind::UnitWeight, false);
    d.show();
    QApplication::processEvents();
    d.grid->setActiveCell({3, 6});
    ui::ScriptedDialogs dialogs;
    dialogs.expectRun(QStringLiteral("Frm_Gyo_Copy3"), c.choice);
    d.copyRow();
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
    EXPECT_EQ(d.grid->activeCell().row, 2) << c.name;
    EXPECT_EQ(d.grid->activeCell().col, 3) << c.name;
  }
}

TEST_F(RebarValueScreens, PageThreeChecksTheRebarRowsBeforeTheDialog) {
  os::Frm_G3* s = openThrough<os::Frm_G3>("Com_G3_Click", "Frm_G3");
  ASSERT_TRUE(s);
  EXPECT_FALSE(s->Command1[0]->isHidden());
  // A ticked grade without a name is refused before the dialog.
  s->vaSpread1->setText(3, 4, QString());
  {
    ui::ScriptedMessages boxes;
    ui::ScriptedDialogs dialogs;
    boxes.expect({QStringLiteral("入力エラー"), QStringLiteral("鉄筋設定 変更名称 ｺｰﾄﾞ 3"), ui::Icon::Exclamation});
    s->Command1[2]->click();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  }
  s->vaSpread1->setText(3, 4, QStringLiteral("鉄筋Ａ"));
  {
    ui::ScriptedDialogs dialogs;
    dialogs.expectRun(QStringLiteral("Frm_G3_S0"), true);
    dialogs.expectRun(QStringLiteral("Frm_G3_S2"), true);
    dialogs.expectRun(QStringLiteral("Frm_G3_S1"), true);
    for (int i = 0; i < 3; ++i) s->Command1[std::size_t(i)]->click();
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  }
  EXPECT_EQ(platform::db::asText(project.query("SELECT 変更名称 FROM 物件概要３鉄筋 WHERE 材種コード = '3'")[0][0]), "鉄筋Ａ");
}

}  // namespace
