/*
 * Tells a row's own values from storey values by comparing text: the marker keeps a snapshot of
 * the group's trimmed cells, and a fresh snapshot that differs means an edit. Loading or showing a
 * default sets the marker, noteEdit clears it after a change, and blankDefaults empties cells that
 * still match.
 */
#include "estimator/takeoff/figure/storey_defaults.h"

#include <algorithm>

namespace estimator::takeoff::figure {

namespace {

std::string trim(std::string_view s) {
  const auto a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  return std::string(s.substr(a, s.find_last_not_of(' ') - a + 1));
}

// Columns and marker count from 1, so the highest number is the size needed; a longer row is never
// cut.
void fit(std::vector<std::string>& cells, const DefaultGroup& g) {
  std::size_t need = std::size_t(g.marker);
  for (int c : g.columns) need = std::max(need, std::size_t(c));
  if (cells.size() < need) cells.resize(need);
}

// The group's cells, trimmed and joined by a unit separator (never a cell's character, nor the
// clipboard's tab, so a copied row carries its marker as one cell), behind the marker's "=".
std::string joined(const std::vector<std::string>& cells, const DefaultGroup& g) {
  // With columns holding "300" and blank the result is "=300" plus a separator; the "=" keeps an
  // all-blank group's marker from being empty, which would mean own.
  std::string out = "=";
  bool first = true;
  for (int c : g.columns) {
    if (!first) out += '\x1f';
    out += trim(cells[std::size_t(c - 1)]);
    first = false;
  }
  return out;
}

}  // namespace

void markLoaded(std::vector<std::string>& cells, const DefaultGroup& g) {
  fit(cells, g);
  bool own = false;
  for (int c : g.columns) own = own || !trim(cells[std::size_t(c - 1)]).empty();
  cells[std::size_t(g.marker - 1)] = own ? std::string() : joined(cells, g);
}

bool showsDefault(const std::vector<std::string>& cells, const DefaultGroup& g) {
  if (cells.size() < std::size_t(g.marker)) return false;
  for (int c : g.columns)
    if (cells.size() < std::size_t(c)) return false;
  const std::string& m = cells[std::size_t(g.marker - 1)];
  return !m.empty() && m == joined(cells, g);
}

bool isOwn(const std::vector<std::string>& cells, const DefaultGroup& g) {
  return cells.size() < std::size_t(g.marker) || cells[std::size_t(g.marker - 1)].empty();
}

// Until this runs, an edited group is neither own nor default. Clearing is one-way: typing the
// storey's value again leaves the row its own.
void noteEdit(std::vector<std::string>& cells, const DefaultGroup& g) {
  if (isOwn(cells, g) || showsDefault(cells, g)) return;
  cells[std::size_t(g.marker - 1)].clear();
}

void showDefault(std::vector<std::string>& cells, const DefaultGroup& g, const std::vector<std::string>& values) {
  fit(cells, g);
  for (std::size_t i = 0; i < g.columns.size(); ++i)
    cells[std::size_t(g.columns[i] - 1)] = i < values.size() ? values[i] : std::string();
  cells[std::size_t(g.marker - 1)] = joined(cells, g);
}

// The marker stays, so a blanked group that held values no longer matches it.
void blankDefaults(std::vector<std::string>& cells, const std::vector<DefaultGroup>& groups) {
  for (const DefaultGroup& g : groups)
    if (showsDefault(cells, g))
      for (int c : g.columns) cells[std::size_t(c - 1)].clear();
}

}  // namespace estimator::takeoff::figure
