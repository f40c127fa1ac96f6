// The wall and basement-wall list sheets, opened through the main frame's "W1 壁" and "W3 地下壁"
// commands: the keys of each record as a table of cases, marks added and deleted, the save of
// every close in one transaction, the reopened sheet with its colours, the locks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QTableView>
#include <QTest>

#include "estimator/lists/common/screens/list_overview.h"
#include "estimator/lists/common/screens/mark_dialog.h"
#include "estimator/lists/wall/screens/register_screens.h"
#include "estimator/lists/wall/screens/wall_dialogs.h"
#include "estimator/lists/wall/screens/wall_overviews.h"
#include "estimator/lists/wall/screens/wall_section_painter.h"
#include "estimator/lists/wall/screens/wall_sheets.h"
#include "estimator/shell/codingsheet/seq_search.h"
#include "tests/estimator/lists/common/face_scrolling.h"
#include "tests/estimator/lists/common/list_screen_bars.h"
#include "estimator/lists/wall/wall_list.h"
#include "estimator/shell/codingsheet/row_colours.h"
#include "estimator/shell/menus/screen_choice.h"
#include "tests/estimator/lists/common/sheet_fixture.h"
#include "tests/estimator/project/header/screens/screen_fixture.h"
#include "tests/estimator/lists/common/panel_places.h"
#include "tests/support/screenshot.h"
#include "tests/support/typed_numbers.h"
#include "ui/testing/scripted_messages.h"

namespace {

using namespace tests;
namespace wall = estimator::lists::wall;
namespace common = estimator::lists::common;
using wall::screens::Frm_L7;
using wall::screens::Frm_L8;

template <class Sheet>
class WallSheetFixture : public ListSheetFixture<ScreenFixture, Sheet> {
 protected:
  WallSheetFixture() {
    wall::screens::registerScreens(this->openers);
    this->frame.show();
  }
  void storeMarks(const common::ListTable& table, int n) { this->storeListMarks(table, n, "W"); }
};

using WallSheet = WallSheetFixture<Frm_L7>;
using BasementWallSheet = WallSheetFixture<Frm_L8>;

// The drop-down of an end-bar type box lists what each type means, entry n for type n; the box
// itself keeps the type's code.
void expectEndBarTypePicker(QWidget* control) {
  auto* combo = qobject_cast<QComboBox*>(control);
  ASSERT_TRUE(combo);
  auto* view = qobject_cast<QTableView*>(combo->view());
  ASSERT_TRUE(view);
  const QString shown[] = {QStringLiteral("上下端部筋なし"), QStringLiteral("下側にのみ上下端部筋有り"),
                           QStringLiteral("上側にのみ上下端部筋有り"), QStringLiteral("上下共に上下端部筋有り")};
  ASSERT_EQ(combo->count(), 4);
  for (int n = 0; n < 4; ++n) {
    EXPECT_EQ(combo->model()->index(n, 1).data().toString(), shown[n]) << n;
    EXPECT_EQ(combo->itemText(n), n == 0 ? QString() : QString::number(n)) << n;
  }
  EXPECT_TRUE(view->isColumnHidden(0));
  EXPECT_FALSE(view->isColumnHidden(1));
  EXPECT_GE(view->minimumWidth(), view->fontMetrics().horizontalAdvance(shown[3]));  // the meanings read whole
}

// The label of `d` that stands nearest before `box` on its line, or none.
QLabel* labelBefore(QWidget* d, QWidget* box) {
  QLabel* best = nullptr;
  const QRect b(box->mapTo(d, QPoint()), box->size());
  for (QLabel* l : d->findChildren<QLabel*>()) {
    if (!l->isVisibleTo(d) || l->text().isEmpty()) continue;
    const QRect r(l->mapTo(d, QPoint()), l->size());
    if (r.center().y() < b.top() || r.center().y() > b.bottom() || r.right() > b.left()) continue;
    if (!best || r.right() > best->mapTo(d, QPoint()).x() + best->width()) best = l;
  }
  return best;
}

QStringList labelTexts(QWidget* d) {
  QStringList out;
  for (QLabel* l : d->findChildren<QLabel*>())
    if (l->isVisibleTo(d)) out << l->text();
  return out;
}


TEST_F(WallSheet, AnEnterAfterAFieldTypedFullMovesOnFromTheFieldTheCursorWentTo) {
  Frm_L7* s = openSheet("Com_L7_Click", "Frm_L7");
  ASSERT_TRUE(s);
  runTypedFullCases(s, {
                           {"OuterPitchThenOneCellMaterial", 1, 23, "200", 1, 27},
                           {"DiameterThenOneCellField", 1, 18, "10", 1, 21},
                           {"MarkThenStoreyName", 1, 3, "ABCDEFGH", 1, 13},
                           {"ThicknessTypedFull", 2, 3, "0150", 2, 8},
                       });
  EXPECT_EQ(cells(s, 1, 23, 25), QStringLiteral("200"));
  ASSERT_TRUE(s->requestClose());
}

// Closing saves the sheet as it stands without a question: a number typed and not ended by
// Enter is stored as typed.
TEST_F(WallSheet, ClosingStoresAFieldLeftUnendedAsTyped) {
  Frm_L7* s = openSheet("Com_L7_Click", "Frm_L7");
  ASSERT_TRUE(s);
  s->SS->setActiveCell({1, 3});
  type(s, QStringLiteral("W1"));
  s->SS->setActiveCell({1, 23});
  type(s, QStringLiteral("9"));
  {
    ui::ScriptedMessages boxes;
    ASSERT_TRUE(s->requestClose());
    EXPECT_TRUE(boxes.shown().empty()) << boxes.report();
  }
  settle();
  const auto marks = common::readListTable(project, wall::wallTable());
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(common::markValue(wall::wallTable(), marks[0], "縦筋外ピッチ"), "9  ");
}

TEST_F(BasementWallSheet, AnEnterAfterAFieldTypedFullMovesOnFromTheFieldTheCursorWentTo) {
  Frm_L8* s = openSheet("Com_L8_Click", "Frm_L8");
  ASSERT_TRUE(s);
  runTypedFullCases(s, {
                           {"ThicknessThenOneCellField", 2, 3, "0150", 2, 16},
                           {"LoThenNextOneCellField", 1, 16, "3", 1, 18},
                       });
  ASSERT_TRUE(s->requestClose());
}

TEST_F(WallSheet, AnEmptyTableOpensAsBlankMarksAndATypedMarkIsSavedOnClosing) {
  Frm_L7* s = openSheet("Com_L7_Click", "Frm_L7");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->windowTitle(), QStringLiteral("壁リスト"));
  EXPECT_EQ(lockHolder("壁リスト"), "admin");
  EXPECT_EQ(buttons, std::vector<std::string>{"L7:1"});
  EXPECT_EQ(s->SS->rowCount(), 98);
  EXPECT_EQ(cells(s, 1, 1, 2), QStringLiteral("W1"));
  EXPECT_EQ(cells(s, 98, 1, 2), QStringLiteral("W2"));
  for (int c : {11, 14, 35, 40, 91, 94, 96}) EXPECT_TRUE(s->SS->isLocked(2, c)) << c;
  EXPECT_TRUE(s->SS->isLocked(1, 81));
  EXPECT_FALSE(s->SS->isLocked(2, 15));
  // Opening again leaves one screen and one lock.
  EXPECT_EQ(openThrough<Frm_L7>("Com_L7_Click", "Frm_L7"), nullptr);

