// The calculation run started from the main frame of an open project: the lock of the run, the
// confirmation or the check scope window, the enabling while it runs and after, the outcome in
// バージョン, and the closing message while the program has no print screen.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "estimator/app/frame/mdifrm_menu.h"
#include "estimator/app/run_screens/frame_run.h"
#include "estimator/app/run_screens/frm_keisan_select.h"
#include "tests/estimator/project/folders/manager_server.h"
#include "ui/testing/fake_progress.h"
#include "ui/testing/scripted_dialogs.h"
#include "ui/testing/scripted_messages.h"
#include "tests/support/screenshot.h"

namespace estimator::app::run_screens {
namespace {

using platform::db::Value;

const ui::ExpectedMessage kConfirm{"", "ﾁｪｯｸ・計算処理を開始しますか", ui::Icon::Question, ui::Buttons::OkCancel};
const ui::ExpectedMessage kFinished{"", "計算が終了しました。", ui::Icon::Information, ui::Buttons::Ok};

class FrameRunTest : public ::testing::Test {
 protected:
  FrameRunTest() {
    server.addProject("甲");
    server.state().ProjectDbName = "Q80_甲";
    server.holds(server.user(), 1, "Q80_甲");
  }
  void open() {
    projectConn = std::make_unique<platform::db::Connection>(server.catalogue().open("Q80_甲"));
    frame = std::make_unique<frame::MDIFrm_MENU>(ctx);
    calc.install(*frame, ctx);
    // The manual is another part's command; the frame shows only commands somebody filled in.
    frame->setCommand("mnu_HELP", [] {});
    frame->load();
  }
  platform::db::Connection project() { return server.catalogue().open("Q80_甲"); }
  std::optional<std::int64_t> outcome() {
    auto rows = project().query("SELECT チェック計算フラグ FROM バージョン");
    if (rows.empty() || platform::db::isNull(rows[0][0])) return std::nullopt;
    return platform::db::asInt(rows[0][0]);
  }
  std::string lock(const std::string& column) {
    auto rows = project().query("SELECT \"" + column + "\" FROM 物件排他 WHERE キー = 1");
    return rows.empty() ? "?" : platform::db::asText(rows[0][0]);
  }

