// The system login information: its lines, and the close button that resets the user's row.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "estimator/project/manager_dialogs/frm_sys_login.h"
#include "tests/estimator/project/folders/manager_server.h"
#include "tests/support/screenshot.h"
#include "ui/grid/grid.h"

namespace estimator::project::manager_dialogs {
namespace {

// Fills the server with seven users holding a project, opens Frm_SysLogin over it and checks the
// lines it lists and the callback its close button runs.
TEST(FrmSysLogin, ListsEveryUserAndResetsOnClose) {
  tests::ManagerServer server;
  for (int i = 0; i < 7; ++i) server.holds("利用者" + std::to_string(i), 1, "Q80_甲");
  auto basic = server.basicInfo();
  bool reset = false;
  Frm_SysLogin dialog(basic, QStringLiteral("(local)"), [&] { reset = true; });
  dialog.show();
  // The count is one more than the seven users entered above.
  EXPECT_EQ(dialog.LogDtaSpr->rowCount(), 8);
  EXPECT_EQ(dialog.LblServer->text(), "(local)");
  // The project stands without its Q80_ prefix and with two blanks after it.
  EXPECT_EQ(dialog.LogDtaSpr->text(2, 2), "甲  ");
  tests::saveScreenshot(dialog, "Frm_SysLogin");
  dialog.CmdClose->click();
  EXPECT_TRUE(reset);
}

}  // namespace
}  // namespace estimator::project::manager_dialogs
