#pragma once
// The defaults a list's one-mark dialog shows beside its blank fields ("基準値表示"): the
// storey's concrete, the default formwork kind, the default grade of a bar diameter and the
// element's standards. The project tables are read into a short-lived cache for one press of
// the button; the standards groups stay until they are read again. Nothing is written.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"

namespace estimator::lists::common {

class List_DefDisp {
 public:
  // DefRead_Tbl: 階基準 (キー order), the concrete strengths, formwork kinds and bar grades of
  // 物件概要３ (code order, selected or not) and the default grades of 物件概要５ (strength, then
  // diameter), every text trimmed, Null as "". Throws on a database error or a diameter that is
  // no number 0-255, keeping what it read before.
  void DefRead_Tbl(platform::db::Connection& project);
  // DefErase: the cache emptied (every lookup then finds nothing).
  void DefErase();

  // Kai_Idx: the 1-based position of the first storey whose 階垂直 or 階水平 equals the name
  // exactly; 0 for an empty name or none.
  int Kai_Idx(std::string_view name) const;
  // Con_DefMeisyo: the concrete of storey `storey` for a member kind ("F", "C", "W", "K", "Z"
  // take コンクリート垂直, "G", "S" コンクリート水平) as code, a blank and its name; "" for an
  // empty kind, storey 0 or beyond the storeys, an unknown kind or a code not listed.
  std::string Con_DefMeisyo(std::string_view kind, int storey) const;
  // Kata_Meisyo: a formwork kind as code, a blank and its name; "" when not listed.
  std::string Kata_Meisyo(std::string_view code) const;
  // Zai_DefMeisyo: the default grade of a diameter under a concrete strength as grade code, a
  // blank and its name. Only the first default row of that strength and diameter counts; ""
  // when there is none or its grade is not listed.
  std::string Zai_DefMeisyo(std::string_view strength, int diameter) const;

  bool empty() const { return storeys_.empty() && concretes_.empty() && formworks_.empty() && grades_.empty() && defaults_.empty(); }

 private:
  struct Storey {
    std::string vertical, horizontal, concreteVertical, concreteHorizontal;
  };
  struct Named {
    std::string code, name;
  };
  struct DefaultGrade {
    std::string strength;
    int diameter = 0;
    std::string grade;
  };
  static std::string lookup(const std::vector<Named>& table, std::string_view code);

  std::vector<Storey> storeys_;
  std::vector<Named> concretes_, formworks_, grades_;
  std::vector<DefaultGrade> defaults_;
};

// Def_Hashira: the column standards' defaults (柱基準, キー 1 of the project). Texts trimmed;
// the numbers 0 where the column is blank or no number.
struct ColumnStandardDefaults {
  std::string hoopType, jointHoopType, diamondType;  // フープ一般タイプ, フープ仕口タイプ, ダイヤタイプ
  std::string spiralSubType;                         // "A" when the standards row exists
  int hoopDiameter = 0, jointHoopDiameter = 0, diamondDiameter = 0;
  int hoopPitch = 0, jointHoopPitch = 0, diamondPitch = 0;
};

// DefRead_Hashira: the group from 柱基準 キー 1; every field empty or 0 unless exactly one such
// row exists. A column whose value does not convert leaves its field as it was in `previous`.
ColumnStandardDefaults DefRead_Hashira(platform::db::Connection& project,
                                       const ColumnStandardDefaults& previous = {});

// Def_Kabe: the wall standards' defaults of the wall lists' dialogs (壁基準, キー 1 of the
// project): the diameters and counts of the opening and corner bars, the width-stop bars'
// diameter and pitch (hundredths of a metre).
struct WallStandardDefaults {
  int openingVerticalDiameter = 0, openingVerticalCount = 0;      // 開口補強縦径, 開口補強縦本数
  int openingHorizontalDiameter = 0, openingHorizontalCount = 0;  // 開口補強横径, 開口補強横本数
  int openingDiagonalDiameter = 0, openingDiagonalCount = 0;      // 開口補強斜径, 開口補強斜本数
  int cornerEdgeDiameter = 0, cornerEdgeCount = 0;                // コ補強上下径, コ補強上下本数
  int cornerVerticalDiameter = 0, cornerVerticalCount = 0;        // コ補強縦径, コ補強縦本数
  int tieDiameter = 0, tiePitch = 0;                              // 巾止径, 巾止ピッチ
};

// DefRead_Kabe: the group from 壁基準 キー 1; every number 0 unless exactly one such row exists,
// and 0 where its column is blank or no number.
WallStandardDefaults DefRead_Kabe(platform::db::Connection& project);

// One anchorage standard of 雑基準: its type (1 a symbol, 2 a multiple of the diameter, 3 a
// length), the symbol, the multiple and the length in ten-thousandths of a metre.
struct AnchorageStandard {
  int type = 0;
  std::string symbol;
  int multiple = 0;
  long long length = 0;
};
// The text a dialog shows for the standard: "S2" (type 1), "40D" (type 2), the length in
// centimetres without trailing zeros "35", "35.5" (type 3); "" for any other type.
std::string anchorageText(const AnchorageStandard& a);

// Def_Zatu: the parapet dialog's anchorage defaults (雑基準, キー 1 of the project): of the
// vertical bars (縦筋定着…) and of the chin's vertical bars (アゴ縦定着…).
struct MiscStandardDefaults {
  AnchorageStandard vertical, chinVertical;
};

// DefRead_Zatu: the group from 雑基準 キー 1; every value 0 or empty unless exactly one such row
// exists, and 0 or empty where its column is blank or does not convert.
MiscStandardDefaults DefRead_Zatu(platform::db::Connection& project);

// DefRead_Yuka: the deck values of the floor list's slab kinds from 計算情報 (かかり代 of kinds
// 2-5, 減厚分 of kinds 3 and 4, オムニア厚 of kind 5) as texts, "" for Null or a missing row.
struct FloorDeckDefaults {
  std::string bearing[8], reduction[8], plank[8];  // by slab kind
};
FloorDeckDefaults DefRead_Yuka(platform::db::Connection& project);

}  // namespace estimator::lists::common
