#pragma once
// The span steps of the beam step, each working on the current span at the current storey of a
// BeamRun (see beam_run.h for their order and gates).
#include <string>
#include <string_view>
#include <vector>

#include "estimator/calc/beam/beam_run.h"

namespace estimator::calc::beam {

// Two as a quantity: halves of lengths, pairs of sides.
inline const Currency kTwo = Currency::fromInt(2);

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

// Renzokukin_Set: the main bars of the neighbouring spans that run on through the current
// span's supports, by layer: position 0 of its layout from the span before, position 4 from
// the span after. The last step of Hari_Sunpo; needs the sections of every span of the line.
void Renzokukin_Set(BeamRun& run);

// The concrete height of the end piece of a D or E end (H, J, K of the end, D the depth),
// before rounding; negative is a deduction.
Currency endPieceHeight(const std::string& type, Currency h, Currency j, Currency k, Currency depth);

// Hari_Katawaku: the formwork rows of 計算 (部材コード 2) of the beam body, in the standard mode
// (one developed width) or face by face, over the clear length less the joints and again over
// the joints of a precast beam, then the end faces of a precast beam, then the haunch and
// end-piece rows of both ends. A steel span has none.
void Hari_Katawaku(BeamRun& run);

// YukaAtsu_Get: the thickness of a slab mark at a storey range from the slab table, or, for a
// mark that is a right-aligned number of millimetres, that number in metres; 0 otherwise.
Currency YukaAtsu_Get(const BeamRun& run, int element, const std::string& mark, int low, int high);

// Hari_Hasei: the plan areas the span takes up in its slab and footing slab (body, and the
// haunches of C ends), as rows of 派生 for the derived-quantity pass.
void Hari_Hasei(BeamRun& run);

// Hari_Koguchi: the 小口型枠 rows of the span's two ends, left first: the end area against the
// member that receives it and, at D and E ends, the parts against the foundation; an area of
// the project's threshold (物件概要６.減分型枠接続) or less is left out.
void Hari_Koguchi(BeamRun& run);

// BuiCode_Get: the element code of element letters (trimmed): F 1, FS 2, FG 3, FB 4, BW 5, C 6,
// G 7, B 8, S 9, W 10, K 11, Z 12, D 13, P 14, ZZ 15; anything else 0.
int BuiCode_Get(std::string_view letters);
// The storey of an end-formwork row: vertical members and foundations (1, 5, 6, 10, 11, 12, 14,
// 15) one below the storey calculated (1 stays 1), every other code on it.
int endFormworkStorey(int target, int storey);

// The end areas of an end type with its H, I, J, K and the section's depth and width, each
// rounded to 2 decimals, case 0 first: A, B, C one row, D and E the part against the receiving
// member and at most one part against the foundation. Areas of 0 or less are included (the
// caller compares them with the threshold).
struct EndFormworkArea {
  int caseNo;
  Currency area;
};
std::vector<EndFormworkArea> endFormworkAreas(const std::string& type, Currency h, Currency i, Currency j, Currency k, Currency depth,
                                              Currency width, const BeamStandards& standards);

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
