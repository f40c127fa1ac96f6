#pragma once
// The one-row settings tables the rebar pass reads (梁基準, 梁基準２, 計算情報, 基礎基準), held in
// memory for the run. Columns are found by name whatever the width of their letters and digits
// (継手箇所１ and 継手箇所1 are one column); a missing table row, a missing column and a Null all
// read as 0 or blank, so an older project without a newer column calculates as before.
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/db/connection.h"
#include "platform/numeric/currency.h"

namespace estimator::calc::beam::rebar {

using platform::numeric::Currency;

// A setting group of the standards: タイプ 1 names anchorage setting S1 to S4 in 記号, 2 is a
// multiple of the diameter, 3 a fixed length in metres.
struct TeichakuSpec {
  int type = 0;
  std::string symbol = " ";
  int multiple = 0;
  Currency length;
};

class NamedRow {
 public:
  NamedRow() = default;
  // The first row of the table in キー order.
  NamedRow(platform::db::Connection& project, std::string_view table);

  std::int64_t integer(std::string_view column) const;
  Currency money(std::string_view column) const;
  std::string text(std::string_view column) const;  // "" for Null or no column
  // The group of four columns prefix + タイプ, 記号, 径倍, 長さ.
  TeichakuSpec group(std::string_view prefix) const;
  bool empty() const { return rows_.empty(); }
  // True for Null, a missing column or no row.
  bool isNull(std::string_view column) const { return find(column) == nullptr; }

 private:
  const platform::db::Value* find(std::string_view column) const;
  platform::db::Rows rows_;
  mutable std::unordered_map<std::string, int> index_;
};

}  // namespace estimator::calc::beam::rebar
