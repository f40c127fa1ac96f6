// The trash: restoring a project into the current folder (also over one of the same name
// there), refusals, a restore stopped at any step, and deleting from the trash.
#include <gtest/gtest.h>

#include <map>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "estimator/project/operations/project_delete.h"
#include "estimator/project/operations/trash_restore.h"
#include "estimator/project/project_files.h"
#include "platform/faults/kill_point.h"
#include "tests/estimator/project/operations/operations_fixture.h"
#include "tests/support/file_bytes.h"
#include "tests/support/kill_run.h"

namespace estimator::project::operations {
namespace {

namespace fs = std::filesystem;
using shell::PromptAnswer;

class TrashRestoreTest : public tests::OperationsFixture {
 protected:
  TrashRestoreTest() {
    server.addProject("甲", server.dataFolder("a"));
    ProjectDelete del(services());
    answer({PromptAnswer::Yes});
    EXPECT_EQ(del.run("甲", DeleteWay::Trash), DeleteEnd::Deleted);
    del.close();
    prompt.shown.clear();
    server.folder(server.dataFolder("b"));
    server.state().CurrentFolder = server.dataFolder("b");
  }
  bool restore(const std::string& name, StepFailure failAt = {}) {
    TrashRestore op(services());
    op.failAt = std::move(failAt);
    EXPECT_TRUE(op.open());
    const bool done = op.restore(name);
    op.close();
    return done;
  }
  // The trash list's row of the name, as the delete dialog read it.
  std::vector<TrashEntry> rowOf(const std::string& name) {
    std::vector<TrashEntry> out;
    for (const TrashEntry& e : readTrash(services()))
      if (e.name == name) out.push_back(e);
    return out;
  }
};

TEST_F(TrashRestoreTest, TheProjectComesBackIntoTheCurrentFolder) {
  const auto entries = readTrash(services());
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].name, "甲");
  EXPECT_EQ(entries[0].date.size(), 10u);
  EXPECT_TRUE(restore("甲")) << tests::shownTexts(prompt);
  EXPECT_TRUE(shown("復元終了"));
  EXPECT_EQ(server.registeredFolder("甲"), server.dataFolder("b"));
  EXPECT_EQ(titleOf("甲"), "甲");
  EXPECT_FALSE(server.inTrash("甲"));
  expectAgreement({"甲"});
  EXPECT_EQ(server.processingNumber(server.user()), 0);
}

// The copy out of the trash takes the name it is built under in a file of its own: a link
// planted at that name is replaced, never written through.
TEST_F(TrashRestoreTest, ALinkAtTheNameTheCopyIsBuiltUnderIsNotWrittenThrough) {
  SKIP_ON_SERVER_ENGINE("the copy is a file of the server root");
  const fs::path outside = native("a") / "outside.txt";
  std::ofstream(outside, std::ios::binary) << "kept";
  fs::create_symlink(outside, native("b") / estimator::project::creationFileName("Q80_甲"));
  EXPECT_TRUE(restore("甲")) << tests::shownTexts(prompt);
  std::ifstream in(outside, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "kept");
  EXPECT_EQ(titleOf("甲"), "甲");
  expectAgreement({"甲"});
}

TEST_F(TrashRestoreTest, OneOfTheNameInAnotherFolderIsRefused) {
  server.addProject("甲", server.dataFolder("a"));
  EXPECT_FALSE(restore("甲"));
  // The chooser takes no other name: the refusal does not ask for one.
  ASSERT_EQ(prompt.shown.size(), 1u);
  EXPECT_EQ(prompt.shown[0].title, "確認");
  std::string where = server.dataFolder("a");
  if (where.ends_with('\\')) where.pop_back();  // the folder as the server reports it
  EXPECT_EQ(prompt.shown[0].text, "選択したﾌｧｲﾙと同名のﾌｧｲﾙが別フォルダ「" + where + "」に存在します");
  EXPECT_TRUE(server.inTrash("甲"));
  EXPECT_EQ(server.registeredFolder("甲"), server.dataFolder("a"));
}

