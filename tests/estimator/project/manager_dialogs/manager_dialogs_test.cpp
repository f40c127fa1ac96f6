// The copy and delete dialogs of the project manager over its server (on either engine): what the
// name boxes take, which ends keep the dialog open, and that OK runs the operation.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "estimator/project/manager_dialogs/frm_copy.h"
#include "platform/config/ini_file.h"
#include "estimator/project/manager_dialogs/frm_delete.h"
#include "estimator/project/manager_dialogs/trash_dialogs.h"
#include "estimator/project/manager_dialogs/check_lists.h"
#include <QRadioButton>
#include "ui/grid/grid.h"
#include "ui/testing/scripted_messages.h"
#include "tests/estimator/project/operations/operations_fixture.h"
#include "tests/support/screenshot.h"
#include "tests/support/temp_dir.h"
#include "tests/support/typed_and_committed.h"
#include "tests/support/typed_and_pasted.h"
#include <fstream>
#include <functional>
#include <optional>

#include "platform/db/error.h"
#include "platform/files/file_identity.h"

namespace estimator::project::manager_dialogs {
namespace {

using operations::CopyEnd;
using operations::DeleteEnd;
using shell::PromptAnswer;

// Drives the project manager's dialogs (copy and rename, single and bulk delete, trash, move
// selection) through their own widgets and checks the end they report against the state of the
// server or folder. An operation object does the work: it is opened where the dialog expects that,
// handed to the dialog by reference, and closed after the dialog is done. Questions arrive on two
// paths, the scripted prompt for what operations ask and ScriptedMessages for boxes the dialogs
// raise themselves. Both have to be scripted before the click or the construction that raises
// them.
class ManagerDialogsTest : public tests::OperationsFixture {
 protected:
  ManagerDialogsTest() { server.addProject("甲", server.dataFolder("a")); }
};

// overrideCursor() is null while no override is set, so it is tested before its shape is read.
bool busyPointer() {
  return QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
}

// A prompt that notes, for each box, whether it came while work ran under the busy pointer.
class PointerPrompt : public tests::ScriptedPrompt {
 public:
  // Notes the pointer before handing on to the base, which records the box and gives the scripted
  // answer.
  shell::PromptAnswer show(const shell::Prompt& p) override {
    busyAt.emplace_back(p.text, busyPointer());
    return ScriptedPrompt::show(p);
  }
  // Pairs of text and pointer state, in the order the boxes came.
  std::vector<std::pair<std::string, bool>> busyAt;
};

// The delete, the bulk delete and the copy do their work under the busy pointer, and leave the
// ordinary pointer behind.
TEST_F(ManagerDialogsTest, TheWorkRunsUnderTheBusyPointer) {
  SKIP_ON_SERVER_ENGINE("a missing trash folder and the copy's data file steps");
  server.addProject("乙", server.dataFolder("a"));
  PointerPrompt pointer;
  // Services of its own, so that the operations ask PointerPrompt instead of the fixture's prompt;
  // answers therefore go into pointer.answers and not through answer().
  operations::OperationServices s{server.state(), server.catalogue(), basic, pointer};
  {
    // With the trash folder gone, the delete meets a second box after its question, at a moment
    // when the work has begun.
    std::filesystem::remove_all(trash());
    operations::ProjectDelete op(s);
    ASSERT_TRUE(op.open("甲"));
    Frm_DELETE dialog(op, QStringLiteral("甲"));
    // Answers the opening question; the second box has no answer scripted.
    pointer.answers.push_back(PromptAnswer::Yes);
    dialog.Command1->click();
    op.close();
    // Has to be an ASSERT, because the next line reads the second entry.
    ASSERT_EQ(pointer.busyAt.size(), 2u) << tests::shownTexts(pointer);
    EXPECT_TRUE(pointer.busyAt[1].second) << pointer.busyAt[1].first;  // the missing trash folder, found at work
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  }
  {
    operations::ProjectDelete op(s);
    bool busy = false;
    // failAt serves as a probe: it runs inside the work, samples the pointer and returns false, so
    // no step fails. busy keeps the reading of the last step.
    op.failAt = [&](std::string_view) {
      busy = busyPointer();
      return false;
    };
    Frm_DELETE2 dialog(op, basic, server.dataFolder("a"), QStringLiteral("X"), server.root().dir() / "ZOVEZIZAZ.ini");
    dialog.tickAll(true);
    ::ui::ScriptedMessages boxes;
    // The bulk dialog raises this question itself, so it is expected in boxes and not in the
    // pointer prompt.
    boxes.expect({"", "選択されたファイルを削除してもよろしいですか"}, ::ui::Answer::Yes);
    // Option2 deletes for good, which is why the question above speaks of 削除; under Option1 it
    // speaks of 退避.
    dialog.Option2->setChecked(true);
    dialog.cmdOK->click();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    EXPECT_TRUE(busy);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  }
  {
    // The bulk delete above took the projects of folder a, so the copy gets a fresh one.
    server.addProject("丙", server.dataFolder("a"));
    operations::ProjectCopy op(s, false);
    bool busy = false;
    op.failAt = [&](std::string_view step) {
      // Samples the pointer at the copying of the files alone; other steps leave busy as it was.
      if (step == "copy_files") busy = busyPointer();
      return false;
    };
    ASSERT_TRUE(op.open("丙"));
    Frm_Copy dialog(op, QStringLiteral("丙"), QStringLiteral("DID8SVRC\\VIZ0\\DATA\\a\\"));
    dialog.imText1->setText(QStringLiteral("新"));
    // Close is the name of the button that runs the copy; its caption is 複写.
    dialog.Close->click();
    op.close();
    EXPECT_EQ(dialog.end(), CopyEnd::Done) << tests::shownTexts(pointer);
    EXPECT_TRUE(busy);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  }
}

TEST(NameBoxes, TakeOutWhatNoFileNameHolds) {
  // One breaker stands between each two letters from a to p, so a character that is not taken out
  // shows at its place in the result.
  EXPECT_EQ(withoutNameBreakers(QStringLiteral("a\\b/c:d,e;f*g?h\"i<j>k|l'm.n[o]p")), QStringLiteral("abcdefghijklmnop"));
  EXPECT_EQ(withoutNameBreakers(QStringLiteral("新　名")), QStringLiteral("新　名"));  // refused at OK instead
  for (QChar c : QStringLiteral(" \"'*,./:;<>?\\|")) EXPECT_TRUE(discardedKey(c)) << int(c.unicode());
  // 160 is the no-break space, which is discarded like the ordinary blank.
  EXPECT_TRUE(discardedKey(QChar(160)));
  EXPECT_FALSE(discardedKey(QChar('a')));
  EXPECT_FALSE(discardedKey(QChar('_')));
}

// One dialog and one opened operation go through a refusal and then a success, so the refused
// click has to leave both fit for another try.
TEST_F(ManagerDialogsTest, CopyKeepsTheDialogForARefusalAndCopiesOnARightName) {
  // The flag chooses between the two uses of ProjectCopy: false copies, true renames.
  operations::ProjectCopy op(services(), false);
  ASSERT_TRUE(op.open("甲"));
  Frm_Copy dialog(op, QStringLiteral("甲"), QStringLiteral("DID8SVRC\\VIZ0\\DATA\\a\\"));
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "複写");
  EXPECT_EQ(dialog.Close->text(), "複写");
  EXPECT_TRUE(dialog.imText2->isReadOnly());
  // Sends the text key by key, so the filter on typed keys is what drops the point and the blank.
  QTest::keyClicks(dialog.imText1, "a.b c");
  EXPECT_EQ(dialog.imText1->text(), "abc");
  // What an input method commits loses the same characters its keys would, the blanks too.
  dialog.imText1->clear();
  ui::commitText(QStringLiteral("a.b c"), dialog.imText1);
  EXPECT_EQ(dialog.imText1->text(), "abc");
  tests::expectCommitsAsTyped(*dialog.imText1, {QStringLiteral("新 名"), QStringLiteral("x\u00A0y"), QStringLiteral("甲　乙")}, "imText1");
  // And what is pasted or dropped.
  tests::expectPastesAsTyped(*dialog.imText1, {QStringLiteral("新 名"), QStringLiteral("x\u00A0y"), QStringLiteral("a.b c")}, "imText1");
  // The source's own name is the refusal tried here; the dialog reports Refused and its result
  // stays 0, as it was before the click.
  dialog.imText1->setText(QStringLiteral("甲"));
  dialog.Close->click();
  EXPECT_EQ(dialog.end(), CopyEnd::Refused);
  EXPECT_EQ(dialog.result(), 0);
  EXPECT_TRUE(shown("元ﾌｧｲﾙ名と新ﾌｧｲﾙ名が同じです。"));
  dialog.imText1->setText(QStringLiteral("新"));
  tests::saveScreenshot(dialog, "Frm_Copy");
  dialog.Close->click();
  EXPECT_EQ(dialog.end(), CopyEnd::Done) << tests::shownTexts(prompt);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  op.close();
  EXPECT_TRUE(server.attached("新"));
  expectAgreement({"甲", "新"});
}

// The operation is not opened: the captions depend on the rename flag alone and are in place once
// the dialog is built.
TEST_F(ManagerDialogsTest, RenameCarriesItsOwnCaptions) {
  operations::ProjectCopy op(services(), true);
  Frm_Copy dialog(op, QStringLiteral("甲"), QString());
  EXPECT_EQ(dialog.windowTitle(), "名前の変更");
  EXPECT_EQ(dialog.Label2->text(), "元ファイル名");
  EXPECT_EQ(dialog.Close->text(), "ＯＫ");
}

TEST_F(ManagerDialogsTest, DeleteStaysOpenOnNoAndDeletesForGoodWhenChosen) {
  operations::ProjectDelete op(services());
  ASSERT_TRUE(op.open("甲"));
  Frm_DELETE dialog(op, QStringLiteral("甲"));
  dialog.show();
  // Moving to the trash is the choice preset; deleting for good has to be chosen.
  EXPECT_TRUE(dialog.Option1->isChecked());
  tests::saveScreenshot(dialog, "Frm_DELETE");
  answer({PromptAnswer::No});
  dialog.Command1->click();
  // A No leaves the operation open, and the same dialog is used again below.
  EXPECT_EQ(dialog.end(), DeleteEnd::Declined);
  EXPECT_EQ(dialog.result(), 0);
  EXPECT_TRUE(server.attached("甲"));
  dialog.Option2->setChecked(true);
  answer({PromptAnswer::Yes});
  dialog.Command1->click();
  EXPECT_EQ(dialog.end(), DeleteEnd::Deleted) << tests::shownTexts(prompt);
  EXPECT_TRUE(shown("このファイルを削除してもよろしいですか"));
  // Deleted is also the end reported for a move to the trash, so this check tells the two ways
  // apart.
  EXPECT_FALSE(server.inTrash("甲"));
  op.close();
  // 甲 is named although it is gone, so the agreement is checked for a deleted project too.
  expectAgreement({"甲"});
}

}  // namespace
}  // namespace estimator::project::manager_dialogs

