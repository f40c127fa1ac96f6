// The stairs, parapet and misc-data list sheets, opened through the main frame's "X1 階段",
// "R1 ﾊﾟﾗﾍﾟｯﾄ" and "Z1 雑資料" commands: the keys of each record as a table of cases, rows added
// and deleted, the save of every close, the reopened sheet with its colours, the locks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QImage>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

#include "estimator/shell/field_text.h"
#include "estimator/lists/misc_data/misc_data_list.h"
#include "estimator/lists/misc_data/screens/frm_l11.h"
#include "estimator/lists/misc_data/screens/register_screens.h"
#include "estimator/lists/parapet/parapet_list.h"
#include "estimator/lists/parapet/screens/frm_l14.h"
#include "estimator/lists/parapet/screens/frm_l14_h2.h"
#include "estimator/lists/parapet/screens/frm_l14_sub.h"
#include "estimator/lists/parapet/screens/parapet_sketch.h"
#include "estimator/lists/parapet/screens/register_screens.h"
#include "estimator/lists/stairs/screens/frm_l10.h"
#include "estimator/lists/stairs/screens/frm_l10_h2.h"
#include "estimator/lists/stairs/screens/frm_l10_sub.h"
#include "estimator/lists/stairs/screens/stair_sketch.h"
#include "estimator/lists/stairs/screens/register_screens.h"
#include "estimator/shell/lookups/loaded_sheets.h"
#include "estimator/lists/stairs/stair_list.h"
#include "estimator/shell/lookups/storey_cache.h"
#include "estimator/shell/codingsheet/row_colours.h"
#include "estimator/shell/codingsheet/seq_search.h"
#include "estimator/shell/menus/screen_choice.h"
#include "tests/estimator/lists/common/menu_bar.h"
#include "tests/estimator/lists/common/face_scrolling.h"
#include "tests/estimator/lists/common/list_screen_bars.h"
#include "tests/estimator/lists/common/sheet_fixture.h"
#include "tests/estimator/project/header/screens/screen_fixture.h"
#include "tests/support/screenshot.h"
#include "tests/support/typed_numbers.h"
#include "ui/testing/scripted_messages.h"
#include "ui/testing/typing.h"

namespace {

using namespace tests;
namespace common = estimator::lists::common;
using estimator::lists::misc_data::screens::Frm_L11;
using estimator::lists::parapet::screens::Frm_L14;
using estimator::lists::stairs::screens::Frm_L10;

template <class Sheet>
class ListSheet : public ListSheetFixture<ScreenFixture, Sheet> {
 protected:
  ListSheet() {
    estimator::lists::stairs::screens::registerScreens(this->openers);
    estimator::lists::parapet::screens::registerScreens(this->openers);
    estimator::lists::misc_data::screens::registerScreens(this->openers);
    this->frame.show();
  }
  // n marks "M1" ... in the table.
  void storeMarks(const common::ListTable& table, int n) { this->storeListMarks(table, n, "M"); }
  // Deletes rows first..last, answering the question.
  void deleteRows(Sheet* s, int first, int last) {
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), QStringLiteral("よろしいですか？")}, ui::Answer::Yes);
    s->SS->select(ui::Block::rows(first, last));
    s->deleteLines();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  void arrow(Sheet* s, ui::Cell from, Qt::Key k, ui::Cell to) {
    s->SS->setActiveCell(from);
    this->key(s, k);
    EXPECT_EQ(s->SS->activeCell(), to) << from.row << "/" << from.col;
  }
  // 階基準 holds " 1" and " 2"; the storey table screen is open with a third storey typed "3"
  // (the table right-aligns it) and not saved.
  void typeThirdStoreyUnsaved() {
    this->project.exec("DELETE FROM 階基準");
    this->project.exec("INSERT INTO 階基準 (キー, 階垂直, 階水平) VALUES (1, ' 1', '  '), (2, ' 2', '  ')");
    auto* storeys = this->template openThrough<estimator::shell::codingsheet::SheetScreen>("Com_G7_Click", "Frm_G7");
    ASSERT_TRUE(storeys);
    storeys->SS->setActiveCell({3, 3});
    ui::typeText(QStringLiteral("3"), storeys->SS->view());
    ui::pressKey(Qt::Key_Return, Qt::NoModifier, storeys->SS->view());
    ASSERT_EQ(storeys->SS->text(3, 4), QStringLiteral("3"));
  }
  // The first mark's lower storey is " 3", kept in the table only, and the open storey table
  // has that third storey typed and not saved: the one-mark dialog of the overview's first card
  // offers "  ", " 1", " 2" and " 3" in both storey boxes and shows the mark's.
  struct StoreyDialogCase {
    const char* storeUpdate;  // the statement that gives the first mark its storey " 3"
    int choiceKey;            // the screen choice that opens the overview
    const char* opener;
    const char* overview;
    const char* lower;  // the dialog's storey boxes
    const char* upper;
  };
  template <class Overview, class Dialog>
  void expectDialogStoreysFromTheOpenTable(const common::ListTable& t, const StoreyDialogCase& c) {
    storeMarks(t, 1);
    this->project.exec(c.storeUpdate);
    typeThirdStoreyUnsaved();
    estimator::shell::menus::Gamen_FlagSet(this->project, c.choiceKey, "1");
    this->openers.open(*estimator::app::openers::findOpener(c.opener), this->ctx);
    auto* o = qobject_cast<Overview*>(this->frame.screens().find(QString::fromUtf8(c.overview)));
    ASSERT_TRUE(o);
    emit o->PicDsp->cardClicked(1);
    auto* d = o->window()->template findChild<Dialog*>();
    ASSERT_TRUE(d);
    const QStringList offered{QStringLiteral("  "), QStringLiteral(" 1"), QStringLiteral(" 2"), QStringLiteral(" 3")};
    EXPECT_EQ(entries(d->control(c.lower)), offered);
    EXPECT_EQ(entries(d->control(c.upper)), offered);
    EXPECT_EQ(qobject_cast<QComboBox*>(d->control(c.lower))->currentIndex(), 3);
    d->close();
    this->settle();
    ASSERT_TRUE(o->requestClose());
    this->settle();
  }
  static QStringList entries(QWidget* w) {
    auto* c = qobject_cast<QComboBox*>(w);
    QStringList out;
    for (int i = 0; c && i < c->count(); ++i) out << c->itemText(i);
    return out;
  }
  void screenshot(Sheet* s, const char* name) {
    s->SS->clearSelection();
    s->hostWindow()->resize(1340, 600);
    s->SS->setActiveCell({3, 3});
    QApplication::processEvents();
    tests::saveScreenshot(*s, name);
  }
};

using StairSheet = ListSheet<Frm_L10>;
using ParapetSheet = ListSheet<Frm_L14>;
using MiscDataSheet = ListSheet<Frm_L11>;

