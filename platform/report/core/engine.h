#pragma once
// Runs one report: the builder (a ReportHandler) is asked, in this order,
//
//   reportStart
//   per page: pageHeader, then detail again and again until a formatting places no line,
//             the detail asks for a new page after its line, or the next line would not fit;
//             then pageFooter
//   reportEnd, exactly once, also after a cancel
//
// A page begun after the builder asked for a new page, on which no line is then placed (the data
// had ended with the last line of the page before), is dropped: reports end without a blank page.
//
// and every page is handed to the sink as soon as its footer is formatted; no page is kept.
// A detail formatting places at most one line: the builder fills the controls and calls
// placeLine(); a formatting that does not call it ends the report. The builder asks for a new
// page after the line by setting the detail section's newPage to kNewPageAfter.
//
// Pages end where the builder asks. A line that would not fit above the page footer makes the
// engine end the page by itself; such pages are counted (pagesEndedByEngine), since builders
// count their pages and lines themselves and every layout is meant to hold its lines.
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/report/core/layout.h"
#include "platform/report/core/page.h"

namespace platform::report::core {

inline constexpr int kNewPageNone = 0;
inline constexpr int kNewPageAfter = 2;

// A builder named a control that its layout lacks, or used the run wrongly.
class ReportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A section as the builder changes it during the run: a working copy of the layout's section.
class SectionState {
 public:
  explicit SectionState(const Section& s) : section_(s) {}
  TextControl& text(std::string_view name);
  LineControl& line(std::string_view name);
  bool hasControl(std::string_view name) const;
  // Empties every text of the section.
  void clearTexts();
  int& height() { return section_.height; }
  int height() const { return section_.height; }
  const Section& section() const { return section_; }

  int newPage = kNewPageNone;  // Detail only

 private:
  Section section_;
};

class ReportRun;

class ReportHandler {
 public:
  virtual ~ReportHandler() = default;
  virtual void reportStart(ReportRun&) {}
  virtual void pageHeader(ReportRun&) {}
  virtual void detail(ReportRun& run) = 0;
  virtual void pageFooter(ReportRun&) {}
  virtual void reportEnd(ReportRun&) {}
};

class ReportRun {
 public:
  SectionState& header() { return sections_[0]; }
  SectionState& detail() { return sections_[1]; }
  SectionState& footer() { return sections_[2]; }
  // A control of any section by name.
  TextControl& text(std::string_view name);
  LineControl& line(std::string_view name);

  // In detail(): this formatting places its line.
  void placeLine();
  // Stops the report after the current formatting; reportEnd still follows, once.
  void cancel() { cancelled_ = true; }
  bool cancelled() const { return cancelled_; }
  // The engine's page counter: the number of the page being formatted (1 on the first page);
  // read in reportEnd it is one more than the last page's number.
  int pageCounter() const { return pageCounter_; }
  // In pageFooter(): the detail section asked for a new page after its last line.
  bool pageBreakAsked() const { return breakAsked_; }
  const Layout& layout() const { return layout_; }

 private:
  friend struct RunDriver;
  explicit ReportRun(const Layout& layout);
  const Layout& layout_;
  SectionState sections_[3];
  bool placed_ = false;
  bool cancelled_ = false;
  bool breakAsked_ = false;
  int pageCounter_ = 1;
};

struct RunResult {
  int pages = 0;               // pages handed to the sink
  bool cancelled = false;      // by the builder, the cancel test or a sink that refused a page
  int pagesEndedByEngine = 0;  // pages the engine ended because a line would not fit
};

// cancelRequested, when given, is asked before every page header and detail formatting (the
// printer's "中止"); true ends the report there as a cancel.
RunResult runReport(const Layout& layout, ReportHandler& handler, PageSink& sink,
                    const std::function<bool()>& cancelRequested = {});

}  // namespace platform::report::core
