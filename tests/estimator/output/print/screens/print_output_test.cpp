// The print run through this machine's outputs: a batch of fake reports written to PDF without
// a window and read back with the poppler tools; a one-by-one run whose third preview is
// cancelled.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QTimer>

#include "estimator/output/print/screens/print_dialogs.h"
#include "estimator/output/print/screens/print_outputs.h"
#include "tests/estimator/output/print/fake_builder.h"
#include "tests/estimator/output/print/print_fixture.h"
#include "tests/estimator/output/print/screens/viewer_clicks.h"
#include "tests/platform/report/qt/pdf_tools.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/test_paths.h"
#include "ui/testing/scripted_messages.h"

namespace estimator::output::print::screens {
namespace {

using tests::report::runTool;

// Starts with an empty builder registry: a report can be made only after the test has registered a
// fake under its number and ticked its column.
class PrintOutputs : public tests::print::PrintProject {
 protected:
  void SetUp() override {
    PrintProject::SetUp();
    // A known starting zoom, so a test can see that a viewer's tool click has replaced it.
    guide.Guide_Write("画面", "ズーム", "85");
    db.exec("INSERT INTO 物件概要１ (キー, 工事名称) VALUES (1, ?)", {"試験工事"});
  }
  // Inserts one settings row with the date switch at 0 and each named column at 1. The names are
  // pasted into the statement because SQL cannot bind column names, and count must equal how many
  // there are: three columns with count 3 give "?, ?, ?, ?" and the values 0, 1, 1, 1.
  void tick(const std::string& columns, int count) {
    std::string marks = "?";
    std::vector<platform::db::Value> values{platform::db::val(0)};
    for (int i = 0; i < count; ++i) {
      marks += ", ?";
      values.push_back(platform::db::val(1));
    }
    db.exec("INSERT INTO 印刷情報 (日付有無, " + columns + ") VALUES (" + marks + ")", values);
  }
  // Gathers the fixture's own parts for a run, with a progress that shows nothing and the builders
  // the test has registered.
  PrintEnv env() { return PrintEnv{db, names, guide, prompt, progress, builders}; }
  BuilderRegistry builders;
  platform::progress::NullProgress progress;
  PrintState state;
};

TEST_F(PrintOutputs, ABatchToPdfHeadless) {
  // A page of the fake report holds 37 rows, so 50 rows take two pages and the three reports make
  // six.
  tests::print::registerFakes(builders, {6, 8, 19}, 50);
  tick("部位別集計表, 階別集計表, 計算書", 3);
  const QString pdf = QString::fromStdString((dir / "一式.pdf").string());
  // The batch is numbered straight through from here, so its six pages carry PAGE-5 to PAGE-10.
  state.firstPageNo = 5;
  PrintEnv e = env();
  QString error;
  ASSERT_TRUE(printBatchToPdf(e, state, pdf, &error)) << error.toStdString();
  EXPECT_EQ(state.batchPageCount, 6);

  const QString info = runTool("pdfinfo", {pdf});
  EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+6\\n"))) << info.toStdString();
  // 842 by 595 points is A4 in landscape.
  EXPECT_TRUE(info.contains("842 x 595 pts")) << info.toStdString();
  EXPECT_TRUE(info.contains("一式印刷"));
  const QString fonts = runTool("pdffonts", {pdf});
  // pdffonts prints two heading lines before the fonts, and mid(2) drops them.
  for (const QString& row : fonts.split('\n', Qt::SkipEmptyParts).mid(2)) {
    EXPECT_TRUE(row.contains("IPAMincho")) << row.toStdString();
    const QStringList cols = row.split(QRegularExpression("\\s+"), Qt::SkipEmptyParts);
    ASSERT_GE(cols.size(), 7);
    // Counted from the end because the type column can contain spaces. The last five fields are
    // emb, sub, uni and the two numbers of the object ID, so the fifth from the end says whether
    // the font is embedded.
    EXPECT_EQ(cols[cols.size() - 5], "yes") << row.toStdString();
  }
  const QStringList pages = runTool("pdftotext", {"-layout", pdf, "-"}).split('\f');
  ASSERT_GE(pages.size(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(pages[i].contains(QStringLiteral("PAGE-%1").arg(5 + i))) << i;
  // The last row of the first report. With 37 rows on its first page, row 50 has to be on the
  // second.
  EXPECT_TRUE(pages[1].contains(QRegularExpression("行50\\s+500")));
  const QString shots = (QString::fromUtf8(VUDADI_BINARY_DIR) + QStringLiteral("/screenshots"));
  ASSERT_TRUE(QDir().mkpath(shots));
  int rc = -1;
  runTool("pdftoppm", {"-png", "-r", "50", "-f", "1", "-l", "2", pdf, shots + "/print_batch_pdf"}, &rc);
  EXPECT_EQ(rc, 0);
}

TEST_F(PrintOutputs, NothingChosenWritesNoFile) {
  tests::print::registerFakes(builders, {6});
  tick("階別集計表", 1);  // no builder for 8
  const QString pdf = QString::fromStdString((dir / "none.pdf").string());
  PrintEnv e = env();
  EXPECT_FALSE(printBatchToPdf(e, state, pdf));
  EXPECT_FALSE(QFile::exists(pdf));
  // The pattern also matches names that go on after ".pdf", so a partly written file left beside
  // the target would be found too.
  EXPECT_EQ(QDir(QString::fromStdString(dir.path().string())).entryList({"*.pdf*"}, QDir::Files).size(), 0);
}

TEST_F(PrintOutputs, CancelInTheThirdPreviewStopsTheRun) {
  tests::print::registerFakes(builders, {0, 1, 2, 3}, 3);
  tick("物件概要, 部位別基準, エラーリスト, 階構成表", 4);
  QPrinter printer;
  ScreenOutput output(printer, {}, guide, prompt);
  std::vector<QString> shown;
  output.onPreview = [&](platform::report::qt::ReportPreview& p) {
    shown.push_back(p.windowTitle());
    // Sets the zoom on each viewer just before its tool is clicked. The click is what writes it to
    // the settings, where 85 stood before.
    p.setZoom(110);
    (shown.size() == 3 ? p.cancelAction() : p.nextAction())->trigger();
  };
  PrintEnv e = env();
  // Cancelling a preview is an ordinary end of the run, so the result is still true; the list of
  // titles shows that the fourth report was not opened.
  EXPECT_TRUE(Prt_Main(e, output, state));
  EXPECT_EQ(shown, (std::vector<QString>{"物件概要", "部位別基準リスト", "エラーリスト"}));
  EXPECT_EQ(guide.Guide_Read("画面", "ズーム"), "110") << "every tool click keeps the zoom";
  EXPECT_EQ(state.zoom, 110);
}

// "中止" of the printing progress, answered Yes, aborts the batch's job without a message; the
// pages are printed only once every report is made.
TEST_F(PrintOutputs, StoppingABatchOnThePrinterAbortsItsJobUnsaid) {
  // Three full pages for each of the two reports, so the batch has six pages, which is the maximum
  // expected of the bar.
  tests::print::registerFakes(builders, {6, 8}, 3 * 37);
  tick("部位別集計表, 階別集計表", 2);
  const QString pdf = QString::fromStdString((dir / "stopped.pdf").string());
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdf);
  ScreenOutput output(printer, {}, guide, prompt);
  state.batch = 1;
  state.output = OutputKind::Printer;
  state.printOrder = {8, 6};
  int maximum = 0;
  bool stopped = false;
  ui::ScriptedMessages boxes;
  boxes.expect({ui::kConfirmTitle, QStringLiteral("処理を中止しますか"), ui::Icon::None, ui::Buttons::YesNo}, ui::Answer::Yes);
  // Prt_Main does not return until the run is over, so the button has to be pressed from a timer.
  // With a zero interval it fires whenever the run lets events through.
  QTimer press;
  QObject::connect(&press, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<Frm_ActProgress*>(w); f && f->isVisible() && f->bar->value() >= 1 && !stopped) {
        // Set before the click, because the click opens the question and the timer may fire again
        // while that is being answered. Without this order the button could be pressed twice.
        stopped = true;
        maximum = f->bar->maximum();
        f->stopButton->click();
      }
  });
  press.start(0);
  PrintEnv e = env();
  // A stop the user has confirmed is not an error: the run still returns true and prompt stays
  // empty.
  EXPECT_TRUE(Prt_Main(e, output, state));
  press.stop();
  EXPECT_TRUE(stopped);
  EXPECT_EQ(maximum, 6) << "the bar runs over the batch's pages";
  EXPECT_TRUE(prompt.shown.empty()) << (prompt.shown.empty() ? "" : prompt.shown[0].text);
  EXPECT_TRUE(boxes.verify()) << boxes.report();
}

}  // namespace
}  // namespace estimator::output::print::screens