TEST_F(StairSheet, KeysMarksAndTheSaveOfTheClose) {
  Frm_L10* s = openSheet("Com_L10_Click", "Frm_L10");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->windowTitle(), QStringLiteral("階段リスト"));
  EXPECT_EQ(lockHolder("階段リスト"), "admin");
  EXPECT_EQ(buttons, std::vector<std::string>{"L10:1"});
  EXPECT_EQ(s->SS->rowCount(), 100);
  EXPECT_EQ(cells(s, 99, 1, 2), QStringLiteral("X1"));
  EXPECT_EQ(cells(s, 100, 1, 2), QStringLiteral("X2"));
  for (int c : {3, 14, 16, 26, 60, 63, 83}) EXPECT_TRUE(s->SS->isLocked(2, c)) << c;
  for (int c : {15, 27, 59, 64, 82}) EXPECT_FALSE(s->SS->isLocked(2, c)) << c;
  EXPECT_EQ(openThrough<Frm_L10>("Com_L10_Click", "Frm_L10"), nullptr);  // one screen, one lock

  runKeyCases(s, {
                     {"MarkKeepsCase", 1, 3, "a1", 1, 5, 1, 3, 4, "a1"},
                     {"Typed83ToRow2", 1, 83, "k", 2, 15, 1, 83, 83, "K"},
                     {"Row2From15To27", 2, 15, "1", 2, 27},
                     {"Row2From59To64", 2, 59, "1", 2, 64},
                     {"BackspaceFrom27To15", 2, 27, "\b", 2, 15, 2, 27, 27, " "},
                     {"TreadTyped", 1, 17, "25", 1, 19},
                     {"TreadJustified", 1, 19, "\r", 1, 20, 1, 17, 19, " 25"},
                     {"LetterInTreadRefused", 1, 20, "x", 1, 20, 1, 20, 20, " "},
                     {"DigitInSwRefused", 1, 26, "1", 1, 26, 1, 26, 26, " "},
                     {"StoreyNumberTyped", 1, 11, "3", 1, 12},
                     {"StoreyNumberJustified", 1, 11, "\r", 1, 13, 1, 11, 12, " 3"},
                     {"StoreyNameTyped", 3, 11, "B1", 3, 13},
                     {"StoreyNameKept", 3, 11, "\r", 3, 13, 3, 11, 12, "B1"},
                     {"PrintMarkRefusesTwo", 4, 82, "2", 4, 82, 4, 82, 82, " "},
                     {"PrintMarkToNextMark", 2, 82, "1", 3, 3, 2, 82, 82, "1"},
                     {"EnterFromSummaryToRow2", 1, 82, "\r", 2, 15},
                     {"EnterRow2From59To64", 2, 59, "\r", 2, 64},
                     {"EnterFromPrintMarkToNextMark", 2, 82, "\r", 3, 3},
                     {"EnterFromSeq", 1, 84, "\r", 1, 3},
                     {"ShiftEnterFromMark2", 3, 3, "\x01", 2, 82},
                     {"ShiftEnterFromMark1Stays", 1, 3, "\x01", 1, 3},
                     {"ShiftEnterFromFormwork", 2, 15, "\x01", 1, 82},
                 });
  arrow(s, {3, 3}, Qt::Key_Left, {2, 82});
  arrow(s, {2, 15}, Qt::Key_Left, {1, 83});
  arrow(s, {1, 83}, Qt::Key_Right, {2, 15});
  arrow(s, {2, 82}, Qt::Key_Right, {3, 3});

  s->SS->setActiveCell({1, 3});
  type(s, QStringLiteral("K12"));
  s->SS->select(ui::Block::rows(1, 2));
  key(s, Qt::Key_F2);
  const QColor colour = s->SS->backColour(2, 1);
  EXPECT_NE(colour, QColor(Qt::white));
  screenshot(s, "Frm_L10");
  ASSERT_TRUE(s->requestClose());
  settle();
  EXPECT_EQ(lockHolder("階段リスト"), "");
  const common::ListTable& t = estimator::lists::stairs::stairTable();
  const auto marks = common::readListTable(project, t);
  ASSERT_EQ(marks.size(), 2u);
  const auto v = [&](const char* c) { return common::markValue(t, marks[0], c); };
  EXPECT_EQ(v("記号"), "K12     ");
  EXPECT_EQ(v("階１"), " 3");
  EXPECT_EQ(v("踏面"), " 25");
  EXPECT_EQ(v("集計部位"), " K");
  EXPECT_EQ(v("型枠種別"), "1");
  EXPECT_EQ(v("記号印刷"), "1");
  EXPECT_EQ(marks[0].colour, estimator::shell::codingsheet::colourNumber(colour));
  EXPECT_EQ(common::markValue(t, marks[1], "階１"), "B1");

  Frm_L10* again = openSheet("Com_L10_Click", "Frm_L10");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->SS->rowCount(), 4 + 98);
  EXPECT_EQ(again->SS->backColour(1, 3), colour);
  EXPECT_EQ(again->SS->backColour(2, 20), QColor(Qt::black));  // black cells stay black
  ASSERT_TRUE(again->requestClose());
}

TEST_F(StairSheet, AnEnterAfterAFieldTypedFullIsTheNextFields) {
  Frm_L10* s = openSheet("Com_L10_Click", "Frm_L10");
  ASSERT_TRUE(s);
  runTypedFullCases(s, {
                           {"ConcreteThenListMark", 1, 15, "A", 1, 17},
                           {"TreadThenRiser", 1, 17, "250", 1, 23},
                           {"MarkThenStorey", 1, 3, "ABCDEFGH", 1, 13},
                           {"FormworkThenBarGrade", 2, 15, "1", 2, 28},
                           {"CountThenLanding", 1, 59, "2", 1, 63},
                       });
  EXPECT_EQ(cells(s, 1, 17, 19), QStringLiteral("250"));
  ASSERT_TRUE(s->requestClose());
}

TEST_F(StairSheet, AddingGivesFiftyMarksAndADeleteLeaves44Rows) {
  Frm_L10* s = openSheet("Com_L10_Click", "Frm_L10");
  ASSERT_TRUE(s);
  s->Insert->click();
  EXPECT_EQ(s->SS->rowCount(), 200);
  EXPECT_EQ(cells(s, 199, 1, 2), QStringLiteral("X1"));
  EXPECT_TRUE(s->SS->isLocked(200, 60));
  s->SS->setActiveCell({1, 3});
  type(s, QStringLiteral("K1"));
  deleteRows(s, 11, 200);
  EXPECT_EQ(s->SS->rowCount(), 44);
  EXPECT_EQ(cells(s, 1, 3, 4), QStringLiteral("K1"));
  EXPECT_EQ(cells(s, 44, 1, 2), QStringLiteral("X2"));
  EXPECT_TRUE(s->SS->isLocked(44, 83));
  ASSERT_TRUE(s->requestClose());
  EXPECT_EQ(common::readListTable(project, estimator::lists::stairs::stairTable()).size(), 1u);
}

TEST_F(StairSheet, TheStairFiguresReloadWritesTheOpenSheetFirst) {
  Frm_L10* s = openSheet("Com_L10_Click", "Frm_L10");
  ASSERT_TRUE(s);
  type(s, QStringLiteral("K9"));
  const common::ListTable& t = estimator::lists::stairs::stairTable();
  estimator::shell::lookups::Kai_ReLoad(project, 4, estimator::shell::lookups::loadedListSheets());  // the foundation figures
  EXPECT_TRUE(common::readListTable(project, t).empty());
  estimator::shell::lookups::Kai_ReLoad(project, 3, estimator::shell::lookups::loadedListSheets());
  ASSERT_EQ(common::readListTable(project, t).size(), 1u);
  EXPECT_EQ(lockHolder("階段リスト"), "admin");
  ASSERT_TRUE(s->requestClose());
}