  runKeyCases(s, {
                     {"MarkKeepsCase", 1, 3, "a1", 1, 5, 1, 3, 4, "a1"},
                     {"SummaryPartUpperCased", 1, 95, "k", 1, 96, 1, 95, 95, "K"},
                     {"LetterInThicknessRefused", 2, 3, "x", 2, 3, 2, 3, 3, " "},
                     {"OverTheBlackCell81", 1, 80, "1", 1, 82},
                     {"SecondRow10To15", 2, 10, "1", 2, 15},
                     {"SecondRow34To41", 2, 34, "1", 2, 41},
                     {"SecondRow90To95", 2, 90, "1", 2, 95},
                     {"PrintMarkToNextMark", 2, 95, "1", 3, 3, 2, 95, 95, "1"},
                     {"PrintMarkRefusesTwo", 4, 95, "2", 4, 95, 4, 95, 95, " "},
                     {"PitchTypedAndEntered", 1, 23, "9", 1, 24},
                     {"PitchJustifiedOnEnter", 1, 23, "\r", 1, 26, 1, 23, 25, "  9"},
                     {"StoreyNumberJustified", 1, 11, "3", 1, 12},
                     {"StoreyNumberEnter", 1, 11, "\r", 1, 13, 1, 11, 12, " 3"},
                     {"StoreyNameTyped", 3, 11, "B1", 3, 13},
                     {"StoreyNameKept", 3, 11, "\r", 3, 13, 3, 11, 12, "B1"},
                     {"ShiftEnterFromMark2", 3, 3, "\x01", 2, 95},
                     {"ShiftEnterFromMark1Stays", 1, 3, "\x01", 1, 3},
                     {"ShiftEnterJustifiesItsFieldOnly", 2, 69, "4", 2, 70},
                     {"ShiftEnterSlitDiameter", 2, 69, "\x01", 2, 68, 2, 69, 73, " 4   "},
                     {"BackspaceOverBlackCells", 2, 15, "\b", 2, 10},
                     {"BackspaceAtCell3Stays", 1, 3, "\b", 1, 3, 1, 3, 3, " "},
                     {"EnterFromSummaryToSecondRow", 1, 95, "\r", 2, 3},
                     {"EnterFromSeqToCell3", 1, 97, "\r", 1, 3},
                 });
  // F2 colours the mark.
  s->SS->setActiveCell({1, 3});
  type(s, QStringLiteral("W12"));
  s->SS->select(ui::Block::rows(1, 2));
  key(s, Qt::Key_F2);
  const QColor colour = s->SS->backColour(2, 1);
  EXPECT_NE(colour, QColor(Qt::white));
  s->SS->clearSelection();
  s->hostWindow()->resize(1340, 600);
  s->SS->setActiveCell({3, 3});
  QApplication::processEvents();
  tests::saveScreenshot(*s, "Frm_L7");

