/*
 * Runs the report engine over the fake layout with a FakeReport as the builder, and judges the run
 * from three sides: the RunResult, the pages the sink got and the builder's own event counts. The
 * engine asks the builder for header, detail and footer and hands the formatted page to a
 * PageSink, which here collects, appends, refuses or checks the moment of arrival. Row n prints as
 * 行n, so a lost or repeated row shows in the texts. Whether a run ends by its data, a cancel, a
 * refusing sink or an error, one report end is expected.
 */
#include "platform/report/core/engine.h"

#include <gtest/gtest.h>


#include "tests/platform/report/fake_report.h"

namespace platform::report::core {
namespace {

using tests::report::FakeReport;

Layout fakeLayout() { return parseLayout(tests::report::kFakeLayout, "fake"); }

// The counts in linesOnPages add up to rows. linesPerPage must not pass the 38 details a page
// holds, (11906 - 283 - 907 - 1500 - 480) / 226 = 38.6, or the engine would end pages itself and
// the zero asserted below would fail.
struct Paging {
  int rows;
  int linesPerPage;
  std::vector<int> linesOnPages;
};

class ReportEnginePaging : public ::testing::TestWithParam<Paging> {};

TEST_P(ReportEnginePaging, LinesPagesFootersAndOneReportEnd) {
  const Layout layout = fakeLayout();
  FakeReport r;
  r.rows = GetParam().rows;
  r.linesPerPage = GetParam().linesPerPage;
  PageCollector pages;
  const RunResult res = runReport(layout, r, pages);
  const std::vector<int>& expected = GetParam().linesOnPages;
  // Asserted, not just expected: the loop below indexes the pages by the expected count.
  ASSERT_EQ(res.pages, static_cast<int>(expected.size()));
  ASSERT_EQ(pages.pages.size(), expected.size());
  EXPECT_FALSE(res.cancelled);
  EXPECT_EQ(res.pagesEndedByEngine, 0);
  EXPECT_EQ(r.starts, 1);
  EXPECT_EQ(r.ends, 1);
  EXPECT_EQ(r.footers, res.pages);
  EXPECT_EQ(r.lastPageNo, res.pages);  // the page counter read at the end less one
  // The number of the row that must open the next page: for 38 rows at 37 a page it goes 1, 38,
  // 39.
  int row = 1;
  for (std::size_t p = 0; p < expected.size(); ++p) {
    const Page& page = pages.pages[p];
    const auto lines = page.texts("DT_fld見出し");
    ASSERT_EQ(static_cast<int>(lines.size()), expected[p]) << "page " << p + 1;
    EXPECT_EQ(lines.front(), "行" + std::to_string(row));
    row += expected[p];
    EXPECT_EQ(page.text("ActHead"), "(ＲＣ 試験帳票)");
    EXPECT_EQ(page.text("ActPage"), "PAGE-" + std::to_string(p + 1));
    EXPECT_EQ(page.text("ActFooterPage"), "PAGE-" + std::to_string(p + 1)) << "a footer on every page";
  }
  EXPECT_EQ(row, GetParam().rows + 1) << "every row printed once";
}

// The cases lie round a full page: with 37 rows the builder asks for a break on the very last row,
// and no empty second page may follow; with 38, one line goes over to page 2.
INSTANTIATE_TEST_SUITE_P(Cases, ReportEnginePaging,
                         ::testing::Values(Paging{1, 37, {1}}, Paging{36, 37, {36}}, Paging{37, 37, {37}},
                                           Paging{38, 37, {37, 1}}, Paging{74, 37, {37, 37}},
                                           Paging{100, 37, {37, 37, 26}}, Paging{5, 2, {2, 2, 1}},
                                           Paging{1000, 38, [] {
                                                    // 26 full pages take 988 of the 1000 rows, which
                                                    // leaves 12 for the last.
                                                    std::vector<int> v(26, 38);
                                                    v.push_back(12);
                                                    return v;
                                                  }()}),
                         [](const auto& info) {
                           // Names in a suite must differ and hold no blanks or signs, so both
                           // numbers go in, as in 36rows37perPage.
                           return std::to_string(info.param.rows) + "rows" +
                                  std::to_string(info.param.linesPerPage) + "perPage";
                         });

TEST(ReportEngine, LinesFollowEachOtherDownThePage) {
  const Layout layout = fakeLayout();
  FakeReport r;
  r.rows = 3;
  PageCollector pages;
  runReport(layout, r, pages);
  std::vector<int> ys;
  for (const DrawOp& op : pages.pages.at(0).ops)
    if (op.name == "DT_fld見出し") ys.push_back(op.y);
  // top margin + header + 10 within the line, then one detail height a line
  EXPECT_EQ(ys, (std::vector<int>{283 + 1500 + 10, 283 + 1500 + 236, 283 + 1500 + 462}));
  // The layout hides ActFooterPage and the builder shows it in its footer event; ActFooterFileName
  // is never shown, so it must not be drawn.
  const DrawOp* footer = pages.pages[0].find("ActFooterPage");
  ASSERT_NE(footer, nullptr);
  EXPECT_EQ(footer->y, 11906 - 907 - 480 + 100) << "the footer sits at the bottom of the printable area";
  EXPECT_EQ(footer->x, 1134 + 13725);
  EXPECT_EQ(pages.pages[0].find("ActFooterFileName"), nullptr) << "hidden controls draw nothing";
  EXPECT_EQ(pages.pages[0].find("DT_LH_Bttm"), nullptr);
}

// A page the engine ends was not asked for by the builder, whose footer then leaves its line count
// running: 38 lines on page 1, and 7 more on page 2 bring it to 45, where the builder asks for its
// own break.
TEST(ReportEngine, CountsThePagesItHadToEndItself) {
  const Layout layout = fakeLayout();
  FakeReport r;
  r.rows = 50;
  r.linesPerPage = 45;  // more than the page holds (38)
  PageCollector pages;
  const RunResult res = runReport(layout, r, pages);
  EXPECT_EQ(res.pagesEndedByEngine, 1);
  EXPECT_EQ(res.pages, 3);  // 38, then 7 to the builder's break, then 5
  EXPECT_EQ(pages.pages[0].texts("DT_fld見出し").size(), 38u);
  EXPECT_EQ(pages.pages[1].texts("DT_fld見出し").front(), "行39");
}

// The builder cancels in the header of page 3, so that page is begun but neither finished nor
// counted.
TEST(ReportEngine, CancelMidRunEndsTheReportOnce) {
  const Layout layout = fakeLayout();
  FakeReport r;
  r.rows = 200;
  r.cancelOnPage = 3;
  PageCollector pages;
  const RunResult res = runReport(layout, r, pages);
  EXPECT_TRUE(res.cancelled);
  EXPECT_EQ(res.pages, 2);
  EXPECT_EQ(r.ends, 1);
}

TEST(ReportEngine, TheCancelTestStopsBeforeTheNextFormatting) {
  const Layout layout = fakeLayout();
  FakeReport r;
  r.rows = 200;
  PageCollector pages;
  int asked = 0;
  // The first 50 asks let the run go on and the 51st stops it, too late for page 1 with its 37
  // lines and too early for page 2 to be complete.
  const RunResult res = runReport(layout, r, pages, [&] { return ++asked > 50; });
  EXPECT_TRUE(res.cancelled);
  EXPECT_EQ(res.pages, 1);  // the cancel came while page 2 was being formatted
  EXPECT_EQ(r.ends, 1);
}

// Takes one page and refuses the second: accepted counts the refused page too, as 2 < 2 is already
// false. The refused page is not in the run's page count.
struct RefusingSink : PageSink {
  int accepted = 0, refuseAt = 2;
  bool page(Page&&) override { return ++accepted < refuseAt; }
};

TEST(ReportEngine, ASinkThatRefusesAPageEndsTheReport) {
  const Layout layout = fakeLayout();
  FakeReport r;
  r.rows = 200;
  RefusingSink sink;
  const RunResult res = runReport(layout, r, sink);
  EXPECT_TRUE(res.cancelled);
  EXPECT_EQ(res.pages, 1);
  EXPECT_EQ(r.ends, 1);
}

// Each page reaches the sink before the next one is formatted: nothing is held.
struct StreamingCheck : PageSink {
  // Not owned; must point to the running builder before the first page arrives.
  FakeReport* r = nullptr;
  int pages = 0;
  bool inOrder = true;
  bool page(Page&&) override {
    ++pages;
    // When page n arrives, the builder must have seen exactly n headers and n footers; one more
    // header would mean the next page was begun first. A single miss keeps inOrder false.
    inOrder = inOrder && r->headers == pages && r->footers == pages;
    return true;
  }
};

TEST(ReportEngine, PagesAreHandedOnAsTheyAreFormatted) {
  const Layout layout = fakeLayout();
  FakeReport r;
  r.rows = 500;
  StreamingCheck sink;
  sink.r = &r;
  runReport(layout, r, sink);
  EXPECT_EQ(sink.pages, 14);
  EXPECT_TRUE(sink.inOrder);
}

// The builder's footer raises the running number once a page, after printing it, so three reports
// of 2, 1 and 3 pages starting at 5 print 5 to 10 and leave it at 11.
TEST(ReportEngine, ABatchAppendsUnchangedPagesNumberedOnFromTheFirstPageNumber) {
  const Layout layout = fakeLayout();
  PageCollector all;
  AppendingSink batch(all);
  int running = 5;
  int total = 0;
  for (int rows : {40, 10, 75}) {
    FakeReport r;
    r.rows = rows;
    r.serialPaging = true;
    r.batchPageNo = &running;
    PageCollector alone;
    // The copy still points at the batch's running number; it gets a scratch one, else the run
    // made for comparison would use up page numbers of the batch.
    FakeReport same = r;
    int scratch = running;
    same.batchPageNo = &scratch;
    runReport(layout, same, alone);
    const RunResult res = runReport(layout, r, batch);
    EXPECT_EQ(res.pagesEndedByEngine, 0);
    ASSERT_EQ(res.pages, static_cast<int>(alone.pages.size()));
    for (int p = 0; p < res.pages; ++p)
      EXPECT_EQ(all.pages[total + p].texts("DT_fld見出し"), alone.pages[p].texts("DT_fld見出し"))
          << "appended unchanged";
    // Index in all where the next report's first page will lie.
    total += res.pages;
  }
  ASSERT_EQ(batch.count(), 2 + 1 + 3);
  for (int i = 0; i < batch.count(); ++i) {
    EXPECT_EQ(all.pages[i].text("ActPage"), "PAGE-" + std::to_string(5 + i));
    EXPECT_EQ(all.pages[i].text("ActFooterPage"), "PAGE-" + std::to_string(5 + i));
  }
  EXPECT_EQ(running, 5 + batch.count());
}

// Asks for a control that the layout does not have, at the first detail.
struct MissingControl : FakeReport {
  void detail(Run& run) override { run.text("DT_無い").text = "x"; }
};

TEST(ReportEngine, AControlTheLayoutLacksIsAnErrorAfterTheReportEnd) {
  const Layout layout = fakeLayout();
  MissingControl r;
  r.rows = 3;
  PageCollector pages;
  EXPECT_THROW(runReport(layout, r, pages), ReportError);
  EXPECT_EQ(r.ends, 1);
}

}  // namespace
}  // namespace platform::report::core
