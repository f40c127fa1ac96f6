#pragma once
// The steps of a column work row, each on the current work row and phase of the context, each
// writing its rows as it computes them (so the 連番 order of a column's rows is the order of
// the steps), and the column step that runs them over every column line of the take-off.
//
// Lengths, counts and quantities are Currency with every intermediate at four decimals; the
// rounding of each value is the one its comment names (Marume mode 0 unless said otherwise).
#include <string>

#include "estimator/calc/column/column_run_context.h"
#include "platform/progress/progress_sink.h"

namespace estimator::calc::column {

// Runs the column calculation over the whole take-off 柱拾い. Throws on any error (the caller's
// transaction then leaves nothing written); a mark without a list index row at a storey is
// skipped and listed in ctx.missingIndexRows.
void Hashira_Keisan(ColumnRunContext& ctx, platform::progress::ProgressSink& progress);

// The PC division pair of the rows that follow (1 RC, 2 full precast, 3 half precast by phase,
// 4 SRC; any other kind −1, −1).
void Set_PCKubun(ColumnRunContext& ctx, int kind, int phase);

// The column kind of a work row: blank counts as 1; a kind outside 1 to 5 is a ColumnError
// naming the mark and the storey.
int columnKind(const WorkRow& row);

// The height of the concrete and the formwork of the current work row and phase.
Currency columnHeight(const ColumnRunContext& ctx);

// Concrete of the shaft, and the grout row of a precast part.
void Concrete_Keisan(ColumnRunContext& ctx);
// Formwork: one row per group of consecutive faces of one kind.
void Katawaku_Keisan(ColumnRunContext& ctx);
// The high-place formwork row of 高所.
void Kousyo_Keisan(ColumnRunContext& ctx);
// The section area under the slab mark of the floor above, in 派生 (床計算 2).
void Hasei_Add(ColumnRunContext& ctx);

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
void Tekkin_Insert(ColumnRunContext& ctx, const BarItem& bar);
void Gasatu_Insert(ColumnRunContext& ctx, int diameterA, int diameterB, Currency count1, Currency count2, int places);
void Kikaisiki_Insert(ColumnRunContext& ctx, int diameterA, int diameterB, Currency count1, Currency count2, int places,
                      int barType, const std::string& grade);
void YousetuTugite_Insert(ColumnRunContext& ctx, int diameterA, int diameterB, Currency count1, Currency count2, int places,
                          int barType, const std::string& grade);
void TeichakuPlate_Add(ColumnRunContext& ctx, const std::string& grade, int diameter, Currency count, int factor, int typeSelector);

}  // namespace estimator::calc::column
