#include "estimator/output/print/page_frame.h"

#include "platform/text/sjis.h"

namespace estimator::output::print {

std::string reportHeading(const std::string& name) {
  for (const char* stock : {"部位別集計表", "階別集計表", "部位階別集計表"})
    if (name == std::string(stock) + "定尺") return "(ＲＣ " + std::string(stock) + ")  定尺";
  return "(ＲＣ " + name + ")";
}

std::string pageLabel(long page) {
  std::string digits = std::to_string(page);
  if (digits.size() < 4) digits.insert(0, 4 - digits.size(), ' ');
  return "PAGE-" + digits.substr(digits.size() - 4);
}

namespace {

// 右下 and 中下 carry the number in the footer only. The header is drawn before the page's footer
// is formatted, so the header's number is hidden already when the header is filled: else the
// first page would show it at the top as well.
bool numberInFooter(const PrintState& state) {
  return state.pageNumberPosition == 2 || state.pageNumberPosition == 3;
}

}  // namespace

void Set_Header(platform::report::core::ReportRun& run, const PrintState& state, const std::string& reportName,
                long page) {
  run.text("ActHead").text = reportHeading(reportName);
  run.text("ActTitle").text = "*** " + state.title + " ***";
  run.text("ActToday").text = state.settings.dateText;
  auto& number = run.text("ActPage");
  number.text = pageLabel(page);
  number.visible = !numberInFooter(state);
}

void Set_Footer(platform::report::core::ReportRun& run, const PrintState& state) {
  auto& page = run.text("ActPage");
  auto& footer = run.text("ActFooterPage");
  if (numberInFooter(state)) {
    page.visible = false;
    footer.visible = true;
    footer.left = state.pageNumberPosition == 2 ? kFooterPageRight : kFooterPageCentre;
  } else {
    page.visible = true;
    footer.visible = false;
  }
  auto& file = run.text("ActFooterFileName");
  if (state.fileNamePrint != 0) {
    file.visible = true;
    file.left = 0;
    file.width = static_cast<int>(100 * platform::text::byteLength(state.projectFileName)) + 1200;
    file.text = "ファイル名:" + state.projectFileName;
  } else {
    file.visible = false;
  }
  footer.text = page.text;
}

}  // namespace estimator::output::print
