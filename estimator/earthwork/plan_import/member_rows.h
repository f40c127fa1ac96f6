#pragma once
// The member rows of the foundation beams' excavation (NB, NC), the joint deductions of a
// skimming outline with cut-outs, the rubble concrete block (RP), the footing-slab rows of the
// bedding passes, the foundation beams' concrete below ground level (GC, GD) and that of the
// footing slabs, slabs on ground and walls on foundation beams (GE, GF, GG), and the blinding
// formwork of the members without an earthwork part and of the foundation beams (KA, KB, KC).
#include <optional>
#include <string>
#include <vector>

#include "estimator/earthwork/plan_import/earthwork_import.h"
#include "estimator/earthwork/plan_import/work_tables.h"

namespace estimator::earthwork::plan_import {

// A money column of a work-table row, 0 when it is NULL.
double columnValue(const platform::db::Rows::Row& row, std::string_view column);

// The up to five adjustment rows (調整１ .. 調整５, X*Y*Z) of a work-table row; those whose three
// values are 0 are not written. byDepth: each gets the depth key of its Z.
void adjustmentRows(EarthworkImport& run, const platform::db::Rows::Row& row, bool byDepth);

// The subtotal "（計）" of a block defining symbol (with its "="), over first .. the last row.
void subtotalRow(EarthworkImport& run, std::string symbol, int first, int element, std::string unit = "m3",
                 int account = 0);

// The excavation rows of the beams of kind "FG" (girders, subtotal "=NB") or "FB" (beams,
// "=NC"): a volume row per member line of the beam work table, a deduction per piece line,
// each followed by its adjustment rows; heading first, subtotal when the option asks for it.
void DK_NekiriHari(EarthworkImport& run, std::string_view kind);

// The formula of a skimming row with cut-outs: up to four joints subtracted inside its area
// term, more of them moved to two deduction groups (returned; empty when inline).
std::vector<std::string> DK_SukitoriCorner(EarthworkImport& run, const platform::db::Rows::Row& row,
                                           const std::string& x, const std::string& y, const std::string& h,
                                           std::string& formula);

// The rubble concrete rows: footings and continuous footings on rubble, from the work tables and
// from the members without excavation (DK007, DK008), then the subtotal "=RP".
void DK_RupConcrete(EarthworkImport& run);

// The footing-slab rows of the bedding pass under way: per slab of "DK005.CSV" the lines of the
// plan's footing-slab file with its id, in file order: the slab's area widened by the margin on
// its free edges, "-" the footings standing in it (two decimals; none when both sizes are 0) and
// its openings (three decimals). Every row counts for "=D", the pass's first starting its range;
// rows carry the thickness key ("D…", "JD…") while the slabs have 1 to 25 thicknesses of their
// own, and the gravel pass writes none otherwise. A line whose size is no number is left out and named.
// Each slab record keeps the position (from 1) of its slab line in the plan file.
void DK_Chigyou_SyobanRows(EarthworkImport& run);

// The below-ground-level rows of the work table's foundation beams of a kind ("FG": girders,
// taking "G" too, "FB": beams, taking "B"), whose underside lies below ground level: heading
// once per kind (the flag shared with DK_GLConHariPlan), the body row with its end terms, the
// list-haunch rows of footing ends, the thickening rows and the rows between ground level and
// the beam top.
void DK_GLConHari(EarthworkImport& run, std::string_view kind, bool& heading);
// The same rows for the beams "DK009.CSV" lists (no earthwork part of their own), from their
// plan records and the RC beam list; a record without either is told and passed over.
void DK_GLConHariPlan(EarthworkImport& run, std::string_view kind, bool& heading);

// A beam "DK009.CSV" lists, with its plan record and its RC beam list entry.
struct LeftOutBeam {
  const std::vector<std::string>* record = nullptr;
  std::size_t list = 0;  // position in the beam list index's rows
  std::string part;      // "FG" or "FB"
};
// The beam of a DK009 line: none, after its message, when the plan has no record of the id
// or the list no entry of the beam; none, silently, for a beam of another kind than FG or FB.
std::optional<LeftOutBeam> leftOutBeam(EarthworkImport& run, const PlanRecordIndex& records, const FileLine& line);

// The below-ground-level rows of the footing slabs with an earthwork part ("DK005.CSV"): per
// slab the lines of the plan's footing-slab file with its id in file order, the slab's volume
// by its floor data's thickness, "-" the footings standing in it (none when both sizes are 0)
// and its openings. A size that is no number stops the step, naming slab, storey and field.
void DK_GLConSyoban(EarthworkImport& run);
// The below-ground-level rows of the slabs on ground ("DK004.CSV") whose bottom lies below
// ground level: the slab's area by the depth from the lower of its top and ground level down
// to its bottom.
void DK_GLConDoma(EarthworkImport& run);

// A wall list entry: 部位コード 10 (walls) or 5 (basement walls), storey code, mark
// (right-trimmed) and thickness (m).
struct WallThickness {
  int element = 0, storey = 0;
  std::string mark;
  double thickness = 0;
};
// The wall and basement-wall list indexes, in that order.
std::vector<WallThickness> DK_ReadKabeIdx(platform::db::Connection& project);
// The first entry of the element, storey and mark (compared exactly), or none.
const WallThickness* DK_FindKabe(const std::vector<WallThickness>& walls, int element, int storey, std::string_view mark);
// The below-ground-level rows of the walls standing on the work table's foundation beams whose
// top (with its top thickening) lies below ground level: from ground level down to the beam
// by the wall's thickness by the beam's length. A wall missing from its list is told and gets
// thickness 0.
void DK_GLConKabe(EarthworkImport& run, const std::vector<WallThickness>& walls);

// The length of a foundation beam's bedding and blinding formwork: span less the two centre
// offsets, plus the projection at each free end, both rounded; the junction sizes rounded. The
// text is the length, or "(L-JL-JR)" with the junctions that are not 0.
struct BeamLength {
  double l = 0, jl = 0, jr = 0;
  std::string text;
};
BeamLength DK_BeamLength(double span, double leftOffset, double rightOffset, int freeEnds, double p, double jl, double jr);

// The blinding-formwork rows of the footings and continuous footings without an earthwork part
// ("DK007.CSV", "DK008.CSV"), from their plan records and the footing list: the perimeter of the
// blinding, "0" on rubble. A missing record or list entry is told and gets no row.
void DK_SuteDomeKisoDel(EarthworkImport& run);
void DK_SuteDomeRenzokuDel(EarthworkImport& run);
// The blinding-formwork rows of the foundation beams of a kind ("FG" girders, taking "G"; "FB"
// beams, taking "B"): the work table's beams, then those of "DK009.CSV" (a missing record or
// list entry told in each kind's pass): both sides along the length, the ends on footings, less
// the sides along which a footing slab lies flush with the beam bottom.
void DK_SuteDomeHari(EarthworkImport& run, std::string_view kind);
void DK_SuteDomeHariDel(EarthworkImport& run, std::string_view kind);

// The hooks of these steps (the other slots untouched).
void addMemberRows(Hooks& hooks);

}  // namespace estimator::earthwork::plan_import
