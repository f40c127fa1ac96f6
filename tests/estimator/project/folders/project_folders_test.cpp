// The folder commands on a server root: create, rename and delete, and that a delete keeps the
// register, the catalogue and the database files together, also when it stops half-way.
#include <gtest/gtest.h>

#include <fstream>

#include "estimator/project/project_folders.h"
#include "tests/estimator/project/folders/manager_server.h"
#include "tests/support/control_names.h"
#include "tests/support/temp_dir.h"

namespace estimator::project {
namespace {

namespace fs = std::filesystem;
using shell::PromptAnswer;

// Fixture shared by all the tests here. The member order matters: C++ builds members from top to
// bottom and destroys them in reverse, and basic, admin and folders are initialised from server,
// with folders also taking basic, admin and prompt. Moving server or prompt below their users
// would hand out objects that are not built yet. A project "P" appears under three names: P in the
// register, Q80_P in the catalogue, and Q80_P.mdf on disk.
class ProjectFoldersTest : public ::testing::Test {
 protected:
  tests::ManagerServer server;
  tests::ScriptedPrompt prompt;
  platform::db::Connection basic = server.basicInfo();
  DbAdmin admin{server.state(), server.catalogue(), prompt};
  ProjectFolders folders{server.state(), basic, admin, prompt};