namespace estimator::project::manager_dialogs {
namespace {

// Frm_Copy has a second use, over plan data sets in a plain folder. No server or ProjectCopy takes
// part; the sets object does the copying, and a callback supplies the source name.
TEST(PlanDataCopy, ChoosesTheSourceAndCopiesTheSet) {
  tests::TempDir dir;
  std::filesystem::create_directories(dir.path() / "現場");
  // An empty file named like its folder is enough for the set in this test.
  std::ofstream(dir.path() / "現場" / "現場.dav") << "";
  tests::ScriptedPrompt prompt;
  shell::plan_sets::PlanDataSets sets(dir.path(), prompt);
  // The callback stands in for the user's choice of a source; clicking Command1 runs it and puts
  // its result into imText2.
  Frm_Copy dialog(sets, shell::plan_sets::SetMode::Copy, [] { return QStringLiteral("現場"); });
  dialog.show();
  EXPECT_EQ(dialog.Label2->text(), "複写元データ名");
  // The source can be typed here, unlike in the project copy, where the box is read-only.
  EXPECT_FALSE(dialog.imText2->isReadOnly());
  dialog.Command1->click();
  EXPECT_EQ(dialog.imText2->text(), "現場");
  dialog.imText1->setText(QStringLiteral("新"));
  tests::saveScreenshot(dialog, "Frm_Copy_plan");
  dialog.Close->click();
  EXPECT_EQ(dialog.end(), operations::CopyEnd::Done);
  // The file inside takes the new name along with its folder: 現場/現場.dav becomes 新/新.dav.
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "新" / "新.dav"));
}