namespace estimator::output::print::screens {
namespace {

namespace core = platform::report::core;

// Runs the fake report into a collector, with no printer or viewer, so a test can have finished
// pages to print. 6 * 37 rows give six pages.
std::vector<core::Page> fakePages(int rows) {
  tests::report::FakeReport r;
  r.rows = rows;
  core::PageCollector pages;
  core::runReport(core::parseLayout(tests::report::kFakeLayout, "fake"), r, pages);
  // The vector is a member of a local object, which a return statement would copy, so it is moved
  // out explicitly.
  return std::move(pages.pages);
}

// Returns -1 when pdfinfo reports no page count, for example when the file is missing, so a
// failure cannot match an expected number.
int pdfPages(const QString& pdf) {
  const QString info = runTool("pdfinfo", {pdf});
  const auto m = QRegularExpression("Pages:\\s+(\\d+)").match(info);
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

TEST_F(PrintOutputs, ThePrintToolPrintsTheChosenRange) {
  const QString pdf = QString::fromStdString((dir / "range.pdf").string());
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdf);
  ScreenOutput output(printer, {}, guide, prompt);
  const std::vector<core::Page> pages = fakePages(6 * 37);
  ASSERT_EQ(pages.size(), 6u);
  // Both ends of the range are printed: pages 2 to 4 are three pages. They keep the numbers they
  // had in the report, so the file begins with PAGE-2.
  ASSERT_TRUE(output.printPages(pages, 2, 4, QStringLiteral("一式印刷")));
  ASSERT_TRUE(output.eachEnd(state));  // a file printed into is one document, ended with the run
  EXPECT_EQ(pdfPages(pdf), 3);
  const QStringList text = runTool("pdftotext", {"-layout", pdf, "-"}).split('\f');
  ASSERT_GE(text.size(), 3);
  EXPECT_TRUE(text[0].contains("PAGE-2"));
  EXPECT_TRUE(text[2].contains("PAGE-4"));
  EXPECT_TRUE(runTool("pdfinfo", {pdf}).contains("842 x 595 pts")) << "A4 landscape on the printer too";
}

TEST_F(PrintOutputs, TheProgressCanAbortAPrintingJob) {
  const QString pdf = QString::fromStdString((dir / "abort.pdf").string());
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdf);
  platform::report::qt::setUpReportPrinter(printer, "x");
  std::vector<int> seen;
  // The callback is given a page's number before that page is printed, and returning false stops
  // the job there. It therefore sees 1, 2 and 3, while only two pages are counted as printed.
  platform::report::qt::PrinterSink sink(printer, 0, 0, [&](int page) {
    seen.push_back(page);
    return page < 3;
  });
  tests::report::FakeReport r;
  // Ten pages, so the stop at the third falls well before the report's own end.
  r.rows = 10 * 37;
  const core::RunResult res = core::runReport(core::parseLayout(tests::report::kFakeLayout, "fake"), r, sink);
  EXPECT_TRUE(res.cancelled);
  EXPECT_EQ(res.pages, 2);
  // A cancelled report still gets its closing call, and gets it once.
  EXPECT_EQ(r.ends, 1);
  EXPECT_TRUE(sink.aborted());
  EXPECT_FALSE(sink.finish());
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

// The page dialog of a report's own viewer ends at that report's last page. The batch's page
// count stays in the print state after a batch, and a viewer opened afterwards outside any batch
// (the hand take-off sheet's, the pile lists') must not offer that count instead.
TEST_F(PrintOutputs, AViewerAfterABatchOffersItsOwnPages) {
  state.batch = 1;  // the last run was a batch of three pages
  state.batchPageCount = 3;
  QPrinter printer;
  ScreenOutput output(printer, {}, guide, prompt);
  // Six pages against the three left over from the batch, so the two counts cannot be confused.
  tests::print::FakeBuilder builder(6 * 37, false, false);
  PrintJob job{db, state, names};
  // No run goes before the viewer here, so the test has to prepare the builder itself.
  ASSERT_TRUE(builder.prepare(job));
  // Both start at -1, so the checks below fail if the page dialog never opens.
  int last = -1, maximum = -1;
  output.onPreview = [&](platform::report::qt::ReportPreview& p) {
    // Has to be set before the print action, which blocks while the modal page dialog is open. The
    // timer fires inside that dialog, reads its last page and rejects it, so nothing is printed
    // and the action returns.
    QTimer::singleShot(0, [&] {
      if (auto* d = qobject_cast<Frm_PageSelect*>(QApplication::activeModalWidget())) {
        last = d->Pend->value();
        maximum = d->Pend->maximum();
        d->reject();
      }
    });
    p.printAction()->trigger();
    p.cancelAction()->trigger();
  };
  output.preview(QStringLiteral("手拾い計算書"), builder, state, false);
  EXPECT_EQ(last, 6);
  EXPECT_EQ(maximum, 6);
}

// The print dialog runs the reports under the busy pointer; a viewer the user reads and works in
// shows the ordinary one, its page dialog too, and the busy pointer is back once it closes.
struct PointerCase {
  const char* name;
  // 0 opens a viewer for the single report, 1 opens the viewer of the whole batch.
  int batch;
};

class PrintOutputsPointer : public PrintOutputs, public ::testing::WithParamInterface<PointerCase> {};

TEST_P(PrintOutputsPointer, TheViewerShowsTheOrdinaryPointer) {
  // No override counts as the arrow, so a viewer may either remove the busy pointer or put an
  // arrow over it; both pass.
  const auto pointer = [] {
    const QCursor* c = QGuiApplication::overrideCursor();
    return c ? c->shape() : Qt::ArrowCursor;
  };
  tests::print::registerFakes(builders, {6}, 50);
  tick("部位別集計表", 1);
  state.batch = GetParam().batch;
  state.printOrder = {6};
  QPrinter printer;
  ScreenOutput output(printer, {}, guide, prompt);
  // Takes three samples in order: in the viewer, in its page dialog through the timer, and in the
  // viewer again once the dialog has been rejected.
  std::vector<Qt::CursorShape> seen;
  output.onPreview = [&](platform::report::qt::ReportPreview& p) {
    seen.push_back(pointer());
    QTimer::singleShot(0, [&] {
      seen.push_back(pointer());
      if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) d->reject();
    });
    p.printAction()->trigger();  // the page dialog, cancelled
    seen.push_back(pointer());
    p.cancelAction()->trigger();
  };
  // Qt keeps override cursors on a stack. This entry belongs to the test, and the run has to leave
  // it on top when it returns.
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);  // the print dialog's, while the run works
  PrintEnv e = env();
  Prt_Main(e, output, state);
  const Qt::CursorShape after = pointer();
  const QCursor* left = QGuiApplication::overrideCursor();
  // Takes off the test's own entry. If the run has removed as many as it added, none is left. The
  // stack serves the whole application, so a leftover would carry over into later tests.
  QGuiApplication::restoreOverrideCursor();
  EXPECT_EQ(seen, (std::vector<Qt::CursorShape>{Qt::ArrowCursor, Qt::ArrowCursor, Qt::ArrowCursor}))
      << "the viewer, its page dialog, the viewer again";
  EXPECT_EQ(after, Qt::WaitCursor) << "the run's busy pointer is back after the viewer";
  EXPECT_NE(left, nullptr);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "nothing else left on the pointer";
}

