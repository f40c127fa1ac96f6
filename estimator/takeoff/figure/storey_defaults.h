#pragma once
// Grid columns a row takes from the storey table until it is given values of its own (W9's
// height and members, C9's height, beam depth and slab mark). A hidden marker column holds "="
// and the group's cells while they show the storey's values, nothing once they are the row's
// own: a change by any path (typing, pasting, a copied row) makes them the row's own, and only
// the row's own values are stored.
#include <string>
#include <vector>

namespace estimator::takeoff::figure {

struct DefaultGroup {
  int marker = 0;            // the hidden column
  std::vector<int> columns;  // the grid columns it covers
};

// A row as loaded (grid cells, 1 first at [0]): the group is the row's own when any of its
// stored values is not blank; else it shows its (blank) cells as the storey's.
void markLoaded(std::vector<std::string>& cells, const DefaultGroup& g);
// The cells still show what the marker took as the storey's values.
bool showsDefault(const std::vector<std::string>& cells, const DefaultGroup& g);
bool isOwn(const std::vector<std::string>& cells, const DefaultGroup& g);
// After an edit: the row's own once the cells differ from the storey's values they showed.
void noteEdit(std::vector<std::string>& cells, const DefaultGroup& g);
// The storey's values (one per column) into the group, shown as the storey's.
void showDefault(std::vector<std::string>& cells, const DefaultGroup& g, const std::vector<std::string>& values);
// The cells as stored: a group showing the storey's values blank.
void blankDefaults(std::vector<std::string>& cells, const std::vector<DefaultGroup>& groups);

}  // namespace estimator::takeoff::figure
