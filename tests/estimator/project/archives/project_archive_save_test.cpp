// The compressed save of a project and of a plan data set: the dialog's title rules, the parts
// that come out, what they hold, and the project untouched and attached whatever happens.
#include "estimator/project/archives/project_archive_save.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/archive/lha.h"
#include "platform/text/utf8_path.h"
#include "tests/estimator/project/operations/operations_fixture.h"

namespace estimator::project::archives {
namespace {

namespace fs = std::filesystem;
using Outcome = SaveTitle::Outcome;
using shell::PromptAnswer;
namespace arc = platform::archive;

std::string fullWidth(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += "あ";
  return s;
}

TEST(SaveTitles, TheDialogsPathBecomesTheSavesNameOrIsRefused) {
  const struct {
    SaveMode mode;
    std::string chosen;
    Outcome outcome;
    std::string path;  // or the message
    std::string name;
  } cases[] = {
      {SaveMode::Project, "/save/工事部", Outcome::Ok, "/save/Q80_工事部.001", "工事部"},
      {SaveMode::Project, "/save/工事.001", Outcome::Ok, "/save/Q80_工事.001", "工事"},
      {SaveMode::PlanData, "/save/平面.f01", Outcome::Ok, "/save/Q80_平面.f01", "平面"},
      {SaveMode::PlanData, "/save/平面", Outcome::Ok, "/save/Q80_平面.F01", "平面"},
      {SaveMode::Both, "/save/平面", Outcome::Ok, "/save/Q80_平面.001", "平面"},
      {SaveMode::Project, "/save/工事.F01", Outcome::Refused, "拡張子は不用です。", ""},
      {SaveMode::Project, "/save/it's", Outcome::Ok, "/save/Q80_its.001", "its"},
      {SaveMode::Project, "/save/" + fullWidth(41), Outcome::Refused, "ﾌｧｲﾙ名は80バイト以内の文字数で入力して下さい。", ""},
      {SaveMode::Project, "/save/" + fullWidth(40), Outcome::Ok, "/save/Q80_" + fullWidth(40) + ".001", fullWidth(40)},
      {SaveMode::Project, "", Outcome::Nothing, "", ""},
      {SaveMode::Project, "/save/.001", Outcome::Nothing, "", ""},
      {SaveMode::Project, "/save/工事", Outcome::Ok, "/save/Q80_工事.001", "工事"},  // four bytes, yet a name
  };
  for (const auto& c : cases) {
    const SaveTitle t = checkSaveTitle(c.mode, c.chosen);
    EXPECT_EQ(t.outcome, c.outcome) << c.chosen;
    if (c.outcome == Outcome::Ok) {
      EXPECT_EQ(platform::text::utf8Text(t.path), c.path) << c.chosen;
      EXPECT_EQ(t.name, c.name) << c.chosen;
    } else if (c.outcome == Outcome::Refused) {
      EXPECT_EQ(t.message, c.path) << c.chosen;
    }
  }
}

class ArchiveSaveTest : public tests::OperationsFixture {
 protected:
  ArchiveSaveTest() {
    server.addProject("甲", server.dataFolder("a"), "2024/01/02", "No.1", "備考");
    fs::create_directories(target);
    fs::create_directories(work);
  }
  ProjectArchiveSave save() {
    ProjectArchiveSave s(services());
    s.partSize = 4096;  // several parts of a small project
    return s;
  }
  std::vector<unsigned char> bytes(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  fs::path local() { return server.state().localPath(server.state().Temp2Dir); }
  tests::TempDir place;
  fs::path target = place.path() / "target";
  fs::path work = place.path() / "work";
};

TEST_F(ArchiveSaveTest, AProjectComesOutAsPartsHoldingItsDatabaseUnderTheSavesName) {
  ProjectArchiveSave s = save();
  ASSERT_TRUE(s.open("甲"));
  EXPECT_EQ(server.processingNumber(server.user()), kArchiveSaveNumber);
  ASSERT_EQ(s.saveProject("甲", target, "控え"), SaveEnd::Saved) << tests::shownTexts(prompt);
  s.close();
  EXPECT_EQ(server.processingNumber(server.user()), 0);
  EXPECT_TRUE(shown("圧縮保存が終了しました。"));

  const fs::path first = partPath(target, "Q80_控え", PartPicture::Project, 1);
  ASSERT_TRUE(fs::exists(first));
  EXPECT_TRUE(fs::exists(partPath(target, "Q80_控え", PartPicture::Project, 2)));
  tests::ScriptedPrompt quiet;
  const JoinResult j = joinParts(first, work, PartPicture::Project, quiet);
  ASSERT_EQ(j.outcome, JoinOutcome::Joined) << j.cause;
  EXPECT_EQ(arc::lhaMembers(j.archive), std::vector<std::string>{"Q80_控え.mdf"});
  fs::create_directories(work / "out");
  arc::lhaExtractFlat(j.archive, work / "out");
  EXPECT_EQ(bytes(work / "out" / fs::path(u8"Q80_控え.mdf")), bytes(server.root().fileOf("甲", server.dataFolder("a"))));

  // The project stayed attached and registered; the work folder holds nothing of the save.
  expectAgreement({"甲"});
  EXPECT_EQ(titleOf("甲"), "甲");
  for (const auto& e : fs::directory_iterator(local())) EXPECT_TRUE(e.is_directory()) << e.path();
}

TEST_F(ArchiveSaveTest, AStopAtTheQuestionSavesNothingAndLeavesNoWorkFiles) {
  std::ofstream(partPath(target, "Q80_控え", PartPicture::Project, 1)) << "older";
  answer({PromptAnswer::No});
  ProjectArchiveSave s = save();
  EXPECT_EQ(s.saveProject("甲", target, "控え"), SaveEnd::Stopped);
  EXPECT_EQ(bytes(partPath(target, "Q80_控え", PartPicture::Project, 1)).size(), 5u);
  EXPECT_FALSE(shown("圧縮保存が終了しました。"));
  for (const auto& e : fs::directory_iterator(local())) EXPECT_TRUE(e.is_directory()) << e.path();
}

TEST_F(ArchiveSaveTest, AMissingProjectFileFailsWithTheSavesMessage) {
  ProjectArchiveSave s = save();
  EXPECT_EQ(s.saveProject("無い", target, "控え"), SaveEnd::Failed);
  EXPECT_TRUE(shown("圧縮保存に失敗しました。ｼｽﾃﾑ再起動後に再度実行してください"));
  EXPECT_TRUE(fs::is_empty(target));
}

TEST_F(ArchiveSaveTest, APlanDataSetGoesInUnderItsDerivedNames) {
  const fs::path set = place.path() / "CAD" / "旧図";
  fs::create_directories(set / "sub");
  std::ofstream(set / fs::path(u8"旧図.dav")) << std::string(9000, 'p');
  std::ofstream(set / fs::path(u8"旧図_柱.csv")) << "1,2,3\r\n";
  std::ofstream(set / "断面リスト.csv") << "x";
  std::ofstream(set / ".hidden") << "h";
  std::ofstream(set / "sub" / "inner.txt") << "i";
  ProjectArchiveSave s = save();
  ASSERT_EQ(s.savePlanData("旧図", set, target, "新図"), SaveEnd::Saved) << tests::shownTexts(prompt);
  const fs::path first = partPath(target, "新図", PartPicture::PlanData, 1);
  ASSERT_TRUE(fs::exists(first)) << first;
  tests::ScriptedPrompt quiet;
  const JoinResult j = joinParts(first, work, PartPicture::PlanData, quiet);
  ASSERT_EQ(j.outcome, JoinOutcome::Joined) << j.cause;
  EXPECT_EQ(arc::lhaMembers(j.archive), (std::vector<std::string>{"断面リスト.csv", "新図.dav", "新図_柱.csv"}));
}

}  // namespace
}  // namespace estimator::project::archives