  // Reads the folders from disk on each call. A test that keeps the result in a variable therefore
  // holds a snapshot, which is how the tests below play a user looking at an outdated tree.
  FolderTree tree() { return FolderTree::read(server.state().serverPath(server.state().DataDir)); }
  // Looks the folder up in a tree of its own, while callers often pass a second fresh tree() to
  // the command. The number fits both because nothing changes on disk between the two reads.
  int node(const std::string& below) { return tree().find(server.dataFolder(below)); }
  fs::path native(const std::string& below) { return server.state().serverPath(server.dataFolder(below)); }
  fs::path trash() { return server.state().serverPath(server.state().TrashDir); }
  // Searches the texts of all messages collected so far, not just the last one. A message from an
  // earlier step would still match, so loops that check a text per round clear prompt.shown first.
  bool shown(const std::string& part) const { return tests::shownTexts(prompt).find(part) != std::string::npos; }
  // Appends to the queue, so answers must be given in the order the questions come. For a delete
  // that is: Ok to deleting, then Yes, No or Cancel to the trash, then Ok or Cancel to deleting
  // for good.
  void answer(std::initializer_list<PromptAnswer> a) { prompt.answers.insert(prompt.answers.end(), a); }
};

// --- create ---------------------------------------------------------------------------------------

TEST_F(ProjectFoldersTest, CreateMakesTheFirstFreeNewFolderBelowTheSelectedOne) {
  // Takes the default name in advance, so the command has to go on to the next candidate, the same
  // name with "(1)" at its end.
  server.folder(server.dataFolder("新しいフォルダ"));
  answer({PromptAnswer::Ok});
  const FolderOutcome out = folders.mnuFolderAdd(tree(), kDataNode);
  // The tree is to be rebuilt at the parent, where the new folder appears. A rebuildAt of 0, as in
  // the refusals below, means no node needs rebuilding; the fixed nodes are never 0.
  EXPECT_EQ(out.rebuildAt, kDataNode);
  EXPECT_TRUE(out.rereadList);
  EXPECT_TRUE(fs::is_directory(native("新しいフォルダ(1)")));
}

TEST_F(ProjectFoldersTest, CreateIsRefusedAboveDataAndStopsWhenNotConfirmed) {
  for (int n : {kShareNode, kEditionNode}) {
    EXPECT_EQ(folders.mnuFolderAdd(tree(), n).rebuildAt, 0);
  }
  EXPECT_TRUE(shown("'Data' フォルダより下層にフォルダを作成して下さい"));
  // The default name is free in this test, so a folder made in spite of the Cancel would carry
  // exactly the name checked below.
  answer({PromptAnswer::Cancel});
  EXPECT_EQ(folders.mnuFolderAdd(tree(), kDataNode).rebuildAt, 0);
  EXPECT_FALSE(fs::exists(native("新しいフォルダ")));
}

TEST_F(ProjectFoldersTest, TargetFolderRuleAllowsDataAndBelow) {
  EXPECT_FALSE(folders.targetFolderRule(tree(), kShareNode));
  EXPECT_FALSE(folders.targetFolderRule(tree(), kEditionNode));
  EXPECT_TRUE(shown("'DATA'フォルダより下層を選択してください。"));
  EXPECT_TRUE(folders.targetFolderRule(tree(), kDataNode));
}

// --- rename ---------------------------------------------------------------------------------------

TEST_F(ProjectFoldersTest, AnEmptyFolderTakesANewNameAndBecomesTheCurrentFolder) {
  server.folder(server.dataFolder("旧"));
  FolderTree t = tree();
  const int n = t.find(server.dataFolder("旧"));
  FolderOutcome out;
  ASSERT_TRUE(folders.beforeLabelEdit(t, n, out));
  ASSERT_TRUE(folders.afterLabelEdit(t, n, "新")) << tests::shownTexts(prompt);
  EXPECT_TRUE(fs::is_directory(native("新")));
  EXPECT_FALSE(fs::exists(native("旧")));
  // The rename also moves the current folder to the new path, so later work does not point at a
  // folder that is gone.
  EXPECT_EQ(server.state().CurrentFolder, server.dataFolder("新"));
  // afterLabelEdit changes the caller's tree in place: the same node number now carries the new
  // text without a reread.
  EXPECT_EQ(t.text(n), "新");
}

// One refusal of beforeLabelEdit. The message only needs to be part of the shown text, and name
// becomes the test's suffix, so it must be unique and made of letters and digits as GoogleTest
// demands.
struct RenameRefusal {
  const char* name;
  int node;            // a fixed node, or 0 for the folder "a" set up by `setup`
  const char* setup;   // "", "project", "sub", "file", "gone"
  const char* message;
};

class RenameRefusalTest : public ProjectFoldersTest, public ::testing::WithParamInterface<RenameRefusal> {};

TEST_P(RenameRefusalTest, OnlyEmptyFoldersBelowDataMayBeRenamed) {
  const RenameRefusal& c = GetParam();
  server.folder(server.dataFolder("a"));
  const std::string setup = c.setup;
  if (setup == "project") server.addProject("P", server.dataFolder("a"));
  if (setup == "sub") server.folder(server.dataFolder("a\\b"));
  // The stream is a temporary, closed at the end of the statement, so the file is completely
  // written before the tree is read.
  if (setup == "file") std::ofstream(native("a") / "memo.txt") << "x";
  FolderTree t = tree();
  const int n = c.node ? c.node : t.find(server.dataFolder("a"));
  // Must come after the tree was read: t still lists the folder while the disk no longer has it.
  // Removed earlier, find would have no node to return for "a".
  if (setup == "gone") fs::remove(native("a"));
  FolderOutcome out;
  EXPECT_FALSE(folders.beforeLabelEdit(t, n, out));
  EXPECT_TRUE(shown(c.message)) << tests::shownTexts(prompt);
  // Even though the edit is refused, out tells the caller to rebuild at the parent and reread the
  // list, so the vanished folder leaves the screen.
  if (setup == "gone") {
    EXPECT_EQ(out.rebuildAt, kDataNode);
    EXPECT_TRUE(out.rereadList);
  }
  if (setup == "project") {
    EXPECT_TRUE(fs::exists(server.fileOf("P", server.dataFolder("a"))));
    EXPECT_EQ(server.registeredFolder("P"), server.dataFolder("a"));
  }
}

// The project and anyFile rows expect the same message: for a rename, a plain memo.txt blocks as
// much as a project file does. The delete tells the two apart.
INSTANTIATE_TEST_SUITE_P(
    Cases, RenameRefusalTest,
    ::testing::Values(RenameRefusal{"share", kShareNode, "", "システムフォルダは名前の変更はできません"},
                      RenameRefusal{"edition", kEditionNode, "", "システムフォルダは名前の変更はできません"},
                      RenameRefusal{"data", kDataNode, "", "システムフォルダは名前の変更はできません"},
                      RenameRefusal{"project", 0, "project", "フォルダ内に物件が存在するため名前の変更はできません"},
                      RenameRefusal{"anyFile", 0, "file", "フォルダ内に物件が存在するため名前の変更はできません"},
                      RenameRefusal{"subFolder", 0, "sub", "サブフォルダが存在するため名前の変更はできません"},
                      RenameRefusal{"gone", 0, "gone", "選択フォルダは存在しません．削除または名前の変更をされています"}),
    [](const auto& info) { return std::string(info.param.name); });

struct NewNameCase {
  const char* name;
  const char* newText;
  const char* message;
};
class NewNameTest : public ProjectFoldersTest, public ::testing::WithParamInterface<NewNameCase> {};

// Goes straight to afterLabelEdit, without beforeLabelEdit, so the new name is checked there.
// Folder "c" exists for the "taken" case alone; the node must keep its text "a" after each
// refusal, as the disk keeps its folder.
TEST_P(NewNameTest, ARefusedNewNameKeepsTheFolder) {
  server.folder(server.dataFolder("a"));
  server.folder(server.dataFolder("c"));
  FolderTree t = tree();
  const int n = t.find(server.dataFolder("a"));
  EXPECT_FALSE(folders.afterLabelEdit(t, n, GetParam().newText));
  EXPECT_TRUE(shown(GetParam().message)) << tests::shownTexts(prompt);
  EXPECT_TRUE(fs::is_directory(native("a")));
  EXPECT_EQ(t.text(n), "a");
}

// An unchanged name and an empty one are both answered as already existing, not passed over
// silently. Half-width and full-width spaces are separate cases because they are different
// characters with one shared message.
INSTANTIATE_TEST_SUITE_P(Cases, NewNameTest,
                         ::testing::Values(NewNameCase{"underscore", "a_1", "名前に次の文字は使用できません."},
                                           NewNameCase{"colon", "a:1", "名前に次の文字は使用できません."},
                                           NewNameCase{"halfSpace", "a 1", "名前にｽﾍﾟｰｽは使用できません."},
                                           NewNameCase{"fullSpace", "a　1", "名前にｽﾍﾟｰｽは使用できません."},
                                           NewNameCase{"taken", "c", "フォルダ 'c' は既に存在します"},
                                           NewNameCase{"same", "a", "フォルダ 'a' は既に存在します"},
                                           NewNameCase{"empty", "", "フォルダ '' は既に存在します"},
                                           NewNameCase{"dotDot", "..", "名前に「..」は使用できません."},
                                           NewNameCase{"dot", ".", "名前に「.」は使用できません."}),
                         [](const auto& info) { return std::string(info.param.name); });

// A new name holding a control character or a byte that is no UTF-8 is refused before any step,
// as a project's name is: the folder keeps its name in the shared root.
TEST_F(ProjectFoldersTest, ANewNameWithAControlCharacterIsRefusedAndTheFolderKept) {
  server.folder(server.dataFolder("a"));
  for (const tests::ControlName& c : tests::controlNames("b")) {
    SCOPED_TRACE(c.what);
    // Cleared for each name so that the count of exactly one message below belongs to this round
    // alone.
    prompt.shown.clear();
    FolderTree t = tree();
    const int n = t.find(server.dataFolder("a"));
    EXPECT_FALSE(folders.afterLabelEdit(t, n, c.name));
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "フォルダ名に制御文字（タブ、改行など）は使えません。");
    EXPECT_EQ(prompt.shown[0].title, "確認");
    EXPECT_TRUE(fs::is_directory(native("a")));
    EXPECT_EQ(t.text(n), "a");
    // Lists what really stands below Data, since native("") is Data itself. Checking "a" alone
    // would miss a second folder created under the odd name.
    std::vector<std::string> below;
    for (const auto& e : fs::directory_iterator(native(""))) below.push_back(e.path().filename().string());
    EXPECT_EQ(below, std::vector<std::string>{"a"});
  }
}

// --- delete ---------------------------------------------------------------------------------------

TEST_F(ProjectFoldersTest, DeleteRefusals) {
  for (int n : {kShareNode, kEditionNode, kDataNode}) EXPECT_EQ(folders.mnuFolderDelete(tree(), n).rebuildAt, 0);
  EXPECT_TRUE(shown("システムフォルダは削除できません"));

  // Creating a\b also brings its parent "a" into being, which is the folder whose deletion is
  // tried. No Ok is queued for it, unlike for "c" below.
  server.folder(server.dataFolder("a\\b"));
  EXPECT_EQ(folders.mnuFolderDelete(tree(), node("a")).rebuildAt, 0);
  EXPECT_TRUE(shown("サブフォルダが存在するため削除できません"));

  server.folder(server.dataFolder("c"));
  std::ofstream(native("c") / "memo.txt") << "x";
  // The folder has no subfolder, so the question is confirmed here; the foreign file must then
  // stop the delete and still be there afterwards.
  answer({PromptAnswer::Ok});
  EXPECT_EQ(folders.mnuFolderDelete(tree(), node("c")).rebuildAt, 0);
  EXPECT_TRUE(shown("物件以外のファイルが存在するため削除できません"));
  EXPECT_TRUE(fs::exists(native("c") / "memo.txt"));
}

TEST_F(ProjectFoldersTest, AFolderWhoseProjectSomeoneUsesIsNotDeleted) {
  server.addProject("P", server.dataFolder("a"));
  // The holder has the project open under its catalogue name Q80_P, not P. The refusal shown to
  // the user names it by its plain name, together with the holder.
  server.holds("佐藤", 1, "", "Q80_P");
  EXPECT_EQ(folders.mnuFolderDelete(tree(), node("a")).rebuildAt, 0);
  EXPECT_TRUE(shown("フォルダ内の物件「P」は、ユーザー「佐藤」が使用中です")) << tests::shownTexts(prompt);
  EXPECT_TRUE(server.attached("P"));
  EXPECT_TRUE(fs::exists(server.fileOf("P", server.dataFolder("a"))));
}

// With the server's liveness, a project is in use only while its holder's program runs: the row
// a killed program left keeps no folder.
class FolderBesideAHolder : public ProjectFoldersTest, public ::testing::WithParamInterface<bool> {};

// The same row in the table of holders is tested twice, once with its program running and once
// after it ended. FolderInUseCheck returns true when the folder is in use, so the result and the
// message must both equal alive.
TEST_P(FolderBesideAHolder, IsKeptOnlyWhileTheHoldersProgramRuns) {
  const bool alive = GetParam();
  server.addProject("P", server.dataFolder("a"));
  if (alive) {
    server.holds("佐藤", 1, "", "Q80_P");
  } else {
    // The row is written through the connection of a program that has exited by the time the check
    // runs, so it looks like a normal hold and only the liveness can tell that nobody stands
    // behind it.
    ASSERT_TRUE(tests::sessionOfAnExitedProgram(server.root(), "佐藤", [](platform::db::Connection& b) {
      b.exec("INSERT INTO 排他共通 (ユーザー名, 物件ファイル名, 参照ファイル名, 処理番号) VALUES ('佐藤', '', 'Q80_P', 1)");
    }));
  }
  // A second ProjectFolders is needed because the fixture's own is built without the liveness
  // argument. It shares the fixture's prompt, so shown() sees its messages too.
  ProjectFolders live{server.state(), basic, admin, prompt, Sessions_Liveness(server.catalogue())};
  EXPECT_EQ(live.FolderInUseCheck(server.dataFolder("a")), alive) << tests::shownTexts(prompt);
  EXPECT_EQ(shown("フォルダ内の物件「P」は、ユーザー「佐藤」が使用中です"), alive);
}
INSTANTIATE_TEST_SUITE_P(Holders, FolderBesideAHolder, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "Alive" : "Exited"); });