// The overview: the choice 22 = 1 opens it over the hidden sheet; four cards a page.
TEST_F(StairSheet, TheOverviewShowsFourCardsAPageAndRunsTheSheetsCommands) {
  const common::ListTable& t = estimator::lists::stairs::stairTable();
  storeMarks(t, 9);
  project.exec("UPDATE 階段リスト SET ＳＥＱ = printf('%4d', キー), 踏面 = '250', 蹴上 = '180', 厚 = '150', 踊り場厚 = '200'");
  project.exec("UPDATE 階段リスト SET ＳＷ指示 = 'S', 踊り場ＳＷ指示 = 'S', リスト指示 = 'L' WHERE キー = 2");
  project.exec("UPDATE 階段リスト SET 記号印刷 = '1', 階１ = ' 1', 階２ = '3 ' WHERE キー = 3");
  project.exec("UPDATE 階段リスト SET ＳＥＱ = '   3' WHERE キー = 7");  // the SEQ of mark 3 once more
  estimator::shell::menus::Gamen_FlagSet(project, estimator::lists::stairs::kStairChoiceKey, "1");
  openers.open(*estimator::app::openers::findOpener("Com_L10_Click"), ctx);
  auto* o = qobject_cast<estimator::lists::stairs::screens::Frm_L10_H2*>(frame.screens().find(QStringLiteral("Frm_L10_H2")));
  auto* sheet = qobject_cast<Frm_L10*>(frame.screens().find(QStringLiteral("Frm_L10")));
  ASSERT_TRUE(o);
  ASSERT_TRUE(sheet);
  EXPECT_TRUE(sheet->hostWindow()->isHidden());
  EXPECT_EQ(o->windowTitle(), QStringLiteral("階段リスト一覧"));
  EXPECT_EQ(o->TSS->rowCount(), 9 + 49);
  // The list's headings: No, 記号, 階１, 階２, SEQ.
  {
    QStringList heads;
    for (int c = 1; c <= o->TSS->columnCount(); ++c) heads << o->TSS->headerText(c);
    EXPECT_EQ(heads, (QStringList{"No", "記号", "階１", "階２", "SEQ"}));
  }
  EXPECT_EQ(o->TSS->text(3, 2), QStringLiteral("M3"));
  EXPECT_EQ(o->TSS->text(3, 3), QStringLiteral(" 1"));
  ASSERT_EQ(o->cards().size(), 4u);
  ASSERT_TRUE(o->cards()[3]);
  EXPECT_EQ(o->cards()[0]->markLabel, "K M1");
  EXPECT_EQ(o->cards()[0]->tread, "250");
  EXPECT_EQ(o->cards()[1]->flightLayers, "ｼﾝｸﾞﾙ");
  EXPECT_TRUE(o->cards()[1]->lShape);
  EXPECT_EQ(o->cards()[2]->markLabel, "M3");
  EXPECT_EQ(o->cards()[2]->floors, " 1階～3 階");
  tests::showWholeFace(*o);
  tests::saveScreenshot(*o, "Frm_L10_H2");
  EXPECT_LE(o->hostWindow()->frameGeometry().width(), 1366);
  EXPECT_LE(o->hostWindow()->frameGeometry().height(), 768);

  // Two marks carry SEQ 3: the first wins.
  estimator::shell::codingsheet::SeqSearchText() = QStringLiteral("3");
  o->SeqSerch(1);
  EXPECT_EQ(o->Srow, 5);
  EXPECT_EQ(sheet->SS->activeCell().row, 5);
  // Mark 5 shows the page of marks 5 to 8; the dialog's card redraw follows the active row.
  o->TSS->setActiveCell({5, 2});
  QApplication::processEvents();
  EXPECT_EQ(o->Srow, 9);
  ASSERT_TRUE(o->cards()[0]);
  EXPECT_EQ(o->cards()[0]->number, 5);
  sheet->SS->setText(11, 3, QStringLiteral("Q"));
  sheet->SS->setActiveCell({11, 3});
  o->Itiran_Put();
  EXPECT_EQ(o->cards()[1]->markLabel, "K Q6");
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), QStringLiteral("1行目から2行目までを削除します。よろしいですか？")}, ui::Answer::Yes);
    o->TSS->select(ui::Block::rows(1, 2));
    o->List_Edit(5);
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(cells(sheet, 1, 3, 10), QStringLiteral("M3      "));
  EXPECT_EQ(o->TSS->text(1, 2), QStringLiteral("M3"));
  ASSERT_TRUE(o->requestClose());
  settle();
  EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_L10")));
  EXPECT_EQ(lockHolder("階段リスト"), "");
  EXPECT_EQ(common::readListTable(project, t).size(), 7u);
}

// The last page: the slots past the sheet's end are covered, and 表入力 goes back to the sheet
// and makes later openings start there.
TEST_F(StairSheet, TheLastPageCoversTheSlotsPastTheSheet) {
  Frm_L10* s = openSheet("Com_L10_Click", "Frm_L10");
  ASSERT_TRUE(s);
  deleteRows(s, 11, 100);  // 44 rows: 22 marks
  ASSERT_TRUE(s->Command2->isEnabled());
  s->Command2->click();  // 絵入力
  auto* o = qobject_cast<estimator::lists::stairs::screens::Frm_L10_H2*>(frame.screens().find(QStringLiteral("Frm_L10_H2")));
  ASSERT_TRUE(o);
  EXPECT_EQ(estimator::shell::menus::Gamen_FlagGet(project, estimator::lists::stairs::kStairChoiceKey), 1);
  o->TSS->setActiveCell({22, 2});
  QApplication::processEvents();
  EXPECT_EQ(o->Srow, 43);
  ASSERT_TRUE(o->cards()[1]);
  EXPECT_EQ(o->cards()[1]->number, 22);
  EXPECT_EQ(o->cards()[1]->markLabel, "未 入 力");
  EXPECT_FALSE(o->cards()[2]);
  EXPECT_FALSE(o->cards()[3]);
  o->ComChg->click();  // 表入力
  settle();
  EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_L10_H2")));
  EXPECT_TRUE(s->isVisible());
  EXPECT_EQ(estimator::shell::menus::Gamen_FlagGet(project, estimator::lists::stairs::kStairChoiceKey), 0);
  EXPECT_EQ(lockHolder("階段リスト"), "admin");
  ASSERT_TRUE(s->requestClose());
}

// Whether a visible label of the group reads head and stands above the box, over its width.
bool headOver(QWidget* dialog, QWidget* group, const char* head, QWidget* box) {
  if (!box) return false;
  const QRect br(box->mapTo(dialog, QPoint(0, 0)), box->size());
  for (QLabel* l : group->findChildren<QLabel*>()) {
    if (!l->isVisibleTo(dialog) || l->text() != QString::fromUtf8(head)) continue;
    const QRect lr(l->mapTo(dialog, QPoint(0, 0)), l->size());
    if (lr.bottom() <= br.top() && lr.right() >= br.left() && lr.left() <= br.right()) return true;
  }
  return false;
}

// The slabs' bar columns have their heads: the first and second bar and the pitch stand over
// their boxes in the flight and the landing; the section's sizes are labelled.
TEST_F(StairSheet, TheDialogsSlabBarsHaveTheirColumnHeads) {
  storeMarks(estimator::lists::stairs::stairTable(), 1);
  estimator::shell::menus::Gamen_FlagSet(project, estimator::lists::stairs::kStairChoiceKey, "1");
  openers.open(*estimator::app::openers::findOpener("Com_L10_Click"), ctx);
  auto* o = qobject_cast<estimator::lists::stairs::screens::Frm_L10_H2*>(frame.screens().find(QStringLiteral("Frm_L10_H2")));
  ASSERT_TRUE(o);
  emit o->PicDsp->cardClicked(1);
  auto* d = o->window()->findChild<estimator::lists::stairs::screens::Frm_L10_Sub*>();
  ASSERT_TRUE(d);
  QApplication::processEvents();
  QWidget* flight = nullptr;
  QWidget* landing = nullptr;
  for (QGroupBox* g : d->findChildren<QGroupBox*>()) {
    if (g->title() == QStringLiteral("段スラブ")) flight = g;
    if (g->title() == QStringLiteral("踊り場スラブ")) landing = g;
  }
  ASSERT_TRUE(flight && landing);
  struct Head {
    QWidget* group;
    const char* head;
    const char* box;
  };
  for (const Head& h : std::vector<Head>{{flight, "鉄筋①", "Combo2(0)"},
                                         {flight, "鉄筋②", "Combo2(5)"},
                                         {flight, "ピッチ", "Text2(0)"},
                                         {landing, "鉄筋①", "Combo2(8)"},
                                         {landing, "鉄筋②", "Combo2(9)"},
                                         {landing, "ピッチ", "Text2(6)"},
                                         {flight, "断面寸法", "Text4(0)"}})
    EXPECT_TRUE(headOver(d, h.group, h.head, d->control(h.box))) << h.head << " over " << h.box;
  tests::saveScreenshot(*d, "Frm_L10_Sub_heads");
  d->close();
  settle();
}

