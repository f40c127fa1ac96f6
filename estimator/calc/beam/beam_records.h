#pragma once
// The beam take-off as the beam step holds it: the header of a take-off line (HariTori) and the
// records of its spans (HariSpan), each field a fixed-width text cut or padded with spaces, and
// for the dimension fields a value in metres. Every step of the beam calculation reads these
// records, never the table.
//
// Fields are named at compile time: HariSpan::field("スパン長") is the position of スパン長, and a
// name the record does not have does not compile.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"
#include "platform/numeric/currency.h"

namespace estimator::calc::beam {

using platform::numeric::Currency;

// How the value of a field comes from its text.
enum class FieldValue {
  None,         // text only
  LengthMm,     // a number of whole millimetres (halves to the even number), in metres
  ThicknessMm,  // the same, but a text holding D, E, ".", "," (a slab mark, "150.0") gives 0
  LengthCm,     // a number of whole centimetres, in metres
};

struct FieldDef {
  std::string_view name;
  int width;
  FieldValue value = FieldValue::None;
};

template <std::size_t N>
consteval std::size_t fieldIndex(const std::array<FieldDef, N>& defs, std::string_view name) {
  for (std::size_t i = 0; i < N; ++i)
    if (defs[i].name == name) return i;
  throw "not a field of the record";
}

inline constexpr std::array<FieldDef, 28> kHeaderFields{{
    {"ＳＥＱ", 4},
    {"部位", 2},
    {"記号", 10},
    {"階１", 2},
    {"階２", 2},
    {"集計階", 2},
    {"通り倍数", 2},
    {"梁数", 2},
    {"左端部指示", 1},
    {"左端部記号寸法", 8, FieldValue::LengthMm},
    {"スパン長", 5, FieldValue::LengthMm},
    {"梁間柱巾指示", 1},
    {"梁間柱巾記号寸法", 8, FieldValue::LengthMm},
    {"右端部指示", 1},
    {"右端部記号寸法", 8, FieldValue::LengthMm},
    {"スラブ取合", 1},
    {"スラブ記号厚", 8, FieldValue::ThicknessMm},
    {"礎版取合", 1},
    {"礎版記号厚", 8, FieldValue::ThicknessMm},
    {"左端Ｈ", 3, FieldValue::LengthCm},
    {"左端Ｊ", 3, FieldValue::LengthCm},
    {"右端Ｈ", 3, FieldValue::LengthCm},
    {"右端Ｊ", 3, FieldValue::LengthCm},
    {"左端Ｉ", 4, FieldValue::LengthMm},
    {"左端Ｋ", 4, FieldValue::LengthMm},
    {"右端Ｉ", 4, FieldValue::LengthMm},
    {"右端Ｋ", 4, FieldValue::LengthMm},
    {"プレ最上階指示", 1},
}};

inline constexpr std::array<FieldDef, 79> kSpanFields{{
    {"ＳＥＱ", 4},
    {"部位", 2},
    {"記号", 8},
    {"端部タイプ左", 1},
    {"端部タイプ右", 1},
    {"梁数", 2},
    {"左端部指示", 1},
    {"梁間柱巾指示", 1},
    {"右端部指示", 1},
    {"左端部記号寸法", 8, FieldValue::LengthMm},
    {"梁間柱巾記号寸法", 8, FieldValue::LengthMm},
    {"右端部記号寸法", 8, FieldValue::LengthMm},
    {"スパン長", 5, FieldValue::LengthMm},
    {"スラブ取合", 1},
    {"礎版取合", 1},
    {"スラブ記号厚", 8, FieldValue::ThicknessMm},
    {"礎版記号厚", 8, FieldValue::ThicknessMm},
    {"リスト指示", 1},
    {"アンカー指示", 1},
    {"左端Ｈ", 3, FieldValue::LengthCm},
    {"左端Ｊ", 3, FieldValue::LengthCm},
    {"右端Ｈ", 3, FieldValue::LengthCm},
    {"右端Ｊ", 3, FieldValue::LengthCm},
    {"左端Ｉ", 4, FieldValue::LengthMm},
    {"左端Ｋ", 4, FieldValue::LengthMm},
    {"右端Ｉ", 4, FieldValue::LengthMm},
    {"右端Ｋ", 4, FieldValue::LengthMm},
    {"ＩＤ", 5},
    {"型枠側面①", 1},
    {"型枠側面②", 1},
    {"型枠底", 1},
    {"カットオフ左上", 4},
    {"カットオフ左下", 4},
    {"カットオフ右上", 4},
    {"カットオフ右下", 4},
    {"プレ左上", 1},
    {"プレ左下", 1},
    {"プレ右上", 1},
    {"プレ右下", 1},
    {"プレ柱巾左", 4, FieldValue::LengthMm},
    {"プレ柱巾右", 4, FieldValue::LengthMm},
    {"左基礎小口種別", 1},
    {"左柱梁小口種別", 1},
    {"左減分小口種別", 2},
    {"右基礎小口種別", 1},
    {"右柱梁小口種別", 1},
    {"右減分小口種別", 2},
    {"スリーブ記号１", 8},
    {"スリーブ記号２", 8},
    {"スリーブ記号３", 8},
    {"スリーブ記号４", 8},
    {"フカシ厚上", 4},
    {"フカシ厚下", 4},
    {"フカシ厚左", 4},
    {"フカシ厚右", 4},
    {"基礎接続区分左", 2},
    {"柱梁接続区分左", 2},
    {"柱梁接続ＰＣ左", 1},
    {"基礎接続区分右", 2},
    {"柱梁接続区分右", 2},
    {"柱梁接続ＰＣ右", 1},
    {"カットオフ余長左上", 4},
    {"カットオフ余長左下", 4},
    {"カットオフ余長右上", 4},
    {"カットオフ余長右下", 4},
    {"トップコン厚", 4, FieldValue::LengthMm},
    {"ジョイント巾１", 4, FieldValue::LengthMm},
    {"ジョイント巾２", 4, FieldValue::LengthMm},
    {"ハーフPC用スラブ記号厚左", 8},
    {"ハーフPC用スラブ記号厚右", 8},
    {"ＰＣ部位左", 2},
    {"ＰＣ記号左", 8},
    {"ＰＣ部位右", 2},
    {"ＰＣ記号右", 8},
    {"高所分側面長さ", 5, FieldValue::LengthMm},
    {"高所分側面厚", 5, FieldValue::LengthMm},
    {"高所分底長さ", 5, FieldValue::LengthMm},
    {"高所分底厚", 5, FieldValue::LengthMm},
    {"躯体区分", 2},
}};

// The value of a dimension text: LengthMm "6000" → 6.0, "600.5" → 0.6; ThicknessMm "S1" → 0;
// LengthCm "120" → 1.2. A text that is not a number gives 0.
Currency fieldValue(std::string_view text, FieldValue kind);

// A whole number of a count text (通り倍数, 梁数): the text when numeric, else 0; halves to even.
int countValue(std::string_view text);
// countValue of a count field of the take-off, checked first: a text that is not a whole count
// of its two characters stops the step, naming the field and where.
int checkedCount(std::string_view text, std::string_view field, std::string_view where);

template <const auto& Defs>
class TakeoffRecord {
 public:
  static constexpr std::size_t kFields = Defs.size();
  static consteval std::size_t field(std::string_view name) { return fieldIndex(Defs, name); }

