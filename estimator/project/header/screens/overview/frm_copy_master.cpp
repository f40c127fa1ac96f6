/*
 * Copies a row or column within the master grids, after asking for source and target through the
 * copy dialog. Value rows change in the grid alone, anchorage copies go to the shared anchorage
 * functions with a table made for the master, and bar materials are written to the database before
 * their grids change. The countryMaster flag sets how many diameter columns take part and, for bar
 * materials, which table is written.
 */
#include "estimator/project/header/screens/overview/frm_copy_master.h"

#include <optional>
#include <string>
#include <vector>

#include "estimator/project/header/anchorage_tables.h"
#include "estimator/project/header/overview_page3.h"
#include "estimator/project/header/overview_page4.h"
#include "estimator/project/header/overview_page5.h"
#include "estimator/project/header/screens/overview/frm_copy.h"
#include "estimator/project/header/screens/overview/frm_g4.h"
#include "estimator/shell/ui_bridge/message_prompt.h"
#include "ui/grid/grid_block_copy.h"
#include "ui/services/message_service.h"

namespace estimator::project::header::screens::overview {

namespace {

constexpr int kDomesticDiameters = 15;
constexpr int kInternationalDiameters = 26;

int diameterCount(bool countryMaster) { return countryMaster ? kInternationalDiameters : kDomesticDiameters; }

// A header cell "D13": the number after the first character; none when it is not one.
std::optional<int> headerDiameter(const ui::Grid& header, int col) {
  const QString t = header.text(1, col).trimmed();
  bool ok = false;
  const int d = t.mid(1).toInt(&ok);
  if (!ok || d <= 0) return std::nullopt;
  return d;
}

// A button cell shows its caption, so that is preferred; a plain cell or an empty caption falls
// back to the cell's text.
QString buttonText(const ui::Grid& g, int row) {
  const ui::CellStyle s = g.style(row, 1);
  return s.kind == ui::CellKind::Button && !s.caption.isEmpty() ? s.caption : g.text(row, 1);
}

}  // namespace

bool copyMasterValueRow(ui::Grid& SS, bool countryMaster, QWidget* parent) {
  std::vector<CopyEntry> entries;
  for (int p = 0; p < header::kMaterialSlots; ++p) entries.push_back({QString::fromStdString(header::Num_Chr(p + 1)), p});
  const auto choice =
      openCopyDialog(QStringLiteral("Frm_Gyo_Copy1"), QStringLiteral("行コピー"), entries, parent, CopyPlacement::CentredOnScreen);
  if (!choice) return false;
  // The entries count slots from 0 and slot 0 sits on grid row 2, so choosing the third slot as
  // source gives row 4.
  const int from = choice->from + 2, to = choice->to + 2;
  if (from > SS.rowCount() || to > SS.rowCount()) return false;
  // Diameters start at column 4, so the block ends at column 18 for 15 diameters and at column 29
  // for 26.
  ui::copyBlock(SS, ui::Block{from, 4, from, 3 + diameterCount(countryMaster)}, to, 4);
  return true;
}

void copyMasterAnchorageRow(ui::Grid& grid, platform::db::Connection& anchorageMaster, int standard, QWidget* parent) {
  copyAnchorageRow(grid, header::AnchorageTable::master(anchorageMaster, standard), parent);
}

void copyMasterAnchorageColumn(ui::Grid& grid, platform::db::Connection& anchorageMaster, int standard, QWidget* parent) {
  copyAnchorageColumn(grid, header::AnchorageTable::master(anchorageMaster, standard), parent);
}

// Returns true only when both the table and the grids were changed. The focus goes to focusAfter
// after a stop, a failed write or a success alike, but not when a grid is missing, as nothing was
// opened then.
bool copyMasterBarMaterialRow(const MasterBarMaterialGrids& grids, platform::db::Connection& standardValuesMaster,
                              bool countryMaster, QWidget* caller, QWidget* focusAfter) {
  if (!grids.names || !grids.codes || !grids.header) return false;
  std::vector<CopyEntry> entries;
  // The data is the row counted from 1, which serves below both as grid row and as the number
  // behind the material code of the target.
  for (int r = 1; r <= header::kMaterialSlots && r <= grids.names->rowCount(); ++r) entries.push_back({buttonText(*grids.names, r), r});
  const auto choice =
      openCopyDialog(QStringLiteral("Frm_Gyo_Copy5_M"), QStringLiteral("行コピー"), entries, caller, CopyPlacement::OverCaller);
  const auto giveFocus = [focusAfter] {
    if (focusAfter) focusAfter->setFocus();
  };
  if (!choice) {
    giveFocus();
    return false;
  }
  const int last = 2 + diameterCount(countryMaster);
  std::vector<int> diameters;
  std::vector<std::string> codes;
  // The header grid lies one column to the left of the code grid: the code in column 3 belongs to
  // the diameter in header column 2. The last column is 17 for 15 diameters and 28 for 26.
  for (int c = 3; c <= last; ++c) {
    const auto d = headerDiameter(*grids.header, c - 1);
    const std::string code = grids.codes->text(choice->from, c).trimmed().toStdString();
    // A column without a diameter is never written; a code outside the material codes is no
    // material, and is written as none so that the target row follows its grid.
    if (!d) continue;
    // Both lists grow together, after the skip above, so equal positions always pair a diameter
    // with its code.
    diameters.push_back(*d);
    codes.push_back(header::Chr_Num(code) < 1 ? std::string() : code);
  }
  // Written before the grids are touched: when the write throws, the error is shown and the grids
  // keep their old row.
  try {
    header::writeBarMaterials({&standardValuesMaster, countryMaster ? "国際物件概要５" : "物件概要５"}, header::Num_Chr(choice->to),
                              diameters, codes, header::EmptyCode::Write);
  } catch (const std::exception& e) {
    shell::ui_bridge::dbError(e, ui::ErrorTitle::Half);
    giveFocus();
    return false;
  }
  // Names and codes are copied over the same columns so that the two grids stay in step.
  for (ui::Grid* g : {grids.names, grids.codes}) ui::copyBlock(*g, ui::Block{choice->from, 3, choice->from, last}, choice->to, 3);
  giveFocus();
  return true;
}

}  // namespace estimator::project::header::screens::overview
