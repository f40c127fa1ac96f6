/*
 * Turns the print settings and the project's tables into the pieces that report builders share.
 * loadDivisions yields the ordered divisions, and BlockCursor walks them, handing a filter for
 * each block to the builder's load callback, which decides whether the block prints. Captions and
 * number formats are picked from small codes, the division caption also from a row count kept in
 * the print job. The cursor needs reset before open, and next only after a block has been printed.
 */
#include "estimator/output/reports/report_support.h"

#include <algorithm>
#include "estimator/shell/lookups/project_conditions.h"

namespace estimator::output::reports {

using platform::db::asDouble;
using platform::db::asInt;
using platform::db::Value;

// A plain copy under the names the queries use. Nothing is checked, so a range whose end lies
// below its start is passed on as it stands.
queries::PrintSettings querySettings(const print::PrintSettings& s) {
  queries::PrintSettings q;
  q.divisionRange = s.divisionRange;
  q.divisionStart = s.divisionFrom;
  q.divisionEnd = s.divisionTo;
  q.grandTotal = s.divisionTotal;
  q.pcOption = s.pcOption;
  q.layers = s.undergroundSplit;
  q.exteriorDivisionRange = s.exteriorDivisionRange;
  q.exteriorDivisionStart = s.exteriorDivisionFrom;
  q.exteriorDivisionEnd = s.exteriorDivisionTo;
  q.floorMarkRange = s.floorSymbol.range;
  q.floorMark1 = {s.floorSymbol.element1, s.floorSymbol.from1, s.floorSymbol.to1};
  q.floorMark2 = {s.floorSymbol.element2, s.floorSymbol.from2, s.floorSymbol.to2};
  q.markFloorRange = s.signFloor.range;
  q.markFloorElement1 = s.signFloor.element1;
  q.markFloorElement2 = s.signFloor.element2;
  q.byDivision = s.divisionSplit;
  q.sheetRange = s.calculation.range;
  q.sheet1 = {s.calculation.element1, s.calculation.from1, s.calculation.to1};
  q.sheet2 = {s.calculation.element2, s.calculation.from2, s.calculation.to2};
  q.exteriorSheetRange = s.exteriorCalculation.range;
  q.exteriorSheet1 = {s.exteriorCalculation.element1, s.exteriorCalculation.from1, s.exteriorCalculation.to1};
  q.exteriorSheet2 = {s.exteriorCalculation.element2, s.exteriorCalculation.from2, s.exteriorCalculation.to2};
  q.proofRange = s.proofRange;
  q.proofStart = s.proofFrom;
  q.proofEnd = s.proofTo;
  return q;
}

std::vector<Division> loadDivisions(platform::db::Connection& project, const print::PrintSettings& s) {
  std::string sql =
      "SELECT 躯体区分コード, 躯体区分名称, 躯体区分面積, 躯体区分容積 FROM 物件概要３躯体区分 WHERE 選択区分 = 1";
  std::vector<Value> args;
  // A range whose end lies below its start is left out: every selected division prints.
  if (s.divisionRange == 1 && s.divisionTo >= s.divisionFrom) {
    sql += " AND 躯体区分コード >= ?1 AND 躯体区分コード <= ?2";
    args = {std::int64_t{s.divisionFrom}, std::int64_t{s.divisionTo}};
  }
  sql += " ORDER BY 躯体区分コード";
  std::vector<Division> out;
  // The grand total sums only the rows read here, so a range narrows it too: divisions of 100 and
  // 50 give an area of 150, whatever lies outside the range.
  Division grand{queries::kGrandTotalDivision, "総合計", 0, 0};
  for (const auto r : project.query(sql, args)) {
    Division d{static_cast<int>(asInt(r[0])), queries::NullToStr(r[1]), asDouble(r[2]), asDouble(r[3]), platform::db::isNull(r[1])};
    grand.area += d.area;
    grand.volume += d.volume;
    out.push_back(std::move(d));
  }
  // Added last so that the cursor reaches it after the real divisions. Without a selected division
  // there is no total either, and the empty list makes BlockCursor::open answer false.
  if (!out.empty() && s.divisionTotal == 1) out.push_back(grand);
  return out;
}

void BlockCursor::reset(std::vector<Division> divisions) {
  divisions_ = std::move(divisions);
  at_ = 0;
  pc_ = 0;
  rcHadRows_ = false;
}

// Tries the current block and skips forward until load reports rows. An empty RC part leads to the
// PC part with rcHadRows_ false, so next goes from there to the next division without the combined
// block. An empty PC or combined block ends its division. After false, at_ is past the end, and
// division() and filter() must not be called.
bool BlockCursor::open(const Load& load) {
  while (at_ < divisions_.size()) {
    if (load(filter())) {
      if (pc_ == 0) rcHadRows_ = true;
      if (pc_ == queries::kPcTotal) rcHadRows_ = false;
      return true;
    }
    if (pc_ == 0) {
      pc_ = 1;
      rcHadRows_ = false;
    } else {
      rcHadRows_ = false;
      pc_ = 0;
      ++at_;
    }
  }
  return false;
}

// Picks the candidate that follows a printed block and leaves the test for rows to open. With rows
// in both parts the PC divisions run 0, 1, 9; rcHadRows_ has to survive the step from 0 to 1,
// because it decides whether 9 is tried.
bool BlockCursor::next(const Load& load) {
  if (at_ >= divisions_.size()) return false;
  if (pc_ == 0) {
    pc_ = 1;
  } else if (pc_ == 1 && rcHadRows_) {
    pc_ = queries::kPcTotal;
  } else {
    pc_ = 0;
    rcHadRows_ = false;
    ++at_;
  }
  return open(load);
}

long pcRowCount(platform::db::Connection& project, const std::string& table, int division) {
  // The table name is one of the builders' own, never input.
  const std::string sql = "SELECT COUNT(*) FROM " + table + " WHERE PC区分コード = 1";
  // The grand total's code is no stored division to match, so its count takes in the whole table.
  const auto rows = division == queries::kGrandTotalDivision
                        ? project.query(sql)
                        : project.query(sql + " AND 躯体区分コード = ?1", {platform::db::val(division)});
  return static_cast<long>(asInt(rows[0][0]));
}

// The key holds both table and division, since one job may ask about several of each. The count
// stays as first read for the life of the job, even if the table changes meanwhile.
long pcRowCount(print::PrintJob& job, const std::string& table, int division) {
  const auto key = std::make_pair(table, division);
  const auto known = job.pcRowCounts.find(key);
  if (known != job.pcRowCounts.end()) return known->second;
  const long count = pcRowCount(job.project, table, division);
  job.pcRowCounts.emplace(key, count);
  return count;
}

std::string divisionCaption(print::PrintJob& job, const std::string& table, const Division& d, int pc,
                            int divisionCount) {
  // Without PC rows there is nothing to tell apart, so -1 goes to the caption in place of the
  // block's code.
  const int code = pcRowCount(job, table, d.code) != 0 ? pc : -1;
  return queries::Kbn_Title(d.name, code, divisionCount);
}

std::string fmt(double value, const char* format) { return queries::Fmt_Val(Value{value}, format); }

// Only kind 3 heeds threeDecimals: 2.5 takes "0.000" with it and "0.00" without. The third section
// is a blank, which hides zeros.
const char* kindFormat(int kind, bool threeDecimals) {
  switch (kind) {
    case 3:
      return threeDecimals ? "0.000;-0.000; " : "0.00;-0.00; ";
    case 4:
    case 5:
    case 7:
    case 8:
    case 9:
      return "0.0;-0.0; ";
    default:
      return "0.00;-0.00; ";
  }
}

namespace {

int firstInt(platform::db::Connection& project, const std::string& sql) {
  const auto rows = project.query(sql);
  return rows.empty() ? 0 : static_cast<int>(asInt(rows[0][0]));
}

}  // namespace

int rebarDecimals(platform::db::Connection& project) { return firstInt(project, "SELECT 鉄筋小数区分 FROM 計算情報 LIMIT 1"); }

int rebarTotalUnit(platform::db::Connection& project) { return firstInt(project, "SELECT 鉄筋集計単位 FROM 計算情報 LIMIT 1"); }

bool internationalRebar(platform::db::Connection& project) {
  return shell::lookups::readInternationalBars(project);
}

// Kinds 1, 2, 4, 5 and 6 find their caption six places on, so kind 1 asks for 7 and kind 6 for 12;
// kinds 7 and 9 have numbers of their own. A rebar unit other than 1 or 2 means tonnes, which
// covers the 0 that rebarTotalUnit returns without a row.
std::string kindCaption(int kind, int rebarUnit) {
  switch (kind) {
    case 3:
      return rebarUnit == 1 ? "鉄筋 (㎏)" : rebarUnit == 2 ? "鉄筋 (ｍ)" : "鉄筋 (ｔ)";
    case 7:
      return queries::Ratio_Caption(14);
    case 9:
      return queries::Ratio_Caption(15);
    case 1:
    case 2:
    case 4:
    case 5:
    case 6:
      return queries::Ratio_Caption(kind + 6);
    default:
      return "";
  }
}

void loadMaterialNames(platform::db::Connection& project, queries::MaterialNames& names) {
  names.Zaisyu_Clear();
  for (const char* kind : {"コンクリート", "型枠", "鉄筋", "溶接", "ワイヤー"}) names.Zaisyu_Load(project, kind);
}

// Entries whose order is zero or less get no row. The sort is stable, so entries of equal order
// keep the table's sequence. codes and names are filled side by side, and an index from indexOf is
// good for both.
ElementRows::ElementRows(const shell::element_names::ElementNames& table) {
  std::vector<shell::element_names::ElementName> entries;
  for (const auto& e : table.entries())
    if (e.order > 0) entries.push_back(e);
  std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.order < b.order; });
  for (const auto& e : entries) {
    codes.push_back(e.code);
    names.push_back(e.name);
  }
}

int ElementRows::indexOf(int code) const {
  const auto it = std::find(codes.begin(), codes.end(), code);
  return it == codes.end() ? -1 : static_cast<int>(it - codes.begin());
}

}  // namespace estimator::output::reports
