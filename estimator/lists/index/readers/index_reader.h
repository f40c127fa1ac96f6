#pragma once
// The list indexes as the calculation, the checks and the take-off read them: one typed reader
// per index table, read once, with find(element, storey, mark) giving the first row of a key.
//
// One rule for every reader: the rows in the order 部位コード, 階コード, 記号, rowid (a list of
// storey ranges: 部位コード, 階１コード, 記号, rowid), a mark compared as the text collation
// compares it (case and width folded, trailing blanks ignored), the first row of a key wins, a
// storey range covering the storey asked for. A reader that must match otherwise, because the
// rows it stores depend on it, says so by a named option.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/db/connection.h"

namespace estimator::lists::index::readers {

// How a mark is compared with the index's 記号.
enum class MarkMatch {
  Collated,  // the rule: as the text collation compares (case and width folded, trailing blanks ignored)
  Trimmed,   // as Collated, leading blanks ignored too
  Exact,     // byte for byte, trailing blanks ignored
  ExactTrimmed,  // byte for byte, leading and trailing blanks ignored
};

// The order the rows are read in, which decides the first row of a key.
enum class RowOrder {
  Storey,  // the rule: 部位コード, 階コード (階１コード), 記号, rowid
  Mark,    // 部位コード, 記号, 階１コード, 階２コード, rowid (a range list by mark)
  Key,     // キー, rowid: a range list as stored
};

struct ReadOptions {
  std::string_view columns = "*";  // the columns read; 部位コード, the storey codes and 記号 always among them
  std::string_view filter;         // a fixed condition of the code ("部位コード = 6"); never an input value
  MarkMatch mark = MarkMatch::Collated;
  RowOrder order = RowOrder::Storey;

  ReadOptions& select(std::string_view c) { columns = c; return *this; }
  ReadOptions& where(std::string_view f) { filter = f; return *this; }
  ReadOptions& matching(MarkMatch m) { mark = m; return *this; }
  ReadOptions& ordered(RowOrder o) { order = o; return *this; }
};

class IndexCache;

// The first row of each key of a reader, as one sorted array over one pool of key texts: a map
// of (element, storey, key) cost some 100 bytes a row. Keys are added in the reader's order, the
// first of a key winning; a range list keeps every range of a key, in that order.
class KeyTable {
 public:
  explicit KeyTable(bool ranged = false) : ranged_(ranged) {}
  void reserve(std::size_t rows) {
    entries_.reserve(rows);
    if (ranged_) tos_.reserve(rows);
  }
  // to: the last storey of a range (a range list only).
  void add(std::int64_t element, std::int64_t from, std::int64_t to, std::string_view key, std::size_t position);
  // Sorts what was added; before any look-up.
  void finish();

  std::optional<std::size_t> position(std::int64_t element, std::int64_t storey, std::string_view key) const;
  // The lowest storey from `from` to `to` with the key (one storey per row only).
  std::optional<std::size_t> inStoreys(std::int64_t element, std::int64_t from, std::int64_t to, std::string_view key) const;
  // The key at the storey of any element, the lowest first (one storey per row only).
  std::optional<std::size_t> anyElement(std::int64_t storey, std::string_view key) const;
  // The key at its lowest element and storey (one storey per row only).
  std::optional<std::size_t> first(std::string_view key) const;

 private:
  // 32 bytes: a range's last storey is apart (tos_), by position, so that a list of one storey a
  // row does not carry it (8 bytes a row of every reader kept).
  struct Entry {
    std::int64_t element, from;
    std::uint32_t at, length, position;
  };
  std::string_view keyOf(const Entry& e) const { return {pool_.data() + e.at, e.length}; }
  std::vector<Entry>::const_iterator lowerBound(std::int64_t element, std::int64_t storey, std::string_view key) const;
  bool ranged_;
  std::string pool_;
  std::vector<Entry> entries_;  // by element, storey (a range list: none), key; then as added
  std::vector<std::int64_t> tos_;  // a range list: the last storey of each position's range
  std::vector<std::int64_t> elements_;  // ascending
};

class IndexReader {
 public:
  IndexReader(const IndexReader&) = delete;
  IndexReader& operator=(const IndexReader&) = delete;
  // The rows another reader read, their marks compared by another matching (a reader that keeps
  // its rows only).
  IndexReader(const IndexReader& read, MarkMatch match);

