// The foundation list sheet, opened through the main frame's "B1 基礎" command: typing by the
// field table and the sheet keys, marks added and deleted, the save of every close in one
// transaction, the reopened sheet with its colours, lock 14.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTableView>
#include <QtTest/QTest>

#include "estimator/shell/lookups/loaded_sheets.h"
#include "estimator/lists/foundation/foundation_list.h"
#include "estimator/lists/foundation/screens/frm_l1.h"
#include "estimator/lists/foundation/screens/frm_l1_h2.h"
#include "estimator/lists/foundation/screens/frm_l1_sub.h"
#include "estimator/shell/codingsheet/seq_search.h"
#include "estimator/shell/menus/screen_choice.h"
#include "estimator/lists/foundation/screens/frm_l6.h"
#include "estimator/lists/foundation/slab_haunch_list.h"
#include "estimator/lists/foundation/screens/register_screens.h"
#include "estimator/shell/codingsheet/row_colours.h"
#include "estimator/shell/lookups/storey_cache.h"
#include "tests/estimator/lists/common/face_scrolling.h"
#include "tests/estimator/lists/common/menu_bar.h"
#include "tests/estimator/lists/common/sheet_fixture.h"
#include "tests/estimator/project/header/screens/screen_fixture.h"
#include "tests/support/screenshot.h"
#include "ui/testing/scripted_messages.h"
#include "ui/testing/typing.h"

namespace {

using namespace tests;
namespace fnd = estimator::lists::foundation;
namespace common = estimator::lists::common;
using fnd::screens::Frm_L1;

class FoundationSheet : public ListSheetFixture<ScreenFixture, Frm_L1> {
 protected:
  FoundationSheet() {
    fnd::screens::registerScreens(openers);
    frame.show();
  }
  Frm_L1* open() { return openSheet("Com_L1_Click", "Frm_L1"); }
  void storeMarks(int n) {
    std::vector<common::ListMark> marks;
    const auto fields = estimator::shell::records::storedFields(fnd::foundationRecordLayout());
    for (int k = 1; k <= n; ++k) {
      common::ListMark m;
      m.key = k;
      m.values.assign(fields.size(), "");
      m.values[std::size_t(fnd::foundationTable().column("記号"))] = "F" + std::to_string(k);
      marks.push_back(std::move(m));
    }
    common::writeListTable(project, fnd::foundationTable(), marks);
  }
  std::vector<common::ListMark> stored() { return common::readListTable(project, fnd::foundationTable()); }
};

TEST_F(FoundationSheet, AnEmptyTableOpensAs50MarksAndATypedMarkIsSavedOnClosing) {
  Frm_L1* s = open();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->windowTitle(), QStringLiteral("基礎リスト"));
  EXPECT_EQ(lockHolder("基礎リスト"), "admin");
  EXPECT_EQ(buttons, std::vector<std::string>{"L1:1"});
  EXPECT_EQ(s->SS->rowCount(), 100);
  EXPECT_EQ(cells(s, 1, 1, 2), QStringLiteral("B1"));
  EXPECT_EQ(cells(s, 100, 1, 2), QStringLiteral("B2"));
  EXPECT_TRUE(s->SS->isLocked(2, 4));
  EXPECT_TRUE(s->SS->isLocked(2, 49));
  EXPECT_TRUE(s->SS->isLocked(2, 103));
  EXPECT_FALSE(s->SS->isLocked(2, 14));
  // Opening again leaves one screen and one lock.
  EXPECT_EQ(openThrough<Frm_L1>("Com_L1_Click", "Frm_L1"), nullptr);
  EXPECT_EQ(frame.screens().findAll(QStringLiteral("Frm_L1")).size(), 1u);

