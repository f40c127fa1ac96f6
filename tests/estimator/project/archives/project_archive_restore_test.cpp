// Restoring compressed project saves: the save's database attached and registered with the
// values of its side files, a project of the name asked about or refused, a batch that stops at
// its first failure, and hostile or foreign saves that change nothing.
#include "estimator/project/archives/project_archive_restore.h"

#include <gtest/gtest.h>

#include <fstream>

#include "estimator/project/archives/archive_parts.h"
#include "estimator/project/archives/project_archive_save.h"
#include "estimator/project/project_register.h"
#include "estimator/project/upgrade/runtime_upgrade.h"
#include "platform/archive/lha.h"
#include "platform/faults/kill_point.h"
#include "platform/text/cp932.h"
#include "platform/text/utf8_path.h"
#include "tests/estimator/earthwork/sheet_lock_checks.h"
#include "tests/estimator/project/operations/operations_fixture.h"

namespace estimator::project::archives {
namespace {

namespace fs = std::filesystem;
using shell::PromptAnswer;
using platform::text::utf8Path;

class ArchiveRestoreTest : public tests::OperationsFixture {
 protected:
  ArchiveRestoreTest() {
    server.addProject("甲", server.dataFolder("a"), "2024/01/02", "No.1", "備考");
    fs::create_directories(saves);
    fs::create_directories(scratch);
  }
  // A save of project 甲's database under the name `as`, with side files `side` (extension,
  // CP932 text), split into parts of 3000 bytes.
  void makeSave(const std::string& as, const std::vector<std::pair<std::string, std::string>>& side = {}) {
    std::vector<platform::archive::LhaSource> members{{projectFile(), "Q80_" + as + ".mdf"}};
    for (const auto& [extension, text] : side) {
      const fs::path f = scratch / utf8Path(as + extension);
      std::ofstream(f, std::ios::binary) << text;
      members.push_back({f, "Q80_" + as + extension});
    }
    writeSave(as, members);
  }
  void writeSave(const std::string& as, const std::vector<platform::archive::LhaSource>& members) {
    const fs::path archive = scratch / utf8Path("Q80_" + as + ".lzh");
    platform::archive::lhaCreate(archive, members);
    tests::ScriptedPrompt quiet;
    ASSERT_EQ(splitArchive(archive, saves, "Q80_" + as, 3000, PartPicture::Project, quiet, {}, freeSpaceOf).outcome,
              SplitOutcome::Written);
  }
  // Project 甲's database as a file: its data file, or on the server engine its schema exported.
  fs::path projectFile() {
    if (!tests::ManagerCatalogue::onServer()) return server.root().fileOf("甲", server.dataFolder("a"));
    const fs::path f = scratch / "exported.mdf";
    if (!fs::exists(f)) {
      EXPECT_TRUE(services().server()->exportDatabase("Q80_甲", f).done());
    }
    return f;
  }
  RestoreSummary restore(const std::vector<std::string>& ticked) {
    ProjectArchiveRestore r(services());
    const RestoreSummary s = r.restore(saves, ticked);
    r.close();
    return s;
  }
  // The save of `name` restored with every step it takes (and the copy's notes) recorded: it
  // must be refused before any, with text alone (nothing read, so no end message), and nothing
  // of it made.
  void expectRefusedBeforeTheCopy(const std::string& name, const std::string& text) {
    std::vector<std::string> steps;
    {
      ProjectArchiveRestore r(services());
      r.failAt = [&](std::string_view step) {
        steps.emplace_back(step);
        return false;
      };
      r.onCopying = [&](const std::string& note) { steps.push_back(note); };
      const RestoreSummary s = r.restore(saves, {"Q80_" + name + ".001"});
      r.close();
      EXPECT_TRUE(s.restored.empty());
      EXPECT_EQ(s.failed, std::vector<std::string>{name});
    }
    EXPECT_EQ(steps, std::vector<std::string>{});
    ASSERT_EQ(prompt.shown.size(), 1u) << tests::shownTexts(prompt);
    EXPECT_EQ(prompt.shown[0].title, "確認");
    EXPECT_EQ(prompt.shown[0].text, text);
    EXPECT_FALSE(server.attached(name));
    EXPECT_EQ(server.registeredFolder(name), std::nullopt);
    expectAgreement({"甲"});
    EXPECT_EQ(server.processingNumber(server.user()), 0);
  }
  tests::TempDir place;
  fs::path saves = place.path() / "saves";
  fs::path scratch = place.path() / "scratch";
};

TEST_F(ArchiveRestoreTest, ASaveComesBackAttachedAndRegisteredWithItsSideFiles) {
  makeSave("控え", {{".001", "No.7"}, {".002", " 255 "}, {".003", platform::text::utf8ToCp932("一行目\r\n二行目\r\n")}});
  const RestoreSummary s = restore({"Q80_控え.001"});
  EXPECT_EQ(s.restored, std::vector<std::string>{"控え"}) << tests::shownTexts(prompt);
  ASSERT_FALSE(prompt.shown.empty());
  EXPECT_EQ(prompt.shown.back().text, "圧縮ファイル読み込みが終了しました。");
  EXPECT_EQ(prompt.shown.back().icon, shell::PromptIcon::Information);
  EXPECT_EQ(titleOf("控え"), "甲");
  expectAgreement({"甲", "控え"});
  const auto row = DataTbl_Find(basic, "控え");
  ASSERT_TRUE(row);
  EXPECT_EQ(row->folder, server.dataFolder("a"));
  EXPECT_EQ(row->number, "No.7");
  EXPECT_EQ(row->colour, 255);
  EXPECT_EQ(row->remarks, "一行目\r\n二行目");
  EXPECT_EQ(server.processingNumber(server.user()), 0);
  for (const auto& e : fs::directory_iterator(server.state().localPath(server.state().Temp2Dir)))
    EXPECT_TRUE(e.is_directory() && fs::is_empty(e.path())) << e.path();
}

// A save of a project made without its sheets' lock rows lists its sheets once it opens.
TEST_F(ArchiveRestoreTest, ARestoredProjectsSheetsAreListedAndLockedOnceItOpens) {
  {
    auto source = server.catalogue().open("Q80_甲");
    tests::makeSheetsWithoutLocks(source);
  }
  makeSave("控え");
  ASSERT_EQ(restore({"Q80_控え.001"}).restored, std::vector<std::string>{"控え"}) << tests::shownTexts(prompt);
  auto made = server.catalogue().open("Q80_控え");
  upgrade::Bukken_Upgrade(made);  // the opening
  tests::expectSheetListedAndLockable(made, "土工事");
}

TEST_F(ArchiveRestoreTest, SideFileValuesAsTheyCome) {
  const struct {
    const char* why;
    std::vector<std::pair<std::string, std::string>> side;
    std::string number, remarks;
    std::optional<std::int64_t> colour;
  } cases[] = {
      {"none", {}, "", "", std::nullopt},
      {"a colour of Null", {{".002", "Null"}}, "", "", 16777215},
      {"a colour that is no number", {{".002", "red"}}, "", "", 16777215},
      {"a number of Null", {{".001", "Null"}, {".003", platform::text::utf8ToCp932("メモ")}}, "", "メモ", std::nullopt},
      {"remarks in UTF-8", {{".003", "備考\n"}}, "", "備考", std::nullopt},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string name = "控え" + std::to_string(++n);
    makeSave(name, c.side);
    const RestoreSummary s = restore({"Q80_" + name + ".001"});
    ASSERT_EQ(s.restored.size(), 1u) << c.why << tests::shownTexts(prompt);
    const auto row = DataTbl_Find(basic, name);
    ASSERT_TRUE(row) << c.why;
    EXPECT_EQ(row->number, c.number) << c.why;
    EXPECT_EQ(row->remarks, c.remarks) << c.why;
    EXPECT_EQ(row->colour, c.colour) << c.why;
  }
  EXPECT_EQ(sideFileColour(std::string("-1")), -1);
  EXPECT_EQ(sideFileColour(std::string("99999999999")), 16777215);
}

TEST_F(ArchiveRestoreTest, AProjectOfTheNameElsewhereIsRefusedAndHereAskedAbout) {
  makeSave("甲");
  server.state().CurrentFolder = server.dataFolder("b");
  RestoreSummary s = restore({"Q80_甲.001"});
  EXPECT_TRUE(s.restored.empty());
  EXPECT_TRUE(shown("別ﾌｫﾙﾀﾞ「")) << tests::shownTexts(prompt);
  EXPECT_TRUE(shown("」に同一ﾌｧｲﾙが存在します。そのﾌｫﾙﾀﾞに移動してから読込してください。"));
  EXPECT_EQ(server.registeredFolder("甲"), server.dataFolder("a"));

  server.state().CurrentFolder = server.dataFolder("a");
  prompt.shown.clear();
  answer({PromptAnswer::No});
  s = restore({"Q80_甲.001"});
  EXPECT_TRUE(s.restored.empty());
  EXPECT_TRUE(shown("Q80_甲.mdfが既に存在しています。\n      コピー先ファイル  作成日時  "));
  EXPECT_TRUE(shown("\n 上書きしてもよろしいですか？"));
  expectAgreement({"甲"});

  // A project here that cannot be detached stays as it was, and the restore says why in its own
  // words, not a copy's.
  prompt.shown.clear();
  answer({PromptAnswer::Yes});
  {
    ProjectArchiveRestore r(services());
    r.failAt = [](std::string_view step) { return step == "detach_target"; };
    EXPECT_TRUE(r.restore(saves, {"Q80_甲.001"}).restored.empty());
    r.close();
  }
  ASSERT_FALSE(prompt.shown.empty());
  EXPECT_TRUE(shown("データベースが不正です。修復して下さい。")) << tests::shownTexts(prompt);
  EXPECT_FALSE(shown("複写"));
  expectAgreement({"甲"});

  prompt.shown.clear();
  answer({PromptAnswer::Yes});
  s = restore({"Q80_甲.001"});
  EXPECT_EQ(s.restored, std::vector<std::string>{"甲"}) << tests::shownTexts(prompt);
  expectAgreement({"甲"});
  EXPECT_EQ(titleOf("甲"), "甲");
}

// A file of the save's name left in the folder without its project (no catalogue row, no register
// row) is no project to ask about, but its name is not free: the restore is refused before
// anything is copied, naming the file left and how to free the name, and the file stays as it was.
// A data file (its name in another letter width the same) the data-list check lists and the
// repair takes back; a journal alone neither takes back, so the user is asked to take it away.
// The record the restore writes beside the data file before it places it, when it cannot be
// written (its whole-file write loses its temporary file before the rename that names it): the
// restore of the save fails, said of the project's folder in the user's words, never of the
// record's own name; nothing of the name is made.
TEST_F(ArchiveRestoreTest, ARecordThatCannotBeWrittenIsSaidOfTheFolderNeverOfItsName) {
  SKIP_ON_SERVER_ENGINE("the records beside a folder's data files");
  makeSave("控え");
  const fs::path a = native("a");
  platform::faults::setPointHook([a](std::string_view point) {
    if (point != "whole_file.written") return;
    for (const auto& e : fs::directory_iterator(a))
      if (e.path().filename().string().find(".placing.") != std::string::npos) fs::remove(e.path());
  });
  const RestoreSummary s = restore({"Q80_控え.001"});
  platform::faults::setPointHook({});
  EXPECT_EQ(s.failed, std::vector<std::string>{"控え"});
  EXPECT_TRUE(shown("「a」が見つかりません。")) << tests::shownTexts(prompt);
  EXPECT_FALSE(shown(".placing")) << tests::shownTexts(prompt);
  EXPECT_FALSE(server.attached("控え"));
  EXPECT_EQ(server.registeredFolder("控え"), std::nullopt);
  expectAgreement({"甲", "控え"});
}

TEST_F(ArchiveRestoreTest, AFileOfTheNameLeftInTheFolderIsRefusedBeforeTheCopy) {
  SKIP_ON_SERVER_ENGINE("a file left in a folder");
  makeSave("控えＡ");
  const std::string repairHint = "物件一覧に無い時は、このフォルダでｵﾌﾟｼｮﾝの「ﾃﾞｰﾀﾘｽﾄ不整合ﾁｪｯｸ」を実行してから、"
                                 "物件管理の修復を実行してください。";
  const std::string takeAwayHint =
      "データファイルの無いこのファイルは物件に戻せません。フォルダから削除するか別の場所へ移してから、再度実行してください。";
  struct Case {
    const char* file;
    bool dataFile;
  };
  for (const Case c : {Case{"Q80_控えＡ.mdf", true}, Case{"Q80_控えa.mdf", true}, Case{"Q80_控えＡ.mdf-journal", false}}) {
    SCOPED_TRACE(c.file);
    const fs::path left = native("a") / utf8Path(c.file);
    std::ofstream(left) << "someone's file";
    prompt.shown.clear();
    const std::string leftText = std::string("物件「控えＡ」のファイル「") + c.file + "」がフォルダに残っています。\n";
    expectRefusedBeforeTheCopy("控えＡ", c.dataFile ? "データベースが不正です。修復して下さい。\n" + leftText + repairHint
                                                    : leftText + takeAwayHint);
    EXPECT_EQ(fs::file_size(left), 14u);
    fs::remove(left);
  }
  EXPECT_EQ(restore({"Q80_控えＡ.001"}).restored, std::vector<std::string>{"控えＡ"}) << tests::shownTexts(prompt);
}

// On the server engine a schema of the save's name left without its catalogue and register rows
// is no project to ask about, but its name is not free: the restore is refused before anything
// is copied or imported, saying what is left and how to take it back, and the schema stays as it
// was (the repair takes it back whole).
TEST_F(ArchiveRestoreTest, ASchemaOfTheNameLeftWithoutItsRowIsRefusedBeforeTheCopy) {
  if (!tests::ManagerCatalogue::onServer()) GTEST_SKIP() << "a schema left on the server";
  makeSave("控え");
  server.addProject("控え", server.dataFolder("a"));
  server.catalogue().open("Q80_控え").exec("UPDATE 物件概要１ SET 工事名称 = '残り'");
  server.forget("控え");
  basic.exec("DELETE FROM DATATBL WHERE 物件名 = '控え'");
  expectRefusedBeforeTheCopy("控え", "データベースが不正です。修復して下さい。\n物件「控え」のデータベース「Q80_控え」がサーバーに残っています。\n"
                                     "物件一覧に無い時は、物件を置くフォルダでｵﾌﾟｼｮﾝの「ﾃﾞｰﾀﾘｽﾄ不整合ﾁｪｯｸ」を実行してから、物件管理の修復を実行してください。");
  ASSERT_TRUE(services().server()->repair("Q80_控え", server.dataFolder("a")).done());
  EXPECT_EQ(titleOf("控え"), "残り");
}

// The copy-progress window names the project from its copy until it is attached and registered.
TEST_F(ArchiveRestoreTest, TheCopyIsShownNamingTheProject) {
  makeSave("控え");
  ProjectArchiveRestore r(services());
  std::vector<std::string> copying;
  r.onCopying = [&](const std::string& line) {
    copying.push_back(line);
    if (line.empty()) {
      EXPECT_TRUE(server.registeredFolder("控え"));
    }
  };
  EXPECT_EQ(r.restore(saves, {"Q80_控え.001"}).restored, std::vector<std::string>{"控え"}) << tests::shownTexts(prompt);
  r.close();
  EXPECT_EQ(copying, (std::vector<std::string>{"控え 複写中", ""}));
}

TEST_F(ArchiveRestoreTest, TheBatchStopsAtItsFirstFailureAndSaysWhat) {
  makeSave("一");
  makeSave("三");
  std::ofstream(saves / utf8Path("Q80_二.001"), std::ios::binary) << std::string(500, 'x');
  const RestoreSummary s = restore({"Q80_一.001", "Q80_二.001", "Q80_三.001"});
  EXPECT_EQ(s.restored, std::vector<std::string>{"一"});
  EXPECT_EQ(s.failed, std::vector<std::string>{"Q80_二.001"});
  EXPECT_TRUE(shown("処理に異常が発生しました。最初からやり直してください"));
  // The failure has said itself; the end message follows, as a save was read before it.
  ASSERT_FALSE(prompt.shown.empty());
  EXPECT_EQ(prompt.shown.back().text, "圧縮ファイル読み込みが終了しました。");
  EXPECT_FALSE(server.registeredFolder("三"));
  expectAgreement({"一", "三"});
}

// The end message says that the reading has finished only where a save was read: also when a
// later one of the batch fails, never after a batch that read nothing (a save declined at the
// question, one that fails, a file that is no first part, nothing ticked).
TEST_F(ArchiveRestoreTest, TheEndMessageOnlyFollowsASaveRead) {
  makeSave("一");
  std::ofstream(saves / utf8Path("Q80_二.001"), std::ios::binary) << std::string(500, 'x');
  const struct {
    const char* what;
    std::vector<std::string> ticked;
    std::vector<PromptAnswer> answers;
    bool read;
  } cases[] = {
      {"a save read", {"Q80_一.001"}, {}, true},
      {"the same save declined at the question", {"Q80_一.001"}, {PromptAnswer::No}, false},
      {"a save that fails", {"Q80_二.001"}, {}, false},
      {"a file that is no first part", {"Q80_一.002"}, {}, false},
      {"nothing ticked", {}, {}, false},
      {"a save read, then one that fails", {"Q80_一.001", "Q80_二.001"}, {PromptAnswer::Yes}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    prompt.shown.clear();
    prompt.answers.assign(c.answers.begin(), c.answers.end());
    const RestoreSummary s = restore(c.ticked);
    EXPECT_EQ(s.restored.empty(), !c.read) << tests::shownTexts(prompt);
    EXPECT_EQ(shown("圧縮ファイル読み込みが終了しました。"), c.read) << tests::shownTexts(prompt);
    if (c.read) {
      EXPECT_EQ(prompt.shown.back().text, "圧縮ファイル読み込みが終了しました。");
      EXPECT_EQ(prompt.shown.back().icon, shell::PromptIcon::Information);
    }
  }
}

TEST_F(ArchiveRestoreTest, ForeignSavesChangeNothing) {
  const fs::path text = scratch / "text.mdf";
  std::ofstream(text) << "this is no database";
  const fs::path db = projectFile();
  const struct {
    const char* why;
    std::vector<platform::archive::LhaSource> members;
  } cases[] = {
      {"two databases", {{db, "Q80_乙.mdf"}, {db, "Q80_丁.mdf"}}},
      {"no Q80_ name", {{db, "乙.mdf"}}},
      {"text in a database's name", {{text, "Q80_乙.mdf"}}},
      {"no database", {{text, "Q80_乙.ldf"}}},
  };
  int n = 0;
  for (const auto& c : cases) {
    const std::string save = "外" + std::to_string(++n);
    writeSave(save, c.members);
    prompt.shown.clear();
    const RestoreSummary s = restore({"Q80_" + save + ".001"});
    EXPECT_TRUE(s.restored.empty()) << c.why;
    EXPECT_TRUE(shown("このﾌｧｲﾙはＶ６ﾃﾞｰﾀではありません。")) << c.why << tests::shownTexts(prompt);
    EXPECT_FALSE(server.registeredFolder("乙")) << c.why;
    EXPECT_FALSE(server.attached("乙")) << c.why;
  }
  expectAgreement({"甲", "乙", "丁"});
}

TEST_F(ArchiveRestoreTest, TheListShowsFirstPartsNewestFirst) {
  makeSave("一");
  makeSave("二");
  std::ofstream(saves / "other.001") << "x";
  const auto list = listSaves(saves);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].name, "Q80_一.001");
  EXPECT_EQ(list[1].name, "Q80_二.001");
  EXPECT_EQ(list[0].date.size(), 10u);
}

}  // namespace
}  // namespace estimator::project::archives
