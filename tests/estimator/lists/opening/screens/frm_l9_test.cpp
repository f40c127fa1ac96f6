// The opening list sheet, opened through the main frame's "W5 建具開口": typing by the field
// table, "建具作成" from the wall take-off, rows deleted down to 26, the save of every close.
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <filesystem>
#include <functional>
#include <QTemporaryDir>
#include <QTest>

#include "estimator/lists/opening/opening_list.h"
#include "estimator/lists/opening/screens/frm_l9.h"
#include "estimator/lists/opening/screens/frm_l9_h222.h"
#include "tests/estimator/lists/common/face_scrolling.h"
#include "ui/testing/typing.h"
#include "estimator/lists/opening/screens/register_screens.h"
#include "estimator/shell/guide/guide_settings.h"
#include "tests/estimator/lists/common/list_screen_bars.h"
#include "tests/estimator/lists/common/sheet_fixture.h"
#include "tests/estimator/lists/common/simple_face_fixture.h"
#include "tests/estimator/project/header/screens/screen_fixture.h"
#include "tests/support/screenshot.h"
#include "ui/grid/grid.h"
#include "ui/testing/scripted_messages.h"

namespace {

using namespace tests;
namespace opening = estimator::lists::opening;
namespace common = estimator::lists::common;
using opening::screens::Frm_L9;

class OpeningSheet : public ListSheetFixture<ScreenFixture, Frm_L9> {
 protected:
  OpeningSheet() {
    opening::screens::registerScreens(openers);
    frame.show();
  }
  Frm_L9* open() { return openSheet("Com_L9_Click", "Frm_L9"); }
  void takeoffNames(std::initializer_list<const char*> marks) {
    for (const char* m : marks) project.exec("INSERT INTO 壁拾い(建具記号) VALUES (?)", {std::string(m)});
  }
  // "建具作成" answered `answer`.
  void create(Frm_L9* s, ui::Answer answer) {
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), QStringLiteral("壁拾いから建具を自動作成しますか？")}, answer);
    s->Command4->click();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  std::vector<common::ListMark> stored() { return common::readListTable(project, opening::openingTable()); }
};

TEST_F(OpeningSheet, AnEmptyTableOpensAs99RowsAndTypingFollowsTheFields) {
  Frm_L9* s = open();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->windowTitle(), QStringLiteral("建具開口リスト"));
  EXPECT_FALSE(s->hostWindow()->isMaximized());  // the opening list keeps its own size
  EXPECT_EQ(lockHolder("建具リスト"), "admin");
  EXPECT_EQ(s->SS->rowCount(), 99);
  EXPECT_EQ(cells(s, 99, 1, 2), QStringLiteral("W5"));
  EXPECT_TRUE(s->Command2->isHidden());

  type(s, QStringLiteral("a"));
  EXPECT_EQ(cells(s, 1, 3, 3), QStringLiteral("a"));  // the mark keeps its case
  s->SS->setActiveCell({1, 40});
  type(s, QStringLiteral("a"));
  EXPECT_EQ(cells(s, 1, 40, 40), QStringLiteral("A"));
  s->SS->setActiveCell({1, 13});
  type(s, QStringLiteral("a"));
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{1, 13}));  // refused
  s->SS->setActiveCell({1, 15});
  type(s, QStringLiteral("12"));
  key(s, Qt::Key_Return);
  EXPECT_EQ(cells(s, 1, 13, 18), QStringLiteral("    12"));
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{1, 19}));
  s->SS->setActiveCell({1, 36});
  type(s, QStringLiteral("5"));
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{2, 3}));  // past 寸法Ｂ: the next row
  key(s, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{1, 31}));  // Shift+Enter in 記号: 寸法Ｂ of the row above
  s->SS->setActiveCell({99, 33});
  type(s, QStringLiteral("7"));
  key(s, Qt::Key_Return);
  EXPECT_EQ(cells(s, 99, 31, 36), QStringLiteral("     7"));
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{99, 34}));  // the last row keeps the cursor

  s->hostWindow()->resize(1100, 560);
  s->SS->setActiveCell({1, 3});
  QApplication::processEvents();
  tests::saveScreenshot(*s, "Frm_L9");
  ASSERT_TRUE(s->requestClose());
  settle();
  EXPECT_EQ(lockHolder("建具リスト"), "");
  const auto marks = stored();
  ASSERT_EQ(marks.size(), 2u);
  EXPECT_EQ(common::markValue(opening::openingTable(), marks[0], "記号"), "a       ");
  EXPECT_EQ(common::markValue(opening::openingTable(), marks[0], "寸法Ｗ"), "    12");
  EXPECT_EQ(common::markValue(opening::openingTable(), marks[1], "寸法Ｂ"), "     7");

  // n openings load as n rows before the 99 blank ones.
  Frm_L9* again = open();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->SS->rowCount(), 2 + 99);
  EXPECT_EQ(cells(again, 2, 31, 36), QStringLiteral("     7"));
  ASSERT_TRUE(again->requestClose());
}