INSTANTIATE_TEST_SUITE_P(Viewers, PrintOutputsPointer,
                         ::testing::Values(PointerCase{"OneReportsViewer", 0}, PointerCase{"TheBatchViewer", 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Reports printed one by one on a printer that writes a file (the print dialog's PDF output) all
// go into that file, in order, each after the one before: by the printer output, and by the
// previews' print tool.
TEST_F(PrintOutputs, ReportsPrintedOneByOneIntoAFileAreAllInIt) {
  // Two pages for each of the three reports, so six in the file. A printer that began the file
  // anew for each report would leave only two.
  tests::print::registerFakes(builders, {6, 8, 19}, 50);
  tick("部位別集計表, 階別集計表, 計算書", 3);
  struct Case {
    const char* what;
    OutputKind output;
  } cases[] = {{"printer output", OutputKind::Printer}, {"each preview printed", OutputKind::Screen}};
  for (const Case& c : cases) {
    // Named after the case, so the second way of printing does not write over the first one's
    // file.
    const QString pdf = QString::fromStdString((dir / (std::string(c.what) + ".pdf")).string());
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    {
      // The output is destroyed at the end of this block, before the file is read.
      ScreenOutput output(printer, {}, guide, prompt);
      // On the screen path each viewer prints its whole report and then moves on, which puts
      // several print calls into the one file.
      output.onPreview = [&](platform::report::qt::ReportPreview& p) {
        EXPECT_TRUE(output.printPages(p.pages(), 1, p.pageCount(), p.windowTitle())) << c.what;
        p.nextAction()->trigger();
      };
      state.output = c.output;
      PrintEnv e = env();
      ASSERT_TRUE(Prt_Main(e, output, state)) << c.what;
    }
    EXPECT_EQ(pdfPages(pdf), 6) << c.what << ": two pages of each report";
    const QStringList text = runTool("pdftotext", {"-layout", pdf, "-"}).split('\f');
    ASSERT_GE(text.size(), 6) << c.what;
    EXPECT_TRUE(text[0].contains("PAGE-1") && text[1].contains("PAGE-2")) << c.what;
    // Index 2 is the first page of the second report and index 5 the last page of the third, so
    // the numbers begin again at 1 with each report.
    EXPECT_TRUE(text[2].contains("PAGE-1") && text[5].contains("PAGE-2")) << c.what << ": each report numbered on its own";
    if (c.output == OutputKind::Printer) {
      const QString shots = QString::fromUtf8(VUDADI_BINARY_DIR) + QStringLiteral("/screenshots");
      ASSERT_TRUE(QDir().mkpath(shots));
      int rc = -1;
      // Pages 2 and 3 are the end of the first report and the start of the second, which is where
      // the joining shows.
      runTool("pdftoppm", {"-png", "-r", "40", "-f", "2", "-l", "3", pdf, shots + "/print_each_into_one_file"}, &rc);
      EXPECT_EQ(rc, 0);
    }
  }
  EXPECT_TRUE(prompt.shown.empty());
}

// Printing a report one by one, the progress form's bar runs to the report's page count and shows
// the page being printed.
TEST_F(PrintOutputs, TheProgressBarCountsTheReportsPages) {
  tests::print::registerFakes(builders, {6, 8}, 3 * 37);
  tick("部位別集計表, 階別集計表", 2);
  const QString pdf = QString::fromStdString((dir / "progress.pdf").string());
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdf);
  ScreenOutput output(printer, {}, guide, prompt);
  state.output = OutputKind::Printer;
  // Holds the caption with the bar's maximum and value, so a page counted under the wrong report
  // would show.
  std::vector<std::pair<std::string, std::pair<int, int>>> seen;  // caption, (maximum, value) once printing
  QTimer sample;
  // Prt_Main blocks, so the form is watched from a zero-interval timer that fires whenever the run
  // lets events through. A bar still at 0 has not begun to print and is passed over.
  QObject::connect(&sample, &QTimer::timeout, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<Frm_ActProgress*>(w); f && f->isVisible() && f->bar->value() > 0) {
        const std::pair<std::string, std::pair<int, int>> now{f->line1->text().toStdString(), {f->bar->maximum(), f->bar->value()}};
        // The timer can fire several times during one page, so a sample equal to the last one is
        // dropped and each page leaves one entry.
        if (seen.empty() || seen.back() != now) seen.push_back(now);
      }
  });
  sample.start(0);
  PrintEnv e = env();
  ASSERT_TRUE(Prt_Main(e, output, state));
  sample.stop();
  const std::string first = "部位別集計表　印刷中", second = "階別集計表　印刷中";
  const std::vector<std::pair<std::string, std::pair<int, int>>> expected{
      {first, {3, 1}}, {first, {3, 2}}, {first, {3, 3}}, {second, {3, 1}}, {second, {3, 2}}, {second, {3, 3}}};
  EXPECT_EQ(seen, expected);
}

TEST_F(PrintOutputs, ABatchStreamsToThePrinter) {
  // 50 rows make two pages, so the two reports give a batch of four.
  tests::print::registerFakes(builders, {6, 8}, 50);
  tick("部位別集計表, 階別集計表", 2);
  const QString pdf = QString::fromStdString((dir / "printer.pdf").string());
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdf);
  ScreenOutput output(printer, {}, guide, prompt);
  state.batch = 1;
  state.output = OutputKind::Printer;
  state.printOrder = {8, 6};
  PrintEnv e = env();
  ASSERT_TRUE(Prt_Main(e, output, state));
  EXPECT_EQ(state.batchPageCount, 4);
  EXPECT_EQ(pdfPages(pdf), 4);
}