  // The first row of the element and mark at the storey (a range list: the first range that
  // covers it); none when the index has no such row.
  std::optional<platform::db::Rows::Row> find(std::int64_t element, std::int64_t storey, std::string_view mark) const;
  // The same row's position in rows().
  std::optional<std::size_t> position(std::int64_t element, std::int64_t storey, std::string_view mark) const;
  // The first row of the mark on the lowest storey from `from` to `to` that has one (one storey
  // per row only).
  std::optional<platform::db::Rows::Row> findInStoreys(std::int64_t element, std::int64_t from, std::int64_t to,
                                                      std::string_view mark) const;
  // For a reader that passes the element over: the first row of the mark at the storey of any
  // element, the lowest 部位コード first (one storey per row only).
  std::optional<platform::db::Rows::Row> findAnyElement(std::int64_t storey, std::string_view mark) const;
  // The mark's first row at any element and storey, in the reader's order (one storey per row
  // only).
  std::optional<std::size_t> firstOfMark(std::string_view mark) const;
  // Every row read, in the reader's order (none for a reader made with a sink).
  const platform::db::Rows& rows() const { return *rows_; }
  std::size_t size() const { return rows_->size(); }
  const char* table() const { return table_; }
  // The key a mark is compared by under the reader's matching.
  std::string key(std::string_view mark) const { return markKey(mark, mark_); }
  static std::string markKey(std::string_view mark, MarkMatch match);

  // One row found in the database itself, for a single look-up where reading the index would
  // cost more: the first row (by rowid) of the element, storey and mark, the mark compared by
  // the text collation (the rule); no rows when there is none. One storey per row only.
  static platform::db::Rows lookup(platform::db::Connection& project, const char* table, std::string_view columns,
                                   std::int64_t element, std::int64_t storey, std::string_view mark);

 protected:
  // ranged: the table holds storey ranges (階１コード to 階２コード) instead of one 階コード.
  IndexReader(platform::db::Connection& project, const char* table, bool ranged, const ReadOptions& options);
  // A reader that keeps only its keys: each row is handed to sink as it is read, in stored order
  // (piece, its row), and a position is the number of the row so handed (from 0). For an owner
  // that keeps a smaller form of the rows than the database's values. order, when given, gets the
  // positions in the reader's order.
  using RowSink = std::function<void(const platform::db::Rows& piece, std::size_t row)>;
  IndexReader(platform::db::Connection& project, const char* table, bool ranged, const ReadOptions& options,
              const RowSink& sink, std::vector<std::uint32_t>* order = nullptr);
  // The rows a read of the table with these options gives: what a reader with a sink makes room
  // for before it reads (its arrays grown by doubling held some 14 MB at once for 梁リスト索引,
  // and left the heap spread after).
  static std::size_t rowCount(platform::db::Connection& project, const char* table, const ReadOptions& options);

