#pragma once
// Pieces of SQL text the query builders share. Only fixed text: every value is bound.
#include <string>
#include <vector>

#include "estimator/output/queries/print_settings.h"

namespace estimator::output::queries {

// A money column summed as whole ten-thousandths: exact whatever order the rows come in.
inline std::string moneySum(const std::string& expr) { return "SUM(CAST(ROUND((" + expr + ") * 10000) AS INTEGER))"; }

// The same sum as a money value again (exact to the ten-thousandth), for a column whose other
// rows are stored values; Null over no rows.
inline std::string moneyTotal(const std::string& expr) { return "(" + moneySum(expr) + " / 10000.0)"; }

// Parameter n as text ("?n").
inline std::string param(std::size_t n) { return "?" + std::to_string(n); }

// The division and PC condition on `alias` of `table` (no connective): one division, or 999 over
// the print range when more than one division of `table` lies in it; one PC division unless 9.
// Its four values are appended to args.
// withPc false: the table has no PC division, only the division is tested.
std::string divisionCondition(const std::string& table, const PrintSettings& s, const ReportFilter& f,
                              std::vector<platform::db::Value>& args, const std::string& alias, bool withPc = true);

}  // namespace estimator::output::queries
