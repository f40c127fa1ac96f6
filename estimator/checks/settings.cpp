/*
 * Fills ctx.state.settings group by group from the project's tables and from the storey and
 * diameter lists. Each group waits behind a call of next, which moves the progress and tests for a
 * cancel, so a run stops between groups and the later fields keep what they held. A caller
 * therefore has to test ctx.cancelled() before relying on the settings. Lists are assigned whole
 * or cleared first, so a second run adds no duplicates.
 */
#include "estimator/checks/check_text.h"
#include "estimator/checks/settings.h"

#include <cstdio>

#include "estimator/shell/lookups/project_conditions.h"

namespace estimator::checks {

using platform::db::Connection;

namespace {

using shell::lookups::CodeChoice;
using shell::lookups::CodeTable;

TextSet codes(Connection& db, CodeTable table, CodeChoice choice) {
  TextSet out;
  for (const shell::lookups::CodeRow& r : shell::lookups::readCodeTable(db, table, choice)) out.push_back(r.codeText());
  return out;
}

// A table without rows gives 0 whatever ifNull says; ifNull goes only to asInt. The table and
// column names become part of the SQL text, so they must be fixed names, not input.
int firstFlag(Connection& db, const std::string& table, const std::string& name, int ifNull) {
  const auto rows = db.query("SELECT " + name + " FROM " + table + " ORDER BY キー LIMIT 1");
  if (rows.empty()) return 0;
  return static_cast<int>(platform::db::asInt(rows[0][0], ifNull));
}

// Pads to two characters: 5 gives " 5" and 12 gives "12". A longer number is not cut: 100 gives
// "100".
std::string rightAligned2(std::int64_t n) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%2lld", static_cast<long long>(n));
  return buf;
}

}  // namespace

bool internationalRebarOf(Connection& project) {
  return shell::lookups::readInternationalBars(project);
}

void Syoki_Syori(CheckContext& ctx, bool international) {
  Connection& db = ctx.project;
  CheckSettings& s = ctx.state.settings;
  // Each group is shown, then built unless the user has cancelled.
  auto next = [&](int percent) {
    ctx.Progress_Set(percent, kInitialCheckCaption);
    return !ctx.cancelled();
  };
  if (!next(3)) return;
  {
    const auto rows = db.query("SELECT コンクリート計測, 型枠計測, 鉄筋計測 FROM 物件概要２ ORDER BY キー LIMIT 1");
    // Without a header row all three flags are 0; the sleeve and stair checks test rebarMeasured
    // against 1.
    s.concreteMeasured = rows.empty() ? 0 : static_cast<int>(platform::db::asInt(rows[0][0], 0));
    s.formworkMeasured = rows.empty() ? 0 : static_cast<int>(platform::db::asInt(rows[0][1], 0));
    s.rebarMeasured = rows.empty() ? 0 : static_cast<int>(platform::db::asInt(rows[0][2], 0));
  }
  if (!next(7)) return;
  s.materials = codes(db, CodeTable::Bars, CodeChoice::Selected);
  if (!next(11)) return;
  s.concretes.clear();
  for (const shell::lookups::ConcreteRow& r : shell::lookups::readConcretes(db, shell::lookups::ConcreteChoice::Selected))
    s.concretes.push_back(r.strength);
  if (!next(15)) return;
  s.formworks = codes(db, CodeTable::Formworks, CodeChoice::Selected);
  if (!next(19)) return;
  s.weldings = codes(db, CodeTable::Weldings, CodeChoice::All);
  if (!next(23)) return;
  s.wires = codes(db, CodeTable::Wires, CodeChoice::All);
  if (!next(26)) return;
  s.materialList.clear();
  // Keyed by the strength as stored and the diameter in two places, a Null code as "".
  for (const shell::lookups::BarMaterialRow& row : shell::lookups::readBarMaterialRows(db))
    s.materialList.emplace_back(row.strength + rightAligned2(row.diameter), row.code.value_or(""));
  if (!next(30)) return;
  s.columnMainBarType = firstFlag(db, "柱基準", "主筋タイプ", 0);
  {
    const auto rows = db.query("SELECT 床計算 FROM 計算情報 ORDER BY キー LIMIT 1");
    // A missing row gives 0, not the 3 handed to asInt for a row that exists.
    s.floorCalculation = rows.empty() ? 0 : static_cast<int>(platform::db::asInt(rows[0][0], 3));
  }
  if (!next(34)) return;
  s.diameters = barDiameters(international);
  if (!next(38)) return;
  s.verticalOrder = verticalStoreyOrder();
  if (!next(42)) return;
  s.horizontalOrder = horizontalStoreyOrder();
  if (!next(46)) return;
  s.structureDivisions.clear();
  // A Null code becomes two blanks, the width a one-digit or two-digit code is padded to.
  for (const shell::lookups::CodeRow& r : shell::lookups::readCodeTable(db, CodeTable::Divisions, CodeChoice::Selected))
    s.structureDivisions.push_back(platform::db::isNull(r.code) ? std::string("  ") : rightAligned2(platform::db::asInt(r.code)));
  // The result is ignored because no group follows.
  next(50);
}

}  // namespace estimator::checks
