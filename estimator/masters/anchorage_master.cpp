/*
 * Fills, reads and copies the table 定着, whose rows are keyed by calculation standard, concrete
 * strength and bar material. The SQL is assembled from the name arrays below, so the insert and a
 * full copy cover the same 25 value columns: four rules of five fields, and five multiples.
 * Reading takes the captions from a second connection and the cell texts from the master. Both
 * writers commit once, after their last statement.
 */
#include "estimator/masters/anchorage_master.h"

#include <set>
#include <tuple>

#include "estimator/project/header/overview_page3.h"
#include "estimator/shell/field_text.h"

namespace estimator::masters {

using platform::db::Value;
namespace ph = project::header;

namespace {

const char* const kRuleDigits[] = {"１", "２", "３", "４"};
const char* const kRuleFields[] = {"タイプ", "径倍", "長さ", "かつ径倍", "かつ長さ"};
const char* const kLengths[] = {"L1h径倍", "L2h径倍", "L3h径倍", "La径倍", "Lb径倍"};

// The rule counts from 0 and must stay below 4: rule 0 with "径倍" gives "Ｓ１径倍".
std::string ruleColumn(int rule, const char* field) { return std::string("Ｓ") + kRuleDigits[rule] + field; }

}  // namespace

int completeAnchorageMaster(platform::db::Connection& master) {
  // Strength and material are stored as text codes, so they are trimmed and turned into numbers
  // before the comparison with the loop counters below.
  std::set<std::tuple<int, int, int>> present;
  for (const auto r : master.query("SELECT 計算基準, コンクリート強度, 材種コード FROM 定着"))
    present.insert({int(r.integer("計算基準")), ph::Chr_Num(shell::trimSpaces(r.text("コンクリート強度"))),
                    ph::Chr_Num(shell::trimSpaces(r.text("材種コード")))});
  std::string columns = "計算基準, コンクリート強度, 材種コード", values = "?1, ?2, ?3";
  for (int rule = 0; rule < 4; ++rule)
    for (int f = 0; f < 5; ++f) {
      columns += ", " + ruleColumn(rule, kRuleFields[f]);
      // Columns and values grow in step, one literal for each column. Field 0 is タイプ and gets 2,
      // the other four fields get 0; only the three keys are bound.
      values += f == 0 ? ", 2" : ", 0";
    }
  for (const char* l : kLengths) {
    columns += std::string(", ") + l;
    values += ", 0";
  }
  auto tx = master.begin(platform::db::TxMode::Immediate);
  auto insert = master.prepare("INSERT INTO 定着 (" + columns + ") VALUES (" + values + ")");
  int added = 0;
  for (int s = 0; s < kAnchorageStandards; ++s)
    for (int strength = 1; strength <= ph::kMaterialSlots; ++strength)
      for (int material = 1; material <= ph::kMaterialSlots; ++material) {
        // A row that exists keeps its values, whatever they are.
        if (present.count({s, strength, material})) continue;
        insert.executeWith(std::vector<Value>{Value{std::int64_t{s}}, Value{ph::Num_Chr(strength)}, Value{ph::Num_Chr(material)}});
        ++added;
      }
  tx.commit();
  return added;
}

ph::Overview4View readAnchorageMaster(platform::db::Connection& master, platform::db::Connection& names, int standard) {
  ph::Overview4View v;
  for (int n = 1; n <= ph::kMaterialSlots; ++n) {
    v.materialCodes[std::size_t(n - 1)] = ph::Num_Chr(n);
    // The label is begun here and the name appended below, so a strength without a name still
    // shows its code.
    v.strengthLabels[std::size_t(n - 1)] = " " + ph::Num_Chr(n) + " : ";
  }
  for (const auto r : names.query("SELECT 材種コード, 変更名称 FROM 鉄筋名称 ORDER BY 材種コード")) {
    const int n = ph::Chr_Num(shell::trimSpaces(r.text("材種コード")));
    if (n >= 1 && n <= ph::kMaterialSlots) v.materialNames[std::size_t(n - 1)] = r.text("変更名称");
  }
  for (const auto r : names.query("SELECT コンクリート強度, 変更名称 FROM コンクリート名称 ORDER BY コンクリート強度")) {
    const int n = ph::Chr_Num(shell::trimSpaces(r.text("コンクリート強度")));
    if (n >= 1 && n <= ph::kMaterialSlots) v.strengthLabels[std::size_t(n - 1)] += r.text("変更名称");
  }
  // Only the cell texts depend on the standard; the captions gathered above are the same for every
  // standard.
  ph::fillAnchorageTexts(v, ph::AnchorageTable::master(master, standard));
  return v;
}

int copyAnchorageStandard(platform::db::Connection& master, int from, int to, bool rules, bool lengths) {
  // With neither group chosen the SET list would be empty, which is not a valid UPDATE.
  if (!rules && !lengths) return 0;
  std::vector<std::string> columns;
  if (rules)
    for (int rule = 0; rule < 4; ++rule)
      for (const char* f : kRuleFields) columns.push_back(ruleColumn(rule, f));
  if (lengths)
    for (const char* l : kLengths) columns.push_back(l);
  // Each column of the target row from the source row of the same strength and material.
  std::string set;
  for (const std::string& c : columns)
    set += (set.empty() ? "" : ", ") + c + " = (SELECT s." + c +
           " FROM 定着 s WHERE s.計算基準 = ?1 AND s.コンクリート強度 = 定着.コンクリート強度 AND s.材種コード = 定着.材種コード)";
  // Without this EXISTS, a target row with no source counterpart would have its columns set to
  // Null by the empty subqueries.
  const std::string paired =
      " WHERE 計算基準 = ?2 AND EXISTS (SELECT 1 FROM 定着 s WHERE s.計算基準 = ?1 AND s.コンクリート強度 = "
      "定着.コンクリート強度 AND s.材種コード = 定着.材種コード)";
  const std::vector<Value> keys{Value{std::int64_t{from}}, Value{std::int64_t{to}}};
  auto tx = master.begin(platform::db::TxMode::Immediate);
  // Counted with the condition of the UPDATE and inside the same immediate transaction, so no
  // other writer can come between the count and the change.
  const int written = int(platform::db::asInt(master.query("SELECT COUNT(*) FROM 定着" + paired, keys)[0][0]));
  master.exec("UPDATE 定着 SET " + set + paired, keys);
  tx.commit();
  return written;
}

}  // namespace estimator::masters
