/*
 * Reads list index tables into memory and answers which row holds a mark for a given element and
 * storey. A read takes the table in rowid order piece by piece, sorts small per-row entries into
 * the asked order, and fills a KeyTable that is then searched by bisection. IndexReader keeps the
 * sorted rows themselves, or hands each row to a sink as it is read; CompactIndex is built on the
 * sink and packs the values into Cells, and IndexCache shares these between callers. Marks are
 * normalised by the same MarkMatch when stored and when looked up, or the two would not meet.
 * RowsByRowid stands apart, fetching rows of a table by rowid in growing pieces.
 */
#include "estimator/lists/index/readers/index_reader.h"

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <stdexcept>
#include <variant>

#include "estimator/shell/field_text.h"
#include "platform/db/collation/collation.h"
#include "platform/text/width.h"

namespace estimator::lists::index::readers {

using platform::db::asInt;
using platform::db::asText;

namespace {

// The columns of an order; the rowid ends every order.
std::vector<const char*> orderOf(RowOrder order, bool ranged) {
  // Mark and Key give the same columns whatever `ranged` says; Storey leaves the switch, because
  // its columns depend on whether a row covers one storey or a range.
  switch (order) {
    case RowOrder::Mark: return {"部位コード", "記号", "階１コード", "階２コード"};
    case RowOrder::Key: return {"キー"};
    case RowOrder::Storey: break;
  }
  // A range list is ordered by its first storey alone. Rows with the same element, first storey
  // and mark stay in rowid order, which later decides which of them is found first.
  if (ranged) return {"部位コード", "階１コード", "記号"};
  return {"部位コード", "階コード", "記号"};
}

// How many rows a reader takes from the database at a time; a reader with a sink, which keeps
// none of them, fewer of a wide table, so that it holds some kPieceValues values at once (a piece
// of 4,096 whole rows of 梁リスト索引 held some 20 MB, of 柱リスト索引's 74 columns 12 MB).
constexpr std::size_t kPiece = 4096;
constexpr std::size_t kPieceValues = 32768;

// Offsets, lengths and row numbers are kept in 32 bits to keep the entries small. A count that
// does not fit throws here instead of wrapping round and pointing at another row or text.
std::uint32_t narrow(std::size_t n, const char* what) {
  if (n > UINT32_MAX) throw std::length_error(std::string("a list-index reader holds too many ") + what);
  return static_cast<std::uint32_t>(n);
}

}  // namespace

// Values in 9 bytes each: the kind and 8 bytes (a number, or where a text lies in one pool).
class Cells {
 public:
  std::size_t size() const { return kinds_.size(); }
  void reserve(std::size_t n) {
    kinds_.reserve(n);
    bits_.reserve(n);
  }
  // Called once the last value is in, since the vectors and the pool may hold spare room from
  // growing.
  void shrink() {
    kinds_.shrink_to_fit();
    bits_.shrink_to_fit();
    texts_.shrink_to_fit();
  }
  void add(const platform::db::Value& v) {
    if (const auto* i = std::get_if<std::int64_t>(&v)) {
      push(kInt, static_cast<std::uint64_t>(*i));
    } else if (const auto* d = std::get_if<double>(&v)) {
      push(kDouble, std::bit_cast<std::uint64_t>(*d));
    } else if (const auto* c = std::get_if<platform::numeric::Currency>(&v)) {
      push(kCurrency, static_cast<std::uint64_t>(c->raw()));
    } else if (const auto* t = std::get_if<std::string>(&v)) {
      // Offset in the high half, length in the low half: a text of 3 bytes added when the pool
      // holds 5 is stored as 0x0000000500000003. The offset has to be taken before the text is
      // appended.
      push(kText, static_cast<std::uint64_t>(narrow(texts_.size(), "texts")) << 32 | narrow(t->size(), "texts"));
      texts_ += *t;
    } else {
      // A value of any kind not tested above is stored as null too.
      push(kNull, 0);
    }
  }
  platform::db::Value value(std::size_t at) const {
    const std::uint64_t b = bits_[at];
    switch (kinds_[at]) {
      case kInt: return static_cast<std::int64_t>(b);
      case kDouble: return std::bit_cast<double>(b);
      case kCurrency: return platform::numeric::Currency::fromRaw(static_cast<std::int64_t>(b));
      case kText: return std::string(text(at));
      default: return platform::db::Null{};
    }
  }
  // Two values as the database orders them: nulls first, then numbers, then texts by the text
  // collation (the index tables' texts are all of it).
  int compare(std::size_t a, std::size_t b) const {
    // Ranks are 0 for null, 1 for the three number kinds and 2 for text, so values of different
    // ranks are settled without looking at their contents.
    const int ra = rank(a), rb = rank(b);
    if (ra != rb) return ra < rb ? -1 : 1;
    if (ra == 0) return 0;
    if (ra == 2) {
      const std::string_view x = text(a), y = text(b);
      return platform::db::collation::jtextCompare(nullptr, static_cast<int>(x.size()), x.data(), static_cast<int>(y.size()),
                                                   y.data());
    }
    // Two integers are compared as integers, because a double cannot tell neighbouring values
    // beyond 2^53 apart. Other pairs of numbers, such as a Currency and an integer, meet as
    // doubles.
    if (kinds_[a] == kInt && kinds_[b] == kInt) {
      const auto x = static_cast<std::int64_t>(bits_[a]), y = static_cast<std::int64_t>(bits_[b]);
      return x == y ? 0 : (x < y ? -1 : 1);
    }
    const double x = number(a), y = number(b);
    return x == y ? 0 : (x < y ? -1 : 1);
  }

