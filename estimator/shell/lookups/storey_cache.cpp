/*
 * Turns the rows of 階基準 into StoreyRow values and serves two users from them. StoreyCache copies
 * names and concrete codes, fitted to their widths, into a fixed array that lookups scan by storey
 * index from 1; it must be loaded before lookups find anything. readKaiDetail builds parallel
 * lists indexed from 0 from the texts as stored. Both go through StoreyRow::required, so a Null in
 * a column they use ends the load with a LookupError.
 */
#include "estimator/shell/lookups/storey_cache.h"

#include <stdexcept>

#include "estimator/shell/field_text.h"
#include "estimator/shell/lookups/chars.h"
#include "estimator/shell/lookups/lookup_error.h"
#include "estimator/shell/menus/screen_choice.h"

namespace estimator::shell::lookups {

using platform::db::Connection;
using platform::db::Rows;

namespace {

// A column's text ("" for Null) and whether it is Null; column -1: the table lacks it.
struct Cell {
  std::string text;
  bool null = true;
};
// A missing column and a Null value both come back as empty text marked Null, so callers need no
// separate case for older tables.
Cell cellAt(const Rows::Row& row, int column) {
  if (column < 0) return {};
  const platform::db::Value& v = row[static_cast<std::size_t>(column)];
  if (platform::db::isNull(v)) return {};
  return {platform::db::asText(v), false};
}

}  // namespace

// The position in this array is the StoreyColumn value and the index into StoreyRow::values and
// nulls, so the order must follow the enum.
const std::array<StoreyColumnName, kStoreyColumnCount>& storeyColumns() {
  static constexpr std::array<StoreyColumnName, kStoreyColumnCount> columns{{
      {"階垂直", 2}, {"階水平", 2}, {"階高", 5}, {"面積", 5}, {"コンクリート垂直", 1}, {"コンクリート水平", 1},
      {"基礎台数", 3}, {"柱台数", 3}, {"大梁部位", 2}, {"大梁記号寸法", 8}, {"大梁延長", 4}, {"小梁部位", 2},
      {"小梁記号寸法", 8}, {"小梁延長", 4}, {"スラブ記号", 8}, {"壁延長", 4},
  }};
  return columns;
}

const std::string& StoreyRow::required(StoreyColumn c) const {
  if (isNull(c))
    throw LookupError("階基準 (キー " + std::to_string(key) + ") の " + storeyColumns()[static_cast<std::size_t>(c)].column +
                      " が Null です。");
  return text(c);
}

// An empty or Null 階水平 holds no character other than a space either, so the one npos test covers
// every blank case.
std::string StoreyRow::horizontalName() const {
  return horizontalColumn().find_first_not_of(' ') == std::string::npos ? vertical() : horizontalColumn();
}

std::vector<StoreyRow> readStoreys(Connection& conn, const StoreyReadOptions& options) {
  // DISTINCT compares whole rows, キー included, so rows that differ only in キー both stay.
  const Rows rows = conn.query(options.order == StoreyOrder::SeqDistinct ? "SELECT DISTINCT * FROM 階基準 ORDER BY ＳＥＱ, キー"
                                                                         : "SELECT * FROM 階基準 ORDER BY キー");
  const int keyColumn = rows.columnIndex("キー"), seqColumn = rows.columnIndex("SEQ"),
            categoryColumn = rows.columnIndex("区分Ａ５");
  std::array<int, kStoreyColumnCount> valueColumns{};
  // Column positions are resolved once for the whole result rather than by name for each row.
  for (std::size_t i = 0; i < kStoreyColumnCount; ++i) valueColumns[i] = rows.columnIndex(storeyColumns()[i].column);
  auto fit = [&](std::string& text, int width) {
    if (options.fitWidths) text = fixedChars(text, static_cast<std::size_t>(width));
  };
  std::vector<StoreyRow> out;
  out.reserve(rows.size());
  for (const Rows::Row r : rows) {
    StoreyRow row;
    row.key = keyColumn < 0 ? 0 : static_cast<int>(platform::db::asInt(r[static_cast<std::size_t>(keyColumn)]));
    row.seq = cellAt(r, seqColumn).text;
    fit(row.seq, kStoreySeqWidth);
    row.category = cellAt(r, categoryColumn).text;
    fit(row.category, kStoreyCategoryWidth);
    for (std::size_t i = 0; i < kStoreyColumnCount; ++i) {
      Cell c = cellAt(r, valueColumns[i]);
      row.values[i] = std::move(c.text);
      // The Null mark is kept apart from the text because fitting turns a Null into blanks;
      // without it required() could not tell that from a stored blank.
      row.nulls[i] = c.null;
      fit(row.values[i], storeyColumns()[i].width);
    }
    out.push_back(std::move(row));
  }
  return out;
}

// The old contents go first and the new entries are built aside, so a throw at any point leaves an
// empty cache with count 0.
void StoreyCache::KaiKijun_Load(Connection& conn) {
  KaiKijun_Free();
  count_ = 0;
  const std::vector<StoreyRow> rows = readStoreys(conn, {.fitWidths = true});
  // Checked before filling: 99 rows fit in entries 1 to 99, and a 100th would be written past the
  // array.
  if (rows.size() > static_cast<std::size_t>(kMaxStoreys))
    throw LookupError("階基準 の行数が " + std::to_string(kMaxStoreys) + " を超えています。");
  std::array<Entry, kMaxStoreys + 1> loaded{};
  int i = 0;
  for (const StoreyRow& row : rows) {
    Entry& e = loaded[++i];
    e.vertical = row.required(StoreyColumn::Vertical);
    e.horizontal = row.required(StoreyColumn::Horizontal);
    e.concreteVertical = row.required(StoreyColumn::ConcreteVertical);
    e.concreteHorizontal = row.required(StoreyColumn::ConcreteHorizontal);
  }
  entries_ = std::move(loaded);
  count_ = i;
}

void StoreyCache::KaiKijun_Free() { entries_ = {}; }

// Storeys are tried in index order, both names of each together: a name that is storey 2's
// horizontal and storey 3's vertical gives 2. Trimming both sides lets "1" match the padded entry
// "1 ".
int StoreyCache::Kai_No(std::string_view name) const {
  const std::string wanted = trimSpaces(name);
  // Needed because freed entries are empty while the count stays: a blank name would otherwise
  // match storey 1.
  if (wanted.empty()) return 0;
  for (int i = 1; i <= count_ && i <= kMaxStoreys; ++i) {
    if (trimSpaces(entries_[i].vertical) == wanted || trimSpaces(entries_[i].horizontal) == wanted) return i;
  }
  return 0;
}

// The index is checked before the kind, so the 0 Kai_No gives for an unknown name throws here and
// must be handled first. An index above the count but within 99 gives "".
std::string StoreyCache::Kai_ConCode(int i, int kind) const {
  if (i < 1 || i > kMaxStoreys) throw std::out_of_range("storey index " + std::to_string(i) + " outside 1 to 99");
  if (kind == 0) return entries_[i].concreteVertical;
  if (kind == 1) return entries_[i].concreteHorizontal;
  return "";
}

KaiDetail readKaiDetail(Connection& conn) {
  const std::vector<StoreyRow> rows = readStoreys(conn);
  KaiDetail d;
  auto add = [&](const std::array<std::string, 8>& v) {
    d.vertical.push_back(v[0]);
    d.horizontal.push_back(v[1]);
    d.height.push_back(v[2]);
    d.girderElement.push_back(v[3]);
    d.girderMark.push_back(v[4]);
    d.beamElement.push_back(v[5]);
    d.beamMark.push_back(v[6]);
    d.slabMark.push_back(v[7]);
  };
  // One blank entry keeps index 0 valid in every list. lastIndex is 0 for one real row as well, so
  // it cannot show that the table is empty.
  if (rows.empty()) {
    add({});
    d.lastIndex = 0;
    return d;
  }
  using C = StoreyColumn;
  for (const StoreyRow& row : rows) {
    // The order of these eight values must match the indexes add() uses.
    std::array<std::string, 8> v{row.required(C::Vertical),    row.required(C::Horizontal), row.required(C::Height),
                                 row.required(C::GirderElement), row.required(C::GirderMark), row.required(C::BeamElement),
                                 row.required(C::BeamMark),    row.required(C::SlabMark)};
    // Only a blank 階水平 falls back to 階垂直; a Null one has already thrown above.
    if (trimSpaces(v[1]).empty()) v[1] = v[0];
    add(v);
  }
  d.lastIndex = static_cast<int>(rows.size()) - 1;
  return d;
}

void saveOpenStoreyGrids(Connection& conn, int kind, OpenGrids& grids) {
  // The storey table's own grid holds the newest storey rows only when its table form is the
  // form in use; the figure form writes as it goes.
  if (menus::Gamen_FlagGet(conn, menus::kChoiceStoreyTable) != 1) grids.saveIfLoaded("Frm_G7");
  switch (kind) {
    case 0: grids.saveIfLoaded("Frm_L2"); break;
    case 3: grids.saveIfLoaded("Frm_L10"); break;
    case 4: grids.saveIfLoaded("Frm_L1"); break;
    default: break;
  }
}

// The grids are written before the query, so rows edited on an open screen are part of what is
// read back.
KaiDetail Kai_ReLoad(Connection& conn, int kind, OpenGrids& grids) {
  saveOpenStoreyGrids(conn, kind, grids);
  return readKaiDetail(conn);
}

}  // namespace estimator::shell::lookups