// A new name holding a control character keeps the dialog open on the new-name box, nothing made.
TEST(PlanDataCopy, ANewNameWithAControlCharacterKeepsTheDialog) {
  tests::TempDir dir;
  std::filesystem::create_directories(dir.path() / "現場");
  tests::ScriptedPrompt prompt;
  shell::plan_sets::PlanDataSets sets(dir.path(), prompt);
  for (const shell::plan_sets::SetMode mode : {shell::plan_sets::SetMode::Copy, shell::plan_sets::SetMode::Rename}) {
    // Built without a chooser, since the source is typed and Command1 is not clicked.
    Frm_Copy dialog(sets, mode, {});
    dialog.show();
    // hasFocus() holds only in the active window, so the dialog is made active before focus is
    // checked.
    QApplication::setActiveWindow(&dialog);
    dialog.imText2->setText(QStringLiteral("現場"));
    // Focus starts on the source box; finding it on imText1 after the click shows that the refusal
    // moved it.
    dialog.imText2->setFocus();
    dialog.imText1->setText(QStringLiteral("新\t名"));
    prompt.shown.clear();
    dialog.Close->click();
    EXPECT_EQ(dialog.end(), operations::CopyEnd::Refused);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(dialog.imText1->hasFocus());
    ASSERT_EQ(prompt.shown.size(), 1u);
    EXPECT_EQ(prompt.shown[0].text, "新データ名に制御文字（タブ、改行など）は使えません。");
    // Both modes work on the same sets, so a rename that went through would show here as a changed
    // name.
    EXPECT_EQ(sets.names(), std::vector<std::string>{"現場"});
  }
}

}  // namespace
}  // namespace estimator::project::manager_dialogs

