// The structural-material totals 躯体材料別集計: every material of the structure per storey and
// division, building (codes 1 to 15) and exterior works (16 to 23), RC rows only.
#include <algorithm>
#include <array>

#include "estimator/calc/passes/folded_groups.h"
#include "estimator/calc/passes/totals/exact_money.h"
#include "estimator/calc/passes/totals/material_names.h"
#include "estimator/calc/passes/totals/totals_steps.h"
#include "estimator/shell/field_text.h"

namespace estimator::calc::passes::totals {

namespace {

using platform::db::asInt;
using platform::db::asText;
using platform::db::isNull;
using platform::db::Statement;
using platform::db::Value;

struct Writer {
  // One Writer serves all sections of a run, so the keys continue from one section to the next.
  Statement insert;
  std::int64_t key = 1;
  void write(const Value& storey, std::int64_t code, const Value& material, const Value& cls, const Value& grade, Currency quantity,
             const Value& unit, const Value& division) {
    // Bound in the column order of the INSERT in KutaiZairyou_Syukei. Storey and division are
    // written as integers; the texts go in as given, so an empty Value is stored as Null.
    insert.bindAll({next(key), asInt(storey), code, material, cls, grade, quantity, unit, asInt(division)});
    insert.execute();
  }
};

// Codes of the storey-total sections: 部材コード → code (building; exterior + 15).
std::int64_t sectionCode(std::int64_t kind) {
  // The joints of kinds 7 and 9 move up to codes 5 and 6, directly after the gas joints, and push
  // kinds 5 and 6 to codes 7 and 8. The result 0 marks a kind without a section.
  switch (kind) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 3;
    case 4: return 4;
    case 7: return 5;
    case 9: return 6;
    case 5: return 7;
    case 6: return 8;
    default: return 0;
  }
}

// Groups one source table by material, storey and division and writes one row for each merged
// group. With exterior set the codes move up by 15, and neither caption nor progress is touched.
void storeyMaterials(TotalsContext& ctx, Writer& w, const std::string& source, bool exterior) {
  // The positions in this list are the indexes of r below: storey 0, kind 1, bar type 4, division
  // 20, with the names from 21 on. A column added or moved here shifts them all.
  const std::string group =
      "T.階コード, T.部材コード, T.コンクリート強度, T.型枠種別, T.鉄筋タイプ, T.材種コード, T.鉄筋径, T.ガス圧径１, T.ガス圧径２, "
      "T.溶接コード, T.溶接径, T.ワイヤーコード, T.機械式鉄筋タイプ, T.機械式材種コード, T.機械式径１, T.機械式径２, "
      "T.溶接継手鉄筋タイプ, T.溶接継手材種コード, T.溶接継手径１, T.溶接継手径２, T.躯体区分コード";
  // Must keep the order of the Name list passed to addJoinedRows, which places the names by
  // position.
  const std::string names = "R.鉄筋区分, C.変更名称, K.変更名称, R.変更名称, W.変更名称, M.変更名称";
  // By material; storeys and divisions close the order, so it is total.
  const std::string order =
      "T.部材コード, T.コンクリート強度, T.型枠種別, T.鉄筋タイプ, T.材種コード, T.鉄筋径, T.ガス圧径１, T.ガス圧径２, T.溶接コード, "
      "T.溶接径, T.ワイヤーコード, T.機械式鉄筋タイプ, T.機械式材種コード, T.機械式径１, T.機械式径２, T.溶接継手鉄筋タイプ, "
      "T.溶接継手材種コード, T.溶接継手径１, T.溶接継手径２, C.変更名称, K.変更名称, R.鉄筋区分, R.変更名称, W.変更名称, "
      "M.変更名称, T.階コード, T.躯体区分コード";
  // The rows joined to their names (MaterialNames), grouped in the program as "GROUP BY key…
  // ORDER BY order…, MIN(T.rowid)" grouped them (GroupedSums: the codes and names by their
  // bytes, ordered under the text collation, then the group's first row), and the groups that
  // fold alike merged (folded_groups.h): the database neither joins, sorts nor groups a row.
  auto text = [](const std::string& c) {
    // Strips the table alias, so "T.材種コード" is tested as "材種コード".
    const std::string name = c.substr(c.find('.') + 1);
    return name == "変更名称" || isTextColumn(name);
  };
  const std::vector<std::string> rowColumns = columnList(group);
  const std::vector<std::string> keyColumns = columnList(group + ", " + names);
  const FoldedKeys keys = foldedKeys(rowColumns, text);
  const std::size_t keyCount = keyColumns.size();
  std::vector<GroupedSums::OrderKey> byOrder;
  for (const std::string& c : columnList(order)) {
    // Found by exact spelling, so each order column must be written just as in group or names.
    const auto at = std::find(keyColumns.begin(), keyColumns.end(), c);
    byOrder.push_back({static_cast<std::size_t>(at - keyColumns.begin()), text(c)});
  }
  std::vector<std::size_t> key(keyCount);
  // Every column and every name belongs to the key, so the key is simply the positions 0 to 26.
  for (std::size_t i = 0; i < keyCount; ++i) key[i] = i;
  GroupedSums sums(keyCount, 1);
  using N = MaterialNames::Name;
  // The quantity and the rowid must come last and in this order, because addJoinedRows reads them
  // by position behind the row's columns.
  auto read = ctx.db.prepare("SELECT " + keys.grouped + ", CAST(ROUND((T.数量) * 10000) AS INTEGER), T.rowid FROM " + source +
                             " T WHERE T.PC区分コード = 0");
  ctx.materialNames().addJoinedRows(read, rowColumns, {N::BarClass, N::Concrete, N::Formwork, N::Bar, N::Welding, N::Wire}, sums,
                                    key);
  // The sum stands directly behind the key, at index 27, which is the position given to the merge
  // and read as r[27] below.
  const auto rows = mergeFoldedGroups(sums.take(byOrder, true), keyCount, {keyCount});
  if (!exterior && !rows.empty()) ctx.stepCaption("躯体材料別 集計中", static_cast<int>(rows.size()));
  for (const auto& r : rows) {
    const std::int64_t kind = asInt(r[1]);
    const std::int64_t barType = asInt(r[4]);
    const Value& barClass = r[21];
    const Value& concreteName = r[22];
    const Value& formworkName = r[23];
    const Value& barName = r[24];
    const Value& weldingName = r[25];
    const Value& wireName = r[26];
    const Currency quantity = sumValue(r[27]);
    const std::int64_t base = sectionCode(kind);
    // Declared anew for each group, so a field its case leaves alone is written as Null and not as
    // the previous group's text.
    Value material, cls, grade, unit;
    const Value empty = std::string();
    switch (kind) {
      case 1: material = std::string("ｺﾝｸﾘｰﾄ"); cls = shell::Blank_Sp(concreteName); grade = empty; unit = std::string("m3"); break;
      case 2: material = std::string("型枠"); cls = shell::Blank_Sp(formworkName); grade = empty; unit = std::string("㎡"); break;
      case 3: {
        // The class is Null when no bar row matched or the matching row holds none. The pass stops
        // here, since neither branch below could choose a class.
        if (isNull(barClass))
          throw TotalsError("物件概要３鉄筋に材種コード「" + asText(r[5]) + "」がありません（躯体材料別集計）");
        const std::string c = shell::Num_Str(asText(barClass));
        material = std::string("鉄筋");
        // The class decides only for bar type 0: class 1 gives 異形 there, but ｽﾊﾟｲﾗﾙ for bar type
        // 2. A class other than 0 or 1 leaves cls Null.
        if (c == "0") cls = std::string(barType == 0 ? "丸鋼" : "ｽﾊﾟｲﾗﾙ");
        if (c == "1") cls = std::string(barType == 0 ? "異形" : "ｽﾊﾟｲﾗﾙ");
        // Bar types above 3 get no grade.
        if (barType <= 3) grade = barLabel(shell::Blank_Sp(barName), barType, asInt(r[6]), ctx.barLetter);
        unit = std::string("ｔ");
        break;
      }
      case 4:
        material = std::string("継手"); cls = std::string("圧接");
        grade = gasJointLabel(asInt(r[7]), asInt(r[8]), ctx.barLetter); unit = std::string("か所");
        break;
      case 7:
        material = std::string("継手"); cls = std::string("機械式");
        // The material code at r[13] is not needed, as the join has already turned the codes into
        // barName; the label takes the joint's own bar type and its two diameters.
        grade = jointLabel(shell::Blank_Sp(barName), asInt(r[12]), asInt(r[14]), asInt(r[15]), ctx.barLetter);
        unit = std::string("か所");
        break;
      case 9:
        material = std::string("継手"); cls = std::string("溶接継手");
        grade = jointLabel(shell::Blank_Sp(barName), asInt(r[16]), asInt(r[18]), asInt(r[19]), ctx.barLetter);
        unit = std::string("か所");
        break;
      case 5: material = std::string("溶接"); cls = shell::Blank_Sp(weldingName); grade = empty; unit = std::string("か所"); break;
      case 6: {
        material = std::string("ﾜｲﾔｰﾒｯｼｭ"); cls = shell::Blank_Sp(wireName); grade = empty;
        // The code decides the unit: 1 to 3 are counted in か所, 4 to 6 measured in ㎡, and others
        // have a Null unit.
        const std::int64_t code = asInt(r[11]);
        if (code >= 1 && code <= 3) unit = std::string("か所");
        if (code >= 4 && code <= 6) unit = std::string("㎡");
        break;
      }
      default: break;
    }
    // A mechanical joint (kind 7) has base 5 and becomes 20 for the exterior. Base 0 is kept at 0,
    // since adding 15 would turn it into the code of ﾘﾚｰｼﾞｮｲﾝﾄ.
    const std::int64_t code = base == 0 ? 0 : exterior ? base + 15 : base;
    // A group of an unknown kind is still written, with its quantity, storey and division but
    // without texts.
    if (base == 0)
      w.write(r[0], 0, Value(), Value(), Value(), quantity, Value(), r[20]);
    else
      w.write(r[0], code, material, cls, grade, quantity, unit, r[20]);
    // The building section is the first to write, so key - 1 is the number of its rows written so
    // far.
    if (!exterior) ctx.progress.setValue(static_cast<int>(w.key - 1));
  }
}

// The adjusted storey of each row of a source (by 連番): one storey lower for elements of
// indicator 1 above storey 1.
std::string adjustedStorey(const std::string& source) {
  // Gives a subquery to be joined by 連番: with indicator 1 storey 3 becomes 2, while storey 1 stays
  // 1. The LEFT JOIN keeps rows whose element is not in 部位名称, at their own storey. Both 連番 in the
  // source and 部位コード in 部位名称 must be unique, or the quantities joined to it would count more than
  // once.
  return "(SELECT S.連番 AS 連番, CASE WHEN B.垂直水平指示 = 1 AND S.階コード > 1 THEN S.階コード - 1 ELSE S.階コード END AS 階 "
         "FROM " + source + " S LEFT JOIN 部位名称 B ON B.部位コード = S.部位コード)";
}

}  // namespace

