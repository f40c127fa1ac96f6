// The take-off sheets opened through the main frame's take-off commands: typing by each sheet's
// field map and its own rules, the loads, the edit commands and keyboard blocks, the save of
// every close and "上書" in one transaction, the hand-over to a figure screen and the locks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QTest>
#include <functional>

#include "estimator/shell/codingsheet/coding_sheet.h"
#include "estimator/shell/codingsheet/row_colours.h"
#include "estimator/shell/menus/screen_choice.h"
#include "estimator/takeoff/screens/figure_screens.h"
#include "tests/estimator/takeoff/screens/takeoff_fixture.h"
#include "tests/support/screenshot.h"
#include "tests/support/table_clicks.h"
#include "ui/grid/heading_strip.h"
#include "ui/testing/scripted_dialogs.h"
#include "ui/testing/scripted_messages.h"

namespace {

using namespace tests;
namespace tk = estimator::takeoff;
namespace tks = estimator::takeoff::screens;
namespace cs = estimator::shell::codingsheet;
using tk::SheetId;

class TakeoffSheet : public TakeoffScreens {
 protected:
  // A figure screen standing in for the sheet's: counts its openings, checks the sheet it gets.
  void fakeFigure(const char* form, std::string code) {
    tks::registerFigureScreen(form, [this, code](estimator::project::screens::ScreenContext&, const tk::TakeoffSheet& sheet) {
      ++figureOpened;
      EXPECT_EQ(sheet.code, code);
      return true;
    });
  }
  // 絵入力 refused for the comment lines: the one box.
  static void figureRefused(tks::TakeoffScreen* s) {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("確認"), tks::kCommentRefusal, ui::Icon::Exclamation, ui::Buttons::Ok});
    s->FigureButton->click();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  int figureOpened = 0;
};

TEST_F(TakeoffSheet, ColumnSheetTypedSavedOnClosingAndLoadedAgainWithItsColours) {
  tks::TakeoffScreen* s = open(SheetId::C9);
  ASSERT_TRUE(s);
  EXPECT_EQ(lockHolder("柱拾い"), "admin");
  EXPECT_EQ(buttons, std::vector<std::string>{"H2:1"});
  EXPECT_EQ(s->windowTitle(), QStringLiteral("柱拾い"));
  EXPECT_EQ(s->SS->rowCount(), 101);  // an empty table: 2 design rows and 99
  EXPECT_EQ(cells(s, 101, 1, 2), QStringLiteral("C9"));
  EXPECT_EQ(s->SS->text(7, 95), QStringLiteral(" "));
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{1, 3}));
  ASSERT_TRUE(s->FigureButton);
  EXPECT_FALSE(s->FigureButton->isEnabled());  // no figure screen yet
  EXPECT_TRUE(s->DivisionButton->isVisible());

  type(s, QStringLiteral("tx1"));  // a line header: the name upper-cased
  s->SS->setActiveCell({2, 4});
  type(s, QStringLiteral("c1"));
  s->SS->setActiveCell({2, 20});
  type(s, QStringLiteral("2"));
  key(s, Qt::Key_Return);
  EXPECT_EQ(cells(s, 2, 20, 21), QStringLiteral(" 2"));
  s->SS->select(ui::Block::rows(2, 2));
  key(s, Qt::Key_F2);
  const QColor colour = s->SS->backColour(2, 1);
  EXPECT_NE(colour, QColor(Qt::white));
  s->SS->clearSelection();
  s->SS->setActiveCell({3, 3});
  s->hostWindow()->resize(1500, 560);
  QApplication::processEvents();
  tests::saveScreenshot(*s, "Frm_H2");

  ASSERT_TRUE(s->requestClose());  // the close box's way: it saves
  settle();
  EXPECT_EQ(lockHolder("柱拾い"), "");
  EXPECT_EQ(buttons, (std::vector<std::string>{"H2:1", "H2:0"}));
  const auto records = stored(SheetId::C9);
  ASSERT_EQ(records.size(), 2u);
  const auto& c9 = sheetOf(SheetId::C9);
  EXPECT_EQ(records[0].value(c9, "Ｔ"), "T");
  EXPECT_EQ(records[0].value(c9, "記号"), "X1      ");
  EXPECT_EQ(records[1].value(c9, "記号"), "c1      ");
  EXPECT_EQ(records[1].value(c9, "台数"), " 2");
  EXPECT_EQ(records[1].colour, cs::colourNumber(colour));
  EXPECT_EQ(records[0].colour, std::nullopt);

  tks::TakeoffScreen* again = open(SheetId::C9);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->SS->rowCount(), 2 * 2 + 99);
  EXPECT_EQ(cells(again, 1, 1, 6), QStringLiteral("C9TX1 "));
  EXPECT_EQ(cells(again, 2, 4, 5), QStringLiteral("c1"));
  EXPECT_EQ(again->SS->backColour(2, 3), colour);
  EXPECT_EQ(again->SS->backColour(1, 3), QColor(Qt::white));
  ASSERT_TRUE(again->requestClose());
}

// The guide's C9 line (the batch's tests check and calculate it): the header line "T" with the
// grid position X1/Y1 and the count 2, then the column C1 on storey F alone with its foundation
// height 500, and C1 again from storey 1 to 2.
TEST_F(TakeoffSheet, TheGuidesColumnLine) {
  store(SheetId::C9, {{{3, "T"}, {4, "X1"}, {12, "Y1"}, {20, " 2"}, {92, "   1"}},
                      {{4, "C1"}, {16, "F "}, {28, " 500"}, {92, "   2"}},
                      {{4, "C1"}, {16, " 1"}, {18, " 2"}, {92, "   3"}}});
  tks::TakeoffScreen* s = open(SheetId::C9);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->SS->text(1, 3), QStringLiteral("T"));
  EXPECT_EQ(s->SS->text(2, 31), QStringLiteral("0"));
  EXPECT_EQ(s->SS->text(3, 19), QStringLiteral("2"));
  s->SS->setActiveCell({4, 3});
  s->hostWindow()->resize(1366, 560);
  QApplication::processEvents();
  tests::saveGuidePicture(*s, "Frm_H2");
  ASSERT_TRUE(s->requestClose());
  settle();
}