  ASSERT_TRUE(s->requestClose());
  settle();
  EXPECT_EQ(lockHolder("壁リスト"), "");
  const auto marks = common::readListTable(project, wall::wallTable());
  ASSERT_EQ(marks.size(), 2u);
  const auto v = [&](const char* c) { return common::markValue(wall::wallTable(), marks[0], c); };
  EXPECT_EQ(v("記号"), "W12     ");
  EXPECT_EQ(v("階１"), " 3");
  EXPECT_EQ(v("縦筋外ピッチ"), "  9");
  EXPECT_EQ(v("集計部位"), "K ");
  EXPECT_EQ(v("記号印刷"), "1");
  EXPECT_EQ(v("スリット水平径"), " 4");
  EXPECT_EQ(marks[0].colour, estimator::shell::codingsheet::colourNumber(colour));
  EXPECT_EQ(common::markValue(wall::wallTable(), marks[1], "階１"), "B1");

  Frm_L7* again = openSheet("Com_L7_Click", "Frm_L7");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->SS->rowCount(), 4 + 98);
  EXPECT_EQ(again->SS->backColour(1, 3), colour);
  EXPECT_EQ(again->SS->backColour(2, 11), QColor(Qt::black));  // black cells stay black
  again->SS->select(ui::Block::rows(1, 2));
  key(again, Qt::Key_F3);
  ASSERT_TRUE(again->requestClose());
  EXPECT_EQ(common::readListTable(project, wall::wallTable())[0].colour, std::nullopt);
}

TEST_F(WallSheet, AddingGivesFiftyMarksAndDeletingEveryMarkLeaves44Rows) {
  storeMarks(wall::wallTable(), 3);
  Frm_L7* s = openSheet("Com_L7_Click", "Frm_L7");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->SS->rowCount(), 6 + 98);
  EXPECT_EQ(cells(s, 5, 3, 10), QStringLiteral("W3      "));
  s->Insert->click();
  EXPECT_EQ(s->SS->rowCount(), 204);
  EXPECT_EQ(cells(s, 203, 1, 2), QStringLiteral("W1"));
  EXPECT_TRUE(s->SS->isLocked(204, 36));
  // Right in the first row's last input cell goes to the second row.
  s->SS->setActiveCell({1, 96});
  key(s, Qt::Key_Right);
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{2, 3}));
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), QStringLiteral("行目までを削除します。よろしいですか？")}, ui::Answer::Yes);
    s->SS->select(ui::Block::rows(1, s->SS->rowCount()));
    s->deleteLines();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(s->SS->rowCount(), 44);
  EXPECT_EQ(cells(s, 43, 1, 2), QStringLiteral("W1"));
  ASSERT_TRUE(s->requestClose());
  EXPECT_TRUE(common::readListTable(project, wall::wallTable()).empty());
}

