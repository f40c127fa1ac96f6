/*
 * Gives storey names their order. Two fixed tables, built on first use, run from the lowest storey
 * to the highest, and a name's 1-based position is its number, 0 if it is not found. Kai_Read
 * makes shorter lists of the storeys in use, which are searched in the same way.
 */
#include "estimator/plan_link/export/floor_tables.h"

#include "estimator/shell/field_text.h"

namespace estimator::plan_link::plan_export {

namespace {

std::string two(int n) { return n < 10 ? " " + std::to_string(n) : std::to_string(n); }

std::vector<std::string> buildTable(bool horizontal) {
  std::vector<std::string> t{"F "};
  for (int b = 9; b >= 1; --b) t.push_back("B" + std::to_string(b));
  for (int n = 1; n <= 80; ++n) t.push_back(two(n));
  // Position 91 is "R " here and P1 in the vertical table; P2 to P5 are 92 to 95 in both, and PR
  // is 96.
  if (horizontal) {
    t.push_back("R ");
    for (int p = 2; p <= 5; ++p) t.push_back("P" + std::to_string(p));
    t.push_back("PR");
  } else {
    for (int p = 1; p <= 5; ++p) t.push_back("P" + std::to_string(p));
  }
  return t;
}

int position(const std::vector<std::string>& list, std::string_view name) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == name) return static_cast<int>(i) + 1;
  return 0;
}

}  // namespace

const std::vector<std::string>& KaiTbl_V() {
  static const std::vector<std::string> t = buildTable(false);
  return t;
}

const std::vector<std::string>& KaiTbl_H() {
  static const std::vector<std::string> t = buildTable(true);
  return t;
}

const std::vector<std::string>& KaiTbl(int orientation) { return orientation == kVertical ? KaiTbl_V() : KaiTbl_H(); }

int Kai_No(std::string_view name, int orientation) {
  // Tested first because KaiTbl gives the horizontal table for anything but kVertical.
  if (orientation != kVertical && orientation != kHorizontal) return 0;
  return position(KaiTbl(orientation), name);
}

int FloorLists::Kai_Index(std::string_view name, int orientation) const { return position(list(orientation), name); }

FloorLists Kai_Read(const std::vector<shell::lookups::StoreyRow>& rows) {
  FloorLists f;
  for (const auto& r : rows) {
    const bool vertical = !shell::isBlankText(r.vertical());
    if (vertical) f.V.push_back(r.vertical());
    // H gets one entry per row, V only the rows with a vertical storey, so their indexes can
    // differ.
    f.H.push_back(shell::isBlankText(r.horizontalColumn()) ? r.vertical() : r.horizontalColumn());
  }
  f.V.push_back("R ");
  // V thus has at least two entries, even without rows.
  if (f.V.size() < 2) f.V.push_back("");
  return f;
}

std::string noSpaces(std::string_view s) {
  std::string out;
  for (char c : s)
    if (c != ' ') out += c;
  return out;
}

}  // namespace estimator::plan_link::plan_export
