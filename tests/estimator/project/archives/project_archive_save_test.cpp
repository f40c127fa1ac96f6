// The compressed save of a project and of a plan data set: the dialog's title rules, the parts
// that come out, what they hold, and the project untouched and attached whatever happens.
#include "estimator/project/archives/project_archive_save.h"

#include <gtest/gtest.h>

#include <fstream>

#include "estimator/project/archives/master_archive_save.h"
#include "estimator/project/archives/project_archive_restore.h"
#include "platform/archive/lha.h"
#include "platform/text/cp932.h"
#include "platform/text/utf8_path.h"
#include "tests/estimator/project/operations/operations_fixture.h"
#include "tests/support/file_bytes.h"

namespace estimator::project::archives {
namespace {

namespace fs = std::filesystem;
using Outcome = SaveTitle::Outcome;
using shell::PromptAnswer;
namespace arc = platform::archive;

// Each あ takes three bytes in UTF-8 but two in CP932, so fullWidth(40) is 120 bytes in the one and
// 80 in the other. The title tests accept 40 and refuse 41 under an 80-byte limit, which therefore
// has to be measured on the CP932 form.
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
  // A Nothing row is checked by its outcome alone; the path, name and message are compared only
  // where the outcome gives them a meaning.
  for (const auto& c : cases) {
    const SaveTitle t = checkSaveTitle(c.mode, c.chosen);
    EXPECT_EQ(t.outcome, c.outcome) << c.chosen;
    if (c.outcome == Outcome::Ok) {
      EXPECT_EQ(platform::text::utf8Text(t.path), c.path) << c.chosen;
      EXPECT_EQ(t.name, c.name) << c.chosen;
    } else if (c.outcome == Outcome::Refused) {
      // In a Refused row the path column holds the expected message.
      EXPECT_EQ(t.message, c.path) << c.chosen;
    }
  }
}

// Three folders are kept apart here: target receives the parts, work is where a test joins and
// unpacks them, and local() is the work folder of the save itself. A file found in local() after a
// save was therefore left by the save and not by the test's own unpacking.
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
  // Binary mode matters because the results are compared byte for byte with database files and CR
  // LF text, which a text mode could alter on some platforms.
  std::vector<unsigned char> bytes(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  fs::path local() { return server.state().localPath(server.state().Temp2Dir); }
  // place has to stay declared before target and work: members are initialised in declaration
  // order, and both paths are built from place.path().
  tests::TempDir place;
  fs::path target = place.path() / "target";
  fs::path work = place.path() / "work";
};

// The database is project 甲's while the save is titled 控え, so the two names cannot be mixed up
// unnoticed: the parts and the archive's member must carry the title, and the content must be 甲's.
TEST_F(ArchiveSaveTest, AProjectComesOutAsPartsHoldingItsDatabaseUnderTheSavesName) {
  ProjectArchiveSave s = save();
  ASSERT_TRUE(s.open("甲"));
  // open() puts the save's number on the user and close() sets it back to 0; both ends are
  // checked, since a number left behind would still mark the user as busy with a save.
  EXPECT_EQ(server.processingNumber(server.user()), kArchiveSaveNumber);
  ASSERT_EQ(s.saveProject("甲", target, "控え"), SaveEnd::Saved) << tests::shownTexts(prompt);
  s.close();
  EXPECT_EQ(server.processingNumber(server.user()), 0);
  EXPECT_TRUE(shown("圧縮保存が終了しました。"));

  // saveProject is given the bare title 控え and adds the prefix itself, so the parts have to be
  // looked for under Q80_控え.
  const fs::path first = partPath(target, "Q80_控え", PartPicture::Project, 1);
  ASSERT_TRUE(fs::exists(first));
  EXPECT_TRUE(fs::exists(partPath(target, "Q80_控え", PartPicture::Project, 2)));
  // The join gets a prompt of its own, so whatever it shows stays out of the fixture's prompt,
  // which holds the texts of the save.
  tests::ScriptedPrompt quiet;
  const JoinResult j = joinParts(first, work, PartPicture::Project, quiet);
  ASSERT_EQ(j.outcome, JoinOutcome::Joined) << j.cause;
  EXPECT_EQ(arc::lhaMembers(j.archive), std::vector<std::string>{"Q80_控え.mdf"});
  fs::create_directories(work / "out");
  arc::lhaExtractFlat(j.archive, work / "out");
  // The server engine has no data file to compare with, so there the export is opened and its
  // title read; otherwise the member must equal the project's file byte for byte.
  if (tests::ManagerCatalogue::onServer()) {
    // The schema exported: a file of the project's data.
    auto saved = platform::db::Connection::openFile(work / fs::path(u8"out/Q80_控え.mdf"));
    EXPECT_EQ(saved.query("SELECT 工事名称 FROM 物件概要１")[0].text("工事名称"), "甲");
  } else {
    EXPECT_EQ(bytes(work / "out" / fs::path(u8"Q80_控え.mdf")), bytes(server.root().fileOf("甲", server.dataFolder("a"))));
  }

  // The project stayed attached and registered; the work folder holds nothing of the save.
  expectAgreement({"甲"});
  EXPECT_EQ(titleOf("甲"), "甲");
  // Folders may remain in the work folder, but a plain file there would be a leftover of the save.
  for (const auto& e : fs::directory_iterator(local())) EXPECT_TRUE(e.is_directory()) << e.path();
}

// The project's copy in the work folder is made new and renamed into place: a link planted at
// its name is replaced, and the file it points at keeps what it held.
TEST_F(ArchiveSaveTest, ALinkAtTheWorkCopysNameIsNeverWrittenThrough) {
  SKIP_ON_SERVER_ENGINE("the copy of a data file");
  fs::create_directories(local());
  const fs::path victim = place.path() / "victim";
  std::ofstream(victim) << "mine";
  // The link takes the name the work copy will have, made of the save's title and .mdf, because a
  // link at another name would not be met by the save at all.
  fs::create_symlink(victim, local() / fs::path(u8"Q80_控え.mdf"));
  ProjectArchiveSave s = save();
  ASSERT_TRUE(s.open("甲"));
  EXPECT_EQ(s.saveProject("甲", target, "控え"), SaveEnd::Saved) << tests::shownTexts(prompt);
  s.close();
  // The victim holds "mine", four bytes. A database copied through the link would have changed
  // that size.
  EXPECT_EQ(bytes(victim).size(), 4u) << "written through the link";
  tests::ScriptedPrompt quiet;
  const JoinResult j = joinParts(partPath(target, "Q80_控え", PartPicture::Project, 1), work, PartPicture::Project, quiet);
  ASSERT_EQ(j.outcome, JoinOutcome::Joined) << j.cause;
  fs::create_directories(work / "out");
  arc::lhaExtractFlat(j.archive, work / "out");
  // Replacing the link must not cost the save its content: the member has to be 甲's whole file,
  // not the four bytes the link led to.
  EXPECT_EQ(bytes(work / "out" / fs::path(u8"Q80_控え.mdf")), bytes(server.root().fileOf("甲", server.dataFolder("a"))));
}

TEST_F(ArchiveSaveTest, AStopAtTheQuestionSavesNothingAndLeavesNoWorkFiles) {
  // A file already standing at the first part's name brings up the question that the scripted No
  // declines. Its five bytes, "older", must still be there afterwards.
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
  // The cause as the project's opening gives it: the repair, not the engine's words.
  EXPECT_TRUE(shown("圧縮保存に失敗しました。ｼｽﾃﾑ再起動後に再度実行してください\n物件管理の修復を実行してください。")) << tests::shownTexts(prompt);
  EXPECT_FALSE(shown("見つかりません")) << tests::shownTexts(prompt);
  // The failure has to come before any part is begun, so that no partial save is left for the user
  // to take for a good one.
  EXPECT_TRUE(fs::is_empty(target));
}

// Files named after the set take the save's title: 旧図.dav becomes 新図.dav and 旧図_柱.csv becomes
// 新図_柱.csv. 断面リスト.csv does not begin with the set's name and keeps its own. The hidden file and
// the subfolder with its content stay out.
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
  // Plan data parts carry the title as given, without the Q80_ that saveProject puts before a
  // project's title.
  const fs::path first = partPath(target, "新図", PartPicture::PlanData, 1);
  ASSERT_TRUE(fs::exists(first)) << first;
  tests::ScriptedPrompt quiet;
  const JoinResult j = joinParts(first, work, PartPicture::PlanData, quiet);
  ASSERT_EQ(j.outcome, JoinOutcome::Joined) << j.cause;
  // Whole vectors are compared, so an extra member or a changed order fails as well as a missing
  // one.
  EXPECT_EQ(arc::lhaMembers(j.archive), (std::vector<std::string>{"断面リスト.csv", "新図.dav", "新図_柱.csv"}));
}

