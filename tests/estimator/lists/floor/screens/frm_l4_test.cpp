// The general floor list sheet, opened through the main frame's "S1 床（一般）" command: typing by
// the field table and the two lines' own moves, marks deleted and copied whole, the save of
// every close in one transaction, the reopened sheet with its colours, lock 17 and the failures
// of loading and saving.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QTableView>

#include "estimator/app/openers/opener_table.h"
#include "estimator/lists/floor/floor_list.h"
#include "estimator/lists/floor/screens/frm_l4.h"
#include "estimator/lists/floor/screens/frm_l4_h2.h"
#include "estimator/lists/floor/screens/frm_l4_sub.h"
#include "estimator/lists/floor/screens/slab_painter.h"
#include "estimator/lists/floor/screens/register_screens.h"
#include "estimator/shell/codingsheet/coding_sheet.h"
#include "estimator/shell/codingsheet/row_colours.h"
#include "estimator/shell/codingsheet/seq_search.h"
#include "estimator/shell/menus/screen_choice.h"
#include "tests/estimator/lists/common/face_scrolling.h"
#include "tests/estimator/lists/common/menu_bar.h"
#include "tests/estimator/lists/common/panel_places.h"
#include "tests/estimator/lists/common/sheet_fixture.h"
#include "tests/estimator/project/header/screens/screen_fixture.h"
#include "tests/support/screenshot.h"
#include "tests/support/typed_numbers.h"
#include "ui/testing/scripted_messages.h"
#include "ui/testing/typing.h"

namespace {

using namespace tests;
namespace fl = estimator::lists::floor;
namespace common = estimator::lists::common;
namespace cs = estimator::shell::codingsheet;
using fl::screens::Frm_L4;

class FloorSheet : public ListSheetFixture<ScreenFixture, Frm_L4> {
 protected:
  FloorSheet() {
    fl::screens::registerScreens(openers);
    frame.show();
  }
  Frm_L4* open() { return openSheet("Com_L4_Click", "Frm_L4"); }
  // Marks with 記号 S1, S2 ... stored directly.
  void storeMarks(int n) {
    std::vector<common::ListMark> marks;
    const auto fields = estimator::shell::records::storedFields(fl::floorRecordLayout());
    for (int k = 1; k <= n; ++k) {
      common::ListMark m;
      m.key = k;
      m.values.assign(fields.size(), "");
      m.values[std::size_t(fl::floorTable().column("記号"))] = "S" + std::to_string(k);
      marks.push_back(std::move(m));
    }
    common::writeListTable(project, fl::floorTable(), marks);
  }
  std::vector<common::ListMark> stored() { return common::readListTable(project, fl::floorTable()); }
  static void expectBlankMark(Frm_L4* s, int s1Row) {
    EXPECT_EQ(cells(s, s1Row, 1, 2), QStringLiteral("S1")) << s1Row;
    EXPECT_EQ(cells(s, s1Row + 1, 1, 2), QStringLiteral("S2")) << s1Row;
    EXPECT_EQ(cells(s, s1Row, 3, 132).trimmed(), QString()) << s1Row;
    for (int c : {3, 12, 19, 89, 96, 130, 132}) EXPECT_TRUE(s->SS->isLocked(s1Row + 1, c)) << s1Row << ":" << c;
    EXPECT_FALSE(s->SS->isLocked(s1Row, 12)) << s1Row;
  }
};

TEST_F(FloorSheet, AnEmptyTableOpensAs50MarksAndATypedMarkComesBackWithItsColour) {
  Frm_L4* s = open();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->windowTitle(), QStringLiteral("床一般リスト"));
  EXPECT_EQ(lockHolder("床一般リスト"), "admin");
  EXPECT_EQ(s->SS->rowCount(), 100);
  expectBlankMark(s, 1);
  expectBlankMark(s, 99);
  EXPECT_EQ(s->SS->text(1, 92), QStringLiteral(" "));
  EXPECT_EQ(openThrough<Frm_L4>("Com_L4_Click", "Frm_L4"), nullptr);  // one screen, one lock
  EXPECT_EQ(frame.screens().findAll(QStringLiteral("Frm_L4")).size(), 1u);

  type(s, QStringLiteral("ts1a"));
  EXPECT_EQ(cells(s, 1, 3, 6), QStringLiteral("Ts1a"));
  s->SS->setActiveCell({1, 12});
  type(s, QStringLiteral("1"));
  key(s, Qt::Key_Return);
  s->SS->setActiveCell({1, 102});
  type(s, QStringLiteral("150"));
  s->SS->setActiveCell({2, 4});
  type(s, QStringLiteral("200"));
  key(s, Qt::Key_Return);
  s->SS->setActiveCell({2, 127});
  type(s, QStringLiteral("1"));
  s->SS->select(ui::Block::rows(1, 2));
  key(s, Qt::Key_F2);
  const QColor colour = s->SS->backColour(2, 1);
  EXPECT_NE(colour, QColor(Qt::white));
  s->SS->clearSelection();
  s->hostWindow()->resize(1340, 600);
  s->SS->setActiveCell({3, 3});
  QApplication::processEvents();
  tests::saveScreenshot(*s, "Frm_L4");

  ASSERT_TRUE(s->requestClose());
  settle();
  EXPECT_EQ(lockHolder("床一般リスト"), "");
  const auto marks = stored();
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(fl::floorValue(marks[0], "部位"), "T");
  EXPECT_EQ(fl::floorValue(marks[0], "記号"), "s1a     ");
  EXPECT_EQ(fl::floorValue(marks[0], "階１"), " 1");
  EXPECT_EQ(fl::floorValue(marks[0], "短辺ハンチ成"), "150");
  EXPECT_EQ(fl::floorValue(marks[0], "厚"), " 200");
  EXPECT_EQ(fl::floorValue(marks[0], "構造土間"), "1");
  EXPECT_EQ(marks[0].colour, cs::colourNumber(colour));

