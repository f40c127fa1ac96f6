#pragma once
// Where a print run's reports go on this machine: the preview windows and the printer
// (ScreenOutput), or one PDF file (PdfOutput, the headless batch of tests and the batch
// command). printBatchToPdf runs the chosen reports of 印刷情報 as one batch into a PDF without
// any window.
#include <QPrinter>
#include <QString>
#include <memory>

#include "estimator/output/print/print_run.h"
#include "estimator/output/print/screens/print_dialogs.h"
#include "platform/report/core/page_spool.h"
#include "platform/report/qt/pdf_sink.h"
#include "platform/report/qt/printer_sink.h"
#include "platform/report/qt/report_preview.h"

namespace estimator::output::print::screens {

class ScreenOutput : public PrintOutput {
 public:
  // printer: the printer the print dialog confirmed (printer output, and " 印  刷 " of the
  // previews); setup: the print setup of the page dialog.
  ScreenOutput(QPrinter& printer, PrinterSetup setup, const shell::guide::GuideSettings& guide,
               shell::UserPrompt& prompt, QWidget* owner = nullptr);
  ~ScreenOutput() override;

  // Printer output: the report formatted, then printed with the progress form's bar at page n of
  // its page count. Printing to a file (the print dialog's PDF output), the reports of the run
  // and what the previews' " 印  刷 " prints go one after the other into that one file, ended by
  // eachEnd (or when the output ends).
  Outcome single(int code, ReportBuilder& builder, PrintState& state) override;
  bool eachEnd(PrintState& state) override;
  platform::report::core::PageSink& batchSink(PrintState& state) override;
  bool batchEnd(int pages, PrintState& state) override;
  std::string batchRefusal() const override;
  // A prepared report formatted and previewed modally under `name` (withNextReport: the preview
  // offers "次の帳票"); its " 印  刷 " prints a page range on the printer (everyPage: every page,
  // after the printer setup alone). ownViewer: a layout's own viewer (the row-print dialog's),
  // whose tool click stops after the box when the zoom cannot be kept. Cancel when the user
  // cancelled it.
  Outcome preview(const QString& name, ReportBuilder& builder, PrintState& state, bool withNextReport, bool everyPage = false,
                  bool ownViewer = false);

  // Prints pages from..to of a collected report on the printer (the previews' " 印  刷 "); into
  // the run's file when the printer prints to one.
  bool printPages(const std::vector<platform::report::core::Page>& pages, int from, int to, const QString& name);

  // The switch mode: the batch viewer opens beside the other windows (state.batchViewerOpen
  // while it is open) and batchViewerClosed runs when it closes.
  bool switchMode = false;
  std::function<void()> batchViewerClosed;

  // Tests answer the preview instead of a user: when set, it is called with each preview in
  // place of showing it modally.
  std::function<void(platform::report::qt::ReportPreview&)> onPreview;

 private:
  QPrinter& printer_;
  PrinterSetup setup_;
  shell::guide::GuideSettings guide_;
  shell::UserPrompt& prompt_;
  QWidget* owner_;
  bool printsToFile() const;
  // The run's one document in the printer's file, begun by its first report.
  platform::report::qt::PrinterSink& fileJob(const QString& name);
  bool endFileJob();
  std::unique_ptr<platform::report::qt::PrinterSink> fileJob_;
  // The gathered batch on the printer, its progress offering "中止".
  bool printBatch(PrintState& state);
  std::unique_ptr<platform::report::core::PageSpool> spooled_;       // the printer's batch
  std::unique_ptr<platform::report::core::PageCollector> collected_;  // the viewer's
};

// Prints pages from..to (1-based) of collected pages on the printer, A4 landscape.
bool printPages(QPrinter& printer, const std::vector<platform::report::core::Page>& pages, int from, int to,
                const QString& name);

class PdfOutput : public PrintOutput {
 public:
  explicit PdfOutput(const QString& path) : sink_(path, QStringLiteral("一式印刷")) {}
  Outcome single(int code, ReportBuilder& builder, PrintState& state) override;
  platform::report::core::PageSink& batchSink(PrintState&) override { return sink_; }
  bool batchEnd(int pages, PrintState& state) override;
  const QString& error() const { return sink_.error(); }
  int pages() const { return sink_.pages(); }

 private:
  platform::report::qt::PdfSink sink_;
};

// The reports ticked in 印刷情報, in the default batch order, as one document written to the PDF
// file at `path` (through a temporary file). false when nothing was written; error says why
// (empty when nothing was chosen or nothing had data).
bool printBatchToPdf(PrintEnv& env, PrintState& state, const QString& path, QString* error = nullptr);

}  // namespace estimator::output::print::screens
