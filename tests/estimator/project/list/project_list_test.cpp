// The project list read from the register and the shared lock table, its colours and remarks,
// and the reservations of the remarks and colour commands.
#include <gtest/gtest.h>

#include "estimator/project/project_list.h"
#include "tests/estimator/project/folders/manager_server.h"

namespace estimator::project {
namespace {

class ProjectListTest : public ::testing::Test {
 protected:
  tests::ManagerServer server;
  tests::ScriptedPrompt prompt;
  platform::db::Connection basic = server.basicInfo();

  void reg(const std::string& name, const std::string& folder, std::optional<std::int64_t> colour = std::nullopt) {
    basic.exec("INSERT INTO DATATBL VALUES (?1, '2024/02/03', ?2, 'N', '', ?3)",
               {platform::db::Value(name), platform::db::Value(folder),
                colour ? platform::db::Value(*colour) : platform::db::Value(platform::db::Null{})});
  }
};

TEST_F(ProjectListTest, ListsTheFolderOnceEachMarkingProjectsInUse) {
  const std::string data = server.dataFolder();
  for (const char* n : {"甲", "乙", "丙", "丁", "O'Brien"}) reg(n, data);
  reg("他", server.dataFolder("別"));
  server.holds("佐藤", 1, "Q80_甲");
  server.holds("鈴木", 1, "Q80_甲");          // two holders, still one row
  server.holds("田中", 5, "", "Q80_乙");      // as the reference of a docking
  server.holds(server.user(), 102, "Q80_丙"); // the user's own row counts too
  server.holds("高橋", 109, "丁");            // remarks editing holds the bare name: not in use
  const auto rows = BukkenList_Query(basic, data);
  ASSERT_EQ(rows.size(), 5u);
  std::map<std::string, std::string> state;
  for (const auto& r : rows) state[r.name] = r.state;
  EXPECT_EQ(state["甲"], "編集中");
  EXPECT_EQ(state["乙"], "編集中");
  EXPECT_EQ(state["丙"], "編集中");
  EXPECT_EQ(state["丁"], "");
  EXPECT_EQ(state["O'Brien"], "");
  EXPECT_EQ(rows[0].date, "2024/02/03");
  EXPECT_EQ(rows[0].number, "N");
  EXPECT_TRUE(BukkenList_Query(basic, server.dataFolder("空")).empty());
}

// With the server's liveness, the mark follows the holders whose programs run: a row a killed
// program left marks nothing, beside a live holder's row it leaves the mark as it is.
TEST_F(ProjectListTest, MarksOnlyProjectsWhoseHoldersProgramRuns) {
  const std::string data = server.dataFolder();
  for (const char* n : {"甲", "乙", "丙"}) reg(n, data);
  ASSERT_TRUE(tests::sessionOfAnExitedProgram(server.root(), "佐藤", [](platform::db::Connection& b) {
    b.exec("INSERT INTO 排他共通 (ユーザー名, 物件ファイル名, 参照ファイル名, 処理番号) VALUES ('佐藤', 'Q80_甲', 'Q80_乙', 1)");
  }));
  server.holds("鈴木", 1, "Q80_乙");
  std::map<std::string, std::string> state;
  for (const auto& r : BukkenList_Query(basic, data, Sessions_Liveness(server.catalogue()))) state[r.name] = r.state;
  EXPECT_EQ(state, (std::map<std::string, std::string>{{"甲", ""}, {"乙", "編集中"}, {"丙", ""}}));
  // Without a liveness every row counts, as before.
  state.clear();
  for (const auto& r : BukkenList_Query(basic, data)) state[r.name] = r.state;
  EXPECT_EQ(state, (std::map<std::string, std::string>{{"甲", "編集中"}, {"乙", "編集中"}, {"丙", ""}}));
}

TEST_F(ProjectListTest, SixHundredProjectsAreAllListed) {
  auto tx = basic.begin();
  for (int i = 0; i < 600; ++i) reg("P" + std::to_string(i), server.dataFolder());
  tx.commit();
  const auto rows = BukkenList_Query(basic, server.dataFolder());
  EXPECT_EQ(rows.size(), 600u);
  EXPECT_EQ(listRowCount(rows.size()), 600);
}

TEST_F(ProjectListTest, RowColoursComeFromTheFirstRegisteredRowWithAColour) {
  const std::string data = server.dataFolder();
  reg("赤", data, 255);
  reg("無", data);
  reg("黒", data, 0);
  reg("外", server.dataFolder("別"), 65280);
  const auto colours = BukkenColorRead(basic, data, {"赤  ", "無", "黒", "外", ""});
  ASSERT_EQ(colours.size(), 5u);
  EXPECT_EQ(colours[0], 255);
  EXPECT_EQ(colours[1], std::nullopt);
  EXPECT_EQ(colours[2], 0);
  EXPECT_EQ(colours[3], std::nullopt);  // registered for another folder
  EXPECT_EQ(colours[4], std::nullopt);
}

TEST_F(ProjectListTest, RemarksAndColourOfANameWithAnApostrophe) {
  reg("O'Brien", server.dataFolder());
  EXPECT_EQ(Biko_Read(basic, "O'Brien"), "");
  Biko_Write(basic, "O'Brien", "it's ' + CHAR(39) + '");
  EXPECT_EQ(Biko_Read(basic, "O'Brien"), "it's ' + CHAR(39) + '");
  BukkenColor_Write(basic, "O'Brien", 16711680);
  EXPECT_EQ(BukkenColorRead(basic, server.dataFolder(), {"O'Brien"})[0], 16711680);
  EXPECT_EQ(Biko_Read(basic, "なし"), std::nullopt);
}

TEST_F(ProjectListTest, RemarksEditingReservesTheProjectAgainstASecondEditor) {
  reg("甲", server.dataFolder());
  SharedLockTable mine(basic, server.user(), prompt);
  ASSERT_TRUE(reserveProject(mine, kRemarksLock, "甲"));
  EXPECT_EQ(server.processingNumber(server.user()), kRemarksLock);
  EXPECT_EQ(server.lockedProject(server.user()), "甲");

  server.login("佐藤");
  SharedLockTable other(basic, "佐藤", prompt);
  EXPECT_FALSE(reserveProject(other, kColourLock, "甲"));
  EXPECT_TRUE(tests::shownTexts(prompt).find("ユーザー名： ｢" + server.user() + "｣") != std::string::npos)
      << tests::shownTexts(prompt);
  EXPECT_EQ(server.processingNumber("佐藤"), 0);

  // Having the project open does not count: the open holds "Q80_" + the name.
  ASSERT_TRUE(mine.HaitaCommon_Reset());
  server.holds("鈴木", 1, "Q80_甲");
  EXPECT_TRUE(reserveProject(other, kColourLock, "甲"));
}

}  // namespace
}  // namespace estimator::project
