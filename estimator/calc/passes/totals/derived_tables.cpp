// The element, storey and member totals derived from the final 部位階別集計, and the labels of
// bars and joints.
#include <optional>
#include <string>
#include <vector>

#include "estimator/calc/passes/folded_groups.h"
#include "estimator/calc/passes/totals/exact_money.h"
#include "estimator/calc/passes/totals/material_names.h"
#include "estimator/calc/passes/totals/totals_steps.h"
#include "estimator/shell/field_text.h"
#include "estimator/shell/sjis_text.h"

namespace estimator::calc::passes::totals {

namespace {

using platform::db::asCurrency;
using platform::db::asInt;
using platform::db::asText;
using platform::db::isNull;
using platform::db::Value;

// The material columns of the element and storey totals, in grouping order.
constexpr const char* kMaterialGroup =
    "コンクリート強度, 型枠種別, 鉄筋タイプ, 材種コード, 鉄筋径, ガス圧径１, ガス圧径２, 機械式鉄筋タイプ, 機械式材種コード, "
    "機械式径１, 機械式径２, 溶接コード, 溶接径, ワイヤーコード, 溶接継手鉄筋タイプ, 溶接継手材種コード, 溶接継手径１, "
    "溶接継手径２, 鉄筋長さ, 躯体区分コード, PC区分コード";

// Groups the prefixed 部位階別集計 by `lead` and the material columns into `target` (whose
// columns are written by name), numbering 連番 and setting the rebar loss rates. The rows are
// those the regrouping wrote, as it wrote them (ctx.elementStorey), grouped as the query
// "SELECT key…, SUM(数量 in ten-thousandths), MIN(rowid) … GROUP BY key… ORDER BY key…, MIN(rowid)"
// grouped the table (the codes by their bytes, ordered under the text collation), and the groups
// that fold alike merged (folded_groups.h).
void rebuild(TotalsContext& ctx, const std::string& caption, const std::string& target, const std::string& lead) {
  if (!ctx.exterior) ctx.stepCaption(caption, 1);
  // The target is rebuilt whole: its old rows go first, then every group is inserted with 連番
  // starting again from 1.
  ctx.db.exec("DELETE FROM " + target);
  // 鉄筋長さ is among the keys and is not summed, so two bar rows that agree in everything but length
  // stay two rows.
  const std::string group = lead + ", " + kMaterialGroup;
  const auto columns = columnList(group);
  std::vector<std::size_t> positions;
  std::vector<GroupedSums::OrderKey> order;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    // Maps each key to its position in a ctx.elementStorey row. From sums.take onward a key is
    // addressed by its index in columns instead, which is why order holds i and not this position.
    positions.push_back(elementStoreyColumn(columns[i]));
    order.push_back({i, isTextColumn(columns[i])});
  }
  const std::size_t quantityAt = elementStoreyColumn("数量");
  GroupedSums sums(columns.size(), 1);
  std::int64_t first = 0;
  for (const auto& row : ctx.elementStorey) {
    const Value quantity = asCurrency(row[quantityAt]).raw();
    // The running number stands in for the rowid: groups that tie under the text collation keep
    // the order of their first rows.
    sums.add(row, positions, &quantity, ++first);
  }
  // Each result row holds the keys first and the quantity sum right after them, at index
  // columns.size(). That index is also handed to the merge as the one column to add up.
  const auto rows = mergeFoldedGroups(sums.take(order, true), columns.size(), {columns.size()});
  if (!ctx.exterior && !rows.empty()) ctx.stepCaption(caption, static_cast<int>(rows.size()));
  std::string cols, params;
  for (std::size_t i = 0; i < columns.size(); ++i) {
    cols += columns[i] + ", ";
    params += "?" + std::to_string(i + 1) + ", ";
  }
  const std::size_t n = columns.size();
  // The three extra parameters follow the keys. With 部位コード, 部材コード and the 21 material columns
  // there are 23 keys, so 連番 is ?24, 数量 ?25 and ロス率 ?26.
  auto insert = ctx.db.prepare("INSERT INTO " + target + " (" + cols + "連番, 数量, ロス率) VALUES (" + params + "?" +
                               std::to_string(n + 1) + ", ?" + std::to_string(n + 2) + ", ?" + std::to_string(n + 3) + ")");
  // The positions are looked up by name because the lead differs between callers. The lead must
  // contain 部材コード; otherwise kindAt stays 0 and the rebar test below would read the first column.
  std::size_t kindAt = 0, materialAt = 0, diameterAt = 0, lengthAt = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (columns[i] == "部材コード") kindAt = i;
    if (columns[i] == "材種コード") materialAt = i;
    if (columns[i] == "鉄筋径") diameterAt = i;
    if (columns[i] == "鉄筋長さ") lengthAt = i;
  }
  ctx.rowCounter = 1;
  for (const auto& r : rows) {
    std::vector<Value> values(n + 3);
    for (std::size_t i = 0; i < n; ++i) {
      // The length carries decimals although it is a key, so it is read as currency; the integer
      // branch is for codes and diameters.
      if (i == lengthAt)
        values[i] = asCurrency(r[i]);
      else if (isTextColumn(columns[i]))
        values[i] = shell::Blank_Sp(r[i]);
      else
        values[i] = asInt(r[i]);
    }
    values[n] = next(ctx.rowCounter);
    values[n + 1] = sumValue(r[n]);
    // Only kind 3, the bars, has a loss rate, looked up by material code and diameter; other kinds
    // get zero.
    values[n + 2] = asInt(r[kindAt]) == 3 ? ctx.LossRitu_Get(asText(r[materialAt]), asInt(r[diameterAt])) : Currency();
    insert.bindAll(values);
    insert.execute();
    if (!ctx.exterior) ctx.progress.setValue(static_cast<int>(ctx.rowCounter - 1));
  }
}