TEST_F(ProjectFoldersTest, AFolderThatWentMissingRebuildsTheTreeAtItsParent) {
  server.folder(server.dataFolder("a"));
  // The snapshot is taken before the folder is removed, so the command gets a node whose folder is
  // gone. It then asks and reports nothing, and just has the tree rebuilt at the parent.
  const FolderTree t = tree();
  fs::remove(native("a"));
  const FolderOutcome out = folders.mnuFolderDelete(t, t.find(server.dataFolder("a")));
  EXPECT_EQ(out.rebuildAt, kDataNode);
  EXPECT_TRUE(prompt.shown.empty());
}

// Two projects share the folder to show that the delete goes through all of them, and P also has a
// log file. The files land directly in the trash under their own names, without a subfolder for
// "a".
TEST_F(ProjectFoldersTest, DeleteToTheTrashTakesRegisterCatalogueAndFilesAlong) {
  server.addProject("P", server.dataFolder("a"));
  server.addProject("Q", server.dataFolder("a"));
  std::ofstream(native("a") / "Q80_P.ldf") << "log";
  answer({PromptAnswer::Ok, PromptAnswer::Yes});
  const FolderOutcome out = folders.mnuFolderDelete(tree(), node("a"));
  EXPECT_EQ(out.rebuildAt, kDataNode) << tests::shownTexts(prompt);
  EXPECT_FALSE(fs::exists(native("a")));
  for (const char* p : {"P", "Q"}) {
    EXPECT_FALSE(server.attached(p)) << p;
    EXPECT_EQ(server.registeredFolder(p), std::nullopt) << p;
    EXPECT_TRUE(fs::exists(trash() / (std::string("Q80_") + p + ".mdf"))) << p;
  }
  EXPECT_TRUE(fs::exists(trash() / "Q80_P.ldf"));
}

