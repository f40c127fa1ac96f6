#include "estimator/takeoff/row_list.h"

namespace estimator::takeoff {

namespace {

std::vector<RowListLayout> makeLayouts() {
  using C = RowListLayout::Column;
  const std::vector<C> markStoreyLine = {{"記号", 3, 10}, {"階1", 11, 12}, {"階2", 13, 14}, {"通り名", 15, 26}};
  const std::vector<C> markStoreyPlace = {{"記号", 3, 10}, {"階1", 11, 12}, {"階2", 13, 14}, {"場所名", 15, 26}};
  const std::vector<C> lineTitle = {{"通り名", 4, 15}, {"階1", 16, 17}, {"階2", 18, 19}};
  return {
      {1, {"Frm_H1"}, {{3, 10}}, {{"記号", 3, 10}, {"階", 11, 12}, {"通り名", 13, 24}}, 4520},
      {2, {"Frm_H2"}, {}, lineTitle, 3780},
      {3, {"Frm_H3"}, {}, lineTitle, 3780},
      {4, {"Frm_H6"}, {{4, 11}}, {{"部位", 3, 3}, {"記号", 4, 11}, {"階1", 12, 13}, {"階2", 14, 15}, {"場所名", 16, 27}}, 5550},
      {5, {"Frm_H4"}, {{3, 10}}, {{"記号", 3, 10}, {"階", 11, 12}, {"場所名", 13, 24}}, 4520},
      {6, {"Frm_H5"}, {{3, 10}}, markStoreyPlace, 4970},
      {7, {"Frm_H7"}, {{3, 10}}, markStoreyLine, 4970},
      {8, {"Frm_H11"}, {}, {{"通り名", 4, 15}, {"階1", 20, 21}, {"階2", 22, 23}}, 3780},
      {9, {"Frm_H8"}, {{3, 10}}, markStoreyPlace, 4970},
      {10, {"Frm_H9"}, {{3, 4}, {5, 12}}, {{"部位", 3, 4}, {"記号", 5, 12}, {"階1", 13, 14}, {"階2", 15, 16}, {"場所名", 17, 28}}, 5550},
      {11, {"Frm_H10", "Frm_H10_222", "Frm_H10A", "Frm_H10A_222"}, {{2, 2}, {3, 3}},
       {{"部位", 2, 2}, {"記号", 3, 3}, {"階1", 4, 4}, {"階2", 5, 5}, {"場所名", 6, 6}}, 5550},
      {12, {"Frm_H14"}, {{3, 10}}, markStoreyLine, 4970},
  };
}

std::u32string cellsOf(const RowCells& row, int first, int last) {
  std::u32string out;
  for (int c = first; c <= last; ++c)
    if (std::size_t(c - 1) < row.size()) out += row[std::size_t(c - 1)];
  return out;
}

bool notBlank(const std::u32string& text) {
  for (char32_t c : text)
    if (c != U' ' && c != U'\t' && c != 0x3000) return true;
  return false;
}

// The grid-line title sheets list the lines with "T" in cell 3.
bool titleLayout(int number) { return number == 2 || number == 3 || number == 8; }

}  // namespace

const std::vector<RowListLayout>& rowListLayouts() {
  static const std::vector<RowListLayout> layouts = makeLayouts();
  return layouts;
}

const RowListLayout& rowListLayout(std::string_view form) {
  static const RowListLayout none{};
  for (const RowListLayout& l : rowListLayouts())
    for (const std::string& f : l.forms)
      if (f == form) return l;
  return none;
}

std::vector<RowListLine> rowListLines(const RowListLayout& layout, const std::vector<std::u32string>& rows) {
  std::vector<RowCells> cells;
  cells.reserve(rows.size());
  for (const std::u32string& row : rows) {
    RowCells& r = cells.emplace_back();
    r.reserve(row.size());
    for (char32_t c : row) r.emplace_back(1, c);
  }
  return rowListLines(layout, cells);
}

std::vector<RowListLine> rowListLines(const RowListLayout& layout, const std::vector<RowCells>& rows) {
  std::vector<RowListLine> out;
  if (layout.number == 0) return out;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const RowCells& row = rows[i];
    bool listed = false;
    if (titleLayout(layout.number)) {
      listed = row.size() >= 3 && row[2] == U"T";
    } else {
      for (const auto& [first, last] : layout.tests) listed = listed || notBlank(cellsOf(row, first, last));
    }
    if (!listed) continue;
    RowListLine line;
    line.row = int(i) + 1;
    for (const RowListLayout::Column& c : layout.columns) line.texts.push_back(cellsOf(row, c.first, c.last));
    out.push_back(std::move(line));
  }
  return out;
}

}  // namespace estimator::takeoff