 private:
  enum Kind : std::uint8_t { kNull, kInt, kDouble, kCurrency, kText };
  void push(Kind k, std::uint64_t b) {
    kinds_.push_back(k);
    bits_.push_back(b);
  }
  // The view points into the pool, so it holds only until the next text is added; value() returns
  // a copy for that reason.
  std::string_view text(std::size_t at) const {
    const std::uint64_t b = bits_[at];
    return std::string_view(texts_).substr(static_cast<std::size_t>(b >> 32), static_cast<std::size_t>(b & 0xffffffffu));
  }
  int rank(std::size_t at) const { return kinds_[at] == kNull ? 0 : kinds_[at] == kText ? 2 : 1; }
  double number(std::size_t at) const {
    const std::uint64_t b = bits_[at];
    if (kinds_[at] == kInt) return static_cast<double>(static_cast<std::int64_t>(b));
    if (kinds_[at] == kCurrency) return platform::numeric::Currency::fromRaw(static_cast<std::int64_t>(b)).toDouble();
    return std::bit_cast<double>(b);
  }
  std::vector<std::uint8_t> kinds_;
  std::vector<std::uint64_t> bits_;
  std::string texts_;
};

// Entries have to be added in the reader's order, as that order decides between equal keys in
// finish(). `position` is whatever row number the owner wants back from a lookup; the table does
// not interpret it.
void KeyTable::add(std::int64_t element, std::int64_t from, std::int64_t to, std::string_view key, std::size_t position) {
  entries_.push_back({element, from, narrow(pool_.size(), "marks"), narrow(key.size(), "marks"), narrow(position, "rows")});
  if (ranged_) {
    // The last storeys are stored by position, not by entry, so sorting the entries does not
    // disturb them. Positions may arrive in any order, hence the growing; a table with one storey
    // a row leaves this vector empty.
    if (position >= tos_.size()) tos_.resize(position + 1);
    tos_[position] = to;
  }
  pool_.append(key);
}

// Must run after the last add() and before any lookup, since the lookups bisect the sorted
// entries. With a storey a row the sort is by element, storey and key; a range list leaves the
// storey out, so all ranges of one mark lie side by side.
void KeyTable::finish() {
  const auto less = [this](const Entry& a, const Entry& b) {
    if (a.element != b.element) return a.element < b.element;
    if (!ranged_ && a.from != b.from) return a.from < b.from;
    return keyOf(a) < keyOf(b);
  };
  // Stable: the entries of a key stay in the reader's order, the first of them winning. Added in
  // an order the sort keeps (a table read by storey), they need no sort nor its buffer.
  if (!std::is_sorted(entries_.begin(), entries_.end(), less)) std::stable_sort(entries_.begin(), entries_.end(), less);
  // Of entries equal in element, storey and key only the first in the reader's order is kept. A
  // range list keeps them all, because there equal entries may cover different storeys.
  if (!ranged_)
    entries_.erase(std::unique(entries_.begin(), entries_.end(),
                               [&](const Entry& a, const Entry& b) { return !less(a, b) && !less(b, a); }),
                   entries_.end());
  entries_.shrink_to_fit();
  pool_.shrink_to_fit();
  tos_.shrink_to_fit();
  // The entries are sorted by element first, so comparing with the last one added is enough to
  // list each element once, in ascending order.
  elements_.clear();
  for (const Entry& e : entries_)
    if (elements_.empty() || elements_.back() != e.element) elements_.push_back(e.element);
}

// The first entry not before (element, storey, key); a range list passes the storey over.
std::vector<KeyTable::Entry>::const_iterator KeyTable::lowerBound(std::int64_t element, std::int64_t storey,
                                                                  std::string_view key) const {
  // The 0 is a dummy that lower_bound requires; the real target is captured by the lambda. The
  // comparisons must follow the same order as the sort in finish(), or the bisection would miss
  // entries.
  return std::lower_bound(entries_.begin(), entries_.end(), 0, [&](const Entry& e, int) {
    if (e.element != element) return e.element < element;
    if (!ranged_ && e.from != storey) return e.from < storey;
    return keyOf(e) < key;
  });
}

// With a storey a row the bisection lands on the one possible entry, which is then checked, as it
// may be the next larger one or the end.
std::optional<std::size_t> KeyTable::position(std::int64_t element, std::int64_t storey, std::string_view key) const {
  auto it = lowerBound(element, storey, key);
  if (!ranged_) {
    if (it == entries_.end() || it->element != element || it->from != storey || keyOf(*it) != key) return std::nullopt;
    return it->position;
  }
  // Walks the ranges of the mark in the reader's order and takes the first that contains the
  // storey, both ends included. With ranges 1 to 3 and 2 to 5, storey 2 gives the first and storey
  // 4 the second.
  for (; it != entries_.end() && it->element == element && keyOf(*it) == key; ++it)
    if (it->from <= storey && tos_[it->position] >= storey) return it->position;
  return std::nullopt;
}

std::optional<std::size_t> KeyTable::inStoreys(std::int64_t element, std::int64_t from, std::int64_t to,
                                               std::string_view key) const {
  if (ranged_) return std::nullopt;
  // The entries run by storey, so the hit is on the lowest storey of the range that has the mark.
  // Entries of other marks in between are stepped over, and a range with `to` below `from` finds
  // nothing.
  for (auto it = lowerBound(element, from, key); it != entries_.end() && it->element == element && it->from <= to; ++it)
    if (keyOf(*it) == key) return it->position;
  return std::nullopt;
}

// Elements are tried in ascending order, one bisection each, so the lowest element having the mark
// on this storey wins. Range lists get no answer.
std::optional<std::size_t> KeyTable::anyElement(std::int64_t storey, std::string_view key) const {
  if (ranged_) return std::nullopt;
  for (const std::int64_t e : elements_)
    if (const auto p = position(e, storey, key)) return p;
  return std::nullopt;
}

// Goes through the entries one by one, as the key is the last part of the sort and cannot be
// bisected alone.
std::optional<std::size_t> KeyTable::first(std::string_view key) const {
  if (ranged_) return std::nullopt;
  // By element, storey and key: the first entry of the key is on its lowest element and storey.
  for (const Entry& e : entries_)
    if (keyOf(e) == key) return e.position;
  return std::nullopt;
}

// Collated and Trimmed marks go through collationKey, the two Exact kinds do not. Keys made under
// one kind cannot be searched with another, which is why a change of kind rebuilds the key table.
std::string IndexReader::markKey(std::string_view mark, MarkMatch match) {
  switch (match) {
    case MarkMatch::Trimmed: return platform::text::collationKey(shell::trimSpaces(mark));
    case MarkMatch::Exact: return shell::trimRight(mark);
    case MarkMatch::ExactTrimmed: return shell::trimSpaces(mark);
    case MarkMatch::Collated: break;
  }
  return platform::text::collationKey(mark);
}

// Without a sink the rows are kept in the asked order, and a position is a place in that order.
IndexReader::IndexReader(platform::db::Connection& project, const char* table, bool ranged, const ReadOptions& options)
    : table_(table), ranged_(ranged), mark_(options.mark), keys_(ranged) {
  read(project, options, nullptr, nullptr);
}

// With a sink the rows are passed on in rowid order and not kept, so rows_ is not filled and the
// finds that return a row cannot be used. Positions here count rows as they were read; `order`, if
// given, receives those positions in the asked order.
IndexReader::IndexReader(platform::db::Connection& project, const char* table, bool ranged, const ReadOptions& options,
                         const RowSink& sink, std::vector<std::uint32_t>* order)
    : table_(table), ranged_(ranged), mark_(options.mark), keys_(ranged) {
  read(project, options, &sink, order);
}

// The count only sizes reservations, so a count that no longer matches the read costs memory or a
// reallocation, not correctness. The floor of 0 keeps a negative number from becoming a huge size.
std::size_t IndexReader::rowCount(platform::db::Connection& project, const char* table, const ReadOptions& options) {
  std::string sql = "SELECT count(*) FROM " + std::string(table);
  if (!options.filter.empty()) sql += " WHERE " + std::string(options.filter);
  return static_cast<std::size_t>(std::max<std::int64_t>(asInt(project.query(sql)[0][0]), 0));
}

// The rows are read in stored order a piece at a time and put in the order's by a stable sort of
// their keys, so rows of equal keys keep their rowid order: the database's own sort of the whole
// rows cost more than the read, and a reader with a sink holds no more than a piece of them.
void IndexReader::read(platform::db::Connection& project, const ReadOptions& options, const RowSink* sink,
                       std::vector<std::uint32_t>* order) {
  std::string sql = "SELECT " + std::string(options.columns) + " FROM " + table_;
  if (!options.filter.empty()) sql += " WHERE " + std::string(options.filter);
  sql += " ORDER BY rowid";
  const auto orderColumns = orderOf(options.order, ranged_);
  const std::size_t width = orderColumns.size();
  const char* const wanted[] = {"部位コード", "記号", ranged_ ? "階１コード" : "階コード", "階２コード"};
  std::vector<std::size_t> orderAt;
  // The last index stays negative when the table has no 階２コード; it is used only for range lists.
  std::array<int, 4> at{};  // element, mark, storey (from), to
  std::vector<platform::db::Rows> parts;
  // Each row's values of the order's columns (width a row) and where it was read.
  Cells orderValues;
  // `part` and `row` locate a row among the kept pieces, `stored` numbers it across all pieces.
  // With a sink only `stored` matters.
  struct Entry {
    std::uint32_t part, row, stored;
  };
  std::vector<Entry> entries;
  struct Found {
    std::int64_t element, from;
    std::uint32_t at, length;
  };
  std::vector<Found> found;
  std::vector<std::int64_t> foundTo;  // a range list's last storeys, by stored row
  std::string foundKeys;
  platform::db::Statement rows = project.prepare(sql);
  // With a sink, 74 columns give pieces of 32768 / 74 = 442 rows, 5 columns are capped at 4096,
  // and 200 columns, which would give 163, are raised to 256. Without a sink the rows are kept
  // anyway, so the piece size saves nothing.
  const std::size_t pieceRows =
      sink ? std::clamp<std::size_t>(kPieceValues / std::max<std::size_t>(rows.noRows().columns().size(), 1), 256, kPiece)
           : kPiece;
  // Reserving from a count avoids the doubling of these vectors, which would briefly hold old and
  // new copies together.
  if (sink) {
    const std::size_t expected = rowCount(project, table_, options);
    entries.reserve(expected);
    orderValues.reserve(expected * width);
    found.reserve(expected);
    if (ranged_) foundTo.reserve(expected);
  }
  rows.forEachPiece(pieceRows, [&](platform::db::Rows& piece) {
    // Column places are looked up on the first piece only. This comes before the test for an empty
    // piece, so a missing order column is reported even when that piece has no rows.
    if (orderAt.empty()) {
      for (const char* c : orderColumns) {
        const int i = piece.columnIndex(c);
        // Every column of the order is read: a reader's columns name them, or all are read.
        if (i < 0) throw std::logic_error(std::string("a list-index reader must read ") + c);
        orderAt.push_back(static_cast<std::size_t>(i));
      }
      for (std::size_t k = 0; k < at.size(); ++k) at[k] = piece.columnIndex(wanted[k]);
    }
    // An empty piece is dropped only when one is already held; a first empty one goes on, so that
    // its columns reach the gathered result.
    if (piece.empty() && !parts.empty()) return true;
    for (std::size_t i = 0; i < piece.size(); ++i) {
      const auto r = piece[i];
      entries.push_back({narrow(parts.size(), "rows"), narrow(i, "rows"), narrow(entries.size(), "rows")});
      for (const std::size_t k : orderAt) orderValues.add(r[k]);
      if (sink) {
        // The key is made now, because the piece is not kept and the mark could not be read again
        // later.
        const std::string k = key(asText(r[static_cast<std::size_t>(at[1])]));
        found.push_back({asInt(r[static_cast<std::size_t>(at[0])]), asInt(r[static_cast<std::size_t>(at[2])]),
                         narrow(foundKeys.size(), "marks"), narrow(k.size(), "marks")});
        if (ranged_) foundTo.push_back(asInt(r[static_cast<std::size_t>(at[3])]));
        foundKeys += k;
        (*sink)(piece, i);
      }
    }
    if (sink) {
      // A placeholder without rows, pushed once, so that the test for later empty pieces works for
      // a sink as well.
      if (parts.empty()) parts.push_back(platform::db::Rows());
    } else {
      parts.push_back(std::move(piece));
    }
    return true;
  });
  // Row `stored` has its order values at stored * width onwards: with 3 order columns, row 5 uses
  // values 15 to 17. Only the small entries move; the values stay where they are.
  std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
    for (std::size_t k = 0; k < width; ++k)
      if (const int c = orderValues.compare(a.stored * width + k, b.stored * width + k); c != 0) return c < 0;
    return false;
  });
  // Released before the rows are gathered or the keys made, so that the two do not take memory at
  // the same time.
  orderValues = Cells();
  if (!sink) {
    std::vector<std::pair<std::size_t, std::size_t>> placed;
    placed.reserve(entries.size());
    for (const Entry& e : entries) placed.emplace_back(e.part, e.row);
    rows_ = std::make_shared<const platform::db::Rows>(platform::db::Rows::gather(std::move(parts), placed));
    mapRows();
    return;
  }
  // The order alone is kept of the sorted entries: they go before the keys are made.
  std::vector<std::uint32_t> ownOrder;
  // Positions are appended to what the caller's vector already holds; `first` marks where this
  // read's own begin.
  std::vector<std::uint32_t>& sorted = order ? *order : ownOrder;
  sorted.reserve(sorted.size() + entries.size());
  const std::size_t first = sorted.size();
  for (const Entry& e : entries) sorted.push_back(e.stored);
  // Swapping with an empty vector gives the memory back, which clear() would not do.
  decltype(entries)().swap(entries);
  keys_.reserve(sorted.size() - first);
  // Keys are added in sorted order but carry the stored position, so the first row in the asked
  // order wins while the sink's owner can still find the row by when it arrived.
  for (std::size_t k = first; k < sorted.size(); ++k) {
    const Found& f = found[sorted[k]];
    keys_.add(f.element, f.from, ranged_ ? foundTo[sorted[k]] : 0, std::string_view(foundKeys).substr(f.at, f.length),
              sorted[k]);
  }
  keys_.finish();
}