// The name of a bar as labels take it: the first 16 bytes, trimmed on the right.
std::string barName16(const std::string& name) {
  std::string s = shell::Mid_B(name.empty() ? std::string(" ") : name, 1, 16);
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// A diameter in exactly two characters, filled on the right.
std::string twoChars(std::int64_t d) {
  std::string s = std::to_string(d);
  while (s.size() < 2) s += ' ';
  return s;
}

}  // namespace

// Prepares text for a cut at byte n by Left_B, so that the cut never falls inside a two-byte
// character. The input is walked as UTF-8 while widths are counted with Len_B. Only a blank may be
// inserted; the text is neither cut nor padded to n here, so callers apply Left_B themselves.
std::string Str_DbcsAlign(std::string_view text, int n) {
  std::string out;
  int used = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // Length of the UTF-8 sequence from its lead byte. A stray continuation byte counts as 1, so
    // the loop always moves on, and substr shortens a sequence broken off at the end.
    const std::size_t len = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    const std::string_view ch = text.substr(i, len);
    const int width = shell::Len_B(ch);
    const int last = used + width;
    if (last >= n) {
      // With n = 14 and 13 bytes used, a two-byte character would cover bytes 14 and 15; the blank
      // takes byte 14 and the character moves behind the cut. With 12 used it ends exactly on 14
      // and needs no blank.
      if (width == 2 && used + 1 == n) out += ' ';
      out += text.substr(i);
      return out;
    }
    out += ch;
    used = last;
    i += len;
  }
  return out;
}

// The name gives up two bytes when a type prefix is needed, so the label keeps its greatest width.
// With a one-byte letter and a two-digit diameter that is 16 + 1 + 3 = 20 bytes for type 0 and 14
// + 1 + 2 + 3 = 20 for the others. A type other than 0, 1 or 2 takes "N-".
std::string barLabel(const std::string& name, std::int64_t barType, std::int64_t diameter, const std::string& letter) {
  const std::string d = std::to_string(diameter);
  if (barType == 0) return barName16(name) + " " + letter + d;
  const char* prefix = barType == 1 ? "S-" : barType == 2 ? "R-" : "N-";
  return shell::Left_B(Str_DbcsAlign(barName16(name), 14), 14) + " " + prefix + letter + d;
}

