#pragma once
// The main bars of a column, storey by storey: which bars of a storey come up from the storey
// below and which go on into the storey above (the step, main_bars.cpp), the segment of a group
// of bars that lies in the storey with its ends (main_bar_segments.cpp), and the joints of a
// segment (main_bar_joints.cpp).
//
// Two groups of bars are the same bar when their diameters agree and, with 柱主筋材種判断 0,
// their grades agree as well (with any other value the diameter alone decides).
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "estimator/calc/column/column_run.h"

namespace estimator::calc::column {

// A group of main bars: grade (材種コード), diameter in mm and number of bars.
struct MainBars {
  std::string grade;
  int diameter = 0;
  std::int64_t count = 0;
};

// A diameter change inside a storey: `count` bars run with the lower grade and diameter from the
// floor up to the change and with the upper ones above it.
struct DiameterChange {
  MainBars lower, upper;  // their counts are not used
  std::int64_t count = 0;
};

// Whether two groups are the same bar by the run's rule.
bool sameBar(const ColumnRun& ctx, const MainBars& a, const MainBars& b);

// The main-bar step of the current work row: the stud-column bars, the lowest storey, a middle
// storey or the top storey, and the hairpins over the head of the top storey.
void Syukin_Keisan(ColumnRun& ctx);

// How many of the given bars continue into the storey above: the smaller of their count and
// that of the first 直上 group of the same bar; 0 when none is the same bar.
std::int64_t Chokujyo_Honsu(const ColumnRun& ctx, const MainBars& bars);

// Joints (main_bar_joints.cpp).
// The joint type of a diameter in 部位径別継手設定 (1 gas-pressure, 2 mechanical, 3 welded; 0
// for a diameter without a row, and any other value is a lap joint too).
int TugiteType_Get(const ColumnRun& ctx, int diameter);
// False when joints are not counted in the current work row: 最下階継手計測 2, storey code 1 or
// 2, and a building without basement.
bool SaikaiTugite_Check(const ColumnRun& ctx);
// The joints per bar of a storey: 継手個所１ + T(階高 / 継手階高) × 継手個所２; a 継手階高 of 0
// fails the step (naming the setting, the mark and the storey) unless 継手個所２ is 0 too.
Currency storeyJoints(const ColumnRun& ctx);
// T(length / the stock length of the diameter): 鉄筋大 above 径小, else 鉄筋小; a stock length
// of 0 fails the step naming the setting, the mark and the storey.
Currency stockJoints(const ColumnRun& ctx, Currency length, int diameter);

// The joints of one segment: those carried on its bar row (joints per bar and lap length) and
// the joint row written after it (gas-pressure, mechanical or welded; none with type 0).
struct JointPlan {
  Currency perBar, lap;
  int type = 0;  // 1 gas-pressure, 2 mechanical, 3 welded
  Currency rowJoints;
  int diameterA = 0, diameterB = 0;
  std::string grade;
  bool typeZero = false;  // the joint row carries bar type 0 whatever the bar row's
};
// The joints of a segment of one diameter with `count()` joints per bar: a lap-jointed diameter
// carries them on the bar row with its lap length, another writes one joint row; none where
// SaikaiTugite_Check says joints are not counted. `count` is called only when it matters.
JointPlan plainJoints(const ColumnRun& ctx, const MainBars& bars, const std::function<Currency()>& count);
// The lap length of a grade and diameter by the column standards' 継手 rule.
Currency lapLength(const ColumnRun& ctx, const std::string& grade, int diameter);
// The ends of a segment in the storey.
struct SegmentLengths {
  Currency length, left, right;  // 鉄筋長さ, the anchorage at the foot and at the head
};
// Writes the bar row of a segment, then its plate row (plates: the builder handles plates and a
// plate flag is set: item 12, bar type 3 with 柱プレート材種置換 1), then its joint row.
void writeSegment(ColumnRun& ctx, const MainBars& bars, const SegmentLengths& ends, int memo, bool plates,
                  const JointPlan& joints);

// Segment builders (main_bar_segments.cpp); each writes its bar row, its plate row and its joint
// rows. `hooked`: the bars end in a hook at the top of the column.
void Tyukan_Tuusi(ColumnRun& ctx, const MainBars& bars);            // through the storey (memo item 5)
void Tyukan_SitaTeichaku(ColumnRun& ctx, const MainBars& bars);     // starting here, going on up (memo item 8)
void Tyukan_UeTeichaku(ColumnRun& ctx, const MainBars& bars);       // from below, stopping here (memo item 7)
void Tyukan_RyoutanTeichaku(ColumnRun& ctx, const MainBars& bars);  // starting and stopping here (memo item 9)
void Saijyou_Renzoku(ColumnRun& ctx, const MainBars& bars, bool hooked);  // top storey, from below (memo item 11)
void Saijyou_Sinki(ColumnRun& ctx, const MainBars& bars, bool hooked);    // top storey, starting (memo item 12)
void Saijyou_KeiTigai(ColumnRun& ctx, const DiameterChange& change, bool hooked);  // top storey, upper part (memo item 10)
void KeiTigai_Sita(ColumnRun& ctx, const DiameterChange& change);        // lower part and its joint (memo item 3)
void KeiTigai_UeRenzoku(ColumnRun& ctx, const DiameterChange& change);   // upper part going on up (memo item 4)
void KeiTigai_UeTeichaku(ColumnRun& ctx, const DiameterChange& change);  // upper part stopping here (memo item 6)
void Ikkai_Syukin(ColumnRun& ctx, const MainBars& bars, bool hooked);   // a column of one storey (memo item 1)
void Mabasira_Syukin(ColumnRun& ctx, const MainBars& bars);             // a stud column (memo item 13)

// The 直上 groups of a lowest storey and how many of their bars the storey's groups have taken
// as continuing so far.
struct BarsAbove {
  std::array<MainBars, 3> groups;
  std::array<std::int64_t, 3> taken{};
};
// The lowest storey of a standard column (間柱 blank), one group: the bars that continue into
// the storey above (item code 1) and those that stop in it (2); a line of one work row hands
// the group to Ikkai_Syukin by the top hook type. The group continues with bars of `above` not
// taken by an earlier group of the storey; when the storey above has no bars of the group at
// all, every bar counts as continuing.
void Saika_Syukin(ColumnRun& ctx, const MainBars& bars, BarsAbove& above);
// A middle storey, and the lowest storey of a column on a beam (間柱 "P").
void Tyukan_Syukin(ColumnRun& ctx);
// The top storey of a line of two or more rows.
void Saijyou_Syukin(ColumnRun& ctx);

// The general anchorage of the lowest storey from 最下階一般定着: "S" and a rule number of the
// anchorage settings, a number and "D" a multiple of the diameter, else millimetres.
Currency lowestAnchorage(const ColumnRun& ctx, const std::string& grade, int diameter);

}  // namespace estimator::calc::column