// Shares the rows of a reader already made and rebuilds only the keys under another match, without
// touching the database. The source must have been made without a sink, since its rows are gone
// through again.
IndexReader::IndexReader(const IndexReader& read, MarkMatch match)
    : table_(read.table_), ranged_(read.ranged_), mark_(match), rows_(read.rows_), keys_(read.ranged_) {
  mapRows();
}

void IndexReader::mapRows() {
  const platform::db::Rows& rows = *rows_;
  const int element = rows.columnIndex("部位コード"), mark = rows.columnIndex("記号");
  const int from = rows.columnIndex(ranged_ ? "階１コード" : "階コード"), to = rows.columnIndex("階２コード");
  keys_.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const auto r = rows[i];
    keys_.add(asInt(r[static_cast<std::size_t>(element)]), asInt(r[static_cast<std::size_t>(from)]),
              ranged_ ? asInt(r[static_cast<std::size_t>(to)]) : 0, key(asText(r[static_cast<std::size_t>(mark)])), i);
  }
  keys_.finish();
}

// ---- CompactIndex ----

struct CompactIndex::Store {
  platform::db::Rows columns;  // no row
  std::size_t width = 0;
  Cells cells;  // by position, width a row
  // Cells lie in rowid order and are never rearranged; the asked order exists only as this list of
  // positions.
  std::vector<std::uint32_t> order;  // the positions in the reader's order
  std::size_t element = 0, mark = 0, from = 0, to = 0;

