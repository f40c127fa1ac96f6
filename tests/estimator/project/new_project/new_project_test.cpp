// Creating a project from the project manager: what a new project holds, which input is refused,
// the replacing of a project of the same name, and a creation that fails half-way.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "estimator/data/builder.h"
#include "estimator/project/new_project/new_project.h"
#include "estimator/project/project_name.h"
#include "estimator/project/project_register.h"
#include "tests/estimator/earthwork/sheet_lock_checks.h"
#include "tests/estimator/project/standards_copy/copy_fixture.h"
#include "tests/support/live_session.h"
#include "platform/faults/kill_point.h"
#include "platform/progress/progress_sink.h"

namespace {

using namespace tests;
namespace np = estimator::project::new_project;
using estimator::project::ConnectionState;
using estimator::shell::PromptAnswer;
using estimator::shell::PromptIcon;

// Fixture in which each test gets its own server root, user state, prompt and recent list, so
// projects made or masters broken in one test never reach the next. The tests create through
// createNewProject and then compare the catalogue, the folder, the register and the lock row with
// what the result claims.
class NewProject : public ::testing::Test {
 protected:
  // The database name starts empty, so a name found in the state afterwards was put there by the
  // creation, and an empty one after a failure shows that nothing was left behind.
  NewProject() : state(f.state("admin")) { state.ProjectDbName.clear(); }

  // The environment is built anew for each call around the shared state, prompt and progress. Its
  // last member here is the callback that records names in recent, and live stays unset; a test
  // that needs live builds its own environment.
  np::NewProjectResult create(const std::string& name, int standard = 0, const std::string& number = "") {
    np::NewProjectEnvironment env{state, f.catalogue(), prompt, progress,
                                  [this](const std::string& n) { recent.push_back(n); }};
    return np::createNewProject({name, number, standard}, env);
  }
  // Follows the state's current folder, so "新物件" gives "Q80_新物件.mdf" in the server-side form of
  // that folder.
  std::filesystem::path dataFile(const std::string& name) const {
    return state.serverPath(state.CurrentFolder) / ("Q80_" + name + ".mdf");
  }
  // Nothing of a project is left: no catalogue entry, no file, no register row.
  void expectNoProject(const std::string& name, bool catalogued = false) {
    // Only the catalogue check can be dropped, for names that belong to a catalogued master; the
    // file and the register row must be absent in either case.
    if (!catalogued) {
      EXPECT_FALSE(f.catalogue().find("Q80_" + name)) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(dataFile(name))) << name;
    Connection basic = f.basicInfo();
    EXPECT_FALSE(estimator::project::DataTbl_Find(basic, name)) << name;
  }
  // Gives -1 when admin has no row, which keeps "never entered" apart from 0, the value after a
  // creation was undone. The tests see 3 after a finished creation and 2 while one is under way.
  std::int64_t processingNumber() {
    const auto r = f.basicInfo().query("SELECT 処理番号 FROM 排他共通 WHERE ユーザー名 = 'admin'");
    return r.empty() ? -1 : r[0].integer("処理番号");
  }

