#pragma once
// One row of the foundation work table 基礎計算ワーク: one take-off row of 基礎拾い joined with the
// list index row of its mark group, lengths in metres, the end deductions worked out once. The
// rows of a mark group are built in memory, the passes read them from there, and the last
// group's rows are left in the table as the run leaves them.
//
// Fields are named at compile time: field("断面短辺１") is the position of 断面短辺１.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/db/value.h"
#include "platform/numeric/currency.h"

namespace estimator::calc::foundation {

using platform::db::Value;
using platform::numeric::Currency;

inline constexpr std::size_t kWorkColumns = 122;

// In the table's column order.
inline constexpr std::array<std::string_view, kWorkColumns> kWorkColumnNames{
    "行番号",
    "記号",
    "階",
    "通り名",
    "台数",
    "左端部タイプ",
    "左端部記号寸法",
    "左端部底差",
    "芯寸法",
    "右端部タイプ",
    "右端部記号寸法",
    "右端部底差",
    "コンクリート強度",
    "型枠種別",
    "形状コード",
    "断面短辺１",
    "断面長辺１",
    "断面高さ１",
    "断面短辺２",
    "断面長辺２",
    "断面高さ２",
    "ベース１短辺材種１",
    "ベース１短辺径１",
    "ベース１短辺材種２",
    "ベース１短辺径２",
    "ベース１短辺ピッチ",
    "ベース１短辺本数",
    "ベース１長辺材種１",
    "ベース１長辺径１",
    "ベース１長辺材種２",
    "ベース１長辺径２",
    "ベース１長辺ピッチ",
    "ベース１長辺本数",
    "ベース１斜筋材種",
    "ベース１斜筋径",
    "ベース１斜筋本数",
    "ベース２短辺材種１",
    "ベース２短辺径１",
    "ベース２短辺材種２",
    "ベース２短辺径２",
    "ベース２短辺ピッチ",
    "ベース２短辺本数",
    "ベース２長辺材種１",
    "ベース２長辺径１",
    "ベース２長辺材種２",
    "ベース２長辺径２",
    "ベース２長辺ピッチ",
    "ベース２長辺本数",
    "ベース２斜筋材種",
    "ベース２斜筋径",
    "ベース２斜筋本数",
    "ハカマ短辺材種",
    "ハカマ短辺径",
    "ハカマ短辺ピッチ",
    "ハカマ短辺本数",
    "ハカマ長辺材種",
    "ハカマ長辺径",
    "ハカマ長辺ピッチ",
    "ハカマ長辺本数",
    "他１材種",
    "他１径",
    "他１長さ",
    "他１本数",
    "他２材種",
    "他２径",
    "他２長さ",
    "他２本数",
    "巾止１材種",
    "巾止１径",
    "巾止１ピッチ",
    "巾止２材種",
    "巾止２径",
    "巾止２ピッチ",
    "端部ベースタイプ",
    "端部ベース記号",
    "端部ベース径倍",
    "端部ベース長さ",
    "ハカマ曲げタイプ",
    "ハカマ曲げ記号",
    "ハカマ曲げ径倍",
    "ハカマ曲げ長さ",
    "ハカマ定着タイプ",
    "ハカマ定着記号",
    "ハカマ定着径倍",
    "ハカマ定着長さ",
    "左端部Ａ",
    "左端部Ｂ",
    "左端部Ｃ",
    "右端部Ａ",
    "右端部Ｂ",
    "右端部Ｃ",
    "縦筋指示",
    "記号印刷",
    "集計部位コード",
    "型枠種別１",
    "型枠種別２",
    "型枠種別３",
    "型枠種別４",
    "型枠種別５",
    "型枠種別６",
    "型枠種別７",
    "型枠種別８",
    "左端部小口型枠種別",
    "右端部小口型枠種別",
    "集計階コード",
    "ＩＤコード",
    "躯体区分コード",
    "左端部小口型枠躯体区分コード",
    "右端部小口型枠躯体区分コード",
    "巾止１本数",
    "巾止２本数",
    "断面高さ３",
    "端部ベース長さ２",
    "ハカマ曲げ長さ２",
    "ハカマ定着長さ２",
    "外周余長１",
    "外周余長２",
    "コーナー材種",
    "コーナー径",
    "左端部梁巾",
    "右端部梁巾",
    "ハカマ減指示",
};

// Whether a field is a text column.
inline constexpr std::array<bool, kWorkColumns> kWorkText{false, true, false, true, false, true, true, true, false, true, true, true, true, true, true, false, false, false, false, false, false, true, false, true, false, false, false, true, false, true, false, false, false, true, false, false, true, false, true, false, false, false, true, false, true, false, false, false, true, false, false, true, false, false, false, true, false, false, false, true, false, false, false, true, false, false, false, true, false, false, true, false, false, false, true, false, false, false, true, false, false, false, true, false, false, false, false, false, false, false, false, true, true, false, true, true, true, true, true, true, true, true, true, true, false, false, false, false, false, false, false, false, false, false, false, true, false, true, false, false, false, true};

consteval std::size_t field(std::string_view name) {
  for (std::size_t i = 0; i < kWorkColumns; ++i)
    if (kWorkColumnNames[i] == name) return i;
  throw "not a field of 基礎計算ワーク";
}

class WorkRow {
 public:
  Value& operator[](std::size_t f) { return values_[f]; }
  const Value& operator[](std::size_t f) const { return values_[f]; }
  const std::array<Value, kWorkColumns>& values() const { return values_; }

  // Field values as the passes read them: Null is 0 or "".
  Currency money(std::size_t f) const { return platform::db::asCurrency(values_[f]); }
  std::int64_t integer(std::size_t f) const { return platform::db::asInt(values_[f]); }
  std::string text(std::size_t f) const { return platform::db::asText(values_[f]); }
  bool isNull(std::size_t f) const { return platform::db::isNull(values_[f]); }

 private:
  std::array<Value, kWorkColumns> values_;
};

}  // namespace estimator::calc::foundation
