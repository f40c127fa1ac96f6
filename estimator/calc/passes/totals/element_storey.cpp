// The per-material totals and the regrouping of the element-storey totals 部位階別集計.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "estimator/calc/passes/folded_groups.h"
#include "estimator/calc/passes/totals/exact_money.h"
#include "estimator/calc/passes/totals/totals_steps.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::passes::totals {

namespace {

using platform::db::asCurrency;
using platform::db::asInt;
using platform::db::asText;
using platform::db::isNull;
using platform::db::Value;

// The 27 columns of 部位階別集計 in table order.
constexpr const char* kColumns[] = {"部位コード",       "階コード",           "部材コード",       "連番",
                                    "地下地上区分",     "コンクリート強度",   "型枠種別",         "鉄筋タイプ",
                                    "材種コード",       "鉄筋径",             "ガス圧径１",       "ガス圧径２",
                                    "溶接コード",       "溶接径",             "ワイヤーコード",   "数量",
                                    "機械式鉄筋タイプ", "機械式材種コード",   "機械式径１",       "機械式径２",
                                    "溶接継手鉄筋タイプ", "溶接継手材種コード", "溶接継手径１",     "溶接継手径２",
                                    "鉄筋長さ",         "躯体区分コード",     "PC区分コード"};
constexpr std::size_t kColumnCount = std::size(kColumns);

std::size_t columnIndex(std::string_view name) {
  for (std::size_t i = 0; i < kColumnCount; ++i)
    if (name == kColumns[i]) return i;
  throw std::logic_error("no column " + std::string(name));
}

// A row of 部位階別集計 with every column at its neutral value (BuikaiBetu_Init).
std::vector<Value> neutralRow() {
  std::vector<Value> row(kColumnCount);
  for (std::size_t i = 0; i < kColumnCount; ++i)
    row[i] = isTextColumn(kColumns[i]) ? Value(std::string(" ")) : Value(std::int64_t{0});
  row[columnIndex("数量")] = Currency();
  row[columnIndex("鉄筋長さ")] = Currency();
  return row;
}

std::string insertSql(const std::string& table) {
  std::string cols, params;
  for (std::size_t i = 0; i < kColumnCount; ++i) {
    cols += std::string(i ? ", " : "") + kColumns[i];
    params += (i ? ", ?" : "?") + std::to_string(i + 1);
  }
  return "INSERT INTO " + table + " (" + cols + ") VALUES (" + params + ")";
}

// A text column written as the totals write texts: a single blank for an empty value.
Value blankText(const Value& v) { return shell::Blank_Sp(v); }

struct MaterialPass {
  const char* quantity;
  std::vector<std::pair<const char*, const char*>> keys;  // source → target
};

const MaterialPass kConcrete{"コンクリート数量", {{"コンクリート強度", "コンクリート強度"}}};
const MaterialPass kFormwork{"型枠数量", {{"型枠種別", "型枠種別"}}};
const MaterialPass kRebar{"鉄筋数量", {{"鉄筋タイプ", "鉄筋タイプ"}, {"材種コード", "材種コード"}, {"鉄筋径", "鉄筋径"}}};
const MaterialPass kGas{"ガス圧数量", {{"ガス圧径小", "ガス圧径１"}, {"ガス圧径大", "ガス圧径２"}}};
const MaterialPass kWelding{"溶接数量", {{"溶接コード", "溶接コード"}, {"溶接径", "溶接径"}}};
const MaterialPass kWire{"ワイヤー数量", {{"ワイヤーコード", "ワイヤーコード"}}};
const MaterialPass kMechanical{"機械式数量",
                               {{"機械式鉄筋タイプ", "機械式鉄筋タイプ"},
                                {"機械式材種コード", "機械式材種コード"},
                                {"機械式径小", "機械式径１"},
                                {"機械式径大", "機械式径２"}}};
const MaterialPass kWeldedJoint{"溶接継手数量",
                                {{"溶接継手鉄筋タイプ", "溶接継手鉄筋タイプ"},
                                 {"溶接継手材種コード", "溶接継手材種コード"},
                                 {"溶接継手径小", "溶接継手径１"},
                                 {"溶接継手径大", "溶接継手径２"}}};

// Whether a pass of a rarely used quantity has a row to total: its own read finds none in most
// projects, so one read answers for all of them.
bool mayHoldRows(TotalsContext& ctx, const MaterialPass& pass) {
  static const MaterialPass* const rare[] = {&kGas, &kWelding, &kWire, &kMechanical, &kWeldedJoint};
  if (std::find(std::begin(rare), std::end(rare), &pass) == std::end(rare)) return true;
  if (!ctx.rareQuantities) {
    std::string sql;
    for (const MaterialPass* p : rare) sql += std::string(sql.empty() ? "SELECT " : ", ") + "MAX(" + p->quantity + " <> 0)";
    sql += " FROM " + ctx.table("計算") + " WHERE コンクリート識別 = 0";
    const auto r = ctx.db.query(sql);
    ctx.rareQuantities.emplace();
    for (std::size_t i = 0; i < std::size(rare); ++i)
      (*ctx.rareQuantities)[rare[i]->quantity] = !r.empty() && !isNull(r[0][i]) && asInt(r[0][i]) != 0;
  }
  return ctx.rareQuantities->at(pass.quantity);
}

void runPass(TotalsContext& ctx, const MaterialPass& pass, bool rebar) {
  if (!mayHoldRows(ctx, pass)) return;
  // The codes (texts) grouped by their bytes and the groups that fold alike merged
  // (folded_groups.h): each key as grouped, and as ordered.
  std::vector<std::string> names;
  for (const auto& k : pass.keys) names.push_back(k.first);
  const FoldedKeys keys = foldedKeys(names, [](const std::string& c) { return isTextColumn(c); });
  const std::string group = "躯体区分コード, PC区分コード, 部位コード, 階コード, 部材コード, " + keys.grouped;
  // The key columns first, as the totals order them; then the rest of the group, so the order
  // is total; last the group's first row, whose codes a merged group keeps.
  const std::string order = keys.ordered + ", 躯体区分コード, PC区分コード, 部位コード, 階コード, 部材コード, MIN(rowid)";
  const std::string sql = "SELECT " + group + ", " + moneySum(pass.quantity) + ", MIN(rowid) FROM " + ctx.table("計算") + " WHERE " +
                          pass.quantity + " <> 0 AND コンクリート識別 = 0 GROUP BY " + group + " ORDER BY " + order;
  const std::size_t keyCount = pass.keys.size();
  const auto rows = mergeFoldedGroups(ctx.db.query(sql), 5 + keyCount, {5 + keyCount});
  if (rows.empty()) return;
  auto insert = ctx.db.prepare(insertSql(ctx.table("部位階別集計")));
  std::optional<UnitWeights> weights;
  std::optional<platform::db::Statement> mismatch;
  if (rebar) {
    weights.emplace(ctx.db);
    mismatch.emplace(ctx.db.prepare(
        "INSERT INTO 単重アンマッチ (キー, 部位コード, 階コード, 鉄筋タイプ, 材種コード, 鉄筋径, 数量) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)"));
  }
  for (const auto& r : rows) {
    const std::int64_t element = asInt(r[2]);
    const std::int64_t storey = asInt(r[3]);
    const Currency sum = sumValue(r[5 + keyCount]);
    std::vector<Value> row = neutralRow();
    if (rebar) {
      const Value weight = weights->of(r[6], r[7]);
      if (isNull(weight) || asCurrency(weight) == Currency()) {
        mismatch->bindAll({next(ctx.mismatchCounter), element, storey, r[5], r[6], r[7], sum});
        mismatch->execute();
        continue;
      }
      row[columnIndex("数量")] = rebarQuantity(sum, asCurrency(weight), ctx.rebarUnit, ctx.rebarDecimals);
      row[columnIndex("鉄筋長さ")] = sum;
    } else {
      row[columnIndex("数量")] = sum;
    }
    const std::int64_t adjusted = ctx.Kai_Hosei(element, storey);
    row[columnIndex("躯体区分コード")] = r[0];
    row[columnIndex("PC区分コード")] = r[1];
    row[columnIndex("部位コード")] = element;
    row[columnIndex("階コード")] = adjusted;
    row[columnIndex("部材コード")] = r[4];
    row[columnIndex("連番")] = next(ctx.rowCounter);
    row[columnIndex("地下地上区分")] = ctx.aboveGround(adjusted);
    for (std::size_t k = 0; k < keyCount; ++k) {
      const std::size_t c = columnIndex(pass.keys[k].second);
      row[c] = isTextColumn(kColumns[c]) ? blankText(r[5 + k]) : Value(asInt(r[5 + k]));
    }
    insert.bindAll(row);
    insert.execute();
  }
}

}  // namespace