  tests::ManagerServer server;
  project::ProgramFlags flags;
  shell::element_names::ElementNames names;
  std::unique_ptr<platform::db::Connection> projectConn;
  project::FrameContext ctx{server.state(), server.settings(), server.catalogue(), flags, names, projectConn};
  ui::ScriptedMessages boxes;
  ui::ScriptedDialogs dialogs;
  ui::FakeProgress progress;
  FrameRun calc;
  std::unique_ptr<frame::MDIFrm_MENU> frame;
};

// Each way the frame offers the run reaches the same command.
class FrameRunTriggerTest : public FrameRunTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(FrameRunTriggerTest, RunsWithoutStepsToCalculatedEmptiesTheResultsAndReleasesItsLock) {
  open();
  project().exec("INSERT INTO 計算 (連番) VALUES (1)");
  boxes.expect(kConfirm, ui::Answer::Ok).expect(kFinished);
  const QString trigger = GetParam();
  if (trigger.startsWith("SSCommand1")) frame->runCommand("mnu_KKEISAN");  // the panel is hidden in detailed mode
  else ASSERT_TRUE(frame->actions().trigger(trigger));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(outcome(), 1);
  EXPECT_EQ(platform::db::asInt(project().query("SELECT count(*) FROM 計算")[0][0]), 0);
  EXPECT_EQ(lock("計算"), "");
  // Nothing open again: everything usable.
  EXPECT_TRUE(frame->actions().isEnabled("btnCulc"));
  EXPECT_TRUE(frame->actions().isEnabled("mnu_KEISAN"));
  EXPECT_TRUE(frame->actions().isEnabled("mnu_file"));
  EXPECT_EQ(frame->Form_LoadCheck("Frm_RunTime"), 0);
  EXPECT_FALSE(calc.running());
  // Renumbering showed its title and the run reset the cancel flag.
  ASSERT_FALSE(progress.titles().empty());
  EXPECT_EQ(progress.titles().front(), "ﾃﾞｰﾀ書込み 処理");
  EXPECT_FALSE(progress.running());
  // The register row was stamped with today's date.
  EXPECT_FALSE(platform::db::asText(server.basicInfo().query("SELECT 更新日付 FROM DATATBL WHERE 物件名 = '甲'")[0][0]) ==
               "2024/01/02");
}

INSTANTIATE_TEST_SUITE_P(Commands, FrameRunTriggerTest, ::testing::Values("mnu_KKEISAN", "btnCulc", "SSCommand1(12)"));

TEST_F(FrameRunTest, WhileItRunsEverythingIsDisabledItsLockIsHeldAndTheStepListIsUp) {
  open();
  struct Seen {
    bool culc = true, file = true, help = true, window = true;
    std::string lock;
    int runTimeLoaded = 0;
    bool greyedAfterRenumbering = false;
  } seen;
  calc.steps().add(shell::run::StepId::KaiKousei_Sakusei, [&](shell::run::StepContext&) {
    seen.culc = frame->actions().isEnabled("btnCulc");
    seen.file = frame->actions().isEnabled("mnu_file");
    seen.help = frame->actions().isEnabled("btnHP");
    seen.window = frame->actions().isEnabled("mnu_WINDOW");
    seen.lock = lock("計算");
    seen.runTimeLoaded = frame->Form_LoadCheck("Frm_RunTime");
    seen.greyedAfterRenumbering = calc.runTime() && calc.runTime()->isDone(27) && calc.runTime()->isDone(28) &&
                                  !calc.runTime()->isDone(0);
  });
  boxes.expect(kConfirm, ui::Answer::Ok).expect(kFinished);
  frame->runCommand("mnu_KKEISAN");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_FALSE(seen.culc);
  EXPECT_FALSE(seen.file);
  EXPECT_FALSE(seen.help);
  EXPECT_FALSE(seen.window);
  EXPECT_EQ(seen.lock, server.user());
  EXPECT_EQ(seen.runTimeLoaded, 1);
  EXPECT_TRUE(seen.greyedAfterRenumbering);
  EXPECT_EQ(outcome(), 1);
  EXPECT_EQ(lock("計算"), "");
  EXPECT_TRUE(frame->actions().isEnabled("btnCulc"));
  EXPECT_TRUE(frame->actions().isEnabled("btnHP"));
}

TEST_F(FrameRunTest, AnotherUsersLockOfTheProjectRefusesTheRunAndChangesNothing) {
  open();
  server.login("佐藤");
  project().exec("UPDATE 物件排他 SET 柱リスト = '佐藤' WHERE キー = 1");
  boxes.expect({"", "ユーザー名： ｢佐藤｣ が ｢柱リスト｣ 画面を編集中です。", ui::Icon::Exclamation, ui::Buttons::Ok});
  frame->runCommand("mnu_KKEISAN");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(outcome(), std::nullopt);
  EXPECT_EQ(lock("計算"), "");
  EXPECT_EQ(progress.begins(), 0);
}

TEST_F(FrameRunTest, AnotherUsersRunRefusesTheRunAsAJob) {
  open();
  server.login("佐藤");  // still at work: a crashed user's run would be no lock
  project().exec("UPDATE 物件排他 SET 計算 = '佐藤' WHERE キー = 1");
  boxes.expect({"", "ユーザー名： ｢佐藤｣ が ｢計算｣ 処理中です。", ui::Icon::Exclamation, ui::Buttons::Ok});
  frame->runCommand("mnu_KKEISAN");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(lock("計算"), "佐藤");
  EXPECT_EQ(outcome(), std::nullopt);
}

TEST_F(FrameRunTest, DecliningReleasesTheLockAndRunsNothing) {
  open();
  boxes.expect(kConfirm, ui::Answer::Cancel);
  frame->runCommand("mnu_KKEISAN");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(lock("計算"), "");
  EXPECT_EQ(outcome(), std::nullopt);
  EXPECT_EQ(progress.begins(), 0);
  EXPECT_TRUE(frame->actions().isEnabled("btnCulc"));
}

// The stamp of the register is no part of the results: a register out of reach is said in a plain
// box and the run goes on.
TEST_F(FrameRunTest, ARegisterOutOfReachIsSaidPlainlyAndTheRunGoesOn) {
  open();
  project().exec("INSERT INTO 計算 (連番) VALUES (1)");
  boxes.expect(kConfirm, ui::Answer::Ok)
      .expect({"", "ＲＣ基本情報", ui::Icon::None, ui::Buttons::Ok})
      .expect(kFinished);
  {
    const auto away = server.basicInfoOutOfReach();
    frame->runCommand("mnu_KKEISAN");
  }
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(outcome(), 1);
  EXPECT_EQ(platform::db::asInt(project().query("SELECT count(*) FROM 計算")[0][0]), 0);
  EXPECT_EQ(lock("計算"), "");
  EXPECT_EQ(server.basicInfo().query("SELECT 更新日付 FROM DATATBL WHERE 物件名 = '甲'")[0][0], Value("2024/01/02"));
}

// Switch mode: the check scope window instead of the question.
struct ScopeCase {
  int scope;
  std::optional<std::int64_t> code;
};
class FrameRunScopeTest : public FrameRunTest, public ::testing::WithParamInterface<ScopeCase> {};

TEST_P(FrameRunScopeTest, TheChosenScopeDecidesWhetherItCalculates) {
  flags.SwitchMode = true;
  open();
  project().exec("INSERT INTO 計算 (連番) VALUES (1)");
  const ScopeCase c = GetParam();
  dialogs.expectRun("Frm_Keisan_Select", c.scope);
  if (c.scope == 1) boxes.expect(kFinished);
  else if (c.scope >= 2)
    boxes.expect({"ｴﾗｰﾁｪｯｸ", "チェックが終了しました。全チェック + 計算を実施してください。", ui::Icon::Information});
  frame->runCommand("mnu_KKEISAN");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  EXPECT_EQ(outcome(), c.code);
  EXPECT_EQ(calc.state().values.Check_Scope, c.scope);
  EXPECT_EQ(lock("計算"), "");
  // Every ending but a cancelled choice leaves no results of an earlier run.
  if (c.scope != 0) {
    EXPECT_EQ(platform::db::asInt(project().query("SELECT count(*) FROM 計算")[0][0]), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Scopes, FrameRunScopeTest,
                         ::testing::Values(ScopeCase{0, std::nullopt}, ScopeCase{1, 1}, ScopeCase{2, 0}, ScopeCase{3, 0},
                                           ScopeCase{4, 0}));

TEST_F(FrameRunTest, AnErrorOfLevelFInTheChecksEndsWithInputErrorsAndNoPrintQuestion) {
  open();
  calc.steps().add(shell::run::StepId::Chk_Main, [](shell::run::StepContext& c) {
    c.project.exec("INSERT INTO エラーリスト (SEQ, レベル) VALUES ('   1', 'F')");
  });
  boxes.expect(kConfirm, ui::Answer::Ok)
      .expect({"", "入力エラーがあるため、計算を中止します。", ui::Icon::Exclamation, ui::Buttons::Ok});
  frame->runCommand("mnu_KKEISAN");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(outcome(), 3);
}

// Input errors end the run with the one question, the print offer, whatever else the frame
// has: Yes prints, No ends; the error list is not offered in between.
TEST_F(FrameRunTest, InputErrorsOfferThePrintOnly) {
  open();
  calc.steps().add(shell::run::StepId::Chk_Main, [](shell::run::StepContext& c) {
    c.project.exec("INSERT INTO エラーリスト (SEQ, レベル) VALUES ('   1', 'F')");
  });
  int listed = 0, printed = 0;
  frame->setCommand("mnu_Errorlist", [&] { ++listed; });
  frame->setCommand("mnu_IINSATU", [&] { ++printed; });
  const ui::ExpectedMessage stop{"", "入力エラーがあるため、計算を中止します。 印刷処理を開始しますか", ui::Icon::Exclamation,
                                 ui::Buttons::YesNo};
  for (const auto& [answer, prints] : {std::pair{ui::Answer::Yes, 1}, std::pair{ui::Answer::No, 0}}) {
    printed = 0;
    boxes.expect(kConfirm, ui::Answer::Ok).expect(stop, answer);
    frame->runCommand("mnu_KKEISAN");
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    EXPECT_EQ(printed, prints);
    EXPECT_EQ(listed, 0);
    EXPECT_EQ(outcome(), 3);
  }
}

TEST_F(FrameRunTest, WithAPrintCommandTheRunOffersToPrint) {
  open();
  int printed = 0;
  std::string lockWhilePrinting;
  frame->setCommand("mnu_IINSATU", [&] {
    ++printed;
    lockWhilePrinting = lock("計算");
  });
  boxes.expect(kConfirm, ui::Answer::Ok)
      .expect({"", "計算が終了しました。 印刷処理を開始しますか", ui::Icon::Question, ui::Buttons::YesNo}, ui::Answer::Yes);
  frame->runCommand("mnu_KKEISAN");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(printed, 1);
  EXPECT_EQ(lockWhilePrinting, server.user());
  EXPECT_EQ(lock("計算"), "");
}

// The window itself: the answer is the chosen option's index + 1, 0 when cancelled or closed.
TEST(FrmKeisanSelectTest, AnswersByTheChosenOptionAndZeroWhenCancelledOrClosed) {
  struct Case {
    int option;  // -1 cancel, -2 close box
    int answer;
  };
  for (const Case c : {Case{0, 1}, Case{1, 2}, Case{2, 3}, Case{3, 4}, Case{-1, 0}, Case{-2, 0}}) {
    Frm_Keisan_Select w;
    EXPECT_TRUE(w.Opt_Select[0]->isChecked());
    EXPECT_EQ(w.windowTitle(), "計算対象選択");
    if (c.option == 0) tests::saveGuidePicture(w, "Frm_Keisan_Select");
    QTimer::singleShot(0, &w, [&] {
      if (c.option >= 0) {
        w.Opt_Select[c.option]->setChecked(true);
        w.Cmd_OK->click();
      } else if (c.option == -1) {
        w.Cmd_Cancel->click();
      } else {
        w.close();
      }
    });
    w.exec();
    EXPECT_EQ(w.result(), c.answer) << c.option;
  }
}

}  // namespace
}  // namespace estimator::app::run_screens
