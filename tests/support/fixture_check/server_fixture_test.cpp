#include "tests/support/server_fixture.h"

#include <gtest/gtest.h>

#include "estimator/project/db_admin.h"
#include "estimator/shell/db_objects.h"
#include "tests/support/scripted_prompt.h"

using estimator::shell::Column_Chk;
using estimator::shell::Table_Chk;

TEST(ServerFixture, HoldsTheBasicInformationAndAProject) {
  tests::ServerFixture server;
  auto basic = server.basicInfo();
  for (const char* t : {"基本情報", "ログイン", "排他共通", "DATATBL"}) EXPECT_EQ(Table_Chk(basic, t), 1) << t;
  EXPECT_FALSE(basic.query("SELECT ServerDrive FROM 基本情報")[0].text("ServerDrive").empty());
  EXPECT_EQ(Table_Chk(basic, "存在しない表"), 0);

  auto project = server.project();
  EXPECT_EQ(Table_Chk(project, "バージョン"), 1);
  EXPECT_TRUE(Column_Chk(project, "計算情報", "床計算"));
  EXPECT_FALSE(Column_Chk(project, "計算情報", "無い列"));
  EXPECT_TRUE(basic.query("SELECT * FROM ログイン").empty());
}

TEST(ServerFixture, MakesTheAdministratorLoginWhenAskedFor) {
  tests::ServerFixture server(true);
  auto rows = server.basicInfo().query("SELECT PASSWORD FROM ログイン WHERE ユーザー名 = 'admin'");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].text("PASSWORD").find(tests::ServerFixture::kAdminPassword), std::string::npos);
}

TEST(ServerFixture, EveryMasterIsAttachedAndFoundByItsFileName) {
  tests::ServerFixture server;
  auto state = server.state();
  tests::ScriptedPrompt prompt;
  estimator::project::DbAdmin admin(state, server.catalogue(), prompt);
  for (std::string_view master : estimator::project::kMasterDatabases) {
    std::string folder;
    EXPECT_EQ(admin.MDFDirChk(std::string(master) + ".mdf", folder), 1) << master;
    EXPECT_EQ(folder, "DID8SVRC\\VIZ0\\MST");
    EXPECT_EQ(admin.Find_MstFileName(std::string(master) + ".MDF"), master);
  }
  std::string folder;
  EXPECT_EQ(admin.MDFDirChk(server.projectDbName() + ".mdf", folder), 1);
  EXPECT_EQ(folder, "DID8SVRC\\VIZ0\\DATA");
  EXPECT_TRUE(prompt.shown.empty());
}