 private:
  friend class CompactIndex;
  void read(platform::db::Connection& project, const ReadOptions& options, const RowSink* sink,
            std::vector<std::uint32_t>* order);
  // The searches over the rows kept, in their order.
  void mapRows();
  const char* table_;
  bool ranged_;
  MarkMatch mark_;
  std::shared_ptr<const platform::db::Rows> rows_ = std::make_shared<const platform::db::Rows>();
  KeyTable keys_;
};

// One reader per index table: the table's name and whether it holds storey ranges. The element
// a reader's find takes is 部位コード as stored (the beam index holds 3, 4, 7 and 8; the slab
// index 2, 9 and 13).
template <class Table>
class TableIndex : public IndexReader {
 public:
  explicit TableIndex(platform::db::Connection& project, const ReadOptions& options = {})
      : IndexReader(project, Table::name, Table::ranged, options) {}
  TableIndex(platform::db::Connection& project, const ReadOptions& options, const RowSink& sink,
             std::vector<std::uint32_t>* order = nullptr)
      : IndexReader(project, Table::name, Table::ranged, options, sink, order) {}
  static platform::db::Rows lookup(platform::db::Connection& project, std::string_view columns, std::int64_t element,
                                   std::int64_t storey, std::string_view mark) {
    static_assert(!Table::ranged, "a range list is looked up through a reader");
    return IndexReader::lookup(project, Table::name, columns, element, storey, mark);
  }
};

struct BeamTable { static constexpr const char* name = "梁リスト索引"; static constexpr bool ranged = false; };
struct ColumnTable { static constexpr const char* name = "柱リスト索引"; static constexpr bool ranged = false; };
struct FootingTable { static constexpr const char* name = "基礎リスト索引"; static constexpr bool ranged = false; };
struct FootingHaunchTable { static constexpr const char* name = "礎版ハンチリスト索引"; static constexpr bool ranged = false; };
struct WallTable { static constexpr const char* name = "壁リスト索引"; static constexpr bool ranged = false; };
struct BasementWallTable { static constexpr const char* name = "地下壁リスト索引"; static constexpr bool ranged = false; };
struct SlabTable { static constexpr const char* name = "床一般リスト索引"; static constexpr bool ranged = true; };
struct VoidSlabTable { static constexpr const char* name = "ボイドリスト索引"; static constexpr bool ranged = true; };
struct StairTable { static constexpr const char* name = "階段リスト索引"; static constexpr bool ranged = false; };
struct ParapetTable { static constexpr const char* name = "パラペットリスト索引"; static constexpr bool ranged = false; };
struct MarkListTable { static constexpr const char* name = "記号リスト索引"; static constexpr bool ranged = false; };

using BeamIndex = TableIndex<BeamTable>;                    // beams and foundation beams
using ColumnIndex = TableIndex<ColumnTable>;
using FootingIndex = TableIndex<FootingTable>;              // foundations
using FootingHaunchIndex = TableIndex<FootingHaunchTable>;  // the haunches of footing slabs
using WallIndex = TableIndex<WallTable>;
using BasementWallIndex = TableIndex<BasementWallTable>;
using SlabIndex = TableIndex<SlabTable>;                    // general floors, by storey range
using VoidSlabIndex = TableIndex<VoidSlabTable>;            // void-slab floors, by storey range
using StairIndex = TableIndex<StairTable>;
using ParapetIndex = TableIndex<ParapetTable>;
using MarkListIndex = TableIndex<MarkListTable>;            // every mark of every list (the misc marks too)

// Whole rows of a table by rowid, asked for by position in a list of rowids (a reader's order):
// a row not read yet is read with the few of the next rowids in one statement, more while the
// asks go on from a piece's end in rowid order (4, 8, … 32), so that a step going through a table
// row by row makes a statement a piece of rows, not one a row (on the server each is a round
// trip). The last kKept pieces used are kept, so that a step going through several runs of the
// table by turns (a storey's marks, then the next storey's, then the first storey's next marks)
// finds each run's piece again. A row found lies in its piece, valid while held.
class RowsByRowid {
 public:
  struct Found {
    std::shared_ptr<const platform::db::Rows> rows;  // the piece
    std::size_t at = 0;                              // the row's place in it
    platform::db::Rows::Row row() const { return (*rows)[at]; }
  };
  // columns: the select list ("*" or named columns).
  RowsByRowid(platform::db::Connection& project, const std::string& columns, const char* table);
  // The row of rowids[position]; rowids are the table's, each once.
  Found row(const std::vector<std::int64_t>& rowids, std::size_t position);
  // The columns read, without a row.
  const platform::db::Rows& columns() const { return columns_; }