  // Declared first because the constructor makes state from it; members are also destroyed in
  // reverse order, so the fixture outlives what was built on it.
  ServerFixture f;
  ConnectionState state;
  ScriptedPrompt prompt;
  platform::progress::NullProgress progress;
  std::vector<std::string> recent;
};

TEST_F(NewProject, OpensWithItsStartingRowsAndTheChosenStandard) {
  // Has to run before create, so that whatever sets standard 2 apart is in place when its rows are
  // copied; the comparisons further down use the same standard.
  distinguishStandard2(f);
  np::NewProjectResult r = create("新物件", 2, "K-123");
  // Stops the test on failure, since the project is dereferenced below. The last box is printed as
  // the reason, with the empty list handled first because back() on an empty vector is undefined.
  ASSERT_EQ(r.status, np::NewProjectStatus::Created) << (prompt.shown.empty() ? "" : prompt.shown.back().text);
  ASSERT_TRUE(r.project);
  EXPECT_TRUE(prompt.shown.empty());
  EXPECT_EQ(r.dbName, "Q80_新物件");
  EXPECT_EQ(state.ProjectDbName, "Q80_新物件");
  Connection& p = *r.project;

  // The header rows.
  const auto o2 = p.query("SELECT * FROM 物件概要２");
  ASSERT_EQ(o2.size(), 1u);
  EXPECT_EQ(o2[0].integer("計算基準コード"), 2);
  EXPECT_EQ(o2[0].integer("鉄筋計測"), 1);
  EXPECT_EQ(p.query("SELECT * FROM 物件概要１ WHERE キー = 1").size(), 1u);
  const auto o6 = p.query("SELECT * FROM 物件概要６");
  ASSERT_EQ(o6.size(), 1u);
  EXPECT_EQ(o6[0].integer("径小"), 13);
  EXPECT_DOUBLE_EQ(platform::db::asDouble(o6[0]["減分コンクリート"]), 0.05);
  const auto v = p.query("SELECT * FROM バージョン");
  ASSERT_EQ(v.size(), 1u);
  EXPECT_EQ(v[0].integer("作成リビジョン"), 19);
  EXPECT_EQ(p.query("SELECT * FROM 物件排他 WHERE キー = 1").size(), 1u);

  // Calculation conditions: the company default, wall calculation on, bands of the stock lengths.
  const auto c = p.query("SELECT * FROM 計算情報");
  ASSERT_EQ(c.size(), 1u);
  EXPECT_EQ(c[0].integer("キー"), 1);
  EXPECT_EQ(c[0].integer("壁計算"), 1);
  const auto bands = f.catalogue().open(estimator::project::kStockLengthMaster).query("SELECT * FROM 定尺");
  // Compared with the master's own row, not with fixed numbers, so a change of the stock lengths
  // does not break the test. The column names differ in one character: the project's ends in a
  // full-width ２, the master's in a half-width 2.
  EXPECT_DOUBLE_EQ(platform::db::asDouble(c[0]["鉄筋実長２"]), platform::db::asDouble(bands[0]["鉄筋実長2"]));
  EXPECT_DOUBLE_EQ(platform::db::asDouble(c[0]["編集最大長さ"]), platform::db::asDouble(bands[0]["編集最大長さ"]));

  // The name lists.
  EXPECT_EQ(p.query("SELECT * FROM 物件概要３鉄筋").size(), 35u);
  // Together with the count above it shows that no bar type starts selected: 35 rows in all and 35
  // with 選択区分 0.
  EXPECT_EQ(p.query("SELECT * FROM 物件概要３鉄筋 WHERE 選択区分 = 0").size(), 35u);
  EXPECT_EQ(p.query("SELECT 材種コード FROM 物件概要３鉄筋 ORDER BY 材種コード DESC LIMIT 1")[0].text("材種コード"), "Z");
  EXPECT_EQ(p.query("SELECT * FROM 物件概要３溶接 WHERE 選択区分 = 1").size(), 4u);
  EXPECT_EQ(p.query("SELECT * FROM 物件概要３ワイヤー WHERE 選択区分 = 1").size(), 6u);
  EXPECT_EQ(p.query("SELECT * FROM 物件概要３躯体区分").size(), 99u);
  EXPECT_EQ(p.query("SELECT * FROM 物件概要３躯体区分 WHERE 選択区分 = 1")[0].integer("躯体区分コード"), 1);
  EXPECT_EQ(p.query("SELECT * FROM 部位名称").size(), 15u);
  Connection values = f.catalogue().open(estimator::project::kStandardValuesMaster);
  // Both sides are ordered by the same two columns, because without ORDER BY the rows may come in
  // any order and equal tables could compare as different.
  EXPECT_EQ(rowTexts(p, "SELECT * FROM 物件概要５ ORDER BY コンクリート強度, 径"),
            rowTexts(values, "SELECT * FROM 物件概要５ ORDER BY コンクリート強度, 径"));

  // The standards of standard 2.
  expectOneRowTablesOf(f, p, 2, sc::Entry::NewProject);
  expectMaterialTablesOf(f, p, 2);
  Connection parts = f.catalogue().open(estimator::project::kPartStandardMaster);
  EXPECT_EQ(jointRows(p), jointRows(parts, 2));

  // Registered, recorded as just created, in the recent list.
  Connection basic = f.basicInfo();
  const auto row = estimator::project::DataTbl_Find(basic, "新物件");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->number, "K-123");
  EXPECT_EQ(row->folder, state.CurrentFolder);
  EXPECT_EQ(processingNumber(), 3);
  EXPECT_EQ(recent, std::vector<std::string>{"新物件"});
}

