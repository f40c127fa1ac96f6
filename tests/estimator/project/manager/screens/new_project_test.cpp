// "新規作成" of the project manager: the dialog makes the project, the main frame opens on it and
// the project manager goes, as when a project is opened.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>

#include "estimator/project/new_project/screens/frm_new.h"
#include "estimator/app/frame/mdifrm_menu.h"
#include "estimator/project/project_open.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "tests/estimator/project/manager/screens/manager_fixture.h"

namespace estimator::project::manager::screens {
namespace {

class NewProjectCommand : public tests::ManagerFixture {};

TEST_F(NewProjectCommand, TheNewProjectOpensInTheFrame) {
  Frm_MAIN* w = start();
  w->mnu_NEW_Click();
  QPointer<new_project::screens::frmNew> dialog = tests::shownNewProjectDialog();
  ASSERT_TRUE(dialog);
  EXPECT_FALSE(w->isEnabled());  // the project manager waits for the dialog
  dialog->txtName->setText(QStringLiteral("新築工事"));
  dialog->ok();
  flushDeletes();
  EXPECT_TRUE(boxes.verify()) << boxes.report();

  app::frame::MDIFrm_MENU* frame = host->frame();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->windowTitle().endsWith(QStringLiteral("新築工事")));
  EXPECT_EQ(host->manager(), nullptr);
  EXPECT_EQ(server.state().ProjectDbName, "Q80_新築工事");
  // The creator's row keeps the project as being made while the frame shows it: nobody else
  // opens it until the creator closes it.
  EXPECT_EQ(server.processingNumber(server.user()), 3);
  EXPECT_EQ(server.lockedProject(server.user()), "Q80_新築工事");
  boxes.expect({QStringLiteral("確認"),
                QString::fromStdString("ユーザー名： ｢" + server.user() + "｣ が ｢物件データの新規作成中｣ です。"),
                ui::Icon::Exclamation});
  auto basic = server.basicInfo();
  EXPECT_FALSE(HaitaCommon_OpenCheck(basic, "佐藤", "Q80_新築工事", shell::ui_bridge::messagePrompt()));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  ASSERT_NE(host->context().projectConn, nullptr);
  EXPECT_EQ(host->context().projectConn->query("SELECT * FROM 物件排他 WHERE キー = 1").size(), 1u);
  EXPECT_EQ(server.basicInfo().query("SELECT 物件名 FROM DATATBL WHERE 物件名 = ?1", {std::string("新築工事")}).size(), 1u);
}

TEST_F(NewProjectCommand, CancellingTheDialogLeavesTheProjectManagerAsItWas) {
  Frm_MAIN* w = start();
  w->mnu_NEW_Click();
  QPointer<new_project::screens::frmNew> dialog = tests::shownNewProjectDialog();
  ASSERT_TRUE(dialog);
  dialog->cancel();
  flushDeletes();
  EXPECT_FALSE(dialog);
  EXPECT_TRUE(w->isEnabled());
  EXPECT_EQ(host->frame(), nullptr);
  EXPECT_EQ(host->manager(), w);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

}  // namespace
}  // namespace estimator::project::manager::screens