namespace estimator::project::manager_dialogs {
namespace {

// Puts two projects, 甲 and 乙, into the trash before each test by running the delete directly,
// without a dialog. The setup uses EXPECT because a constructor cannot hold GoogleTest's ASSERT
// macros. The messages of the setup are cleared at its end, so a test sees its own alone.
class TrashDialogsTest : public tests::OperationsFixture {
 protected:
  TrashDialogsTest() {
    for (const char* n : {"甲", "乙"}) {
      server.addProject(n, server.dataFolder("a"));
      operations::ProjectDelete del(services());
      answer({PromptAnswer::Yes});
      EXPECT_EQ(del.run(n, operations::DeleteWay::Trash), DeleteEnd::Deleted);
    }
    prompt.shown.clear();
  }
  ui::ScriptedMessages boxes;
};

TEST_F(TrashDialogsTest, TheChooserRestoresTheChosenProject) {
  operations::TrashRestore op(services());
  ASSERT_TRUE(op.open());
  name_master_list dialog(op, server.state());
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "復元物件選択");
  EXPECT_EQ(dialog.vaSpread1->headerText(1), "物件名称");
  EXPECT_EQ(dialog.vaSpread1->headerText(2), "更新日付");
  // The grid has more rows than the two projects fill; the rest are blank.
  EXPECT_EQ(dialog.vaSpread1->rowCount(), 12);
  tests::saveScreenshot(dialog, "name_master_list");
  // The order of the two entries is not fixed, so the row of 乙 is looked up.
  int row = dialog.vaSpread1->text(1, 1) == "乙" ? 1 : 2;
  dialog.vaSpread1->setActiveCell({row, 1});
  dialog.choose();
  EXPECT_EQ(dialog.result(), QDialog::Accepted) << tests::shownTexts(prompt);
  op.close();
  EXPECT_TRUE(server.attached("乙"));
  EXPECT_EQ(server.registeredFolder("乙"), server.dataFolder("a"));
}

// A double click on a row chooses it as 選択 does; an empty row chooses nothing, silently; after
// the restore the chooser closes whatever it gave, unless somebody has the project.
TEST_F(TrashDialogsTest, TheChooserClosesAfterARestoreWhateverItGave) {
  // 乙 now stands in the register and in the trash at once, so restoring it would overwrite a
  // project and has to be confirmed.
  server.addProject("乙", server.dataFolder("a"));  // over which the restore asks
  // The cases share one trash and their order counts. The first restores 甲; the other three aim at
  // 乙 and leave it there, so each of them still finds it.
  const struct {
    const char* name;
    bool doubleClick, emptyRow, heldByOther;
    std::vector<PromptAnswer> answers;
    bool staysOpen, restored;
  } cases[] = {
      {"double click restores", true, false, false, {}, false, true},
      {"empty row", false, true, false, {}, true, false},
      {"in use", false, false, true, {}, true, false},
      {"no at the overwrite question", false, false, false, {PromptAnswer::No}, false, false},
  };
  for (const auto& c : cases) {
    prompt.shown.clear();
    prompt.answers.assign(c.answers.begin(), c.answers.end());
    // Another user holding the database name stops the restore before the overwrite question, so
    // no answer is scripted for that case.
    if (c.heldByOther) server.holds("佐藤", 1, "Q80_乙");
    operations::TrashRestore op(services());
    ASSERT_TRUE(op.open()) << c.name;
    name_master_list dialog(op, server.state());
    dialog.show();
    const std::string wanted = std::string(c.name) == "double click restores" ? "甲" : "乙";
    int row = 0;
    // Searches both possible rows; row stays 0 when the name is not listed, and the ASSERT below
    // stops the test.
    for (int r = 1; r <= 2; ++r)
      if (dialog.vaSpread1->text(r, 1).toStdString() == wanted) row = r;
    // Row 5 lies below the two entries, so it is blank.
    if (c.emptyRow) row = 5;
    ASSERT_GT(row, 0) << c.name;
    dialog.vaSpread1->setActiveCell({row, 1});
    // The grid's signal is emitted directly, which tests the dialog's reaction without mouse
    // events.
    if (c.doubleClick) emit dialog.vaSpread1->doubleClicked(row, 1);
    else dialog.choose();
    EXPECT_EQ(dialog.isVisible(), c.staysOpen) << c.name << tests::shownTexts(prompt);
    EXPECT_TRUE(boxes.verify()) << c.name << ": " << boxes.report();
    if (c.emptyRow) {
      EXPECT_TRUE(prompt.shown.empty()) << c.name << tests::shownTexts(prompt);
    }
    // The entry leaves the trash exactly when the restore went through.
    EXPECT_EQ(server.inTrash(wanted), !c.restored) << c.name;
    op.close();
    // Releases the hold; otherwise the next case would be stopped as in use before its overwrite
    // question.
    if (c.heldByOther) server.holds("佐藤", 0, "");
  }
}

// A trash that cannot be read (a file where its folder goes; on the server engine a server that
// does not answer) empties the restore's and the delete's list and says why in the user's words,
// the delete's as a plain message.
TEST_F(TrashDialogsTest, ATrashThatCannotBeReadIsSaid) {
  // A copy of the services, so the failing connection set below stays within this test.
  operations::OperationServices s = services();
  QString why;
  if (server.onServer()) {
    // Takes the place of the connection to the server and throws as an unreachable one would.
    s.server = []() -> std::unique_ptr<operations::ServerProjects> {
      throw platform::db::Error(platform::db::ErrorKind::Unreachable, "could not connect to server");
    };
    why = QStringLiteral("サーバーに接続できません。");
  } else {
    const std::filesystem::path trash = server.state().serverPath(server.state().TrashDir);
    std::filesystem::remove_all(trash);
    // A plain file at the folder's path makes the listing fail, and the expected message names
    // that path's last part.
    std::ofstream(trash) << "not a folder";
    why = QString::fromStdString("「" + trash.filename().string() + "」のあるべき場所がフォルダではありません。");
  }
  {
    operations::TrashRestore op(s);
    // The list is read while the dialog is being built, so the box has to be expected before the
    // construction.
    boxes.expect({"", why, ui::Icon::Critical});
    name_master_list dialog(op, server.state());
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    EXPECT_EQ(dialog.vaSpread1->text(1, 1), "");
  }
  {
    boxes.expect({"", why, ui::Icon::None});
    // The optional lets the dialog be built inside EXPECT_NO_THROW and still be read afterwards;
    // it stays empty if the construction throws, hence the check before it is used.
    std::optional<dlgTrashDelete> dialog;
    EXPECT_NO_THROW(dialog.emplace(s));
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    if (dialog) {
      // Names stand in column 2 of this grid and in column 1 of the restore's.
      EXPECT_EQ(dialog->vaSpread1->text(1, 2), "");
    }
  }
}

// Three clicks on the same button: with nothing ticked it just informs, a Cancel keeps both
// projects, and an Ok removes them and empties the list.
TEST_F(TrashDialogsTest, TrashDeleteNeedsATickAndAskes) {
  dlgTrashDelete dialog(services());
  dialog.show();
  tests::saveScreenshot(dialog, "dlgTrashDelete");
  boxes.expect({"", "削除対象ファイルが選択されていません。", ui::Icon::Information});
  dialog.cmdDelete->click();
  dialog.cmdAllSelect->click();
  boxes.expect({"", "選択された物件データを削除しますか？", ui::Icon::Question}, ui::Answer::Cancel);
  dialog.cmdDelete->click();
  EXPECT_EQ(operations::readTrash(services()).size(), 2u);
  boxes.expect({"", "選択された物件データを削除しますか？", ui::Icon::Question}, ui::Answer::Ok);
  dialog.cmdDelete->click();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  // The closing message comes through the operations' prompt, while the questions before it were
  // the dialog's own boxes.
  EXPECT_TRUE(shown("退避フォルダのデータを削除しました。"));
  EXPECT_TRUE(operations::readTrash(services()).empty());
  EXPECT_EQ(dialog.vaSpread1->text(1, 2), "");
}

// The delete removes the copy its row listed, and only that: where another user changed what
// stands at the names of a ticked project after the list was read (trashed a later project of
// the name, swapped a file in), nothing there is removed and the user is told to read the list
// again; the other ticked projects go. A file of the listed copy gone meanwhile stops nothing.
TEST_F(TrashDialogsTest, ADeleteConfirmedAfterTheTrashChangedRemovesOnlyTheCopyListed) {
  namespace fs = std::filesystem;
  const std::string changed = "退避フォルダの「乙」はほかの操作で変わっていたため、削除しませんでした。"
                              "一覧を読み直して、再度実行してください。";
  const fs::path data = trash() / "Q80_乙.mdf";
  // Puts another project of the same name into the trash. Its changed title is what identifies it
  // later, when the kept copy is restored.
  auto laterTrash = [&] {
    server.addProject("乙", server.dataFolder("a"));
    server.catalogue().open("Q80_乙").exec("UPDATE 物件概要１ SET 工事名称 = '後の乙'");
    operations::ProjectDelete del(services());
    answer({PromptAnswer::Yes});
    EXPECT_EQ(del.run("乙", operations::DeleteWay::Trash), DeleteEnd::Deleted) << tests::shownTexts(prompt);
    del.close();
  };
  const struct {
    const char* name;
    // False for the cases that work on files in the trash folder, which have no counterpart on the
    // server engine.
    bool onServerToo;
    std::function<void()> meanwhile;
    bool deleted;  // 乙 goes as listed
  } cases[] = {
      {"a journal put beside it", false, [&] { std::ofstream(trash() / "Q80_乙.mdf-journal") << "theirs"; }, false},
      {"another file renamed over its data file", false,
       [&] {
         // The name stays and the file behind it changes, so a comparison of names alone would
         // take it for the listed copy.
         std::ofstream(trash() / "theirs") << "theirs";
         fs::rename(trash() / "theirs", data);
       },
       false},
      {"a link in its data file's place", false,
       [&] {
         // The link leads to the very file that was listed, now moved to folder a, and the delete
         // is still refused, because what stands at the name is a link.
         fs::rename(data, native("a") / "kept.mdf");
         fs::create_symlink(native("a") / "kept.mdf", data);
       },
       false},
      {"its data file spelt otherwise beside it", false, [&] { std::ofstream(trash() / "Q80_乙.MDF") << "theirs"; }, false},
      {"a file of it removed meanwhile", false, [&] { fs::remove(trash() / "Q80_乙.mdf-wal"); }, true},
      {"a later trash of the name", true, laterTrash, false},
      // Another user's delete from the trash took the very copy listed: nothing of it stands.
      {"its copy deleted from another list meanwhile", true,
       [&] {
         // Reads a list of its own, as another user's dialog would, and deletes 乙 from it.
         std::vector<operations::TrashEntry> theirs;
         for (const operations::TrashEntry& e : operations::readTrash(services()))
           if (e.name == "乙") theirs.push_back(e);
         EXPECT_TRUE(operations::deleteFromTrash(services(), theirs)) << tests::shownTexts(prompt);
       },
       true},
  };
  for (const auto& c : cases) {
    if (server.onServer() && !c.onServerToo) continue;
    SCOPED_TRACE(c.name);
    // Each case from the two projects trashed as the fixture trashes them, 乙 with a journal.
    for (const std::string n : {"甲", "乙"})
      if (!server.inTrash(n)) {
        server.addProject(n, server.dataFolder("a"));
        operations::ProjectDelete del(services());
        answer({PromptAnswer::Yes});
        ASSERT_EQ(del.run(n, operations::DeleteWay::Trash), DeleteEnd::Deleted);
        del.close();
      }
    // Written before the dialog reads the trash, so this file belongs to the listed copy. The file
    // planted in the journal case comes after the reading and does not.
    if (!server.onServer()) std::ofstream(trash() / "Q80_乙.mdf-wal") << "its own";
    prompt.shown.clear();
    dlgTrashDelete dialog(services());
    dialog.show();
    dialog.cmdAllSelect->click();
    // Comes between the reading of the list and the confirmed delete, the span in which the trash
    // can change under the dialog.
    c.meanwhile();
    // What stands at 乙's names once the other user is done.
    auto standing = [&] {
      std::vector<std::pair<std::string, std::string>> out;
      if (server.onServer()) return out;
      for (const fs::directory_entry& e : fs::directory_iterator(trash()))
        if (e.path().filename().string().rfind("Q80_乙", 0) == 0)
          out.emplace_back(e.path().filename().string(), platform::files::fileIdentity(e.path()));
      // A directory is listed in no fixed order, so two readings can be compared only once sorted.
      std::sort(out.begin(), out.end());
      return out;
    };
    const auto before = standing();
    // Cleared a second time, because some of the changes above run deletes that show messages, and
    // exactly one message is counted below.
    prompt.shown.clear();
    boxes.expect({"", "選択された物件データを削除しますか？", ui::Icon::Question}, ui::Answer::Ok);
    dialog.cmdDelete->click();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    // 甲 was ticked too and was not changed, so it goes in each case, whatever became of 乙.
    EXPECT_FALSE(server.inTrash("甲"));
    if (c.deleted) {
      EXPECT_TRUE(shown("退避フォルダのデータを削除しました。")) << tests::shownTexts(prompt);
      EXPECT_EQ(standing(), (std::vector<std::pair<std::string, std::string>>{}));
      continue;
    }
    ASSERT_EQ(prompt.shown.size(), 1u) << tests::shownTexts(prompt);
    EXPECT_EQ(prompt.shown[0].text, changed);
    EXPECT_EQ(prompt.shown[0].icon, shell::PromptIcon::Exclamation);
    // Not one file at the names of 乙 may be gone, added or replaced, including those of the listed
    // copy.
    EXPECT_EQ(standing(), before);
    // The list read again shows the project as it stands now.
    EXPECT_EQ(dialog.vaSpread1->text(1, 2), "乙");
    if (std::string(c.name) == "a later trash of the name") {
      // What stays is the later project, whole: it can be restored.
      operations::TrashRestore op(services());
      ASSERT_TRUE(op.open());
      const bool restored = op.restore("乙");
      // Closed before the ASSERT, so that a failed restore does not leave the operation open.
      op.close();
      ASSERT_TRUE(restored) << tests::shownTexts(prompt);
      EXPECT_EQ(titleOf("乙"), "後の乙");
      operations::ProjectDelete del(services());
      answer({PromptAnswer::Yes});
      // Deleted for good, so that the following case can register 乙 anew.
      EXPECT_EQ(del.run("乙", operations::DeleteWay::Delete), DeleteEnd::Deleted);
      del.close();
    }
    // The trash emptied for the next case.
    if (!server.onServer())
      for (const fs::directory_entry& e : fs::directory_iterator(trash())) fs::remove(e.path());
    prompt.shown.clear();
  }
}

}  // namespace
}  // namespace estimator::project::manager_dialogs

