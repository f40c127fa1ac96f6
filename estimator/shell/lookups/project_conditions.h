#pragma once
// The project's conditions every element step reads, read once per run (the run keeps them in
// its caches): the first rows of 物件概要２ (what is measured), 計算情報 (the calculation's
// switches), 物件概要６ (stock lengths and thresholds) and オプション, the element names of
// 部位名称 and the bar materials of 物件概要３鉄筋. Each element's settings take their fields from
// these rows by their own rules (a Null counts as 0 for one, closes a gate for another), so the
// rows are kept as read rather than turned into one struct of numbers.
#include <optional>
#include <string_view>

#include "estimator/shell/element_names/element_names.h"
#include "estimator/shell/rounding.h"
#include "platform/db/connection.h"
#include "platform/numeric/currency.h"

namespace estimator::shell::lookups {

struct ProjectConditions {
  platform::db::Rows measures;   // 物件概要２, its first row by キー (none: the table is empty)
  platform::db::Rows info;       // 計算情報
  platform::db::Rows stock;      // 物件概要６
  platform::db::Rows options;    // オプション, by MainKey
  platform::db::Rows materials;  // 物件概要３鉄筋: 材種コード, 鉄筋区分 in 材種コード order
  shell::element_names::ElementNames elementNames;
  bool loaded = false;

  // Reads every table above; a read error reaches the caller.
  static ProjectConditions read(platform::db::Connection& project);
  void load(platform::db::Connection& project) { *this = read(project); }
  void free() { *this = ProjectConditions{}; }

  // The field of the first row; nullptr when the table has no row or no such column (a project
  // from before the column was added).
  static const platform::db::Value* field(const platform::db::Rows& rows, std::string_view column);
  // The field as a number or money; 0 where field() gives nothing (a Null reads 0 too).
  static std::int64_t number(const platform::db::Rows& rows, std::string_view column);
  static platform::numeric::Currency money(const platform::db::Rows& rows, std::string_view column);

  // The bar-length bands of 計算情報 (its first row): 鉄筋実長１..５ and 鉄筋きざみ１..５, 0 where
  // money() gives nothing.
  static KizamiBand band(const platform::db::Rows& info);

  // 鉄筋区分 of a bar material (0 plain round, 1 deformed; a Null reads 0): the first row of
  // materials whose 材種コード is the grade byte for byte; nothing when none is.
  std::optional<int> barClass(std::string_view grade) const;
};

}  // namespace estimator::shell::lookups