TEST_F(TrashRestoreTest, OneOfTheNameHereIsReplacedOnlyOnYes) {
  server.addProject("甲", server.dataFolder("b"));
  {
    auto p = server.catalogue().open("Q80_甲");
    p.exec("UPDATE 物件概要１ SET 工事名称 = '今の甲'");
  }
  answer({PromptAnswer::No});
  EXPECT_FALSE(restore("甲"));
  EXPECT_EQ(titleOf("甲"), "今の甲");
  // The question names the project's file here and gives both files' dates (none on the server
  // engine, where a project is no file).
  ASSERT_EQ(prompt.shown.size(), 1u);
  const std::string here = server.onServer() ? "" : estimator::project::fileWrittenAt(native("b") / "Q80_甲.mdf");
  const std::string trashed = server.onServer() ? "" : estimator::project::fileWrittenAt(trash() / "Q80_甲.mdf");
  EXPECT_EQ(prompt.shown[0].text, server.state().shownServerPath(server.dataFolder("b")) + "Q80_甲.mdfが既に存在しています。\n" +
                                       "      コピー先ファイル  作成日時  " + here + "\n" + "      コピー元ファイル  作成日時  " +
                                       trashed + "\n" + " 上書きしてもよろしいですか？");
  EXPECT_EQ(prompt.shown[0].buttons, estimator::shell::PromptButtons::YesNo);
  EXPECT_EQ(prompt.shown[0].defaultAnswer, PromptAnswer::No);
  if (!server.onServer()) {
    EXPECT_FALSE(here.empty() || trashed.empty());
  }
  // A project here that cannot be detached stays as it was, and the restore says so.
  prompt.shown.clear();
  answer({PromptAnswer::Yes});
  EXPECT_FALSE(restore("甲", [](std::string_view s) { return s == "detach_target"; }));
  EXPECT_EQ(titleOf("甲"), "今の甲");
  EXPECT_TRUE(server.inTrash("甲"));
  EXPECT_TRUE(shown("ファイルの復元に失敗しました。ｼｽﾃﾑ再起動後に再度実行してください")) << tests::shownTexts(prompt);
  EXPECT_FALSE(shown("複写"));
  prompt.shown.clear();
  answer({PromptAnswer::Yes});
  EXPECT_TRUE(restore("甲")) << tests::shownTexts(prompt);
  EXPECT_EQ(titleOf("甲"), "甲");
  expectAgreement({"甲"});
}

// What a project of the name left of itself without its catalogue and register rows (its data
// file in the current folder, or on the server engine its schema) is no project to ask about,
// but keeps the name: the restore is refused before anything is copied, naming what is left and
// how to take it back; the trash and what is left stay as they were.
TEST_F(TrashRestoreTest, WhatIsLeftOfTheNameWithoutItsRowsIsRefusedBeforeTheCopy) {
  std::string text = "データベースが不正です。修復して下さい。\n物件「甲」の";
  if (server.onServer()) {
    server.addProject("甲", server.dataFolder("a"));
    server.catalogue().open("Q80_甲").exec("UPDATE 物件概要１ SET 工事名称 = '残り'");
    server.forget("甲");
    basic.exec("DELETE FROM DATATBL WHERE 物件名 = '甲'");
    text += "データベース「Q80_甲」がサーバーに残っています。\n物件一覧に無い時は、物件を置くフォルダでｵﾌﾟｼｮﾝの「ﾃﾞｰﾀﾘｽﾄ不整合ﾁｪｯｸ」を実行してから、物件管理の修復を実行してください。";
  } else {
    std::ofstream(native("b") / "Q80_甲.mdf") << "someone's file";
    text += "ファイル「Q80_甲.mdf」がフォルダに残っています。\n物件一覧に無い時は、このフォルダでｵﾌﾟｼｮﾝの「ﾃﾞｰﾀﾘｽﾄ不整合ﾁｪｯｸ」を実行してから、物件管理の修復を実行してください。";
  }
  std::vector<std::string> steps;
  EXPECT_FALSE(restore("甲", [&](std::string_view step) {
    steps.emplace_back(step);
    return false;
  }));
  EXPECT_EQ(steps, std::vector<std::string>{});
  ASSERT_EQ(prompt.shown.size(), 1u) << tests::shownTexts(prompt);
  EXPECT_EQ(prompt.shown[0].title, "確認");
  EXPECT_EQ(prompt.shown[0].text, text);
  EXPECT_TRUE(server.inTrash("甲"));
  EXPECT_FALSE(server.attached("甲"));
  EXPECT_EQ(server.registeredFolder("甲"), std::nullopt);
  EXPECT_EQ(server.processingNumber(server.user()), 0);
  if (server.onServer()) {
    ASSERT_TRUE(services().server()->repair("Q80_甲", server.dataFolder("b")).done());
    EXPECT_EQ(titleOf("甲"), "残り");
  } else {
    EXPECT_EQ(fs::file_size(native("b") / "Q80_甲.mdf"), 14u);
    EXPECT_EQ(server.halfMade(server.dataFolder("b")), std::vector<std::string>{});
  }
}