  storeMarks(3);
  Frm_L4* again = open();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->SS->rowCount(), 2 * 3 + 98);
  EXPECT_EQ(cells(again, 5, 4, 11), QStringLiteral("S3      "));
  ASSERT_TRUE(again->requestClose());
}

struct KeyCase {
  const char* name;
  ui::Cell from;
  const char* typed;  // typed first; then `key`, when given (Key_unknown: none)
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  int first, last;     // cells of `from`'s row read back
  const char* cells;
  ui::Cell to;
  const char* said = "";  // the refusal a refused key gives, "" none
};

class FloorKeys : public FloorSheet, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(FloorKeys, FollowTheFieldTableAndTheLinesOwnMoves) {
  const KeyCase& c = GetParam();
  Frm_L4* s = open();
  ASSERT_TRUE(s);
  s->SS->setActiveCell(c.from);
  ui::ScriptedMessages boxes;
  if (*c.said) boxes.expect({ui::kConfirmTitle, QString::fromUtf8(c.said), ui::Icon::Exclamation});
  if (*c.typed) ui::typeText(QString::fromUtf8(c.typed), s->SS->view());
  if (c.key != Qt::Key_unknown) key(s, c.key, c.modifiers);
  EXPECT_EQ(cells(s, c.from.row, c.first, c.last), QString::fromUtf8(c.cells));
  EXPECT_EQ(s->SS->activeCell(), c.to);
  ASSERT_TRUE(s->requestClose());
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

constexpr Qt::Key kNone = Qt::Key_unknown;
constexpr Qt::KeyboardModifiers kPlain = Qt::NoModifier;
constexpr Qt::KeyboardModifiers kShift = Qt::ShiftModifier;

INSTANTIATE_TEST_SUITE_P(
    Cells, FloorKeys,
    ::testing::Values(KeyCase{"part_t", {1, 3}, "t", kNone, kPlain, 3, 3, "T", {1, 4}},
                      KeyCase{"part_A_refused", {1, 3}, "A", kNone, kPlain, 3, 3, " ", {1, 3}, "「A」は入力できません。"},
                      // A digit where ＳＷＥ takes a letter is said, so the 床種別 typed next does not
                      // land in ＳＷＥ unseen.
                      KeyCase{"swe_digit_said", {1, 17}, "1", kNone, kPlain, 17, 18, "  ", {1, 17},
                              "「1」は入力できません。\nＳＷＥには英字・空白を入力して下さい。"},
                      KeyCase{"swe_then_kind", {1, 17}, "S1", kNone, kPlain, 17, 18, "S1", {1, 19}},
                      KeyCase{"storey_right", {1, 12}, "3", Qt::Key_Return, kPlain, 12, 13, " 3", {1, 14}},
                      KeyCase{"storey_lower", {1, 12}, "b1", kNone, kPlain, 12, 13, "B1", {1, 14}},
                      KeyCase{"span_right", {1, 78}, "12", Qt::Key_Return, kPlain, 78, 82, "   12", {1, 83}},
                      KeyCase{"s1_grade_letter", {1, 90}, "a", kNone, kPlain, 90, 90, "A", {1, 91}},
                      KeyCase{"s2_grade_digits", {2, 90}, "a", kNone, kPlain, 90, 90, " ", {2, 90}, "「a」は入力できません。"},
                      KeyCase{"end_zone", {1, 127}, "l/4", Qt::Key_Return, kPlain, 127, 130, " L/4", {1, 131}},
                      KeyCase{"anchorage_kept", {2, 97}, "2", Qt::Key_Return, kPlain, 97, 100, "2   ", {2, 101}},
                      KeyCase{"past_132", {1, 132}, "d", kNone, kPlain, 132, 132, "D", {2, 4}},
                      KeyCase{"s2_black_run", {2, 11}, "1", kNone, kPlain, 11, 11, "1", {2, 16}},
                      KeyCase{"past_131", {2, 131}, "1", kNone, kPlain, 131, 131, "1", {3, 3}},
                      KeyCase{"backspace_16", {2, 16}, "", Qt::Key_Backspace, kPlain, 16, 16, " ", {2, 11}},
                      KeyCase{"backspace_3", {1, 3}, "", Qt::Key_Backspace, kPlain, 3, 3, " ", {1, 2}},
                      // An Enter after a field typed full is the Enter of the field the cursor went to.
                      KeyCase{"enter_after_mark_full", {1, 4}, "abcdefgh", Qt::Key_Return, kPlain, 4, 13, "abcdefgh  ", {1, 14}},
                      KeyCase{"enter_after_storey_full", {1, 12}, "10", Qt::Key_Return, kPlain, 12, 15, "10  ", {1, 16}},
                      KeyCase{"enter_tally", {1, 131}, "", Qt::Key_Return, kPlain, 131, 132, "  ", {2, 4}},
                      KeyCase{"enter_past_96", {2, 91}, "", Qt::Key_Return, kPlain, 91, 92, "  ", {2, 97}},
                      KeyCase{"shift_enter_91", {2, 97}, "", Qt::Key_Return, kShift, 97, 97, " ", {2, 91}},
                      KeyCase{"shift_enter_row3", {3, 3}, "", Qt::Key_Return, kShift, 3, 3, " ", {2, 131}},
                      KeyCase{"shift_enter_row1", {1, 3}, "", Qt::Key_Return, kShift, 3, 3, " ", {1, 3}},
                      KeyCase{"shift_enter_s2", {2, 4}, "", Qt::Key_Return, kShift, 4, 4, " ", {1, 131}},
                      KeyCase{"left_s2", {2, 4}, "", Qt::Key_Left, kPlain, 4, 4, " ", {1, 131}},
                      KeyCase{"right_s1", {1, 132}, "", Qt::Key_Right, kPlain, 132, 132, " ", {2, 4}},
                      KeyCase{"home_s2", {2, 50}, "", Qt::Key_Home, kPlain, 50, 50, " ", {2, 4}},
                      // Enter either way from a cell of the second line that holds no field (the
                      // code letters, a black cell made active with the mouse) goes to its cell 4.
                      KeyCase{"enter_s2_code_letter", {2, 1}, "", Qt::Key_Return, kPlain, 4, 4, " ", {2, 4}},
                      KeyCase{"enter_s2_black_3", {2, 3}, "", Qt::Key_Return, kPlain, 4, 4, " ", {2, 4}},
                      KeyCase{"shift_enter_s2_black_3", {2, 3}, "", Qt::Key_Return, kShift, 4, 4, " ", {2, 4}},
                      KeyCase{"enter_s2_black_13", {2, 13}, "", Qt::Key_Return, kPlain, 4, 4, " ", {2, 4}},
                      KeyCase{"enter_s2_black_89", {2, 89}, "", Qt::Key_Return, kPlain, 4, 4, " ", {2, 4}},
                      KeyCase{"shift_enter_s2_black_129", {4, 129}, "", Qt::Key_Return, kShift, 4, 4, " ", {4, 4}},
                      KeyCase{"enter_s2_black_132", {2, 132}, "", Qt::Key_Return, kPlain, 4, 4, " ", {2, 4}}),
    [](const ::testing::TestParamInfo<KeyCase>& i) { return std::string(i.param.name); });

TEST_F(FloorSheet, DeletingAllButTheFirstMarkOf120RowsLeaves44) {
  storeMarks(11);
  Frm_L4* s = open();
  ASSERT_TRUE(s);
  ASSERT_EQ(s->SS->rowCount(), 120);
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), QStringLiteral("3行目から120行目までを削除します。よろしいですか？")}, ui::Answer::Yes);
    s->SS->select(ui::Block::rows(3, 120));
    s->deleteLines();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(s->SS->rowCount(), 44);
  EXPECT_EQ(cells(s, 1, 4, 11), QStringLiteral("S1      "));
  expectBlankMark(s, 3);
  expectBlankMark(s, 43);
  // "行追加" adds 50 marks.
  s->Insert->click();
  EXPECT_EQ(s->SS->rowCount(), 144);
  expectBlankMark(s, 143);
  ASSERT_TRUE(s->requestClose());
  EXPECT_EQ(stored().size(), 1u);
}