  // A store without columns would divide by zero, so it counts as empty.
  std::size_t size() const { return width == 0 ? 0 : cells.size() / width; }
  platform::db::Value value(std::size_t position, std::size_t column) const { return cells.value(position * width + column); }
};

// The sink adds `width` values for each row in the order read, so row p begins at cell p * width.
// The reader's key positions count rows the same way, which is what lets its key table be taken
// over unchanged.
CompactIndex::CompactIndex(platform::db::Connection& project, const char* table, bool ranged, const ReadOptions& options)
    : table_(table), ranged_(ranged), mark_(options.mark), keys_(ranged) {
  auto store = std::make_shared<Store>();
  store->columns = project.prepare("SELECT " + std::string(options.columns) + " FROM " + table).noRows();
  store->width = store->columns.columns().size();
  const auto column = [&](const char* name) {
    const int i = store->columns.columnIndex(name);
    // A missing column becomes 0. For a list with one storey a row that is harmless for 階２コード,
    // which is read only when the list is ranged.
    return i < 0 ? std::size_t{0} : static_cast<std::size_t>(i);
  };
  store->element = column("部位コード");
  store->mark = column("記号");
  store->from = column(ranged ? "階１コード" : "階コード");
  store->to = column("階２コード");
  store->cells.reserve(IndexReader::rowCount(project, table, options) * store->width);
  const IndexReader reader(
      project, table, ranged, options,
      [&](const platform::db::Rows& piece, std::size_t i) {
        const auto r = piece[i];
        for (std::size_t k = 0; k < store->width; ++k) store->cells.add(r[k]);
      },
      &store->order);
  store->cells.shrink();
  keys_ = reader.keys_;
  store_ = std::move(store);
}

