// Deleting projects: one or several, to the trash or for good; projects in use are skipped.
#include <gtest/gtest.h>

#include <algorithm>

#include "estimator/project/operations/project_delete.h"
#include "estimator/project/operations/project_move.h"
#include "estimator/project/operations/project_repair.h"
#include "estimator/project/shared_lock_table.h"
#include "tests/estimator/project/operations/operations_fixture.h"
#include "platform/faults/kill_point.h"
#include "tests/support/kill_run.h"

#include <functional>

namespace estimator::project::operations {
namespace {

namespace fs = std::filesystem;
using shell::PromptAnswer;

class ProjectDeleteTest : public tests::OperationsFixture {
 protected:
  ProjectDeleteTest() {
    for (const char* n : {"甲", "乙", "丙"}) server.addProject(n, server.dataFolder("a"));
    server.folder(server.dataFolder("b"));
  }
};

struct WayCase {
  const char* name;
  DeleteWay way;
  const char* question;
};

class ProjectDeleteWayTest : public ProjectDeleteTest, public ::testing::WithParamInterface<WayCase> {};

TEST_P(ProjectDeleteWayTest, TheProjectGoesWithItsRow) {
  const WayCase& c = GetParam();
  ProjectDelete op(services());
  ASSERT_TRUE(op.open("甲"));
  EXPECT_EQ(server.processingNumber(server.user()), kDeleteNumber);
  answer({PromptAnswer::No});
  EXPECT_EQ(op.run("甲", c.way), DeleteEnd::Declined);  // No: nothing happens
  EXPECT_TRUE(server.attached("甲"));
  answer({PromptAnswer::Yes});
  EXPECT_EQ(op.run("甲", c.way), DeleteEnd::Deleted) << tests::shownTexts(prompt);
  op.close();
  EXPECT_TRUE(shown(c.question));
  EXPECT_FALSE(server.storedIn("甲", server.dataFolder("a")));
  EXPECT_EQ(server.inTrash("甲"), c.way == DeleteWay::Trash);
  expectAgreement({"甲", "乙", "丙"});
  EXPECT_EQ(server.processingNumber(server.user()), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, ProjectDeleteWayTest,
                         ::testing::Values(WayCase{"Trash", DeleteWay::Trash, "このファイルを退避してもよろしいですか"},
                                           WayCase{"Delete", DeleteWay::Delete, "このファイルを削除してもよろしいですか"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectDeleteTest, ATrashCopyOfTheSameNameIsReplaced) {
  SKIP_ON_SERVER_ENGINE("a file of the trash folder");
  std::ofstream(trash() / "Q80_甲.mdf") << "older";
  ProjectDelete op(services());
  ASSERT_TRUE(op.open("甲"));
  answer({PromptAnswer::Yes});
  EXPECT_EQ(op.run("甲", DeleteWay::Trash), DeleteEnd::Deleted) << tests::shownTexts(prompt);
  EXPECT_GT(fs::file_size(trash() / "Q80_甲.mdf"), 5u);
}

TEST_F(ProjectDeleteTest, AMissingTrashFolderIsFoundBeforeAnythingChanges) {
  SKIP_ON_SERVER_ENGINE("the trash folder");
  fs::remove_all(trash());
  ProjectDelete op(services());
  ASSERT_TRUE(op.open("甲"));
  answer({PromptAnswer::Yes});
  EXPECT_EQ(op.run("甲", DeleteWay::Trash), DeleteEnd::Failed);
  // The message names the trash folder on the server, not its form relative to the root.
  const std::string missing =
      "退避フォルダ '" + server.state().shownServerPath(server.state().TrashDir) + "' が見つかりません。退避に失敗しました";
  EXPECT_TRUE(shown(missing)) << tests::shownTexts(prompt);
  EXPECT_TRUE(server.attached("甲"));
  op.close();
  prompt.shown.clear();
  const BulkDeleteResult r = op.bulk({"乙", "丙"}, DeleteWay::Trash);
  EXPECT_TRUE(r.deleted.empty());
  EXPECT_TRUE(shown(missing)) << tests::shownTexts(prompt);
  expectAgreement({"甲", "乙", "丙"});
}

// A project whose detach is refused (another program has it open) stays, and the delete says
// so in its own words, not in the folder delete's.
TEST_F(ProjectDeleteTest, ARefusedDetachSaysTheDeleteFailed) {
  SKIP_ON_SERVER_ENGINE("a connection of this program to the project's file");
  platform::db::Connection open = server.catalogue().open("Q80_甲");
  ProjectDelete op(services());
  op.openWait = std::chrono::milliseconds(0);
  ASSERT_TRUE(op.open("甲"));
  answer({PromptAnswer::Yes});
  EXPECT_EQ(op.run("甲", DeleteWay::Delete), DeleteEnd::Failed);
  op.close();
  EXPECT_TRUE(shown("削除に失敗しました。ｼｽﾃﾑ再起動後に再度実行してください")) << tests::shownTexts(prompt);
  EXPECT_FALSE(shown("デタッチ")) << tests::shownTexts(prompt);
  EXPECT_TRUE(server.attached("甲"));
  expectAgreement({"甲", "乙", "丙"});
}

TEST_F(ProjectDeleteTest, AProjectInUseIsNotOpened) {
  server.holds("鈴木", 1, "Q80_甲");
  ProjectDelete op(services());
  EXPECT_FALSE(op.open("甲"));
  EXPECT_TRUE(shown("鈴木"));
  EXPECT_TRUE(server.attached("甲"));
}

TEST_F(ProjectDeleteTest, BulkDeleteSkipsAndListsTheProjectsInUse) {
  server.holds("鈴木", 1, "Q80_乙");
  ProjectDelete op(services());
  const BulkDeleteResult r = op.bulk({"甲", "乙", "丙"}, DeleteWay::Trash);
  EXPECT_EQ(r.deleted, (std::vector<std::string>{"甲", "丙"}));
  ASSERT_EQ(r.inUse.size(), 1u);
  EXPECT_TRUE(r.inUse[0].starts_with("乙"));
  EXPECT_TRUE(r.failed.empty());
  EXPECT_TRUE(shown("使用中のため次の物件は削除しませんでした。\n乙")) << tests::shownTexts(prompt);
  EXPECT_TRUE(server.attached("乙"));
  EXPECT_FALSE(server.attached("甲"));
  expectAgreement({"甲", "乙", "丙"});
  EXPECT_EQ(server.processingNumber(server.user()), 0);
}

TEST_F(ProjectDeleteTest, BulkDeleteGoesOnPastAFailureAndListsIt) {
  SKIP_ON_SERVER_ENGINE("a folder where a file goes");
  fs::create_directory(trash() / "Q80_甲.mdf");  // the data file cannot go where a folder stands
  ProjectDelete op(services());
  const BulkDeleteResult r = op.bulk({"甲", "乙"}, DeleteWay::Trash);
  EXPECT_EQ(r.deleted, (std::vector<std::string>{"乙"}));
  EXPECT_EQ(r.failed, (std::vector<std::string>{"甲"}));
  EXPECT_TRUE(shown("次の物件は削除できませんでした。\n甲"));
  EXPECT_TRUE(server.attached("甲"));
  expectAgreement({"甲", "乙", "丙"});
}

// Killed while the second project's file goes: the batch's register rows and attachments went
// in one step before any file, so no row is left without its file; the two last projects are
// still held (the third as the project, the second as the reference), and the files not yet
// deleted stay whole for the data-list check.
TEST_F(ProjectDeleteTest, BulkDeleteKilledWhileTheFilesGoLeavesNoRowWithoutItsFile) {
  SKIP_ON_SERVER_ENGINE("a run killed between its files");
  estimator::project::ConnectionState s = server.state();
  const fs::path root = server.root().root();
  const tests::ChildEnd end = tests::runKilledAt("project_files.before_delete#2", [&] {
    platform::db::Catalogue catalogue(platform::db::ServerRoot(root), server.user());
    platform::db::Connection b = catalogue.open(kBasicInfo);
    tests::ScriptedPrompt quiet;
    ProjectDelete op({s, catalogue, b, quiet});
    op.bulk({"甲", "乙", "丙"}, DeleteWay::Delete);
  });
  ASSERT_EQ(end, tests::ChildEnd::Killed);
  auto row = basic.query("SELECT 処理番号, 物件ファイル名, 参照ファイル名 FROM 排他共通 WHERE ユーザー名 = ?1",
                         {platform::db::Value(server.user())});
  ASSERT_EQ(row.size(), 1u);
  EXPECT_EQ(platform::db::asInt(row[0][0]), kDeleteNumber);
  EXPECT_EQ(platform::db::asText(row[0][1]), "Q80_丙");
  EXPECT_EQ(platform::db::asText(row[0][2]), "Q80_乙");
  SharedLockTable other(basic, "鈴木", prompt);
  EXPECT_FALSE(other.Bukken_InUseCheck("Q80_乙"));
  EXPECT_FALSE(other.Bukken_InUseCheck("Q80_丙"));
  EXPECT_FALSE(fs::exists(server.root().fileOf("甲", server.dataFolder("a"))));
  for (const char* n : {"乙", "丙"}) {
    EXPECT_FALSE(server.registeredFolder(n).has_value()) << n;
    EXPECT_FALSE(server.attached(n)) << n;
    EXPECT_TRUE(fs::exists(server.root().fileOf(n, server.dataFolder("a")))) << n;
  }
  expectAgreement({"甲", "乙", "丙"});
}

// Killed after the batch's detach, before its register step was committed: every row and every
// file is still there, and the repair attaches each project again.
TEST_F(ProjectDeleteTest, BulkDeleteKilledBeforeItsRegisterStepLosesNothing) {
  SKIP_ON_SERVER_ENGINE("a run killed between its files");
  estimator::project::ConnectionState s = server.state();
  const fs::path root = server.root().root();
  const tests::ChildEnd end = tests::runKilledAt("bulk_delete.before_unregister", [&] {
    platform::db::Catalogue catalogue(platform::db::ServerRoot(root), server.user());
    platform::db::Connection b = catalogue.open(kBasicInfo);
    tests::ScriptedPrompt quiet;
    ProjectDelete op({s, catalogue, b, quiet});
    op.bulk({"甲", "乙", "丙"}, DeleteWay::Delete);
  });
  ASSERT_EQ(end, tests::ChildEnd::Killed);
  for (const char* n : {"甲", "乙", "丙"}) {
    EXPECT_EQ(server.registeredFolder(n), server.dataFolder("a")) << n;
    EXPECT_TRUE(fs::exists(server.root().fileOf(n, server.dataFolder("a")))) << n;
    EXPECT_FALSE(server.attached(n)) << n;
  }
  EXPECT_EQ(server.processingNumber(server.user()), 0);  // its holds went with the transaction
  for (const char* n : {"甲", "乙", "丙"}) {
    answer({PromptAnswer::Ok});
    EXPECT_EQ(repairProject(services(), n), RepairEnd::Repaired) << n << tests::shownTexts(prompt);
  }
  expectAgreement({"甲", "乙", "丙"});
}

// Another user's reading of the folder's list while the bulk delete moves its files (only the
// last two of the batch are still held then) leaves the batch's records to it: no project is
// moved by both, and each goes whole into the trash.
TEST_F(ProjectDeleteTest, AnotherUsersListReadWhileTheBulkDeleteRunsLeavesItsProjectsToIt) {
  SKIP_ON_SERVER_ENGINE("the records beside the data files");
  server.addProject("丁", server.dataFolder("a"));
  const std::vector<std::string> names = {"甲", "乙", "丙", "丁"};
  for (const std::string& n : names) std::ofstream(native("a") / ("Q80_" + n + ".ldf")) << "log";
  server.login("鈴木");
  ConnectionState other = server.state();
  other.LoginUser = "鈴木";
  std::unique_ptr<platform::db::Catalogue> catalogue = server.opener("鈴木")();
  platform::db::Connection otherBasic = catalogue->open(kBasicInfo);
  tests::ScriptedPrompt otherPrompt;
  int reads = 0;
  platform::faults::setPointHook([&](std::string_view point) {
    if (point != "project_files.before_move" || reads++ > 0) return;
    settleKilledPlacings({other, *catalogue, otherBasic, otherPrompt});
  });
  ProjectDelete op(services());
  const BulkDeleteResult r = op.bulk(names, DeleteWay::Trash);
  platform::faults::setPointHook({});
  EXPECT_GT(reads, 0);
  EXPECT_EQ(r.deleted, names) << tests::shownTexts(prompt);
  for (const std::string& n : names) {
    for (const char* suffix : {".mdf", ".ldf"}) {
      EXPECT_FALSE(fs::exists(native("a") / ("Q80_" + n + suffix))) << n << suffix;
      EXPECT_TRUE(fs::exists(trash() / ("Q80_" + n + suffix))) << n << suffix;
    }
    EXPECT_FALSE(fs::exists(native("a") / ("Q80_" + n + ".mdf.placing"))) << n;
  }
  expectAgreement({"甲", "乙", "丙", "丁"});
}

struct BulkStepCase {
  const char* name;
  const char* step;  // the step made to fail
  DeleteWay way;
  const char* text;  // what the failure says
  bool all;          // the whole batch is put back
  bool files;        // a step of the data files only (none on the server engine)
};

// The steps the engine the program is built for goes through.
std::vector<BulkStepCase> onThisEngine(std::initializer_list<BulkStepCase> cases) {
  std::vector<BulkStepCase> out;
  for (const BulkStepCase& c : cases)
    if (!c.files || !tests::ManagerCatalogue::onServer()) out.push_back(c);
  return out;
}

class BulkDeleteStepTest : public ProjectDeleteTest, public ::testing::WithParamInterface<BulkStepCase> {};

// A step that fails for one project leaves that one as it was and the rest deleted; a failed
// commit puts the whole batch back. Either way the register, the catalogue and the files agree.
TEST_P(BulkDeleteStepTest, AFailedStepLeavesItsProjectsAsTheyWere) {
  const BulkStepCase& c = GetParam();
  ProjectDelete op(services());
  op.failAt = [&](std::string_view step) { return step == c.step; };
  const BulkDeleteResult r = op.bulk({"甲", "乙", "丙"}, c.way);
  EXPECT_TRUE(shown(c.text)) << tests::shownTexts(prompt);
  EXPECT_FALSE(shown("元に戻せませんでした")) << tests::shownTexts(prompt);
  const std::vector<std::string> kept = c.all ? std::vector<std::string>{"甲", "乙", "丙"} : std::vector<std::string>{"乙"};
  EXPECT_EQ(r.failed, kept);
  EXPECT_EQ(r.deleted.size(), 3u - kept.size());
  EXPECT_TRUE(shown("次の物件は削除できませんでした。\n" + kept.front()));
  for (const std::string& n : {std::string("甲"), std::string("乙"), std::string("丙")}) {
    const bool stays = std::find(kept.begin(), kept.end(), n) != kept.end();
    EXPECT_EQ(server.attached(n), stays) << n;
    EXPECT_EQ(server.registeredFolder(n).has_value(), stays) << n;
    EXPECT_EQ(server.storedIn(n, server.dataFolder("a")), stays) << n;
    EXPECT_EQ(server.inTrash(n), !stays && c.way == DeleteWay::Trash) << n;
  }
  expectAgreement({"甲", "乙", "丙"});
  EXPECT_EQ(server.processingNumber(server.user()), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, BulkDeleteStepTest,
    ::testing::ValuesIn(onThisEngine(
        {BulkStepCase{"Detach", "detach 乙", DeleteWay::Delete, "削除に失敗しました。ｼｽﾃﾑ再起動後に再度実行してください", false, true},
         BulkStepCase{"Unregister", "unregister 乙", DeleteWay::Trash, "物件「乙」の登録を削除できませんでした。", false, false},
         BulkStepCase{"DeleteFiles", "files 乙", DeleteWay::Delete, "物件「乙」のﾌｧｲﾙを削除できませんでした。", false, true},
         BulkStepCase{"TrashFiles", "files 乙", DeleteWay::Trash, "物件「乙」のﾌｧｲﾙを退避できませんでした。", false, true},
         BulkStepCase{"Commit", "commit", DeleteWay::Trash, "commit", true, true}})),
    [](const auto& info) { return std::string(info.param.name); });

// A ticked project another program still has open (though not in the lock table) is not
// deleted: its detach finds the connection, it keeps its row and attachment and is listed.
TEST_F(ProjectDeleteTest, BulkDeleteLeavesAProjectStillOpenElsewhere) {
  platform::db::Connection open = server.catalogue().open("Q80_乙");
  ProjectDelete op(services());
  op.detachWait = std::chrono::milliseconds(0);
  const BulkDeleteResult r = op.bulk({"甲", "乙", "丙"}, DeleteWay::Delete);
  EXPECT_EQ(r.deleted, (std::vector<std::string>{"甲", "丙"})) << tests::shownTexts(prompt);
  EXPECT_EQ(r.failed, (std::vector<std::string>{"乙"}));
  EXPECT_TRUE(shown("削除に失敗しました。ｼｽﾃﾑ再起動後に再度実行してください"));
  EXPECT_TRUE(server.attached("乙"));
  EXPECT_EQ(open.query("SELECT 工事名称 FROM 物件概要１")[0].text("工事名称"), "乙");
  open.close();
  expectAgreement({"甲", "乙", "丙"});
}

// A register that refuses one project's row: that project is attached again and listed, and the
// batch goes on with the others.
TEST_F(ProjectDeleteTest, BulkDeleteGoesOnPastARegisterThatRefusesOneRow) {
  server.refuseRows("DELETE", "DATATBL", "物件名", "乙");
  ProjectDelete op(services());
  const BulkDeleteResult r = op.bulk({"甲", "乙", "丙"}, DeleteWay::Trash);
  EXPECT_EQ(r.deleted, (std::vector<std::string>{"甲", "丙"})) << tests::shownTexts(prompt);
  EXPECT_EQ(r.failed, (std::vector<std::string>{"乙"}));
  EXPECT_TRUE(r.inUse.empty());
  EXPECT_TRUE(shown("物件「乙」の登録を削除できませんでした。"));
  EXPECT_TRUE(server.attached("乙"));
  EXPECT_TRUE(server.inTrash("丙"));
  expectAgreement({"甲", "乙", "丙"});
  EXPECT_EQ(server.processingNumber(server.user()), 0);
}

// A ticked project that another user moved to another folder meanwhile is not deleted there and
// is listed as not deleted, not as deleted.
TEST_F(ProjectDeleteTest, AProjectMovedAwayMeanwhileIsListedAsNotDeleted) {
  {
    tests::ScriptedPrompt quiet;
    quiet.answers = {PromptAnswer::Yes};
    ProjectMove move({server.state(), server.catalogue(), basic, quiet, {}, server.projects()});
    const MoveResult m = move.run({server.dataFolder("a"), {"乙"}}, server.dataFolder("b"));
    ASSERT_EQ(m.moved, (std::vector<std::string>{"乙"})) << tests::shownTexts(quiet);
    server.state().CurrentFolder = server.dataFolder("a");
  }
  ProjectDelete op(services());
  const BulkDeleteResult r = op.bulk({"甲", "乙"}, DeleteWay::Delete);
  EXPECT_EQ(r.deleted, (std::vector<std::string>{"甲"})) << tests::shownTexts(prompt);
  EXPECT_EQ(r.failed, (std::vector<std::string>{"乙"}));
  EXPECT_TRUE(shown("物件「乙」はこのフォルダにありません。"));
  EXPECT_TRUE(server.attached("乙"));
  EXPECT_TRUE(server.storedIn("乙", server.dataFolder("b")));
  EXPECT_EQ(server.registeredFolder("乙"), server.dataFolder("b"));
  EXPECT_EQ(server.processingNumber(server.user()), 0);
}

TEST_F(ProjectDeleteTest, BulkDeleteWithNothingTickedChangesNothing) {
  ProjectDelete op(services());
  const BulkDeleteResult r = op.bulk({}, DeleteWay::Delete);
  EXPECT_TRUE(r.deleted.empty());
  EXPECT_TRUE(prompt.shown.empty());
  expectAgreement({"甲", "乙", "丙"});
}

}  // namespace
}  // namespace estimator::project::operations

namespace estimator::project::operations {
namespace {

// The record a move, a delete or a bulk delete writes beside a project's data file before its
// first change, when it cannot be written (here its whole-file write loses its temporary file
// before the rename that names it): the command is refused, said of the project's folder in the
// user's words, never of the record's own name; the project stays where it was.
TEST_F(ProjectDeleteTest, ARecordThatCannotBeWrittenIsSaidOfTheFolderNeverOfItsName) {
  SKIP_ON_SERVER_ENGINE("the records beside a folder's data files");
  const fs::path a = server.state().serverPath(server.dataFolder("a"));
  auto losingTheRecord = [&] {
    platform::faults::setPointHook([a](std::string_view point) {
      if (point != "whole_file.written") return;
      for (const auto& e : fs::directory_iterator(a))
        if (e.path().filename().string().find(".placing.") != std::string::npos) fs::remove(e.path());
    });
  };
  struct Case {
    const char* what;
    std::function<void()> run;
  };
  const Case cases[] = {
      {"a move",
       [&] {
         ProjectMove op(services());
         op.run({server.dataFolder("a"), {"甲"}}, server.dataFolder("b"));
       }},
      {"a delete into the trash",
       [&] {
         server.state().CurrentFolder = server.dataFolder("a");
         ProjectDelete op(services());
         ASSERT_TRUE(op.open("甲"));
         answer({PromptAnswer::Yes});
         op.run("甲", DeleteWay::Trash);
         op.close();
       }},
      {"a bulk delete",
       [&] {
         server.state().CurrentFolder = server.dataFolder("a");
         ProjectDelete op(services());
         op.bulk({"甲"}, DeleteWay::Delete);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prompt.shown.clear();
    losingTheRecord();
    c.run();
    platform::faults::setPointHook({});
    EXPECT_TRUE(shown("「a」が見つかりません。")) << tests::shownTexts(prompt);
    EXPECT_FALSE(shown(".placing")) << tests::shownTexts(prompt);
    EXPECT_TRUE(server.storedIn("甲", server.dataFolder("a")));
    EXPECT_EQ(server.registeredFolder("甲"), server.dataFolder("a"));
    expectAgreement({"甲", "乙", "丙"});
  }
}

}  // namespace
}  // namespace estimator::project::operations
