#pragma once
// The bar rule of the build-out rows: a bar's anchorage and base length against the project's
// stock lengths give its joints, written on the bar row as lap joints or, for thick bars when the
// setting asks for it, as a joint row of their own that follows the bar row.
#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "estimator/plan_link/import/thickening_standards.h"
#include "estimator/plan_link/import/za_rows.h"

namespace estimator::plan_link::import {

// A rule of the project's anchorage table ("S1", "2S3"), metres: k times the setting, each part
// rounded to millimetres. 0 without a setting for the strength and grade, or for a digit other
// than 1 to 4.
float Teityaku_S(const ThickeningTables& tables, std::string_view ruleText, int diameter, std::string_view strength,
                 std::string_view grade);

// The joints of one bar. diameter: 径１ ("22"); lengthMm: the bar's 鉄筋長さ; anchorage: "40D",
// millimetres or a rule; floor and kind ("G" beams take the storey's horizontal strength, other
// kinds the vertical one) find the strength of a rule; jointFlag: the beam setting's
// 主筋継手フラグ. With flag 1 a bar over 18 mm gets its joints in state.jointCount and blanks
// for lap and joints, and true when a joint row follows; otherwise joints × 10 in 3 (4 blanks for
// none) and the lap text (defaultLap, "  S1" when that is blank). A blank diameter changes nothing.
bool Fukashi_BarLen(ThickeningState& state, std::string_view diameter, double lengthMm, std::string_view anchorage,
                    std::string& lap, std::string& joints, std::string_view floor, std::string_view kind,
                    std::string_view defaultLap, int jointFlag);

// Makes row the joint row of the bar in previous: 部材種別 "G", its diameter, count and places,
// and the joints of the last bar with a joint row. Concrete and formwork items stay.
void ZA_NewBarRow(ZaRow& row, const ZaRow& previous, std::int64_t n, const std::string& jointCount);

// Whole numbers as the rounding of quantities gives them: up (only the first decimal decides:
// 3.02 stays 3) and cut.
long long wholeUp(double v);
long long wholeDown(double v);

// A field a member's build-out cannot use: its rows so far stand, the message is told at the end.
class BuildoutStop : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
// A whole number (a half to even; blank 0), else BuildoutStop naming what, the mark and storey.
long long wholeOrStop(std::string_view text, const std::string& what, std::string_view mark, std::string_view storey);

// 階１ of a storey name: "F", "R" (and "PR" where pr) on the left, others on the right.
std::string zaStoreyText(std::string_view storey, bool pr);

// The heading of a member's first build-out record: 部位, 記号 (mark and "S", or with "部位 = Z"
// the kind letter before the mark), 階１ (the summary storey where it differs), ＩＤ, PC区分,
// 躯体区分 ("1" blank), 階２, 場所名 and 倍数.
struct ZaHeading {
  std::string bui, letter, mark, storey, summaryStorey, id, kutai, place;
  bool zBui = false;
};
void ZA_Heading(ZaRow& row, const ZaHeading& h);

// The records of one member's build-out: its concrete, formwork and bar items each fill their own
// columns of the records from the member's first on, so the n-th item of every lane shares a
// record; a lane beyond the last record adds a blank one.
class ZaLanes {
 public:
  enum Lane { Concrete, Formwork, Bar };
  explicit ZaLanes(ZaRows& za) : za_(za) { pos_.fill(za.size()); }
  // The lane's next record (valid until the next call).
  ZaRow& next(Lane lane);
  ZaRow& current(Lane lane) { return za_.rows()[pos_[lane] - 1]; }

 private:
  ZaRows& za_;
  std::array<std::size_t, 3> pos_{};
};

// One bar item of a build-out and how its joints are found.
struct BarItem {
  std::string name, grade, diameter, length, anchorage, count;
  std::string rule;        // the anchorage the joints are counted with
  std::string defaultLap;  // the lap text of lap joints
};
// Writes the item on the bar lane's next record (its joints by Fukashi_BarLen) and, when its
// joints go on a row of their own, that row on the record after it.
void addBarItem(ThickeningState& state, ZaLanes& lanes, const BarItem& item, std::string_view floor, std::string_view kind,
                int jointFlag);

}  // namespace estimator::plan_link::import
