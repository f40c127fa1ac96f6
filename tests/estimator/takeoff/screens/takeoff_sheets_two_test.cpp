// The stairs (X9), misc-data (Z8), wall-type (WZ) and parapet (R9) sheets opened through the main
// frame's take-off commands: their typing maps with the untyped cells stepped over, WZ's two line
// kinds, the line commands between sheets, the saves and the locks.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include "estimator/shell/codingsheet/coding_sheet.h"
#include "estimator/takeoff/wall_type/wz_record.h"
#include "tests/estimator/takeoff/screens/takeoff_fixture.h"
#include "tests/support/screenshot.h"
#include "ui/grid/heading_strip.h"
#include "ui/testing/scripted_dialogs.h"

namespace {

using namespace tests;
namespace tk = estimator::takeoff;
namespace tks = estimator::takeoff::screens;
namespace cs = estimator::shell::codingsheet;
using tk::SheetId;

class TakeoffSheetTwo : public TakeoffScreens {};

// The row above the case's row is a line header.
std::function<void(tks::TakeoffScreen*)> belowHeader(std::function<void(tks::TakeoffScreen*)> keys) {
  return [keys](tks::TakeoffScreen* s) {
    const ui::Cell at = s->SS->activeCell();
    s->SS->setText(at.row - 1, 3, QStringLiteral("T"));
    keys(s);
  };
}

TEST_F(TakeoffSheetTwo, KeysTypeAndMoveByEachSheetsFields) {
  const auto shift = Qt::ShiftModifier;
  const auto enter = Qt::Key_Return;
  const std::vector<TypingCase> cases = {
      {"X9 typing in 71", SheetId::X9, {5, 71}, {}, typed("1"), 71, 71, "1", {5, 75}},
      {"X9 Backspace from 75", SheetId::X9, {5, 75}, {{75, "4"}}, typed("", Qt::Key_Backspace), 75, 75, " ", {5, 71}},
      {"X9 集計階 Enter", SheetId::X9, {5, 70}, {}, typed("2", enter), 70, 71, " 2", {5, 75}},
      {"X9 階１ B1 kept", SheetId::X9, {5, 11}, {{12, "1"}}, typed("b", enter), 11, 12, "B1", {5, 13}},
      {"X9 Right over the gap", SheetId::X9, {5, 71}, {}, typed("", Qt::Key_Right), 71, 71, " ", {5, 75}},
      {"X9 Shift+Enter in 3", SheetId::X9, {5, 3}, {}, typed("", enter, shift), 3, 3, " ", {4, 80}},
      {"X9 typing in 81", SheetId::X9, {5, 81}, {}, typed("1"), 81, 81, "1", {6, 3}},
      {"R9 typing in 54", SheetId::R9, {5, 54}, {}, typed("1"), 54, 54, "1", {5, 80}},
      {"R9 Right 54", SheetId::R9, {5, 54}, {}, typed("", Qt::Key_Right), 54, 54, " ", {5, 80}},
      {"R9 Left 80", SheetId::R9, {5, 80}, {}, typed("", Qt::Key_Left), 80, 80, " ", {5, 54}},
      {"R9 Backspace 80", SheetId::R9, {5, 80}, {{80, "4"}}, typed("", Qt::Key_Backspace), 80, 80, " ", {5, 54}},
      {"R9 集計階 Enter", SheetId::R9, {5, 53}, {}, typed("3", enter), 53, 54, " 3", {5, 80}},
      {"R9 ＩＤ Shift+Enter", SheetId::R9, {5, 80}, {}, typed("", enter, shift), 80, 80, " ", {5, 53}},
      {"R9 End", SheetId::R9, {5, 40}, {}, typed("", Qt::Key_End), 40, 40, " ", {5, 86}},
      {"R9 Delete 80", SheetId::R9, {5, 80}, {{80, "7"}}, typed("", Qt::Key_Delete), 80, 80, " ", {5, 80}},
      {"R9 Shift+Enter in 3", SheetId::R9, {5, 3}, {}, typed("", enter, shift), 3, 3, " ", {4, 85}},
      {"Z8 typing in 46", SheetId::Z8, {5, 46}, {}, typed("1"), 46, 46, "1", {5, 75}},
      {"Z8 倍数 Enter", SheetId::Z8, {5, 44}, {}, typed("2", enter), 44, 46, "  2", {5, 75}},
      {"Z8 部位 takes *", SheetId::Z8, {5, 3}, {}, typed("*b"), 3, 4, "*B", {5, 5}},
      {"Z8 Shift+Enter in 4", SheetId::Z8, {5, 4}, {}, typed("", enter, shift), 4, 4, " ", {4, 80}},
      {"WZ t upper-cases 4-15", SheetId::WZ, {5, 3}, {{4, "a"}, {15, "z"}, {16, "q"}}, typed("t"), 3, 16,
       "TA          Zq", {5, 4}},
      {"WZ element mark keeps case", SheetId::WZ, {5, 4}, {}, typed("ab"), 4, 5, "ab", {5, 6}},
      {"WZ header name upper-cased", SheetId::WZ, {5, 4}, {{3, "T"}}, typed("ab"), 4, 5, "AB", {5, 6}},
      {"WZ header name Enter", SheetId::WZ, {5, 5}, {{3, "T"}}, typed("", enter), 5, 5, " ", {5, 20}},
      {"WZ element 建具記号 Enter", SheetId::WZ, {5, 12}, {}, typed("", enter), 12, 12, " ", {5, 20}},
      {"WZ element 個所 Enter", SheetId::WZ, {5, 20}, {}, typed("2", enter), 20, 21, " 2", {5, 22}},
      {"WZ header 階１ takes B", SheetId::WZ, {5, 20}, {{3, "T"}, {21, "1"}}, typed("b", enter), 20, 21, "B1", {5, 22}},
      {"WZ element 個所 refuses B", SheetId::WZ, {5, 20}, {}, typed("b"), 20, 20, " ", {5, 20}},
      {"WZ element 補正指示 Enter", SheetId::WZ, {5, 22}, {}, typed("", enter), 22, 22, " ", {5, 26}},
      {"WZ header 通り倍数 Enter", SheetId::WZ, {5, 24}, {{3, "T"}}, typed("2", enter), 24, 25, " 2", {5, 26}},
      {"WZ 左端部タイプ Shift+Enter", SheetId::WZ, {5, 26}, {}, typed("", enter, shift), 26, 26, " ", {5, 22}},
      {"WZ element ＩＤ Enter", SheetId::WZ, {5, 99}, {}, typed("7", enter), 99, 103, "    7", {6, 3}},
      {"WZ header ＩＤ Enter", SheetId::WZ, {5, 99}, {{3, "T"}}, typed("7", enter), 99, 103, "    7", {5, 104}},
      {"WZ element 集計階 from 96", SheetId::WZ, {5, 96}, {}, typed("", enter), 96, 96, " ", {5, 97}},
      {"WZ Shift+Enter up to an element", SheetId::WZ, {5, 3}, {}, typed("", enter, shift), 3, 3, " ", {4, 99}},
      {"WZ Shift+Enter up to a header", SheetId::WZ, {5, 3}, {}, belowHeader(typed("", enter, shift)), 3, 3, " ",
       {4, 108}},
      {"WZ typing in 109", SheetId::WZ, {5, 109}, {}, typed("1"), 109, 109, "1", {6, 3}},
      // In R9's bar details (clicked into, never typed) Enter and Shift+Enter go back to the
      // line's first field.
      {"R9 Enter in the bar details", SheetId::R9, {5, 60}, {}, typed("", enter), 60, 60, " ", {5, 3}},
      {"R9 Shift+Enter in the bar details", SheetId::R9, {5, 75}, {}, typed("", enter, shift), 75, 75, " ", {5, 3}},
  };
  runTypingCases(cases);
}

TEST_F(TakeoffSheetTwo, EachOpensUnderItsLockAndSavesOnClosing) {
  struct Case {
    SheetId id;
    const char* table;
    const char* enabling;
    bool figure;
  };
  const Case cases[] = {{SheetId::X9, "階段拾い", "H9", true},
                        {SheetId::Z8, "雑資料拾い", "H10", false},
                        {SheetId::WZ, "壁式拾い", "H8", false},
                        {SheetId::R9, "パラペット拾い", "H14", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.table);
    buttons.clear();
    tks::TakeoffScreen* s = open(c.id);
    ASSERT_TRUE(s);
    EXPECT_EQ(lockHolder(c.table), "admin");
    EXPECT_EQ(buttons, std::vector<std::string>{std::string(c.enabling) + ":1"});
    EXPECT_EQ(s->SS->rowCount(), 101);
    EXPECT_EQ(bool(s->FigureButton), c.figure);
    if (s->FigureButton) {
      EXPECT_FALSE(s->FigureButton->isEnabled());  // until its figure screen is registered
    }
    s->SS->setActiveCell({1, 4});
    type(s, QStringLiteral("K1"));
    ASSERT_TRUE(s->requestClose());
    settle();
    EXPECT_EQ(lockHolder(c.table), "");
    EXPECT_EQ(stored(c.id).size(), 1u);
  }
}

TEST_F(TakeoffSheetTwo, WallTypeLinesKeepOnlyTheirOwnKindsFields) {
  tks::TakeoffScreen* s = open(SheetId::WZ);
  ASSERT_TRUE(s);
  type(s, QStringLiteral("tx1"));
  s->SS->setActiveCell({1, 20});
  type(s, QStringLiteral("2"));
  key(s, Qt::Key_Return);
  s->SS->setActiveCell({2, 4});
  type(s, QStringLiteral("w1"));
  s->SS->setActiveCell({2, 20});
  type(s, QStringLiteral("3"));
  key(s, Qt::Key_Return);
  s->hostWindow()->resize(1360, 560);
  QApplication::processEvents();
  tests::saveScreenshot(*s, "Frm_H11");
  ASSERT_TRUE(s->requestClose());
  settle();
  const auto rows = tk::wall_type::readWz(project);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].kind, tk::wall_type::WzKind::LineHeader);
  EXPECT_EQ(rows[0].value("通り名"), "X1          ");
  EXPECT_EQ(rows[0].value("階１"), " 2");
  EXPECT_EQ(rows[0].value("記号"), "        ");
  EXPECT_EQ(rows[1].kind, tk::wall_type::WzKind::Element);
  EXPECT_EQ(rows[1].value("記号"), "w1      ");
  EXPECT_EQ(rows[1].value("個所"), " 3");
  EXPECT_EQ(rows[1].value("階１"), "  ");

  tks::TakeoffScreen* again = open(SheetId::WZ);
  ASSERT_TRUE(again);
  EXPECT_EQ(cells(again, 1, 1, 25), QStringLiteral("WZTX1               2    "));
  EXPECT_EQ(cells(again, 2, 1, 25), QStringLiteral("WZ w1               3    "));
  ASSERT_TRUE(again->requestClose());
}