TEST_F(WallSheet, ASaveThatFailsKeepsTheTableTheSheetAndTheLock) {
  storeMarks(wall::wallTable(), 2);
  Frm_L7* s = openSheet("Com_L7_Click", "Frm_L7");
  ASSERT_TRUE(s);
  type(s, QStringLiteral("X"));
  project.exec("CREATE TRIGGER no_rows BEFORE INSERT ON 壁リスト BEGIN SELECT RAISE(ABORT, 'read-only'); END");
  {
    ui::ScriptedMessages boxes;
    boxes.expect({});
    EXPECT_FALSE(s->requestClose());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  const auto kept = common::readListTable(project, wall::wallTable());
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(common::markValue(wall::wallTable(), kept[0], "記号"), "W1      ");
  EXPECT_EQ(lockHolder("壁リスト"), "admin");
  EXPECT_EQ(cells(s, 1, 3, 4), QStringLiteral("X1"));
  project.exec("DROP TRIGGER no_rows");
  ASSERT_TRUE(s->requestClose());
  EXPECT_EQ(common::markValue(wall::wallTable(), common::readListTable(project, wall::wallTable())[0], "記号"), "X1      ");
}

// The overview: the choice 19 = 1 opens it over the hidden sheet; ten cards a page.
TEST_F(WallSheet, TheOverviewShowsTenCardsAPageAndRunsTheSheetsCommands) {
  storeMarks(wall::wallTable(), 23);
  project.exec("UPDATE 壁リスト SET ＳＥＱ = printf('%4d', キー), 厚 = ' 180', 縦筋外径１ = '10', 縦筋外ピッチ = '200'");
  project.exec("UPDATE 壁リスト SET ＳＷＴ = 'S' WHERE キー = 2");
  project.exec("UPDATE 壁リスト SET ＳＷＴ = 'T', 壁種別 = '3' WHERE キー = 3");
  project.exec("UPDATE 壁リスト SET 厚 = '    ' WHERE キー = 5");  // no thickness: the section drawn all the same
  estimator::shell::menus::Gamen_FlagSet(project, wall::wallList().choiceKey, "1");
  openers.open(*estimator::app::openers::findOpener("Com_L7_Click"), ctx);
  auto* o = qobject_cast<wall::screens::Frm_L7_H2*>(frame.screens().find(QStringLiteral("Frm_L7_H2")));
  auto* sheet = qobject_cast<Frm_L7*>(frame.screens().find(QStringLiteral("Frm_L7")));
  ASSERT_TRUE(o);
  ASSERT_TRUE(sheet);
  EXPECT_TRUE(sheet->hostWindow()->isHidden());
  EXPECT_EQ(o->windowTitle(), QStringLiteral("壁リスト一覧"));
  EXPECT_EQ(o->TSS->rowCount(), 23 + 49);
  EXPECT_EQ(o->TSS->text(14, 2), QStringLiteral("W14"));
  ASSERT_TRUE(o->cards()[9]);
  EXPECT_EQ(o->cards()[9]->number, 10);
  EXPECT_EQ(o->cards()[0]->markLabel, "W W1");
  EXPECT_EQ(o->cards()[0]->verticalOuter, "D10   -@200");
  EXPECT_EQ(o->cards()[1]->layerName, "ｼﾝｸﾞﾙ");
  EXPECT_EQ(o->cards()[2]->wallKind, 3);
  EXPECT_TRUE(o->cards()[0]->section);
  EXPECT_TRUE(o->cards()[4]->section);  // its 厚 blank: drawn by its arrangement all the same
  EXPECT_EQ(o->cards()[4]->thickness, "");
  EXPECT_EQ(o->cards()[4]->layerName, "ﾀﾞﾌﾞﾙ");
  tests::showWholeFace(*o);
  tests::saveScreenshot(*o, "Frm_L7_H2");

  // The SEQ of mark 14: the second page, its fourth card.
  estimator::shell::codingsheet::SeqSearchText() = QStringLiteral("14");
  o->SeqSerch(1);
  EXPECT_EQ(o->Srow, 27);
  ASSERT_TRUE(o->cards()[3]);
  EXPECT_EQ(o->cards()[3]->number, 14);
  EXPECT_EQ(sheet->SS->activeCell().row, 27);
  // The search opened the mark's dialog, which keeps the overview disabled until it closes.
  auto* d = o->window()->findChild<wall::screens::Frm_L7_Sub*>();
  ASSERT_TRUE(d);
  EXPECT_FALSE(o->isEnabled());
  ASSERT_TRUE(d->requestClose());
  settle();
  EXPECT_TRUE(o->isEnabled());
  // Mark 23 and the blank marks after it on the third page.
  o->TSS->setActiveCell({23, 2});
  QApplication::processEvents();
  EXPECT_EQ(o->cards()[2]->number, 23);
  EXPECT_EQ(o->cards()[3]->markLabel, "未 入 力");
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), QStringLiteral("3行目から5行目までを削除します。よろしいですか？")}, ui::Answer::Yes);
    // Marks 3 to 5 picked as the user picks them: a click on a cell of mark 3, a Shift+click on
    // one of mark 5 (a block of cells until the list picked whole rows so).
    QTableView* list = o->TSS->view();
    const auto cell = [list](int row) { return list->visualRect(list->model()->index(row - 1, 1)).center(); };
    list->scrollTo(list->model()->index(2, 1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, cell(3));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::ShiftModifier, cell(5));
    o->cmdDelete->click();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(cells(sheet, 5, 3, 10), QStringLiteral("W6      "));
  ASSERT_TRUE(o->requestClose());
  settle();
  EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_L7")));
  EXPECT_EQ(lockHolder("壁リスト"), "");
  EXPECT_EQ(common::readListTable(project, wall::wallTable()).size(), 20u);
}

