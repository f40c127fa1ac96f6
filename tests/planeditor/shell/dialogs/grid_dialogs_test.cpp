/*
 * Exercises the dialogs that create and edit the plan's grid lines: counts, spans, names, and the
 * parallel distance of an auxiliary line. The span dialog is the centre: it takes X and Y
 * directions or an existing grid, lets lines be added, deleted or renamed, and turns its boxes
 * into a record of positions and names. Smaller dialogs are tested alone, answered by a script, or
 * caught while modal. Text is typed with a shared helper, and rounding to whole numbers shows only
 * after a box is left, so tests that look at it signal the leaving themselves.
 */
#include "planeditor/shell/dialogs/grid_dialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QKeyEvent>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

#include "tests/planeditor/shell/dialogs/typing.h"
#include "tests/support/screenshot.h"
#include "ui/testing/scripted_dialogs.h"
#include "ui/testing/scripted_messages.h"

namespace planeditor::shell::dialogs {
namespace {

namespace mg = model::grid;

// Qt emits editingFinished on Enter or on loss of focus. Emitting it directly gives the same
// effect without needing an active window.
void leave(QLineEdit* box) { Q_EMIT box->editingFinished(); }

TEST(GridDialogs, CountsAndStartNumbersHaveTheirLimits) {
  frmBlSetNumber d("X", 1, "Y", 1);
  d.show();
  struct Case {
    const char* xCount;
    const char* yStart;
    // Counts run from 2 to 99 and start numbers from 0 to 99, both ends included. Boxes 0 and 1
    // are the X and Y counts, 2 and 3 the prefixes, 4 and 5 the start numbers.
    bool ok;
  } cases[] = {{"2", "1", true}, {"99", "0", true}, {"1", "1", false}, {"100", "1", false}, {"3", "99", true}, {"3", "100", false}};
  for (const Case& c : cases) {
    testing::typeInto(d.box(0), c.xCount);
    testing::typeInto(d.box(1), "2");
    testing::typeInto(d.box(5), c.yStart);
    EXPECT_EQ(d.okEnabled(), c.ok) << c.xCount << " " << c.yStart;
  }
  testing::typeInto(d.box(0), "3");
  testing::typeInto(d.box(5), "1");
  tests::saveScreenshot(d, "frmBlSetNumber");
  EXPECT_EQ(d.xDirection().names, (std::vector<std::string>{"X1", "X2", "X3"}));
}

// Enter in the counts dialog moves on while a box is empty (the last to the first), and with
// every box filled confirms when it may.
TEST(GridDialogs, EnterInTheCountsDialogMovesOnUntilEveryBoxIsFilled) {
  frmBlSetNumber d("X", 1, "Y", 1);
  d.show();
  d.activateWindow();
  // Keyboard focus needs an active window; without this wait the hasFocus() checks could fail for
  // reasons outside the dialog.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
  d.box(0)->setFocus();
  QTest::keyClick(d.box(0), Qt::Key_Return);
  EXPECT_TRUE(d.box(1)->hasFocus()) << "X count, then Y count";
  EXPECT_TRUE(d.isVisible());
  d.box(5)->setFocus();
  QTest::keyClick(d.box(5), Qt::Key_Return);
  EXPECT_TRUE(d.box(0)->hasFocus()) << "the Y start back to the X count";
  testing::typeInto(d.box(0), "3");
  // "1" fills the box but lies below the minimum of two lines, so Enter neither moves on nor
  // confirms.
  testing::typeInto(d.box(1), "1");
  QTest::keyClick(d.box(1), Qt::Key_Return);
  EXPECT_TRUE(d.isVisible()) << "every box filled but one Y line: nothing";
  EXPECT_TRUE(d.box(1)->hasFocus());
  testing::typeInto(d.box(1), "2");
  QTest::keyClick(d.box(1), Qt::Key_Return);
  EXPECT_EQ(d.result(), QDialog::Accepted);

  frmBlEditName names(mg::newDirection("X", 1, 3), mg::newDirection("Y", 1, 2));
  names.show();
  names.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&names));
  // Only the X side is ticked, so the Y boxes stay closed and Enter has to skip them. The X start
  // box gets the focus although it is already filled, because the empty prefix still blocks
  // confirming.
  names.ticked(true)->setChecked(true);
  testing::typeInto(names.prefix(true), "");
  names.prefix(true)->setFocus();
  QTest::keyClick(names.prefix(true), Qt::Key_Return);
  EXPECT_TRUE(names.start(true)->hasFocus()) << "past the closed Y boxes to the X start";
  testing::typeInto(names.prefix(true), "A");
  names.prefix(true)->setFocus();
  QTest::keyClick(names.prefix(true), Qt::Key_Return);
  EXPECT_EQ(names.result(), QDialog::Accepted);
}

