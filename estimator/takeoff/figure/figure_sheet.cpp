/*
 * Maps grid and line-list cells to stored records and back, driven by the sheet's column tables.
 * Storing looks up each column's field in the work tables, reduces choice texts to codes and pads
 * to the table's width; showing reverses this. Column numbers start at 1, and 0 means not found.
 * The sheet's own hooks run at fixed points: storedCells before cells are read, the store and show
 * hooks after the generic pass, so they have the last word. The row colour travels apart from the
 * field values.
 */
#include "estimator/takeoff/figure/figure_sheet.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <string_view>

namespace estimator::takeoff::figure {

namespace {

// Empty text is blank too; only the ASCII space counts, not the ideographic one.
bool isBlank(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c == ' '; });
}

// A row colour as its cell holds it: the colour's number (255 the protection's red), else none.
std::optional<std::int64_t> colourOf(std::string_view text) {
  const auto a = text.find_first_not_of(' ');
  if (a == std::string_view::npos) return std::nullopt;
  const std::string_view t = text.substr(a, text.find_last_not_of(' ') - a + 1);
  // Ten digits at most keeps stoll within 64 bits, so it can't throw here. " 255 " gives 255; a
  // sign or letter gives no colour.
  if (t.size() > 10 || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  return std::stoll(std::string(t));
}

// A column outside the cells, including the 0 of a failed lookup, reads as empty text. The static
// string keeps the returned reference valid; otherwise it points into the caller's vector.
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

// Settings not among the parameters, such as memberKind, memberKeys and blankShown, keep their
// defaults and are set on the result.
GridColumn gridColumn(std::string heading, std::string field, int width, Store store, KeyRule keys, bool hidden,
                      std::vector<Choice> choices) {
  GridColumn c;
  c.heading = std::move(heading);
  c.field = std::move(field);
  c.width = width;
  c.store = store;
  c.keys = std::move(keys);
  c.hidden = hidden;
  c.choices = std::move(choices);
  return c;
}

std::string choiceCode(const GridColumn& g, std::string_view text) {
  // The cast matters where char is signed: a UTF-8 lead byte would be negative and never reach
  // 0x80. Empty text also gives the blank code.
  if (text.empty() || static_cast<unsigned char>(text[0]) >= 0x80) return " ";
  return std::string(1, text[0]);
}

std::string choiceText(const GridColumn& g, std::string_view code) {
  // Both sides are brought to one character, so an empty code and " " find the same choice. A code
  // without a choice is shown as it stands.
  const std::string want = storeText(code, 1, Store::Right);
  for (const Choice& c : g.choices)
    if (storeText(c.code, 1, Store::Right) == want) return c.text;
  return std::string(code);
}

bool memberKindBlank(const FigureSheet& s, const GridColumn& mark, std::string_view kindText) {
  const int k = s.columnOf(mark.memberKind);
  // Only a choice column's text is reduced to its code: " :寸法" gives " " and is blank, though the
  // text itself is not.
  const bool choice = k > 0 && !s.column(k).choices.empty() && !kindText.empty();
  return isBlank(choice ? choiceCode(s.column(k), kindText) : std::string(kindText));
}

int FigureSheet::listColumnOf(std::string_view field) const {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].field == field) return int(i) + 1;
  return 0;
}

FigureRecord headerRecord(const FigureSheet& s, const std::vector<std::string>& cells) {
  FigureRecord r = s.tables.blankRecord();
  for (int c = 1; c <= int(s.list.size()); ++c) {
    const ListColumn& l = s.list[std::size_t(c - 1)];
    const std::string& text = cell(cells, c);
    if (l.field == "行色属性") {
      r.colour = colourOf(text);
      continue;
    }
    const int i = s.tables.indexOf(l.field);
    if (i < 0) continue;
    // The header box's rule, where one owns the field, overrides both the SEQ rule and the list
    // column's own.
    Store how = l.field == "ＳＥＱ" ? Store::Right : l.store;
    for (const HeaderField& h : s.header)
      if (h.field == l.field) how = h.store;
    r.values[std::size_t(i)] = storeText(text, s.tables.columns[std::size_t(i)].width, how);
  }
  // A second pass, because it compares texts as stored: both fields must already be padded.
  // Storeys " 2" and " 2" leave the second as two blanks; fields of different widths never compare
  // equal.
  if (s.sameBlankOnStore)
    for (const HeaderField& h : s.header) {
      const int i = s.tables.indexOf(h.field), other = s.tables.indexOf(h.sameBlankAs);
      if (h.sameBlankAs.empty() || i < 0 || other < 0) continue;
      std::string& v = r.values[std::size_t(i)];
      if (v == r.values[std::size_t(other)]) v = std::string(std::size_t(s.tables.columns[std::size_t(i)].width), ' ');
    }
  if (s.onStoreHeader) s.onStoreHeader(s, r, cells);
  return r;
}