// A template of an older layout without the exterior-works names: the structure brought up to
// date makes the table, and the new project takes its names from the names master alone.
TEST_F(NewProject, AnOlderTemplateWithoutTheExteriorNamesTableGivesTheMastersNames) {
  {
    // The inner block closes this connection before the creation starts, so the template is not
    // held open while it is used.
    Connection tpl = Connection::openFile(estimator::data::templateFile(state.ServerRoot), true);
    tpl.exec("DROP TABLE 物件概要３外構");
  }
  np::NewProjectResult r = create("旧型", 0);
  ASSERT_EQ(r.status, np::NewProjectStatus::Created) << (prompt.shown.empty() ? "" : prompt.shown.back().text);
  Connection names = f.catalogue().open(estimator::project::kNameMaster);
  EXPECT_EQ(rowTexts(*r.project, "SELECT 外構コード, 名称 FROM 物件概要３外構 ORDER BY 外構コード"),
            rowTexts(names, "SELECT 外構コード, 名称 FROM 外構名称 ORDER BY 外構コード"));
}

// Every sheet a new project makes is listed on the earthwork main screen and guarded by its lock.
TEST_F(NewProject, ItsHandTakeoffSheetsAreListedAndLocked) {
  np::NewProjectResult r = create("新物件");
  ASSERT_EQ(r.status, np::NewProjectStatus::Created) << (prompt.shown.empty() ? "" : prompt.shown.back().text);
  Connection& p = *r.project;
  // The constant '' stands in for the user name, so one comparison checks two things: the lock
  // table has exactly the keys of the sheet list, and no lock row names a user yet.
  EXPECT_EQ(rowTexts(p, "SELECT キー, ユーザー名 FROM 手拾い排他 ORDER BY キー"),
            rowTexts(p, "SELECT キー, '' FROM 手拾い一覧 ORDER BY キー"));
  // Without a fixed count, two empty tables would pass the comparison above.
  EXPECT_EQ(p.query("SELECT * FROM 手拾い排他").size(), 20u);
  for (const char* name : {"手拾い一", "杭計算", "土工事"}) {
    ASSERT_GT(estimator::earthwork::sheets::allocateSheet(p, name, prompt), 0);
    expectSheetListedAndLockable(p, name);
  }
  // Three of the 20 sheets were allocated in the loop, and just those count as used.
  EXPECT_EQ(estimator::earthwork::sheets::usedSheets(p).size(), 3u);
}

struct Refusal {
  // Becomes the end of the test's name, so it must be unique and hold only letters, digits and
  // underscores. A label that begins with "Master" also turns off the catalogue check in the test
  // body.
  const char* name;
  // Passed on as a C string, which ends at the first NUL, so a name holding a NUL cannot be a case
  // of this table.
  const char* typed;
  int standard;
  const char* text;
  PromptIcon icon;
  np::NewProjectFocus focus;
};
class RefusedInput : public NewProject, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedInput, KeepsTheDialogOpenAndCreatesNothing) {
  const Refusal& c = GetParam();
  const np::NewProjectResult r = create(c.typed, c.standard);
  EXPECT_EQ(r.status, np::NewProjectStatus::Refused);
  EXPECT_EQ(r.focus, c.focus);
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].text, c.text);
  EXPECT_EQ(prompt.shown[0].icon, c.icon);
  // (A master's name is catalogued, as a master.)
  expectNoProject(estimator::project::projectNameOf(c.typed), std::string(c.name).rfind("Master", 0) == 0);
  // Not compared with 0, because input refused before the lock row is written leaves -1. What
  // matters is that 2 does not stay, as it would refuse other users' creations.
  EXPECT_NE(processingNumber(), 2);
}

