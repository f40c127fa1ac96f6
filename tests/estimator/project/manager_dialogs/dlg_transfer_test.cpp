// The project file move dialog: the refusals keep it open and change nothing; a move re-registers
// the project in the chosen folder with the dialog's date; a failed rename leaves the project
// attached in its old folder.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "estimator/project/manager_dialogs/dlg_transfer.h"
#include "estimator/project/project_folders.h"
#include "tests/estimator/project/operations/operations_fixture.h"
#include "tests/support/screenshot.h"

namespace estimator::project::manager_dialogs {
namespace {

using shell::PromptAnswer;

// Drives dlgTransfer through its widgets over one registered project, 甲 in folder a, with folder b
// as the destination. A test builds the dialog from services() and folders(), picks a target with
// choose(), queues the answers to coming prompts and clicks cmdOK. The answers have to be queued
// before the click, because the move asks its question while the click is being handled. The
// outcome is then read from the prompt's record of messages, from the register and, where files
// matter, from the folders on disk.
class DlgTransferTest : public tests::OperationsFixture {
 protected:
  DlgTransferTest() {
    server.addProject("甲", server.dataFolder("a"), "2020/01/01", "No.1");
    server.folder(server.dataFolder("b"));
  }
  // Reads the folder tree anew at each call, so folders a and b have to be in place before a
  // dialog is built from it.
  std::vector<std::string> folders() {
    return transferFolders(FolderTree::read(server.state().serverPath(server.state().DataDir)));
  }
  // QComboBox emits activated for a user's choice but not for setCurrentIndex, so the signal is
  // sent by hand. The ASSERT leaves this helper alone: if the folder is not in the list, the
  // calling test goes on with the combo as it was.
  void choose(dlgTransfer& d, const std::string& folder) {
    const int at = d.ImCombo->findData(QString::fromStdString(folder));
    ASSERT_GE(at, 0) << folder;
    d.ImCombo->setCurrentIndex(at);
    d.ImCombo->activated(at);
  }
  // Indexes row 0 without a check, so 甲 has to be registered when this is called.
  std::string registerDate() {
    return basic.query("SELECT 更新日付 FROM DATATBL WHERE 物件名 = '甲'")[0].text("更新日付");
  }
};

TEST_F(DlgTransferTest, TheFolderListHoldsDataAndTheFoldersBelowIt) {
  const std::vector<std::string> f = folders();
  ASSERT_FALSE(f.empty());
  EXPECT_EQ(f.front(), server.state().DataDir);
  EXPECT_NE(std::find(f.begin(), f.end(), server.dataFolder("a")), f.end());
  EXPECT_NE(std::find(f.begin(), f.end(), server.dataFolder("b")), f.end());
  // What stands before the data folder is cut off: "X:\share\" followed by folder b gives folder
  // b. A path with no data folder in it comes back unchanged.
  EXPECT_EQ(transferTarget("X:\\share\\" + server.dataFolder("b")), server.dataFolder("b"));
  EXPECT_EQ(transferTarget("elsewhere\\"), "elsewhere\\");
}

TEST_F(DlgTransferTest, RefusalsKeepTheDialogOpenAndChangeNothing) {
  struct Case {
    const char* what;
    std::string target;  // "" leaves the source
    QString date;
    std::vector<PromptAnswer> answers;
    std::string shownText;
  };
  // Each case is stopped at a different point. 2021/02/30 has the right shape but names no day of
  // the calendar, and the cancelled case has a valid folder and date, so nothing but the answer
  // stops it.
  const std::vector<Case> cases = {
      {"no folder chosen", "", QStringLiteral("2021/05/06"), {}, "移動先と移動元が同じです。異なるフォルダを選択してください。"},
      {"the source chosen", server.dataFolder("a"), QStringLiteral("2021/05/06"), {}, "移動先と移動元が同じです。"},
      {"a date that is none", server.dataFolder("b"), QStringLiteral("2021/02/30"), {}, "日付を正確に入力して下さい。"},
      {"the question cancelled", server.dataFolder("b"), QStringLiteral("2021/05/06"), {PromptAnswer::Cancel},
       "ファイルの移動を行います。よろしいですか？"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The prompt is shared by the cases, and the first two expect the same message; without the
    // clearing, the second could pass on the first one's box.
    prompt.shown.clear();
    dlgTransfer d(services(), QStringLiteral("甲"), folders());
    // Shown so that isVisible() below can tell a dialog left open from one closed by OK.
    d.show();
    // With no target the combo is not touched, and OK meets the dialog as it opened.
    if (!c.target.empty()) choose(d, c.target);
    d.imDate1->setText(c.date);
    // Replaces the whole queue, so an answer an earlier case left unused cannot reach this one.
    prompt.answers.assign(c.answers.begin(), c.answers.end());
    d.cmdOK->click();
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(shown(c.shownText)) << tests::shownTexts(prompt);
    EXPECT_EQ(server.registeredFolder("甲"), server.dataFolder("a"));
    EXPECT_EQ(registerDate(), "2020/01/01");
  }
  expectAgreement({"甲"});
}

// One complete move: the labels follow the source and the chosen folder, and after OK the
// register, the project's title and the current folder all have to agree on the new place.
TEST_F(DlgTransferTest, OkMovesTheProjectAndRecordsTheDate) {
  dlgTransfer d(services(), QStringLiteral("甲"), folders());
  d.show();
  EXPECT_EQ(d.windowTitle(), "物件ﾌｧｲﾙの移動");
  EXPECT_EQ(d.Label2->text().toStdString(), server.dataFolder("a"));
  choose(d, server.dataFolder("b"));
  EXPECT_EQ(d.Label3->text().toStdString(), server.dataFolder("b"));
  EXPECT_EQ(d.Label3->toolTip(), d.Label3->text());
  d.imDate1->setText(QStringLiteral("2021/05/06"));
  // Brought to its hinted size first, so the picture and the 1366 by 768 limit below apply to the
  // room the contents ask for.
  d.resize(d.sizeHint());
  tests::saveScreenshot(d, "dlgTransfer");
  EXPECT_LE(d.frameGeometry().width(), 1366);
  EXPECT_LE(d.frameGeometry().height(), 768);
  answer({PromptAnswer::Ok});
  d.cmdOK->click();
  EXPECT_EQ(d.result(), QDialog::Accepted) << tests::shownTexts(prompt);
  EXPECT_EQ(server.registeredFolder("甲"), server.dataFolder("b"));
  EXPECT_EQ(registerDate(), "2021/05/06");
  // The title is still readable after the move, so the project can be opened from its new folder.
  EXPECT_EQ(titleOf("甲"), "甲");
  EXPECT_EQ(server.state().CurrentFolder, server.dataFolder("b"));
  // 0 means that the user no longer holds a project; a move that left its mark behind would keep
  // the project in use.
  EXPECT_EQ(server.processingNumber(server.user()), 0);
  expectAgreement({"甲"});
}

TEST_F(DlgTransferTest, AProjectInUseIsNotMoved) {
  // The hold is entered under the database name, Q80_ and the project's name, not under 甲 alone.
  // The refusal has to name the holder.
  server.holds("鈴木", 1, "Q80_甲");
  dlgTransfer d(services(), QStringLiteral("甲"), folders());
  choose(d, server.dataFolder("b"));
  answer({PromptAnswer::Ok});
  d.cmdOK->click();
  EXPECT_TRUE(shown("鈴木")) << tests::shownTexts(prompt);
  EXPECT_EQ(server.registeredFolder("甲"), server.dataFolder("a"));
  expectAgreement({"甲"});
}

// A database that cannot be detached is said as a damaged one; nothing moves.
TEST_F(DlgTransferTest, AFailedDetachSaysTheDatabaseIsDamaged) {
  SKIP_ON_SERVER_ENGINE("the server moves a project by its catalogue, with no detach");
  dlgTransfer d(services(), QStringLiteral("甲"), folders());
  // The dialog hands the name of each step to failAt, and true makes that step fail. Here the
  // detach alone fails, before a file has been moved.
  d.failAt = [](std::string_view step) { return step == "detach"; };
  choose(d, server.dataFolder("b"));
  answer({PromptAnswer::Ok});
  d.cmdOK->click();
  EXPECT_NE(d.result(), QDialog::Accepted);
  ASSERT_FALSE(prompt.shown.empty());
  // back() is the failure message; the question answered with Ok was shown before it.
  EXPECT_EQ(prompt.shown.back().text, "データベースが不正です。修復して下さい。") << tests::shownTexts(prompt);
  EXPECT_EQ(prompt.shown.back().icon, shell::PromptIcon::Exclamation);
  EXPECT_EQ(server.registeredFolder("甲"), server.dataFolder("a"));
  expectAgreement({"甲"});
}

TEST_F(DlgTransferTest, AFailedRenameLeavesTheProjectAttachedInItsOldFolder) {
  SKIP_ON_SERVER_ENGINE("a folder standing where a file goes");
  // Gives the project a log beside its data file, so that there are two files to move and the
  // second can fail.
  std::ofstream(native("a") / "Q80_甲.ldf") << "log";
  // A folder at the log's target name, with another folder inside it, cannot be replaced by
  // renaming a file onto it.
  std::filesystem::create_directories(native("b") / "Q80_甲.ldf" / "x");
  dlgTransfer d(services(), QStringLiteral("甲"), folders());
  choose(d, server.dataFolder("b"));
  answer({PromptAnswer::Ok});
  d.cmdOK->click();
  EXPECT_NE(d.result(), QDialog::Accepted);
  ASSERT_FALSE(prompt.shown.empty());
  // Compares just the beginning, up to the line break; what follows it is left open.
  EXPECT_EQ(prompt.shown.back().text.substr(0, std::string("移動に失敗しました\n").size()), "移動に失敗しました\n")
      << tests::shownTexts(prompt);
  EXPECT_EQ(prompt.shown.back().icon, shell::PromptIcon::Critical);
  // Both files have to be in a, in whatever order they were tried. A data file left in b would be
  // a project split over two folders.
  EXPECT_TRUE(std::filesystem::exists(native("a") / "Q80_甲.mdf"));
  EXPECT_TRUE(std::filesystem::exists(native("a") / "Q80_甲.ldf"));
  EXPECT_FALSE(std::filesystem::exists(native("b") / "Q80_甲.mdf"));
  EXPECT_EQ(server.registeredFolder("甲"), server.dataFolder("a"));
  EXPECT_EQ(server.state().CurrentFolder, server.dataFolder("a"));
  EXPECT_EQ(server.processingNumber(server.user()), 0);
  EXPECT_EQ(titleOf("甲"), "甲");
}

// Every failure of the move itself is said in the dialog's words: a file that cannot be moved
// (one of the name already in the target, the project's file missing) as the failed move, a
// database that cannot be attached in the target as a damaged one; the project stays where it was.
TEST_F(DlgTransferTest, EveryFailedMoveIsSaidInTheDialogsWords) {
  SKIP_ON_SERVER_ENGINE("files standing in the folders");
  struct Case {
    const char* what;
    std::function<void()> arrange;
    // An empty name makes no step fail; the case then relies on what arrange did to the files.
    const char* failingStep;
    std::string text;  // the last message's beginning
    shell::PromptIcon icon;
  };
  const std::vector<Case> cases = {
      {"a file of the name in the target", [&] { std::ofstream(native("b") / "Q80_甲.mdf") << "other"; }, "",
       "移動に失敗しました\n", shell::PromptIcon::Critical},
      {"the project's file missing", [&] { std::filesystem::remove(native("a") / "Q80_甲.mdf"); }, "",
       "移動に失敗しました\n", shell::PromptIcon::Critical},
      {"an attach in the target that fails", [] {}, "attach", "データベースが不正です。修復して下さい。",
       shell::PromptIcon::Exclamation},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prompt.shown.clear();
    const std::filesystem::path mdf = native("a") / "Q80_甲.mdf";
    const std::filesystem::path kept = native("a") / "kept.mdf";
    // Taken before arrange runs, because one case removes the data file and the next case needs it
    // again.
    std::filesystem::copy_file(mdf, kept, std::filesystem::copy_options::overwrite_existing);
    c.arrange();
    dlgTransfer d(services(), QStringLiteral("甲"), folders());
    const std::string failing = c.failingStep;
    // The check for an empty name keeps the cases that rely on files from failing at a step as
    // well.
    d.failAt = [failing](std::string_view step) { return !failing.empty() && step == failing; };
    choose(d, server.dataFolder("b"));
    answer({PromptAnswer::Ok});
    d.cmdOK->click();
    EXPECT_NE(d.result(), QDialog::Accepted);
    ASSERT_FALSE(prompt.shown.empty());
    EXPECT_EQ(prompt.shown.back().text.substr(0, c.text.size()), c.text) << tests::shownTexts(prompt);
    EXPECT_EQ(prompt.shown.back().icon, c.icon) << tests::shownTexts(prompt);
    EXPECT_EQ(server.registeredFolder("甲"), server.dataFolder("a"));
    EXPECT_EQ(server.state().CurrentFolder, server.dataFolder("a"));
    EXPECT_EQ(server.processingNumber(server.user()), 0);
    // The next case starts from the project as it was.
    std::error_code ec;
    // Clears the file the first case planted in the target; the error code form keeps a failure
    // here from throwing.
    std::filesystem::remove(native("b") / "Q80_甲.mdf", ec);
    // copy_file throws when its target exists, so the copy goes back only where the data file is
    // gone.
    if (!std::filesystem::exists(mdf)) std::filesystem::copy_file(kept, mdf);
    std::filesystem::remove(kept);
  }
}

}  // namespace
}  // namespace estimator::project::manager_dialogs
