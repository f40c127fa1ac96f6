// The general-purpose floor list sheet, opened through the main frame's "S3 床（汎用）" command:
// typing by the field table, lines deleted, the save of every close in one transaction, the
// reopened sheet with its colours, the SEQ search, lock 18.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTableView>

#include "estimator/lists/floor_general/floor_general_list.h"
#include "estimator/lists/floor_general/screens/frm_l5.h"
#include "estimator/lists/floor_general/screens/register_screens.h"
#include "estimator/shell/codingsheet/row_colours.h"
#include "tests/estimator/lists/common/menu_bar.h"
#include "tests/estimator/lists/common/sheet_fixture.h"
#include "tests/estimator/project/header/screens/screen_fixture.h"
#include "tests/support/screenshot.h"
#include "ui/testing/scripted_messages.h"
#include "ui/testing/typing.h"

namespace {

using namespace tests;
namespace fg = estimator::lists::floor_general;
namespace common = estimator::lists::common;
using fg::screens::Frm_L5;

class GeneralSheet : public ListSheetFixture<ScreenFixture, Frm_L5> {
 protected:
  GeneralSheet() {
    fg::screens::registerScreens(openers);
    frame.show();
  }
  Frm_L5* open() { return openSheet("Com_L5_Click", "Frm_L5"); }
  void storeLines(int n) {
    std::vector<common::ListMark> lines;
    const auto fields = estimator::shell::records::storedFields(fg::generalRecordLayout());
    for (int k = 1; k <= n; ++k) {
      common::ListMark m;
      m.key = k;
      m.values.assign(fields.size(), "");
      m.values[std::size_t(fg::generalTable().column("記号"))] = "S" + std::to_string(k);
      m.values[std::size_t(fg::generalTable().column("ＳＥＱ"))] = (k < 10 ? "   " : "  ") + std::to_string(k);
      lines.push_back(std::move(m));
    }
    common::writeListTable(project, fg::generalTable(), lines);
  }
  std::vector<common::ListMark> stored() { return common::readListTable(project, fg::generalTable()); }
};

TEST_F(GeneralSheet, TypedLinesAreSavedOnClosingAndReopenWithTheirColour) {
  Frm_L5* s = open();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->windowTitle(), QStringLiteral("床汎用リスト"));
  EXPECT_EQ(lockHolder("床汎用リスト"), "admin");
  EXPECT_EQ(buttons, std::vector<std::string>{"L5:1"});
  EXPECT_EQ(s->SS->rowCount(), 101);
  EXPECT_EQ(cells(s, 101, 1, 2), QStringLiteral("S3"));
  EXPECT_TRUE(s->Command2->isHidden());  // no overview: no "絵入力"
  EXPECT_EQ(openThrough<Frm_L5>("Com_L5_Click", "Frm_L5"), nullptr);