TEST_F(FloorSheet, ThreeCopiedMarksGoInFrontOfMarkFiveAndOtherSheetsRowsDoNot) {
  storeMarks(6);
  Frm_L4* s = open();
  ASSERT_TRUE(s);
  s->SS->setActiveCell({2, 3});
  s->SS->select(ui::Block::rows(2, 5));  // widened to marks 1-3
  s->copy();
  EXPECT_EQ(cs::sheetCopyState().records, 3);
  EXPECT_EQ(cs::sheetCopyState().sheetCode, QStringLiteral("L4"));
  s->SS->clearSelection();
  s->SS->setActiveCell({10, 3});  // mark 5's second line
  s->insertCopiedLines();
  EXPECT_EQ(s->SS->rowCount(), 110 + 6);
  EXPECT_EQ(cells(s, 9, 4, 5), QStringLiteral("S1"));
  EXPECT_EQ(cells(s, 13, 4, 5), QStringLiteral("S3"));
  EXPECT_EQ(cells(s, 15, 4, 5), QStringLiteral("S5"));
  EXPECT_TRUE(s->SS->isLocked(14, 96));
  cs::sheetCopyState() = {true, 1, QStringLiteral("L5")};
  s->SS->setActiveCell({1, 3});
  s->insertCopiedLines();
  EXPECT_EQ(s->SS->rowCount(), 116);
  ASSERT_TRUE(s->requestClose());
  EXPECT_EQ(stored().size(), 9u);
}

// 片持梁巾指示 stands on a black cell of the second line: pasted and inserted copies keep it.
TEST_F(FloorSheet, CopiesOfAMarkKeepItsCantileverWidthSwitch) {
  storeMarks(2);
  Frm_L4* s = open();
  ASSERT_TRUE(s);
  s->SS->setText(2, 96, QStringLiteral("1"));
  s->SS->setActiveCell({1, 3});
  s->SS->select(ui::Block::rows(1, 2));
  s->copy();
  s->SS->setActiveCell({3, 3});
  s->SS->select(ui::Block::rows(3, 4));
  s->insertCopiedLines();
  EXPECT_EQ(cells(s, 3, 4, 5), QStringLiteral("S1"));
  EXPECT_EQ(s->SS->text(4, 96), QStringLiteral("1"));
  s->SS->setActiveCell({7, 3});
  s->SS->select(ui::Block::rows(7, 8));
  s->paste();
  EXPECT_EQ(cells(s, 7, 4, 5), QStringLiteral("S1"));
  EXPECT_EQ(s->SS->text(8, 96), QStringLiteral("1"));
  ASSERT_TRUE(s->requestClose());
  const auto marks = stored();
  ASSERT_EQ(marks.size(), 4u);
  for (const auto& m : marks) EXPECT_EQ(fl::floorValue(m, "記号").substr(0, 1), "S");
  EXPECT_EQ(fl::floorValue(marks[1], "片持梁巾指示"), "1");
  EXPECT_EQ(fl::floorValue(marks[3], "片持梁巾指示"), "1");
}

// Whole marks pasted on several selected marks land from the first line of the active mark.
TEST_F(FloorSheet, WholeMarksPasteFromTheActiveMark) {
  storeMarks(4);
  Frm_L4* s = open();
  ASSERT_TRUE(s);
  s->SS->setActiveCell({1, 3});
  s->SS->select(ui::Block::rows(1, 2));
  s->copy();
  s->SS->setActiveCell({8, 3});
  s->SS->select(ui::Block::rows(3, 8));
  s->paste();
  EXPECT_EQ(cells(s, 3, 4, 5), QStringLiteral("S2"));
  EXPECT_EQ(cells(s, 5, 4, 5), QStringLiteral("S3"));
  EXPECT_EQ(cells(s, 7, 4, 5), QStringLiteral("S1"));
  ASSERT_TRUE(s->requestClose());
}