TEST_F(OpeningSheet, AnEnterAfterAFieldTypedFullMovesOnFromTheFieldTheCursorWentTo) {
  Frm_L9* s = open();
  ASSERT_TRUE(s);
  struct Case {
    const char* name;
    int col;
    const char* typed;
    int atCol;
  };
  for (const Case& c : std::vector<Case>{{"WidthThenHeight", 13, "123456", 25},
                                         {"MarkThenShape", 3, "AW123456", 13},
                                         {"ShapeThenWidth", 11, "12", 19}}) {
    SCOPED_TRACE(c.name);
    s->SS->setActiveCell({1, c.col});
    type(s, QString::fromUtf8(c.typed));
    key(s, Qt::Key_Return);
    EXPECT_EQ(s->SS->activeCell(), (ui::Cell{1, c.atCol}));
  }
  EXPECT_EQ(cells(s, 1, 13, 18), QStringLiteral("123456"));
  ASSERT_TRUE(s->requestClose());
}

// Closing saves the sheet as it stands without a question: a width typed and not ended by
// Enter is stored as typed.
TEST_F(OpeningSheet, ClosingStoresAFieldLeftUnendedAsTyped) {
  Frm_L9* s = open();
  ASSERT_TRUE(s);
  s->SS->setActiveCell({1, 13});
  type(s, QStringLiteral("12"));
  {
    ui::ScriptedMessages boxes;
    ASSERT_TRUE(s->requestClose());
    EXPECT_TRUE(boxes.shown().empty()) << boxes.report();
  }
  settle();
  const auto marks = stored();
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(common::markValue(opening::openingTable(), marks[0], "寸法Ｗ"), "12    ");
}

TEST_F(OpeningSheet, CreatingAddsTheTakeoffsMissingMarksOnceAfterTheLastUsedRow) {
  takeoffNames({"AW2", "AW1", "AW1", " "});
  Frm_L9* s = open();
  ASSERT_TRUE(s);
  type(s, QStringLiteral("AW1"));
  create(s, ui::Answer::Cancel);
  EXPECT_EQ(cells(s, 2, 3, 10), QStringLiteral("        "));
  create(s, ui::Answer::Ok);
  EXPECT_EQ(cells(s, 2, 3, 10), QStringLiteral("AW2     "));
  EXPECT_EQ(cells(s, 3, 3, 10), QStringLiteral("        "));
  create(s, ui::Answer::Ok);  // again: nothing new
  EXPECT_EQ(cells(s, 3, 3, 10), QStringLiteral("        "));
  EXPECT_TRUE(stored().empty());  // the sheet's until it saves
  ASSERT_TRUE(s->requestClose());
  EXPECT_EQ(stored().size(), 2u);
}