TEST(GridDialogs, ANewGridTakesItsSpansAndNames) {
  frmBlSetSpan d;
  // Three X lines have two spans between them and two Y lines have one, so three span boxes must
  // be filled before OK.
  d.setNew(mg::newDirection("X", 1, 3), mg::newDirection("Y", 1, 2));
  d.show();
  EXPECT_FALSE(d.okEnabled());
  testing::typeInto(d.spanBox(true, 0), "6000");
  // Enter copies the span into the empty next box.
  QTest::keyClick(d.spanBox(true, 0), Qt::Key_Return);
  EXPECT_EQ(d.spanBox(true, 1)->text(), "6000");
  EXPECT_FALSE(d.okEnabled());
  testing::typeInto(d.spanBox(false, 0), "4500.6");
  // The fraction is accepted while typing; it becomes 4501 only when the box is left.
  EXPECT_TRUE(d.okEnabled());
  leave(d.spanBox(false, 0));
  EXPECT_EQ(d.spanBox(false, 0)->text(), "4501");
  EXPECT_TRUE(d.okEnabled());
  tests::saveScreenshot(d, "frmBlSetSpan_new");
  const mg::BlineRecord r = d.record();
  // Positions are running sums of the spans from 0: 0, 6000, 6000 + 6000 = 12000.
  EXPECT_EQ(r.xPos, (std::vector<double>{0, 6000, 12000}));
  EXPECT_EQ(r.yPos, (std::vector<double>{0, 4501}));
  EXPECT_EQ(r.yNames, (std::vector<std::string>{"Y1", "Y2"}));
  // A name of half-width blanks is no name; full-width blanks are.
  testing::typeInto(d.nameBox(true, 1), "  ");
  EXPECT_FALSE(d.okEnabled());
  testing::typeInto(d.nameBox(true, 1), "　");
  EXPECT_TRUE(d.okEnabled());
  testing::typeInto(d.spanBox(true, 1), "0");
  EXPECT_FALSE(d.okEnabled());
}

TEST(GridDialogs, AddingDeletingAndRenamingWorkAtTheFarEnd) {
  frmBlSetSpan d;
  d.setNew(mg::newDirection("X", 1, 5), mg::newDirection("Y", 1, 2));
  // The arguments are the numbers of X and Y lines. New lines go at the far end and continue the
  // numbering, so 5 + 2 lines end with X7.
  EXPECT_TRUE(d.addLines(2, 0));
  EXPECT_EQ(d.count(true), 7);
  EXPECT_EQ(d.nameBox(true, 6)->text(), "X7");
  EXPECT_FALSE(d.deleteLines(0, 1));  // two Y lines stay
  EXPECT_TRUE(d.deleteLines(1, 0));
  EXPECT_EQ(d.count(true), 6);
  // An absent pair leaves that direction's names alone, and 0 is a valid start, so X begins at A0
  // while Y1 stays.
  d.rename(std::make_pair(std::string("A"), 0), std::nullopt);
  EXPECT_EQ(d.nameBox(true, 0)->text(), "A0");
  EXPECT_EQ(d.nameBox(false, 0)->text(), "Y1");
  // The limit of 99 lines applies to the total: 6 + 94 = 100 is refused as a whole, 6 + 93 = 99 is
  // accepted.
  EXPECT_FALSE(d.addLines(94, 0));
  EXPECT_TRUE(d.addLines(93, 0));
}

