/*
 * Turns the texts of the grid boxes into a grid record and back. A GridDirection holds its spans
 * as text while it is edited, and recordOf converts them to positions at the end, so
 * directionValid has to pass first. The functions that build, add to or delete from a direction
 * keep names, spans and fixedSpans in step: n names go with n - 1 spans.
 */
#include "planeditor/model/grid/grid_definition.h"

#include <cmath>
#include <cstdlib>

namespace planeditor::model::grid {

std::vector<std::string> gridNames(const std::string& prefix, int start, int count) {
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.push_back(prefix + std::to_string(start + i));
  return out;
}

// A running sum: origin 0 with spans 6000 and 5000 gives 0, 6000, 11000.
std::vector<double> positionsFromSpans(double origin, const std::vector<double>& spans) {
  std::vector<double> out{origin};
  for (const double s : spans) out.push_back(out.back() + s);
  return out;
}

std::string spaceAllTrim(const std::string& text) {
  std::string out;
  for (const char c : text)
    if (c != ' ') out += c;
  return out;
}

std::optional<long long> wholeNumber(const std::string& text) {
  std::string t = text;
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.erase(0, 1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.pop_back();
  if (t.empty()) return std::nullopt;
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  // The whole text must be consumed, so "12a" fails, and the size limit keeps the rounded value
  // within long long. "1e3" passes as 1000.
  if (end != t.c_str() + t.size() || !std::isfinite(v) || std::abs(v) > 1e15) return std::nullopt;
  // strtod also reads hexadecimal, so "0x10" would otherwise pass as 16.
  for (const char c : t)
    if (c == 'x' || c == 'X' || c == 'n' || c == 'N' || c == 'i' || c == 'I') return std::nullopt;
  return static_cast<long long>(std::llround(v));
}

bool validLineCount(const std::string& text) {
  const auto n = wholeNumber(text);
  return n && *n >= kMinLines && *n <= kMaxLines;
}

bool validStartNumber(const std::string& text) {
  const auto n = wholeNumber(text);
  return n && *n >= 0 && *n <= 99;
}

// The sign is checked after rounding: "0.4" becomes 0 and is refused, "0.5" becomes 1 and passes.
std::optional<long long> validSpan(const std::string& text) {
  const auto n = wholeNumber(text);
  if (!n || *n <= 0) return std::nullopt;
  return n;
}

GridDirection newDirection(const std::string& prefix, int start, int count) {
  GridDirection d;
  d.prefix = prefix;
  d.start = start;
  d.names = gridNames(prefix, start, count);
  // The lower bound of 0 keeps a count of 0 from turning into a huge unsigned size.
  d.spans.assign(static_cast<std::size_t>(std::max(count - 1, 0)), std::string());
  d.fixedSpans.assign(d.spans.size(), false);
  return d;
}

GridDirection existingDirection(const std::vector<BlineEntry>& lines, const std::vector<bool>& inUse,
                                const std::string& prefix) {
  GridDirection d;
  d.prefix = prefix;
  d.start = 1;
  d.origin = lines.empty() ? 0 : lines.front().position;
  for (const auto& l : lines) d.names.push_back(l.name);
  for (std::size_t i = 1; i < lines.size(); ++i) {
    // Fractions are lost here: a gap of 6000.4 becomes "6000", and recordOf later places the lines
    // by that rounded span.
    d.spans.push_back(std::to_string(std::llround(lines[i].position - lines[i - 1].position)));
    d.fixedSpans.push_back(true);
  }
  d.minimum = kMinLines;
  // Finds the last line in use; a line past the end of inUse counts as unused. With five lines and
  // index 3 the last in use, the minimum becomes 4.
  for (int i = static_cast<int>(lines.size()) - 1; i >= 2; --i)
    if (i < static_cast<int>(inUse.size()) && inUse[static_cast<std::size_t>(i)]) {
      d.minimum = i + 1;
      break;
    }
  return d;
}

bool addLines(GridDirection& d, int n) {
  if (n <= 0 || d.count() + n > kMaxLines) return false;
  for (int i = 0; i < n; ++i) {
    const int index = d.count();
    d.names.push_back(d.prefix + std::to_string(d.start + index));
    // The first line of an empty direction has no span before it.
    if (index > 0) {
      d.spans.emplace_back();
      d.fixedSpans.push_back(false);
    }
  }
  return true;
}

bool deleteLines(GridDirection& d, int n) {
  // Refused as a whole, with nothing removed: from five lines with minimum 4, one can go but not
  // two.
  if (n <= 0 || d.count() - n < std::max(kMinLines, d.minimum)) return false;
  for (int i = 0; i < n; ++i) {
    d.names.pop_back();
    if (!d.spans.empty()) {
      d.spans.pop_back();
      d.fixedSpans.pop_back();
    }
  }
  return true;
}

void renameLines(GridDirection& d, const std::string& prefix, int start) {
  d.prefix = prefix;
  d.start = start;
  d.names = gridNames(prefix, start, d.count());
}

bool directionValid(GridDirection& d) {
  bool ok = true;
  for (const auto& n : d.names) ok = ok && !spaceAllTrim(n).empty();
  // The loop runs on after a bad span, so that the readable ones are still all rounded in place;
  // text that is no number stays as typed.
  for (auto& s : d.spans) {
    const auto v = wholeNumber(s);
    if (v) s = std::to_string(*v);
    ok = ok && v && *v > 0;
  }
  return ok;
}

BlineRecord recordOf(const GridDirection& x, const GridDirection& y) {
  BlineRecord r;
  const auto spansOf = [](const GridDirection& d) {
    std::vector<double> s;
    // An unreadable span counts as 0 and would put two lines on the same position.
    for (const auto& t : d.spans) s.push_back(static_cast<double>(wholeNumber(t).value_or(0)));
    return s;
  };
  r.xPos = positionsFromSpans(x.origin, spansOf(x));
  r.yPos = positionsFromSpans(y.origin, spansOf(y));
  r.xNames = x.names;
  r.yNames = y.names;
  return r;
}

}  // namespace planeditor::model::grid