TEST_F(TakeoffSheetTwo, LineCommandsKeepToTheirSheetAndItsMinimumRows) {
  // Whole lines copied on the wall sheet do not land on the stairs sheet.
  tks::TakeoffScreen* w9 = open(SheetId::W9);
  ASSERT_TRUE(w9);
  w9->SS->setText(1, 3, QStringLiteral("W"));
  w9->SS->setActiveCell({1, 3});
  w9->SS->select(ui::Block::rows(1, 1));
  w9->copy();
  ASSERT_TRUE(w9->requestClose());
  settle();

  std::vector<Cells> lines;
  for (int k = 1; k <= 20; ++k) lines.push_back({{3, "M" + std::to_string(k)}});
  store(SheetId::X9, lines);
  tks::TakeoffScreen* s = open(SheetId::X9);
  ASSERT_TRUE(s);
  const int rows = s->SS->rowCount();
  s->SS->setActiveCell({1, 3});
  s->SS->select(ui::Block::rows(1, 1));
  s->paste();
  s->insertCopiedLines();
  EXPECT_EQ(s->SS->rowCount(), rows);
  EXPECT_EQ(cells(s, 1, 3, 4), QStringLiteral("M1"));

  // Three lines copied: pasted at 10 they fill 10-12; inserted at 10 the old 10 goes to 13.
  s->SS->setActiveCell({5, 3});
  s->SS->select(ui::Block::rows(5, 7));
  s->copy();
  s->SS->setActiveCell({10, 3});
  s->SS->select(ui::Block::rows(10, 10));
  s->paste();
  EXPECT_EQ(cells(s, 10, 3, 4), QStringLiteral("M5"));
  EXPECT_EQ(cells(s, 12, 3, 4), QStringLiteral("M7"));
  EXPECT_EQ(cells(s, 13, 3, 5), QStringLiteral("M13"));
  s->sheet()->undo();
  s->SS->setActiveCell({10, 3});
  s->insertCopiedLines();
  EXPECT_EQ(cells(s, 10, 3, 4), QStringLiteral("M5"));
  EXPECT_EQ(cells(s, 13, 3, 5), QStringLiteral("M10"));

  // Deleting 5 of 30 rows leaves 26, 5 of 40 leaves 35.
  for (const auto& [before, after] : {std::pair{30, 26}, std::pair{40, 35}}) {
    s->SS->setRowCount(before);
    s->sheet()->layout().prepareRows(*s->SS, 1, before);
    s->SS->select(ui::Block::rows(1, 5));
    s->deleteLines();
    EXPECT_EQ(s->SS->rowCount(), after) << before;
    EXPECT_EQ(cells(s, after, 1, 2), QStringLiteral("X9"));
  }
  ASSERT_TRUE(s->requestClose());
}

