#include "estimator/takeoff/figure/figure_sheet.h"

#include <algorithm>

namespace estimator::takeoff::figure {

namespace {

bool isBlank(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == ' '; });
}

const std::string& cell(const std::vector<std::string>& cells, int col) {
  static const std::string none;
  return col >= 1 && std::size_t(col) <= cells.size() ? cells[std::size_t(col - 1)] : none;
}

}  // namespace

int FigureSheet::columnOf(std::string_view field) const {
  for (std::size_t i = 0; i < grid.size(); ++i)
    if (grid[i].field == field) return int(i) + 1;
  return 0;
}

FigureRecord rowRecord(const FigureSheet& s, const std::vector<std::string>& cells) {
  FigureRecord r = s.tables.blankRecord();
  for (int c = 1; c <= int(s.grid.size()); ++c) {
    const GridColumn& g = s.column(c);
    if (g.field.empty()) continue;
    const std::string& text = cell(cells, c);
    if (g.field == "行色属性") {
      if (text == "255") r.colour = kProtected;
      continue;
    }
    const int i = s.tables.indexOf(g.field);
    if (i < 0) continue;
    const std::string kind = g.memberKind.empty() ? std::string() : cell(cells, s.columnOf(g.memberKind));
    r.values[std::size_t(i)] = storeText(text, s.tables.columns[std::size_t(i)].width, g.store, kind);
  }
  return r;
}

std::vector<std::string> rowCells(const FigureSheet& s, const FigureRecord& r) {
  std::vector<std::string> cells(s.grid.size());
  for (int c = 1; c <= int(s.grid.size()); ++c) {
    const GridColumn& g = s.column(c);
    if (g.field == "行色属性") {
      if (r.colour) cells[std::size_t(c - 1)] = std::to_string(*r.colour);
    } else if (!g.field.empty()) {
      cells[std::size_t(c - 1)] = s.tables.value(r, g.field);
    }
  }
  return cells;
}

bool cellsHoldData(const FigureSheet& s, const std::vector<std::string>& cells) {
  for (int c = s.dataFirst; c <= s.dataLast; ++c)
    if (!isBlank(cell(cells, c))) return true;
  return false;
}

bool cellsHoldRow(const FigureSheet& s, const std::vector<std::string>& cells) {
  for (int c = 1; c <= int(s.grid.size()); ++c) {
    const int i = s.tables.indexOf(s.column(c).field);
    if (i < 0) continue;
    const Group g = s.tables.columns[std::size_t(i)].group;
    if ((g == Group::Takeoff || g == Group::Attribute) && !isBlank(cell(cells, c))) return true;
  }
  return false;
}

}  // namespace estimator::takeoff::figure
