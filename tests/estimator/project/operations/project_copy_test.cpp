// Copy and rename of a project: the refusals of the new name, the overwrite question, and that
// a run stopped at any step leaves the register, the catalogue and the files in agreement.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "estimator/project/operations/project_copy.h"
#include "estimator/project/operations/project_delete.h"
#include "estimator/project/operations/trash_restore.h"
#include "estimator/project/project_files.h"
#include "estimator/project/upgrade/runtime_upgrade.h"
#include "tests/estimator/earthwork/sheet_lock_checks.h"
#include "tests/estimator/project/operations/operations_fixture.h"
#include "platform/faults/kill_point.h"
#include "tests/support/kill_run.h"
#include "tests/support/temp_dir.h"

namespace estimator::project::operations {
namespace {

namespace fs = std::filesystem;
using shell::PromptAnswer;

class ProjectCopyTest : public tests::OperationsFixture {
 protected:
  ProjectCopyTest() {
    server.addProject("甲", server.dataFolder("a"), "2024/01/02", "No.1", "備考");
    server.addProject("丙", server.dataFolder("a"));
    server.addProject("乙", server.dataFolder("b"));
  }
  CopyEnd copy(const std::string& to, bool rename = false) {
    ProjectCopy op(services(), rename);
    EXPECT_TRUE(op.open("甲"));
    const CopyEnd end = op.run("甲", to);
    op.close();
    return end;
  }
  // A copy or rename of 甲 to `to` refused before any step with text alone, nothing of the name
  // made and the projects as they were.
  void expectRefusedBeforeAnyStep(const std::string& to, bool rename, const std::string& text) {
    prompt.shown.clear();
    std::vector<std::string> steps;
    ProjectCopy op(services(), rename);
    op.failAt = [&](std::string_view step) {
      steps.emplace_back(step);
      return false;
    };
    ASSERT_TRUE(op.open("甲"));
    EXPECT_EQ(op.run("甲", to), CopyEnd::Refused);
    op.close();
    EXPECT_EQ(steps, std::vector<std::string>{});
    ASSERT_EQ(prompt.shown.size(), 1u) << tests::shownTexts(prompt);
    EXPECT_EQ(prompt.shown[0].title, "確認");
    EXPECT_EQ(prompt.shown[0].text, text);
    EXPECT_FALSE(server.attached(to));
    EXPECT_EQ(server.registeredFolder(to), std::nullopt);
    EXPECT_EQ(titleOf("甲"), "甲");
    expectAgreement({"甲", "丙", "乙"});
    EXPECT_EQ(server.processingNumber(server.user()), 0);
  }
};

TEST_F(ProjectCopyTest, ACopyIsRegisteredAttachedAndHoldsTheSourceData) {
  EXPECT_EQ(copy("新"), CopyEnd::Done) << tests::shownTexts(prompt);
  EXPECT_EQ(server.registeredFolder("新"), server.dataFolder("a"));
  EXPECT_EQ(titleOf("新"), "甲");
  EXPECT_EQ(titleOf("甲"), "甲");
  expectAgreement({"甲", "新", "丙", "乙"});
  EXPECT_EQ(server.processingNumber(server.user()), 0);  // the dialog's unload
}

// A copy of a project made without its sheets' lock rows lists its sheets once it opens.
TEST_F(ProjectCopyTest, ACopysSheetsAreListedAndLockedOnceItOpens) {
  {
    auto source = server.catalogue().open("Q80_甲");
    tests::makeSheetsWithoutLocks(source);
  }
  ASSERT_EQ(copy("新"), CopyEnd::Done) << tests::shownTexts(prompt);
  auto made = server.catalogue().open("Q80_新");
  upgrade::Bukken_Upgrade(made);  // the opening
  tests::expectSheetListedAndLockable(made, "土工事");
}

// A copy beside its source is flushed on a worker thread once the dialog has closed; the
// copy's data is whole whether or not that flush has ended, and the flush ends without error.
TEST_F(ProjectCopyTest, ACopysLaterFlushEndsWithoutFailure) {
  SKIP_ON_SERVER_ENGINE("the flush of a data file");
  ProjectCopy op(services(), false);
  ASSERT_TRUE(op.open("甲"));
  ASSERT_EQ(op.run("甲", "新"), CopyEnd::Done) << tests::shownTexts(prompt);
  EXPECT_EQ(titleOf("新"), "甲");
  op.close();
  EXPECT_EQ(waitForLaterFlushes(), 0);
  EXPECT_EQ(fs::file_size(server.root().fileOf("新", server.dataFolder("a"))),
            fs::file_size(server.root().fileOf("甲", server.dataFolder("a"))));
}

TEST(LaterFlush, AFileRenamedOrDeletedBeforeItsFlushIsNoFailure) {
  const fs::path dir = fs::temp_directory_path() / ("later_flush_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "a") << "data";
  std::ofstream(dir / "b") << "data";
  flushFileLater(dir / "a");
  flushFileLater(dir / "b");
  fs::rename(dir / "a", dir / "c");
  fs::remove(dir / "b");
  startLaterFlushes();
  EXPECT_EQ(waitForLaterFlushes(), 0);
  EXPECT_EQ(waitForLaterFlushes(), 0);  // nothing left to wait for
  EXPECT_THROW(flushFileLater(dir / "missing"), fs::filesystem_error);
  fs::remove_all(dir);
}

TEST_F(ProjectCopyTest, ARenameMovesRowFileAndAttachment) {
  EXPECT_EQ(copy("新", true), CopyEnd::Done) << tests::shownTexts(prompt);
  EXPECT_EQ(server.registeredFolder("甲"), std::nullopt);
  EXPECT_FALSE(server.storedIn("甲", server.dataFolder("a")));
  const auto rows = basic.query("SELECT 物件管理番号, 備考 FROM DATATBL WHERE 物件名 = '新'");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].text("物件管理番号"), "No.1");  // only the name changes
  EXPECT_EQ(titleOf("新"), "甲");
  expectAgreement({"甲", "新", "丙", "乙"});
}

struct NameCase {
  const char* name;
  const char* target;
  bool rename;
  const char* text;  // the refusal
};

class ProjectCopyRefusalTest : public ProjectCopyTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(ProjectCopyRefusalTest, ChangesNothingAndKeepsTheDialog) {
  const NameCase& c = GetParam();
  EXPECT_EQ(copy(c.target, c.rename), CopyEnd::Refused);
  EXPECT_TRUE(shown(c.text)) << tests::shownTexts(prompt);
  EXPECT_EQ(server.registeredFolder("甲"), server.dataFolder("a"));
  EXPECT_EQ(titleOf("丙"), "丙");
  EXPECT_EQ(titleOf("乙"), "乙");
  expectAgreement({"甲", "丙", "乙"});
}

const NameCase kNameCases[] = {
    {"SameName", "甲", false, "元ﾌｧｲﾙ名と新ﾌｧｲﾙ名が同じです。"},
    {"SameNameRename", "甲", true, "元ﾌｧｲﾙ名と新ﾌｧｲﾙ名が同じです。"},
    {"FullWidthSpace", "新　名", false, "ﾌｧｲﾙ名にｽﾍﾟｰｽが含まれています。"},
    {"HalfWidthSpace", "新 名", true, "ﾌｧｲﾙ名にｽﾍﾟｰｽが含まれています。"},
    {"MasterName", "ＲＣ基本情報", false, "ＲＣマスターと同一名はつけられません。別の名前を指定してください。"},
    {"AttachedElsewhere", "乙", false, "に存在します。\r\n別の名前を指定してください。"},
    {"RenameOntoAnyAttached", "丙", true, "に既に存在します。別の名前を指定してください。"},
    {"OverwriteAnsweredNo", "丙", false, "このﾌｧｲﾙは存在します。上書きしますか"},
    // The new project's own rule for a name, with its messages.
    {"Tab", "新\t名", false, "物件名称に制御文字（タブ、改行など）は使えません。"},
    {"ControlCharacter", "新\x01名", true, "物件名称に制御文字（タブ、改行など）は使えません。"},
    {"NextLineControl", "新\u0085名", false, "物件名称に制御文字（タブ、改行など）は使えません。"},
    {"FortyOneFullWidth", "新新新新新新新新新新新新新新新新新新新新新新新新新新新新新新新新新新新新新新新新新", false,
     "物件名称が長すぎます。全角40文字（半角80文字）以内で入力してください。"},
    {"FortyOneFullWidthRename", "新新新新新新新新新新新新新新新新新新新新新新新新新新新新新新新新新新新新新新新新新", true,
     "物件名称が長すぎます。全角40文字（半角80文字）以内で入力してください。"},
    {"TooLongForAFile",
     "ｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱ", false,
     "物件名称が長すぎてファイル名にできません。短い名前を指定してください。"},
    {"TooLongForAFileRename",
     "ｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱｱ", true,
     "物件名称が長すぎてファイル名にできません。短い名前を指定してください。"},
    {"RefusedCharacter", "新/名", false, "物件名称に使えない文字が含まれています。"},
    {"RefusedCharacterRename", "新:名", true, "物件名称に使えない文字が含まれています。"},
};

INSTANTIATE_TEST_SUITE_P(Names, ProjectCopyRefusalTest, ::testing::ValuesIn(kNameCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectCopyTest, NamesThatDifferInCaseOrWidthAreTheSameName) {
  server.addProject("abc", server.dataFolder("a"));
  for (const char* target : {"ABC", "ａｂｃ", "ＡＢＣ"}) {
    ProjectCopy op(services(), false);
    EXPECT_EQ(op.run("abc", target), CopyEnd::Refused) << target;
  }
  EXPECT_TRUE(shown("元ﾌｧｲﾙ名と新ﾌｧｲﾙ名が同じです。"));
  EXPECT_EQ(newNameRefusal("abc", "abd"), "");
}

TEST_F(ProjectCopyTest, AnEmptyNameDoesNothing) {
  ProjectCopy op(services(), false);
  EXPECT_EQ(op.run("甲", "  "), CopyEnd::Nothing);
  EXPECT_TRUE(prompt.shown.empty());
}

// A copy or rename whose source another user renames away after the checks says the project's
// files were taken by another operation, in the same words on both engines: on a server root
// where the file goes from under the placing, on a server of the server engine where its
// catalogue no longer holds the source when the copy or rename is made there. Nothing is made of
// the new name.
TEST_F(ProjectCopyTest, ASourceAnotherUserRenamedMeanwhileIsSaidAsTakenByAnotherOperation) {
  const bool onServer = tests::ManagerCatalogue::onServer();
  struct Case {
    bool rename;
    const char* moment;  // just before the source's files (or, on the server, its schema) are taken
  };
  const std::vector<Case> cases =
      onServer ? std::vector<Case>{{false, "project_copy.copy_files"}, {true, "project_copy.detach_source"}}
               : std::vector<Case>{{false, "project_copy.lock_source"}, {true, "project_copy.detach_source"},
                                   {true, "project_files.placing"}};
  for (const Case& c : cases) {
    const bool rename = c.rename;
    const std::string moment = c.moment;
    SCOPED_TRACE(std::string(rename ? "rename" : "copy") + " at " + moment);
    const std::string other = rename ? "丁" : "戊";
    bool renamed = false;
    platform::faults::setPointHook([&](std::string_view point) {
      if (point != moment || renamed) return;
      renamed = true;
      if (onServer) {
        ASSERT_TRUE(server.projects()()->rename("Q80_丙", "Q80_" + other).done());
      } else {
        fs::rename(native("a") / "Q80_丙.mdf", native("a") / ("Q80_" + other + ".mdf"));
      }
    });
    prompt.shown.clear();
    ProjectCopy op(services(), rename);
    EXPECT_TRUE(op.open("丙"));
    EXPECT_EQ(op.run("丙", "己"), CopyEnd::Stopped) << tests::shownTexts(prompt);
    op.close();
    platform::faults::setPointHook({});
    EXPECT_TRUE(renamed);
    EXPECT_TRUE(shown("物件「丙」のファイルがほかの操作で移されたため、中止しました。")) << tests::shownTexts(prompt);
    EXPECT_FALSE(shown("ｼｽﾃﾑ再起動後")) << tests::shownTexts(prompt);
    EXPECT_FALSE(shown("アタッチされていません")) << tests::shownTexts(prompt);
    EXPECT_FALSE(server.attached("己"));
    // The other user's rename, as it was.
    if (onServer) {
      ASSERT_TRUE(server.projects()()->rename("Q80_" + other, "Q80_丙").done());
    } else {
      fs::rename(native("a") / ("Q80_" + other + ".mdf"), native("a") / "Q80_丙.mdf");
    }
  }
}

TEST_F(ProjectCopyTest, OverwriteYesReplacesTheTargetsData) {
  answer({PromptAnswer::Yes});
  EXPECT_EQ(copy("丙"), CopyEnd::Done) << tests::shownTexts(prompt);
  EXPECT_EQ(titleOf("丙"), "甲");
  EXPECT_EQ(basic.query("SELECT * FROM DATATBL WHERE 物件名 = '丙'").size(), 1u);
  expectAgreement({"甲", "丙", "乙"});
}

TEST_F(ProjectCopyTest, TheSourceOrTheNewNameInUseRefuses) {
  server.holds("鈴木", 0, "Q80_甲");
  ProjectCopy op(services(), false);
  EXPECT_FALSE(op.open("甲"));
  EXPECT_TRUE(shown("鈴木"));
  server.holds("鈴木", 0, "Q80_丙");
  ProjectCopy again(services(), false);
  ASSERT_TRUE(again.open("甲"));
  answer({PromptAnswer::Yes});
  EXPECT_EQ(again.run("甲", "丙"), CopyEnd::Stopped);
  EXPECT_EQ(titleOf("丙"), "丙");
  expectAgreement({"甲", "丙", "乙"});
}

// --- a failure at each step -----------------------------------------------------------------------

struct StepCase {
  const char* step;
  bool rename;
  bool overwrite;
  bool files = false;  // a step of the data files only (none on the server engine)
};

class ProjectCopyStepTest : public ProjectCopyTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(ProjectCopyStepTest, AFailedStepIsUndone) {
  const StepCase& c = GetParam();
  if (c.overwrite) answer({PromptAnswer::Yes});
  ProjectCopy op(services(), c.rename);
  op.failAt = [&](std::string_view step) { return step == c.step; };
  ASSERT_TRUE(op.open("甲"));
  EXPECT_EQ(op.run("甲", c.overwrite ? "丙" : "新"), CopyEnd::Stopped);
  op.close();
  EXPECT_FALSE(shown("元に戻せませんでした")) << tests::shownTexts(prompt);
  // Everything as before: the source, the overwritten target with its own data, no new project.
  EXPECT_EQ(server.registeredFolder("甲"), server.dataFolder("a"));
  EXPECT_EQ(titleOf("甲"), "甲");
  EXPECT_EQ(titleOf("丙"), "丙");
  EXPECT_EQ(server.registeredFolder("新"), std::nullopt);
  EXPECT_FALSE(server.attached("新"));
  EXPECT_FALSE(server.storedIn("新", server.dataFolder("a")));
  expectAgreement({"甲", "新", "丙", "乙"});
  EXPECT_EQ(server.processingNumber(server.user()), 0);
}

std::string stepName(const ::testing::TestParamInfo<StepCase>& info) {
  return std::string(info.param.rename ? "Rename_" : info.param.overwrite ? "Overwrite_" : "Copy_") + info.param.step;
}

const StepCase kStepCases[] = {
    {"lock_source", false, false, true},   {"copy_files", false, false},
    {"attach_new", false, false, true},    {"register", false, false},
    {"lock_source", false, true, true},    {"copy_files", false, true},
    {"detach_target", false, true, true},  {"set_aside_target", false, true, true},
    {"rename_copy", false, true, true},    {"attach_new", false, true, true},
    {"register", false, true},             {"detach_source", true, false},
    {"rename_files", true, false, true},   {"attach_new", true, false, true},
    {"register", true, false},
};

// The steps the engine the program is built for goes through.
std::vector<StepCase> stepCases() {
  std::vector<StepCase> out;
  for (const StepCase& c : kStepCases)
    if (!c.files || !tests::ManagerCatalogue::onServer()) out.push_back(c);
  return out;
}

INSTANTIATE_TEST_SUITE_P(Steps, ProjectCopyStepTest, ::testing::ValuesIn(stepCases()), stepName);

// A data file that cannot be copied, renamed or set aside is told by the error's own
// description (critical, エラーメッセージ), not by the detach's text.
TEST_F(ProjectCopyTest, AFailedFileStepShowsTheErrorsDescription) {
  SKIP_ON_SERVER_ENGINE("the data files of a server root");
  for (const StepCase& c : {StepCase{"copy_files", false, false}, StepCase{"set_aside_target", false, true},
                            StepCase{"rename_copy", false, true}, StepCase{"rename_files", true, false}}) {
    SCOPED_TRACE(c.step);
    prompt.shown.clear();
    if (c.overwrite) answer({PromptAnswer::Yes});
    ProjectCopy op(services(), c.rename);
    op.failAt = [&](std::string_view s) { return s == c.step; };
    ASSERT_TRUE(op.open("甲"));
    EXPECT_EQ(op.run("甲", c.overwrite ? "丙" : "新"), CopyEnd::Stopped);
    op.close();
    const auto failure = std::find_if(prompt.shown.begin(), prompt.shown.end(),
                                      [](const shell::Prompt& p) { return p.icon == shell::PromptIcon::Critical; });
    ASSERT_NE(failure, prompt.shown.end()) << tests::shownTexts(prompt);
    EXPECT_EQ(failure->title, "エラーメッセージ");
    EXPECT_FALSE(shown("失敗しました。ｼｽﾃﾑ再起動後")) << tests::shownTexts(prompt);
    expectAgreement({"甲", "新", "丙", "乙"});
  }
}

// The record a copy, a restore from the trash or a rename writes beside the data file before its first
// change, when it cannot be written (here its whole-file write loses its temporary file before the
// rename that names it): the run stops, said of the project's folder in the user's words, never of
// the record's own name or its temporary one; nothing of the name is made and the projects stay.
TEST_F(ProjectCopyTest, ARecordThatCannotBeWrittenIsSaidOfTheFolderNeverOfItsName) {
  SKIP_ON_SERVER_ENGINE("the records beside a folder's data files");
  const fs::path a = native("a");
  auto losingTheRecord = [&] {
    platform::faults::setPointHook([a](std::string_view point) {
      if (point != "whole_file.written") return;
      for (const auto& e : fs::directory_iterator(a))
        if (e.path().filename().string().find(".placing.") != std::string::npos) fs::remove(e.path());
    });
  };
  {
    ProjectDelete del(services());
    answer({PromptAnswer::Yes});
    ASSERT_TRUE(del.open("丙"));
    ASSERT_EQ(del.run("丙", DeleteWay::Trash), DeleteEnd::Deleted);
    del.close();
  }
  struct Case {
    const char* what;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"a copy to a new name", [&] { EXPECT_EQ(copy("新"), CopyEnd::Stopped); }},
      {"a copy over a project of the folder",
       [&] {
         server.addProject("丁", server.dataFolder("a"));
         answer({PromptAnswer::Yes});
         EXPECT_EQ(copy("丁"), CopyEnd::Stopped);
       }},
      {"a restore from the trash",
       [&] {
         TrashRestore op(services());
         ASSERT_TRUE(op.open());
         EXPECT_FALSE(op.restore("丙"));
         op.close();
       }},
      {"a rename", [&] { EXPECT_EQ(copy("新", true), CopyEnd::Stopped); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prompt.shown.clear();
    losingTheRecord();
    c.run();
    platform::faults::setPointHook({});
    EXPECT_TRUE(shown("「a」が見つかりません。")) << tests::shownTexts(prompt);
    EXPECT_FALSE(shown(".placing")) << tests::shownTexts(prompt);
    EXPECT_FALSE(shown("Q80_")) << tests::shownTexts(prompt);
    EXPECT_FALSE(server.attached("新"));
    EXPECT_EQ(server.registeredFolder("新"), std::nullopt);
    EXPECT_EQ(titleOf("甲"), "甲");
    EXPECT_TRUE(server.inTrash("丙"));
    expectAgreement({"甲", "新", "丙", "乙", "丁"});
  }
}

// The source stays attached while it is copied; only a write to it would spoil the copy, so a
// connection writing it makes the copy stop (after its wait) with nothing changed.
TEST_F(ProjectCopyTest, ASourceBeingWrittenStopsTheCopyAndChangesNothing) {
  platform::db::Connection writer = server.catalogue().open("Q80_甲");
  auto tx = writer.begin(platform::db::TxMode::Immediate);
  writer.exec("UPDATE 物件概要１ SET 工事名称 = '書きかけ'");
  ProjectCopy op(services(), false);
  op.lockWait = std::chrono::milliseconds(50);
  ASSERT_TRUE(op.open("甲"));
  EXPECT_EQ(op.run("甲", "新"), CopyEnd::Stopped);
  op.close();
  EXPECT_TRUE(shown("複写に失敗しました。")) << tests::shownTexts(prompt);
  EXPECT_TRUE(server.attached("甲"));
  tx.rollback();
  writer.close();
  EXPECT_EQ(titleOf("甲"), "甲");
  EXPECT_EQ(server.registeredFolder("新"), std::nullopt);
  EXPECT_FALSE(server.storedIn("新", server.dataFolder("a")));
  expectAgreement({"甲", "新", "丙", "乙"});
  EXPECT_EQ(server.processingNumber(server.user()), 0);
}

// A reader of the source, even in the middle of a read, neither stops the copy nor is cut off.
TEST_F(ProjectCopyTest, AReaderOfTheSourceGoesOnWhileItIsCopied) {
  platform::db::Connection reader = server.catalogue().open("Q80_甲");
  auto tx = reader.begin();
  EXPECT_EQ(reader.query("SELECT 工事名称 FROM 物件概要１")[0].text("工事名称"), "甲");
  EXPECT_EQ(copy("新"), CopyEnd::Done) << tests::shownTexts(prompt);
  EXPECT_EQ(reader.query("SELECT 工事名称 FROM 物件概要１")[0].text("工事名称"), "甲");
  tx.rollback();
  reader.close();
  EXPECT_EQ(titleOf("新"), "甲");
  expectAgreement({"甲", "新", "丙", "乙"});
}

// A stray file of the new name is never replaced: one standing before the run is refused by its
// checks; one that comes while the run copies or renames (after the checks) stops the placing,
// which never writes over a file.
TEST_F(ProjectCopyTest, AStrayFileOfTheNewNameIsNeverReplaced) {
  SKIP_ON_SERVER_ENGINE("a stray file in a folder");
  const fs::path stray = native("a") / "Q80_新.mdf";
  std::ofstream(stray) << "someone's file";
  EXPECT_EQ(copy("新"), CopyEnd::Refused);
  EXPECT_EQ(fs::file_size(stray), 14u);
  EXPECT_EQ(copy("新", true), CopyEnd::Refused);
  EXPECT_EQ(fs::file_size(stray), 14u);
  fs::remove(stray);
  for (const bool rename : {false, true}) {
    SCOPED_TRACE(rename ? "rename" : "copy");
    prompt.shown.clear();
    ProjectCopy op(services(), rename);
    op.failAt = [&](std::string_view step) {
      if (step == (rename ? "rename_files" : "copy_files")) std::ofstream(stray) << "someone's file";
      return false;
    };
    ASSERT_TRUE(op.open("甲"));
    EXPECT_EQ(op.run("甲", "新"), CopyEnd::Stopped);
    op.close();
    EXPECT_EQ(fs::file_size(stray), 14u);
    EXPECT_EQ(prompt.shown.size(), 1u) << tests::shownTexts(prompt);
    fs::remove(stray);
    EXPECT_EQ(titleOf("甲"), "甲");
    expectAgreement({"甲", "新", "丙", "乙"});
  }
}

// A file of the new name's set left in the folder without its project (no catalogue row, no
// register row: what a new project refuses as left there) keeps the name from the copy and the
// rename alike: refused with the message of a name taken in this folder before any step is
// taken, the left file as it was, the letter width of its name or a journal alone no matter.
TEST_F(ProjectCopyTest, AFileLeftOfTheNewNameIsRefusedBeforeAnyStep) {
  SKIP_ON_SERVER_ENGINE("a file left in a folder");
  struct Case {
    const char* label;
    const char* file;  // left in the folder, beside the projects
  };
  const Case cases[] = {{"data file", "Q80_シン.mdf"}, {"other width", "Q80_ｼﾝ.mdf"}, {"journal alone", "Q80_シン.mdf-journal"}};
  std::string folderText = server.dataFolder("a");
  if (folderText.ends_with('\\')) folderText.pop_back();  // the folder as the catalogue names it
  for (const Case& c : cases) {
    const fs::path left = native("a") / c.file;
    std::ofstream(left) << "someone's file";
    for (const bool rename : {false, true}) {
      SCOPED_TRACE(std::string(c.label) + (rename ? ", rename" : ", copy"));
      expectRefusedBeforeAnyStep("シン", rename,
                                 "指定されたﾌｧｲﾙ名は「" + folderText + "」に既に存在します。別の名前を指定してください。");
      EXPECT_EQ(fs::file_size(left), 14u);
    }
    fs::remove(left);
  }
  // The name free again: the copy goes through.
  EXPECT_EQ(copy("シン"), CopyEnd::Done) << tests::shownTexts(prompt);
  EXPECT_EQ(titleOf("シン"), "甲");
}

// A copy killed once its data file is placed under the new name, before it is attached, leaves
// that file with the placing's record: no file left without its project, but the placing the
// next copy of the name takes back once it holds the name, and then goes through.
TEST_F(ProjectCopyTest, ACopyKilledWithItsFilePlacedIsTakenBackByTheNextCopy) {
  SKIP_ON_SERVER_ENGINE("a placing of files killed half-way");
  ConnectionState killedState = server.state();
  killedState.LoginUser = "killed";
  EXPECT_EQ(tests::runKilledAt("project_copy.attach_new",
                               [&] {
                                 std::unique_ptr<platform::db::Catalogue> catalogue = server.opener("killed")();
                                 platform::db::Connection childBasic = catalogue->open(kBasicInfo);
                                 tests::ScriptedPrompt quiet;
                                 ProjectCopy op(OperationServices{killedState, *catalogue, childBasic, quiet}, false);
                                 if (!op.open("甲")) throw 1;
                                 op.run("甲", "新");
                               }),
            tests::ChildEnd::Killed);
  basic.exec("DELETE FROM 排他共通 WHERE ユーザー名 = 'killed'");
  ASSERT_TRUE(fs::exists(native("a") / "Q80_新.mdf"));
  ASSERT_TRUE(fs::exists(native("a") / "Q80_新.mdf.placing"));
  EXPECT_EQ(copy("新"), CopyEnd::Done) << tests::shownTexts(prompt);
  EXPECT_EQ(titleOf("新"), "甲");
  EXPECT_FALSE(fs::exists(native("a") / "Q80_新.mdf.placing"));
  expectAgreement({"甲", "新", "丙", "乙"});
}

// What stands for such a file on the server engine, a schema of the new name left without its
// catalogue and register rows, is refused by the copy and the rename alike before any step is
// taken, with the message of a name taken (no folder named: the schema lies in none), and it
// stays as it was: the repair takes it back whole.
TEST_F(ProjectCopyTest, ASchemaOfTheNewNameLeftWithoutItsRowIsRefusedBeforeAnyStep) {
  if (!tests::ManagerCatalogue::onServer()) GTEST_SKIP() << "a schema left on the server";
  server.addProject("新", server.dataFolder("a"));
  server.catalogue().open("Q80_新").exec("UPDATE 物件概要１ SET 工事名称 = '残り'");
  server.forget("新");
  basic.exec("DELETE FROM DATATBL WHERE 物件名 = '新'");
  for (const bool rename : {false, true}) {
    SCOPED_TRACE(rename ? "rename" : "copy");
    expectRefusedBeforeAnyStep("新", rename, "指定されたﾌｧｲﾙ名は既に存在します。別の名前を指定してください。");
  }
  ASSERT_TRUE(services().server()->repair("Q80_新", server.dataFolder("a")).done());
  EXPECT_EQ(titleOf("新"), "残り");
}

// Anyone who writes in the data folder may plant a link at a name the copy makes there: the
// copy's data file ("Q80_x.new"), its placing record and its log file are made new, never
// written through the link, and the file the link points at keeps what it held. A copy beside its source and one
// over a project alike.
TEST_F(ProjectCopyTest, ALinkPlantedAtANameTheCopyMakesIsNeverWrittenThrough) {
  SKIP_ON_SERVER_ENGINE("links in a folder");
  struct Case {
    const char* target;
    bool over;         // a project of the name is there
    const char* tail;  // the link is planted at "Q80_" + target + tail
  };
  const Case cases[] = {{"新一", false, ".new"}, {"新二", false, ".mdf.placing"}, {"新三", false, ".ldf"},
                        {"丙", true, ".new"},   {"丙", true, ".mdf.placing"},   {"丙", true, ".ldf"}};
  // An old log file of the source goes with the copy.
  std::ofstream(native("a") / "Q80_甲.ldf") << "log";
  for (const Case& c : cases) {
    const fs::path planted = native("a") / (std::string("Q80_") + c.target + c.tail);
    SCOPED_TRACE(planted.filename().string());
    tests::TempDir outside;
    const fs::path victim = outside / "victim";
    std::ofstream(victim) << "mine";
    fs::remove(planted);  // the log an earlier copy over the project brought
    fs::create_symlink(victim, planted);
    // Over a project the question comes again after the planted record is settled.
    prompt.answers.clear();
    if (c.over) answer({PromptAnswer::Yes, PromptAnswer::Yes});
    EXPECT_EQ(copy(c.target), CopyEnd::Done) << tests::shownTexts(prompt);
    std::ifstream in(victim);
    EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(in), {}) == "mine") << "written through the link";
    const fs::path data = native("a") / (std::string("Q80_") + c.target + ".mdf");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(data)));
    if (!fs::is_symlink(data)) {
      EXPECT_EQ(titleOf(c.target), "甲");
    }
    if (std::string(c.tail) == ".ldf") {
      std::ifstream log(planted);
      EXPECT_FALSE(fs::is_symlink(planted));
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(log), {}), "log");
    }
    std::error_code ec;
    if (std::string(c.tail) != ".ldf") fs::remove(planted, ec);
    expectAgreement({"甲", c.target, "丙", "乙"});
  }
}

}  // namespace
}  // namespace estimator::project::operations
