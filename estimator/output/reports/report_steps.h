#pragma once
// The steps every report builder takes alike while the engine runs it: stopping when the
// printer's cancel was pressed, moving on to the next page group and closing a page in the
// counters.
#include <cstddef>
#include <string>

#include "estimator/output/reports/report_support.h"

namespace estimator::output::reports {

// The printer's cancel was pressed: the run is told to stop, and true says the step has nothing
// more to do.
inline bool cancelRun(core::ReportRun& run, const print::PrintState& state) {
  if (!printerCancelled(state)) return false;
  run.cancel();
  return true;
}

// A later run of a builder (the print after the preview) found no rows where its first run printed
// some: the data changed between the runs. It fails naming the report rather than print from the
// first run's state.
[[noreturn]] void rowsGoneSinceFirstRun(const std::string& report);

// The page footer of a builder: the file name and page number, and the page counted as ended
// when the builder asked for the break or its data has ended.
void closePage(core::ReportRun& run, print::PrintState& state, PageCounters& counters);

// The last line of a page group (a division, an element, a page of a table) was placed: the next
// group begins on a new page; after the last one the data ends and no page break is asked for.
inline void nextGroup(core::SectionState& section, PageCounters& counters, std::size_t& group, std::size_t groupCount) {
  if (++group >= groupCount) {
    counters.end();
    section.newPage = core::kNewPageNone;
  } else {
    section.newPage = core::kNewPageAfter;
  }
}

// The same for a report whose groups are made one at a time as the pages reach them: the group
// makeNext makes (false when none is left) on a new page; after the last the data ends.
template <class MakeNext>
void nextMadeGroup(core::SectionState& section, PageCounters& counters, MakeNext&& makeNext) {
  section.newPage = core::kNewPageAfter;
  if (makeNext()) return;
  counters.end();
  section.newPage = core::kNewPageNone;
}

// And for groups of several pages: the group's next page, else the next group.
template <class MakeNext>
void nextPageOrGroup(core::SectionState& section, PageCounters& counters, std::size_t& page, std::size_t pageCount, MakeNext&& makeNext) {
  section.newPage = core::kNewPageAfter;
  if (++page < pageCount) return;
  page = 0;
  nextMadeGroup(section, counters, makeNext);
}

}  // namespace estimator::output::reports
