// "新規作成(OCR入力)(&R)...": the OCR text file chosen, the new-project dialog in the OCR mode, and
// the made project filled from the file before the frame opens on it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <fstream>

#include "estimator/app/frame/mdifrm_menu.h"
#include "estimator/project/new_project/screens/frm_new.h"
#include "platform/text/cp932.h"
#include "tests/estimator/project/manager/screens/manager_fixture.h"
#include "tests/support/screenshot.h"

namespace estimator::project::manager::screens {
namespace {

// Runs the OCR command through the project manager's own action, then plays the user in the dialog
// it leaves open. Each file choice is answered by an entry queued in dialogs beforehand, and the
// command returns with the new-project dialog still showing. The project is made, filled and
// opened inside the dialog's ok(), so the imported rows can be looked for only after it, on the
// connection the host then holds. A file that fails to open costs the project its rows, not its
// frame.
class OcrNewProject : public tests::ManagerFixture {};

TEST_F(OcrNewProject, TheMadeProjectIsFilledFromTheFile) {
  const auto file = server.dir() / "ocr.txt";
  {
    // Each record is padded to 80 columns, here 8 + 72 and below 5 + 75. After the B9 mark come
    // four columns of 記号 and two of 階, so "F1   1" is read as "F1  " and " 1".
    std::string b9 = "B9F1   1" + std::string(72, ' ');
    std::string c9 = "C9TC1" + std::string(75, ' ');
    std::ofstream(file, std::ios::binary) << platform::text::utf8ToCp932(b9) << "\r\n" << platform::text::utf8ToCp932(c9) << "\r\n";
  }
  Frm_MAIN* w = start();
  ASSERT_TRUE(w->actions().isVisible("mnu_NEW_OCR"));
  EXPECT_EQ(w->actions().action("mnu_NEW_OCR")->text(), QStringLiteral("新規作成(OCR入力)(&R)..."));
  // A cancelled file choice opens nothing.
  dialogs.expectOpenFile(QString(), QStringLiteral("*.txt"));
  w->runCommand("mnu_NEW_OCR");
  EXPECT_EQ(tests::shownNewProjectDialog(), nullptr);

  dialogs.expectOpenFile(QString::fromStdString(file.string()), QStringLiteral("*.txt"));
  w->runCommand("mnu_NEW_OCR");
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  // A QPointer, since the dialog may be deleted once it is accepted.
  QPointer<new_project::screens::frmNew> dialog = tests::shownNewProjectDialog();
  ASSERT_TRUE(dialog);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("新規作成(OCR入力)"));
  dialog->txtName->setText(QStringLiteral("OCR工事"));
  tests::saveScreenshot(*dialog, "frmNew_ocr");
  dialog->ok();
  flushDeletes();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  ASSERT_NE(host->frame(), nullptr);
  EXPECT_TRUE(host->frame()->windowTitle().endsWith(QStringLiteral("OCR工事")));
  platform::db::Connection& p = *host->context().projectConn;
  const auto b = p.query("SELECT キー, ＳＥＱ, 区分Ｂ９, 記号, 階 FROM 基礎拾い");
  ASSERT_EQ(b.size(), 1u);
  // The values keep their column padding, so the blanks are part of what is compared.
  EXPECT_EQ(b[0].text("ＳＥＱ"), "   1");
  EXPECT_EQ(b[0].text("記号"), "F1  ");
  EXPECT_EQ(b[0].text("階"), " 1");
  EXPECT_EQ(p.query("SELECT * FROM 柱拾い").size(), 1u);
}

TEST_F(OcrNewProject, AFileThatCannotBeReadLeavesTheEmptyProjectOpen) {
  Frm_MAIN* w = start();
  dialogs.expectOpenFile(QString::fromStdString((server.dir() / "gone.txt").string()), QStringLiteral("*.txt"));
  w->runCommand("mnu_NEW_OCR");
  QPointer<new_project::screens::frmNew> dialog = tests::shownNewProjectDialog();
  ASSERT_TRUE(dialog);
  dialog->txtName->setText(QStringLiteral("空工事"));
  // Expected only now: choosing the missing file has shown no box, as it is first read when the
  // dialog is accepted. The message gives the file's name without its folder.
  boxes.expect({ui::kErrorTitle, QStringLiteral("ファイル「gone.txt」が開けません。"), ui::Icon::Critical});
  dialog->ok();
  flushDeletes();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  ASSERT_NE(host->frame(), nullptr);
  EXPECT_TRUE(host->context().projectConn->query("SELECT * FROM 基礎拾い").empty());
}

}  // namespace
}  // namespace estimator::project::manager::screens