// "基準値表示" shows the wall standards as plain numbers: a one-digit diameter unpadded, a standard
// of 0 as "0" and a width-stop pitch of 0 as "0.00", each in a shown panel beside its box.
TEST_F(WallSheet, TheStandardValuesShowAsPlainNumbers) {
  storeMarks(wall::wallTable(), 1);
  project.exec("DELETE FROM 壁基準");
  project.exec("INSERT INTO 壁基準 (キー, 開口補強縦径, 開口補強縦本数, 巾止径, 巾止ピッチ) VALUES (1, ' 6', ' 0', '10', '   0')");
  estimator::shell::menus::Gamen_FlagSet(project, wall::wallList().choiceKey, "1");
  openers.open(*estimator::app::openers::findOpener("Com_L7_Click"), ctx);
  auto* o = qobject_cast<wall::screens::Frm_L7_H2*>(frame.screens().find(QStringLiteral("Frm_L7_H2")));
  ASSERT_TRUE(o);
  emit o->PicDsp->cardClicked(1);
  auto* d = o->window()->findChild<wall::screens::Frm_L7_Sub*>();
  ASSERT_TRUE(d);
  for (const char* type : {"Combo5(0)", "Combo5(1)"}) {
    SCOPED_TRACE(type);
    expectEndBarTypePicker(d->control(type));
  }
  d->Command3->click();  // 基準値表示
  const std::pair<const char*, QString> shown[] = {
      {"Combo3(8)", QStringLiteral("6")}, {"Combo4(0)", QStringLiteral("0")}, {"Combo3(11)", QStringLiteral("10")},
      {"Text2(4)", QStringLiteral("0.00")}};
  for (const auto& [box, text] : shown) {
    QLabel* panel = d->defaultPanel(box);
    ASSERT_TRUE(panel) << box;
    EXPECT_TRUE(panel->isVisibleTo(d)) << box;
    EXPECT_EQ(panel->text(), text) << box;
  }
  d->resize(d->sizeHint());
  tests::saveScreenshot(*d, "Frm_L7_Sub_standards");
  d->Command4->click();  // 非表示
  EXPECT_TRUE(d->requestClose());
}

// The one-mark dialog opened from a card: the mark in its controls, the pitch in metres, the
// moves, and a pitch the sheet cannot hold refused on every way back into the sheet.
TEST_F(WallSheet, TheDialogEditsOneMarkAndRefusesAPitchAbove999) {
  storeMarks(wall::wallTable(), 3);
  project.exec("UPDATE 壁リスト SET 巾止ピッチ = '120', ＳＷＴ = 'T', 厚 = ' 180' WHERE キー = 1");
  estimator::shell::menus::Gamen_FlagSet(project, wall::wallList().choiceKey, "1");
  openers.open(*estimator::app::openers::findOpener("Com_L7_Click"), ctx);
  auto* o = qobject_cast<wall::screens::Frm_L7_H2*>(frame.screens().find(QStringLiteral("Frm_L7_H2")));
  auto* sheet = qobject_cast<Frm_L7*>(frame.screens().find(QStringLiteral("Frm_L7")));
  ASSERT_TRUE(o && sheet);
  emit o->PicDsp->cardClicked(1);
  auto* d = o->window()->findChild<wall::screens::Frm_L7_Sub*>();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->windowTitle(), QStringLiteral("壁リストサブ"));
  EXPECT_FALSE(o->isEnabled());
  EXPECT_EQ(d->text("Text1"), QStringLiteral("W1"));
  EXPECT_EQ(d->text("Text2(4)"), QStringLiteral("1.20"));
  EXPECT_EQ(d->text("Text4"), QStringLiteral("180"));
  EXPECT_EQ(d->text("Combo8"), QStringLiteral("T ﾁﾄﾞﾘ"));
  EXPECT_EQ(d->text("Combo9"), QStringLiteral("  普通壁"));  // a blank 耐力壁指示: the first entry
  // The storeys "(1)" and "(2)", the thickness in "mm", the columns' heads and the slit bars' rows.
  {
    const QStringList texts = labelTexts(d);
    for (const char* t : {"(1)", "(2)", "mm", "タイプ", "材種", "ピッチ", "長さ", "本数", "縦軸補強", "横軸補強", "水平部", "垂直部", "長さ①",
                          "長さ②", "定着"})
      EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
  }
  EXPECT_EQ(d->Picture1->layers(), wall::BarLayers::Staggered);
  EXPECT_FALSE(d->Cmd_Pre->isEnabled());
  // The outer top and bottom end bar's diameter without its grade: the grade's default too.
  d->setText("Combo3(15)", QStringLiteral("13"));
  d->Command3->click();  // 基準値表示
  ASSERT_TRUE(d->defaultPanel("Combo7"));
  EXPECT_TRUE(d->defaultPanel("cmbWallType")->isVisibleTo(d));
  EXPECT_EQ(d->defaultPanel("cmbWallType")->text(), QStringLiteral("1 RC"));
  EXPECT_FALSE(d->defaultPanel("Combo8")->isVisibleTo(d));  // its field is filled
  d->resize(d->sizeHint());
  tests::expectPanelsBesideTheirBoxes(*d, {"cmbWallType", "Combo3(8)", "Combo2(15)"});
  tests::saveScreenshot(*d, "Frm_L7_Sub");
  d->Command4->click();  // 非表示

  d->setText("Text2(4)", QStringLiteral("1.5"));
  d->Cmd_Next->click();
  EXPECT_EQ(cells(sheet, 1, 38, 40), QStringLiteral("150"));
  EXPECT_EQ(d->text("Text1"), QStringLiteral("W2"));
  EXPECT_TRUE(d->Cmd_Pre->isEnabled());
  d->Cmd_Next->click();
  EXPECT_EQ(d->text("Text1"), QStringLiteral("W3"));
  // A pitch of 10 m: "▼", "上書" and closing refuse it and leave the sheet as it was.
  d->setText("Text2(4)", QStringLiteral("10"));
  for (QPushButton* b : {d->Cmd_Pre, d->Command2}) {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("入力エラー"), QStringLiteral("巾止筋ピッチは９．９９ｍ以下で入力")});
    b->click();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    // Still on W3; the mark box, which had the focus, tidied as leaving it tidies it, and the
    // focus on the pitch refused.
    EXPECT_EQ(d->text("Text1"), QStringLiteral("W3      "));
    EXPECT_EQ(d->focusWidget(), d->control("Text2(4)"));
    EXPECT_EQ(cells(sheet, 5, 38, 40), QStringLiteral("   "));
  }
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("入力エラー"), QStringLiteral("巾止筋ピッチは９．９９ｍ以下で入力")});
    EXPECT_FALSE(d->requestClose());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_TRUE(d->isVisible());
  d->setText("Text2(4)", QStringLiteral("0.2"));
  // Closing asks nothing, also straight after a key refused in a box: the box's value as it
  // stands reaches the sheet.
  {
    ui::ScriptedMessages boxes;
    boxes.expect({});  // the refused "a" is said
    d->control("Text2(0)")->setFocus();
    ui::typeText(QStringLiteral("2a"), d->control("Text2(0)"));
    EXPECT_TRUE(d->requestClose());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  settle();
  EXPECT_EQ(cells(sheet, 5, 23, 25), QStringLiteral("  2"));
  EXPECT_EQ(cells(sheet, 5, 38, 40), QStringLiteral(" 20"));
  EXPECT_TRUE(o->isEnabled());
  ASSERT_TRUE(o->requestClose());
  settle();
  const auto marks = common::readListTable(project, wall::wallTable());
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(common::markValue(wall::wallTable(), marks[0], "巾止ピッチ"), "150");
  EXPECT_EQ(common::markValue(wall::wallTable(), marks[2], "巾止ピッチ"), " 20");
  EXPECT_EQ(common::markValue(wall::wallTable(), marks[0], "ＳＷＴ"), "T");
}