// A mark of full-width characters placed by a first run is listed for the second, which adds
// nothing, and its row counts as used.
TEST_F(OpeningSheet, CreatingAgainFindsAFullWidthMarkItPlaced) {
  takeoffNames({"ＡＷ１", "AW2"});
  Frm_L9* s = open();
  ASSERT_TRUE(s);
  create(s, ui::Answer::Ok);
  EXPECT_EQ(cells(s, 1, 3, 5), QStringLiteral("ＡＷ１"));
  EXPECT_EQ(cells(s, 2, 3, 10), QStringLiteral("AW2     "));
  create(s, ui::Answer::Ok);
  EXPECT_EQ(cells(s, 3, 3, 10), QStringLiteral("        "));
  ASSERT_TRUE(s->requestClose());
}

TEST_F(OpeningSheet, MoreMissingMarksThanBlankRowsAddRows) {
  std::vector<std::string> names;
  for (int i = 0; i < 120; ++i) names.push_back("M" + std::to_string(1000 + i));
  for (const std::string& n : names) project.exec("INSERT INTO 壁拾い(建具記号) VALUES (?)", {n});
  Frm_L9* s = open();
  ASSERT_TRUE(s);
  create(s, ui::Answer::Ok);
  EXPECT_EQ(s->SS->rowCount(), 199);
  EXPECT_EQ(cells(s, 120, 3, 10), QStringLiteral("M1119   "));
  EXPECT_EQ(cells(s, 199, 1, 2), QStringLiteral("W5"));
  ASSERT_TRUE(s->requestClose());
  EXPECT_EQ(stored().size(), 120u);
}

TEST_F(OpeningSheet, DeletingEveryRowLeaves26) {
  Frm_L9* s = open();
  ASSERT_TRUE(s);
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), QStringLiteral("行目までを削除します。よろしいですか？")}, ui::Answer::Yes);
    s->SS->select(ui::Block::rows(1, s->SS->rowCount()));
    s->deleteLines();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(s->SS->rowCount(), 26);
  EXPECT_EQ(cells(s, 26, 1, 2), QStringLiteral("W5"));
  ASSERT_TRUE(s->requestClose());
}