// Both objects share one immutable store, so a second match kind costs only another key table.
CompactIndex::CompactIndex(const CompactIndex& read, MarkMatch match)
    : table_(read.table_), ranged_(read.ranged_), mark_(match), store_(read.store_), keys_(read.ranged_) {
  mapRows();
}

void CompactIndex::mapRows() {
  const Store& s = *store_;
  keys_.reserve(s.order.size());
  // Goes by the reader's order and not by position, so that among equal marks the same row wins as
  // in a fresh read.
  for (const std::uint32_t p : s.order)
    keys_.add(asInt(s.value(p, s.element)), asInt(s.value(p, s.from)), ranged_ ? asInt(s.value(p, s.to)) : 0,
              key(asText(s.value(p, s.mark))), p);
  keys_.finish();
}

std::size_t CompactIndex::size() const { return store_->size(); }

platform::db::Value CompactIndex::Row::operator[](std::size_t column) const {
  // The cells are one flat run, so an unchecked column would silently read the next row: with
  // width 10, column 10 of row 2 is cell 30, the first value of row 3.
  if (column >= index_->store_->width)
    throw platform::db::Error(platform::db::ErrorKind::Sql, "column " + std::to_string(column) + " out of range");
  return index_->store_->value(position_, column);
}

// The name is looked up on each call; in a loop over many rows the column number is cheaper.
platform::db::Value CompactIndex::Row::operator[](std::string_view name) const {
  const int i = index_->store_->columns.columnIndex(name);
  if (i < 0) throw platform::db::Error(platform::db::ErrorKind::Sql, "no such column: " + std::string(name));
  return index_->store_->value(position_, static_cast<std::size_t>(i));
}

