/*
 * Runs the login screen with typed servers, chosen users and passwords, partly through real key
 * and focus events. Checking a server fills Combo1 with its users, and OK checks server, user and
 * password. A success emits loggedIn, sets state.LoginUser and leaves a session for takeSession(),
 * while a cancel or the close box emits cancelled. The screen deletes itself on closing, so the
 * tests hold it through a QPointer. Message boxes are scripted beforehand, and verify() with
 * nothing expected shows that the screen stayed silent.
 */
#include "estimator/project/screens/frm_login.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include "estimator/project/login_check.h"
#include "tests/estimator/project/login/login_fixture.h"
#include "ui/testing/scripted_dialogs.h"
#include "ui/testing/scripted_messages.h"
#include "tests/support/screenshot.h"

using namespace estimator::project;
using estimator::project::screens::frm_Login;
using ui::ExpectedMessage;

namespace {

class FrmLoginTest : public tests::LoginFixture {
 protected:
  FrmLoginTest() {
    // The ini names (local), yet the screen opens with an empty server box. A proposal comes from
    // the settings, as FrmLoginProposedTest sets them.
    writeIni("[Common]\nServerDrive=C:\\\nServerName=(local)\n");
    addLogin("一郎", std::nullopt);
    addLogin("二郎", std::string("pw"));
  }
  // A loaded screen (it deletes itself when it closes; the pointer then turns null).
  QPointer<frm_Login> open() {
    auto* screen = new frm_Login(state, settings, iniFolder);
    // display() follows a successful load(); a failing load() has a test of its own, in which the
    // screen is not shown.
    EXPECT_TRUE(screen->load());
    screen->display();
    return screen;
  }
  void chooseServer(frm_Login* screen, const QString& server) {
    // Setting the text alone checks nothing, so serverValidate() is called by hand where no focus
    // change is played.
    screen->cmbSrv->setEditText(server);
    screen->serverValidate();
  }
  ui::ScriptedMessages boxes;
  ui::ScriptedDialogs dialogs;
};

TEST_F(FrmLoginTest, LoadProposesNoServerForLocalAndFillsUsersOnChoice) {
  QPointer<frm_Login> screen = open();
  EXPECT_EQ(screen->windowTitle(), "ログイン");
  EXPECT_EQ(screen->cmbSrv->currentText(), "");
  EXPECT_EQ(screen->Combo1->count(), 0);
  // Saved before the server is chosen, because the last user is picked when the list is filled.
  SaveReg_User(settings, "二郎");
  chooseServer(screen, "(local)");
  ASSERT_EQ(screen->Combo1->count(), 2);
  EXPECT_EQ(screen->Combo1->currentText(), "二郎");
  tests::saveScreenshot(*screen, "frm_Login");
  // Leaving the box again with the same server keeps what was chosen and typed.
  screen->txtPassword->setText("typed");
  chooseServer(screen, "(local)");
  EXPECT_EQ(screen->txtPassword->text(), "typed");
  // Another server empties the users and the password.
  boxes.expect({"確認", "サーバードライブが設定されていません。", ui::Icon::Critical});
  // BARE is refused for its missing server drive, and the refusal clears what belonged to (local).
  chooseServer(screen, "BARE");
  EXPECT_EQ(screen->Combo1->count(), 0);
  EXPECT_EQ(screen->txtPassword->text(), "");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  screen->close();
}

struct ScreenRefusal {
  const char* name;
  const char* server;
  const char* user;  // "" : none chosen
  const char* password;
  const char* text;
  const char* focus;  // objectName of the control that gets the focus
};

class FrmLoginRefusalTest : public FrmLoginTest, public ::testing::WithParamInterface<ScreenRefusal> {};

TEST_P(FrmLoginRefusalTest, MessageThenFocus) {
  const ScreenRefusal& c = GetParam();
  QPointer<frm_Login> screen = open();
  QApplication::setActiveWindow(screen);
  // (local) is validated first to fill the user list. The server under test is then put in as
  // plain text without validation, so the click on cmdOK is what finds it wanting.
  screen->cmbSrv->setEditText("(local)");
  screen->serverValidate();
  screen->cmbSrv->setEditText(c.server);
  // findText gives -1 for a name that is not in the list, here the empty one, and index -1 leaves
  // no user chosen.
  screen->Combo1->setCurrentIndex(screen->Combo1->findText(c.user));
  screen->txtPassword->setText(c.password);
  boxes.expect({"", c.text, ui::Icon::Critical, ui::Buttons::Ok});
  screen->cmdOK->click();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  ASSERT_TRUE(screen);  // still open
  EXPECT_FALSE(screen->loginCompleted());
  QWidget* focused = QApplication::focusWidget();
  // Stops the test on null, since the next line dereferences the widget. The window was made
  // active above so that a focus can be found.
  ASSERT_NE(focused, nullptr);
  const QWidget* owner = focused->objectName().isEmpty() ? focused->parentWidget() : focused;
  EXPECT_EQ(owner->objectName(), c.focus);
  screen->close();
}

// Each row spoils one step, so the text and the focused control belong to that step. 二郎 serves for
// the wrong password because 一郎 is stored without one.
const ScreenRefusal kScreenRefusals[] = {
    {"NoServer", "", "一郎", "", "サーバーが指定されていません。", "cmbSrv"},
    {"ServerNotAnswering", "GONE", "一郎", "", "指定したサーバーは、接続できません。", "cmbSrv"},
    {"NoDrive", "BARE", "一郎", "", "サーバードライブが設定されていません。", "cmbSrv"},
    {"NoUser", "(local)", "", "", "ユーザーが指定されていません。", "Combo1"},
    {"WrongPassword", "(local)", "二郎", "nope", "ﾊﾟｽﾜｰﾄﾞが正しくありません。もう一度入力してください !", "txtPassword"},
};

INSTANTIATE_TEST_SUITE_P(Steps, FrmLoginRefusalTest, ::testing::ValuesIn(kScreenRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrmLoginTest, UserInUseIsRefused) {
  {
    BasicInfoConnection b(root);
    b.conn().exec("INSERT INTO 排他共通 VALUES ('一郎', '', '', 0)");
  }
  liveElsewhere("一郎");  // logged in on another computer
  QPointer<frm_Login> screen = open();
  chooseServer(screen, "(local)");
  // The password box is left empty, which fits 一郎, so the use elsewhere is the reason left for a
  // refusal.
  screen->Combo1->setCurrentIndex(screen->Combo1->findText("一郎"));
  boxes.expect({"", "入力したユーザー名は使用中です。もう一度入力してください !", ui::Icon::Critical});
  screen->cmdOK->click();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  ASSERT_TRUE(screen);
  screen->close();
}

TEST_F(FrmLoginTest, LoginClosesTheScreenAndHandsOverTheSession) {
  QPointer<frm_Login> screen = open();
  QSignalSpy loggedIn(screen.data(), &frm_Login::loggedIn);
  QSignalSpy cancelled(screen.data(), &frm_Login::cancelled);
  // Declared outside the lambda so that the connection outlives the screen. It is taken during the
  // signal, while the screen still exists; after the login the screen closes and is deleted in the
  // next round of events.
  std::unique_ptr<BasicInfoConnection> session;
  QObject::connect(screen.data(), &frm_Login::loggedIn, [&] { session = screen->takeSession(); });
  chooseServer(screen, "(local)");
  screen->Combo1->setCurrentIndex(screen->Combo1->findText("二郎"));
  screen->txtPassword->setText("pw");
  screen->cmdOK->click();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(loggedIn.count(), 1);
  EXPECT_EQ(cancelled.count(), 0);
  EXPECT_EQ(state.LoginUser, "二郎");
  ASSERT_TRUE(session);
  EXPECT_TRUE(User_SessionIsLive(session->catalogue(), "二郎"));
  // One row: the login registered 二郎 and nobody else.
  EXPECT_EQ(query("SELECT * FROM 排他共通").size(), 1u);
  QApplication::processEvents();  // the closed screen is deleted
  EXPECT_FALSE(screen);
}

TEST_F(FrmLoginTest, CancelAndTheCloseBoxEndTheProgram) {
  QPointer<frm_Login> screen = open();
  QSignalSpy cancelled(screen.data(), &frm_Login::cancelled);
  screen->cmdCancel->click();
  EXPECT_EQ(cancelled.count(), 1);
  QPointer<frm_Login> again = open();
  QSignalSpy cancelled2(again.data(), &frm_Login::cancelled);
  again->close();
  EXPECT_EQ(cancelled2.count(), 1);
}

// The close box while a typed server still has the focus ends the program and asks that
// server nothing: what leaving the box checks is for going on to log in.
TEST_F(FrmLoginTest, TheCloseBoxChecksNoServerTyped) {
  QPointer<frm_Login> screen = open();
  QApplication::setActiveWindow(screen);
  screen->cmbSrv->setFocus(Qt::OtherFocusReason);
  QApplication::processEvents();
  QTest::keyClicks(screen->cmbSrv, "GONE");
  tests::saveScreenshot(*screen, "frm_Login_closing");
  QSignalSpy cancelled(screen.data(), &frm_Login::cancelled);
  // GONE brings up a box when the server box is left with Tab. None is scripted here, and the
  // event rounds afterwards give a delayed check the chance to show itself.
  screen->close();
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_EQ(cancelled.count(), 1);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// The control holding the focus (a combo box's line edit counts as its box).
QString focusName() {
  // No focus gives empty text, and so does a nameless widget without a parent.
  QWidget* focused = QApplication::focusWidget();
  if (!focused) return {};
  return focused->objectName().isEmpty() && focused->parentWidget() ? focused->parentWidget()->objectName()
                                                                     : focused->objectName();
}

// The first login as the run script leaves it: "(local)" proposed and "admin" remembered.
class FrmLoginProposedTest : public FrmLoginTest {
 protected:
  // Runs after the base constructor, so admin is the third user. Server and last user have to be
  // in the settings before a screen opens, because opening is when they are proposed.
  FrmLoginProposedTest() {
    addLogin("admin", std::string("secret"));
    settings.set(kSettingsApp, kServerGroupSection, kSelectServerKey, "(local)");
    SaveReg_User(settings, "admin");
  }
  QPointer<frm_Login> openActive() {
    QPointer<frm_Login> screen = open();
    // Key and focus checks need the active window, and the event round lets the focus settle
    // before a test reads it.
    QApplication::setActiveWindow(screen);
    QApplication::processEvents();
    return screen;
  }
};

TEST_F(FrmLoginProposedTest, TheProposedServerAndItsLastUserAreThereWhenTheScreenOpens) {
  // Opening checks the proposed server and lists its users with the last one of this computer
  // chosen: the password is all there is left to type.
  QPointer<frm_Login> screen = openActive();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(screen->cmbSrv->currentText(), "(local)");
  ASSERT_EQ(screen->Combo1->count(), 3);
  EXPECT_EQ(screen->Combo1->currentText(), "admin");
  EXPECT_EQ(focusName(), "txtPassword");
  tests::saveScreenshot(*screen, "frm_Login_proposed");
  // Leaving the server box as it stands changes nothing.
  screen->cmbSrv->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(screen->cmbSrv, Qt::Key_Tab);
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_EQ(screen->Combo1->currentText(), "admin");
  screen->txtPassword->setFocus(Qt::OtherFocusReason);
  QSignalSpy loggedIn(screen.data(), &frm_Login::loggedIn);
  QTest::keyClicks(screen->txtPassword, "secret");
  // Return in the password box does what OK does, so no button is clicked here.
  QTest::keyClick(screen->txtPassword, Qt::Key_Return);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(loggedIn.count(), 1);
  EXPECT_EQ(state.LoginUser, "admin");
  QApplication::processEvents();
}

TEST_F(FrmLoginProposedTest, AProposedServerThatDoesNotAnswerSaysNothingAtLoad) {
  // Replaces the (local) set by the fixture. A proposed server that fails stays in the box at
  // load, whereas a typed one is emptied out when the box is left.
  settings.set(kSettingsApp, kServerGroupSection, kSelectServerKey, "GONE");
  QPointer<frm_Login> screen = openActive();  // no box expected
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(screen->cmbSrv->currentText(), "GONE");
  EXPECT_EQ(screen->Combo1->count(), 0);
  EXPECT_EQ(focusName(), "cmbSrv");
  // Leaving the box says it, as for a server typed.
  boxes.expect({"確認", "指定したサーバーは、接続できません。", ui::Icon::Critical});
  QTest::keyClick(screen->cmbSrv, Qt::Key_Tab);
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  screen->close();
}

TEST_F(FrmLoginProposedTest, ReturnWithAWrongPasswordRefusesAndSelectsIt) {
  QPointer<frm_Login> screen = openActive();  // the password box has the focus
  QTest::keyClicks(screen->txtPassword, "wrong");
  boxes.expect({"", "ﾊﾟｽﾜｰﾄﾞが正しくありません。もう一度入力してください !", ui::Icon::Critical});
  // Key_Enter is the key of the number pad; Key_Return is played with the right password in
  // another test. The rejected text ends up selected, so typing again replaces it.
  QTest::keyClick(screen->txtPassword, Qt::Key_Enter);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  ASSERT_TRUE(screen);
  EXPECT_FALSE(screen->loginCompleted());
  EXPECT_EQ(focusName(), "txtPassword");
  EXPECT_EQ(screen->txtPassword->selectedText(), "wrong");
  screen->close();
}

TEST_F(FrmLoginProposedTest, ReturnOnTheCancelButtonCancels) {
  QPointer<frm_Login> screen = openActive();
  QSignalSpy cancelled(screen.data(), &frm_Login::cancelled);
  screen->cmdCancel->setFocus(Qt::OtherFocusReason);
  // Return must not fall through to OK: the password box is empty, so a login as admin would be
  // refused with an unscripted box and no cancel would come.
  QTest::keyClick(screen->cmdCancel, Qt::Key_Return);
  EXPECT_EQ(cancelled.count(), 1);
}

TEST_F(FrmLoginTest, TabFromATypedServerLandsOnItsUsers) {
  // No server proposed: the user types one and moves on; the list fills before the focus
  // would go back, so it stays on the list.
  QPointer<frm_Login> screen = open();
  QApplication::setActiveWindow(screen);
  screen->cmbSrv->setFocus(Qt::OtherFocusReason);
  QApplication::processEvents();
  QTest::keyClicks(screen->cmbSrv, "(local)");
  QTest::keyClick(screen->cmbSrv, Qt::Key_Tab);
  QApplication::processEvents();
  QApplication::processEvents();
  // These are 一郎 and 二郎 of the base fixture.
  EXPECT_EQ(screen->Combo1->count(), 2);
  EXPECT_EQ(focusName(), "Combo1");
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  screen->close();
}

TEST_F(FrmLoginTest, AnUnreachableServerRefusesEmptiesTheBoxAndKeepsTheFocus) {
  QPointer<frm_Login> screen = open();
  QApplication::setActiveWindow(screen);
  screen->cmbSrv->setFocus(Qt::OtherFocusReason);
  QApplication::processEvents();
  QTest::keyClicks(screen->cmbSrv, "GONE");
  // The title 確認 belongs to the check on leaving the box; a click on cmdOK shows the same text
  // with an empty title.
  boxes.expect({"確認", "指定したサーバーは、接続できません。", ui::Icon::Critical});
  QTest::keyClick(screen->cmbSrv, Qt::Key_Tab);
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(screen->Combo1->count(), 0);
  EXPECT_EQ(screen->cmbSrv->currentText(), "");
  EXPECT_EQ(focusName(), "cmbSrv");
  // The emptied box is left again: nothing more is said.
  QTest::keyClick(screen->cmbSrv, Qt::Key_Tab);
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  // Return there is OK: refused the same way, the focus staying in the box.
  screen->cmbSrv->setFocus(Qt::OtherFocusReason);
  QTest::keyClicks(screen->cmbSrv, "GONE");
  // One box is scripted, so Return may not check the server and then report it a second time
  // through OK. The title 確認 shows that the check of the server box is the one that answers.
  boxes.expect({"確認", "指定したサーバーは、接続できません。", ui::Icon::Critical});
  QTest::keyClick(screen->cmbSrv, Qt::Key_Return);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->cmbSrv->currentText(), "");
  EXPECT_EQ(focusName(), "cmbSrv");
  screen->close();
}

TEST_F(FrmLoginTest, IniWithoutItsKeysEndsTheProgram) {
  // Overwrites the ini of the fixture and leaves out ServerDrive, which is enough for load() to
  // fail.
  writeIni("[Common]\nServerName=(local)\n");
  auto* screen = new frm_Login(state, settings, iniFolder);
  boxes.expect({"", "ＩＮＩファイル取得エラー", std::nullopt, ui::Buttons::Ok});
  EXPECT_FALSE(screen->load());
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  // The screen was not displayed and closed, so it does not delete itself and the test has to.
  delete screen;
}

TEST_F(FrmLoginTest, LockClearingOpensOnlyAfterThePasswordCheck) {
  QPointer<frm_Login> screen = open();
  chooseServer(screen, "(local)");
  screen->Combo1->setCurrentIndex(screen->Combo1->findText("二郎"));
  screen->txtPassword->setText("wrong");
  boxes.expect({"", "ﾊﾟｽﾜｰﾄﾞが正しくありません。もう一度入力してください !", ui::Icon::Critical});
  // No dialog is scripted yet, so one opened in spite of the wrong password would be unexpected.
  screen->cmdExclusive->click();
  EXPECT_EQ(dialogs.pending(), 0);
  screen->txtPassword->setText("pw");
  dialogs.expectRun("dlg_ExclusiveClear", true);
  screen->cmdExclusive->click();
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_TRUE(query("SELECT * FROM 排他共通").empty());  // nobody logged in by it
  screen->close();
}

}  // namespace
