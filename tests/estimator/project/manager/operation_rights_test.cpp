// The operation rights of a login user: what each stored 権限２ grants, and what a missing row or
// a failing database grants (nothing).
#include <gtest/gtest.h>

#include <algorithm>

#include "estimator/project/manager/operation_rights.h"
#include "tests/estimator/project/folders/manager_server.h"

namespace estimator::project::manager {
namespace {

struct RightsCase {
  const char* name;
  std::optional<std::string> stored;  // nullopt: Null
  bool projects, masters;
};

// Server and prompt are made anew for each case, so neither a stored text nor a message passes
// from one case to the next.
class RightsTest : public ::testing::TestWithParam<RightsCase> {
 protected:
  tests::ManagerServer server;
  tests::ScriptedPrompt prompt;
};

TEST_P(RightsTest, TheStoredTextGrants) {
  const RightsCase& c = GetParam();
  server.login("佐藤");
  // The UPDATE reaches only a row that exists, which is why the login comes first.
  server.basicInfo().exec("UPDATE ログイン SET 権限２ = ?1 WHERE ユーザー名 = '佐藤'", {platform::db::val(c.stored)});
  auto basic = server.basicInfo();
  const OperationRights r = KengenRead(basic, "佐藤", prompt);
  EXPECT_EQ(r.projects, c.projects);
  EXPECT_EQ(r.masters, c.masters);
  // A row that grants nothing is still a row: the empty, blank and Null cases must stay silent,
  // unlike the missing row further down.
  EXPECT_TRUE(prompt.shown.empty());
}

// The first character decides the projects, the second the masters; anything but a blank grants,
// and a missing character grants nothing. " 1" therefore gives the masters only. The full-width
// blank must count as one character and as a blank: in UTF-8 it has three bytes, and a reading by
// bytes would find both places filled and grant both rights.
INSTANTIATE_TEST_SUITE_P(Stored, RightsTest,
                         ::testing::Values(RightsCase{"Both", std::string("11                  "), true, true},
                                           RightsCase{"ProjectsOnly", std::string("1                   "), true, false},
                                           RightsCase{"MastersOnly", std::string(" 1"), false, true},
                                           RightsCase{"AnyOtherCharacterGrants", std::string("xy"), true, true},
                                           RightsCase{"Empty", std::string(""), false, false},
                                           RightsCase{"Blanks", std::string("                    "), false, false},
                                           RightsCase{"FullWidthBlank", std::string("　1"), false, true},
                                           RightsCase{"Null", std::nullopt, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Rights, NoRowOrADatabaseErrorGrantsNothingAndSaysWhy) {
  tests::ManagerServer server;
  tests::ScriptedPrompt prompt;
  auto basic = server.basicInfo();
  const OperationRights none = KengenRead(basic, "誰か", prompt);
  EXPECT_FALSE(none.projects);
  EXPECT_FALSE(none.masters);
  // An ASSERT, because shown[0] is read next and would be out of range if nothing had been shown.
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].text, "ログインユーザーの権限情報が取得できませんでした．ログインユーザー設定で確認してください");
  EXPECT_EQ(prompt.shown[0].title, "ｴﾗｰﾒｯｾｰｼﾞ");
  // Without its table the query itself fails. The call has to turn that into no rights and one
  // more message, not let the error through; the prompt is the same one, so the count goes from 1
  // to 2.
  basic.exec("ALTER TABLE ログイン RENAME TO ログイン旧");
  const OperationRights broken = KengenRead(basic, server.user(), prompt);
  EXPECT_FALSE(broken.projects);
  EXPECT_FALSE(broken.masters);
  EXPECT_EQ(prompt.shown.size(), 2u);
}

TEST(Rights, CommandsAndTheirRights) {
  EXPECT_EQ(rightOfCommand("mnu_bc"), Right::Projects);
  EXPECT_EQ(rightOfCommand("Delete"), Right::Projects);
  EXPECT_EQ(rightOfCommand("mnuFolderDelete"), Right::Projects);
  EXPECT_EQ(rightOfCommand("mnu_OptionE(3)"), Right::Masters);
  // The masters' maintenance screens, whichever area registers them.
  for (const char* master : {"mnu_buiM(0)", "mnu_buiM(1)", "mnu_buiM(6)", "mnu_IEdit(4)"})
    EXPECT_EQ(rightOfCommand(master), Right::Masters) << master;
  // The exchange files' master imports merge into the masters; their exports only read them.
  for (const char* import : {"mnu_InOutEV70_80(1)", "mnu_InOutEV80_90(1)", "mnu_InOutEV60_70(1)", "mnu_InOutEV65_70(1)"}) {
    // The right of a command and the list of controls belonging to a right are asked separately,
    // so an import entered in only one of them fails here.
    EXPECT_EQ(rightOfCommand(import), Right::Masters) << import;
    const auto& off = controlsOfRight(Right::Masters);
    EXPECT_NE(std::find(off.begin(), off.end(), import), off.end()) << import;
  }
  // The index is part of the command's name: mnu_InOutEV70_80(1) needs the masters' right, while
  // (0) and (2) of the same menu need none.
  for (const char* free : {"mnu_NEW", "mnu_OPEN", "mnu_ba", "mnu_Seek", "mnu_Color", "mnu_OptionE(4)", "mnu_InOutEV90_80(1)",
                           "mnu_InOutEV80_70(1)", "mnu_InOutEV70_80(0)", "mnu_InOutEV70_80(2)"})
    EXPECT_EQ(rightOfCommand(free), Right::None) << free;
  // A command that needs no right is granted even to a user who has none, and the projects right
  // does not bring the masters' right with it.
  EXPECT_TRUE(granted({}, Right::None));
  EXPECT_FALSE(granted({true, false}, Right::Masters));
}

// Independent of the rights: mnu_InOutEV70_80(2) needs no right above, yet it needs the folders
// here.
TEST(Rights, ThePlanDataItemsNeedTheServersFolders) {
  for (const char* files : {"mnu_HC", "mnu_HS", "mnu_HR", "mnu_Rbz(1)", "mnu_Rbz(2)", "mnu_Rbr(1)", "BackupCAD", "RestoreCAD",
                            "mnu_InOutEV70_80(2)"})
    EXPECT_TRUE(needsServerFolders(files)) << files;
  // The data-list check compares the register with the server's schemas there.
  for (const char* schemas : {"mnu_bs", "mnu_br", "mnu_bs2", "mnu_MST_S", "mnu_MST_R", "Backup", "Restore", "mnu_OptionE(2)"})
    EXPECT_FALSE(needsServerFolders(schemas)) << schemas;
}

}  // namespace
}  // namespace estimator::project::manager