// The one-mark dialog opened from a card: the mark in its controls, the lengths in metres, the
// moves, and a length the sheet cannot hold refused on every way back into the sheet.
TEST_F(StairSheet, TheDialogEditsOneMarkAndRefusesALengthAbove999) {
  const common::ListTable& t = estimator::lists::stairs::stairTable();
  storeMarks(t, 3);
  project.exec("UPDATE 階段リスト SET 縦補強１長さ = '150', 縦補強２長さ = ' 05', 型枠種別 = '0', ＳＷ指示 = 'S', 集計部位 = 'Q ' "
               "WHERE キー = 1");
  estimator::shell::menus::Gamen_FlagSet(project, estimator::lists::stairs::kStairChoiceKey, "1");
  openers.open(*estimator::app::openers::findOpener("Com_L10_Click"), ctx);
  auto* o = qobject_cast<estimator::lists::stairs::screens::Frm_L10_H2*>(frame.screens().find(QStringLiteral("Frm_L10_H2")));
  auto* sheet = qobject_cast<Frm_L10*>(frame.screens().find(QStringLiteral("Frm_L10")));
  ASSERT_TRUE(o && sheet);
  emit o->PicDsp->cardClicked(1);
  auto* d = o->window()->findChild<estimator::lists::stairs::screens::Frm_L10_Sub*>();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->windowTitle(), QStringLiteral("階段リストサブ"));
  {
    // The bars' columns are headed 鉄筋①, 鉄筋②, ピッチ; those of the bars in the wall 材種, 長さ, 本数.
    QStringList labels;
    for (QLabel* l : d->findChildren<QLabel*>()) labels << l->text();
    for (const char* c : {"断面寸法", "鉄筋①", "鉄筋②", "ピッチ", "材種", "長さ", "本数", "縦補強筋", "斜補強筋"})
      EXPECT_TRUE(labels.contains(QString::fromUtf8(c))) << c;
  }
  EXPECT_FALSE(o->isEnabled());
  EXPECT_EQ(d->text("Text1"), QStringLiteral("M1"));
  EXPECT_EQ(d->text("Text3(0)"), QStringLiteral("1.50"));
  EXPECT_EQ(d->text("Text3(1)"), QStringLiteral("0.05"));
  EXPECT_EQ(d->text("Combo7"), QStringLiteral("0 底型枠なし"));
  EXPECT_EQ(d->text("Combo4(0)"), QStringLiteral("S ｼﾝｸﾞﾙ"));
  EXPECT_EQ(d->text("Cmb_BUI"), QStringLiteral("Q "));  // a code 部位名称 does not list: bare
  EXPECT_TRUE(d->Picture1->sketch().flightSingle);
  EXPECT_FALSE(d->Cmd_Pre->isEnabled());
  d->Command3->click();  // 基準値表示
  ASSERT_TRUE(d->defaultPanel("Combo4(1)"));
  EXPECT_TRUE(d->defaultPanel("Combo4(1)")->isVisibleTo(d));
  EXPECT_EQ(d->defaultPanel("Combo4(1)")->text(), QStringLiteral("W ﾀﾞﾌﾞﾙ"));
  EXPECT_FALSE(d->defaultPanel("Combo4(0)")->isVisibleTo(d));  // its field is filled
  EXPECT_FALSE(d->defaultPanel("Cmb_BUI")->isVisibleTo(d));
  d->resize(d->sizeHint());
  EXPECT_LE(d->frameGeometry().width(), 1366);
  EXPECT_LE(d->frameGeometry().height(), 768);
  tests::saveScreenshot(*d, "Frm_L10_Sub");
  EXPECT_GT(tests::expectTypedNumbersStay(*d), 0);  // "4" and Tab in a count box is 4, never 40
  d->Command4->click();  // 非表示

  // Enter round the cycle: from 記号のみ印刷 back to the mark; Shift+Enter from the first vertical
  // reinforcement's grade to the shape.
  QApplication::setActiveWindow(d);
  QApplication::processEvents();
  const auto enter = [](Qt::KeyboardModifiers m = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, m);
    QApplication::processEvents();
  };
  const auto focused = [](QWidget* w) { return w && (w->hasFocus() || w->isAncestorOf(QApplication::focusWidget())); };
  d->control("chkSignOnly")->setFocus();
  enter();
  EXPECT_TRUE(focused(d->control("Text1")));
  d->control("Combo2(16)")->setFocus();
  enter(Qt::ShiftModifier);
  EXPECT_TRUE(focused(d->control("Combo8")));

  d->setText("Text3(0)", QStringLiteral("1.25"));
  d->setText("Text3(1)", QStringLiteral("0.5"));
  d->setText("Cmb_BUI", QStringLiteral("K"));
  d->Cmd_Next->click();
  EXPECT_EQ(cells(sheet, 1, 52, 54), QStringLiteral("125"));
  EXPECT_EQ(cells(sheet, 2, 52, 54), QStringLiteral(" 50"));
  EXPECT_EQ(cells(sheet, 2, 15, 15), QStringLiteral("0"));
  EXPECT_EQ(cells(sheet, 1, 82, 83), QStringLiteral(" K"));  // typed: right-aligned
  EXPECT_EQ(d->text("Text1"), QStringLiteral("M2"));
  d->Cmd_Next->click();
  EXPECT_EQ(d->text("Text1"), QStringLiteral("M3"));
  // 12.5 m would keep its last metre digit only ("250"): "▲", "上書" and closing refuse it and
  // leave the sheet as it was.
  d->setText("Text3(1)", QStringLiteral("12.5"));
  for (QPushButton* b : {d->Cmd_Pre, d->Command2}) {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("入力エラー"), QStringLiteral("縦補強筋長さは９．９９ｍ以下で入力")});
    b->click();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    EXPECT_EQ(d->text("Text1").trimmed(), QStringLiteral("M3"));  // still mark 3
    EXPECT_EQ(cells(sheet, 6, 52, 54), QStringLiteral("   "));
  }
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("入力エラー"), QStringLiteral("縦補強筋長さは９．９９ｍ以下で入力")});
    EXPECT_FALSE(d->requestClose());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_TRUE(d->isVisible());
  d->setText("Text3(1)", QStringLiteral("0"));
  EXPECT_TRUE(d->requestClose());
  settle();
  EXPECT_EQ(cells(sheet, 6, 52, 54), QStringLiteral("   "));
  EXPECT_TRUE(o->isEnabled());
  ASSERT_TRUE(o->requestClose());
  settle();
  const auto marks = common::readListTable(project, t);
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(common::markValue(t, marks[0], "縦補強１長さ"), "125");
  EXPECT_EQ(common::markValue(t, marks[0], "縦補強２長さ"), " 50");
  EXPECT_EQ(common::markValue(t, marks[0], "集計部位"), " K");
  EXPECT_EQ(common::markValue(t, marks[0], "型枠種別"), "0");
}