// The filling in twoChars keeps the second diameter in a fixed column: 6 and 10 with the letter D
// give "D6 -D10", 16 and 19 give "D16-D19". The sizes are printed in the order passed, without
// sorting.
std::string gasJointLabel(std::int64_t smaller, std::int64_t larger, const std::string& letter) {
  return letter + twoChars(smaller) + "-" + letter + twoChars(larger);
}

// Keeps to the same 20 bytes as barLabel: 12 for the name, a blank and "D16-D19" make 20, and for
// type 3 the name drops to 10 to make room for "N-". Types 1 and 2 get no prefix here.
std::string jointLabel(const std::string& name, std::int64_t barType, std::int64_t smaller, std::int64_t larger,
                       const std::string& letter) {
  const int bytes = barType == 3 ? 10 : 12;
  return shell::Left_B(Str_DbcsAlign(barName16(name), bytes), bytes) + " " + (barType == 3 ? "N-" : "") + letter +
         twoChars(smaller) + "-" + letter + twoChars(larger);
}

// Needs ctx.elementStorey as the regrouping left it, and must run before BuzaiBetu_Syukei, which
// reads the table written here.
void BuiBetu_Syukei(TotalsContext& ctx) { rebuild(ctx, "部位別 集計中", ctx.table("部位別集計"), "部位コード, 部材コード"); }

// Groups the same ctx.elementStorey rows afresh and does not build on the element totals.
void KaiBetu_Syukei(TotalsContext& ctx) {
  rebuild(ctx, "階別 集計中", ctx.table("階別集計"), "階コード, 部材コード, 地下地上区分");
}

