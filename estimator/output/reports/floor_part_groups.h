#pragma once
// The groups of 階別部位別集計表 as its rows make them, one at a time, and the texts of a group's
// lines: the printed report and the workbook sheet take the same groups and texts. A group is a
// division and floor (and, unless RC and PC are mixed, a PC division); its elements one below the
// other, each with its concrete, formwork, rebar (length and weight) and joints side by side, as
// many lines as its longest kind, in mixed mode a blank line where the element changes, and the
// floor's "合計" line.
#include <array>

#include "estimator/output/queries/print_settings.h"
#include "estimator/output/queries/value_helpers.h"
#include "estimator/output/reports/streamed_rows.h"

namespace estimator::output::reports {

struct FloorPartEntry {
  std::string label, name, size;  // label: the joint kind ("圧接", "機械", "溶接")
  double quantity = 0, length = 0;
};
struct FloorPartElement {
  int code = 0, pc = 0;
  std::string name, pcLabel;
  std::vector<FloorPartEntry> concrete, formwork, rebar, joints;
  std::size_t lines() const;
};
struct FloorPartGroup {
  int division = 0, pc = 0, floor = 0;
  std::string divisionName, floorName, pcLabel;
  double concrete = 0, formwork = 0, rebar = 0, joints = 0;
  std::vector<FloorPartElement> elements;
};
struct FloorPartLine {
  enum class Kind { Element, Separator, Total };
  Kind kind;
  std::size_t element, index;
};

class FloorPartGroups {
 public:
  // Opens the report's rows: whether there is one. mixed: RC and PC in one group (PCオプション 1).
  bool open(platform::db::Connection& project, const queries::PrintSettings& settings, const queries::MaterialNames& materials,
            bool international);
  // The rows from their first again, unless open() has just read them.
  void restart(platform::db::Connection& project) { rows_.restart(project); }
  // Reads the next group's rows and lays out its lines; false when no row is left.
  bool next(FloorPartGroup& group, std::vector<FloorPartLine>& lines);
  bool mixed() const { return mixed_; }

 private:
  StreamedRows rows_;
  const queries::MaterialNames* materials_ = nullptr;
  bool international_ = false, mixed_ = false;
};

// The texts of the fourteen fields of a line (index 1 to 14; A to N of the sheet): element name,
// PC label, concrete, formwork, rebar with size, length and weight (rebar units t and kg only),
// joint kind, name, size and quantity; "合計" and the group's totals on the total line. nameAgain:
// the first line after a page break, which names its element again. A quantity of exactly zero
// is left empty, one that only rounds to zero shows (the printout and the workbook alike).
std::array<std::string, 15> floorPartTexts(const FloorPartGroup& g, const FloorPartLine& line, bool nameAgain, bool mixed,
                                           bool threeDecimals, int rebarUnit);

}  // namespace estimator::output::reports