// Simple mode: the face over the hidden sheet, twelve entry rows a page, the shape buttons, and
// the check before an opening is left.
TEST_F(OpeningSheet, TheSimpleFaceEditsTwelveOpeningsAPage) {
  for (int k = 1; k <= 14; ++k) project.exec("INSERT INTO 壁拾い(建具記号) VALUES (?)", {"AW" + std::to_string(k)});
  {
    Frm_L9* s = open();
    ASSERT_TRUE(s);
    create(s, ui::Answer::Ok);
    ASSERT_TRUE(s->requestClose());
    settle();
  }
  ctx.simpleMode = [] { return true; };
  openers.open(*estimator::app::openers::findOpener("Com_L9_Click"), ctx);
  auto* face = qobject_cast<opening::screens::Frm_L9_H222*>(frame.screens().find(QStringLiteral("Frm_L9_H222")));
  auto* sheet = qobject_cast<Frm_L9*>(frame.screens().find(QStringLiteral("Frm_L9")));
  ASSERT_TRUE(face && sheet);
  EXPECT_EQ(face->windowTitle(), QStringLiteral("建具リスト（簡易モード）"));
  EXPECT_TRUE(sheet->hostWindow()->isHidden());
  EXPECT_EQ(lockHolder("建具リスト"), "admin");
  EXPECT_EQ(face->TSS->rowCount(), 14 + 99);
  EXPECT_EQ(face->SSPnl_No(0)->text(), QStringLiteral("1"));
  EXPECT_EQ(face->box("imTxt_Kigou(1)")->text(), QStringLiteral("AW10"));  // in mark order

  // The second opening: its width typed, its shape chosen by button 3.
  face->box("imTxt_Kaikou_W(1)")->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(sheet->SS->activeCell().row, 2);
  {
    ui::ScriptedMessages said;  // the letter is refused, and said
    said.expect({ui::kConfirmTitle, QStringLiteral("「a」は入力できません。")});
    ui::typeText(QStringLiteral("9a00"), face->box("imTxt_Kaikou_W(1)"));
    EXPECT_TRUE(said.verify()) << said.report();
  }
  EXPECT_EQ(face->box("imTxt_Kaikou_W(1)")->text(), QStringLiteral("900"));
  face->Cmd_type(3)->click();
  EXPECT_EQ(face->Lbl_type(1)->text(), QStringLiteral(" 3"));
  EXPECT_EQ(face->pictureKey(1), "panel\\3");
  face->box("imTxt_Kaikou_H(1)")->setFocus();  // leaving W writes the row back
  QApplication::processEvents();
  EXPECT_EQ(cells(sheet, 2, 11, 18), QStringLiteral(" 3   900"));
  EXPECT_EQ(face->TSS->text(2, 3), QStringLiteral("   900"));
  tests::showWholeFace(*face);
  tests::saveScreenshot(*face, "Frm_L9_H222");

  // Back from the first opening of a full page: its last row.
  face->box("imTxt_Kigou(0)")->setFocus();
  QTest::keyClick(face->box("imTxt_Kigou(0)"), Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), face->box("imTxt_Kaikou_B(11)"));

  // The second page: rows 13-24, those past the sheet greyed.
  face->TSS->setActiveCell({14, 2});
  QApplication::processEvents();
  EXPECT_EQ(face->SSPnl_No(0)->text(), QStringLiteral("13"));
  EXPECT_EQ(face->SSPnl_No(1)->text(), QStringLiteral("14"));
  // The last page holds rows 109-113: Enter from its last opening goes round to the first, and
  // back from the first to the first row's last box.
  face->TSS->setActiveCell({110, 2});
  QApplication::processEvents();
  EXPECT_EQ(face->SSPnl_No(4)->text(), QStringLiteral("113"));
  EXPECT_FALSE(face->box("imTxt_Kigou(5)")->isEnabled());
  face->box("imTxt_Kaikou_B(4)")->setFocus();
  QTest::keyClick(face->box("imTxt_Kaikou_B(4)"), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), face->box("imTxt_Kigou(0)"));
  QTest::keyClick(face->box("imTxt_Kigou(0)"), Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(QApplication::focusWidget(), face->box("imTxt_Kaikou_B(0)"));
  ASSERT_TRUE(face->requestClose());
  settle();
  EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_L9")));
  EXPECT_EQ(lockHolder("建具リスト"), "");
  const auto marks = stored();
  ASSERT_EQ(marks.size(), 14u);
  EXPECT_EQ(common::markValue(opening::openingTable(), marks[1], "寸法Ｗ"), "   900");
  EXPECT_EQ(common::markValue(opening::openingTable(), marks[1], "建具形状"), " 3");
}

