#pragma once
// The beam build-out rows: a build-out (extra concrete on top of a beam "U", under it "D" or at
// its side "S") becomes ordinary rows of the misc take-off grid, which the misc calculation takes
// like any other input. A beam's group, in this order:
//   1 concrete and formwork, carrying the main bars (columns 21-33 and 36);
//   2 gas-pressure joints of the main bars (部材種別 "G"), when the joint count asks for it;
//   3 stirrups; 4 their gas-pressure joints;
//   5 web bars, left out when their count is 0; 6 their gas-pressure joints.
// Lengths in the rows are mm, in memory metres. Every table the rows need (物件概要４, ５, ６,
// 階基準, 物件概要１'s international flag) is read afresh for each run, so nothing of an earlier
// run decides a result.
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "estimator/shell/lookups/anchorage.h"
#include "estimator/shell/lookups/bar_tables.h"
#include "estimator/takeoff/buildout/hukashi_settings.h"
#include "estimator/takeoff/misc/misc_takeoff.h"
#include "platform/db/connection.h"
#include "platform/numeric/currency.h"

namespace estimator::takeoff::beam_analysis {
struct BeamSpan;
}

namespace estimator::takeoff::buildout {

using platform::numeric::Currency;

// The misc take-off grid columns the rows fill (misc_takeoff.h's layout).
namespace col {
enum : int {
  Code = 1, Part, Mark, Storey1, Storey2, Place, Division, Pc, Multiplier, Strength, ConcreteSign,
  ConcreteH, ConcreteW, ConcreteL, ConcreteTimes, FormKind, FormSign, FormW, FormL, FormTimes, BarKind,
  BarName, Spiral, Material, Dia1, Dia2, BarSign, BarLength, Anchorage, Lap, Joints, JointTenths, Count,
  CountLength, CountPitch, Places, Id, Seq
};
}

// A grid row as the generator builds it: cells 1..38, the SEQ never written.
using WorkRow = misc::MiscRow;

struct HukashiBeam {
  std::string kind;        // "FG", "FB", "G ", "B "
  std::string mark;        // without the build-out kind letter
  std::string multiplier;  // 倍数 of an overall row
  Currency depth, width, length;  // metres; length: the build-out's (single) or the span's (overall)
  std::string places;      // 個所: "1" (single) or 梁数 as a whole number (overall)
  std::string mainBarDiameter;
  int webBarDiameter = 0, stirrupDiameter = 0, stirrupPitch = 0;  // pitch in mm
  std::string stirrupMaterial;
  std::string placeName;   // 場所名 of an overall row
  std::string division;    // 躯体区分 of an overall row
};

// The project tables of a run: the bar tables and 物件概要１'s international flag.
struct BuildoutTables : shell::lookups::BarTables {
  bool international = false;
};
BuildoutTables loadBuildoutTables(platform::db::Connection& project);

using shell::lookups::Size_Down;

// What a run's rows share.
struct BuildoutRun {
  const BuildoutTables& tables;
  const HukashiSetting& setting;
  char kind = 'U';        // U, D or S
  std::string storey;     // 階１ of the row, or the dialog's storey
  std::string strength;   // concrete strength text
  std::string thickness;  // H (U, D) or W right-aligned in 4 (S), or the dialog's height
};

// The joint cells of a bar: the lap code ("  S1" by default), the joint count × 10 in three
// characters, and, for a gas-pressure welded bar, the count its "G" row carries.
struct Joint {
  std::string lap, count, gas;
  bool gasRow = false;
};
// The anchorage of a rule code ("40D", "100D", "2S1", a length in mm), metres.
double anchorageLength(const BuildoutRun& run, std::string_view code, int diameter);
Joint Calc_Joint(const BuildoutRun& run, std::string_view diameter, double lengthMm, std::string_view anchorage);

// A typed row refused: the message to show.
struct InputRefusal {
  std::string message;
};
struct BuildoutInput {
  HukashiBeam beam;
  char kind = 'U';
  std::string storey, strength, thickness;
};
// Check_InputRow: the typed row's checks in order, then its beam in 梁リスト索引 (values bound).
std::variant<BuildoutInput, InputRefusal> Check_InputRow(platform::db::Connection& project, const BuildoutTables& tables,
                                                         const WorkRow& typed);

// The group of a typed row (its cells 2-37 the first row's), for `code` ("Z9" or "ZA").
std::vector<WorkRow> Make_Hukashi(const BuildoutTables& tables, const HukashiSetting& setting, const BuildoutInput& input,
                                  const WorkRow& typed, const std::string& code);

// The groups of the overall build-out: a top build-out of `height` (mm, text) over every beam.
// A beam whose setting's 最小フカシ厚 exceeds the height gets its concrete row alone.
std::vector<WorkRow> Make_AllHukashi(const BuildoutTables& tables, const HukashiSetting& setting,
                                     const std::vector<HukashiBeam>& beams, const std::string& storey,
                                     const std::string& strength, const std::string& height, const std::string& code);

// A span of the beam take-off as an overall build-out's beam.
HukashiBeam beamOfSpan(const beam_analysis::BeamSpan& span);

}  // namespace estimator::takeoff::buildout