// On the printer a report's pages, and the whole batch, wait in work files of the run before
// they print. Where those cannot be made, or the disk fills while the batch is gathered, nothing
// is printed and the cause is said under the report's name.
TEST_F(PrintOutputs, PagesThatCannotWaitOnTheDiskPrintNothingAndTheCauseIsSaid) {
  // Thirty pages for each report, enough that one report's pages stay under the file size limit
  // set below while those of the batch go over it.
  tests::print::registerFakes(builders, {6, 8}, 30 * 37);
  tick("部位別集計表, 階別集計表", 2);
  // said holds the beginnings of the messages in the order they are shown, one entry for each
  // message expected.
  struct Case {
    const char* what;
    int batch;
    bool folderMissing;
    std::vector<std::string> said;
  };
  const std::string noFolder = "\n印刷する頁の一時ファイルを作れませんでした。\n「gone」が見つかりません。";
  // One by one, the run goes on after a failure, so both reports are named. A batch ends at its
  // first failure: with no folder that is the first report, with a full disk the second, as the
  // first still fitted.
  const Case cases[] = {
      {"one by one, no temporary folder", 0, true,
       {"「部位別集計表」を作成できませんでした。" + noFolder, "「階別集計表」を作成できませんでした。" + noFolder}},
      {"a batch, no temporary folder", 1, true, {"「部位別集計表」を作成できませんでした。" + noFolder}},
      {"a batch filling the disk", 1, false, {"「階別集計表」を作成できませんでした。\n印刷する頁を一時ファイルに書き出せませんでした。\n「"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case has its own temporary folder. The PDF goes to dir instead, so whatever is found in
    // this folder at the end must be a work file.
    const tests::TempDir temp;
    const tests::TemporaryFolderAt at(c.folderMissing ? temp / "gone" : temp.path());
    const QString pdf = QString::fromStdString((dir / "not printed.pdf").string());
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    prompt.shown.clear();
    {
      ScreenOutput output(printer, {}, guide, prompt);
      // The cases share the fixture's state, so it is reset to keep the previous run's values out
      // of this one.
      state = PrintState{};
      state.batch = c.batch;
      state.output = OutputKind::Printer;
      state.printOrder = {6, 8};
      // a report's pages fit, the batch's do not
      const tests::FileSizeLimit limit(c.folderMissing ? RLIM_INFINITY : 100000);
      PrintEnv e = env();
      Prt_Main(e, output, state);
    }
    ASSERT_EQ(prompt.shown.size(), c.said.size());
    // rfind with position 0 tests for a beginning. The disk case stops at an opening bracket, so
    // whatever name follows it is left open.
    for (std::size_t i = 0; i < c.said.size(); ++i)
      EXPECT_EQ(prompt.shown[i].text.rfind(c.said[i], 0), 0u) << prompt.shown[i].text;
    EXPECT_FALSE(QFile::exists(pdf)) << "no page printed";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.path()), {}), 0) << "no work file left";
  }
}

}  // namespace
}  // namespace estimator::output::print::screens