// Opened by itself the sheet fills the frame; its edit menu reads the sheet's own captions, and
// "V1 ボイド" is offered whether the void-slab option is set or not.
TEST_F(FloorSheet, OpenedByItselfTheSheetFillsTheFrameWithItsOwnMenus) {
  ctx.voidSlabOption = false;
  Frm_L4* s = open();
  ASSERT_TRUE(s);
  ASSERT_TRUE(s->hostWindow());
  EXPECT_TRUE(s->hostWindow()->isMaximized());
  EXPECT_EQ(s->mnuInsertBlank->text(), QStringLiteral("行挿入(空白）(&H)"));
  EXPECT_EQ(s->mnuInsertCopy->text(), QStringLiteral("行挿入(ｺﾋﾟｰ)(&I)"));
  ASSERT_TRUE(s->mnuVoidList);
  EXPECT_TRUE(s->mnuVoidList->isVisible());
  tests::lists::expectGreyedFrameMenus(*s, /*simple=*/false, /*ownEdit=*/true);
  tests::saveScreenshot(*s->hostWindow(), "Frm_L4_maximised");
  ASSERT_TRUE(s->requestClose());
}

// The error list's way in: the mark carrying the SEQ becomes the active one.
TEST_F(FloorSheet, SeqFindGoesToTheMarkCarryingIt) {
  storeMarks(30);
  project.exec("UPDATE 床一般リスト SET ＳＥＱ = printf('%4d', キー)");
  Frm_L4* s = open();
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->Seq_Find(QStringLiteral("12")));
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{23, 3}));
  EXPECT_FALSE(s->Seq_Find(QStringLiteral("99")));
  ASSERT_TRUE(s->requestClose());
}

TEST_F(FloorSheet, ALoadThatFailsShowsWhyOpensNothingAndLetsTheLockGo) {
  storeMarks(1);
  project.exec("ALTER TABLE 床一般リスト RENAME TO 床一般リスト_old");
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("エラーメッセージ"), QString(), ui::Icon::Critical});
    openers.open(*estimator::app::openers::findOpener("Com_L4_Click"), ctx);
    settle();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_L4")));
  EXPECT_EQ(lockHolder("床一般リスト"), "");
  project.exec("ALTER TABLE 床一般リスト_old RENAME TO 床一般リスト");
  EXPECT_EQ(stored().size(), 1u);
}

// The overview: the choice 16 = 1 opens it over the hidden sheet; nine cards a page.
TEST_F(FloorSheet, TheOverviewShowsNineCardsAPageFollowingTheChosenMark) {
  storeMarks(49);
  project.exec("UPDATE 床一般リスト SET ＳＥＱ = printf('%4d', キー)");
  project.exec("UPDATE 床一般リスト SET 部位 = 'T', ＳＷＥ = 'S', 床種別 = '2', 厚 = ' 300' WHERE キー = 2");
  project.exec("UPDATE 床一般リスト SET ＳＷＥ = 'W', 床種別 = '3', 厚 = ' 200' WHERE キー = 3");
  project.exec("UPDATE 床一般リスト SET 片持指示 = '2', 床種別 = '2', 厚 = ' 180', 厚２ = ' 120' WHERE キー = 4");
  project.exec("UPDATE 床一般リスト SET 部位 = 'T', 片持指示 = '1', ＳＷＥ = 'S' WHERE キー = 5");
  project.exec("UPDATE 床一般リスト SET ＳＷＥ = 'E', 床種別 = '5', 記号印刷 = '1' WHERE キー = 6");
  estimator::shell::menus::Gamen_FlagSet(project, fl::screens::kFloorChoiceKey, "1");
  openers.open(*estimator::app::openers::findOpener("Com_L4_Click"), ctx);
  auto* o = qobject_cast<fl::screens::Frm_L4_H2*>(frame.screens().find(QStringLiteral("Frm_L4_H2")));
  auto* sheet = qobject_cast<Frm_L4*>(frame.screens().find(QStringLiteral("Frm_L4")));
  ASSERT_TRUE(o);
  ASSERT_TRUE(sheet);
  EXPECT_TRUE(sheet->hostWindow()->isHidden());
  EXPECT_EQ(o->windowTitle(), QStringLiteral("床一般リスト一覧"));
  EXPECT_EQ(o->TSS->rowCount(), 49 + 49);
  EXPECT_EQ(o->TSS->text(2, 2), QStringLiteral("T"));
  EXPECT_EQ(o->TSS->text(14, 3), QStringLiteral("S14"));
  ASSERT_TRUE(o->cards()[8]);
  EXPECT_EQ(o->cards()[1]->markLabel, "FS S2");
  EXPECT_EQ(o->cards()[1]->overlay, 7);  // a footing slab's kind: the F-deck of a single pattern
  EXPECT_EQ(o->cards()[3]->picture, fl::CardPicture::Cantilever);
  tests::showWholeFace(*o);
  tests::saveScreenshot(*o, "Frm_L4_H2");

  // A sheet of 98 rows: the sixth page shows marks 46-49, then empty slots.
  sheet->SS->setRowCount(98);
  o->ListDisplay();
  o->TSS->setActiveCell({1, 2});  // the refilled list's first cursor chooses nothing
  o->TSS->setActiveCell({46, 2});
  QApplication::processEvents();
  ASSERT_TRUE(o->cards()[0]);
  EXPECT_EQ(o->cards()[0]->number, 46);
  EXPECT_EQ(o->cards()[3]->number, 49);
  EXPECT_FALSE(o->cards()[4]);
  EXPECT_EQ(sheet->SS->activeCell().row, 91);
  // Only the card of the cursor's mark is drawn again.
  sheet->SS->setActiveCell({21, 3});
  EXPECT_EQ(o->Itiran_Put(), 2);
  // The SEQ search compares the list's SEQ as it reads.
  int opened = 0;
  o->openDetail = [&opened](int n) { opened = n; };
  cs::SeqSearchText() = QStringLiteral("0012");
  o->SeqSerch(1);
  EXPECT_EQ(opened, 0);
  cs::SeqSearchText() = QStringLiteral("12");
  o->SeqSerch(1);
  EXPECT_EQ(opened, 12);
  o->openDetail = nullptr;
  ASSERT_TRUE(o->requestClose());
  settle();
  EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_L4")));
  EXPECT_EQ(lockHolder("床一般リスト"), "");
  EXPECT_EQ(stored().size(), 49u);
}

