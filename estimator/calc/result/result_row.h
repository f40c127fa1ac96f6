#pragma once
// One row of the result table 計算 (or of its exterior-works twin 外構計算, which has the same
// 91 columns) and the writer that appends such rows. Every element calculation writes through
// one ResultWriter: it takes the next 連番 once when it starts (the highest 連番 of the table
// plus 1, 1 when the table is empty), counts on by itself, and inserts every row with one
// prepared statement naming all 91 columns, each value bound.
//
// Columns are named at compile time: col("記号") is the position of 記号, and a name that the
// table does not have does not compile.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/db/connection.h"

namespace estimator::calc::result {

using platform::db::Value;

inline constexpr std::size_t kColumns = 91;

inline constexpr std::array<std::string_view, kColumns> kColumnNames{
    "連番",
    "部位コード",
    "階コード",
    "垂直水平指示",
    "記号",
    "プルーフＳＥＱ",
    "通り名称",
    "通り連数",
    "通り倍数",
    "部材コード",
    "コンクリート識別",
    "コンクリート強度",
    "コンクリート高さ",
    "コンクリート巾",
    "コンクリート長さ",
    "コンクリート個所",
    "コンクリート倍数",
    "コンクリート数量",
    "型枠識別",
    "型枠種別",
    "型枠巾",
    "型枠長さ",
    "型枠個所",
    "型枠倍数",
    "型枠数量",
    "鉄筋名称",
    "鉄筋タイプ",
    "材種コード",
    "鉄筋径",
    "鉄筋長さ",
    "定着長さ",
    "継手長さ",
    "継手箇所",
    "鉄筋合計長さ",
    "鉄筋本数",
    "鉄筋個所",
    "鉄筋倍数",
    "鉄筋数量",
    "鉄筋重量",
    "定尺換算長さ",
    "ガス圧径小",
    "ガス圧径大",
    "ガス圧本数１",
    "ガス圧本数２",
    "ガス圧個所",
    "ガス圧倍数",
    "ガス圧数量",
    "溶接コード",
    "溶接径",
    "溶接本数１",
    "溶接本数２",
    "溶接個所",
    "溶接倍数",
    "溶接数量",
    "ワイヤーコード",
    "ワイヤー本数１",
    "ワイヤー本数２",
    "ワイヤー個所",
    "ワイヤー倍数",
    "ワイヤー数量",
    "メモ",
    "資料拾い",
    "拾い用紙番号",
    "定着長さ左",
    "定着長さ右",
    "記号印刷",
    "集計元部位コード",
    "機械式鉄筋タイプ",
    "機械式材種コード",
    "機械式径小",
    "機械式径大",
    "機械式本数１",
    "機械式本数２",
    "機械式個所",
    "機械式倍数",
    "機械式数量",
    "溶接継手鉄筋タイプ",
    "溶接継手材種コード",
    "溶接継手径小",
    "溶接継手径大",
    "溶接継手本数１",
    "溶接継手本数２",
    "溶接継手個所",
    "溶接継手倍数",
    "溶接継手数量",
    "ＩＤコード",
    "躯体区分コード",
    "PC区分コード",
    "PC区分コードサブ",
    "構造土間フラグ",
    "階コード元",
};

consteval std::size_t col(std::string_view name) {
  for (std::size_t i = 0; i < kColumns; ++i)
    if (kColumnNames[i] == name) return i;
  throw "not a column of 計算";
}

// The positions of several columns, at compile time: columns({"型枠巾", "型枠長さ"}).
template <std::size_t N>
consteval std::array<std::size_t, N> columns(const char* const (&names)[N]) {
  std::array<std::size_t, N> at{};
  for (std::size_t i = 0; i < N; ++i) at[i] = col(names[i]);
  return at;
}

class ResultRow {
 public:
  // The row as the table's defaults would leave it: 0 in every numeric column that declares a
  // default of 0, Null in the others. An element calculation names the columns of its kind and
  // leaves the rest so.
  ResultRow();
  // The neutral row of the calculation passes: every column has a value, text codes a single
  // space, 記号 eight spaces, プルーフＳＥＱ four, 通り名称 six, 鉄筋名称 three, メモ eight, and
  // every number 0.
  static ResultRow neutral();

  Value& operator[](std::size_t column) { return values_[column]; }
  const Value& operator[](std::size_t column) const { return values_[column]; }
  const std::array<Value, kColumns>& values() const { return values_; }

 private:
  std::array<Value, kColumns> values_;
};

enum class ResultTable { Building, Exterior };

// "計算" or "外構計算".
std::string_view resultTableName(ResultTable table);

// The highest 連番 of a table plus 1, 1 when the table is empty (the table is a name of the
// system, never input).
std::int64_t nextSequence(platform::db::Connection& project, std::string_view table);
// The same by another numbering column (ＮＯ).
std::int64_t nextSequence(platform::db::Connection& project, std::string_view table, std::string_view column);

// How a failed row of a result table is named in the message: "計算 記号 C1  階コード 3" (the
// mark's trailing blanks dropped), from the row's values at the mark's and the storey's columns.
std::string rowLabel(std::string_view table, const Value& mark, const Value& storey);

class ResultWriter {
 public:
  ResultWriter(platform::db::Connection& project, ResultTable table = ResultTable::Building);

  // The 連番 the next row will get.
  std::int32_t next() const { return next_; }
  // Gives the row the next 連番, inserts it and counts on; returns the row's 連番. A failing
  // insert throws and leaves the counter where it was; on the server engine the row may be sent
  // with the next ones, so its failure may come later (at the step's commit): the message names
  // the table, mark and storey of the row either way.
  std::int32_t write(ResultRow& row);

 private:
  platform::db::Statement insert_;
  std::int32_t next_;
};

}  // namespace estimator::calc::result
