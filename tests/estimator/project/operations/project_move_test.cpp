// Moving marked projects between folders: the refusals, the projects in use, and that a move
// stopped at any step leaves each project whole in its old folder.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "estimator/project/operations/project_move.h"
#include "platform/faults/kill_point.h"
#include "platform/files/disk/no_replace.h"
#include "tests/estimator/project/operations/operations_fixture.h"
#include "tests/support/file_bytes.h"

namespace estimator::project::operations {
namespace {

namespace fs = std::filesystem;
using shell::PromptAnswer;

class ProjectMoveTest : public tests::OperationsFixture {
 protected:
  ProjectMoveTest() {
    server.addProject("甲", server.dataFolder("a"), "2020/01/01", "No.1", "備考");
    server.addProject("乙", server.dataFolder("a"));
    server.folder(server.dataFolder("b"));
  }
  MoveMarks marks(std::vector<std::string> names) { return {server.dataFolder("a"), std::move(names)}; }
};

TEST_F(ProjectMoveTest, MarkedProjectsMoveWithTheirRows) {
  ProjectMove op(services());
  answer({PromptAnswer::Ok});
  ASSERT_TRUE(op.confirm(marks({"甲", "乙"}), server.dataFolder("b")));
  EXPECT_TRUE(shown("の以下の物件を\r「" + server.dataFolder("b") + "」に移動してもよろしいですか？\r・甲\r・乙\r"));
  const MoveResult r = op.run(marks({"甲", "乙"}), server.dataFolder("b"));
  EXPECT_EQ(r.moved, (std::vector<std::string>{"甲", "乙"})) << tests::shownTexts(prompt);
  EXPECT_EQ(server.registeredFolder("甲"), server.dataFolder("b"));
  EXPECT_EQ(titleOf("甲"), "甲");
  EXPECT_EQ(basic.query("SELECT 物件管理番号 FROM DATATBL WHERE 物件名 = '甲'")[0].text("物件管理番号"), "No.1");
  EXPECT_EQ(server.state().CurrentFolder, server.dataFolder("b"));
  expectAgreement({"甲", "乙"});
  EXPECT_EQ(server.processingNumber(server.user()), 0);
}

TEST_F(ProjectMoveTest, TheSameFolderAndCancelChangeNothing) {
  ProjectMove op(services());
  EXPECT_FALSE(op.confirm(marks({"甲"}), server.dataFolder("a")));
  EXPECT_TRUE(shown("移動先と移動元が同じです。異なるフォルダを選択してください。"));
  answer({PromptAnswer::Cancel});
  EXPECT_FALSE(op.confirm(marks({"甲"}), server.dataFolder("b")));
  EXPECT_FALSE(op.confirm(marks({}), server.dataFolder("b")));
  EXPECT_EQ(server.registeredFolder("甲"), server.dataFolder("a"));
}

TEST_F(ProjectMoveTest, IntoDataItselfIsAllowed) {
  ProjectMove op(services());
  const MoveResult r = op.run(marks({"甲"}), server.state().DataDir);
  EXPECT_EQ(r.moved.size(), 1u) << tests::shownTexts(prompt);
  EXPECT_EQ(server.registeredFolder("甲"), server.state().DataDir);
}

// A mark in use when the move starts refuses the whole move, whichever mark it is: who holds it
// is shown, nothing moves, the user's row is reset.
TEST_F(ProjectMoveTest, AProjectInUseRefusesTheWholeMove) {
  for (const char* held : {"Q80_甲", "Q80_乙"}) {
    SCOPED_TRACE(held);
    server.holds("鈴木", 1, held);
    ProjectMove op(services());
    const MoveResult r = op.run(marks({"甲", "乙"}), server.dataFolder("b"));
    EXPECT_TRUE(r.refused);
    EXPECT_TRUE(r.moved.empty()) << tests::shownTexts(prompt);
    EXPECT_TRUE(shown("鈴木")) << tests::shownTexts(prompt);
    EXPECT_FALSE(shown("移動しませんでした")) << tests::shownTexts(prompt);
    EXPECT_EQ(server.registeredFolder("甲"), server.dataFolder("a"));
    EXPECT_EQ(server.registeredFolder("乙"), server.dataFolder("a"));
    EXPECT_TRUE(server.storedIn("乙", server.dataFolder("a")));
    EXPECT_EQ(server.processingNumber(server.user()), 0);
    expectAgreement({"甲", "乙"});
    server.holds("鈴木", 0, "");
    prompt.shown.clear();
  }
}

// A project another user takes while the others move is skipped and listed.
TEST_F(ProjectMoveTest, AProjectTakenDuringTheMoveIsSkippedAndTheOthersMove) {
  ProjectMove op(services());
  op.failAt = [&](std::string_view s) {
    if (s == "move_files") server.holds("鈴木", 1, "Q80_乙");
    return false;
  };
  const MoveResult r = op.run(marks({"甲", "乙"}), server.dataFolder("b"));
  EXPECT_EQ(r.moved, (std::vector<std::string>{"甲"})) << tests::shownTexts(prompt);
  ASSERT_EQ(r.inUse.size(), 1u);
  EXPECT_TRUE(shown("使用中のため次の物件は移動しませんでした。\n乙"));
  EXPECT_EQ(server.registeredFolder("乙"), server.dataFolder("a"));
  expectAgreement({"甲", "乙"});
}

// A refused detach asks for the repair.
TEST_F(ProjectMoveTest, ARefusedDetachAsksForTheRepair) {
  SKIP_ON_SERVER_ENGINE("the server's move detaches nothing");
  ProjectMove op(services());
  op.failAt = [&](std::string_view s) { return s == "detach"; };
  const MoveResult r = op.run(marks({"甲"}), server.dataFolder("b"));
  EXPECT_EQ(r.failed.size(), 1u);
  EXPECT_TRUE(shown("「甲」の移動に失敗しました。\r\n物件修復後に再度実行して下さい")) << tests::shownTexts(prompt);
  EXPECT_EQ(server.registeredFolder("甲"), server.dataFolder("a"));
}

TEST_F(ProjectMoveTest, AProjectGoneSinceTheMarkingIsReportedAndTheOthersMove) {
  ProjectMove op(services());
  const MoveResult r = op.run(marks({"消えた", "乙"}), server.dataFolder("b"));
  EXPECT_EQ(r.moved, (std::vector<std::string>{"乙"}));
  EXPECT_EQ(r.failed, (std::vector<std::string>{"消えた"}));
  EXPECT_TRUE(shown("「消えた」の移動に失敗しました。"));
}

TEST_F(ProjectMoveTest, AFileOfTheSameNameInTheTargetIsNeverReplaced) {
  SKIP_ON_SERVER_ENGINE("a stray file in a folder");
  std::ofstream(native("b") / "Q80_甲.mdf") << "another";
  ProjectMove op(services());
  const MoveResult r = op.run(marks({"甲"}), server.dataFolder("b"));
  EXPECT_EQ(r.failed.size(), 1u);
  EXPECT_EQ(fs::file_size(native("b") / "Q80_甲.mdf"), 7u);
  EXPECT_EQ(titleOf("甲"), "甲");
  EXPECT_EQ(server.registeredFolder("甲"), server.dataFolder("a"));
}

// A file another user puts at a name of the set in the target after the move's check of it, just
// before the file of that name moves there, is never replaced: the move stops, saying that a file
// of the name stands in the target as the check says it, what had moved goes back, and the
// project is whole where it was (on a file system that cannot refuse a replacing rename itself
// too), nor one of the set's other names that the set lacks (a journal, which would be played into
// the moved data file) removed. The set: its log file from an older version, then its data file.
TEST_F(ProjectMoveTest, AFilePutInTheTargetAfterTheCheckIsNeverReplaced) {
  SKIP_ON_SERVER_ENGINE("a file put in a folder");
  struct Case {
    const char* file;  // put in the target
    int pass;          // at the move of the set's n-th file
    platform::files::disk::NoReplaceSupport support;
  };
  const Case cases[] = {{"Q80_甲.mdf", 2, platform::files::disk::NoReplaceSupport::Kernel},
                        {"Q80_甲.ldf", 1, platform::files::disk::NoReplaceSupport::Kernel},
                        {"Q80_甲.mdf", 2, platform::files::disk::NoReplaceSupport::NoRefusal},
                        {"Q80_甲.mdf-journal", 1, platform::files::disk::NoReplaceSupport::Kernel},
                        {"Q80_甲.mdf-journal", 2, platform::files::disk::NoReplaceSupport::Kernel}};
  std::ofstream(native("a") / "Q80_甲.ldf") << "log";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " at the move of file " + std::to_string(c.pass));
    const fs::path put = native("b") / c.file;
    int passes = 0;
    platform::faults::setPointHook([&](std::string_view point) {
      if (point == "project_files.before_move" && ++passes == c.pass) std::ofstream(put) << "another user's";
    });
    platform::files::disk::pretendNoReplaceSupport(c.support);
    prompt.shown.clear();
    const MoveResult r = ProjectMove(services()).run(marks({"甲"}), server.dataFolder("b"));
    platform::files::disk::pretendNoReplaceSupport(platform::files::disk::NoReplaceSupport::Kernel);
    platform::faults::setPointHook({});
    EXPECT_EQ(r.failed, std::vector<std::string>{"甲"}) << tests::shownTexts(prompt);
    EXPECT_TRUE(shown("「甲」の移動に失敗しました。\n移動先に '" + std::string(c.file) + "' が既に存在します。"))
        << tests::shownTexts(prompt);
    std::ifstream in(put);
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == "another user's") << "the file put there was replaced";
    EXPECT_EQ(server.registeredFolder("甲"), server.dataFolder("a"));
    EXPECT_TRUE(server.storedIn("甲", server.dataFolder("a")));
    EXPECT_TRUE(fs::exists(native("a") / "Q80_甲.ldf"));
    EXPECT_EQ(titleOf("甲"), "甲");
    EXPECT_FALSE(fs::exists(native("a") / "Q80_甲.mdf.placing"));
    EXPECT_EQ(tests::listedEntries(native("b")), "[" + std::string(c.file) + "]");
    expectAgreement({"甲", "乙"});
    fs::remove(put);
  }
}

