/*
 * Formats a report page by page: it calls the builder for a section, then turns that section's
 * visible controls into draw operations at paper coordinates. RunDriver::go holds the loops, and
 * ReportRun is the state shared with the builder: working copies of the three sections and the
 * flags for a placed line, a cancel and an asked break. The sections are read after each callback,
 * so heights and positions set there count for that same formatting. A finished page moves to the
 * sink, whose refusal ends the run as a cancel.
 */
#include "platform/report/core/engine.h"

namespace platform::report::core {

// Gives the run's working copy, so a change stays in force for later lines and pages until the
// builder changes it again.
TextControl& SectionState::text(std::string_view name) {
  for (TextControl& t : section_.texts)
    if (t.name == name) return t;
  throw ReportError("the layout has no text " + std::string(name) + " in " +
                    std::string(sectionName(section_.kind)));
}

LineControl& SectionState::line(std::string_view name) {
  for (LineControl& l : section_.lines)
    if (l.name == name) return l;
  throw ReportError("the layout has no line " + std::string(name) + " in " +
                    std::string(sectionName(section_.kind)));
}

bool SectionState::hasControl(std::string_view name) const {
  for (const TextControl& t : section_.texts)
    if (t.name == name) return true;
  for (const LineControl& l : section_.lines)
    if (l.name == name) return true;
  return false;
}

void SectionState::clearTexts() {
  // Visibility, place and size stay as they are; emit skips a text that is empty.
  for (TextControl& t : section_.texts) t.text.clear();
}

// The order must match header(), detail() and footer(), which index 0, 1 and 2. The layout is held
// by reference and has to outlive the run.
ReportRun::ReportRun(const Layout& layout)
    : layout_(layout),
      sections_{SectionState(layout.section(SectionKind::PageHeader)),
                SectionState(layout.section(SectionKind::Detail)),
                SectionState(layout.section(SectionKind::PageFooter))} {}

TextControl& ReportRun::text(std::string_view name) {
  // hasControl knows texts and lines alike, so a line's name asked for here ends in the section's
  // own error.
  for (SectionState& s : sections_)
    if (s.hasControl(name)) return s.text(name);
  throw ReportError("the layout " + layout_.name + " has no text " + std::string(name));
}

LineControl& ReportRun::line(std::string_view name) {
  for (SectionState& s : sections_)
    if (s.hasControl(name)) return s.line(name);
  throw ReportError("the layout " + layout_.name + " has no line " + std::string(name));
}

void ReportRun::placeLine() { placed_ = true; }

namespace {

void emit(Page& page, const SectionState& s, int left, int top) {
  for (const TextControl& t : s.section().texts) {
    if (!t.visible || t.text.empty()) continue;
    DrawOp op;
    op.kind = DrawOp::Kind::Text;
    op.name = t.name;
    op.x = left + t.left;
    op.y = top + t.top;
    op.w = t.width;
    op.h = t.height;
    op.text = t.text;
    op.font = t.font;
    op.size = t.size;
    op.align = t.align;
    page.ops.push_back(std::move(op));
  }
  for (const LineControl& l : s.section().lines) {
    if (!l.visible) continue;
    DrawOp op;
    op.kind = DrawOp::Kind::Line;
    op.name = l.name;
    op.x = left + l.x1;
    op.y = top + l.y1;
    // Negative when the line runs leftwards; x + w still gives its second end point.
    op.w = l.x2 - l.x1;
    op.h = l.y2 - l.y1;
    op.style = l.style;
    op.weight = l.weight;
    page.ops.push_back(std::move(op));
  }
}

}  // namespace

struct RunDriver {
  RunDriver(const Layout& l, ReportHandler& h, PageSink& s, const std::function<bool()>& c)
      : layout(l), handler(h), sink(s), cancelRequested(c), run(l) {}
  const Layout& layout;
  ReportHandler& handler;
  PageSink& sink;
  const std::function<bool()>& cancelRequested;
  ReportRun run;
  RunResult result;
  bool ended = false;