// The bulk save: every ticked project with its register values as side files, refused while one
// is in use, stopped at the first that fails.
class BulkSaveTest : public ArchiveSaveTest {
 protected:
  // The projects differ in what their register rows hold: 甲 has a number and remarks but no
  // colour, 乙 has a colour and two-line remarks but an empty number. Between them the side files
  // show a null, an empty and a filled value.
  BulkSaveTest() {
    server.addProject("乙", server.dataFolder("a"), "2024/01/03", "", "二行\r\n目", 255);
    server.addProject("丙", server.dataFolder("a"));
  }
  ProjectArchiveSave bulk() {
    ProjectArchiveSave s = save();
    s.sideFiles = true;
    s.bulk = true;
    return s;
  }
  // Counts the message that ends a single save. The text ending a bulk run, 圧縮ファイルの保存が終了しました。,
  // does not contain it, so the run's own end message is not counted. Each comparison adds 0 or 1.
  int completions() {
    int n = 0;
    for (const auto& p : prompt.shown) n += p.text.find("圧縮保存が終了しました。") != std::string::npos;
    return n;
  }
};

TEST_F(BulkSaveTest, EachProjectGoesWithItsSideFilesAndNullForANullColumn) {
  answer({PromptAnswer::Yes});
  ProjectArchiveSave s = bulk();
  ASSERT_EQ(s.saveProjects({"甲", "乙"}, target), SaveEnd::Saved) << tests::shownTexts(prompt);
  EXPECT_TRUE(shown("2 件の一括圧縮を実行します。よろしいですか"));
  EXPECT_TRUE(shown("圧縮ファイルの保存が終了しました。"));
  EXPECT_EQ(completions(), 0);  // none per project
  // Null and empty are written differently: 甲's missing colour becomes the word Null, while 乙's
  // empty number becomes an empty file.
  const struct {
    std::string project, number, colour, remarks;
  } cases[] = {{"甲", "No.1", "Null", "備考"}, {"乙", "", " 255 ", "二行\r\n目"}};
  for (const auto& c : cases) {
    tests::ScriptedPrompt quiet;
    const JoinResult j = joinParts(partPath(target, "Q80_" + c.project, PartPicture::Project, 1), work, PartPicture::Project, quiet);
    ASSERT_EQ(j.outcome, JoinOutcome::Joined) << j.cause;
    const std::string base = "Q80_" + c.project;
    // The .001 in this list is the side file with the project's number, inside the archive; it is
    // not the part file of the same name in the target folder.
    EXPECT_EQ(arc::lhaMembers(j.archive), (std::vector<std::string>{base + ".mdf", base + ".001", base + ".002", base + ".003"}));
    // Both projects are unpacked under the same work folder, so each gets its own subfolder to
    // keep their files apart.
    const fs::path out = work / platform::text::utf8Path("x" + c.project);
    fs::create_directories(out);
    arc::lhaExtractFlat(j.archive, out);
    // The bytes as other versions read them: CP932, CR LF, no line end after the last line.
    const auto raw = [&](const std::string& extension) {
      const std::vector<unsigned char> b = bytes(out / platform::text::utf8Path(base + extension));
      return std::string(b.begin(), b.end());
    };
    EXPECT_EQ(raw(".001"), platform::text::utf8ToCp932(c.number));
    EXPECT_EQ(raw(".002"), c.colour);
    EXPECT_EQ(raw(".003"), platform::text::utf8ToCp932(c.remarks));
    // The value is read back with the functions the restore side uses: " 255 " gives 255 despite
    // its blanks, and Null gives white, so a project saved without a colour does not come back
    // with a null one.
    EXPECT_EQ(sideFileColour(sideFileText(out / platform::text::utf8Path(base + ".002"))), c.colour == "Null" ? kWhite : 255);
  }
  // 丙 is registered in the same folder but was not ticked, so the run must leave it out.
  EXPECT_FALSE(fs::exists(partPath(target, "Q80_丙", PartPicture::Project, 1)));
  EXPECT_EQ(server.processingNumber(server.user()), 0);
}