  type(s, QStringLiteral("f1"));
  EXPECT_EQ(cells(s, 1, 3, 4), QStringLiteral("f1"));  // the mark keeps its case
  s->SS->setActiveCell({1, 11});
  type(s, QStringLiteral("1"));
  key(s, Qt::Key_Return);
  EXPECT_EQ(cells(s, 1, 11, 12), QStringLiteral(" 1"));
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{1, 13}));
  s->SS->setActiveCell({1, 17});
  type(s, QStringLiteral("c"));
  EXPECT_EQ(cells(s, 1, 17, 17), QStringLiteral("C"));
  s->SS->setActiveCell({1, 32});
  type(s, QStringLiteral("x"));
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{1, 32}));  // refused: the cursor stays
  EXPECT_EQ(cells(s, 1, 32, 32), QStringLiteral(" "));
  // Enter with a digit in 65 and a blank in 66 right-justifies it and moves on to 67.
  s->SS->setActiveCell({1, 65});
  type(s, QStringLiteral("9"));
  s->SS->setActiveCell({1, 65});
  key(s, Qt::Key_Return);
  EXPECT_EQ(cells(s, 1, 65, 66), QStringLiteral(" 9"));
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{1, 67}));
  s->SS->setActiveCell({1, 65});
  key(s, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{1, 64}));
  // The last cell of 集計部位 leads to the mark's second line; 縦筋指示 jumps the black cells.
  s->SS->setActiveCell({1, 103});
  type(s, QStringLiteral("k"));
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{2, 3}));
  type(s, QStringLiteral("2"));
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{2, 14}));
  s->SS->setActiveCell({2, 45});
  type(s, QStringLiteral("5"));
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{2, 50}));
  s->SS->setActiveCell({2, 102});
  type(s, QStringLiteral("1"));
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{3, 3}));  // 記号印刷 leads to the next mark
  // F2 colours the mark.
  s->SS->select(ui::Block::rows(1, 2));
  key(s, Qt::Key_F2);
  const QColor colour = s->SS->backColour(2, 1);
  EXPECT_NE(colour, QColor(Qt::white));
  s->SS->clearSelection();
  s->hostWindow()->resize(1500, 560);
  s->SS->setActiveCell({3, 3});
  QApplication::processEvents();
  tests::saveScreenshot(*s, "Frm_L1");

  ASSERT_TRUE(s->requestClose());
  settle();
  EXPECT_EQ(lockHolder("基礎リスト"), "");
  const auto marks = stored();
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(fnd::foundationValue(marks[0], "記号"), "f1      ");
  EXPECT_EQ(fnd::foundationValue(marks[0], "階１"), " 1");
  EXPECT_EQ(fnd::foundationValue(marks[0], "形状コード"), "C");
  EXPECT_EQ(fnd::foundationValue(marks[0], "ベース１長辺径2"), " 9");
  EXPECT_EQ(fnd::foundationValue(marks[0], "集計部位"), " K");
  EXPECT_EQ(fnd::foundationValue(marks[0], "縦筋指示"), "2");
  EXPECT_EQ(fnd::foundationValue(marks[0], "記号印刷"), "1");
  EXPECT_EQ(marks[0].colour, estimator::shell::codingsheet::colourNumber(colour));

  Frm_L1* again = open();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->SS->rowCount(), 2 + 98);
  EXPECT_EQ(again->SS->backColour(1, 3), colour);
  again->SS->select(ui::Block::rows(1, 2));
  key(again, Qt::Key_F3);
  ASSERT_TRUE(again->requestClose());
  EXPECT_EQ(stored()[0].colour, std::nullopt);
}

