// Deleting projects: one or several, to the trash or for good; projects in use are skipped.
#include <gtest/gtest.h>

#include "estimator/project/operations/project_delete.h"
#include "estimator/project/operations/project_move.h"
#include "estimator/project/shared_lock_table.h"
#include "tests/estimator/project/operations/operations_fixture.h"
#include "tests/support/kill_run.h"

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
  EXPECT_FALSE(fs::exists(server.fileOf("甲", server.dataFolder("a"))));
  EXPECT_EQ(fs::exists(trash() / "Q80_甲.mdf"), c.way == DeleteWay::Trash);
  expectAgreement({"甲", "乙", "丙"});
  EXPECT_EQ(server.processingNumber(server.user()), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, ProjectDeleteWayTest,
                         ::testing::Values(WayCase{"Trash", DeleteWay::Trash, "このファイルを退避してもよろしいですか"},
                                           WayCase{"Delete", DeleteWay::Delete, "このファイルを削除してもよろしいですか"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProjectDeleteTest, ATrashCopyOfTheSameNameIsReplaced) {
  std::ofstream(trash() / "Q80_甲.mdf") << "older";
  ProjectDelete op(services());
  ASSERT_TRUE(op.open("甲"));
  answer({PromptAnswer::Yes});
  EXPECT_EQ(op.run("甲", DeleteWay::Trash), DeleteEnd::Deleted) << tests::shownTexts(prompt);
  EXPECT_GT(fs::file_size(trash() / "Q80_甲.mdf"), 5u);
}

TEST_F(ProjectDeleteTest, AMissingTrashFolderIsFoundBeforeAnythingChanges) {
  fs::remove_all(trash());
  ProjectDelete op(services());
  ASSERT_TRUE(op.open("甲"));
  answer({PromptAnswer::Yes});
  EXPECT_EQ(op.run("甲", DeleteWay::Trash), DeleteEnd::Failed);
  EXPECT_TRUE(shown("が見つかりません。退避に失敗しました"));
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
  fs::create_directory(trash() / "Q80_甲.mdf");  // the data file cannot go where a folder stands
  ProjectDelete op(services());
  const BulkDeleteResult r = op.bulk({"甲", "乙"}, DeleteWay::Trash);
  EXPECT_EQ(r.deleted, (std::vector<std::string>{"乙"}));
  EXPECT_EQ(r.failed, (std::vector<std::string>{"甲"}));
  EXPECT_TRUE(shown("次の物件は削除できませんでした。\n甲"));
  EXPECT_TRUE(server.attached("甲"));
  expectAgreement({"甲", "乙", "丙"});
}

// Killed while the second project's file goes: that project is still held (as the reference,
// the next one as the project), so no other user can start on either; the first is gone, the
// second detached and unregistered, the third untouched.
TEST_F(ProjectDeleteTest, BulkDeleteHoldsEachProjectUntilItsFilesAreGone) {
  estimator::project::ConnectionState s = server.state();
  const fs::path root = server.root();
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
  EXPECT_FALSE(fs::exists(server.fileOf("甲", server.dataFolder("a"))));
  EXPECT_FALSE(server.registeredFolder("乙").has_value());
  EXPECT_FALSE(server.attached("乙"));
  EXPECT_TRUE(fs::exists(server.fileOf("乙", server.dataFolder("a"))));
  EXPECT_TRUE(server.attached("丙"));
  expectAgreement({"甲", "丙"});
}

// A register that refuses one project's row: that step writes nothing, so the next project is
// not held by it but taken on its own, and the refused project is attached again.
TEST_F(ProjectDeleteTest, BulkDeleteTakesTheNextProjectAloneAfterAFailedStep) {
  basic.exec("CREATE TRIGGER keep_otsu BEFORE DELETE ON DATATBL WHEN old.物件名 = '乙' "
             "BEGIN SELECT RAISE(ABORT, 'kept'); END");
  ProjectDelete op(services());
  const BulkDeleteResult r = op.bulk({"甲", "乙", "丙"}, DeleteWay::Trash);
  EXPECT_EQ(r.deleted, (std::vector<std::string>{"甲", "丙"})) << tests::shownTexts(prompt);
  EXPECT_EQ(r.failed, (std::vector<std::string>{"乙"}));
  EXPECT_TRUE(r.inUse.empty());
  EXPECT_TRUE(shown("物件「乙」の登録を削除できませんでした。"));
  EXPECT_TRUE(server.attached("乙"));
  EXPECT_TRUE(fs::exists(trash() / "Q80_丙.mdf"));
  expectAgreement({"甲", "乙", "丙"});
  EXPECT_EQ(server.processingNumber(server.user()), 0);
}

// A ticked project that another user moved to another folder meanwhile is not deleted there and
// is listed as not deleted, not as deleted.
TEST_F(ProjectDeleteTest, AProjectMovedAwayMeanwhileIsListedAsNotDeleted) {
  {
    tests::ScriptedPrompt quiet;
    quiet.answers = {PromptAnswer::Yes};
    ProjectMove move({server.state(), server.catalogue(), basic, quiet});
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
  EXPECT_TRUE(fs::exists(server.fileOf("乙", server.dataFolder("b"))));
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