  // The statements read so far.
  std::size_t reads() const { return reads_; }

  static constexpr std::size_t kFirst = 4, kMost = 32, kKept = 32;

 private:
  struct Piece {
    std::size_t from = 0;  // the rows of the places from, from + 1, …
    std::shared_ptr<const platform::db::Rows> rows;
    std::size_t used = 0;  // the ask that used it last
  };
  const char* table_;
  platform::db::Statement fetch_;  // rowid IN (?1, …, ?kMost) ORDER BY rowid
  platform::db::Rows columns_;     // no row
  std::vector<std::uint32_t> order_, rank_;  // the positions by rowid, and each position's place there
  std::vector<Piece> pieces_;                 // at most kKept
  std::size_t asks_ = 0, reads_ = 0;
};

// A reader of a wide index that keeps only its keys and, of each row, its rowid and the few
// columns named in kept: a whole row (the options' columns) is read from the table by its rowid
// when asked for, a few at a time (RowsByRowid). For a step that needs a row at a time
// of an index it would otherwise hold whole (壁リスト索引: some 90 columns a storey). The keys,
// their matching and the first row of a key are the reader's rule, as IndexReader's.
template <class Table>
class FetchingIndex {
 public:
  FetchingIndex(platform::db::Connection& project, const ReadOptions& options, std::vector<std::string> kept = {})
      : kept_(std::move(kept)), fetch_(project, std::string(options.columns), Table::name) {
    std::string columns = std::string("rowid, 部位コード, ") + (Table::ranged ? "階１コード, 階２コード" : "階コード") + ", 記号";
    for (const std::string& c : kept_) columns += ", " + c;
    ReadOptions narrow = options;
    narrow.columns = columns;
    std::vector<std::size_t> at;
    keys_ = std::make_unique<const TableIndex<Table>>(project, narrow, [&](const platform::db::Rows& piece, std::size_t i) {
      if (at.empty()) {
        at.push_back(static_cast<std::size_t>(piece.columnIndex("rowid")));
        for (const std::string& c : kept_) at.push_back(static_cast<std::size_t>(piece.columnIndex(c)));
      }
      const auto r = piece[i];
      rowids_.push_back(platform::db::asInt(r[at[0]]));
      for (std::size_t k = 1; k < at.size(); ++k) values_.push_back(r[at[k]]);
    });
  }

  // As IndexReader's.
  std::optional<std::size_t> position(std::int64_t element, std::int64_t storey, std::string_view mark) const {
    return keys_->position(element, storey, mark);
  }
  std::optional<std::size_t> firstOfMark(std::string_view mark) const { return keys_->firstOfMark(mark); }
  std::size_t size() const { return rowids_.size(); }
  // The kept column (by its place in kept) of the row at a position.
  const platform::db::Value& kept(std::size_t position, std::size_t column) const {
    return values_[position * kept_.size() + column];
  }
  // The whole row at a position, in the piece of rows read with it; it stays valid while held.
  RowsByRowid::Found row(std::size_t position) const { return fetch_.row(rowids_, position); }

 private:
  std::vector<std::string> kept_;
  std::vector<std::int64_t> rowids_;        // by position
  std::vector<platform::db::Value> values_;  // by position, kept_.size() a row
  std::unique_ptr<const TableIndex<Table>> keys_;
  mutable RowsByRowid fetch_;
};

// A reader that keeps its rows compact: each value in 9 bytes (its kind and 8 bytes, a text in
// one pool), for the narrow reads a run keeps from step to step (the database's values took
// some 250 bytes a row of six columns). A row is read by position or column name, its values as
// the database gave them. Another matching shares the rows.
class CompactIndex {
 public:
  class Row {
   public:
    platform::db::Value operator[](std::size_t column) const;
    platform::db::Value operator[](std::string_view name) const;

