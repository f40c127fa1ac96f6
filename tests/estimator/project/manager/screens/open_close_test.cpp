// Opening a project from the list or the recent files into the main frame, the refusals of the
// open, and closing the frame back to the project manager or out of the program.
#include <gtest/gtest.h>

#include <QMdiSubWindow>

#include "estimator/app/frame/mdifrm_menu.h"
#include "tests/estimator/project/manager/screens/manager_fixture.h"
#include "tests/support/office_users.h"
#include "tests/support/screenshot.h"
#include "estimator/shell/dialogs/frm_filejyouhou.h"
#include "ui/frame/screen.h"
#include "ui/testing/modal.h"
#include "ui/testing/scripted_messages.h"

namespace estimator::project::manager::screens {
namespace {

using tests::ManagerFixture;

class OpenCloseTest : public ManagerFixture {
 protected:
  OpenCloseTest() {
    server.addProject("甲", server.dataFolder("工区"), "2024/03/01", "No.1", "甲の備考");
    server.addProject("乙", server.dataFolder("工区"), "2024/05/01");
    storeUserFolder(server.dataFolder("工区"));
  }
  std::string recent(int n) { return server.settings().get("DID8\\VIZ0", "Recent Files", "RecentFullPath" + std::to_string(n)); }
};

TEST_F(OpenCloseTest, AProjectOpensIntoTheFrameAndClosingReturnsWithItSelected) {
  Frm_MAIN* w = start();
  select("甲");
  w->mnu_OPEN_Click();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  app::frame::MDIFrm_MENU* frame = host->frame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->windowTitle(), "ZAV/RC for Windows Ver.8.0      甲");
  EXPECT_EQ(host->manager(), nullptr);  // the project manager is gone while the project is open
  EXPECT_EQ(server.processingNumber(server.user()), 1);
  EXPECT_EQ(server.lockedProject(server.user()), "Q80_甲");
  EXPECT_EQ(server.state().ProjectDbName, "Q80_甲");
  EXPECT_NE(host->context().projectConn, nullptr);
  EXPECT_EQ(recent(1), "甲");
  flushDeletes();

