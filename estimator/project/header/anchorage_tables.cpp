/*
 * Computes and formats anchorage rules and fills the gaps in 物件概要４. The length and the text are
 * chosen by separate switches over the same kinds, so a new kind has to be added to both.
 */
#include "estimator/project/header/anchorage_tables.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>

#include "estimator/project/header/material_tables.h"
#include "estimator/shell/lookups/codes.h"
#include "estimator/shell/rounding.h"
#include "platform/db/transaction_scope.h"

namespace estimator::project::header {

double anchorageRuleLength(const AnchorageRule& rule, int d) {
  switch (rule.kind) {
    // A multiple of 40 with d = 13 gives 520 / 1000.0 = 0.52 m; an integer divisor would drop the
    // fraction.
    case 2: return rule.multiple * d / 1000.0;
    case 3: return rule.length.toDouble();
    // With 40 and 0.50 m, d = 10 gives max(0.40, 0.50) = 0.50 and d = 16 gives max(0.64, 0.50) =
    // 0.64.
    case 4: return std::max(rule.andMultiple * d / 1000.0, rule.andLength.toDouble());
    default: return 0;
  }
}

std::string metresText(platform::numeric::Currency length) {
  // Half up at the second decimal, as the dialog's "0.00" rounds what is typed.
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", shell::Marume(length.toDouble(), 2, shell::kRoundHalfUp));
  return buf;
}

std::string anchorageRuleText(const AnchorageRule& rule) {
  switch (rule.kind) {
    case 2: return std::to_string(rule.multiple) + "d";
    case 3: return metresText(rule.length) + "m";
    case 4: return std::to_string(rule.andMultiple) + "d | " + metresText(rule.andLength) + "m";
    default: return "";
  }
}

int fillMissingAnchoragePairs(platform::db::Connection& project) {
  // The transaction begins before the present pairs are read, so the reading and the inserts form
  // one unit.
  platform::db::TransactionScope tx(project, platform::db::TxMode::Immediate);
  std::set<std::pair<std::string, std::string>> present;
  for (const auto r : project.query("SELECT コンクリート強度, 材種コード FROM 物件概要４"))
    present.insert({r.text("コンクリート強度"), r.text("材種コード")});
  platform::db::Statement insert = project.prepare(
      "INSERT INTO 物件概要４ (コンクリート強度, 材種コード, "
      "Ｓ１タイプ, Ｓ１径倍, Ｓ１長さ, Ｓ１かつ径倍, Ｓ１かつ長さ, Ｓ２タイプ, Ｓ２径倍, Ｓ２長さ, Ｓ２かつ径倍, Ｓ２かつ長さ, "
      "Ｓ３タイプ, Ｓ３径倍, Ｓ３長さ, Ｓ３かつ径倍, Ｓ３かつ長さ, Ｓ４タイプ, Ｓ４径倍, Ｓ４長さ, Ｓ４かつ径倍, Ｓ４かつ長さ) "
      "VALUES (?, ?, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0)");
  int added = 0;
  for (int s = 1; s <= kMaterialSlots; ++s)
    for (int m = 1; m <= kMaterialSlots; ++m) {
      const std::string strength = shell::lookups::Num_Chr(s), material = shell::lookups::Num_Chr(m);
      // Pairs are matched as code texts, so Num_Chr must yield the codes as the table stores them.
      // A second run finds every pair present and adds 0.
      if (present.count({strength, material})) continue;
      insert.bindAll({platform::db::val(strength), platform::db::val(material)});
      insert.execute();
      ++added;
    }
  tx.commit();
  return added;
}

}  // namespace estimator::project::header