TEST_F(ParapetSheet, KeysMarksAndTheSaveOfTheClose) {
  Frm_L14* s = openSheet("Com_L14_Click", "Frm_L14");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->windowTitle(), QStringLiteral("パラペットリスト"));
  EXPECT_EQ(lockHolder("パラペットリスト"), "admin");
  EXPECT_EQ(buttons, std::vector<std::string>{"L14:1"});
  EXPECT_EQ(s->SS->rowCount(), 100);
  EXPECT_EQ(cells(s, 100, 1, 2), QStringLiteral("R2"));
  for (int c : {3, 25, 61, 68, 78}) EXPECT_TRUE(s->SS->isLocked(2, c)) << c;
  for (int c : {26, 60, 69, 77}) EXPECT_FALSE(s->SS->isLocked(2, c)) << c;
  // Blue dots before the thousands of 厚, 高さ１ and アゴ縦筋長さ, on every mark's first line only.
  const ui::CellBorder dotted{ui::LeftEdge, ui::BorderLine::Dotted, QColor(Qt::blue)};
  for (int row : {1, 99})
    for (int c : {19, 23, 66}) {
      EXPECT_EQ(s->SS->style(row, c).border, dotted) << row << " " << c;
      EXPECT_NE(s->SS->style(row + 1, c).border, dotted) << row + 1 << " " << c;
    }

  runKeyCases(s, {
                     {"MarkKeepsCase", 1, 3, "p1", 1, 5, 1, 3, 4, "p1"},
                     {"ConcreteUpperCased", 1, 15, "a", 1, 16, 1, 15, 15, "A"},
                     {"LetterInThicknessRefused", 1, 18, "x", 1, 18, 1, 18, 18, " "},
                     {"ThicknessTyped", 1, 18, "15", 1, 20},
                     {"ThicknessJustified", 1, 20, "\r", 1, 22, 1, 18, 21, "  15"},
                     {"StoreyNumberTyped", 1, 11, "3", 1, 12},
                     {"StoreyNumberJustified", 1, 11, "\x01", 1, 3, 1, 11, 12, " 3"},
                     {"Row2From60To69", 2, 60, "1", 2, 69},
                     {"BackspaceFrom69To60", 2, 69, "\b", 2, 60, 2, 69, 69, " "},
                     {"PrintMarkToNextMark", 2, 77, "1", 3, 3, 2, 77, 77, "1"},
                     {"EnterFromSummaryToRow2", 1, 77, "\r", 2, 26},
                     {"ShiftEnterFromChinWidth", 2, 26, "\x01", 1, 77},
                     {"ShiftEnterFromMark2", 3, 3, "\x01", 2, 77},
                     {"ShiftEnterFromMark1Stays", 1, 3, "\x01", 1, 3},
                     {"EnterFromSeq", 1, 80, "\r", 1, 3},
                 });
  arrow(s, {1, 78}, Qt::Key_Right, {2, 26});
  arrow(s, {2, 77}, Qt::Key_Right, {3, 3});
  arrow(s, {2, 26}, Qt::Key_Left, {1, 78});

  s->SS->select(ui::Block::rows(1, 2));
  key(s, Qt::Key_F2);
  const QColor colour = s->SS->backColour(2, 1);
  screenshot(s, "Frm_L14");
  ASSERT_TRUE(s->requestClose());
  settle();
  EXPECT_EQ(lockHolder("パラペットリスト"), "");
  const common::ListTable& t = estimator::lists::parapet::parapetTable();
  const auto marks = common::readListTable(project, t);
  ASSERT_EQ(marks.size(), 1u);
  const auto v = [&](const char* c) { return common::markValue(t, marks[0], c); };
  EXPECT_EQ(v("記号"), "p1      ");
  EXPECT_EQ(v("階１"), " 3");
  EXPECT_EQ(v("コンクリート強度"), "A");
  EXPECT_EQ(v("厚"), "  15");
  EXPECT_EQ(v("記号印刷"), "1");
  EXPECT_EQ(marks[0].colour, estimator::shell::codingsheet::colourNumber(colour));
  Frm_L14* again = openSheet("Com_L14_Click", "Frm_L14");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->SS->rowCount(), 2 + 98);
  EXPECT_EQ(again->SS->backColour(1, 3), colour);
  ASSERT_TRUE(again->requestClose());
}

// The second line draws no grid line before cells 56 and 59: the first two cells of 定着縦
// (55-57) and of 定着アゴ縦 (58-60) read as one box each, in a marked mark too; every other
// cell keeps its line, the first line's too.
TEST_F(ParapetSheet, TheSecondLinesAnchoragesReadAsOneBoxEach) {
  Frm_L14* s = openSheet("Com_L14_Click", "Frm_L14");
  ASSERT_TRUE(s);
  s->hostWindow()->resize(1340, 600);
  s->SS->select(ui::Block::rows(3, 4));
  key(s, Qt::Key_F2);
  s->SS->clearSelection();
  s->SS->setActiveCell({1, 50});
  s->SS->setLeftColumn(50);
  settle();
  QTableView* v = s->SS->view();
  ASSERT_GE(v->columnViewportPosition(53), 0);
  ASSERT_LE(v->columnViewportPosition(61), v->viewport()->width());
  const QImage shot = v->viewport()->grab().toImage();
  // Whether the pixel column before the cell differs from the cell's middle.
  const auto lineBefore = [&](int r, int c) {
    const int y = v->rowViewportPosition(r - 1) + v->rowHeight(r - 1) / 2;
    const int gap = v->columnViewportPosition(c - 2) + v->columnWidth(c - 2) - 1;
    const int middle = v->columnViewportPosition(c - 1) + v->columnWidth(c - 1) / 2;
    return shot.pixelColor(gap, y) != shot.pixelColor(middle, y);
  };
  for (int row : {2, 4})
    for (int c : {55, 56, 57, 58, 59, 60, 61}) EXPECT_EQ(lineBefore(row, c), c != 56 && c != 59) << row << "/" << c;
  for (int c : {56, 59}) EXPECT_TRUE(lineBefore(1, c)) << c;
  tests::saveScreenshot(*s, "Frm_L14_anchorages");
  ASSERT_TRUE(s->requestClose());
}

// Delete clears the active cell from cell 3 to cell 79 of either row, the cell before the SEQ
// included, and never the SEQ.
TEST_F(ParapetSheet, DeleteClearsTheCellsUpToTheSeq) {
  Frm_L14* s = openSheet("Com_L14_Click", "Frm_L14");
  ASSERT_TRUE(s);
  struct Case {
    int row, col;
    bool cleared;
  };
  for (const Case& c : {Case{1, 3, true}, {1, 78, true}, {1, 79, true}, {2, 77, true}, {2, 79, true}, {1, 80, false}}) {
    SCOPED_TRACE(std::to_string(c.row) + "/" + std::to_string(c.col));
    s->SS->setText(c.row, c.col, QStringLiteral("7"));
    s->SS->setActiveCell({c.row, c.col});
    key(s, Qt::Key_Delete);
    EXPECT_EQ(s->SS->text(c.row, c.col), c.cleared ? QString() : QStringLiteral("7"));
    s->SS->setText(c.row, c.col, QString());
  }
  ASSERT_TRUE(s->requestClose());
}

TEST_F(ParapetSheet, AnEnterAfterAFieldTypedFullIsTheNextFields) {
  Frm_L14* s = openSheet("Com_L14_Click", "Frm_L14");
  ASSERT_TRUE(s);
  runTypedFullCases(s, {
                           {"ShapeThenThickness", 1, 17, "A", 1, 22},
                           {"ThicknessThenHeight", 1, 18, "0150", 1, 26},
                           {"BarInstructionThenGrade", 2, 32, "1", 2, 34},
                           {"CornerCountThenSummary", 1, 76, "1", 2, 26},
                       });
  EXPECT_EQ(cells(s, 1, 18, 21), QStringLiteral("0150"));
  ASSERT_TRUE(s->requestClose());
}

TEST_F(ParapetSheet, DeletingTenMarksOfSixtyRowsLeaves44) {
  storeMarks(estimator::lists::parapet::parapetTable(), 30);
  Frm_L14* s = openSheet("Com_L14_Click", "Frm_L14");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->SS->rowCount(), 60 + 98);
  deleteRows(s, 61, 158);
  ASSERT_EQ(s->SS->rowCount(), 60);
  deleteRows(s, 1, 20);
  EXPECT_EQ(s->SS->rowCount(), 44);
  EXPECT_EQ(cells(s, 1, 3, 10), QStringLiteral("M11     "));
  EXPECT_EQ(cells(s, 39, 3, 10), QStringLiteral("M30     "));
  EXPECT_EQ(cells(s, 41, 1, 10), QStringLiteral("R1        "));
  EXPECT_EQ(cells(s, 44, 1, 2), QStringLiteral("R2"));
  EXPECT_TRUE(s->SS->isLocked(44, 3));
  ASSERT_TRUE(s->requestClose());
  EXPECT_EQ(common::readListTable(project, estimator::lists::parapet::parapetTable()).size(), 20u);
}