TEST_F(TakeoffSheet, KeysTypeAndMoveByEachSheetsFieldsAndRules) {
  const auto shift = Qt::ShiftModifier;
  const std::vector<TypingCase> cases = {
      {"C9 mark keeps its case", SheetId::C9, {5, 4}, {}, typed("ab"), 4, 5, "ab", {5, 6}},
      {"C9 line header upper-cased", SheetId::C9, {5, 3}, {}, typed("Tab"), 3, 5, "TAB", {5, 6}},
      {"C9 t upper-cases 4-15", SheetId::C9, {5, 3}, {{4, "a"}, {5, "b"}, {15, "z"}}, typed("t"), 3, 15, "TAB         Z", {5, 4}},
      {"C9 digit in 間柱 refused", SheetId::C9, {5, 22}, {}, typed("5"), 22, 22, " ", {5, 22}},
      {"C9 1 in プレート柱頭", SheetId::C9, {5, 54}, {}, typed("21"), 54, 55, "1 ", {5, 55}},
      {"C9 台数 Enter", SheetId::C9, {5, 20}, {}, typed("1", Qt::Key_Return), 20, 21, " 1", {5, 22}},
      {"C9 台数 Shift+Enter", SheetId::C9, {5, 20}, {}, typed("1", Qt::Key_Return, shift), 20, 21, " 1", {5, 18}},
      {"C9 集計階 Enter", SheetId::C9, {5, 56}, {}, typed("", Qt::Key_Return), 56, 57, "  ", {5, 75}},
      {"C9 Backspace from ＩＤ", SheetId::C9, {5, 75}, {{75, "4"}}, typed("", Qt::Key_Backspace), 75, 75, " ", {5, 57}},
      {"C9 typing in 57", SheetId::C9, {5, 57}, {}, typed("3"), 57, 57, "3", {5, 58}},
      {"C9 spare cells back to 3", SheetId::C9, {5, 60}, {}, typed("", Qt::Key_Return), 60, 60, " ", {5, 3}},
      {"C9 Shift+Enter in 3", SheetId::C9, {5, 3}, {}, typed("", Qt::Key_Return, shift), 3, 3, " ", {4, 90}},
      {"C9 Shift+Enter in row 1", SheetId::C9, {1, 3}, {}, typed("", Qt::Key_Return, shift), 3, 3, " ", {1, 3}},
      {"C9 梁成記号寸法 from 36", SheetId::C9, {5, 36}, {}, typed("123", Qt::Key_Return), 34, 41, "     123", {5, 42}},
      {"C9 梁成記号寸法 from 34", SheetId::C9, {5, 34}, {}, typed("123", Qt::Key_Return), 34, 41, "123     ", {5, 42}},
      {"C9 typing in 91", SheetId::C9, {5, 91}, {}, typed("1"), 91, 91, "1", {6, 3}},
      {"C9 typing in SEQ", SheetId::C9, {5, 93}, {}, typed("x"), 93, 93, "x", {6, 3}},
      {"C9 comment keeps case, no justify", SheetId::C9, {5, 20}, {{3, "*"}, {4, "*"}},
       typed("a", Qt::Key_Return), 20, 21, "a ", {5, 22}},
      {"C9 comment cell 3 keeps its class", SheetId::C9, {5, 3}, {{3, "*"}, {4, "*"}}, typed("x"), 3, 3, "*", {5, 3}},
      {"C9 Left wraps", SheetId::C9, {5, 3}, {}, typed("", Qt::Key_Left), 3, 3, " ", {4, 91}},
      {"C9 Right wraps", SheetId::C9, {4, 91}, {}, typed("", Qt::Key_Right), 3, 3, " ", {5, 3}},
      {"C9 Home", SheetId::C9, {5, 40}, {}, typed("", Qt::Key_Home), 3, 3, " ", {5, 3}},
      {"C9 End", SheetId::C9, {5, 40}, {}, typed("", Qt::Key_End), 3, 3, " ", {5, 91}},
      {"C9 Delete", SheetId::C9, {5, 40}, {{40, "7"}}, typed("", Qt::Key_Delete), 40, 40, " ", {5, 40}},
      // A field typed full moves the cursor on by itself; the Enter after it ends the field the
      // cursor is in now, justified where that field is, and moves on from it.
      {"C9 Enter after 間柱 typed full", SheetId::C9, {5, 22}, {{23, "3"}}, typed("A", Qt::Key_Return), 22, 27, "A    3",
       {5, 28}},
      {"C9 Enter after 躯体区分 typed full", SheetId::C9, {5, 90}, {}, typed("23", Qt::Key_Return), 90, 91, "23", {6, 4}},
      // The code letters: C9 and G9 filter nothing there, B9, S8, S9 and S7 upper-case.
      {"C9 code cell as typed", SheetId::C9, {5, 1}, {}, typed("c"), 1, 1, "c", {5, 2}},
      {"B9 通り名 upper-cased", SheetId::B9, {5, 13}, {}, typed("ab"), 13, 14, "AB", {5, 15}},
      {"B9 mark keeps its case", SheetId::B9, {5, 3}, {}, typed("ab"), 3, 4, "ab", {5, 5}},
      {"B9 台数 1 2", SheetId::B9, {5, 27}, {{25, "1"}, {26, " "}, {27, "2"}}, typed("", Qt::Key_Return), 25, 27, " 12", {5, 28}},
      {"B9 digit in 左端部タイプ", SheetId::B9, {5, 28}, {}, typed("1"), 28, 28, " ", {5, 28}},
      {"B9 typing in 104", SheetId::B9, {5, 104}, {}, typed("1"), 104, 104, "1", {6, 3}},
      {"B9 typing in the last row", SheetId::B9, {101, 104}, {}, typed("1"), 104, 104, "1", {101, 104}},
      {"B9 Shift+Enter from the mark", SheetId::B9, {5, 3}, {}, typed("", Qt::Key_Return, shift), 3, 3, " ", {4, 103}},
      {"B9 comment keeps case everywhere", SheetId::B9, {5, 13}, {{3, "*"}, {4, "*"}}, typed("ab"), 13, 14, "ab", {5, 15}},
      {"B9 Enter after a formwork kind", SheetId::B9, {5, 57}, {}, typed("A", Qt::Key_Return), 57, 58, "A ", {5, 59}},
      {"B9 code cell upper-cased", SheetId::B9, {5, 1}, {}, typed("b"), 1, 1, "B", {5, 2}},
      {"B9 comment code cell keeps case", SheetId::B9, {5, 2}, {{3, "*"}, {4, "*"}}, typed("x"), 2, 2, "x", {5, 3}},
      {"G9 階１ refuses X", SheetId::G9, {5, 16}, {}, typed("X"), 16, 16, " ", {5, 16}},
      {"G9 階１ takes B", SheetId::G9, {5, 16}, {}, typed("b"), 16, 16, "B", {5, 17}},
      {"G9 部位 upper-cased", SheetId::G9, {5, 4}, {}, typed("ab"), 4, 5, "AB", {5, 6}},
      {"G9 end mark justified", SheetId::G9, {5, 29}, {}, typed("12", Qt::Key_Return), 27, 34, "      12", {5, 35}},
      {"G9 end mark after a letter", SheetId::G9, {5, 29}, {{26, "A"}}, typed("12", Qt::Key_Return), 27, 34, "  12    ", {5, 35}},
      {"G9 cut-off takes /", SheetId::G9, {5, 127}, {}, typed("1/4", Qt::Key_Return), 127, 130, " 1/4", {5, 131}},
      {"G9 プレ左上 0 and 1 only", SheetId::G9, {5, 160}, {}, typed("21"), 160, 161, "1 ", {5, 161}},
      {"G9 typing in 296", SheetId::G9, {5, 296}, {}, typed("1"), 296, 296, "1", {6, 3}},
      {"G9 Shift+Enter in 3", SheetId::G9, {5, 3}, {}, typed("", Qt::Key_Return, shift), 3, 3, " ", {4, 295}},
      {"G9 Shift+Enter in 部位", SheetId::G9, {5, 4}, {}, typed("", Qt::Key_Return, shift), 3, 3, " ", {5, 3}},
      {"G9 Enter after the end mark typed full", SheetId::G9, {5, 27}, {{35, "5"}}, typed("12345678", Qt::Key_Return), 35,
       39, "    5", {5, 40}},
      {"G9 code cell as typed", SheetId::G9, {5, 2}, {}, typed("g"), 2, 2, "g", {5, 3}},
      {"S7 typing in 140", SheetId::S7, {5, 140}, {}, typed("1"), 140, 140, "1", {6, 3}},
      {"S7 Shift+Enter in 部位", SheetId::S7, {4, 3}, {}, typed("", Qt::Key_Return, shift), 3, 3, " ", {3, 139}},
      {"S7 部位 takes T", SheetId::S7, {5, 3}, {}, typed("tx"), 3, 4, "Tx", {5, 5}},
      {"S7 部位 refuses A", SheetId::S7, {5, 3}, {}, typed("a"), 3, 3, " ", {5, 3}},
      {"S7 code cell upper-cased", SheetId::S7, {5, 1}, {}, typed("s"), 1, 1, "S", {5, 2}},
      {"S8 符号 takes -", SheetId::S8, {5, 26}, {}, typed("1-"), 26, 26, "-", {5, 27}},
      {"S8 Ｘ方向 squeezed", SheetId::S8, {5, 27}, {}, typed("1 2", Qt::Key_Return), 27, 32, "    12", {5, 33}},
      {"S8 Shift+Enter from the mark", SheetId::S8, {4, 5}, {}, typed("", Qt::Key_Return, shift), 3, 3, " ", {3, 88}},
      {"S8 typing in 89", SheetId::S8, {5, 89}, {}, typed("1"), 89, 89, "1", {6, 3}},
      {"S8 code cell upper-cased", SheetId::S8, {5, 2}, {}, typed("x"), 2, 2, "X", {5, 3}},
      {"S9 階１ refuses A", SheetId::S9, {5, 11}, {}, typed("a3", Qt::Key_Return), 11, 12, " 3", {5, 13}},
      {"S9 Shift+Enter from the mark", SheetId::S9, {4, 5}, {}, typed("", Qt::Key_Return, shift), 3, 3, " ", {3, 96}},
      {"S9 code cell upper-cased", SheetId::S9, {5, 1}, {}, typed("s"), 1, 1, "S", {5, 2}},
      {"W9 階１ 5 justified", SheetId::W9, {5, 11}, {}, typed("5", Qt::Key_Return), 11, 12, " 5", {5, 13}},
      {"W9 階１ B1 kept", SheetId::W9, {5, 11}, {{12, "1"}}, typed("b", Qt::Key_Return), 11, 12, "B1", {5, 13}},
      {"W9 階２ Shift+Enter", SheetId::W9, {5, 13}, {}, typed("3", Qt::Key_Return, shift), 13, 14, " 3", {5, 11}},
      {"W9 通り名 upper-cased", SheetId::W9, {5, 15}, {}, typed("ab"), 15, 16, "AB", {5, 17}},
      {"W9 digit in 接続上 refused", SheetId::W9, {5, 35}, {}, typed("1"), 35, 35, " ", {5, 35}},
      {"W9 スパン 1 2", SheetId::W9, {5, 48}, {{46, "1"}, {47, " "}, {48, "2"}}, typed("", Qt::Key_Return), 46, 51,
       "    12", {5, 52}},
      {"W9 スリット個所左 0 and 1 only", SheetId::W9, {5, 91}, {}, typed("21"), 91, 92, "1 ", {5, 92}},
      {"W9 集計階 5 justified", SheetId::W9, {5, 134}, {}, typed("5", Qt::Key_Return), 134, 135, " 5", {5, 136}},
      {"W9 ＩＤ to 下取合部位", SheetId::W9, {5, 136}, {}, typed("7", Qt::Key_Return), 136, 140, "    7", {5, 141}},
      {"W9 上床接続補強筋指示 1 only", SheetId::W9, {5, 176}, {}, typed("01"), 176, 177, "1 ", {5, 177}},
      {"W9 typing in 185", SheetId::W9, {5, 185}, {}, typed("1"), 185, 185, "1", {6, 3}},
      {"W9 Shift+Enter in 3", SheetId::W9, {5, 3}, {}, typed("", Qt::Key_Return, shift), 3, 3, " ", {4, 184}},
      {"W9 comment keeps case, no justify", SheetId::W9, {5, 40}, {{3, "*"}, {4, "*"}}, typed("a", Qt::Key_Return), 40,
       41, "a ", {5, 42}},
  };
  runTypingCases(cases);
}