TEST_F(WallSheet, PictureInputRemembersTheOverviewAndTableInputTheSheet) {
  storeMarks(wall::wallTable(), 2);
  Frm_L7* s = openSheet("Com_L7_Click", "Frm_L7");
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->hostWindow()->isMaximized());  // the sheet worked on fills the frame
  ASSERT_TRUE(s->Command2->isEnabled());
  s->Command2->click();  // 絵入力
  auto* o = qobject_cast<wall::screens::Frm_L7_H2*>(frame.screens().find(QStringLiteral("Frm_L7_H2")));
  ASSERT_TRUE(o);
  EXPECT_EQ(estimator::shell::menus::Gamen_FlagGet(project, wall::wallList().choiceKey), 1);
  o->ComChg->click();  // 表入力
  settle();
  EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_L7_H2")));
  EXPECT_TRUE(s->isVisible());
  EXPECT_TRUE(s->hostWindow()->isMaximized());
  EXPECT_EQ(estimator::shell::menus::Gamen_FlagGet(project, wall::wallList().choiceKey), 0);
  EXPECT_EQ(lockHolder("壁リスト"), "admin");
  ASSERT_TRUE(s->requestClose());
}

// "4" and Tab in a count or diameter combo is 4, never the first entry starting with it (40):
// every combo of numbers of the wall and basement-wall dialogs.
TEST_F(WallSheet, EveryComboOfNumbersOfTheDialogsTakesATypedNumberAsTyped) {
  struct Case {
    const char* opener;
    const common::ListTable& table;
    int key;
    const char* overview;
    int atLeast;  // the count and diameter combos the dialog shows
  };
  const Case cases[] = {{"Com_L7_Click", wall::wallTable(), wall::wallList().choiceKey, "Frm_L7_H2", 35},
                        {"Com_L8_Click", wall::basementWallTable(), wall::basementWallList().choiceKey, "Frm_L8_H2", 27}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.overview);
    storeMarks(c.table, 1);
    estimator::shell::menus::Gamen_FlagSet(project, c.key, "1");
    openers.open(*estimator::app::openers::findOpener(c.opener), ctx);
    auto* o = qobject_cast<common::screens::ListOverview*>(frame.screens().find(QString::fromUtf8(c.overview)));
    ASSERT_TRUE(o && o->openDetail);
    o->openDetail(1);
    auto* d = o->window()->findChild<common::screens::MarkDialog*>();
    ASSERT_TRUE(d);
    EXPECT_GE(tests::expectTypedNumbersStay(*d), c.atLeast);
    d->close();
    settle();
    ASSERT_TRUE(o->requestClose());
    settle();
  }
}

