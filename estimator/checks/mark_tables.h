#pragma once
// The in-memory copy of the mark index 記号リスト索引, split into ten tables by element code, which
// the element checks search for a mark instead of going back to the database.
//
// Each table holds its records in the order of the index (部位コード, 階コード, 記号); a look-up
// finds the first record of its element, storey and mark through the table's hash.
#include <array>
#include <cstdint>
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

// A record as the tables hold it: its element, storey and place among the records added, and the
// record's values, shared by the records of consecutive adds that differ only in element and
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
  std::size_t size(MarkTable t) const { return tables_[static_cast<std::size_t>(t)].size(); }
  std::size_t total() const;
  // A record of a table as added.
  MarkRecord record(MarkTable t, std::size_t i) const;
  // Every record of every table, as added; after putInIndexOrder in the order 部位コード, 階コード,
  // 記号 (by the text collation), records of equal keys as added.
  const std::vector<MarkEntry>& entries() const { return entries_; }
  // The values of an entry's record.
  std::string_view 記号(const MarkEntry& e) const { return text(e, Text::記号); }
  std::string_view 区分(const MarkEntry& e) const { return text(e, Text::区分); }
  std::string_view collationKey(const MarkEntry& e) const { return text(e, Text::Key); }
  platform::numeric::Currency ＳＥＱ(const MarkEntry& e) const { return bodies_[e.body].ＳＥＱ; }
  // The room the tables hold (records, values and look-up hashes aside), in bytes.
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
  std::string_view text(const MarkEntry& e, Text t) const {
    const Body& b = bodies_[e.body];
    const std::size_t i = static_cast<std::size_t>(t);
    return std::string_view(pool_).substr(b.at[i], b.at[i + 1] - b.at[i]);
  }
  static std::array<std::string_view, kTexts - 1> textsOf(const MarkRecord& r);
  bool sameBody(const Body& b, const MarkRecord& r) const;
  std::optional<platform::db::Value> fieldOf(const MarkEntry& e, MarkTable t, int field) const;

  std::vector<MarkEntry> entries_;  // every record, as added, then in index order
  std::array<std::vector<std::uint32_t>, 10> tables_;  // per table its records' places in entries_
  std::vector<Body> bodies_;
  std::string pool_;
  // Per table, built at its first look-up after a change: per element code and mark (trailing
  // blanks removed) the first record at each storey, in the order the storeys first occur; of
  // openings and sleeves, the mark alone. A check asks for one mark at storey after storey, so
  // the last list found is kept for the next look-up.
  using FirstAt = std::vector<std::pair<int, std::uint32_t>>;  // storey, record
  mutable std::array<std::unordered_map<std::string, FirstAt>, 10> firstOf_;
  mutable std::array<bool, 10> indexed_{};
  mutable std::string probe_;    // the key of the look-up in hand, kept to spare an allocation
  mutable std::string lastKey_;  // the key of lastList_, in table lastSlot_
  mutable std::size_t lastSlot_ = 0;
  mutable const FirstAt* lastList_ = nullptr;
};

// The table of an index row by its element code and 区分, false when no table holds the code.
bool markTableOf(int elementCode, std::string_view category, MarkTable& out);

}  // namespace estimator::checks