// A card's thicknesses stand with its section picture: 厚 as its four cells beside a small mark
// right of the picture, a cantilever's 厚２ left of it beside a bracket; the page as the cards
// are drawn with and without them shows where.
TEST_F(FloorSheet, TheCardsThicknessesStandBesideTheSectionPicture) {
  storeMarks(3);
  project.exec("UPDATE 床一般リスト SET 厚 = ' 150' WHERE キー = 1");
  project.exec("UPDATE 床一般リスト SET 片持指示 = '2', 厚 = ' 180', 厚２ = ' 120' WHERE キー = 2");
  project.exec("UPDATE 床一般リスト SET 部位 = 'T', 厚 = ' 300' WHERE キー = 3");
  estimator::shell::menus::Gamen_FlagSet(project, fl::screens::kFloorChoiceKey, "1");
  openers.open(*estimator::app::openers::findOpener("Com_L4_Click"), ctx);
  auto* o = qobject_cast<fl::screens::Frm_L4_H2*>(frame.screens().find(QStringLiteral("Frm_L4_H2")));
  auto* sheet = qobject_cast<Frm_L4*>(frame.screens().find(QStringLiteral("Frm_L4")));
  ASSERT_TRUE(o && sheet);
  tests::showWholeFace(*o);
  tests::saveScreenshot(*o, "Frm_L4_H2_thicknesses");
  const QImage with = o->PicDsp->grab().toImage();
  for (int row : {2, 4, 6})
    for (int c = 4; c <= 11; ++c) sheet->SS->setText(row, c, QString());
  o->Itiran();
  const QImage without = o->PicDsp->grab().toImage();
  ASSERT_EQ(with.size(), without.size());
  // The pixels of card k that the thicknesses changed.
  const auto changed = [&](int k) {
    QRect box;
    const QRect card = o->PicDsp->cardRect(k);
    for (int y = 0; y < with.height(); ++y)
      for (int x = 0; x < with.width(); ++x)
        if (with.pixel(x, y) != without.pixel(x, y)) {
          EXPECT_TRUE(o->PicDsp->cardRect(0).united(o->PicDsp->cardRect(2)).contains(x, y)) << x << "," << y;
          if (card.contains(x, y)) box |= QRect(x, y, 1, 1);
        }
    return box;
  };
  for (int k : {0, 1, 2}) {
    const QRect card = o->PicDsp->cardRect(k);
    const QRect box = changed(k);
    ASSERT_FALSE(box.isEmpty()) << k;
    // In the picture's band, below the storey line, never past the card's edge.
    EXPECT_GE(box.top(), card.top() + 4 * 16) << k;
    EXPECT_LE(box.bottom(), card.top() + card.height() - 20) << k;
    EXPECT_GE(box.right(), card.left() + card.width() * 3 / 4) << k;  // 厚, right of the picture
    EXPECT_LT(box.right(), card.right()) << k;
    if (k == 1)
      EXPECT_LT(box.left(), card.left() + 40) << k;  // 厚２, left of the cantilever
    else
      EXPECT_GT(box.left(), card.left() + card.width() * 3 / 4) << k;
  }
  ASSERT_TRUE(o->requestClose());
}

// "表入力" shows the sheet filling the frame, its undo history started afresh: a mark deleted in
// the overview is not brought back by "元に戻す" on the table.
TEST_F(FloorSheet, TheOverviewsTableButtonShowsTheSheetWithAFreshUndoHistory) {
  ctx.voidSlabOption = false;
  storeMarks(3);
  estimator::shell::menus::Gamen_FlagSet(project, fl::screens::kFloorChoiceKey, "1");
  openers.open(*estimator::app::openers::findOpener("Com_L4_Click"), ctx);
  auto* o = qobject_cast<fl::screens::Frm_L4_H2*>(frame.screens().find(QStringLiteral("Frm_L4_H2")));
  auto* sheet = qobject_cast<Frm_L4*>(frame.screens().find(QStringLiteral("Frm_L4")));
  ASSERT_TRUE(o && sheet);
  o->TSS->setActiveCell({1, 2});
  QApplication::processEvents();
  {
    ui::ScriptedMessages yes;
    yes.expect({QString(), QString()}, ui::Answer::Yes);
    o->cmdDelete->click();
    settle();
  }
  EXPECT_EQ(cells(sheet, 1, 4, 5), QStringLiteral("S2"));
  // "V1 ボイド" is offered whether the void-slab option is set or not.
  bool voidShown = false;
  for (QMenu* m : o->menus())
    for (QAction* a : m->actions())
      if (a->text() == QStringLiteral("V1 ボイド")) voidShown = a->isVisible();
  EXPECT_TRUE(voidShown);
  tests::lists::expectGreyedFrameMenus(*o, /*simple=*/false, /*ownEdit=*/false);
  o->ComChg->click();
  settle();
  ASSERT_FALSE(sheet->hostWindow()->isHidden());
  EXPECT_TRUE(sheet->hostWindow()->isMaximized());
  EXPECT_FALSE(sheet->sheet()->undoHistory().undoEnabled());
  {
    ui::ScriptedMessages nothing;  // nothing to undo: said, the sheet stays
    nothing.expect({QString(), QString()});
    sheet->sheet()->undo();
    EXPECT_TRUE(nothing.verify()) << nothing.report();
  }
  EXPECT_EQ(cells(sheet, 1, 4, 5), QStringLiteral("S2"));
  ASSERT_TRUE(sheet->requestClose());
  EXPECT_EQ(stored().size(), 2u);
}

