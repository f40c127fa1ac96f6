#pragma once
// The print run: every chosen report built and printed or previewed one by one in the fixed
// order, or all of them built in the user's order and their pages appended to one document (the
// batch, "一式印刷"). The reports come from builders registered per report code; the output
// (preview, printer, PDF) is the caller's, so the run is the same under the screens, a batch
// command and the tests.
//
// Failures are said, never passed over: a builder that fails shows
// "「<report>」を作成できませんでした。" with the cause, and the one-by-one run goes on with the
// next report (a builder may say its failure ends that run); in a batch that report adds no pages
// and the batch goes on with the next one. A settings load that
// fails shows the database's message and ends the run. Nothing chosen, no settings row, an
// invalid date type: the run ends without a message, as the dialog stays open for another try.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "estimator/output/print/print_settings.h"
#include "estimator/output/print/print_state.h"
#include "platform/progress/progress_sink.h"
#include "platform/report/core/engine.h"

namespace estimator::output::print {

inline constexpr const char* kPrintTitle = "印刷";

// What a builder sees of the run.
struct PrintJob {
  platform::db::Connection& project;
  PrintState& state;
  const shell::element_names::ElementNames& names;
  // Answers that stay the same for the whole run, asked once (the tables are not written while
  // it prints): PC rows per (total table, division).
  std::map<std::pair<std::string, int>, long> pcRowCounts{};
  // The names master, for the element names a report shows as the master names them (none: the
  // project's names serve).
  shell::element_names::OpenNameMaster openNameMaster{};
};

// One report: its preparation (the data opened; false when there is nothing to print), then
// the layout and the event handler the engine runs. A failure is an exception naming its cause.
class ReportBuilder {
 public:
  virtual ~ReportBuilder() = default;
  virtual bool prepare(PrintJob& job) = 0;
  virtual const platform::report::core::Layout& layout() const = 0;
  virtual platform::report::core::ReportHandler& handler() = 0;
  // The page-number rule of the batch after the report's pages are appended: true sets the
  // running page number to the first page number plus the pages collected so far.
  virtual bool resetsRunningPageNo() const { return false; }
  // true: a failure of this report ends a one-by-one run, the reports after it not printed.
  virtual bool failureEndsRun() const { return false; }
  // The report's own name, where it is worded otherwise than its tick box: the preview's caption,
  // the printer job's name and the printing progress line carry it. Empty: the tick box's caption.
  virtual std::string reportName() const { return {}; }
};

using BuilderFactory = std::function<std::unique_ptr<ReportBuilder>(int code)>;

// The builders by report code (the program's registerBuilders gives every code one; a test may
// register a few). A code without one keeps its box disabled in the dialog and the runs pass it
// over.
class BuilderRegistry {
 public:
  void add(int code, BuilderFactory factory) { factories_[code] = std::move(factory); }
  bool has(int code) const { return factories_.count(code) != 0; }
  std::unique_ptr<ReportBuilder> create(int code) const;

 private:
  std::map<int, BuilderFactory> factories_;
};

// Where the reports go.
class PrintOutput {
 public:
  enum class Outcome { Done, NextReport, Cancel };
  virtual ~PrintOutput() = default;
  // One report of a one-by-one run: formatted and previewed or printed. Cancel stops the run.
  // A failure (printer, file) is an exception.
  virtual Outcome single(int code, ReportBuilder& builder, PrintState& state) = 0;
  // The one-by-one run has ended (all reports, a cancel or a failure): an output that keeps one
  // document for the run ends it. false: it failed and has said why.
  virtual bool eachEnd(PrintState&) { return true; }
  // The batch: the pages of each report go to this sink once the report is made whole; then
  // batchEnd with the count
  // (0: nothing to show or print; -1: the batch failed, drop what was written). false: the
  // output failed and has said why.
  virtual platform::report::core::PageSink& batchSink(PrintState& state) = 0;
  virtual bool batchEnd(int pages, PrintState& state) = 0;
  // Why the batch's sink refused a page, in the user's words, where the output knows it and does
  // not say it itself (empty: "頁を出力できませんでした。" is said).
  virtual std::string batchRefusal() const { return {}; }
};

struct PrintEnv {
  platform::db::Connection& project;
  const shell::element_names::ElementNames& names;
  const shell::guide::GuideSettings& guide;
  shell::UserPrompt& prompt;
  platform::progress::ProgressSink& progress;  // the batch's progress form
  const BuilderRegistry& builders;
  shell::element_names::OpenNameMaster openNameMaster{};  // see PrintJob
};

// Prt_Main: the title, the settings, then the batch or the one-by-one run as the state's batch
// flag says. false when the run ended early (a failure, or nothing to do).
bool Prt_Main(PrintEnv& env, PrintOutput& output, PrintState& state);

// The two modes, after the title and the settings have been read.
bool Prt_Each(PrintEnv& env, PrintOutput& output, PrintState& state);
bool Prt_Batch(PrintEnv& env, PrintOutput& output, PrintState& state);

// "「<report>」を作成できませんでした。" and the cause, on its own line.
std::string buildFailedText(int code, const std::string& cause);

}  // namespace estimator::output::print
