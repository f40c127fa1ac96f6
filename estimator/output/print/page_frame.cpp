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

void Set_Header(platform::report::core::ReportRun& run, const PrintState& state, const std::string& reportName,
                long page) {
  run.text("ActHead").text = reportHeading(reportName);
  run.text("ActTitle").text = "*** " + state.title + " ***";
  run.text("ActToday").text = state.settings.dateText;
  run.text("ActPage").text = pageLabel(page);
}

void Set_Footer(platform::report::core::ReportRun& run, const PrintState& state) {
  auto& page = run.text("ActPage");
  auto& footer = run.text("ActFooterPage");
  switch (state.pageNumberPosition) {
    case 2:
    case 3:
      page.visible = false;
      footer.visible = true;
      footer.left = state.pageNumberPosition == 2 ? kFooterPageRight : kFooterPageCentre;
      break;
    default:
      page.visible = true;
      footer.visible = false;
      break;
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
