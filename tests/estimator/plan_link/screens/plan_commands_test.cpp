// The frame's plan data commands on a fixture project: the storey refusal, the lock refusals,
// the round trip with the stand-in editor and the section-list output.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <fstream>
#include <functional>

#include "estimator/plan_link/screens/plan_commands.h"
#include "estimator/plan_link/screens/plan_editor_launcher.h"
#include "estimator/project/screen_locks.h"
#include "tests/estimator/plan_link/export/export_project.h"
#include "tests/support/scripted_prompt.h"
#include "ui/testing/scripted_messages.h"

namespace estimator::plan_link::screens {
namespace {

namespace fs = std::filesystem;

class PlanCommands : public ::testing::Test {
 protected:
  // Leaves the project fit for the commands: enough storeys to pass the storey check and one
  // column mark to output. Tests then spoil just the condition they are about.
  PlanCommands() {
    p.threeStoreys();
    p.row("柱リスト", {{"記号", "C1"}, {"階１", " 1"}, {"断面短辺", " 600"}});
    // Records code and flag as one string in call order, so a call with "HE" and 1 is kept as
    // "HE1".
    ctx.BtnEnabledCTL = [this](const std::string& code, int flag) { buttons.push_back(code + std::to_string(flag)); };
    fs::create_directories(trip.root);
    // Stands for the dialog that picks a data set. It reads chosen at the time of the call, so a
    // test may change it after construction; an empty name returns 0, the cancelled choice.
    trip.choose = [this](QString& name) {
      name = chosen;
      return chosen.isEmpty() ? 0 : 1;
    };
  }
  // A NULL column and a missing row both come back as "", so "" means that nobody holds the lock.
  // The column name is pasted into the SQL and must be a literal column of 物件排他.
  std::string holder(const char* column) {
    const auto r = p.conn().query(std::string("SELECT ifnull(") + column + ", '') FROM 物件排他 WHERE キー = 1");
    return r.empty() ? std::string() : platform::db::asText(r[0][0]);
  }
  // Members are built in declaration order: locks needs p and prompt, ctx needs locks, and trip
  // takes last and running, so these must stay ahead of their users.
  tests::ExportProject p;
  tests::ScriptedPrompt prompt;
  project::ScreenLocks locks{p.conn(), "tester", prompt};
  project::screens::ScreenContext ctx{p.conn(), locks, nullptr};
  std::vector<std::string> buttons;
  std::string last;
  bool running = false;
  PlanRoundTrip trip{p.dir().path() / "CAD", p.dir().path() / "SYSTEM", VUDADI_STAND_IN_EDITOR, "Q80_現場", "tester", last, running};
  QString chosen = QStringLiteral("plan1");
  ui::ScriptedMessages boxes;
};

TEST_F(PlanCommands, TwoStoreyRowsRefusedBeforeAnyLock) {
  // Leaves at most the storey rows with キー 1 and 2, too few for the command.
  p.conn().exec("DELETE FROM 階基準 WHERE キー > 2");
  boxes.expect({"", "階基準ﾃﾞｰﾀを正しく入力してください。", ui::Icon::Exclamation});
  EXPECT_EQ(Com_Cad_Run(ctx, trip), nullptr);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(holder("伏図出力"), "");
}

TEST_F(PlanCommands, AColumnListOpenElsewhereRefuses) {
  // Comes before the UPDATE, which would change nothing, and raise no error, if row キー = 1 were
  // not there.
  locks.Haita_Set(1);
  p.conn().exec("UPDATE 物件排他 SET 柱リスト = 'other' WHERE キー = 1");
  boxes.expect({"", "ユーザー名： ｢other｣ が ｢柱リスト｣ 画面を編集中です。", ui::Icon::Exclamation});
  EXPECT_EQ(Com_Cad_Run(ctx, trip), nullptr);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  // The refusal must come before the export has made the data set's folder.
  EXPECT_FALSE(fs::exists(trip.root / "plan1"));
}

TEST_F(PlanCommands, OwnErrorListOpenRefuses) {
  // 'tester' is the name that locks and trip were given, which makes this the user's own error
  // list.
  p.conn().exec("INSERT INTO エラー排他 (ユーザー名) VALUES ('tester')");
  boxes.expect({"", "エラー画面を閉じてください", ui::Icon::Information});
  EXPECT_FALSE(Com_Cad_Out(ctx, trip));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// Another user's work is named before the user's own open error list, for each of the three
// commands; with the error list alone the command is refused holding no lock.
TEST_F(PlanCommands, AnotherUsersWorkIsNamedBeforeTheOwnErrorList) {
  p.conn().exec("INSERT INTO エラー排他 (ユーザー名) VALUES ('tester')");
  struct Case {
    const char* command;
    const char* held;  // the column another user holds
    const char* lockColumn;
    std::function<bool()> run;
  };
  // Each run gives a bool, so the launcher pointer of Com_Cad_Run is compared with nullptr to fit
  // beside the other two commands.
  const Case cases[] = {
      {"round trip", "柱リスト", "伏図出力", [&] { return Com_Cad_Run(ctx, trip) != nullptr; }},
      {"section-list output", "柱リスト", "伏図出力", [&] { return Com_Cad_Out(ctx, trip); }},
      {"import", "柱拾い", "伏図入力", [&] { return Com_Cad_In(ctx, trip, [](const QString&) { return true; }); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    locks.Haita_Set(1);
    p.conn().exec(std::string("UPDATE 物件排他 SET ") + c.held + " = 'other' WHERE キー = 1");
    boxes.expect({"", "ユーザー名： ｢other｣ が", ui::Icon::Exclamation});
    EXPECT_FALSE(c.run());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    // Frees the other user's column but keeps the error list row, so the second run gets past the
    // first refusal and meets the next one.
    p.conn().exec(std::string("UPDATE 物件排他 SET ") + c.held + " = NULL WHERE キー = 1");
    boxes.expect({"", "エラー画面を閉じてください", ui::Icon::Information});
    EXPECT_FALSE(c.run());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    EXPECT_EQ(holder(c.lockColumn), "");
  }
  EXPECT_FALSE(fs::exists(trip.root / "plan1"));
}

TEST_F(PlanCommands, CancelledChoiceGivesTheLockBack) {
  chosen.clear();
  EXPECT_EQ(Com_Cad_Run(ctx, trip), nullptr);
  EXPECT_EQ(holder("伏図出力"), "");
  // No button call at all shows that the cancel ended the command before the editing stage.
  EXPECT_TRUE(buttons.empty());
}

// An editor that does not start is told in one box: "伏図編集実行エラー" for a program that cannot
// be run, the comma's refusal alone for a folder whose name holds one; either way the buttons and
// lock 44 come back at once.
TEST_F(PlanCommands, EditorThatCannotStartFreesLock44AndTheButtons) {
  struct Case {
    const char* what;
    fs::path program, root;
    ui::ExpectedMessage box;
  };
  const Case cases[] = {
      {"no such program", p.dir().path() / "no-such-editor", trip.root, {"", "伏図編集実行エラー", ui::Icon::Critical}},
      {"a program that is no program",
       [&] {
         // The file exists and its owner may execute it, so a check of existence or permission
         // alone would not catch it; the failure has to come from the start itself.
         const fs::path f = p.dir().path() / "not-a-program";
         std::ofstream(f) << "plain text\n";
         fs::permissions(f, fs::perms::owner_all);
         return f;
       }(),
       trip.root, {"", "伏図編集実行エラー", ui::Icon::Critical}},
      {"a comma in the folder", VUDADI_STAND_IN_EDITOR, p.dir().path() / "C,AD",
       {"", "フォルダ名に「,」が含まれているため、伏図編集を起動できません。", ui::Icon::Exclamation}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ui::ScriptedMessages shown;
    // The fixture's list grows with every run, so without this the second row would compare
    // against four entries instead of two.
    buttons.clear();
    trip.editorProgram = c.program;
    trip.root = c.root;
    // With the folder present, the comma in its name is the only thing left to refuse in the last
    // row.
    fs::create_directories(trip.root);
    shown.expect(c.box);
    EXPECT_EQ(Com_Cad_Run(ctx, trip), nullptr);
    EXPECT_TRUE(shown.verify()) << shown.report();
    EXPECT_EQ(holder("伏図編集"), "");
    EXPECT_EQ(buttons, (std::vector<std::string>{"HE1", "HE0"}));
    EXPECT_FALSE(running);
    // The chosen name is remembered even though the editor never ran.
    EXPECT_EQ(last, "plan1");
  }
}

TEST_F(PlanCommands, RoundTripBringsTheAddedMarkIntoItsList) {
  qputenv("VUDADI_STAND_IN_ADD_MARK", "C\tC9\t2\t0\t500\t500");
  PlanEditorLauncher* launcher = Com_Cad_Run(ctx, trip);
  ASSERT_NE(launcher, nullptr);
  // wait() counts only signals that arrive while it runs. No events are processed between the
  // start and the wait, so even an editor that ends at once is not missed.
  QSignalSpy finished(launcher, &PlanEditorLauncher::finished);
  EXPECT_TRUE(running);
  // The locks change hands within the command: the output lock is already free when it returns,
  // while the editing lock stays until the editor has ended.
  EXPECT_EQ(holder("伏図出力"), "");
  EXPECT_EQ(holder("伏図編集"), "tester");
  EXPECT_TRUE(fs::exists(trip.root / "plan1" / "断面リスト.csv"));
  ASSERT_TRUE(finished.wait(10000));
  qunsetenv("VUDADI_STAND_IN_ADD_MARK");
  EXPECT_FALSE(running);
  EXPECT_EQ(holder("伏図編集"), "");
  EXPECT_EQ(buttons, (std::vector<std::string>{"HE1", "HE0"}));
  // The pattern takes every mark beginning with C9, so a size of 1 also shows that the mark was
  // not added twice.
  const auto added = p.conn().query("SELECT 記号, 階１, 断面短辺 FROM 柱リスト WHERE 記号 LIKE 'C9%'");
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0].text("階１"), " 2");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(PlanCommands, SectionListOutputWritesWithoutTheEditor) {
  boxes.expect({"", "断面リストデータ出力終了", ui::Icon::Information});
  EXPECT_TRUE(Com_Cad_Out(ctx, trip));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_TRUE(fs::exists(trip.root / "plan1" / "入力ﾃﾞｰﾀ.csv"));
  EXPECT_EQ(holder("伏図出力"), "");
  EXPECT_FALSE(running);
}

TEST_F(PlanCommands, ImportHoldsLock42WhileItsDialogIsOpen) {
  QString opened;
  const auto dialog = [&](const QString& name) {
    opened = name;
    // Checked inside the callback, the one moment when the lock must be held; after the command it
    // is already free again.
    EXPECT_EQ(holder("伏図入力"), "tester");
    return true;
  };
  EXPECT_TRUE(Com_Cad_In(ctx, trip, dialog));
  EXPECT_EQ(opened, "plan1");
  EXPECT_EQ(last, "plan1");
  EXPECT_EQ(holder("伏図入力"), "");

  // Second pass with a cancelled choice. Clearing opened as well makes its emptiness proof that
  // the dialog was not called.
  chosen.clear();
  opened.clear();
  EXPECT_FALSE(Com_Cad_In(ctx, trip, dialog));
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_EQ(holder("伏図入力"), "");
}

TEST_F(PlanCommands, ImportGivesTheLockBackWhenTheDialogFails) {
  boxes.expect({"", "broken", ui::Icon::Critical});
  // The return type is spelled out because a lambda that only throws would be deduced as void and
  // not fit a callback giving bool. Com_Cad_In must catch the exception, show its text and still
  // release the lock.
  EXPECT_FALSE(Com_Cad_In(ctx, trip, [](const QString&) -> bool { throw std::runtime_error("broken"); }));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(holder("伏図入力"), "");
}

// Each command names what refused it in its own words: the standards change as the project's
// data ("は"), the plan import as 伏図取込, the second miscellaneous take-off as 雑拾い２; the wall
// take-off and the plan commands refuse the import as work in progress.
TEST_F(PlanCommands, EachRefusalNamesTheActivityInTheCommandsWords) {
  locks.Haita_Set(1);
  const struct {
    bool import;  // the plan import, else the plan output
    const char* column;
    const char* text;
  } cases[] = {
      {true, "計算基準変更", "物件データ： ｢other｣ は ｢計算基準変更｣ 処理中です。"},
      {true, "壁拾い", "ユーザー名： ｢other｣ が ｢壁拾い｣ 処理中です。"},
      {true, "雑拾いＡ", "ユーザー名： ｢other｣ が ｢雑拾い２｣ 処理中です。"},
      {true, "伏図出力", "ユーザー名： ｢other｣ が ｢伏図出力｣ 処理中です。"},
      {true, "伏図入力", "ユーザー名： ｢other｣ が ｢伏図取込｣ 処理中です。"},
      {true, "計算", "ユーザー名： ｢other｣ が ｢計算｣ 処理中です。"},
      {true, "柱拾い", "ユーザー名： ｢other｣ が ｢柱拾い｣ 画面を編集中です。"},
      {false, "計算基準変更", "物件データ： ｢other｣ は ｢計算基準変更｣ 処理中です。"},
      {false, "伏図入力", "ユーザー名： ｢other｣ が ｢伏図取込｣ 処理中です。"},
      {false, "階段リスト", "ユーザー名： ｢other｣ が ｢階段リスト｣ 画面を編集中です。"},
  };
  for (const auto& c : cases) {
    // The column name is quoted as an identifier here.
    p.conn().exec(std::string("UPDATE 物件排他 SET \"") + c.column + "\" = 'other' WHERE キー = 1");
    // A fresh script for each row, so a wrong or absent box is reported against its own column.
    ui::ScriptedMessages refusals;
    refusals.expect({"", QString::fromUtf8(c.text), ui::Icon::Exclamation});
    bool done = c.import ? Com_Cad_In(ctx, trip, [](const QString&) { return true; }) : Com_Cad_Out(ctx, trip);
    EXPECT_FALSE(done) << c.column;
    EXPECT_TRUE(refusals.verify()) << c.column << refusals.report();
    // Clears the row again; a holder left behind could be the one named in the next case.
    p.conn().exec(std::string("UPDATE 物件排他 SET \"") + c.column + "\" = NULL WHERE キー = 1");
  }
}

TEST_F(PlanCommands, ImportRefusedWhileAColumnSheetIsOpen) {
  locks.Haita_Set(1);
  p.conn().exec("UPDATE 物件排他 SET 柱拾い = 'other' WHERE キー = 1");
  bool opened = false;
  boxes.expect({"", "other", ui::Icon::Exclamation});
  // The assignment both records that the dialog was reached and returns true, so opened stays
  // false only if the refusal came first.
  EXPECT_FALSE(Com_Cad_In(ctx, trip, [&](const QString&) { return opened = true; }));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_FALSE(opened);
}

}  // namespace
}  // namespace estimator::plan_link::screens