// With the simple check on, an opening with a shape but no mark asks; No stays on the mark
// box, Yes goes on and leaves the focus where it was.
TEST_F(OpeningSheet, TheSimpleCheckFocusesItsBoxOnlyWhenTheAnswerIsNo) {
  QTemporaryDir dir;
  estimator::shell::guide::GuideSettings guide(dir.filePath(QStringLiteral("VODIRIDA.ini")).toStdString());
  guide.Guide_Write(estimator::shell::guide::kScreenSection, estimator::shell::guide::kSimpleCheckKey, "1");
  opening::screens::registerScreens(openers, [&guide] { return std::optional(guide); });
  ctx.simpleMode = [] { return true; };
  openers.open(*estimator::app::openers::findOpener("Com_L9_Click"), ctx);
  auto* face = qobject_cast<opening::screens::Frm_L9_H222*>(frame.screens().find(QStringLiteral("Frm_L9_H222")));
  ASSERT_TRUE(face);
  face->box("imTxt_Kigou(0)")->setFocus();
  face->Cmd_type(3)->click();  // a shape, and no mark
  for (const ui::Answer answer : {ui::Answer::Yes, ui::Answer::No}) {
    face->TSS->setFocus();
    ui::ScriptedMessages asked;
    asked.expect({QStringLiteral("入力エラー"), QString(), ui::Icon::Exclamation, ui::Buttons::YesNo}, answer);
    EXPECT_EQ(face->Kani_Check(), answer == ui::Answer::Yes);
    EXPECT_TRUE(asked.verify()) << asked.report();
    EXPECT_EQ(face->window()->focusWidget() == face->box("imTxt_Kigou(0)"), answer == ui::Answer::No);
  }
  // Every way of closing asks, the frame's closing too: No keeps the face open.
  for (const ui::Screen::CloseReason reason : {ui::Screen::CloseReason::Frame, ui::Screen::CloseReason::User}) {
    ui::ScriptedMessages asked;
    asked.expect({QStringLiteral("入力エラー"), QString(), ui::Icon::Exclamation, ui::Buttons::YesNo}, ui::Answer::No);
    EXPECT_FALSE(face->requestClose(reason)) << int(reason);
    EXPECT_TRUE(asked.verify()) << asked.report();
  }
  guide.Guide_Write(estimator::shell::guide::kScreenSection, estimator::shell::guide::kSimpleCheckKey, "0");
  face->box("imTxt_Kigou(0)")->setText(QStringLiteral("AW1"));
  ASSERT_TRUE(face->requestClose());
  settle();
}

// The simple check takes each numeric dimension of the opening as its whole number, in its box
// and then in the sheet.
TEST_F(OpeningSheet, TheSimpleCheckLeavesTheDimensionsAsWholeNumbers) {
  QTemporaryDir dir;
  estimator::shell::guide::GuideSettings guide(dir.filePath(QStringLiteral("VODIRIDA.ini")).toStdString());
  guide.Guide_Write(estimator::shell::guide::kScreenSection, estimator::shell::guide::kSimpleCheckKey, "1");
  opening::screens::registerScreens(openers, [&guide] { return std::optional(guide); });
  ctx.simpleMode = [] { return true; };
  openers.open(*estimator::app::openers::findOpener("Com_L9_Click"), ctx);
  auto* face = qobject_cast<opening::screens::Frm_L9_H222*>(frame.screens().find(QStringLiteral("Frm_L9_H222")));
  ASSERT_TRUE(face);
  face->box("imTxt_Kigou(0)")->setFocus();
  face->box("imTxt_Kigou(0)")->setText(QStringLiteral("AW1"));
  const std::pair<const char*, const char*> cases[] = {
      {"imTxt_Kaikou_W(0)", "0900"}, {"imTxt_Kaikou_H(0)", "002000"}, {"imTxt_Kaikou_A(0)", ""}, {"imTxt_Kaikou_B(0)", "50"}};
  for (const auto& [b, typed] : cases) face->box(b)->setText(QString::fromUtf8(typed));
  EXPECT_TRUE(face->Kani_Check());
  const std::pair<const char*, const char*> shown[] = {
      {"imTxt_Kaikou_W(0)", "900"}, {"imTxt_Kaikou_H(0)", "2000"}, {"imTxt_Kaikou_A(0)", ""}, {"imTxt_Kaikou_B(0)", "50"}};
  for (const auto& [b, text] : shown) EXPECT_EQ(face->box(b)->text(), QString::fromUtf8(text)) << b;
  ASSERT_TRUE(face->requestClose());
  settle();
  ASSERT_EQ(stored().size(), 1u);
  EXPECT_EQ(common::markValue(opening::openingTable(), stored()[0], "寸法Ｗ"), "   900");
  EXPECT_EQ(common::markValue(opening::openingTable(), stored()[0], "寸法Ｈ"), "  2000");
}

