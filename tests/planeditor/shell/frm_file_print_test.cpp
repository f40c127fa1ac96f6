#include "planeditor/shell/frm_file_print.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>

#include "planeditor/commands/plan_print.h"
#include "planeditor/commands/reference/reference_commands.h"
#include "planeditor/model/member_fills.h"
#include "planeditor/model/members.h"
#include "tests/planeditor/support/recording_status.h"
#include "planeditor/shell/frm_main.h"
#include "tests/planeditor/support/plan_data_fixture.h"
#include "tests/support/screenshot.h"
#include "tests/support/temp_dir.h"
#include "ui/testing/scripted_dialogs.h"
#include "ui/testing/scripted_messages.h"
#include "tests/support/pdf_page.h"
#include "tests/support/test_paths.h"
#include "tests/support/umask.h"

namespace planeditor::shell {
namespace {

namespace fs = std::filesystem;

class FilePrintTest : public ::testing::Test {
 protected:
  FilePrintTest() {
    folder_ = dir_.path() / "B01";
    tests::writePlanDataFixture(folder_);
    context_.start = {"/sys", folder_.string(), "B01"};
    EXPECT_FALSE(model::openEditor(context_).fatal.has_value());
    context_.plan.setLayerInfo(0, model::kGridLayer, true, true, true);
    for (int i = 0; i <= 4; ++i) context_.plan.addLine({2000.0 + 6000 * i, 1000}, {2000.0 + 6000 * i, 27000});
    for (int i = 0; i <= 3; ++i) context_.plan.addLine({1000, 3000.0 + 7000 * i}, {28000, 3000.0 + 7000 * i});
    window_ = std::make_unique<frmmain>(context_);
    window_->loadPlan();
    window_->resize(1200, 800);
    window_->show();
    QApplication::processEvents();
  }
  frmFilePrint* openDialog() {
    window_->actions().action(QStringLiteral("mnuFPrint"))->trigger();
    return window_->findChild<frmFilePrint*>();
  }
  // The reference drawing's print (command 116), answered OK, to the file the file dialog gives
  // (none: cancelled).
  void printTheReferenceTo(const QString& chosen) {
    window_->referenceDrawing().control->setViewArea({0, 0, 5000, 3000});
    ui::ScriptedMessages boxes;
    boxes.expect({"", "参照図面の印刷を行います。宜しいですか？", std::nullopt, ui::Buttons::OkCancel}, ui::Answer::Ok);
    ui::ScriptedDialogs dialogs;
    dialogs.expectSaveFile(chosen, QStringLiteral("pdf"));
    window_->manager().commandStart(116);
    QApplication::processEvents();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
  }