// Records give their rows and 99 more (a single beam record 100 rows, not the design's two);
// an empty table its two design rows and 99.
TEST_F(TakeoffSheet, EverySheetLoadsTwiceItsRecordsAndNinetyNineRowsExceptTheBeamSheet) {
  for (const tk::TakeoffSheet* sheet : tk::takeoffSheets()) {
    SCOPED_TRACE(sheet->code);
    for (int n : {0, 1, 3}) {
      std::vector<Cells> lines;
      for (int k = 1; k <= n; ++k) lines.push_back({{5, "M" + std::to_string(k)}});
      store(sheet->id, lines);
      tks::TakeoffScreen* s = open(sheet->id);
      ASSERT_TRUE(s);
      const int expected = n == 0 ? 101 : n * sheet->rowsPerRecordLoaded + 99;
      EXPECT_EQ(s->SS->rowCount(), expected) << n;
      EXPECT_EQ(cells(s, s->SS->rowCount(), 1, 2), QString::fromStdString(sheet->code));
      EXPECT_EQ(s->SS->text(s->SS->rowCount(), sheet->markerLoad), QStringLiteral(" "));
      const int last = sheet->lastFieldCell;
      if (n > 0) {
        EXPECT_FALSE(cells(s, n, 3, last).trimmed().isEmpty());
      }
      EXPECT_TRUE(cells(s, n + 1, 3, last).trimmed().isEmpty());
      EXPECT_EQ(s->windowTitle(), QString::fromStdString(sheet->caption));
      // "行追加": 100 rows with the code letters and the adding marker, one undo step.
      s->InsertButton->click();
      EXPECT_EQ(s->SS->rowCount(), expected + 100);
      EXPECT_EQ(cells(s, expected + 100, 1, 2), QString::fromStdString(sheet->code));
      EXPECT_EQ(s->SS->text(expected + 50, sheet->markerAdd), QStringLiteral(" "));
      s->sheet()->undo();
      EXPECT_EQ(s->SS->rowCount(), expected);
      if (n == 3) {
        s->hostWindow()->resize(1500, 560);
        if (s->FixButton) s->toggleColumnFixing();
        QApplication::processEvents();
        tests::saveScreenshot(*s, QString::fromStdString(sheet->form));
      }
      ASSERT_TRUE(s->requestClose());
      settle();
      EXPECT_EQ(stored(sheet->id).size(), std::size_t(n));
    }
  }
}

