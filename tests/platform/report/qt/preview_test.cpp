/*
 * Checks the report preview window on pages that a small fake report really produces: the layout
 * text and the report go through the engine into a page collector, and the window is built from
 * the collected pages. The toolbar is read back as captions, and the tools are triggered as
 * actions, with callbacks recording what the window hands out.
 */
#include "platform/report/qt/report_preview.h"

#include <gtest/gtest.h>

#include <QToolBar>
#include <QToolButton>

#include "platform/report/core/engine.h"
#include "tests/platform/report/fake_report.h"
#include "tests/support/screenshot.h"

namespace platform::report::qt {
namespace {

std::vector<core::Page> fakePages(int rows) {
  tests::report::FakeReport r;
  r.rows = rows;
  core::PageCollector pages;
  core::runReport(core::parseLayout(tests::report::kFakeLayout, "fake"), r, pages);
  // The collector is local but its member is not moved by itself on return; without the move the
  // pages would be copied.
  return std::move(pages.pages);
}

QStringList toolCaptions(ReportPreview& p) {
  QStringList out;
  for (QAction* a : p.findChild<QToolBar*>()->actions())
    if (!a->isSeparator() && !a->text().isEmpty()) out << a->text();
  return out;
}

TEST(ReportPreview, ShowsThePagesWithTheThreeTools) {
  ReportPreview p(fakePages(80), QStringLiteral("試験帳票"), true, 85);
  EXPECT_EQ(toolCaptions(p), (QStringList{"◀", "▶", " 印  刷 ", "次の帳票", " ｷｬﾝｾﾙ "}));
  EXPECT_EQ(p.pageCount(), 3);
  EXPECT_EQ(p.zoom(), 85);
  p.show();
  tests::saveScreenshot(p, "ReportPreview");
  p.showPage(3);
  EXPECT_EQ(p.currentPage(), 3);
  // Page 4 lies past the last of the 3 pages, so the request leaves page 3 showing.
  p.showPage(4);
  EXPECT_EQ(p.currentPage(), 3);
}

TEST(ReportPreview, ABatchPreviewHasNoNextReport) {
  ReportPreview p(fakePages(3), "一式印刷", false, 85);
  EXPECT_EQ(p.nextAction(), nullptr);
  EXPECT_EQ(toolCaptions(p), (QStringList{"◀", "▶", " 印  刷 ", " ｷｬﾝｾﾙ "}));
}

struct ToolCase {
  const char* tool;
  ReportPreview::Outcome outcome;
  bool closes;
};

class ReportPreviewTools : public ::testing::TestWithParam<ToolCase> {};

TEST_P(ReportPreviewTools, EveryClickKeepsTheZoom) {
  ReportPreview p(fakePages(3), "x", true, 85);
  // Starting at -1 tells a callback that did not run from one that was given a zoom.
  int kept = -1, printed = 0;
  p.onZoomKept = [&](int z) {
    kept = z;
    return true;
  };
  p.onPrint = [&](ReportPreview&) { ++printed; };
  p.show();
  // Differs from the 85 given at construction, so the callback must receive the zoom in force at
  // the click.
  p.setZoom(120);
  QAction* a = std::string(GetParam().tool) == "print" ? p.printAction()
               : std::string(GetParam().tool) == "next" ? p.nextAction()
                                                         : p.cancelAction();
  a->trigger();
  EXPECT_EQ(kept, 120);
  EXPECT_EQ(p.outcome(), GetParam().outcome);
  EXPECT_EQ(p.isVisible(), !GetParam().closes);
  EXPECT_EQ(printed, std::string(GetParam().tool) == "print" ? 1 : 0);
}

// Printing leaves the window open with the outcome still Closed; the other two tools set their own
// outcome and hide it.
INSTANTIATE_TEST_SUITE_P(Cases, ReportPreviewTools,
                         ::testing::Values(ToolCase{"print", ReportPreview::Outcome::Closed, false},
                                           ToolCase{"next", ReportPreview::Outcome::NextReport, true},
                                           ToolCase{"cancel", ReportPreview::Outcome::Cancel, true}),
                         [](const auto& info) { return std::string(info.param.tool); });

}  // namespace
}  // namespace platform::report::qt
