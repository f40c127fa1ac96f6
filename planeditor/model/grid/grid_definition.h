#pragma once
// What the grid dialogs work out before a grid is made or changed: line names by the naming rule
// (prefix and start number), positions from spans, the checks of counts, start numbers, spans and
// names, and how many lines a deletion must keep where members stand.
#include <optional>
#include <string>
#include <vector>

#include "planeditor/model/grid/grid_model.h"

namespace planeditor::model::grid {

inline constexpr int kMinLines = 2;
inline constexpr int kMaxLines = 99;

// prefix + (start + i) for i from 0: "X", 1, 3 → X1, X2, X3.
std::vector<std::string> gridNames(const std::string& prefix, int start, int count);
// origin, origin + span 0, ... (count = spans + 1).
std::vector<double> positionsFromSpans(double origin, const std::vector<double>& spans);
// The text with every half-width blank removed (full-width blanks stay).
std::string spaceAllTrim(const std::string& text);
// A whole number typed in a box: the value rounded, nullopt when the text is no number.
std::optional<long long> wholeNumber(const std::string& text);
// A count of lines 2 to 99; a start number 0 to 99.
bool validLineCount(const std::string& text);
bool validStartNumber(const std::string& text);
// A span box: a number that rounds to a whole number above 0.
std::optional<long long> validSpan(const std::string& text);

// The grid dialog's contents for one direction.
struct GridDirection {
  double origin = 0;
  std::vector<std::string> spans;  // count - 1 boxes
  std::vector<std::string> names;  // count boxes
  std::vector<bool> fixedSpans;    // spans of existing lines, not editable
  int minimum = kMinLines;         // what a deletion must keep
  std::string prefix;
  int start = 1;
  int count() const { return static_cast<int>(names.size()); }
};

// A new direction of count lines named by the rule, spans empty.
GridDirection newDirection(const std::string& prefix, int start, int count);
// The existing lines of a direction: spans rounded and fixed, names as they are, the minimum
// count kept by the last line with members (scanned down to the third line).
GridDirection existingDirection(const std::vector<BlineEntry>& lines, const std::vector<bool>& inUse,
                                const std::string& prefix);
// Adds lines at the far end named by the rule; false past 99 lines.
bool addLines(GridDirection& d, int n);
// Removes lines at the far end; false when fewer than the minimum would remain.
bool deleteLines(GridDirection& d, int n);
// Every line named again by the rule from line 0.
void renameLines(GridDirection& d, const std::string& prefix, int start);
// Every name (blanks removed) is not empty and every span valid; spans typed as reals are
// rounded in place.
bool directionValid(GridDirection& d);
// The record of both directions (positions from the spans).
BlineRecord recordOf(const GridDirection& x, const GridDirection& y);

}  // namespace planeditor::model::grid