TEST_F(TakeoffSheet, EditCommandsWorkOnWholeLinesOfOneSheetCode) {
  std::vector<Cells> lines;
  for (int k = 1; k <= 12; ++k) lines.push_back({{4, "M" + std::to_string(k)}});
  store(SheetId::C9, lines);
  tks::TakeoffScreen* s = open(SheetId::C9);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->mnuInsertBlank->text(), QStringLiteral("行挿入(空白)(&H)"));
  s->SS->setActiveCell({5, 3});
  s->SS->select(ui::Block::rows(5, 7));
  s->copy();
  EXPECT_TRUE(cs::sheetCopyState().wholeLines);
  EXPECT_EQ(cs::sheetCopyState().sheetCode, QStringLiteral("H2"));
  s->SS->setActiveCell({10, 3});
  s->insertCopiedLines();
  EXPECT_EQ(cells(s, 10, 4, 5), QStringLiteral("M5"));
  EXPECT_EQ(cells(s, 12, 4, 5), QStringLiteral("M7"));
  EXPECT_EQ(cells(s, 13, 4, 6), QStringLiteral("M10"));
  s->sheet()->undo();
  EXPECT_EQ(cells(s, 10, 4, 6), QStringLiteral("M10"));
  // Deleting every line leaves 26 prepared rows.
  s->SS->select(ui::Block{-1, -1, -1, -1});
  s->deleteLines();
  EXPECT_EQ(s->SS->rowCount(), 26);
  EXPECT_EQ(cells(s, 26, 1, 2), QStringLiteral("C9"));
  // 30 rows, a record in 29; deleting 1-6 moves it to 23 and refills 25-26.
  s->SS->setRowCount(30);
  s->sheet()->layout().prepareRows(*s->SS, 27, 30);
  s->SS->setText(29, 4, QStringLiteral("Z"));
  s->SS->select(ui::Block::rows(1, 6));
  s->deleteLines();
  EXPECT_EQ(s->SS->rowCount(), 26);
  EXPECT_EQ(s->SS->text(23, 4), QStringLiteral("Z"));
  EXPECT_EQ(cells(s, 26, 1, 2), QStringLiteral("C9"));
  EXPECT_EQ(cells(s, 25, 1, 2), QStringLiteral("C9"));
  ASSERT_TRUE(s->requestClose());
  settle();

  // Lines copied on the column sheet do not land on the slab sheet.
  tks::TakeoffScreen* s9 = open(SheetId::S9);
  ASSERT_TRUE(s9);
  EXPECT_EQ(s9->mnuInsertBlank->text(), QStringLiteral("行挿入（空白）(&H)"));
  s9->SS->setActiveCell({1, 3});
  s9->SS->select(ui::Block::rows(1, 1));
  const int rows = s9->SS->rowCount();
  s9->insertCopiedLines();
  s9->paste();
  EXPECT_EQ(s9->SS->rowCount(), rows);
  EXPECT_EQ(cells(s9, 1, 1, 6), QStringLiteral("S9    "));
  // With the whole sheet selected nothing is inserted.
  s9->SS->select(ui::Block{-1, -1, -1, -1});
  s9->insertBlankLines();
  EXPECT_EQ(s9->SS->rowCount(), rows);
  ASSERT_TRUE(s9->requestClose());
}

// "貼り付け" over a block picked downwards (a click, then a Shift+click below it: the cursor on the
// line clicked last), on every take-off sheet: whole lines and a block of cells go in from the
// cursor's line. (Both went in from the block's top line, over the line there.)
TEST_F(TakeoffSheet, APasteOverABlockPickedDownwardsGoesInFromTheCursorsLine) {
  for (const SheetId id : {SheetId::B9, SheetId::C9, SheetId::G9, SheetId::S8, SheetId::S9, SheetId::S7, SheetId::W9,
                           SheetId::WZ, SheetId::X9, SheetId::R9, SheetId::Z8}) {
    SCOPED_TRACE(sheetOf(id).code);
    tks::TakeoffScreen* s = open(id);
    ASSERT_TRUE(s);
    QTableView* v = s->SS->view();
    const auto header = [&](int row, Qt::KeyboardModifiers m = Qt::NoModifier) { tests::clickRowHeader(*v, row, m); };
    const auto cell = [&](int row, int col, Qt::KeyboardModifiers m = Qt::NoModifier) { tests::clickCell(*v, row, col, m); };
    // Lines L1..L8, each its name in two cells of its own.
    const int c = 5;
    for (int r = 1; r <= 8; ++r) {
      ASSERT_FALSE(s->SS->isLocked(r, c) || s->SS->isLocked(r, c + 1)) << r;
      s->SS->setText(r, c, QStringLiteral("L"));
      s->SS->setText(r, c + 1, QString::number(r));
    }
    const auto at = [&](int row) { return cells(s, row, c, c + 1).toStdString(); };

    header(1);
    s->mnuCopy->trigger();
    header(3);
    header(8, Qt::ShiftModifier);
    ASSERT_EQ(s->SS->activeCell().row, 8);
    s->mnuPaste->trigger();
    EXPECT_EQ(at(8), "L1") << "whole lines: from the cursor's line";
    EXPECT_EQ(at(3), "L3");

    cell(1, c);
    cell(1, c + 1, Qt::ShiftModifier);
    s->mnuCopy->trigger();
    cell(3, c);
    cell(7, c + 1, Qt::ShiftModifier);
    ASSERT_EQ(s->SS->activeCell(), (ui::Cell{7, c + 1}));
    s->mnuPaste->trigger();
    EXPECT_EQ(at(7), "L1") << "cells: from the cursor's line to the block's last";
    EXPECT_EQ(at(3), "L3");
    ASSERT_TRUE(s->requestClose());
    settle();
  }
}

// Columns picked by their headings are no selection of lines: the line commands stay greyed and
// delete nothing, Cut clears those columns of every row, Copy takes those columns of every row.
// (Every record had gone with 行削除 or 切り取り, and Copy had taken whole rows.)
TEST_F(TakeoffSheet, WholeColumnsAreCellsOfEveryRowNotLines) {
  store(SheetId::G9, {{{4, "G "}, {6, "G1"}, {188, "7"}}, {{4, "B "}, {6, "B2"}}, {{4, "G "}, {6, "G3"}}});
  tks::TakeoffScreen* s = open(SheetId::G9);
  ASSERT_TRUE(s);
  const int rows = s->SS->rowCount();
  const QString seq = cells(s, 2, 297, 300);
  // A line of this sheet copied before: still nothing goes in over a column selection.
  cs::sheetCopyState() = {true, 1, QStringLiteral("H3")};
  struct Case {
    const char* name;
    std::function<void()> command;
  };
  const Case kept[] = {{"行削除", [s] { s->mnuDelete->trigger(); }},
                       {"行削除 (the command itself)", [s] { s->deleteLines(); }},
                       {"行挿入(空白)", [s] { s->mnuInsertBlank->trigger(); }},
                       {"行挿入(ｺﾋﾟｰ)", [s] { s->mnuInsertCopy->trigger(); }}};
  for (const Case& c : kept) {
    SCOPED_TRACE(c.name);
    s->SS->setActiveCell({2, 6});
    s->SS->select(ui::Block::columns(6, 15));
    emit s->Mnu_Edit->aboutToShow();
    for (QAction* a : {s->mnuInsertBlank, s->mnuInsertCopy, s->mnuDelete}) EXPECT_FALSE(a->isEnabled()) << a->text().toStdString();
    c.command();
    EXPECT_EQ(s->SS->rowCount(), rows);
    EXPECT_EQ(cells(s, 2, 4, 7), QStringLiteral("B B2"));
  }
  // Copy: the ten mark cells of every row, pasted where the cursor stands.
  s->SS->setActiveCell({1, 6});
  s->SS->select(ui::Block::columns(6, 15));
  s->copy();
  EXPECT_FALSE(cs::sheetCopyState().wholeLines);
  EXPECT_EQ(cs::sheetCopyState().sheetCode, QString());
  EXPECT_EQ(cs::sheetCopyState().records, 0);
  s->SS->clearSelection();
  s->SS->setActiveCell({1, 188});
  s->paste();
  EXPECT_EQ(s->SS->rowCount(), rows);
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(cells(s, r, 188, 198), cells(s, r, 6, 15) + QStringLiteral(" ")) << r;
  EXPECT_EQ(cells(s, 2, 297, 300), seq);
  EXPECT_EQ(cells(s, 1, 4, 5), QStringLiteral("G "));
  // Cut: those columns cleared in every row, the rest of each row kept.
  s->SS->setActiveCell({1, 6});
  s->SS->select(ui::Block::columns(6, 15));
  s->cut();
  EXPECT_EQ(s->SS->rowCount(), rows);
  for (int r = 1; r <= 3; ++r) {
    EXPECT_TRUE(cells(s, r, 6, 15).trimmed().isEmpty()) << r;
    EXPECT_EQ(cells(s, r, 1, 2), QStringLiteral("G9")) << r;
  }
  EXPECT_EQ(cells(s, 2, 4, 5), QStringLiteral("B "));
  EXPECT_EQ(cells(s, 2, 188, 189), QStringLiteral("B2"));
  // The whole sheet is every line: 行削除 offered, and it leaves the 26 prepared rows.
  s->SS->select(ui::Block{-1, -1, -1, -1});
  emit s->Mnu_Edit->aboutToShow();
  EXPECT_TRUE(s->mnuDelete->isEnabled());
  s->deleteLines();
  EXPECT_EQ(s->SS->rowCount(), 26);
  ASSERT_TRUE(s->requestClose());
}

