/*
 * Loads the two bar-name tables into one BarNames and writes them back whole. Items keep the keys
 * they were read with, while misc entries are known only by their place in the array. The two fit
 * functions run in both directions, so an overlong printed name is cut whichever way it travels.
 */
#include "estimator/masters/bar_names.h"

#include "estimator/shell/sjis_text.h"

namespace estimator::masters {

using platform::db::Value;

std::string fitBarName(const std::string& name) { return shell::Mid_B(name, 1, 14); }
std::string fitBarCode(const std::string& code) { return shell::Mid_B(code, 1, 3); }

std::string barNameElement(int element) {
  switch (element) {
    case 1: return "基礎";
    case 6: return "柱";
    case 7: return "梁";
    case 9: return "床";
    case 10: return "壁";
    case 11: return "階段";
    case 12:
    case 14: return "その他";
    default: return "";
  }
}

BarNames readBarNames(platform::db::Connection& db) {
  BarNames n;
  for (const auto r : db.query("SELECT 部位コード, 番号, 標準名称, 変更名称, 旧名称 FROM 計算書鉄筋名称 ORDER BY 部位コード, 番号"))
    n.items.push_back({int(platform::db::asInt(r[0])), int(platform::db::asInt(r[1])), platform::db::asText(r[2]),
                       fitBarName(platform::db::asText(r[3])), platform::db::asText(r[4])});
  // Filled by position, not by コード: stored codes 1, 4 and 9 land in slots 0, 1 and 2 and are saved
  // as 1, 2 and 3. Rows beyond the array are ignored.
  std::size_t k = 0;
  for (const auto r : db.query("SELECT 半角名称, 名称 FROM 計算書鉄筋名称２ ORDER BY コード")) {
    if (k >= n.misc.size()) break;
    n.misc[k++] = {fitBarCode(platform::db::asText(r[0])), fitBarName(platform::db::asText(r[1]))};
  }
  return n;
}

void saveBarNames(platform::db::Connection& db, const BarNames& n) {
  auto tx = db.begin(platform::db::TxMode::Immediate);
  db.exec("DELETE FROM 計算書鉄筋名称");
  auto items = db.prepare("INSERT INTO 計算書鉄筋名称 (部位コード, 番号, 標準名称, 変更名称, 旧名称) VALUES (?1, ?2, ?3, ?4, ?5)");
  // Only the changed name is cut; the standard and old names are written as they are held.
  for (const BarNameRow& r : n.items)
    items.executeWith(std::vector<Value>{Value{std::int64_t{r.element}}, Value{std::int64_t{r.number}}, Value{r.standard},
                                         Value{fitBarName(r.changed)}, Value{r.old}});
  db.exec("DELETE FROM 計算書鉄筋名称２");
  auto misc = db.prepare("INSERT INTO 計算書鉄筋名称２ (コード, 半角名称, 名称) VALUES (?1, ?2, ?3)");
  // Empty slots are written too, so a save leaves 99 rows in this table.
  for (int i = 0; i < kMiscBarNames; ++i)
    misc.executeWith(std::vector<Value>{Value{std::int64_t{i + 1}}, Value{fitBarCode(n.misc[std::size_t(i)].code)},
                                        Value{fitBarName(n.misc[std::size_t(i)].name)}});
  tx.commit();
}

}  // namespace estimator::masters