// The same left while the restore runs, after its check: the restore puts nothing over it and
// stops (on the server engine with the check's reason), the trash and what is left as they were.
TEST_F(TrashRestoreTest, WhatIsLeftOfTheNameWhileTheRestoreRunsStaysAsItWas) {
  EXPECT_FALSE(restore("甲", [&](std::string_view step) {
    if (step != "copy") return false;
    if (server.onServer()) {
      server.addProject("甲", server.dataFolder("a"));
      server.catalogue().open("Q80_甲").exec("UPDATE 物件概要１ SET 工事名称 = '残り'");
      server.forget("甲");
      basic.exec("DELETE FROM DATATBL WHERE 物件名 = '甲'");
    } else {
      std::ofstream(native("b") / "Q80_甲.mdf") << "someone's file";
    }
    return false;
  }));
  ASSERT_EQ(prompt.shown.size(), 1u) << tests::shownTexts(prompt);
  if (server.onServer()) {
    EXPECT_EQ(prompt.shown[0].text, "データベースが不正です。修復して下さい。\n物件「甲」のデータベース「Q80_甲」がサーバーに残っています。\n"
                                    "物件一覧に無い時は、物件を置くフォルダでｵﾌﾟｼｮﾝの「ﾃﾞｰﾀﾘｽﾄ不整合ﾁｪｯｸ」を実行してから、物件管理の修復を実行してください。");
  } else {
    EXPECT_EQ(prompt.shown[0].text.find("ファイルの復元に失敗しました。ｼｽﾃﾑ再起動後に再度実行してください\n「Q80_甲.mdf」"), 0u)
        << prompt.shown[0].text;
    EXPECT_EQ(fs::file_size(native("b") / "Q80_甲.mdf"), 14u);
    EXPECT_EQ(server.halfMade(server.dataFolder("b")), std::vector<std::string>{});
  }
  EXPECT_TRUE(server.inTrash("甲"));
  EXPECT_FALSE(server.attached("甲"));
  EXPECT_EQ(server.registeredFolder("甲"), std::nullopt);
  EXPECT_EQ(server.processingNumber(server.user()), 0);
}

TEST_F(TrashRestoreTest, AProjectSomeoneHoldsIsNotRestored) {
  server.holds("鈴木", 1, "Q80_甲");
  EXPECT_FALSE(restore("甲"));
  EXPECT_TRUE(shown("鈴木"));
  EXPECT_TRUE(server.inTrash("甲"));
}

class TrashRestoreStepTest : public TrashRestoreTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(TrashRestoreStepTest, AFailedStepLeavesTheTrashCopyAndNoHalfProject) {
  const std::string step = GetParam();
  EXPECT_FALSE(restore("甲", [&](std::string_view s) { return s == step; }));
  EXPECT_TRUE(server.inTrash("甲"));
  EXPECT_FALSE(server.storedIn("甲", server.dataFolder("b")));
  EXPECT_FALSE(shown("元に戻せませんでした")) << tests::shownTexts(prompt);
  expectAgreement({"甲"});
}

// The steps of the engine the program is built for (the server's restore is one step and the register).
INSTANTIATE_TEST_SUITE_P(Steps, TrashRestoreStepTest,
                         ::testing::ValuesIn(tests::ManagerCatalogue::onServer()
                                                 ? std::vector<const char*>{"copy", "register"}
                                                 : std::vector<const char*>{"copy", "rename_copy", "attach_new", "register"}));

