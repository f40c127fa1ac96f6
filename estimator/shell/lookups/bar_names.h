#pragma once
// The names the calculation sheets print for bar items, loaded by the calculation run after the
// list indexes and freed at its end.
//
// TekkinMeisyoList: per element code (1, 6, 7, 9, 10, 11, 12, 14) the 変更名称 of
// 計算書鉄筋名称 by 番号: item n is the row numbered n, so a row missing from the table never
// shifts the names of the items after it. TekkinMeisyo2List: the full names of the short bar codes of
// 計算書鉄筋名称２ in コード order.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

namespace estimator::shell::lookups {

class TekkinMeisyoList {
 public:
  static constexpr std::array<int, 8> kElementCodes{1, 6, 7, 9, 10, 11, 12, 14};

  // Empties the lists and reads 計算書鉄筋名称 in 部位コード, 番号 order; rows of other codes are
  // skipped. Throws LookupError for a Null 番号 or 変更名称 or a 番号 outside 0 to 255 (naming
  // the row), leaving the lists empty.
  void TekkinMeisyo_Load(platform::db::Connection& project);
  void TekkinMeisyo_Free();
  // The name of the code's row numbered item. Throws LookupError naming the element code and
  // the item when there is no such row (a code without a list included): a calculation
  // never prints an empty or another item's name.
  std::string Tekkin_Meisyo(int code, int item) const;
  int count(int code) const;

 private:
  struct Entry {
    std::uint8_t number;
    std::string name;
  };
  std::array<std::vector<Entry>, kElementCodes.size()> lists_{};
};

class TekkinMeisyo2List {
 public:
  // Empties the list and reads 計算書鉄筋名称２ in コード order (a Null name as "").
  void TekkinMeisyo2_Load(platform::db::Connection& project);
  void TekkinMeisyo2_Free();
  // The full name of the first entry whose half-width name equals the name exactly; the name
  // itself when none does.
  std::string Tekkin_Meisyo2(std::string_view name) const;
  int count() const { return static_cast<int>(entries_.size()); }

 private:
  struct Entry {
    std::string halfWidth, full;
  };
  std::vector<Entry> entries_;
};

}  // namespace estimator::shell::lookups