TEST_F(FoundationSheet, ThreeMarksLoadAs104RowsAndAddingGivesFiftyLetteredMarks) {
  storeMarks(3);
  Frm_L1* s = open();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->SS->rowCount(), 104);
  EXPECT_EQ(cells(s, 5, 3, 10), QStringLiteral("F3      "));
  s->Insert->click();
  EXPECT_EQ(s->SS->rowCount(), 204);
  EXPECT_EQ(cells(s, 203, 1, 2), QStringLiteral("B1"));
  EXPECT_EQ(cells(s, 204, 1, 2), QStringLiteral("B2"));
  EXPECT_TRUE(s->SS->isLocked(204, 46));
  // Right in the last input cell goes to the second line, Left comes back.
  s->SS->setActiveCell({1, 103});
  key(s, Qt::Key_Right);
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{2, 3}));
  key(s, Qt::Key_Left);
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{1, 103}));
  // Deleting every mark leaves 44 rows.
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), QStringLiteral("行目までを削除します。よろしいですか？")}, ui::Answer::Yes);
    s->SS->select(ui::Block::rows(1, s->SS->rowCount()));
    s->deleteLines();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(s->SS->rowCount(), 44);
  EXPECT_EQ(cells(s, 43, 1, 2), QStringLiteral("B1"));
  ASSERT_TRUE(s->requestClose());
  EXPECT_TRUE(stored().empty());
}

// The black cells between 断面高さ２ and the base bars of the second line: Left from the base
// bars reaches them, Enter goes on to the base bars and Shift+Enter back to 断面高さ２. The black
// cells after 縦筋指示 go on to コーナー材種 with Enter and back to the first line's 集計部位 with
// Shift+Enter, as 縦筋指示 does; Shift+Enter from the cells after 記号印刷 goes to コーナー材種.
TEST_F(FoundationSheet, EnterFromTheBlackSectionCellsGoesToTheNeighbouringFields) {
  Frm_L1* s = open();
  ASSERT_TRUE(s);
  s->SS->setActiveCell({2, 50});
  key(s, Qt::Key_Left);
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{2, 49}));
  struct Case {
    int row, col;
    bool shift;
    int toRow, toCol;
  };
  for (const Case& c : {Case{2, 46, false, 2, 50}, Case{2, 49, false, 2, 50}, Case{4, 47, false, 4, 50},
                        Case{2, 46, true, 2, 42}, Case{4, 49, true, 4, 42}, Case{2, 3, false, 2, 14},
                        Case{2, 4, false, 2, 14}, Case{2, 8, false, 2, 14}, Case{4, 13, false, 4, 14},
                        Case{2, 3, true, 1, 102}, Case{2, 8, true, 1, 102}, Case{4, 13, true, 3, 102},
                        Case{2, 103, false, 2, 3}, Case{2, 103, true, 2, 14}, Case{4, 105, true, 4, 14},
                        Case{2, 107, true, 2, 14}}) {
    s->SS->setActiveCell({c.row, c.col});
    key(s, Qt::Key_Return, c.shift ? Qt::ShiftModifier : Qt::NoModifier);
    EXPECT_EQ(s->SS->activeCell(), (ui::Cell{c.toRow, c.toCol})) << c.row << "," << c.col << (c.shift ? " shift" : "");
  }
  // A Shift+Up straight after the Shift+Enter that went up from the black cells starts no block.
  s->SS->setActiveCell({4, 8});
  key(s, Qt::Key_Return, Qt::ShiftModifier);
  key(s, Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{3, 102}));
  EXPECT_TRUE(s->SS->selections().empty() || s->SS->selections().front() == ui::Block::cell(3, 102));
  ASSERT_TRUE(s->requestClose());
}

