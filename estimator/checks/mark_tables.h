#pragma once
// The in-memory copy of the mark index 記号リスト索引, split into ten tables by element code, which
// the element checks search for a mark instead of going back to the database.
//
// Each table holds its records in the order of the index (部位コード, 階コード, 記号); a look-up
// finds the first record of its element, storey and mark through the table's hash.
#include <array>
#include <cstdint>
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

class MarkTables {
 public:
  // Every table empty.
  void reset();
  // Appends a record to the table its element code (and, for walls and openings, its 区分)
  // chooses; a code no table holds is dropped.
  void add(MarkRecord record);
  // Puts each table in the order 部位コード, 階コード, 記号 (by the text collation), records of
  // equal keys as they were added.
  void putInIndexOrder();
  const std::vector<MarkRecord>& table(MarkTable t) const { return tables_[static_cast<std::size_t>(t)]; }
  std::size_t total() const;

  // M_WideUse.Mark_Seek: finds a mark of an element code on a storey (trailing blanks of both
  // marks ignored, otherwise exact). On a match the requested field goes to *result when the
  // table offers that field number (0 asks for existence alone) and result is not null.
  // Openings (55) and sleeves (99) match by mark alone and never write the result.
  bool Mark_Seek(int elementCode, int storeyCode, std::string_view mark, int field,
                 platform::db::Value* result) const;

 private:
  std::array<std::vector<MarkRecord>, 10> tables_;
  // Per table, built at its first look-up after a change: per element code and mark (trailing
  // blanks removed) the first record at each storey, in the order the storeys first occur; of
  // openings and sleeves, the mark alone. A check asks for one mark at storey after storey, so
  // the last list found is kept for the next look-up.
  using FirstAt = std::vector<std::pair<int, std::size_t>>;  // storey, record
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
