/*
 * Composes the new storey list in memory first, then lays the old rows' values over it by name
 * pair, and only then replaces the table. Reading, composing and writing share one transaction, so
 * the values carried over come from the same table state that the write replaces.
 */
#include "estimator/project/header/floor_composition.h"
#include "platform/db/transaction_scope.h"

#include <optional>
#include <string>

namespace estimator::project::header {

namespace {

StoreyRow blankRow(int key, const std::string& vertical, const std::string& horizontal) {
  StoreyRow row;
  row.key = key;
  row.seq = seqText(key);
  for (int i = 0; i < kStoreyFieldCount; ++i) row.values[static_cast<std::size_t>(i)] = std::string(static_cast<std::size_t>(storeyFields()[static_cast<std::size_t>(i)].width), ' ');
  row.values[0] = padTo(vertical, 2);
  row.values[1] = padTo(horizontal, 2);
  return row;
}

std::string twoDigits(int n) {
  std::string s = std::to_string(n);
  return s.size() < 2 ? " " + s : s;
}

}  // namespace

std::vector<StoreyRow> composeStoreys(int basement, int general, int penthouse, const std::vector<StoreyRow>& current) {
  std::vector<StoreyRow> rows;
  // The key is the row count before the push plus one, so keys run without gaps in push order.
  // With 1 basement, 2 general and 1 penthouse storeys: "F ", "B1", " 1", " 2", "P1" and the roof
  // get keys 1 to 6.
  const auto add = [&rows](const std::string& v, const std::string& h) { rows.push_back(blankRow(int(rows.size()) + 1, v, h)); };
  add("F ", "");
  for (int b = basement; b >= 1; --b) add("B" + std::to_string(b), "");
  for (int g = 1; g <= general; ++g) add(twoDigits(g), "");
  for (int p = 1; p <= penthouse; ++p) add("P" + std::to_string(p), p == 1 ? "R " : "");
  add("", penthouse > 0 ? "PR" : "R ");
  for (const StoreyRow& old : current) {
    const std::string v = old.values[0];
    const std::string h = old.values[1];
    // Both names must match, so a first penthouse changes the roof pair from blank/"R " to
    // blank/"PR" and the old roof's values find no row.
    for (StoreyRow& row : rows) {
      if (row.values[0] != v || row.values[1] != h) continue;
      // Starts at 2 because 0 and 1 are the names just matched.
      for (int i = 2; i < kStoreyFieldCount; ++i)
        row.values[static_cast<std::size_t>(i)] = padTo(old.values[static_cast<std::size_t>(i)], storeyFields()[static_cast<std::size_t>(i)].width);
      break;
    }
  }
  return rows;
}

void KaiKousei_Set(platform::db::Connection& project, int basement, int general, int penthouse, int storeFlag) {
  platform::db::TransactionScope tx(project, platform::db::TxMode::Immediate);
  if (storeFlag == 1)
    project.exec("UPDATE 物件概要１ SET 階構成地下 = ?, 階構成一般 = ?, 階構成ペント = ? WHERE キー = (SELECT min(キー) FROM 物件概要１)",
                 {platform::db::val(basement), platform::db::val(general), platform::db::val(penthouse)});
  writeStoreyTable(project, composeStoreys(basement, general, penthouse, readStoreyTable(project)));
  tx.commit();
}

}  // namespace estimator::project::header
