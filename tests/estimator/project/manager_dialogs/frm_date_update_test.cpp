// The data information update dialog: a wrong date keeps it open, a right one writes the row.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "estimator/project/manager_dialogs/frm_date_update.h"
#include "tests/estimator/project/operations/operations_fixture.h"
#include "tests/support/screenshot.h"

namespace estimator::project::manager_dialogs {
namespace {

// Opens Frm_DateUpdate over one registered project and clicks OK twice in the same dialog, first
// with a day no calendar holds, then with a real one, and reads the register row back.
class FrmDateUpdateTest : public tests::OperationsFixture {
 protected:
  FrmDateUpdateTest() { server.addProject("甲", server.dataFolder("a"), "2020/01/01", "No.1"); }
};

TEST_F(FrmDateUpdateTest, AWrongDateStaysAndARightOneIsWritten) {
  Frm_DateUpdate dialog(services(), QStringLiteral("甲"), QStringLiteral("2020/01/01"), QStringLiteral("No.1"));
  dialog.show();
  EXPECT_EQ(dialog.windowTitle(), "ﾃﾞｰﾀ情報更新");
  tests::saveScreenshot(dialog, "Frm_DateUpdate");
  dialog.imDate1->setText(QStringLiteral("2020/02/31"));
  dialog.OK->click();
  // 0 is the result a dialog starts with, so the first OK has not accepted it.
  EXPECT_EQ(dialog.result(), 0);
  EXPECT_TRUE(shown("日付を正確に入力して下さい。"));
  dialog.imDate1->setText(QStringLiteral("2021/05/06"));
  dialog.imText1->setText(QStringLiteral("No.9"));
  dialog.OK->click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The row began as 2020/01/01 and No.1, so a field that was not written would show its old
  // value.
  const auto rows = basic.query("SELECT 更新日付, 物件管理番号 FROM DATATBL WHERE 物件名 = '甲'");
  EXPECT_EQ(rows[0].text("更新日付"), "2021/05/06");
  EXPECT_EQ(rows[0].text("物件管理番号"), "No.9");
}

}  // namespace
}  // namespace estimator::project::manager_dialogs
