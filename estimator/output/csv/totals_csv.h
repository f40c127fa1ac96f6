#pragma once
// 部位別集計表, 階別集計表 and 部位階別集計表 as CSV (each also in its stock-length form): per block its division
// line, the class line where the division has PC rows, the kind captions, material names and
// sizes, then the element or storey rows and the closing 計 / 合計, ロス率％ and 所要.
#include "estimator/output/csv/csv_file.h"
#include "estimator/output/csv/total_tables.h"

namespace estimator::output::csv {

// Writes the blocks of the run into out; false when the project has no division to walk (nothing
// written). A failing query is an exception.
bool writeTotalsCsv(TotalsRun& run, CsvFile& out);

// 部位階別集計表 (and its stock-length form): per division, PC division and material a table of
// the storeys against the elements with the storey subtotals, and after a kind of two or more
// materials their sum "(合計)". run.of is Elements.
bool writePartFloorCsv(TotalsRun& run, CsvFile& out);

// 階別部位別集計表: per division and storey (and PC division, unless RC and PC are mixed) the
// elements with their concrete, formwork, bars (length and weight) and joints, a line a
// material, and the storey's total line; the tables follow each other without an empty line.
bool writeFloorPartCsv(TotalsRun& run, CsvFile& out);

}  // namespace estimator::output::csv