  type(s, QStringLiteral("tA"));  // 部位 takes "T" (upper-cased), "A" goes to 記号
  EXPECT_EQ(cells(s, 1, 3, 4), QStringLiteral("TA"));
  s->SS->setActiveCell({1, 3});
  type(s, QStringLiteral("x"));
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{1, 3}));  // refused: the cursor stays
  s->SS->setActiveCell({1, 12});
  type(s, QStringLiteral("b"));
  EXPECT_EQ(cells(s, 1, 12, 12), QStringLiteral("B"));
  s->SS->setActiveCell({1, 14});
  type(s, QStringLiteral("c"));
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{1, 14}));
  // "15" in 資料面積, Enter: right-justified, on to 小口型枠.
  s->SS->setActiveCell({1, 23});
  type(s, QStringLiteral("15"));
  key(s, Qt::Key_Return);
  EXPECT_EQ(cells(s, 1, 23, 28), QStringLiteral("    15"));
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{1, 29}));
  // 継手箇所 keeps "1 " as typed.
  s->SS->setActiveCell({1, 51});
  type(s, QStringLiteral("1"));
  s->SS->setActiveCell({1, 51});
  key(s, Qt::Key_Return);
  EXPECT_EQ(cells(s, 1, 51, 52), QStringLiteral("1 "));
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{1, 53}));
  // 記号印刷 leads to the next line's 部位; Shift+Enter there back to 記号印刷, in 記号 to 部位.
  s->SS->setActiveCell({1, 60});
  type(s, QStringLiteral("1"));
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{2, 3}));
  key(s, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{1, 60}));
  s->SS->setActiveCell({1, 3});
  key(s, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{1, 3}));  // row 1: nowhere to go
  s->SS->setActiveCell({1, 6});
  key(s, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{1, 3}));
  // Beyond the fields Enter and Shift+Enter go back to the line's first field.
  for (int cell : {70, 81})
    for (bool shift : {false, true}) {
      s->SS->setActiveCell({2, cell});
      key(s, Qt::Key_Return, shift ? Qt::ShiftModifier : Qt::NoModifier);
      EXPECT_EQ(s->SS->activeCell(), (ui::Cell{2, 3})) << cell << (shift ? " shift" : "");
    }
  // A bar item on line 4 after two blank lines; line 1 coloured.
  s->SS->setActiveCell({4, 34});
  type(s, QStringLiteral("top"));
  s->SS->select(ui::Block::rows(1, 1));
  key(s, Qt::Key_F2);
  const QColor colour = s->SS->backColour(1, 1);
  EXPECT_NE(colour, QColor(Qt::white));
  s->SS->clearSelection();
  s->hostWindow()->resize(1300, 560);
  s->SS->setActiveCell({4, 37});
  QApplication::processEvents();
  tests::saveScreenshot(*s, "Frm_L5");

  ASSERT_TRUE(s->requestClose());
  settle();
  EXPECT_EQ(lockHolder("床汎用リスト"), "");
  const auto lines = stored();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].key, 2);
  EXPECT_EQ(fg::generalValue(lines[0], "部位"), "T");
  EXPECT_EQ(fg::generalValue(lines[0], "記号"), "A       ");
  EXPECT_EQ(fg::generalValue(lines[0], "階１"), "B ");
  EXPECT_EQ(fg::generalValue(lines[0], "資料面積"), "    15");
  EXPECT_EQ(fg::generalValue(lines[0], "記号印刷"), "1");
  EXPECT_EQ(fg::generalValue(lines[1], "名称"), "TOP");
  EXPECT_EQ(lines[0].colour, estimator::shell::codingsheet::colourNumber(colour));
  EXPECT_EQ(lines[1].colour, std::nullopt);

  Frm_L5* again = open();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->SS->rowCount(), 4 + 99);  // twice the stored lines before the blank ones
  EXPECT_EQ(again->SS->backColour(1, 5), colour);
  EXPECT_EQ(cells(again, 2, 34, 36), QStringLiteral("TOP"));
  ASSERT_TRUE(again->requestClose());
}

// The edit menu reads the sheet's own captions; "V1 ボイド" is offered with or without the
// void-slab option.
// A field typed full sends the cursor on by itself; the Enter typed straight after is the Enter
// of the field the cursor went to and moves on from it.
TEST_F(GeneralSheet, AnEnterAfterAFieldTypedFullIsTheNextFields) {
  Frm_L5* s = open();
  ASSERT_TRUE(s);
  runTypedFullCases(s, {
                           {"部位: Enter from 記号", 1, 3, "T", 1, 12},
                           {"コンクリート強度: Enter from 型枠種別", 1, 16, "A", 1, 18},
                           {"厚 typed full: Enter from 資料面積", 1, 19, "1500", 1, 29},
                       });
  ASSERT_TRUE(s->requestClose());
}