// A character typed moves the cursor on: on a mark's first line to the next cell, from 集計部位's
// last cell and from SEQ to 縦筋指示; on its second line from the code letters to 縦筋指示, from
// 縦筋指示 over the black cells to コーナー材種, from 断面高さ２ to the base bars, from 記号印刷
// and the cells after it to the next mark. On the sheet's last row it goes to no next row. Each
// cell is clicked first, as the user picks it.
TEST_F(FoundationSheet, ATypedCharacterMovesTheCursorByTheLine) {
  Frm_L1* s = open();
  ASSERT_TRUE(s);
  QTableView* view = s->SS->view();
  struct Case {
    int row, col;
    const char* typed;
    int toRow, toCol;
  };
  for (const Case& c : {Case{1, 1, "b", 1, 2}, Case{1, 2, "1", 1, 3}, Case{1, 10, "a", 1, 11}, Case{1, 102, "k", 1, 103},
                        Case{1, 103, "k", 2, 3}, Case{1, 104, "1", 2, 3}, Case{3, 107, "1", 4, 3},
                        Case{2, 1, "b", 2, 3}, Case{2, 2, "2", 2, 3}, Case{4, 1, "x", 4, 3}, Case{4, 2, "2", 4, 3},
                        Case{2, 3, "2", 2, 14}, Case{2, 14, "a", 2, 15}, Case{2, 45, "5", 2, 50}, Case{2, 101, "1", 2, 102},
                        Case{2, 102, "1", 3, 3}, Case{4, 105, "1", 5, 3}, Case{99, 103, "k", 100, 3},
                        Case{100, 1, "b", 100, 3}, Case{100, 102, "1", 100, 102}}) {
    const QModelIndex at = view->model()->index(c.row - 1, c.col - 1);
    view->scrollTo(at);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(at).center());
    ASSERT_EQ(s->SS->activeCell(), (ui::Cell{c.row, c.col}));
    type(s, QString::fromUtf8(c.typed));
    EXPECT_EQ(s->SS->activeCell(), (ui::Cell{c.toRow, c.toCol})) << c.row << "," << c.col << " " << c.typed;
  }
  ASSERT_TRUE(s->requestClose());
}

// An Enter after a field typed full belongs to the field the cursor went on to: 端部ベース２
// typed full sends the cursor into 端部ハカマ曲げ, whose Enter goes on to 端部ハカマ曲げ２.
TEST_F(FoundationSheet, AnEnterAfterAFieldTypedFullIsTheNextFields) {
  Frm_L1* s = open();
  ASSERT_TRUE(s);
  struct Case {
    int row, col;
    const char* typed;
    int enteredAt;  // where the character after the Enter lands
  };
  for (const Case& c : {Case{1, 21, "1234", 28}, Case{1, 15, "1", 17}, Case{3, 32, "12345", 42}, Case{2, 15, "13", 18}}) {
    s->SS->setActiveCell({c.row, c.col});
    type(s, QString::fromUtf8(c.typed));
    key(s, Qt::Key_Return);
    EXPECT_EQ(s->SS->activeCell(), (ui::Cell{c.row, c.enteredAt})) << c.row << "," << c.col << " " << c.typed;
  }
  s->SS->setActiveCell({5, 21});
  type(s, QStringLiteral("1234"));
  key(s, Qt::Key_Return);
  type(s, QStringLiteral("5"));
  EXPECT_EQ(cells(s, 5, 21, 31), QStringLiteral("1234   5   "));
  key(s, Qt::Key_Return);
  ASSERT_TRUE(s->requestClose());
}

// Each mark's first line is ruled left of 記号, the storeys, 型枠 and 形状, its second left of
// 縦筋指示; the black cells of the second line are outlined.
TEST_F(FoundationSheet, TheMarksAreRuledBetweenTheirGroups) {
  Frm_L1* s = open();
  ASSERT_TRUE(s);
  const ui::CellBorder rule{ui::LeftEdge, ui::BorderLine::Solid, QColor(Qt::black)};
  for (int first : {1, 3, 99}) {
    for (int c : {3, 11, 13, 16, 17}) EXPECT_EQ(s->SS->style(first, c).border, rule) << first << " " << c;
    for (int c : {4, 12, 14, 15, 18}) EXPECT_EQ(s->SS->style(first, c).border, ui::CellBorder{}) << first << " " << c;
    EXPECT_EQ(s->SS->style(first + 1, 3).border, rule) << first + 1;
    for (int c : {14, 16, 17}) EXPECT_EQ(s->SS->style(first + 1, c).border, ui::CellBorder{}) << first + 1 << " " << c;
    EXPECT_EQ(s->SS->style(first + 1, 8).border.edges, ui::Outline) << first + 1;
  }
  s->Insert->click();
  EXPECT_EQ(s->SS->style(199, 11).border, rule);
  EXPECT_EQ(s->SS->style(200, 3).border, rule);
  ASSERT_TRUE(s->requestClose());
}

