#pragma once
// The member rows of the foundation beams' excavation (NB, NC), the joint deductions of a
// skimming outline with cut-outs, and the rubble concrete block (RP).
#include <string>
#include <vector>

#include "estimator/earthwork/plan_import/earthwork_import.h"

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

// The hooks of these steps (the other slots untouched).
void addMemberRows(Hooks& hooks);

}  // namespace estimator::earthwork::plan_import