// A footing slab's pictures draw its slab kind as a slab's do: each kind changes the picture.
TEST(FloorPictures, AFootingSlabsKindIsDrawnOnItsPicture) {
  const auto drawn = [](bool cantilever, fl::PictureFace face, std::optional<int> overlay) {
    QImage image(400, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    if (cantilever)
      fl::screens::paintCantileverPicture(p, QRectF(0, 0, 400, 120), true, fl::cantileverBars(true, "S"), overlay);
    else
      fl::screens::paintSlabPicture(p, QRectF(0, 0, 400, 120), face, true, fl::slabBars(face, true, "S"), overlay);
    return image;
  };
  struct Picture {
    bool cantilever;
    fl::PictureFace face;
    int base;  // the first overlay of its set
  };
  for (const Picture& c : {Picture{false, fl::PictureFace::Card, 0}, Picture{false, fl::PictureFace::Dialog, 0},
                           Picture{true, fl::PictureFace::Card, 30}}) {
    const QImage bare = drawn(c.cantilever, c.face, std::nullopt);
    for (int kind = 2; kind <= 6; ++kind)
      EXPECT_NE(drawn(c.cantilever, c.face, c.base + 6 + kind - 1), bare) << c.cantilever << " kind " << kind;
  }
}

// The one-mark dialog over the overview: the mark shown as it stands (unlisted codes bare),
// written back on every move and close, the deck fields and the section picture following the
// fields, the standard values of a footing slab.
// "4" and Tab in a count or diameter combo is 4, never the first entry starting with it (40):
// every combo of numbers of the floor dialog, for a slab and for a cantilever (its own bars).
TEST_F(FloorSheet, EveryComboOfNumbersOfTheDialogTakesATypedNumberAsTyped) {
  storeMarks(2);
  project.exec("UPDATE 床一般リスト SET 床種別 = '8' WHERE キー = 2");
  estimator::shell::menus::Gamen_FlagSet(project, fl::screens::kFloorChoiceKey, "1");
  openers.open(*estimator::app::openers::findOpener("Com_L4_Click"), ctx);
  auto* o = qobject_cast<fl::screens::Frm_L4_H2*>(frame.screens().find(QStringLiteral("Frm_L4_H2")));
  ASSERT_TRUE(o && o->openDetail);
  for (const int mark : {1, 2}) {
    SCOPED_TRACE(mark);
    o->openDetail(mark);
    auto* d = o->window()->findChild<fl::screens::Frm_L4_Sub*>();
    ASSERT_TRUE(d);
    EXPECT_GE(tests::expectTypedNumbersStay(*d), 42);
    d->close();
    settle();
  }
  ASSERT_TRUE(o->requestClose());
}

TEST_F(FloorSheet, TheDialogShowsAMarkAsItStandsAndWritesItBackOnMovingAndClosing) {
  project.exec("DELETE FROM 物件概要３鉄筋");
  project.exec("INSERT INTO 物件概要３鉄筋 (材種コード, 変更名称, 選択区分) VALUES ('4', 'SD345', 1), ('5', 'SD390', 1)");
  storeMarks(3);
  project.exec("UPDATE 床一般リスト SET 記号 = ' S1', ＳＥＱ = '   1', 受筋有無 = '7', 受筋材種 = 'Q', 巾止筋タイプ = 'Z', "
               "片持補強筋材種 = 'Q', 床種別 = '8', 短辺上端部材種１ = '4', 短辺上端部径１ = '13', 片持梁巾指示 = '1', "
               "短辺ハンチ成 = '150' WHERE キー = 1");
  estimator::shell::menus::Gamen_FlagSet(project, fl::screens::kFloorChoiceKey, "1");
  openers.open(*estimator::app::openers::findOpener("Com_L4_Click"), ctx);
  auto* o = qobject_cast<fl::screens::Frm_L4_H2*>(frame.screens().find(QStringLiteral("Frm_L4_H2")));
  auto* sheet = qobject_cast<Frm_L4*>(frame.screens().find(QStringLiteral("Frm_L4")));
  ASSERT_TRUE(o && sheet && o->openDetail);
  const QString before1 = cells(sheet, 1, 3, 132), before2 = cells(sheet, 2, 3, 132);
  o->openDetail(1);
  auto* d = o->window()->findChild<fl::screens::Frm_L4_Sub*>();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->windowTitle(), QStringLiteral("床一般リストサブ"));
  EXPECT_FALSE(o->isEnabled());
  EXPECT_EQ(d->text("Text1"), QStringLiteral(" S1"));  // 記号 keeps its leading blank and case
  EXPECT_EQ(d->SeqLabel->text(), QStringLiteral("1"));
  EXPECT_EQ(d->text("Combo4"), QStringLiteral("  ｽﾗﾌﾞ"));
  EXPECT_EQ(d->text("Combo2(0)"), QStringLiteral("4 SD345"));
  EXPECT_EQ(d->text("Combo2(24)"), QStringLiteral("Q"));  // unlisted codes shown bare
  EXPECT_EQ(d->text("cmbUke"), QStringLiteral("7"));
  EXPECT_EQ(d->text("cmbHabadomeSW"), QStringLiteral("Z"));
  EXPECT_EQ(d->text("cmbSlbType"), QStringLiteral("8"));
  EXPECT_EQ(d->text("cmbTeidyaku"), QStringLiteral("1 梁巾加算"));
  EXPECT_EQ(d->Picture1->picture(), fl::CardPicture::Straight);
  EXPECT_FALSE(d->Cmd_Pre->isEnabled());
  d->show();
  QApplication::processEvents();
  tests::saveScreenshot(*d, "Frm_L4_Sub");
  // Viewing changes nothing: the next mark, and the first one's cells are as they were.
  d->Cmd_Next->click();
  EXPECT_EQ(sheet->SS->activeCell().row, 3);
  EXPECT_EQ(cells(sheet, 1, 3, 132), before1);
  EXPECT_EQ(cells(sheet, 2, 3, 132), before2);

  // Kind 3 opens かかり代 and 減厚分: Enter goes 床種別 → かかり代 → 減厚分 → 端部範囲.
  d->setText("cmbSlbType", QStringLiteral("3 ﾄﾗｽﾃﾞｯｷ"));
  EXPECT_TRUE(d->control("txtKakari")->isEnabled());
  EXPECT_FALSE(d->control("txtOmuniaThick")->isEnabled());
  QApplication::setActiveWindow(d);
  d->control("cmbSlbType")->setFocus();
  for (const char* next : {"txtKakari", "txtMinusThick", "txt_Tanbuhani"}) {
    ui::pressKey(Qt::Key_Return, Qt::NoModifier, QApplication::focusWidget());
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromUtf8(next));
  }
  // The overlay of the pattern, kind and cantilever.
  d->setText("Combo8", QStringLiteral("W ﾀﾞﾌﾞﾙ"));
  d->setText("cmbSlbType", QStringLiteral("4 合成ﾃﾞｯｷ"));
  EXPECT_EQ(d->Picture1->overlay(), 15);
  d->setText("Combo9", QStringLiteral("2"));
  EXPECT_EQ(d->Picture1->overlay(), 45);
  EXPECT_EQ(d->Picture1->picture(), fl::CardPicture::Cantilever);
  EXPECT_TRUE(d->control("Text5")->isVisibleTo(d));
  // A footing slab: no 厚２, its standard values.
  d->setText("Combo4", QStringLiteral("T 礎版"));
  EXPECT_EQ(d->Picture1->picture(), fl::CardPicture::FootingCantilever);
  EXPECT_EQ(d->Picture1->overlay(), 45);  // its kind shows as on a slab
  d->setText("Text5", QStringLiteral("150"));
  EXPECT_FALSE(d->control("Text5")->isVisibleTo(d));
  // A haunch bar's diameter without its grade: the grade's default shows beside it too.
  d->setText("Combo3(26)", QStringLiteral("13"));
  d->setText("Combo3(33)", QStringLiteral("13"));
  d->Command3->click();  // 基準値表示
  EXPECT_EQ(d->defaultPanel("Combo7")->text(), QStringLiteral("0 底型枠なし"));
  EXPECT_EQ(d->defaultPanel("Cmb_BUI")->text(), QStringLiteral("FS 礎　　版"));
  tests::expectPanelsBesideTheirBoxes(*d, {"Combo7", "Cmb_BUI", "Combo2(26)", "Combo2(33)"});
  tests::saveScreenshot(*d, "Frm_L4_Sub_defaults");
  d->close();
  settle();
  EXPECT_TRUE(o->isEnabled());
  EXPECT_EQ(cells(sheet, 3, 3, 3), QStringLiteral("T"));
  EXPECT_EQ(cells(sheet, 4, 17, 17), QStringLiteral("2"));
  EXPECT_EQ(cells(sheet, 4, 8, 11), QStringLiteral("    "));
  ASSERT_TRUE(o->requestClose());
  settle();
  const auto marks = stored();
  ASSERT_EQ(marks.size(), 3u);
  EXPECT_EQ(fl::floorValue(marks[0], "受筋材種"), "Q");
  EXPECT_EQ(fl::floorValue(marks[0], "受筋有無"), "7");
  EXPECT_EQ(fl::floorValue(marks[0], "片持梁巾指示"), "1");
  EXPECT_EQ(fl::floorValue(marks[0], "記号"), "S1      ");
  EXPECT_EQ(fl::floorValue(marks[1], "床種別"), "4");
}