// The edit menu, also the grid's pop-up, with this sheet's captions and keys.
TEST_F(FoundationSheet, TheEditMenuNamesItsCommands) {
  Frm_L1* s = open();
  ASSERT_TRUE(s);
  expectEditMenu(s, "切り取り (&T)");
  // Only the menus the sheet runs; the haunch sheet shows the frame's others greyed.
  tests::lists::expectNoGreyedFrameMenus(*s);
  ASSERT_TRUE(s->requestClose());
}

// Opened by itself, each sheet fills the frame; behind the overview it stays as it is.
TEST_F(FoundationSheet, OpenedByItselfTheSheetFillsTheFrame) {
  for (const char* form : {"Frm_L1", "Frm_L6"}) {
    SCOPED_TRACE(form);
    auto* s = openThrough<estimator::lists::common::screens::ListSheet>(form == std::string("Frm_L1") ? "Com_L1_Click" : "Com_L6_Click", form);
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->hostWindow());
    EXPECT_TRUE(s->hostWindow()->isMaximized());
    ASSERT_TRUE(s->requestClose());
    settle();
  }
  estimator::shell::menus::Gamen_FlagSet(project, fnd::screens::kFoundationChoiceKey, "1");
  openers.open(*estimator::app::openers::findOpener("Com_L1_Click"), ctx);
  auto* hidden = qobject_cast<Frm_L1*>(frame.screens().find(QStringLiteral("Frm_L1")));
  ASSERT_TRUE(hidden && hidden->hostWindow());
  EXPECT_FALSE(hidden->hostWindow()->isMaximized());
  // "表入力" shows it filling the frame.
  auto* overview = qobject_cast<fnd::screens::Frm_L1_H2*>(frame.screens().find(QStringLiteral("Frm_L1_H2")));
  ASSERT_TRUE(overview);
  overview->ComChg->click();
  settle();
  EXPECT_TRUE(hidden->isVisible());
  EXPECT_TRUE(hidden->hostWindow()->isMaximized());
  ASSERT_TRUE(hidden->requestClose());
  settle();
}

TEST_F(FoundationSheet, TheFoundationFiguresReloadWritesTheOpenSheetFirst) {
  Frm_L1* s = open();
  ASSERT_TRUE(s);
  type(s, QStringLiteral("F9"));
  estimator::shell::lookups::Kai_ReLoad(project, 4, estimator::shell::lookups::loadedListSheets());
  ASSERT_EQ(stored().size(), 1u);
  EXPECT_EQ(lockHolder("基礎リスト"), "admin");
  ASSERT_TRUE(s->requestClose());
}

TEST_F(FoundationSheet, ASaveThatFailsKeepsTheTableTheSheetAndTheLock) {
  storeMarks(2);
  Frm_L1* s = open();
  ASSERT_TRUE(s);
  type(s, QStringLiteral("X"));
  // Another writer's trigger makes every insert fail.
  project.exec("CREATE TRIGGER no_rows BEFORE INSERT ON 基礎リスト BEGIN SELECT RAISE(ABORT, 'read-only'); END");
  {
    ui::ScriptedMessages boxes;
    boxes.expect({});
    EXPECT_FALSE(s->requestClose());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(stored().size(), 2u);
  EXPECT_EQ(fnd::foundationValue(stored()[0], "記号"), "F1      ");
  EXPECT_EQ(lockHolder("基礎リスト"), "admin");
  EXPECT_EQ(cells(s, 1, 3, 4), QStringLiteral("X1"));
  project.exec("DROP TRIGGER no_rows");
  ASSERT_TRUE(s->requestClose());
  EXPECT_EQ(fnd::foundationValue(stored()[0], "記号"), "X1      ");
}

}  // namespace