  frame->mnu_CLOSE_Click();
  flushDeletes();
  EXPECT_EQ(host->frame(), nullptr);
  EXPECT_EQ(host->context().projectConn, nullptr);
  EXPECT_EQ(server.processingNumber(server.user()), 0);
  Frm_MAIN* back = host->manager();
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->vaSpread1->text(back->vaSpread1->activeCell().row, 2), "甲");
  EXPECT_EQ(back->vaSpread2->text(1, 1), "甲の備考");
  EXPECT_EQ(ended, 0);
  // The recent item is in the new window's File menu.
  EXPECT_TRUE(back->actions().isVisible("mnu_FileRecent(1)"));
  EXPECT_EQ(back->actions().action("mnu_FileRecent(1)")->text(), "甲");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(OpenCloseTest, AProjectOthersHaveOpenOpensToo) {
  server.holds("佐藤", 1, "Q80_甲");
  Frm_MAIN* w = start();
  select("甲");
  w->mnu_OPEN_Click();
  EXPECT_NE(host->frame(), nullptr);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(OpenCloseTest, AProjectAnotherUserIsCopyingIsNotOpened) {
  server.holds("佐藤", 101, "Q80_甲");
  Frm_MAIN* w = start();
  select("甲");
  boxes.expect({"確認", "ユーザー名： ｢佐藤｣ が ｢物件管理～複写 作業中｣ です。", ui::Icon::Exclamation});
  w->mnu_OPEN_Click();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(host->frame(), nullptr);
  EXPECT_EQ(host->manager(), w);
  EXPECT_EQ(server.processingNumber(server.user()), 0);
  EXPECT_EQ(server.lockedProject(server.user()), "");
  EXPECT_EQ(recent(1), "");
  // The list was read again: its marks are current.
  EXPECT_EQ(w->vaSpread1->text(rowOf("甲"), 4), "編集中");
}

struct MissingCase {
  const char* label;
  const char* setup;  // "detached": the catalogue lost it, the file is there; "gone": neither;
                      // "fileGone": catalogued, but the file is gone
  const char* message;
};
class OpenMissingTest : public OpenCloseTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(OpenMissingTest, AProjectWhoseDatabaseIsNotThereIsRefused) {
  const std::string setup = GetParam().setup;
  if (setup == "detached" || setup == "gone") server.catalogue().detach("Q80_甲");
  if (setup == "gone" || setup == "fileGone") std::filesystem::remove(server.fileOf("甲", server.dataFolder("工区")));
  Frm_MAIN* w = start();
  select("甲");
  boxes.expect({"", GetParam().message, ui::Icon::Exclamation});
  w->mnu_OPEN_Click();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(host->frame(), nullptr);
  EXPECT_EQ(host->manager(), w);
  EXPECT_TRUE(w->isEnabled());
  EXPECT_EQ(host->context().projectConn, nullptr);
  EXPECT_EQ(server.processingNumber(server.user()), 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, OpenMissingTest,
                         ::testing::Values(MissingCase{"detachedOnDisk", "detached", "物件管理の修復を実行してください。"},
                                           MissingCase{"gone", "gone", "ﾌｧｲﾙ名「甲」は見つかりませんでした。"},
                                           MissingCase{"fileGone", "fileGone", "物件管理の修復を実行してください。"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(OpenCloseTest, AFrameThatCannotLoadLeavesTheManagerAndReleasesTheProject) {
  server.catalogue().open("Q80_甲").exec("DROP TABLE 部位名称");
  server.catalogue().open(std::string(kNameMaster)).exec("DELETE FROM 部位名称");
  Frm_MAIN* w = start();
  select("甲");
  boxes.expect({"エラーメッセージ", "部位名称", ui::Icon::Critical});
  w->mnu_OPEN_Click();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(host->frame(), nullptr);
  EXPECT_EQ(host->manager(), w);
  EXPECT_TRUE(w->isEnabled());
  EXPECT_EQ(host->context().projectConn, nullptr);
  EXPECT_EQ(server.processingNumber(server.user()), 0);
}

// A project another user of the office may not open (one for its owner alone, one of a group that
// user is not of), or may read but not write where the frame's load adds a table an older
// project lacks, is said so in the words a refused write gets, naming the project's file: never
// as one to repair or a damaged file. One not opened leaves the manager and the project released;
// the frame whose load was refused stays, as after any error of its load.
TEST_F(OpenCloseTest, AProjectTheUserHasNoRightToIsSaidSoNamingItsFile) {
  SKIP_WITHOUT_OFFICE_USERS();
  struct Case {
    const char* name;
    gid_t group;
    mode_t mode;
    bool older;  // lacks a table the frame's load adds
  };
  tests::giveToTheOffice(server.dir(), false);
  const std::filesystem::path file = server.catalogue().fileOf(*server.catalogue().find("Q80_甲"));
  for (const Case& c : {Case{"for its owner alone", tests::kOfficeGroup, 0600, false},
                        Case{"of a group the user is not of", tests::kNoOfficeGroup, 0660, false},
                        Case{"an older project the user may read but not write", tests::kOfficeGroup, 0640, true}}) {
    SCOPED_TRACE(c.name);
    if (c.older) server.catalogue().open("Q80_甲").exec("DROP TABLE 部位別集計定尺");
    ASSERT_EQ(::chown(file.c_str(), tests::kUserB.uid, c.group), 0);
    ASSERT_EQ(::chmod(file.c_str(), c.mode), 0);
    Frm_MAIN* w = start();
    select("甲");
    boxes.expect({"エラーメッセージ", "「Q80_甲.mdf」を操作する権限がありません。", ui::Icon::Critical});
    {
      const tests::ActingAs a(tests::kUserA);
      ASSERT_TRUE(a.ok());
      w->mnu_OPEN_Click();
    }
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    for (const ui::Message& m : boxes.shown()) {
      EXPECT_FALSE(m.text.contains("修復")) << m.text.toStdString();
      EXPECT_FALSE(m.text.contains("破損")) << m.text.toStdString();
    }
    if (c.older) {
      EXPECT_NE(host->frame(), nullptr);
      EXPECT_FALSE(server.catalogue().open("Q80_甲").tableExists("部位別集計定尺"));
    } else {
      EXPECT_EQ(host->frame(), nullptr);
      EXPECT_EQ(host->manager(), w);
      EXPECT_EQ(host->context().projectConn, nullptr);
      EXPECT_EQ(server.processingNumber(server.user()), 0);
    }
    host.reset();
    flushDeletes();
  }
}

TEST_F(OpenCloseTest, TheRecentListOpensAProjectOfAnotherFolderInItsOwnFolder) {
  server.addProject("丙", server.dataFolder("別"));
  server.settings().set("DID8\\VIZ0", "Recent Files", "RecentFullPath1", "丙");
  server.settings().set("DID8\\VIZ0", "Recent Files", "RecentFileName1", "丙");
  Frm_MAIN* w = start();
  ASSERT_TRUE(w->actions().isVisible("mnu_FileRecent(1)"));
  EXPECT_FALSE(w->actions().isVisible("mnu_FileRecent(2)"));
  EXPECT_TRUE(w->actions().isVisible("mnu_Sprit2"));
  w->mnu_FileRecent_Click(1);
  ASSERT_NE(host->frame(), nullptr) << boxes.report();
  EXPECT_EQ(server.state().CurrentFolder, server.dataFolder("別"));
  EXPECT_EQ(server.lockedProject(server.user()), "Q80_丙");
}

// Logged in to one server, the File menu lists the projects opened on it (and the entries kept
// before the server was), never another server's: its 甲 is another project, or none here.
TEST_F(OpenCloseTest, TheRecentListShowsTheProjectsOfTheServerLoggedInTo) {
  const std::pair<const char*, const char*> entries[] = {{"甲", "OFFICE"}, {"乙", "(local)"}, {"丙", ""}, {"丁", "OFFICE"}};
  int n = 0;
  for (const auto& [name, serverName] : entries) {
    ++n;
    server.settings().set("DID8\\VIZ0", "Recent Files", "RecentFullPath" + std::to_string(n), name);
    server.settings().set("DID8\\VIZ0", "Recent Files", "RecentFileName" + std::to_string(n), name);
    if (*serverName) server.settings().set("DID8\\VIZ0", "Recent Files", "RecentServer" + std::to_string(n), serverName);
  }
  Frm_MAIN* w = start();
  QStringList shown;
  for (int k = 1; k <= 4; ++k)
    if (w->actions().isVisible("mnu_FileRecent(" + QString::number(k) + ")"))
      shown << w->actions().action("mnu_FileRecent(" + QString::number(k) + ")")->text();
  EXPECT_EQ(shown, (QStringList{"乙", "丙"}));
  // Opening a project records it with the server.
  select("甲");
  w->mnu_OPEN_Click();
  ASSERT_NE(host->frame(), nullptr) << boxes.report();
  EXPECT_EQ(recent(1), "甲");
  EXPECT_EQ(server.settings().get("DID8\\VIZ0", "Recent Files", "RecentServer1"), "(local)");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(OpenCloseTest, ARecentProjectDeletedSinceIsNotFound) {
  server.settings().set("DID8\\VIZ0", "Recent Files", "RecentFullPath1", "消えた");
  Frm_MAIN* w = start();
  boxes.expect({"確認", "ﾌｧｲﾙ名「消えた」は見つかりませんでした。"});
  w->mnu_FileRecent_Click(1);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(host->frame(), nullptr);
}

TEST_F(OpenCloseTest, NoRecentEntriesShowNoRecentItems) {
  Frm_MAIN* w = start();
  for (int n = 1; n <= 4; ++n) EXPECT_FALSE(w->actions().isVisible("mnu_FileRecent(" + QString::number(n) + ")"));
  EXPECT_FALSE(w->actions().isVisible("mnu_Sprit2"));
}

TEST_F(OpenCloseTest, ExitFromTheFrameLogsOutAndEndsTheProgram) {
  Frm_MAIN* w = start();
  select("乙");
  w->mnu_OPEN_Click();
  ASSERT_NE(host->frame(), nullptr);
  host->frame()->mnu_END_Click();
  flushDeletes();
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(host->manager(), nullptr);
  EXPECT_EQ(server.processingNumber(server.user()), -1);
  EXPECT_EQ(host->context().projectConn, nullptr);
}

// The end of the desktop session ends the program as its exit does: with a screen open the
// frame refuses as its close does and stays as it was (closing it later goes back to the project
// manager); without one the project's releases run, the user is logged out and the program ends,
// no project manager brought back. From the project manager it goes as the close box.
TEST_F(OpenCloseTest, TheEndOfTheSessionClosesAsTheExitDoesOrIsRefusedWhileAScreenIsOpen) {
  Frm_MAIN* w = start();
  select("乙");
  w->mnu_OPEN_Click();
  app::frame::MDIFrm_MENU* frame = host->frame();
  ASSERT_NE(frame, nullptr);
  auto* screen = new ui::Screen(QStringLiteral("Frm_G2"));
  frame->addScreen(screen)->show();
  {
    ui::ScriptedMessages said;
    said.expect({QStringLiteral("確認"), QStringLiteral("修正中の画面をすべて閉じてください"), ui::Icon::Exclamation});
    EXPECT_FALSE(host->closeAsTheSessionEnds());
    EXPECT_TRUE(said.verify()) << said.report();
  }
  flushDeletes();
  EXPECT_EQ(host->frame(), frame);
  tests::saveScreenshot(*frame, "MDIFrm_MENU_session_end_refused");
  EXPECT_EQ(ended, 0);
  EXPECT_EQ(server.lockedProject(server.user()), "Q80_乙");
  ASSERT_TRUE(screen->requestClose());
  flushDeletes();
  frame->mnu_CLOSE_Click();
  flushDeletes();
  ASSERT_NE(host->manager(), nullptr);
  EXPECT_EQ(ended, 0);

  select("乙");
  host->manager()->mnu_OPEN_Click();
  ASSERT_NE(host->frame(), nullptr);
  EXPECT_TRUE(host->closeAsTheSessionEnds());
  flushDeletes();
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(host->frame(), nullptr);
  EXPECT_EQ(host->manager(), nullptr);
  EXPECT_EQ(server.processingNumber(server.user()), -1);
  EXPECT_EQ(host->context().projectConn, nullptr);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// A dialog open over the program, a box being answered or a screen shown as one over the project
// manager (as the master screens are), holds what the user is doing, where neither window's own
// close can be reached: the end of the session is refused as the frame refuses it for an open
// screen, and the program goes on as it was, the dialog still open.
TEST_F(OpenCloseTest, TheEndOfTheSessionIsRefusedWhileADialogIsOpenOverTheProgram) {
  for (const bool inFrame : {false, true}) {
    SCOPED_TRACE(inFrame ? "a dialog over the frame" : "a screen shown as a dialog over the project manager");
    ended = 0;
    Frm_MAIN* w = start();
    QWidget* main = w;
    if (inFrame) {
      select("乙");
      w->mnu_OPEN_Click();
      ASSERT_NE(host->frame(), nullptr);
      main = host->frame();
    }
    const int number = server.processingNumber(server.user());
    bool refused = false;
    auto endTheSession = [&](QWidget* over) {
      ASSERT_TRUE(over->isVisible());
      ui::ScriptedMessages said;
      said.expect({QStringLiteral("確認"), QStringLiteral("修正中の画面をすべて閉じてください"), ui::Icon::Exclamation});
      refused = !host->closeAsTheSessionEnds();
      EXPECT_TRUE(said.verify()) << said.report();
      EXPECT_TRUE(over->isVisible());
    };
    if (inFrame) {
      // A real one of the frame's, reading the project's connection while it is shown.
      shell::dialogs::Frm_filejyouhou info(*host->context().projectConn, {}, main);
      ui::answerNextModal([&](QWidget* modal) {
        tests::saveScreenshot(*modal, "Frm_filejyouhou_session_end_refused");
        endTheSession(modal);
        info.reject();
      });
      info.exec();
    } else {
      auto* master = new ui::Screen(QStringLiteral("Frm_Master"), main);
      master->setWindowFlag(Qt::Dialog);
      master->setWindowModality(Qt::ApplicationModal);
      master->resize(400, 300);
      master->display();
      endTheSession(master);
      tests::saveScreenshot(*w, "Frm_MAIN_session_end_refused");
      ASSERT_TRUE(master->requestClose());
    }
    flushDeletes();
    EXPECT_TRUE(refused);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(server.processingNumber(server.user()), number);
    if (inFrame) {
      ASSERT_NE(host->frame(), nullptr);
      EXPECT_NE(host->context().projectConn, nullptr);
      EXPECT_EQ(server.lockedProject(server.user()), "Q80_乙");
      host->frame()->mnu_CLOSE_Click();
      flushDeletes();
    }
    EXPECT_NE(host->manager(), nullptr);
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    host.reset();
    flushDeletes();
  }
}

TEST_F(OpenCloseTest, TheEndOfTheSessionClosesTheProjectManagerAsItsCloseBoxDoes) {
  ASSERT_TRUE(start());
  EXPECT_EQ(server.processingNumber(server.user()), 0);
  EXPECT_TRUE(host->closeAsTheSessionEnds());
  flushDeletes();
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(host->manager(), nullptr);
  EXPECT_EQ(server.processingNumber(server.user()), -1);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

TEST_F(OpenCloseTest, ADoubleClickOnTheHeaderOpensNothing) {
  Frm_MAIN* w = start();
  emit w->vaSpread1->doubleClicked(0, 2);
  EXPECT_EQ(host->frame(), nullptr);
  emit w->vaSpread1->doubleClicked(rowOf("乙"), 2);
  EXPECT_NE(host->frame(), nullptr);
}

}  // namespace
}  // namespace estimator::project::manager::screens