// On the wall, stairs, misc-data, wall-type and parapet sheets the code letters and the SEQ are
// the sheet's own: locked, the SEQ pale yellow; typing there writes nothing, F2 leaves the SEQ
// pale yellow, and the stored SEQ stays as loaded.
TEST_F(TakeoffSheetTwo, TheCodeLettersAndTheSeqAreLockedAndTheSeqPaleYellow) {
  std::int32_t tag = 65535;  // yellow
  ctx.tagColour = [&tag] { return tag; };
  const QColor paleYellow(255, 255, 192);
  for (const SheetId id : {SheetId::W9, SheetId::X9, SheetId::Z8, SheetId::WZ, SheetId::R9}) {
    const tk::TakeoffSheet& sheet = tk::takeoffSheet(id);
    SCOPED_TRACE(sheet.code);
    const int seq = sheet.layout.seqCell();
    ASSERT_EQ(seq, sheet.cells() - 3);
    store(id, {{{3, "A1"}, {seq, "   5"}}});
    tks::TakeoffScreen* s = open(id);
    ASSERT_TRUE(s);
    for (const int row : {1, 50, s->SS->rowCount()}) {
      for (int c = 1; c <= 2; ++c) EXPECT_TRUE(s->SS->isLocked(row, c)) << row << " " << c;
      for (int c = seq; c <= sheet.cells(); ++c) {
        EXPECT_TRUE(s->SS->isLocked(row, c)) << row << " " << c;
        EXPECT_EQ(s->SS->backColour(row, c), paleYellow) << row << " " << c;
      }
      EXPECT_FALSE(s->SS->isLocked(row, 3)) << row;
    }
    s->SS->setActiveCell({1, seq + 3});
    type(s, QStringLiteral("7"));
    s->SS->setActiveCell({1, 1});
    type(s, QStringLiteral("x"));
    EXPECT_EQ(cells(s, 1, 1, 2), QString::fromStdString(sheet.code));
    EXPECT_EQ(cells(s, 1, seq, seq + 3), QStringLiteral("   5"));
    s->SS->setActiveCell({1, 3});
    s->SS->select(ui::Block::rows(1, 1));
    key(s, Qt::Key_F2);
    EXPECT_EQ(s->SS->backColour(1, 5), QColor(255, 255, 0));
    EXPECT_EQ(s->SS->backColour(1, seq), paleYellow);
    s->sheet()->undo();
    EXPECT_EQ(s->SS->backColour(1, seq), paleYellow);
    EXPECT_TRUE(s->SS->isLocked(1, 1));
    if (id == SheetId::X9) {
      s->hostWindow()->resize(1366, 560);
      s->SS->setLeftColumn(50);
      QApplication::processEvents();
      tests::saveScreenshot(*s, "Frm_H8_code_and_seq");
    }
    ASSERT_TRUE(s->requestClose());
    settle();
    const auto records = stored(id);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].value(sheet, "ＳＥＱ"), "   5");
  }
}