// The overview: the choice 24 = 1 opens it over the hidden sheet; ten cards a page. With 51
// marks the sixth page shows mark 51 alone.
TEST_F(ParapetSheet, TheOverviewShowsTenCardsAPage) {
  const common::ListTable& t = estimator::lists::parapet::parapetTable();
  storeMarks(t, 51);
  project.exec("UPDATE パラペットリスト SET ＳＥＱ = printf('%4d', キー), 厚 = ' 150', 高さ１ = ' 600', 縦筋外径１ = '13', "
               "縦筋外ピッチ = '200'");
  project.exec("UPDATE パラペットリスト SET 形状コード = 'B', ＳＷＴ = 'S' WHERE キー = 2");
  project.exec("UPDATE パラペットリスト SET 形状コード = 'E', アゴ高２ = ' 50', 縦筋外径２ = '10' WHERE キー = 3");
  estimator::shell::menus::Gamen_FlagSet(project, estimator::lists::parapet::kParapetChoiceKey, "1");
  openers.open(*estimator::app::openers::findOpener("Com_L14_Click"), ctx);
  auto* o = qobject_cast<estimator::lists::parapet::screens::Frm_L14_H2*>(frame.screens().find(QStringLiteral("Frm_L14_H2")));
  auto* sheet = qobject_cast<Frm_L14*>(frame.screens().find(QStringLiteral("Frm_L14")));
  ASSERT_TRUE(o && sheet);
  EXPECT_TRUE(sheet->hostWindow()->isHidden());
  EXPECT_EQ(o->windowTitle(), QStringLiteral("パラペットリスト一覧"));
  EXPECT_EQ(o->TSS->rowCount(), 51 + 49);
  {
    QStringList heads;
    for (int c = 1; c <= o->TSS->columnCount(); ++c) heads << o->TSS->headerText(c);
    EXPECT_EQ(heads, (QStringList{"No.", "記号", "(1)", "(2)", "SEQ"}));
  }
  ASSERT_TRUE(o->cards()[9]);
  EXPECT_EQ(o->cards()[0]->markLabel, "P M1");
  EXPECT_EQ(o->cards()[0]->thickness, " 150");
  EXPECT_EQ(o->cards()[0]->verticalOuter, "D13   -@200");
  EXPECT_EQ(o->cards()[1]->type, 2);
  EXPECT_TRUE(o->cards()[1]->single);
  EXPECT_EQ(o->cards()[2]->type, 9);
  EXPECT_EQ(o->cards()[2]->verticalOuter, "D13,10-@200");
  tests::showWholeFace(*o);
  tests::saveScreenshot(*o, "Frm_L14_H2");
  EXPECT_LE(o->hostWindow()->frameGeometry().width(), 1366);
  EXPECT_LE(o->hostWindow()->frameGeometry().height(), 768);
  // Mark 10 on the first page, 11 on the second; mark 13's card is slot 2.
  o->TSS->setActiveCell({10, 2});
  QApplication::processEvents();
  EXPECT_EQ(o->cards()[9]->number, 10);
  o->TSS->setActiveCell({11, 2});
  QApplication::processEvents();
  EXPECT_EQ(o->cards()[0]->number, 11);
  sheet->SS->setText(25, 3, QStringLiteral("Q"));
  sheet->SS->setActiveCell({25, 3});
  o->Itiran_Put();
  EXPECT_EQ(o->cards()[2]->markLabel, "P Q13");
  o->TSS->setActiveCell({51, 2});
  QApplication::processEvents();
  EXPECT_EQ(o->Srow, 101);
  ASSERT_TRUE(o->cards()[0]);
  EXPECT_EQ(o->cards()[0]->number, 51);
  EXPECT_TRUE(o->cards()[1]);  // the sheet's blank marks after the loaded ones
  EXPECT_EQ(o->cards()[1]->markLabel, "未 入 力");
  ASSERT_TRUE(o->requestClose());
  settle();
  EXPECT_EQ(lockHolder("パラペットリスト"), "");
  EXPECT_EQ(common::readListTable(project, t).size(), 51u);
}

// The storey lists follow the open storey table as it stands: a storey typed there and not
// saved is offered right-aligned, as the mark holds it, and the mark's storey is an entry.
TEST_F(StairSheet, TheDialogsStoreyListsTakeAStoreyTypedInTheOpenStoreyTable) {
  namespace l = estimator::lists::stairs;
  expectDialogStoreysFromTheOpenTable<l::screens::Frm_L10_H2, l::screens::Frm_L10_Sub>(
      l::stairTable(), {"UPDATE 階段リスト SET 階１ = ' 3' WHERE キー = 1", l::kStairChoiceKey, "Com_L10_Click", "Frm_L10_H2", "Combo5(0)", "Combo5(1)"});
}

// With the storey table open, the stairs dialog's storey lists end at its first row whose cells
// 3-10 (the names and the storey height) are all blank: a row holding only a height goes in
// as its blank name, and the storeys typed below it are offered too.
TEST_F(StairSheet, TheDialogsStoreyListsEndAtTheOpenStoreyTablesFirstRowBlankToItsHeight) {
  namespace l = estimator::lists::stairs;
  storeMarks(l::stairTable(), 1);
  typeThirdStoreyUnsaved();  // rows 1-3: " 1", " 2", " 3"
  auto* storeys = qobject_cast<estimator::shell::codingsheet::SheetScreen*>(frame.screens().find(QStringLiteral("Frm_G7")));
  ASSERT_TRUE(storeys);
  storeys->SS->setActiveCell({4, 7});
  ui::typeText(QStringLiteral("3500"), storeys->SS->view());  // row 4: a height, no name yet
  storeys->SS->setActiveCell({5, 3});
  ui::typeText(QStringLiteral("5"), storeys->SS->view());
  ui::pressKey(Qt::Key_Return, Qt::NoModifier, storeys->SS->view());
  ASSERT_EQ(storeys->SS->text(5, 4), QStringLiteral("5"));
  estimator::shell::menus::Gamen_FlagSet(project, l::kStairChoiceKey, "1");
  openers.open(*estimator::app::openers::findOpener("Com_L10_Click"), ctx);
  auto* o = qobject_cast<l::screens::Frm_L10_H2*>(frame.screens().find(QStringLiteral("Frm_L10_H2")));
  ASSERT_TRUE(o);
  emit o->PicDsp->cardClicked(1);
  auto* d = o->window()->findChild<l::screens::Frm_L10_Sub*>();
  ASSERT_TRUE(d);
  const QStringList offered{QStringLiteral("  "), QStringLiteral(" 1"), QStringLiteral(" 2"), QStringLiteral(" 3"),
                            QStringLiteral("  "), QStringLiteral(" 5")};
  EXPECT_EQ(entries(d->control("Combo5(0)")), offered);
  EXPECT_EQ(entries(d->control("Combo5(1)")), offered);
  d->close();
  settle();
  ASSERT_TRUE(o->requestClose());
  settle();
}

// The wall's bar rows stand under the heads of the grade, the count and the pitch; each bar
// set's first row names it with its first bar, the second row reads 鉄筋②.
TEST_F(ParapetSheet, TheDialogsWallBarsHaveTheirColumnHeads) {
  storeMarks(estimator::lists::parapet::parapetTable(), 1);
  estimator::shell::menus::Gamen_FlagSet(project, estimator::lists::parapet::kParapetChoiceKey, "1");
  openers.open(*estimator::app::openers::findOpener("Com_L14_Click"), ctx);
  auto* o = qobject_cast<estimator::lists::parapet::screens::Frm_L14_H2*>(frame.screens().find(QStringLiteral("Frm_L14_H2")));
  ASSERT_TRUE(o);
  emit o->PicDsp->cardClicked(1);
  auto* d = o->window()->findChild<estimator::lists::parapet::screens::Frm_L14_Sub*>();
  ASSERT_TRUE(d);
  QApplication::processEvents();
  QWidget* wall = nullptr;
  for (QGroupBox* g : d->findChildren<QGroupBox*>())
    if (g->title() == QStringLiteral("壁部")) wall = g;
  ASSERT_TRUE(wall);
  struct Head {
    const char* head;
    const char* box;
  };
  for (const Head& h : std::vector<Head>{{"材種", "Cmb_TATE_Z(0)"},
                                         {"本数", "Cmb_YOKO_H(0)"},
                                         {"ピッチ", "TXT_TATE_P(0)"}})
    EXPECT_TRUE(headOver(d, wall, h.head, d->control(h.box))) << h.head << " over " << h.box;
  QStringList captions;
  for (QLabel* l : wall->findChildren<QLabel*>())
    if (l->isVisibleTo(d)) captions << l->text();
  for (const char* c : {"横主筋 鉄筋①", "上部横補強筋①", "下部横補強筋①", "ｱｺﾞ部横筋①", "ｺｰﾅｰ補強筋①"})
    EXPECT_EQ(captions.count(QString::fromUtf8(c)), 1) << c;
  EXPECT_EQ(captions.count(QStringLiteral("鉄筋②")), 5);
  tests::saveScreenshot(*d, "Frm_L14_Sub_heads");
  d->close();
  settle();
}

