// The demo sheet end to end: typing, the leave-cell check, the clipboard, undo and a question
// box, driven by keys as a user would.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

#include "tests/ui/demo_sheet/demo_sheet.h"
#include "ui/testing/modal.h"
#include "ui/testing/scripted_messages.h"
#include "ui/testing/typing.h"
#include "tests/support/test_paths.h"

namespace ui::demo {
namespace {

// The two code letters plus 18 blanks make the 20 cells of a record, so whole rows can be compared
// as strings.
const QString kBlankRow = QStringLiteral("D1") + QString(18, QLatin1Char(' '));
// The loaded image has 15 characters; the five blanks at the end stand for cells 16 to 20.
const QString kLoadedRow = QStringLiteral("D1 C1   1 2 350     ");

class DemoSheetTest : public ::testing::Test {
 protected:
  // The window is shown and made active before the sheet is displayed, because the tests send real
  // key events and rely on the focus. The events still queued are handled before a test starts.
  void SetUp() override {
    demo = std::make_unique<DemoSheet>();
    demo->show();
    QApplication::setActiveWindow(demo.get());
    demo->sheet()->display();
    QApplication::processEvents();
  }

  Grid* grid() const { return demo->grid(); }
  QTableView* view() const { return demo->grid()->view(); }
  QString image(int r) const { return demo->sheet()->layout().rowImage(*grid(), r); }
  void type(const QString& text) { typeText(text, view()); }
  void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { pressKey(k, m, view()); }
  void shortcut(Qt::Key k) { QTest::keyClick(view(), k, Qt::ControlModifier); }
  void click(int r, int c) {
    // Grid cells count from 1 and model indexes from 0, hence the subtraction.
    QTest::mouseClick(view()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      view()->visualRect(view()->model()->index(r - 1, c - 1)).center());
  }