// ﾘｽﾄ writes two items each sheet's own way: G9 "W3  地下壁", S7 "V1 ﾎﾞｲﾄﾞ"; the others the frame's.
TEST_F(TakeoffSheet, TheListMenuKeepsEachSheetsOwnCaptions) {
  struct Case {
    SheetId id;
    const char* voidList;
    const char* basementWall;
  };
  for (const Case& c : {Case{SheetId::C9, "V1 ボイド", "W3 地下壁"}, Case{SheetId::G9, "V1 ボイド", "W3  地下壁"},
                        Case{SheetId::S7, "V1 ﾎﾞｲﾄﾞ", "W3 地下壁"}, Case{SheetId::B9, "V1 ボイド", "W3 地下壁"}}) {
    tks::TakeoffScreen* s = open(c.id);
    ASSERT_TRUE(s);
    SCOPED_TRACE(s->formName().toStdString());
    QMenu* lists = s->menus()[4];
    QAction* voidItem = lists->findChild<QAction*>(QStringLiteral("mnu_VOID"));
    QAction* wallItem = lists->findChild<QAction*>(QStringLiteral("mnu_TIKAKABE"));
    ASSERT_TRUE(voidItem && wallItem);
    EXPECT_EQ(voidItem->text(), QString::fromUtf8(c.voidList));
    EXPECT_EQ(wallItem->text(), QString::fromUtf8(c.basementWall));
    commands.clear();
    wallItem->trigger();
    EXPECT_EQ(commands, QStringList{QStringLiteral("Com_L8_Click")});
    ASSERT_TRUE(s->requestClose());
    settle();
  }
}

