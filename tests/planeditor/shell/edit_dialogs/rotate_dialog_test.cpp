// The rotation dialog: each button's notice for the running command, both kinds ticked at
// first, "確定" closing it with its notice and "取消し" without one.
#include "planeditor/shell/edit_dialogs/rotate_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include "tests/support/screenshot.h"

namespace planeditor::shell::edit_dialogs {
namespace {

TEST(RotateDialog, EachButtonTellsTheCommandAndConfirmCloses) {
  std::vector<std::string> notices;
  frmEditSpRotate d(nullptr, [&](const std::string& n) { notices.push_back(n); });
  d.show();
  EXPECT_EQ(d.windowTitle(), "部材回転");
  EXPECT_TRUE(d.chkSp[0]->isChecked());
  EXPECT_TRUE(d.chkSp[1]->isChecked());
  EXPECT_EQ(d.chkSp[1]->text(), "柱回転");
  tests::saveScreenshot(d, "frmEditSpRotate");
  QTest::mouseClick(d.cmdRotate[0], Qt::LeftButton);
  QTest::mouseClick(d.cmdRotate[1], Qt::LeftButton);
  QTest::mouseClick(d.chkSp[1], Qt::LeftButton);
  EXPECT_FALSE(d.chkSp[1]->isChecked());
  d.cmdOK->click();
  EXPECT_EQ(notices, (std::vector<std::string>{commands::edit::kRotateLine, commands::edit::kRotate90,
                                               commands::edit::kRotateCheck, commands::kDlgOkEnd}));
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST(RotateDialog, CancelTellsNothing) {
  int notices = 0;
  frmEditSpRotate d(nullptr, [&](const std::string&) { ++notices; });
  d.show();
  d.cmdCancel->click();
  EXPECT_EQ(notices, 0);
  EXPECT_FALSE(d.isVisible());
}

}  // namespace
}  // namespace planeditor::shell::edit_dialogs
