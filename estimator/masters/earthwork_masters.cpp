/*
 * Serves three line lists through one pair of functions, steered by a definition that names the
 * table and column, and the ground-work dimensions through another pair. Both saves empty their
 * tables and insert the rows anew in one transaction, so keys come from position and not from what
 * was stored.
 */
#include "estimator/masters/earthwork_masters.h"

#include "estimator/shell/field_text.h"

namespace estimator::masters {

using platform::db::Value;

const ListMasterDef& additionalDetailsMaster() {
  static const ListMasterDef d{"追加明細マスター", "メモ", "名称", 30};
  return d;
}
const ListMasterDef& materialNamesMaster() {
  static const ListMasterDef d{"土工事材料名称マスター", "材料名称", "材料名称", 40};
  return d;
}
const ListMasterDef& gradeNamesMaster() {
  static const ListMasterDef d{"土工事規格名称マスター", "規格名称", "規格名称", 40};
  return d;
}

std::vector<std::string> readListMaster(platform::db::Connection& db, const ListMasterDef& def) {
  std::vector<std::string> lines;
  // Identifiers cannot be bound as parameters, so table and column are joined in from the
  // definition.
  for (const auto r : db.query(std::string("SELECT ") + def.column + " FROM " + def.table + " ORDER BY キー")) lines.push_back(platform::db::asText(r[0]));
  return lines;
}

void saveListMasters(platform::db::Connection& db, const std::vector<ListMasterEdit>& edits) {
  // One transaction spans all the edits, so several lists are saved together. The edits only point
  // to their definitions and lines, which must outlive this call.
  auto tx = db.begin(platform::db::TxMode::Immediate);
  for (const ListMasterEdit& e : edits) {
    db.exec(std::string("DELETE FROM ") + e.def->table);
    auto insert = db.prepare(std::string("INSERT INTO ") + e.def->table + " (キー, " + e.def->column + ") VALUES (?1, ?2)");
    // Starts afresh for each table and advances only when a line is inserted: "a", a blank line
    // and "b" give keys 1 and 2.
    std::int64_t key = 0;
    for (const std::string& line : *e.lines)
      if (!shell::trimSpaces(line).empty()) insert.executeWith(std::vector<Value>{Value{++key}, Value{line}});
  }
  tx.commit();
}

GroundWork readGroundWork(platform::db::Connection& db) {
  // Zeroed first, so a foundation row the table lacks reads as 0, 0, 0.
  GroundWork g{};
  for (const auto r : db.query("SELECT キー, 捨てコンクリート厚, 砂利地業厚, 出幅 FROM 地業基準 ORDER BY キー")) {
    const auto key = r.integer("キー");
    if (key < 1 || key > kGroundWorkRows) continue;
    // Column 0 of the result is the key, so dimension c sits at c + 1.
    for (int c = 0; c < 3; ++c) g[std::size_t(key - 1)][std::size_t(c)] = int(platform::db::asInt(r[std::size_t(c + 1)]));
  }
  return g;
}

void saveGroundWork(platform::db::Connection& db, const GroundWork& g) {
  auto tx = db.begin(platform::db::TxMode::Immediate);
  db.exec("DELETE FROM 地業基準");
  auto insert = db.prepare("INSERT INTO 地業基準 (キー, 項目名称, 捨てコンクリート厚, 砂利地業厚, 出幅) VALUES (?1, ?2, ?3, ?4, ?5)");
  for (int i = 0; i < kGroundWorkRows; ++i)
    insert.executeWith(std::vector<Value>{Value{std::int64_t{i + 1}}, Value{std::string(kGroundWorkItems[std::size_t(i)])},
                                          Value{std::int64_t{g[std::size_t(i)][0]}}, Value{std::int64_t{g[std::size_t(i)][1]}},
                                          Value{std::int64_t{g[std::size_t(i)][2]}}});
  tx.commit();
}

}  // namespace estimator::masters
