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

std::size_t columnIndex(std::string_view name) { return elementStoreyColumn(name); }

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

// The groups of a material total (result_groups.h): the call's result table is read once, by
// the first total, for all of them.
GroupRows& groupsOf(TotalsContext& ctx, std::size_t pass) {
  if (!ctx.groups || ctx.groups->material.empty())
    ctx.groups = readResultGroups(ctx.db, ctx.table("計算"), {true, ctx.exterior || ctx.readRatio});
  return ctx.groups->material.at(pass);
}

// The rows are kept in ctx.elementStorey for the regrouping, which writes the table.
void runPass(TotalsContext& ctx, std::size_t index, bool rebar) {
  const MaterialPass& pass = materialPasses()[index];
  GroupRows& rows = groupsOf(ctx, index);
  const std::size_t keyCount = pass.keys.size();
  if (rows.empty()) return;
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
    // The table's key: the rows are written after the regrouping, so its constraint is checked here.
    if (isNull(r[4])) throw TotalsError("計算の部材コードが空です（" + ctx.table("部位階別集計") + "）");
    row[columnIndex("部材コード")] = r[4];
    row[columnIndex("連番")] = next(ctx.rowCounter);
    row[columnIndex("地下地上区分")] = ctx.aboveGround(adjusted);
    for (std::size_t k = 0; k < keyCount; ++k) {
      const std::size_t c = columnIndex(pass.keys[k].second);
      row[c] = isTextColumn(kColumns[c]) ? blankText(r[5 + k]) : Value(asInt(r[5 + k]));
    }
    ctx.elementStorey.push_back(std::move(row));
  }
  GroupRows().swap(rows);  // this total's groups are done with
}

// The 24 columns the regrouping groups by, in its order (columns of 部位階別集計).
const std::vector<std::size_t>& regroupedColumns() {
  static const std::vector<std::size_t> positions = [] {
    std::vector<std::size_t> out;
    for (const std::string& c : columnList(
             "部位コード, 階コード, 部材コード, 地下地上区分, コンクリート強度, 型枠種別, 鉄筋タイプ, 材種コード, 鉄筋径, ガス圧径１, "
             "ガス圧径２, 機械式鉄筋タイプ, 機械式材種コード, 機械式径１, 機械式径２, 溶接コード, 溶接径, ワイヤーコード, "
             "溶接継手鉄筋タイプ, 溶接継手材種コード, 溶接継手径１, 溶接継手径２, 躯体区分コード, PC区分コード"))
      out.push_back(elementStoreyColumn(c));
    return out;
  }();
  return positions;
}

}  // namespace

std::size_t elementStoreyColumn(std::string_view name) {
  for (std::size_t i = 0; i < kColumnCount; ++i)
    if (name == kColumns[i]) return i;
  throw std::logic_error("no column " + std::string(name));
}

void Con_Syukei(TotalsContext& ctx) { runPass(ctx, 0, false); }
void Kata_Syukei(TotalsContext& ctx) { runPass(ctx, 1, false); }
void Tekkin_Syukei(TotalsContext& ctx) { runPass(ctx, 2, true); }
void Gas_Syukei(TotalsContext& ctx) { runPass(ctx, 3, false); }
void Yousetu_Syukei(TotalsContext& ctx) { runPass(ctx, 4, false); }
void Wire_Syukei(TotalsContext& ctx) { runPass(ctx, 5, false); }
void Kikai_Syukei(TotalsContext& ctx) { runPass(ctx, 6, false); }
void YousetuTugite_Syukei(TotalsContext& ctx) { runPass(ctx, 7, false); }

void BuikaiBetu_Write(TotalsContext& ctx) {
  auto insert = ctx.db.prepare(insertSql(ctx.table("部位階別集計")));
  for (const auto& row : ctx.elementStorey) insert.executeWith(row);
}

void BuikaiBetu_Saisyukei(TotalsContext& ctx) {
  const std::string target = ctx.table("部位階別集計");
  if (!ctx.exterior) {
    ctx.stepCaption("部位階別 集計中", 1);
  }
  // The rows the material totals made, grouped as a query over a copy of them grouped them: by
  // every column but the number and the sums, the codes by their bytes, ordered by the same
  // columns (the codes bytewise), each sum in whole ten-thousandths. The rows never went to the
  // table, so the sums are those of the values written.
  const std::vector<std::size_t>& positions = regroupedColumns();
  std::vector<GroupedSums::OrderKey> order;
  for (std::size_t i = 0; i < positions.size(); ++i) order.push_back({i, false});
  const std::size_t quantityAt = columnIndex("数量"), lengthAt = columnIndex("鉄筋長さ");
  GroupedSums sums(positions.size(), 2);
  Value added[2];
  std::int64_t first = 0;
  for (const auto& row : ctx.elementStorey) {
    added[0] = asCurrency(row[quantityAt]).raw();
    added[1] = asCurrency(row[lengthAt]).raw();
    sums.add(row, positions, added, ++first);
  }
  std::vector<std::vector<Value>>().swap(ctx.elementStorey);
  const GroupRows rows = sums.take(order, false);
  if (!ctx.exterior && !rows.empty()) ctx.stepCaption("部位階別 集計中", static_cast<int>(rows.size()));
  auto insert = ctx.db.prepare(insertSql(target));
  ctx.rowCounter = 1;
  ctx.elementStorey.reserve(rows.size());
  bool warned = false;
  for (const auto& r : rows) {
    std::vector<Value> row(kColumnCount);
    for (std::size_t i = 0; i < positions.size(); ++i) {
      const std::size_t c = positions[i];
      row[c] = isTextColumn(kColumns[c]) ? blankText(r[i]) : Value(asInt(r[i]));
    }
    const Currency quantity = sumValue(r[positions.size()]);
    row[quantityAt] = quantity;
    row[lengthAt] = sumValue(r[positions.size() + 1]);
    row[columnIndex("連番")] = next(ctx.rowCounter);
    if (quantity < Currency() && !warned) {
      warned = true;
      ctx.prompt.show({"",
                       std::string(ctx.exterior ? "外構集計で数量がマイナスのデータがあります。"
                                                : "部位階別集計で数量がマイナスのデータがあります。") +
                           "\r印刷結果を確認してください。",
                       shell::PromptIcon::Exclamation});
    }
    insert.executeWith(row);
    ctx.elementStorey.push_back(std::move(row));
    if (!ctx.exterior) ctx.progress.setValue(static_cast<int>(ctx.rowCounter - 1));
  }
}

}  // namespace estimator::calc::passes::totals