std::optional<std::size_t> CompactIndex::position(std::int64_t element, std::int64_t storey, std::string_view mark) const {
  return keys_.position(element, storey, key(mark));
}

std::optional<CompactIndex::Row> CompactIndex::find(std::int64_t element, std::int64_t storey, std::string_view mark) const {
  const auto p = position(element, storey, mark);
  if (!p) return std::nullopt;
  // The Row holds a pointer to this index, so it must not outlive it.
  return Row(this, *p);
}

std::optional<CompactIndex::Row> CompactIndex::findInStoreys(std::int64_t element, std::int64_t from, std::int64_t to,
                                                             std::string_view mark) const {
  const auto p = keys_.inStoreys(element, from, to, key(mark));
  if (!p) return std::nullopt;
  return Row(this, *p);
}

std::optional<CompactIndex::Row> CompactIndex::findAnyElement(std::int64_t storey, std::string_view mark) const {
  const auto p = keys_.anyElement(storey, key(mark));
  if (!p) return std::nullopt;
  return Row(this, *p);
}

std::optional<std::size_t> CompactIndex::firstOfMark(std::string_view mark) const { return keys_.first(key(mark)); }

std::shared_ptr<const CompactIndex> IndexCache::get(platform::db::Connection& project, const char* table, bool ranged,
                                                    const ReadOptions& options) const {
  // `ranged` is not part of the key, so a table has to be asked for with the same value each time.
  const Key key = keyOf(table, options, options.mark);
  if (const auto it = readers_.find(key); it != readers_.end()) return it->second;
  std::shared_ptr<const CompactIndex> reader;
  // Any reader of the same table and options will do as a source, whatever its match. If Collated
  // is held and Exact is asked for, only the keys are made anew and the table is not read.
  for (const MarkMatch m : {MarkMatch::Collated, MarkMatch::Trimmed, MarkMatch::Exact, MarkMatch::ExactTrimmed})
    if (const auto it = readers_.find(keyOf(table, options, m)); it != readers_.end()) {
      reader = std::make_shared<const CompactIndex>(*it->second, options.mark);
      break;
    }
  if (!reader) reader = std::make_shared<const CompactIndex>(project, table, ranged, options);
  // Callers share ownership, so a reader still in use lives on when the cache lets it go.
  readers_.emplace(key, reader);
  return reader;
}

