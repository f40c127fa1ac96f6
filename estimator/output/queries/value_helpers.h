#pragma once
// The value helpers and labels every report, Excel sheet and CSV file formats its cells with:
// Null-safe reading, the program's number formats, blank filling, captions, bar and joint size
// labels, division headings, the material-name tables, the ratio cells of the comparison
// reports and the sort key of the floor and miscellaneous data lists. Plain C++ (UTF-8).
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/value.h"

namespace estimator::output::queries {

using platform::db::Value;

// The declared types of a result's columns, as a report reads its columns' widths from them: the
// result's own on the embedded engine. A server reports no char(n) or varchar(n) there, so on a
// server they are the types the project's schema gives the table's columns of the same names
// ("" for any other column).
std::vector<std::string> declaredTypesOf(platform::db::Connection& project, const platform::db::Rows& rows, std::string_view table);

// "" for Null, else the value as text.
std::string NullToStr(const Value& v);
// 0 for Null; else the leading number of the value's text ("." as decimal point; none gives 0).
double NullToVal(const Value& v);
double NullToAbs(const Value& v);

// The value formatted as the program's number formats do: "" for Null. Digit formats ("0",
// "#0.00", "###0", "#,##0", up to three sections "positive;negative;zero") round half up on the
// exact decimal value of the text (2.675 → 2.68); the section is chosen by the sign before
// rounding; an empty zero section prints an exact zero as "", an empty negative section formats
// with the first (a negative value then with "-" in front).
// Character formats ("@@", "@@@@@") right-align the text in as many positions.
std::string Fmt_Val(const Value& v, std::string_view format);

// The text filled with half-width blanks to `width` characters: mode 0 after it, 1 before it;
// any other mode, or a text as long as the width or longer, unchanged.
std::string Str_Pad(const Value& v, int width, int mode);

std::string Zai_Caption(int category);
std::string Ratio_Caption(int row);
std::string Tbl_Name(int table);

// 1 when equal in head (2 characters), middle and tail (4 characters); otherwise -1 when a sorts
// before b, 0 when after (by the first part that differs).
int Key_Comp(std::string_view a, std::string_view b);

// "RC", "HR", "PC", "HP", "合計" or "" by PC division and type (-1 any).
std::string PcKbn_Name(int pc, int type);
// The group heading of a page: "区分:name（RC）" or "分類:PC".
std::string Kbn_Title(std::string_view divisionName, int pc, int divisionCount);

// "D13", "S-D13", "N-T25", "*13", "D**" (letter "T" with the international-rebar flag).
std::string Tekkin_Name(const Value& barType, const Value& diameter, bool international);

// The size label of a result row by its kind (部材コード): the fields by name.
struct SizeFields {
  Value kind, barType, diameter, gasSmall, gasLarge, weldDiameter, mechType, mechSmall, mechLarge, weldJointType, weldJointSmall,
      weldJointLarge;
};
std::string Tugite_Name(const SizeFields& row, bool international);

// The five material-name tables of a print run ("コンクリート", "型枠", "鉄筋", "溶接", "ワイヤー").
class MaterialNames {
 public:
  // Loads the kind's table from its 物件概要３ table; false for an unknown kind.
  bool Zaisyu_Load(platform::db::Connection& project, const std::string& kind);
  void Zaisyu_Clear() { tables_.clear(); }
  std::string Zaisyu_Name(const std::string& kind, const Value& code) const;

 private:
  std::map<std::string, std::vector<std::pair<std::string, std::string>>> tables_;
};

// Fills the derived ratio cells R3 to R10 and R12 from concrete R0, formwork R1, rebar R2, the
// count R11, the floor area and the volume; rebarUnit 0 (tonnes) scales the rebar ratios by
// 1000. A divisor below 1e-9 in magnitude makes its cells 0.
bool Ratio_Calc(std::array<double, 13>& r, double floorArea, double volume, int rebarUnit);

// The sort key of a floor or miscellaneous data row: element "00", the mark with four blanks cut
// to 8 and to 4 characters, both storey codes "00".
std::string Sort_Key(const Value& element, const Value& mark, const Value& storey1, const Value& storey2);

}  // namespace estimator::output::queries