// A colour side file: the number with a blank before it unless negative, and one after it.
TEST(SideFileColour, IsTheNumberWithItsBlanks) {
  // The last row is the lowest 32-bit value. It needs the LL suffix because 2147483648 does not
  // fit a 32-bit int before the minus is applied.
  const struct {
    std::int64_t colour;
    const char* text;
  } cases[] = {{255, " 255 "}, {0, " 0 "}, {16777215, " 16777215 "}, {-1, "-1 "}, {-2147483648LL, "-2147483648 "}};
  for (const auto& c : cases) EXPECT_EQ(sideFileColourText(c.colour), c.text) << c.colour;
}

// A side file that cannot be written ends the run with the bulk save's repair message; the
// projects after it are not saved.
TEST_F(BulkSaveTest, ASideFileThatCannotBeWrittenEndsTheRun) {
  // This local name hides the fixture's work: here it is the folder where the save writes its side
  // files.
  const fs::path work = server.state().localPath(server.state().Temp2Dir);
  // A folder at the side file's name cannot be opened as a file for writing, whatever rights the
  // test runs with, and the folder inside it keeps it from being removed as an empty one.
  fs::create_directories(work / platform::text::utf8Path("Q80_甲.002") / "x");
  answer({PromptAnswer::Yes});
  ProjectArchiveSave s = bulk();
  EXPECT_EQ(s.saveProjects({"甲", "乙"}, target), SaveEnd::Failed);
  EXPECT_TRUE(shown("甲 ファイルの修復が失敗しました。はじめからやり直してください")) << tests::shownTexts(prompt);
  // The failure must be told by the repair message alone, without the general text for a project
  // that went wrong.
  EXPECT_FALSE(shown("の処理に異常が発生しました"));
  EXPECT_FALSE(fs::exists(partPath(target, "Q80_乙", PartPicture::Project, 1)));
  fs::remove_all(work / platform::text::utf8Path("Q80_甲.002"));
}

