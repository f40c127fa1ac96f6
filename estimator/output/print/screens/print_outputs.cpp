#include "estimator/output/print/screens/print_outputs.h"

#include <QApplication>
#include <algorithm>
#include <functional>
#include <stdexcept>

#include "platform/report/core/page_spool.h"
#include "platform/report/qt/report_preview.h"
#include "ui/services/ordinary_pointer.h"

namespace estimator::output::print::screens {

namespace core = platform::report::core;
using platform::report::qt::ReportPreview;

namespace {

// Each page handed to a function; false from it refuses the page.
class EachPage : public core::PageSink {
 public:
  explicit EachPage(std::function<bool(core::Page&&)> f) : f_(std::move(f)) {}
  bool page(core::Page&& p) override { return f_(std::move(p)); }

 private:
  std::function<bool(core::Page&&)> f_;
};

}  // namespace

ScreenOutput::ScreenOutput(QPrinter& printer, PrinterSetup setup, const shell::guide::GuideSettings& guide,
                           shell::UserPrompt& prompt, QWidget* owner)
    : printer_(printer), setup_(std::move(setup)), guide_(guide), prompt_(prompt), owner_(owner) {}

ScreenOutput::~ScreenOutput() { endFileJob(); }

bool ScreenOutput::printsToFile() const { return !printer_.outputFileName().isEmpty(); }

platform::report::qt::PrinterSink& ScreenOutput::fileJob(const QString& name) {
  if (!fileJob_) {
    platform::report::qt::setUpReportPrinter(printer_, name);
    fileJob_ = std::make_unique<platform::report::qt::PrinterSink>(printer_);
  }
  return *fileJob_;
}

bool ScreenOutput::endFileJob() {
  if (!fileJob_) return true;
  const bool ok = fileJob_->finish();
  fileJob_.reset();
  return ok;
}

bool ScreenOutput::eachEnd(PrintState&) {
  if (endFileJob()) return true;
  prompt_.show({"エラーメッセージ", "印刷できませんでした。", shell::PromptIcon::Critical});
  return false;
}

bool ScreenOutput::printPages(const std::vector<core::Page>& pages, int from, int to, const QString& name) {
  if (!printsToFile()) return screens::printPages(printer_, pages, from, to, name);
  // Into the run's file, after what was printed before.
  platform::report::qt::PrinterSink& job = fileJob(name);
  const int count = static_cast<int>(pages.size());
  for (int i = std::max(1, from); i <= (to > 0 ? std::min(to, count) : count); ++i) {
    core::Page copy = pages[static_cast<std::size_t>(i - 1)];
    if (!job.page(std::move(copy))) {
      fileJob_.reset();
      return false;
    }
  }
  return true;
}

bool printPages(QPrinter& printer, const std::vector<core::Page>& pages, int from, int to, const QString& name) {
  platform::report::qt::setUpReportPrinter(printer, name);
  platform::report::qt::PrinterSink sink(printer, from, to);
  for (const core::Page& p : pages) {
    core::Page copy = p;
    if (!sink.page(std::move(copy))) break;
  }
  return sink.finish();
}

PrintOutput::Outcome ScreenOutput::single(int code, ReportBuilder& builder, PrintState& state) {
  const std::string own = builder.reportName();
  const QString name = QString::fromStdString(own.empty() ? reportName(code) : own);
  if (state.output == OutputKind::Printer) {
    const QString caption = name + QStringLiteral("　印刷中");
    Frm_ActProgress progress(state, owner_);
    progress.M_Start(caption, 0, true);
    progress.show();
    QApplication::processEvents();
    // The report is formatted before it prints, so that the bar runs from its first page to its
    // last; its pages wait in a work file of the run meanwhile, not in memory. "中止" is seen
    // meanwhile, the window system getting a turn every few lines.
    core::PageSpool pages;
    int asked = 0;
    core::runReport(builder.layout(), builder.handler(), pages, [&] {
      if (++asked % 32 == 0) QApplication::processEvents();
      return state.cancel;
    });
    if (state.cancel) return Outcome::Cancel;
    if (pages.failed()) throw std::runtime_error(pages.errorText());
    progress.M_Start(caption, pages.count(), true);
    int number = 0;
    auto nextPage = [&] {
      progress.page(++number);
      return !state.cancel;
    };
    if (printsToFile()) {
      // One file for the run: each report follows the one before instead of replacing it. A
      // cancel keeps what was printed before it, as paper does.
      platform::report::qt::PrinterSink& job = fileJob(name);
      bool refused = false;
      EachPage each([&](core::Page&& p) {
        if (!nextPage()) return false;
        refused = !job.page(std::move(p));
        return !refused;
      });
      if (!pages.sendTo(each) && (refused || pages.failed())) {
        fileJob_.reset();
        throw std::runtime_error(pages.failed() ? pages.errorText() : std::string("印刷できませんでした。"));
      }
    } else {
      platform::report::qt::setUpReportPrinter(printer_, name);
      platform::report::qt::PrinterSink sink(printer_, 0, 0, [&](int) { return nextPage(); });
      pages.sendTo(sink);
      const bool aborted = sink.aborted();
      if (pages.failed()) throw std::runtime_error(pages.errorText());
      if (!sink.finish() && !aborted) throw std::runtime_error("印刷できませんでした。");
    }
    return state.cancel ? Outcome::Cancel : Outcome::Done;
  }
  return preview(name, builder, state, true);
}

PrintOutput::Outcome ScreenOutput::preview(const QString& name, ReportBuilder& builder, PrintState& state,
                                           bool withNextReport, bool everyPage, bool ownViewer) {
  core::PageCollector pages;
  core::runReport(builder.layout(), builder.handler(), pages);
  ReportPreview preview(std::move(pages.pages), name, withNextReport, state.zoom, owner_);
  preview.setPrintEnabled(true);
  // The print run's viewers go on with the tool after the box; a layout's own viewer stops there.
  preview.onZoomKept = [this, &state, ownViewer](int zoom) { return keepZoom(guide_, prompt_, state, zoom) || !ownViewer; };
  preview.onPrint = [this, &state, name, everyPage](ReportPreview& p) {
    state.fromPage = 1;
    state.toPage = p.pageCount();
    if (everyPage) {
      if (setup_ && !setup_(&p)) return;  // the printer setup cancelled: nothing printed
    } else if (!Frm_PageSelect::Display(state, setup_, PagesOf::Report, &p)) {
      state.pageSelectCancelled = false;
      return;
    }
    if (!this->printPages(p.pages(), state.fromPage, state.toPage, name))
      prompt_.show({"エラーメッセージ", "印刷できませんでした。", shell::PromptIcon::Critical});
  };
  // The run works under the busy pointer; the viewer the user reads in shows the ordinary one.
  const ui::OrdinaryPointer pointer;
  if (onPreview) onPreview(preview);
  else preview.exec();
  return preview.outcome() == ReportPreview::Outcome::Cancel ? Outcome::Cancel : Outcome::NextReport;
}

core::PageSink& ScreenOutput::batchSink(PrintState& state) {
  // Printed or shown, the batch is gathered first: a batch that fails prints nothing. The
  // printer's waits in a work file of the run, one page in memory; the viewer holds its pages.
  if (state.output == OutputKind::Printer) {
    spooled_ = std::make_unique<core::PageSpool>();
    return *spooled_;
  }
  collected_ = std::make_unique<core::PageCollector>();
  return *collected_;
}

std::string ScreenOutput::batchRefusal() const { return spooled_ ? spooled_->errorText() : std::string(); }

bool ScreenOutput::printBatch(PrintState& state) {
  const std::unique_ptr<core::PageSpool> pages = std::move(spooled_);
  platform::report::qt::setUpReportPrinter(printer_, QStringLiteral("一式印刷"));
  Frm_ActProgress progress(state, owner_);
  progress.M_Start(QStringLiteral("一式印刷　印刷中"), pages->count(), true);
  progress.show();
  // "中止" answered Yes aborts the job at the next page: the stop asked for, not a failure.
  platform::report::qt::PrinterSink sink(printer_, 0, 0, [&progress, &state](int page) {
    progress.page(page);
    return !state.cancel;
  });
  // A batch whose pages could not all be read back is not printed short: its job is abandoned.
  if (!pages->sendTo(sink) && pages->failed()) printer_.abort();
  const bool aborted = sink.aborted() && state.cancel;
  if ((sink.finish() || aborted) && !pages->failed()) return true;
  std::string text = "印刷できませんでした。";
  if (pages->failed()) text += "\n" + pages->errorText();
  prompt_.show({"エラーメッセージ", text, shell::PromptIcon::Critical});
  return false;
}

bool ScreenOutput::batchEnd(int pages, PrintState& state) {
  if (spooled_ && pages > 0) return printBatch(state);
  spooled_.reset();
  if (!collected_ || pages <= 0) {
    collected_.reset();
    return pages == 0;
  }
  auto* preview = new ReportPreview(std::move(collected_->pages), QStringLiteral("一式印刷"), false, state.zoom,
                                    owner_);
  collected_.reset();
  // The batch viewer may outlive this output (the switch mode): it keeps what it needs itself.
  QPrinter& printer = printer_;
  const PrinterSetup setup = setup_;
  const shell::guide::GuideSettings guide = guide_;
  shell::UserPrompt& prompt = prompt_;
  // The batch viewer skips the tool's action when its zoom cannot be kept (the box said so).
  preview->onZoomKept = [guide, &prompt, &state](int zoom) { return keepZoom(guide, prompt, state, zoom); };
  preview->onPrint = [&printer, setup, &prompt, &state](ReportPreview& p) {
    state.fromPage = 1;
    state.toPage = p.pageCount();
    if (!Frm_PageSelect::Display(state, setup, PagesOf::Batch, &p)) {
      state.pageSelectCancelled = false;
      return;
    }
    if (!screens::printPages(printer, p.pages(), state.fromPage, state.toPage, QStringLiteral("一式印刷")))
      prompt.show({"エラーメッセージ", "印刷できませんでした。", shell::PromptIcon::Critical});
  };
  const ui::OrdinaryPointer pointer;
  if (onPreview) {
    onPreview(*preview);
    delete preview;
  } else if (switchMode) {
    preview->setAttribute(Qt::WA_DeleteOnClose);
    state.batchViewerOpen = true;
    const std::function<void()> closed = batchViewerClosed;
    QObject::connect(preview, &QDialog::finished, preview, [&state, closed] {
      state.batchViewerOpen = false;
      if (closed) closed();
    });
    preview->show();
  } else {
    preview->exec();
    delete preview;
  }
  return true;
}

PrintOutput::Outcome PdfOutput::single(int, ReportBuilder& builder, PrintState&) {
  const auto res = core::runReport(builder.layout(), builder.handler(), sink_);
  if (res.cancelled) throw std::runtime_error(sink_.error().toStdString());
  return Outcome::NextReport;
}

bool PdfOutput::batchEnd(int pages, PrintState&) {
  if (pages <= 0) {
    sink_.abandon();
    return pages == 0;
  }
  return sink_.finish();
}

bool printBatchToPdf(PrintEnv& env, PrintState& state, const QString& path, QString* error) {
  state.batch = 1;
  state.output = OutputKind::Screen;
  if (state.printOrder.empty()) state.printOrder = defaultBatchOrder();
  PdfOutput output(path);
  const bool ran = Prt_Main(env, output, state);
  if (error) *error = output.error();
  return ran && state.batchPageCount > 0 && output.error().isEmpty();
}

}  // namespace estimator::output::print::screens
