#pragma once
// The build-out standards of an import with 増打 ticked: the four フカシ基準 tables read once
// before anything converts, and the project tables the build-out bars read (anchorage rules,
// bar grades, stock lengths, storey strengths). The converters read them from the run only.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "estimator/plan_link/export/section_records.h"
#include "estimator/plan_link/import/za_rows.h"
#include "estimator/shell/lookups/anchorage.h"
#include "estimator/shell/lookups/bar_tables.h"
#include "platform/db/connection.h"

namespace estimator::plan_link::import {

// One table's row: texts as stored (Null empty, a few Null "0"), codes as numbers (Null 0).
struct FukashiGroup {
  std::map<std::string, std::string, std::less<>> texts;
  std::map<std::string, int, std::less<>> codes;

  const std::string& text(std::string_view column) const;  // empty when not loaded
  int code(std::string_view column) const;                 // 0 when not loaded
};

struct FukashiKijun {
  FukashiGroup column, beam, wall, floor;
};

// Fills the groups whose table has a row: the column, wall and floor tables' first row; the beam
// setting in force (shell::lookups' beamBuildoutSettingInForce: the one row 0's 主筋名称 names,
// row 1 when row 0 is missing or names no setting (not a whole number, 0) or one without its
// row). A group whose table is empty keeps what it held.
void Read_Fukashi_Kijun(platform::db::Connection& conn, FukashiKijun& kijun);
// Refills the beam group for one beam from its rule key (the beam line's field 141): settings 1
// to 4 by number, any other key (blank, 0, over 4, not a number) the default setting; setting 1
// when that row is missing; the group unchanged when that is missing too.
void Fukashi_HariKijun(platform::db::Connection& conn, std::string_view key, FukashiKijun& kijun);

// The project tables the build-out bars read (物件概要４, ５, ６, 階基準; the beam build-out rows
// read the same), under the names the import's rules use.
struct ThickeningTables : shell::lookups::BarTables {
  // 材種コード of the first row of the strength and diameter, "0" when none.
  std::string Zaisyu_Seek(std::string_view strength, int diameter) const { return materialOf(strength, diameter); }
  // The anchorage rules of the strength and grade, nullptr when the project has none.
  const shell::lookups::TeichakuEntry* Gaiyou4_Seek(std::string_view strength, std::string_view grade) const;
  // The first storey of the plan floor name: its キー and vertical (V) or horizontal (H) concrete
  // strength. Outputs unchanged when no storey has that name.
  bool Kai_SeekV(std::string_view floor, int& key, std::string& strength) const;
  bool Kai_SeekH(std::string_view floor, int& key, std::string& strength) const;
};
ThickeningTables loadThickeningTables(platform::db::Connection& conn);

// Everything the build-out of one import shares.
struct ThickeningState {
  bool loaded = false;
  FukashiKijun kijun;        // its beam group is refilled per beam while beams convert
  FukashiGroup defaultBeam;  // the beam setting as loaded: its joint flag serves columns and walls
  // Refills kijun.beam with the setting a beam's rule key names (Fukashi_HariKijun on the
  // import's connection); unset, every beam keeps the setting held.
  std::function<void(std::string_view key, FukashiKijun& kijun)> beamSetting;
  ThickeningTables tables;
  std::string jointCount = "   ";       // ZA_JointCount: the joints of the last bar with a joint row
  std::set<int> noStockDiameters;       // diameters whose stock length is 0: no joints counted
  std::vector<std::string> errors;      // members whose build-out stopped, told at the end of the run
  // An item of a slab mark's row of 床一般リスト ("コンクリート強度", "短辺上中央径１" …); one blank
  // when the mark is not listed.
  std::function<std::string(std::string_view mark, const char* item)> slabListItem;
};

}  // namespace estimator::plan_link::import