  TakeoffRecord() {
    for (std::size_t i = 0; i < kFields; ++i) text_[i] = std::string(static_cast<std::size_t>(Defs[i].width), ' ');
  }

  using Positions = std::array<int, kFields>;
  // The column of each field in a result of 梁拾い (-1 where the result has no such column),
  // worked out once per query.
  static Positions positions(const platform::db::Rows& rows);
  // Every field from its column of a 梁拾い row (a missing column or Null gives spaces), then
  // the values of the dimension fields.
  void load(const platform::db::Rows::Row& row, const Positions& positions);

  const std::string& text(std::size_t f) const { return text_[f]; }
  Currency value(std::size_t f) const { return value_[f]; }
  void setValue(std::size_t f, Currency v) { value_[f] = v; }
  void setText(std::size_t f, std::string t) { text_[f] = std::move(t); }

 private:
  std::array<std::string, kFields> text_;
  std::array<Currency, kFields> value_{};
};

// The line header: one per take-off line, every header row overwrites every field.
struct HariTori : TakeoffRecord<kHeaderFields> {
  int lineMultiple = 1;  // the value of 通り倍数 for the storey (HariTori_KaiSet)
  int beamCount = 1;     // the value of 梁数 for the storey
  // 部位 followed by 記号: the line name of the result rows (12 characters).
  std::string lineName() const { return text(field("部位")) + text(field("記号")); }
};

// A span of the line.
struct HariSpan : TakeoffRecord<kSpanFields> {};

// The element code of a span's 部位: "G " 7, "B " 8, "FG" 3, "FB" 4, anything else 0.
int beamElementCode(std::string_view kind);

// The structure division of a 躯体区分 text: blank or "0" gives 1, a text that is no number 0.
int structureValue(std::string_view text);

}  // namespace estimator::calc::beam
