// The shared pop-ups of the take-off sheets: the row list and the table string input.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTableView>
#include <QTest>

#include "estimator/shell/codingsheet/row_colours.h"
#include "estimator/takeoff/screens/grid_protection.h"
#include "estimator/takeoff/screens/popups.h"
#include "tests/estimator/takeoff/screens/takeoff_fixture.h"
#include "tests/support/screenshot.h"
#include "ui/grid/grid.h"
#include "ui/testing/scripted_dialogs.h"

namespace {

using namespace tests;
namespace tk = estimator::takeoff;
namespace tks = estimator::takeoff::screens;
using tk::SheetId;

class Popups : public TakeoffScreens {};

TEST_F(Popups, TheRowListShowsTheListedLinesAndGoesToTheOneChosen) {
  // C9 lists its line headers only: 20 of them among column lines.
  std::vector<Cells> lines;
  for (int k = 1; k <= 20; ++k) {
    lines.push_back({{3, "T"}, {4, "X" + std::to_string(k)}, {16, " 1"}});
    lines.push_back({{4, "C" + std::to_string(k)}});
  }
  store(SheetId::C9, lines);
  tks::TakeoffScreen* s = open(SheetId::C9);
  ASSERT_TRUE(s);
  s->SS->setActiveCell({3, 5});
  {
    tks::Frm_H10_Sub list(s->formName(), *s->SS);
    EXPECT_EQ(list.windowTitle(), QStringLiteral("一覧移動"));
    ASSERT_EQ(list.lines().size(), 20u);
    EXPECT_EQ(list.SS->rowCount(), 20);
    EXPECT_EQ(list.SS->text(2, 1), QStringLiteral("3"));
    EXPECT_EQ(list.SS->text(2, 2), QStringLiteral("X2          "));
    EXPECT_EQ(list.SS->activeCell().row, 2);  // the caller's row is listed: its line is selected
    list.show();
    QApplication::processEvents();
    tests::saveScreenshot(list, "Frm_H10_Sub");
    list.SS->setActiveCell({20, 1});
    EXPECT_EQ(list.choose(), 39);
  }
  ASSERT_TRUE(s->requestClose());
  settle();

  // Three marks on S9 give three lines and twelve blank ones; a blank line chooses nothing.
  store(SheetId::S9, {{{3, "A"}}, {{3, "B"}}, {{11, " 3"}}, {{3, "C"}}});
  tks::TakeoffScreen* s9 = open(SheetId::S9);
  ASSERT_TRUE(s9);
  {
    tks::Frm_H10_Sub list(s9->formName(), *s9->SS);
    EXPECT_EQ(list.lines().size(), 3u);
    EXPECT_EQ(list.SS->rowCount(), 15);
    EXPECT_EQ(list.SS->text(3, 1), QStringLiteral("4"));
    list.SS->setActiveCell({7, 1});
    EXPECT_EQ(list.choose(), 0);
  }
  // The list's choice moves the sheet: row 57 on top, its cell 3 active.
  {
    ui::ScriptedDialogs dialogs;
    dialogs.expectRun(QStringLiteral("Frm_H10_Sub"), 57);
    s9->ListButton->click();
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  }
  EXPECT_EQ(s9->SS->topRow(), 57);
  EXPECT_EQ(s9->SS->activeCell(), (ui::Cell{57, 3}));
  {
    ui::ScriptedDialogs dialogs;
    dialogs.expectRun(QStringLiteral("Frm_H10_Sub"), 0);  // cancelled
    QTest::keyClick(s9->SS->view(), Qt::Key_F1);
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  }
  EXPECT_EQ(s9->SS->activeCell(), (ui::Cell{57, 3}));
  ASSERT_TRUE(s9->requestClose());
}

// Enter on a line of the list chooses it, as 移動 does: the pop-up closes with the line's row; on
// a blank line it stays open with nothing chosen. The cursor never moves down.
TEST_F(Popups, EnterInTheRowListChoosesTheLine) {
  ui::Grid caller;
  caller.setColumnCount(30);
  caller.setRowCount(12);
  for (int r : {2, 5, 9}) caller.setText(r, 3, QStringLiteral("A"));
  struct Case {
    int line;      // the list's active line
    Qt::Key key;
    int chosen;    // the caller's row chosen; 0: none
    bool closes;
  };
  for (const Case& c : {Case{1, Qt::Key_Return, 2, true}, Case{3, Qt::Key_Enter, 9, true},
                        Case{2, Qt::Key_Return, 5, true}, Case{4, Qt::Key_Return, 0, false},
                        Case{15, Qt::Key_Enter, 0, false}}) {
    SCOPED_TRACE(c.line);
    tks::Frm_H10_Sub list(QStringLiteral("Frm_H4"), caller);
    ASSERT_EQ(list.lines().size(), 3u);
    list.show();
    QApplication::processEvents();
    list.SS->setActiveCell({c.line, 1});
    list.SS->view()->setFocus();
    QTest::keyClick(list.SS->view(), c.key);
    EXPECT_EQ(list.chosenRow(), c.chosen);
    EXPECT_EQ(list.isVisible(), !c.closes);
    EXPECT_EQ(list.result(), c.closes ? QDialog::Accepted : QDialog::Rejected);
    EXPECT_EQ(list.SS->activeCell().row, c.line);
    if (c.line == 4) tests::saveScreenshot(list, "Frm_H10_Sub_enter_on_a_blank_line");
  }
}

TEST_F(Popups, TheRowListOfTheMiscScreensShowsWholeFields) {
  // The misc take-off screens keep one field a cell: the list shows each field whole.
  ui::Grid grid;
  grid.setColumnCount(38);
  grid.setRowCount(4);
  const QStringList first{QString(), QStringLiteral("FG"), QStringLiteral("G12"), QStringLiteral("2"),
                          QStringLiteral("3"), QStringLiteral("東側通路")};
  for (int c = 2; c <= 6; ++c) grid.setText(1, c, first[c - 1]);
  grid.setText(3, 3, QStringLiteral("  K7"));
  grid.setText(4, 13, QStringLiteral("12"));  // no element code and no mark: not listed
  for (const char* form : {"Frm_H10", "Frm_H10A_222"}) {
    SCOPED_TRACE(form);
    tks::Frm_H10_Sub list(QString::fromLatin1(form), grid);
    ASSERT_EQ(list.lines().size(), 2u);
    for (int c = 2; c <= 6; ++c) EXPECT_EQ(list.SS->text(1, c), first[c - 1]) << c;
    EXPECT_EQ(list.SS->text(2, 1), QStringLiteral("3"));
    EXPECT_EQ(list.SS->text(2, 3), QStringLiteral("  K7"));  // as it stands
  }
}

TEST_F(Popups, TheStringInputFillsCellsFromTheActiveOneAndSkipsLockedCells) {
  ui::Grid grid;
  grid.setColumnCount(20);
  grid.setRowCount(3);
  grid.setText(2, 18, QStringLiteral("k"));
  grid.setActiveCell({2, 13});
  tks::writeTableString(grid, QStringLiteral("ABCDE"));
  QString row;
  for (int c = 13; c <= 18; ++c) row += grid.text(2, c);
  EXPECT_EQ(row, QStringLiteral("ABCDEk"));
  EXPECT_EQ(grid.activeCell(), (ui::Cell{2, 13}));

  grid.setActiveCell({3, 13});
  grid.setLocked(ui::Block::cell(3, 15), true);
  grid.setText(3, 15, QStringLiteral("L"));
  tks::writeTableString(grid, QStringLiteral("VWXYZ"));
  row.clear();
  for (int c = 13; c <= 17; ++c) row += grid.text(3, c);
  EXPECT_EQ(row, QStringLiteral("VWLYZ"));  // the third character is dropped

  grid.setActiveCell({1, 18});
  tks::writeTableString(grid, QStringLiteral("12345"));  // past the last column: dropped
  EXPECT_EQ(grid.text(1, 20), QStringLiteral("3"));

  // F6 on a sheet: the typed string lands from the active cell, one undo step.
  tks::TakeoffScreen* s = open(SheetId::S8);
  ASSERT_TRUE(s);
  s->SS->setActiveCell({4, 13});
  {
    ui::ScriptedDialogs dialogs;
    dialogs.expectRun(QStringLiteral("Inp_HyoStr"), QStringLiteral("OSAKA"));
    QTest::keyClick(s->SS->view(), Qt::Key_F6);
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  }
  EXPECT_EQ(cells(s, 4, 13, 18), QStringLiteral("OSAKA "));
  s->sheet()->undo();
  EXPECT_EQ(cells(s, 4, 13, 18), QStringLiteral("      "));
  ASSERT_TRUE(s->requestClose());
}

}  // namespace