// The over-long name has 41 full-width characters, one more than the 40 allowed. The cases ending
// in OtherWidth type half-width, lower-case letters and must get the same message as the stored
// spelling.
INSTANTIATE_TEST_SUITE_P(
    Input, RefusedInput,
    ::testing::Values(
        Refusal{"Empty", "   ", 0, "物件名称を入力してください。", PromptIcon::Exclamation, np::NewProjectFocus::Name},
        Refusal{"InnerBlank", " 新 物件", 0, "ﾌｧｲﾙ名にｽﾍﾟｰｽが含まれています。", PromptIcon::Critical, np::NewProjectFocus::Name},
        Refusal{"FullWidthBlank", "新\u3000物件", 0, "ﾌｧｲﾙ名にｽﾍﾟｰｽが含まれています。", PromptIcon::Critical,
                np::NewProjectFocus::Name},
        Refusal{"PathCharacters", "..\\外", 0, "物件名称に使えない文字が含まれています。", PromptIcon::Critical,
                np::NewProjectFocus::Name},
        Refusal{"NoStandard", "新物件", -1, "計算基準が入力不正です", PromptIcon::Critical, np::NewProjectFocus::Standard},
        Refusal{"MasterName", "ＲＣ名称マスター", 0, "ＲＣマスターと同一名はつけられません。別の名前を指定してください。",
                PromptIcon::Critical, np::NewProjectFocus::Name},
        Refusal{"MasterNameOtherWidth", "rc名称マスター", 0,
                "ＲＣマスターと同一名はつけられません。別の名前を指定してください。", PromptIcon::Critical,
                np::NewProjectFocus::Name},
        Refusal{"Tab", "新\t物件", 0, "物件名称に制御文字（タブ、改行など）は使えません。", PromptIcon::Critical,
                np::NewProjectFocus::Name},
        Refusal{"LineFeed", "新\n物件", 0, "物件名称に制御文字（タブ、改行など）は使えません。", PromptIcon::Critical,
                np::NewProjectFocus::Name},
        Refusal{"U0001", "新\x01物件", 0, "物件名称に制御文字（タブ、改行など）は使えません。", PromptIcon::Critical,
                np::NewProjectFocus::Name},
        Refusal{"OverTheRegisterWidth", "一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十一", 0,
                "物件名称が長すぎます。全角40文字（半角80文字）以内で入力してください。", PromptIcon::Critical,
                np::NewProjectFocus::Name},
        Refusal{"TemplateName", "ＲＣ空ＤＢ", 0,
                "「ＲＣ空ＤＢ」は新規物件の元になるデータベースの名前のため使えません。別の名前を指定してください。",
                PromptIcon::Critical, np::NewProjectFocus::Name},
        Refusal{"TemplateNameOtherWidth", "rc空db", 0,
                "「ＲＣ空ＤＢ」は新規物件の元になるデータベースの名前のため使えません。別の名前を指定してください。",
                PromptIcon::Critical, np::NewProjectFocus::Name}),
    [](const ::testing::TestParamInfo<Refusal>& i) { return std::string(i.param.name); });

TEST_F(NewProject, AProjectOfTheSameNameIsReplacedOnlyWhenTheUserAgrees) {
  const std::string existing = ServerFixture::kProjectName;
  // A marker row: it must still be there after the No and be gone after the Yes, which tells a
  // replaced project from one that was merely opened again.
  f.project().exec("INSERT INTO 物件概要１ (キー, 工事名称) VALUES (1, '古い工事')");

  prompt.answers = {PromptAnswer::No};
  EXPECT_EQ(create(existing).status, np::NewProjectStatus::Refused);
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].title, "ファイル名確認");
  EXPECT_EQ(prompt.shown[0].text, "「" + existing + "」は既に存在します。上書きしますか？");
  EXPECT_EQ(f.project().query("SELECT * FROM 物件概要１ WHERE 工事名称 = '古い工事'").size(), 1u);

  prompt.shown.clear();
  prompt.answers = {PromptAnswer::Yes};
  np::NewProjectResult r = create(existing, 1);
  ASSERT_EQ(r.status, np::NewProjectStatus::Created);
  EXPECT_TRUE(r.project->query("SELECT * FROM 物件概要１ WHERE 工事名称 = '古い工事'").empty());
  EXPECT_EQ(r.project->query("SELECT 計算基準コード FROM 物件概要２")[0].integer("計算基準コード"), 1);
}

