#pragma once
// The page header and footer every report shows (Set_Header, Set_Footer): the heading, the
// project title between stars, the date and the page number in the header; the page number at
// the bottom (右下, 中下) and the project's file name at the left edge in the footer. Every
// layout carries the controls ActHead, ActTitle, ActToday, ActPage, ActFooterPage and
// ActFooterFileName.
#include <string>

#include "estimator/output/print/print_state.h"
#include "platform/report/core/engine.h"

namespace estimator::output::print {

inline constexpr int kFooterPageRight = 13725;   // twips from the left: 右下
inline constexpr int kFooterPageCentre = 6862;   // 中下

// "(ＲＣ " + name + ")", and the three stock-length forms "(ＲＣ 部位別集計表)  定尺" ...
std::string reportHeading(const std::string& reportName);
// "PAGE-" and the number right-aligned in four places, only its last four characters kept
// (12345 gives "PAGE-2345").
std::string pageLabel(long page);

void Set_Header(platform::report::core::ReportRun& run, const PrintState& state, const std::string& reportName,
                long page);
// After the header of the page was set: the page number where the position says, the file name
// ("ファイル名:" + name, 100 twips a byte of its CP932 form plus 1200 wide) when switched on.
void Set_Footer(platform::report::core::ReportRun& run, const PrintState& state);

}  // namespace estimator::output::print