// A move of 乙 (a set of its data file alone) whose attach in the target, or its register step,
// fails after its files moved, another user having put a file of theirs in the target meanwhile at
// a name of the set that the moved set lacks (a log file's): the move takes back only the file it
// moved, so their file never comes beside the project's data file and stays where they put it;
// the project is whole where it was.
TEST_F(ProjectMoveTest, AMoveTakenBackTakesOnlyTheFilesItMoved) {
  SKIP_ON_SERVER_ENGINE("a file put in a folder");
  const fs::path theirs = native("b") / "Q80_乙.ldf";
  for (const char* step : {"attach", "register"}) {
    SCOPED_TRACE(step);
    platform::faults::setPointHook([&](std::string_view point) {
      if (point == "project_move.attach") std::ofstream(theirs) << "another user's";
    });
    prompt.shown.clear();
    ProjectMove op(services());
    op.failAt = [&](std::string_view s) { return s == step; };
    const MoveResult r = op.run(marks({"乙"}), server.dataFolder("b"));
    platform::faults::setPointHook({});
    EXPECT_EQ(r.failed, std::vector<std::string>{"乙"}) << tests::shownTexts(prompt);
    EXPECT_FALSE(fs::exists(native("a") / "Q80_乙.ldf")) << "their file brought beside 乙";
    std::ifstream in(theirs);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "another user's");
    in.close();
    EXPECT_FALSE(shown("元に戻せませんでした")) << tests::shownTexts(prompt);
    EXPECT_EQ(titleOf("乙"), "乙");
    fs::remove(theirs);
    expectAgreement({"甲", "乙"});
    server.state().CurrentFolder = server.dataFolder("a");
  }
}

