/*
 * Turns pairs of sheet rows into the texts and flags the overview draws, without changing the
 * rows. The list needs only the first row of a pair, a card needs both. Cells are cut out by first
 * and last number and then trimmed or aligned, so blank cells end up as empty texts.
 */
#include "estimator/lists/stairs/stair_overview.h"

#include <cmath>

#include "estimator/lists/common/mark_fields.h"
#include "estimator/shell/field_text.h"

namespace estimator::lists::stairs {

namespace {

// Both ends are included: 3 to 10 asks for 8 cells from cell 3.
std::string cells(const std::u32string& line, int first, int last) { return common::markCells(line, first, last - first + 1); }

// A storey of two cells, right-aligned (" 1") or left-aligned ("3 "); "" when blank.
std::string storey(const std::u32string& line, int first, bool right) {
  // Trimmed before aligning, so " 1" and "1 " on the sheet come out the same.
  const std::string s = shell::trimSpaces(cells(line, first, first + 1));
  if (s.empty()) return {};
  return common::fieldCells(s, 2, right);
}

// A blank code counts as double, the same as the default the dialog shows.
std::string layersName(std::string_view code) { return code == "S" ? "ｼﾝｸﾞﾙ" : "ﾀﾞﾌﾞﾙ"; }

}  // namespace

std::vector<StairListRow> stairMarkList(const std::vector<std::u32string>& rows) {
  std::vector<StairListRow> out;
  // Steps by mark. Only the first row of each pair is read, so an odd last row does no harm.
  for (std::size_t r = 0; r < rows.size(); r += 2) {
    StairListRow m;
    // Row index 4 is the fifth sheet row and gives mark 3.
    m.number = int(r / 2) + 1;
    m.mark = shell::trimRight(cells(rows[r], 3, 10));
    if (shell::isBlankText(m.mark)) m.mark.clear();
    m.from = storey(rows[r], 11, true);
    m.to = storey(rows[r], 13, true);
    m.seq = shell::trimSpaces(cells(rows[r], 84, 87));
    out.push_back(std::move(m));
  }
  return out;
}

// Halves round away from zero, so "12.5" becomes "13".
std::string stairFigureText(std::string_view text) {
  const auto v = shell::parseNumericText(text);
  if (!v) return std::string(text);
  const long long n = std::llround(*v);
  return n == 0 ? std::string() : std::to_string(n);
}

StairCard stairCard(const std::u32string& first, const std::u32string& second, int number) {
  StairCard k;
  k.number = number;
  k.seq = shell::trimSpaces(cells(first, 84, 87));
  // The same cells as the save's test of an empty mark.
  const bool empty = shell::isBlankText(cells(first, 3, 83)) && shell::isBlankText(cells(second, 3, 82));
  const std::string mark = cells(first, 3, 10);
  // Three cases: a mark gives its label, an empty record the red notice, and a record with data
  // but no mark keeps an empty label.
  if (!shell::isBlankText(mark)) {
    const bool markOnly = shell::trimSpaces(cells(second, 82, 82)) == "1";
    k.markLabel = shell::trimSpaces(markOnly ? mark : "K " + mark);
  } else if (empty) {
    k.markLabel = "未 入 力";
    k.markMissing = true;
  }
  k.lShape = !k.markMissing && shell::trimSpaces(cells(first, 16, 16)) == "L";
  // The start is right-aligned and the end left-aligned, so both digits stand close to the sign
  // between them.
  const std::string from = storey(first, 11, true), to = storey(first, 13, false);
  if (!from.empty() || !to.empty())
    k.floors = to.empty() ? common::fieldCells(shell::trimSpaces(from), 2, true) + "階"
                          : common::fieldCells(shell::trimSpaces(from), 2, true) + "階～" + to + "階";
  const std::string sw = shell::trimSpaces(cells(first, 26, 26));
  const std::string landingSw = shell::trimSpaces(cells(first, 63, 63));
  // An empty mark shows no layers, because layersName would call its blank code double.
  if (!empty) {
    k.flightLayers = layersName(sw);
    k.landingLayers = layersName(landingSw);
  }
  k.flightSingle = sw == "S";
  k.landingSingle = landingSw == "S";
  // Trimmed: blank cells show as nothing either way.
  const auto figure = [&](int at) { return shell::trimSpaces(stairFigureText(cells(first, at, at + 2))); };
  k.tread = figure(17);
  k.riser = figure(20);
  k.thickness = figure(23);
  k.landingThickness = figure(60);
  return k;
}

// Integer division: from 100 to 900 the step is 100 and the dots stand at 200, 300, 400 and 500,
// in the left half of the span.
std::vector<LandingDot> landingDots(int left, int right, int top, int bottom, bool single) {
  std::vector<LandingDot> dots;
  const int step = (right - left) / 8;
  for (int k = 0; k < 4; ++k) dots.push_back({left + step * (k + 1), single ? (top + bottom) / 2 : top});
  if (!single)
    for (int k = 4; k < 8; ++k) dots.push_back({left + step * (k - 3), bottom - kLandingDotOffset});
  return dots;
}

}  // namespace estimator::lists::stairs
