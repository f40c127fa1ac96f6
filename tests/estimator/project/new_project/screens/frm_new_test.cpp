// The new-project dialog: its list of standards, the name box, and OK handing the made project
// to the project manager.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QTest>

#include "estimator/project/new_project/screens/frm_new.h"
#include "tests/support/server_fixture.h"
#include "ui/testing/scripted_messages.h"
#include "ui/testing/typing.h"
#include "tests/support/screenshot.h"

namespace {

namespace nd = estimator::project::new_project::screens;
namespace np = estimator::project::new_project;

// Runs the dialog against a fixture server with a plain widget as the manager. The context is
// built from the server, the state and the manager, so those members are declared before it.
class NewProjectDialog : public ::testing::Test {
 protected:
  NewProjectDialog() : state(f.state("admin")), ctx{state, f.catalogue(), &manager} {
    // Keeps each project handed over, so an empty list means the callback has not run. The lambda
    // captures the fixture and must not outlive it.
    ctx.created = [this](np::NewProjectResult&& r, np::Mode) { made.push_back(std::move(r)); };
    manager.show();
  }
  // No event loop runs between tests, so pending deleteLater calls are carried out here, while the
  // manager and the context still exist.
  ~NewProjectDialog() override { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

  tests::ServerFixture f;
  estimator::project::ConnectionState state;
  QWidget manager;
  nd::NewProjectDialogContext ctx;
  std::vector<np::NewProjectResult> made;
};

TEST_F(NewProjectDialog, CreatesTheProjectWithTheChosenStandardAndHandsItOver) {
  // QPointer turns null when the dialog is destroyed, which is how the tests tell a deleted dialog
  // from a hidden one.
  QPointer<nd::frmNew> dialog = nd::runNewProject(ctx);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("新規作成"));
  // The manager is disabled while the dialog is up and must be enabled again once it has gone.
  EXPECT_FALSE(manager.isEnabled());
  EXPECT_EQ(dialog->Cmb_KIJYUN->count(), 5);
  EXPECT_EQ(dialog->Cmb_KIJYUN->currentIndex(), 0);
  tests::saveScreenshot(*dialog, "frmNew");
  // Pasted text loses the characters a file name cannot hold; typed ones never get in.
  dialog->txtName->setText(QStringLiteral("新[1].物件"));
  EXPECT_EQ(dialog->txtName->text(), QStringLiteral("新1物件"));
  {
    // Scoped on its own so that these messages are checked before OK is pressed. '/' and '*' bring
    // one message each, in typing order, and 'A' goes in after them.
    ui::ScriptedMessages said;  // each said, with the characters a name cannot hold
    for (const char* refused : {"/", "*"})
      said.expect({ui::kConfirmTitle, QStringLiteral("「%1」は入力できません。\nこの欄には").arg(QString::fromUtf8(refused))});
    ui::typeText(QStringLiteral("/*A"), dialog->txtName);
    EXPECT_TRUE(said.verify()) << said.report();
  }
  EXPECT_EQ(dialog->txtName->text(), QStringLiteral("新1物件A"));
  dialog->txtNumber->setText(QStringLiteral("K-9"));
  dialog->Cmb_KIJYUN->setCurrentIndex(3);
  // Nothing is scripted: OK on a complete form is expected to ask and report nothing.
  ui::ScriptedMessages boxes;
  dialog->ok();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  // Carries out the deferred deletion now; without it the pointer below would still be set.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(dialog);
  EXPECT_TRUE(manager.isEnabled());
  ASSERT_EQ(made.size(), 1u);
  ASSERT_TRUE(made[0].project);
  // The database name is the project name behind the prefix "Q80_".
  EXPECT_EQ(made[0].dbName, "Q80_新1物件A");
  // Read back from the new database itself: list index 3, chosen above, is stored as standard code
  // 3.
  EXPECT_EQ(made[0].project->query("SELECT 計算基準コード FROM 物件概要２")[0].integer("計算基準コード"), 3);
}

// Closed by ｷｬﾝｾﾙ, by Escape or by its close box, the dialog gives the project manager back:
// Escape hid it without closing, and the manager stayed disabled with nothing over it.
TEST_F(NewProjectDialog, EveryWayOfLeavingGivesTheManagerBack) {
  const std::function<void(nd::frmNew&)> ways[] = {
      [](nd::frmNew& d) { d.cmdCancel->click(); },
      [](nd::frmNew& d) { QTest::keyClick(&d, Qt::Key_Escape); },
      [](nd::frmNew& d) { d.close(); },
  };
  for (std::size_t i = 0; i < std::size(ways); ++i) {
    SCOPED_TRACE(i);
    QPointer<nd::frmNew> dialog = nd::runNewProject(ctx);
    ASSERT_TRUE(dialog);
    EXPECT_FALSE(manager.isEnabled());
    ways[i](*dialog);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Either outcome is accepted, deleted or merely hidden, since what matters is that nothing is
    // left over the manager.
    EXPECT_FALSE(dialog && dialog->isVisible());
    EXPECT_TRUE(manager.isEnabled());
    EXPECT_TRUE(made.empty());
    // Removes a dialog that was only hidden before the next pass opens another. If it is already
    // gone the pointer is null and delete does nothing.
    delete dialog.data();
  }
}

// OK stops at the name check: one warning, no project made, and the dialog stays usable until it
// is cancelled.
TEST_F(NewProjectDialog, AnEmptyNameKeepsTheDialogOpen) {
  QPointer<nd::frmNew> dialog = nd::runNewProject(ctx);
  ui::ScriptedMessages boxes;
  boxes.expect({QString(), QStringLiteral("物件名称を入力してください。"), ui::Icon::Exclamation});
  dialog->ok();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  // Flushing deferred deletions first makes the next check meaningful: a dialog wrongly marked for
  // deletion would vanish here.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_TRUE(made.empty());
  dialog->cancel();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(dialog);
  EXPECT_TRUE(manager.isEnabled());
}

TEST_F(NewProjectDialog, EnterMovesFromTheNameToTheNumberToTheStandard) {
  QPointer<nd::frmNew> dialog = nd::runNewProject(ctx);
  // Keyboard focus takes effect in the active window, so the dialog is made active before focus is
  // set or tested.
  QApplication::setActiveWindow(dialog);
  dialog->txtName->setFocus();
  ui::pressKey(Qt::Key_Return, Qt::NoModifier, dialog->txtName);
  EXPECT_TRUE(dialog->txtNumber->hasFocus());
  // Shift+Enter moves nowhere.
  ui::pressKey(Qt::Key_Return, Qt::ShiftModifier, dialog->txtNumber);
  EXPECT_TRUE(dialog->txtNumber->hasFocus());
  ui::pressKey(Qt::Key_Return, Qt::NoModifier, dialog->txtNumber);
  EXPECT_TRUE(dialog->Cmb_KIJYUN->hasFocus());
  // The deletion this may leave pending is carried out by the fixture's destructor.
  dialog->cancel();
}

// The empty-name warning serves as proof that Enter reached OK, without creating a project.
TEST_F(NewProjectDialog, EnterInTheStandardPressesOK) {
  QPointer<nd::frmNew> dialog = nd::runNewProject(ctx);
  QApplication::setActiveWindow(dialog);
  dialog->Cmb_KIJYUN->setFocus();
  ui::ScriptedMessages boxes;
  // OK's first check answers: the name is still empty.
  boxes.expect({QString(), QStringLiteral("物件名称を入力してください。"), ui::Icon::Exclamation});
  ui::pressKey(Qt::Key_Return, Qt::NoModifier, dialog->Cmb_KIJYUN);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  ASSERT_TRUE(dialog);
  dialog->cancel();
}

}  // namespace
