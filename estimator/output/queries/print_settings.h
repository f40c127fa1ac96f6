#pragma once
// The print settings the report queries read (columns of 印刷情報; the print run loads them, the
// Excel and CSV outputs set some themselves), the typed filter that takes the place of a
// spliced extra condition, and a query as SQL text with its bound values.
#include <optional>
#include <string>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/value.h"
#include "platform/numeric/currency.h"

namespace estimator::output::queries {

struct PrintSettings {
  int divisionRange = 0;   // 躯体区分範囲: 1 only the divisions 躯体区分Ｓ to 躯体区分Ｅ
  int divisionStart = 1;   // 躯体区分Ｓ
  int divisionEnd = 99;    // 躯体区分Ｅ
  int grandTotal = 0;      // 躯体区分合計: 1 the grand total (999 "総合計") is added
  int pcOption = 0;        // ＰＣオプション: 0 RC, PC and PC total blocks; 1 RC and PC mixed

  // The division range applies (range on and the end not below the start).
  bool rangeApplies() const { return divisionRange == 1 && divisionEnd >= divisionStart; }
  // The bounds of a grand total: the range, or 1 to 99 when the range is off.
  int grandStart() const { return divisionRange == 1 ? divisionStart : 1; }
  int grandEnd() const { return divisionRange == 1 ? divisionEnd : 99; }
};

inline constexpr int kGrandTotalDivision = 999;  // "総合計"
inline constexpr int kPcTotal = 9;               // "合計" over RC and PC

// The rows of one structure division (999: the grand total over the print range, which exists
// only when more than one division lies in it) and one PC division (9: RC and PC together).
struct ReportFilter {
  int division = 1;
  int pc = kPcTotal;
};

// One query: SQL text and its bound values; an empty text means the report has no such query.
struct Query {
  std::string sql;
  std::vector<platform::db::Value> args;
  bool empty() const { return sql.empty(); }
};

// Opens a query (every value bound).
inline platform::db::Rows open(platform::db::Connection& project, const Query& q) { return project.query(q.sql, q.args); }

// A summed money column of a query: summed as whole ten-thousandths, so read back exactly.
platform::numeric::Currency money(const platform::db::Value& v);

}  // namespace estimator::output::queries
