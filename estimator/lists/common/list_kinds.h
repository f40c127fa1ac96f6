#pragma once
// The section lists as data: for every list its table, the code letters of its record lines,
// its record width, where its sequence number stands, its screens, and which cells of a mark
// the simple input check counts.
#include <string>
#include <string_view>
#include <vector>

namespace estimator::lists::common {

struct CellRange {
  int first = 0;
  int last = 0;
  bool holds(int cell) const { return cell >= first && cell <= last; }
};

// What the simple input check counts of a mark: the cells first..last of each line (the second
// line unless the list has one line only), but not the skipped ones; or, where `counted` is
// given for a line, exactly those cells.
struct HiddenFieldRule {
  int first = 3;
  int last = 80;
  std::vector<CellRange> skip[2];
  std::vector<CellRange> counted[2];
  bool useCounted = false;
};

struct ListKind {
  std::string_view table;          // 柱リスト
  std::string_view codes[2];       // "C1", "C2"; a one-line list has the second empty
  int lines = 2;
  int cells = 0;                   // per line
  std::string_view sheetForm;      // Frm_L2: the coding sheet the simple screens work on
  std::string_view simpleKind;     // the element name of the simple input check ("柱"); "" none
  HiddenFieldRule hidden;
};

const std::vector<ListKind>& listKinds();
// By table name or by the simple check's element name; nullptr for neither.
const ListKind* findListKind(std::string_view tableOrKind);

}  // namespace estimator::lists::common