TEST_F(ProjectFoldersTest, DeleteForGoodNeedsTheSecondQuestion) {
  server.addProject("P", server.dataFolder("a"));
  // No to the trash means deleting for good, which brings a further question with the warning
  // checked below; its Cancel ends the command. Everything must still be in place, as the second
  // round deletes the same folder again.
  answer({PromptAnswer::Ok, PromptAnswer::No, PromptAnswer::Cancel});
  EXPECT_EQ(folders.mnuFolderDelete(tree(), node("a")).rebuildAt, 0);
  EXPECT_TRUE(server.attached("P"));
  EXPECT_TRUE(shown("（削除した物件は復元できなくなります）"));

  answer({PromptAnswer::Ok, PromptAnswer::No, PromptAnswer::Ok});
  EXPECT_EQ(folders.mnuFolderDelete(tree(), node("a")).rebuildAt, kDataNode) << tests::shownTexts(prompt);
  EXPECT_FALSE(fs::exists(native("a")));
  EXPECT_FALSE(fs::exists(trash() / "Q80_P.mdf"));
  EXPECT_FALSE(server.attached("P"));
  EXPECT_EQ(server.registeredFolder("P"), std::nullopt);
}

// Cancel at the trash question differs from No: No leads on to deleting for good, while Cancel
// ends the command with the project still attached and registered.
TEST_F(ProjectFoldersTest, CancelOfTheTrashQuestionChangesNothing) {
  server.addProject("P", server.dataFolder("a"));
  answer({PromptAnswer::Ok, PromptAnswer::Cancel});
  EXPECT_EQ(folders.mnuFolderDelete(tree(), node("a")).rebuildAt, 0);
  EXPECT_TRUE(server.attached("P"));
  EXPECT_EQ(server.registeredFolder("P"), server.dataFolder("a"));
}