// An old log file alone in the target, which keeps no name (the check lets it be), goes as it
// always went when the project moves there: the project's own log, or none, is beside the moved
// data file.
TEST_F(ProjectMoveTest, AnOldLogFileAloneInTheTargetGoesWithTheMove) {
  SKIP_ON_SERVER_ENGINE("a stray file in a folder");
  for (const char* name : {"甲", "乙"}) {
    const bool ownLog = std::string(name) == "甲";
    SCOPED_TRACE(ownLog ? "the project with its own log" : "the project without one");
    const std::string log = "Q80_" + std::string(name) + ".ldf";
    if (ownLog) std::ofstream(native("a") / log) << "its own log";
    std::ofstream(native("b") / log) << "an old log";
    prompt.shown.clear();
    const MoveResult r = ProjectMove(services()).run(marks({name}), server.dataFolder("b"));
    EXPECT_EQ(r.moved, std::vector<std::string>{name}) << tests::shownTexts(prompt);
    EXPECT_EQ(server.registeredFolder(name), server.dataFolder("b"));
    EXPECT_EQ(titleOf(name), name);
    std::ifstream in(native("b") / log);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), ownLog ? "its own log" : "");
    EXPECT_FALSE(fs::exists(native("a") / log));
    server.state().CurrentFolder = server.dataFolder("a");
  }
}