std::vector<std::string> listCells(const FigureSheet& s, const FigureRecord& header) {
  std::vector<std::string> cells(s.list.size());
  for (int c = 1; c <= int(s.list.size()); ++c) {
    const std::string& f = s.list[std::size_t(c - 1)].field;
    std::string& out = cells[std::size_t(c - 1)];
    if (f == "Key1") out = std::to_string(header.key1);
    else if (f == "行色属性") out = header.colour ? std::to_string(*header.colour) : std::string();
    else if (!f.empty()) out = s.tables.value(header, f);
  }
  if (s.onShowHeader) s.onShowHeader(s, header, cells);
  return cells;
}

namespace {

// The cells through the sheet's storedCells rule (a copy only when it has one).
struct StoredCells {
  // The wrapper starts on the caller's cells, which must outlive this object, and is moved to
  // `own` once the hook has edited the copy.
  StoredCells(const FigureSheet& s, const std::vector<std::string>& cells) : cells(cells) {
    if (s.storedCells) {
      own = cells;
      s.storedCells(s, own);
      this->cells = own;
    }
  }
  // A copied wrapper would still point at the source object's `own`.
  StoredCells(const StoredCells&) = delete;
  std::reference_wrapper<const std::vector<std::string>> cells;
  std::vector<std::string> own;
};

}  // namespace

FigureRecord rowRecord(const FigureSheet& s, const std::vector<std::string>& shown) {
  const StoredCells stored(s, shown);
  const std::vector<std::string>& cells = stored.cells;
  FigureRecord r = s.tables.blankRecord();
  for (int c = 1; c <= int(s.grid.size()); ++c) {
    const GridColumn& g = s.column(c);
    if (g.field.empty()) continue;
    const std::string& text = cell(cells, c);
    if (g.field == "行色属性") {
      r.colour = colourOf(text);
      continue;
    }
    const int i = s.tables.indexOf(g.field);
    if (i < 0) continue;
    // "*" just means "not blank": storeText tests the kind for blankness and reads nothing else
    // from it. Under MarkOrDimension it left-aligns the mark; an empty kind right-aligns the
    // dimension.
    const std::string kind =
        g.memberKind.empty() || memberKindBlank(s, g, cell(cells, s.columnOf(g.memberKind))) ? std::string() : "*";
    const std::string value = g.choices.empty() ? text : choiceCode(g, text);
    r.values[std::size_t(i)] = storeText(value, s.tables.columns[std::size_t(i)].width, g.store, kind);
  }
  if (s.onStoreRow) s.onStoreRow(s, r);
  return r;
}

std::vector<std::string> rowCells(const FigureSheet& s, const FigureRecord& r) {
  std::vector<std::string> cells(s.grid.size());
  for (int c = 1; c <= int(s.grid.size()); ++c) {
    const GridColumn& g = s.column(c);
    if (g.field == "行色属性") {
      if (r.colour) cells[std::size_t(c - 1)] = std::to_string(*r.colour);
    } else if (!g.field.empty()) {
      const std::string& v = s.tables.value(r, g.field);
      // With blankShown a stored " " goes on to choiceText and shows its choice's text; without it
      // the blank stays a blank cell.
      const bool blank = g.blankShown ? v.empty() : isBlank(v);
      cells[std::size_t(c - 1)] = g.choices.empty() || blank ? v : choiceText(g, v);
    }
  }
  return cells;
}

bool cellsHoldData(const FigureSheet& s, const std::vector<std::string>& shown) {
  const StoredCells stored(s, shown);
  const std::vector<std::string>& cells = stored.cells;
  // The data range must lie within the grid, since column() throws for a number outside it.
  for (int c = s.dataFirst; c <= s.dataLast; ++c) {
    const GridColumn& g = s.column(c);
    const std::string& text = cell(cells, c);
    if (!isBlank(g.choices.empty() || text.empty() ? text : choiceCode(g, text))) return true;
  }
  for (int c : s.moreData) {
    const std::string& text = cell(cells, c);
    const auto a = text.find_first_not_of(' ');
    // Trimmed before the test, so " 0 " is no data; "00" is.
    if (a != std::string::npos && text.substr(a, text.find_last_not_of(' ') - a + 1) != "0") return true;
  }
  return false;
}

bool cellsHoldRow(const FigureSheet& s, const std::vector<std::string>& shown) {
  const StoredCells stored(s, shown);
  const std::vector<std::string>& cells = stored.cells;
  for (int c = 1; c <= int(s.grid.size()); ++c) {
    const int i = s.tables.indexOf(s.column(c).field);
    if (i < 0) continue;
    // Goes by the table's column group, not the data range, so an attribute alone is enough, and a
    // "0" counts here even in a moreData column.
    const Group g = s.tables.columns[std::size_t(i)].group;
    const GridColumn& col = s.column(c);
    const std::string& text = cell(cells, c);
    if ((g == Group::Takeoff || g == Group::Attribute) &&
        !isBlank(col.choices.empty() || text.empty() ? text : choiceCode(col, text)))
      return true;
  }
  return false;
}

}  // namespace estimator::takeoff::figure
