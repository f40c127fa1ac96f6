#pragma once
// The row and column copies of the master screens: the loss-rate, unit-weight and hook masters
// (Frm_Gyo_Copy1, grid only: the screen writes its grid when it saves), the anchorage master
// Frm_TY_MS (Frm_Gyo_Copy4_M, Frm_Retsu_Copy4_M: 定着 of one standard) and the standard-values
// masters Frm_KZ_MS / Frm_KZ_MS_IN (Frm_Gyo_Copy5_M: 物件概要５ or 国際物件概要５ of the
// standard-values master). The screens hand over their grids; each copy that writes runs in one
// transaction, and the grid changes only after it committed.
#include <QWidget>

#include "platform/db/connection.h"
#include "ui/grid/grid.h"

namespace estimator::project::header::screens::overview {

// Frm_Gyo_Copy1 on a master grid SS (row 2 holds material "1" ... row 36 "Z"; diameters from
// column 4: 15, or 26 on an international master): the source row's diameter cells onto the
// target row. True when a row was copied (the screen then marks its grid as changed).
bool copyMasterValueRow(ui::Grid& SS, bool countryMaster, QWidget* parent);

// Frm_Gyo_Copy4_M / Frm_Retsu_Copy4_M on the anchorage grid of one standard of Frm_TY_MS (laid
// out as the project's anchorage grid): the blocks in sight with a named label, the materials in
// sight; 定着 of that standard written in one transaction.
void copyMasterAnchorageRow(ui::Grid& grid, platform::db::Connection& anchorageMaster, int standard, QWidget* parent);
void copyMasterAnchorageColumn(ui::Grid& grid, platform::db::Connection& anchorageMaster, int standard, QWidget* parent);

// The grids of a standard-values master screen, laid out as page 5's: `names` (vaSpread1(0):
// a button per strength row in column 1, the material names from column 3), `codes`
// (vaSpread1(1): the codes in the same cells) and `header` (vaSpread2: "D6" ... from column 2).
struct MasterBarMaterialGrids {
  ui::Grid* names = nullptr;
  ui::Grid* codes = nullptr;
  ui::Grid* header = nullptr;
};

// Frm_Gyo_Copy5_M: one strength row onto another, written by diameter into 物件概要５ (domestic)
// or 国際物件概要５ (countryMaster) of the standard-values master in one transaction, then both
// grids (texts and colours). `focusAfter` (the screen's "行コピー") gets the focus back. True when
// the copy was made.
bool copyMasterBarMaterialRow(const MasterBarMaterialGrids& grids, platform::db::Connection& standardValuesMaster,
                              bool countryMaster, QWidget* caller, QWidget* focusAfter = nullptr);

}  // namespace estimator::project::header::screens::overview