TEST_F(BulkSaveTest, AProjectInUseRefusesTheRunBeforeTheQuestion) {
  // Another user holds 乙 only. The first run includes it and has to stop before asking; the
  // second, with 甲 alone, gets as far as the question.
  server.holds("佐藤", 1, "Q80_乙");
  ProjectArchiveSave s = bulk();
  EXPECT_EQ(s.saveProjects({"甲", "乙"}, target), SaveEnd::Stopped);
  EXPECT_FALSE(shown("一括圧縮を実行します"));
  EXPECT_TRUE(fs::is_empty(target));
  // Cleared so that the question found below can only come from the second run. No answer is
  // scripted for it, and the run ends as a declined one.
  prompt.shown.clear();
  EXPECT_EQ(s.saveProjects({"甲"}, target), SaveEnd::Stopped);  // no at the question
  EXPECT_TRUE(shown("1 件の一括圧縮を実行します。よろしいですか"));
  EXPECT_TRUE(fs::is_empty(target));
}

TEST_F(BulkSaveTest, TheRunStopsAtTheFirstProjectThatFails) {
  SKIP_ON_SERVER_ENGINE("a project's file taken away");
  // The file goes while the register row stays, so 乙 is still a known project and fails only when
  // its turn comes.
  fs::remove(server.root().fileOf("乙", server.dataFolder("a")));
  answer({PromptAnswer::Yes});
  ProjectArchiveSave s = bulk();
  EXPECT_EQ(s.saveProjects({"甲", "乙", "丙"}, target), SaveEnd::Failed);
  EXPECT_TRUE(shown("乙の圧縮保存に失敗しました。"));
  EXPECT_FALSE(shown("圧縮ファイルの保存が終了しました。"));
  // Parts written before the failure are kept: 甲 was complete and is not undone, and 丙, after the
  // failing 乙, is not begun.
  EXPECT_TRUE(fs::exists(partPath(target, "Q80_甲", PartPicture::Project, 1)));
  EXPECT_FALSE(fs::exists(partPath(target, "Q80_丙", PartPicture::Project, 1)));
  EXPECT_EQ(server.processingNumber(server.user()), 0);
}