TEST_F(ProjectFoldersTest, AMoveToTheTrashThatFailsHalfWayPutsEverythingBack) {
  // Each column gets a value of its own so the restored row can be compared field by field. The
  // quote in the remark would break an INSERT that pastes the text into the SQL without escaping.
  server.addProject("P", server.dataFolder("a"), "2023/04/05", "No.7", "備考'です", 255);
  std::ofstream(native("a") / "Q80_P.ldf") << "log";
  fs::create_directory(trash() / "Q80_P.mdf");  // the data file cannot go where a folder stands
  answer({PromptAnswer::Ok, PromptAnswer::Yes});
  const FolderOutcome out = folders.mnuFolderDelete(tree(), node("a"));
  EXPECT_EQ(out.rebuildAt, 0);
  EXPECT_TRUE(fs::exists(server.fileOf("P", server.dataFolder("a"))));
  EXPECT_TRUE(fs::exists(native("a") / "Q80_P.ldf"));
  // The log file must be back in the folder and not in the trash as well. This holds whichever of
  // the two files the move takes first.
  EXPECT_FALSE(fs::exists(trash() / "Q80_P.ldf"));
  EXPECT_TRUE(server.attached("P")) << tests::shownTexts(prompt);
  // Undoing the delete inserts the register row anew, as the test with the no_insert trigger
  // shows, so a forgotten column would be lost here. Exactly one row is expected: neither missing
  // nor doubled.
  const auto rows = server.basicInfo().query("SELECT * FROM DATATBL WHERE 物件名 = 'P'");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].text("更新日付"), "2023/04/05");
  EXPECT_EQ(rows[0].text("物件フォルダ"), server.dataFolder("a"));
  EXPECT_EQ(rows[0].text("物件管理番号"), "No.7");
  EXPECT_EQ(rows[0].text("備考"), "備考'です");
  EXPECT_EQ(rows[0].integer("背景色"), 255);
  EXPECT_FALSE(shown("元に戻せませんでした"));
  // The project opens as before.
  EXPECT_NO_THROW(server.catalogue().open("Q80_P"));
}

TEST_F(ProjectFoldersTest, ARegisterThatRefusesTheDeleteLeavesTheProjectAttachedInPlace) {
  server.addProject("P", server.dataFolder("a"));
  // The trigger is stored in the database itself, so it also stops a DELETE sent over another
  // connection. RAISE(ABORT) makes that statement fail and undoes its changes, which leaves the
  // row of P in place.
  server.basicInfo().exec("CREATE TRIGGER no_delete BEFORE DELETE ON DATATBL BEGIN SELECT RAISE(ABORT, 'busy'); END");
  answer({PromptAnswer::Ok, PromptAnswer::Yes});
  EXPECT_EQ(folders.mnuFolderDelete(tree(), node("a")).rebuildAt, 0);
  EXPECT_TRUE(shown("物件「P」の登録を削除できませんでした。"));
  EXPECT_TRUE(server.attached("P"));
  EXPECT_EQ(server.registeredFolder("P"), server.dataFolder("a"));
  EXPECT_TRUE(fs::exists(server.fileOf("P", server.dataFolder("a"))));
}