// The parapet sheet keeps a line's bar entries (cells 55-79, from the figure screen or the plan
// import) in cells nobody types: whole lines pasted or inserted as copies take them along, so a
// pasted line never keeps the bar entries of the line it replaced.
TEST_F(TakeoffSheetTwo, ParapetLinesCopiedWholeTakeTheirBarEntries) {
  store(SheetId::R9, {{{3, "P1"}, {27, " 3000"}, {55, "ABC"}, {58, "D"}, {59, "13"}, {78, " 2"}},
                      {{3, "P2"}, {27, " 4000"}}});
  ASSERT_EQ(stored(SheetId::R9).at(0).value(tk::takeoffSheet(SheetId::R9), "名称"), "ABC");
  tks::TakeoffScreen* s = open(SheetId::R9);
  ASSERT_TRUE(s);
  ASSERT_EQ(cells(s, 1, 55, 59), QStringLiteral("ABCD1"));
  // P2 pasted over P1: P1's bars go with it.
  s->SS->setActiveCell({2, 3});
  s->SS->select(ui::Block::rows(2, 2));
  s->copy();
  s->SS->setActiveCell({1, 3});
  s->SS->select(ui::Block::rows(1, 1));
  s->paste();
  EXPECT_EQ(cells(s, 1, 3, 4), QStringLiteral("P2"));
  EXPECT_EQ(cells(s, 1, 55, 59), QStringLiteral("     "));
  s->sheet()->undo();
  EXPECT_EQ(cells(s, 1, 55, 59), QStringLiteral("ABCD1"));
  // P1 pasted over P2 and inserted as a copy before it: each copy carries P1's bars.
  s->SS->setActiveCell({1, 3});
  s->SS->select(ui::Block::rows(1, 1));
  s->copy();
  s->SS->setActiveCell({2, 3});
  s->SS->select(ui::Block::rows(2, 2));
  s->paste();
  s->SS->setActiveCell({2, 3});
  s->insertCopiedLines();
  ASSERT_TRUE(s->requestClose());
  settle();
  const tk::TakeoffSheet& r9 = tk::takeoffSheet(SheetId::R9);
  const auto records = stored(SheetId::R9);
  ASSERT_EQ(records.size(), 3u);
  for (const auto& r : records) {
    SCOPED_TRACE(r.key);
    EXPECT_EQ(r.value(r9, "記号"), "P1      ");
    EXPECT_EQ(r.value(r9, "名称"), "ABC");
    EXPECT_EQ(r.value(r9, "径１"), "13");
    EXPECT_EQ(r.value(r9, "個所"), " 2");
  }
}