// A single query without building a reader, for lists with one storey a row. The mark is compared
// by the database as given, not through markKey; of several hits the lowest rowid is returned.
platform::db::Rows IndexReader::lookup(platform::db::Connection& project, const char* table, std::string_view columns,
                                       std::int64_t element, std::int64_t storey, std::string_view mark) {
  return project.query("SELECT " + std::string(columns) + " FROM " + table +
                           " WHERE 部位コード = ?1 AND 階コード = ?2 AND 記号 = ?3 ORDER BY rowid LIMIT 1",
                       {element, storey, std::string(mark)});
}

std::optional<std::size_t> IndexReader::position(std::int64_t element, std::int64_t storey, std::string_view mark) const {
  return keys_.position(element, storey, key(mark));
}

std::optional<platform::db::Rows::Row> IndexReader::find(std::int64_t element, std::int64_t storey,
                                                       std::string_view mark) const {
  const auto p = position(element, storey, mark);
  if (!p) return std::nullopt;
  return (*rows_)[*p];
}

std::optional<platform::db::Rows::Row> IndexReader::findInStoreys(std::int64_t element, std::int64_t from, std::int64_t to,
                                                                 std::string_view mark) const {
  const auto p = keys_.inStoreys(element, from, to, key(mark));
  if (!p) return std::nullopt;
  return (*rows_)[*p];
}

std::optional<std::size_t> IndexReader::firstOfMark(std::string_view mark) const { return keys_.first(key(mark)); }

std::optional<platform::db::Rows::Row> IndexReader::findAnyElement(std::int64_t storey, std::string_view mark) const {
  const auto p = keys_.anyElement(storey, key(mark));
  if (!p) return std::nullopt;
  return (*rows_)[*p];
}

}  // namespace estimator::lists::index::readers