// A creation whose register step fails after its data file took the project's name, another user
// meanwhile renaming that file away and putting a file of their own at the name just before the
// creation takes its file back: their file stays as they left it, the creation's own goes, and
// the project is not made.
TEST_F(NewProject, ACreationTakenBackLeavesAFileAnotherUserPutAtTheName) {
  // Refuses only inserts into DATATBL, so the steps before the registration run as usual and the
  // file is already at its name when the creation fails.
  f.basicInfo().exec("CREATE TRIGGER refused BEFORE INSERT ON DATATBL BEGIN SELECT RAISE(FAIL, 'refused'); END");
  const std::filesystem::path file = dataFile("新物件"), away = file.parent_path() / "away";
  bool swapped = false;
  platform::faults::setPointHook([&](std::string_view point) {
    // The hook may be reached for other files too, so it waits until the project's file exists. It
    // acts once: a second pass would move the other user's file over the one put away.
    if (point != "project_files.before_delete" || swapped || !std::filesystem::exists(file)) return;
    std::filesystem::rename(file, away);
    std::ofstream(file) << "another user's";
    swapped = true;
  });
  const np::NewProjectResult r = create("新物件");
  // The hook holds references to locals of this test and is set outside the fixture, so it is
  // cleared at once, before an ASSERT can leave the function.
  platform::faults::setPointHook({});
  f.basicInfo().exec("DROP TRIGGER refused");
  EXPECT_EQ(r.status, np::NewProjectStatus::Refused);
  // If the hook never acted, the checks below would say nothing about the other user's file.
  ASSERT_TRUE(swapped);
  std::ifstream in(file);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "another user's");
  EXPECT_FALSE(f.catalogue().find("Q80_新物件"));
  Connection basic = f.basicInfo();
  EXPECT_FALSE(estimator::project::DataTbl_Find(basic, "新物件"));
  EXPECT_EQ(processingNumber(), 0);
}

TEST_F(NewProject, AProjectOfTheSameNameInAnotherFolderIsNamed) {
  const std::string other = state.DataDir + "別\\";
  estimator::data::createProjectFromTemplate(f.root(), "別物件", other);
  EXPECT_EQ(create("別物件").status, np::NewProjectStatus::Refused);
  ASSERT_EQ(prompt.shown.size(), 1u);
  // The folder is stored with a closing backslash but shown without it, hence the last character
  // cut off.
  EXPECT_EQ(prompt.shown[0].text, "「別物件」は別フォルダ「" + other.substr(0, other.size() - 1) + "」に存在します");
  EXPECT_FALSE(std::filesystem::exists(dataFile("別物件")));
}

TEST_F(NewProject, IsRefusedWhileAnotherUserCreatesOne) {
  // The row names a different project, Q80_他, so the refusal comes from processing number 2 itself
  // and not from a clash of names.
  f.basicInfo().exec("INSERT INTO 排他共通 (ユーザー名, 物件ファイル名, 処理番号) VALUES ('other', 'Q80_他', 2)");
  EXPECT_EQ(create("新物件").status, np::NewProjectStatus::Closed);
  ASSERT_FALSE(prompt.shown.empty());
  EXPECT_NE(prompt.shown[0].text.find("other"), std::string::npos) << prompt.shown[0].text;
  expectNoProject("新物件");
}

// Another user's processing number 2 refuses a creation while his program runs; the row a
// program left when it was killed refuses nothing.
class CreationBesideAHolder : public NewProject, public ::testing::WithParamInterface<bool> {};

TEST_P(CreationBesideAHolder, IsRefusedOnlyWhileTheHoldersProgramRuns) {
  const bool alive = GetParam();
  // The same row is written in both cases, so only the state of the holder's program can make the
  // difference.
  const auto write = [](Connection& b) {
    b.exec("INSERT INTO 排他共通 (ユーザー名, 物件ファイル名, 処理番号) VALUES ('other', 'Q80_他', 2)");
  };
  if (alive) {
    tests::liveSessionElsewhere(f.root(), "other");
    Connection basic = f.basicInfo();
    write(basic);
  } else {
    // The row is written from within the session of the program that then exits, so it is left the
    // way a killed program leaves it.
    ASSERT_TRUE(tests::sessionOfAnExitedProgram(f.root(), "other", write));
  }
  np::NewProjectEnvironment env{state, f.catalogue(), prompt, progress};
  // This lets the creation ask whether the holder of a row still runs.
  env.live = estimator::project::Sessions_Liveness(f.catalogue());
  EXPECT_EQ(np::createNewProject({"新物件", "", 0}, env).status,
            alive ? np::NewProjectStatus::Closed : np::NewProjectStatus::Created)
      << (prompt.shown.empty() ? "" : prompt.shown.back().text);
}
INSTANTIATE_TEST_SUITE_P(Holders, CreationBesideAHolder, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "Alive" : "Exited"); });

