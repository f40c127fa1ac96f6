#pragma once
// The geometry of a span at the storey being calculated (HariSunpo) and its bar layout by
// position (HariHaikin), as the span geometry step leaves them for the later steps of the span.
// Lengths in metres.
#include <array>
#include <string>

#include "platform/numeric/currency.h"

namespace estimator::calc::beam {

using platform::numeric::Currency;

struct SpanGeometry {
  int beams = 1;               // 梁数: the span's count, 1 when blank
  Currency spanLength;         // スパン長: grid point to grid point
  Currency leftDeduction;      // 左端控除: grid point to the face of the left support
  Currency rightDeduction;     // 右端控除
  Currency supportWidth;       // 梁間柱巾: full width of the support at the right end
  Currency leftSupportWidth;   // 左端支持巾
  Currency clearSpan;          // 内法長 = スパン長 − 左端控除 − 右端控除

  // The slab (スラブ) and the footing slab (礎版) along the beam.
  struct Slab {
    int joins = 0;             // 取合数: sides that carry it, 0 to 2
    int sides = 0;             // 取合位置: 1 side ①, 2 side ②, 3 both, 0 none
    Currency thickness, side1, side2;
    std::string mark = std::string(8, ' ');  // blank when none
  };
  Slab slab, footing;

  // Haunch dimensions of the two ends (H, I, J, K), with blanks filled from the header or the
  // section as the end type says.
  Currency leftH, leftI, leftJ, leftK, rightH, rightI, rightJ, rightK;
};

// The main-bar counts of a position, named as the section's columns without their position word.
inline constexpr std::array<const char*, 12> kMainBarNames{"主筋１上１", "主筋１上２", "主筋１上３", "主筋１下１", "主筋１下２", "主筋１下３",
                                                           "主筋２上１", "主筋２上２", "主筋２上３", "主筋２下１", "主筋２下２", "主筋２下３"};

struct BarLayout {
  std::array<int, 12> mainBars{};  // in the order of kMainBarNames
  // Stirrups (positions 1 to 3).
  std::string grade = " ";       // スター材種
  int diameter = 0;              // スター径
  int form = 0;                  // スター形式
  int count = 0;                 // スター本数
  Currency pitch;                // スターピッチ
  int welds = 0;                 // スター溶接個所
  Currency outerLength;          // スター長さ_外周
  std::string innerGrade = " ";  // スター材種_内周
  int innerDiameter = 0;         // スター径_内周
  Currency innerLength;          // スター長さ_内周
};

// Positions of a span's bar layout: 0 bars of the previous span running on through the left
// support, 1 left end, 2 centre, 3 right end, 4 bars of the next span running on.
using SpanLayout = std::array<BarLayout, 5>;

}  // namespace estimator::calc::beam