// The one-mark dialog from a card: the mark, its shape picture, the defaults with the misc
// standards' anchorages, and the write-back of a move and of the close.
TEST_F(ParapetSheet, TheDialogEditsOneMarkAndShowsTheAnchorageStandards) {
  const common::ListTable& t = estimator::lists::parapet::parapetTable();
  storeMarks(t, 2);
  project.exec("UPDATE パラペットリスト SET 形状コード = 'E', ＳＷＴ = 'S', 定着縦 = ' 40', 厚 = ' 150', アゴ縦筋径１ = '13' WHERE キー = 1");
  project.exec("DELETE FROM 雑基準");
  project.exec("INSERT INTO 雑基準 (キー, 縦筋定着タイプ, 縦筋定着長さ, アゴ縦定着タイプ, アゴ縦定着記号) VALUES (1, 3, 0.35, 1, '2')");
  estimator::shell::menus::Gamen_FlagSet(project, estimator::lists::parapet::kParapetChoiceKey, "1");
  openers.open(*estimator::app::openers::findOpener("Com_L14_Click"), ctx);
  auto* o = qobject_cast<estimator::lists::parapet::screens::Frm_L14_H2*>(frame.screens().find(QStringLiteral("Frm_L14_H2")));
  auto* sheet = qobject_cast<Frm_L14*>(frame.screens().find(QStringLiteral("Frm_L14")));
  ASSERT_TRUE(o && sheet);
  emit o->PicDsp->cardClicked(1);
  auto* d = o->window()->findChild<estimator::lists::parapet::screens::Frm_L14_Sub*>();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->windowTitle(), QStringLiteral("パラペットリストサブ"));
  EXPECT_EQ(d->text("TXT_KIGO"), QStringLiteral("M1"));
  EXPECT_EQ(d->text("TXT_ATU"), QStringLiteral("150"));
  EXPECT_EQ(d->text("TXT_TEI(0)"), QStringLiteral(" 40"));
  EXPECT_EQ(d->text("Cmb_SWT"), QStringLiteral("S ｼﾝｸﾞﾙ"));
  EXPECT_EQ(d->PIC->type(), 5);  // shape E
  EXPECT_TRUE(d->PIC->single());
  d->Command3->click();  // 基準値表示
  EXPECT_FALSE(d->defaultPanel("TXT_TEI(0)")->isVisibleTo(d));  // filled
  EXPECT_TRUE(d->defaultPanel("TXT_TEI(1)")->isVisibleTo(d));
  EXPECT_EQ(d->defaultPanel("TXT_TEI(1)")->text(), QStringLiteral("S2"));
  EXPECT_EQ(d->defaultPanel("Cmb_SIJI")->text(), QStringLiteral("1 高"));  // E with a chin bar diameter
  EXPECT_EQ(d->defaultPanel("Cmb_BUI")->text(), QStringLiteral("P  ﾊﾟﾗﾍﾟｯﾄ  "));
  d->resize(d->sizeHint());
  EXPECT_LE(d->frameGeometry().width(), 1366);
  EXPECT_LE(d->frameGeometry().height(), 768);
  tests::saveScreenshot(*d, "Frm_L14_Sub");
  EXPECT_GT(tests::expectTypedNumbersStay(*d), 0);
  // A click on an anchorage's standard hides it and puts the cursor in its box.
  d->control("Cmb_BUI")->setFocus();
  QTest::mouseClick(d->defaultPanel("TXT_TEI(1)"), Qt::LeftButton);
  EXPECT_FALSE(d->defaultPanel("TXT_TEI(1)")->isVisibleTo(d));
  EXPECT_EQ(d->focusWidget(), d->control("TXT_TEI(1)"));
  EXPECT_TRUE(d->defaultPanel("Cmb_BUI")->isVisibleTo(d));  // the other standards stay
  d->setText("Cmb_KEIJYO", QStringLiteral("D"));
  EXPECT_EQ(d->PIC->type(), 4);
  d->setText("TXT_ATU", QStringLiteral("15"));
  d->setText("Cmb_BUI", QStringLiteral("P"));
  d->Cmd_Next->click();
  EXPECT_EQ(cells(sheet, 1, 17, 21), QStringLiteral("D  15"));
  EXPECT_EQ(cells(sheet, 1, 77, 78), QStringLiteral(" P"));
  EXPECT_EQ(cells(sheet, 2, 55, 57), QStringLiteral(" 40"));
  EXPECT_EQ(d->text("TXT_KIGO"), QStringLiteral("M2"));
  EXPECT_FALSE(d->defaultPanel("TXT_TEI(1)")->isVisibleTo(d));  // a move hides the panels
  d->setText("TXT_TEI(1)", QStringLiteral("40D"));
  EXPECT_TRUE(d->requestClose());
  settle();
  EXPECT_TRUE(o->isEnabled());
  ASSERT_TRUE(o->requestClose());
  settle();
  const auto marks = common::readListTable(project, t);
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(common::markValue(t, marks[0], "厚"), "  15");
  EXPECT_EQ(common::markValue(t, marks[0], "集計部位"), " P");
  EXPECT_EQ(common::markValue(t, marks[1], "定着アゴ縦"), "40D");
}

TEST_F(ParapetSheet, TheDialogsStoreyListsTakeAStoreyTypedInTheOpenStoreyTable) {
  namespace l = estimator::lists::parapet;
  expectDialogStoreysFromTheOpenTable<l::screens::Frm_L14_H2, l::screens::Frm_L14_Sub>(
      l::parapetTable(), {"UPDATE パラペットリスト SET 階１ = ' 3' WHERE キー = 1", l::kParapetChoiceKey, "Com_L14_Click", "Frm_L14_H2", "Combo1(0)", "Combo1(1)"});
}

TEST_F(MiscDataSheet, KeysRowsAndTheSaveOfTheClose) {
  Frm_L11* s = openSheet("Com_L11_Click", "Frm_L11");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->windowTitle(), QStringLiteral("雑資料リスト"));
  EXPECT_EQ(lockHolder("雑資料リスト"), "admin");
  EXPECT_EQ(s->SS->rowCount(), 101);
  EXPECT_FALSE(s->Command2->isVisible());  // no overview
  EXPECT_EQ(cells(s, 101, 1, 2), QStringLiteral("Z1"));

  runKeyCases(s, {
                     {"ElementUpperCased", 1, 3, "ab", 1, 5, 1, 3, 4, "AB"},
                     {"DigitInElementRefused", 2, 3, "1", 2, 3, 2, 3, 3, " "},
                     {"MarkKeepsCase", 1, 5, "m1", 1, 7, 1, 5, 6, "m1"},
                     {"LengthTyped", 1, 18, "12", 1, 20},
                     {"LengthJustified", 1, 20, "\r", 1, 23, 1, 18, 22, "   12"},
                     {"LapsTyped", 1, 63, "12", 1, 65},
                     {"LapsNotJustified", 1, 65, "\r", 1, 66, 1, 63, 65, "12 "},
                     {"AnchorageJustified", 1, 57, "4D", 1, 59},
                     {"AnchorageEnter", 1, 59, "\r", 1, 60, 1, 57, 59, " 4D"},
                     {"TypedPast72ToNextRow", 1, 72, "1", 2, 3},
                     {"EnterFromMultiplier", 1, 71, "\r", 2, 3},
                     {"ShiftEnterFromElement", 2, 3, "\x01", 1, 71},
                     {"ShiftEnterFromRow1Stays", 1, 3, "\x01", 1, 3},
                     {"EnterFromSeq", 1, 80, "\r", 1, 3},
                 });
  screenshot(s, "Frm_L11");
  ASSERT_TRUE(s->requestClose());
  settle();
  EXPECT_EQ(lockHolder("雑資料リスト"), "");
  const common::ListTable& t = estimator::lists::misc_data::miscDataTable();
  const auto marks = common::readListTable(project, t);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(common::markValue(t, marks[0], "部位"), "AB");
  EXPECT_EQ(common::markValue(t, marks[0], "長さ１"), "   12");
  EXPECT_EQ(common::markValue(t, marks[0], "継手箇所"), "12 ");
  EXPECT_EQ(common::markValue(t, marks[0], "倍数"), " 1");
}

