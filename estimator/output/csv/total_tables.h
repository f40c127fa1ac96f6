#pragma once
// The element and storey total tables of a project, a block at a time, as the CSV files and the
// workbook take them: the blocks of the divisions (RC, PC, both together only when both had rows,
// the grand total 999 when asked for and when two divisions have rows), the material columns with
// a subtotal column after every kind of two or more, and per block its lines: one per element of
// the element table and "計", or one per storey with Ｂ階計, 地下計, 地上計 and the total.
#include <functional>
#include <string>
#include <vector>

#include "estimator/output/queries/print_settings.h"
#include "estimator/output/queries/value_helpers.h"
#include "estimator/output/reports/column_table.h"
#include "estimator/output/reports/report_support.h"
#include "estimator/shell/element_names/element_names.h"
#include "platform/db/connection.h"

namespace estimator::output::csv {

enum class TotalsOf { Elements, Storeys };

// What every block of a run reads: the project's settings, asked once.
struct TotalsRun {
  TotalsRun(platform::db::Connection& project, const shell::element_names::ElementNames& names,
            queries::PrintSettings settings, TotalsOf of, int variant);

  platform::db::Connection& project;
  const shell::element_names::ElementNames& names;
  queries::PrintSettings settings;
  TotalsOf of;
  int variant;  // 0 the totals, 1 the stock-length totals
  queries::MaterialNames materials;
  bool international = false;
  int rebarDecimals = 0;  // 1: rebar with three decimals
  int rebarUnit = 0;      // 0 t, 1 kg, 2 m
  std::vector<reports::Division> divisions;
  int divisionCount = 0;  // selected divisions, the grand total not counted

  // The total table the block queries read (部位別集計, 階別集計定尺, …).
  std::string table() const;
  bool threeDecimals() const { return rebarDecimals == 1; }
};

struct TotalBlock {
  reports::Division division;
  int pc = 0;             // 0 RC, 1 PC, 9 both
  bool hasPcRows = false; // the division (999: the table) has PC rows: the block names its class
  std::vector<reports::MaterialColumn> columns;  // loss rates set on the rebar columns
  // Elements: one Row per element, then the Total "計". Storeys: Rows and Subtotals as
  // reports::floorLines makes them, then the Total. Subtotal columns hold their group's sums.
  std::vector<reports::TableLine> lines;
};

// The decimals a kind's numbers show (rebar 2 or 3, joints and welding 1, the others 2).
int kindDigits(int kind, bool threeDecimals);
// The first character of a text (a size's letter), "" for "".
std::string firstCharacter(const std::string& s);

// Calls fn for each block with rows, in file order; false when the project has no division to
// walk. A failing query is an exception naming its cause.
bool eachTotalBlock(TotalsRun& run, const std::function<void(const TotalBlock&)>& fn);

}  // namespace estimator::output::csv