TEST_F(ProjectFoldersTest, AnUndoThatFailsNamesTheRepairs) {
  server.addProject("P", server.dataFolder("a"));
  // Two faults work together: the folder in the trash makes the move fail, and this trigger then
  // refuses the row the undo wants to put back. It is created after addProject, whose own register
  // row it would otherwise block.
  server.basicInfo().exec("CREATE TRIGGER no_insert BEFORE INSERT ON DATATBL BEGIN SELECT RAISE(ABORT, 'busy'); END");
  fs::create_directory(trash() / "Q80_P.mdf");
  answer({PromptAnswer::Ok, PromptAnswer::Yes});
  EXPECT_EQ(folders.mnuFolderDelete(tree(), node("a")).rebuildAt, 0);
  EXPECT_TRUE(shown("物件「P」を元に戻せませんでした。")) << tests::shownTexts(prompt);
  // The message must name the data-list check, because that is the repair the user can run for the
  // missing row.
  EXPECT_TRUE(shown("ﾃﾞｰﾀﾘｽﾄ不整合ﾁｪｯｸ"));
  // The files and the attachment are back; the register row is what the data-list check adds.
  EXPECT_TRUE(server.attached("P"));
  EXPECT_TRUE(fs::exists(server.fileOf("P", server.dataFolder("a"))));
}

TEST_F(ProjectFoldersTest, AStrayCopyOfAProjectAttachedElsewhereLeavesThatProjectAlone) {
  server.addProject("X", server.dataFolder("b"));
  server.folder(server.dataFolder("a"));
  // The copy has the same file name, hence the same database name Q80_X, as the attached project
  // in "b". The delete must compare folders and not just names, or it would detach and unregister
  // a project that lives elsewhere.
  fs::copy_file(server.fileOf("X", server.dataFolder("b")), native("a") / "Q80_X.mdf");
  answer({PromptAnswer::Ok, PromptAnswer::Yes});
  EXPECT_EQ(folders.mnuFolderDelete(tree(), node("a")).rebuildAt, kDataNode) << tests::shownTexts(prompt);
  EXPECT_TRUE(server.attached("X"));
  EXPECT_EQ(server.catalogue().find("Q80_X")->folder, server.dataFolder("b"));
  EXPECT_EQ(server.registeredFolder("X"), server.dataFolder("b"));
  EXPECT_TRUE(fs::exists(server.fileOf("X", server.dataFolder("b"))));
  EXPECT_TRUE(fs::exists(trash() / "Q80_X.mdf"));
}

TEST_F(ProjectFoldersTest, AProjectLeftDetachedInTheFolderIsTrashedWithItsRow) {
  server.addProject("P", server.dataFolder("a"));
  // Leaves the file and the register row but no catalogue entry, so the delete meets a project it
  // cannot detach. It must still remove the row and move the file.
  server.catalogue().detach("Q80_P");
  answer({PromptAnswer::Ok, PromptAnswer::Yes});
  EXPECT_EQ(folders.mnuFolderDelete(tree(), node("a")).rebuildAt, kDataNode) << tests::shownTexts(prompt);
  EXPECT_EQ(server.registeredFolder("P"), std::nullopt);
  EXPECT_TRUE(fs::exists(trash() / "Q80_P.mdf"));
}

// Another user's link in the folder at a name of a project's set (a data file's of no project, a
// project's log file's) or at a creation's building name is no file of a project: the delete is
// refused as for any other file, before any project goes, and nothing of theirs goes to the trash.
TEST_F(ProjectFoldersTest, ALinkAtAProjectFilesNameIsAFileOfNoProject) {
  tests::TempDir outside;
  const fs::path theirs = outside.path() / "theirs.mdf";
  server.addProject("P", server.dataFolder("a"));
  // The link's target is a real copy of a project's data file, so neither its name nor its content
  // gives it away; only its being a link does.
  fs::copy_file(server.fileOf("P", server.dataFolder("a")), theirs);
  for (const char* name : {"Q80_L.mdf", "Q80_P.ldf", "Q80_Y.new"}) {
    SCOPED_TRACE(name);
    prompt.shown.clear();
    fs::create_symlink(theirs, native("a") / name);
    answer({PromptAnswer::Ok, PromptAnswer::Yes});
    EXPECT_EQ(folders.mnuFolderDelete(tree(), node("a")).rebuildAt, 0) << tests::shownTexts(prompt);
    EXPECT_TRUE(shown("物件以外のファイルが存在するため削除できません")) << tests::shownTexts(prompt);
    // symlink_status looks at the link itself, whereas a plain status or exists would follow it to
    // the target and could not tell a link from a regular file.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(native("a") / name))) << tests::shownTexts(prompt);
    EXPECT_TRUE(server.attached("P"));
    EXPECT_EQ(server.registeredFolder("P"), server.dataFolder("a"));
    EXPECT_EQ(fs::is_empty(trash()), true) << "their link trashed as a project's file";
    EXPECT_TRUE(fs::exists(theirs));
    // Removes the link and not the file it points to. Each round must start without the previous
    // link, or that one would cause the refusal instead of the name under test.
    fs::remove(native("a") / name);
  }
}

}  // namespace
}  // namespace estimator::project