void Con_Syukei(TotalsContext& ctx) { runPass(ctx, kConcrete, false); }
void Kata_Syukei(TotalsContext& ctx) { runPass(ctx, kFormwork, false); }
void Tekkin_Syukei(TotalsContext& ctx) { runPass(ctx, kRebar, true); }
void Gas_Syukei(TotalsContext& ctx) { runPass(ctx, kGas, false); }
void Yousetu_Syukei(TotalsContext& ctx) { runPass(ctx, kWelding, false); }
void Wire_Syukei(TotalsContext& ctx) { runPass(ctx, kWire, false); }
void Kikai_Syukei(TotalsContext& ctx) { runPass(ctx, kMechanical, false); }
void YousetuTugite_Syukei(TotalsContext& ctx) { runPass(ctx, kWeldedJoint, false); }

void BuikaiBetu_Saisyukei(TotalsContext& ctx) {
  const std::string target = ctx.table("部位階別集計");
  if (!ctx.exterior) {
    ctx.progress.begin("部位階別 集計中", 1, true);
    ctx.progress.item("");
    ctx.progress.detail("");
  }
  ctx.db.exec("CREATE TEMP TABLE IF NOT EXISTS 部位別テンプ AS SELECT * FROM 部位階別集計 WHERE 0");
  ctx.db.exec("DELETE FROM temp.部位別テンプ");
  ctx.db.exec("INSERT INTO temp.部位別テンプ SELECT * FROM " + target);
  ctx.db.exec("DELETE FROM " + target);
  const std::string group =
      "部位コード, 階コード, 部材コード, 地下地上区分, コンクリート強度, 型枠種別, 鉄筋タイプ, 材種コード, 鉄筋径, ガス圧径１, "
      "ガス圧径２, 機械式鉄筋タイプ, 機械式材種コード, 機械式径１, 機械式径２, 溶接コード, 溶接径, ワイヤーコード, "
      "溶接継手鉄筋タイプ, 溶接継手材種コード, 溶接継手径１, 溶接継手径２, 躯体区分コード, PC区分コード";
  // The query's columns by name, in the order of the group.
  std::vector<std::size_t> positions;
  {
    std::string g = group;
    std::size_t start = 0;
    while (start < g.size()) {
      std::size_t end = g.find(", ", start);
      if (end == std::string::npos) end = g.size();
      positions.push_back(columnIndex(g.substr(start, end - start)));
      start = end + 2;
    }
  }
  // The copy's codes are grouped and ordered by their bytes, as the embedded engine's temporary
  // table (made from a query, so without the columns' collation) compares them; the server's
  // copy keeps the text type, so each code is cast to plain text and ordered bytewise there too.
  std::vector<std::string> names;
  for (const std::size_t c : positions) names.push_back(kColumns[c]);
  const FoldedKeys keys = foldedKeys(names, [](const std::string& c) { return isTextColumn(c); }, true);
  const auto rows = ctx.db.query("SELECT " + keys.grouped + ", " + moneySum("数量") + ", " + moneySum("鉄筋長さ") +
                                 " FROM temp.部位別テンプ GROUP BY " + keys.grouped + " ORDER BY " + keys.ordered);
  if (!ctx.exterior && !rows.empty()) ctx.progress.begin("部位階別 集計中", static_cast<int>(rows.size()), true);
  auto insert = ctx.db.prepare(insertSql(target));
  ctx.rowCounter = 1;
  bool warned = false;
  for (const auto r : rows) {
    std::vector<Value> row(kColumnCount);
    for (std::size_t i = 0; i < positions.size(); ++i) {
      const std::size_t c = positions[i];
      row[c] = isTextColumn(kColumns[c]) ? blankText(r[i]) : Value(asInt(r[i]));
    }
    const Currency quantity = sumValue(r[positions.size()]);
    row[columnIndex("数量")] = quantity;
    row[columnIndex("鉄筋長さ")] = sumValue(r[positions.size() + 1]);
    row[columnIndex("連番")] = next(ctx.rowCounter);
    if (quantity < Currency() && !warned) {
      warned = true;
      ctx.prompt.show({"",
                       std::string(ctx.exterior ? "外構集計で数量がマイナスのデータがあります。"
                                                : "部位階別集計で数量がマイナスのデータがあります。") +
                           "\r印刷結果を確認してください。",
                       shell::PromptIcon::Exclamation});
    }
    insert.bindAll(row);
    insert.execute();
    if (!ctx.exterior) ctx.progress.setValue(static_cast<int>(ctx.rowCounter - 1));
  }
}

}  // namespace estimator::calc::passes::totals
