#pragma once
// One row of the column work table 柱計算ワーク: the column of one take-off row at one storey,
// joined with its list index row, the storey table and the beam at its head. The rows of a
// column line are built in memory (work_group.h), stepped from there, and the last line's rows
// are left in the table as the run leaves them.
//
// Fields are named at compile time: work("断面短辺") is the position of 断面短辺.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/db/value.h"
#include "platform/numeric/currency.h"

namespace estimator::calc::column {

using platform::db::Value;
using platform::numeric::Currency;

inline constexpr std::size_t kWorkColumns = 118;

inline constexpr std::array<std::string_view, kWorkColumns> kWorkColumnNames{
    "キー",
    "記号",
    "階",
    "台数",
    "間柱",
    "階高",
    "基礎高",
    "梁成",
    "床記号",
    "記号印刷",
    "集計部位コード",
    "型枠Ｘ①",
    "型枠Ｘ②",
    "型枠Ｙ①",
    "型枠Ｙ②",
    "プレート柱脚",
    "プレート柱頭",
    "コンクリート強度",
    "型枠種別",
    "形状コード",
    "断面短辺",
    "断面長辺",
    "主筋１材種",
    "主筋１径",
    "主筋１本数",
    "主筋２材種",
    "主筋２径",
    "主筋２本数",
    "主筋３材種",
    "主筋３径",
    "主筋３本数",
    "径違い１下材種",
    "径違い１下径",
    "径違い１上材種",
    "径違い１上径",
    "径違い１本数",
    "径違い２下材種",
    "径違い２下径",
    "径違い２上材種",
    "径違い２上径",
    "径違い２本数",
    "補強１指示",
    "補強１材種",
    "補強１径",
    "補強１長さ",
    "補強１本数",
    "補強２指示",
    "補強２材種",
    "補強２径",
    "補強２長さ",
    "補強２本数",
    "フープ一般タイプ",
    "フープ一般材種",
    "フープ一般径",
    "フープ一般ピッチ",
    "フープ一般長さ",
    "フープ一般溶接",
    "フープ仕口タイプ",
    "フープ仕口材種",
    "フープ仕口径",
    "フープ仕口ピッチ",
    "フープ仕口長さ",
    "フープ仕口溶接",
    "ダイヤタイプ",
    "ダイヤ材種",
    "ダイヤ径",
    "ダイヤピッチ",
    "ダイヤ長さ",
    "Ｓサブタイプ",
    "Ｓサブ材種",
    "Ｓサブ径",
    "Ｓサブピッチ",
    "Ｓサブ長さ",
    "フープ一般材種_中子",
    "フープ一般径_中子",
    "フープ一般長さ_中子",
    "フープ仕口材種_中子",
    "フープ仕口径_中子",
    "フープ仕口長さ_中子",
    "直下主１材種",
    "直下主１径",
    "直下主１本数",
    "直下主２材種",
    "直下主２径",
    "直下主２本数",
    "直下主３材種",
    "直下主３径",
    "直下主３本数",
    "直上主１材種",
    "直上主１径",
    "直上主１本数",
    "直上主２材種",
    "直上主２径",
    "直上主２本数",
    "直上主３材種",
    "直上主３径",
    "直上主３本数",
    "直上径違い１下材種",
    "直上径違い１下径",
    "直上径違い１下本数",
    "直上径違い２下材種",
    "直上径違い２下径",
    "直上径違い２下本数",
    "直上径違い１上材種",
    "直上径違い１上径",
    "直上径違い２上材種",
    "直上径違い２上径",
    "集計階コード",
    "ＩＤコード",
    "パネルゾーン高さ",
    "高所分高さ",
    "柱種別コード",
    "躯体区分コード",
    "拘束筋材種",
    "拘束筋径",
    "拘束筋ピッチ",
    "拘束筋長さ",
    "拘束筋本数",
};

// Whether a field is a text (a text field holds " " rather than an empty text).
inline constexpr std::array<bool, kWorkColumns> kWorkText{false, true, false, false, true, false, false, false, true, true, false, true, true, true, true, true, true, true, true, true, false, false, true, false, false, true, false, false, true, false, false, true, false, true, false, false, true, false, true, false, false, true, true, false, false, false, true, true, false, false, false, true, true, false, false, false, false, true, true, false, false, false, false, true, true, false, false, false, true, true, false, false, false, true, false, false, true, false, false, true, false, false, true, false, false, true, false, false, true, false, false, true, false, false, true, false, false, true, false, false, true, false, false, true, false, true, false, false, false, false, false, false, false, true, false, false, false, false};

consteval std::size_t work(std::string_view name) {
  for (std::size_t i = 0; i < kWorkColumns; ++i)
    if (kWorkColumnNames[i] == name) return i;
  throw "not a field of 柱計算ワーク";
}

// The main-bar fields (grade, diameter, count) of groups 1–3: the storey's own, those of the
// storey below and those of the storey above.
inline constexpr std::array<std::array<std::size_t, 3>, 3> kMainBarFields{
    {{work("主筋１材種"), work("主筋１径"), work("主筋１本数")},
     {work("主筋２材種"), work("主筋２径"), work("主筋２本数")},
     {work("主筋３材種"), work("主筋３径"), work("主筋３本数")}}};
inline constexpr std::array<std::array<std::size_t, 3>, 3> kBelowMainBarFields{
    {{work("直下主１材種"), work("直下主１径"), work("直下主１本数")},
     {work("直下主２材種"), work("直下主２径"), work("直下主２本数")},
     {work("直下主３材種"), work("直下主３径"), work("直下主３本数")}}};
inline constexpr std::array<std::array<std::size_t, 3>, 3> kAboveMainBarFields{
    {{work("直上主１材種"), work("直上主１径"), work("直上主１本数")},
     {work("直上主２材種"), work("直上主２径"), work("直上主２本数")},
     {work("直上主３材種"), work("直上主３径"), work("直上主３本数")}}};

class WorkRow {
 public:
  Value& operator[](std::size_t field) { return values_[field]; }
  const Value& operator[](std::size_t field) const { return values_[field]; }
  const std::array<Value, kWorkColumns>& values() const { return values_; }

  // Field values as the steps read them: Null is 0 or "".
  Currency money(std::size_t field) const { return platform::db::asCurrency(values_[field]); }
  std::int64_t integer(std::size_t field) const { return platform::db::asInt(values_[field]); }
  std::string text(std::size_t field) const { return platform::db::asText(values_[field]); }
  bool isNull(std::size_t field) const { return platform::db::isNull(values_[field]); }

 private:
  std::array<Value, kWorkColumns> values_;
};

}  // namespace estimator::calc::column
