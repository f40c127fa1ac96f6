/*
 * Runs DbAdmin on a temporary server root and checks its return codes together with the messages a
 * scripted prompt recorded. The fixture ties state, catalogue and prompt to one admin; tests put
 * real database files into the server folders, then attach them by a kind string. A file has to
 * exist before its attach, which otherwise returns -1.
 */
#include "estimator/project/db_admin.h"

#include <gtest/gtest.h>

#include "tests/support/scripted_prompt.h"
#include "tests/support/temp_dir.h"

using namespace estimator::project;
namespace db = platform::db;

namespace {

class DbAdminTest : public ::testing::Test {
 protected:
  DbAdminTest() : state(ServerDirectory{dir / "server", {}, "thispc"}, dir / "local") {
    state.Set_ConnStrings("(local)");
    db::ServerRoot(state.ServerRoot).createFolders();
    state.CurrentFolder = state.DataDir + "現場Ａ\\";
    catalogue = std::make_unique<db::Catalogue>(db::ServerRoot(state.ServerRoot));
    admin = std::make_unique<DbAdmin>(state, *catalogue, prompt);
  }
  void makeDb(const std::string& folder, const std::string& name) {
    // CurrentFolder and its like are backslash paths, so serverPath turns them into a real
    // location first.
    const auto file = state.serverPath(folder) / db::databaseFileName(name);
    std::filesystem::create_directories(file.parent_path());
    db::Connection::openFile(file, false).exec("CREATE TABLE 物件概要１ (キー int)");
  }
  // Declaration order matters: state is initialised from dir, and admin, built on the catalogue
  // and prompt, is destroyed before them.
  tests::TempDir dir;
  ConnectionState state;
  tests::ScriptedPrompt prompt;
  std::unique_ptr<db::Catalogue> catalogue;
  std::unique_ptr<DbAdmin> admin;
};

TEST_F(DbAdminTest, AttachTwiceIsQuietAndDetachOfTheUnattachedSucceeds) {
  makeDb(state.CurrentFolder, "Q80_物件");
  EXPECT_EQ(admin->DB_Attach("Q80_物件", "0"), 0);
  EXPECT_EQ(admin->DB_Attach("Q80_物件", "0"), 0);
  EXPECT_TRUE(prompt.shown.empty());
  std::string folder;
  EXPECT_EQ(admin->MDFDirChk("Q80_物件.mdf", folder), 1);
  // Reported without the trailing backslash that CurrentFolder carries.
  EXPECT_EQ(folder, "DID8SVRC\\VIZ0\\DATA\\現場Ａ");
  EXPECT_EQ(admin->DB_Detach("Q80_物件", "0"), 0);
  EXPECT_EQ(admin->MDFDirChk("Q80_物件.mdf", folder), 0);
  EXPECT_EQ(admin->DB_Detach("Q80_物件", "0"), 0);
}

TEST_F(DbAdminTest, AttachFromAnotherFolderFailsWithTheMessage) {
  makeDb(state.CurrentFolder, "Q80_物件");
  // With a file in both folders, the second attach cannot fail merely because its file is missing.
  makeDb(state.TempDir, "Q80_物件");
  ASSERT_EQ(admin->DB_Attach("Q80_物件", "0"), 0);
  EXPECT_EQ(admin->DB_Attach("Q80_物件", "2"), -1);
  EXPECT_TRUE(prompt.showedText("Q80_物件のアタッチに失敗しました"));
}

struct KindCase {
  const char* kind;
  int expected;
};
class AttachKinds : public DbAdminTest, public ::testing::WithParamInterface<KindCase> {};

// Each kind gets a fresh fixture, so no earlier attach of Q80_k can affect the result.
TEST_P(AttachKinds, FolderOfEachKind) {
  makeDb(state.CurrentFolder, "Q80_k");
  makeDb(state.MstDir, "Q80_k");
  makeDb(state.TempDir, "Q80_k");
  makeDb(state.TempLzhDir, "Q80_k");
  EXPECT_EQ(admin->DB_Attach("Q80_k", GetParam().kind), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Kinds, AttachKinds,
                         ::testing::Values(KindCase{"0", 0}, KindCase{"1", 0}, KindCase{"2", 0}, KindCase{"40", 0},
                                           KindCase{"30", -1}, KindCase{"35", -1}, KindCase{"9", -1}),
                         [](const auto& info) { return "kind_" + std::string(info.param.kind); });

TEST_F(DbAdminTest, MissingFileIsAFailureNotASuccess) {
  EXPECT_EQ(admin->DB_Attach("Q80_無い", "0"), -1);
  EXPECT_TRUE(prompt.showedText("Q80_無いのアタッチに失敗しました"));
  // A preset value shows that a failed lookup leaves the output alone rather than clearing it.
  std::string folder = "unchanged";
  EXPECT_EQ(admin->MDFDirChk("Q80_無い.mdf", folder), 0);
  EXPECT_EQ(folder, "unchanged");
}

TEST_F(DbAdminTest, ShrinkAndMasterLookup) {
  makeDb(state.MstDir, "Q80_ＲＣ定尺マスター");
  ASSERT_EQ(admin->DB_Attach("Q80_ＲＣ定尺マスター", "1"), 0);
  EXPECT_EQ(admin->DB_Shrink("Q80_ＲＣ定尺マスター"), 0);
  EXPECT_EQ(admin->DB_Shrink("Q80_無い"), -1);
  // Matching ignores case, even for full-width letters, and the result has the attached spelling
  // without the extension.
  EXPECT_EQ(admin->Find_MstFileName("q80_ｒｃ定尺マスター.MDF"), "Q80_ＲＣ定尺マスター");
  EXPECT_EQ(admin->Find_MstFileName("Q80_ＲＣ単重マスター.mdf"), "");
}

}  // namespace