// A project file the engine cannot read (pages of its schema zeroed) ends the run as its opening
// would end: the repair hint naming the project, nothing of it saved, the projects after it not
// saved either, the one before it saved.
TEST_F(BulkSaveTest, AProjectTheEngineCannotReadEndsTheRunWithTheRepairHint) {
  SKIP_ON_SERVER_ENGINE("a project's file damaged");
  // Asserted, because with the file undamaged the run would succeed and the checks below would
  // fail for a misleading reason.
  ASSERT_TRUE(tests::zeroDatabasePages(server.root().fileOf("乙", server.dataFolder("a")), 1, 4));
  answer({PromptAnswer::Yes});
  ProjectArchiveSave s = bulk();
  EXPECT_EQ(s.saveProjects({"甲", "乙", "丙"}, target), SaveEnd::Failed);
  EXPECT_TRUE(shown("物件「乙」: 物件管理の修復を実行してください。")) << tests::shownTexts(prompt);
  EXPECT_TRUE(fs::exists(partPath(target, "Q80_甲", PartPicture::Project, 1)));
  EXPECT_FALSE(fs::exists(partPath(target, "Q80_乙", PartPicture::Project, 1)));
  EXPECT_FALSE(fs::exists(partPath(target, "Q80_丙", PartPicture::Project, 1)));
  EXPECT_EQ(server.processingNumber(server.user()), 0);
  // A failed run must clear its work folder too, both of 甲, which was saved, and of 乙, which was
  // not.
  for (const auto& e : fs::directory_iterator(server.state().localPath(server.state().Temp2Dir)))
    EXPECT_TRUE(e.is_directory()) << e.path();
}

}  // namespace
}  // namespace estimator::project::archives