// A field typed full sends the cursor on into the next field; the Enter typed then is that
// field's Enter and goes on to the field after it.
TEST_F(MiscDataSheet, AnEnterAfterAFieldTypedFullIsTheNextFields) {
  Frm_L11* s = openSheet("Com_L11_Click", "Frm_L11");
  ASSERT_TRUE(s);
  runTypedFullCases(s, {
                           {"MarkThenLowerStorey", 1, 5, "ABCDEFGH", 1, 15},
                           {"LengthThenLength", 1, 18, "12345", 1, 28},
                           {"StoreysThenUnit", 2, 13, "B1R ", 2, 18},
                           {"ElementThenMark", 3, 3, "AB", 3, 13},
                       });
  EXPECT_EQ(cells(s, 1, 5, 12), QStringLiteral("ABCDEFGH"));
  EXPECT_EQ(cells(s, 1, 18, 22), QStringLiteral("12345"));
  ASSERT_TRUE(s->requestClose());
}

// Delete empties a data cell (3 to 72) and records the step; on a code letter, a cell of no field
// or the SEQ it changes nothing, so a step undone can still be done again.
TEST_F(MiscDataSheet, DeleteOutsideTheDataCellsKeepsTheStepsAsTheyAre) {
  Frm_L11* s = openSheet("Com_L11_Click", "Frm_L11");
  ASSERT_TRUE(s);
  auto& steps = s->sheet()->undoHistory();
  struct Case {
    int col;
    bool cleared;  // also: the redo step is gone
  };
  for (const Case& c : {Case{1, false}, {2, false}, {75, false}, {80, false}, {83, false}, {3, true}, {72, true}}) {
    SCOPED_TRACE(c.col);
    s->SS->setActiveCell({1, 5});
    type(s, QStringLiteral("M"));
    s->sheet()->undo();
    ASSERT_TRUE(steps.redoEnabled());
    const int counter = steps.counter();
    const QString before = s->SS->text(1, c.col);
    if (c.cleared) s->SS->setText(1, c.col, QStringLiteral("7"));
    s->SS->setActiveCell({1, c.col});
    key(s, Qt::Key_Delete);
    EXPECT_EQ(steps.redoEnabled(), !c.cleared);
    EXPECT_EQ(steps.counter(), c.cleared ? counter + 1 : counter);
    EXPECT_EQ(s->SS->text(1, c.col), c.cleared ? QString() : before);
  }
  ASSERT_TRUE(s->requestClose());
}

// The edit menu's captions and keys, the two inserts in this list's own widths.
TEST_F(MiscDataSheet, TheEditMenuNamesItsCommands) {
  Frm_L11* s = openSheet("Com_L11_Click", "Frm_L11");
  ASSERT_TRUE(s);
  expectEditMenu(s, "切り取り(&T)");
  tests::lists::expectGreyedFrameMenus(*s, /*simple=*/false, /*ownEdit=*/true);
  ASSERT_TRUE(s->requestClose());
}

// A row typed half-way (an element and a length, no Enter) is saved when the screen closes; the
// length the cursor is still in, left-aligned as typed, is asked about first: No keeps the
// screen on it, Yes ends it as Enter would (right-aligned) and saves. A "." refused in it (1.5
// typed as in a box) is asked about the same way, never saved unasked.
TEST_F(MiscDataSheet, AHalfTypedValueIsAskedAboutBeforeClosingSavesIt) {
  Frm_L11* s = openSheet("Com_L11_Click", "Frm_L11");
  ASSERT_TRUE(s);
  s->SS->setActiveCell({1, 3});
  type(s, QStringLiteral("AB"));
  s->SS->setActiveCell({1, 18});
  type(s, QStringLiteral("12"));
  {
    ui::ScriptedMessages boxes;
    boxes.expect({ui::kConfirmTitle, QStringLiteral("入力途中の値があります（長さ１：「12   」）。"), ui::Icon::Exclamation, ui::Buttons::YesNo},
                 ui::Answer::No);
    EXPECT_FALSE(s->requestClose());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{1, 20}));
  EXPECT_EQ(lockHolder("雑資料リスト"), "admin");
  s->SS->setActiveCell({1, 23});
  {
    ui::ScriptedMessages boxes;
    boxes.expect({ui::kConfirmTitle, QStringLiteral("小数点を入力せずに")});
    boxes.expect({ui::kConfirmTitle, QStringLiteral("入力途中の値があります（長さ２：「1    」）。")}, ui::Answer::Yes);
    ui::typeText(QStringLiteral("1."), s->SS->view());
    ASSERT_TRUE(s->requestClose());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  settle();
  const common::ListTable& t = estimator::lists::misc_data::miscDataTable();
  const auto marks = common::readListTable(project, t);
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(common::markValue(t, marks[0], "部位"), "AB");
  EXPECT_EQ(common::markValue(t, marks[0], "長さ１"), "12   ") << "left before the close: as typed";
  EXPECT_EQ(common::markValue(t, marks[0], "長さ２"), "    1") << "ended as Enter would";
}

TEST_F(MiscDataSheet, ALoadedTableGetsTwiceItsRowsAndADeleteLeaves26) {
  storeMarks(estimator::lists::misc_data::miscDataTable(), 3);
  Frm_L11* s = openSheet("Com_L11_Click", "Frm_L11");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->SS->rowCount(), 6 + 99);
  EXPECT_EQ(cells(s, 3, 5, 12), QStringLiteral("M3      "));
  EXPECT_EQ(cells(s, 4, 3, 12), QStringLiteral("          "));
  s->Insert->click();
  EXPECT_EQ(s->SS->rowCount(), 205);
  deleteRows(s, 2, 205);
  EXPECT_EQ(s->SS->rowCount(), 26);
  EXPECT_EQ(cells(s, 26, 1, 2), QStringLiteral("Z1"));
  ASSERT_TRUE(s->requestClose());
  EXPECT_EQ(common::readListTable(project, estimator::lists::misc_data::miscDataTable()).size(), 1u);
}

// Each screen of the stairs, parapet and miscellaneous-data lists repeats the frame's menus and
// items it does not run, greyed.
class StairParapetMiscScreens : public ScreenFixture {
 protected:
  StairParapetMiscScreens() {
    estimator::lists::stairs::screens::registerScreens(openers);
    estimator::lists::parapet::screens::registerScreens(openers);
    estimator::lists::misc_data::screens::registerScreens(openers);
    frame.show();
  }
};
using StairParapetMiscScreenBars = tests::lists::ListScreenBarsFixture<StairParapetMiscScreens>;
TEST_F(StairParapetMiscScreenBars, EachScreenShowsTheFramesOtherMenusGreyed) {
  using tests::lists::Bar;
  expectBars({{"Com_L10_Click", false, 0, "Frm_L10", Bar::GreyedBesideEdit},
              {"Com_L10_Click", false, estimator::lists::stairs::kStairChoiceKey, "Frm_L10_H2", Bar::GreyedEmptyEdit},
              {"Com_L10_Click", true, 0, "Frm_L10_H222", Bar::GreyedSimple},
              {"Com_L14_Click", false, 0, "Frm_L14", Bar::GreyedBesideEdit},
              {"Com_L14_Click", false, estimator::lists::parapet::kParapetChoiceKey, "Frm_L14_H2", Bar::GreyedEmptyEdit},
              {"Com_L14_Click", true, 0, "Frm_L14_H222", Bar::GreyedSimple},
              {"Com_L11_Click", false, 0, "Frm_L11", Bar::GreyedBesideEdit}});
}

}  // namespace