  bool stopAsked() {
    // A cancel sticks: once it is set, the caller's test is not asked again.
    if (!run.cancelled_ && cancelRequested && cancelRequested()) run.cancelled_ = true;
    return run.cancelled_;
  }

  void end() {
    if (ended) return;
    // Set before the call, so that a reportEnd that throws is not called a second time from
    // runReport.
    ended = true;
    handler.reportEnd(run);
  }

  // Ends the page: the footer at the bottom of the printable area, then the page to the sink.
  bool finishPage(Page& page, bool breakAsked) {
    run.breakAsked_ = breakAsked;
    handler.pageFooter(run);
    run.breakAsked_ = false;
    // Worked out after the callback, which may change the footer's height. With a bottom margin of
    // 907 and a footer of 480 it is 11906 - 907 - 480 = 10519.
    const int footerTop = kA4LandscapeHeight - layout.margins.bottom - run.footer().height();
    emit(page, run.footer(), layout.margins.left, footerTop);
    if (!sink.page(std::move(page))) {
      run.cancelled_ = true;
      return false;
    }
    ++result.pages;
    ++run.pageCounter_;
    return true;
  }

  RunResult go() {
    handler.reportStart(run);
    bool dataEnded = false;
    while (!dataEnded && !stopAsked()) {
      Page page;
      handler.pageHeader(run);
      if (run.cancelled_) break;
      int y = layout.margins.top;
      emit(page, run.header(), layout.margins.left, y);
      y += run.header().height();
      bool pageDone = false;
      int linesOnPage = 0;
      while (!pageDone) {
        if (stopAsked()) break;
        run.placed_ = false;
        // The builder has to ask for a new page anew with every line.
        run.detail().newPage = kNewPageNone;
        handler.detail(run);
        if (run.cancelled_) break;
        if (!run.placed_) {
          dataEnded = true;
          break;
        }
        const int footerTop = kA4LandscapeHeight - layout.margins.bottom - run.footer().height();
        // A line may end exactly at the footer: with footerTop 10519, a line of 226 at 10293 still
        // fits. The second test lets the first line of a page through however tall it is, or the
        // engine would go on ending pages that hold no line.
        if (y + run.detail().height() > footerTop && y > layout.margins.top + run.header().height()) {
          // The line does not fit: the engine ends this page itself and puts the line on the next.
          ++result.pagesEndedByEngine;
          const int keepBreak = run.detail().newPage;
          // The builder has already given this line and is not asked for it again, while the
          // footer and header callbacks below may change the detail section. The copy brings the
          // line back unchanged.
          const SectionState line = run.detail();
          if (!finishPage(page, false)) break;
          page = Page();
          handler.pageHeader(run);
          if (run.cancelled_) break;
          y = layout.margins.top;
          emit(page, run.header(), layout.margins.left, y);
          y += run.header().height();
          linesOnPage = 0;
          run.detail() = line;
          run.detail().newPage = keepBreak;
        }
        emit(page, run.detail(), layout.margins.left, y);
        y += run.detail().height();
        ++linesOnPage;
        if (run.detail().newPage == kNewPageAfter) pageDone = true;
      }
      if (run.cancelled_) break;
      // The last line asked for a new page and the data then ended: no empty page follows.
      if (dataEnded && linesOnPage == 0 && result.pages > 0) break;
      // A report without a single line comes here too, so its one page goes out with header and
      // footer.
      if (!finishPage(page, pageDone)) break;
    }
    result.cancelled = run.cancelled_;
    end();
    return result;
  }
};

RunResult runReport(const Layout& layout, ReportHandler& handler, PageSink& sink,
                    const std::function<bool()>& cancelRequested) {
  RunDriver driver(layout, handler, sink, cancelRequested);
  try {
    return driver.go();
  } catch (...) {
    // A failing builder still gets its report end (it closes its data), then the caller hears.
    try {
      // A second failure in reportEnd is dropped, so that the caller gets the first one.
      driver.end();
    } catch (...) {
    }
    throw;
  }
}

}  // namespace platform::report::core
