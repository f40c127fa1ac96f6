#include "estimator/calc/passes/totals/result_groups.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "estimator/calc/passes/folded_groups.h"
#include "estimator/calc/passes/totals/exact_money.h"

namespace estimator::calc::passes::totals {

namespace {

using platform::db::isNull;
using platform::db::Value;
using OrderKey = GroupedSums::OrderKey;

// The keys every total groups by, as the read's first columns.
enum Shared : std::size_t { kDivision, kPc, kPcSub, kElement, kStorey, kKind, kSlabFlag, kStoreyFrom, kSharedCount };
constexpr const char* kSharedColumns[kSharedCount] = {"躯体区分コード", "PC区分コード", "PC区分コードサブ", "部位コード",
                                                      "階コード",       "部材コード",   "構造土間フラグ",   "階コード元"};

constexpr const char* kConcrete = "コンクリート数量";
constexpr const char* kFormwork = "型枠数量";
constexpr const char* kRebar = "鉄筋数量";

// One total's grouping of the read's rows: the value it adds (a row is in it when that is not
// Null), its key (columns of the read), its order (positions in the key) and the merge of the
// groups that fold alike.
struct Plan {
  std::size_t value;
  std::vector<std::size_t> key;
  std::vector<OrderKey> order;
  bool byFirst;
  GroupRows* out;
  GroupedSums sums;
  bool merged;
};

}  // namespace

const std::vector<MaterialPass>& materialPasses() {
  static const std::vector<MaterialPass> passes{
      {kConcrete, {{"コンクリート強度", "コンクリート強度"}}},
      {kFormwork, {{"型枠種別", "型枠種別"}}},
      {kRebar, {{"鉄筋タイプ", "鉄筋タイプ"}, {"材種コード", "材種コード"}, {"鉄筋径", "鉄筋径"}}},
      {"ガス圧数量", {{"ガス圧径小", "ガス圧径１"}, {"ガス圧径大", "ガス圧径２"}}},
      {"溶接数量", {{"溶接コード", "溶接コード"}, {"溶接径", "溶接径"}}},
      {"ワイヤー数量", {{"ワイヤーコード", "ワイヤーコード"}}},
      {"機械式数量",
       {{"機械式鉄筋タイプ", "機械式鉄筋タイプ"}, {"機械式材種コード", "機械式材種コード"}, {"機械式径小", "機械式径１"}, {"機械式径大", "機械式径２"}}},
      {"溶接継手数量",
       {{"溶接継手鉄筋タイプ", "溶接継手鉄筋タイプ"},
        {"溶接継手材種コード", "溶接継手材種コード"},
        {"溶接継手径小", "溶接継手径１"},
        {"溶接継手径大", "溶接継手径２"}}},
  };
  return passes;
}

ResultGroups readResultGroups(platform::db::Connection& db, const std::string& table, const ResultReads& wanted) {
  ResultGroups out;
  // On the server the read groups by every key of every total, on the embedded engine it hands
  // each row.
  const bool grouped = db.onServer();
  // The read's columns: the keys (the codes as plain text, grouped by their bytes as the totals'
  // queries grouped them: cast on the server; on the embedded engine a unary plus hands the same
  // bytes, without the column's declared type, at no cost a row), then the quantities' values,
  // each with the condition of its rows.
  std::vector<std::string> columns;
  for (const char* c : kSharedColumns) columns.emplace_back(c);
  struct Read {
    std::string value, condition;
  };
  std::vector<Read> values;
  const auto columnOf = [&](const std::string& expression) {
    const auto it = std::find(columns.begin(), columns.end(), expression);
    if (it != columns.end()) return static_cast<std::size_t>(it - columns.begin());
    columns.push_back(expression);
    return columns.size() - 1;
  };
  const auto codeOf = [&](const std::string& name) {
    if (!isTextColumn(name)) return columnOf(name);
    return columnOf(grouped ? "CAST(" + name + " AS TEXT)" : "+" + name);
  };
  // A quantity's value is its exact sum (moneySum) of a row with a non-zero quantity, Null for the
  // others.
  const auto quantityOf = [&](const std::string& q) {
    const std::string value = "CASE WHEN " + q + " <> 0 THEN CAST(ROUND((" + q + ") * 10000) AS INTEGER) END";
    for (std::size_t i = 0; i < values.size(); ++i)
      if (values[i].value == value) return i;
    values.push_back({value, q + " <> 0"});
    return values.size() - 1;
  };
  std::vector<Plan> plans;
  const auto plan = [&](std::size_t value, std::vector<std::size_t> key, std::vector<OrderKey> order, bool byFirst, GroupRows& rows,
                        bool merged) {
    const std::size_t n = key.size();
    plans.push_back({value, std::move(key), std::move(order), byFirst, &rows, GroupedSums(n, 1), merged});
  };
  if (wanted.material) {
    out.material.resize(materialPasses().size());
    for (std::size_t p = 0; p < materialPasses().size(); ++p) {
      const MaterialPass& pass = materialPasses()[p];
      // The group as the total's query grouped it; ordered by the keys first, then the rest.
      std::vector<std::size_t> key{kDivision, kPc, kElement, kStorey, kKind};
      std::vector<OrderKey> order;
      for (const auto& k : pass.keys) {
        order.push_back({key.size(), isTextColumn(k.first)});
        key.push_back(codeOf(k.first));
      }
      for (std::size_t i = 0; i < 5; ++i) order.push_back({i, false});
      plan(quantityOf(pass.quantity), std::move(key), std::move(order), true, out.material[p], true);
    }
  }
  if (wanted.ratio) {
    const std::vector<std::size_t> key{kDivision, kPc, kPcSub, kElement, kStorey, kKind, kSlabFlag, kStoreyFrom};
    const std::vector<OrderKey> order{{0, false}, {3, false}, {6, false}, {4, false}, {5, false}, {1, false}, {2, false}, {7, false}};
    plan(quantityOf(kConcrete), key, order, false, out.ratioConcrete, false);
    plan(quantityOf(kFormwork), key, order, false, out.ratioFormwork, false);
    const std::vector<std::size_t> barKey{kDivision, kPc, kPcSub, kElement, kStorey, kKind, codeOf("材種コード"), codeOf("鉄筋径"),
                                          kSlabFlag, kStoreyFrom};
    const std::vector<OrderKey> barOrder{{0, false}, {3, false}, {8, false}, {4, false}, {5, false},
                                         {1, false}, {2, false}, {6, true},  {7, false}, {9, false}};
    plan(quantityOf(kRebar), barKey, barOrder, true, out.ratioRebar, true);
  }
  if (plans.empty()) return out;

  std::string list, where, sums, firsts;
  for (const std::string& c : columns) list += (list.empty() ? "" : ", ") + c;
  for (const Read& v : values) {
    sums += ", " + (grouped ? "SUM(" + v.value + ")" : v.value);
    if (grouped) firsts += ", MIN(CASE WHEN " + v.condition + " THEN rowid END)";
    where += (where.empty() ? "(" : " OR ") + v.condition;
  }
  if (!grouped) firsts = ", rowid";
  // The embedded engine hands every row (a quantity of 0 is Null): the few rows without any are
  // cheaper left to the program than the conditions on all rows.
  const std::string sql = "SELECT " + list + sums + firsts + " FROM " + table + " WHERE コンクリート識別 = 0" +
                          (grouped ? " AND " + where + ") GROUP BY " + list : "");
  const std::size_t valueAt = columns.size();
  const std::size_t firstAt = valueAt + values.size();
  platform::db::Statement read = db.prepare(sql);
  std::optional<platform::db::HashedGrouping> hashed;
  if (grouped) hashed.emplace(db);
  // A row's columns are read as the totals ask for them: most rows hold one quantity, so most of
  // the keys are never read.
  const std::size_t width = firstAt + (grouped ? values.size() : 1);
  std::vector<Value> cells(width);
  std::vector<char> loaded(width);
  read.forEach([&](const platform::db::RowView& row) {
    std::fill(loaded.begin(), loaded.end(), 0);
    const auto cell = [&](std::size_t c) -> const Value& {
      if (!loaded[c]) {
        cells[c] = row[c];
        loaded[c] = 1;
      }
      return cells[c];
    };
    for (Plan& p : plans) {
      const Value& value = cell(valueAt + p.value);
      if (isNull(value)) continue;
      for (const std::size_t k : p.key) cell(k);
      p.sums.add(cells, p.key, &value, platform::db::asInt(cell(firstAt + (grouped ? p.value : 0))));
    }
    return true;
  });
  for (Plan& p : plans) {
    GroupRows rows = p.sums.take(p.order, p.byFirst);
    *p.out = p.merged ? mergeFoldedGroups(std::move(rows), p.key.size(), {p.key.size()}) : std::move(rows);
  }
  return out;
}

}  // namespace estimator::calc::passes::totals
