/*
 * Reads and writes one flag per screen key in the project database, and looks a key up in the
 * fixed table of forms.
 */
#include "estimator/shell/menus/screen_choice.h"
#include "platform/db/transaction_scope.h"

#include <optional>

namespace estimator::shell::menus {

using platform::db::Connection;

const ScreenChoiceKey* screenChoiceKey(int key) {
  if (key < 1 || key > static_cast<int>(kScreenChoiceKeys.size())) return nullptr;
  // Position stands for key, so the table must stay gapless and in key order: key 12 reads element
  // 11.
  return &kScreenChoiceKeys[key - 1];
}

int Gamen_FlagGet(Connection& project, int key) {
  const auto rows = project.query("SELECT フラグ FROM 拾い入力画面選択2 WHERE キー = ?1", {std::int64_t{key}});
  if (rows.empty()) return 0;
  return static_cast<int>(platform::db::asInt(rows[0][0], 0));
}

void Gamen_FlagSet(Connection& project, int key, std::string_view value) {
  platform::db::TransactionScope tx(project, platform::db::TxMode::Immediate);
  const platform::db::Value flag{std::string(value)};
  project.exec("UPDATE 拾い入力画面選択2 SET フラグ = ?1 WHERE キー = ?2", {flag, std::int64_t{key}});
  // The count is the UPDATE's own, so no other statement may come between them.
  if (project.changes() == 0)
    project.exec("INSERT INTO 拾い入力画面選択2 (キー, フラグ) VALUES (?1, ?2)", {std::int64_t{key}, flag});
  tx.commit();
}

}  // namespace estimator::shell::menus
