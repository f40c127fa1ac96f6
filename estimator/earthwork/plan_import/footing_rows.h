#pragma once
// The member rows of isolated and continuous footings: their excavation rows in the excavation
// block (NA), and their concrete below ground level (GA), with the footings the earthwork plan
// carries without excavation, and the footing columns (GB).
#include "estimator/earthwork/plan_import/earthwork_import.h"

namespace estimator::earthwork::plan_import {

// One excavation row per row of the footing and continuous-footing work tables (pieces
// subtracted), their adjustment rows and, when the rubble is excavated here, their rubble rows;
// the subtotal "=NA" when the option asks for it.
void DK_NekiriKiso(EarthworkImport& run);

// The GA rows of the work tables' footings and continuous footings; the heading flag is shared
// with DK_GLConKisoPlan so that one heading serves both.
void DK_GLConKiso(EarthworkImport& run, bool& heading);
// The GA rows of the footings and continuous footings without excavation ("DK007.CSV",
// "DK008.CSV"), placed by the plan's foundation records.
void DK_GLConKisoPlan(EarthworkImport& run, bool& heading);

// The GB rows: the footings' columns from the footing top up to ground level with their
// thickenings, then the columns the plan's column file marks that no footing named.
void DK_GLConHashira(EarthworkImport& run);

// The hooks of these steps (the other slots untouched).
void addFootingRows(Hooks& hooks);

// Every routine of the import that is built: the work-table readers and the member rows.
Hooks importHooks();

// The earthwork import of the plan data set `plan` into sheet n (1 to 20), with every routine
// built: the plan folder below the server root (a name that is not a valid set name is
// refused with a message), the earthwork master for the additional rows (none: their blank
// row). False when nothing was imported; the caller then opens no sheet.
bool DK_CadIn_Main(platform::db::Connection& project, shell::UserPrompt& prompt, const std::filesystem::path& serverRoot,
                   int n, std::string_view plan, platform::db::Connection* master = nullptr);

}  // namespace estimator::earthwork::plan_import
