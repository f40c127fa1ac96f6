// The repair of a project and the data information update.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "estimator/project/operations/project_repair.h"
#include "estimator/project/operations/run_messages.h"
#include "estimator/project/project_register.h"
#include "estimator/project/shared_lock_table.h"
#include "tests/estimator/project/operations/operations_fixture.h"
#include "tests/support/temp_dir.h"

namespace estimator::project::operations {
namespace {

namespace fs = std::filesystem;
using shell::PromptAnswer;

// Reads the file in binary, so two results compare byte for byte. A file that can't be opened
// gives an empty string, not an error.
std::string bytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class ProjectRepairTest : public tests::OperationsFixture {
 protected:
  ProjectRepairTest() { server.addProject("甲", server.dataFolder("a"), "2020/01/01", "No.1"); }
};

TEST_F(ProjectRepairTest, ADetachedProjectIsAttachedFromItsFolder) {
  // Takes 甲 out of the catalogue but leaves its files in folder a, so the repair has something to
  // attach.
  server.forget("甲");
  answer({PromptAnswer::Ok});
  EXPECT_EQ(repairProject(services(), "甲"), RepairEnd::Repaired) << tests::shownTexts(prompt);
  EXPECT_TRUE(shown("物件修復終了"));
  EXPECT_TRUE(server.attached("甲"));
  expectAgreement({"甲"});
  // 0 means the user holds nothing: the repair must give back what it took, on its refused and
  // cancelled ends too.
  EXPECT_EQ(server.processingNumber(server.user()), 0);
}

TEST_F(ProjectRepairTest, CancelAndAProjectInUseChangeNothing) {
  server.forget("甲");
  answer({PromptAnswer::Cancel});
  EXPECT_EQ(repairProject(services(), "甲"), RepairEnd::Cancelled);
  EXPECT_FALSE(server.attached("甲"));
  // The hold is on the database name, Q80_甲, not on the project name. No new answer is queued for
  // the next call, which must end Refused rather than Cancelled.
  server.holds("鈴木", 1, "Q80_甲");
  EXPECT_EQ(repairProject(services(), "甲"), RepairEnd::Refused);
  EXPECT_TRUE(shown("鈴木"));
  EXPECT_EQ(server.processingNumber(server.user()), 0);
}

TEST_F(ProjectRepairTest, AFailedStepIsNamedNotReportedAsDone) {
  SKIP_ON_SERVER_ENGINE("the files of a folder and the steps of the embedded repair");
  server.forget("甲");
  server.state().CurrentFolder = server.dataFolder("b");  // not where the files are
  // Folder b is there but has no file of 甲, so it is the attach step that fails.
  server.folder(server.dataFolder("b"));
  answer({PromptAnswer::Ok});
  EXPECT_EQ(repairProject(services(), "甲"), RepairEnd::Failed);
  EXPECT_TRUE(shown("物件「甲」の修復は次の処理に失敗しました。\n・アタッチ")) << tests::shownTexts(prompt);
  EXPECT_FALSE(shown("物件修復終了"));
  // Back in the right folder the attach can succeed, so the failures below come only from the
  // hook, which returns true for the one step that is to fail.
  server.state().CurrentFolder = server.dataFolder("a");
  for (const char* step : {"shrink", "sweep"}) {
    answer({PromptAnswer::Ok});
    EXPECT_EQ(repairProject(services(), "甲", [&](std::string_view s) { return s == step; }), RepairEnd::Failed) << step;
  }
  // A later step's failure does not undo the attach.
  EXPECT_TRUE(server.attached("甲"));
}

// Another user renamed 甲's data file away and put a link to a project of theirs at its name, 甲
// attached or not: the repair never attaches the link nor compacts what it names, and says what
// stands at the name and that the user takes it away.
TEST_F(ProjectRepairTest, ALinkAtTheDataFilesNameIsNeverAttached) {
  SKIP_ON_SERVER_ENGINE("the files of a folder");
  tests::TempDir outside;
  const fs::path data = native("a") / "Q80_甲.mdf", theirs = outside.path() / "theirs.mdf";
  // The order matters: the attached round ends with a successful repair, which gives the detached
  // round its own data file back and an attached project to forget.
  for (const bool attached : {true, false}) {
    SCOPED_TRACE(attached ? "attached" : "detached");
    prompt.shown.clear();
    // The second round finds theirs.mdf left by the first; without overwrite_existing the copy
    // would throw.
    fs::copy_file(data, theirs, fs::copy_options::overwrite_existing);
    // The changed title tells the two files apart: had the link been attached, 甲 would read 他人 at
    // the end of the round.
    platform::db::Connection::openFile(theirs, true).exec("UPDATE 物件概要１ SET 工事名称 = '他人'");
    const std::string before = bytesOf(theirs);
    // A rename can't cross file systems, so the outside folder and the server root must be on the
    // same one.
    fs::rename(data, outside.path() / "taken.mdf");
    fs::create_symlink(theirs, data);
    if (!attached) server.forget("甲");
    answer({PromptAnswer::Ok});
    EXPECT_EQ(repairProject(services(), "甲"), RepairEnd::Refused) << tests::shownTexts(prompt);
    EXPECT_TRUE(shown("物件「甲」のファイル「Q80_甲.mdf」がフォルダに残っています。\n" + std::string(kFileWithoutDataHint)))
        << tests::shownTexts(prompt);
    EXPECT_FALSE(shown("物件修復終了"));
    EXPECT_EQ(server.attached("甲"), attached);
    EXPECT_EQ(bytesOf(theirs), before) << "their project compacted through the link";
    // symlink_status looks at the link itself; status would follow it and report the regular file
    // behind it.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(data)));
    EXPECT_EQ(server.processingNumber(server.user()), 0);
    // Their link taken away and 甲's own file back: the repair attaches it.
    fs::remove(data);
    fs::rename(outside.path() / "taken.mdf", data);
    answer({PromptAnswer::Ok});
    EXPECT_EQ(repairProject(services(), "甲"), RepairEnd::Repaired) << tests::shownTexts(prompt);
    EXPECT_EQ(titleOf("甲"), "甲");
  }
}

TEST_F(ProjectRepairTest, DataInformationUpdateWritesDateAndNumber) {
  EXPECT_TRUE(openDateUpdate(services(), "甲"));
  EXPECT_EQ(server.processingNumber(server.user()), 101);
  // 2024 is a leap year, but its February still ends on the 29th. The refusal keeps the hold, so
  // the next write needs no second open.
  EXPECT_FALSE(writeDateUpdate(services(), "甲", "2024/02/30", "No.2"));
  EXPECT_TRUE(shown("日付を正確に入力して下さい。"));
  // Single digits are accepted and stored padded: 2024/2/3 becomes 2024/02/03.
  EXPECT_TRUE(writeDateUpdate(services(), "甲", "2024/2/3", "No.2"));
  const auto rows = basic.query("SELECT 更新日付, 物件管理番号 FROM DATATBL WHERE 物件名 = '甲'");
  EXPECT_EQ(rows[0].text("更新日付"), "2024/02/03");
  EXPECT_EQ(rows[0].text("物件管理番号"), "No.2");
  server.refuseRows("UPDATE", "DATATBL");
  // The date is valid here, so false can only come from the refused row update.
  EXPECT_FALSE(writeDateUpdate(services(), "甲", "2024/03/03", "No.3"));
  EXPECT_TRUE(shown("物件「甲」のﾃﾞｰﾀ情報を更新できませんでした。"));
}

// The update chosen from folder a's list as it was read before another user moved 甲 to b, or
// removed it: nothing is written, and the message says where 甲 is registered now or that it is
// no longer in the folder. A row an earlier version spelt without the folder's last backslash is
// a's row all the same.
TEST_F(ProjectRepairTest, DataInformationUpdateWritesOnlyTheRowOfItsFolder) {
  struct Case {
    const char* label;
    std::function<void(tests::ManagerCatalogue&, platform::db::Connection&)> meanwhile;
    const char* said;  // "": written
  };
  const Case cases[] = {
      {"moved to b",
       [](tests::ManagerCatalogue& s, platform::db::Connection& b) {
         b.exec("UPDATE DATATBL SET 物件フォルダ = ?1 WHERE 物件名 = '甲'", {platform::db::Value(s.dataFolder("b"))});
       },
       "物件「甲」は「DID8SVRC\\VIZ0\\DATA\\b」の物件一覧に登録済みです。"},
      {"removed", [](tests::ManagerCatalogue&, platform::db::Connection& b) { b.exec("DELETE FROM DATATBL WHERE 物件名 = '甲'"); },
       "物件「甲」はこのフォルダにありません。"},
      {"its row spelt by an earlier version",
       [](tests::ManagerCatalogue& s, platform::db::Connection& b) {
         std::string a = s.dataFolder("a");
         // Drops the folder's closing backslash, the only difference from the spelling dataFolder
         // gives.
         a.pop_back();
         b.exec("UPDATE DATATBL SET 物件フォルダ = ?1 WHERE 物件名 = '甲'", {platform::db::Value(a)});
       },
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Each case starts from the same fresh row, whatever folder or spelling the case before left
    // in it.
    basic.exec("DELETE FROM DATATBL WHERE 物件名 = '甲'");
    ASSERT_TRUE(DataTbl_Update(basic, static_cast<int>(RegisterMode::Insert), "甲", parseDate("2020/01/01"), "No.1", "",
                               0, "", server.dataFolder("a")));
    c.meanwhile(server, basic);
    // Read after the other user's change, so the comparison below is with that user's row and not
    // with the one inserted above.
    const auto before = basic.query("SELECT 更新日付, 物件フォルダ, 物件管理番号 FROM DATATBL WHERE 物件名 = '甲'");
    prompt.shown.clear();
    // The open succeeds even when the row has moved or gone; it is the write that checks the
    // folder.
    ASSERT_TRUE(openDateUpdate(services(), "甲"));
    const bool written = writeDateUpdate(services(), "甲", "2024/2/3", "No.2");
    // Gives up the hold the open took, so the next case starts with none.
    SharedLockTable(basic, server.user(), prompt).HaitaCommon_Reset();
    const auto after = basic.query("SELECT 更新日付, 物件フォルダ, 物件管理番号 FROM DATATBL WHERE 物件名 = '甲'");
    if (!*c.said) {
      EXPECT_TRUE(written) << tests::shownTexts(prompt);
      ASSERT_EQ(after.size(), 1u);
      EXPECT_EQ(after[0].text("更新日付"), "2024/02/03");
      EXPECT_EQ(after[0].text("物件管理番号"), "No.2");
      // sameFolder, not ==, because the row may keep its spelling without the last backslash.
      EXPECT_TRUE(sameFolder(after[0].text("物件フォルダ"), server.dataFolder("a")));
      continue;
    }
    EXPECT_FALSE(written);
    EXPECT_TRUE(shown(c.said)) << tests::shownTexts(prompt);
    // For the removed row both sizes are 0: a refused write must not insert the row again.
    ASSERT_EQ(after.size(), before.size());
    if (!after.empty()) {
      EXPECT_EQ(after[0].text("更新日付"), before[0].text("更新日付"));
      EXPECT_EQ(after[0].text("物件フォルダ"), before[0].text("物件フォルダ"));
      EXPECT_EQ(after[0].text("物件管理番号"), before[0].text("物件管理番号"));
    }
  }
}

TEST(Dates, ValidAndNot) {
  // 2024 is a leap year, so 2/29 is valid; blanks around the date are ignored.
  for (const char* good : {"2024/01/31", "2024/2/29", " 1999/12/1 "}) EXPECT_TRUE(parseDate(good)) << good;
  // 2023 has no 2/29, and text after the day, hyphens as separators and the year 0 are refused
  // too.
  for (const char* bad : {"", "2023/2/29", "2024/13/1", "2024/01/01x", "abc", "2024-01-01", "0/1/1"})
    EXPECT_FALSE(parseDate(bad)) << bad;
}

}  // namespace
}  // namespace estimator::project::operations