// F1 and F6 act whatever modifier comes with them: the row list, the string input.
TEST_F(TakeoffSheetTwo, FunctionKeysActWithShiftOrCtrlToo) {
  tks::TakeoffScreen* s = open(SheetId::W9);
  ASSERT_TRUE(s);
  for (const Qt::KeyboardModifiers m : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier),
                                        Qt::KeyboardModifiers(Qt::ControlModifier)}) {
    SCOPED_TRACE(int(m));
    s->SS->setActiveCell({4, 15});
    {
      ui::ScriptedDialogs dialogs;
      dialogs.expectRun(QStringLiteral("Inp_HyoStr"), QStringLiteral("AB"));
      key(s, Qt::Key_F6, m);
      EXPECT_TRUE(dialogs.verify()) << dialogs.report();
    }
    EXPECT_EQ(cells(s, 4, 15, 16), QStringLiteral("AB"));
    s->SS->setText(4, 15, QString());
    s->SS->setText(4, 16, QString());
    {
      ui::ScriptedDialogs dialogs;
      dialogs.expectRun(QStringLiteral("Frm_H10_Sub"), 0);
      key(s, Qt::Key_F1, m);
      EXPECT_TRUE(dialogs.verify()) << dialogs.report();
    }
  }
  ASSERT_TRUE(s->requestClose());
}