namespace estimator::project::manager_dialogs {
namespace {

// Three projects in one folder give the check lists their rows. The dialogs take the path of an
// ini file that holds their stored sort, and layout() names the same file at each call, so a test
// can write it before a dialog opens and read it after.
class CheckListsTest : public tests::OperationsFixture {
 protected:
  CheckListsTest() {
    for (const char* n : {"甲", "乙", "丙"}) server.addProject(n, server.dataFolder("a"));
  }
  std::filesystem::path layout() { return server.root().dir() / "ZOVEZIZAZ.ini"; }
  ui::ScriptedMessages boxes;
};

TEST_F(CheckListsTest, MoveSelectGivesTheTickedProjects) {
  Frm_MoveSelect dialog(basic, server.dataFolder("a"), QStringLiteral("X"), layout());
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "一括移動選択");
  EXPECT_EQ(dialog.imText2->text(), "データ場所：X");
  EXPECT_EQ(dialog.vaSpread1->rowCount(), 31);
  tests::saveScreenshot(dialog, "Frm_MoveSelect");
  dialog.tickAll(true);
  // Blank rows are left out: the grid has 31 rows, yet three projects count as ticked.
  EXPECT_EQ(dialog.ticked().size(), 3u);
  dialog.tickAll(false);
  // Column 1 holds the tick as the text 1, and column 3 the project's name.
  dialog.vaSpread1->setText(2, 1, QStringLiteral("1"));
  const std::string second = dialog.vaSpread1->text(2, 3).toStdString();
  // Sorting may move the row, so the name was read beforehand and is compared instead of the row
  // number.
  dialog.headerClick(3);  // the tick stays with its project
  EXPECT_EQ(dialog.ticked(), (std::vector<std::string>{second}));
  dialog.cmdOK->click();
  EXPECT_EQ(dialog.marks(), (std::vector<std::string>{second}));
}

// Opening a check list replays the stored sort as the project list does, and stores what the
// replay leaves: each order that was not replayed as the opposite of its digit, unusable values
// as their defaults.
TEST_F(CheckListsTest, OpeningStoresTheReplayedSort) {
  struct Case {
    const char *sort, *click, *storedSort, *storedClick;
  };
  // With 1121 and click 3, the third digit is replayed and stays 2, while the others turn from 1
  // to 2, giving 2222. Opening again turns them back to 1121. With 1111 and click 1 the first
  // digit stays, giving 1222. The value 12x1 is replaced as a whole: turning its digits one by one
  // would make the second a 1, but the stored 2222 is what the default 1121 gives. An empty click
  // counts as 3.
  for (const Case& c : {Case{"1121", "3", "2222", "3"}, Case{"2222", "3", "1121", "3"}, Case{"1111", "1", "1222", "1"},
                        Case{"12x1", "3", "2222", "3"}, Case{"1121", "", "2222", "3"}}) {
    SCOPED_TRACE(std::string(c.sort) + "/" + c.click);
    const platform::config::IniFile ini(layout());
    ini.write("MAINMENU", "SORT", c.sort);
    ini.write("MAINMENU", "CLICK", c.click);
    // Building the dialog is enough to replay and store the sort; it is not shown.
    Frm_MoveSelect dialog(basic, server.dataFolder("a"), QStringLiteral("X"), layout());
    EXPECT_EQ(ini.readString("MAINMENU", "SORT"), c.storedSort);
    EXPECT_EQ(ini.readString("MAINMENU", "CLICK"), c.storedClick);
  }
}

TEST_F(CheckListsTest, BulkDeleteAsksThenDeletesTheTicked) {
  // One of the three ticked projects is held by another user, so the bulk delete has to pass over
  // it and still take the others.
  server.holds("鈴木", 1, "Q80_乙");
  operations::ProjectDelete op(services());
  Frm_DELETE2 dialog(op, basic, server.dataFolder("a"), QStringLiteral("X"), layout());
  dialog.show();
  tests::saveScreenshot(dialog, "Frm_DELETE2");
  EXPECT_TRUE(dialog.Option1->isChecked());
  dialog.tickAll(true);
  boxes.expect({"", "選択されたファイルを退避してもよろしいですか", ui::Icon::Exclamation}, ui::Answer::No);
  dialog.cmdOK->click();
  // result() of this dialog is a tally of the projects and not the dialog code; after a No it
  // lists nothing as deleted.
  EXPECT_EQ(dialog.result().deleted.size(), 0u);
  EXPECT_TRUE(server.attached("甲"));
  boxes.expect({"", "選択されたファイルを退避してもよろしいですか", ui::Icon::Exclamation}, ui::Answer::Yes);
  dialog.cmdOK->click();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  // Three were ticked: 甲 and 丙 are deleted, and 乙 is counted as in use and stays attached.
  EXPECT_EQ(dialog.result().deleted.size(), 2u);
  EXPECT_EQ(dialog.result().inUse.size(), 1u);
  EXPECT_TRUE(server.attached("乙"));
  expectAgreement({"甲", "乙", "丙"});
}

}  // namespace
}  // namespace estimator::project::manager_dialogs
