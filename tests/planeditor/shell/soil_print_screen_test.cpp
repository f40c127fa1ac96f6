// Earthwork printing as the window runs it: the earthwork drawing made from a small plan, the
// print dialog from the menu, the page printed to a PDF file and looked at.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>

#include "planeditor/shell/earthwork/soil_print_dialog.h"
#include "planeditor/shell/frm_file_print.h"
#include "tests/planeditor/shell/earthwork_window.h"
#include "tests/support/screenshot.h"
#include "tests/support/pdf_page.h"
#include "tests/support/test_paths.h"
#include "ui/testing/scripted_dialogs.h"
#include "ui/testing/scripted_messages.h"

namespace planeditor::shell {
namespace {

namespace fs = std::filesystem;

// Drives earthwork printing from the menu to the finished PDF. Each test opens the print dialog
// through its menu action, sets what to print, and scripts the answer to the confirmation box
// before confirming, since the box comes up inside that call. The command manager's depth tells
// whether the print command is still running: 1 while it waits, 0 once it has ended. Copies of the
// element map taken beforehand show that printing leaves nothing behind in the drawing.
class SoilPrintScreenTest : public EarthworkWindowTest {
 protected:
  // Returns null when the menu action or the dialog is not found, so callers assert on the result
  // before using it. The dialog belongs to the window and is not the caller's to delete.
  earthwork::frmSoilPrint* openDialog() {
    QAction* print = window_->actions().action(QStringLiteral("mnuSoilA(1)"));
    if (print == nullptr) return nullptr;
    print->trigger();
    QApplication::processEvents();
    return window_->findChild<earthwork::frmSoilPrint*>();
  }
};

TEST_F(SoilPrintScreenTest, TheVisibleAreaPrintsToAPdfWithItsLegendAndLeavesTheDrawingAsItWas) {
  ASSERT_NE(context_.soil.groupElement("30#1"), 0) << "the roots were made";
  // Copied before the dialog opens, so that anything the dialog or the print adds and leaves in
  // the drawing shows up in the comparison at the end.
  const auto before = context_.soil.elementMap();
  earthwork::frmSoilPrint* dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(window_->manager().currentCommand(), 121);
  EXPECT_TRUE(dialog->chkOPTColor->isEnabled()) << "the roots give a legend";
  for (auto* box : dialog->chkKind) EXPECT_TRUE(box->isChecked());
  EXPECT_EQ(dialog->cmbDrwName->currentText(), QStringLiteral("3"));
  EXPECT_TRUE(dialog->optView->isChecked());
  tests::saveScreenshot(*dialog, "soil_print_dialog");
  // A size that is no number goes back to the last one.
  dialog->cmbDrwName->setCurrentText(QStringLiteral("x"));
  // Setting the text from code does not emit editingFinished, which Qt sends on Enter or loss of
  // focus, so the test emits it to have the entry checked.
  emit dialog->cmbDrwName->lineEdit()->editingFinished();
  EXPECT_EQ(dialog->cmbDrwName->currentText(), QStringLiteral("3"));
  // The size is the list's value as typed, a fraction too; 0 prints at 5.
  for (const auto& [text, size] : std::vector<std::pair<QString, double>>{{"2.5", 2.5}, {"0", 5}, {"7", 7}, {"1.25", 1.25}}) {
    dialog->cmbDrwName->setCurrentText(text);
    // The size is read only after this signal, as when a user leaves the box: "0" then gives 5,
    // while "1.25" stays 1.25.
    emit dialog->cmbDrwName->lineEdit()->editingFinished();
    EXPECT_DOUBLE_EQ(dialog->nameSize(), size) << text.toStdString();
  }
  const QString pdf = QString::fromStdString((dir_.path() / "soil.pdf").string());
  dialog->setPdfFile(pdf);
  // The full text, icon and buttons are checked once here; the other tests match the box by its
  // title alone.
  boxes.expect({"印刷確認", "この設定で印刷を行います。宜しいですか？", ui::Icon::Question, ui::Buttons::YesNo},
               ui::Answer::Yes);
  dialog->cmdOK->click();
  QApplication::processEvents();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(window_->manager().depth(), 0);
  ASSERT_TRUE(fs::exists(pdf.toStdString()));
  EXPECT_EQ(context_.soil.elementMap(), before) << "the name line, band and legend went again";
  const QImage page = tests::renderPdfPage(pdf, QStringLiteral("printed_soil_page"));
  ASSERT_FALSE(page.isNull());
  // Something in colour on the page: the fills and the legend.
  bool coloured = false;
  // Saturation runs from 0 to 255 and is 0 for black, white and grey, so plain lines and text
  // cannot pass for colour. Every second row is enough for filled areas, and the search stops at
  // the first hit.
  for (int y = 0; y < page.height() && !coloured; y += 2)
    for (int x = 0; x < page.width() && !coloured; ++x) coloured = page.pixelColor(x, y).saturation() > 100;
  EXPECT_TRUE(coloured);
}

// The printer setting (122) chooses the printer, the orientation and the copies; the earthwork
// print then goes on a page of that orientation.
TEST_F(SoilPrintScreenTest, ThePrinterSettingsOrientationIsThePrintsPage) {
  ui::ScriptedDialogs dialogs;
  PrintSetup chosen;
  chosen.portrait = true;
  chosen.copies = 2;
  // The scripted answer stands in for the setup dialog, so it must be in place before the menu
  // action is triggered.
  dialogs.expectRun(QStringLiteral("frmPrinterSetup"), std::optional<PrintSetup>(chosen));
  window_->actions().action(QStringLiteral("mnuSoilA(2)"))->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  // The choice is kept in the context, which is how it reaches a print dialog opened later.
  EXPECT_TRUE(context_.printPortrait);
  EXPECT_EQ(context_.printCopies, 2);
  EXPECT_EQ(context_.printerName, "");
  const auto [w, h] = window_->printablePaper();
  EXPECT_LT(w, h) << "an upright page";
  earthwork::frmSoilPrint* dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  const QString pdf = QString::fromStdString((dir_.path() / "upright.pdf").string());
  dialog->setPdfFile(pdf);
  boxes.expect({"印刷確認"}, ui::Answer::Yes);
  dialog->confirm();
  QApplication::processEvents();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  const QImage page = tests::renderPdfPage(pdf, QStringLiteral("printed_soil_upright"));
  ASSERT_FALSE(page.isNull());
  // The rendered page is checked too, since the paper size reported by the window does not prove
  // what went into the file.
  EXPECT_LT(page.width(), page.height());
}

TEST_F(SoilPrintScreenTest, AScalePrintWaitsForItsBasePointAndEnterTakesTheOrigin) {
  earthwork::frmSoilPrint* dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  const QString pdf = QString::fromStdString((dir_.path() / "scale.pdf").string());
  dialog->setPdfFile(pdf);
  dialog->optScale->setChecked(true);
  dialog->cmbScale->setCurrentText(QStringLiteral("100"));
  boxes.expect({"印刷確認"}, ui::Answer::Yes);
  dialog->confirm();
  // Yes does not end the command at a scale: it stays at depth 1 and asks for a base point, unlike
  // the visible-area print, which needs no further input.
  EXPECT_EQ(window_->manager().depth(), 1);
  EXPECT_EQ(window_->guide(), QStringLiteral("印刷の基準点を入力してください。 Enter : 原点"));
  // 13 is the Enter key, which takes the origin as the base point; the print then runs and the
  // command ends within this call.
  window_->manager().commandKeyPress(13);
  EXPECT_EQ(window_->manager().depth(), 0);
  EXPECT_TRUE(fs::exists(pdf.toStdString()));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// With no printer chosen the print asks for its PDF file: cancelled, the print is given up
// quietly over the visible area and at a scale, the drawing as it was.
TEST_F(SoilPrintScreenTest, CancellingThePdfFileEndsThePrintQuietly) {
  // No PDF file is set on the dialog in this test either, so the print has to ask for one.
  context_.printerName.clear();
  const auto before = context_.soil.elementMap();
  for (const bool byScale : {false, true}) {
    SCOPED_TRACE(byScale ? "at a scale" : "the visible area");
    earthwork::frmSoilPrint* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    (byScale ? dialog->optScale : dialog->optView)->setChecked(true);
    dialog->cmbScale->setCurrentText(QStringLiteral("100"));
    boxes.expect({"印刷確認"}, ui::Answer::Yes);
    // Made anew in each pass, so each way of printing must ask for the file itself.
    ui::ScriptedDialogs dialogs;
    dialogs.expectSaveFile(QString(), QStringLiteral("pdf"));
    dialog->confirm();
    // Only the scale print waits for a base point; without Enter it would never get as far as
    // asking for the file.
    if (byScale) window_->manager().commandKeyPress(13);
    QApplication::processEvents();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
    EXPECT_EQ(window_->manager().depth(), 0);
    // Both passes compare with the same copy, so something left by the first would fail the second
    // as well.
    EXPECT_EQ(context_.soil.elementMap(), before);
  }
}

TEST_F(SoilPrintScreenTest, NoIsBackToTheDialogAndCancelEndsWithoutPrinting) {
  earthwork::frmSoilPrint* dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  boxes.expect({"印刷確認"}, ui::Answer::No);
  dialog->confirm();
  // No ends neither the command nor the dialog, so the user can change the settings and confirm
  // again; only the cancel button below brings the depth to 0.
  EXPECT_EQ(window_->manager().depth(), 1);
  EXPECT_TRUE(dialog->isVisible());
  dialog->cmdCancel->click();
  QApplication::processEvents();
  EXPECT_EQ(window_->manager().depth(), 0);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

}  // namespace
}  // namespace planeditor::shell