namespace estimator::output::print::screens {
namespace {

TEST_F(PrintOutputs, TheSwitchModesBatchViewerStaysOpenBesideTheOthers) {
  tests::print::registerFakes(builders, {6}, 50);
  tick("部位別集計表", 1);
  QPrinter printer;
  // Declared outside the block because the viewer, and the callback that counts here, outlive the
  // output.
  int closed = 0;
  {
    ScreenOutput output(printer, {}, guide, prompt);
    // In this mode the run does not wait for the viewer, so no onPreview is set and the test looks
    // for the open window itself.
    output.switchMode = true;
    output.batchViewerClosed = [&] { ++closed; };
    state.batch = 1;
    state.printOrder = {6};
    PrintEnv e = env();
    ASSERT_TRUE(Prt_Main(e, output, state));
  }
  EXPECT_TRUE(state.batchViewerOpen) << "the run returned with the viewer open";
  platform::report::qt::ReportPreview* viewer = nullptr;
  // The test holds no pointer to the viewer, so it searches the application's top-level windows
  // for a visible one.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* p = qobject_cast<platform::report::qt::ReportPreview*>(w); p && p->isVisible()) viewer = p;
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->pageCount(), 2);
  EXPECT_EQ(viewer->nextAction(), nullptr);
  viewer->cancelAction()->trigger();
  // An object given to deleteLater is deleted only when its event is handled, and no event loop is
  // running here. Sending those events by hand lets the closing finish before the checks.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(state.batchViewerOpen);
  EXPECT_EQ(closed, 1);
}


// The batch viewer keeps its zoom at every tool click; where the settings file cannot be
// written, the click's action is skipped after the box: " 印  刷 " asks no page range and prints
// nothing, " ｷｬﾝｾﾙ " leaves the viewer open.
TEST_F(PrintOutputs, TheBatchViewerSkipsAToolWhoseZoomCannotBeKept) {
  tests::print::registerFakes(builders, {6}, 50);
  tick("部位別集計表", 1);
  const QString pdf = QString::fromStdString((dir / "batch_zoom_refused.pdf").string());
  QPrinter printer;
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(pdf);
  // The folder does not exist, so writing the zoom fails while the rest of the run works as usual.
  const estimator::shell::guide::GuideSettings nowhere("/nonexistent-folder/VODIRIDA.ini");
  std::vector<std::string> asked;
  // Starts as true, so the check below also fails if the viewer never opened and no click was
  // tried.
  bool cancelled = true;
  {
    ScreenOutput output(printer, {}, nowhere, prompt);
    output.onPreview = [&](platform::report::qt::ReportPreview& p) {
      cancelled = tests::print::printThenCancel(p, asked);
    };
    state.batch = 1;
    state.printOrder = {6};
    PrintEnv e = env();
    prompt.shown.clear();
    Prt_Main(e, output, state);
  }
  EXPECT_EQ(asked, std::vector<std::string>{});
  EXPECT_FALSE(cancelled);
  // What matters is that no page was printed, so a file without pages would pass too. The
  // existence test comes first and spares running pdfinfo on a missing file.
  EXPECT_FALSE(QFileInfo::exists(pdf) && pdfPages(pdf) > 0);
  // One box for the print click and one for the cancel click: the second click tries to keep the
  // zoom again and is refused in the same way.
  ASSERT_EQ(prompt.shown.size(), 2u);
  for (const auto& shown : prompt.shown) {
    EXPECT_EQ(shown.title, "確認");
    EXPECT_EQ(shown.text, "ＩＮＩファイルへの書込みに失敗しました．");
  }
}

}  // namespace
}  // namespace estimator::output::print::screens
