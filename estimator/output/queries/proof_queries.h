#pragma once
// The queries of the proof list プルーフリスト: the input as typed, one query per storey table,
// section list and take-off table (two per mark for the lists of two sheet rows: "<table>-1" and
// "<table>-2"), each record's key, sequence number and fields in print order, blanks standing
// where a second sheet row has no field. With プルーフリスト範囲 1 only the records whose ＳＥＱ is
// a whole number from プルーフリストＳ to プルーフリストＥ.
#include <string>

#include "estimator/output/queries/print_settings.h"

namespace estimator::output::queries {

Query SQL_ProofList(const std::string& name, const PrintSettings& s);

}  // namespace estimator::output::queries