namespace estimator::project {
namespace {

// --- what changes while a rename is typed ---------------------------------------------------------

struct RenameRace {
  const char* name;
  void (*meanwhile)(tests::ManagerServer&);
  const char* message;
};
class RenameRaceTest : public ProjectFoldersTest, public ::testing::WithParamInterface<RenameRace> {};

// beforeLabelEdit passes while the folder is still empty, then the world changes while the name is
// typed. afterLabelEdit must repeat the checks itself and cannot rely on the earlier answer.
TEST_P(RenameRaceTest, TheFolderIsLookedAtAgainAtTheRename) {
  server.folder(server.dataFolder("a"));
  FolderTree t = tree();
  const int n = t.find(server.dataFolder("a"));
  FolderOutcome out;
  ASSERT_TRUE(folders.beforeLabelEdit(t, n, out));
  GetParam().meanwhile(server);
  EXPECT_FALSE(folders.afterLabelEdit(t, n, "b"));
  EXPECT_TRUE(shown(GetParam().message)) << tests::shownTexts(prompt);
  // Only in the folderRemoved case may "a" be missing, because the other user removed it. In the
  // other cases it must still stand.
  EXPECT_TRUE(std::string(GetParam().name) == "folderRemoved" || fs::is_directory(native("a")));
  // "b" exists when the other user created it in the newNameTaken case. Being empty then proves
  // that nothing was moved into it.
  EXPECT_TRUE(!fs::exists(native("b")) || fs::is_empty(native("b")));
  EXPECT_EQ(t.text(n), "a");
  // The rename takes processing number 2 for itself while it works, the number of a project
  // creation. A refusal must not leave it behind, or this user would keep looking like someone
  // creating a project. The 2 in the creationRunning case belongs to the other user.
  EXPECT_NE(server.processingNumber(server.user()), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenameRaceTest,
    ::testing::Values(
        RenameRace{"projectCreated", [](tests::ManagerServer& s) { s.addProject("P", s.dataFolder("a")); },
                   "フォルダ内に物件が存在するため名前の変更はできません"},
        RenameRace{"creationRunning", [](tests::ManagerServer& s) { s.holds("佐藤", 2, "Q80_新"); },
                   "ユーザー名： ｢佐藤｣ が ｢物件データの新規作成中｣ です。"},
        RenameRace{"folderRemoved",
                   [](tests::ManagerServer& s) { fs::remove(s.state().serverPath(s.dataFolder("a"))); },
                   "選択フォルダは存在しません．削除または名前の変更をされています"},
        RenameRace{"newNameTaken", [](tests::ManagerServer& s) { s.folder(s.dataFolder("b")); },
                   "フォルダ 'b' は既に存在します"}),
    [](const auto& info) { return std::string(info.param.name); });

// The folder commands keep only a creation out: another user's master work, option screens or
// master conversions are no reason to refuse them.
class FolderBesideOtherWork : public ProjectFoldersTest, public ::testing::WithParamInterface<int> {};

// The parameter is the processing number the other user holds. No message may appear, this user's
// number must be 0 again, and the other user's number must be untouched.
TEST_P(FolderBesideOtherWork, AnEmptyFolderIsRenamed) {
  server.folder(server.dataFolder("a"));
  server.holds("佐藤", GetParam(), "");
  FolderTree t = tree();
  const int n = t.find(server.dataFolder("a"));
  FolderOutcome out;
  ASSERT_TRUE(folders.beforeLabelEdit(t, n, out)) << tests::shownTexts(prompt);
  EXPECT_TRUE(folders.afterLabelEdit(t, n, "b")) << tests::shownTexts(prompt);
  EXPECT_TRUE(fs::is_directory(native("b")));
  EXPECT_TRUE(prompt.shown.empty()) << tests::shownTexts(prompt);
  EXPECT_EQ(server.processingNumber(server.user()), 0);
  EXPECT_EQ(server.processingNumber("佐藤"), GetParam());
}

TEST_P(FolderBesideOtherWork, AFolderWithACreationsLeftoverIsDeleted) {
  server.folder(server.dataFolder("a"));
  std::ofstream(native("a") / "Q80_X.mdf.copying") << "x";
  server.holds("佐藤", GetParam(), "");
  // One answer is enough: the folder holds a leftover but no project, so the question about the
  // trash does not come up.
  answer({PromptAnswer::Ok});
  EXPECT_EQ(folders.mnuFolderDelete(tree(), node("a")).rebuildAt, kDataNode) << tests::shownTexts(prompt);
  EXPECT_FALSE(fs::exists(native("a")));
  EXPECT_EQ(server.processingNumber(server.user()), 0);
}

// 201 柱基準マスター, 215 マスターのＦＤＤ読込, 304 Ver.1.0マスター変換, 400 計算条件設定初期値, 401 拾い入力画面選択.
INSTANTIATE_TEST_SUITE_P(Numbers, FolderBesideOtherWork, ::testing::Values(201, 215, 304, 400, 401));

TEST_F(ProjectFoldersTest, ARenameGivesUpProcessingNumber2) {
  server.folder(server.dataFolder("a"));
  FolderTree t = tree();
  // Here the rename succeeds, the counterpart to the refused renames above: the number must be
  // given back on this way out too.
  ASSERT_TRUE(folders.afterLabelEdit(t, t.find(server.dataFolder("a")), "b")) << tests::shownTexts(prompt);
  EXPECT_EQ(server.processingNumber(server.user()), 0);
}

// --- a creation's leftovers -------------------------------------------------------------------------

TEST_F(ProjectFoldersTest, LeftoversOfACreationGoWithTheFolder) {
  server.addProject("P", server.dataFolder("a"));
  // The three names stand for a copy in progress, a database being built, and the rollback journal
  // SQLite keeps beside it. They do not count as foreign files, so the delete goes through and the
  // folder itself disappears.
  for (const char* f : {"Q80_X.mdf.copying", "Q80_Y.new", "Q80_Y.new-journal"}) std::ofstream(native("a") / f) << "x";
  answer({PromptAnswer::Ok, PromptAnswer::Yes});
  EXPECT_EQ(folders.mnuFolderDelete(tree(), node("a")).rebuildAt, kDataNode) << tests::shownTexts(prompt);
  EXPECT_FALSE(fs::exists(native("a")));
  EXPECT_TRUE(fs::exists(trash() / "Q80_P.mdf"));
  EXPECT_EQ(server.processingNumber(server.user()), 0);
}

TEST_F(ProjectFoldersTest, AFolderHoldingOnlyALeftoverAsksOnlyWhetherToDelete) {
  server.folder(server.dataFolder("a"));
  std::ofstream(native("a") / "Q80_X.mdf.copying") << "x";
  answer({PromptAnswer::Ok});
  EXPECT_EQ(folders.mnuFolderDelete(tree(), node("a")).rebuildAt, kDataNode) << tests::shownTexts(prompt);
  // Exactly one message proves the trash question was left out, which the folder's removal alone
  // would not show.
  EXPECT_EQ(prompt.shown.size(), 1u) << tests::shownTexts(prompt);
  EXPECT_FALSE(fs::exists(native("a")));
}

TEST_F(ProjectFoldersTest, LeftoversStayWhileSomeoneCreatesAProject) {
  server.folder(server.dataFolder("a"));
  std::ofstream(native("a") / "Q80_Y.new") << "x";
  // Number 2 marks a running creation, here of the very Q80_Y whose building file lies in the
  // folder. The file may still be in use, so it must not be taken for a leftover, and the delete
  // is refused with the creator's name.
  server.holds("佐藤", 2, "Q80_Y");
  answer({PromptAnswer::Ok, PromptAnswer::Yes});
  EXPECT_EQ(folders.mnuFolderDelete(tree(), node("a")).rebuildAt, 0);
  EXPECT_TRUE(shown("｢佐藤｣ が ｢物件データの新規作成中｣")) << tests::shownTexts(prompt);
  EXPECT_TRUE(fs::exists(native("a") / "Q80_Y.new"));
}

}  // namespace
}  // namespace estimator::project