TEST_F(BasementWallSheet, TheOverviewShowsTheBasementCards) {
  storeMarks(wall::basementWallTable(), 3);
  project.exec("UPDATE 地下壁リスト SET 厚 = ' 300', 縦筋外中央径１ = '13', 縦筋外中央ピッチ = '200'");
  estimator::shell::menus::Gamen_FlagSet(project, wall::basementWallList().choiceKey, "1");
  openers.open(*estimator::app::openers::findOpener("Com_L8_Click"), ctx);
  auto* o = qobject_cast<wall::screens::Frm_L8_H2*>(frame.screens().find(QStringLiteral("Frm_L8_H2")));
  auto* sheet = qobject_cast<Frm_L8*>(frame.screens().find(QStringLiteral("Frm_L8")));
  ASSERT_TRUE(o && sheet);
  EXPECT_EQ(o->windowTitle(), QStringLiteral("地下壁リスト一覧"));
  ASSERT_TRUE(o->cards()[0]);
  EXPECT_EQ(o->cards()[0]->markLabel, "BW W1");
  EXPECT_EQ(o->cards()[0]->verticalOuter, "D13   -@200");
  tests::showWholeFace(*o);
  tests::saveScreenshot(*o, "Frm_L8_H2");
  // The one-mark dialog of the second mark: its bars in their zone, the divisors' defaults.
  emit o->PicDsp->cardClicked(2);
  auto* d = o->window()->findChild<wall::screens::Frm_L8_Sub*>();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->windowTitle(), QStringLiteral("地下壁リストサブ"));
  EXPECT_EQ(d->text("Text1"), QStringLiteral("W2"));
  EXPECT_EQ(d->text("Combo3(4)"), QStringLiteral("13"));
  EXPECT_EQ(d->text("Text2(2)"), QStringLiteral("200"));
  EXPECT_EQ(d->Label7[0]->text(), QStringLiteral("なし"));
  // A blank anchorage code shows the first entry, what a blank stands for.
  EXPECT_EQ(d->text("Combo5"), QStringLiteral("  上:定着 下:定着"));
  EXPECT_EQ(d->text("Combo8"), QStringLiteral("  上:定着 下:定着"));
  for (const char* type : {"Combo10(0)", "Combo10(1)"}) {
    SCOPED_TRACE(type);
    expectEndBarTypePicker(d->control(type));
  }
  d->Command3->click();
  EXPECT_EQ(d->defaultPanel("Combo4(2)")->text(), QStringLiteral("4"));
  d->setText("Combo10(0)", QStringLiteral("2"));
  EXPECT_EQ(d->Label7[0]->text(), QStringLiteral("上側のみ"));
  d->setText("Text2(8)", QStringLiteral("1.2"));
  d->resize(d->sizeHint());
  QApplication::processEvents();
  // "BW" stands before the mark; the thickness has "㎜" after it; the storeys are "(1)" and "(2)";
  // the bar columns have their headings, the lengths "mm" and the width-stop pitch "m" after them.
  const auto before = [&](const char* box) {
    QLabel* l = labelBefore(d, d->control(box));
    return l ? l->text() : QString();
  };
  EXPECT_EQ(before("Text1"), QStringLiteral("BW"));
  EXPECT_NE(before("Text4"), QStringLiteral("BW"));
  EXPECT_EQ(before("Combo1(1)"), QStringLiteral("(2)"));
  EXPECT_EQ(before("Combo1(0)"), QStringLiteral("(1)"));
  const QStringList texts = labelTexts(d);
  for (const char* t : {"材種", "径", "ピッチ", "長さ", "mm", "m", "㎜"}) EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
  EXPECT_GE(d->Label7[0]->width(), d->Label7[0]->fontMetrics().horizontalAdvance(d->Label7[0]->text()));
  tests::saveScreenshot(*d, "Frm_L8_Sub");
  EXPECT_TRUE(d->requestClose());
  settle();
  EXPECT_EQ(cells(sheet, 3, 79, 81), QStringLiteral("120"));
  EXPECT_EQ(cells(sheet, 3, 55, 55), QStringLiteral("2"));
  EXPECT_EQ(cells(sheet, 3, 18, 18) + cells(sheet, 4, 18, 18), QStringLiteral("  "));  // written back blank
  ASSERT_TRUE(o->requestClose());
  settle();
  EXPECT_EQ(lockHolder("地下壁リスト"), "");
}