// What a project left of itself in the target folder without its register row (its data file
// under another letter case or width, a journal alone) keeps the name there, as it keeps it from a
// copy: the move is refused before any step, naming the file (and, for a file without its data
// file, how to free the name), the left file as it was and the project whole where it was.
TEST_F(ProjectMoveTest, AFileLeftOfTheNameInTheTargetRefusesTheMoveBeforeAnyStep) {
  SKIP_ON_SERVER_ENGINE("a stray file in a folder");
  server.addProject("シン", server.dataFolder("a"));
  struct Case {
    const char* file;  // left in the target folder
    bool dataFile;
  };
  const Case cases[] = {{"Q80_シン.mdf-journal", false}, {"Q80_ｼﾝ.mdf", true}, {"Q80_シン.MDF", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const fs::path left = native("b") / c.file;
    std::ofstream(left) << "someone's file";
    std::vector<std::string> steps;
    ProjectMove op(services());
    op.failAt = [&](std::string_view step) {
      steps.emplace_back(step);
      return false;
    };
    const MoveResult r = op.run(marks({"シン"}), server.dataFolder("b"));
    EXPECT_EQ(r.failed, (std::vector<std::string>{"シン"})) << tests::shownTexts(prompt);
    EXPECT_EQ(steps, std::vector<std::string>{});
    EXPECT_TRUE(shown("「シン」の移動に失敗しました。\n移動先に '" + std::string(c.file) + "' が既に存在します。"))
        << tests::shownTexts(prompt);
    EXPECT_EQ(shown("フォルダから削除するか別の場所へ移してから、再度実行してください。"), !c.dataFile) << tests::shownTexts(prompt);
    ASSERT_TRUE(fs::exists(left));
    EXPECT_EQ(fs::file_size(left), 14u);
    EXPECT_EQ(server.registeredFolder("シン"), server.dataFolder("a"));
    EXPECT_TRUE(server.storedIn("シン", server.dataFolder("a")));
    EXPECT_FALSE(fs::exists(native("b") / "Q80_シン.mdf"));
    expectAgreement({"シン"});
    fs::remove(left);
    prompt.shown.clear();
  }
  // The folder clear of it: the move goes through.
  const MoveResult r = ProjectMove(services()).run(marks({"シン"}), server.dataFolder("b"));
  EXPECT_EQ(r.moved, (std::vector<std::string>{"シン"})) << tests::shownTexts(prompt);
  expectAgreement({"シン"});
}

class ProjectMoveStepTest : public ProjectMoveTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ProjectMoveStepTest, AFailedStepLeavesTheProjectWholeWhereItWas) {
  ProjectMove op(services());
  const std::string step = GetParam();
  op.failAt = [&](std::string_view s) { return s == step; };
  const MoveResult r = op.run(marks({"甲", "乙"}), server.dataFolder("b"));
  EXPECT_EQ(r.failed.size(), 2u);
  EXPECT_FALSE(shown("元に戻せませんでした")) << tests::shownTexts(prompt);
  EXPECT_EQ(server.registeredFolder("甲"), server.dataFolder("a"));
  EXPECT_TRUE(server.storedIn("甲", server.dataFolder("a")));
  EXPECT_FALSE(server.storedIn("甲", server.dataFolder("b")));
  EXPECT_EQ(titleOf("甲"), "甲");
  expectAgreement({"甲", "乙"});
  EXPECT_EQ(server.processingNumber(server.user()), 0);
}

