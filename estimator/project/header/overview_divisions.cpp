/*
 * Moves the structure divisions and exterior names between their tables and fixed-size arrays in
 * which the position stands for the code. Reading leaves a default entry for each code the table
 * lacks; saving empties the table and writes every slot back in one transaction, so a saved table
 * has no gaps.
 */
#include "estimator/project/header/overview_divisions.h"

#include "estimator/shell/field_text.h"
#include "platform/numeric/currency.h"

namespace estimator::project::header {

namespace {

using platform::db::Value;
using platform::db::val;

// Nothing entered and 0 both become 1, which leaves a divided quantity unchanged; 250.5 is kept as
// entered.
Value divisorValue(const std::optional<double>& v) {
  // A division's totals divide the quantities: never 0.
  const double stored = v && *v != 0 ? *v : 1.0;
  return val(platform::numeric::Currency::fromDouble(stored));
}

}  // namespace

StructureDivisions readStructureDivisions(platform::db::Connection& project) {
  StructureDivisions d{};
  for (const auto r : project.query(
           "SELECT 躯体区分コード, 躯体区分名称, 躯体区分面積, 躯体区分容積, 選択区分 FROM 物件概要３躯体区分 ORDER BY 躯体区分コード")) {
    const auto code = platform::db::asInt(r[0], 0);
    // A Null code reads as 0 and is skipped here, which also keeps the index below within the
    // array.
    if (code < 1 || code > kStructureDivisions) continue;
    StructureDivision& s = d[std::size_t(code - 1)];
    s.selected = platform::db::asInt(r[4]) == 1;
    s.name = platform::db::asText(r[1]);
    // Null stays "no value" rather than 0, so the two remain distinct until a save turns either
    // into 1.
    s.area = platform::db::isNull(r[2]) ? std::optional<double>() : platform::db::asCurrency(r[2]).toDouble();
    s.volume = platform::db::isNull(r[3]) ? std::optional<double>() : platform::db::asCurrency(r[3]).toDouble();
  }
  // Division 1 counts as selected even when the table is empty or its flag is 0; saving forces the
  // same flag.
  d[0].selected = true;
  return d;
}

void saveStructureDivisions(platform::db::Connection& project, const StructureDivisions& divisions) {
  auto tx = project.begin(platform::db::TxMode::Immediate);
  try {
    project.exec("DELETE FROM 物件概要３躯体区分");
  } catch (const std::exception& e) {
    // Only a failed delete gets this type, so a caller can tell it from a failed insert; the
    // commit is not reached in either case.
    throw DivisionDeleteError(e.what());
  }
  auto insert = project.prepare(
      "INSERT INTO 物件概要３躯体区分 (躯体区分コード, 躯体区分名称, 躯体区分面積, 躯体区分容積, 選択区分) VALUES (?, ?, ?, ?, ?)");
  for (int code = 1; code <= kStructureDivisions; ++code) {
    const StructureDivision& s = divisions[std::size_t(code - 1)];
    insert.bindAll({val(code), val(shell::trimSpaces(s.name)), divisorValue(s.area), divisorValue(s.volume), val(code == 1 || s.selected ? 1 : 0)});
    insert.execute();
    insert.reset();
  }
  tx.commit();
}

// Goes by the stored flags alone: without a flagged row the result is empty, since division 1 is
// not added here.
std::vector<DivisionName> readSelectedDivisions(platform::db::Connection& project) {
  std::vector<DivisionName> out;
  for (const auto r : project.query(
           "SELECT 躯体区分コード, 躯体区分名称 FROM 物件概要３躯体区分 WHERE 選択区分 = 1 ORDER BY 躯体区分コード"))
    out.push_back({int(platform::db::asInt(r[0])), platform::db::asText(r[1])});
  return out;
}

ExteriorNames readExteriorNames(platform::db::Connection& project) {
  ExteriorNames names{};
  for (const auto r : project.query("SELECT 外構コード, 名称 FROM 物件概要３外構 ORDER BY 外構コード")) {
    const auto code = platform::db::asInt(r[0], 0);
    if (code < kFirstExteriorCode || code >= kFirstExteriorCode + kExteriorCodes) continue;
    names[std::size_t(code - kFirstExteriorCode)] = platform::db::asText(r[1]);
  }
  return names;
}

void saveExteriorNames(platform::db::Connection& project, const ExteriorNames& names) {
  auto tx = project.begin(platform::db::TxMode::Immediate);
  project.exec("DELETE FROM 物件概要３外構");
  auto insert = project.prepare("INSERT INTO 物件概要３外構 (外構コード, 名称) VALUES (?, ?)");
  // Blank names are written too, and names are stored untrimmed, unlike those of the divisions.
  for (int i = 0; i < kExteriorCodes; ++i) {
    insert.bindAll({val(kFirstExteriorCode + i), val(names[std::size_t(i)])});
    insert.execute();
    insert.reset();
  }
  tx.commit();
}

}  // namespace estimator::project::header
