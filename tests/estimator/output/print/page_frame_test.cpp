/*
 * These tests check the heading, page label, header and footer that reports share. The text
 * helpers are called directly; the drawing is checked by running the fake report through
 * `runReport` into a `PageCollector` and reading the drawn items by name. The print state alone
 * decides where the page number goes and whether the file name is drawn.
 */
#include "estimator/output/print/page_frame.h"

#include <gtest/gtest.h>

#include "tests/platform/report/fake_report.h"

namespace estimator::output::print {
namespace {

namespace core = platform::report::core;

TEST(PageFrame, Headings) {
  // A trailing 定尺 moves out of the brackets, after two spaces. In the last case below it stands at
  // the front of the name, so it stays inside.
  EXPECT_EQ(reportHeading("階別集計表定尺"), "(ＲＣ 階別集計表)  定尺");
  EXPECT_EQ(reportHeading("部位別集計表定尺"), "(ＲＣ 部位別集計表)  定尺");
  EXPECT_EQ(reportHeading("部位階別集計表定尺"), "(ＲＣ 部位階別集計表)  定尺");
  EXPECT_EQ(reportHeading("階別集計表"), "(ＲＣ 階別集計表)");
  EXPECT_EQ(reportHeading("定尺集計表"), "(ＲＣ 定尺集計表)");
}

TEST(PageFrame, PageLabels) {
  EXPECT_EQ(pageLabel(7), "PAGE-   7");
  EXPECT_EQ(pageLabel(1234), "PAGE-1234");
  // The label has room for four digits: shorter numbers are padded with spaces on the left, and
  // longer ones keep their last four, so 12345 shows as 2345.
  EXPECT_EQ(pageLabel(12345), "PAGE-2345");
}

// The fake report with the shared header and footer.
struct Framed : tests::report::FakeReport {
  // Must be set before the report runs, since header and footer both dereference it.
  const PrintState* state = nullptr;
  void pageHeader(Run& run) override { Set_Header(run, *state, "部位別集計表定尺", shownPageNo()); }
  void pageFooter(Run& run) override {
    Set_Footer(run, *state);
    if (run.pageBreakAsked() || lineState != 0) {
      ++pageNo;
      lineNo = 0;
    }
  }
};

// One setting and where the number should land. Position 1 draws it in the header and hides the
// footer's; 2 and 3 hide the header's and draw the footer's at 13725 or at half of that, 6862.
struct FooterCase {
  int position;
  bool fileName;
  bool headerPage;   // ActPage drawn
  int footerLeft;    // ActFooterPage's left edge within the layout, -1 when hidden
};

class PageFooter : public ::testing::TestWithParam<FooterCase> {};

TEST_P(PageFooter, PageNumberAndFileNameWhereTheSettingsSay) {
  PrintState s;
  s.title = "試験工事";
  s.settings.dateText = "2026. 1. 1";
  s.pageNumberPosition = static_cast<std::uint8_t>(GetParam().position);
  s.fileNamePrint = GetParam().fileName ? 255 : 0;
  s.projectFileName = "本社ビル";
  Framed r;
  // Forty lines fill one page of 37 and leave 3 for a second, which gives the two pages expected
  // below.
  r.rows = 40;
  r.state = &s;
  core::PageCollector pages;
  core::runReport(core::parseLayout(tests::report::kFakeLayout, "fake"), r, pages);
  ASSERT_EQ(pages.pages.size(), 2u);
  const core::Page& p = pages.pages[1];
  EXPECT_EQ(p.text("ActHead"), "(ＲＣ 部位別集計表)  定尺");
  EXPECT_EQ(p.text("ActTitle"), "*** 試験工事 ***");
  EXPECT_EQ(p.text("ActToday"), "2026. 1. 1");
  // The header's number stands or is hidden on every page alike, the first one too.
  for (std::size_t k = 0; k < pages.pages.size(); ++k)
    EXPECT_EQ(pages.pages[k].find("ActPage") != nullptr, GetParam().headerPage) << "page " << k + 1;
  const core::DrawOp* footer = p.find("ActFooterPage");
  if (GetParam().footerLeft < 0) {
    EXPECT_EQ(footer, nullptr);
  } else {
    ASSERT_NE(footer, nullptr);
    // Drawn positions include the 1134 left margin, so a layout edge of 6862 is found at 7996.
    EXPECT_EQ(footer->x, 1134 + GetParam().footerLeft);
    EXPECT_EQ(footer->text, "PAGE-   2");
  }
  const core::DrawOp* file = p.find("ActFooterFileName");
  if (GetParam().fileName) {
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->text, "ファイル名:本社ビル");
    EXPECT_EQ(file->x, 1134);
    // The name's four characters count as two bytes each, so the width is 800 + 1200 = 2000.
    EXPECT_EQ(file->w, 100 * 8 + 1200) << "100 twips a byte of the name";
  } else {
    EXPECT_EQ(file, nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PageFooter,
                         ::testing::Values(FooterCase{1, false, true, -1}, FooterCase{2, false, false, 13725},
                                           FooterCase{3, true, false, 6862}, FooterCase{1, true, true, -1}));

}  // namespace
}  // namespace estimator::output::print
