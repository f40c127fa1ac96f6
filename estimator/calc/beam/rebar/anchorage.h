#pragma once
// Anchorage, lap and extra lengths of beam bars in metres: the standards' setting groups
// (TeichakuKijun_Len and its message-giving twin), the 40-diameter and La/Lb lengths, the
// cantilever anchorage rule, and the anchorage texts a beam section may give (ListTeichaku_Len2,
// ListTeichaku_Len, ListYochou_Len).
#include <string>
#include <string_view>
#include <vector>

#include "estimator/calc/beam/beam_lookups.h"
#include "estimator/calc/beam/beam_standards.h"
#include "estimator/shell/lookups/anchorage.h"
#include "estimator/shell/user_prompt.h"

namespace estimator::calc::beam::rebar {

// What the anchorage operations read: the project's anchorage settings and La/Lb multiples
// (物件概要４), its lightweight concretes, and the conditions of 計算情報.
struct AnchorageTables {
  const shell::lookups::TeichakuCache* settings = nullptr;
  const std::vector<LightweightEntry>* lightweight = nullptr;
  int additive = 0;  // 梁定着計算加算フラグ: 0 one component by タイプ, else the components added
  int h22Flag = 0;   // Ｈ22梁定着フラグ
  int h22Tail = 0;   // Ｈ22梁余長, diameters
  // Where the message-giving operations say that a strength and grade have no setting; the
  // pass records these and shows them once after the step.
  shell::UserPrompt* prompt = nullptr;
};

// One setting group for one bar (d in mm). typeOnly forces the one-component reading.
float TeichakuKijun_Len(const AnchorageTables& t, const TeichakuSpec& g, int d, std::string_view grade,
                        std::string_view strength, bool typeOnly = false);
// The same with unrounded components, the fixed length as stored, and the message of a missing
// setting (one-component reading only).
float TeichakuKijun_LenG(const AnchorageTables& t, const TeichakuSpec& g, int d, std::string_view grade,
                         std::string_view strength);

// 40 diameters, 50 on a lightweight concrete; rounded.
Currency Teichaku_40D(const AnchorageTables& t, int d, std::string_view strength);
// d × La径倍 (Lb径倍) of the first row of the grade and strength; 0 when none; rounded.
Currency H22_LaLen(const AnchorageTables& t, std::string_view grade, int d, std::string_view strength);
Currency H22_LbLen(const AnchorageTables& t, std::string_view grade, int d, std::string_view strength);
Currency Max_4(Currency a, Currency b, Currency c, Currency d);

// The anchorage of a cantilever main bar: side 0 top (group 片上定着), 1 bottom (片下定着);
// columnWidth the column-width addition at the bar's end; girder true for "G " and "FG";
// leftSupport the span's 左端支持巾.
struct CantileverBar {
  int side = 0;
  Currency columnWidth;
  int d = 0;
  std::string grade, strength;
  bool girder = false;
  Currency leftSupport;
};
Currency KatamochiTeichaku_Len(const AnchorageTables& t, const TeichakuSpec& top, const TeichakuSpec& bottom,
                               const CantileverBar& bar);

// Anchorage texts of a section (four characters): right-aligned forms.
float ListTeichaku_Len2(const AnchorageTables& t, std::string_view text, int d, std::string_view strength,
                        std::string_view grade, Currency supportWidth);
// Left-aligned forms; a setting form without a setting gives the message.
float ListTeichaku_Len(const AnchorageTables& t, std::string_view text, int d, std::string_view strength,
                       std::string_view grade, Currency supportWidth);
// An extra-length text: blank 0, nD (n up to three digits) or millimetres; rounded.
Currency ListYochou_Len(std::string_view text, int d);

// A single-precision length as the fixed-point length callers keep.
inline Currency fromSingle(float v) { return Currency::fromDouble(static_cast<double>(v)); }

// The message of a strength and grade without anchorage setting.
std::string missingSettingText(std::string_view strength, std::string_view grade);

}  // namespace estimator::calc::beam::rebar