TEST(GridDialogs, EditModeFixesSpansAndKeepsLinesWithMembers) {
  mg::GridModel grid;
  grid.x = {{0, "A1"}, {6000, "A2"}, {12000.4, "A3"}, {18000, "A4"}};
  grid.y = {{0, "Y1"}, {5000, "Y2"}};
  frmBlSetSpan d;
  // The flags mark lines that carry members, here the third X line.
  ASSERT_TRUE(d.setEditMode(grid, {false, false, true, false}, {false, false}));
  d.show();
  EXPECT_EQ(d.spanBox(true, 1)->text(), "6000");
  EXPECT_FALSE(d.spanBox(true, 1)->isEnabled());
  EXPECT_TRUE(d.nameBox(true, 1)->isEnabled());
  EXPECT_TRUE(d.okEnabled());
  // Deleting two from the far end would take A4 and also A3, which has members, so nothing is
  // deleted. Deleting one takes only A4.
  EXPECT_FALSE(d.deleteLines(2, 0));
  EXPECT_TRUE(d.deleteLines(1, 0));
  EXPECT_TRUE(d.addLines(1, 0));
  // An added line is named from the default prefix and its place in the row, not from its
  // neighbours, hence X4 beside A3.
  EXPECT_EQ(d.nameBox(true, 3)->text(), "X4");
  EXPECT_FALSE(d.okEnabled());  // the new span is empty
  testing::typeInto(d.spanBox(true, 2), "3000");
  EXPECT_TRUE(d.okEnabled());
  tests::saveScreenshot(d, "frmBlSetSpan_edit");
  // Positions are rebuilt from the whole spans shown, so the third line at 12000.4 comes back as
  // 6000 + 6000 = 12000, and the new span puts the last one at 15000.
  EXPECT_EQ(d.record().xPos, (std::vector<double>{0, 6000, 12000, 15000}));
}

TEST(GridDialogs, TheFirstShowingOfANewGridAsksForTheCounts) {
  ui::ScriptedDialogs scripted;
  // The script answers in place of the counts dialog and must be set up before show(), since
  // showing a span dialog that was given no grid is what asks for the counts.
  scripted.expectRun("frmBlSetNumber",
                     std::optional<std::pair<mg::GridDirection, mg::GridDirection>>(
                         std::make_pair(mg::newDirection("X", 1, 3), mg::newDirection("Y", 1, 2))));
  frmBlSetSpan d;
  d.show();
  QTest::qWait(20);
  EXPECT_EQ(d.count(true), 3);
  EXPECT_TRUE(scripted.verify()) << scripted.report();
  frmBlSetSpan cancelled;
  ui::ScriptedDialogs none;
  // An empty optional plays the cancelled counts dialog. With no counts there is nothing to edit,
  // so the span dialog rejects and closes itself.
  none.expectRun("frmBlSetNumber", std::optional<std::pair<mg::GridDirection, mg::GridDirection>>());
  cancelled.show();
  QTest::qWait(20);
  EXPECT_EQ(cancelled.result(), QDialog::Rejected);
  EXPECT_FALSE(cancelled.isVisible());
}

TEST(GridDialogs, EditNumberAndNameDialogsCheckWhatIsTicked) {
  ui::ScriptedMessages boxes;
  frmBlEditNumber add(1, 2, 5);
  add.show();
  EXPECT_FALSE(add.okEnabled());
  add.ticked(true)->setChecked(true);
  // Queued ahead of the typing because the message comes up as soon as 3 exceeds the limit of 2 X
  // lines, without waiting for OK.
  boxes.expect({"編集本数確認", "編集できる芯の最大数は[X芯：2][Y芯：5]本です。", ui::Icon::Information});
  testing::typeInto(add.count(true), "3");
  EXPECT_FALSE(add.okEnabled());
  testing::typeInto(add.count(true), "2");
  EXPECT_TRUE(add.okEnabled());
  // The unticked Y side counts as 0.
  EXPECT_EQ(add.counts(), std::make_pair(2, 0));
  tests::saveScreenshot(add, "frmBlEditNumber");
  EXPECT_TRUE(boxes.verify());
  frmBlEditName names(mg::newDirection("X", 1, 3), mg::newDirection("Y", 1, 2));
  names.show();
  EXPECT_FALSE(names.okEnabled());
  names.ticked(false)->setChecked(true);
  EXPECT_TRUE(names.okEnabled());
  testing::typeInto(names.start(false), "100");
  EXPECT_FALSE(names.okEnabled());
  tests::saveScreenshot(names, "frmBlEditName");
}