namespace {

TEST(GridProtection, BlockTextAndProtectionMarks) {
  namespace tks = estimator::takeoff::screens;
  namespace cs = estimator::shell::codingsheet;
  ui::Grid grid;
  grid.setColumnCount(6);
  grid.setRowCount(5);
  grid.setText(1, 1, QStringLiteral("B"));
  grid.setText(1, 2, QStringLiteral("9"));
  EXPECT_EQ(tks::Get_BlockText(grid, 1, 1, 2, 1), QStringLiteral("B9\r\n"));
  EXPECT_EQ(tks::Get_BlockText(grid, 1, 2, 2, 1), QStringLiteral("\r\n"));

  tks::Cell_Protect(grid, QStringLiteral("cmdAllProtect"), 6, 0);
  EXPECT_EQ(grid.text(5, 6), QStringLiteral("255"));
  tks::Cell_Protect(grid, QStringLiteral("other"), 6, 2);
  EXPECT_EQ(grid.text(2, 6), QStringLiteral("255"));
  tks::Cell_Protect(grid, QStringLiteral("cmdAllRelease"), 6, 0);
  EXPECT_EQ(grid.text(1, 6), QString());

  tks::Sel_Protect(grid, QStringLiteral("cmdProtect"), 6, 1);  // nothing selected: nothing
  EXPECT_EQ(grid.text(1, 6), QString());
  grid.select(ui::Block::rows(2, 4));
  tks::Sel_Protect(grid, QStringLiteral("cmdProtect"), 6, 1);
  EXPECT_EQ(grid.text(3, 6), QStringLiteral("255"));
  EXPECT_EQ(cs::colourNumber(grid.backColour(4, 2)), cs::kColourRed);
  tks::Sel_Protect(grid, QStringLiteral("cmdRelease"), 6, 1);
  EXPECT_EQ(grid.text(3, 6), QString());
  EXPECT_EQ(cs::colourNumber(grid.backColour(2, 1)), cs::kColourPaleYellow);  // released is not white
  grid.clearSelection();
  grid.setText(5, 6, QStringLiteral("x"));
  tks::Sel_Protect(grid, QString(), 6, 5);  // a stored protected row shown: red, mark untouched
  EXPECT_EQ(cs::colourNumber(grid.backColour(5, 3)), cs::kColourRed);
  EXPECT_EQ(grid.text(5, 6), QStringLiteral("x"));
}

}  // namespace