  tests::TempDir dir_;
  fs::path folder_;
  model::EditorContext context_;
  std::unique_ptr<frmmain> window_;
};

TEST(PrintArea, AScaleOf50PrintsAtOneFiftiethAndItsFrameIsThePaperTimes50) {
  const auto a = commands::scaleArea({100, 200}, 400, 277, 50);
  EXPECT_DOUBLE_EQ(a.factor, 1.0 / 50);
  EXPECT_EQ(a.frame, (platform::cad::Rect{100, 200, 100 + 400 * 50, 200 + 277 * 50}));
  const auto v = commands::viewArea({0, 0, 40000, 10000}, 400, 277);
  EXPECT_DOUBLE_EQ(v.factor, 0.01);
}

// Prints go on a landscape page, so the scale is worked out for that page whatever way the
// printer's own page stands: a printer not known here opens on the default page, upright. A view
// twice as high as wide then fills the page's height at the reference print's scale, and one
// twice as wide as high its width (the page is less than twice as wide as high); for a PDF file the page is A3 landscape.
TEST(PrintPage, TheScaleIsWorkedOutForThePagePrintedOn) {
  QStringList printers = QPrinterInfo::availablePrinterNames();
  printers.prepend(QStringLiteral("未接続のプリンタ"));
  printers.prepend(QString());
  for (const QString& name : printers) {
    SCOPED_TRACE(name.toStdString());
    QRectF page(0, 0, 400, 277);
    if (!name.isEmpty()) {
      QPrinter printer(QPrinterInfo::printerInfo(name));
      printer.setPageOrientation(QPageLayout::Landscape);
      page = printer.pageLayout().paintRect(QPageLayout::Millimeter);
    }
    EXPECT_EQ(printPageLayout(name.toStdString()).orientation(), QPageLayout::Landscape);
    const auto [w, h] = printablePaper(name.toStdString());
    EXPECT_NEAR(w, page.width(), 1e-6);
    EXPECT_NEAR(h, page.height(), 1e-6);
    const auto tall = commands::reference::printScale({0, 0, 1000, 2000}, w, h);
    ASSERT_TRUE(tall);
    EXPECT_NEAR(2000 * *tall, page.height(), 1e-6);
    EXPECT_LE(1000 * *tall, page.width());
    const auto wide = commands::reference::printScale({0, 0, 2000, 1000}, w, h);
    ASSERT_TRUE(wide);
    EXPECT_NEAR(2000 * *wide, page.width(), 1e-6) << "the width decides";
  }
}

// The printer setting's page turned upright: the printer's paper, or A3 for a PDF file, standing.
TEST(PrintPage, AnUprightSettingTurnsThePage) {
  QStringList printers = QPrinterInfo::availablePrinterNames();
  printers.prepend(QString());
  for (const QString& name : printers) {
    SCOPED_TRACE(name.toStdString());
    EXPECT_EQ(printPageLayout(name.toStdString(), true).orientation(), QPageLayout::Portrait);
    const auto [w, h] = printablePaper(name.toStdString(), true);
    const auto [lw, lh] = printablePaper(name.toStdString(), false);
    EXPECT_LT(w, h);
    EXPECT_GT(lw, lh);
  }
}

// The printer setting's dialog: the PDF file first, then the printers; the current setting
// preselected; what is chosen comes back.
TEST(PrinterSetupDialog, ShowsTheCurrentSettingAndGivesTheChoice) {
  frmPrinterSetup dialog({QStringLiteral("P1"), QStringLiteral("P2")}, {"P2", true, 3}, nullptr);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("プリンタ設定"));
  ASSERT_EQ(dialog.cmbPrinter->count(), 3);
  EXPECT_EQ(dialog.cmbPrinter->itemText(0), QStringLiteral("PDF ファイル"));
  EXPECT_EQ(dialog.cmbPrinter->currentText(), QStringLiteral("P2"));
  EXPECT_TRUE(dialog.optPortrait->isChecked());
  EXPECT_EQ(dialog.spnCopies->value(), 3);
  dialog.show();
  QApplication::processEvents();
  tests::saveScreenshot(dialog, "printer_setup_dialog");
  EXPECT_LE(dialog.width(), 1366);
  EXPECT_LE(dialog.height(), 768);
  EXPECT_EQ(dialog.chosen(), (PrintSetup{"P2", true, 3}));
  dialog.cmbPrinter->setCurrentIndex(0);
  dialog.optLandscape->setChecked(true);
  dialog.spnCopies->setValue(5);
  EXPECT_EQ(dialog.chosen(), (PrintSetup{"", false, 5}));
  // A printer no longer known starts on the PDF file.
  frmPrinterSetup gone({QStringLiteral("P1")}, {"P9", false, 1}, nullptr);
  EXPECT_EQ(gone.cmbPrinter->currentIndex(), 0);
}

TEST_F(FilePrintTest, AFigureBoxCarriesItsMarkBox) {
  frmFilePrint* dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  dialog->box(0, 3)->click();  // clear the column figure
  EXPECT_FALSE(dialog->box(1, 3)->isChecked());
  EXPECT_FALSE(dialog->box(1, 3)->isEnabled());
  dialog->box(0, 3)->click();
  EXPECT_TRUE(dialog->box(1, 3)->isChecked());
  EXPECT_TRUE(dialog->box(1, 3)->isEnabled());
}

TEST_F(FilePrintTest, ClearingAllBoxesLeavesNoMarkWithoutItsFigure) {
  frmFilePrint* dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  for (auto* b : dialog->findChildren<QPushButton*>())
    if (b->text() == QStringLiteral("ALL解除")) b->click();
  for (int k = 0; k < 9; ++k) {
    EXPECT_FALSE(dialog->box(0, k)->isChecked()) << k;
    EXPECT_FALSE(dialog->box(1, k)->isChecked()) << k;
    EXPECT_FALSE(dialog->box(1, k)->isEnabled()) << "a mark prints only with its figure, kind " << k;
    EXPECT_FALSE(dialog->box(2, k)->isChecked()) << k;
  }
  for (auto* b : dialog->findChildren<QPushButton*>())
    if (b->text() == QStringLiteral("ALL選択")) b->click();
  EXPECT_TRUE(dialog->box(1, 3)->isEnabled());
  EXPECT_TRUE(dialog->box(1, 3)->isChecked());
  window_->manager().cancelAll();
}

// What the page shows: the members as the dialog's boxes say (not as the screen shows them),
// a paper-white band under the titles that covers the plan there, the progress window while the
// page prints; afterwards the plan is shown as before.
TEST_F(FilePrintTest, ThePagePrintsTheMembersAsTheBoxesSayUnderAWhiteTitleBand) {
  const auto* floor = context_.currentFloor();
  ASSERT_NE(floor, nullptr);
  auto& plan = context_.plan;
  const std::string group = model::spGroupName(5, 1, "C", "C1");
  plan.addGroupHead(group);
  plan.setCurrentGroup(group);
  const int mark = floor->markLayerNo;
  plan.setLayerInfo(mark, plan.layerInfo(mark)->name, true, true, true);
  const auto text = plan.addText({2000, 3000}, "C1");
  plan.setLayerInfo(mark + 1, plan.layerInfo(mark + 1)->name, true, true, true);
  const auto figure = plan.addPoly({{1700, 2700}, {2300, 2700}, {2300, 3300}, {1700, 3300}}, true);
  for (const auto no : {text, figure}) {
    plan.setUserI2(no, model::kMemberKindOffset, 5);
    plan.setUserI4(no, model::kMemberIdOffset, 1);
  }
  plan.setCurrentGroup("");
  model::redrawSpFill(context_);
  const auto shownFills = [&] {
    int n = 0;
    for (const auto no : plan.groupElements(group))
      if (const auto* e = plan.element(no); e && e->type == platform::cad::ElementType::Fill && e->visible) ++n;
    return n;
  };
  ASSERT_EQ(shownFills(), 1);
  tests::planeditor::RecordingStatus status;
  context_.status = std::shared_ptr<model::StatusWindow>(&status, [](auto*) {});

  frmFilePrint* dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  dialog->box(0, 3)->click();  // no column figures (nor marks) on the page
  commands::PrintOptions options = dialog->options();
  options.mono = true;
  plan.setPaletteColor(12, 0x000000);
  const platform::cad::Rect view{0, 0, 30000, 28000};
  bool painted = false;
  const bool printed = commands::printPlan(
      context_, options, 400, 277, std::nullopt, view, [&](const platform::cad::Rect&, double, bool) {
        painted = true;
        EXPECT_FALSE(plan.element(figure)->visible);
        EXPECT_FALSE(plan.element(text)->visible);
        EXPECT_EQ(shownFills(), 0);
        int bands = 0;
        for (const auto& [no, e] : plan.elementMap())
          if (e.type == platform::cad::ElementType::Fill && e.group.empty() && e.fillRgb == 0xFFFFFF &&
              e.points.size() >= 4 && e.points[0].y < view.y1 - 200)
            ++bands;
        EXPECT_EQ(bands, 1) << "a white band under the titles";
        EXPECT_TRUE(status.shown);
        return true;
      });
  EXPECT_TRUE(printed);
  EXPECT_TRUE(painted);
  EXPECT_EQ(status.log, (std::vector<std::string>{"open ", "0 印刷中...しばらくお待ち下さい...", "close"}));
  EXPECT_TRUE(plan.element(figure)->visible);
  EXPECT_TRUE(plan.element(text)->visible);
  EXPECT_EQ(shownFills(), 1);

  // An ID the screen does not show is printed when its box is ticked.
  options.switches.flags[3] = {-1, -1, -1};
  const auto idCount = [&] {
    const auto layer = plan.layerInfo(std::string(model::kIdLayer));
    return layer ? plan.layerElements(layer->number).size() : 0u;
  };
  const auto idsBefore = idCount();
  int labels = -1;
  commands::printPlan(context_, options, 400, 277, std::nullopt, view, [&](const platform::cad::Rect&, double, bool) {
    labels = 0;
    for (const auto no : plan.layerElements(plan.layerInfo(std::string(model::kIdLayer))->number))
      labels += plan.element(no)->text == "(1)";
    return true;
  });
  EXPECT_EQ(labels, 1);
  EXPECT_EQ(idCount(), idsBefore);
  context_.status.reset();
  window_->manager().cancelAll();
}

TEST_F(FilePrintTest, TheVisibleAreaPrintsToAPdfAndLeavesThePlanAsItWas) {
  const auto elements = context_.plan.elementCount();
  const auto palette = context_.plan.header().palette;
  const auto next = context_.plan.nextNumber();
  frmFilePrint* dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  const QString pdf = QString::fromStdString((dir_.path() / "plan.pdf").string());
  dialog->setPdfFile(pdf);
  dialog->setMono(true);
  ui::ScriptedMessages boxes;
  boxes.expect({"印刷確認", "この設定で印刷を行います", ui::Icon::Question, ui::Buttons::OkCancel}, ui::Answer::Ok);
  dialog->confirm();
  EXPECT_TRUE(boxes.verify()) << boxes.report();
  EXPECT_EQ(window_->manager().depth(), 0);
  ASSERT_TRUE(fs::exists(pdf.toStdString()));
  EXPECT_EQ(context_.plan.elementCount(), elements);
  EXPECT_EQ(context_.plan.header().palette, palette);  // black and white never touches the palette
  EXPECT_GT(context_.plan.nextNumber(), next);           // the titles were there while printing
  // The page as people see it.
  const QImage page = tests::renderPdfPage(pdf, QStringLiteral("printed_plan_page"));
  ASSERT_FALSE(page.isNull());
  // White paper with black lines on it.
  EXPECT_EQ(page.pixelColor(2, 2), QColor(Qt::white));
  bool dark = false;
  for (int y = 0; y < page.height() && !dark; y += 2)
    for (int x = 0; x < page.width() && !dark; ++x) dark = page.pixelColor(x, y).lightness() < 100;
  EXPECT_TRUE(dark);
}

TEST_F(FilePrintTest, AScalePrintWaitsForItsOriginAndEnterTakesTheOrigin) {
  frmFilePrint* dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  const QString pdf = QString::fromStdString((dir_.path() / "scale.pdf").string());
  dialog->setPdfFile(pdf);
  dialog->setByScale(true, 100);
  ui::ScriptedMessages boxes;
  boxes.expect({"印刷確認"}, ui::Answer::Ok);
  dialog->confirm();
  EXPECT_EQ(window_->manager().depth(), 1);
  EXPECT_EQ(window_->guide(), QStringLiteral("印刷の基準点を入力してください。 Enter : 原点"));
  window_->manager().commandKeyPress(13);
  EXPECT_EQ(window_->manager().depth(), 0);
  EXPECT_TRUE(fs::exists(pdf.toStdString()));
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

// A scale that is no number above 0 is told before the print is asked for; the dialog stays
// as it was, waiting for a scale.
TEST_F(FilePrintTest, AScaleThatIsNoNumberAboveZeroIsToldAndTheDialogStays) {
  frmFilePrint* dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  dialog->setByScale(true, 50);
  auto* scale = dialog->findChild<QComboBox*>(QStringLiteral("cmbScale"));
  ASSERT_NE(scale, nullptr);
  for (const char* typed : {"0", "-50", "abc", "", "inf"}) {
    SCOPED_TRACE(typed);
    scale->setCurrentText(QString::fromUtf8(typed));
    ui::ScriptedMessages boxes;
    boxes.expect({"印刷", "縮尺を入力してください。"});
    dialog->confirm();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    EXPECT_EQ(window_->manager().depth(), 1);
    EXPECT_EQ(window_->guide(), QStringLiteral("ダイアログで物件情報を設定してください。"));
    EXPECT_TRUE(dialog->isVisible());
  }
  dialog->cancel();
}

// With no printer chosen a print goes to a PDF file asked for when it starts: a cancelled file
// dialog gives the print up quietly, no failure told, and a chosen file is printed.
TEST_F(FilePrintTest, CancellingThePdfFileEndsTheReferencePrintQuietly) {
  context_.printerName.clear();
  const QString pdf = QString::fromStdString((dir_.path() / "reference.pdf").string());
  for (const QString& chosen : {QString(), pdf}) {
    SCOPED_TRACE(chosen.isEmpty() ? "cancelled" : "chosen");
    printTheReferenceTo(chosen);
    EXPECT_EQ(window_->manager().depth(), 0);
    EXPECT_EQ(fs::exists(pdf.toStdString()), !chosen.isEmpty());
  }
}

// The plan's print the same way, over the visible area and at a scale from its origin: the
// command ends with nothing told, the plan as it was.
TEST_F(FilePrintTest, CancellingThePdfFileEndsThePlanPrintQuietly) {
  context_.printerName.clear();
  const auto elements = context_.plan.elementCount();
  for (const bool byScale : {false, true}) {
    SCOPED_TRACE(byScale ? "at a scale" : "the visible area");
    frmFilePrint* dialog = openDialog();
    ASSERT_NE(dialog, nullptr);
    dialog->setByScale(byScale, 100);
    ui::ScriptedMessages boxes;
    boxes.expect({"印刷確認"}, ui::Answer::Ok);
    ui::ScriptedDialogs dialogs;
    dialogs.expectSaveFile(QString(), QStringLiteral("pdf"));
    dialog->confirm();
    if (byScale) window_->manager().commandKeyPress(13);
    QApplication::processEvents();
    EXPECT_TRUE(boxes.verify()) << boxes.report();
    EXPECT_TRUE(dialogs.verify()) << dialogs.report();
    EXPECT_EQ(window_->manager().depth(), 0);
    EXPECT_EQ(context_.plan.elementCount(), elements);
  }
}

TEST_F(FilePrintTest, CancelEndsThePrintWithoutPrinting) {
  frmFilePrint* dialog = openDialog();
  ASSERT_NE(dialog, nullptr);
  dialog->cancel();
  EXPECT_EQ(window_->manager().depth(), 0);
}

// A print to a PDF file goes, unless the user picks another folder, into the set's folder of the
// server root: whatever the user's umask, the file is the group's to read and write there, as
// everything else the editor writes into its set; and a link another user put at the file's name
// is replaced, never written through.
TEST_F(FilePrintTest, APdfPrintedIntoTheSetIsTheGroupsWhateverTheUmask) {
  context_.printerName.clear();
  ASSERT_EQ(::chmod(folder_.c_str(), 02770), 0);
  const fs::path elsewhere = dir_.path() / "kept-elsewhere";
  struct Print {
    const char* name;
    std::function<void(const QString& pdf)> run;
  };
  const std::vector<Print> prints = {
      {"the plan's print",
       [&](const QString& pdf) {
         frmFilePrint* dialog = openDialog();
         ASSERT_NE(dialog, nullptr);
         dialog->setPdfFile(pdf);
         ui::ScriptedMessages boxes;
         boxes.expect({"印刷確認"}, ui::Answer::Ok);
         dialog->confirm();
         EXPECT_TRUE(boxes.verify()) << boxes.report();
       }},
      {"the reference's print", [&](const QString& pdf) { printTheReferenceTo(pdf); }},
  };
  for (const Print& print : prints) {
    for (const mode_t mask : {mode_t{022}, mode_t{077}}) {
      for (const bool link : {false, true}) {
        SCOPED_TRACE(std::string(print.name) + ", umask 0" + (mask == 022 ? "22" : "77") +
                     (link ? ", a link at the name" : ""));
        const fs::path file = folder_ / "B01.pdf";
        fs::remove(file);
        fs::remove(elsewhere);
        if (link) {
          std::ofstream(elsewhere) << "the user's own";
          fs::create_symlink(elsewhere, file);
        }
        {
          const tests::Umask umask(mask);
          print.run(QString::fromStdString(file.string()));
        }
        EXPECT_EQ(window_->manager().depth(), 0);
        struct stat st {};
        ASSERT_EQ(::lstat(file.c_str(), &st), 0);
        EXPECT_TRUE(S_ISREG(st.st_mode)) << "the link is replaced";
        EXPECT_EQ(st.st_mode & 0060, 0060u) << std::oct << (st.st_mode & 07777);
        EXPECT_GT(st.st_size, 0);
        if (link) {
          std::ifstream kept(elsewhere);
          EXPECT_TRUE(std::string(std::istreambuf_iterator<char>(kept), {}) == "the user's own")
              << "the file the link names is written through";
        }
      }
    }
  }
}

}  // namespace
}  // namespace planeditor::shell
