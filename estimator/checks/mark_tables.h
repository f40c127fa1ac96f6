#pragma once
// The in-memory copy of the mark index 記号リスト索引, split into ten tables by element code, which
// the element checks search for a mark instead of going back to the database.
//
// Each table holds its records in the order of the index (部位コード, 階コード, 記号), a list row's
// records over its storeys as one run; a look-up finds the first record of its element, storey
// and mark through the table's hash.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/db/value.h"
#include "platform/numeric/currency.h"

namespace estimator::checks {

struct MarkRecord {
  int 部位コード = 0;
  int 階コード = 0;
  std::string 記号;
  platform::numeric::Currency ＳＥＱ;
  std::string 形状コード;
  int 梁成 = 0;
  std::string ハンチ長, ハンチ巾, ハンチ成, 単位, 区分, 記号印刷;
  std::string 梁種別, 壁種別, 床種別, 柱種別;
  std::string 断面短辺２, 断面長辺２, 断面高さ２, 断面高さ１, 縦筋梁成;
  std::string 短辺ハンチ成, 短辺ハンチ長さ, 長辺ハンチ成, 長辺ハンチ長さ;
};

enum class MarkTable { B, C, G, S, W, W5, X, R, Z, G5 };

// A record as the tables hand it on: its element, storey and place among the records added, and
// the record's values, shared by the records of consecutive adds that differ only in element and
// storey (a list row over many storeys).
struct MarkEntry {
  std::int32_t 部位コード = 0;
  std::int32_t 階コード = 0;
  std::uint32_t body = 0;
  std::uint32_t added = 0;
};

class MarkTables {
 public:
  // Every table empty.
  void reset();
  // Appends a record to the table its element code (and, for walls and openings, its 区分)
  // chooses; a code no table holds is dropped.
  void add(const MarkRecord& record);
  // Puts each table in the order 部位コード, 階コード, 記号 (by the text collation), records of
  // equal keys as they were added.
  void putInIndexOrder();
  std::size_t size(MarkTable t) const { return sizes_[static_cast<std::size_t>(t)]; }
  std::size_t total() const { return total_; }
  // A record of a table as added; after putInIndexOrder in index order (a walk of the table).
  MarkRecord record(MarkTable t, std::size_t i) const;
  // Hands every record of every table to fn, as added; after putInIndexOrder in the order
  // 部位コード, 階コード, 記号 (by the text collation), records of equal keys as added. repeated:
  // another record shares the record's element, storey and collation key (in index order alone).
  // fn returns false to stop; false when it did.
  bool each(const std::function<bool(const MarkEntry&, bool repeated)>& fn) const;
  // The values of an entry's record.
  std::string_view 記号(const MarkEntry& e) const { return text(e.body, Text::記号); }
  std::string_view 区分(const MarkEntry& e) const { return text(e.body, Text::区分); }
  std::string_view collationKey(const MarkEntry& e) const { return text(e.body, Text::Key); }
  platform::numeric::Currency ＳＥＱ(const MarkEntry& e) const { return bodies_[e.body].ＳＥＱ; }
  // The room the tables hold (look-up hashes aside), in bytes.
  std::size_t heldBytes() const;

  // M_WideUse.Mark_Seek: finds a mark of an element code on a storey (trailing blanks of both
  // marks ignored, otherwise exact). On a match the requested field goes to *result when the
  // table offers that field number (0 asks for existence alone) and result is not null.
  // Openings (55) and sleeves (99) match by mark alone and never write the result.
  bool Mark_Seek(int elementCode, int storeyCode, std::string_view mark, int field,
                 platform::db::Value* result) const;

 private:
  // The text values of a record, in one pool; Key is the collation key of 記号.
  enum class Text {
    記号, 形状コード, ハンチ長, ハンチ巾, ハンチ成, 単位, 区分, 記号印刷, 梁種別, 壁種別, 床種別, 柱種別,
    断面短辺２, 断面長辺２, 断面高さ２, 断面高さ１, 縦筋梁成, 短辺ハンチ成, 短辺ハンチ長さ, 長辺ハンチ成,
    長辺ハンチ長さ, Key, Count
  };
  static constexpr std::size_t kTexts = static_cast<std::size_t>(Text::Count);
  struct Body {
    std::array<std::uint32_t, kTexts + 1> at{};  // where each text begins in pool_, then the end
    std::int32_t 梁成 = 0;
    platform::numeric::Currency ＳＥＱ;
  };
  // The records of consecutive adds of one element and body at storeys first to last, one after
  // another (a list row written storey by storey): one run, not a record a storey.
  struct Run {
    std::int32_t 部位コード = 0;
    std::int32_t first = 0, last = 0;
    std::uint32_t body = 0;
    std::uint32_t added = 0;  // the place of its first record among the records added
    std::uint8_t table = 0;
  };
  std::string_view text(std::uint32_t body, Text t) const {
    const Body& b = bodies_[body];
    const std::size_t i = static_cast<std::size_t>(t);
    return std::string_view(pool_).substr(b.at[i], b.at[i + 1] - b.at[i]);
  }
  static std::array<std::string_view, kTexts - 1> textsOf(const MarkRecord& r);
  bool sameBody(const Body& b, const MarkRecord& r) const;
  std::optional<platform::db::Value> fieldOf(const MarkEntry& e, MarkTable t, int field) const;
  // Hands fn every record (its run and storey, and whether it is repeated) in the order of each().
  template <class Fn>
  bool walk(Fn&& fn) const;
  static MarkEntry entryOf(const Run& r, int storey) {
    return {r.部位コード, storey, r.body, r.added + static_cast<std::uint32_t>(storey - r.first)};
  }

  // As added; putInIndexOrder sorts the runs there were by element, collation key and place
  // added (the first `sorted_`), the runs added after stay behind them as added. A table's
  // records in its order are then, element by element, storey by storey, the runs at the storey
  // in the order they stand.
  std::vector<Run> runs_;
  std::size_t sorted_ = 0;
  std::vector<Body> bodies_;
  std::string pool_;
  std::array<std::size_t, 10> sizes_{};
  std::size_t total_ = 0;
  // Per table, built at its first look-up after a change: per element code and mark (trailing
  // blanks removed) its runs in the order they stand, but those whose storeys the runs before
  // them cover; the first over a storey holds the mark's record there. Of openings and sleeves,
  // the mark alone. A check asks for one mark at storey after storey, so
  // the last list found is kept for the next look-up.
  using Runs = std::vector<std::uint32_t>;
  mutable std::array<std::unordered_map<std::string, Runs>, 10> runsOf_;
  mutable std::array<bool, 10> indexed_{};
  mutable std::string probe_;    // the key of the look-up in hand, kept to spare an allocation
  mutable std::string lastKey_;  // the key of lastList_, in table lastSlot_
  mutable std::size_t lastSlot_ = 0;
  mutable const Runs* lastList_ = nullptr;
};

// The table of an index row by its element code and 区分, false when no table holds the code.
bool markTableOf(int elementCode, std::string_view category, MarkTable& out);

}  // namespace estimator::checks