// Once the restored project is in place the restore removes the trash copy it read, and only it:
// what another user put at the trash names of the project meanwhile stays there.
TEST_F(TrashRestoreTest, TheRestoreRemovesFromTheTrashOnlyTheCopyItRestored) {
  SKIP_ON_SERVER_ENGINE("the server's restore takes its trash row in the one transaction");
  const struct {
    const char* name;
    const char* file;  // the trash name another user's file takes
  } cases[] = {
      {"a journal put beside it", "Q80_甲.mdf-journal"},
      {"another file renamed over its data file", "Q80_甲.mdf"},
      {"its log file replaced", "Q80_甲.ldf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (!server.inTrash("甲")) {
      server.addProject("甲", server.dataFolder("a"));
      server.state().CurrentFolder = server.dataFolder("a");
      ProjectDelete del(services());
      answer({PromptAnswer::Yes});
      ASSERT_EQ(del.run("甲", DeleteWay::Trash), DeleteEnd::Deleted);
      del.close();
      server.state().CurrentFolder = server.dataFolder("b");
    }
    std::ofstream(trash() / "Q80_甲.ldf") << "its own log";
    prompt.shown.clear();
    std::string theirs;
    ASSERT_TRUE(restore("甲", [&](std::string_view step) {
      if (step == "attach_new") {
        std::ofstream(trash() / "theirs") << "theirs";
        fs::rename(trash() / "theirs", trash() / c.file);
        theirs = platform::files::fileIdentity(trash() / c.file);
      }
      return false;
    })) << tests::shownTexts(prompt);
    EXPECT_TRUE(shown("復元終了"));
    EXPECT_EQ(titleOf("甲"), "甲");
    std::vector<std::string> left;
    for (const auto& e : fs::directory_iterator(trash())) left.push_back(e.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{c.file});
    EXPECT_EQ(platform::files::fileIdentity(trash() / c.file), theirs);
    fs::remove(trash() / c.file);
    ProjectDelete del(services());
    answer({PromptAnswer::Yes});
    EXPECT_EQ(del.run("甲", DeleteWay::Delete), DeleteEnd::Deleted);
    del.close();
  }
}