// "行追加" on the last page: the rows the sheet gained take their numbers and open for typing.
TEST_F(OpeningSheet, AddingRowsRefillsTheEntryPage) {
  ctx.simpleMode = [] { return true; };
  openers.open(*estimator::app::openers::findOpener("Com_L9_Click"), ctx);
  auto* face = qobject_cast<opening::screens::Frm_L9_H222*>(frame.screens().find(QStringLiteral("Frm_L9_H222")));
  ASSERT_TRUE(face);
  face->TSS->setActiveCell({99, 2});
  QApplication::processEvents();
  EXPECT_EQ(face->SSPnl_No(2)->text(), QStringLiteral("99"));
  EXPECT_FALSE(face->box("imTxt_Kigou(3)")->isEnabled());
  // A click on an entry's shape picture goes to that entry's mark box, where the entry is open.
  auto* picture = face->findChild<QWidget*>(QStringLiteral("SSPnl_Danmen_Picture(2)"));
  ASSERT_TRUE(picture);
  QTest::mouseClick(picture, Qt::LeftButton);
  EXPECT_EQ(QApplication::focusWidget(), face->box("imTxt_Kigou(2)"));
  QTest::mouseClick(face->findChild<QWidget*>(QStringLiteral("SSPnl_Danmen_Picture(3)")), Qt::LeftButton);
  EXPECT_EQ(QApplication::focusWidget(), face->box("imTxt_Kigou(2)"));  // row 100 is past the sheet
  face->List_Edit(6);
  EXPECT_EQ(face->SSPnl_No(3)->text(), QStringLiteral("100"));
  EXPECT_EQ(face->SSPnl_No(11)->text(), QStringLiteral("108"));
  EXPECT_TRUE(face->box("imTxt_Kigou(3)")->isEnabled());
  ASSERT_TRUE(face->requestClose());
  settle();
}

// The guide file's screen colours: 配色01 heads the list and the entries, 配色02 is the entries'
// area, 配色03 the list's.
TEST_F(OpeningSheet, TheHeadingsAndAreasTakeTheScreenColoursOfTheGuideFile) {
  QTemporaryDir dir;
  estimator::shell::guide::GuideSettings guide(dir.filePath(QStringLiteral("VODIRIDA.ini")).toStdString());
  guide.Guide_Write(estimator::shell::guide::kScreenSection, "配色01", "&HFFFF");
  guide.Guide_Write(estimator::shell::guide::kScreenSection, "配色02", "&HFFC0C0");
  guide.Guide_Write(estimator::shell::guide::kScreenSection, "配色03", "&HC0FFC0");
  opening::screens::registerScreens(openers, [&guide] { return std::optional(guide); });
  ctx.simpleMode = [] { return true; };
  openers.open(*estimator::app::openers::findOpener("Com_L9_Click"), ctx);
  auto* face = qobject_cast<opening::screens::Frm_L9_H222*>(frame.screens().find(QStringLiteral("Frm_L9_H222")));
  ASSERT_TRUE(face);
  auto* list = face->findChild<QGroupBox*>(QStringLiteral("SSPnl_List_Form"));
  auto* entries = face->findChild<QGroupBox*>(QStringLiteral("SSPnl_Danmen_Form"));
  ASSERT_TRUE(list && entries);
  for (QGroupBox* g : {list, entries})
    EXPECT_TRUE(g->styleSheet().contains(QColor(255, 255, 0).name())) << g->title().toStdString();
  EXPECT_EQ(entries->palette().color(QPalette::Window), QColor(192, 192, 255));
  EXPECT_EQ(list->palette().color(QPalette::Window), QColor(192, 255, 192));
  tests::showWholeFace(*face);
  tests::saveScreenshot(*face, "Frm_L9_H222_colours");
  ASSERT_TRUE(face->requestClose());
  settle();
}