// Rebuilds the whole table; the order of the sections fixes the order of the keys, with the
// exterior last.
void KutaiZairyou_Syukei(TotalsContext& ctx) {
  ctx.stepCaption("躯体材料別 集計中", 1);
  // Must come before the first write, because the keys start again at 1.
  ctx.db.exec("DELETE FROM 躯体材料別集計");
  Writer w{ctx.db.prepare("INSERT INTO 躯体材料別集計 (キー, 階コード, 材料別集計コード, 材料名称, 分類名称, 規格名称, 数量, 単位, "
                          "躯体区分コード) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)")};
  const Value empty = std::string();

  storeyMaterials(ctx, w, "階別集計", false);

  for (const auto r : ctx.db.query("SELECT 階コード, 部材コード, 鉄筋径, 躯体区分コード, " + moneySum("数量") +
                                   " FROM 定着プレート部位階別集計 WHERE PC区分コード = 0"
                                   " GROUP BY 階コード, 部材コード, 鉄筋径, 躯体区分コード ORDER BY 階コード, 部材コード, 鉄筋径, 躯体区分コード"))
    w.write(r[0], 9, std::string("定着ﾌﾟﾚｰﾄ"), empty, ctx.barLetter + std::to_string(asInt(r[2])), sumValue(r[4]),
            std::string("か所"), r[3]);

  // Length times count is rounded to ten-thousandths for each row and then summed: 2.5 × 4 adds
  // 100000, read back as 10. Direction 0 with wall 150 and slit 25 is labelled "垂直 W150*25".
  for (const auto r : ctx.db.query("SELECT 階コード, 垂直水平, 壁厚, スリット厚, 躯体区分コード, " + moneySum("長さ * 個所") +
                                   " FROM 壁スリット WHERE PC区分コード = 0 GROUP BY 階コード, 垂直水平, 壁厚, スリット厚, 躯体区分コード"
                                   " ORDER BY 階コード, 垂直水平, 壁厚, スリット厚, 躯体区分コード"))
    w.write(r[0], 10, std::string("ｽﾘｯﾄ"), empty,
            std::string(asInt(r[1]) == 0 ? "垂直 W" : "水平 W") + shell::trimSpaces(asText(r[2])) + "*" +
                shell::trimSpaces(asText(r[3])),
            sumValue(r[5]), std::string("ｍ"), r[4]);

  // Both tables have the columns this query names, so one loop serves them. The counts are summed
  // as plain integers and need no moneySum.
  for (const auto& [source, code, cls] : {std::tuple{"鉄筋架台計算", 11, "鉄筋架台"}, std::tuple{"かんざし筋計算", 12, "かんざし筋"}}) {
    for (const auto r : ctx.db.query(std::string("SELECT A.階, S.梁巾, S.梁成, S.躯体区分コード, SUM(S.個数) FROM ") + source +
                                     " S JOIN " + adjustedStorey(source) +
                                     " A ON A.連番 = S.連番 GROUP BY A.階, S.梁巾, S.梁成, S.躯体区分コード"
                                     " ORDER BY A.階, S.梁巾, S.梁成, S.躯体区分コード"))
      w.write(r[0], code, std::string("鉄筋"), std::string(cls), std::to_string(asInt(r[1])) + "*" + std::to_string(asInt(r[2])),
              Currency::fromInt(asInt(r[4])), std::string("か所"), r[3]);
  }

  for (const auto r : ctx.db.query("SELECT A.階, S.躯体区分コード, " + moneySum("S.数量") + " FROM 高所 S JOIN " +
                                   adjustedStorey("高所") +
                                   " A ON A.連番 = S.連番 GROUP BY A.階, S.躯体区分コード ORDER BY A.階, S.躯体区分コード"))
    w.write(r[0], 13, std::string("高所"), empty, empty, sumValue(r[2]), std::string("㎡"), r[1]);

  // Ordered by element and mark before the storey, unlike the other sections, so the storeys of
  // one mark follow each other in the keys.
  for (const auto r : ctx.db.query("SELECT A.階, S.部位コード, S.記号, S.Ｘ寸法, S.Ｙ寸法, S.躯体区分コード, SUM(S.個所) FROM グラウト S JOIN " +
                                   adjustedStorey("グラウト") +
                                   " A ON A.連番 = S.連番 GROUP BY A.階, S.部位コード, S.記号, S.Ｘ寸法, S.Ｙ寸法, S.躯体区分コード"
                                   " ORDER BY S.部位コード, S.記号, A.階, S.Ｘ寸法, S.Ｙ寸法, S.躯体区分コード")) {
    // An element without letters is no error; its mark is written without a prefix.
    const auto it = ctx.letters.find(asInt(r[1]));
    const std::string letters = it == ctx.letters.end() ? "" : shell::trimSpaces(it->second);
    w.write(r[0], 14, std::string("ｸﾞﾗｳﾄ"), letters + shell::trimSpaces(asText(r[2])),
            shell::trimSpaces(platform::db::asCurrency(r[3]).toString()) + "*" +
                shell::trimSpaces(platform::db::asCurrency(r[4]).toString()),
            Currency::fromInt(asInt(r[6])), std::string("か所"), r[5]);
  }

  // Flag 1 marks the vertical bars and flag 2 the horizontal ones, whose left and right counts are
  // added: 3 and 2 in a row give 5. The flag orders vertical before horizontal and selects the
  // label.
  for (const auto r : ctx.db.query(
           "SELECT 躯体区分コード, 階コード, 径, フラグ, 合計 FROM ("
           "SELECT 躯体区分コード, 階コード, 縦主筋径 AS 径, 1 AS フラグ, SUM(リレージョイント上) AS 合計 FROM リレージョイント "
           "GROUP BY 階コード, 躯体区分コード, 縦主筋径 UNION ALL "
           "SELECT 躯体区分コード, 階コード, 横主筋径, 2, SUM(リレージョイント左 + リレージョイント右) FROM リレージョイント "
           "GROUP BY 階コード, 躯体区分コード, 横主筋径) ORDER BY 躯体区分コード, 階コード, フラグ, 径")) {
    const std::int64_t sum = asInt(r[4]);
    // Diameters without any joint get no row and use up no key.
    if (sum == 0) continue;
    w.write(r[1], 15, std::string("ﾘﾚｰｼﾞｮｲﾝﾄ"), empty,
            std::string(asInt(r[3]) == 1 ? "縦 " : "横 ") + ctx.barLetter + std::to_string(asInt(r[2])), Currency::fromInt(sum),
            std::string("本"), r[0]);
  }

  // Uses the same Writer, so the exterior's keys follow the building's; its sections take the
  // codes 16 to 23.
  storeyMaterials(ctx, w, "外構階別集計", true);
}

}  // namespace estimator::calc::passes::totals