namespace {

using fnd::screens::Frm_L6;

// The footing-slab haunch sheet: one row a mark, twice the stored rows before the blank ones.
TEST_F(FoundationSheet, TheHaunchSheetOpensWithItsRowsAndSavesOnClosing) {
  Frm_L6* s = openThrough<Frm_L6>("Com_L6_Click", "Frm_L6");
  ASSERT_TRUE(s);
  tests::lists::expectGreyedFrameMenus(*s, /*simple=*/false, /*ownEdit=*/true);
  QApplication::setActiveWindow(&frame);
  s->SS->setFocus();
  EXPECT_EQ(lockHolder("礎版ハンチリスト"), "admin");
  EXPECT_EQ(s->SS->rowCount(), 101);
  EXPECT_EQ(s->SS->text(101, 1), QStringLiteral("S"));
  ui::typeText(QStringLiteral("h1"), s->SS->view());
  s->SS->setActiveCell({1, 17});
  ui::typeText(QStringLiteral("3"), s->SS->view());
  ui::pressKey(Qt::Key_Return, Qt::NoModifier, s->SS->view());
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{1, 20}));
  s->SS->setActiveCell({1, 43});
  ui::typeText(QStringLiteral("12"), s->SS->view());
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{2, 3}));  // past the last field: the next row
  s->hostWindow()->resize(1000, 500);
  QApplication::processEvents();
  tests::saveScreenshot(*s, "Frm_L6");
  ASSERT_TRUE(s->requestClose());
  settle();
  EXPECT_EQ(lockHolder("礎版ハンチリスト"), "");
  const auto marks = common::readListTable(project, fnd::haunchTable());
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(fnd::haunchValue(marks[0], "記号"), "h1      ");
  EXPECT_EQ(fnd::haunchValue(marks[0], "底辺"), "  3");
  EXPECT_EQ(fnd::haunchValue(marks[0], "長辺副筋本数"), "12");

  // Three stored marks load as twice three rows before the 99 blank ones.
  std::vector<common::ListMark> three(3, marks[0]);
  for (int k = 0; k < 3; ++k) three[std::size_t(k)].key = k + 1;
  common::writeListTable(project, fnd::haunchTable(), three);
  Frm_L6* again = openThrough<Frm_L6>("Com_L6_Click", "Frm_L6");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->SS->rowCount(), 105);
  ASSERT_TRUE(again->requestClose());
}

// On the haunch sheet too, the Enter typed straight after a field typed full is the Enter of the
// field the cursor went to and moves on from it.
TEST_F(FoundationSheet, OnTheHaunchSheetAnEnterAfterAFieldTypedFullIsTheNextFields) {
  Frm_L6* s = openThrough<Frm_L6>("Com_L6_Click", "Frm_L6");
  ASSERT_TRUE(s);
  QApplication::setActiveWindow(&frame);
  s->SS->setFocus();
  runTypedFullCases(s, {
                           {"記号 typed full: Enter from 階１", 1, 3, "H1234567", 1, 13},
                           {"コンクリート強度: Enter from 型枠種別", 1, 15, "A", 1, 17},
                           {"底辺 typed full: Enter from 高さ", 1, 17, "300", 1, 23},
                       });
  ASSERT_TRUE(s->requestClose());
}

}  // namespace