// While the wall sheet's columns are fixed, a red line of two pixels marks their edge in the
// heading, and a resize scrolls the sheet back to its first column after them.
TEST_F(TakeoffSheetTwo, FixedColumnsShowTheirEdgeAndAResizeScrollsBack) {
  tks::TakeoffScreen* s = open(SheetId::W9);
  ASSERT_TRUE(s);
  s->hostWindow()->resize(1300, 600);
  QApplication::processEvents();
  const auto edgeColour = [s] {
    const QRect last = s->vaSpread1->bandRect(1, ui::HeadingBand{26, 26, QString()});
    const QImage strip = s->vaSpread1->grab().toImage();
    const int y = strip.height() / 2;
    return std::pair{strip.pixelColor(last.right(), y), strip.pixelColor(last.right() + 1, y)};
  };
  EXPECT_NE(edgeColour().first, QColor(Qt::red));
  s->FixButton->click();
  QApplication::processEvents();
  EXPECT_EQ(edgeColour().first, QColor(Qt::red));
  EXPECT_EQ(edgeColour().second, QColor(Qt::red));
  s->SS->setLeftColumn(150);
  QApplication::processEvents();
  EXPECT_GT(s->SS->leftColumn(), 27);
  s->hostWindow()->resize(1200, 560);
  QApplication::processEvents();
  EXPECT_EQ(s->SS->leftColumn(), 27);
  tests::saveScreenshot(*s, "Frm_H7_fixed");
  s->FixButton->click();
  QApplication::processEvents();
  EXPECT_NE(edgeColour().first, QColor(Qt::red));
  ASSERT_TRUE(s->requestClose());
}

}  // namespace

namespace {

// Restored from maximised (or never maximised), each sheet's window has its own width: the wall
// sheet's fields need 1331 pixels, the wall-type sheet's 1057; all are 627 high.
TEST_F(TakeoffSheetTwo, EachSheetOpensInItsOwnSize) {
  for (const auto& [id, width] : {std::pair{SheetId::W9, 1331}, std::pair{SheetId::WZ, 1057}, std::pair{SheetId::X9, 1018},
                                  std::pair{SheetId::Z8, 1018}, std::pair{SheetId::R9, 1018}}) {
    const tk::TakeoffSheet& sheet = tk::takeoffSheet(id);
    SCOPED_TRACE(sheet.code);
    tks::TakeoffScreen screen(ctx, sheet);
    EXPECT_EQ(screen.size(), QSize(width, 627));
  }
}

}  // namespace


