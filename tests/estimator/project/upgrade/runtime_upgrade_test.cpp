// The upgrades run at the project manager's load and at a project's opening.
#include <gtest/gtest.h>

#include <algorithm>

#include "estimator/project/upgrade/runtime_upgrade.h"
#include "tests/estimator/project/folders/manager_server.h"

namespace estimator::project::upgrade {
namespace {

TEST(MasterUpgradeTest, BringsAnOlderMasterUpUnderTheRestoreNumber) {
  tests::ManagerServer server;
  auto basic = server.basicInfo();
  server.catalogue().open(std::string(project::kStandardValuesMaster)).exec("DROP TABLE 床フカシ基準");
  const MasterUpgradeReport r = Mst_Upgrade(server.catalogue(), basic, server.user());
  EXPECT_TRUE(r.ran);
  EXPECT_TRUE(r.failed.empty()) << r.failed.front();
  EXPECT_TRUE(server.catalogue().open(std::string(project::kStandardValuesMaster)).tableExists("床フカシ基準"));
  EXPECT_EQ(server.processingNumber(server.user()), 0);
}

TEST(MasterUpgradeTest, WaitsForTheNextLoadWhileMastersAreRestoredOrDefaultsEdited) {
  for (int held : {215, 400, 2}) {
    tests::ManagerServer server;
    auto basic = server.basicInfo();
    server.holds("佐藤", held, "");
    server.catalogue().open(std::string(project::kStandardValuesMaster)).exec("DROP TABLE 床フカシ基準");
    EXPECT_FALSE(Mst_Upgrade(server.catalogue(), basic, server.user()).ran) << held;
    EXPECT_FALSE(server.catalogue().open(std::string(project::kStandardValuesMaster)).tableExists("床フカシ基準"));
    EXPECT_EQ(server.processingNumber(server.user()), 0);
  }
}

TEST(ProjectUpgradeTest, AnOlderProjectGetsWhatTheTemplateHas) {
  tests::ManagerServer server;
  server.addProject("甲");
  auto p = server.catalogue().open("Q80_甲");
  const auto everyTime = Bukken_Upgrade(p);  // the refreshes that run at every opening
  for (const std::string& step : everyTime) EXPECT_EQ(step.rfind("refresh ", 0), 0u) << step;
  p.exec("DROP TABLE 床フカシ基準");
  const auto ran = Bukken_Upgrade(p);
  ASSERT_EQ(ran.size(), everyTime.size() + 1);
  EXPECT_NE(std::find(ran.begin(), ran.end(), "create 床フカシ基準"), ran.end());
  EXPECT_TRUE(p.tableExists("床フカシ基準"));
}

}  // namespace
}  // namespace estimator::project::upgrade