namespace estimator::lists::index::readers {

namespace {

// The rowids bound in order, the last repeated to fill: the range of the first and last as well
// lets the server's planner look them up in the rowid index (a list alone it scans the table for,
// on a table it has no statistics of).
std::string rowidPieceSql(const std::string& columns, const char* table) {
  const std::string last = "?" + std::to_string(RowsByRowid::kMost);
  // Numbered parameters can be used twice, so ?1 and the last one serve both the range and the
  // list. This holds only if the rowids are bound in ascending order.
  std::string sql = "SELECT " + columns + " FROM " + table + " WHERE rowid >= ?1 AND rowid <= " + last + " AND rowid IN (";
  for (std::size_t i = 1; i <= RowsByRowid::kMost; ++i) sql += (i > 1 ? ", ?" : "?") + std::to_string(i);
  return sql + ") ORDER BY rowid";
}

}  // namespace

RowsByRowid::RowsByRowid(platform::db::Connection& project, const std::string& columns, const char* table)
    : table_(table), fetch_(project.prepare(rowidPieceSql(columns, table))) {
  columns_ = fetch_.noRows();
}

// Pass the same list of rowids from call to call: the sorted order is worked out again only when
// its length changes. The result shares ownership of its piece, so it stays usable after the piece
// is replaced.
RowsByRowid::Found RowsByRowid::row(const std::vector<std::int64_t>& rowids, std::size_t position) {
  if (position >= rowids.size()) throw std::out_of_range(std::string(table_) + ": no row at that position");
  if (order_.size() != rowids.size()) {
    // The pieces go by rowid, the table's own order (a take-off is gone through so), whatever
    // the order of the positions.
    order_.resize(rowids.size());
    for (std::size_t p = 0; p < rowids.size(); ++p) order_[p] = static_cast<std::uint32_t>(p);
    std::sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) { return rowids[a] < rowids[b]; });
    // rank_ is the inverse of order_. Rowids 30, 10, 20 give the order 1, 2, 0 and the ranks 2, 0,
    // 1, so position 0 is the last row to be fetched.
    rank_.resize(rowids.size());
    for (std::size_t r = 0; r < order_.size(); ++r) rank_[order_[r]] = static_cast<std::uint32_t>(r);
    // Pieces are placed by rank, and the old ranks mean nothing in a new order.
    pieces_.clear();
  }
  const std::size_t rank = rank_[position];
  ++asks_;
  for (Piece& p : pieces_)
    if (rank >= p.from && rank - p.from < p.rows->size()) {
      p.used = asks_;
      return {p.rows, rank - p.from};
    }
  // An ask going on from a piece's end reads twice that piece, in its place; any other starts
  // again small, in the place of the piece used longest ago once kKept are held.
  auto slot = std::find_if(pieces_.begin(), pieces_.end(), [&](const Piece& p) { return p.from + p.rows->size() == rank; });
  // Going on from a piece's end doubles its size, held between kFirst and kMost, so a steady pass
  // soon needs few queries while a scattered ask reads little.
  const std::size_t ahead = slot != pieces_.end() ? std::min(std::max(slot->rows->size() * 2, kFirst), kMost) : kFirst;
  const std::size_t end = std::min(rowids.size(), rank + ahead);
  // The statement has a fixed number of parameters and each must be bound. If only ranks 10 and 11
  // remain, the first gets rank 10 and the rest repeat rank 11, which adds no rows to the result.
  for (std::size_t i = 0; i < kMost; ++i) fetch_.bind(static_cast<int>(i + 1), rowids[order_[std::min(rank + i, end - 1)]]);
  // Onto a copy of the columns read once: taking them from the engine again cost more.
  auto piece = std::make_shared<platform::db::Rows>(columns_);
  fetch_.fetchInto(*piece);
  ++reads_;
  // Each rowid must bring back exactly one row, or the offsets within the piece would point at the
  // wrong ones. A rowid repeated within a piece also ends here, since it comes back once. Thrown
  // before pieces_ is altered, so the held pieces stay as they were.
  if (piece->size() != end - rank) throw std::logic_error(std::string(table_) + " changed while it was read by rowid");
  // A new slot is added only when no piece is being continued; once kKept are held, the one with
  // the smallest `used` gives way.
  if (slot == pieces_.end() && pieces_.size() < kKept) slot = pieces_.insert(pieces_.end(), Piece{});
  if (slot == pieces_.end())
    slot = std::min_element(pieces_.begin(), pieces_.end(), [](const Piece& a, const Piece& b) { return a.used < b.used; });
  *slot = {rank, std::move(piece), asks_};
  return {slot->rows, 0};
}

}  // namespace estimator::lists::index::readers