// The restore copies the trash copy it read, and only it: where another user put something else at
// its data file's trash name (a link to a database kept elsewhere, another project's file renamed
// over it), before the restore read the trash or after, nothing is restored, nothing is read
// through the link, and what stands in the trash stays.
TEST_F(TrashRestoreTest, TheRestoreCopiesOnlyTheTrashCopyItRead) {
  SKIP_ON_SERVER_ENGINE("the server's restore takes its trash row in the one transaction");
  const fs::path data = trash() / "Q80_甲.mdf";
  const fs::path kept = native("a") / "kept.mdf";
  const fs::path elsewhere = native("a") / "private.mdf";
  fs::copy_file(data, kept);
  server.addProject("他", server.dataFolder("a"));
  fs::copy_file(native("a") / "Q80_他.mdf", elsewhere);
  const struct {
    const char* name;
    bool beforeTheRead;
    bool link;
  } cases[] = {
      {"a link to a database elsewhere, before the read", true, true},
      {"a link to a database elsewhere, after the read", false, true},
      {"another project's file renamed over it, after the read", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(data);
    fs::copy_file(kept, data);
    auto swap = [&] {
      fs::remove(data);
      if (c.link) {
        fs::create_symlink(elsewhere, data);
      } else {
        fs::copy_file(elsewhere, trash() / "theirs");
        fs::rename(trash() / "theirs", data);
      }
    };
    if (c.beforeTheRead) swap();
    prompt.shown.clear();
    const bool restored = restore("甲", [&](std::string_view step) {
      if (step == "copy" && !c.beforeTheRead) swap();
      return false;
    });
    EXPECT_FALSE(restored);
    EXPECT_TRUE(shown("「甲」を復元できませんでした。\n物件「甲」のファイルがほかの操作で移されたため、中止しました。"))
        << tests::shownTexts(prompt);
    EXPECT_EQ(server.registeredFolder("甲"), std::nullopt);
    EXPECT_FALSE(fs::exists(fs::symlink_status(native("b") / "Q80_甲.mdf")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(native("b") / "Q80_甲.new")));
    EXPECT_EQ(fs::is_symlink(data), c.link);
    EXPECT_TRUE(fs::exists(data));
    if (server.registeredFolder("甲")) {
      ProjectDelete del(services());
      answer({PromptAnswer::Yes});
      EXPECT_EQ(del.run("甲", DeleteWay::Delete), DeleteEnd::Deleted);
      del.close();
    }
  }
}

// A delete from the trash killed before any of the project's files, or with one taken off its name
// to go: its data file goes last, so the project is still listed (what the delete held goes back
// to its name as the trash is read), and the delete from the list read again takes what is left.
TEST_F(TrashRestoreTest, ADeleteKilledBetweenItsFilesLeavesTheProjectListedToDeleteAgain) {
  SKIP_ON_SERVER_ENGINE("the server's removal from the trash is one transaction");
  std::ofstream(trash() / "Q80_甲.ldf") << "log";
  std::ofstream(trash() / "Q80_甲.mdf-journal") << "journal";
  const fs::path kept = native("b") / "kept";
  fs::copy(trash(), kept);
  for (const auto& e : fs::directory_iterator(kept)) fs::remove(trash() / e.path().filename());
  // Before each file goes, and with each taken off its name to go (the trash's reading gives it back).
  for (const std::string point : {"trash_restore.removing", "taken_file.taken"})
    for (int pass = 1; pass <= 3; ++pass) {
      SCOPED_TRACE(point + "#" + std::to_string(pass));
      for (const auto& e : fs::directory_iterator(kept)) fs::copy_file(e.path(), trash() / e.path().filename());
      const std::vector<TrashEntry> row = rowOf("甲");
      ASSERT_EQ(tests::runKilledAt(point + "#" + std::to_string(pass), [&] { deleteFromTrash(services(), row); }),
                tests::ChildEnd::Killed);
      ASSERT_EQ(rowOf("甲").size(), 1u);
      prompt.shown.clear();
      EXPECT_TRUE(deleteFromTrash(services(), rowOf("甲"))) << tests::shownTexts(prompt);
      EXPECT_TRUE(shown("退避フォルダのデータを削除しました。"));
      EXPECT_TRUE(fs::is_empty(trash()));
    }
}

// Another user's file put at a name of the copy's set while the delete from the trash goes file by
// file (a later trash of the name, its journal over the copy's), before the delete comes to the
// first file or as it takes that one off its name: the delete removes nothing of the copy, says
// that the copy changed, and their file stays; the copy is listed again as it now stands, and
// goes when asked again.
TEST_F(TrashRestoreTest, AFileOfTheCopyChangedWhileItGoesStopsTheDeleteBeforeAnyOfItGoes) {
  SKIP_ON_SERVER_ENGINE("the server's removal from the trash is one transaction");
  std::ofstream(trash() / "Q80_甲.ldf") << "log";
  std::ofstream(trash() / "Q80_甲.mdf-journal") << "journal";
  const fs::path kept = native("b") / "kept";
  fs::copy(trash(), kept);
  // The set in order: the log, the journal, the data file.
  for (const char* point : {"trash_restore.removing#1", "taken_file.taking#1"}) {
    SCOPED_TRACE(point);
    for (const auto& e : fs::directory_iterator(kept))
      fs::copy_file(e.path(), trash() / e.path().filename(), fs::copy_options::overwrite_existing);
    const std::vector<TrashEntry> row = rowOf("甲");
    std::map<std::string, int> passes;
    platform::faults::setPointHook([&](std::string_view p) {
      if (std::string(p) + "#" + std::to_string(++passes[std::string(p)]) != point) return;
      const fs::path theirs = native("b") / "theirs";
      std::ofstream(theirs) << "their journal";
      fs::rename(theirs, trash() / "Q80_甲.mdf-journal");
    });
    prompt.shown.clear();
    EXPECT_FALSE(deleteFromTrash(services(), row));
    platform::faults::setPointHook({});
    EXPECT_TRUE(shown("退避フォルダの「甲」はほかの操作で変わっていたため、削除しませんでした。一覧を読み直して、再度実行してください。"))
        << tests::shownTexts(prompt);
    EXPECT_EQ(tests::listedEntries(trash()), "[Q80_甲.ldf][Q80_甲.mdf][Q80_甲.mdf-journal]");
    EXPECT_EQ(tests::fileBytes(trash() / "Q80_甲.ldf"), "log");
    EXPECT_EQ(tests::fileBytes(trash() / "Q80_甲.mdf-journal"), "their journal");
    EXPECT_TRUE(tests::fileBytes(trash() / "Q80_甲.mdf") == tests::fileBytes(kept / "Q80_甲.mdf")) << "the copy's data file gone";
    prompt.shown.clear();
    EXPECT_TRUE(deleteFromTrash(services(), rowOf("甲"))) << tests::shownTexts(prompt);
    EXPECT_TRUE(fs::is_empty(trash()));
  }
}

TEST_F(TrashRestoreTest, DeletingFromTheTrashRemovesTheFiles) {
  if (!server.onServer()) std::ofstream(trash() / "Q80_甲.ldf") << "log";
  EXPECT_TRUE(deleteFromTrash(services(), rowOf("甲")));
  EXPECT_TRUE(shown("退避フォルダのデータを削除しました。"));
  EXPECT_TRUE(readTrash(services()).empty());
  EXPECT_FALSE(server.inTrash("甲"));
  EXPECT_FALSE(fs::exists(trash() / "Q80_甲.ldf"));
}

// A project in the trash under an older version's or another system's spelling of its files (the
// extensions in any letter case, a log file beside, an earlier copy of the name in another
// spelling left beside a later one) is listed once, and the delete from the trash and the restore
// each take every file of it; another project whose name begins the same keeps its own, and a file
// of no project is neither listed nor taken.
struct TrashSpelling {
  const char* data;                  // the trash copy's data file
  std::vector<const char*> beside;   // other files of the name there
};

void PrintTo(const TrashSpelling& s, std::ostream* os) {
  *os << s.data;
  for (const char* f : s.beside) *os << " " << f;
}

class TrashSpellingTest : public TrashRestoreTest, public ::testing::WithParamInterface<TrashSpelling> {
 protected:
  void SetUp() override {
    SKIP_ON_SERVER_ENGINE("the server's trash is its catalogue, not files");
    fs::rename(trash() / "Q80_甲.mdf", trash() / GetParam().data);
    for (const char* f : GetParam().beside) std::ofstream(trash() / f) << "earlier";
    std::ofstream(trash() / "Q80_甲乙.MDF") << "another project";
    std::ofstream(trash() / "XYZ_甲.mdf") << "no project";
  }
  std::vector<std::string> trashFiles() {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(trash())) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  std::vector<std::string> listed() {
    std::vector<std::string> out;
    for (const TrashEntry& e : readTrash(services())) out.push_back(e.name);
    return out;
  }
};

TEST_P(TrashSpellingTest, ItIsListedOnce) { EXPECT_EQ(listed(), (std::vector<std::string>{"甲", "甲乙"})); }

TEST_P(TrashSpellingTest, TheDeleteTakesEveryFileOfIt) {
  EXPECT_TRUE(deleteFromTrash(services(), rowOf("甲")));
  EXPECT_TRUE(shown("退避フォルダのデータを削除しました。")) << tests::shownTexts(prompt);
  EXPECT_EQ(trashFiles(), (std::vector<std::string>{"Q80_甲乙.MDF", "XYZ_甲.mdf"}));
  EXPECT_EQ(listed(), std::vector<std::string>{"甲乙"});
}

TEST_P(TrashSpellingTest, TheRestoreTakesItAndLeavesNoneOfItsFiles) {
  EXPECT_TRUE(restore("甲")) << tests::shownTexts(prompt);
  EXPECT_TRUE(shown("復元終了"));
  EXPECT_EQ(titleOf("甲"), "甲");
  expectAgreement({"甲"});
  EXPECT_EQ(trashFiles(), (std::vector<std::string>{"Q80_甲乙.MDF", "XYZ_甲.mdf"}));
}

INSTANTIATE_TEST_SUITE_P(Spellings, TrashSpellingTest,
                         ::testing::Values(TrashSpelling{"Q80_甲.MDF", {"Q80_甲.LDF"}}, TrashSpelling{"Q80_甲.Mdf", {"Q80_甲.ldf"}},
                                           TrashSpelling{"Q80_甲.mdf", {"Q80_甲.LDF"}},
                                           TrashSpelling{"Q80_甲.MDF", {"Q80_甲.MDF-journal"}},
                                           TrashSpelling{"q80_甲.MDF", {"Q80_甲.LDF"}},
                                           TrashSpelling{"Q80_甲.mdf", {"Q80_甲.MDF", "Q80_甲.LDF"}}));

// A trash that cannot be read when the project is chosen is said so, in the user's words, and
// nothing is restored.
TEST_F(TrashRestoreTest, ATrashThatCannotBeReadIsSaidByTheRestore) {
  SKIP_ON_SERVER_ENGINE("the server's trash is its catalogue, not a folder");
  fs::remove_all(trash());
  std::ofstream(trash()) << "not a folder";
  EXPECT_FALSE(restore("甲"));
  EXPECT_TRUE(shown("「甲」を復元できませんでした。\n「" + trash().filename().string() + "」のあるべき場所がフォルダではありません。"))
      << tests::shownTexts(prompt);
  EXPECT_FALSE(server.attached("甲"));
  EXPECT_EQ(server.registeredFolder("甲"), std::nullopt);
}

TEST_F(TrashRestoreTest, RestoreAndTrashDeleteExcludeEachOther) {
  server.holds("鈴木", kTrashDeleteNumber, "");
  TrashRestore op(services());
  EXPECT_FALSE(op.open());
  EXPECT_TRUE(shown("鈴木"));
}

}  // namespace
}  // namespace estimator::project::operations