// The dialog tidies 部位, 記号 and the storeys as they are left: "t" the footing slab, an empty
// 部位 the slab, the mark trimmed and left-aligned in its eight cells, the storeys as the sheet
// holds them.
TEST_F(FloorSheet, TheDialogTidiesThePartMarkAndStoreysWhenLeft) {
  storeMarks(3);
  estimator::shell::menus::Gamen_FlagSet(project, fl::screens::kFloorChoiceKey, "1");
  openers.open(*estimator::app::openers::findOpener("Com_L4_Click"), ctx);
  auto* o = qobject_cast<fl::screens::Frm_L4_H2*>(frame.screens().find(QStringLiteral("Frm_L4_H2")));
  auto* sheet = qobject_cast<Frm_L4*>(frame.screens().find(QStringLiteral("Frm_L4")));
  ASSERT_TRUE(o && sheet && o->openDetail);
  o->openDetail(1);
  auto* d = o->window()->findChild<fl::screens::Frm_L4_Sub*>();
  ASSERT_TRUE(d);
  d->show();
  QApplication::setActiveWindow(d);
  struct Case {
    const char* control;
    const char* keys;
    const char* left;
  };
  for (const Case& t : {Case{"Combo4", "t", "T 礎版"}, Case{"Combo4", "", "  ｽﾗﾌﾞ"}, Case{"Text1", " ab", "ab      "},
                        Case{"Combo1(0)", "1", " 1"}, Case{"Combo1(1)", "f", "F "}}) {
    QWidget* w = d->control(t.control);
    ASSERT_TRUE(w) << t.control;
    w->setFocus();
    if (auto* c = qobject_cast<QComboBox*>(w)) c->setEditText(QString());
    if (auto* e = qobject_cast<QLineEdit*>(w)) e->clear();
    ui::typeText(QString::fromUtf8(t.keys), w);
    d->control("Text3(0)")->setFocus();
    EXPECT_EQ(d->text(t.control), QString::fromUtf8(t.left)) << t.control << " '" << t.keys << "'";
  }
  d->close();
  settle();
  EXPECT_EQ(cells(sheet, 1, 4, 11), QStringLiteral("ab      "));
  ASSERT_TRUE(o->requestClose());
}

