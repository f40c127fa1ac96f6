// The repair of a project and the data information update.
#include <gtest/gtest.h>

#include "estimator/project/operations/project_repair.h"
#include "estimator/project/project_register.h"
#include "tests/estimator/project/operations/operations_fixture.h"

namespace estimator::project::operations {
namespace {

using shell::PromptAnswer;

class ProjectRepairTest : public tests::OperationsFixture {
 protected:
  ProjectRepairTest() { server.addProject("甲", server.dataFolder("a"), "2020/01/01", "No.1"); }
};

TEST_F(ProjectRepairTest, ADetachedProjectIsAttachedFromItsFolder) {
  server.forget("甲");
  answer({PromptAnswer::Ok});
  EXPECT_EQ(repairProject(services(), "甲"), RepairEnd::Repaired) << tests::shownTexts(prompt);
  EXPECT_TRUE(shown("物件修復終了"));
  EXPECT_TRUE(server.attached("甲"));
  expectAgreement({"甲"});
  EXPECT_EQ(server.processingNumber(server.user()), 0);
}

TEST_F(ProjectRepairTest, CancelAndAProjectInUseChangeNothing) {
  server.forget("甲");
  answer({PromptAnswer::Cancel});
  EXPECT_EQ(repairProject(services(), "甲"), RepairEnd::Cancelled);
  EXPECT_FALSE(server.attached("甲"));
  server.holds("鈴木", 1, "Q80_甲");
  EXPECT_EQ(repairProject(services(), "甲"), RepairEnd::Refused);
  EXPECT_TRUE(shown("鈴木"));
  EXPECT_EQ(server.processingNumber(server.user()), 0);
}

TEST_F(ProjectRepairTest, AFailedStepIsNamedNotReportedAsDone) {
  SKIP_ON_SERVER_ENGINE("the files of a folder and the steps of the embedded repair");
  server.forget("甲");
  server.state().CurrentFolder = server.dataFolder("b");  // not where the files are
  server.folder(server.dataFolder("b"));
  answer({PromptAnswer::Ok});
  EXPECT_EQ(repairProject(services(), "甲"), RepairEnd::Failed);
  EXPECT_TRUE(shown("物件「甲」の修復は次の処理に失敗しました。\n・アタッチ")) << tests::shownTexts(prompt);
  EXPECT_FALSE(shown("物件修復終了"));
  server.state().CurrentFolder = server.dataFolder("a");
  for (const char* step : {"shrink", "sweep"}) {
    answer({PromptAnswer::Ok});
    EXPECT_EQ(repairProject(services(), "甲", [&](std::string_view s) { return s == step; }), RepairEnd::Failed) << step;
  }
  EXPECT_TRUE(server.attached("甲"));
}

TEST_F(ProjectRepairTest, DataInformationUpdateWritesDateAndNumber) {
  EXPECT_TRUE(openDateUpdate(services(), "甲"));
  EXPECT_EQ(server.processingNumber(server.user()), 101);
  EXPECT_FALSE(writeDateUpdate(services(), "甲", "2024/02/30", "No.2"));
  EXPECT_TRUE(shown("日付を正確に入力して下さい。"));
  EXPECT_TRUE(writeDateUpdate(services(), "甲", "2024/2/3", "No.2"));
  const auto rows = basic.query("SELECT 更新日付, 物件管理番号 FROM DATATBL WHERE 物件名 = '甲'");
  EXPECT_EQ(rows[0].text("更新日付"), "2024/02/03");
  EXPECT_EQ(rows[0].text("物件管理番号"), "No.2");
  server.refuseRows("UPDATE", "DATATBL");
  EXPECT_FALSE(writeDateUpdate(services(), "甲", "2024/03/03", "No.3"));
  EXPECT_TRUE(shown("物件「甲」のﾃﾞｰﾀ情報を更新できませんでした。"));
}

TEST(Dates, ValidAndNot) {
  for (const char* good : {"2024/01/31", "2024/2/29", " 1999/12/1 "}) EXPECT_TRUE(parseDate(good)) << good;
  for (const char* bad : {"", "2023/2/29", "2024/13/1", "2024/01/01x", "abc", "2024-01-01", "0/1/1"})
    EXPECT_FALSE(parseDate(bad)) << bad;
}

}  // namespace
}  // namespace estimator::project::operations