  std::unique_ptr<DemoSheet> demo;
};

ExpectedMessage countMissing() {
  return {QStringLiteral("確認"), QStringLiteral("台数を入力してください。"), Icon::Exclamation, Buttons::Ok};
}

// Expected boxes are queued before the keys that raise them, and verify at the end compares the
// two.
TEST_F(DemoSheetTest, TypingFillsARecordFieldByFieldAndRefusedKeysChangeNothing) {
  ScriptedMessages boxes;
  EXPECT_EQ(image(1), kLoadedRow);
  EXPECT_EQ(grid()->rowCount(), 10);
  grid()->setActiveCell({2, 3});
  // The leading blank fills the kind in cell 3, then "g1a" fills cells 4 to 6 and leaves the
  // cursor on 7, the last cell of the mark.
  type(QStringLiteral(" g1a"));
  EXPECT_EQ(grid()->activeCell(), (Cell{2, 7}));
  key(Qt::Key_Return);
  EXPECT_EQ(grid()->activeCell(), (Cell{2, 8}));
  type(QStringLiteral("2"));
  key(Qt::Key_Return);
  type(QStringLiteral("3"));
  key(Qt::Key_Return);
  type(QStringLiteral("45"));
  key(Qt::Key_Return);
  // Enter right-justifies the number fields: "2" typed in cell 8 ends in 9, "3" in 11, and "45" in
  // 14 and 15.
  EXPECT_EQ(image(2), QStringLiteral("D1 g1a  2 3  45     "));
  // Cell 15 is the last input cell, so Enter there skips the locked cell and the sequence number
  // and goes to the kind of the next row.
  EXPECT_EQ(grid()->activeCell(), (Cell{3, 3}));

  // The kind takes only a blank, "*" or "T": each refusal says so.
  for (const char* refused : {"x", "柱", "Ｔ"})
    boxes.expect({QStringLiteral("確認"), QStringLiteral("「%1」は入力できません。").arg(QString::fromUtf8(refused))});
  // The three refused texts come in by different ways, a plain key, an input method commit and
  // typed full-width text, and must be refused in the order queued above.
  type(QStringLiteral("x"));
  commitText(QStringLiteral("柱"), view());
  typeText(QStringLiteral("Ｔ"), view());
  EXPECT_EQ(grid()->text(3, 3), QString());
  EXPECT_EQ(grid()->activeCell(), (Cell{3, 3}));
  // A lower-case letter is stored as its capital, so "t" passes where "x" did not.
  type(QStringLiteral("t"));
  EXPECT_EQ(grid()->text(3, 3), QStringLiteral("T"));
  EXPECT_TRUE(boxes.verify()) << boxes.report();

  demo->grab().save((QString::fromUtf8(VUDADI_BINARY_DIR) + QStringLiteral("/ui_demo_sheet.png")));
}

// The rule is tried with a key and with the mouse, since both can leave the row. After each
// refusal the active cell must be where it was.
TEST_F(DemoSheetTest, LeavingARowWithAMarkButNoCountIsRefused) {
  ScriptedMessages boxes;
  grid()->setActiveCell({2, 3});
  type(QStringLiteral(" D"));
  ASSERT_EQ(grid()->activeCell(), (Cell{2, 5}));

  boxes.expect(countMissing());
  key(Qt::Key_Down);
  EXPECT_EQ(grid()->activeCell(), (Cell{2, 5}));
  boxes.expect(countMissing());
  click(6, 4);
  EXPECT_EQ(grid()->activeCell(), (Cell{2, 5}));
  EXPECT_TRUE(boxes.verify()) << boxes.report();

  // From cell 5 the two Enters go to the storey at 8 and then to the count at 10.
  key(Qt::Key_Return);  // within the row: no check
  key(Qt::Key_Return);
  type(QStringLiteral("4"));
  key(Qt::Key_Return);
  EXPECT_EQ(grid()->activeCell(), (Cell{2, 12}));
  key(Qt::Key_Down);
  EXPECT_EQ(grid()->activeCell(), (Cell{3, 12}));
  // mid counts from 0, so 9 is cell 10; the "4" has moved to the right cell of the count.
  EXPECT_EQ(image(2).mid(9, 2), QStringLiteral(" 4"));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(DemoSheetTest, TheClipboardCarriesARecordAndUndoTakesItBack) {
  ScriptedMessages boxes;
  grid()->select(Block{1, 3, 1, 15});
  shortcut(Qt::Key_C);
  // Cells 3 to 15 make 13 tab-separated values, with a blank cell copied as one space and the row
  // ended by a line break.
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral(" \tC\t1\t \t \t \t1\t \t2\t \t3\t5\t0\r\n"));
  grid()->setActiveCell({5, 3});
  shortcut(Qt::Key_V);
  EXPECT_EQ(image(5), kLoadedRow);

  shortcut(Qt::Key_Z);
  EXPECT_EQ(image(5), kBlankRow);
  shortcut(Qt::Key_Y);
  EXPECT_EQ(image(5), kLoadedRow);

  while (demo->sheet()->undoHistory().undoEnabled()) shortcut(Qt::Key_Z);
  // The loop above has emptied the undo history, so the next Ctrl+Z has nothing to take back and
  // must say so without touching row 1.
  EXPECT_EQ(image(5), kBlankRow);
  EXPECT_EQ(grid()->activeCell(), (Cell{5, 3}));
  boxes.expect({QString(), QStringLiteral("元に戻りません。"), Icon::Information, Buttons::Ok});
  shortcut(Qt::Key_Z);
  EXPECT_EQ(image(1), kLoadedRow);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(DemoSheetTest, DeletingRowsAsksFirstAndNoKeepsThem) {
  ScriptedMessages boxes;
  const ExpectedMessage question{QString(), QStringLiteral("1行目を削除します。よろしいですか？"), Icon::Question,
                                 Buttons::YesNo};
  grid()->select(Block::rows(1, 1));
  // Answering No must leave the row as it is; the same question is then queued again with Yes.
  boxes.expect(question, Answer::No);
  shortcut(Qt::Key_D);
  EXPECT_EQ(image(1), kLoadedRow);

  boxes.expect(question, Answer::Yes);
  shortcut(Qt::Key_D);
  // The blank row 2 has moved up into the place of the deleted one.
  EXPECT_EQ(image(1), kBlankRow);
  EXPECT_EQ(grid()->rowCount(), 10);  // the sheet keeps its ten rows
  // Row 10 was filled in again at the bottom, and it must carry the locked cell like the others.
  EXPECT_TRUE(grid()->isLocked(10, 16));
  ASSERT_TRUE(boxes.verify()) << boxes.report();
  ASSERT_FALSE(boxes.shown().empty());
  EXPECT_EQ(boxes.shown().back().defaultAnswer, Answer::No);

  shortcut(Qt::Key_Z);
  EXPECT_EQ(image(1), kLoadedRow);
}

TEST_F(DemoSheetTest, ARealQuestionBoxIsAnsweredOffscreen) {
  grid()->select(Block::rows(1, 2));
  QString seen;
  // The answer is set up before the key is sent, because a modal box holds up the key handler
  // until it is answered.
  answerNextMessageBox(QMessageBox::Yes, &seen);
  shortcut(Qt::Key_D);
  EXPECT_TRUE(seen.contains(QStringLiteral("1行目から2行目までを削除します。よろしいですか？"))) << seen.toStdString();
  EXPECT_EQ(image(1), kBlankRow);
}

}  // namespace
}  // namespace ui::demo
