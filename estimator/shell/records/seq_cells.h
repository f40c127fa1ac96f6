#pragma once
// Where the sequence number stands on each coding sheet, by the sheet's code: the code of a
// list's record line ("C1", "C2"), of a take-off sheet ("G9") or "A5" for the storey table.
#include <string_view>

namespace estimator::shell::records {

struct SeqCells {
  int first = 80;
  int cells = 4;
};

// The first cell and the cell count of the sequence number; any other code (the pile sheets
// pass "") gives 80 and 4.
SeqCells seqCellsOf(std::string_view sheetCode);

}  // namespace estimator::shell::records
