#pragma once
// The span steps of the beam step, each working on the current span at the current storey of a
// BeamRun (see beam_run.h for their order and gates).
#include <string>

#include "estimator/calc/beam/beam_run.h"

namespace estimator::calc::beam {

// Hari_Sunpo: the span's geometry (deductions at its ends, support widths, clear span, slabs
// and footing slabs along it, haunch dimensions) and its bars by position. Spans must come in
// ascending order within a storey and storeys in ascending order from the line's first: a span
// takes its left end from the span before, and later storeys compare their supports with the
// widths remembered at the first.
void Hari_Sunpo(BeamRun& run);

// Hari_Concrete: the span's concrete rows of 計算 (body, joints of precast beams, haunches, end
// pieces of D and E ends with the haunches over them) when concrete is measured, the end-piece
// heights for the formwork whatever is measured, and the grout row of a precast span. A steel
// span writes nothing.
void Hari_Concrete(BeamRun& run);

// The concrete height of the end piece of a D or E end (H, J, K of the end, D the depth),
// before rounding; negative is a deduction.
Currency endPieceHeight(const std::string& type, Currency h, Currency j, Currency k, Currency depth);

// Hari_Katawaku: the formwork rows of 計算 (部材コード 2) of the beam body, in the standard mode
// (one developed width) or face by face, over the clear length less the joints and again over
// the joints of a precast beam, then the end faces of a precast beam. A steel span has none.
// The haunch and end-piece formwork rows that follow them are not built yet.
void Hari_Katawaku(BeamRun& run);

// YukaAtsu_Get: the thickness of a slab mark at a storey range from the slab table, or, for a
// mark that is a right-aligned number of millimetres, that number in metres; 0 otherwise.
Currency YukaAtsu_Get(const BeamRun& run, int element, const std::string& mark, int low, int high);

// Hari_Hasei: the plan areas the span takes up in its slab and footing slab (body, and the
// haunches of C ends), as rows of 派生 for the derived-quantity pass.
void Hari_Hasei(BeamRun& run);

// The count of rebar stands or hairpin bars along the clear span: 2 when the ends' distances
// leave nothing, else 2 + the clear rest over the pitch rounded up; 0 for a pitch of 0 or less.
std::int64_t barCountAlong(Currency clearSpan, int endMm, int pitchMm);

// TekkinKadai_Keisan: the rebar stands of a foundation girder or beam (not of G and B).
void TekkinKadai_Keisan(BeamRun& run);
// Kanzashi_Keisan: the hairpin bars across the steel of an SRC span.
void Kanzashi_Keisan(BeamRun& run);
// Kousyo_Keisan: the formwork areas the take-off marks as work at height, sides then bottom.
void Kousyo_Keisan(BeamRun& run);

// The steps built so far, for the run's registration.
SpanSteps builtSpanSteps();

}  // namespace estimator::calc::beam