TEST_F(TakeoffSheet, ShiftArrowsGrowAndShrinkAKeyboardBlock) {
  tks::TakeoffScreen* s = open(SheetId::B9);
  ASSERT_TRUE(s);
  s->SS->setActiveCell({4, 10});
  for (int i = 0; i < 3; ++i) key(s, Qt::Key_Right, Qt::ShiftModifier);
  ASSERT_EQ(s->SS->selections().size(), 1u);
  EXPECT_EQ(s->SS->selections().back(), (ui::Block{4, 10, 4, 13}));
  key(s, Qt::Key_Left, Qt::ShiftModifier);
  EXPECT_EQ(s->SS->selections().back(), (ui::Block{4, 10, 4, 12}));
  s->SS->setActiveCell({8, 5});
  key(s, Qt::Key_Up, Qt::ShiftModifier);
  key(s, Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ(s->SS->selections().back(), (ui::Block{6, 5, 8, 5}));
  key(s, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(s->SS->selections().back(), (ui::Block{7, 5, 8, 5}));
  ASSERT_TRUE(s->requestClose());
}

// Shift+Up straight after a Shift+Enter that went back a row is a plain Up: the cursor goes up
// a row in edit mode and no block starts; the next Shift+Up grows a block.
TEST_F(TakeoffSheet, ShiftUpStraightAfterAShiftEnterBackARowMovesUp) {
  struct Case {
    SheetId sheet;
    ui::Cell back;  // where Shift+Enter from cell 3 of row 5 goes
  };
  for (const Case& c : {Case{SheetId::B9, {4, 103}}, Case{SheetId::C9, {4, 90}}, Case{SheetId::G9, {4, 295}},
                        Case{SheetId::S8, {4, 88}}, Case{SheetId::S9, {4, 96}}, Case{SheetId::S7, {4, 139}}}) {
    SCOPED_TRACE(sheetOf(c.sheet).code);
    tks::TakeoffScreen* s = open(c.sheet);
    ASSERT_TRUE(s);
    s->SS->setActiveCell({5, 3});
    key(s, Qt::Key_Return, Qt::ShiftModifier);
    ASSERT_EQ(s->SS->activeCell(), c.back);
    s->SS->setEditMode(false);
    key(s, Qt::Key_Up, Qt::ShiftModifier);
    EXPECT_EQ(s->SS->activeCell(), (ui::Cell{c.back.row - 1, c.back.col}));
    EXPECT_TRUE(s->SS->editMode());
    for (const ui::Block& b : s->SS->selections()) EXPECT_TRUE(b.top == b.bottom && b.left == b.right) << b.top;
    key(s, Qt::Key_Up, Qt::ShiftModifier);
    ASSERT_EQ(s->SS->selections().size(), 1u);
    EXPECT_EQ(s->SS->selections().back(), (ui::Block{c.back.row - 2, c.back.col, c.back.row - 1, c.back.col}));
    ASSERT_TRUE(s->requestClose());
    settle();
  }
}

// Any key between the Shift+Enter that went back a row and the Shift+Up ends that: the Shift+Up
// then grows a block from where the cursor is (F1's row list and F6's string input answered
// without a choice, the cursor staying); F7, which does nothing else, keeps it a plain Up.
TEST_F(TakeoffSheet, AKeyAfterTheShiftEnterBackARowLetsShiftUpGrowABlock) {
  struct Case {
    Qt::Key between;
    const char* dialog;  // the pop-up the key opens, answered without a choice
    bool block;
  };
  for (const Case& c : {Case{Qt::Key_F1, "Frm_H10_Sub", true}, Case{Qt::Key_F6, "Inp_HyoStr", true},
                        Case{Qt::Key_Delete, nullptr, true}, Case{Qt::Key_F7, "Inp_SeqNo", false}}) {
    SCOPED_TRACE(int(c.between));
    tks::TakeoffScreen* s = open(SheetId::C9);
    ASSERT_TRUE(s);
    s->SS->setActiveCell({5, 3});
    key(s, Qt::Key_Return, Qt::ShiftModifier);
    ASSERT_EQ(s->SS->activeCell(), (ui::Cell{4, 90}));
    ui::ScriptedDialogs dialogs;
    if (c.dialog && std::string_view(c.dialog) == "Frm_H10_Sub") dialogs.expectRun(QString::fromUtf8(c.dialog), 0);
    else if (c.dialog) dialogs.expectRun(QString::fromUtf8(c.dialog), QString());
    key(s, c.between);
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
    s->SS->setActiveCell({4, 90});
    key(s, Qt::Key_Up, Qt::ShiftModifier);
    if (c.block) {
      ASSERT_EQ(s->SS->selections().size(), 1u);
      EXPECT_EQ(s->SS->selections().back(), (ui::Block{3, 90, 4, 90}));
      EXPECT_EQ(s->SS->activeCell(), (ui::Cell{4, 90}));
    } else {
      EXPECT_EQ(s->SS->activeCell(), (ui::Cell{3, 90}));
    }
    ASSERT_TRUE(s->requestClose());
    settle();
  }
}

// F2 paints the selected rows in the main frame's tag colour (付箋色) as it stands when the key
// is pressed; the colour is stored with the records and F3 takes it off again.
TEST_F(TakeoffSheet, F2PaintsTheSelectedRowsInTheFramesTagColour) {
  std::int32_t tag = 65535;  // yellow
  ctx.tagColour = [&tag] { return tag; };
  std::vector<Cells> lines;
  for (int k = 1; k <= 6; ++k) lines.push_back({{3, "S" + std::to_string(k)}});
  store(SheetId::S9, lines);
  tks::TakeoffScreen* s = open(SheetId::S9);
  ASSERT_TRUE(s);
  s->SS->setActiveCell({3, 3});
  s->SS->select(ui::Block::rows(3, 5));
  key(s, Qt::Key_F2);
  EXPECT_EQ(s->SS->backColour(4, 10), QColor(255, 255, 0));
  tag = 32768;  // green, chosen with ▼ meanwhile
  s->SS->setActiveCell({6, 3});
  s->SS->select(ui::Block::rows(6, 6));
  key(s, Qt::Key_F2);
  EXPECT_EQ(s->SS->backColour(6, 10), QColor(0, 128, 0));
  s->SS->setActiveCell({5, 3});
  s->SS->select(ui::Block::rows(5, 5));
  key(s, Qt::Key_F3);
  EXPECT_EQ(s->SS->backColour(5, 10), QColor(Qt::white));
  ASSERT_TRUE(s->requestClose());
  settle();
  const auto records = stored(SheetId::S9);
  ASSERT_EQ(records.size(), 6u);
  EXPECT_EQ(records[2].colour, 65535);
  EXPECT_EQ(records[3].colour, 65535);
  EXPECT_EQ(records[4].colour, std::nullopt);
  EXPECT_EQ(records[5].colour, 32768);
}

// Every close saves the sheet as it stands without a question, also a value typed and not ended
// by Enter or one with a key refused after it; so does the close of "絵入力".
TEST_F(TakeoffSheet, ClosingSavesWhatIsTypedAsItStandsWithoutAsking) {
  tks::TakeoffScreen* s = open(SheetId::C9);
  ASSERT_TRUE(s);
  s->SS->setActiveCell({1, 20});
  type(s, QStringLiteral("1"));
  {
    ui::ScriptedMessages boxes;
    ASSERT_TRUE(s->requestClose());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  settle();
  EXPECT_EQ(lockHolder("柱拾い"), "");
  ASSERT_EQ(stored(SheetId::C9).size(), 1u);
  EXPECT_EQ(stored(SheetId::C9)[0].value(sheetOf(SheetId::C9), "台数"), "1 ");

  tks::TakeoffScreen* s8 = open(SheetId::S8);
  ASSERT_TRUE(s8);
  s8->SS->setActiveCell({1, 27});
  type(s8, QStringLiteral("1a"));  // the "a" refused (and said)
  {
    ui::ScriptedMessages boxes;
    ASSERT_TRUE(s8->requestClose());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  settle();
  ASSERT_EQ(stored(SheetId::S8).size(), 1u);
  EXPECT_EQ(stored(SheetId::S8)[0].value(sheetOf(SheetId::S8), "Ｘ方向"), "1     ");

  fakeFigure("Frm_H2_Sub", "C9");
  s = open(SheetId::C9);
  ASSERT_TRUE(s);
  s->SS->setActiveCell({1, 23});
  type(s, QStringLiteral("3"));
  {
    ui::ScriptedMessages boxes;
    s->FigureButton->click();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  settle();
  EXPECT_EQ(figureOpened, 1);
  EXPECT_EQ(stored(SheetId::C9)[0].value(sheetOf(SheetId::C9), "階高"), "3    ");
  tks::registerFigureScreen("Frm_H2_Sub", {});
}

// The buttons stand in a row above the sheet's heading, in each sheet's order from the left;
// 躯体区分名 shows the structure-division names beside the sheet, once.
TEST_F(TakeoffSheet, TheButtonsStandAboveTheSheetAndTheDivisionNamesOpenBesideIt) {
  project.exec("INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 躯体区分面積, 躯体区分容積, 選択区分) VALUES"
               " (1, '本体', 1, 1, 1)");
  const QStringList withFigure{"閉じる", "絵入力", "行追加", "上書", "一覧移動", "躯体区分名"};
  const QStringList withFixing{"閉じる", "絵入力", "行追加", "上書", "一覧移動", "列固定", "躯体区分名"};
  const QStringList plain{"閉じる", "行追加", "上書", "一覧移動", "躯体区分名"};
  const std::vector<std::pair<SheetId, QStringList>> cases = {{SheetId::B9, withFigure}, {SheetId::C9, withFigure},
                                                              {SheetId::G9, withFixing}, {SheetId::S8, plain},
                                                              {SheetId::S9, plain},      {SheetId::S7, withFixing}};
  for (const auto& [id, captions] : cases) {
    SCOPED_TRACE(sheetOf(id).code);
    tks::TakeoffScreen* s = open(id);
    ASSERT_TRUE(s);
    s->hostWindow()->resize(1366, 700);
    QApplication::processEvents();
    std::vector<QPushButton*> row;
    for (QPushButton* b : s->findChildren<QPushButton*>())
      if (b->isVisible()) row.push_back(b);
    std::sort(row.begin(), row.end(), [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
    QStringList shown;
    for (QPushButton* b : row) shown << b->text();
    EXPECT_EQ(shown, captions) << shown.join(",").toStdString();
    const int headingTop = s->vaSpread1->mapTo(s, QPoint(0, 0)).y();
    for (QPushButton* b : row) EXPECT_LE(b->mapTo(s, QPoint(0, b->height())).y(), headingTop) << b->text().toStdString();
    s->DivisionButton->click();
    s->DivisionButton->click();  // a second click while it is open does nothing
    int viewers = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->windowTitle() == QStringLiteral("躯体区分名称")) {
        ++viewers;
        if (id == SheetId::C9) tests::saveScreenshot(*w, "Frm_H2_division_names");
        w->close();
      }
    EXPECT_EQ(viewers, 1);
    settle();
    ASSERT_TRUE(s->requestClose());
    settle();
  }
}

TEST_F(TakeoffSheet, FigureInputIsRefusedWhileCommentLinesExist) {
  fakeFigure("Frm_H2_Sub", "C9");
  store(SheetId::C9, {{{3, "**"}, {5, "note"}}});
  tks::TakeoffScreen* s = open(SheetId::C9);
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->FigureButton->isEnabled());
  figureRefused(s);
  settle();
  EXPECT_EQ(figureOpened, 0);
  EXPECT_TRUE(frame.screens().isLoaded(QStringLiteral("Frm_H2")));
  EXPECT_FALSE(s->isHidden());
  EXPECT_EQ(lockHolder("柱拾い"), "admin");
  EXPECT_EQ(estimator::shell::menus::Gamen_FlagGet(project, 2), 0);
  // A save that fails hands nothing over: the figure screen would read the old table.
  project.exec("CREATE TRIGGER refuse BEFORE INSERT ON 柱拾い BEGIN SELECT RAISE(ABORT, 'read-only'); END");
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("エラーメッセージ"), QStringLiteral("read-only"), ui::Icon::Critical});
    EXPECT_FALSE(s->switchToFigure());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  project.exec("DROP TRIGGER refuse");
  EXPECT_EQ(figureOpened, 0);
  EXPECT_TRUE(frame.screens().isLoaded(QStringLiteral("Frm_H2")));
  EXPECT_EQ(lockHolder("柱拾い"), "admin");
  ASSERT_TRUE(s->requestClose());
  settle();
  EXPECT_EQ(lockHolder("柱拾い"), "");

  // Without comment lines the saved sheet and its lock go to the figure screen.
  store(SheetId::C9, {{{3, "T"}, {4, "X1"}}});
  s = open(SheetId::C9);
  ASSERT_TRUE(s);
  s->SS->setActiveCell({2, 4});
  type(s, QStringLiteral("C7"));
  EXPECT_TRUE(s->switchToFigure());
  settle();
  EXPECT_EQ(figureOpened, 1);
  EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_H2")));
  EXPECT_EQ(lockHolder("柱拾い"), "admin");
  EXPECT_EQ(estimator::shell::menus::Gamen_FlagGet(project, 2), 1);
  EXPECT_EQ(stored(SheetId::C9).size(), 2u);
  EXPECT_EQ(buttons.back(), "H2:1");
  tks::registerFigureScreen("Frm_H2_Sub", {});
}

TEST_F(TakeoffSheet, WallSheetLoadsEditsSavesAndKeepsItsFigureInputOff) {
  std::vector<Cells> lines;
  for (int k = 1; k <= 10; ++k) lines.push_back({{3, "W" + std::to_string(k)}, {11, " 1"}, {186, "  " + std::to_string(k + 10)}});
  store(SheetId::W9, lines);
  // Figure input chosen, but no figure screen yet: the opener opens the sheet.
  estimator::shell::menus::Gamen_FlagSet(project, 7, "1");
  tks::TakeoffScreen* s = open(SheetId::W9);
  ASSERT_TRUE(s);
  EXPECT_EQ(lockHolder("壁拾い"), "admin");
  EXPECT_EQ(buttons, std::vector<std::string>{"H7:1"});
  EXPECT_EQ(s->SS->rowCount(), 2 * 10 + 99);
  EXPECT_EQ(cells(s, 10, 1, 5), QStringLiteral("W9W10"));
  ASSERT_TRUE(s->FigureButton);
  EXPECT_FALSE(s->FigureButton->isEnabled());
  // The error list's way to a line: its sequence number in the last four cells.
  EXPECT_TRUE(s->Seq_Find(QStringLiteral("17")));
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{7, 3}));

  // Enter leaving an empty member kind puts a space into its first cell.
  s->SS->setActiveCell({12, 141});
  key(s, Qt::Key_Return);
  EXPECT_EQ(s->SS->text(12, 141), QStringLiteral(" "));
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{12, 143}));
  s->SS->setActiveCell({12, 152});
  key(s, Qt::Key_Return);
  EXPECT_EQ(s->SS->text(12, 151), QStringLiteral(" "));
  s->SS->setText(13, 3, QStringLiteral("*"));
  s->SS->setText(13, 4, QStringLiteral("*"));
  s->SS->setActiveCell({13, 161});
  key(s, Qt::Key_Return);
  EXPECT_EQ(s->SS->text(13, 161), QString());  // not in a comment line
  s->SS->setText(13, 3, QString());
  s->SS->setText(13, 4, QString());

  // Three lines copied and inserted at line 10: the old line 10 moves to 13.
  s->SS->setActiveCell({2, 3});
  s->SS->select(ui::Block::rows(2, 4));
  s->copy();
  EXPECT_EQ(cs::sheetCopyState().sheetCode, QStringLiteral("H7"));
  s->SS->setActiveCell({10, 3});
  s->insertCopiedLines();
  EXPECT_EQ(cells(s, 10, 3, 4), QStringLiteral("W2"));
  EXPECT_EQ(cells(s, 13, 3, 5), QStringLiteral("W10"));
  s->sheet()->undo();
  EXPECT_EQ(cells(s, 10, 3, 5), QStringLiteral("W10"));

  // Deleting five lines leaves never fewer than 26 rows.
  for (const auto& [rows, left] : {std::pair{30, 26}, std::pair{40, 35}}) {
    const int before = s->SS->rowCount();
    s->SS->setRowCount(rows);
    if (rows > before) s->sheet()->layout().prepareRows(*s->SS, before + 1, rows);
    s->SS->select(ui::Block::rows(20, 24));
    s->deleteLines();
    EXPECT_EQ(s->SS->rowCount(), left) << rows;
    EXPECT_EQ(cells(s, left, 1, 2), QStringLiteral("W9"));
  }
  EXPECT_EQ(cells(s, 10, 3, 5), QStringLiteral("W10"));

  s->FixButton->click();
  EXPECT_EQ(s->SS->frozenColumns(), 26);
  s->hostWindow()->resize(1366, 700);
  QApplication::processEvents();
  s->SS->setActiveCell({4, 185});
  QApplication::processEvents();
  tests::saveScreenshot(*s, "Frm_H7_frozen_at_185");

  // 上書 writes the table, the screen stays with its lock.
  s->SS->setActiveCell({11, 3});
  type(s, QStringLiteral("W11"));
  s->SaveButton->click();
  EXPECT_EQ(stored(SheetId::W9).size(), 11u);
  EXPECT_EQ(lockHolder("壁拾い"), "admin");
  ASSERT_TRUE(s->requestClose());
  settle();
  EXPECT_EQ(lockHolder("壁拾い"), "");
  EXPECT_EQ(buttons.back(), "H7:0");
  const auto records = stored(SheetId::W9);
  ASSERT_EQ(records.size(), 11u);
  EXPECT_EQ(records[10].value(sheetOf(SheetId::W9), "記号"), "W11     ");
  EXPECT_EQ(records[0].value(sheetOf(SheetId::W9), "階２"), "  ");
}

