/*
 * Moves the productivity exclusion flags between three material tables and in-memory slots, one
 * slot per material code. One table of SQL names and member pointers drives both directions:
 * reading turns a stored code into a slot with Chr_Num, and saving turns the slot back into a code
 * with Num_Chr.
 */
#include "estimator/project/header/overview_exclusions.h"

#include "estimator/project/header/overview_page3.h"
#include "estimator/shell/field_text.h"

namespace estimator::project::header {

namespace {

struct Table {
  const char* name;
  const char* key;
  ExclusionList Exclusions::*list;
};
constexpr Table kTables[] = {{"物件概要３鉄筋", "材種コード", &Exclusions::rebar},
                             {"物件概要３コンクリート", "コンクリート強度", &Exclusions::concrete},
                             {"物件概要３型枠", "型枠種別", &Exclusions::formwork}};

}  // namespace

Exclusions readExclusions(platform::db::Connection& project) {
  Exclusions e;
  for (const Table& t : kTables)
    for (const auto r : project.query(std::string("SELECT ") + t.key + ", 変更名称, 歩掛対象外 FROM " + t.name + " ORDER BY " + t.key)) {
      const int n = Chr_Num(shell::trimSpaces(platform::db::asText(r[0])));
      // Blank or unknown codes give 0 and are skipped; "C" gives 12 and fills index 11.
      if (n < 1 || n > kMaterialSlots) continue;
      ExclusionRow& row = (e.*t.list)[std::size_t(n - 1)];
      row.name = platform::db::asText(r[1]);
      row.excluded = platform::db::asInt(r[2]) == 1;
      row.stored = true;
    }
  return e;
}

void saveExclusions(platform::db::Connection& project, const Exclusions& e) {
  auto tx = project.begin(platform::db::TxMode::Immediate);
  for (const Table& t : kTables) {
    auto update = project.prepare(std::string("UPDATE ") + t.name + " SET 歩掛対象外 = ?1 WHERE " + t.key + " = ?2");
    // `stored` is not consulted: for a code without a row the UPDATE simply matches nothing.
    for (int n = 1; n <= kMaterialSlots; ++n) {
      update.bindAll({platform::db::val((e.*t.list)[std::size_t(n - 1)].excluded ? 1 : 0), platform::db::val(Num_Chr(n))});
      update.execute();
      update.reset();
    }
  }
  tx.commit();
}

}  // namespace estimator::project::header
