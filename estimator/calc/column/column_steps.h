#pragma once
// The steps of a column work row, each on the current work row and phase of the context, each
// writing its rows as it computes them (so the 連番 order of a column's rows is the order of
// the steps), and the column step that runs them over every column line of the take-off.
//
// Lengths, counts and quantities are Currency with every intermediate at four decimals; the
// rounding of each value is the one its comment names (Marume mode 0 unless said otherwise).
#include <string>

#include "estimator/calc/column/column_run.h"
#include "estimator/calc/column/main_bars.h"
#include "platform/progress/progress_sink.h"

namespace estimator::calc::column {

// Runs the column calculation over the whole take-off 柱拾い. Throws on any error (the caller's
// transaction then leaves nothing written); a mark without a list index row at a storey is
// skipped and listed in ctx.notes.
void Hashira_Keisan(ColumnRun& ctx, platform::progress::ProgressSink& progress);

// The PC division pair of the rows that follow (1 RC, 2 full precast, 3 half precast by phase,
// 4 SRC; any other kind −1, −1).
void Set_PCKubun(ColumnRun& ctx, int kind, int phase);

// The column kind of a work row: blank counts as 1; a kind outside 1 to 5 is a ColumnError
// naming the mark and the storey.
int columnKind(const WorkRow& row);

// The height of the concrete and the formwork of the current work row and phase.
Currency columnHeight(const ColumnRun& ctx);

// Concrete of the shaft, and the grout row of a precast part.
void Concrete_Keisan(ColumnRun& ctx);
// Formwork: one row per group of consecutive faces of one kind.
void Katawaku_Keisan(ColumnRun& ctx);
// The high-place formwork row of 高所.
void Kousyo_Keisan(ColumnRun& ctx);
// The section area under the slab mark of the floor above, in 派生 (床計算 2).
void Hasei_Add(ColumnRun& ctx);

// The bar, joint and plate rows of the bar steps.
struct BarItem {
  std::string name;         // 鉄筋名称
  int type = 0;             // 鉄筋タイプ
  std::string grade;        // 材種コード
  int diameter = 0;         // 鉄筋径
  Currency length;          // 鉄筋長さ
  Currency anchorage;       // 定着長さ
  Currency anchorageLeft, anchorageRight;
  Currency joints;          // 継手箇所 per bar
  Currency jointLength;     // 継手長さ
  Currency bars;            // 鉄筋本数
  int places = 1;           // 鉄筋個所
  int memo = 0;             // the item code, written into メモ
};
void Tekkin_Insert(ColumnRun& ctx, const BarItem& bar);
void Gasatu_Insert(ColumnRun& ctx, int diameterA, int diameterB, Currency count1, Currency count2, int places);
void Kikaisiki_Insert(ColumnRun& ctx, int diameterA, int diameterB, Currency count1, Currency count2, int places,
                      int barType, const std::string& grade);
void YousetuTugite_Insert(ColumnRun& ctx, int diameterA, int diameterB, Currency count1, Currency count2, int places,
                          int barType, const std::string& grade);
void TeichakuPlate_Add(ColumnRun& ctx, const std::string& grade, int diameter, Currency count, int factor, int typeSelector);
// A weld row (部材コード 5): welds per hoop × hoops × 台数, rounded to 2 decimals; nothing for 0.
void Yousetu_Insert(ColumnRun& ctx, const std::string& code, int diameter, Currency perHoop, Currency hoops);

// The bar steps of a work row and phase, in their order.
void Tekkin_Keisan(ColumnRun& ctx);

// Hoops. The length of one hoop of a letter (the perimeter, or 3.14 · d, plus the inner-tie
// legs of the letter; "Z" the given length; an unknown letter 0).
Currency hoopLength(const WorkRow& row, const std::string& letter, Currency givenLength);
// A count rounded up on its first decimal (24.01 → 24, 24.1 → 25).
Currency countUp(Currency ratio);
// A length or pitch in millimetres, in metres.
Currency metresOf(std::int64_t millimetres);
// Hoops over the clear height at a pitch (mm), plus `added`; over 階高 less the panel zone, plus
// 1, on a half-precast row with a panel zone; 0 for a pitch of 0.
std::int64_t hoopCount(const ColumnRun& ctx, std::int64_t pitch, std::int64_t added);
struct SpiralJoints {
  Currency count, length;
};
// The joints of a spiral of total length `total` by the column standards' spiral joint type.
SpiralJoints spiralJoints(ColumnRun& ctx, const std::string& grade, int diameter, Currency total);
void HoopIppan_Keisan(ColumnRun& ctx);

// Joint-panel hoops. The count rule over the beam depth (or the panel zone of a half-precast
// row) with the hoop reinforcement type of the column standards; may set ctx.jointFlag.
std::int64_t jointHoopCount(ColumnRun& ctx, int diameter);
void ShikuchiHoop_Keisan(ColumnRun& ctx);
void SpiralShiguchi_Keisan(ColumnRun& ctx);
void ShiguchiHokyou1_Keisan(ColumnRun& ctx);  // flag 1: two sets one size up
void ShiguchiHokyou2_Keisan(ColumnRun& ctx);  // flag 2: one set of diameter 13

// Diamond hoops and spiral sub-hoops: sets along the clear height; the real number of sets is
// stored, however large.
void DiaHoop_Keisan(ColumnRun& ctx);
void SpiralSub_Keisan(ColumnRun& ctx);

// The main-bar step (main_bars.h) ends in the hairpin bars over the head of a line's top storey.
// The anchorage of a hairpin rule: "40D" forty diameters, "600" millimetres, anything else 0.
Currency hairpinAnchorage(const std::string& rule, int diameter);
// The two hairpin rows over the column head; a pitch of 0 fails the step naming the setting,
// the mark and the storey.
void Kanzashi_Keisan(ColumnRun& ctx);

// Head and foot reinforcement bars (group 1 or 2) and the confining bars.
void Hokyou_Keisan(ColumnRun& ctx, int group);
void Kousokukin_Keisan(ColumnRun& ctx);

// Bar lengths. An anchorage or lap length by type (1 symbol of the anchorage settings, 2 a
// multiple of the diameter, 3 a length), rounded to 2 decimals; 0 for anything else.
Currency Teichaku_Nagasa(const ColumnRun& ctx, int type, const std::string& value, const std::string& strength,
                         const std::string& grade, int diameter);
// The length of a four-field group of the column standards ("定着", "継手", "余長異" ...).
Currency standardLength(const ColumnRun& ctx, const std::string& group, const std::string& strength,
                        const std::string& grade, int diameter);
// The extra length of a bar that ends on an anchor plate, by its position selector.
Currency Plate_Nagasa(const ColumnRun& ctx, int selector, int diameter);
void SpiralIppan_Keisan(ColumnRun& ctx);

}  // namespace estimator::calc::column