TEST_F(TakeoffSheet, WallFigureInputIsRefusedWhileCommentLinesExist) {
  fakeFigure("Frm_H7_Sub", "W9");
  store(SheetId::W9, {{{3, "**"}, {5, "note"}}});
  tks::TakeoffScreen* s = open(SheetId::W9);
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->FigureButton->isEnabled());
  s->SS->setActiveCell({2, 3});
  type(s, QStringLiteral("W1"));
  figureRefused(s);
  settle();
  EXPECT_EQ(figureOpened, 0);
  EXPECT_TRUE(frame.screens().isLoaded(QStringLiteral("Frm_H7")));
  EXPECT_EQ(lockHolder("壁拾い"), "admin");
  EXPECT_EQ(stored(SheetId::W9).size(), 2u);  // saved first
  EXPECT_EQ(estimator::shell::menus::Gamen_FlagGet(project, 7), 0);
  // Without the comment line the sheet and its lock go over, choice 7 becomes figure input.
  s->SS->select(ui::Block::rows(1, 1));
  s->deleteLines();
  EXPECT_TRUE(s->switchToFigure());
  settle();
  EXPECT_EQ(figureOpened, 1);
  EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_H7")));
  EXPECT_EQ(lockHolder("壁拾い"), "admin");
  EXPECT_EQ(estimator::shell::menus::Gamen_FlagGet(project, 7), 1);
  EXPECT_EQ(stored(SheetId::W9).size(), 1u);
  tks::registerFigureScreen("Frm_H7_Sub", {});
}