// A count or start number typed as a real shows, once the box is left, as the whole number it
// counts as; a count to add or delete of 0 or less as "0". A text that is no number stays.
TEST(GridDialogs, NumbersOfTheSubDialogsShowAsTheWholeNumbersTheyCountAs) {
  ui::ScriptedMessages boxes;
  frmBlSetNumber counts("X", 1, "Y", 1);
  frmBlEditNumber number(1, 5, 5);
  frmBlEditName names(mg::newDirection("X", 1, 3), mg::newDirection("Y", 1, 2));
  number.ticked(true)->setChecked(true);
  names.ticked(true)->setChecked(true);
  struct Case {
    const char* where;
    QLineEdit* box;
    const char* typed;
    const char* shown;
  } cases[] = {{"X count", counts.box(0), "2.6", "3"},      {"Y count", counts.box(1), " 4 ", "4"},
               {"X start", counts.box(4), "0.4", "0"},      {"Y start", counts.box(5), "abc", "abc"},
               {"count to add", number.count(true), "1.6", "2"}, {"count to add", number.count(true), "-3", "0"},
               {"start of new names", names.start(true), "7.2", "7"}};
  // Typing alone does not convert the text; leaving the box does. 2.6 becomes 3, 0.4 becomes 0,
  // and blanks around a number are dropped.
  for (const Case& c : cases) {
    testing::typeInto(c.box, c.typed);
    leave(c.box);
    EXPECT_EQ(c.box->text().toStdString(), c.shown) << c.where << " " << c.typed;
  }
  EXPECT_EQ(counts.xDirection().count(), 3);
  // The last case left the X box at "0", and the Y side was never ticked.
  EXPECT_EQ(number.counts(), std::make_pair(0, 0));
  EXPECT_TRUE(boxes.verify());
}

TEST(GridDialogs, TheSpanDialogWantsANewSpanOfAtLeastOne) {
  ui::ScriptedMessages boxes;
  frmBlEditSpan d("6000");
  d.show();
  EXPECT_FALSE(d.okEnabled());
  // 0.5 enables OK, because the lower limit is tested only on confirming. confirm() then shows the
  // message and leaves value() empty, so a caller must check for a value before using it.
  testing::typeInto(d.box(), "0.5");
  EXPECT_TRUE(d.okEnabled());
  boxes.expect({"", "0以上の値を入力して下さい", ui::Icon::Information});
  d.confirm();
  EXPECT_FALSE(d.value());
  testing::typeInto(d.box(), "6500");
  tests::saveScreenshot(d, "frmBlEditSpan");
  d.confirm();
  EXPECT_EQ(d.value(), 6500);
  EXPECT_TRUE(boxes.verify());
  frmBlAddHlName n("a1");
  n.show();
  tests::saveScreenshot(n, "frmBlAddHlName");
  EXPECT_EQ(n.box()->text(), "a1");
}

TEST(GridDialogs, TheParallelDistanceMustExceedOneAndLettersAreTakenBack) {
  frmBlAddParaHl d(3);
  d.show();
  EXPECT_FALSE(d.okEnabled());
  struct Case {
    const char* typed;
    const char* shown;
    double distance;
    bool ok;
  } cases[] = {{"-", "-", 0, false}, {"-1", "-1", -1, false}, {"-1500", "-1500", -1500, true},
               {"-1500x", "-1500", -1500, true}, {"1", "1", 1, false}, {"", "", 0, false}, {"2.5", "2.5", 2.5, true}};
  for (const Case& c : cases) {
    d.box()->setText(QString::fromUtf8(c.typed));
    EXPECT_EQ(d.box()->text(), QString::fromUtf8(c.shown)) << c.typed;
    EXPECT_EQ(d.distance(), c.distance) << c.typed;
    EXPECT_EQ(d.okEnabled(), c.ok) << c.typed;
  }
  tests::saveScreenshot(d, "frmBlAddParaHl");
}

