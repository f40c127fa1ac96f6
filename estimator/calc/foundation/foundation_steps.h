#pragma once
// The foundation step and its passes. Each pass works on the current work row of the run and
// writes its rows as it computes them, so the 連番 order of one work row's rows is the order of
// the passes: concrete, formwork, end formwork, bars.
//
// Lengths and quantities are Currency with every intermediate at four decimals; R2 and R3 are
// Marume (half up) to 2 and 3 decimals.
#include "estimator/calc/foundation/foundation_run.h"
#include "platform/progress/progress_sink.h"

namespace estimator::calc::foundation {

// The count of a take-off 台数: a numeric text greater than 0 rounded to a whole number (ties to
// even, kept whole above 255); blank or 0 is 1. A text that is not a number, negative or beyond
// the field's three characters stops the step (StepError naming 台数 and where).
int groupCount(const Value& count, std::string_view where = {});

// The work row of one take-off row of a group, with the group's list row.
WorkRow buildWorkRow(const platform::db::Rows::Row& takeoff, const platform::db::Rows::Row& list, const GroupContext& group,
                     const shell::lookups::StoreyCache& storeys, const FoundationIndex& index);

// Runs the foundation calculation over the whole take-off 基礎拾い. Throws on any error (the
// caller's transaction then leaves nothing written); a group without a list row is skipped and
// listed in run.notes.
void Kiso_Keisan(FoundationRun& run, platform::progress::ProgressSink& progress);

// Concrete rows (部材コード 1): the body pieces, then the E and (I, J) F end pieces.
void Kiso_ConKeisan(FoundationRun& run);
// The end area of the current work row's section for end formwork, R2; 0 for shapes outside G–J.
Currency Kiso_KoguchiMenseki(const WorkRow& row);
// End formwork rows of 小口型枠 for C and D ends, left then right.
void Kiso_KoguchiKeisan(FoundationRun& run);

// Formwork rows (部材コード 2): the side faces by runs of equal kind and the sloped tops of a
// standard footing; the sides and the F and E end faces of G–J beams.
void Kiso_KataKeisan(FoundationRun& run);

// One bar as the bar routines hand it to the rebar row writer.
struct Bar {
  int item = 0;           // the bar-name item of element 1
  std::string material;   // 材種コード
  int diameter = 0;       // mm; 0: no such bar
  Currency length;        // one bar, unrounded
  Currency anchorage, left, right;  // both ends together, then each end
  Currency joints;        // joint count
  Currency jointLength;   // one joint
  Currency count;         // bars (may hold a fraction)
  int places = 1;
};

// The rebar pass of the current work row: the end values of G–J beams, then the seven bar
// routines in their order.
void Kiso_TekkinKeisan(FoundationRun& run);
// Writes one rebar row (部材コード 3) unless the diameter or the quantity is 0.
void Kiso_TekkinIns(FoundationRun& run, const Bar& bar);
// An anchorage or joint length (m, R2) of a standards group: type 1 rule symbol "1"–"4" of the
// anchorage settings, 2 a multiple of the diameter, 3 a length; any other type 0.
Currency Kiso_TeichakuLen(const FoundationRun& run, int type, const Value& anchorCode, const std::string& strength,
                          const std::string& material, int diameter);
// The length of a 基礎基準 group (columns prefix + タイプ, 記号, 径倍, 長さ) for a bar.
Currency standardGroupLength(const FoundationRun& run, std::string_view prefix, const std::string& material, int diameter);
// A length group of the work row (its type, symbol, multiple and length fields).
struct WorkGroup {
  std::size_t type, symbol, multiple, length;
};
Currency workGroupLength(const FoundationRun& run, const WorkGroup& group, const std::string& material, int diameter);
// The joint count of a bar of that diameter and total length (length + anchorage): the whole
// part of total / stock length, 0 for a diameter strictly between 径小 and 径大. A stock length
// of 0 that a bar needs stops the step.
Currency jointCount(const FoundationRun& run, int diameter, Currency total);
// フック長さ of one hook of the bar.
Currency Kiso_HookLen(const FoundationRun& run, const std::string& material, int diameter);
// The name of a bar item of element 1; a missing item stops the step naming it.
std::string barName(const FoundationRun& run, int item);

// The bar routines, in the order the rebar pass runs them.
void Kiso_Base(FoundationRun& run);
void Kiso_Hakama(FoundationRun& run);
void Kiso_HakamaHokyo(FoundationRun& run);
void Kiso_TaKeisan(FoundationRun& run);
void Kiso_Habadome1(FoundationRun& run);
void Kiso_Habadome2(FoundationRun& run);
void Kiso_CornerKeisan(FoundationRun& run);

}  // namespace estimator::calc::foundation