namespace estimator::project::archives {
namespace {

namespace fs = std::filesystem;
using Outcome = SaveTitle::Outcome;

// After .101 a trailing .mdf is dropped as well, so x.mdf.101 becomes X, while a.b.101 leaves a.b,
// whose period is refused. A bare .101 falls back to the name TZPMST, unlike a project's bare
// .001, which yields nothing. The limit is inclusive: 36 letters pass and 37 do not.
TEST(MasterSaveTitles, TheNameIsUpperCaseWithoutPeriods) {
  const struct {
    std::string chosen;
    Outcome outcome;
    std::string pathOrMessage, name;
  } cases[] = {
      {"/save/mst.101", Outcome::Ok, "/save/MST.101", "MST"},
      {"/save/mst", Outcome::Ok, "/save/MST.101", "MST"},
      {"/save/x.mdf.101", Outcome::Ok, "/save/X.101", "X"},
      {"/save/a.b.101", Outcome::Refused, "ファイル名にピリオド(.)は使えません。", ""},
      {"/save/a.F01", Outcome::Refused, "拡張子は不用です。", ""},
      {"/save/" + std::string(37, 'a'), Outcome::Refused, "ﾌｧｲﾙ名は36文字以下にして下さい。", ""},
      {"/save/" + std::string(36, 'a'), Outcome::Ok, "/save/" + std::string(36, 'A') + ".101", std::string(36, 'A')},
      {"/save/.101", Outcome::Ok, "/save/TZPMST.101", "TZPMST"},
      {"", Outcome::Nothing, "", ""},
  };
  for (const auto& c : cases) {
    const SaveTitle t = checkMasterTitle(c.chosen);
    EXPECT_EQ(t.outcome, c.outcome) << c.chosen;
    if (c.outcome == Outcome::Ok) {
      EXPECT_EQ(platform::text::utf8Text(t.path), c.pathOrMessage) << c.chosen;
      EXPECT_EQ(t.name, c.name) << c.chosen;
    } else if (c.outcome == Outcome::Refused) {
      // For a refused title the shared column holds the message instead of the path.
      EXPECT_EQ(t.message, c.pathOrMessage) << c.chosen;
    }
  }
}

class MasterSaveTest : public tests::OperationsFixture {
 protected:
  // Only target is made here; work is left to the test that unpacks a save into it.
  MasterSaveTest() { fs::create_directories(target); }
  tests::TempDir place;
  fs::path target = place.path() / "target";
  fs::path work = place.path() / "work";
};

TEST_F(MasterSaveTest, OnlyTheUnitMasterGoesInAsItsOneMemberByteForByte) {
  MasterArchiveSave s(services());
  ASSERT_TRUE(s.open());
  EXPECT_EQ(server.processingNumber(server.user()), kMasterSaveNumber);
  // Set before save(), which cuts the archive into parts of this size.
  s.partSize = 8192;
  ASSERT_EQ(s.save({std::string(kUnitMaster)}, target, "MST"), SaveEnd::Saved) << tests::shownTexts(prompt);
  s.close();
  EXPECT_EQ(server.processingNumber(server.user()), 0);
  const fs::path first = partPath(target, "MST", PartPicture::Masters, 1);
  ASSERT_TRUE(fs::exists(first));
  fs::create_directories(work);
  tests::ScriptedPrompt quiet;
  const JoinResult j = joinParts(first, work, PartPicture::Masters, quiet);
  ASSERT_EQ(j.outcome, JoinOutcome::Joined) << j.cause;
  EXPECT_EQ(platform::archive::lhaMembers(j.archive), std::vector<std::string>{std::string(kUnitMaster) + ".mdf"});
  const fs::path out = work / "out";
  fs::create_directories(out);
  platform::archive::lhaExtractFlat(j.archive, out);
  const auto read = [](const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  const std::string file = std::string(kUnitMaster) + ".mdf";
  // The reference is the master in the server's master folder, so the comparison covers the whole
  // way: copy, compression, splitting, joining and unpacking.
  EXPECT_EQ(read(out / platform::text::utf8Path(file)),
            read(server.state().serverPath(server.state().MstDir) / platform::text::utf8Path(file)));
  const fs::path local = server.state().localPath(server.state().Temp2Dir);
  // Both intermediate files have to be gone from the work folder: the archive before it was split,
  // and the copy of the master that went into it.
  EXPECT_FALSE(fs::exists(local / "MST.LZH"));
  EXPECT_FALSE(fs::exists(local / platform::text::utf8Path(file)));
}

// One name that is not a master fails the whole save with the copy message, and nothing may reach
// the target folder.
TEST_F(MasterSaveTest, ANameNotAmongTheMastersSavesNothing) {
  MasterArchiveSave s(services());
  EXPECT_EQ(s.save({std::string(kBasicInfo)}, target, "MST"), SaveEnd::Failed);
  EXPECT_TRUE(shown("ファイルコピーが失敗しました。"));
  EXPECT_TRUE(fs::is_empty(target));
}

}  // namespace
}  // namespace estimator::project::archives