TEST(GridDialogs, TheMoveModeShowsTheMeasuredDistance) {
  frmBlAddParaHl d(2);
  // The measured distance keeps its sign and is confirmable at once, without retyping.
  d.setMoveMode(-4500);
  EXPECT_EQ(d.windowTitle(), QStringLiteral("平行補助線 移動"));
  EXPECT_EQ(d.box()->text(), QStringLiteral("-4500"));
  EXPECT_EQ(d.distance(), -4500);
  EXPECT_TRUE(d.okEnabled());
  // The line itself as the reference: 0, and 確定 waits for a distance.
  d.setMoveMode(0);
  EXPECT_FALSE(d.okEnabled());
  tests::saveScreenshot(d, "frmBlAddParaHl_move");
}

// "再設定" asks for the counts again from the plan's defaults, not from the names chosen since.
TEST(GridDialogs, CountsAskedAgainOfferThePlanDefaults) {
  struct Case {
    const char* what;
    mg::GridDirection x;
    std::optional<std::pair<std::string, int>> renamedX;
  } cases[] = {{"typed prefix A from 5", mg::newDirection("A", 5, 3), std::nullopt},
               {"renamed to A from 0", mg::newDirection("X", 1, 3), std::make_pair(std::string("A"), 0)}};
  for (const Case& c : cases) {
    frmBlSetSpan d;
    d.setNew(c.x, mg::newDirection("B", 2, 2));
    if (c.renamedX) d.rename(c.renamedX, std::nullopt);
    d.show();
    QStringList offered;
    // click() below does not return while the modal counts dialog is open, so this must be queued
    // first; it then runs inside that dialog's own event loop.
    QTimer::singleShot(0, [&offered] {
      auto* asked = qobject_cast<frmBlSetNumber*>(QApplication::activeModalWidget());
      // If no counts dialog came up, the list stays empty and the comparison below fails.
      if (!asked) return;
      for (int i = 2; i < 6; ++i) offered << asked->box(i)->text();
      // Closing the dialog here is what lets click() return; without it the test would hang.
      asked->reject();
    });
    QPushButton* reset = nullptr;
    for (auto* b : d.findChildren<QPushButton*>())
      if (b->text() == QStringLiteral("再設定")) reset = b;
    ASSERT_TRUE(reset);
    reset->click();
    EXPECT_EQ(offered, (QStringList{"X", "Y", "1", "1"})) << c.what;
    EXPECT_EQ(d.count(true), 3) << c.what << ": cancelled, nothing changes";
  }
}

// The schematic scrolls 20 pixels a step, by the arrows and by the trough alike, however large;
// a schematic that fits shows no scroll bar.
TEST(GridDialogs, TheSchematicScrollsTwentyPixelsAStep) {
  {
    frmBlSetSpan d;
    d.setNew(mg::newDirection("X", 1, 3), mg::newDirection("Y", 1, 2));
    d.show();
    QTest::qWait(20);
    auto* area = d.findChild<QScrollArea*>();
    ASSERT_TRUE(area);
    EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
  }
  // Both sizes overflow the view; 99 is the largest grid allowed.
  for (int lines : {30, 99}) {
    frmBlSetSpan d;
    d.setNew(mg::newDirection("X", 1, lines), mg::newDirection("Y", 1, lines));
    d.show();
    QTest::qWait(20);
    auto* area = d.findChild<QScrollArea*>();
    ASSERT_TRUE(area);
    for (QScrollBar* bar : {area->horizontalScrollBar(), area->verticalScrollBar()}) {
      EXPECT_EQ(bar->singleStep(), 20) << lines;
      EXPECT_EQ(bar->pageStep(), 20) << lines;
    }
    d.resize(d.width() - 50, d.height() - 30);
    QTest::qWait(20);
    // QScrollArea recomputes its bars' page step from the viewport on a resize, so the step of 20
    // has to be restored after each one.
    EXPECT_EQ(area->verticalScrollBar()->pageStep(), 20) << lines << ", after a resize";
    const int before = area->horizontalScrollBar()->value();
    // A page step is what a click in the trough triggers, and it must move the view by the same 20
    // pixels as an arrow.
    area->horizontalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(area->horizontalScrollBar()->value(), before + 20) << lines;
  }
}

}  // namespace
}  // namespace planeditor::shell::dialogs
