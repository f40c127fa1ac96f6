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
// even, kept whole above 255); anything else 1.
int groupCount(const Value& count);

// The work row of one take-off row of a group, with the group's list row.
WorkRow buildWorkRow(const platform::db::Rows::Row& takeoff, const platform::db::Rows::Row& list, const GroupContext& group,
                     const shell::lookups::StoreyCache& storeys, const FoundationIndex& index);

// Runs the foundation calculation over the whole take-off 基礎拾い. Throws on any error (the
// caller's transaction then leaves nothing written); a group without a list row is skipped and
// listed in run.missingListRows.
void Kiso_Keisan(FoundationRun& run, platform::progress::ProgressSink& progress);

// Concrete rows (部材コード 1): the body pieces, then the E and (I, J) F end pieces.
void Kiso_ConKeisan(FoundationRun& run);
// The end area of the current work row's section for end formwork, R2; 0 for shapes outside G–J.
Currency Kiso_KoguchiMenseki(const WorkRow& row);
// End formwork rows of 小口型枠 for C and D ends, left then right.
void Kiso_KoguchiKeisan(FoundationRun& run);

}  // namespace estimator::calc::foundation