// A master broken so that the creation fails after the project's file was made.
struct Break {
  const char* name;
  std::string_view master;
  // Run on the master before the creation. Where it names a 計算基準 it must be 2, the standard the
  // test creates with; rows of another standard would not make the creation fail.
  const char* sql;
  // A part of the first box only, usually the column or table at fault; the second box is the same
  // for all cases.
  const char* shownText;
};
class FailedCreation : public NewProject, public ::testing::WithParamInterface<Break> {};

TEST_P(FailedCreation, UndoesTheCreationAndTellsTheUser) {
  f.catalogue().open(GetParam().master).exec(GetParam().sql);
  const np::NewProjectResult r = create("新物件", 2);
  EXPECT_EQ(r.status, np::NewProjectStatus::Closed);
  EXPECT_FALSE(r.project);
  ASSERT_EQ(prompt.shown.size(), 2u);
  EXPECT_EQ(prompt.shown[0].icon, PromptIcon::Critical);
  EXPECT_NE(prompt.shown[0].text.find(GetParam().shownText), std::string::npos) << prompt.shown[0].text;
  EXPECT_EQ(prompt.shown[1].text, "物件「新物件」の作成を取り消しました。");
  expectNoProject("新物件");
  EXPECT_EQ(processingNumber(), 0);
  // The state must not keep the name of a project that was taken back.
  EXPECT_EQ(state.ProjectDbName, "");
  EXPECT_TRUE(recent.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Masters, FailedCreation,
    ::testing::Values(
        Break{"FloorColumnDropped", estimator::project::kPartStandardMaster, "ALTER TABLE 床基準 DROP COLUMN 巾止厚", "巾止厚"},
        Break{"MiscNumberNull", estimator::project::kPartStandardMaster,
              "UPDATE 雑基準 SET コーナー長さタイプ = NULL WHERE 計算基準 = 2", "コーナー長さタイプ"},
        Break{"NoJointRows", estimator::project::kPartStandardMaster, "DELETE FROM 部位径別継手設定 WHERE 計算基準 = 2",
              "部位径別継手設定登録エラー"},
        Break{"JointTypeNull", estimator::project::kPartStandardMaster,
              "UPDATE 部位径別継手設定 SET 継手タイプ = NULL WHERE 計算基準 = 2 AND 部位コード = 3", "継手タイプ"},
        Break{"FewStructureDivisions", estimator::project::kNameMaster, "DELETE FROM 躯体区分名称 WHERE 躯体区分コード > 50",
              "物件概要３躯体区分登録エラー"},
        Break{"NoDefaultConditions", estimator::project::kBasicInfo, "DELETE FROM 計算情報", "計算情報"},
        Break{"BuildOutTableMissing", estimator::project::kStandardValuesMaster, "DROP TABLE 壁フカシ基準", "壁フカシ基準"}),
    [](const ::testing::TestParamInfo<Break>& i) { return std::string(i.param.name); });

TEST_F(NewProject, FillingAnEmptyProjectThatFailsHalfWayWritesNothing) {
  // The transactional part alone, on the fixture's empty project: a master column dropped so
  // that the copy fails after the header rows and the first standards were written.
  Connection project = f.project();
  const std::string before = snapshot(project);
  f.catalogue().open(estimator::project::kPartStandardMaster).exec("ALTER TABLE ボイド基準 DROP COLUMN ボ下余長丸長さ");
  EXPECT_FALSE(np::fillNewProject(project, f.catalogue(), 0, np::titleSettingsFile(state), progress, prompt));
  EXPECT_EQ(snapshot(project), before);
  // One box here against two in a whole creation: the notice that the creation was undone does not
  // come from the filling step.
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_NE(prompt.shown[0].text.find("ボ下余長丸長さ"), std::string::npos);
}

}  // namespace
