// The master restore on the server engine, where a master is a schema: the saved masters swapped
// in whole, the kept tables of ＲＣ基本情報 coming through, a master another session holds left
// as it was and named, a failure leaving the old master, and no schema of a swap left behind.
#include <gtest/gtest.h>

#include "estimator/project/archives/archive_restore.h"
#include "tests/estimator/project/archives/restore_fixture.h"

namespace estimator::project::archives {
namespace {

using shell::PromptAnswer;

// The tests here share one course: they write a save, read it through a restorer and then look at
// the live masters, the fixture's own session `basic` and the schemas left on the server.
class ServerMasterRestoreTest : public tests::RestoreFixture {
 protected:
  ServerMasterRestoreTest() {
    auto c = server.catalogue().open(kUnitMaster);
    // The live unit master starts as 旧 while the saves carry 新, so liveUnit() alone tells whether
    // a swap went through.
    c.exec("UPDATE 単位ﾏｽﾀｰ SET 単位名称 = ?1 WHERE キー = 1", {platform::db::Value(std::string("旧"))});
  }
  // The wait for a lock is a parameter because the test with a held master has to run into its
  // end: it passes 300 ms, and the others keep 5 seconds.
  ArchiveRestore restorer(std::chrono::milliseconds wait = std::chrono::milliseconds(5000)) {
    ArchiveRestore r(services(), RestoreKind::Masters);
    r.lockWait = wait;
    return r;
  }
  // The schemas of the server a swap works with meanwhile.
  std::vector<std::string> swapSchemas() {
    // Returns the names rather than a count, so a failed comparison with the empty list prints
    // which schema was left.
    std::vector<std::string> out;
    for (const auto& r : basic.query("SELECT nspname FROM pg_namespace ORDER BY nspname")) {
      const std::string n = platform::db::asText(r[0]);
      if (n.starts_with("vudadi_incoming_") || n.starts_with("vudadi_replaced_")) out.push_back(n);
    }
    return out;
  }
  // The texts come in the order of keptBasicTables() and are read through `basic`, so two calls
  // can be compared as whole lists.
  std::vector<std::string> kept() {
    std::vector<std::string> v;
    for (const std::string& t : keptBasicTables()) v.push_back(tableText(basic, t));
    return v;
  }
};

TEST_F(ServerMasterRestoreTest, TheSavedMastersAreSwappedInWholeAndNothingOfTheSwapIsLeft) {
  saveMasters("TZPMST", {{std::string(kUnitMaster), "新"}, {std::string(kHookMaster), ""}});
  // One Yes for each of the two masters in the save.
  answer({PromptAnswer::Yes, PromptAnswer::Yes});
  ArchiveRestore r = restorer();
  ASSERT_TRUE(r.open());
  EXPECT_TRUE(r.read(saves / "TZPMST.101"));
  EXPECT_EQ(r.summary().failed, std::vector<std::string>{}) << tests::shownTexts(prompt);
  EXPECT_EQ(r.summary().restored.size(), 2u);
  // Closed before the processing number is checked below: the number stands until close() and is 0
  // only after it.
  r.close();
  EXPECT_EQ(liveUnit(), "新");
  EXPECT_TRUE(shown("Q80_ＲＣ単位マスター.mdfが既に存在しています。"));
  ASSERT_FALSE(prompt.shown.empty());
  EXPECT_EQ(prompt.shown.back().text, "圧縮ﾌｧｲﾙ読み込みが終了しました。");
  const auto entry = server.catalogue().find(std::string(kUnitMaster));
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->kind, platform::db::FolderKind::Master);
  EXPECT_EQ(server.processingNumber(server.user()), 0);
  EXPECT_EQ(swapSchemas(), std::vector<std::string>{});
  expectNothingBeside();
}

TEST_F(ServerMasterRestoreTest, TheBasicInformationKeepsItsRegisterUsersAndLocks) {
  const std::filesystem::path saved = scratch / "basic.mdf";
  std::filesystem::copy_file(mstFile(std::string(kBasicInfo)), saved);
  {
    auto c = platform::db::Connection::openFile(saved);
    c.exec("DELETE FROM 拾い入力画面選択");
  }
  writeSave("B", {{saved, std::string(kBasicInfo) + ".mdf"}});
  // The project, the user and the drive are written to the live database after the copy was made,
  // so they can survive the restore only by being carried over.
  server.addProject("甲", server.dataFolder("a"), "2024/01/02", "No.1", "備考");
  basic.exec("INSERT INTO ログイン (ユーザー名, PASSWORD, 権限２, 物件フォルダ) VALUES ('佐藤', '', '11', '')");
  basic.exec("UPDATE 基本情報 SET ServerDrive = 'Z:'");
  ArchiveRestore r = restorer();
  ASSERT_TRUE(r.open());
  // Taken after open(), so that anything open() itself writes to the kept tables is in both
  // pictures.
  const std::vector<std::string> before = kept();
  // Without rows here, the count of 0 after the restore would prove nothing.
  ASSERT_GT(count(basic, "拾い入力画面選択"), 0);
  answer({PromptAnswer::Yes});
  r.read(saves / "B.101");
  EXPECT_EQ(r.summary().restored, std::vector<std::string>{std::string(kBasicInfo)}) << tests::shownTexts(prompt);
  // The manager's session is open again, on the restored schema.
  EXPECT_EQ(kept(), before);
  EXPECT_EQ(count(basic, "拾い入力画面選択"), 0);
  EXPECT_EQ(server.processingNumber(server.user()), kMasterRestoreNumber);
  r.close();
  EXPECT_EQ(server.processingNumber(server.user()), 0);
  expectAgreement({"甲"});
  EXPECT_EQ(swapSchemas(), std::vector<std::string>{});
}

// Held by another session: the restore stops there, asking for a restart.
TEST_F(ServerMasterRestoreTest, AMasterAnotherSessionHoldsStopsTheRestore) {
  saveMasters("M", {{std::string(kUnitMaster), "新"}});
  // This session has read the master and stays open through the restore, which therefore gives up
  // after its 300 ms.
  auto other = server.catalogue().open(kUnitMaster);
  other.query("SELECT count(*) FROM 単位ﾏｽﾀｰ");
  answer({PromptAnswer::Yes});
  ArchiveRestore r = restorer(std::chrono::milliseconds(300));
  r.read(saves / "M.101");
  EXPECT_TRUE(shown("圧縮読込に失敗しました。ｼｽﾃﾑ再起動後に再度実行してください")) << tests::shownTexts(prompt);
  EXPECT_FALSE(shown("圧縮ﾌｧｲﾙ読み込みが終了しました。"));
  EXPECT_EQ(r.summary().failed, std::vector<std::string>{std::string(kUnitMaster)});
  // The holder still reads the old row in its own session, and liveUnit() confirms it once that
  // session is closed.
  EXPECT_EQ(platform::db::asText(other.query("SELECT 単位名称 FROM 単位ﾏｽﾀｰ WHERE キー = 1")[0][0]), "旧");
  other.close();
  EXPECT_EQ(liveUnit(), "旧");
  EXPECT_EQ(swapSchemas(), std::vector<std::string>{});
}

TEST_F(ServerMasterRestoreTest, AFailedSwapLeavesTheOldMaster) {
  saveMasters("U", {{std::string(kUnitMaster), "新"}});
  const std::filesystem::path saved = scratch / "basic.mdf";
  std::filesystem::copy_file(mstFile(std::string(kBasicInfo)), saved);
  {
    auto c = platform::db::Connection::openFile(saved);
    c.exec("DELETE FROM 拾い入力画面選択");
  }
  writeSave("B", {{saved, std::string(kBasicInfo) + ".mdf"}});
  const long long choices = count(basic, "拾い入力画面選択");
  // U holds an ordinary master and B the basic information with its kept tables, so the failure is
  // tried on both kinds. Both old values are checked after each save.
  for (const char* save : {"U.101", "B.101"}) {
    prompt.shown.clear();
    answer({PromptAnswer::Yes});
    ArchiveRestore r = restorer();
    // Only the step named server_swap fails; the steps before it run as usual.
    r.failAt = [](std::string_view s) { return s == "server_swap"; };
    r.read(saves / save);
    EXPECT_EQ(liveUnit(), "旧") << save;
    EXPECT_EQ(count(basic, "拾い入力画面選択"), choices) << save;
    EXPECT_EQ(r.summary().failed.size(), 1u) << save << tests::shownTexts(prompt);
    EXPECT_EQ(swapSchemas(), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace estimator::project::archives