namespace {

// A line command that inserts or deletes lines leaves the cursor on its place, its row number:
// 行挿入 puts it on the blank line standing there now (the one typed into next), the picked
// lines staying picked; 行削除 and 切り取り on the line that came up into the place.
TEST_F(TakeoffSheetTwo, LineCommandsLeaveTheCursorOnItsPlace) {
  const struct {
    const char* name;
    std::function<void(tks::TakeoffScreen*)> command;
    const char* mark;  // cells 3-4 of the cursor's line after it
    std::vector<ui::Block> picked;
  } cases[] = {
      {"行挿入(空白)", [](tks::TakeoffScreen* s) { s->insertBlankLines(); }, "  ", {ui::Block::rows(5, 6)}},
      {"行削除", [](tks::TakeoffScreen* s) { s->deleteLines(); }, "M8", {}},
      {"切り取り", [](tks::TakeoffScreen* s) { s->cut(); }, "M8", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Cells> lines;
    for (int k = 1; k <= 8; ++k) lines.push_back({{3, "M" + std::to_string(k)}});
    store(SheetId::X9, lines);
    tks::TakeoffScreen* s = open(SheetId::X9);
    ASSERT_TRUE(s);
    // Lines 5-6 picked by their headings, the cursor on line 6 (where a Shift+Down left it).
    s->SS->setActiveCell({6, 3});
    s->SS->select(ui::Block::rows(5, 6));
    c.command(s);
    EXPECT_EQ(s->SS->activeCell(), (ui::Cell{6, 3}));
    EXPECT_EQ(cells(s, 6, 3, 4), QString::fromUtf8(c.mark));
    EXPECT_EQ(s->SS->selections(), c.picked);
    ASSERT_TRUE(s->requestClose());
    settle();
  }
}

// Shift with an arrow starts the keyboard block from the blocks picked: each edge the largest
// that edge has among them, the cursor the anchor; Up and Down move the top edge while it lies
// above the anchor row and the bottom edge does not, else the bottom edge (Left and Right the
// same with the columns).
TEST_F(TakeoffSheetTwo, ShiftArrowsStartTheBlockFromTheLargestEdgesOfThePickedBlocks) {
  const struct {
    const char* name;
    SheetId id;
    ui::Cell cursor;
    std::vector<ui::Block> picked;
    std::vector<Qt::Key> keys;
    ui::Block block;
  } cases[] = {
      {"X9 two blocks, Down", SheetId::X9, {2, 5}, {{2, 5, 3, 6}, {7, 3, 8, 4}}, {Qt::Key_Down}, {7, 5, 9, 6}},
      {"R9 two blocks, Right", SheetId::R9, {2, 5}, {{2, 5, 3, 6}, {7, 3, 8, 4}}, {Qt::Key_Right}, {7, 5, 8, 7}},
      {"X9 one block, Up twice", SheetId::X9, {6, 5}, {{6, 5, 6, 5}}, {Qt::Key_Up, Qt::Key_Up}, {4, 5, 6, 5}},
      {"R9 one block, Up twice and Down", SheetId::R9, {6, 5}, {{6, 5, 6, 5}}, {Qt::Key_Up, Qt::Key_Up, Qt::Key_Down},
       {5, 5, 6, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    tks::TakeoffScreen* s = open(c.id);
    ASSERT_TRUE(s);
    s->SS->setActiveCell(c.cursor);
    s->SS->select(c.picked.front());
    for (std::size_t i = 1; i < c.picked.size(); ++i) s->SS->addSelection(c.picked[i]);
    for (const Qt::Key k : c.keys) key(s, k, Qt::ShiftModifier);
    EXPECT_EQ(s->SS->selections(), std::vector<ui::Block>{c.block});
    EXPECT_EQ(s->SS->activeCell(), c.cursor);
    ASSERT_TRUE(s->requestClose());
    settle();
  }
}

}  // namespace
