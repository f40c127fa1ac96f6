#pragma once
// The queries of the proof list プルーフリスト: the input as typed, one query per storey table,
// section list and take-off table (two per mark for the lists of two sheet rows: "<table>-1" and
// "<table>-2"), each record's key, sequence number and fields in print order, blanks standing
// where a second sheet row has no field. With プルーフリスト範囲 1 only the records whose ＳＥＱ is
// a whole number from プルーフリストＳ to プルーフリストＥ.
#include <string>
#include <vector>

#include "estimator/output/queries/print_settings.h"

namespace estimator::output::queries {

Query SQL_ProofList(const std::string& name, const PrintSettings& s);

// The printed widths the result columns of a proof-list query carry beside their declared types,
// in the order of the columns: n for a filler of n blanks, 4 for a column cut to 4 characters,
// 0 for a column whose declared char(n) / varchar(n) gives it. Empty for an unknown name.
std::vector<int> SQL_ProofWidths(const std::string& name);

// The table a proof-list query reads (雑拾い for the miscellaneous take-off's two); "" for an
// unknown name.
std::string SQL_ProofTable(const std::string& name);

}  // namespace estimator::output::queries
