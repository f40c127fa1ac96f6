#pragma once
// What one pile-sheet run works on: the pile list (杭リスト) and the pile take-off (杭拾い) as
// trimmed texts, the error definitions of the pile codes, and the project settings the check and
// the sheet need (bar grades, concrete strengths and their names, unit weights, the material
// table, the stock lengths, the foundation storey's concrete). Everything is read once, before
// the check; a database error reaches the caller.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "estimator/checks/error_list.h"
#include "platform/db/connection.h"

namespace estimator::earthwork::piles {

inline constexpr const char* kPileListTable = "杭リスト";
inline constexpr const char* kPileTakeoffTable = "杭拾い";
inline constexpr const char* kPileErrorTable = "杭エラーリスト";

// The 46 fields of a pile-list record in their order (the 47th, キー, is kept apart).
enum PileField : int {
  Mark, Shape, Dia1, Dia2, Dia3, HeadHeight, Bottom1, Bottom2, Extra,
  MainHeadGrade, MainHeadDia, MainHeadCount, MainHeadAnchor,
  MainFootGrade, MainFootDia, MainFootCount, MainFootAnchor,
  HoopHeadGrade, HoopHeadDia, HoopHeadPitch,
  HoopFootGrade, HoopFootDia, HoopFootPitch,
  HoopExtraGrade, HoopExtraDia, HoopExtraPitch,
  SpacerCount, SpacerPitch,
  Other1Grade, Other1Dia, Other1Length, Other1Count,
  Other2Grade, Other2Dia, Other2Length, Other2Count,
  Other3Grade, Other3Dia, Other3Length, Other3Count,
  Other4Grade, Other4Dia, Other4Length, Other4Count,
  Lap, Strength,
  kPileFieldCount
};

// The table column of a field.
const char* pileFieldColumn(int field);

struct PileRecord {
  std::array<std::string, kPileFieldCount> f;  // trimmed; 記号 keeps its leading blanks
  std::string key;
  const std::string& operator[](int field) const { return f[static_cast<std::size_t>(field)]; }
};

struct TakeoffRecord {
  std::string mark;   // trailing blanks cut
  std::string tip;    // 杭先端, mm
  std::string top;    // 杭天端, mm
  std::string count;  // 本数
  std::string key;
  int listPosition = 0;  // 1-based position of the first pile record of the mark, set by the check
};

struct UnitWeight {
  std::string grade, diameter, weight;  // as text, Null as ""
};

struct PileInput {
  std::vector<PileRecord> piles;
  std::vector<TakeoffRecord> lines;
  checks::ErrorDefinitions definitions;  // the P1 and P9 codes
  std::string foundationConcrete;        // 階基準.コンクリート垂直 of 階垂直 "F "
  std::vector<UnitWeight> weights;       // 物件単重 in 材種コード, 径 order
  std::vector<std::string> grades;       // 物件概要３鉄筋 with 選択区分 1
  std::vector<std::string> strengths;    // 物件概要３コンクリート with 選択区分 1
  std::map<std::string, std::string> gradeNames, strengthNames;  // display names of those
  std::map<std::string, std::string> materials;  // 物件概要５: strength + "\t" + diameter → 材種コード
  bool international = false;                    // 物件概要１.国際鉄筋フラグ 1
  double smallDiameter = 13, shortStock = 6, longStock = 7;  // 物件概要６ (0 or none: defaults)
};

// Reads the run's input from the project and the definitions (whose P1/P9 rows are kept).
PileInput loadPileInput(platform::db::Connection& project, const checks::ErrorDefinitions& definitions);

// The diameters a diameter field may hold.
const std::vector<std::string>& standardDiameters();
const std::vector<std::string>& internationalDiameters();

}  // namespace estimator::earthwork::piles