// The opening list's sheet and simple-mode face repeat the frame's menus and items they do not
// run, greyed.
class OpeningScreens : public ScreenFixture {
 protected:
  OpeningScreens() {
    opening::screens::registerScreens(openers);
    frame.show();
  }
};
using OpeningScreenBars = tests::lists::ListScreenBarsFixture<OpeningScreens>;
TEST_F(OpeningScreenBars, EachScreenShowsTheFramesOtherMenusGreyed) {
  using tests::lists::Bar;
  expectBars({{"Com_L9_Click", false, 0, "Frm_L9", Bar::GreyedBesideEdit},
              {"Com_L9_Click", true, 0, "Frm_L9_H222", Bar::GreyedSimple}});
}

// The simple-mode face as the frame opens it, over its hidden sheet.
using OpeningSimple = SimpleFaceFixture<OpeningScreens, opening::screens::Frm_L9_H222, Frm_L9>;

// Of the take-off screens the face offers only Z9 雑 and Z9 雑２, as simple mode does; the lists
// S3, S4, W3 and Z1 are greyed, the manual's item hidden. Every take-off item was offered.
TEST_F(OpeningSimple, TheMenusOfferOnlyTheMiscTakeoffsOfSimpleMode) {
  ASSERT_TRUE(openFace("Com_L9_Click", "Frm_L9_H222", "Frm_L9"));
  expectOnlyMiscTakeoffsOffered(/*manualShown=*/false);
  ASSERT_TRUE(simple->requestClose());
}

// Openings picked in the list with a click and a Shift+click, on its cells or its row headers,
// are the rows 行削除 asks about and deletes, not the last one clicked alone.
TEST_F(OpeningSimple, RowsPickedWithShiftAreTheRowsDeleted) {
  for (int k = 1; k <= 6; ++k)
    project.exec("INSERT INTO 建具開口リスト(キー, 記号) VALUES (?, ?)", {std::int64_t(k), "AW" + std::to_string(k)});
  ASSERT_TRUE(openFace("Com_L9_Click", "Frm_L9_H222", "Frm_L9"));
  QTableView* list = simple->TSS->view();
  const auto onCell = [list](int row, Qt::KeyboardModifiers mods) {
    QTest::mouseClick(list->viewport(), Qt::LeftButton, mods, list->visualRect(list->model()->index(row - 1, 1)).center());
  };
  const auto onHeader = [list](int row, Qt::KeyboardModifiers mods) {
    QHeaderView* h = list->verticalHeader();
    const QPoint middle(h->width() / 2, h->sectionViewportPosition(row - 1) + h->sectionSize(row - 1) / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, mods, middle);
  };
  struct Case {
    const char* how;
    std::function<void(int, Qt::KeyboardModifiers)> click;
    int from, to;
    const char* asked;
    ui::Answer answer;
  };
  for (const Case& c : {Case{"cells, downwards", onCell, 2, 4, "2行目から4行目までを削除します。よろしいですか？", ui::Answer::No},
                        Case{"cells, upwards", onCell, 5, 3, "3行目から5行目までを削除します。よろしいですか？", ui::Answer::No},
                        Case{"row headers", onHeader, 2, 4, "2行目から4行目までを削除します。よろしいですか？", ui::Answer::Yes}}) {
    SCOPED_TRACE(c.how);
    c.click(c.from, Qt::NoModifier);
    c.click(c.to, Qt::ShiftModifier);
    QApplication::processEvents();
    ui::ScriptedMessages asked;
    asked.expect({QString(), QString::fromUtf8(c.asked), ui::Icon::Question, ui::Buttons::YesNo}, c.answer);
    simple->cmdDelete->click();
    EXPECT_TRUE(asked.verify()) << asked.report();
  }
  EXPECT_EQ(cells(1, 3, 10), QStringLiteral("AW1     "));
  EXPECT_EQ(cells(2, 3, 10), QStringLiteral("AW5     "));
  EXPECT_EQ(cells(3, 3, 10), QStringLiteral("AW6     "));
  ASSERT_TRUE(simple->requestClose());
}