TEST_F(TakeoffSheet, SeqSearchAndColumnFixing) {
  store(SheetId::G9, {{{6, "G1"}, {297, "   5"}}, {{6, "G2"}, {297, "  12"}}});
  tks::TakeoffScreen* s = open(SheetId::G9);
  ASSERT_TRUE(s);
  {
    ui::ScriptedDialogs dialogs;
    dialogs.expectRun(QStringLiteral("Inp_SeqNo"), QStringLiteral("12"));
    key(s, Qt::Key_F7);
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  }
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{2, 3}));
  EXPECT_TRUE(s->Seq_Find(QStringLiteral("5")));
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{1, 3}));
  EXPECT_FALSE(s->Seq_Find(QStringLiteral("x")));
  // 列固定: 19 leading columns stay; pressed again, none.
  ASSERT_TRUE(s->FixButton);
  s->SS->setTopRow(40);
  s->FixButton->click();
  EXPECT_TRUE(s->columnsFixed());
  EXPECT_EQ(s->SS->frozenColumns(), 19);
  EXPECT_EQ(s->FixButton->text(), QStringLiteral("列固定解除"));
  EXPECT_EQ(s->SS->topRow(), 40);
  s->FixButton->click();
  EXPECT_EQ(s->SS->frozenColumns(), 0);
  EXPECT_EQ(s->FixButton->text(), QStringLiteral("列固定"));
  ASSERT_TRUE(s->requestClose());
  settle();
  tks::TakeoffScreen* s7 = open(SheetId::S7);
  ASSERT_TRUE(s7);
  s7->FixButton->click();
  EXPECT_EQ(s7->SS->frozenColumns(), 42);
  ASSERT_TRUE(s7->requestClose());
}

TEST_F(TakeoffSheet, ASaveThatFailsKeepsTheTableTheSheetAndTheLock) {
  store(SheetId::S8, {{{3, "OLD"}}});
  tks::TakeoffScreen* s = open(SheetId::S8);
  ASSERT_TRUE(s);
  project.exec("CREATE TRIGGER refuse BEFORE INSERT ON 礎版拾い BEGIN SELECT RAISE(ABORT, 'read-only'); END");
  s->SS->setActiveCell({2, 3});
  type(s, QStringLiteral("NEW"));
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("エラーメッセージ"), QStringLiteral("read-only"), ui::Icon::Critical});
    s->SaveButton->click();
    boxes.expect({QStringLiteral("エラーメッセージ"), QStringLiteral("read-only"), ui::Icon::Critical});
    EXPECT_FALSE(s->requestClose());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  settle();
  EXPECT_TRUE(frame.screens().isLoaded(QStringLiteral("Frm_H4")));
  EXPECT_FALSE(s->isHidden());
  EXPECT_EQ(lockHolder("礎版資料拾い"), "admin");
  ASSERT_EQ(stored(SheetId::S8).size(), 1u);
  EXPECT_EQ(cells(s, 2, 3, 5), QStringLiteral("NEW"));
  project.exec("DROP TRIGGER refuse");
  ASSERT_TRUE(s->requestClose());
  settle();
  EXPECT_EQ(stored(SheetId::S8).size(), 2u);
  EXPECT_EQ(lockHolder("礎版資料拾い"), "");
  EXPECT_EQ(buttons.back(), "H5:0");
}

TEST_F(TakeoffSheet, ALoadThatFailsShowsWhyOpensNothingAndLetsTheLockGo) {
  project.exec("ALTER TABLE 梁拾い RENAME TO 梁拾い_old");
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QStringLiteral("エラーメッセージ"), QString(), ui::Icon::Critical});
    openers.open(*estimator::app::openers::findOpener("Com_H3_Click"), ctx);
    settle();
    EXPECT_TRUE(boxes.verify()) << boxes.report();  // and no box of a save
  }
  EXPECT_FALSE(frame.screens().isLoaded(QStringLiteral("Frm_H3")));
  EXPECT_EQ(lockHolder("梁拾い"), "");
  EXPECT_TRUE(std::find(buttons.begin(), buttons.end(), "H3:1") == buttons.end());
  project.exec("ALTER TABLE 梁拾い_old RENAME TO 梁拾い");
}

TEST_F(TakeoffSheet, TheTakeoffMenuOfASheetOpensTheOthersThroughTheFrame) {
  tks::TakeoffScreen* s = open(SheetId::C9);
  ASSERT_TRUE(s);
  QStringList titles;
  for (QMenu* m : s->menus()) titles << m->title();
  EXPECT_EQ(titles, (QStringList{"ﾌｧｲﾙ(&F)", "編集(&E)", "概要(&G)", "基準(&S)", "ﾘｽﾄ(&L)", "拾い(&H)", "計算(&K)",
                                 "印刷(&P)", "ｵﾌﾟｼｮﾝ(&O)"}))
      << titles.join(",").toStdString();
  EXPECT_FALSE(s->menus().front()->menuAction()->isEnabled());
  // 概要 shows the six overview pages, not offered, before the storey table; ｵﾌﾟｼｮﾝ the two
  // imports, not offered, before the items it runs.
  const auto items = [](QMenu* m) {
    QStringList out;
    for (QAction* a : m->actions()) out << a->text() + (a->isEnabled() ? "" : "-");
    return out;
  };
  EXPECT_EQ(items(s->menus()[2]), (QStringList{"物件概要１-", "物件概要２-", "物件概要３-", "物件概要４-", "物件概要５-", "物件概要６-", "階基準"}));
  const QStringList options = items(s->menus()[8]);
  ASSERT_GE(options.size(), 3);
  EXPECT_EQ(options.mid(0, 2), (QStringList{"RCﾄﾞｯｷﾝｸﾞ(&D)...-", "仕上建具取込(&P)...-"}));
  EXPECT_EQ(options[2], QStringLiteral("エラーリスト表示(&E)..."));
  // 拾い → "G9 梁" runs the frame's command; the sheet's own item does too (the frame then finds
  // the sheet open and does nothing).
  QMenu* takeoffMenu = s->menus()[5];
  EXPECT_EQ(items(takeoffMenu).mid(0, 5), (QStringList{"B9 基礎", "C9 柱", "G9 梁", "S7 床１本", "S8 礎版資料"}));
  for (QAction* a : takeoffMenu->actions())
    if (a->text() == QStringLiteral("G9 梁")) a->trigger();
  EXPECT_EQ(commands, QStringList{QStringLiteral("Com_H3_Click")});
  ASSERT_TRUE(s->requestClose());
}

// ﾘｽﾄ offers the void-slab list on every sheet but W9's.
TEST_F(TakeoffSheet, TheListMenuOffersTheVoidListButOnW9) {
  for (const SheetId id : {SheetId::C9, SheetId::W9, SheetId::X9}) {
    tks::TakeoffScreen* s = open(id);
    ASSERT_TRUE(s);
    QStringList items;
    for (QAction* a : s->menus()[4]->actions()) items << a->text();
    EXPECT_EQ(items.mid(3, 2), id == SheetId::W9 ? (QStringList{"S1 床（一般）", "S3 床（汎用）"}) : (QStringList{"S1 床（一般）", "V1 ボイド"}))
        << items.join(",").toStdString();
    ASSERT_TRUE(s->requestClose());
  }
}

}  // namespace
