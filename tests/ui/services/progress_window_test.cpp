/*
 * Drives ProgressWindow the way a job does: begin() opens it with a title and a maximum, steps or
 * counts move the bar, cancelled() is polled between steps, and end() hides it. Much of the
 * checking concerns the cancel flag, an integer that reads as cancelled at 1 and can be changed by
 * the cancel button, by closing the window or by setCancelFlag(). Confirmation comes from a
 * ScriptedMessages or a real box. The closing tests run a similar loop on ui::FakeProgress and
 * check how StepsWindow marks its steps.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "ui/services/progress_window.h"
#include "ui/testing/fake_progress.h"
#include "ui/testing/modal.h"
#include "ui/testing/scripted_messages.h"

namespace {

using ui::Answer;
using ui::Buttons;
using ui::Icon;
using ui::ProgressWindow;

// The title belongs to a window built without a Kind; a Reports window asks the same question
// under "確認".
const ui::ExpectedMessage kCancelQuestion{"DID8RC", "処理を中止しますか", Icon::None, Buttons::YesNo};

// "中止" asks first; Yes cancels and greys the button, No writes 0 whatever the flag held.
struct CancelCase {
  const char* name;
  int flagBefore;
  Answer answer;
  int flagAfter;
  bool buttonEnabledAfter;
};

void PrintTo(const CancelCase& c, std::ostream* os) { *os << c.name; }

class CancelButton : public ::testing::TestWithParam<CancelCase> {};

TEST_P(CancelButton, SetsTheFlagFromTheAnswer) {
  const CancelCase& c = GetParam();
  ui::ScriptedMessages boxes;
  boxes.expect(kCancelQuestion, c.answer);
  ProgressWindow window;
  window.begin("基礎リスト 処理", 10, true);
  // Comes after begin(), which sets the flag to 0 for a new job and would wipe an earlier value.
  // In "no after a stop" the flag is 2 here and must be 0 once No is answered.
  window.setCancelFlag(c.flagBefore);
  // click() runs the connected handler before it returns, so the question has been asked and
  // answered by the time the flag is read.
  window.cancelButton()->click();
  EXPECT_EQ(window.cancelFlag(), c.flagAfter);
  EXPECT_EQ(window.cancelled(), c.flagAfter == 1);
  EXPECT_EQ(window.cancelButton()->isEnabled(), c.buttonEnabledAfter);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  window.end();
}

INSTANTIATE_TEST_SUITE_P(Answers, CancelButton,
                         ::testing::Values(CancelCase{"yes", 0, Answer::Yes, 1, false},
                                           CancelCase{"no", 0, Answer::No, 0, true},
                                           CancelCase{"no after a stop", 2, Answer::No, 0, true},
                                           CancelCase{"no after yes", 1, Answer::No, 0, true}),
                         [](const auto& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so "no after a stop" becomes "no_after_a_stop".
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (ch == ' ') ch = '_';
                           return n;
                         });

TEST(ProgressWindow, ReportWindowAsksUnderTheConfirmTitle) {
  ui::ScriptedMessages boxes;
  boxes.expect({"確認", "処理を中止しますか", Icon::None, Buttons::YesNo}, Answer::Yes);
  ProgressWindow window(ProgressWindow::Kind::Reports);
  window.begin("柱リスト　印刷中", 3, true);
  EXPECT_EQ(window.titleLine(), QStringLiteral("柱リスト　印刷中"));
  window.cancelButton()->click();
  EXPECT_TRUE(window.cancelled());
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  window.end();
}

TEST(ProgressWindow, ClosingWhileCancelShowsCancelsAndTheWindowStaysForTheJob) {
  ui::ScriptedMessages boxes;  // no question is asked on closing
  ProgressWindow window;
  window.begin("計算", 5, true);
  window.close();
  EXPECT_EQ(window.cancelFlag(), 1);
  EXPECT_TRUE(window.isVisible());
  EXPECT_FALSE(window.cancelButton()->isEnabled());
  window.end();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.cancelFlag(), 1) << "the flag outlives the window";

  // The next job starts afresh: flag 0, "中止" enabled.
  window.begin("次の処理", 5, true);
  EXPECT_EQ(window.cancelFlag(), 0);
  EXPECT_TRUE(window.cancelButton()->isEnabled());
  window.end();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST(ProgressWindow, ClosingWithoutCancelDoesNothing) {
  ProgressWindow window;
  window.begin("新規ファイル作成", 5, false);
  // The job was begun as not cancellable, so the request to close is refused and must not reach
  // the flag either.
  window.close();
  EXPECT_EQ(window.cancelFlag(), 0);
  EXPECT_TRUE(window.isVisible());
  window.end();
}

TEST(ProgressWindow, EndingTheJobLeavesTheFlagAsTheJobLeftIt) {
  ProgressWindow window;
  window.begin("計算", 2, true);
  window.end();
  EXPECT_EQ(window.cancelFlag(), 0);
}

TEST(ProgressWindow, ANewPhaseKeepsTheFlag) {
  ProgressWindow window;
  window.begin("ﾃﾞｰﾀ書込み 処理", 23, false);
  window.setCancelFlag(2);
  // No end() came before this begin(), so it opens a new phase of the same job: the flag stays at
  // 2, while the title changes, the maximum goes from 23 to 4 and the bar returns to 0. After an
  // end(), begin() would reset the flag.
  window.begin("基礎計算", 4, true);
  EXPECT_EQ(window.cancelFlag(), 2);
  EXPECT_EQ(window.titleLine(), QStringLiteral("基礎計算"));
  EXPECT_EQ(window.barMaximum(), 4);
  EXPECT_EQ(window.barValue(), 0);
  window.end();
}

TEST(ProgressWindow, IsModalWhileTheJobRuns) {
  ProgressWindow window;
  window.begin("計算", 2, true);
  EXPECT_EQ(window.windowModality(), Qt::ApplicationModal);
  EXPECT_EQ(QApplication::activeModalWidget(), &window);
  window.end();
  EXPECT_NE(QApplication::activeModalWidget(), &window);
}

// The bar: a maximum of 0 counts as 1, counts beyond the maximum leave it, steps stop at the end.
struct BarCase {
  const char* name;
  int max;
  // Takes the ProgressSink interface rather than the window, so the rows use the same calls that a
  // job can make.
  std::function<void(platform::progress::ProgressSink&)> drive;
  int value;
  int maximum;
};

TEST(ProgressWindow, BarFollowsTheJobWithinItsRange) {
  // Values out of range are dropped, not clamped: with a maximum of 10, setValue(3) and then
  // setValue(11) leaves 3. A valid percentage also changes the scale, so setPercent(40) on a
  // maximum of 7 gives 40 of 100, while setPercent(101) is refused before that change and leaves 1
  // of 7.
  const BarCase cases[] = {
      {"max 0 gives 1", 0, [](platform::progress::ProgressSink&) {}, 0, 1},
      {"steps", 5, [](platform::progress::ProgressSink& p) { p.step(); p.step(); }, 2, 5},
      {"steps stop at the maximum", 2, [](platform::progress::ProgressSink& p) { for (int i = 0; i < 4; ++i) p.step(); }, 2, 2},
      {"count within", 10, [](platform::progress::ProgressSink& p) { p.setValue(7); }, 7, 10},
      {"count above the maximum ignored", 10, [](platform::progress::ProgressSink& p) { p.setValue(3); p.setValue(11); }, 3, 10},
      {"negative count ignored", 10, [](platform::progress::ProgressSink& p) { p.setValue(4); p.setValue(-1); }, 4, 10},
      {"percent", 7, [](platform::progress::ProgressSink& p) { p.setPercent(40); }, 40, 100},
      {"percent above 100 ignored", 7, [](platform::progress::ProgressSink& p) { p.step(); p.setPercent(101); }, 1, 7},
  };
  for (const BarCase& c : cases) {
    SCOPED_TRACE(c.name);
    ProgressWindow window;
    window.begin("t", c.max, false);
    c.drive(window);
    EXPECT_EQ(window.barValue(), c.value);
    EXPECT_EQ(window.barMaximum(), c.maximum);
    window.end();
  }
}

TEST(ProgressWindow, LinesAndTheirClearingAtTheEnd) {
  ProgressWindow window;
  window.begin("部位別集計", 3, true);
  window.item("梁");
  window.detail("部位別 集計中");
  EXPECT_EQ(window.titleLine(), QStringLiteral("部位別集計"));
  EXPECT_EQ(window.itemLine(), QStringLiteral("梁"));
  EXPECT_EQ(window.detailLine(), QStringLiteral("部位別 集計中"));
  window.end();
  EXPECT_TRUE(window.itemLine().isEmpty());
  // No step was made, yet end() leaves the bar full, here at 3 of 3.
  EXPECT_EQ(window.barValue(), window.barMaximum());
}

// End to end: a job loop letting events through sees the user's "中止" confirmed in a real box.
TEST(ProgressWindow, AJobLoopStopsWhenTheUserConfirmsCancelInARealBox) {
  ProgressWindow window;
  window.begin("雑計算", 100, true);
  int done = 0;
  for (int i = 0; i < 100; ++i) {
    if (i == 3) {
      // Registered before the click, because the click blocks in the modal question until
      // something answers it.
      ui::answerNextMessageBox(QMessageBox::Yes);
      window.cancelButton()->click();  // the user's click, seen while the job lets events through
    }
    window.step();
    // Polled after the step and before the count, so rounds 0, 1 and 2 are counted, and the round
    // with the cancel makes its step but is not: done ends at 3.
    if (window.cancelled()) break;
    ++done;
  }
  window.end();
  EXPECT_EQ(done, 3);
  EXPECT_EQ(window.cancelFlag(), 1);
}

TEST(FakeProgress, CancelsAtTheChosenStepAndIsTheProcessWideSink) {
  ui::FakeProgress fake;
  fake.cancelAtStep(4);
  platform::progress::ProgressSink& sink = ui::progress();
  // While the fake exists, ui::progress() must return it, so that code asking for the sink itself
  // is driven by the test. With another sink the loop below would not stop at the chosen step.
  ASSERT_EQ(&sink, &fake);
  sink.begin("柱計算", 10, true);
  int done = 0;
  for (int i = 0; i < 10; ++i) {
    // The item is named before its step, so the cancelled fourth round still leaves its name: four
    // items are recorded, but three rounds are counted as done.
    sink.item("C" + std::to_string(i + 1));
    sink.step();
    if (sink.cancelled()) break;
    ++done;
  }
  sink.end();
  EXPECT_EQ(done, 3);
  EXPECT_EQ(fake.items().size(), 4u);
  EXPECT_EQ(fake.cancelFlag(), 1);
}

}  // namespace

#include "ui/services/steps_window.h"

namespace {

TEST(StepsWindow, GreysStepsAndStaysAwayOnceClosed) {
  // Steps are numbered from 0 in list order, so 1 is "基礎", 2 is "柱", and 7 lies past the end.
  ui::StepsWindow window("計算実行経過", {"階構成表", "基礎", "柱"}, 9);
  window.showForRun();
  window.stepDone(1);
  window.stepDone(7);  // outside the list: ignored
  EXPECT_TRUE(window.isDone(1));
  EXPECT_FALSE(window.isDone(0));
  window.close();
  EXPECT_FALSE(window.isVisible());
  EXPECT_TRUE(window.dismissed());
  window.stepDone(2);  // the run goes on marking the hidden window
  EXPECT_TRUE(window.isDone(2));
  // The user's closing outlasts this call: a window once dismissed stays hidden when the run asks
  // to show it again, though its marks are kept up to date.
  window.showForRun();
  EXPECT_FALSE(window.isVisible());
}

}  // namespace