namespace {

using fnd::screens::Frm_L1_H2;

// The overview: the choice 13 = 1 opens it over the hidden sheet; twelve cards a page.
TEST_F(FoundationSheet, TheOverviewShowsTwelveCardsAPageAndRunsTheSheetsCommands) {
  storeMarks(49);
  project.exec("UPDATE 基礎リスト SET SEQ = printf('%4d', キー)");
  estimator::shell::menus::Gamen_FlagSet(project, fnd::screens::kFoundationChoiceKey, "1");
  openers.open(*estimator::app::openers::findOpener("Com_L1_Click"), ctx);
  auto* o = qobject_cast<Frm_L1_H2*>(frame.screens().find(QStringLiteral("Frm_L1_H2")));
  auto* sheet = qobject_cast<Frm_L1*>(frame.screens().find(QStringLiteral("Frm_L1")));
  ASSERT_TRUE(o);
  ASSERT_TRUE(sheet);
  EXPECT_TRUE(sheet->hostWindow()->isHidden());
  EXPECT_EQ(o->windowTitle(), QStringLiteral("基礎リスト一覧"));
  EXPECT_EQ(o->TSS->rowCount(), 49 + 49);
  EXPECT_EQ(o->TSS->text(14, 2), QStringLiteral("F14"));
  ASSERT_TRUE(o->cards()[11]);
  EXPECT_EQ(o->cards()[11]->number, 12);
  EXPECT_EQ(o->cards()[0]->markLabel, "F F1");
  tests::showWholeFace(*o);
  tests::saveScreenshot(*o, "Frm_L1_H2");

  // The SEQ of mark 14: the second page, its second card.
  estimator::shell::codingsheet::SeqSearchText() = QStringLiteral("14");
  o->SeqSerch(1);
  EXPECT_EQ(o->Srow, 27);
  ASSERT_TRUE(o->cards()[1]);
  EXPECT_EQ(o->cards()[1]->number, 14);
  EXPECT_EQ(sheet->SS->activeCell().row, 27);
  // The hit opens the one-mark dialog on that mark; the overview waits until it closes.
  auto* dialog = o->window()->findChild<fnd::screens::Frm_L1_Sub*>();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->text("Text1"), QStringLiteral("F14"));
  EXPECT_FALSE(o->isEnabled());
  dialog->close();
  settle();
  EXPECT_TRUE(o->isEnabled());
  // Mark 49 alone with eleven blank-mark cards after it.
  o->TSS->setActiveCell({49, 2});
  QApplication::processEvents();
  EXPECT_EQ(o->cards()[0]->number, 49);
  EXPECT_EQ(o->cards()[1]->markLabel, "未 入 力");
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), QStringLiteral("3行目から5行目までを削除します。よろしいですか？")}, ui::Answer::Yes);
    o->TSS->select(ui::Block::rows(3, 5));
    o->List_Edit(5);
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(cells(sheet, 5, 3, 10), QStringLiteral("F6      "));
  ASSERT_TRUE(o->requestClose());
  settle();
  EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_L1")));
  EXPECT_EQ(lockHolder("基礎リスト"), "");
  EXPECT_EQ(stored().size(), 46u);
}

TEST_F(FoundationSheet, TableInputGoesBackToTheSheetAndIsRemembered) {
  storeMarks(2);
  Frm_L1* s = open();
  ASSERT_TRUE(s);
  ASSERT_TRUE(s->Command2->isEnabled());
  s->Command2->click();  // 絵入力
  auto* o = qobject_cast<Frm_L1_H2*>(frame.screens().find(QStringLiteral("Frm_L1_H2")));
  ASSERT_TRUE(o);
  EXPECT_EQ(estimator::shell::menus::Gamen_FlagGet(project, fnd::screens::kFoundationChoiceKey), 1);
  o->ComChg->click();  // 表入力
  settle();
  EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_L1_H2")));
  EXPECT_TRUE(s->isVisible());
  EXPECT_EQ(estimator::shell::menus::Gamen_FlagGet(project, fnd::screens::kFoundationChoiceKey), 0);
  EXPECT_EQ(lockHolder("基礎リスト"), "admin");
  ASSERT_TRUE(s->requestClose());
}

}  // namespace