// The steps of the engine the program is built for (the server's move only names another folder).
INSTANTIATE_TEST_SUITE_P(Steps, ProjectMoveStepTest,
                         ::testing::ValuesIn(tests::ManagerCatalogue::onServer()
                                                 ? std::vector<const char*>{"move_files", "register"}
                                                 : std::vector<const char*>{"detach", "move_files", "attach", "register"}));

// A link at a name of the project's set (put there by another user, or left by an older version)
// is no file of the project: the move refuses it before its first step, naming it, as every reader
// of a set refuses a link in it, never saying that another operation moved the project's file;
// the link, the project and the target stay as they were.
TEST_F(ProjectMoveTest, ALinkAtANameOfTheSetIsRefusedNamingIt) {
  SKIP_ON_SERVER_ENGINE("the files of a server root");
  const fs::path a = native("a"), b = native("b"), away = a.parent_path() / "away";
  fs::create_directories(away);
  std::ofstream(away / "their.txt") << "theirs";
  for (const char* suffix : {".ldf", ".mdf-journal", ".mdf"}) {
    SCOPED_TRACE(suffix);
    const fs::path link = a / (std::string("Q80_甲") + suffix);
    const bool data = std::string(suffix) == ".mdf";
    // At the data file's name, a link to the project's own file kept elsewhere.
    if (data) fs::rename(link, away / "Q80_甲.mdf");
    fs::create_symlink(data ? away / "Q80_甲.mdf" : away / "their.txt", link);
    for (const bool transfer : {false, true}) {
      SCOPED_TRACE(transfer ? "the transfer dialog's move" : "the move of the marks");
      prompt.shown.clear();
      ProjectMove op(services());
      if (transfer) {
        EXPECT_FALSE(op.moveProject("甲", server.dataFolder("a"), server.dataFolder("b"), std::chrono::year_month_day{}));
      } else {
        EXPECT_TRUE(op.run(marks({"甲"}), server.dataFolder("b")).moved.empty());
      }
      EXPECT_TRUE(shown("「Q80_甲" + std::string(suffix) + "」はファイルではなくリンクです。")) << tests::shownTexts(prompt);
      EXPECT_FALSE(shown("ほかの操作で移された")) << tests::shownTexts(prompt);
    }
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::is_empty(b));
    EXPECT_EQ(server.registeredFolder("甲"), server.dataFolder("a"));
    EXPECT_TRUE(server.attached("甲"));
    EXPECT_EQ(tests::fileBytes(away / "their.txt"), "theirs");
    fs::remove(link);
    if (data) fs::rename(away / "Q80_甲.mdf", link);
  }
  EXPECT_EQ(titleOf("甲"), "甲");
}

}  // namespace
}  // namespace estimator::project::operations