// Writes three blocks into one table, materials, wall slits and anchor plates, under one running
// キー. The materials come from the stored element totals, the other two from their own tables. An
// exterior run also keeps 部位コード apart, as the first key and as a twelfth column.
void BuzaiBetu_Syukei(TotalsContext& ctx) {
  if (!ctx.exterior) ctx.stepCaption("部材別 集計中", 1);
  const std::string target = ctx.table("部材別集計");
  ctx.db.exec("DELETE FROM " + target);
  std::int64_t key = 1;
  const std::string lead = ctx.exterior ? "T.部位コード, " : "";
  const std::string group =
      lead +
      "T.部材コード, T.コンクリート強度, T.型枠種別, T.鉄筋タイプ, T.材種コード, T.鉄筋径, T.ガス圧径１, T.ガス圧径２, "
      "T.機械式鉄筋タイプ, T.機械式材種コード, T.機械式径１, T.機械式径２, T.溶接継手鉄筋タイプ, T.溶接継手材種コード, "
      "T.溶接継手径１, T.溶接継手径２, T.躯体区分コード, T.PC区分コード, T.溶接コード, T.溶接径, T.ワイヤーコード";
  // The order of these names is a contract: it must match the MaterialNames list passed to
  // addJoinedRows and the reads at nm + 0 to nm + 5.
  const std::string names = "C.変更名称, K.変更名称, R.変更名称, R.鉄筋区分, W.変更名称, M.変更名称";
  // The rows of the element totals joined to their names (MaterialNames) and grouped in the
  // program as "GROUP BY key… ORDER BY key…, MIN(T.rowid)" grouped them: the codes and names
  // (texts) by their bytes, ordered under the text collation, then by the group's first row; the
  // groups that fold alike merged (folded_groups.h).
  auto text = [](const std::string& c) {
    // Drops the table alias, so "T.材種コード" is tested as "材種コード". A name without a dot stays whole,
    // since npos + 1 is 0.
    const std::string name = c.substr(c.find('.') + 1);
    return name == "変更名称" || isTextColumn(name);
  };
  const auto rowColumns = columnList(group);
  const auto columns = columnList(group + ", " + names);
  const FoldedKeys keys = foldedKeys(rowColumns, text);
  const std::size_t keyCount = columns.size();
  std::vector<std::size_t> keyAt(keyCount);
  std::vector<GroupedSums::OrderKey> order;
  for (std::size_t i = 0; i < keyCount; ++i) {
    keyAt[i] = i;
    order.push_back({i, text(columns[i])});
  }
  GroupedSums sums(keyCount, 1);
  using N = MaterialNames::Name;
  // The quantity is turned into whole ten-thousandths before adding, and the rowid goes along to
  // settle the order of equal keys.
  auto read = ctx.db.prepare("SELECT " + keys.grouped + ", CAST(ROUND((T.数量) * 10000) AS INTEGER), T.rowid FROM " +
                             ctx.table("部位別集計") + " T");
  ctx.materialNames().addJoinedRows(read, rowColumns, {N::Concrete, N::Formwork, N::Bar, N::BarClass, N::Welding, N::Wire}, sums,
                                    keyAt);
  const auto rows = mergeFoldedGroups(sums.take(order, true), keyCount, {keyCount});
  if (!ctx.exterior && !rows.empty()) ctx.stepCaption("部材別 集計中", static_cast<int>(rows.size()));
  const std::string extCol = ctx.exterior ? ", 部位コード" : "";
  const std::string extParam = ctx.exterior ? ", ?12" : "";
  auto insert = ctx.db.prepare("INSERT INTO " + target +
                               " (キー, 部材コード, 材料名称, 規格名称, 数量, 単位, 材種コード, ロス率, 所要数量, 躯体区分コード, "
                               "PC区分コード" + extCol + ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11" + extParam + ")");
  // Exterior rows start with 部位コード, which shifts every later key by one. The numbers added to o
  // below are positions in the group list, so inserting or moving a column there means renumbering
  // them.
  const std::size_t o = ctx.exterior ? 1 : 0;
  for (const auto& r : rows) {
    const std::int64_t kind = asInt(r[o + 0]);
    const std::string strength = asText(r[o + 1]);
    const std::int64_t barType = asInt(r[o + 3]);
    const std::string material = asText(r[o + 4]);
    const std::int64_t diameter = asInt(r[o + 5]);
    const std::size_t nm = o + 21;
    const Value& concreteName = r[nm + 0];
    const Value& formworkName = r[nm + 1];
    const Value& barName = r[nm + 2];
    const Value& barClass = r[nm + 3];
    const Value& weldingName = r[nm + 4];
    const Value& wireName = r[nm + 5];
    const Currency quantity = sumValue(r[nm + 6]);
    Value materialName, grade, unit;
    switch (kind) {
      case 1: {
        // A strength without a name of its own falls back to the general word for concrete.
        const std::string* mr = ctx.concreteName(strength);
        materialName = mr ? *mr : std::string("コンクリート");
        grade = shell::Blank_Sp(concreteName);
        unit = std::string("m3");
        break;
      }
      case 2:
        materialName = shell::Blank_Sp(formworkName) + "型枠";
        unit = std::string("㎡");
        break;
      case 3: {
        // A null class means the join found no bar entry for this material code. The run stops
        // with the code in the message, because the material name depends on the class.
        if (isNull(barClass))
          throw TotalsError("物件概要３鉄筋に材種コード「" + material + "」がありません（部材別集計）");
        const std::string cls = shell::Num_Str(asText(barClass));
        // The class separates round (0) from deformed (1) bars only for bar type 0; with other
        // types both classes are named spiral.
        if (cls == "0") materialName = std::string(barType == 0 ? "丸鋼鉄筋" : "スパイラル鉄筋");
        if (cls == "1") materialName = std::string(barType == 0 ? "異形鉄筋" : "スパイラル鉄筋");
        if (barType <= 3) grade = barLabel(shell::Blank_Sp(barName), barType, diameter, ctx.barLetter);
        unit = std::string("ｔ");
        break;
      }
      case 4:
        materialName = std::string("ガス圧接");
        grade = gasJointLabel(asInt(r[o + 6]), asInt(r[o + 7]), ctx.barLetter);
        unit = std::string("か所");
        break;
      case 5:
        materialName = std::string("溶接");
        grade = shell::Blank_Sp(weldingName);
        unit = std::string("か所");
        break;
      case 6: {
        materialName = std::string("ワイヤーメッシュ");
        grade = shell::Blank_Sp(wireName);
        const std::int64_t code = asInt(r[o + 20]);
        // The wire code decides how mesh is counted: 1 to 3 by place, 4 to 6 by area.
        if (code >= 1 && code <= 3) unit = std::string("か所");
        if (code >= 4 && code <= 6) unit = std::string("㎡");
        break;
      }
      case 7:
        materialName = std::string("機械式継手");
        grade = jointLabel(shell::Blank_Sp(barName), asInt(r[o + 8]), asInt(r[o + 10]), asInt(r[o + 11]), ctx.barLetter);
        unit = std::string("か所");
        break;
      case 9:
        materialName = std::string("溶接継手");
        grade = jointLabel(shell::Blank_Sp(barName), asInt(r[o + 12]), asInt(r[o + 14]), asInt(r[o + 15]), ctx.barLetter);
        unit = std::string("か所");
        break;
      // Kinds not listed still get a row, with name, grade and unit left unset.
      default: break;
    }
    // Without a loss the required quantity equals the counted one; only bars replace these
    // defaults and show their material code.
    Currency loss, required = quantity;
    Value materialCode = std::string(" ");
    if (kind == 3) {
      loss = ctx.LossRitu_Get(material, diameter);
      required = withLoss(quantity, loss, ctx.rebarDecimals);
      materialCode = material;
    }
    // The values stand in the order of ?1 to ?11; o + 16 and o + 17 are 躯体区分コード and PC区分コード.
    std::vector<Value> values{next(key), kind,          materialName, grade,      quantity, unit,
                              materialCode, loss,       required,     asInt(r[o + 16]), asInt(r[o + 17])};
    // The twelfth value exists only in the exterior statement, where r[0] is 部位コード.
    if (ctx.exterior) values.resize(12, asInt(r[0]));
    insert.bindAll(values);
    insert.execute();
    if (!ctx.exterior) ctx.progress.setValue(static_cast<int>(key - 1));
  }

  // Wall slits.
  const auto slits = ctx.db.query("SELECT 躯体区分コード, PC区分コード, 垂直水平, 壁厚, スリット厚, " + moneySum("長さ * 個所") +
                                  " FROM " + ctx.table("壁スリット") +
                                  " GROUP BY 躯体区分コード, PC区分コード, 垂直水平, 壁厚, スリット厚"
                                  " ORDER BY 躯体区分コード, PC区分コード, 垂直水平, 壁厚, スリット厚");
  for (const auto r : slits) {
    // The query adds length times count in ten-thousandths, and sumValue turns that integer back
    // into an amount.
    const Currency sum = sumValue(r[5]);
    // Direction 0, wall 150 and slit 25 give "垂直 W150*25"; any other direction gives "水平 W150*25".
    const std::string grade = std::string(asInt(r[2]) == 0 ? "垂直 W" : "水平 W") + shell::trimSpaces(asText(r[3])) + "*" +
                             asText(r[4]);
    // Slits are filed under kind 2 like formwork, but measured in metres, with no loss.
    std::vector<Value> values{next(key), std::int64_t{2}, std::string("スリット"), grade, sum, std::string("ｍ"),
                              std::string(" "), Currency(), sum, asInt(r[0]), asInt(r[1])};
    // Slits are not grouped by 部位コード, so the twelfth value is a default Value. The plates below do
    // the same.
    if (ctx.exterior) values.resize(12);
    insert.bindAll(values);
    insert.execute();
  }

  // Anchor plates.
  const auto plates = ctx.db.query("SELECT 躯体区分コード, PC区分コード, 鉄筋径, " + moneySum("数量") + " FROM " +
                                   ctx.table("定着プレート部位階別集計") +
                                   " GROUP BY 躯体区分コード, PC区分コード, 鉄筋径 ORDER BY 躯体区分コード, PC区分コード, 鉄筋径");
  for (const auto r : plates) {
    const Currency sum = sumValue(r[3]);
    // Kind 8 comes only from this block; the grade is the bar letter and diameter, such as "D25".
    std::vector<Value> values{next(key), std::int64_t{8}, std::string("定着プレート"), ctx.barLetter + std::to_string(asInt(r[2])),
                              sum, std::string("か所"), std::string(" "), Currency(), sum, asInt(r[0]), asInt(r[1])};
    if (ctx.exterior) values.resize(12);
    insert.bindAll(values);
    insert.execute();
  }
}

}  // namespace estimator::calc::passes::totals