// The pictures are the files of the workstation's folder GIF_TATEGU: the shape buttons'
// ("command/3.gif") and the shape of each code on the entry rows ("panel/3.gif"). Names not there
// yet are made from the face's drawings; an office's own picture is shown in their place, and one
// that cannot be shown is said and the entry keeps its drawn shape. The face drew every picture
// and read no folder.
TEST_F(OpeningSimple, ThePicturesAreTheFilesOfTheFolderByTheirNames) {
  FacePictureFolders folders;
  const std::filesystem::path folder = folders.folder("GIF_TATEGU");
  ASSERT_TRUE(openFace("Com_L9_Click", "Frm_L9_H222", "Frm_L9"));
  for (int k = 0; k <= 13; ++k)
    for (const char* kind : {"command", "panel"}) {
      const std::filesystem::path file = folder / kind / (std::to_string(k) + ".gif");
      EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
    }
  const auto file = [&folder](const char* name) { return QImage(QString::fromStdString((folder / name).string())); };
  EXPECT_NE(file("panel/3.gif"), file("panel/0.gif"));
  EXPECT_NE(file("command/3.gif"), file("command/4.gif"));
  // The office's own pictures of shape 3 and of button 5.
  QImage green(60, 40, QImage::Format_RGB32);
  green.fill(Qt::green);
  ASSERT_TRUE(green.save(QString::fromStdString((folder / "panel" / "3.gif").string()), "PNG"));
  ASSERT_TRUE(green.save(QString::fromStdString((folder / "command" / "5.gif").string()), "PNG"));
  simple->Sub2_Show();
  const auto iconCentre = [this](int k) {
    const QImage shown = simple->Cmd_type(k)->icon().pixmap(simple->Cmd_type(k)->iconSize()).toImage();
    return shown.pixelColor(shown.width() / 2, shown.height() / 2);
  };
  EXPECT_EQ(iconCentre(5), QColor(Qt::green));
  EXPECT_NE(iconCentre(3), QColor(Qt::green));
  const auto pictureCentre = [this](int i) {
    const QImage shown = simple->SSPnl_Danmen_Picture(i)->grab().toImage();
    return shown.pixelColor(shown.width() / 2, shown.height() / 2);
  };
  simple->box("imTxt_Kigou(1)")->setFocus();
  QApplication::processEvents();
  simple->Cmd_type(3)->click();
  EXPECT_EQ(pictureCentre(1), QColor(Qt::green));
  EXPECT_EQ(cells(2, 11, 12), QStringLiteral(" 3"));
  // A name taken by a folder cannot be shown: said, and the entry keeps its drawn shape.
  std::filesystem::create_directory(folder / "panel" / "4.gif.tmp");
  std::filesystem::remove(folder / "panel" / "4.gif");
  std::filesystem::rename(folder / "panel" / "4.gif.tmp", folder / "panel" / "4.gif");
  {
    ui::ScriptedMessages said;
    said.expect(FacePictureFolders::missing(folder / "panel" / "4.gif"));
    simple->Cmd_type(4)->click();
    EXPECT_TRUE(said.verify()) << said.report();
  }
  EXPECT_EQ(simple->SSPnl_Danmen_Picture(1)->shape(), 4);
  EXPECT_NE(pictureCentre(1), QColor(Qt::green));
  EXPECT_EQ(cells(2, 11, 12), QStringLiteral(" 4"));
  tests::showWholeFace(*simple);
  tests::saveScreenshot(*simple, "Frm_L9_H222_folder_pictures");
  simple->TSS->setFocus();
  ASSERT_TRUE(simple->requestClose());
}

}  // namespace