TEST_F(BasementWallSheet, KeysOfTheBasementRecordAndTheSaveOfItsClose) {
  Frm_L8* s = openSheet("Com_L8_Click", "Frm_L8");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->windowTitle(), QStringLiteral("地下壁リスト"));
  EXPECT_TRUE(s->hostWindow()->isMaximized());  // the sheet worked on fills the frame
  EXPECT_EQ(lockHolder("地下壁リスト"), "admin");
  EXPECT_EQ(s->SS->rowCount(), 98);
  for (int c : {7, 14, 76, 81, 83}) EXPECT_TRUE(s->SS->isLocked(2, c)) << c;
  runKeyCases(s, {
                     {"MarkKeepsCase", 1, 3, "ew1", 1, 6, 1, 3, 5, "ew1"},
                     {"ConcreteUpperCased", 1, 15, "c", 1, 16, 1, 15, 15, "C"},
                     {"LoTakesDigits", 1, 16, "3", 1, 17, 1, 16, 16, "3"},
                     {"LoRefusesLetters", 1, 16, "A", 1, 16, 1, 16, 16, "3"},
                     {"SummaryPartToSecondRow", 1, 83, "k", 2, 3},
                     {"SummaryPartRefusesDigits", 1, 82, "1", 1, 82},
                     {"ThicknessTyped", 2, 3, "150", 2, 6},
                     {"ThicknessJustified", 2, 3, "\r", 2, 15, 2, 3, 6, " 150"},
                     {"OverTheFillerCells", 4, 6, "1", 4, 15},
                     {"Over76To81", 4, 75, "1", 4, 82},
                     {"PrintMarkToNextMark", 2, 82, "1", 3, 3},
                     {"ShiftEnterInThickness", 2, 3, "\x01", 1, 82},
                     {"ShiftEnterInFirstMark", 1, 3, "\x01", 1, 3},
                     {"BackspaceFrom15", 2, 15, "\b", 2, 6},
                     {"BackspaceFrom82", 2, 82, "\b", 2, 75},
                     {"BackspaceFrom84", 2, 84, "\b", 2, 75},
                     {"BackspaceFrom87", 4, 87, "\b", 4, 75},
                     {"FirstRowBackspaceFrom85", 1, 85, "\b", 1, 84},
                     {"StoreyNumberJustified", 1, 11, "2", 1, 12},
                     {"StoreyNumberEnter", 1, 11, "\r", 1, 13, 1, 11, 12, " 2"},
                     {"SeqTypedGoesToSecondRow", 3, 84, "9", 4, 3},
                     {"EnterInSeq", 3, 84, "\r", 3, 3},
                 });
  s->hostWindow()->resize(1340, 600);
  s->SS->setActiveCell({1, 3});
  QApplication::processEvents();
  tests::saveScreenshot(*s, "Frm_L8");
  ASSERT_TRUE(s->requestClose());
  settle();
  EXPECT_EQ(lockHolder("地下壁リスト"), "");
  const auto marks = common::readListTable(project, wall::basementWallTable());
  ASSERT_EQ(marks.size(), 2u);
  const auto v = [&](const char* c) { return common::markValue(wall::basementWallTable(), marks[0], c); };
  EXPECT_EQ(v("記号"), "ew1     ");
  EXPECT_EQ(v("コンクリート強度"), "C");
  EXPECT_EQ(v("Ｌ外"), "3");
  EXPECT_EQ(v("厚"), " 150");
  EXPECT_EQ(v("階１"), " 2");
  EXPECT_EQ(v("集計部位"), " K");
}

// Each screen of the wall and basement-wall lists repeats the frame's menus and items it does
// not run, greyed.
class WallScreens : public ScreenFixture {
 protected:
  WallScreens() {
    wall::screens::registerScreens(openers);
    frame.show();
  }
};
using WallScreenBars = tests::lists::ListScreenBarsFixture<WallScreens>;
TEST_F(WallScreenBars, EachScreenShowsTheFramesOtherMenusGreyed) {
  using tests::lists::Bar;
  expectBars({{"Com_L7_Click", false, 0, "Frm_L7", Bar::GreyedBesideEdit},
              {"Com_L7_Click", false, wall::wallList().choiceKey, "Frm_L7_H2", Bar::GreyedEmptyEdit},
              {"Com_L7_Click", true, 0, "Frm_L7_H222", Bar::GreyedSimple},
              {"Com_L8_Click", false, 0, "Frm_L8", Bar::GreyedBesideEdit},
              {"Com_L8_Click", false, wall::basementWallList().choiceKey, "Frm_L8_H2", Bar::GreyedEmptyEdit}});
}

}  // namespace