// The storey lists offer each storey by 階水平, by 階垂直 where that is blank; Enter in
// 片持梁巾指示, which stands off the Enter order, goes on to 片持上端定着長さ and Shift+Enter back
// to 片持補強筋径.
TEST_F(FloorSheet, TheDialogsStoreysAreTheHorizontalNamesAndEnterLeavesTheBeamWidthBox) {
  project.exec("DELETE FROM 階基準");
  project.exec("INSERT INTO 階基準 (キー, SEQ, 階垂直, 階水平) VALUES (1, '   1', ' 1', ' 2'), (2, '   2', '  ', 'R '), "
               "(3, '   3', ' 3', '  ')");
  storeMarks(2);
  estimator::shell::menus::Gamen_FlagSet(project, fl::screens::kFloorChoiceKey, "1");
  openers.open(*estimator::app::openers::findOpener("Com_L4_Click"), ctx);
  auto* o = qobject_cast<fl::screens::Frm_L4_H2*>(frame.screens().find(QStringLiteral("Frm_L4_H2")));
  ASSERT_TRUE(o && o->openDetail);
  o->openDetail(1);
  auto* d = o->window()->findChild<fl::screens::Frm_L4_Sub*>();
  ASSERT_TRUE(d);
  for (const char* box : {"Combo1(0)", "Combo1(1)"}) {
    auto* c = qobject_cast<QComboBox*>(d->control(box));
    ASSERT_TRUE(c) << box;
    QStringList offered;
    for (int i = 1; i < c->count(); ++i) offered << c->itemText(i);
    EXPECT_EQ(offered, (QStringList{QStringLiteral(" 2"), QStringLiteral("R "), QStringLiteral(" 3")})) << box;
  }
  // The deck boxes' captions are greyed with their boxes by the slab kind.
  const auto captionOn = [d](const char* text) {
    for (const QLabel* l : d->findChildren<QLabel*>())
      if (l->text() == QString::fromUtf8(text)) return l->isEnabled();
    ADD_FAILURE() << "no caption " << text;
    return false;
  };
  for (const auto& [kind, bearing, reduction] : {std::tuple{"6 ﾌﾙPC", false, false}, {"3 ﾄﾗｽﾃﾞｯｷ", true, true}}) {
    d->setText("cmbSlbType", QString::fromUtf8(kind));
    EXPECT_EQ(captionOn("かかり代"), bearing) << kind;
    EXPECT_EQ(captionOn("減厚分"), reduction) << kind;
    EXPECT_FALSE(captionOn("オムニア厚")) << kind;
  }
  d->show();
  QApplication::setActiveWindow(d);
  struct Move {
    Qt::KeyboardModifiers modifiers;
    const char* to;
  };
  for (const Move& m : {Move{Qt::NoModifier, "txtHarihabaL"}, Move{Qt::ShiftModifier, "Combo3(25)"}}) {
    d->control("cmbTeidyaku")->setFocus();
    ui::pressKey(Qt::Key_Return, m.modifiers, QApplication::focusWidget());
    ASSERT_TRUE(QApplication::focusWidget());
    EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromUtf8(m.to));
  }
  d->close();
  settle();
  ASSERT_TRUE(o->requestClose());
}

// A haunch shape is shown as its entry ("1：斜", "2：箱"), and a shape typed as its digit is taken
// back as that code: the mark can be left.
TEST_F(FloorSheet, TheDialogsHaunchShapesShowTheirEntriesAndTakeATypedDigit) {
  storeMarks(2);
  project.exec("UPDATE 床一般リスト SET 短辺ハンチ形状 = '1', 長辺ハンチ形状 = '2' WHERE キー = 1");
  estimator::shell::menus::Gamen_FlagSet(project, fl::screens::kFloorChoiceKey, "1");
  openers.open(*estimator::app::openers::findOpener("Com_L4_Click"), ctx);
  auto* o = qobject_cast<fl::screens::Frm_L4_H2*>(frame.screens().find(QStringLiteral("Frm_L4_H2")));
  auto* sheet = qobject_cast<Frm_L4*>(frame.screens().find(QStringLiteral("Frm_L4")));
  ASSERT_TRUE(o && sheet && o->openDetail);
  o->openDetail(1);
  auto* d = o->window()->findChild<fl::screens::Frm_L4_Sub*>();
  ASSERT_TRUE(d);
  EXPECT_EQ(d->text("Combo10(0)"), QStringLiteral("1：斜"));
  EXPECT_EQ(d->text("Combo10(1)"), QStringLiteral("2：箱"));
  ui::ScriptedMessages said;
  d->show();
  QApplication::setActiveWindow(d);
  for (const auto& [box, digit] : {std::pair{"Combo10(0)", "2"}, std::pair{"Combo10(1)", "1"}}) {
    auto* c = qobject_cast<QComboBox*>(d->control(box));
    ASSERT_TRUE(c) << box;
    c->setFocus();
    c->setEditText(QString());
    ui::typeText(QString::fromUtf8(digit), c);
  }
  d->Cmd_Next->click();
  EXPECT_TRUE(said.shown().empty());
  EXPECT_EQ(sheet->SS->activeCell().row, 3);  // moved on, nothing refused
  EXPECT_EQ(cells(sheet, 1, 101, 101), QStringLiteral("2"));
  EXPECT_EQ(cells(sheet, 2, 101, 101), QStringLiteral("1"));
  d->close();
  settle();
  ASSERT_TRUE(o->requestClose());
}

}  // namespace