   private:
    friend class CompactIndex;
    Row(const CompactIndex* index, std::size_t position) : index_(index), position_(position) {}
    const CompactIndex* index_;
    std::size_t position_;
  };
  // The rows kept, shared by the matchings.
  struct Store;

  CompactIndex(platform::db::Connection& project, const char* table, bool ranged, const ReadOptions& options);
  CompactIndex(const CompactIndex& read, MarkMatch match);
  CompactIndex& operator=(const CompactIndex&) = delete;

  // As IndexReader's.
  std::optional<std::size_t> position(std::int64_t element, std::int64_t storey, std::string_view mark) const;
  std::optional<Row> find(std::int64_t element, std::int64_t storey, std::string_view mark) const;
  std::optional<Row> findInStoreys(std::int64_t element, std::int64_t from, std::int64_t to, std::string_view mark) const;
  std::optional<Row> findAnyElement(std::int64_t storey, std::string_view mark) const;
  std::optional<std::size_t> firstOfMark(std::string_view mark) const;
  Row row(std::size_t position) const { return Row(this, position); }
  std::size_t size() const;
  // What the matchings share (one read).
  const Store& rows() const { return *store_; }
  const char* table() const { return table_; }

 private:
  void mapRows();
  std::string key(std::string_view mark) const { return IndexReader::markKey(mark, mark_); }
  const char* table_;
  bool ranged_;
  MarkMatch mark_;
  std::shared_ptr<const Store> store_;
  KeyTable keys_;
};

// The list indexes a calculation run shares between its steps: each read once, by the first step
// that asks, and kept until the last step that asks has run (or to the end of the run), its marks
// compared by each matching a step asks for. The run empties it before its first step and at its
// end, as the index builds rewrite the tables.
class IndexCache {
 public:
  template <class Table>
  std::shared_ptr<const CompactIndex> get(platform::db::Connection& project, const ReadOptions& options) const {
    return get(project, Table::name, Table::ranged, options);
  }
  // Lets go of one reader (the rows stay while another matching of them is kept): the last step
  // that asks for it has run. A step that asks again reads the table again.
  template <class Table>
  void letGo(const ReadOptions& options) {
    readers_.erase(keyOf(Table::name, options, options.mark));
  }
  void clear() { readers_.clear(); }

 private:
  std::shared_ptr<const CompactIndex> get(platform::db::Connection& project, const char* table, bool ranged,
                                          const ReadOptions& options) const;
  // table, columns, filter, order, matching
  using Key = std::tuple<std::string, std::string, std::string, int, int>;
  static Key keyOf(const char* table, const ReadOptions& options, MarkMatch match) {
    return Key{table, std::string(options.columns), std::string(options.filter), static_cast<int>(options.order),
               static_cast<int>(match)};
  }
  mutable std::map<Key, std::shared_ptr<const CompactIndex>> readers_;
};

// The reader of the run's cache, or a reader of its own for a caller outside a run (cache null).
template <class Table>
std::shared_ptr<const CompactIndex> sharedIndex(const IndexCache* cache, platform::db::Connection& project,
                                                const ReadOptions& options) {
  if (cache) return cache->get<Table>(project, options);
  return std::make_shared<const CompactIndex>(project, Table::name, Table::ranged, options);
}

// The narrow reads the steps share, each with the columns of every step that takes it, so that
// a run reads each once.
// 梁リスト索引: 梁巾, 梁成 and 梁種別コード.
inline ReadOptions beamSizes() { return ReadOptions().select("部位コード, 階コード, 記号, 梁巾, 梁成, 梁種別コード"); }
// 柱リスト索引: 柱種別コード and the section's sides.
inline ReadOptions columnSizes() { return ReadOptions().select("部位コード, 階コード, 記号, 柱種別コード, 断面短辺, 断面長辺"); }

}  // namespace estimator::lists::index::readers