TEST_F(GeneralSheet, TheMenusReadTheSheetsOwnCaptions) {
  ctx.voidSlabOption = false;
  Frm_L5* s = open();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->mnuInsertBlank->text(), QStringLiteral("行挿入(空白)(&H)"));
  EXPECT_EQ(s->mnuInsertCopy->text(), QStringLiteral("行挿入（ｺﾋﾟｰ）(&I)"));
  EXPECT_EQ(s->mnuInsertCopy->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_I));
  ASSERT_TRUE(s->mnuVoidList);
  EXPECT_TRUE(s->mnuVoidList->isVisible());
  tests::lists::expectGreyedFrameMenus(*s, /*simple=*/false, /*ownEdit=*/true);
  ASSERT_TRUE(s->requestClose());
}

// A block of cells pasted with the active line below the selection's top goes from the active
// line to the selection's last line; lines copied whole land from the active line.
TEST_F(GeneralSheet, APasteStartsAtTheActiveLine) {
  Frm_L5* s = open();
  ASSERT_TRUE(s);
  for (int c = 12; c <= 14; ++c) s->SS->setText(1, c, QString::number(c - 11));
  s->SS->setActiveCell({1, 12});
  s->SS->select(ui::Block{1, 12, 1, 14});
  s->copy();
  s->SS->setActiveCell({5, 12});
  s->SS->select(ui::Block{3, 12, 5, 14});
  s->paste();
  EXPECT_EQ(s->SS->text(5, 12) + s->SS->text(5, 13) + s->SS->text(5, 14), QStringLiteral("123"));
  EXPECT_TRUE(s->SS->text(3, 12).trimmed().isEmpty());
  s->SS->setActiveCell({1, 3});
  s->SS->select(ui::Block::rows(1, 1));
  s->copy();
  s->SS->setActiveCell({9, 3});
  s->SS->select(ui::Block::rows(7, 9));
  s->paste();
  EXPECT_EQ(s->SS->text(9, 12), QStringLiteral("1"));
  EXPECT_TRUE(s->SS->text(7, 12).trimmed().isEmpty());
  ASSERT_TRUE(s->requestClose());
}

TEST_F(GeneralSheet, DeletingLinesKeeps26AndTheSeqSearchFindsALine) {
  storeLines(20);
  Frm_L5* s = open();
  ASSERT_TRUE(s);
  EXPECT_EQ(s->SS->rowCount(), 40 + 99);
  EXPECT_TRUE(s->Seq_Find(QStringLiteral("12")));
  EXPECT_EQ(s->SS->activeCell(), (ui::Cell{12, 3}));
  EXPECT_FALSE(s->Seq_Find(QStringLiteral("21")));
  {
    ui::ScriptedMessages boxes;
    boxes.expect({QString(), QStringLiteral("行目までを削除します。よろしいですか？")}, ui::Answer::Yes);
    s->SS->select(ui::Block::rows(21, s->SS->rowCount()));
    s->deleteLines();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(s->SS->rowCount(), 26);
  EXPECT_EQ(cells(s, 26, 1, 2), QStringLiteral("S3"));
  EXPECT_EQ(cells(s, 20, 4, 6), QStringLiteral("S20"));
  ASSERT_TRUE(s->requestClose());
  EXPECT_EQ(stored().size(), 20u);
}

TEST_F(GeneralSheet, ASaveThatFailsKeepsTheTableTheSheetAndTheLock) {
  storeLines(2);
  Frm_L5* s = open();
  ASSERT_TRUE(s);
  s->SS->setActiveCell({1, 4});
  type(s, QStringLiteral("X"));
  project.exec("CREATE TRIGGER no_rows BEFORE INSERT ON 床汎用リスト BEGIN SELECT RAISE(ABORT, 'read-only'); END");
  {
    ui::ScriptedMessages boxes;
    boxes.expect({});
    EXPECT_FALSE(s->requestClose());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
  }
  EXPECT_EQ(fg::generalValue(stored()[0], "記号"), "S1      ");
  EXPECT_EQ(lockHolder("床汎用リスト"), "admin");
  EXPECT_EQ(cells(s, 1, 4, 5), QStringLiteral("X1"));
  project.exec("DROP TRIGGER no_rows");
  ASSERT_TRUE(s->requestClose());
  EXPECT_EQ(fg::generalValue(stored()[0], "記号"), "X1      ");
}

}  // namespace
