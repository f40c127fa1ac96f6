#pragma once
// The line groups of ＰＣ集計表 as its rows make them, one floor and mark at a time, and the texts
// of their lines: the printed report and the workbook sheet take the same groups and texts. Per
// structure division and element the marks' blocks, the floor subtotals and the element total of
// the query; a subtotal or total with bars closes them with "** 計 **" and the sum of their
// weights, and the element total's bar weights are those its floor subtotals show, added up.
#include <array>

#include "estimator/output/queries/print_settings.h"
#include "estimator/output/queries/value_helpers.h"
#include "estimator/output/reports/streamed_rows.h"
#include "estimator/shell/element_names/element_names.h"

namespace estimator::output::reports {

struct PcEntry {
  std::string text, grade, size, materialCode;
  int barType = 0;
  double quantity = 0, weight = 0;
};
struct PcLineGroup {
  int recordType = 0;  // 0 a mark, 1 a floor's subtotal, 2 the element's total
  std::string floor, mark;
  long units = 0;
  std::vector<PcEntry> concrete, formwork, bars, joints;
  std::size_t lines = 0;
};
struct PcPageGroup {
  std::string division, element;
  std::vector<PcEntry> barSummary;  // per bar, the floor subtotals' weights added up
};

class PcLineGroups {
 public:
  // Opens the report's rows: whether there is one. rebarUnit: 0 t, 1 kg, 2 m.
  bool open(platform::db::Connection& project, const queries::PrintSettings& settings,
            const shell::element_names::ElementNames& names, const queries::MaterialNames& materials, bool international,
            int rebarUnit);
  // From the first row again (unless open() has just read them).
  void restart(platform::db::Connection& project);
  // The next floor and mark's block of lines made into group() (after an element's last, the next
  // element's first, in page()); false when no row is left.
  bool next();
  const PcPageGroup& page() const { return page_; }
  const PcLineGroup& group() const { return group_; }
  bool hasGroup() const { return hasGroup_; }
  // group() is its element's last.
  bool elementEnds() const { return elementEnds_; }

 private:
  StreamedRows rows_;
  const shell::element_names::ElementNames* names_ = nullptr;
  const queries::MaterialNames* materials_ = nullptr;
  bool international_ = false;
  int rebarUnit_ = 0;
  PcPageGroup page_;
  int division_ = -1, element_ = -1;
  PcLineGroup group_;
  bool hasGroup_ = false, elementEnds_ = true;
};

// The texts of the fields of line l of a group (index 1 to 17): 1 floor, 2 mark, 16 a subtotal's
// caption, 3 units, 4 and 5 concrete, 6 and 7 formwork, 8 to 11 bars (grade, size, length,
// weight), 17 "** 計 **", 12 to 15 joints. heading: the group's floor, mark and units are shown
// (its first line, or its first on a new page). A quantity of exactly zero as shown (lengths and
// weights after their rounding) is left empty, the printout's fields and the workbook's cells
// alike.
std::array<std::string, 18> pcLineTexts(const PcPageGroup& p, const PcLineGroup& g, std::size_t l, bool heading,
                                        bool threeDecimals, int rebarUnit);

}  // namespace estimator::output::reports
